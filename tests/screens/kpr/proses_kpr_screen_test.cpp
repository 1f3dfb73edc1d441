// The mortgage pipeline page against a Kavera of the test's own: the files of a project in list
// order with the tiles and chips, the filters and the search, the cash page and when each page
// loads, the detail opened from a row or by the file key and its reload, the cash signing
// form's reload, the failure and empty panels, and the page's pictures for review.
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QTest>

#include <memory>

#include "gerak_uji.h"
#include "json_uji.h"
#include "kavera_uji.h"
#include "models/proses_kpr.h"
#include "models/proses_kpr_daftar.h"
#include "screens/kpr/proses_kpr_screen.h"
#include "screens/kpr/rincian_proses_kpr.h"
#include "services/kavera_api.h"
#include "services/peran.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "uji.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/tabel_daftar.h"
#include "widgets/ubin_ringkas.h"

using namespace lotwise;
namespace {

// The test's JSON with single quotes, as Kavera sends it.
QByteArray jb(const QByteArray &teks)
{
    return uji::j(teks.constData());
}

// Runs the event loop until the condition holds and gives false on a timeout, so callers wrap it
// in QVERIFY. The default limit is 10 seconds.
template <typename F> bool tungguSampai(F kondisi, int ms = 10000)
{
    return QTest::qWaitFor(std::move(kondisi), ms);
}

// These two paths serve both to set the server's answers and to count or read the requests, so
// they must match what the page asks for.
const QByteArray kPathKpr = "/api/Proses_kpr/getAll";
const QByteArray kPathCash = "/api/Akad_kredit/getAll";

// One file: `selesai` of its three steps done, the second late when `telat`, the first
// rejected when `tolak`.
QByteArray berkas(const char *arkon, const char *book, const char *tgl, const char *nama, const char *bank, int selesai,
                  bool telat = false, bool tolak = false)
{
    // Builds one step. With `selesai` 1, step 1 is done and dated 2026-11-01, while steps 2 and 3
    // are open with a null date. Lateness can only fall on step 2 and a rejection only on step 1;
    // step 3 is the one named "AKAD KREDIT".
    const auto langkah = [&](const char *id, int urut) -> QByteArray {
        const bool done = urut <= selesai;
        return QByteArray("{'pkp_id':'") + id + "','pkp_nm':'" + (urut == 3 ? "AKAD KREDIT" : "Tahap ") +
               (urut == 3 ? "" : id) + "','pkp_urut':" + QByteArray::number(urut) + ",'pkp_stat':'" +
               (done ? "1" : "0") + "','pkpd_tgl':" +
               (done ? QByteArray("'2026-11-0") + QByteArray::number(urut) + "'" : QByteArray("null")) +
               ",'pkp_hr':7,'is_telat':'" + (telat && urut == 2 ? "1" : "0") + "','pkp_hsl':'" +
               (tolak && urut == 1 ? "2" : "3") + "','pkp_hsl_nm':'" + (tolak && urut == 1 ? "Ditolak" : "-") + "'}";
    };
    // The first literal is wrapped in QByteArray so that + joins text; two plain literals cannot
    // be added. "Dimas" is the same in every file, and the search test relies on it.
    return QByteArray("{'arkon_id':'") + arkon + "','arkon_no':'PPJB/" + arkon + "','book_id':'" + book +
           "','book_tgl':'" + tgl + "','prj_id':'17','cus_id':'3" + book + "','cus_nm':'" + nama +
           "','mrk_nm':'Dimas','sprop_blok':'A-" + book + "','sprop_cluster':'ANGGREK','bnk_id':'1','bnk_nm':'" + bank +
           "','items':[" + langkah("1", 1) + ',' + langkah("2", 2) + ',' + langkah("7", 3) + "]}";
}

// Five files, deliberately not in the order the page shows: one late, two running, one signed and
// one not started. The file with contract "0" gets its key from the booking, "b700", and its bank
// "-" counts as no bank. None is rejected, which the empty filter result in saring() needs.
QByteArray jsonKpr()
{
    return jb(QByteArray("{'status':true,'list_data':[") +
              berkas("81001", "1", "2026-05-01", "Budi Santoso", "BTN", 1, true) + ',' +
              berkas("81002", "2", "2026-06-01", "Ani Lestari", "Bank BRI", 1) + ',' +
              berkas("81003", "3", "2026-04-01", "Citra", "BTN", 3) + ',' +
              berkas("0", "700", "2026-03-01", "Dodi", "-", 0) + ',' +
              berkas("81005", "5", "2026-07-01", "Eka Putri", "BTN", 1) + "]}");
}

// One sold unit at a fixed price of 400000000. It is paid in full when `bayar` equals that price,
// and the signing date is empty unless `akad` is set.
QByteArray unit(const char *arkon, const char *nama, const char *cara, const char *bayar, bool akad,
                const char *tgl = "2026-03-01")
{
    return QByteArray("{'arkon_id':'") + arkon + "','arkon_no':'PPJB/" + arkon + "','arkon_tgl':'" + tgl +
           "','cus_nm':'" + nama + "','cr_bayar':'" + cara + "','blok':'B-" + arkon +
           "','nom_jual':'400000000','total_bayar':'" + bayar + "','isAkad':'" + (akad ? "1" : "0") + "','tgl_akad':'" +
           (akad ? "2026-10-10" : "") + "','mrk_nm':'Rina'}";
}

// Three cash units and one paid through KPR (93), which the cash page must leave out. 91 and 92
// are both paid in full, but only 92 is signed.
QByteArray jsonCash()
{
    return jb(QByteArray("{'status':true,'list_data':[") + unit("91", "Fajar", "CASH KERAS", "400000000", false) + ',' +
              unit("92", "Gita", "CASH KERAS", "400000000", true) + ',' +
              unit("93", "Hadi", "KPR BTN", "40000000", false) + ',' +
              unit("94", "Indah", "CASH BERTAHAP", "200000000", false, "2026-05-01") + "]}");
}

// Still in single quotes; init() passes it through jb() before the server sends it.
const QByteArray kProyek = "{'status':true,'daftarProyek':[{'prj_id':'17','prj_nm':'BUKIT PERMATA'},"
                           "{'prj_id':'20','prj_nm':'GRIYA ASRI'}]}";

// Turns a list into its keys, so one comparison checks both the content and the order.
QStringList kunciBerkas(const QList<ProsesKpr> &d)
{
    QStringList h;
    for (const ProsesKpr &p : d)
        h.append(p.kunci());
    return h;
}

QStringList idUnit(const QList<AkadUnit> &d)
{
    QStringList h;
    for (const AkadUnit &u : d)
        h.append(u.arkonId());
    return h;
}

// The numbers on the tiles from left to right, read from the widgets themselves and so as the user
// sees them.
QList<qint64> nilaiUbin(const ProsesKprScreen *l)
{
    QList<qint64> h;
    for (const UbinRingkas *u : l->ubin())
        h.append(u->nilai());
    return h;
}

QStringList labelUbin(const ProsesKprScreen *l)
{
    QStringList h;
    for (const UbinRingkas *u : l->ubin())
        h.append(u->label());
    return h;
}

// Asks the page for its sections on every call, so the result follows the list that is showing and
// the data loaded at that moment.
QStringList judulBagian(ProsesKprScreen *l)
{
    QStringList h;
    for (const BagianFilter &b : l->bagian())
        h.append(b.judul);
    return h;
}

// The chips of one sheet section as "label count".
QStringList chip(ProsesKprScreen *l, const QString &judul)
{
    QStringList h;
    for (const BagianFilter &b : l->bagian())
        if (b.judul == judul) {
            // isi() builds the section's content as a new widget without an owner; the unique_ptr
            // deletes it after the labels are read. A chosen chip is marked with a star, as in
            // "Semua*".
            std::unique_ptr<QWidget> w(b.isi());
            for (ChipPil *c : w->findChildren<ChipPil *>())
                h.append(c->label() + (c->dipilih() ? u"*"_qs : QString()));
        }
    return h;
}

// What the replaced openers saw, and what they should answer. The hooks hold it through their own
// shared pointer, so it lives as long as they do.
struct Catatan {
    QStringList detail; // kunci of each detail opened
    // The reload action the page hands to the detail; a test calls it in place of the detail.
    RincianProsesKpr::MuatUlang muat;
    QStringList cash;
    // The answer the replaced cash form gives: empty for closed without saving, true for saved. It
    // is read when the form is opened, so a test can change it between two openings.
    std::optional<bool> hasilCash;
};

} // namespace

