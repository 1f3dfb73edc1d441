// The sandbox's master tables, driven over loopback with raw form posts: what each list serves
// (its odd seed rows included), the writes and Kavera's refusals in turn, that what is saved is
// read back (and offered to the unit form and the booking-fee receipt), pictures sent as
// multipart, and the hooks that hold or refuse a master write.
#include <QElapsedTimer>
#include <QObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <boost/json.hpp>

#include "jawaban_sandbox_uji.h"
#include "lingkungan_sandbox.h"
#include "services/auth_service.h"
#include "services/http.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using uji::daftar;
using uji::objek;
using uji::ok;
using uji::teks;

namespace bj = boost::json;

namespace {

// A tiny PNG (one pixel), as a picture part.
QByteArray pngKecil()
{
    // Gives the raw bytes, not the Base64 text: tipeDisimpan uploads them and compares the
    // downloaded picture with them byte for byte.
    return QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
}

} // namespace

class MasterSandboxTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession sesi;

    // For requests that go to http directly instead of through kirim. It reads sesi, so it is of
    // use only after the login in initTestCase.
    DaftarHeader kepala() const { return kepalaKavera(sesi); }
    // A form post to Kavera; `{1.1.1}` in the fields stands for the id of the account of that code.
    JawabanHttp kirim(const QString &path, QByteArray fields = {})
    {
        // Matches braces around digits and dots and nothing else, so the JSON in hookTundaTolak,
        // with quotes after its brace, and keys such as projects[0] pass unchanged.
        static const QRegularExpression kode(QStringLiteral("\\{([0-9.]+)\\}"));
        for (QRegularExpressionMatch m = kode.match(QString::fromUtf8(fields)); m.hasMatch();
             m = kode.match(QString::fromUtf8(fields)))
            fields.replace(m.captured(0).toUtf8(), idAkun(m.captured(1)).toUtf8());
        return kirimKavera(sesi, path, fields);
    }
    bj::object baca(const QString &path, const QByteArray &fields = {}) { return objek(kirim(path, fields)); }
    bj::array baris(const QString &path, const QByteArray &fields, std::string_view kunci)
    {
        return daftar(baca(path, fields), kunci);
    }
    // Asks the server each time instead of keeping a table, so accounts made or deleted by a test
    // are taken into account. It goes back through kirim, but with fields that hold no braces, so
    // the calls do not nest further.
    QString idAkun(const QString &kode)
    {
        for (const bj::value &v :
             baris(QStringLiteral("Ctrl_11800_list/list_coa"), "sumber=&is_all=1&kode=&nama=&prj_id=", "daftar_coa"))
            if (teks(v.as_object(), "coa_kd") == kode)
                return teks(v.as_object(), "coa_id");
        // An unknown code becomes this text rather than an empty value, which some requests here
        // use with a meaning of its own, such as no filter.
        return QStringLiteral("tidak-ada");
    }
    // Gives a copy of the first match, so the result stays valid after the temporary array it was
    // found in is gone.
    static std::optional<bj::object> cari(const bj::array &a, std::string_view kunci, const QString &nilai)
    {
        for (const bj::value &v : a)
            if (teks(v.as_object(), kunci) == nilai)
                return v.as_object();
        return std::nullopt;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The sandbox must run before the login on the next line; if it does not start, its own
        // error is shown and Qt Test skips the rest.
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        sesi = masuk(QStringLiteral("admin"));
    }

    // Every list with its key, its size and the odd rows of the seed (parts of the raw answer).
    void daftarBenih_data()
    {
        // The fragments are searched in the body as text, so they tell a number from a string and
        // fix the order of neighbouring keys: "tp_id":303 would not match "303" in quotes.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<int>("jumlah");
        QTest::addColumn<QStringList>("ganjil");
        // The blanks around " Tipe 70/140  " and the zero date are part of the data and must come
        // through unchanged.
        QTest::newRow("tipe") << "Ctrl_214_type/tipe_select" << QByteArray() << "daftartipe" << 12
                              << QStringList{R"("tp_id":303)", R"("tp_nm":" Tipe 70/140  ")",
                                             R"("tp_gmbarNm":"tipe-101.png")", R"("isapartemen":"1")",
                                             R"("updated_at":"0000-00-00 00:00:00")"};
        // Counts pairs of a type and a project, not types, so it may exceed the 12 above. nilai
        // occurs as both "1" and "0".
        QTest::newRow("tipe per proyek") << "Ctrl_214_type/tipeperproyek_select" << QByteArray() << "daftartipe" << 14
                                         << QStringList{R"("prj_nm":"TAMAN SENTOSA","nilai":"1")", R"("nilai":"0")"};
        QTest::newRow("kategori") << "Ctrl_215_kategori/kategori_select" << QByteArray() << "daftarKategori" << 5
                                  << QStringList{R"("isapartemen":"1","islanded":"-1")"};
        // The entry with id "0" and name "-" is one of the four here, yet its delete is refused in
        // tulis.
        QTest::newRow("subkategori") << "Ctrl_215_kategori/subkategori_unit_select"
                                     << QByteArray("subkategori_id=&subkategori_nama=") << "list_subkategori_unit" << 4
                                     << QStringList{R"("subkategori_id":"0","subkategori_nama":"-")",
                                                    R"("updated_at":"0000-00-00 00:00:00")"};
        // The same percentage occurs as the text "11.00" and as the bare number 11, and the
        // default item is not active. A reader of this list has to cope with all of it.
        QTest::newRow("ppn") << "Ppn/getAll" << QByteArray("ppn_kode=&ppn_persen=") << "list_data" << 4
                             << QStringList{R"("ppn_persen":"11.00")", R"("ppn_persen":11)",
                                            R"("ppn_jenis":"PPN_DTP","ppn_persen":"0","coa_id":"0")",
                                            R"("ppn_is_default":"1","ppn_is_aktif":"0")"};
        QTest::newRow("pph") << "Pph/getAll" << QByteArray("pph_kd=&pph_nm=") << "list_data" << 3
                             << QStringList{R"("pph_isap":"0","pph_isar":"0")", R"("coa_kd":"2.1.3.4")"};
        // The receipt's list of the same three taxes; simpanLaluBaca checks that a new one appears
        // here and leaves again.
        QTest::newRow("pph kuitansi") << "Ctrl_11800_list/list_pph" << QByteArray("menu_id=711") << "daftarPPH" << 3
                                      << QStringList{R"("pph_nom":"2.5")"};
        // A level can be empty or "x", so it cannot be taken for a number. The parent's code and
        // name come along in the row itself.
        QTest::newRow("akun") << "Kode_akun/getAll" << QByteArray("coa_kd=&coa_nm=&setcoa_id=&cf_id=&induk=0&grp_nama=")
                              << "list_data" << 150
                              << QStringList{R"("coa_kd":"1","coa_nm":"ASET","coa_level":"1","coa_idinduk":"0")",
                                             R"("coa_level":"")", R"("coa_level":"x")", R"("cf_nm":"NON")",
                                             R"("coaKodeInduk":"1.1.1","coaNamaInduk":"Kas")"};
        QTest::newRow("akun turunan") << "Kode_akun/getAll"
                                      << QByteArray("coa_kd=&coa_nm=&setcoa_id=&cf_id=&induk={1.1.1}&grp_nama=")
                                      << "list_data" << 9 << QStringList{R"("coa_kd":"1.1.1.9")"};
        // sumber=1301 narrows the list to 8 of 150 although is_all=1 is sent too.
        QTest::newRow("coa pajak") << "Ctrl_11800_list/list_coa"
                                   << QByteArray("sumber=1301&is_all=1&kode=&nama=&prj_id=") << "daftar_coa" << 8
                                   << QStringList{R"("coa_kd":"2.1.3.1")"};
        // With sumber empty the same request gives all 150, as many as Kode_akun/getAll.
        QTest::newRow("coa") << "Ctrl_11800_list/list_coa" << QByteArray("sumber=&is_all=1&kode=&nama=&prj_id=")
                             << "daftar_coa" << 150 << QStringList{R"("coa_kd":"1.1.10")"};
        // The entry NON with id 0 stands for no cash flow; accounts refer to it with cf_id=0.
        QTest::newRow("cf") << "Ctrl_11800_list/list_cf" << QByteArray("sumber=&is_all=1&kode=&nama=") << "daftar_cf"
                            << 9 << QStringList{R"("cf_id":"0","cf_kd":"NON")"};
        QTest::newRow("grup akun") << "Ctrl_11000_master/group_akun" << QByteArray() << "group_akun" << 11
                                   << QStringList{R"("setcoa_label":"")"};
        // Holds a row with by_id "0" and one whose coa_id "0" points to no account; neither may be
        // left out.
        QTest::newRow("sub akun") << "Sub_akun/getAll" << QByteArray() << "data" << 9
                                  << QStringList{R"("by_id":"0")",
                                                 R"("by_kd":"D01","by_nm":"Sewa Genset Proyek","coa_id":"0")"};
        QTest::newRow("cashflow") << "Set_item_cashflow/tampilData" << QByteArray() << "list_data" << 9
                                  << QStringList{R"("cf_stat":"SETOR")", R"("cf_update":"")"};
        QTest::newRow("status cashflow") << "Set_item_cashflow/getStatusCashflow" << QByteArray() << "list_data" << 5
                                         << QStringList{R"({"label":""})"};
        QTest::newRow("grup cashflow") << "Set_item_cashflow/selectGrupCashflow" << QByteArray() << "list_data" << 3
                                       << QStringList{R"("cf_grp":"AKTIVITAS PENDANAAN")"};
        QTest::newRow("proyek") << "Ctrl_210_proyek/ctrl_210_proyek_list" << QByteArray("nama=") << "daftarProyek" << 5
                                << QStringList{R"("prj_nm":"Kirana Wangsa Lestari")"};
    }
    void daftarBenih()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, fields);
        QFETCH(QString, kunci);
        QFETCH(int, jumlah);
        QFETCH(QStringList, ganjil);
        const JawabanHttp j = kirim(path, fields);
        // The HTTP status and the ok mark inside the JSON are separate, so both are checked.
        QCOMPARE(j.status, 200);
        const bj::object o = objek(j);
        QVERIFY(ok(o));
        QCOMPARE(int(daftar(o, kunci.toStdString()).size()), jumlah);
        // A missing fragment is named in the failure, which tells the odd row apart from the
        // others in the same list.
        for (const QString &g : ganjil)
            QVERIFY2(j.body.contains(g.toUtf8()), qPrintable(g));
    }

    // Lookups that find nothing answer as Kavera does, and a detail of an unknown or "0" row too.
    void tidakDitemukan_data()
    {
        // The rows need no expected text: lists without a match and details without a row share
        // one message.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("fields");
        QTest::newRow("subkategori") << "Ctrl_215_kategori/subkategori_unit_select"
                                     << QByteArray("subkategori_id=&subkategori_nama=zzz");
        QTest::newRow("ppn") << "Ppn/getAll" << QByteArray("ppn_kode=tidak-ada&ppn_persen=");
        QTest::newRow("akun") << "Kode_akun/getAll"
                              << QByteArray("coa_kd=9.9&coa_nm=&setcoa_id=&cf_id=&induk=0&grp_nama=");
        // Three ways to name no row follow: an unknown id, an empty one and 0.
        QTest::newRow("ppn get") << "Ppn/get" << QByteArray("ppn_id=99");
        QTest::newRow("pph get") << "Pph/get" << QByteArray("pph_id=");
        QTest::newRow("akun get") << "Kode_akun/getById" << QByteArray("coa_id=0");
        // The list does serve a row with by_id "0", but its detail counts as not found; the
        // cash-flow item 0 below behaves the same.
        QTest::newRow("sub akun 0") << "Sub_akun/get" << QByteArray("by_id=0");
        QTest::newRow("cashflow 0") << "Set_item_cashflow/edit" << QByteArray("cf_id=0");
    }
    void tidakDitemukan()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, fields);
        const bj::object o = baca(path, fields);
        QVERIFY(!ok(o));
        QCOMPARE(teks(o, "message"), QStringLiteral("Data tidak ditemukan"));
    }

    // An account's detail carries its lock at the top, as Kavera sends `editable`.
    void kunciAkun()
    {
        // The lock takes three forms: false with a message, the text "FALSE" with an empty
        // message, and true. A client has to understand both the boolean and the text.
        bj::object o = baca(QStringLiteral("Kode_akun/getById"), "coa_id={1.1.1.1}");
        QCOMPARE(teks(o.at("data").as_object(), "coa_kd"), QStringLiteral("1.1.1.1"));
        // Compares JSON values, so the text "FALSE" would fail here, while the next account must
        // send exactly that.
        QCOMPARE(o.at("editable").as_object().at("allow_edit"), bj::value(false));
        QVERIFY(teks(o.at("editable").as_object(), "err_msg").startsWith(u"Akun Kas Besar sudah dipakai"));
        // Locked without a reason: the empty err_msg is why the delete in tulis answers with the
        // general "Data terkunci.".
        o = baca(QStringLiteral("Kode_akun/getById"), "coa_id={2.1.3.1}");
        QCOMPARE(teks(o.at("editable").as_object(), "allow_edit"), QStringLiteral("FALSE"));
        QCOMPARE(teks(o.at("editable").as_object(), "err_msg"), QString());
        o = baca(QStringLiteral("Kode_akun/getById"), "coa_id={1.1.2}");
        QCOMPARE(o.at("editable").as_object().at("allow_edit"), bj::value(true));
    }

    // Writes in turn on the seed, each with Kavera's answer ("" when it is stored).
    void tulis_data()
    {
        // The rows run in this order on the same data, so a row may build on the one before it. A
        // new row that stores something changes what the later ones meet.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<QString>("tolak");
        // The end shared by the account rows. It has no leading &, so the text before it must end
        // with one.
        const QByteArray akun = "coa_saldo=D&gcoa_id=&coa_nrc=1&coa_lr=0&coa_oci=0&coa_grp=1&coa_level=4";
        // In a form a + is a blank, so the code sent is " kv-150 ". Neither the blanks nor the
        // lower case make it a new code.
        QTest::newRow("kode tipe dipakai")
            << "Ctrl_214_type/tipe_input" << QByteArray("tpkd=+kv-150+&tpnm=Baru") << "Kode tipe sudah digunakan.";
        QTest::newRow("tipe dipakai unit")
            << "Ctrl_214_type/tipe_delete" << QByteArray("idtipe=303") << "Tipe unit masih dipakai unit.";
        // Deletes for real. The next row sends the same id and must find nothing, so the two
        // cannot change places.
        QTest::newRow("tipe tanpa unit") << "Ctrl_214_type/tipe_delete" << QByteArray("idtipe=502") << "";
        QTest::newRow("tipe sudah dihapus")
            << "Ctrl_214_type/tipe_delete" << QByteArray("idtipe=502") << "Data tidak ditemukan";
        QTest::newRow("ubah tipe asing") << "Ctrl_214_type/tipe_update" << QByteArray("tpid=9999&tpkd=Z&tpnm=Z")
                                         << "Data tidak ditemukan";
        QTest::newRow("kode kategori dipakai")
            << "Ctrl_215_kategori/kategori_input" << QByteArray("kode=rmh&nama=Rumah Lagi&status=1")
            << "Kode kategori sudah digunakan.";
        // Stored and not undone: category 5 keeps these values for the tests that follow.
        QTest::newRow("ubah kategori") << "Ctrl_215_kategori/kategori_update"
                                       << QByteArray("idktgr=5&kode=KDT&nama=Kondotel&status=0") << "";
        QTest::newRow("hapus kategori asing")
            << "Ctrl_215_kategori/kategori_delete" << QByteArray("idktgr=99") << "Data tidak ditemukan";
        QTest::newRow("hapus subkategori 0")
            << "Ctrl_215_kategori/subkategori_unit_delete" << QByteArray("subkategori_id=0") << "Data tidak ditemukan";
        // %25 is an encoded percent sign, so the server receives "11%", which is not a number. The
        // account is a real one, so that the percentage is what gets refused.
        QTest::newRow("persen ppn") << "Ppn/create"
                                    << QByteArray("ppn_kode=X&ppn_jenis=PPN_MASUKAN&ppn_persen=11%25&coa_id={1.1.5.1}")
                                    << "Persen PPN harus angka, mis. 11.";
        QTest::newRow("hapus pph asing") << "Pph/delete" << QByteArray("pph_id=99") << "Data tidak ditemukan";
        QTest::newRow("kode akun dipakai") << "Kode_akun/create"
                                           << "coa_kd=1.1.1.1&coa_nm=Kas&coa_idinduk={1.1.1}&cf_id=0&cf_id_2=0&" + akun
                                           << "Kode akun sudah digunakan.";
        // The second cash flow (3) is set while the first is 0, that is NON: a second one needs a
        // first. The parent exists, so the refusal concerns the cash flow.
        QTest::newRow("cash flow 1 kosong")
            << "Kode_akun/create"
            << "coa_kd=1.1.1.20&coa_nm=Kas&coa_idinduk={1.1.1}&cf_id=0&cf_id_2=3&" + akun
            << "Cash flow 1 harus dipilih & tidak boleh NON.";
        QTest::newRow("induk asing") << "Kode_akun/create"
                                     << "coa_kd=9.9&coa_nm=Kas&coa_idinduk=99999&cf_id=0&cf_id_2=0&" + akun
                                     << "Induk akun tidak ditemukan.";
        QTest::newRow("induk turunan sendiri")
            << "Kode_akun/update"
            << "coa_id={1.1.2}&coa_kd=1.1.2&coa_nm=Bank&coa_idinduk={1.1.2.1}&cf_id=0&cf_id_2=0&" + akun
            << "Induk akun tidak boleh akun ini sendiri atau turunannya.";
        // Deleting 1.1.1 would leave the accounts below it without a parent.
        QTest::newRow("akun punya turunan")
            << "Kode_akun/delete" << QByteArray("coa_id={1.1.1}") << "Akun masih memiliki akun turunan.";
        QTest::newRow("akun terkunci") << "Kode_akun/delete" << QByteArray("coa_id={1.1.1.1}")
                                       << "Akun Kas Besar sudah dipakai di jurnal: tidak bisa dihapus, induk, kode dan "
                                          "namanya tetap.";
        QTest::newRow("akun terkunci tanpa pesan")
            << "Kode_akun/delete" << QByteArray("coa_id={2.1.3.1}") << "Data terkunci.";
        // Code and parent are sent unchanged and just the name differs, Kas Utama for Kas Besar;
        // that alone is enough for the refusal.
        QTest::newRow("nama akun terkunci")
            << "Kode_akun/update"
            << "coa_id={1.1.1.1}&coa_kd=1.1.1.1&coa_nm=Kas Utama&coa_idinduk={1.1.1}&cf_id=0&cf_id_2=0&" + akun
            << "Akun Kas Besar sudah dipakai di jurnal: tidak bisa dihapus, induk, kode dan namanya tetap.";
        // The same locked account with its code, name and parent as stored: the cash flow may
        // still change. The lock covers those three and the delete, not the whole row.
        QTest::newRow("saldo akun terkunci")
            << "Kode_akun/update"
            << "coa_id={1.1.1.1}&coa_kd=1.1.1.1&coa_nm=Kas Besar&coa_idinduk={1.1.1}&cf_id=1&cf_id_2=0&" + akun << "";
        QTest::newRow("akun asing") << "Kode_akun/update"
                                    << "coa_id=99999&coa_kd=9.9.9&coa_nm=X&coa_idinduk=0&cf_id=0&cf_id_2=0&" + akun
                                    << "Data tidak ditemukan";
        // An account with nothing below it and no lock goes. From here on the seed's 150 no longer
        // holds.
        QTest::newRow("hapus akun daun") << "Kode_akun/delete" << QByteArray("coa_id={1.1.10.2}") << "";
        QTest::newRow("sub akun tanpa akun")
            << "Sub_akun/create" << QByteArray("by_kd=Z1&by_nm=Uji&coa_id=0") << "Kode akun tidak ditemukan.";
        QTest::newRow("hapus cashflow 0")
            << "Set_item_cashflow/delete" << QByteArray("cf_id=0") << "Data tidak ditemukan";
    }
    void tulis()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, fields);
        QFETCH(QString, tolak);
        const bj::object o = baca(path, fields);
        // Checked before the two cases split: a stored write must bring a message too, not just a
        // refusal.
        QCOMPARE(teks(o, "message").isEmpty(), false);
        // An empty tolak means the write must be stored; if it is not, the server's message is
        // shown as the reason.
        if (tolak.isEmpty())
            QVERIFY2(ok(o), qPrintable(teks(o, "message")));
        else {
            QVERIFY(!ok(o));
            QCOMPARE(teks(o, "message"), tolak);
        }
    }

    // A unit type saved with three projects and a picture is listed with them, offered to their
    // unit forms, kept when edited, and gone when deleted.
    void tipeDisimpan()
    {
        const QUrl url(sandbox.alamatKavera() + u"/Ctrl_214_type/tipe_input", QUrl::StrictMode);
        DaftarHeader h = kepala();
        // Takes the last header off for the multipart post. This relies on the order in which
        // kepalaKavera builds its list: a header added at its end would be removed instead.
        h.removeLast();
        // Four project entries are sent, one of them with id 0. That one must be dropped without
        // failing the save, which leaves 14, 17 and 20.
        JawabanHttp j = tunggu(http::kirimMultipart(
            url, h,
            FormBody{{QStringLiteral("tpkd"), QStringLiteral("T-21")},
                     {QStringLiteral("tpnm"), QStringLiteral("Tipe 21/45")},
                     {QStringLiteral("projects[0][prj_id]"), QStringLiteral("14")},
                     {QStringLiteral("projects[1][prj_id]"), QStringLiteral("0")},
                     {QStringLiteral("projects[2][prj_id]"), QStringLiteral("17")},
                     {QStringLiteral("projects[3][prj_id]"), QStringLiteral("20")}},
            {BagianFile{QStringLiteral("tp_gmbar"), QStringLiteral("t.png"), QStringLiteral("image/png"), pngKecil()}},
            10000));
        bj::object o = objek(j);
        QVERIFY2(ok(o), qPrintable(teks(o, "message")));
        const QString id = teks(o, "id");

        std::optional<bj::object> tipe =
            cari(baris(QStringLiteral("Ctrl_214_type/tipe_select"), {}, "daftartipe"), "tp_id", id);
        QVERIFY(tipe);
        QCOMPARE(teks(*tipe, "tp_kd"), QStringLiteral("T-21"));
        const QString gambar = teks(*tipe, "images_url");
        // The address must be complete and lie on the sandbox's web server, not be a bare file
        // name.
        QVERIFY(gambar.startsWith(sandbox.alamatWeb() + u"/assets/images/"));
        // Fetched without the session's headers, so the picture has to be served without a login.
        // The bytes must equal those sent.
        const JawabanHttp g = tunggu(http::kirim("GET", QUrl(gambar), {}, {}, 10000));
        QCOMPARE(g.status, 200);
        QCOMPARE(g.body, pngKecil());
        QStringList proyek;
        for (const bj::value &v : baris(QStringLiteral("Ctrl_214_type/tipeperproyek_select"), {}, "daftartipe"))
            if (teks(v.as_object(), "tp_id") == id)
                proyek << teks(v.as_object(), "prj_id") + u'=' + teks(v.as_object(), "nilai");
        // Each entry is project=nilai, such as "14=1". The comparison covers the order too, and a
        // "0=1" from the dropped entry would show up here.
        QCOMPARE(proyek, QStringList({"14=1", "17=1", "20=1"}));
        // Asks for types as the unit form does, by project and category, with "-" in the other
        // filters, and tells whether the new type is among them.
        const auto diFormUnit = [&](const QByteArray &prj, const QByteArray &kategori) {
            return cari(baris(QStringLiteral("Ctrl_214_type/tipe_select"),
                              "bergambar=f&prjid=" + prj + "&idkategori=" + kategori + "&cluster=-&tpnm=-&kategori=-",
                              "daftartipe"),
                        "tp_id", id)
                .has_value();
        };
        // The type was saved for project 17 but not for 11. The edit below turns both answers
        // round.
        QVERIFY(diFormUnit("17", "3"));
        QVERIFY(!diFormUnit("11", "1"));

        // Edited with the stored code sent back with blanks: kept as stored; one project left.
        o = baca(QStringLiteral("Ctrl_214_type/tipe_update"),
                 "tpid=" + id.toUtf8() + "&tpkd=+T-21+&tpnm=Tipe 21/45 Baru&projects[0][prj_id]=11");
        QVERIFY2(ok(o), qPrintable(teks(o, "message")));
        tipe = cari(baris(QStringLiteral("Ctrl_214_type/tipe_select"), {}, "daftartipe"), "tp_id", id);
        QCOMPARE(teks(*tipe, "tp_nm"), QStringLiteral("Tipe 21/45 Baru"));
        // The edit was a plain form without a picture, so the stored one must stay instead of
        // being emptied.
        QCOMPARE(teks(*tipe, "images_url"), gambar);
        QVERIFY(diFormUnit("11", "1"));
        // The projects sent replace the old ones rather than adding to them: after an edit with 11
        // alone, 17 is no longer offered.
        QVERIFY(!diFormUnit("17", "3"));

        // A unit of the new type takes its id.
        o = baca(QStringLiteral("Unit/create"), "prj_id=11&kategori_id=1&tipe=Tipe 21/45 Baru&subkategori_id=13&"
                                                "cluster=MELATI&blok=M-90&luas_bangunan=21&luas_tanah=45");
        QVERIFY2(ok(o), qPrintable(teks(o, "message")));
        // The unit was sent the type's name, not its id, so the detail shows whether the name was
        // resolved. It has to be the name after the edit, "Tipe 21/45 Baru".
        const bj::object unit =
            baca(QStringLiteral("Unit/get"), "properti_id=" + teks(o, "id").toUtf8()).at("data").as_object();
        QCOMPARE(teks(unit, "tp_id"), id);
        QCOMPARE(teks(unit, "subkategori_nama"), QStringLiteral("Komersil"));
        // The unit just made uses the type, so the delete is refused. Type and unit both stay in
        // the sandbox for the tests that follow.
        o = baca(QStringLiteral("Ctrl_214_type/tipe_delete"), "idtipe=" + id.toUtf8());
        QCOMPARE(teks(o, "message"), QStringLiteral("Tipe unit masih dipakai unit."));
    }

    // What is saved is read back: a subcategory, a category, a PPh (also on the receipt's list),
    // a VAT item, an account under 1.1.1 with the code read twice, a sub-account on it, a
    // cash-flow item; then deleted.
    void simpanLaluBaca()
    {
        // Looked up by name, since the list does not depend on the id here. It is not deleted
        // afterwards.
        bj::object o = baca(QStringLiteral("Ctrl_215_kategori/subkategori_unit_create"), "subkategori_nama=Pojok");
        QVERIFY(ok(o));
        QVERIFY(cari(baris(QStringLiteral("Ctrl_215_kategori/subkategori_unit_select"),
                           "subkategori_id=&subkategori_nama=", "list_subkategori_unit"),
                     "subkategori_nama", QStringLiteral("Pojok")));

        o = baca(QStringLiteral("Ctrl_215_kategori/kategori_input"), "kode=APK&nama=Apartemen Kecil&status=0");
        QVERIFY(ok(o));
        std::optional<bj::object> k =
            cari(baris(QStringLiteral("Ctrl_215_kategori/kategori_select"), {}, "daftarKategori"), "pjns_kd",
                 QStringLiteral("APK"));
        QVERIFY(k);
        // The status=0 that was sent is not read back as such but as two fields: isapartemen 1 and
        // islanded 0, joined here to "1/0".
        QCOMPARE(teks(*k, "isapartemen") + u'/' + teks(*k, "islanded"), QStringLiteral("1/0"));

        o = baca(QStringLiteral("Pph/create"),
                 "pph_kd=PPH 4&pph_nm=PPh Sewa&pph_nom=10&coa_id={2.1.3.4}&pph_isap=1&pph_isar=0");
        QVERIFY2(ok(o), qPrintable(teks(o, "message")));
        const QByteArray pph = teks(o, "id").toUtf8();
        // An account id was sent and its code comes back, so the detail has to look the account
        // up.
        QCOMPARE(teks(baca(QStringLiteral("Pph/get"), "pph_id=" + pph).at("data").as_object(), "coa_kd"),
                 QStringLiteral("2.1.3.4"));
        QVERIFY(cari(baris(QStringLiteral("Ctrl_11800_list/list_pph"), {}, "daftarPPH"), "pph_nm",
                     QStringLiteral("PPh Sewa")));
        QVERIFY(ok(baca(QStringLiteral("Pph/delete"), "pph_id=" + pph)));
        // Absent again after the delete: the receipt's list follows the table instead of keeping
        // its own copy.
        QVERIFY(!cari(baris(QStringLiteral("Ctrl_11800_list/list_pph"), {}, "daftarPPH"), "pph_nm",
                      QStringLiteral("PPh Sewa")));

        o = baca(QStringLiteral("Ppn/create"), "ppn_kode=PPN 12&ppn_jenis=PPN_KELUARAN&ppn_persen=2.5&"
                                               "coa_id={2.1.3.1}&ppn_is_default=0&ppn_is_aktif=1&ppn_desc=a%0Ab");
        QVERIFY2(ok(o), qPrintable(teks(o, "message")));
        const bj::object ppn =
            baca(QStringLiteral("Ppn/get"), "ppn_id=" + teks(o, "id").toUtf8()).at("data").as_object();
        // The percentage stays as it was sent, "2.5", and is not padded to two decimals like the
        // seed's "11.00".
        QCOMPARE(teks(ppn, "ppn_persen"), QStringLiteral("2.5"));
        // The %0A in the request is a line break, which must survive being stored and read.
        QCOMPARE(teks(ppn, "ppn_desc"), QStringLiteral("a\nb"));

        // The next code is read, not reserved: twice the same until an account takes it.
        const auto kodeBerikut = [&] {
            return teks(baca(QStringLiteral("Kode_akun/get_kode_akun"), "kode_induk=1.1.1&level_induk=3")
                            .at("data")
                            .as_object(),
                        "coa_kd");
        };
        QCOMPARE(kodeBerikut(), QStringLiteral("10"));
        QCOMPARE(kodeBerikut(), QStringLiteral("10"));
        o = baca(QStringLiteral("Kode_akun/create"),
                 "coa_kd=1.1.1.10&coa_nm=Kas Proyek Baru&coa_level=4&coa_idinduk={1.1.1}&coa_saldo=D&gcoa_id=&"
                 "coa_nrc=1&coa_lr=0&cf_id=1&cf_id_2=0&coa_oci=0&coa_grp=1");
        QVERIFY2(ok(o), qPrintable(teks(o, "message")));
        const QByteArray akun = teks(o, "id").toUtf8();
        QCOMPARE(kodeBerikut(), QStringLiteral("11"));
        const bj::object rinci = baca(QStringLiteral("Kode_akun/getById"), "coa_id=" + akun).at("data").as_object();
        QCOMPARE(teks(rinci, "coaKodeInduk"), QStringLiteral("1.1.1"));
        QCOMPARE(teks(rinci, "coa_level"), QStringLiteral("4"));
        // cf_id_2=0 was sent and comes back under the name of entry 0, not as an empty text.
        QCOMPARE(teks(rinci, "cf_nm_2"), QStringLiteral("NON"));
        QCOMPARE(teks(baca(QStringLiteral("Kode_akun/get_kode_akun"), "kode_induk=9.9&level_induk=1"), "message"),
                 QStringLiteral("Induk akun tidak ditemukan."));

        o = baca(QStringLiteral("Sub_akun/create"), "by_kd=K10&by_nm=Kas Proyek&coa_id=" + akun);
        QVERIFY(ok(o));
        const QByteArray sub = teks(o, "id").toUtf8();
        std::optional<bj::object> s =
            cari(baris(QStringLiteral("Sub_akun/getAll"), {}, "data"), "by_kd", QStringLiteral("K10"));
        QVERIFY(s);
        // The sub-account stored an id; the list shows the code of the account made above.
        QCOMPARE(teks(*s, "coa_kd"), QStringLiteral("1.1.1.10"));
        // An account used by a sub-account still goes (Kavera checks only its children).
        QVERIFY(ok(baca(QStringLiteral("Sub_akun/delete"), "by_id=" + sub)));
        QVERIFY(ok(baca(QStringLiteral("Kode_akun/delete"), "coa_id=" + akun)));
        // Back to 10 after the delete: the number is worked out from the accounts that exist, not
        // from a counter that goes on rising.
        QCOMPARE(kodeBerikut(), QStringLiteral("10"));

        o = baca(QStringLiteral("Set_item_cashflow/create"),
                 "cf_kd=A30&cf_grp=AKTIVITAS OPERASI&cf_grp_s1=Pengeluaran&cf_grp_s2=Pembayaran pajak&cf_stat=OUT");
        QVERIFY(ok(o));
        // Found in the list other forms choose from, not in Set_item_cashflow's own.
        QVERIFY(cari(baris(QStringLiteral("Ctrl_11800_list/list_cf"), "sumber=&is_all=1&kode=&nama=", "daftar_cf"),
                     "cf_kd", QStringLiteral("A30")));
        QCOMPARE(teks(baca(QStringLiteral("Set_item_cashflow/edit"), "cf_id=" + teks(o, "id").toUtf8())
                          .at("data")
                          .as_object(),
                      "cf_grp_s2"),
                 QStringLiteral("Pembayaran pajak"));
    }

    // /_sandbox/tunda holds a master write and a delete: the list read meanwhile does not show
    // them yet; /_sandbox/tolak_berkas with a path refuses that path's n-th request once, and
    // without a path still only the legal papers' save.
    void hookTundaTolak()
    {
        QVERIFY(sandbox.tunda(1200));
        // Releases the hold even when a check fails and returns early; otherwise later writes
        // would go on waiting.
        const auto lepas = qScopeGuard([&] { sandbox.tunda(0); });
        QElapsedTimer t;
        // Started before the write is sent, so the time measured at the end covers the whole hold.
        t.start();
        const QUrl url(sandbox.alamatKavera() + u"/Sub_akun/create", QUrl::StrictMode);
        QCoro::Task<JawabanHttp> tulis = http::kirim(
            "POST", url, kepala(), "company=KRS&by_kd=T1&by_nm=Ditahan&coa_id=" + idAkun("6.2.1.1").toUtf8(), 10000);
        // The read passes while the write is held; if reads were held too, it could no longer show
        // the state in between.
        QVERIFY(!cari(baris(QStringLiteral("Sub_akun/getAll"), {}, "data"), "by_kd", QStringLiteral("T1")));
        const bj::object o = objek(tunggu(std::move(tulis)));
        QVERIFY2(ok(o), qPrintable(teks(o, "message")));
        // The 1100 leaves 100 ms below the hold of 1200, so that coarse timers do not fail the
        // test.
        QVERIFY(t.elapsed() >= 1100);
        // The delete is timed by itself. It can use baca, because this part measures the wait and
        // reads nothing meanwhile.
        t.restart();
        QVERIFY(ok(baca(QStringLiteral("Sub_akun/delete"), "by_id=" + teks(o, "id").toUtf8())));
        QVERIFY(t.elapsed() >= 1100);
        // Released here and not left to the guard, so that the refusals below are not slowed down.
        // The guard later just sets 0 again.
        QVERIFY(sandbox.tunda(0));

        // The 2 counts requests to this path: the first passes, the second gets "Server sibuk" and
        // the third passes again, because the refusal is used up.
        QVERIFY(sandbox.tolakJalur(QStringLiteral("Ppn/getAll"), 2, QStringLiteral("Server sibuk")));
        QVERIFY(ok(baca(QStringLiteral("Ppn/getAll"))));
        bj::object tolak = baca(QStringLiteral("Ppn/getAll"));
        QVERIFY(!ok(tolak));
        QCOMPARE(teks(tolak, "message"), QStringLiteral("Server sibuk"));
        QVERIFY(ok(baca(QStringLiteral("Ppn/getAll"))));
        // The path may also be given with /api/ in front. Without a text of its own the refusal
        // brings the general message checked below.
        QVERIFY(sandbox.tolakJalur(QStringLiteral("/api/Sub_akun/delete"), 1));
        tolak = baca(QStringLiteral("Sub_akun/delete"), "by_id=1");
        QCOMPARE(teks(tolak, "message"), QStringLiteral("Data gagal disimpan (uji sandbox)."));
        // The refused delete must not have taken effect: sub-account 1 is still listed.
        QVERIFY(cari(baris(QStringLiteral("Sub_akun/getAll"), {}, "data"), "by_id", QStringLiteral("1")));
        // Without a path, as before: the legal papers' save only.
        QVERIFY(sandbox.tolakBerkas(1, QStringLiteral("Berkas ditolak")));
        // Another path neither meets the waiting refusal nor uses it up; the save of the legal
        // papers that follows is the first to match and gets it.
        QVERIFY(ok(baca(QStringLiteral("Ppn/getAll"))));
        QCOMPARE(teks(baca(QStringLiteral("Berkas_unit/update_berkas"),
                           "lt_id=1&prj_id=11&item_berkas=[{\"prop_id\":\"5001\"}]"),
                      "message"),
                 QStringLiteral("Berkas ditolak"));
    }
};

// Runs without a GUI application, so no display is needed; the moc file is included because the
// class is defined in this .cpp.
QTEST_GUILESS_MAIN(MasterSandboxTest)
#include "master_test.moc"
