#pragma once

// The dialog "Update Proses" (FormUpdateKpr): records the outcome of one step of a mortgage file
// (done or not, the date, the result, a note and, for an SP3K step, until when the SP3K holds)
// and sends the file's whole list of steps back to Kavera. It closes with true after a save, so
// that its opener reloads the file; while the save runs it cannot be dismissed.
//
//   HasilBersama<QList<OpsiStatus>> opsi(opsiHasilKpr(api));   // started, not awaited
//   QCoro::Task<std::optional<bool>> t = FormUpdateKpr::buka(this, proses, tahap, api, opsi);
//   const std::optional<bool> hasil = co_await std::move(t);   // true: saved

#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/proses_kpr.h"
#include "models/update_kpr.h"
#include "services/kavera_api.h"
#include "utils/hasil_bersama.h"
#include "widgets/kerangka_dialog.h"

namespace lotwise {

class PantauPerubahan;
class ChipPil;
class DateField;
class PickerField;
class SegmenPil;
class TeksIsian;
class TeksTema;
class Tombol;

class IsianForm;

class FormUpdateKpr : public KerangkaDialog {
    Q_OBJECT

public:
    FormUpdateKpr(ProsesKpr proses, TahapKpr tahap, std::shared_ptr<KaveraApi> api,
                  HasilBersama<QList<OpsiStatus>> opsiHasil, QPointer<DialogMotion> dialog, QWidget *parent = nullptr);
    ~FormUpdateKpr() override;

    // Opens the form over the window of `konteks`: true after a save, false on "Batal", none when
    // a tap outside dismissed it.
    static QCoro::Task<std::optional<bool>> buka(QWidget *konteks, ProsesKpr proses, TahapKpr tahap,
                                                 std::shared_ptr<KaveraApi> api,
                                                 HasilBersama<QList<OpsiStatus>> opsiHasil);

    // The confirmation before the save (tests put their own): the title and the text; true only
    // for "Iya, Simpan".
    using Konfirmasi = std::function<QCoro::Task<bool>(QWidget *, QString, QString)>;
    static Konfirmasi &konfirmasi();
    // The save (tests put their own): KaveraApi::simpanProsesKpr unless replaced.
    using Simpan = std::function<QCoro::Task<BookingResult>(std::shared_ptr<KaveraApi>, FormBody, QString)>;
    static Simpan &simpan();

    static constexpr int kLebar = 520;

    // ---- state
    const IsianUpdateKpr &isian() const { return _isian; }
    // The options shown (ids other than "0"); empty until they arrive.
    const QList<OpsiStatus> &opsi() const { return _opsi; }
    bool opsiTiba() const { return _opsiTiba; }
    bool sibuk() const { return _sibuk; }
    const std::optional<QString> &galat() const { return _galat; }
    QString keterangan() const;

    // ---- parts
    DateField *fieldTanggal() const { return _fieldTanggal; }
    QWidget *bagianExpired() const { return _bagianExpired; }
    DateField *fieldExpired() const { return _fieldExpired; }
    const QList<ChipPil *> &chipBulan() const { return _chip; }
    TeksTema *hintExpired() const { return _hint; }
    SegmenPil *segmenStatus() const { return _status; }
    PickerField *fieldHasil() const { return _fieldHasil; }
    IsianForm *fieldKeterangan() const { return _fieldKet; }
    TeksTema *teksGalat() const { return _teksGalat; }
    Tombol *tombolBatal() const { return _batal; }
    Tombol *tombolSimpan() const { return _simpan; }

    // ---- actions (as the controls do)
    void gantiTanggal(const QDate &tanggal);
    void pilihExpired(const QDate &tanggal);
    void pilihBulan(int n);
    void setSudahProses(bool sudah);
    void setHasil(const QString &id);
    void bukaHasil();
    QCoro::Task<void> kirim();

Q_SIGNALS:
    // Something the form shows changed (the options arrived, a save ended).
    void berubah();

private:
    QCoro::Task<void> _muatOpsi();
    QWidget *_bangunIsi();
    QWidget *_bangunKaki();
    void _bangunHasil();
    void _perbarui();

    std::shared_ptr<KaveraApi> _api;
    HasilBersama<QList<OpsiStatus>> _opsiHasil;
    IsianUpdateKpr _isian;
    QList<OpsiStatus> _opsi;
    bool _opsiTiba = false;
    bool _sibuk = false;
    std::optional<QString> _galat;
    PantauPerubahan *_pantau = nullptr;
    std::unique_ptr<TeksIsian> _ket;

    QWidget *_isiWadah = nullptr;
    DateField *_fieldTanggal = nullptr;
    QWidget *_bagianExpired = nullptr;
    DateField *_fieldExpired = nullptr;
    QList<ChipPil *> _chip;
    TeksTema *_hint = nullptr;
    SegmenPil *_status = nullptr;
    QWidget *_wadahHasil = nullptr;
    PickerField *_fieldHasil = nullptr;
    qsizetype _jumlahOpsiHasil = -1;
    IsianForm *_fieldKet = nullptr;
    TeksTema *_teksGalat = nullptr;
    Tombol *_batal = nullptr;
    Tombol *_simpan = nullptr;
};

} // namespace lotwise
