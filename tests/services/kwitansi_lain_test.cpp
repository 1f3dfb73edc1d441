/*
 * Checks the other receipts from the record up to the exchange with the server. The first tests
 * need no network: they feed literal answers and records to the parsing, writing, number clash,
 * search, sort and print data functions and compare exact results. The last ones run
 * KwitansiLainApi against a local test server, which must be given its answer for a path before
 * the client calls it; the request it recorded is then inspected. Most tests start from the record
 * of contoh() and change the fields that matter to them.
 */
#include <QObject>
#include <QTest>

#include <boost/json.hpp>

#include "kavera_uji.h"
#include "services/http.h"
#include "services/kwitansi.h"
#include "services/kwitansi_lain.h"
#include "services/pendamping.h"
#include "sesi_contoh.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::pesan;
using lotwise::uji::tunggu;

namespace bj = boost::json;

namespace {

// The result is dereferenced without a check, so the text must be a valid JSON object.
bj::object objek(const char *teks)
{
    return *json::uraiObjek(teks);
}

// A cash receipt that nevertheless carries a sender bank and a transfer date. toJson() and
// dataKwitansi() rely on this: they show that both are dropped for cash and come back once the
// method is a transfer.
KwitansiLain contoh()
{
    KwitansiLain k;
    k.proyek = QStringLiteral("11");
    k.proyekNama = QStringLiteral("Griya Asri");
    k.nomor = QStringLiteral("KWT/GAR/0012");
    k.tanggal = QDateTime(QDate(2025, 4, 3), QTime(0, 0));
    k.nama = QStringLiteral("Budi");
    k.nominal = 1500000;
    k.jenis = QStringLiteral("Biaya Pasang Listrik");
    k.guna = QStringLiteral("BIAYA PASANG LISTRIK a/n BUDI");
    k.metode = QStringLiteral("TUNAI");
    k.blok = QStringLiteral("DG-28");
    k.bankPengirim = QStringLiteral("BCA");
    k.tanggalTransfer = QDate(2025, 4, 2);
    k.oleh = QStringLiteral("Sari");
    return k;
}

// Gives the serialised bytes, so that a comparison also covers the order of the keys and the type
// of each value.
QByteArray tulis(const bj::object &o)
{
    return QByteArray::fromStdString(json::tulis(o));
}

} // namespace

class KwitansiLainTest : public QObject {
    Q_OBJECT

private slots:
    // ---- reading an answer

    void jawab_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("galat"); // empty: success

