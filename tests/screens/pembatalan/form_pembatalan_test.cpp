/*
 * Drives the cancellation form and its sale picker with key presses and clicks, against a test
 * server whose answers are set per path. A form opens in a coroutine that stores its outcome in a
 * shared result, so a test can act on the open form and wait for that result later. Setup gives
 * every test a new server with working answers and a confirmation hook that records its texts and
 * says yes. Tests replace single answers before the request that uses them, then check the
 * widgets, the posted fields, the activity log and the home screen's memo.
 */
#include <memory>

#include <QCalendarWidget>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "gerak_uji.h"
#include "json_uji.h"
#include "kavera_uji.h"
#include "models/pembatalan.h"
#include "screens/pembatalan/form_pembatalan.h"
#include "screens/pembatalan/pilih_calon.h"
#include "services/beranda_data.h"
#include "services/kavera_api.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"
#include "widgets/snack.h"
#include "widgets/tampil_lebih.h"

using namespace lotwise;
using uji::j;
using uji::JawabanUji;

namespace {

// Each path serves as the key under which an answer is set and under which the requests made are
// counted and read back, so one constant ties the answer to the check.
const QByteArray kBooking = "/api/Ctrl_11800_list/list_booking";
const QByteArray kKontrak = "/api/Kontrak/getAll";
const QByteArray kNomor = "/api/v7/Pembatalan_penjualan/get_nomor_pembatalan";
const QByteArray kDetail = "/api/v7/Pembatalan_penjualan/get_detail_penjualan";
const QByteArray kKategori = "/api/v7/Pembatalan_penjualan/get_kategori_pembatalan";
const QByteArray kCreate = "/api/v7/Pembatalan_penjualan/create";
const QByteArray kUpdate = "/api/v7/Pembatalan_penjualan/update";

// BK/02 has an empty date, so it must sort last, and it names its payment under crbyr_nama where
// BK/01 uses cara_bayar. The search for "cash andi" depends on that second key being read.
const char *kDaftarBooking = "{'status':true,'daftarbooking':["
                             "{'book_id':'70001','book_no':'BK/01','book_tgl':'2026-02-01','cus_nm':'Dewi',"
                             "'sprop_blok':'D-1','sprop_cluster':'MELATI','sprop_type':'36/72','cara_bayar':'KPR'},"
                             "{'book_id':'70002','book_no':'BK/02','book_tgl':'','cus_nm':'Andi','sprop_blok':'D-2',"
                             "'crbyr_nama':'CASH'}]}";

// Only KTR/01 and KTR/03 may reach the picker. KTR/02 is left out by its isAkad of 1 and KTR/04 by
// its arkon_status of 1; the others have status 0 and no isAkad.
const char *kDaftarKontrak =
    "{'status':true,'list_data':["
    "{'arkon_id':'1','book_id':'60001','arkon_no':'KTR/01','arkon_tgl':'2026-01-05','cus_nm':'Irfan',"
    "'sprop_blok':'A-1','sprop_cluster':'ANGGREK','cara_bayar':'KPR BTN','arkon_status':'0','new_arkon_id':'0'},"
    "{'arkon_id':'2','book_id':'60002','arkon_no':'KTR/02','arkon_tgl':'2026-03-01','cus_nm':'Siti',"
    "'sprop_blok':'B-2','arkon_status':'0','isAkad':'1'},"
    "{'arkon_id':'3','book_id':'60003','arkon_no':'KTR/03','arkon_tgl':'2026-03-02','cus_nm':'Budi',"
    "'sprop_blok':'C-3','sprop_cluster':'MAWAR','arkon_status':'0'},"
    "{'arkon_id':'4','book_id':'60004','arkon_no':'KTR/04','arkon_tgl':'2026-03-03','cus_nm':'Rina',"
    "'sprop_blok':'C-4','arkon_status':'1'}]}";

// The total of 11,000,000 includes the deposits, so by default 11,000,000 - 1,000,000 = 10,000,000
// is what the main deduction may take. Changing only the deposits moves that maximum while the
// total stays put.
QByteArray jawabanDetail(const char *titipan = "1000000")
{
    const QByteArray t = "{'status':true,'detail_penjualan':{'nom_total_terima_konsumen':'11000000',"
                         "'nom_titipan_diterima':'" +
                         QByteArray(titipan) +
                         "','nom_bfee_diterima':'1000000','nom_angsuran_diterima':'9000000','nom_penjualan':"
                         "'350000000'}}";
    return j(t.constData());
}

QByteArray nomor(const char *n)
{
    const QByteArray t = "{'status':true,'nomor_pembatalan':'" + QByteArray(n) + "'}";
    return j(t.constData());
}

// A cancellation recorded before, as the detail dialog hands it to the form.
PembatalanPenjualan rekaman()
{
    // The values are chosen to be told apart from a new form's: tran_jns is in lower case, uc_tgl
    // has a time, and the category is not among those the server offers. The amounts agree with
    // each other: 1,000,000 + 7,000,000 = 8,000,000 received, of which 2,000,000 is 25%.
    return PembatalanPenjualan::fromJson(uji::objek(
        "{'uc_id':'9','uc_no':'BTL/TS/2602/0007','uc_tgl':'2026-02-03 10:00:00','tran_jns':'k','book_id':'60001',"
        "'arkon_id':'1','no_reff':'KTR/01','tgl_reff':'2026-01-05','cus_nm':'Irfan','sprop_blok':'A-1',"
        "'sprop_cluster':'ANGGREK','sprop_type':'45/90','cara_bayar_label':'KPR BTN','uc_ket':'Kategori Lama',"
        "'keterangan':'pindah kota','uc_nominal':'8000000','uc_nom_pot':'2000000','uc_nominal_ttp':'0',"
        "'uc_nom_pot_ttp':'0','nom_bfee_diterima':'1000000','nom_angsuran_diterima':'7000000',"
        "'nom_penjualan':'300000000'}"));
}

Proyek proyek()
{
    Proyek p;
    // This id must come back as prj_id in the requests, and the name in capitals lets the subtitle
    // check see the change to "Taman Sari".
    p.id = QStringLiteral("14");
    p.nama = QStringLiteral("TAMAN SARI");
    return p;
}

// Replaces a field's content through real key events, so the input goes through the field's own
// filtering and formatting as a user's typing would. Setting the text directly would skip the keys
// that several tests are about.
void ketik(IsianForm *f, const QString &teks)
{
    if (QLineEdit *e = f->lineEdit()) {
        e->setFocus();
        e->selectAll();
        // Typing an empty string sends no key at all and would leave the selected text in place,
        // so emptying a line edit takes a Backspace on the selection.
        if (teks.isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace);
        else
            QTest::keyClicks(e, teks);
    } else if (QPlainTextEdit *t = f->textEdit()) {
        // A text edit has no such branch: empty text sends no key here and its content stays.
        t->setFocus();
        t->selectAll();
        QTest::keyClicks(t, teks);
    }
}

// The text shown under a field (its error line), "" when none.
QString galatDi(IsianForm *f)
{
    return f->galat().value_or(QString());
}

// The window as the shell shows it: on the page background.
QPixmap diLatar(QWidget *w)
{
    QPixmap pm(w->size());
    // The fill comes first because the render below draws only the children. Without the window
    // background flag the window paints nothing of its own, and unfilled pixels would be
    // undefined.
    pm.fill(Tok::aktif().latarHalaman);
    w->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
    return pm;
}

// The home screen's memo, to see what a save forgets.
class BerandaUji : public BerandaData {
public:
    using BerandaData::_k;
    using BerandaData::_kunciUji;
    using BerandaData::_tanamUji;
};

// What the confirmation hook was asked, and what it answers. The default answer is yes, so a test
// that doesn't care about the dialog goes straight on to the save.
struct Konfirmasi {
    int jumlah = 0;
    QString judul;
    QString teks;
    bool ubah = false;
    bool jawab = true;
};

} // namespace

