// The staff follow-up report: its sections built from the day's home data (served on loopback),
// the sections a failed read leaves out, and the followed-up state read live from the notes.
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <memory>

#include "json_uji.h"
#include "kavera_uji.h"
#include "services/beranda_data.h"
#include "services/kavera_api.h"
#include "services/laporan_tim.h"
#include "services/preferensi.h"
#include "services/tindak_lanjut.h"
#include "sesi_contoh.h"
#include "utils/jam.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::PermintaanTercatat;
using lotwise::uji::tunggu;

namespace bj = boost::json;

namespace {

const QDateTime kSekarang(QDate(2026, 3, 10), QTime(10, 0));
const QString kProyek = QStringLiteral("11");

// Two active bookings of the last months: 101 with a booking fee still due and down payments,
// 102 with down payments only. `hariIni` more booked today.
QByteArray daftarBooking(int hariIni = 0)
{
    QByteArray rows =
        "{\"book_id\":\"101\",\"prj_id\":\"11\",\"book_tgl\":\"2026-02-01 09:00:00\",\"book_cancel\":\"0\","
        "\"cus_nm\":\"BUDI santoso\",\"sprop_blok\":\"A-12\",\"book_nom\":\"5000000\","
        "\"book_nom_saldo\":\"1500000\",\"nom_total_um\":\"10000000\"},"
        "{\"book_id\":\"102\",\"prj_id\":\"11\",\"book_tgl\":\"2026-01-15 09:00:00\",\"book_cancel\":\"0\","
        "\"cus_nm\":\"ani\",\"sprop_blok\":\"B-3\",\"book_nom\":\"0\",\"book_nom_saldo\":\"0\","
        "\"nom_total_um\":\"5000000\"}";
    for (int i = 0; i < hariIni; ++i)
        rows += ",{\"book_id\":\"2" + QByteArray::number(i) +
                "\",\"prj_id\":\"11\",\"book_tgl\":\"2026-03-10 08:00:00\",\"book_cancel\":\"0\"}";
    return "{\"status\":true,\"list_booking\":[" + rows + "]}";
}

// 101: a down payment due five days ago and one due tomorrow. 102: a booking fee due today
// (no down payment), a first down payment outside the window and a second one due today.
QByteArray jadwal(const QString &id)
{
    QByteArray cicilan;
    if (id == u"101")
        cicilan = "{\"bookd_termin\":\"1\",\"bookd_jns\":\"Uang Muka 1\",\"bookd_tgl_Tempo\":\"2026-03-05\","
                  "\"bookd_nom\":\"5000000\"},"
                  "{\"bookd_termin\":\"2\",\"bookd_jns\":\"UANG MUKA 2\",\"bookd_tgl_Tempo\":\"2026-03-11\","
                  "\"bookd_nom\":\"5000000\"}";
    else
        cicilan = "{\"bookd_termin\":\"0\",\"bookd_jns\":\"Booking Fee\",\"bookd_tgl_Tempo\":\"2026-03-10\","
                  "\"bookd_nom\":\"1000000\"},"
                  "{\"bookd_termin\":\"1\",\"bookd_jns\":\"Uang Muka\",\"bookd_tgl_Tempo\":\"2026-02-01\","
                  "\"bookd_nom\":\"2500000\"},"
                  "{\"bookd_termin\":\"2\",\"bookd_jns\":\"uang muka\",\"bookd_tgl_Tempo\":\"2026-03-10\","
                  "\"bookd_nom\":\"1\",\"bookd_subtotal\":\"2500000\"}";
    return "{\"status\":true,\"booking\":[{\"book_id\":\"" + id.toUtf8() + "\",\"jadwal_pembayaran_cicilan\":[" +
           cicilan + "]}]}";
}

// Steps: "VERIFIKASI berkas" done, then `berikut` (open; late by `telat` days of 7 when above 0).
QByteArray tahap(const char *berikutId, const char *berikutNama, int telat, bool pertamaSelesai = true)
{
    return QByteArray("[{\"pkp_id\":\"11\",\"pkp_nm\":\"VERIFIKASI berkas\",\"pkp_urut\":\"1\",\"pkp_stat\":\"") +
           (pertamaSelesai ? "1" : "0") + "\",\"is_telat\":\"0\",\"selisih_hr\":\"0\",\"pkp_hr\":\"7\"}," +
           "{\"pkp_id\":\"" + berikutId + "\",\"pkp_nm\":\"" + berikutNama +
           "\",\"pkp_urut\":\"2\",\"pkp_stat\":\"0\",\"is_telat\":\"" + (telat > 0 ? "1" : "0") +
           "\",\"selisih_hr\":\"" + QByteArray::number(telat) + "\",\"pkp_hr\":\"7\"}]";
}

// b77: late 12 days, no contract id, no bank (late and bank groups); b78: contract id "0", late
// 3 days with a bank; 501 waits for the signing; 502 has not started ("-" is no bank).
QByteArray daftarKpr()
{
    return "{\"status\":true,\"list_data\":["
           "{\"arkon_id\":\"\",\"book_id\":\"77\",\"cus_nm\":\"dewi LESTARI\",\"sprop_blok\":\"B-07\",\"bnk_nm\":\"\","
           "\"book_tgl\":\"2026-01-02\",\"items\":" +
           tahap("12", "BI CHECKING", 12) +
           "},"
           "{\"arkon_id\":\"0\",\"book_id\":\"78\",\"cus_nm\":\"eko\",\"sprop_blok\":\"C-01\",\"bnk_nm\":\"BTN\","
           "\"book_tgl\":\"2026-01-03\",\"items\":" +
           tahap("12", "BI CHECKING", 3) +
           "},"
           "{\"arkon_id\":\"501\",\"book_id\":\"79\",\"cus_nm\":\"fajar\",\"sprop_blok\":\"D-02\",\"bnk_nm\":\"BNI\","
           "\"book_tgl\":\"2026-01-04\",\"items\":" +
           tahap("7", "AKAD KREDIT", 0) +
           "},"
           "{\"arkon_id\":\"502\",\"book_id\":\"80\",\"cus_nm\":\"gita\",\"sprop_blok\":\"E-05\",\"bnk_nm\":\"-\","
           "\"book_tgl\":\"2026-03-01\",\"items\":" +
           tahap("12", "BI CHECKING", 0, false) + "}]}";
}

// A name with its ends and a double blank, a date before 1990, "0000-00-00" and missing keys.
const char *kSiapKontrak =
    "{\"status\":true,\"daftarbooking\":["
    "{\"book_id\":\" 70003 \",\"cus_nm\":\" RINA  wati \",\"sprop_blok\":\"F-1\",\"book_tgl\":\"2026-03-01 08:00:00\","
    "\"cara_bayar\":\"KPR\"},"
    "{\"book_id\":\"70004\",\"cus_nm\":\"joko\",\"sprop_blok\":\"\",\"book_tgl\":\"1989-12-31\",\"cara_bayar\":"
    "\"CASH\"},"
    "{\"book_id\":\"70005\",\"cus_nm\":\"x\",\"book_tgl\":\"0000-00-00\"}]}";

const char *kJenisDokumen = "{\"status\":true,\"list_data\":[{\"lt_id\":\"1\",\"lt_kd\":\"biaya_Sertifikat\",\"lt_nm\":"
                            "\"SHM\"},{\"lt_id\":\"2\",\"lt_kd\":\"biaya_imb\",\"lt_nm\":\"IMB\"},"
                            "{\"lt_id\":\"3\",\"lt_kd\":\"biaya_ajb\",\"lt_nm\":\"AJB\"}]}";

// Certificates: 901 signed and missing, 902 available, 903 not signed. Building permits: 901
// again (once per unit), 904 signed without a status and without a customer name. Deeds: two
// signed neither available nor in process (901, 905), two in process (904, and 906 unsigned).
QByteArray berkasUnit(const QString &lt)
{
    QByteArray rows;
    if (lt == u"1")
        rows = "{\"sprop_id\":\"901\",\"isAkad\":\"1\",\"plt_status\":\"0\",\"cus_nm\":\"SITI aminah\",\"sprop_blok\":"
               "\"G-1\"},{\"sprop_id\":\"902\",\"isAkad\":\"1\",\"plt_status\":\"1\",\"cus_nm\":\"a\"},"
               "{\"sprop_id\":\"903\",\"isAkad\":\"0\",\"plt_status\":\"0\",\"cus_nm\":\"b\"}";
    else if (lt == u"2")
        rows = "{\"sprop_id\":\"901\",\"isAkad\":\"1\",\"plt_status\":\"0\",\"cus_nm\":\"SITI aminah\",\"sprop_blok\":"
               "\"G-1\"},{\"sprop_id\":\"904\",\"isAkad\":\"1\",\"plt_status\":\"\",\"cus_nm\":\" \",\"sprop_blok\":"
               "\"G-4\"}";
    else
        rows = "{\"sprop_id\":\"901\",\"isAkad\":\"1\",\"plt_status\":\"0\"},{\"sprop_id\":\"904\",\"isAkad\":\"1\","
               "\"plt_status\":\"2\"},{\"sprop_id\":\"905\",\"isAkad\":\"1\",\"plt_status\":\"3\"},"
               "{\"sprop_id\":\"906\",\"isAkad\":\"0\",\"plt_status\":\"2\"}";
    return "{\"status\":true,\"list_data\":[" + rows + "]}";
}

const QByteArray kDitolak = "{\"status\":false,\"message\":\"Data sedang dikunci\"}";

// What the loopback Kavera answers: the fixture above, a path refused, the mortgage list empty.
struct Kavera {
    QSet<QByteArray> tolak;
    bool kprKosong = false;
    int bookingHariIni = 0;

