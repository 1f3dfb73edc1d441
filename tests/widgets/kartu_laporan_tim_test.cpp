// The home card of the follow-up report: what it shows while loading, after a report and after a
// failure, that it follows a note written while it is shown, its two signals, and that every
// section icon is a glyph of the icon font.
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "ikon.h"
#include "services/alamat.h"
#include "services/preferensi.h"
#include "services/tindak_lanjut.h"
#include "tema_uji.h"
#include "test_server.h"
#include "theme.h"
#include "uji.h"
#include "utils/jam.h"
#include "utils/json.h"
#include "widgets/bilah_progres.h"
#include "widgets/kartu_laporan_tim.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace bj = boost::json;

namespace {

const QDateTime kSekarang(QDate(2026, 3, 10), QTime(10, 0));

// The company is part of the address the notes are loaded from, so it must match the /api/tim/KRS
// answer set in init.
UserSession sesi()
{
    UserSession s;
    s.token = QStringLiteral("aaa.bbb.ccc");
    s.username = QStringLiteral("pm");
    s.company = QStringLiteral("KRS");
    return s;
}

// A note as the server would send it. It counts for an item when the key is the same, and the
// group "telat" is also the one bagian gives its items.
bj::object catatan(const QString &kunci, const QDateTime &waktu)
{
    return bj::object{{"kunci", json::keString(kunci)},
                      {"grup", "telat"},
                      {"alasan", "Menunggu bank"},
                      {"waktu", json::keString(waktu.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")))},
                      {"oleh", "Dimas"},
                      {"user", "dimas"},
                      {"batal", false},
                      {"proyek", "11"}};
}

BagianLaporan bagian(const QString &judul, int jumlah, bool info = false, IkonBagian ikon = IkonBagian::jam)
{
    BagianLaporan b;
    b.divisi = info ? QStringLiteral("Legal") : QStringLiteral("Admin KPR");
    b.judul = judul;
    b.ikon = ikon;
    b.hanyaInfo = info;
    // Item keys are the title's first letter and an index, so "KPR terlambat" with 2 items has K0
    // and K1. The notes in the tests use these keys; sections with the same first letter would
    // share them.
    for (int i = 0; i < jumlah; ++i)
        b.item.append({judul.left(1) + QString::number(i), QStringLiteral("telat"), QStringLiteral("X"), {}});
    return b;
}

// The smallest rectangle around all pixels with an alpha above 40, so faint edge smoothing doesn't
// widen it. It stays empty when nothing was drawn.
QRect tinta(const QImage &img)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 40)
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

class KartuLaporanTimTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;
    QTemporaryDir dir;
    // Gives each test and data row its own settings file, so nothing saved in one is read by the
    // next.
    int nomor = 0;

private slots:
    void initTestCase()
    {
        muatFont();
        uji::terapkanTema();
    }
    // The clock, settings file, server address and answer are set before the store loads, since
    // the load depends on them. Each test then starts with a loaded, empty list of notes and no
    // request under way.
    void init()
    {
        jam::aturUji([] { return kSekarang; });
        aturPreferensiUji(dir.filePath(QStringLiteral("%1.ini").arg(++nomor)));
        alamat::aturUntukUji(server.alamat() + QStringLiteral("/api"), {}, server.alamat());
        server.bersihkan();
        server.jawab("/api/tim/KRS", uji::JawabanUji::json(R"({"status":true,"catatan":[]})"));
        TindakLanjutStore::aturBatasUji(3000);
        TindakLanjutStore::pulihkanUntukUji();
        tunggu(TindakLanjutStore::muat(sesi()));
        QVERIFY(uji::tungguJaringanSepi());
    }
    void cleanup()
    {
        // Requests still running must end before the store is reset, or a late answer could land
        // in the next test.
        QVERIFY(uji::tungguJaringanSepi());
        TindakLanjutStore::pulihkanUntukUji();
        jam::aturUji({});
    }

    // Loading without sections, a report of 1 of 3, one without duties, a failure, and a reload
    // after a report (its sections stay, the reload button waits).
    void keadaan_data()
    {
        // The step that keadaan plays: 0 does nothing to a new card, 1 sets a report, 2 a report
        // without duties, 3 a failure, and 4 a report followed by a reload.
        QTest::addColumn<int>("langkah");
        QTest::addColumn<QString>("utama");
        QTest::addColumn<double>("bilah");
        QTest::addColumn<bool>("hijau");
        QTest::addColumn<bool>("bisaMuatUlang");
        QTest::addColumn<QString>("galat");
        // The bar is empty yet already has the success colour; the accent colour comes only with
        // open items.
        QTest::newRow("memuat") << 0 << QStringLiteral("Memuat laporan\u2026") << 0.0 << true << false << QString();
        QTest::newRow("1 dari 3") << 1 << QStringLiteral("1 dari 3 ditindaklanjuti") << 1.0 / 3 << false << true
                                  << QString();
        // Nothing to do counts as done, so the bar is full rather than 0 of 0.
        QTest::newRow("tanpa tugas") << 2 << QStringLiteral("Tidak ada yang perlu ditindaklanjuti") << 1.0 << true
                                     << true << QString();
        // After a failure with no earlier report the card reads as if there were no duties; only
        // the error text tells the two apart.
        QTest::newRow("gagal") << 3 << QStringLiteral("Tidak ada yang perlu ditindaklanjuti") << 1.0 << true << true
                               << QStringLiteral("Gagal memuat laporan: Server sibuk");
        QTest::newRow("muat ulang") << 4 << QStringLiteral("1 dari 3 ditindaklanjuti") << 1.0 / 3 << false << false
                                    << QString();
    }
    void keadaan()
    {
        QFETCH(int, langkah);
        QFETCH(QString, utama);
        QFETCH(double, bilah);
        QFETCH(bool, hijau);
        QFETCH(bool, bisaMuatUlang);
        QFETCH(QString, galat);
        // Written before the card exists, so the card has to pick up notes already in the store.
        // K0 is one of K0, K1 and K2, which gives 1 of 3.
        tunggu(TindakLanjutStore::terima(sesi(), catatan(QStringLiteral("K0"), kSekarang.addSecs(-600))));
        KartuLaporanTim k;
        k.resize(420, 600);
        k.show();
        if (langkah == 1 || langkah == 4)
            k.setBagian({bagian(QStringLiteral("KPR terlambat"), 3)});
        // The two units of the informational section are left out of the count, so no duties
        // remain.
        if (langkah == 2)
            k.setBagian({bagian(QStringLiteral("Siap akad"), 0), bagian(QStringLiteral("Sertifikat"), 2, true)});
        if (langkah == 3)
            k.setGagal(QStringLiteral("Server sibuk"));
        if (langkah == 4)
            k.mulaiMuat();
        QCOMPARE(k.teksUtama(), utama);
        QCOMPARE(k.bilah()->fraksi(), bilah);
        QCOMPARE(k.bilah()->warna(), hijau ? Tok::aktif().sukses : Tok::aktif().aksen);
        QCOMPARE(k.tombolMuatUlang()->isEnabled(), bisaMuatUlang);
        // Spinner and reload button take turns: the spinner shows just while the button is
        // disabled.
        QCOMPARE(k.putar()->isVisible(), !bisaMuatUlang);
        QCOMPARE(k.teksGalat(), galat);
    }

    // One line per section: the section's icon while something is open, a check when not; an
    // informational section counts its units.
    void baris()
    {
        KartuLaporanTim k;
        k.setBagian({bagian(QStringLiteral("KPR terlambat"), 2), bagian(QStringLiteral("Siap akad"), 0),
                     bagian(QStringLiteral("Sertifikat/IMB"), 3, true, IkonBagian::dokumen),
                     bagian(QStringLiteral("Info kosong"), 0, true)});
        // Each row is title, division and count. A section of duties without items gets a dash
        // instead of 0/0, while an informational one still says 0 unit.
        QCOMPARE(k.teksBaris(), QStringList({"KPR terlambat\nAdmin KPR\n0/2", "Siap akad\nAdmin KPR\n\u2013",
                                             "Sertifikat/IMB\nLegal\n3 unit", "Info kosong\nLegal\n0 unit"}));
        QCOMPARE(k.ikonBaris(), QStringList({"schedule", "check_circle", "description", "check_circle"}));
    }

    // A note written anywhere moves the count and the bar at once, without a new report.
    void ikutiCatatan()
    {
        KartuLaporanTim k;
        k.setBagian({bagian(QStringLiteral("KPR terlambat"), 2)});
        QCOMPARE(k.teksUtama(), QStringLiteral("0 dari 2 ditindaklanjuti"));
        // No setBagian follows, so the new count can only come from the card watching the store.
        // K1 is one of two items, hence 0.5.
        tunggu(TindakLanjutStore::terima(sesi(), catatan(QStringLiteral("K1"), kSekarang.addSecs(-60))));
        QCOMPARE(k.teksUtama(), QStringLiteral("1 dari 2 ditindaklanjuti"));
        QCOMPARE(k.bilah()->fraksi(), 0.5);
        QCOMPARE(k.teksBaris().first(), QStringLiteral("KPR terlambat\nAdmin KPR\n1/2"));
        // With K0 noted as well, 2 of 2 are done: the row changes to the check and the bar to the
        // success colour.
        tunggu(TindakLanjutStore::terima(sesi(), catatan(QStringLiteral("K0"), kSekarang.addSecs(-30))));
        QCOMPARE(k.ikonBaris().first(), QStringLiteral("check_circle"));
        QCOMPARE(k.bilah()->warna(), Tok::aktif().sukses);
    }

    // "Buka Laporan Tim" and the reload button only signal; no reload is offered while loading.
    void sinyal()
    {
        KartuLaporanTim k;
        QSignalSpy buka(&k, &KartuLaporanTim::buka);
        QSignalSpy muat(&k, &KartuLaporanTim::muatUlang);
        // A new card counts as loading until it gets a report or a failure, so this click must
        // send nothing.
        k.tombolMuatUlang()->klik();
        QCOMPARE(muat.count(), 0);
        // Even an empty report ends the loading and frees the button.
        k.setBagian({});
        k.tombolMuatUlang()->klik();
        k.tombolBuka()->klik();
        QCOMPARE(muat.count(), 1);
        QCOMPARE(buka.count(), 1);
        QCOMPARE(k.tombolBuka()->label(), QStringLiteral("Buka Laporan Tim"));
    }

    // Each section picture is a ligature of the icon font (a missing name would be drawn as its
    // letters, many times wider than one glyph).
    void ikonAdaDiFont()
    {
        // Far wider than one 24 pixel glyph, so a name drawn as letters has room to show its width
        // and fail the check.
        QImage img(300, 40, QImage::Format_ARGB32_Premultiplied);
        // The values are listed by hand, so a new section icon is tested only once it is added
        // here.
        for (IkonBagian i :
             {IkonBagian::kasir, IkonBagian::uang, IkonBagian::dompet, IkonBagian::jam, IkonBagian::salaman,
              IkonBagian::bank, IkonBagian::daftarTambah, IkonBagian::dokumen, IkonBagian::lencana}) {
            const QString nama = KartuLaporanTim::namaIkon(i);
            // One image serves all icons; without clearing it the ink of the previous one would be
            // measured too.
            img.fill(Qt::transparent);
            {
                // The block ends the painter before the pixels are read.
                QPainter p(&img);
                lukisIkon(p, img.rect(), nama, Qt::black, 24);
            }
            const QRect r = tinta(img);
            // An empty rectangle fails as well, so an icon that draws nothing doesn't pass as
            // narrow enough. The message names the icon.
            QVERIFY2(!r.isEmpty() && r.width() <= 24, qPrintable(nama));
        }
    }
};

QTEST_MAIN(KartuLaporanTimTest)
#include "kartu_laporan_tim_test.moc"
