#pragma once

// The input field the forms share (IsianForm) and its three makers: a text, a money and a
// percent field. A field edits a TeksIsian and follows a small state its form passes on every
// refresh (KeadaanIsian); it knows no form, page or server.

#include <QColor>
#include <QMetaObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "models/teks_isian.h"

class QLineEdit;
class QPlainTextEdit;

namespace lotwise {

class TeksTema;

// What a field follows of its form: a locked field takes no input, and once the form shows its
// checks every field validates on refresh; `berubah` refreshes the form (for the fields that
// ask for it after a change).
struct KeadaanIsian {
    bool terkunci = false;
    bool tampilMasalah = false;
    std::function<void()> berubah;
};

// One input field of the form: label, optional icon, the editor (one line or several),
// optional prefix and suffix, a note under it and the error line. It edits a TeksIsian of the
// form in both directions: typing writes the text at once, and a text set by the sale (a
// percentage worked out into an amount) shows in the editor. The TeksIsian must outlive the
// field (the screen deletes its views before the records).
class IsianForm : public QWidget {
    Q_OBJECT

public:
    using Validator = std::function<std::optional<QString>(const QString &)>;

    enum class Jenis { teks, angka, uang, persen };

    struct Opsi {
        Jenis jenis = Jenis::teks;
        QString label;
        QString ikon; // Material ligature, or empty
        // A round dot in the icon's place, in the colour this gives for the text at every paint
        // (none: the hairline colour): a colour field's preview.
        std::function<std::optional<QColor>(const QString &)> titik;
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

    IsianForm(const KeadaanIsian &ctx, TeksIsian &teks, Opsi opsi, QWidget *parent = nullptr);
    ~IsianForm() override;

    // Applies the lock and, while the form shows its checks, validates.
    void segarkan(const KeadaanIsian &ctx);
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

// A text field (isian::teks). angka: only the digits 0-9 can be typed.
struct OpsiTeks {
    bool angka = false;
    std::optional<QString> hint;
    int maxLines = 1;
    std::function<void(const QString &)> onChanged;
    bool wajibIsi = false;
};

// A money field (isian::uang).
struct OpsiUang {
    std::optional<QString> catatan;
    std::function<void(const QString &)> onChanged;
    IsianForm::Validator validator;
    bool cekLangsung = false; // the validator's message shows at once
    bool wajibIsi = false;    // the mark only
};

namespace isian {

// The required-field check of the forms: "Wajib diisi" for an empty or blank text.
std::optional<QString> wajib(const QString &teks);

// A text field (see OpsiTeks).
IsianForm *teks(const KeadaanIsian &ctx, TeksIsian &teks, const QString &label, const QString &ikon, OpsiTeks opsi = {},
                QWidget *parent = nullptr);

// A money field: "Rp " prefix, thousands grouping while typing, at most kMaksDigitNominal
// digits (a refused keystroke says so under the field); a change refreshes the form.
IsianForm *uang(const KeadaanIsian &ctx, TeksIsian &teks, const QString &label, OpsiUang opsi = {},
                QWidget *parent = nullptr);

// A percent field: "%" suffix, only [0-9.,] can be typed; a change runs onChanged, then
// refreshes the form.
IsianForm *persen(const KeadaanIsian &ctx, TeksIsian &teks, const QString &label,
                  std::function<void(const QString &)> onChanged, QWidget *parent = nullptr);

} // namespace isian
} // namespace lotwise
