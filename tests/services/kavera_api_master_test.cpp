/*
 * Tests the generic master data calls of KaveraApi (lists, single records, form and multipart
 * saves) and a few fixed lookups for customer codes, banks, regions and marital status. Each test
 * gives the fake server an answer, runs the client call to its end and checks both the parsed
 * result and the request that arrived. The save tests separate three outcomes: stored, refused,
 * and unknown because no usable answer came back. They also check that a log entry follows a
 * stored record and none follows the other two.
 */
#include <QObject>

#include <QTest>

#include <memory>

#include "json_uji.h"
#include "kavera_uji.h"
#include "models/data_master.h"
#include "services/kavera_api.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;
using lotwise::uji::pesan;
using lotwise::uji::tunggu;

namespace {

using Medan = QList<QPair<QString, QString>>;

// A client whose saves wait one second, for the tests of a missing answer.
class ApiSingkat : public KaveraApi {
public:
    explicit ApiSingkat(UserSession s)
        : KaveraApi(std::move(s))
    {
        // Assigned in the body because a derived class cannot name a base class member in its
        // initializer list.
        _batasSimpan = 1;
    }
};

// The quotes in the second value show that a multipart part carries them unescaped and that the
// log text keeps them.
const FormBody kBody{{QStringLiteral("jab_id"), QStringLiteral("3")},
                     {QStringLiteral("jab_nm"), QStringLiteral("Marketing \"A\"")}};

} // namespace

class KaveraApiMasterTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;

