/*
 * Checks a table that groups log entries by person and a block that reads those entries and shows
 * them in such a table. Table tests hand entries straight to the table and compare its rows as
 * text. Block tests pass in PemuatUji's loader, which records a read at once but answers it only
 * when the test appends a result, so the loading state can be examined in between. Answers match
 * reads by index and must be appended in call order. The theme is shared by the whole run, so a
 * test that turns it dark sets it back at its end.
 */
#include "widgets/aktivitas_tim.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <QCoroTimer>

#include "gerak_uji.h"
#include "ikon.h"
#include "services/galat.h"
#include "tema_uji.h"
#include "theme.h"
#include "widgets/form_parts.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/log_parts.h"
#include "widgets/tooltip_polos.h"

using namespace lotwise;

namespace {

// Passed to tables and blocks as their clock, so results do not depend on the day of the run.
// Against it, an entry of 25 December shows as a bare time, an older one with its date, and "7
// hari" starts on 19 December.
const QDate kHariIni(2026, 12, 25);

// Leaving out waktu makes an entry without a time, which is different from an old one: it counts
// for its person but can never be that person's latest.
EntriLog entri(const char *user, const char *oleh, const char *aksi, std::optional<QDateTime> waktu = std::nullopt,
               const char *jabatan = "")
{
    EntriLog e;
    e.user = QString::fromUtf8(user);
    e.oleh = QString::fromUtf8(oleh);
    e.aksi = QString::fromUtf8(aksi);
    e.waktu = std::move(waktu);
    e.jabatan = QString::fromUtf8(jabatan);
    return e;
}

// Stays in the month of kHariIni, so pada(25, 10, 40) is today at 10:40 and pada(24, 16, 5) is
// yesterday.
QDateTime pada(int hari, int jam, int menit)
{
    return QDateTime(QDate(2026, 12, hari), QTime(jam, menit));
}

// Six entries that make three groups by user: sari with three, budi with two and the empty user
// with one. Sari's entries differ on purpose in spelling, job and time: the expected row takes
// name and job from the first of them, but the time 10:40 from the third.
QList<EntriLog> logTim()
{
    return {
        entri("sari", "SARI dewi", "tindak_lanjut", pada(25, 9, 15), "staf it kasir"),
        entri("budi", "Budi", "penjualan", pada(24, 16, 5), "marketing"),
        entri("sari", "", "pembayaran", pada(25, 10, 40), "adm"),
        entri("sari", "Sari", "login", std::nullopt),
        entri("budi", "Budi", "ubah_penjualan", pada(23, 8, 0)),
        entri("", "", "alarm_shown", std::nullopt),
    };
}

// Reads the groups in the order shown, so a comparison after a click checks the sorting itself.
QStringList nama(const TabelAktivitas &t)
{
    QStringList n;
    for (const GrupAktivitas &g : t.grupTampil())
        n << g.nama;
    return n;
}

// A loader the test answers by hand: each call is recorded and waits for jawab().
struct PemuatUji {
    struct Panggilan {
        QDate dari, sampai;
    };
    // Index n here belongs to index n in jawaban. A test that wants to answer the second read must
    // therefore have answered the first.
    QList<Panggilan> panggilan;
    QList<std::optional<QList<EntriLog>>> jawaban; // nullopt: fails
    QString pesanGagal = QStringLiteral("Exception: timeout Exception: lagi");
    // Counts reads that got past their wait, failing ones included. It lets a test wait for the
    // end of a read whose result the block ignores.
    int dijawab = 0;

