#pragma once

// The dialog "Catat Akad" (FormAkadCash): records whether a cash buyer's unit has been signed
// and on which date. It shows the unit's contract, price and payments, opens the customer
// documents, and after a confirmation sends the signing state to Kavera. It closes with true
// after a successful save, false on "Batal", and without a value when a tap outside closes it
// (never while it saves).
//
//   QCoro::Task<std::optional<bool>> t = FormAkadCash::buka(this, unit, api);
//   if (co_await std::move(t) == true) _muatUlang();

#include <QDate>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/proses_kpr.h"
#include "services/kavera_api.h"
#include "utils/form_body.h"
#include "widgets/kerangka_dialog.h"

namespace lotwise {

class PantauPerubahan;
class DateField;
class DialogMotion;
class SegmenPil;
class TeksTema;
class Tombol;

class FormAkadCash : public KerangkaDialog {
    Q_OBJECT

public:
    FormAkadCash(AkadUnit unit, std::shared_ptr<KaveraApi> api, QPointer<DialogMotion> dialog,
                 QWidget *parent = nullptr);

    // Opens the form over the window of `konteks`.
    static QCoro::Task<std::optional<bool>> buka(QWidget *konteks, AkadUnit unit, std::shared_ptr<KaveraApi> api);

    // The confirmation before the save (tests put their own): the title and the text; true only
    // for "Iya, Simpan".
    using Konfirmasi = std::function<QCoro::Task<bool>(QWidget *, QString, QString)>;
    static Konfirmasi &konfirmasi();
    // The save: the client's simpanAkadKredit (tests put one with a shorter time-out).
    using SimpanAkad = std::function<QCoro::Task<BookingResult>(std::shared_ptr<KaveraApi>, FormBody, QString)>;
    static SimpanAkad &simpanAkad();
    // Opens the customer documents (tests put their own).
    using BukaBerkas = std::function<QCoro::Task<bool>(QWidget *, QString, QString, UserSession, QString)>;
    static BukaBerkas &bukaBerkas();

    static constexpr int kLebar = 540;
    static constexpr char16_t kSudah[] = u"Sudah Akad";
    static constexpr char16_t kBelum[] = u"Belum Akad";

    // ---- state
    const AkadUnit &unit() const { return _unit; }
    bool akad() const { return _akad; }
    const QDate &tanggal() const { return _tanggal; }
    bool sibuk() const { return _sibuk; }
    const std::optional<QString> &galat() const { return _galat; }
    // The facts box as shown: label and value per line.
    QList<std::pair<QString, QString>> fakta() const;

    // ---- parts
    SegmenPil *pilihStatus() const { return _status; }
    DateField *fieldTanggal() const { return _fieldTanggal; }
    TeksTema *teksPeringatan() const { return _peringatan; }
    TeksTema *teksGalat() const { return _teksGalat; }
    Tombol *tombolBerkas() const { return _berkas; }
    Tombol *tombolBatal() const { return _batal; }
    Tombol *tombolSimpan() const { return _simpan; }

    // ---- actions (as the controls do)
    void setAkad(bool akad);
    void setTanggal(const QDate &tanggal);
    QCoro::Task<void> bukaBerkasKonsumen();
    QCoro::Task<void> kirim();

Q_SIGNALS:
    // Something the form shows changed (a choice or a save ended).
    void berubah();

private:
    void _bangun();
    void _perbarui();

    AkadUnit _unit;
    std::shared_ptr<KaveraApi> _api;
    bool _akad = true;
    QDate _tanggal;
    bool _sibuk = false;
    std::optional<QString> _galat;

    QList<std::pair<TeksTema *, TeksTema *>> _fakta;
    SegmenPil *_status = nullptr;
    DateField *_fieldTanggal = nullptr;
    TeksTema *_peringatan = nullptr;
    TeksTema *_teksGalat = nullptr;
    Tombol *_berkas = nullptr;
    Tombol *_batal = nullptr;
    Tombol *_simpan = nullptr;
    PantauPerubahan *_pantau = nullptr;
};

} // namespace lotwise
