#pragma once

// The full-window overlay shown while the home page prepares today's tasks: preparing, slow
// connection after 45 s, or failed with a retry. PemuatTugas holds its state (static, watched);
// LapisanPemuatTugas shows it over the whole window it is placed in.

#include <QProperty>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace lotwise {

class HitungDetik;
class IndikatorPutar;
class Kartu;
class TeksTema;
class Tombol;

struct StatusPemuat {
    QString label;                // what is being loaded
    std::optional<QString> galat; // present: the load failed
    std::function<void()> ulangi; // retry, offered with a failure
    bool lambat = false;          // the slow notice is due

    bool operator==(const StatusPemuat &o) const
    {
        return label == o.label && galat == o.galat && bool(ulangi) == bool(o.ulangi) && lambat == o.lambat;
    }
};

class PemuatTugas {
public:
    PemuatTugas() = delete;

    static QProperty<std::optional<StatusPemuat>> status;

    static void tampil(const QString &label); // restarts the 45 s wait
    static void gagal(const QString &galat, std::function<void()> ulangi);
    static void tutup();

    // The sign-out offered as "Keluar" (the home page sets it while it is open).
    static void aturKeluar(std::function<void()> keluar);
    static const std::function<void()> &keluar();

    // The wait before the slow notice (ms); tests shorten it.
    static int &batasLambatMs();
    // The error text as shown: the first "Exception: " removed.
    static QString teksGalat(const QString &galat);
};

// The overlay view: placed once over a window (it follows the window's size and stays on top of
// the window's other children, dialogs excepted), shown while PemuatTugas::status holds a value,
// cross-fading in and out over 300 ms. Behind the card the window is drawn blurred (taken once
// per show and per resize) and tinted with latarHalaman at 82 %. While shown it takes every
// pointer and key input meant for the window's page, holds the keyboard focus (Tab moves only
// between its own buttons) and gives the focus back when it goes.
class LapisanPemuatTugas : public QWidget {
    Q_OBJECT

public:
    explicit LapisanPemuatTugas(QWidget *jendela);
    ~LapisanPemuatTugas() override;

    static constexpr int kTinggiStrip = 64;
    static constexpr int kLebarKartu = 440;

    // The content of the top strip (the window's drag area with its caption buttons), made by
    // whoever places the overlay: controls of the window frame live above this layer. The strip
    // is owned by the overlay from then on and lies over its top 64 px.
    void setStripAtas(QWidget *strip);
    QWidget *stripAtas() const;

    // How long the cross-fade takes (tests set 0).
    static int &durasiMs();

    // ---- state and parts (tests read them)
    // On screen (also while it fades out), and its opacity now.
    bool tampil() const;
    qreal opasitas() const;
    // The backdrop taken from the window (null before the first show).
    const QPixmap &latar() const;
    Kartu *kartu() const;
    IndikatorPutar *putar() const;
    QString ikon() const; // "checklist" or "cloud_off"
    TeksTema *teksJudul() const;
    TeksTema *teksSub() const;
    HitungDetik *hitung() const; // hidden when failed
    TeksTema *teksCatatan() const;
    Tombol *tombolKeluar() const; // null when not offered
    Tombol *tombolCobaLagi() const;

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void _ikuti();
    void _isi(const StatusPemuat &s);
    void _tampilkan();
    void _sembunyikan();
    void _selesaiTutup();
    void _ambilFokus();
    void _kembalikanFokus();
    void _lepasFokus(QWidget *tombol);
    void _setOpasitas(qreal v);
    void _naik();
    void _tata();
    void _ambilLatar();

    struct Isi;
    std::unique_ptr<Isi> _d;
};

} // namespace lotwise
