#pragma once

// The customer step of one sale: the customer's identity, profession and addresses, and the
// sale's sales person and coordinator. The sale can be linked to a customer registered in
// Kavera, by searching the project's customers or by taking the match found for a typed
// identity number; the coordinator follows the chosen sales person's superior.
//
// The step keeps no state of the sale: its text fields write into the sale as the user types,
// every other change writes into the sale and then asks the form to refresh.

#include "screens/penjualan/form_view.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QVBoxLayout;

namespace lotwise {

class Panel;
class PickerField;
class SaranField;
class TeksTema;
class Tombol;

namespace penjualan {

class TabKonsumen : public LangkahForm {
    Q_OBJECT

public:
    explicit TabKonsumen(const FormCtx &ctx, QWidget *parent = nullptr);
    ~TabKonsumen() override;

    void segarkan(const FormCtx &ctx) override;
    bool validasi() override;

    // The fixed profession choices, in their order.
    static const QStringList &profesiTetap();
    // The profession key two texts are compared by: lower case, every run of white space one
    // blank, no blanks around a slash.
    static QString kunciProfesi(const QString &profesi);
    // The choices of the profession field for a stored profession and the one selected: the
    // fixed ones, plus the stored one at the end when it is none of them; nothing selected
    // for a blank profession.
    static QStringList pilihanProfesi(const QString &profesi, std::optional<QString> *terpilih = nullptr);

    // The profession the profession field shows selected, and its check as shown.
    const std::optional<QString> &profesiTerpilih() const { return _profesiTerpilih; }
    std::optional<QString> galatProfesi() const;

    // The registered customer of the project whose identity number equals the typed one, as
    // the step shows it now (none while the list loads, or when the notice does not apply).
    const std::optional<Konsumen> &nikTerdaftar() const { return _cocokNik; }

    // Opens the search of the project's customers (as "Cari terdaftar" does).
    QCoro::Task<void> cariKonsumen();
    // Opens the sales-person and the coordinator picker (as a tap on their fields does).
    QCoro::Task<void> pilihMarketing();
    QCoro::Task<void> pilihKoordinator();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    class KotakNik;
    class PilihProfesi;

    Panel *_bangunIdentitas();
    Panel *_bangunProfesiAlamat();
    Panel *_bangunMarketing();
    void _bangunPickerMarketing();
    void _tata();
    void _cekNik();
    QCoro::Task<void> _muatKonsumen(QString proyekId);
    QCoro::Task<void> _muatSaran(QString proyekId);
    void _bukaMenuProfesi();
    void _pakaiKonsumen(const Konsumen &k);
    bool _sama(const PenjualanInput *item) const { return _ctx.item == item; }

    FormCtx _ctx;
    Panel *_panelIdentitas = nullptr;
    Panel *_panelProfesi = nullptr;
    Panel *_panelMarketing = nullptr;
    std::optional<bool> _sempit;

    // Identity panel.
    TeksTema *_subjudul = nullptr;
    Tombol *_lepas = nullptr;
    Tombol *_cari = nullptr;
    QList<IsianForm *> _isian;
    KotakNik *_kotakNik = nullptr;

    // The project's customers, for the identity-number notice.
    QString _konsumenUntuk; // project id the list below belongs to
    std::optional<QList<Konsumen>> _daftarKonsumen;
    bool _memuatKonsumen = false;
    std::optional<QString> _nikGagal; // the identity number typed when the last load failed
    std::optional<Konsumen> _cocokNik;

    // Profession panel.
    PilihProfesi *_profesi = nullptr;
    std::optional<QString> _profesiTerpilih;
    Tombol *_salin = nullptr;
    SaranField *_saran = nullptr;
    std::optional<QString> _saranUntuk; // project id the suggestions were asked for

    // Marketing panel.
    QWidget *_wadahPicker = nullptr;
    QVBoxLayout *_lapisPicker = nullptr;
    PickerField *_marketing = nullptr;
    PickerField *_koordinator = nullptr;
    std::optional<bool> _pickerDenganProyek;
};

} // namespace penjualan
} // namespace lotwise
