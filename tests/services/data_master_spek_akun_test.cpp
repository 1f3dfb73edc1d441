/*
 * Checks the specifications of the account, sub-account and cash-flow pages by calling their
 * columns, form fields, loaders and save functions directly, with no window. Requests go through a
 * real KaveraApi client to a local test server, which answers from prepared JSON and records what
 * it was sent. A test sets its answers first, waits for the asynchronous result with tunggu, and
 * then compares both the result and the recorded requests. Server and client are built anew for
 * each test and each data row, so request counts start from zero.
 */
#include "master_form_uji.h"
#include "services/data_master_spek_akun.h"

#include <QObject>

#include <QTest>

#include <algorithm>
#include <memory>

#include "json_uji.h"
#include "kavera_uji.h"
#include "models/data_master.h"
#include "services/kavera_api.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;
using lotwise::uji::tunggu;

namespace {

// Turns the record column of a data row into the argument the save and form functions take: empty
// text gives nullopt, which means a new entry, and other text is parsed into the record being
// edited.
std::optional<RekMaster> rekAtauTidak(const QByteArray &teks)
{
    if (teks.isEmpty())
        return std::nullopt;
    return RekMaster::dari(uji::objek(j(teks.constData())));
}

// Hands out a reference into a specification that is built on the first call and kept until the
// program ends. With a local specification the reference would dangle as soon as the function
// returned.
const TabMaster &tabAkun()
{
    static const SpekMaster spek = spekAkun();
    return spek.daftarTab.first();
}

// A chart of accounts: a tree under 1 (Bank is below 1.1 by its code only, with no parent
// link), a root 2 without a level, and levels at and beyond the bounds.
const char *const bagan =
    "{'status':true,'daftar_coa':["
    "{'coa_id':'1','coa_kd':'1','coa_nm':'Aset','coa_level':'1','coa_idinduk':'0','coa_grp':'A'},"
    "{'coa_id':'2','coa_kd':'1.1','coa_nm':'Aset Lancar','coa_level':'2','coa_idinduk':'1','coa_grp':'A'},"
    "{'coa_id':'3','coa_kd':'1.1.1','coa_nm':'Kas','coa_level':'3','coa_idinduk':'2','coa_grp':'A1'},"
    "{'coa_id':'4','coa_kd':'1.1.1.01','coa_nm':'Kas Besar','coa_level':'4','coa_idinduk':'3','coa_grp':'A1'},"
    "{'coa_id':'9','coa_kd':'1.1.2','coa_nm':'Bank','coa_level':'3','coa_grp':'A2'},"
    "{'coa_id':'5','coa_kd':'2','coa_nm':'Kewajiban','coa_level':'','coa_idinduk':'0','coa_grp':'B'},"
    "{'coa_id':'6','coa_kd':'7','coa_nm':'Dalam','coa_level':'98','coa_grp':'C'},"
    "{'coa_id':'7','coa_kd':'7.1','coa_nm':'Terdalam','coa_level':'99','coa_grp':'C'},"
    "{'coa_id':'8','coa_kd':'8','coa_nm':'Besar','coa_level':'9223372036854775807'},"
    "{'coa_id':'10','coa_kd':'6','coa_nm':'Negatif','coa_level':'-9223372036854775808'},"
    "{'coa_id':'','coa_kd':'0','coa_nm':'Tanpa id'}]}";

// The success answer of the save paths. Its message is the one simpan_data expects back in the
// result, so the two texts must change together.
const char *const berhasil = "{'status':true,'message':'Data berhasil disimpan'}";

} // namespace

// Qt Test runs the private slots as tests and feeds each one the rows of the slot with the same
// name plus _data. A row with an empty record column tests adding, one with a record tests
// editing.
class DataMasterSpekAkunTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    // Declared after the server, so that on destruction the client also goes first, the same order
    // cleanup() keeps.
    KlienMaster api;

    // Runs the account form's save and waits for its result, so the requests that led to the
    // result are already recorded when the caller inspects them. The activity log may arrive
    // later, which is why it is checked with QTRY_COMPARE.
    BookingResult simpanAkun(const std::optional<RekMaster> &diubah, const NilaiForm &n)
    {
        return tunggu(tabAkun().form.simpan(api, diubah, n, std::nullopt));
    }

