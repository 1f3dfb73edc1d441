/*
 * Shows one project's mortgage files or its cash units as tiles and a table, one page at a time,
 * and opens a dialog for a clicked row. A load fills a page's rows and an index over them; the
 * visible rows are then worked out as positions into those rows: search with bank or payment way
 * first, then status, then sort. A new filter, sort or row limit rebuilds the view from this state
 * without another load. An answer is taken only while its handle is still the page's tunda, so an
 * overtaken load changes nothing.
 */
#include "screens/kpr/proses_kpr_screen.h"

#include <QLineEdit>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <utility>

#include "ikon.h"
#include "models/bayar_daftar.h"
#include "models/kontrak_daftar.h"
#include "screens/kpr/baris_kpr.h"
#include "screens/kpr/form_akad_cash.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "services/opsi_hasil_kpr.h"
#include "services/peran.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_field.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/panduan.h"
#include "widgets/tabel_daftar.h"
#include "widgets/tampil_lebih.h"
#include "widgets/ubin_ringkas.h"

namespace lotwise {

namespace {

// Only the first rows animate their entrance.
constexpr int kBarisAnimasi = 12;

// These labels both build the page switch and are compared with its value later, so the two uses
// have to stay the same string.
const QString kSegKpr = QStringLiteral("KPR");
const QString kSegCash = QStringLiteral("Cash");

// Takes its arguments by value because a coroutine's frame keeps them across the await: the shared
// api stays alive even when the page is closed before the answer comes.
QCoro::Task<QList<ProsesKpr>> muatKpr(std::shared_ptr<KaveraApi> api, QString proyekId)
{
    QCoro::Task<QList<ProsesKpr>> t = api->fetchProsesKpr(proyekId);
    QList<ProsesKpr> daftar = co_await std::move(t);
    // The base order is settled once here, before the index is made, so positions in the index and
    // in the rows refer to the same sequence.
    co_return urutkanBerkasKpr(std::move(daftar));
}

QCoro::Task<QList<AkadUnit>> muatCash(std::shared_ptr<KaveraApi> api, QString proyekId)
{
    QCoro::Task<QList<AkadUnit>> t = api->fetchAkadKredit(proyekId);
    const QList<AkadUnit> daftar = co_await std::move(t);
    co_return urutkanAkadCash(daftar);
}

// The sort key of a column, by its label (the narrow table has fewer columns).
QString kunciKolom(const QString &label)
{
    // The key, not the column number, is what a sort remembers. The comparison is on the exact
    // label, so a renamed column in kolomKpr or kolomCash must be renamed here too, or its header
    // stops sorting.
    if (label == u"Konsumen")
        return QStringLiteral("konsumen");
    if (label == u"Bank · Marketing")
        return QStringLiteral("bank");
    if (label == u"Tahap")
        return QStringLiteral("tahap");
    if (label == u"Status")
        return QStringLiteral("status");
    if (label == u"Cara Bayar · Marketing")
        return QStringLiteral("caraBayar");
    if (label == u"Pembayaran")
        return QStringLiteral("bayar");
    if (label == u"Status Akad")
        return QStringLiteral("akad");
    // An empty key marks a column that cannot be sorted; klikKolom ignores a click on it.
    return {};
}

// The header's sort state for the table's columns: the column whose key is sorted.
UrutTabel urutKolom(const QList<KolomDaftar> &kolom, const UrutTabel &urut)
{
    // Turns the remembered key back into a column number for the table at hand. With the columns
    // Konsumen, Tahap, Status and the key "status", the result is column 2. If the narrow table
    // lacks the sorted column, no column is marked, though the rows stay sorted by it.
    UrutTabel hasil;
    hasil.turun = urut.turun;
    if (!urut.adaKolom())
        return hasil;
    for (int i = 0; i < kolom.size(); ++i)
        if (kunciKolom(kolom.at(i).label) == urut.kolom.toString())
            hasil.kolom = i;
    return hasil;
}

} // namespace

// ---------------------------------------------------------------------------------------------

ProsesKprScreen::BukaDetail &ProsesKprScreen::pembukaDetail()
{
    // Returned by reference from a function-local static, so an assignment to the result replaces
    // the opener for every page in the process until it is set back.
    static BukaDetail f = [](QWidget *w, ProsesKpr p, std::shared_ptr<KaveraApi> api,
                             HasilBersama<QList<OpsiStatus>> opsi, RincianProsesKpr::MuatUlang muat) {
        return RincianProsesKpr::buka(w, std::move(p), std::move(api), std::move(opsi), std::move(muat));
    };
    return f;
}

ProsesKprScreen::BukaCash &ProsesKprScreen::pembukaCash()
{
    static BukaCash f = [](QWidget *w, AkadUnit u, std::shared_ptr<KaveraApi> api) {
        return FormAkadCash::buka(w, std::move(u), std::move(api));
    };
    return f;
}

KontenShell *ProsesKprScreen::halaman(const UserSession &session, std::optional<QString> proyekId,
                                      std::optional<QString> kunci)
{
    return new KontenShell(Hal::kpr, new ProsesKprScreen(session, std::move(proyekId), std::move(kunci)));
}

// The parameter session is moved from first, so _api is built from the member _session; that
// member must therefore stay declared before _api in the class.
ProsesKprScreen::ProsesKprScreen(UserSession session, std::optional<QString> proyekId, std::optional<QString> kunci,
                                 QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _api(std::make_shared<KaveraApi>(_session))
    , _proyekAwal(std::move(proyekId))
    , _kunciAwal(std::move(kunci))
    , _batas(TampilLebih::kAwal)
{
    setObjectName(QStringLiteral("prosesKprScreen"));
    setAttribute(Qt::WA_TranslucentBackground);
    // _bangun has to come first: _perbarui uses the title, the filter bar and the slots that it
    // creates. The first _perbarui then shows the waiting state, as no load has started yet.
    _bangun();
    _perbarui();
    QPointer<ProsesKprScreen> hidup(this);
    // The access query gets its own copy of the session, so it does not depend on the page while
    // it runs.
    const UserSession sesi = _session;
    _h->muatProyek([sesi] { return InfoAkun::akses(sesi); }, _proyekAwal,
                   [hidup] {
                       if (hidup)
                           hidup->_perbarui();
                   });
}

ProsesKprScreen::~ProsesKprScreen() = default;

// Looks at the shown page alone; a load still running for the other page does not make this one
// busy.
bool ProsesKprScreen::sibuk() const
{
    return _jenis == Jenis::kpr ? _kpr.sibuk : _cash.sibuk;
}

KepalaDaftar *ProsesKprScreen::kepala() const
{
    return _kepala;
}

PesanKosong *ProsesKprScreen::kosong() const
{
    return _kosong;
}

QList<BarisDaftar *> ProsesKprScreen::baris() const
{
    QList<BarisDaftar *> hasil;
    for (const auto &b : _baris)
        if (b)
            hasil.append(b);
    return hasil;
}

// ---- loads

QCoro::Task<void> ProsesKprScreen::_bukaKunci(HasilBersama<QList<ProsesKpr>> h, QString kunci)
{
    // Waits on the same shared load that _tungguKpr waits on, so no second request is made to find
    // the file.
    QPointer<ProsesKprScreen> hidup(this);
    QList<ProsesKpr> daftar;
    try {
        daftar = co_await h;
    } catch (...) {
        // Nothing is reported here, because _tungguKpr receives the same error and shows it in the
        // table.
        co_return;
    }
    if (!hidup)
        co_return;
    for (const ProsesKpr &p : std::as_const(daftar))
        if (p.kunci() == kunci) {
            // Counted before the await, which can last as long as the dialog is open. After it no
            // member is touched, since the page may be gone by then.
            ++_bukaOtomatis;
            QCoro::Task<void> t = buka(p);
            co_await std::move(t);
            co_return;
        }
}

// Needs a chosen project, as proyek() is dereferenced without a test; _muatHalaman and
// _muatUlangDari check it first. It does not refuse to start while another load runs: the new
// handle replaces the old one, whose answer is then dropped.
HasilBersama<QList<ProsesKpr>> ProsesKprScreen::_mulaiKpr()
{
    _kpr.tunda = HasilBersama<QList<ProsesKpr>>(muatKpr(_api, proyek()->id));
    _kpr.ada = true;
    _kpr.sibuk = true;
    ++_kpr.mulai;
    // Called after tunda and sibuk are set. A QCoro task runs at once up to its first suspension,
    // and _tungguKpr compares its handle with tunda and clears sibuk. The returned task can be
    // dropped, because the coroutine goes on without it.
    _tungguKpr(_kpr.tunda);
    _perbarui();
    // The caller gets the handle so that it can await the very answer the page will show.
    return _kpr.tunda;
}

// The cash twin of _mulaiKpr, with the same precondition and the same order of steps.
HasilBersama<QList<AkadUnit>> ProsesKprScreen::_mulaiCash()
{
    _cash.tunda = HasilBersama<QList<AkadUnit>>(muatCash(_api, proyek()->id));
    _cash.ada = true;
    _cash.sibuk = true;
    ++_cash.mulai;
    _tungguCash(_cash.tunda);
    _perbarui();
    return _cash.tunda;
}

QCoro::Task<void> ProsesKprScreen::_tungguKpr(HasilBersama<QList<ProsesKpr>> h)
{
    // A local QPointer, because the page can be deleted during the await; reading tunda or any
    // other member is only possible after the test of hidup below.
    QPointer<ProsesKprScreen> hidup(this);
    std::optional<QList<ProsesKpr>> daftar;
    std::optional<QString> galat;
    try {
        daftar = co_await h;
    } catch (...) {
        // The error is kept as text and handled after the test below, so a failure of a replaced
        // load is dropped just like its rows.
        galat = pesanGalat(std::current_exception());
    }
    // A replaced load's answer is not shown.
    if (!hidup || h != _kpr.tunda)
        co_return;
    _kpr.sibuk = false;
    _kpr.galat = galat;
    // After a failure daftar is empty, so rows of an earlier successful load go away and the table
    // shows the error instead of old data.
    _kpr.baris = std::move(daftar);
    // Only a load whose rows are shown gives the update time.
    _kpr.dimuat = _kpr.baris ? std::optional<QDateTime>(QDateTime::currentDateTime()) : std::nullopt;
    // Rebuilt together with the rows, because the index is addressed by the same positions; an
    // index left from an earlier load would point at wrong files.
    _indeksKpr = _kpr.baris ? indeksKpr(*_kpr.baris) : QList<IndeksKpr>();
    ++_kpr.selesai;
    _perbarui();
    // Sent last, when the counters, the rows and the view already show the result, so a listener
    // can read them directly.
    emit selesaiMuat();
}

QCoro::Task<void> ProsesKprScreen::_tungguCash(HasilBersama<QList<AkadUnit>> h)
{
    QPointer<ProsesKprScreen> hidup(this);
    std::optional<QList<AkadUnit>> daftar;
    std::optional<QString> galat;
    try {
        daftar = co_await h;
    } catch (...) {
        galat = pesanGalat(std::current_exception());
    }
    // The page is tested before the handles are compared, as the comparison reads a member. A
    // handle differs from tunda after a newer load or after pilihProyek has cleared the page.
    if (!hidup || h != _cash.tunda)
        co_return;
    _cash.sibuk = false;
    _cash.galat = galat;
    _cash.baris = std::move(daftar);
    _cash.dimuat = _cash.baris ? std::optional<QDateTime>(QDateTime::currentDateTime()) : std::nullopt;
    _indeksCash = _cash.baris ? indeksCash(*_cash.baris) : QList<IndeksCash>();
    ++_cash.selesai;
    _perbarui();
    emit selesaiMuat();
}

QCoro::Task<std::optional<ProsesKpr>> ProsesKprScreen::_muatUlangDari(QPointer<ProsesKprScreen> hidup, QString kunci)
{
    // The detail may outlive the page: then there is no list to reload.
    if (!hidup || !hidup->proyek())
        co_return std::nullopt;
    // Goes through the page's own load, so the list behind the dialog is refreshed along with the
    // file in it.
    HasilBersama<QList<ProsesKpr>> h = hidup->_mulaiKpr();
    // From here on only local values are used, so the page may close meanwhile. An error is not
    // caught: it reaches whoever awaits this reload, besides being shown by _tungguKpr.
    const QList<ProsesKpr> daftar = co_await h;
    for (const ProsesKpr &p : daftar)
        if (p.kunci() == kunci)
            co_return p;
    // The reload worked, but the file is no longer in the project's list.
    co_return std::nullopt;
}

void ProsesKprScreen::_muatHalaman()
{
    // Until a project is chosen there is nothing to ask for, and _mulaiKpr and _mulaiCash rely on
    // this test.
    if (!proyek())
        return;
    if (_jenis == Jenis::kpr)
        _mulaiKpr();
    else
        _mulaiCash();
}

// ---- choices

void ProsesKprScreen::pilihProyek(const Proyek &p)
{
    // The project is set before the load starts, because the load reads its id from there.
    _h->setProyek(p);
    // Bank and payment names come from the old project's rows and might match nothing in the new
    // one. The status, signing and search filters mean the same in every project and are kept.
    _bank.clear();
    _caraBayar.clear();
    _batas = TampilLebih::kAwal;
    // The hidden page loads again when it is next shown.
    if (_jenis == Jenis::kpr) {
        // Replacing the whole state also drops the handle, so a late answer for the old project no
        // longer matches, and ada becomes false, which makes pilihJenis load the page. The index
        // is emptied with the rows it describes.
        _cash = Halaman<AkadUnit>();
        _indeksCash.clear();
    } else {
        _kpr = Halaman<ProsesKpr>();
        _indeksKpr.clear();
    }
    // Starting the load also runs _perbarui, so the cleared filters show at once. The shown page's
    // old rows stay until the new answer arrives.
    _muatHalaman();
}

void ProsesKprScreen::pilihJenis(Jenis j)
{
    if (j == _jenis)
        return;
    _jenis = j;
    _batas = TampilLebih::kAwal;
    // ada is set when a load starts, not when it ends, so switching away and back during a load
    // does not start a second one. A page already loaded is shown again from its kept rows.
    const bool ada = j == Jenis::kpr ? _kpr.ada : _cash.ada;
    if (proyek() && !ada)
        _muatHalaman();
    else
        _perbarui();
}

void ProsesKprScreen::segarkan()
{
    // Keeps filters, sort and row limit, so the reader finds the same view with fresh rows.
    _muatHalaman();
}

void ProsesKprScreen::setCari(const QString &teks)
{
    // Compared after trimming, so typing a space behind "blok" neither rebuilds the table nor
    // returns the list to its first batch.
    const QString t = teks.trimmed();
    if (t == _cari)
        return;
    _cari = t;
    _batas = TampilLebih::kAwal;
    // The search text is not among the chips of aktif(), so the title and the filter bar need no
    // refresh.
    _perbaruiKonten();
}

void ProsesKprScreen::setStatus(std::optional<StatusKpr> s)
{
    _status = s;
    _batas = TampilLebih::kAwal;
    _perbarui();
}

void ProsesKprScreen::pilihBank(const QString &bank)
{
    // Choosing the current bank again clears the filter. The new value is formed before the
    // assignment, so callers may pass _bank itself, as the "Semua bank" chip does.
    _bank = _bank == bank ? QString() : bank;
    _batas = TampilLebih::kAwal;
    _perbarui();
}

void ProsesKprScreen::setAkad(std::optional<bool> akad)
{
    _akad = akad;
    _batas = TampilLebih::kAwal;
    _perbarui();
}

void ProsesKprScreen::pilihCaraBayar(const QString &cara)
{
    // Toggles in the same way as pilihBank.
    _caraBayar = _caraBayar == cara ? QString() : cara;
    _batas = TampilLebih::kAwal;
    _perbarui();
}

void ProsesKprScreen::setUrutKpr(const UrutTabel &u)
{
    // The row limit is kept on purpose of the same view: with 40 rows open, a new sort shows 40
    // rows again, now the first 40 of the new order.
    _urutKpr = u;
    _perbaruiKonten();
}

void ProsesKprScreen::setUrutCash(const UrutTabel &u)
{
    _urutCash = u;
    _perbaruiKonten();
}

void ProsesKprScreen::klikKolom(int kolom)
{
    // The number is looked up in the same column list the header was built from. Both depend on
    // sempit(), so the table has to be rebuilt whenever that value changes, or a click would sort
    // by another column.
    const QList<KolomDaftar> k = _jenis == Jenis::kpr ? kolomKpr(_h->sempit()) : kolomCash(_h->sempit());
    if (kolom < 0 || kolom >= k.size())
        return;
    const QString kunci = kunciKolom(k.at(kolom).label);
    if (kunci.isEmpty())
        return;
    if (_jenis == Jenis::kpr)
        setUrutKpr(_urutKpr.klik(kunci));
    else
        setUrutCash(_urutCash.klik(kunci));
}

void ProsesKprScreen::setBatas(qint64 n)
{
    // A negative count is raised to 0. No upper limit is needed, because _bangunTabel takes the
    // smaller of this and the number of matches.
    _batas = std::max<qint64>(0, n);
    _perbaruiKonten();
}

void ProsesKprScreen::reset()
{
    // Clears the shown page's filters only; the search text, the sort and the other page's filters
    // stay.
    if (_jenis == Jenis::kpr) {
        _status.reset();
        _bank.clear();
    } else {
        _akad.reset();
        _caraBayar.clear();
    }
    _batas = TampilLebih::kAwal;
    _perbarui();
}

// ---- dialogs

QCoro::Task<void> ProsesKprScreen::buka(ProsesKpr p)
{
    // A copy, kept in the coroutine's frame: the callable lives until the dialog ends, even if
    // pembukaDetail() is assigned anew meanwhile. An empty opener turns the click into a no-op.
    const BukaDetail bukaDetail = pembukaDetail();
    if (!bukaDetail)
        co_return;
    // The result options are requested when the first file is opened, and later dialogs share that
    // one result.
    if (!_opsiHasil)
        _opsiHasil = HasilBersama<QList<OpsiStatus>>(opsiHasilKpr(_api));
    QPointer<ProsesKprScreen> hidup(this);
    // Read before p is moved into the opener below.
    const QString kunci = p.kunci();
    // Not a coroutine itself: it hands copies of its captures to the static _muatUlangDari, whose
    // frame keeps them, so the lambda may be destroyed while the reload runs.
    RincianProsesKpr::MuatUlang muat = [hidup, kunci] { return _muatUlangDari(hidup, kunci); };
    QCoro::Task<void> t = bukaDetail(this, std::move(p), _api, *_opsiHasil, std::move(muat));
    co_await std::move(t);
}

QCoro::Task<void> ProsesKprScreen::bukaCash(AkadUnit u)
{
    const BukaCash bukaForm = pembukaCash();
    if (!bukaForm)
        co_return;
    QPointer<ProsesKprScreen> hidup(this);
    QCoro::Task<std::optional<bool>> t = bukaForm(this, std::move(u), _api);
    const std::optional<bool> hasil = co_await std::move(t);
    // An optional compared with true is false when it is empty, so neither a cancelled nor a
    // dismissed form reloads the list. The page is tested first, as it may have closed under the
    // dialog.
    if (hidup && hasil == true)
        hidup->segarkan();
}

// ---- derived values

QList<ProsesKpr> ProsesKprScreen::kprTampil() const
{
    // No rows yet, or a failed load. An empty project also gives an empty list, so callers who
    // must tell these apart need _kpr.baris.
    if (!_kpr.baris)
        return {};
    // Works on positions all the way; rows are copied out only at the end. _bangunTabel repeats
    // this chain, so a change to the order or the filters belongs in both places.
    const QList<qsizetype> cocok = cocokKpr(_indeksKpr, kataCari(_cari), _bank);
    return ambilPosisi(*_kpr.baris, urutkanKpr(_indeksKpr, saringStatus(_indeksKpr, cocok, _status), _urutKpr));
}

QList<AkadUnit> ProsesKprScreen::cashTampil() const
{
    if (!_cash.baris)
        return {};
    const QList<qsizetype> cocok = cocokCash(_indeksCash, kataCari(_cari), _caraBayar);
    return ambilPosisi(*_cash.baris, urutkanCash(_indeksCash, saringAkad(_indeksCash, cocok, _akad), _urutCash));
}

HitungKpr ProsesKprScreen::hitungKprTampil() const
{
    // Leaves out the status filter so that the chips can show what each status would give. If a
    // search matches 10 files, 3 of them late, choosing "Terlambat" shows 3 rows while the total
    // stays 10.
    return hitungKpr(_indeksKpr, cocokKpr(_indeksKpr, kataCari(_cari), _bank));
}

HitungCash ProsesKprScreen::hitungCashTampil() const
{
    // The signing filter is left out here for the same reason as the status in hitungKprTampil.
    return hitungCash(_indeksCash, cocokCash(_indeksCash, kataCari(_cari), _caraBayar));
}

// ---- filters

QList<FilterAktif> ProsesKprScreen::aktif()
{
    // The removers are kept by the filter bar and may run later, hence the QPointer in each
    // instead of this.
    QPointer<ProsesKprScreen> hidup(this);
    QList<FilterAktif> hasil;
    if (_jenis == Jenis::kpr) {
        if (_status)
            hasil.append({labelStatusKpr(*_status), [hidup] {
                              if (hidup)
                                  hidup->setStatus(std::nullopt);
                          }});
        if (!_bank.isEmpty())
            hasil.append({_bank, [hidup] {
                              // Clears by toggling the bank that is set at the time of the click.
                              // A name captured earlier could differ from it by then, and
                              // pilihBank would select that name instead of clearing.
                              if (hidup && !hidup->_bank.isEmpty())
                                  hidup->pilihBank(hidup->_bank);
                          }});
    } else {
        if (_akad)
            hasil.append(
                {*_akad ? QString::fromUtf16(FormAkadCash::kSudah) : QString::fromUtf16(FormAkadCash::kBelum), [hidup] {
                     if (hidup)
                         hidup->setAkad(std::nullopt);
                 }});
        if (!_caraBayar.isEmpty())
            hasil.append({judulKapital(_caraBayar), [hidup] {
                              if (hidup && !hidup->_caraBayar.isEmpty())
                                  hidup->pilihCaraBayar(hidup->_caraBayar);
                          }});
    }
    return hasil;
}

QList<BagianFilter> ProsesKprScreen::bagian()
{
    // Each section carries a function that builds its chips from the page's state at the moment it
    // is called, so selection and counts are as fresh as that call.
    QPointer<ProsesKprScreen> hidup(this);
    QList<BagianFilter> hasil;
    if (_jenis == Jenis::kpr) {
        hasil.append({QStringLiteral("Status"), [hidup]() -> QWidget * {
                          auto *deret = new DeretChip;
                          deret->setObjectName(QStringLiteral("kpr.chipStatus"));
                          if (!hidup)
                              return deret;
                          const HitungKpr h = hidup->hitungKprTampil();
                          deret->tambah(new ChipPil(
                              QStringLiteral("Semua"), !hidup->_status,
                              [hidup] {
                                  if (hidup)
                                      hidup->setStatus(std::nullopt);
                              },
                              ribuan(h.semua)));
                          // An empty _status equals none of the values, so without a filter only
                          // "Semua" is marked.
                          for (StatusKpr s : daftarStatusKpr())
                              deret->tambah(new ChipPil(
                                  labelStatusKpr(s), hidup->_status == s,
                                  [hidup, s] {
                                      if (hidup)
                                          hidup->setStatus(s);
                                  },
                                  ribuan(h.dari(s))));
                          return deret;
                      }});
        // Without a bank in the loaded files the section is left out. Its chips cover all loaded
        // files: unlike the status counts, these numbers do not follow the search.
        if (!bankKpr(_indeksKpr).isEmpty())
            hasil.append({QStringLiteral("Bank KPR"), [hidup]() -> QWidget * {
                              auto *deret = new DeretChip;
                              deret->setObjectName(QStringLiteral("kpr.chipBank"));
                              if (!hidup)
                                  return deret;
                              deret->tambah(new ChipPil(QStringLiteral("Semua bank"), hidup->_bank.isEmpty(), [hidup] {
                                  // When no bank is set the tap does nothing, which spares a
                                  // rebuild of the view.
                                  if (hidup && !hidup->_bank.isEmpty())
                                      hidup->pilihBank(hidup->_bank);
                              }));
                              for (const auto &[nama, n] : bankKpr(hidup->_indeksKpr)) {
                                  const QString bank = nama;
                                  deret->tambah(new ChipPil(
                                      bank, hidup->_bank == bank,
                                      [hidup, bank] {
                                          if (hidup)
                                              hidup->pilihBank(bank);
                                      },
                                      ribuan(n)));
                              }
                              return deret;
                          }});
    } else {
        hasil.append({QStringLiteral("Status Akad"), [hidup]() -> QWidget * {
                          auto *deret = new DeretChip;
                          deret->setObjectName(QStringLiteral("kpr.chipAkad"));
                          if (!hidup)
                              return deret;
                          const HitungCash h = hidup->hitungCashTampil();
                          // The helper captures by reference because it is used only within this
                          // call; the tap handler inside outlives the call and so takes hidup and
                          // nilai by value.
                          const auto chip = [&](const QString &label, std::optional<bool> nilai, qint64 n) {
                              deret->tambah(new ChipPil(
                                  label, hidup->_akad == nilai,
                                  [hidup, nilai] {
                                      if (hidup)
                                          hidup->setAkad(nilai);
                                  },
                                  ribuan(n)));
                          };
                          // An empty nilai equals an empty _akad, which is how "Semua" comes out
                          // as selected when no filter is set.
                          chip(QStringLiteral("Semua"), std::nullopt, h.semua);
                          chip(QString::fromUtf16(FormAkadCash::kBelum), false, h.belum);
                          chip(QString::fromUtf16(FormAkadCash::kSudah), true, h.sudah);
                          return deret;
                      }});
        // With no payment way or just one, there is no choice to offer. With two or more, the
        // chips list the ways found in the loaded units.
        if (caraBayarCash(_indeksCash).size() >= 2)
            hasil.append({QStringLiteral("Cara Bayar"), [hidup]() -> QWidget * {
                              auto *deret = new DeretChip;
                              deret->setObjectName(QStringLiteral("kpr.chipCaraBayar"));
                              if (!hidup)
                                  return deret;
                              deret->tambah(new ChipPil(QStringLiteral("Semua"), hidup->_caraBayar.isEmpty(), [hidup] {
                                  if (hidup && !hidup->_caraBayar.isEmpty())
                                      hidup->pilihCaraBayar(hidup->_caraBayar);
                              }));
                              for (const auto &[nama, n] : caraBayarCash(hidup->_indeksCash)) {
                                  const QString cara = nama;
                                  deret->tambah(new ChipPil(
                                      judulKapital(cara), hidup->_caraBayar == cara,
                                      [hidup, cara] {
                                          if (hidup)
                                              hidup->pilihCaraBayar(cara);
                                      },
                                      ribuan(n)));
                              }
                              return deret;
                          }});
    }
    return hasil;
}

// ---- building

void ProsesKprScreen::_bangun()
{
    HalamanDaftar::Opsi opsi;
    opsi.awalan = QStringLiteral("kpr");
    opsi.pesanMuat = QStringLiteral("Memuat proses KPR");
    opsi.atasSempit = 28;
    _h = new HalamanDaftar(this, _session, std::move(opsi));
    QPointer<ProsesKprScreen> hidup(this);
    _h->setKeadaan([hidup] {
        HalamanDaftar::Keadaan k;
        if (!hidup)
            return k;
        k.memuat = hidup->sibuk();
        // Reloading is offered only with a project and no running load on the shown page, so the
        // value follows the page switch.
        k.bisaMuatUlang = hidup->proyek().has_value() && !hidup->sibuk();
        return k;
    });

    // The title row and the page switch.
    _segmenJenis = new SegmenPil({kSegKpr, kSegCash}, kSegKpr, [hidup](const QString &label) {
        if (hidup)
            hidup->pilihJenis(label == kSegCash ? Jenis::cash : Jenis::kpr);
    });
    _segmenJenis->setObjectName(QStringLiteral("kpr.jenis"));
    _h->pasangJudul(
        QStringLiteral("Proses KPR"),
        [hidup] {
            if (hidup)
                hidup->segarkan();
        },
        {}, _segmenJenis);
    _judul = _h->judul()->labelJudul();

    PickerField *proyek = _h->buatFieldProyek([hidup](const Proyek &p) {
        if (!hidup)
            return;
        // Must run before the key is looked at: it starts the load whose handle _bukaKunci then
        // waits for.
        hidup->pilihProyek(p);
        // The file asked for opens once, from the first project's list.
        if (const std::optional<QString> kunci = std::exchange(hidup->_kunciAwal, std::nullopt))
            if (hidup->_jenis == Jenis::kpr && hidup->_kpr.tunda.sah())
                hidup->_bukaKunci(hidup->_kpr.tunda, *kunci);
    });
    auto *cari = new KolomCari(QStringLiteral("kpr.cari"), QStringLiteral("Konsumen, blok, PPJB, atau marketing"),
                               [hidup](const QString &t) {
                                   if (hidup)
                                       hidup->setCari(t);
                               });
    _editCari = cari->edit();
    _bar = new BarFilter(
        {proyek, cari}, {2, 3}, [hidup] { return hidup ? hidup->bagian() : QList<BagianFilter>(); }, aktif(),
        [hidup] {
            if (hidup)
                hidup->reset();
        });
    _bar->setObjectName(QStringLiteral("kpr.filter"));
    _bar->setProperty("titikPanduan", QStringLiteral("filter"));
    _h->tambah(_bar, 1, QStringLiteral("kpr.filter"), 16);

    GayaMuncul gm;
    gm.jarak = 18;
    auto *wadahUbin = new QWidget;
    wadahUbin->setAttribute(Qt::WA_TranslucentBackground);
    // The slots are lasting containers: _perbaruiKonten replaces their content, while the widgets
    // around them and their place on the page remain.
    _slotUbin = new QVBoxLayout(wadahUbin);
    _slotUbin->setContentsMargins(0, 0, 0, 0);
    _h->lapis()->addWidget(new Muncul(wadahUbin, 2, _h->isi(), QStringLiteral("kpr.ubin"), true, gm));
    _h->lapis()->addSpacing(16);

    auto *wadahTabel = new QWidget;
    wadahTabel->setAttribute(Qt::WA_TranslucentBackground);
    _slotTabel = new QVBoxLayout(wadahTabel);
    _slotTabel->setContentsMargins(0, 0, 0, 0);
    _h->lapis()->addWidget(wadahTabel);
    _h->lapis()->addStretch(1);
}

void ProsesKprScreen::_perbarui()
{
    _perbaruiJudul();
    _h->perbaruiFieldProyek();
    QPointer<ProsesKprScreen> hidup(this);
    // The bar gets a new list of active chips each time, since every filter setter that changes
    // them ends here.
    _bar->perbarui(aktif(), [hidup] {
        if (hidup)
            hidup->reset();
    });
    const QString seg = _jenis == Jenis::kpr ? kSegKpr : kSegCash;
    // The switch is written to only when it shows the other page, as pilihJenis can also be called
    // from code without a tap on it.
    if (_segmenJenis->nilai() != seg)
        _segmenJenis->setNilai(seg);
    _perbaruiKonten();
}

void ProsesKprScreen::_perbaruiJudul()
{
    _h->judul()->setJudul(_jenis == Jenis::kpr ? QStringLiteral("Proses KPR") : QStringLiteral("Akad Cash"));
    // Without a successful load of the shown page the time is empty, so the other page's time is
    // not left standing.
    _h->setDimuat(_jenis == Jenis::kpr ? _kpr.dimuat : _cash.dimuat);
    _h->perbaruiJudul();
}

void ProsesKprScreen::_perbaruiKonten()
{
    // The tiles.
    _ubin.clear();
    // deleteLater, because a rebuild can be started from a handler that is still running in one of
    // the page's widgets.
    if (_deretUbin)
        _deretUbin->deleteLater();
    // The tiles below use the counts without the status or signing filter, so they stay put while
    // the reader switches between statuses.
    const auto angka = [](qint64 n) { return ribuan(n); };
    struct Ubin {
        QString label;
        QString ikon;
        bool sorot;
        qint64 nilai;
        bool peringatan = false;
    };
    QList<Ubin> isiUbin;
    if (_jenis == Jenis::kpr) {
        const HitungKpr h = hitungKprTampil();
        isiUbin = {{QStringLiteral("Total Unit KPR"), QStringLiteral("home"), false, h.semua},
                   {QStringLiteral("Sedang Proses"), QStringLiteral("autorenew"), false, h.dari(StatusKpr::proses)},
                   {QStringLiteral("Terlambat"), QStringLiteral("schedule"), false, h.dari(StatusKpr::telat), true},
                   {QStringLiteral("Sudah Akad"), QStringLiteral("verified"), true, h.dari(StatusKpr::akad)}};
    } else {
        const HitungCash h = hitungCashTampil();
        isiUbin = {{QStringLiteral("Total Unit Cash"), QStringLiteral("payments"), false, h.semua},
                   {QStringLiteral("Belum Akad"), QStringLiteral("pending_actions"), false, h.belum, true},
                   {QStringLiteral("Lunas, Belum Akad"), QStringLiteral("event_available"), false, h.lunasBelum},
                   {QStringLiteral("Sudah Akad"), QStringLiteral("verified"), true, h.sudah}};
    }
    QList<QWidget *> ubin;
    for (const Ubin &u : std::as_const(isiUbin)) {
        auto *w = new UbinRingkas(u.label, u.ikon, u.sorot, _h->sempit(), angka);
        w->setNilai(u.nilai);
        // The late and unsigned tiles carry their icon in the warning colour.
        if (u.peringatan)
            if (auto *ikon = w->findChild<IkonLabel *>())
                ikon->setWarna(&Tok::peringatan);
        _ubin.append(w);
        ubin.append(w);
    }
    auto *deret = new DeretUbin(ubin, {1, 1, 1, 1});
    deret->setObjectName(QStringLiteral("ringkasan"));
    if (_jenis == Jenis::kpr)
        deret->setProperty("titikPanduan", QStringLiteral("ringkasan"));
    _slotUbin->addWidget(deret);
    _deretUbin = deret;

    // The table.
    _baris.clear();
    _kepala = nullptr;
    _kosong = nullptr;
    _kaki = nullptr;
    // A tap on the header, the "show more" footer or the retry button leads here while its own
    // handler still runs, so the old table must outlive this call.
    if (_tabel)
        _tabel->deleteLater();
    QWidget *tabel = _bangunTabel();
    _slotTabel->addWidget(tabel);
    _tabel = tabel;

    _h->lapisan()->setPesan(_jenis == Jenis::kpr ? QStringLiteral("Memuat proses KPR")
                                                 : QStringLiteral("Memuat akad cash"));
    // Set on every rebuild, so the loading layer also follows a switch between a busy and an idle
    // page.
    _h->lapisan()->setSibuk(sibuk());
    _h->tata();
}

QWidget *ProsesKprScreen::_bangunTabel()
{
    QPointer<ProsesKprScreen> hidup(this);
    const bool kpr = _jenis == Jenis::kpr;
    const std::optional<QString> &galat = kpr ? _kpr.galat : _cash.galat;
    const bool adaBaris = kpr ? _kpr.baris.has_value() : _cash.baris.has_value();
    // Wraps a message in a card and records it in _kosong; the three results without rows, one for
    // failure and two for emptiness, all pass through it.
    const auto panel = [this](PesanKosong *p, const QString &nama) -> QWidget * {
        p->setObjectName(nama);
        _kosong = p;
        auto *k = new Kartu;
        k->setObjectName(nama + QStringLiteral(".kartu"));
        auto *v = new QVBoxLayout(k);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(p);
        return k;
    };
    // During a retry the old error is still set until the new answer arrives, so this panel stays
    // in place meanwhile.
    if (galat && !adaBaris)
        return panel(
            new PesanKosong(QStringLiteral("cloud_off"),
                            kpr ? QStringLiteral("Gagal memuat proses KPR") : QStringLiteral("Gagal memuat akad cash"),
                            *galat,
                            [hidup] {
                                if (hidup)
                                    hidup->segarkan();
                            }),
            QStringLiteral("kpr.gagal"));
    // No answer yet: an empty block of 120 + 2 * 60 = 240 pixels keeps room for the table.
    if (!adaBaris) {
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("kpr.memuat"));
        w->setAttribute(Qt::WA_TranslucentBackground);
        w->setFixedHeight(120 + 2 * 60);
        return w;
    }

    // Holds positions into the page's rows, not rows, while dimuat below counts every loaded row
    // before filtering.
    QList<qsizetype> tampil;
    qsizetype dimuat = 0;
    if (kpr) {
        tampil = urutkanKpr(_indeksKpr, saringStatus(_indeksKpr, cocokKpr(_indeksKpr, kataCari(_cari), _bank), _status),
                            _urutKpr);
        dimuat = _kpr.baris->size();
    } else {
        tampil =
            urutkanCash(_indeksCash,
                        saringAkad(_indeksCash, cocokCash(_indeksCash, kataCari(_cari), _caraBayar), _akad), _urutCash);
        dimuat = _cash.baris->size();
    }
    if (tampil.isEmpty()) {
        // Nothing loaded means the project is empty; otherwise the filters hid everything, and the
        // text suggests changing them.
        if (dimuat == 0)
            return panel(
                new PesanKosong(QStringLiteral("search_off"),
                                kpr ? QStringLiteral("Belum ada data KPR") : QStringLiteral("Belum ada konsumen cash"),
                                kpr ? QStringLiteral("Belum ada unit KPR di proyek ini.")
                                    : QStringLiteral("Belum ada unit cash di proyek ini.")),
                QStringLiteral("kpr.kosong"));
        return panel(new PesanKosong(QStringLiteral("search_off"), QStringLiteral("Tidak ada yang cocok"),
                                     kpr ? QStringLiteral("Ubah kata kunci, bank, atau filter status.")
                                         : QStringLiteral("Ubah kata kunci, cara bayar, atau filter status.")),
                     QStringLiteral("kpr.kosong"));
    }

    // Built inside the page, so that the header and the rows know the window's width from the start.
    auto *w = new QWidget(_slotTabel->parentWidget());
    w->setObjectName(kpr ? QStringLiteral("kpr.daftarKpr") : QStringLiteral("kpr.daftarCash"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // The header and the rows paint the table's card themselves.
    auto *tepi = HalamanDaftar::rataKartu(nullptr);
    tepi->setParent(w);
    auto *kartu = new QWidget(tepi);
    tepi->layout()->addWidget(kartu);
    kartu->setObjectName(QStringLiteral("kpr.kartuTabel"));
    tandaiPanduan(kartu, QStringLiteral("tabel"));
    kartu->setAttribute(Qt::WA_TranslucentBackground);
    auto *vk = new QVBoxLayout(kartu);
    vk->setContentsMargins(0, 0, 0, 0);
    vk->setSpacing(_h->sempit() ? 10 : 0);
    // The same list goes to the header and to urutKolom, so the marked column and the drawn one
    // have the same number.
    const QList<KolomDaftar> kolom = kpr ? kolomKpr(_h->sempit()) : kolomCash(_h->sempit());
    auto *kepala = new KepalaDaftar(
        kolom, {}, false, urutKolom(kolom, kpr ? _urutKpr : _urutCash),
        [hidup](int i) {
            if (hidup)
                hidup->klikKolom(i);
        },
        kartu);
    kepala->setObjectName(QStringLiteral("kpr.kepala"));
    _kepala = kepala;
    vk->addWidget(kepala);

    GayaMuncul gm;
    gm.jarak = 10;
    // With a limit of 20 and 45 matches, rows 0 to 19 are built, row 19 is told it is the last,
    // and the footer gets 20 of 45. With 8 matches n is 8 and there is no footer.
    const qsizetype n = std::min<qint64>(_batas, tampil.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Goes from the place in the sorted view to the place in the loaded rows.
        const qsizetype p = tampil.at(i);
        BarisDaftar *b = nullptr;
        QString kunci;
        if (kpr) {
            const ProsesKpr &berkas = _kpr.baris->at(p);
            kunci = berkas.kunci();
            b = barisKpr(
                berkas, i == n - 1, _h->sempit(),
                [hidup, berkas] {
                    if (hidup)
                        hidup->buka(berkas);
                },
                kartu);
        } else {
            const AkadUnit &unit = _cash.baris->at(p);
            // The prefix keeps a unit's id apart from the file keys, as rows of both pages are
            // named under "kpr.baris.".
            kunci = u'c' + unit.arkonId();
            b = barisCash(
                unit, i == n - 1, _h->sempit(),
                [hidup, unit] {
                    if (hidup)
                        hidup->bukaCash(unit);
                },
                kartu);
        }
        _baris.append(b);
        // The filter bar has entrance number 1 and the tiles 2, so the rows count on from 3. Rows
        // 0 to 11 animate; later ones appear directly.
        vk->addWidget(new Muncul(b, int(i) + 3, kartu, QStringLiteral("kpr.baris.") + kunci, i < kBarisAnimasi, gm));
    }
    v->addWidget(tepi);
    if (n < tampil.size()) {
        auto *kaki = new TampilLebih(n, tampil.size(), kpr ? QStringLiteral("berkas") : QStringLiteral("unit"),
                                     [hidup](qint64 jumlah) {
                                         if (hidup)
                                             hidup->setBatas(jumlah);
                                     });
        kaki->setObjectName(QStringLiteral("kpr.tampilLebih"));
        _kaki = kaki;
        v->addWidget(kaki);
    }
    return w;
}

void ProsesKprScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The columns, rows and tiles were built for one value of sempit(), so they are made again
    // when _h reports a change. Other resizes only run the layout step below.
    if (_h->ukurUlang())
        _perbaruiKonten();
    _h->tata();
}

} // namespace lotwise
