/*
 * Tests the lookup operations of KaveraApi and the MasterData layer above them, against a test
 * server that gives prepared answers by path and records the requests. The table-driven tests run
 * one client operation at a time and compare the form sent and the list read from the answer. The
 * others call MasterData and count requests, which shows when callers share a fetch, when a list
 * is kept and when a failure is forgotten. Where overlap matters, tasks are created first and run
 * to their end with tunggu() afterwards. Server, data folder and address are set up anew for each
 * test, and queued cache writes must finish before they go.
 */
#include "services/master_data.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

#include "json_uji.h"
#include "services/alamat.h"
#include "services/kavera_api.h"
#include "services/local_store.h"
#include "test_server.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::JawabanUji;
using lotwise::uji::tunggu;

namespace {

// A lookup operation run to its end, its result summed up as texts.
using Jalankan = std::function<QStringList(KaveraApi &)>;

// The literals are written with single quotes and go through j() on their way to the server. A
// delay in tundaMs keeps a request open long enough for a second caller to arrive, or for the
// MasterData to be destroyed.
JawabanUji jawaban(const char *teks, int tundaMs = 0)
{
    return JawabanUji::json(j(teks)).ditunda(tundaMs);
}
// Builds an answer that carries status false and a message, the way the service refuses a request.
// The text is inserted without escaping, so pesan must contain no quotation mark or backslash.
JawabanUji ditolak(const char *pesan, int tundaMs = 0)
{
    return JawabanUji::json("{\"status\":false,\"message\":\"" + QByteArray(pesan) + "\"}").ditunda(tundaMs);
}

// The default id 17 is the employee that the tables in jabatan_data() look for. An empty id stands
// for a session without an employee.
UserSession sesi(const QString &idKaryawan = QStringLiteral("17"))
{
    UserSession s;
    s.token = QStringLiteral("aaa.bbb.ccc");
    s.username = QStringLiteral("kasir1");
    s.idKaryawan = idKaryawan;
    s.company = QStringLiteral("KRS");
    return s;
}

// The form of a request without the company that every post starts with.
QStringList medan(const uji::PermintaanTercatat &r)
{
    QStringList hasil;
    // The order of the fields is kept, so comparisons check it too. The company is left out here;
    // operasi() checks separately that it comes first.
    for (const auto &[k, v] : r.form)
        if (k != u"company")
            hasil << k + u'=' + v;
    return hasil;
}

// Works for any type with the text members id and nama, and gives texts such as "1:Rina".
// Comparing these checks content and order at once.
template <typename T> QStringList idNama(const QList<T> &daftar)
{
    QStringList hasil;
    for (const T &x : daftar)
        hasil << x.id + u':' + x.nama;
    return hasil;
}

// A star after the name marks atasanMarketing, as in "13:Dedi*".
QStringList koordinatorTeks(const QList<Koordinator> &daftar)
{
    QStringList hasil;
    for (const Koordinator &k : daftar)
        hasil << k.id + u':' + k.nama + (k.atasanMarketing ? QStringLiteral("*") : QString());
    return hasil;
}

// Waits until every queued cache write has run.
void tungguCache()
{
    // The queue runs its tasks one after another, so an empty task put at its end finishes only
    // when those before it are done.
    tunggu(_serial(std::function<QCoro::Task<void>()>([]() -> QCoro::Task<void> { co_return; })));
}

// Takes the task over and runs it to its end. Success gives "<berhasil>", so a test that expects a
// failure shows a readable difference; other exception types pass through to the test.
template <typename T> QString pesanGagal(QCoro::Task<T> &&task)
{
    try {
        tunggu(std::move(task));
        return QStringLiteral("<berhasil>");
    } catch (const ApiException &e) {
        return e.message;
    } catch (const DataTidakValid &e) {
        return QStringLiteral("tidak valid: ") + e.message;
    }
}

// These are full paths as the server records them. They begin with /api because init() adds that
// part to the server's address.
const QByteArray kJalurMarketing = "/api/Ctrl_11800_list/list_marketing";
const QByteArray kJalurProyek = "/api/Ctrl_11800_list/list_proyek";
const QByteArray kJalurUnit = "/api/Ctrl_11800_list/list_unit_persediaan_tersedia";
const QByteArray kJalurCaraBayar = "/api/Ctrl_237_set_cara_pembayaran/get_list_setting";
const QByteArray kJalurKonsumen = "/api/Ctrl_11800_list/list_customer";
const QByteArray kJalurKaryawan = "/api/Karyawan/getAll";
const QByteArray kJalurDetailKaryawan = "/api/Karyawan/get";

// Two of the four supervisor ids match coordinators in koordinator(): 13, and 11 with blanks
// around it. The other two are "0" and an empty text.
const char *kMarketing = "{'status':true,'daftarMarketing':["
                         "{'kry_id':'1','kry_nm':'Rina','kry_atasan':'13'},"
                         "{'kry_id':'2','kry_nm':'Sari','kry_atasan':'0'},"
                         "{'kry_id':'3','kry_nm':'Tono','kry_atasan':''},"
                         "{'kry_id':'4','kry_nm':'Umar','kry_atasan':' 11 '}]}";

} // namespace

// Lets the function type be a column of a test table. The macro must stand outside any namespace,
// hence its place after the closing brace.
Q_DECLARE_METATYPE(Jalankan)

class MasterDataTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::ServerUji> server;
    // Has to outlive the queued cache writes, which is why cleanup() waits for the queue before it
    // resets this.
    std::unique_ptr<uji::FolderDataUji> folder;

    // Each call makes a new client. It is shared because a MasterData and its pending fetches hold
    // it together.
    std::shared_ptr<KaveraApi> api(const QString &idKaryawan = QStringLiteral("17"))
    {
        return std::make_shared<KaveraApi>(sesi(idKaryawan));
    }

private slots:
    // Runs before each test and, in table-driven tests, before each row, so request counts start
    // at zero every time.
    void init()
    {
        server = std::make_unique<uji::ServerUji>();
        folder = std::make_unique<uji::FolderDataUji>();
        // The address comes from the server, so the server must exist before this line.
        alamat::aturUntukUji(server->alamat() + QStringLiteral("/api"));
        // This value is static and would otherwise carry over from one test to the next.
        KaveraApi::offlineSejak = std::nullopt;
    }
    void cleanup()
    {
        tungguCache();
        // The handler installed by hilangSaatMenunggu() refers to a local variable of that test,
        // so it must not stay registered for the tests that follow.
        hapusPenanganSesiBerakhir(this);
        // The address is restored while the server still exists, so it does not go on pointing to
        // one that has been destroyed.
        alamat::pulihkan();
        folder.reset();
        server.reset();
    }

    void operasi_data();
    void operasi();
    void jabatan_data();
    void jabatan();

    void satuPermintaanUntukPemanggilBersamaan();
    void gagalDilupakan();
    void gagalDaftarInduk();
    void kunciLainBerjalanSendiri();
    void setiapDaftarDisimpan();
    void proyekMenghitungUnit();
    void caraBayarPerProyek();
    void koordinator();
    void saranProfesi();
    void hilangSaatMenunggu();
    void hilangSaatMenungguDaftarTersusun();
};

