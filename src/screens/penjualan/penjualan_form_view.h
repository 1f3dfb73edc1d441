#pragma once

// The form of one sale of the sales-entry batch, as the screen shows it: the title row with the
// sale's state, the result of its last send, the booking header (project, booking date, booking
// number), the three-step bar, the problems of the current step and the current step's view.
// Also the binding of the suggestion field the customer step uses for the profession description.
//
// The view is made once per shown sale with the screen's context; the screen calls segarkan with
// a fresh context on every change. The view updates its parts in place and makes a step view only
// when the sale moves to another step, so the field that has the focus is never rebuilt.

#include "screens/penjualan/form_view.h"
#include "theme.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/saran_field.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace lotwise::penjualan {

// ---------------------------------------------------------------------------------------------
// What the parts show, worked out from the sale.

// A text with the colour token it is written in.
struct TeksWarna {
    QString teks;
    QColor Tok::*warna = &Tok::teks;
};

// The state pill of the title row: "Siap dikirim", "Draft", "Mengirim…", "Terkirim" or "Gagal".
TeksWarna pilStatus(const PenjualanInput &item);
// The line under the title: "dari <jumlah>", the unit's "<block> · <cluster>" and the customer
// name, joined by "  ·  ".
QString subjudulPenjualan(const PenjualanInput &item, int jumlah);

// The send-result banner; nothing when the sale carries no message of a send.
struct IsiBanner {
    QString teks;
    QColor Tok::*warna = &Tok::bahaya;
    QString ikon;
};
std::optional<IsiBanner> isiBanner(const PenjualanInput &item);

// True when the user may type the booking number: manual entry, or a failed automatic number.
bool nomorBisaDiketik(const PenjualanInput &item);
// The line under the booking number and its colour.
TeksWarna barisNomor(const PenjualanInput &item);

// One entry of the project menu.
struct EntriProyek {
    QString id;
    QString label;
    bool bisaDipilih = true;

    bool operator==(const EntriProyek &) const = default;
};
// The project menu: first the sale's own project when the loaded list does not hold it
// ("<name>  ·  tanpa akses", not choosable), then every listed project in order.
QList<EntriProyek> entriProyek(const DaftarProyek &daftar, const std::optional<Proyek> &dipilih);
// The line under the project field: while the list loads, or when it came back empty.
std::optional<QString> barisProyek(const DaftarProyek &daftar);
// "Akun Anda tidak punya akses ke proyek ini" when the sale's project is not in the loaded list.
std::optional<QString> galatAksesProyek(const DaftarProyek &daftar, const std::optional<Proyek> &dipilih);

// The label of a step: long from 720 logical pixels of window width on, short below.
QString labelLangkah(TabForm tab, bool sempit);

// What the badge of a step holds, first case that holds: complete (tick), flagged (problem count
// in red), current (number on the accent), otherwise (number on the surface, ringed).
enum class Lencana { lengkap, ditandai, aktif, biasa };

struct TampilanLangkah {
    Lencana lencana = Lencana::biasa;
    QString isiLencana; // the number or problem count; empty for the tick
    QString keadaan;    // the state line
    QColor Tok::*warnaKeadaan = &Tok::teksRedup;

    bool operator==(const TampilanLangkah &) const = default;
};
TampilanLangkah tampilanLangkah(int nomor, bool aktif, bool lengkap, int masalah, bool tampilMasalah, bool sempit);

// ---------------------------------------------------------------------------------------------
// One step of the step bar: the badge, the label and the state line. A tap runs onTap.
class SegmenLangkah : public KontrolKlik {
    Q_OBJECT

public:
    struct Isi {
        int nomor = 1;
        QString label;
        bool aktif = false;
        bool lengkap = false;
        int masalah = 0;
        bool tampilMasalah = false;
    };

    explicit SegmenLangkah(std::function<void()> onTap, QWidget *parent = nullptr);

    // Shows new inputs; the first ones show at once, later changes animate.
    void setIsi(const Isi &isi, bool sempit);
    const Isi &isi() const { return _isi; }
    bool sempit() const { return _sempit; }
    const TampilanLangkah &tampilan() const { return _tampil; }
    QColor warnaLencana() const;
    // "Langkah <nomor>: <label>, <state line>".
    QString namaAkses() const;
    // As a tap does.
    void klik();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void diklik() override { klik(); }
    void keadaanBerubah() override;
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *) override;

private:
    QColor _isiLencana(Lencana l, const Tok &t) const;

    std::function<void()> _onTap;
    Isi _isi;
    bool _sempit = false;
    bool _pernah = false;
    TampilanLangkah _tampil;
    TampilanLangkah _tampilLama;
    NilaiBergerak _hover;
    NilaiBergerak _tekan;
    NilaiBergerak _aktif;
    NilaiBergerak _ganti;  // badge content and fill: 0 → 1 after a change
    NilaiBergerak _ukuran; // badge diameter
    NilaiBergerak _baris;  // state line: 0 → 1 after a change
};

// The step bar: three equal steps on a strip in isian, a box in permukaan behind the current one
// sliding to it over 300 ms.
class BilahLangkah : public QWidget {
    Q_OBJECT

public:
    explicit BilahLangkah(QWidget *parent = nullptr);

    void segarkan(const FormCtx &ctx, bool sempit);
    SegmenLangkah *segmen(TabForm tab) const { return _segmen[int(tab)]; }
    // The index the box stands at now (animated).
    qreal posisiKotak() const { return _posisi.nilai(); }
    // The box's rectangle at its target.
    QRectF rectKotak() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void _tata();

    SegmenLangkah *_segmen[3] = {};
    std::function<void(TabForm)> _pilihTab;
    bool _pernah = false;
    std::optional<bool> _sempit;
    int _indeks = 0;
    NilaiBergerak _posisi;
};

// ---------------------------------------------------------------------------------------------
// Gives a suggestion field (widgets/saran_field.h) the sale's lock and the context's berubah; the
// customer step calls it on every refresh.
void segarkanSaran(SaranField &field, const FormCtx &ctx);

// ---------------------------------------------------------------------------------------------
// Makes the view of a step; the screen passes the real step views.
using PembuatLangkah = std::function<LangkahForm *(const FormCtx &, TabForm, QWidget *)>;

// The form of one sale.
class PenjualanFormView : public QWidget {
    Q_OBJECT

public:
    using PembuatLangkah = penjualan::PembuatLangkah;

    PenjualanFormView(const FormCtx &ctx, PembuatLangkah pembuat, QWidget *parent = nullptr);
    ~PenjualanFormView() override;

    // Shows the sale as the new context has it.
    void segarkan(const FormCtx &ctx);
    // Checks the header fields and the current step (the form shows its checks); true when all
    // pass.
    bool validasi();

    const FormCtx &ctx() const { return _ctx; }
    // The current step's view (null when the maker gave none).
    LangkahForm *langkah() const;
    BilahLangkah *bilahLangkah() const;

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    struct Bagian;

    void _tataUkuran();

    FormCtx _ctx;
    PembuatLangkah _pembuat;
    std::unique_ptr<Bagian> _b;
};

} // namespace lotwise::penjualan
