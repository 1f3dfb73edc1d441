/*
 * Shows one project's units as filter chips, count tiles, and a sortable table or a block map. The
 * constructor builds the fixed frame and starts _mulai(), which fetches the status list and
 * settles the project; pilihProyek() and segarkan() then start a load, and _muat() stores either
 * rows or an error text. Every setter changes _saring or _peta and calls _perbarui(), which
 * redraws from that state, so nothing on screen is patched on its own. Rows are passed around as
 * indices into _unit, valid only for the list they were worked out from. Coroutines and callbacks
 * hold a QPointer to the screen and test it after each wait, because the screen may be gone by
 * then.
 */
#include "screens/unit/ketersediaan_unit_screen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <QCoroSignal>

#include <algorithm>

#include "screens/unit/form_unit.h"
#include "screens/unit/unit_parts.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "services/master_data.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_field.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/tabel_urut.h"

namespace lotwise {

using unit::statusDari;

namespace {

// Starts a coroutine from plain code that can't await it. QCoro tasks run at once up to their
// first suspension, and the work goes on after the returned Task is dropped. An exception that
// ends the task reaches no caller this way, so a coroutine that has to report a failure must catch
// it itself, as _muat() does.
QCoro::Task<void> jalankan(QCoro::Task<void> t)
{
    co_await std::move(t);
}

QCoro::Task<std::optional<bool>> dialogBawaan(QWidget *konteks, UnitStok unit, std::optional<StatusStok> status)
{
    QCoro::Task<std::optional<bool>> t = unit::DialogUnit::buka(konteks, std::move(unit), std::move(status));
    co_return co_await std::move(t);
}

QCoro::Task<bool> formBawaan(QWidget *konteks, std::shared_ptr<KaveraApi> api, QString proyekId,
                             std::optional<UnitStok> unit, QList<UnitStok> semua)
{
    QCoro::Task<bool> t =
        FormUnitDialog::buka(konteks, std::move(api), std::move(proyekId), std::move(unit), std::move(semua));
    co_return co_await std::move(t);
}

// Icon name for a status tile. The codes come from the status list, which the server can replace,
// so a code not listed here gets the plain circle.
QString ikonStatus(const QString &kode)
{
    if (kode == u"0")
        return QStringLiteral("check_circle");
    if (kode == u"3")
        return QStringLiteral("bookmark");
    if (kode == u"1")
        return QStringLiteral("event_available");
    if (kode == u"2")
        return QStringLiteral("sell");
    return QStringLiteral("circle");
}

// The position in this list is the column number that _isiTabel() hands to stok_unit::nilai(), so
// a column added or moved here must be changed there too. The sixth, untitled column is number 5
// there and gets no value function.
const QList<KolomUrut> &kolomUnit()
{
    static const QList<KolomUrut> k{
        {QStringLiteral("Unit"), 4, false},
        {QStringLiteral("Status"), 2, false},
        {QStringLiteral("LOT · Subkategori"), 3, false},
        {QStringLiteral("LB/LT"), 2, true},
        {QStringLiteral("Harga"), 3, true},
        {QString(), 1, true},
    };
    return k;
}

} // namespace

// One slot shared by all screens, filled with the default on the first call. It is returned by
// reference so that it can be assigned, and rincian() reads it at each opening, so a replacement
// takes effect from the next dialog on.
KetersediaanUnitScreen::BukaDialog &KetersediaanUnitScreen::pembukaDialog()
{
    static BukaDialog f = dialogBawaan;
    return f;
}

KetersediaanUnitScreen::BukaForm &KetersediaanUnitScreen::pembukaForm()
{
    static BukaForm f = formBawaan;
    return f;
}

KontenShell *KetersediaanUnitScreen::halaman(const UserSession &session, std::optional<QString> proyekId)
{
    return new KontenShell(Hal::unit, new KetersediaanUnitScreen(session, std::move(proyekId)));
}

// The initialisers follow the order of the fields: _api is built from _session, since the
// parameter has been moved from by then, and _master from _api. In the body _bangun() must come
// first, because _perbarui() uses _h, _bar and the layouts without a null check. _statusList
// starts with the built-in statuses so that chips and tiles have labels before the server answers.
KetersediaanUnitScreen::KetersediaanUnitScreen(UserSession session, std::optional<QString> proyekId, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _api(std::make_shared<KaveraApi>(_session))
    , _master(std::make_unique<MasterData>(_api))
    , _proyekAwal(std::move(proyekId))
    , _statusList(StatusStok::bawaan())
{
    setObjectName(QStringLiteral("ketersediaanUnitScreen"));
    setAttribute(Qt::WA_TranslucentBackground);
    _bangun();
    _perbarui();
    jalankan(_mulai());
}

// Defined here rather than in the header because _master is a unique_ptr to MasterData, which the
// header only forward-declares; deleting it needs the full type.
KetersediaanUnitScreen::~KetersediaanUnitScreen() = default;

// Null until rows have been shown, since the switch belongs to the heading that _bangunKepala()
// makes anew at each redraw. Don't keep the pointer across a filter change. The body is here
// because QPointer needs the full SegmenPil type to hand out the pointer.
SegmenPil *KetersediaanUnitScreen::pilihTampilan() const
{
    return _segmen;
}

// Null until a load has first given rows to show as a table. After that the same table is kept and
// only hidden while the map or a message takes its place, so a non-null result doesn't mean it is
// visible.
TabelUrut *KetersediaanUnitScreen::tabel() const
{
    return _tabel;
}

// ---- loading

QCoro::Task<void> KetersediaanUnitScreen::_mulai()
{
    // The frame of this coroutine can outlive the screen, so after each co_await "this" may
    // dangle. The QPointer turns null when the screen is destroyed and is tested before any field
    // is touched.
    QPointer<KetersediaanUnitScreen> hidup(this);
    // An own reference keeps the API object alive for the request even if the screen, and _api
    // with it, is destroyed during the wait.
    const std::shared_ptr<KaveraApi> api = _api;
    // Both reads are under way before the first co_await, so they overlap instead of running one
    // after the other.
    QCoro::Task<QList<StatusStok>> ts = api->fetchStatusStok();
    QCoro::Task<QList<Proyek>> tp = _master->proyekAkses();
    const QList<StatusStok> status = co_await std::move(ts);
    if (!hidup)
        co_return;
    // An empty answer keeps the built-in statuses; otherwise the page would have no status tiles
    // and only the "Semua" chip.
    if (!status.isEmpty())
        _statusList = status;
    _perbarui();
    // The project read started with the status read; the base awaits it and picks the project.
    QCoro::Task<void> tm = _h->muatProyek([&tp] { return std::move(tp); }, _proyekAwal,
                                          [hidup] {
                                              if (hidup)
                                                  hidup->_perbarui();
                                          });
    co_await std::move(tm);
}

// Loads the units for one generation number. segarkan() raises _generasi for each load, so if load
// 3 is still running when load 4 starts, the result of 3 finds 3 != 4 and is dropped, whichever
// answers first. A dropped load emits no selesaiMuat either; waiters are woken by the newest one.
QCoro::Task<void> KetersediaanUnitScreen::_muat(int generasi, QString proyekId)
{
    QPointer<KetersediaanUnitScreen> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    std::optional<QList<UnitStok>> rows;
    std::optional<QString> galat;
    try {
        QCoro::Task<QList<UnitStok>> t = api->fetchUnitStok(proyekId);
        rows = co_await std::move(t);
    } catch (...) {
        galat = pesanGalat(std::current_exception(), QStringLiteral("Gagal memuat data unit."));
    }
    // A load replaced meanwhile (another project, a reload) changes nothing: neither the rows
    // nor the "diperbarui" time.
    if (!hidup || generasi != _generasi)
        co_return;
    // The whole state is set before the redraw and the signal. _tungguMuat() tests _memuat again
    // when selesaiMuat wakes it, so a flag cleared after the emit would leave it waiting for
    // another load.
    _memuat = false;
    _galat = galat;
    // After a failure rows is empty, so this also drops the rows of an earlier good load. Thus
    // _unit and _galat are never both set, and the page shows the error instead of old rows.
    _unit = std::move(rows);
    // Only a load whose rows are shown names its time; a failed one names none.
    _h->setDimuat(_unit ? std::optional<QDateTime>(QDateTime::currentDateTime()) : std::nullopt);
    ++_jumlahSelesai;
    _perbarui();
    emit selesaiMuat();
}

// Starts a load of the chosen project, or does nothing before one is chosen. The old rows or error
// text stay in place under the busy layer until _muat() ends. _generasi must be raised before
// _muat() gets it, as that is what makes a running load stale.
void KetersediaanUnitScreen::segarkan()
{
    if (!_proyekId)
        return;
    ++_generasi;
    _dimulai = true;
    _memuat = true;
    _perbarui();
    jalankan(_muat(_generasi, *_proyekId));
}

// Cluster, subcategory and tag are values gathered from one project's units and could match
// nothing in the next, so they are cleared; the search text and the status filter stay. This comes
// before segarkan(), which redraws at once.
void KetersediaanUnitScreen::pilihProyek(const QString &id)
{
    _proyekId = id;
    _h->pilihId(id);
    _saring.cluster.reset();
    _saring.subkategori.reset();
    _saring.tag.reset();
    segarkan();
}

// Returns at once when no load is running. Otherwise it waits for selesaiMuat and looks again,
// since a new load may have begun in the meantime.
QCoro::Task<void> KetersediaanUnitScreen::_tungguMuat()
{
    QPointer<KetersediaanUnitScreen> hidup(this);
    while (hidup && _memuat) {
        // The pointer is a parameter and not a capture: the lambda object is a temporary that ends
        // with this statement, while parameters are copied into the coroutine frame and last
        // through the wait.
        QCoro::Task<void> t = [](QPointer<KetersediaanUnitScreen> h) -> QCoro::Task<void> {
            if (h)
                co_await qCoro(h.data(), &KetersediaanUnitScreen::selesaiMuat);
        }(hidup);
        co_await std::move(t);
    }
}

// ---- filters

void KetersediaanUnitScreen::setCari(const QString &teks)
{
    // Compared after trimming, so a space typed at either end of the text doesn't rebuild the
    // page.
    const QString t = teks.trimmed();
    if (t == _saring.cari)
        return;
    _saring.cari = t;
    _perbarui();
}

void KetersediaanUnitScreen::setStatus(std::optional<QString> kode)
{
    _saring.status = std::move(kode);
    _perbarui();
}

void KetersediaanUnitScreen::setCluster(std::optional<QString> cluster)
{
    _saring.cluster = std::move(cluster);
    _perbarui();
}

void KetersediaanUnitScreen::setSubkategori(std::optional<QString> nama)
{
    _saring.subkategori = std::move(nama);
    _perbarui();
}

void KetersediaanUnitScreen::setTag(std::optional<TagStok> tag)
{
    _saring.tag = std::move(tag);
    _perbarui();
}

// Clears the four filters that aktif() lists as chips. The search text is kept; it belongs to the
// search box, which this doesn't touch.
void KetersediaanUnitScreen::hapusSaring()
{
    _saring.status.reset();
    _saring.cluster.reset();
    _saring.subkategori.reset();
    _saring.tag.reset();
    _perbarui();
}

void KetersediaanUnitScreen::setPeta(bool peta)
{
    if (_peta == peta)
        return;
    _peta = peta;
    _perbarui();
}

QList<FilterAktif> KetersediaanUnitScreen::aktif()
{
    QPointer<KetersediaanUnitScreen> hidup(this);
    // Wraps an action on the screen into the callback of a chip's remove button, with the check
    // that the screen still exists in one place.
    const auto hapus = [hidup](auto f) {
        return [hidup, f] {
            if (hidup)
                f(*hidup);
        };
    };
    QList<FilterAktif> h;
    if (_saring.status) {
        // The label comes from the current status list. A code missing from it is shown as it is,
        // so the filter stays visible and can be removed.
        const std::optional<StatusStok> s = statusDari(_statusList, *_saring.status);
        h.append({s ? s->label : *_saring.status, hapus([](KetersediaanUnitScreen &l) { l.setStatus(std::nullopt); })});
    }
    if (_saring.cluster)
        h.append(
            {judulKapital(*_saring.cluster), hapus([](KetersediaanUnitScreen &l) { l.setCluster(std::nullopt); })});
    if (_saring.subkategori)
        h.append({*_saring.subkategori, hapus([](KetersediaanUnitScreen &l) { l.setSubkategori(std::nullopt); })});
    if (_saring.tag)
        h.append({_saring.tag->judul, hapus([](KetersediaanUnitScreen &l) { l.setTag(std::nullopt); })});
    return h;
}

// Describes the sections of the filter panel; each holds a function that builds its chips later.
// The status section reads the screen when it is built, while the cluster, subcategory and tag
// lists are copied now and keep the rows of this call. If the screen is gone by then, each builder
// still returns an empty row rather than null.
QList<BagianFilter> KetersediaanUnitScreen::bagian()
{
    QPointer<KetersediaanUnitScreen> hidup(this);
    QList<BagianFilter> h;
    h.append({QStringLiteral("Status"), [hidup]() -> QWidget * {
                  auto *d = new DeretChip;
                  if (!hidup)
                      return d;
                  d->setObjectName(QStringLiteral("unit.filter.status"));
                  const HitungStok n = hidup->hitung();
                  d->tambah(new ChipPil(
                      QStringLiteral("Semua"), !hidup->_saring.status,
                      [hidup] {
                          if (hidup)
                              hidup->setStatus(std::nullopt);
                      },
                      ribuan(n.total)));
                  for (qsizetype k = 0; k < hidup->_statusList.size(); ++k) {
                      const StatusStok &s = hidup->_statusList.at(k);
                      // perStatus runs parallel to _statusList by position, not by code. The size
                      // check gives 0 where there is no count, as before the first load when
                      // hitung() returns a default value.
                      d->tambah(new ChipPil(
                          s.label, hidup->_saring.status == s.id,
                          [hidup, id = s.id] {
                              if (hidup)
                                  hidup->setStatus(id);
                          },
                          ribuan(k < n.perStatus.size() ? n.perStatus.at(k) : 0)));
                  }
                  return d;
              }});
    const QList<UnitStok> semua = _unit.value_or(QList<UnitStok>());
    const auto cluster = stok_unit::daftarCluster(semua);
    // With a single cluster the choice would change nothing, so the section needs at least two;
    // subcategories follow the same rule. Tags are offered from the first one on.
    if (cluster.size() >= 2)
        h.append({QStringLiteral("Cluster"), [hidup, cluster, n = semua.size()]() -> QWidget * {
                      auto *d = new DeretChip;
                      if (!hidup)
                          return d;
                      d->setObjectName(QStringLiteral("unit.filter.cluster"));
                      d->tambah(new ChipPil(
                          QStringLiteral("Semua"), !hidup->_saring.cluster,
                          [hidup] {
                              if (hidup)
                                  hidup->setCluster(std::nullopt);
                          },
                          ribuan(n)));
                      for (const auto &[c, jumlah] : cluster)
                          d->tambah(new ChipPil(
                              judulKapital(c), hidup->_saring.cluster == c,
                              [hidup, c = c] {
                                  if (hidup)
                                      hidup->setCluster(c);
                              },
                              ribuan(jumlah)));
                      return d;
                  }});
    const auto sub = stok_unit::daftarSubkategori(semua);
    if (sub.size() >= 2)
        h.append({QStringLiteral("Subkategori"), [hidup, sub]() -> QWidget * {
                      auto *d = new DeretChip;
                      if (!hidup)
                          return d;
                      d->setObjectName(QStringLiteral("unit.filter.subkategori"));
                      d->tambah(new ChipPil(QStringLiteral("Semua"), !hidup->_saring.subkategori, [hidup] {
                          if (hidup)
                              hidup->setSubkategori(std::nullopt);
                      }));
                      for (const auto &[s, jumlah] : sub)
                          d->tambah(new ChipPil(
                              s, hidup->_saring.subkategori == s,
                              [hidup, s = s] {
                                  if (hidup)
                                      hidup->setSubkategori(s);
                              },
                              ribuan(jumlah)));
                      return d;
                  }});
    const auto tag = stok_unit::daftarTag(semua);
    if (!tag.isEmpty())
        h.append({QStringLiteral("LOT / Tag"), [hidup, tag]() -> QWidget * {
                      auto *d = new DeretChip;
                      if (!hidup)
                          return d;
                      d->setObjectName(QStringLiteral("unit.filter.tag"));
                      d->tambah(new ChipPil(QStringLiteral("Semua"), !hidup->_saring.tag, [hidup] {
                          if (hidup)
                              hidup->setTag(std::nullopt);
                      }));
                      for (const auto &[t, jumlah] : tag)
                          d->tambah(new ChipPil(
                              t.judul, hidup->_saring.tag == t,
                              [hidup, t = t] {
                                  if (hidup)
                                      hidup->setTag(t);
                              },
                              ribuan(jumlah)));
                      return d;
                  }});
    return h;
}

// ---- derived values

QList<qsizetype> KetersediaanUnitScreen::cocok() const
{
    return _unit ? stok_unit::cocokkan(*_unit, _saring) : QList<qsizetype>();
}

// Narrows cocok() to the rows on display, as indices into _unit. The table, the map and the
// heading use this list, while hitung() counts over cocok(); tile numbers and the heading's count
// can therefore differ.
QList<qsizetype> KetersediaanUnitScreen::tampil() const
{
    return _unit ? stok_unit::tampilkan(*_unit, cocok(), _saring) : QList<qsizetype>();
}

HitungStok KetersediaanUnitScreen::hitung() const
{
    return _unit ? stok_unit::hitung(*_unit, cocok(), _statusList) : HitungStok{};
}

QString KetersediaanUnitScreen::teksKepala() const
{
    const QList<qsizetype> t = tampil();
    qsizetype m = 0;
    if (_unit)
        for (qsizetype i : t)
            if (_unit->at(i).tersedia())
                ++m;
    return QStringLiteral("%1 unit · %2 tersedia  ·  %3 unit untuk rincian")
        .arg(ribuan(t.size()), ribuan(m), _h->sempit() ? QStringLiteral("ketuk") : QStringLiteral("klik"));
}

// Translates the table's row numbers into indices of _unit through the list the table was last
// filled with. With _tampilTabel {4, 7, 9} and a table order of 2, 0, 1 the result is {9, 4, 7}.
// Row numbers outside that list are skipped.
QList<qsizetype> KetersediaanUnitScreen::urutanTabel() const
{
    QList<qsizetype> h;
    if (_tabel)
        for (qsizetype k : _tabel->urutan())
            if (k >= 0 && k < _tampilTabel.size())
                h.append(_tampilTabel.at(k));
    return h;
}

// ---- actions

QCoro::Task<void> KetersediaanUnitScreen::rincian(UnitStok unit)
{
    QPointer<KetersediaanUnitScreen> hidup(this);
    const std::optional<StatusStok> status = statusDari(_statusList, unit.teks("prop_status"));
    QCoro::Task<std::optional<bool>> t = pembukaDialog()(this, unit, status);
    const std::optional<bool> ubah = co_await std::move(t);
    if (!hidup || ubah != true)
        co_return;
    // A load may be running when the dialog closes. The form compares against the project's units,
    // so it waits for the finished list; form() then does nothing if that load failed.
    QCoro::Task<void> tunggu = _tungguMuat();
    co_await std::move(tunggu);
    if (!hidup)
        co_return;
    QCoro::Task<void> f = form(unit);
    co_await std::move(f);
}

// Adds a unit when called with nullopt and edits the given one otherwise. The form gets a copy of
// the unit list as it is at opening. A saved form triggers a full reload instead of changing _unit
// here, so the rows always come from the server.
QCoro::Task<void> KetersediaanUnitScreen::form(std::optional<UnitStok> unit)
{
    QPointer<KetersediaanUnitScreen> hidup(this);
    // The form's duplicate check needs the project's units: without a good load it would
    // pass every block.
    if (!_proyekId || !_unit)
        co_return;
    QCoro::Task<bool> t = pembukaForm()(this, _api, *_proyekId, std::move(unit), *_unit);
    const bool tersimpan = co_await std::move(t);
    if (hidup && tersimpan)
        hidup->segarkan();
}

// ---- building

void KetersediaanUnitScreen::_bangun()
{
    HalamanDaftar::Opsi opsi;
    opsi.awalan = QStringLiteral("unit");
    opsi.pesanMuat = QStringLiteral("Memuat data unit");
    opsi.awalSubjudul = QStringLiteral("Master data · stok, status & harga unit");
    opsi.atasSempit = 28;
    _h = new HalamanDaftar(this, _session, std::move(opsi));
    QPointer<KetersediaanUnitScreen> hidup(this);
    _h->setKeadaan([hidup] {
        HalamanDaftar::Keadaan k;
        if (!hidup)
            return k;
        k.memuat = hidup->sibuk();
        // Reload is blocked only while a chosen project is loading. Before a project is chosen it
        // counts as possible, although sibuk() is already true then.
        k.bisaMuatUlang = !(hidup->_memuat && hidup->_proyekId);
        return k;
    });

    GayaMuncul gm;
    gm.jarak = 18;
    // Shared by the text button and the icon button. Both exist all the time and resizeEvent()
    // shows one of them according to the width, so their enabled state must be set in pairs.
    const auto aksiTambah = [hidup] {
        if (hidup)
            jalankan(hidup->form(std::nullopt));
    };
    _tambah =
        new Tombol(QStringLiteral("Tambah Unit"), aksiTambah, nullptr, GayaTombol::bawaan(), QStringLiteral("add"));
    _tambah->setObjectName(QStringLiteral("unit.tambah"));
    _tambah->setProperty("titikPanduan", QStringLiteral("unit.tambah"));
    _tambahIkon = new IkonBulat(QStringLiteral("add"), QStringLiteral("Tambah Unit"), aksiTambah, true);
    _tambahIkon->setObjectName(QStringLiteral("unit.tambahIkon"));
    _tambahIkon->setProperty("titikPanduan", QStringLiteral("unit.tambah"));
    _h->pasangJudul(
        QStringLiteral("Ketersediaan Unit"),
        [hidup] {
            if (hidup)
                hidup->segarkan();
        },
        [this](const TombolMuatUlang &mu) {
            return QList<QWidget *>{mu.tombol, _tambah, mu.ikon, _tambahIkon};
        });

    PickerField *proyek = _h->buatFieldProyek([hidup](const Proyek &p) {
        if (hidup)
            hidup->pilihProyek(p.id);
    });
    auto *cari = new KolomCari(QStringLiteral("unit.cari"), QStringLiteral("Blok, cluster, tipe, LOT, no. ident"),
                               [hidup](const QString &t) {
                                   if (hidup)
                                       hidup->setCari(t);
                               });
    _editCari = cari->edit();
    _bar = new BarFilter(
        {proyek, cari}, {2, 3}, [hidup] { return hidup ? hidup->bagian() : QList<BagianFilter>(); }, aktif(),
        [hidup] {
            if (hidup)
                hidup->hapusSaring();
        });
    _bar->setObjectName(QStringLiteral("unit.filter"));
    _h->tambah(_bar, 1, QStringLiteral("unit.filter"), 16);

    // This holder and _tempatKonten stay for the life of the screen. _perbaruiKonten() replaces
    // only what is inside them, so their place in the page and their wrappers are made once.
    _tempatUbin = new QWidget;
    _tempatUbin->setAttribute(Qt::WA_TranslucentBackground);
    _lapisUbin = new QVBoxLayout(_tempatUbin);
    _lapisUbin->setContentsMargins(0, 0, 0, 0);
    _h->lapis()->addWidget(new Muncul(_tempatUbin, 2, _h->isi(), QStringLiteral("unit.ringkasan"), true, gm));

    _tempatKonten = new QWidget;
    _tempatKonten->setObjectName(QStringLiteral("unit.konten"));
    _tempatKonten->setAttribute(Qt::WA_TranslucentBackground);
    _lapisKonten = new QVBoxLayout(_tempatKonten);
    _lapisKonten->setContentsMargins(0, 0, 0, 0);
    _lapisKonten->setSpacing(12);
    _h->lapis()->addWidget(new Muncul(_tempatKonten, 3, _h->isi(), QStringLiteral("unit.konten"), true, gm));
    _h->lapis()->addStretch(1);
}

// The single redraw for every state change; it may be called at any time after _bangun(). It
// deletes and rebuilds tiles, heading and content, so pointers to those widgets are stale
// afterwards.
void KetersediaanUnitScreen::_perbarui()
{
    _perbaruiJudul();
    _h->perbaruiFieldProyek();
    QPointer<KetersediaanUnitScreen> hidup(this);
    _bar->perbarui(aktif(), [hidup] {
        if (hidup)
            hidup->hapusSaring();
    });
    _perbaruiKonten();
    _h->lapisan()->setSibuk(_dimulai && _memuat);
}

void KetersediaanUnitScreen::_perbaruiJudul()
{
    _h->perbaruiJudul();
    // A failed load leaves no rows: the form's duplicate check would then pass every block.
    const bool bisaTambah = _proyekId && _unit && (!_memuat || !_unit->isEmpty());
    _tambah->setEnabled(bisaTambah);
    _tambahIkon->setEnabled(bisaTambah);
}

QWidget *KetersediaanUnitScreen::_bangunUbin(const HitungStok &n)
{
    QPointer<KetersediaanUnitScreen> hidup(this);
    _ubin.clear();
    QList<UbinAngka *> ubin;
    auto *total = new UbinAngka(QStringLiteral("Total Unit"), ribuan(n.total), QStringLiteral("holiday_village"),
                                &Tok::aksenTeks, false, QStringLiteral("%1 cluster").arg(ribuan(n.cluster)), [hidup] {
                                    if (hidup)
                                        hidup->setStatus(std::nullopt);
                                });
    total->setObjectName(QStringLiteral("unit.ubin.total"));
    ubin.append(total);
    for (qsizetype k = 0; k < _statusList.size(); ++k) {
        const StatusStok &s = _statusList.at(k);
        const qsizetype jumlah = k < n.perStatus.size() ? n.perStatus.at(k) : 0;
        std::optional<QString> sub;
        // Without matches there is no percentage, which also avoids dividing by zero. Each share
        // is rounded on its own, so they need not add up to 100: three statuses with one unit each
        // show 33% three times.
        if (n.total > 0)
            sub = QStringLiteral("%1% dari total").arg(std::llround(double(jumlah) * 100.0 / double(n.total)));
        auto *u = new UbinAngka(s.label + (s.id == u"0" ? QStringLiteral(" · tersedia") : QString()), ribuan(jumlah),
                                ikonStatus(s.id), unit::warnaStatusTema(s.id, s.warna), false, sub, [hidup, id = s.id] {
                                    if (hidup)
                                        hidup->setStatus(hidup->_saring.status == id ? std::nullopt
                                                                                     : std::optional<QString>(id));
                                });
        u->setObjectName(QStringLiteral("unit.ubin.status.") + s.id);
        ubin.append(u);
    }
    auto *nilai = new UbinAngka(QStringLiteral("Nilai Stok Tersedia"), stok_unit::ringkasRupiah(n.nilaiTersedia),
                                QStringLiteral("account_balance_wallet"), &Tok::aksenTeks, true,
                                QStringLiteral("%1 unit Open").arg(ribuan(n.jumlahTersedia)));
    nilai->setObjectName(QStringLiteral("unit.ubin.nilai"));
    ubin.append(nilai);
    _ubin = ubin;
    auto *baris = new BarisUbin(ubin, _h->sempit() ? 150 : 170);
    baris->setObjectName(QStringLiteral("ringkasan"));
    baris->setProperty("titikPanduan", QStringLiteral("ringkasan"));
    return HalamanDaftar::rataKartu(baris);
}

QWidget *KetersediaanUnitScreen::_bangunKepala(const QList<qsizetype> &t)
{
    Q_UNUSED(t);
    QPointer<KetersediaanUnitScreen> hidup(this);
    auto *w = new QWidget;
    w->setAttribute(Qt::WA_TranslucentBackground);
    w->setObjectName(QStringLiteral("unit.kepala"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    auto *baris = new QWidget(w);
    baris->setAttribute(Qt::WA_TranslucentBackground);
    auto *h = new QHBoxLayout(baris);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    auto *teks = new TeksTema(teksKepala(), GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder, 2), baris);
    teks->setObjectName(QStringLiteral("unit.kepala.teks"));
    h->addWidget(teks, 1);
    // The switch is made anew at each redraw, so it takes its position from _peta. The label "Peta
    // blok" is also the value compared in the callback; change the texts together or the map can't
    // be chosen.
    _segmen = new SegmenPil(
        {QStringLiteral("Tabel"), QStringLiteral("Peta blok")},
        _peta ? QStringLiteral("Peta blok") : QStringLiteral("Tabel"),
        [hidup](const QString &p) {
            if (hidup)
                hidup->setPeta(p == u"Peta blok");
        },
        baris);
    _segmen->setObjectName(QStringLiteral("unit.tampilan"));
    _segmen->setProperty("titikPanduan", QStringLiteral("unit.tampilan"));
    h->addWidget(_segmen, 0, Qt::AlignVCenter);
    v->addWidget(baris);
    if (_peta)
        v->addWidget(unit::legenda(_statusList, w));
    return HalamanDaftar::rataKartu(w);
}

// Fills the table from the rows in t, creating it on first use; _unit must be set. A cell is found
// in two steps: table row i gives t.at(i), and that gives the unit in rows.
void KetersediaanUnitScreen::_isiTabel(const QList<qsizetype> &t)
{
    QPointer<KetersediaanUnitScreen> hidup(this);
    _tampilTabel = t;
    // The functions below stay in the table after this call. They share this copy of the list, so
    // they keep reading rows that fit t even after a load has replaced _unit.
    const std::shared_ptr<const QList<UnitStok>> rows = std::make_shared<const QList<UnitStok>>(*_unit);
    const QList<StatusStok> status = _statusList;
    QList<TabelUrut::NilaiKolom> nilai;
    for (int k = 0; k < 6; ++k) {
        if (k == 5) {
            nilai.append(TabelUrut::NilaiKolom{});
            continue;
        }
        nilai.append([rows, t, status, k](qsizetype i) { return stok_unit::nilai(rows->at(t.at(i)), k, status); });
    }
    TabelUrut::SelBaris sel = [rows, t, status](qsizetype i) {
        const UnitStok &u = rows->at(t.at(i));
        return unit::selBaris(u, statusDari(status, u.teks("prop_status")));
    };
    TabelUrut::AksiBaris aksi = [hidup, rows, t](qsizetype i) {
        if (hidup && i >= 0 && i < t.size())
            jalankan(hidup->rincian(rows->at(t.at(i))));
    };
    if (_tabel) {
        _tabel->setData(nilai, t.size(), sel, aksi);
    } else {
        // The table has no parent yet; _perbaruiKonten() puts it into the layout right after this.
        _tabel = new TabelUrut(kolomUnit(), nilai, t.size(), sel, aksi, QStringLiteral("tabel"));
        _tabel->setProperty("titikPanduan", QStringLiteral("tabel"));
    }
}

QWidget *KetersediaanUnitScreen::_bangunPeta(const QList<qsizetype> &t)
{
    QPointer<KetersediaanUnitScreen> hidup(this);
    auto *w = new QWidget;
    w->setAttribute(Qt::WA_TranslucentBackground);
    w->setObjectName(QStringLiteral("unit.peta"));
    auto *v = new QVBoxLayout(w);
    // The cards keep room for their shadows: 14 apart as drawn.
    const QMargins bayang = Bayangan::kartu().jangkauan();
    v->setContentsMargins(0, 0, 0, 0);
    // The shadow margins of two neighbouring cards already take up part of the gap. With margins
    // of 4 above and 6 below, for example, only 4 of the 14 are added; margins larger than 14 give
    // 0, never a negative spacing.
    v->setSpacing(std::max(0, 14 - bayang.top() - bayang.bottom()));
    for (const GrupCluster &g : stok_unit::kelompokCluster(*_unit, t)) {
        // This local has the same name as the namespace. unit::petaCluster below still resolves,
        // because a name in front of "::" is looked up only among namespaces and types.
        QList<UnitStok> unit;
        unit.reserve(g.unit.size());
        for (qsizetype i : g.unit)
            unit.append(_unit->at(i));
        v->addWidget(unit::petaCluster(g.nama, std::move(unit), _statusList, [hidup](const UnitStok &u) {
            if (hidup)
                jalankan(hidup->rincian(u));
        }));
    }
    return w;
}

// Picks one of four contents: the error text, an empty placeholder before the first result, the
// rows under their heading, or a message that nothing matches or exists. Whichever it is, the old
// widgets are taken out first.
void KetersediaanUnitScreen::_perbaruiKonten()
{
    // Tiles over the matched units.
    if (_ubinWadah) {
        _lapisUbin->removeWidget(_ubinWadah);
        _ubinWadah->hide();
        // The redraw is often started by a click inside the widget being replaced, such as a tile
        // or the view switch. deleteLater() leaves it alive until that handler has returned, where
        // a direct delete would destroy it under its own callback; hide() takes it off the screen
        // at once.
        _ubinWadah->deleteLater();
    }
    // The list holds plain pointers to tiles of the row just discarded, so it is emptied even when
    // no new tiles follow.
    _ubin.clear();
    if (_unit && !_unit->isEmpty()) {
        QWidget *u = _bangunUbin(hitung());
        _ubinWadah = u;
        _lapisUbin->addWidget(u);
        _lapisUbin->setContentsMargins(0, 0, 0, 16);
    } else {
        _lapisUbin->setContentsMargins(0, 0, 0, 0);
    }

    // The table is left out on purpose of this loop: it is reused through setData() and only shown
    // or hidden further down.
    for (QPointer<QWidget> *lama : {&_kepala, &_konten}) {
        if (*lama) {
            _lapisKonten->removeWidget(*lama);
            (*lama)->hide();
            (*lama)->deleteLater();
        }
        *lama = nullptr;
    }
    QPointer<KetersediaanUnitScreen> hidup(this);
    const QList<qsizetype> t = tampil();
    QWidget *isi = nullptr;
    bool tabel = false;
    if (_galat && !_unit) {
        isi = new PesanLaporan(QStringLiteral("cloud_off"), QStringLiteral("Gagal memuat data unit"), *_galat, [hidup] {
            if (hidup)
                hidup->segarkan();
        });
        isi->setObjectName(QStringLiteral("unit.gagal"));
        isi = HalamanDaftar::rataKartu(isi);
    } else if (!_unit) {
        isi = new QWidget;
        isi->setAttribute(Qt::WA_TranslucentBackground);
        isi->setFixedHeight(240);
        isi->setObjectName(QStringLiteral("unit.tunggu"));
    } else if (!t.isEmpty()) {
        _kepala = _bangunKepala(t);
        // Inserted at the top and not appended, because a table kept from an earlier redraw may
        // already be in the layout and would otherwise end up above its heading.
        _lapisKonten->insertWidget(0, _kepala);
        if (_peta) {
            isi = _bangunPeta(t);
        } else {
            _isiTabel(t);
            tabel = true;
        }
    } else {
        const bool adaUnit = !_unit->isEmpty();
        isi = new PesanLaporan(QStringLiteral("search_off"),
                               adaUnit ? QStringLiteral("Tidak ada yang cocok") : QStringLiteral("Belum ada unit"),
                               adaUnit ? QStringLiteral("Ubah kata kunci, status, atau filter lainnya.")
                                       : QStringLiteral("Proyek ini belum punya data unit. Klik Tambah Unit untuk "
                                                        "menambahkan."));
        isi->setObjectName(QStringLiteral("unit.kosong"));
        isi = HalamanDaftar::rataKartu(isi);
    }
    if (_tabel) {
        if (tabel) {
            // A hidden table keeps its place in the layout, so it is added only the first time.
            if (_lapisKonten->indexOf(_tabel) < 0)
                _lapisKonten->addWidget(_tabel);
            _tabel->show();
        } else {
            _tabel->hide();
        }
    }
    // isi stays null when the table is shown, and so does _konten; konten() therefore returns null
    // in table view.
    if (isi) {
        _konten = isi;
        _lapisKonten->addWidget(isi);
        isi->show();
    }
    _h->tata();
}

void KetersediaanUnitScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // ukurUlang() comes first, as the lines below choose by sempit(). The full redraw runs only
    // when it reports a change, because the tile width (150 or 170) and the heading's wording
    // depend on sempit(); other resizes just lay the page out again.
    const bool berubah = _h->ukurUlang();
    _tambah->setVisible(!_h->sempit());
    _tambahIkon->setVisible(_h->sempit());
    if (berubah)
        _perbarui();
    _h->tata();
}

} // namespace lotwise
