/*
 * Drives the unit form's dialog against a scripted test server and checks what it shows, what it
 * sends and how it ends. init() scripts the answers and builds a window, buka() opens the dialog
 * in it and waits for its loads, and the tests then fill fields and call kirim(). A finished form
 * is seen as a value in hasil, a refusal as text in pesan() with the dialog still open. The tests
 * of a lost create swap the static save function and put a working one back at their end, since
 * init() does not reset it.
 */
#include <memory>

#include <QTest>

#include "gerak_uji.h"
#include "json_uji.h"
#include "kavera_uji.h"
#include "screens/unit/form_unit.h"
#include "services/kavera_api.h"
#include "services/local_store.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/json.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/motion.h"

using namespace lotwise;
using uji::j;
using uji::JawabanUji;

namespace {

const QByteArray kTipe = "/api/Ctrl_214_type/tipe_select";
const QByteArray kCreate = "/api/Unit/create";
const QByteArray kUpdate = "/api/Unit/update";

UnitStok unitStok(const char *tulisan)
{
    return UnitStok(Baris::dari(uji::objek(tulisan)));
}

// The unit as the page has it and as Unit/get gives it: a tag text in its own order with an id
// no unit shows, and a type its category no longer lists.
const char *kUnit = "{'sprop_id':'703','prj_id':'14','sprop_blok':'a-3 ','sprop_cluster':'melati','spjns_id':'1',"
                    "'tp_nm':'Tipe Lama','subkategori_id':'11','sprop_luas_b':'36','sprop_luas_t':'72.5',"
                    "'sprop_ket':'-','sprop_no_sert':'0','tag':'3, 9,1','tags_list':[{'tag_id':'1','tag_title':"
                    "'LOT 2'},{'tag_id':'3','tag_title':'Sudut'}]}";

// The form's own fields, after the session's company.
QStringList isi(const QList<QPair<QString, QString>> &form)
{
    // Keeps the order in which the fields were sent, so comparing the whole list checks names,
    // values and order at once. An empty value keeps its entry, as in "kir=".
    QStringList h;
    for (const auto &[k, v] : form)
        if (k != u"company")
            h << k + u'=' + v;
    return h;
}

} // namespace

class FormUnitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    std::shared_ptr<KaveraApi> api;
    // Parent of the dialog, so destroying it in cleanup() also destroys a form that is still open.
    std::unique_ptr<QWidget> jendela;
    // Empty until the dialog's task finishes, then its result; a test waits on this to see the
    // form close.
    std::optional<bool> hasil;

    // Opens the form for project 14; an empty u means a new unit, and semua is the rows the page
    // would hold. Returns nullptr if the form is not ready within 10 seconds.
    FormUnitDialog *buka(std::optional<UnitStok> u, QList<UnitStok> semua)
    {
        hasil.reset();
        // The lambda captures nothing and takes what it needs as parameters: those live in the
        // coroutine's frame, while captures would die with the temporary lambda at the end of this
        // statement, before the dialog closes. The returned task is dropped and the coroutine
        // still runs on to set hasil.
        [](FormUnitTest *t, std::optional<UnitStok> ubah, QList<UnitStok> daftar) -> QCoro::Task<void> {
            QCoro::Task<bool> b = FormUnitDialog::buka(t->jendela.get(), t->api, QStringLiteral("14"), std::move(ubah),
                                                       std::move(daftar));
            t->hasil = co_await std::move(b);
        }(this, std::move(u), std::move(semua));
        FormUnitDialog *f = nullptr;
        // f is assigned first and && stops on null, so the later calls are made on an existing
        // dialog. Waiting for the types as well keeps a test from choosing one before the list is
        // there.
        if (!QTest::qWaitFor(
                [&] { return (f = jendela->findChild<FormUnitDialog *>()) && f->dimuat() && !f->memuatTipe(); }, 10000))
            return nullptr;
        return f;
    }

