#pragma once

// The small building blocks of forms, detail views and cards: the card section Panel, the
// responsive rows BarisForm and DeretUbin, the read-only texts InfoTile, SummaryRow and TeksDua,
// the label Pill, the initials circle Inisial, the number stepper Stepper2, the choosers ChipPil
// and SegmenPil, and the picker and date fields PickerField and DateField.
// None of them keeps state of its own: each shows its inputs and reports user actions to the
// caller, who changes its own state and sets the new inputs (or builds the part again).

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <utility>

#include "models/master.h"
#include "theme.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

class QBoxLayout;
class QGridLayout;
class QVBoxLayout;

namespace lotwise {

class AngkaAnimasi;

// A colour text ("#RRGGBB", "AARRGGBB", with or without "#") as a colour; `cadangan` when the
// text is not a hexadecimal number.
QColor warnaHex(const QString &teks, const QColor &cadangan);

// ---------------------------------------------------------------------------------------------
// Pill: `teks` small and semibold in `warna` (aksenTeks unless given) on a pill of the same
// colour at 12% opacity.
class Pill : public QWidget {
    Q_OBJECT

public:
    explicit Pill(const QString &teks, std::optional<WarnaTema> warna = std::nullopt, QWidget *parent = nullptr);
    const QString &teks() const { return _teks; }
    QColor warna() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QFont _font() const;
    QString _teks;
    std::optional<WarnaTema> _warna;
};

// TagChip: a unit tag's title on a pill in the tag's colour (warnaHex of tag_color, aksen when
// unreadable) at 16% opacity; the title in that colour mixed 45% toward black (light theme) or
// 50% toward white (dark theme).
class TagChip : public QWidget {
    Q_OBJECT

public:
    explicit TagChip(const UnitTag &tag, QWidget *parent = nullptr);
    const UnitTag &tag() const { return _tag; }
    QColor warna() const;
    QColor warnaTeks() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    UnitTag _tag;
};

// ---------------------------------------------------------------------------------------------
// Panel: a card with an optional head (icon, title, subtitle, trailing action) and its
// children stacked at full width.
struct IsiPanel {
    QString judul;           // empty: no head
    QString subjudul;        // shown under the title when not empty
    QString ikon;            // Material icon name, in aksenTeks; empty: none
    QWidget *aksi = nullptr; // trailing control of the head
    // In a narrow window the action stands under the title, at the left, instead of beside it.
    bool aksiDiBawahSaatSempit = false;
    QList<QWidget *> anak;
    int ruang = 22; // inner spacing on every side; the default 22 becomes 16 in a narrow window
    int jarak = 14; // gap between children
};

class Panel : public Kartu {
    Q_OBJECT

public:
    explicit Panel(const IsiPanel &isi, QWidget *parent = nullptr);

