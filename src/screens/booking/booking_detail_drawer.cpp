/*
 * Builds the side drawer for one booking: a header made from the list row, which is there at once,
 * and a body that goes from a loading placeholder to panels or an error once the detail is
 * fetched. The functions in the booking namespace turn the models into plain label and value
 * lines, the helpers after them turn lines into widgets, and the drawer class decides when to
 * build and load. Its asynchronous work is kept apart by two counters: _putaran numbers the loads,
 * so a late answer is dropped, and _bukaan changes at a close, so work begun before it no longer
 * touches the drawer. Header and body are rebuilt from the stored state, so that state must be set
 * before they are built.
 */
#include "screens/booking/booking_detail_drawer.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ikon.h"
#include "models/penjualan.h"
#include "screens/berkas_konsumen.h"
#include "screens/booking/booking_rows.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "services/master_data.h"
#include "services/peran.h"
#include "services/spr.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/pickers.h"
#include "widgets/pratinjau_pdf.h"
#include "widgets/snack.h"
#include "widgets/tata_kartu.h"

namespace lotwise {

// ---------------------------------------------------------------------------------------------
// The lines of the panels

namespace booking {

namespace {

} // namespace

// Zero counts as "no amount" and becomes a dash; a negative amount still goes through rupiah.
QString jumlah(qint64 n)
{
    return n != 0 ? rupiah(n) : QStringLiteral("–");
}

// The phone line takes cus_hp and falls back to cus_telp when that is empty. Empty values are not
// left out here: barisDetail shows them as a dash, so the panel keeps the same six lines for every
// customer.
QList<BarisDetail> konsumen(const BookingDetail &d)
{
    const QString hp = d.s("cus_hp");
    return {
        {QStringLiteral("Nama"), d.s("cus_nm"), false, true},
        {QStringLiteral("Kode"), d.s("cus_kd")},
        {QStringLiteral("No. Identitas"), d.s("cus_identitas")},
        {QStringLiteral("No. HP"), hp.isEmpty() ? d.s("cus_telp") : hp},
        {QStringLiteral("Profesi"), d.s("cus_profesi")},
        {QStringLiteral("Alamat"), d.s("cus_alm")},
    };
}

// Mixes two sources: the project name comes from the loaded detail, while block, cluster, type and
// tags come from the list row. The caller therefore has to pass a row and a detail of the same
// booking.
QList<BarisDetail> unit(const BookingRingkas &b, const BookingDetail &d)
{
    return {
        {QStringLiteral("Proyek"), d.s("prj_nm")},
        {QStringLiteral("Blok"), b.blok + QStringLiteral(" · ") + b.cluster, false, true},
        {QStringLiteral("Tipe"), b.tipe},
        {QStringLiteral("Kategori"), gabungIsi({b.subkategori, b.tag}, QStringLiteral(" · "))},
    };
}

QList<BarisDetail> harga(const BookingDetail &d)
{
    const qint64 jual = d.n("book_nom_jual");
    const qint64 tanah = d.n("book_nom_tb");
    const qint64 diskon = d.n("book_disc");
    const qint64 ppn = d.n("book_ppn");
    const qint64 lain = d.n("book_nom_disc2");
    // Amounts whose sum leaves qint64 give no price: the parts are still listed.
    const std::optional<qint64> h = d.hargaJual();
    // Discounts arrive as positive numbers, so the minus sign is put in front as text; a discount
    // of 5000 is passed to jumlah as 5000 and not as -5000.
    const QString kurang = QStringLiteral("− ");

    QList<BarisDetail> hasil;
    hasil.append({QStringLiteral("Cara bayar"), d.s("crbyr_nama")});
    hasil.append({QStringLiteral("Harga jual"), h ? rupiah(*h) : QStringLiteral("Tidak dapat dihitung"), false, true});
    // The breakdown appears when the computed price differs from the bare unit price. An empty
    // optional compares unequal to any number, so it also appears when the price could not be
    // computed. With a price of 550 and a unit price of 500 the parts are listed; with 500 and 500
    // they would add nothing and are skipped.
    if (h != jual) {
        hasil.append({QStringLiteral("   · Harga unit"), jumlah(jual), true});
        if (tanah > 0)
            hasil.append({QStringLiteral("   · Tambahan tanah"), jumlah(tanah), true});
        if (diskon > 0)
            hasil.append({QStringLiteral("   · Diskon"), kurang + jumlah(diskon), true});
        if (ppn > 0)
            hasil.append({QStringLiteral("   · PPN"), jumlah(ppn), true});
        if (lain > 0)
            hasil.append({QStringLiteral("   · Biaya lain"), jumlah(lain), true});
    }
    // The total to be billed is listed together with the down payment discount; without such a
    // discount neither line appears.
    if (const qint64 discUm = d.n("disc_um"); discUm > 0) {
        hasil.append({QStringLiteral("Diskon uang muka"), kurang + jumlah(discUm)});
        hasil.append({QStringLiteral("Total tagihan"), jumlah(d.n("nom_jual_total")), false, true});
    }
    hasil.append({QStringLiteral("Uang muka"), jumlah(d.n("nom_total_um"))});
    // The payment code changes the label alone: "42" gives "Plafon KPR" and any other code gives
    // "Angsuran", while the amount is nom_kpr in both cases.
    hasil.append(
        {d.s("cr_byr") == u"42" ? QStringLiteral("Plafon KPR") : QStringLiteral("Angsuran"), jumlah(d.n("nom_kpr"))});
    hasil.append({QStringLiteral("Booking fee"),
                  jumlah(d.n("book_nom")) + QStringLiteral("  (") + d.s("book_exclude_status").toLower() + u')'});
    // This line and the two after it depend on a positive amount, so zero leaves the line out
    // instead of showing a dash as "Uang muka" does.
    if (const qint64 titipan = d.n("nom_titipan"); titipan > 0)
        hasil.append({QStringLiteral("Titipan"), jumlah(titipan) + QStringLiteral("  (di luar harga jual)")});
    if (const qint64 bayar = d.n("book_nom_bayar"); bayar > 0)
        hasil.append({QStringLiteral("Terbayar"), jumlah(bayar)});
    if (const qint64 saldo = d.n("book_nom_saldo"); saldo > 0)
        hasil.append({QStringLiteral("Saldo"), jumlah(saldo)});
    return hasil;
}

QList<BarisDetail> marketing(const BookingDetail &d)
{
    QList<BarisDetail> hasil{
        {QStringLiteral("Marketing"), gabungIsi({d.s("mrk_nm"), d.s("mrk_group")}, QStringLiteral(" · "))},
        {QStringLiteral("Koordinator"), d.s("comrk_nm")},
        {QStringLiteral("Diinput oleh"), d.s("usr_nm")},
    };
    if (const QString ket = d.s("book_ket"); !ket.isEmpty())
        hasil.append({QStringLiteral("Keterangan"), ket});
    return hasil;
}

// The gift row is read without relying on its field names: every value that gives a text is
// joined, except one equal to the booking's id. For booking "B1", a row with the values "B1",
// "Kulkas" and "" gives "Kulkas". A row without values, or with nothing but the id, gives an empty
// string.
QString hadiah(const Baris &baris, const QString &bookId)
{
    if (baris.kosong())
        return {};
    QStringList bagian;
    for (const auto &kv : baris.objek()) {
        const QString teks = baca::s(&kv.value());
        if (!teks.isEmpty() && teks != bookId)
            bagian.append(teks);
    }
    return bagian.join(QStringLiteral(" · "));
}

// Either date may be missing: the separator appears only between two present parts, and with
// neither date the result is empty.
QString keteranganTanggal(const BookingRingkas &b)
{
    QStringList bagian;
    if (b.tanggal)
        bagian.append(QStringLiteral("Booking ") + tanggalPanjang(b.tanggal->date()));
    if (b.jatuhTempo)
        bagian.append(QStringLiteral("jatuh tempo ") + dmy(b.jatuhTempo->date()));
    return bagian.join(QStringLiteral("  ·  "));
}

QString tandaOffline(const QDateTime &sejak)
{
    return QStringLiteral("offline, data ") + dmy(sejak.date()) + u' ' + jam(sejak);
}

// Uses nothing but the list row, which is why a booking can be shared while its detail is still
// loading or after the load failed.
LampiranChat lampiran(const BookingRingkas &b)
{
    return {QStringLiteral("booking"), b.id, b.nomor, gabungIsi({b.konsumen, b.blok}, QStringLiteral(" · ")),
            b.proyekId};
}

} // namespace booking

// ---------------------------------------------------------------------------------------------
// The detail body

namespace {

// Width of the drawer in a window that is not narrow; sizeHint uses the window's own width
// otherwise.
constexpr int kLebarLaci = 580;

// The project of that id among those the user may open, or none.
QCoro::Task<std::optional<Proyek>> proyekAkses(UserSession session, QString prjId)
{
    // The session and the id are taken by value because this coroutine may suspend here, after
    // which a caller's temporaries could be gone. A failure passes on to the caller; both callers
    // await this inside a try block.
    const QList<Proyek> akses = co_await InfoAkun::akses(std::move(session));
    for (const Proyek &p : akses)
        if (p.id == prjId)
            co_return p;
    co_return std::nullopt;
}

// Builds one label and value line. A subdued line (redup) wins over a bold one (tebal): when both
// are set, the value gets the small secondary style.
QWidget *barisDetail(const BarisDetail &b, bool sempit, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    GayaTeksTema gLabel = b.redup ? GayaTeksTema::dengan(12.5, 400, &Tok::teksRedup, 0, Qt::AlignLeft | Qt::AlignTop)
                                  : GayaTeksTema::dengan(13, 400, &Tok::teksSekunder, 0, Qt::AlignLeft | Qt::AlignTop);
    GayaTeksTema gNilai;
    if (b.redup)
        gNilai = GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder, 0, Qt::AlignLeft | Qt::AlignTop);
    else if (b.tebal)
        gNilai = GayaTeksTema::dengan(13.5, 700, &Tok::aksenTeks, 0, Qt::AlignLeft | Qt::AlignTop);
    else
        gNilai = GayaTeksTema::dengan(13.5, 500, &Tok::teks, 0, Qt::AlignLeft | Qt::AlignTop);
    auto *label = new TeksTema(b.label, gLabel, w);
    // The fixed label width makes the values of separate lines start in the same column, since
    // each line has a layout of its own.
    label->setFixedWidth(sempit ? 112 : 150);
    label->setObjectName(QStringLiteral("label"));
    auto *nilai = new TeksTema(b.nilai.isEmpty() ? QStringLiteral("–") : b.nilai, gNilai, w);
    nilai->setObjectName(QStringLiteral("nilai"));
    h->addWidget(label, 0, Qt::AlignTop);
    h->addWidget(nilai, 1);
    return w;
}

// A schedule-like line: number, kind, date and amount in the columns 24 : 3 : 2 : 3.
QWidget *barisJadwal(qint64 nomor, const QString &jenis, const std::optional<QDateTime> &tanggal, qint64 nominal,
                     int bobotJenis, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    auto *no = new TeksTema(QString::number(nomor), GayaTeksTema::dengan(12.5, 400, &Tok::teksRedup), w);
    no->setFixedWidth(24);
    auto *j = new TeksTema(jenis, GayaTeksTema::dengan(13, bobotJenis, &Tok::teks), w);
    // A missing date still gets an empty text widget, so the amount stays in its column.
    auto *t = new TeksTema(tanggal ? dmy(tanggal->date()) : QString(),
                           GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder), w);
    auto *n = new TeksTema(QStringLiteral("Rp ") + ribuan(nominal),
                           GayaTeksTema::dengan(13, 600, &Tok::teks, 1, Qt::AlignRight | Qt::AlignVCenter), w);
    n->setObjectName(QStringLiteral("nominal"));
    for (QWidget *x : {static_cast<QWidget *>(j), static_cast<QWidget *>(t), static_cast<QWidget *>(n)})
        x->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h->addWidget(no);
    h->addWidget(j, 3);
    h->addWidget(t, 2);
    h->addWidget(n, 3);
    return w;
}

