#pragma once

// The list table of the list screens: a column model (KolomDaftar), a header (KepalaDaftar) and
// rows (BarisDaftar). On a wide window the header and the rows form one card with aligned
// columns; on a narrow one the header shrinks to a sort menu and each row becomes a small card.
// The screens sort the rows themselves; the header only shows the sort state and reports clicks.
//
//   const QList<KolomDaftar> kolom{{"Kode", 2}, {"Nilai", 2, {}, true}, {"", 1, 28}};
//   lapis->addWidget(new KepalaDaftar(kolom, {}, false, urut, [this](int i) { urutkan(i); }));
//   lapis->addWidget(new BarisDaftar(kolom, {kode, nilai, new PanahBaris}, terakhir, false, buka));

#include <QList>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "utils/urut.h"

namespace lotwise {

struct GayaJudul;

// One column of a list table.
struct KolomDaftar {
    QString label;            // title; may be empty (an arrow or an action column)
    int flex = 1;             // share of the free width
    std::optional<int> lebar; // fixed width; flex is then not used
    bool kanan = false;       // cells and title right-aligned
    int lebarMin = 0;         // a flex column's least width, kept while the others can give it

    // The rectangles of the columns in `dalam`, `jarak` apart: fixed columns exactly their
    // width, the rest sharing what is left by flex; a flex column whose share falls under its
    // lebarMin gets that width and the others share the rest (when the minimums don't fit, the
    // shares stay plain).
    static QList<QRect> tata(const QList<KolomDaftar> &kolom, const QRect &dalam, int jarak = 16);
    // The least width of a column titled `judul` in `gaya` at the text size in force: its widest
    // word with the sort arrow (a title wraps at its spaces) and, in an amount column, a
    // ten-digit amount at the rows' 13.5-pixel figures of weight `bobotUang`.
    static int lebarMinUntuk(const QString &judul, const GayaJudul &gaya, bool uang, int bobotUang = 600);
    // Places one cell in its column's rectangle: vertically centred, right-aligned when kanan,
    // else left-aligned; as wide as the column when it expands horizontally, else as its hint.
    void sel(QWidget *w, const QRect &r) const;
};

// A two-line cell whose lines wrap at their spaces where its column is narrower than they are,
// instead of being cut: `utama` in the rows' 13.5-pixel semibold, below it (only when not empty)
// `kedua` in 12-pixel muted text, both right-aligned when `kanan`. Each line is a TeksTema with
// the property "baris" (1 or 2).
QWidget *selDuaBaris(const QString &utama, const QString &kedua = {}, bool kanan = false);

class KepalaDaftar : public QWidget {
    Q_OBJECT

public:
    KepalaDaftar(QList<KolomDaftar> kolom, QMap<int, QWidget *> khusus = {}, bool datar = false, UrutTabel urut = {},
                 std::function<void(int)> onUrut = {}, QWidget *parent = nullptr);

    // The columns that can be sorted from the narrow menu: a label and no control of their own.
    QList<int> kolomUrut() const;
    // The face of the narrow sort button: "URUTKAN", or the sorted column's label and an arrow.
    QString teksTombolUrut() const;
    // Whether the narrow layout is shown.
    bool sempit() const { return _sempit; }
    // The narrow sort button (none on a wide window, without onUrut or without sortable columns).
    QWidget *tombolUrut() const { return _tombolUrut; }
    // Opens the narrow sort menu.
    void bukaMenuUrut();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void _bangun();
    void _tata();

    QList<KolomDaftar> _kolom;
    QMap<int, QPointer<QWidget>> _khusus;
    bool _datar;
    UrutTabel _urut;
    std::function<void(int)> _onUrut;
    bool _sempit = false;
    bool _dibangun = false;
    QList<QWidget *> _judul; // one per column on a wide window (khusus or title)
    QWidget *_tombolUrut = nullptr;
    QList<QPointer<QWidget>> _milik; // what this header made (not the khusus controls)
};

class BarisDaftar : public QWidget {
    Q_OBJECT

public:
    BarisDaftar(QList<KolomDaftar> kolom, QList<QWidget *> isi, bool terakhir = false, bool datar = false,
                std::function<void()> onTap = {}, QWidget *parent = nullptr);

    // The split of the columns for the narrow card.
    struct BagianKartu {
        QList<int> depan;    // empty label and fixed width, before the first body column
        QList<int> badan;    // a label, or no fixed width
        QList<int> belakang; // empty label and fixed width, after a body column
    };
    static BagianKartu bagiKartu(const QList<KolomDaftar> &kolom);

    bool sempit() const { return _sempit; }
    bool hover() const { return _hover; }
    // The cells, in column order.
    QList<QWidget *> isi() const;
    // The same row shown again: whether it is the last and what a tap does; its cells have been
    // given their new content.
    void perbarui(bool terakhir, std::function<void()> onTap);
    // The column labels shown above the narrow card's cells (none on a wide window).
    QStringList labelKartu() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    int _tata(int lebar, bool terapkan);
    void _setelLabel();
    // Follows a change between the narrow and the wide arrangement; true when there was one.
    bool _ikutiSempit();

    QList<KolomDaftar> _kolom;
    QList<QPointer<QWidget>> _isi;
    bool _terakhir;
    bool _datar;
    std::function<void()> _onTap;
    bool _sempit = false;
    bool _hover = false;
    bool _tekan = false;
    QList<QWidget *> _label; // the labels of the narrow card, one per body column after the first
};

} // namespace lotwise
