#pragma once

// The filter band at the top of the list screens (BarFilter): the screen's inline search and
// filter fields, the filters in force as chips, and the further filters in a sheet behind the
// "Filter" button. The bar keeps no filter values: the screen owns them, hands the bar its
// current filters (perbarui) whenever they change, and changes its state in the actions it gives.
// Also the period filter (Periode) with its date ranges, and the wrapping row DeretChip that
// holds the ChipPil choosers (widgets/form_parts.h) of a sheet section.
//
//   auto *bar = new BarFilter({proyek, cari}, {2, 3}, [this] { return bagian(); }, aktif(),
//                             [this] { reset(); }, this);
//   ...after every change of the screen's filters:
//   bar->perbarui(aktif(), [this] { reset(); });

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

#include "widgets/kontrol.h"

class QScrollArea;
class QVBoxLayout;

namespace lotwise {

class TataBungkus;

// ---------------------------------------------------------------------------------------------
// Period filter

enum class Periode { hari7, hari30, bulanIni, tahunIni, semua, kustom };

// A range of days, both ends included.
struct RentangTanggal {
    QDate awal;
    QDate akhir;
    friend bool operator==(const RentangTanggal &, const RentangTanggal &) = default;
};

// "7 Hari", "30 Hari", "Bulan Ini", "Tahun Ini", "Semua", "Pilih Tanggal".
QString labelPeriode(Periode p);
// Every member in its order (the order of the period chips).
const QList<Periode> &semuaPeriode();

// The days a period covers when today is `hariIni`; none means no limit (semua, or kustom before
// a range was picked). kustom gives the picked range.
std::optional<RentangTanggal> rentangPeriode(Periode p, const QDate &hariIni,
                                             const std::optional<RentangTanggal> &kustom = std::nullopt);
// "01/03/2024 – 31/03/2024".
QString teksRentang(const RentangTanggal &r);
// The text of the period: its label, or for kustom with a range the range itself.
QString teksPeriode(Periode p, const std::optional<RentangTanggal> &kustom);

// The bounds and the initial range of the date-range picker of "Pilih Tanggal": from
// 1 January 2018 to 1 January of next year; initially the range picked before, else the 30 days
// before `sekarang` up to `sekarang`.
struct PilihanRentang {
    QDate pertama;
    QDate terakhir;
    RentangTanggal awal;
};
PilihanRentang pilihanRentang(const QDateTime &sekarang, const std::optional<RentangTanggal> &sebelumnya);

// ---------------------------------------------------------------------------------------------
// Chip row

// A row of controls that wraps onto further lines when the width runs out: a widget holding its
// controls in a TataBungkus (widgets/tata_bungkus.h), `jarak` apart both ways.
class DeretChip : public QWidget {
    Q_OBJECT

public:
    explicit DeretChip(const QList<QWidget *> &anak = {}, QWidget *parent = nullptr, int jarak = 8);
    void tambah(QWidget *w);
    // Places the controls again (after one of them was shown, hidden or resized).
    void tataUlang();
    // The controls in order.
    const QList<QPointer<QWidget>> &anak() const { return _anak; }

private:
    TataBungkus *_tata;
    QList<QPointer<QWidget>> _anak;
};

// ---------------------------------------------------------------------------------------------
// Filter bar

// One filter in force: the text of its chip and the action that removes it (none: shown, but it
// cannot be removed and is not counted).
struct FilterAktif {
    QString label;
    std::function<void()> onHapus;
};

// One section of the filter sheet: its title and the builder of the control that edits it (the
// sheet builds a fresh control each time it is rebuilt).
struct BagianFilter {
    QString judul;
    std::function<QWidget *()> isi;
};

// The period filter of the list screens that offer it: the sheet section "Periode" (six chips
// in member order, the current one selected, the kustom chip with a date-range icon showing the
// picked range while it is in force), and the chip "Periode: ..." put first among the active
// filters, removable (back to semua) unless the period is semua. `pilih` gets the chosen member;
// the screen opens the date-range picker for kustom.
BagianFilter bagianPeriode(Periode kini, const std::optional<RentangTanggal> &kustom,
                           std::function<void(Periode)> pilih);
FilterAktif filterPeriode(Periode kini, const std::optional<RentangTanggal> &kustom,
                          std::function<void(Periode)> pilih);

class LembarFilter;

class BarFilter : public QWidget {
    Q_OBJECT

public:
    BarFilter(QList<QWidget *> kontrol, QList<int> flex, std::function<QList<BagianFilter>()> bagianFilter,
              QList<FilterAktif> aktif, std::function<void()> onReset = {}, QWidget *parent = nullptr);
    ~BarFilter() override;

    // The screen's rebuild: the filters now in force and the reset action. The chips change at
    // once; an open sheet is rebuilt after the current frame (the revision goes up by one).
    void perbarui(QList<FilterAktif> aktif, std::function<void()> onReset = {});

    // The number of removable filters in force.
    int jumlah() const;
    static int hitungAktif(const QList<FilterAktif> &aktif);
    // How many times the bar has been rebuilt since it was made.
    int revisi() const { return _revisi; }
    const QList<FilterAktif> &aktif() const { return _aktif; }
    bool adaBagian() const;

    // Opens the filter sheet over the whole window (or gives the one already open). It emits
    // lembarDitutup when it closes.
    LembarFilter *buka();
    LembarFilter *lembar() const { return _lembar; }

    // The filter button (none when there are no sections) and the chip row.
    QWidget *tombolFilter() const { return _tombol; }
    DeretChip *deretAktif() const { return _deret; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

Q_SIGNALS:
    void lembarDitutup();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void _bangunChip();
    void _segarkanLembar();
    int _tata(int lebar, bool terapkan);

    QList<QPointer<QWidget>> _kontrol;
    QList<int> _flex;
    std::function<QList<BagianFilter>()> _bagianFilter;
    QList<FilterAktif> _aktif;
    std::function<void()> _onReset;
    int _revisi = 0;
    QWidget *_tombol = nullptr;
    DeretChip *_deret = nullptr;
    QPointer<LembarFilter> _lembar;
};

// The filter sheet: a modal sheet from the bottom edge over the whole window with a barrier of
// black at 38%. Closing changes nothing: every choice made in it took effect at once.
class LembarFilter : public QWidget {
    Q_OBJECT

public:
    LembarFilter(QWidget *jendela, QList<BagianFilter> bagian, std::function<void()> onReset, int jumlah);

    // Rebuilds the head and the body from the bar's current values.
    void bangunUlang(QList<BagianFilter> bagian, std::function<void()> onReset, int jumlah);
    void tutup();

    int jumlah() const { return _jumlah; }
    // The sheet's panel in this widget's coordinates.
    QRect rectPanel() const { return _panel; }
    QWidget *panel() const { return _isiPanel; }

Q_SIGNALS:
    void ditutup();

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void _tata();

    QWidget *_isiPanel = nullptr;
    QWidget *_kepala = nullptr;
    QWidget *_badan = nullptr;
    QScrollArea *_gulir = nullptr;
    QRect _panel;
    int _jumlah = 0;
    int _geser = 0;
    std::optional<int> _tarikDari;
    bool _tekanBarrier = false;
    bool _tertutup = false;
    QVariantAnimation _masuk; // the slide up from the bottom edge
};

} // namespace lotwise
