#pragma once

// The detail dialog of a master row: the record read afresh (or the row itself on tables
// without a detail read), its label/value lines and list section, the lock note, "Hapus" and
// "Ubah Data". While a delete runs the dialog cannot be dismissed in any way: its answer always
// reaches the screen.
//
//   QCoro::Task<HasilRincian> t = bukaRincian(this, api, tab, rek);

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

#include <QCoroTask>

#include <memory>
#include <optional>

#include "screens/master/master_spek.h"
#include "widgets/kerangka_dialog.h"

namespace lotwise {

class DialogMotion;
class TeksTema;
class Tombol;

// How the detail dialog closed.
struct HasilRincian {
    enum class Jenis { tutup, ubah, dihapus };
    Jenis jenis = Jenis::tutup;
    // With ubah: the loaded record, for the form.
    RekMaster rek;
    // A delete went out, whatever its outcome.
    bool ditulis = false;
};

class DialogRincian : public KerangkaDialog {
    Q_OBJECT

public:
    DialogRincian(KlienMaster api, TabMaster tab, RekMaster rek, QPointer<DialogMotion> dialog,
                  std::shared_ptr<HasilRincian> hasil, QWidget *parent = nullptr);
    ~DialogRincian() override;

    // As high as the window less 80, from 360 to 860; the body scrolls.

    // The record shown: the loaded one, else the list row.
    const RekMaster &rek() const { return _dimuat ? *_dimuat : _rek; }
    bool dimuat() const { return _dimuat.has_value(); }
    const std::optional<QString> &galat() const { return _galat; }
    bool menghapus() const { return _menghapus; }
    // The lock message of the loaded record (none: open, or not loaded).
    std::optional<QString> kunci() const;

    Tombol *tombolHapus() const { return _hapus; }
    Tombol *tombolUbah() const { return _ubah; }

    // As the buttons do.
    QCoro::Task<void> hapus();
    void ubah();
    // The detail read (also the retry).
    QCoro::Task<void> ambil();

Q_SIGNALS:
    void selesaiAmbil();
    void selesaiHapus();

private:
    void _bangunIsi();
    void _bangunKaki();
    void _perbaruiKaki();
    QCoro::Task<void> _ambilGambar(QString alamat);

    KlienMaster _api;
    TabMaster _tab;
    RekMaster _rek;
    std::optional<RekMaster> _dimuat;
    std::optional<QString> _galat;
    bool _memuat = false;
    bool _menghapus = false;
    std::shared_ptr<HasilRincian> _hasil;
    QPointer<QLabel> _gambar;
    QWidget *_kaki = nullptr;
    TeksTema *_kunci = nullptr;
    QWidget *_barisKunci = nullptr;
    Tombol *_hapus = nullptr;
    Tombol *_ubah = nullptr;
};

// Opens the detail dialog of `rek` over the window of `konteks` and gives how it closed.
QCoro::Task<HasilRincian> bukaRincian(QWidget *konteks, KlienMaster api, TabMaster tab, RekMaster rek);

} // namespace lotwise
