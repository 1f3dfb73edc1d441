/*
 * Shows the cancellable bookings and contracts in a dialog and hands the tapped one back to the
 * caller. A shared CalonTertunda holds the state of one fetch (pending, arrived or failed), and
 * its change signal makes an open picker draw itself again. The arrival, the search text, the kind
 * chips and the row limit all end in _bangunDaftar, which empties the list and builds it anew from
 * the current state. A tap travels as an index into the shown candidates: the tile calls pilih,
 * the dialog closes with that index, and buka turns it back into a candidate.
 */
#include "screens/pembatalan/pilih_calon.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "ikon.h"
#include "models/pembatalan_form.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "utils/platform.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/kontrol_standar.h"
#include "widgets/kotak_field.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"
#include "widgets/pickers.h"
#include "widgets/tampil_lebih.h"

namespace lotwise {

namespace {

// How many tiles rise into place when the list is first shown.
constexpr int kUbinBergerak = 14;

// Runs the fetch and settles `hasil` exactly once, with the list or with an error text. `hasil` is
// a weak pointer, so a running fetch does not keep the candidates alive; `api` is held by value
// and lives as long as the coroutine.
QCoro::Task<void> muatCalon(std::shared_ptr<KaveraApi> api, QString proyekId, QPointer<CalonTertunda> hasil)
{
    std::optional<QList<CalonBatal>> isi;
    std::optional<QString> galat;
    try {
        QCoro::Task<QList<CalonBatal>> t = api->fetchCalonBatal(proyekId);
        isi = co_await std::move(t);
    } catch (...) {
        // The message is worked out while the exception is still being handled, and stored; the
        // outcome is applied after the block, once it is known that the receiver still exists.
        galat = pesanGalat(std::current_exception());
    }
    // The owner may have dropped the candidates during the await; the outcome then has nowhere to
    // go and is discarded.
    if (!hasil)
        co_return;
    if (isi)
        hasil->setIsi(std::move(*isi));
    else
        hasil->setGalat(galat.value_or(QString()));
}

// One candidate: the kind's icon, the customer and block, the kind with its number, date and
// payment way. A tap picks it.
class UbinCalon final : public KontrolKlik {
public:
    UbinCalon(const CalonBatal &c, std::function<void()> ketuk, QWidget *parent)
        : KontrolKlik(parent)
        , _kontrak(c.jenis == QLatin1String("K"))
        , _utama(barisUtamaCalon(c))
        , _kedua(barisKeduaCalon(c))
        , _ketuk(std::move(ketuk))
    {
        setObjectName(QStringLiteral("calon.ubin"));
        setCursor(Qt::PointingHandCursor);
        // The height never stretches, so spare room in the list goes to the stretch at its end and
        // not into the tiles.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setFixedHeight(64);
        setToolTip(QString());
    }
    const QString &utama() const { return _utama; }
    const QString &kedua() const { return _kedua; }
    QSize sizeHint() const override { return {320, 64}; }
    QSize minimumSizeHint() const override { return {120, 64}; }

protected:
    void diklik() override
    {
        if (_ketuk)
            _ketuk();
    }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hover() || tekan()) {
            p.setPen(Qt::NoPen);
            p.setBrush(tekan() ? t.isianKuat : t.isian);
            p.drawRoundedRect(QRectF(rect()), 12, 12);
        }
        // Centred vertically: at a height of 64 the 24 px icon starts at y = 20.
        lukisIkonMaterial(p, QRectF(16, height() / 2.0 - 12, 24, 24),
                          _kontrak ? QStringLiteral("description") : QStringLiteral("bookmark"),
                          _kontrak ? t.bahaya : t.peringatan, 24);
        // The text starts after the left margin, the icon and a gap: 16 + 24 + 16 = 56. A tile 320
        // wide leaves 320 - 56 - 16 = 248 for it; the floor of 0 keeps the width from turning
        // negative on a very small tile.
        const qreal x = 56;
        const qreal w = std::max<qreal>(0, width() - x - 16);
        const QFont f1 = Tema::aktif().fontPx(14.5, 600);
        p.setFont(f1);
        p.setPen(t.teks);
        p.drawText(QRectF(x, 12, w, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(f1).elidedText(_utama, Qt::ElideRight, w));
        const QFont f2 = Tema::aktif().fontPx(12.5);
        p.setFont(f2);
        p.setPen(t.teksSekunder);
        p.drawText(QRectF(x, 34, w, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(f2).elidedText(_kedua, Qt::ElideRight, w));
    }

private:
    bool _kontrak;
    QString _utama;
    QString _kedua;
    std::function<void()> _ketuk;
};

// Empties the layout, stretches included. A rebuild can start inside the callback of a widget in
// this very list, such as the footer raising the limit, so widgets are deleted only when control
// is back in the event loop. They are hidden first so that they don't show beside their
// replacements until then.
void kosongkan(QVBoxLayout *l)
{
    while (QLayoutItem *it = l->takeAt(0)) {
        if (QWidget *w = it->widget()) {
            w->hide();
            w->deleteLater();
        }
        // takeAt hands the item over to the caller, and deleting it leaves its widget untouched.
        delete it;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CalonTertunda

std::shared_ptr<CalonTertunda> CalonTertunda::muat(std::shared_ptr<KaveraApi> api, QString proyekId)
{
    auto hasil = std::make_shared<CalonTertunda>();
    // The task is not kept: the coroutine runs on by itself and reports through the weak pointer.
    // The returned object may be pending or already settled, so a user has to look at its state as
    // well as listen for the signal.
    muatCalon(std::move(api), std::move(proyekId), QPointer<CalonTertunda>(hasil.get()));
    return hasil;
}

std::shared_ptr<CalonTertunda> CalonTertunda::dari(QList<CalonBatal> isi)
{
    auto hasil = std::make_shared<CalonTertunda>();
    hasil->setIsi(std::move(isi));
    return hasil;
}

void CalonTertunda::setIsi(QList<CalonBatal> isi)
{
    // The list and the error exclude each other: each setter clears the other value. Both are in
    // their final state before the signal goes out, because listeners read them straight away.
    _isi = std::move(isi);
    _galat.reset();
    emit berubah();
}

void CalonTertunda::setGalat(QString galat)
{
    _galat = std::move(galat);
    _isi.reset();
    emit berubah();
}

// ---------------------------------------------------------------------------------------------
// PilihCalon

PilihCalon::PilihCalon(std::shared_ptr<CalonTertunda> calon, QPointer<DialogMotion> dialog, QWidget *parent)
    : Kartu(parent,
            [] {
                GayaKartu g;
                g.radius = 24;
                return g;
            }())
    , _calon(std::move(calon))
    , _dialog(std::move(dialog))
{
    setObjectName(QStringLiteral("pilihCalon"));
    // The parent has to be set before Layar::sempit is asked below, so that the answer is about
    // the dialog's window and not about a lone widget.
    if (!parent && _dialog)
        setParent(_dialog);
    const bool sempit = Layar::sempit(this);
    const int tepi = sempit ? 18 : 26;
    auto *v = new QVBoxLayout(this);
    // The card's own margins move into the layout and are then cleared on the widget; left in both
    // places they would count twice.
    v->setContentsMargins(contentsMargins());
    setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto *atas = new QWidget(this);
    atas->setAttribute(Qt::WA_TranslucentBackground);
    auto *va = new QVBoxLayout(atas);
    // The right margin is smaller than `tepi`, which lets the close button sit nearer the edge.
    // The search field and chips get the difference back below: 26 - 14 = 12 on a wide window, 18
    // - 10 = 8 on a narrow one.
    va->setContentsMargins(tepi, sempit ? 16 : 22, sempit ? 10 : 14, 0);
    va->setSpacing(12);
    auto *kepala = new QHBoxLayout;
    kepala->setSpacing(10);
    auto *judul = new TeksTema(QStringLiteral("Pilih yang dibatalkan"),
                               GayaTeksTema::dengan(sempit ? 18 : 21, 700, &Tok::teks, 2), atas);
    judul->setObjectName(QStringLiteral("calon.judul"));
    kepala->addWidget(judul, 1);
    // The callbacks below hold the picker weakly, so one that fires after it is gone does nothing.
    QPointer<PilihCalon> hidup(this);
    auto *tutup = new IkonBulat(
        QStringLiteral("close"), QStringLiteral("Tutup"),
        [hidup] {
            if (hidup && hidup->_dialog)
                hidup->_dialog->tutup();
        },
        false, atas);
    tutup->setObjectName(QStringLiteral("calon.tutup"));
    kepala->addWidget(tutup, 0, Qt::AlignTop);
    va->addLayout(kepala);

    auto *bawahKepala = new QVBoxLayout;
    bawahKepala->setContentsMargins(0, 0, tepi - (sempit ? 10 : 14), 0);
    bawahKepala->setSpacing(12);
    auto *kolom = new KolomCari(
        QStringLiteral("calon.kolomCari"), QStringLiteral("Konsumen, blok, no. booking / kontrak"),
        [hidup](const QString &s) {
            if (hidup)
                hidup->setCari(s);
        },
        atas);
    _kolomCari = kolom->edit();
    _kolomCari->setObjectName(QStringLiteral("calon.cari"));
    _kolomCari->setClearButtonEnabled(true);
    bawahKepala->addWidget(kolom);
    // On a wide window the search field takes the focus at the first show. On a narrow one it gets
    // it only from a click or tap, and Tab passes it by.
    _fokusAwal = !sempit;
    if (sempit)
        _kolomCari->setFocusPolicy(Qt::ClickFocus);

    auto *deret = new DeretChip({}, atas, 8);
    const QList<std::pair<QString, QString>> jenis{{QStringLiteral("Semua"), QString()},
                                                   {QStringLiteral("Booking"), QStringLiteral("B")},
                                                   {QStringLiteral("Kontrak"), QStringLiteral("K")}};
    // `_jenis` starts empty, so "Semua" is the chip picked at first. Each chip carries its code as
    // a property, which setJenis compares to decide which one is picked.
    for (const auto &[label, kode] : jenis) {
        auto *c = new ChipPil(
            label, kode == _jenis,
            [hidup, k = kode] {
                if (hidup)
                    hidup->setJenis(k);
            },
            std::nullopt, {}, false, deret);
        c->setObjectName(QStringLiteral("calon.jenis"));
        c->setProperty("jenis", kode);
        deret->tambah(c);
        _chip.append(c);
    }
    bawahKepala->addWidget(deret);
    auto *catatan = new TeksTema(QStringLiteral("Booking yang belum dibuatkan kontrak & kontrak yang belum akad."),
                                 GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 0), atas);
    catatan->setObjectName(QStringLiteral("calon.catatan"));
    bawahKepala->addWidget(catatan);
    va->addLayout(bawahKepala);
    v->addWidget(atas);
    v->addSpacing(10);

    _gulir = new QScrollArea(this);
    _gulir->setObjectName(QStringLiteral("calon.gulir"));
    _gulir->setFrameShape(QFrame::NoFrame);
    _gulir->setWidgetResizable(true);
    _gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _gulir->setVerticalScrollBar(new BilahGulir(Qt::Vertical));
    _gulir->viewport()->setAutoFillBackground(false);
    _isiDaftar = new QWidget;
    _isiDaftar->setAttribute(Qt::WA_TranslucentBackground);
    _lapisDaftar = new QVBoxLayout(_isiDaftar);
    _lapisDaftar->setContentsMargins(tepi - 12, 0, tepi - 12, 16);
    _lapisDaftar->setSpacing(2);
    _gulir->setWidget(_isiDaftar);
    // This has to follow setWidget, which switches the background fill of its widget on; set
    // earlier, it would be undone and the card would be covered.
    _isiDaftar->setAutoFillBackground(false);
    v->addWidget(_gulir, 1);

    // The candidates can outlive this picker; with `this` as context the connection ends with it.
    // The build right after covers a list that had settled before the picker opened, for which no
    // signal will come.
    if (_calon)
        connect(_calon.get(), &CalonTertunda::berubah, this, [this] { _bangunDaftar(); });
    _bangunDaftar();
}

PilihCalon::~PilihCalon() = default;

// A window of 800 gives 720, one of 1000 is held at 820 and one of 400 is raised to 380.
int PilihCalon::tinggiUntuk(int tinggiJendela)
{
    return std::clamp(tinggiJendela - 80, 380, 820);
}

QSize PilihCalon::sizeHint() const
{
    const QWidget *j = _dialog ? static_cast<const QWidget *>(_dialog.data()) : window();
    // A picker with neither dialog nor parent is its own window; its own height can't decide its
    // size, so 800 stands in and gives 720.
    const int tinggi = j && j != this ? j->height() : 800;
    return {kLebarMaks, tinggiUntuk(tinggi)};
}

void PilihCalon::showEvent(QShowEvent *e)
{
    Kartu::showEvent(e);
    // Only the first show moves the focus; the flag is cleared so that a later show leaves it
    // where the user put it. The call waits for the event loop, when the show has been dealt with.
    if (_fokusAwal) {
        _fokusAwal = false;
        QTimer::singleShot(0, _kolomCari, [c = QPointer<QLineEdit>(_kolomCari)] {
            if (c)
                c->setFocus();
        });
    }
}

QList<CalonBatal> PilihCalon::tersaring() const
{
    // Empty while pending and after a failure too; _bangunDaftar handles both before it calls
    // this, so there an empty result means that no candidate is left.
    if (!_calon || !_calon->isi())
        return {};
    return saringCalon(*_calon->isi(), _cari, _jenis);
}

QString PilihCalon::teksIsi() const
{
    return _teks ? _teks->teks() : QString();
}

QList<QWidget *> PilihCalon::ubin() const
{
    QList<QWidget *> hasil;
    for (int i = 0; i < _lapisDaftar->count(); ++i) {
        QWidget *w = _lapisDaftar->itemAt(i)->widget();
        // A tile sits inside its Muncul wrapper, so that is opened first. UbinCalon has no
        // Q_OBJECT, hence dynamic_cast; the placeholder, text, footer and stretch fail the cast
        // and are skipped.
        if (auto *m = qobject_cast<Muncul *>(w))
            w = m->anak();
        if (dynamic_cast<UbinCalon *>(w))
            hasil.append(w);
    }
    return hasil;
}

void PilihCalon::setCari(const QString &teks)
{
    const QString cari = teks.trimmed().toLower();
    // The field is compared with the raw text, not the trimmed one, so a space being typed is not
    // taken away. It also stops a loop if setText reports back here: the nested call finds both
    // texts equal.
    if (_kolomCari->text() != teks)
        _kolomCari->setText(teks);
    // " Blok A " and "blok a" give the same search, so a change of case or outer spaces costs no
    // rebuild.
    if (cari == _cari)
        return;
    _cari = cari;
    _bangunDaftar();
}

void PilihCalon::setJenis(const QString &jenis)
{
    _jenis = jenis;
    for (ChipPil *c : std::as_const(_chip))
        c->setDipilih(c->property("jenis").toString() == _jenis);
    _bangunDaftar();
}

void PilihCalon::setJumlahTampil(qint64 n)
{
    _jumlahTampil = std::max<qint64>(0, n);
    _bangunDaftar();
}

void PilihCalon::pilih(int i)
{
    // Taps and direct calls both come through here, so the index is checked against the current
    // list. Only the index goes into the dialog's result; buka looks up the candidate.
    if (i < 0 || i >= _tampil.size() || !_dialog)
        return;
    _dialog->tutup(QVariant::fromValue(i));
}

void PilihCalon::_bangunDaftar()
{
    kosongkan(_lapisDaftar);
    // The old widgets are only queued for deletion; clearing the pointers keeps teksIsi and kaki
    // from handing out widgets that are about to go.
    _teks = nullptr;
    _kaki = nullptr;
    _tampil.clear();
    const auto teks = [this](const QString &isi, WarnaTema warna) {
        _teks = new TeksTema(isi, GayaTeksTema::dengan(13.5, 400, warna, 0), _isiDaftar);
        _teks->setObjectName(QStringLiteral("calon.teks"));
        _teks->setContentsMargins(12, 16, 12, 16);
        _lapisDaftar->addWidget(_teks);
        _lapisDaftar->addStretch(1);
    };
    // The order of the cases matters: past this check and the next one the list is known to have
    // arrived, which the use of isi() further down relies on.
    if (!_calon || (!_calon->selesai())) {
        _lapisDaftar->addWidget(new MemuatIsi(QStringLiteral("Memuat booking & kontrak"), 240, _isiDaftar));
        _lapisDaftar->addStretch(1);
        return;
    }
    if (_calon->galat()) {
        teks(QStringLiteral("Daftar gagal dimuat: ") + *_calon->galat(), &Tok::bahaya);
        return;
    }
    const QList<CalonBatal> kept = tersaring();
    if (kept.isEmpty()) {
        teks(_calon->isi()->isEmpty()
                 ? QStringLiteral("Tidak ada booking atau kontrak yang bisa dibatalkan di proyek ini.")
                 : QStringLiteral("Tidak ada yang cocok."),
             &Tok::teksSekunder);
        return;
    }
    // With 75 matches and a limit of 60, 60 tiles are built and the footer gets 60 of 75; with 20
    // matches it gets 20 of 20.
    const qint64 n = std::min<qint64>(_jumlahTampil, kept.size());
    _tampil = kept.mid(0, n);
    QPointer<PilihCalon> hidup(this);
    for (int i = 0; i < _tampil.size(); ++i) {
        auto *u = new UbinCalon(
            _tampil.at(i),
            [hidup, i] {
                if (hidup)
                    hidup->pilih(i);
            },
            nullptr);
        const CalonBatal &c = _tampil.at(i);
        // The string is made of the candidate's kind and ids, not its position, so it stays the
        // same when a filter moves the tile. Tiles 0 to 13 are the ones asked to move.
        _lapisDaftar->addWidget(new Muncul(u, i, _isiDaftar, c.jenis + c.bookId + u'/' + c.arkonId, i < kUbinBergerak));
    }
    _kaki = new TampilLebih(
        n, kept.size(), QStringLiteral("transaksi"),
        [hidup](qint64 jumlah) {
            if (hidup)
                hidup->setJumlahTampil(jumlah);
        },
        _isiDaftar);
    _lapisDaftar->addWidget(_kaki);
    _lapisDaftar->addStretch(1);
}

QCoro::Task<std::optional<CalonBatal>> PilihCalon::buka(QWidget *konteks, std::shared_ptr<CalonTertunda> calon)
{
    // Shared between the close handler and this coroutine, so the index can be resolved after the
    // await without touching the picker.
    auto tampil = std::make_shared<QList<CalonBatal>>();
    std::function<QWidget *(DialogMotion &)> bangun = [konteks, calon, tampil](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *p = new PilihCalon(calon, dp, &d);
        // The shown candidates as they are when one is tapped.
        QObject::connect(&d, &DialogMotion::ditutup, p, [p, tampil] { *tampil = p->tampil(); });
        // A dialog below `konteks` in the widget tree is destroyed with it anyway; the connection
        // is needed only when it lives elsewhere.
        if (konteks && !konteks->isAncestorOf(&d))
            QObject::connect(konteks, &QObject::destroyed, p, [dp] {
                if (dp)
                    dp->tutup();
            });
        return p;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> jawab = co_await std::move(t);
    // No value means closed without a pick. The range check after it also covers a snapshot that
    // was never filled.
    if (!jawab)
        co_return std::nullopt;
    const int i = jawab->toInt();
    if (i < 0 || i >= tampil->size())
        co_return std::nullopt;
    co_return tampil->at(i);
}

} // namespace lotwise
