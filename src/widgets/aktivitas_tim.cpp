/*
 * Shows logged staff activity as a painted table with one row per person, inside a card that reads
 * the log asynchronously. The card turns the chosen range into two dates, awaits its loader
 * function and hands the entries to the table, or shows an error text in its place. The table
 * groups the entries, sorts the groups, turns them into ready-made strings and paints those. Only
 * the headers and the empty message are child widgets. Header placement, row painting, tooltips
 * and height hints all rest on the same column and height helpers, so a change to one measure has
 * to go through those helpers.
 */
#include "widgets/aktivitas_tim.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

#include "services/galat.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/tooltip_polos.h"

namespace lotwise {

namespace {

// The side padding is shared by cells and headers, so labels line up with the texts under them.
constexpr int kPadSel = 8;
// This counts above and below the texts of a row. `_tinggiBaris` adds it twice and `paintEvent`
// insets by it, so both must use the same value.
constexpr int kPadBaris = 9;
constexpr int kPadJudul = 8;

// The font is asked of the active theme at every call and not kept, so measuring and painting use
// the same current font.
QFont fontPx(qreal px, int bobot)
{
    return Tema::aktif().fontPx(px, bobot);
}

QFont fontNama()
{
    return fontPx(13.5, 700);
}
QFont fontAngka()
{
    return fontPx(13.5, 700);
}
QFont fontWaktu()
{
    return fontPx(13.5, 500);
}
QFont fontKecil()
{
    return fontPx(11.5, 400);
}

// Rounding up keeps each line height whole, so stacked lines add up to whole pixels and
// `_tinggiBaris` loses nothing when it converts to int.
qreal tinggi(const QFont &f)
{
    return std::ceil(QFontMetricsF(f).height());
}

// One line in `r`, elided at its end when too long; with `angka` in figures of equal width,
// shrunk before it is cut.
void lukisBaris(QPainter &p, const QRectF &r, const QString &teks, const QFont &font, const QColor &warna, bool kanan,
                bool angka)
{
    // Leaving early also leaves the painter's font and pen as they were. Each call that draws sets
    // both itself, so callers need no particular order.
    if (teks.isEmpty())
        return;
    p.setFont(font);
    p.setPen(warna);
    const Qt::Alignment align = (kanan ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    if (angka) {
        // A count or a time is read whole: a smaller size before a cut.
        lukisTeksMuat(p, r, align, teks, font, true);
        return;
    }
    const QFontMetricsF fm(font);
    p.drawText(r, align | Qt::TextSingleLine, fm.elidedText(teks, Qt::ElideRight, r.width()));
}

// The time text on one line when it fits; else the date, and the time under it.
void lukisWaktu(QPainter &p, const QRectF &r, const QString &teks, const QFont &font, const QFont &kecil,
                const QColor &warna)
{
    const qreal h1 = tinggi(font);
    // Only the first space splits the text. A text without a space cannot be split, so it stays on
    // one line and is shrunk there if it is too wide.
    const qsizetype spasi = teks.indexOf(u' ');
    if (spasi < 0 || lebarTeksAngkaTetap(font, teks) <= r.width()) {
        lukisBaris(p, QRectF(r.left(), r.top(), r.width(), h1), teks, font, warna, true, true);
        return;
    }
    lukisBaris(p, QRectF(r.left(), r.top(), r.width(), h1), teks.left(spasi), font, warna, true, true);
    lukisBaris(p, QRectF(r.left(), r.top() + h1, r.width(), tinggi(kecil)), teks.mid(spasi + 1), kecil, warna, true,
               true);
}

GayaJudul gayaJudul()
{
    GayaJudul g;
    g.ukuran = 11;
    g.bobot = 700;
    g.jarak = 1.1;
    g.warna = &Tok::teksRedup;
    return g;
}

// Stands in as the date source when a constructor is given an empty function, so `_hariIni` can be
// called without a check.
QDate hariIniLokal()
{
    return QDate::currentDate();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TabelAktivitas

TabelAktivitas::TabelAktivitas(const QList<EntriLog> &log, std::function<QDate()> hariIni, QWidget *parent)
    : QWidget(parent)
    , _hariIni(hariIni ? std::move(hariIni) : std::function<QDate()>(hariIniLokal))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // A header is made for each wide column, whatever the layout. Narrowing the window only hides
    // some, so `_judul` keeps the index order of `kolomAktivitasLebar`, which `_aturJudul` relies
    // on.
    for (const KolomAktivitas &k : kolomAktivitasLebar()) {
        auto *j =
            new JudulUrut(k.label, false, false, {}, k.kanan ? Qt::AlignRight : Qt::AlignLeft, gayaJudul(), 2, this);
        // The object name is the key by which `judul` finds a header again. Changing the prefix
        // here means changing it there too.
        j->setObjectName(QStringLiteral("judul_") + k.kunci);
        _judul.append(j);
    }
    GayaTeksTema gk = GayaTeksTema::dengan(13.5, 400, &Tok::teksSekunder, 0);
    _kosong = new TeksTema(QStringLiteral("Belum ada aktivitas tercatat."), gk, this);
    // The layout flag and `_kosong` must be set before `setLog`, because the rebuild it runs
    // already picks columns and places the message.
    _ponsel = Layar::sempit(this);
    setLog(log);
}

void TabelAktivitas::setLog(const QList<EntriLog> &log)
{
    _grup = kelompokkanAktivitas(log);
    _urut = UrutTabel{};
    _bangun();
}

const QList<KolomAktivitas> &TabelAktivitas::kolom() const
{
    return _ponsel ? kolomAktivitasSempit() : kolomAktivitasLebar();
}

JudulUrut *TabelAktivitas::judul(const QString &kunci) const
{
    // The search goes through the shown columns first, so a header that exists but is hidden in
    // the narrow layout gives null. `klikJudul` uses that to refuse a sort by a column out of
    // sight.
    for (const KolomAktivitas &k : kolom())
        if (k.kunci == kunci)
            for (JudulUrut *j : _judul)
                if (j->objectName() == QStringLiteral("judul_") + kunci)
                    return j;
    return nullptr;
}

void TabelAktivitas::klikJudul(const QString &kunci)
{
    if (!bisaUrutAktivitas(_grup.size()) || !judul(kunci))
        return;
    _urut = _urut.klik(kunci);
    _bangun();
}

void TabelAktivitas::_bangun()
{
    // Sorting starts from the natural order in `_grup`, not from the rows last shown, so one sort
    // never builds on an earlier one.
    _tampil = urutkanAktivitas(_grup, _urut);
    // The date is asked once per rebuild, so every row's time text is worded against the same day
    // even if midnight passes during the loop.
    const QDate hariIni = _hariIni();
    _baris.clear();
    _baris.reserve(_tampil.size());
    for (const GrupAktivitas &g : std::as_const(_tampil)) {
        Baris b;
        b.nama = g.nama;
        b.jabatan = g.jabatan;
        b.rincian = teksRincianAktivitas(g);
        b.jumlah = ribuan(g.jumlah);
        b.tindak = ribuan(g.tindak);
        b.input = ribuan(g.input);
        // The zero is remembered here because the painter sees only the formatted text, and it
        // dims zero counts.
        b.nolTindak = g.tindak == 0;
        b.nolInput = g.input == 0;
        b.terakhir = teksTerakhir(g.terakhir, hariIni);
        _baris.append(std::move(b));
    }
    _kosong->setVisible(_grup.isEmpty());
    _aturJudul();
    // The height follows the number of rows, so the parent layout has to ask for it again.
    updateGeometry();
    update();
}

void TabelAktivitas::_aturJudul()
{
    const bool bisa = bisaUrutAktivitas(_grup.size());
    const QList<KolomAktivitas> &lebar = kolomAktivitasLebar();
    for (int i = 0; i < _judul.size(); ++i) {
        JudulUrut *j = _judul[i];
        // `_judul[i]` matches the wide column list, not `kolom()`, which is shorter in the narrow
        // layout.
        const QString kunci = lebar[i].kunci;
        bool tampil = !_grup.isEmpty();
        if (_ponsel && kunci != u"nama" && kunci != u"aktivitas" && kunci != u"terakhir")
            tampil = false;
        j->setVisible(tampil);
        j->setKeadaan(_urut.aktif(kunci), _urut.turun);
        if (bisa) {
            // The header stores this callback, so it holds a guarded pointer and does nothing once
            // the table is gone.
            QPointer<TabelAktivitas> jaga(this);
            j->setAksi([jaga, kunci] {
                if (jaga)
                    jaga->klikJudul(kunci);
            });
        } else {
            // With too few rows to sort, an empty action removes the one set by an earlier, longer
            // list.
            j->setAksi({});
        }
    }
    // Place the headers for the current width.
    const int hj = _tinggiJudul(width());
    // These places are indexed by shown column, so the loop below finds each header by key and not
    // by its position in `_judul`.
    const QList<QRect> r = _rectJudul(width(), hj);
    const QList<KolomAktivitas> &k = kolom();
    for (int i = 0; i < k.size(); ++i)
        if (JudulUrut *j = judul(k[i].kunci))
            j->setGeometry(r[i]);
    _kosong->setGeometry(0, 0, width(), _kosong->heightForWidth(width()));
}

// Switches between the wide and narrow layout. The row strings need no rebuild, since `_baris`
// holds the texts of both layouts; only headers, height and painting change.
void TabelAktivitas::_aturPonsel()
{
    const bool p = Layar::sempit(this);
    if (p == _ponsel)
        return;
    _ponsel = p;
    _aturJudul();
    updateGeometry();
    update();
}

QList<QRect> TabelAktivitas::_kolomRect(int y, int h, int lebarTabel) const
{
    const QList<KolomAktivitas> &k = kolom();
    int jumlahFlex = 0;
    for (const KolomAktivitas &x : k)
        jumlahFlex += x.flex;
    QList<QRect> r;
    r.reserve(k.size());
    // The guard avoids a division by zero when no column has a flex share; all columns are then 0
    // wide.
    const qreal satuan = jumlahFlex > 0 ? qreal(lebarTabel) / jumlahFlex : 0;
    qreal x = 0;
    for (const KolomAktivitas &kol : k) {
        const qreal lebar = satuan * kol.flex;
        // Both edges are rounded, not the width, so neighbours meet without gaps and the last one
        // ends at the table's edge. Three equal shares of 100 px have edges 0, 33, 67 and 100,
        // giving widths 33, 34 and 33.
        r.append(QRect(int(std::round(x)), y, int(std::round(x + lebar)) - int(std::round(x)), h));
        x += lebar;
    }
    return r;
}

// Works from left to right, because a right-aligned label may borrow the space its left neighbour
// does not use. For example, a label wanting 54 px in a 44 px space needs 10 more; if the
// neighbour has 6 free it starts 6 px further left and must still wrap or shorten.
QList<QRect> TabelAktivitas::_rectJudul(int w, int tinggiJudul) const
{
    const QList<KolomAktivitas> &k = kolom();
    const QList<QRect> kolomRect = _kolomRect(0, tinggiJudul, w);
    QList<QRect> hasil;
    hasil.reserve(k.size());
    int bebasKiri = 0; // room the previous label leaves free in its column
    for (int i = 0; i < k.size(); ++i) {
        JudulUrut *j = judul(k[i].kunci);
        // Padded like the cells, standing on the header's bottom padding; the narrow columns
        // give their labels the padding too.
        const int pad = _ponsel && k[i].kanan ? 2 : kPadSel;
        QRect isi = kolomRect[i].adjusted(pad, 0, -pad, -kPadJudul);
        const int alami = j ? j->sizeHint().width() : 0;
        // A right-aligned label too long for its column reaches into the room the label before
        // it leaves, rather than breaking inside a word.
        if (k[i].kanan && alami > isi.width())
            isi.setLeft(isi.left() - std::min(alami - isi.width(), bebasKiri));
        const int h = j ? std::min(isi.height(), j->heightForWidth(std::max(1, isi.width()))) : 0;
        // `QRect::bottom()` is the last row inside, hence the + 1. In a header 40 high the padded
        // area ends at 31, so a label 14 high starts at 18 and leaves 8 px beneath.
        hasil.append(QRect(isi.left(), isi.bottom() + 1 - h, isi.width(), h));
        // One cell padding is held back from the free room, so a borrowing label does not touch
        // this one. A right-aligned label gives none, as its text sits against the next column.
        bebasKiri = k[i].kanan ? 0 : std::max(0, isi.width() - alami - kPadSel);
    }
    return hasil;
}

int TabelAktivitas::_tinggiJudul(int w) const
{
    // The labels wrap to two lines at most; the header row takes the tallest.
    int h = 0;
    // The height passed in is just a generous bound, since `_rectJudul` cuts labels to the height
    // it gets. The real row height is then taken from the tallest result.
    for (const QRect &r : _rectJudul(w, 1000))
        h = std::max(h, r.height());
    return h + 2 * kPadJudul;
}

int TabelAktivitas::_tinggiBaris() const
{
    qreal h = 2 * kPadBaris + tinggi(fontNama()) + tinggi(fontKecil());
    // The narrow layout puts the counts on a third line under the job.
    if (_ponsel)
        h += tinggi(fontKecil());
    return int(h);
}

QRect TabelAktivitas::rectNama(int i) const
{
    if (i < 0 || i >= _baris.size())
        return {};
    const int hj = _tinggiJudul(width());
    const int hb = _tinggiBaris();
    // Each row takes its height plus a 1 px line, after the header and its own line. With a header
    // of 30 and rows of 50, row 0 starts at 31 and row 1 at 82. `paintEvent` and `heightForWidth`
    // count the same way.
    const int y = hj + 1 + i * (hb + 1);
    return _kolomRect(y, hb, width()).value(0);
}

QStringList TabelAktivitas::teksBaris(int i) const
{
    if (i < 0 || i >= _baris.size())
        return {};
    const Baris &b = _baris[i];
    QStringList nama{b.nama, b.jabatan};
    if (_ponsel)
        nama << b.rincian;
    if (_ponsel)
        return {nama.join(u'\n'), b.jumlah, b.terakhir};
    return {nama.join(u'\n'), b.jumlah, b.tindak, b.input, b.terakhir};
}

QSize TabelAktivitas::sizeHint() const
{
    const int w = 600;
    return {w, heightForWidth(w)};
}

QSize TabelAktivitas::minimumSizeHint() const
{
    return {240, 0};
}

int TabelAktivitas::heightForWidth(int w) const
{
    if (_grup.isEmpty())
        return _kosong->heightForWidth(w);
    const int n = int(_baris.size());
    return _tinggiJudul(w) + 1 + n * (_tinggiBaris() + 1);
}

bool TabelAktivitas::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        auto *h = static_cast<QHelpEvent *>(e);
        for (int i = 0; i < _baris.size(); ++i) {
            if (!rectNama(i).contains(h->pos()))
                continue;
            const Baris &b = _baris[i];
            const QString teks = b.jabatan.isEmpty() ? b.nama : b.nama + u'\n' + b.jabatan;
            if (!teks.isEmpty()) {
                // Passing the cell's area makes Qt hide the tip as soon as the pointer leaves that
                // cell.
                QToolTip::showText(h->globalPos(), teksTooltipPolos(teks), this, rectNama(i));
                return true;
            }
        }
        QToolTip::hideText();
        // Ignoring the event lets Qt offer the tooltip request to the parent widget.
        e->ignore();
        return true;
    }
    return QWidget::event(e);
}

void TabelAktivitas::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The layout must be settled first, as it decides which columns share the new width. The
    // headers are then placed again even when the layout stayed the same.
    _aturPonsel();
    _aturJudul();
}

