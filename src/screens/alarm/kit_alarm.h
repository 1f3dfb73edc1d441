#pragma once

// What every alarm window shares: the colour themes, the window itself (a top-level full-screen
// window above every other window, with the theme's gradient and a centred column at most 520
// wide), the label pills, the animated alarm icon, the looping alarm sound and the way a window
// is opened and awaited.

#include <QColor>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <QCoroTask>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "models/alarm_tim.h"
#include "services/auth_service.h"

class QCloseEvent;
class QKeyEvent;
class QScrollArea;
class QVBoxLayout;

namespace lotwise {

struct TemaAlarm {
    std::array<QColor, 3> latar; // gradient, top left to bottom right
    QColor teks;
    QColor teksSekunder;
    QColor aksen;
    QColor diAtasAksen;
    QColor panel;
    QColor garisPanel;
    QColor cakram;
    QString ikon; // ligature name in the icon font
    QString pita; // "PENGINGAT", "MOTIVASI", ...
    bool gelap = false;

    static const TemaAlarm &pengingat();     // staff alarm, snoozes used up
    static const TemaAlarm &motivasi();      // staff alarm
    static const TemaAlarm &laporanAm();     // Area Manager report
    static const TemaAlarm &laporanPimpro(); // Pimpro report
    static const TemaAlarm &ringkasan();     // weekly summary
};

// "UJI COBA DARI <FIRST WORD OF oleh>" or "UJI COBA".
QString pitaUji(const QString &oleh);
// The first word of the session's employee name, or of its user name when the name is empty.
QString namaDepan(const UserSession &session);

// The base of every alarm window. Subclasses put their content into kolom().
class JendelaAlarm : public QWidget {
    Q_OBJECT

public:
    explicit JendelaAlarm(const TemaAlarm &tema, QWidget *parent = nullptr);
    ~JendelaAlarm() override;

    const TemaAlarm &tema() const { return _tema; }
    // The centred column (at most 520 wide, scrollable).
    QVBoxLayout *kolom() const { return _kolom; }
    // Closes the window with `hasil`; later calls do nothing.
    void tutup(std::optional<HasilAlarm> hasil = std::nullopt);
    // Whether the back action (Escape) is refused; the summary window allows it.
    virtual bool tolakKembali() const { return true; }
    bool tertutup() const { return _tertutup; }
    // Whether no other window is open above this one (the close timer's test): no modal window
    // opened after it, no pop-up, no layer or menu inside it.
    bool diAtas() const;
    // The control that takes the focus when the window is shown (its main button).
    void setFokusAwal(QWidget *w) { _fokusAwal = w; }
    QWidget *fokusAwal() const { return _fokusAwal; }
    QScrollArea *gulir() const { return _gulir; }

Q_SIGNALS:
    // Emitted once, when the window closes; the window hides at once.
    void ditutup(const std::optional<HasilAlarm> &hasil);

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;
    // A close asked by the window system (Alt+F4, the title bar) counts as the back action.
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void _tataTepi();

    TemaAlarm _tema;
    QScrollArea *_gulir = nullptr;
    QWidget *_bingkai = nullptr;
    QVBoxLayout *_kolom = nullptr;
    QPointer<QWidget> _fokusAwal;
    bool _tertutup = false;
};

// A panel in the theme's panel fill with its border, radius 18; its layout starts at its edge.
class KotakAlarm : public QWidget {
    Q_OBJECT

public:
    explicit KotakAlarm(const TemaAlarm &tema, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor _isi;
    QColor _garis;
};

// Shows `jendela` (taken over) as a top-level full-screen, stay-on-top, application-modal window
// on the screen of `konteks`'s window, fading in over 420 ms; completes with its result once it
// is closed (none when it closed itself or went away). `label` names the window to the window
// system and to assistive technology.
QCoro::Task<std::optional<HasilAlarm>> tampilLayarAlarm(QWidget *konteks, JendelaAlarm *jendela,
                                                        QString label = QStringLiteral("Alarm"));

// A small capsule in the theme's accent colour, its text (also its property "teks") in the
// on-accent colour.
QWidget *pitaAlarm(const TemaAlarm &tema, const QString &teks, QWidget *parent = nullptr);

// The animated icon: a disc that swings three times in the first 420 ms of every 1400 ms, with
// a pulse ring behind it.
class IkonAlarm : public QWidget {
    Q_OBJECT

public:
    explicit IkonAlarm(const TemaAlarm &tema, QWidget *parent = nullptr);
    ~IkonAlarm() override;
    QSize sizeHint() const override { return {140, 140}; }
    qreal nilai() const; // the animation value 0 … 1
    bool berjalan() const;

    static constexpr int kPeriodeMs = 1400;
    // At the animation value v: the disc's turn in radians (0.16 × sin(v ÷ 0.3 × 6π) while
    // v < 0.3, then at rest), the pulse ring's diameter and its opacity.
    static qreal sudut(qreal v);
    static qreal diameterDenyut(qreal v);
    static qreal opasitasDenyut(qreal v);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    struct Data;
    std::unique_ptr<Data> _d;
};

// The looping alarm sound of a window (":/sounds/alarm.wav"); every failure is silent: the
// window works without sound.
class SuaraAlarm {
public:
    // What plays the sound: QSoundEffect on the default audio device, or a test's own player.
    class Pemutar {
    public:
        virtual ~Pemutar() = default;
        // Starts `sumber` looping without end at `volume` (0 … 1).
        virtual void putar(const QUrl &sumber, qreal volume) = 0;
        virtual void henti() = 0;
    };
    using PembuatPemutar = std::function<std::unique_ptr<Pemutar>()>;
    // Tests put their own player in place of the audio device; an empty function goes back.
    static void aturPemutarUji(PembuatPemutar pembuat);

    static constexpr qreal kVolumePenuh = 1.0;
    static constexpr qreal kVolumePelan = 0.3;
    static QUrl sumber(); // qrc:/sounds/alarm.wav

    SuaraAlarm();
    ~SuaraAlarm(); // stops
    SuaraAlarm(const SuaraAlarm &) = delete;
    SuaraAlarm &operator=(const SuaraAlarm &) = delete;
    // `pelan`: low volume (outside the alarm hours and for tests at night). A second call while
    // ringing does nothing.
    void mulai(bool pelan = false);
    void hentikan();
    bool berbunyi() const;
    qreal volume() const; // 0 while silent

private:
    struct Data;
    std::unique_ptr<Data> _d;
};

} // namespace lotwise
