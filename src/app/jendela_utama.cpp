#include "app/jendela_utama.h"

#include <QApplication>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtConcurrent/QtConcurrentRun>

#include <future>

#include <QCoroTimer>

#if defined(LOTWISE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

#include "app/daftar_halaman.h"
#include "build_config.h"
#include "screens/home_screen.h"
#include "screens/login_screen.h"
#include "screens/splash_screen.h"
#include "services/auth_service.h"
#include "services/gambar_splash.h"
#include "settings.h"
#include "shell/latar.h"
#include "shell/settings_sheet.h"
#include "shell/shell.h"
#include "shell/tombol_pembaruan.h"
#include "theme.h"

namespace lotwise {

namespace {

QCoro::Task<void> tidur(int ms)
{
    QTimer t;
    t.setSingleShot(true);
    t.start(ms);
    co_await t;
}

// The reading of the font configuration, once a PemanasFont has started it. Set on the main
// thread before any worker starts.
std::shared_future<void> &pemanasan()
{
    static std::shared_future<void> f;
    return f;
}

// The kept picture of the splash's first frame, shown until the splash itself is ready. Painting
// it touches no font.
class SampulSplash final : public QWidget {
public:
    SampulSplash(QImage gambar, std::function<void()> terlukis, QWidget *parent)
        : QWidget(parent)
        , _gambar(std::move(gambar))
        , _terlukis(std::move(terlukis))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(QPoint(0, 0), _gambar);
        if (_terlukis)
            QTimer::singleShot(0, this, std::exchange(_terlukis, {}));
    }

private:
    QImage _gambar;
    std::function<void()> _terlukis;
};

} // namespace

PemanasFont::PemanasFont()
{
#if defined(LOTWISE_FONTCONFIG)
    // Loads fontconfig's configuration and its caches, and lists the fonts once as Qt's font
    // database will.
    pemanasan() = std::async(std::launch::async, [] {
                      if (!FcInit())
                          return;
                      FcPattern *pola = FcPatternCreate();
                      FcObjectSet *sifat = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_FILE, nullptr);
                      if (FcFontSet *daftar = FcFontList(nullptr, pola, sifat))
                          FcFontSetDestroy(daftar);
                      FcObjectSetDestroy(sifat);
                      FcPatternDestroy(pola);
                  }).share();
#endif
}

PemanasFont::~PemanasFont()
{
    tunggu();
}

void PemanasFont::tunggu()
{
    if (pemanasan().valid())
        pemanasan().wait();
}