    // The returned loader works on this object's lists through a pointer, so the object has to
    // live as long as a read may still be polling. The tests declare it before the block for that
    // reason.
    BlokAktivitasTim::PemuatLog fungsi()
    {
        return [this](QDate dari, QDate sampai) -> QCoro::Task<QList<EntriLog>> {
            // Runs before the first co_await, and a QCoro task starts at once, so a test can check
            // the number of calls right after the action that caused one.
            panggilan.append({dari, sampai});
            // The index is taken before the wait. Further calls may append meanwhile, and size() -
            // 1 would then name a newer read.
            const qsizetype ke = panggilan.size() - 1;
            // Looks again every 5 ms while the event loop runs. Read 0 waits while jawaban is
            // empty and goes on once its size is 1; an answer queued beforehand is taken without
            // any wait.
            while (jawaban.size() <= ke) {
                QTimer t;
                t.start(5);
                co_await t;
            }
            ++dijawab;
            // The exception is kept in the task and thrown again where the block awaits it, as
            // with a real failed request.
            if (!jawaban[ke])
                throw ApiException(pesanGagal);
            co_return *jawaban[ke];
        };
    }
};

} // namespace

class AktivitasTimTest : public QObject {
    Q_OBJECT

private slots:
    // A failure here makes Qt Test skip all test functions. That is wanted, because sizes and icon
    // widths measured without the font would mean nothing.
    void initTestCase()
    {
        QVERIFY(muatFont());
        uji::terapkanTema();
    }

    void urutKolom();
    void satuOrangJudulPolos();
    void tooltipPolos();
    void kosong();
    void sempit();
    void blokMuatDanRentang();
    void blokGalat();
    void blokBacaanDigantikan();
    void blokSempit();
    void warnaDanIkonKategori();
    void gambar();
};

// Each header sorts its column ascending, then descending, then back to the natural order;
// people without a time stay last either way.
void AktivitasTimTest::urutKolom()
{
    TabelAktivitas t(logTim(), [] { return kHariIni; });
    // Wide enough for the full layout; sempit() covers the reduced one.
    t.resize(800, 400);
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    QVERIFY(!t.ponsel());
    QCOMPARE(t.kolom().size(), 5);
    // The natural order is latest activity first: Sari on the 25th at 10:40, Budi on the 24th at
    // 16:05, then the group without a time.
    QCOMPARE(nama(t), (QStringList{"Sari Dewi", "Budi", ""}));
    // Sari's three entries are one follow-up, one payment counted as input, and a login that adds
    // to the total alone, hence 3, 1, 1.
    QCOMPARE(t.teksBaris(0), (QStringList{"Sari Dewi\nStaf IT Kasir", "3", "1", "1", "10:40"}));
    QCOMPARE(t.teksBaris(1), (QStringList{"Budi\nMarketing", "2", "0", "2", "24/12/2026 16:05"}));
    // The group without a time shows a dash instead of an empty cell.
    QCOMPARE(t.teksBaris(2).last(), QStringLiteral("–"));

    JudulUrut *terakhir = t.judul(QStringLiteral("terakhir"));
    QVERIFY(terakhir && terakhir->bisaKlik());
    QCOMPARE(terakhir->label(), QStringLiteral("Terakhir"));
    QCOMPARE(terakhir->rata(), Qt::Alignment(Qt::AlignRight));
    QCOMPARE(terakhir->gaya().ukuran, 11.0);
    QCOMPARE(terakhir->gaya().jarak, 1.1);
    QTest::mouseClick(terakhir, Qt::LeftButton, {}, terakhir->rect().center());
    // Ascending by time puts Budi's 24th before Sari's 25th, while the group without a time keeps
    // the last place.
    QCOMPARE(nama(t), (QStringList{"Budi", "Sari Dewi", ""}));
    QVERIFY(terakhir->aktif());
    terakhir->klik();
    QCOMPARE(nama(t), (QStringList{"Sari Dewi", "Budi", ""}));
    QVERIFY(terakhir->turun());
    terakhir->klik();
    // The third click clears the sort instead of starting again at ascending; a default UrutTabel
    // means no column is chosen.
    QCOMPARE(t.urut(), UrutTabel{});

    t.klikJudul(QStringLiteral("nama"));
    // Only the time column holds a group back at the end. By name, the empty name simply sorts
    // first.
    QCOMPARE(nama(t), (QStringList{"", "Budi", "Sari Dewi"}));
    t.klikJudul(QStringLiteral("input"));
    // Moving to another column starts ascending again: the input counts are 0, 1 and 2.
    QCOMPARE(nama(t), (QStringList{"", "Sari Dewi", "Budi"}));

    // New entries start afresh: no sort column.
    t.setLog(logTim());
    QCOMPARE(t.urut(), UrutTabel{});
    QVERIFY(!t.judul(QStringLiteral("input"))->aktif());
}