// Each test owns one window with one form in it, and widgets are looked up below that window. The
// helpers contain QTest checks, which on failure return only from the helper itself; the calling
// test goes on to its next line.
class FormPembatalanTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    // Owns everything on screen. Resetting it destroys the form and any dialog below it, so
    // pointers taken from buka() or bukaPemilih() are dead from then on.
    std::unique_ptr<QWidget> jendela;
    std::shared_ptr<KaveraApi> api;
    // Empty while the form is open, then true after a save or false when it was left. It is shared
    // with the coroutine in buka(), which keeps its own reference and so never writes to a freed
    // result.
    std::shared_ptr<std::optional<bool>> hasil;
    std::shared_ptr<Konfirmasi> konfirmasi;
    // Replaces the static confirmation hook for one test and puts the former one back in
    // cleanup(). The hook outlives each test object's window, so without this a test's lambda
    // would stay installed.
    uji::PenjagaHook penjaga;
    // The form's own confirmation, saved before the first replacement. Tests that need the real
    // dialog assign it back to the hook.
    FormPembatalan::Konfirmasi asli;

    // Opens the form in a new window and returns as soon as the widget exists, not when its loads
    // are done. Number, categories and funds arrive later, so callers wait on the form's counters
    // before they use them. Returns null if no form appears in time.
    FormPembatalan *buka(std::optional<PembatalanPenjualan> ubah = std::nullopt, int lebar = 1280)
    {
        jendela = std::make_unique<QWidget>();
        // Widths up to 700 get a taller window, as on a phone: 1280 gives 1280 x 860 and 600 gives
        // 600 x 960.
        jendela->resize(lebar, lebar > 700 ? 860 : 960);
        jendela->show();
        api = std::make_shared<KaveraApi>(uji::sesiPenjualan());
        hasil = std::make_shared<std::optional<bool>>();
        // Everything the coroutine needs is passed by value as a parameter and nothing is
        // captured. Parameters are copied into the coroutine's frame, while captures live in the
        // lambda object, which is gone at the end of this statement although the coroutine is
        // still waiting.
        [](QWidget *w, std::shared_ptr<KaveraApi> a, std::optional<PembatalanPenjualan> u,
           std::shared_ptr<std::optional<bool>> h) -> QCoro::Task<void> {
            QCoro::Task<bool> t = FormPembatalan::buka(w, a, proyek(), u);
            *h = co_await std::move(t);
        }(jendela.get(), api, ubah, hasil);
        FormPembatalan *f = nullptr;
        // QTRY_VERIFY contains a plain return, which does not compile in a function that returns a
        // pointer. The lambda returning void gives it a place to return from.
        [&] { QTRY_VERIFY((f = jendela->findChild<FormPembatalan *>())); }();
        return f;
    }

    // Asks the form for its picker and waits for the widget, not for its list. An edited or saving
    // form opens none, so this helper is only for a new, idle one.
    PilihCalon *bukaPemilih(FormPembatalan *f)
    {
        f->pilihCalon();
        PilihCalon *p = nullptr;
        [&] { QTRY_VERIFY((p = jendela->findChild<PilihCalon *>())); }();
        return p;
    }

    // Picks the candidate with this number from the picker and waits for its funds.
    void pilih(FormPembatalan *f, const QString &no)
    {
        // Taken before the pick, because the counter keeps growing over the form's life. On a
        // second pick, waiting for "at least 1" would pass at once on the first sale's funds.
        const int sebelum = f->danaSelesai();
        PilihCalon *p = bukaPemilih(f);
        QTRY_VERIFY_WITH_TIMEOUT(p->tampil().size() > 0, 20000);
        int i = 0;
        // Searches the entries on show, since pilih() takes an index into that list and not into
        // the whole set.
        while (i < p->tampil().size() && p->tampil().at(i).nomor != no)
            ++i;
        QVERIFY(i < p->tampil().size());
        p->pilih(i);
        QTRY_VERIFY(!jendela->findChild<PilihCalon *>());
        QTRY_VERIFY(f->calon() && f->calon()->nomor == no);
        // The counter also rises when the funds could not be read, which is what lets danaGagal()
        // use this helper.
        QTRY_VERIFY_WITH_TIMEOUT(f->danaSelesai() > sebelum, 20000);
        // The funds' new widgets are shown by the layout a turn later.
        uji::tenang();
    }

    // A new cancellation of KTR/01 ready to save: the proposed number, a category and a reason.
    FormPembatalan *siap()
    {
        FormPembatalan *f = buka();
        [&] {
            // Two categories, not three: the blank one in the served list is dropped. Waiting for
            // the number as well means the first request is over, so later changes of the answer
            // only touch later requests.
            QTRY_VERIFY_WITH_TIMEOUT(f->nomorSelesai() >= 1 && f->pilihanKategori().size() == 2, 20000);
            pilih(f, QStringLiteral("KTR/01"));
            f->setKategori(QStringLiteral("Mengundurkan Diri"));
            // The spaces at both ends are deliberate: the form must keep them on screen and post
            // the reason without them.
            ketik(f->fieldKeterangan(), QStringLiteral("  konsumen pindah kota "));
        }();
        return f;
    }

    // Waits for the outcome first and then for the widget to go. If the outcome never comes, the
    // caller's comparison of *hasil still works, as it compares an empty optional and fails.
    void tungguHasil()
    {
        QTRY_VERIFY_WITH_TIMEOUT(hasil->has_value(), 20000);
        QTRY_VERIFY(!jendela->findChild<FormPembatalan *>());
    }

