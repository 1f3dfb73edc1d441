/*
 * Drives the cancellation page inside its shell frame against a local stub server with canned
 * JSON, and compares rows, tiles, requests and dialogs with fixed expected values. Before a case
 * runs, init() sets up a fresh server, its answers and two replaced hooks, one for the form and
 * one for the date-range picker; buka() then builds the page and waits for its first load. Cases
 * act through the page's own methods and buttons, then read its state back. The count of finished
 * loads and the server's count of requests tell a real reload from a change made on rows already
 * loaded. cleanup() destroys the page before the server.
 */
#include <memory>

#include <QEnterEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include "app/daftar_halaman.h"
#include "gerak_uji.h"
#include "json_uji.h"
#include "kavera_uji.h"
#include "screens/home_screen.h"
#include "screens/pembatalan/form_pembatalan.h"
#include "screens/pembatalan/pembatalan_screen.h"
#include "screens/pembatalan/pembatalan_tabel.h"
#include "screens/pembatalan/rincian_batal.h"
#include "services/kavera_api.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/tabel_daftar.h"
#include "widgets/tampil_lebih.h"

using namespace lotwise;
using uji::j;
using uji::JawabanUji;

namespace {

// These paths are the keys for the stub server: an answer is set per path, and requests are
// counted and looked up by the same path. A path that differs from what the page asks would leave
// the request without its canned answer.
const QByteArray kProyek = "/api/Ctrl_11800_list/list_proyek";
const QByteArray kDaftar = "/api/v7/Pembatalan_penjualan/getAll";
const QByteArray kById = "/api/v7/Pembatalan_penjualan/getBy_id";

// Four cancellations, newest first as Kavera's order gives them after sorting: a contract ("k")
// with both deductions, a booking with a deduction from the deposits only, a booking refunded
// nothing, and one without a date.
const char *kDaftarBatal =
    "{'status':true,'list_pembatalan':["
    "{'uc_id':'901','uc_no':'BTL/TS/2603/0002','uc_tgl':'2026-03-10 10:00:00','tran_jns':'k','no_reff':'KTR/07',"
    "'uc_ket':'Ganti Unit','keterangan':'<b>Pindah</b> & kota','cus_nm':'Irfan Maulana','sprop_blok':'A-1',"
    "'sprop_cluster':'ANGGREK INDAH','usr_nm':'eko','uc_nominal':'10000000','uc_nom_pot':'2500000',"
    "'uc_pot':'25','uc_nominal_ttp':'1000000','uc_nom_pot_ttp':'500000'},"
    "{'uc_id':'902','uc_no':'BTL/TS/2603/0001','uc_tgl':'2026-03-02','tran_jns':'B','no_reff':'BK/12',"
    "'uc_ket':'Mengundurkan diri','cus_nm':'Siti Rahma','sprop_blok':'B-2','uc_nominal':'5000000',"
    "'uc_pot':'0','uc_nominal_ttp':'1000000','uc_nom_pot_ttp':'1000000'},"
    "{'uc_id':'903','uc_no':'BTL/TS/2512/0009','uc_tgl':'2025-12-20','tran_jns':'','no_reff':'BK/3',"
    "'uc_ket':'Mengundurkan diri','cus_nm':'Budi','sprop_blok':'C-3','usr_nm':'sari','uc_nominal':'3000000',"
    "'uc_nom_pot':'3000000','uc_pot':'100'},"
    "{'uc_id':'904','uc_no':'BTL/TS/0000','tran_jns':'K','no_reff':'KTR/2','cus_nm':'Andi',"
    "'uc_nominal':'1000000'}]}";

// The full record of 901 as getBy_id gives it (its number differs from the row's on purpose).
const char *kPenuh = "{'uc_id':'901','uc_no':'BTL/LAIN','uc_tgl':'2026-03-10','tran_jns':'K','no_reff':'KTR/07',"
                     "'tgl_reff':'2025-06-01','uc_ket':'Ganti Unit','keterangan':'Pindah unit','sprop_blok':'A-1',"
                     "'sprop_cluster':'ANGGREK INDAH','sprop_type':'36/72','cara_bayar_label':'KPR','bnk_nm':'BTN',"
                     "'mrk_nm':'DEWI LESTARI','usr_nm':'eko','approval_status':'Disetujui',"
                     "'nom_penjualan':'400000000','nom_bfee_diterima':'5000000','nom_angsuran_diterima':'5000000',"
                     "'uc_nominal':'10000000','uc_nominal_ttp':'1000000','uc_nom_pot':'2500000',"
                     "'uc_nom_pot_ttp':'500000','uc_pot':'25','nom_total_telah_kembali':'3000000',"
                     "'nom_saldo_kembali':'5000000'}";

// The record sits under 'pembatalan' beside a true status. rincian_data() sends the same envelope
// with an array in that place to reach the "tidak ditemukan" text.
QByteArray rekaman()
{
    return j("{'status':true,'pembatalan':") + j(kPenuh) + "}";
}

UserSession sesi()
{
    return uji::sesiPenjualan();
}

PembatalanPenjualan batal(const QByteArray &teks)
{
    return PembatalanPenjualan::fromJson(uji::objek(teks));
}

QStringList nomor(const QList<PembatalanPenjualan> &d)
{
    QStringList h;
    for (const PembatalanPenjualan &p : d)
        h.append(p.s("uc_no"));
    return h;
}

// A chip that carries a remove action gets " ×" after its label, so one string comparison covers
// both the wording and whether the filter can be removed from the bar.
QStringList labelAktif(const QList<FilterAktif> &aktif)
{
    QStringList h;
    for (const FilterAktif &f : aktif)
        h.append(f.label + (f.onHapus ? QStringLiteral(" ×") : QString()));
    return h;
}

// Maps the colour names used in the data tables to the active theme's tokens. The tokens are read
// at call time, so the expected colour follows the theme in force; a name not listed falls back to
// the normal text colour.
QColor warna(const QString &nama)
{
    const Tok &t = Tok::aktif();
    if (nama == u"redup")
        return t.teksRedup;
    if (nama == u"bahaya")
        return t.bahaya;
    if (nama == u"peringatan")
        return t.peringatan;
    if (nama == u"sukses")
        return t.sukses;
    return t.teks;
}

// "<title>=<text> (<sub>)" of each tile.
QStringList teksUbin(const PembatalanScreen *l)
{
    // A tile without a sub line gives just "label=value"; the brackets appear only when sub()
    // holds a text.
    QStringList h;
    for (const UbinAngka *u : l->ubin())
        h.append(u->label() + u'=' + u->nilai() + (u->sub() ? QStringLiteral(" (") + *u->sub() + u')' : QString()));
    return h;
}

// Reads the money lines from the built widgets, where teksRincian() checks the same lines as plain
// data. The first non-empty text in a row is taken as its label, and the amount comes from
// jumlah() as a bare number, without currency format.
QStringList labelDana(const RincianBatal *r)
{
    QStringList h;
    for (const SummaryRow *s : r->findChildren<SummaryRow *>()) {
        QString label;
        for (const TeksTema *t : s->findChildren<TeksTema *>())
            if (label.isEmpty())
                label = t->teks();
        h.append(label + u'=' + QString::number(s->jumlah()));
    }
    return h;
}

// The window as the shell shows it: on the page background.
QPixmap diLatar(QWidget *w)
{
    QPixmap pm(w->size());
    // DrawChildren alone leaves out the widget's own background, so the pixmap must be filled
    // first; otherwise the areas that no child paints would hold undefined pixels.
    pm.fill(Tok::aktif().latarHalaman);
    w->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
    return pm;
}

} // namespace