void TabelAktivitas::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The window may differ from the one known at construction, so the layout is checked again
    // once shown.
    _aturPonsel();
}

void TabelAktivitas::paintEvent(QPaintEvent *)
{
    if (_baris.isEmpty())
        return;
    const Tok &t = Tok::aktif();
    QPainter p(this);
    const int hj = _tinggiJudul(width());
    p.fillRect(QRect(0, hj, width(), 1), t.garis);
    const int hb = _tinggiBaris();
    const QList<KolomAktivitas> &k = kolom();
    const QFont fn = fontNama(), fa = fontAngka(), fw = fontWaktu(), fk = fontKecil();
    const qreal h1 = tinggi(fn), h2 = tinggi(fk);
    // Without a clip the bounding rectangle is empty, and the whole widget counts as visible. Rows
    // run downwards, so the loop skips those above this area and stops at the first one below it.
    const QRect tampak = p.clipBoundingRect().isEmpty() ? rect() : p.clipBoundingRect().toAlignedRect();
    for (int i = 0; i < _baris.size(); ++i) {
        const int y = hj + 1 + i * (hb + 1);
        if (y > tampak.bottom())
            break;
        if (y + hb + 1 < tampak.top())
            continue;
        const Baris &b = _baris[i];
        const QList<QRect> sel = _kolomRect(y, hb, width());
        for (int c = 0; c < k.size(); ++c) {
            const QRectF r = QRectF(sel[c]).adjusted(kPadSel, kPadBaris, -kPadSel, -kPadBaris);
            const QString &kunci = k[c].kunci;
            if (kunci == u"nama") {
                lukisBaris(p, QRectF(r.left(), r.top(), r.width(), h1), b.nama, fn, t.teks, false, false);
                lukisBaris(p, QRectF(r.left(), r.top() + h1, r.width(), h2), b.jabatan, fk, t.teksRedup, false, false);
                if (_ponsel) {
                    // The counts' line may run on under the count column, which holds one line.
                    const qreal kanan = c + 1 < sel.size() ? sel[c + 1].right() - kPadSel : r.right();
                    lukisBaris(p, QRectF(r.left(), r.top() + h1 + h2, kanan - r.left(), h2), b.rincian, fk, t.teksRedup,
                               false, true);
                }
                continue;
            }
            // Counts get the height of the name line only, so they stand level with the name and
            // not in the middle of the row.
            const QRectF satu(r.left(), r.top(), r.width(), h1);
            if (kunci == u"aktivitas")
                lukisBaris(p, satu, b.jumlah, fa, t.teks, true, true);
            else if (kunci == u"tindak")
                lukisBaris(p, satu, b.tindak, fa, b.nolTindak ? t.teksRedup : t.teks, true, true);
            else if (kunci == u"input")
                lukisBaris(p, satu, b.input, fa, b.nolInput ? t.teksRedup : t.teks, true, true);
            else if (kunci == u"terakhir")
                lukisWaktu(p, r, b.terakhir, fw, fk, t.teksSekunder);
        }
        // The last row gets a line too, which `heightForWidth` counts.
        p.fillRect(QRect(0, y + hb, width(), 1), t.garis);
    }
}

