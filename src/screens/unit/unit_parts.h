#pragma once

// The controls with which the unit availability page shows its units: the status colour
// (warnaStatus), the status badge, the caption-and-value pair, the legend, the cells of a
// table row, the cluster card of the block map and the unit dialog. They read the unit and
// the page's status list and never call a server.

#include <QColor>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/unit.h"
#include "theme.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/laporan_parts.h"

namespace lotwise {

class DialogMotion;
class Tombol;

namespace unit {

// The colour of a stock status: the success green for "0"; the secondary text colour without
// a colour or for a very light one (relative luminance above 0.7); else the colour itself.
WarnaTema warnaStatusTema(const QString &kode, const std::optional<QColor> &warna);
QColor warnaStatus(const Tok &t, const QString &kode, const std::optional<QColor> &warna);

// A unit's status as shown: the code, the label (the status's, else the unit's own
// status_label) and the colour value (the status's, else the unit's status_warna).
struct TampilStatus {
    QString kode;
    QString label;
    std::optional<QColor> warna;
};
TampilStatus tampilStatus(const UnitStok &u, const std::optional<StatusStok> &status);
// The first status of the list with the unit's code, or none.
std::optional<StatusStok> statusDari(const QList<StatusStok> &daftar, const QString &kode);

// The status badge: the label bold in the status colour on a pill of it at 12%; "–" when the
// label is empty.
QWidget *lencanaStatus(const TampilStatus &s, QWidget *parent = nullptr);
// A tag: a small dot in its colour (the accent without one) and its title.
QWidget *tagUnit(const TagStok &t, QWidget *parent = nullptr);

// The caption (muted) above the value; compact: small medium-weight, else larger bold.
class InfoUnit : public QWidget {
    Q_OBJECT

public:
    InfoUnit(const QString &label, const QString &nilai, std::optional<WarnaTema> warna, bool ringkas,
             QWidget *parent = nullptr);
    const QString &nilai() const { return _nilai; }

private:
    QString _nilai;
};

// The legend of the map: per status a small square (its colour at 18%, outlined) and the label.
QWidget *legenda(const QList<StatusStok> &status, QWidget *parent = nullptr);

// The six cells of a table row (unit, status, tags or subcategory, areas, price, arrow).
QList<QWidget *> selBaris(const UnitStok &u, const std::optional<StatusStok> &status);

// The tiles of one cluster, drawn in one control: one tile per unit in the given order,
// flowing in lines, at least 64 wide (54 narrow); a tooltip after 400 ms; a tap opens the unit.
class PetakCluster : public QWidget {
    Q_OBJECT

public:
    PetakCluster(QList<UnitStok> unit, QList<StatusStok> status, std::function<void(const UnitStok &)> buka,
                 QWidget *parent = nullptr);

    const QList<UnitStok> &unit() const { return _unit; }
    // The tile under a point, or -1.
    int petakDi(const QPoint &p) const;
    QRect kotakPetak(int i) const;
    // The hover text of a tile: "<blok> · <status>" and " · <harga>" when priced.
    QString tooltip(int i) const;
    void ketuk(int i);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int w) const override;

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    struct Susun {
        int lebar = 64;
        int perBaris = 1;
    };
    Susun _susun(int w) const;

    QList<UnitStok> _unit;
    QList<TampilStatus> _status;
    QStringList _blokTampil;
    mutable QHash<quint64, QPixmap> _latar; // tile backgrounds by colour, width and state
    std::function<void(const UnitStok &)> _buka;
    int _hover = -1;
    int _tekan = -1;
    QTimer _tundaTooltip;
    QPoint _posTooltip;
};

// The map card of one cluster: title, "<n> unit · <m> tersedia", the share available and the
// tiles.
KartuLaporan *petaCluster(const QString &nama, QList<UnitStok> unit, const QList<StatusStok> &status,
                          std::function<void(const UnitStok &)> buka, QWidget *parent = nullptr);
// The map card's trailing percent: "<p>%", empty without units.
QString persenTersedia(qsizetype tersedia, qsizetype total);

// The unit dialog: head, key figures, tags, the detail grid, "Tutup" and "Ubah Data".
class DialogUnit : public KerangkaDialog {
    Q_OBJECT

public:
    DialogUnit(UnitStok unit, std::optional<StatusStok> status, QPointer<DialogMotion> dialog,
               QWidget *parent = nullptr);

    // true when "Ubah Data" was chosen; nothing otherwise (a tap outside closes it).
    static QCoro::Task<std::optional<bool>> buka(QWidget *konteks, UnitStok unit, std::optional<StatusStok> status);

    // The detail pairs shown, in order.
    const QList<std::pair<QString, QString>> &rincian() const { return _rincian; }
    Tombol *tombolUbah() const { return _ubah; }
    Tombol *tombolTutupBawah() const { return _tutupBawah; }

private:
    UnitStok _unit;
    QList<std::pair<QString, QString>> _rincian;
    Tombol *_ubah = nullptr;
    Tombol *_tutupBawah = nullptr;
};

} // namespace unit
} // namespace lotwise
