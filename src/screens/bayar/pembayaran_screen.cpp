/*
 * Shows a project's active contracts with their balances on one tab and the payments of a period
 * on the other. segarkan starts three shared reads, and _tungguKontrak and _tungguRiwayat wait for
 * them; a result is stored only while it still belongs to the newest load. The lists are turned
 * into indexes, and search, status filter and sorting work on positions in them. _perbaruiKonten
 * then rebuilds the visible tab from this state. Dialogs that record, change or delete a payment
 * end in a new segarkan when they succeeded.
 */
#include "screens/bayar/pembayaran_screen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <exception>
#include <utility>

#include "models/booking_fee.h"
#include "models/kontrak_daftar.h"
#include "screens/bayar/bayar_tabel.h"
#include "screens/bayar/form_bayar.h"
#include "screens/bayar/rincian_kontrak.h"
#include "screens/halaman/dua_tab.h"
#include "screens/halaman/periode_riwayat.h"
#include "screens/halaman/ubah_riwayat.h"
#include "services/format_kwt_proyek.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "services/kwitansi.h"
#include "services/muat_bayar.h"
#include "services/peran.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "widgets/aksi_kuitansi.h"
#include "widgets/dialog_rentang.h"
#include "widgets/form_parts.h"
#include "widgets/isian_kwt.h"
#include "widgets/kartu.h"
#include "widgets/kerangka_halaman.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_field.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/snack.h"
#include "widgets/tampil_lebih.h"
#include "widgets/ubah_pembayaran.h"
#include "widgets/ubin_ringkas.h"

