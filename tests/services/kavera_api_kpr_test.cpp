/*
 * Runs the KPR and bank calls of KaveraApi against a test server and checks both directions: the
 * form that each call posts and what it makes of the answer. A test first sets an answer for a
 * path with jawab, then creates its own KaveraApi and waits for the call with tunggu, or with
 * pesan where the failure text matters. Afterwards it reads the recorded requests and log entries
 * from the shared kavera fixture. Tests that need a cached contract drain the write queue before
 * they change the answer, and tests that expect no request wait for a quiet network before they
 * count.
 */
#include <QObject>

#include <QTest>

#include "json_uji.h"
#include "kavera_uji.h"
#include "models/proses_kpr.h"
#include "services/kavera_api.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;
using lotwise::uji::pesan;
using lotwise::uji::tunggu;

namespace {

using Medan = QList<QPair<QString, QString>>;

// Keeps order and repeats, so one comparison of the keys checks which files were kept, how many
// and in what order.
QStringList kunciBerkas(const QList<ProsesKpr> &daftar)
{
    QStringList hasil;
    for (const ProsesKpr &p : daftar)
        hasil << p.kunci();
    return hasil;
}

// Joins id and name with a colon, so id 2 with name Ditolak gives "2:Ditolak". An empty name stays
// visible as "9:".
QStringList namaOpsi(const QList<OpsiStatus> &daftar)
{
    QStringList hasil;
    for (const OpsiStatus &o : daftar)
        hasil << o.id + u':' + o.nama;
    return hasil;
}

// A contract of Kontrak/getById with its bank and one deposit total.
QByteArray kontrak(const char *bank, const char *bphtb)
{
    // Both arguments are pasted in unescaped, so a quote in either would break the JSON. The
    // result is raw bytes, which callers wrap in JawabanUji::json.
    const QByteArray teks = QByteArray("{'status':true,'kontrak':[{'arkon_id':'81009','arkon_no':'KTR/BPM/0003',"
                                       "'arkon_cr_byr':'42','prj_id':'17','bnk_id':'") +
                            bank + "','bnk_nm':'-','arkon_nom_bphtb2':'" + bphtb + "'}]}";
    return j(teks.constData());
}

} // namespace

class KaveraApiKprTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;