void MasterDataTest::operasi_data()
{
    QTest::addColumn<QByteArray>("jalur");
    QTest::addColumn<QByteArray>("jawab");
    // Each row brings its own call, because the operations differ in arguments and result type;
    // the function reduces them all to a list of texts.
    QTest::addColumn<Jalankan>("jalankan");
    QTest::addColumn<QStringList>("dikirim");
    QTest::addColumn<QStringList>("hasil");

    // Entries with an empty or absent id are dropped, the numeric id 1 becomes text, and names are
    // trimmed. Sorting goes by character code, so B comes before b and Ä last; projects 2 and 3,
    // both named b, keep the server's order.
    QTest::newRow("proyek akses")
        << kJalurProyek
        << j("{'status':true,'daftarProyek':[{'prj_id':'2','prj_nm':'b'},{'prj_id':'','prj_nm':'a'},"
             "{'prj_id':1,'prj_nm':'B'},{'prj_id':'3','prj_nm':' b '},{'prj_id':'4','prj_nm':'\\u00c4'},"
             "{'prj_nm':'tanpa id'}]}")
        << Jalankan([](KaveraApi &a) { return idNama(tunggu(a.fetchProyekAkses())); })
        << QStringList{"isGeneral=0", "prsh_id="} << QStringList{"1:B", "2:b", "3:b", "4:Ä"};
    // This list keeps the server's order: Zeta stays before Alfa. Nothing is sent besides the
    // company.
    QTest::newRow("jenis titipan")
        << QByteArray("/api/Ctrl_11000_master/labeltitipan")
        << j("{'status':true,'labeltitipan':[{'link_id':'2','link_nama':'Zeta'},{'link_id':'1','link_nama':'Alfa'}]}")
        << Jalankan([](KaveraApi &a) { return idNama(tunggu(a.fetchJenisTitipan())); }) << QStringList{}
        << QStringList{"2:Zeta", "1:Alfa"};
    // Called without a project, the operation still sends prj_id, but empty. The order of the
    // answer is kept.
    QTest::newRow("cara bayar")
        << kJalurCaraBayar
        << j("{'status':true,'data':[{'cons_id':'6','cons_nm':'Tunai'},{'cons_id':'42','cons_nm':'KPR'}]}")
        << Jalankan([](KaveraApi &a) { return idNama(tunggu(a.fetchCaraBayar())); }) << QStringList{"prj_id="}
        << QStringList{"6:Tunai", "42:KPR"};
    QTest::newRow("marketing") << kJalurMarketing << j(kMarketing) << Jalankan([](KaveraApi &a) {
        return idNama(tunggu(a.fetchMarketing(QStringLiteral("7"))));
    }) << QStringList{"prj_id=7", "nama=", "group=", "alamat="}
                               << QStringList{"1:Rina", "2:Sari", "3:Tono", "4:Umar"};
    // Marketing people are sorted by name with capitals first, so Budi with id 2 comes before budi
    // with id 1.
    QTest::newRow("marketing diurutkan")
        << kJalurMarketing
        << j("{'status':true,'daftarMarketing':[{'kry_id':'1','kry_nm':'budi'},{'kry_id':'2','kry_nm':'Budi'},"
             "{'kry_id':'3','kry_nm':'Ani'}]}")
        << Jalankan([](KaveraApi &a) { return idNama(tunggu(a.fetchMarketing(QStringLiteral("7")))); })
        << QStringList{"prj_id=7", "nama=", "group=", "alamat="} << QStringList{"3:Ani", "2:Budi", "1:budi"};
    // Customers are sorted by name, and equal names keep their order: Wati with id 1 stays before
    // Wati with id 3.
    QTest::newRow("konsumen")
        << kJalurKonsumen
        << j("{'status':true,'daftarcustomer':[{'cus_id':'1','cus_nm':'Wati'},{'cus_id':'2','cus_nm':'Adi'},"
             "{'cus_id':'3','cus_nm':'Wati'}]}")
        << Jalankan([](KaveraApi &a) {
               QStringList hasil;
               for (const Konsumen &k : tunggu(a.fetchKonsumen(QStringLiteral("7"))))
                   hasil << k.id + u':' + k.nama;
               return hasil;
           })
        << QStringList{"prj_id=7", "nama=", "alamat="} << QStringList{"2:Adi", "1:Wati", "3:Wati"};
    const QByteArray unit = j("{'status':true,'daftarView':[{'sprop_id':'9','sprop_blok':'B-2','prj_id':'7'},"
                              "{'sprop_id':'8','sprop_blok':'A-1','prj_id':'7'}]}");
    const Jalankan ringkasUnit = [](KaveraApi &a) {
        QStringList hasil;
        for (const Unit &u : tunggu(a.fetchUnitTersedia(QStringLiteral("7"))))
            hasil << u.id + u':' + u.blok;
        return hasil;
    };
    // Units are not sorted: B-2 stays before A-1. The filters that are not used are sent as empty
    // fields, not left out.
    QTest::newRow("unit proyek") << kJalurUnit << unit << ringkasUnit
                                 << QStringList{"idprj=7", "idpjns=",     "tipe=",           "cluster=",
                                                "nomor=",  "sumber=5005", "subkategori_id=", "tag="}
                                 << QStringList{"9:B-2", "8:A-1"};
    // Without a project, idprj goes out empty, which is how units of all projects are requested.
    QTest::newRow("unit semua proyek") << kJalurUnit << unit << Jalankan([](KaveraApi &a) {
        return QStringList{QString::number(tunggu(a.fetchUnitTersedia()).size())};
    }) << QStringList{"idprj=", "idpjns=", "tipe=", "cluster=", "nomor=", "sumber=5005", "subkategori_id=", "tag="}
                                       << QStringList{"2"};
    // Names are trimmed, and empty, absent and null ones are dropped. Duplicates stay, so A
    // appears twice, and the number 5 becomes text.
    QTest::newRow("grup marketing")
        << QByteArray("/api/Ctrl_20302_marketing/listMarkGroup")
        << j("{'status':true,'list_data':[{'market_grp':' A '},{'market_grp':''},{'lain':1},{'market_grp':null},"
             "{'market_grp':'B'},{'market_grp':'A'},{'market_grp':5}]}")
        << Jalankan([](KaveraApi &a) { return tunggu(a.fetchGrupMarketing()); }) << QStringList{"prj_id=0"}
        << QStringList{"A", "B", "A", "5"};
    // The title must be exactly "koordinator marketing" once case and runs of white space are
    // evened out, so 13 with an extra word and 17 without a title drop out. A kry_status of 1, as
    // text or number, excludes 11 and 14; other values, null or no status at all keep the person.
    // The order is the server's: 16, whose name is empty, stays last.
    QTest::newRow("koordinator marketing")
        << kJalurKaryawan
        << j("{'status':true,'list_data':["
             "{'kry_id':' 10 ','kry_nm':' Ani ','jab_nm':'koordinator  marketing'},"
             "{'kry_id':'11','kry_nm':'Budi','jab_nm':'KOORDINATOR MARKETING','kry_status':'1'},"
             "{'kry_id':'12','kry_nm':'Cici','jab_nm':' Koordinator\\tMarketing ','kry_status':' 0 '},"
             "{'kry_id':'13','kry_nm':'Dedi','jab_nm':'KOORDINATOR MARKETING SENIOR'},"
             "{'kry_id':'14','kry_nm':'Eko','jab_nm':'Koordinator Marketing','kry_status':1},"
             "{'kry_id':'15','kry_nm':'Fajar','jab_nm':'Koordinator Marketing','kry_status':'2'},"
             "{'kry_id':'16','jab_nm':'Koordinator Marketing','kry_status':null},"
             "{'kry_id':'17','kry_nm':'Gita'}]}")
        << Jalankan([](KaveraApi &a) { return koordinatorTeks(tunggu(a.fetchKoordinatorMarketing())); })
        << QStringList{"status=0", "nama=", "is_aktif=", "is_all=", "sumber="}
        << QStringList{"10:Ani", "12:Cici", "15:Fajar", "16:"};
    // The tag with id 0 is dropped, even with blanks around the id; the rest keep their order.
    QTest::newRow("tag unit")
        << QByteArray("/api/Tag/getAll")
        << j("{'status':true,'tag':[{'tag_id':'2','tag_title':'Promo'},{'tag_id':' 0 ','tag_title':'Semua'},"
             "{'tag_id':'1','tag_title':'Hook'}]}")
        << Jalankan([](KaveraApi &a) {
               QStringList hasil;
               for (const UnitTag &t : tunggu(a.fetchTagUnit()))
                   hasil << t.id + u':' + t.judul;
               return hasil;
           })
        << QStringList{"tag_id=", "tag_title=", "modul=unit_stock"} << QStringList{"2:Promo", "1:Hook"};
    // Employee rows come through unchanged: the nested list x and the numeric id 4 are still there
    // when the row is written out again.
    QTest::newRow("karyawan") << kJalurKaryawan
                              << j("{'status':true,'list_data':[{'kry_id':'5','x':[1]},{'kry_id':4}]}")
                              << Jalankan([](KaveraApi &a) {
                                     QStringList hasil;
                                     for (const Baris &b : tunggu(a.fetchKaryawan()))
                                         hasil << QString::fromUtf8(json::tulisBytes(b.objek()));
                                     return hasil;
                                 })
                              << QStringList{} << QStringList{j("{'kry_id':'5','x':[1]}"), j("{'kry_id':4}")};
    // A refusal with this message counts as an empty list and does not raise an exception, unlike
    // the "Server sibuk" refusal in gagalDilupakan().
    QTest::newRow("tidak ditemukan") << kJalurMarketing << j("{'status':false,'message':'Data tidak ditemukan'}")
                                     << Jalankan([](KaveraApi &a) {
                                            return idNama(tunggu(a.fetchMarketing(QStringLiteral("7"))));
                                        })
                                     << QStringList{"prj_id=7", "nama=", "group=", "alamat="} << QStringList{};
}