// A name's tooltip shows the name and job line exactly as written, mark-up included.
void AktivitasTimTest::tooltipPolos()
{
    TabelAktivitas t({entri("eko", "<b>eko</b> &amp;", "login", std::nullopt, "kasir")}, [] { return kHariIni; });
    t.resize(800, 300);
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    const QPoint titik = t.rectNama(0).center();
    // The event is sent by hand, which avoids the hover delay. It needs the position twice, in the
    // table's own coordinates and on the screen.
    QHelpEvent e(QEvent::ToolTip, titik, t.mapToGlobal(titik));
    QCoreApplication::sendEvent(&t, &e);
    // The expected text goes through the same conversion as the tooltip, so the comparison holds
    // whatever form that gives the mark-up.
    QTRY_COMPARE(QToolTip::text(), teksTooltipPolos(QStringLiteral("<b>eko</b> &amp;\nKasir")));
    QToolTip::hideText();
}

// With a single group there is nothing to reorder, so no header takes clicks, and a direct
// klikJudul() leaves the sort as it was.
void AktivitasTimTest::satuOrangJudulPolos()
{
    TabelAktivitas t({entri("sari", "Sari", "login"), entri("sari", "Sari", "logout")}, [] { return kHariIni; });
    t.resize(800, 300);
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    QCOMPARE(t.grup().size(), 1);
    for (const KolomAktivitas &k : t.kolom())
        QVERIFY2(!t.judul(k.kunci)->bisaKlik(), qPrintable(k.kunci));
    t.klikJudul(QStringLiteral("aktivitas"));
    QCOMPARE(t.urut(), UrutTabel{});
    QVERIFY(t.pesanKosong()->isHidden());
}

// Without entries the message takes the place of the headers, and asking for a row that does not
// exist gives an empty list.
void AktivitasTimTest::kosong()
{
    TabelAktivitas t;
    t.resize(800, 300);
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    QVERIFY(t.pesanKosong()->isVisible());
    QCOMPARE(t.pesanKosong()->teks(), QStringLiteral("Belum ada aktivitas tercatat."));
    QVERIFY(!t.judul(QStringLiteral("nama"))->isVisible());
    QVERIFY(t.teksBaris(0).isEmpty());
}

// A narrow window: name, count and time, the two category counts on the name's third line.
void AktivitasTimTest::sempit()
{
    QWidget jendela;
    auto *t = new TabelAktivitas(
        logTim(), [] { return kHariIni; }, &jendela);
    jendela.resize(400, 500);
    t->setGeometry(0, 0, 380, 400);
    jendela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&jendela));
    QVERIFY(t->ponsel());
    QCOMPARE(t->kolom().size(), 3);
    // A column dropped in the narrow layout has no header object at all, so judul() gives null and
    // callers must check for it.
    QVERIFY(!t->judul(QStringLiteral("tindak")));
    QVERIFY(t->judul(QStringLiteral("terakhir"))->isVisible());
    // The two counts move into the name cell, so the row keeps its data with three cells instead
    // of five.
    QCOMPARE(t->teksBaris(1), (QStringList{"Budi\nMarketing\n0 tindak lanjut · 2 input", "2", "24/12/2026 16:05"}));
    // Kept for the comparison below: the third text line makes narrow rows taller, so the wide
    // table must ask for less height.
    const int tinggiSempit = t->heightForWidth(380);

    jendela.resize(1000, 500);
    t->setGeometry(0, 0, 980, 400);
    QTRY_VERIFY(!t->ponsel());
    QCOMPARE(t->kolom().size(), 5);
    QVERIFY(t->judul(QStringLiteral("tindak"))->isVisible());
    QVERIFY(t->heightForWidth(980) < tinggiSempit);
}

