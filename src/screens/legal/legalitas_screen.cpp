/*
 * Shows the legal papers of one project's units and lets the user filter, sort, select, edit,
 * import and export them. A load reads the paper types, then the rows of each type through a few
 * parallel workers, and groups them into _data; tiles, chips, table and selection bar are derived
 * from it. Setters change one piece of state and end in _perbarui() for the whole page or
 * _perbaruiKonten() for tiles, table and bar. _generasi numbers the full loads, so that a late
 * answer is dropped. Coroutines and callbacks hold a QPointer, because the screen can be deleted
 * while they wait.
 */
#include "screens/legal/legalitas_screen.h"

#include <QLineEdit>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <exception>
#include <vector>

#include "models/fasilitas.h"
#include "screens/legal/form_berkas.h"
#include "screens/legal/impor_legal.h"
#include "screens/legal/legalitas_bagian.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "services/master_data.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_centang.h"
#include "widgets/kotak_field.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/tabel_geser.h"

namespace lotwise {

using legal::BilahPilihan;
using legal::SelDokumen;
using legal::UbinLegal;

namespace {

// The queue of one load: the types to read, the next slot to take, a slot per type, the first
// failure.
struct Antrian {
    QString proyekId;
    // Runs parallel to slot: slot[k] receives the rows of jenis[k]. The order of the result is
    // therefore that of the types, whichever read ends first.
    QList<JenisDokumen> jenis;
    qsizetype berikut = 0;
    QList<QList<BerkasUnit>> slot;
    // Kept until every worker has ended; _jalankan() then rethrows it.
    std::exception_ptr gagal;
};

// One worker: takes the next slot (before it awaits, so that no type is read twice), reads its
// rows, stores them and reports; stops when the queue is empty or its read failed.
QCoro::Task<void> pekerja(std::shared_ptr<KaveraApi> api, std::shared_ptr<Antrian> a, std::function<void()> maju)
{
    while (a->berikut < a->jenis.size()) {
        const qsizetype k = a->berikut++;
        try {
            QCoro::Task<QList<BerkasUnit>> t = api->fetchBerkasUnit(a->proyekId, a->jenis.at(k).id);
            a->slot[k] = co_await std::move(t);
        } catch (...) {
            // A failure ends this worker only. The others go on with the remaining types, and a
            // later failure does not replace the first.
            if (!a->gagal)
                a->gagal = std::current_exception();
            co_return;
        }
        // Reached only after the rows are stored, so a failed read does not move the progress.
        maju();
    }
}

// The default behind pembukaForm(). It takes its arguments by value, so the coroutine owns them
// for as long as the form is open.
QCoro::Task<std::optional<bool>> formBawaan(QWidget *konteks, QList<BerkasUnit> rows, JenisDokumen jenis,
                                            QString proyekId, std::shared_ptr<KaveraApi> api)
{
    QCoro::Task<std::optional<bool>> t =
        FormBerkas::buka(konteks, std::move(rows), std::move(jenis), std::move(proyekId), std::move(api));
    co_return co_await std::move(t);
}

QCoro::Task<void> templateBawaan(QWidget *konteks, QList<JenisDokumen> jenis, QString nama, QList<UnitBerkas> unit)
{
    QCoro::Task<void> t = legal::unduhTemplateLegal(konteks, std::move(jenis), std::move(nama), std::move(unit));
    co_await std::move(t);
}

QCoro::Task<bool> imporBawaan(QWidget *konteks, std::shared_ptr<KaveraApi> api, QList<JenisDokumen> jenis,
                              QString proyekId, QList<UnitBerkas> unit)
{
    QCoro::Task<bool> t =
        legal::bukaImporLegal(konteks, std::move(api), std::move(jenis), std::move(proyekId), std::move(unit));
    co_return co_await std::move(t);
}

// The second line of the customer cell: block, cluster and contract, the non-empty ones.
QString barisUnit(const BerkasUnit &b)
{
    // Joining a list avoids stray separators: block "A1", no cluster and contract "P7" give "A1 ·
    // P7", and three empty fields give an empty string.
    QStringList bagian;
    if (!b.blok().isEmpty())
        bagian << b.blok();
    if (!b.cluster().isEmpty())
        bagian << judulKapital(b.cluster());
    if (!b.ppjb().isEmpty())
        bagian << b.ppjb();
    return bagian.join(QStringLiteral(" · "));
}

} // namespace

// ---------------------------------------------------------------------------------------------

LegalitasScreen::BukaForm &LegalitasScreen::pembukaForm()
{
    // One static for the whole process, handed out by reference: assigning to the result replaces
    // the form opener for every screen. unduhTemplate() and bukaImpor() work the same way.
    static BukaForm f = formBawaan;
    return f;
}

LegalitasScreen::UnduhTemplate &LegalitasScreen::unduhTemplate()
{
    static UnduhTemplate f = templateBawaan;
    return f;
}

LegalitasScreen::BukaImpor &LegalitasScreen::bukaImpor()
{
    static BukaImpor f = imporBawaan;
    return f;
}

// The filters passed in only set the starting state. The project id goes to muatProyek(), and the
// type has to wait for the first loaded list of types before it can be matched.
KontenShell *LegalitasScreen::halaman(const UserSession &session, std::optional<QString> proyekId,
                                      std::optional<QString> jenis, SaringBerkas saring, SaringAkad akad)
{
    return new KontenShell(
        Hal::legal, new LegalitasScreen(session, AwalLegalitas{std::move(proyekId), std::move(jenis), saring, akad}));
}

// The parameters are moved into _session and _awal, so the later initialisers read those members
// and not the emptied parameters. This relies on the two being declared before the members that
// use them.
LegalitasScreen::LegalitasScreen(UserSession session, AwalLegalitas awal, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _api(std::make_shared<KaveraApi>(_session))
    , _master(std::make_unique<MasterData>(_api))
    , _awal(std::move(awal))
    , _saring(_awal.saring)
    , _akad(_awal.akad)
{
    setObjectName(QStringLiteral("legalitasScreen"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Has to come first: _perbarui() works on the page frame, filter bar, tiles and selection bar
    // that are created here.
    _bangun();
    _perbarui();
    QPointer<LegalitasScreen> hidup(this);
    MasterData *master = _master.get();
    _h->muatProyek([master] { return master->proyekAkses(); }, _awal.proyekId,
                   [hidup] {
                       if (hidup)
                           hidup->_perbarui();
                   });
}

LegalitasScreen::~LegalitasScreen() = default;

// ---- load

QCoro::Task<void> LegalitasScreen::_jalankan(int generasi, QString proyekId)
{
    QPointer<LegalitasScreen> hidup(this);
    // An own reference keeps the API object alive for the workers even if the screen is deleted
    // during an await.
    const std::shared_ptr<KaveraApi> api = _api;
    // True only while the screen exists and no newer load has begun. If segarkan() raises
    // _generasi from 3 to 4, load 3 gets false from here on, and its result is discarded.
    const auto kini = [hidup, generasi] { return hidup && hidup->_generasi == generasi; };
    std::optional<QString> galat;
    std::optional<DataLegal> data;
    try {
        QCoro::Task<QList<JenisDokumen>> tj = api->fetchJenisDokumen(proyekId);
        const QList<JenisDokumen> semua = co_await std::move(tj);
        auto a = std::make_shared<Antrian>();
        a->proyekId = proyekId;
        // Types whose name fasilitas::dari() recognises are left out before the reads, so they
        // cost no request and get no column.
        for (const JenisDokumen &j : semua)
            if (!fasilitas::dari(j.nama))
                a->jenis.append(j);
        // The workers store by index, so every slot has to exist before the first one starts.
        a->slot.resize(a->jenis.size());
        if (kini()) {
            _diambil = 0;
            // Once _total is set, teksMemuat() changes from the plain text to the one with counts.
            _total = int(a->jenis.size());
            _perbaruiJudul();
            _h->lapisan()->setPesan(teksMemuat());
        }
        // Only the latest load moves the progress: a load replaced meanwhile still finishes
        // its reads, but no longer counts on screen.
        const std::function<void()> maju = [hidup, generasi] {
            if (!hidup || hidup->_generasi != generasi)
                return;
            ++hidup->_diambil;
            hidup->_h->lapisan()->setPesan(hidup->teksMemuat());
        };
        std::vector<QCoro::Task<void>> kerja;
        // A QCoro task runs as soon as it is created, so all workers are already reading before
        // the loop below awaits the first. Awaiting inside this loop would make the reads run one
        // after another.
        for (int i = 0; i < kPekerja; ++i)
            kerja.push_back(pekerja(api, a, maju));
        for (QCoro::Task<void> &t : kerja)
            co_await std::move(t);
        // Checked only after all workers have ended, so none is still writing to a slot when the
        // load is given up or grouped. The rethrow leads into the same catch as a failed read of
        // the types.
        if (a->gagal)
            std::rethrow_exception(a->gagal);
        data = kelompokkanLegal(a->jenis, a->slot);
    } catch (...) {
        galat = pesanGalat(std::current_exception(), QStringLiteral("Gagal memuat legalitas."));
    }
    // There is no await after this point, so the members can be used directly below. Without the
    // check a replaced load could overwrite newer data, or touch a deleted screen.
    if (!kini())
        co_return;
    _memuat = false;
    _galat = galat;
    if (data) {
        _h->tandaiDimuat();
        // The type asked for at opening is matched by its code, ignoring case, and only on the
        // first successful load. Later loads keep what the user has chosen since, even if that is
        // no type at all.
        if (!_jenisDiterapkan && _awal.jenis) {
            for (const JenisDokumen &j : data->jenis)
                if (j.kode.compare(*_awal.jenis, Qt::CaseInsensitive) == 0) {
                    _jenisPilih = j.id;
                    break;
                }
        }
        _jenisDiterapkan = true;
        // A chosen type can be missing from the new list, for example after a change of project.
        // Its id would then filter by a column that does not exist, so the choice is dropped.
        if (_jenisPilih && std::none_of(data->jenis.begin(), data->jenis.end(),
                                        [&](const JenisDokumen &j) { return j.id == *_jenisPilih; }))
            _jenisPilih.reset();
        _data = std::move(data);
    } else {
        // Old rows are not kept after a failure: the failure panel appears only when _galat is set
        // and _data is empty.
        _data.reset();
        // The failure panel shows no rows: no update time is named over it.
        _h->setDimuat(std::nullopt);
    }
    ++_jumlahSelesai;
    _perbarui();
    emit selesaiMuat();
}

// After an edit only the changed type is read again and put into _data, without the busy layer of
// a full load. If that read fails, a full load takes over and reports any error itself.
QCoro::Task<void> LegalitasScreen::_muatUlangJenis(JenisDokumen jenis)
{
    QPointer<LegalitasScreen> hidup(this);
    if (!_proyekId)
        co_return;
    // Remembered but not raised: this small reload must not cancel a full load, while a full load
    // that starts during the await makes its rows obsolete.
    const int generasi = _generasi;
    const std::shared_ptr<KaveraApi> api = _api;
    std::optional<QList<BerkasUnit>> rows;
    try {
        QCoro::Task<QList<BerkasUnit>> t = api->fetchBerkasUnit(*_proyekId, jenis.id);
        rows = co_await std::move(t);
    } catch (...) {
    }
    if (!hidup)
        co_return;
    // The catch above leaves rows unset. That differs from an empty list, which is a valid answer
    // and is taken over as such.
    if (!rows) {
        segarkan();
        co_return;
    }
    // A full load started meanwhile brings the new rows itself.
    if (generasi != _generasi || !_data)
        co_return;
    _data->gantiJenis(jenis.id, *rows);
    _h->tandaiDimuat();
    ++_jumlahSelesai;
    _perbarui();
    emit selesaiMuat();
}

// Starts a full load; without a project it does nothing. The present _data stays in place until
// the load ends, so the table remains under the busy layer.
void LegalitasScreen::segarkan()
{
    if (!_proyekId)
        return;
    // Raised before _jalankan() starts, which makes every load still running out of date at once.
    ++_generasi;
    _memuat = true;
    _total.reset();
    _diambil = 0;
    _h->lapisan()->setPesan(teksMemuat());
    _perbarui();
    // The returned task is dropped on purpose of nothing waiting for it: the coroutine runs on by
    // itself, catches its own errors and checks whether the screen still exists.
    _jalankan(_generasi, *_proyekId);
}

void LegalitasScreen::pilihProyek(const QString &id)
{
    // Choosing the same project again neither reloads nor clears the selection.
    if (_proyekId == id)
        return;
    _proyekId = id;
    _h->pilihId(id);
    // The selected ids belong to the units of the previous project.
    _pilih.clear();
    _halaman = 0;
    segarkan();
}

// ---- filters

void LegalitasScreen::_ubahSaring(const std::function<void()> &ubah)
{
    // The change comes first because the refresh reads the new state. The page returns to 0, as
    // page 5 of the old list may not exist in the filtered one. Grouping several changes in one
    // call refreshes the page only once.
    ubah();
    _halaman = 0;
    _perbarui();
}

void LegalitasScreen::pilihJenis(std::optional<QString> jenisId)
{
    _ubahSaring([&] { _jenisPilih = std::move(jenisId); });
}

void LegalitasScreen::pilihSaring(SaringBerkas s)
{
    _ubahSaring([&] { _saring = s; });
}

void LegalitasScreen::pilihAkad(SaringAkad a)
{
    _ubahSaring([&] { _akad = a; });
}

void LegalitasScreen::setCari(const QString &teks)
{
    // Trimmed before the comparison, so typing a space at the end does not throw the user back to
    // the first page.
    const QString t = teks.trimmed();
    if (t == _cari)
        return;
    _ubahSaring([&] { _cari = t; });
}

void LegalitasScreen::setHalaman(int halaman)
{
    // Only the lower bound is applied here. The upper one depends on the filtered rows and is
    // applied when the table is built and in halamanKini().
    _halaman = std::max(0, halaman);
    _perbaruiKonten();
}

// The same column again reverses the direction; another column starts ascending. The page number
// is kept.
void LegalitasScreen::urutkan(const QString &kunci)
{
    if (_urutKunci == kunci) {
        _urutTurun = !_urutTurun;
    } else {
        _urutKunci = kunci;
        _urutTurun = false;
    }
    _perbaruiKonten();
}

// Selection is stored by unit id, not by row or index, so it survives sorting, filtering, paging
// and a reload of the same project.
void LegalitasScreen::pilihUnit(const QString &unitId)
{
    if (_pilih.contains(unitId))
        _pilih.remove(unitId);
    else
        _pilih.insert(unitId);
    _perbaruiKonten();
}

// Works on all units that pass the filters, on every page and not just the one shown. With 3 of
// 120 selected, the first call selects all 120 and the next deselects them. Selected units hidden
// by a filter are left as they are.
void LegalitasScreen::pilihSemua()
{
    if (!_data)
        return;
    const QList<qsizetype> t = tampil();
    const bool semua = !t.isEmpty() && std::all_of(t.begin(), t.end(), [&](qsizetype i) {
        return _pilih.contains(_data->unit.at(i).id());
    });
    for (qsizetype i : t) {
        if (semua)
            _pilih.remove(_data->unit.at(i).id());
        else
            _pilih.insert(_data->unit.at(i).id());
    }
    _perbaruiKonten();
}

void LegalitasScreen::batalPilih()
{
    _pilih.clear();
    _perbaruiKonten();
}

// One entry per filter that differs from its default, each with the action that resets just that
// filter. The search text and the sorting are not listed here.
QList<FilterAktif> LegalitasScreen::aktif()
{
    QPointer<LegalitasScreen> hidup(this);
    QList<FilterAktif> h;
    if (_data && _jenisPilih)
        for (const JenisDokumen &j : _data->jenis)
            if (j.id == *_jenisPilih)
                h.append({j.label(), [hidup] {
                              if (hidup)
                                  hidup->pilihJenis(std::nullopt);
                          }});
    if (_saring != SaringBerkas::semua)
        h.append({labelSaringBerkas(_saring, _jenisPilih.has_value()), [hidup] {
                      if (hidup)
                          hidup->pilihSaring(SaringBerkas::semua);
                  }});
    if (_akad != SaringAkad::semua)
        h.append({_akad.label(), [hidup] {
                      if (hidup)
                          hidup->pilihAkad(SaringAkad::semua);
                  }});
    return h;
}

// Returns titles with builders instead of finished widgets. Each builder reads the state when it
// runs, so the chips show the choice and the counts of that moment; if the screen is gone, it
// yields an empty row.
QList<BagianFilter> LegalitasScreen::bagian()
{
    QPointer<LegalitasScreen> hidup(this);
    QList<BagianFilter> h;
    h.append({QStringLiteral("Dokumen"), [hidup]() -> QWidget * {
                  auto *d = new DeretChip;
                  if (!hidup)
                      return d;
                  d->setObjectName(QStringLiteral("legal.filter.dokumen"));
                  d->tambah(new ChipPil(QStringLiteral("Semua dokumen"), !hidup->_jenisPilih, [hidup] {
                      if (hidup)
                          hidup->pilihJenis(std::nullopt);
                  }));
                  // The action copies the type's id, because j refers to an element of _data that
                  // a reload replaces.
                  if (hidup->_data)
                      for (const JenisDokumen &j : hidup->_data->jenis)
                          d->tambah(new ChipPil(j.label(), hidup->_jenisPilih == j.id, [hidup, id = j.id] {
                              if (hidup)
                                  hidup->pilihJenis(id);
                          }));
                  return d;
              }});
    QString judulStatus = QStringLiteral("Status (semua dokumen)");
    if (_data && _jenisPilih)
        for (const JenisDokumen &j : _data->jenis)
            if (j.id == *_jenisPilih)
                judulStatus = QStringLiteral("Status ") + j.label();
    h.append({judulStatus, [hidup]() -> QWidget * {
                  auto *d = new DeretChip;
                  if (!hidup)
                      return d;
                  d->setObjectName(QStringLiteral("legal.filter.status"));
                  // hitung() ignores the chosen status, so each chip names the number of units it
                  // would show if picked, not the number left under the present one.
                  const HitungLegal n = hidup->hitung();
                  for (SaringBerkas s : daftarSaringBerkas())
                      d->tambah(new ChipPil(
                          labelSaringBerkas(s, hidup->_jenisPilih.has_value()), hidup->_saring == s,
                          [hidup, s] {
                              if (hidup)
                                  hidup->pilihSaring(s);
                          },
                          ribuan(n.untuk(s))));
                  return d;
              }});
    h.append({QStringLiteral("Unit"), [hidup]() -> QWidget * {
                  auto *d = new DeretChip;
                  if (!hidup)
                      return d;
                  d->setObjectName(QStringLiteral("legal.filter.akad"));
                  for (SaringAkad a : daftarSaringAkad())
                      d->tambah(new ChipPil(a.label(), hidup->_akad == a, [hidup, a] {
                          if (hidup)
                              hidup->pilihAkad(a);
                      }));
                  return d;
              }});
    return h;
}

// ---- derived values

QList<qsizetype> LegalitasScreen::dasar() const
{
    // First stage of the filters: signing state and search only. tampil() adds the status on top,
    // while hitung() counts at this stage.
    return _data ? dasarLegal(*_data, _akad, potonganCari(_cari)) : QList<qsizetype>();
}

// Computed afresh on each call. The result holds indices into _data->unit, which are valid only
// until _data is replaced. Without a sort key the units keep the order they have there.
QList<qsizetype> LegalitasScreen::tampil() const
{
    if (!_data)
        return {};
    QList<qsizetype> h;
    for (qsizetype i : dasar())
        if (cocokStatus(_data->unit.at(i), _data->jenis, _jenisPilih, _saring))
            h.append(i);
    if (_urutKunci)
        urutkanLegal(h, *_data, *_urutKunci, _urutTurun);
    return h;
}

HitungLegal LegalitasScreen::hitung() const
{
    return _data ? hitungLegal(*_data, dasar(), _jenisPilih) : HitungLegal{};
}

// Goes through all units rather than tampil(), so a selected unit hidden by a filter is still
// counted in the bar and edited with the others. Ids that no longer exist in _data are passed
// over.
QList<qsizetype> LegalitasScreen::terpilih() const
{
    QList<qsizetype> h;
    if (_data)
        for (qsizetype i = 0; i < _data->unit.size(); ++i)
            if (_pilih.contains(_data->unit.at(i).id()))
                h.append(i);
    return h;
}

// The page really shown. A stored page 7 with 3 pages gives 2, and an empty list gives 0, where
// the clamp would have no valid range.
int LegalitasScreen::halamanKini() const
{
    const int jumlah = NomorHalaman::jumlahHalaman(tampil().size());
    return jumlah == 0 ? 0 : std::clamp(_halaman, 0, jumlah - 1);
}

QString LegalitasScreen::teksMemuat() const
{
    if (!_total)
        return QStringLiteral("Memuat legalitas unit");
    // With 3 of 8 types read this gives "Memuat legalitas unit (3 dari 8 jenis dokumen)".
    return QStringLiteral("Memuat legalitas unit (%1 dari %2 jenis dokumen)").arg(_diambil).arg(*_total);
}

// Tests the cases in the same order as _perbaruiKonten() and uses the same titles, so the two have
// to be changed together. During the first load and while a table is shown there is no title.
std::optional<QString> LegalitasScreen::judulKosong() const
{
    if (_galat && !_data)
        return QStringLiteral("Gagal memuat legalitas");
    if (!_data)
        return std::nullopt;
    if (_data->jenis.isEmpty())
        return QStringLiteral("Dokumen legalitas belum diatur");
    if (tampil().isEmpty())
        return _data->unit.isEmpty() ? QStringLiteral("Belum ada data") : QStringLiteral("Tidak ada yang cocok");
    return std::nullopt;
}

// ---- editing

QCoro::Task<void> LegalitasScreen::ubah(QList<qsizetype> unit, JenisDokumen jenis)
{
    QPointer<LegalitasScreen> hidup(this);
    if (!_data || !_proyekId)
        co_return;
    // The rows are copied before the form opens, since _data may be replaced while it is open.
    // Invalid indices and units without a row for this type are skipped; if nothing remains, no
    // form appears.
    QList<BerkasUnit> rows;
    for (qsizetype i : unit)
        if (i >= 0 && i < _data->unit.size())
            if (const BerkasUnit *b = _data->unit.at(i).berkas(jenis.id))
                rows.append(*b);
    if (rows.isEmpty())
        co_return;
    QCoro::Task<std::optional<bool>> t = pembukaForm()(this, rows, jenis, *_proyekId, _api);
    const std::optional<bool> hasil = co_await std::move(t);
    // Only an explicit true counts as saved. Both false and an empty result leave the selection
    // and the data untouched.
    if (!hidup || hasil != true)
        co_return;
    _pilih.clear();
    _perbaruiKonten();
    QCoro::Task<void> m = _muatUlangJenis(jenis);
    co_await std::move(m);
}

QCoro::Task<void> LegalitasScreen::templateExcel()
{
    QPointer<LegalitasScreen> hidup(this);
    // The same conditions as in _perbaruiJudul(), which disables the buttons; tested here as well
    // because the method can be called without them.
    if (!_data || _memuat || _data->jenis.isEmpty())
        co_return;
    const QString nama = _h->proyek() ? _h->proyek()->nama : QString();
    QCoro::Task<void> t = unduhTemplate()(this, _data->jenis, nama, _data->unitExcel());
    co_await std::move(t);
    Q_UNUSED(hidup);
}

QCoro::Task<void> LegalitasScreen::imporExcel()
{
    QPointer<LegalitasScreen> hidup(this);
    if (!_data || _memuat || _data->jenis.isEmpty() || !_proyekId)
        co_return;
    QCoro::Task<bool> t = bukaImpor()(this, _api, _data->jenis, *_proyekId, _data->unitExcel());
    const bool tersimpan = co_await std::move(t);
    // The import is given all types, so a full load follows, unlike the reload of a single type
    // after the form.
    if (hidup && tersimpan)
        hidup->segarkan();
}

// ---- building

void LegalitasScreen::_bangun()
{
    HalamanDaftar::Opsi bentuk;
    bentuk.awalan = QStringLiteral("legal");
    bentuk.pesanMuat = teksMemuat();
    bentuk.atasSempit = 28;
    _h = new HalamanDaftar(this, _session, std::move(bentuk));
    QPointer<LegalitasScreen> hidup(this);
    _h->setKeadaan([hidup] {
        HalamanDaftar::Keadaan k;
        if (!hidup)
            return k;
        k.memuat = hidup->_memuat;
        // Reloading is blocked only while a chosen project is loading. With _memuat set but no
        // project yet, it stays available.
        k.bisaMuatUlang = !(hidup->_memuat && hidup->_proyekId);
        return k;
    });

    GayaMuncul gm;
    gm.jarak = 18;
    // Shared by the text button and the icon button. Both exist all the time, and resizeEvent()
    // shows one or the other depending on the width.
    const auto aksiTemplate = [hidup] {
        if (hidup)
            hidup->templateExcel();
    };
    const auto aksiImpor = [hidup] {
        if (hidup)
            hidup->imporExcel();
    };
    _template = new Tombol(QStringLiteral("Template Excel"), aksiTemplate, nullptr, GayaTombol::garis(),
                           QStringLiteral("download"));
    _template->setObjectName(QStringLiteral("legal.template"));
    _impor =
        new Tombol(QStringLiteral("Impor Excel"), aksiImpor, nullptr, GayaTombol::garis(), QStringLiteral("upload"));
    _impor->setObjectName(QStringLiteral("legal.impor"));
    _templateIkon = new IkonBulat(QStringLiteral("download"), QStringLiteral("Template Excel"), aksiTemplate);
    _templateIkon->setObjectName(QStringLiteral("legal.templateIkon"));
    _imporIkon = new IkonBulat(QStringLiteral("upload"), QStringLiteral("Impor Excel"), aksiImpor);
    _imporIkon->setObjectName(QStringLiteral("legal.imporIkon"));
    _h->pasangJudul(
        QStringLiteral("Legalitas Unit"),
        [hidup] {
            if (hidup)
                hidup->segarkan();
        },
        [this](const TombolMuatUlang &mu) {
            return QList<QWidget *>{_template, _impor, mu.tombol, _templateIkon, _imporIkon, mu.ikon};
        });

    PickerField *proyek = _h->buatFieldProyek([hidup](const Proyek &p) {
        if (hidup)
            hidup->pilihProyek(p.id);
    });
    auto *cari = new KolomCari(QStringLiteral("legal.cari"), QStringLiteral("Konsumen, blok, PPJB, nomor dokumen"),
                               [hidup](const QString &t) {
                                   if (hidup)
                                       hidup->setCari(t);
                               });
    _editCari = cari->edit();
    // Clears the three filters in one _ubahSaring() call. The search text stays, as it belongs to
    // the field beside it.
    const auto reset = [hidup] {
        if (hidup)
            hidup->_ubahSaring([&] {
                hidup->_jenisPilih.reset();
                hidup->_saring = SaringBerkas::semua;
                hidup->_akad = SaringAkad::semua;
            });
    };
    _bar = new BarFilter(
        {proyek, cari}, {2, 3}, [hidup] { return hidup ? hidup->bagian() : QList<BagianFilter>(); }, aktif(), reset);
    _bar->setObjectName(QStringLiteral("legal.filter"));
    _h->tambah(_bar, 1, QStringLiteral("legal.filter"), 16);

    struct DefUbin {
        SaringBerkas saring;
        const char16_t *ikon;
        WarnaTema warna;
        bool kuat;
    };
    // The order is binding: _perbaruiKonten() fills the tiles by position from its label[] and
    // saringUbin[] arrays, which list the same four states in the same order.
    const DefUbin def[] = {
        {SaringBerkas::semua, u"home_work", &Tok::aksen, false},
        {SaringBerkas::belum, u"remove_circle_outline", &Tok::teksSekunder, false},
        {SaringBerkas::proses, u"autorenew", &Tok::aksen, false},
        {SaringBerkas::tersedia, u"verified", &Tok::aksen, true},
    };
    QList<QWidget *> ubin;
    for (const DefUbin &d : def) {
        const SaringBerkas s = d.saring;
        auto *u = new UbinLegal(QString::fromUtf16(d.ikon), d.warna, d.kuat, _h->sempit(), [hidup, s] {
            // Tapping the active tile again goes back to all units. For the tile of all units both
            // branches give the same result.
            if (hidup)
                hidup->pilihSaring(hidup->_saring == s ? SaringBerkas::semua : s);
        });
        u->setObjectName(QStringLiteral("legal.ubin.%1").arg(int(s)));
        _ubin.append(u);
        ubin.append(u);
    }
    auto *deret = new DeretUbin(ubin, {1, 1, 1, 1});
    deret->setObjectName(QStringLiteral("ringkasan"));
    deret->setProperty("titikPanduan", QStringLiteral("ringkasan"));
    _h->tambah(deret, 2, QStringLiteral("legal.ringkasan"), 16);

    _tempatKonten = new QWidget;
    _tempatKonten->setObjectName(QStringLiteral("legal.konten"));
    _tempatKonten->setAttribute(Qt::WA_TranslucentBackground);
    _lapisKonten = new QVBoxLayout(_tempatKonten);
    _lapisKonten->setContentsMargins(0, 0, 0, 0);
    _h->lapis()->addWidget(new Muncul(_tempatKonten, 3, _h->isi(), QStringLiteral("legal.konten"), true, gm));
    _h->lapis()->addStretch(1);

    // A child of the screen itself and not part of the page's layout, so it can float over the
    // content; tempatkan() sets its geometry.
    _bilah = new BilahPilihan(
        [hidup] {
            if (hidup)
                hidup->batalPilih();
        },
        [hidup](QWidget *jangkar) {
            if (!hidup || !hidup->_data)
                return;
            QList<EntriMenu> entri;
            for (const JenisDokumen &j : hidup->_data->jenis)
                entri.append(EntriMenu::item(j.id, j.label()));
            MenuPil::Opsi opsi;
            opsi.kanan = true;
            if (MenuPil *m = MenuPil::buka(
                    jangkar, entri,
                    [hidup](const QString &id) {
                        if (!hidup || !hidup->_data)
                            return;
                        // The type is looked up again by id, because a reload may have replaced
                        // the list while the menu was open. If it is gone, nothing happens. The
                        // selected units are also determined only now, at the moment of the
                        // choice.
                        for (const JenisDokumen &j : hidup->_data->jenis)
                            if (j.id == id) {
                                hidup->ubah(hidup->terpilih(), j);
                                return;
                            }
                    },
                    opsi))
                m->setObjectName(QStringLiteral("legal.menuUbah"));
        },
        this);
}

void LegalitasScreen::_perbarui()
{
    _perbaruiJudul();
    _h->perbaruiFieldProyek();
    QPointer<LegalitasScreen> hidup(this);
    // The bar receives the current list of active filters together with the reset action, as it
    // did when it was created.
    _bar->perbarui(aktif(), [hidup] {
        if (hidup)
            hidup->_ubahSaring([&] {
                hidup->_jenisPilih.reset();
                hidup->_saring = SaringBerkas::semua;
                hidup->_akad = SaringAkad::semua;
            });
    });
    _perbaruiKonten();
    _h->lapisan()->setPesan(teksMemuat());
    _h->lapisan()->setSibuk(_memuat);
}

void LegalitasScreen::_perbaruiJudul()
{
    _h->perbaruiJudul();
    // During a reload the old _data is still there, so its presence alone does not suffice:
    // _memuat has to be false too.
    const bool bisaExcel = _data && !_memuat && !_data->jenis.isEmpty();
    for (QWidget *w : {static_cast<QWidget *>(_template), static_cast<QWidget *>(_impor),
                       static_cast<QWidget *>(_templateIkon), static_cast<QWidget *>(_imporIkon)})
        w->setEnabled(bisaExcel);
}

void LegalitasScreen::_perbaruiKonten()
{
    // The tiles count over the units of the signing and search filters.
    const HitungLegal n = hitung();
    const std::optional<QString> jenis = _jenisPilih;
    QString k;
    // k stays empty until the chosen type is found in the loaded data. For a type labelled "AJB"
    // the tile reads "Proses · AJB"; without one the labels speak of units over all types.
    if (_data && jenis)
        for (const JenisDokumen &j : _data->jenis)
            if (j.id == *jenis)
                k = QStringLiteral(" · ") + j.label();
    const bool adaJenis = !k.isEmpty();
    const QString label[] = {
        QStringLiteral("Total Unit"),
        adaJenis ? QStringLiteral("Belum Ada") + k : QStringLiteral("Ada yang belum ada"),
        adaJenis ? QStringLiteral("Proses") + k : QStringLiteral("Ada yang proses"),
        adaJenis ? QStringLiteral("Tersedia") + k : QStringLiteral("Lengkap semua"),
    };
    const SaringBerkas saringUbin[] = {SaringBerkas::semua, SaringBerkas::belum, SaringBerkas::proses,
                                       SaringBerkas::tersedia};
    for (int i = 0; i < _ubin.size(); ++i) {
        _ubin.at(i)->setLabel(label[i]);
        _ubin.at(i)->setNilai(n.untuk(saringUbin[i]));
        _ubin.at(i)->setAktif(_saring == saringUbin[i]);
    }

    const QList<qsizetype> t = tampil();
    // The content is kept only when a table is shown now and will be shown again. The object name
    // tells the table from the message panels, which also live in _konten. In every other case the
    // content is replaced below.
    if (_data && !_data->jenis.isEmpty() && !t.isEmpty() && _konten && _tabel && _bantuan && _nomor &&
        _konten->objectName() == u"legal.daftar") {
        // The table shown takes the new rows: its rows and cells stay.
        _bangunTabel(t);
        _perbaruiBilah();
        _tata();
        return;
    }
    QWidget *isi = nullptr;
    // Cleared before anything is built: _bangunTabel() updates in place while these pointers are
    // set, and would otherwise reuse the content that is about to be removed.
    _tabel = nullptr;
    _nomor = nullptr;
    _bantuan = nullptr;
    QPointer<LegalitasScreen> hidup(this);
    const auto coba = [hidup] {
        if (hidup)
            hidup->segarkan();
    };
    // The order matters: the branches after the second one read _data, so both cases without data
    // have to come before them. A load still running shows an empty area of fixed height.
    if (_galat && !_data) {
        isi = new PesanKosong(QStringLiteral("cloud_off"), QStringLiteral("Gagal memuat legalitas"), *_galat, coba);
        isi->setObjectName(QStringLiteral("legal.gagal"));
    } else if (!_data) {
        isi = new QWidget;
        isi->setAttribute(Qt::WA_TranslucentBackground);
        isi->setFixedHeight(240);
        isi->setObjectName(QStringLiteral("legal.tunggu"));
    } else if (_data->jenis.isEmpty()) {
        isi = new PesanKosong(
            QStringLiteral("folder_off"), QStringLiteral("Dokumen legalitas belum diatur"),
            QStringLiteral(
                "Proyek ini belum punya daftar jenis dokumen legalitas (IMB, Sertifikat, AJB, …) di Kavera, "
                "jadi data legalitasnya belum bisa ditampilkan atau diisi. Minta admin Kavera mengatur jenis "
                "dokumen legalitas untuk proyek ini, lalu tekan Muat Ulang."));
        isi->setObjectName(QStringLiteral("legal.tanpaJenis"));
    } else if (t.isEmpty()) {
        const bool adaUnit = !_data->unit.isEmpty();
        isi = new PesanKosong(QStringLiteral("search_off"),
                              adaUnit ? QStringLiteral("Tidak ada yang cocok") : QStringLiteral("Belum ada data"),
                              adaUnit ? QStringLiteral("Ubah kata kunci, status, atau filter unit.")
                                      : QStringLiteral("Belum ada unit di proyek ini."));
        isi->setObjectName(QStringLiteral("legal.kosong"));
    } else {
        isi = _bangunTabel(t);
    }
    if (_konten) {
        _lapisKonten->removeWidget(_konten);
        _konten->hide();
        // Deleted later, not at once, since the call may come from a button inside this very
        // widget, such as the retry of the failure panel.
        _konten->deleteLater();
    }
    _konten = isi;
    _lapisKonten->addWidget(isi);
    isi->show();
    // The bar goes first: _tata() reads its visibility to set the space at the foot of the page.
    _perbaruiBilah();
    _tata();
}

// Needs loaded data and at least one row in t, which _perbaruiKonten() ensures. Returns the widget
// holding the hint, the table and the page navigator, either the one already shown or a new one.
QWidget *LegalitasScreen::_bangunTabel(const QList<qsizetype> &t)
{
    // With a table shown, it takes the new rows and columns in place; else a new one is built.
    const bool ada = _tabel && _bantuan && _nomor && _konten;
    const QString bantuan = (_h->sempit() ? QStringLiteral("Ketuk") : QStringLiteral("Klik")) +
                            QStringLiteral(" sel dokumen untuk mengisi atau mengubah, atau centang beberapa unit "
                                           "untuk ubah sekaligus.");
    QWidget *w = ada ? _konten.data() : new QWidget;
    auto *v = static_cast<QVBoxLayout *>(w->layout());
    if (ada) {
        // The wording differs between narrow and wide, so a changed text also means that the
        // permitted number of lines has changed.
        if (_bantuan->teks() != bantuan) {
            _bantuan->setTeks(bantuan);
            _bantuan->setGaya(GayaTeksTema::dengan(12, 400, &Tok::teksRedup, _h->sempit() ? 4 : 2));
        }
    } else {
        w->setObjectName(QStringLiteral("legal.daftar"));
        w->setAttribute(Qt::WA_TranslucentBackground);
        v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(12);
        _bantuan = new TeksTema(bantuan, GayaTeksTema::dengan(12, 400, &Tok::teksRedup, _h->sempit() ? 4 : 2), w);
        _bantuan->setObjectName(QStringLiteral("legal.bantuan"));
        v->addWidget(HalamanDaftar::rataKartu(_bantuan));
    }

    const DataLegal &d = *_data;
    const int jumlahHalaman = NomorHalaman::jumlahHalaman(t.size());
    // Clamps without writing back to _halaman. If a page held 50 rows, 130 units would make 3
    // pages; a stored page 9 would become 2, and the slice from 100 would hold the last 30.
    const int halaman = jumlahHalaman == 0 ? 0 : std::clamp(_halaman, 0, jumlahHalaman - 1);
    const qsizetype awal = qsizetype(halaman) * NomorHalaman::kPerHalaman;
    const QList<qsizetype> baris = t.mid(awal, NomorHalaman::kPerHalaman);
    QPointer<LegalitasScreen> hidup(this);
    // The cell callbacks keep the indices of this page but read the units from the current _data.
    // The indices fit only the data they were made from, so every change of _data has to be
    // followed by a new call of this method.
    const auto unitDi = [hidup, baris](int r) -> const UnitLegal * {
        if (!hidup || !hidup->_data || r < 0 || r >= baris.size())
            return nullptr;
        return &hidup->_data->unit.at(baris.at(r));
    };

    // The header box covers all filtered units, not just this page: with 2 of 40 selected it is
    // partially checked, even if neither of the two is on the page shown.
    const bool semua = std::all_of(t.begin(), t.end(), [&](qsizetype i) { return _pilih.contains(d.unit.at(i).id()); });
    const bool sebagian =
        std::any_of(t.begin(), t.end(), [&](qsizetype i) { return _pilih.contains(d.unit.at(i).id()); });
    const Qt::CheckState kepala = semua ? Qt::Checked : sebagian ? Qt::PartiallyChecked : Qt::Unchecked;
    const QString tipKepala = semua ? QStringLiteral("Batal pilih %1 unit").arg(ribuan(t.size()))
                                    : QStringLiteral("Pilih semua %1 unit yang tampil").arg(ribuan(t.size()));

    KolomGeser pilih;
    pilih.kunci = QStringLiteral("pilih");
    pilih.lebar = 48;
    pilih.rata = Qt::AlignHCenter;
    // The new state passed by the box is ignored; pilihSemua() decides from the selection itself
    // whether to select or deselect.
    pilih.kepalaKhusus = [hidup, kepala, tipKepala]() -> QWidget * {
        auto *k = new KotakCentang(
            [hidup](bool) {
                if (hidup)
                    hidup->pilihSemua();
            },
            nullptr, GayaCentang::pilihan());
        k->setKeadaan(kepala);
        k->setObjectName(QStringLiteral("legal.pilihSemua"));
        k->setToolTip(tipKepala);
        return k;
    };
    pilih.isiSel = [hidup, unitDi](int r) -> QWidget * {
        const UnitLegal *u = unitDi(r);
        auto *k = new KotakCentang({}, nullptr, GayaCentang::pilihan());
        k->setObjectName(QStringLiteral("kotakCentang"));
        // unitDi() returns a unit only while the screen exists, so a non-null u also covers the
        // access through hidup.
        k->setKeadaan(u && hidup->_pilih.contains(u->id()) ? Qt::Checked : Qt::Unchecked);
        return k;
    };
    pilih.onTapSel = [hidup, unitDi](int r) {
        if (const UnitLegal *u = unitDi(r))
            hidup->pilihUnit(u->id());
    };

    KolomGeser konsumen;
    konsumen.kunci = QStringLiteral("konsumen");
    konsumen.judul = QStringLiteral("Konsumen · Unit");
    konsumen.lebar = 250;
    konsumen.bisaUrut = true;
    konsumen.isiSel = [unitDi](int r) -> QWidget * {
        const UnitLegal *u = unitDi(r);
        if (!u)
            return nullptr;
        const QString nama = u->dasar.konsumen();
        // A unit without a customer name counts as unsold and shows a muted text in place of the
        // name.
        return new TeksDua(nama.isEmpty() ? QStringLiteral("Belum terjual") : nama, barisUnit(u->dasar), false,
                           nama.isEmpty() ? std::optional<WarnaTema>(WarnaTema(&Tok::teksRedup)) : std::nullopt);
    };

    KolomGeser akad;
    akad.kunci = QStringLiteral("akad");
    akad.judul = QStringLiteral("Akad");
    akad.lebar = 112;
    akad.bisaUrut = true;
    akad.isiSel = [unitDi](int r) -> QWidget * {
        const UnitLegal *u = unitDi(r);
        if (!u)
            return nullptr;
        return new TeksTema(teksAkad(u->dasar),
                            GayaTeksTema::dengan(12.5, 400, u->dasar.akad() ? &Tok::teks : &Tok::teksRedup));
    };

    QList<KolomGeser> kolom{akad};
    for (qsizetype k = 0; k < d.jenis.size(); ++k) {
        // Copied by value, because the callbacks below outlive this call and may run after _data
        // has been replaced.
        const JenisDokumen j = d.jenis.at(k);
        KolomGeser c;
        // The prefix keeps the keys of the types apart from the fixed ones such as "akad",
        // whatever id a type has.
        c.kunci = QStringLiteral("dok-") + j.id;
        c.judul = j.label();
        c.lebar = 150;
        c.bisaUrut = true;
        c.garisKiri = k == 0;
        const bool sorot = _jenisPilih == j.id;
        c.isiSel = [unitDi, j, sorot](int r) -> QWidget * {
            const UnitLegal *u = unitDi(r);
            if (!u)
                return nullptr;
            const BerkasUnit *b = u->berkas(j.id);
            auto *s = new SelDokumen(b ? std::optional<BerkasUnit>(*b) : std::nullopt, sorot);
            s->setObjectName(QStringLiteral("legal.sel.") + j.id);
            return s;
        };
        c.onTapSel = [hidup, baris, j](int r) {
            if (!hidup || !hidup->_data || r < 0 || r >= baris.size())
                return;
            // Without a row for this type the cell shows a dash, has no tooltip and does not react
            // to a tap.
            if (!hidup->_data->unit.at(baris.at(r)).berkas(j.id))
                return;
            // A tap edits just this unit, whatever else is selected; the selection is used only by
            // the bar.
            hidup->ubah({baris.at(r)}, j);
        };
        c.tooltipSel = [unitDi, j](int r) -> std::optional<QString> {
            const UnitLegal *u = unitDi(r);
            const BerkasUnit *b = u ? u->berkas(j.id) : nullptr;
            if (!b)
                return std::nullopt;
            return legal::tooltipDokumen(j, *b);
        };
        kolom.append(c);
    }

    // The selected rows are tinted with the accent over the surface.
    QSet<int> tint;
    // Holds row numbers within the page, not unit indices, since the table asks for the colour by
    // row.
    for (int r = 0; r < baris.size(); ++r)
        if (_pilih.contains(d.unit.at(baris.at(r)).id()))
            tint.insert(r);
    const auto warnaBaris = [tint](int r) -> std::optional<QColor> {
        if (!tint.contains(r))
            return std::nullopt;
        const Tok &tk = Tok::aktif();
        // The soft accent is translucent. Its alpha becomes the share in the mix and the colour
        // itself is made opaque: an alpha of 0.2 mixes in a fifth of the tint, and the row gets a
        // solid background.
        QColor tinta = tk.aksenLembut;
        const qreal a = tinta.alphaF();
        tinta.setAlpha(255);
        return campur(tk.permukaan, tinta, a);
    };
    if (ada) {
        _tabel->setIsi({pilih, konsumen}, kolom, int(baris.size()), _urutKunci, _urutTurun, warnaBaris);
        // The navigator is kept while page and total are unchanged, for example when only a
        // selection was toggled. Otherwise it is replaced by a new one below.
        if (_nomor->halaman() == halaman && _nomor->total() == t.size())
            return w;
        // Later: a tap on the navigator itself brought us here.
        QWidget *lama = _nomor->parentWidget();
        // What sits in the layout is the wrapper that rataKartu() put around the navigator, so the
        // parent is removed and deleted, and the navigator goes with it.
        v->removeWidget(lama);
        lama->hide();
        lama->deleteLater();
    } else {
        auto *tabel = new TabelGeser(
            {pilih, konsumen}, kolom, int(baris.size()), _urutKunci, _urutTurun,
            [hidup](const QString &kunci) {
                if (hidup)
                    hidup->urutkan(kunci);
            },
            56, warnaBaris);
        tabel->setObjectName(QStringLiteral("legal.tabel"));
        _tabel = tabel;
        v->addWidget(HalamanDaftar::rataKartu(tabel));
    }

    auto *nomor = new NomorHalaman(halaman, t.size(), [hidup](int h) {
        if (hidup)
            hidup->setHalaman(h);
    });
    nomor->setObjectName(QStringLiteral("legal.halaman"));
    _nomor = nomor;
    // Added at the end, so it lands below the table both on the first build and after the old one
    // was taken out.
    v->addWidget(HalamanDaftar::rataKartu(nomor));
    return w;
}

void LegalitasScreen::_perbaruiBilah()
{
    // Counts selected units hidden by the filters too, so the bar stays while any selected unit
    // exists in the data.
    const int n = int(terpilih().size());
    _bilah->setJumlah(n);
    _bilah->setSempit(_h->sempit());
    _bilah->setTampil(_data && n > 0);
}

// The space kept free exceeds what the bar takes up: narrow 112 + 20 = 132 of 160, wide 64 + 20 =
// 84 of 110. The bar is placed last, after the page has been arranged and its side distance is
// known.
void LegalitasScreen::_tata()
{
    // The selection bar floats over the foot of the page: the last rows stay reachable above it.
    _h->setBawah(_bilah->tampil() ? (_h->sempit() ? 160 : 110) : 40);
    _h->tata();
    _bilah->tempatkan(_h->tepi());
}

void LegalitasScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Asked before sempit() is read, so that the buttons and the refresh below use the state for
    // the new size.
    const bool berubah = _h->ukurUlang();
    const bool sempit = _h->sempit();
    for (QWidget *w : {static_cast<QWidget *>(_template), static_cast<QWidget *>(_impor)})
        w->setVisible(!sempit);
    for (QWidget *w : {static_cast<QWidget *>(_templateIkon), static_cast<QWidget *>(_imporIkon)})
        w->setVisible(sempit);
    // Texts, line limits and the bar depend on the narrow state, so a change refreshes everything.
    if (berubah)
        _perbarui();
    // Needed on every resize, since the bar's position follows the size of the screen even when
    // ukurUlang() reports no change.
    _tata();
}

} // namespace lotwise
