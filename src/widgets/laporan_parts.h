#pragma once

// The shared controls of list and report screens: the sortable report table (TabelLaporan with
// its columns KolomTabel and cells SelTabel), the clickable column header (JudulUrut), number
// tiles and their wrapping rows (UbinAngka, BarisUbin) and the empty or error panel
// (PesanLaporan). The sort state, the comparison rule and the short money text live in
// utils/urut.h, so code without widgets shares them.
//
//   static const QList<KolomTabel> kKolom{{"Unit", 2, false}, {"Harga", 2, true}};
//   auto *tabel = new TabelLaporan(kKolom, baris, std::nullopt, this);
//   tabel->setBaris(barisBaru);      // the sort chosen by the user stays

#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

#include "theme.h"
#include "utils/urut.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"

class QScrollArea;

namespace lotwise {

// ---------------------------------------------------------------------------------------------
// Table data

// One column of a TabelLaporan.
struct KolomTabel {
    QString label = {};
    int flex = 1;       // relative width; also 46 px per unit of the table's minimum width
    bool kanan = false; // right-aligned (numeric) column
};

// One cell. Only teks is required.
struct SelTabel {
    QString teks = {};
    std::optional<QString> sub = std::nullopt;     // a second, smaller line
    std::function<void()> onTap = {};              // the cell is a link
    std::optional<QString> tooltip = std::nullopt; // hover text (the full amount of a short one)
    std::optional<WarnaTema> warna = std::nullopt; // text colour instead of the default
    std::optional<NilaiUrut> nilai = std::nullopt; // sort value; none: read from teks

    // A count cell: n grouped in thousands, or "–" for 0 (then not tappable); sorts as n.
    static SelTabel angka(qint64 n, std::function<void()> onTap = {}, std::optional<WarnaTema> warna = std::nullopt);
    // nilai when given, else nilaiUrutTeks of teks.
    NilaiUrut nilaiUrut() const;
};

// The minimum width of a table with these columns: 46 px per flex unit.
int lebarMinTabel(const QList<KolomTabel> &kolom);

// ---------------------------------------------------------------------------------------------
// Column header

// The look of a header label.
struct GayaJudul {
    qreal ukuran = 10.5;
    int bobot = 700;
    qreal jarak = 1.0;
    WarnaTema warna = &Tok::teksRedup;
    // Lines break at spaces only; a word wider than the header ends in "…".
    bool bungkusKata = false;

    static const GayaJudul &bawaan()
    {
        static const GayaJudul s;
        return s;
    }
};

// A column header: the upper-cased label; with an action (and a label) it is clickable and shows
// a sort icon (neutral, or an arrow in the accent text colour for the sort column).
class JudulUrut : public KontrolKlik {
    Q_OBJECT

public:
    JudulUrut(const QString &label, bool aktif, bool turun, std::function<void()> onTap = {},
              Qt::Alignment rata = Qt::AlignLeft, std::optional<GayaJudul> tampilan = std::nullopt, int maksBaris = 1,
              QWidget *parent = nullptr);

    const QString &label() const { return _label; }
    bool aktif() const { return _aktif; }
    bool turun() const { return _turun; }
    Qt::Alignment rata() const { return _rata; }
    int maksBaris() const { return _maksBaris; }
    const GayaJudul &gaya() const { return _st; }
    // Whether the header reacts to clicks (an action and a non-empty label).
    bool bisaKlik() const { return _onTap && !_label.isEmpty(); }
    // The hover text of a clickable header: "Urutkan " and the label in lower case.
    QString teksTooltip() const;
    // The lines of the label as drawn at the header's width.
    QStringList barisLabel() const;
    // The font the label is drawn with at the header's width (see _font(lebar)).
    QFont fontLabel() const { return _font(_lebarLabel(width())); }
    // The icon now shown: "unfold_more", "arrow_upward" or "arrow_downward"; empty when plain.
    QString ikonUrut() const;

    void setKeadaan(bool aktif, bool turun);
    void setAksi(std::function<void()> onTap);
    // Runs the action (as a click does).
    void klik();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void diklik() override { klik(); }
    bool bolehTekan() const override { return bisaKlik(); }
    void keadaanBerubah() override;
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *) override;

private:
    QFont _font() const;
    // The font for a header `lebar` wide: with words kept whole, a word wider than the label's room
    // is drawn first without letter spacing, then smaller (down to 80 %), before it is cut.
    QFont _font(qreal lebar) const;
    QColor _warnaLabel(const Tok &t) const;
    qreal _lebarLabel(qreal lebar) const;

    QString _label;
    bool _aktif;
    bool _turun;
    std::function<void()> _onTap;
    Qt::Alignment _rata;
    GayaJudul _st;
    int _maksBaris;
    QTimer _tundaTooltip;
};

// ---------------------------------------------------------------------------------------------
// Report table

// A sortable table. A click on a header steps the sort of that column (ascending, descending,
// source order); the sort stays when the rows are replaced. The total row is never sorted.
class TabelLaporan : public QWidget {
    Q_OBJECT

public:
    TabelLaporan(QList<KolomTabel> kolom, QList<QList<SelTabel>> baris = {},
                 std::optional<QList<SelTabel>> total = std::nullopt, QWidget *parent = nullptr);

