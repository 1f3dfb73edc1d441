/*
 * Checks the contract calls of KaveraApi against a test server: the list, the detail, the proposed
 * number and the creation of a contract. The reading tests swap the server's answer between calls
 * to show which shapes are accepted, which become an error, and what is served from the cache once
 * the server is gone. The creating tests tell a success, a plain failure and an unknown outcome
 * apart and tie the log entry to the success alone.
 */
#include <QObject>

#include <QTest>

#include "json_uji.h"
#include "kavera_uji.h"
#include "models/kontrak.h"
#include "services/kavera_api.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;
using lotwise::uji::pesan;
using lotwise::uji::tunggu;

namespace {

using Medan = QList<QPair<QString, QString>>;

// Makes two inherited members callable from the tests and takes over the constructors. It
// overrides nothing, so what runs is the code of KaveraApi itself.
class ApiUji : public KaveraApi {
public:
    using KaveraApi::_createKontrak;
    using KaveraApi::_kontrakSemua;
    using KaveraApi::KaveraApi;
};

// The complete form of the contract list, in posting order. Without a period is_periode is an
// empty string here, where the booking list sends 0, so the two helpers cannot be merged as they
// are.
Medan medanKontrak(const QString &periode, const QString &awal, const QString &akhir, const QString &blok)
{
    return {{"company", "KRS"},      {"prj_id", "11"},         {"arkon_no", ""},      {"is_periode", periode},
            {"tanggal_awal", awal},  {"tanggal_akhir", akhir}, {"cus_nm", ""},        {"mrk_nm", ""},
            {"sprop_blok", blok},    {"sprop_cluster", ""},    {"arkon_cr_byr", ""},  {"arkon_status", ""},
            {"arkon_va", ""},        {"arkon_id", ""},         {"cus_sumber_id", ""}, {"spjns_id", ""},
            {"isHttpStatus", "true"}};
}

const char *kDaftar = "{'status':true,'list_data':[{'arkon_id':'812','arkon_no':'KTR/GAR/2601/0003'},"
                      "{'arkon_id':'813','arkon_no':'KTR/GAR/2601/0004'}]}";

QStringList daftarNomor(const QList<KontrakRingkas> &daftar)
{
    QStringList n;
    for (const KontrakRingkas &k : daftar)
        n << k.nomor();
    return n;
}

// A sample contract as a caller would pass it, without company. Its contract number, booking
// number and prj_id turn up again in the expected log entry, so changing them here means changing
// that text too.
FormBody bodyContoh()
{
    return FormBody{{"arkon_id", "0"}, {"arkon_no", "KTR/GAR/2603/0001"}, {"prj_id", "11"}, {"book_no", "BK/GAR/0004"}};
}

} // namespace

class KaveraApiKontrakTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;

