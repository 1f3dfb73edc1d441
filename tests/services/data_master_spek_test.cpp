// The master-page descriptions of unit types, categories and taxes, their shared building
// blocks and the look-up of a page, against the loopback server where they read or save.
#include <QObject>

#include <QTest>

#include <memory>
#include <optional>

#include "json_uji.h"
#include "kavera_uji.h"
#include "models/data_master.h"
#include "services/data_master_spek.h"
#include "services/data_master_spek_blok.h"
#include "services/kavera_api.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::objek;
using lotwise::uji::ok;
using lotwise::uji::tunggu;

// Registers the optional text as a Qt meta type, so that persenForm_data and terkunci_data can use
// it as a column and QFETCH can read it back. The macro has to stand at global scope, outside any
// namespace.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

using Medan = QList<QPair<QString, QString>>;

// Lets a table row hold a whole record as short single-quoted JSON: the text is parsed by j, taken
// as an object by objek and turned into a row by RekMaster::dari.
RekMaster rek(const char *teks)
{
    return RekMaster::dari(objek(j(teks)));
}

// The reference points into the description that spekMaster hands out, so it stays good across
// calls as long as that object is made once, which halaman checks. The page must be one that has a
// description, and an unknown label ends the run through qFatal instead of returning something
// unusable.
const TabMaster &tab(Hal hal, const QString &label)
{
    const SpekMaster *spek = spekMaster(hal);
    Q_ASSERT(spek);
    for (const TabMaster &t : spek->daftarTab)
        if (t.label == label)
            return t;
    qFatal("no tab %s", qPrintable(label));
}

// Takes the first column with this title, so titles have to be unique within a tab for a test to
// reach the right one. The result refers into t and must not outlive it.
const KolomMaster &kolom(const TabMaster &t, const QString &judul)
{
    for (const KolomMaster &k : t.kolom)
        if (k.judul == judul)
            return k;
    qFatal("no column %s", qPrintable(judul));
}

// Unlike kolom and isian, a missing label does not end the run. It gives a marker text that
// differs from the empty string, so a test expecting an empty detail still fails when the detail
// row itself is gone.
QString rincian(const TabMaster &t, const QString &label, const RekMaster &r)
{
    for (const RincianMaster &b : t.rincian)
        if (b.label == label)
            return b.nilai(r);
    return QStringLiteral("<tidak ada>");
}

// Finds a form field by its key, not by its visible label. Tests use it to reach the field's
// starting value and its option loader.
const IsianMaster &isian(const TabMaster &t, const QString &kunci)
{
    for (const IsianMaster &i : t.form.isian)
        if (i.kunci == kunci)
            return i;
    qFatal("no field %s", qPrintable(kunci));
}

// Fields that are not listed are simply absent from the form. persenDitolak relies on this: it
// fills in just the percentage and the account and still expects the percentage message.
NilaiForm nilaiForm(std::initializer_list<std::pair<QString, QString>> isi)
{
    NilaiForm n;
    for (const auto &[k, v] : isi)
        n.nilai.insert(k, v);
    return n;
}

// The last request to Kavera itself (activity entries go out beside the saves, in any order).
uji::PermintaanTercatat terakhirKeKavera(const uji::KaveraUji &kavera)
{
    const QList<uji::PermintaanTercatat> semua = kavera.server.permintaan();
    // Walks backwards and skips the activity log, because a log entry may arrive after the save it
    // belongs to. Taking the plain last request would make the save tests depend on timing.
    for (qsizetype i = semua.size() - 1; i >= 0; --i)
        if (semua[i].path != "/api/log/KRS")
            return semua[i];
    // With no matching request the result is an empty record, so a following comparison of path or
    // fields fails normally instead of reading outside the list.
    return {};
}

// The form fields of a request without `company`.
Medan tanpaCompany(const uji::PermintaanTercatat &p)
{
    // The fields are an ordered list, and the tests compare that order too. `company` is dropped
    // just from the front; anywhere else it stays and makes the comparison fail. The empty check
    // comes first because first() on an empty list is not allowed.
    Medan m = p.form;
    if (!m.isEmpty() && m.first().first == u"company")
        m.removeFirst();
    return m;
}

// Three types for three cases: one with surplus blanks in its name and a web picture, one with an
// empty id that the list must drop, and one whose id is a number and whose picture is a file
// address.
const char *kTipe = "{'status':true,'daftartipe':["
                    "{'tp_id':'1','tp_kd':'36/72','tp_nm':'  Melati  36 ','tp_desc':'Satu lantai',"
                    "'tp_gmbarNm':'melati.jpg','images_url':'http://127.0.0.1/gambar/melati.jpg'},"
                    "{'tp_id':'','tp_kd':'X','tp_nm':'Tanpa id'},"
                    "{'tp_id':2,'tp_kd':'45/90','tp_nm':'Mawar','tp_gmbarNm':'mawar.jpg',"
                    "'images_url':'file:///etc/passwd'}]}";
// Pairs of type and project, where `nilai` tells whether the pair counts. Type 1 has three that
// count, one of them with a number 1 instead of text; type 2 has a single pair with 0; type 9 does
// not occur in kTipe.
const char *kPasangan = "{'status':true,'daftartipe':["
                        "{'tp_id':'1','prj_id':'11','prj_nm':'GRAND CITY','nilai':'1'},"
                        "{'tp_id':'1','prj_id':'12','prj_nm':'taman sari','nilai':'1'},"
                        "{'tp_id':'2','prj_id':'11','prj_nm':'GRAND CITY','nilai':'0'},"
                        "{'tp_id':'1','prj_id':'13','prj_nm':'Bukit Indah','nilai':1},"
                        "{'tp_id':'9','prj_id':'11','prj_nm':'GRAND CITY','nilai':'1'}]}";

} // namespace

// A slot named x_data fills the table for slot x, which Qt Test then runs once per row, with init
// and cleanup around each run. No state passes from one row to the next except the page
// descriptions, which spekMaster keeps.
class DataMasterSpekTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    std::shared_ptr<KaveraApi> api;

    // Saves through the tab's own form function and waits for the outcome. An empty `diubah` means
    // an add, a row means an edit of that row. The screen's project is passed as none, which fits
    // these pages because halaman expects them not to be per project.
    BookingResult simpan(const TabMaster &t, const std::optional<RekMaster> &diubah, const NilaiForm &n)
    {
        return tunggu(t.form.simpan(api, diubah, n, std::nullopt));
    }