void MasterDataTest::operasi()
{
    QFETCH(QByteArray, jalur);
    QFETCH(QByteArray, jawab);
    QFETCH(Jalankan, jalankan);
    QFETCH(QStringList, dikirim);
    QFETCH(QStringList, hasil);
    server->jawab(jalur, JawabanUji::json(jawab));
    // The client is used directly, without a MasterData, so nothing kept in memory can stand in
    // for the request counted below.
    KaveraApi klien(sesi());
    QCOMPARE(jalankan(klien), hasil);
    QCOMPARE(server->jumlah(), 1);
    const uji::PermintaanTercatat r = server->terakhir();
    QCOMPARE(r.path, jalur);
    // value(0) gives an empty pair when no form was sent, so the check fails instead of reading
    // past the end.
    QCOMPARE(r.form.value(0).first, "company");
    QCOMPARE(medan(r), dikirim);
}

void MasterDataTest::jabatan_data()
{
    QTest::addColumn<QString>("idKaryawan");
    QTest::addColumn<QByteArray>("detail"); // empty: the test server's 404
    QTest::addColumn<QByteArray>("daftar"); // likewise
    QTest::addColumn<QString>("jabatan");   // "" for nothing
    QTest::addColumn<int>("bacaDaftar");    // requests to the employee list

    const QByteArray gagal;
    // The second row is the first match for 17, with a numeric id and a title to be trimmed. The
    // third row must not win, so "Kedua" as a result would mean that the search ran on.
    const QByteArray daftar = j("{'status':true,'list_data':[{'kry_id':'9','jab_nm':'Lain'},"
                                "{'kry_id':17,'jab_nm':' Supervisor '},{'kry_id':'17','jab_nm':'Kedua'}]}");
    QTest::newRow("dari detail") << "17" << j("{'status':true,'data':{'kry_id':'17','jab_nm':' Manager '}}") << daftar
                                 << "Manager" << 0;
    // The detail may come as a list; its first element is used.
    QTest::newRow("detail berupa daftar")
        << "17" << j("{'status':true,'data':[{'kry_id':17,'jab_nm':'Manager'},{'kry_id':'17','jab_nm':'X'}]}") << daftar
        << "Manager" << 0;
    // kry_jbt serves as the title only when jab_nm is not in the answer at all.
    QTest::newRow("kry_jbt bila jab_nm tidak ada")
        << "17" << j("{'status':true,'data':{'kry_id':'17','kry_jbt':' Staf '}}") << daftar << "Staf" << 0;
    // A dash means no title. The field is there, however, so kry_jbt is passed over and the
    // employee list is asked instead.
    QTest::newRow("jab_nm strip ke daftar")
        << "17" << j("{'status':true,'data':{'kry_id':'17','jab_nm':'-','kry_jbt':'Staf'}}") << daftar << "Supervisor"
        << 1;
    QTest::newRow("jab_nm kosong tidak ke kry_jbt")
        << "17" << j("{'status':true,'data':{'kry_id':'17','jab_nm':' ','kry_jbt':'Staf'}}") << daftar << "Supervisor"
        << 1;
    // A detail with another employee's id is not used, even though it has a title.
    QTest::newRow("detail orang lain") << "17" << j("{'status':true,'data':{'kry_id':'18','jab_nm':'Manager'}}")
                                       << daftar << "Supervisor" << 1;
    QTest::newRow("detail daftar kosong") << "17" << j("{'status':true,'data':[]}") << daftar << "Supervisor" << 1;
    QTest::newRow("detail tanpa data") << "17" << j("{'status':true}") << daftar << "Supervisor" << 1;
    QTest::newRow("detail gagal") << "17" << gagal << daftar << "Supervisor" << 1;
    // A refused detail request does not end the lookup; the list is still asked.
    QTest::newRow("detail ditolak") << "17" << j("{'status':false,'message':'Sesi habis'}") << daftar << "Supervisor"
                                    << 1;
    // The first row with the right id settles the matter: its dash gives no title, and the B in
    // the next row is not considered.
    QTest::newRow("baris pertama yang cocok")
        << "17" << gagal << j("{'status':true,'list_data':[{'kry_id':'17','jab_nm':'-'},{'kry_id':'17','jab_nm':'B'}]}")
        << "" << 1;
    QTest::newRow("tidak ada di daftar") << "17" << gagal
                                         << j("{'status':true,'list_data':[{'kry_id':'1','jab_nm':'A'}]}") << "" << 1;
    // When both requests fail the result is simply no title; no exception reaches the caller.
    QTest::newRow("keduanya gagal") << "17" << gagal << gagal << "" << 1;
    // An object where a list is expected is also treated as no title.
    QTest::newRow("daftar bukan daftar") << "17" << gagal << j("{'status':true,'list_data':{'kry_id':'17'}}") << ""
                                         << 1;
    // The prepared detail has an empty id that would equal the session's. No request is made at
    // all, so that match cannot happen.
    QTest::newRow("tanpa id karyawan") << "" << j("{'status':true,'data':{'kry_id':'','jab_nm':'Manager'}}") << daftar
                                       << "" << 0;
}

