// The sandbox's customer master, driven over loopback with raw form posts: the seed's odd
// customers, the region levels, the new-code read and its hook, the writes and their refusals,
// and that a saved customer is the one the sales form's customer list offers.
#include <QObject>
#include <QTest>
#include <QUrl>

#include <boost/json.hpp>

#include "jawaban_sandbox_uji.h"
#include "lingkungan_sandbox.h"
#include "models/data_master.h"
#include "services/auth_service.h"
#include "services/http.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using uji::daftar;
using uji::objek;
using uji::teks;

namespace bj = boost::json;

namespace {

// Keeps the answer's order, so comparing the result with a list checks the sequence and the count
// as well as the names. An entry that is not a map makes as_object() throw.
QStringList nama(const bj::array &a)
{
    QStringList hasil;
    for (const bj::value &v : a)
        hasil << teks(v.as_object(), "name");
    return hasil;
}

// The fifty fields of a customer save, as the app sends them.
QStringList medanSimpan()
{
    // The body is built from empty arguments only for its keys; the values are dropped. Because
    // the names come from bodyKonsumen, a field added there reaches both the saves below and the
    // check in benih().
    QStringList h;
    for (const auto &[k, v] : bodyKonsumen(QString(), std::nullopt, QString(), {}))
        h << k;
    return h;
}

// A customer save: all fifty fields, empty unless given.
QByteArray simpanan(const QList<QPair<QString, QString>> &isi)
{
    // Walks the field names, not isi: a key in isi that the app's body lacks is silently left out.
    // A key given twice ends with its last value, since the inner loop does not stop at a match.
    QByteArrayList medan;
    for (const QString &k : medanSimpan()) {
        QString v;
        for (const auto &[kunci, nilai] : isi)
            if (kunci == k)
                v = nilai;
        // The values hold markup and JSON, so they must be encoded: "Lina <i>" goes out as
        // Lina%20%3Ci%3E. A field that is not given still goes out, as "cus_nm=" for example.
        medan << k.toUtf8() + '=' + QUrl::toPercentEncoding(v);
    }
    return medan.join('&');
}

} // namespace

// One sandbox and one login serve all slots, and QtTest runs the slots in the order they are
// declared. simpanDanKode() writes only under project 17 and deletes its customer at the end, so
// the counts benih() takes for project 14 stay those of the seed.
class MasterKonsumenSandboxTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession sesi;

    // Gives the answer unparsed, for checks on the exact bytes; baca() is the same post with the
    // body read as a map.
    JawabanHttp kirim(const QString &path, const QByteArray &fields = {}) { return kirimKavera(sesi, path, fields); }
    bj::object baca(const QString &path, const QByteArray &fields = {}) { return objek(kirim(path, fields)); }
    // The empty cus_nm leaves the name unfiltered. Each call asks the sandbox again, so sizes
    // taken before and after a write can be compared.
    bj::array pelanggan(const QByteArray &proyek)
    {
        return daftar(baca(QStringLiteral("Customer/getAll"), "prj_id=" + proyek + "&cus_nm="), "list_data");
    }
    QString kodeBaru(const QByteArray &proyek)
    {
        return teks(baca(QStringLiteral("Ctrl_206_konsumen/konsumen_Gen_kode"), "prjid=" + proyek), "daftarCusKd");
    }
    // Goes to the sandbox's companion address, without the session's headers. A failed check in
    // here returns from this helper only; the slot that called it runs on.
    void hook(const QByteArray &path, const QByteArray &fields)
    {
        const QUrl url(sandbox.alamatPendamping() + QString::fromUtf8(path));
        const JawabanHttp j =
            tunggu(http::kirim("POST", url, {{"Content-Type", "application/x-www-form-urlencoded"}}, fields, 10000));
        QCOMPARE(j.status, 200);
    }