    // The inner spacing for the window width: 22 becomes 16 when narrow, any other is kept.
    static int ruangUntuk(int ruang, bool sempit) { return ruang == 22 && sempit ? 16 : ruang; }
    // The inner spacing now applied.
    int ruangAktif() const { return _ruangAktif; }
    QWidget *kepala() const { return _kepala; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void _tata();
    void _letakkanAksi(bool bawah);
    IsiPanel _isi;
    QVBoxLayout *_lapis;
    QWidget *_kepala = nullptr;
    QBoxLayout *_barisKepala = nullptr;
    QVBoxLayout *_teksKepala = nullptr;
    int _ruangAktif = -1;
    bool _aksiBawah = false;
};

// A form section's heading: the text in capitals, small, bold and muted.
TeksTema *judulBagianForm(const QString &teks, QWidget *parent = nullptr);

// ---------------------------------------------------------------------------------------------
// BarisForm: the children side by side, top-aligned, each taking its flex share (weight 1 when
// the list is missing or too short), 12 apart; a child whose share is below its minimum width
// keeps that minimum and the others share the rest. In a narrow window, or where the children's
// minimum widths do not fit side by side, stacked at full width, 14 apart, without flex.
class BarisForm : public QWidget {
    Q_OBJECT

public:
    explicit BarisForm(const QList<QWidget *> &anak, const QList<int> &flex = {}, QWidget *parent = nullptr);
    bool bertumpuk() const { return _bertumpuk; }
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void _tata();
    bool _muatSejajar(int lebar) const;
    QList<int> _lebarSejajar(int lebar) const;
    QList<QWidget *> _anak;
    QList<int> _flex;
    QBoxLayout *_lapis;
    bool _bertumpuk = false;
};

// ---------------------------------------------------------------------------------------------
// DeretUbin: the tiles side by side, each taking its flex share (weight 1 when the list is
// missing or too short), 12 apart; in a narrow window paired in order, two per line at equal
// widths and at the height of the taller of the two, a last odd tile alone at full width, lines
// 10 apart. Tiles that are cards are measured by their card edges (their shadow room overlaps).
class DeretUbin : public QWidget {
    Q_OBJECT

public:
    explicit DeretUbin(const QList<QWidget *> &ubin, const QList<int> &flex = {}, QWidget *parent = nullptr);
    // True while the tiles stand in pairs (narrow window).
    bool berpasangan() const { return _berpasangan; }
    const QList<QWidget *> &ubin() const { return _ubin; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void _tata(bool paksa = false);
    QList<QWidget *> _ubin;
    QList<int> _flex;
    QLayout *_lapis = nullptr; // a TataKartu
    bool _berpasangan = false;
};

// ---------------------------------------------------------------------------------------------
// InfoTile: a small label in teksRedup over the value ("–" when empty); with `tegas` the value
// is larger, bold, in aksenTeks.
class InfoTile : public QWidget {
    Q_OBJECT

public:
    InfoTile(const QString &label, const QString &nilai, bool tegas = false, QWidget *parent = nullptr);
    // The value as shown.
    QString nilaiTampil() const;

private:
    TeksTema *_nilai;
};

// ---------------------------------------------------------------------------------------------
// SummaryRow: a rounded tinted bar with the label and the amount counting to `jumlah` as rupiah.
class SummaryRow : public QWidget {
    Q_OBJECT

public:
    SummaryRow(const QString &label, qint64 jumlah, bool tegas = false, std::optional<WarnaTema> warna = std::nullopt,
               QWidget *parent = nullptr);
    void setJumlah(qint64 jumlah);
    qint64 jumlah() const;
    // While on, "Rp …" stands in place of the amount (not known yet).
    void setTunggu(bool tunggu);
    bool tegas() const { return _tegas; }
    AngkaAnimasi *angka() const { return _angka; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    bool _tegas;
    TeksTema *_label;
    AngkaAnimasi *_angka;
};

// ---------------------------------------------------------------------------------------------
// TeksDua: two single lines for a table cell, cut with an ellipsis. `utama` semibold with
// figures of equal width, in warnaUtama (teks unless given); below it, only when `kedua` is
// given and not empty, `kedua` smaller: semibold in warnaKedua when that is given, else in
// teksRedup at normal weight. Both lines align right when `kanan`.
class TeksDua : public QWidget {
    Q_OBJECT

public:
    explicit TeksDua(const QString &utama, std::optional<QString> kedua = std::nullopt, bool kanan = false,
                     std::optional<WarnaTema> warnaUtama = std::nullopt,
                     std::optional<WarnaTema> warnaKedua = std::nullopt, QWidget *parent = nullptr);

    const QString &utama() const { return _utama; }
    // The second line as shown; empty when there is none.
    QString kedua() const { return _kedua.value_or(QString()); }
    bool adaKedua() const { return _kedua.has_value() && !_kedua->isEmpty(); }
    bool kanan() const { return _kanan; }
    // New texts for the same cell (a list row shown again for another record).
    void setTeks(const QString &utama, std::optional<QString> kedua = std::nullopt);
    QColor warnaUtama() const;
    QColor warnaKedua() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QFont _fontUtama() const;
    QFont _fontKedua() const;
    QString _utama;
    std::optional<QString> _kedua;
    bool _kanan;
    std::optional<WarnaTema> _warnaUtama;
    std::optional<WarnaTema> _warnaKedua;
};

// The two-line cell of a list: the title in 13.5-point semibold, under it (only when not empty)
// the subtitle in 12-point muted text, both one line cut with an ellipsis; it takes the width.
TeksDua *teksDua(const QString &judul, const QString &sub = {});

// ---------------------------------------------------------------------------------------------
// Inisial: a circle of radius `ukuran` in aksenLembut with up to two initials of `nama`,
// semibold in aksenTeks at 0.66 × ukuran.
class Inisial : public QWidget {
    Q_OBJECT

public:
    explicit Inisial(const QString &nama, int ukuran = 18, QWidget *parent = nullptr);

    // The initials of a name: the upper-cased first characters of its first two words (words
    // are split at runs of white space); empty for a blank name.
    static QString dariNama(const QString &nama);
    // The initials shown.
    const QString &huruf() const { return _huruf; }
    int ukuran() const { return _ukuran; }

