/*
 * Exercises the deposit-payment calls of KaveraApi against a scripted server held by the KaveraUji
 * fixture. A test first scripts the answer for a path, then builds a client on the cashier
 * session, blocks in tunggu until the call ends, and checks both the returned value and the form
 * fields the server recorded. Reads turn bad answers into exceptions or empty results, while
 * writes come back as a BookingResult whose takPasti flag separates an unknown outcome from a
 * plain refusal. Successful writes also post an entry to the activity log after the result is
 * returned, so the tests poll for it or wait for a quiet network before counting.
 */
#include <QObject>

#include <QTest>

#include "json_uji.h"
#include "kavera_uji.h"
#include "models/titipan.h"
#include "services/kavera_api.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;
using lotwise::uji::pesan;
using lotwise::uji::tunggu;

namespace {

using Medan = QList<QPair<QString, QString>>;

// Republishes the save members so a test can shorten the wait for an answer: _simpanTitipan takes
// the limit as its last argument, and _batasSimpan is a field to lower before a call. With the
// limit at 1, an answer delayed by 2500 arrives too late.
class ApiUji : public KaveraApi {
public:
    using KaveraApi::_batasSimpan;
    using KaveraApi::_simpanTitipan;
    using KaveraApi::KaveraApi;
};

// The result serves both as the key for scripting an answer and as the key for counting requests,
// so it must match the requested path exactly, leading slash included.
QByteArray jalur(const char *akhir)
{
    return QByteArray("/api/Pembayaran_titipan_konsumen/") + akhir;
}

// Lists are compared element by element, so the order here is part of the expectation and must
// follow the order in which the client writes the fields. The voucher number stays empty even for
// a look-up by number. A default kontrak is a null QString, which compares equal to the empty text
// sent.
Medan medanRiwayat(const QString &awal, const QString &akhir, const QString &kontrak = QString())
{
    return {{"company", "KRS"},       {"prj_id", "11"},    {"is_periode", "1"}, {"tanggal_awal", awal},
            {"tanggal_akhir", akhir}, {"prop_ttp_no", ""}, {"cus_nm", ""},      {"kui_no", ""},
            {"arkon_no", kontrak},    {"sprop_blok", ""},  {"ju_no", ""},       {"isHttpStatus", "true"}};
}

// Holds no company field: the client puts that in front, which is why the expected forms start
// with it. The voucher number is also what the log entry shows after "Bukti".
FormBody bodyContoh()
{
    return FormBody{{"prop_ttp_no", "BM/TTP/GAR/2403/0007"}, {"arkon_id", "812"}, {"titipan_detail", "[]"}};
}

} // namespace

// Private slots are run by Qt Test as test functions, and a slot ending in _data supplies the rows
// for the slot of the same name.
class KaveraApiTitipanTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;