void MasterDataTest::jabatan()
{
    QFETCH(QString, idKaryawan);
    QFETCH(QByteArray, detail);
    QFETCH(QByteArray, daftar);
    QFETCH(QString, jabatan);
    QFETCH(int, bacaDaftar);
    if (!detail.isEmpty())
        server->jawab(kJalurDetailKaryawan, JawabanUji::json(detail));
    if (!daftar.isEmpty())
        server->jawab(kJalurKaryawan, JawabanUji::json(daftar));
    KaveraApi klien(sesi(idKaryawan));
    // value_or() makes an absent title and an empty one look the same, which is why the tables
    // write "" for nothing.
    QCOMPARE(tunggu(klien.fetchJabatan()).value_or(QString()), jabatan);
    QCOMPARE(server->jumlah(kJalurKaryawan), bacaDaftar);
    if (!idKaryawan.isEmpty()) {
        QCOMPARE(server->jumlah(kJalurDetailKaryawan), 1);
        // The detail is the first request made; the employee list comes after it, if at all.
        QCOMPARE(medan(server->permintaan().first()), QStringList{"kry_id=17"});
    } else {
        QCOMPARE(server->jumlah(), 0);
    }
}

void MasterDataTest::satuPermintaanUntukPemanggilBersamaan()
{
    // The delay of 200 ms keeps the first fetch open while the second caller asks for the same
    // project.
    server->jawab(kJalurMarketing, jawaban(kMarketing, 200));
    MasterData md(api());
    QCoro::Task<QList<MarketingItem>> a = md.marketing(QStringLiteral("7"));
    QCoro::Task<QList<MarketingItem>> b = md.marketing(QStringLiteral("7"));
    const QList<MarketingItem> hasilA = tunggu(std::move(a));
    const QList<MarketingItem> hasilB = tunggu(std::move(b));
    QCOMPARE(hasilA.size(), 4);
    QCOMPARE(hasilB, hasilA);
    // Both callers were served by one request, so the second joined the fetch already under way.
    QCOMPARE(server->jumlah(kJalurMarketing), 1);
    // A finished lookup is kept.
    QCOMPARE(tunggu(md.marketing(QStringLiteral("7"))), hasilA);
    QCOMPARE(server->jumlah(kJalurMarketing), 1);
}

void MasterDataTest::gagalDilupakan()
{
    // The refusal is delayed as well, so that both callers wait on the same fetch and both receive
    // its error.
    server->jawab(kJalurMarketing, ditolak("Server sibuk", 200));
    MasterData md(api());
    QCoro::Task<QList<MarketingItem>> a = md.marketing(QStringLiteral("7"));
    QCoro::Task<QList<MarketingItem>> b = md.marketing(QStringLiteral("7"));
    QCOMPARE(pesanGagal(std::move(a)), "Server sibuk");
    QCOMPARE(pesanGagal(std::move(b)), "Server sibuk");
    QCOMPARE(server->jumlah(kJalurMarketing), 1);

    server->jawab(kJalurMarketing, jawaban(kMarketing));
    QCOMPARE(tunggu(md.marketing(QStringLiteral("7"))).size(), 4);
    // The failure was not kept, so asking again makes a second request. The list it brings is
    // kept, and the count stays at 2 for the third call.
    QCOMPARE(server->jumlah(kJalurMarketing), 2);
    QCOMPARE(tunggu(md.marketing(QStringLiteral("7"))).size(), 4);
    QCOMPARE(server->jumlah(kJalurMarketing), 2);
}

