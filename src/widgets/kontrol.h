#pragma once

// The small painted building blocks of the shell and the home page: themed text (TeksTema), the
// pill container (Pil), the round icon button (IkonBulat), the push button (Tombol), the avatar
// circle and the in-window pop-up menu (MenuPil). Everything paints from Tok at paint time.

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

#include "theme.h"
#include "widgets/motion.h"

class QPainter;
class QTextLayout;
class QTextLine;

namespace lotwise {

// The ligature of the icon font for a Material Icons name: the style suffixes "_outlined",
// "_rounded" and "_sharp" are dropped (the embedded font has one style).
QString namaIkonFont(const QString &nama);
// lukisIkon with namaIkonFont applied.
void lukisIkonMaterial(QPainter &p, const QRectF &r, const QString &nama, const QColor &warna, qreal ukuranPx);

// The standard ease of the shell controls: motion::kurva(), cubic(0.32, 0.72, 0, 1).
QEasingCurve kurvaShell();

// Plain text wrapped at word boundaries into `r`, at most barisMaks lines (0: any number), the
// last line shown ending with an ellipsis when text is left over. Gives the height drawn. A word
// wider than the line is broken where it must, or with `diSpasi` kept whole on its line and cut
// with an ellipsis (a column title: "PROG%" as "PRO…", never "PRO" over "G%").
qreal lukisTeksBungkus(QPainter &p, const QRectF &r, const QString &teks, const QFont &font, const QColor &warna,
                       int barisMaks, Qt::Alignment align = Qt::AlignLeft, bool diSpasi = false);
qreal tinggiTeksBungkus(const QString &teks, const QFont &font, qreal lebar, int barisMaks, bool diSpasi = false);
// The lines that lukisTeksBungkus draws, as texts.
QStringList barisTeksBungkus(const QString &teks, const QFont &font, qreal lebar, int barisMaks, bool diSpasi = false);

// A text that must be read whole (an amount, a percentage, a date, a booking number) in a box
// of `lebar`: in `font` when it fits; else in a smaller size of the font, down to `batas` of
// it; and where even that is too wide, cut at its end with "…". Its start is never lost, so
// a cut number cannot pass for another one.
inline constexpr qreal kBatasSusutTeks = 0.72;
struct TeksMuat {
    QString teks; // the text, or its start followed by "…"
    QFont font;
};
TeksMuat teksMuat(const QString &teks, const QFont &font, qreal lebar, bool angkaTetap = false,
                  qreal batas = kBatasSusutTeks);
// Draws such a text in `r` (one line, aligned by `align`, vertically centred unless asked
// otherwise) in the pen already set. Gives the width drawn.
qreal lukisTeksMuat(QPainter &p, const QRectF &r, Qt::Alignment align, const QString &teks, const QFont &font,
                    bool angkaTetap = false, qreal batas = kBatasSusutTeks);

// ---------------------------------------------------------------------------------------------
// Themed text

// One run of a text with its own colour and weight.
struct BagianTeks {
    QString teks;
    WarnaTema warna = &Tok::teks;
    std::optional<int> bobot; // none: the widget's weight
};

struct GayaTeksTema {
    qreal ukuran = 14; // logical pixels before the text scale
    int bobot = 400;
    WarnaTema warna = &Tok::teks;
    int barisMaks = 1; // 0: as many as needed; the last line shown ends with an ellipsis
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    qreal jarak = 0;     // letter spacing
    bool coret = false;  // struck through
    bool miring = false; // italic
    // Wrapped lines break only between words: the minimum width holds the widest word.
    bool kataUtuh = false;

    static const GayaTeksTema &bawaan()
    {
        static const GayaTeksTema s;
        return s;
    }
    // A style in one expression: GayaTeksTema::dengan(13, 600, &Tok::teksRedup).
    static GayaTeksTema dengan(qreal ukuran, int bobot = 400, WarnaTema warna = &Tok::teks, int barisMaks = 1,
                               Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
    {
        GayaTeksTema g;
        g.ukuran = ukuran;
        g.bobot = bobot;
        g.warna = warna;
        g.barisMaks = barisMaks;
        g.align = align;
        return g;
    }
};

// A hairline in garis across the width, after `inden` logical pixels of blank.
class GarisTipis : public QWidget {
    Q_OBJECT

public:
    explicit GarisTipis(QWidget *parent = nullptr, int inden = 0);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int _inden;
};

// Plain text (never rich text) in the theme's font, coloured from the tokens when painted,
// wrapped to at most barisMaks lines with an ellipsis. It reports its height for a width.
class TeksTema : public QWidget {
    Q_OBJECT

public:
    explicit TeksTema(const QString &teks = {}, const GayaTeksTema &st = GayaTeksTema::bawaan(),
                      QWidget *parent = nullptr);