private slots:
    // Runs before each test function and before each data row, so request counts and log entries
    // start from zero. Checks such as "one log entry" depend on that.
    void init() { kavera = std::make_unique<uji::KaveraUji>(); }
    // The client is a local of the test function and is gone by now, so the server outlives the
    // client that talks to it.
    void cleanup() { kavera.reset(); }

    // Three rows of one payment fold into one record with their sum; "tidak ditemukan" is none.
    void riwayat()
    {
        // The rows of payment 7 are neither adjacent nor uniform: one amount is a number, the
        // others are text, and the last id has a leading space that must be trimmed before
        // grouping. The sum is 100 + 200 + 25 = 325 over 3 rows. Only the first of them carries
        // the voucher number, and the record keeps it.
        kavera->server.jawab(jalur("getAll"), ok("{'status':true,'list_pembayaran_titipan':["
                                                 "{'prop_ttp_id':'7','prop_ttp_no':'BM/1','total_pembayaran':'100'},"
                                                 "{'prop_ttp_id':'7','total_pembayaran':200},"
                                                 "{'prop_ttp_id':'9','prop_ttp_no':'BM/2','total_pembayaran':'50'},"
                                                 "{'prop_ttp_id':' 7','total_pembayaran':'25'}]}"));
        KaveraApi api(uji::sesiKasir());
        // The project id sits between the two dates in the argument list, while the form sends it
        // ahead of both.
        const QList<PembayaranTitipan> d = tunggu(api.fetchPembayaranTitipan(
            QDate(2026, 3, 1), QStringLiteral("11"), QDate(2026, 3, 31), QStringLiteral("K-9")));
        QCOMPARE(d.size(), 2);
        QCOMPARE(d[0].nomor(), QStringLiteral("BM/1"));
        QCOMPARE(d[0].total, qint64(325));
        QCOMPARE(d[0].jumlahBaris, 3);
        QCOMPARE(kavera->server.terakhir().form, medanRiwayat("2026-03-01", "2026-03-31", "K-9"));

        // This refusal means an empty period, so it must give an empty list and not an exception.
        kavera->server.jawab(jalur("getAll"), ok("{'status':false,'message':'Data tidak ditemukan'}"));
        QVERIFY(
            tunggu(api.fetchPembayaranTitipan(QDate(2026, 4, 1), QStringLiteral("11"), QDate(2026, 4, 2))).isEmpty());
    }

    // The look-up before a retried create: the voucher number over the day before to the day after.
    void cariSetelahWaktuHabis()
    {
        // BM/10 comes first and begins with BM/1, so a prefix or substring match would return id
        // 1. Only an exact comparison reaches id 2.
        kavera->server.jawab(jalur("getAll"),
                             ok("{'status':true,'list_pembayaran_titipan':[{'prop_ttp_id':'1','prop_ttp_no':'BM/10'},"
                                "{'prop_ttp_id':'2','prop_ttp_no':'BM/1'}]}"));
        KaveraApi api(uji::sesiKasir());
        const std::optional<PembayaranTitipan> p =
            tunggu(api.cariPembayaranTitipan(QStringLiteral("BM/1"), QStringLiteral("11"), QDate(2024, 3, 5)));
        QVERIFY(p);
        QCOMPARE(p->id(), QStringLiteral("2"));
        // For 5 March the range is 4 to 6 March. The number itself is not sent, so the client
        // picks the row out of the returned list.
        QCOMPARE(kavera->server.terakhir().form, medanRiwayat("2024-03-04", "2024-03-06"));
        // A number that neither row carries gives an empty optional, not an exception.
        QVERIFY(!tunggu(api.cariPembayaranTitipan(QStringLiteral("BM/3"), QStringLiteral("11"), QDate(2024, 3, 5))));
    }

    void kontrakTitipan()
    {
        // A contract is kept when its status is 0, its new_arkon_id is empty or 0, and its deposit
        // amount is above zero. Each dropped row breaks just one of these: 2 has amount 0, 3 has
        // no amount, 4 points to contract 125, and 5 has status 1. Row 6 shows that plain JSON
        // numbers are accepted as well as text.
        kavera->server.jawab("/api/Kontrak/getAll",
                             ok("{'status':true,'list_data':["
                                "{'arkon_id':'1','arkon_status':'0','new_arkon_id':'0','nom_titipan':'7500000'},"
                                "{'arkon_id':'2','arkon_status':'0','new_arkon_id':'0','nom_titipan':'0'},"
                                "{'arkon_id':'3','arkon_status':'0','new_arkon_id':''},"
                                "{'arkon_id':'4','arkon_status':'0','new_arkon_id':'125','nom_titipan':'100'},"
                                "{'arkon_id':'5','arkon_status':'1','new_arkon_id':'0','nom_titipan':'100'},"
                                "{'arkon_id':'6','arkon_status':0,'new_arkon_id':'','nom_titipan':1.6}]}"));
        KaveraApi api(uji::sesiKasir());
        QStringList id;
        for (const KontrakTitipan &k : tunggu(api.fetchKontrakTitipan(QStringLiteral("11"))))
            id << k.id();
        // The ids keep the order in which the server listed them.
        QCOMPARE(id, QStringList({"1", "6"}));
    }

    void detail()
    {
        KaveraApi api(uji::sesiKasir());
        // The bare 7 among the instalments is not an object and is skipped, so three entries give
        // two termin.
        kavera->server.jawab(jalur("get_kontrak_detail"),
                             ok("{'status':true,'data_kontrak':{'arkon_no':'K-9','detail_titipan':["
                                "{'arkond5_id':'5'},7,{'arkond5_id':'6'}]}}"));
        const DetailTitipan d = tunggu(api.fetchDetailTitipan(QStringLiteral("812")));
        QCOMPARE(d.s("arkon_no"), QStringLiteral("K-9"));
        QCOMPARE(d.termin.size(), 2);
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}, {"arkon_id", "812"}}));

        // An empty array in place of the contract object reads as a contract that was not found,
        // with a message fit for the user. A detail_titipan of the wrong shape, tried next, is
        // malformed data and raises DataTidakValid instead of passing as an empty list.
        kavera->server.jawab(jalur("get_kontrak_detail"), ok("{'status':true,'data_kontrak':[]}"));
        QCOMPARE(pesan(api.fetchDetailTitipan(QStringLiteral("812"))), QStringLiteral("Data kontrak tidak ditemukan."));
        kavera->server.jawab(jalur("get_kontrak_detail"),
                             ok("{'status':true,'data_kontrak':{'detail_titipan':{'a':1}}}"));
        QVERIFY_THROWS_EXCEPTION(DataTidakValid, tunggu(api.fetchDetailTitipan(QStringLiteral("812"))));
    }

    void nomor_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<QString>("harap"); // the number, or the failure
        // Surrounding spaces are trimmed from the number, and the next row shows a JSON number
        // turned into text.
        QTest::newRow("teks") << JawabanUji::json(j("{'status':true,'nomor_transaksi':' BM/TTP/1 '}")) << "BM/TTP/1";
        QTest::newRow("angka") << JawabanUji::json(j("{'status':true,'nomor_transaksi':125}")) << "125";
        // An absent number and an explicit null fail alike, so a caller never receives an empty
        // voucher number from these answers.
        QTest::newRow("tidak ada") << JawabanUji::json(j("{'status':true}")) << "Nomor bukti kosong.";
        QTest::newRow("null") << JawabanUji::json(j("{'status':true,'nomor_transaksi':null}")) << "Nomor bukti kosong.";
        QTest::newRow("ditolak") << JawabanUji::json(j("{'status':false,'message':'Rekening tutup'}"))
                                 << "Rekening tutup";
        QTest::newRow("terputus") << JawabanUji::terputus() << "Tidak dapat terhubung ke server.";
    }
    // Success and failure share one expected text: the returned number, or the message of the
    // caught ApiException. The form is checked for the dropped connection too, because the server
    // records the request before cutting it.
    void nomor()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(QString, harap);
        kavera->server.jawab(jalur("get_nomor_transaksi"), jawaban);
        KaveraApi api(uji::sesiKasir());
        QString hasil;
        try {
            hasil = tunggu(api.fetchNomorTitipan(QStringLiteral("11"), QStringLiteral("21"), QDate(2024, 3, 9)));
        } catch (const ApiException &e) {
            hasil = e.message;
        }
        QCOMPARE(hasil, harap);
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"},
                                                        {"bk_tgl", "2024-03-09"},
                                                        {"prj_id", "11"},
                                                        {"rek_id", "21"},
                                                        {"is_reclass", "0"}}));
    }

    void buat_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<bool>("berhasil");
        QTest::addColumn<QString>("harap");
        // When the answer has no message of its own, the client supplies this text.
        QTest::newRow("tanpa pesan") << JawabanUji::json(j("{'status':true}")) << true
                                     << "Pembayaran titipan tersimpan.";
        QTest::newRow("penolakan") << JawabanUji::json(j("{'status':false,'message':'Nomor bukti sudah dipakai.'}"))
                                   << false << "Nomor bukti sudah dipakai.";
        QTest::newRow("terputus") << JawabanUji::terputus() << false << kavera::titipanTakPasti;
    }
    // A write does not throw for a refusal or a lost connection: both come back in the result, so
    // the checks below run for all rows.
    void buat()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(bool, berhasil);
        QFETCH(QString, harap);
        kavera->server.jawab(jalur("create"), jawaban);
        KaveraApi api(uji::sesiKasir());
        const BookingResult r = tunggu(api.createPembayaranTitipan(bodyContoh(), QStringLiteral("Sari A-1")));
        QCOMPARE(r.ok, berhasil);
        QCOMPARE(r.pesan, harap);
        // A reset after the post is an unknown outcome (Kavera may hold it); every other failure is plain.
        QCOMPARE(r.takPasti, QByteArray(QTest::currentDataTag()) == "terputus");
        // Looks up the last create by path instead of the last request overall, since a log post
        // may already have followed a successful save.
        QCOMPARE(kavera->terakhirKe(jalur("create")).form, Medan({{"company", "KRS"},
                                                                  {"prop_ttp_no", "BM/TTP/GAR/2403/0007"},
                                                                  {"arkon_id", "812"},
                                                                  {"titipan_detail", "[]"}}));
        if (berhasil) {
            // The log entry is sent apart from the result, so it may arrive after tunggu returns
            // and has to be polled for.
            QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
            QCOMPARE(kavera->entriLog(0), QStringLiteral("pembayaran_titipan|Sari A-1 · Bukti BM/TTP/GAR/2403/0007"));
        } else {
            // Zero entries prove nothing while a request could still be on its way, so the network
            // must fall quiet before the count.
            QVERIFY(uji::tungguJaringanSepi());
            QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 0);
        }
    }

    // The post went out and no answer came: the deposit may exist, so the result is uncertain.
    void buatWaktuHabis()
    {
        kavera->server.jawab(jalur("create"), JawabanUji::json(j("{'status':true}")).ditunda(2500));
        ApiUji api(uji::sesiKasir());
        // The path is given without the leading "/api/" that the server sees.
        const BookingResult r =
            tunggu(api._simpanTitipan(bodyContoh(), QStringLiteral("Pembayaran_titipan_konsumen/create"), 1));
        QVERIFY(!r.ok);
        QVERIFY(r.takPasti);
        QCOMPARE(r.pesan, kavera::titipanTakPasti);
        // Exactly one post: repeating it after a timeout could record the same deposit twice.
        QCOMPARE(kavera->server.jumlah(jalur("create")), 1);
        // A success that arrives after the limit must not produce a log entry either.
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 0);
    }

    void ubahDanHapus()
    {
        KaveraApi api(uji::sesiKasir());
        kavera->server.jawab(jalur("update"), ok("{'status':true}"));
        // With an empty label the entry starts straight at "Bukti", with no separator in front.
        QVERIFY(tunggu(api.updatePembayaranTitipan(bodyContoh(), QString())).ok);
        QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
        QCOMPARE(kavera->entriLog(0), QStringLiteral("ubah_pembayaran_titipan|Bukti BM/TTP/GAR/2403/0007"));

        kavera->server.jawab(jalur("delete"), ok("{'status':true}"));
        // The arguments are reason, payment id, label and voucher number. Only the id and the
        // reason go into the form; the label and number appear in the log entry alone.
        QVERIFY(tunggu(api.hapusPembayaranTitipan(QStringLiteral("salah input"), QStringLiteral("95001"),
                                                  QStringLiteral("Sari A-1"), QStringLiteral("BM/1")))
                    .ok);
        QCOMPARE(kavera->terakhirKe(jalur("delete")).form,
                 Medan({{"company", "KRS"}, {"prop_ttp_id", "95001"}, {"alasan", "salah input"}}));
        // The count is cumulative within this test: one entry from the edit, one from the delete.
        // The refused delete further down must leave it at 2.
        QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 2);
        QCOMPARE(kavera->entriLog(1),
                 QStringLiteral("hapus_pembayaran_titipan|Sari A-1 · Bukti BM/1 · Alasan: salah input"));

        kavera->server.jawab(jalur("delete"), ok("{'status':false,'message':'Terkunci'}"));
        QCOMPARE(
            tunggu(api.hapusPembayaranTitipan(QStringLiteral("x"), QStringLiteral("1"), QString(), QString())).pesan,
            QStringLiteral("Terkunci"));
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 2);
    }

    void detailUbah()
    {
        KaveraApi api(uji::sesiKasir());
        kavera->server.jawab(
            jalur("getBy_id"),
            ok("{'status':true,'pembayaran_titipan':{'prop_ttp_id':'55','detail':[{'arkond5_id':'5'}]},"
               "'editable':{'allow_edit':true}}"));
        const EditTitipan e = tunggu(api.detailUbahTitipan(QStringLiteral("55")));
        QCOMPARE(e.id(), QStringLiteral("55"));
        // An empty reason means the payment may be edited, here because allow_edit is true.
        QVERIFY(!e.alasanTidakBisa());
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}, {"prop_ttp_id", "55"}}));
        // A detail that is not a list, and then an answer with no payment object at all, both
        // raise DataTidakValid, so an edit form is never opened on half-read data.
        kavera->server.jawab(jalur("getBy_id"), ok("{'status':true,'pembayaran_titipan':{'detail':'x'}}"));
        QVERIFY_THROWS_EXCEPTION(DataTidakValid, tunggu(api.detailUbahTitipan(QStringLiteral("55"))));
        kavera->server.jawab(jalur("getBy_id"), ok("{'status':true}"));
        QVERIFY_THROWS_EXCEPTION(DataTidakValid, tunggu(api.detailUbahTitipan(QStringLiteral("55"))));
    }

    // A delete or an edit that went out and got no answer may have landed: the outcome is unknown.
    void tulisWaktuHabis_data()
    {
        // The flag selects the path, the call and the expected message together.
        QTest::addColumn<bool>("hapus");
        QTest::newRow("hapus") << true;
        QTest::newRow("ubah") << false;
    }
    void tulisWaktuHabis()
    {
        QFETCH(bool, hapus);
        const QByteArray path = jalur(hapus ? "delete" : "update");
        kavera->server.jawab(path, JawabanUji::json(j("{'status':true}")).ditunda(2500));
        ApiUji api(uji::sesiKasir());
        // The public calls below are given no limit argument, so the field has to be lowered
        // before they start.
        api._batasSimpan = 1;
        const BookingResult r = hapus ? tunggu(api.hapusPembayaranTitipan(QStringLiteral("salah"), QStringLiteral("9"),
                                                                          QString(), QStringLiteral("BM/1")))
                                      : tunggu(api.updatePembayaranTitipan(bodyContoh(), QString()));
        QVERIFY(!r.ok);
        QVERIFY(r.takPasti);
        // Delete and edit have separate texts for the unknown outcome, so the user is told which
        // action to check.
        QCOMPARE(r.pesan, hapus ? kavera::hapusTakPasti : kavera::ubahTitipanTakPasti);
        // Neither write is repeated after the timeout.
        QCOMPARE(kavera->server.jumlah(path), 1);
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 0);
    }
};

// Builds a main with an event loop but no GUI. The moc output is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(KaveraApiTitipanTest)
#include "kavera_api_titipan_test.moc"