QWidget *barisDokumen(const DokumenDetail &d, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    auto *ik = d.ada ? new IkonLabel(QStringLiteral("check_circle"), 17, &Tok::sukses, w)
                     : new IkonLabel(QStringLiteral("radio_button_unchecked"), 17, &Tok::teksRedup, w);
    // The object name tells the two states apart for code that looks widgets up by name.
    ik->setObjectName(d.ada ? QStringLiteral("ada") : QStringLiteral("belum"));
    h->addWidget(ik);
    h->addSpacing(10);
    h->addWidget(new TeksTema(d.nama, GayaTeksTema::dengan(13, 400, &Tok::teks, 0), w), 1);
    if (d.wajib)
        h->addWidget(new Pill(QStringLiteral("Wajib"), WarnaTema(&Tok::peringatan), w));
    return w;
}

Panel *panel(const QString &judul, const QString &ikon, QList<QWidget *> anak, bool sempit, QWidget *parent)
{
    IsiPanel isi;
    isi.judul = judul;
    isi.ikon = ikon;
    isi.anak = std::move(anak);
    isi.ruang = sempit ? 14 : 18;
    isi.jarak = 10;
    auto *p = new Panel(isi, parent);
    // The object name is the full title, counters included, so for the schedule and document
    // panels it changes with the data, as in "Kelengkapan Dokumen · 3/5".
    p->setObjectName(judul);
    return p;
}

