// The mortgage fill-now panel against the real sandbox process: what it shows of a file (name,
// block · cluster · bank, the share done), two stage updates through the real form giving two
// reports and both stages in Kavera (each form starting from the file as Kavera holds it, a
// colleague's newer note kept), the busy read during which no row can be tapped, a read that
// fails or no longer finds the file (no form, the reason shown), a refetch after the save that no
// longer finds the file (the old copy stays), the customer documents, and pictures for review.
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <QCoroTimer>

#include <memory>

#include "lingkungan_sandbox.h"
#include "models/proses_kpr.h"
#include "models/tahap_kpr.h"
#include "screens/berkas_konsumen.h"
#include "screens/kpr/baris_tahap_kpr.h"
#include "screens/kpr/form_update_kpr.h"
#include "screens/kpr/rincian_kpr.h"
#include "services/auth_service.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "utils/json.h"
#include "widgets/bilah_progres.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

// Project 14 and file key 81006, the default that berkas() reads. duaUpdateDuaLaporan saves to
// this file, so later tests ask it for its next stage instead of naming a fixed one.
const QString kProyek = QStringLiteral("14");
const QString kKunci = QStringLiteral("81006");

// Finds a file by kunci(). An empty result means the file is not in the list, and the caller
// decides how serious that is.
std::optional<ProsesKpr> cari(const QList<ProsesKpr> &daftar, const QString &kunci)
{
    for (const ProsesKpr &p : daftar)
        if (p.kunci() == kunci)
            return p;
    return std::nullopt;
}

// Matches on the stage id, not the name. Callers dereference the result directly, so they must
// pass an id the file is known to hold.
std::optional<TahapKpr> tahapId(const ProsesKpr &p, const QString &id)
{
    for (const TahapKpr &t : p.tahap())
        if (t.id() == id)
            return t;
    return std::nullopt;
}

// Builds a file without the sandbox. The parse result is dereferenced unchecked, so the text must
// be a valid JSON object.
ProsesKpr dariJson(const char *teks)
{
    return ProsesKpr(Baris::dari(*json::uraiObjek(std::string(teks))));
}

// Waits without blocking the event loop. The timer lives in the coroutine frame, so it survives
// the suspension.
QCoro::Task<void> jeda(int ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}

// The project's files read once the test lets go. Everything it needs is a parameter: the hook
// that started it may be replaced before it ends.
QCoro::Task<QList<ProsesKpr>> bacaSetelah(std::shared_ptr<bool> lepas, std::shared_ptr<KaveraApi> a, QString proyek)
{
    // Asks for the flag every 10 ms and sends no request until it is true. Without somebody
    // setting it the loop never ends, which is why the test using it holds a scope guard.
    while (!*lepas) {
        QCoro::Task<void> j = jeda(10);
        co_await std::move(j);
    }
    QCoro::Task<QList<ProsesKpr>> t = a->fetchProsesKpr(std::move(proyek));
    co_return co_await std::move(t);
}

// Stands in for the stage form and answers false at once, the answer the panel must treat as
// nothing saved. The parameters match the bukaUpdate hook so that a counting lambda can pass its
// own straight on.
QCoro::Task<std::optional<bool>> batal(QWidget *, ProsesKpr, TahapKpr, std::shared_ptr<KaveraApi>,
                                       HasilBersama<QList<OpsiStatus>>)
{
    co_return false;
}

} // namespace

