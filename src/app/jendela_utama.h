#pragma once

// The program's one window: it opens as the 360 × 420 splash without a title bar and, when the
// splash hands over, becomes the main window (resizable, at least 1080 × 640, 1280 × 800 at
// first, centred) that shows the sign-in screen or the main application of the session.

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <optional>

#include "services/auth_service.h"
#include "theme.h"

class QStackedLayout;

namespace lotwise {

class AppSettings;
class LoginScreen;
class ShellHost;

// Reads the system's font configuration on a thread of its own from its construction on, while
// the application object connects to the window system: most of what the first text of the
// splash waits for (the font list) is then ready when the window asks for it. Made at the top
// of main, before the application object; where Qt takes its fonts from elsewhere than
// fontconfig it does nothing. Its destruction waits for the thread.
class PemanasFont final {
public:
    PemanasFont();
    ~PemanasFont();
    PemanasFont(const PemanasFont &) = delete;
    PemanasFont &operator=(const PemanasFont &) = delete;

    // Waits, on any thread, until the reading started by a PemanasFont is done (at once when none
    // was made): whoever asks fontconfig before then would read the configuration a second time.
    static void tunggu();
};

class JendelaUtama final : public QWidget {
    Q_OBJECT

public:
    explicit JendelaUtama(AppSettings &settings, QWidget *parent = nullptr);
    ~JendelaUtama() override;

    static constexpr int kLebarSplash = 360;
    static constexpr int kTinggiSplash = 420;
    static constexpr QSize kMinimal{1080, 640};
    static constexpr QSize kAwal{1280, 800};
    static constexpr int kTepiUbahUkuran = 6; // pixels along the edges that resize the window

    // Prepares the window as the splash (no title bar, 360 × 420, centred, fixed size), shows it
    // and starts the splash. When the picture folder (services/gambar_splash) holds a picture of
    // this splash's first frame from an earlier start, that picture is the first frame: the
    // theme is applied and the splash itself put in its place on the turn after it.
    void mulai();

    // The key of the splash's picture: what the first frame depends on.
    QString kunciGambarSplash() const;
    // Whether this start's first frame was the kept picture.
    bool mulaiDariGambar() const { return _dariGambar; }

    // The hand-over from the splash: restores the saved session, turns the window into the main
    // window and fades it in. Public for tests.
    QCoro::Task<void> keAplikasi();

    // The first screen after hand-over, and the moves between sign-in and the main application.
    void tampilkanMasuk(const QString &pesan = {});
    void tampilkanAplikasi(const UserSession &session);

    bool sudahDiserahkan() const { return _diserahkan; }
    QWidget *isiSekarang() const { return _isi; }

Q_SIGNALS:
    // The splash's first frame is painted and the rest of the fonts are registered: what start-up
    // can do later runs now.
    void framePertama();

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void _ganti(QWidget *baru);
    void _tengahkan();
    void _setelahFramePertama();
    // Starts the worker that registers the splash's faces and builds its theme.
    void _mulaiPekerja();
    // Makes the splash, applies its theme (built on the worker) and shows it.
    void _bukaSplash();
    Qt::Edges _tepiDi(const QPoint &global) const;

    AppSettings &_settings;
    QFuture<ThemeData> _awal;    // the splash's theme, built on a worker (see mulai)
    QFuture<void> _simpanGambar; // the writing of the first frame's picture
    bool _dariGambar = false;
    QPointer<QWidget> _isi;
    bool _diserahkan = false;
};

} // namespace lotwise
