#pragma once

// The cart of the sales-entry form: the overview of the batch. One row per sale with its
// customer, unit, total and send status, the count of complete sales with a progress bar, the
// money totals of the batch and the button that sends the whole batch. Two presentations share
// the rows, the status rule and the summary block: the side panel at the right of the form
// (KeranjangPanel, which collapses to a narrow strip) and the content of the bottom sheet of a
// narrow window (LembarKeranjang).
//
// The cart keeps no state of the batch. The screen makes it once and calls segarkan(data) on
// every change; it updates in place and reuses its rows while the number of sales stays the
// same. It also listens to the sales' booking number, note, customer and price texts itself,
// so that typing in a text field that does not refresh the form still shows in the cart at
// once. Every action is handed back to the screen through the callbacks of DataKeranjang.

#include "models/penjualan.h"
#include "theme.h"
#include "widgets/bilah_progres.h"
#include "widgets/kontrol.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace lotwise {

class AngkaAnimasi;
class IndikatorPutar;
class TeksTema;

namespace penjualan {

// Everything the cart shows and does, given by the form screen.
struct DataKeranjang {
    // The sales in batch order. The screen owns them; they must outlive the cart (the cart
    // listens to their texts until it is deleted or given another batch).
    QList<PenjualanInput *> batch;
    int indeks = 0;        // the current sale
    bool mengirim = false; // a send (or the saving of changes) is running
    bool ciut = false;     // the side panel is collapsed (the sheet ignores it)
    QString labelAkun;     // the company label (labelPerusahaan)

    std::function<void()> toggleCiut;
    std::function<void(int)> pilih; // make the sale at this index the current one
    std::function<void()> kirimSemua;
    // The sheet only: closes the sheet; called before pilih and kirimSemua.
    std::function<void()> tutupLembar;
};

// The send status of one sale as the cart shows it: label and colour.
struct StatusKeranjang {
    QString label;
    WarnaTema warna = &Tok::teksRedup;
};
// failed "Gagal" (bahaya), success "Terkirim" (sukses), sending "Mengirim" (aksenTeks), a draft
// that is complete "Siap" (aksenTeks), else "Draft" (teksRedup).
StatusKeranjang statusKeranjang(KirimStatus status, bool lengkap);
// A sale whose last send left its outcome unknown reads "Belum pasti" (peringatan).
StatusKeranjang statusKeranjang(const PenjualanInput &item, bool lengkap);
inline StatusKeranjang statusKeranjang(const PenjualanInput &item)
{
    return statusKeranjang(item, item.lengkap());
}

// The counts the cart derives from the batch.
struct HitungKeranjang {
    int n = 0;
    int siap = 0;          // sales ready to send (PenjualanInput::siapDikirim)
    int lengkap = 0;       // complete sales, refused ones included
    int terkirim = 0;      // sales whose status is success
    int sisa = 0;          // n − terkirim
    bool modeUbah = false; // a sale of the batch edits an existing booking
    double fraksi = 0;     // siap ÷ n, 0 for an empty batch

    // Send all is offered: nothing is being sent and at least one sale is left.
    bool bolehKirim(bool mengirim) const { return !mengirim && sisa >= 1; }
};
HitungKeranjang hitungKeranjang(const QList<PenjualanInput *> &batch);

// The label of the send button.
QString labelKirim(bool mengirim, bool modeUbah, int sisa);
// The status line of the side panel ("<siap> dari <n> siap dikirim"; in edit mode "Lengkapi
// data dulu" or "Perubahan siap disimpan") and the text at its right ("" while nothing is sent).
QString teksStatusPanel(const HitungKeranjang &h);
QString teksTerkirim(const HitungKeranjang &h);
// "<name> · <code>", or the code alone when the name is empty.
QString labelPerusahaan(const QString &nama, const QString &kode);
// The title of a sale's row: the trimmed customer name, "Penjualan <nomor>" when it is empty.
QString judulItem(const PenjualanInput &item, int nomor);
// "Belum pilih unit", or "<blok> · <cluster with each word capitalised>".
QString unitItem(const PenjualanInput &item);

// The look of a number badge.
struct GayaBulatanItem {
    WarnaTema isi = &Tok::isian;
    std::optional<QColor> cincin; // the 2 px ring, none when absent
    bool centang = false;         // a white check mark instead of the number
    WarnaTema warnaNomor = &Tok::teksSekunder;
};
GayaBulatanItem gayaBulatan(KirimStatus status, bool lengkap, bool dipilih, const Tok &t = Tok::aktif());

// ---------------------------------------------------------------------------------------------
// The parts shared by both presentations.

class ItemKeranjang;
class ItemRingkas;
class TombolKirim;

// The head both presentations show over their rows: the title block (the bag icon, "Keranjang"
// and the subtitle) and the status line (the status at the left, the count sent at the right)
// over the progress bar.
struct KepalaKeranjang {
    TeksTema *subjudul = nullptr;
    TeksTema *status = nullptr;
    TeksTema *kanan = nullptr; // hidden while it is empty
    BilahProgres *progres = nullptr;

