#pragma once

// The dialog "Buat Pembatalan" / "Ubah Pembatalan" (FormPembatalan): records the cancellation of
// a booking or a contract in Kavera, or changes one recorded before. A new cancellation picks the
// sale from the candidates (PilihCalon), loads what the customer has paid for it, proposes the
// next number for the chosen date and takes the category, the reason and the forfeited part of
// the money; the rest is the refund planned for the customer. The save asks for a confirmation
// first; while it runs the dialog cannot be closed.
//
//   QCoro::Task<bool> t = FormPembatalan::buka(this, api, proyek, std::nullopt);
//   const bool disimpan = co_await std::move(t);   // true: saved; false: left without saving

#include <QDate>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/master.h"
#include "models/pembatalan.h"
#include "models/pembatalan_form.h"
#include "widgets/kerangka_dialog.h"

namespace lotwise {

class PantauPerubahan;
class DateField;
class DeretChip;
class DialogMotion;
class IkonLabel;
class IndikatorPutar;
class KaveraApi;
class MunculAnak;
class PickerField;
class SummaryRow;
class TeksIsian;
class TeksTema;
class Tombol;
class CalonTertunda;

class IsianForm;

class FormPembatalan : public KerangkaDialog {
    Q_OBJECT

public:
    FormPembatalan(std::shared_ptr<KaveraApi> api, Proyek proyek, std::optional<PembatalanPenjualan> ubah,
                   QPointer<DialogMotion> dialog, QWidget *parent = nullptr);
    ~FormPembatalan() override;

    // Opens the form over the window of `konteks`; it closes with the page of `konteks`. `ubah`
    // is the cancellation to change, none to record a new one. true when the form saved.
    static QCoro::Task<bool> buka(QWidget *konteks, std::shared_ptr<KaveraApi> api, Proyek proyek,
                                  std::optional<PembatalanPenjualan> ubah);

    // The confirmation before the save (tests put their own): the title, the text, and whether a
    // recorded cancellation is changed; true only for "Iya, Batalkan" / "Iya, Simpan".
    using Konfirmasi = std::function<QCoro::Task<bool>(QWidget *, QString, QString, bool)>;
    static Konfirmasi &konfirmasi();

    static constexpr int kLebar = 720;

    // ---- state
    bool modeUbah() const { return _ubah.has_value(); }
    const std::optional<CalonBatal> &calon() const { return _calon; }
    const std::shared_ptr<CalonTertunda> &daftarCalon() const { return _daftarCalon; }
    const std::optional<DanaBatal> &dana() const { return _dana; }
    const std::optional<QString> &galatDana() const { return _galatDana; }
    bool danaMemuat() const { return _danaMemuat; }
    const QDate &tanggal() const { return _tanggal; }
    QString nomor() const;
    QString keterangan() const;
    QString potongan() const;
    QString potonganTitipan() const;
    const std::optional<QString> &kategori() const { return _kategori; }
    const QString &usulanTerakhir() const { return _usulanTerakhir; }
    bool memuatNomor() const { return _memuatNomor; }
    bool sibuk() const { return _sibuk; }
    const std::optional<QString> &galatSimpan() const { return _galatSimpan; }
    // The categories offered now.
    QStringList pilihanKategori() const;
    const std::optional<QString> &galatKategori() const { return _galatKategori; }
    // What still blocks the save.
    std::optional<QString> masalah() const;
    // The message of the footer ("" when none) and whether it is an error (else a problem).
    QString teksPesan() const;
    bool pesanGalat() const;
    // How many number fetches and funds fetches have ended (tests wait for them).
    int nomorSelesai() const { return _nomorSelesai; }
    int danaSelesai() const { return _danaSelesai; }

