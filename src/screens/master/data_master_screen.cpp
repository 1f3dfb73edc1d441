/*
 * Shows one master-data page: tabs, an optional project filter, a search field and a sortable
 * table whose rows open a detail or form dialog. Loaded lists sit in _cache under a key of tab and
 * project; _muat creates or renews an entry, _baca fills it asynchronously, and the view is drawn
 * from whichever entry the current key names. Searching and sorting work on positions in the
 * loaded rows, not on copies of them, so anything derived from a load is dropped when its rows are
 * replaced. State changes first, then _muat, then _perbarui, which redraws the header and hands
 * the content area to _perbaruiKonten. Coroutines and callbacks hold a QPointer to the screen and
 * check it before use, since they can outlive it.
 */
#include "screens/master/data_master_screen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "screens/halaman/halaman_daftar.h"
#include "screens/master/dialog_form.h"
#include "screens/master/dialog_rincian.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/kerangka_halaman.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_field.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/menu_isian.h"
#include "widgets/motion.h"
#include "widgets/tabel_urut.h"

namespace lotwise {

namespace {

const QString kStrip = QStringLiteral("–");

// Starts a task from code that cannot await it. The task moves into this coroutine's own frame, so
// callers may drop the returned Task while the work goes on.
QCoro::Task<void> jalankan(QCoro::Task<void> t)
{
    co_await std::move(t);
}

// The sort value of a row in a column: the column's own, else its text naturally (absent when
// empty).
NilaiUrut nilaiUrutKolom(const KolomMaster &k, const RekMaster &r)
{
    // A column with its own sort function never falls back to its text: when that function gives
    // no value, the row sorts as absent even if the cell shows something.
    if (k.nilaiUrut) {
        const NilaiUrutMaster v = k.nilaiUrut(r);
        if (const double *d = std::get_if<double>(&v))
            return *d;
        if (const QString *s = std::get_if<QString>(&v))
            return TeksAlami{s->toUpper()};
        // This alternative is picked by its index, 3, not by type name, so reordering the types in
        // NilaiUrutMaster changes what is returned here.
        if (const auto *t = std::get_if<std::variant_alternative_t<3, NilaiUrutMaster>>(&v))
            return *t;
        return std::monostate{};
    }
    const QString s = k.nilai ? k.nilai(r) : QString();
    if (s.isEmpty())
        return std::monostate{};
    // Upper case makes the order ignore case: "jaya" and "JAYA" get the same sort value.
    return TeksAlami{s.toUpper()};
}

// The kept order of every loaded row by column k, made at its first use.
const QList<qsizetype> &urutanMuatan(DataMasterScreen::Muatan &m, const QList<KolomMaster> &kolom, int k, bool turun)
{
    // Each column has two slots, ascending at the even key and descending at the odd one: column 3
    // uses 6 and 7. The rows must be loaded, because m.baris is read without a check.
    const int kunci = k * 2 + (turun ? 1 : 0);
    auto it = m.tertata.find(kunci);
    if (it == m.tertata.end()) {
        const QList<RekMaster> &baris = *m.baris;
        QList<qsizetype> semua;
        semua.reserve(baris.size());
        for (qsizetype i = 0; i < baris.size(); ++i)
            semua.append(i);
        UrutTabel u;
        u.kolom = k;
        u.turun = turun;
        const KolomMaster &c = kolom.at(k);
        // Positions are sorted, not rows, so the kept order holds only while m.baris is unchanged.
        // The returned reference points into m.tertata and must not be kept across a change to
        // that container.
        it = m.tertata.insert(
            kunci, urutkan(semua, u, [&](qsizetype i, const QVariant &) { return nilaiUrutKolom(c, baris.at(i)); }));
    }
    return *it;
}

// A cell's texts: the column's value ("–" when empty) and its second line, when not empty.
std::pair<QString, std::optional<QString>> teksSel(const KolomMaster &c, const RekMaster &r)
{
    QString utama = c.nilai ? c.nilai(r) : QString();
    if (utama.isEmpty())
        utama = kStrip;
    std::optional<QString> kedua;
    if (c.nilaiKedua)
        if (QString s = c.nilaiKedua(r); !s.isEmpty())
            kedua = s;
    return {utama, kedua};
}

// The name is lowered first, so capitals in the stored name do not affect what judulKapital makes
// of it.
QString namaProyek(const QString &nama)
{
    return judulKapital(nama.toLower());
}

} // namespace

KontenShell *DataMasterScreen::halaman(const UserSession &session, Hal hal, std::optional<QString> proyekId)
{
    return new KontenShell(hal, new DataMasterScreen(session, hal, std::move(proyekId)));
}

// The order of the steps matters. _proyek is part of the cache key, so it is set before _muat; the
// widgets are built before it too, because a load that finishes at once calls _perbarui. A given
// `spek` takes the place of the one looked up for `hal`, and must outlive the screen, which keeps
// just the pointer.
DataMasterScreen::DataMasterScreen(UserSession session, Hal hal, std::optional<QString> proyekId,
                                   const SpekMaster *spek, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _hal(hal)
    , _spek(spek ? spek : spekMaster(hal))
    , _api(std::make_shared<KaveraApi>(_session))
{
    Q_ASSERT(_spek && !_spek->daftarTab.isEmpty());
    setObjectName(QStringLiteral("dataMasterScreen"));
    setAttribute(Qt::WA_TranslucentBackground);
    // On a page without a project filter the id passed in is ignored, so its cache keys end in an
    // empty project part.
    if (_spek->perProyek)
        _proyek = std::move(proyekId);
    _bangun();
    _muat();
    _perbarui();
    if (_spek->perProyek)
        jalankan(_muatProyek());
}

DataMasterScreen::~DataMasterScreen() = default;

// The index is clamped to the tab list, which must not be empty. The reference points into the
// spec, not into the screen.
const TabMaster &DataMasterScreen::tabKini() const
{
    return _spek->daftarTab.at(std::clamp<qsizetype>(_tab, 0, _spek->daftarTab.size() - 1));
}

// Tab 1 with project "p7" gives "1|p7", and without a project "1|". An empty project id would
// share that second key, which is why setProyek turns it into no project.
QString DataMasterScreen::kunci() const
{
    return QString::number(_tab) + u'|' + _proyek.value_or(QString());
}

// Null means that this tab and project have not been requested yet. The entry belongs to _cache,
// so the pointer is for immediate use, not for keeping across a write that drops entries.
const DataMasterScreen::Muatan *DataMasterScreen::muatan() const
{
    const auto it = _cache.constFind(kunci());
    return it == _cache.cend() ? nullptr : it->get();
}

// A key with no entry counts as loading. So does a reload whose earlier rows are still on show, so
// true does not mean that there is nothing to display.
bool DataMasterScreen::memuat() const
{
    const Muatan *m = muatan();
    return !m || m->memuat;
}

Tombol *DataMasterScreen::tombolMuatUlang() const
{
    return _h->tombolMuatUlang();
}

TeksTema *DataMasterScreen::subjudul() const
{
    return _h->subjudul();
}

UrutTabel DataMasterScreen::urut() const
{
    return _tabel ? _tabel->urut() : UrutTabel{};
}

// ---- loading

void DataMasterScreen::_muat(bool ulang)
{
    // Without `ulang` an existing entry is left alone, even one that failed or is still loading; a
    // failed list is tried again only through a forced reload.
    const QString k = kunci();
    std::shared_ptr<Muatan> &m = _cache[k];
    if (m && !ulang)
        return;
    if (!m)
        m = std::make_shared<Muatan>();
    // A reload keeps the earlier rows (or failure) on show until its own answer.
    m->memuat = true;
    // The number goes up before the project check, so an answer still on its way for this entry is
    // recognised as outdated whichever path is taken below.
    const int generasi = ++m->generasi;
    const TabMaster &t = tabKini();
    // A tab that needs a project makes no request without one. Its entry is settled as a loaded,
    // empty list, which stops the busy state; _perbaruiKonten then asks for a project instead of
    // reporting an empty list.
    if (t.butuhProyek && !_proyek) {
        m->memuat = false;
        m->baris = QList<RekMaster>();
        ++m->isiKe;
        m->tertata.clear();
        m->cari.clear();
        m->galat.reset();
        return;
    }
    jalankan(_baca(k, m, generasi, t, _proyek));
}

// The parameters are copies because they must survive the wait, during which the user may move to
// another tab or project. `tujuan` identifies the entry the load was started for, and `generasi`
// the attempt within it.
QCoro::Task<void> DataMasterScreen::_baca(QString k, std::shared_ptr<Muatan> tujuan, int generasi, TabMaster tab,
                                          std::optional<QString> proyek)
{
    QPointer<DataMasterScreen> hidup(this);
    const KlienMaster api = _api;
    std::optional<QList<RekMaster>> baris;
    std::optional<QString> galat;
    try {
        QCoro::Task<QList<RekMaster>> t = tab.muatDaftar(api, proyek);
        baris = co_await std::move(t);
    } catch (...) {
        galat = pesanGalat(std::current_exception(), QStringLiteral("Gagal memuat data."));
    }
    if (!hidup)
        co_return;
    const std::shared_ptr<Muatan> m = _cache.value(k);
    // A load replaced meanwhile (a reload of the same key, or a list dropped and read anew)
    // changes nothing.
    if (!m || m != tujuan || m->generasi != generasi)
        co_return;
    m->memuat = false;
    m->galat = galat;
    m->cari.clear();
    // The search texts are built once per load and run parallel to the rows: cari.at(i) belongs to
    // baris.at(i). cocok relies on the two lists having the same length.
    if (baris) {
        m->cari.reserve(baris->size());
        for (const RekMaster &r : std::as_const(*baris))
            m->cari.append(tab.teksCari(r));
        m->diperbarui = QDateTime::currentDateTime();
    }
    // After a failure `baris` is empty, so a failed reload also removes the rows that were kept on
    // show and leaves the error text in their place.
    m->baris = std::move(baris);
    // The new number tells the remembered matches and the table's sort function that their
    // positions belong to earlier rows. The kept sort orders go for the same reason.
    ++m->isiKe;
    m->tertata.clear();
    // An answer for a list no longer on show is stored without redrawing or signalling; going back
    // to it finds it in the cache.
    if (k == kunci()) {
        _perbarui();
        emit selesaiMuat();
    }
}

void DataMasterScreen::segarkan()
{
    _muat(true);
    _perbarui();
}

// A failed request changes nothing and shows no message: the project menu then offers just "Semua
// proyek", and the lists load independently of it.
QCoro::Task<void> DataMasterScreen::_muatProyek()
{
    QPointer<DataMasterScreen> hidup(this);
    const KlienMaster api = _api;
    QList<Proyek> daftar;
    try {
        QCoro::Task<QList<Proyek>> t = api->fetchProyekAkses();
        daftar = co_await std::move(t);
    } catch (...) {
        co_return;
    }
    if (!hidup)
        co_return;
    _proyekList = daftar;
    _perbarui();
}

// ---- derived values

QList<qsizetype> DataMasterScreen::cocok() const
{
    // Returns the positions of the matching rows in load order. The last result is reused while
    // the entry, its row number and the search text are the same, as one redraw asks for it more
    // than once.
    QList<qsizetype> h;
    const Muatan *m = muatan();
    if (!m || !m->baris)
        return h;
    if (_cocok && _cocok->muatan == m && _cocok->isiKe == m->isiKe && _cocok->cari == _cari)
        return _cocok->indeks;
    // Each word must occur somewhere in the row's text, in whatever order: "jaya pt" finds "pt
    // abadi jaya". An empty search has no words and matches every row. Only the search is lowered
    // here and the comparison respects case, so teksCari has to supply lower-case text.
    const QStringList kata = _cari.toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    h.reserve(m->baris->size());
    for (qsizetype i = 0; i < m->baris->size(); ++i) {
        const QString &teks = m->cari.at(i);
        if (std::all_of(kata.cbegin(), kata.cend(), [&teks](const QString &w) { return teks.contains(w); }))
            h.append(i);
    }
    _cocok = Cocok{m, m->isiKe, _cari, h};
    return h;
}

// The table's order counts within the matches, not within the loaded rows. With matches 2, 5, 9
// and table order 1, 0, 2 the result is rows 5, 2, 9.
QList<RekMaster> DataMasterScreen::tampil() const
{
    QList<RekMaster> h;
    const Muatan *m = muatan();
    if (!m || !m->baris)
        return h;
    const QList<qsizetype> c = cocok();
    if (_tabel && _tabTabel == _tab) {
        for (qsizetype k : _tabel->urutan())
            if (k >= 0 && k < c.size())
                h.append(m->baris->at(c.at(k)));
        // A shorter result means the table's order does not cover the present matches, so the rows
        // are given in load order instead.
        if (h.size() == c.size())
            return h;
        h.clear();
    }
    for (qsizetype i : c)
        h.append(m->baris->at(i));
    return h;
}

// With 12 matches out of 340 rows the text reads "12 … dari 340"; when every row matches, the
// total is left out.
QString DataMasterScreen::teksHitung() const
{
    const Muatan *m = muatan();
    const qsizetype semua = m && m->baris ? m->baris->size() : 0;
    const qsizetype n = cocok().size();
    QString teks = ribuan(n) + u' ' + tabKini().sebutan;
    if (n != semua)
        teks += QStringLiteral(" dari ") + ribuan(semua);
    return teks + QStringLiteral("  ·  ") + (_h->sempit() ? QStringLiteral("ketuk") : QStringLiteral("klik")) +
           QStringLiteral(" baris untuk rincian");
}

// ---- actions

void DataMasterScreen::setTab(int indeks)
{
    // The search text is kept, so it applies to the new tab as well. _perbarui has to follow
    // _muat, because a list already in the cache starts no load that would redraw the page.
    if (indeks < 0 || indeks >= _spek->daftarTab.size() || indeks == _tab)
        return;
    _tab = indeks;
    _muat();
    _perbarui();
}

void DataMasterScreen::setProyek(std::optional<QString> id)
{
    // The "Semua proyek" entry of the menu arrives as an empty id and becomes no project here,
    // before the comparison, so choosing it twice does nothing.
    if (id && id->isEmpty())
        id.reset();
    if (id == _proyek)
        return;
    _proyek = std::move(id);
    _muat();
    _perbarui();
}

void DataMasterScreen::setCari(const QString &teks)
{
    const QString t = teks.trimmed();
    if (t == _cari)
        return;
    // Searching filters rows already in memory, so only the content is redrawn and nothing is
    // requested.
    _cari = t;
    _perbaruiKonten();
}

void DataMasterScreen::klikKolom(int i)
{
    if (_tabel)
        _tabel->klikJudul(i);
}

// The detail dialog can end with a write, a wish to edit, or both. The lists are refreshed first,
// and the form then opens on the record the dialog returned rather than on the one passed in.
QCoro::Task<void> DataMasterScreen::rincian(RekMaster rek)
{
    QPointer<DataMasterScreen> hidup(this);
    QCoro::Task<HasilRincian> t = bukaRincian(this, _api, tabKini(), std::move(rek));
    const HasilRincian hasil = co_await std::move(t);
    if (!hidup)
        co_return;
    if (hasil.ditulis)
        _setelahTulis();
    if (hasil.jenis == HasilRincian::Jenis::ubah) {
        QCoro::Task<void> f = form(hasil.rek);
        co_await std::move(f);
    }
}

// Without a record the form is for a new one; the current project is passed along in both cases.
// Lists are read again only if the dialog reports a write.
QCoro::Task<void> DataMasterScreen::form(std::optional<RekMaster> rek)
{
    QPointer<DataMasterScreen> hidup(this);
    QCoro::Task<HasilForm> t = bukaForm(this, _api, tabKini(), std::move(rek), _proyek);
    const HasilForm hasil = co_await std::move(t);
    if (hidup && hasil.ditulis)
        _setelahTulis();
}

void DataMasterScreen::_setelahTulis()
{
    // One write can change what several lists show (a record and its projects, a type and its
    // weights), and a refused or lost one may have gone part of the way: every list of the page
    // is read again, the one on show at once, the others when they are shown.
    const QString kini = kunci();
    // An answer still on its way for a dropped list finds no matching entry in _baca and is
    // discarded, so rows read before the write cannot come back.
    for (auto it = _cache.begin(); it != _cache.end();)
        it = it.key() == kini ? std::next(it) : _cache.erase(it);
    segarkan();
}

// ---- building

void DataMasterScreen::_bangun()
{
    const TabMaster &t0 = _spek->daftarTab.first();
    HalamanDaftar::Opsi opsi;
    opsi.awalan = QStringLiteral("master");
    opsi.pesanMuat = QStringLiteral("Memuat data ") + t0.sebutan;
    opsi.awalSubjudul = QStringLiteral("Master data · ") + _spek->subjudul;
    opsi.atasSempit = 28;
    opsi.bawah = 0;
    opsi.tegakSelalu = true;
    // 16 under 720, 32 up to 1360, then what keeps the content at most 1296 wide.
    opsi.tepi = [](int lebar) {
        // The cases meet without a jump: at 1360 a margin of 32 leaves exactly 1296, 1361 still
        // gives 32, and 1600 gives 152 on each side.
        if (lebar < 720)
            return 16;
        if (lebar <= 1360)
            return 32;
        return (lebar - 1296) / 2;
    };
    _h = new HalamanDaftar(this, _session, std::move(opsi));
    QPointer<DataMasterScreen> hidup(this);
    _h->setKeadaan([hidup] {
        HalamanDaftar::Keadaan k;
        if (!hidup)
            return k;
        k.memuat = hidup->memuat();
        k.bisaMuatUlang = !hidup->memuat();
        return k;
    });

    // The labelled button and the round icon share this action; _perbarui shows at most one of
    // them, depending on the width and on whether the tab allows adding.
    const auto aksiTambah = [hidup] {
        if (hidup)
            jalankan(hidup->form(std::nullopt));
    };
    _tambah = new Tombol(QString(), aksiTambah, nullptr, GayaTombol::bawaan(), QStringLiteral("add"));
    _tambah->setObjectName(QStringLiteral("master.tambah"));
    _tambahIkon = new IkonBulat(QStringLiteral("add"), QString(), aksiTambah, true);
    _tambahIkon->setObjectName(QStringLiteral("master.tambahIkon"));
    _h->pasangJudul(
        _spek->judul,
        [hidup] {
            if (hidup)
                hidup->segarkan();
        },
        [this](const TombolMuatUlang &mu) {
            return QList<QWidget *>{mu.tombol, _tambah, mu.ikon, _tambahIkon};
        });

    // The numbers run on from the parts that are present: with tabs the segments, filter and
    // content get 1, 2 and 3; with a single tab the filter and content get 1 and 2.
    int urutan = 1;
    if (_spek->daftarTab.size() > 1) {
        _bangunSegmen();
        _h->tambahBarisSegmen(_segmen, urutan++, QStringLiteral("master.tab"), 14);
    }

    // `flex` runs parallel to `kontrol`, so a control and its share are added together; the
    // project field has 2 parts against 3 for the search.
    QList<QWidget *> kontrol;
    QList<int> flex;
    if (_spek->perProyek) {
        _fieldProyek = new PickerField(QStringLiteral("Proyek"), std::nullopt, QStringLiteral("Semua proyek"),
                                       QStringLiteral("apartment"), [hidup]() -> QCoro::Task<void> {
                                           if (!hidup)
                                               co_return;
                                           QCoro::Task<void> t = hidup->_bukaMenuProyek();
                                           co_await std::move(t);
                                       });
        _fieldProyek->setObjectName(QStringLiteral("master.proyek"));
        kontrol.append(_fieldProyek);
        flex.append(2);
    }
    auto *cari = new KolomCari(QStringLiteral("master.cari"), t0.petunjukCari, [hidup](const QString &t) {
        if (hidup)
            hidup->setCari(t);
    });
    _editCari = cari->edit();
    kontrol.append(cari);
    flex.append(3);
    auto *bar = new BarFilter(kontrol, flex, {}, {});
    bar->setObjectName(QStringLiteral("master.filter"));
    _h->tambah(bar, urutan, QStringLiteral("master.filter"), 16);

    auto *tempat = new QWidget;
    tempat->setObjectName(QStringLiteral("master.konten"));
    tempat->setAttribute(Qt::WA_TranslucentBackground);
    _lapisKonten = new QVBoxLayout(tempat);
    _lapisKonten->setContentsMargins(0, 0, 0, 0);
    _lapisKonten->setSpacing(10);
    _labelHitung = new TeksTema(QString(), GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder, 2), tempat);
    _labelHitung->setObjectName(QStringLiteral("master.hitung"));
    _lapisKonten->addWidget(HalamanDaftar::rataKartu(_labelHitung));
    GayaMuncul gm;
    gm.jarak = 18;
    _h->lapis()->addWidget(new Muncul(tempat, urutan + 1, _h->isi(), QStringLiteral("master.konten"), true, gm));
    _h->lapis()->addSpacing(40);
    _h->lapis()->addStretch(1);
}

void DataMasterScreen::_bangunSegmen()
{
    QStringList label;
    for (const TabMaster &t : _spek->daftarTab)
        label.append(t.label);
    QPointer<DataMasterScreen> hidup(this);
    // The control reports a label, which is turned back into the first tab index that carries it.
    // Labels within one spec therefore have to differ, or the later tab could not be opened.
    _segmen = new SegmenPil(label, tabKini().label, [hidup](const QString &l) {
        if (!hidup)
            return;
        for (qsizetype i = 0; i < hidup->_spek->daftarTab.size(); ++i)
            if (hidup->_spek->daftarTab.at(i).label == l) {
                hidup->setTab(int(i));
                return;
            }
    });
    _segmen->setObjectName(QStringLiteral("master.tab"));
}

QCoro::Task<void> DataMasterScreen::_bukaMenuProyek()
{
    if (!_fieldProyek)
        co_return;
    // The first entry has an empty id, which setProyek reads as no project. Until the project list
    // has arrived it is the only entry.
    QList<PilihanMaster> pilihan{{QString(), QStringLiteral("Semua proyek")}};
    for (const Proyek &p : _proyekList.value_or(QList<Proyek>()))
        pilihan.append({p.id, namaProyek(p.nama)});
    QPointer<DataMasterScreen> hidup(this);
    if (MenuPil *m =
            bukaMenuIsian(_fieldProyek, entriPilihan(pilihan, _proyek.value_or(QString())), [hidup](const QString &id) {
                if (hidup)
                    hidup->setProyek(id);
            }))
        m->setObjectName(QStringLiteral("master.menuProyek"));
    co_return;
}

void DataMasterScreen::_perbarui()
{
    const TabMaster &t = tabKini();
    const Muatan *m = muatan();
    // Only a load whose rows are shown names its time: that key's own.
    _h->setDimuat(m && m->baris ? m->diperbarui : std::nullopt);
    _h->perbaruiJudul();
    _h->lapisan()->setPesan(QStringLiteral("Memuat data ") + t.sebutan);
    // The busy state is also set during a reload, over the rows that stay on show.
    _h->lapisan()->setSibuk(memuat());
    const QString tambah = QStringLiteral("Tambah ") + judulKapital(t.sebutan);
    _tambah->setLabel(tambah);
    _tambahIkon->setTooltip(tambah);
    _tambah->setVisible(t.form.bolehTambah && !_h->sempit());
    _tambahIkon->setVisible(t.form.bolehTambah && _h->sempit());
    if (_segmen && _segmen->nilai() != t.label)
        _segmen->setNilai(t.label);
    if (_editCari)
        _editCari->setPlaceholderText(t.petunjukCari);
    // The name comes from the project list, so a project chosen before that list arrives reads
    // "Semua proyek" until _muatProyek calls this method again.
    if (_fieldProyek) {
        std::optional<QString> nama;
        for (const Proyek &p : _proyekList.value_or(QList<Proyek>()))
            if (_proyek && p.id == *_proyek)
                nama = namaProyek(p.nama);
        _fieldProyek->setNilai(nama.value_or(QStringLiteral("Semua proyek")));
    }
    _perbaruiKonten();
}

// Needs a load with rows, and `t` as positions in those rows. The table counts 0 to t.size() - 1,
// and `rows` turns such a number into a record through `posisi`.
void DataMasterScreen::_isiTabel(const std::shared_ptr<Muatan> &m, const QList<qsizetype> &t)
{
    const TabMaster &tab = tabKini();
    // The table holds its own handle on the rows on show (the loaded list, shared, and the
    // matches' positions in it): a tap opens the record it shows, whatever is loaded or sorted
    // meanwhile.
    const auto semua = std::make_shared<const QList<RekMaster>>(*m->baris);
    const auto posisi = std::make_shared<const QList<qsizetype>>(t);
    const auto rows = [semua, posisi](qsizetype i) -> const RekMaster & { return semua->at(posisi->at(i)); };
    const auto kolom = std::make_shared<const QList<KolomMaster>>(tab.kolom);
    QList<KolomUrut> kolomUrut;
    QList<TabelUrut::NilaiKolom> nilai;
    for (qsizetype k = 0; k < kolom->size(); ++k) {
        const KolomMaster &c = kolom->at(k);
        kolomUrut.append(KolomUrut{c.judul, std::max(1, c.lebar), c.kanan});
        nilai.append([rows, kolom, k](qsizetype i) { return nilaiUrutKolom(kolom->at(k), rows(i)); });
    }
    // The arrow column comes after the data columns and has no value function. Its index equals
    // kolom->size(), so the range check in `siap` gives no order for it.
    KolomUrut panah{QString(), 1, true};
    panah.lebar = 36;
    kolomUrut.append(panah);
    nilai.append(TabelUrut::NilaiKolom{});
    // A sort by a column goes through the load's kept order: the matches in the order of all
    // rows, in one pass.
    const std::weak_ptr<Muatan> simpan = m;
    const int isiKe = m->isiKe;
    TabelUrut::UrutanSiap siap = [simpan, isiKe, semua, posisi,
                                  kolom](const UrutTabel &u) -> std::optional<QList<qsizetype>> {
        const std::shared_ptr<Muatan> mu = simpan.lock();
        const int k = u.kolom.toInt();
        if (!mu || mu->isiKe != isiKe || !mu->baris || k < 0 || k >= kolom->size())
            return std::nullopt;
        const QList<qsizetype> &urutan = urutanMuatan(*mu, *kolom, k, u.turun);
        // `tempat` maps a loaded row to its place among the matches, or -1. With matches 1, 4, 6
        // and a full order of 6, 0, 4, 1 the result is 2, 1, 0. This avoids sorting again for each
        // new search.
        std::vector<qsizetype> tempat(std::size_t(semua->size()), -1);
        for (qsizetype p = 0; p < posisi->size(); ++p)
            tempat[std::size_t(posisi->at(p))] = p;
        QList<qsizetype> h;
        h.reserve(posisi->size());
        for (qsizetype i : urutan)
            if (const qsizetype p = tempat[std::size_t(i)]; p >= 0)
                h.append(p);
        return h;
    };
    // The cells are one TeksDua per column followed by the arrow. `isiUlang` relies on this count
    // and order, so the two have to change together.
    TabelUrut::SelBaris sel = [rows, kolom](qsizetype i) {
        const RekMaster &r = rows(i);
        QList<QWidget *> h;
        for (qsizetype k = 0; k < kolom->size(); ++k) {
            const KolomMaster &c = kolom->at(k);
            const auto [utama, kedua] = teksSel(c, r);
            h.append(
                new TeksDua(utama, kedua, c.kanan, k == 0 ? WarnaTema(&Tok::teks) : WarnaTema(&Tok::teksSekunder)));
        }
        h.append(new PanahBaris);
        return h;
    };
    // A row on screen shown again for another record keeps its cells and takes the new texts.
    TabelUrut::IsiUlang isiUlang = [rows, kolom](qsizetype i, const QList<QWidget *> &isi) {
        if (isi.size() != kolom->size() + 1)
            return false;
        const RekMaster &r = rows(i);
        for (qsizetype k = 0; k < kolom->size(); ++k) {
            auto *teks = qobject_cast<TeksDua *>(isi.at(k));
            if (!teks)
                return false;
            const auto [utama, kedua] = teksSel(kolom->at(k), r);
            teks->setTeks(utama, kedua);
        }
        return true;
    };
    QPointer<DataMasterScreen> hidup(this);
    TabelUrut::AksiBaris aksi = [hidup, rows, posisi](qsizetype i) {
        if (hidup && i >= 0 && i < posisi->size())
            jalankan(hidup->rincian(rows(i)));
    };
    // Within the same tab the table is kept, and its sort with it. Both functions over the new
    // rows are set before setData, so that none over the earlier rows is left when the data
    // change.
    if (_tabel && _tabTabel == _tab) {
        _tabel->setUrutanSiap(std::move(siap));
        _tabel->setIsiUlang(std::move(isiUlang));
        _tabel->setData(nilai, t.size(), sel, aksi);
        return;
    }
    if (_tabel) {
        _lapisKonten->removeWidget(_tabel);
        _tabel->hide();
        _tabel->deleteLater();
    }
    _tabTabel = _tab;
    // The master rows: the first 12 enter one after the other, from order 3.
    _tabel = new TabelUrut(kolomUrut, nilai, t.size(), sel, aksi, QStringLiteral("master.tabel"), nullptr,
                           MunculBaris{12, 3});
    _tabel->setUrutanSiap(std::move(siap));
    _tabel->setIsiUlang(std::move(isiUlang));
    _lapisKonten->addWidget(_tabel);
}

void DataMasterScreen::_perbaruiKonten()
{
    // The old widget is hidden at once but deleted later, because this method can run from inside
    // it: the retry button of the failure message leads here through segarkan.
    if (_konten) {
        _lapisKonten->removeWidget(_konten);
        _konten->hide();
        _konten->deleteLater();
        _konten = nullptr;
    }
    // Another tab's table (and its sort) goes with its tab.
    if (_tabel && _tabTabel != _tab) {
        _lapisKonten->removeWidget(_tabel);
        _tabel->hide();
        _tabel->deleteLater();
        _tabel = nullptr;
        _tabTabel = -1;
    }
    const TabMaster &tab = tabKini();
    const std::shared_ptr<Muatan> m = _cache.value(kunci());
    const QList<qsizetype> t = cocok();
    QPointer<DataMasterScreen> hidup(this);
    QWidget *isi = nullptr;
    bool tabel = false;
    // The order of the cases matters. Failure comes before waiting, so a retry keeps the error on
    // show until it is answered; the missing project comes before the empty list, because that
    // state is stored as a load without rows.
    if (m && m->galat && !m->baris) {
        auto *p = new PesanLaporan(QStringLiteral("cloud_off"), QStringLiteral("Gagal memuat data ") + tab.sebutan,
                                   *m->galat, [hidup] {
                                       if (hidup)
                                           hidup->segarkan();
                                   });
        p->setObjectName(QStringLiteral("master.gagal"));
        isi = HalamanDaftar::rataKartu(p);
    } else if (!m || (m->memuat && !m->baris)) {
        isi = new QWidget;
        isi->setAttribute(Qt::WA_TranslucentBackground);
        isi->setFixedHeight(160);
        isi->setObjectName(QStringLiteral("master.tunggu"));
    } else if (tab.butuhProyek && !_proyek) {
        auto *p = new PesanLaporan(QStringLiteral("apartment"), QStringLiteral("Pilih proyek dulu"),
                                   QStringLiteral("Data ini berbeda untuk tiap proyek. Pilih proyek di atas."));
        p->setObjectName(QStringLiteral("master.pilihProyek"));
        isi = HalamanDaftar::rataKartu(p);
    } else if (!t.isEmpty()) {
        _isiTabel(m, t);
        tabel = true;
    } else {
        // Rows without a match ask for another search word, while a load without rows says that
        // the list is empty.
        const bool ada = m->baris && !m->baris->isEmpty();
        auto *p = new PesanLaporan(
            QStringLiteral("search_off"),
            ada ? QStringLiteral("Tidak ada yang cocok") : QStringLiteral("Belum ada data ") + tab.sebutan,
            ada ? QStringLiteral("Ubah kata kunci pencarian.") : QStringLiteral("Daftar ini masih kosong."));
        p->setObjectName(QStringLiteral("master.kosong"));
        isi = HalamanDaftar::rataKartu(p);
    }
    // Visibility is set on the label's parent, which must hold nothing but the label, since hiding
    // the whole content area would hide the messages too.
    _labelHitung->parentWidget()->setVisible(tabel);
    if (tabel)
        _labelHitung->setTeks(teksHitung());
    // A table of the current tab is hidden rather than removed, so its sort survives a search that
    // finds nothing.
    if (_tabel)
        _tabel->setVisible(tabel);
    if (isi) {
        _konten = isi;
        _lapisKonten->addWidget(isi);
        // Qt does not show a child added to a visible parent at once, and a hidden widget takes no
        // room in a layout, so it is shown before the page is laid out.
        isi->show();
    }
    _h->tata();
}

void DataMasterScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The full refresh is needed when ukurUlang reports a change, because the choice of add button
    // and the wording of the count line depend on the narrow layout. The page is laid out again in
    // either case.
    if (_h->ukurUlang())
        _perbarui();
    _h->tata();
}

} // namespace lotwise
