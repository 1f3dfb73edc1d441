#pragma once

// The dialog "Isi Bank KPR" (FormIsiBank): gives the sales contract of a mortgage file its KPR
// bank while it has none. It reads the KPR banks and the file's contract, says why a contract
// cannot take a bank (not paid by mortgage, a bank already set, not loadable), offers the banks
// otherwise, and after a confirmation has the client set the chosen bank on a fresh copy of the
// contract. It closes with true after a successful save, false on "Batal"/"Tutup", and without a
// value when a tap outside closes it (never while it saves).
//
//   QCoro::Task<std::optional<bool>> t = FormIsiBank::buka(this, proses, api);
//   if (co_await std::move(t) == true) _muatUlang();

#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/kontrak.h"
#include "models/proses_kpr.h"
#include "services/kavera_api.h"
#include "widgets/kerangka_dialog.h"

namespace lotwise {

class PantauPerubahan;
class DialogMotion;
class PickerField;
class TeksTema;
class Tombol;

class FormIsiBank : public KerangkaDialog {
    Q_OBJECT

public:
    FormIsiBank(ProsesKpr proses, std::shared_ptr<KaveraApi> api, QPointer<DialogMotion> dialog,
                QWidget *parent = nullptr);

    // Opens the form over the window of `konteks`.
    static QCoro::Task<std::optional<bool>> buka(QWidget *konteks, ProsesKpr proses, std::shared_ptr<KaveraApi> api);

    // The confirmation before the save (tests put their own): the title and the text; true only
    // for "Iya, Simpan".
    using Konfirmasi = std::function<QCoro::Task<bool>(QWidget *, QString, QString)>;
    static Konfirmasi &konfirmasi();
    // The save: the client's simpanBankKontrak (tests put one with a shorter time-out).
    using SimpanBank = std::function<QCoro::Task<BookingResult>(std::shared_ptr<KaveraApi>, QString, QString, QString)>;
    static SimpanBank &simpanBank();

    static constexpr int kLebar = 520;

    // ---- state
    const ProsesKpr &proses() const { return _proses; }
    bool memuat() const { return !_kontrak && !_galatMuat; }
    const std::optional<KontrakDetail> &kontrak() const { return _kontrak; }
    const QList<OpsiStatus> &daftarBank() const { return _daftarBank; }
    // Why no bank can be set, once the banks and the contract have arrived or failed.
    std::optional<QString> alasanTolak() const;
    const std::optional<OpsiStatus> &bank() const { return _bank; }
    bool sibuk() const { return _sibuk; }
    const std::optional<QString> &galat() const { return _galat; }

    // ---- parts (null while not shown)
    PickerField *fieldBank() const { return _fieldBank; }
    TeksTema *teksTolak() const { return _teksTolak; }
    TeksTema *teksGalat() const { return _teksGalat; }
    Tombol *tombolBatal() const { return _batal; }
    Tombol *tombolSimpan() const { return _simpan; }

    // ---- actions (as the controls do)
    // Chooses the loaded bank with this id (nothing when there is none).
    void pilihBank(const QString &id);
    QCoro::Task<void> bukaPilihanBank();
    QCoro::Task<void> kirim();

Q_SIGNALS:
    // Something the form shows changed (the loads or a save ended).
    void berubah();

private:
    QCoro::Task<void> _muat();
    void _bangun();
    void _perbarui();

    ProsesKpr _proses;
    std::shared_ptr<KaveraApi> _api;
    QList<OpsiStatus> _daftarBank;
    std::optional<KontrakDetail> _kontrak;
    std::optional<QString> _galatMuat;
    std::optional<OpsiStatus> _bank;
    bool _sibuk = false;
    std::optional<QString> _galat;
    PantauPerubahan *_pantau = nullptr;

    PickerField *_fieldBank = nullptr;
    TeksTema *_teksTolak = nullptr;
    TeksTema *_teksGalat = nullptr;
    Tombol *_batal = nullptr;
    Tombol *_simpan = nullptr;
};

} // namespace lotwise
