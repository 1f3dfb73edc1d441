#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <QCoroTimer>

#include <atomic>
#include <memory>

#include "screens/splash_screen.h"
#include "services/alamat.h"
#include "shell/window_controls.h"
#include "test_server.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;

namespace {

// A clock that moves only when the splash waits (or when a test moves it). A wait takes one
// zero timer, so uji::tenang() lets every wait that follows another run to its end.
struct JamPalsu {
    std::atomic<qint64> waktu{0};
    QList<int> tidur;
};

QCoro::Task<void> tidurPalsu(JamPalsu *jam, int ms)
{
    jam->tidur.append(ms);
    jam->waktu += ms;
    QTimer t;
    t.setSingleShot(true);
    t.start(0);
    co_await t;
}

QByteArray manifest(const QByteArray &versi, const QByteArray &url = "http://127.0.0.1:9/x.zip",
                    const QByteArray &sha = QByteArray(64, 'a'))
{
    return R"({"versi":")" + versi + R"(","build":2,"url":")" + url + R"(","sha256":")" + sha + R"("})";
}

QString hex256(const QByteArray &b)
{
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

// Counts the paint events of the widget it watches.
struct PenghitungLukis final : QObject {
    int jumlah = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++jumlah;
        return false;
    }
};

} // namespace

class SplashScreenTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;
    std::shared_ptr<JamPalsu> jam;
    QStringList dipasang;

    std::unique_ptr<SplashUpdate> buat()
    {
        SplashUpdate::Opsi opsi;
        JamPalsu *j = jam.get();
        opsi.jam.sekarang = [j] { return j->waktu.load(); };
        opsi.jam.tidur = [j](int ms) { return tidurPalsu(j, ms); };
        opsi.pasang = [this](const QString &arsip) { dipasang.append(arsip); };
        return std::make_unique<SplashUpdate>(QColor(0x1B6E75), nullptr, std::move(opsi));
    }