JendelaUtama::JendelaUtama(AppSettings &settings, QWidget *parent)
    : QWidget(parent)
    , _settings(settings)
{
    setWindowTitle(QStringLiteral("Lotwise"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *tata = new QVBoxLayout(this);
    tata->setContentsMargins(0, 0, 0, 0);
    tata->setSpacing(0);

    // The settings dialog of the shell's menus and the home page.
    QPointer<JendelaUtama> hidup(this);
    RegistriHal::aturPengaturan([hidup](QWidget *asal) {
        if (hidup)
            showSettings(asal ? asal : hidup.data(), hidup->_settings);
    });
}

JendelaUtama::~JendelaUtama()
{
    _awal.waitForFinished();
    _simpanGambar.waitForFinished();
    qApp->removeEventFilter(this);
}

void JendelaUtama::mulai()
{
    if (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized))
        setWindowState(Qt::WindowNoState);
    setFixedSize(kLebarSplash, kTinggiSplash);
    _tengahkan();

    // A later start: the kept picture is the first frame. The worker that registers the faces
    // holds Qt's font database while it works, which the window's first show would wait on, so
    // it starts once the picture is on the screen; the splash follows when the theme is built.
    const qreal rasio = devicePixelRatioF();
    const QSize fisik = (QSizeF(kLebarSplash, kTinggiSplash) * rasio).toSize();
    if (std::optional<QImage> gambar = gambar_splash::muat(kunciGambarSplash(), fisik, rasio)) {
        _dariGambar = true;
        _ganti(new SampulSplash(
            std::move(*gambar),
            [this] {
                _mulaiPekerja();
                auto *tunggu = new QFutureWatcher<ThemeData>(this);
                connect(tunggu, &QFutureWatcher<ThemeData>::finished, this, [this, tunggu] {
                    tunggu->deleteLater();
                    _bukaSplash();
                });
                tunggu->setFuture(_awal);
            },
            this));
        show();
        raise();
        activateWindow();
        return;
    }
    _mulaiPekerja();
    _bukaSplash();
    show();
    raise();
    activateWindow();
}

void JendelaUtama::_mulaiPekerja()
{
    // The splash always shows the dark theme of the chosen accent.
    const QColor aksen = Aksen::dari(_settings.aksen()).warna;
    const QString keluarga = PilihanFont::dari(_settings.font()).keluarga;
    const qreal skala = _settings.skala();
    // While this thread makes and shows the window, a worker registers the faces the splash
    // paints with (regular and bold of the chosen family, and the icons of its window buttons; the
    // others follow the first frame), builds the theme on them and then reads the logo. Nothing
    // here measures or draws text before the theme is applied (in _bukaSplash).
    _awal = QtConcurrent::run([aksen, keluarga, skala](QPromise<ThemeData> &janji) {
        PemanasFont::tunggu();
        muatFontAwal(keluarga, {400, 700});
        janji.addResult(buildTheme(aksen, true, keluarga, skala));
        SplashUpdate::siapkanLogo();
    });
}

void JendelaUtama::_bukaSplash()
{
    const QColor aksen = Aksen::dari(_settings.aksen()).warna;
    auto *splash = new SplashUpdate(aksen, this);
    connect(splash, &SplashUpdate::framePertama, this, [this] { _setelahFramePertama(); });
    connect(splash, &SplashUpdate::selesai, this, [this] { keAplikasi(); });
    // Before the splash's first frame, which comes from the event loop.
    Tema::aktif().terapkan(_awal.result());
    _ganti(splash);
}

QString JendelaUtama::kunciGambarSplash() const
{
    const QColor aksen = Aksen::dari(_settings.aksen()).warna;
    return QStringLiteral("%1|%2|%3|%4|%5x%6|%7+%8|%9")
        .arg(aksen.name(QColor::HexArgb), PilihanFont::dari(_settings.font()).keluarga,
             QString::number(_settings.skala(), 'g', 6), QString::number(devicePixelRatioF(), 'g', 6))
        .arg(kLebarSplash)
        .arg(kTinggiSplash)
        .arg(QString::fromUtf8(bangun::versi), QString::fromUtf8(bangun::nomorBuild), QGuiApplication::platformName());
}

void JendelaUtama::_setelahFramePertama()
{
    // The picture of this first frame for the next start, unless this start showed it already.
    // The splash has just begun its animations: its look is still that of the first frame.
    if (!_dariGambar && !gambar_splash::folder().isEmpty() && _isi) {
        QImage gambar = _isi->grab().toImage();
        _simpanGambar = QtConcurrent::run(
            [gambar = std::move(gambar), kunci = kunciGambarSplash()] { gambar_splash::simpan(gambar, kunci); });
    }
    muatFont();
    Q_EMIT framePertama();
}

QCoro::Task<void> JendelaUtama::keAplikasi()
{
    QPointer<JendelaUtama> hidup(this);
    if (_diserahkan)
        co_return;
    const std::optional<UserSession> sesi = co_await AuthService::loadSession();
    if (!hidup)
        co_return;

    setWindowOpacity(0.0);
    setMinimumSize(kMinimal);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // 1280 × 800, but never larger than the screen's free area (nor smaller than the minimum).
    QSize awal = kAwal;
    if (const QScreen *layar = screen() ? screen() : QGuiApplication::primaryScreen())
        awal = awal.boundedTo(layar->availableGeometry().size()).expandedTo(kMinimal);
    resize(awal);
    _tengahkan();

    _diserahkan = true;
    // From now on the chosen theme mode applies, and follows every change of the settings.
    Tema::aktif().ikuti(_settings, 250);
    if (sesi)
        tampilkanAplikasi(*sesi);
    else
        tampilkanMasuk();
    // Resizing at the edges of the frameless window.
    qApp->installEventFilter(this);

    co_await tidur(16);
    for (int i = 1; i <= 8 && hidup; ++i) {
        setWindowOpacity(i / 8.0);
        co_await tidur(16);
    }
}

void JendelaUtama::tampilkanMasuk(const QString &pesan)
{
    auto *layar = new LoginScreen(pesan, this);
    connect(layar, &LoginScreen::masuk, this, [this](const UserSession &s) { tampilkanAplikasi(s); });
    connect(layar, &LoginScreen::pengaturanDiminta, this, [this, layar] { showSettings(layar, _settings); });
    _ganti(layar);
}

void JendelaUtama::tampilkanAplikasi(const UserSession &session)
{
    daftarkanHalaman();
    ShellHost *shell = home_screen::aplikasiUtama(session, &_settings, this);
    TombolPembaruan::pasang(shell);
    LatarPastel::pasangDi(shell, &_settings);
    connect(shell, &ShellHost::keluar, this, [this] { tampilkanMasuk(); });
    connect(shell, &ShellHost::sesiHabis, this, [this](const QString &pesan) { tampilkanMasuk(pesan); });
    _ganti(shell);
}

void JendelaUtama::_ganti(QWidget *baru)
{
    QWidget *lama = _isi;
    layout()->addWidget(baru);
    _isi = baru;
    if (lama) {
        layout()->removeWidget(lama);
        lama->hide();
        lama->deleteLater();
    }
    // Each screen puts the focus where it belongs (the sign-in screen on its user name field).
    baru->show();
}

void JendelaUtama::_tengahkan()
{
    QScreen *layar = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!layar)
        return;
    const QRect area = layar->availableGeometry();
    QRect r(QPoint(0, 0), size());
    r.moveCenter(area.center());
    move(r.topLeft());
}

