#pragma once

// The page "Legalitas Unit" (Hal::legal): for one project every unit against every legal
// document type of the project (facility types left out), with each paper's state, number and
// dates. It filters by type, status, signing and free text, counts units in four tiles, edits
// one paper or one type of many selected units at once through the legal paper form, and starts
// the spreadsheet template and import. After a save only the edited type is read again.
//
//   shell->dorong(LegalitasScreen::halaman(session, proyekId));

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/legalitas.h"
#include "models/legalitas_daftar.h"
#include "models/master.h"
#include "screens/halaman/halaman_daftar.h"
#include "services/auth_service.h"
#include "widgets/filter_bar.h"
#include "widgets/kontrol.h"
#include "widgets/tabel_geser.h"

class QLineEdit;
class QVBoxLayout;

namespace lotwise {

class BarFilter;
class IkonBulat;
class KaveraApi;
class KontenShell;
class LapisanMuat;
class MasterData;
class NomorHalaman;
class PickerField;
class TabelGeser;
class TeksTema;
class Tombol;

namespace legal {
class BilahPilihan;
class UbinLegal;
} // namespace legal

// What the page opens with: the project, and for the home's legal cards a type code to select
// once and the status and signing filters to start with.
struct AwalLegalitas {
    std::optional<QString> proyekId;
    std::optional<QString> jenis;
    SaringBerkas saring = SaringBerkas::semua;
    SaringAkad akad = SaringAkad::semua;
};

class LegalitasScreen : public QWidget {
    Q_OBJECT

public:
    explicit LegalitasScreen(UserSession session, AwalLegalitas awal = {}, QWidget *parent = nullptr);
    ~LegalitasScreen() override;

    // The page in its content frame (Hal::legal).
    static KontenShell *halaman(const UserSession &session, std::optional<QString> proyekId = std::nullopt,
                                std::optional<QString> jenis = std::nullopt, SaringBerkas saring = SaringBerkas::semua,
                                SaringAkad akad = SaringAkad::semua);

    // The legal paper form over the page, true when it saved (by default FormBerkas::buka).
    using BukaForm = std::function<QCoro::Task<std::optional<bool>>(QWidget *, QList<BerkasUnit>, JenisDokumen, QString,
                                                                    std::shared_ptr<KaveraApi>)>;
    static BukaForm &pembukaForm();
    // The spreadsheet template of the loaded papers: the types, the project's name, the units.
    using UnduhTemplate = std::function<QCoro::Task<void>(QWidget *, QList<JenisDokumen>, QString, QList<UnitBerkas>)>;
    static UnduhTemplate &unduhTemplate();
    // The spreadsheet import: true when changes were saved to Kavera.
    using BukaImpor = std::function<QCoro::Task<bool>(QWidget *, std::shared_ptr<KaveraApi>, QList<JenisDokumen>,
                                                      QString, QList<UnitBerkas>)>;
    static BukaImpor &bukaImpor();

    // At most this many papers reads are in flight in one load.
    static constexpr int kPekerja = 4;

    // ---- state
    const std::shared_ptr<KaveraApi> &api() const { return _api; }
    const std::optional<QString> &proyekId() const { return _proyekId; }
    bool memuat() const { return _memuat; }
    const std::optional<QString> &galat() const { return _galat; }
    const std::optional<DataLegal> &data() const { return _data; }
    const std::optional<QDateTime> &dimuat() const { return _h->dimuat(); }
    int diambil() const { return _diambil; }
    std::optional<int> totalJenis() const { return _total; }
    const std::optional<QString> &jenisPilih() const { return _jenisPilih; }
    SaringBerkas saring() const { return _saring; }
    SaringAkad akad() const { return _akad; }
    const QString &cari() const { return _cari; }
    const QSet<QString> &pilihan() const { return _pilih; }
    const std::optional<QString> &urutKunci() const { return _urutKunci; }
    bool urutTurun() const { return _urutTurun; }
    int halamanKini() const; // the page shown (clamped)
    int jumlahSelesai() const { return _jumlahSelesai; }

    // What the grid shows now: the units of the signing and search filters (the tiles' set), the
    // filtered and sorted ones, the counts; indices into data()->unit.
    QList<qsizetype> dasar() const;
    QList<qsizetype> tampil() const;
    HitungLegal hitung() const;
    // The selected loaded units, in load order (also those the filters hide).
    QList<qsizetype> terpilih() const;
    QString teksSubjudul() const { return _h->teksSubjudul(); }
    QString teksMemuat() const;
    // The empty-state panel's title (none while the table or nothing shows).
    std::optional<QString> judulKosong() const;