// The block reads today's log when first shown, "7 hari" reads the week, and the table shows
// what came back.
void AktivitasTimTest::blokMuatDanRentang()
{
    PemuatUji pemuat;
    BlokAktivitasTim blok(pemuat.fungsi(), nullptr, [] { return kHariIni; });
    // Constructing the block reads nothing; the first show does.
    QCOMPARE(pemuat.panggilan.size(), 0);
    blok.resize(900, 500);
    blok.show();
    QVERIFY(QTest::qWaitForWindowExposed(&blok));
    QCOMPARE(pemuat.panggilan.size(), 1);
    QCOMPARE(pemuat.panggilan[0].dari, kHariIni);
    QCOMPARE(pemuat.panggilan[0].sampai, kHariIni);
    QVERIFY(blok.memuat());
    QVERIFY(blok.putar()->isVisible());
    QVERIFY(!blok.tabel()->isVisible());
    QCOMPARE(blok.segmen()->nilai(), QStringLiteral("Hari ini"));
    QCOMPARE(blok.tabel()->objectName(), QStringLiteral("laporanTim.aktivitas"));

    pemuat.jawaban.append(logTim());
    QTRY_VERIFY(!blok.memuat());
    QVERIFY(blok.tabel()->isVisible());
    QCOMPARE(blok.tabel()->grup().size(), 3);
    QCOMPARE(blok.teksGalat(), QString());

    blok.pilihRentang(QStringLiteral("7 hari"));
    QVERIFY(blok.tujuhHari());
    QCOMPARE(blok.segmen()->nilai(), QStringLiteral("7 hari"));
    QCOMPARE(pemuat.panggilan.size(), 2);
    // Both ends count: 25 - 6 = 19, and 19 to 25 December are seven days.
    QCOMPARE(pemuat.panggilan[1].dari, QDate(2026, 12, 19));
    QCOMPARE(pemuat.panggilan[1].sampai, kHariIni);
    QVERIFY(blok.memuat());
    // An empty list is a valid answer, so the table appears with its own message and no error
    // text.
    pemuat.jawaban.append(QList<EntriLog>{});
    QTRY_VERIFY(!blok.memuat());
    QVERIFY(blok.tabel()->pesanKosong()->isVisible());

    // Showing again does not read again; the page's refresh does.
    blok.hide();
    blok.show();
    QCOMPARE(pemuat.panggilan.size(), 2);
    blok.muat();
    QCOMPARE(pemuat.panggilan.size(), 3);
    // muat() keeps the chosen range: the read starts on the 19th again, not today.
    QCOMPARE(pemuat.panggilan[2].dari, QDate(2026, 12, 19));
    // Answering the third read lets it finish while pemuat, which it polls, still exists.
    pemuat.jawaban.append(QList<EntriLog>{});
    QTRY_COMPARE(pemuat.dijawab, 3);
}

void AktivitasTimTest::blokGalat()
{
    PemuatUji pemuat;
    pemuat.pesanGagal = QStringLiteral("Exception: <b>timeout</b>");
    // Queued before the block is made, so the first read fails without waiting.
    pemuat.jawaban.append(std::nullopt);
    BlokAktivitasTim blok(pemuat.fungsi(), nullptr, [] { return kHariIni; });
    blok.resize(900, 400);
    blok.show();
    QTRY_VERIFY(!blok.memuat());
    // The leading "Exception: " is cut off, and the mark-up in the message stays as written.
    QCOMPARE(blok.teksGalat(), QStringLiteral("<b>timeout</b>"));
    QVERIFY(!blok.tabel()->isVisible());
    // A range change reads again and the table replaces the message.
    pemuat.jawaban.append(logTim());
    // "Hari ini" is already the chosen range, yet picking it after the failure reads again and
    // takes the second answer.
    blok.pilihRentang(QStringLiteral("Hari ini"));
    QTRY_VERIFY(!blok.memuat());
    QCOMPARE(blok.teksGalat(), QString());
    QVERIFY(blok.tabel()->isVisible());
}

