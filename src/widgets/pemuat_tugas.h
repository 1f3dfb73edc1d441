#pragma once

// The full-window overlay shown while the home page prepares today's tasks: preparing, slow
// connection after 45 s, or failed with a retry. PemuatTugas holds its state (static, watched);
// LapisanPemuatTugas shows it over the whole window it is placed in.

#include <QProperty>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lotwise {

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

// The overlay view: placed once over a window (it follows the window's size and stays on top),
// shown while PemuatTugas::status holds a value, cross-fading in and out over 300 ms.
class LapisanPemuatTugas : public QWidget {
    Q_OBJECT

public:
    explicit LapisanPemuatTugas(QWidget *jendela);
    ~LapisanPemuatTugas() override;

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    struct Isi;
    std::unique_ptr<Isi> _d;
};

} // namespace lotwise