// Builds the whole scrollable body for one loaded detail and returns it without a parent;
// _isiBadan hands it to the switcher. Payment schedule, deposits and gifts get a panel only when
// they have entries. The document panel is built even with no documents, because it carries the
// button that opens the documents dialog.
QWidget *isiDetail(const BookingRingkas &b, const BookingDetail &d, std::function<void()> kelolaBerkas, bool sempit)
{
    auto *gulir = new QScrollArea;
    gulir->setObjectName(QStringLiteral("isiDetail"));
    gulir->setFrameShape(QFrame::NoFrame);
    gulir->setWidgetResizable(true);
    gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *isi = new QWidget;
    // Card edges 14 apart, 20 (12) in from the sides, 18 from the top and 30 from the end.
    auto *v = new TataKartu(isi, 14);
    const int sisi = sempit ? 12 : 20;
    v->setContentsMargins(sisi, 18, sisi, 30);

    const auto baris = [&](const QList<BarisDetail> &daftar) {
        QList<QWidget *> hasil;
        for (const BarisDetail &x : daftar)
            hasil.append(barisDetail(x, sempit, isi));
        return hasil;
    };
    v->tambah(panel(QStringLiteral("Konsumen"), QStringLiteral("person"), baris(booking::konsumen(d)), sempit, isi));
    v->tambah(panel(QStringLiteral("Unit"), QStringLiteral("home"), baris(booking::unit(b, d)), sempit, isi));
    v->tambah(
        panel(QStringLiteral("Harga & Pembayaran"), QStringLiteral("payments"), baris(booking::harga(d)), sempit, isi));
    v->tambah(
        panel(QStringLiteral("Marketing"), QStringLiteral("support_agent"), baris(booking::marketing(d)), sempit, isi));

    if (!d.jadwalPembayaranCicilan.isEmpty()) {
        QList<QWidget *> anak;
        for (const TerminDetail &t : d.jadwalPembayaranCicilan)
            anak.append(barisJadwal(t.termin, t.jenis, t.tanggal, t.subtotal, 500, isi));
        v->tambah(panel(QStringLiteral("Jadwal Pembayaran · %1 termin").arg(d.jadwalPembayaranCicilan.size()),
                        QStringLiteral("calendar_month"), anak, sempit, isi));
    }
    if (!d.jadwalPembayaranTitipan.isEmpty()) {
        QList<QWidget *> anak;
        for (const TitipanDetail &t : d.jadwalPembayaranTitipan)
            anak.append(barisJadwal(t.termin, t.jenis, t.tanggal, t.nominal, 400, isi));
        v->tambah(panel(QStringLiteral("Uang Titipan"), QStringLiteral("savings"), anak, sempit, isi));
    }

    {
        const QList<DokumenDetail> &dok = d.kelengkapanDokumenKonsumen;
        // Counts the documents marked present for the title: with 3 of 5 present it ends in "3/5",
        // and with an empty list in "0/0".
        const auto ada = std::count_if(dok.cbegin(), dok.cend(), [](const DokumenDetail &x) { return x.ada; });
        QList<QWidget *> anak;
        auto *tombol = new Tombol(QStringLiteral("Kelola Berkas"), std::move(kelolaBerkas), isi, GayaTombol::tonal(),
                                  QStringLiteral("file_upload"));
        tombol->setObjectName(QStringLiteral("kelolaBerkas"));
        // The wrapper's trailing stretch takes the spare width, so the button keeps its natural
        // size at the left instead of filling the panel.
        auto *bungkus = new QWidget(isi);
        auto *hb = new QHBoxLayout(bungkus);
        hb->setContentsMargins(0, 0, 0, 0);
        hb->addWidget(tombol);
        hb->addStretch(1);
        anak.append(bungkus);
        for (const DokumenDetail &x : dok)
            anak.append(barisDokumen(x, isi));
        v->tambah(panel(QStringLiteral("Kelengkapan Dokumen · %1/%2").arg(ada).arg(dok.size()),
                        QStringLiteral("folder"), anak, sempit, isi));
    }

    if (!d.listHadiah.isEmpty()) {
        QList<QWidget *> anak;
        for (const Baris &h : d.listHadiah)
            anak.append(new TeksTema(booking::hadiah(h, b.id), GayaTeksTema::dengan(13, 400, &Tok::teks, 0), isi));
        v->tambah(panel(QStringLiteral("Hadiah"), QStringLiteral("card_giftcard"), anak, sempit, isi));
    }
    gulir->setWidget(isi);
    gulir->viewport()->setAutoFillBackground(false);
    isi->setAutoFillBackground(false); // setWidget turned it on: the drawer's background shows through
    return gulir;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// BookingDetailDrawer

BookingDetailDrawer::BookingDetailDrawer(BookingRingkas baris, std::shared_ptr<KaveraApi> api, QWidget *parent)
    : QWidget(parent)
    , _baris(std::move(baris))
    , _api(std::move(api))
{
    setObjectName(QStringLiteral("detailBooking"));
    setAttribute(Qt::WA_StyledBackground, false);
    _kepala = new QWidget(this);
    _kepala->setObjectName(QStringLiteral("kepala"));
    // The header's height follows its content (a rebuilt header shows its parts a turn later).
    _kepala->installEventFilter(this);

    GayaArahSwitcher gs;
    gs.jarak = 0;
    gs.penuh = true;
    _badan = new ArahSwitcher(this, gs);

    // Has to come before the header and body are built, because both choose their margins and text
    // sizes by _sempit.
    _sempit = Layar::sempit(this);
    _isiKepala();
    _isiBadan();
    // The returned notifier is kept in a member because Qt ends the subscription when that object
    // is destroyed; the callback, which uses this drawer, thus stops with it.
    _pantauOffline = KaveraApi::offlineSejak.addNotifier([this] { _perbaruiOffline(); });
    muatDetail();
    _muatJabatan();
}

BookingDetailDrawer::~BookingDetailDrawer() = default;

// Inside a shell that holds this widget as its drawer, the shell's state decides. Anywhere else
// the widget's own visibility does.
bool BookingDetailDrawer::terbuka() const
{
    if (auto *k = qobject_cast<KontenShell *>(parentWidget()); k && k->laci() == this)
        return k->laciTerbuka();
    return isVisible();
}

// Switches the drawer to another list row. The header is redrawn even for the same id, since
// status or dates may have changed, but the detail is fetched again only for a different id. While
// the drawer is closed that fetch is put off through _perluMuat until _laciBerubah reports the
// next opening.
void BookingDetailDrawer::setBaris(BookingRingkas baris)
{
    const bool lain = baris.id != _baris.id;
    _baris = std::move(baris);
    _isiKepala();
    if (!lain)
        return;
    if (terbuka())
        muatDetail();
    else
        _perluMuat = true;
}

QSize BookingDetailDrawer::sizeHint() const
{
    // A narrow window gives the drawer its whole width.
    const QWidget *jendela = window();
    if (_sempit && jendela)
        return {jendela->width(), 600};
    return {kLebarLaci, 600};
}

// Keeps the drawer listening to the shell it currently sits in. On a change of parent the old
// shell is disconnected first, so its openings and closings no longer reach this drawer; a parent
// that is not a shell leaves _bingkai null and nothing connected.
bool BookingDetailDrawer::event(QEvent *e)
{
    if (e->type() == QEvent::ParentChange) {
        if (_bingkai)
            disconnect(_bingkai, nullptr, this, nullptr);
        _bingkai = qobject_cast<KontenShell *>(parentWidget());
        if (auto *k = qobject_cast<KontenShell *>(_bingkai.data()))
            connect(k, &KontenShell::laciBerubah, this, [this](bool buka) { _laciBerubah(buka); });
    }
    return QWidget::event(e);
}

bool BookingDetailDrawer::eventFilter(QObject *o, QEvent *e)
{
    // The event is only observed: it still goes on to the base class and to the header, while
    // _tata gives the header its new height and the body the rest.
    if (o == _kepala && e->type() == QEvent::LayoutRequest)
        _tata();
    return QWidget::eventFilter(o, e);
}

// Handles both directions of the drawer. Closing invalidates the work in progress and marks the
// content as stale; opening then starts over with fresh state. An opening with nothing marked
// stale returns early and keeps what is already shown or loading.
void BookingDetailDrawer::_laciBerubah(bool buka)
{
    if (!buka) {
        // What the drawer showed goes with it; running work finishes silently.
        ++_bukaan;
        _perluMuat = true;
        return;
    }
    if (!_perluMuat)
        return;
    _perluMuat = false;
    // These flags must be reset here: an action that was running at the close sees a changed
    // _bukaan and returns without clearing its own flag. Left set, they would keep the buttons
    // disabled in the new opening. The input right is withdrawn too, until _muatJabatan has
    // answered again.
    _membuatSpr = false;
    _mengubah = false;
    _bolehInput = false;
    _isiKepala();
    muatDetail();
    _muatJabatan();
}

// Starts a new load and shows the loading state at once. The old detail is cleared before the
// buttons and body are updated, so the actions that need a detail are disabled until the answer is
// in. Also serves as the retry of the error view.
void BookingDetailDrawer::muatDetail()
{
    const int putaran = ++_putaran;
    _memuat = true;
    _galat.clear();
    _detail.reset();
    _perbaruiTombol();
    _isiBadan();
    // The returned task is dropped on purpose of the call's form: a QCoro task starts running
    // immediately and goes on without its handle, and the result comes back through the members
    // and detailSelesai.
    _muat(_baris.id, putaran);
}

QCoro::Task<void> BookingDetailDrawer::_muat(QString id, int putaran)
{
    // The drawer can be destroyed while the request is under way, so after the await this pointer
    // is tested before any member is read.
    QPointer<BookingDetailDrawer> hidup(this);
    std::optional<BookingDetail> hasil;
    QString galat;
    try {
        hasil = co_await _api->fetchBookingDetail(id);
    } catch (...) {
        galat = pesanGalat(std::current_exception());
    }
    // Drops the answer of an overtaken load. If load 4 starts while load 3 is waiting, the answer
    // to 3 finds _putaran at 4 and leaves the state alone. Closing does not change _putaran, so an
    // answer arriving after a close is still stored; the next opening loads again anyway.
    if (!hidup || putaran != _putaran)
        co_return;
    _memuat = false;
    _detail = std::move(hasil);
    _galat = galat;
    _perbaruiTombol();
    _isiBadan();
    Q_EMIT detailSelesai();
}

// Finds out whether the user may edit sales, which decides if the edit button is visible. It is
// tied to the opening (_bukaan) and not to a load, so fetching the detail again does not disturb
// it. Any failure counts as no right, and the button stays hidden.
QCoro::Task<void> BookingDetailDrawer::_muatJabatan()
{
    QPointer<BookingDetailDrawer> hidup(this);
    const int bukaan = _bukaan;
    // A copy, so that the code after the await needs neither the drawer nor its API object.
    const UserSession session = _api->session;
    bool boleh = false;
    try {
        const QString jabatan = co_await InfoAkun::jabatan(session);
        boleh = InfoAkun::bolehInput(session, jabatan);
    } catch (...) {
        boleh = false;
    }
    if (!hidup || bukaan != _bukaan)
        co_return;
    _bolehInput = boleh;
    _perbaruiTombol();
}

// Rebuilds the header from the row, the width mode and the current flags. It runs at construction,
// for a new row, at a reopening and when the width mode changes.
void BookingDetailDrawer::_isiKepala()
{
    const bool sempit = _sempit;
    // The old layout has to go first, because Qt does not install a second layout on a widget that
    // already has one. The children are then deleted at once, so the button and label members must
    // not be used until they are assigned again below.
    delete _kepala->layout();
    for (QWidget *w : _kepala->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        delete w;

    auto *h = new QHBoxLayout(_kepala);
    if (sempit)
        h->setContentsMargins(16, 14, 6, 18);
    else
        h->setContentsMargins(26, 22, 14, 18);
    h->setSpacing(0);
    auto *kolom = new QVBoxLayout;
    kolom->setSpacing(0);
    h->addLayout(kolom, 1);

    auto *status =
        new Pill(_baris.statusLabel, WarnaTema(booking::warnaHex(_baris.statusWarna, Tok::aktif().teksRedup)), _kepala);
    status->setObjectName(QStringLiteral("status"));
    kolom->addWidget(status, 0, Qt::AlignLeft);
    kolom->addSpacing(8);

    auto *baris = new QHBoxLayout;
    baris->setSpacing(4);
    const GayaTeks &gj = GayaTeks::dari(sempit ? Teks::TitleLarge : Teks::HeadlineSmall);
    auto *nomor = new TeksTema(_baris.nomor, GayaTeksTema::dengan(gj.ukuran, gj.bobot, gj.warna), _kepala);
    nomor->setObjectName(QStringLiteral("nomor"));
    baris->addWidget(nomor, 0);
    GayaIkonBulat gSalin;
    gSalin.ukuran = 30;
    gSalin.ukuranIkon = 17;
    auto *salin = new IkonBulat(
        QStringLiteral("content_copy"), QStringLiteral("Salin nomor booking"), [this] { salinNomor(); }, false, _kepala,
        gSalin);
    salin->setObjectName(QStringLiteral("salin"));
    baris->addWidget(salin, 0, Qt::AlignVCenter);
    baris->addStretch(1);
    kolom->addLayout(baris);

    const GayaTeks &gb = GayaTeks::dari(Teks::BodyMedium);
    auto *tanggal = new TeksTema(booking::keteranganTanggal(_baris),
                                 GayaTeksTema::dengan(gb.ukuran, gb.bobot, &Tok::teksSekunder, 0), _kepala);
    tanggal->setObjectName(QStringLiteral("tanggal"));
    kolom->addWidget(tanggal);
    // Cached answers are marked as on the list, in the warning colour.
    _offline = new TeksTema(QString(), GayaTeksTema::dengan(gb.ukuran, gb.bobot, &Tok::peringatan, 0), _kepala);
    _offline->setObjectName(QStringLiteral("offline"));
    kolom->addWidget(_offline);
    _perbaruiOffline();
    kolom->addSpacing(12);

    _aksi = new DeretChip({}, _kepala, 8);
    _aksi->setObjectName(QStringLiteral("aksi"));
    QWidget *aksi = _aksi;
    GayaTombol gTonal = GayaTombol::tonal();
    GayaTombol gGaris = GayaTombol::garis();
    // Both styles are adjusted before the buttons are created from them, which gives the four
    // buttons one height, text size and padding.
    for (GayaTombol *g : {&gTonal, &gGaris}) {
        g->tinggi = 38;
        g->ukuranTeks = 13.5;
        g->padding = 14;
    }
    _cetak = new Tombol(
        QStringLiteral("Cetak SPR"), [this] { spr(true); }, aksi, gTonal, QStringLiteral("print"));
    _cetak->setObjectName(QStringLiteral("cetakSpr"));
    _simpan = new Tombol(
        QStringLiteral("Simpan PDF"), [this] { spr(false); }, aksi, gGaris, QStringLiteral("picture_as_pdf"));
    _simpan->setObjectName(QStringLiteral("simpanPdf"));
    _ubah = new Tombol(
        QStringLiteral("Ubah Penjualan"), [this] { ubahPenjualan(); }, aksi, gGaris, QStringLiteral("edit"));
    _ubah->setObjectName(QStringLiteral("ubahPenjualan"));
    _bagikan = new Tombol(
        sempit ? QStringLiteral("Bagikan") : QStringLiteral("Bagikan ke Chat"), [this] { bagikan(); }, aksi, gGaris,
        QStringLiteral("forum"));
    _bagikan->setObjectName(QStringLiteral("bagikan"));
    for (Tombol *t : {_cetak, _simpan, _ubah, _bagikan})
        _aksi->tambah(t);
    kolom->addWidget(aksi);

    auto *tombolTutup = new IkonBulat(
        QStringLiteral("close"), QStringLiteral("Tutup"), [this] { tutup(); }, false, _kepala);
    tombolTutup->setObjectName(QStringLiteral("tutup"));
    h->addWidget(tombolTutup, 0, Qt::AlignTop);
    // New buttons know nothing of the state, so it is applied again here. A header rebuilt by a
    // resize while an SPR is being made therefore still shows the print button as busy.
    _perbaruiTombol();
    _tata();
}

// Called by the notifier and by the header's rebuild. When data is live the label is hidden as
// well as emptied, so that its line takes no room in the layout.
void BookingDetailDrawer::_perbaruiOffline()
{
    if (!_offline)
        return;
    const std::optional<QDateTime> sejak = KaveraApi::offlineSejak.value();
    _offline->setTeks(sejak ? booking::tandaOffline(*sejak) : QString());
    _offline->setVisible(sejak.has_value());
}

// Applies the state to all action buttons and must be called after a change to _detail,
// _membuatSpr, _mengubah or _bolehInput. Making an SPR disables printing, saving and editing
// alike; preparing an edit disables only the edit button. Sharing needs no detail and is shown
// when a chat opener is registered.
void BookingDetailDrawer::_perbaruiTombol()
{
    if (!_cetak)
        return;
    const bool dimuat = _detail.has_value();
    _cetak->setSibuk(_membuatSpr);
    _cetak->setEnabled(dimuat && !_membuatSpr);
    _simpan->setEnabled(dimuat && !_membuatSpr);
    _ubah->setVisible(_bolehInput);
    _ubah->setSibuk(_mengubah);
    _ubah->setEnabled(dimuat && !_membuatSpr && !_mengubah);
    _bagikan->setVisible(static_cast<bool>(RegistriHal::chat()));
    // Buttons may have appeared or vanished above, so their row is arranged again first, and then
    // the drawer, whose header height may depend on it.
    _aksi->tataUlang();
    _tata();
}

// Picks the body from the state: a detail wins, then an error when no load is running, and
// otherwise the loading placeholder. muatDetail clears the detail first, which is what lets the
// placeholder show during a reload.
void BookingDetailDrawer::_isiBadan()
{
    QWidget *isi = nullptr;
    QString kunci;
    if (_detail) {
        isi = isiDetail(
            _baris, *_detail, [this] { kelolaBerkas(); }, _sempit);
        kunci = QStringLiteral("isi");
    } else if (!_memuat) {
        isi = booking::kosongGagal(_galat, [this] { muatDetail(); });
        kunci = QStringLiteral("galat");
    } else {
        isi = new MemuatIsi(QStringLiteral("Memuat rincian booking"), 240);
        kunci = QStringLiteral("memuat");
    }
    // Every load gets its own content: the key changes so that the body cross-fades.
    _badan->setAnak(isi, kunci + QString::number(_putaran), 0);
}

// Where the layout's height depends on its width, as with wrapped text, the height is asked for
// the drawer's real width; the plain size hint would not take that width into account.
int BookingDetailDrawer::_tinggiKepala() const
{
    QLayout *l = _kepala->layout();
    return l && l->hasHeightForWidth() ? l->totalHeightForWidth(width()) : _kepala->sizeHint().height();
}

// Positions header and body by hand, as the drawer has no layout of its own. The body gets what
// the header leaves, but not less than zero: a header of 200 in a drawer of 180 gives 0 and not
// -20. The repaint is needed because paintEvent draws by the header's height.
void BookingDetailDrawer::_tata()
{
    const int tinggi = _tinggiKepala();
    _kepala->setGeometry(0, 0, width(), tinggi);
    _badan->setGeometry(0, tinggi, width(), std::max(0, height() - tinggi));
    update();
}

void BookingDetailDrawer::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const bool sempit = Layar::sempit(this);
    // Only crossing the narrow limit rebuilds header and body, from the detail already held and
    // without a new request. Other size changes just need the new geometry below.
    if (sempit != _sempit) {
        _sempit = sempit;
        _isiKepala();
        _isiBadan();
    }
    _tata();
}

void BookingDetailDrawer::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bentuk;
    const QRectF r = rect();
    // A narrow drawer fills the window and is painted as a plain rectangle. A wide one is rounded
    // on its left side only; the right edge of the path lies one pixel outside the widget, so it
    // stays straight.
    if (_sempit) {
        bentuk.addRect(r);
    } else {
        const qreal rad = 24;
        bentuk.moveTo(r.right() + 1, r.top());
        bentuk.lineTo(r.left() + rad, r.top());
        // Qt counts angles anticlockwise from three o'clock. Starting at 90 and sweeping 90 more,
        // the arc runs from (24, 0) to (0, 24); the second arc goes on from 180 in the same way
        // for the lower corner.
        bentuk.arcTo(QRectF(r.left(), r.top(), 2 * rad, 2 * rad), 90, 90);
        bentuk.lineTo(r.left(), r.bottom() + 1 - rad);
        bentuk.arcTo(QRectF(r.left(), r.bottom() + 1 - 2 * rad, 2 * rad, 2 * rad), 180, 90);
        bentuk.lineTo(r.right() + 1, r.bottom() + 1);
        bentuk.closeSubpath();
    }
    // The clip must be set before the fills, so that the areas outside the rounded corners stay
    // unpainted.
    p.setClipPath(bentuk);
    p.fillRect(r, t.latarHalaman);
    p.fillRect(QRectF(0, 0, width(), _kepala->height()), t.permukaan);
    p.setPen(QPen(t.garis, 1));
    // The half pixel centres the one pixel pen on the header's last row: for a header 200 high the
    // line lies at 199.5 and covers row 199.
    p.drawLine(QPointF(0, _kepala->height() - 0.5), QPointF(width(), _kepala->height() - 0.5));
}

