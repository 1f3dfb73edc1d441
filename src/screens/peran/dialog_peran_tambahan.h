#pragma once

// The extra roles of one employee: the dialog "Tambah peran untuk karyawan" / "Ubah peran
// <nama>" of the role settings page, and the back-office employee list it picks from (one fetch
// per page, shared with the page's job titles).
//
//   QCoro::Task<std::optional<PeranTambahan>> t = DialogPeranTambahan::buka(this, salinan, data, lama);

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>

#include "services/atur_peran.h"
#include "services/pengaturan_peran.h"
#include "widgets/kerangka_dialog.h"

class QScrollArea;
class QVBoxLayout;

namespace lotwise {

class ChipPil;
class DaftarOrang;
class KolomCari;
class TeksTema;
class Tombol;

// The back-office employees of the page, read once: pending, failed (with the error's text) or
// ready, with the titles and head counts drawn from the same rows. `berubah` follows each state.
class DataKaryawan : public QObject {
    Q_OBJECT

public:
    enum class Keadaan { memuat, gagal, siap };

    using QObject::QObject;

    Keadaan keadaan() const { return _keadaan; }
    const QString &galat() const { return _galat; }
    const QList<KaryawanPeran> &karyawan() const { return _karyawan; }
    const QList<JabatanKavera> &jabatan() const { return _jabatan; }

    void setMemuat();
    void setGagal(const QString &galat);
    void setSiap(const QList<Baris> &rows);

Q_SIGNALS:
    void berubah();

private:
    Keadaan _keadaan = Keadaan::memuat;
    QString _galat;
    QList<KaryawanPeran> _karyawan;
    QList<JabatanKavera> _jabatan;
};

class DialogPeranTambahan : public KerangkaDialog {
    Q_OBJECT

public:
    static constexpr int kLebar = 460;
    static constexpr int kTinggiDaftar = 280;

    DialogPeranTambahan(PengaturanPeran salinan, DataKaryawan *data, std::optional<PeranTambahan> lama,
                        QPointer<DialogMotion> dialog, QWidget *parent = nullptr);

    // Opens the dialog over the window of `konteks`: the entry from "Simpan", nothing from
    // "Batal", a tap outside or the page going away.
    static QCoro::Task<std::optional<PeranTambahan>> buka(QWidget *konteks, PengaturanPeran salinan, DataKaryawan *data,
                                                          std::optional<PeranTambahan> lama);

    // ---- state
    const std::optional<KaryawanPeran> &orang() const { return _orang; }
    const QList<Peran> &dicentang() const { return _dicentang; }
    bool bolehSimpan() const;
    PeranTambahan hasil() const;

    // ---- parts
    KolomCari *kolomCari() const { return _cari; }
    DaftarOrang *daftar() const { return _daftar; }
    const QList<ChipPil *> &chipPeran() const { return _chip; }
    Tombol *tombolGanti() const { return _ganti; }
    Tombol *tombolSimpan() const { return _simpan; }

    // ---- actions (as the controls do)
    void cari(const QString &teks);
    void pilihOrang(const KaryawanPeran &k);
    void ganti();
    void centang(Peran p);

private:
    void _bangun();
    void _saring();
    QString _subBaris(const QString &jabatan);

    PengaturanPeran _salinan;
    QPointer<DataKaryawan> _data;
    std::optional<PeranTambahan> _lama;
    std::optional<KaryawanPeran> _orang;
    QList<Peran> _dicentang;
    QString _teksCari;
    QHash<QString, QString> _labelJabatan; // title to its role's label, made once per title

    QVBoxLayout *_tata = nullptr;
    QWidget *_isi = nullptr;
    KolomCari *_cari = nullptr;
    DaftarOrang *_daftar = nullptr;
    QScrollArea *_gulir = nullptr;
    QList<ChipPil *> _chip;
    Tombol *_ganti = nullptr;
    Tombol *_simpan = nullptr;
};

} // namespace lotwise
