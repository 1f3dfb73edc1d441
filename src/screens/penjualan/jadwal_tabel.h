#pragma once

// The parts of the payment-schedule step: the schedule table with its row editing and the
// manual-schedule summary, and the deposit panel with its item rows and deposit schedule.
// Like the step, they hold no state of their own beyond their widgets: they read the sale of
// the context they were last refreshed with and change it only through its operations.
//
// Rows are reused: a refresh with the same number of rows only updates their texts; rows are
// made or dropped at the end when the number changes.

#include "models/penjualan.h"
#include "screens/penjualan/dialog_termin.h"
#include "screens/penjualan/form_view.h"

#include <QCoroTask>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QBoxLayout;
class QVBoxLayout;

namespace lotwise {

class DateField;
class IkonBulat;
class Panel;
class Pill;
class PickerField;
class Stepper2;
class TeksTema;
class Tombol;

namespace penjualan {

// Changes the schedule row at `posisi`: turns an automatic schedule manual first (seeded with
// the automatic rows), then sets the row's kind and, when given, its due date and its amount
// (empty when below 1), and refreshes the form. A position outside the manual rows changes
// nothing but the manual switch.
void ubahTermin(const FormCtx &ctx, qsizetype posisi, const JenisBayar &jenis,
                std::optional<qint64> jumlah = std::nullopt, std::optional<QDate> tempo = std::nullopt);
// The column cells of the wide schedule table (header, rows and total alike): the term column as
// wide as its caption at least, the others by weights 3, 3, 2, 3, 2, 3 across the rest of the
// width inside the side padding.
QList<QRectF> kolomJadwal(qreal lebar, qreal y, qreal tinggi);
// The font of the schedule table's column captions.
QFont hurufKepalaJadwal();

// Applies the term dialog's result to the row at `posisi`: deleting it (manual first) or
// ubahTermin with its kind, amount and date.
void terapkanHasilTermin(const FormCtx &ctx, qsizetype posisi, const HasilTermin &hasil);

// The kind cell of a schedule row: the kind's pill, and while editable a drop-down arrow that
// opens the menu of the five kinds below it.
class SelJenis : public QWidget {
    Q_OBJECT

public:
    using Pilih = std::function<void(const JenisBayar &)>;

    explicit SelJenis(Pilih pilih, QWidget *parent = nullptr);
    void setIsi(const QString &label, const QString &kode, bool bisaUbah);
    Pill *pill() const { return _pill; }
    bool bisaUbah() const { return _bisaUbah; }
    // Opens the kind menu (as a tap does); nothing while not editable.
    void bukaMenu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    Pilih _pilih;
    QString _label;
    QString _kode;
    bool _bisaUbah = false;
    bool _tekan = false;
    Pill *_pill = nullptr;
};

// One row of the schedule table, painted; in a narrow window a two-line block.
class BarisJadwal : public QWidget {
    Q_OBJECT

public:
    using Klik = std::function<void(int posisi)>;
    using PilihJenis = std::function<void(int posisi, const JenisBayar &)>;

    BarisJadwal(Klik klik, PilihJenis pilihJenis, QWidget *parent = nullptr);
    // Shows `baris` at `posisi`; repaints only when something changed.
    void setIsi(int posisi, const TerminRow &baris, bool bisaUbah, bool sempit, bool garisAtas);
    const TerminRow &baris() const { return _baris; }
    int posisi() const { return _posisi; }
    SelJenis *selJenis() const { return _jenis; }
    // The texts of the cells as painted (term, date, percent, nominal, VAT, amount).
    QStringList teksSel() const;
    // The areas that open the term dialog, in this widget's coordinates (none while locked).
    QList<QRect> areaKlik() const;
    // As a tap on an editable cell does.
    void klik();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    QList<QRectF> _sel() const; // the seven column cells (wide)
    void _tataJenis();
    // Draws cell text `i` aligned in `r` from its laid-out form, laid out again only when its
    // text or font changed (a keystroke repaints every row); gives the width drawn.
    qreal _lukisSel(QPainter &p, int i, const QString &teks, const QFont &f, const QRectF &r, Qt::Alignment align,
                    const QColor &warna);

    struct TeksSel {
        QStaticText statis;
        QFont font;
        bool siap = false;
    };
    std::array<TeksSel, 8> _teksSel;

    Klik _klik;
    PilihJenis _pilihJenis;
    int _posisi = -1;
    TerminRow _baris;
    bool _bisaUbah = false;
    bool _sempit = false;
    bool _garisAtas = false;
    bool _hover = false;
    int _tekan = -1;
    SelJenis *_jenis = nullptr;
};

// Under a manual schedule: how its rows compare with what must be paid, and the buttons
// "Tambah Termin" and "Kembalikan Otomatis".
class RingkasManual : public QWidget {
    Q_OBJECT

public:
    enum class Status { pas, umBeda, lebih, kurang };

    explicit RingkasManual(QWidget *parent = nullptr);
    void segarkan(const FormCtx &ctx);
    Status status() const { return _status; }
    QString teksStatus() const;
    Tombol *tombolTambah() const { return _tambah; }
    Tombol *tombolOtomatis() const { return _otomatis; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void _tata();
    FormCtx _ctx;
    Status _status = Status::pas;
    QBoxLayout *_lapis;
    QWidget *_kotak;
    TeksTema *_teks;
    QWidget *_tombol;
    Tombol *_tambah;
    Tombol *_otomatis;
    bool _sempit = false;
};

// The panel "Jadwal Pembayaran": header, one row per schedule row, the total line and, while
// the schedule is manual, RingkasManual. Its height follows added or removed rows. It holds
// nothing but its Panel, edge to edge, so a TataKartu places it as a card.
class TabelJadwal : public QWidget {
    Q_OBJECT

public:
    TabelJadwal(const FormCtx &ctx, const QList<TerminRow> &baris, qint64 nomPpn, QWidget *parent = nullptr);
    void segarkan(const FormCtx &ctx, const QList<TerminRow> &baris, qint64 nomPpn);

