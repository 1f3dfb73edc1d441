/*
 * Keeps the process-wide table of page makers and hooks, gives pages their ways to navigate, and
 * builds the frame and the title block around a page. A frame looks for its host when it is
 * constructed, gets a new parent or is shown, and registers with a content container or a shell,
 * the container taking precedence. Its setters store the value and then ask the shell to refresh,
 * so the shell reads the new state back through the accessors. The drawer is driven by one
 * progress value from 0 (closed) to 1 (open) that both its position and the barrier's opacity
 * follow. The title block relies on a layout whose single routine both measures and places.
 */
#include "shell/halaman.h"

#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

#include "shell/shell.h"
#include "shell/wadah_konten.h"
#include "theme.h"
#include "utils/platform.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/tata_daftar.h"

#include <QHash>

namespace lotwise {

namespace {

// Every hook is a std::function, or a struct of them, that is empty until it is set. An empty one
// tests false, which is how a caller learns that the destination is not offered.
struct IsiRegistri {
    QHash<int, PembuatHal> halaman;
    RegistriHal::BukaPengaturan pengaturan;
    RegistriHal::Panduan panduan;
    RegistriHal::BukaPenjualan inputPenjualan;
    RegistriHal::BukaUbahPenjualan ubahPenjualan;
    RegistriHal::BukaChat chat;
    RegistriHal::BuatNotifChat notifChat;
    RegistriHal::BuatPanelChat panelChat;
};

// The table is built on the first call, so a page may be registered during static initialisation
// without depending on the order in which source files are initialised.
IsiRegistri &registri()
{
    static IsiRegistri r;
    return r;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// RegistriHal

void RegistriHal::daftarkan(Hal hal, PembuatHal pembuat)
{
    // A second maker for the same page replaces the first.
    registri().halaman.insert(int(hal), std::move(pembuat));
}
void RegistriHal::hapus(Hal hal)
{
    registri().halaman.remove(int(hal));
}
bool RegistriHal::ada(Hal hal)
{
    // value() gives an empty function for an unknown key, so a page entered with an empty maker
    // counts as absent, just like one never entered.
    return static_cast<bool>(registri().halaman.value(int(hal)));
}

QWidget *RegistriHal::buat(const KonteksHal &konteks)
{
    // Works on a copy of the maker: it stays alive while it runs, even if it registers or removes
    // pages itself.
    const PembuatHal pembuat = registri().halaman.value(int(konteks.hal));
    return pembuat ? pembuat(konteks) : nullptr;
}

QList<Hal> RegistriHal::saring(const QList<Hal> &halaman)
{
    QList<Hal> hasil;
    for (Hal h : halaman)
        if (ada(h))
            hasil.append(h);
    return hasil;
}

void RegistriHal::aturPengaturan(BukaPengaturan buka)
{
    registri().pengaturan = std::move(buka);
}
// The getters hand out references into the table, so a reference kept by a caller shows whatever
// is set later. Copy the hook where the old one must survive.
const RegistriHal::BukaPengaturan &RegistriHal::pengaturan()
{
    return registri().pengaturan;
}
void RegistriHal::aturPanduan(Panduan panduan)
{
    registri().panduan = std::move(panduan);
}
const RegistriHal::Panduan &RegistriHal::panduan()
{
    return registri().panduan;
}
void RegistriHal::aturInputPenjualan(BukaPenjualan buka)
{
    registri().inputPenjualan = std::move(buka);
}
const RegistriHal::BukaPenjualan &RegistriHal::inputPenjualan()
{
    return registri().inputPenjualan;
}
void RegistriHal::aturUbahPenjualan(BukaUbahPenjualan buka)
{
    registri().ubahPenjualan = std::move(buka);
}

const RegistriHal::BukaUbahPenjualan &RegistriHal::ubahPenjualan()
{
    return registri().ubahPenjualan;
}

void RegistriHal::aturChat(BukaChat buka)
{
    registri().chat = std::move(buka);
}
const RegistriHal::BukaChat &RegistriHal::chat()
{
    return registri().chat;
}
void RegistriHal::aturNotifChat(BuatNotifChat buat)
{
    registri().notifChat = std::move(buat);
}
const RegistriHal::BuatNotifChat &RegistriHal::notifChat()
{
    return registri().notifChat;
}

void RegistriHal::aturPanelChat(BuatPanelChat buat)
{
    registri().panelChat = std::move(buat);
}

const RegistriHal::BuatPanelChat &RegistriHal::panelChat()
{
    return registri().panelChat;
}
void RegistriHal::kosongkan()
{
    // Assigning a fresh value clears the pages and all hooks together, and a field added to
    // IsiRegistri later is covered without a change here.
    registri() = {};
}

// ---------------------------------------------------------------------------------------------
// Moving between pages from a page

void shell::bukaHal(QWidget *posisi, Hal hal)
{
    if (ShellHost *s = ShellHost::dari(posisi))
        s->ke(posisi, hal);
}

bool shell::dorong(QWidget *posisi, QWidget *halaman)
{
    ShellHost *s = ShellHost::dari(posisi);
    if (!s)
        return false;
    s->dorong(halaman);
    return true;
}

// The frame must be the top one of its host in both branches, so a late or repeated call from a
// page already covered by another does not close the wrong page. A null frame falls through both.
void shell::kembaliDari(KontenShell *bingkai)
{
    if (ShellHost *s = bingkai ? bingkai->shell() : nullptr; s && s->bingkaiAtas() == bingkai)
        s->kembali();
    else if (WadahKonten *w = bingkai ? bingkai->wadah() : nullptr; w && w->bingkai() == bingkai)
        // A page hosted outside the shell closes its container.
        w->tutup();
}

void shell::keluarDari(QWidget *posisi)
{
    // Runs to its end by itself (it asks, then signs out); nothing waits for it here.
    if (ShellHost *s = ShellHost::dari(posisi))
        s->keluarAkun(posisi);
}

// ---------------------------------------------------------------------------------------------
// KontenShell

namespace {

// The barrier behind a frame's detail drawer: a tap closes the drawer.
class TiraiLaci final : public QWidget {
public:
    // The progress is asked for at each paint instead of being stored, so the frame only has to
    // request a repaint when the value moves.
    TiraiLaci(QWidget *parent, std::function<void()> tutup, std::function<qreal()> nilai)
        : QWidget(parent)
        , _tutup(std::move(tutup))
        , _nilai(std::move(nilai))
    {
        setObjectName(QStringLiteral("tiraiLaci"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Tok::scrim(0.25, _nilai()));
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        // Accepting the press keeps it from travelling on to the widgets behind the barrier.
        e->accept();
        _tutup();
    }

private:
    std::function<void()> _tutup;
    std::function<qreal()> _nilai;
};

} // namespace

KontenShell::KontenShell(Hal hal, QWidget *isi, QWidget *parent)
    : QWidget(parent)
    , _hal(hal)
    , _isi(isi)
{
    setObjectName(QStringLiteral("konten.") + hal::kunci(hal));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *tata = new QVBoxLayout(this);
    tata->setContentsMargins(0, 0, 0, 0);
    tata->setSpacing(0);
    if (_isi)
        tata->addWidget(_isi);
    _animLaci.setDuration(280);
    _animLaci.setEasingCurve(kurvaShell());
    connect(&_animLaci, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _nilaiLaci = v.toReal();
        _tataLaci();
    });
    // The end of an opening slide arrives here too, so the flag decides. Hiding waits for the end
    // of the closing slide, and the hidden barrier then no longer takes clicks meant for the page.
    connect(&_animLaci, &QVariantAnimation::finished, this, [this] {
        if (!_laciBuka) {
            if (_tirai)
                _tirai->hide();
            if (_laci)
                _laci->hide();
        }
    });
    cariShell();
}

ShellHost *KontenShell::shell() const
{
    return _shell;
}

KontenShell::~KontenShell()
{
    if (_shell)
        _shell->lepasBingkai(this);
    if (_wadah)
        _wadah->lepasBingkai(this);
}

WadahKonten *KontenShell::wadah() const
{
    return _wadah;
}

// Settles which host the frame belongs to. It runs on every show, so it does nothing when the host
// is unchanged; otherwise it leaves the old host before it registers with the new one.
void KontenShell::cariShell()
{
    if (_lepas)
        return;
    // A page inside a content container outside the shell belongs to the container only.
    WadahKonten *wadahBaru = WadahKonten::dari(this);
    if (wadahBaru != _wadah) {
        if (_wadah)
            _wadah->lepasBingkai(this);
        _wadah = wadahBaru;
        if (_wadah)
            _wadah->daftarBingkai(this);
    }
    // A container rules out the shell, even if a shell could be found further up.
    ShellHost *baru = _wadah ? nullptr : ShellHost::dari(this);
    if (baru == _shell)
        return;
    if (_shell)
        _shell->lepasBingkai(this);
    _shell = baru;
    if (_shell)
        _shell->daftarBingkai(this);
}

// The mark is never cleared: a show or parent change while the page is leaving would otherwise
// register it again through cariShell(). A released frame therefore cannot be placed in a host
// again.
void KontenShell::lepasShell()
{
    _lepas = true;
    if (_shell)
        _shell->lepasBingkai(this);
    _shell = nullptr;
    if (_wadah)
        _wadah->lepasBingkai(this);
    _wadah = nullptr;
}

bool KontenShell::event(QEvent *e)
{
    // ParentChange reaches only the widget that was itself moved. Show also catches a frame whose
    // ancestor was moved into a shell.
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show)
        cariShell();
    return QWidget::event(e);
}

void KontenShell::setBolehPindah(BolehPindah boleh)
{
    _boleh = std::move(boleh);
    if (_shell)
        _shell->segarkan();
}

void KontenShell::setKembali(std::function<void()> kembali)
{
    _kembali = std::move(kembali);
    if (_shell)
        _shell->segarkan();
}

void KontenShell::setPanduan(std::optional<QString> id)
{
    _panduan = std::move(id);
    if (_shell)
        _shell->segarkan();
}

QString KontenShell::idPanduan() const
{
    // Only an unset id falls back to the page's key; an empty string that was set is returned as
    // it is.
    return _panduan.value_or(hal::kunci(_hal));
}

void KontenShell::setLaci(QWidget *laci)
{
    // This return is essential: without it, setting the same drawer again would delete it below
    // and then go on using it.
    if (laci == _laci)
        return;
    delete _laci.data();
    _laci = laci;
    if (_laci) {
        // The barrier is made with the first drawer and kept for later ones. A non-null drawer
        // therefore implies a barrier, which bukaLaci() relies on when it uses _tirai unchecked.
        if (!_tirai) {
            _tirai = new TiraiLaci(
                this, [this] { tutupLaci(); }, [this] { return _nilaiLaci; });
            _tirai->hide();
        }
        _laci->setParent(this);
        // A drawer swapped in while the old one was open appears at once, without a slide.
        _laci->setVisible(_laciBuka);
    }
    _tataLaci();
    if (_shell)
        _shell->segarkan();
}

void KontenShell::bukaLaci()
{
    if (!_laci || _laciBuka)
        return;
    _laciBuka = true;
    _tirai->show();
    _laci->show();
    // The order matters: the barrier goes over the content, then the drawer over the barrier. The
    // other way round, a tap inside the drawer would close it.
    _tirai->raise();
    _laci->raise();
    _animLaci.stop();
    // Starts from the current position, so reopening during a close does not jump: interrupted at
    // 0.4, it runs from 0.4 to 1.
    _animLaci.setStartValue(_nilaiLaci);
    _animLaci.setEndValue(1.0);
    _animLaci.start();
    Q_EMIT laciBerubah(true);
}

// Only starts the slide; the widgets are hidden by the finished handler in the constructor.
// laciTerbuka() is already false while the drawer is still sliding out.
void KontenShell::tutupLaci()
{
    if (!_laciBuka)
        return;
    _laciBuka = false;
    _animLaci.stop();
    _animLaci.setStartValue(_nilaiLaci);
    _animLaci.setEndValue(0.0);
    _animLaci.start();
    Q_EMIT laciBerubah(false);
}

void KontenShell::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _tataLaci();
}

void KontenShell::_tataLaci()
{
    if (_tirai) {
        _tirai->setGeometry(rect());
        // The geometry is often unchanged during a slide, and setting it again repaints nothing,
        // so the new opacity needs its own update.
        _tirai->update();
    }
    if (!_laci)
        return;
    // At least 320 wide, but never wider than the frame. The drawer keeps its full width and is
    // shifted: in a frame 900 wide, a drawer of 400 at progress 0.25 stands at x = 800 with 100
    // showing.
    const int lebar = std::min(width(), std::max({320, _laci->sizeHint().width(), _laci->minimumWidth()}));
    const int x = width() - qRound(lebar * _nilaiLaci);
    _laci->setGeometry(x, 0, lebar, height());
}

// ---------------------------------------------------------------------------------------------
// JudulHalaman

namespace {

// The title block and the actions: in one bottom-aligned row (the actions at the right), or on
// narrow windows the block across the width and the actions wrapped below it.
class TataJudul final : public TataDaftar {
public:
    explicit TataJudul(QWidget *parent)
        : TataDaftar(parent)
    {
    }

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    QSize minimumSize() const override { return {100, heightForWidth(100)}; }
    QSize sizeHint() const override
    {
        int w = 0;
        for (QLayoutItem *i : _item)
            if (!i->isEmpty())
                w += i->sizeHint().width() + kJarak;
        return {w, heightForWidth(w)};
    }