namespace lotwise {

namespace {

// Rows after the first fourteen appear at once.
constexpr int kBarisAnimasi = 14;

// ---- the four reads of a load

QCoro::Task<QList<KontrakBayar>> muatKontrak(std::shared_ptr<KaveraApi> api, QString proyekId)
{
    // The task is kept in a local and then awaited. Project id and client are held by value, so
    // both outlive the wait even if the screen is closed.
    QCoro::Task<QList<KontrakBayar>> t = api->fetchKontrakBayar(proyekId);
    const QList<KontrakBayar> semua = co_await std::move(t);
    QList<KontrakBayar> hasil;
    hasil.reserve(semua.size());
    // Inactive contracts are dropped before anything is indexed, so positions, counts and totals
    // elsewhere refer to active contracts alone.
    for (const KontrakBayar &k : semua)
        if (k.aktif())
            hasil.append(k);
    co_return hasil;
}

QCoro::Task<QList<PembayaranKonsumen>> muatRiwayat(std::shared_ptr<KaveraApi> api, QString proyekId, RentangTanggal r)
{
    // Mind the argument order: the project id stands between the first and the last day.
    QCoro::Task<QList<PembayaranKonsumen>> t = api->fetchPembayaran(r.awal, proyekId, r.akhir);
    QList<PembayaranKonsumen> daftar = co_await std::move(t);
    co_return urutkanRiwayat(std::move(daftar));
}

using Muatan = MuatanUbah<EditPembayaran>;

QCoro::Task<Muatan> muatUbah(std::shared_ptr<KaveraApi> api, PembayaranKonsumen p)
{
    QCoro::Task<EditPembayaran> t = api->detailUbahPembayaran(p.id());
    Muatan m;
    // The detail has to be stored before the next line, since the summary is made from m.edit
    // together with the listed payment.
    m.edit = co_await std::move(t);
    m.ringkas = ringkasPembayaran(m.edit, p, QDate::currentDate());
    co_return m;
}

} // namespace

// ---------------------------------------------------------------------------------------------

PembayaranScreen::PilihRentang &PembayaranScreen::pemilihRentang()
{
    // Held in a function-local static and returned by reference, so the dialog can be exchanged
    // for the whole process. The two openers below work the same way.
    static PilihRentang f = [](QWidget *w, PilihanRentang p) {
        return dialogRentang(w, p, QStringLiteral("Pilih periode tanggal pembayaran"), QStringLiteral("bayar"));
    };
    return f;
}

PembayaranScreen::BukaRincian &PembayaranScreen::pembukaRincian()
{
    static BukaRincian f = [](QWidget *w, std::shared_ptr<KaveraApi> api, KontrakBayar k, HasilBersama<DataBayar> d) {
        // The shared balance data is handed on, so the details wait for the read this screen
        // already started and need not begin another.
        return RincianKontrak::buka(w, std::move(api), std::move(k), std::move(d));
    };
    return f;
}

PembayaranScreen::BukaForm &PembayaranScreen::pembukaForm()
{
    static BukaForm f = [](QWidget *w, std::shared_ptr<KaveraApi> api, KontrakBayar k, Proyek p) {
        return FormBayar::buka(w, std::move(api), std::move(k), std::move(p));
    };
    return f;
}

RentangTanggal PembayaranScreen::rentangBayar(Periode p, const std::optional<RentangTanggal> &kustom,
                                              const QDate &hariIni)
{
    // The read needs a first and a last day, so "semua" becomes a range from a fixed early start
    // up to today.
    if (p == Periode::semua)
        return {QDate(2015, 1, 1), hariIni};
    // A custom period without a chosen range falls back to the current month so far: on the 17th
    // that is the 1st to the 17th.
    if (p == Periode::kustom && !kustom)
        return {QDate(hariIni.year(), hariIni.month(), 1), hariIni};
    if (const std::optional<RentangTanggal> r = rentangPeriode(p, hariIni, kustom))
        return *r;
    // Reached when rentangPeriode has no range for the period; the widest range is used then.
    return {QDate(2015, 1, 1), hariIni};
}

KontenShell *PembayaranScreen::halaman(const UserSession &session, std::optional<QString> proyekId)
{
    return new KontenShell(Hal::bayar, new PembayaranScreen(session, std::move(proyekId)));
}

PembayaranScreen::PembayaranScreen(UserSession session, std::optional<QString> proyekId, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _api(std::make_shared<KaveraApi>(_session))
    , _aksiKuitansi(std::make_unique<AksiKuitansi>(_session, BahanKuitansi::untuk(_session)))
    , _proyekAwal(std::move(proyekId))
{
    setObjectName(QStringLiteral("pembayaranScreen"));
    setAttribute(Qt::WA_TranslucentBackground);
    // _bangun creates _h and _dua, which _perbarui and muatProyek use, so it has to come first.
    // The first _perbarui runs before any data is there and shows the loading panel.
    _bangun();
    _perbarui();
    QPointer<PembayaranScreen> hidup(this);
    // The lookup carries its own copy of the session, and the completion callback checks that the
    // screen still exists.
    _h->muatProyek([session = _session] { return InfoAkun::akses(session); }, _proyekAwal,
                   [hidup] {
                       if (hidup)
                           hidup->_perbarui();
                   });
}

// Defaulted here and not in the header because deleting the unique_ptr member needs the full type
// of AksiKuitansi.
PembayaranScreen::~PembayaranScreen() = default;

QWidget *PembayaranScreen::konten() const
{
    // There is no content widget until the switcher exists, so callers have to expect nullptr.
    return _dua.switcher() ? _dua.switcher()->anak() : nullptr;
}

bayar::Kepala *PembayaranScreen::kepala() const
{
    return _kepala;
}

TeksTema *PembayaranScreen::petunjuk() const
{
    return _petunjuk;
}

QList<bayar::BarisKontrak *> PembayaranScreen::barisKontrak() const
{
    // Empty entries are skipped, so the returned pointers can be used without a check. They are
    // good until the next rebuild of the content.
    QList<bayar::BarisKontrak *> hasil;
    for (const auto &b : _barisKontrak)
        if (b)
            hasil.append(b);
    return hasil;
}

QList<bayar::BarisRiwayat *> PembayaranScreen::barisRiwayat() const
{
    QList<bayar::BarisRiwayat *> hasil;
    for (const auto &b : _barisRiwayat)
        if (b)
            hasil.append(b);
    return hasil;
}

// ---- load

void PembayaranScreen::segarkan()
{
    // Without a project there is nothing to read, and the state stays as it is.
    if (!_h->proyek())
        return;
    const QString id = _h->proyek()->id;
    // Replacing these three members is what makes a load the newest one. Waiting coroutines of an
    // earlier load compare their own handles with them and then know that they are outdated.
    _tundaKontrak = HasilBersama<QList<KontrakBayar>>(muatKontrak(_api, id));
    _tundaRiwayat = HasilBersama<QList<PembayaranKonsumen>>(muatRiwayat(_api, id, rentang()));
    _tundaData = HasilBersama<DataBayar>(muatDataBayar(_api, id));
    // The reckoning of the load before does not belong to the contracts that come now.
    _data.reset();
    _galatData.reset();
    // The old contract list stays on show while the new one is read. Its index is rebuilt without
    // balances, so contracts and index keep matching.
    _indeksUlang();
    // Both tabs are marked busy before the waiting starts. A coroutine whose result is already
    // there runs straight through to selesai, and a later mulai would leave the tab busy for good.
    _dua.mulai(0);
    _dua.mulai(1);
    _perbarui();
    // The returned tasks are dropped on purpose: the coroutines run on by themselves and end by
    // updating the screen.
    _tungguKontrak(_tundaKontrak, _tundaData);
    _tungguRiwayat(_tundaRiwayat, _tundaKontrak);
}

QCoro::Task<void> PembayaranScreen::_tungguKontrak(HasilBersama<QList<KontrakBayar>> k, HasilBersama<DataBayar> d)
{
    // The handles come in by value and identify the load this coroutine belongs to. The guard is
    // tested after each wait, because the screen may be closed during any of them.
    QPointer<PembayaranScreen> hidup(this);
    std::optional<QList<KontrakBayar>> kontrak;
    std::optional<QString> galat;
    try {
        kontrak = co_await k;
    } catch (...) {
        // Nobody awaits this coroutine, so an error is turned into text here and not passed on.
        galat = pesanGalat(std::current_exception());
    }
    if (!hidup)
        co_return;
    // First stage: the contracts appear as soon as they arrive, while the balances are still being
    // read. After an error the list becomes empty, which makes _bangunKontrak show the error
    // panel.
    if (k == _tundaKontrak) {
        _kontrak = std::move(kontrak);
        _galatKontrak = galat;
        _indeksUlang();
        _perbaruiKonten();
    }
    std::optional<DataBayar> data;
    std::optional<QString> galatData;
    // The balances are awaited even if the contracts failed, so the tab stays busy until both
    // reads have ended.
    try {
        data = co_await d;
    } catch (...) {
        galatData = pesanGalat(std::current_exception());
    }
    // A newer load may have begun during the second wait. Its own coroutine will end the busy
    // state, so this one must not touch anything.
    if (!hidup || k != _tundaKontrak || d != _tundaData)
        co_return;
    // If only this read failed, the contracts stay listed; _galatData then changes the hint and
    // the waiting text of the tiles.
    _data = std::move(data);
    _galatData = galatData;
    _indeksUlang();
    _dua.selesai(0);
    _perbarui();
    emit selesaiMuat();
}

QCoro::Task<void> PembayaranScreen::_tungguRiwayat(HasilBersama<QList<PembayaranKonsumen>> r,
                                                   HasilBersama<QList<KontrakBayar>> k)
{
    // Works like _tungguKontrak, with one stage for the history and then a second wait that serves
    // the time of the last update.
    QPointer<PembayaranScreen> hidup(this);
    std::optional<QList<PembayaranKonsumen>> riwayat;
    std::optional<QString> galat;
    try {
        riwayat = co_await r;
    } catch (...) {
        galat = pesanGalat(std::current_exception());
    }
    if (!hidup)
        co_return;
    if (r == _tundaRiwayat) {
        _riwayat = std::move(riwayat);
        _galatRiwayat = galat;
        // The index is renewed together with the list, and emptied on an error, so no position can
        // refer to a payment that is gone.
        _indeksRiwayat = _riwayat ? indeksRiwayat(*_riwayat) : QList<IndeksRiwayat>();
        _dua.selesai(1);
        _perbarui();
        emit selesaiMuat();
    }
    // Any load whose contracts and period's payments both arrived sets the time of the last
    // update, also one that a newer load replaced.
    if (galat)
        co_return;
    // The same shared result is awaited here and in _tungguKontrak. Only its success matters at
    // this point; the other coroutine reports the error.
    try {
        co_await k;
    } catch (...) {
        co_return;
    }
    if (!hidup)
        co_return;
    _h->tandaiDimuat();
    _h->perbaruiJudul();
}

void PembayaranScreen::_indeksUlang()
{
    // Entry i of the index describes contract i of _kontrak, so this has to run after every change
    // of _kontrak or _data. A null pointer stands for balances that are not known yet.
    _indeksKontrak = _kontrak ? indeksTagihan(*_kontrak, _data ? &*_data : nullptr) : QList<IndeksTagihan>();
}

// ---- choices

void PembayaranScreen::pilihProyek(const Proyek &p)
{
    // The project has to be set first, since segarkan takes the id from _h.
    _h->setProyek(p);
    _batasRiwayat = TampilLebih::kAwal;
    _perbarui();
    segarkan();
}

QCoro::Task<void> PembayaranScreen::pilihPeriode(Periode p)
{
    QPointer<PembayaranScreen> hidup(this);
    QCoro::Task<bool> t = gantiPeriode(this, p, _periode, _rentangKustom);
    const bool diganti = co_await std::move(t);
    // A cancelled choice changes nothing. The guard comes first because the dialog may outlast the
    // screen.
    if (!hidup || !diganti)
        co_return;
    // The history is read for one period, so a new period needs a new load; without a project only
    // the display is renewed.
    if (_h->proyek())
        segarkan();
    else
        _perbarui();
}

void PembayaranScreen::setCari(const QString &teks)
{
    // The comparison uses the trimmed text: typing a space after "blok" rebuilds nothing and keeps
    // the number of rows shown.
    const QString t = teks.trimmed();
    if (t == _cari)
        return;
    _cari = t;
    _batasRiwayat = TampilLebih::kAwal;
    _perbaruiKonten();
}

void PembayaranScreen::pilihTab(int tab)
{
    // Only 0 (contracts) and 1 (history) exist. The full _perbarui follows, because the filters
    // are also worked out for the chosen tab.
    if (tab < 0 || tab > 1 || tab == _tab)
        return;
    _tab = tab;
    _perbarui();
}

void PembayaranScreen::pilihStatus(StatusLunas s)
{
    _status = s;
    _perbaruiKonten();
}

void PembayaranScreen::setBatasKontrak(qint64 n)
{
    // The type is named because 0 is an int. A negative limit becomes 0, which lists no row but
    // still offers the footer when there are contracts.
    _batasKontrak = std::max<qint64>(0, n);
    _perbaruiKonten();
}

void PembayaranScreen::setBatasRiwayat(qint64 n)
{
    _batasRiwayat = std::max<qint64>(0, n);
    _perbaruiKonten();
}

void PembayaranScreen::setUrutKontrak(const UrutTabel &u)
{
    _urutKontrak = u;
    _perbaruiKonten();
}

void PembayaranScreen::setUrutRiwayat(const UrutTabel &u)
{
    _urutRiwayat = u;
    _perbaruiKonten();
}

// ---- dialogs

QCoro::Task<void> PembayaranScreen::rincian(KontrakBayar k)
{
    QPointer<PembayaranScreen> hidup(this);
    // A copy of the opener is called, so exchanging it while the dialog is open does not affect
    // the running call. The balance handle is valid only after a first load.
    const BukaRincian buka = pembukaRincian();
    if (!buka || !_tundaData.sah())
        co_return;
    // k is copied here because it is needed again for the payment below.
    QCoro::Task<bool> t = buka(this, _api, k, _tundaData);
    const bool bayarSekarang = co_await std::move(t);
    // true means that the user wants to pay this contract now; closing the details gives false and
    // ends here.
    if (!hidup || !bayarSekarang)
        co_return;
    QCoro::Task<void> tb = hidup->bayar(std::move(k));
    co_await std::move(tb);
}

QCoro::Task<void> PembayaranScreen::bayar(KontrakBayar k)
{
    QPointer<PembayaranScreen> hidup(this);
    const BukaForm buka = pembukaForm();
    if (!buka || !_h->proyek())
        co_return;
    // The project is copied at this moment, so the form keeps it even if another project is chosen
    // later.
    QCoro::Task<bool> t = buka(this, _api, std::move(k), *_h->proyek());
    const bool disimpan = co_await std::move(t);
    // A saved payment changes balances and history, so everything is read again and not patched in
    // place.
    if (hidup && disimpan)
        hidup->segarkan();
}

QCoro::Task<void> PembayaranScreen::kuitansi(PembayaranKonsumen p, bool cetak)
{
    // The receipt is put together later, once project, account and logo have been looked up; each
    // may be missing. The payment is captured by value for that reason.
    const AksiKuitansi::PembuatKwitansi pembuat =
        [p](const std::optional<Proyek> &proyek, const std::optional<Rekening> &rekening,
            const std::optional<QByteArray> &logo) { return DataKwitansi::pembayaran(p, logo, proyek, rekening); };
    QCoro::Task<void> t =
        _aksiKuitansi->buka(this, cetak, p.proyekId(), p.rekening(), pembuat, p.kuitansi(), p.nomor());
    co_await std::move(t);
}

QCoro::Task<void> PembayaranScreen::ubah(PembayaranKonsumen p)
{
    QPointer<PembayaranScreen> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    // One shared read serves both the summary in the dialog and the saving, so both work from the
    // same state of the record.
    const HasilBersama<Muatan> muat(muatUbah(api, p));
    const HasilBersama<RingkasTransaksi> ringkas(ringkasDari(muat));
    const HasilBersama<FormatKwt> format(formatKwtProyek(_session, p.proyekId()));
    const HasilBersama<QStringList> dipakai(dipakaiAtauKosong(api, baca::s(p.data, "prj_id")));
    const QString label = labelAktivitasBayar(p);
    // Holds everything it needs by value and does not refer to the screen, so a save under way
    // does not depend on the page still being open.
    SimpanUbahan simpan = [api, muat, label](UbahanPembayaran nilai) {
        return simpanUbahan(muat, std::move(nilai), bodyUpdatePembayaran,
                            [api, label](FormBody body) { return api->updatePembayaran(std::move(body), label); });
    };
    QCoro::Task<AkhirUbah> t =
        bukaUbahPembayaran(this, dipakai, format, QStringLiteral("Ubah Pembayaran"), ringkas, std::move(simpan));
    const AkhirUbah diubah = co_await std::move(t);
    if (!hidup || !diubah.berubah)
        co_return;
    // A non-empty takPasti replaces the message of success, since the outcome is then not certain.
    // The list is reloaded in either case.
    hidup->_kabar(diubah.takPasti.isEmpty() ? QStringLiteral("Pembayaran ") + p.nomor() + QStringLiteral(" diperbarui.")
                                            : diubah.takPasti);
    hidup->segarkan();
}

QCoro::Task<void> PembayaranScreen::hapus(PembayaranKonsumen p)
{
    QPointer<PembayaranScreen> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    // The record is read here only for the summary; the deletion itself needs just the id, label,
    // number and the reason given in the dialog.
    const HasilBersama<Muatan> muat(muatUbah(api, p));
    const HasilBersama<RingkasTransaksi> ringkas(ringkasDari(muat));
    const QString label = labelAktivitasBayar(p);
    const QString id = p.id();
    const QString nomor = p.nomor();
    // The reason is the one value that comes from the dialog; the rest is captured as copies and
    // is independent of the screen.
    HapusPembayaran hapusKan = [api, label, id, nomor](QString alasan) {
        return api->hapusPembayaran(std::move(alasan), id, label, nomor);
    };
    QCoro::Task<AkhirUbah> t =
        bukaHapusPembayaran(this, std::move(hapusKan), QStringLiteral("Hapus Pembayaran"), ringkas);
    const AkhirUbah dihapus = co_await std::move(t);
    if (!hidup || !dihapus.berubah)
        co_return;
    hidup->_kabar(dihapus.takPasti.isEmpty() ? QStringLiteral("Pembayaran ") + nomor + QStringLiteral(" dihapus.")
                                             : dihapus.takPasti);
    hidup->segarkan();
}

void PembayaranScreen::_kabar(const QString &teks)
{
    snack::tampil(this, teks);
}

// ---- derived values

RentangTanggal PembayaranScreen::rentang(const QDate &hariIni) const
{
    return rentangBayar(_periode, _rentangKustom, hariIni);
}

QList<KontrakBayar> PembayaranScreen::kontrakTampil() const
{
    if (!_kontrak)
        return {};
    const bool ada = _data.has_value();
    // Filter and sorting pass positions along, and ambilPosisi fetches the contracts at the end.
    // From A, B, C the filter may keep 0 and 2, the sorting may turn them into 2 and 0, and the
    // result is C, A. The flag tells the filter whether balances are known.
    return ambilPosisi(
        *_kontrak,
        urutkanTagihan(_indeksKontrak, saringTagihan(_indeksKontrak, kataCari(_cari), _status, ada), _urutKontrak));
}

QList<PembayaranKonsumen> PembayaranScreen::riwayatTampil() const
{
    if (!_riwayat)
        return {};
    // The same chain as for the contracts, without a status.
    return ambilPosisi(
        *_riwayat, urutkanRiwayatPosisi(_indeksRiwayat, saringRiwayat(_indeksRiwayat, kataCari(_cari)), _urutRiwayat));
}

RingkasanTagihan PembayaranScreen::ringkasan() const
{
    const bool ada = _data.has_value();
    // Not sorted, because the order does not change the sums.
    return ringkasanTagihan(_indeksKontrak, saringTagihan(_indeksKontrak, kataCari(_cari), _status, ada), ada);
}

HitungStatus PembayaranScreen::hitung() const
{
    // Counts within the search but across all statuses, so the numbers in the chooser do not
    // change when another status is picked.
    return hitungStatus(_indeksKontrak, saringTagihan(_indeksKontrak, kataCari(_cari), StatusLunas::semua, false));
}

QStringList PembayaranScreen::labelStatus() const
{
    const HitungStatus h = hitung();
    const bool ada = _data.has_value();
    // Whether a contract is paid is unknown before the balances arrive, so two numbers are held
    // back: "Semua (12)", "Belum lunas (…)", "Lunas (…)" first, then for example 7 and 5.
    const auto n = [ada](qint64 v) { return ada ? QString::number(v) : QStringLiteral("…"); };
    return {QStringLiteral("Semua (") + QString::number(h.semua) + u')',
            QStringLiteral("Belum lunas (") + n(h.belumLunas) + u')', QStringLiteral("Lunas (") + n(h.lunas) + u')'};
}

QString PembayaranScreen::teksPetunjuk() const
{
    // A failed read of the balances takes precedence over the usual hint, as it explains why the
    // amounts are missing.
    if (_galatData)
        return QStringLiteral("Riwayat pembayaran gagal dimuat — angka dibayar & sisa tidak tersedia.");
    return _h->sempit() ? QStringLiteral("Ketuk kontrak untuk melihat jadwal termin & riwayat bayarnya.")
                        : QStringLiteral("Klik kontrak untuk melihat jadwal termin & riwayat bayarnya.");
}

// ---- filters

QList<FilterAktif> PembayaranScreen::aktif()
{
    return filterPeriodeRiwayat(this, _tab, _periode, _rentangKustom);
}

QList<BagianFilter> PembayaranScreen::bagian()
{
    return bagianPeriodeRiwayat(this, _tab, _periode, _rentangKustom);
}

// ---- building

void PembayaranScreen::_bangun()
{
    HalamanDaftar::Opsi opsi;
    opsi.awalan = QStringLiteral("bayar");
    opsi.pesanMuat = QStringLiteral("Memuat tagihan & pembayaran");
    // _h comes first because the tabs are mounted on it further down.
    _h = new HalamanDaftar(this, _session, std::move(opsi));
    QPointer<PembayaranScreen> hidup(this);
    _h->setKeadaan([hidup] {
        HalamanDaftar::Keadaan k;
        // Evaluated each time the page asks for its state. Reloading is offered only with a
        // project chosen and while neither tab is busy; the guard has to stand first.
        k.bisaMuatUlang = hidup && hidup->proyek().has_value() && !hidup->_dua.adaSibuk();
        return k;
    });
    _h->pasangJudul(QStringLiteral("Pembayaran Konsumen"), [hidup] {
        if (hidup)
            hidup->segarkan();
    });

    DuaTab::Opsi dua;
    dua.awalan = QStringLiteral("bayar");
    dua.petunjukCari = QStringLiteral("Konsumen, blok, no. kontrak, atau no. bukti");
    // The order in both lists is the tab number, 0 and 1, which _perbaruiKonten and the calls of
    // mulai and selesai also rely on.
    dua.labelTab = {QStringLiteral("Bayar Tagihan"), QStringLiteral("Riwayat Pembayaran")};
    dua.pesanMuat = {QStringLiteral("Memuat tagihan & pembayaran"), QStringLiteral("Memuat riwayat pembayaran")};
    dua.namaBarisTab = QStringLiteral("bayar.tab");
    _dua = DuaTab::pasang(this, _h, std::move(dua), aktif());
}

void PembayaranScreen::_perbarui()
{
    // Renews the filters and tabs as well as the content; changes that leave those alone call
    // _perbaruiKonten directly.
    _dua.perbarui(aktif(), _tab);
    _perbaruiKonten();
}

void PembayaranScreen::_perbaruiKonten()
{
    // All references to the old content are dropped before the new one is built. What the new
    // content lacks, such as a table head in an empty list, stays null for the accessors.
    _ubin.clear();
    _barisKontrak.clear();
    _barisRiwayat.clear();
    _kepala = nullptr;
    _kaki = nullptr;
    _petunjuk = nullptr;
    _segmenStatus = nullptr;
    QWidget *isi = _tab == 0 ? _bangunKontrak() : _bangunRiwayat();
    _dua.tampil(isi, _tab);
}

QWidget *PembayaranScreen::_bangunKontrak()
{
    // Three states are told apart: an error without a list, no list yet, and a list. The error has
    // to be tested first, otherwise a failed load would look like one still running.
    if (_galatKontrak && !_kontrak)
        return HalamanDaftar::panelKosong(QStringLiteral("cloud_off"), QStringLiteral("Gagal memuat kontrak"),
                                          *_galatKontrak, QStringLiteral("bayar.gagalKontrak"));
    if (!_kontrak)
        return _h->panelMemuat();
    QPointer<PembayaranScreen> hidup(this);
    const bool ada = _data.has_value();
    const QStringList kata = kataCari(_cari);
    const QList<qsizetype> cocok = saringTagihan(_indeksKontrak, kata, StatusLunas::semua, false);
    const QList<qsizetype> tampil =
        urutkanTagihan(_indeksKontrak, saringTagihan(_indeksKontrak, kata, _status, ada), _urutKontrak);
    // Summed over all contracts that pass the filters, not just the rows within the limit.
    const RingkasanTagihan r = ringkasanTagihan(_indeksKontrak, tampil, ada);

    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("bayar.daftarKontrak"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);

    const auto formatRupiah = [](qint64 n) { return rupiah(n); };
    auto *total = new UbinRingkas(QStringLiteral("Total Tagihan"), QStringLiteral("receipt_long"), false, _h->sempit(),
                                  formatRupiah);
    auto *dibayar =
        new UbinRingkas(QStringLiteral("Sudah Dibayar"), QStringLiteral("savings"), false, _h->sempit(), formatRupiah);
    auto *sisa = new UbinRingkas(QStringLiteral("Sisa Tagihan"), QStringLiteral("account_balance_wallet"), true,
                                 _h->sempit(), formatRupiah);
    // The billed total comes from the contracts themselves, so it is shown before the balances are
    // there.
    total->setNilai(r.total);
    // A dash says that the numbers will not come; the loading text says that they are on the way.
    const QString tunggu = _galatData ? QStringLiteral("–") : QStringLiteral("Memuat…");
    // Both values are optional, and both have to be present before either is read.
    if (r.dibayar && r.sisa) {
        dibayar->setNilai(*r.dibayar);
        sisa->setNilai(*r.sisa);
        sisa->setCatatan(catatanKpr(r));
    } else {
        dibayar->setTeksTunggu(tunggu);
        sisa->setTeksTunggu(tunggu);
    }
    _ubin = {total, dibayar, sisa};
    auto *deret = new DeretUbin({total, dibayar, sisa}, {1, 1, 1});
    deret->setObjectName(QStringLiteral("ringkasan"));
    deret->setProperty("titikPanduan", QStringLiteral("ringkasan"));
    v->addWidget(deret);

    // The status chooser and the hint beside it (below it on a narrow window).
    const QStringList label = labelStatus();
    // The indexes follow the order of labelStatus(); the callback below maps them back in the same
    // order.
    const int pilih = _status == StatusLunas::semua ? 0 : _status == StatusLunas::belumLunas ? 1 : 2;
    _segmenStatus = new SegmenPil(label, label.at(pilih), [hidup](const QString &l) {
        if (!hidup)
            return;
        // The chooser reports the whole label with its count, so it is looked up in a newly made
        // list. This works because the content is rebuilt whenever the counts change; a label that
        // is not found is ignored.
        const int i = int(hidup->labelStatus().indexOf(l));
        if (i >= 0)
            hidup->pilihStatus(i == 0 ? StatusLunas::semua : i == 1 ? StatusLunas::belumLunas : StatusLunas::lunas);
    });
    _segmenStatus->setObjectName(QStringLiteral("bayar.status"));
    auto *petunjuk = new TeksTema(
        teksPetunjuk(),
        GayaTeksTema::dengan(12.5, 400, _galatData ? WarnaTema(&Tok::peringatan) : WarnaTema(&Tok::teksSekunder), 2,
                             _h->sempit() ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter));
    petunjuk->setObjectName(QStringLiteral("bayar.petunjuk"));
    _petunjuk = petunjuk;
    auto *barisStatus = new QWidget;
    barisStatus->setAttribute(Qt::WA_TranslucentBackground);
    if (_h->sempit()) {
        auto *vs = new QVBoxLayout(barisStatus);
        vs->setContentsMargins(0, 0, 0, 0);
        vs->setSpacing(8);
        vs->addWidget(_segmenStatus, 0, Qt::AlignLeft);
        vs->addWidget(petunjuk);
    } else {
        auto *hs = new QHBoxLayout(barisStatus);
        hs->setContentsMargins(0, 0, 0, 0);
        hs->setSpacing(16);
        hs->addWidget(_segmenStatus, 0);
        hs->addWidget(petunjuk, 1);
    }
    v->addWidget(HalamanDaftar::rataKartu(barisStatus));

    // The tiles and the status chooser are already in place at this point, so a filter without
    // matches can still be undone.
    if (tampil.isEmpty()) {
        v->addWidget(HalamanDaftar::panelKosong(
            QStringLiteral("search_off"), QStringLiteral("Tidak ada kontrak yang cocok"),
            QStringLiteral("Ubah kata kunci atau saringan."), QStringLiteral("bayar.tanpaKontrak")));
        return w;
    }
    auto *kepala = new bayar::Kepala(bayar::kolomKontrak(), bayar::kLebarAksiKontrak, _urutKontrak, _h->sempit(),
                                     [hidup](const UrutTabel &u) {
                                         if (hidup)
                                             hidup->setUrutKontrak(u);
                                     });
    _kepala = kepala;
    // With a limit of 50 and 30 matches n is 30 and no footer follows; with 120 matches 50 rows
    // are built and the footer offers more.
    const qsizetype n = std::min<qint64>(_batasKontrak, tampil.size());
    QList<QWidget *> baris;
    GayaMuncul gm;
    gm.jarak = 10;
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype p = tampil.at(i);
        // k refers into _kontrak, which the next load replaces. The callbacks therefore capture it
        // by value, which copies the contract.
        const KontrakBayar &k = _kontrak->at(p);
        // The same position p is used for the contract and its index entry. The last row is the
        // last one shown, not the last match.
        auto *b = new bayar::BarisKontrak(
            k, _indeksKontrak.at(p), _data ? _data->terakhir(k) : std::nullopt, i == n - 1, _h->sempit(),
            [hidup, k] {
                if (hidup)
                    hidup->rincian(k);
            },
            [hidup, k] {
                if (hidup)
                    hidup->bayar(k);
            });
        _barisKontrak.append(b);
        // The animation flag is true for the rows 0 to 13 and false from 14 on.
        baris.append(
            new Muncul(b, int(i) + 4, nullptr, QStringLiteral("bayar.kontrak.") + k.id(), i < kBarisAnimasi, gm));
    }
    QWidget *kaki = nullptr;
    if (n < tampil.size()) {
        // The callback delivers the new limit itself, not the number of rows to add.
        kaki = new TampilLebih(n, tampil.size(), QStringLiteral("kontrak"), [hidup](qint64 jumlah) {
            if (hidup)
                hidup->setBatasKontrak(jumlah);
        });
        kaki->setObjectName(QStringLiteral("bayar.tampilLebih"));
        _kaki = kaki;
    }
    v->addWidget(_h->bungkusTabel(kepala, baris, kaki));
    return w;
}

QWidget *PembayaranScreen::_bangunRiwayat()
{
    // The same three states as for the contracts, again with the error first.
    if (_galatRiwayat && !_riwayat)
        return HalamanDaftar::panelKosong(QStringLiteral("cloud_off"), QStringLiteral("Gagal memuat riwayat"),
                                          *_galatRiwayat, QStringLiteral("bayar.gagalRiwayat"));
    if (!_riwayat)
        return _h->panelMemuat();
    QPointer<PembayaranScreen> hidup(this);
    const QList<qsizetype> tampil =
        urutkanRiwayatPosisi(_indeksRiwayat, saringRiwayat(_indeksRiwayat, kataCari(_cari)), _urutRiwayat);

    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("bayar.daftarRiwayat"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);

    auto *jumlah = new UbinRingkas(QStringLiteral("Jumlah Pembayaran"), QStringLiteral("receipt"), false, _h->sempit(),
                                   [](qint64 n) { return ribuan(n); });
    // Number and total cover every payment that passes the search, also those beyond the row
    // limit.
    jumlah->setNilai(tampil.size());
    auto *total = new UbinRingkas(QStringLiteral("Total Diterima"), QStringLiteral("payments"), true, _h->sempit(),
                                  [](qint64 n) { return rupiah(n); });
    total->setNilai(totalRiwayat(_indeksRiwayat, tampil));
    _ubin = {jumlah, total};
    // The second tile gets twice the share of the width, for the longer amount.
    auto *deret = new DeretUbin({jumlah, total}, {1, 2});
    deret->setObjectName(QStringLiteral("ringkasan"));
    deret->setProperty("titikPanduan", QStringLiteral("ringkasan"));
    v->addWidget(deret);

    if (tampil.isEmpty()) {
        v->addWidget(HalamanDaftar::panelKosong(QStringLiteral("inbox"), QStringLiteral("Belum ada pembayaran"),
                                                QStringLiteral("Tidak ada pembayaran pada periode ini."),
                                                QStringLiteral("bayar.tanpaRiwayat")));
        return w;
    }
    auto *kepala = new bayar::Kepala(bayar::kolomRiwayat(), bayar::kLebarAksiRiwayat, _urutRiwayat, _h->sempit(),
                                     [hidup](const UrutTabel &u) {
                                         if (hidup)
                                             hidup->setUrutRiwayat(u);
                                     });
    _kepala = kepala;
    // Limited like the contracts, but with a limit of its own, which a new search or project sets
    // back.
    const qsizetype n = std::min<qint64>(_batasRiwayat, tampil.size());
    QList<QWidget *> baris;
    GayaMuncul gm;
    gm.jarak = 10;
    for (qsizetype i = 0; i < n; ++i) {
        // p refers into _riwayat, so the callbacks below keep their own copies for the time after
        // a reload.
        const PembayaranKonsumen &p = _riwayat->at(tampil.at(i));
        auto *menu = new MenuUbahHapus(
            [hidup, p] {
                if (hidup)
                    hidup->ubah(p);
            },
            [hidup, p] {
                if (hidup)
                    hidup->hapus(p);
            });
        menu->setObjectName(QStringLiteral("bayar.menu"));
        auto *b = new bayar::BarisRiwayat(
            p, i == n - 1, _h->sempit(),
            [hidup, p](bool cetak) {
                // The flag is passed through, so one callback serves both actions of the receipt
                // button.
                if (hidup)
                    hidup->kuitansi(p, cetak);
            },
            menu);
        _barisRiwayat.append(b);
        baris.append(
            new Muncul(b, int(i) + 4, nullptr, QStringLiteral("bayar.riwayat.") + p.id(), i < kBarisAnimasi, gm));
    }
    QWidget *kaki = nullptr;
    if (n < tampil.size()) {
        // As with the contracts, baru replaces the old limit.
        kaki = new TampilLebih(n, tampil.size(), QStringLiteral("pembayaran"), [hidup](qint64 baru) {
            if (hidup)
                hidup->setBatasRiwayat(baru);
        });
        kaki->setObjectName(QStringLiteral("bayar.tampilLebih"));
        _kaki = kaki;
    }
    v->addWidget(_h->bungkusTabel(kepala, baris, kaki));
    return w;
}

void PembayaranScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The builders choose their narrow or wide form while building, so the content has to be made
    // anew when ukurUlang reports a change. Other resizes need only tata, which keeps dragging the
    // window edge cheap.
    if (_h->ukurUlang())
        _perbaruiKonten();
    _h->tata();
}

} // namespace lotwise