    QString subjudul() const;
    const QList<BarisJadwal *> &barisWidget() const { return _widgetBaris; }
    bool kosong() const { return _baris.isEmpty(); }
    // The texts of the total line as painted; empty without rows.
    QStringList teksTotal() const;
    RingkasManual *ringkas() const { return _ringkas; }
    QWidget *pesanKosong() const { return _kosong; }
    bool sempit() const { return _sempit; }
    // Opens the term dialog for the row at `posisi` and applies its result.
    QCoro::Task<void> dialogTermin(int posisi);
    bool dialogTerbuka() const { return _dialogTerbuka; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void _terapkan();
    FormCtx _ctx;
    QList<TerminRow> _baris;
    qint64 _nomPpn = 0;
    bool _sempit = false;
    bool _dialogTerbuka = false;
    Panel *_panel;
    TeksTema *_subjudul = nullptr;
    QWidget *_isi;
    QWidget *_kepala;
    QWidget *_wadahBaris;
    QVBoxLayout *_lapisBaris;
    QList<BarisJadwal *> _widgetBaris;
    QWidget *_total;
    QWidget *_kosong;
    RingkasManual *_ringkas;
    QVariantAnimation _tinggi;
};

// The deposit schedule: header, one line per deposit row and the closing "TOTAL TITIPAN".
class TabelTitipan : public QWidget {
    Q_OBJECT

public:
    explicit TabelTitipan(QWidget *parent = nullptr);
    void setBaris(const QList<BarisTitipan> &baris);
    const QList<BarisTitipan> &baris() const { return _baris; }
    qint64 total() const;
    QString teksTotal() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QList<BarisTitipan> _baris;
};

class PanelTitipan;

// One deposit item: kind, total amount, delete button, instalments and first due date. It
// keeps its own copy of the amount text, so it stays valid however the sale's list of items
// moves; the copy and the item are kept equal in both directions.
class BarisInputTitipan : public QWidget {
    Q_OBJECT

public:
    BarisInputTitipan(PanelTitipan *panel, const FormCtx &ctx, int indeks, QWidget *parent = nullptr);
    ~BarisInputTitipan() override;
    void segarkan(const FormCtx &ctx, int indeks, bool garisAtas);
    bool validasi();

    int indeks() const { return _indeks; }
    PickerField *fieldJenis() const { return _fieldJenis; }
    IsianForm *isianNominal() const { return _isianNominal; }
    IkonBulat *tombolHapus() const { return _hapus; }
    Stepper2 *stepperTermin() const { return _termin; }
    DateField *fieldMulai() const { return _mulai; }
    // The kinds offered: the loaded kinds, followed by the item's own kind when none of them
    // has its id.
    QList<JenisTitipan> pilihanJenis() const;
    // As choosing a kind from the drop-down does.
    void pilihJenis(const QString &id);
    // Opens the kind drop-down.
    void bukaMenuJenis();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    ItemTitipan *_item() const;
    void _tata();
    void _bangunTermin();
    void _bangunMulai();

    PanelTitipan *_panel;
    FormCtx _ctx;
    int _indeks;
    bool _garisAtas = false;
    bool _terkunci = false;
    bool _sempit = false;
    std::unique_ptr<TeksIsian> _nominal;
    QBoxLayout *_lapis;
    PickerField *_fieldJenis;
    IsianForm *_isianNominal;
    IkonBulat *_hapus;
    QWidget *_wadahTermin;
    QWidget *_wadahMulai;
    Stepper2 *_termin = nullptr;
    DateField *_mulai = nullptr;
    QDate _awalMulai;
};

// The panel "Uang Titipan" (nothing but its Panel, edge to edge: a card to TataKartu).
class PanelTitipan : public QWidget {
    Q_OBJECT

public:
    explicit PanelTitipan(const FormCtx &ctx, QWidget *parent = nullptr);
    void segarkan(const FormCtx &ctx);
    bool validasi();

    const QList<BarisInputTitipan *> &barisWidget() const { return _widgetBaris; }
    TabelTitipan *tabel() const { return _tabel; }
    Tombol *tombolTambah() const { return _tambah; }
    TeksTema *pesanGalat() const { return _galat; }
    TeksTema *pesanKosong() const { return _kosong; }
    bool memuatJenis() const { return _memuat; }
    const QList<JenisTitipan> &jenis() const { return _jenis; }
    const FormCtx &ctx() const { return _ctx; }

    // Removes the item of this row (its widget first) and refreshes.
    void hapus(BarisInputTitipan *baris);
    void tambah();

private:
    QCoro::Task<void> _muatJenis();

    FormCtx _ctx;
    bool _memuat = false;
    QList<JenisTitipan> _jenis;
    std::optional<QString> _galatJenis;
    Panel *_panel;
    TeksTema *_galat;
    TeksTema *_kosong;
    QWidget *_wadahBaris;
    QVBoxLayout *_lapisBaris;
    QList<BarisInputTitipan *> _widgetBaris;
    Tombol *_tambah;
    TabelTitipan *_tabel;
};

} // namespace penjualan
} // namespace lotwise
