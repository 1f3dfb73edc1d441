#pragma once

// The rows and cards of the construction progress page: a work-order group (GrupSpk, on a
// narrow window its card KartuSpkHp), a unit (BarisUnit, narrow KartuUnitHp), a work item's
// narrow card (KartuPekerjaanHp) and their small parts (BilahPersen, BilahHp, PilHp, InfoTeknik,
// IkonFasilitas). Each draws its inputs and the project's facility state when it is built; a
// row switches to its card by itself when the window turns narrow.
//
//   for (const GrupUnitSpk &g : kelompokSpk(terlihat, urut, urutTabel))
//       lapis->addWidget(new GrupSpk(g.spk, g.unit, terakhir, [=] { buka(g); }));

#include <QDate>
#include <QList>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

#include "models/teknik.h"
#include "models/teknik_spk.h"
#include "theme.h"
#include "widgets/kartu.h"

namespace lotwise {

// ---------------------------------------------------------------------------------------------
// Rules read against the project's facility state (FasilitasProyek)

// The facility test of the loaded project map; none while it holds no map.
UjiLengkap ujiLengkapProyek();
// The number of units whose four facilities are done, by the loaded project map.
int jumlahLengkapProyek(const QList<ProgresUnit> &unit);
// kelompokSpk with the loaded project map for the facility column.
QList<GrupUnitSpk> kelompokSpk(const QList<ProgresUnit> &terlihat, UrutBangun urut, const UrutTabel &urutTabel);
// The progress colour of a percent: success from 100, accent above 0 (and for NaN), else muted.
WarnaTema warnaPersen(double persen);

// ---------------------------------------------------------------------------------------------
// Small parts

// A fully rounded bar of a percent (clamped to 0..100) that grows from 0 over 420 ms when
// built: success colour from 100, accent above 0, else muted.
class BilahHp : public QWidget {
    Q_OBJECT

public:
    explicit BilahHp(double persen, QWidget *parent = nullptr);
    double persen() const { return _persen; }
    // The fraction drawn now (0 at build time, the percent / 100 when grown).
    double fraksiTampil() const;
    QColor warnaIsi() const;
    QSize sizeHint() const override { return {100, 8}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    double _persen;
    QVariantAnimation _tumbuh;
};

// The bar and, right after it, the percent text (bold, success colour from 100).
class BilahPersen : public QWidget {
    Q_OBJECT

public:
    explicit BilahPersen(double persen, QWidget *parent = nullptr);
    BilahHp *bilah() const { return _bilah; }
    QString teks() const;
    QColor warnaTeks() const;

private:
    BilahHp *_bilah;
    QWidget *_label;
};

// A pill filled with its colour at 10%: an optional icon, then the text (semibold, one line).
class PilHp : public QWidget {
    Q_OBJECT

public:
    PilHp(const QString &teks, WarnaTema warna, const QString &ikon = {}, QWidget *parent = nullptr);
    const QString &teks() const { return _teks; }
    const QString &ikon() const { return _ikon; }
    QColor warna() const { return _warna.warna(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QFont _font() const;
    QString _teks;
    WarnaTema _warna;
    QString _ikon;
};

// A muted caption over a control, as small as its content.
class InfoTeknik : public QWidget {
    Q_OBJECT

public:
    InfoTeknik(const QString &judul, QWidget *kontrol, QWidget *parent = nullptr);
    const QString &judul() const { return _judul; }
    QWidget *kontrol() const { return _kontrol; }

private:
    QString _judul;
    QWidget *_kontrol;
};

// The four facility icons of a unit (Saluran, KWH, Air, Jalan) with their tooltips, by the
// project's facility state for `unitId`, read when painted.
class IkonFasilitas : public QWidget {
    Q_OBJECT

public:
    explicit IkonFasilitas(const QString &unitId, QWidget *parent = nullptr);
    // The tooltip of icon i ("KWH Listrik: Selesai", "Air: memuat…").
    QString tooltip(int i) const;
    // The colour of icon i now.
    QColor warnaIkon(int i) const;
    QSize sizeHint() const override;

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *) override;

private:
    int _ikonDi(const QPoint &p) const;
    QString _unitId;
    QPropertyNotifier _pantau; // repaints when the project's facility map changes
};

// ---------------------------------------------------------------------------------------------
// Rows and cards

// A row that shows its wide form or its narrow card by the window's width, rebuilt when the
// width crosses the limit.
class BarisResponsif : public QWidget {
    Q_OBJECT

public:
    bool sempit() const { return _sempit; }
    // The control shown now (the row or the card).
    QWidget *isi() const { return _isi; }

protected:
    explicit BarisResponsif(QWidget *parent);
    // Builds the wide row or the narrow card.
    virtual QWidget *bangun(bool sempit) = 0;
    void siapkan();
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void _ikuti();
    bool _sempit = false;
    QPointer<QWidget> _isi;
};

// One work-order group on a wide window (its card KartuSpkHp on a narrow one).
class GrupSpk : public BarisResponsif {
    Q_OBJECT

public:
    GrupSpk(QString spk, QList<ProgresUnit> unit, bool terakhir, std::function<void()> onTap,
            QWidget *parent = nullptr);
    const QString &spk() const { return _spk; }

protected:
    QWidget *bangun(bool sempit) override;

private:
    QString _spk;
    QList<ProgresUnit> _unit;
    bool _terakhir;
    std::function<void()> _onTap;
};

// The narrow card of a work-order group.
class KartuSpkHp : public Kartu {
    Q_OBJECT

public:
    KartuSpkHp(const QString &spk, const QList<ProgresUnit> &unit, const RingkasSpk &ringkas,
               std::function<void()> onTap, QWidget *parent = nullptr);
    // The pills shown under the bar, in order.
    QList<PilHp *> pil() const;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    std::function<void()> _onTap;
};

// One unit on a wide window (its card KartuUnitHp on a narrow one). `datar`: drawn without a
// background of its own, as inside the progress dialog.
class BarisUnit : public BarisResponsif {
    Q_OBJECT

public:
    BarisUnit(ProgresUnit unit, bool terakhir, bool datar, std::function<void()> onTap, QWidget *parent = nullptr);
    const ProgresUnit &unit() const { return _unit; }

protected:
    QWidget *bangun(bool sempit) override;

private:
    ProgresUnit _unit;
    bool _terakhir;
    bool _datar;
    std::function<void()> _onTap;
};

// The narrow card of a unit.
class KartuUnitHp : public Kartu {
    Q_OBJECT

public:
    KartuUnitHp(const ProgresUnit &unit, std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    std::function<void()> _onTap;
};

// The narrow card of one work item (not tappable).
class KartuPekerjaanHp : public Kartu {
    Q_OBJECT

public:
    explicit KartuPekerjaanHp(const PekerjaanUnit &pekerjaan, QWidget *parent = nullptr);
};

} // namespace lotwise