private slots:
    // Qt Test calls init before each test function and each data row, so request and log counts
    // start afresh every time.
    void init() { kavera = std::make_unique<uji::KaveraUji>(); }
    // A failed check returns from the test function, and cleanup still runs. The test's local
    // KaveraApi is already destroyed by then, so it never outlives the fixture.
    void cleanup() { kavera.reset(); }

    void prosesKpr()
    {
        // Of the six elements, the text 'rusak' and the array [1,2] are dropped and four files
        // remain. The row with arkon_id 0 takes its key from book_id with a b in front, hence
        // "b812".
        kavera->server.jawab("/api/Proses_kpr/getAll",
                             ok("{'status':true,'list_data':[{'arkon_id':'77','items':[{'pkp_id':'1','pkp_nm':'A'}]},"
                                "'rusak',{'arkon_id':'0','book_id':'812'},{'arkon_id':'78','items':'bukan daftar'},"
                                "{'arkon_id':'79','items':null},[1,2]]}"));
        KaveraApi api(uji::sesiKasir());
        const QList<ProsesKpr> d = tunggu(api.fetchProsesKpr(QStringLiteral("11")));
        // Rows that are no object are left out; a file whose steps are no list (or null) is a
        // file without steps.
        QCOMPARE(kunciBerkas(d), QStringList({"77", "b812", "78", "79"}));
        // The key comparison above has to come first: it ends the test if the list is short, which
        // keeps these indexes in range.
        QCOMPARE(d[0].tahap().size(), 1);
        QVERIFY(d[2].entri().isEmpty());
        QVERIFY(d[2].tanpaTahap());
        // Lists of pairs compare in order, so a missing empty field, an extra field or two swapped
        // fields all fail here.
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"},
                                                        {"prj_id", "11"},
                                                        {"bnk_id", "0"},
                                                        {"sprop_cluster", ""},
                                                        {"sprop_type", ""},
                                                        {"sprop_blok", ""},
                                                        {"is_periode_booking", "1"},
                                                        {"tanggal_awal_booking", ""},
                                                        {"tanggal_akhir_booking", ""},
                                                        {"arkon_no", ""},
                                                        {"cus_nm", ""},
                                                        {"mark_nm", ""},
                                                        {"status_akad", ""},
                                                        {"pkp_id", ""},
                                                        {"status_proses", ""},
                                                        {"status_approve", ""},
                                                        {"is_periode_proses", ""},
                                                        {"tanggal_awal_proses", ""},
                                                        {"tanggal_akhir_proses", ""},
                                                        {"isHttpStatus", "true"}}));
    }

    // One table serves two reads that must treat a bad list alike. A not-found refusal, a missing
    // key and null all mean that there is nothing to show; a value of the wrong kind or any other
    // refusal must fail.
    void daftarRusakAtauKosong_data()
    {
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<QString>("harap"); // the failure, "" for an empty list
        // Has the same shape as the row "ditolak" below; only the message text makes this one an
        // empty list instead of a failure.
        QTest::newRow("tidak ditemukan") << j("{'status':false,'message':'Data tidak ditemukan'}") << "";
        QTest::newRow("tanpa kunci") << j("{'status':true}") << "";
        QTest::newRow("null") << j("{'status':true,'list_data':null}") << "";
        QTest::newRow("bukan daftar") << j("{'status':true,'list_data':{'a':1}}")
                                      << "Data \"list_data\" dari server bukan daftar.";
        QTest::newRow("ditolak") << j("{'status':false,'message':'Akses ditolak'}") << "Akses ditolak";
    }
    void daftarRusakAtauKosong()
    {
        QFETCH(QByteArray, jawaban);
        QFETCH(QString, harap);
        // The answer is set once per path, although the first path may be read twice below.
        for (const char *path : {"/api/Proses_kpr/getAll", "/api/Akad_kredit/getAll"})
            kavera->server.jawab(path, JawabanUji::json(jawaban));
        KaveraApi api(uji::sesiKasir());
        // For a read that succeeds pesan gives "<berhasil>", so an empty harap is turned into that
        // marker before the comparison.
        QCOMPARE(pesan(api.fetchProsesKpr(QStringLiteral("11"))), harap.isEmpty() ? "<berhasil>" : harap);
        QCOMPARE(pesan(api.fetchAkadKredit(QStringLiteral("11"))), harap.isEmpty() ? "<berhasil>" : harap);
        // The marker only shows that the read did not fail; a second read is needed to show that
        // the list is empty.
        if (harap.isEmpty())
            QVERIFY(tunggu(api.fetchProsesKpr(QStringLiteral("11"))).isEmpty());
    }

    void statusDanAkad()
    {
        // The bare 7 is no object and is dropped. The id arrives once as text and once as a
        // number, and both must come out as text.
        kavera->server.jawab("/api/Proses_kpr/get_status_approve",
                             ok("{'status':true,'list_data':[{'status_id':'2','status_nm':'Ditolak'},7,"
                                "{'status_id':3,'status_nm':'Disetujui'}]}"));
        kavera->server.jawab("/api/Akad_kredit/getAll",
                             ok("{'status':true,'list_data':[{'arkon_id':'81001','cr_bayar':'CASH'},null]}"));
        KaveraApi api(uji::sesiKasir());
        QCOMPARE(namaOpsi(tunggu(api.fetchStatusApprove())), QStringList({"2:Ditolak", "3:Disetujui"}));
        // terakhir gives the latest request, so this form has to be checked before the next fetch
        // replaces it.
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}}));
        const QList<AkadUnit> akad = tunggu(api.fetchAkadKredit(QStringLiteral("14")));
        QCOMPARE(akad.size(), 1);
        QVERIFY(akad[0].cash());
        const Medan medan = kavera->server.terakhir().form;
        // The count comes before the picked positions: it keeps indexes such as 19 in range and
        // catches a field added or lost between them.
        QCOMPARE(medan.size(), 24);
        QCOMPARE(medan.mid(0, 3), Medan({{"company", "KRS"}, {"prj_id", "14"}, {"status_akad", "2"}}));
        QCOMPARE(medan[6], (QPair<QString, QString>("status_sp3k", "2")));
        QCOMPARE(medan[10], (QPair<QString, QString>("status_jual", "1")));
        QCOMPARE(medan[19], (QPair<QString, QString>("mrk_nm", "")));
        QCOMPARE(medan.last(), (QPair<QString, QString>("isHttpStatus", "true")));
    }

    // Without an id or with "0" a row is no bank; a bank without a name sorts first; names
    // compare in lower case.
    void bank()
    {
        // Eight rows go in and five come out: id '0', the number 0 and the missing id are dropped.
        // The number 2 becomes "2" and ' BRI ' loses its outer spaces.
        kavera->server.jawab(
            "/api/Ctrl_204_kas_bank/getAll",
            ok("{'status':true,'list_kas_bank':[{'bnk_id':'0','bnk_nm':'-'},{'bnk_id':'1','bnk_nm':'BTN'},"
               "{'bnk_nm':'Tanpa id'},{'bnk_id':'6','bnk_nm':'bank jatim'},{'bnk_id':2,'bnk_nm':' BRI '},"
               "{'bnk_id':'9'},{'bnk_id':0,'bnk_nm':'Nol'},{'bnk_id':'5','bnk_nm':'BCA'}]}"));
        KaveraApi api(uji::sesiKasir());
        // Lower-case comparison puts "bank jatim" before "bca". A case-sensitive one would put it
        // last, since capitals sort before small letters.
        QCOMPARE(namaOpsi(tunggu(api.fetchBankKpr())), QStringList({"9:", "6:bank jatim", "5:BCA", "2:BRI", "1:BTN"}));
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}, {"bnk_nm", ""}, {"bnk_stat", "B"}}));
    }

    // Builds six rows, two kinds of save times three outcomes, so both saves are held to the same
    // contract for success, refusal and a broken connection.
    void simpan_data()
    {
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<bool>("berhasil");
        QTest::addColumn<QString>("harap");
        for (const QString jenis : {"proses", "akad"}) {
            QTest::addRow("%s berhasil", qPrintable(jenis))
                << jenis << ok("{'status':true,'message':'Data berhasil disimpan'}") << true
                << "Data berhasil disimpan";
            QTest::addRow("%s ditolak", qPrintable(jenis))
                << jenis << ok("{'status':false,'message':'Data proses KPR tidak ditemukan'}") << false
                << "Data proses KPR tidak ditemukan";
            // With the connection broken there is no server message to pass on, so the expected
            // text is the constant of the API itself.
            QTest::addRow("%s terputus", qPrintable(jenis))
                << jenis << JawabanUji::terputus() << false << kavera::simpanTakPasti;
        }
    }
    void simpan()
    {
        QFETCH(QString, jenis);
        QFETCH(JawabanUji, jawaban);
        QFETCH(bool, berhasil);
        QFETCH(QString, harap);
        const bool proses = jenis == u"proses";
        const QByteArray path = proses ? "/api/Proses_kpr/save_all" : "/api/Akad_kredit/save_all";
        kavera->server.jawab(path, jawaban);
        KaveraApi api(uji::sesiKasir());
        const FormBody body{{"prj_id", "11"}, {"item", "[{}]"}};
        // The second argument is the description for the log; it is no part of the posted form,
        // but returns in the log entry checked below.
        const BookingResult r = tunggu(proses ? api.simpanProsesKpr(body, QStringLiteral("Akad Kredit · Budi (A-12)"))
                                              : api.simpanAkadKredit(body, QStringLiteral("Budi · CASH")));
        QCOMPARE(r.ok, berhasil);
        QCOMPARE(r.pesan, harap);
        // The body holds no company: the call puts it in front and keeps the body's own order. The
        // request is looked up by path because the log entry of a successful save also reaches the
        // server and may be the latest one.
        QCOMPARE(kavera->ke(path).last().form, Medan({{"company", "KRS"}, {"prj_id", "11"}, {"item", "[{}]"}}));
        if (berhasil) {
            // The log entry may arrive after the save has returned, so the count is polled. Only
            // once it is 1 may entry 0 be read.
            QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
            QCOMPARE(kavera->entriLog(0), proses ? QStringLiteral("update_kpr|Akad Kredit · Budi (A-12)")
                                                 : QStringLiteral("akad_cash|Budi · CASH"));
        } else {
            // A count of 0 proves something only when no request is still under way, hence the
            // wait before it.
            QVERIFY(uji::tungguJaringanSepi());
            QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 0);
        }
    }

    // The contract sent back is the one Kavera holds at the moment of the save, never a copy
    // read earlier: a form opened on a cached contract overwrites nothing that changed since.
    void bankDariKontrakSegar()
    {
        KaveraApi api(uji::sesiKasir());
        kavera->server.jawab("/api/Kontrak/getById", JawabanUji::json(kontrak("0", "0.00")));
        // This read plays the form being opened and leaves the old contract, with its total of
        // 0.00, in the cache.
        const KontrakDetail lama = tunggu(api.fetchKontrakDetail(QStringLiteral("81009")));
        QCOMPARE(lama.s("arkon_nom_bphtb2"), QStringLiteral("0.00"));
        // The write queue has to be empty before the answer changes, otherwise the old copy might
        // not be stored yet and the test would prove nothing.
        uji::tungguAntrianTulis();

        // Meanwhile the contract gained its deposit total.
        kavera->server.jawab("/api/Kontrak/getById", JawabanUji::json(kontrak("0", "7500000.00")));
        kavera->server.jawab("/api/Kontrak/update", ok("{'status':true,'message':'Data kontrak berhasil diubah'}"));
        const BookingResult r = tunggu(api.simpanBankKontrak(
            QStringLiteral("81009"), QStringLiteral("3"), QStringLiteral("Gilang (E-02) · KTR/BPM/0003 · bank BRI")));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        // One read is the explicit fetch above, the other is made by the save itself. A count of 1
        // would mean that the save relied on the earlier copy.
        QCOMPARE(kavera->server.jumlah("/api/Kontrak/getById"), 2);
        const uji::PermintaanTercatat kirim = kavera->terakhirKe("/api/Kontrak/update");
        // The total must be that of the second answer; 0.00 here would reveal the cached contract.
        // The bank is the one field expected to differ from that answer, going from "0" to "3".
        QCOMPARE(kirim.field(QStringLiteral("arkon_nom_bphtb2")), QStringLiteral("7500000.00"));
        QCOMPARE(kirim.field(QStringLiteral("bnk_id")), QStringLiteral("3"));
        // The answer carries just seven keys, yet the whole form is sent, so fields absent from
        // the contract still take their place in it.
        QCOMPARE(kirim.form.size(), 63);
        QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
        QCOMPARE(kavera->entriLog(0), QStringLiteral("isi_bank_kpr|Gilang (E-02) · KTR/BPM/0003 · bank BRI"));
    }

    // Each row must stop the save before the update. Failures while loading carry the prefix
    // "Gagal memuat kontrak: ", whereas the two refusals made after looking at the bank or the
    // choice do not.
    void bankGagal_data()
    {
        QTest::addColumn<JawabanUji>("kontrak");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("harap");
        // Kavera gone: the cached contract is not taken.
        QTest::newRow("terputus") << JawabanUji::terputus() << "3"
                                  << "Gagal memuat kontrak: Tidak dapat terhubung ke server.";
        QTest::newRow("tanpa kontrak") << ok("{'status':true,'kontrak':[]}") << "3"
                                       << "Gagal memuat kontrak: Kontrak tidak ditemukan.";
        // Unlike in the list reads, a not-found message is a failure here, because there is no
        // contract to send back.
        QTest::newRow("ditolak") << ok("{'status':false,'message':'Data kontrak tidak ditemukan'}") << "3"
                                 << "Gagal memuat kontrak: Data kontrak tidak ditemukan";
        // A colleague gave it a bank meanwhile.
        QTest::newRow("sudah berbank") << JawabanUji::json(kontrak("2", "0")) << "3"
                                       << "Kontrak sudah memakai bank — muat ulang Proses KPR.";
        // The contract itself would accept a bank, so the refusal comes from the choice alone. A
        // single space counts as no choice.
        QTest::newRow("tanpa bank dipilih") << JawabanUji::json(kontrak("0", "0")) << " "
                                            << "Pilih bank KPR dulu.";
    }
    void bankGagal()
    {
        QFETCH(JawabanUji, kontrak);
        QFETCH(QString, bank);
        QFETCH(QString, harap);
        KaveraApi api(uji::sesiKasir());
        // The local variable kontrak hides the helper function of that name, so the helper needs
        // the leading colons. The contract cached here has no bank: a save falling back on it
        // would go through and be noticed.
        kavera->server.jawab("/api/Kontrak/getById", JawabanUji::json(::kontrak("0", "0")));
        tunggu(api.fetchKontrakDetail(QStringLiteral("81009")));
        uji::tungguAntrianTulis();
        kavera->server.jawab("/api/Kontrak/getById", kontrak);
        // The update would succeed if it were asked for, so a failed result has to come from the
        // checks before it.
        kavera->server.jawab("/api/Kontrak/update", ok("{'status':true}"));
        const BookingResult r = tunggu(api.simpanBankKontrak(QStringLiteral("81009"), bank, QStringLiteral("x")));
        QVERIFY(!r.ok);
        QCOMPARE(r.pesan, harap);
        // Waits until nothing is under way, so that the two zeros below also cover late requests.
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(kavera->server.jumlah("/api/Kontrak/update"), 0);
        QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 0);
    }
};

// Runs the tests with a QCoreApplication and no GUI. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(KaveraApiKprTest)
#include "kavera_api_kpr_test.moc"
