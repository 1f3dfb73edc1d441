// The sandbox's suppliers, employees and positions, driven over loopback with raw form posts:
// the seed's odd rows, the lists' filters, writes read back (an employee in the superior and
// coordinator lists, a position in the employee form's list), the refusals that store nothing
// and the hold of /_sandbox/tunda.
#include <QObject>
#include <QScopeGuard>
#include <QTest>
#include <QUrl>

#include <boost/json.hpp>

#include "jawaban_sandbox_uji.h"
#include "lingkungan_sandbox.h"
#include "services/auth_service.h"
#include "services/http.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using uji::cari;
using uji::daftar;
using uji::objek;
using uji::ok;
using uji::teks;

namespace bj = boost::json;

namespace {

// Encodes one value, not a whole body: a blank, & or = inside it would otherwise end or split the
// field. " krs-1001 " goes out as %20krs-1001%20, so the blanks reach the server.
QByteArray persen(const QString &s)
{
    return QUrl::toPercentEncoding(s);
}

// Sets no filter on name, activity or sumber; the seed answers it with 31 rows. The searches by
// kry_id and the snapshots in penolakan use it so that no filter can hide a change.
const QByteArray kSemuaKaryawan = "status=0&nama=&is_aktif=&is_all=&sumber=";

// The fields of an employee save, with the form's keys.
QByteArray bodyKaryawan(const QString &nik, const QString &nama, const QString &atasan, const QString &jabatanId,
                        const QString &jabatan, const QString &kryId = {})
{
    // The address is already encoded by hand and the arguments go through persen one by one;
    // encoding the finished body would turn its & and = into data. karyawanDanJabatan reads
    // organisasi_id=6 back as TEKNIK and bank 1 as BANK CENTRAL ASIA, so changing these values
    // breaks its checks.
    QByteArray b = "prj_id=&nik=" + persen(nik) + "&nama=" + persen(nama) +
                   "&alamat=Jl.%20Dago%201&telp=0812&email=&npwp=&ktp=3273&atasan_id=" + persen(atasan) +
                   "&organisasi_id=6&rekening=&jabatan_id=" + persen(jabatanId) + "&jabatan=" + persen(jabatan) +
                   "&bank_eksternal_id=1";
    // A create carries no kry_id key at all; an update names its row with it.
    if (!kryId.isEmpty())
        b += "&kry_id=" + persen(kryId);
    return b + "&tgl_join=2025-02-01";
}

} // namespace

// Qt Test runs the slots in the order they are declared, here against one sandbox. The counts in
// daftarBenih hold for the untouched seed, so it comes before the tests that write, and those
// delete what they add. QObject has to stay the first base class for moc.
class MasterSupplierSandboxTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession sesi;

    // The helpers build on each other: kirim gives the raw answer, baca parses it, baris takes one
    // array out of it. Use kirim where the bytes matter, as in the fragments of daftarBenih and
    // the snapshots of penolakan. They all need the session that initTestCase sets.
    JawabanHttp kirim(const QString &path, const QByteArray &fields = {}) { return kirimKavera(sesi, path, fields); }
    bj::object baca(const QString &path, const QByteArray &fields = {}) { return objek(kirim(path, fields)); }
    bj::array baris(const QString &path, const QByteArray &fields, std::string_view kunci)
    {
        return daftar(baca(path, fields), kunci);
    }
    // An empty prj lists the suppliers of all projects, "14" those of one. The value goes into the
    // body as it is, so it must need no encoding.
    bj::array supplier(const QByteArray &prj)
    {
        return baris(QStringLiteral("Supplier/getAll"),
                     "prj_id=" + prj + "&sup_nm=&sup_alm=&sup_kontak=", "list_suppliers");
    }