private slots:
    // Runs before each test and each data row. The answers set here are the normal case, and a
    // test replaces just the ones it needs to differ.
    void init()
    {
        kavera = std::make_unique<uji::KaveraUji>();
        api = std::make_shared<KaveraApi>(uji::sesiKasir());
        kavera->server.jawab("/api/Ctrl_11800_list/list_coa", ok(bagan));
        // The server gives only the last piece of a code: 10 under parent 1.1.1 becomes 1.1.1.10.
        kavera->server.jawab("/api/Kode_akun/get_kode_akun", ok("{'status':true,'data':{'coa_kd':'10'}}"));
        kavera->server.jawab("/api/Kode_akun/create", ok(berhasil));
        kavera->server.jawab("/api/Kode_akun/update", ok(berhasil));
    }
    void cleanup()
    {
        // A save may still be posting its activity log when the test ends, so the network has to
        // fall quiet before the client and then the server are taken down.
        QVERIFY(uji::tungguJaringanSepi());
        api.reset();
        kavera.reset();
    }

    // The name column indents by level (one em space per level below the first, at most six);
    // a level that is no whole number, or lies at the edges of the number range, reads as 1.
    void takukNama_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("takuk");
        QTest::newRow("1") << "1" << 0;
        QTest::newRow("3") << "3" << 2;
        // Level 9 lies 8 below the first, which is cut to 6 spaces.
        QTest::newRow("9") << "9" << 6;
        QTest::newRow("kosong") << "" << 0;
        QTest::newRow("huruf") << "x" << 0;
        QTest::newRow("nol") << "0" << 0;
        // Subtracting 1 from this value would overflow a 64-bit integer, so the level has to be
        // bounded before the indent is worked out.
        QTest::newRow("terkecil") << "-9223372036854775808" << 0;
        QTest::newRow("terbesar") << "9223372036854775807" << 6;
        // Twenty digits do not fit a 64-bit integer, so the text counts as no number and gives no
        // indent, unlike the largest value that fits, which gives the full 6.
        QTest::newRow("lewat batas") << "99999999999999999999" << 0;
    }
    void takukNama()
    {
        QFETCH(QString, level);
        QFETCH(int, takuk);
        boost::json::object o = uji::objek(j("{'coa_nm':'Kas','gcoa_nm':'Aset Lancar'}"));
        o["coa_level"] = level.toStdString();
        const RekMaster r = RekMaster::dari(o);
        const KolomMaster &nama = uji::kolomUji(tabAkun(), QStringLiteral("Nama Akun"));
        // U+2003 is the em space. Level 3 gives two of them before the name, and a count of 0
        // gives an empty prefix.
        QCOMPARE(nama.nilai(r), QString(takuk, QChar(0x2003)) + u"Kas");
        // Sorting uses the name without its indent; otherwise deep accounts would be grouped by
        // their leading spaces instead of by name.
        QCOMPARE(std::get<QString>(nama.nilaiUrut(r)), QStringLiteral("Kas"));
    }

    // "NON" is no cash-flow item: neither line shows it. Codes sort piece by piece.
    void kolomAkun()
    {
        const TabMaster &tab = tabAkun();
        const RekMaster non =
            uji::rekUji("{'coa_kd':'1.1.10','cf_nm':'NON','cf_nm_2':'NON','coa_saldo':'K','coa_lr':'1'}");
        const RekMaster ada = uji::rekUji("{'coa_kd':'1.1.2','cf_nm':'Operasi','cf_nm_2':'Investasi','coa_saldo':'X'}");
        const KolomMaster &cf = uji::kolomUji(tab, QStringLiteral("Cash Flow"));
        QCOMPARE(cf.nilai(non), QString());
        QCOMPARE(cf.nilaiKedua(non), QString());
        QCOMPARE(cf.nilai(ada), QStringLiteral("Operasi"));
        QCOMPARE(cf.nilaiKedua(ada), QStringLiteral("Investasi"));
        QCOMPARE(uji::kolomUji(tab, QStringLiteral("Saldo")).nilai(non), QStringLiteral("Kredit"));
        // A balance code without a known label is shown as it stands rather than left blank.
        QCOMPARE(uji::kolomUji(tab, QStringLiteral("Saldo")).nilai(ada), QStringLiteral("X"));
        QCOMPARE(uji::kolomUji(tab, QStringLiteral("Laporan")).nilai(non), QStringLiteral("Laba Rugi"));
        // This record has no coa_lr at all and still reads as Neraca; the value 1 is what makes it
        // Laba Rugi.
        QCOMPARE(uji::kolomUji(tab, QStringLiteral("Laporan")).nilai(ada), QStringLiteral("Neraca"));
        const KolomMaster &kode = uji::kolomUji(tab, QStringLiteral("Kode"));
        // Expected order is 1.1.2, 1.1.10, 1.2. Compared as plain text, 1.1.10 would come before
        // 1.1.2, because the character 1 sorts before 2.
        QVERIFY(kode.nilaiUrut(ada) < kode.nilaiUrut(non));
        QVERIFY(kode.nilaiUrut(non) < kode.nilaiUrut(uji::rekUji("{'coa_kd':'1.2'}")));
        // The hidden NON must not be found by a search either, or rows would match a text that
        // they do not show.
        QVERIFY(!tab.teksCari(non).contains(u"non"));
    }

    // The save of an account, step by step: the cash-flow check, the parent looked up again,
    // the level from the parent within 1..99, the code typed or asked of Kavera, and the
    // thirteen fields sent. A stop sends nothing.
    void simpan_data()
    {
        QTest::addColumn<QByteArray>("diubah");
        QTest::addColumn<QString>("isian");
        QTest::addColumn<QString>("pesan");
        // The expected fields are written in the order they are sent, joined by a bar, so a
        // changed order fails as well as a changed value.
        QTest::addColumn<QString>("kodeDiminta"); // the fields of the one get_kode_akun read, "" for none
        QTest::addColumn<QString>("dikirim");     // the fields posted, "" when nothing was posted

        // Puts the common answers in front of a row's own fields: debit balance, Neraca and no
        // group. N is sent as coa_nrc=1 and coa_lr=0, L as the reverse.
        const auto dasar = [](const char *isian) -> QString {
            return QStringLiteral("coa_saldo=D;n_l=N;gcoa_id=;") + QString::fromUtf8(isian);
        };
        // Inside this function the name hides the helper ok() that builds server answers; here it
        // is the expected message.
        const QString ok = QStringLiteral("Data berhasil disimpan");
        const QString cfTolak = QStringLiteral("Cash flow 1 harus dipilih & tidak boleh NON.");
        const QString levelTolak = QStringLiteral("Level akun harus antara 1 dan 99.");
        // Carries no coa_grp, so the group in the request has to come from the parent account.
        const QByteArray akun =
            "{'coa_id':'4','coa_kd':'1.1.1.01','coa_nm':'Kas Besar','coa_level':'4','coa_idinduk':'3'}";

        QTest::newRow("cash flow 2 tanpa 1")
            << QByteArray() << dasar("coa_idinduk=3;coa_kd=;coa_nm=Kas Kecil;cf_id=;cf_id_2=5") << cfTolak << ""
            << "";
        // An id of 0 counts as not chosen, just like an empty one, so a second cash flow without a
        // real first one is refused.
        QTest::newRow("cash flow 1 berid 0")
            << QByteArray() << dasar("coa_idinduk=3;coa_kd=;coa_nm=Kas Kecil;cf_id=0;cf_id_2=5") << cfTolak << ""
            << "";
        QTest::newRow("kode otomatis di bawah 1.1.1")
            << QByteArray() << dasar("coa_idinduk=3;coa_kd=;coa_nm=Kas Kecil;cf_id=5;cf_id_2=") << ok
            << "kode_induk=1.1.1|level_induk=3"
            << "coa_kd=1.1.1.10|coa_nm=Kas Kecil|coa_level=4|coa_idinduk=3|coa_saldo=D|gcoa_id=|coa_nrc=1|coa_lr=0|"
               "cf_id=5|cf_id_2=0|coa_oci=0|coa_grp=A1";
        // The spaces around a typed code are cut off, and a typed code means the server is not
        // asked for one. Cash-flow fields that the form does not hold are sent as 0.
        QTest::newRow("kode diketik dengan spasi")
            << QByteArray()
            << QStringLiteral("coa_saldo=K;n_l=L;gcoa_id=12;coa_idinduk=3;coa_kd= 1.1.1.99 ;coa_nm=Kas Kecil") << ok
            << ""
            << "coa_kd=1.1.1.99|coa_nm=Kas Kecil|coa_level=4|coa_idinduk=3|coa_saldo=K|gcoa_id=12|coa_nrc=0|coa_lr=1|"
               "cf_id=0|cf_id_2=0|coa_oci=0|coa_grp=A1";
        // Account 5 has an empty level, which counts as 0 here, so its child gets level 1.
        QTest::newRow("induk tanpa level") << QByteArray() << dasar("coa_idinduk=5;coa_kd=2.1;coa_nm=Utang") << ok << ""
                                           << "coa_kd=2.1|coa_nm=Utang|coa_level=1|coa_idinduk=5|coa_saldo=D|gcoa_id=|"
                                              "coa_nrc=1|coa_lr=0|cf_id=0|cf_id_2=0|coa_oci=0|coa_grp=B";
        // 98 plus 1 is 99, the highest level still accepted.
        QTest::newRow("induk level 98") << QByteArray() << dasar("coa_idinduk=6;coa_kd=7.2;coa_nm=Dasar") << ok << ""
                                        << "coa_kd=7.2|coa_nm=Dasar|coa_level=99|coa_idinduk=6|coa_saldo=D|gcoa_id=|"
                                           "coa_nrc=1|coa_lr=0|cf_id=0|cf_id_2=0|coa_oci=0|coa_grp=C";
        // 99 plus 1 is over the limit. The code is left empty, yet no code is requested, which
        // shows that the level is checked before a code is fetched.
        QTest::newRow("induk level 99") << QByteArray() << dasar("coa_idinduk=7;coa_kd=;coa_nm=Lewat") << levelTolak
                                        << ""
                                        << "";
        // Adding 1 to the largest 64-bit value would overflow, so the bound has to hold without
        // relying on that sum.
        QTest::newRow("induk level terbesar")
            << QByteArray() << dasar("coa_idinduk=8;coa_kd=8.1;coa_nm=Lewat") << levelTolak << ""
            << "";
        // The smallest 64-bit value plus 1 is still far below 1, so the lower bound refuses it.
        QTest::newRow("induk level terkecil")
            << QByteArray() << dasar("coa_idinduk=10;coa_kd=6.1;coa_nm=Lewat") << levelTolak << ""
            << "";
        // The chart has no account 77. The parent is looked up at save time, so one that was
        // removed while the form was open stops the save.
        QTest::newRow("induk sudah dihapus")
            << QByteArray() << dasar("coa_idinduk=77;coa_kd=;coa_nm=Yatim") << "Induk akun tidak ditemukan."
            << ""
            << "";
        // The last row of the chart has an empty id too. A plain comparison of ids would take it
        // as the parent.
        QTest::newRow("induk kosong tidak cocok dengan baris tanpa id")
            << QByteArray() << dasar("coa_idinduk=;coa_kd=;coa_nm=Yatim") << "Induk akun tidak ditemukan."
            << ""
            << "";
        // On an edit the account's id goes first and an empty group id is sent as 0, where a new
        // account sends it empty.
        QTest::newRow("ubah tanpa grup")
            << akun << dasar("coa_idinduk=3;coa_kd=1.1.1.01;coa_nm=Kas Besar;cf_id=5;cf_id_2=6") << ok << ""
            << "coa_id=4|coa_kd=1.1.1.01|coa_nm=Kas Besar|coa_level=4|coa_idinduk=3|coa_saldo=D|gcoa_id=0|coa_nrc=1|"
               "coa_lr=0|cf_id=5|cf_id_2=6|coa_oci=0|coa_grp=A1";
        // The parent chain runs from 4 to 3 to 2, so putting account 2 below 4 would close a loop.
        // The check therefore has to follow the chain and not only compare with the account
        // itself.
        QTest::newRow("pindah ke bawah turunannya sendiri")
            << QByteArray("{'coa_id':'2','coa_kd':'1.1','coa_nm':'Aset Lancar','coa_level':'2','coa_idinduk':'1'}")
            << dasar("coa_idinduk=4;coa_kd=1.1;coa_nm=Aset Lancar")
            << "Induk akun tidak boleh akun ini sendiri atau turunannya."
            << ""
            << "";
        // A root account stays a root with its stored level: no parent is read or chosen for it.
        QTest::newRow("akun akar tetap akar")
            << QByteArray(
                   "{'coa_id':'5','coa_kd':'2','coa_nm':'Kewajiban','coa_level':'','coa_idinduk':'0','coa_grp':'B'}")
            << dasar("coa_idinduk=;coa_kd=2;coa_nm=Kewajiban Lancar") << ok << ""
            << "coa_id=5|coa_kd=2|coa_nm=Kewajiban Lancar|coa_level=|coa_idinduk=0|coa_saldo=D|gcoa_id=0|coa_nrc=1|"
               "coa_lr=0|cf_id=0|cf_id_2=0|coa_oci=0|coa_grp=B";
        // A code is requested from the parent's code and level. A root has no parent to supply
        // them, so an empty code is refused instead of being filled in.
        QTest::newRow("akun akar tanpa kode")
            << QByteArray("{'coa_id':'5','coa_kd':'2','coa_nm':'Kewajiban','coa_level':'1','coa_idinduk':'0'}")
            << dasar("coa_idinduk=0;coa_kd=;coa_nm=Kewajiban") << "Kode akun wajib diisi untuk akun tanpa induk."
            << ""
            << "";
        // Locked: parent, code and name are the stored ones, whatever the form holds (a root
        // stays a root even when a first option came in as its parent).
        QTest::newRow("akar terkunci")
            << QByteArray("{'coa_id':'1','coa_kd':'1','coa_nm':'Aset','coa_level':'1','coa_idinduk':'0','coa_grp':'A',"
                          "'_editable':{'allow_edit':false,'err_msg':'Akun dipakai jurnal.'}}")
            << dasar("coa_idinduk=2;coa_kd=;coa_nm=Lain;cf_id=5") << ok << ""
            << "coa_id=1|coa_kd=1|coa_nm=Aset|coa_level=1|coa_idinduk=0|coa_saldo=D|gcoa_id=0|coa_nrc=1|coa_lr=0|"
               "cf_id=5|cf_id_2=0|coa_oci=0|coa_grp=A";
        // The text FALSE locks just like the JSON value false. Parent 9, code 9.9 and the name
        // Lain from the form are ignored, but the unlocked choices K and L still go out. Level 4
        // and group A1 fit the stored parent 3.
        QTest::newRow("terkunci di bawah induk")
            << QByteArray("{'coa_id':'4','coa_kd':'1.1.1.01','coa_nm':'Kas Besar','coa_level':'4','coa_idinduk':'3',"
                          "'_editable':{'allow_edit':'FALSE','err_msg':''}}")
            << QStringLiteral("coa_saldo=K;n_l=L;gcoa_id=;coa_idinduk=9;coa_kd=9.9;coa_nm=Lain") << ok << ""
            << "coa_id=4|coa_kd=1.1.1.01|coa_nm=Kas Besar|coa_level=4|coa_idinduk=3|coa_saldo=K|gcoa_id=0|coa_nrc=0|"
               "coa_lr=1|cf_id=0|cf_id_2=0|coa_oci=0|coa_grp=A1";
    }
    void simpan()
    {
        QFETCH(QByteArray, diubah);
        QFETCH(QString, isian);
        QFETCH(QString, pesan);
        QFETCH(QString, kodeDiminta);
        QFETCH(QString, dikirim);

        const std::optional<RekMaster> rekDiubah = rekAtauTidak(diubah);
        const BookingResult r = simpanAkun(rekDiubah, uji::nilaiForm(isian));
        QCOMPARE(r.pesan, pesan);
        // A save succeeds in these rows exactly when something was posted, so an empty dikirim
        // stands for a refusal as well.
        QCOMPARE(r.ok, !dikirim.isEmpty());

        const QList<uji::PermintaanTercatat> kode = kavera->ke("/api/Kode_akun/get_kode_akun");
        // Exactly one request when the code is left to the server, and none when it was typed or
        // the save stopped earlier.
        QCOMPARE(kode.size(), kodeDiminta.isEmpty() ? 0 : 1);
        if (!kodeDiminta.isEmpty())
            QCOMPARE(uji::teksMedan(kode.first()), kodeDiminta);
        const QByteArray path = rekDiubah ? "/api/Kode_akun/update" : "/api/Kode_akun/create";
        const QList<uji::PermintaanTercatat> kirim = kavera->ke(path);
        QCOMPARE(kirim.size(), dikirim.isEmpty() ? 0 : 1);
        if (!dikirim.isEmpty())
            QCOMPARE(uji::teksMedan(kirim.first()), dikirim);
        // The cash-flow check comes before any network use: not even the chart of accounts may
        // have been read.
        if (pesan.startsWith(u"Cash flow"))
            QCOMPARE(kavera->server.jumlah(), 0);
    }

    // Two users asked for the next code at once and the other saved first: Kavera refuses the
    // code, a fresh code is read once and the account goes out once more with it. A refusal
    // of a typed code, a second refusal and a post without an answer are not retried.
    void kodeOtomatisDipakai_data()
    {
        QTest::addColumn<QString>("kodeDiketik");
        QTest::addColumn<JawabanUji>("pertama");
        QTest::addColumn<JawabanUji>("kedua");
        QTest::addColumn<QString>("kodeKedua"); // the second code Kavera gives
        QTest::addColumn<QStringList>("kodeDikirim");
        QTest::addColumn<bool>("berhasil");

        const JawabanUji dipakai = ok("{'status':false,'message':'Kode akun sudah digunakan.'}");
        QTest::newRow("kode baru lalu berhasil")
            << "" << dipakai << ok(berhasil) << "11" << QStringList{"1.1.1.10", "1.1.1.11"} << true;
        // The second code differs from the first, so it is tried, but after its refusal the save
        // gives up instead of going on asking.
        QTest::newRow("ditolak dua kali")
            << "" << dipakai << dipakai << "12" << QStringList{"1.1.1.10", "1.1.1.12"} << false;
        // The fresh code equals the refused one, so posting it again could only be refused again
        // and the save stops after one post.
        QTest::newRow("kode yang sama lagi")
            << "" << dipakai << ok(berhasil) << "10" << QStringList{"1.1.1.10"} << false;
        // The user chose this code, so it must not be replaced silently by one from the server.
        QTest::newRow("kode diketik") << "1.1.1.5" << dipakai << ok(berhasil) << "11" << QStringList{"1.1.1.5"}
                                      << false;
        // Without an answer it is unknown whether the account was stored, and a second post could
        // create it twice.
        QTest::newRow("tanpa jawaban") << "" << JawabanUji::terputus() << JawabanUji::terputus() << "11"
                                       << QStringList{"1.1.1.10"} << false;
    }
    void kodeOtomatisDipakai()
    {
        QFETCH(QString, kodeDiketik);
        QFETCH(JawabanUji, pertama);
        QFETCH(JawabanUji, kedua);
        QFETCH(QString, kodeKedua);
        QFETCH(QStringList, kodeDikirim);
        // Hides the success answer of the same name, so the rows supply the answers for this test.
        QFETCH(bool, berhasil);

        // The queued answer is used up by the first request, and the standing answer below serves
        // those after it. The first code is thus always 10 and the next is kodeKedua.
        kavera->server.antri("/api/Kode_akun/get_kode_akun", ok("{'status':true,'data':{'coa_kd':'10'}}"));
        kavera->server.jawab(
            "/api/Kode_akun/get_kode_akun",
            ok(QByteArray("{'status':true,'data':{'coa_kd':'" + kodeKedua.toUtf8() + "'}}").constData()));
        // The same pairing for the save: the first post gets pertama, later ones get kedua.
        kavera->server.antri("/api/Kode_akun/create", pertama);
        kavera->server.jawab("/api/Kode_akun/create", kedua);

        const BookingResult r = simpanAkun(
            std::nullopt, uji::nilaiForm("coa_idinduk=3;coa_saldo=D;n_l=N;coa_nm=Kas Kecil;coa_kd=" + kodeDiketik));
        // Also guards the row with the same code again: a second post would be answered with
        // success and turn this result true, even though the duplicate code is dropped from the
        // list below.
        QCOMPARE(r.ok, berhasil);
        QStringList dikirim;
        for (const uji::PermintaanTercatat &p : kavera->ke("/api/Kode_akun/create"))
            dikirim << p.field(QStringLiteral("coa_kd"));
        dikirim.removeDuplicates(); // a reset connection may be sent twice by the network layer
        QCOMPARE(dikirim, kodeDikirim);
        if (berhasil) {
            // The log is sent separately from the save, so the test waits for it. Its text must
            // carry the code that was finally stored, 11, and not the refused 10.
            QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
            QCOMPARE(kavera->entriLog(0), QStringLiteral("master|Tambah kode akun 1.1.1.11 Kas Kecil"));
        }
    }

    // When no code can be fetched, the save ends with the server's own message behind a fixed
    // text, and no account is posted without a code.
    void kodeOtomatisGagal()
    {
        kavera->server.jawab("/api/Kode_akun/get_kode_akun", ok("{'status':false,'message':'Server sibuk'}"));
        const BookingResult r =
            simpanAkun(std::nullopt, uji::nilaiForm("coa_idinduk=3;coa_saldo=D;n_l=N;coa_nm=Kas;coa_kd="));
        QVERIFY(!r.ok);
        QCOMPARE(r.pesan, QStringLiteral("Kode akun otomatis tidak bisa diambil: Server sibuk"));
        QCOMPARE(kavera->server.jumlah("/api/Kode_akun/create"), 0);
    }

    // "Induk akun" never offers the edited account or an account below it; adding offers
    // every account with an id, in Kavera's order.
    void pilihanInduk_data()
    {
        QTest::addColumn<QByteArray>("diubah");
        QTest::addColumn<QStringList>("id");
        QTest::addColumn<bool>("wajib");
        QTest::newRow("tambah") << QByteArray() << QStringList{"1", "2", "3", "4", "9", "5", "6", "7", "8", "10"}
                                << true;
        // Accounts 3 and 4 drop out through their parent links. Account 9 has no parent link and
        // drops out because its code 1.1.2 lies under 1.1.
        QTest::newRow("ubah 1.1") << QByteArray("{'coa_id':'2','coa_kd':'1.1','coa_idinduk':'1'}")
                                  << QStringList{"1", "5", "6", "7", "8", "10"} << true;
        // Nothing lies below account 4, so only the account itself is left out.
        QTest::newRow("ubah daun") << QByteArray("{'coa_id':'4','coa_kd':'1.1.1.01','coa_idinduk':'3'}")
                                   << QStringList{"1", "2", "3", "9", "5", "6", "7", "8", "10"} << true;
        // A root may stay without a parent: the field is not required there.
        QTest::newRow("ubah akar") << QByteArray("{'coa_id':'1','coa_kd':'1','coa_idinduk':'0'}")
                                   << QStringList{"5", "6", "7", "8", "10"} << false;
    }
    void pilihanInduk()
    {
        QFETCH(QByteArray, diubah);
        QFETCH(QStringList, id);
        QFETCH(bool, wajib);
        const QList<IsianMaster> isian = tunggu(tabAkun().form.muatIsian(api, rekAtauTidak(diubah)));
        QStringList kunci;
        for (const IsianMaster &i : isian)
            kunci << i.kunci;
        // The order of the fields counts: the code below takes the first one as the parent field.
        // The inner parentheses keep the commas of the list from splitting the macro's arguments.
        QCOMPARE(kunci,
                 (QStringList{"coa_idinduk", "coa_kd", "coa_nm", "coa_saldo", "n_l", "gcoa_id", "cf_id", "cf_id_2"}));
        const QList<PilihanMaster> pilihan = tunggu(isian.first().muatPilihan(api));
        QStringList ids;
        for (const PilihanMaster &p : pilihan)
            ids << p.id;
        QCOMPARE(ids, id);
        // Account 10 stays selectable in each row and comes last, so one label can be checked for
        // all of them: code, middle dot, name.
        QCOMPARE(pilihan.last().label, QStringLiteral("6 · Negatif"));
        QCOMPARE(isian.first().wajib, wajib);
    }

    // The lock comes with the detail read (Kavera's top-level editable): a locked account shows
    // its err_msg (an empty one included) and keeps parent, code and name read-only.
    void kunci_data()
    {
        QTest::addColumn<QByteArray>("editable");
        QTest::addColumn<bool>("terkunci");
        QTest::addColumn<QString>("pesan");
        QTest::newRow("false") << QByteArray("{'allow_edit':false,'err_msg':'Akun dipakai jurnal.'}") << true
                               << "Akun dipakai jurnal.";
        // The flag can be text in capitals, and the message can be empty while the account is
        // still locked.
        QTest::newRow("FALSE tanpa pesan") << QByteArray("{'allow_edit':'FALSE','err_msg':''}") << true << "";
        QTest::newRow("terbuka") << QByteArray("{'allow_edit':'true'}") << false << "";
    }
    void kunci()
    {
        QFETCH(QByteArray, editable);
        QFETCH(bool, terkunci);
        QFETCH(QString, pesan);
        // The editable object stands beside data and not inside it, so the detail loader has to
        // carry it over into the record for terkunci to see it.
        kavera->server.jawab("/api/Kode_akun/getById",
                             ok(QByteArray("{'status':true,'data':{'coa_id':'1','coa_kd':'1','coa_nm':'Aset',"
                                           "'coa_idinduk':'0'},'editable':" +
                                           editable + "}")
                                    .constData()));
        const TabMaster &tab = tabAkun();
        const RekMaster r = tunggu(tab.muatRincian(api, uji::rekUji("{'coa_id':'1'}")));
        QCOMPARE(uji::teksMedan(kavera->terakhirKe("/api/Kode_akun/getById")), QStringLiteral("coa_id=1"));
        const std::optional<QString> kunci = tab.terkunci(r);
        // Presence of the optional means locked, and its value is the message. Testing the text
        // alone would take a lock with an empty message for an open account.
        QCOMPARE(kunci.has_value(), terkunci);
        QCOMPARE(kunci.value_or(QString()), pesan);
        // A locked account can still be saved; only the fields collected below are closed.
        QVERIFY(tab.bolehUbahTerkunci);

        QStringList dikunci;
        for (const IsianMaster &i : tunggu(tab.form.muatIsian(api, r)))
            if (i.dikunci && i.dikunci(r))
                dikunci << i.kunci;
        const QStringList harap = terkunci ? QStringList{"coa_idinduk", "coa_kd", "coa_nm"} : QStringList();
        QCOMPARE(dikunci, harap);
    }

    // Edit forms open on the record's own values: "0" is no reference (the field opens empty
    // rather than on another record), and an account opens as Neraca unless coa_lr is set.
    void nilaiAwal_data()
    {
        // Here 0 is the account page, 1 the sub-accounts and 2 the cash-flow items. The later
        // tests count differently, with 0 for sub-accounts and 1 for cash-flow items.
        QTest::addColumn<int>("hal");
        QTest::addColumn<QByteArray>("rek");
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<QString>("awal");
        QTest::newRow("akar tanpa induk") << 0 << QByteArray("{'coa_idinduk':'0'}") << "coa_idinduk"
                                          << "";
        QTest::newRow("grup 0") << 0 << QByteArray("{'gcoa_id':'0'}") << "gcoa_id"
                                << "";
        QTest::newRow("cash flow 2 nol") << 0 << QByteArray("{'cf_id_2':'0'}") << "cf_id_2"
                                         << "";
        QTest::newRow("coa_lr 0") << 0 << QByteArray("{'coa_lr':'0'}") << "n_l"
                                  << "N";
        QTest::newRow("coa_lr kosong") << 0 << QByteArray("{'coa_lr':''}") << "n_l"
                                       << "N";
        QTest::newRow("coa_lr 1") << 0 << QByteArray("{'coa_lr':'1'}") << "n_l"
                                  << "L";
        QTest::newRow("sub akun tanpa akun") << 1 << QByteArray("{'coa_id':'0'}") << "coa_id"
                                             << "";
        // The stored status is trimmed but kept even though it is not one of the choices, so
        // opening the form does not change it to another value.
        QTest::newRow("status di luar daftar") << 2 << QByteArray("{'cf_stat':' Lama '}") << "cf_stat"
                                               << "Lama";
    }
    void nilaiAwal()
    {
        QFETCH(int, hal);
        QFETCH(QByteArray, rek);
        QFETCH(QString, kunci);
        QFETCH(QString, awal);
        const RekMaster r = uji::rekUji(rek.constData());
        // Kept in a local variable because form below is a reference into it.
        const SpekMaster spek = hal == 0 ? spekAkun() : hal == 1 ? spekSubAkun() : spekCashflow();
        const FormMaster &form = spek.daftarTab.first().form;
        // Some forms build their fields with a loader and others hold a fixed list, so the loader
        // is called only where there is one.
        const QList<IsianMaster> isian = form.muatIsian ? tunggu(form.muatIsian(api, r)) : form.isian;
        const auto it =
            std::find_if(isian.begin(), isian.end(), [&](const IsianMaster &i) { return i.kunci == kunci; });
        // Stops here when no field has the key, since the end iterator must not be read.
        QVERIFY(it != isian.end());
        QCOMPARE(it->nilaiAwal(r), awal);
    }

    // The sub-accounts' account column sorts by code piece by piece, the name under it.
    void kolomSubAkun()
    {
        const SpekMaster spek = spekSubAkun();
        const KolomMaster &akun = uji::kolomUji(spek.daftarTab.first(), QStringLiteral("Kode Akun"));
        const RekMaster a = uji::rekUji("{'coa_kd':'1.1.2','coa_nm':'Bank'}");
        const RekMaster b = uji::rekUji("{'coa_kd':'1.1.10','coa_nm':'Kas'}");
        // Compared piece by piece, 2 comes before 10; as plain text the two codes would sort the
        // other way round.
        QVERIFY(akun.nilaiUrut(a) < akun.nilaiUrut(b));
        QCOMPARE(akun.nilaiKedua(b), QStringLiteral("Kas"));
    }

    // Sub-accounts and cash-flow items: rows without an id are not listed; saves go to the
    // table's own paths with their activity texts.
    void daftarTanpaId_data()
    {
        QTest::addColumn<int>("hal");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<QStringList>("judul");
        // Both an id of 0 and an absent id count as no id. The remaining rows keep the order of
        // the answer.
        QTest::newRow("sub akun")
            << 0 << QByteArray("/api/Sub_akun/getAll")
            << QByteArray("{'status':true,'data':[{'by_id':'0','by_nm':'Nol'},{'by_id':'3','by_nm':'Semen'},"
                          "{'by_nm':'Tanpa'},{'by_id':'4','by_nm':'Pasir'}]}")
            << QStringList{"Semen", "Pasir"};
        // This list arrives under list_data instead of data, and an empty id is dropped like a 0.
        QTest::newRow("item cashflow") << 1 << QByteArray("/api/Set_item_cashflow/tampilData")
                                       << QByteArray("{'status':true,'list_data':[{'cf_id':'','cf_grp_s2':'Kosong'},"
                                                     "{'cf_id':'5','cf_grp_s2':'Penjualan unit'},{'cf_id':'0'}]}")
                                       << QStringList{"Penjualan unit"};
    }
    void daftarTanpaId()
    {
        QFETCH(int, hal);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, jawaban);
        QFETCH(QStringList, judul);
        kavera->server.jawab(path, ok(jawaban.constData()));
        const SpekMaster spek = hal == 0 ? spekSubAkun() : spekCashflow();
        const TabMaster &tab = spek.daftarTab.first();
        QStringList hasil;
        for (const RekMaster &r : tunggu(tab.muatDaftar(api, std::nullopt)))
            hasil << tab.judulBaris(r);
        QCOMPARE(hasil, judul);
    }

    void simpanLain_data()
    {
        QTest::addColumn<int>("hal");
        QTest::addColumn<QByteArray>("diubah");
        QTest::addColumn<QString>("isian");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("dikirim");
        QTest::addColumn<QString>("log");
        QTest::newRow("sub akun baru") << 0 << QByteArray() << "by_kd=A40;by_nm=Semen;coa_id=4"
                                       << QByteArray("/api/Sub_akun/create") << "by_kd=A40|by_nm=Semen|coa_id=4"
                                       << "master|Tambah sub akun Semen";
        // The activity text uses the name from the form, while the id comes from the edited record
        // and is sent first.
        QTest::newRow("sub akun diubah") << 0 << QByteArray("{'by_id':'3','by_kd':'A40'}")
                                         << "by_kd=A41;by_nm=Semen;coa_id=4" << QByteArray("/api/Sub_akun/update")
                                         << "by_id=3|by_kd=A41|by_nm=Semen|coa_id=4"
                                         << "master|Ubah sub akun Semen";
        QTest::newRow("item cashflow baru")
            << 1 << QByteArray()
            << "cf_kd=A12;cf_stat=Aktif;cf_grp=Operasi;cf_grp_s1=Penerimaan;cf_grp_s2=Penjualan unit"
            << QByteArray("/api/Set_item_cashflow/create")
            << "cf_kd=A12|cf_grp=Operasi|cf_grp_s1=Penerimaan|cf_grp_s2=Penjualan unit|cf_stat=Aktif"
            << "master|Tambah item cashflow A12";
        // Here the id is sent last, unlike for sub-accounts, and the activity text names the item
        // by its code.
        QTest::newRow("item cashflow diubah")
            << 1 << QByteArray("{'cf_id':'5'}")
            << "cf_kd=A12;cf_stat=Aktif;cf_grp=Operasi;cf_grp_s1=Penerimaan;cf_grp_s2=Penjualan unit"
            << QByteArray("/api/Set_item_cashflow/update")
            << "cf_kd=A12|cf_grp=Operasi|cf_grp_s1=Penerimaan|cf_grp_s2=Penjualan unit|cf_stat=Aktif|cf_id=5"
            << "master|Ubah item cashflow A12";
    }
    void simpanLain()
    {
        QFETCH(int, hal);
        QFETCH(QByteArray, diubah);
        QFETCH(QString, isian);
        QFETCH(QByteArray, path);
        QFETCH(QString, dikirim);
        QFETCH(QString, log);
        // init() sets answers only for the account paths, so the path of the row needs its own
        // before the save starts.
        kavera->server.jawab(path, ok(berhasil));
        const SpekMaster spek = hal == 0 ? spekSubAkun() : spekCashflow();
        const BookingResult r =
            tunggu(spek.daftarTab.first().form.simpan(api, rekAtauTidak(diubah), uji::nilaiForm(isian), std::nullopt));
        QVERIFY(r.ok);
        QCOMPARE(uji::teksMedan(kavera->terakhirKe(path)), dikirim);
        // The save can return before its log entry reaches the server, so the count is polled
        // until it is 1 and only then is the text read.
        QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
        QCOMPARE(kavera->entriLog(0), log);
    }
};

QTEST_GUILESS_MAIN(DataMasterSpekAkunTest)
#include "data_master_spek_akun_test.moc"
