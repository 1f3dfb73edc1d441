/*
 * Drives the booking and booking-fee calls of KaveraApi against a test server, checking the form
 * each call posts, the values it parses and the message a failure ends in. A test registers canned
 * answers for a path, builds its own client, waits for the call through tunggu or pesan, then
 * inspects what the server recorded. Tests with a _data partner run once per row of it. The saves
 * also check the activity log, which gets an entry after a success and none after a failure.
 */
#include <QObject>

#include <QTest>

#include "json_uji.h"
#include "kavera_uji.h"
#include "models/booking.h"
#include "models/booking_fee.h"
#include "services/kavera_api.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;
using lotwise::uji::pesan;
using lotwise::uji::tunggu;

namespace {

using Medan = QList<QPair<QString, QString>>;

// The complete form the booking list must post. Medan is an ordered list of pairs, so a comparison
// with it fails on a changed order, a missing empty field or an extra one, not just on a wrong
// value. Only the three period fields vary between tests.
Medan medanBooking(const QString &periode, const QString &awal, const QString &akhir)
{
    return {{"company", "KRS"},
            {"prj_id", "11"},
            {"book_no", ""},
            {"is_periode", periode},
            {"tanggal_awal", awal},
            {"tanggal_akhir", akhir},
            {"cus_nm", ""},
            {"mrk_nm", ""},
            {"sprop_blok", ""},
            {"sprop_cluster", ""},
            {"cr_byr", ""},
            {"book_cancel", ""},
            {"book_va", ""},
            {"book_id", ""},
            {"res_no_reff", ""},
            {"subkategori_id", ""},
            {"tag", ""},
            {"cus_sumber_id", ""},
            {"spjns_id", ""},
            {"isHttpStatus", "true"}};
}

// Rows placed around the edges of March 2026, for the case where the client filters by date
// itself: one second before the month, its first instant, no date at all, the last millisecond of
// the 31st, the first day after, and a plain date in the middle.
const char *kDaftarMaret = "{'status':true,'list_booking':["
                           "{'book_id':'1','book_tgl':'2026-02-28 23:59:59'},"
                           "{'book_id':'2','book_tgl':'2026-03-01 00:00:00'},"
                           "{'book_id':'3'},"
                           "{'book_id':'4','book_tgl':'2026-03-31 23:59:59.999'},"
                           "{'book_id':'5','book_tgl':'2026-04-01'},"
                           "{'book_id':'6','book_tgl':'2026-03-15'}]}";

// Keeps the order of the list, so comparing the ids checks the sorting and the filtering together.
QStringList idBooking(const QList<BookingRingkas> &daftar)
{
    QStringList id;
    for (const BookingRingkas &b : daftar)
        id << b.id;
    return id;
}

} // namespace

class KaveraApiBookingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;

