#pragma once

// The dialog "Terima Booking Fee" (FormTerimaBf): records in Kavera that a customer paid all or
// part of one booking's fee. It shows the fee, what came before and what is left, splits the
// amount into tax base and VAT, previews the voucher number for the chosen account and date,
// asks for confirmation, posts the receipt with a fresh voucher number and then checks that
// Kavera kept the receipt number. A post that got no answer in time is looked up by its voucher
// number before anything is posted again, so one fee is never received twice. While it saves
// nothing closes it, also not a click outside.
//
//   QCoro::Task<bool> t = FormTerimaBf::buka(this, booking, api, true);
//   const bool disimpan = co_await std::move(t);   // true: a receipt was saved

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/booking.h"
#include "models/booking_fee.h"
#include "models/format_kwt.h"
#include "services/kavera_api.h"
#include "services/simpan_uang.h"
#include "utils/hasil_bersama.h"
#include "widgets/kerangka_dialog.h"

class QVBoxLayout;

namespace lotwise {

class DateField;
class DialogMotion;
class IsianKwt;
class KakiSimpan;
class MunculAnak;
class PantauPerubahan;
class PickerField;
class SummaryRow;
class TeksIsian;
class TeksTema;
class Tombol;

class IsianForm;

class FormTerimaBf : public KerangkaDialog {
    Q_OBJECT

public:
    FormTerimaBf(BookingRingkas booking, std::shared_ptr<KaveraApi> api, QPointer<DialogMotion> dialog,
                 QWidget *parent = nullptr);
    ~FormTerimaBf() override;

    // Opens the form over the window of `konteks`; it closes with the page of `konteks`. With
    // `tapLuar` a click outside closes it too, except while it saves. true only after a save.
    static QCoro::Task<bool> buka(QWidget *konteks, BookingRingkas booking, std::shared_ptr<KaveraApi> api,
                                  bool tapLuar = false);

    // The confirmation before the save (tests put their own): true only for "Iya, Simpan".
    using Konfirmasi = std::function<QCoro::Task<bool>(QWidget *, QString, QString)>;
    static Konfirmasi &konfirmasi();
    // The post of a new receipt: the client's createPenerimaanBf (tests put one with a shorter
    // time-out).
    using BuatPenerimaan = std::function<QCoro::Task<BookingResult>(std::shared_ptr<KaveraApi>, FormBody, QString)>;
    static BuatPenerimaan &buatPenerimaan();

    static constexpr int kLebar = 680;

    // ---- state
    bool memuat() const { return !_dimuat && !_galatMuat; }
    bool dimuat() const { return _dimuat; }
    const std::optional<QString> &galatMuat() const { return _galatMuat; }
    const DetailBookingFee &detail() const { return _detail; }
    const QDate &tanggal() const { return _tanggal; }
    const std::optional<MetodeBayar> &metode() const { return _metode; }
    const std::optional<Rekening> &rekening() const { return _rekening; }
    const std::optional<Pph> &pph() const { return _pph; }
    const QList<MetodeBayar> &daftarMetode() const { return _daftarMetode; }
    const QList<Rekening> &daftarRekening() const { return _daftarRekening; }
    const QList<Pph> &daftarPph() const { return _daftarPph; }
    qint64 nominal() const;
    qint64 adm() const;
    qint64 lain() const;
    QString giro() const;
    QString keterangan() const;
    QString kuitansi() const;
    RincianTerimaBf rincian() const;
    // "Memuat…", the voucher number, or "-" after a failed fetch.
    QString teksNomorBukti() const;
    // The DPP line under the amount (empty when it is not shown).
    QString teksDpp() const;
    bool sibuk() const { return _sibuk; }
    const std::optional<QString> &galatSimpan() const { return _galatSimpan; }
    std::optional<QString> masalah() const;
    // The voucher number of a post that got no answer in time, looked up before the next.
    std::optional<QString> nomorTakPasti() const;
    int pratinjauSelesai() const { return _pratinjauSelesai; }