    QSize sizeHint() const override { return {2 * _ukuran, 2 * _ukuran}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString _huruf;
    int _ukuran;
};

// ---------------------------------------------------------------------------------------------
// Stepper2: a box in isian with the label, a minus button, the value and a plus button. Minus is
// enabled when `aktif` and the value is above `min`, plus when `aktif` and the value is below
// `maks`; they call onChanged with the value one lower or higher, kept within [min, maks].
class Stepper2 : public QWidget {
    Q_OBJECT

public:
    Stepper2(const QString &label, int nilai, int min, int maks, bool aktif, std::function<void(int)> onChanged,
             QWidget *parent = nullptr);

    int nilai() const { return _nilai; }
    // Shows another value (the caller's new state) and updates the buttons.
    void setNilai(int nilai);
    int minimal() const { return _min; }
    int maks() const { return _maks; }
    bool aktif() const { return _aktif; }
    bool bolehKurang() const;
    bool bolehTambah() const;
    KontrolKlik *tombolKurang() const { return _kurang; }
    KontrolKlik *tombolTambah() const { return _tambah; }
    // The colour the value is written in (teks when active, teksRedup otherwise).
    QColor warnaNilai() const;
    // As a tap on minus or plus does (nothing when that button is disabled).
    void kurang();
    void tambah();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void _segarkan();
    int _nilai;
    int _min;
    int _maks;
    bool _aktif;
    std::function<void(int)> _onChanged;
    TeksTema *_teksNilai;
    KontrolKlik *_kurang;
    KontrolKlik *_tambah;
};

// ---------------------------------------------------------------------------------------------
// ChipPil: a selectable pill chip: optional dot, optional icon, the label and an optional value
// after it. A tap calls onTap, also on the selected chip.
struct GayaChipPil {
    WarnaTema latarPilih = &Tok::teks;
    WarnaTema isiPilih = &Tok::latarHalaman; // content of the selected chip
    WarnaTema latar = &Tok::permukaan;
    qreal opasitasLatar = 0.85;
    WarnaTema isi = &Tok::teks;
    std::optional<WarnaTema> garis = WarnaTema(&Tok::garis); // none: no border
    qreal ukuranTeks = 13;
    int bobot = 500;      // label weight when not selected
    int bobotPilih = 600; // when selected
    int tinggi = 34;
    // The dot's colour (none: the colour of the chip's content).
    std::optional<WarnaTema> warnaTitik;

    static const GayaChipPil &bawaan()
    {
        static const GayaChipPil s;
        return s;
    }
    // The group chips of the search picker: accent fill when selected, isian otherwise, no
    // border.
    static GayaChipPil grup()
    {
        GayaChipPil s;
        s.latarPilih = &Tok::aksen;
        s.isiPilih = &Tok::diAtasAksen;
        s.latar = &Tok::isian;
        s.opasitasLatar = 1;
        s.garis.reset();
        s.ukuranTeks = 12.5;
        s.bobotPilih = 500;
        return s;
    }
};

class ChipPil : public KontrolKlik {
    Q_OBJECT

public:
    ChipPil(const QString &label, bool dipilih, std::function<void()> onTap,
            std::optional<QString> jumlah = std::nullopt, const QString &ikon = {}, bool titik = false,
            QWidget *parent = nullptr, const GayaChipPil &st = GayaChipPil::bawaan());

    const QString &label() const { return _label; }
    bool dipilih() const { return _dipilih; }
    // Changes the selection, animating fill and border over 180 ms.
    void setDipilih(bool dipilih);
    void klik();
    // A delete action: a close mark after the label (tooltip "Hapus"); a click on it runs
    // `onHapus` instead of the tap action.
    void setAksiHapus(std::function<void()> onHapus);
    bool bisaHapus() const { return static_cast<bool>(_onHapus); }
    // Runs the delete action (as a click on the close mark does).
    void hapus();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void diklik() override;
    void mousePressEvent(QMouseEvent *e) override;
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *) override;

private:
    QFont _fontLabel(bool pilih) const;
    QFont _fontJumlah() const;
    QRectF _kotakHapus() const;
    QString _label;
    bool _dipilih;
    std::function<void()> _onTap;
    std::function<void()> _onHapus;
    bool _tekanHapus = false;
    std::optional<QString> _jumlah;
    QString _ikon;
    bool _titik;
    GayaChipPil _st;
    NilaiBergerak _t;
};

// ---------------------------------------------------------------------------------------------
// SegmenPil: a segmented pill chooser. A tap on a segment calls onChanged with its text, also
// when it is selected. When given less width than it needs, the track scrolls horizontally
// (wheel or drag).
class SegmenPil : public QWidget {
    Q_OBJECT

public:
    SegmenPil(const QStringList &pilihan, const QString &nilai, std::function<void(const QString &)> onChanged,
              QWidget *parent = nullptr);