// Runs the tests in declaration order against one sandbox process, so what one test saves is seen
// by those after it. Each test gets a new frame and an empty report list from init(), and
// cleanup() puts the panel's static hooks back. QObject has to stay the first base, as moc
// requires.
class RincianKprTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession sesi;
    std::shared_ptr<KaveraApi> api;
    std::unique_ptr<QWidget> bingkai;
    // The panel is owned by the frame through its card; the QPointer turns null when cleanup()
    // destroys the frame.
    QPointer<RincianKpr> panel;
    // Texts the panel reported, in order, filled by the callback given in buka().
    QStringList laporan;
    int dibaca = 0; // reads of the project's files through the hook

    // Reads the file from Kavera at every call, so it also serves to check what was really saved.
    // A missing file ends the whole run through qFatal, because QVERIFY cannot return from a
    // function that has a result.
    ProsesKpr berkas(const QString &kunci = kKunci)
    {
        const std::optional<ProsesKpr> p = cari(tunggu(api->fetchProsesKpr(kProyek)), kunci);
        if (!p)
            qFatal("file %s not in the sandbox", qPrintable(kunci));
        return *p;
    }

    // Puts the panel in a card inside the frame and waits until it is visible. Call it once per
    // test: the frame takes one layout, and init() makes the next frame.
    RincianKpr *buka(const ProsesKpr &p, QSize ukuran = QSize(1100, 860))
    {
        bingkai->resize(ukuran);
        auto *kartu = new Kartu(bingkai.get());
        auto *v = new QVBoxLayout(bingkai.get());
        // Below 720 pixels the side margins shrink from 120 to 8. A frame of 1100 leaves the card
        // 860 and the panel 804 after the card's own 28 on each side; a frame of 420 leaves 404
        // and 348.
        v->setContentsMargins(ukuran.width() < 720 ? 8 : 120, 24, ukuran.width() < 720 ? 8 : 120, 24);
        v->addWidget(kartu);
        auto *vk = new QVBoxLayout(kartu);
        vk->setContentsMargins(28, 28, 28, 28);
        QWidget *w = buatRincianKpr(sesi, p, [this](const QString &teks) { laporan.append(teks); });
        w->setParent(kartu);
        vk->addWidget(w);
        kartu->show();
        panel = qobject_cast<RincianKpr *>(w);
        if (!tungguSampai([w] { return w->isVisible(); }))
            return nullptr;
        return panel;
    }

    // Finds a row by the stage name as shown, so the raw name goes through kpr::namaTahap first.
    // The rows are looked up at the call; ask again after an update instead of keeping an older
    // pointer.
    BarisTahapKpr *barisDari(const TahapKpr &t)
    {
        for (BarisTahapKpr *b : panel->barisTahap())
            if (b->tampil().nama == kpr::namaTahap(t.nama()))
                return b;
        return nullptr;
    }

    // The stage form over the panel, saved with the stage done (and an SP3K expiry where asked).
    void simpanLewatForm()
    {
        FormUpdateKpr *f = nullptr;
        // The panel reads the file from Kavera before it opens the form, so the form appears some
        // time after the tap.
        QVERIFY(tungguSampai([&] { return (f = bingkai->findChild<FormUpdateKpr *>()) != nullptr; }, 20000));
        // The status options arrive separately from the form; filling it in starts once they are
        // there.
        QTRY_VERIFY(f->opsiTiba());
        f->setSudahProses(true);
        // The expiry part is not visible for every stage. Where it is, a date ten days from today
        // is picked, so the test does not depend on the day it runs.
        if (f->bagianExpired() && f->bagianExpired()->isVisible())
            f->pilihExpired(QDate::currentDate().addDays(10));
        QTRY_VERIFY(f->tombolSimpan()->isEnabled());
        f->kirim();
        // findChild also finds hidden widgets, so this waits until the form has left the frame,
        // not merely until it is out of sight.
        QTRY_VERIFY_WITH_TIMEOUT(!bingkai->findChild<FormUpdateKpr *>(), 20000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        sesi = tunggu(AuthService::login("KRS", "demo123", "kpr"));
        api = std::make_shared<KaveraApi>(sesi);
        // Answers yes to the form's confirmation, so no dialog waits for a person. This hook and
        // the zero motion time below are not touched by cleanup() and hold for the whole run.
        FormUpdateKpr::konfirmasi() = [](QWidget *, QString, QString) -> QCoro::Task<bool> { co_return true; };
        DialogMotion::durasiMs() = 0;
    }

    // Needs an exposed window before each test, since many checks ask isVisible(), which is false
    // for a child of a hidden frame.
    void init()
    {
        uji::terapkanTema();
        bingkai = std::make_unique<QWidget>();
        bingkai->resize(1100, 860);
        bingkai->show();
        QVERIFY(QTest::qWaitForWindowExposed(bingkai.get()));
        laporan.clear();
        dibaca = 0;
    }

    void cleanup()
    {
        // The panel goes first, then the network is left to fall quiet, so a request begun by this
        // test does not run on into the next.
        bingkai.reset();
        QVERIFY(uji::tungguJaringanSepi());
        // The hooks are static and the tests' own versions capture this or locals such as dibuka
        // by reference. Setting the real ones again keeps a later test from calling into variables
        // that are gone.
        RincianKpr::bukaUpdate() = [](QWidget *k, ProsesKpr p, TahapKpr t, std::shared_ptr<KaveraApi> a,
                                      HasilBersama<QList<OpsiStatus>> o) -> QCoro::Task<std::optional<bool>> {
            QCoro::Task<std::optional<bool>> form = FormUpdateKpr::buka(k, std::move(p), std::move(t), std::move(a), o);
            co_return co_await std::move(form);
        };
        RincianKpr::ambilBerkas() = [](std::shared_ptr<KaveraApi> a, QString proyek) -> QCoro::Task<QList<ProsesKpr>> {
            QCoro::Task<QList<ProsesKpr>> t = a->fetchProsesKpr(std::move(proyek));
            co_return co_await std::move(t);
        };
        RincianKpr::bukaBerkas() = [](QWidget *k, QString c, QString pr, UserSession s,
                                      QString pp) -> QCoro::Task<bool> {
            QCoro::Task<bool> t = bukaBerkasKonsumen(k, std::move(c), std::move(pr), std::move(s), std::move(pp));
            co_return co_await std::move(t);
        };
    }

    // Name in title case, block · cluster · bank (empty parts left out), the share done.
    void tampilan_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("baris");
        QTest::addColumn<QString>("persen");
        QTest::addColumn<int>("tahap");
        // Three steps of which the first has pkp_stat 1: one of three done gives the 33% expected
        // in the rows that use it.
        const QByteArray items = R"("items":[{"pkp_id":"1","pkp_nm":"PENGUMPULAN BERKAS","pkp_urut":"1","pkp_stat":"1"},
            {"pkp_id":"2","pkp_nm":"WAWANCARA","pkp_urut":"2"},{"pkp_id":"4","pkp_nm":"PENGAJUAN SP3K","pkp_urut":"3"}])";
        QTest::newRow("with a bank") << (R"({"prj_id":"14","book_id":"91","cus_nm":"BUDI santoso","sprop_blok":"A-12",
            "sprop_cluster":"ANGGREK RAYA","bnk_nm":"BTN",)" +
                                         items + "}")
                                     << "Budi Santoso"
                                     << "A-12  ·  Anggrek Raya  ·  BTN"
                                     << "33%" << 3;
        // The bank is a lone dash, which counts as empty: the line ends after the cluster, with no
        // separator left over.
        QTest::newRow("empty bank") << (R"({"prj_id":"14","book_id":"92","cus_nm":"ani","sprop_blok":"B-3",
            "sprop_cluster":"melati","bnk_nm":"-",)" +
                                        items + "}")
                                    << "Ani"
                                    << "B-3  ·  Melati"
                                    << "33%" << 3;
        // Here sprop_cluster is absent altogether, and block and bank are joined with a single
        // separator.
        QTest::newRow("no cluster") << (R"({"prj_id":"14","book_id":"93","cus_nm":"Citra","sprop_blok":"C-1",
            "bnk_nm":"BRI",)" + items + "}")
                                    << "Citra"
                                    << "C-1  ·  BRI"
                                    << "33%" << 3;
        // The appraisal is marked done yet the share stays 0%, because it is not a counted step.
        // The SP3K EXPIRED entry gets no row, so two items give one row.
        QTest::newRow("no counted steps")
            << QByteArray(R"({"prj_id":"14","book_id":"94","cus_nm":"Dodi","sprop_blok":"D-4","bnk_nm":"BTN",
            "items":[{"pkp_id":"5","pkp_nm":"APPRAISAL","pkp_urut":"1","pkp_stat":"1"},{"pkp_id":"9","pkp_nm":"SP3K EXPIRED"}]})")
            << "Dodi"
            << "D-4  ·  BTN"
            << "0%" << 1;
    }

    void tampilan()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, nama);
        QFETCH(QString, baris);
        QFETCH(QString, persen);
        QFETCH(int, tahap);
        // The file comes from the data row and not from the sandbox, so the expected texts do not
        // depend on what other tests saved.
        const ProsesKpr p = dariJson(json.constData());
        RincianKpr *r = buka(p);
        QCOMPARE(r->teksNama()->teks(), nama);
        QCOMPARE(r->teksNama()->gaya().ukuran, 34.0);
        QCOMPARE(r->teksBaris()->teks(), baris);
        QCOMPARE(r->teksPersen()->teks(), persen);
        QTRY_COMPARE(r->bilah()->fraksi(), p.persen());
        QCOMPARE(r->barisTahap().size(), tahap);
        QVERIFY(!r->putar()->isVisible());
        QVERIFY(!r->teksGalat()->isVisible());
        for (BarisTahapKpr *b : r->barisTahap())
            QVERIFY(b->tombolUpdate()->isEnabled());
    }

    // Two stages updated one after the other through the real form: two reports, and Kavera holds
    // both stages done. The panel was given a copy from before a colleague's note on a later
    // stage: the forms start from Kavera's file, so the note is kept too.
    void duaUpdateDuaLaporan()
    {
        // Read before the colleague's save below, and given to the panel later as its outdated
        // copy.
        const ProsesKpr lama = berkas();
        const std::optional<TahapKpr> t1 = lama.tahapBerikut();
        QVERIFY(t1);
        const QList<TahapKpr> langkah = lama.langkah();
        // Leaves room for two updates ahead of the colleague's stage. With three steps and the
        // first one next, the updates take the first and second and the note sits on the third.
        QVERIFY(langkah.size() >= 3);
        const TahapKpr rekan = langkah.last();
        QVERIFY(rekan.id() != t1->id() && !rekan.selesai());
        const QString catatanRekan = QStringLiteral("Dicek rekan pagi ini");
        // Saved through the API directly, so the panel's copy knows nothing of it. A form started
        // from that copy would send the stage without the note.
        const BookingResult simpanRekan = tunggu(api->simpanProsesKpr(
            lama.bodySimpan(QStringLiteral("1"), catatanRekan, std::nullopt, false, rekan.id(), QDate::currentDate()),
            QStringLiteral("catatan rekan")));
        QVERIFY2(simpanRekan.ok, qPrintable(simpanRekan.pesan));
        // Proves the note is in Kavera before the forms run; the check at the end then shows it
        // was kept.
        QCOMPARE(tahapId(berkas(), rekan.id())->keterangan(), catatanRekan);

        RincianKpr *r = buka(lama);
        QVERIFY(r);
        BarisTahapKpr *b1 = barisDari(*t1);
        QVERIFY(b1);
        b1->tombolUpdate()->klik();
        simpanLewatForm();
        // Waits for the report and for the panel to be idle, since the next stage is taken from
        // the copy the panel refetches after a save.
        QTRY_VERIFY_WITH_TIMEOUT(laporan.size() == 1 && !r->sibuk(), 20000);
        QCOMPARE(laporan.at(0), QStringLiteral("Update tahap ") + kpr::namaTahap(t1->nama()));
        QVERIFY(tahapId(r->proses(), t1->id())->selesai());

        // Taken from the panel's refreshed copy. The old one would still name the first stage as
        // next.
        const std::optional<TahapKpr> t2 = r->proses().tahapBerikut();
        QVERIFY(t2 && t2->id() != t1->id());
        BarisTahapKpr *b2 = barisDari(*t2);
        QVERIFY(b2);
        b2->tombolUpdate()->klik();
        simpanLewatForm();
        QTRY_VERIFY_WITH_TIMEOUT(laporan.size() == 2 && !r->sibuk(), 20000);
        QCOMPARE(laporan.at(1), QStringLiteral("Update tahap ") + kpr::namaTahap(t2->nama()));

        // Read again from Kavera, so the checks below rest on what was stored and not on what the
        // panel believes.
        const ProsesKpr akhir = berkas();
        QVERIFY(tahapId(akhir, t1->id())->selesai());
        QVERIFY(tahapId(akhir, t2->id())->selesai());
        QCOMPARE(tahapId(akhir, rekan.id())->keterangan(), catatanRekan);
        QCOMPARE(r->teksPersen()->teks(), akhir.teksPersen());
        QCOMPARE(r->bilah()->fraksi(), akhir.persen());
    }

    // While the file is read no row can be tapped (a second tap reads nothing more), a spinner
    // turns; a cancelled form then records nothing.
    void sibukTidakBisaDiketuk()
    {
        // A file that none of the tests saves to, so it still has an open stage here.
        const ProsesKpr p = berkas(QStringLiteral("81005"));
        auto lepas = std::make_shared<bool>(false);
        // A plain lambda, so the read is counted at the call itself, before any waiting. The flag
        // is shared by value and outlives the test for as long as the read needs it.
        RincianKpr::ambilBerkas() = [this, lepas](std::shared_ptr<KaveraApi> a, QString proyek) {
            ++dibaca;
            return bacaSetelah(lepas, std::move(a), std::move(proyek));
        };
        int dibuka = 0;
        RincianKpr::bukaUpdate() = [&dibuka](QWidget *k, ProsesKpr pr, TahapKpr t, std::shared_ptr<KaveraApi> a,
                                             HasilBersama<QList<OpsiStatus>> o) {
            ++dibuka;
            return batal(k, std::move(pr), std::move(t), std::move(a), std::move(o));
        };
        RincianKpr *r = buka(p);
        const TahapKpr t = *p.tahapBerikut();
        // A failed QVERIFY returns early. The guard then lets the waiting read go, which would
        // otherwise keep polling, and a second release after the normal one does no harm.
        const auto lepaskan = qScopeGuard([lepas] { *lepas = true; });
        barisDari(t)->tombolUpdate()->klik();
        // Checked without waiting: the panel must be busy by the time the click returns, or a
        // quick second tap could get in.
        QVERIFY(r->sibuk());
        QTRY_VERIFY(r->putar()->isVisible());
        QVERIFY(!r->barisTahap().isEmpty());
        for (BarisTahapKpr *b : r->barisTahap())
            QVERIFY(!b->tombolUpdate()->isEnabled());
        QTest::mouseClick(r->barisTahap().first()->tombolUpdate(), Qt::LeftButton);
        // Calling update() directly passes by the disabled buttons, so the panel's own busy state
        // has to turn it away. It must end while the first read is still held back, and the count
        // stays at one.
        uji::tunggu(r->update(t));
        QCOMPARE(dibaca, 1);
        *lepas = true;
        QTRY_VERIFY_WITH_TIMEOUT(dibuka == 1 && !r->sibuk(), 20000);
        // Gives a late read or report the time to show up before the checks that there was none.
        uji::tenang();
        QCOMPARE(dibaca, 1);
        QVERIFY(laporan.isEmpty());
        QVERIFY(!r->putar()->isVisible());
        for (BarisTahapKpr *b : r->barisTahap())
            QVERIFY(b->tombolUpdate()->isEnabled());
    }

    // The file cannot be read fresh before a form: no form opens, nothing is reported, the reason
    // shows in plain text, and the rows can be tapped again.
    void bacaGagalTanpaForm_data()
    {
        QTest::addColumn<int>("jenis"); // 0 a failed read, 1 the file no longer listed, 2 the stage gone
        QTest::addColumn<QString>("berisi");
        // The message carries markup on purpose: the label must show the tags as typed instead of
        // a bold word.
        QTest::newRow("failed read") << 0 << "Tidak dapat terhubung ke <b>server</b>.";
        QTest::newRow("not listed") << 1 << "tidak ditemukan lagi";
        QTest::newRow("stage gone") << 2 << "Tahap ini tidak ada lagi";
    }

    void bacaGagalTanpaForm()
    {
        QFETCH(int, jenis);
        QFETCH(QString, berisi);
        const ProsesKpr p = berkas();
        // This coroutine uses its captures after the first suspension, and they live in the hook.
        // The hook must therefore stay in place until update() has ended, which the test waits
        // for.
        RincianKpr::ambilBerkas() = [this, jenis, p](std::shared_ptr<KaveraApi>,
                                                     QString) -> QCoro::Task<QList<ProsesKpr>> {
            ++dibaca;
            // Suspends once, so the failure or the answer arrives later, as from a real read, and
            // not within the call.
            QCoro::Task<void> j = jeda(1);
            co_await std::move(j);
            if (jenis == 0)
                throw ApiException(QStringLiteral("Tidak dapat terhubung ke <b>server</b>."));
            if (jenis == 1)
                co_return QList<ProsesKpr>{};
            // The same file without its steps.
            co_return QList<ProsesKpr>{
                dariJson(("{\"prj_id\":\"14\",\"arkon_id\":\"" + p.arkonId().toStdString() + "\",\"book_id\":\"" +
                          p.bookId().toStdString() + "\",\"cus_nm\":\"x\",\"items\":[]}")
                             .c_str())};
        };
        int dibuka = 0;
        RincianKpr::bukaUpdate() = [&dibuka](QWidget *k, ProsesKpr pr, TahapKpr t, std::shared_ptr<KaveraApi> a,
                                             HasilBersama<QList<OpsiStatus>> o) {
            ++dibuka;
            return batal(k, std::move(pr), std::move(t), std::move(a), std::move(o));
        };
        RincianKpr *r = buka(p);
        // The ApiException must not come out of update(); the panel turns it into the text that
        // galat() returns.
        uji::tunggu(r->update(*p.tahapBerikut()));
        QCOMPARE(dibaca, 1);
        QCOMPARE(dibuka, 0);
        QVERIFY(laporan.isEmpty());
        QVERIFY(r->galat());
        QVERIFY2(r->galat()->contains(berisi), qPrintable(*r->galat()));
        QVERIFY(r->teksGalat()->isVisible());
        QCOMPARE(r->teksGalat()->teks(), *r->galat());
        QVERIFY(!r->sibuk());
        // For the stage that is gone the file just read has no steps, so the button check is made
        // for the other two kinds.
        if (jenis != 2)
            for (BarisTahapKpr *b : r->barisTahap())
                QVERIFY(b->tombolUpdate()->isEnabled());
    }

    // The form gets the file as read just before it; a refetch after the save that no longer
    // finds the file (its key moved) keeps the copy shown; the answer is reported all the same.
    void segarSebelumFormLamaSetelahHilang()
    {
        const ProsesKpr segar = berkas();
        // An outdated copy with the real ids but another name and just one step. The ids let the
        // panel find the file and stage again; the name and the step count tell later which copy
        // the form received.
        const ProsesKpr lama =
            dariJson(("{\"prj_id\":\"14\",\"arkon_id\":\"" + segar.arkonId().toStdString() + "\",\"book_id\":\"" +
                      segar.bookId().toStdString() + "\",\"cus_nm\":\"Nama Lama\",\"items\":[{\"pkp_id\":\"" +
                      segar.tahapBerikut()->id().toStdString() + "\",\"pkp_nm\":\"" +
                      segar.tahapBerikut()->nama().toStdString() +
                      "\",\"pkp_urut\":" + std::to_string(segar.tahapBerikut()->urut()) + "}]}")
                         .c_str());
        RincianKpr::ambilBerkas() = [this](std::shared_ptr<KaveraApi> a,
                                           QString proyek) -> QCoro::Task<QList<ProsesKpr>> {
            // The number is taken before the wait. Read 1, ahead of the form, returns the real
            // list; from read 2, after the save, the list is empty.
            const int ke = ++dibaca;
            QCoro::Task<QList<ProsesKpr>> t = a->fetchProsesKpr(std::move(proyek));
            QList<ProsesKpr> daftar = co_await std::move(t);
            if (ke >= 2)
                daftar.clear();
            co_return daftar;
        };
        std::optional<ProsesKpr> diForm;
        // Keeps the file handed to the form and answers true, as after a save, though nothing is
        // sent to Kavera.
        RincianKpr::bukaUpdate() = [&diForm](QWidget *, ProsesKpr pr, TahapKpr, std::shared_ptr<KaveraApi>,
                                             HasilBersama<QList<OpsiStatus>>) -> QCoro::Task<std::optional<bool>> {
            diForm = pr;
            co_return true;
        };
        RincianKpr *r = buka(lama);
        QCOMPARE(r->teksNama()->teks(), QStringLiteral("Nama Lama"));
        uji::tunggu(r->update(*lama.tahapBerikut()));
        // One read before the form and one after its answer.
        QCOMPARE(dibaca, 2);
        QVERIFY(diForm);
        // The name and number of entries are those of the fresh read, not "Nama Lama" with its
        // single step.
        QCOMPARE(diForm->konsumen(), segar.konsumen());
        QCOMPARE(diForm->entri().size(), segar.entri().size());
        QCOMPARE(laporan, QStringList{QStringLiteral("Update tahap ") + kpr::namaTahap(segar.tahapBerikut()->nama())});
        // The panel keeps the copy from the first read: neither the one it was opened with nor
        // nothing. Not finding the file after a save is not shown as an error either.
        QCOMPARE(r->proses().konsumen(), segar.konsumen());
        QVERIFY(!r->sibuk());
        QVERIFY(!r->galat());
    }

    // The customer documents: a change reported once, none when nothing changed.
    void berkasKonsumen_data()
    {
        QTest::addColumn<bool>("berubah");
        QTest::newRow("changed") << true;
        QTest::newRow("unchanged") << false;
    }

    void berkasKonsumen()
    {
        QFETCH(bool, berubah);
        const ProsesKpr p = berkas();
        QStringList diminta;
        // Replaces the documents window: it notes the ids it was asked for and answers whether
        // something changed.
        RincianKpr::bukaBerkas() = [&diminta, berubah](QWidget *, QString cus, QString prj, UserSession,
                                                       QString prop) -> QCoro::Task<bool> {
            diminta = {cus, prj, prop};
            co_return berubah;
        };
        RincianKpr *r = buka(p);
        r->tombolBerkas()->klik();
        // The order matters, as all three are strings: customer, project, then property.
        QTRY_COMPARE(diminta, (QStringList{p.konsumenId(), p.proyekId(), p.propId()}));
        // The report can come only after the window has answered. For the unchanged case this wait
        // gives an unwanted report the chance to appear.
        uji::tenang();
        QCOMPARE(laporan, berubah ? QStringList{QStringLiteral("Update berkas konsumen")} : QStringList{});
    }

    // Pictures for review: wide and narrow, light and dark, at rest and while busy.
    void gambar_data()
    {
        QTest::addColumn<bool>("gelap");
        QTest::addColumn<bool>("sempit");
        QTest::newRow("terang_lebar") << false << false;
        QTest::newRow("terang_sempit") << false << true;
        QTest::newRow("gelap_lebar") << true << false;
        QTest::newRow("gelap_sempit") << true << true;
    }

    // Makes pictures only when a folder is set and is skipped otherwise. It compares nothing with
    // earlier pictures; they are meant to be looked at.
    void gambar()
    {
        QFETCH(bool, gelap);
        QFETCH(bool, sempit);
        const QString folder = uji::folderGambar();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        // The theme is set before the panel is built, so its widgets start out in the right
        // colours.
        uji::terapkanTema(gelap);
        RincianKpr *r = buka(berkas(QStringLiteral("81005")), sempit ? QSize(420, 1180) : QSize(1100, 900));
        // Waits for the share the bar currently draws, not just its target, so the picture does
        // not catch it half filled.
        QTRY_COMPARE(r->bilah()->fraksiTampil(), r->proses().persen());
        QTest::qWait(700); // the rows' entrance
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(bingkai->grab().save(folder + QStringLiteral("/rincian_kpr_") + tag + QStringLiteral(".png")));
        uji::terapkanTema();
    }
};

// The test class is declared in this .cpp, so the moc output has to be included after it for the
// slots to be found and linked.
QTEST_MAIN(RincianKprTest)
#include "rincian_kpr_test.moc"
