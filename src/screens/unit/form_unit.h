#pragma once

// The unit form (FormUnitDialog): adds a unit to the project's stock or changes an existing
// unit in Kavera. It loads its choice lists (and, for an edit, the unit as Kavera has it now),
// checks the input, refuses a block already in the cluster and saves with
// KaveraApi::simpanUnit. It closes with true after a save and with false otherwise; it never
// closes while it saves, and a tap outside or Escape does not close it.
//
//   QCoro::Task<bool> t = FormUnitDialog::buka(this, _api, proyekId, unit, semuaUnit);
//   if (co_await std::move(t)) segarkan();

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/penjualan.h"
#include "models/unit.h"
#include "services/kavera_api.h"
#include "widgets/kerangka_dialog.h"

class QHBoxLayout;
class QVBoxLayout;

namespace lotwise {

class PantauPerubahan;
class ChipPil;
class DialogMotion;
class PickerField;
class SaranField;
class TeksTema;
class Tombol;

class IsianForm;

namespace unit {

// The bottom buttons of the unit dialog and form: at the right end of the row, 10 apart; in a
// narrow window every button stretches, the last taking 3 shares of the width and each other 2.
class TombolBawah : public QWidget {
    Q_OBJECT

public:
    explicit TombolBawah(QList<QWidget *> tombol, QWidget *parent = nullptr);
    bool sempit() const { return _sempit; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void _tata();
    QList<QWidget *> _tombol;
    QHBoxLayout *_lapis;
    bool _sempit = false;
    bool _ditata = false;
};

} // namespace unit

class FormUnitDialog : public KerangkaDialog {
    Q_OBJECT

public:
    FormUnitDialog(std::shared_ptr<KaveraApi> api, QString proyekId, std::optional<UnitStok> unit,
                   QList<UnitStok> semua, QPointer<DialogMotion> dialog, QWidget *parent = nullptr);
    ~FormUnitDialog() override;

    // Opens the form over the window of `konteks` (it closes with that page); true after a save.
    static QCoro::Task<bool> buka(QWidget *konteks, std::shared_ptr<KaveraApi> api, QString proyekId,
                                  std::optional<UnitStok> unit, QList<UnitStok> semua);

    // The save: the client's simpanUnit (tests put their own).
    using Simpan =
        std::function<QCoro::Task<BookingResult>(std::shared_ptr<KaveraApi>, FormUnit, std::optional<UnitStok>)>;
    static Simpan &simpan();

    static constexpr int kLebar = 680;

    // ---- state
    bool baru() const { return !_unit.has_value(); }
    bool memuat() const { return !_dimuat && !_galatMuat; }
    bool dimuat() const { return _dimuat; }
    bool sibuk() const { return _sibuk; }
    bool memuatTipe() const { return _memuatTipe; }
    const std::optional<QString> &galatMuat() const { return _galatMuat; }
    const std::optional<QString> &pesan() const { return _pesan; }
    const std::optional<QString> &kategori() const { return _kategori; }
    const std::optional<QString> &tipe() const { return _tipe; }
    const std::optional<QString> &subkategori() const { return _subkategori; }
    const QStringList &tag() const { return _tag; }
    const QList<PilihanUnit> &daftarKategori() const { return _daftarKategori; }
    const QList<PilihanUnit> &daftarSubkategori() const { return _daftarSub; }
    const QList<PilihanUnit> &daftarTipe() const { return _daftarTipe; }
    const QStringList &daftarCluster() const { return _daftarCluster; }
    const QList<TagStok> &semuaTag() const { return _semuaTag; }
    // The type choices: the loaded names and the chosen one when it is not among them.
    QStringList pilihanTipe() const;
    // The unit the save changes: the one loaded from Kavera, else the opener's; none when new.
    std::optional<UnitStok> diubah() const;
    // The form's values as they will be sent.
    FormUnit isian() const;