void MasterDataTest::gagalDaftarInduk()
{
    // A payment-way list that cannot be read fails both the list and the project's view of it;
    // both are forgotten.
    server->jawab(kJalurCaraBayar, jawaban("{'status':true,'data':[{'cons_id':'42','detail_data':'1'}]}"));
    MasterData md(api());
    // detail_data is a text where a list is expected, which shows up as DataTidakValid and not as
    // an ApiException; pesanGagal() tells them apart by this prefix.
    QVERIFY(pesanGagal(md.caraBayar(QStringLiteral("1"))).startsWith(u"tidak valid"));
    server->jawab(kJalurCaraBayar, jawaban("{'status':true,'data':[{'cons_id':'42','detail_data':[{'prj_id':'1'}]}]}"));
    // Had either the full list or the view for project 1 kept its failure, this call would fail
    // again without a request. The expected "42:" has no name because the answer has none.
    QCOMPARE(idNama(tunggu(md.caraBayar(QStringLiteral("1")))), QStringList{"42:"});
    QCOMPARE(server->jumlah(kJalurCaraBayar), 2);
}

void MasterDataTest::kunciLainBerjalanSendiri()
{
    // Neither answers until both have been asked: had the second waited for the first, it
    // would never be asked.
    auto pintu = std::make_shared<uji::PintuUji>();
    // The answers are held back by a gate and not by a delay, so the test does not depend on
    // timing.
    server->jawab(kJalurMarketing, jawaban(kMarketing).ditahan(pintu));
    MasterData md(api());
    QCoro::Task<QList<MarketingItem>> a = md.marketing(QStringLiteral("1"));
    QCoro::Task<QList<MarketingItem>> b = md.marketing(QStringLiteral("2"));
    // Runs the event loop until both requests have arrived, for at most 20 seconds. The gate may
    // open only after that.
    QTRY_COMPARE_WITH_TIMEOUT(server->jumlah(kJalurMarketing), 2, 20000);
    pintu->buka();
    tunggu(std::move(a));
    tunggu(std::move(b));
    QCOMPARE(server->jumlah(kJalurMarketing), 2);
    QStringList proyek;
    for (const uji::PermintaanTercatat &r : server->permintaan())
        proyek << r.field(QStringLiteral("prj_id"));
    // The two requests may arrive in either order, so the project ids are sorted before they are
    // compared.
    proyek.sort();
    QCOMPARE(proyek, (QStringList{"1", "2"}));
}

void MasterDataTest::setiapDaftarDisimpan()
{
    server->jawab("/api/Ctrl_11000_master/labeltitipan",
                  jawaban("{'status':true,'labeltitipan':[{'link_id':'1','link_nama':'Notaris'}]}"));
    server->jawab("/api/Ctrl_20302_marketing/listMarkGroup",
                  jawaban("{'status':true,'list_data':[{'market_grp':'A'}]}"));
    server->jawab("/api/Tag/getAll", jawaban("{'status':true,'tag':[{'tag_id':'2','tag_title':'Promo'}]}"));
    server->jawab(kJalurUnit, jawaban("{'status':true,'daftarView':[{'sprop_id':'8','prj_id':'1'}]}"));
    server->jawab(kJalurKonsumen, jawaban("{'status':true,'daftarcustomer':[{'cus_id':'5','cus_nm':'Adi'}]}"));
    MasterData md(api());
    // The second round repeats all five lookups and must be answered from what the first round
    // kept, so the total below stays at one request per list.
    for (int putaran = 0; putaran < 2; ++putaran) {
        QCOMPARE(idNama(tunggu(md.jenisTitipan())), QStringList{"1:Notaris"});
        QCOMPARE(tunggu(md.grupMarketing()), QStringList{"A"});
        // value(0) gives a default item if the list is empty, so a wrong result shows as a failed
        // comparison.
        QCOMPARE(tunggu(md.tagUnit()).value(0).judul, "Promo");
        QCOMPARE(tunggu(md.unit()).value(0).id, "8");
        QCOMPARE(idNama(tunggu(md.konsumen(QStringLiteral("3")))), QStringList{"5:Adi"});
    }
    QCOMPARE(server->jumlah(), 5);
    // Customers are the last lookup of the first round, and the second round sends nothing, so the
    // last request recorded is theirs.
    QCOMPARE(server->terakhir().field(QStringLiteral("prj_id")), "3");
    // The units of every project.
    const QList<uji::PermintaanTercatat> semua = server->permintaan();
    const auto unit = std::find_if(semua.cbegin(), semua.cend(), [](const auto &r) { return r.path == kJalurUnit; });
    // Checked before unit is used, because the end iterator must not be dereferenced.
    QVERIFY(unit != semua.cend());
    QCOMPARE(unit->field(QStringLiteral("idprj")), "");
}

