/*
 * Shows the locally stored sales drafts as a list that can be sorted, selected, opened, sent and
 * deleted. A change of the store's revision queues _muat, which summarises each draft and then
 * rebuilds the action bar and the body; while the page is hidden the change is only noted and read
 * at the next showing. The selection is a set of ids, and its changes run through _pilihanBerubah,
 * which updates the existing rows and bar in place. Sorting rebuilds the body alone. Opening and
 * sending hand copies of the drafts to the _buka callback, and the selection is dropped when the
 * page is shown again afterwards.
 */
#include "screens/penjualan/draft_screen.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

#include "ikon.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/snack.h"
#include "widgets/tabel_daftar.h"
#include "widgets/tanya_hapus.h"

namespace lotwise {

namespace {

constexpr int kLebarMaks = 980;
// The sort value of a complete draft. It must stay above any possible count of missing fields, or
// ready drafts would mix with unfinished ones.
constexpr int kStatusSiap = 1048576;
constexpr int kIndenGaris = 72;

// The wide row's measures, which the header shares so that its titles stand over the row's
// texts: the name at the left and the total at the right.
constexpr int kTepiKiriBaris = 12;
constexpr int kTepiKananBaris = 14;
// A narrow row ends where the narrow list header's padding ends, under its sort button.
constexpr int kTepiKananSempit = 16;
// The wide row's parts add up to the header's margins: the name starts at 12 + 36 + 10 + 2 * 18 +
// 4 + 10 = 108, and the total ends 14 + 20 + 10 = 44 from the right edge. A part added to the wide
// row has to enter these sums too, or the titles no longer stand over their columns.
constexpr int kJarakBaris = 10;
constexpr int kUkuranInisial = 18;
constexpr int kSelaInisial = 4;
constexpr int kLebarKotakPilih = 36;
constexpr int kLebarPanah = 20;
// Where the name starts in a wide row.
constexpr int kXJudulBaris =
    kTepiKiriBaris + kLebarKotakPilih + kJarakBaris + 2 * kUkuranInisial + kSelaInisial + kJarakBaris;
// How far the total ends from the right edge of a wide row (its chevron comes after it).
constexpr int kKananAngkaBaris = kTepiKananBaris + kLebarPanah + kJarakBaris;

// These keys identify the columns in the sort state and in nilaiUrut, and they end the object
// names of the wide header's titles.
const QString kKonsumen = QStringLiteral("konsumen");
const QString kUnit = QStringLiteral("unit");
const QString kDiubah = QStringLiteral("diubah");
const QString kStatus = QStringLiteral("status");
const QString kTotal = QStringLiteral("total");

// The sortable columns in their order, with their titles.
struct KolomUrut {
    QString kunci;
    QString judul;
    bool kanan;
};
// The order matters beyond display: the narrow header reports a column by its index here, and the
// wide header puts its stretch before index 3, the first right-aligned column.
const QList<KolomUrut> &kolomUrut()
{
    static const QList<KolomUrut> k{{kKonsumen, QStringLiteral("Konsumen"), false},
                                    {kUnit, QStringLiteral("Unit"), false},
                                    {kDiubah, QStringLiteral("Diubah"), false},
                                    {kStatus, QStringLiteral("Status"), true},
                                    {kTotal, QStringLiteral("Total"), true}};
    return k;
}

// Text that takes its width from the layout and its height from its lines.
TeksTema *teksLentur(const QString &teks, const GayaTeksTema &g, QWidget *parent)
{
    auto *t = new TeksTema(teks, g, parent);
    // Ignored keeps a long text from widening the row; it takes the width left over. Height
    // depends on width unless the text is held to one line, which cannot wrap.
    QSizePolicy sp(QSizePolicy::Ignored, QSizePolicy::Preferred);
    sp.setHeightForWidth(g.barisMaks != 1);
    t->setSizePolicy(sp);
    // Clicks pass through the text to the row beneath it.
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    return t;
}

// An amount in figures of equal width, right-aligned.
class TeksAngkaKanan final : public QWidget {
public:
    explicit TeksAngkaKanan(const QString &teks, QWidget *parent = nullptr)
        : QWidget(parent)
        , _teks(teks)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    const QString &teks() const { return _teks; }
    QSize sizeHint() const override
    {
        const QFont f = font();
        // Rounding up and adding 2 keeps fractional glyph widths from being cut: a text 83.2 wide
        // asks for 84 + 2 = 86.
        return {int(std::ceil(lebarTeksAngkaTetap(f, _teks))) + 2, int(std::ceil(QFontMetricsF(f).height()))};
    }
    // The minimum equals the hint, so in a tight row the name gives way and the amount keeps its
    // full width.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font());
        p.setPen(Tok::aktif().teks);
        lukisTeksAngkaTetap(p, QRectF(rect()), Qt::AlignRight | Qt::AlignVCenter, _teks);
    }

private:
    // Hides QWidget::font(), so that measuring and painting use the same theme font; if they
    // differed, the width from sizeHint would not fit the text.
    QFont font() const { return Tema::aktif().fontPx(14, 600); }
    QString _teks;
};

// The empty state: an archive icon, a title and a line of explanation on a card.
QWidget *buatKosong()
{
    // Made without a parent; _bangunBadan hands it to the body switcher.
    auto *kartu = new Kartu;
    kartu->setObjectName(QStringLiteral("draf.kosong"));
    auto *v = new QVBoxLayout(kartu);
    v->setContentsMargins(24, 44, 24, 44);
    v->setSpacing(6);
    auto *ikon = new IkonLabel(QStringLiteral("archive"), 44, &Tok::teksRedup, kartu);
    ikon->setObjectName(QStringLiteral("draf.kosong.ikon"));
    v->addWidget(ikon, 0, Qt::AlignHCenter);
    v->addSpacing(8);
    auto *judul = teksLentur(QStringLiteral("Belum ada draf"),
                             GayaTeksTema::dengan(16, 600, &Tok::teks, 2, Qt::AlignCenter), kartu);
    judul->setObjectName(QStringLiteral("draf.kosong.judul"));
    v->addWidget(judul);
    auto *teks = teksLentur(QStringLiteral("Penjualan yang belum terkirim otomatis tersimpan di sini."),
                            GayaTeksTema::dengan(13, 400, &Tok::teksSekunder, 0, Qt::AlignCenter), kartu);
    teks->setObjectName(QStringLiteral("draf.kosong.teks"));
    v->addWidget(teks);
    return kartu;
}

// The progress circle of the first load.
QWidget *buatMuat()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("draf.muat"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 48, 0, 48);
    v->addWidget(new IndikatorPutar(38, 3, w), 0, Qt::AlignHCenter);
    return w;
}