    // ---- parts
    TeksIsian &cluster() { return _cluster; }
    TeksIsian &blok() { return _blok; }
    TeksIsian &lb() { return _lb; }
    TeksIsian &lt() { return _lt; }
    TeksIsian &efektif() { return _efektif; }
    TeksIsian &sert() { return _sert; }
    TeksIsian &view() { return _view; }
    TeksIsian &ident() { return _ident; }
    TeksIsian &spek() { return _spek; }
    TeksIsian &kir() { return _kir; }
    PickerField *fieldKategori() const { return _fieldKategori; }
    PickerField *fieldTipe() const { return _fieldTipe; }
    PickerField *fieldSubkategori() const { return _fieldSub; }
    SaranField *fieldCluster() const { return _fieldCluster; }
    IsianForm *fieldLb() const { return _fieldLb; }
    IsianForm *fieldLt() const { return _fieldLt; }
    const QList<ChipPil *> &chipTag() const { return _chipTag; }
    TeksTema *teksPesan() const { return _teksPesan; }
    Tombol *tombolBatal() const { return _batal; }
    Tombol *tombolSimpan() const { return _simpan; }

    // ---- actions (as the controls do)
    QCoro::Task<void> muat();
    QCoro::Task<void> gantiKategori(QString id);
    void pilihTipe(const QString &nama);
    void pilihSubkategori(const QString &id);
    void ketukTag(const QString &id);
    QCoro::Task<void> kirim();

Q_SIGNALS:
    // Something the form shows changed (a load, a choice, a save's end).
    void berubah();

private:
    QCoro::Task<void> _muatTipe(QString kategoriId, bool pertama);
    void _isiDari(const UnitStok &u);
    QWidget *_bangunIsi();
    QWidget *_bangunForm(QWidget *induk);
    void _bangunKaki();
    void _perbarui();
    void _gantiIsi();
    QCoro::Task<void> _bukaMenu(PickerField *field, QList<PilihanUnit> pilihan, std::optional<QString> kini,
                                std::function<void(const QString &)> pilih);

    std::shared_ptr<KaveraApi> _api;
    QString _proyekId;
    std::optional<UnitStok> _unit;
    QList<UnitStok> _semua;

    TeksIsian _cluster;
    TeksIsian _blok;
    TeksIsian _lb;
    TeksIsian _lt;
    TeksIsian _efektif;
    TeksIsian _sert;
    TeksIsian _view;
    TeksIsian _ident;
    TeksIsian _spek;
    TeksIsian _kir;
    std::optional<QString> _kategori;
    std::optional<QString> _tipe;
    std::optional<QString> _subkategori;
    QStringList _tag;
    QList<PilihanUnit> _daftarKategori;
    QList<PilihanUnit> _daftarSub;
    QList<PilihanUnit> _daftarTipe;
    QStringList _daftarCluster;
    bool _memuatTipe = false;
    std::optional<UnitStok> _dimuatDari;
    std::optional<QString> _galatMuat;
    bool _dimuat = false;
    bool _sibuk = false;
    std::optional<QString> _pesan;
    PantauPerubahan *_pantau = nullptr;
    QList<TagStok> _semuaTag;
    int _generasiMuat = 0;

    PickerField *_fieldKategori = nullptr;
    PickerField *_fieldTipe = nullptr;
    PickerField *_fieldSub = nullptr;
    SaranField *_fieldCluster = nullptr;
    QPointer<TeksTema> _galatCluster;
    QList<QPointer<QWidget>> _fieldTeks;
    IsianForm *_fieldLb = nullptr;
    IsianForm *_fieldLt = nullptr;
    QList<IsianForm *> _isianForm;
    QList<ChipPil *> _chipTag;
    QWidget *_kakiWadah = nullptr;
    TeksTema *_teksPesan = nullptr;
    QWidget *_barisPesan = nullptr;
    Tombol *_batal = nullptr;
    Tombol *_simpan = nullptr;
};

} // namespace lotwise