void MasterDataTest::proyekMenghitungUnit()
{
    server->jawab(kJalurProyek,
                  jawaban("{'status':true,'daftarProyek':[{'prj_id':'3','prj_nm':'Gamma'},"
                          "{'prj_id':'1','prj_nm':'Alpha','prj_kd':'AL','prj_gmbr':'a','prj_gmbr_url':'http://x/a'},"
                          "{'prj_id':'2','prj_nm':'Beta'}]}"));
    // Units 1 and 3 belong to project 1, the latter only after its id is trimmed, and unit 2 to
    // project 3. Unit 4 names a project outside the list and unit 5 has none, so neither is
    // counted anywhere.
    server->jawab(kJalurUnit, jawaban("{'status':true,'daftarView':[{'sprop_id':'1','prj_id':'1'},"
                                      "{'sprop_id':'2','prj_id':'3'},{'sprop_id':'3','prj_id':' 1 '},"
                                      "{'sprop_id':'4','prj_id':'9'},{'sprop_id':'5'}]}"));
    MasterData md(api());
    const QList<Proyek> proyek = tunggu(md.proyek());
    QCOMPARE(proyek.size(), 3);
    // The projects come back sorted by name, Alpha first although the server sent Gamma first. The
    // third value is the number of units.
    QCOMPARE(proyek[0], (Proyek{"1", "Alpha", 2, "AL", "", "", "http://x/a"}));
    QCOMPARE(proyek[1].id, "2");
    // A project without units stays in the list with a count of 0.
    QCOMPARE(proyek[1].unit, 0);
    QCOMPARE(proyek[2].id, "3");
    QCOMPARE(proyek[2].unit, 1);

    // The access list itself is unchanged and shared.
    QCOMPARE(tunggu(md.proyekAkses()).value(0).unit, 0);
    QCOMPARE(tunggu(md.aksesIds()), (QSet<QString>{"1", "2", "3"}));
    // The unit list keeps all five, including the two that no project counted.
    QCOMPARE(tunggu(md.unit()).size(), 5);
    QCOMPARE(server->jumlah(kJalurProyek), 1);
    QCOMPARE(server->jumlah(kJalurUnit), 1);
}

void MasterDataTest::caraBayarPerProyek()
{
    // The answer covers every project, and detail_data says where each way of paying applies: 42
    // in projects 1 and 2, 6 in project 2, and 43, with an empty list, in none.
    server->jawab(kJalurCaraBayar,
                  jawaban("{'status':true,'data':["
                          "{'cons_id':'42','cons_nm':'KPR','detail_data':[{'prj_id':'1'},{'prj_id':'2'}]},"
                          "{'cons_id':'6','cons_nm':'Tunai','detail_data':[{'prj_id':'2'}]},"
                          "{'cons_id':'43','cons_nm':'Bertahap','detail_data':[]}]}",
                          100));
    MasterData md(api());
    // The two projects are separate lookups, but both wait for the same full list, so a single
    // request serves them.
    QCoro::Task<QList<CaraBayar>> satu = md.caraBayar(QStringLiteral("1"));
    QCoro::Task<QList<CaraBayar>> dua = md.caraBayar(QStringLiteral("2"));
    QCOMPARE(idNama(tunggu(std::move(satu))), QStringList{"42:KPR"});
    QCOMPARE(idNama(tunggu(std::move(dua))), (QStringList{"42:KPR", "6:Tunai"}));
    // An unknown project gives an empty list from the data already held, with no further request.
    QVERIFY(tunggu(md.caraBayar(QStringLiteral("5"))).isEmpty());
    QCOMPARE(server->jumlah(kJalurCaraBayar), 1);
}

void MasterDataTest::koordinator()
{
    // Rina has the title Marketing and so is no coordinator. The other four are, and the
    // supervisor ids 13 and 11 in kMarketing decide which of them get the star.
    server->jawab(kJalurKaryawan, jawaban("{'status':true,'list_data':["
                                          "{'kry_id':'10','kry_nm':'ani','jab_nm':'Koordinator Marketing'},"
                                          "{'kry_id':'13','kry_nm':'Dedi','jab_nm':'Koordinator Marketing'},"
                                          "{'kry_id':'12','kry_nm':'Cici','jab_nm':'Koordinator Marketing'},"
                                          "{'kry_id':'11','kry_nm':'budi','jab_nm':'Koordinator Marketing'},"
                                          "{'kry_id':'1','kry_nm':'Rina','jab_nm':'Marketing'}]}",
                                          100));
    server->jawab(kJalurMarketing, jawaban(kMarketing, 100));
    MasterData md(api());
    QCoro::Task<QList<Koordinator>> a = md.koordinator(QStringLiteral("7"));
    QCoro::Task<QList<Koordinator>> b = md.koordinator(QStringLiteral("7"));
    // Supervisors of the project's sales people first, though "ani" sorts before them; each
    // group by name in lower case ("Cici" after "ani", "budi" before "Dedi").
    const QStringList harap = {"11:budi*", "13:Dedi*", "10:ani", "12:Cici"};
    QCOMPARE(koordinatorTeks(tunggu(std::move(a))), harap);
    QCOMPARE(koordinatorTeks(tunggu(std::move(b))), harap);
    // Two callers at once cost one request to each source, so the composed list is shared like a
    // plain one.
    QCOMPARE(server->jumlah(kJalurKaryawan), 1);
    QCOMPARE(server->jumlah(kJalurMarketing), 1);
    // The project's sales people were kept under their own key.
    QCOMPARE(tunggu(md.marketing(QStringLiteral("7"))).size(), 4);
    QCOMPARE(server->jumlah(kJalurMarketing), 1);
    // Another project: the employee list is read again (it is not kept), its own sales people.
    QCOMPARE(koordinatorTeks(tunggu(md.koordinator(QStringLiteral("8")))), harap);
    QCOMPARE(server->jumlah(kJalurKaryawan), 2);
    QCOMPARE(server->jumlah(kJalurMarketing), 2);
}

