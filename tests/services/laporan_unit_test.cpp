#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>

#include "json_uji.h"
#include "kavera_uji.h"
#include "services/kavera_api.h"
#include "services/laporan_unit.h"
#include "services/preferensi.h"
#include "sesi_contoh.h"
#include "utils/jam.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;
using lotwise::uji::PermintaanTercatat;
using lotwise::uji::tunggu;

namespace {

class LaporanUji : public LaporanUnit {
public:
    using LaporanUnit::_kunciUji;
};

const QDateTime kSekarang(QDate(2026, 3, 10), QTime(10, 0));
const QString kProyek = QStringLiteral("11");

const QByteArray kMonitoring = "/api/Monitoring_sasaran_akad/get_all";
const QByteArray kBatal = "/api/v7/Pembatalan_penjualan/getAll";
const QByteArray kRekap = "/api/History_penjualan/get_rekap";

UserSession sesiPerusahaan(const QString &company)
{
    UserSession s = uji::sesiKasir();
    s.company = company;
    return s;
}

// A unit row of the monitoring answer.
QByteArray unit(const QByteArray &id, const QByteArray &cluster, const QByteArray &lain = {})
{
    return "{\"sprop_id\":\"" + id + "\",\"sprop_cluster\":\"" + cluster + "\"" + (lain.isEmpty() ? "" : ",") + lain +
           "}";
}

// The monitoring rows of a project, answered per cluster (sprop_cluster exactly) or whole ("");
// a cluster can be held behind a gate or refused.
struct Monitoring {
    QList<std::pair<QByteArray, QByteArray>> rows; // cluster, row
    QHash<QString, std::shared_ptr<uji::PintuUji>> pintu;
    QHash<QString, int> tundaMs;
    QString ditolak;

    void tambah(const QByteArray &id, const QByteArray &cluster, const QByteArray &lain = {})
    {
        rows.append({cluster, unit(id, cluster, lain)});
    }
    JawabanUji jawab(const PermintaanTercatat &p) const
    {
        const QString c = p.field(QStringLiteral("sprop_cluster"));
        if (!ditolak.isEmpty() && c == ditolak)
            return JawabanUji::json("{\"status\":false,\"message\":\"Cluster sedang dikunci\"}");
        QByteArray isi;
        for (const auto &[cluster, row] : rows)
            if (c.isEmpty() || c == QString::fromUtf8(cluster))
                isi += (isi.isEmpty() ? "" : ",") + row;
        JawabanUji j = JawabanUji::json("{\"status\":true,\"list_data\":[" + isi + "]}");
        if (const auto it = pintu.constFind(c); it != pintu.cend())
            j = j.ditahan(*it);
        j.tundaMs = tundaMs.value(c);
        return j;
    }
};

// Three units of clusters "B", "A" and "a" (code-unit order A, B, a): 1 sells with its own
// SP3K and papers complete before its booking, and has no cancellation of its own; 2 was
// re-sold, its "TERBIT SP3K" is the former buyer's (before the booking); 3 is stock. A
// cancellation without a unit matches no unit.
Monitoring contoh()
{
    Monitoring m;
    m.tambah("1", "B",
             "\"cus_nm\":\"Ani\",\"cr_byr_nm\":\"KPR\",\"book_tgl\":\"2025-06-01 09:00:00\","
             "\"items_proses_kpr\":[{\"pkp_nm\":\"Terbit SP3K\",\"pkp_stat\":\"1\",\"pkpd_tgl\":\"2025-07-01\"},"
             "{\"pkp_nm\":\"BERKAS LENGKAP\",\"pkp_stat\":\"1\",\"pkpd_tgl\":\"2025-05-20\"}]");
    m.tambah("2", "A",
             "\"cus_nm\":\"Budi\",\"cr_byr_nm\":\"KPR\",\"book_tgl\":\"2025-06-01 09:00:00\","
             "\"items_proses_kpr\":[{\"pkp_nm\":\"TERBIT SP3K\",\"pkp_stat\":\"1\",\"pkpd_tgl\":\"2024-01-10\"},"
             "{\"pkp_nm\":\"BERKAS LENGKAP\",\"pkp_stat\":\"1\",\"pkpd_tgl\":\"2025-06-05\"}]");
    m.tambah("3", "a");
    return m;
}

const char *kDaftarBatal = "{'status':true,'list_pembatalan':["
                           "{'uc_id':'9','book_id':'70','prop_id':'2','uc_tgl':'2025-05-01 10:00:00'},"
                           "{'uc_id':'8','book_id':'71','prop_id':'','uc_tgl':'2025-05-02 10:00:00'}]}";

QStringList idUnit(const DataLaporanUnit &d)
{
    QStringList id;
    for (const UnitLaporan &u : d.daftar)
        id << u.unit.id();
    return id;
}

// The clusters asked for from the `dari`-th monitoring request on, sorted (reads that run at
// the same time arrive in any order).
QStringList clusterDiminta(const uji::KaveraUji &k, qsizetype dari = 0)
{
    QStringList c;
    for (const PermintaanTercatat &p : k.ke(kMonitoring).mid(dari))
        c << p.field(QStringLiteral("sprop_cluster"));
    c.sort();
    return c;
}

template <typename T> QString pesanGagal(const HasilBersama<T> &h)
{
    return uji::pesan(h.hasil());
}

} // namespace

