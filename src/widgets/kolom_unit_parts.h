#pragma once

// The controls of the unit monitoring table's columns: the cell of one column for one unit
// (KotakSelUnit, painting a SelUnit of services/kolom_unit), the column chooser (MenuKolom,
// an outlined "Kolom" button with its menu of check items that stays open while columns are
// ticked), the legal-papers switch button (SaklarLegal) and the "Excel" button. They show what
// the page gives and report taps; the page keeps the state and stores the choices.
//
//   kolom.isiSel = [=](int i) { return new KotakSelUnit(k.sel(unit[i], mode), k.rata); };
//   kolom.ubahSel = [=](QWidget *w, int i) { ... static_cast<KotakSelUnit *>(w)->setSel(k.sel(unit[i], mode), k.rata);
//   }; auto *menu = new MenuKolom(pasangan, sembunyi, [this](const QSet<QString> &s) { _aturKolom(s); }); auto *legal =
//   new SaklarLegal(_legal, [this](bool on) { _setLegal(on); });

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

#include "services/kolom_unit.h"
#include "theme.h"
#include "widgets/kontrol.h"

namespace lotwise {

class BarisCentang;
class Pill;
class Saklar;

// The theme colour of a cell's colour role.
WarnaTema warnaTema(WarnaSel w);

// ---------------------------------------------------------------------------------------------
// One cell

// A cell of the unit table: text cells in 12.5 px with figures of equal width, cut with "…"
// after their lines; an empty text as "—" in the muted colour; a second smaller line; the overlap
// mark "JUGA DI …" (9.5 px, bold, accent) under the block; the status pill (the kit's Pill) with
// the resale icon; a legal paper's dot or check-circle. Its tooltips are plain text: the cell's
// own, the resale icon's and the overlap mark's, each over its own part.
class KotakSelUnit : public QWidget {
    Q_OBJECT

public:
    explicit KotakSelUnit(SelUnit sel, RataSel rata = RataSel::kiri, QWidget *parent = nullptr);

    const SelUnit &sel() const { return _sel; }
    RataSel rata() const { return _rata; }
    // Shows another cell in place (a table redrawn for other rows keeps its cell controls).
    void setSel(SelUnit sel, RataSel rata);
    // The main text as shown ("—" for an empty text cell).
    QString teksTampil() const;
    // The plain tooltip text over point `p` (widget coordinates); empty for none.
    QString tooltipDi(QPointF p) const;
    // Where the resale icon and the overlap mark are drawn (empty when not shown).
    QRectF rectJualUlang() const;
    QRectF rectIrisan() const;
    // The status pill (null for other cells).
    Pill *pil() const { return _pil; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QFont _fontUtama() const;
    qreal _tinggiUtama(qreal lebar) const;
    // The top of the content block, centred in the height.
    qreal _atas() const;
    Qt::Alignment _alignH() const;
    qreal _xRata(qreal lebarIsi) const;

    void _aturPil();

    SelUnit _sel;
    RataSel _rata;
    Pill *_pil = nullptr;
    // The last measure of the height for a width: the table asks it on every placement and
    // paint, and wrapping the text for it is the costly part.
    mutable int _ukurLebar = -1;
    mutable int _ukurTinggi = 0;
    mutable qreal _bungkusLebar = -1; // the same for the wrapped main text
    mutable qreal _bungkusTinggi = 0;
    mutable QStringList _barisBungkus;
    // The one-line texts as they fit the width (cut with "…"), for the paints until a change.
    void _muat(qreal lebar) const;
    mutable qreal _muatLebar = -1;
    mutable TeksMuat _muatUtama;
    mutable TeksMuat _muatBawah;
};

// ---------------------------------------------------------------------------------------------
// Column chooser

// The outlined "Kolom" button ("Kolom · <n> disembunyikan" while n columns are hidden). A tap
// opens its menu 6 px below it, or closes it: the heading "PILIH KOLOM" with "Reset" (enabled
// while some column is hidden, it shows every column), one check item per column in the given
// order (ticked while shown), and the note "No & Konsumen selalu tampil". Each change hands a new
// hidden set to `ubah` and the menu stays open; a press outside it or Escape closes it. The menu
// belongs to its button: a page that redraws its toolbar on a change keeps the same MenuKolom
// (and gives it the new set with setSembunyi), since deleting the button closes its menu.
class MenuKolom : public QWidget {
    Q_OBJECT

public:
    using Pasangan = std::pair<QString, QString>; // key, header
    MenuKolom(QList<Pasangan> kolom, QSet<QString> sembunyi, std::function<void(const QSet<QString> &)> ubah,
              QWidget *parent = nullptr);
    ~MenuKolom() override;

    // The (key, header) pairs of the base columns of the catalogue.
    static QList<Pasangan> pasanganDasar();

    const QSet<QString> &sembunyi() const { return _sembunyi; }
    // The hidden set now in effect (the page's, after its change): the label and an open menu
    // follow it.
    void setSembunyi(const QSet<QString> &sembunyi);
    QString label() const;
    Tombol *tombol() const { return _tombol; }

    void buka();
    void tutup();
    bool terbuka() const { return _panel != nullptr; }
    // The open menu (null when closed), for the page's guide and tests.
    QWidget *panel() const;
    // The check item of a column key in the open menu, and its "Reset" button.
    BarisCentang *item(const QString &kunci) const;
    Tombol *tombolReset() const;
    // As ticking or unticking an item does: shows or hides the column.
    void atur(const QString &kunci, bool tampil);
    // As "Reset" does.
    void reset();

private:
    class Panel;
    void _ubah(QSet<QString> baru);

    QList<Pasangan> _kolom;
    QSet<QString> _sembunyi;
    std::function<void(const QSet<QString> &)> _ubahFn;
    Tombol *_tombol;
    Panel *_panelAktif() const;
    QPointer<QWidget> _panel; // the open Panel
};

// ---------------------------------------------------------------------------------------------
// Legal switch

// An outlined button holding a small switch and the text "Dokumen Legal": a tap on it asks for
// the other state, moving the switch asks for the switch's value; `ubah` decides, and the page
// sets the state with setNyala. While on it has the accent tint and an accent border.
class SaklarLegal : public KontrolKlik {
    Q_OBJECT

public:
    SaklarLegal(bool nyala, std::function<void(bool)> ubah, QWidget *parent = nullptr);

    bool nyala() const { return _nyala; }
    void setNyala(bool nyala);
    Saklar *saklar() const { return _saklar; }
    // As a tap on the button does.
    void klik() { diklik(); }

    QSize sizeHint() const override;

protected:
    void diklik() override;
    // Space and Enter act as a tap, as on every button of the kit.
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    bool _nyala;
    std::function<void(bool)> _ubah;
    Saklar *_saklar;
};

// The outlined export button: the download icon and "Excel".
Tombol *tombolExcel(std::function<void()> aksi, QWidget *parent = nullptr);

} // namespace lotwise