// A read replaced by a newer one is dropped, whichever answers first.
void AktivitasTimTest::blokBacaanDigantikan()
{
    PemuatUji pemuat;
    BlokAktivitasTim blok(pemuat.fungsi(), nullptr, [] { return kHariIni; });
    blok.resize(900, 400);
    blok.show();
    // Starts read 1 while read 0 still waits, so both are pending from here on.
    blok.pilihRentang(QStringLiteral("7 hari"));
    QCOMPARE(pemuat.panggilan.size(), 2);
    // Answers read 0, the replaced one. dijawab rises to 1, but the block must go on loading,
    // because only read 1 counts now.
    pemuat.jawaban.append(QList<EntriLog>{entri("lama", "Lama", "login")});
    QTRY_COMPARE(pemuat.dijawab, 1);
    QVERIFY(blok.memuat());
    pemuat.jawaban.append(logTim());
    QTRY_VERIFY(!blok.memuat());
    // Three groups come from logTim(); the dropped answer would have given one, "Lama".
    QCOMPARE(blok.tabel()->grup().size(), 3);

    // The block may close while a read runs.
    auto *b = new BlokAktivitasTim(pemuat.fungsi(), nullptr, [] { return kHariIni; });
    b->show();
    QCOMPARE(pemuat.panggilan.size(), 3);
    // Read 2 is still waiting here. It is answered after the delete, and dijawab reaching 3 shows
    // that it ran on past its wait.
    delete b;
    pemuat.jawaban.append(logTim());
    QTRY_COMPARE(pemuat.dijawab, 3);
}

// The range segments stand beside the title in a wide window and under it, at the left, in a
// narrow one.
void AktivitasTimTest::blokSempit()
{
    PemuatUji pemuat;
    pemuat.jawaban.append(logTim());
    BlokAktivitasTim blok(pemuat.fungsi(), nullptr, [] { return kHariIni; });
    blok.resize(1000, 500);
    blok.show();
    QVERIFY(QTest::qWaitForWindowExposed(&blok));
    QTRY_VERIFY(!blok.memuat());
    // Measured in the block's coordinates, since the segments' own x() is relative to their
    // parent. A lambda, because the place is read again after each resize.
    const auto kiriSegmen = [&] { return blok.segmen()->mapTo(&blok, QPoint(0, 0)).x(); };
    QVERIFY(kiriSegmen() > 500);
    const auto kiriKepala = [&] { return blok.kartu()->kepala()->mapTo(&blok, QPoint(0, 0)).x(); };
    blok.resize(420, 700);
    QTRY_COMPARE(kiriSegmen(), kiriKepala());
    QVERIFY(blok.segmen()->y() > 30); // under the title and its line
    QVERIFY(blok.tabel()->ponsel());
    // Back to wide, to check that the move under the title is undone as well.
    blok.resize(1000, 500);
    QTRY_VERIFY(kiriSegmen() > 500);
}