// ---------------------------------------------------------------------------------------------
// BlokAktivitasTim

BlokAktivitasTim::BlokAktivitasTim(PemuatLog muat, QWidget *parent, std::function<QDate()> hariIni)
    : QWidget(parent)
    , _pemuat(std::move(muat))
    , _hariIni(hariIni ? std::move(hariIni) : std::function<QDate()>(hariIniLokal))
{
    setObjectName(QStringLiteral("aktivitasTim"));
    QPointer<BlokAktivitasTim> jaga(this);
    _segmen = new SegmenPil({QStringLiteral("Hari ini"), QStringLiteral("7 hari")}, QStringLiteral("Hari ini"),
                            [jaga](const QString &label) {
                                if (jaga)
                                    jaga->pilihRentang(label);
                            });

    auto *isi = new QWidget;
    auto *lapis = new QVBoxLayout(isi);
    lapis->setContentsMargins(0, 0, 0, 0);
    lapis->setSpacing(0);
    _putar = new IndikatorPutar(22, 2.5, isi);
    lapis->addWidget(_putar, 0, Qt::AlignHCenter);
    _galat = new TeksTema({}, GayaTeksTema::dengan(13.5, 400, &Tok::teksSekunder, 0), isi);
    lapis->addWidget(_galat);
    // The table shares the card's date source, so the range read and the time texts agree on what
    // today is.
    _tabel = new TabelAktivitas({}, _hariIni, isi);
    _tabel->setObjectName(QStringLiteral("laporanTim.aktivitas"));
    lapis->addWidget(_tabel);
    // All three start hidden; `_muatLog` then shows the spinner and afterwards either the error or
    // the table.
    _putar->hide();
    _galat->hide();
    _tabel->hide();

    IsiPanel p;
    p.judul = QStringLiteral("Aktivitas Tim");
    p.subjudul = QStringLiteral("Dari log aplikasi: siapa yang aktif & apa yang dikerjakan.");
    p.aksi = _segmen;
    p.aksiDiBawahSaatSempit = true;
    p.anak = {isi};
    _kartu = new Panel(p, this);
    auto *luar = new QVBoxLayout(this);
    luar->setContentsMargins(0, 0, 0, 0);
    luar->addWidget(_kartu);
}

