#pragma once

// The dialog in which the cashier writes a new other receipt or changes one
// (FormKwitansiLain). It fills the purpose line from the kind, type, block and payer until the
// cashier types a purpose of their own, builds the number from the project's pattern, refuses a
// number another transaction already holds and stores the receipt through the page's save
// operation. The receipt goes to the companion server only, never to Kavera.
//
//   QCoro::Task<std::optional<KwitansiLain>> t = FormKwitansiLain::buka(this, masukan);
//   const std::optional<KwitansiLain> k = co_await std::move(t);   // none: "Batal"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/format_kwt.h"
#include "models/master.h"
#include "services/kwitansi_lain.h"
#include "services/simpan_uang.h"
#include "utils/hasil_bersama.h"
#include "widgets/kerangka_dialog.h"

namespace lotwise {

class PantauPerubahan;
class DateField;
class DialogMotion;
class IsianKwt;
class MunculAnak;
class PilihSegmen;
class SaranField;
class TeksIsian;
class TeksTema;
class Tombol;

class IsianForm;

class FormKwitansiLain : public KerangkaDialog {
    Q_OBJECT

public:
    using Simpan = std::function<QCoro::Task<KwitansiLain>(KwitansiLain)>;
    using Daftar = std::function<QCoro::Task<QList<KwitansiLain>>()>;

    // What the page gives.
    struct Masukan {
        Proyek proyek;
        std::optional<KwitansiLain> asal;          // the receipt to change; none for a new one
        HasilBersama<FormatKwt> formatKwt;         // the project's number pattern
        HasilBersama<QList<NomorDipakai>> dipakai; // the project's numbers in use
        // The project's other receipts, read when the form opens: numbers are matched against
        // them by id, so that the changed receipt alone is left out.
        HasilBersama<QList<KwitansiLain>> lainnya;
        Simpan simpan;
        // A fresh read of the project's receipts, to find a receipt whose save lost its answer
        // before anything is sent again.
        Daftar daftar;
    };

    FormKwitansiLain(Masukan masukan, QPointer<DialogMotion> dialog, QWidget *parent = nullptr);
    ~FormKwitansiLain() override;

    // Opens the form over the window of `konteks` (a click outside does not close it); the
    // stored receipt, or none on "Batal".
    static QCoro::Task<std::optional<KwitansiLain>> buka(QWidget *konteks, Masukan masukan);

    static constexpr int kLebar = 540;
    // The kinds offered, in order.
    static const QStringList &saranJenis();
    static QString gunaOtomatis(const QString &jenis, const QString &tipe, const QString &blok, const QString &nama);
    static std::optional<QString> wajib(const QString &teks);

    // ---- state
    const std::optional<KwitansiLain> &asal() const { return _asal; }
    const QDate &tanggal() const { return _tanggal; }
    const QDate &tanggalTransfer() const { return _tglTransfer; }
    bool transfer() const { return _transfer; }
    bool gunaManual() const { return _gunaManual; }
    bool sibuk() const { return _sibuk; }
    const std::optional<QString> &galat() const { return _galat; }
    QString guna() const;
    QString teksMode() const;

    // ---- parts
    DateField *fieldTanggal() const { return _fieldTanggal; }
    IsianKwt *fieldNomor() const { return _fieldNomor; }
    IsianForm *fieldNama() const { return _fieldNama; }
    IsianForm *fieldBlok() const { return _fieldBlok; }
    IsianForm *fieldTipe() const { return _fieldTipe; }
    SaranField *fieldJenis() const { return _fieldJenis; }
    TeksTema *galatJenis() const { return _galatJenis; }
    IsianForm *fieldGuna() const { return _fieldGuna; }
    TeksTema *teksModeGuna() const { return _modeGuna; }
    IsianForm *fieldJumlah() const { return _fieldJumlah; }
    PilihSegmen *pilihMetode() const { return _metode; }
    MunculAnak *munculTransfer() const { return _munculTransfer; }
    IsianForm *fieldBank() const { return _fieldBank; }
    DateField *fieldTanggalTransfer() const { return _fieldTglTransfer; }
    IsianForm *fieldCatatan() const { return _fieldCatatan; }
    TeksTema *teksGalat() const { return _teksGalat; }
    Tombol *tombolBatal() const { return _batal; }
    Tombol *tombolSimpan() const { return _simpanTombol; }

    // ---- actions (as the controls do)
    void setTanggal(const QDate &tanggal);
    void setTanggalTransfer(const QDate &tanggal);
    void setTransfer(bool transfer);
    QCoro::Task<void> simpan();

Q_SIGNALS:
    void berubah();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void _bangun();
    QWidget *_bangunKaki();
    void _susunGuna();
    void _gunaDiketik();
    bool _validasi();
    void _perbarui();
    KwitansiLain _rekam(const QString &nomor) const;
    QCoro::Task<std::optional<QString>> _periksaNomor(Masukan m, KwitansiLain rekam);

    Masukan _m;
    std::optional<KwitansiLain> _asal;
    HasilBersama<QStringList> _nomorDipakai;
    std::unique_ptr<TeksIsian> _nomor, _nama, _blok, _tipe, _jenis, _guna, _jumlah, _bank, _catatan;
    QDate _tanggal;
    bool _transfer = false;
    QDate _tglTransfer;
    bool _gunaManual = false;
    bool _menulisGuna = false;
    bool _sibuk = false;
    std::optional<QString> _galat;
    PantauPerubahan *_pantau = nullptr;
    // Set after a save whose check could not run was announced: the next press goes ahead.
    bool _tanpaCek = false;
    // What a save whose answer was lost sent; looked for before the next save.
    std::optional<KirimanRekam<KwitansiLain>> _takPasti;
    // The id of the receipt a lost save stored, once found: later presses change it.
    QString _idTersimpan;

    QWidget *_isi = nullptr;
    DateField *_fieldTanggal = nullptr;
    IsianKwt *_fieldNomor = nullptr;
    IsianForm *_fieldNama = nullptr;
    IsianForm *_fieldBlok = nullptr;
    IsianForm *_fieldTipe = nullptr;
    SaranField *_fieldJenis = nullptr;
    TeksTema *_galatJenis = nullptr;
    IsianForm *_fieldGuna = nullptr;
    TeksTema *_modeGuna = nullptr;
    IsianForm *_fieldJumlah = nullptr;
    PilihSegmen *_metode = nullptr;
    MunculAnak *_munculTransfer = nullptr;
    IsianForm *_fieldBank = nullptr;
    DateField *_fieldTglTransfer = nullptr;
    IsianForm *_fieldCatatan = nullptr;
    MunculAnak *_munculGalat = nullptr;
    TeksTema *_teksGalat = nullptr;
    Tombol *_batal = nullptr;
    Tombol *_simpanTombol = nullptr;
};

} // namespace lotwise