// The category colours, and every icon of the catalogue is one glyph of the icon font (a name
// the font lacks would paint as letters, several ems wide).
void AktivitasTimTest::warnaDanIkonKategori()
{
    for (bool gelap : {false, true}) {
        uji::terapkanTema(gelap);
        const Tok &t = Tok::aktif();
        // One fixed colour in both brightnesses, while the other categories follow the theme's
        // tokens.
        QCOMPARE(warnaKategori(t, KategoriLog::onboarding), QColor(0x6B, 0x3F, 0x8F));
        QCOMPARE(warnaKategori(t, KategoriLog::tindakLanjut), t.sukses);
        QCOMPARE(warnaKategori(t, KategoriLog::input), t.aksenTeks);
        QCOMPARE(warnaKategori(t, KategoriLog::alarm), t.peringatan);
        for (KategoriLog k : {KategoriLog::semua, KategoriLog::akun, KategoriLog::lainnya})
            QCOMPARE(warnaKategori(t, k), t.teksSekunder);
    }
    uji::terapkanTema();

    const QStringList kode{"tindak_lanjut",
                           "tindak_lanjut_batal",
                           "penjualan",
                           "ubah_penjualan",
                           "pembayaran",
                           "kontrak",
                           "update_kpr",
                           "akad_cash",
                           "legalitas",
                           "penerimaan_bf",
                           "pembayaran_titipan",
                           "hapus_pembayaran",
                           "kwitansi_lain",
                           "ubah_kwitansi_lain",
                           "tambah_unit",
                           "ubah_unit",
                           "master",
                           "berkas",
                           "onboarding_mulai",
                           "onboarding_selesai",
                           "login",
                           "logout",
                           "alarm_shown",
                           "alarm_snooze",
                           "alarm_ack",
                           "alarm_no_work",
                           "alarm_oke",
                           "alarm_oke_gagal",
                           "pengaturan_alarm",
                           "uji_alarm",
                           "pengaturan_peran",
                           "tak_dikenal"};
    // Ten times the icon size of 24 in width, which leaves room for a name painted as letters to
    // spread and be noticed.
    QImage img(240, 40, QImage::Format_ARGB32_Premultiplied);
    for (const QString &k : kode) {
        const QString ikon = infoAksi(k).ikon;
        img.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the pixels are read.
            QPainter p(&img);
            lukisIkon(p, img.rect(), ikon, Qt::black, 24);
        }
        // Grows to the box around all pixels with alpha above 40, so faint antialiased edges do
        // not widen it.
        QRect r;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qAlpha(img.pixel(x, y)) > 40)
                    r |= QRect(x, y, 1, 1);
        // An empty box means nothing was painted; one wider than 24 means letters instead of a
        // single glyph.
        QVERIFY2(!r.isEmpty() && r.width() <= 24, qPrintable(ikon));
    }
}

// The block wide and narrow, light and dark, with rows, without entries and failed, for a look
// by eye (LOTWISE_GAMBAR).
void AktivitasTimTest::gambar()
{
    const QString folder = uji::folderGambar();
    if (folder.isEmpty())
        QSKIP("LOTWISE_GAMBAR not set");
    QList<EntriLog> log = logTim();
    // A very long name with mark-up, to see how the row shortens it and that it is painted as
    // plain text.
    log.append(entri("eko", "<b>Eko</b> &amp; Co dengan nama yang sangat panjang sekali", "pembatalan", pada(25, 11, 2),
                     "kepala kasir"));
    for (bool gelap : {false, true}) {
        uji::terapkanTema(gelap);
        for (const QSize &ukuran : {QSize(1000, 560), QSize(420, 720)}) {
            for (const char *keadaan : {"isi", "kosong", "gagal"}) {
                // A fresh loader for each picture, since answers are matched from index 0. Two
                // themes, two sizes and three states make twelve pictures.
                PemuatUji pemuat;
                if (qstrcmp(keadaan, "isi") == 0)
                    pemuat.jawaban.append(log);
                else if (qstrcmp(keadaan, "kosong") == 0)
                    pemuat.jawaban.append(QList<EntriLog>{});
                else
                    pemuat.jawaban.append(std::nullopt);
                QWidget jendela;
                jendela.resize(ukuran);
                jendela.setAutoFillBackground(true);
                auto *blok = new BlokAktivitasTim(pemuat.fungsi(), &jendela, [] { return kHariIni; });
                auto *lapis = new QVBoxLayout(&jendela);
                lapis->addWidget(blok);
                // Takes up the spare height, so the block is not stretched to fill the window.
                lapis->addStretch();
                jendela.show();
                QTRY_VERIFY(!blok->memuat());
                // Without this wait the picture could catch an animation halfway.
                QVERIFY(uji::tungguGerakDiam(&jendela));
                jendela.grab().save(folder +
                                    QStringLiteral("/aktivitas_tim_%1_%2_%3.png")
                                        .arg(QLatin1String(keadaan),
                                             ukuran.width() > 720 ? QStringLiteral("lebar") : QStringLiteral("sempit"),
                                             gelap ? QStringLiteral("gelap") : QStringLiteral("terang")));
            }
        }
    }
    uji::terapkanTema();
}

// The Q_OBJECT class is defined in a .cpp, so its generated .moc must be included after it.
QTEST_MAIN(AktivitasTimTest)
#include "aktivitas_tim_test.moc"
