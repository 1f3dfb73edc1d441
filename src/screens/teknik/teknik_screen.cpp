/*
 * Runs the construction page: it loads the unit progress of one project, filters and sorts it, and
 * shows the summaries, the recap and a list by SPK or by unit. Filter setters go through _ubah()
 * to _perbarui(), which refreshes the filter bar and has _perbaruiIsi() build the content anew
 * from _data, _indeks and the filter fields. segarkan() starts each load under a new generation
 * number, and _jalankan() drops a result whose number is out of date. List entries wait in _antre
 * and become widgets in batches as the user scrolls. Callbacks hold a QPointer to the page, as
 * they may run after it is gone.
 */
#include "screens/teknik/teknik_screen.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "models/fasilitas.h"
#include "models/teknik_ringkas.h"
#include "screens/teknik/kartu_spk.h"
#include "screens/teknik/kolom_teknik.h"
#include "screens/teknik/progres_unit.h"
#include "screens/teknik/ringkasan_teknik.h"
#include "services/fasilitas_proyek.h"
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
#include "widgets/tabel_daftar.h"

namespace lotwise {

namespace {

// Removes a part from its layout and lets it go.
void buang(QVBoxLayout *lapis, QPointer<QWidget> &w)
{
    // The part may be absent already, for instance the list header when no unit matched the last
    // time.
    if (!w)
        return;
    lapis->removeWidget(w);
    w->hide();
    // Out of the tree at once, so that nothing finds the old part before it is deleted.
    w->setParent(nullptr);
    // Deferred because the call often comes from inside the part itself: a tap on a summary tile
    // sets a filter, which rebuilds the content while that tile's handler is still running.
    // Deleting it directly would pull the object from under its own call.
    w->deleteLater();
    w = nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------

KontenShell *TeknikScreen::halaman(const UserSession &session, std::optional<QString> proyekId)
{
    return new KontenShell(Hal::teknik, new TeknikScreen(session, std::move(proyekId)));
}

// _api is made from the member _session, since the parameter has been moved from by then. This
// needs _session to be declared before _api.
TeknikScreen::TeknikScreen(UserSession session, std::optional<QString> proyekId, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _api(std::make_shared<KaveraApi>(_session))
    , _master(std::make_unique<MasterData>(_api))
    , _awal(std::move(proyekId))
{
    setObjectName(QStringLiteral("teknikScreen"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Must come before the notifiers and _perbarui(), which use the layout and the filter bar
    // created here.
    _bangun();
    // The facility parts follow the project's facility state as it loads and as the panel saves.
    _pantauFasilitas = FasilitasProyek::status.addNotifier([this] { _perbaruiIsi(); });
    // Rebuilding the content is enough for a facility change: aktif() lists the chosen filters and
    // does not read the facility state.
    _pantauGalatFasilitas = FasilitasProyek::galat.addNotifier([this] { _perbaruiIsi(); });
    _perbarui();
    QPointer<TeknikScreen> hidup(this);
    MasterData *master = _master.get();
    _h->muatProyek([master] { return master->proyekAkses(); }, _awal,
                   [hidup] {
                       if (hidup)
                           hidup->_perbarui();
                   });
}

// Defaulted here, where master_data.h is included, because destroying a unique_ptr needs the
// complete type.
TeknikScreen::~TeknikScreen() = default;

// ---- load

QCoro::Task<void> TeknikScreen::_jalankan(int generasi, QString proyekId)
{
    // The page can be deleted while the request is under way, so no member may be touched after
    // the co_await until hidup has been checked. The local copy of _api keeps the client alive
    // until then, and the parameters are taken by value so that the coroutine owns them.
    QPointer<TeknikScreen> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    // After the try block exactly one of the two is set: the rows on success, the message on an
    // exception.
    std::optional<QList<ProgresUnit>> data;
    std::optional<QString> galat;
    try {
        QCoro::Task<QList<ProgresUnit>> t = api->fetchProgresUnit(proyekId);
        data = co_await std::move(t);
    } catch (...) {
        galat = pesanGalat(std::current_exception(), QStringLiteral("Terjadi kesalahan saat memuat."));
    }
    // A load replaced by a project change or a reload is dropped whole: neither its rows nor
    // its time reach the screen.
    if (!hidup)
        co_return;
    // Example: load 1 is under way when a project change starts load 2. When 1 returns, 1 differs
    // from 2, so it is counted and dropped. _berjalan stays true, because load 2 is still running.
    if (_generasi != generasi) {
        ++_jumlahDibuang;
        co_return;
    }
    _berjalan = false;
    _galat = galat;
    // The index is made from the rows, so it is emptied before they are replaced and filled again
    // only from the new ones. After a failure both are empty.
    _indeks.clear();
    if (data) {
        _data = std::move(data);
        _indeks = indeksTeknik(*_data);
        _h->tandaiDimuat();
    } else {
        _data.reset();
        // The failure panel shows no rows: no update time is named over it.
        _h->setDimuat(std::nullopt);
    }
    // The count and the widgets are up to date before selesaiMuat is emitted, so whoever listens
    // finds the finished page.
    ++_jumlahSelesai;
    _perbarui();
    emit selesaiMuat();
}

void TeknikScreen::segarkan()
{
    if (!_proyekId)
        return;
    // The new number turns any load still under way into an outdated one, so calling this again
    // during a load is allowed and the last call wins.
    ++_generasi;
    _dimulai = true;
    _berjalan = true;
    FasilitasProyek::muat(_api, *_proyekId);
    // Shows the busy state before the request starts. The present rows stay on screen until the
    // result replaces them.
    _perbarui();
    // The task is not awaited: a QCoro task starts at once and goes on after its handle is
    // dropped. Failures of the request are caught inside it and become _galat.
    _jalankan(_generasi, *_proyekId);
}

void TeknikScreen::pilihProyek(const QString &id)
{
    // Choosing the same project again does not reload it; that is left to segarkan().
    if (_proyekId == id)
        return;
    _proyekId = id;
    _h->pilihId(id);
    // Cluster names come from the project's own rows, so the old choice may match nothing in the
    // new project. The other filters are kept.
    _cluster.reset();
    segarkan();
}

// ---- filters

void TeknikScreen::_ubah(const std::function<void()> &ubah)
{
    // The change runs first, then a single refresh. Several fields set in one call, as in
    // hapusSemua(), therefore cost one rebuild.
    ubah();
    _perbarui();
}

void TeknikScreen::setSaring(SaringBangun s)
{
    _ubah([&] { _saring = s; });
}

void TeknikScreen::setSaringFasilitas(SaringFasilitas s)
{
    _ubah([&] { _saringFasilitas = s; });
}

void TeknikScreen::setUrut(UrutBangun u)
{
    _ubah([&] { _urut = u; });
}

void TeknikScreen::setCluster(std::optional<QString> cluster)
{
    _ubah([&] { _cluster = std::move(cluster); });
}

void TeknikScreen::setCari(const QString &teks)
{
    // Compared after trimming, so a space typed after "A1" does not rebuild the list.
    const QString t = teks.trimmed();
    if (t == _cari)
        return;
    _ubah([&] { _cari = t; });
}

void TeknikScreen::setPerSpk(bool perSpk)
{
    _ubah([&] { _perSpk = perSpk; });
}

void TeknikScreen::setRekapBuka(bool buka)
{
    // Only remembered for the next rebuild. The card animates itself, and a refresh here would
    // replace it in the middle of the movement.
    _rekapBuka = buka;
}

void TeknikScreen::klikKolomSpk(int kolom)
{
    // klik() returns the next sort state for the clicked column, and the rebuild gives it to both
    // the new header and the grouping.
    _ubah([&] { _urutSpk = _urutSpk.klik(kolom); });
}

void TeknikScreen::klikKolomUnit(int kolom)
{
    _ubah([&] { _urutUnit = _urutUnit.klik(kolom); });
}

void TeknikScreen::hapusSemua()
{
    // Returns the filters, the order and the view to their defaults. The search text and the
    // column sorting of the two tables are left alone.
    _ubah([&] {
        _cluster.reset();
        _saring = SaringBangun::semua;
        _saringFasilitas = SaringFasilitas::semua;
        _urut = UrutBangun::blok;
        _perSpk = true;
    });
}

QList<FilterAktif> TeknikScreen::aktif()
{
    // Lists what differs from the defaults, each with the callback that undoes it. The view is
    // always listed: "Per SPK" is the default and has an empty callback, while "Per unit" can be
    // removed.
    QPointer<TeknikScreen> hidup(this);
    QList<FilterAktif> h;
    if (_cluster)
        h.append({judulKapital(*_cluster), [hidup] {
                      if (hidup)
                          hidup->setCluster(std::nullopt);
                  }});
    if (_saring != SaringBangun::semua)
        h.append({saring::label(_saring), [hidup] {
                      if (hidup)
                          hidup->setSaring(SaringBangun::semua);
                  }});
    if (_saringFasilitas != SaringFasilitas::semua)
        h.append({saring::label(_saringFasilitas), [hidup] {
                      if (hidup)
                          hidup->setSaringFasilitas(SaringFasilitas::semua);
                  }});
    if (_urut != UrutBangun::blok)
        h.append({QStringLiteral("Urut: ") + saring::label(_urut), [hidup] {
                      if (hidup)
                          hidup->setUrut(UrutBangun::blok);
                  }});
    if (_perSpk)
        h.append({QStringLiteral("Per SPK"), {}});
    else
        h.append({QStringLiteral("Per unit"), [hidup] {
                      if (hidup)
                          hidup->setPerSpk(true);
                  }});
    return h;
}

QList<BagianFilter> TeknikScreen::bagian()
{
    // Each section is a function that makes its widget when called, so the chips show the filters
    // and counts of that moment and not those of this call.
    QPointer<TeknikScreen> hidup(this);
    QList<BagianFilter> h;
    // With fewer than two clusters there is nothing to choose between, so the section is left out.
    if (daftarCluster().size() >= 2)
        h.append({QStringLiteral("Cluster"), [hidup]() -> QWidget * {
                      auto *d = new DeretChip;
                      if (!hidup || !hidup->_data)
                          return d;
                      d->setObjectName(QStringLiteral("teknik.filter.cluster"));
                      // These counts cover all loaded rows whatever the other filters are: the
                      // figure on a cluster chip does not change with the status or the search.
                      QHash<QString, qint64> n;
                      for (const ProgresUnit &u : std::as_const(*hidup->_data))
                          ++n[u.teks("sprop_cluster")];
                      d->tambah(new ChipPil(
                          QStringLiteral("Semua"), !hidup->_cluster,
                          [hidup] {
                              if (hidup)
                                  hidup->setCluster(std::nullopt);
                          },
                          ribuan(hidup->_data->size())));
                      for (const QString &c : hidup->daftarCluster())
                          d->tambah(new ChipPil(
                              judulKapital(c), hidup->_cluster == c,
                              [hidup, c] {
                                  if (hidup)
                                      hidup->setCluster(c);
                              },
                              ribuan(n.value(c))));
                      return d;
                  }});
    h.append({QStringLiteral("Status"), [hidup]() -> QWidget * {
                  auto *d = new DeretChip;
                  if (!hidup)
                      return d;
                  d->setObjectName(QStringLiteral("teknik.filter.status"));
                  // Computed once for all the chips, since himpunan() runs the whole filter on
                  // each call.
                  const HimpunanTeknik set = hidup->himpunan();
                  for (SaringBangun s : saring::semuaBangun()) {
                      const qint64 n = set.jumlah(s);
                      d->tambah(new ChipPil(
                          saring::label(s), hidup->_saring == s,
                          [hidup, s] {
                              if (hidup)
                                  hidup->setSaring(s);
                          },
                          ribuan(n)));
                  }
                  return d;
              }});
    h.append({QStringLiteral("Fasilitas"), [hidup]() -> QWidget * {
                  auto *d = new DeretChip;
                  if (!hidup)
                      return d;
                  d->setObjectName(QStringLiteral("teknik.filter.fasilitas"));
                  const QList<const ProgresUnit *> set = hidup->bebasFasilitas();
                  const std::shared_ptr<const PetaFasilitas> peta = FasilitasProyek::status.value();
                  for (SaringFasilitas s : saring::semuaFasilitas()) {
                      // Stays unset until the facility map is loaded, so a chip shows no figure
                      // instead of a misleading 0.
                      std::optional<QString> jumlah;
                      if (peta)
                          jumlah = ribuan(std::count_if(set.begin(), set.end(), [&](const ProgresUnit *u) {
                              return saring::cocok(s, *u, peta.get());
                          }));
                      d->tambah(new ChipPil(
                          saring::label(s), hidup->_saringFasilitas == s,
                          [hidup, s] {
                              if (hidup)
                                  hidup->setSaringFasilitas(s);
                          },
                          jumlah));
                  }
                  return d;
              }});
    h.append({QStringLiteral("Urutkan"), [hidup]() -> QWidget * {
                  QStringList pilihan;
                  for (UrutBangun u : saring::semuaUrut())
                      pilihan << saring::label(u);
                  auto *s = new SegmenPil(pilihan, hidup ? saring::label(hidup->_urut) : QString(),
                                          [hidup](const QString &t) {
                                              if (!hidup)
                                                  return;
                                              // The control hands back the label, so the order is
                                              // found by comparing labels. They must differ from
                                              // one another, or one click would set more than one
                                              // order.
                                              for (UrutBangun u : saring::semuaUrut())
                                                  if (saring::label(u) == t)
                                                      hidup->setUrut(u);
                                          });
                  s->setObjectName(QStringLiteral("teknik.filter.urut"));
                  return s;
              }});
    h.append({QStringLiteral("Tampilan"), [hidup]() -> QWidget * {
                  // The label is the key here too: the comparison in the callback must use the
                  // very text of the first option, and any other text means the view by unit.
                  auto *s =
                      new SegmenPil({QStringLiteral("Per SPK"), QStringLiteral("Per unit")},
                                    hidup && !hidup->_perSpk ? QStringLiteral("Per unit") : QStringLiteral("Per SPK"),
                                    [hidup](const QString &t) {
                                        if (hidup)
                                            hidup->setPerSpk(t == QStringLiteral("Per SPK"));
                                    });
                  s->setObjectName(QStringLiteral("teknik.filter.tampilan"));
                  return s;
              }});
    return h;
}

// ---- derived values

HimpunanTeknik TeknikScreen::himpunan() const
{
    // Computed anew on each call. The lists hold pointers to units, not copies, so use them at
    // once and do not keep them beyond the next load. The shared pointer returned by
    // status.value() lives until the end of the return statement, which keeps the map valid during
    // the filtering.
    if (!_data)
        return {};
    return saringTeknik(_indeks, {_saring, _saringFasilitas, _cluster, _cari}, FasilitasProyek::status.value().get());
}

QList<const ProgresUnit *> TeknikScreen::bebasStatus() const
{
    return himpunan().bebasStatus;
}

QList<const ProgresUnit *> TeknikScreen::bebasFasilitas() const
{
    return himpunan().bebasFasilitas;
}

QList<const ProgresUnit *> TeknikScreen::tampil() const
{
    QList<const ProgresUnit *> t = himpunan().tampil;
    // The same sort call as in _perbaruiIsi(), so this order agrees with the list on screen in the
    // view by unit.
    urutkanTampil(t, _urut, _perSpk, _urutUnit, FasilitasProyek::status.value().get());
    return t;
}

QStringList TeknikScreen::daftarCluster() const
{
    // The set removes duplicates and the sort gives a stable order, which a QSet does not have.
    // Rows with "B", "A", "B" and an empty cluster give "A", "B".
    QSet<QString> s;
    if (_data)
        for (const ProgresUnit &u : *_data) {
            const QString c = u.teks("sprop_cluster");
            if (!c.isEmpty())
                s.insert(c);
        }
    QStringList h(s.begin(), s.end());
    std::sort(h.begin(), h.end());
    return h;
}

void TeknikScreen::rincian(std::optional<QString> spk, QList<ProgresUnit> unit, std::optional<ProgresUnit> awal)
{
    // The dialog needs a project id. From an SPK row comes the whole group with no initial unit,
    // from a unit row that unit both as the list and as the initial one.
    if (!_proyekId)
        return;
    DialogProgres::buka(this, std::move(spk), std::move(unit), std::move(awal), _api, *_proyekId);
}

// ---- building

void TeknikScreen::_bangun()
{
    HalamanDaftar::Opsi opsi;
    opsi.awalan = QStringLiteral("teknik");
    opsi.pesanMuat = QStringLiteral("Memuat progres pembangunan");
    opsi.awalSubjudul = QStringLiteral("Progres pembangunan unit");
    opsi.tegakSelalu = true;
    opsi.atasSempit = 28;
    opsi.bawah = 0;
    _h = new HalamanDaftar(this, _session, std::move(opsi));
    QPointer<TeknikScreen> hidup(this);
    _h->setKeadaan([hidup] {
        HalamanDaftar::Keadaan k;
        if (!hidup)
            return k;
        k.memuat = hidup->memuat();
        // False only while a load for a chosen project is under way; before a project is chosen it
        // is true.
        k.bisaMuatUlang = !(hidup->_berjalan && hidup->_proyekId);
        return k;
    });
    _h->pasangJudul(QStringLiteral("Teknik"), [hidup] {
        if (hidup)
            hidup->segarkan();
    });

    PickerField *proyek = _h->buatFieldProyek([hidup](const Proyek &p) {
        if (hidup)
            hidup->pilihProyek(p.id);
    });
    auto *cari = new KolomCari(QStringLiteral("teknik.cari"), QStringLiteral("Blok, tipe, mandor, SPK, LOT"),
                               [hidup](const QString &t) {
                                   if (hidup)
                                       hidup->setCari(t);
                               });
    _editCari = cari->edit();
    _bar = new BarFilter(
        {proyek, cari}, {2, 3}, [hidup] { return hidup ? hidup->bagian() : QList<BagianFilter>(); }, aktif(),
        [hidup] {
            if (hidup)
                hidup->hapusSemua();
        });
    _bar->setObjectName(QStringLiteral("teknik.filter"));
    _h->tambah(_bar, 1, QStringLiteral("teknik.filter"), 16);

    // Summary, recap, list header and list: rebuilt with the state.
    _tempat = new QWidget;
    _tempat->setObjectName(QStringLiteral("teknik.tempat"));
    _tempat->setAttribute(Qt::WA_TranslucentBackground);
    _lapisTempat = new QVBoxLayout(_tempat);
    _lapisTempat->setContentsMargins(0, 0, 0, 0);
    _lapisTempat->setSpacing(0);
    _h->lapis()->addWidget(_tempat);
    // Takes up the spare height, so short content stays at the top.
    _h->lapis()->addStretch(1);

    connect(_h->gulir()->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int nilai) {
        const QScrollBar *sb = _h->gulir()->verticalScrollBar();
        // More rows are added once less than one screen is left below. With a maximum of 3000 and
        // a viewport of 800 this starts at 2200, before the user reaches the end.
        if (nilai >= sb->maximum() - _h->gulir()->viewport()->height())
            tambahBaris();
    });
}

void TeknikScreen::_perbarui()
{
    _perbaruiJudul();
    _h->perbaruiFieldProyek();
    QPointer<TeknikScreen> hidup(this);
    // The bar gets a new list of active filters each time, as it does not read the filter fields
    // itself.
    _bar->perbarui(aktif(), [hidup] {
        if (hidup)
            hidup->hapusSemua();
    });
    _perbaruiIsi();
    _h->lapisan()->setSibuk(_berjalan);
}

void TeknikScreen::_perbaruiJudul()
{
    _h->perbaruiJudul();
}

void TeknikScreen::_perbaruiIsi()
{
    QPointer<TeknikScreen> hidup(this);
    // The old parts go first, since the new ones are added to the same layout in order from the
    // top.
    buang(_lapisTempat, _ringkasan);
    buang(_lapisTempat, _rekap);
    buang(_lapisTempat, _kepala);
    buang(_lapisTempat, _konten);
    // What is left are the spacings between the parts, which are layout items without a widget.
    // Left in place, they would add up with each rebuild.
    while (QLayoutItem *item = _lapisTempat->takeAt(0))
        delete item;
    // The row pointers and the list layout belong to the content just removed. With _lapisDaftar
    // null, a scroll event cannot add rows until a new list exists.
    _baris.clear();
    _antre.clear();
    _lapisDaftar = nullptr;

    const bool adaBaris = _data && !_data->isEmpty();
    HimpunanTeknik set = himpunan();
    urutkanTampil(set.tampil, _urut, _perSpk, _urutUnit, FasilitasProyek::status.value().get());
    const QList<const ProgresUnit *> &t = set.tampil;
    GayaMuncul gm;
    gm.jarak = 18;

    // Depends on the loaded rows, not on the filtered ones: when a filter matches nothing, the
    // tiles must remain so that the user can undo it there.
    if (adaBaris) {
        teknik::Masukan m;
        m.set = set;
        m.saring = _saring;
        m.saringFasilitas = _saringFasilitas;
        m.rekapBuka = _rekapBuka;
        m.setSaring = [hidup](SaringBangun s) {
            if (hidup)
                hidup->setSaring(s);
        };
        m.setSaringFasilitas = [hidup](SaringFasilitas s) {
            if (hidup)
                hidup->setSaringFasilitas(s);
        };
        m.muatFasilitas = [hidup] {
            if (hidup && hidup->_proyekId)
                FasilitasProyek::muat(hidup->_api, *hidup->_proyekId);
        };
        m.setRekapBuka = [hidup](bool buka) {
            if (hidup)
                hidup->setRekapBuka(buka);
        };
        // The narrow cards bring their own room for the shadow.
        QWidget *r = _h->sempit() ? teknik::ringkasanHp(m) : HalamanDaftar::rataKartu(teknik::ringkasanLebar(m));
        _ringkasan = new Muncul(r, 2, _tempat, QStringLiteral("teknik.ringkasan"), true, gm);
        _lapisTempat->addWidget(_ringkasan);
        _lapisTempat->addSpacing(16);
        _rekap = new Muncul(HalamanDaftar::rataKartu(teknik::rekapPekerjaan(m)), 3, _tempat,
                            QStringLiteral("teknik.rekap"), true, gm);
        _lapisTempat->addWidget(_rekap);
        _lapisTempat->addSpacing(16);
    }

    if (!t.isEmpty()) {
        auto *k = new QWidget;
        k->setAttribute(Qt::WA_TranslucentBackground);
        auto *v = new QVBoxLayout(k);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(8);
        if (_perSpk) {
            // Counts distinct SPK numbers and skips units without one, while the unit figure
            // includes them. Three units with "A", "A" and none read "1 SPK · 3 unit".
            QSet<QString> spk;
            for (const ProgresUnit *u : t)
                if (!u->spk().isEmpty())
                    spk.insert(u->spk());
            auto *baris = new TeksTema(ribuan(spk.size()) + QStringLiteral(" SPK · ") + ribuan(t.size()) +
                                           QStringLiteral(" unit  ·  ") +
                                           (_h->sempit() ? QStringLiteral("ketuk") : QStringLiteral("klik")) +
                                           QStringLiteral(" SPK untuk melihat unitnya"),
                                       GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder, 1));
            baris->setObjectName(QStringLiteral("teknik.kepalaSpk"));
            v->addWidget(baris);
            auto *kd = new KepalaDaftar(kolomSpkBangun(), {}, false, _urutSpk, [hidup](int i) {
                if (hidup)
                    hidup->klikKolomSpk(i);
            });
            kd->setObjectName(QStringLiteral("tabel"));
            v->addWidget(kd);
        } else {
            auto *kd = new KepalaDaftar(kolomUnitBangun(int(t.size())), {}, false, _urutUnit, [hidup](int i) {
                if (hidup)
                    hidup->klikKolomUnit(i);
            });
            kd->setObjectName(QStringLiteral("tabel"));
            v->addWidget(kd);
        }
        _kepala = HalamanDaftar::rataKartu(k);
        _lapisTempat->addWidget(_kepala);
    }

    const auto coba = [hidup] {
        if (hidup)
            hidup->segarkan();
    };
    QWidget *isi = nullptr;
    // The order of the cases matters. Failure comes first, as it also has no rows; then the empty
    // space while loading or without a project; then the list; and last the message for no rows,
    // which would be wrong during a load.
    if (_galat && !_data) {
        isi = new PesanLaporan(QStringLiteral("cloud_off"), QStringLiteral("Gagal memuat progres pembangunan"), *_galat,
                               coba);
        isi->setObjectName(QStringLiteral("teknik.gagal"));
        isi = HalamanDaftar::rataKartu(isi);
    } else if (!adaBaris && (memuat() || !_proyekId)) {
        isi = new QWidget;
        isi->setAttribute(Qt::WA_TranslucentBackground);
        isi->setFixedHeight(120 + 2 * 60);
        isi->setObjectName(QStringLiteral("teknik.tunggu"));
    } else if (!t.isEmpty()) {
        isi = new QWidget;
        isi->setObjectName(QStringLiteral("teknik.daftar"));
        isi->setAttribute(Qt::WA_TranslucentBackground);
        _lapisDaftar = new QVBoxLayout(isi);
        _lapisDaftar->setContentsMargins(0, 0, 0, 40);
        _lapisDaftar->setSpacing(0);
        // The queue is filled in full with copies of the units, but no row widget is made yet. One
        // entry is an SPK group or a single unit, told apart by whether spk is set.
        if (_perSpk) {
            QList<ProgresUnit> nilai;
            nilai.reserve(t.size());
            for (const ProgresUnit *u : t)
                nilai.append(*u);
            for (const GrupUnitSpk &g : kelompokSpk(nilai, _urut, _urutSpk))
                _antre.append({g.spk, {}, g.unit});
        } else {
            for (const ProgresUnit *u : t)
                _antre.append({std::nullopt, {*u}, {}});
        }
    } else {
        const bool ada = adaBaris;
        isi = new PesanLaporan(QStringLiteral("search_off"),
                               ada ? QStringLiteral("Tidak ada yang cocok") : QStringLiteral("Belum ada data"),
                               ada ? QStringLiteral("Ubah kata kunci, cluster, atau status.")
                                   : QStringLiteral("Belum ada progres pembangunan di proyek ini."));
        isi->setObjectName(QStringLiteral("teknik.kosong"));
        isi = HalamanDaftar::rataKartu(isi);
    }
    _konten = isi;
    _lapisTempat->addWidget(isi);
    // Parts that were not built in this state are null and are passed over.
    for (QWidget *w : {_ringkasan.data(), _rekap.data(), _kepala.data(), _konten.data()})
        if (w)
            w->show();
    // Only the first batch is built here, so a large project does not pay for all its rows at each
    // filter change.
    if (_lapisDaftar)
        _tambahBaris(kBarisAwal);
    _h->tata();
}

void TeknikScreen::tambahBaris()
{
    _tambahBaris(int(_baris.size()) + kBarisTambah);
}

void TeknikScreen::_tambahBaris(int sampai)
{
    if (!_lapisDaftar)
        return;
    // sampai is the wanted total, not the number to add. With 30 rows built, 45 queued and a
    // target of 60, entries 30 to 44 are built; a further call then adds none.
    const int akhir = std::min<int>(sampai, int(_antre.size()));
    GayaMuncul gm;
    gm.jarak = 10;
    QPointer<TeknikScreen> hidup(this);
    for (int i = int(_baris.size()); i < akhir; ++i) {
        const Antre &a = _antre.at(i);
        // Measured against the whole queue and not the batch, so a row that merely ends a batch is
        // not treated as the end of the list.
        const bool terakhir = i == _antre.size() - 1;
        QWidget *w = nullptr;
        QString kunci;
        if (a.spk) {
            // Copied for the callback, because a refers into _antre, which the next rebuild
            // empties.
            const QList<ProgresUnit> unit = a.grup;
            kunci = QStringLiteral("spk-") + *a.spk;
            w = new GrupSpk(*a.spk, unit, terakhir, [hidup, spk = *a.spk, unit] {
                if (hidup)
                    hidup->rincian(spk, unit, std::nullopt);
            });
        } else {
            const ProgresUnit u = a.satu;
            kunci = u.propId();
            w = new BarisUnit(u, terakhir, false, [hidup, u] {
                if (hidup)
                    hidup->rincian(std::nullopt, {u}, u);
            });
        }
        // The size of _baris is also the index of the next entry to build, so each entry must add
        // exactly one widget here.
        _baris.append(w);
        // A narrow row is a card with its own room for the shadow.
        auto *m = new Muncul(_h->sempit() ? w : HalamanDaftar::rataKartu(w), i + 4, _konten,
                             QStringLiteral("teknik.baris.") + kunci, i < kBarisAnimasi, gm);
        _lapisDaftar->addWidget(m);
        m->show();
    }
}

void TeknikScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // A true result leads to a full rebuild, because the choice between narrow and wide summaries
    // and row wrappers is made only while building.
    if (_h->ukurUlang())
        _perbarui();
    _h->tata();
}

} // namespace lotwise