private Q_SLOTS:
    // QtTest calls this once before the other slots and runs none of them if it fails. The sandbox
    // has to be up before masuk() can log in.
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        sesi = masuk(QStringLiteral("penjualan"));
    }

    // The seed's odd customers, each answered with every field of the save, the project's name
    // and the bank's name; never a password.
    void benih()
    {
        // The raw body is searched because quotes and trailing zeros count here: a salary sent as
        // the number 5000000 would not match "5000000.00" in quotes.
        const QByteArray mentah = kirim(QStringLiteral("Customer/getAll"), "prj_id=14&cus_nm=").body;
        for (const char *ganjil :
             {R"("personal_kontaks":[{"nama":"Hendra Wijaya")", R"("cus_tgllahir":"0000-00-00")",
              R"("cus_hsl_gaji":"5000000.00")", R"("cus_hsl_tmbhn":"1500.5")", R"("bank_eksternal_id":"3")",
              R"("bank_nama":"BNI")", R"("cus_stat_nikah":"")", R"("prj_nm":"TAMAN SENTOSA")"})
            QVERIFY2(mentah.contains(ganjil), ganjil);
        const bj::array tsn = pelanggan("14");
        QCOMPARE(tsn.size(), std::size_t(21));
        // Looks for the key alone, so an empty value passes but a field left out of the answer
        // does not.
        for (const bj::value &v : tsn)
            for (const QString &k : medanSimpan())
                QVERIFY2(v.as_object().contains(k.toStdString()), qPrintable(k));
        const bj::array gar = pelanggan("11");
        const auto tanpaProvinsi = std::find_if(gar.begin(), gar.end(), [](const bj::value &v) {
            return teks(v.as_object(), "cus_kota") == u"KABUPATEN SIDOARJO";
        });
        // Has to come before the dereference below: when no customer matches, the slot ends here
        // instead of reading gar.end().
        QVERIFY(tanpaProvinsi != gar.end());
        QCOMPARE(teks(tanpaProvinsi->as_object(), "cus_provinsi"), QString());
        // The banks: one inactive.
        const QByteArray bank = kirim(QStringLiteral("Bank_eksternal/getAll")).body;
        // One unbroken piece of the answer, so it also fixes the order of the four keys, and the
        // status as text.
        QVERIFY(bank.contains(R"("bank_id":"3","bank_nama":"BNI","bank_kode":"009","status":"0")"));
        QCOMPARE(daftar(baca(QStringLiteral("Ctrl_global/get_status_nikah")), "data").size(), std::size_t(4));
    }

    // Each level under its parent's name; two districts share a name, so the villages of that
    // name are both districts' villages.
    void wilayah_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<QStringList>("harap"); // empty: "tidak ditemukan"
        // An empty search gives every province in the sandbox's own order, which is not
        // alphabetical: BALI comes last.
        QTest::newRow("provinsi") << "list_provinces" << QByteArray("search=")
                                  << QStringList{"DKI JAKARTA", "JAWA BARAT", "JAWA TENGAH", "JAWA TIMUR", "BALI"};
        // The lower-case "jawa t" finds both upper-case names and leaves out JAWA BARAT, so case
        // is ignored.
        QTest::newRow("provinsi dicari") << "list_provinces" << QByteArray("search=jawa t")
                                         << QStringList{"JAWA TENGAH", "JAWA TIMUR"};
        QTest::newRow("kota") << "list_regencies" << QByteArray("province=JAWA TIMUR&search=")
                              << QStringList{"KABUPATEN SIDOARJO", "KABUPATEN GRESIK", "KOTA MALANG", "KOTA SURABAYA"};
        // An empty parent means no match, not "all regencies".
        QTest::newRow("kota tanpa provinsi") << "list_regencies" << QByteArray("province=&search=") << QStringList{};
        QTest::newRow("kecamatan pati") << "list_districts" << QByteArray("regency=KABUPATEN PATI&search=")
                                        << QStringList{"JUWANA", "SUKOLILO"};
        // The request carries a district name and no regency, so the answer cannot tell the two
        // SUKOLILO apart and lists five villages in one go.
        QTest::newRow("kelurahan nama kembar")
            << "list_villages" << QByteArray("district=SUKOLILO&search=")
            << QStringList{"KEPUTIH", "KLAMPIS NGASEM", "MENUR PUMPUNGAN", "BATURAN", "KASIYAN"};
        QTest::newRow("kelurahan tak dikenal")
            << "list_villages" << QByteArray("district=ATLANTIS&search=") << QStringList{};
    }
    void wilayah()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, fields);
        QFETCH(QStringList, harap);
        // The four lists share one answer shape, entries with a "name" under "data", so one body
        // serves every row.
        const bj::object o = baca(u"Ctrl_11800_list/"_qs + path, fields);
        QCOMPARE(nama(daftar(o, "data")), harap);
        if (harap.isEmpty())
            QCOMPARE(teks(o, "message"), QStringLiteral("Data tidak ditemukan"));
    }

    // The code is the project's next number until a customer takes it; a taken code is refused
    // and nothing is stored; the hook answers blanks once; what is saved is read back, by the
    // sales form's list too.
    void simpanDanKode()
    {
        // Sets the starting point for the numbers below: 0007 is free now, is taken by the create,
        // and the next read gives 0008.
        const QString kode = kodeBaru("17");
        QCOMPARE(kode, QStringLiteral("CUS-BPM-0007"));
        // Asking for a code does not reserve it; a second read without a save in between gives the
        // same one.
        QCOMPARE(kodeBaru("17"), kode);
        const std::size_t sebelum = pelanggan("17").size();

        const QByteArray kontak = R"([{"nama":"Ayu","hp":"0812"}])";
        // cus_id "0" asks for a new customer. The contacts travel as JSON text inside one form
        // field.
        const bj::object buat =
            baca(QStringLiteral("Customer/create"), simpanan({{"cus_id", "0"},
                                                              {"cus_kd", kode},
                                                              {"cus_nm", "Lina <i>Marlina</i>"},
                                                              {"prj_id", "17"},
                                                              {"personal_kontaks", QString::fromUtf8(kontak)},
                                                              {"cus_hsl_gaji", "7500000"},
                                                              {"cus_pwd", "rahasia"}}));
        QVERIFY2(teks(buat, "status") == u"true", qPrintable(teks(buat, "message")));
        const QString id = teks(buat, "id");
        QCOMPARE(kodeBaru("17"), QStringLiteral("CUS-BPM-0008"));

        // Same code under another name. The size check that follows expects one customer more than
        // before, not two, which shows that the refused one was not kept.
        const bj::object dipakai =
            baca(QStringLiteral("Customer/create"),
                 simpanan({{"cus_id", "0"}, {"cus_kd", kode}, {"cus_nm", "Lain"}, {"prj_id", "17"}}));
        QCOMPARE(teks(dipakai, "message"), QStringLiteral("Kode konsumen sudah digunakan."));
        QCOMPARE(pelanggan("17").size(), sebelum + 1);
        // Posts by hand because simpanan() would fill in the missing fields. The refusal names
        // cus_id.
        QCOMPARE(teks(baca(QStringLiteral("Customer/create"), "cus_nm=Setengah&cus_kd=X&prj_id=17"), "message"),
                 QStringLiteral("Data konsumen tidak lengkap: cus_id."));

        const bj::object rinci = baca(QStringLiteral("Customer/edit"), "cus_id=" + id.toUtf8());
        const bj::object c = rinci.at("customer").as_object();
        QCOMPARE(teks(c, "cus_nm"), QStringLiteral("Lina <i>Marlina</i>"));
        // Sent as text, the contacts come back as a JSON array. Writing that array out again must
        // give the very bytes sent, so the keys keep their order.
        QCOMPARE(QString::fromStdString(json::tulis(c.at("personal_kontaks"))), QString::fromUtf8(kontak));
        // The create did send a password; the read must come back without it.
        QCOMPARE(teks(c, "cus_pwd"), QString());
        QCOMPARE(teks(c, "prj_nm"), QStringLiteral("BUKIT PERMATA"));

        const bj::array dijual = daftar(
            baca(QStringLiteral("Ctrl_11800_list/list_customer"), "prj_id=17&nama=Lina&alamat="), "daftarcustomer");
        // Guards the at(0) below, which throws on an empty array.
        QCOMPARE(dijual.size(), std::size_t(1));
        QCOMPARE(teks(dijual.at(0).as_object(), "cus_kd"), kode);

        // Repeats the customer's own code, which must not count as taken. Fields not given here,
        // such as the salary, are sent empty.
        const bj::object ubah =
            baca(QStringLiteral("Customer/update"), simpanan({{"cus_id", id},
                                                              {"cus_kd", kode},
                                                              {"cus_nm", "Lina Marlina"},
                                                              {"prj_id", "17"},
                                                              {"personal_kontaks", QString::fromUtf8(kontak)}}));
        QVERIFY2(teks(ubah, "status") == u"true", qPrintable(teks(ubah, "message")));
        // Another customer's code is refused; the read that follows shows that this customer still
        // has its own.
        QCOMPARE(teks(baca(QStringLiteral("Customer/update"),
                           simpanan({{"cus_id", id}, {"cus_kd", "CUS-BPM-0001"}, {"cus_nm", "x"}, {"prj_id", "17"}})),
                      "message"),
                 QStringLiteral("Kode konsumen sudah digunakan."));
        QCOMPARE(
            teks(baca(QStringLiteral("Customer/edit"), "cus_id=" + id.toUtf8()).at("customer").as_object(), "cus_kd"),
            kode);

        // ke=1 blanks a single read. The two reads after it must stay in this order: the first
        // uses the blank up, the second gets the real code again.
        hook("/_sandbox/kode_konsumen_kosong", "ke=1");
        QCOMPARE(kodeBaru("17"), QStringLiteral("   "));
        QCOMPARE(kodeBaru("17"), QStringLiteral("CUS-BPM-0008"));

        // A customer of a booking stays; the new one goes.
        QCOMPARE(teks(baca(QStringLiteral("Customer/delete"), "cus_id=30001"), "message"),
                 QStringLiteral("Konsumen sudah dipakai di booking, tidak dapat dihapus."));
        // Comes last because the reads and updates above need this id.
        QCOMPARE(teks(baca(QStringLiteral("Customer/delete"), "cus_id=" + id.toUtf8()), "status"),
                 QStringLiteral("true"));
        QCOMPARE(teks(baca(QStringLiteral("Customer/edit"), "cus_id=" + id.toUtf8()), "message"),
                 QStringLiteral("Data konsumen tidak ditemukan"));
    }
};

// Runs the slots under a QCoreApplication, which is enough for network calls without a display.
// The moc file is included below because the Q_OBJECT class lives in this source file.
QTEST_GUILESS_MAIN(MasterKonsumenSandboxTest)
#include "master_konsumen_test.moc"