Qt::Edges JendelaUtama::_tepiDi(const QPoint &global) const
{
    if (!_diserahkan || isMaximized() || isFullScreen())
        return {};
    const QPoint p = mapFromGlobal(global);
    const QRect r = rect();
    if (!r.contains(p))
        return {};
    Qt::Edges tepi;
    if (p.x() < kTepiUbahUkuran)
        tepi |= Qt::LeftEdge;
    if (p.x() >= r.width() - kTepiUbahUkuran)
        tepi |= Qt::RightEdge;
    if (p.y() < kTepiUbahUkuran)
        tepi |= Qt::TopEdge;
    if (p.y() >= r.height() - kTepiUbahUkuran)
        tepi |= Qt::BottomEdge;
    return tepi;
}

bool JendelaUtama::eventFilter(QObject *obj, QEvent *e)
{
    const auto *w = qobject_cast<QWidget *>(obj);
    if (!w || w->window() != this)
        return QWidget::eventFilter(obj, e);
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonPress) {
        const auto *m = static_cast<QMouseEvent *>(e);
        const Qt::Edges tepi = _tepiDi(m->globalPosition().toPoint());
        if (e->type() == QEvent::MouseMove && m->buttons() == Qt::NoButton) {
            if (tepi == (Qt::LeftEdge | Qt::TopEdge) || tepi == (Qt::RightEdge | Qt::BottomEdge))
                setCursor(Qt::SizeFDiagCursor);
            else if (tepi == (Qt::RightEdge | Qt::TopEdge) || tepi == (Qt::LeftEdge | Qt::BottomEdge))
                setCursor(Qt::SizeBDiagCursor);
            else if (tepi & (Qt::LeftEdge | Qt::RightEdge))
                setCursor(Qt::SizeHorCursor);
            else if (tepi & (Qt::TopEdge | Qt::BottomEdge))
                setCursor(Qt::SizeVerCursor);
            else
                unsetCursor();
        }
        if (e->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton && tepi && windowHandle()) {
            windowHandle()->startSystemResize(tepi);
            return true;
        }
    }
    return QWidget::eventFilter(obj, e);
}

} // namespace lotwise
