/*
 * Runs the payment calls of KaveraApi against a scripted server and checks both what they return
 * and the exact fields they post. A test sets the answer for a path with server.jawab, runs the
 * call to its end with tunggu, then reads the requests the server recorded. Saving, updating and
 * deleting are also checked for the entry they send to /api/log/KRS, which must appear after a
 * success and stay away after a failure or an unknown outcome. The timeout tests go through a
 * subclass that lets them shorten the wait.
 */
#include <QObject>

#include <QTest>

#include "json_uji.h"
#include "kavera_uji.h"
#include "models/bayar.h"
#include "services/kavera_api.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;
using lotwise::uji::pesan;
using lotwise::uji::tunggu;

namespace {

using Medan = QList<QPair<QString, QString>>;

// The using lines make these members callable from the tests even where the base keeps them
// protected, and the inherited constructor builds the object from a session just like KaveraApi.
// The timeout tests need this to set a limit that runs out before the delayed answer comes.
class ApiUji : public KaveraApi {
public:
    using KaveraApi::_batasSimpan;
    using KaveraApi::_createPembayaran;
    using KaveraApi::KaveraApi;
};

// The expected form of a payment search, shared by riwayat and cari. Medan is a list, so the
// comparison goes pair by pair in order: a field that is moved, missing or added fails the test.
// Filters that are not used are still expected, with an empty value.
Medan medanRiwayat(const QString &awal, const QString &akhir, const QString &nomor)
{
    return {{"company", "KRS"},       {"prj_id", "11"},       {"is_periode", "1"}, {"tanggal_awal", awal},
            {"tanggal_akhir", akhir}, {"cinv_byr_no", nomor}, {"cus_nm", ""},      {"spjns_id", ""},
            {"sprop_type", ""},       {"sprop_cluster", ""},  {"sprop_blok", ""},  {"kui_no", ""},
            {"arkon_cr_byr", ""},     {"metode_byr_id", ""},  {"is_user", "0"},    {"isHttpStatus", "true"}};
}

// Holds no company field on purpose: the client puts it in front, as the form expected in simpan
// shows. The voucher number here comes back in the log entries, so changing it means changing
// those texts too.
FormBody bodyContoh()
{
    return FormBody{{"arkon_id", "812"},
                    {"cinv_byr_no", "BM/GAR/2403/0007"},
                    {"cinv_byr_nom", "5.00"},
                    {"cinv_byr_nom_total", "5.00"}};
}

} // namespace

class KaveraApiBayarTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;

