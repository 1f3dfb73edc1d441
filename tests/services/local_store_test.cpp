#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QtTest>

#include <QCoroTask>
#include <QCoroTimer>

#include <functional>
#include <stdexcept>

#include "services/local_store.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::tidur;
using lotwise::uji::tulisFile;
using namespace Qt::StringLiterals;

namespace {

// The failure message of a task, or an empty text when it succeeded. (Awaited through this
// wrapper because QCoro::waitFor does not hand a failure back to its caller.)
QCoro::Task<QString> galatDari(QCoro::Task<void> task)
{
    try {
        co_await task;
    } catch (const std::exception &e) {
        co_return QString::fromUtf8(e.what());
    }
    co_return QString();
}

QStringList isiFolder(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

class LocalStoreTest : public QObject {
    Q_OBJECT

private:
    QStringList _log;

    // A job that logs its start, awaits a timer of ms milliseconds (none when ms < 0), logs its
    // end and then fails when asked to.
    std::function<QCoro::Task<void>()> _job(int id, int ms, bool gagal = false)
    {
        return [this, id, ms, gagal]() -> QCoro::Task<void> {
            _log << QStringLiteral("mulai %1").arg(id);
            if (ms >= 0)
                co_await tidur(ms);
            _log << QStringLiteral("selesai %1").arg(id);
            if (gagal)
                throw std::runtime_error("job " + std::to_string(id) + " gagal");
        };
    }

    static QStringList _berurutan(int dari, int sampai)
    {
        QStringList l;
        for (int i = dari; i <= sampai; ++i)
            l << QStringLiteral("mulai %1").arg(i) << QStringLiteral("selesai %1").arg(i);
        return l;
    }

private slots:
    void init() { _log.clear(); }

    void nama_data()
    {
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<QString>("nama");
        QTest::newRow("contoh") << u"KRS Kontrak/getAll arkon_no= cus_nm=Budi"_s
                                << u"cache_KRS_Kontrak_getAll_arkon_no_cus_nm_Budi.json"_s;
        QTest::newRow("huruf bukan ASCII")
            << u"KRS Pelanggan/cari nama=Zoë Łukasz 山田"_s << u"cache_KRS_Pelanggan_cari_nama_Zo_ukasz_.json"_s;
        QTest::newRow("emoji (dua QChar)") << u"KRS a=😀b"_s << u"cache_KRS_a_b.json"_s;
        QTest::newRow("run garis bawah") << u"KRS a__b= _c"_s << u"cache_KRS_a_b_c.json"_s;
        QTest::newRow("awal bukan huruf") << u"__ /x"_s << u"cache_x.json"_s;
        QTest::newRow("akhir bukan huruf") << u"KRS x="_s << u"cache_KRS_x_.json"_s;
        QTest::newRow("kosong") << QString() << u"cache_.json"_s;
        QTest::newRow("spasi dan = berbagi nama") << u"KRS a=b"_s << u"cache_KRS_a_b.json"_s;
        // 6 + 109 + 5 = 120 characters: the longest name that is kept as it is.
        const QString batas(109, u'k');
        QTest::newRow("tepat 120") << batas << (u"cache_"_s + batas + u".json"_s);
    }
    void nama()
    {
        QFETCH(QString, kunci);
        QFETCH(QString, nama);
        QCOMPARE(ApiCache::_nama(kunci), nama);
    }

    void namaPanjang_data()
    {
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<QString>("normal"); // the name before shortening
        QTest::addColumn<QString>("awal");   // the part kept in front of "_<digest>.json"
        const QString laporan =
            u"KRS Laporan/penjualan "_s + QStringList(QList<QString>(30, u"kolom=nilai"_s)).join(u' ');
        const QString normal = u"cache_KRS_Laporan_penjualan_"_s +
                               QStringList(QList<QString>(30, u"kolom_nilai"_s)).join(u'_') + u".json"_s;
        QTest::newRow("laporan") << laporan << normal << normal.left(80);
        QTest::newRow("tepat 121") << QString(110, u'k') << (u"cache_"_s + QString(110, u'k') + u".json"_s)
                                   << (u"cache_"_s + QString(74, u'k'));
        // The 80th character is a "_": it is dropped so that the name has no "__".
        const QString k = QString(73, u'a') + u" "_s + QString(60, u'b');
        QTest::newRow("potongan berakhir _")
            << k << (u"cache_"_s + QString(73, u'a') + u"_"_s + QString(60, u'b') + u".json"_s)
            << (u"cache_"_s + QString(73, u'a'));
    }
    void namaPanjang()
    {
        QFETCH(QString, kunci);
        QFETCH(QString, normal);
        QFETCH(QString, awal);
        const QString nama = ApiCache::_nama(kunci);
        const QString sidik = QString::fromLatin1(
            QCryptographicHash::hash(normal.toLatin1(), QCryptographicHash::Sha256).toHex().left(32));
        QCOMPARE(nama, awal + u"_"_s + sidik + u".json"_s);
        QVERIFY(nama.size() <= 120);
        QVERIFY(!nama.contains(u"__"_s));
        QCOMPARE(ApiCache::_nama(kunci), nama); // stable
    }

    void namaPanjangBerbeda()
    {
        const QString dasar = u"KRS Laporan/penjualan "_s + QString(150, u'x');
        const QString a = ApiCache::_nama(dasar + u" bulan=1"_s);
        const QString b = ApiCache::_nama(dasar + u" bulan=2"_s);
        QVERIFY(a != b);
        QCOMPARE(a.left(80), b.left(80));
        // Keys that normalise alike still share one entry.
        QCOMPARE(ApiCache::_nama(dasar + u" bulan=1"_s), ApiCache::_nama(dasar + u"=bulan 1"_s));
    }

    void tulisLaluBaca_data()
    {
        QTest::addColumn<QString>("kunci");
        QTest::newRow("biasa") << u"KRS Kontrak/getAll arkon_no= cus_nm=Budi"_s;
        QTest::newRow("kunci panjang") << (u"KRS Laporan/penjualan "_s + QString(400, u'x'));
    }
    void tulisLaluBaca()
    {
        QFETCH(QString, kunci);
        uji::FolderDataUji folder;
        QVERIFY(!ApiCache::baca(kunci));

        const QDateTime sebelum = QDateTime::currentDateTime().addSecs(-2);
        const QByteArray teks =
            "{\"status\":true,\"data\":[{\"cus_nm\":\"Budi Santoso\",\"kota\":\"Bekasi – Timur\"}]}";
        QCOMPARE(uji::tunggu(galatDari(ApiCache::tulis(kunci, teks + teks))), QString());
        QCOMPARE(uji::tunggu(galatDari(ApiCache::tulis(kunci, teks))), QString()); // replaces the whole file

        const std::optional<EntriCache> entri = ApiCache::baca(kunci);
        QVERIFY(entri);
        QCOMPARE(entri->teks, teks);
        QVERIFY(entri->waktu >= sebelum);
        QVERIFY(entri->waktu <= QDateTime::currentDateTime().addSecs(2));
        QCOMPARE(isiFolder(folder.path()), QStringList{ApiCache::_nama(kunci)});
    }

    void folderData_data()
    {
        QTest::addColumn<QString>("sub"); // the data folder, under the temporary folder
        QTest::addColumn<bool>("ada");
        QTest::newRow("induk belum ada") << u"a/b/c"_s << true;
        QTest::newRow("file menghalangi") << u"file/data"_s << false;
        QTest::newRow("file di tempat folder") << u"file"_s << false;
    }
    void folderData()
    {
        QFETCH(QString, sub);
        QFETCH(bool, ada);
        uji::FolderDataUji folder;
        QVERIFY(tulisFile(folder.path() + u"/file"_s, "bukan folder"));
        const QString data = folder.path() + u'/' + sub;
        aturDirektoriDataUji(data);
        QCOMPARE(direktoriData(), data);

        const std::optional<QString> path = lotwise::fileData(u"draft.json"_s);
        QCOMPARE(path.has_value(), ada);
        if (ada) {
            QCOMPARE(*path, QDir(data).filePath(u"draft.json"_s));
            QVERIFY(QFileInfo(data).isDir());
        }
    }

    void folderTakBisaDibuat()
    {
        uji::FolderDataUji folder;
        QVERIFY(tulisFile(folder.path() + u"/file"_s, "bukan folder"));
        aturDirektoriDataUji(folder.path() + u"/file/data"_s);
        const QString kunci = u"KRS Kontrak/getAll"_s;

        QVERIFY(!ApiCache::baca(kunci));
        QVERIFY(!uji::tunggu(galatDari(ApiCache::tulis(kunci, "{}"))).isEmpty());
        // The queue still runs what comes next.
        QCOMPARE(uji::tunggu(galatDari(_serial(_job(1, 0)))), QString());
        QCOMPARE(_log, _berurutan(1, 1));
    }

    // Jobs queued at once, each awaiting a timer of a different length: each starts only when
    // the one before it has ended, in the order of the calls, whether or not anyone awaits them.
    void urutanAntrian()
    {
        const int ms[] = {40, 0, 25, -1, 5, 15};
        for (int i = 0; i < 5; ++i)
            (void)_serial(_job(i, ms[i])); // nobody awaits these
        QCOMPARE(uji::tunggu(galatDari(_serial(_job(5, ms[5])))), QString());
        QCOMPARE(_log, _berurutan(0, 5));
    }

    void banyakJobSekaligus()
    {
        // Jobs that finish without suspending, many at once: order kept, and the stack does not
        // grow with the length of the queue.
        for (int i = 0; i < 2000; ++i)
            (void)_serial(_job(i, -1));
        QCOMPARE(uji::tunggu(galatDari(_serial(_job(2000, -1)))), QString());
        QCOMPARE(_log, _berurutan(0, 2000));
    }

    // A caller that queues its next job as soon as its own is done still queues behind the jobs
    // that were already waiting.
    void antriSetelahSelesai()
    {
        const auto pemanggil = [this]() -> QCoro::Task<void> {
            co_await _serial(_job(1, 5));
            co_await _serial(_job(3, -1)); // job 2 is waiting but has not started yet
        };
        QCoro::Task<void> tugas = pemanggil();
        (void)_serial(_job(2, -1));
        QCOMPARE(uji::tunggu(galatDari(std::move(tugas))), QString());
        QCOMPARE(_log, _berurutan(1, 3));
    }

    void jobGagal_data()
    {
        QTest::addColumn<int>("ms");
        QTest::newRow("setelah menunggu") << 10;
        QTest::newRow("tanpa menunggu") << -1;
    }
    void jobGagal()
    {
        QFETCH(int, ms);
        QCoro::Task<void> gagal = _serial(_job(1, ms, true));
        QCoro::Task<void> berikut = _serial(_job(2, 5));
        QCOMPARE(uji::tunggu(galatDari(std::move(gagal))), u"job 1 gagal"_s);
        QCOMPARE(uji::tunggu(galatDari(std::move(berikut))), QString()); // the failure reached only its caller
        QCOMPARE(_log, _berurutan(1, 2));
    }

    void jobGagalTanpaDitunggu()
    {
        (void)_serial(_job(1, 10, true));
        (void)_serial(_job(2, -1, true));
        (void)_serial(_job(3, 0));
        QCOMPARE(uji::tunggu(galatDari(_serial(_job(4, -1)))), QString());
        QCOMPARE(_log, _berurutan(1, 4));
    }

    void serialDenganHasil()
    {
        // The job's closure owns heap data, which must live exactly as long as the job.
        const QByteArray isi(300, 'x');
        const QByteArray hasil = uji::tunggu(
            _serial<QByteArray>(std::function<QCoro::Task<QByteArray>()>([isi]() -> QCoro::Task<QByteArray> {
                co_await tidur(1);
                co_return isi + "y";
            })));
        QCOMPARE(hasil, isi + "y");

        const auto gagal = []() -> QCoro::Task<void> {
            co_await _serial<QString>(std::function<QCoro::Task<QString>()>([]() -> QCoro::Task<QString> {
                co_await tidur(1);
                throw std::runtime_error("rusak");
            }));
        };
        QCOMPARE(uji::tunggu(galatDari(gagal())), u"rusak"_s);
    }

    // A write that fails (its file's place is taken by a folder) leaves everything as it was,
    // no temporary file behind, and the write queued after it still runs.
    void tulisGagal()
    {
        uji::FolderDataUji folder;
        const QString rusak = u"KRS Rusak/get"_s;
        const QString lain = u"KRS Lain/get"_s;
        QVERIFY(QDir(folder.path()).mkdir(ApiCache::_nama(rusak)));
        QCOMPARE(uji::tunggu(galatDari(ApiCache::tulis(lain, "lama"))), QString());

        QCoro::Task<void> gagal = ApiCache::tulis(rusak, "baru");
        QCoro::Task<void> berikut = ApiCache::tulis(lain, "baru");
        QVERIFY(!uji::tunggu(galatDari(std::move(gagal))).isEmpty());
        QCOMPARE(uji::tunggu(galatDari(std::move(berikut))), QString());

        QVERIFY(QFileInfo(QDir(folder.path()).filePath(ApiCache::_nama(rusak))).isDir());
        QVERIFY(!ApiCache::baca(rusak));
        QCOMPARE(ApiCache::baca(lain)->teks, QByteArray("baru"));
        QStringList diharapkan{ApiCache::_nama(rusak), ApiCache::_nama(lain)};
        diharapkan.sort();
        QCOMPARE(isiFolder(folder.path()), diharapkan);
    }

    void tulisAtomikGagalMenyisakanFileLama()
    {
        uji::FolderDataUji folder;
        const QString path = folder.path() + u"/tidak-ada/x.json"_s;
        QString galat;
        QVERIFY(!tulisAtomik(path, "isi", &galat));
        QVERIFY(!galat.isEmpty());
        QVERIFY(isiFolder(folder.path()).isEmpty());

        const QString ada = folder.path() + u"/x.json"_s;
        QVERIFY(tulisAtomik(ada, "lama"));
        QVERIFY(tulisAtomik(ada, "baru"));
        QFile f(ada);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("baru"));
        QCOMPARE(isiFolder(folder.path()), QStringList{u"x.json"_s});
    }

    // What an earlier run left behind: a temporary file of a write that never committed, and an
    // entry whose text was cut short. The first is not an entry; the second is given as it is.
    void sisaRunSebelumnya()
    {
        uji::FolderDataUji folder;
        const QString kunci = u"KRS Kontrak/getAll"_s;
        const QString nama = ApiCache::_nama(kunci);
        QVERIFY(tulisFile(folder.path() + u'/' + nama + u".aB3xYz"_s, "{\"status\":true,\"da"));
        QVERIFY(!ApiCache::baca(kunci));

        QVERIFY(tulisFile(folder.path() + u'/' + nama, "{\"status\":tr"));
        QCOMPARE(ApiCache::baca(kunci)->teks, QByteArray("{\"status\":tr"));

        QCOMPARE(uji::tunggu(galatDari(ApiCache::tulis(kunci, "{\"status\":true}"))), QString());
        QCOMPARE(ApiCache::baca(kunci)->teks, QByteArray("{\"status\":true}"));
    }
};

QTEST_GUILESS_MAIN(LocalStoreTest)
#include "local_store_test.moc"