    // ---- parts (tests and the guide read them)
    BarFilter *barFilter() const { return _bar; }
    PickerField *fieldProyek() const { return _h->fieldProyek(); }
    QLineEdit *fieldCari() const { return _editCari; }
    Tombol *tombolTemplate() const { return _template; }
    Tombol *tombolImpor() const { return _impor; }
    Tombol *tombolMuatUlang() const { return _h->tombolMuatUlang(); }
    IkonBulat *ikonTemplate() const { return _templateIkon; }
    IkonBulat *ikonImpor() const { return _imporIkon; }
    IkonBulat *ikonMuatUlang() const { return _h->ikonMuatUlang(); }
    LapisanMuat *lapisan() const { return _h->lapisan(); }
    TeksTema *subjudul() const { return _h->subjudul(); }
    const QList<legal::UbinLegal *> &ubin() const { return _ubin; }
    TabelGeser *tabel() const { return _tabel; }
    NomorHalaman *nomorHalaman() const { return _nomor; }
    TeksTema *bantuan() const { return _bantuan; }
    legal::BilahPilihan *bilahPilihan() const { return _bilah; }
    QList<FilterAktif> aktif();
    QList<BagianFilter> bagian();

    // ---- actions
    void pilihProyek(const QString &id);
    void segarkan();
    void pilihJenis(std::optional<QString> jenisId);
    void pilihSaring(SaringBerkas s);
    void pilihAkad(SaringAkad a);
    void setCari(const QString &teks);
    void setHalaman(int halaman);
    void urutkan(const QString &kunci);
    // Adds or removes one unit from the selection.
    void pilihUnit(const QString &unitId);
    // The header checkbox: all filtered units out of the selection when all are in, else in.
    void pilihSemua();
    void batalPilih();
    // Opens the form for the given units' papers of one type (units without one are skipped).
    QCoro::Task<void> ubah(QList<qsizetype> unit, JenisDokumen jenis);
    QCoro::Task<void> templateExcel();
    QCoro::Task<void> imporExcel();

Q_SIGNALS:
    // A load, or the read of one type after a save, finished and its outcome is shown.
    void selesaiMuat();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> _jalankan(int generasi, QString proyekId);
    QCoro::Task<void> _muatUlangJenis(JenisDokumen jenis);
    void _ubahSaring(const std::function<void()> &ubah);
    void _bangun();
    void _perbarui();
    void _perbaruiJudul();
    void _perbaruiKonten();
    void _perbaruiBilah();
    QWidget *_bangunTabel(const QList<qsizetype> &tampil);
    void _tata();

    UserSession _session;
    std::shared_ptr<KaveraApi> _api;
    std::unique_ptr<MasterData> _master;
    AwalLegalitas _awal;
    std::optional<QString> _proyekId;
    bool _memuat = false;
    int _generasi = 0;
    int _jumlahSelesai = 0;
    std::optional<QString> _galat;
    std::optional<DataLegal> _data;
    int _diambil = 0;
    std::optional<int> _total;
    std::optional<QString> _jenisPilih;
    bool _jenisDiterapkan = false;
    SaringBerkas _saring = SaringBerkas::semua;
    SaringAkad _akad = SaringAkad::semua;
    QString _cari;
    QSet<QString> _pilih;
    std::optional<QString> _urutKunci;
    bool _urutTurun = false;
    int _halaman = 0;

    HalamanDaftar *_h = nullptr;
    Tombol *_template = nullptr;
    Tombol *_impor = nullptr;
    IkonBulat *_templateIkon = nullptr;
    IkonBulat *_imporIkon = nullptr;
    BarFilter *_bar = nullptr;
    QLineEdit *_editCari = nullptr;
    QList<legal::UbinLegal *> _ubin;
    QWidget *_tempatKonten = nullptr;
    QVBoxLayout *_lapisKonten = nullptr;
    QPointer<QWidget> _konten;
    QPointer<TabelGeser> _tabel;
    QPointer<NomorHalaman> _nomor;
    QPointer<TeksTema> _bantuan;
    legal::BilahPilihan *_bilah = nullptr;
};

} // namespace lotwise