        QTest::newRow("sukses") << 200 << QByteArray(R"({"status":true})") << QString();
        // Success needs the JSON value true: the text "true" and the number 1 both count as a
        // failure, even with HTTP 200.
        QTest::newRow("status teks") << 200 << QByteArray(R"({"status":"true"})")
                                     << QStringLiteral("Gagal (HTTP 200).");
        QTest::newRow("status angka") << 200 << QByteArray(R"({"status":1})") << QStringLiteral("Gagal (HTTP 200).");
        // A 404 whose body is not JSON is reported as a server that does not know this service.
        // With a message in the body, as in the next row, that message is shown.
        QTest::newRow("404 html") << 404 << QByteArray("<html>Not Found</html>")
                                  << QStringLiteral(
                                         "Server belum mendukung kwitansi lain-lain — perbarui aplikasi/server.");
        QTest::newRow("404 pesan") << 404 << QByteArray(R"({"message":"x"})") << QStringLiteral("x");
        QTest::newRow("500 kosong") << 500 << QByteArray() << QStringLiteral("Gagal (HTTP 500).");
        QTest::newRow("ditolak") << 200 << QByteArray(R"({"status":false,"message":"x"})") << QStringLiteral("x");
        // A null message counts as none, so the text falls back to the HTTP status.
        QTest::newRow("pesan null") << 409 << QByteArray(R"({"status":false,"message":null})")
                                    << QStringLiteral("Gagal (HTTP 409).");
        // The byte 0xff cannot occur in UTF-8. The whole body is refused for it, although its
        // status reads true.
        QTest::newRow("bukan utf8") << 200 << QByteArray("{\"status\":true,\"x\":\"\xff\"}")
                                    << QStringLiteral("Gagal (HTTP 200).");
        QTest::newRow("bukan objek") << 200 << QByteArray("[true]") << QStringLiteral("Gagal (HTTP 200).");
        QTest::newRow("bukan json") << 200 << QByteArray("status=true") << QStringLiteral("Gagal (HTTP 200).");
    }
    void jawab()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, galat);
        JawabanHttp j;
        j.status = status;
        j.body = body;
        j.headers = {{"Content-Type", "application/json"}};
        // A success row must get past the call without an exception; a failure row that does so is
        // caught by the QVERIFY2. If a success row throws, its message is compared with the empty
        // galat and the test fails there.
        try {
            KwitansiLainApi::_jawab(j);
            QVERIFY2(galat.isEmpty(), "should have failed");
        } catch (const ApiException &e) {
            QCOMPARE(e.message, galat);
        }
    }

    // ---- records

    void dariJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("nominal");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("metode");
        QTest::addColumn<QDateTime>("tanggal");

        // The date a record gets when its own is absent or unreadable, as with "kemarin" below.
        const QDateTime bawaan(QDate(2000, 1, 1), QTime(0, 0));
        const QDateTime tgl(QDate(2025, 4, 3), QTime(0, 0));
        QTest::newRow("teks 500") << QByteArray(R"({"nominal":"500","tanggal":"2025-04-03"})") << qint64(500)
                                  << QString() << QStringLiteral("TUNAI") << tgl;
        // An amount may come as text or as a whole number, and a numeric id becomes text.
        QTest::newRow("angka 500") << QByteArray(R"({"nominal":500,"id":12})") << qint64(500) << QStringLiteral("12")
                                   << QStringLiteral("TUNAI") << bawaan;
        // A thousands separator is not understood: "1.500" gives 0, not 1500. The method loses its
        // outer blanks but keeps its case.
        QTest::newRow("ribuan") << QByteArray(R"({"nominal":"1.500","metode":" Transfer BCA "})") << qint64(0)
                                << QString() << QStringLiteral("Transfer BCA") << bawaan;
        // 500.0 is a floating-point value in JSON and gives 0, not 500.
        QTest::newRow("pecahan") << QByteArray(R"({"nominal":500.0,"tanggal":"kemarin"})") << qint64(0) << QString()
                                 << QStringLiteral("TUNAI") << bawaan;
        // Blanks around the amount are ignored and a minus sign is kept. A date with a time part
        // is read too.
        QTest::newRow("tanda") << QByteArray(R"({"nominal":" -25 ","tanggal":"2025-04-03T00:00:00"})") << qint64(-25)
                               << QString() << QStringLiteral("TUNAI") << tgl;
        // Twenty digits exceed the qint64 maximum of 9223372036854775807, so the amount is 0 and
        // not a wrapped or clipped number. A null method becomes TUNAI, as an absent one does.
        QTest::newRow("terlalu besar") << QByteArray(R"({"nominal":"99999999999999999999","metode":null})") << qint64(0)
                                       << QString() << QStringLiteral("TUNAI") << bawaan;
    }
    void dariJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, nominal);
        QFETCH(QString, id);
        QFETCH(QString, metode);
        QFETCH(QDateTime, tanggal);
        const KwitansiLain k = KwitansiLain::dariJson(objek(json.constData()));
        QCOMPARE(k.nominal, nominal);
        QCOMPARE(k.id, id);
        QCOMPARE(k.metode, metode);
        QCOMPARE(k.tanggal, tanggal);
        // No row holds a transfer date, and unlike the receipt date it gets no default.
        QVERIFY(!k.tanggalTransfer);
    }

    void toJson()
    {
        // A new cash receipt: no id, and no bank or transfer date even when they were set.
        KwitansiLain k = contoh();
        // Pins the exact bytes: the amount is a number, the date has no time, and fields without a
        // value are written as empty text and not left out.
        QCOMPARE(
            tulis(k.toJson()),
            QByteArray(R"({"proyek":"11","proyek_nama":"Griya Asri","nomor":"KWT/GAR/0012","tanggal":"2025-04-03",)"
                       R"("nama":"Budi","nominal":1500000,"jenis":"Biaya Pasang Listrik",)"
                       R"("guna":"BIAYA PASANG LISTRIK a/n BUDI","metode":"TUNAI","blok":"DG-28","tipe":"",)"
                       R"("bank_pengirim":"","tanggal_transfer":"","catatan":""})"));
        // With an id the record is an existing one, and "Transfer BCA" counts as a transfer, so
        // the bank and date set in contoh() now appear.
        k.id = QStringLiteral("7");
        k.metode = QStringLiteral("Transfer BCA");
        const bj::object o = k.toJson();
        QCOMPARE(json::q(o.at("id").as_string()), QStringLiteral("7"));
        QCOMPARE(json::q(o.at("bank_pengirim").as_string()), QStringLiteral("BCA"));
        QCOMPARE(json::q(o.at("tanggal_transfer").as_string()), QStringLiteral("2025-04-02"));
        QVERIFY(!o.contains("oleh") && !o.contains("diubah_oleh"));
        // And back: what is written reads as the same receipt, but for the server's fields.
        KwitansiLain balik = KwitansiLain::dariJson(o);
        // The cashier is not written by toJson(), so it has to be cleared here for the two records
        // to be equal.
        k.oleh.clear();
        QCOMPARE(balik, k);

        QVERIFY(metodeTransfer(QStringLiteral("Transfer BCA")));
        QVERIFY(!metodeTransfer(QStringLiteral("Tunai")));
        QVERIFY(!metodeTransfer(QString()));
    }

    void gunaOtomatis()
    {
        // Kind, block and payer are put in capitals, while the type is trimmed and keeps its case.
        QCOMPARE(gunaKwitansiLain(QStringLiteral("Biaya Pasang Listrik"), QStringLiteral(" 32/60 Anggrek "),
                                  QStringLiteral("dg-28"), QStringLiteral("budi")),
                 QStringLiteral("BIAYA PASANG LISTRIK - 32/60 Anggrek - DG-28 a/n BUDI"));
        // Empty parts leave no stray " - " behind, and PEMBAYARAN takes the place of a missing
        // kind.
        QCOMPARE(gunaKwitansiLain({}, {}, {}, QStringLiteral("budi")), QStringLiteral("PEMBAYARAN a/n BUDI"));
    }

    void bentrok_data()
    {
        QTest::addColumn<QString>("nomor");
        QTest::addColumn<bool>("denganDaftar");
        QTest::addColumn<bool>("ubah");
        QTest::addColumn<QStringList>("label");

        const QString lainBudi = QStringLiteral("kwitansi lain-lain Budi");
        // Three users for four matching entries: "00012 " matches after trimming, and BM/1, listed
        // twice, is reported once, at its first place.
        QTest::newRow("tiga pemakai, urutan pertama")
            << QStringLiteral("00012") << true << false << QStringList{"BM/1", "BKM/2", "kwitansi lain-lain Ani"};
        QTest::newRow("beda huruf") << QStringLiteral("abc/1") << true << false << QStringList{"BM/9"};
        // The used numbers hold an empty one, BM/3, which would match if an empty number were
        // compared.
        QTest::newRow("kosong tak diperiksa") << QString() << true << false << QStringList{};
        // Changing Budi's receipt and keeping its number: only the other receipt of the same payer
        // with the same number counts, found by id.
        QTest::newRow("nomor sendiri menurut id") << QStringLiteral("KWT-5") << true << true << QStringList{lainBudi};
        // Without the list the pair of the receipt itself is left out by label and old number.
        QTest::newRow("nomor sendiri menurut label") << QStringLiteral("KWT-5") << false << true << QStringList{};
        // Budi's receipt moves to a number that others hold. The exception for its own pair covers
        // just its label with its old number, so Ani's entry stays in the result.
        QTest::newRow("nomor penerima lain")
            << QStringLiteral("00012") << false << true << QStringList{"BM/1", "BKM/2", "kwitansi lain-lain Ani"};
    }
    void bentrok()
    {
        QFETCH(QString, nomor);
        QFETCH(bool, denganDaftar);
        QFETCH(bool, ubah);
        QFETCH(QStringList, label);
        const QList<NomorDipakai> dipakai{
            {"00012 ", "BM/1"},
            {"00012", "BKM/2"},
            {"00012", "BM/1"},
            {"ABC/1", "BM/9"},
            {"", "BM/3"},
            {"00012", "kwitansi lain-lain Ani"},
            {"KWT-5", "kwitansi lain-lain Budi"},
        };
        KwitansiLain ani;
        ani.id = QStringLiteral("1");
        ani.nama = QStringLiteral("Ani");
        ani.nomor = QStringLiteral("00012");
        KwitansiLain budi;
        budi.id = QStringLiteral("2");
        budi.nama = QStringLiteral("Budi");
        // Lower case on purpose: the used numbers have "KWT-5", so recognising the receipt's own
        // number must ignore case as well.
        budi.nomor = QStringLiteral("kwt-5");
        KwitansiLain budiLain = budi;
        // Same payer and number as budi under another id. By label the two cannot be told apart;
        // by id this one remains as a clash when budi is changed.
        budiLain.id = QStringLiteral("3");
        // No list at all differs from an empty list: nullopt selects the comparison by label and
        // old number.
        const std::optional<QList<KwitansiLain>> lainnya =
            denganDaftar ? std::optional<QList<KwitansiLain>>(QList<KwitansiLain>{ani, budi, budiLain}) : std::nullopt;
        QCOMPARE(bentrokKwitansiLain(nomor, dipakai, lainnya, ubah ? budi.id : QString(),
                                     ubah ? std::optional<KwitansiLain>(budi) : std::nullopt),
                 label);
    }

    // The page's list: search over six fields (never across two), natural order of numbers, the
    // list's order back on the third click; the index gives what the plain reading gives.
    void daftarHalaman_data()
    {
        QTest::addColumn<QString>("cari");
        QTest::addColumn<int>("klik"); // clicks on "No. KWT"
        QTest::addColumn<QStringList>("nomor");
        QTest::newRow("semua") << QString() << 0 << QStringList{"KWT-10", "00010/KWT", "KWT-2", "00009/KWT"};
        // The search text is trimmed and case is ignored: "dg" is found in the block DG-28 and in
        // the name Hendra Dg.
        QTest::newRow("blok dan nama") << QStringLiteral(" dg ") << 0 << QStringList{"00010/KWT", "KWT-2"};
        // Budi's record has the number 00009/KWT, so this text would be found if the fields were
        // simply joined into one string.
        QTest::newRow("tidak melintas") << QStringLiteral("budi00009") << 0 << QStringList{};
        // Runs of digits compare by their value: 2 comes before 10, where plain text order would
        // put KWT-10 before KWT-2. Numbers that start with a digit come before those that start
        // with a letter.
        QTest::newRow("naik") << QString() << 1 << QStringList{"00009/KWT", "00010/KWT", "KWT-2", "KWT-10"};
        QTest::newRow("turun") << QString() << 2 << QStringList{"KWT-10", "KWT-2", "00010/KWT", "00009/KWT"};
        QTest::newRow("kembali") << QString() << 3 << QStringList{"KWT-10", "00010/KWT", "KWT-2", "00009/KWT"};
    }
    void daftarHalaman()
    {
        QFETCH(QString, cari);
        QFETCH(int, klik);
        QFETCH(QStringList, nomor);
        // hari counts days after 1 April, so the list below runs from 10 April back to 7 April.
        const auto buat = [](const char *n, const char *nama, const char *blok, int hari) {
            KwitansiLain k;
            k.id = QString::fromLatin1(n);
            k.nomor = QString::fromLatin1(n);
            k.nama = QString::fromLatin1(nama);
            k.blok = QString::fromLatin1(blok);
            k.nominal = 1000;
            k.tanggal = QDateTime(QDate(2025, 4, 1).addDays(hari), QTime(0, 0));
            return k;
        };
        QList<KwitansiLain> d{buat("KWT-10", "Rina", "C-03", 9), buat("00010/KWT", "Dewi", "DG-28", 8),
                              buat("KWT-2", "Hendra Dg", "B-12", 7), buat("00009/KWT", "Budi", "A-07", 6)};
        UrutTabel u;
        // klik() returns the new state, which has to be assigned. Column 1 is the receipt number:
        // one click sorts up, two sort down, and three give the unsorted state again.
        for (int i = 0; i < klik; ++i)
            u = u.klik(1);
        QStringList polos, cepat;
        for (const KwitansiLain &k : tampilKwitansiLain(d, cari, u))
            polos.append(k.nomor);
        IndeksKwitansiLain indeks(d);
        for (const KwitansiLain &k : indeks.tampil(cari, u))
            cepat.append(k.nomor);
        QCOMPARE(polos, nomor);
        QCOMPARE(cepat, nomor);
        // Every record is worth 1000, so the total follows the rows shown: four rows give 4000, an
        // empty result 0.
        QCOMPARE(totalKwitansiLain(indeks.tampil(cari, u)), qint64(1000) * nomor.size());
    }

    void dataKwitansi()
    {
        // All three optional arguments are empty, so project name, cashier and the rest have to
        // come from the receipt itself. An empty kind gets a default name.
        KwitansiLain k = contoh();
        k.metode = QStringLiteral("TRANSFER");
        k.tanggalTransfer.reset();
        k.jenis.clear();
        DataKwitansi d = DataKwitansi::lain(k, std::nullopt, std::nullopt, std::nullopt);
        QCOMPARE(d.nomor(), k.nomor);
        QCOMPARE(d.jumlah(), qint64(1500000));
        QCOMPARE(d.jenis(), QStringLiteral("Biaya Lain-lain"));
        QCOMPARE(d.namaProyek(), QStringLiteral("Griya Asri"));
        QCOMPARE(d.kasir(), QStringLiteral("Sari"));
        QCOMPARE(d.keterangan(), k.guna);
        QCOMPARE(d.bankPengirim(), QStringLiteral("BCA"));
        // No transfer date: the receipt date stands in.
        QCOMPARE(d.tanggalTransfer(), std::optional<QDate>(QDate(2025, 4, 3)));
        k.metode = QStringLiteral("TUNAI");
        d = DataKwitansi::lain(k, std::nullopt, std::nullopt, std::nullopt);
        QVERIFY(d.bankPengirim().isEmpty());
        QVERIFY(!d.tanggalTransfer());
    }

    // ---- the client against a server

    void alamatTerkode()
    {
        // The company is put in capitals and encoded as one path segment. Left as it is, its "/"
        // would split the path and its "?" would begin a query.
        UserSession s = uji::sesiKasir();
        s.company = QStringLiteral("a/../b?x");
        const QString u = pendamping::url(QStringLiteral("api/kwitansi"), s).toString(QUrl::FullyEncoded);
        QVERIFY2(u.endsWith(QStringLiteral("/api/kwitansi/A%2F..%2FB%3FX")), qPrintable(u));
    }

    void daftar()
    {
        uji::KaveraUji kavera;
        const QByteArray path = "/api/kwitansi/" + uji::sesiKasir().company.toUpper().toUtf8();
        // The elements 7 and null are not objects and are skipped without failing the list. B
        // leads the receipts of 3 April because its time is 10:00; A comes before C because "9" is
        // greater than "8".
        kavera.server.jawab(path, JawabanUji::json(R"({"status":true,"kwitansi":[
            {"id":"9","nomor":"A","tanggal":"2025-04-03"},
            {"id":"10","nomor":"B","tanggal":"2025-04-03 10:00:00"},
            {"id":"8","nomor":"C","tanggal":"2025-04-03"},
            {"id":"11","nomor":"D"}, 7, null,
            {"id":"12","nomor":"E","tanggal":"2025-05-01"}]})"));
        KwitansiLainApi api(uji::sesiKasir());
        const QList<KwitansiLain> hasil = tunggu(api.daftar(QStringLiteral("11 &x")));
        QStringList nomor;
        for (const KwitansiLain &k : hasil)
            nomor.append(k.nomor);
        // Later first; equal dates by id compared as text; the undated last.
        QCOMPARE(nomor, (QStringList{"E", "B", "A", "C", "D"}));
        const auto r = kavera.terakhirKe(path);
        QCOMPARE(r.metode, QByteArray("GET"));
        // The blank and the "&" are encoded, so the "&" cannot begin a second parameter.
        QCOMPARE(r.query, QByteArray("proyek=11%20%26x"));
        QCOMPARE(r.header("Authorization"), "Bearer " + uji::sesiKasir().token.toUtf8());
        QCOMPARE(r.header("Accept"), QByteArray("application/json"));
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));

        // An answer without the kwitansi key is an empty list, but a key that holds something
        // other than an array is an error.
        kavera.server.jawab(path, JawabanUji::json(R"({"status":true})"));
        QVERIFY(tunggu(api.daftar(QStringLiteral("11"))).isEmpty());
        kavera.server.jawab(path, JawabanUji::json(R"({"status":true,"kwitansi":{}})"));
        QCOMPARE(pesan(api.daftar(QStringLiteral("11"))),
                 QStringLiteral("Format daftar kwitansi dari server tidak dikenali."));
    }

    void simpanDanHapus()
    {
        uji::KaveraUji kavera;
        const QByteArray path = "/api/kwitansi/" + uji::sesiKasir().company.toUpper().toUtf8();
        kavera.server.jawab(path, JawabanUji::json(R"({"status":true,"kwitansi":{"id":"21","nomor":"KWT/GAR/0012",
            "nominal":1500000,"oleh":"Sari Kasir","diubah_oleh":""}})"));
        KwitansiLainApi api(uji::sesiKasir());
        // The returned record is the server's: it has the new id 21 and the cashier Sari Kasir,
        // where the one sent had no id and the cashier Sari.
        const KwitansiLain k = tunggu(api.simpan(contoh()));
        QCOMPARE(k.id, QStringLiteral("21"));
        QCOMPARE(k.oleh, QStringLiteral("Sari Kasir"));
        const auto r = kavera.terakhirKe(path);
        QCOMPARE(r.metode, QByteArray("POST"));
        QVERIFY(r.body.startsWith(R"({"aksi":"simpan","kwitansi":{"proyek":"11",)"));

        // Stored, but the record did not come back: the outcome is unknown, not a plain refusal.
        kavera.server.jawab(path, JawabanUji::json(R"({"status":true,"kwitansi":true})"));
        // Caught by its own type, so any other exception leaves the test and fails it, and no
        // exception leaves the flag false.
        bool takPasti = false;
        try {
            tunggu(api.simpan(contoh()));
        } catch (const KwitansiTakPasti &) {
            takPasti = true;
        }
        QVERIFY(takPasti);

        // Deleting needs no record in the answer; a true status is enough.
        kavera.server.jawab(path, JawabanUji::json(R"({"status":true})"));
        tunggu(api.hapus(QStringLiteral("21"), QStringLiteral("salah input")));
        QCOMPARE(kavera.terakhirKe(path).body, QByteArray(R"({"aksi":"hapus","id":"21","alasan":"salah input"})"));
        // A 404 with a message passes that message on, not the text about a server without this
        // service.
        kavera.server.jawab(path, JawabanUji::json(R"({"status":false,"message":"Kwitansi tidak ditemukan."})", 404));
        QCOMPARE(pesan(api.hapus(QStringLiteral("21"), QStringLiteral("salah input"))),
                 QStringLiteral("Kwitansi tidak ditemukan."));
    }
};

// No page is drawn in these tests, so an application object without a GUI is enough; the client
// still needs one for its event loop.
QTEST_GUILESS_MAIN(KwitansiLainTest)
#include "kwitansi_lain_test.moc"