    // ---- parts
    DateField *fieldTanggal() const { return _fieldTanggal; }
    PickerField *fieldMetode() const { return _fieldMetode; }
    PickerField *fieldRekening() const { return _fieldRekening; }
    PickerField *fieldPph() const { return _fieldPph; }
    IsianForm *fieldNominal() const { return _fieldNominal; }
    IsianForm *fieldAdm() const { return _fieldAdm; }
    IsianForm *fieldLain() const { return _fieldLain; }
    IsianForm *fieldGiro() const { return _fieldGiro; }
    IsianForm *fieldKeterangan() const { return _fieldKeterangan; }
    IsianKwt *fieldKwt() const { return _fieldKwt; }
    TeksTema *teksGalat() const { return _teksGalat; }
    TeksTema *teksMasalah() const { return _teksMasalah; }
    Tombol *tombolBatal() const { return _batal; }
    Tombol *tombolSimpan() const { return _simpan; }

    // ---- actions (as the controls do)
    void setTanggal(const QDate &tanggal);
    void pilihMetode(const QString &id);
    void pilihRekening(const QString &id);
    // "" for "Tanpa PPh".
    void pilihPph(const QString &id);
    void setNominal(const QString &teks);
    void setAdm(const QString &teks);
    void setLain(const QString &teks);
    void setGiro(const QString &teks);
    void setKeterangan(const QString &teks);
    void setKuitansi(const QString &teks);
    QCoro::Task<void> simpan();

Q_SIGNALS:
    // Something the form shows changed (a load, a preview or a save ended).
    void berubah();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QCoro::Task<void> _muat();
    QCoro::Task<void> _muatNomor();
    void _bangunIsi();
    QWidget *_bangunKaki();
    void _bangunTile();
    void _perbarui();
    void _diubahUang();
    void _bukaMenuMetode();
    void _bukaMenuRekening();
    void _bukaMenuPph();
    void _setSibuk(bool sibuk);

    BookingRingkas _booking;
    std::shared_ptr<KaveraApi> _api;
    HasilBersama<FormatKwt> _formatKwt;
    HasilBersama<QStringList> _kwtDipakai;

    bool _dimuat = false;
    std::optional<QString> _galatMuat;
    DetailBookingFee _detail;
    QList<MetodeBayar> _daftarMetode;
    QList<Rekening> _daftarRekening;
    QList<Pph> _daftarPph;
    QDate _tanggal;
    std::optional<MetodeBayar> _metode;
    std::optional<Rekening> _rekening;
    std::optional<Pph> _pph;
    std::unique_ptr<TeksIsian> _nominal;
    std::unique_ptr<TeksIsian> _adm;
    std::unique_ptr<TeksIsian> _lain;
    std::unique_ptr<TeksIsian> _giro;
    std::unique_ptr<TeksIsian> _keterangan;
    std::unique_ptr<TeksIsian> _kuitansi;
    int _generasiNomor = 0;
    int _pratinjauSelesai = 0;
    enum class Pratinjau { memuat, ada, gagal };
    Pratinjau _pratinjau = Pratinjau::memuat;
    QString _nomorPratinjau;
    bool _sibuk = false;
    bool _tapLuar = false;
    std::optional<QString> _galatSimpan;
    // The post whose answer was lost: looked up before the next try posts anything.
    std::optional<KirimanUang> _takPasti;

    QWidget *_isi = nullptr;
    PantauPerubahan *_pantau = nullptr;
    DateField *_fieldTanggal = nullptr;
    QWidget *_wadahTile = nullptr;
    QWidget *_tile = nullptr;
    QString _teksTile;
    TeksTema *_galatNomor = nullptr;
    PickerField *_fieldMetode = nullptr;
    PickerField *_fieldRekening = nullptr;
    PickerField *_fieldPph = nullptr;
    MunculAnak *_munculGiro = nullptr;
    IsianForm *_fieldGiro = nullptr;
    IsianForm *_fieldNominal = nullptr;
    TeksTema *_dpp = nullptr;
    IsianKwt *_fieldKwt = nullptr;
    IsianForm *_fieldAdm = nullptr;
    IsianForm *_fieldLain = nullptr;
    QWidget *_wadahPotongan = nullptr;
    QWidget *_potongan = nullptr;
    IsianForm *_fieldKeterangan = nullptr;
    SummaryRow *_barisTotal = nullptr;
    TeksTema *_teksGalat = nullptr;
    TeksTema *_teksMasalah = nullptr;
    KakiSimpan *_kaki = nullptr;
    Tombol *_batal = nullptr;
    Tombol *_simpan = nullptr;
};

} // namespace lotwise