// Qt Test runs the private slots as cases, apart from the reserved names and the _data slots that
// feed them. State kept in the members is set back by init() and cleanup(), so a case must not
// rely on what an earlier one left.
class PembatalanScreenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    // Owns the frame and, through it, the page. Resetting it is how a case closes the page.
    std::unique_ptr<KontenShell> bingkai;
    // Points into bingkai and owns nothing, so it is set to null wherever bingkai is reset without
    // a new page following.
    PembatalanScreen *layar = nullptr;

    // What the page asked of the cancellation form: the project and the id of the record to
    // change ("" for a new one); the form answers `simpanForm`.
    QStringList panggilanForm;
    // Read when the replaced form is called, so a case can change it between two openings, as
    // buat() does.
    bool simpanForm = true;
    // What the date-range picker gives, and what it was offered.
    std::optional<RentangTanggal> rentangDipilih;
    // Stays empty until the picker is called, which lets periode() check that it was opened at
    // all.
    std::optional<PilihanRentang> pilihanDiberikan;
    // The page's own opener of the form, kept before the cases put theirs.
    uji::PenjagaHook penjaga;
    // formSungguhan() puts this one back to open the real form.
    PembatalanScreen::BukaForm formAsli;

    // Opens the page and returns once its first load has ended, so cases start with the rows in
    // place and jumlahSelesai() at 1. Answers that the first load should get must be set on the
    // server before this call. It stays outside the slots section because it is a helper, not a
    // case.
    void buka(int lebar = 1280, const QString &proyek = QStringLiteral("14"))
    {
        bingkai.reset(PembatalanScreen::halaman(sesi(), proyek));
        layar = qobject_cast<PembatalanScreen *>(bingkai->isi());
        QVERIFY(layar);
        bingkai->resize(lebar, 800);
        bingkai->show();
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() >= 1, 20000);
    }

    // Opens the detail of row k in the order shown, not in the order the server sent. It returns
    // as soon as the dialog exists; its own request may still be running, so callers wait for
    // keadaan() before they use the loaded record.
    RincianBatal *bukaRincian(int k = 0)
    {
        layar->rincian(layar->tampilUrut().at(k));
        RincianBatal *r = nullptr;
        // The check macro leaves its function with a bare return when it fails, which does not
        // compile in a function that returns a pointer. The void lambda around it gives that
        // return a place to go.
        [&] { QTRY_VERIFY((r = bingkai->window()->findChild<RincianBatal *>())); }();
        return r;
    }