QString dmyJam(const QDateTime &t)
{
    return dmy(t.date()) + u' ' + jam(t);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// KotakPilih

KotakPilih::KotakPilih(Qt::CheckState keadaan, std::function<void()> onTap, QWidget *parent)
    : KontrolKlik(parent)
    , _keadaan(keadaan)
    , _onTap(std::move(onTap))
    , _isi(this, motion::kDurasiKecilMs, keadaan == Qt::Unchecked ? 0 : 1)
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kLebarKotakPilih, kLebarKotakPilih);
    setAttribute(Qt::WA_TranslucentBackground);
}

// Checked and PartiallyChecked share the fill value 1, so a change between them moves no
// animation; the explicit update() is what repaints the icon.
void KotakPilih::setKeadaan(Qt::CheckState keadaan)
{
    if (keadaan == _keadaan)
        return;
    _keadaan = keadaan;
    _isi.ke(keadaan == Qt::Unchecked ? 0 : 1);
    update();
}

// A click does not change the box itself. The owner decides and answers through setKeadaan.
void KotakPilih::klik()
{
    if (_onTap)
        _onTap();
}

void KotakPilih::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 20 px box is centred in the 36 px control: (36 - 20) / 2 = 8.
    const QRectF kotak(8, 8, 20, 20);
    if (hover()) {
        p.setPen(Qt::NoPen);
        p.setBrush(t.isian);
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    // The fill runs from 0 (empty) to 1 (filled). In between, the outline is drawn first and the
    // fill is laid over it with that opacity.
    const qreal n = _isi.nilai();
    QPainterPath bentuk;
    // The inset of 0.8 is half the 1.6 pen, which keeps the outline's outer edge on the box.
    bentuk.addRoundedRect(kotak.adjusted(0.8, 0.8, -0.8, -0.8), 5, 5);
    if (n < 1) {
        p.setPen(QPen(t.teksRedup, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(bentuk);
    }
    if (n > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(alfa(t.aksen, n));
        QPainterPath isi;
        isi.addRoundedRect(kotak, 5, 5);
        p.drawPath(isi);
        // When the box is cleared the icon goes at once while the fill fades out, because the
        // state is already Unchecked and no longer tells which icon to draw.
        if (_keadaan != Qt::Unchecked)
            lukisIkonMaterial(p, kotak, _keadaan == Qt::Checked ? QStringLiteral("check") : QStringLiteral("remove"),
                              alfa(t.diAtasAksen, n), 16);
    }
}

// ---------------------------------------------------------------------------------------------
// RingkasDraf

RingkasDraf RingkasDraf::dari(const Draf &draf)
{
    RingkasDraf r;
    r.draf = draf;
    // A draft that cannot be turned into an input still gets its row: it counts as incomplete with
    // a total of 0 instead of failing the whole list.
    try {
        PenjualanInput p = draf.toInput();
        r.lengkap = p.lengkap();
        r.total = p.total();
        const QMap<TabForm, QStringList> masalah = p.masalah();
        // Counts the open points over all tabs together: 3 in one and 2 in another give 5.
        for (const QStringList &daftar : masalah)
            r.kurang += int(daftar.size());
        p.dispose();
    } catch (const std::exception &) {
        r.lengkap = false;
        r.total = 0;
    }
    return r;
}

// ---------------------------------------------------------------------------------------------
// BarisRingkasDraf

QString BarisRingkasDraf::status(const RingkasDraf &r)
{
    // A failed sending wins over completeness, so a complete draft that could not be sent still
    // reads "Gagal kirim". warnaStatus tests in the same order; change both together, or text and
    // colour drift apart.
    if (r.draf.gagal())
        return QStringLiteral("Gagal kirim");
    if (r.lengkap)
        return QStringLiteral("Siap kirim");
    return QStringLiteral("%1 belum diisi").arg(r.kurang);
}

WarnaTema BarisRingkasDraf::warnaStatus(const RingkasDraf &r)
{
    if (r.draf.gagal())
        return &Tok::bahaya;
    if (r.lengkap)
        return &Tok::sukses;
    return &Tok::teksRedup;
}

// The narrow or wide form is fixed when the row is built, so a change of width mode needs new
// rows. The selection can change later through setDipilih.
BarisRingkasDraf::BarisRingkasDraf(const RingkasDraf &ringkas, bool dipilih, bool sempit,
                                   std::function<void(bool)> onPilih, std::function<void()> onBuka, QWidget *parent)
    : KontrolKlik(parent)
    , _ringkas(ringkas)
    , _dipilih(dipilih)
    , _onPilih(std::move(onPilih))
    , _onBuka(std::move(onBuka))
    , _tint(this, motion::kDurasiKecilMs, dipilih ? 1 : 0)
{
    setObjectName(QStringLiteral("draf.baris"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    // The texts wrap, so the row's height depends on its width; the layout asks heightForWidth for
    // it only when the size policy says so.
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);

    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(kTepiKiriBaris, 12, sempit ? kTepiKananSempit : kTepiKananBaris, 12);
    h->setSpacing(sempit ? 8 : kJarakBaris);

    // The box asks for the opposite of the current selection and leaves _dipilih alone. The row
    // changes when the page answers with setDipilih, so the page's set of ids stays the one
    // source.
    _kotak = new KotakPilih(
        dipilih ? Qt::Checked : Qt::Unchecked,
        [this] {
            if (_onPilih)
                _onPilih(!_dipilih);
        },
        this);
    _kotak->setObjectName(QStringLiteral("draf.baris.pilih"));
    h->addWidget(_kotak, 0, Qt::AlignVCenter);

    const QString nama = _ringkas.draf.nama();
    // The narrow form leaves out the initials and the chevron to give their width to the texts.
    if (!sempit) {
        auto *inisial = new Inisial(nama.isEmpty() ? QStringLiteral("?") : nama, kUkuranInisial, this);
        inisial->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(inisial, 0, Qt::AlignVCenter);
        h->addSpacing(kSelaInisial);
    }

    auto *tengah = new QVBoxLayout;
    tengah->setSpacing(3);
    _judul = teksLentur(nama.isEmpty() ? QStringLiteral("Tanpa nama konsumen") : nama,
                        GayaTeksTema::dengan(14.5, 600, &Tok::teks, sempit ? 2 : 1), this);
    _judul->setObjectName(QStringLiteral("draf.baris.judul"));
    tengah->addWidget(_judul);
    QStringList detail;
    // The line reads unit, project and time of change; an empty unit is replaced by a phrase,
    // while an empty project is left out together with its separator.
    const QString unit = _ringkas.draf.unit();
    detail << (unit.isEmpty() ? QStringLiteral("Belum pilih unit") : unit);
    const QString proyek = _ringkas.draf.proyek();
    if (!proyek.isEmpty())
        detail << proyek;
    detail << QStringLiteral("diubah ") + dmyJam(_ringkas.draf.diubah);
    _detail = teksLentur(detail.join(QStringLiteral("  ·  ")),
                         GayaTeksTema::dengan(12.5, 400, &Tok::teksRedup, sempit ? 4 : 2), this);
    _detail->setObjectName(QStringLiteral("draf.baris.detail"));
    tengah->addWidget(_detail);
    // _gagal exists only for a draft with a failure, so its readers check for null.
    if (const std::optional<QString> gagal = _ringkas.draf.gagal()) {
        _gagal = teksLentur(*gagal, GayaTeksTema::dengan(12.5, 500, &Tok::bahaya, 2), this);
        _gagal->setObjectName(QStringLiteral("draf.baris.gagal"));
        tengah->addWidget(_gagal);
    }
    h->addLayout(tengah, 1);

    auto *kanan = new QVBoxLayout;
    kanan->setSpacing(6);
    kanan->addStretch(1);
    // Below 1 a dash stands in for the amount, the same limit at which nilaiUrut treats the total
    // as missing.
    _total = new TeksAngkaKanan(_ringkas.total >= 1 ? rupiah(_ringkas.total) : QStringLiteral("–"), this);
    _total->setObjectName(QStringLiteral("draf.baris.total"));
    kanan->addWidget(_total, 0, Qt::AlignRight);
    auto *pill = new Pill(status(_ringkas), warnaStatus(_ringkas), this);
    pill->setAttribute(Qt::WA_TransparentForMouseEvents);
    pill->setObjectName(QStringLiteral("draf.baris.status"));
    _status = pill;
    kanan->addWidget(pill, 0, Qt::AlignRight);
    kanan->addStretch(1);
    h->addLayout(kanan);

    if (!sempit) {
        auto *panah = new PanahBaris(this);
        panah->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(panah, 0, Qt::AlignVCenter);
    }
}

void BarisRingkasDraf::setDipilih(bool dipilih)
{
    // The early return matters because _pilihanBerubah calls this on every row, also on those
    // whose selection did not change.
    if (dipilih == _dipilih)
        return;
    _dipilih = dipilih;
    _kotak->setKeadaan(dipilih ? Qt::Checked : Qt::Unchecked);
    _tint.ke(dipilih ? 1 : 0);
}

QString BarisRingkasDraf::teksJudul() const
{
    return _judul->teks();
}

QString BarisRingkasDraf::teksDetail() const
{
    return _detail->teks();
}

QString BarisRingkasDraf::teksGagal() const
{
    return _gagal ? _gagal->teks() : QString();
}

QString BarisRingkasDraf::teksTotal() const
{
    // The cast holds because the constructor puts nothing but a TeksAngkaKanan in _total; that
    // class is local to this file. A different widget there needs a change here.
    return static_cast<const TeksAngkaKanan *>(_total)->teks();
}

QString BarisRingkasDraf::teksStatus() const
{
    return static_cast<const Pill *>(_status)->teks();
}

QColor BarisRingkasDraf::warnaStatus() const
{
    return static_cast<const Pill *>(_status)->warna();
}

int BarisRingkasDraf::heightForWidth(int w) const
{
    // The inner layout works out the height, since the wrapped texts are its items; -1 is Qt's
    // answer for no dependence on width.
    return layout() ? layout()->heightForWidth(w) : -1;
}

// Reached by taps outside the tick box, since the other children let the mouse through.
void BarisRingkasDraf::diklik()
{
    if (_onBuka)
        _onBuka();
}

void BarisRingkasDraf::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    const qreal n = _tint.nilai();
    // The hover tint lies under the selection tint and is skipped once the row is fully selected.
    if (hover() && n < 1)
        p.fillRect(rect(), alfa(t.isian, 0.6));
    if (n > 0)
        p.fillRect(rect(), alfa(t.aksenLembut, n));
}

// ---------------------------------------------------------------------------------------------
// DraftScreen

DraftScreen::DraftScreen(const UserSession &session, Buka buka, QWidget *parent)
    : QWidget(parent)
    , _session(session)
    , _buka(std::move(buka))
    , _store(session)
{
    setObjectName(QStringLiteral("draftScreen"));
    setAttribute(Qt::WA_TranslucentBackground);

    // The notifier belongs to the page: it listens while the page exists.
    _pantauRevisi = DraftStore::bindableRevisi().addNotifier([this] {
        // A hidden page only remembers that something changed; showEvent then loads once, however
        // many changes came in between.
        if (_tertutup)
            _perluMuat = true;
        else
            _jadwalkanMuat();
    });

    HalamanDaftar::Opsi opsi;
    opsi.awalan = QStringLiteral("draf");
    opsi.subjudulTetap =
        QStringLiteral("Tersimpan di komputer ini dan bisa diisi tanpa internet. Kirim ke Kavera saat online.");
    opsi.atasSempit = 28;
    opsi.jarakJudul = 0;
    // The column keeps to kLebarMaks, centred on the page's width.
    opsi.tepiHalaman = true;
    // The side margin that centres the column. With a padding of 24 and a width of 1400 it is 24 +
    // (1400 - 48 - 980) / 2 = 210, which leaves 980. When less than 980 remains between the
    // paddings, max() keeps the plain padding.
    opsi.tepi = [](int lebar) {
        const int pad = qRound(Layar::padTepi(lebar));
        return pad + std::max(0, (lebar - 2 * pad - kLebarMaks) / 2);
    };
    _h = new HalamanDaftar(this, session, std::move(opsi));
    // The drafts are read from this computer: no reload.
    _h->pasangJudul(QStringLiteral("Draf Penjualan"), {});

    _wadahBar = new QWidget;
    _wadahBar->setAttribute(Qt::WA_TranslucentBackground);
    _lapisBar = new QVBoxLayout(_wadahBar);
    _lapisBar->setContentsMargins(0, 20, 0, 0);
    _blokBar =
        _h->tambah(_wadahBar, 1, QStringLiteral("draf.bar"), std::max(0, 16 - Bayangan::kartu().jangkauan().top()));
    // Hidden until a load finds drafts, since there is nothing to act on before that.
    _blokBar->hide();

    GayaArahSwitcher gs;
    gs.sumbu = Sumbu::Vertikal;
    gs.jarak = 0;
    gs.durasiMs = motion::kDurasiSwitchMs;
    _badan = _h->pasangKonten(2, gs, QStringLiteral("draf.badan"));
    // The store is read in a later turn of the event loop, so the page starts out with the
    // progress circle.
    _badan->setAnak(buatMuat(), QStringLiteral("muat"), 0);
    _h->tata();
    _jadwalkanMuat();
}

DraftScreen::~DraftScreen() = default;

KontenShell *DraftScreen::halaman(const UserSession &session, Buka buka)
{
    auto *bingkai = new KontenShell(Hal::penjualan, new DraftScreen(session, std::move(buka)));
    bingkai->setPanduan(QStringLiteral("draf"));
    return bingkai;
}

// Gives the value a column sorts by, or an empty one where the draft has none: no name, no unit,
// no valid time, or a total below 1. An unknown key also gives an empty value.
NilaiUrut DraftScreen::nilaiUrut(const RingkasDraf &r, const QVariant &kunci)
{
    const QString k = kunci.toString();
    if (k == kKonsumen) {
        const QString nama = r.draf.nama();
        return nama.isEmpty() ? NilaiUrut() : NilaiUrut(nama);
    }
    if (k == kUnit) {
        const QString unit = r.draf.unit();
        return unit.isEmpty() ? NilaiUrut() : NilaiUrut(unit);
    }
    if (k == kDiubah)
        return r.draf.diubah.isValid() ? NilaiUrut(r.draf.diubah) : NilaiUrut();
    if (k == kStatus) {
        // The numbers rank the states: failed is -1, unfinished is its count of missing fields,
        // ready is kStatusSiap. Ascending order thus runs, for example, -1, 2, 7, 1048576.
        if (r.draf.gagal())
            return qint64(-1);
        return qint64(r.lengkap ? kStatusSiap : r.kurang);
    }
    if (k == kTotal)
        return r.total >= 1 ? NilaiUrut(r.total) : NilaiUrut();
    return {};
}

// Sorts into a new list on each call; _data keeps the order in which the store gave it.
QList<RingkasDraf> DraftScreen::baris() const
{
    return urutkan(_data, _urut, [](const RingkasDraf &r, const QVariant &k) { return nilaiUrut(r, k); });
}

// Walks the loaded drafts instead of the set of ids. Ids whose draft has gone from the store
// therefore do not count, and the result follows the displayed order. Counts must come from here,
// as _pilihan.size() may include such ids.
QList<RingkasDraf> DraftScreen::dipilih() const
{
    QList<RingkasDraf> hasil;
    for (const RingkasDraf &r : baris())
        if (_pilihan.contains(r.draf.id))
            hasil.append(r);
    return hasil;
}

// With no selection the actions apply to every draft, which is why the button labels then speak of
// "Semua".
QList<RingkasDraf> DraftScreen::target() const
{
    const QList<RingkasDraf> pilih = dipilih();
    return pilih.isEmpty() ? baris() : pilih;
}

Qt::CheckState DraftScreen::keadaanSemua() const
{
    const qsizetype n = dipilih().size();
    // Tested before the comparison with the full size, so an empty list gives Unchecked and not
    // Checked.
    if (n == 0)
        return Qt::Unchecked;
    return n == _data.size() ? Qt::Checked : Qt::PartiallyChecked;
}

QString DraftScreen::teksJumlah() const
{
    const qsizetype n = dipilih().size();
    return n > 0 ? QStringLiteral("%1 dipilih").arg(n) : QStringLiteral("%1 draf").arg(_data.size());
}

// The narrow label carries the count, as in "Lanjutkan 3". The wide one only drops "Semua" when
// there is a selection.
QString DraftScreen::labelLanjutkan() const
{
    const qsizetype n = dipilih().size();
    if (_h->sempit())
        return n > 0 ? QStringLiteral("Lanjutkan %1").arg(n) : QStringLiteral("Lanjutkan");
    return n > 0 ? QStringLiteral("Lanjutkan") : QStringLiteral("Lanjutkan Semua");
}

QString DraftScreen::labelKirim() const
{
    const qsizetype n = dipilih().size();
    return n > 0 ? QStringLiteral("Kirim %1").arg(n) : QStringLiteral("Kirim Semua");
}

// Stricter than tampilHapus: while a deletion runs the button stays visible but disabled, so it
// does not vanish under the open question.
bool DraftScreen::bisaHapus() const
{
    return !_menghapus && !dipilih().isEmpty();
}

bool DraftScreen::tampilHapus() const
{
    return !dipilih().isEmpty();
}

QList<BarisRingkasDraf *> DraftScreen::barisTampil() const
{
    QList<BarisRingkasDraf *> hasil;
    // A replaced card may already have deleted its rows; the guarded pointers then read null and
    // are skipped.
    for (const QPointer<BarisRingkasDraf> &b : _baris)
        if (b)
            hasil.append(b);
    return hasil;
}

void DraftScreen::pilih(const QString &id, bool ya)
{
    if (ya)
        _pilihan.insert(id);
    else
        _pilihan.remove(id);
    _pilihanBerubah();
}

void DraftScreen::pilihSemua()
{
    if (_data.isEmpty())
        return;
    // A partial selection becomes a full one; only a full one is cleared.
    if (keadaanSemua() == Qt::Checked) {
        _pilihan.clear();
    } else {
        // Clearing first also drops ids of drafts that are no longer loaded.
        _pilihan.clear();
        for (const RingkasDraf &r : std::as_const(_data))
            _pilihan.insert(r.draf.id);
    }
    _pilihanBerubah();
}

void DraftScreen::klikUrut(const QString &kunci)
{
    // With fewer than two rows there is no order to change, and the headers offer no tap then
    // either.
    if (_data.size() < 2)
        return;
    _urut = _urut.klik(kunci);
    // Only the body is rebuilt: the selection and its count, which the bar shows, do not depend on
    // the order.
    _bangunBadan();
}

void DraftScreen::buka(const QList<Draf> &draf, bool kirim)
{
    if (draf.isEmpty() || !_buka)
        return;
    // Set before the callback, which may already lead away from this page. The next showEvent sees
    // it and clears the selection.
    _tungguKembali = true;
    // A copy: the callback may replace this page's state while it runs.
    const Buka buka = _buka;
    buka(draf, kirim);
}

void DraftScreen::lanjutkan()
{
    QList<Draf> draf;
    for (const RingkasDraf &r : target())
        draf.append(r.draf);
    buka(draf, false);
}

void DraftScreen::kirim()
{
    QList<Draf> draf;
    for (const RingkasDraf &r : target())
        draf.append(r.draf);
    buka(draf, true);
}

// The selection is copied before the question opens, so later changes to it do not alter which
// drafts are deleted.
QCoro::Task<void> DraftScreen::hapusTerpilih()
{
    QList<Draf> draf;
    for (const RingkasDraf &r : dipilih())
        draf.append(r.draf);
    QCoro::Task<void> t = hapus(std::move(draf));
    co_await std::move(t);
}

QCoro::Task<void> DraftScreen::hapus(QList<Draf> draf)
{
    if (draf.isEmpty() || _menghapus)
        co_return;
    // The page can be destroyed during either wait below. After each one this guard is tested
    // before any member is touched.
    QPointer<DraftScreen> hidup(this);
    // Set before the question, so that a second call returns at the top; the bar update disables
    // the button. Each way out that still has a page must reset it, or deleting stays blocked.
    _menghapus = true;
    _perbaruiBar();

    QCoro::Task<bool> tanya =
        tanyaHapus(this, {QStringLiteral("draf.dialogHapus"), QStringLiteral("Hapus %1 draf?").arg(draf.size()),
                          QStringLiteral("Draf yang dihapus tidak bisa dikembalikan."), QStringLiteral("Hapus")});
    const bool ya = co_await std::move(tanya);
    if (!hidup)
        co_return;
    if (!ya) {
        _menghapus = false;
        _perbaruiBar();
        co_return;
    }

    QStringList ids;
    for (const Draf &d : std::as_const(draf))
        ids.append(d.id);
    // A copy kept in the coroutine's frame, so the deletion does not depend on the page's _store
    // if the page goes away meanwhile.
    const DraftStore store = _store;
    QString galat;
    // The handlers only record the message. What to do with it waits until after the check that
    // the page still exists.
    try {
        QCoro::Task<void> t = store.hapus(ids);
        co_await std::move(t);
    } catch (const DraftException &e) {
        galat = e.message;
    } catch (const std::exception &) {
        galat = QStringLiteral("Gagal menghapus draf.");
    }
    if (!hidup)
        co_return;
    _menghapus = false;
    if (galat.isEmpty()) {
        // This clears only the selection. Reloading the rows is left to the revision notifier.
        _pilihan.clear();
        _pilihanBerubah();
    } else {
        // Nothing was removed: the drafts and the selection stay.
        _perbaruiBar();
        snack::tampil(this, galat, snack::Jenis::galat);
    }
}

// Loads at once instead of queuing, so the new data and widgets are in place when it returns.
void DraftScreen::segarkan()
{
    _muat();
}

void DraftScreen::_jadwalkanMuat()
{
    // Several requests before the queued load runs become one: three revisions in a row read the
    // store once.
    if (_muatDijadwalkan)
        return;
    _muatDijadwalkan = true;
    // The timer has the page as its context, so it is dropped if the page is destroyed first. The
    // flag is cleared before loading, so a change during the load can queue another.
    QTimer::singleShot(0, this, [this] {
        _muatDijadwalkan = false;
        _muat();
    });
}

void DraftScreen::_muat()
{
    // Gathered apart from _data, which keeps its old contents until the reading has ended. If an
    // exception cuts the loop short, the summaries made so far are shown.
    QList<RingkasDraf> data;
    try {
        const QList<Draf> daftar = _store.list();
        data.reserve(daftar.size());
        for (const Draf &d : daftar)
            data.append(RingkasDraf::dari(d));
    } catch (const std::exception &) {
        // The store reads what it can; nothing else is to be shown here.
    }
    _data = std::move(data);
    // Opens the way for _bangunBadan, which until then leaves the progress circle alone.
    _dimuat = true;
    ++_jumlahMuat;
    _bangunBar();
    _bangunBadan();
    // Sent after the bar and body are built, so receivers find the new widgets.
    emit dimuatUlang();
}

void DraftScreen::_bangunBar()
{
    if (_data.isEmpty()) {
        _blokBar->hide();
        return;
    }
    _blokBar->show();
    const bool sempit = _h->sempit();
    // The bar is laid out for one width mode, remembered in its property. In the same mode it is
    // only updated, which keeps running fades alive; otherwise it is built anew.
    if (_bar && _bar->property("sempit").toBool() == sempit) {
        _perbaruiBar();
        return;
    }
    if (_bar) {
        // deleteLater leaves the old bar in place until the event loop runs, so it is hidden now
        // or it would show together with the new one.
        _bar->hide();
        _bar->deleteLater();
    }
    _animHapus = nullptr;
    _efekHapus = nullptr;

    _bar = new QWidget(_wadahBar);
    _bar->setObjectName(QStringLiteral("draf.aksi"));
    _bar->setProperty("sempit", sempit);
    _bar->setAttribute(Qt::WA_TranslucentBackground);
    QPointer<DraftScreen> hidup(this);

    _kotakSemua = new KotakPilih(
        keadaanSemua(), [this] { pilihSemua(); }, _bar);
    _kotakSemua->setObjectName(QStringLiteral("draf.pilihSemua"));
    _jumlah = new TeksTema(teksJumlah(), GayaTeksTema::dengan(14, 600, &Tok::teksSekunder), _bar);
    _jumlah->setObjectName(QStringLiteral("draf.jumlah"));
    _jumlah->setGraphicsEffect(new EfekGerak(_jumlah));

    GayaTombol gHapus = GayaTombol::teksSaja();
    gHapus.latar = &Tok::bahaya;
    // The fade acts on this wrapper, so the whole button fades without an effect of its own.
    _wadahHapus = new QWidget(_bar);
    _wadahHapus->setAttribute(Qt::WA_TranslucentBackground);
    auto *lh = new QHBoxLayout(_wadahHapus);
    lh->setContentsMargins(0, 0, 0, 0);
    // Nobody awaits the task started here; a QCoro task begins at once and runs on after its
    // handle is gone.
    _tombolHapus = new Tombol(
        QStringLiteral("Hapus"),
        [hidup] {
            if (hidup)
                hidup->hapusTerpilih();
        },
        _wadahHapus, gHapus, QStringLiteral("delete_outline"));
    _tombolHapus->setObjectName(QStringLiteral("draf.hapus"));
    lh->addWidget(_tombolHapus);
    _efekHapus = new EfekGerak(_wadahHapus);
    _wadahHapus->setGraphicsEffect(_efekHapus);
    _animHapus = new QVariantAnimation(_wadahHapus);
    _animHapus->setDuration(motion::kDurasiKecilMs);
    _animHapus->setEasingCurve(motion::kurva());
    QWidget *wadah = _wadahHapus;
    EfekGerak *efek = _efekHapus;
    // The slots capture this bar's wrapper and effect, not the members. A fade ending on an old
    // bar therefore cannot hide the wrapper of the bar that replaced it.
    connect(_animHapus, &QVariantAnimation::valueChanged, wadah,
            [efek](const QVariant &v) { efek->setOpasitas(v.toReal()); });
    // At the end of a fade-out the wrapper is hidden, which gives its room back to the layout.
    // After a fade-in the opacity is above 0 and it stays.
    connect(_animHapus, &QVariantAnimation::finished, wadah, [wadah, efek] {
        if (efek->opasitas() <= 0)
            wadah->hide();
    });

    _tombolLanjutkan = new Tombol(
        labelLanjutkan(),
        [hidup] {
            if (hidup)
                hidup->lanjutkan();
        },
        _bar, GayaTombol::garis(), QStringLiteral("edit"));
    _tombolLanjutkan->setObjectName(QStringLiteral("draf.lanjutkan"));
    _tombolKirim = new Tombol(
        labelKirim(),
        [hidup] {
            if (hidup)
                hidup->kirim();
        },
        _bar, GayaTombol::bawaan(), QStringLiteral("arrow_upward"));
    _tombolKirim->setObjectName(QStringLiteral("draf.kirim"));

    if (!sempit) {
        auto *h = new QHBoxLayout(_bar);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        h->addWidget(_kotakSemua);
        h->addWidget(_jumlah);
        h->addStretch(1);
        h->addWidget(_wadahHapus);
        h->addWidget(_tombolLanjutkan);
        h->addWidget(_tombolKirim);
    } else {
        auto *v = new QVBoxLayout(_bar);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(10);
        auto *atas = new QHBoxLayout;
        atas->setSpacing(8);
        atas->addWidget(_kotakSemua);
        atas->addWidget(_jumlah);
        atas->addStretch(1);
        atas->addWidget(_wadahHapus);
        v->addLayout(atas);
        auto *bawah = new QHBoxLayout;
        bawah->setSpacing(10);
        // Ignoring the label widths lets the equal stretches split the line in half: of 330 px,
        // less the gap of 10, each button gets 160 whatever its text.
        _tombolLanjutkan->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        _tombolKirim->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        bawah->addWidget(_tombolLanjutkan, 1);
        bawah->addWidget(_tombolKirim, 1);
        v->addLayout(bawah);
    }
    _lapisBar->addWidget(_bar);
    // Made while the page may already be shown: it does not show by itself.
    _bar->show();

    // A new bar takes its final state directly, without a fade, so a change of width mode does not
    // replay one.
    const bool tampil = tampilHapus();
    _tombolHapus->setEnabled(bisaHapus());
    _efekHapus->setOpasitas(tampil ? 1 : 0);
    _wadahHapus->setVisible(tampil);
}

void DraftScreen::_setHapusTampil(bool tampil)
{
    if (!_tombolHapus || !_wadahHapus || !_animHapus || !_efekHapus)
        return;
    // Set even when the visibility stays the same, because the start or end of a deletion changes
    // only this.
    _tombolHapus->setEnabled(bisaHapus());
    const qreal tujuan = tampil ? 1 : 0;
    // Shown before the fade-in, as the wrapper is hidden at opacity 0. The fade-out hides it only
    // when it ends.
    if (tampil)
        _wadahHapus->show();
    // Nothing to do if it rests at the target already. Both sides are raised by 1 because
    // qFuzzyCompare does not work against 0.
    if (_animHapus->state() != QAbstractAnimation::Running && qFuzzyCompare(_efekHapus->opasitas() + 1, tujuan + 1))
        return;
    _animHapus->stop();
    // Starts from the current opacity, so a reversal halfway, say at 0.4, goes on from there
    // without a jump.
    _animHapus->setStartValue(_efekHapus->opasitas());
    _animHapus->setEndValue(tujuan);
    _animHapus->start();
}

void DraftScreen::_perbaruiBar()
{
    if (!_bar)
        return;
    _kotakSemua->setKeadaan(keadaanSemua());
    const QString jumlah = teksJumlah();
    // Only a changed text fades in; otherwise each update of the bar would make the count flicker.
    if (jumlah != _jumlah->teks()) {
        _jumlah->setTeks(jumlah);
        // The new count fades in over the small switch time.
        if (auto *efek = qobject_cast<EfekGerak *>(_jumlah->graphicsEffect())) {
            auto *anim = new QVariantAnimation(_jumlah);
            anim->setDuration(motion::kDurasiKecilMs);
            anim->setEasingCurve(motion::kurva());
            anim->setStartValue(0.0);
            anim->setEndValue(1.0);
            connect(anim, &QVariantAnimation::valueChanged, efek,
                    [efek](const QVariant &v) { efek->setOpasitas(v.toReal()); });
            anim->start(QAbstractAnimation::DeleteWhenStopped);
        }
    }
    _tombolLanjutkan->setLabel(labelLanjutkan());
    _tombolKirim->setLabel(labelKirim());
    _setHapusTampil(tampilHapus());
}

QWidget *DraftScreen::_buatKepala()
{
    const bool bisaUrut = _data.size() >= 2;
    QPointer<DraftScreen> hidup(this);
    if (_h->sempit()) {
        QList<KolomDaftar> kolom;
        // Stays empty while no column is sorted by, and the header then gets the default sort
        // state.
        std::optional<int> aktif;
        for (int i = 0; i < kolomUrut().size(); ++i) {
            const KolomUrut &k = kolomUrut().at(i);
            kolom.append(KolomDaftar{k.judul, 1, std::nullopt, k.kanan});
            if (_urut.aktif(k.kunci))
                aktif = i;
        }
        UrutTabel urut;
        if (aktif) {
            urut.kolom = *aktif;
            urut.turun = _urut.turun;
        }
        std::function<void(int)> onUrut;
        if (bisaUrut)
            onUrut = [hidup](int i) {
                if (hidup && i >= 0 && i < kolomUrut().size())
                    hidup->klikUrut(kolomUrut().at(i).kunci);
            };
        auto *kepala = new KepalaDaftar(kolom, {}, true, urut, std::move(onUrut));
        kepala->setObjectName(QStringLiteral("draf.kepala"));
        return kepala;
    }
    auto *kepala = new QWidget;
    kepala->setObjectName(QStringLiteral("draf.kepala"));
    kepala->setAttribute(Qt::WA_TranslucentBackground);
    auto *h = new QHBoxLayout(kepala);
    // The titles start over the rows' names and end over their totals.
    h->setContentsMargins(kXJudulBaris, 14, kKananAngkaBaris, 12);
    h->setSpacing(18);
    for (int i = 0; i < kolomUrut().size(); ++i) {
        const KolomUrut &k = kolomUrut().at(i);
        // Index 3 is Status in kolomUrut(). The stretch before it pushes Status and Total to the
        // right, over the rows' amounts, so reordering the columns means moving this too.
        if (i == 3)
            h->addStretch(1);
        std::function<void()> tap;
        if (bisaUrut) {
            const QString kunci = k.kunci;
            tap = [hidup, kunci] {
                if (hidup)
                    hidup->klikUrut(kunci);
            };
        }
        auto *judul = new JudulUrut(k.judul, _urut.aktif(k.kunci), _urut.turun, std::move(tap),
                                    k.kanan ? Qt::AlignRight : Qt::AlignLeft);
        judul->setObjectName(QStringLiteral("draf.judul.") + k.kunci);
        judul->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        h->addWidget(judul);
    }
    return kepala;
}

QWidget *DraftScreen::_buatKartu()
{
    auto *kartu = new Kartu;
    kartu->setObjectName(QStringLiteral("tabel"));
    kartu->setProperty("titikPanduan", QStringLiteral("tabel"));
    auto *v = new QVBoxLayout(kartu);
    // The card's own margins keep the room for its shadow; rows reach its edges.
    v->setContentsMargins(0, _h->sempit() ? 8 : 4, 0, 10);
    v->setSpacing(0);
    // The header spans the rows' width, so that its padding puts the narrow sort button's edge
    // where the rows' totals end.
    v->addWidget(_buatKepala());
    if (!_h->sempit())
        v->addWidget(new GarisTipis(kartu));

    // The old rows belong to the card being replaced. From here on _baris lists the new rows in
    // displayed order.
    _baris.clear();
    QPointer<DraftScreen> hidup(this);
    GayaMuncul gm;
    gm.jarak = 10;
    const QList<RingkasDraf> daftar = baris();
    for (int i = 0; i < daftar.size(); ++i) {
        const RingkasDraf &r = daftar.at(i);
        const QString id = r.draf.id;
        // Each row keeps its own copy of the draft, so a tap opens what the row shows and needs no
        // lookup in _data.
        const Draf draf = r.draf;
        // Lines stand between rows only: five rows get four.
        if (i > 0)
            v->addWidget(new GarisTipis(kartu, kIndenGaris));
        auto *b = new BarisRingkasDraf(
            r, _pilihan.contains(id), _h->sempit(),
            [hidup, id](bool ya) {
                if (hidup)
                    hidup->pilih(id, ya);
            },
            [hidup, draf] {
                if (hidup)
                    hidup->buka({draf}, false);
            });
        _baris.append(b);
        // The order number goes up by one per row, from 3 for the first, and the flag i < 12 is
        // true for rows 0 to 11 only.
        v->addWidget(new Muncul(b, 3 + i, kartu, QStringLiteral("draf.baris.") + id, i < 12, gm));
    }
    return kartu;
}

void DraftScreen::_bangunBadan()
{
    if (!_dimuat)
        return;
    if (_data.isEmpty()) {
        _baris.clear();
        _badan->setAnak(buatKosong(), QStringLiteral("kosong"), 1);
        return;
    }
    // The card is built anew on each call, with rows that read the current selection, so selected
    // drafts stay selected through a sort or reload.
    _badan->setAnak(_buatKartu(), QStringLiteral("daftar"), 2);
}

// Changes the existing rows in place instead of rebuilding the card, so that their tints and tick
// boxes can animate.
void DraftScreen::_pilihanBerubah()
{
    for (const QPointer<BarisRingkasDraf> &b : std::as_const(_baris))
        if (b)
            b->setDipilih(_pilihan.contains(b->ringkas().draf.id));
    _perbaruiBar();
}

void DraftScreen::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A spontaneous event comes from the window system, as when a minimised window returns. It
    // does not count as coming back to the page, so the selection is kept.
    if (e->spontaneous())
        return;
    _tertutup = false;
    if (_tungguKembali) {
        // Back from the sales form.
        _tungguKembali = false;
        _pilihan.clear();
        _pilihanBerubah();
    }
    if (_perluMuat) {
        _perluMuat = false;
        _jadwalkanMuat();
    }
    // The width mode may have changed while the page was hidden. Before the first load both calls
    // build nothing: the bar stays hidden without data and the body returns early.
    if (_h->ukurUlang()) {
        _bangunBar();
        _bangunBadan();
    }
}

void DraftScreen::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // A minimised window does not count as closed, so changes to the store still reload the list.
    if (!e->spontaneous())
        _tertutup = true;
}

void DraftScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Measured first, because the rebuilds below read the width mode from _h. The margins are laid
    // out again on every resize, but the widgets are rebuilt only when the mode changes.
    const bool berubah = _h->ukurUlang();
    _h->tata();
    if (berubah && _dimuat) {
        _bangunBar();
        _bangunBadan();
    }
}

} // namespace lotwise
