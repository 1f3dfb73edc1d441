#pragma once

// What the forms that pay a contract's listed terms (the customer payment and the deposit
// payment) share beyond their rules: the accounts they offer, how they open over a page and the
// fields under the terms.
//
//   QCoro::Task<QList<Rekening>> t = muatRekeningPenerima(api, proyekId);
//   QCoro::Task<bool> b = bukaFormTermin(konteks, [=](QPointer<DialogMotion> d, DialogMotion &induk) {
//       return new FormBayar(api, kontrak, proyek, d, &induk);
//   });

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/booking.h"
#include "models/format_kwt.h"
#include "utils/hasil_bersama.h"

class QObject;
class QVBoxLayout;
class QWidget;

namespace lotwise {

class DateField;
class DialogMotion;
class IsianForm;
class IsianKwt;
class KaveraApi;
class MunculAnak;
class PickerField;
class SummaryRow;
class TeksIsian;
class TeksTema;

// The accounts a payment may go to: the project's own, or the company's when the project has
// none (or no project is known).
QCoro::Task<QList<Rekening>> muatRekeningPenerima(std::shared_ptr<KaveraApi> api, QString proyekId);

// Opens the form that `bangun` makes over the window of `konteks`; only the form's own buttons
// close it (a tap outside or Escape would lose what was typed) and it closes with the page of
// `konteks`. true only when the form closed with true (a saved payment).
using BangunFormTermin = std::function<QWidget *(QPointer<DialogMotion> dialog, DialogMotion &induk)>;
QCoro::Task<bool> bukaFormTermin(QWidget *konteks, BangunFormTermin bangun);

// The fields under the terms, in order: the date and the method, the account and the voucher
// number's tile, the giro number (shown by its MunculAnak), the receipt number, the note, the total
// paid and the last failure of a save (shown by its MunculAnak). Each is named "<awalan>.<part>".
struct BagianIsianTermin {
    DateField *tanggal = nullptr;
    PickerField *metode = nullptr;
    PickerField *rekening = nullptr;
    QWidget *wadahTile = nullptr;
    MunculAnak *munculGiro = nullptr;
    IsianForm *giro = nullptr;
    IsianKwt *kwt = nullptr;
    IsianForm *keterangan = nullptr;
    SummaryRow *total = nullptr;
    MunculAnak *munculGalat = nullptr;
    TeksTema *galat = nullptr;
};

// What the fields ask of their form. `siapTile` gets the tile's holder (a stacking layout) as
// soon as it exists, to put the voucher number in it.
struct AksiIsianTermin {
    std::function<void(const QDate &)> tanggal;
    std::function<void()> menuMetode;
    std::function<void()> menuRekening;
    std::function<void()> giroDiubah;
    std::function<void()> keteranganDiubah;
    std::function<void(QWidget *wadahTile)> siapTile;
};

struct IsiIsianTermin {
    QString awalan;
    // Whether the receipt field is named "<awalan>.kwt" (else it keeps its own name).
    bool namaKwt = false;
    QDate tanggal;
    TeksIsian *giro = nullptr;
    TeksIsian *keterangan = nullptr;
    TeksIsian *kuitansi = nullptr;
    HasilBersama<FormatKwt> formatKwt;
    HasilBersama<QStringList> kwtDipakai;
    // Watches the two MunculAnak (the form refits itself while they grow and shrink).
    QObject *pengamat = nullptr;
};

// Adds the fields to `v`, the layout of `isi`.
BagianIsianTermin bangunIsianTermin(QWidget *isi, QVBoxLayout *v, const IsiIsianTermin &data, AksiIsianTermin aksi);

// What the fields under the terms show.
struct KeadaanIsianTermin {
    // No save runs: the fields take input.
    bool bebas = true;
    // The form is on screen (the giro and failure parts grow and shrink in view).
    bool tampak = false;
    QDate tanggal;
    std::optional<MetodeBayar> metode;
    std::optional<Rekening> rekening;
    // The total paid, in whole rupiah.
    qint64 jumlah = 0;
    std::optional<QString> galat;
};
void perbaruiIsianTermin(const BagianIsianTermin &b, const KeadaanIsianTermin &k);

// Puts the voucher number's tile "No. Bukti (otomatis)" showing `teks` (named `nama`) in
// `wadahTile`, in place of `tile`; nothing changes when `tile` already shows `teks`.
void gantiTileNomor(QWidget *wadahTile, QWidget *&tile, QString &teksTile, const QString &teks, const QString &nama);

} // namespace lotwise
