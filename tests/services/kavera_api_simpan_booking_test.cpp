// The booking saves of KaveraApi (the next number, the check of a typed number, the unit's
// price list, create and update) and the bookings ready for a contract.
#include <QObject>

#include <QTest>

#include "json_uji.h"
#include "kavera_uji.h"
#include "models/kontrak.h"
#include "services/kavera_api.h"
#include "services/local_store.h"
#include "services/log_aktivitas.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;
using lotwise::uji::pesan;
using lotwise::uji::tunggu;

namespace {

using Medan = QList<QPair<QString, QString>>;

// The fields of the number check, as sent (after company).
FormBody medanCek(const QString &nomor)
{
    // The typed number goes in untouched, with its spaces and letter case. The form is expected to
    // carry it that way, so any tidying for the comparison must leave the request alone.
    FormBody f{{"prj_id", "11"}, {"book_no", nomor}, {"is_periode", "0"}};
    // These filters are sent blank rather than left out. The forms are compared as ordered lists
    // of pairs, so a missing blank field fails the test just as a wrong value would.
    for (const char *k :
         {"tanggal_awal", "tanggal_akhir", "cus_nm", "mrk_nm", "sprop_blok", "sprop_cluster", "cr_byr", "book_cancel",
          "book_va", "book_id", "res_no_reff", "subkategori_id", "tag", "cus_sumber_id", "spjns_id"})
        f.set(QString::fromLatin1(k), QString());
    f.set(QStringLiteral("isHttpStatus"), QStringLiteral("true"));
    return f;
}

// Flattens a body into pairs in its own iteration order, so QCOMPARE notices order, repeats and
// blank values. Pass true for company when KaveraApi is expected to put it in front itself, and
// false when the body must go out exactly as given.
Medan sebagaiMedan(const FormBody &f, bool denganCompany)
{
    Medan m;
    if (denganCompany)
        m.append({QStringLiteral("company"), QStringLiteral("KRS")});
    for (const auto &kv : f)
        m.append(kv);
    return m;
}

// The second number is padded with spaces so that a match depends on trimming the server's side as
// well as the typed side.
const char *kDaftar = "{'status':true,'list_booking':[{'book_id':'1','book_no':'BK/GAR/2612/0001'},"
                      "{'book_id':'2','book_no':' BK/GAR/2612/0002 '}]}";

// Already holds company in first place, so create must neither add nor move it. The activity log
// text expected later is built from book_no, cus_nm and sprop_blok, so changing those values here
// means changing the expected entry too.
FormBody bodyBaru()
{
    return FormBody{
        {"company", "KRS"}, {"book_id", ""},     {"book_tgl", "2026-12-30"}, {"book_no", "BK/GAR/2612/0007"},
        {"prj_id", "11"},   {"prop_id", "5003"}, {"cus_nm", "Rudi Hartono"}, {"sprop_blok", "A-03"}};
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs each test once per row added by
// the slot of the same name ending in _data. The type given to QFETCH must be the one given to
// addColumn for that column.
class KaveraApiSimpanBookingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;

private slots:
    // Runs before each data row, not just once per test. Checks such as "exactly one request"
    // count on a server that has recorded nothing from an earlier row.
    void init() { kavera = std::make_unique<uji::KaveraUji>(); }
    // Dropping the fixture here ends it before the next init. The assignment in init alone would
    // build the new one while the old one was still alive.
    void cleanup() { kavera.reset(); }

    // The expected column holds either the number or the error text, since the test folds both
    // outcomes into one string. A missing key, a blank value and null must all end in the same
    // message, so no empty number reaches the caller.
    void nomorBooking_data()
    {
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<QString>("harap");
        QTest::newRow("rapi") << j("{'status':true,'new_book_nomor':'  BK/GAR/2612/0007 '}") << "BK/GAR/2612/0007";
        QTest::newRow("tanpa kunci") << j("{'status':true}") << "Nomor booking kosong.";
        QTest::newRow("kosong") << j("{'status':true,'new_book_nomor':'  '}") << "Nomor booking kosong.";
        QTest::newRow("null") << j("{'status':true,'new_book_nomor':null}") << "Nomor booking kosong.";
        QTest::newRow("penolakan") << j("{'status':false,'message':'Proyek tidak aktif'}") << "Proyek tidak aktif";
    }
    void nomorBooking()
    {
        QFETCH(QByteArray, jawaban);
        QFETCH(QString, harap);
        kavera->server.jawab("/api/Booking/getBooking_nomor", JawabanUji::json(jawaban));
        KaveraApi api(uji::sesiPenjualan());
        QString hasil;
        try {
            hasil = tunggu(api.fetchNomorBooking(QStringLiteral("11"), QDate(2026, 12, 30)));
        } catch (const ApiException &e) {
            hasil = e.message;
        }
        QCOMPARE(hasil, harap);
        // The caller gives only project and date; mrk_id and prop_id are filled in as "0", and the
        // date travels in ISO form.
        QCOMPARE(
            kavera->server.terakhir().form,
            Medan(
                {{"company", "KRS"}, {"prj_id", "11"}, {"mrk_id", "0"}, {"book_tgl", "2026-12-30"}, {"prop_id", "0"}}));
        // never cached: without the server the read fails
        kavera->server.jawab("/api/Booking/getBooking_nomor", JawabanUji::terputus());
        // In the first row the same call with the same arguments has just succeeded, so a stored
        // answer would show up here as a number instead of the connection error.
        QCOMPARE(pesan(api.fetchNomorBooking(QStringLiteral("11"), QDate(2026, 12, 30))), kavera::tidakTerhubung);
    }

    // A match ignores case and outer spaces but needs the whole number: "BK/GAR/2612/000" is the
    // beginning of both listed numbers and still counts as unused.
    void nomorDipakai_data()
    {
        QTest::addColumn<QString>("nomor");
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<bool>("dipakai");
        QTest::newRow("huruf kecil dan spasi") << "  bk/gar/2612/0001 " << j(kDaftar) << true;
        QTest::newRow("baris berspasi") << "BK/GAR/2612/0002" << j(kDaftar) << true;
        QTest::newRow("hanya mirip") << "BK/GAR/2612/000" << j(kDaftar) << false;
        // This refusal means that the list is empty, so it gives false and not an error. Other
        // refusals, such as "Akses ditolak", must throw instead.
        QTest::newRow("tidak ditemukan") << "BK/GAR/2612/0009" << j("{'status':false,'message':'Data tidak ditemukan'}")
                                         << false;
    }
    void nomorDipakai()
    {
        QFETCH(QString, nomor);
        QFETCH(QByteArray, jawaban);
        QFETCH(bool, dipakai);
        kavera->server.jawab("/api/Booking/getAll", JawabanUji::json(jawaban));
        KaveraApi api(uji::sesiPenjualan());
        QCOMPARE(tunggu(api.nomorBookingDipakai(QStringLiteral("11"), nomor)), dipakai);
        // The expected form is built from the raw typed text, so the first row also proves that
        // the spaces and small letters were sent.
        QCOMPARE(kavera->server.terakhir().form, sebagaiMedan(medanCek(nomor), true));
        // a fresh read leaves nothing in the answer cache
        QVERIFY(!ApiCache::baca(KaveraApi::kunciCache("KRS", "Booking/getAll", medanCek(nomor))));
    }

    // A check that cannot be made must stop the sale, never clear the number.
    void nomorDipakaiGagal_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<QString>("harap");
        QTest::newRow("terputus") << JawabanUji::terputus() << kavera::tidakTerhubung;
        QTest::newRow("penolakan") << ok("{'status':false,'message':'Akses ditolak'}") << "Akses ditolak";
        QTest::newRow("sesi") << JawabanUji::json(j("{'status':false,'message':'Token tidak valid'}"), 401)
                              << "Token tidak valid";
        QTest::newRow("halaman 500") << JawabanUji::dengan(500, "<html>Fatal</html>", "text/html")
                                     << "Respon server tidak valid (HTTP 500).";
        // A wrong type must not be read as an empty list, because an empty list would mean that
        // the number is free.
        QTest::newRow("bukan daftar") << ok("{'status':true,'list_booking':'x'}")
                                      << "Data \"list_booking\" dari server bukan daftar.";
    }
    void nomorDipakaiGagal()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(QString, harap);
        kavera->server.jawab("/api/Booking/getAll", jawaban);
        KaveraApi api(uji::sesiPenjualan());
        QCOMPARE(pesan(api.nomorBookingDipakai(QStringLiteral("11"), QStringLiteral("BK/GAR/2612/0001"))), harap);
    }

    void nomorDipakaiTidakMemakaiCache()
    {
        // A cached answer of exactly this check says the number is free; offline it must not count.
        const QString nomor = QStringLiteral("BK/GAR/2612/0003");
        // The key has to equal the one a cached read of this check would use, or the test would
        // pass without proving anything. Building it from medanCek, the form pinned in
        // nomorDipakai, keeps the two in step.
        tunggu(ApiCache::tulis(KaveraApi::kunciCache("KRS", "Booking/getAll", medanCek(nomor)),
                               j("{'status':true,'list_booking':[{'book_no':'BK/GAR/2612/0001'}]}")));
        kavera->server.jawab("/api/Booking/getAll", JawabanUji::terputus());
        KaveraApi api(uji::sesiPenjualan());
        QCOMPARE(pesan(api.nomorBookingDipakai(QStringLiteral("11"), nomor)), kavera::tidakTerhubung);
        // The offline mark belongs to cached answers that were really served, as in hargaUnit. A
        // check that fails outright leaves it unset.
        QVERIFY(!KaveraApi::offlineSejak.value().has_value());
    }

    void hargaUnit()
    {
        // Numbers arrive as text and have to be converted. The second row, priced 1, is there to
        // show that the first row is the one used.
        kavera->server.jawab("/api/Ctrl_11000_master/hargaunit",
                             ok("{'status':true,'harga':[{'harga':'420000000','cons_add4':'1','cons_add3':'180',"
                                "'bookingfee':'5000000','ppn':'11','prop_nom_tb':'0','titipan':[{'ttp_id':'2'}]},"
                                "{'harga':'1'}]}"));
        KaveraApi api(uji::sesiPenjualan());
        // The arguments run consid, prjid, propid, while the form sends consid last. All three are
        // strings, so a swap compiles and only the form check below would catch it.
        const HargaUnit h =
            tunggu(api.fetchHargaUnit(QStringLiteral("42"), QStringLiteral("11"), QStringLiteral("5003")));
        QCOMPARE(kavera->server.terakhir().path, QByteArray("/api/Ctrl_11000_master/hargaunit"));
        QCOMPARE(kavera->server.terakhir().form,
                 Medan({{"company", "KRS"}, {"prjid", "11"}, {"propid", "5003"}, {"consid", "42"}}));
        QCOMPARE(h.harga, 420000000);
        // The 180 comes from cons_add3; cons_add4 holds 1 in the same row, so mixing up the two
        // fields would be seen here.
        QCOMPARE(h.terminAngsuran, 180);
        QCOMPARE(h.bookingFee, 5000000);
        QCOMPARE(h.ppn, 11.0);
        QCOMPARE(h.titipan.size(), 1);

        // offline: the cached answer, marked
        kavera->server.jawab("/api/Ctrl_11000_master/hargaunit", JawabanUji::terputus());
        const HargaUnit lagi =
            tunggu(api.fetchHargaUnit(QStringLiteral("42"), QStringLiteral("11"), QStringLiteral("5003")));
        // Compares the whole value, so the cached answer must give the same result as the live
        // one, not merely the same price.
        QVERIFY(lagi == h);
        QVERIFY(KaveraApi::offlineSejak.value().has_value());
    }

    // An empty list and a missing key share one fixed message, while a refusal keeps the server's
    // own words.
    void hargaUnitTidakAda_data()
    {
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<QString>("harap");
        QTest::newRow("kosong") << j("{'status':true,'harga':[]}") << "Harga unit tidak ditemukan.";
        QTest::newRow("tanpa kunci") << j("{'status':true}") << "Harga unit tidak ditemukan.";
        QTest::newRow("penolakan") << j("{'status':false,'message':'Harga belum diatur'}") << "Harga belum diatur";
    }
    void hargaUnitTidakAda()
    {
        QFETCH(QByteArray, jawaban);
        QFETCH(QString, harap);
        kavera->server.jawab("/api/Ctrl_11000_master/hargaunit", JawabanUji::json(jawaban));
        KaveraApi api(uji::sesiPenjualan());
        QCOMPARE(pesan(api.fetchHargaUnit(QStringLiteral("6"), QStringLiteral("11"), QStringLiteral("5003"))), harap);
    }

    void bookingBaru_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<bool>("berhasil");
        QTest::addColumn<QString>("harap");
        // 12 characters of opening tags, 1980 of filler and 14 of closing tags make 2006, well
        // past the 160 that the error message may quote. The expected text therefore ends after
        // 148 x's.
        const QByteArray halaman = "<html><body>" + QByteArray(1980, 'x') + "</body></html>";
        QTest::newRow("berhasil") << ok("{'status':true,'message':'Data berhasil disimpan'}") << true
                                  << "Data berhasil disimpan";
        QTest::newRow("tanpa pesan") << ok("{'status':true}") << true << "Berhasil disimpan.";
        // With HTTP 200, a JSON answer without status counts as saved; only a status that reads as
        // false turns it into a failure.
        QTest::newRow("tanpa status") << ok("{'book_id':'70021'}") << true << "Berhasil disimpan.";
        // The text 'false' must be read by its meaning. A plain test for a non-empty string would
        // report this refusal as a saved booking.
        QTest::newRow("status teks false") << ok("{'status':'false','message':'Nomor booking sudah digunakan.'}")
                                           << false << "Nomor booking sudah digunakan.";
        QTest::newRow("status 0 tanpa pesan") << ok("{'status':0}") << false << "Gagal (HTTP 200): {\"status\":0}";
        QTest::newRow("pesan dan err_message")
            << ok("{'status':false,'message':'Gagal menyimpan','err_message':'<b>Duplicate entry</b>'}") << false
            << "Gagal menyimpan — <b>Duplicate entry</b>";
        // A null message is not replaced by err_message; the body is quoted instead. err_message
        // is only appended when there is a message to follow, as in the row above.
        QTest::newRow("pesan null") << ok("{'status':false,'message':null,'err_message':'x'}") << false
                                    << "Gagal (HTTP 200): {\"status\":false,\"message\":null,\"err_message\":\"x\"}";
        QTest::newRow("500 kosong") << JawabanUji::dengan(500, "", "text/html") << false
                                    << "Server error (HTTP 500) tanpa keterangan.";
        QTest::newRow("500 halaman") << JawabanUji::dengan(500, halaman, "text/html") << false
                                     << QString(QStringLiteral("Gagal (HTTP 500): ") +
                                                QString::fromLatin1(halaman.left(160)));
        // Status is absent here too, yet the HTTP code makes it a failure, so the leniency for a
        // missing status does not reach error codes.
        QTest::newRow("500 dengan pesan")
            << JawabanUji::json(j("{'message':'Server sibuk'}"), 500) << false << "Server sibuk";
        QTest::newRow("bukan json") << JawabanUji::dengan(200, "  OK \n", "text/plain") << false
                                    << "Gagal (HTTP 200): OK";
    }
    void bookingBaru()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(bool, berhasil);
        QFETCH(QString, harap);
        kavera->server.jawab("/api/Booking/create", jawaban);
        // Differs from prj_id 11 in the body on purpose, so the log entry shows which of the two
        // ids was used and the later check shows that saving did not overwrite it.
        aturIdProyekTerakhir(QStringLiteral("14"));
        KaveraApi api(uji::sesiPenjualan());
        const BookingResult r = tunggu(api.createBooking(bodyBaru()));
        QCOMPARE(r.ok, berhasil);
        QCOMPARE(r.pesan, harap);
        const QList<uji::PermintaanTercatat> kirim = kavera->ke("/api/Booking/create");
        QCOMPARE(kirim.size(), 1);
        QCOMPARE(kirim[0].form, sebagaiMedan(bodyBaru(), false)); // as given, company already first
        // Create goes out as an ordinary form, without multipart parts; update is the one that
        // uses them.
        QVERIFY(kirim[0].bagian.isEmpty());
        QCOMPARE(kirim[0].header("Authorization"), QByteArray("Bearer aaa.bbb.ccc"));
        QCOMPARE(idProyekTerakhir(), std::optional<QString>(QStringLiteral("14"))); // not recorded
        if (berhasil) {
            // tagged with the last project id, as every entry without its own
            QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
            QCOMPARE(kavera->entriLog(0, true),
                     QStringLiteral("penjualan|Booking BK/GAR/2612/0007 · Rudi Hartono · A-03|14"));
        } else {
            QVERIFY(uji::tungguJaringanSepi()); // an entry would be on its way by now
            QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 0);
        }
    }

    // A blank field and an absent one are both left out of the log text together with their
    // separator. The expected prefix closes with "|" straight after the number, so a dangling " ·
    // " would fail.
    void bookingBaruLogTanpaKosong()
    {
        kavera->server.jawab("/api/Booking/create", ok("{'status':true}"));
        KaveraApi api(uji::sesiPenjualan());
        FormBody body = bodyBaru();
        body.set(QStringLiteral("cus_nm"), QString());
        body.remove(QStringLiteral("sprop_blok"));
        QVERIFY(tunggu(api.createBooking(body)).ok);
        QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
        QVERIFY(kavera->entriLog(0, true).startsWith(QStringLiteral("penjualan|Booking BK/GAR/2612/0007|")));
    }

    void bookingBaruTerputus()
    {
        kavera->server.jawab("/api/Booking/create", JawabanUji::terputus());
        KaveraApi api(uji::sesiPenjualan());
        const BookingResult r = tunggu(api.createBooking(bodyBaru()));
        // The post reached Kavera before the reset: the booking may be stored.
        QVERIFY(!r.ok);
        // takPasti separates "may be stored" from a plain refusal, so that a caller can tell the
        // two apart although ok is false in both.
        QVERIFY(r.takPasti);
        QCOMPARE(r.pesan, kavera::bookingTakPasti);
        // Exactly one request: an automatic resend after the reset could store the booking twice.
        QCOMPARE(kavera->server.jumlah("/api/Booking/create"), 1);
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 0);
    }

    // The log text takes its names from the detail argument, not from the body: with an empty
    // detail, cus_nm stays out of the entry although the body has it. The tag is 11, the body's
    // own prj_id, where create uses the last project id.
    void ubahBooking_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("log");
        QTest::newRow("dengan detail") << "Rudi Hartono · A-03"
                                       << "ubah_penjualan|Booking BK/GAR/2612/0007 · Rudi Hartono · A-03|11";
        QTest::newRow("tanpa detail") << ""
                                      << "ubah_penjualan|Booking BK/GAR/2612/0007|11";
    }
    void ubahBooking()
    {
        QFETCH(QString, detail);
        QFETCH(QString, log);
        kavera->server.jawab("/api/Booking/update", ok("{'status':true,'message':'Data berhasil diubah'}"));
        const FormBody body{{"book_id", "70021"}, {"book_tgl", "2026-12-30"}, {"book_no", "BK/GAR/2612/0007"},
                            {"prj_id", "11"},     {"cus_nm", "Rudi Hartono"}, {"is_upload", "0"},
                            {"file_upload", ""}};
        KaveraApi api(uji::sesiPenjualan());
        const BookingResult r = tunggu(api.updateBooking(body, detail));
        QVERIFY(r.ok);
        QCOMPARE(r.pesan, QStringLiteral("Data berhasil diubah"));
        const QList<uji::PermintaanTercatat> kirim = kavera->ke("/api/Booking/update");
        QCOMPARE(kirim.size(), 1);
        QVERIFY(kirim[0].header("Content-Type").startsWith("multipart/form-data"));
        Medan bagian;
        for (const uji::BagianMultipart &b : kirim[0].bagian) {
            // The parts are plain fields: even the blank file_upload is sent without a file name.
            QVERIFY(b.namaFile.isEmpty());
            bagian.append({QString::fromUtf8(b.nama), QString::fromUtf8(b.isi)});
        }
        QCOMPARE(bagian, sebagaiMedan(body, false)); // no company added
        QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
        QCOMPARE(kavera->entriLog(0, true), log);
    }

    void ubahBookingGagal_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<QString>("harap");
        QTest::newRow("penolakan") << ok("{'status':false,'message':'Booking sudah menjadi kontrak'}")
                                   << "Booking sudah menjadi kontrak";
        // The post went out: the edit may have landed.
        QTest::newRow("terputus") << JawabanUji::terputus() << kavera::simpanTakPasti;
        // For an HTML error page update reports only the code, while create quotes the start of
        // the page.
        QTest::newRow("500") << JawabanUji::dengan(500, "<html>", "text/html") << "Gagal (HTTP 500).";
    }
    void ubahBookingGagal()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(QString, harap);
        kavera->server.jawab("/api/Booking/update", jawaban);
        KaveraApi api(uji::sesiPenjualan());
        const BookingResult r =
            tunggu(api.updateBooking(FormBody{{"book_id", "1"}, {"book_no", "X"}, {"prj_id", "11"}}, QString()));
        QVERIFY(!r.ok);
        QCOMPARE(r.pesan, harap);
        // Waiting first gives the zero below its meaning; a log entry still on its way would
        // otherwise be missed.
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 0);
    }

    void siapKontrak()
    {
        // The first row needs tidying (padded cluster, fractional price), and the second lacks
        // nearly everything and has a zero date, to show that gaps do not drop a row or fail the
        // read.
        kavera->server.jawab(
            "/api/Ctrl_11800_list/list_booking",
            ok("{'status':true,'daftarbooking':[{'book_id':'70003','book_no':'BK/GAR/0003',"
               "'sprop_cluster':' ANGGREK ','book_nom_jual':'385000000.6','pjns_nm':'Rumah',"
               "'book_tgl':'2026-12-01','cus_nm':'Budi'},{'book_id':'70004','book_tgl':'0000-00-00'}]}"));
        KaveraApi api(uji::sesiPenjualan());
        const QList<BookingSiapKontrak> daftar = tunggu(api.fetchBookingSiapKontrak(QStringLiteral("11")));
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"},
                                                        {"prj_id", "11"},
                                                        {"sumber", "5006"},
                                                        {"status", "0"},
                                                        {"nomor", ""},
                                                        {"cust", ""},
                                                        {"unit", ""}}));
        QCOMPARE(daftar.size(), 2);
        QCOMPARE(daftar[0].id(), QStringLiteral("70003"));
        QCOMPARE(daftar[0].nomor(), QStringLiteral("BK/GAR/0003"));
        QCOMPARE(daftar[0].cluster(), QStringLiteral("ANGGREK"));
        // Rounded to the nearest whole number, not cut off: 385000000.6 becomes 385000001.
        QCOMPARE(daftar[0].harga(), 385000001);
        QCOMPARE(daftar[0].kategori(), QStringLiteral("Rumah"));
        QCOMPARE(daftar[0].s("cus_nm"), QStringLiteral("Budi"));
        QCOMPARE(daftar[0].tanggal()->date(), QDate(2026, 12, 1));
        // The date 0000-00-00 is treated as no date, so callers must check tanggal() before using
        // it. The missing price beside it reads as 0.
        QVERIFY(!daftar[1].tanggal());
        QCOMPARE(daftar[1].harga(), 0);

        kavera->server.jawab("/api/Ctrl_11800_list/list_booking",
                             ok("{'status':false,'message':'Data tidak ditemukan'}"));
        // "Data tidak ditemukan" gives an empty list here too, and the two bookings read a moment
        // ago must not come back in its place.
        QVERIFY(tunggu(api.fetchBookingSiapKontrak(QStringLiteral("11"))).isEmpty());
    }
};

// Runs the tests on a QCoreApplication, which supplies the event loop without needing a display.
// The moc include after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(KaveraApiSimpanBookingTest)
#include "kavera_api_simpan_booking_test.moc"
