#include <memory>

#include <QDate>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QTest>

#include "gerak_uji.h"
#include "kavera_uji.h"
#include "screens/booking/booking_detail_drawer.h"
#include "screens/booking/booking_list_screen.h"
#include "screens/booking/booking_rows.h"
#include "services/kavera_api.h"
#include "shell/shell.h"
#include "shell/shell_nav.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"

using namespace lotwise;
using booking::Kolom;
using uji::JawabanUji;

namespace {

const QByteArray kJalurProyek = "/api/Ctrl_11800_list/list_proyek";
const QByteArray kJalurBooking = "/api/Booking/getAll";

QByteArray kutip(QByteArray teks)
{
    return teks.replace('\'', '"');
}

JawabanUji proyek(const QStringList &ids)
{
    QByteArray isi;
    for (const QString &id : ids)
        isi += (isi.isEmpty() ? "" : ",") +
               kutip("{'prj_id':'" + id.toUtf8() + "','prj_nm':'Proyek " + id.toUtf8() + "'}");
    return JawabanUji::json("{\"status\":true,\"daftarProyek\":[" + isi + "]}");
}

struct Contoh {
    QString id, prj, tgl, blok, cluster, tipe, tag, nama, hp, marketing, cara, total, kode;
};

QByteArray baris(const Contoh &c)
{
    const QStringList label{QStringLiteral("Booking"), QStringLiteral("Batal"), QStringLiteral("Kontrak"),
                            QStringLiteral("Peralihan")};
    const QString status = label.value(c.kode.toInt());
    return kutip(QStringLiteral("{'book_id':'%1','book_no':'BK/%1','book_tgl':'%2','prj_id':'%3','sprop_blok':'%4',"
                                "'sprop_cluster':'%5','tp_nm':'%6','tags_title':'%7','cus_nm':'%8','cus_hp':'%9',"
                                "'mrk_nm':'%10','comrk_nm':'Koor','crbyr_nama':'%11','nom_jual_total':'%12',"
                                "'book_cancel':'%13','status_label':'%14','status_warna':'#1E88E5'}")
                     .arg(c.id, c.tgl, c.prj, c.blok, c.cluster, c.tipe, c.tag, c.nama, c.hp)
                     .arg(c.marketing, c.cara, c.total, c.kode, status)
                     .toUtf8());
}

JawabanUji jawabanBooking(const QList<Contoh> &daftar)
{
    QByteArray isi;
    for (const Contoh &c : daftar)
        isi += (isi.isEmpty() ? "" : ",") + baris(c);
    return JawabanUji::json("{\"status\":true,\"list_booking\":[" + isi + "]}");
}

// Five bookings of projects 11 and 14, and one of project 99 that the user may not see.
QList<Contoh> contoh()
{
    return {
        {"1", "11", "2026-12-01", "A-01", "ANGGREK", "Tipe 36", "Hook", "Ahmad Fauzi", "0811", "Dimas", "KPR",
         "420000000", "0"},
        {"2", "11", "", "A-03", "ANGGREK", "", "-", "Eka Putri", "0812", "Dimas", "CASH KERAS", "385000000", "2"},
        {"3", "14", "2026-11-15", "C-02", "SAKURA", "Tipe 45", "", "Budi Santoso", "0813", "Reza", "KPR", "525000000",
         "2"},
        {"4", "14", "2026-12-20", "D-01", "TERATAI", "Tipe 36", "Prioritas", "budi hartono", "0814", "Reza", "KPR",
         "99000000", "1"},
        {"5", "11", "2026-10-02", "B-02", "MELATI", "Tipe 45", "", "Mega Susanti", "0815", "Eko", "CASH KERAS",
         "525000000", "0"},
        {"6", "99", "2026-12-02", "Z-01", "LAIN", "", "", "Orang Lain", "0816", "Eko", "INHOUSE", "1", "0"},
    };
}

UserSession sesi()
{
    UserSession s = uji::sesiKasir();
    s.perusahaan = QStringLiteral("PT Karya Sentosa");
    return s;
}

class Latar final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Tok::aktif().latarHalaman); }
};

QStringList id(const QList<BookingRingkas> &daftar)
{
    QStringList hasil;
    for (const BookingRingkas &b : daftar)
        hasil.append(b.id);
    return hasil;
}

} // namespace

class BookingListScreenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    std::unique_ptr<KontenShell> bingkai;
    BookingListScreen *layar = nullptr;
    uji::PenjagaHook penjaga;

    // Opens the page in its frame and waits for the first load.
    void buka(std::optional<QString> proyekId = std::nullopt, std::optional<QString> bookingId = std::nullopt,
              int lebar = 1280)
    {
        bingkai.reset(BookingListScreen::halaman(sesi(), std::move(proyekId), std::move(bookingId)));
        layar = qobject_cast<BookingListScreen *>(bingkai->isi());
        QVERIFY(layar);
        bingkai->resize(lebar, 800);
        bingkai->show();
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() >= 1, 20000);
    }

    // Waits for the load now running.
    void tungguMuat() { QTRY_VERIFY_WITH_TIMEOUT(!layar->memuat(), 20000); }

private Q_SLOTS:
    void initTestCase() { DialogMotion::durasiMs() = 1; }

    void init()
    {
        kavera = std::make_unique<uji::KaveraUji>();
        uji::terapkanTema();
        kavera->server.jawab(kJalurProyek, proyek({"11", "14"}));
        kavera->server.jawab(kJalurBooking, jawabanBooking(contoh()));
    }

    void cleanup()
    {
        bingkai.reset();
        layar = nullptr;
        penjaga.pulihkan();
        kavera.reset();
    }

    void warnaHex_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QColor>("hasil");
        const QColor biru(0x1E, 0x88, 0xE5);
        const QColor cadangan(Qt::magenta);
        QTest::newRow("dengan pagar") << "#1E88E5" << biru;
        QTest::newRow("tanpa pagar") << "1E88E5" << biru;
        QTest::newRow("huruf kecil") << "#1e88e5" << biru;
        QTest::newRow("alfa dibuang, tetap opak") << "#801E88E5" << biru;
        QTest::newRow("kosong") << "" << cadangan;
        QTest::newRow("strip") << "-" << cadangan;
        QTest::newRow("empat karakter") << "#FFF" << cadangan;
        QTest::newRow("enam huruf bukan heksa") << "GHIJKL" << cadangan;
    }

    void warnaHex()
    {
        QFETCH(QString, teks);
        QFETCH(QColor, hasil);
        const QColor c = booking::warnaHex(teks, QColor(Qt::magenta));
        QCOMPARE(c.rgba(), hasil.rgba());
    }

    // Without any accessible project the page shows the failure panel, its message and a retry
    // that asks again; the tiles stay at zero.
    void tanpaAksesProyek()
    {
        kavera->server.jawab(kJalurProyek, proyek({}));
        buka();
        QCOMPARE(layar->galat(), QStringLiteral("Akun Anda belum punya akses ke proyek mana pun."));
        auto *gagal = layar->findChild<PesanKosong *>(QStringLiteral("booking.gagal"));
        QVERIFY(gagal);
        QCOMPARE(gagal->judul(), QStringLiteral("Gagal memuat data booking"));
        QVERIFY(gagal->tombolCoba());
        QCOMPARE(layar->nilaiUbin(), (QList<qint64>{0, 0, 0, 0}));
        QCOMPARE(kavera->server.jumlah(kJalurBooking), 0);

        gagal->tombolCoba()->klik();
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() == 2, 20000);
        // the memo of the page keeps the answer it got: the account's access shows once the page opens again
        QCOMPARE(layar->galat(), QStringLiteral("Akun Anda belum punya akses ke proyek mana pun."));
        QCOMPARE(kavera->server.jumlah(kJalurBooking), 0);
    }

    // The project asked for: the start project when accessible, else all; the one accessible
    // project by name when there is just one. Rows of other projects never show.
    void proyekYangDiminta_data()
    {
        QTest::addColumn<QString>("awal");
        QTest::addColumn<QStringList>("akses");
        QTest::addColumn<QString>("diminta");
        QTest::addColumn<QString>("dipilih");
        QTest::addColumn<QString>("picker");
        QTest::addColumn<int>("jumlah");
        QTest::newRow("proyek awal boleh") << "14" << QStringList{"11", "14"} << "14"
                                           << "14"
                                           << "Proyek 14" << 2;
        QTest::newRow("proyek awal tak boleh") << "77" << QStringList{"11", "14"} << ""
                                               << ""
                                               << "Semua proyek saya" << 5;
        QTest::newRow("satu proyek saja") << "" << QStringList{"11"} << "11"
                                          << ""
                                          << "Semua proyek saya" << 3;
    }

    void proyekYangDiminta()
    {
        QFETCH(QString, awal);
        QFETCH(QStringList, akses);
        QFETCH(QString, diminta);
        QFETCH(QString, dipilih);
        QFETCH(QString, picker);
        QFETCH(int, jumlah);
        kavera->server.jawab(kJalurProyek, proyek(akses));
        if (awal == u"14") {
            QList<Contoh> c;
            for (const Contoh &x : contoh())
                if (x.prj == u"14")
                    c.append(x);
            kavera->server.jawab(kJalurBooking, jawabanBooking(c));
        }
        buka(awal.isEmpty() ? std::nullopt : std::optional<QString>(awal));
        const uji::PermintaanTercatat r = kavera->terakhirKe(kJalurBooking);
        QCOMPARE(r.field(QStringLiteral("prj_id")), diminta);
        QCOMPARE(r.field(QStringLiteral("is_periode")), QStringLiteral("0"));
        QCOMPARE(layar->proyekId(), dipilih);
        QTRY_COMPARE(layar->fieldProyek()->nilai().value_or(QString()), picker);
        QCOMPARE(layar->tampil().size(), jumlah);
        for (const BookingRingkas &b : layar->tampil())
            QVERIFY(akses.contains(b.proyekId));
    }

    // A period asks Kavera for its days; a dismissed date-range picker changes nothing and
    // loads nothing; a picked range is asked for and shown in the period chip.
    void periode()
    {
        buka();
        const QDate hariIni = QDate::currentDate();
        layar->pilihPeriode(Periode::hari7);
        tungguMuat();
        QTRY_VERIFY_WITH_TIMEOUT(kavera->server.jumlah(kJalurBooking) >= 2, 20000);
        uji::PermintaanTercatat r = kavera->terakhirKe(kJalurBooking);
        QCOMPARE(r.field(QStringLiteral("is_periode")), QStringLiteral("1"));
        QCOMPARE(r.field(QStringLiteral("tanggal_awal")), ymd(hariIni.addDays(-6)));
        QCOMPARE(r.field(QStringLiteral("tanggal_akhir")), ymd(hariIni));

        int diminta = 0;
        penjaga.ganti(BookingListScreen::pemilihRentang(),
                      [&diminta](QWidget *, PilihanRentang p) -> QCoro::Task<std::optional<RentangTanggal>> {
                          ++diminta;
                          Q_ASSERT(p.pertama == QDate(2018, 1, 1));
                          co_return std::nullopt;
                      });
        const int sebelum = kavera->server.jumlah(kJalurBooking);
        uji::tunggu(layar->pilihPeriode(Periode::kustom));
        QCOMPARE(diminta, 1);
        QCOMPARE(layar->periode(), Periode::hari7);
        QVERIFY(!layar->memuat());
        // A load would have made its request before the choice returned.
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(kavera->server.jumlah(kJalurBooking), sebelum);

        const RentangTanggal rentang{QDate(2026, 3, 4), QDate(2026, 3, 10)};
        penjaga.ganti(
            BookingListScreen::pemilihRentang(),
            [rentang](QWidget *, PilihanRentang) -> QCoro::Task<std::optional<RentangTanggal>> { co_return rentang; });
        uji::tunggu(layar->pilihPeriode(Periode::kustom));
        tungguMuat();
        r = kavera->terakhirKe(kJalurBooking);
        QCOMPARE(r.field(QStringLiteral("tanggal_awal")), QStringLiteral("2026-03-04"));
        QCOMPARE(r.field(QStringLiteral("tanggal_akhir")), QStringLiteral("2026-03-10"));
        QCOMPARE(layar->barFilter()->aktif().first().label, QStringLiteral("Periode: 04/03/2026 – 10/03/2026"));

        // the reset clears the filters and goes back to every date
        layar->pilihStatus(StatusBooking::kontrak);
        layar->reset();
        tungguMuat();
        QCOMPARE(layar->periode(), Periode::semua);
        QVERIFY(!layar->status());
        QCOMPARE(kavera->terakhirKe(kJalurBooking).field(QStringLiteral("is_periode")), QStringLiteral("0"));
    }

    // The search field and the period chip follow the text size, and come back to their size
    // when it goes back.
    void ukuranTeks()
    {
        buka();
        auto skala = [](qreal s) {
            Tema::aktif().terapkan(buildTheme(Aksen::dari(0).warna, false, QStringLiteral("Inter"), s));
        };
        auto *edit = layar->findChild<QLineEdit *>(QStringLiteral("booking.cari.edit"));
        QVERIFY(edit);
        QWidget *chip = layar->barFilter()->findChild<QWidget *>(QStringLiteral("chipAktif"));
        QVERIFY(chip);
        QTRY_COMPARE(chip->size(), chip->sizeHint());
        const qreal font = edit->font().pointSizeF();
        const QSize ukuran = chip->size();

        skala(1.2);
        QCOMPARE(edit->font().pointSizeF(), font * 1.2);
        chip = layar->barFilter()->findChild<QWidget *>(QStringLiteral("chipAktif"));
        QTRY_VERIFY(chip->width() > ukuran.width());
        skala(1.0);
        QCOMPARE(edit->font().pointSizeF(), font);
        chip = layar->barFilter()->findChild<QWidget *>(QStringLiteral("chipAktif"));
        QTRY_COMPARE(chip->size(), ukuran);
    }

    // Search, status and payment-way filters work on the loaded rows without asking again.
    void saring()
    {
        buka();
        const int permintaan = kavera->server.jumlah(kJalurBooking);
        auto *edit = layar->findChild<QLineEdit *>(QStringLiteral("booking.cari.edit"));
        QVERIFY(edit);
        edit->setText(QStringLiteral("   "));
        QCOMPARE(layar->tampil().size(), 5);
        // two words, anywhere and in any order
        edit->setText(QStringLiteral("sakura  budi"));
        QCOMPARE(id(layar->tampil()), QStringList{"3"});
        // a blank pasted from elsewhere (no-break) separates words too
        edit->setText(QStringLiteral("sakura\u00A0budi"));
        QCOMPARE(id(layar->tampil()), QStringList{"3"});
        edit->setText(QStringLiteral("budi"));
        QCOMPARE(layar->tampil().size(), 2);

        // the status chips count the rows the search leaves, whatever the status filter
        layar->pilihStatus(StatusBooking::batal);
        QCOMPARE(id(layar->tampil()), QStringList{"4"});
        const QList<BagianFilter> bagian = layar->bagian();
        QCOMPARE(bagian.at(1).judul, QStringLiteral("Status"));
        std::unique_ptr<QWidget> chip(bagian.at(1).isi());
        QStringList teks;
        for (ChipPil *c : chip->findChildren<ChipPil *>())
            teks.append(c->label() + (c->dipilih() ? QStringLiteral("*") : QString()));
        QCOMPARE(teks, (QStringList{"Semua", "Booking", "Batal*", "Kontrak", "Peralihan"}));
        QCOMPARE(layar->nilaiUbin(), (QList<qint64>{1, 99000000, 0, 0}));
        QCOMPARE(layar->barFilter()->aktif().size(), 2);

        // two payment ways: a section; a name that no longer occurs stays and matches nothing
        edit->clear();
        layar->pilihStatus(std::nullopt);
        QCOMPARE(layar->bagian().size(), 3);
        layar->pilihCaraBayar(QStringLiteral("CASH KERAS"));
        QCOMPARE(id(layar->tampil()), (QStringList{"5", "2"}));
        kavera->server.jawab(kJalurBooking, jawabanBooking(contoh().mid(2, 2)));
        layar->segarkan();
        tungguMuat();
        QCOMPARE(layar->caraBayar(), QStringLiteral("CASH KERAS"));
        QVERIFY(layar->tampil().isEmpty());
        QVERIFY(layar->findChild<PesanKosong *>(QStringLiteral("booking.takCocok")));
        // one payment way left: no section
        QCOMPARE(layar->bagian().size(), 2);
        QCOMPARE(kavera->server.jumlah(kJalurBooking), permintaan + 1);
    }

    // The sort of each column: dates and totals start descending, texts ascending; rows without
    // a date come last when descending and first when ascending.
    void urut()
    {
        buka();
        QCOMPARE(id(layar->tampil()), (QStringList{"4", "1", "3", "5", "2"}));
        layar->klikKolom(Kolom::tanggal);
        QVERIFY(!layar->turun());
        QCOMPARE(layar->tampil().first().id, QStringLiteral("2"));
        layar->klikKolom(Kolom::total);
        QVERIFY(layar->turun());
        QCOMPARE(layar->tampil().first().harga, 525000000);
        layar->klikKolom(Kolom::total);
        QVERIFY(!layar->turun());
        QCOMPARE(layar->tampil().first().id, QStringLiteral("4"));
        layar->klikKolom(Kolom::konsumen);
        QVERIFY(!layar->turun());
        // character codes: upper case before lower case
        QCOMPARE(id(layar->tampil()), (QStringList{"1", "3", "2", "5", "4"}));
        layar->klikKolom(Kolom::unit);
        QCOMPARE(id(layar->tampil()).first(), QStringLiteral("1"));
        QCOMPARE(id(layar->tampil()).last(), QStringLiteral("4"));

        // the wide header turns the arrow of the column and moves the accent
        auto *judul = layar->findChild<booking::BarisJudulTabel *>();
        QVERIFY(judul);
        QCOMPARE(judul->kolom(), Kolom::unit);
        judul->klik(Kolom::unit);
        QCOMPARE(judul->kolom(), Kolom::unit);
        QVERIFY(judul->turun());
        QTRY_COMPARE(judul->putaran(), 0.0);
        judul->klik(Kolom::status);
        QCOMPARE(judul->kolom(), Kolom::status);
        QCOMPARE(judul->putaran(), 1.0);
        // it comes in after the tiles, and a hairline closes it towards the rows
        auto *muncul = qobject_cast<Muncul *>(layar->header()->isi());
        QVERIFY(muncul);
        QCOMPARE(muncul->indeks(), 3);
        QTRY_VERIFY(muncul->selesai());
        const QImage img = judul->grab().toImage();
        const int x = img.width() / 2;
        QVERIFY(img.pixelColor(x, img.height() - 1) != img.pixelColor(x, img.height() - 3));
        // its height follows a change of the text scale
        Tema::aktif().terapkan(buildTheme(Aksen::dari(0).warna, false, QStringLiteral("Inter"), 1.5));
        QCOMPARE(layar->header()->height(), 14 * 1.5 + 30);
        uji::terapkanTema();
        QCOMPARE(layar->header()->height(), 14 + 30);
    }

    // The rows: the number alone without a date, one unit line without type and tag, a divider
    // on every row but the last; a tap opens the drawer in the page's frame.
    void barisDanLaci()
    {
        buka();
        const QList<booking::BarisBooking *> baris = layar->barisTampil();
        QCOMPARE(baris.size(), 5);
        booking::BarisBooking *tanpaTanggal = baris.last();
        QCOMPARE(tanpaTanggal->baris().id, QStringLiteral("2"));
        QCOMPARE(tanpaTanggal->sel(Kolom::tanggal).atas, QStringLiteral("BK/2"));
        QCOMPARE(tanpaTanggal->sel(Kolom::tanggal).bawah, QString());
        QCOMPARE(tanpaTanggal->sel(Kolom::unit).bawah, QString());
        QCOMPARE(tanpaTanggal->teksKartu().at(2), QStringLiteral("A-03 · ANGGREK"));
        QCOMPARE(baris.at(1)->sel(Kolom::unit).bawah, QStringLiteral("Tipe 36 · Hook"));
        QCOMPARE(baris.at(1)->teksKartu().at(2), QStringLiteral("A-01 · ANGGREK  ·  01/12/2026"));
        QVERIFY(tanpaTanggal->terakhir());
        for (int i = 0; i < baris.size() - 1; ++i)
            QVERIFY(!baris.at(i)->terakhir());

        QTest::mouseClick(baris.at(1), Qt::LeftButton, {}, QPoint(40, 20));
        QTRY_VERIFY(bingkai->laciTerbuka());
        auto *laci = qobject_cast<BookingDetailDrawer *>(bingkai->laci());
        QVERIFY(laci);
        QCOMPARE(laci->baris().id, QStringLiteral("1"));
        bingkai->tutupLaci();
        layar->buka(layar->tampil().at(2));
        QTRY_VERIFY(bingkai->laciTerbuka());
        QCOMPARE(bingkai->laci(), laci);
        QCOMPARE(laci->baris().id, QStringLiteral("3"));
        QCOMPARE(layar->dipilih()->id, QStringLiteral("3"));
    }

    // Opened with a booking id: its drawer opens after the first load; an unknown id shows the
    // list without a drawer.
    void bukaDenganId()
    {
        buka(std::nullopt, QStringLiteral("3"));
        QTRY_VERIFY(bingkai->laciTerbuka());
        QCOMPARE(layar->dipilih()->id, QStringLiteral("3"));

        buka(std::nullopt, QStringLiteral("404"));
        uji::tenang(); // the drawer is opened right after the first load
        QVERIFY(!bingkai->laci());
        QVERIFY(!layar->dipilih());

        // a reload that replaces the first load before it answers does not lose the drawer
        kavera->server.jawab(kJalurBooking, jawabanBooking(contoh()).ditunda(300));
        const int sebelum = kavera->server.jumlah(kJalurBooking);
        bingkai.reset(BookingListScreen::halaman(sesi(), std::nullopt, QStringLiteral("5")));
        layar = qobject_cast<BookingListScreen *>(bingkai->isi());
        bingkai->resize(1280, 800);
        bingkai->show();
        layar->segarkan();
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() == 1, 20000);
        QTRY_VERIFY(bingkai->laciTerbuka());
        QCOMPARE(layar->dipilih()->id, QStringLiteral("5"));
        QCOMPARE(kavera->server.jumlah(kJalurBooking), sebelum + 2);
    }

    // While a load runs the reload button is off and the subtitle has no time; afterwards it
    // says when the rows arrived; the offline mark turns it into the cached answer's time.
    void muatUlangDanSubjudul()
    {
        buka();
        QVERIFY(layar->tombolMuatUlang()->isEnabled());
        QVERIFY(layar->teksSubjudul().startsWith(QStringLiteral("PT Karya Sentosa · KRS  ·  diperbarui ")));
        kavera->server.jawab(kJalurBooking, jawabanBooking(contoh()).ditunda(400));
        layar->tombolMuatUlang()->klik();
        QVERIFY(layar->memuat());
        QVERIFY(!layar->tombolMuatUlang()->isEnabled());
        QCOMPARE(layar->teksSubjudul(), QStringLiteral("PT Karya Sentosa · KRS"));
        // the rows of the last load stay while the new one runs
        QCOMPARE(layar->barisTampil().size(), 5);
        tungguMuat();
        QVERIFY(layar->tombolMuatUlang()->isEnabled());

        const QDateTime waktu(QDate(2026, 12, 30), QTime(16, 5));
        KaveraApi::offlineSejak = waktu;
        QCOMPARE(layar->teksSubjudul(), QStringLiteral("PT Karya Sentosa · KRS  ·  offline, data 30/12/2026 16:05"));
        KaveraApi::offlineSejak = std::nullopt;
    }

    // The update time is that of the rows shown: a reload replaced by another does not move it
    // when its answer comes late, and a failed reload names none.
    void waktuMuatYangTampil()
    {
        buka();
        const int sebelum = kavera->server.jumlah(kJalurBooking);
        auto pintu = std::make_shared<uji::PintuUji>();
        kavera->server.jawab(kJalurBooking, jawabanBooking(contoh()).ditahan(pintu));
        layar->segarkan();
        QTRY_COMPARE(kavera->server.jumlah(kJalurBooking), sebelum + 1);
        kavera->server.jawab(kJalurBooking, jawabanBooking(contoh()));
        layar->segarkan();
        tungguMuat();
        const std::optional<QDateTime> kedua = layar->dimuat();
        QVERIFY(kedua);
        pintu->buka();
        QVERIFY(uji::tungguJaringanSepi());
        uji::tenang();
        QCOMPARE(layar->dimuat(), kedua);

        kavera->server.jawab(kJalurBooking, JawabanUji::json(R"({"status":false,"message":"Server sibuk"})"));
        layar->segarkan();
        tungguMuat();
        QVERIFY(layar->galat());
        QVERIFY(!layar->dimuat());
        QVERIFY2(!layar->teksSubjudul().contains(QStringLiteral("diperbarui")), qPrintable(layar->teksSubjudul()));
    }

    // No rows at all, and a failure of Kavera.
    void kosongDanGagal()
    {
        kavera->server.jawab(kJalurBooking, jawabanBooking({}));
        buka();
        auto *kosong = layar->findChild<PesanKosong *>(QStringLiteral("booking.kosong"));
        QVERIFY(kosong);
        QCOMPARE(kosong->judul(), QStringLiteral("Tidak ada booking"));

        kavera->server.jawab(kJalurBooking, JawabanUji::json(R"({"status":false,"message":"Server sibuk"})"));
        layar->segarkan();
        tungguMuat();
        auto *gagal = layar->findChild<PesanKosong *>(QStringLiteral("booking.gagal"));
        QVERIFY(gagal);
        QVERIFY(layar->galat());
        QCOMPARE(gagal->pesan(), *layar->galat());
    }

    // In the smallest window (1080 x 640, less the shell's rail and top bar) the header block
    // leaves room for at least three whole rows under the table header.
    void barisDiJendelaKecil()
    {
        QList<Contoh> banyak;
        for (int i = 0; i < 12; ++i) {
            Contoh c = contoh().at(i % 5);
            c.id = QString::number(100 + i);
            banyak.append(c);
        }
        kavera->server.jawab(kJalurBooking, jawabanBooking(banyak));
        bingkai.reset(BookingListScreen::halaman(sesi(), std::nullopt, std::nullopt));
        layar = qobject_cast<BookingListScreen *>(bingkai->isi());
        QVERIFY(layar);
        bingkai->resize(1080 - Rail::kLebar, 640 - BarAtas::kTinggi);
        bingkai->show();
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() >= 1, 20000);
        QVERIFY(uji::tungguGerakDiam(bingkai.get()));
        QWidget *viewport = layar->gulir()->viewport();
        auto *kepala = viewport->findChild<QWidget *>(QStringLiteral("tabel"));
        QVERIFY(kepala);
        const int atas = kepala->geometry().bottom();
        int utuh = 0;
        for (booking::BarisBooking *b : layar->barisTampil()) {
            const QRect r(b->mapTo(viewport, QPoint(0, 0)), b->size());
            if (r.top() >= atas && r.bottom() < viewport->height())
                ++utuh;
        }
        QVERIFY2(
            utuh >= 3,
            qPrintable(
                QStringLiteral("%1 rows whole, header ends at %2 of %3").arg(utuh).arg(atas).arg(viewport->height())));
    }

    // Pictures of the page for review (LOTWISE_GAMBAR names the folder).
    void gambar()
    {
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        QList<Contoh> banyak = contoh().mid(0, 5);
        for (int i = 0; i < 12; ++i) {
            Contoh c = contoh().at(i % 5);
            c.id = QString::number(100 + i);
            banyak.append(c);
        }
        for (bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            for (int lebar : {1280, 600}) {
                for (const QString &keadaan : {QStringLiteral("baris"), QStringLiteral("kosong"),
                                               QStringLiteral("gagal"), QStringLiteral("memuat")}) {
                    if (keadaan == u"baris")
                        kavera->server.jawab(kJalurBooking, jawabanBooking(banyak));
                    else if (keadaan == u"memuat")
                        kavera->server.jawab(kJalurBooking, jawabanBooking(banyak).ditunda(1500));
                    else if (keadaan == u"kosong")
                        kavera->server.jawab(kJalurBooking, jawabanBooking({}));
                    else
                        kavera->server.jawab(kJalurBooking,
                                             JawabanUji::json(R"({"status":false,"message":"Server sibuk"})"));
                    Latar jendela;
                    jendela.resize(lebar, lebar > 700 ? 800 : 900);
                    auto *l = new BookingListScreen(sesi(), std::nullopt, std::nullopt, &jendela);
                    l->setGeometry(jendela.rect());
                    jendela.show();
                    QVERIFY(QTest::qWaitForWindowExposed(&jendela));
                    if (keadaan != u"memuat") {
                        QTRY_VERIFY_WITH_TIMEOUT(l->jumlahSelesai() >= 1, 20000);
                        QVERIFY(uji::tungguGerakDiam(&jendela));
                    } else {
                        // The loading card's indicator turns as long as it loads: nothing comes
                        // to rest before the answer, due 1500 ms after the request.
                        QTest::qWait(1000);
                    }
                    const QString nama = keluar + QStringLiteral("/booking_") + QString::number(lebar) + u'_' +
                                         keadaan +
                                         (gelap ? QStringLiteral("_gelap.png") : QStringLiteral("_terang.png"));
                    QVERIFY(jendela.grab().save(nama));
                    QTRY_VERIFY_WITH_TIMEOUT(l->jumlahSelesai() >= 1, 20000);
                }
            }
        }
        uji::terapkanTema();
    }
};

QTEST_MAIN(BookingListScreenTest)
#include "booking_list_screen_test.moc"