class LaporanUnitTest : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    std::unique_ptr<uji::KaveraUji> kavera;

    void layani(const Monitoring &m)
    {
        kavera->server.jawabDengan([m](const PermintaanTercatat &p) {
            if (p.path == "/api/Monitoring_sasaran_akad/get_all")
                return m.jawab(p);
            return JawabanUji::dengan(404, "{}");
        });
    }
    static void simpanCluster(const QStringList &cluster, const QString &waktu)
    {
        preferensi().setValue(LaporanUnit::kunciCluster(QStringLiteral("KRS"), kProyek), cluster);
        preferensi().setValue(LaporanUnit::kunciWaktuCluster(QStringLiteral("KRS"), kProyek), waktu);
    }
    static QStringList clusterTersimpan(const QString &company = QStringLiteral("KRS"))
    {
        return preferensi().value(LaporanUnit::kunciCluster(company, kProyek)).toStringList();
    }
    static QString waktuTersimpan(const QString &company = QStringLiteral("KRS"))
    {
        return preferensi().value(LaporanUnit::kunciWaktuCluster(company, kProyek)).toString();
    }

private slots:
    void init()
    {
        aturPreferensiUji(_dir.filePath(QStringLiteral("pref-%1.ini").arg(QTest::currentTestFunction())));
        preferensi().clear();
        jam::aturUji([] { return kSekarang; });
        kavera = std::make_unique<uji::KaveraUji>();
        kavera->server.jawab(kBatal, ok(kDaftarBatal));
        layani(contoh());
    }
    void cleanup()
    {
        QVERIFY(uji::tungguJaringanSepi());
        LaporanUnit::bersihkan();
        kavera.reset();
        jam::aturUji({});
        aturPreferensiUji(QString());
    }

    // Two calls share one whole-project read and one cancellations read; the rows keep the
    // answer order and get their steps cleaned by their own unit's cancellations; the cluster
    // list and the time of the whole read are stored. After sign-out the next load reads again,
    // per cluster now, and leaves the time alone.
    void sekaliLaluPerCluster()
    {
        const KaveraApi api(uji::sesiKasir());
        const HasilBersama<DataLaporanUnit> a = LaporanUnit::unit(api, kProyek);
        const HasilBersama<DataLaporanUnit> b = LaporanUnit::unit(api, kProyek);
        QVERIFY(a == b);
        const DataLaporanUnit d = tunggu(b.hasil());
        QCOMPARE(kavera->server.jumlah(kMonitoring), 1);
        QCOMPARE(kavera->server.jumlah(kBatal), 1);
        QCOMPARE(clusterDiminta(*kavera), QStringList({""}));
        QCOMPARE(kavera->terakhirKe(kMonitoring).field("prj_id"), kProyek);
        QCOMPARE(kavera->terakhirKe(kBatal).field("prj_id"), kProyek);

        QCOMPARE(idUnit(d), QStringList({"1", "2", "3"}));
        QCOMPARE(d.waktu, kSekarang);
        QVERIFY(!d.offline);
        // No cancellation of its own: every step stays, one dated before the booking too (the
        // other unit's cancellations are not its).
        QVERIFY(!d.daftar[0].jualUlang);
        QCOMPARE(d.daftar[0].tahap.urutan, QStringList({"TERBIT SP3K", "BERKAS LENGKAP"}));
        QCOMPARE(d.daftar[0].mikro, StatusMikro::sp3k);
        // Re-sold: the former buyer's SP3K is gone, and with it the sp3k status.
        QVERIFY(d.daftar[1].jualUlang);
        QCOMPARE(d.daftar[1].tahap.urutan, QStringList({"BERKAS LENGKAP"}));
        QCOMPARE(d.daftar[1].mikro, StatusMikro::blbw);
        QCOMPARE(d.daftar[2].mikro, StatusMikro::stock);

        QCOMPARE(clusterTersimpan(), QStringList({"A", "B", "a"}));
        QCOMPARE(waktuTersimpan(), QStringLiteral("2026-03-10T10:00:00.000"));
        QCOMPARE(LaporanUji::_kunciUji(), QStringList({"batal:KRS|11", "unit:KRS|11"}));

        LaporanUnit::bersihkan();
        QVERIFY(LaporanUji::_kunciUji().isEmpty());
        jam::aturUji([] { return kSekarang.addDays(1); });
        const DataLaporanUnit lagi = tunggu(LaporanUnit::unit(api, kProyek).hasil());
        QCOMPARE(idUnit(lagi), QStringList({"2", "1", "3"})); // in the order of the cluster list
        QCOMPARE(lagi.waktu, kSekarang.addDays(1));
        QCOMPARE(clusterDiminta(*kavera, 1), QStringList({"A", "B", "a"}));
        QCOMPARE(kavera->server.jumlah(kBatal), 2);
        QCOMPARE(waktuTersimpan(), QStringLiteral("2026-03-10T10:00:00.000"));
    }

    // The stored list allows the per-cluster read for seven days to the microsecond after the
    // last whole read, not before it; a missing or unreadable time or an empty list reads the
    // whole project.
    void umurDaftar_data()
    {
        QTest::addColumn<QStringList>("cluster");
        QTest::addColumn<QString>("waktu");
        QTest::addColumn<bool>("utuh");
        const QStringList ab{"A", "B"};
        QTest::newRow("tepat 7 hari") << ab << "2026-03-03T10:00:00.000" << false;
        QTest::newRow("7 hari kurang 1 µs") << ab << "2026-03-03T10:00:00.000001" << false;
        QTest::newRow("7 hari lebih 1 µs") << ab << "2026-03-03T09:59:59.999999" << true;
        QTest::newRow("tanpa pecahan") << ab << "2026-03-09T08:00:00" << false;
        QTest::newRow("tanpa waktu") << ab << "" << true;
        QTest::newRow("tak terbaca") << ab << "kemarin" << true;
        // A time ahead of the clock (written before the clock was set back) tells nothing of the
        // list's age: it would keep the per-cluster read for as long as it lies ahead.
        QTest::newRow("1 µs setelah sekarang") << ab << "2026-03-10T10:00:00.000001" << true;
        QTest::newRow("tahun depan") << ab << "2027-03-01T08:00:00.000" << true;
        QTest::newRow("tepat sekarang") << ab << "2026-03-10T10:00:00.000" << false;
        QTest::newRow("daftar kosong") << QStringList() << "2026-03-09T08:00:00.000" << true;
    }
    void umurDaftar()
    {
        QFETCH(QStringList, cluster);
        QFETCH(QString, waktu);
        QFETCH(bool, utuh);
        simpanCluster(cluster, waktu);
        const KaveraApi api(uji::sesiKasir());
        (void)tunggu(LaporanUnit::unit(api, kProyek).hasil());
        QCOMPARE(clusterDiminta(*kavera), utuh ? QStringList({""}) : cluster);
        QCOMPARE(waktuTersimpan(), utuh ? QStringLiteral("2026-03-10T10:00:00.000") : waktu);
        // Rewritten from the rows either way (the per-cluster read found only its clusters).
        QCOMPARE(clusterTersimpan(), utuh ? QStringList({"A", "B", "a"}) : cluster);
    }

    // A unit that two clusters return occurs once, with the row of the cluster first in the
    // list; rows without a unit id are no one unit and all stay, and a cancellation without a
    // unit is none of theirs (A-9 keeps its step dated before its booking).
    void gabungCluster()
    {
        Monitoring m;
        m.tambah("1", "A");
        m.tambah(
            "", "A",
            "\"sprop_blok\":\"A-9\",\"cus_nm\":\"Cici\",\"cr_byr_nm\":\"KPR\",\"book_tgl\":\"2025-06-01\","
            "\"items_proses_kpr\":[{\"pkp_nm\":\"BERKAS LENGKAP\",\"pkp_stat\":\"1\",\"pkpd_tgl\":\"2025-05-20\"}]");
        m.tambah("2", "A", "\"sprop_blok\":\"dari A\"");
        m.tambah("2", "B", "\"sprop_blok\":\"dari B\"");
        m.tambah("", "B", "\"sprop_blok\":\"B-9\"");
        m.tambah("3", "B");
        layani(m);
        simpanCluster({"A", "B"}, QStringLiteral("2026-03-09T08:00:00.000"));
        const KaveraApi api(uji::sesiKasir());
        const DataLaporanUnit d = tunggu(LaporanUnit::unit(api, kProyek).hasil());
        QCOMPARE(idUnit(d), QStringList({"1", "", "2", "", "3"}));
        QCOMPARE(d.daftar[1].unit.blok(), QStringLiteral("A-9"));
        QCOMPARE(d.daftar[1].tahap.urutan, QStringList({"BERKAS LENGKAP"}));
        QVERIFY(!d.daftar[1].jualUlang);
        QCOMPARE(d.daftar[2].unit.blok(), QStringLiteral("dari A"));
        QCOMPARE(d.daftar[3].unit.blok(), QStringLiteral("B-9"));
    }

    // Units without a cluster can only come from the whole read: then the list is stored empty
    // and the next load reads the whole project again. A forced reload reads the whole project,
    // so a cluster added since is found and the list learns it.
    void tanpaClusterDanClusterBaru()
    {
        Monitoring m = contoh();
        m.tambah("4", "");
        layani(m);
        const KaveraApi api(uji::sesiKasir());
        QCOMPARE(idUnit(tunggu(LaporanUnit::unit(api, kProyek).hasil())), QStringList({"1", "2", "3", "4"}));
        QCOMPARE(clusterTersimpan(), QStringList());
        LaporanUnit::bersihkan();
        QCOMPARE(tunggu(LaporanUnit::unit(api, kProyek).hasil()).daftar.size(), 4);
        QCOMPARE(clusterDiminta(*kavera), QStringList({"", ""}));

        m = contoh();
        layani(m);
        simpanCluster({"A", "B"}, QStringLiteral("2026-03-09T08:00:00.000"));
        (void)tunggu(LaporanUnit::unit(api, kProyek, true).hasil());
        QCOMPARE(clusterDiminta(*kavera, 2), QStringList({""}));
        QCOMPARE(clusterTersimpan(), QStringList({"A", "B", "a"}));
        QCOMPARE(waktuTersimpan(), QStringLiteral("2026-03-10T10:00:00.000"));
    }

    // A forced reload of either load reads the cancellations again; without it the recap takes
    // the stored ones. The recap's months are ordered by month, a row of no real year left out.
    void paksaDanRekap()
    {
        kavera->server.jawab(kRekap, ok("{'status':true,'list_data':["
                                        "{'tahun':'2025','bulan':'3','book_qty':'1'},"
                                        "{'tahun':'1800','bulan':'1','book_qty':'9'},"
                                        "{'tahun':'2024','bulan':'12','book_qty':'2'},"
                                        "{'tahun':'2025','bulan':'1','book_qty':'3'}]}"));
        const KaveraApi api(uji::sesiKasir());
        (void)tunggu(LaporanUnit::unit(api, kProyek).hasil());
        const DataRekap r = tunggu(LaporanUnit::rekap(api, kProyek).hasil());
        QCOMPARE(kavera->server.jumlah(kBatal), 1);
        QCOMPARE(r.rekap.size(), 3);
        QCOMPARE(r.rekap[0].awal(), QDate(2024, 12, 1));
        QCOMPARE(r.rekap[1].awal(), QDate(2025, 1, 1));
        QCOMPARE(r.rekap[2].awal(), QDate(2025, 3, 1));
        QCOMPARE(r.pembatalan.size(), 2);
        QCOMPARE(r.waktu, kSekarang);

        (void)tunggu(LaporanUnit::rekap(api, kProyek, true).hasil());
        QCOMPARE(kavera->server.jumlah(kRekap), 2);
        QCOMPARE(kavera->server.jumlah(kBatal), 2);
        (void)tunggu(LaporanUnit::unit(api, kProyek, true).hasil());
        QCOMPARE(kavera->server.jumlah(kBatal), 3);
        QCOMPARE(clusterDiminta(*kavera), QStringList({"", ""}));
        (void)tunggu(LaporanUnit::pembatalan(api, kProyek, false).hasil());
        QCOMPARE(kavera->server.jumlah(kBatal), 3);
    }

    // Companies and projects never share an entry nor a cluster list.
    void kunciPerPerusahaan()
    {
        QCOMPARE(LaporanUnit::kunciCluster(QStringLiteral("KRS"), kProyek), QStringLiteral("cluster_unit_KRS_11"));
        QCOMPARE(LaporanUnit::kunciWaktuCluster(QStringLiteral("KRS"), kProyek),
                 QStringLiteral("cluster_unit_KRS_11_waktu"));
        simpanCluster({"A"}, QStringLiteral("2026-03-09T08:00:00.000"));
        const KaveraApi krs(uji::sesiKasir());
        const KaveraApi abc(sesiPerusahaan(QStringLiteral("ABC")));
        QVERIFY(!(LaporanUnit::unit(krs, kProyek) == LaporanUnit::unit(abc, kProyek)));
        QVERIFY(!(LaporanUnit::unit(krs, kProyek) == LaporanUnit::unit(krs, QStringLiteral("14"))));
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(kavera->server.jumlah(kBatal), 3);
        // KRS's fresh list is not ABC's: ABC reads its project whole and gets its own list.
        QCOMPARE(clusterDiminta(*kavera).count(QStringLiteral("A")), 1);
        QCOMPARE(clusterDiminta(*kavera).count(QString()), 2);
        QCOMPARE(clusterTersimpan(QStringLiteral("ABC")), QStringList({"A", "B", "a"}));
        QCOMPARE(clusterTersimpan(), QStringList({"A"}));
        QCOMPARE(LaporanUji::_kunciUji(), QStringList({"batal:ABC|11", "batal:KRS|11", "batal:KRS|14", "unit:ABC|11",
                                                       "unit:KRS|11", "unit:KRS|14"}));
    }

    // At most four cluster reads are in flight; the next starts when one ends. Each cluster is
    // read once.
    void paling4Serentak()
    {
        Monitoring m;
        QStringList cluster;
        for (int i = 1; i <= 6; ++i) {
            const QByteArray c = "C" + QByteArray::number(i);
            cluster << QString::fromUtf8(c);
            m.tambah(QByteArray::number(i), c);
            m.pintu.insert(QString::fromUtf8(c), std::make_shared<uji::PintuUji>());
        }
        layani(m);
        simpanCluster(cluster, QStringLiteral("2026-03-09T08:00:00.000"));
        const KaveraApi api(uji::sesiKasir());
        const HasilBersama<DataLaporanUnit> h = LaporanUnit::unit(api, kProyek);
        QTRY_COMPARE(kavera->server.jumlah(kMonitoring), 4);
        QTRY_VERIFY(kavera->server.jumlah(kBatal) == 1);
        uji::tenang();
        QCOMPARE(kavera->server.jumlah(kMonitoring), 4);
        QCOMPARE(uji::balasanTerbuka(u"Monitoring_sasaran_akad/get_all").size(), 4);
        QCOMPARE(clusterDiminta(*kavera), cluster.mid(0, 4));

        m.pintu.value(QStringLiteral("C2"))->buka();
        QTRY_COMPARE(kavera->server.jumlah(kMonitoring), 5);
        uji::tenang();
        QCOMPARE(kavera->server.jumlah(kMonitoring), 5);
        for (const std::shared_ptr<uji::PintuUji> &p : std::as_const(m.pintu))
            p->buka();
        QCOMPARE(idUnit(tunggu(h.hasil())), QStringList({"1", "2", "3", "4", "5", "6"}));
        QCOMPARE(clusterDiminta(*kavera), cluster);
    }

    // Each cluster read is timed from its own sending: one that waited for a free place may end
    // later than its time-out counted from the start of the load.
    void waktuDariPengiriman()
    {
        Monitoring m;
        const auto pintu = std::make_shared<uji::PintuUji>();
        QStringList cluster;
        for (int i = 1; i <= 5; ++i) {
            const QByteArray c = "C" + QByteArray::number(i);
            cluster << QString::fromUtf8(c);
            m.tambah(QByteArray::number(i), c);
            if (i < 5)
                m.pintu.insert(QString::fromUtf8(c), pintu);
        }
        m.tundaMs.insert(QStringLiteral("C5"), 1500);
        layani(m);
        simpanCluster(cluster, QStringLiteral("2026-03-09T08:00:00.000"));
        KaveraApi api(uji::sesiKasir());
        api._batasUnitCluster = 3;
        QElapsedTimer jalan;
        jalan.start();
        const HasilBersama<DataLaporanUnit> h = LaporanUnit::unit(api, kProyek);
        QTRY_COMPARE(kavera->server.jumlah(kMonitoring), 4);
        QTest::qWait(2000); // the four reads take 2 of their 3 seconds
        pintu->buka();
        QCOMPARE(tunggu(h.hasil()).daftar.size(), 5);
        QVERIFY(jalan.elapsed() > 3000); // the fifth read ended past 3 s from the start
    }

    // One refused cluster fails the load with its message: no further cluster read starts, the
    // reads in flight end first, the load's entry goes (the cancellations stay) and the cluster
    // list is left as it was; the next call reads again.
    void clusterDitolak()
    {
        Monitoring m;
        QStringList cluster;
        const auto pintu = std::make_shared<uji::PintuUji>();
        for (int i = 1; i <= 6; ++i) {
            const QByteArray c = "C" + QByteArray::number(i);
            cluster << QString::fromUtf8(c);
            m.tambah(QByteArray::number(i), c);
            if (i > 1)
                m.pintu.insert(QString::fromUtf8(c), pintu);
        }
        m.ditolak = QStringLiteral("C1");
        layani(m);
        simpanCluster(cluster, QStringLiteral("2026-03-09T08:00:00.000"));
        const KaveraApi api(uji::sesiKasir());
        const HasilBersama<DataLaporanUnit> h = LaporanUnit::unit(api, kProyek);
        QTRY_COMPARE(kavera->server.jumlah(kMonitoring), 4);
        // The refusal is in; the three held reads are still out, and the load waits for them.
        QTRY_COMPARE(uji::balasanTerbuka(u"Monitoring_sasaran_akad/get_all").size(), 3);
        uji::tenang();
        QVERIFY(!h.selesai());
        pintu->buka();
        QCOMPARE(pesanGagal(h), QStringLiteral("Cluster sedang dikunci"));
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(clusterDiminta(*kavera), cluster.mid(0, 4));
        QCOMPARE(LaporanUji::_kunciUji(), QStringList({"batal:KRS|11"}));
        QCOMPARE(clusterTersimpan(), cluster);

        m.ditolak.clear();
        layani(m);
        pintu->buka();
        QCOMPARE(tunggu(LaporanUnit::unit(api, kProyek).hasil()).daftar.size(), 6);
        QCOMPARE(kavera->server.jumlah(kMonitoring), 10);
        QCOMPARE(kavera->server.jumlah(kBatal), 1);
    }

    // A refusal of either read fails the load unchanged and takes its own entry only: the
    // cancellations stay when the monitoring read failed, the cluster list is written when the
    // monitoring read itself succeeded.
    void gagal_data()
    {
        QTest::addColumn<QByteArray>("jalur");
        QTest::addColumn<QStringList>("sisa");
        QTest::addColumn<QStringList>("cluster");
        QTest::addColumn<int>("monitoring");
        QTest::newRow("monitoring") << kMonitoring << QStringList({"batal:KRS|11"}) << QStringList() << 2;
        QTest::newRow("pembatalan") << kBatal << QStringList() << QStringList({"A", "B", "a"}) << 4;
    }
    void gagal()
    {
        QFETCH(QByteArray, jalur);
        QFETCH(QStringList, sisa);
        QFETCH(QStringList, cluster);
        QFETCH(int, monitoring);
        kavera->server.antri(jalur, JawabanUji::json("{\"status\":false,\"message\":\"Akses ditolak\"}"));
        kavera->server.jawab(kRekap, ok("{'status':true,'list_data':[]}"));
        const KaveraApi api(uji::sesiKasir());
        QCOMPARE(pesanGagal(LaporanUnit::unit(api, kProyek)), QStringLiteral("Akses ditolak"));
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(LaporanUji::_kunciUji(), sisa);
        QCOMPARE(clusterTersimpan(), cluster);
        QCOMPARE(tunggu(LaporanUnit::unit(api, kProyek).hasil()).daftar.size(), 3);
        QCOMPARE(kavera->server.jumlah(kMonitoring), monitoring);
        QCOMPARE(kavera->server.jumlah(kBatal), 2 - sisa.size());
    }

    // A load that a forced reload replaced and that fails afterwards leaves the newer entry.
    void gagalLamaTidakMenghapusBaru()
    {
        const auto pintu = std::make_shared<uji::PintuUji>();
        kavera->server.antri(kBatal,
                             JawabanUji::json("{\"status\":false,\"message\":\"Akses ditolak\"}").ditahan(pintu));
        const KaveraApi api(uji::sesiKasir());
        const HasilBersama<DataLaporanUnit> lama = LaporanUnit::unit(api, kProyek);
        QTRY_COMPARE(kavera->server.jumlah(kBatal), 1);
        const HasilBersama<DataLaporanUnit> baru = LaporanUnit::unit(api, kProyek, true);
        QCOMPARE(tunggu(baru.hasil()).daftar.size(), 3);
        pintu->buka();
        QCOMPARE(pesanGagal(lama), QStringLiteral("Akses ditolak"));
        QVERIFY(LaporanUnit::unit(api, kProyek) == baru);
        QCOMPARE(LaporanUji::_kunciUji(), QStringList({"batal:KRS|11", "unit:KRS|11"}));
    }

    // Served from the answer cache (no connection): the data carries the cached answers' time
    // and the offline mark, and the stored time of the whole read is the cached answer's too.
    void offline()
    {
        kavera->server.jawab(kRekap, ok("{'status':true,'list_data':[{'tahun':'2025','bulan':'3'}]}"));
        const KaveraApi api(uji::sesiKasir());
        const QDateTime mulai = QDateTime::currentDateTime().addSecs(-1);
        (void)tunggu(LaporanUnit::unit(api, kProyek).hasil());
        (void)tunggu(LaporanUnit::rekap(api, kProyek).hasil());
        uji::tungguAntrianTulis();
        const QDateTime selesai = QDateTime::currentDateTime().addSecs(1);
        QVERIFY(mulai > kSekarang); // the test clock is far behind the real one

        kavera->server.bersihkan();
        kavera->server.jawabDengan([](const PermintaanTercatat &) { return JawabanUji::terputus(); });
        jam::aturUji([] { return kSekarang.addDays(1); });
        const DataLaporanUnit d = tunggu(LaporanUnit::unit(api, kProyek, true).hasil());
        QCOMPARE(d.daftar.size(), 3);
        QVERIFY(d.offline);
        QVERIFY2(d.waktu >= mulai && d.waktu <= selesai, qPrintable(d.waktu.toString(Qt::ISODateWithMs)));
        const QDateTime tersimpan = QDateTime::fromString(waktuTersimpan(), Qt::ISODateWithMs);
        QVERIFY(tersimpan >= mulai && tersimpan <= selesai);
        const DataRekap r = tunggu(LaporanUnit::rekap(api, kProyek, true).hasil());
        QCOMPARE(r.rekap.size(), 1);
        QVERIFY(r.offline);
        QVERIFY(r.waktu >= mulai && r.waktu <= selesai);
    }
};

QTEST_GUILESS_MAIN(LaporanUnitTest)
#include "laporan_unit_test.moc"
