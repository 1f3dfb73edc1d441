#pragma once

// The page "Teknik" (Hal::teknik): the construction progress of every unit of one project as
// Kavera's progress report gives it, grouped by SPK work order with each group's foreman ("Per
// SPK", the default) or unit by unit ("Per unit"). Above the list: the project picker, a search,
// filters by cluster, construction status and facility state, three sort orders, the summary
// tiles (which also set the status and facility filters) and the work-item recap. A group or a
// unit opens the unit progress dialog. The page writes nothing; everything but the project is
// filtered on the loaded rows.
//
//   shell->dorong(TeknikScreen::halaman(session, proyekId));

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "models/master.h"
#include "models/saring_bangun.h"
#include "models/teknik.h"
#include "models/teknik_ringkas.h"
#include "screens/halaman/halaman_daftar.h"
#include "services/auth_service.h"
#include "utils/urut.h"
#include "widgets/filter_bar.h"

class QLineEdit;
class QVBoxLayout;

namespace lotwise {

class IkonBulat;
class KaveraApi;
class KontenShell;
class LapisanMuat;
class MasterData;
class PickerField;
class TeksTema;
class Tombol;

class TeknikScreen : public QWidget {
    Q_OBJECT

public:
    explicit TeknikScreen(UserSession session, std::optional<QString> proyekId = std::nullopt,
                          QWidget *parent = nullptr);
    ~TeknikScreen() override;

    // The page in its content frame (Hal::teknik).
    static KontenShell *halaman(const UserSession &session, std::optional<QString> proyekId = std::nullopt);

    // Rows appear in slices as the list scrolls: this many first, then this many more.
    static constexpr int kBarisAwal = 40;
    static constexpr int kBarisTambah = 40;
    // Only the first rows animate in.
    static constexpr int kBarisAnimasi = 12;

    // ---- state
    const std::shared_ptr<KaveraApi> &api() const { return _api; }
    const std::optional<QString> &proyekId() const { return _proyekId; }
    // No load started yet, or the current one still running.
    bool memuat() const { return !_dimulai || _berjalan; }
    bool berjalan() const { return _berjalan; }
    const std::optional<QList<ProgresUnit>> &data() const { return _data; }
    const std::optional<QString> &galat() const { return _galat; }
    const std::optional<QDateTime> &dimuat() const { return _h->dimuat(); }
    int jumlahSelesai() const { return _jumlahSelesai; }
    // Loads whose answer came after they were replaced, and was dropped.
    int jumlahDibuang() const { return _jumlahDibuang; }
    SaringBangun saring() const { return _saring; }
    SaringFasilitas saringFasilitas() const { return _saringFasilitas; }
    UrutBangun urut() const { return _urut; }
    const std::optional<QString> &cluster() const { return _cluster; }
    const QString &cari() const { return _cari; }
    bool rekapBuka() const { return _rekapBuka; }
    bool perSpk() const { return _perSpk; }
    const UrutTabel &urutSpk() const { return _urutSpk; }
    const UrutTabel &urutUnit() const { return _urutUnit; }

    // The loaded rows that pass the filters but the status filter (the tiles' and the recap's
    // set), those that pass all but the facility filter, and the visible list in screen order
    // (then by the unit table's column sort in the "Per unit" view).
    QList<const ProgresUnit *> bebasStatus() const;
    QList<const ProgresUnit *> bebasFasilitas() const;
    QList<const ProgresUnit *> tampil() const;
    // The three sets in one pass (the visible list not yet sorted).
    HimpunanTeknik himpunan() const;
    // The header's status line.
    QString teksStatus() const { return _h->teksSubjudul(); }
    // The distinct non-empty clusters of the loaded rows, in order of character codes.
    QStringList daftarCluster() const;

    // ---- parts (tests and the guide read them)
    BarFilter *barFilter() const { return _bar; }
    PickerField *fieldProyek() const { return _h->fieldProyek(); }
    QLineEdit *fieldCari() const { return _editCari; }
    Tombol *tombolMuatUlang() const { return _h->tombolMuatUlang(); }
    IkonBulat *ikonMuatUlang() const { return _h->ikonMuatUlang(); }
    LapisanMuat *lapisan() const { return _h->lapisan(); }
    TeksTema *subjudul() const { return _h->subjudul(); }
    QWidget *ringkasan() const { return _ringkasan; }
    QWidget *rekap() const { return _rekap; }
    QWidget *kepala() const { return _kepala; }
    QWidget *konten() const { return _konten; }
    // The list rows built so far.
    const QList<QPointer<QWidget>> &baris() const { return _baris; }
    QList<FilterAktif> aktif();
    QList<BagianFilter> bagian();

    // ---- actions
    void pilihProyek(const QString &id);
    void segarkan();
    void setSaring(SaringBangun s);
    void setSaringFasilitas(SaringFasilitas s);
    void setUrut(UrutBangun u);
    void setCluster(std::optional<QString> cluster);
    void setCari(const QString &teks);
    void setPerSpk(bool perSpk);
    void setRekapBuka(bool buka);
    void klikKolomSpk(int kolom);
    void klikKolomUnit(int kolom);
    // "Hapus semua": cluster, status, facility, sort and view back to their start.
    void hapusSemua();
    // Opens the progress dialog for these units (spk: the group's SPK text, none for one unit).
    void rincian(std::optional<QString> spk, QList<ProgresUnit> unit, std::optional<ProgresUnit> awal);
    // Builds the next slice of rows (as scrolling to the end does).
    void tambahBaris();

Q_SIGNALS:
    // A load finished and its outcome is shown.
    void selesaiMuat();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> _jalankan(int generasi, QString proyekId);
    void _ubah(const std::function<void()> &ubah);
    void _bangun();
    void _perbarui();
    void _perbaruiJudul();
    void _perbaruiIsi();
    void _tambahBaris(int sampai);

    UserSession _session;
    std::shared_ptr<KaveraApi> _api;
    std::unique_ptr<MasterData> _master;
    std::optional<QString> _awal;
    std::optional<QString> _proyekId;
    bool _dimulai = false;
    bool _berjalan = false;
    int _generasi = 0;
    int _jumlahSelesai = 0;
    int _jumlahDibuang = 0;
    std::optional<QList<ProgresUnit>> _data;
    QList<UnitTeknik> _indeks; // of _data
    std::optional<QString> _galat;
    SaringBangun _saring = SaringBangun::semua;
    SaringFasilitas _saringFasilitas = SaringFasilitas::semua;
    UrutBangun _urut = UrutBangun::blok;
    UrutTabel _urutSpk;
    UrutTabel _urutUnit;
    std::optional<QString> _cluster;
    QString _cari;
    bool _rekapBuka = false;
    bool _perSpk = true;
    QPropertyNotifier _pantauFasilitas;
    QPropertyNotifier _pantauGalatFasilitas;

    HalamanDaftar *_h = nullptr;
    BarFilter *_bar = nullptr;
    QLineEdit *_editCari = nullptr;
    QWidget *_tempat = nullptr;
    QVBoxLayout *_lapisTempat = nullptr;
    QPointer<QWidget> _ringkasan;
    QPointer<QWidget> _rekap;
    QPointer<QWidget> _kepala;
    QPointer<QWidget> _konten;
    QVBoxLayout *_lapisDaftar = nullptr;
    QList<QPointer<QWidget>> _baris;
    // The rows still to build: an SPK group (spk set) or one unit.
    struct Antre {
        std::optional<QString> spk;
        ProgresUnit satu;
        QList<ProgresUnit> grup;
    };
    QList<Antre> _antre;
};

} // namespace lotwise
