#pragma once

// Loading states: the overlay that blocks a screen while it loads or saves (LapisanMuat), the
// placeholder of lists and panels (MemuatIsi), the running seconds counter (HitungDetik) and the
// circular progress indicator they share (IndikatorPutar).

#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QProperty>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

#include "theme.h"

namespace lotwise {

// An indeterminate circular progress indicator: an arc in aksen running round an isian track.
// It turns only while it is on screen.
class IndikatorPutar : public QWidget {
    Q_OBJECT

public:
    explicit IndikatorPutar(int diameter = 44, qreal tebal = 3, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {_diameter, _diameter}; }
    bool berputar() const { return _anim.state() == QAbstractAnimation::Running; }

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void paintEvent(QPaintEvent *) override;

private:
    int _diameter;
    qreal _tebal;
    qreal _fase = 0;
    QVariantAnimation _anim;
};

// The time since it came on screen: "<s> detik", from a minute on "<m> menit <ss> detik"; after
// `lambatSetelahMs` " · server sedang lambat, tunggu sebentar" follows. Small text in teksRedup,
// figures of equal width, centred, wrapped at word boundaries, redrawn every second while shown.
class HitungDetik : public QWidget {
    Q_OBJECT

public:
    explicit HitungDetik(std::optional<qint64> lambatSetelahMs = std::nullopt, QWidget *parent = nullptr);

    // The text after `ms` milliseconds.
    static QString teksUntuk(qint64 ms, std::optional<qint64> lambatSetelahMs);
    QString teks() const { return teksUntuk(berlalu(), _lambatSetelah); }
    // Milliseconds since the counter started (0 before it first came on screen).
    qint64 berlalu() const;
    // Starts counting again from 0.
    void mulaiUlang();
    // The clock it reads, in milliseconds (tests give their own); by default a monotonic clock.
    void setJam(std::function<qint64()> jam);
    bool berdetak() const { return _detak.isActive(); }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void paintEvent(QPaintEvent *) override;

private:
    void _ketuk();

    std::optional<qint64> _lambatSetelah;
    std::function<qint64()> _jam;
    std::optional<qint64> _mulai;
    QString _teksTerakhir;
    QTimer _detak;
};

// A loading placeholder shown in place of a list's or panel's content: at least `tinggiMin` high,
// centred with 24 px around it: a 38 px indicator, 14 px below it "<pesan>…" (14 px, weight 600,
// teks), 4 px below that the seconds counter (slow-server note after 15 s).
class MemuatIsi : public QWidget {
    Q_OBJECT

public:
    explicit MemuatIsi(const QString &pesan, int tinggiMin = 0, QWidget *parent = nullptr);
    QString teksPesan() const;
    HitungDetik *hitung() const { return _hitung; }

private:
    HitungDetik *_hitung;
    QWidget *_pesan;
};

struct GayaLapisanMuat {
    int durasiMs = 300;   // cross-fade of the card
    qreal sigmaKabur = 6; // blur of the content under the card
    qreal tint = 0.45;    // latarHalaman over the blurred content
    int lebarKartu = 300;
    qint64 lambatSetelahMs = 15000;

    static const GayaLapisanMuat &bawaan()
    {
        static const GayaLapisanMuat s;
        return s;
    }
};

// Holds a screen's content and, while `sibuk`, blocks every pointer input to it (it stays
// visible) and shows over it, on the blurred and tinted content, a card with a progress indicator,
// "<pesan>…" and a seconds counter. The card cross-fades in (300 ms, motion::kurva()) and out
// (ease-in cubic). While not busy all input goes through to the content.
class LapisanMuat : public QWidget {
    Q_OBJECT

public:
    explicit LapisanMuat(QWidget *isi, QWidget *parent = nullptr,
                         const GayaLapisanMuat &st = GayaLapisanMuat::bawaan());
    ~LapisanMuat() override;

    // How many loading cards are on screen in the whole program (read by the guided tour, which
    // waits for 0). A card counts from the frame after it is first painted until the frame after
    // it is gone.
    static QProperty<int> aktif;

    void setSibuk(bool sibuk);
    bool sibuk() const { return _sibuk; }
    void setPesan(const QString &pesan);
    const QString &pesan() const { return _pesan; }
    QWidget *isi() const { return _isi; }

    // The card is on screen (also while it fades out), and its opacity now.
    bool kartuTampil() const;
    qreal opasitasKartu() const { return _opasitas; }
    // The card's text ("<pesan>…") and its counter.
    QString teksKartu() const;
    HitungDetik *hitung() const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    class Lapisan;
    friend class Lapisan;

    void _setOpasitas(qreal v);
    void _selesaiPudar();

    QWidget *_isi;
    Lapisan *_lapisan;
    GayaLapisanMuat _st;
    bool _sibuk = false;
    QString _pesan;
    qreal _opasitas = 0;
    QVariantAnimation _anim;
};

} // namespace lotwise
