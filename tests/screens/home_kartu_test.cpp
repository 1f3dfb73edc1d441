/*
 * Builds each card of the home page directly, feeds it fixed data through its atur method and
 * reads the result back through accessors, without a server or a session. Two helpers make the
 * input: one for the content of the main card, one for the bookings of the activity list.
 * Callbacks handed to the cards write into local variables, which the tests inspect after a
 * simulated press. The theme is shared state: it is applied before the first test, and the picture
 * test, which switches it, ends by putting the light one back.
 */
#include <QImage>
#include <QObject>
#include <QTest>

#include "screens/home_kartu.h"
#include "tema_uji.h"
#include "theme.h"
#include "utils/format.h"
#include "widgets/bilah_progres.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

using namespace lotwise;

namespace {

// Only the figure and the detail line vary between tests. No figure (nullopt) is expected to show
// as "–", and an empty detail keeps its line hidden.
isi_beranda::IsiUtama isi(std::optional<qint64> angka, const QString &rincian = {})
{
    isi_beranda::IsiUtama i;
    i.judul = QStringLiteral("Kasir · Grand City");
    i.angka = angka;
    i.keterangan = QStringLiteral("penjualan hari ini");
    i.labelAksi = QStringLiteral("Input Penjualan");
    i.ikonAksi = QStringLiteral("add_rounded");
    i.rincian = rincian;
    return i;
}

// The date is fixed, so the expected texts don't depend on the clock. The cancelled status is set
// apart from the amounts, which lets a test combine it with any fee and remainder.
BookingRingkas booking(const QString &id, qint64 fee, qint64 sisa, bool batal = false)
{
    BookingRingkas b;
    b.id = id;
    b.konsumen = QStringLiteral("<b>Rina</b> Wati");
    b.blok = QStringLiteral("A-12");
    b.tanggal = QDateTime(QDate(2026, 12, 30), QTime(9, 0));
    b.bookingFee = fee;
    b.sisaBookingFee = sisa;
    b.status = batal ? StatusBooking::batal : StatusBooking::booking;
    return b;
}

} // namespace

class HomeKartuTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots; the colours compared through Tok::aktif()
    // need an applied theme.
    void initTestCase() { uji::terapkanTema(); }

    // The number, its placeholder and the detail line; the progress row and its bar.
    void kartuUtama_data()
    {
        // Qt Test calls this slot first and then runs kartuUtama once per row. Values in a row
        // follow the order of these columns, and each QFETCH must use the same name and type.
        QTest::addColumn<bool>("adaAngka");
        QTest::addColumn<QString>("rincian");
        QTest::addColumn<bool>("adaProgres");
        QTest::addColumn<int>("selesai");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("teksProgres");
        QTest::addColumn<double>("fraksi");
        QTest::newRow("belum ada angka") << false << "" << true << 0 << 4 << "0/4 selesai" << 0.0;
        // A total of zero counts as finished in the text, yet the bar stays at 0.0 instead of
        // dividing by zero.
        QTest::newRow("0 dari 0") << true << "≈ 3 penjualan bulan ini" << true << 0 << 0 << "Semua selesai" << 0.0;
        QTest::newRow("3 dari 4") << true << "x" << true << 3 << 4 << "3/4 selesai" << 0.75;
        // With no progress pair the block is hidden, so the last four values of this row are not
        // compared.
        QTest::newRow("tanpa kartu tugas") << true << "x" << false << 0 << 0 << "" << 0.0;
    }
    void kartuUtama()
    {
        QFETCH(bool, adaAngka);
        QFETCH(QString, rincian);
        QFETCH(bool, adaProgres);
        QFETCH(int, selesai);
        QFETCH(int, total);
        QFETCH(QString, teksProgres);
        QFETCH(double, fraksi);
        KartuUtama k(false);
        k.resize(760, 260);
        k.atur(QColor(0x2e7d32), QStringLiteral("point_of_sale"),
               isi(adaAngka ? std::optional<qint64>(7) : std::nullopt, rincian),
               adaProgres ? std::optional<std::pair<int, int>>({selesai, total}) : std::nullopt, {Peran::kasir},
               QDate(2027, 1, 1));
        k.show();
        // isVisible() is true only once the window and its parents are shown, so the visibility
        // checks below must come after this.
        QVERIFY(QTest::qWaitForWindowExposed(&k));
        QCOMPARE(k.angka()->teks(), adaAngka ? QStringLiteral("7") : QStringLiteral("–"));
        QCOMPARE(k.rincian()->isVisible(), !rincian.isEmpty());
        QCOMPARE(k.tanggal()->teks(), QStringLiteral("Hari ini, ") + dmy(QDate(2027, 1, 1)));
        QCOMPARE(k.blokProgres()->isVisible(), adaProgres);
        if (adaProgres) {
            QCOMPARE(k.teksProgres()->teks(), teksProgres);
            QCOMPARE(k.bilah()->fraksi(), fraksi);
        }
        QCOMPARE(k.tombol()->label(), QStringLiteral("Input Penjualan"));
        // A single role leaves nothing to switch to: the chip has neither arrow nor tooltip.
        QVERIFY(!k.chip()->adaPanah());
        QVERIFY(k.chip()->toolTip().isEmpty());
    }

    // Two roles or more: the chip opens the role switch, the roles in their order.
    void pindahPeran()
    {
        QWidget jendela;
        jendela.resize(900, 400);
        auto *k = new KartuUtama(false, &jendela);
        k->resize(760, 260);
        // Empty until the callback runs, so a callback that never fires can't pass for a chosen
        // role.
        std::optional<Peran> dipilih;
        k->setPindahPeran([&](Peran p) { dipilih = p; });
        k->atur(QColor(0x1565c0), QStringLiteral("gavel"), isi(3), std::nullopt, {Peran::legal, Peran::kasir},
                QDate(2027, 1, 1));
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        QVERIFY(k->chip()->adaPanah());
        QCOMPARE(k->chip()->toolTip(), QStringLiteral("Pindah peran"));
        k->chip()->bukaMenu();
        MenuPil *m = MenuPil::terbuka(k);
        QVERIFY(m);
        // The menu lists the keys in the order given to atur, here legal before kasir.
        QCOMPARE(m->nilai(), (QStringList{peran::kunci(Peran::legal), peran::kunci(Peran::kasir)}));
        QVERIFY(m->pilih(peran::kunci(Peran::kasir)));
        QCOMPARE(dipilih, std::optional<Peran>(Peran::kasir));
    }

    // The gradient: lightness raised by 0.16 (at most 0.62) and lowered by 0.06 (at least 0.08);
    // in the dark theme from the colour at lightness 0.45.
    void gradasi()
    {
        // Lightness 0.5 gives 0.66, capped at 0.62, then 0.50 unchanged and 0.44. Comparing whole
        // percentages absorbs the rounding inside QColor.
        const QColor c = QColor::fromHslF(0.3f, 0.6f, 0.5f);
        std::array<QColor, 3> g = KartuUtama::gradasi(c, false);
        QCOMPARE(qRound(g[0].lightnessF() * 100), 62);
        QCOMPARE(qRound(g[1].lightnessF() * 100), 50);
        QCOMPARE(qRound(g[2].lightnessF() * 100), 44);
        // The dark variant starts from 0.45 whatever the input: 0.45 + 0.16 = 0.61.
        g = KartuUtama::gradasi(c, true);
        QCOMPARE(qRound(g[1].lightnessF() * 100), 45);
        QCOMPARE(qRound(g[0].lightnessF() * 100), 61);
        // The lower bound: 0.10 - 0.06 = 0.04 is raised to 0.08.
        g = KartuUtama::gradasi(QColor::fromHslF(0.3f, 0.6f, 0.1f), false);
        QCOMPARE(qRound(g[2].lightnessF() * 100), 8);
    }

    // The progress track carries its diagonal lines.
    void bilahBergaris()
    {
        GayaBilahProgres gb;
        gb.tinggi = 10;
        gb.durasiMs = 0;
        gb.jalur = QColor(0, 0, 0);
        gb.isi = QColor(255, 0, 0);
        gb.garis = QColor(255, 255, 255);
        BilahProgres b(nullptr, gb);
        b.resize(100, 10);
        // At zero no fill covers the track. The fill is pure red and would count as bright below,
        // since only the red channel is read.
        b.setNilai(0);
        const QImage g = b.grab().toImage();
        // One line every five pixels crosses the middle row: 16 bright runs over 80 pixels.
        int garis = 0;
        bool terang = false;
        for (int x = 10; x < 90; ++x) {
            const bool t = g.pixelColor(x, 5).red() > 127;
            // Counts changes from dark to bright, so a line several pixels wide counts once:
            // bright at 12 and 13 adds one, at 12.
            garis += t && !terang;
            terang = t;
        }
        // One run either way is allowed, as a line may be cut at the ends of the sampled range.
        QVERIFY2(garis >= 15 && garis <= 17, qPrintable(QString::number(garis)));
    }

    // A picture of the main card with today's progress at 3 of 4, wide and narrow, light and
    // dark (LOTWISE_GAMBAR).
    void gambarProgres()
    {
        const QString folder = uji::folderGambar();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR is not set");
        for (const bool gelap : {false, true})
            for (const bool sempit : {false, true}) {
                // The theme comes before the widgets, so the background read from Tok::aktif()
                // below belongs to the variant being drawn.
                uji::terapkanTema(gelap);
                QWidget latar;
                latar.setAutoFillBackground(true);
                QPalette pal = latar.palette();
                pal.setColor(QPalette::Window, Tok::aktif().latarHalaman);
                latar.setPalette(pal);
                latar.resize(sempit ? 420 : 820, sempit ? 380 : 300);
                auto *k = new KartuUtama(sempit, &latar);
                k->setGeometry(0, 0, latar.width(), latar.height());
                k->atur(peran::warna(Peran::kasir), peran::ikon(Peran::kasir),
                        isi(4, QStringLiteral("≈ 12 penjualan bulan ini")), std::pair<int, int>(3, 4),
                        {Peran::kasir, Peran::legal}, QDate(2027, 1, 4));
                latar.show();
                QVERIFY(QTest::qWaitForWindowExposed(&latar));
                QTest::qWait(600);
                QVERIFY(latar.grab().save(folder + QStringLiteral("/kartu_utama_progres") +
                                          (sempit ? QStringLiteral("_sempit") : QStringLiteral("_lebar")) +
                                          (gelap ? QStringLiteral("_gelap") : QString()) + QStringLiteral(".png")));
            }
        // Later tests compare against the active theme and expect the light one again.
        uji::terapkanTema(false);
    }

    // Cancellation outranks the amounts: a fully unpaid fee still reads "Batal" in the muted
    // colour. A remainder of zero means paid only if there was a fee: 0 of 0 is still waiting,
    // while 1,000 with nothing left gets the success colour.
    void barisAktivitas()
    {
        BarisAktivitas batal(booking(QStringLiteral("1"), 2'500'000, 2'500'000, true), false);
        QVERIFY(batal.coret());
        QCOMPARE(batal.teksKeadaan(), QStringLiteral("Batal"));
        QCOMPARE(batal.warnaLencana(), Tok::aktif().teksRedup);
        QCOMPARE(batal.teksBawah(), QStringLiteral("A-12 · ") + dmy(QDate(2026, 12, 30)));
        BarisAktivitas nol(booking(QStringLiteral("2"), 0, 0), true);
        QVERIFY(!nol.coret());
        QCOMPARE(nol.teksNominal(), QStringLiteral("–"));
        QCOMPARE(nol.teksKeadaan(), QStringLiteral("Booking fee menunggu"));
        QCOMPARE(nol.warnaLencana(), Tok::aktif().peringatan);
        BarisAktivitas lunas(booking(QStringLiteral("3"), 1'000, 0), false);
        QCOMPARE(lunas.warnaLencana(), Tok::aktif().sukses);
    }

    // A null summary means loading or empty depending on the flag; a summary without bookings is
    // also empty. Rows keep the order of terbaru, so "9" stays in front of "8".
    void kartuAktivitas()
    {
        bool lihat = false;
        KartuAktivitas k(false, [&] { lihat = true; });
        k.atur(nullptr, true);
        QVERIFY(k.memuat());
        k.atur(nullptr, false);
        QVERIFY(k.kosong());
        RingkasanBeranda r;
        k.atur(&r, false);
        QVERIFY(k.kosong());
        r.terbaru = {booking(QStringLiteral("9"), 1, 0), booking(QStringLiteral("8"), 0, 0)};
        k.atur(&r, false);
        QCOMPARE(k.baris().size(), 2);
        QCOMPARE(k.baris().front()->booking().id, QStringLiteral("9"));
        auto *semua = k.findChild<Tombol *>(QStringLiteral("lihatSemua"));
        QVERIFY(semua);
        semua->klik();
        QVERIFY(lihat);
    }

    // The second argument of atur enables the buttons, the first names the role being prepared.
    // Comparing the whole list also proves that one press reports exactly one role.
    void kartuDemo()
    {
        QList<Peran> diminta;
        bool ditutup = false;
        KartuDemo k([&](Peran p) { diminta.append(p); }, [&] { ditutup = true; });
        k.atur(std::nullopt, false);
        QVERIFY(!k.tombol(Peran::kasir)->isEnabled());
        k.atur(std::nullopt, true);
        QVERIFY(k.tombol(Peran::kasir)->isEnabled() && k.tombol(Peran::admKpr)->isEnabled());
        k.tombol(Peran::admKpr)->klik();
        QCOMPARE(diminta, QList<Peran>{Peran::admKpr});
        // While one is prepared neither takes a press; the prepared one turns.
        k.atur(Peran::admKpr, true);
        QVERIFY(k.tombol(Peran::admKpr)->sibuk());
        QVERIFY(!k.tombol(Peran::kasir)->isEnabled());
        auto *tutup = k.findChild<IkonBulat *>(QStringLiteral("tutupDemo"));
        QVERIFY(tutup);
        QCOMPARE(tutup->toolTip(), QStringLiteral("Tutup"));
        // Closing still works while a role is being prepared.
        tutup->klik();
        QVERIFY(ditutup);
    }
};

// Supplies main() with the application object. The moc output is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(HomeKartuTest)
#include "home_kartu_test.moc"
