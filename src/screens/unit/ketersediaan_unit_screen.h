#pragma once

// The unit availability page ("Ketersediaan Unit"): the stock of one project per status, the
// value of the open units, every unit as a table row or a tile of its cluster's block map; a
// unit opens in the unit dialog, and units are added and edited in the unit form. Everything
// is worked out on the machine from one load of the project's units.
//
//   auto *hal = KetersediaanUnitScreen::halaman(session, proyekId); // the shell's page

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/master.h"
#include "models/stok_unit.h"
#include "models/unit.h"
#include "screens/halaman/halaman_daftar.h"
#include "services/auth_service.h"
#include "widgets/filter_bar.h"

class QLineEdit;
class QVBoxLayout;

namespace lotwise {

class BarFilter;
class IkonBulat;
class KaveraApi;
class KontenShell;
class LapisanMuat;
class MasterData;
class PickerField;
class SegmenPil;
class TabelUrut;
class TeksTema;
class Tombol;
class UbinAngka;

class KetersediaanUnitScreen : public QWidget {
    Q_OBJECT

public:
    explicit KetersediaanUnitScreen(UserSession session, std::optional<QString> proyekId = std::nullopt,
                                    QWidget *parent = nullptr);
    ~KetersediaanUnitScreen() override;

    static KontenShell *halaman(const UserSession &session, std::optional<QString> proyekId = std::nullopt);

    // The unit dialog and the unit form (tests put their own).
    using BukaDialog = std::function<QCoro::Task<std::optional<bool>>(QWidget *, UnitStok, std::optional<StatusStok>)>;
    static BukaDialog &pembukaDialog();
    using BukaForm = std::function<QCoro::Task<bool>(QWidget *, std::shared_ptr<KaveraApi>, QString,
                                                     std::optional<UnitStok>, QList<UnitStok>)>;
    static BukaForm &pembukaForm();

    // ---- state
    const std::shared_ptr<KaveraApi> &api() const { return _api; }
    const std::optional<QString> &proyekId() const { return _proyekId; }
    const QList<StatusStok> &statusList() const { return _statusList; }
    bool sibuk() const { return !_dimulai || _memuat; }
    bool memuat() const { return _memuat; }
    const std::optional<QList<UnitStok>> &unit() const { return _unit; }
    const std::optional<QString> &galat() const { return _galat; }
    const std::optional<QDateTime> &diperbarui() const { return _h->dimuat(); }
    const SaringStok &saring() const { return _saring; }
    bool peta() const { return _peta; }
    int jumlahSelesai() const { return _jumlahSelesai; }

    // ---- derived values (worked out from the rows on every call)
    QList<qsizetype> cocok() const;
    QList<qsizetype> tampil() const;
    HitungStok hitung() const;
    QString teksSubjudul() const { return _h->teksSubjudul(); }
    QString teksKepala() const;
    // The rows in the order the table shows them.
    QList<qsizetype> urutanTabel() const;

    // ---- parts
    BarFilter *barFilter() const { return _bar; }
    PickerField *fieldProyek() const { return _h->fieldProyek(); }
    QLineEdit *fieldCari() const { return _editCari; }
    Tombol *tombolMuatUlang() const { return _h->tombolMuatUlang(); }
    Tombol *tombolTambah() const { return _tambah; }
    IkonBulat *ikonMuatUlang() const { return _h->ikonMuatUlang(); }
    IkonBulat *ikonTambah() const { return _tambahIkon; }
    TeksTema *subjudul() const { return _h->subjudul(); }
    LapisanMuat *lapisan() const { return _h->lapisan(); }
    SegmenPil *pilihTampilan() const;
    const QList<UbinAngka *> &ubin() const { return _ubin; }
    TabelUrut *tabel() const;
    QWidget *konten() const { return _konten; }
    QList<FilterAktif> aktif();
    QList<BagianFilter> bagian();

    // ---- actions (as the controls do)
    void pilihProyek(const QString &id);
    void segarkan();
    void setCari(const QString &teks);
    void setStatus(std::optional<QString> kode);
    void setCluster(std::optional<QString> cluster);
    void setSubkategori(std::optional<QString> nama);
    void setTag(std::optional<TagStok> tag);
    void hapusSaring();
    void setPeta(bool peta);
    QCoro::Task<void> rincian(UnitStok unit);
    QCoro::Task<void> form(std::optional<UnitStok> unit);

Q_SIGNALS:
    void selesaiMuat();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> _mulai();
    QCoro::Task<void> _muat(int generasi, QString proyekId);
    QCoro::Task<void> _tungguMuat();
    void _bangun();
    void _perbarui();
    void _perbaruiJudul();
    void _perbaruiKonten();
    QWidget *_bangunUbin(const HitungStok &n);
    QWidget *_bangunKepala(const QList<qsizetype> &t);
    void _isiTabel(const QList<qsizetype> &t);
    QWidget *_bangunPeta(const QList<qsizetype> &t);

    UserSession _session;
    std::shared_ptr<KaveraApi> _api;
    std::unique_ptr<MasterData> _master;
    std::optional<QString> _proyekAwal;
    QList<StatusStok> _statusList;
    std::optional<QString> _proyekId;
    bool _dimulai = false;
    bool _memuat = false;
    int _generasi = 0;
    int _jumlahSelesai = 0;
    std::optional<QList<UnitStok>> _unit;
    std::optional<QString> _galat;
    SaringStok _saring;
    bool _peta = false;

    HalamanDaftar *_h = nullptr;
    Tombol *_tambah = nullptr;
    IkonBulat *_tambahIkon = nullptr;
    BarFilter *_bar = nullptr;
    QLineEdit *_editCari = nullptr;
    QWidget *_tempatUbin = nullptr;
    QVBoxLayout *_lapisUbin = nullptr;
    QPointer<QWidget> _ubinWadah;
    QList<UbinAngka *> _ubin;
    QWidget *_tempatKonten = nullptr;
    QVBoxLayout *_lapisKonten = nullptr;
    QPointer<QWidget> _konten;
    QPointer<QWidget> _kepala;
    QPointer<SegmenPil> _segmen;
    QPointer<TabelUrut> _tabel;
    QList<qsizetype> _tampilTabel;
};

} // namespace lotwise