    void setTeks(const QString &teks);
    void setBagian(const QList<BagianTeks> &bagian);
    void setGaya(const GayaTeksTema &st);
    const GayaTeksTema &gaya() const { return _st; }
    // The whole text (every run joined).
    QString teks() const;
    const QList<BagianTeks> &bagian() const { return _bagian; }

    QFont fontTeks(std::optional<int> bobot = std::nullopt) const;

    // A text the user may select with the mouse (a double click takes a word) and copy (Ctrl+C
    // or the context menu); it stays plain text. Off unless set.
    void setBisaDipilih(bool bisa);
    bool bisaDipilih() const { return _bisaDipilih; }
    // The selected part of the text ("" for none), and selecting all of it.
    QString teksTerpilih() const;
    void pilihSemua();
    // The position in the text under a point of the widget.
    int posisiDi(QPointF titik) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return _st.barisMaks != 1; }
    int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    struct Baris {
        int awal;
        int panjang;
        qreal tinggi;
        qreal ascent;
        bool potong; // the text goes on past this line: draw it elided
    };
    QList<Baris> _tata(qreal lebar) const;
    QList<Baris> _ukurTata(qreal lebar) const;
    // The measures of the text are kept until the text, the style or the font changes: layouts ask
    // a text's size many times in one pass, and laying out a text each time is what makes a long
    // list slow to place. Each entry carries the font it was measured with.
    void _lupakanUkuran();
    struct UkurTata {
        QString font;
        qreal lebar;
        QList<Baris> baris;
    };
    mutable QList<UkurTata> _ukur;
    mutable std::optional<std::pair<QString, qreal>> _lebarAlami; // font, natural width
    // The lines drawn in `tata` (holding the shown text) for the width.
    QList<QTextLine> _susun(QTextLayout &tata, qreal lebar) const;
    // The top of the first line, and the left of a whole line, as the alignment puts them.
    qreal _atas(const QList<Baris> &ukur, qreal tinggiIsi) const;
    qreal _kiri(qreal lebarBaris, qreal lebar) const;
    void _salin() const;

    QList<BagianTeks> _bagian;
    GayaTeksTema _st;
    bool _bisaDipilih = false;
    int _jangkar = 0; // the selection runs from _jangkar to _kursor
    int _kursor = 0;
};

// ---------------------------------------------------------------------------------------------
// Pill

struct GayaPil {
    QMargins padding{4, 4, 4, 4};
    WarnaTema latar = &Tok::permukaan;
    Bayangan bayangan = Bayangan::pil();
    qreal radius = 999; // clamped to half the height
    // Room kept around the pill for its soft shadow (the faint rest is clipped).
    QMargins ruangBayangan{4, 3, 4, 5};

    static const GayaPil &bawaan()
    {
        static const GayaPil s;
        return s;
    }
};

// A rounded container (fully rounded ends, surface background, soft shadow) holding one child.
class Pil : public QWidget {
    Q_OBJECT

public:
    explicit Pil(QWidget *anak, QWidget *parent = nullptr, const GayaPil &st = GayaPil::bawaan());
    QWidget *anak() const { return _anak; }
    // The pill's own rectangle (the widget without the room for its shadow).
    QRectF rectPil() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QWidget *_anak;
    GayaPil _st;
};

// ---------------------------------------------------------------------------------------------
// Round icon button

struct GayaIkonBulat {
    int ukuran = 40;
    qreal ukuranIkon = 19;
    int durasiMs = 300;

