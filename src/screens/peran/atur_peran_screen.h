#pragma once

// The page "Pengaturan Peran" (Hal::atur): the IT administrator edits every role's name, home
// line, colour, job titles, menu pages, sales right and home tasks, and the extra roles of single
// employees, on one working copy, and applies them to every machine with "Simpan & Terapkan".
// Others who open it read "Khusus IT".
//
//   shell->dorong(AturPeranScreen::halaman(session));

#include <QList>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "services/pengaturan_peran.h"
#include "utils/hasil_bersama.h"

class QScrollArea;
class QVBoxLayout;

namespace lotwise {

class ArahSwitcher;
class DataKaryawan;
class KontenShell;
class Pill;
class Saklar;
class TeksTema;
class Tombol;

class AturPeranScreen : public QWidget {
    Q_OBJECT

public:
    explicit AturPeranScreen(UserSession session, std::shared_ptr<KaveraApi> api = {}, QWidget *parent = nullptr);
    ~AturPeranScreen() override;

    // The page in its content frame, with its leave guard.
    static KontenShell *halaman(const UserSession &session, std::shared_ptr<KaveraApi> api = {});

    // The extra-roles dialog (tests put their own; by default DialogPeranTambahan::buka).
    using BukaTambahan = std::function<QCoro::Task<std::optional<PeranTambahan>>(
        QWidget *, PengaturanPeran, DataKaryawan *, std::optional<PeranTambahan>)>;
    static BukaTambahan &pembukaTambahan();

    // ---- state
    // The page is past its gate and its first load (the working copy is taken).
    bool siap() const { return _siap; }
    // The user's title passed the IT gate (meaningful once siap() or tertutup()).
    bool tertutup() const { return _tertutup; }
    const PengaturanPeran &salinan() const { return _salinan; }
    Peran dipilih() const { return _dipilih; }
    bool dirty() const { return _dirty; }
    bool menyimpan() const { return _menyimpan; }
    int nomorReset() const { return _reset; }
    DataKaryawan *dataKaryawan() const { return _data; }

    // ---- actions (as the controls do)
    void pilihPeran(Peran p);
    void ubahPeran(const AturPeran &atur);
    void tambahJabatan(const QString &jabatan);
    void hapusJabatan(const QString &jabatan);
    void setMenu(Hal h, bool nyala);
    void kembalikanBawaan();
    void hapusTambahan(const QString &idKaryawan);
    QCoro::Task<void> ubahTambahan(std::optional<PeranTambahan> lama);
    // "Simpan & Terapkan": asks, re-reads the server's settings, and saves when nobody else
    // changed them meanwhile. Completes when the save has answered (or was stopped).
    QCoro::Task<void> terapkan();
    // Takes the server's settings anew as the working copy (asks first when there are edits).
    QCoro::Task<void> muatUlang();
    // The leave guard: waits for a running save, then asks "Buang perubahan?" when dirty.
    QCoro::Task<bool> bolehPindah();
    // Fetches the back-office employees again (after a failure).
    void muatKaryawan();

Q_SIGNALS:
    // A save ended (after its snack message): ok, and the message shown.
    void tersimpan(bool ok, const QString &pesan);
    void selesaiSimpan();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> _mulai();
    QCoro::Task<void> _muatKaryawan();
    void _ambilSalinan();
    void _gantiEditor();
    void _setSalinan(PengaturanPeran baru);
    void _jadwalkan();
    void _bangun();
    void _segarkan();
    void _segarkanJudul();
    QWidget *_bangunJudul();
    QWidget *_bangunDaftarPeran();
    QWidget *_bangunChipPeran();
    QWidget *_bangunEditor();
    QWidget *_bangunJabatan();
    QWidget *_bangunJabatanUmum();
    QWidget *_bangunPerOrang();
    QWidget *_tertutupKartu();
    static QCoro::Task<BookingResult> _simpanKe(UserSession session, PengaturanPeran salinan, PengaturanPeran dasar);

    UserSession _session;
    std::shared_ptr<KaveraApi> _api;
    DataKaryawan *_data;
    bool _siap = false;
    bool _tertutup = false;
    PengaturanPeran _salinan;
    PengaturanPeran _dasar; // the settings the working copy was taken from
    Peran _dipilih = Peran::kasir;
    bool _dirty = false;
    bool _menyimpan = false;
    int _reset = 0;
    bool _sempit = false;
    bool _terjadwal = false;
    bool _memuatKaryawan = false;
    QPropertyNotifier _pantauAktif;

    // The save under way (the leave guard waits for it).
    HasilBersama<BookingResult> _simpanBerjalan;

    QScrollArea *_gulir = nullptr;
    QPointer<QWidget> _isi;
    QPointer<TeksTema> _barisJudul;
    QPointer<Pill> _pilBelum;
    QPointer<QWidget> _munculBelum;
    QPointer<Tombol> _tombolTerapkan;
    QPointer<QWidget> _wadahDaftar;
    QPointer<QWidget> _wadahJabatan;
    QPointer<QWidget> _wadahUmum;
    QPointer<QWidget> _wadahOrang;
    QPointer<ArahSwitcher> _editor;
    QPointer<TeksTema> _catatanCadangan;
};

} // namespace lotwise
