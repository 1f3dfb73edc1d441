/*
 * Shows a two-tab page for booking fees, one tab for bookings still waiting for payment and one
 * for receipts already taken, and lets the user take a payment, open a receipt, print it or
 * download it. A load coroutine fetches both lists into one DataBf that the page keeps: a tab
 * change or a search only redraws from it, while a new project or period, a manual reload or a
 * saved payment starts another load. Each load replaces a shared result handle, and a load whose
 * handle is no longer current is dropped. State changes end in a rebuild of the content panel,
 * which carries the table over when the tab stays the same. Code that touches the page after a
 * wait checks a QPointer first, because the page can be destroyed meanwhile.
 */
#include "screens/bookingfee/penerimaan_bf_screen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <exception>
#include <utility>

#include "models/kontrak_daftar.h"
#include "screens/bookingfee/form_terima_bf.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "services/kwitansi.h"
#include "services/master_data.h"
#include "services/peran.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/hitung.h"
#include "utils/platform.h"
#include "widgets/aksi_kuitansi.h"
#include "widgets/baris_label.h"
#include "widgets/dialog_rentang.h"
#include "widgets/form_parts.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_field.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/menu_isian.h"
#include "widgets/motion.h"
#include "widgets/tabel_daftar.h"
#include "widgets/tabel_urut.h"
#include "widgets/ubin_ringkas.h"