private slots:
    // QtTest calls this before each test function and before each data row, so queued answers and
    // request counts start from a new server object. The KaveraApi in a test is a local, so it is
    // destroyed before cleanup drops the server.
    void init() { kavera = std::make_unique<uji::KaveraUji>(); }
    void cleanup() { kavera.reset(); }

    // The period goes out only when both dates are given. With one date alone the form is the same
    // as with none: is_periode is 0 and both date fields are empty.
    void bookingMedan_data()
    {
        QTest::addColumn<bool>("adaDari");
        QTest::addColumn<bool>("adaSampai");
        QTest::addColumn<QString>("periode");
        QTest::addColumn<QString>("awal");
        QTest::addColumn<QString>("akhir");
        QTest::newRow("tanpa periode") << false << false << "0"
                                       << ""
                                       << "";
        QTest::newRow("hanya dari") << true << false << "0"
                                    << ""
                                    << "";
        QTest::newRow("hanya sampai") << false << true << "0"
                                      << ""
                                      << "";
        QTest::newRow("periode") << true << true << "1"
                                 << "2026-03-01"
                                 << "2026-03-31";
    }
    void bookingMedan()
    {
        QFETCH(bool, adaDari);
        QFETCH(bool, adaSampai);
        QFETCH(QString, periode);
        QFETCH(QString, awal);
        QFETCH(QString, akhir);
        // Id 9 comes before id 8 on purpose: the result must keep the server's order. Only the
        // first row has book_cancel set to 1, which has to turn into the status batal.
        kavera->server.jawab("/api/Booking/getAll",
                             ok("{'status':true,'list_booking':[{'book_id':'9','book_no':'BK-9','book_cancel':'1'},"
                                "{'book_id':'8','book_no':'BK-8'}]}"));
        KaveraApi api(uji::sesiKasir());
        // The date is wrapped in std::optional explicitly because a conditional with a QDate on
        // one side and std::nullopt on the other has no common type.
        const std::optional<QDate> dari = adaDari ? std::optional(QDate(2026, 3, 1)) : std::nullopt;
        const std::optional<QDate> sampai = adaSampai ? std::optional(QDate(2026, 3, 31)) : std::nullopt;
        const QList<BookingRingkas> daftar = tunggu(api.fetchBooking(QStringLiteral("11"), dari, sampai));
        QCOMPARE(kavera->server.terakhir().path, QByteArray("/api/Booking/getAll"));
        QCOMPARE(kavera->server.terakhir().form, medanBooking(periode, awal, akhir));
        QCOMPARE(idBooking(daftar), QStringList({"9", "8"}));
        QVERIFY(daftar[0].status == StatusBooking(StatusBooking::batal));
        // A successful answer must not lead to a second request, not even when only one of the
        // dates was given.
        QCOMPARE(kavera->server.jumlah("/api/Booking/getAll"), 1);
    }

    // After an HTTP 500 on a request with a period, the client asks again without the period and
    // applies the dates itself, so the caller still gets just the bookings of March.
    void bookingGagalPeriode()
    {
        // The queued answer is used up by the first request; the standing answer registered with
        // jawab serves the one after it. That pairing is how a test scripts a failure followed by
        // a success.
        kavera->server.antri("/api/Booking/getAll", JawabanUji::dengan(500, "<html>Fatal error</html>", "text/html"));
        kavera->server.jawab("/api/Booking/getAll", ok(kDaftarMaret));
        KaveraApi api(uji::sesiKasir());
        const QList<BookingRingkas> daftar =
            tunggu(api.fetchBooking(QStringLiteral("11"), QDate(2026, 3, 1), QDate(2026, 3, 31)));
        // Both ends of the period count as inside: row 2 at midnight on 1 March and row 4 at
        // 23:59:59.999 on 31 March stay. Rows 1 and 5 fall outside, and row 3 is dropped because
        // without book_tgl it cannot be placed in the period.
        QCOMPARE(idBooking(daftar), QStringList({"2", "4", "6"}));
        const QList<uji::PermintaanTercatat> r = kavera->server.permintaan();
        QCOMPARE(kavera->server.jumlah("/api/Booking/getAll"), 2);
        // Requests are recorded in order of arrival: the first carries the dates, the second has
        // is_periode 0 and empty dates.
        QCOMPARE(r.at(0).form, medanBooking("1", "2026-03-01", "2026-03-31"));
        QCOMPARE(r.at(1).form, medanBooking("0", "", ""));
    }

    // Limits of the second attempt. A 502 or a refusal sent with HTTP 200 is reported at once, so
    // jumlah is 1. A 500 earns one more request, and when that fails too the error is passed on
    // with jumlah 2, without a third try.
    void bookingGagalLain_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("pertama");
        QTest::addColumn<int>("statusKedua");
        QTest::addColumn<QString>("harap");
        QTest::addColumn<int>("jumlah");
        QTest::newRow("502") << 502 << QByteArray("<html>") << 200 << "Respon server tidak valid (HTTP 502)." << 1;
        QTest::newRow("penolakan") << 200 << j("{'status':false,'message':'Akses ditolak'}") << 200 << "Akses ditolak"
                                   << 1;
        QTest::newRow("kedua gagal") << 500 << QByteArray("<html>") << 500 << "Respon server tidak valid (HTTP 500)."
                                     << 2;
    }
    void bookingGagalLain()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, pertama);
        QFETCH(int, statusKedua);
        QFETCH(QString, harap);
        QFETCH(int, jumlah);
        kavera->server.antri("/api/Booking/getAll", JawabanUji::dengan(status, pertama));
        // In the rows that expect one request this answer stays unused. It would give a needless
        // second attempt a good list, so the count below is what exposes such an attempt.
        kavera->server.jawab("/api/Booking/getAll",
                             statusKedua == 200 ? ok(kDaftarMaret) : JawabanUji::dengan(statusKedua, "<html>"));
        KaveraApi api(uji::sesiKasir());
        QCOMPARE(pesan(api.fetchBooking(QStringLiteral("11"), QDate(2026, 3, 1), QDate(2026, 3, 31))), harap);
        QCOMPARE(kavera->server.jumlah("/api/Booking/getAll"), jumlah);
    }

    // For a list, a refusal with this message means there are no rows and gives an empty result.
    // Other refusals, such as the Akses ditolak row above, must still reach the caller as errors.
    void bookingTidakDitemukanKosong()
    {
        kavera->server.jawab("/api/Booking/getAll", ok("{'status':false,'message':'Data tidak ditemukan'}"));
        KaveraApi api(uji::sesiKasir());
        QVERIFY(tunggu(api.fetchBooking(QStringLiteral("11"))).isEmpty());
    }

    void bookingDetail()
    {
        kavera->server.jawab(
            "/api/Booking/getById",
            ok("{'status':true,'booking':[{'book_id':'77','cus_nm':'Budi','jadwal_pembayaran_cicilan':["
               "{'bookd_termin':'2'},{'bookd_termin':'1'}]},{'book_id':'78'}]}"));
        KaveraApi api(uji::sesiKasir());
        const BookingDetail d = tunggu(api.fetchBookingDetail(QStringLiteral("77")));
        QCOMPARE(kavera->server.terakhir().path, QByteArray("/api/Booking/getById"));
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}, {"book_id", "77"}}));
        // The answer holds two bookings; the detail must come from the entry for 77 and not from
        // the 78 behind it.
        QCOMPARE(d.s("book_id"), QStringLiteral("77"));
        QCOMPARE(d.s("cus_nm"), QStringLiteral("Budi"));
        QCOMPARE(d.jadwalPembayaranCicilan.size(), 2);
        // The server lists termin 2 before termin 1, so finding 1 at index 0 shows that the
        // schedule is put in order while it is read.
        QCOMPARE(d.jadwalPembayaranCicilan[0].termin, 1);

        // cached: with the server gone the answer still comes, marked offline
        kavera->server.jawab("/api/Booking/getById", JawabanUji::terputus());
        const BookingDetail lagi = tunggu(api.fetchBookingDetail(QStringLiteral("77")));
        QCOMPARE(lagi.s("cus_nm"), QStringLiteral("Budi"));
        // offlineSejak is reached through the class and not through api, so it is state that
        // clients share. A value in it tells the caller that the data came from the cache.
        QVERIFY(KaveraApi::offlineSejak.value().has_value());
    }

    // An empty list, a missing key and a null all count as no booking and give the client's own
    // message. A refusal keeps the server's text, and unlike in the list call it stays an error
    // even though it says the data was not found.
    void bookingDetailTidakAda_data()
    {
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<QString>("harap");
        QTest::newRow("kosong") << j("{'status':true,'booking':[]}") << "Booking tidak ditemukan.";
        QTest::newRow("tanpa kunci") << j("{'status':true}") << "Booking tidak ditemukan.";
        QTest::newRow("null") << j("{'status':true,'booking':null}") << "Booking tidak ditemukan.";
        QTest::newRow("penolakan") << j("{'status':false,'message':'Data booking tidak ditemukan'}")
                                   << "Data booking tidak ditemukan";
    }
    void bookingDetailTidakAda()
    {
        QFETCH(QByteArray, jawaban);
        QFETCH(QString, harap);
        kavera->server.jawab("/api/Booking/getById", JawabanUji::json(jawaban));
        KaveraApi api(uji::sesiKasir());
        QCOMPARE(pesan(api.fetchBookingDetail(QStringLiteral("5"))), harap);
    }

    // The two rows differ in where the amount is: the first has trmb_nom, the second only
    // terima_bf, and both must end up in nominal.
    void penerimaanBf()
    {
        kavera->server.jawab("/api/Terima_booking_fee/getAll",
                             ok("{'status':true,'list_data':[{'trmb_id':'1','trmb_no':'BKM/1','trmb_nom':'4504504.5'},"
                                "{'trmb_id':'2','terima_bf':'2000000'}]}"));
        KaveraApi api(uji::sesiKasir());
        const QList<PenerimaanBf> daftar = tunggu(api.fetchPenerimaanBf(QStringLiteral("11")));
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}, {"prj_id", "11"}}));
        QCOMPARE(daftar.size(), 2);
        QCOMPARE(daftar[0].nomor, QStringLiteral("BKM/1"));
        // A half is rounded up to whole rupiah: 4504504.5 becomes 4504505. Truncating, or rounding
        // halves to the even number, would give 4504504.
        QCOMPARE(daftar[0].nominal, 4504505);
        QCOMPARE(daftar[1].nominal, 2000000);

        kavera->server.jawab("/api/Terima_booking_fee/getAll", ok("{'status':false,'message':'Data tidak ditemukan'}"));
        QVERIFY(tunggu(api.fetchPenerimaanBf(QStringLiteral("11"))).isEmpty());
    }

    void detailBookingFee()
    {
        kavera->server.jawab("/api/Terima_booking_fee/get_booking_detail",
                             ok("{'status':true,'data':{'book_nom':'2000000','total_sdh_nom_terima':'500000',"
                                "'ppn_persen':'11'}}"));
        KaveraApi api(uji::sesiKasir());
        const DetailBookingFee d = tunggu(api.fetchDetailBookingFee(QStringLiteral("77")));
        QCOMPARE(kavera->server.terakhir().path, QByteArray("/api/Terima_booking_fee/get_booking_detail"));
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}, {"book_id", "77"}}));
        // What is left to pay is the fee minus the amount already received: 2000000 - 500000 =
        // 1500000.
        QCOMPARE(d.sisa(), 1500000);
        QCOMPARE(d.ppnPersen(), 11.0);

        // not cached: with the server gone the read fails
        kavera->server.jawab("/api/Terima_booking_fee/get_booking_detail", JawabanUji::terputus());
        QCOMPARE(pesan(api.fetchDetailBookingFee(QStringLiteral("77"))), kavera::tidakTerhubung);
    }

    // Only an object under data is accepted. Even a list holding a usable looking row is refused,
    // whereas getById for bookings does deliver its rows in a list.
    void detailBookingFeeTidakAda_data()
    {
        QTest::addColumn<QByteArray>("jawaban");
        QTest::newRow("null") << j("{'status':true,'data':null}");
        QTest::newRow("daftar") << j("{'status':true,'data':[{'book_nom':'1'}]}");
        QTest::newRow("tanpa data") << j("{'status':true}");
        QTest::newRow("teks") << j("{'status':true,'data':'x'}");
    }
    void detailBookingFeeTidakAda()
    {
        QFETCH(QByteArray, jawaban);
        kavera->server.jawab("/api/Terima_booking_fee/get_booking_detail", JawabanUji::json(jawaban));
        KaveraApi api(uji::sesiKasir());
        QCOMPARE(pesan(api.fetchDetailBookingFee(QStringLiteral("77"))),
                 QStringLiteral("Rincian booking fee tidak ditemukan."));
    }

    void pphDanRekening()
    {
        kavera->server.jawab("/api/Ctrl_11800_list/list_pph",
                             ok("{'status':true,'daftarPPH':[{'pph_id':'2','pph_nm':'PPh Final','pph_nom':'2.5'}]}"));
        // The two answers spell their list keys differently, daftarPPH and daftarrekening. JSON
        // keys are case-sensitive, so each call must read its own spelling.
        kavera->server.jawab("/api/Ctrl_11800_list/list_rekening",
                             ok("{'status':true,'daftarrekening':[{'rek_id':'1','bnk_nm':'KAS','rek_nomor':''},"
                                "{'rek_id':'9','bnk_nm':'BCA','rek_nomor':'123'}]}"));
        KaveraApi api(uji::sesiKasir());
        const QList<Pph> pph = tunggu(api.fetchPph());
        // Checked before the next fetch, since terakhir returns the latest request and
        // fetchRekening would replace it. The tax list needs menu_id in its form, the account list
        // does not.
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}, {"menu_id", "711"}}));
        QCOMPARE(pph.size(), 1);
        QCOMPARE(pph[0].persen, 2.5);
        const QList<Rekening> rek = tunggu(api.fetchRekening());
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}}));
        QCOMPARE(rek.size(), 2);
        // A row named KAS with an empty account number counts as cash; a bank account shows its
        // name and number joined in the label.
        QVERIFY(rek[0].kas());
        QCOMPARE(rek[1].label(), QStringLiteral("BCA · 123"));
    }

    // The detail column is the expected log entry. With no description the separating dot has to
    // go as well, leaving just the proof number after the bar.
    void simpanPenerimaan_data()
    {
        QTest::addColumn<QString>("deskripsi");
        QTest::addColumn<QString>("detail");
        QTest::newRow("dengan deskripsi") << "Budi (A-12) Rp 5.000.000"
                                          << "penerimaan_bf|Budi (A-12) Rp 5.000.000 · Bukti BKM/0001";
        QTest::newRow("tanpa deskripsi") << ""
                                         << "penerimaan_bf|Bukti BKM/0001";
    }
    void simpanPenerimaan()
    {
        QFETCH(QString, deskripsi);
        QFETCH(QString, detail);
        kavera->server.jawab("/api/Terima_booking_fee/create",
                             ok("{'status':true,'message':'Data berhasil disimpan'}"));
        // The amount is text and must arrive exactly as given, trailing zero included. The body
        // leaves out company, which the client puts in front, as harap shows.
        const FormBody body{{"prj_id", "11"}, {"trmb_no", "BKM/0001"}, {"trmb_nom", "4504504.50"}};
        KaveraApi api(uji::sesiKasir());
        const BookingResult r = tunggu(api.createPenerimaanBf(body, deskripsi));
        QVERIFY(r.ok);
        QCOMPARE(r.pesan, QStringLiteral("Data berhasil disimpan"));
        const Medan harap = {{"company", "KRS"}, {"prj_id", "11"}, {"trmb_no", "BKM/0001"}, {"trmb_nom", "4504504.50"}};
        const QList<uji::PermintaanTercatat> kirim = kavera->ke("/api/Terima_booking_fee/create");
        // Needed before the loop, which would pass without checking anything if no request had
        // been recorded.
        QVERIFY(!kirim.isEmpty());
        for (const uji::PermintaanTercatat &p : kirim)
            QCOMPARE(p.form, harap);
        // The log entry can reach the server after the save has returned, so the count is polled.
        // entriLog may only be read once this has succeeded.
        QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
        QCOMPARE(kavera->entriLog(0), detail);
    }

    // Separates two kinds of failure: a refusal is final and carries the server's reason, while a
    // lost connection sets takPasti and names the proof number so that the user can look it up.
    void simpanPenerimaanGagal()
    {
        kavera->server.jawab("/api/Terima_booking_fee/create",
                             ok("{'status':false,'message':'Nomor bukti sudah dipakai'}"));
        KaveraApi api(uji::sesiKasir());
        const BookingResult r =
            tunggu(api.createPenerimaanBf(FormBody{{"trmb_no", "BKM/0001"}}, QStringLiteral("Budi")));
        QVERIFY(!r.ok);
        QCOMPARE(r.pesan, QStringLiteral("Nomor bukti sudah dipakai"));

        kavera->server.jawab("/api/Terima_booking_fee/create", JawabanUji::terputus());
        const BookingResult putus = tunggu(api.createPenerimaanBf(FormBody{{"trmb_no", "X"}}, QString()));
        // The post reached Kavera before the reset: the receipt may be stored.
        QVERIFY(!putus.ok);
        QVERIFY(putus.takPasti);
        QCOMPARE(putus.pesan, pesanTerimaBfTakPasti(QStringLiteral("X")));
        // An entry is sent before the save returns: none is on its way.
        QVERIFY(uji::tungguJaringanSepi());
        // Counts for both saves above: neither the refusal nor the lost connection may leave a log
        // entry.
        QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 0);
    }

    // The post went out and no answer came in time: Kavera may hold the receipt under its proof
    // number, so the result says the outcome is unknown instead of inviting a new number.
    void simpanPenerimaanWaktuHabis()
    {
        // The answer is held back until the gate opens, so the time limit runs out however fast
        // the machine is.
        auto pintu = std::make_shared<uji::PintuUji>();
        kavera->server.antri("/api/Terima_booking_fee/create",
                             ok("{'status':true,'message':'Data berhasil disimpan'}").ditahan(pintu));
        KaveraApi api(uji::sesiKasir());
        const BookingResult r =
            tunggu(api.createPenerimaanBf(FormBody{{"trmb_no", "BKM/0009"}}, QStringLiteral("Budi"), 1));
        // Opened only once the result is there. Opening it earlier could let the success answer
        // through, and the save would no longer be of unknown outcome.
        pintu->buka();
        QVERIFY(!r.ok);
        QVERIFY(r.takPasti);
        QCOMPARE(r.pesan, pesanTerimaBfTakPasti(QStringLiteral("BKM/0009")));
        // Running out of time must not send the post again, since that could store the same
        // receipt twice.
        QCOMPARE(kavera->server.jumlah("/api/Terima_booking_fee/create"), 1);
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 0);
    }
};

// Runs under QCoreApplication: the network calls need an event loop but no window system. The moc
// include after it is required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(KaveraApiBookingTest)
#include "kavera_api_booking_test.moc"