// ---- actions ---------------------------------------------------------------------------------

void BookingDetailDrawer::tutup()
{
    if (auto *k = qobject_cast<KontenShell *>(parentWidget()); k && k->laci() == this) {
        k->tutupLaci();
    } else {
        // Outside a shell no laciBerubah signal arrives, so the closing is reported by hand.
        // Otherwise _bukaan would stay the same and running actions would go on as if the drawer
        // were open.
        hide();
        _laciBerubah(false);
    }
}

void BookingDetailDrawer::salinNomor()
{
    QApplication::clipboard()->setText(_baris.nomor);
    snack::tampil(this, _baris.nomor + QStringLiteral(" disalin."), snack::Jenis::biasa, 2000);
}

void BookingDetailDrawer::bagikan()
{
    const RegistriHal::BukaChat buka = RegistriHal::chat();
    if (!buka)
        return;
    const LampiranChat lampiran = booking::lampiran(_baris);
    // The chat is opened from the parent where there is one, since the drawer itself is closed
    // just before. The attachment is likewise built before the closing.
    QWidget *asal = parentWidget() ? parentWidget() : this;
    tutup();
    buka(asal, lampiran);
}

// Makes the SPR as a PDF and then previews it (pratinjau true) or saves it to a chosen file. Does
// nothing without a detail or while another SPR is being made, so a second click cannot start a
// parallel one.
QCoro::Task<void> BookingDetailDrawer::spr(bool pratinjau)
{
    if (!_detail || _membuatSpr)
        co_return;
    QPointer<BookingDetailDrawer> hidup(this);
    const int bukaan = _bukaan;
    // The order of the test matters: a destroyed drawer makes hidup null, and the comparison that
    // would read its _bukaan is then not evaluated.
    const auto masihBuka = [&] { return hidup && bukaan == _bukaan; };
    _membuatSpr = true;
    _perbaruiTombol();
    // Copies, because a reload or a change of row may clear _detail during the awaits below.
    // Neither changes _bukaan, so the document is finished for the booking it was started for.
    const BookingDetail detail = *_detail;
    const std::shared_ptr<KaveraApi> api = _api;

    QString galat;
    try {
        const std::optional<Proyek> proyek = co_await proyekAkses(api->session, detail.s("prj_id"));
        QList<JenisTitipan> jenis;
        // The list of deposit kinds is optional: if it cannot be fetched the letter is made with
        // an empty list. A failure of the other steps ends in the outer handlers and gives a
        // message.
        try {
            jenis = co_await api->fetchJenisTitipan();
        } catch (...) {
            jenis.clear();
        }
        const std::optional<QByteArray> logo = co_await ambilLogo(proyek);
        const DataSpr surat = DataSpr::dari(detail, jenis, logo, proyek);
        const QByteArray pdf = co_await buatSprPdf(surat);
        // The last steps use the drawer as the parent of their windows, so a drawer closed or
        // destroyed in the meantime ends the work here, without a preview or save dialog.
        if (!masihBuka())
            co_return;
        if (pratinjau) {
            co_await pratinjau_pdf::pratinjauPdf(this, pdf, QStringLiteral("SPR ") + surat.nomor(), surat.namaFile());
        } else {
            const std::optional<QString> path = co_await pratinjau_pdf::simpanPdfSebagai(this, pdf, surat.namaFile());
            // No path means that nothing was reported as saved, so there is no message. The drawer
            // is tested again because it may have been closed while the save was pending.
            if (path && masihBuka())
                pratinjau_pdf::kabarPdfTersimpan(this, *path, QStringLiteral("SPR"));
        }
    } catch (const GagalSpr &e) {
        galat = e.pesan;
    } catch (...) {
        galat = pesanGalat(std::current_exception());
    }
    if (!masihBuka())
        co_return;
    if (!galat.isEmpty())
        snack::tampil(this, QStringLiteral("Gagal membuat SPR: ") + galat, snack::Jenis::galat);
    _membuatSpr = false;
    _perbaruiTombol();
}