    // ---- parts
    QWidget *fieldCalon() const { return _fieldCalon; }
    DateField *fieldTanggal() const { return _fieldTanggal; }
    IsianForm *fieldNomor() const { return _fieldNomor; }
    IndikatorPutar *putarNomor() const { return _putarNomor; }
    PickerField *fieldKategori() const { return _fieldKategori; }
    TeksTema *catatanKategori() const { return _catatanKategori; }
    IsianForm *fieldKeterangan() const { return _fieldKeterangan; }
    IsianForm *fieldPotongan() const { return _fieldPotongan; }
    IsianForm *fieldPotonganTitipan() const { return _fieldPotonganTitipan; }
    QWidget *bagianPotongan() const { return _bagianPotongan; }
    QWidget *wadahTitipan() const { return _wadahTitipan; }
    Tombol *tombolTanpaPotongan() const { return _tanpaPotongan; }
    Tombol *tombolHangusSemua() const { return _hangusSemua; }
    SummaryRow *barisHangus() const { return _barisHangus; }
    SummaryRow *barisKembali() const { return _barisKembali; }
    // The labels and amounts of the funds boxes, "label=amount".
    QStringList teksDana() const;
    Tombol *tombolBatal() const { return _batal; }
    Tombol *tombolSimpan() const { return _simpan; }

    // ---- actions
    // Opens the candidate picker and loads the funds of the picked sale (a new cancellation).
    QCoro::Task<void> pilihCalon();
    // Takes a sale as a pick from the picker does.
    void setCalon(const CalonBatal &calon);
    void setTanggal(const QDate &tanggal);
    void setKategori(const QString &kategori);
    // Opens the category list.
    void bukaKategori();
    QCoro::Task<void> simpan();

Q_SIGNALS:
    // Something the form shows changed (a fetch or a save ended).
    void berubah();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QCoro::Task<void> _muatNomor();
    QCoro::Task<void> _muatDana();
    QCoro::Task<void> _muatKategori();
    QWidget *_bangunIsi();
    QWidget *_bangunKaki();
    void _bangunDana();
    void _perbarui();
    void _diubahUang();
    IsianPembatalan _isian() const;

    std::shared_ptr<KaveraApi> _api;
    Proyek _proyek;
    std::optional<PembatalanPenjualan> _ubah;
    std::shared_ptr<CalonTertunda> _daftarCalon;
    std::optional<CalonBatal> _calon;
    std::optional<DanaBatal> _dana;
    std::optional<QString> _galatDana;
    bool _danaMemuat = false;
    int _generasiDana = 0;
    int _danaSelesai = 0;
    QDate _tanggal;
    std::unique_ptr<TeksIsian> _nomor;
    std::unique_ptr<TeksIsian> _keterangan;
    std::unique_ptr<TeksIsian> _potongan;
    std::unique_ptr<TeksIsian> _potonganTitipan;
    PantauPerubahan *_pantau = nullptr;
    bool _disentuhPotongan = false;
    bool _disentuhTitipan = false;
    std::optional<QString> _kategori;
    QString _usulanTerakhir;
    bool _memuatNomor = false;
    int _generasiNomor = 0;
    int _nomorSelesai = 0;
    bool _sibuk = false;
    std::optional<QString> _galatSimpan;
    std::optional<QStringList> _kategoriList;
    std::optional<QString> _galatKategori;
    bool _kategoriDiminta = false;

    QWidget *_fieldCalon = nullptr;
    QWidget *_wadahDana = nullptr;
    DateField *_fieldTanggal = nullptr;
    IsianForm *_fieldNomor = nullptr;
    IndikatorPutar *_putarNomor = nullptr;
    PickerField *_fieldKategori = nullptr;
    TeksTema *_catatanKategori = nullptr;
    IsianForm *_fieldKeterangan = nullptr;
    QWidget *_bagianPotongan = nullptr;
    IsianForm *_fieldPotongan = nullptr;
    Tombol *_tanpaPotongan = nullptr;
    Tombol *_hangusSemua = nullptr;
    QWidget *_wadahTitipan = nullptr;
    IsianForm *_fieldPotonganTitipan = nullptr;
    QWidget *_wadahRingkasan = nullptr;
    SummaryRow *_barisHangus = nullptr;
    SummaryRow *_barisKembali = nullptr;
    bool _hangusBerwarna = false;
    MunculAnak *_munculPesan = nullptr;
    IkonLabel *_ikonPesan = nullptr;
    TeksTema *_teksPesan = nullptr;
    Tombol *_batal = nullptr;
    Tombol *_simpan = nullptr;
};

} // namespace lotwise
