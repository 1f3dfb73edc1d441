/*
 * Shows the contracts of one project that carry a deposit and the deposit payments received in a
 * chosen period, as two tabs of one page. A load starts shared reads, kept in _tundaKontrak and
 * _tundaRiwayat; a coroutine waits for each, stores the list with its index, and has the page
 * redrawn. Search, status, sorting and row limits send nothing to the server: they rebuild the
 * content from the stored lists. Dialogs open through replaceable static functions, and a saved
 * payment, edit or deletion ends in a full reload. Code that runs after a wait checks a QPointer
 * first, since the page may have been closed meanwhile.
 */
#include "screens/titipan/titipan_screen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <exception>
#include <utility>
#include <vector>

#include "models/kontrak_daftar.h"
#include "screens/halaman/dua_tab.h"
#include "screens/halaman/periode_riwayat.h"
#include "screens/halaman/ubah_riwayat.h"
#include "screens/titipan/form_bayar_titipan.h"
#include "screens/titipan/rincian_titipan.h"
#include "screens/titipan/titipan_tabel.h"
#include "services/format_kwt_proyek.h"
#include "services/galat.h"
#include "services/kavera_api.h"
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
#include "widgets/tata_kartu.h"
#include "widgets/ubah_pembayaran.h"

namespace lotwise {

namespace {

// Rows after the first fourteen appear at once.
constexpr int kBarisAnimasi = 14;

// Stands in wherever a receipt is asked for with an empty kind, both in operasiKuitansi and in
// kuitansi.
const QString kJenisTitipan = QStringLiteral("UANG TITIPAN");

// A task that is already finished. The default receipt opener is a plain lambda, not a coroutine,
// so it needs a task to return when there is no page to open anything on.
QCoro::Task<void> selesai()
{
    co_return;
}

// A tile on a card, so that it carries the cards' shadow room and lines up with them.
QWidget *kartuUbin(UbinAngka *u)
{
    auto *k = new Kartu;
    k->setObjectName(QStringLiteral("titipan.ubin"));
    auto *v = new QVBoxLayout(k);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(u);
    return k;
}

// The failure messages pass a reload as `coba`; the messages for empty lists leave it out, since
// there is nothing to retry.
PesanLaporan *pesan(const QString &ikon, const QString &judul, const QString &teks, const QString &nama,
                    std::function<void()> coba = {})
{
    auto *p = new PesanLaporan(ikon, judul, teks, std::move(coba));
    p->setObjectName(nama);
    return p;
}

// ---- the reads of a load

QCoro::Task<QList<PembayaranTitipan>> muatRiwayat(std::shared_ptr<KaveraApi> api, QString proyekId, RentangTanggal r)
{
    // The project id goes between the two dates in this call. The parameters are taken by value so
    // that the coroutine frame owns them while it is suspended, whatever becomes of the caller.
    QCoro::Task<QList<PembayaranTitipan>> t = api->fetchPembayaranTitipan(r.awal, proyekId, r.akhir);
    QList<PembayaranTitipan> daftar = co_await std::move(t);
    co_return urutkanRiwayatTitipan(std::move(daftar));
}

// The contracts, each one with deposits paid also with what its terms still owe: only the terms
// show a term paid over its amount, which must not lower what the others owe. All the term
// reads are in flight at once; a contract whose terms cannot be read keeps its totals.
QCoro::Task<QList<KontrakTitipan>> muatKontrak(std::shared_ptr<KaveraApi> api, QString proyekId)
{
    QCoro::Task<QList<KontrakTitipan>> t = api->fetchKontrakTitipan(proyekId);
    QList<KontrakTitipan> daftar = co_await std::move(t);
    // The position is kept beside the task because contracts without payments are skipped. With
    // paid amounts 0, 500 and 0 the vector holds one entry, for position 1, and its answer must go
    // to daftar[1].
    std::vector<std::pair<qsizetype, QCoro::Task<DetailTitipan>>> rincian;
    // Without a payment no term can be paid over its amount, so no request is spent on such a
    // contract. QCoro tasks start running when called, so this loop sends the requests and the
    // next one collects the answers.
    for (qsizetype i = 0; i < daftar.size(); ++i)
        if (daftar.at(i).terbayar() >= 1)
            rincian.emplace_back(i, api->fetchDetailTitipan(daftar.at(i).id().trimmed()));
    for (auto &[i, baca] : rincian) {
        // The try sits inside the loop so that one failed read costs its own contract the
        // refinement and nothing else. An exception let through here would lose the whole contract
        // list.
        try {
            const DetailTitipan d = co_await std::move(baca);
            // An answer without terms leaves sisaDariTermin untouched, so it is not taken for a
            // contract that owes nothing.
            if (!d.termin.isEmpty())
                daftar[i].sisaDariTermin = d.sisa();
        } catch (...) {
        }
    }
    co_return daftar;
}

using Muatan = MuatanUbah<EditTitipan>;

// Loads what the edit and delete dialogs need about one payment: the editable record and a summary
// made from that record and the list row `p`. The row is a copy, as it is read again after the
// wait.
QCoro::Task<Muatan> muatUbah(std::shared_ptr<KaveraApi> api, PembayaranTitipan p)
{
    QCoro::Task<EditTitipan> t = api->detailUbahTitipan(p.id());
    Muatan m;
    m.edit = co_await std::move(t);
    m.ringkas = ringkasTitipan(m.edit, p, QDateTime::currentDateTime());
    co_return m;
}

} // namespace

// ---------------------------------------------------------------------------------------------

TitipanScreen::PilihRentang &TitipanScreen::pemilihRentang()
{
    // There is one function for the whole program. Callers get a reference to the static itself,
    // so assigning to it replaces the period picker for all pages from then on.
    static PilihRentang f = [](QWidget *w, PilihanRentang p) {
        return dialogRentang(w, p, QStringLiteral("Pilih periode tanggal pembayaran"), QStringLiteral("titipan"));
    };
    return f;
}

TitipanScreen::BukaRincian &TitipanScreen::pembukaRincian()
{
    // Replaceable in the same way. Clearing the function is allowed: rincian tests it before the
    // call and then opens nothing.
    static BukaRincian f = [](QWidget *w, KontrakTitipan k, std::shared_ptr<KaveraApi> api, KuitansiTitipan kuitansi) {
        return RincianTitipan::buka(w, std::move(k), std::move(api), std::move(kuitansi));
    };
    return f;
}

TitipanScreen::BukaForm &TitipanScreen::pembukaForm()
{
    // The task's result tells bayar whether a payment was saved, so a replacement has to return
    // true just in that case or the lists will not be reloaded.
    static BukaForm f = [](QWidget *w, KontrakTitipan k, std::shared_ptr<KaveraApi> api) {
        return FormBayarTitipan::buka(w, std::move(k), std::move(api));
    };
    return f;
}

TitipanScreen::BukaKuitansi &TitipanScreen::pembukaKuitansi()
{
    static BukaKuitansi f = [](TitipanScreen *layar, PembayaranTitipan p, bool cetak,
                               QString jenis) -> QCoro::Task<void> {
        // Must come before the first use of `layar`, which is read on the next statements for the
        // project and the receipt action.
        if (!layar)
            return selesai();
        // The builder holds copies only: the action may call it after the page has gone.
        const std::optional<Proyek> pilihan = layar->proyek();
        const AksiKuitansi::PembuatKwitansi pembuat = [p, jenis, pilihan](const std::optional<Proyek> &proyek,
                                                                          const std::optional<Rekening> &rekening,
                                                                          const std::optional<QByteArray> &logo) {
            return kwitansiTitipan(p, jenis, logo, proyek, rekening, pilihan);
        };
        return layar->aksiKuitansi().buka(layar, cetak, p.proyekId(), p.rekening(), pembuat, p.kuitansi(), p.nomor());
    };
    return f;
}

// Turns a period choice into first and last day, both included. `hariIni` is a parameter, so the
// result depends on the arguments alone.
RentangTanggal TitipanScreen::rentangTitipan(Periode p, const std::optional<RentangTanggal> &kustom,
                                             const QDate &hariIni)
{
    const RentangTanggal bulanIni{QDate(hariIni.year(), hariIni.month(), 1), hariIni};
    switch (p) {
    case Periode::hari7:
        // Today counts as one of the seven days, hence minus 6: on 10 March the range is 4 to 10
        // March. The thirty-day case subtracts 29 for the same reason.
        return {hariIni.addDays(-6), hariIni};
    case Periode::hari30:
        return {hariIni.addDays(-29), hariIni};
    case Periode::bulanIni:
        return bulanIni;
    case Periode::tahunIni:
        return {QDate(hariIni.year(), 1, 1), hariIni};
    case Periode::kustom:
        // A custom period without chosen dates falls back to the current month, so the caller gets
        // a valid range in this state too.
        return kustom ? *kustom : bulanIni;
    case Periode::semua:
        break;
    }
    // Reached for `semua`, which leaves the switch by break. The end lies in the next year so that
    // payments dated ahead are included: on 10 May 2024 the range is 1 January 2015 to 31 December
    // 2025.
    return {QDate(2015, 1, 1), QDate(hariIni.year() + 1, 12, 31)};
}

QWidget *TitipanScreen::halaman(const UserSession &session, std::optional<QString> proyekId)
{
    return new KontenShell(Hal::titipan, new TitipanScreen(session, std::move(proyekId)));
}

// The order matters: _bangun creates _h and _dua, which _perbarui and the project load both use.
// The access lookup captures a copy of the session and the callback a QPointer, so neither depends
// on the page still existing.
TitipanScreen::TitipanScreen(UserSession session, std::optional<QString> proyekId, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _proyekAwal(std::move(proyekId))
{
    setObjectName(QStringLiteral("titipanScreen"));
    setAttribute(Qt::WA_TranslucentBackground);
    _api = std::make_shared<KaveraApi>(_session);
    _bangun();
    // No list has been loaded at this point, so this first drawing shows the loading panel instead
    // of an empty page.
    _perbarui();
    QPointer<TitipanScreen> hidup(this);
    _h->muatProyek([session = _session] { return InfoAkun::akses(session); }, _proyekAwal,
                   [hidup] {
                       if (hidup)
                           hidup->_perbarui();
                   });
}

// Defined here because the unique_ptr member can destroy an AksiKuitansi only where that type is
// complete.
TitipanScreen::~TitipanScreen() = default;

// Created on the first request and then reused for the life of the page, so a page that prints
// nothing never builds it.
AksiKuitansi &TitipanScreen::aksiKuitansi()
{
    if (!_aksiKuitansi)
        _aksiKuitansi = std::make_unique<AksiKuitansi>(_session, BahanKuitansi::untuk(_session));
    return *_aksiKuitansi;
}

QWidget *TitipanScreen::konten() const
{
    // Null until _dua has been attached and has a switcher.
    return _dua.switcher() ? _dua.switcher()->anak() : nullptr;
}

KepalaDaftar *TitipanScreen::kepala() const
{
    return _kepala;
}

TeksTema *TitipanScreen::petunjuk() const
{
    return _petunjuk;
}

// Gives the tiles of the content drawn last. _perbaruiKonten empties the list before each rebuild,
// and null entries are left out, so callers need not test the pointers.
QList<UbinAngka *> TitipanScreen::ubin() const
{
    QList<UbinAngka *> hasil;
    for (const auto &u : _ubin)
        if (u)
            hasil.append(u);
    return hasil;
}

QList<titipan::BarisKontrak *> TitipanScreen::barisKontrak() const
{
    QList<titipan::BarisKontrak *> hasil;
    for (const auto &b : _barisKontrak)
        if (b)
            hasil.append(b);
    return hasil;
}

QList<titipan::BarisRiwayat *> TitipanScreen::barisRiwayat() const
{
    QList<titipan::BarisRiwayat *> hasil;
    for (const auto &b : _barisRiwayat)
        if (b)
            hasil.append(b);
    return hasil;
}

// ---- load

void TitipanScreen::segarkan()
{
    // Both reads are made for a project, so without one there is nothing to ask for and the
    // current display stays.
    if (!_h->proyek())
        return;
    const QString id = _h->proyek()->id;
    // Replacing the two members is also what makes an earlier load obsolete: its waiting
    // coroutines compare their handle with the member and find another one there. The members must
    // therefore be set before the waiters below start.
    _tundaKontrak = HasilBersama<QList<KontrakTitipan>>(muatKontrak(_api, id));
    _tundaRiwayat = HasilBersama<QList<PembayaranTitipan>>(muatRiwayat(_api, id, rentang()));
    _dua.mulai(0);
    _dua.mulai(1);
    _perbarui();
    // The returned tasks are not kept; the coroutines run on by themselves. Each waiter receives
    // copies of the handles, so a later load that replaces the members does not change what this
    // one is waiting for.
    _tungguKontrak(_tundaKontrak, _tundaRiwayat);
    _tungguRiwayat(_tundaRiwayat, _tundaKontrak, true);
}

// Reloads the payments alone, for a change of period. The contract read takes no dates, so its
// list stays valid and tab 0 is not marked busy. The last argument is false because half a load
// must not count as a complete one.
void TitipanScreen::muatRiwayatSaja()
{
    if (!_h->proyek())
        return;
    _tundaRiwayat = HasilBersama<QList<PembayaranTitipan>>(muatRiwayat(_api, _h->proyek()->id, rentang()));
    _dua.mulai(1);
    _perbarui();
    _tungguRiwayat(_tundaRiwayat, _tundaKontrak, false);
}

// Stores the answer of one contract read and redraws. It takes the handles by value because `this`
// and its members may be gone, or replaced, by the time the read ends.
QCoro::Task<void> TitipanScreen::_tungguKontrak(HasilBersama<QList<KontrakTitipan>> k,
                                                HasilBersama<QList<PembayaranTitipan>> r)
{
    QPointer<TitipanScreen> hidup(this);
    std::optional<QList<KontrakTitipan>> kontrak;
    std::optional<QString> galat;
    try {
        kontrak = co_await k;
    } catch (...) {
        galat = pesanGalat(std::current_exception());
    }
    // If the user reloads twice quickly, the first answer finds the second request in
    // _tundaKontrak and is dropped, even if it arrives last. The tab stays busy until the newest
    // request has ended. The QPointer has to be tested first, since the comparison reads a member.
    if (!hidup || !(k == _tundaKontrak))
        co_return;
    // After a failure `kontrak` is empty, so the old list goes away and _bangunKontrak shows the
    // error with its retry instead of outdated rows.
    _kontrak = std::move(kontrak);
    _galatKontrak = galat;
    _kosongKontrak = false;
    // The index is rebuilt together with the list because the filters return positions in it that
    // are then used on _kontrak. An index left over from another list would point at the wrong
    // contract or past the end.
    _indeksKontrak = _kontrak ? indeksKontrakTitipan(*_kontrak) : QList<IndeksKontrakTitipan>();
    // Ends the busy state before the redraw, so that the drawing already sees the tab as idle.
    _dua.selesai(0);
    _perbarui();
    emit selesaiMuat();
    Q_UNUSED(r);
}

// Stores the payment answer as _tungguKontrak does for contracts, then, for a full load, also
// waits for the contracts to settle the time of loading. One coroutine has to do this, or the time
// would be set with half of the data still outstanding.
QCoro::Task<void> TitipanScreen::_tungguRiwayat(HasilBersama<QList<PembayaranTitipan>> r,
                                                HasilBersama<QList<KontrakTitipan>> k, bool penuh)
{
    QPointer<TitipanScreen> hidup(this);
    std::optional<QList<PembayaranTitipan>> riwayat;
    std::optional<QString> galat;
    try {
        riwayat = co_await r;
    } catch (...) {
        galat = pesanGalat(std::current_exception());
    }
    if (!hidup)
        co_return;
    // The newest request alone may fill the tab; an answer for a period that was left meanwhile is
    // not shown.
    if (r == _tundaRiwayat) {
        _riwayat = std::move(riwayat);
        _galatRiwayat = galat;
        _kosongRiwayat = false;
        _indeksRiwayat = _riwayat ? indeksRiwayatTitipan(*_riwayat) : QList<IndeksRiwayatTitipan>();
        _dua.selesai(1);
        _perbarui();
        emit selesaiMuat();
    }
    // A full load whose two lists both arrived sets the time of the last complete load.
    if (!penuh || galat)
        co_return;
    try {
        // The contract read is awaited here a second time, which works because the result is
        // shared. Its value is not needed, just whether it succeeded: a failure ends the coroutine
        // with the old time left in place, and _tungguKontrak reports the error.
        co_await k;
    } catch (...) {
        co_return;
    }
    // The page may have been closed during this second wait, so the earlier check does not cover
    // the lines below.
    if (!hidup)
        co_return;
    _h->tandaiDimuat();
    _h->perbaruiJudul();
}

// ---- choices

void TitipanScreen::pilihProyek(const Proyek &p)
{
    // The project must be set first, as segarkan reads it back from _h.
    _h->setProyek(p);
    _perbarui();
    segarkan();
}

// A cancelled choice returns false and changes nothing. Otherwise the payments alone are read
// again, since the period does not touch the contracts; without a project the redraw just shows
// the new period in the filters.
QCoro::Task<void> TitipanScreen::pilihPeriode(Periode p)
{
    QPointer<TitipanScreen> hidup(this);
    QCoro::Task<bool> t = gantiPeriode(this, p, _periode, _rentangKustom);
    const bool diganti = co_await std::move(t);
    if (!hidup || !diganti)
        co_return;
    if (_h->proyek())
        muatRiwayatSaja();
    else
        _perbarui();
}

void TitipanScreen::setCari(const QString &teks)
{
    // Trimmed before the comparison, so typing a space after "blok" does not rebuild the content.
    // Just the content is redrawn, without the call to _dua.perbarui that updates the filters.
    const QString t = teks.trimmed();
    if (t == _cari)
        return;
    _cari = t;
    _perbaruiKonten();
}

// Accepts 0 for the contracts and 1 for the payments; other values and the current tab are
// ignored.
void TitipanScreen::pilihTab(int tab)
{
    if (tab < 0 || tab > 1 || tab == _tab)
        return;
    _tab = tab;
    // Moving to a tab that is still loading shows the loading panel, not its old rows. A reload of
    // the tab already open does not set the flag, so its rows stay visible until the answer comes.
    // The waiter clears the flag.
    if (_tab == 0 && _dua.sibuk(0))
        _kosongKontrak = true;
    if (_tab == 1 && _dua.sibuk(1))
        _kosongRiwayat = true;
    _perbarui();
}

void TitipanScreen::pilihStatus(StatusTitipan s)
{
    if (s == _status)
        return;
    _status = s;
    _perbaruiKonten();
}

void TitipanScreen::setBatasKontrak(qint64 n)
{
    // Negative limits become 0. There is no upper bound here because the builder takes the smaller
    // of the limit and the number of matching rows.
    _batasKontrak = std::max<qint64>(0, n);
    _perbaruiKonten();
}

void TitipanScreen::setBatasRiwayat(qint64 n)
{
    _batasRiwayat = std::max<qint64>(0, n);
    _perbaruiKonten();
}

void TitipanScreen::setUrutKontrak(const UrutTabel &u)
{
    _urutKontrak = u;
    _perbaruiKonten();
}

void TitipanScreen::setUrutRiwayat(const UrutTabel &u)
{
    _urutRiwayat = u;
    _perbaruiKonten();
}

// ---- dialogs

KuitansiTitipan TitipanScreen::operasiKuitansi()
{
    // The function goes into the detail dialog and may be called after the page has gone, in which
    // case it does nothing. Callers may leave the kind empty to get the usual one.
    QPointer<TitipanScreen> hidup(this);
    return [hidup](const PembayaranTitipan &p, bool cetak, const QString &jenis) {
        if (hidup)
            hidup->kuitansi(p, cetak, jenis.isEmpty() ? kJenisTitipan : jenis);
    };
}

// Shows the detail of a contract and goes on to the payment form if its button was pressed. The
// contract is passed as a copy to the dialog because it is needed again for the form.
QCoro::Task<void> TitipanScreen::rincian(KontrakTitipan k)
{
    QPointer<TitipanScreen> hidup(this);
    const BukaRincian buka = pembukaRincian();
    if (!buka)
        co_return;
    QCoro::Task<std::optional<bool>> t = buka(this, k, _api, operasiKuitansi());
    const std::optional<bool> hasil = co_await std::move(t);
    // false and an empty result both end here: just an explicit true, the press on the payment
    // button, leads to the form.
    if (!hidup || hasil != std::optional<bool>(true))
        co_return;
    QCoro::Task<void> tb = hidup->bayar(std::move(k));
    co_await std::move(tb);
}

QCoro::Task<void> TitipanScreen::bayar(KontrakTitipan k)
{
    QPointer<TitipanScreen> hidup(this);
    const BukaForm buka = pembukaForm();
    if (!buka)
        co_return;
    QCoro::Task<bool> t = buka(this, std::move(k), _api);
    const bool disimpan = co_await std::move(t);
    // A saved payment changes the contract's totals as well as the payment list, so both are read
    // again. Closing the form without saving costs no request.
    if (hidup && disimpan)
        hidup->segarkan();
}

QCoro::Task<void> TitipanScreen::kuitansi(PembayaranTitipan p, bool cetak, QString jenis)
{
    const BukaKuitansi buka = pembukaKuitansi();
    if (!buka)
        co_return;
    QCoro::Task<void> t = buka(this, std::move(p), cetak, jenis.isEmpty() ? kJenisTitipan : std::move(jenis));
    co_await std::move(t);
}

// Gives the same receipt data as the builder in pembukaKuitansi, except that the chosen project is
// read at the moment of the call and not when the receipt was opened.
DataKwitansi TitipanScreen::dataKuitansi(const PembayaranTitipan &p, const QString &jenis,
                                         const std::optional<Proyek> &proyek, const std::optional<Rekening> &rekening,
                                         const std::optional<QByteArray> &logo) const
{
    return kwitansiTitipan(p, jenis, logo, proyek, rekening, _h->proyek());
}

// Starts the reads before the dialog opens, so they run while it appears. The dialog gets shared
// results, and the summary and the saving both rest on the single read `muat`.
QCoro::Task<void> TitipanScreen::ubah(PembayaranTitipan p)
{
    QPointer<TitipanScreen> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    const HasilBersama<Muatan> muat(muatUbah(api, p));
    const HasilBersama<RingkasTransaksi> ringkas(ringkasDari(muat));
    const HasilBersama<FormatKwt> format(formatKwtProyek(_session, p.proyekId()));
    const HasilBersama<QStringList> dipakai(dipakaiAtauKosong(api, p.proyekId()));
    const QString label = labelAktivitasTitipan(p);
    // Captures the API, the read and the label by value and not `this`, so a save in progress can
    // finish even if the page is closed.
    SimpanUbahan simpan = [api, muat, label](UbahanPembayaran nilai) {
        return simpanUbahan(muat, std::move(nilai), bodyUpdateTitipan, [api, label](FormBody body) {
            return api->updatePembayaranTitipan(std::move(body), label);
        });
    };
    QCoro::Task<AkhirUbah> t = bukaUbahPembayaran(this, dipakai, format, QStringLiteral("Ubah Pembayaran Titipan"),
                                                  ringkas, std::move(simpan));
    const AkhirUbah diubah = co_await std::move(t);
    if (!hidup || !diubah.berubah)
        co_return;
    // A non-empty takPasti is shown in place of the success text. The lists are reloaded in both
    // cases, so the page shows what the server holds.
    hidup->_kabar(diubah.takPasti.isEmpty()
                      ? QStringLiteral("Pembayaran titipan ") + p.nomor() + QStringLiteral(" diperbarui.")
                      : diubah.takPasti);
    hidup->segarkan();
}

// Follows the same steps as ubah, but the loaded record serves just the summary in the dialog. The
// deletion itself needs the id, the number and the label, which are copied out for the lambda,
// plus the reason it is called with.
QCoro::Task<void> TitipanScreen::hapus(PembayaranTitipan p)
{
    QPointer<TitipanScreen> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    const HasilBersama<Muatan> muat(muatUbah(api, p));
    const HasilBersama<RingkasTransaksi> ringkas(ringkasDari(muat));
    const QString label = labelAktivitasTitipan(p);
    const QString id = p.id();
    const QString nomor = p.nomor();
    HapusPembayaran hapusKan = [api, label, id, nomor](QString alasan) {
        return api->hapusPembayaranTitipan(std::move(alasan), id, label, nomor);
    };
    QCoro::Task<AkhirUbah> t =
        bukaHapusPembayaran(this, std::move(hapusKan), QStringLiteral("Hapus Pembayaran Titipan"), ringkas);
    const AkhirUbah dihapus = co_await std::move(t);
    if (!hidup || !dihapus.berubah)
        co_return;
    hidup->_kabar(dihapus.takPasti.isEmpty()
                      ? QStringLiteral("Pembayaran titipan ") + nomor + QStringLiteral(" dihapus.")
                      : dihapus.takPasti);
    hidup->segarkan();
}

void TitipanScreen::_kabar(const QString &teks)
{
    snack::tampil(this, teks);
}

// ---- derived values

RentangTanggal TitipanScreen::rentang(const QDate &hariIni) const
{
    return rentangTitipan(_periode, _rentangKustom, hariIni);
}

QList<KontrakTitipan> TitipanScreen::kontrakTampil() const
{
    if (!_kontrak)
        return {};
    // The filters pass on positions, not contracts. If the search leaves positions 1 and 3 and the
    // status filter keeps 3, the result is the single contract _kontrak->at(3). Sorting comes
    // last, so it handles just the remaining positions.
    const QList<qsizetype> cocok = saringKontrakTitipan(_indeksKontrak, kataCari(_cari));
    QList<KontrakTitipan> hasil;
    const QList<qsizetype> posisi =
        urutkanKontrakTitipan(_indeksKontrak, saringStatusTitipan(_indeksKontrak, cocok, _status), _urutKontrak);
    hasil.reserve(posisi.size());
    for (qsizetype p : posisi)
        hasil.append(_kontrak->at(p));
    return hasil;
}

QList<PembayaranTitipan> TitipanScreen::riwayatTampil() const
{
    if (!_riwayat)
        return {};
    // The same steps as for the contracts, without a status filter. Sorting works on positions, so
    // the stored list keeps the order muatRiwayat gave it.
    const QList<qsizetype> posisi = urutkanRiwayatTitipanPosisi(
        _indeksRiwayat, saringRiwayatTitipan(_indeksRiwayat, kataCari(_cari)), _urutRiwayat);
    QList<PembayaranTitipan> hasil;
    hasil.reserve(posisi.size());
    for (qsizetype p : posisi)
        hasil.append(_riwayat->at(p));
    return hasil;
}

// Sums the contracts that pass search and status, including those beyond the row limit, so showing
// more rows does not change the totals.
RingkasanTitipan TitipanScreen::ringkasan() const
{
    const QList<qsizetype> cocok = saringKontrakTitipan(_indeksKontrak, kataCari(_cari));
    return ringkasanKontrakTitipan(_indeksKontrak, saringStatusTitipan(_indeksKontrak, cocok, _status));
}

// Counts after the search but before the status filter. The numbers therefore tell how many
// contracts each status would show and do not change when another status is chosen.
HitungStatusTitipan TitipanScreen::hitung() const
{
    return hitungStatusTitipan(_indeksKontrak, saringKontrakTitipan(_indeksKontrak, kataCari(_cari)));
}

QStringList TitipanScreen::labelStatus() const
{
    return labelHitungTitipan(hitung());
}

QString TitipanScreen::teksPetunjuk() const
{
    return _h->sempit() ? QStringLiteral("Ketuk kontrak untuk melihat termin titipan & riwayat bayarnya.")
                        : QStringLiteral("Klik kontrak untuk melihat termin titipan & riwayat bayarnya.");
}

// ---- filters

QList<FilterAktif> TitipanScreen::aktif()
{
    return filterPeriodeRiwayat(this, _tab, _periode, _rentangKustom);
}

QList<BagianFilter> TitipanScreen::bagian()
{
    return bagianPeriodeRiwayat(this, _tab, _periode, _rentangKustom);
}

// ---- building

void TitipanScreen::_bangun()
{
    HalamanDaftar::Opsi opsi;
    opsi.awalan = QStringLiteral("titipan");
    opsi.pesanMuat = QStringLiteral("Memuat tagihan titipan");
    opsi.awalSubjudul = QStringLiteral("Uang titipan konsumen: ROW, biaya pinggir, gang, administrasi");
    opsi.tegakSelalu = true;
    // Keeps the content at most 1296 wide on large windows. The parts meet without a jump: at 1360
    // the margin is 32, which is also (1360 - 1296) / 2; at 1600 it is 152 on each side.
    opsi.tepi = [](int lebar) { return lebar < 720 ? 16 : lebar <= 1360 ? 32 : (lebar - 1296) / 2; };
    // Has to exist before the calls below, which set it up and hand it to the two tabs.
    _h = new HalamanDaftar(this, _session, std::move(opsi));
    QPointer<TitipanScreen> hidup(this);
    _h->setKeadaan([hidup] {
        HalamanDaftar::Keadaan k;
        if (!hidup)
            return k;
        // Reloading is offered with a project chosen and neither tab busy, so the button cannot
        // start a second load over a running one.
        k.memuat = hidup->_dua.adaSibuk();
        k.bisaMuatUlang = hidup->proyek().has_value() && !k.memuat;
        return k;
    });
    _h->pasangJudul(QStringLiteral("Pembayaran Titipan"), [hidup] {
        if (hidup)
            hidup->segarkan();
    });

    // The order in these lists fixes the tab numbers used throughout: 0 for the contracts, 1 for
    // the payments, as in _tab and in the calls to mulai and selesai.
    DuaTab::Opsi dua;
    dua.awalan = QStringLiteral("titipan");
    dua.petunjukCari = QStringLiteral("Konsumen, blok, no. kontrak, atau no. bukti");
    dua.labelTab = {QStringLiteral("Tagihan Titipan"), QStringLiteral("Riwayat Pembayaran")};
    dua.pesanMuat = {QStringLiteral("Memuat tagihan titipan"), QStringLiteral("Memuat riwayat pembayaran titipan")};
    dua.jarakFilter = 18;
    dua.namaBarisTab = QStringLiteral("titipan.tabBaris");
    _dua = DuaTab::pasang(this, _h, std::move(dua), aktif());
}

// Updates the filters and tabs and then the content. Changes that concern the rows alone, such as
// search or sorting, call _perbaruiKonten directly.
void TitipanScreen::_perbarui()
{
    _dua.perbarui(aktif(), _tab);
    _perbaruiKonten();
}

// Builds the content of the current tab anew. The pointers to the old parts are dropped first,
// because some results (loading, error, no rows) create no table head or footer, and the accessors
// must not return parts of the content being replaced.
void TitipanScreen::_perbaruiKonten()
{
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

namespace {

// The head of a table: sortable titles on a wide window (the list head's sort menu on a narrow
// one); a click gives the column's position to `klik`.
KepalaDaftar *buatKepala(const QList<KolomDaftar> &kolom, int jumlahUrut, const UrutTabel &urut, bool sempit,
                         std::function<void(int)> klik)
{
    // Just the first `jumlahUrut` columns get a clickable title. Callers pass the position of the
    // action column as this count: if that is 5, columns 0 to 4 can be sorted and the action
    // column cannot.
    QMap<int, QWidget *> judul;
    if (!sempit)
        for (int i = 0; i < jumlahUrut; ++i) {
            const KolomDaftar &k = kolom.at(i);
            // Two lines where the column is narrower than its title (large text on a small window).
            auto *j = new JudulUrut(
                k.label, urut.aktif(i), urut.turun, [klik, i] { klik(i); }, k.kanan ? Qt::AlignRight : Qt::AlignLeft,
                std::nullopt, 2);
            j->setObjectName(QStringLiteral("judulKolom.") + QString::number(i));
            judul.insert(i, j);
        }
    // `klik` may be moved only here, after the loop, because each title above has taken its own
    // copy.
    auto *kepala = new KepalaDaftar(kolom, judul, true, urut, std::move(klik));
    kepala->setObjectName(QStringLiteral("tabel"));
    kepala->setProperty("titikPanduan", QStringLiteral("tabel"));
    return kepala;
}

} // namespace

// Picks one of four states in this order: forced loading panel, error, nothing loaded yet, list.
// The forced panel must come first, as an old list or error may still be stored while the new read
// runs.
QWidget *TitipanScreen::_bangunKontrak()
{
    if (_kosongKontrak)
        return _h->panelMemuat();
    if (_galatKontrak && !_kontrak) {
        QPointer<TitipanScreen> hidup(this);
        return pesan(QStringLiteral("cloud_off"), QStringLiteral("Gagal memuat kontrak"), *_galatKontrak,
                     QStringLiteral("titipan.gagalKontrak"), [hidup] {
                         if (hidup)
                             hidup->segarkan();
                     });
    }
    if (!_kontrak)
        return _h->panelMemuat();
    QPointer<TitipanScreen> hidup(this);
    const QList<qsizetype> cocok = saringKontrakTitipan(_indeksKontrak, kataCari(_cari));
    // Kept apart from the sorted positions because the totals are worked out from it; the order
    // does not matter for a sum.
    const QList<qsizetype> saring = saringStatusTitipan(_indeksKontrak, cocok, _status);
    const QList<qsizetype> tampil = urutkanKontrakTitipan(_indeksKontrak, saring, _urutKontrak);
    const RingkasanTitipan r = ringkasanKontrakTitipan(_indeksKontrak, saring);

    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("titipan.daftarKontrak"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto *total = new UbinAngka(QStringLiteral("Total Titipan"), rupiah(r.total), QStringLiteral("inventory_2"),
                                &Tok::aksen, false, ribuan(r.jumlah) + QStringLiteral(" kontrak"));
    auto *dibayar =
        new UbinAngka(QStringLiteral("Sudah Dibayar"), rupiah(r.dibayar), QStringLiteral("savings"), &Tok::sukses);
    auto *sisa = new UbinAngka(QStringLiteral("Sisa Titipan"), rupiah(r.sisa), QStringLiteral("account_balance_wallet"),
                               &Tok::peringatan, true);
    _ubin = {total, dibayar, sisa};
    auto *deret = new DeretUbin({kartuUbin(total), kartuUbin(dibayar), kartuUbin(sisa)}, {1, 1, 1});
    deret->setObjectName(QStringLiteral("ringkasan"));
    deret->setProperty("titikPanduan", QStringLiteral("ringkasan"));
    v->addWidget(deret);
    v->addSpacing(14);

    // The status chooser and the hint beside it (below it on a narrow window).
    const QStringList label = labelStatus();
    // The positions 0, 1 and 2 must match the order of labelStatus and the reverse mapping in the
    // lambda below. A change in one place without the others would select the wrong status.
    const int pilih = _status == StatusTitipan::belumLunas ? 0 : _status == StatusTitipan::lunas ? 1 : 2;
    _segmenStatus = new SegmenPil(label, label.at(pilih), [hidup](const QString &l) {
        if (!hidup)
            return;
        // The chooser reports the text of the label, so its position is looked up again. The text
        // is made from the counts, so a label that no longer matches the current ones gives -1 and
        // is ignored.
        const int i = int(hidup->labelStatus().indexOf(l));
        if (i >= 0)
            hidup->pilihStatus(i == 0   ? StatusTitipan::belumLunas
                               : i == 1 ? StatusTitipan::lunas
                                        : StatusTitipan::semua);
    });
    _segmenStatus->setObjectName(QStringLiteral("titipan.status"));
    auto *petunjuk =
        new TeksTema(teksPetunjuk(), GayaTeksTema::dengan(12.5, 400, &Tok::teksRedup, 2,
                                                          _h->sempit() ? Qt::AlignLeft | Qt::AlignVCenter
                                                                       : Qt::AlignRight | Qt::AlignVCenter));
    petunjuk->setObjectName(QStringLiteral("titipan.petunjuk"));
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
        hs->setSpacing(14);
        hs->addWidget(_segmenStatus, 0);
        hs->addWidget(petunjuk, 1);
    }
    v->addWidget(HalamanDaftar::rataKartu(barisStatus));
    v->addSpacing(12);

    // Two different causes: the project has no such contract at all, or search and status hide
    // them. The tiles and the status chooser are already in place, so the user can widen the
    // choice from here.
    if (tampil.isEmpty()) {
        if (_kontrak->isEmpty())
            v->addWidget(pesan(QStringLiteral("search_off"), QStringLiteral("Belum ada kontrak bertitipan"),
                               QStringLiteral("Kontrak di proyek ini tidak punya uang titipan."),
                               QStringLiteral("titipan.tanpaKontrak")));
        else
            v->addWidget(pesan(QStringLiteral("search_off"), QStringLiteral("Tidak ada kontrak yang cocok"),
                               QStringLiteral("Ubah kata kunci atau saringan Belum lunas / Lunas / Semua."),
                               QStringLiteral("titipan.tanpaKontrak")));
        return w;
    }
    KepalaDaftar *kepala = buatKepala(titipan::kolomKontrak(), kolomKtAksi, _urutKontrak, _h->sempit(), [hidup](int i) {
        if (hidup)
            hidup->setUrutKontrak(hidup->_urutKontrak.klik(i));
    });
    _kepala = kepala;
    // With a limit of 20 and 53 matches, 20 rows are built and the footer receives 20 and 53. A
    // limit above the number of matches is cut down, so the loop never reads past `tampil`.
    const qsizetype n = std::min<qint64>(_batasKontrak, tampil.size());
    QList<QWidget *> baris;
    GayaMuncul gm;
    gm.jarak = 8;
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype p = tampil.at(i);
        const KontrakTitipan &k = _kontrak->at(p);
        // The actions hold a copy of the contract. A reload can replace _kontrak while a row is
        // still on screen, and a reference into the list would then dangle.
        auto *b = new titipan::BarisKontrak(
            k, _indeksKontrak.at(p), i == n - 1,
            [hidup, k] {
                if (hidup)
                    hidup->rincian(k);
            },
            [hidup, k] {
                if (hidup)
                    hidup->bayar(k);
            });
        _barisKontrak.append(b);
        baris.append(
            new Muncul(b, int(i) + 4, nullptr, QStringLiteral("titipan.kontrak.") + k.id(), i < kBarisAnimasi, gm));
    }
    auto *kaki = new TampilLebih(n, tampil.size(), QStringLiteral("kontrak"), [hidup](qint64 jumlah) {
        if (hidup)
            hidup->setBatasKontrak(jumlah);
    });
    kaki->setObjectName(QStringLiteral("titipan.tampilLebih"));
    _kaki = kaki;
    v->addWidget(_h->bungkusTabel(kepala, baris, kaki));
    return w;
}

QWidget *TitipanScreen::_bangunRiwayat()
{
    QPointer<TitipanScreen> hidup(this);
    if (_kosongRiwayat)
        return _h->panelMemuat();
    // The retry reloads both lists, not just this one, so a success can also bring the time of the
    // last complete load up to date.
    if (_galatRiwayat && !_riwayat)
        return pesan(QStringLiteral("cloud_off"), QStringLiteral("Gagal memuat riwayat"), *_galatRiwayat,
                     QStringLiteral("titipan.gagalRiwayat"), [hidup] {
                         if (hidup)
                             hidup->segarkan();
                     });
    if (!_riwayat)
        return _h->panelMemuat();
    const QList<qsizetype> cocok = saringRiwayatTitipan(_indeksRiwayat, kataCari(_cari));
    const QList<qsizetype> tampil = urutkanRiwayatTitipanPosisi(_indeksRiwayat, cocok, _urutRiwayat);

    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("titipan.daftarRiwayat"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    // The count and the sum cover all matching payments, not just the rows within the limit below.
    auto *jumlah = new UbinAngka(QStringLiteral("Jumlah Pembayaran"), ribuan(tampil.size()), QStringLiteral("receipt"),
                                 &Tok::aksen);
    auto *total = new UbinAngka(QStringLiteral("Total Diterima"), rupiah(totalRiwayatTitipan(_indeksRiwayat, tampil)),
                                QStringLiteral("payments"), &Tok::sukses, true);
    _ubin = {jumlah, total};
    // On a narrow window a pair leaves the sum no room: one tile a line.
    QWidget *deret = nullptr;
    if (_h->sempit()) {
        deret = new QWidget;
        deret->setAttribute(Qt::WA_TranslucentBackground);
        auto *tata = new TataKartu(deret, 10);
        tata->setSempit(false);
        QWidget *a = kartuUbin(jumlah);
        QWidget *b = kartuUbin(total);
        // The cards stand directly in this layout, so it takes its margins from the shadow room of
        // a card; without them the shadows would have no space at the edges.
        tata->setContentsMargins(TataKartu::ruangBayangan(a));
        tata->tambah(a);
        tata->tambah(b);
    } else {
        deret = new DeretUbin({kartuUbin(jumlah), kartuUbin(total)}, {1, 2});
    }
    deret->setObjectName(QStringLiteral("ringkasan"));
    deret->setProperty("titikPanduan", QStringLiteral("ringkasan"));
    v->addWidget(deret);
    v->addSpacing(16);

    if (tampil.isEmpty()) {
        v->addWidget(pesan(QStringLiteral("inbox"), QStringLiteral("Belum ada pembayaran titipan"),
                           QStringLiteral("Tidak ada pembayaran titipan pada periode ini."),
                           QStringLiteral("titipan.tanpaRiwayat")));
        return w;
    }
    const qsizetype n = std::min<qint64>(_batasRiwayat, tampil.size());
    // The columns are worked out from the rows actually shown, so they can change when the limit
    // or the sorting does. The head and the rows must get this same `kolom`, or their cells would
    // not line up.
    QList<PembayaranTitipan> ditampilkan;
    for (qsizetype i = 0; i < n; ++i)
        ditampilkan.append(_riwayat->at(tampil.at(i)));
    const QList<KolomDaftar> kolom = titipan::kolomRiwayat(ditampilkan);
    KepalaDaftar *kepala = buatKepala(kolom, kolomRtAksi, _urutRiwayat, _h->sempit(), [hidup](int i) {
        if (hidup)
            hidup->setUrutRiwayat(hidup->_urutRiwayat.klik(i));
    });
    _kepala = kepala;
    QList<QWidget *> baris;
    GayaMuncul gm;
    gm.jarak = 8;
    for (qsizetype i = 0; i < n; ++i) {
        const PembayaranTitipan &p = _riwayat->at(tampil.at(i));
        // Each row has its own menu, built first because the row takes it as an argument. Its
        // actions hold a copy of the payment, as the stored list may be replaced before a click.
        auto *menu = new MenuUbahHapus(
            [hidup, p] {
                if (hidup)
                    hidup->ubah(p);
            },
            [hidup, p] {
                if (hidup)
                    hidup->hapus(p);
            });
        menu->setObjectName(QStringLiteral("titipan.menu"));
        auto *b = new titipan::BarisRiwayat(
            p, i == n - 1,
            [hidup, p](bool cetak) {
                if (hidup)
                    hidup->kuitansi(p, cetak);
            },
            menu, kolom);
        _barisRiwayat.append(b);
        baris.append(
            new Muncul(b, int(i) + 4, nullptr, QStringLiteral("titipan.riwayat.") + p.id(), i < kBarisAnimasi, gm));
    }
    auto *kaki = new TampilLebih(n, tampil.size(), QStringLiteral("pembayaran"), [hidup](qint64 baru) {
        if (hidup)
            hidup->setBatasRiwayat(baru);
    });
    kaki->setObjectName(QStringLiteral("titipan.tampilLebih"));
    _kaki = kaki;
    v->addWidget(_h->bungkusTabel(kepala, baris, kaki));
    return w;
}

void TitipanScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The narrow and the wide layout consist of different widgets, so a resize that ukurUlang
    // reports as a change needs a rebuild and not just a new arrangement. The arrangement follows
    // in both cases, after any rebuild, so that it covers the new parts.
    if (_h->ukurUlang())
        _perbaruiKonten();
    _h->tata();
}

} // namespace lotwise