private Q_SLOTS:
    void initTestCase() { DialogMotion::durasiMs() = 1; }

    void init()
    {
        kavera = std::make_unique<uji::KaveraUji>();
        uji::terapkanTema();
        api = std::make_shared<KaveraApi>(uji::sesiPenjualan());
        // A single category, which a new unit's form chooses by itself; tipeTerlambat() replaces
        // this answer with two so that nothing is chosen at opening.
        kavera->server.jawab(
            "/api/Ctrl_215_kategori/kategori_select",
            JawabanUji::json(j("{'status':true,'daftarKategori':[{'pjns_id':'1','pjns_nm':'RUMAH'}]}")));
        kavera->server.jawab(
            "/api/Ctrl_215_kategori/subkategori_unit_select",
            JawabanUji::json(j("{'status':true,'list_subkategori_unit':[{'subkategori_id':'0','subkategori_nama':'-'},"
                               "{'subkategori_id':'11','subkategori_nama':'Hook'}]}")));
        kavera->server.jawab("/api/Ctrl_11800_list/list_unit_cluster",
                             JawabanUji::json(j("{'status':true,'daftarCluster':[{'sprop_cluster':'KENANGA'}]}")));
        kavera->server.jawab(kTipe,
                             JawabanUji::json(j("{'status':true,'daftartipe':[{'tp_id':'5','tp_nm':'Tipe 36/72'}]}")));
        kavera->server.jawab("/api/Unit/get", JawabanUji::json(QByteArray("{\"status\":true,\"data\":") +
                                                               json::tulis(uji::objek(kUnit)).c_str() + "}"));
        jendela = std::make_unique<QWidget>();
        jendela->resize(1100, 900);
        jendela->show();
    }

    void cleanup()
    {
        // The window goes first and the server last, so the server is still there while the
        // dialog's objects are taken down.
        jendela.reset();
        for (int i = 0; i < 3; ++i) {
            // Objects given to deleteLater() are deleted explicitly here, as processEvents() alone
            // may leave them waiting; several rounds, because handling one event can post others.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        kavera.reset();
    }

    // A new unit: the project's only category is chosen and its types load; the body carries
    // no kategori, an empty view as "-", the areas with ".", cluster and block upper-cased.
    void bodyBaru()
    {
        kavera->server.jawab(kCreate, JawabanUji::json(j("{'status':true,'message':'ok'}")));
        FormUnitDialog *f = buka(std::nullopt, {unitStok(kUnit)});
        QVERIFY(f);
        QCOMPARE(f->kategori(), std::optional<QString>(QStringLiteral("1")));
        QCOMPARE(f->pilihanTipe(), QStringList{QStringLiteral("Tipe 36/72")});
        QCOMPARE(f->daftarCluster(), (QStringList{"KENANGA", "melati"}));
        QCOMPARE(f->daftarSubkategori().size(), 1); // "0" dropped
        f->cluster().setTeks(QStringLiteral(" kenanga "));
        f->blok().setTeks(QStringLiteral("b-7"));
        // Typed with a decimal comma: this zero must be refused, while "72,5" below must go out as
        // "72.5".
        f->lb().setTeks(QStringLiteral("0,0"));
        f->lt().setTeks(QStringLiteral("72,5"));
        f->pilihTipe(QStringLiteral("Tipe 36/72"));
        f->pilihSubkategori(QStringLiteral("11"));
        // Tapped 3 before 1, and the body has "tag=3,1": a new unit's tags are sent in the order
        // tapped, not sorted.
        f->ketukTag(QStringLiteral("3"));
        f->ketukTag(QStringLiteral("1"));
        // No wait is needed: kirim() checks the fields before it first suspends, so the error is
        // there when the call returns, and no request has gone out.
        QCoro::Task<void> k = f->kirim();
        QCOMPARE(f->fieldLb()->galat(), std::optional<QString>(QStringLiteral("Angka lebih dari 0")));
        QCOMPARE(kavera->server.jumlah(kCreate), 0);
        f->lb().setTeks(QStringLiteral("45"));
        QCoro::Task<void> k2 = f->kirim();
        QTRY_VERIFY(hasil.has_value());
        QCOMPARE(hasil, std::optional<bool>(true));
        // Optional fields left blank are still sent with empty values, and an added, lost or moved
        // field fails this comparison.
        QCOMPARE(isi(kavera->terakhirKe(kCreate).form),
                 QStringList({"prj_id=14", "kategori_id=1", "tipe=Tipe 36/72", "cluster=KENANGA", "blok=B-7",
                              "luas_bangunan=45", "luas_tanah=72.5", "luas_efektif=", "no_sertifikat=", "view=-",
                              "no_ident=", "spesifikasi=", "subkategori_id=11", "tag=3,1", "kir="}));
    }

    // An edit fills from Unit/get, keeps a type its category no longer lists, sends the stored
    // tag text when the set is the same (even after removing and adding a tag), and a refusal
    // keeps every entry.
    void bodyUbah()
    {
        kavera->server.jawab(kUpdate, JawabanUji::json(j("{'status':false,'message':'Ditolak Kavera'}")));
        FormUnitDialog *f = buka(unitStok(kUnit), {unitStok(kUnit)});
        QVERIFY(f);
        QCOMPARE(f->judul(), QStringLiteral("Ubah Data Unit a-3"));
        QCOMPARE(f->tipe(), std::optional<QString>(QStringLiteral("Tipe Lama")));
        QCOMPARE(f->pilihanTipe(), (QStringList{"Tipe 36/72", "Tipe Lama"}));
        QCOMPARE(f->lt().teks(), QStringLiteral("72.5"));
        QCOMPARE(f->view().teks(), QString());
        QCOMPARE(f->sert().teks(), QString());
        // The first tap removes tag 3 and the second adds it again. The set is the same, so the
        // stored "3, 9,1" must go back as it was, with its space and with id 9, which tags_list
        // lacks.
        f->ketukTag(QStringLiteral("3"));
        f->ketukTag(QStringLiteral("3"));
        QCoro::Task<void> k = f->kirim();
        QTRY_COMPARE(f->pesan(), std::optional<QString>(QStringLiteral("Ditolak Kavera")));
        QVERIFY(!f->sibuk());
        QCOMPARE(f->lt().teks(), QStringLiteral("72.5"));
        const QStringList body = isi(kavera->terakhirKe(kUpdate).form);
        QCOMPARE(body.mid(0, 3), (QStringList{"old_prjid=14", "properti_id=703", "prj_id=14"}));
        QVERIFY(body.contains(u"tipe=Tipe Lama"_qs));
        QVERIFY(body.contains(u"cluster=MELATI"_qs));
        QVERIFY(body.contains(u"blok=A-3"_qs));
        // Unlike a create, an update does carry this field, with an empty value.
        QVERIFY(body.contains(u"kategori="_qs));
        QVERIFY(body.contains(u"tag=3, 9,1"_qs));
        // Editing that very unit without changing its block is no duplicate.
        QVERIFY(!f->pesan()->contains(u"sudah ada"_qs));
    }

    // A create that timed out may have landed: the form reads the stock afresh; when the block
    // is there it reports the unit added, otherwise its duplicate check uses the fresh rows.
    void tambahTakPasti()
    {
        // Takes the place of the save, so no create request is sent. The last true marks the
        // outcome as unknown, which makes the form read the stock again.
        FormUnitDialog::simpan() = [](std::shared_ptr<KaveraApi>, FormUnit,
                                      std::optional<UnitStok>) -> QCoro::Task<BookingResult> {
            co_return BookingResult{false, QStringLiteral("Waktu habis."), true};
        };
        kavera->server.jawab("/api/Unit/getAll",
                             JawabanUji::json(j("{'status':true,'list_data':[{'sprop_id':'801','prj_id':'14',"
                                                "'sprop_blok':'C-1','sprop_cluster':'KENANGA'}]}")));
        // Opened with no rows, so a duplicate found later must come from the fresh read.
        FormUnitDialog *f = buka(std::nullopt, {});
        QVERIFY(f);
        f->cluster().setTeks(QStringLiteral("kenanga"));
        f->blok().setTeks(QStringLiteral("c-2"));
        f->lb().setTeks(QStringLiteral("45"));
        f->lt().setTeks(QStringLiteral("90"));
        f->pilihTipe(QStringLiteral("Tipe 36/72"));
        f->pilihSubkategori(QStringLiteral("11"));
        // Not there: the message, and a second try now meets the fresh rows.
        QCoro::Task<void> k = f->kirim();
        QTRY_COMPARE(f->pesan(), std::optional<QString>(QStringLiteral("Waktu habis.")));
        QVERIFY(!f->sibuk());
        // C-1 is among the rows read after the first try, and the typed "c-1" and "kenanga" match
        // it in spite of their case.
        f->blok().setTeks(QStringLiteral("c-1"));
        QCoro::Task<void> k2 = f->kirim();
        QTRY_COMPARE(f->pesan(), std::optional<QString>(QStringLiteral("Blok C-1 di cluster Kenanga sudah ada.")));
        // There after the time-out: reported as added.
        kavera->server.jawab("/api/Unit/getAll",
                             JawabanUji::json(j("{'status':true,'list_data':[{'sprop_id':'801','prj_id':'14',"
                                                "'sprop_blok':'C-1','sprop_cluster':'KENANGA'},{'sprop_id':'802',"
                                                "'prj_id':'14','sprop_blok':'C-3','sprop_cluster':'KENANGA'}]}")));
        // C-3 is not in the rows the form holds, so the duplicate check passes and the save times
        // out again. The new answer lists C-3, so the form closes with true although the save
        // reported false.
        f->blok().setTeks(QStringLiteral("c-3"));
        QCoro::Task<void> k3 = f->kirim();
        QTRY_COMPARE(hasil, std::optional<bool>(true));
        FormUnitDialog::simpan() = [](std::shared_ptr<KaveraApi> a, FormUnit form,
                                      std::optional<UnitStok> u) -> QCoro::Task<BookingResult> {
            QCoro::Task<BookingResult> t = a->simpanUnit(std::move(form), std::move(u));
            co_return co_await std::move(t);
        };
    }

    // The fresh read after a lost create never takes the cached stock: with Kavera unreachable
    // the stock from before the create would pass the duplicate check and the unit could be
    // added twice. Unreadable, the outcome stays unknown and the form closes for the page to
    // reload.
    void tambahTakPastiTanpaCache()
    {
        FormUnitDialog::simpan() = [](std::shared_ptr<KaveraApi>, FormUnit,
                                      std::optional<UnitStok>) -> QCoro::Task<BookingResult> {
            co_return BookingResult{false, QStringLiteral("Waktu habis."), true};
        };
        kavera->server.jawab("/api/Unit/getAll",
                             JawabanUji::json(j("{'status':true,'list_data':[{'sprop_id':'801','prj_id':'14',"
                                                "'sprop_blok':'C-1','sprop_cluster':'KENANGA'}]}")));
        QCOMPARE(uji::tunggu(api->fetchUnitStok(QStringLiteral("14"))).size(), 1);
        // The cache key is made from the company, the path and the body, so the body of the read
        // above is rebuilt here, blank fields included; prj_id alone has a value.
        FormBody medan;
        for (const char *k : {"prj_id", "kategori_id", "kategori", "cluster", "properti_id", "blok", "type", "status",
                              "subkategori_id", "tag"})
            medan.set(QString::fromLatin1(k), k == std::string_view("prj_id") ? QStringLiteral("14") : QString());
        const QString kunci = KaveraApi::kunciCache(api->session.company, QStringLiteral("Unit/getAll"), medan);
        QTRY_VERIFY(ApiCache::baca(kunci).has_value());
        // Cut off once the cache is known to be filled: from here the old row C-1 is there to be
        // taken by mistake, and the server gives no stock.
        kavera->server.jawab("/api/Unit/getAll", JawabanUji::terputus());
        const int sebelum = kavera->server.jumlah("/api/Unit/getAll");

        FormUnitDialog *f = buka(std::nullopt, {});
        QVERIFY(f);
        f->cluster().setTeks(QStringLiteral("kenanga"));
        f->blok().setTeks(QStringLiteral("c-2"));
        f->lb().setTeks(QStringLiteral("45"));
        f->lt().setTeks(QStringLiteral("90"));
        f->pilihTipe(QStringLiteral("Tipe 36/72"));
        f->pilihSubkategori(QStringLiteral("11"));
        QCoro::Task<void> k = f->kirim();
        // Had the cached row been used, C-2 would be missing from it and the form would stay open
        // with "Waktu habis." and hasil empty.
        QTRY_COMPARE(hasil, std::optional<bool>(true));
        QVERIFY(kavera->server.jumlah("/api/Unit/getAll") > sebelum); // asked Kavera, not the cache
        FormUnitDialog::simpan() = [](std::shared_ptr<KaveraApi> a, FormUnit form,
                                      std::optional<UnitStok> u) -> QCoro::Task<BookingResult> {
            QCoro::Task<BookingResult> t = a->simpanUnit(std::move(form), std::move(u));
            co_return co_await std::move(t);
        };
    }

    // A type answer for an earlier category is dropped.
    void tipeTerlambat()
    {
        kavera->server.jawab("/api/Ctrl_215_kategori/kategori_select",
                             JawabanUji::json(j("{'status':true,'daftarKategori':[{'pjns_id':'1','pjns_nm':'RUMAH'},"
                                                "{'pjns_id':'2','pjns_nm':'RUKO'}]}")));
        FormUnitDialog *f = buka(std::nullopt, {});
        QVERIFY(f);
        QVERIFY(!f->kategori());
        auto pintu = std::make_shared<uji::PintuUji>();
        // The answers are queued: the first type request gets the held "Lama", the second gets
        // "Ruko 2" at once.
        kavera->server.antri(
            kTipe, JawabanUji::json(j("{'status':true,'daftartipe':[{'tp_id':'5','tp_nm':'Lama'}]}")).ditahan(pintu));
        kavera->server.antri(kTipe,
                             JawabanUji::json(j("{'status':true,'daftartipe':[{'tp_id':'6','tp_nm':'Ruko 2'}]}")));
        QCoro::Task<void> a = f->gantiKategori(QStringLiteral("1"));
        // The first request must have arrived before the category changes, or the queued answers
        // could go to the wrong categories.
        QTRY_COMPARE(kavera->server.jumlah(kTipe), 1);
        QCoro::Task<void> b = f->gantiKategori(QStringLiteral("2"));
        QTRY_VERIFY(!f->memuatTipe());
        QCOMPARE(f->pilihanTipe(), QStringList{QStringLiteral("Ruko 2")});
        // Lets the late answer through. The list should stay as it is, so there is no change to
        // wait for and tenang() gives the form time to handle it.
        pintu->buka();
        uji::tenang();
        QCOMPARE(f->pilihanTipe(), QStringList{QStringLiteral("Ruko 2")});
        // Nothing chosen yet: the pickers say so.
        QCoro::Task<void> k = f->kirim();
        QCOMPARE(f->fieldTipe()->galat(), std::optional<QString>(QStringLiteral("Pilih tipe")));
    }
};

QTEST_MAIN(FormUnitTest)
#include "form_unit_test.moc"