private slots:
    // A new server and client for each run let the tests count requests and log entries from zero,
    // as in the checks that nothing was sent.
    void init()
    {
        kavera = std::make_unique<uji::KaveraUji>();
        api = std::make_shared<KaveraApi>(uji::sesiPenjualan());
    }
    void cleanup()
    {
        // Log entries travel beside the saves, so a test can end while one is still under way.
        // Waiting for the network to fall quiet first keeps such a request from running into the
        // teardown; then the client goes before the server it talks to.
        QVERIFY(uji::tungguJaringanSepi());
        api.reset();
        kavera.reset();
    }

    // ---- the look-up and the search text

    void halaman_data()
    {
        QTest::addColumn<Hal>("hal");
        QTest::addColumn<QString>("judul");
        QTest::addColumn<QStringList>("tab");
        QTest::addColumn<QStringList>("sebutan");
        QTest::newRow("tipe unit") << Hal::tipeUnit << "Tipe Unit" << QStringList{"Tipe Unit"}
                                   << QStringList{"tipe unit"};
        QTest::newRow("kategori") << Hal::kategori << "Kategori Unit" << QStringList{"Kategori", "Subkategori"}
                                  << QStringList{"kategori", "subkategori"};
        QTest::newRow("pajak") << Hal::pajak << "Jenis Pajak" << QStringList{"PPN", "PPh"} << QStringList{"PPN", "PPh"};
    }
    void halaman()
    {
        QFETCH(Hal, hal);
        QFETCH(QString, judul);
        QFETCH(QStringList, tab);
        QFETCH(QStringList, sebutan);
        const SpekMaster *spek = spekMaster(hal);
        // The pointer has to be checked before it is used, since spekMaster gives null for a page
        // that has no master description, as bukanHalamanMaster shows.
        QVERIFY(spek);
        QCOMPARE(spekMaster(hal), spek); // made once
        QCOMPARE(spek->judul, judul);
        QVERIFY(!spek->perProyek);
        QStringList label, nomina;
        for (const TabMaster &t : spek->daftarTab) {
            label << t.label;
            nomina << t.sebutan;
            // These members are read as booleans, so a function left unset fails here by name
            // instead of at its first call in some later test. The next check is the reverse: none
            // of these tabs may have a lock or need a project.
            QVERIFY(t.muatDaftar && t.judulBaris && t.form.simpan && t.hapus && t.form.bolehTambah);
            QVERIFY(!t.terkunci && !t.bolehUbahTerkunci && !t.butuhProyek);
        }
        QCOMPARE(label, tab);
        QCOMPARE(nomina, sebutan);
    }

    void bukanHalamanMaster()
    {
        // A page without a description gives a null pointer and not an empty description, so
        // callers can tell the two apart and must test for it.
        QCOMPARE(spekMaster(Hal::unit), nullptr);
        QCOMPARE(spekMaster(Hal::beranda), nullptr);
    }

    void teksCari()
    {
        TabMaster t;
        // Column A supplies two pieces and column C one, because it has no second text. The pieces
        // are joined with a blank and lower-cased. For the row without values, three empty pieces
        // leave two separators, hence exactly two blanks; an unset second text must not add a
        // third.
        t.kolom = {{.judul = "A", .nilai = _teks("a"), .nilaiKedua = _teks("b")}, {.judul = "C", .nilai = _teks("c")}};
        QCOMPARE(t.teksCari(rek("{'a':'Melati','b':'GRAND City','c':'36/72'}")),
                 QStringLiteral("melati grand city 36/72"));
        // Empty pieces stay: a row without values is blanks only.
        QCOMPARE(t.teksCari(rek("{}")), QStringLiteral("  "));
    }

    void pilihanAwal_data()
    {
        QTest::addColumn<bool>("wajib");
        QTest::addColumn<QString>("nilai");
        QTest::addColumn<bool>("menambah");
        QTest::addColumn<QString>("awal");
        // The first option is preselected just when three things meet: a new entry, a required
        // field and no value yet. Dropping any of them gives the other rows, where the value stays
        // as it was.
        QTest::newRow("tambah, wajib") << true << "" << true << "7";
        QTest::newRow("tambah, tidak wajib") << false << "" << true << "";
        QTest::newRow("ubah, wajib, kosong") << true << "" << false << "";
        QTest::newRow("ubah, nilai tersimpan") << true << "9" << false << "9";
        // A stored value that the options no longer contain is kept, so opening an existing entry
        // does not quietly move it to the first option.
        QTest::newRow("ubah, nilai di luar pilihan") << true << "42" << false << "42";
    }
    void pilihanAwal()
    {
        QFETCH(bool, wajib);
        QFETCH(QString, nilai);
        QFETCH(bool, menambah);
        QFETCH(QString, awal);
        const IsianMaster i{.kunci = "coa_id", .jenis = JenisIsian::pilihan, .wajib = wajib};
        // The namespace has to be written out: inside this slot the bare name would find the slot
        // itself, which hides the function being tested.
        QCOMPARE(lotwise::pilihanAwal(i, nilai, {{"7", "1.1 · Kas"}, {"9", "2.1 · Utang"}}, menambah), awal);
        // With no options there is nothing to preselect, so even a required field of a new entry
        // keeps its value, here the empty text.
        QCOMPARE(lotwise::pilihanAwal(i, nilai, {}, menambah), nilai);
    }

    // ---- value helpers

    void pecah_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QStringList>("id");
        QTest::newRow("kosong") << "" << QStringList{};
        QTest::newRow("null") << QString() << QStringList{};
        // Empty parts vanish, so doubled and trailing commas do no harm: \"3,,5,\" gives 3 and 5.
        // The parts are not trimmed, though, which is why the next row keeps the blank before 5.
        QTest::newRow("koma berlebih") << "3,,5," << QStringList{"3", "5"};
        QTest::newRow("blank tetap") << "3, 5" << QStringList{"3", " 5"};
    }
    void pecah()
    {
        QFETCH(QString, teks);
        QFETCH(QStringList, id);
        QCOMPARE(_pecah(teks), id);
    }

    void idDari()
    {
        // Of eight entries two survive: the text 3 and the number 7, which becomes text. The
        // values 0, empty, None and - count as no id, and an entry that is no map or lacks the key
        // is passed over. The comma-joined result has the form that _pecah takes apart.
        const RekMaster r = rek("{'d':[{'k':'3'},{'k':'0'},{'k':''},{'k':'None'},{'k':'-'},{'k':7},'x',{'j':'1'}]}");
        QCOMPARE(_idDari(r.l("d"), "k"), QStringLiteral("3,7"));
        QCOMPARE(_idDari({}, "k"), QString());
    }

    void nilaiBaris_data()
    {
        QTest::addColumn<QString>("baris");
        QTest::addColumn<QString>("tanggal");
        QTest::addColumn<bool>("landed");
        QTest::addColumn<bool>("labaRugi");
        // Landed needs both flags: `isapartemen` 0 and `islanded` -1. The rows below change one at
        // a time: `islanded` 0 gives false, and so does `isapartemen` 1 despite the -1. Numbers
        // and text count alike.
        QTest::newRow("landed, l/r") << "{'t':'2024-03-05 10:00:00','isapartemen':'0','islanded':'-1','coa_lr':'1'}"
                                     << "05/03/2024" << true << true;
        // 1900-12-31 is a real calendar date, yet it must show as empty, just like the all-zero
        // date and text that is no date.
        QTest::newRow("1900") << "{'t':'1900-12-31','isapartemen':'0','islanded':'0','coa_lr':'0'}"
                              << "" << false << false;
        QTest::newRow("nol-nol") << "{'t':'0000-00-00 00:00:00','isapartemen':0,'islanded':-1,'coa_lr':''}"
                                 << "" << true << false;
        // The value x still makes _labaRugi true. In this table it is false just for 0, empty text
        // and a missing key, so it does not test for a 1.
        QTest::newRow("bukan tanggal") << "{'t':'kemarin','isapartemen':'1','islanded':'-1','coa_lr':'x'}"
                                       << "" << false << true;
        QTest::newRow("kosong") << "{}"
                                << "" << false << false;
    }
    void nilaiBaris()
    {
        QFETCH(QString, baris);
        QFETCH(QString, tanggal);
        QFETCH(bool, landed);
        QFETCH(bool, labaRugi);
        const RekMaster r = rek(baris.toUtf8().constData());
        QCOMPARE(_tanggal(r, "t"), tanggal);
        QCOMPARE(_landed(r), landed);
        QCOMPARE(_labaRugi(r), labaRugi);
    }

    void teksPendek()
    {
        // The separator stands between two filled parts, so a missing code leaves no stray dot in
        // front of the name.
        QCOMPARE(_gabung({"", "Kas"}), QStringLiteral("Kas"));
        QCOMPARE(_gabung({"1.1", "Kas"}), QStringLiteral("1.1 · Kas"));
        QCOMPARE(_gabung({"", ""}), QString());
        QCOMPARE(_ya("1"), QStringLiteral("Ya"));
        // The comparison is with the exact text 1: neither a leading zero nor a leading blank is
        // cleaned away first.
        for (const char *bukan : {"01", "", "Y", " 1"})
            QCOMPARE(_ya(bukan), QStringLiteral("Tidak"));
    }

    void persenForm_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<std::optional<QString>>("hasil");
        // The empty optional means the input was refused. It differs from an optional holding a
        // text, so zero remains a valid percentage.
        const std::optional<QString> tidak;
        // Outer blanks go and the decimal comma becomes a point, so \" 2,5 \" is handed on as 2.5.
        // The result stays text and whole numbers gain no decimals: 11 remains 11.
        QTest::newRow("koma") << " 2,5 " << std::optional<QString>("2.5");
        QTest::newRow("titik") << "2.5" << std::optional<QString>("2.5");
        QTest::newRow("bulat") << "11" << std::optional<QString>("11");
        QTest::newRow("nol") << "0" << std::optional<QString>("0");
        // Both ends of the range are allowed, 0 and 100. The row with 100.01 shows that the
        // fraction counts as well; a check on the whole part alone would let it through.
        QTest::newRow("seratus") << "100" << std::optional<QString>("100");
        QTest::newRow("huruf") << "abc" << tidak;
        QTest::newRow("kosong") << "" << tidak;
        QTest::newRow("persen") << "11%" << tidak;
        // Grouped thousands are not understood. The text is refused as a whole instead of being
        // read as some smaller number.
        QTest::newRow("ribuan") << "1.000,5" << tidak;
        QTest::newRow("negatif") << "-5" << tidak;
        QTest::newRow("di atas seratus") << "250" << tidak;
        QTest::newRow("sedikit di atas") << "100.01" << tidak;
        // This is one more than the largest signed 64-bit number. It must be refused like any
        // other value above 100 and not wrap round to a negative or small one.
        QTest::newRow("angka raksasa") << "9223372036854775808" << tidak;
        QTest::newRow("titik saja") << "." << tidak;
    }
    void persenForm()
    {
        QFETCH(QString, teks);
        QFETCH(std::optional<QString>, hasil);
        QCOMPARE(_persenForm(teks), hasil);
    }

    void urutKode_data()
    {
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("kunci");
        // A code is cut at its points, and each part is trimmed and filled with leading zeros to
        // six characters. The empty code is one empty part, hence six zeros.
        QTest::newRow("kosong") << ""
                                << "000000";
        QTest::newRow("1.1.10") << "1.1.10"
                                << "000001.000001.000010";
        QTest::newRow("huruf") << "A4"
                               << "0000A4";
        QTest::newRow("blank") << " 1 . 2"
                               << "000001.000002";
        // Six is a minimum width, not a limit: a longer part is kept whole, since cutting it could
        // give two codes the same key.
        QTest::newRow("panjang") << "1234567"
                                 << "1234567";
    }
    void urutKode()
    {
        QFETCH(QString, kode);
        QFETCH(QString, kunci);
        QCOMPARE(_urutKode(kode), kunci);
    }

    void urutanKode()
    {
        // As plain text 1.1.10 would come before 1.1.2, because the character 1 sorts before 2.
        // Padded, the last parts are 000002 and 000010 and sort by number.
        QVERIFY(_urutKode("1.1.2") < _urutKode("1.1.10"));
        QVERIFY(_urutKode("1.9") < _urutKode("2"));
    }

    void terkunci_data()
    {
        QTest::addColumn<QString>("baris");
        QTest::addColumn<std::optional<QString>>("kunci");
        // No value means open. A value means locked, even when it is the empty text, so callers
        // must ask whether there is a value and not whether the message is empty.
        const std::optional<QString> buka;
        QTest::newRow("false") << "{'_editable':{'allow_edit':false,'err_msg':'Akun dipakai jurnal.'}}"
                               << std::optional<QString>("Akun dipakai jurnal.");
        QTest::newRow("FALSE, pesan kosong")
            << "{'_editable':{'allow_edit':'FALSE','err_msg':''}}" << std::optional<QString>("");
        // The standard message stands in just for a missing `err_msg`. An empty one, as in the row
        // above, is passed on empty.
        QTest::newRow("False tanpa pesan")
            << "{'_editable':{'allow_edit':'False'}}" << std::optional<QString>("Data terkunci.");
        QTest::newRow("true") << "{'_editable':{'allow_edit':'true','err_msg':'x'}}" << buka;
        // Just an explicit false inside the `_editable` map locks, as boolean or as text in any of
        // the cases tried. A missing flag, a flag beside `_editable`, or an `_editable` that is a
        // list or text leaves the row open.
        QTest::newRow("tanpa allow_edit") << "{'_editable':{'err_msg':'x'}}" << buka;
        QTest::newRow("tanpa _editable") << "{'allow_edit':false}" << buka;
        QTest::newRow("_editable daftar") << "{'_editable':[{'allow_edit':false}]}" << buka;
        QTest::newRow("_editable teks") << "{'_editable':'false'}" << buka;
    }
    void terkunci()
    {
        QFETCH(QString, baris);
        QFETCH(std::optional<QString>, kunci);
        QCOMPARE(_terkunciEditable(rek(baris.toUtf8().constData())), kunci);
    }

    // ---- option loaders and the delete

    void dari()
    {
        kavera->server.jawab("/api/Ctrl_210_proyek/ctrl_210_proyek_list",
                             ok("{'status':true,'daftarProyek':[{'prj_id':'2','prj_nm':'beta'},"
                                "{'prj_id':'','prj_nm':'Tanpa id'},{'prj_id':'3','prj_nm':''},"
                                "{'prj_id':'1','prj_nm':'Alpha'}]}"));
        const QList<PilihanMaster> p = tunggu(_pilihanSemuaProyek()(api));
        // Three rules meet here: the project without an id is dropped, the one without a name is
        // labelled with its id, and the options are sorted by label, so the unnamed 3 comes before
        // Alpha and beta although the server sent beta first.
        QCOMPARE(p, (QList<PilihanMaster>{{"3", "3"}, {"1", "Alpha"}, {"2", "beta"}}));
        const uji::PermintaanTercatat req = terakhirKeKavera(*kavera);
        // Checked explicitly here because tanpaCompany removes this field from the comparisons
        // elsewhere.
        QCOMPARE(req.form.value(0).first, QStringLiteral("company"));
        QCOMPARE(tanpaCompany(req), (Medan{{"nama", ""}}));
    }

    void teksDari()
    {
        kavera->server.jawab("/api/X/list",
                             ok("{'status':true,'list_data':[{'k':'A'},{'k':''},{'k':' A '},{'k':'B'},{}]}"));
        // The text serves as both id and label. Values are trimmed before duplicates are dropped,
        // so \" A \" falls together with A, and blank or missing values give no option. The path
        // is given without the /api/ prefix.
        const QList<PilihanMaster> p = tunggu(_teksDari("X/list", "k")(api));
        QCOMPARE(p, (QList<PilihanMaster>{{"A", "A"}, {"B", "B"}}));
        QCOMPARE(tanpaCompany(terakhirKeKavera(*kavera)), Medan{});
    }

    void tidakDitemukanKosong()
    {
        // The server reports an empty result as a failure with this message. The loader must turn
        // it into an empty list and not an error; a failure with another message does stop a load,
        // as daftarTipeGagal shows for the type list.
        kavera->server.jawab("/api/Ctrl_11800_list/list_cf", ok("{'status':false,'message':'Data tidak ditemukan'}"));
        QCOMPARE(tunggu(_pilihanCf()(api)), QList<PilihanMaster>{});
        QCOMPARE(tanpaCompany(terakhirKeKavera(*kavera)),
                 (Medan{{"sumber", ""}, {"is_all", "1"}, {"kode", ""}, {"nama", ""}}));
    }

    void pilihanCoa()
    {
        const char *coa = "{'status':true,'daftar_coa':[{'coa_id':'9','coa_kd':'2.1','coa_nm':'Utang PPN'},"
                          "{'coa_id':'','coa_kd':'0','coa_nm':'Tanpa id'},"
                          "{'coa_id':'4','coa_kd':'1.1.1','coa_nm':'Kas Besar'},{'coa_id':'5','coa_kd':'1.2'}]}";
        kavera->server.jawab("/api/Ctrl_11800_list/list_coa", ok(coa));
        const QList<PilihanMaster> semua = tunggu(_pilihanCoa(api));
        // The accounts keep the server's order, 2.1 before 1.1.1, unlike the project options,
        // which are sorted. An account without an id is dropped, and one without a name shows its
        // code alone, with no separator.
        QCOMPARE(semua, (QList<PilihanMaster>{{"9", "2.1 · Utang PPN"}, {"4", "1.1.1 · Kas Besar"}, {"5", "1.2"}}));
        QCOMPARE(tanpaCompany(terakhirKeKavera(*kavera)),
                 (Medan{{"sumber", ""}, {"is_all", "1"}, {"kode", ""}, {"nama", ""}, {"prj_id", ""}}));
        // The tax variant builds the same options from the same answer; the difference lies in the
        // request, where `sumber` is filled instead of empty.
        QCOMPARE(tunggu(_pilihanCoaPajak(api)), semua);
        QCOMPARE(tanpaCompany(terakhirKeKavera(*kavera)),
                 (Medan{{"sumber", "1301"}, {"is_all", "1"}, {"kode", ""}, {"nama", ""}, {"prj_id", ""}}));
    }

    void hapus()
    {
        kavera->server.jawab("/api/Ctrl_214_type/tipe_delete", ok("{'status':true,'message':'Data dihapus'}"));
        const TabMaster &t = tab(Hal::tipeUnit, "Tipe Unit");
        // The blank in front of the id is deliberate: a delete passes the id on untouched, whereas
        // the category and PPh saves below send their ids trimmed.
        const BookingResult r = tunggu(t.hapus(api, rek("{'tp_id':' 7','tp_nm':'Melati'}")));
        QVERIFY(r.ok);
        QCOMPARE(tanpaCompany(terakhirKeKavera(*kavera)), (Medan{{"idtipe", " 7"}})); // as received
        // The log entry goes out separately, so it may not have arrived when the delete returns.
        // QTRY_COMPARE keeps the event loop running until it does.
        QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
        QCOMPARE(kavera->entriLog(0), QStringLiteral("master|Hapus tipe unit Melati"));
    }

    void hapusTanpaId_data()
    {
        QTest::addColumn<QString>("baris");
        QTest::newRow("tanpa kunci") << "{'tp_nm':'Melati'}";
        QTest::newRow("kosong") << "{'tp_id':'','tp_nm':'Melati'}";
        // Blank text and None count as no id, just like a missing key. Such a delete must stop
        // before any request goes out.
        QTest::newRow("blank") << "{'tp_id':'  ','tp_nm':'Melati'}";
        QTest::newRow("None") << "{'tp_id':'None','tp_nm':'Melati'}";
    }
    void hapusTanpaId()
    {
        QFETCH(QString, baris);
        const TabMaster &t = tab(Hal::tipeUnit, "Tipe Unit");
        const BookingResult r = tunggu(t.hapus(api, rek(baris.toUtf8().constData())));
        QVERIFY(!r.ok);
        // Nothing was sent, so the result must be a definite failure and not an uncertain one.
        QVERIFY(!r.takPasti);
        QVERIFY(!r.pesan.isEmpty());
        // Waiting before counting gives a request sent by mistake the time to show up; counting at
        // once could miss it.
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(kavera->server.jumlah(), 0);
    }

    // ---- unit types

    void daftarTipe()
    {
        kavera->server.jawab("/api/Ctrl_214_type/tipe_select", ok(kTipe));
        kavera->server.jawab("/api/Ctrl_214_type/tipeperproyek_select", ok(kPasangan));
        const TabMaster &t = tab(Hal::tipeUnit, "Tipe Unit");
        // A list needs both answers, the types and their project pairs. Project 11 is passed in,
        // yet the counts below still cover three projects, because this page is not tied to one.
        const QList<RekMaster> rows = tunggu(t.muatDaftar(api, QStringLiteral("11")));
        QCOMPARE(rows.size(), 2); // the type without an id is left out
        const RekMaster &melati = rows[0], &mawar = rows[1];
        QCOMPARE(t.judulBaris(melati), QStringLiteral("Melati 36"));
        QCOMPARE(t.subjudulBaris(melati), QStringLiteral("36/72"));

        const KolomMaster &proyek = kolom(t, "Proyek");
        // One column gives three views of the same pairs: a count to read, the first two project
        // names in title case, and a number to sort by. The third project, Bukit Indah, appears
        // just in the detail list.
        QCOMPARE(proyek.nilai(melati), QStringLiteral("3 proyek"));
        QCOMPARE(proyek.nilaiKedua(melati), QStringLiteral("Grand City, Taman Sari"));
        QCOMPARE(proyek.nilaiUrut(melati), NilaiUrutMaster(3.0));
        QCOMPARE(proyek.nilai(mawar), QString()); // its only pair is not "1"
        QCOMPARE(proyek.nilaiKedua(mawar), QString());
        QCOMPARE(proyek.nilaiUrut(mawar), NilaiUrutMaster(0.0));

        const QList<std::pair<QString, QString>> dipakai = t.rincianDaftar->isi(melati);
        QCOMPARE(t.rincianDaftar->judul, QStringLiteral("Dipakai di proyek"));
        QCOMPARE(dipakai,
                 (QList<std::pair<QString, QString>>{{"Grand City", ""}, {"Taman Sari", ""}, {"Bukit Indah", ""}}));
        QVERIFY(t.rincianDaftar->isi(mawar).isEmpty());
        QCOMPARE(rincian(t, "Keterangan", melati), QStringLiteral("Satu lantai"));

        // The ids are joined with commas in the order of the pairs, which is also how the form
        // hands its choice back when saving.
        QCOMPARE(isian(t, "proyek").nilaiAwal(melati), QStringLiteral("11,12,13"));
        QCOMPARE(isian(t, "proyek").nilaiAwal(mawar), QString());
        // Pictures over the web only.
        QCOMPARE(t.gambar(melati), QStringLiteral("http://127.0.0.1/gambar/melati.jpg"));
        QCOMPARE(t.gambar(mawar), QString());
        // A web address alone is not enough: without a picture name the row has no picture.
        QCOMPARE(t.gambar(rek("{'tp_gmbarNm':'','images_url':'http://x/y.jpg'}")), QString());
        // The search text takes in the second line of a column as well, so a type can be found by
        // the name of a project shown there.
        QVERIFY(t.teksCari(melati).contains(QStringLiteral("taman sari")));
    }

    void daftarTipeGagal()
    {
        kavera->server.jawab("/api/Ctrl_214_type/tipe_select", ok(kTipe));
        kavera->server.jawab("/api/Ctrl_214_type/tipeperproyek_select",
                             ok("{'status':false,'message':'Server sibuk'}"));
        // When the pairs cannot be read the whole list fails with the server's message. Showing
        // the types alone would make them look unused, and their forms would open with no projects
        // chosen.
        QCOMPARE(uji::pesan(tab(Hal::tipeUnit, "Tipe Unit").muatDaftar(api, std::nullopt)),
                 QStringLiteral("Server sibuk"));
    }

    void simpanTipe_data()
    {
        QTest::addColumn<QString>("diubah");
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<Medan>("medan");
        QTest::addColumn<QString>("log");
        QTest::newRow("tambah") << ""
                                << " 36/72 " << QByteArray("/api/Ctrl_214_type/tipe_input")
                                << Medan{{"tpkd", "36/72"},
                                         {"tpnm", "Melati"},
                                         {"projects[0][prj_id]", "12"},
                                         {"projects[1][prj_id]", "11"}}
                                << "master|Tambah tipe unit Melati";
        // The stored code has a leading blank and the typed one a trailing blank. Trimmed they are
        // equal, so the code counts as unchanged and the stored text is sent exactly as it was,
        // blank included.
        QTest::newRow("ubah, kode tetap") << "{'tp_id':'5','tp_kd':' 36/72'}"
                                          << "36/72 " << QByteArray("/api/Ctrl_214_type/tipe_update")
                                          << Medan{{"tpid", "5"},
                                                   {"tpkd", " 36/72"},
                                                   {"tpnm", "Melati"},
                                                   {"projects[0][prj_id]", "12"},
                                                   {"projects[1][prj_id]", "11"}}
                                          << "master|Ubah tipe unit Melati";
        // Here the trimmed codes differ, so the new one is sent, trimmed.
        QTest::newRow("ubah, kode baru") << "{'tp_id':'5','tp_kd':'36/72'}"
                                         << " 45/90 " << QByteArray("/api/Ctrl_214_type/tipe_update")
                                         << Medan{{"tpid", "5"},
                                                  {"tpkd", "45/90"},
                                                  {"tpnm", "Melati"},
                                                  {"projects[0][prj_id]", "12"},
                                                  {"projects[1][prj_id]", "11"}}
                                         << "master|Ubah tipe unit Melati";
    }
    void simpanTipe()
    {
        QFETCH(QString, diubah);
        QFETCH(QString, kode);
        QFETCH(QByteArray, path);
        QFETCH(Medan, medan);
        QFETCH(QString, log);
        kavera->server.jawab(path, ok("{'status':true,'message':'Berhasil'}"));
        const std::optional<RekMaster> rekDiubah =
            diubah.isEmpty() ? std::nullopt : std::optional<RekMaster>(rek(diubah.toUtf8().constData()));
        // From \"12,0,,11\" the zero and the empty part are dropped. The remaining projects are
        // numbered without a gap and keep the form's order, so 12 becomes projects[0] and 11
        // projects[1].
        const BookingResult r = simpan(tab(Hal::tipeUnit, "Tipe Unit"), rekDiubah,
                                       nilaiForm({{"tpkd", kode}, {"tpnm", "Melati"}, {"proyek", "12,0,,11"}}));
        QVERIFY(r.ok);
        QCOMPARE(terakhirKeKavera(*kavera).path, path);
        QCOMPARE(tanpaCompany(terakhirKeKavera(*kavera)), medan);
        QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
        QCOMPARE(kavera->entriLog(0), log);
    }

    // ---- categories and subcategories

    void kategori_data()
    {
        QTest::addColumn<QString>("baris");
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<QString>("status");
        QTest::newRow("landed") << "{'pjns_id':'3','isapartemen':'0','islanded':'-1'}"
                                << "Rumah tapak"
                                << "1";
        QTest::newRow("islanded 0") << "{'pjns_id':'3','isapartemen':'0','islanded':'0'}"
                                    << "Apartemen / high-rise"
                                    << "0";
        // Missing flags fall to the high-rise side, and the form starts with status 0 to match, so
        // the column and the form agree for the same row.
        QTest::newRow("kosong") << "{'pjns_id':'3'}"
                                << "Apartemen / high-rise"
                                << "0";
    }
    void kategori()
    {
        QFETCH(QString, baris);
        QFETCH(QString, jenis);
        QFETCH(QString, status);
        const TabMaster &t = tab(Hal::kategori, "Kategori");
        const RekMaster r = rek(baris.toUtf8().constData());
        QCOMPARE(kolom(t, "Jenis").nilai(r), jenis);
        QCOMPARE(isian(t, "status").nilaiAwal(r), status);
        // The detail uses a longer wording than the column for the landed kind; for the other kind
        // both texts are the same.
        QCOMPARE(rincian(t, "Jenis", r), status == u"1" ? QStringLiteral("Rumah tapak (landed)") : jenis);
    }

    void simpanKategori()
    {
        kavera->server.jawab("/api/Ctrl_215_kategori/kategori_input", ok("{'status':true}"));
        kavera->server.jawab("/api/Ctrl_215_kategori/kategori_update", ok("{'status':true}"));
        const TabMaster &t = tab(Hal::kategori, "Kategori");
        QVERIFY(simpan(t, std::nullopt, nilaiForm({{"kode", "RMH"}, {"nama", "Rumah"}, {"status", "1"}})).ok);
        QCOMPARE(tanpaCompany(terakhirKeKavera(*kavera)), (Medan{{"kode", "RMH"}, {"nama", "Rumah"}, {"status", "1"}}));
        // The id \" 3 \" is sent as 3, ahead of the form's fields. This edit uses another address
        // than the add before it, with the id as its one additional field.
        QVERIFY(
            simpan(t, rek("{'pjns_id':' 3 '}"), nilaiForm({{"kode", "APT"}, {"nama", "Apartemen"}, {"status", "0"}}))
                .ok);
        QCOMPARE(terakhirKeKavera(*kavera).path, QByteArray("/api/Ctrl_215_kategori/kategori_update"));
        QCOMPARE(tanpaCompany(terakhirKeKavera(*kavera)),
                 (Medan{{"idktgr", "3"}, {"kode", "APT"}, {"nama", "Apartemen"}, {"status", "0"}}));
        // Two saves mean two log entries, and both have to be in before the second, at index 1,
        // can be read.
        QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 2);
        QCOMPARE(kavera->entriLog(1), QStringLiteral("master|Ubah kategori unit Apartemen"));
        // The choice of kind offers the landed kind first.
        const QList<PilihanMaster> p = tunggu(isian(t, "status").muatPilihan(api));
        QCOMPARE(p.value(0), (PilihanMaster{"1", "Rumah tapak (landed)"}));
    }

    void subkategori()
    {
        // Of three subcategories just the last has a usable id: 0 is treated as no id, like the
        // empty text. Its dates cover a real one and the all-zero one.
        kavera->server.jawab("/api/Ctrl_215_kategori/subkategori_unit_select",
                             ok("{'status':true,'list_subkategori_unit':["
                                "{'subkategori_id':'0','subkategori_nama':'Nol'},"
                                "{'subkategori_id':'','subkategori_nama':'Kosong'},"
                                "{'subkategori_id':'4','subkategori_nama':'Komersil',"
                                "'created_at':'2024-03-05 10:00:00','updated_at':'0000-00-00 00:00:00'}]}"));
        const TabMaster &t = tab(Hal::kategori, "Subkategori");
        const QList<RekMaster> rows = tunggu(t.muatDaftar(api, std::nullopt));
        QCOMPARE(tanpaCompany(terakhirKeKavera(*kavera)), (Medan{{"subkategori_id", ""}, {"subkategori_nama", ""}}));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(t.judulBaris(rows[0]), QStringLiteral("Komersil"));
        QCOMPARE(kolom(t, "Dibuat").nilai(rows[0]), QStringLiteral("05/03/2024"));
        QCOMPARE(kolom(t, "Diubah").nilai(rows[0]), QString());
        // The all-zero date has no sort value, while a real date sorts as a QDateTime. Sorting by
        // the shown text would go wrong, since 05/03/2024 starts with the day.
        QCOMPARE(kolom(t, "Diubah").nilaiUrut(rows[0]), NilaiUrutMaster());
        QVERIFY(std::holds_alternative<QDateTime>(kolom(t, "Dibuat").nilaiUrut(rows[0])));
        QCOMPARE(rincian(t, "Terakhir diubah", rows[0]), QString());

        kavera->server.jawab("/api/Ctrl_215_kategori/subkategori_unit_create", ok("{'status':true}"));
        kavera->server.jawab("/api/Ctrl_215_kategori/subkategori_unit_update", ok("{'status':true}"));
        QVERIFY(simpan(t, std::nullopt, nilaiForm({{"subkategori_nama", "Ruko"}})).ok);
        QCOMPARE(tanpaCompany(terakhirKeKavera(*kavera)), (Medan{{"subkategori_nama", "Ruko"}}));
        // The row from the list itself is edited, so its id 4 has to find its way into the
        // request. The add above sends the name alone.
        QVERIFY(simpan(t, rows[0], nilaiForm({{"subkategori_nama", "Ruko"}})).ok);
        QCOMPARE(terakhirKeKavera(*kavera).path, QByteArray("/api/Ctrl_215_kategori/subkategori_unit_update"));
        QCOMPARE(tanpaCompany(terakhirKeKavera(*kavera)),
                 (Medan{{"subkategori_id", "4"}, {"subkategori_nama", "Ruko"}}));
    }

    // ---- taxes

    void simpanPpn_data()
    {
        QTest::addColumn<QString>("persen");
        QTest::addColumn<QString>("dikirim");
        QTest::newRow("bulat") << "11"
                               << "11";
        QTest::newRow("koma") << "2,5"
                              << "2.5";
        QTest::newRow("titik") << " 2.5 "
                               << "2.5";
    }
    void simpanPpn()
    {
        QFETCH(QString, persen);
        QFETCH(QString, dikirim);
        kavera->server.jawab("/api/Ppn/create", ok("{'status':true}"));
        const BookingResult r = simpan(tab(Hal::pajak, "PPN"), std::nullopt,
                                       nilaiForm({{"ppn_kode", "PPN KELUARAN"},
                                                  {"ppn_jenis", "PPN_KELUARAN"},
                                                  {"ppn_persen", persen},
                                                  {"coa_id", "9"},
                                                  {"ppn_desc", "Baris \"satu\"\nbaris dua"},
                                                  {"ppn_is_aktif", "1"},
                                                  {"ppn_is_default", "0"}}));
        QVERIFY(r.ok);
        // The order is that of the save and not of the form: `ppn_is_default` goes before
        // `ppn_is_aktif`, and the description comes last. Its quotes and line break must arrive
        // unchanged.
        QCOMPARE(tanpaCompany(terakhirKeKavera(*kavera)), (Medan{{"ppn_kode", "PPN KELUARAN"},
                                                                 {"ppn_jenis", "PPN_KELUARAN"},
                                                                 {"ppn_persen", dikirim},
                                                                 {"coa_id", "9"},
                                                                 {"ppn_is_default", "0"},
                                                                 {"ppn_is_aktif", "1"},
                                                                 {"ppn_desc", "Baris \"satu\"\nbaris dua"}}));
        QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
        // The text joins the kind PPN and the code PPN KELUARAN, which is why PPN appears twice.
        QCOMPARE(kavera->entriLog(0), QStringLiteral("master|Tambah PPN PPN KELUARAN"));
    }

    void persenDitolak_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<QString>("persen");
        QTest::addColumn<QString>("pesan");
        const QString ppn = QStringLiteral("Persen PPN harus angka, mis. 11.");
        const QString pph = QStringLiteral("Persen PPh harus angka, mis. 2,5.");
        QTest::newRow("PPN 11%") << "PPN"
                                 << "ppn_persen"
                                 << "11%" << ppn;
        QTest::newRow("PPN sebelas") << "PPN"
                                     << "ppn_persen"
                                     << "sebelas" << ppn;
        // A number outside 0 to 100 gets the same message as text that is no number, because
        // _persenForm gives no value for either.
        QTest::newRow("PPN 250") << "PPN"
                                 << "ppn_persen"
                                 << "250" << ppn;
        QTest::newRow("PPh -5") << "PPh"
                                << "pph_nom"
                                << "-5" << pph;
        QTest::newRow("PPh kosong") << "PPh"
                                    << "pph_nom"
                                    << "" << pph;
    }
    void persenDitolak()
    {
        QFETCH(QString, label);
        QFETCH(QString, kunci);
        QFETCH(QString, persen);
        QFETCH(QString, pesan);
        // The row carries the ids of both taxes, so one call serves either tab, and each row of
        // the table tries an edit, not an add.
        const BookingResult r = simpan(tab(Hal::pajak, label), rek("{'ppn_id':'3','pph_id':'4'}"),
                                       nilaiForm({{kunci, persen}, {"coa_id", "9"}}));
        QVERIFY(!r.ok);
        QCOMPARE(r.pesan, pesan);
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(kavera->server.jumlah(), 0); // nothing sent
    }

    void simpanPph()
    {
        kavera->server.jawab("/api/Pph/update", ok("{'status':true}"));
        // The log names the tax as the form has it, PPh 23, not by the stored name Lama. The id is
        // trimmed and the decimal comma becomes a point before sending.
        const BookingResult r = simpan(tab(Hal::pajak, "PPh"), rek("{'pph_id':' 4 ','pph_nm':'Lama'}"),
                                       nilaiForm({{"pph_kd", "PPH 23"},
                                                  {"pph_nm", "PPh 23"},
                                                  {"pph_nom", "2,5"},
                                                  {"coa_id", "9"},
                                                  {"pph_isap", "0"},
                                                  {"pph_isar", "1"}}));
        QVERIFY(r.ok);
        QCOMPARE(tanpaCompany(terakhirKeKavera(*kavera)), (Medan{{"pph_id", "4"},
                                                                 {"pph_kd", "PPH 23"},
                                                                 {"pph_nm", "PPh 23"},
                                                                 {"pph_nom", "2.5"},
                                                                 {"coa_id", "9"},
                                                                 {"pph_isap", "0"},
                                                                 {"pph_isar", "1"}}));
        QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
        QCOMPARE(kavera->entriLog(0), QStringLiteral("master|Ubah PPh PPh 23"));
    }

    void nilaiPpn()
    {
        const TabMaster &t = tab(Hal::pajak, "PPN");
        const RekMaster r = rek("{'ppn_id':'3','ppn_kode':'PPN MASUK','ppn_jenis':'PPN_MASUKAN','ppn_persen':'11.00',"
                                "'coa_id':'0','coa_kd':'2.1','coa_nm':'Utang PPN','ppn_is_aktif':'0',"
                                "'ppn_is_default':'1','ppn_desc':' dua\\n baris '}");
        // The percentage is shown as received, with its two decimals, and the underscore of the
        // kind becomes a blank. The form field further down keeps PPN_MASUKAN, because it has to
        // match the id of an option.
        QCOMPARE(t.subjudulBaris(r), QStringLiteral("11.00% · PPN MASUKAN"));
        QCOMPARE(kolom(t, "Jenis").nilai(r), QStringLiteral("PPN MASUKAN"));
        QCOMPARE(kolom(t, "Persen").nilai(r), QStringLiteral("11.00%"));
        QCOMPARE(kolom(t, "Persen").nilaiUrut(r), NilaiUrutMaster(11.0));
        // A percentage that cannot be read sorts as 0 and so has a place among the numbers, unlike
        // an empty date, which has no sort value.
        QCOMPARE(kolom(t, "Persen").nilaiUrut(rek("{'ppn_persen':'abc'}")), NilaiUrutMaster(0.0));
        QCOMPARE(kolom(t, "Status").nilai(r), QStringLiteral("Nonaktif"));
        QCOMPARE(kolom(t, "Status").nilaiKedua(r), QStringLiteral("bawaan"));
        QCOMPARE(rincian(t, "Aktif", r), QStringLiteral("Tidak"));
        QCOMPARE(rincian(t, "Bawaan", r), QStringLiteral("Ya"));
        // The account is shown from its code and name even though `coa_id` is 0; just the form
        // field depends on the id.
        QCOMPARE(rincian(t, "Akun", r), QStringLiteral("2.1 · Utang PPN"));
        QCOMPARE(isian(t, "coa_id").nilaiAwal(r), QString()); // account "0" is none
        QCOMPARE(isian(t, "ppn_desc").nilaiAwal(r), QStringLiteral(" dua\n baris "));
        QCOMPARE(isian(t, "ppn_jenis").nilaiAwal(r), QStringLiteral("PPN_MASUKAN"));
        const QList<PilihanMaster> jenis = tunggu(isian(t, "ppn_jenis").muatPilihan(api));
        QCOMPARE(jenis, (QList<PilihanMaster>{{"PPN_MASUKAN", "PPN Masukan"}, {"PPN_KELUARAN", "PPN Keluaran"}}));
    }

    void dipakaiDi_data()
    {
        QTest::addColumn<QString>("baris");
        QTest::addColumn<QString>("dipakai");
        QTest::newRow("tidak") << "{'pph_isap':'0','pph_isar':'0'}"
                               << "";
        // The flags count as set whether they come as text or as a number. With one flag set, the
        // separator falls away.
        QTest::newRow("keduanya") << "{'pph_isap':'1','pph_isar':1}"
                                  << "Hutang (AP) · Piutang (AR)";
        QTest::newRow("piutang") << "{'pph_isar':'1'}"
                                 << "Piutang (AR)";
    }
    void dipakaiDi()
    {
        QFETCH(QString, baris);
        QFETCH(QString, dipakai);
        QCOMPARE(kolom(tab(Hal::pajak, "PPh"), "Dipakai di").nilai(rek(baris.toUtf8().constData())), dipakai);
    }

    void rincianPajak()
    {
        kavera->server.jawab("/api/Ppn/get", ok("{'status':true,'data':{'ppn_id':'3','ppn_kode':'PPN MASUK'}}"));
        const RekMaster r = tunggu(tab(Hal::pajak, "PPN").muatRincian(api, rek("{'ppn_id':'3'}")));
        QCOMPARE(r.s("ppn_kode"), QStringLiteral("PPN MASUK"));
        QCOMPARE(tanpaCompany(terakhirKeKavera(*kavera)), (Medan{{"ppn_id", "3"}}));
        // The status is true, but `data` is a list instead of a map. That counts as not found,
        // even though the list holds a matching entry.
        kavera->server.jawab("/api/Pph/get", ok("{'status':true,'data':[{'pph_id':'4'}]}"));
        QCOMPARE(uji::pesan(tab(Hal::pajak, "PPh").muatRincian(api, rek("{'pph_id':'4'}"))),
                 QStringLiteral("Data tidak ditemukan."));
    }
};

// Runs the slots under a QCoreApplication, which gives the network code its event loop without
// needing a display. The moc file is included below because the class with Q_OBJECT is defined in
// this source file and not in a header.
QTEST_GUILESS_MAIN(DataMasterSpekTest)
#include "data_master_spek_test.moc"