private slots:
    void init() { kavera = std::make_unique<uji::KaveraUji>(); }
    void cleanup() { kavera.reset(); }

    // A single date is dropped just as in the booking list: the period is sent when both ends are
    // known and is otherwise left empty. The block filter does not depend on it, as the last row
    // shows.
    void daftarMedan_data()
    {
        QTest::addColumn<bool>("adaDari");
        QTest::addColumn<bool>("adaSampai");
        QTest::addColumn<QString>("blok");
        QTest::addColumn<QString>("periode");
        QTest::addColumn<QString>("awal");
        QTest::addColumn<QString>("akhir");
        QTest::newRow("tanpa periode") << false << false << ""
                                       << ""
                                       << ""
                                       << "";
        QTest::newRow("hanya dari") << true << false << ""
                                    << ""
                                    << ""
                                    << "";
        QTest::newRow("hanya sampai") << false << true << ""
                                      << ""
                                      << ""
                                      << "";
        QTest::newRow("periode") << true << true << ""
                                 << "1"
                                 << "2026-03-01"
                                 << "2026-03-31";
        QTest::newRow("blok") << false << false << "A-04"
                              << ""
                              << ""
                              << "";
    }
    void daftarMedan()
    {
        QFETCH(bool, adaDari);
        QFETCH(bool, adaSampai);
        QFETCH(QString, blok);
        QFETCH(QString, periode);
        QFETCH(QString, awal);
        QFETCH(QString, akhir);
        kavera->server.jawab("/api/Kontrak/getAll", ok(kDaftar));
        KaveraApi api(uji::sesiKasir());
        const std::optional<QDate> dari = adaDari ? std::optional(QDate(2026, 3, 1)) : std::nullopt;
        const std::optional<QDate> sampai = adaSampai ? std::optional(QDate(2026, 3, 31)) : std::nullopt;
        const QList<KontrakRingkas> daftar = tunggu(api.fetchKontrak(QStringLiteral("11"), dari, sampai, blok));
        // The canned rows carry no block, yet both are expected back even for A-04: the client
        // passes the filter on in sprop_blok and does not apply it to the answer.
        QCOMPARE(kavera->server.terakhir().form, medanKontrak(periode, awal, akhir, blok));
        QCOMPARE(daftarNomor(daftar), QStringList({"KTR/GAR/2601/0003", "KTR/GAR/2601/0004"}));
    }

    // The order matters: the good list has to be fetched and written before the server is cut off,
    // because the offline part reads what that fetch left behind.
    void daftarKosongDanCache()
    {
        KaveraApi api(uji::sesiKasir());
        kavera->server.jawab("/api/Kontrak/getAll", ok("{'status':false,'message':'Data tidak ditemukan'}"));
        QVERIFY(tunggu(api.fetchKontrak(QStringLiteral("11"))).isEmpty());

        kavera->server.jawab("/api/Kontrak/getAll", ok(kDaftar));
        QCOMPARE(tunggu(api.fetchKontrak(QStringLiteral("11"))).size(), 2);
        // Cache writes are queued, so the fetch can return before its answer is stored. Without
        // this wait the offline read below could find nothing.
        uji::tungguAntrianTulis();
        // Kavera gone: the same request is answered from the cache, marked offline.
        kavera->server.jawab("/api/Kontrak/getAll", JawabanUji::terputus());
        QCOMPARE(tunggu(api.fetchKontrak(QStringLiteral("11"))).size(), 2);
        QVERIFY(KaveraApi::offlineSejak.value().has_value());
        // Project 14 was never fetched, so there is no stored answer for it. The list of project
        // 11 must not be handed out in its place, and the call fails.
        QCOMPARE(pesan(api.fetchKontrak(QStringLiteral("14"))), kavera::tidakTerhubung);
    }

    // The rows come back raw, as Baris, and are read by key. The form equals that of a list
    // without dates or block, so nothing narrows the result.
    void semuaKontrak()
    {
        kavera->server.jawab("/api/Kontrak/getAll", ok(kDaftar));
        ApiUji api(uji::sesiKasir());
        const QList<Baris> rows = tunggu(api._kontrakSemua(QStringLiteral("11")));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(baca::s(rows[1], "arkon_id"), QStringLiteral("813"));
        QCOMPARE(kavera->server.terakhir().form, medanKontrak("", "", "", ""));
    }

    // The contract may come as an object or as the first item of a list. Text, an empty list, a
    // list of text and a missing key all count as not found, while a refusal keeps the server's
    // own message.
    void detail_data()
    {
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<QString>("harap"); // the contract's number, or the failure
        QTest::newRow("daftar satu")
            << j("{'status':true,'kontrak':[{'arkon_id':'812','arkon_no':'K-1',"
                 "'jadwal_pembayaran_cicilan':[{'arkond_termin':'1'},{'arkond_termin':'2'}]}]}")
            << "K-1";
        QTest::newRow("objek") << j("{'status':true,'kontrak':{'arkon_no':'K-2'}}") << "K-2";
        QTest::newRow("daftar kosong") << j("{'status':true,'kontrak':[]}") << "Kontrak tidak ditemukan.";
        QTest::newRow("teks") << j("{'status':true,'kontrak':'kosong'}") << "Kontrak tidak ditemukan.";
        QTest::newRow("daftar teks") << j("{'status':true,'kontrak':['K-3']}") << "Kontrak tidak ditemukan.";
        QTest::newRow("tanpa kunci") << j("{'status':true}") << "Kontrak tidak ditemukan.";
        QTest::newRow("penolakan") << j("{'status':false,'message':'Data kontrak tidak ditemukan'}")
                                   << "Data kontrak tidak ditemukan";
    }
    void detail()
    {
        QFETCH(QByteArray, jawaban);
        QFETCH(QString, harap);
        kavera->server.jawab("/api/Kontrak/getById", JawabanUji::json(jawaban));
        KaveraApi api(uji::sesiKasir());
        QString hasil;
        // Both outcomes end up in hasil, the contract number on success and the exception's
        // message on failure, so one column can hold the expectation for each row.
        try {
            const KontrakDetail d = tunggu(api.fetchKontrakDetail(QStringLiteral("812")));
            hasil = d.s("arkon_no");
            // Only the K-1 answer includes a schedule, so its two instalments are checked for that
            // row alone.
            if (hasil == u"K-1")
                QCOMPARE(d.jadwal.size(), 2);
        } catch (const ApiException &e) {
            hasil = e.message;
        }
        QCOMPARE(hasil, harap);
        // Stands after the try block so that the request is checked for the failing rows as well.
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}, {"arkon_id", "812"}}));
    }

    void detailJadwalRusakDanCache()
    {
        KaveraApi api(uji::sesiKasir());
        kavera->server.jawab("/api/Kontrak/getById",
                             ok("{'status':true,'kontrak':[{'arkon_id':'9','jadwal_pembayaran_cicilan':'x'}]}"));
        // A schedule that is text instead of a list raises DataTidakValid; it is not treated as an
        // empty schedule, which would hide the instalments from the user.
        QVERIFY_THROWS_EXCEPTION(DataTidakValid, tunggu(api.fetchKontrakDetail(QStringLiteral("9"))));

        kavera->server.jawab("/api/Kontrak/getById", ok("{'status':true,'kontrak':[{'arkon_no':'K-8'}]}"));
        // This answer has no schedule key at all and is still accepted: a missing schedule is
        // allowed, a malformed one is not.
        QCOMPARE(tunggu(api.fetchKontrakDetail(QStringLiteral("8"))).s("arkon_no"), QStringLiteral("K-8"));
        // Lets the queued write of contract 8 finish before the connection is cut, so the last
        // read can be answered from the cache.
        uji::tungguAntrianTulis();
        kavera->server.jawab("/api/Kontrak/getById", JawabanUji::terputus());
        QCOMPARE(tunggu(api.fetchKontrakDetail(QStringLiteral("8"))).s("arkon_no"), QStringLiteral("K-8"));
    }

    // The number is taken as text with outer spaces removed, and a JSON number is converted, so
    // 1207 gives "1207". A missing or null number gives an empty string and not an error, which
    // callers must be ready for.
    void nomor_data()
    {
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<QString>("harap");
        QTest::newRow("teks") << j("{'status':true,'new_kontrak_nomor':' KTR/GAR/2603/0002 '}") << "KTR/GAR/2603/0002";
        QTest::newRow("angka") << j("{'status':true,'new_kontrak_nomor':1207}") << "1207";
        QTest::newRow("tanpa kunci") << j("{'status':true}") << "";
        QTest::newRow("null") << j("{'status':true,'new_kontrak_nomor':null}") << "";
    }
    void nomor()
    {
        QFETCH(QByteArray, jawaban);
        QFETCH(QString, harap);
        kavera->server.jawab("/api/Kontrak/getKontrak_nomor", JawabanUji::json(jawaban));
        KaveraApi api(uji::sesiKasir());
        // The first argument is sent as prop_id and the second as prj_id; both are strings, so the
        // compiler would not notice a swap. The date goes out zero-padded, 9 March as 2026-03-09.
        QCOMPARE(tunggu(api.fetchNomorKontrak(QStringLiteral("5004"), QStringLiteral("11"), QDate(2026, 3, 9))), harap);
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"},
                                                        {"arkon_tgl", "2026-03-09"},
                                                        {"prj_id", "11"},
                                                        {"mrk_id", ""},
                                                        {"prop_id", "5004"}}));
    }

    void buat_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<bool>("berhasil");
        QTest::addColumn<QString>("harap");
        QTest::newRow("tanpa pesan") << JawabanUji::json(j("{'status':true}")) << true << "Kontrak berhasil dibuat.";
        // The double space is intended: each tag is replaced by a space, and the one for <b> lands
        // next to the space already there. The space left by the closing tag is trimmed off the
        // end.
        QTest::newRow("pesan") << JawabanUji::json(j("{'status':true,'message':'Data berhasil <b>disimpan</b>'}"))
                               << true << "Data berhasil  disimpan";
        // Field errors are appended to the message after a dash. The entry x has an empty text and
        // must add nothing, not even a second dash.
        QTest::newRow("penolakan") << JawabanUji::json(j("{'status':false,'message':'Nomor kontrak sudah digunakan.',"
                                                         "'errors':{'arkon_no':'Nomor dipakai','x':''}}"))
                                   << false << "Nomor kontrak sudah digunakan. — Nomor dipakai";
        QTest::newRow("http 500") << JawabanUji::dengan(500, "", "text/html") << false << "Gagal (HTTP 500).";
        // With no message to show, the text falls back to the HTTP status. It reads 200 here
        // because the refusal is in the body and not in the status.
        QTest::newRow("ditolak tanpa pesan") << JawabanUji::json(j("{'status':false}")) << false << "Gagal (HTTP 200).";
        QTest::newRow("terputus") << JawabanUji::terputus() << false << kavera::kontrakTakPasti;
    }
    void buat()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(bool, berhasil);
        QFETCH(QString, harap);
        kavera->server.jawab("/api/Kontrak/create", jawaban);
        KaveraApi api(uji::sesiKasir());
        const BookingResult r = tunggu(api.createKontrak(bodyContoh()));
        QCOMPARE(r.ok, berhasil);
        QCOMPARE(r.pesan, harap);
        // A reset after the post is an unknown outcome (Kavera may hold it); every other failure is plain.
        QCOMPARE(r.takPasti, QByteArray(QTest::currentDataTag()) == "terputus");
        const QList<uji::PermintaanTercatat> kirim = kavera->ke("/api/Kontrak/create");
        // Guards the call to last below, which must not be made on an empty list.
        QVERIFY(!kirim.isEmpty());
        QCOMPARE(kirim.last().form, Medan({{"company", "KRS"},
                                           {"arkon_id", "0"},
                                           {"arkon_no", "KTR/GAR/2603/0001"},
                                           {"prj_id", "11"},
                                           {"book_no", "BK/GAR/0004"}}));
        if (berhasil) {
            // Polled because the entry may arrive after the save has returned; it is read only
            // when the count is right.
            QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
            // With true as second argument the entry gets a third part, here 11, the prj_id from
            // the posted body.
            QCOMPARE(kavera->entriLog(0, true),
                     QStringLiteral("kontrak|Kontrak KTR/GAR/2603/0001 · booking BK/GAR/0004|11"));
        } else {
            // An entry is sent before the save returns: none is on its way.
            QVERIFY(uji::tungguJaringanSepi());
            QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 0);
        }
    }

    // The post went out and no answer came: Kavera may hold the contract, so the result says
    // that the outcome is unknown rather than inviting the same post again.
    void buatWaktuHabis()
    {
        // The answer would be a success, but it is delayed beyond the limit of 1 passed below, so
        // the client gives up first and must not report what it never received.
        kavera->server.jawab("/api/Kontrak/create", JawabanUji::json(j("{'status':true}")).ditunda(2500));
        ApiUji api(uji::sesiKasir());
        const BookingResult r = tunggu(api._createKontrak(bodyContoh(), 1));
        QVERIFY(!r.ok);
        QVERIFY(r.takPasti);
        // The wording is spelled out in full, so a change to the message for the user has to be
        // made here as well.
        QCOMPARE(r.pesan, QStringLiteral("Server tidak menjawab; kontrak mungkin sudah dibuat. Muat ulang daftar "
                                         "kontrak sebelum mencoba lagi."));
        // One post only: repeating it by itself could create the contract a second time.
        QCOMPARE(kavera->server.jumlah("/api/Kontrak/create"), 1);
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 0);
    }
};

QTEST_GUILESS_MAIN(KaveraApiKontrakTest)
#include "kavera_api_kontrak_test.moc"