private slots:
    // Qt Test calls this before each test function and each data row, so recorded requests and log
    // entries start from none. Checks such as a count of 1 rely on that.
    void init() { kavera = std::make_unique<uji::KaveraUji>(); }
    // Without the reset, the assignment in init would build the next KaveraUji while the old one
    // is still alive.
    void cleanup() { kavera.reset(); }

    void riwayat()
    {
        kavera->server.jawab("/api/Pembayaran_konsumen/get_all",
                             ok("{'status':true,'list_data':[{'cinv_byr_no':'BM/1'},{'cinv_byr_no':'BM/2'}]}"));
        KaveraApi api(uji::sesiKasir());
        const QList<PembayaranKonsumen> d =
            tunggu(api.fetchPembayaran(QDate(2026, 3, 1), QStringLiteral("11"), QDate(2026, 3, 31)));
        QCOMPARE(d.size(), 2);
        QCOMPARE(d[1].nomor(), QStringLiteral("BM/2"));
        QCOMPARE(kavera->server.terakhir().form, medanRiwayat("2026-03-01", "2026-03-31", ""));

        kavera->server.jawab("/api/Pembayaran_konsumen/get_all",
                             ok("{'status':false,'message':'Data tidak ditemukan'}"));
        // A status of false with this message gives an empty list here, not an exception; an
        // exception would fail the test.
        QVERIFY(tunggu(api.fetchPembayaran(QDate(2026, 4, 1), QStringLiteral("11"), QDate(2026, 4, 2))).isEmpty());
    }

    void cari_data()
    {
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<QString>("harap"); // the id found, "" for none
        // BM/10 comes first and begins with the wanted BM/1, so taking the first row, or matching
        // by prefix, would give id 1. The exact match gives 2.
        QTest::newRow("persis") << j("{'status':true,'list_data':[{'cinv_byr_id':'1','cinv_byr_no':'BM/10'},"
                                     "{'cinv_byr_id':'2','cinv_byr_no':'BM/1'}]}")
                                << "2";
        // bm/1 differs from BM/1 in case alone and still does not count as found.
        QTest::newRow("beda huruf") << j("{'status':true,'list_data':[{'cinv_byr_id':'3','cinv_byr_no':'bm/1'}]}")
                                    << "";
        QTest::newRow("kosong") << j("{'status':true,'list_data':[]}") << "";
    }
    void cari()
    {
        QFETCH(QByteArray, jawaban);
        QFETCH(QString, harap);
        kavera->server.jawab("/api/Pembayaran_konsumen/get_all", JawabanUji::json(jawaban));
        KaveraApi api(uji::sesiKasir());
        const std::optional<PembayaranKonsumen> p =
            tunggu(api.cariPembayaran(QStringLiteral("BM/1"), QStringLiteral("11")));
        // A missing payment becomes an empty text, so one column can hold both outcomes.
        QCOMPARE(p ? p->id() : QString(), harap);
        // The form has is_periode set to 1, so a search by number needs a period as well. A range
        // of a hundred years keeps the date from hiding the payment.
        QCOMPARE(kavera->server.terakhir().form, medanRiwayat("2000-01-01", "2100-01-01", "BM/1"));
    }

    void kontrakBayar()
    {
        // A row is kept when arkon_status is 0, as text or as number, and new_arkon_id is "0" or
        // absent. So 1 and 2 stay. Row 3 drops out because an empty new_arkon_id is not the same
        // as an absent one, 4 for its 125, 5 for having no status, 6 because " 0" is not trimmed,
        // and 7 for status 1.
        kavera->server.jawab("/api/Kontrak/getAll", ok("{'status':true,'list_data':["
                                                       "{'arkon_id':'1','arkon_status':'0','new_arkon_id':'0'},"
                                                       "{'arkon_id':'2','arkon_status':0},"
                                                       "{'arkon_id':'3','arkon_status':'0','new_arkon_id':''},"
                                                       "{'arkon_id':'4','arkon_status':'0','new_arkon_id':'125'},"
                                                       "{'arkon_id':'5','new_arkon_id':'0'},"
                                                       "{'arkon_id':'6','arkon_status':' 0','new_arkon_id':'0'},"
                                                       "{'arkon_id':'7','arkon_status':'1','new_arkon_id':'0'}]}"));
        KaveraApi api(uji::sesiKasir());
        QStringList id;
        for (const KontrakBayar &k : tunggu(api.fetchKontrakBayar(QStringLiteral("11"))))
            id << k.id();
        QCOMPARE(id, QStringList({"1", "2"}));
    }

    void tunggakan()
    {
        KaveraApi api(uji::sesiKasir());
        kavera->server.jawab("/api/Pembayaran_konsumen/get_tunggakkan",
                             ok("{'status':true,'data':{'ppn_persen':'11','termin':[{'arkond_id':'7'}]}}"));
        const Tunggakan t = tunggu(api.fetchTunggakan(QStringLiteral("812")));
        QCOMPARE(t.termin.size(), 1);
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}, {"arkon_id", "812"}}));
        // An empty list where the object should be is reported as a message for the user, while a
        // termin that is not a list, as in the next answer, raises DataTidakValid.
        kavera->server.jawab("/api/Pembayaran_konsumen/get_tunggakkan", ok("{'status':true,'data':[]}"));
        QCOMPARE(pesan(api.fetchTunggakan(QStringLiteral("812"))), QStringLiteral("Data tagihan tidak ditemukan."));
        kavera->server.jawab("/api/Pembayaran_konsumen/get_tunggakkan", ok("{'status':true,'data':{'termin':5}}"));
        QVERIFY_THROWS_EXCEPTION(DataTidakValid, tunggu(api.fetchTunggakan(QStringLiteral("812"))));
    }

    void rekening()
    {
        kavera->server.jawab("/api/Ctrl_11800_list/list_rekening",
                             ok("{'status':true,'daftarrekening':[{'rek_id':'21','rek_nomor':'123'}]}"));
        KaveraApi api(uji::sesiKasir());
        QCOMPARE(tunggu(api.fetchRekeningProyek(QStringLiteral("11")))[0].id, QStringLiteral("21"));
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"},
                                                        {"bnk_stat", ""},
                                                        {"prj_id", "11"},
                                                        {"norek", ""},
                                                        {"rek_nonaktif", "0"},
                                                        {"bnk_id", ""},
                                                        {"sumber", ""},
                                                        {"rek_jenis", ""}}));
        // The answer set above stays in force, so this second call gets the same single account.
        QCOMPARE(tunggu(api.fetchRekeningBayar()).size(), 1);
        // Index 2 is prj_id in the field order above. Without a project the field is still sent,
        // but empty.
        QCOMPARE(kavera->server.terakhir().form[2], (QPair<QString, QString>("prj_id", "")));

        kavera->server.jawab("/api/Ctrl_11800_list/list_metode_bayar",
                             ok("{'status':true,'daftarMetodeBayar':[{'cons_id':'3','cons_nm':'TRANSFER'}]}"));
        QCOMPARE(tunggu(api.fetchMetodeBayar())[0].id, QStringLiteral("3"));
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}}));
    }

    void nomorBukti_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        // The test puts the result or the exception's message into the same text, so one column
        // covers both.
        QTest::addColumn<QString>("harap"); // the number, or the failure
        // The server may answer with a bare JSON text or with an object holding data; in both
        // forms the spaces around the number are trimmed.
        QTest::newRow("teks json") << JawabanUji::json(j("'  BM/GAR/2403/0008  '")) << "BM/GAR/2403/0008";
        QTest::newRow("objek") << JawabanUji::json(j("{'status':true,'data':' KM/1 '}")) << "KM/1";
        QTest::newRow("ditolak tanpa pesan") << JawabanUji::json(j("{'status':false}")) << "Nomor bukti ditolak.";
        QTest::newRow("ditolak") << JawabanUji::json(j("{'status':false,'message':'Rekening tutup'}"))
                                 << "Rekening tutup";
        QTest::newRow("data null") << JawabanUji::json(j("{'status':true,'data':null}")) << "Nomor bukti kosong.";
        // 12 is valid JSON but neither a text nor an object, so it ends as an empty number, not as
        // an unrecognised answer like the next row.
        QTest::newRow("angka") << JawabanUji::json(j("12")) << "Nomor bukti kosong.";
        QTest::newRow("bukan json") << JawabanUji::dengan(200, "BM/1", "text/html")
                                    << "Respons nomor bukti tidak dikenali.";
        QTest::newRow("terputus") << JawabanUji::terputus() << "Tidak dapat terhubung ke server.";
    }
    void nomorBukti()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(QString, harap);
        kavera->server.jawab("/api/Ctrl_global/p_load_nobkt_Byr", jawaban);
        KaveraApi api(uji::sesiKasir());
        QString hasil;
        try {
            hasil = tunggu(api.fetchNomorBuktiBayar(QStringLiteral("BM"), QStringLiteral("11"), QStringLiteral("21"),
                                                    QDate(2024, 3, 9)));
        } catch (const ApiException &e) {
            hasil = e.message;
        }
        QCOMPARE(hasil, harap);
        // Checked for the failing rows too: the request goes out in the same form whatever the
        // answer, even when the connection is cut.
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"},
                                                        {"tgltrans", "2024-03-09"},
                                                        {"prj_id", "11"},
                                                        {"rekid", "21"},
                                                        {"kode", "BM"},
                                                        {"isHttpStatus", "true"}}));
    }

    void simpan_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<bool>("berhasil");
        QTest::addColumn<QString>("harap");
        QTest::newRow("tanpa pesan") << JawabanUji::json(j("{'status':true}")) << true << "Pembayaran tersimpan.";
        // Markup is stripped from the server's message before it is shown.
        QTest::newRow("pesan") << JawabanUji::json(j("{'status':true,'message':'<p>OK</p>'}")) << true << "OK";
        // The texts inside errors are added after the message; the field name kui_no is not shown.
        QTest::newRow("penolakan") << JawabanUji::json(j("{'status':false,'message':'Gagal',"
                                                         "'errors':{'kui_no':'sudah dipakai'}}"))
                                   << false << "Gagal — sudah dipakai";
        // An answer did come, though with an empty body, so this is a plain failure and not an
        // unknown outcome.
        QTest::newRow("http 500") << JawabanUji::dengan(500, "", "text/html") << false << "Gagal (HTTP 500).";
        QTest::newRow("terputus") << JawabanUji::terputus() << false << kavera::pembayaranTakPasti;
    }
    void simpan()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(bool, berhasil);
        QFETCH(QString, harap);
        kavera->server.jawab("/api/Pembayaran_konsumen/create", jawaban);
        KaveraApi api(uji::sesiKasir());
        const BookingResult r = tunggu(api.createPembayaran(bodyContoh(), QStringLiteral("Sari A-1")));
        QCOMPARE(r.ok, berhasil);
        QCOMPARE(r.pesan, harap);
        // A reset after the post is an unknown outcome (Kavera may hold it); every other failure is plain.
        QCOMPARE(r.takPasti, QByteArray(QTest::currentDataTag()) == "terputus");
        // Asks for the last request to this path, because after a success the log entry may
        // already be the latest request.
        QCOMPARE(kavera->terakhirKe("/api/Pembayaran_konsumen/create").form, Medan({{"company", "KRS"},
                                                                                    {"arkon_id", "812"},
                                                                                    {"cinv_byr_no", "BM/GAR/2403/0007"},
                                                                                    {"cinv_byr_nom", "5.00"},
                                                                                    {"cinv_byr_nom_total", "5.00"}}));
        if (berhasil) {
            // The log entry may arrive after the result is returned, so the count is polled until
            // it reaches 1.
            QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
            QCOMPARE(kavera->entriLog(0), QStringLiteral("pembayaran|Sari A-1 · Bukti BM/GAR/2403/0007 · Rp 5.00"));
        } else {
            // A count of 0 proves nothing while a request may still be on its way, so the network
            // must be quiet first.
            QVERIFY(uji::tungguJaringanSepi());
            QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 0);
        }
    }

    void ubahDanHapus()
    {
        KaveraApi api(uji::sesiKasir());
        kavera->server.jawab("/api/Pembayaran_konsumen/update", ok("{'status':true}"));
        QVERIFY(tunggu(api.updatePembayaran(bodyContoh(), QString())).ok);
        QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
        // With an empty label the entry starts at the voucher number, with no separator left in
        // front. Unlike a new payment, an update logs no amount.
        QCOMPARE(kavera->entriLog(0), QStringLiteral("ubah_pembayaran|Bukti BM/GAR/2403/0007"));

        // The correction posts to the same path as updatePembayaran, which makes two requests
        // there. That it logs nothing is checked at the end, once the network is quiet.
        QCOMPARE(tunggu(api.ubahPembayaran(bodyContoh())).pesan, QStringLiteral("Pembayaran tersimpan."));
        QCOMPARE(kavera->server.jumlah("/api/Pembayaran_konsumen/update"), 2);

        kavera->server.jawab("/api/Pembayaran_konsumen/delete", ok("{'status':true}"));
        QVERIFY(tunggu(api.hapusPembayaran(QStringLiteral("Salah input"), QStringLiteral("55"),
                                           QStringLiteral("Sari A-1"), QStringLiteral("BM/1")))
                    .ok);
        // Of the four arguments, the reason and the id are posted; the label and the voucher
        // number appear in the log entry instead.
        QCOMPARE(kavera->terakhirKe("/api/Pembayaran_konsumen/delete").form,
                 Medan({{"company", "KRS"}, {"cinv_byr_id", "55"}, {"alasan", "Salah input"}}));
        // One entry from the update and one from the delete, so the delete is entry 1, counted
        // from 0.
        QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 2);
        QCOMPARE(kavera->entriLog(1), QStringLiteral("hapus_pembayaran|Sari A-1 · Bukti BM/1 · Alasan: Salah input"));
        // The correction writes no entry of its own.
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 2);
    }

    void detailUbah()
    {
        KaveraApi api(uji::sesiKasir());
        kavera->server.jawab("/api/Pembayaran_konsumen/edit",
                             ok("{'status':true,'data':{'cinv_byr_id':'55','termin_edit':[{'nom_bayar':'10'}]}}"));
        const EditPembayaran e = tunggu(api.detailUbahPembayaran(QStringLiteral("55")));
        QCOMPARE(e.id(), QStringLiteral("55"));
        QVERIFY(!e.alasanTidakBisa());
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}, {"cinv_byr_id", "55"}}));
        // A text in place of the object raises DataTidakValid, so the edit page never gets a
        // half-read payment.
        kavera->server.jawab("/api/Pembayaran_konsumen/edit", ok("{'status':true,'data':'x'}"));
        QVERIFY_THROWS_EXCEPTION(DataTidakValid, tunggu(api.detailUbahPembayaran(QStringLiteral("55"))));
    }

    // The post went out and no answer came: Kavera may hold the payment under its voucher
    // number, so the result says the outcome is unknown instead of inviting a new number.
    void simpanWaktuHabis()
    {
        // The delayed answer is a success, so the unknown outcome below can come from the time
        // limit alone.
        kavera->server.jawab("/api/Pembayaran_konsumen/create", JawabanUji::json(j("{'status':true}")).ditunda(2500));
        ApiUji api(uji::sesiKasir());
        const BookingResult r = tunggu(api._createPembayaran(bodyContoh(), QString(), 1));
        QVERIFY(!r.ok);
        QVERIFY(r.takPasti);
        QCOMPARE(r.pesan, kavera::pembayaranTakPasti);
        // Exactly one post: sending again by itself could enter the payment twice.
        QCOMPARE(kavera->server.jumlah("/api/Pembayaran_konsumen/create"), 1);
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 0);
    }

    // A delete that went out and got no answer may have landed: the outcome is unknown (the page
    // reloads) rather than a failure inviting a retry that Kavera would answer with "not found".
    void hapusWaktuHabis()
    {
        kavera->server.jawab("/api/Pembayaran_konsumen/delete", JawabanUji::json(j("{'status':true}")).ditunda(2500));
        ApiUji api(uji::sesiKasir());
        // hapusPembayaran is given no limit as an argument, so the limit is set on the object, and
        // this must happen before the call.
        api._batasSimpan = 1;
        const BookingResult r = tunggu(
            api.hapusPembayaran(QStringLiteral("salah"), QStringLiteral("55"), QString(), QStringLiteral("BM/1")));
        QVERIFY(!r.ok);
        QVERIFY(r.takPasti);
        QCOMPARE(r.pesan, kavera::hapusTakPasti);
        // The delete is not repeated after the time runs out, and since its outcome is unknown no
        // log entry is written either.
        QCOMPARE(kavera->server.jumlah("/api/Pembayaran_konsumen/delete"), 1);
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 0);
    }
};

// Starts a QCoreApplication, which gives the network calls an event loop without needing a
// display. The moc include below is required because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(KaveraApiBayarTest)
#include "kavera_api_bayar_test.moc"
