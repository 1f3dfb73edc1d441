/*
 * Shows the payment schedule of one sale: tiles with its totals, a panel with the first due date
 * and the numbers of terms, the schedule table and a PanelTitipan. A setting's callback writes to
 * the sale behind the stored context and then calls that context's segarkan. A new context comes
 * in through TabJadwal::segarkan, which must store it first, because the private refresh methods
 * read it from there. Tiles are updated in place, and so are the setting controls unless something
 * given at their making has changed. Without a sale the step is built with zero totals and no
 * setting controls.
 */
#include "screens/penjualan/tab_jadwal.h"

#include "ikon.h"
#include "screens/penjualan/jadwal_tabel.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/tata_kartu.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lotwise::penjualan {

namespace {

// An empty holder whose layout has no margins, so the control put in later fills it. It is made
// without a parent; the caller has to place it where one takes it over.
QWidget *wadah()
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    return w;
}

// Replaces the control held by `wadah` (the old one goes once the current event is done, since
// it may be the one whose change led here).
template <typename T> void ganti(QWidget *wadah, T *&lama, T *baru)
{
    // `lama` is a reference to the caller's member, null on the first call. The old control is
    // hidden at once, since a hidden widget takes no room in the layout while it waits for its
    // deletion.
    if (lama) {
        lama->hide();
        lama->deleteLater();
    }
    lama = baru;
    wadah->layout()->addWidget(baru);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// UbinTotal

UbinTotal::UbinTotal(const QString &ikon, const QString &label, qint64 nilai, bool tegas, QWidget *parent)
    : QWidget(parent)
    , _ikon(ikon)
    , _label(label)
    , _nilai(nilai)
    , _dari(nilai)
    , _tegas(tegas)
    , _angka(new NilaiBergerak(this, motion::kDurasiAngkaMs, 1))
{
    // _dari and _nilai start equal and the fraction starts at 1, so a new tile shows its amount
    // without counting up to it.
    setObjectName(QStringLiteral("ubinTotal"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

UbinTotal::~UbinTotal()
{
    delete _angka;
}

void UbinTotal::setLabel(const QString &label)
{
    if (label == _label)
        return;
    _label = label;
    update();
}

// Counts on from the amount on screen, even in the middle of an earlier count, so the number does
// not jump. A tile that is not visible or is waiting takes the new amount without a count.
void UbinTotal::setNilai(qint64 nilai)
{
    if (nilai == _nilai)
        return;
    // The count runs over the fraction 0 → 1 and the amount is worked out from it exactly,
    // so that the amount at rest is the amount itself, whatever its size.
    const qint64 tampil = angkaAntara(_dari, _nilai, _angka->nilai());
    // Must come after `tampil` is worked out, which still needs the old target.
    _nilai = nilai;
    if (isVisible() && !_tunggu) {
        _dari = tampil;
        _angka->setel(0);
        _angka->ke(1);
    } else {
        _dari = nilai;
        _angka->setel(1);
    }
    update();
}

// Either way any running count ends: the start is moved to the target and the fraction to 1.
void UbinTotal::setTunggu(bool tunggu)
{
    if (tunggu == _tunggu)
        return;
    _tunggu = tunggu;
    // The amount shows at once when it is known again, not counting from one never shown.
    _dari = _nilai;
    _angka->setel(1);
    update();
}

// The amount at this moment of the count; at fraction 1 it is _nilai. While waiting a placeholder
// stands in, so that no half-set amount is read as a real one.
QString UbinTotal::teksTampil() const
{
    if (_tunggu)
        return QStringLiteral("Rp …");
    return rupiah(angkaAntara(_dari, _nilai, _angka->nilai()));
}

QSize UbinTotal::sizeHint() const
{
    return {200, _sempit ? 76 : 92};
}

QSize UbinTotal::minimumSizeHint() const
{
    return {100, sizeHint().height()};
}

void UbinTotal::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const bool sempit = Layar::sempit(this);
    // The size hint depends on _sempit, so the layout is told only when the flag flips and not on
    // every resize.
    if (sempit != _sempit) {
        _sempit = sempit;
        updateGeometry();
    }
}

void UbinTotal::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    lukisKartu(p, r, t, 16, _tegas ? t.aksen : t.permukaan, Bayangan::tanpa());
    if (!_tegas) {
        p.setPen(QPen(t.garis, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, 16, 16);
    }
    const qreal pad = _sempit ? 12 : 16;
    const qreal ikon = _sempit ? 18 : 22;
    const QColor warnaIkon = _tegas ? t.diAtasAksen : t.aksenTeks;
    lukisIkon(p, QRectF(pad, pad, ikon, ikon), _ikon, warnaIkon, ikon);
    const QFont fl = Tema::aktif().fontPx(_sempit ? 11.5 : 12.5, 500);
    p.setFont(fl);
    p.setPen(_tegas ? alfa(t.diAtasAksen, 0.75) : t.teksSekunder);
    const qreal xl = pad + ikon + (_sempit ? 6 : 10);
    const qreal wl = width() - xl - pad;
    // The label gives way by being cut with an ellipsis; the amount below is made smaller instead,
    // so that its digits are not cut off by one.
    p.drawText(QRectF(xl, pad, wl, ikon), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(fl).elidedText(_label, Qt::ElideRight, wl));
    const QString teks = teksTampil();
    const qreal wa = width() - 2 * pad;
    const qreal ukuran = _sempit ? 17 : 19;
    QFont fa = Tema::aktif().fontPx(ukuran, 700);
    // Goes down in half-pixel steps until the amount fits the width. The smallest size tried is
    // 9.5; a text still too wide then is drawn at that size.
    for (qreal s = ukuran; s > 9 && lebarTeksAngkaTetap(fa, teks) > wa; s -= 0.5)
        fa = Tema::aktif().fontPx(s, 700);
    p.setFont(fa);
    p.setPen(_tegas ? t.diAtasAksen : t.teks);
    // The amount starts below the icon row: 16 + 22 + 10 = 48 in the wide form, 12 + 18 + 6 = 36
    // in the narrow one. With heights of 92 and 76 both leave 32 for it.
    const qreal ya = pad + ikon + (_sempit ? 6 : 10);
    lukisTeksAngkaTetap(p, QRectF(pad, ya, wa, height() - ya - pad + 4), Qt::AlignLeft | Qt::AlignVCenter, teks);
}

// ---------------------------------------------------------------------------------------------
// TabJadwal

TabJadwal::TabJadwal(const FormCtx &ctx, QWidget *parent)
    : LangkahForm(parent)
    , _ctx(ctx)
{
    setObjectName(QStringLiteral("tabJadwal"));
    // The tiles and the cards stand 16 apart (between the cards, not their shadows); the tiles
    // have no shadow and line up with the cards' edges.
    auto *tata = new TataKartu(this, 16);

    // May be null; the amounts below then start at 0 and the schedule is empty.
    const PenjualanInput *p = ctx.item;
    _wadahUbin = wadah();
    _ubinUm = new UbinTotal(QStringLiteral("account_balance_wallet"), QStringLiteral("Total Uang Muka"),
                            p ? p->totalUm() : 0, false);
    _ubinAngsuran =
        new UbinTotal(QStringLiteral("date_range"), QStringLiteral("Total Angsuran"), p ? p->sisaAngsuran() : 0, false);
    _ubinTitipan = new UbinTotal(QStringLiteral("savings"), QStringLiteral("Total Uang Titipan"),
                                 p ? p->totalTitipan() : 0, false);
    _ubinTotal = new UbinTotal(QStringLiteral("sell"), QStringLiteral("Total Harga Jual"), p ? p->total() : 0, true);
    // The tiles are made without a parent; this call puts them under _wadahUbin, the one left out
    // of the row included.
    _pasangDeret(p && p->totalTitipan() > 0);
    tata->tambah(_wadahUbin);

    _wadahTempo = wadah();
    _wadahUm = wadah();
    _wadahAngsuran = wadah();
    IsiPanel isi;
    isi.judul = QStringLiteral("Pengaturan Termin");
    // A blank that holds the place of the subtitle until _segarkanPengaturan writes the real text.
    isi.subjudul = QStringLiteral(" ");
    isi.ikon = QStringLiteral("tune");
    isi.anak = {new BarisForm({_wadahTempo, _wadahUm, _wadahAngsuran})};
    _pengaturan = new Panel(isi);
    _pengaturan->setObjectName(QStringLiteral("pengaturanTermin"));
    if (_pengaturan->kepala()) {
        // Takes the second direct text of the panel's head as the subtitle, which relies on title
        // and subtitle standing there in that order. If there are fewer than two, nothing is
        // assigned, and the users of the pointer check it for null.
        const QList<TeksTema *> teks = _pengaturan->kepala()->findChildren<TeksTema *>(Qt::FindDirectChildrenOnly);
        if (teks.size() >= 2)
            _subjudulPengaturan = teks[1];
    }
    tata->tambah(_pengaturan);

    const QList<TerminRow> baris = p ? p->jadwal() : QList<TerminRow>{};
    _tabel = new TabelJadwal(ctx, baris, p ? p->nomPpn() : 0);
    tata->tambah(_tabel);
    _titipan = new PanelTitipan(ctx);
    tata->tambah(_titipan);

    _segarkanUbin();
    // Makes the three setting controls; until this first call their holders are empty.
    _segarkanPengaturan();
}

// The tiles of the current row in display order. _pasangDeret builds the row from this list, so
// _adaTitipan has to be set before it is called there.
QList<UbinTotal *> TabJadwal::ubin() const
{
    QList<UbinTotal *> hasil{_ubinUm, _ubinAngsuran};
    if (_adaTitipan)
        hasil << _ubinTitipan;
    hasil << _ubinTotal;
    return hasil;
}

QString TabJadwal::subjudulPengaturan() const
{
    return _subjudulPengaturan ? _subjudulPengaturan->teks() : QString();
}

void TabJadwal::_pasangDeret(bool denganTitipan)
{
    // The check of _deret lets the first call through whatever the flag holds; later calls rebuild
    // the row only when the titipan tile comes or goes.
    if (_deret && denganTitipan == _adaTitipan)
        return;
    _adaTitipan = denganTitipan;
    // The tiles move to the new row (keeping their counting numbers); the old row goes empty.
    for (UbinTotal *u : {_ubinUm, _ubinAngsuran, _ubinTitipan, _ubinTotal}) {
        u->hide();
        // Moved out before the row is deleted, because deleting a widget deletes its children too.
        // A tile left out of the new row stays here, hidden.
        u->setParent(_wadahUbin);
    }
    delete _deret;
    QList<QWidget *> anak;
    for (UbinTotal *u : ubin())
        anak << u;
    _deret = new DeretUbin(anak);
    _wadahUbin->layout()->addWidget(_deret);
    // setParent leaves a widget hidden, so the tiles of the row have to be shown again.
    for (UbinTotal *u : ubin())
        u->show();
}

void TabJadwal::_segarkanUbin()
{
    const PenjualanInput *p = _ctx.item;
    if (!p)
        return;
    const qint64 titipan = p->totalTitipan();
    // Comes before the amounts: a titipan going from 0 to 500000 brings its tile into the row
    // first, and back at 0 the tile leaves it.
    _pasangDeret(titipan > 0);
    _ubinUm->setNilai(p->totalUm());
    _ubinAngsuran->setLabel(p->isKpr() ? QStringLiteral("Total Plafon KPR") : QStringLiteral("Total Angsuran"));
    _ubinAngsuran->setNilai(p->sisaAngsuran());
    _ubinTitipan->setNilai(titipan);
    _ubinTotal->setNilai(p->total());
    // While the price list loads the sale's amounts are half set: no figure is shown for them
    // (the amounts above, set while waiting, show at once when the wait ends).
    for (UbinTotal *u : {_ubinUm, _ubinAngsuran, _ubinTitipan, _ubinTotal})
        u->setTunggu(p->memuatHarga);
}

void TabJadwal::_segarkanPengaturan()
{
    PenjualanInput *p = _ctx.item;
    if (!p)
        return;
    if (_subjudulPengaturan)
        _subjudulPengaturan->setTeks(
            p->manualAktif
                ? QStringLiteral("Jadwal sudah diubah per termin — mengubah pengaturan di bawah membuat ulang jadwal "
                                 "otomatis")
                : QStringLiteral("Jadwal dibuat otomatis, tiap termin berjarak satu bulan. Klik jenis atau nominal "
                                 "di tabel untuk mengubahnya."));
    const bool kunci = _ctx.locked();
    // The callbacks below hold this guard instead of `this`, so one that runs after the step is
    // gone does nothing. They look up sale and lock when they run, not as they were when the
    // control was made.
    QPointer<TabJadwal> hidup(this);

    // Every change of a setting drops a hand-kept schedule first.
    if (!_jatuhTempo || _tempoAktif != !kunci || _awalTempo != p->tanggal) {
        // Lock state and tanggal are given to the field when it is made, so a change of either
        // makes a new one; otherwise only the date is set.
        _tempoAktif = !kunci;
        _awalTempo = p->tanggal;
        auto *f = new DateField(
            QStringLiteral("Jatuh Tempo Pertama *"), p->jatuhTempo, !kunci,
            [hidup](const QDate &d) {
                if (!hidup || !hidup->_ctx.item || hidup->_ctx.locked())
                    return;
                // A copy, because segarkan may lead back into TabJadwal::segarkan, which
                // overwrites _ctx while this call is still running on it.
                const FormCtx c = hidup->_ctx;
                c.item->kembaliOtomatis();
                c.item->jatuhTempo = d;
                c.segarkan();
            },
            p->tanggal.isValid() ? std::optional<QDate>(p->tanggal) : std::nullopt);
        f->setObjectName(QStringLiteral("jatuhTempo"));
        ganti(_wadahTempo, _jatuhTempo, f);
    } else {
        _jatuhTempo->setNilai(p->jatuhTempo);
    }

    // With less than 1 of down payment left to spread, the number of terms has no effect to offer
    // and the stepper is off.
    const bool umAktif = !kunci && p->sisaUm() >= 1;
    if (!_terminUm || _terminUm->aktif() != umAktif) {
        auto *s = new Stepper2(QStringLiteral("Termin Uang Muka"), p->terminUm, 1, 120, umAktif, [hidup](int n) {
            if (!hidup || !hidup->_ctx.item || hidup->_ctx.locked())
                return;
            const FormCtx c = hidup->_ctx;
            c.item->kembaliOtomatis();
            c.item->terminUm = n;
            c.segarkan();
        });
        s->setObjectName(QStringLiteral("terminUm"));
        ganti(_wadahUm, _terminUm, s);
    } else {
        _terminUm->setNilai(p->terminUm);
    }

    const bool kpr = p->isKpr();
    const bool angsuranAktif = !kunci && !kpr && p->sisaAngsuran() >= 1;
    const QString label = kpr ? QStringLiteral("Termin KPR") : QStringLiteral("Termin Angsuran");
    // A KPR sale shows a fixed 1 and the stepper is off. The sale's own number is not written:
    // with terminAngsuran at 24 the stepper shows 1, and 24 again once isKpr is false.
    const int nilai = kpr ? 1 : p->terminAngsuran;
    // The label is given at construction, so changing to or from KPR needs a new stepper even when
    // the active state stays the same.
    if (!_terminAngsuran || _terminAngsuran->aktif() != angsuranAktif || label != _labelAngsuran) {
        _labelAngsuran = label;
        auto *s = new Stepper2(label, nilai, 1, 120, angsuranAktif, [hidup](int n) {
            // Also asks for KPR, since the sale may have changed after this stepper was made.
            if (!hidup || !hidup->_ctx.item || hidup->_ctx.locked() || hidup->_ctx.item->isKpr())
                return;
            const FormCtx c = hidup->_ctx;
            c.item->kembaliOtomatis();
            c.item->terminAngsuran = n;
            c.segarkan();
        });
        s->setObjectName(QStringLiteral("terminAngsuran"));
        ganti(_wadahAngsuran, _terminAngsuran, s);
    } else {
        _terminAngsuran->setNilai(nilai);
    }
}

void TabJadwal::segarkan(const FormCtx &ctx)
{
    _ctx = ctx;
    const PenjualanInput *p = ctx.item;
    _segarkanUbin();
    _segarkanPengaturan();
    // The rows are worked out afresh from the sale on each refresh, so a changed setting reaches
    // the table here.
    const QList<TerminRow> baris = p ? p->jadwal() : QList<TerminRow>{};
    _tabel->segarkan(ctx, baris, p ? p->nomPpn() : 0);
    _titipan->segarkan(ctx);
}

// Only the PanelTitipan decides; the settings above are held to their range by the steppers'
// bounds of 1 and 120.
bool TabJadwal::validasi()
{
    return _titipan->validasi();
}

} // namespace lotwise::penjualan
