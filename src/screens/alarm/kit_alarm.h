#pragma once

// What every alarm window shares: the colour themes, the window itself (a top-level full-screen
// window above every other window, with the theme's gradient and a centred column at most 520
// wide), the label pills, the animated alarm icon, the looping alarm sound and the way a window
// is opened and awaited.

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <array>
#include <memory>
#include <optional>

#include "models/alarm_tim.h"
#include "services/auth_service.h"

class QKeyEvent;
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
    // Whether no other window is open above this one (the close timer's test).
    bool diAtas() const;

Q_SIGNALS:
    void ditutup(const std::optional<HasilAlarm> &hasil);

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    TemaAlarm _tema;
    QVBoxLayout *_kolom = nullptr;
    bool _tertutup = false;
};

// Shows `jendela` (taken over) as a top-level full-screen, stay-on-top, application-modal window
// on the screen of `konteks`'s window, fading in over 420 ms; completes with its result once it
// is closed (none when it closed itself or went away).
QCoro::Task<std::optional<HasilAlarm>> tampilLayarAlarm(QWidget *konteks, JendelaAlarm *jendela);

// A small capsule in the theme's accent colour.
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

protected:
    void paintEvent(QPaintEvent *) override;

private:
    struct Data;
    std::unique_ptr<Data> _d;
};

// The looping alarm sound of a window (":/sounds/alarm.wav"); every failure is silent.
class SuaraAlarm {
public:
    SuaraAlarm();
    ~SuaraAlarm(); // stops
    // `pelan`: low volume (outside the alarm hours and for tests at night).
    void mulai(bool pelan = false);
    void hentikan();
    bool berbunyi() const;

private:
    struct Data;
    std::unique_ptr<Data> _d;
};

} // namespace lotwise