private slots:
    void initTestCase() { alamat::aturUntukUji({}, {}, server.alamat()); }
    void init()
    {
        server.bersihkan();
        jam = std::make_shared<JamPalsu>();
        dipasang.clear();
    }

    void tampilan()
    {
        auto s = buat();
        QCOMPARE(s->size(), QSize(360, 420));
        QCOMPARE(s->status(), QStringLiteral("Memulai…"));
        QVERIFY(s->labelVersi().isEmpty());
        QVERIFY(s->tombolJendela()->tombolMaksimal() == nullptr); // minimise and close only
        QVERIFY(s->tombolJendela()->tombolTutup());
        const auto w = SplashUpdate::warnaLatar(QColor(200, 100, 0));
        QCOMPARE(w[0], QColor(110, 55, 0));
        QCOMPARE(w[1], QColor(200, 100, 0));
        QCOMPARE(w[2], QColor(206, 116, 26));
    }

    // The first frame comes before the update check: nothing is asked of the network until the
    // splash has painted, and its first frame already shows the version.
    void cekSetelahFramePertama()
    {
        server.jawab("/version.json", JawabanUji::json(manifest("0.0.1")));
        auto s = buat();
        // What start-up leaves for later is told once that frame is painted, before the check.
        PenghitungLukis lukis;
        s->installEventFilter(&lukis);
        QList<std::pair<int, bool>> saatFramePertama; // frames painted, check asked
        connect(s.get(), &SplashUpdate::framePertama, this, [&] {
            saatFramePertama.append({lukis.jumlah, s->status() != QStringLiteral("Memulai…")});
        });
        s->show();
        QVERIFY(uji::balasanTerbuka().isEmpty());
        QCOMPARE(s->status(), QStringLiteral("Memulai…"));
        QVERIFY(!s->labelVersi().isEmpty());
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        QTRY_COMPARE(s->status(), QStringLiteral("Versi terbaru"));
        QCOMPARE(server.jumlah(), 1);
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(saatFramePertama.size(), 1);
        QVERIFY(saatFramePertama.front().first >= 1);
        QVERIFY(!saatFramePertama.front().second);
    }

    // No update, or a failed check: the splash stays at least 1100 / 1500 ms from its start,
    // however long the check took, then fades for 300 ms and hands over once.
    void serahTerima_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<int>("lamaCek");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QList<int>>("tidur");
        const QString terbaru = QStringLiteral("Versi terbaru");
        const QString gagal = QStringLiteral("Tidak dapat memeriksa pembaruan");
        QTest::newRow("terbaru") << JawabanUji::json(manifest("0.0.1")) << 0 << terbaru << QList<int>{1100, 300};
        QTest::newRow("terbaru, cek 600 ms")
            << JawabanUji::json(manifest("0.0.1")) << 600 << terbaru << QList<int>{500, 300};
        QTest::newRow("terbaru, cek lambat")
            << JawabanUji::json(manifest("0.0.1")) << 1200 << terbaru << QList<int>{300};
        QTest::newRow("http 500") << JawabanUji::dengan(500, "{}") << 0 << gagal << QList<int>{1500, 300};
        QTest::newRow("tidak lengkap, cek 400 ms")
            << JawabanUji::json(R"({"versi":"9.9.9"})") << 400 << gagal << QList<int>{1100, 300};
        QTest::newRow("terputus") << JawabanUji::terputus() << 0 << gagal << QList<int>{1500, 300};
    }
    void serahTerima()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(int, lamaCek);
        std::shared_ptr<JamPalsu> j = jam;
        server.jawabDengan([j, jawaban, lamaCek](const uji::PermintaanTercatat &) {
            j->waktu += lamaCek; // the check takes this long on the splash's clock
            return jawaban;
        });
        auto s = buat();
        int selesai = 0;
        connect(s.get(), &SplashUpdate::selesai, this, [&] { ++selesai; });
        s->show();
        QTRY_COMPARE(selesai, 1);
        QTEST(s->status(), "status");
        QTEST(jam->tidur, "tidur");
        QVERIFY(s->pergi());
        const VersiRilis v = Updater::versiSekarang();
        QCOMPARE(s->labelVersi(),
                 v.build < 1 ? QStringLiteral("v") + v.versi : QStringLiteral("v%1+%2").arg(v.versi).arg(v.build));
        QVERIFY(dipasang.isEmpty());
        QCOMPARE(server.terakhir().header("Cache-Control"), QByteArray("no-cache"));
        uji::tenang(5); // a second hand-over would follow a wait of the clock or two
        QCOMPARE(selesai, 1);
    }

    void unduhRusak()
    {
        server.jawab("/version.json",
                     JawabanUji::json(manifest("9.9.9", (server.alamat() + QStringLiteral("/rilis.zip")).toUtf8())));
        JawabanUji arsip = JawabanUji::dengan(200, {}, "application/zip");
        arsip.potongan = {QByteArray(4000, 'a'), QByteArray(4000, 'b')};
        arsip.jedaMs = 300;
        server.jawab("/rilis.zip", arsip);
        auto s = buat();
        int selesai = 0;
        connect(s.get(), &SplashUpdate::selesai, this, [&] { ++selesai; });
        s->show();
        // The progress shows while the archive comes in.
        QTRY_COMPARE(s->teksStatus(), QStringLiteral("Mengunduh pembaruan 9.9.9+2 · 50%"));
        QTRY_COMPARE(selesai, 1);
        QCOMPARE(s->status(), QStringLiteral("Pembaruan gagal: Berkas pembaruan rusak (checksum tidak cocok)."));
        QCOMPARE(jam->tidur, (QList<int>{3000, 300}));
        QVERIFY(dipasang.isEmpty());
        QVERIFY(!QFile::exists(QDir(QDir::tempPath()).filePath(QStringLiteral("lotwise-9.9.9+2.zip"))));
    }

    void unduhGagalHttp()
    {
        server.jawab("/version.json",
                     JawabanUji::json(manifest("9.9.9", (server.alamat() + QStringLiteral("/hilang.zip")).toUtf8())));
        server.jawab("/hilang.zip", JawabanUji::dengan(404, "tidak ada", "text/plain"));
        auto s = buat();
        int selesai = 0;
        connect(s.get(), &SplashUpdate::selesai, this, [&] { ++selesai; });
        s->show();
        QTRY_COMPARE(selesai, 1);
        QCOMPARE(s->status(), QStringLiteral("Pembaruan gagal: Unduhan gagal (HTTP 404)."));
        QCOMPARE(jam->tidur, (QList<int>{3000, 300}));
    }

    void unduhCocokDipasang()
    {
        const QByteArray isi("PK-isi-rilis");
        server.jawab("/version.json",
                     JawabanUji::json(manifest("9.9.9", (server.alamat() + QStringLiteral("/rilis.zip")).toUtf8(),
                                               hex256(isi).toUtf8())));
        server.jawab("/rilis.zip", JawabanUji::dengan(200, isi, "application/zip"));
        auto s = buat();
        int selesai = 0;
        connect(s.get(), &SplashUpdate::selesai, this, [&] { ++selesai; });
        s->show();
        QTRY_COMPARE(dipasang.size(), 1);
        QFile f(dipasang[0]);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), isi);
        QCOMPARE(s->status(), QStringLiteral("Memasang pembaruan… aplikasi akan dibuka ulang"));
        QCOMPARE(jam->tidur, QList<int>{500});
        QVERIFY(s->memasang());
        uji::tenang(5);
        QCOMPARE(selesai, 0); // the program ends instead
        QVERIFY(!s->pergi());
    }

    // Closing the splash while it waits for the server is safe, and nothing is handed over.
    void ditutupSaatCek()
    {
        // The answer is held back until the splash has gone.
        auto tahan = std::make_shared<uji::AliranUji>();
        JawabanUji ditahan = JawabanUji::json({});
        ditahan.aliran = tahan;
        ditahan.chunked = true;
        server.jawab("/version.json", ditahan);
        auto s = buat();
        int selesai = 0;
        connect(s.get(), &SplashUpdate::selesai, this, [&] { ++selesai; });
        s->show();
        QTRY_COMPARE(server.jumlah("/version.json"), 1);
        QTRY_COMPARE(tahan->terhubung(), 1);
        s.reset();
        tahan->kirim(manifest("0.0.1"));
        tahan->tutup();
        // The check ends and its task goes on without the splash: it waits for nothing more.
        QVERIFY(uji::tungguJaringanSepi());
        uji::tenang(5);
        QCOMPARE(selesai, 0);
        QVERIFY(jam->tidur.isEmpty());
    }

    // Not a check: saves what the splash looks like as splash.png when LOTWISE_GAMBAR names a folder.
    void gambar()
    {
        const QString folder = uji::folderGambarPolos();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR is not set");
        server.jawab("/version.json",
                     JawabanUji::json(manifest("9.9.9", (server.alamat() + QStringLiteral("/rilis.zip")).toUtf8())));
        JawabanUji arsip = JawabanUji::dengan(200, {}, "application/zip");
        arsip.potongan = {QByteArray(3000, 'a'), QByteArray(7000, 'b')};
        arsip.jedaMs = 3000;
        server.jawab("/rilis.zip", arsip);
        auto s = buat();
        s->show();
        QTRY_VERIFY(s->teksStatus().endsWith(QStringLiteral("30%")));
        QTest::qWait(600);
        QVERIFY(s->grab().save(folder + QStringLiteral("/splash.png")));
    }
};

QTEST_MAIN(SplashScreenTest)
#include "splash_screen_test.moc"