private Q_SLOTS:
    // Starts the sandbox before the login, since the login needs a server to answer it. A failure
    // here makes Qt Test skip the tests, with the sandbox's own error as the message.
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        sesi = masuk(QStringLiteral("admin"));
    }

    // The lists with their keys and the odd rows of the seed (parts of the raw answer).
    void daftarBenih_data()
    {
        // kunci names the array in the answer, jumlah is its exact size and ganjil holds pieces of
        // JSON text that must occur in the body. As text they also fix the type and the order of
        // keys: "sup_istimewa":"1" would not match a bare 1.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<int>("jumlah");
        QTest::addColumn<QStringList>("ganjil");
        QTest::newRow("supplier TSN") << "Supplier/getAll" << QByteArray("prj_id=14&sup_nm=&sup_alm=&sup_kontak=")
                                      << "list_suppliers" << 4
                                      << QStringList{R"("sup_web":"www.bajaperkasa.co.id")", R"("sup_istimewa":"1")",
                                                     R"("prj_nm":"TAMAN SENTOSA")"};
        // An empty prj_id is no filter: 8 suppliers in all, of which the row above counts 4 in
        // project 14.
        QTest::newRow("supplier semua") << "Supplier/getAll" << QByteArray("prj_id=&sup_nm=&sup_alm=&sup_kontak=")
                                        << "list_suppliers" << 8 << QStringList{R"("sup_usaha":"")"};
        // Name and contact are sent together and must both apply, which leaves a single row.
        QTest::newRow("supplier dicari") << "Supplier/getAll"
                                         << QByteArray("prj_id=&sup_nm=kayu&sup_alm=&sup_kontak=asep")
                                         << "list_suppliers" << 1 << QStringList{R"("sup_kd":"SUP/TSN/0002")"};
        // The empty type is one of the 11 entries and must not be dropped.
        QTest::newRow("jenis usaha") << "Ctrl_207_supplier/daftarJenisUsaha" << QByteArray() << "daftarJenisUsaha" << 11
                                     << QStringList{R"({"sup_usaha":""})"};
        // The odd values must arrive as stored: " i.t. " with its blanks, an employee with kry_jbt
        // but no jab_nm, and a row with empty kry_id and kry_kd that still counts among the 31.
        QTest::newRow("karyawan") << "Karyawan/getAll" << kSemuaKaryawan << "list_data" << 31
                                  << QStringList{R"("jab_nm":"","kry_jbt":"ESTIMATOR")",
                                                 R"("org_nm":"TEKNIK")",
                                                 R"("bank_nama":"BANK CENTRAL ASIA")",
                                                 R"("tgl_join":"2019-07-01 00:00:00")",
                                                 R"("atasan_nm":"Hendra Wijaya")",
                                                 "/assets/images/kry-1001.png",
                                                 R"("jab_nm":" i.t. ")",
                                                 R"("kry_id":"","kry_kd":"")"};
        // The active marketing staff: fourteen hold a marketing position, one of them is inactive.
        QTest::newRow("karyawan marketing")
            << "Karyawan/getAll" << QByteArray("status=0&nama=&is_aktif=1&is_all=&sumber=2006") << "list_data" << 13
            << QStringList{R"("jab_nm":"Koordinator  marketing")"};
        // is_all=1 sets both other filters aside: sumber=2006 and is_aktif=0 are sent, yet the
        // answer has the same 31 rows as the unfiltered list. With no fragments given, the count
        // alone is checked.
        QTest::newRow("karyawan semua sumber")
            << "Karyawan/getAll" << QByteArray("status=0&nama=&is_aktif=0&is_all=1&sumber=2006") << "list_data" << 31
            << QStringList();
        QTest::newRow("jabatan") << "Jabatan/index" << QByteArray("jab_kd=&nama=") << "list_data" << 12
                                 << QStringList{R"("jab_status_fee":"1")"};
        // The employee form reads its positions from here, not from Jabatan/index; both must give
        // the same 12.
        QTest::newRow("list jabatan") << "Ctrl_11800_list/list_jabatan" << QByteArray() << "daftarJabatan" << 12
                                      << QStringList{R"("jab_nm":"KOORDINATOR MARKETING")"};
        QTest::newRow("organisasi") << "Ctrl_11800_list/list_organisasi" << QByteArray() << "daftarOrganisasi" << 7
                                    << QStringList{R"("org_nm":"TEKNOLOGI INFORMASI")"};
    }
    void daftarBenih()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, fields);
        QFETCH(QString, kunci);
        QFETCH(int, jumlah);
        QFETCH(QStringList, ganjil);
        // The raw answer is kept beside the parsed one: the count comes from the object, the
        // fragments from the bytes.
        const JawabanHttp j = kirim(path, fields);
        const bj::object o = objek(j);
        QVERIFY(ok(o));
        QCOMPARE(int(daftar(o, kunci.toStdString()).size()), jumlah);
        for (const QString &g : ganjil)
            QVERIFY2(j.body.contains(g.toUtf8()), qPrintable(g));
        // This looks for the literal text "kunci" in the answer, not for the column of that name:
        // none of these lists may send a field called so.
        QVERIFY(!j.body.contains("\"kunci\""));
    }

    // The detail brings Kavera's edit permission; the locked supplier refuses an update and a
    // delete with its message and stays as it was.
    void supplierTerkunci()
    {
        // The detail has two parts side by side, "supplier" with the row and "editable" with the
        // permission. as_bool takes a JSON boolean, so a text such as "FALSE" would not pass here.
        const bj::object o = baca(QStringLiteral("Supplier/getById"), "sup_id=2");
        QVERIFY(ok(o));
        const bj::object &edit = o.at("editable").as_object();
        QVERIFY(!edit.at("allow_edit").as_bool());
        QCOMPARE(teks(edit, "err_msg"), QStringLiteral("Supplier sudah dipakai di SPK."));
        QCOMPARE(teks(o.at("supplier").as_object(), "sup_nm"), QStringLiteral("UD Sumber Kayu"));
        // The counterpart: supplier 1 is not locked, so allow_edit really differs from row to row.
        QVERIFY(
            baca(QStringLiteral("Supplier/getById"), "sup_id=1").at("editable").as_object().at("allow_edit").as_bool());

        // Both pairs must have the same type, QString with QByteArray, or the braced list could
        // not be looped over; hence _qs and the written-out QByteArray.
        for (const auto &[path, fields] : {std::pair{u"Supplier/update"_qs, QByteArray("sup_id=2&sup_nm=Diubah")},
                                           std::pair{u"Supplier/delete"_qs, QByteArray("sup_id=2")}}) {
            // The refusal must carry the same words as err_msg in the detail, so the user reads
            // one reason in both places.
            const bj::object t = baca(path, fields);
            QVERIFY(!ok(t));
            QCOMPARE(teks(t, "message"), QStringLiteral("Supplier sudah dipakai di SPK."));
        }
        // Read from the list after both attempts: the row is still there and its name did not
        // become "Diubah".
        QCOMPARE(teks(*cari(supplier("14"), "sup_id", u"2"_qs), "sup_nm"), QStringLiteral("UD Sumber Kayu"));
    }

    // An add gets the project's next code, whatever code is sent; an edit keeps project and
    // code, stores what it is sent (the web address too) and a delete removes it.
    void supplierSimpan()
    {
        // The fields that the create and the update share. It starts with & so that it can follow
        // the fields that differ, and its empty sup_web= is the spot the update fills in.
        const QByteArray isi = "&sup_alm=&sup_telp=022&sup_fax=&sup_mail=&sup_web=&sup_usaha=Kayu&sup_npwp=&sup_nppkp=&"
                               "sup_istimewa=&sup_pkp=&sup_kontak=&sup_ktp=&sup_jabatan=&sup_rek=&sup_atasnm=&"
                               "bank_eksternal_id=0&coa_id=0";
        const bj::object tambah = baca(QStringLiteral("Supplier/create"), "prj_id=14&sup_kd=X&sup_nm=CV%20Baru" + isi);
        QVERIFY(ok(tambah));
        const QString id = teks(tambah, "id");
        std::optional<bj::object> baru = cari(supplier("14"), "sup_id", id);
        QVERIFY(baru);
        // Project 14 has four suppliers in the seed, so the new one gets 0005 and the X that was
        // sent is ignored.
        QCOMPARE(teks(*baru, "sup_kd"), QStringLiteral("SUP/TSN/0005"));
        QCOMPARE(teks(*baru, "sup_usaha"), QStringLiteral("Kayu"));

        // Sends another project (11) and another code (Y) on purpose; neither may be taken over.
        // replace changes the array it is called on, so it works on a copy of isi.
        QVERIFY(ok(baca(QStringLiteral("Supplier/update"),
                        "prj_id=11&sup_id=" + id.toUtf8() + "&sup_kd=Y&sup_nm=CV%20Baru%20Jaya" +
                            QByteArray(isi).replace("sup_web=&", "sup_web=cvbaru.id&"))));
        // Searching under project 14 again is the check on the project: had 11 been stored, the
        // row would be missing here.
        baru = cari(supplier("14"), "sup_id", id);
        QVERIFY(baru);
        QCOMPARE(teks(*baru, "sup_kd"), QStringLiteral("SUP/TSN/0005"));
        QCOMPARE(teks(*baru, "sup_nm"), QStringLiteral("CV Baru Jaya"));
        QCOMPARE(teks(*baru, "sup_web"), QStringLiteral("cvbaru.id"));

        QVERIFY(ok(baca(QStringLiteral("Supplier/delete"), "sup_id=" + id.toUtf8())));
        // Gone again, which puts project 14 back to its four seed rows for the tests that follow.
        QVERIFY(!cari(supplier("14"), "sup_id", id));
    }

    // Refusals store nothing.
    void penolakan_data()
    {
        // pesan is compared in full, so each row must fail for the one reason it names and be
        // valid in the rest.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<QString>("pesan");
        // The name is a single blank, not an empty value: it must count as missing all the same.
        QTest::newRow("supplier tanpa nama")
            << "Supplier/create" << QByteArray("prj_id=14&sup_nm=%20") << "Nama supplier wajib diisi.";
        QTest::newRow("supplier tanpa proyek")
            << "Supplier/create" << QByteArray("prj_id=99&sup_nm=CV") << "Proyek tidak ditemukan.";
        // Blanks around the code and lower case do not make it a new one: " krs-1001 " clashes
        // with KRS-1001.
        QTest::newRow("nik dipakai") << "Karyawan/create"
                                     << bodyKaryawan(u" krs-1001 "_qs, u"Kembar"_qs, u""_qs, u"3"_qs, u"KASIR"_qs)
                                     << "NIK karyawan sudah digunakan.";
        // The check runs on updates too: employee 1001 asks for the code KRS-1002.
        QTest::newRow("nik dipakai saat ubah")
            << "Karyawan/update" << bodyKaryawan(u"KRS-1002"_qs, u"Rina"_qs, u"0"_qs, u"3"_qs, u"KASIR"_qs, u"1001"_qs)
            << "NIK karyawan sudah digunakan.";
        // atasan_id equals kry_id. The employee sends its own code KRS-1001, which is no clash
        // with itself, so the refusal is about the superior.
        QTest::newRow("atasan diri sendiri")
            << "Karyawan/update"
            << bodyKaryawan(u"KRS-1001"_qs, u"Rina"_qs, u"1001"_qs, u"3"_qs, u"KASIR"_qs, u"1001"_qs)
            << "Atasan tidak boleh karyawan itu sendiri.";
        QTest::newRow("kode jabatan dipakai")
            << "Jabatan/create" << QByteArray("jab_kd=jab08&jab_nm=Lain&jab_status_fee=0")
            << "Kode jabatan sudah digunakan.";
        QTest::newRow("jabatan dipakai") << "Jabatan/delete" << QByteArray("jab_id=8")
                                         << "Jabatan masih dipakai karyawan.";
    }
    void penolakan()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, fields);
        QFETCH(QString, pesan);
        // Three whole lists joined as raw bytes, so a change in some other row, in a value or in
        // the order shows as well, not just the row the request aimed at.
        const QByteArray sebelum =
            kirim(QStringLiteral("Karyawan/getAll"), kSemuaKaryawan).body +
            kirim(QStringLiteral("Jabatan/index"), "jab_kd=&nama=").body +
            kirim(QStringLiteral("Supplier/getAll"), "prj_id=&sup_nm=&sup_alm=&sup_kontak=").body;
        const bj::object t = baca(path, fields);
        QVERIFY(!ok(t));
        QCOMPARE(teks(t, "message"), pesan);
        // Must ask for the same lists with the same fields in the same order as above, or the two
        // texts differ without a write.
        const QByteArray sesudah =
            kirim(QStringLiteral("Karyawan/getAll"), kSemuaKaryawan).body +
            kirim(QStringLiteral("Jabatan/index"), "jab_kd=&nama=").body +
            kirim(QStringLiteral("Supplier/getAll"), "prj_id=&sup_nm=&sup_alm=&sup_kontak=").body;
        QCOMPARE(sesudah, sebelum);
    }

    // A new position is offered to the employee form; an employee saved with it shows in the
    // superior list (with the name it was sent), in its detail, under its superior's name,
    // and as a coordinator once its position says so.
    void karyawanDanJabatan()
    {
        const bj::object jab = baca(QStringLiteral("Jabatan/create"), "jab_kd=JAB28&jab_nm=SURVEYOR&jab_status_fee=1");
        QVERIFY(ok(jab));
        const QString jabId = teks(jab, "id");
        // Looked up in the list the employee form reads, though the position was made through
        // Jabatan/create.
        QVERIFY(cari(baris(QStringLiteral("Ctrl_11800_list/list_jabatan"), {}, "daftarJabatan"), "jab_id", jabId));

        const bj::object tambah = baca(QStringLiteral("Karyawan/create"),
                                       bodyKaryawan(u"KRS-2001"_qs, u"Gilang"_qs, u"1005"_qs, jabId, u"SURVEYOR"_qs));
        QVERIFY(ok(tambah));
        const QString id = teks(tambah, "id");
        // The employee is found by the id the create returned, in the unfiltered list, so the 32nd
        // row cannot be filtered away.
        std::optional<bj::object> k =
            cari(baris(QStringLiteral("Karyawan/getAll"), kSemuaKaryawan, "list_data"), "kry_id", id);
        QVERIFY(k);
        QCOMPARE(teks(*k, "jab_nm"), QStringLiteral("SURVEYOR"));
        // The request sent ids; the list answers with names. Superior 1005 comes back as Bambang
        // Hartono.
        QCOMPARE(teks(*k, "atasan_nm"), QStringLiteral("Bambang Hartono"));
        QCOMPARE(teks(*k, "bank_nama"), QStringLiteral("BANK CENTRAL ASIA"));
        QCOMPARE(teks(*k, "org_nm"), QStringLiteral("TEKNIK"));
        // The date was sent without a time and comes back with midnight added.
        QCOMPARE(teks(*k, "tgl_join"), QStringLiteral("2025-02-01 00:00:00"));

        // Renaming the position renames it on its employees.
        QVERIFY(ok(baca(QStringLiteral("Jabatan/update"),
                        "jab_id=" + jabId.toUtf8() + "&jab_kd=JAB28&jab_nm=KOORDINATOR%20MARKETING&jab_status_fee=1")));
        // The employee has not been saved since the rename, so the new name can only come through
        // its jab_id, not from the text SURVEYOR it was sent with.
        const bj::object detail = baca(QStringLiteral("Karyawan/get"), "kry_id=" + id.toUtf8());
        QCOMPARE(teks(detail.at("data").as_object(), "jab_nm"), QStringLiteral("KOORDINATOR MARKETING"));

        // An edit keeps the code as sent and the superior link "0".
        QVERIFY(ok(baca(QStringLiteral("Karyawan/update"), bodyKaryawan(u"KRS-2001 "_qs, u"Gilang P"_qs, u"0"_qs, jabId,
                                                                        u"KOORDINATOR MARKETING"_qs, id))));
        // The blank at the end of "KRS-2001 " must survive here, although the check for taken
        // codes ignores such blanks.
        k = cari(baris(QStringLiteral("Karyawan/getAll"), kSemuaKaryawan, "list_data"), "kry_id", id);
        QCOMPARE(teks(*k, "kry_kd"), QStringLiteral("KRS-2001 "));
        QCOMPARE(teks(*k, "kry_atasan"), QStringLiteral("0"));
        // No employee stands behind "0", so the name is empty while the link itself stays "0".
        QCOMPARE(teks(*k, "atasan_nm"), QString());

        // The employee has to go before the position: a position still in use refuses its delete,
        // as the row "jabatan dipakai" shows.
        QVERIFY(ok(baca(QStringLiteral("Karyawan/delete"), "kry_id=" + id.toUtf8())));
        QVERIFY(!cari(baris(QStringLiteral("Karyawan/getAll"), kSemuaKaryawan, "list_data"), "kry_id", id));
        // The detail is asked as well as the list, since the two are separate requests.
        QVERIFY(!ok(baca(QStringLiteral("Karyawan/get"), "kry_id=" + id.toUtf8())));
        QVERIFY(ok(baca(QStringLiteral("Jabatan/delete"), "jab_id=" + jabId.toUtf8())));
    }

    // /_sandbox/tunda holds an employee write: a read meanwhile does not show it yet.
    void tunda()
    {
        QVERIFY(sandbox.tunda(1200));
        // Lifts the hold on each way out, also when a QVERIFY returns early. The guard needs a
        // name: a nameless one would run at once.
        const auto lepas = qScopeGuard([&] { sandbox.tunda(0); });
        // Goes straight to http::kirim because the class's own kirim returns a finished answer. A
        // QCoro task starts when it is created, so the write is already under way during the read
        // below. The company field is written out here.
        QCoro::Task<JawabanHttp> simpan =
            http::kirim("POST", QUrl(sandbox.alamatKavera() + u"/Jabatan/create"_qs, QUrl::StrictMode),
                        kepalaKavera(sesi), "company=KRS&jab_kd=JAB90&jab_nm=TERTAHAN&jab_status_fee=0", 10000);
        // This read is not held and is answered while the write still waits.
        QVERIFY(!cari(baris(QStringLiteral("Jabatan/index"), "jab_kd=&nama=", "list_data"), "jab_kd", u"JAB90"_qs));
        // Only now is the write waited for; the task can be moved but not copied.
        QVERIFY(ok(objek(tunggu(std::move(simpan)))));
        const std::optional<bj::object> baru =
            cari(baris(QStringLiteral("Jabatan/index"), "jab_kd=&nama=", "list_data"), "jab_kd", u"JAB90"_qs);
        QVERIFY(baru);
        // The hold is still set here, because the guard releases it after this line.
        QVERIFY(ok(baca(QStringLiteral("Jabatan/delete"), "jab_id=" + teks(*baru, "jab_id").toUtf8())));
    }
};

// A main without a GUI application, so no display is needed. The moc file is included below
// because the Q_OBJECT class lives in this .cpp.
QTEST_GUILESS_MAIN(MasterSupplierSandboxTest)
#include "master_supplier_test.moc"