private Q_SLOTS:
    // Runs once, before the first init(), and so sees the hook before any test has replaced it.
    void initTestCase()
    {
        // Dialog movements are cut to a millisecond for the whole run, so opening and closing cost
        // the waits next to nothing.
        DialogMotion::durasiMs() = 1;
        asli = FormPembatalan::konfirmasi();
    }

    // Runs before every test function and every data row; gambar() also calls it by hand. The
    // answers set here are the ones that succeed, and a test overrides what it needs afterwards.
    void init()
    {
        kavera = std::make_unique<uji::KaveraUji>();
        uji::terapkanTema();
        kavera->server.jawab(kBooking, JawabanUji::json(j(kDaftarBooking)));
        kavera->server.jawab(kKontrak, JawabanUji::json(j(kDaftarKontrak)));
        kavera->server.jawab(kNomor, JawabanUji::json(nomor("BTL/TS/2603/0001")));
        kavera->server.jawab(kDetail, JawabanUji::json(jawabanDetail()));
        // The name with spaces around it must be offered as "Ganti Unit" and the blank one not at
        // all, which leaves two choices.
        kavera->server.jawab(kKategori,
                             JawabanUji::json(j("{'status':true,'kategori_pembatal':[{'uc_ket':'Mengundurkan Diri'},"
                                                "{'uc_ket':' Ganti Unit '},{'uc_ket':'  '}]}")));
        kavera->server.jawab(kCreate, JawabanUji::json(j("{'status':true,'message':'Pembatalan tersimpan'}")));
        kavera->server.jawab(kUpdate, JawabanUji::json(j("{'status':true,'message':'Data diubah'}")));
        konfirmasi = std::make_shared<Konfirmasi>();
        // The lambda holds its own reference to the record made just above, so the hook writes to
        // this test's record and not to that of an earlier one. It never suspends, so the save
        // goes on without a dialog.
        penjaga.ganti(FormPembatalan::konfirmasi(),
                      [k = konfirmasi](QWidget *, QString judul, QString teks, bool ubah) -> QCoro::Task<bool> {
                          ++k->jumlah;
                          k->judul = judul;
                          k->teks = teks;
                          k->ubah = ubah;
                          co_return k->jawab;
                      });
    }

    // The order matters: the widgets go first, while the session and the server they may still be
    // using exist, and the static hook and memo are put back last.
    void cleanup()
    {
        jendela.reset();
        // Deleted widgets can post further deletions, so several rounds are run. The deferred
        // deletes are sent explicitly because processEvents() leaves them alone when no event loop
        // is running.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        api.reset();
        kavera.reset();
        // This also undoes a test's direct assignment of the saved dialog to the hook.
        penjaga.pulihkan();
        // The memo is static and would carry planted entries over into the next test.
        BerandaData::bersihkan();
    }

    // ---- the candidate picker

    // The bookings and the contracts that may be cancelled, newest first; the kind chips and
    // the search narrow them; the tiles' lines; the close button gives nothing.
    void pemilih()
    {
        FormPembatalan *f = buka();
        PilihCalon *p = bukaPemilih(f);
        QTRY_VERIFY_WITH_TIMEOUT(!p->tampil().isEmpty(), 20000);
        QCOMPARE(kavera->terakhirKe(kBooking).field(QStringLiteral("sumber")), QStringLiteral("5011"));
        QCOMPARE(kavera->terakhirKe(kBooking).field(QStringLiteral("prj_id")), QStringLiteral("14"));
        const auto nomorTampil = [&] {
            QStringList h;
            for (const CalonBatal &c : p->tampil())
                h.append(c.nomor);
            return h;
        };
        // By date: 2 March, 1 February, 5 January, then BK/02 without a date. KTR/02 and KTR/04
        // are missing because they may not be cancelled.
        QCOMPARE(nomorTampil(), (QStringList{"KTR/03", "BK/01", "KTR/01", "BK/02"}));
        QCOMPARE(p->chip().size(), 3);
        QCOMPARE(p->chip().at(0)->label(), QStringLiteral("Semua"));
        QVERIFY(p->chip().at(0)->dipilih());
        // The chips stand in the order all, bookings, contracts, so index 2 leaves the two KTR
        // entries.
        p->chip().at(2)->klik();
        QCOMPARE(p->jenis(), QStringLiteral("K"));
        QVERIFY(p->chip().at(2)->dipilih() && !p->chip().at(0)->dipilih());
        QCOMPARE(nomorTampil(), (QStringList{"KTR/03", "KTR/01"}));
        p->chip().at(1)->klik();
        QCOMPARE(nomorTampil(), (QStringList{"BK/01", "BK/02"}));
        p->chip().at(0)->klik();
        // The search text is trimmed and put in lower case before it is compared. It matches BK/01
        // by its cluster MELATI, not by its number or customer.
        QTest::keyClicks(p->kolomCari(), QStringLiteral("  MeLaTi "));
        QCOMPARE(p->cari(), QStringLiteral("melati"));
        QCOMPARE(nomorTampil(), QStringList{"BK/01"});
        p->kolomCari()->clear();
        // The words come from two fields, the payment CASH and the customer Andi. Adding a word
        // found nowhere then empties the list, so one matching word is not enough.
        QTest::keyClicks(p->kolomCari(), QStringLiteral("cash andi"));
        QCOMPARE(nomorTampil(), QStringList{"BK/02"});
        QTest::keyClicks(p->kolomCari(), QStringLiteral(" zzz"));
        QCOMPARE(p->teksIsi(), QStringLiteral("Tidak ada yang cocok."));
        QVERIFY(p->ubin().isEmpty());
        p->kolomCari()->clear();
        const QList<QWidget *> ubin = p->ubin();
        QCOMPARE(ubin.size(), 4);
        // Four entries fit in the first batch of 60, so there is no footer to show more.
        QVERIFY(!p->kaki()->ada());
        // the close button: no sale, the form as it was
        p->findChild<IkonBulat *>(QStringLiteral("calon.tutup"))->klik();
        // Closing takes a few turns of the event loop, so the picker's absence is waited for
        // before the form is read.
        QTRY_VERIFY(!jendela->findChild<PilihCalon *>());
        QVERIFY(!f->calon().has_value());
        QCOMPARE(f->masalah(), std::optional<QString>(QStringLiteral("Pilih booking atau kontrak yang dibatalkan.")));
        // the list is fetched once per form
        p = bukaPemilih(f);
        QCOMPARE(p->tampil().size(), 4);
        // The count stays 1 after a second opening: the form keeps the loaded list and hands it to
        // each picker.
        QCOMPARE(kavera->server.jumlah(kBooking), 1);
    }

    // 150 candidates show 60 and the footer; more shows more and a search keeps the count.
    void pemilihBanyak()
    {
        // The list is made locally and given to the picker as already loaded, so neither form nor
        // server takes part. Entry i is dated i days after 1 January, which makes N149 the newest;
        // N007 alone has no date.
        QList<CalonBatal> daftar;
        for (int i = 0; i < 150; ++i) {
            CalonBatal c;
            c.jenis = i % 2 ? QStringLiteral("K") : QStringLiteral("B");
            c.bookId = QString::number(i);
            c.nomor = QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0'));
            c.konsumen = QStringLiteral("Konsumen");
            c.blok = QStringLiteral("A-%1").arg(i);
            if (i != 7)
                c.tanggal = QDateTime(QDate(2026, 1, 1).addDays(i), QTime(0, 0));
            daftar.append(c);
        }
        jendela = std::make_unique<QWidget>();
        jendela->resize(1280, 860);
        jendela->show();
        // Two layers of optional: the outer one is filled when the picker closes, the inner one
        // stays empty if it closed without a choice.
        auto h = std::make_shared<std::optional<std::optional<CalonBatal>>>();
        [](QWidget *w, std::shared_ptr<CalonTertunda> c,
           std::shared_ptr<std::optional<std::optional<CalonBatal>>> hs) -> QCoro::Task<void> {
            QCoro::Task<std::optional<CalonBatal>> t = PilihCalon::buka(w, c);
            *hs = co_await std::move(t);
        }(jendela.get(), CalonTertunda::dari(daftar), h);
        PilihCalon *p = nullptr;
        QTRY_VERIFY((p = jendela->findChild<PilihCalon *>()));
        QCOMPARE(p->tampil().size(), 60);
        QCOMPARE(p->tampil().first().nomor, QStringLiteral("N149"));
        QCOMPARE(p->kaki()->teks(), QStringLiteral("Menampilkan 60 dari 150 transaksi"));
        // the height: the window less 80, within 380 … 820
        QCOMPARE(p->height(), 780);
        // The window is 860 high, so the height just checked is 860 - 80 = 780, inside the limits.
        // The next two checks reach the limits: 300 - 80 = 220 is raised to 380, and 2000 - 80 =
        // 1920 is cut to 820.
        QVERIFY(p->width() <= PilihCalon::kLebarMaks);
        QCOMPARE(PilihCalon::tinggiUntuk(300), 380);
        QCOMPARE(PilihCalon::tinggiUntuk(2000), 820);
        p->kaki()->findChild<Tombol *>(QStringLiteral("tampilLagi"))->klik();
        QTRY_COMPARE(p->tampil().size(), 150);
        // the undated one is last, without a date in its line
        QCOMPARE(p->tampil().last().nomor, QStringLiteral("N007"));
        QTest::keyClicks(p->kolomCari(), QStringLiteral("konsumen"));
        // One click raises the limit by 100, from 60 to 160, which is above the 150 entries there
        // are. The limit is compared after a search to show that typing does not set it back to
        // 60.
        QCOMPARE(p->jumlahTampil(), 160);
        QCOMPARE(p->tampil().size(), 150);
        // Index 149 is the last entry and exists only because the limit was raised, so this also
        // shows that indexes reach past the first batch.
        p->pilih(149);
        QTRY_VERIFY(h->has_value());
        QCOMPARE((*h)->value().nomor, QStringLiteral("N007"));
    }

    // A failed fetch shows its message; an empty project its text under every chip.
    void pemilihGagalKosong_data()
    {
        QTest::addColumn<QByteArray>("booking");
        QTest::addColumn<QByteArray>("kontrak");
        QTest::addColumn<QString>("teks");
        // Only the bookings are refused, while the contracts come back fine. The whole list must
        // still fail, as half a list would look complete.
        QTest::newRow("gagal") << j("{'status':false,'message':'Akses ditolak'}") << j(kDaftarKontrak)
                               << "Daftar gagal dimuat: Akses ditolak";
        QTest::newRow("kosong") << j("{'status':true,'daftarbooking':[]}") << j("{'status':true,'list_data':[]}")
                                << "Tidak ada booking atau kontrak yang bisa dibatalkan di proyek ini.";
    }
    void pemilihGagalKosong()
    {
        QFETCH(QByteArray, booking);
        QFETCH(QByteArray, kontrak);
        QFETCH(QString, teks);
        kavera->server.jawab(kBooking, JawabanUji::json(booking));
        kavera->server.jawab(kKontrak, JawabanUji::json(kontrak));
        FormPembatalan *f = buka();
        PilihCalon *p = bukaPemilih(f);
        // The picker appears before its list is there, so the texts are only compared once the
        // load has ended, whether it succeeded or not.
        QTRY_VERIFY_WITH_TIMEOUT(f->daftarCalon()->selesai(), 20000);
        for (ChipPil *c : p->chip()) {
            c->klik();
            QCOMPARE(p->teksIsi(), teks);
        }
        // With nothing to search in, the text of the failed or empty list must win over "Tidak ada
        // yang cocok.".
        QTest::keyClicks(p->kolomCari(), QStringLiteral("dewi"));
        QCOMPARE(p->teksIsi(), teks);
    }

    // ---- opening

    void bukaBaru()
    {
        FormPembatalan *f = buka();
        QCOMPARE(f->judul(), QStringLiteral("Buat Pembatalan"));
        QCOMPARE(f->subjudul(), QStringLiteral("Taman Sari"));
        QTRY_VERIFY_WITH_TIMEOUT(f->nomorSelesai() == 1, 20000);
        QCOMPARE(f->nomor(), QStringLiteral("BTL/TS/2603/0001"));
        QCOMPARE(f->usulanTerakhir(), QStringLiteral("BTL/TS/2603/0001"));
        const uji::PermintaanTercatat r = kavera->terakhirKe(kNomor);
        // The proposal depends on the date and the project, so both must be sent; a new form
        // starts on today's date.
        QCOMPARE(r.field(QStringLiteral("uc_tgl")), ymd(QDate::currentDate()));
        QCOMPARE(r.field(QStringLiteral("prj_id")), QStringLiteral("14"));
        QCOMPARE(f->tanggal(), QDate::currentDate());
        QTRY_COMPARE(f->pilihanKategori(), (QStringList{"Mengundurkan Diri", "Ganti Unit"}));
        QCOMPARE(f->teksPesan(), QStringLiteral("Pilih booking atau kontrak yang dibatalkan."));
        // A missing input is shown as a hint, not as an error. The red state is kept for failures
        // such as unreadable funds or a refused save.
        QVERIFY(!f->pesanGalat());
        QVERIFY(!f->tombolSimpan()->isEnabled());
        QCOMPARE(f->tombolSimpan()->label(), QStringLiteral("Simpan Pembatalan"));
        // Without a sale there are no funds and so no maximum, which is why the deductions stay
        // hidden until a pick has loaded.
        QVERIFY(!f->bagianPotongan()->isVisibleTo(f));
        QVERIFY(!f->dialog()->barrierDismissible());
        // the date field's picker runs from 2020 to 2100
        QCOMPARE(f->fieldTanggal()->awal(), QDate(2020, 1, 1));
        QCOMPARE(f->fieldTanggal()->akhir(), QDate(2100, 1, 1));
        // "Batal" leaves without saving
        f->tombolBatal()->klik();
        tungguHasil();
        // Leaving gives false, not an empty result, so the caller can tell a closed form from one
        // still open.
        QCOMPARE(*hasil, std::optional<bool>(false));
        QCOMPARE(kavera->server.jumlah(kCreate), 0);
    }

    // ---- funds and deductions

    // The funds boxes; a deduction equal to its maximum passes, one rupiah more shows
    // "Melebihi …" under its field and blocks the save; the quick chips; the figures.
    void danaDanPotongan()
    {
        FormPembatalan *f = siap();
        // A contract's funds are asked for by arkon_id with book_id left empty, although the
        // contract has a book_id too. The booking picked at the end of this test is asked for by
        // book_id.
        QCOMPARE(kavera->terakhirKe(kDetail).field(QStringLiteral("arkon_id")), QStringLiteral("1"));
        QCOMPARE(kavera->terakhirKe(kDetail).field(QStringLiteral("book_id")), QString());
        QCOMPARE(f->teksDana(),
                 (QStringList{"Nilai penjualan=Rp 350.000.000", "Booking fee=Rp 1.000.000",
                              "Angsuran / UM=Rp 9.000.000", "Titipan=Rp 1.000.000", "Total diterima=Rp 11.000.000"}));
        QVERIFY(f->bagianPotongan()->isVisibleTo(f));
        QVERIFY(f->wadahTitipan()->isVisibleTo(f));
        QCOMPARE(f->masalah(), std::nullopt);
        QVERIFY(f->tombolSimpan()->isEnabled());
        // With no deduction everything is paid back, deposits included: 10,000,000 + 1,000,000.
        QCOMPARE(f->barisKembali()->jumlah(), 11'000'000);

        // One above the maximum of 10,000,000. The refund is still worked out from it: 11,000,000
        // - 10,000,001 = 999,999.
        ketik(f->fieldPotongan(), QStringLiteral("10000001"));
        QCOMPARE(f->potongan(), QStringLiteral("10.000.001"));
        QCOMPARE(galatDi(f->fieldPotongan()), QStringLiteral("Melebihi Rp 10.000.000"));
        QCOMPARE(f->teksPesan(), QStringLiteral("Potongan melebihi dana yang diterima."));
        QVERIFY(!f->pesanGalat());
        QVERIFY(!f->tombolSimpan()->isEnabled());
        QCOMPARE(f->barisKembali()->jumlah(), 999'999);

        ketik(f->fieldPotongan(), QStringLiteral("2.500.000"));
        QCOMPARE(galatDi(f->fieldPotongan()), QString());
        // Letters and dots are dropped and the digits grouped again, giving 1.000.001, which is
        // one above the deposits. Each field has its own maximum, so the valid main deduction does
        // not help.
        ketik(f->fieldPotonganTitipan(), QStringLiteral("Rp1.000.001x"));
        QCOMPARE(f->potonganTitipan(), QStringLiteral("1.000.001"));
        QCOMPARE(galatDi(f->fieldPotonganTitipan()), QStringLiteral("Melebihi Rp 1.000.000"));
        QCOMPARE(f->masalah(),
                 std::optional<QString>(QStringLiteral("Potongan titipan melebihi titipan yang diterima.")));
        ketik(f->fieldPotonganTitipan(), QStringLiteral("500000"));
        QCOMPARE(f->masalah(), std::nullopt);
        // Both deductions add up: 2,500,000 + 500,000 = 3,000,000 is kept, and 11,000,000 -
        // 3,000,000 = 8,000,000 goes back.
        QCOMPARE(f->barisHangus()->jumlah(), 3'000'000);
        QCOMPARE(f->barisKembali()->jumlah(), 8'000'000);
        QCOMPARE(f->barisHangus()->findChild<TeksTema *>()->teks(), QStringLiteral("Potongan (hangus)"));

        // the note: the funds and the share with ","
        ketik(f->fieldPotongan(), QStringLiteral("1250000"));
        QCOMPARE(f->fieldPotongan()->findChildren<TeksTema *>().size() >= 1, true);
        bool adaCatatan = false;
        // The note has no name to find it by, so every label in the field is compared. The share
        // is 1,250,000 / 10,000,000 = 12.5%, written with a comma.
        for (const TeksTema *t : f->fieldPotongan()->findChildren<TeksTema *>())
            adaCatatan |= t->teks() == u"Dari Rp 10.000.000 (12,5%)";
        QVERIFY(adaCatatan);

        // more than 15 digits are refused with their message; the figures stay bounded
        ketik(f->fieldPotongan(), QStringLiteral("9999999999999999999"));
        // Nineteen digits were typed and the first fifteen remain. The digit message replaces the
        // "Melebihi" one here, although the amount is above the maximum too.
        QCOMPARE(f->potongan(), QStringLiteral("999.999.999.999.999"));
        QCOMPARE(galatDi(f->fieldPotongan()), QStringLiteral("Nominal paling banyak 15 digit"));
        // The kept amount is the plain sum, too large for 32 bits, while the refund would be far
        // below zero and stops at 0.
        QCOMPARE(f->barisHangus()->jumlah(), 999'999'999'999'999 + 500'000);
        QCOMPARE(f->barisKembali()->jumlah(), 0);

        // The chip fills in the maximum of the main deduction only. The 500,000 taken from the
        // deposits stays, so 1,000,000 - 500,000 is still paid back.
        f->tombolHangusSemua()->klik();
        QCOMPARE(f->potongan(), QStringLiteral("10.000.000"));
        QCOMPARE(f->barisKembali()->jumlah(), 500'000);
        QVERIFY(f->tombolSimpan()->isEnabled());
        // The opposite chip empties the field rather than writing 0, and it leaves the deposits'
        // deduction alone as well.
        f->tombolTanpaPotongan()->klik();
        QCOMPARE(f->potongan(), QString());
        QCOMPARE(f->potonganTitipan(), QStringLiteral("500.000"));

        // another pick empties both deductions and loads its funds again
        pilih(f, QStringLiteral("BK/01"));
        QCOMPARE(kavera->terakhirKe(kDetail).field(QStringLiteral("book_id")), QStringLiteral("70001"));
        QCOMPARE(f->potongan(), QString());
        QCOMPARE(f->potonganTitipan(), QString());
    }

    // Deposits above the total: received is 0, "Hangus semua" is off; no deposits: no field.
    void danaTepi_data()
    {
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<bool>("adaTitipan");
        QTest::addColumn<bool>("hangusSemua");
        // With deposits of 12,000,000 the received sum would be 11,000,000 - 12,000,000, which is
        // held at 0. With nothing received there is nothing to keep, hence the chip is off.
        QTest::newRow("titipan lebih") << jawabanDetail("12000000") << true << false;
        // Without deposits the whole 11,000,000 counts as received and the second deduction has no
        // field.
        QTest::newRow("tanpa titipan") << jawabanDetail("0") << false << true;
    }
    void danaTepi()
    {
        QFETCH(QByteArray, jawaban);
        QFETCH(bool, adaTitipan);
        QFETCH(bool, hangusSemua);
        // Set before siap(), because its pick is what fetches the funds.
        kavera->server.jawab(kDetail, JawabanUji::json(jawaban));
        FormPembatalan *f = siap();
        QCOMPARE(f->wadahTitipan()->isVisibleTo(f), adaTitipan);
        QCOMPARE(f->tombolHangusSemua()->isEnabled(), hangusSemua);
        QCOMPARE(f->dana()->diterima, adaTitipan ? 0 : 11'000'000);
    }

    // A sale whose funds cannot be read: the message under the sale and in the footer in red.
    void danaGagal()
    {
        // The answer reports success but carries an empty list where the object should be, so the
        // form has to look at the shape and not just at the status.
        kavera->server.jawab(kDetail, JawabanUji::json(j("{'status':true,'detail_penjualan':[]}")));
        FormPembatalan *f = siap();
        QCOMPARE(f->galatDana(), std::optional<QString>(QStringLiteral("Rincian penjualan tidak ditemukan.")));
        auto *t = f->findChild<TeksTema *>(QStringLiteral("batal.danaGagal"));
        QVERIFY(t && t->isVisibleTo(f));
        QCOMPARE(t->teks(), QStringLiteral("Rincian penjualan tidak ditemukan."));
        QCOMPARE(f->teksPesan(), QStringLiteral("Rincian penjualan tidak ditemukan."));
        QVERIFY(f->pesanGalat());
        // Everything else is filled in by siap(), so the save is blocked by the missing funds
        // alone.
        QVERIFY(!f->tombolSimpan()->isEnabled());
        QVERIFY(!f->bagianPotongan()->isVisibleTo(f));
    }

    // ---- the number

    // A number the user typed is never replaced, by a late proposal or a new date; an empty
    // field, or one still holding the proposal, takes the next one.
    void nomorDiketik()
    {
        // The gate holds the first answer back until it is opened, which fixes the order: the user
        // types while the request is still under way.
        auto pintu = std::make_shared<uji::PintuUji>();
        kavera->server.antri(kNomor, JawabanUji::json(nomor("BTL/LAMBAT")).ditahan(pintu));
        FormPembatalan *f = buka();
        QTRY_VERIFY(f->memuatNomor());
        QVERIFY(f->putarNomor()->isVisibleTo(f));
        ketik(f->fieldNomor(), QStringLiteral("BTL/MANUAL"));
        pintu->buka();
        QTRY_VERIFY_WITH_TIMEOUT(f->nomorSelesai() == 1, 20000);
        QCOMPARE(f->nomor(), QStringLiteral("BTL/MANUAL"));
        // The late proposal is remembered even though the field did not take it. Comparing the
        // field with this value is how a typed number can be told from a proposed one.
        QCOMPARE(f->usulanTerakhir(), QStringLiteral("BTL/LAMBAT"));
        QVERIFY(!f->putarNomor()->isVisibleTo(f));
        f->setTanggal(QDate::currentDate().addDays(-2));
        // The counter rises for every finished request, used or not, so the test can wait for an
        // answer that leaves the field unchanged.
        QTRY_VERIFY_WITH_TIMEOUT(f->nomorSelesai() == 2, 20000);
        QCOMPARE(kavera->terakhirKe(kNomor).field(QStringLiteral("uc_tgl")), ymd(QDate::currentDate().addDays(-2)));
        QCOMPARE(f->nomor(), QStringLiteral("BTL/MANUAL"));
        ketik(f->fieldNomor(), QString());
        QCOMPARE(f->nomor(), QString());
        // The number is empty now, but the missing sale is reported first, since only one problem
        // is shown at a time.
        QCOMPARE(f->masalah(), std::optional<QString>(QStringLiteral("Pilih booking atau kontrak yang dibatalkan.")));
        kavera->server.jawab(kNomor, JawabanUji::json(nomor("BTL/TS/2603/0002")));
        f->setTanggal(QDate::currentDate());
        QTRY_VERIFY_WITH_TIMEOUT(f->nomorSelesai() == 3, 20000);
        QCOMPARE(f->nomor(), QStringLiteral("BTL/TS/2603/0002"));
        // a failure keeps the field
        kavera->server.jawab(kNomor, JawabanUji::json(j("{'status':false,'message':'Gagal'}")));
        f->setTanggal(QDate::currentDate().addDays(-1));
        // A failed request counts as finished too. The field still holds 0002, the last proposal,
        // so the next successful answer may replace it.
        QTRY_VERIFY_WITH_TIMEOUT(f->nomorSelesai() == 4, 20000);
        QCOMPARE(f->nomor(), QStringLiteral("BTL/TS/2603/0002"));
        // the date field's picker changes the date and asks again
        kavera->server.jawab(kNomor, JawabanUji::json(nomor("BTL/TS/2603/0003")));
        f->fieldTanggal()->buka();
        QCalendarWidget *kal = nullptr;
        QTRY_VERIFY((kal = jendela->findChild<QCalendarWidget *>(QStringLiteral("kalender"))));
        QCOMPARE(kal->minimumDate(), QDate(2020, 1, 1));
        QCOMPARE(kal->maximumDate(), QDate(2100, 1, 1));
        // The signal is emitted by hand in place of a double click or Enter on a day, which spares
        // the test from finding the day's cell.
        Q_EMIT kal->activated(QDate(2026, 3, 9));
        QTRY_VERIFY_WITH_TIMEOUT(f->nomorSelesai() == 5, 20000);
        QCOMPARE(f->tanggal(), QDate(2026, 3, 9));
        QCOMPARE(f->nomor(), QStringLiteral("BTL/TS/2603/0003"));
    }

    // Before the post a number still as proposed is fetched again and the newest is sent; a
    // typed one is sent as typed without asking.
    void nomorSebelumSimpan_data()
    {
        QTest::addColumn<QString>("diketik");
        QTest::addColumn<int>("permintaan");
        QTest::addColumn<QString>("dikirim");
        // Two requests: one on opening that proposed 0001, and one just before the post that
        // brings 0009. Sending the first could use a number taken in the meantime.
        QTest::newRow("usulan") << "" << 2 << "BTL/TS/2603/0009";
        // One request, the one on opening. The spaces show that the number is trimmed before it is
        // posted.
        QTest::newRow("diketik") << " BTL/SAYA " << 1 << "BTL/SAYA";
    }
    void nomorSebelumSimpan()
    {
        QFETCH(QString, diketik);
        QFETCH(int, permintaan);
        QFETCH(QString, dikirim);
        FormPembatalan *f = siap();
        if (!diketik.isEmpty())
            ketik(f->fieldNomor(), diketik);
        // Changed only after siap(), so the field still shows 0001 and the server already has a
        // newer number when the save begins.
        kavera->server.jawab(kNomor, JawabanUji::json(nomor("BTL/TS/2603/0009")));
        f->simpan();
        tungguHasil();
        QCOMPARE(kavera->server.jumlah(kNomor), permintaan);
        QCOMPARE(kavera->terakhirKe(kCreate).field(QStringLiteral("uc_no")), dikirim);
        QCOMPARE(snack::sekarang(jendela.get()), dikirim + QStringLiteral(" — Pembatalan tersimpan"));
    }

    // A proposal fetched again that comes back empty is not posted.
    void nomorUlangKosong()
    {
        FormPembatalan *f = siap();
        kavera->server.jawab(kNomor, JawabanUji::json(nomor("")));
        f->simpan();
        // Both conditions are needed: the counter tells that the second request has ended, and the
        // busy state that the save has given up.
        QTRY_VERIFY_WITH_TIMEOUT(f->nomorSelesai() == 2 && !f->sibuk(), 20000);
        QCOMPARE(f->nomor(), QString());
        QCOMPARE(f->teksPesan(), QStringLiteral("Isi nomor pembatalan."));
        QCOMPARE(kavera->server.jumlah(kCreate), 0);
        QVERIFY(!hasil->has_value());
    }

    // ---- saving

    // The confirmation with its exact texts and buttons, the body, true, the snack and the
    // activity entry.
    void simpanBaru()
    {
        FormPembatalan::konfirmasi() = asli;
        FormPembatalan *f = siap();
        // Gives the confirmation its figures: 2,500,000 is kept and 11,000,000 - 2,500,000 =
        // 8,500,000 is paid back.
        ketik(f->fieldPotongan(), QStringLiteral("2500000"));
        BerandaUji::_tanamUji(BerandaUji::_k(*api, QStringLiteral("14")));
        // The second entry belongs to another project, to show that a save forgets only its own
        // project. The keys are made from the session, so they can't be planted before siap() has
        // created it.
        BerandaUji::_tanamUji(BerandaUji::_k(*api, QStringLiteral("11")));
        f->tombolSimpan()->klik();
        Kartu *k = nullptr;
        QTRY_VERIFY((k = jendela->findChild<Kartu *>(QStringLiteral("batal.konfirmasi"))));
        QCOMPARE(k->findChild<TeksTema *>(QStringLiteral("konfirmasi.judul"))->teks(),
                 QStringLiteral("Batalkan kontrak ini?"));
        QCOMPARE(k->findChild<TeksTema *>(QStringLiteral("konfirmasi.teks"))->teks(),
                 QStringLiteral("Kontrak KTR/01 — Irfan (A-1).\n\nDana diterima Rp 11.000.000, potongan Rp 2.500.000, "
                                "dikembalikan ke konsumen Rp 8.500.000.\n\nPenjualan ini akan tercatat BATAL di "
                                "Kavera dan tidak bisa dibatalkan dari aplikasi."));
        QCOMPARE(k->findChild<Tombol *>(QStringLiteral("dialog.tidak"))->label(), QStringLiteral("Kembali"));
        auto *ya = k->findChild<Tombol *>(QStringLiteral("dialog.ya"));
        QCOMPARE(ya->label(), QStringLiteral("Iya, Batalkan"));
        ya->klik();
        tungguHasil();
        QCOMPARE(*hasil, std::optional<bool>(true));
        const uji::PermintaanTercatat r = kavera->terakhirKe(kCreate);
        // The body as the form made it (the session's own fields come before it).
        QStringList medan;
        // Collecting starts at uc_no and then takes every field, so the comparison below covers
        // the order and would also notice an extra field at the end.
        for (const auto &[n, v] : r.form)
            if (!medan.isEmpty() || n == u"uc_no")
                medan.append(n + u'=' + v);
        // uc_nominal is the received sum without the deposits, and uc_pot is 2,500,000 /
        // 10,000,000 as a percentage. The deposits go into uc_nominal_ttp; as nothing was deducted
        // from them, their percentage and deduction are sent empty.
        QCOMPARE(medan, (QStringList{"uc_no=BTL/TS/2603/0001", "uc_tgl=" + ymd(QDate::currentDate()), "tran_jns=K",
                                     "book_id=60001", "arkon_id=1", "keterangan=konsumen pindah kota", "prj_id=14",
                                     "uc_nominal=10000000.00", "uc_pot=25", "uc_nom_pot=2500000.00", "app_id=0",
                                     "uc_status=0", "uc_ket=Mengundurkan Diri", "uc_nom_ppn=", "uc_is_jurnal_ppn=0",
                                     "uc_nominal_ttp=1000000.00", "uc_pot_ttp=", "uc_nom_pot_ttp="}));
        QCOMPARE(snack::sekarang(jendela.get()), QStringLiteral("BTL/TS/2603/0001 — Pembatalan tersimpan"));
        // the home screen's data of this project for today are forgotten, the others kept
        QVERIFY(!BerandaUji::_kunciUji().contains(BerandaUji::_k(*api, QStringLiteral("14"))));
        QVERIFY(BerandaUji::_kunciUji().contains(BerandaUji::_k(*api, QStringLiteral("11"))));
        // The entry may be written after the form has closed, so it is waited for.
        QTRY_COMPARE(kavera->entriLog(0), QStringLiteral("pembatalan|BTL/TS/2603/0001 · Kontrak KTR/01 · Irfan (A-1)"));
    }

    // "Kembali" (and a stand-in no) leaves the form as it was, not saving.
    void konfirmasiDitolak()
    {
        FormPembatalan::konfirmasi() = asli;
        FormPembatalan *f = siap();
        f->tombolSimpan()->klik();
        Kartu *k = nullptr;
        QTRY_VERIFY((k = jendela->findChild<Kartu *>(QStringLiteral("batal.konfirmasi"))));
        k->findChild<Tombol *>(QStringLiteral("dialog.tidak"))->klik();
        QTRY_VERIFY(!jendela->findChild<Kartu *>(QStringLiteral("batal.konfirmasi")));
        QVERIFY(!f->sibuk());
        QVERIFY(f->tombolSimpan()->isEnabled());
        QCOMPARE(kavera->server.jumlah(kCreate), 0);
        // Still the one request from the opening: the number is fetched again only after a yes, so
        // a declined confirmation costs nothing.
        QCOMPARE(kavera->server.jumlah(kNomor), 1);
        QVERIFY(!hasil->has_value());
    }

    // A refusal keeps the form open, not busy, with the server's message in red and every
    // input; a change of a deduction clears the message.
    void simpanDitolak()
    {
        kavera->server.jawab(kCreate, JawabanUji::json(j("{'status':false,'message':'Kontrak sudah dibatalkan'}")));
        FormPembatalan *f = siap();
        BerandaUji::_tanamUji(BerandaUji::_k(*api, QStringLiteral("14")));
        // A typed number is not fetched again before the post, so the same value must be found in
        // the field after the refusal.
        ketik(f->fieldNomor(), QStringLiteral("BTL/X"));
        ketik(f->fieldPotongan(), QStringLiteral("1000"));
        f->simpan();
        QTRY_VERIFY_WITH_TIMEOUT(f->galatSimpan().has_value(), 20000);
        QCOMPARE(*f->galatSimpan(), QStringLiteral("Kontrak sudah dibatalkan"));
        QCOMPARE(f->teksPesan(), QStringLiteral("Kontrak sudah dibatalkan"));
        QVERIFY(f->pesanGalat());
        QVERIFY(!f->sibuk());
        QVERIFY(f->tombolSimpan()->isEnabled());
        QVERIFY(f->tombolBatal()->isEnabled());
        QVERIFY(f->tombolTutup()->isEnabled());
        QCOMPARE(f->calon()->nomor, QStringLiteral("KTR/01"));
        QCOMPARE(f->nomor(), QStringLiteral("BTL/X"));
        QCOMPARE(f->kategori(), std::optional<QString>(QStringLiteral("Mengundurkan Diri")));
        QCOMPARE(f->keterangan(), QStringLiteral("  konsumen pindah kota "));
        QCOMPARE(f->potongan(), QStringLiteral("1.000"));
        QVERIFY(!hasil->has_value());
        QCOMPARE(kavera->entriLog(0), QStringLiteral("<tidak ada>"));
        // Nothing changed on the server, so the home screen's data are still right and must be
        // kept.
        QVERIFY(BerandaUji::_kunciUji().contains(BerandaUji::_k(*api, QStringLiteral("14"))));
        ketik(f->fieldPotongan(), QStringLiteral("2000"));
        QCOMPARE(f->galatSimpan(), std::nullopt);
        QCOMPARE(f->teksPesan(), QString());
    }

    // While the save is held, neither Escape, the close button, "Batal" nor a tap outside
    // closes the form; the answer does.
    void sibukTakBisaDitutup()
    {
        // The answer comes 1.5 seconds late, and the checks up to the final wait have to run
        // within that time.
        kavera->server.jawab(kCreate, JawabanUji::json(j("{'status':true,'message':'OK'}")).ditunda(1500));
        FormPembatalan *f = siap();
        f->simpan();
        // Waits for the post itself, as the confirmation and the number request come before it and
        // the form is already busy then.
        QTRY_VERIFY_WITH_TIMEOUT(kavera->server.jumlah(kCreate) == 1, 20000);
        QVERIFY(f->sibuk());
        QVERIFY(f->tombolSimpan()->sibuk());
        QVERIFY(!f->tombolTutup()->isEnabled());
        QVERIFY(!f->tombolBatal()->isEnabled());
        QVERIFY(!f->fieldNomor()->isEnabled());
        QVERIFY(!f->fieldPotongan()->isEnabled());
        QVERIFY(!f->fieldKategori()->isEnabled());
        QVERIFY(!f->fieldTanggal()->isEnabled());
        QVERIFY(!f->fieldCalon()->isEnabled());
        QTest::keyClick(f->dialog(), Qt::Key_Escape);
        QTest::mouseClick(f->tombolTutup(), Qt::LeftButton);
        // Every button is tried twice: the mouse event tests that the disabled widget ignores it,
        // and the direct call tests the action behind it.
        f->tombolTutup()->klik();
        QTest::mouseClick(f->tombolBatal(), Qt::LeftButton);
        f->tombolBatal()->klik();
        // A point in the corner of the dialog layer, away from the form's card.
        QTest::mouseClick(f->dialog(), Qt::LeftButton, {}, QPoint(3, 3));
        f->pilihCalon();
        // Lets a close that was wrongly started take effect, so the checks below would see it.
        QCoreApplication::processEvents();
        QVERIFY(!hasil->has_value());
        QVERIFY(!jendela->findChild<PilihCalon *>());
        QVERIFY(jendela->findChild<FormPembatalan *>() == f);
        tungguHasil();
        QCOMPARE(*hasil, std::optional<bool>(true));
        // The clicks during the wait must not have sent a second post.
        QCOMPARE(kavera->server.jumlah(kCreate), 1);
    }

    // ---- editing

    // An edited cancellation: its values in the form, its funds as recorded, no candidates, no
    // number asked for (also after a new date), the older category offered, the update posted
    // and the snack "<no> — pembatalan diperbarui".
    void ubah()
    {
        FormPembatalan *f = buka(rekaman());
        QCOMPARE(f->judul(), QStringLiteral("Ubah Pembatalan"));
        QVERIFY(f->modeUbah());
        QCOMPARE(f->tanggal(), QDate(2026, 2, 3));
        QCOMPARE(f->nomor(), QStringLiteral("BTL/TS/2602/0007"));
        QCOMPARE(f->keterangan(), QStringLiteral("pindah kota"));
        QCOMPARE(f->potongan(), QStringLiteral("2.000.000"));
        // A recorded deduction of 0 is shown as an empty field, like one never entered.
        QCOMPARE(f->potonganTitipan(), QString());
        QCOMPARE(f->calon()->jenis, QStringLiteral("K"));
        QCOMPARE(f->calon()->nomor, QStringLiteral("KTR/01"));
        QCOMPARE(f->calon()->caraBayar, QStringLiteral("KPR BTN"));
        // The figures come from the record itself; no funds request is made for an edited
        // cancellation, as the counts further down confirm.
        QCOMPARE(f->dana()->diterima, 8'000'000);
        QCOMPARE(f->dana()->titipan, 0);
        QVERIFY(!f->wadahTitipan()->isVisibleTo(f));
        QCOMPARE(f->tombolSimpan()->label(), QStringLiteral("Simpan Perubahan"));
        // The recorded category is no longer offered by the server, so it is added after the
        // others. Without it the form could not show what was saved.
        QTRY_COMPARE(f->pilihanKategori(), (QStringList{"Mengundurkan Diri", "Ganti Unit", "Kategori Lama"}));
        f->bukaKategori();
        MenuPil *m = nullptr;
        QTRY_VERIFY((m = MenuPil::terbuka(f)));
        QCOMPARE(m->nilai(), (QStringList{"Mengundurkan Diri", "Ganti Unit", "Kategori Lama"}));
        QVERIFY(m->pilih(QStringLiteral("Ganti Unit")));
        QCOMPARE(f->kategori(), std::optional<QString>(QStringLiteral("Ganti Unit")));
        // the sale cannot be changed
        f->pilihCalon();
        QCoreApplication::processEvents();
        QVERIFY(!jendela->findChild<PilihCalon *>());
        // On a new form a date change asks for a number. Here the recorded number has to stay, so
        // the request count must remain 0.
        f->setTanggal(QDate(2026, 2, 10));
        f->simpan();
        tungguHasil();
        QCOMPARE(*hasil, std::optional<bool>(true));
        // Read from the hook's record; the wording for an edit differs from that for a new
        // cancellation.
        QCOMPARE(konfirmasi->judul, QStringLiteral("Simpan perubahan pembatalan?"));
        QVERIFY(konfirmasi->teks.endsWith(QStringLiteral("\n\nData pembatalan di Kavera akan diperbarui.")));
        QVERIFY(konfirmasi->ubah);
        QCOMPARE(kavera->server.jumlah(kNomor), 0);
        QCOMPARE(kavera->server.jumlah(kDetail), 0);
        QCOMPARE(kavera->server.jumlah(kBooking), 0);
        QCOMPARE(kavera->server.jumlah(kCreate), 0);
        const uji::PermintaanTercatat r = kavera->terakhirKe(kUpdate);
        // uc_id leads the body
        int i = 0;
        while (i < r.form.size() && r.form.at(i).first != u"uc_id")
            ++i;
        // Guards the access below: if uc_id were missing or came last, i + 1 would be past the
        // end.
        QVERIFY(i + 1 < r.form.size());
        QCOMPARE(r.form.at(i + 1).first, QStringLiteral("uc_no"));
        QCOMPARE(r.field(QStringLiteral("uc_id")), QStringLiteral("9"));
        QCOMPARE(r.field(QStringLiteral("uc_no")), QStringLiteral("BTL/TS/2602/0007"));
        QCOMPARE(r.field(QStringLiteral("uc_tgl")), QStringLiteral("2026-02-10"));
        QCOMPARE(r.field(QStringLiteral("uc_ket")), QStringLiteral("Ganti Unit"));
        QCOMPARE(r.field(QStringLiteral("uc_nominal")), QStringLiteral("8000000.00"));
        QCOMPARE(r.field(QStringLiteral("uc_nom_pot")), QStringLiteral("2000000.00"));
        // The percentage is worked out again from the amounts: 2,000,000 / 8,000,000 = 25.
        QCOMPARE(r.field(QStringLiteral("uc_pot")), QStringLiteral("25"));
        // Deposits of 0 are sent as an empty value, not as 0.00.
        QCOMPARE(r.field(QStringLiteral("uc_nominal_ttp")), QString());
        QCOMPARE(snack::sekarang(jendela.get()), QStringLiteral("BTL/TS/2602/0007 — pembatalan diperbarui"));
        QTRY_COMPARE(kavera->entriLog(0),
                     QStringLiteral("ubah_pembatalan|BTL/TS/2602/0007 · Kontrak KTR/01 · Irfan (A-1)"));
    }

    // Categories that cannot be loaded: the note, and only the edited one's own category.
    void kategoriGagal()
    {
        kavera->server.jawab(kKategori, JawabanUji::json(j("{'status':false,'message':'Gagal'}")));
        FormPembatalan *f = buka(rekaman());
        QTRY_VERIFY_WITH_TIMEOUT(f->galatKategori().has_value(), 20000);
        QVERIFY(f->catatanKategori()->isVisibleTo(f));
        QCOMPARE(f->catatanKategori()->teks(), QStringLiteral("Kategori gagal dimuat"));
        QCOMPARE(f->pilihanKategori(), QStringList{"Kategori Lama"});
        // Destroys the first form before the second opens, so nothing is left of the edited
        // category. A new form has no category of its own and ends up with an empty list.
        jendela.reset();
        FormPembatalan *baru = buka();
        QTRY_VERIFY_WITH_TIMEOUT(baru->galatKategori().has_value(), 20000);
        QCOMPARE(baru->pilihanKategori(), QStringList());
    }

    // ---- pictures

    // Pictures for review (LOTWISE_GAMBAR names the folder): the picker, the form new, with
    // problems, ready and edited, wide and narrow, light and dark.
    void gambar()
    {
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        for (bool gelap : {false, true}) {
            for (int lebar : {1280, 600}) {
                uji::terapkanTema(gelap);
                // The ending of each file name, so that the pass for 1280 in dark saves
                // batal_baru_1280_gelap.png and no pass overwrites another.
                const QString akhir = QString::number(lebar) + (gelap ? u"_gelap.png"_qs : u"_terang.png"_qs);
                // Waits until nothing moves any more before it takes the picture, and gives false
                // if that or the saving fails. It looks up the window at each call, so it goes on
                // working after the window is replaced below.
                const auto simpan = [&](const QString &nama) {
                    return uji::tungguGerakDiam(jendela.get()) &&
                           diLatar(jendela.get()).save(keluar + u"/batal_"_qs + nama + u"_"_qs + akhir);
                };
                FormPembatalan *f = buka(std::nullopt, lebar);
                QTRY_VERIFY_WITH_TIMEOUT(f->nomorSelesai() >= 1 && f->pilihanKategori().size() == 2, 20000);
                QVERIFY(simpan(u"baru"_qs));
                PilihCalon *p = bukaPemilih(f);
                QTRY_VERIFY_WITH_TIMEOUT(!p->tampil().isEmpty(), 20000);
                QVERIFY(simpan(u"pemilih"_qs));
                // Index 2 in the date order is KTR/01, whose funds include deposits, so both
                // deduction fields are in the pictures.
                p->pilih(2);
                QTRY_VERIFY(!jendela->findChild<PilihCalon *>());
                QTRY_VERIFY_WITH_TIMEOUT(f->danaSelesai() == 1, 20000);
                ketik(f->fieldPotongan(), QStringLiteral("10000001"));
                ketik(f->fieldPotonganTitipan(), QStringLiteral("250000"));
                QVERIFY(simpan(u"masalah"_qs));
                f->setKategori(QStringLiteral("Mengundurkan Diri"));
                ketik(f->fieldKeterangan(), QStringLiteral("Konsumen mengundurkan diri"));
                ketik(f->fieldPotongan(), QStringLiteral("2500000"));
                // Takes the focus away, so the caret and focus frame do not show up in the
                // picture.
                f->fieldPotongan()->lineEdit()->clearFocus();
                QVERIFY(simpan(u"siap"_qs));
                auto *gulir = f->findChild<QScrollArea *>(QStringLiteral("kerangka.gulir"));
                gulir->verticalScrollBar()->setValue(gulir->verticalScrollBar()->maximum());
                QVERIFY(simpan(u"siap_bawah"_qs));
                gulir->verticalScrollBar()->setValue(0);
                // The recording hook would answer at once and leave no dialog to photograph.
                FormPembatalan::konfirmasi() = asli;
                f->simpan();
                QTRY_VERIFY(jendela->findChild<Kartu *>(QStringLiteral("batal.konfirmasi")));
                QVERIFY(simpan(u"konfirmasi"_qs));
                jendela->findChild<Kartu *>(QStringLiteral("batal.konfirmasi"))
                    ->findChild<Tombol *>(QStringLiteral("dialog.tidak"))
                    ->klik();
                QTRY_VERIFY(!jendela->findChild<Kartu *>(QStringLiteral("batal.konfirmasi")));
                // The edited form needs a clean start, so teardown and setup are run by hand
                // within the test. From here until it is assigned again, f points to a deleted
                // form.
                cleanup();
                init();
                // Needed again because init() has just applied the default theme. The refusal
                // below is also set after init(), which would otherwise overwrite it with a
                // success.
                uji::terapkanTema(gelap);
                kavera->server.jawab(kUpdate, JawabanUji::json(j("{'status':false,'message':'Nomor pembatalan sudah "
                                                                 "dipakai'}")));
                f = buka(rekaman(), lebar);
                QTRY_VERIFY_WITH_TIMEOUT(f->pilihanKategori().size() == 3, 20000);
                QVERIFY(simpan(u"ubah"_qs));
                // init() put the recording hook back, so this save is confirmed without a dialog
                // and goes straight to the refusal.
                f->simpan();
                QTRY_VERIFY_WITH_TIMEOUT(f->galatSimpan().has_value(), 20000);
                QVERIFY(simpan(u"ditolak"_qs));
                cleanup();
                // Leaves a working setup for the next pass, and after the last one for the
                // cleanup() that QTest itself calls.
                init();
            }
        }
        uji::terapkanTema();
    }
};

// Creates the application and runs the private slots as tests. The .moc file is included after it
// because a class with Q_OBJECT in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(FormPembatalanTest)
#include "form_pembatalan_test.moc"
