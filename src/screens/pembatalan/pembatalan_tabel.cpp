/*
 * Draws the records it is given as a card with a header, one row each up to a limit, and a footer
 * for showing more. It neither filters nor sorts: clicks on titles, rows and the footer leave
 * through callbacks, and the owner answers with a new table. The table rebuilds itself only when
 * its width crosses between narrow and wide. selBatal() makes the cells of a row, and their order
 * has to match that of kolom(). The remark cell runs its own hover timer for its tooltip.
 */
#include "screens/pembatalan/pembatalan_tabel.h"

#include <QEnterEvent>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

#include "models/kontrak_daftar.h"
#include "models/pembatalan_daftar.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/kartu.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/tampil_lebih.h"

namespace lotwise::pembatalan {

namespace {

// Rows after the first fourteen appear at once.
constexpr int kBarisAnimasi = 14;

// An empty second text is passed on as none, so callers can hand over raw field values.
TeksDua *kiri(const QString &utama, const QString &kedua, std::optional<WarnaTema> warna = std::nullopt)
{
    auto *t = new TeksDua(utama, kedua.isEmpty() ? std::nullopt : std::optional<QString>(kedua), false, warna);
    t->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return t;
}

TeksDua *kanan(const QString &utama, const std::optional<QString> &kedua, WarnaTema warna)
{
    // An absent second text and an empty one are treated alike.
    auto *t = new TeksDua(utama, kedua && !kedua->isEmpty() ? kedua : std::nullopt, true, warna);
    t->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return t;
}

} // namespace

// The position in this list is the column number that a title click reports and that the page
// sorts by. Moving an entry means moving its cell in selBatal() too.
const QList<KolomDaftar> &kolom()
{
    static const QList<KolomDaftar> k{
        {QStringLiteral("No. Pembatalan · Tanggal"), 4, std::nullopt, false},
        {QStringLiteral("Konsumen · Unit"), 4, std::nullopt, false},
        {QStringLiteral("Dibatalkan · Referensi"), 4, std::nullopt, false},
        {QStringLiteral("Kategori · Keterangan"), 4, std::nullopt, false},
        {QStringLiteral("Diterima"), 3, std::nullopt, true},
        {QStringLiteral("Potongan"), 3, std::nullopt, true},
        {QStringLiteral("Dikembalikan"), 3, std::nullopt, true},
    };
    return k;
}

QString teksUnit(const PembatalanPenjualan &p)
{
    return gabungIsi({p.s("sprop_blok"), judulKapital(p.s("sprop_cluster"))}, QStringLiteral(" · "));
}

// ---------------------------------------------------------------------------------------------
// SelKeterangan

SelKeterangan::SelKeterangan(const QString &kategori, const QString &keterangan, QWidget *parent)
    : TeksDua(kategori.isEmpty() ? QStringLiteral("–") : kategori,
              keterangan.isEmpty() ? std::nullopt : std::optional<QString>(keterangan), false, std::nullopt,
              std::nullopt, parent)
    , _keterangan(keterangan)
{
    setObjectName(QStringLiteral("pembatalan.keterangan"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Fires once per visit of the pointer: enterEvent() starts it and leaveEvent() stops it, so a
    // pointer merely passing over shows nothing.
    _tunda.setSingleShot(true);
    _tunda.setInterval(kTundaMs);
    connect(&_tunda, &QTimer::timeout, this, [this] {
        // Passing the cell's rect makes Qt hide the tooltip once the pointer moves outside it.
        if (_diAtas && !_keterangan.isEmpty())
            QToolTip::showText(QCursor::pos(), teksTooltip(), this, rect());
    });
}

QString SelKeterangan::teksTooltip() const
{
    // The conversion below would turn an empty string into an empty paragraph, which is no longer
    // empty text.
    if (_keterangan.isEmpty())
        return {};
    // Qt guesses whether a tooltip is rich text; the reason comes from Kavera and shows as
    // written, wrapped at word boundaries.
    return Qt::convertFromPlainText(_keterangan, Qt::WhiteSpaceNormal);
}

bool SelKeterangan::event(QEvent *e)
{
    // The tooltip has its own delay (above); Qt's own would show later.
    if (e->type() == QEvent::ToolTip) {
        // Accepted and reported as handled, the event is not offered to the parent widgets, whose
        // tooltip could otherwise appear here.
        e->accept();
        return true;
    }
    return TeksDua::event(e);
}

void SelKeterangan::enterEvent(QEnterEvent *e)
{
    TeksDua::enterEvent(e);
    _diAtas = true;
    if (!_keterangan.isEmpty())
        _tunda.start();
}

void SelKeterangan::leaveEvent(QEvent *e)
{
    TeksDua::leaveEvent(e);
    _diAtas = false;
    _tunda.stop();
    // Stopping the timer prevents a tooltip still to come; this removes one already shown.
    QToolTip::hideText();
}

// ---------------------------------------------------------------------------------------------
// The cells

QList<QWidget *> selBatal(const PembatalanPenjualan &p)
{
    // A missing or invalid date leaves the first cell without a second line.
    const std::optional<QDateTime> tgl = p.t("uc_tgl");
    const bool kontrak = kontrakBatal(p);
    const qint64 diterima = diterimaBatal(p);
    const qint64 potongan = potonganBatal(p);
    const qint64 kembali = dikembalikanBatal(p);
    const QString rp = QStringLiteral("Rp ");
    // Seven new widgets without a parent, in the order of kolom(); the caller has to place them.
    // An amount of 0 shows as a dash, and a zero deduction also drops its percentage. A negative
    // amount is written out but muted: -5 differs from 0 and is below 1.
    return {
        kiri(p.s("uc_no"), tgl && tgl->isValid() ? dmy(tgl->date()) : QString()),
        kiri(p.s("cus_nm"), teksUnit(p)),
        kiri(kontrak ? QStringLiteral("Kontrak") : QStringLiteral("Booking"), p.s("no_reff"),
             kontrak ? WarnaTema(&Tok::bahaya) : WarnaTema(&Tok::peringatan)),
        new SelKeterangan(p.s("uc_ket"), p.s("keterangan")),
        kanan(rp + ribuan(diterima), std::nullopt, &Tok::teks),
        potongan != 0 ? kanan(rp + ribuan(potongan), teksPersenPotongan(p),
                              potongan < 1 ? WarnaTema(&Tok::teksRedup) : WarnaTema(&Tok::peringatan))
                      : kanan(QStringLiteral("–"), std::nullopt, &Tok::teksRedup),
        kanan(kembali != 0 ? rp + ribuan(kembali) : QStringLiteral("–"), p.s("usr_nm"),
              kembali < 1 ? WarnaTema(&Tok::teksRedup) : WarnaTema(&Tok::sukses)),
    };
}

// ---------------------------------------------------------------------------------------------
// TabelBatal

TabelBatal::TabelBatal(QList<PembatalanPenjualan> baris, UrutTabel urut, qint64 batas, std::function<void(int)> onUrut,
                       std::function<void(qint64)> onBatas, std::function<void(const PembatalanPenjualan &)> onTap,
                       QWidget *parent)
    : QWidget(parent)
    , _baris(std::move(baris))
    , _urut(std::move(urut))
    , _batas(std::max<qint64>(0, batas))
    , _onUrut(std::move(onUrut))
    , _onBatas(std::move(onBatas))
    , _onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("pembatalan.tabel"));
    setAttribute(Qt::WA_TranslucentBackground);
    _lapis = new QVBoxLayout(this);
    _lapis->setContentsMargins(0, 0, 0, 0);
    _lapis->setSpacing(0);
    // Measured before the first build, which depends on it; resizeEvent() corrects it if the final
    // width falls in the other class.
    _sempit = Layar::sempit(this);
    _bangun();
}

QList<PembatalanPenjualan> TabelBatal::tampil() const
{
    // With a limit of 60 and 45 records this gives all 45. The constructor has already raised a
    // negative limit to 0.
    return _baris.mid(0, std::min<qint64>(_batas, _baris.size()));
}

void TabelBatal::ketuk(int k)
{
    // Only rows within the limit can be opened, just as only those can be clicked.
    if (k >= 0 && k < std::min<qint64>(_batas, _baris.size()) && _onTap)
        _onTap(_baris.at(k));
}

void TabelBatal::klikJudul(int i)
{
    if (i >= 0 && i < kolom().size() && _onUrut)
        _onUrut(i);
}

QList<BarisDaftar *> TabelBatal::barisDaftar() const
{
    QList<BarisDaftar *> hasil;
    for (const QPointer<BarisDaftar> &b : _barisDaftar)
        if (b)
            hasil.append(b);
    return hasil;
}

QList<QWidget *> TabelBatal::sel(int k) const
{
    QList<QWidget *> hasil;
    if (k < 0 || k >= _sel.size())
        return hasil;
    // Unlike in barisDaftar(), a destroyed cell stays in the list as null, so that the position
    // still equals the column.
    for (const QPointer<QWidget> &w : _sel.at(k))
        hasil.append(w);
    return hasil;
}

void TabelBatal::_bangun()
{
    // takeAt() hands over the layout item but leaves its widget alive, so both are released: the
    // item now, the widget from the event loop. Hidden meanwhile, it does not show through the new
    // card.
    while (QLayoutItem *item = _lapis->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // The old widgets are still alive at this point and their pointers not yet null, so without
    // clearing, the accessors would return old rows along with the new ones.
    _barisDaftar.clear();
    _sel.clear();
    const qsizetype n = std::min<qint64>(_batas, _baris.size());

    auto *kartu = new Kartu(this);
    kartu->setObjectName(QStringLiteral("tabel"));
    kartu->setProperty("titikPanduan", QStringLiteral("tabel"));
    auto *v = new QVBoxLayout(kartu);
    v->setContentsMargins(0, _sempit ? 8 : 0, 0, _sempit ? 8 : 0);
    v->setSpacing(0);

    QPointer<TabelBatal> hidup(this);
    const auto onUrut = [hidup](int i) {
        if (hidup)
            hidup->klikJudul(i);
    };
    // Wide titles: 11-point semibold, spaced 0.4, up to two lines.
    QMap<int, QWidget *> judul;
    // In the narrow layout the map stays empty, and the header works from the sort state and the
    // callback it is given.
    if (!_sempit) {
        GayaJudul gj;
        gj.ukuran = 11;
        gj.bobot = 600;
        gj.jarak = 0.4;
        for (int i = 0; i < kolom().size(); ++i) {
            auto *j = new JudulUrut(
                kolom().at(i).label, _urut.aktif(i), _urut.turun, [onUrut, i] { onUrut(i); },
                kolom().at(i).kanan ? Qt::AlignRight : Qt::AlignLeft, gj, 2);
            j->setObjectName(QStringLiteral("judulKolom"));
            judul.insert(i, j);
        }
    }
    _kepala = new KepalaDaftar(kolom(), judul, true, _urut, onUrut, kartu);
    _kepala->setObjectName(QStringLiteral("pembatalan.kepala"));
    v->addWidget(_kepala);

    GayaMuncul gm;
    gm.jarak = 8;
    for (qsizetype k = 0; k < n; ++k) {
        const PembatalanPenjualan &p = _baris.at(k);
        const QList<QWidget *> sel = selBatal(p);
        // Guarded pointers, because the cells belong to the row widgets and go with them.
        QList<QPointer<QWidget>> jaga;
        for (QWidget *w : sel)
            jaga.append(w);
        _sel.append(jaga);
        // The click handler holds its own copy of the record. The last-row flag refers to the rows
        // shown: with 100 records and a limit of 60 it is set for k = 59.
        auto *b = new BarisDaftar(kolom(), sel, k == n - 1, true, [hidup, p] {
            if (hidup && hidup->_onTap)
                hidup->_onTap(p);
        });
        b->setObjectName(QStringLiteral("pembatalan.baris"));
        _barisDaftar.append(b);
        // The key contains the record's id and not its position, so it stays with the record when
        // a new sort moves the row.
        v->addWidget(
            new Muncul(b, int(k) + 5, kartu, QStringLiteral("pembatalan.baris.") + p.id(), k < kBarisAnimasi, gm));
    }
    _lapis->addWidget(kartu);

    // The footer only reports the number wanted. The limit here stays unchanged; the owner decides
    // and builds a new table.
    _kaki = new TampilLebih(n, _baris.size(), QStringLiteral("pembatalan"), [hidup](qint64 jumlah) {
        if (hidup && hidup->_onBatas)
            hidup->_onBatas(jumlah);
    });
    _kaki->setObjectName(QStringLiteral("pembatalan.tampilLebih"));
    _lapis->addWidget(_kaki);
    // Tells the surrounding layout that the size hint has changed, since a rebuild can alter the
    // height.
    updateGeometry();
}

void TabelBatal::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const bool sempit = Layar::sempit(this);
    if (sempit != _sempit) {
        // Set before the rebuild, which reads it. A resize caused by the rebuild then finds no
        // change and does not start another.
        _sempit = sempit;
        _bangun();
    }
}

} // namespace lotwise::pembatalan
