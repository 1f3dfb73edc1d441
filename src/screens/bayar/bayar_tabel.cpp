/*
 * Builds the rows and the sortable head of the two payment tables, contracts and receipts. On a
 * wide window the head and the rows derive their columns from the same column lists through
 * kolomDaftar, and SelBaris pairs cells with columns by position, so a list and the cells of its
 * row must change together. On a narrow window the rows stack the same values in their own
 * layouts, without columns. Values and callbacks come in through the constructors; later only the
 * sort state of the head and the hover flag of a contract row change.
 */
#include "screens/bayar/bayar_tabel.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/bilah_progres.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/tooltip_polos.h"

namespace lotwise::bayar {

namespace {

constexpr int kPad = 20;       // side padding of a wide row, as the list head has it
constexpr int kPadSempit = 16; // of a narrow one
// Height of a wide row; narrow rows set no height and grow with their stacked lines.
constexpr int kTinggiBaris = 64;

TeksDua *dua(const QString &atas, const QString &bawah, bool kanan = false,
             std::optional<WarnaTema> warna = std::nullopt)
{
    // An empty second text is passed as nullopt, not as an empty string, so callers can hand over
    // a missing date or bank unchecked.
    auto *t = new TeksDua(atas, bawah.isEmpty() ? std::nullopt : std::optional<QString>(bawah), kanan, warna);
    t->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return t;
}

// A holder of stacked cells (a text over a bar), as wide as its column.
QWidget *tumpuk(const QList<QWidget *> &isi, Qt::Alignment rata, int jarak = 6)
{
    auto *w = new QWidget;
    w->setAttribute(Qt::WA_TranslucentBackground);
    w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(jarak);
    // An empty alignment lets a cell fill the width of the stack, which the contract row uses so
    // that its progress bar spans the column.
    for (QWidget *c : isi)
        v->addWidget(c, 0, rata);
    return w;
}

// Places the cells of a wide row in the columns' rectangles.
class SelBaris : public QWidget {
public:
    // The order of `sel` must be that of `kolom`, the action cell last. The row becomes the parent
    // of the cells, so they are deleted with it; a null entry is skipped here.
    SelBaris(QList<KolomDaftar> kolom, QList<QWidget *> sel, QWidget *parent)
        : QWidget(parent)
        , _kolom(std::move(kolom))
        , _sel(std::move(sel))
    {
        setAttribute(Qt::WA_TranslucentBackground);
        for (QWidget *w : _sel)
            if (w)
                w->setParent(this);
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // The cells have no layout, so each resize places them again. A row 1000 wide gives the
        // columns 960, since 20 is taken off at either side. The loop ends at the shorter of the
        // two lists.
        const QList<QRect> r = KolomDaftar::tata(_kolom, rect().adjusted(kPad, 0, -kPad, 0));
        for (int i = 0; i < r.size() && i < _sel.size(); ++i)
            _kolom.at(i).sel(_sel.at(i), r.at(i));
    }

private:
    QList<KolomDaftar> _kolom;
    QList<QWidget *> _sel;
};

// Paints the ground of a row: the hover fill first, then a line one pixel high on the bottom edge,
// which the fill would cover in the other order. The last row of a table gets no line.
void lukisBaris(QWidget *w, bool hover, bool terakhir)
{
    const Tok &t = Tok::aktif();
    QPainter p(w);
    if (hover)
        p.fillRect(w->rect(), t.aksenLembut);
    if (!terakhir)
        p.fillRect(QRectF(0, w->height() - 1, w->width(), 1), t.garis);
}

Tombol *buatTombolBayar(std::function<void()> aksi)
{
    GayaTombol g = GayaTombol::tonal();
    g.tinggi = 34;
    g.ukuranTeks = 13;
    g.padding = 10;
    auto *b = new Tombol(QStringLiteral("Bayar"), std::move(aksi), nullptr, g);
    b->setObjectName(QStringLiteral("bayar.tombolBayar"));
    // Must stay below kLebarAksiKontrak: 76 of its 92 leaves 16 between the button and the amount
    // beside it.
    b->setFixedWidth(76);
    return b;
}

BilahProgres *bilahBayar(const AngkaTagihan &a)
{
    GayaBilahProgres g;
    g.tinggi = 5;
    // The colour follows `lunas` and not the progress value, so the bar agrees with the "Lunas"
    // text and the disabled pay button, which read the same flag.
    g.isi = a.lunas ? WarnaTema(&Tok::sukses) : WarnaTema(&Tok::aksen);
    g.durasiMs = 0;
    auto *b = new BilahProgres(nullptr, g);
    b->setObjectName(QStringLiteral("bayar.progres"));
    b->setNilai(a.progres);
    return b;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Columns

const QList<Kolom> &kolomKontrak()
{
    // Made once, at the first call, so the returned reference stays valid. The order is a contract
    // with the cell list in BarisKontrak: moving an entry here without its cell puts values under
    // the wrong title.
    static const QList<Kolom> k{
        {QStringLiteral("konsumen"), QStringLiteral("KONSUMEN · KONTRAK"), 4, false},
        {QStringLiteral("unit"), QStringLiteral("UNIT"), 3, false},
        {QStringLiteral("total"), QStringLiteral("TOTAL TAGIHAN"), 2, true},
        {QStringLiteral("dibayar"), QStringLiteral("SUDAH DIBAYAR"), 2, true},
        {QStringLiteral("sisa"), QStringLiteral("SISA"), 3, true},
    };
    return k;
}

const QList<Kolom> &kolomRiwayat()
{
    // Same rule as for the contracts: the cell list in BarisRiwayat follows this order.
    static const QList<Kolom> k{
        {QStringLiteral("tanggal"), QStringLiteral("NO. BUKTI · TANGGAL"), 4, false},
        {QStringLiteral("konsumen"), QStringLiteral("KONSUMEN · UNIT"), 4, false},
        {QStringLiteral("keterangan"), QStringLiteral("KETERANGAN · KONTRAK"), 5, false},
        {QStringLiteral("metode"), QStringLiteral("METODE"), 3, false},
        {QStringLiteral("total"), QStringLiteral("NOMINAL · PETUGAS"), 3, true},
    };
    return k;
}

QList<KolomDaftar> kolomDaftar(const QList<Kolom> &kolom, int lebarAksi)
{
    // A title wraps at its spaces; an amount column keeps room for a ten-digit amount.
    QList<KolomDaftar> hasil;
    for (const Kolom &k : kolom)
        hasil.append({k.judul, k.bobot, std::nullopt, k.kanan,
                      KolomDaftar::lebarMinUntuk(k.judul, GayaJudul::bawaan(), k.kanan)});
    // The action column comes last and has no sort key, so the result is one longer than `kolom`:
    // five columns give six, matching the six cells of a wide row.
    hasil.append({QString(), 1, lebarAksi, true});
    return hasil;
}

// ---------------------------------------------------------------------------------------------
// Kepala

Kepala::Kepala(QList<Kolom> kolom, int lebarAksi, UrutTabel urut, bool sempit,
               std::function<void(const UrutTabel &)> onUrut, QWidget *parent)
    : QWidget(parent)
    , _kolom(std::move(kolom))
    , _urut(std::move(urut))
    , _onUrut(std::move(onUrut))
{
    setObjectName(QStringLiteral("tabel"));
    setProperty("titikPanduan", QStringLiteral("tabel"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    // The callbacks are handed to other widgets, so they hold a guarded pointer: a click that
    // arrives after this head is gone does nothing. The index is checked too, since it can come
    // from the list head.
    QPointer<Kepala> hidup(this);
    const auto onKlik = [hidup](int i) {
        if (hidup && i >= 0 && i < hidup->_kolom.size())
            hidup->klik(hidup->_kolom.at(i).kunci);
    };
    // The list head counts its columns by position.
    UrutTabel urutPosisi;
    // Translates the sort key into a column index. With the contracts sorted by "total" descending
    // this gives {2, true}; when no key matches, `urutPosisi` keeps its default.
    for (int i = 0; i < _kolom.size(); ++i)
        if (_urut.aktif(_kolom.at(i).kunci))
            urutPosisi = UrutTabel{i, _urut.turun};
    QMap<int, QWidget *> judul;
    // On a narrow window the map stays empty, and sorting reaches klik only through the `onKlik`
    // given to the list head.
    if (!sempit) {
        for (int i = 0; i < _kolom.size(); ++i) {
            const Kolom &k = _kolom.at(i);
            // Two lines where the column is narrower than its title (large text on a small window).
            auto *j = new JudulUrut(
                k.judul, _urut.aktif(k.kunci), _urut.turun, [onKlik, i] { onKlik(i); },
                k.kanan ? Qt::AlignRight : Qt::AlignLeft, std::nullopt, 2);
            j->setObjectName(QStringLiteral("judulKolom.") + k.kunci);
            judul.insert(i, j);
        }
    }
    _kepala = new KepalaDaftar(kolomDaftar(_kolom, lebarAksi), judul, true, urutPosisi, onKlik, this);
    v->addWidget(_kepala);
}

void Kepala::klik(const QString &kunci)
{
    // The new state is stored before the callback, so urut() already returns it while the page
    // reacts. This method does not touch the titles, which were made with the earlier state; the
    // page shows the new one by building the head again.
    _urut = _urut.klik(kunci);
    if (_onUrut)
        _onUrut(_urut);
}

// ---------------------------------------------------------------------------------------------
// Texts

QString unitKontrak(const KontrakBayar &k)
{
    // The separator is written even when one part is empty.
    return k.blok() + QStringLiteral(" · ") + judulKapital(k.cluster());
}

QString unitBayar(const PembayaranKonsumen &p)
{
    return p.blok() + QStringLiteral(" · ") + judulKapital(p.cluster());
}

QString catatanBayar(const PembayaranKonsumen &p)
{
    QString ket = p.keterangan();
    // Cuts at the first "*", so "Angsuran 3 * kasir" becomes "Angsuran 3". Without a "*" the whole
    // note stays, and a note that starts with one gives an empty text.
    if (const qsizetype b = ket.indexOf(u'*'); b >= 0)
        ket.truncate(b);
    return ket.trimmed();
}

// ---------------------------------------------------------------------------------------------
// BarisKontrak

BarisKontrak::BarisKontrak(KontrakBayar kontrak, const IndeksTagihan &angka, std::optional<QDateTime> tanggalTerakhir,
                           bool terakhir, bool sempit, std::function<void()> onBuka, std::function<void()> onBayar,
                           QWidget *parent)
    : QWidget(parent)
    , _kontrak(std::move(kontrak))
    , _angka(angkaTagihan(angka))
    , _terakhir(terakhir)
    , _sempit(sempit)
    , _onBuka(std::move(onBuka))
{
    setObjectName(QStringLiteral("bayar.barisKontrak"));
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    // Reads from the member because the parameter was already moved into it.
    const KontrakBayar &k = _kontrak;
    _bayar = buatTombolBayar(std::move(onBayar));
    _bayar->setEnabled(!_angka.lunas);
    _bilah = bilahBayar(_angka);
    const std::optional<QDateTime> terakhirBayar = std::move(tanggalTerakhir);
    // The order of the cases matters: with no paid amount known the dash wins, even over "Lunas".
    // The amount is reached only with a known payment and an open contract, and a missing rest
    // counts as 0.
    const QString teksSisa = !_angka.dibayar ? QStringLiteral("–")
                             : _angka.lunas  ? QStringLiteral("Lunas")
                                             : rupiah(_angka.sisa.value_or(0));
    const WarnaTema warnaSisa = _angka.lunas ? WarnaTema(&Tok::sukses) : WarnaTema(&Tok::teks);

    if (!_sempit) {
        setFixedHeight(kTinggiBaris);
        _dibayar = new TeksTema(_angka.dibayar ? rupiah(*_angka.dibayar) : QStringLiteral("–"),
                                GayaTeksTema::dengan(13.5, 600, &Tok::sukses, 1, Qt::AlignRight | Qt::AlignVCenter));
        QList<QWidget *> selDibayar{_dibayar};
        // The date line depends on the date alone, so here it can stand under a dash; the narrow
        // row shows it only next to a paid amount.
        if (terakhirBayar) {
            auto *sub = new TeksTema(QStringLiteral("terakhir ") + dmy(terakhirBayar->date()),
                                     GayaTeksTema::dengan(12, 400, &Tok::teksSekunder, 1, Qt::AlignRight));
            _subDibayar = sub;
            selDibayar.append(sub);
        }
        _sisa =
            new TeksTema(teksSisa, GayaTeksTema::dengan(13.5, 600, warnaSisa, 1, Qt::AlignRight | Qt::AlignVCenter));
        _bilah->setMinimumWidth(60);
        auto *total = new TeksTema(rupiah(k.totalTagihan()),
                                   GayaTeksTema::dengan(13.5, 600, &Tok::teks, 1, Qt::AlignRight | Qt::AlignVCenter));
        total->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto *aksi = new QWidget;
        aksi->setAttribute(Qt::WA_TranslucentBackground);
        auto *ha = new QHBoxLayout(aksi);
        ha->setContentsMargins(0, 0, 0, 0);
        // The stretch takes the spare width and keeps the button at the right edge of its column.
        ha->addStretch(1);
        ha->addWidget(_bayar);
        aksi->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // One cell for each entry of kolomKontrak, in that order, then the action cell.
        const QList<QWidget *> sel{
            dua(k.konsumen(), k.nomor()),
            // The unit wraps at its spaces where its column is narrow (large text).
            selDuaBaris(unitKontrak(k), gabungIsi({k.tipe(), k.caraBayar()}, QStringLiteral(" · "))),
            total,
            tumpuk(selDibayar, Qt::Alignment(), 2),
            tumpuk({_sisa, _bilah}, Qt::Alignment(), 6),
            aksi,
        };
        auto *isi = new SelBaris(kolomDaftar(kolomKontrak(), kLebarAksiKontrak), sel, this);
        // No margins here: SelBaris already takes off the side padding, and more would shift the
        // cells away from the titles of the head.
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(isi);
        return;
    }

    // Narrow layout, four lines: customer with the pay button, unit with the total, the bar, then
    // paid and rest.
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(kPadSempit, 12, kPadSempit, 12);
    v->setSpacing(6);
    auto *h1 = new QHBoxLayout;
    h1->setSpacing(12);
    h1->addWidget(dua(k.konsumen(), k.nomor()), 1);
    h1->addWidget(_bayar, 0, Qt::AlignVCenter);
    v->addLayout(h1);
    auto *h2 = new QHBoxLayout;
    h2->setSpacing(12);
    auto *unit = new TeksTema(
        gabungIsi({gabungIsi({k.blok(), judulKapital(k.cluster())}, QStringLiteral(" · ")), k.tipe(), k.caraBayar()},
                  QStringLiteral(" · ")),
        GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder));
    // Ignored drops the width the text asks for, so a long unit line cannot widen the row and
    // takes only what the total leaves.
    unit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h2->addWidget(unit, 1);
    h2->addWidget(new TeksTema(rupiah(k.totalTagihan()), GayaTeksTema::dengan(13, 600, &Tok::teks)), 0);
    v->addLayout(h2);
    v->addWidget(_bilah);
    auto *h4 = new QHBoxLayout;
    h4->setSpacing(8);
    QString dibayar = QStringLiteral("Dibayar –");
    if (_angka.dibayar) {
        dibayar = QStringLiteral("Dibayar ") + rupiah(*_angka.dibayar);
        if (terakhirBayar)
            dibayar += QStringLiteral(" · ") + dmy(terakhirBayar->date());
    }
    _dibayar = new TeksTema(dibayar, GayaTeksTema::dengan(12, 600, &Tok::sukses));
    _dibayar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h4->addWidget(_dibayar, 1);
    // No column title explains the amount here, so it gets the word "Sisa"; the dash and "Lunas"
    // stand alone.
    const QString sisaSempit =
        !_angka.dibayar || _angka.lunas ? teksSisa : QStringLiteral("Sisa ") + rupiah(_angka.sisa.value_or(0));
    _sisa = new TeksTema(sisaSempit, GayaTeksTema::dengan(12, 600, warnaSisa));
    h4->addWidget(_sisa, 0);
    v->addLayout(h4);
}

QString BarisKontrak::teksDibayar() const
{
    // The text depends on the layout: the wide row gives the bare amount or dash, the narrow one
    // adds "Dibayar " and, if known, the date.
    return _dibayar ? _dibayar->teks() : QString();
}

QString BarisKontrak::teksSisa() const
{
    // On a narrow row an open amount carries the "Sisa " prefix.
    return _sisa ? _sisa->teks() : QString();
}

void BarisKontrak::buka()
{
    if (_onBuka)
        _onBuka();
}

void BarisKontrak::paintEvent(QPaintEvent *)
{
    lukisBaris(this, _hover, _terakhir);
}

void BarisKontrak::enterEvent(QEnterEvent *e)
{
    _hover = true;
    // The flag is read only in paintEvent, so without a repaint request the highlight would not
    // appear.
    update();
    QWidget::enterEvent(e);
}

void BarisKontrak::leaveEvent(QEvent *e)
{
    _hover = false;
    update();
    QWidget::leaveEvent(e);
}

void BarisKontrak::mouseReleaseEvent(QMouseEvent *e)
{
    // Qt sends the release to the widget that took the press, even when the pointer has left it.
    // The check of the position lets a user cancel by dragging off the row before letting go.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        buka();
    QWidget::mouseReleaseEvent(e);
}

// ---------------------------------------------------------------------------------------------
// BarisRiwayat

BarisRiwayat::BarisRiwayat(PembayaranKonsumen bayar, bool terakhir, bool sempit,
                           std::function<void(bool cetak)> onKuitansi, QWidget *menu, QWidget *parent)
    : QWidget(parent)
    , _bayar(std::move(bayar))
    , _terakhir(terakhir)
    , _sempit(sempit)
    , _menu(menu)
{
    setObjectName(QStringLiteral("bayar.barisRiwayat"));
    setAttribute(Qt::WA_TranslucentBackground);
    // In this class `_bayar` is the payment, while in BarisKontrak it is the pay button.
    const PembayaranKonsumen &p = _bayar;
    GayaIkonBulat gi;
    gi.ukuran = 36;
    gi.ukuranIkon = 18;
    // Both receipt buttons share one callback and differ only in its argument: true prints, false
    // downloads. With an empty callback they do nothing.
    _cetak = new IkonBulat(
        QStringLiteral("print"), QStringLiteral("Cetak kuitansi"),
        [onKuitansi] {
            if (onKuitansi)
                onKuitansi(true);
        },
        false, nullptr, gi);
    _cetak->setObjectName(QStringLiteral("bayar.cetak"));
    _unduh = new IkonBulat(
        QStringLiteral("download"), QStringLiteral("Unduh kuitansi (PDF)"),
        [onKuitansi] {
            if (onKuitansi)
                onKuitansi(false);
        },
        false, nullptr, gi);
    _unduh->setObjectName(QStringLiteral("bayar.unduh"));
    auto *aksi = new QWidget;
    aksi->setAttribute(Qt::WA_TranslucentBackground);
    auto *ha = new QHBoxLayout(aksi);
    ha->setContentsMargins(0, 0, 0, 0);
    ha->setSpacing(2);
    ha->addStretch(1);
    ha->addWidget(_cetak);
    ha->addWidget(_unduh);
    // The menu is optional. Adding it to the layout makes it a child of the action cell, so it is
    // deleted with the row.
    if (_menu)
        ha->addWidget(_menu);
    const std::optional<QDateTime> tgl = p.tanggal();
    // A payment without a date gives an empty text, which `dua` turns into a cell of one line.
    const QString tanggal = tgl ? dmy(tgl->date()) : QString();

    if (!_sempit) {
        setFixedHeight(kTinggiBaris);
        aksi->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        TeksDua *ket = dua(catatanBayar(p), baca::s(p.data, "arkon_no"));
        // The cell shows the note only up to its "*", so the tooltip carries the full text.
        setTooltipPolos(ket, p.keterangan());
        _keterangan = ket;
        // One cell for each entry of kolomRiwayat, in that order, then the actions.
        const QList<QWidget *> sel{
            dua(p.nomor(), tanggal),   dua(p.konsumen(), unitBayar(p)),           ket,
            dua(p.metode(), p.bank()), dua(rupiah(p.total()), p.petugas(), true), aksi,
        };
        auto *isi = new SelBaris(kolomDaftar(kolomRiwayat(), kLebarAksiRiwayat), sel, this);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(isi);
        return;
    }

    // The narrow layout leaves `_keterangan` null, so selKeterangan() returns null there.
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(kPadSempit, 12, kPadSempit, 10);
    v->setSpacing(6);
    auto *h1 = new QHBoxLayout;
    h1->setSpacing(12);
    h1->addWidget(dua(p.konsumen(), unitBayar(p)), 1);
    auto *nominal = dua(rupiah(p.total()), p.metode(), true);
    // Undoes the expanding width set by `dua`, so the amount keeps to its own size and the
    // customer text gets the spare room.
    nominal->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    h1->addWidget(nominal, 0);
    v->addLayout(h1);
    auto *info = new TeksTema(gabungIsi({p.nomor(), tanggal, catatanBayar(p)}, QStringLiteral("  ·  ")),
                              GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder, 2));
    v->addWidget(info);
    auto *h3 = new QHBoxLayout;
    h3->addWidget(new TeksTema(QStringLiteral("Kuitansi"), GayaTeksTema::dengan(12.5, 600, &Tok::teksSekunder)), 1);
    h3->addWidget(aksi, 0);
    v->addLayout(h3);
}

void BarisRiwayat::paintEvent(QPaintEvent *)
{
    // Hover is passed as false because the row itself has no click action; only its buttons do.
    lukisBaris(this, false, _terakhir);
}

} // namespace lotwise::bayar