// Gives each test its own server with standing answers, its own page and its own record of opened
// details. A test may change the answers first, then calls buka(), and reads the outcome from the
// page's state, the record and the requests the server counted.
class ProsesKprScreenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    // Owns the shell and, inside it, the page that `layar` points to. The two are reset together,
    // as `layar` is not valid without it.
    std::unique_ptr<KontenShell> bingkai;
    ProsesKprScreen *layar = nullptr;
    std::shared_ptr<Catatan> catatan;
    // The real opener, saved before init() replaces it, so that gambar() can show the real detail.
    ProsesKprScreen::BukaDetail detailAsli;
    uji::PenjagaHook penjaga;

    // Opens the page for project 17 and waits until one of its lists has finished loading. A
    // refused load counts as finished too, which is why gagal() can use this helper. Server
    // answers must be set before the call, because the page starts loading by itself.
    void buka(std::optional<QString> kunci = std::nullopt, int lebar = 1280, int tinggi = 900)
    {
        bingkai.reset(ProsesKprScreen::halaman(uji::sesiKasir(), QStringLiteral("17"), std::move(kunci)));
        layar = qobject_cast<ProsesKprScreen *>(bingkai->isi());
        QVERIFY(layar);
        bingkai->resize(lebar, tinggi);
        bingkai->show();
        QVERIFY(tungguSampai([&] { return layar->selesaiKpr() + layar->selesaiCash() > 0; }, 20000));
    }

    // A helper and not a test, since Qt Test runs only private slots without arguments. It does
    // nothing when no picture folder is set, so other tests may call it freely.
    void gambar(const QString &nama)
    {
        const QString folder = uji::folderGambar();
        if (folder.isEmpty() || !bingkai)
            return;
        QVERIFY(uji::tungguGerakDiam(bingkai.get()));
        QPixmap pm(bingkai->size());
        // The rendering leaves out the window background, so the page colour of the active theme
        // is filled in first.
        pm.fill(Tok::aktif().latarHalaman);
        bingkai->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
        QVERIFY(pm.save(folder + u"/kpr_"_qs + nama + u".png"_qs));
    }

