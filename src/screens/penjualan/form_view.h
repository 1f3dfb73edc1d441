#pragma once

// The form of one sale of the sales-entry batch: its context record, the three field makers
// every step uses, the base of the step views, and the view itself (title row, send-result
// banner, booking header, step bar, problem box and the current step).
//
// The screen owns the batch and rebuilds by calling segarkan(ctx) on the view it shows; the
// view passes the fresh context down to the current step. Input fields are made once per
// view and keep their focus across refreshes: a refresh only updates what is derived (texts,
// totals, problems, enabled states) and rebuilds the parts whose structure changed.

#include "models/master.h"
#include "models/penjualan.h"

#include <QCoroTask>
#include <QDate>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace lotwise {

class MasterData;
class TeksTema;

namespace penjualan {

// The screen's fetch of the accessible projects: pending, failed or loaded.
struct DaftarProyek {
    bool memuat = true;
    std::optional<QString> galat;
    QList<Proyek> isi;
};

// What the view and the step views know of the screen. Built afresh by the screen on every
// refresh; it owns nothing. Every operation acts on the sale current on the screen when it
// runs.
struct FormCtx {
    PenjualanInput *item = nullptr;
    int nomor = 1;  // position of the sale in the batch, from 1
    int jumlah = 1; // number of sales in the batch
    MasterData *master = nullptr;
    const DaftarProyek *semuaProyek = nullptr;
    bool tampilMasalah = false;

    // For every other sale of the batch holding a unit: its sprop_id → its position (from 1).
    std::function<QMap<QString, int>()> unitDipakai;
    std::function<void()> muatUlangProyek;
    std::function<QCoro::Task<void>()> ambilNomor;
    std::function<void()> isiManual;
    std::function<QCoro::Task<void>()> muatHarga;
    // Something in the sale changed: the screen refreshes the form, the cart and the drafts.
    std::function<void()> berubah;
    std::function<void(const Proyek &)> pilihProyek;
    std::function<void(const QDate &)> pilihTanggal;
    std::function<void(const Unit &)> pilihUnit;
    std::function<void(const CaraBayar &)> pilihCaraBayar;
    std::function<void(TabForm)> pilihTab;

    // True while the sale is being sent or once it was sent.
    bool locked() const;
    // Calls berubah when set.
    void segarkan() const;
};

// The required-field check of the form: "Wajib diisi" for an empty or blank text.
std::optional<QString> wajib(const QString &teks);

// One input field of the form: label, optional icon, the editor (one line or several),
// optional prefix and suffix, a note under it and the error line. It edits a TeksIsian of the
// sale in both directions: typing writes the text at once, and a text set by the sale (a
// percentage worked out into an amount) shows in the editor. The TeksIsian must outlive the
// field (the screen deletes its views before the batch).
class IsianForm : public QWidget {
    Q_OBJECT

public:
    using Validator = std::function<std::optional<QString>(const QString &)>;

    enum class Jenis { teks, angka, uang, persen };

    struct Opsi {
        Jenis jenis = Jenis::teks;
        QString label;
        QString ikon; // Material ligature, or empty
        std::optional<QString> hint;
        std::optional<QString> catatan; // note under the field (up to two lines)
        QString prefix;
        QString suffix;
        int maxLines = 1;
        bool tebal = false; // semibold amount with tabular digits
        Validator validator;
        // The validator is a range check that shows its message at once, not only once the
        // form shows its checks.
        bool cekLangsung = false;
        std::function<void(const QString &)> onChanged;
        bool segarkanForm = false; // a change refreshes the form after onChanged
    };

    IsianForm(const FormCtx &ctx, TeksIsian &teks, Opsi opsi, QWidget *parent = nullptr);
    ~IsianForm() override;

    // Applies the lock of the sale and, while the form shows its checks, validates.
    void segarkan(const FormCtx &ctx);
    // Runs the validator and shows its text; true when there is none.
    bool validasi();
    const std::optional<QString> &galat() const { return _galat; }
    void setCatatan(const std::optional<QString> &catatan);

    QString teks() const;
    bool terkunci() const { return _terkunci; }
    QSize sizeHint() const override;
    // The one-line editor, or nullptr for a multi-line field.
    QLineEdit *lineEdit() const { return _baris; }
    QPlainTextEdit *textEdit() const { return _area; }

protected:
    void changeEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void tulisKeEditor(const QString &teks);
    void diketik(const QString &teks);
    void terapkanGaya();

    TeksIsian *_sumber;
    QMetaObject::Connection _pantauFokus;
    int _kunciDengar = 0;
    Opsi _opsi;
    std::function<void()> _berubah;
    bool _validasiOtomatis = false;
    bool _terkunci = false;
    bool _menulis = false;
    std::optional<QString> _galat;
    std::optional<QString> _tolak; // why the last keystroke was refused, until the next edit
    TeksTema *_label = nullptr;
    QWidget *_kotak = nullptr;
    QLineEdit *_baris = nullptr;
    QPlainTextEdit *_area = nullptr;
    TeksTema *_catatan = nullptr;
    TeksTema *_teksGalat = nullptr;
};

// A text field. angka: only the digits 0-9 can be typed.
struct OpsiTeks {
    bool angka = false;
    std::optional<QString> hint;
    int maxLines = 1;
    std::function<void(const QString &)> onChanged;
    bool wajibIsi = false;
};
IsianForm *teks(const FormCtx &ctx, TeksIsian &teks, const QString &label, const QString &ikon, OpsiTeks opsi = {},
                QWidget *parent = nullptr);

// A money field: "Rp " prefix, thousands grouping while typing, at most kMaksDigitNominal
// digits (a refused keystroke says so under the field); a change refreshes the form.
struct OpsiUang {
    std::optional<QString> catatan;
    std::function<void(const QString &)> onChanged;
    IsianForm::Validator validator;
    bool cekLangsung = false; // the validator's message shows at once
    bool wajibIsi = false;    // the mark only
};
IsianForm *uang(const FormCtx &ctx, TeksIsian &teks, const QString &label, OpsiUang opsi = {},
                QWidget *parent = nullptr);

// A percent field: "%" suffix, only [0-9.,] can be typed; a change runs onChanged, then
// refreshes the form.
IsianForm *persen(const FormCtx &ctx, TeksIsian &teks, const QString &label,
                  std::function<void(const QString &)> onChanged, QWidget *parent = nullptr);

// The base of the three step views: made once per shown sale and step, refreshed in place.
class LangkahForm : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
    virtual void segarkan(const FormCtx &ctx) = 0;
    // Validates every field of the step (the form shows its checks); true when all pass.
    virtual bool validasi() { return true; }
};

} // namespace penjualan
} // namespace lotwise
