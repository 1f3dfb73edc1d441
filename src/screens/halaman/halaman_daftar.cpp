/*
 * Builds the common frame of a list page and keeps it current: a scrolled column with a title row,
 * a project picker, blocks and a content area. The constructor makes the column, and later calls
 * append to it, so call order is the order from top to bottom. Loading and project state stay with
 * the page: the title asks a callback for the first, and a chosen project is handed to a callback
 * that is expected to record it. On a resize, ukurUlang settles narrow or wide and tata then
 * derives the margins from that.
 */
#include "screens/halaman/halaman_daftar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <utility>

#include "services/kavera_api.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/menu_proyek.h"
#include "widgets/motion.h"

namespace lotwise {

namespace {

GayaMuncul gayaBlok()
{
    GayaMuncul gm;
    gm.jarak = 18;
    return gm;
}

} // namespace

HalamanDaftar::HalamanDaftar(QWidget *halaman, const UserSession &session, Opsi opsi)
    : QObject(halaman)
    , _halaman(halaman)
    , _session(session)
    , _opsi(std::move(opsi))
{
    _sempit = Layar::sempit(halaman);
    const KerangkaHalaman kerangka = pasangKerangkaHalaman(halaman, _opsi.awalan, _opsi.pesanMuat, _opsi.tegakSelalu);
    _gulir = kerangka.gulir;
    _lapisan = kerangka.lapisan;

    _isi = new IsiGulir;
    _isi->setObjectName(_opsi.awalan + QStringLiteral(".isi"));
    _isi->setAttribute(Qt::WA_TranslucentBackground);
    _lapis = new QVBoxLayout(_isi);
    _lapis->setSpacing(0);
    // The limit sits on _isi and not on the holder around it, so the holder can take the full
    // width while its layout centres the column.
    if (_opsi.lebarMaks > 0) {
        _isi->setMaximumWidth(_opsi.lebarMaks);
        auto *tengah = new IsiGulir;
        tengah->setAttribute(Qt::WA_TranslucentBackground);
        auto *ht = new QHBoxLayout(tengah);
        ht->setContentsMargins(0, 0, 0, 0);
        ht->addWidget(_isi);
        _gulir->setWidget(tengah);
    } else {
        _gulir->setWidget(_isi);
        // QScrollArea::setWidget turns this property on, so it has to be switched off after that
        // call.
        _isi->setAutoFillBackground(false);
    }

    // The title and blocks get a holder of their own, so that tata can give them side margins
    // while the content below them runs edge to edge.
    if (_opsi.blokAtas) {
        _blokAtas = new QWidget(_isi);
        _blokAtas->setAttribute(Qt::WA_TranslucentBackground);
        auto *va = new QVBoxLayout(_blokAtas);
        va->setSpacing(0);
        _lapis->addWidget(_blokAtas);
    }

    // With a fixed subtitle _subjudul stays null, and perbaruiJudul then leaves the text alone.
    if (!_opsi.subjudulTetap) {
        _subjudul = new TeksTema(QString(), GayaTeksTema::dengan(13, 400, &Tok::teksSekunder, _opsi.barisSubjudul));
        _subjudul->setObjectName(_opsi.awalan + QStringLiteral(".subjudul"));
    }
    // The notifier runs on later changes only; the first text has to come from a call of
    // perbaruiJudul.
    QPointer<HalamanDaftar> hidup(this);
    _pantauOffline = KaveraApi::offlineSejak.addNotifier([hidup] {
        if (hidup)
            hidup->perbaruiJudul();
    });
}

HalamanDaftar::~HalamanDaftar() = default;

// ---- the title row

void HalamanDaftar::setKeadaan(std::function<Keadaan()> keadaan)
{
    // Stored as a function and asked at each title refresh, so it must stay callable as long as
    // this object. Setting it refreshes nothing by itself.
    _keadaan = std::move(keadaan);
}

void HalamanDaftar::pasangJudul(const QString &judul, const std::function<void()> &muatUlang,
                                const std::function<QList<QWidget *>(const TombolMuatUlang &)> &aksi, QWidget *bawah)
{
    // Made before `aksi` runs, because `aksi` receives the finished buttons to place among its
    // own.
    if (muatUlang)
        _muatUlang = buatMuatUlang(muatUlang, _opsi.panduanMuatUlang);
    // The list from `aksi` replaces the default one, so it must include the reload controls if
    // they are to appear. The default passes both forms, of which one is shown at a time.
    const QList<QWidget *> tombol = aksi                ? aksi(_muatUlang)
                                    : _muatUlang.tombol ? QList<QWidget *>{_muatUlang.tombol, _muatUlang.ikon}
                                                        : QList<QWidget *>{};
    auto *j = new JudulHalaman(judul, _opsi.subjudulTetap.value_or(QString()), _subjudul, tombol);
    j->setObjectName(_opsi.awalan + QStringLiteral(".judul"));
    j->setAksiSebaris(true);
    _judul = j;
    // Title and extra widget become one block and so appear together; the gap after it is then 14,
    // and jarakJudul counts only without `bawah`.
    if (bawah) {
        auto *kepala = new QWidget;
        kepala->setAttribute(Qt::WA_TranslucentBackground);
        auto *v = new QVBoxLayout(kepala);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(14);
        v->addWidget(j);
        auto *baris = new QHBoxLayout;
        baris->setContentsMargins(0, 0, 0, 0);
        baris->addWidget(bawah);
        baris->addStretch(1);
        v->addLayout(baris);
        tambah(kepala, 0, _opsi.awalan + QStringLiteral(".judul"), 14);
    } else {
        tambah(j, 0, _opsi.awalan + QStringLiteral(".judul"), _opsi.jarakJudul);
    }
    // Comes after the title row has taken the buttons, since showing a widget without a parent
    // would open it as a window.
    if (_muatUlang.tombol) {
        _muatUlang.tombol->setVisible(!_sempit);
        _muatUlang.ikon->setVisible(_sempit);
    }
}

QString HalamanDaftar::teksSubjudul() const
{
    // A given opening text wins. Otherwise perusahaan "A" and company "B" give "A · B", and an
    // empty perusahaan gives just "B".
    QString teks = _opsi.awalSubjudul              ? *_opsi.awalSubjudul
                   : _session.perusahaan.isEmpty() ? _session.company
                                                   : _session.perusahaan + QStringLiteral(" · ") + _session.company;
    const bool memuat = _keadaan && _keadaan().memuat;
    // The order matters: the time of cached data goes before the time the connection was lost, and
    // "diperbarui" is left for fresh data. During a load only the offline note can appear. The
    // first case relies on _dimuat being set whenever dariCache() is true.
    if (dariCache() && !memuat)
        teks += QStringLiteral("  ·  offline, data ") + dmy(_dimuat->date()) + u' ' + jam(*_dimuat);
    else if (const std::optional<QDateTime> offline = KaveraApi::offlineSejak.value())
        teks += QStringLiteral("  ·  offline, data ") + dmy(offline->date()) + u' ' + jam(*offline);
    else if (_dimuat && !memuat)
        teks += QStringLiteral("  ·  diperbarui ") + jam(*_dimuat);
    return teks;
}

void HalamanDaftar::perbaruiJudul()
{
    if (_subjudul) {
        _subjudul->setTeks(teksSubjudul());
        GayaTeksTema g = _subjudul->gaya();
        // Unlike the text, the colour does not look at `memuat`, so cached data keeps the warning
        // colour while a reload runs.
        g.warna = KaveraApi::offlineSejak.value() || dariCache() ? WarnaTema(&Tok::peringatan)
                                                                 : WarnaTema(&Tok::teksSekunder);
        _subjudul->setGaya(g);
    }
    if (_muatUlang.tombol) {
        const bool bisa = !_keadaan || _keadaan().bisaMuatUlang;
        _muatUlang.tombol->setEnabled(bisa);
        _muatUlang.ikon->setEnabled(bisa);
    }
}

// ---- the project

PickerField *HalamanDaftar::buatFieldProyek(std::function<void(const Proyek &)> pilih)
{
    // muatProyek reports its choice through this same callback, so the field must be made before
    // the projects are loaded.
    _pilih = std::move(pilih);
    QPointer<HalamanDaftar> hidup(this);
    _fieldProyek = new PickerField(QStringLiteral("Proyek"), std::nullopt, QStringLiteral("Pilih proyek"),
                                   QStringLiteral("apartment"), [hidup]() -> QCoro::Task<void> {
                                       if (!hidup)
                                           co_return;
                                       QCoro::Task<void> t = hidup->_bukaMenu();
                                       co_await std::move(t);
                                   });
    _fieldProyek->setObjectName(_opsi.awalan + QStringLiteral(".proyek"));
    return _fieldProyek;
}

// The arguments are taken by value because the coroutine still needs them after it suspends, when
// the caller's own may be gone.
QCoro::Task<void> HalamanDaftar::muatProyek(BacaProyek baca, std::optional<QString> diminta,
                                            std::function<void()> tanpaProyek)
{
    QPointer<HalamanDaftar> hidup(this);
    QList<Proyek> daftar;
    try {
        QCoro::Task<QList<Proyek>> t = baca();
        daftar = co_await std::move(t);
    } catch (const std::exception &) {
        // No project is chosen and nothing loads; the next opening asks again.
        co_return;
    }
    if (!hidup)
        co_return;
    // Kept even when empty: _bukaMenu tells "not read yet" from "read" by whether this has a
    // value.
    _daftar = daftar;
    if (daftar.isEmpty()) {
        if (tanpaProyek)
            tanpaProyek();
        co_return;
    }
    // With projects A, B and C, a request for C picks C; no request, or an id not in the list,
    // picks A.
    Proyek pilih = daftar.first();
    for (const Proyek &p : std::as_const(daftar))
        if (diminta && p.id == *diminta) {
            pilih = p;
            break;
        }
    // _proyek is not set here. That happens in pilihId, which the callback has to reach for the
    // field and menu to know the choice.
    if (_pilih)
        _pilih(pilih);
}

void HalamanDaftar::pilihId(const QString &id)
{
    // Cleared first, so an unknown id, or a call before the list is read, leaves no project
    // chosen.
    _proyek.reset();
    if (_daftar)
        for (const Proyek &p : std::as_const(*_daftar))
            if (p.id == id)
                _proyek = p;
}

void HalamanDaftar::perbaruiFieldProyek()
{
    if (_fieldProyek)
        _fieldProyek->setNilai(_proyek ? std::optional<QString>(judulKapital(_proyek->nama)) : std::nullopt);
}

QCoro::Task<void> HalamanDaftar::_bukaMenu()
{
    if (!_daftar)
        co_return;
    QPointer<HalamanDaftar> hidup(this);
    bukaMenuProyek(
        _fieldProyek, *_daftar, _proyek ? std::optional<QString>(_proyek->id) : std::nullopt,
        [hidup](const Proyek &p) {
            // Picking the current project again does nothing, which spares a needless reload. The
            // page may also have closed while the menu was open.
            if (hidup && hidup->_pilih && (!hidup->_proyek || hidup->_proyek->id != p.id))
                hidup->_pilih(p);
        },
        _opsi.awalan + QStringLiteral(".menuProyek"));
}

// ---- the blocks

QWidget *HalamanDaftar::_wadahBlok() const
{
    return _blokAtas ? _blokAtas : _isi;
}

QWidget *HalamanDaftar::tambah(QWidget *w, int urutan, const QString &nama, int jarakSesudah, bool rata)
{
    QWidget *wadah = _wadahBlok();
    auto *m = new Muncul(rata ? rataKartu(w) : w, urutan, wadah, nama, true, gayaBlok());
    // The cast holds because the constructor gives both possible holders a QVBoxLayout; a change
    // of layout there must be matched here.
    auto *lapis = static_cast<QVBoxLayout *>(wadah->layout());
    lapis->addWidget(m);
    lapis->addSpacing(jarakSesudah);
    return m;
}

void HalamanDaftar::tambahBarisSegmen(QWidget *segmen, int urutan, const QString &nama, int jarakSesudah)
{
    auto *baris = new QWidget;
    baris->setAttribute(Qt::WA_TranslucentBackground);
    auto *h = new QHBoxLayout(baris);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(segmen);
    h->addStretch(1);
    tambah(baris, urutan, nama, jarakSesudah);
}

ArahSwitcher *HalamanDaftar::pasangKonten(int urutan)
{
    return pasangKonten(urutan, GayaArahSwitcher::bawaan(), _opsi.awalan + QStringLiteral(".konten"));
}

ArahSwitcher *HalamanDaftar::pasangKonten(int urutan, const GayaArahSwitcher &gaya, const QString &nama)
{
    auto *s = new ArahSwitcher(nullptr, gaya);
    s->setObjectName(nama);
    // Goes into _lapis directly, not through _wadahBlok, so the content stays outside the top
    // holder and its margins.
    _lapis->addWidget(new Muncul(s, urutan, _isi, nama, true, gayaBlok()));
    // The stretch closes the column and keeps short content at the top, so the content must be
    // added last.
    _lapis->addStretch(1);
    return s;
}

// ---- a header that sticks

void HalamanDaftar::pasangKepalaLekat(QWidget *kepala, QWidget *tempat)
{
    _kepala = kepala;
    _tempatKepala = tempat;
    // As a child of the viewport the header does not scroll with the content, while `tempat` keeps
    // its room in the column. setParent also hides it, until tataKepala shows it again.
    kepala->setParent(_gulir->viewport());
    _isi->installEventFilter(this);
    connect(_gulir->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { tataKepala(); });
}

void HalamanDaftar::tataKepala()
{
    if (!_kepala || !_tempatKepala)
        return;
    // With the place at 300 and the content scrolled by 120, the header sits at 180; scrolled by
    // 400 the sum is -100 and it stays pinned at 0. The sum is a viewport position when `tempat`
    // is a direct child of _isi and _isi is the scroll area's own widget.
    const int y = std::max(0, _tempatKepala->y() + _isi->y());
    _kepala->setGeometry(0, y, _gulir->viewport()->width(), _tempatKepala->height());
    _kepala->raise();
    _kepala->show();
}

bool HalamanDaftar::eventFilter(QObject *obj, QEvent *e)
{
    // Delayed to the next turn of the event loop, so the layout has placed `tempat` before its
    // position is read. Repeated events only set the same geometry again.
    if (obj == _isi && (e->type() == QEvent::Resize || e->type() == QEvent::Move || e->type() == QEvent::LayoutRequest))
        QTimer::singleShot(0, this, [this] { tataKepala(); });
    return QObject::eventFilter(obj, e);
}

// ---- panels

QWidget *HalamanDaftar::rataKartu(QWidget *w)
{
    // Insets a plain widget by the reach of a card's shadow, so its edges line up with the visible
    // edges of the cards. A null `w` gives an empty wrapper.
    auto *bungkus = new QWidget;
    bungkus->setAttribute(Qt::WA_TranslucentBackground);
    auto *h = new QHBoxLayout(bungkus);
    const QMargins bayang = Bayangan::kartu().jangkauan();
    h->setContentsMargins(bayang.left(), 0, bayang.right(), 0);
    if (w)
        h->addWidget(w);
    return bungkus;
}

QWidget *HalamanDaftar::panelMemuat() const
{
    auto *w = new QWidget;
    w->setObjectName(_opsi.awalan + QStringLiteral(".memuat"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    w->setFixedHeight(240);
    return w;
}

QWidget *HalamanDaftar::panelKosong(const QString &ikon, const QString &judul, const QString &pesan,
                                    const QString &nama)
{
    auto *k = new Kartu;
    k->setObjectName(nama);
    auto *v = new QVBoxLayout(k);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new PesanKosong(ikon, judul, pesan, {}, 48));
    return k;
}

QWidget *HalamanDaftar::bungkusTabel(QWidget *kepala, const QList<QWidget *> &baris, QWidget *kaki) const
{
    auto *w = new QWidget;
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *kartu = new Kartu;
    kartu->setObjectName(_opsi.awalan + QStringLiteral(".kartuTabel"));
    auto *vk = new QVBoxLayout(kartu);
    // The padding is fixed when the table is built, so a switch between narrow and wide needs a
    // new table.
    vk->setContentsMargins(0, _sempit ? 8 : 0, 0, _sempit ? 8 : 0);
    vk->setSpacing(0);
    vk->addWidget(kepala);
    for (QWidget *b : baris)
        vk->addWidget(b);
    v->addWidget(kartu);
    // The footer goes under the card, not inside it.
    if (kaki)
        v->addWidget(kaki);
    return w;
}

// ---- width

bool HalamanDaftar::ukurUlang()
{
    if (!_halaman)
        return false;
    const bool sempit = Layar::sempit(_halaman);
    // Set on every call, even when the width class has not changed, so it comes before the early
    // return.
    if (_muatUlang.tombol) {
        _muatUlang.tombol->setVisible(!sempit);
        _muatUlang.ikon->setVisible(sempit);
    }
    if (sempit == _sempit)
        return false;
    // true tells the caller that the width class flipped and that parts built for the old one need
    // building again. The margins are left to tata.
    _sempit = sempit;
    return true;
}

int HalamanDaftar::tepi() const
{
    if (!_halaman)
        return 0;
    // The viewport can be narrower than the page, for instance by a scroll bar; the page's width
    // serves when the options ask for it or the viewport has no width yet.
    const int lebar =
        !_opsi.tepiHalaman && _gulir->viewport()->width() > 0 ? _gulir->viewport()->width() : _halaman->width();
    return _opsi.tepi ? _opsi.tepi(lebar) : qRound(Layar::padTepi(lebar));
}

void HalamanDaftar::tata()
{
    if (!_halaman)
        return;
    const int tepi = this->tepi();
    const QMargins bayang = Bayangan::kartu().jangkauan();
    // Cards draw their shadow inside their own bounds, so its reach comes off the margin: an edge
    // of 24 and a reach of 10 give 14, and the visible card starts at 24. A reach beyond the edge
    // gives 0. _sempit must be current, so ukurUlang goes first.
    const QMargins tepiBlok(std::max(0, tepi - bayang.left()), _sempit ? _opsi.atasSempit : 28,
                            std::max(0, tepi - bayang.right()), _opsi.bawah);
    if (_blokAtas) {
        // The page gives what comes after the blocks its own margins.
        _lapis->setContentsMargins(0, 0, 0, 0);
        // The bottom is 0 because more content follows the blocks; the `bawah` margin applies only
        // without the top holder.
        _blokAtas->layout()->setContentsMargins(tepiBlok.left(), tepiBlok.top(), tepiBlok.right(), 0);
    } else {
        _lapis->setContentsMargins(tepiBlok);
    }
}

} // namespace lotwise