private Q_SLOTS:
    // Runs once, ahead of the first init(). That order matters for formAsli: after init() the hook
    // already holds the test's replacement and the page's own opener could no longer be read from
    // it.
    void initTestCase()
    {
        // Dialog animations are cut to 1 ms, so waits for a dialog to appear or go are not spent
        // on motion.
        DialogMotion::durasiMs() = 1;
        formAsli = PembatalanScreen::pembukaForm();
    }

    void init()
    {
        // The server comes first, before a page exists that could send it a request. It is new for
        // each case, so request counts start at zero.
        kavera = std::make_unique<uji::KaveraUji>();
        uji::terapkanTema();
        // Two projects, so that gantiProyek() has somewhere to go; 14 is the one buka() opens by
        // default. The names are in capitals, while the page is expected to show "Taman Sari".
        kavera->server.jawab(kProyek, JawabanUji::json(j("{'status':true,'daftarProyek':[{'prj_id':'11','prj_nm':"
                                                         "'GRIYA ASRI'},{'prj_id':'14','prj_nm':'TAMAN SARI'}]}")));
        kavera->server.jawab(kDaftar, JawabanUji::json(j(kDaftarBatal)));
        kavera->server.jawab(kById, JawabanUji::json(rekaman()));
        panggilanForm.clear();
        simpanForm = true;
        // The opener is swapped through penjaga, which keeps the earlier value for pulihkan() in
        // cleanup().
        penjaga.ganti(PembatalanScreen::pembukaForm(),
                      [this](QWidget *, std::shared_ptr<KaveraApi>, Proyek p,
                             std::optional<PembatalanPenjualan> ubah) -> QCoro::Task<bool> {
                          // Written as "project|id|number" for an existing record and "project|"
                          // for a new one, for example "14|901|BTL/LAIN" and "14|". The number
                          // shows whether the form got the loaded record or the list row, since
                          // the two differ for 901.
                          panggilanForm.append(p.id + u'|' + (ubah ? ubah->id() + u'|' + ubah->s("uc_no") : QString()));
                          co_return simpanForm;
                      });
        rentangDipilih.reset();
        pilihanDiberikan.reset();
        // This picker returns without ever suspending, so its answer is there when pilihPeriode()
        // comes back and periode() can check the result without waiting. An empty rentangDipilih
        // acts as a cancelled picker.
        PembatalanScreen::pemilihRentang() = [this](QWidget *,
                                                    PilihanRentang p) -> QCoro::Task<std::optional<RentangTanggal>> {
            pilihanDiberikan = p;
            co_return rentangDipilih;
        };
    }

    // The order is the reverse of the setup: the page goes first, then the hook is restored, then
    // queued events are drained, and the server goes last, after the objects that talk to it.
    void cleanup()
    {
        bingkai.reset();
        layar = nullptr;
        penjaga.pulihkan();
        // Dialogs closed with the window hand their answers over on the event loop.
        for (int i = 0; i < 3; ++i) {
            // processEvents() does not by itself deliver deletions queued with deleteLater() at
            // this loop level, so they are sent explicitly. Handling one pass can queue more work,
            // hence the repeats.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        kavera.reset();
    }

    // ---- cells

    // The seven cells of a row: texts of both lines and the colour of the first.
    void sel_data()
    {
        QTest::addColumn<QByteArray>("baris");
        QTest::addColumn<QStringList>("teks");
        QTest::addColumn<QStringList>("warnaUtama");
        // Both money pairs are added up: 10.000.000 + 1.000.000 received and 2.500.000 + 500.000
        // deducted, which leaves 8.000.000. The lower-case 'k' still counts as a contract, the
        // time is dropped from the date, and the double space in the cluster name is kept while
        // its words are capitalised.
        QTest::newRow("kontrak")
            << j("{'uc_no':'BTL/01','uc_tgl':'2026-03-10 10:00:00','tran_jns':'k','no_reff':'KTR/07',"
                 "'uc_ket':'Ganti Unit','keterangan':'Pindah unit','cus_nm':'Irfan','sprop_blok':'A-1',"
                 "'sprop_cluster':'ANGGREK  INDAH','usr_nm':'eko','uc_nominal':'10000000','uc_nom_pot':'2500000',"
                 "'uc_pot':'25','uc_nominal_ttp':'1000000','uc_nom_pot_ttp':'500000'}")
            << QStringList{"BTL/01|10/03/2026", "Irfan|A-1 · Anggrek  Indah",
                           "Kontrak|KTR/07",    "Ganti Unit|Pindah unit",
                           "Rp 11.000.000|",    "Rp 3.000.000|25%",
                           "Rp 8.000.000|eko"}
            << QStringList{"teks", "teks", "bahaya", "teks", "teks", "peringatan", "sukses"};
        // Missing fields do not all look alike: no date leaves the second line empty, no category
        // gives a dash, and no money gives "Rp 0" for the received sum but a faded dash for
        // deduction and refund. Without a block the unit is the cluster alone, with no separator.
        QTest::newRow("booking kosong")
            << j("{'uc_no':'BTL/02','tran_jns':'','no_reff':'BK/1','cus_nm':'Budi','sprop_cluster':'melati',"
                 "'usr_nm':'sari'}")
            << QStringList{"BTL/02|", "Budi|Melati", "Booking|BK/1", "–|", "Rp 0|", "–|", "–|sari"}
            << QStringList{"teks", "teks", "peringatan", "teks", "teks", "redup", "redup"};
        // A kind other than K, here 'X', is shown as a booking. The deduction comes from the
        // deposits only, so uc_pot is 0 and no percent line is shown although Rp 1.000.000 is
        // deducted: 5.000.000 + 1.000.000 - 1.000.000 leaves 5.000.000.
        QTest::newRow("potongan titipan")
            << j("{'uc_no':'BTL/03','tran_jns':'X','sprop_blok':'C-3','uc_nominal':'5000000','uc_pot':'0',"
                 "'uc_nominal_ttp':'1000000','uc_nom_pot_ttp':'1000000'}")
            << QStringList{"BTL/03|", "|C-3", "Booking|", "–|", "Rp 6.000.000|", "Rp 1.000.000|", "Rp 5.000.000|"}
            << QStringList{"teks", "teks", "peringatan", "teks", "teks", "peringatan", "sukses"};
        // A deduction larger than the sum received is not cut off at zero: 1.000 - 3.000 is shown
        // as "Rp -2.000", in the faded colour and not in the green of a real refund. The 300% is
        // shown as given.
        QTest::newRow("kembali negatif")
            << j("{'uc_no':'BTL/04','tran_jns':'K','uc_nominal':'1000','uc_nom_pot':'3000','uc_pot':'300'}")
            << QStringList{"BTL/04|", "|", "Kontrak|", "–|", "Rp 1.000|", "Rp 3.000|300%", "Rp -2.000|"}
            << QStringList{"teks", "teks", "bahaya", "teks", "teks", "peringatan", "redup"};
    }

    void sel()
    {
        QFETCH(QByteArray, baris);
        QFETCH(QStringList, teks);
        QFETCH(QStringList, warnaUtama);
        const QList<QWidget *> sel = pembatalan::selBatal(batal(baris));
        QCOMPARE(sel.size(), 7);
        QStringList hasil;
        for (int i = 0; i < sel.size(); ++i) {
            const auto *t = qobject_cast<TeksDua *>(sel.at(i));
            QVERIFY(t);
            hasil.append(t->utama() + u'|' + t->kedua());
            QCOMPARE(t->warnaUtama(), warna(warnaUtama.at(i)));
            // Columns 4 to 6, the money columns, are the ones with the right-hand flag set.
            QCOMPARE(t->kanan(), i >= 4);
        }
        QCOMPARE(hasil, teks);
        // The cells were never put into a parent widget, so nothing else would delete them.
        qDeleteAll(sel);
    }

    // The reason shows whole in a tooltip after 500 ms, as written: text that looks like markup
    // is not taken as markup.
    void tooltipTeksBiasa()
    {
        QWidget latar;
        latar.resize(400, 100);
        auto *c = new pembatalan::SelKeterangan(QStringLiteral("Ganti Unit"),
                                                QStringLiteral("<b>Pindah</b> & <i>kota</i>"), &latar);
        c->setGeometry(10, 10, 300, 40);
        latar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&latar));
        QTextDocument doc;
        // Reading the tooltip as HTML and taking the plain text back must return the original
        // characters. Unescaped input would lose its <b> and <i> here.
        doc.setHtml(c->teksTooltip());
        QCOMPARE(doc.toPlainText(), QStringLiteral("<b>Pindah</b> & <i>kota</i>"));
        // The pointer is never really moved; the enter and leave events are sent by hand, which
        // starts and ends the tooltip delay. The retrying check below outlasts the 500 ms.
        QEnterEvent masuk(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
        QCoreApplication::sendEvent(c, &masuk);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), c->teksTooltip());
        QEvent keluar(QEvent::Leave);
        QCoreApplication::sendEvent(c, &keluar);
        QTRY_VERIFY(!QToolTip::isVisible());
        // Without a reason there is nothing to show.
        pembatalan::SelKeterangan tanpa{QString(), QString()};
        QCOMPARE(tanpa.teksTooltip(), QString());
        QCOMPARE(tanpa.utama(), QStringLiteral("–"));
    }

    // ---- the page

    // The start project, the request, the rows in their order, the tiles, the header line.
    void muat()
    {
        buka();
        QCOMPARE(layar->proyek()->id, QStringLiteral("14"));
        QCOMPARE(layar->fieldProyek()->nilai(), std::optional<QString>(QStringLiteral("Taman Sari")));
        const uji::PermintaanTercatat r = kavera->terakhirKe(kDaftar);
        QCOMPARE(r.field(QStringLiteral("prj_id")), QStringLiteral("14"));
        QCOMPARE(r.field(QStringLiteral("paginate")), QStringLiteral("false"));
        // The undated record comes last, after the oldest dated one.
        QCOMPARE(nomor(layar->tampilUrut()),
                 (QStringList{"BTL/TS/2603/0002", "BTL/TS/2603/0001", "BTL/TS/2512/0009", "BTL/TS/0000"}));
        // Sums over the four rows: received 11 + 6 + 3 + 1 = 21 million, deducted 3 + 1 + 3 + 0 =
        // 7 million, and the refund is the difference, 14 million. 903 has an empty kind and
        // counts as a booking; 'k' and 'K' both count as contracts.
        QCOMPARE(teksUbin(layar), (QStringList{"Pembatalan=4 (2 booking · 2 kontrak)", "Dana Diterima=Rp 21.000.000",
                                               "Potongan (Hangus)=Rp 7.000.000", "Dikembalikan=Rp 14.000.000"}));
        QVERIFY(layar->ubin().at(3)->sorot());
        QVERIFY(layar->tabel());
        QCOMPARE(layar->tabel()->barisDaftar().size(), 4);
        QCOMPARE(layar->tabel()->kaki()->teks(), QStringLiteral("Menampilkan 4 dari 4 pembatalan"));
        QVERIFY(layar->teksSubjudul().startsWith(QStringLiteral("Booking & kontrak yang dibatalkan  ·  diperbarui ")));
        QVERIFY(layar->tombolMuatUlang()->isEnabled());
        QVERIFY(layar->tombolBuat()->isEnabled());
        QVERIFY(!layar->lapisan()->sibuk());
    }

    // The project list empty: nothing chosen, nothing loaded, both buttons off.
    void tanpaProyek()
    {
        kavera->server.jawab(kProyek, JawabanUji::json(j("{'status':true,'daftarProyek':[]}")));
        // buka() cannot be used here: it waits for a finished load, and without a project no load
        // is started. The start project "14" is asked for, yet it is not taken because the list
        // does not contain it.
        bingkai.reset(PembatalanScreen::halaman(sesi(), QStringLiteral("14")));
        layar = qobject_cast<PembatalanScreen *>(bingkai->isi());
        bingkai->show();
        QTRY_VERIFY(kavera->server.jumlah(kProyek) >= 1);
        QVERIFY(uji::tungguJaringanSepi());
        QVERIFY(!layar->proyek());
        QVERIFY(!layar->tombolMuatUlang()->isEnabled());
        QVERIFY(!layar->tombolBuat()->isEnabled());
        QCOMPARE(layar->daftar()->objectName(), QStringLiteral("pembatalan.kosong"));
        // The methods are called directly, past the disabled buttons, to show that they check for
        // a project themselves.
        layar->segarkan();
        layar->buat();
        QCOMPARE(kavera->server.jumlah(kDaftar), 0);
        QVERIFY(panggilanForm.isEmpty());
    }

    // Kind, category and search narrow the rows and the tiles; the bar shows them; the reset
    // keeps the search; the sheet offers the categories of the loaded rows.
    void saringan()
    {
        buka();
        // With the period at "Semua" the chip has no remove action, so no " ×" follows it.
        QCOMPARE(labelAktif(layar->aktif()), QStringList{"Periode: Semua"});
        layar->pilihJenis(QStringLiteral("B"));
        QCOMPARE(nomor(layar->tampil()), (QStringList{"BTL/TS/2603/0001", "BTL/TS/2512/0009"}));
        QCOMPARE(teksUbin(layar).first(), QStringLiteral("Pembatalan=2 (2 booking · 0 kontrak)"));
        layar->pilihKategori(QStringLiteral("Mengundurkan diri"));
        QCOMPARE(labelAktif(layar->aktif()), (QStringList{"Periode: Semua", "Booking ×", "Mengundurkan diri ×"}));
        // Kind and category count; the period at "Semua" does not, although it has a chip.
        QCOMPARE(layar->barFilter()->jumlah(), 2);
        // The outer spaces are trimmed and the inner ones kept in cari(). The two words sit in
        // different fields of 903, cus_nm and sprop_blok, so the match cannot be a search for the
        // whole text within one field.
        layar->fieldCari()->setText(QStringLiteral("  budi   c-3 "));
        QCOMPARE(layar->cari(), QStringLiteral("budi   c-3"));
        QCOMPARE(nomor(layar->tampil()), QStringList{"BTL/TS/2512/0009"});
        layar->reset();
        QCOMPARE(layar->jenis(), QString());
        QVERIFY(!layar->kategori());
        // Still a single row after the reset: kind and category are gone, but the search for "budi
        // c-3" holds.
        QCOMPARE(nomor(layar->tampil()), QStringList{"BTL/TS/2512/0009"});
        layar->fieldCari()->setText(QStringLiteral("TIDAK ADA"));
        auto *p = layar->daftar()->findChild<PesanLaporan *>(QStringLiteral("pembatalan.tanpaBaris"));
        QVERIFY(p);
        QCOMPARE(p->judul(), QStringLiteral("Tidak ada pembatalan yang cocok"));
        QCOMPARE(p->pesan(), QStringLiteral("Ubah kata kunci, periode, atau saringan lainnya."));
        // A retry button would make no sense here: the load went well and only the filters leave
        // nothing to show.
        QVERIFY(!p->tombolCoba());
        QCOMPARE(teksUbin(layar).first(), QStringLiteral("Pembatalan=0 (0 booking · 0 kontrak)"));
        QCOMPARE(teksUbin(layar).last(), QStringLiteral("Dikembalikan=Rp 0"));

        // The sheet: period, kind, and the categories of the loaded rows in code order.
        QStringList judul;
        for (const BagianFilter &b : layar->bagian())
            judul.append(b.judul);
        QCOMPARE(judul, (QStringList{"Periode", "Yang dibatalkan", "Kategori"}));
        // isi() builds a new widget on each call and the caller takes it over, so the test holds
        // it in a unique_ptr.
        std::unique_ptr<QWidget> chip(layar->bagian().at(2).isi());
        QStringList label;
        for (const ChipPil *c : chip->findChildren<ChipPil *>())
            label.append(c->label() + (c->dipilih() ? QStringLiteral("*") : QString()));
        // The search still matches no row at this point, yet both categories are offered, because
        // they come from the loaded rows and not from the filtered ones. "Mengundurkan diri"
        // occurs twice in the data and once here; 904 has no category and adds no chip.
        QCOMPARE(label, (QStringList{"Semua*", "Ganti Unit", "Mengundurkan diri"}));
        std::unique_ptr<QWidget> jenis(layar->bagian().at(1).isi());
        label.clear();
        for (ChipPil *c : jenis->findChildren<ChipPil *>())
            label.append(c->label() + (c->dipilih() ? QStringLiteral("*") : QString()));
        QCOMPARE(label, (QStringList{"Semua*", "Booking", "Kontrak"}));
        // Chip 2 is "Kontrak", after "Semua" and "Booking"; clicking it acts on the page at once,
        // without a confirm step.
        jenis->findChildren<ChipPil *>().at(2)->klik();
        QCOMPARE(layar->jenis(), QStringLiteral("K"));
        // None of it asked Kavera again.
        QCOMPARE(kavera->server.jumlah(kDaftar), 1);
    }

    // A picked range becomes the custom period; a cancelled picker changes nothing; undated rows
    // show under "Semua" only; nothing is loaded.
    void periode()
    {
        buka();
        // rentangDipilih is still empty, so this first call is the cancelled one: the picker opens
        // with its limits and a proposed range ending today, and the period stays at "Semua".
        layar->pilihPeriode(Periode::kustom);
        QVERIFY(pilihanDiberikan);
        QCOMPARE(pilihanDiberikan->pertama, QDate(2018, 1, 1));
        QCOMPARE(pilihanDiberikan->terakhir, QDate(QDate::currentDate().year() + 1, 1, 1));
        QCOMPARE(pilihanDiberikan->awal.akhir, QDate::currentDate());
        QCOMPARE(layar->periode(), Periode::semua);
        rentangDipilih = RentangTanggal{QDate(2026, 3, 1), QDate(2026, 3, 10)};
        layar->pilihPeriode(Periode::kustom);
        QCOMPARE(layar->periode(), Periode::kustom);
        // Both ends of the range belong to it: 901 is dated 2026-03-10 10:00:00, on the last day,
        // and still shows in spite of its time part.
        QCOMPARE(nomor(layar->tampil()), (QStringList{"BTL/TS/2603/0002", "BTL/TS/2603/0001"}));
        QCOMPARE(labelAktif(layar->aktif()).first(), QStringLiteral("Periode: 01/03/2026 – 10/03/2026 ×"));
        // the picker opens on the range picked before
        layar->pilihPeriode(Periode::kustom);
        QCOMPARE(pilihanDiberikan->awal, *rentangDipilih);
        layar->pilihPeriode(Periode::tahunIni);
        // Only the undated row is checked, since which of the dated ones fall in the current year
        // depends on the day the test runs.
        QVERIFY(!nomor(layar->tampil()).contains(QStringLiteral("BTL/TS/0000")));
        // Choosing another period does not forget the custom range; it remains for the next
        // opening of the picker.
        QCOMPARE(layar->rentangKustom(), rentangDipilih);
        // Removing the period chip goes back to "Semua", which brings the undated row in again:
        // four rows.
        layar->aktif().first().onHapus();
        QCOMPARE(layar->periode(), Periode::semua);
        QCOMPARE(layar->tampil().size(), 4);
        QCOMPARE(kavera->server.jumlah(kDaftar), 1);
    }

    // Changing the project loads it and clears the category; period, kind, search and the row
    // limit stay.
    void gantiProyek()
    {
        buka();
        layar->pilihJenis(QStringLiteral("K"));
        layar->pilihKategori(QStringLiteral("Ganti Unit"));
        layar->setCari(QStringLiteral("irfan"));
        layar->setBatas(160);
        layar->pilihPeriode(Periode::tahunIni);
        Proyek lain;
        lain.id = QStringLiteral("11");
        lain.nama = QStringLiteral("GRIYA ASRI");
        layar->pilihProyek(lain);
        // Checked right after the call, without waiting: the category is cleared and the busy
        // state set before the answer arrives, so old choices and a second reload are out of the
        // way during the load.
        QVERIFY(!layar->kategori());
        QVERIFY(layar->memuat());
        QVERIFY(layar->lapisan()->sibuk());
        QVERIFY(!layar->tombolMuatUlang()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() == 2 && !layar->memuat(), 20000);
        // The stub answers by path and sends the same rows for either project, so the project id
        // in the request is what shows which one was loaded.
        QCOMPARE(kavera->terakhirKe(kDaftar).field(QStringLiteral("prj_id")), QStringLiteral("11"));
        QCOMPARE(layar->jenis(), QStringLiteral("K"));
        QCOMPARE(layar->cari(), QStringLiteral("irfan"));
        QCOMPARE(layar->batas(), 160);
        QCOMPARE(layar->periode(), Periode::tahunIni);
    }

    // 130 rows show 60 and a footer; the limit stays through a filter; a header click sorts
    // (ascending, descending, none).
    void urutDanBatas()
    {
        QByteArray banyak = "{'status':true,'list_pembatalan':[";
        // uc_nominal is i % 7, so the values repeat and many rows tie. The ties are what make the
        // sort checks below meaningful: they show the order kept among equal values.
        for (int i = 0; i < 130; ++i)
            banyak += (i ? "," : "") + QByteArray("{'uc_id':'") + QByteArray::number(i) + "','uc_no':'N" +
                      QByteArray::number(1000 + i) + "','tran_jns':'B','uc_nominal':'" + QByteArray::number(i % 7) +
                      "'}";
        banyak += "]}";
        kavera->server.jawab(kDaftar, JawabanUji::json(j(banyak.constData())));
        buka();
        QCOMPARE(layar->tabel()->barisDaftar().size(), 60);
        QCOMPARE(layar->tabel()->kaki()->teks(), QStringLiteral("Menampilkan 60 dari 130 pembatalan"));
        layar->setBatas(160);
        QCOMPARE(layar->tabel()->barisDaftar().size(), 130);
        layar->setCari(QStringLiteral("n10"));
        // A narrower search does not set the limit back to its first step of 60.
        QCOMPARE(layar->batas(), 160);
        layar->setCari(QString());
        layar->tabel()->klikJudul(4);
        QCOMPARE(layar->urut(), UrutTabel{}.klik(4));
        // Ascending by amount: N1000 is the first row with value 0. The last is N1125, because 125
        // = 17 * 7 + 6 is the highest index with the top value 6. Equal values thus keep their
        // loaded order.
        QCOMPARE(layar->tabel()->tampil().first().s("uc_no"), QStringLiteral("N1000"));
        QCOMPARE(layar->tabel()->tampil().last().s("uc_no"), QStringLiteral("N1125"));
        layar->klikKolom(4);
        // Descending starts with N1006, the first row with value 6 and not the last one, so ties
        // keep the loaded order in this direction too.
        QCOMPARE(layar->tabel()->tampil().first().s("uc_no"), QStringLiteral("N1006"));
        layar->klikKolom(4);
        // The third click drops the sort column and brings back the loaded order, which the tap
        // below depends on: row 1 is then the record with uc_id 1.
        QVERIFY(!layar->urut().adaKolom());
        QCOMPARE(layar->tabel()->tampil().first().s("uc_no"), QStringLiteral("N1000"));
        // The row taps open the detail of their record.
        layar->tabel()->ketuk(1);
        RincianBatal *r = nullptr;
        QTRY_VERIFY((r = bingkai->window()->findChild<RincianBatal *>()));
        QTRY_COMPARE(kavera->terakhirKe(kById).field(QStringLiteral("uc_id")), QStringLiteral("1"));
    }

    // A failed load shows its panel with a retry; the sheet keeps the categories of the rows
    // loaded before; the retry loads again. A "tidak ditemukan" refusal is an empty list.
    void gagal()
    {
        buka();
        kavera->server.jawab(kDaftar, JawabanUji::json(j("{'status':false,'message':'Akses <b>ditolak</b>'}")));
        layar->segarkan();
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() == 2, 20000);
        // Markup in the server's message is stripped before it is shown.
        QCOMPARE(layar->galat(), std::optional<QString>(QStringLiteral("Akses ditolak")));
        auto *p = qobject_cast<PesanLaporan *>(layar->daftar());
        QVERIFY(p);
        QCOMPARE(p->judul(), QStringLiteral("Gagal memuat pembatalan"));
        QCOMPARE(p->pesan(), QStringLiteral("Akses ditolak"));
        QVERIFY(p->tombolCoba());
        QVERIFY(!layar->tabel());
        // Three sections although the load failed: the category section still has the earlier rows
        // to draw from.
        QCOMPARE(layar->bagian().size(), 3);

        // The same false status as above, but a message with "tidak ditemukan" means there is
        // nothing to list, so no error is set.
        kavera->server.jawab(kDaftar, JawabanUji::json(j("{'status':false,'message':'Data tidak ditemukan'}")));
        p->tombolCoba()->klik();
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() == 3, 20000);
        QVERIFY(!layar->galat());
        // The panel is looked up again because the one in p belonged to the failed state. Its text
        // also differs from the one in saringan(): here the project has no rows at all, there the
        // filters hide them.
        auto *kosong = layar->daftar()->findChild<PesanLaporan *>(QStringLiteral("pembatalan.tanpaBaris"));
        QVERIFY(kosong);
        QCOMPARE(kosong->judul(), QStringLiteral("Belum ada pembatalan"));
        QCOMPARE(kosong->pesan(), QStringLiteral("Proyek ini belum punya booking atau kontrak yang dibatalkan."));
        QCOMPARE(teksUbin(layar).at(1), QStringLiteral("Dana Diterima=Rp 0"));
        // With no rows loaded there are no categories, and that section is left out of the sheet.
        QCOMPARE(layar->bagian().size(), 2);
    }

    // A load replaced by a later one changes nothing when it ends.
    void muatTerganti()
    {
        buka();
        // The gate holds the first answer back until buka() is called on it, which fixes the order
        // of arrival: the second request is answered first.
        auto pintu = std::make_shared<uji::PintuUji>();
        kavera->server.jawab(kDaftar, JawabanUji::json(j("{'status':false,'message':'Lambat'}")).ditahan(pintu));
        layar->segarkan();
        // The slow request must have reached the server before the answer is replaced below;
        // otherwise it could pick up the quick answer and nothing would be held back.
        QTRY_VERIFY(kavera->server.jumlah(kDaftar) == 2);
        kavera->server.jawab(kDaftar, JawabanUji::json(j("{'status':true,'list_pembatalan':[{'uc_id':'1',"
                                                         "'uc_no':'BARU'}]}")));
        layar->segarkan();
        // Two finished loads, not three: the first one and the replacement. The held request has
        // not ended yet, and once it does it must not count either.
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() == 2, 20000);
        QCOMPARE(nomor(layar->tampil()), QStringList{"BARU"});
        // the slow first answer arrives and is dropped
        pintu->buka();
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(layar->jumlahSelesai(), 2);
        QVERIFY(!layar->galat());
        QCOMPARE(nomor(layar->tampil()), QStringList{"BARU"});
    }

    // ---- the detail

    // The texts of a loaded record, and the lines that come and go.
    void teksRincian()
    {
        const PembatalanPenjualan penuh = batal(j(kPenuh));
        QStringList info;
        // The pairs come from a static function on the record alone, so the texts can be checked
        // without a dialog or a server.
        for (const auto &[label, nilai] : RincianBatal::barisInfo(penuh))
            info.append(label + u'=' + nilai);
        QCOMPARE(info, (QStringList{"Tanggal batal=Selasa, 10 Maret 2026", "Yang dibatalkan=Kontrak KTR/07",
                                    "Tanggal kontrak=01/06/2025", "Kategori=Ganti Unit", "Keterangan=Pindah unit",
                                    "Unit=A-1 · Anggrek Indah · 36/72", "Cara bayar=KPR · BTN",
                                    "Marketing=Dewi Lestari", "Dicatat oleh=eko · Disetujui"}));
        QStringList dana;
        for (const RincianBatal::BarisDana &d : RincianBatal::barisDana(penuh))
            dana.append(d.label + u'=' + QString::number(d.jumlah) + (d.tegas ? QStringLiteral("!") : QString()) +
                        (d.warna ? QStringLiteral(" ") + d.warna->warna(Tok::aktif()).name() : QString()));
        const QString kuning = Tok::aktif().peringatan.name();
        const QString hijau = Tok::aktif().sukses.name();
        // "!" marks the emphasised line, and a colour name follows where one is set. The total is
        // 5.000.000 + 5.000.000 + 1.000.000 = 11.000.000, the deduction 2.500.000 + 500.000 =
        // 3.000.000, and the refund 8.000.000, of which 3.000.000 is paid out and 5.000.000 is
        // left.
        QCOMPARE(dana, (QStringList{"Nilai penjualan=400000000", "Booking fee diterima=5000000",
                                    "Angsuran / uang muka diterima=5000000", "Titipan diterima=1000000",
                                    "Total dana diterima=11000000", "Potongan (hangus) · 25%=3000000 " + kuning,
                                    "Dikembalikan ke konsumen=8000000!", "Sudah dikembalikan=3000000 " + hijau,
                                    "Sisa pengembalian=5000000"}));

        // A bare booking: no reference date, payment way or marketing; "Dicatat oleh" empty; the
        // deposits-only deduction without a percent; nothing paid out, whatever the balance says.
        const PembatalanPenjualan polos = batal("{'tran_jns':'B','no_reff':'BK/1','uc_nominal':'5000000',"
                                                "'uc_nominal_ttp':'1000000','uc_nom_pot_ttp':'1000000',"
                                                "'uc_pot':'0','nom_saldo_kembali':'7'}");
        info.clear();
        for (const auto &[label, nilai] : RincianBatal::barisInfo(polos))
            info.append(label + u'=' + nilai);
        // Some lines stay when they have nothing to say: date, category and reason show a dash,
        // while unit and recorder stay empty. Reference date, payment way and marketing are left
        // out altogether.
        QCOMPARE(info, (QStringList{"Tanggal batal=–", "Yang dibatalkan=Booking BK/1", "Kategori=–", "Keterangan=–",
                                    "Unit=", "Dicatat oleh="}));
        dana.clear();
        for (const RincianBatal::BarisDana &d : RincianBatal::barisDana(polos))
            dana.append(d.label + u'=' + QString::number(d.jumlah) + (d.warna ? QStringLiteral(" w") : QString()));
        // The total still counts uc_nominal, 5.000.000 + 1.000.000, although no booking fee or
        // instalment line is shown for it. The balance of 7 in the record adds no line, because
        // nothing has been paid out.
        QCOMPARE(dana, (QStringList{"Titipan diterima=1000000", "Total dana diterima=6000000",
                                    "Potongan (hangus)=1000000 w", "Dikembalikan ke konsumen=5000000"}));
    }

    // Loading, loaded and failed: the body, "Ubah" and the header line that stays the row's.
    void rincian_data()
    {
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<QString>("galat");
        QTest::newRow("dimuat") << rekaman() << "";
        // The status is true but the record is an array and not an object; that counts as a failed
        // load with the page's own text after the prefix.
        QTest::newRow("bukan objek") << j("{'status':true,'pembatalan':[]}")
                                     << "Rincian tidak dapat dimuat: Data pembatalan tidak ditemukan.";
        QTest::newRow("ditolak") << j("{'status':false,'message':'Akses ditolak'}")
                                 << "Rincian tidak dapat dimuat: Akses ditolak";
    }

    void rincian()
    {
        QFETCH(QByteArray, jawaban);
        QFETCH(QString, galat);
        // The held answer keeps the dialog in its loading state for as long as the checks on that
        // state need.
        auto pintu = std::make_shared<uji::PintuUji>();
        kavera->server.jawab(kById, JawabanUji::json(jawaban).ditahan(pintu));
        buka();
        RincianBatal *r = bukaRincian();
        QCOMPARE(r->keadaan(), RincianBatal::Keadaan::memuat);
        QVERIFY(r->findChild<MemuatIsi *>());
        QVERIFY(!r->tombolUbah()->isEnabled());
        QCOMPARE(r->judul(), QStringLiteral("Rincian Pembatalan"));
        QCOMPARE(r->subjudul(), QStringLiteral("BTL/TS/2603/0002  ·  Irfan Maulana  ·  A-1 Anggrek Indah"));
        pintu->buka();
        QTRY_VERIFY_WITH_TIMEOUT(r->keadaan() != RincianBatal::Keadaan::memuat, 20000);
        QCOMPARE(kavera->terakhirKe(kById).field(QStringLiteral("uc_id")), QStringLiteral("901"));
        // The same header as before the load: the number stays the row's, even though the loaded
        // record says BTL/LAIN.
        QCOMPARE(r->subjudul(), QStringLiteral("BTL/TS/2603/0002  ·  Irfan Maulana  ·  A-1 Anggrek Indah"));
        if (galat.isEmpty()) {
            QCOMPARE(r->keadaan(), RincianBatal::Keadaan::siap);
            QVERIFY(r->tombolUbah()->isEnabled());
            // The nine lines are the ones teksRincian() lists for this same record.
            QCOMPARE(r->findChildren<QWidget *>(QStringLiteral("rincian.info.baris")).size(), 9);
            QCOMPARE(labelDana(r).at(5), QStringLiteral("Potongan (hangus) · 25%=3000000"));
        } else {
            QCOMPARE(r->keadaan(), RincianBatal::Keadaan::gagal);
            QCOMPARE(r->teksGalat(), galat);
            QVERIFY(!r->tombolUbah()->isEnabled());
            // Called past the disabled button: without a loaded record it must do nothing, which
            // the empty panggilanForm at the end confirms.
            r->ubah();
        }
        // "Tutup" closes it with nothing: no form
        r->tombolTutupKaki()->klik();
        QTRY_VERIFY(!bingkai->window()->findChild<RincianBatal *>());
        uji::tenang();
        QVERIFY(panggilanForm.isEmpty());
    }

    // "Ubah" hands the loaded record to the form with the chosen project; the page loads again
    // when the form saved, and not otherwise.
    void ubahDariRincian_data()
    {
        QTest::addColumn<bool>("simpan");
        QTest::newRow("disimpan") << true;
        QTest::newRow("batal") << false;
    }

    void ubahDariRincian()
    {
        QFETCH(bool, simpan);
        simpanForm = simpan;
        buka();
        RincianBatal *r = bukaRincian();
        QTRY_VERIFY_WITH_TIMEOUT(r->keadaan() == RincianBatal::Keadaan::siap, 20000);
        r->tombolUbah()->klik();
        // BTL/LAIN is the number from getBy_id, so the form was handed the loaded record and not
        // the list row, which has BTL/TS/2603/0002.
        QTRY_COMPARE(panggilanForm, QStringList{"14|901|BTL/LAIN"});
        if (simpan) {
            QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() == 2, 20000);
            QCOMPARE(kavera->server.jumlah(kDaftar), 2);
        } else {
            // settle: a reload would have been asked at once
            QVERIFY(uji::tungguJaringanSepi());
            QCOMPARE(kavera->server.jumlah(kDaftar), 1);
        }
    }

    // "Buat Pembatalan" opens the form without a record; true reloads.
    void buat()
    {
        buka();
        layar->tombolBuat()->klik();
        // Nothing after the bar: the form was opened without a record to change.
        QTRY_COMPARE(panggilanForm, QStringList{"14|"});
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() == 2, 20000);
        simpanForm = false;
        layar->tombolBuat()->klik();
        QTRY_COMPARE(panggilanForm.size(), 2);
        QVERIFY(uji::tungguJaringanSepi());
        // Still 2, the first load and the reload after the saved form; the second form returned
        // false and started none.
        QCOMPARE(kavera->server.jumlah(kDaftar), 2);
    }

    // With the page's own opener: the detail's "Ubah" opens the form on the loaded record, "Buat
    // Pembatalan" opens it for a new one; leaving it loads nothing.
    void formSungguhan()
    {
        // Replaces the test's opener set in init(); cleanup() puts the earlier state back through
        // penjaga.
        PembatalanScreen::pembukaForm() = formAsli;
        buka();
        RincianBatal *r = bukaRincian();
        QTRY_VERIFY_WITH_TIMEOUT(r->keadaan() == RincianBatal::Keadaan::siap, 20000);
        r->ubah();
        FormPembatalan *f = nullptr;
        QTRY_VERIFY((f = bingkai->window()->findChild<FormPembatalan *>()));
        QVERIFY(f->modeUbah());
        // The number again comes from the loaded record, this time read from the real form.
        QCOMPARE(f->nomor(), QStringLiteral("BTL/LAIN"));
        QTRY_VERIFY(!bingkai->window()->findChild<RincianBatal *>());
        f->tombolTutup()->klik();
        // Waiting until the first form is gone matters for the next search: findChild() could
        // otherwise return the closing form instead of the new one.
        QTRY_VERIFY(!bingkai->window()->findChild<FormPembatalan *>());
        layar->tombolBuat()->klik();
        QTRY_VERIFY((f = bingkai->window()->findChild<FormPembatalan *>()));
        QVERIFY(!f->modeUbah());
        // A QPointer turns null when its object is destroyed, so it can be tested after the page
        // is gone, where the plain f would dangle.
        QPointer<FormPembatalan> fp(f);
        // the form goes with its page
        bingkai.reset();
        layar = nullptr;
        QTRY_VERIFY(!fp);
        QCOMPARE(kavera->server.jumlah(kDaftar), 1);
    }

    // The detail goes with its page (a page closed at the end of a session).
    void rincianTutupDenganHalaman()
    {
        buka();
        // The detail may still be loading when the page is closed below, as bukaRincian() does not
        // wait for the record.
        QPointer<RincianBatal> r(bukaRincian());
        QVERIFY(r);
        QPointer<QWidget> jendela(bingkai->window());
        bingkai.reset();
        layar = nullptr;
        QTRY_VERIFY(!r);
        QVERIFY(panggilanForm.isEmpty());
    }

    // The page is registered: the shell's menus and the home tile make it with the project.
    void terdaftar()
    {
        // The registry is shared by the whole program, so it is emptied first, to show that
        // daftarkanHalaman() adds the page, and again at the end, so later cases do not find its
        // entries.
        RegistriHal::kosongkan();
        daftarkanHalaman();
        QVERIFY(RegistriHal::ada(Hal::pembatalan));
        std::unique_ptr<QWidget> w(RegistriHal::buat(KonteksHal{sesi(), Hal::pembatalan, QStringLiteral("11")}));
        auto *k = qobject_cast<KontenShell *>(w.get());
        QVERIFY(k);
        QCOMPARE(k->hal(), Hal::pembatalan);
        auto *l = qobject_cast<PembatalanScreen *>(k->isi());
        QVERIFY(l);
        // Exactly one load: a page made through the registry starts it by itself, with the project
        // from its context.
        QTRY_VERIFY_WITH_TIMEOUT(l->jumlahSelesai() == 1, 20000);
        QCOMPARE(l->proyek()->id, QStringLiteral("11"));
        RegistriHal::kosongkan();
    }

    // The narrow layout: icon buttons with their tooltips, cards under a sort bar.
    void sempit()
    {
        buka(600);
        // isVisibleTo() asks whether the widget would show if the frame did, so the answer depends
        // on the chosen layout and not on the state of the window on screen.
        QVERIFY(!layar->tombolMuatUlang()->isVisibleTo(bingkai.get()));
        QVERIFY(layar->ikonMuatUlang()->isVisibleTo(bingkai.get()));
        QVERIFY(layar->ikonBuat()->isVisibleTo(bingkai.get()));
        QCOMPARE(layar->ikonBuat()->toolTip(), QStringLiteral("Buat Pembatalan"));
        QCOMPARE(layar->ikonMuatUlang()->toolTip(), QStringLiteral("Muat Ulang"));
        // Waited for because the table may switch to its narrow form only after the layout has
        // settled.
        QTRY_VERIFY(layar->tabel()->kepala()->sempit());
        QVERIFY(layar->tabel()->kepala()->tombolUrut());
        QVERIFY(layar->tabel()->barisDaftar().first()->sempit());
    }

    // Pictures for review (LOTWISE_GAMBAR names the folder): the list, the filter sheet and the
    // detail, wide and narrow, light and dark.
    void gambar()
    {
        const QString keluar = uji::folderGambar();
        // Skipped unless a folder is given, so ordinary runs write no pictures.
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        for (bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            for (int lebar : {1280, 600}) {
                const QString akhir = QString::number(lebar) + (gelap ? u"_gelap.png"_qs : u"_terang.png"_qs);
                buka(lebar);
                bingkai->resize(lebar, lebar > 700 ? 800 : 900);
                // Motion must have ended before a picture is taken, otherwise a half-finished
                // transition would be in it.
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(diLatar(bingkai.get()).save(keluar + u"/pembatalan_daftar_"_qs + akhir));
                // The sheet with a kind and a category chosen (their chips on the bar too).
                layar->pilihJenis(QStringLiteral("K"));
                layar->pilihKategori(QStringLiteral("Ganti Unit"));
                layar->barFilter()->buka();
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(diLatar(bingkai.get()).save(keluar + u"/pembatalan_filter_"_qs + akhir));
                layar->barFilter()->lembar()->tutup();
                // The sheet has to be gone before the detail opens, or it would show in the next
                // picture.
                QTRY_VERIFY(!layar->barFilter()->lembar());
                layar->reset();
                RincianBatal *r = bukaRincian();
                QTRY_VERIFY_WITH_TIMEOUT(r->keadaan() == RincianBatal::Keadaan::siap, 20000);
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(diLatar(bingkai.get()).save(keluar + u"/pembatalan_rincian_"_qs + akhir));
                r->dialog()->tutup();
                QTRY_VERIFY(!bingkai->window()->findChild<RincianBatal *>());
                // Qt Test calls these two around the whole case and not around a pass of the loop,
                // so they are called by hand to give the next width a new page and server.
                cleanup();
                init();
                // init() applies the default theme, which would undo the dark one for the second
                // width.
                uji::terapkanTema(gelap);
            }
        }
        uji::terapkanTema();
    }
};

// Provides main() with the application object that the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp and not in a header.
QTEST_MAIN(PembatalanScreenTest)
#include "pembatalan_screen_test.moc"