void MasterDataTest::saranProfesi()
{
    // Swasta appears three times, Wiraswasta twice after trimming and PNS once, which gives the
    // expected order. Guru SD and Akuntan both appear twice, and the one seen first leads.
    // Customer 5 has no profession, yet the description still counts; without it Akuntan would
    // have just one.
    server->jawab(kJalurKonsumen, jawaban("{'status':true,'daftarcustomer':["
                                          "{'cus_id':'1','cus_profesi':'PNS','cus_profesi_desc':'Guru SD'},"
                                          "{'cus_id':'2','cus_profesi':'Swasta','cus_profesi_desc':'Akuntan'},"
                                          "{'cus_id':'3','cus_profesi':' Wiraswasta ','cus_profesi_desc':' '},"
                                          "{'cus_id':'4','cus_profesi':'Swasta','cus_profesi_desc':'Guru SD'},"
                                          "{'cus_id':'5','cus_profesi':'','cus_profesi_desc':'Akuntan'},"
                                          "{'cus_id':'6','cus_profesi':'Wiraswasta'},"
                                          "{'cus_id':'7','cus_profesi':'Swasta','cus_profesi_desc':'Dokter'}]}"));
    MasterData md(api());
    const MasterData::SaranProfesi saran = tunggu(md.saranProfesi(QStringLiteral("7")));
    QCOMPARE(saran.first, (QStringList{"Swasta", "Wiraswasta", "PNS"}));
    QCOMPARE(saran.second, (QStringList{"Guru SD", "Akuntan", "Dokter"}));
    // The customers read for the suggestions were kept under the project, so this call makes no
    // second request.
    QCOMPARE(tunggu(md.konsumen(QStringLiteral("7"))).size(), 7);
    QCOMPARE(server->jumlah(kJalurKonsumen), 1);
}

void MasterDataTest::hilangSaatMenunggu()
{
    // With 150 ms of delay, the answers arrive after the MasterData and the test's own reference
    // to the client are gone.
    server->jawab(kJalurMarketing, jawaban(kMarketing, 150));
    // A refused session reads the client's session after the answer came.
    server->jawab("/api/Tag/getAll",
                  JawabanUji::json("{\"status\":false,\"message\":\"Token kedaluwarsa\"}", 401).ditunda(150));
    int sesiBerakhir = 0;
    // Counts how often the end of a session is reported. The handler is registered under this
    // object, and cleanup() removes it by the same key.
    aturPenanganSesiBerakhir(this, [&sesiBerakhir](UserSession) -> QCoro::Task<void> {
        ++sesiBerakhir;
        co_return;
    });

    std::shared_ptr<KaveraApi> klien = api();
    auto md = std::make_unique<MasterData>(klien);
    QCoro::Task<QList<MarketingItem>> marketing = md->marketing(QStringLiteral("7"));
    QCoro::Task<QList<UnitTag>> tag = md->tagUnit();
    // Both fetches are still open here. The callers' tasks must finish without touching the
    // destroyed object.
    md.reset();
    klien.reset(); // the pending fetches hold the client

    QCOMPARE(tunggu(std::move(marketing)).size(), 4);
    QCOMPARE(pesanGagal(std::move(tag)), "Token kedaluwarsa");
    // The refused answer was reported exactly once, even though the MasterData was already gone.
    QCOMPARE(sesiBerakhir, 1);
}

void MasterDataTest::hilangSaatMenungguDaftarTersusun()
{
    // These lookups are built from several lists, so part of their work is still ahead when the
    // MasterData is destroyed.
    server->jawab(kJalurMarketing, jawaban(kMarketing, 150));
    server->jawab(kJalurProyek, jawaban("{'status':true,'daftarProyek':[{'prj_id':'1','prj_nm':'A'}]}", 150));
    server->jawab(kJalurUnit, jawaban("{'status':true,'daftarView':[{'sprop_id':'1','prj_id':'1'}]}", 50));
    server->jawab(kJalurKaryawan, jawaban("{'status':true,'list_data':[{'kry_id':'13','kry_nm':'Dedi',"
                                          "'jab_nm':'Koordinator Marketing'}]}",
                                          150));

    std::shared_ptr<KaveraApi> klien = api();
    // A weak pointer watches the client without keeping it alive, so it can show at the end
    // whether anything still holds it.
    const std::weak_ptr<KaveraApi> lemah = klien;
    auto md = std::make_unique<MasterData>(klien);
    QCoro::Task<QList<Proyek>> proyek = md->proyek();
    QCoro::Task<QList<Koordinator>> koordinator = md->koordinator(QStringLiteral("7"));
    QCoro::Task<MasterData::SaranProfesi> saran = md->saranProfesi(QStringLiteral("7")); // fails: no answer
    md.reset();
    klien.reset();

    QCOMPARE(tunggu(std::move(proyek)).value(0).unit, 1);
    QCOMPARE(koordinatorTeks(tunggu(std::move(koordinator))), QStringList{"13:Dedi*"});
    // No answer is prepared for the customers, so the test server's 404 comes through as this
    // message, also after the MasterData is gone.
    QCOMPARE(pesanGagal(std::move(saran)), "Not found");
    // The units were fetched after the MasterData went, by the project count that needed them.
    QCOMPARE(server->jumlah(kJalurUnit), 1);
    // Once every fetch ended and its awaiters ran, nothing holds the client or the lists.
    QVERIFY(lemah.expired());
}

// Runs the tests with a core application and its event loop, which the requests need, but without
// a display.
QTEST_GUILESS_MAIN(MasterDataTest)
#include "master_data_test.moc"