private Q_SLOTS:
    void initTestCase()
    {
        DialogMotion::durasiMs() = 1;
        // Must happen here: initTestCase() runs before the first init(), which puts the recording
        // opener in place.
        detailAsli = ProsesKprScreen::pembukaDetail();
    }

    // Prepares everything the page may ask for before any page exists. The answers set with
    // jawab() stand until replaced, while those a test adds with antri() are used up once and come
    // first.
    void init()
    {
        uji::terapkanTema();
        InfoAkun::bersihkan();
        kavera = std::make_unique<uji::KaveraUji>();
        kavera->server.jawab("/api/Ctrl_11800_list/list_proyek", uji::JawabanUji::json(jb(kProyek)));
        kavera->server.jawab(kPathKpr, uji::JawabanUji::json(jsonKpr()));
        kavera->server.jawab(kPathCash, uji::JawabanUji::json(jsonCash()));
        catatan = std::make_shared<Catatan>();
        // The hooks capture this local copy of the pointer and not the member, so each keeps the
        // record of the test that installed it.
        std::shared_ptr<Catatan> c = catatan;
        // Notes the file and the reload action and ends at once, so to the page the detail has
        // already closed and no widget covers the rows.
        penjaga.ganti(ProsesKprScreen::pembukaDetail(),
                      [c](QWidget *, ProsesKpr p, std::shared_ptr<KaveraApi>, HasilBersama<QList<OpsiStatus>>,
                          RincianProsesKpr::MuatUlang muat) -> QCoro::Task<void> {
                          c->detail.append(p.kunci());
                          c->muat = std::move(muat);
                          co_return;
                      });
        penjaga.ganti(ProsesKprScreen::pembukaCash(),
                      [c](QWidget *, AkadUnit u, std::shared_ptr<KaveraApi>) -> QCoro::Task<std::optional<bool>> {
                          c->cash.append(u.arkonId());
                          co_return c->hasilCash;
                      });
    }

    // The order matters: the page goes first while its server still exists, then the hooks, then
    // pending deletions and open requests, and the server last.
    void cleanup()
    {
        bingkai.reset();
        layar = nullptr;
        penjaga.pulihkan();
        // Deferred deletions are sent explicitly because processEvents() alone does not deliver
        // them outside an event loop. Several rounds are run, as deleting one object can post the
        // deletion of another.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        uji::tungguJaringanSepi();
        kavera.reset();
    }

    // The files in list order (late, running by newest booking, unstarted, signed), the tiles,
    // the chips and the request: only the project, every other filter empty.
    void daftarKpr()
    {
        buka();
        QCOMPARE(layar->proyek()->id, QStringLiteral("17"));
        // 81001 leads as the late one. Of the running files 81005, booked 2026-07-01, comes before
        // 81002, booked 2026-06-01. Then follow b700 without a finished step and 81003 with all
        // three done.
        QCOMPARE(kunciBerkas(*layar->berkas()), (QStringList{"81001", "81005", "81002", "b700", "81003"}));
        QCOMPARE(layar->baris().size(), 5);
        QVERIFY(layar->kepala());
        QCOMPARE(labelUbin(layar), (QStringList{"Total Unit KPR", "Sedang Proses", "Terlambat", "Sudah Akad"}));
        // The file that has not started, b700, has no tile of its own and counts only in the
        // total: 5 is 2 running, 1 late, 1 signed and that one.
        QCOMPARE(nilaiUbin(layar), (QList<qint64>{5, 2, 1, 1}));
        QVERIFY(layar->ubin().at(3)->sorot());
        QCOMPARE(layar->deretUbin()->property("titikPanduan").toString(), QStringLiteral("ringkasan"));
        QCOMPARE(layar->judul()->teks(), QStringLiteral("Proses KPR"));
        QVERIFY2(layar->subjudul()->teks().contains(u"  ·  diperbarui "_qs), qPrintable(layar->subjudul()->teks()));
        QVERIFY(layar->tombolMuatUlang()->isEnabled());
        QCOMPARE(judulBagian(layar), (QStringList{"Status", "Bank KPR"}));
        // The status chips are fixed: "Ditolak" is offered though no file is rejected. The bank
        // chips below come from the data, and the bank "-" gives none.
        QCOMPARE(chip(layar, u"Status"_qs),
                 (QStringList{"Semua*", "Belum Proses", "Sedang Proses", "Terlambat", "Ditolak", "Sudah Akad"}));
        QCOMPARE(chip(layar, u"Bank KPR"_qs), (QStringList{"Semua bank*", "BTN", "Bank BRI"}));
        const uji::PermintaanTercatat r = kavera->terakhirKe(kPathKpr);
        QCOMPARE(r.field(u"prj_id"_qs), QStringLiteral("17"));
        QCOMPARE(r.field(u"bnk_id"_qs), QStringLiteral("0"));
        QCOMPARE(r.field(u"is_periode_booking"_qs), QStringLiteral("1"));
        // The cash list is not requested until its page is shown.
        QCOMPARE(kavera->server.jumlah(kPathCash), 0);
    }

    // The filter sheet keeps its height when a chip tap rebuilds it, and the bank chips stay
    // in view.
    void lembarTetap_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::newRow("wide") << 1280;
        QTest::newRow("narrow") << 400;
    }

    void lembarTetap()
    {
        QFETCH(int, lebar);
        buka(std::nullopt, lebar, 900);
        LembarFilter *lembar = layar->barFilter()->buka();
        QVERIFY(lembar);
        QVERIFY(uji::tungguGerakDiam(bingkai.get()));
        // Taken only after the sheet has come to rest; during its opening the height could still
        // be changing.
        const int tinggi = lembar->rectPanel().height();
        // Looks the widgets up afresh on each call, because a chip tap rebuilds the panel and
        // pointers from before may be gone. The chips count as in view only when their whole
        // rectangle lies inside the scroll area's viewport.
        const auto terlihat = [&] {
            auto *bank = lembar->panel()->findChild<QWidget *>(QStringLiteral("kpr.chipBank"));
            auto *gulir = lembar->panel()->findChild<QScrollArea *>();
            if (!bank || !gulir || !bank->isVisible())
                return false;
            const QRect r(bank->mapTo(gulir->viewport(), QPoint()), bank->size());
            return gulir->viewport()->rect().contains(r);
        };
        QVERIFY(terlihat());
        auto *status = lembar->panel()->findChild<QWidget *>(QStringLiteral("kpr.chipStatus"));
        QVERIFY(status);
        // Chip 0 is "Semua", which would leave the status empty; chip 1 sets a status, as the
        // check after the tap needs.
        const QList<ChipPil *> chips = status->findChildren<ChipPil *>();
        QVERIFY(chips.size() > 1);
        QTest::mouseClick(chips.at(1), Qt::LeftButton, {}, chips.at(1)->rect().center());
        QVERIFY(uji::tungguGerakDiam(bingkai.get()));
        QVERIFY(layar->status().has_value());
        QCOMPARE(lembar->rectPanel().height(), tinggi);
        QVERIFY(terlihat());
        lembar->tutup();
    }

    // The search (words in any order, blanks ignored), the bank chip (again: cleared), the
    // status chip (the tiles still count every state), the active filters and the reset.
    void saring()
    {
        buka();
        QTest::keyClicks(layar->fieldCari(), u"  santoso   dimas "_qs);
        // The page drops the blanks at both ends but keeps those inside; they are ignored only
        // when the text is split into words.
        QCOMPARE(layar->cari(), QStringLiteral("santoso   dimas"));
        // Both words must match, though in different fields: "santoso" in the buyer's name and
        // "dimas" in the marketing name. Every file has the second, so the first one decides.
        QCOMPARE(kunciBerkas(layar->kprTampil()), QStringList{"81001"});
        // The tiles follow the search: one file is left and it is late, giving 1, 0, 1, 0.
        QCOMPARE(nilaiUbin(layar), (QList<qint64>{1, 0, 1, 0}));
        layar->fieldCari()->clear();

        layar->pilihBank(u"BTN"_qs);
        QCOMPARE(kunciBerkas(layar->kprTampil()), (QStringList{"81001", "81005", "81003"}));
        QCOMPARE(chip(layar, u"Bank KPR"_qs), (QStringList{"Semua bank", "BTN*", "Bank BRI"}));
        layar->setStatus(StatusKpr::proses);
        QCOMPARE(kunciBerkas(layar->kprTampil()), QStringList{"81005"});
        // The tiles count the three BTN files, one running, one late and one signed, even though
        // the status chip leaves a single row.
        QCOMPARE(nilaiUbin(layar), (QList<qint64>{3, 1, 1, 1}));
        QCOMPARE(layar->baris().size(), 1);
        QCOMPARE(layar->barFilter()->jumlah(), 2);
        QCOMPARE(layar->aktif().at(0).label, QStringLiteral("Sedang Proses"));
        QCOMPARE(layar->aktif().at(1).label, QStringLiteral("BTN"));
        // Choosing the same bank again clears it while the status stays, so both running files
        // show.
        layar->pilihBank(u"BTN"_qs);
        QVERIFY(layar->bank().isEmpty());
        QCOMPARE(kunciBerkas(layar->kprTampil()), (QStringList{"81005", "81002"}));

        layar->setStatus(StatusKpr::ditolak);
        QVERIFY(layar->kprTampil().isEmpty());
        QVERIFY(layar->kosong());
        QCOMPARE(layar->kosong()->judul(), QStringLiteral("Tidak ada yang cocok"));
        QCOMPARE(layar->kosong()->pesan(), QStringLiteral("Ubah kata kunci, bank, atau filter status."));
        QVERIFY(!layar->kepala());
        // The reset clears the filters of the sheet but not the search field, so "eka" still
        // narrows the list to 81005.
        QTest::keyClicks(layar->fieldCari(), u"eka"_qs);
        layar->reset();
        QVERIFY(!layar->status());
        QCOMPARE(layar->cari(), QStringLiteral("eka"));
        QCOMPARE(kunciBerkas(layar->kprTampil()), QStringList{"81005"});
    }

    // Column sorting through the header: the bank column keeps files without a bank last both
    // ways; a third click restores the list order.
    void urut()
    {
        buka();
        const int bank = 1;
        layar->klikKolom(bank);
        // Ascending puts Bank BRI before BTN. The three BTN files keep their list order among
        // themselves, and b700 without a bank goes last.
        QCOMPARE(kunciBerkas(layar->kprTampil()), (QStringList{"81002", "81001", "81005", "81003", "b700"}));
        layar->klikKolom(bank);
        // Not simply the reverse of the ascending list: the BTN files are still in list order and
        // b700 is still last.
        QCOMPARE(kunciBerkas(layar->kprTampil()), (QStringList{"81001", "81005", "81003", "81002", "b700"}));
        layar->klikKolom(bank);
        QCOMPARE(kunciBerkas(layar->kprTampil()), (QStringList{"81001", "81005", "81002", "b700", "81003"}));
        layar->klikKolom(0);
        QCOMPARE(layar->urutKpr().kolom.toString(), QStringLiteral("konsumen"));
        // Sorted by buyer, Ani Lestari comes first.
        QCOMPARE(kunciBerkas(layar->kprTampil()).first(), QStringLiteral("81002"));
    }

    // The cash page: cash units only, unsigned first; tiles and chips; loaded once per project,
    // the other page forgotten on a project change and loaded once when next shown.
    void cashDanMuat()
    {
        buka();
        QCOMPARE(layar->mulaiKpr(), 1);
        layar->pilihJenis(ProsesKprScreen::Jenis::cash);
        QVERIFY(tungguSampai([&] { return layar->selesaiCash() == 1; }));
        QCOMPARE(layar->judul()->teks(), QStringLiteral("Akad Cash"));
        // Unit 93 is gone as a KPR sale. Of the unsigned ones, 94 with contract date 2026-05-01
        // stands before 91 with 2026-03-01, and the signed 92 follows.
        QCOMPARE(idUnit(*layar->unitCash()), (QStringList{"94", "91", "92"}));
        QCOMPARE(labelUbin(layar), (QStringList{"Total Unit Cash", "Belum Akad", "Lunas, Belum Akad", "Sudah Akad"}));
        // Three cash units: 94 and 91 are unsigned, only 91 of those is paid in full, and 92 is
        // signed.
        QCOMPARE(nilaiUbin(layar), (QList<qint64>{3, 2, 1, 1}));
        QCOMPARE(judulBagian(layar), (QStringList{"Status Akad", "Cara Bayar"}));
        QCOMPARE(chip(layar, u"Cara Bayar"_qs), (QStringList{"Semua*", "Cash Bertahap", "Cash Keras"}));
        // The filter takes the value as Kavera sends it, while the chip and the active filter show
        // it as "Cash Keras".
        layar->pilihCaraBayar(u"CASH KERAS"_qs);
        // False is a choice of its own here, "not signed yet"; no filter at all would be an empty
        // optional.
        layar->setAkad(false);
        QCOMPARE(idUnit(layar->cashTampil()), QStringList{"91"});
        QCOMPARE(layar->aktif().at(0).label, QStringLiteral("Belum Akad"));
        QCOMPARE(layar->aktif().at(1).label, QStringLiteral("Cash Keras"));
        const uji::PermintaanTercatat r = kavera->terakhirKe(kPathCash);
        QCOMPARE(r.field(u"status_akad"_qs), QStringLiteral("2"));
        QCOMPARE(r.field(u"status_jual"_qs), QStringLiteral("1"));

        // Back and forth: nothing loads again.
        layar->pilihJenis(ProsesKprScreen::Jenis::kpr);
        layar->pilihJenis(ProsesKprScreen::Jenis::cash);
        QCOMPARE(layar->mulaiKpr(), 1);
        QCOMPARE(layar->mulaiCash(), 1);

        // Another project while Cash shows: its cash list loads, the filters of the project go.
        Proyek lain;
        lain.id = QStringLiteral("20");
        lain.nama = QStringLiteral("GRIYA ASRI");
        layar->pilihProyek(lain);
        // The payment way belongs to the project's data and is cleared with it, while the signing
        // filter fits any project and stays.
        QVERIFY(layar->caraBayar().isEmpty());
        QCOMPARE(layar->akad(), std::optional<bool>(false));
        QVERIFY(tungguSampai([&] { return layar->selesaiCash() == 2 && !layar->sibukCash(); }));
        QCOMPARE(kavera->terakhirKe(kPathCash).field(u"prj_id"_qs), QStringLiteral("20"));
        layar->pilihJenis(ProsesKprScreen::Jenis::kpr);
        QVERIFY(tungguSampai([&] { return layar->selesaiKpr() == 1 && !layar->sibukKpr(); }));
        QCOMPARE(kavera->terakhirKe(kPathKpr).field(u"prj_id"_qs), QStringLiteral("20"));
        layar->pilihJenis(ProsesKprScreen::Jenis::cash);
        layar->pilihJenis(ProsesKprScreen::Jenis::kpr);
        // Two requests for each list, one per project. Going back and forth between the pages just
        // before added none.
        QCOMPARE(kavera->server.jumlah(kPathKpr), 2);
        QCOMPARE(kavera->server.jumlah(kPathCash), 2);
    }

    // A single payment way: no "Cara Bayar" section; a single bank keeps "Bank KPR".
    void satuPilihan()
    {
        // Replaces the standing answers from init() before the page opens, so already the first
        // load gets a single unit and a single file.
        kavera->server.jawab(kPathCash,
                             uji::JawabanUji::json(jb(QByteArray("{'status':true,'list_data':[") +
                                                      unit("91", "Fajar", "CASH KERAS", "1", false) + "]}")));
        kavera->server.jawab(kPathKpr,
                             uji::JawabanUji::json(jb(QByteArray("{'status':true,'list_data':[") +
                                                      berkas("81001", "1", "2026-05-01", "Budi", "BTN", 1) + "]}")));
        buka();
        QCOMPARE(judulBagian(layar), (QStringList{"Status", "Bank KPR"}));
        layar->pilihJenis(ProsesKprScreen::Jenis::cash);
        QVERIFY(tungguSampai([&] { return layar->selesaiCash() == 1; }));
        QCOMPARE(judulBagian(layar), QStringList{"Status Akad"});
    }

    // A row opens the detail with the file; its reload action loads the list again, shows the
    // new load at once and gives the fresh copy of the file (none once it is gone).
    void bukaDetail()
    {
        buka();
        uji::tenang();
        // Row 1 is 81005, the second file in list order.
        QTest::mouseClick(layar->baris().at(1), Qt::LeftButton);
        QTRY_COMPARE(catatan->detail, QStringList{"81005"});
        QVERIFY(catatan->muat);
        // A gate that holds the server's answer until it is opened, so the busy state can be
        // checked without depending on timing.
        auto pintu = std::make_shared<uji::PintuUji>();
        kavera->server.antri(kPathKpr, uji::JawabanUji::json(jsonKpr()).ditahan(pintu));
        // The load starts with this call, since a QCoro task runs at once; the task is waited for
        // only after the gate opens.
        QCoro::Task<std::optional<ProsesKpr>> t = catatan->muat();
        QVERIFY(tungguSampai([&] { return layar->sibukKpr() && layar->lapisan()->sibuk(); }));
        QVERIFY(!layar->tombolMuatUlang()->isEnabled());
        QCOMPARE(layar->baris().size(), 5); // the rows stay under the loading layer
        pintu->buka();
        const std::optional<ProsesKpr> segar = uji::tunggu(std::move(t));
        QVERIFY(segar);
        QCOMPARE(segar->kunci(), QStringLiteral("81005"));
        // Two loads in all: one from opening the page and one from the reload action.
        QCOMPARE(layar->mulaiKpr(), 2);
        QVERIFY(!layar->sibukKpr());

        // From here on the server answers with an empty list, so the file cannot be found again
        // and the reload gives nothing.
        kavera->server.jawab(kPathKpr, uji::JawabanUji::json(jb("{'status':true,'list_data':[]}")));
        QVERIFY(!uji::tunggu(catatan->muat()));
        QVERIFY(layar->kosong());
        QCOMPARE(layar->kosong()->judul(), QStringLiteral("Belum ada data KPR"));
        QCOMPARE(layar->kosong()->pesan(), QStringLiteral("Belum ada unit KPR di proyek ini."));
    }

    // Opened with a file key: that file's detail opens by itself once; an unknown key opens
    // nothing.
    void bukaDenganKunci_data()
    {
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<QStringList>("harap");
        // A key built from the booking is used, so files without a contract are covered as well.
        QTest::newRow("ada") << u"b700"_qs << QStringList{"b700"};
        QTest::newRow("tidak ada") << u"99999"_qs << QStringList{};
    }
    void bukaDenganKunci()
    {
        QFETCH(QString, kunci);
        QFETCH(QStringList, harap);
        buka(kunci);
        uji::tenang();
        QCOMPARE(catatan->detail, harap);
        // The expected list has one key or none, so its size is also the number of automatic
        // openings.
        QCOMPARE(layar->bukaOtomatis(), int(harap.size()));
        // A second load brings the same file again; the record must not grow, as the key is used
        // for one opening only.
        layar->segarkan();
        QVERIFY(tungguSampai([&] { return layar->selesaiKpr() == 2; }));
        uji::tenang();
        QCOMPARE(catatan->detail, harap);
    }

    // A cash signing form that saved reloads the cash page; one closed without saving does not.
    void bukaCash()
    {
        buka();
        layar->pilihJenis(ProsesKprScreen::Jenis::cash);
        QVERIFY(tungguSampai([&] { return layar->selesaiCash() == 1; }));
        uji::tenang();
        catatan->hasilCash = std::nullopt;
        QTest::mouseClick(layar->baris().at(0), Qt::LeftButton);
        QTRY_COMPARE(catatan->cash, QStringList{"94"});
        uji::tenang();
        QCOMPARE(layar->mulaiCash(), 1);
        catatan->hasilCash = true;
        // Called directly so that the test can wait for the whole handling of the form. The reload
        // has been started by the time it returns, but its end is waited for separately below.
        uji::tunggu(layar->bukaCash(layar->unitCash()->at(1)));
        QCOMPARE(layar->mulaiCash(), 2);
        QVERIFY(tungguSampai([&] { return layar->selesaiCash() == 2; }));
    }

    // A refused load: the failure panel with Kavera's message and "Coba lagi", which loads again;
    // a refusal "tidak ditemukan" reads as no files.
    void gagal()
    {
        // Queued for one request only: the first load is refused, and the next one gets the
        // standing answer with the five files.
        kavera->server.antri(kPathKpr,
                             uji::JawabanUji::json(jb("{'status':false,'message':'Server sedang pemeliharaan'}")));
        buka();
        QCOMPARE(layar->galatKpr(), std::optional<QString>(u"Server sedang pemeliharaan"_qs));
        // After a first load that failed there is no list at all, as opposed to an empty one, and
        // the tiles show zeros.
        QVERIFY(!layar->berkas());
        QVERIFY(layar->kosong());
        QCOMPARE(layar->kosong()->judul(), QStringLiteral("Gagal memuat proses KPR"));
        QCOMPARE(layar->kosong()->pesan(), QStringLiteral("Server sedang pemeliharaan"));
        QVERIFY(!layar->subjudul()->teks().contains(u"diperbarui"_qs));
        QCOMPARE(nilaiUbin(layar), (QList<qint64>{0, 0, 0, 0}));
        gambar(u"gagal"_qs);
        QVERIFY(layar->kosong()->tombolCoba());
        layar->kosong()->tombolCoba()->klik();
        QVERIFY(tungguSampai([&] { return layar->selesaiKpr() == 2; }));
        QVERIFY(!layar->galatKpr());
        QCOMPARE(layar->baris().size(), 5);
        QVERIFY(layar->subjudul()->teks().contains(u"  ·  diperbarui "_qs));

        // A reload that fails after a good one names no update time over its failure panel.
        kavera->server.antri(kPathKpr,
                             uji::JawabanUji::json(jb("{'status':false,'message':'Server sedang pemeliharaan'}")));
        layar->segarkan();
        QVERIFY(tungguSampai([&] { return layar->selesaiKpr() == 3; }));
        QVERIFY(layar->galatKpr());
        QVERIFY(!layar->dimuatKpr());
        QVERIFY2(!layar->subjudul()->teks().contains(u"diperbarui"_qs), qPrintable(layar->subjudul()->teks()));

        // A standing answer now. The page reads this message as an empty project and not as a
        // failure, so the error is cleared and the plain empty panel shows.
        kavera->server.jawab(kPathKpr,
                             uji::JawabanUji::json(jb("{'status':false,'message':'Data proses KPR tidak ditemukan'}")));
        layar->segarkan();
        QVERIFY(tungguSampai([&] { return layar->selesaiKpr() == 4; }));
        QVERIFY(!layar->galatKpr());
        QCOMPARE(layar->kosong()->judul(), QStringLiteral("Belum ada data KPR"));
    }

    // Only the latest load is shown: an answer of a load replaced meanwhile is dropped.
    void muatTerbaru()
    {
        auto pintu = std::make_shared<uji::PintuUji>();
        kavera->server.antri(kPathKpr, uji::JawabanUji::json(jb("{'status':false,'message':'lama'}")).ditahan(pintu));
        // Opened by hand, because buka() waits for a finished load and the first one is held at
        // the gate here.
        bingkai.reset(ProsesKprScreen::halaman(uji::sesiKasir(), QStringLiteral("17")));
        layar = qobject_cast<ProsesKprScreen *>(bingkai->isi());
        bingkai->show();
        // The request must have reached the server before the second load starts; otherwise the
        // second could receive the queued answer meant for the first.
        QVERIFY(tungguSampai([&] { return layar->mulaiKpr() == 1 && kavera->server.jumlah(kPathKpr) == 1; }));
        QVERIFY(layar->lapisan()->sibuk());
        QVERIFY(!layar->tombolMuatUlang()->isEnabled());
        QCOMPARE(layar->lapisan()->pesan(), QStringLiteral("Memuat proses KPR"));
        // Choosing the same project again starts a new load, which gets the standing answer and
        // finishes while the old one is still held.
        layar->pilihProyek(layar->proyek().value());
        QVERIFY(tungguSampai([&] { return layar->selesaiKpr() == 1; }));
        pintu->buka();
        QVERIFY(uji::tungguJaringanSepi());
        uji::tenang();
        // The late answer neither counts as a finished load nor puts its refusal in place of the
        // five rows.
        QCOMPARE(layar->selesaiKpr(), 1);
        QVERIFY(!layar->galatKpr());
        QCOMPARE(layar->baris().size(), 5);
    }

    // A narrow window: the tiles two by two and the refresh control an icon button.
    void sempit()
    {
        buka(std::nullopt, 420, 1200);
        // Waited for, as the tiles pair up only once the layout has taken in the narrow width.
        QTRY_VERIFY(qobject_cast<DeretUbin *>(layar->deretUbin())->berpasangan());
        QVERIFY(!layar->tombolMuatUlang()->isVisible());
        QVERIFY(layar->ikonMuatUlang()->isVisible());
        QCOMPARE(layar->ikonMuatUlang()->toolTip(), QStringLiteral("Muat Ulang"));
    }

    // The page (both lists, the empty page) and the real detail, wide and narrow, light and dark.
    void gambar_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::addColumn<bool>("gelap");
        QTest::newRow("lebar") << 1280 << false;
        QTest::newRow("lebar_gelap") << 1280 << true;
        QTest::newRow("sempit") << 420 << false;
        QTest::newRow("sempit_gelap") << 420 << true;
    }
    void gambar()
    {
        QFETCH(int, lebar);
        QFETCH(bool, gelap);
        if (uji::folderGambar().isEmpty())
            QSKIP("LOTWISE_GAMBAR names no folder");
        // init() has already applied the default theme; this one replaces it before the page is
        // made.
        uji::terapkanTema(gelap);
        // Puts the real detail back in place of the recording hook, since the picture needs the
        // actual widget. cleanup() restores the hooks afterwards.
        ProsesKprScreen::pembukaDetail() = detailAsli;
        buka(std::nullopt, lebar, lebar < 720 ? 1500 : 900);
        const QString nama = QString::fromLatin1(QTest::currentDataTag());
        gambar(u"daftar_"_qs + nama);
        uji::tenang();
        QTest::mouseClick(layar->baris().at(0), Qt::LeftButton);
        QTRY_VERIFY(bingkai->findChild<RincianProsesKpr *>());
        gambar(u"detail_"_qs + nama);
        // Removes the page together with the open detail and lets its requests end, so the cash
        // pictures start from a fresh page.
        bingkai.reset();
        uji::tungguJaringanSepi();
        buka(std::nullopt, lebar, lebar < 720 ? 1500 : 900);
        layar->pilihJenis(ProsesKprScreen::Jenis::cash);
        QVERIFY(tungguSampai([&] { return layar->selesaiCash() == 1; }));
        gambar(u"cash_"_qs + nama);
        // The only "CASH BERTAHAP" unit, 94, is not signed, so these two filters together match
        // nothing and the empty panel is pictured.
        layar->setAkad(true);
        layar->pilihCaraBayar(u"CASH BERTAHAP"_qs);
        gambar(u"cash_kosong_"_qs + nama);
    }
};

// Supplies the main function; the moc include after it brings in the meta-object code for the
// Q_OBJECT class declared in this .cpp file.
QTEST_MAIN(ProsesKprScreenTest)
#include "proses_kpr_screen_test.moc"
