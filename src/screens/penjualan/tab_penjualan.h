#pragma once

// The sale step of one sale: the unit and the payment way, the selling price (standard price,
// additions, discount, VAT, other costs) and the down payment with the booking fee.
//
// The step keeps no state of the sale: every control writes into the sale and asks the form to
// refresh, and every amount it shows is one of the sale's own derived values. Only the list of
// the project's payment ways is fetched here (through the screen's MasterData).

#include "screens/penjualan/form_view.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class QBoxLayout;
class QVBoxLayout;

namespace lotwise {

class BarisCentang;
class IkonBulat;
class IndikatorPutar;
class Panel;
class PickerField;
class Saklar;
class SummaryRow;
class TeksTema;
struct EntriMenu;

namespace penjualan {

class TabPenjualan : public LangkahForm {
    Q_OBJECT

public:
    explicit TabPenjualan(const FormCtx &ctx, QWidget *parent = nullptr);
    ~TabPenjualan() override;

    void segarkan(const FormCtx &ctx) override;
    bool validasi() override;

    // The note under "Harga Standar *" for the sale as it is now.
    static QString catatanHarga(const PenjualanInput &p);
    // The text of the unit field: "<block>  ·  <cluster>  ·  <type>".
    static QString teksUnit(const Unit &u);

    // The payment ways of the sale's project as loaded (empty while loading or after a failure).
    const QList<CaraBayar> &daftarCaraBayar() const { return _cara.isi; }
    bool memuatCaraBayar() const { return _cara.memuat; }
    // The note line of the payment-way field ("" when none).
    QString catatanCaraBayar() const;
    // The entries of the payment-way drop-down, in the order received.
    QList<EntriMenu> entriCaraBayar() const;
    // Chooses a payment way as the drop-down does: nothing for an unknown or unsupported way, for
    // the way already chosen, or while the choice is closed (locked, edit mode, list not loaded).
    void pilihCaraBayar(const QString &id);
    // Opens the unit picker (as a tap on the unit field does, when it may be opened).
    QCoro::Task<void> bukaPickerUnit();

    // Whether the unit field and the payment way can be used now.
    bool unitBisaDibuka() const;
    bool caraBisaDipilih() const;

    PickerField *fieldUnit() const { return _fieldUnit; }
    PickerField *fieldCaraBayar() const { return _fieldCara; }
    // The unit card shown now, or nullptr when no unit is chosen.
    QWidget *kartuUnit() const { return _kartu; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    class WadahKartu;
    class KartuUnit;
    class AngkaPpn;
    class SegmenDua;

    struct DaftarCara {
        std::optional<QString> proyekId; // the project the list belongs to
        bool memuat = false;
        std::optional<QString> galat;
        QList<CaraBayar> isi;
    };

    Panel *_bangunUnit();
    Panel *_bangunHarga();
    Panel *_bangunUangMuka();
    QWidget *_bangunBarPpn();
    void _perbarui();
    void _perbaruiUnit();
    void _perbaruiCara();
    void _perbaruiKartu();
    void _perbaruiHarga();
    void _perbaruiUangMuka();
    void _tataLebar(bool paksa = false);
    void _bukaMenuCara();
    void _muatCaraJikaPerlu();
    QCoro::Task<void> _muatCara(QString proyekId);
    QList<IsianForm *> _semuaIsian() const;

    FormCtx _ctx;
    bool _sempit = false;
    bool _sudahTata = false;
    DaftarCara _cara;
    int _putaranCara = 0;

    Panel *_panelUnit = nullptr;
    Panel *_panelHarga = nullptr;
    Panel *_panelUm = nullptr;

    // Unit panel
    QVBoxLayout *_slotUnit = nullptr;
    QVBoxLayout *_slotCara = nullptr;
    PickerField *_fieldUnit = nullptr;
    PickerField *_fieldCara = nullptr;
    QString _kunciUnit;
    QString _kunciCara;
    TeksTema *_catatanCara = nullptr;
    WadahKartu *_wadahKartu = nullptr;
    QWidget *_kartu = nullptr;
    QString _kunciKartu;

    // Price panel
    IndikatorPutar *_putarHarga = nullptr;
    IkonBulat *_ulangHarga = nullptr;
    IsianForm *_hargaStandar = nullptr;
    IsianForm *_tambahan = nullptr;
    IsianForm *_diskonPersen = nullptr;
    IsianForm *_diskon = nullptr;
    Saklar *_saklarPpn = nullptr;
    IsianForm *_ppnPersen = nullptr;
    AngkaPpn *_nomPpn = nullptr;
    QBoxLayout *_lapisPpn = nullptr;
    SummaryRow *_subtotal = nullptr;
    IsianForm *_biayaLain = nullptr;
    SummaryRow *_total = nullptr;

    // Down-payment panel
    IsianForm *_umPersen = nullptr;
    QVBoxLayout *_slotUangMuka = nullptr;
    IsianForm *_uangMuka = nullptr;
    bool _labelUmKpr = false;
    BarisCentang *_centangBiaya = nullptr;
    IsianForm *_diskonUm = nullptr;
    SegmenDua *_statusBf = nullptr;
    IsianForm *_bookingFee = nullptr;
    QVBoxLayout *_slotSisaUm = nullptr;
    SummaryRow *_sisaUm = nullptr;
    bool _sisaUmMinus = false;
    QVBoxLayout *_slotSisaAngsuran = nullptr;
    SummaryRow *_sisaAngsuran = nullptr;
    bool _angsuranKpr = false;
    SummaryRow *_sisaBayar = nullptr;
    IsianForm *_keterangan = nullptr;
};

} // namespace penjualan
} // namespace lotwise
