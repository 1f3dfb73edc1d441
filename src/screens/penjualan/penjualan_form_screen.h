#pragma once

// The sales-entry page: a batch of new sales (or one existing booking being changed) shown one
// sale at a time through its three steps, with the cart of the batch beside it, booking number
// previews and price lists fetched per sale, unsent work kept as local drafts every 2 s, and
// the send of the whole batch to Kavera, sale by sale, each with a fresh booking number.

#include "models/penjualan.h"
#include "screens/penjualan/form_view.h"
#include "services/auth_service.h"
#include "services/draft_store.h"
#include "services/kirim_penjualan.h"
#include "utils/hasil_bersama.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace lotwise {

class ArahSwitcher;
class KaveraApi;
class KontenShell;
class MasterData;
class Tombol;
class TeksTema;

namespace penjualan {
struct DataKeranjang;
class KeranjangPanel;
class PenjualanFormView;
} // namespace penjualan

class PenjualanFormScreen : public QWidget {
    Q_OBJECT

public:
    struct Argumen {
        UserSession session;
        int jumlah = 0;                     // new empty sales to add
        QList<Draf> draf;                   // stored drafts to reopen, in order
        bool kirim = false;                 // start the send right after the first frame
        std::optional<QString> proyekId;    // project to preselect
        std::optional<PenjualanInput> ubah; // an existing booking to change (edit mode)
    };

    explicit PenjualanFormScreen(Argumen arg, std::shared_ptr<KaveraApi> api = {}, QWidget *parent = nullptr);
    ~PenjualanFormScreen() override;

    // The page in its content frame, with the leave guard, the back action and the guide id.
    static KontenShell *halaman(Argumen arg, std::shared_ptr<KaveraApi> api = {});
    // The interval of the draft timer (tests shorten it); 2000 ms by default.
    static int &intervalDrafMs();

    // ---- state (tests and the frame read these)
    const std::vector<std::unique_ptr<PenjualanInput>> &items() const { return _batch->items; }
    int indeks() const { return _indeks; }
    PenjualanInput &cur() const { return *_batch->items[size_t(_indeks)]; }
    bool modeUbah() const { return _modeUbah; }
    bool mengirim() const { return _mengirim; }
    // True while a sale's booking is being posted.
    bool memposting() const { return _diposting != nullptr; }
    bool tampilMasalah() const { return _tampilMasalah; }
    bool sidebarCiut() const { return _sidebarCiut; }
    bool timerDrafJalan() const { return _timerDraf.isActive(); }
    // The draft timer, whose ticks a test can follow.
    const QTimer &timerDraf() const { return _timerDraf; }
    MasterData *master() const { return _master.get(); }
    penjualan::PenjualanFormView *view() const { return _view; }
    // The bottom bar's next-button label and whether it can be pressed.
    QString labelBerikutnya() const;
    bool berikutnyaAktif() const;
    bool sebelumnyaAktif() const;
    // The context of the current sale, as the form gets it.
    penjualan::FormCtx ctx();

    // ---- actions
    void berikutnya();
    void sebelumnya();
    void pilihPenjualan(int indeks);
    void toggleSidebar();
    QCoro::Task<void> kirimSemua();
    QCoro::Task<int> simpanDraf(bool paksa = false);
    QCoro::Task<bool> bolehPindah();
    QCoro::Task<void> kembali();

    // ---- per-sale fetches
    static QString kunci(const PenjualanInput &p);
    QCoro::Task<void> muatNomor(PenjualanInput *p, bool paksa = false);
    void susunNomor();
    void pilihProyek(PenjualanInput *p, const Proyek &proyek);
    void pilihTanggal(PenjualanInput *p, const QDate &tanggal);
    void pilihUnit(PenjualanInput *p, const Unit &unit);
    void pilihCaraBayar(PenjualanInput *p, const CaraBayar &cara);
    QCoro::Task<void> muatHarga(PenjualanInput *p);
    QMap<QString, int> unitDipakai(const PenjualanInput *p) const;
    // The draft fingerprint: the draft forms of the unsent, non-empty sales.
    QString jejak() const;

Q_SIGNALS:
    // The page closes itself: `disimpan` is true after an edited booking was saved.
    void ditutup(bool disimpan);
    // Emitted after every refresh (tests wait on it).
    void dibangun();

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void _bangun();
    void _gantiView();
    void _tataUlang();
    void _tutup(bool disimpan);
    // After leaving stored the drafts: says how many were kept (nothing when none was).
    void _kabarDrafTersimpan(int n);
    QCoro::Task<void> _caraBayarAwal(PenjualanInput *p);
    QCoro::Task<void> _pilihProyekAwal();
    QCoro::Task<void> _muatProyek();
    QCoro::Task<bool> _konfirmasiKirim(QList<PenjualanInput *> daftar);
    QCoro::Task<bool> _konfirmasiUbah(PenjualanInput *p);
    QCoro::Task<void> _dialogSelesai();
    void _simpanSaatTutup();
    penjualan::DataKeranjang _dataKeranjang();
    void _bukaLembar();
    int _posisi(const PenjualanInput *p) const;
    PenjualanInput *_cari(const PenjualanInput *p) const;

    UserSession _session;
    std::shared_ptr<KaveraApi> _api;
    std::shared_ptr<MasterData> _master;
    std::shared_ptr<BatchPenjualan> _batch;
    DraftStore _draf;
    std::optional<QString> _proyekId;
    bool _kirimAwal = false;
    bool _modeUbah = false;
    int _indeks = 0;
    bool _mengirim = false;
    const PenjualanInput *_diposting = nullptr;
    bool _tampilMasalah = false;
    bool _sidebarCiut = false;
    bool _tertutup = false;
    bool _sudahTampil = false;
    QString _jejakTerakhir;
    QTimer _timerDraf;
    penjualan::DaftarProyek _proyek;
    int _generasiProyek = 0;
    QHash<QString, HasilBersama<QString>> _nomorProses;
    QHash<QString, QString> _nomorDasar;

    penjualan::PenjualanFormView *_view = nullptr;
    const PenjualanInput *_viewUntuk = nullptr;
    QWidget *_wadahView = nullptr;
    ArahSwitcher *_switcher = nullptr;
    QPointer<QWidget> _lembar; // the open cart sheet's layer, if any
    penjualan::KeranjangPanel *_keranjang = nullptr;
    QWidget *_bar = nullptr;
    Tombol *_tombolSebelum = nullptr;
    Tombol *_tombolBerikut = nullptr;
    TeksTema *_teksPosisi = nullptr;
    bool _sempit = false;
    std::pair<const PenjualanInput *, TabForm> _langkahTerakhir{nullptr, TabForm::konsumen};
    bool _sedangBangun = false;
    bool _bangunLagi = false;
};

} // namespace lotwise