    const QList<KolomTabel> &kolom() const { return _kolom; }
    // The rows as given (every row one cell per column).
    const QList<QList<SelTabel>> &baris() const { return _baris; }
    // The rows in the order shown.
    const QList<QList<SelTabel>> &barisTampil() const { return _tampil; }
    const std::optional<QList<SelTabel>> &total() const { return _total; }
    const UrutTabel &urut() const { return _urut; }

    // New rows (and total), shown in the current sort.
    void setBaris(QList<QList<SelTabel>> baris, std::optional<QList<SelTabel>> total = std::nullopt);
    // Steps the sort of column i, as a click on its header does.
    void klikJudul(int i);

    // The header of column i.
    JudulUrut *judul(int i) const;
    // The cell control of a shown row (ri) and column (ki), or of the total row (ri = -1).
    QWidget *sel(int ri, int ki) const;
    int lebarMin() const { return lebarMinTabel(_kolom); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    class Isi;
    void _bangun();

    QList<KolomTabel> _kolom;
    QList<QList<SelTabel>> _baris;
    QList<QList<SelTabel>> _tampil;
    std::optional<QList<SelTabel>> _total;
    UrutTabel _urut;
    QScrollArea *_gulir;
    Isi *_isi;
};

// ---------------------------------------------------------------------------------------------
// Number tiles

// A card with an icon and caption, a large value and an optional small line; emphasised tiles
// (sorot) are filled with the accent colour.
class UbinAngka : public KontrolKlik {
    Q_OBJECT

public:
    UbinAngka(const QString &label, const QString &nilai, const QString &ikon, WarnaTema warna, bool sorot = false,
              std::optional<QString> sub = std::nullopt, std::function<void()> onTap = {}, QWidget *parent = nullptr);

    const QString &label() const { return _label; }
    const QString &nilai() const { return _nilai; }
    const std::optional<QString> &sub() const { return _sub; }
    const QString &ikon() const { return _ikon; }
    bool sorot() const { return _sorot; }
    bool bisaKlik() const { return static_cast<bool>(_onTap); }
    void setNilai(const QString &nilai, std::optional<QString> sub = std::nullopt);
    void klik();

    // The card's fill colour (surface, or the accent when emphasised).
    QColor warnaKartu(const Tok &t = Tok::aktif()) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void diklik() override { klik(); }
    bool bolehTekan() const override { return bisaKlik(); }
    void paintEvent(QPaintEvent *) override;

private:
    QString _label;
    QString _nilai;
    QString _ikon;
    WarnaTema _warna;
    bool _sorot;
    std::optional<QString> _sub;
    std::function<void()> _onTap;
};

// Tiles in rows of equal slots: as many per row as fit at lebarMin (12 px apart), the last row's
// tiles as wide as the others, each row as tall as its tallest tile. Guide anchor "ringkasan".
class BarisUbin : public QWidget {
    Q_OBJECT

public:
    // Takes the tiles as its children.
    BarisUbin(QList<UbinAngka *> ubin, int lebarMin, QWidget *parent = nullptr);

    const QList<UbinAngka *> &ubin() const { return _ubin; }
    int lebarMin() const { return _lebarMin; }
    // Tiles per row at width w.
    int perBaris(int w) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *) override;

private:
    int _tata(int w, bool terapkan);

    QList<UbinAngka *> _ubin;
    int _lebarMin;
};

// ---------------------------------------------------------------------------------------------
// Message panel

// A full-width card with a large icon, a title, a message and, with onCoba, a "Coba lagi" button.
class PesanLaporan : public Kartu {
    Q_OBJECT

public:
    PesanLaporan(const QString &ikon, const QString &judul, const QString &pesan, std::function<void()> onCoba = {},
                 QWidget *parent = nullptr);

    const QString &judul() const { return _judul; }
    const QString &pesan() const { return _pesan; }
    // The retry button, or null without onCoba.
    Tombol *tombolCoba() const { return _coba; }

private:
    QString _judul;
    QString _pesan;
    Tombol *_coba = nullptr;
};

// The same message without a card: a centred column with `ruang` px above and below (the empty
// and failure panels of list pages and drawers).
class PesanKosong : public QWidget {
    Q_OBJECT

public:
    PesanKosong(const QString &ikon, const QString &judul, const QString &pesan, std::function<void()> onCoba = {},
                int ruang = 60, QWidget *parent = nullptr);

    const QString &judul() const { return _judul; }
    const QString &pesan() const { return _pesan; }
    Tombol *tombolCoba() const { return _coba; }

private:
    QString _judul;
    QString _pesan;
    Tombol *_coba = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Report card

// The card of a report section: a title, an optional subtitle and trailing control, and the
// body under them; its inner spacing shrinks from 22 to 16 in a narrow window. A Panel without
// an icon: the cluster cards of the unit map, and later the sales recap and reminder cards.
class KartuLaporan : public Panel {
    Q_OBJECT

public:
    KartuLaporan(const QString &judul, QWidget *isi, const QString &subjudul = {}, QWidget *aksi = nullptr,
                 QWidget *parent = nullptr);

    QWidget *isi() const { return _isiKartu; }

private:
    QWidget *_isiKartu;
};

} // namespace lotwise