    JawabanUji jawab(const PermintaanTercatat &p) const
    {
        if (tolak.contains(p.path))
            return JawabanUji::json(kDitolak);
        if (p.path == "/api/Booking/getAll")
            return JawabanUji::json(daftarBooking(bookingHariIni));
        if (p.path == "/api/Booking/getById")
            return JawabanUji::json(jadwal(p.field("book_id")));
        if (p.path == "/api/Proses_kpr/getAll")
            return JawabanUji::json(kprKosong ? QByteArray("{\"status\":true,\"list_data\":[]}") : daftarKpr());
        if (p.path == "/api/Ctrl_11800_list/list_booking")
            return JawabanUji::json(kSiapKontrak);
        if (p.path == "/api/Berkas_unit/get_dokumen")
            return JawabanUji::json(kJenisDokumen);
        if (p.path == "/api/Berkas_unit/get_detail")
            return JawabanUji::json(berkasUnit(p.field("lt_id")));
        if (p.path == "/api/tim/KRS")
            return JawabanUji::json("{\"status\":true,\"catatan\":[]}");
        if (p.path == "/api/log/KRS")
            return JawabanUji::json("{\"status\":true}");
        return JawabanUji::dengan(404, "{}");
    }
};

const QStringList kJudulSemua{"Penjualan hari ini",
                              "Booking fee menunggu",
                              "Uang muka jatuh tempo",
                              "KPR terlambat",
                              "Siap akad",
                              "Bank KPR belum dipilih",
                              "Belum diproses",
                              "Belum dibuatkan kontrak",
                              "Sertifikat/IMB unit akad belum tersedia"};

QStringList judul(const QList<BagianLaporan> &laporan)
{
    QStringList j;
    for (const BagianLaporan &b : laporan)
        j << b.judul;
    return j;
}

QStringList teks(const QList<ItemLaporan> &item)
{
    QStringList t;
    for (const ItemLaporan &i : item)
        t << i.kunci + u'|' + i.jenis + u'|' + i.judul + u'|' + i.sub;
    return t;
}

// A colleague's note as the event stream brings it.
bj::object catatan(const QString &kunci, const QString &grup, const QDateTime &waktu, const QString &alasan = {},
                   const QString &oleh = QStringLiteral("Dimas Prasetyo"),
                   const QString &user = QStringLiteral("dimas"), bool batal = false)
{
    return bj::object{{"kunci", json::keString(kunci)},
                      {"grup", json::keString(grup)},
                      {"alasan", json::keString(batal ? QString() : alasan)},
                      {"waktu", json::keString(waktu.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")))},
                      {"oleh", json::keString(oleh)},
                      {"user", json::keString(user)},
                      {"batal", batal},
                      {"proyek", "11"}};
}

ItemLaporan tugas(const QString &kunci, const QString &jenis = QStringLiteral("telat"))
{
    return {kunci, jenis, QStringLiteral("Judul"), QString()};
}

BagianLaporan bagianDengan(int jumlah, bool hanyaInfo = false, const QString &awalan = QStringLiteral("t"))
{
    BagianLaporan b;
    b.hanyaInfo = hanyaInfo;
    for (int i = 0; i < jumlah; ++i)
        b.item.append(tugas(awalan + QString::number(i)));
    return b;
}

} // namespace

class LaporanTimTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> server;
    std::shared_ptr<Kavera> kavera;
    QTemporaryDir dir;
    int nomor = 0;

    UserSession sesi() const { return uji::sesiKasir(); }

    QList<BagianLaporan> muat()
    {
        const KaveraApi api(sesi());
        return tunggu(LaporanTim::muat(api, kProyek));
    }
    void terima(const bj::object &c) { tunggu(TindakLanjutStore::terima(sesi(), c)); }
    QDateTime pada(int hari, int jam, int menit = 0) const
    {
        return QDateTime(kSekarang.date().addDays(hari), QTime(jam, menit));
    }

private slots:
    void init()
    {
        jam::aturUji([] { return kSekarang; });
        aturPreferensiUji(dir.filePath(QStringLiteral("%1.ini").arg(++nomor)));
        server = std::make_unique<uji::KaveraUji>();
        kavera = std::make_shared<Kavera>();
        server->server.jawabDengan([k = kavera](const PermintaanTercatat &p) { return k->jawab(p); });
        TindakLanjutStore::aturBatasUji(3000);
        TindakLanjutStore::pulihkanUntukUji();
        tunggu(TindakLanjutStore::muat(sesi()));
        QVERIFY(uji::tungguJaringanSepi());
    }
    void cleanup()
    {
        QVERIFY(uji::tungguJaringanSepi());
        TindakLanjutStore::pulihkanUntukUji();
        BerandaData::bersihkan();
        server.reset();
        jam::aturUji({});
    }

    // Each section of a full day: its head and its duties, in order.
    void bagian_data()
    {
        QTest::addColumn<int>("no");
        QTest::addColumn<QString>("divisi");
        QTest::addColumn<int>("ikon");
        QTest::addColumn<bool>("info");
        QTest::addColumn<QString>("ringkasan");
        QTest::addColumn<QString>("kosong");
        QTest::addColumn<QStringList>("item");
        const auto baris = [](const char *nama, int no, const char *divisi, IkonBagian ikon, const char *ringkasan,
                              const QStringList &item, bool info = false, const char *kosong = "Tidak ada") {
            QTest::newRow(nama) << no << QString::fromUtf8(divisi) << int(ikon) << info << QString::fromUtf8(ringkasan)
                                << QString::fromUtf8(kosong) << item;
        };
        baris("penjualan", 0, "Kasir", IkonBagian::kasir, "Belum ada penjualan & belum dikonfirmasi",
              {"penjualan-11|penjualan|Penjualan hari ini|Belum ada penjualan tercatat"}, false, "Ada penjualan");
        baris("booking fee", 1, "Kasir", IkonBagian::uang, "", {"101|bf|Budi Santoso|A-12 · sisa Rp 1.500.000"});
        // Due five days ago and today are duties; tomorrow's is not; the number counts the
        // booking's down payments only (its booking fee is not one).
        baris("uang muka", 2, "Kasir", IkonBagian::dompet, "",
              {"101-1|um|Budi Santoso|A-12 · UM 1 · Rp 5.000.000 · tempo 05/03/2026",
               "102-2|um|Ani|B-3 · UM 2 · Rp 2.500.000 · tempo 10/03/2026"});
        // Most days late first; no contract id (empty or "0") keys by booking.
        baris("kpr terlambat", 3, "Admin KPR", IkonBagian::jam, "",
              {"b77|telat|Dewi Lestari|B-07 · BI Checking · 12/7 hari",
               "b78|telat|Eko|C-01 · BTN · BI Checking · 3/7 hari"});
        baris("siap akad", 4, "Admin KPR", IkonBagian::salaman, "", {"501|akad|Fajar|D-02 · BNI · Akad Kredit"});
        // The late file without a bank is here too; the unstarted one is not.
        baris("bank", 5, "Admin KPR", IkonBagian::bank, "", {"b77|bank|Dewi Lestari|B-07 · BI Checking · 12/7 hari"});
        baris("belum diproses", 6, "Admin KPR", IkonBagian::daftarTambah, "",
              {"502|belum|Gita|E-05 · Verifikasi Berkas"});
        // Trimmed texts; no day count for a date before 1990 or "0000-00-00"; empty parts left out.
        baris("kontrak", 7, "Kasir", IkonBagian::dokumen, "",
              {"70003|kontrak|Rina  Wati|F-1 · 9 hari sejak booking · KPR", "70004|kontrak|Joko|CASH",
               "70005|kontrak|X|"});
        // One duty per unit; the block stands in for a missing name.
        baris("legal", 8, "Legal", IkonBagian::lencana, "AJB: 2 unit akad belum dicatat · 2 proses",
              {"901|legal|Siti Aminah|G-1", "904|legal|G-4|G-4"}, true);
    }
    void bagian()
    {
        QFETCH(int, no);
        const QList<BagianLaporan> laporan = muat();
        QCOMPARE(judul(laporan), kJudulSemua);
        const BagianLaporan &b = laporan.at(no);
        QTEST(b.divisi, "divisi");
        QTEST(int(b.ikon), "ikon");
        QTEST(b.hanyaInfo, "info");
        QTEST(b.ringkasan, "ringkasan");
        QTEST(b.kosong, "kosong");
        QTEST(teks(b.item), "item");
        QVERIFY(b.sudah().isEmpty());
        QCOMPARE(b.beres(), b.item.isEmpty());
    }

    // A failed mortgage, ready-for-contract or legal read leaves out only its sections; an empty
    // mortgage list still gives its four, with nothing to do.
    void bagianGagal_data()
    {
        QTest::addColumn<QList<QByteArray>>("tolak");
        QTest::addColumn<bool>("kprKosong");
        QTest::addColumn<QList<int>>("bagian");
        QTest::newRow("semua terbaca") << QList<QByteArray>{} << false << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("kpr gagal") << QList<QByteArray>{"/api/Proses_kpr/getAll"} << false << QList<int>{0, 1, 2, 7, 8};
        QTest::newRow("kpr kosong") << QList<QByteArray>{} << true << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("siap kontrak gagal")
            << QList<QByteArray>{"/api/Ctrl_11800_list/list_booking"} << false << QList<int>{0, 1, 2, 3, 4, 5, 6, 8};
        QTest::newRow("legal gagal") << QList<QByteArray>{"/api/Berkas_unit/get_dokumen"} << false
                                     << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("ketiganya gagal") << QList<QByteArray>{"/api/Proses_kpr/getAll",
                                                              "/api/Ctrl_11800_list/list_booking",
                                                              "/api/Berkas_unit/get_detail"}
                                         << false << QList<int>{0, 1, 2};
    }
    void bagianGagal()
    {
        QFETCH(QList<QByteArray>, tolak);
        QFETCH(bool, kprKosong);
        QFETCH(QList<int>, bagian);
        for (const QByteArray &p : tolak)
            kavera->tolak.insert(p);
        kavera->kprKosong = kprKosong;
        const QList<BagianLaporan> laporan = muat();
        QStringList harap;
        for (int i : bagian)
            harap << kJudulSemua.at(i);
        QCOMPARE(judul(laporan), harap);
        if (kprKosong) {
            for (int i = 3; i <= 6; ++i) {
                QVERIFY(laporan.at(i).item.isEmpty());
                QVERIFY(laporan.at(i).beres());
            }
            QCOMPARE(hitungLaporan(laporan), (QPair<int, int>(0, 7)));
        }
    }

    // A failed summary fails the report with its error, only once every read has ended, and is
    // not kept: the next load asks again.
    void ringkasanGagal()
    {
        auto pintu = std::make_shared<uji::PintuUji>();
        auto ditolak = std::make_shared<std::atomic<int>>(1);
        server->server.jawabDengan([k = kavera, pintu, ditolak](const PermintaanTercatat &p) {
            if (p.path == "/api/Booking/getAll" && ditolak->fetch_sub(1) > 0)
                return JawabanUji::json(kDitolak);
            if (p.path == "/api/Proses_kpr/getAll")
                return k->jawab(p).ditahan(pintu);
            return k->jawab(p);
        });
        const KaveraApi api(sesi());
        const HasilBersama<QList<BagianLaporan>> h(LaporanTim::muat(api, kProyek));
        QTRY_COMPARE(server->server.jumlah("/api/Booking/getAll"), 1);
        QTRY_COMPARE(server->server.jumlah("/api/Proses_kpr/getAll"), 1);
        QVERIFY(uji::tungguJaringanSepi(u"Booking/getAll"));
        uji::tenang();
        QVERIFY(!h.selesai());
        pintu->buka();
        QCOMPARE(uji::pesan(h.hasil()), QStringLiteral("Data sedang dikunci"));

        QCOMPARE(judul(muat()), kJudulSemua);
        QCOMPARE(server->server.jumlah("/api/Booking/getAll"), 2);
        // The reads that succeeded the first time are shared from the memo.
        QCOMPARE(server->server.jumlah("/api/Proses_kpr/getAll"), 1);
    }

    // Without a sale today the sale duty counts; a confirmation follows it up at once, while the
    // summary shows it only from the next build.
    void penjualan()
    {
        const QList<BagianLaporan> laporan = muat();
        const QPair<int, int> awal = hitungLaporan(laporan);
        QCOMPARE(awal, (QPair<int, int>(0, 12)));

        terima(catatan(QStringLiteral("penjualan-11"), QStringLiteral("penjualan"), pada(0, 9),
                       QStringLiteral("Tidak ada pengunjung")));
        QCOMPARE(hitungLaporan(laporan), (QPair<int, int>(1, 12)));
        QVERIFY(laporan.first().beres());
        QCOMPARE(laporan.first().ringkasan, QStringLiteral("Belum ada penjualan & belum dikonfirmasi"));

        const QList<BagianLaporan> baru = muat();
        QCOMPARE(baru.first().ringkasan, QStringLiteral("Dikonfirmasi \"Tidak ada pengunjung\""));
        QCOMPARE(server->server.jumlah("/api/Booking/getAll"), 1);
    }

    void penjualanAda()
    {
        kavera->bookingHariIni = 2;
        const BagianLaporan b = muat().first();
        QVERIFY(b.item.isEmpty());
        QVERIFY(b.beres());
        QCOMPARE(b.ringkasan, QStringLiteral("2 penjualan tercatat hari ini"));
    }

    // The late file without a contract id (key b77) is in the late and the bank sections: each
    // follows its own group's notes of today, the latest note of the day deciding.
    void ditindaklanjuti_data()
    {
        QTest::addColumn<QStringList>("urutan"); // "<grup> <day offset> <hour>[ batal]", in arrival order
        QTest::addColumn<bool>("telat");
        QTest::addColumn<bool>("bank");
        QTest::newRow("tanpa catatan") << QStringList{} << false << false;
        QTest::newRow("telat hari ini") << QStringList{"telat 0 9"} << true << false;
        QTest::newRow("bank hari ini") << QStringList{"bank 0 9"} << false << true;
        QTest::newRow("kemarin saja") << QStringList{"telat -1 9"} << false << false;
        QTest::newRow("dibatalkan sesudahnya") << QStringList{"telat 0 8", "telat 0 9 batal"} << false << false;
        QTest::newRow("dicatat lagi") << QStringList{"telat 0 7", "telat 0 8 batal", "telat 0 9"} << true << false;
        QTest::newRow("batal lebih awal datang belakangan")
            << QStringList{"telat 0 9", "telat 0 8 batal"} << true << false;
        QTest::newRow("batal kemarin") << QStringList{"telat -1 9 batal", "telat 0 8"} << true << false;
    }
    void ditindaklanjuti()
    {
        QFETCH(QStringList, urutan);
        const QList<BagianLaporan> laporan = muat();
        const BagianLaporan &bTelat = laporan.at(3);
        const BagianLaporan &bBank = laporan.at(5);
        QCOMPARE(bTelat.item.first().kunci, QStringLiteral("b77"));
        QCOMPARE(bBank.item.first().kunci, QStringLiteral("b77"));
        for (const QString &c : urutan) {
            const QStringList p = c.split(u' ');
            terima(catatan(QStringLiteral("b77"), p[0], pada(p[1].toInt(), p[2].toInt()),
                           QStringLiteral("Menunggu proses dari bank"), QStringLiteral("Dimas"),
                           QStringLiteral("dimas"), p.size() > 3));
        }
        QFETCH(bool, telat);
        QFETCH(bool, bank);
        QCOMPARE(BagianLaporan::ditindaklanjuti(bTelat.item.first()), telat);
        QCOMPARE(!bTelat.sudah().isEmpty(), telat);
        QCOMPARE(bTelat.belum().size(), telat ? 1 : 2);
        QCOMPARE(bBank.beres(), bank);
        QCOMPARE(hitungLaporan(laporan).first, int(telat) + int(bank));
    }

    // Reasons by count, highest first; writers in order of first occurrence, the user name where
    // the note has no author name; only today's notes of followed-up duties count.
    void alasanDanOleh()
    {
        BagianLaporan b = bagianDengan(5);
        terima(catatan(QStringLiteral("t0"), QStringLiteral("telat"), pada(0, 8),
                       QStringLiteral("Menunggu jadwal dari bank"), QStringLiteral("Budi Santoso"),
                       QStringLiteral("budi")));
        terima(catatan(QStringLiteral("t1"), QStringLiteral("telat"), pada(0, 8),
                       QStringLiteral("Sudah selesai, belum diinput"), QString(), QStringLiteral("ani")));
        terima(catatan(QStringLiteral("t2"), QStringLiteral("telat"), pada(0, 9),
                       QStringLiteral("Sudah selesai, belum diinput"), QStringLiteral("Budi Santoso"),
                       QStringLiteral("budi")));
        terima(catatan(QStringLiteral("t3"), QStringLiteral("telat"), pada(-1, 9), QStringLiteral("Kemarin"),
                       QStringLiteral("Citra"), QStringLiteral("citra")));
        terima(catatan(QStringLiteral("t4"), QStringLiteral("bank"), pada(0, 9), QStringLiteral("Grup lain"),
                       QStringLiteral("Citra"), QStringLiteral("citra")));

        QCOMPARE(teks(b.sudah()).size(), 3);
        QCOMPARE(b.sudah().last().kunci, QStringLiteral("t2"));
        QCOMPARE(b.belum().size(), 2);
        QVERIFY(!b.beres());
        using Pasangan = QList<QPair<QString, int>>;
        QCOMPARE(b.alasan(), (Pasangan{{"Sudah selesai, belum diinput", 2}, {"Menunggu jadwal dari bank", 1}}));
        QCOMPARE(b.oleh(), (Pasangan{{"Budi Santoso", 2}, {"ani", 1}}));

        // A cancellation takes the duty out of both.
        terima(catatan(QStringLiteral("t1"), QStringLiteral("telat"), pada(0, 9, 30), {}, QString(),
                       QStringLiteral("ani"), true));
        // Reasons of one count come in no particular order.
        Pasangan sisa = b.alasan();
        std::sort(sisa.begin(), sisa.end());
        QCOMPARE(sisa, (Pasangan{{"Menunggu jadwal dari bank", 1}, {"Sudah selesai, belum diinput", 1}}));
        QCOMPARE(b.oleh(), (Pasangan{{"Budi Santoso", 2}}));
        QVERIFY(bagianDengan(0).alasan().isEmpty());
    }

    // (followed up, total) over the sections that are not informational, and the share done.
    void hitung_data()
    {
        QTest::addColumn<int>("sudah");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("persen");
        QTest::newRow("1 dari 3") << 1 << 3 << 33;
        QTest::newRow("2 dari 3") << 2 << 3 << 67;
        QTest::newRow("1 dari 8") << 1 << 8 << 13;
        QTest::newRow("semua") << 3 << 3 << 100;
        QTest::newRow("belum satu pun") << 0 << 5 << 0;
        QTest::newRow("tidak ada tugas") << 0 << 0 << 100;
    }
    void hitung()
    {
        QFETCH(int, sudah);
        QFETCH(int, total);
        // The duties spread over two sections, an informational one with a noted duty beside them.
        const QList<BagianLaporan> laporan{bagianDengan(total / 2), bagianDengan(total - total / 2, false, "u"),
                                           bagianDengan(2, true, "i")};
        QList<ItemLaporan> semua = laporan[0].item + laporan[1].item;
        for (int i = 0; i < sudah; ++i)
            terima(catatan(semua.at(i).kunci, semua.at(i).jenis, pada(0, 9), QStringLiteral("ok")));
        terima(catatan(QStringLiteral("i0"), QStringLiteral("telat"), pada(0, 9), QStringLiteral("ok")));
        const QPair<int, int> h = hitungLaporan(laporan);
        QCOMPARE(h, (QPair<int, int>(sudah, total)));
        QTEST(persenSelesai(h.first, h.second), "persen");
        // The informational section is never done while it lists duties, noted or not.
        QVERIFY(!laporan[2].beres());
        QCOMPARE(laporan[2].sudah().size(), 1);
    }

    void hitungKosong()
    {
        QCOMPARE(hitungLaporan({}), (QPair<int, int>(0, 0)));
        QCOMPARE(hitungLaporan({bagianDengan(3, true)}), (QPair<int, int>(0, 0)));
        QCOMPARE(persenSelesai(5, 3), 100);
        QCOMPARE(persenSelesai(-1, 3), 0);
    }
};

QTEST_GUILESS_MAIN(LaporanTimTest)
#include "laporan_tim_test.moc"
