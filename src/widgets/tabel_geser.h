#pragma once

// The paged, horizontally scrolling table (TabelGeser) for wide tables of many columns: pinned
// left columns when they fit in 45% of the width, a scrolling block, the row under the pointer
// highlighted across both blocks. The rows are given by their index within the page: the
// screen's column builders map that index to its own row. A page that redraws (another page,
// a search, a sort) hands the same table its new columns and rows with setIsi: headers, cells
// and, where the column can refresh them (ubahSel), the cell contents are kept, so a redraw
// builds only what is new. Header titles wrap at their spaces only and end in "…" where a word
// is wider than its column; cell tooltips are plain text.
//
// The page navigator under wide paged tables (NomorHalaman): "Menampilkan 501–550 dari 1.234
// unit" on the left and, with more than one page, previous, page and next buttons on the right.
// The screen keeps the page number, hands the table the rows of that page and changes page in
// onHalaman. A page holds 50 rows.

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;

namespace lotwise {

// One column of a paged table.
struct KolomGeser {
    QString kunci; // the column's key, used for sorting
    QString judul;
    int lebar = 120;
    Qt::Alignment rata = Qt::AlignLeft; // left, centre or right
    bool garisKiri = false;             // a separator on its left: the start of a group
    bool bisaUrut = false;
    std::function<QWidget *()> kepalaKhusus;                     // shown instead of the title
    std::function<QWidget *(int baris)> isiSel;                  // the cell of a row (index within the page)
    std::function<void(int baris)> onTapSel;                     // a click on the cell
    std::function<std::optional<QString>(int baris)> tooltipSel; // plain text
    // Gives a content made by isiSel for another row the content of row `baris`, in place; false
    // when it cannot (another kind of content), and the table makes a new one with isiSel.
    std::function<bool(QWidget *isi, int baris)> ubahSel;
};

class TabelGeser : public QWidget {
    Q_OBJECT

public:
    static constexpr int kTinggiKepala = 44;

    TabelGeser(QList<KolomGeser> kiri, QList<KolomGeser> kolom, int jumlahBaris, std::optional<QString> urutKunci,
               bool urutTurun, std::function<void(const QString &)> onUrut, int tinggiBaris = 56,
               std::function<std::optional<QColor>(int baris)> warnaBaris = {}, QWidget *parent = nullptr);

    // New columns, rows, sort state and row tints, shown in place; the horizontal scroll stays.
    void setIsi(QList<KolomGeser> kiri, QList<KolomGeser> kolom, int jumlahBaris, std::optional<QString> urutKunci,
                bool urutTurun, std::function<std::optional<QColor>(int baris)> warnaBaris = {});
    int jumlahBaris() const { return _jumlah; }

    // Whether left columns of total width `lebarKiri` stay pinned in `lebar`: at most 45% of it.
    static bool kiriTetap(int lebarKiri, int lebar) { return qint64(lebarKiri) * 100 <= qint64(lebar) * 45; }

    // Whether the pinned block is shown now.
    bool adaBlokTetap() const { return _tetap; }
    // The row under the pointer.
    std::optional<int> sorot() const { return _sorot; }
    void setSorot(std::optional<int> baris);
    // The horizontal scroll position of the scrolling block.
    int gulir() const;
    void setGulir(int x);
    // The pinned block and the scrolling block's content (none when not shown).
    QWidget *blokTetap() const { return _blokTetap; }
    QWidget *blokGulir() const { return _blokGulir; }
    QScrollArea *areaGulir() const { return _area; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void _bangun(bool tetap);
    void _aturBlok();
    void _tata();

    QList<KolomGeser> _kiri;
    QList<KolomGeser> _kolom;
    int _jumlah;
    std::optional<QString> _urutKunci;
    bool _urutTurun;
    std::function<void(const QString &)> _onUrut;
    int _tinggiBaris;
    std::function<std::optional<QColor>(int)> _warnaBaris;
    bool _tetap = false;
    std::optional<int> _sorot;
    QWidget *_isi = nullptr;
    QWidget *_blokTetap = nullptr;
    QWidget *_blokGulir = nullptr;
    QScrollArea *_area = nullptr;
    QSize _ukuranTopeng;
};

class NomorHalaman : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPerHalaman = 50;

    NomorHalaman(int halaman, qint64 total, std::function<void(int)> onHalaman, QWidget *parent = nullptr);

    // The number of pages for `total` rows (rounded up).
    static int jumlahHalaman(qint64 total);
    // "Menampilkan <first>–<last> dari <total> unit", the numbers grouped by thousands.
    static QString teks(int halaman, qint64 total);
    // The pages that get a button: the first, the last and two on each side of the current one,
    // ascending, without repeats.
    static QList<int> halamanBertombol(int halaman, int jumlah);

    int halaman() const { return _halaman; }
    qint64 total() const { return _total; }

private:
    int _halaman;
    qint64 _total;
    std::function<void(int)> _onHalaman;
};

} // namespace lotwise