    static const GayaIkonBulat &bawaan()
    {
        static const GayaIkonBulat s;
        return s;
    }
};

// A painted control that follows the pointer: hovered, pressed, and clicked when the left button
// is released over it. Subclasses paint from hover() and tekan() and act in diklik().
class KontrolKlik : public QWidget {
public:
    using QWidget::QWidget;
    bool hover() const { return _hover; }
    bool tekan() const { return _tekan; }

protected:
    // Released over the control after a press on it.
    virtual void diklik() = 0;
    // False while the control takes no presses (they pass to the parent).
    virtual bool bolehTekan() const { return true; }
    // The hover or press state changed.
    virtual void keadaanBerubah() { update(); }

    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    bool _hover = false;
    bool _tekan = false;
};

// A 40 × 40 circle with an icon and a tooltip. Active: filled with teks, icon in latarHalaman;
// otherwise no fill and the icon in teks (300 ms). Round ink on hover and press. Without an
// action it is inert. A badge count of 1 or more shows a small danger dot at the top right.
class IkonBulat : public KontrolKlik {
    Q_OBJECT

public:
    IkonBulat(const QString &ikon, const QString &tooltip, std::function<void()> aksi = {}, bool aktif = false,
              QWidget *parent = nullptr, const GayaIkonBulat &st = GayaIkonBulat::bawaan());

    void setIkon(const QString &ikon);
    void setTooltip(const QString &teks) { setToolTip(teks); }
    void setAksi(std::function<void()> aksi);
    void setAktif(bool aktif);
    void setLencana(int jumlah);
    void setWarnaIkon(std::optional<WarnaTema> warna);

    const QString &ikon() const { return _ikon; }
    bool aktif() const { return _aktif; }
    bool inert() const { return !_aksi; }
    int lencana() const { return _lencana; }
    // Runs the action (as a click does).
    void klik();

    QSize sizeHint() const override { return {_st.ukuran, _st.ukuran}; }

protected:
    void diklik() override { klik(); }
    bool bolehTekan() const override { return static_cast<bool>(_aksi); }
    void paintEvent(QPaintEvent *) override;

private:
    QString _ikon;
    std::function<void()> _aksi;
    bool _aktif;
    int _lencana = 0;
    std::optional<WarnaTema> _warnaIkon;
    GayaIkonBulat _st;
    NilaiBergerak _nilaiAktif;
};

// ---------------------------------------------------------------------------------------------
// Push button

struct GayaTombol {
    enum class Jenis { Isi, Garis, Teks };
    Jenis jenis = Jenis::Isi;
    int tinggi = 40;
    qreal ukuranTeks = 14;
    int bobot = 600;
    WarnaTema latar = &Tok::aksen;      // fill (Isi) or outline and text (Garis, Teks)
    WarnaTema teks = &Tok::diAtasAksen; // text of the filled button
    qreal radius = 12;
    int padding = 16;
    QString ikonAkhir; // a trailing icon after the label (the arrow of a menu button); empty: none

    static const GayaTombol &bawaan()
    {
        static const GayaTombol s;
        return s;
    }
    static GayaTombol garis()
    {
        GayaTombol s;
        s.jenis = Jenis::Garis;
        s.latar = &Tok::aksenTeks;
        return s;
    }
    static GayaTombol teksSaja()
    {
        GayaTombol s;
        s.jenis = Jenis::Teks;
        s.latar = &Tok::aksenTeks;
        return s;
    }
    // The tonal button: accent text on the accent tint.
    static GayaTombol tonal()
    {
        GayaTombol s;
        s.latar = &Tok::aksenLembut;
        s.teks = &Tok::aksenTeks;
        return s;
    }
};

// A painted push button with an optional leading icon.
class Tombol : public KontrolKlik {
    Q_OBJECT

public:
    Tombol(const QString &label, std::function<void()> aksi, QWidget *parent = nullptr,
           const GayaTombol &st = GayaTombol::bawaan(), const QString &ikon = {});
    const QString &label() const { return _label; }
    void setLabel(const QString &label);
    void klik();
    // While busy the button is disabled and a small spinner turns in place of its icon.
    void setSibuk(bool sibuk);
    bool sibuk() const { return _putar != nullptr; }

    QSize sizeHint() const override;

protected:
    void diklik() override { klik(); }
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QRectF _kotakIkon(qreal wTeks) const;
    void _tataPutar();