    void isiStatus(const QString &teks, const QString &teksKanan, const HitungKeranjang &h);
    QString teksKanan() const;
};

// The summary block: the batch's sums, the total and the send button.
class RingkasanKeranjang : public QWidget {
    Q_OBJECT

public:
    explicit RingkasanKeranjang(bool sudutBawah, QWidget *parent = nullptr);
    void segarkan(const DataKeranjang &isi, const HitungKeranjang &h);

    // The rows shown, each as "<label>=<amount>" in their order ("Harga unit=Rp 1.000", ...).
    QStringList baris() const;
    qint64 total() const;
    // "Uang muka <amount>" when shown, else "".
    QString teksUangMuka() const;
    TombolKirim *tombol() const { return _tombol; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    class BarisJumlah;
    bool _sudutBawah;
    BarisJumlah *_harga;
    BarisJumlah *_diskon;
    BarisJumlah *_ppn;
    BarisJumlah *_biayaLain;
    AngkaAnimasi *_total;
    TeksTema *_uangMuka;
    TombolKirim *_tombol;
    std::function<void()> _kirim;
};

// The send button: full width, or a 46 × 46 circle. An upward arrow, or a turning circle while
// busy.
class TombolKirim : public KontrolKlik {
    Q_OBJECT

public:
    TombolKirim(bool bulat, std::function<void()> aksi, QWidget *parent = nullptr);
    void setKeadaan(const QString &label, bool sibuk, bool aktif);
    const QString &label() const { return _label; }
    bool sibuk() const { return _sibuk; }
    IndikatorPutar *putar() const { return _putar; }
    // As a click does (nothing while disabled).
    void klik();
    QSize sizeHint() const override;

protected:
    void diklik() override { klik(); }
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void _tata();

    bool _bulat;
    std::function<void()> _aksi;
    QString _label;
    bool _sibuk = false;
    IndikatorPutar *_putar;
};

// Listens to the texts of a batch that the cart shows (booking number, note, customer and
// price texts) and calls back once on the next turn of the event loop after changes: a
// keystroke the form answers with a refresh of its own then fills the cart only once.
class DengarBatch {
public:
    explicit DengarBatch(std::function<void()> berubah);
    ~DengarBatch();
    DengarBatch(const DengarBatch &) = delete;
    DengarBatch &operator=(const DengarBatch &) = delete;
    // Listens to this batch (only re-subscribes when the sales differ).
    void ikuti(const QList<PenjualanInput *> &batch);
    // The owner has just refilled from the batch: the changes reported so far need no call.
    void sudahSegar() { _nanti.stop(); }

private:
    void _lepas();
    std::function<void()> _berubah;
    QTimer _nanti;
    QList<PenjualanInput *> _batch;
    QList<std::pair<TeksIsian *, int>> _kunci;
};

// ---------------------------------------------------------------------------------------------
// The side panel. It sits at the right edge of the page at full height and keeps the 16 px
// margins to the page's top, right and bottom edges itself; its width follows the collapsed
// flag (344 open, 76 collapsed, plus those margins), moving over 300 ms.
class KeranjangPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int kLebarBuka = 344;
    static constexpr int kLebarCiut = 76;
    static constexpr int kTepi = 16;

    explicit KeranjangPanel(const DataKeranjang &isi, QWidget *parent = nullptr);
    ~KeranjangPanel() override;

    void segarkan(const DataKeranjang &isi);

    // The card's width now (animated) and the widget width for a card width.
    qreal lebarKartu() const { return _lebar; }
    static int lebarWidget(qreal lebarKartu);
    bool ciut() const { return _data.ciut; }
    bool beranimasi() const { return _anim.state() == QAbstractAnimation::Running; }

    // For the tests and the guide.
    const QList<ItemKeranjang *> &item() const { return _item; }
    const QList<ItemRingkas *> &itemRingkas() const { return _ringkas; }
    QWidget *isiBuka() const { return _buka; }
    QWidget *isiCiut() const { return _ciutIsi; }
    QString subjudul() const;
    QString teksPerusahaan() const;
    QString teksStatus() const;
    QString teksKanan() const;
    BilahProgres *progres() const { return _kepala.progres; }
    BilahProgres *progresCiut() const { return _progresCiut; }
    RingkasanKeranjang *ringkasan() const { return _ringkasan; }
    TombolKirim *tombolCiut() const { return _kirimCiut; }
    int lencana() const;
    // Runs toggle collapsed (as the toggle button does).
    void toggle();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    class Tombol;
    class Lencana;

    void _bangunBuka();
    void _bangunCiut();
    void _isiUlang();
    void _pilih(int i);
    void _segarkanBuka(const HitungKeranjang &h);
    void _segarkanCiut(const HitungKeranjang &h);
    void _bingkai(qreal t);
    void _tata();
    QRect _rectKartu() const;