namespace lotwise {

namespace {

// Bank name and, when it differs from it, the account number.
QString teksRekening(const PenerimaanBf &p)
{
    // The account field can be empty or repeat the bank's text; the bank alone is then enough, so
    // "Bank X" with "Bank X" stays "Bank X" while "Bank X" with "123" shows both.
    if (p.rekening.isEmpty() || p.rekening == p.bank)
        return p.bank;
    return gabungIsi({p.bank, p.rekening}, QStringLiteral(" · "));
}

// Empty text becomes a default NilaiUrut, the same value nilaiTanggal gives for a missing date, so
// a blank cell is not sorted as if it held a real text.
NilaiUrut nilaiTeks(const QString &t)
{
    return t.isEmpty() ? NilaiUrut() : NilaiUrut(t);
}

// The received table's date cells: regular text of this size, never narrower than a whole date.
constexpr qreal kUkuranTanggal = 13;

NilaiUrut nilaiTanggal(const std::optional<QDateTime> &t)
{
    return t ? NilaiUrut(*t) : NilaiUrut();
}

// ---- the load

QCoro::Task<DataBf> muatBf(std::shared_ptr<KaveraApi> api, std::shared_ptr<MasterData> master, QString proyekId,
                           std::optional<RentangTanggal> rentang)
{
    // The parameters are values, not references, because the coroutine can still be running after
    // segarkan has returned and even after the page is gone. The two shared pointers keep the API
    // and the master data alive until the load ends.
    QCoro::Task<QSet<QString>> ta = master->aksesIds();
    const QSet<QString> akses = co_await std::move(ta);
    // Without a single project there is nothing to ask for, so the load stops before any list
    // request; _tunggu turns the exception into the text of the failure panel.
    if (akses.isEmpty())
        throw ApiException(QStringLiteral("Akun Anda belum punya akses ke proyek mana pun."));
    // A chosen project that the account cannot reach falls back to all projects. _tunggu applies
    // the same correction to the page's own _proyekId, so the picker and the data agree.
    if (!proyekId.isEmpty() && !akses.contains(proyekId))
        proyekId.clear();
    // tanya is the project named in the requests, empty for all. With access to {A, B, C} and no
    // choice it stays empty and three receipt requests follow; with access to {A} alone it becomes
    // A, one request is enough, and its failure then counts as the load's failure.
    QString tanya = proyekId;
    if (tanya.isEmpty() && akses.size() == 1)
        tanya = *akses.cbegin();
    // No range means no limit on either side. The dates go out only with the booking request;
    // receipts are fetched without them and cut to the range further down.
    const std::optional<QDate> dari = rentang ? std::optional<QDate>(rentang->awal) : std::nullopt;
    const std::optional<QDate> sampai = rentang ? std::optional<QDate>(rentang->akhir) : std::nullopt;
    // Every request starts before the first is awaited.
    QCoro::Task<QList<BookingRingkas>> tb = api->fetchBooking(tanya, dari, sampai);
    std::vector<QCoro::Task<QList<PenerimaanBf>>> tt;
    if (!tanya.isEmpty()) {
        tt.push_back(api->fetchPenerimaanBf(tanya));
    } else {
        QStringList ids(akses.cbegin(), akses.cend());
        // A QSet has no fixed iteration order; sorting gives the requests, and so the joined
        // receipts, the same project order on each load.
        ids.sort();
        for (const QString &id : std::as_const(ids))
            tt.push_back(api->fetchPenerimaanBf(id));
    }
    std::exception_ptr gagal;
    QList<BookingRingkas> booking;
    // The failure is kept rather than thrown at once, so the receipt tasks already started are
    // still awaited. It also takes precedence: a later receipt failure does not replace it.
    try {
        booking = co_await std::move(tb);
    } catch (...) {
        gagal = std::current_exception();
    }
    QList<PenerimaanBf> terima;
    for (auto &t : tt) {
        try {
            terima.append(co_await std::move(t));
        } catch (...) {
            // One project of all: left out. The one project asked: the load's failure.
            if (!tanya.isEmpty() && !gagal)
                gagal = std::current_exception();
        }
    }
    if (gagal)
        std::rethrow_exception(gagal);
    DataBf d;
    d.akses = akses;
    // The booking request may have named no project, so its answer is cut to the accessible
    // projects here, and the receipts go through the same check.
    d.menunggu = saringMenungguBf(booking, akses);
    d.diterima =
        rentang ? saringDiterimaBf(terima, akses, rentang->awal, rentang->akhir) : saringDiterimaBf(terima, akses);
    // Must come after both lists are filled, since the search texts are built from them row by
    // row.
    d.indeks();
    co_return d;
}

// ---- the detail dialog of one receipt

class DialogPenerimaan final : public KerangkaDialog {
public:
    // Lists one receipt's details above two buttons. The callback receives true to print and false
    // to download a PDF. The receipt is read only while the constructor runs, so the dialog keeps
    // no reference to it.
    DialogPenerimaan(const PenerimaanBf &p, std::function<void(bool)> kuitansi, QPointer<DialogMotion> dialog,
                     QWidget *parent)
        : KerangkaDialog(p.nomor, subjudul(p), nullptr, std::move(dialog), parent)
    {
        setObjectName(QStringLiteral("bf.dialogPenerimaan"));
        setLebarMaks(540);
        tombolTutup()->setToolTip(QStringLiteral("Tutup"));
        const bool sempit = Layar::sempit(this);
        auto *isi = new QWidget(bungkusIsi());
        isi->setAttribute(Qt::WA_TranslucentBackground);
        auto *v = new QVBoxLayout(isi);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(10);
        // Appends one label and value row; rows appear in the order of the calls. It captures the
        // layout and its parent by reference, so it must not outlive the constructor.
        const auto baris = [&](const QString &label, const QString &nilai, bool tebal = false) {
            auto *b = new BarisLabel(label, nilai, tebal, isi);
            b->setObjectName(QStringLiteral("bf.rincian"));
            v->addWidget(b);
        };
        baris(QStringLiteral("Nominal diterima"), rupiah(p.nominal), true);
        baris(QStringLiteral("Booking"), p.bookNo);
        baris(QStringLiteral("Konsumen"), p.konsumen);
        baris(QStringLiteral("Unit"), p.blok + QStringLiteral(" · ") + p.cluster + QStringLiteral(" · ") + p.tipe);
        baris(QStringLiteral("Proyek"), p.proyekNama);
        baris(QStringLiteral("Metode bayar"), p.metode);
        baris(QStringLiteral("Rekening"), teksRekening(p));
        // The giro number and the three extra amounts get a row only when they are present, so an
        // ordinary receipt shows no empty or zero lines. The other rows appear even with an empty
        // value.
        if (!p.giro.isEmpty())
            baris(QStringLiteral("No. giro"), p.giro);
        if (p.nominalPph > 0)
            baris(QStringLiteral("PPh"), rupiah(p.nominalPph));
        if (p.nominalAdm > 0)
            baris(QStringLiteral("Biaya admin"), rupiah(p.nominalAdm));
        if (p.nominalLain > 0)
            baris(QStringLiteral("Biaya lain"), rupiah(p.nominalLain));
        baris(QStringLiteral("Keterangan"), p.keterangan);
        baris(QStringLiteral("Dicatat oleh"), p.petugas);
        setIsi(isi);

        auto *kaki = new QWidget;
        kaki->setAttribute(Qt::WA_TranslucentBackground);
        auto *h = new QHBoxLayout(kaki);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        // Each button captures its own copy of the callback, because the constructor's parameter
        // is gone by the time of a click.
        auto *unduh = new Tombol(
            QStringLiteral("Unduh PDF"), [kuitansi] { kuitansi(false); }, kaki, GayaTombol::garis(),
            QStringLiteral("download"));
        unduh->setObjectName(QStringLiteral("bf.unduhPdf"));
        auto *cetak = new Tombol(
            sempit ? QStringLiteral("Cetak") : QStringLiteral("Cetak Kwitansi"), [kuitansi] { kuitansi(true); }, kaki,
            GayaTombol::bawaan(), QStringLiteral("print"));
        cetak->setObjectName(QStringLiteral("bf.cetakKwitansi"));
        // On a narrow screen the two buttons share the width equally and the print label is
        // shortened; otherwise they keep their own size and the stretch pushes them to the right.
        if (sempit) {
            h->addWidget(unduh, 1);
            h->addWidget(cetak, 1);
        } else {
            h->addStretch(1);
            h->addWidget(unduh);
            h->addWidget(cetak);
        }
        setKaki(kaki);
    }

private:
    // Static because it is called in the base class's initializer, before this object's own part
    // exists. The receipt number and the date are each left empty when missing.
    static QString subjudul(const PenerimaanBf &p)
    {
        return gabungIsi({p.kuitansi.isEmpty() ? QString() : QStringLiteral("Kuitansi ") + p.kuitansi,
                          p.tanggal ? tanggalPanjang(p.tanggal->date()) : QString()},
                         QStringLiteral("  ·  "));
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// DataBf

void DataBf::indeks()
{
    // Rebuilds both text lists from scratch, so it can be called again after the rows change.
    // Entry i of a text list belongs to row i of its row list; the filters depend on that pairing.
    cariDiterima.clear();
    cariDiterima.reserve(diterima.size());
    for (const PenerimaanBf &p : std::as_const(diterima))
        cariDiterima.append(p.teksCari());
    cariMenunggu.clear();
    cariMenunggu.reserve(menunggu.size());
    for (const BookingRingkas &b : std::as_const(menunggu))
        cariMenunggu.append(b.teksCari());
}

namespace {
// Returns the positions of the matching texts, in ascending order, rather than the rows
// themselves. For texts 0 to 3 where 1 and 3 match, the result is {1, 3}, and the caller picks
// those rows from its own list.
QList<qsizetype> saringTeks(const QStringList &teks, const QStringList &kata)
{
    QList<qsizetype> h;
    h.reserve(teks.size());
    for (qsizetype i = 0; i < teks.size(); ++i)
        if (cocokKata(teks.at(i), kata))
            h.append(i);
    return h;
}
} // namespace

// The positions index diterima and hold only while that list is the one indeks() last read.
QList<qsizetype> DataBf::saringDiterima(const QStringList &kata) const
{
    return saringTeks(cariDiterima, kata);
}

QList<qsizetype> DataBf::saringMenunggu(const QStringList &kata) const
{
    return saringTeks(cariMenunggu, kata);
}

// ---------------------------------------------------------------------------------------------
// SegmenDua and the amount cell

namespace bookingfee {

// A switch with two halves and a sliding highlight. It does not change its own choice on a click:
// klik reports the half to the owner, which answers with setPilih. Here that path runs through
// pilihTab and _perbarui.
SegmenDua::SegmenDua(QStringList label, int pilih, std::function<void(int)> onPilih, QWidget *parent)
    : QWidget(parent)
    , _label(std::move(label))
    , _pilih(pilih)
    , _onPilih(std::move(onPilih))
    , _posisi(pilih)
    , _anim(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("bf.tab"));
    setProperty("titikPanduan", QStringLiteral("bf.tab"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _anim->setDuration(300);
    _anim->setEasingCurve(QEasingCurve::OutCubic);
    // _posisi is where the highlight is drawn, from 0 for the left half to 1 for the right. It
    // trails _pilih during the animation and equals it once the animation has ended.
    connect(_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _posisi = v.toReal();
        update();
    });
    // Colours are read at paint time, so a repaint is all that a theme change needs.
    connect(&Tema::aktif(), &Tema::berubah, this, [this] { update(); });
}

void SegmenDua::setLabel(QStringList label)
{
    _label = std::move(label);
    update();
}

void SegmenDua::setPilih(int i)
{
    // _perbarui calls this on each refresh with the current tab, so an unchanged value must return
    // early or it would restart the animation.
    if (i == _pilih)
        return;
    _pilih = i;
    _anim->stop();
    // The slide starts from where the highlight is now, not from the old half. If a move from 0 to
    // 1 is turned back at 0.4, it runs from 0.4 to 0 without a jump.
    _anim->setStartValue(_posisi);
    _anim->setEndValue(qreal(i));
    _anim->start();
    update();
}

void SegmenDua::setHitung(std::optional<std::pair<qsizetype, qsizetype>> hitung)
{
    // Without counts no badges are drawn; with them, the first number belongs to the left half and
    // the second to the right.
    _hitung = hitung;
    update();
}

void SegmenDua::klik(int i)
{
    // Only the halves 0 and 1 exist; anything else is ignored before the owner hears of it. A
    // click on the half already chosen is still reported, and pilihTab drops it.
    if (i < 0 || i > 1)
        return;
    if (_onPilih)
        _onPilih(i);
}

QSize SegmenDua::sizeHint() const
{
    return {420, 48};
}

void SegmenDua::mouseReleaseEvent(QMouseEvent *e)
{
    // Acts on release, and only inside the widget, so dragging off before letting go cancels the
    // click. At a width of 420, x = 209 picks half 0 and x = 210 picks half 1.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        klik(e->position().x() < width() / 2.0 ? 0 : 1);
}

void SegmenDua::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Moves the edges in by half a pixel on each side, so a widget of 420 by 48 gives a track of
    // 419 by 47.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(t.isian);
    p.drawRoundedRect(r, 14, 14);
    // A 4 pixel margin on each side leaves 8 to subtract. For the track of 419 a half is 205.5
    // wide, so the highlight's left edge goes from 4.5 at position 0 to 210 at position 1.
    const qreal lebar = (r.width() - 8) / 2.0;
    const QRectF sorot(r.left() + 4 + _posisi * lebar, r.top() + 4, lebar, r.height() - 8);
    p.setBrush(t.permukaan);
    p.drawRoundedRect(sorot, 11, 11);
    // The label list may be shorter than two: _bangun creates the switch with none and the first
    // _perbarui fills them in. Until then only the track and the highlight are drawn.
    for (int i = 0; i < 2 && i < _label.size(); ++i) {
        const QRectF seg(r.left() + 4 + i * lebar, r.top() + 4, lebar, r.height() - 8);
        QFont f = font();
        f.setPixelSize(14);
        f.setWeight(i == _pilih ? QFont::DemiBold : QFont::Medium);
        const QFontMetricsF fm(f);
        QString badge;
        if (_hitung)
            badge = QString::number(i == 0 ? _hitung->first : _hitung->second);
        QFont fb = f;
        fb.setPixelSize(12);
        fb.setWeight(QFont::DemiBold);
        const QFontMetricsF fmb(fb);
        // The badge is at least 22 wide so that a single digit still sits in a pill; a number 24
        // wide gets 24 + 12 = 36.
        const qreal lebarBadge = badge.isEmpty() ? 0 : std::max<qreal>(22, fmb.horizontalAdvance(badge) + 12);
        // The label gives way to the badge. In a half of 205.5 with a badge of 22 it gets at most
        // 167.5; with the gap of 8 the whole group is then 197.5 wide, which leaves 4 free on each
        // side. Longer text is elided.
        const qreal lebarLabel = std::min(fm.horizontalAdvance(_label.at(i)), seg.width() - lebarBadge - 16);
        const qreal total = lebarLabel + (badge.isEmpty() ? 0 : 8 + lebarBadge);
        qreal x = seg.center().x() - total / 2;
        p.setFont(f);
        p.setPen(i == _pilih ? t.teks : t.teksSekunder);
        p.drawText(QRectF(x, seg.top(), lebarLabel, seg.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   fm.elidedText(_label.at(i), Qt::ElideRight, lebarLabel));
        if (!badge.isEmpty()) {
            x += lebarLabel + 8;
            const QRectF b(x, seg.center().y() - 10, lebarBadge, 20);
            // Only the waiting half is highlighted as a warning, and only when its count is above
            // zero. Reading _hitung here relies on the badge being non-empty, which happens only
            // when the counts are set.
            const bool waspada = i == 0 && _hitung->first > 0;
            QColor latar = waspada ? t.peringatan : t.isianKuat;
            // Thins the warning colour for the background alone; the number is drawn in the full
            // colour over it.
            if (waspada)
                latar.setAlphaF(0.16f);
            p.setPen(Qt::NoPen);
            p.setBrush(latar);
            p.drawRoundedRect(b, 10, 10);
            p.setFont(fb);
            p.setPen(waspada ? t.peringatan : t.teksSekunder);
            p.drawText(b, Qt::AlignCenter, badge);
        }
    }
}

// Makes the label for an amount cell. Zero is shown as a dash instead of a formatted amount, and a
// missing colour means the theme's normal text colour. The widget is created without a parent, so
// whoever takes the cell must give it one.
QWidget *selRp(qint64 jumlah, std::optional<WarnaTema> warna, bool tebal)
{
    auto *t = new TeksTema(jumlah == 0 ? QStringLiteral("–") : rupiah(jumlah),
                           GayaTeksTema::dengan(13.5, tebal ? 700 : 500, warna.value_or(WarnaTema(&Tok::teks)), 1,
                                                Qt::AlignRight | Qt::AlignVCenter));
    t->setObjectName(QStringLiteral("bf.rp"));
    t->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return t;
}

} // namespace bookingfee

using bookingfee::selRp;

// ---------------------------------------------------------------------------------------------
// PenerimaanBfScreen

PenerimaanBfScreen::PilihRentang &PenerimaanBfScreen::pemilihRentang()
{
    // One function object for the whole process, handed out by reference so that a caller can
    // replace it. pilihPeriode copies it and treats an empty one as "do nothing".
    static PilihRentang f = [](QWidget *w, PilihanRentang p) {
        return dialogRentang(w, p, QStringLiteral("Pilih periode penerimaan"), QStringLiteral("bookingFee"));
    };
    return f;
}

PenerimaanBfScreen::BukaForm &PenerimaanBfScreen::pembukaForm()
{
    // Replaceable in the same way as the range picker. The task yields true when a payment was
    // saved, which is what makes terima reload the page.
    static BukaForm f = [](QWidget *w, BookingRingkas b, std::shared_ptr<KaveraApi> api) {
        return FormTerimaBf::buka(w, std::move(b), std::move(api), true);
    };
    return f;
}

KontenShell *PenerimaanBfScreen::halaman(const UserSession &session, std::optional<QString> proyekId)
{
    return new KontenShell(Hal::bookingFee, new PenerimaanBfScreen(session, std::move(proyekId)));
}

// `session` is moved into _session first, so _api is built from the member and _master from _api;
// the three must stay declared in that order. A missing project id becomes the empty string, which
// stands for all projects.
PenerimaanBfScreen::PenerimaanBfScreen(UserSession session, std::optional<QString> proyekId, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _api(std::make_shared<KaveraApi>(_session))
    , _master(std::make_shared<MasterData>(_api))
    , _proyekId(proyekId.value_or(QString()))
{
    setObjectName(QStringLiteral("penerimaanBfScreen"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The widgets must exist before anything is loaded: segarkan calls _perbarui at once, and that
    // writes to the picker, the filter bar and the switch.
    _bangun();
    _tundaProyek = HasilBersama<QList<Proyek>>(_master->proyekAkses());
    _tungguProyek();
    segarkan();
}

PenerimaanBfScreen::~PenerimaanBfScreen() = default;

// The builders set this to null when their list has no rows, so a caller must check it.
TabelUrut *PenerimaanBfScreen::tabel() const
{
    return _tabel;
}

PesanKosong *PenerimaanBfScreen::kosong() const
{
    return _kosong;
}

QWidget *PenerimaanBfScreen::konten() const
{
    return _switcher ? _switcher->anak() : nullptr;
}

// ---- load

QCoro::Task<void> PenerimaanBfScreen::_tungguProyek()
{
    // The page may be destroyed during the wait, so after it `hidup` is tested before any member
    // is touched. The result handle is copied to a local for the same reason.
    QPointer<PenerimaanBfScreen> hidup(this);
    const HasilBersama<QList<Proyek>> h = _tundaProyek;
    std::optional<QList<Proyek>> daftar;
    try {
        daftar = co_await h;
    } catch (...) {
        // Asked once: the picker offers only "Semua proyek saya" for the life of the page.
    }
    if (!hidup || !daftar)
        co_return;
    // Stored only after a successful answer. The refresh then replaces the picker's general text
    // with the name of a project that was preset when the page opened.
    _proyekList = std::move(daftar);
    _perbarui();
}

void PenerimaanBfScreen::segarkan()
{
    // Replacing _tunda is what retires a load still running: its _tunggu finds that its handle is
    // no longer the current one. The project and range are taken as they are now, so callers must
    // set them first.
    _tunda = HasilBersama<DataBf>(muatBf(_api, _master, _proyekId, rentang()));
    // Set before the refresh, so the busy layer shows, and before _tunggu, which clears it when
    // the load ends. Data already loaded stays in place meanwhile.
    _sibuk = true;
    _perbarui();
    _tunggu(_tunda);
}

QCoro::Task<void> PenerimaanBfScreen::_tunggu(HasilBersama<DataBf> h)
{
    QPointer<PenerimaanBfScreen> hidup(this);
    std::optional<DataBf> data;
    std::optional<QString> galat;
    try {
        data = co_await h;
    } catch (...) {
        galat = pesanGalat(std::current_exception());
    }
    // If load A is followed by load B, A's result is dropped here even when it arrives last, and
    // _sibuk stays true until B ends. The test of `hidup` comes first because _tunda can be read
    // only while the page exists.
    if (!hidup || h != _tunda)
        co_return;
    _sibuk = false;
    // Counts loads that ended, whether with data or with a failure; overtaken loads do not reach
    // this line.
    ++_jumlahSelesai;
    if (data) {
        if (!_proyekId.isEmpty() && !data->akses.contains(_proyekId))
            _proyekId.clear();
        _data = std::move(data);
        _galat.reset();
        _h->tandaiDimuat();
    } else {
        // The old rows must go, because _perbaruiKonten shows the failure panel only when there is
        // no data.
        _data.reset();
        _galat = galat;
        // The failure panel shows no rows: the subtitle names no update time over it.
        _h->setDimuat(std::nullopt);
    }
    _perbarui();
    // Sent last, so a listener finds the widgets already showing the new state.
    emit selesaiMuat();
}

// ---- choices

void PenerimaanBfScreen::pilihProyek(const QString &id)
{
    // An empty id selects all projects. There is no check for an unchanged id, so picking the same
    // project again reloads it.
    _proyekId = id;
    segarkan();
}

QCoro::Task<void> PenerimaanBfScreen::pilihPeriode(Periode p)
{
    QPointer<PenerimaanBfScreen> hidup(this);
    if (p == Periode::kustom) {
        // The function is copied into the coroutine before the wait, so replacing the shared one
        // while the dialog is open does not affect this call.
        const PilihRentang pemilih = pemilihRentang();
        if (!pemilih)
            co_return;
        QCoro::Task<std::optional<RentangTanggal>> t =
            pemilih(this, pilihanRentang(QDateTime::currentDateTime(), _rentangKustom));
        const std::optional<RentangTanggal> r = co_await std::move(t);
        // A cancelled dialog leaves the period, the stored range and the data as they were, since
        // nothing has been assigned yet.
        if (!hidup || !r)
            co_return;
        // The range stays stored when another period is picked later, and is passed to the dialog
        // again the next time it opens.
        _rentangKustom = r;
    }
    _periode = p;
    segarkan();
}

void PenerimaanBfScreen::setCari(const QString &teks)
{
    // Compared after trimming, so typing a space after "budi" rebuilds nothing. A real change
    // filters the loaded rows again without asking the server.
    const QString t = teks.trimmed();
    if (t == _cari)
        return;
    _cari = t;
    _perbaruiKonten();
}

void PenerimaanBfScreen::pilihTab(int tab)
{
    // Needs no load, because _data holds the rows of both tabs.
    if (tab < 0 || tab > 1 || tab == _tab)
        return;
    _tab = tab;
    _perbarui();
}

// ---- dialogs

QCoro::Task<void> PenerimaanBfScreen::terima(BookingRingkas b)
{
    // The booking is taken by value because the row it came from can be rebuilt while the form is
    // open. The page reloads only when the form reports a saved payment; cancelling keeps the
    // current rows.
    QPointer<PenerimaanBfScreen> hidup(this);
    const BukaForm buka = pembukaForm();
    if (!buka)
        co_return;
    QCoro::Task<bool> t = buka(this, std::move(b), _api);
    const bool disimpan = co_await std::move(t);
    if (hidup && disimpan)
        hidup->segarkan();
}

QCoro::Task<void> PenerimaanBfScreen::kuitansi(PenerimaanBf p, bool cetak)
{
    // Created at the first print or download and then kept for later ones.
    if (!_aksiKuitansi)
        _aksiKuitansi = std::make_unique<AksiKuitansi>(_session, BahanKuitansi::untuk(_session));
    // Captures a copy of the receipt, since the project, the account and the logo are supplied
    // only later, when the document is put together.
    const AksiKuitansi::PembuatKwitansi pembuat =
        [p](const std::optional<Proyek> &proyek, const std::optional<Rekening> &rekening,
            const std::optional<QByteArray> &logo) { return DataKwitansi::bookingFee(p, logo, proyek, rekening); };
    QCoro::Task<void> t = _aksiKuitansi->buka(this, cetak, p.proyekId, p.rekening, pembuat, p.kuitansi, p.nomor);
    co_await std::move(t);
}

QCoro::Task<void> PenerimaanBfScreen::rincian(PenerimaanBf p)
{
    QPointer<PenerimaanBfScreen> hidup(this);
    std::function<QWidget *(DialogMotion &)> bangun = [hidup, p](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *w = new DialogPenerimaan(
            p,
            [hidup, p](bool cetak) {
                // The returned task is dropped on purpose: a QCoro task starts when called and
                // runs on without being awaited.
                if (hidup)
                    hidup->kuitansi(p, cetak);
            },
            dp, &d);
        // Closes the dialog when the page goes away, as its buttons would then have no page to act
        // on. With `w` as the context the connection ends with the dialog, and `dp` covers a
        // motion object that is already gone.
        if (hidup)
            QObject::connect(hidup, &QObject::destroyed, w, [dp] {
                if (dp)
                    dp->tutup();
            });
        return w;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(this, std::move(bangun), true);
    co_await std::move(t);
}

// ---- derived values

std::optional<RentangTanggal> PenerimaanBfScreen::rentang(const QDate &hariIni) const
{
    // No value means no date limit, which is how muatBf reads it. The custom range is passed along
    // whatever the period is.
    return rentangPeriode(_periode, hariIni, _rentangKustom);
}

QList<BookingRingkas> PenerimaanBfScreen::menungguTampil() const
{
    if (!_data)
        return {};
    // The positions from the filter fit this list because muatBf built the search texts from it
    // and the page does not change the rows afterwards.
    QList<BookingRingkas> hasil;
    for (qsizetype i : _data->saringMenunggu(kataCari(_cari)))
        hasil.append(_data->menunggu.at(i));
    return hasil;
}

QList<PenerimaanBf> PenerimaanBfScreen::diterimaTampil() const
{
    if (!_data)
        return {};
    QList<PenerimaanBf> hasil;
    for (qsizetype i : _data->saringDiterima(kataCari(_cari)))
        hasil.append(_data->diterima.at(i));
    return hasil;
}

QString PenerimaanBfScreen::teksProyek() const
{
    // A name can be found only once the project list has arrived; until then, or when the id is
    // not in the list, the text for all projects is shown.
    if (_proyekList && !_proyekId.isEmpty())
        for (const Proyek &p : *_proyekList)
            if (p.id == _proyekId)
                return judulKapital(p.nama);
    return QStringLiteral("Semua proyek saya");
}

QList<FilterAktif> PenerimaanBfScreen::aktif()
{
    // The filter widgets keep these callbacks, so they hold a QPointer instead of a bare `this`.
    QPointer<PenerimaanBfScreen> hidup(this);
    return {filterPeriode(_periode, _rentangKustom, [hidup](Periode p) {
        if (hidup)
            hidup->pilihPeriode(p);
    })};
}

QList<BagianFilter> PenerimaanBfScreen::bagian()
{
    QPointer<PenerimaanBfScreen> hidup(this);
    return {bagianPeriode(_periode, _rentangKustom, [hidup](Periode p) {
        if (hidup)
            hidup->pilihPeriode(p);
    })};
}

void PenerimaanBfScreen::_bukaMenuProyek()
{
    QList<EntriMenu> entri;
    // The entry for all projects carries an empty id, which pilihProyek stores as "no single
    // project".
    EntriMenu semua = EntriMenu::item(QString(), QStringLiteral("Semua proyek saya"));
    bool adaPilih = false;
    if (_proyekList)
        for (const Proyek &p : *_proyekList) {
            EntriMenu e = EntriMenu::item(p.id, judulKapital(p.nama));
            e.pilih = p.id == _proyekId;
            adaPilih = adaPilih || e.pilih;
            entri.append(e);
        }
    // Ticked when no listed project matches, so one entry is ticked even before the project list
    // has arrived. It is added to the front after the loop because its tick depends on the loop's
    // result.
    semua.pilih = !adaPilih;
    entri.prepend(semua);
    QPointer<PenerimaanBfScreen> hidup(this);
    MenuPil *m = bukaMenuIsian(_fieldProyek, entri, [hidup](const QString &id) {
        if (hidup)
            hidup->pilihProyek(id);
    });
    if (m)
        m->setObjectName(QStringLiteral("bf.menuProyek"));
}

// ---- building

void PenerimaanBfScreen::_bangun()
{
    HalamanDaftar::Opsi opsi;
    opsi.awalan = QStringLiteral("bf");
    opsi.pesanMuat = QStringLiteral("Memuat booking fee");
    _h = new HalamanDaftar(this, _session, std::move(opsi));
    QPointer<PenerimaanBfScreen> hidup(this);
    // The state is read through a callback, so perbaruiJudul and the other parts of the frame see
    // the current _sibuk and not the value at build time.
    _h->setKeadaan([hidup] {
        HalamanDaftar::Keadaan k;
        if (!hidup)
            return k;
        k.memuat = hidup->_sibuk;
        k.bisaMuatUlang = !hidup->_sibuk;
        return k;
    });
    _h->pasangJudul(QStringLiteral("Penerimaan Booking Fee"), [hidup] {
        // A reload asked for while one is running is ignored here, unlike a change of project or
        // period, which overtakes it.
        if (hidup && !hidup->_sibuk)
            hidup->segarkan();
    });

    _fieldProyek =
        new PickerField(QStringLiteral("Proyek"), QStringLiteral("Semua proyek saya"), QStringLiteral("Pilih proyek"),
                        QStringLiteral("apartment"), [hidup]() -> QCoro::Task<void> {
                            if (hidup)
                                hidup->_bukaMenuProyek();
                            co_return;
                        });
    _fieldProyek->setObjectName(QStringLiteral("bf.proyek"));
    auto *cari =
        new KolomCari(QStringLiteral("bf.cari"), QStringLiteral("No. booking, no. bukti, kuitansi, nama, atau blok"),
                      [hidup](const QString &t) {
                          if (hidup)
                              hidup->setCari(t);
                      });
    _editCari = cari->edit();
    const auto reset = [hidup] {
        // Resetting a period that already covers everything would only cause a needless load.
        if (hidup && hidup->_periode != Periode::semua)
            hidup->pilihPeriode(Periode::semua);
    };
    _bar = new BarFilter(
        {_fieldProyek, cari}, {2, 3}, [hidup] { return hidup ? hidup->bagian() : QList<BagianFilter>(); }, aktif(),
        reset);
    _bar->setObjectName(QStringLiteral("bf.filter"));
    _bar->setProperty("titikPanduan", QStringLiteral("filter"));
    _h->tambah(_bar, 1, QStringLiteral("bf.filter"), 16);

    // Labels and counts are left out here; _perbarui fills them in, as they depend on the width
    // and the data.
    _segmen = new bookingfee::SegmenDua({}, _tab, [hidup](int i) {
        if (hidup)
            hidup->pilihTab(i);
    });
    _h->tambah(_segmen, 2, QStringLiteral("bf.tab"), 16);
    _switcher = _h->pasangKonten(3);
}

void PenerimaanBfScreen::_perbarui()
{
    _h->perbaruiJudul();
    _fieldProyek->setNilai(teksProyek());
    QPointer<PenerimaanBfScreen> hidup(this);
    // With the period at "all" there is nothing to reset, so an empty function is passed in place
    // of the callback.
    _bar->perbarui(
        aktif(), _periode == Periode::semua ? std::function<void()>() : [hidup] {
            if (hidup)
                hidup->pilihPeriode(Periode::semua);
        });
    _segmen->setLabel(_h->sempit()
                          ? QStringList{QStringLiteral("Menunggu"), QStringLiteral("Diterima")}
                          : QStringList{QStringLiteral("Menunggu Pembayaran"), QStringLiteral("Sudah Diterima")});
    _segmen->setPilih(_tab);
    // The badges count all loaded rows, not the search hits. With 12 bookings loaded and a search
    // that matches 3, the badge says 12 while the tile in the content says 3.
    _segmen->setHitung(_data ? std::optional<std::pair<qsizetype, qsizetype>>(
                                   std::make_pair(_data->menunggu.size(), _data->diterima.size()))
                             : std::nullopt);
    _h->lapisan()->setSibuk(_sibuk);
    _perbaruiKonten();
}

void PenerimaanBfScreen::_perbaruiKonten()
{
    // The tiles and the empty panel belong to the content about to be replaced, so the page lets
    // go of them first; the builders set them again where they apply.
    _ubin.clear();
    _kosong = nullptr;
    QWidget *isi = nullptr;
    // Three cases: a failure without data, a first load with nothing to show yet, and data. A
    // reload over existing data falls in the third, so the rows stay visible under the busy layer.
    if (!_data && _galat) {
        QPointer<PenerimaanBfScreen> hidup(this);
        auto *k = new PesanKosong(QStringLiteral("cloud_off"), QStringLiteral("Gagal memuat data"), *_galat, [hidup] {
            if (hidup)
                hidup->segarkan();
        });
        k->setObjectName(QStringLiteral("bf.gagal"));
        _kosong = k;
        isi = k;
    } else if (!_data) {
        isi = _h->panelMemuat();
    } else {
        isi = _tab == 0 ? _bangunMenunggu() : _bangunDiterima();
    }
    if (!_tabel || _tabelTab != _tab) {
        // A table that is not carried over starts afresh next time.
        _tabelTab = -1;
    }
    // The key is the tab number: it changes when the tab does and stays the same when a search or
    // a reload rebuilds the same tab.
    _switcher->setAnak(isi, QString::number(_tab), _tab);
    _h->tata();
}

QWidget *PenerimaanBfScreen::_bangunMenunggu()
{
    QPointer<PenerimaanBfScreen> hidup(this);
    // The tiles, the table and its callbacks all work from this one filtered list, so the sum
    // matches the rows on screen.
    const QList<BookingRingkas> daftar = menungguTampil();
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("bf.daftarMenunggu"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);
    auto *jumlah = new UbinRingkas(QStringLiteral("Booking Menunggu"), QStringLiteral("pending_actions"), false,
                                   _h->sempit(), [](qint64 n) { return ribuan(n); });
    auto *total = new UbinRingkas(QStringLiteral("Total Booking Fee Belum Diterima"), QStringLiteral("payments"), true,
                                  _h->sempit(), [](qint64 n) { return rupiah(n); });
    qint64 sisa = 0;
    for (const BookingRingkas &b : daftar)
        sisa = tambahAman(sisa, b.sisaBookingFee);
    jumlah->setNilai(daftar.size());
    total->setNilai(sisa);
    _ubin = {jumlah, total};
    auto *deret = new DeretUbin({jumlah, total}, {1, 2});
    deret->setObjectName(QStringLiteral("ringkasan"));
    v->addWidget(deret);

    if (daftar.isEmpty()) {
        auto *k =
            new PesanKosong(QStringLiteral("task_alt"), QStringLiteral("Semua booking fee sudah diterima"),
                            QStringLiteral("Tidak ada booking yang menunggu pembayaran pada proyek & periode ini."));
        k->setObjectName(QStringLiteral("bf.kosongMenunggu"));
        _kosong = k;
        v->addWidget(k);
        // deleteLater keeps the old table alive until control returns to the event loop, in case
        // this rebuild was started from inside one of its own events. The pointer is cleared at
        // once so nothing reuses it.
        if (_tabel)
            _tabel->deleteLater();
        _tabel = nullptr;
        return w;
    }
    // One sort value per column, in the order of `kolom` and of the cells in `sel`; all three have
    // seven entries and must change together. The last is an empty function because the button
    // column has no value to sort by. Each getter holds its own `daftar`, which Qt shares without
    // copying the rows.
    const auto nilai = [daftar]() {
        QList<TabelUrut::NilaiKolom> n;
        n.append([daftar](qsizetype i) { return nilaiTeks(daftar.at(i).nomor); });
        n.append([daftar](qsizetype i) { return nilaiTeks(daftar.at(i).konsumen); });
        n.append([daftar](qsizetype i) { return nilaiTeks(daftar.at(i).blok); });
        n.append([daftar](qsizetype i) { return NilaiUrut(daftar.at(i).bookingFee); });
        // The received part is worked out from the fee and the remainder: 5,000,000 with 2,000,000
        // left gives 3,000,000. The cell below uses the same expression, so sorting and display
        // agree.
        n.append([daftar](qsizetype i) {
            return NilaiUrut(kurangAman(daftar.at(i).bookingFee, daftar.at(i).sisaBookingFee));
        });
        n.append([daftar](qsizetype i) { return NilaiUrut(daftar.at(i).sisaBookingFee); });
        n.append(TabelUrut::NilaiKolom());
        return n;
    }();
    const TabelUrut::SelBaris sel = [daftar, hidup](qsizetype i) -> QList<QWidget *> {
        const BookingRingkas &b = daftar.at(i);
        GayaTombol g = GayaTombol::tonal();
        g.tinggi = 36;
        g.ukuranTeks = 13;
        g.padding = 14;
        // The button captures a copy of the booking, not its position, so it acts on this booking
        // even after the table's data has been replaced.
        auto *tombol = new Tombol(
            QStringLiteral("Terima"),
            [hidup, b] {
                if (hidup)
                    hidup->terima(b);
            },
            nullptr, g);
        tombol->setObjectName(QStringLiteral("bf.terima"));
        // A name or a unit wraps at its spaces where its column is narrow (large text).
        return {teksDua(b.nomor, b.tanggal ? dmy(b.tanggal->date()) : QString()),
                selDuaBaris(b.konsumen, b.telepon),
                selDuaBaris(b.blok + QStringLiteral(" · ") + b.cluster, b.tipe),
                selRp(b.bookingFee),
                selRp(kurangAman(b.bookingFee, b.sisaBookingFee), WarnaTema(&Tok::teksSekunder)),
                selRp(b.sisaBookingFee, WarnaTema(&Tok::peringatan), true),
                tombol};
    };
    const TabelUrut::AksiBaris aksi = [daftar, hidup](qsizetype i) {
        if (hidup)
            hidup->terima(daftar.at(i));
    };
    // A booking number breaks nowhere: its column keeps room for the widest.
    QStringList nomor;
    for (const BookingRingkas &b : daftar)
        nomor.append(b.nomor);
    const QList<KolomUrut> kolom{{QStringLiteral("NO. BOOKING"), 3, false, false, 0, nomor},
                                 {QStringLiteral("KONSUMEN"), 4, false},
                                 {QStringLiteral("UNIT"), 3, false},
                                 {QStringLiteral("BOOKING FEE"), 2, true, true},
                                 {QStringLiteral("SUDAH DITERIMA"), 2, true, true},
                                 {QStringLiteral("SISA"), 2, true, true},
                                 {QString(), 2, true}};
    // The table already shown for this tab is reused with new data, which keeps what it holds
    // itself. It is taken out of the old content first, or it would be destroyed together with it.
    if (_tabel && _tabelTab == 0) {
        _tabel->setParent(nullptr);
        _tabel->setData(nilai, daftar.size(), sel, aksi, kolom);
    } else {
        if (_tabel)
            _tabel->deleteLater();
        _tabel = new TabelUrut(kolom, nilai, daftar.size(), sel, aksi, QStringLiteral("bf.menunggu"));
        _tabelTab = 0;
    }
    v->addWidget(_tabel);
    // setParent hides a widget, so a table carried over would stay invisible without this call.
    _tabel->show();
    return w;
}

QWidget *PenerimaanBfScreen::_bangunDiterima()
{
    QPointer<PenerimaanBfScreen> hidup(this);
    // Built like the waiting tab, from the filtered receipts; a click on a row opens the details
    // instead of the payment form.
    const QList<PenerimaanBf> daftar = diterimaTampil();
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("bf.daftarDiterima"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);
    auto *jumlah = new UbinRingkas(QStringLiteral("Jumlah Penerimaan"), QStringLiteral("receipt"), false, _h->sempit(),
                                   [](qint64 n) { return ribuan(n); });
    auto *total = new UbinRingkas(QStringLiteral("Total Diterima"), QStringLiteral("savings"), true, _h->sempit(),
                                  [](qint64 n) { return rupiah(n); });
    jumlah->setNilai(daftar.size());
    total->setNilai(totalDiterimaBf(daftar));
    _ubin = {jumlah, total};
    auto *deret = new DeretUbin({jumlah, total}, {1, 2});
    deret->setObjectName(QStringLiteral("ringkasan"));
    v->addWidget(deret);

    if (daftar.isEmpty()) {
        auto *k = new PesanKosong(QStringLiteral("inbox"), QStringLiteral("Belum ada penerimaan"),
                                  QStringLiteral("Belum ada booking fee diterima pada periode ini."));
        k->setObjectName(QStringLiteral("bf.kosongDiterima"));
        _kosong = k;
        v->addWidget(k);
        if (_tabel)
            _tabel->deleteLater();
        _tabel = nullptr;
        return w;
    }
    const auto nilai = [daftar]() {
        QList<TabelUrut::NilaiKolom> n;
        n.append([daftar](qsizetype i) { return nilaiTeks(daftar.at(i).nomor); });
        // Sorts on the full date and time although the cell shows only the date, so two receipts
        // of one day can still be told apart.
        n.append([daftar](qsizetype i) { return nilaiTanggal(daftar.at(i).tanggal); });
        n.append([daftar](qsizetype i) { return nilaiTeks(daftar.at(i).bookNo); });
        n.append([daftar](qsizetype i) { return nilaiTeks(daftar.at(i).konsumen); });
        n.append([daftar](qsizetype i) { return nilaiTeks(daftar.at(i).metode); });
        n.append([daftar](qsizetype i) { return NilaiUrut(daftar.at(i).nominal); });
        n.append(TabelUrut::NilaiKolom());
        return n;
    }();
    const TabelUrut::SelBaris sel = [daftar, hidup](qsizetype i) -> QList<QWidget *> {
        const PenerimaanBf &p = daftar.at(i);
        // Uses the same size constant as the TANGGAL column below; the two must match for the
        // column's width to suit the text.
        auto *tanggal = new TeksTema(p.tanggal ? dmy(p.tanggal->date()) : QString(),
                                     GayaTeksTema::dengan(kUkuranTanggal, 400, &Tok::teksSekunder));
        tanggal->setObjectName(QStringLiteral("bf.diterima.tanggal"));
        tanggal->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto *aksi = new QWidget;
        aksi->setAttribute(Qt::WA_TranslucentBackground);
        auto *h = new QHBoxLayout(aksi);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        // Both icons go straight to kuitansi, true for print and false for download, without
        // opening the details. Each holds its own copy of the receipt.
        auto *cetak = new IkonBulat(QStringLiteral("print"), QStringLiteral("Cetak kwitansi"), [hidup, p] {
            if (hidup)
                hidup->kuitansi(p, true);
        });
        cetak->setObjectName(QStringLiteral("bf.cetak"));
        auto *unduh = new IkonBulat(QStringLiteral("download"), QStringLiteral("Unduh PDF"), [hidup, p] {
            if (hidup)
                hidup->kuitansi(p, false);
        });
        unduh->setObjectName(QStringLiteral("bf.unduh"));
        h->addStretch(1);
        h->addWidget(cetak);
        h->addWidget(unduh);
        // A unit, a name or an account wraps at its spaces where its column is narrow (large text).
        return {teksDua(p.nomor, p.kuitansi.isEmpty() ? QString() : QStringLiteral("Kuitansi ") + p.kuitansi),
                tanggal,
                selDuaBaris(p.bookNo, p.blok + QStringLiteral(" · ") + p.cluster),
                selDuaBaris(p.konsumen),
                selDuaBaris(p.metode, teksRekening(p)),
                selRp(p.nominal, std::nullopt, true),
                aksi};
    };
    const TabelUrut::AksiBaris aksi = [daftar, hidup](qsizetype i) {
        if (hidup)
            hidup->rincian(daftar.at(i));
    };
    // A booking number breaks nowhere: its column keeps room for the widest.
    QStringList booking;
    for (const PenerimaanBf &p : daftar)
        booking.append(p.bookNo);
    const QList<KolomUrut> kolom{{QStringLiteral("NO. BUKTI"), 4, false},
                                 {QStringLiteral("TANGGAL"), 2, false, false, kUkuranTanggal},
                                 {QStringLiteral("BOOKING"), 3, false, false, 0, booking},
                                 {QStringLiteral("KONSUMEN"), 3, false},
                                 {QStringLiteral("METODE"), 3, false},
                                 {QStringLiteral("NOMINAL"), 2, true, true},
                                 {QStringLiteral("KWITANSI"), 2, true}};
    // Reused only if the table was built for this tab, as the other tab's has different columns.
    // Otherwise the old one is discarded and _tabelTab records the new owner.
    if (_tabel && _tabelTab == 1) {
        _tabel->setParent(nullptr);
        _tabel->setData(nilai, daftar.size(), sel, aksi, kolom);
    } else {
        if (_tabel)
            _tabel->deleteLater();
        _tabel = new TabelUrut(kolom, nilai, daftar.size(), sel, aksi, QStringLiteral("bf.diterima"));
        _tabelTab = 1;
    }
    v->addWidget(_tabel);
    _tabel->show();
    return w;
}

void PenerimaanBfScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The tiles and the switch follow the width; the table does so by itself.
    if (_h->ukurUlang())
        _perbarui();
    _h->tata();
}

} // namespace lotwise