    void setSebaris(bool sebaris)
    {
        _sebaris = sebaris;
        invalidate();
    }

private:
    static constexpr int kJarak = 12;

    bool _sempit() const { return !_sebaris && Layar::sempit(parentWidget()); }
    bool _sebaris = false;

    // Returns the height needed for the width of `r` and moves the items only when `terapkan` is
    // true. Measuring and placing share this code so that the two cannot disagree.
    int _tata(const QRect &r, bool terapkan) const override
    {
        if (_item.isEmpty())
            return 0;
        // The first item is taken as the title block and all later ones as actions, so the block
        // has to be added first.
        QLayoutItem *judul = _item.front();
        // A hidden action (the wide button of an action shown as an icon on narrow windows, or
        // the other way round) takes no place and no gap.
        QList<QLayoutItem *> aksi;
        for (QLayoutItem *a : _item.mid(1))
            if (!a->isEmpty())
                aksi.append(a);
        if (_sempit()) {
            const int hJudul = tinggi(judul, r.width());
            if (terapkan)
                judul->setGeometry(QRect(r.left(), r.top(), r.width(), hJudul));
            int y = r.top() + hJudul;
            if (aksi.isEmpty())
                return y - r.top();
            y += kJarak;
            int x = r.left();
            int hBaris = 0;
            for (QLayoutItem *a : aksi) {
                const int w = std::min(a->sizeHint().width(), r.width());
                // The first test keeps an action that fills the line from leaving an empty line
                // above it. QRect::right() is one less than the edge, hence the + 1. With a width
                // of 300 and actions of 120, the second ends at 250 and the third would end at
                // 380, so it wraps.
                if (x > r.left() && x + w > r.right() + 1) {
                    x = r.left();
                    y += hBaris + 10;
                    hBaris = 0;
                }
                const int h = tinggi(a, w);
                if (terapkan)
                    a->setGeometry(QRect(x, y, w, h));
                x += w + 10;
                hBaris = std::max(hBaris, h);
            }
            return y + hBaris - r.top();
        }
        int lebarAksi = 0;
        int hAksi = 0;
        for (QLayoutItem *a : aksi) {
            lebarAksi += a->sizeHint().width() + kJarak;
            hAksi = std::max(hAksi, a->sizeHint().height());
        }
        // Each action's share includes the gap before it. At width 600 with two actions of 100,
        // they take 224 and the title gets 376.
        const int wJudul = std::max(120, r.width() - lebarAksi);
        const int hJudul = tinggi(judul, wJudul);
        const int h = std::max(hJudul, hAksi);
        if (terapkan) {
            judul->setGeometry(QRect(r.left(), r.top() + h - hJudul, wJudul, hJudul));
            int x = r.right() + 1;
            // Placed from the right edge backwards, which keeps the list's order from left to
            // right. In the same example the last action starts at 500 and the first at 388, 12
            // after the title.
            for (auto it = aksi.crbegin(); it != aksi.crend(); ++it) {
                const QSize s = (*it)->sizeHint();
                x -= s.width();
                (*it)->setGeometry(QRect(x, r.top() + h - s.height(), s.width(), s.height()));
                x -= kJarak;
            }
        }
        return h;
    }
};

} // namespace

JudulHalaman::JudulHalaman(const QString &judul, const QString &subjudul, QWidget *keterangan, QList<QWidget *> aksi,
                           QWidget *parent)
    : QWidget(parent)
    , _keterangan(keterangan)
    , _aksi(std::move(aksi))
{
    setObjectName(QStringLiteral("judulHalaman"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *tata = new TataJudul(this);
    auto *blok = new QWidget(this);
    auto *tataBlok = new QVBoxLayout(blok);
    tataBlok->setContentsMargins(0, 0, 0, 0);
    tataBlok->setSpacing(4);
    GayaTeksTema gJudul;
    gJudul.barisMaks = 2;
    gJudul.align = Qt::AlignLeft | Qt::AlignBottom;
    _judul = new TeksTema(judul, gJudul, blok);
    _judul->setObjectName(QStringLiteral("judulHalaman.judul"));
    tataBlok->addWidget(_judul);
    // A given description widget takes the subtitle's place: the subtitle text is then not used
    // and labelSubjudul() returns null.
    if (_keterangan) {
        _keterangan->setParent(blok);
        tataBlok->addWidget(_keterangan);
    } else {
        GayaTeksTema gSub;
        gSub.warna = &Tok::teksSekunder;
        gSub.barisMaks = 2;
        gSub.align = Qt::AlignLeft | Qt::AlignTop;
        _subjudul = new TeksTema(subjudul, gSub, blok);
        _subjudul->setObjectName(QStringLiteral("judulHalaman.subjudul"));
        tataBlok->addWidget(_subjudul);
    }
    tata->addWidget(blok);
    // The actions become children of this widget, which then owns them. Null entries are not
    // allowed, as each one is dereferenced.
    for (QWidget *a : std::as_const(_aksi)) {
        a->setParent(this);
        tata->addWidget(a);
    }
    // Must be set before _gaya(), which picks the title size from it.
    _sempitTerakhir = Layar::sempit(this);
    _gaya();
}

void JudulHalaman::setJudul(const QString &judul)
{
    _judul->setTeks(judul);
}

void JudulHalaman::setAksiSebaris(bool sebaris)
{
    // The cast holds because the constructor installs a TataJudul; replacing the layout would
    // break it.
    static_cast<TataJudul *>(layout())->setSebaris(sebaris);
}

bool JudulHalaman::sempit() const
{
    return Layar::sempit(this);
}

void JudulHalaman::_gaya()
{
    // Starts from the label's present style so that the line limit and alignment set in the
    // constructor survive.
    GayaTeksTema g = _judul->gaya();
    g.ukuran = _sempitTerakhir ? 24 : 30;
    g.bobot = 700;
    g.warna = &Tok::teks;
    _judul->setGaya(g);
}

void JudulHalaman::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const bool s = Layar::sempit(this);
    // The style is touched only when the narrow state flips, not on every step of a resize. The
    // title's height changes with its font size, so the layout has to measure again.
    if (s != _sempitTerakhir) {
        _sempitTerakhir = s;
        _gaya();
        if (layout())
            layout()->invalidate();
    }
}

} // namespace lotwise