    DataKeranjang _data;
    DengarBatch _dengar;
    qreal _lebar;
    qreal _lebarDari = 0;
    qreal _lebarKe = 0;
    QVariantAnimation _anim;
    bool _bukaKotor = false;
    bool _ciutKotor = false;

    QWidget *_klip;
    QWidget *_buka = nullptr;
    QWidget *_ciutIsi = nullptr;
    Tombol *_toggleBuka = nullptr;
    Tombol *_toggleCiut = nullptr;
    KepalaKeranjang _kepala;
    TeksTema *_perusahaan = nullptr;
    QVBoxLayout *_daftar = nullptr;
    QList<ItemKeranjang *> _item;
    RingkasanKeranjang *_ringkasan = nullptr;
    Lencana *_lencana = nullptr;
    BilahProgres *_progresCiut = nullptr;
    QVBoxLayout *_daftarCiut = nullptr;
    QList<ItemRingkas *> _ringkas;
    TombolKirim *_kirimCiut = nullptr;
};

// The content of the cart sheet of a narrow window, as tall as its content; the rows scroll
// when the sheet is given less height.
class LembarKeranjang : public QWidget {
    Q_OBJECT

public:
    explicit LembarKeranjang(const DataKeranjang &isi, QWidget *parent = nullptr);
    ~LembarKeranjang() override;

    void segarkan(const DataKeranjang &isi);

    const QList<ItemKeranjang *> &item() const { return _item; }
    QString subjudul() const;
    QString teksStatus() const;
    QString teksKanan() const;
    BilahProgres *progres() const { return _kepala.progres; }
    RingkasanKeranjang *ringkasan() const { return _ringkasan; }

    QSize sizeHint() const override;

private:
    void _isiUlang();
    void _pilih(int i);
    void _kirim();

    DataKeranjang _data;
    DengarBatch _dengar;
    KepalaKeranjang _kepala;
    QScrollArea *_gulir;
    QVBoxLayout *_daftar;
    QList<ItemKeranjang *> _item;
    RingkasanKeranjang *_ringkasan;
};

// A row of the cart's lists: a press and a release over it run its action.
class BarisKetuk : public QWidget {
    Q_OBJECT

public:
    explicit BarisKetuk(QWidget *parent = nullptr);
    // Runs the action, as a tap does.
    void klik();

protected:
    void setAksi(std::function<void()> aksi) { _aksi = std::move(aksi); }
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    std::function<void()> _aksi;
    bool _tekan = false;
};

// One sale in the list: badge, title, unit, total and status. A tap runs its action.
class ItemKeranjang : public BarisKetuk {
    Q_OBJECT

public:
    explicit ItemKeranjang(QWidget *parent = nullptr);
    ~ItemKeranjang() override;
    // Shows the sale at `nomor` (from 1); `aksi` runs on a tap.
    void setItem(int nomor, const PenjualanInput &item, bool lengkap, bool dipilih, std::function<void()> aksi);

    int nomor() const { return _nomor; }
    const QString &judul() const { return _judul; }
    const QString &unit() const { return _unit; }
    // The total as shown ("—" below 1).
    QString teksTotal() const;
    const StatusKeranjang &status() const { return _status; }
    bool dipilih() const { return _dipilih; }
    const GayaBulatanItem &bulatan() const { return _bulatan; }
    QWidget *pill() const { return _pill; }
    IndikatorPutar *putar() const { return _putar; }
    // Ends the appearing of a new status pill at once.
    void selesaikanAnimasi();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void _tataStatus();

    int _nomor = 0;
    QString _judul;
    QString _unit;
    qint64 _total = 0;
    StatusKeranjang _status;
    KirimStatus _kirim = KirimStatus::draft;
    bool _lengkap = false;
    bool _dipilih = false;
    GayaBulatanItem _bulatan;
    QWidget *_pill = nullptr;
    IndikatorPutar *_putar = nullptr;
    struct Gerak;
    std::unique_ptr<Gerak> _gerak;
};

// One sale in the collapsed strip: the large badge, centred, with the title and status as its
// tooltip. A tap runs its action.
class ItemRingkas : public BarisKetuk {
    Q_OBJECT

public:
    explicit ItemRingkas(QWidget *parent = nullptr);
    void setItem(int nomor, const PenjualanInput &item, bool lengkap, bool dipilih, std::function<void()> aksi);
    int nomor() const { return _nomor; }
    const GayaBulatanItem &bulatan() const { return _bulatan; }
    QSize sizeHint() const override { return {KeranjangPanel::kLebarCiut, 46}; }

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *) override;

private:
    int _nomor = 0;
    KirimStatus _kirim = KirimStatus::draft;
    bool _dipilih = false;
    GayaBulatanItem _bulatan;
};

} // namespace penjualan
} // namespace lotwise
