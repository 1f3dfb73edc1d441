#pragma once

// The page "Proses KPR" (Hal::kpr): the mortgage files of one project with their bank steps,
// and the project's cash units with their signing. Page "KPR" lists every file with its
// customer, bank, dot timeline, next step and state; a file opens its detail, from which the
// steps are updated and the bank is set. Page "Cash" lists the units sold for cash with their
// payment and signing; a unit opens the cash signing form. Everything but the project is
// filtered on the loaded rows; the page itself writes nothing.
//
//   shell->dorong(ProsesKprScreen::halaman(session, proyekId));          // from the menus
//   shell->dorong(ProsesKprScreen::halaman(session, proyekId, kunci));   // straight to one file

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
#include "models/proses_kpr.h"
#include "models/proses_kpr_daftar.h"
#include "screens/halaman/halaman_daftar.h"
#include "screens/kpr/rincian_proses_kpr.h"
#include "services/auth_service.h"
#include "utils/hasil_bersama.h"
#include "widgets/filter_bar.h"

class QLineEdit;
class QVBoxLayout;

namespace lotwise {

class BarisDaftar;
class IkonBulat;
class KaveraApi;
class KepalaDaftar;
class KontenShell;
class LapisanMuat;
class PesanKosong;
class PickerField;
class SegmenPil;
class TeksTema;
class Tombol;
class UbinRingkas;

class ProsesKprScreen : public QWidget {
    Q_OBJECT

public:
    enum class Jenis { kpr, cash };

    explicit ProsesKprScreen(UserSession session, std::optional<QString> proyekId = std::nullopt,
                             std::optional<QString> kunci = std::nullopt, QWidget *parent = nullptr);
    ~ProsesKprScreen() override;

    // The page in its content frame (Hal::kpr). With `kunci` the detail of that file opens by
    // itself once the first list of files has arrived.
    static KontenShell *halaman(const UserSession &session, std::optional<QString> proyekId = std::nullopt,
                                std::optional<QString> kunci = std::nullopt);

    // The file detail (tests put their own; by default RincianProsesKpr::buka).
    using BukaDetail = std::function<QCoro::Task<void>(QWidget *, ProsesKpr, std::shared_ptr<KaveraApi>,
                                                       HasilBersama<QList<OpsiStatus>>, RincianProsesKpr::MuatUlang)>;
    static BukaDetail &pembukaDetail();
    // The cash signing form, true when it saved (by default FormAkadCash::buka).
    using BukaCash = std::function<QCoro::Task<std::optional<bool>>(QWidget *, AkadUnit, std::shared_ptr<KaveraApi>)>;
    static BukaCash &pembukaCash();

    // ---- state
    const std::shared_ptr<KaveraApi> &api() const { return _api; }
    const std::optional<Proyek> &proyek() const { return _h->proyek(); }
    Jenis jenis() const { return _jenis; }
    const QString &cari() const { return _cari; }
    const std::optional<StatusKpr> &status() const { return _status; }
    const QString &bank() const { return _bank; }
    const std::optional<bool> &akad() const { return _akad; }
    const QString &caraBayar() const { return _caraBayar; }
    const UrutTabel &urutKpr() const { return _urutKpr; }
    const UrutTabel &urutCash() const { return _urutCash; }
    bool sibukKpr() const { return _kpr.sibuk; }
    bool sibukCash() const { return _cash.sibuk; }
    // Whether the page shown is loading.
    bool sibuk() const;
    // The rows of the last load of each page (none before one arrived or after one failed) and
    // the failure of the last one.
    const std::optional<QList<ProsesKpr>> &berkas() const { return _kpr.baris; }
    const std::optional<QString> &galatKpr() const { return _kpr.galat; }
    const std::optional<QList<AkadUnit>> &unitCash() const { return _cash.baris; }
    const std::optional<QString> &galatCash() const { return _cash.galat; }
    const std::optional<QDateTime> &dimuatKpr() const { return _kpr.dimuat; }
    const std::optional<QDateTime> &dimuatCash() const { return _cash.dimuat; }
    // How many loads of each page have been started and finished (the hidden page's count
    // starts again when the project changes).
    int mulaiKpr() const { return _kpr.mulai; }
    int mulaiCash() const { return _cash.mulai; }
    int selesaiKpr() const { return _kpr.selesai; }
    int selesaiCash() const { return _cash.selesai; }
    // How many details were opened by the file key given at the start.
    int bukaOtomatis() const { return _bukaOtomatis; }

    // What the page shows: the files (or units) in table order, and the counts over the
    // matching ones (before the state filter).
    QList<ProsesKpr> kprTampil() const;
    QList<AkadUnit> cashTampil() const;
    HitungKpr hitungKprTampil() const;
    HitungCash hitungCashTampil() const;
    QString teksSubjudul() const { return _h->teksSubjudul(); }
    QList<FilterAktif> aktif();
    QList<BagianFilter> bagian();

