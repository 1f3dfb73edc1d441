/*
 * Checks the reads behind the sales reports of KaveraApi: monitored units, the monthly summary and
 * the transactions of one month. Each test sets answers on the test server, runs a read through a
 * fresh KaveraApi and compares the rows and the exact form posted. Refusals and time limits must
 * hold for all the reads alike, so those tests go through jalankan, which turns a value of Baca
 * into one call and reduces its result to a row count. The offline test depends on order:
 * successful reads first, then a drained write queue, and only then the broken connection.
 */
#include <QObject>

#include <QElapsedTimer>
#include <QTest>

#include "json_uji.h"
#include "kavera_uji.h"
#include "models/laporan.h"
#include "services/kavera_api.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;
using lotwise::uji::pesan;
using lotwise::uji::tunggu;

namespace {

using Medan = QList<QPair<QString, QString>>;

// The paths are QByteArray so that they fit jawab, jumlah and the QByteArray column path of the
// tables without conversion.
const QByteArray kMonitoring = "/api/Monitoring_sasaran_akad/get_all";
const QByteArray kRekap = "/api/History_penjualan/get_rekap";
const QByteArray kDetail = "/api/History_penjualan/get_detail";

// The monitoring fields after the company, with the cluster asked for.
Medan medanMonitoring(const QString &cluster)
{
    // Only the cluster varies. The periods are switched off with "0" but still send their wide
    // date bounds, and the order of the fields counts in the comparison.
    return {{"company", "KRS"},
            {"prj_id", "11"},
            {"sprop_cluster", cluster},
            {"sprop_type", ""},
            {"sprop_blok", ""},
            {"status_um", ""},
            {"is_periode_transaksi", "0"},
            {"tanggal_awal_transaksi", "2000-01-01"},
            {"tanggal_akhir_transaksi", "2100-12-31"},
            {"is_periode_akad", "0"},
            {"tanggal_awal_akad", "2000-01-01"},
            {"tanggal_akhir_akad", "2100-12-31"},
            {"progress_um_awal", ""},
            {"progress_um_akhir", ""},
            {"progress_bangunan_awal", ""},
            {"progress_bangunan_akhir", ""},
            {"bnk_nm", ""},
            {"status_akad", ""},
            {"tag", ""},
            {"mrk_nm", ""},
            {"cus_nm", ""},
            {"cr_byr_id", ""},
            {"isHttpStatus", "true"}};
}

// Takes a pointer to a const getter without arguments that returns a QString, and calls it on each
// row. Order and repeats survive, so the result also shows whether rows were sorted or merged.
template <typename T> QStringList ambil(const QList<T> &daftar, QString (T::*f)() const)
{
    QStringList n;
    for (const T &x : daftar)
        n << (x.*f)();
    return n;
}

// The three reads, by row of a test table.
enum class Baca { cluster, proyek, rekap, detail };

// Runs one read and gives the number of rows, or throws as the read does.
QCoro::Task<qsizetype> jalankan(KaveraApi &api, Baca b)
{
    // Each case has its own braces because every one declares a t; without them the names would
    // clash and the code would not compile.
    switch (b) {
    case Baca::cluster: {
        QCoro::Task<QList<UnitMonitoring>> t = api.fetchMonitoringUnit(QStringLiteral("11"), QStringLiteral("MELATI"));
        // A failure of the read is rethrown by co_await and leaves through this task, so the
        // caller's tunggu or pesan sees it just as from a direct call.
        co_return (co_await std::move(t)).size();
    }
    // Leaving out the cluster asks for the whole project. It is a case of its own because that
    // read has a separate time limit, though the path is the same.
    case Baca::proyek: {
        QCoro::Task<QList<UnitMonitoring>> t = api.fetchMonitoringUnit(QStringLiteral("11"));
        co_return (co_await std::move(t)).size();
    }
    case Baca::rekap: {
        QCoro::Task<QList<RekapBulan>> t = api.fetchRekapPenjualan(QStringLiteral("11"));
        co_return (co_await std::move(t)).size();
    }
    case Baca::detail: {
        // The day lies inside the month on purpose of the call: any day of March 2024 stands for
        // the same request.
        QCoro::Task<QList<TransaksiRekap>> t =
            api.fetchDetailTransaksi(QStringLiteral("11"), QDate(2024, 3, 5), JenisTransaksiRekap::booking);
        co_return (co_await std::move(t)).size();
    }
    }
    // Every enumerator returns above. A count of -1 cannot be mistaken for an empty list.
    co_return -1;
}

} // namespace

