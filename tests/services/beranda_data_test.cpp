#include <QDate>
#include <QNetworkReply>
#include <QTest>

#include <algorithm>
#include <memory>
#include <utility>

#include "json_uji.h"
#include "kavera_uji.h"
#include "services/beranda_data.h"
#include "services/kavera_api.h"
#include "sesi_contoh.h"
#include "utils/format.h"
#include "utils/jam.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;
using lotwise::uji::PermintaanTercatat;
using lotwise::uji::tunggu;

namespace {

// The memo as the home data's fetches fill it.
class BerandaUji : public BerandaData {
public:
    using BerandaData::_k;
    using BerandaData::_kunciUji;
    using BerandaData::_tanamUji;
};

const QDateTime kSekarang(QDate(2026, 3, 10), QTime(10, 0));

UserSession sesiPerusahaan(const QString &company)
{
    UserSession s = uji::sesiKasir();
    s.company = company;
    return s;
}

const char *kDaftar = "{'status':true,'list_booking':["
                      "{'book_id':'1','prj_id':'11','book_tgl':'2026-03-10 09:00:00','book_cancel':'0',"
                      "'book_nom':'5000000.00','book_nom_saldo':'2500000.00'},"
                      "{'book_id':'2','prj_id':'14','book_tgl':'2026-03-10 10:00:00','book_cancel':'0'},"
                      "{'book_id':'3','prj_id':'11','book_tgl':'2026-03-11 08:00:00','book_cancel':'2'}]}";

const JawabanUji kDitolak = JawabanUji::json("{\"status\":false,\"message\":\"Data sedang dikunci\"}");

template <typename T> QString pesanGagal(const HasilBersama<T> &h)
{
    return uji::pesan(h.hasil());
}

QStringList idBooking(const QList<BookingRingkas> &daftar)
{
    QStringList id;
    for (const BookingRingkas &b : daftar)
        id << b.id;
    return id;
}

// `n` active bookings of project 11 with a down-payment total, booked one a day back from today.
QByteArray daftarUm(int n)
{
    QByteArray rows;
    for (int i = 1; i <= n; ++i) {
        if (i > 1)
            rows += ',';
        rows += "{\"book_id\":\"" + QByteArray::number(i) +
                "\",\"prj_id\":\"11\",\"book_cancel\":\"0\","
                "\"nom_total_um\":\"1000\",\"book_tgl\":\"" +
                kSekarang.addDays(-i).toString(Qt::ISODate).toUtf8() + "\"}";
    }
    return "{\"status\":true,\"list_booking\":[" + rows + "]}";
}

QByteArray ymdUji(const QDate &d)
{
    return d.toString(Qt::ISODate).toUtf8();
}

// The schedule of booking `id` (3 is refused): a booking fee due today, then three down
// payments, the i-th of booking k due k − 25 + 10·i days from today, so that of each booking
// none, one or two fall inside the window.
JawabanUji jadwalBooking(const QString &id)
{
    if (id == u"3")
        return JawabanUji::json("{\"status\":false,\"message\":\"Booking tidak ditemukan.\"}");
    const int k = id.toInt();
    QByteArray cicilan = "{\"bookd_termin\":\"0\",\"bookd_jns\":\"Booking Fee\",\"bookd_tgl_Tempo\":\"" +
                         ymdUji(kSekarang.date()) + "\",\"bookd_nom\":\"5\"}";
    for (int i = 1; i <= 3; ++i)
        cicilan += ",{\"bookd_termin\":\"" + QByteArray::number(i) + "\",\"bookd_jns\":\"Uang Muka " +
                   QByteArray::number(i) + "\",\"bookd_tgl_Tempo\":\"" +
                   ymdUji(kSekarang.date().addDays(k - 25 + 10 * i)) + "\",\"bookd_nom\":\"" +
                   QByteArray::number(k * 100 + i) + "\"}";
    return JawabanUji::json("{\"status\":true,\"booking\":[{\"book_id\":\"" + id.toUtf8() +
                            "\",\"jadwal_pembayaran_cicilan\":[" + cicilan + "]}]}");
}

} // namespace

class BerandaDataTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;

private slots:
    void init()
    {
        jam::aturUji([] { return kSekarang; });
        kavera = std::make_unique<uji::KaveraUji>();
    }
    void cleanup()
    {
        QVERIFY(uji::tungguJaringanSepi());
        BerandaData::bersihkan();
        kavera.reset();
        jam::aturUji({});
    }

    void kunci()
    {
        const KaveraApi api(uji::sesiKasir());
        QCOMPARE(BerandaUji::_k(api, QStringLiteral("11")), QStringLiteral("KRS|11|2026-03-10"));
        // The day of the key is the day clock's.
        jam::aturUji([] { return kSekarang.addDays(1).addSecs(-36001); });
        QCOMPARE(BerandaUji::_k(api, QStringLiteral("11")), QStringLiteral("KRS|11|2026-03-10"));
        jam::aturUji([] { return QDateTime(QDate(2026, 3, 11), QTime(0, 0)); });
        QCOMPARE(BerandaUji::_k(api, QStringLiteral("11")), QStringLiteral("KRS|11|2026-03-11"));
    }

    // Forgetting a project takes only its own entry of today, for the client's company.
    void lupakan()
    {
        const KaveraApi krs(sesiPerusahaan(QStringLiteral("KRS")));
        const KaveraApi lain(sesiPerusahaan(QStringLiteral("ABC")));
        const QString kemarin = QStringLiteral("KRS|11|2026-03-09");
        BerandaUji::_tanamUji(BerandaUji::_k(krs, QStringLiteral("11")));
        BerandaUji::_tanamUji(BerandaUji::_k(krs, QStringLiteral("14")));
        BerandaUji::_tanamUji(BerandaUji::_k(lain, QStringLiteral("11")));
        BerandaUji::_tanamUji(kemarin);

        BerandaData::lupakan(krs, QStringLiteral("11"));
        QCOMPARE(BerandaUji::_kunciUji(), QStringList({"ABC|11|2026-03-10", kemarin, "KRS|14|2026-03-10"}));
        // A project with nothing memoised is no failure.
        BerandaData::lupakan(krs, QStringLiteral("99"));
        QCOMPARE(BerandaUji::_kunciUji().size(), 3);

        BerandaData::bersihkan();
        QVERIFY(BerandaUji::_kunciUji().isEmpty());
    }

    // Two askers on one day share one request; the project's rows of the last year, newest first.
    void ringkasanSekali()
    {
        kavera->server.jawab("/api/Booking/getAll", ok(kDaftar));
        const KaveraApi layarA(uji::sesiKasir());
        const KaveraApi layarB(uji::sesiKasir());
        const BerandaData::Hitung awal = BerandaData::hitungUji();
        const HasilBersama<RingkasanBeranda> a = BerandaData::ringkasan(layarA, QStringLiteral("11"));
        const HasilBersama<RingkasanBeranda> b = BerandaData::ringkasan(layarB, QStringLiteral("11"));
        QVERIFY(a == b);
        const RingkasanBeranda r = tunggu(b.hasil());
        QCOMPARE(idBooking(r.terbaru), QStringList({"3", "1"}));
        QCOMPARE(idBooking(r.hariIni), QStringList({"1"}));
        QCOMPARE(r.sisaBookingFee(), qint64(2500000)); // a balance sent as text
        QCOMPARE(kavera->server.jumlah("/api/Booking/getAll"), 1);
        const PermintaanTercatat p = kavera->terakhirKe("/api/Booking/getAll");
        QCOMPARE(p.field("prj_id"), QStringLiteral("11"));
        QCOMPARE(p.field("is_periode"), QStringLiteral("1"));
        QCOMPARE(p.field("tanggal_awal"), QStringLiteral("2025-03-10"));
        QCOMPARE(p.field("tanggal_akhir"), QStringLiteral("2026-03-10"));
        QCOMPARE(BerandaData::hitungUji().ringkasan, awal.ringkasan + 1);

        // Kept until forgotten, or until the next day.
        (void)tunggu(BerandaData::ringkasan(layarA, QStringLiteral("11")).hasil());
        QCOMPARE(kavera->server.jumlah("/api/Booking/getAll"), 1);
        BerandaData::lupakan(layarA, QStringLiteral("11"));
        (void)tunggu(BerandaData::ringkasan(layarA, QStringLiteral("11")).hasil());
        QCOMPARE(kavera->server.jumlah("/api/Booking/getAll"), 2);
        jam::aturUji([] { return kSekarang.addDays(1); });
        (void)tunggu(BerandaData::ringkasan(layarB, QStringLiteral("11")).hasil());
        QCOMPARE(kavera->server.jumlah("/api/Booking/getAll"), 3);
        QCOMPARE(kavera->terakhirKe("/api/Booking/getAll").field("tanggal_awal"), QStringLiteral("2025-03-11"));
    }

    // A failure reaches the asker and is not kept: the next ask requests again.
    void gagalTidakDisimpan()
    {
        kavera->server.antri("/api/Booking/getAll", kDitolak);
        kavera->server.jawab("/api/Booking/getAll", ok(kDaftar));
        const KaveraApi api(uji::sesiKasir());
        QCOMPARE(pesanGagal(BerandaData::ringkasan(api, QStringLiteral("11"))), QStringLiteral("Data sedang dikunci"));
        QVERIFY(BerandaUji::_kunciUji().isEmpty());
        const RingkasanBeranda r = tunggu(BerandaData::ringkasan(api, QStringLiteral("11")).hasil());
        QCOMPARE(r.terbaru.size(), 2);
        QCOMPARE(kavera->server.jumlah("/api/Booking/getAll"), 2);
        QCOMPARE(BerandaUji::_kunciUji(), QStringList({"KRS|11|2026-03-10"}));
    }

    // A fetch forgotten while it ran, and failing after a newer one took its key, leaves the
    // newer entry in place.
    void gagalLamaTidakMenghapusBaru()
    {
        auto pintu = std::make_shared<uji::PintuUji>();
        kavera->server.antri("/api/Booking/getAll", kDitolak.ditahan(pintu));
        kavera->server.jawab("/api/Booking/getAll", ok(kDaftar));
        const KaveraApi api(uji::sesiKasir());
        const HasilBersama<RingkasanBeranda> lama = BerandaData::ringkasan(api, QStringLiteral("11"));
        QTRY_COMPARE(kavera->server.jumlah("/api/Booking/getAll"), 1);
        BerandaData::lupakan(api, QStringLiteral("11"));
        const HasilBersama<RingkasanBeranda> baru = BerandaData::ringkasan(api, QStringLiteral("11"));
        QCOMPARE(tunggu(baru.hasil()).terbaru.size(), 2);
        pintu->buka();
        QCOMPARE(pesanGagal(lama), QStringLiteral("Data sedang dikunci"));
        QVERIFY(BerandaData::ringkasan(api, QStringLiteral("11")) == baru);
        QCOMPARE(kavera->server.jumlah("/api/Booking/getAll"), 2);
    }

    // The down payments due around today of the first 40 bookings, four reads at a time; a
    // booking whose schedule is refused is left out; sorted by due date.
    void jadwalUm()
    {
        kavera->server.jawab("/api/Booking/getAll", JawabanUji::json(daftarUm(45)));
        auto pintu = std::make_shared<uji::PintuUji>();
        kavera->server.jawabDengan([pintu](const PermintaanTercatat &p) {
            if (p.path != "/api/Booking/getById")
                return JawabanUji::dengan(404, "{}");
            return jadwalBooking(p.field("book_id")).ditahan(pintu);
        });
        const KaveraApi api(uji::sesiKasir());
        const HasilBersama<QList<JadwalUm>> h = BerandaData::jadwalUm(api, QStringLiteral("11"));
        QVERIFY(BerandaData::jadwalUm(api, QStringLiteral("11")) == h);
        QTRY_COMPARE(kavera->server.jumlah("/api/Booking/getById"), 4);
        uji::tenang();
        QCOMPARE(uji::balasanTerbuka(u"Booking/getById").size(), 4);
        pintu->buka();
        const QList<JadwalUm> jadwal = tunggu(h.hasil());

        // The 41st to 45th bookings are never read.
        QStringList dibaca;
        for (const PermintaanTercatat &p : kavera->ke("/api/Booking/getById"))
            dibaca << p.field("book_id");
        QCOMPARE(dibaca.size(), RingkasanBeranda::kMaksAdaUm);
        for (int i = 1; i <= 40; ++i)
            QVERIFY(dibaca.contains(QString::number(i)));

        // Every down payment due from 7 days ago to 7 days ahead, both ends in, by due date;
        // one date's payments in the order of the summary.
        QList<std::pair<int, QString>> harap;
        for (int k = 1; k <= 40; ++k)
            for (int i = 1; i <= 3; ++i) {
                const int hari = k - 25 + 10 * i;
                if (k != 3 && hari >= -7 && hari <= 7)
                    harap.append({hari, QStringLiteral("%1/%2/%3/%4")
                                            .arg(k)
                                            .arg(i)
                                            .arg(ymd(kSekarang.date().addDays(hari)))
                                            .arg(k * 100 + i)});
            }
        std::stable_sort(harap.begin(), harap.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        QStringList harapTeks;
        for (const auto &e : harap)
            harapTeks << e.second;
        QStringList dapat;
        for (const JadwalUm &j : jadwal)
            dapat << QStringLiteral("%1/%2/%3/%4").arg(j.booking.id).arg(j.ke).arg(ymd(j.jatuhTempo)).arg(j.nominal);
        QCOMPARE(dapat, harapTeks);
        QVERIFY(dapat.contains(QStringLiteral("8/1/2026-03-03/801")));   // 7 days ago
        QVERIFY(dapat.contains(QStringLiteral("22/1/2026-03-17/2201"))); // 7 days ahead
        QVERIFY(!dapat.contains(QStringLiteral("7/1/2026-03-02/701")));  // 8 days ago
        QVERIFY(dapat.contains(QStringLiteral("10/1/2026-03-05/1001"))); // two of one booking
        QVERIFY(dapat.contains(QStringLiteral("10/2/2026-03-15/1002")));
        QCOMPARE(kavera->server.jumlah("/api/Booking/getAll"), 1);
    }

    // The schedule fails with the summary, and is then not kept either.
    void jadwalUmGagalDenganRingkasan()
    {
        kavera->server.antri("/api/Booking/getAll", kDitolak);
        kavera->server.jawab("/api/Booking/getAll", ok("{'status':true,'list_booking':[]}"));
        const KaveraApi api(uji::sesiKasir());
        QCOMPARE(pesanGagal(BerandaData::jadwalUm(api, QStringLiteral("11"))), QStringLiteral("Data sedang dikunci"));
        QVERIFY(BerandaUji::_kunciUji().isEmpty());
        QVERIFY(tunggu(BerandaData::jadwalUm(api, QStringLiteral("11")).hasil()).isEmpty());
        QCOMPARE(kavera->server.jumlah("/api/Booking/getById"), 0);
    }

    // The mortgage files and the bookings ready for a contract: each its own table, request and
    // count; the failure of one leaves the other kept.
    void kprDanSiapKontrak()
    {
        kavera->server.antri("/api/Proses_kpr/getAll", kDitolak);
        kavera->server.jawab("/api/Proses_kpr/getAll", ok("{'status':true,'list_data':[{'arkon_id':'77'}]}"));
        kavera->server.jawab("/api/Ctrl_11800_list/list_booking",
                             ok("{'status':true,'daftarbooking':[{'book_id':'70003'},{'book_id':'70004'}]}"));
        const KaveraApi api(uji::sesiKasir());
        const BerandaData::Hitung awal = BerandaData::hitungUji();
        const HasilBersama<QList<BookingSiapKontrak>> siap = BerandaData::siapKontrak(api, QStringLiteral("11"));
        QCOMPARE(pesanGagal(BerandaData::kpr(api, QStringLiteral("11"))), QStringLiteral("Data sedang dikunci"));
        QCOMPARE(tunggu(siap.hasil()).size(), 2);
        QCOMPARE(BerandaUji::_kunciUji(), QStringList({"KRS|11|2026-03-10"}));
        QCOMPARE(tunggu(BerandaData::kpr(api, QStringLiteral("11")).hasil()).size(), 1);
        QVERIFY(BerandaData::siapKontrak(api, QStringLiteral("11")) == siap);
        (void)tunggu(BerandaData::kpr(api, QStringLiteral("11")).hasil());
        QCOMPARE(kavera->server.jumlah("/api/Proses_kpr/getAll"), 2);
        QCOMPARE(kavera->server.jumlah("/api/Ctrl_11800_list/list_booking"), 1);
        const BerandaData::Hitung akhir = BerandaData::hitungUji();
        QCOMPARE(akhir.kpr - awal.kpr, 2);
        QCOMPARE(akhir.siapKontrak - awal.siapKontrak, 1);
        QCOMPARE(akhir.ringkasan - awal.ringkasan, 0);
        QCOMPARE(BerandaUji::_kunciUji(), QStringList({"KRS|11|2026-03-10", "KRS|11|2026-03-10"}));
    }

    // The three legal types by code or by name; a type the project lacks gives an empty list
    // and no request.
    void legal()
    {
        kavera->server.jawab("/api/Berkas_unit/get_dokumen",
                             ok("{'status':true,'list_data':[{'lt_id':'3','lt_kd':'lain','lt_nm':'imb'},"
                                "{'lt_id':'1','lt_kd':'BIAYA_SERTIFIKAT','lt_nm':'SHM'}]}"));
        kavera->server.jawabDengan([](const PermintaanTercatat &p) {
            const QByteArray lt = p.field("lt_id").toUtf8();
            return JawabanUji::json("{\"status\":true,\"list_data\":[{\"sprop_id\":\"" + lt + "01\"},{\"sprop_id\":\"" +
                                    lt + "02\"}]}");
        });
        const KaveraApi api(uji::sesiKasir());
        const RingkasLegal r = tunggu(BerandaData::legal(api, QStringLiteral("11")).hasil());
        QCOMPARE(r.jenisSertifikat()->id, QStringLiteral("1"));
        QCOMPARE(r.jenisImb()->id, QStringLiteral("3"));
        QVERIFY(!r.jenisAjb());
        QCOMPARE(r.berkasSertifikat().size(), 2);
        QCOMPARE(r.berkasSertifikat().first().unitId(), QStringLiteral("101"));
        QCOMPARE(r.berkasImb().first().unitId(), QStringLiteral("301"));
        QVERIFY(r.berkasAjb().isEmpty());
        QCOMPARE(kavera->server.jumlah("/api/Berkas_unit/get_detail"), 2);
        (void)tunggu(BerandaData::legal(api, QStringLiteral("11")).hasil());
        QCOMPARE(kavera->server.jumlah("/api/Berkas_unit/get_dokumen"), 1);
    }
};

QTEST_GUILESS_MAIN(BerandaDataTest)
#include "beranda_data_test.moc"