    // ---- parts (tests and the guide read them)
    BarFilter *barFilter() const { return _bar; }
    PickerField *fieldProyek() const { return _h->fieldProyek(); }
    QLineEdit *fieldCari() const { return _editCari; }
    SegmenPil *segmenJenis() const { return _segmenJenis; }
    Tombol *tombolMuatUlang() const { return _h->tombolMuatUlang(); }
    IkonBulat *ikonMuatUlang() const { return _h->ikonMuatUlang(); }
    LapisanMuat *lapisan() const { return _h->lapisan(); }
    TeksTema *judul() const { return _judul; }
    TeksTema *subjudul() const { return _h->subjudul(); }
    const QList<UbinRingkas *> &ubin() const { return _ubin; }
    QWidget *deretUbin() const { return _deretUbin; }
    KepalaDaftar *kepala() const;
    QList<BarisDaftar *> baris() const;
    // The error or empty panel (none while rows are shown).
    PesanKosong *kosong() const;
    QWidget *kaki() const { return _kaki; }

    // ---- actions
    void pilihProyek(const Proyek &p);
    void pilihJenis(Jenis j);
    void segarkan();
    void setCari(const QString &teks);
    void setStatus(std::optional<StatusKpr> s);
    // Sets the bank filter, or clears it when it already is that bank.
    void pilihBank(const QString &bank);
    void setAkad(std::optional<bool> akad);
    void pilihCaraBayar(const QString &cara);
    void setUrutKpr(const UrutTabel &u);
    void setUrutCash(const UrutTabel &u);
    void klikKolom(int kolom);
    void setBatas(qint64 n);
    // Clears both filters of the page shown, keeping the search.
    void reset();
    QCoro::Task<void> buka(ProsesKpr p);
    QCoro::Task<void> bukaCash(AkadUnit u);

Q_SIGNALS:
    // A load of either page finished (its rows or its failure are shown).
    void selesaiMuat();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    template <class T> struct Halaman {
        HasilBersama<QList<T>> tunda; // the current load (invalid: none)
        bool ada = false;             // a load was started for this project
        bool sibuk = false;
        std::optional<QList<T>> baris;
        std::optional<QString> galat;
        std::optional<QDateTime> dimuat;
        int mulai = 0;
        int selesai = 0;
    };

    HasilBersama<QList<ProsesKpr>> _mulaiKpr();
    HasilBersama<QList<AkadUnit>> _mulaiCash();
    QCoro::Task<void> _tungguKpr(HasilBersama<QList<ProsesKpr>> h);
    QCoro::Task<void> _tungguCash(HasilBersama<QList<AkadUnit>> h);
    QCoro::Task<void> _bukaKunci(HasilBersama<QList<ProsesKpr>> h, QString kunci);
    static QCoro::Task<std::optional<ProsesKpr>> _muatUlangDari(QPointer<ProsesKprScreen> hidup, QString kunci);
    void _muatHalaman();
    void _bangun();
    void _perbarui();
    void _perbaruiJudul();
    void _perbaruiKonten();
    QWidget *_bangunTabel();

    UserSession _session;
    std::shared_ptr<KaveraApi> _api;
    std::optional<QString> _proyekAwal;
    std::optional<QString> _kunciAwal;
    std::optional<HasilBersama<QList<OpsiStatus>>> _opsiHasil;
    Jenis _jenis = Jenis::kpr;
    QString _cari;
    std::optional<StatusKpr> _status;
    QString _bank;
    std::optional<bool> _akad;
    QString _caraBayar;
    UrutTabel _urutKpr;
    UrutTabel _urutCash;
    qint64 _batas;
    int _bukaOtomatis = 0;
    Halaman<ProsesKpr> _kpr;
    Halaman<AkadUnit> _cash;
    // What the filters read, made once per arrival.
    QList<IndeksKpr> _indeksKpr;
    QList<IndeksCash> _indeksCash;

    HalamanDaftar *_h = nullptr;
    QVBoxLayout *_slotUbin = nullptr;
    QVBoxLayout *_slotTabel = nullptr;
    TeksTema *_judul = nullptr;
    SegmenPil *_segmenJenis = nullptr;
    BarFilter *_bar = nullptr;
    QLineEdit *_editCari = nullptr;
    QList<UbinRingkas *> _ubin;
    QPointer<QWidget> _deretUbin;
    QPointer<QWidget> _tabel;
    QPointer<KepalaDaftar> _kepala;
    QList<QPointer<BarisDaftar>> _baris;
    QPointer<PesanKosong> _kosong;
    QPointer<QWidget> _kaki;
};

} // namespace lotwise
