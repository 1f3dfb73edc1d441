#pragma once

// The page "Mikro/Makro" (Hal::mikro): every unit of one project with its progress, buyer,
// payment way, down payment, mortgage steps and legal papers, in five modes (Mikro, Makro, Non
// Lot, Stock, Akad), with count cards that filter by status, a filter panel, the column chooser,
// the legal-papers switch and the spreadsheet export. It only reads; the rules (filters, counts,
// sort, pages, texts) are services/saring_unit, the columns services/kolom_unit.
//
//   shell->dorong(LaporanMikroScreen::halaman(session, proyekId));

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/laporan.h"
#include "models/master.h"
#include "models/teks_isian.h"
#include "services/auth_service.h"
#include "services/laporan_unit.h"
#include "services/saring_unit.h"
#include "utils/hasil_bersama.h"

class QVBoxLayout;

namespace lotwise {

class ArahSwitcher;
class HalamanDaftar;
class IsianForm;
class KaveraApi;
class KartuHitung;
class KolomCari;
class KontenShell;
class MenuKolom;
class NomorHalaman;
class PesanLaporan;
class PickerField;
class SaklarLegal;
class SegmenPil;
class TabelGeser;
class TeksTema;
class Tombol;

class LaporanMikroScreen : public QWidget {
    Q_OBJECT

public:
    explicit LaporanMikroScreen(UserSession session, std::optional<QString> proyekId = std::nullopt,
                                QWidget *parent = nullptr);
    ~LaporanMikroScreen() override;

    // The page in its content frame (Hal::mikro).
    static KontenShell *halaman(const UserSession &session, std::optional<QString> proyekId = std::nullopt);

    // ---- what the page calls (tests put their own)
    // The unit data of a project (by default LaporanUnit::unit).
    using Muat = std::function<HasilBersama<DataLaporanUnit>(const KaveraApi &, const QString &, bool paksa)>;
    static Muat &pemuat();
    // The projects the user may open (by default InfoAkun::akses).
    using BacaProyek = std::function<QCoro::Task<QList<Proyek>>(UserSession)>;
    static BacaProyek &pembacaProyek();

    // ---- state
    const FilterUnit &filter() const { return _f; }
    ModeLaporan mode() const { return _f.mode; }
    const HasilSaringUnit &hasil() const { return _hasil; }
    const SaringUnit &saring() const { return _saring; }
    const std::optional<Proyek> &proyek() const;
    const QString &namaProyek() const { return _namaProyek; }
    bool memuat() const { return _memuat; }
    bool adaData() const { return _adaData; }
    const std::optional<QString> &galat() const { return _galat; }
    const QSet<QString> &sembunyi() const { return _sembunyi; }
    bool legal() const { return _legal; }
    // How many loads have ended (current ones only).
    int jumlahSelesai() const { return _jumlahSelesai; }
    // The shown units (all pages, in the shown order).
    QList<UnitLaporan> unitTampil() const { return _saring.ambil(_hasil.tampil); }

    // ---- parts (tests and the guide read them)
    HalamanDaftar *kerangka() const { return _hd; }
    SegmenPil *segmen() const { return _segmen; }
    QList<KartuHitung *> kartu() const { return _kartu; }
    KolomCari *fieldCari() const { return _cari; }
    IsianForm *fieldProgMin() const { return _fieldMin; }
    IsianForm *fieldProgMaks() const { return _fieldMaks; }
    PickerField *fieldProyek() const;
    PickerField *fieldCluster() const { return _fieldCluster; }
    PickerField *fieldTipe() const { return _fieldTipe; }
    PickerField *fieldSubkategori() const { return _fieldSub; }
    PickerField *fieldStatus() const { return _fieldStatus; }
    Tombol *tombolReset() const { return _tombolReset; }
    TeksTema *catatanBawaan() const { return _catatan; }
    TeksTema *teksJumlah() const { return _teksJumlah; }
    MenuKolom *menuKolom() const { return _menuKolom; }
    SaklarLegal *saklarLegal() const { return _saklarLegal; }
    Tombol *tombolExcel() const { return _tombolExcel; }
    TabelGeser *tabel() const { return _tabel; }
    NomorHalaman *nomorHalaman() const { return _nomor; }
    // The empty, failure panel shown now (null when none).
    PesanLaporan *pesan() const;