// Prepares the edit form from the loaded detail and pushes it as a page. It has two stages:
// gathering the input, during which _mengubah holds the button, and opening the form, for which
// the button has already been released.
QCoro::Task<void> BookingDetailDrawer::ubahPenjualan()
{
    if (!_detail || _mengubah || _membuatSpr)
        co_return;
    QPointer<BookingDetailDrawer> hidup(this);
    const int bukaan = _bukaan;
    const auto masihBuka = [&] { return hidup && bukaan == _bukaan; };
    _mengubah = true;
    _perbaruiTombol();
    const BookingDetail detail = *_detail;
    const std::shared_ptr<KaveraApi> api = _api;

    // The refusal is checked before any request is made. No await has happened yet, so the drawer
    // can be used here without the masihBuka test.
    if (const std::optional<QString> alasan = alasanTolakUbah(detail)) {
        snack::tampil(this, *alasan, snack::Jenis::galat);
        _mengubah = false;
        _perbaruiTombol();
        co_return;
    }

    QString galat;
    std::optional<PenjualanInput> input;
    try {
        MasterData master(api);
        const QString prjId = detail.s("prj_id");
        Proyek proyek;
        if (const std::optional<Proyek> akses = co_await proyekAkses(api->session, prjId)) {
            proyek = *akses;
        } else {
            // A project outside the user's list: made from the booking.
            proyek.id = prjId;
            proyek.nama = detail.s("prj_nm");
        }
        const QList<CaraBayar> cara = co_await master.caraBayar(prjId);
        // Stays empty when none of the project's payment methods has the booking's code;
        // dariBooking is then called with the empty choice.
        std::optional<CaraBayar> pilihan;
        for (const CaraBayar &c : cara)
            if (c.id == detail.s("cr_byr")) {
                pilihan = c;
                break;
            }
        // As for the SPR, missing deposit kinds do not stop the edit; the form's input is then
        // built with an empty list.
        QList<JenisTitipan> jenis;
        try {
            jenis = co_await master.jenisTitipan();
        } catch (...) {
            jenis.clear();
        }
        input = PenjualanInput::dariBooking(detail, pilihan, jenis, proyek);
    } catch (...) {
        galat = pesanGalat(std::current_exception());
    }
    if (!masihBuka())
        co_return;
    _mengubah = false;
    _perbaruiTombol();
    // A failure above leaves the input empty, and its text in galat completes this message.
    if (!input) {
        snack::tampil(this, QStringLiteral("Gagal menyiapkan ubah penjualan: ") + galat, snack::Jenis::galat);
        co_return;
    }

    const RegistriHal::BukaUbahPenjualan buka = RegistriHal::ubahPenjualan();
    if (!buka)
        co_return;
    // The form calls back much later, so the callback compares the opening it was created in. It
    // reloads the detail only after a save, and only if the drawer has not been closed since; a
    // reopened drawer has loaded for itself.
    KontenShell *halaman = buka(api->session, std::move(*input), api, this, [this, bukaan](bool disimpan) {
        if (disimpan && bukaan == _bukaan && terbuka())
            muatDetail();
    });
    // A page that the shell did not accept still belongs to this method and is deleted here. After
    // a successful push it must not be deleted, and formDibuka announces it.
    if (!shell::dorong(this, halaman)) {
        delete halaman;
        co_return;
    }
    Q_EMIT formDibuka(halaman);
}

// Opens the documents dialog for the booking's customer, project and unit, and reloads the detail
// after a change so that the ticks and the count in the document panel are current.
QCoro::Task<void> BookingDetailDrawer::kelolaBerkas()
{
    if (!_detail)
        co_return;
    QPointer<BookingDetailDrawer> hidup(this);
    const int bukaan = _bukaan;
    // The reference is used only to build the arguments, before the coroutine suspends. It must
    // not be read after the await, as a reload may have cleared _detail by then.
    const BookingDetail &d = *_detail;
    const bool berubah = co_await bukaBerkasKonsumen(this, d.s("cus_id"), d.s("prj_id"), _api->session, d.s("prop_id"));
    if (berubah && hidup && bukaan == _bukaan && terbuka())
        muatDetail();
}

} // namespace lotwise
