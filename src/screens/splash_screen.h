#pragma once

// The splash of every start: shows the running version, looks for a newer release and installs
// it, then hands over to the root view.

#include <QColor>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "services/updater.h"

namespace lotwise {

class WindowButtons;
class WindowDragArea;

// The time the splash reads and waits on; tests give their own so nothing waits for real.
struct JamSplash {
    std::function<qint64()> sekarang;               // milliseconds on a monotonic clock
    std::function<QCoro::Task<void>(int ms)> tidur; // waits that long

    static JamSplash nyata();
};

// The 360 × 420 splash, painted in white on the accent's gradient whatever the theme, with the
// running version from the start. Once its first frame is painted it runs its sequence:
//   "Memeriksa pembaruan…" while the manifest is read;
//   nothing newer: "Versi terbaru", hand-over at least 1100 ms after the start;
//   the check failed: "Tidak dapat memeriksa pembaruan", hand-over at least 1500 ms after it;
//   a newer release: "Mengunduh pembaruan <label>" with its progress, then "Memasang pembaruan…
//   aplikasi akan dibuka ulang", 500 ms, and the installation, which ends the program; when
//   the download or installation fails: "Pembaruan gagal: <reason>", hand-over after 3 s.
// The hand-over fades the content out over 300 ms and then emits selesai(), exactly once. It
// never happens once an installation has started the install script.
class SplashUpdate : public QWidget {
    Q_OBJECT

public:
    struct Opsi {
        JamSplash jam; // empty members: the real clock
        // Installs the downloaded archive; by default Updater::pasangDanMulaiUlang, which ends
        // the program.
        std::function<void(const QString &arsip)> pasang;
    };

    explicit SplashUpdate(const QColor &aksen, QWidget *parent = nullptr, Opsi opsi = {});
    ~SplashUpdate() override;

    static constexpr int kLebar = 360;
    static constexpr int kTinggi = 420;
    static constexpr int kMinimalTerbaruMs = 1100;
    static constexpr int kMinimalGagalCekMs = 1500;
    static constexpr int kJedaPasangMs = 500;
    static constexpr int kTahanGagalMs = 3000;
    static constexpr int kPudarMs = 300;

    // Reads the logo now, on any thread, so that the first frame finds it read.
    static void siapkanLogo();

    // The background's three colours (top left to bottom right): the accent blended 45% toward
    // black, the accent, the accent blended 10% toward white.
    static std::array<QColor, 3> warnaLatar(const QColor &aksen);

    // The state it shows.
    const QString &status() const { return _status; }
    std::optional<double> kemajuan() const { return _kemajuan; }
    // The status line as painted: the status, and " · <n>%" while a progress is known.
    QString teksStatus() const;
    const QString &labelVersi() const { return _labelVersi; }
    bool pergi() const { return _pergi; }
    bool memasang() const { return _memasang; }
    WindowButtons *tombolJendela() const { return _tombol; }

    QSize sizeHint() const override { return {kLebar, kTinggi}; }

Q_SIGNALS:
    // The first frame is painted: what start-up left for later can run now. Emitted once, on the
    // turn after that frame, before the update check starts.
    void framePertama();
    // The splash is done; the root view takes over. Emitted once, never while installing.
    void selesai();

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    class Isi;
    friend class Isi;

    QCoro::Task<void> _jalan();
    QCoro::Task<void> _selesai();
    void _setStatus(const QString &status);
    void _setKemajuan(std::optional<double> kemajuan);

    QColor _aksen;
    Opsi _opsi;
    Updater _updater;
    bool _dimulai = false;
    bool _diserahkan = false;
    bool _pergi = false;
    bool _memasang = false;

    QString _status = QStringLiteral("Memulai…");
    QString _statusLama;
    std::optional<double> _kemajuan;
    QString _labelVersi;

    // What is painted: each a number animated toward its state.
    qreal _silang = 1;      // status cross-fade, 0 (old text) .. 1 (new text)
    qreal _bar = 0;         // the bar's value as drawn
    qreal _jalanBar = 0;    // the running bar's phase while no progress is known
    qreal _denyut = 0;      // the logo pulse, 0..1..0
    qreal _opasitasIsi = 1; // the content's opacity, 0 once it has faded out
    QVariantAnimation _animSilang;
    QVariantAnimation _animBar;
    QVariantAnimation _animJalan;
    QVariantAnimation _animDenyut;
    QVariantAnimation _animPudar;

    WindowDragArea *_area = nullptr;
    Isi *_isi = nullptr;
    WindowButtons *_tombol = nullptr;
};

} // namespace lotwise