    // ---- actions
    void pilihMode(ModeLaporan m);
    void pilihProyek(const Proyek &p);
    void segarkan();
    void setCari(const QString &teks);
    void setProgMin(const QString &teks);
    void setProgMaks(const QString &teks);
    void pilihCluster(std::optional<QString> v);
    void pilihTipe(std::optional<QString> v);
    void pilihSubkategori(std::optional<QString> v);
    void pilihStatus(std::optional<StatusMikro> s);
    void ketukKartu(std::optional<StatusMikro> s);
    void klikJudul(const QString &kunci);
    void setHalaman(int h);
    void resetFilter();
    void aturKolom(const QSet<QString> &sembunyi);
    void setLegal(bool nyala);
    // The export of the shown units through the save dialog.
    QCoro::Task<void> ekspor();

Q_SIGNALS:
    // A load ended (its outcome is shown).
    void selesaiMuat();
    // An export ended (written, cancelled or failed).
    void selesaiEkspor();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    enum class Dropdown { cluster, tipe, subkategori, status };

    void _muat(bool paksa);
    QCoro::Task<void> _jalankan(int generasi, QString proyekId, bool paksa);
    // Every filter change: the first page, then a redraw.
    void _ubah();
    void _bangun();
    void _perbarui();
    void _perbaruiJudul();
    void _perbaruiKonten();
    void _perbaruiIsi();
    void _perbaruiKartu();
    void _perbaruiPanel();
    void _perbaruiAlat();
    void _perbaruiTabel();
    QWidget *_bangunIsi();
    QWidget *_bangunPanel();
    // The table of the page's rows: a new one (to be placed), or null when the table shown takes them.
    QWidget *_bangunTabel();
    PickerField *_buatDropdown(Dropdown d);
    void _bukaDropdown(Dropdown d);
    QList<EntriSaringUnit> _entri(Dropdown d) const;
    std::optional<QString> _nilaiDropdown(Dropdown d) const;
    void _pilihDropdown(Dropdown d, const QString &nilai);
    // The project field outlives the content it is placed in.
    void _simpanFieldProyek();
    void _lepasIsi();

    UserSession _session;
    std::shared_ptr<KaveraApi> _api;
    std::optional<QString> _proyekAwal;
    QString _namaProyek;
    FilterUnit _f;
    SaringUnit _saring;
    HasilSaringUnit _hasil;
    bool _adaData = false;
    bool _memuat = false;
    std::optional<QString> _galat;
    int _generasi = 0;
    int _jumlahSelesai = 0;
    QSet<QString> _sembunyi;
    bool _legal = false;
    bool _sempit = false;
    // While the page sets its fields itself, their change callbacks do nothing.
    bool _membangun = false;
    TeksIsian _teksMin;
    TeksIsian _teksMaks;

    HalamanDaftar *_hd = nullptr;
    SegmenPil *_segmen = nullptr;
    ArahSwitcher *_switcher = nullptr;
    PickerField *_fieldProyek = nullptr;
    // The content with data and its parts (gone with it).
    QPointer<QWidget> _isi;
    QVBoxLayout *_lapisKartu = nullptr;
    QList<KartuHitung *> _kartu;
    KolomCari *_cari = nullptr;
    IsianForm *_fieldMin = nullptr;
    IsianForm *_fieldMaks = nullptr;
    PickerField *_fieldCluster = nullptr;
    PickerField *_fieldTipe = nullptr;
    PickerField *_fieldSub = nullptr;
    PickerField *_fieldStatus = nullptr;
    Tombol *_tombolReset = nullptr;
    TeksTema *_catatan = nullptr;
    QWidget *_kaki = nullptr;
    QVBoxLayout *_lapisAlat = nullptr;
    TeksTema *_teksJumlah = nullptr;
    MenuKolom *_menuKolom = nullptr;
    SaklarLegal *_saklarLegal = nullptr;
    Tombol *_tombolExcel = nullptr;
    QVBoxLayout *_lapisTabel = nullptr;
    TabelGeser *_tabel = nullptr;
    NomorHalaman *_nomor = nullptr;
    PesanLaporan *_kosong = nullptr;
    // What the table now shown was built from; a redraw that would build the same keeps it.
    QList<qsizetype> _barisTabel;
    QString _tandaTabel;
};

} // namespace lotwise