    QString _label;
    QString _ikon;
    std::function<void()> _aksi;
    GayaTombol _st;
    QWidget *_putar = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Avatar

// A round avatar in aksenLembut with one letter in aksenTeks, bold.
void lukisAvatar(QPainter &p, const QRectF &r, const QString &huruf);

class Avatar : public QWidget {
    Q_OBJECT

public:
    explicit Avatar(const QString &huruf, int ukuran = 32, QWidget *parent = nullptr);
    const QString &huruf() const { return _huruf; }
    QSize sizeHint() const override { return {_ukuran, _ukuran}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString _huruf;
    int _ukuran;
};

// ---------------------------------------------------------------------------------------------
// Pop-up menu

struct EntriMenu {
    enum class Jenis { Item, Judul, Garis };
    Jenis jenis = Jenis::Item;
    QString nilai; // what choosing the entry gives
    QString label;
    QString subjudul; // one line, ellipsis; empty: none
    QString ikon;     // leading icon; empty: none
    // A leading rounded square (accent when `pilih`, soft fill otherwise) holding the number, or
    // the icon when there is no number.
    bool kotak = false;
    std::optional<int> nomor;
    bool pilih = false;  // the current choice: bold accent label and a check mark at the end
    bool bahaya = false; // icon and label in the danger colour
    int tinggi = 0;      // 0: the kind's own height
    // Paints a leading picture instead of the icon (the project logo), in a box of lebarDepan.
    std::function<void(QPainter &, const QRectF &)> lukisDepan;
    qreal lebarDepan = 0;

    static EntriMenu item(QString nilai, QString label, QString ikon = {})
    {
        EntriMenu e;
        e.nilai = std::move(nilai);
        e.label = std::move(label);
        e.ikon = std::move(ikon);
        return e;
    }
    static EntriMenu judul(QString label)
    {
        EntriMenu e;
        e.jenis = Jenis::Judul;
        e.label = std::move(label);
        return e;
    }
    static EntriMenu garis()
    {
        EntriMenu e;
        e.jenis = Jenis::Garis;
        return e;
    }
};

// A menu shown inside the window of its anchor, below the anchor (left edges aligned, `jarak`
// below it, moved left or up to stay inside the window). A press outside it or Escape closes it
// without a choice. It deletes itself once closed.
class MenuPil : public QWidget {
    Q_OBJECT

public:
    struct Opsi {
        int jarak = 8;
        int lebarMin = 200;
        int lebarMaks = 340;
        bool kanan = false; // right edges aligned instead of left ones
        // The part of the anchor to open below, in the anchor's coordinates (none: all of it).
        std::optional<QRect> bagianJangkar;
    };

    // Opens the menu; `saatPilih` gets the chosen entry's value (only when one was chosen).
    static MenuPil *buka(QWidget *jangkar, QList<EntriMenu> entri, std::function<void(const QString &)> saatPilih,
                         const Opsi &opsi);
    static MenuPil *buka(QWidget *jangkar, QList<EntriMenu> entri, std::function<void(const QString &)> saatPilih)
    {
        return buka(jangkar, std::move(entri), std::move(saatPilih), Opsi{});
    }
    // The menu open in the window of `w`, if any.
    static MenuPil *terbuka(const QWidget *w);

    const QList<EntriMenu> &entri() const { return _entri; }
    // The values of the entries that can be chosen, in order.
    QStringList nilai() const;
    // Chooses the entry with this value (as a click does); false when there is none or the menu
    // has closed.
    bool pilih(const QString &nilai);
    void tutup();
    // The panel's rectangle and an entry's rectangle in this widget's coordinates.
    QRect rectPanel() const { return _panel; }
    QRect rectEntri(int i) const;

Q_SIGNALS:
    void ditutup();

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    MenuPil(QWidget *jendela, QWidget *jangkar, QList<EntriMenu> entri, std::function<void(const QString &)> saatPilih,
            const Opsi &opsi);
    void _tata();
    int _tinggiEntri(const EntriMenu &e) const;
    int _entriDi(const QPoint &p) const;
    // The first entry whose bottom lies below `y` (a content offset), by bisection.
    int _entriPada(int y) const;
    // Scrolls by `dy` within the content (a list taller than the window scrolls).
    void _gulirKe(int y);

    QPointer<QWidget> _jangkar;
    QList<EntriMenu> _entri;
    std::function<void(const QString &)> _saatPilih;
    Opsi _opsi;
    QRect _panel;
    int _hover = -1;
    int _tekan = -1;
    bool _tutup = false;
    QList<int> _atas; // each entry's top within the content
    int _tinggiIsi = 0;
    int _gulir = 0; // how far the content is scrolled
    NilaiBergerak _masuk;
};

} // namespace lotwise