// Qt Test accepts only declared meta types as table columns. The macro has to stand at global
// scope, after the enum and outside the unnamed namespace.
Q_DECLARE_METATYPE(Baca)
Q_DECLARE_METATYPE(JenisTransaksiRekap)

class KaveraApiLaporanTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;

private slots:
    // Runs again for each data row, so the check for exactly one monitoring request holds row by
    // row.
    void init() { kavera = std::make_unique<uji::KaveraUji>(); }
    void cleanup() { kavera.reset(); }

    // Every filter open; the cluster exactly as given ("" the whole project); all rows in answer
    // order, also repeated units and units without an id.
    void monitoring_data()
    {
        QTest::addColumn<QString>("cluster");
        // A null QString equals an empty one, so this row matches the empty sprop_cluster field in
        // the expected form.
        QTest::newRow("seluruh proyek") << QString();
        QTest::newRow("MELATI") << "MELATI";
        // The outer spaces must reach the form untrimmed, as the server is asked for exactly the
        // given name.
        QTest::newRow("berspasi") << " Melati 2 ";
    }
    void monitoring()
    {
        QFETCH(QString, cluster);
        // Id 3 comes twice, two ids are empty and one is missing. Merging rows by id would lose
        // A-1b and one of the rows with an empty id, so all five block names are expected back.
        kavera->server.jawab(kMonitoring, ok("{'status':true,'list_data':["
                                             "{'sprop_id':'3','sprop_blok':'A-1','progress_real':'79.5'},"
                                             "{'sprop_id':'','sprop_blok':'A-2'},{'sprop_id':'','sprop_blok':'A-3'},"
                                             "{'sprop_id':'3','sprop_blok':'A-1b'},{'sprop_blok':'A-4'}]}"));
        KaveraApi api(uji::sesiKasir());
        const QList<UnitMonitoring> rows = tunggu(api.fetchMonitoringUnit(QStringLiteral("11"), cluster));
        QCOMPARE(ambil(rows, &UnitMonitoring::blok), QStringList({"A-1", "A-2", "A-3", "A-1b", "A-4"}));
        // 79.5 has to round up to 80; cutting off the decimals would give 79.
        QCOMPARE(rows.first().progresBulat(), 80);
        QCOMPARE(kavera->server.jumlah(kMonitoring), 1);
        QCOMPARE(kavera->server.terakhir().form, medanMonitoring(cluster));
    }

    void rekap()
    {
        // Mixes numbers sent as text with plain numbers, and puts 2023 after 2024 to show that the
        // order of the answer is kept.
        kavera->server.jawab(kRekap, ok("{'status':true,'list_data':["
                                        "{'tahun':'2024','bulan':'2','kontrak_dpp':'12.6','book_qty':'3'},"
                                        "{'tahun':2023,'bulan':12,'batal_qty':2},"
                                        "{'tahun':'2024','bulan':'13'}]}"));
        KaveraApi api(uji::sesiKasir());
        const QList<RekapBulan> rows = tunggu(api.fetchRekapPenjualan(QStringLiteral("11")));
        // Guards the indexes below: a shorter list ends the test here.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].awal(), QDate(2024, 2, 1));
        // The amount 12.6 is rounded to 13, not cut to 12.
        QCOMPARE(rows[0].kontrakNom(), qint64(13));
        QCOMPARE(rows[1].angka("batal_qty"), qint64(2));
        // Month 13 of 2024 runs over into the next year and gives 1 January 2025, so a month out
        // of range still yields a valid date.
        QCOMPARE(rows[2].awal(), QDate(2025, 1, 1));
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"},
                                                        {"prj_id", "11"},
                                                        {"is_periode", "0"},
                                                        {"tanggal_awal", "2000-01-01"},
                                                        {"tanggal_akhir", "2100-12-31"},
                                                        {"group_by", "bulan"},
                                                        {"sumber_data", "h"},
                                                        {"isHttpStatus", "true"}}));
    }

    // Any day of a month asks for the whole month, its last day across leap years and the end
    // of the year; the kind goes as its code.
    void detail_data()
    {
        // The first two columns are the input, the other four are the expected form values. They
        // are written out rather than calculated, so an error in the month arithmetic cannot hide
        // in the expectation.
        QTest::addColumn<QDate>("tanggal");
        QTest::addColumn<JenisTransaksiRekap>("jenis");
        QTest::addColumn<QString>("bulan");
        QTest::addColumn<QString>("awal");
        QTest::addColumn<QString>("akhir");
        QTest::addColumn<QString>("kode");
        QTest::newRow("Maret, tengah") << QDate(2024, 3, 15) << JenisTransaksiRekap::booking << "2024-03"
                                       << "2024-03-01"
                                       << "2024-03-31"
                                       << "booking";
        QTest::newRow("Maret, hari pertama") << QDate(2024, 3, 1) << JenisTransaksiRekap::kontrak << "2024-03"
                                             << "2024-03-01"
                                             << "2024-03-31"
                                             << "kontrak";
        // Starts from the longest possible day number, which must not push the range into April.
        // It also shows that the code sent, akad_kpr, differs from the enumerator's name.
        QTest::newRow("Maret, hari terakhir") << QDate(2024, 3, 31) << JenisTransaksiRekap::akad << "2024-03"
                                              << "2024-03-01"
                                              << "2024-03-31"
                                              << "akad_kpr";
        // 2024 is a leap year, so the range ends on the 29th; the next row has the same month in
        // 2023 and ends on the 28th.
        QTest::newRow("Februari kabisat") << QDate(2024, 2, 10) << JenisTransaksiRekap::batal << "2024-02"
                                          << "2024-02-01"
                                          << "2024-02-29"
                                          << "batal";
        QTest::newRow("Februari biasa") << QDate(2023, 2, 28) << JenisTransaksiRekap::booking << "2023-02"
                                        << "2023-02-01"
                                        << "2023-02-28"
                                        << "booking";
        // The end of December must stay in 2024, although the following month belongs to 2025.
        QTest::newRow("Desember") << QDate(2024, 12, 31) << JenisTransaksiRekap::booking << "2024-12"
                                  << "2024-12-01"
                                  << "2024-12-31"
                                  << "booking";
        QTest::newRow("Januari") << QDate(2025, 1, 1) << JenisTransaksiRekap::booking << "2025-01"
                                 << "2025-01-01"
                                 << "2025-01-31"
                                 << "booking";
    }
    void detail()
    {
        QFETCH(QDate, tanggal);
        QFETCH(JenisTransaksiRekap, jenis);
        QFETCH(QString, bulan);
        QFETCH(QString, awal);
        QFETCH(QString, akhir);
        QFETCH(QString, kode);
        // Covers three oddities at once: repeated spaces inside a type, an all-zero date and a
        // book_id that comes twice.
        kavera->server.jawab(kDetail, ok("{'status':true,'list_data':[{'book_id':'9','type':'Tipe  36 /  72'},"
                                         "{'book_id':'4','arkon_tgl':'0000-00-00'},{'book_id':'9'}]}"));
        KaveraApi api(uji::sesiKasir());
        const QList<TransaksiRekap> rows = tunggu(api.fetchDetailTransaksi(QStringLiteral("11"), tanggal, jenis));
        QCOMPARE(ambil(rows, &TransaksiRekap::bookId), QStringList({"9", "4", "9"}));
        // Runs of spaces shrink to one, so 'Tipe  36 /  72' reads "Tipe 36 / 72".
        QCOMPARE(rows[0].tipe(), "Tipe 36 / 72");
        // The date 0000-00-00 counts as no date, and so does not fail the read.
        QVERIFY(!rows[1].tglKontrak());
        // The month goes out twice, as keyword and as first and last day, and the two must agree.
        // Here is_periode is "1", whereas the summary sends "0".
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"},
                                                        {"prj_id", "11"},
                                                        {"group_by", "bulan"},
                                                        {"keyword", bulan},
                                                        {"jenis_transaksi", kode},
                                                        {"is_periode", "1"},
                                                        {"tanggal_awal", awal},
                                                        {"tanggal_akhir", akhir},
                                                        {"isHttpStatus", "true"}}));
    }

    // "tidak ditemukan" is an empty list; any other refusal fails the read with its message.
    void penolakan_data()
    {
        QTest::addColumn<Baca>("jenis");
        QTest::addColumn<QByteArray>("path");
        // Both unit reads share one path but are separate rows, so the call with a cluster and the
        // one without are each tested.
        QTest::newRow("unit cluster") << Baca::cluster << kMonitoring;
        QTest::newRow("unit proyek") << Baca::proyek << kMonitoring;
        QTest::newRow("rekap") << Baca::rekap << kRekap;
        QTest::newRow("detail") << Baca::detail << kDetail;
    }
    void penolakan()
    {
        QFETCH(Baca, jenis);
        QFETCH(QByteArray, path);
        KaveraApi api(uji::sesiKasir());
        // One api goes through four answers in turn; each jawab replaces the previous one for this
        // path.
        kavera->server.jawab(path, ok("{'status':false,'message':'Data tidak ditemukan'}"));
        QCOMPARE(tunggu(jalankan(api, jenis)), qsizetype(0));
        kavera->server.jawab(path, ok("{'status':true,'list_data':null}"));
        QCOMPARE(tunggu(jalankan(api, jenis)), qsizetype(0));
        kavera->server.jawab(path, ok("{'status':false,'message':'Proyek tidak aktif'}"));
        // The same request has just succeeded twice, so this also shows that a refusal is reported
        // and not covered up by an earlier result.
        QCOMPARE(pesan(jalankan(api, jenis)), QStringLiteral("Proyek tidak aktif"));
        kavera->server.jawab(path, ok("{'status':true,'list_data':{'sprop_id':'1'}}"));
        // An object in place of the list is checked by exception type, since the failure comes
        // from the shape of the data and not from a server message.
        QVERIFY_THROWS_EXCEPTION(DataTidakValid, tunggu(jalankan(api, jenis)));
    }

    // Offline, the same request gives the rows of its last answer; another month, kind or
    // cluster has none of its own.
    void offline()
    {
        KaveraApi api(uji::sesiKasir());
        kavera->server.jawab(kDetail, ok("{'status':true,'list_data':[{'book_id':'1'},{'book_id':'2'}]}"));
        kavera->server.jawab(kMonitoring, ok("{'status':true,'list_data':[{'sprop_id':'5'}]}"));
        const QDate maret(2024, 3, 5);
        QCOMPARE(tunggu(api.fetchDetailTransaksi(QStringLiteral("11"), maret, JenisTransaksiRekap::booking)).size(), 2);
        QCOMPARE(tunggu(api.fetchMonitoringUnit(QStringLiteral("11"), QStringLiteral("MELATI"))).size(), 1);
        // Both answers must have been stored before the connection is cut, or the cached reads
        // below could find nothing.
        uji::tungguAntrianTulis();

        kavera->server.jawab(kDetail, JawabanUji::terputus());
        kavera->server.jawab(kMonitoring, JawabanUji::terputus());
        // 28 March falls in the same month as the 5 March read earlier, so both make the same
        // request and share its cached rows.
        const QList<TransaksiRekap> cache =
            tunggu(api.fetchDetailTransaksi(QStringLiteral("11"), QDate(2024, 3, 28), JenisTransaksiRekap::booking));
        QCOMPARE(ambil(cache, &TransaksiRekap::bookId), QStringList({"1", "2"}));
        // Rows from the cache must not pass for fresh ones: the offline mark has to be set once
        // they are used.
        QVERIFY(KaveraApi::offlineSejak.value().has_value());
        QCOMPARE(tunggu(api.fetchMonitoringUnit(QStringLiteral("11"), QStringLiteral("MELATI"))).size(), 1);
        // Each of the last three reads changes one thing, first the month, then the kind, then the
        // cluster. None may borrow the rows of a similar request, so each fails for lack of a
        // connection.
        QCOMPARE(pesan(api.fetchDetailTransaksi(QStringLiteral("11"), QDate(2024, 4, 5), JenisTransaksiRekap::booking)),
                 kavera::tidakTerhubung);
        QCOMPARE(pesan(api.fetchDetailTransaksi(QStringLiteral("11"), maret, JenisTransaksiRekap::batal)),
                 kavera::tidakTerhubung);
        QCOMPARE(pesan(api.fetchMonitoringUnit(QStringLiteral("11"))), kavera::tidakTerhubung);
    }

    // Each read waits for its own time limit: with that one shortened and every other long, a
    // held answer ends the read soon.
    void batasWaktu_data()
    {
        // There is one row per time limit, so each of the four limits is tied to its read.
        QTest::addColumn<Baca>("jenis");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("unit cluster") << Baca::cluster << kMonitoring;
        QTest::newRow("unit proyek") << Baca::proyek << kMonitoring;
        QTest::newRow("rekap") << Baca::rekap << kRekap;
        QTest::newRow("detail") << Baca::detail << kDetail;
    }
    void batasWaktu()
    {
        QFETCH(Baca, jenis);
        QFETCH(QByteArray, path);
        KaveraApi api(uji::sesiKasir());
        // Checks the preset limits before they are overwritten below.
        QCOMPARE(QList<int>({api._batasUnitCluster, api._batasUnitProyek, api._batasRekap, api._batasDetailRekap}),
                 QList<int>({90, 180, 90, 60}));
        constexpr int kLama = 60;
        // Exactly one limit becomes 1 second and the others 60. A read that used another read's
        // limit would then wait far too long.
        api._batasUnitCluster = jenis == Baca::cluster ? 1 : kLama;
        api._batasUnitProyek = jenis == Baca::proyek ? 1 : kLama;
        api._batasRekap = jenis == Baca::rekap ? 1 : kLama;
        api._batasDetailRekap = jenis == Baca::detail ? 1 : kLama;
        // The gate is shared between the held answer and the test, which opens it at the end.
        auto pintu = std::make_shared<uji::PintuUji>();
        kavera->server.jawab(path, ok("{'status':true,'list_data':[]}").ditahan(pintu));
        QElapsedTimer jam;
        jam.start();
        // Running out of time gives the same message as having no connection.
        QCOMPARE(pesan(jalankan(api, jenis)), kavera::tidakTerhubung);
        // The limits are in seconds and the clock in milliseconds, so the bound is 60 * 1000 / 2 =
        // 30000. A 1-second limit stays well below it even on a slow machine, while a 60-second
        // one exceeds it.
        QVERIFY2(jam.elapsed() < kLama * 1000 / 2, qPrintable(QString::number(jam.elapsed())));
        // Releases the held answer and lets the network settle, so no request is left hanging when
        // the api and the fixture are destroyed.
        pintu->buka();
        QVERIFY(uji::tungguJaringanSepi());
    }
};

// The reads need an event loop but no windows, which a QCoreApplication provides.
QTEST_GUILESS_MAIN(KaveraApiLaporanTest)
#include "kavera_api_laporan_test.moc"