    const QStringList &pilihan() const { return _pilihan; }
    const QString &nilai() const { return _nilai; }
    // Selects another option (animated over 300 ms).
    void setNilai(const QString &nilai);
    // The rectangle of segment i in widget coordinates (scroll included).
    QRectF rectSegmen(int i) const;
    // The width the track needs.
    int lebarAlami() const;
    qreal geser() const { return _geser; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QFont _font(bool pilih) const;
    QList<qreal> _lebar() const;
    int _tinggi() const;
    int _indeksDi(QPointF pos) const;
    void _setGeser(qreal g);

    QStringList _pilihan;
    QString _nilai;
    std::function<void(const QString &)> _onChanged;
    NilaiBergerak _posisi; // the indicator's index, animated
    qreal _geser = 0;
    std::optional<QPointF> _tekan;
    qreal _geserAwal = 0;
    bool _seret = false;
};

// ---------------------------------------------------------------------------------------------
// PickerField: a read-only form field showing a value and opening a picker on tap. Enabled only
// with an onTap. The surrounding form calls validasi(); the field never validates by itself,
// except that after a tap, while an error is shown, it validates again.
class PickerField : public KontrolKlik {
    Q_OBJECT

public:
    using Validator = std::function<std::optional<QString>()>;
    using OnTap = std::function<QCoro::Task<void>()>;

    PickerField(const QString &label, std::optional<QString> nilai, const QString &hint, const QString &ikon,
                OnTap onTap = {}, Validator validator = {}, QWidget *parent = nullptr);

    void setNilai(std::optional<QString> nilai);
    const std::optional<QString> &nilai() const { return _nilai; }
    // Runs the validator and shows its text as the error; true when there is none.
    bool validasi();
    const std::optional<QString> &galat() const { return _galat; }
    // As a tap does: waits for onTap, then validates again when an error is shown.
    QCoro::Task<void> ketuk();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void diklik() override;
    bool bolehTekan() const override { return static_cast<bool>(_onTap); }
    void paintEvent(QPaintEvent *) override;

private:
    QString _label;
    std::optional<QString> _nilai;
    QString _hint;
    QString _ikon;
    OnTap _onTap;
    Validator _validator;
    std::optional<QString> _galat;
};

// ---------------------------------------------------------------------------------------------
// The date picker: a calendar titled `judul` between `pertama` and `terakhir`, opened on `awal`
// (today when invalid, either kept within the bounds), with "Batal" and "Pilih"; a tap on a day
// picks it. Nothing when cancelled (also by a tap outside).
QCoro::Task<std::optional<QDate>> dialogTanggal(QWidget *konteks, QString judul, QDate awal, QDate pertama,
                                                QDate terakhir);

// ---------------------------------------------------------------------------------------------
// DateField: a field with a calendar icon and the date as dmy; a tap on an enabled field opens
// a date picker between `awal` (1 January 2020 unless given) and `akhir` (1 January 2100 unless
// given). A picked date goes to onChanged; cancelling does nothing.
class DateField : public KontrolKlik {
    Q_OBJECT

public:
    DateField(const QString &label, const QDate &nilai, bool aktif, std::function<void(const QDate &)> onChanged,
              std::optional<QDate> awal = std::nullopt, std::optional<QDate> akhir = std::nullopt,
              QWidget *parent = nullptr);

    const QDate &nilai() const { return _nilai; }
    void setNilai(const QDate &nilai);
    QDate awal() const { return _awal.value_or(QDate(2020, 1, 1)); }
    QDate akhir() const { return _akhir.value_or(QDate(2100, 1, 1)); }
    // A field that may be empty: without a date it shows `teks` in the muted colour, and the
    // picker opens on `bukaPada`.
    void setKosong(const QString &teks, const QDate &bukaPada);
    // Opens the date picker (as a tap does).
    QCoro::Task<void> buka();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void diklik() override;
    bool bolehTekan() const override { return _aktif; }
    void paintEvent(QPaintEvent *) override;

private:
    QString _label;
    QDate _nilai;
    bool _aktif;
    std::function<void(const QDate &)> _onChanged;
    std::optional<QDate> _awal;
    std::optional<QDate> _akhir;
    std::optional<std::pair<QString, QDate>> _kosong;
};

} // namespace lotwise