private slots:
    // A new server for each test and each data row keeps the exact request counts below
    // independent of the order in which tests run.
    void init() { kavera = std::make_unique<uji::KaveraUji>(); }
    void cleanup() { kavera.reset(); }

    // The rows in answer order, with company first and the given fields after it; a "tidak
    // ditemukan" refusal is an empty list, any other refusal fails.
    void daftar()
    {
        // The ids come once as text and once as a number, and in descending order, so the test
        // would notice both a type problem and an unwanted sort.
        kavera->server.jawab(
            "/api/Kode_akun/getAll",
            ok("{'status':true,'list_data':[{'coa_id':'2','coa_kd':'1.1'},{'coa_id':1,'coa_kd':'1'}]}"));
        KaveraApi api(uji::sesiKasir());
        const QList<RekMaster> d =
            tunggu(api.daftarMaster(QStringLiteral("Kode_akun/getAll"), FormBody{{"sumber", ""}, {"prj_id", "11"}},
                                    QStringLiteral("list_data")));
        QCOMPARE(d.size(), 2);
        QCOMPARE(d.at(0).s("coa_kd"), QStringLiteral("1.1"));
        // A number in the answer is sent back as plain text: 1 becomes "1".
        QCOMPARE(d.at(1).kirim("coa_id"), QStringLiteral("1"));
        // An empty field such as sumber is still posted, in the place the caller gave it, after
        // company.
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}, {"sumber", ""}, {"prj_id", "11"}}));

        // No list under the key is no rows; an element that is no object is no row.
        kavera->server.jawab("/api/Sub_akun/getAll", ok("{'status':true,'data':[{'by_id':'1'},'x',null,3]}"));
        QCOMPARE(tunggu(api.daftarMaster(QStringLiteral("Sub_akun/getAll"), {}, QStringLiteral("data"))).size(), 1);
        // The value under the key is a single object here; it is not taken for a list of one, and
        // the read gives no rows instead of failing.
        kavera->server.jawab("/api/Sub_akun/getAll", ok("{'status':true,'data':{'by_id':'1'}}"));
        QVERIFY(tunggu(api.daftarMaster(QStringLiteral("Sub_akun/getAll"), {}, QStringLiteral("data"))).isEmpty());
        kavera->server.jawab("/api/Ppn/getAll", ok("{'status':false,'message':'Data tidak ditemukan'}"));
        QVERIFY(tunggu(api.daftarMaster(QStringLiteral("Ppn/getAll"), {}, QStringLiteral("data"))).isEmpty());
        // The server's message may hold markup; the tags are removed before it becomes the error
        // text, so "Akses <b>ditolak</b>" reads "Akses ditolak".
        kavera->server.jawab("/api/Ppn/getAll", ok("{'status':false,'message':'Akses <b>ditolak</b>'}"));
        QCOMPARE(pesan(api.daftarMaster(QStringLiteral("Ppn/getAll"), {}, QStringLiteral("data"))),
                 QStringLiteral("Akses ditolak"));
    }

    // Only the record that was asked for: anything else would have the edit update without an
    // id or overwrite another record.
    void rincian_data()
    {
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("harap");
        QTest::newRow("recordnya") << j("{'status':true,'data':{'coa_id':'17','coa_nm':'Kas'}}") << "17"
                                   << "<berhasil>";
        // The asked id " 17 " matches the number 17, so the comparison ignores outer spaces and
        // the JSON type. The form still carries the id with its spaces.
        QTest::newRow("id angka") << j("{'status':true,'data':{'coa_id':17}}") << " 17 "
                                  << "<berhasil>";
        QTest::newRow("objek kosong") << j("{'status':true,'data':{}}") << "17"
                                      << "Data tidak ditemukan.";
        QTest::newRow("record lain") << j("{'status':true,'data':{'coa_id':'18'}}") << "17"
                                     << "Data tidak ditemukan.";
        // A list is refused even when its one element has the right id, since the record must be
        // an object directly under the key.
        QTest::newRow("daftar") << j("{'status':true,'data':[{'coa_id':'17'}]}") << "17"
                                << "Data tidak ditemukan.";
        QTest::newRow("null") << j("{'status':true,'data':null}") << "17"
                              << "Data tidak ditemukan.";
        QTest::newRow("tanpa kunci") << j("{'status':true}") << "17"
                                     << "Data tidak ditemukan.";
        // Both ids are empty and so equal, yet the record is refused: an empty id never counts as
        // a match.
        QTest::newRow("id kosong") << j("{'status':true,'data':{'coa_id':''}}") << ""
                                   << "Data tidak ditemukan.";
        QTest::newRow("ditolak") << j("{'status':false,'message':'Sesi habis'}") << "17"
                                 << "Sesi habis";
    }
    void rincian()
    {
        QFETCH(QByteArray, jawaban);
        QFETCH(QString, id);
        QFETCH(QString, harap);
        kavera->server.jawab("/api/Kode_akun/getById", JawabanUji::json(jawaban));
        KaveraApi api(uji::sesiKasir());
        QCOMPARE(pesan(api.rincianMaster(QStringLiteral("Kode_akun/getById"), FormBody{{"coa_id", id}},
                                         QStringLiteral("data"), QStringLiteral("coa_id"), id)),
                 harap);
        // Checked for the failing rows as well, as the request goes out before the answer can be
        // judged.
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}, {"coa_id", id}}));
    }

    // The top-level values asked for are added as "_<name>", whatever their type; never cached.
    void rincianIkut()
    {
        kavera->server.jawab(
            "/api/Kode_akun/getById",
            ok("{'status':true,'data':{'coa_id':'17'},'editable':false,'err_msg':'Akun <i>terkunci</i>'}"));
        KaveraApi api(uji::sesiKasir());
        // Asks for the same record with a varying list of extra names, so the reads below differ
        // in that list and in the server's answer alone.
        const auto baca = [&api](QStringList ikut) {
            return tunggu(api.rincianMaster(QStringLiteral("Kode_akun/getById"), FormBody{{"coa_id", "17"}},
                                            QStringLiteral("data"), QStringLiteral("coa_id"), QStringLiteral("17"),
                                            std::move(ikut)));
        };
        const RekMaster r = baca({QStringLiteral("editable"), QStringLiteral("err_msg"), QStringLiteral("hilang")});
        QCOMPARE(r.s("_editable"), QStringLiteral("false"));
        // The value keeps its JSON type under the new name: s reads it as "false", while nilai
        // still shows a boolean.
        QVERIFY(r.nilai("_editable")->is_bool());
        // Unlike the message of a refusal, a value copied this way keeps its markup.
        QCOMPARE(r.s("_err_msg"), QStringLiteral("Akun <i>terkunci</i>"));
        // A name that the answer does not have is added all the same and reads as empty text, so
        // ada cannot tell whether the server sent it.
        QVERIFY(r.ada("_hilang"));
        QCOMPARE(r.s("_hilang"), QString());
        QCOMPARE(r.s("coa_id"), QStringLiteral("17"));

        // An array is copied as an array. Its two elements, true and 'x', are not objects, and l
        // returns an empty list for it.
        kavera->server.jawab("/api/Kode_akun/getById",
                             ok("{'status':true,'data':{'coa_id':'17'},'editable':[true,'x']}"));
        const RekMaster daftar = baca({QStringLiteral("editable")});
        QVERIFY(daftar.nilai("_editable")->is_array());
        QVERIFY(daftar.l("_editable").isEmpty());
        QVERIFY(!baca({}).ada("_editable"));
        // The three calls of baca made three requests; a read served from a cache would leave the
        // count lower.
        QCOMPARE(kavera->server.jumlah("/api/Kode_akun/getById"), 3);
    }

    // A save posts company first and the body unchanged; the entry "master" only after a success.
    void simpan_data()
    {
        QTest::addColumn<bool>("multipart");
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<bool>("berhasil");
        QTest::addColumn<QString>("harap");
        // Two encodings times four outcomes give eight rows with tags such as "multipart ditolak".
        // The last word matters: simpan looks for "terputus" at the end of the tag to decide
        // whether the outcome must be unknown.
        for (bool m : {false, true}) {
            const QByteArray jenis = m ? "multipart " : "form ";
            QTest::newRow(QByteArray(jenis + "berhasil").constData())
                << m << ok("{'status':true,'message':'Data jabatan disimpan.'}") << true << "Data jabatan disimpan.";
            // A success without a message gets a default text, so r.pesan is not empty.
            QTest::newRow(QByteArray(jenis + "tanpa pesan").constData())
                << m << ok("{'status':true}") << true << "Berhasil disimpan.";
            QTest::newRow(QByteArray(jenis + "ditolak").constData())
                << m << ok("{'status':false,'message':'Kode sudah digunakan.'}") << false << "Kode sudah digunakan.";
            QTest::newRow(QByteArray(jenis + "terputus").constData())
                << m << JawabanUji::terputus() << false << kavera::simpanTakPasti;
        }
    }
    void simpan()
    {
        QFETCH(bool, multipart);
        QFETCH(JawabanUji, jawaban);
        QFETCH(bool, berhasil);
        QFETCH(QString, harap);
        kavera->server.jawab("/api/Jabatan/update", jawaban);
        KaveraApi api(uji::sesiKasir());
        const QString log = QStringLiteral("Ubah jabatan Marketing \"A\"");
        // Both calls return the same task type, which lets one variable hold either. The task is
        // then moved into tunggu because it cannot be copied.
        QCoro::Task<BookingResult> t = multipart
                                           ? api.simpanMasterMultipart(QStringLiteral("Jabatan/update"), kBody, log)
                                           : api.simpanMaster(QStringLiteral("Jabatan/update"), kBody, log);
        const BookingResult r = tunggu(std::move(t));
        QCOMPARE(r.ok, berhasil);
        QCOMPARE(r.pesan, harap);
        // A refusal is a definite answer and must not be marked as unknown; of the four outcomes
        // the cut connection alone sets takPasti.
        QCOMPARE(r.takPasti, QByteArray(QTest::currentDataTag()).endsWith("terputus"));
        // Looked up by path, as the log post of a successful save may have arrived after it.
        const uji::PermintaanTercatat p = kavera->terakhirKe("/api/Jabatan/update");
        // A multipart save has just the two parts of kBody: the company is not a part but travels
        // in a header. The form save below puts it in the first field instead.
        if (multipart) {
            QCOMPARE(p.bagian.size(), 2);
            QCOMPARE(p.bagian[0].nama, QByteArray("jab_id"));
            QCOMPARE(p.bagian[1].isi, QByteArray("Marketing \"A\""));
            QCOMPARE(p.header("Authorization"), QByteArray("Bearer aaa.bbb.ccc"));
            QCOMPARE(p.header("X-KVR-Company-Code"), QByteArray("KRS"));
        } else {
            QCOMPARE(p.form, Medan({{"company", "KRS"}, {"jab_id", "3"}, {"jab_nm", "Marketing \"A\""}}));
        }
        // The entry may come after the result, so a success polls for it; for a failure the
        // network must be quiet before zero means that none was sent.
        if (berhasil) {
            QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
            QCOMPARE(kavera->entriLog(0), u"master|"_qs + log);
        } else {
            QVERIFY(uji::tungguJaringanSepi());
            QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 0);
        }
    }

    // A save that went out and got no answer in time, or an answer beyond the bound, may be held
    // by Kavera: the outcome is unknown (never "cannot connect", which invites a second add), and
    // no entry is written.
    void simpanTanpaJawaban_data()
    {
        QTest::addColumn<bool>("multipart");
        QTest::addColumn<bool>("besar");
        QTest::newRow("form waktu habis") << false << false;
        // The first two rows end by the time limit; the third gets its answer at once but with a
        // size beyond the limit.
        QTest::newRow("multipart waktu habis") << true << false;
        QTest::newRow("multipart 100 MB") << true << true;
    }
    void simpanTanpaJawaban()
    {
        QFETCH(bool, multipart);
        QFETCH(bool, besar);
        // A gate that holds the answer back until pintu->buka(), so the time limit has to end the
        // call and no fixed delay needs tuning.
        auto pintu = std::make_shared<uji::PintuUji>();
        JawabanUji jawaban = ok("{'status':true}").ditahan(pintu);
        if (besar) {
            // Announced as 100 MB; the bound refuses it before reading the body.
            jawaban = ok("{'status':true}");
            // Announces 104857600 bytes (100 * 1024 * 1024) for a body of a few characters.
            jawaban.headers.append({"Content-Length", QByteArray::number(100LL * 1024 * 1024)});
        }
        kavera->server.jawab("/api/Ctrl_210_proyek/simpanData_v2", jawaban);
        // With the one second limit of ApiSingkat the two held rows finish quickly.
        ApiSingkat api(uji::sesiKasir());
        QCoro::Task<BookingResult> t =
            multipart ? api.simpanMasterMultipart(QStringLiteral("Ctrl_210_proyek/simpanData_v2"), kBody, u"x"_qs)
                      : api.simpanMaster(QStringLiteral("Ctrl_210_proyek/simpanData_v2"), kBody, u"x"_qs);
        const BookingResult r = tunggu(std::move(t));
        // Opened after the result is in, so the held answer cannot have influenced it, and before
        // the wait for a quiet network, which a held request could keep from ending.
        pintu->buka();
        QVERIFY(!r.ok);
        QVERIFY(r.takPasti);
        QCOMPARE(r.pesan, kavera::simpanTakPasti);
        // Exactly one request: after an unknown outcome the client must not post again by itself,
        // since that could store the record twice.
        QCOMPARE(kavera->server.jumlah("/api/Ctrl_210_proyek/simpanData_v2"), 1);
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 0);
    }

    // No connection at all: nothing reached Kavera.
    void simpanTanpaServer()
    {
        KaveraApi api(uji::sesiKasir());
        // The client is built while the server exists and the server is destroyed before the call,
        // so the post finds nobody to connect to. The later reset in cleanup then acts on an empty
        // pointer, which does nothing.
        kavera.reset();
        const BookingResult r =
            tunggu(api.simpanMasterMultipart(QStringLiteral("Jabatan/create"), kBody, QStringLiteral("x")));
        QVERIFY(!r.ok);
        // Here the failure is certain, in contrast to a cut connection: nothing was delivered, so
        // trying again cannot create a duplicate.
        QVERIFY(!r.takPasti);
        QCOMPARE(r.pesan, kavera::tidakTerhubung);
    }

    void kodeKonsumen()
    {
        // The three queued answers are used up in order, one per call: a code with spaces around
        // it, a blank one, and none at all.
        kavera->server.antri("/api/Ctrl_206_konsumen/konsumen_Gen_kode",
                             ok("{'status':true,'daftarCusKd':' CUS-0042 '}"));
        kavera->server.antri("/api/Ctrl_206_konsumen/konsumen_Gen_kode", ok("{'status':true,'daftarCusKd':'  '}"));
        kavera->server.antri("/api/Ctrl_206_konsumen/konsumen_Gen_kode", ok("{'status':true}"));
        KaveraApi api(uji::sesiKasir());
        QCOMPARE(tunggu(api.kodeKonsumenBaru(QStringLiteral("7"))), QStringLiteral("CUS-0042"));
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}, {"prjid", "7"}}));
        // The blank code and the missing key must fail alike; an empty code returned as a success
        // would reach the caller as if it were usable.
        for (int k = 0; k < 2; ++k)
            QCOMPARE(pesan(api.kodeKonsumenBaru(QStringLiteral("7"))),
                     QStringLiteral("Kode konsumen baru tidak bisa diambil."));
    }

    // Kept: a bank without a status; dropped: status 0 and rows without an id. By name.
    void bankEksternal()
    {
        // Six rows shrink to three: id 5 has the status 0, here as a number, and two rows have no
        // id or an empty one. Bank 4 has no status and stays.
        kavera->server.jawab(
            "/api/Bank_eksternal/getAll",
            ok("{'status':true,'list_bank_eksternal':[{'bank_id':'3','bank_nama':' bri ','status':'1'},"
               "{'bank_id':'4','bank_nama':'Mandiri'},{'bank_id':'5','bank_nama':'BCA','status':0},"
               "{'bank_nama':'Tanpa id'},{'bank_id':'','bank_nama':'Kosong'},{'bank_id':6,'bank_nama':'BNI'}]}"));
        KaveraApi api(uji::sesiKasir());
        const QList<QPair<QString, QString>> d = tunggu(api.daftarBankEksternal());
        // The sort tells upper from lower case: "bri" follows "Mandiri" because lowercase letters
        // come after uppercase ones, although its first letter would place it earlier in a
        // dictionary. The id 6 came as a number and is returned as text.
        QCOMPARE(d, (QList<QPair<QString, QString>>{{"6", "BNI"}, {"4", "Mandiri"}, {"3", "bri"}}));
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}}));
    }

    void wilayah_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<Medan>("medan");
        // Provinces have no parent, so the "JAWA BARAT" that the test passes for each level must
        // not appear in this form.
        QTest::newRow("provinsi") << "provinsi" << QByteArray("/api/Ctrl_11800_list/list_provinces")
                                  << Medan({{"company", "KRS"}, {"search", ""}});
        // The parent's name goes into a field that depends on the level: province for kota,
        // regency for kecamatan, district for kelurahan.
        QTest::newRow("kota") << "kota" << QByteArray("/api/Ctrl_11800_list/list_regencies")
                              << Medan({{"company", "KRS"}, {"province", "JAWA BARAT"}, {"search", ""}});
        QTest::newRow("kecamatan") << "kecamatan" << QByteArray("/api/Ctrl_11800_list/list_districts")
                                   << Medan({{"company", "KRS"}, {"regency", "JAWA BARAT"}, {"search", ""}});
        QTest::newRow("kelurahan") << "kelurahan" << QByteArray("/api/Ctrl_11800_list/list_villages")
                                   << Medan({{"company", "KRS"}, {"district", "JAWA BARAT"}, {"search", ""}});
        // An unknown level such as "negara" falls back to the province list and is not an error.
        QTest::newRow("lain") << "negara" << QByteArray("/api/Ctrl_11800_list/list_provinces")
                              << Medan({{"company", "KRS"}, {"search", ""}});
    }
    void wilayah()
    {
        QFETCH(QString, level);
        QFETCH(QByteArray, path);
        QFETCH(Medan, medan);
        // Names are trimmed, and a row with an empty name or none is dropped, so four rows give
        // BEKASI and BOGOR.
        kavera->server.jawab(path,
                             ok("{'status':true,'data':[{'name':' BEKASI '},{'name':''},{'id':1},{'name':'BOGOR'}]}"));
        KaveraApi api(uji::sesiKasir());
        QCOMPARE(tunggu(api.daftarWilayah(level, QStringLiteral("JAWA BARAT"))), QStringList({"BEKASI", "BOGOR"}));
        QCOMPARE(kavera->server.terakhir().form, medan);
    }

    void statusNikah()
    {
        // The list holds plain values and not objects: texts are trimmed, the empty one is
        // dropped, and the number 2 is kept as "2".
        kavera->server.jawab("/api/Ctrl_global/get_status_nikah",
                             ok("{'status':true,'data':[' Kawin ','', 'Belum Kawin', 2]}"));
        KaveraApi api(uji::sesiKasir());
        QCOMPARE(tunggu(api.daftarStatusNikah()), QStringList({"Kawin", "Belum Kawin", "2"}));
        // An answer without the list gives no entries and no error.
        kavera->server.jawab("/api/Ctrl_global/get_status_nikah", ok("{'status':true}"));
        QVERIFY(tunggu(api.daftarStatusNikah()).isEmpty());
    }
};

// A guiless main gives the event loop that the network calls need; the include below brings in the
// moc code for the class declared above.
QTEST_GUILESS_MAIN(KaveraApiMasterTest)
#include "kavera_api_master_test.moc"