void BlokAktivitasTim::pilihRentang(const QString &label)
{
    // Any label other than "7 hari" selects today. Choosing the current range again still starts a
    // new read.
    _tujuhHari = label == u"7 hari";
    _segmen->setNilai(_tujuhHari ? QStringLiteral("7 hari") : QStringLiteral("Hari ini"));
    muat();
}

void BlokAktivitasTim::muat()
{
    // Set before the read, so a page that calls `muat` before the card is shown does not cause a
    // second read in `showEvent`.
    _pernahMuat = true;
    _muatLog(); // runs to its end on its own
}

bool BlokAktivitasTim::memuat() const
{
    // `isHidden` tells whether the spinner itself was hidden, so the answer holds even while the
    // whole card is off screen; `isVisible` would be false then.
    return !_putar->isHidden();
}

QString BlokAktivitasTim::teksGalat() const
{
    return _galat->isHidden() ? QString() : _galat->teks();
}

void BlokAktivitasTim::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!_pernahMuat)
        muat();
}

QCoro::Task<void> BlokAktivitasTim::_muatLog()
{
    // Each read takes a number, and only the latest may change the card. If read 1 is still
    // waiting when read 2 starts, `_nomorMuat` is 2 and read 1 drops its result on return.
    const int nomor = ++_nomorMuat;
    QPointer<BlokAktivitasTim> jaga(this);
    const RentangAktivitas r = rentangAktivitas(_tujuhHari, _hariIni());
    _putar->show();
    _galat->hide();
    _tabel->hide();

    // The page's function may go with the block: the read keeps its own copy.
    const PemuatLog pemuat = _pemuat;
    QList<EntriLog> log;
    std::optional<QString> galat;
    try {
        // A missing loader is thrown as an error, so it takes the same path as a failed read.
        if (!pemuat)
            throw ApiException(QStringLiteral("Log tidak tersedia."));
        // The awaited task is held in a named local, so it lives until the read is over.
        QCoro::Task<QList<EntriLog>> baca = pemuat(r.dari, r.sampai);
        log = co_await baca;
    } catch (const ApiException &e) {
        galat = e.message;
    } catch (const std::exception &e) {
        galat = QString::fromUtf8(e.what());
    } catch (...) {
        galat = QStringLiteral("Gagal memuat log.");
    }
    // This check comes after the catches, so an outdated failure is dropped like an outdated
    // result. The pointer is tested first because the card may have been destroyed during the
    // wait; from here on members are reached through `jaga`.
    if (!jaga || nomor != jaga->_nomorMuat)
        co_return; // the block closed, or a newer read replaced this one
    jaga->_putar->hide();
    if (galat) {
        jaga->_galat->setTeks(teksGalatAktivitas(*galat));
        jaga->_galat->show();
        co_return;
    }
    // The rows are replaced before the table is shown, so the old ones do not reappear. This also
    // clears the chosen sort.
    jaga->_tabel->setLog(log);
    jaga->_tabel->show();
}

} // namespace lotwise
