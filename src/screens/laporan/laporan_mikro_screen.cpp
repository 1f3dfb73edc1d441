/*
 * Shows the units of one project as cards, filters and a paged table, in several modes, and
 * exports them to Excel. Choosing a project or refreshing goes through _muat() to _jalankan(),
 * which fills _saring, and _perbarui() then shows a message, the waiting panel or the body. Filter
 * actions change _f and end in _perbaruiIsi(), which filters once into _hasil and redraws the
 * parts from it. The project field outlives the body, so _simpanFieldProyek() must take it out
 * before _lepasIsi() forgets a body that is to be replaced.
 */
#include "screens/laporan/laporan_mikro_screen.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <exception>
#include <utility>

#include "screens/halaman/halaman_daftar.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "services/kolom_unit.h"
#include "services/peran.h"
#include "services/xlsx.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kartu.h"
#include "widgets/kartu_hitung.h"
#include "widgets/kolom_unit_parts.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_field.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/menu_isian.h"
#include "widgets/motion.h"
#include "widgets/pratinjau_pdf.h"
#include "widgets/snack.h"
#include "widgets/tabel_geser.h"
#include "widgets/tata_bungkus.h"

namespace lotwise {

namespace {

const QString kPesanMuat = QStringLiteral("Memuat data unit");

// The labels stand in the order of kSemuaMode. The segment's handler relies on it, turning the
// index of a label back into a mode.
QStringList labelMode()
{
    QStringList l;
    for (ModeLaporan m : kSemuaMode)
        l << label(m);
    return l;
}

// Decides three things together: whether the panel has the two progress fields, whether its footer
// has the note on the default ranges, and whether that footer stays visible without an active
// filter.
bool denganRentang(ModeLaporan m)
{
    return m == ModeLaporan::mikro || m == ModeLaporan::makro;
}

Qt::Alignment rataQt(RataSel r)
{
    switch (r) {
    case RataSel::kiri:
        return Qt::AlignLeft;
    case RataSel::tengah:
        return Qt::AlignHCenter;
    case RataSel::kanan:
        return Qt::AlignRight;
    }
    // Reached just for a value outside the enum; the switch covers the named ones.
    return Qt::AlignLeft;
}

// Empties a layout, deleting the widgets it holds.
void kosongkan(QLayout *l)
{
    // takeAt() hands over the item, so it has to be deleted here. The widgets are deleted at once,
    // so pointers to them must be cleared by the caller. A nested layout is its own item: it is
    // emptied first and then goes with the delete below.
    while (QLayoutItem *item = l->takeAt(0)) {
        if (QWidget *w = item->widget())
            delete w;
        else if (QLayout *anak = item->layout())
            kosongkan(anak);
        delete item;
    }
}

// Used for the cards' object names, such as "mikro.kartu.sp3k", and kept apart from the labels the
// user reads, so a new wording on screen does not change the names.
QString namaStatus(StatusMikro s)
{
    switch (s) {
    case StatusMikro::stock:
        return QStringLiteral("stock");
    case StatusMikro::cash:
        return QStringLiteral("cash");
    case StatusMikro::sp3k:
        return QStringLiteral("sp3k");
    case StatusMikro::prosesBank:
        return QStringLiteral("prosesBank");
    case StatusMikro::blbw:
        return QStringLiteral("blbw");
    case StatusMikro::bbl:
        return QStringLiteral("bbl");
    }
    return {};
}

// Returns its argument, so a new widget can be created, made transparent and assigned in one
// expression.
QWidget *bening(QWidget *w)
{
    w->setAttribute(Qt::WA_TranslucentBackground);
    return w;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Hooks

LaporanMikroScreen::Muat &LaporanMikroScreen::pemuat()
{
    // The replaceable read of the units. paksa comes through from _muat(): true from segarkan(),
    // false when a project is picked.
    static Muat f = [](const KaveraApi &api, const QString &proyekId, bool paksa) {
        return LaporanUnit::unit(api, proyekId, paksa);
    };
    return f;
}

LaporanMikroScreen::BacaProyek &LaporanMikroScreen::pembacaProyek()
{
    static BacaProyek f = [](UserSession s) { return InfoAkun::akses(s); };
    return f;
}

// ---------------------------------------------------------------------------------------------
// LaporanMikroScreen

KontenShell *LaporanMikroScreen::halaman(const UserSession &session, std::optional<QString> proyekId)
{
    return new KontenShell(Hal::mikro, new LaporanMikroScreen(session, std::move(proyekId)));
}

// _api is made from _session because the parameter has been moved from. The initialisers also read
// _f, so _session and _f have to be declared before the members that use them.
LaporanMikroScreen::LaporanMikroScreen(UserSession session, std::optional<QString> proyekId, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _api(std::make_shared<KaveraApi>(_session))
    , _proyekAwal(std::move(proyekId))
    , _teksMin(_f.progMinTeks)
    , _teksMaks(_f.progMaksTeks)
{
    setObjectName(QStringLiteral("laporanMikroScreen"));
    setAttribute(Qt::WA_TranslucentBackground);
    _sembunyi = kolom_unit::muatSembunyi(_f.mode);
    // _bangun() creates _hd, _segmen and _switcher, which _perbarui() uses without a check. The
    // project list is asked for last, when the page is able to show the outcome.
    _bangun();
    _perbarui();
    QPointer<LaporanMikroScreen> hidup(this);
    _hd->muatProyek([sesi = _session] { return pembacaProyek()(sesi); }, _proyekAwal,
                    [hidup] {
                        if (hidup)
                            hidup->_perbarui();
                    });
}

LaporanMikroScreen::~LaporanMikroScreen()
{
    // The fields go before the texts they edit.
    _lepasIsi();
    // Left to ~QWidget, the children would be deleted after this class's members, and the fields
    // would then outlive _teksMin and _teksMaks. They are deleted here by hand to keep the order.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    _teksMin.lepas();
    _teksMaks.lepas();
}

const std::optional<Proyek> &LaporanMikroScreen::proyek() const
{
    return _hd->proyek();
}

PickerField *LaporanMikroScreen::fieldProyek() const
{
    return _fieldProyek;
}

// There are two places for a message: the table's area when no unit matches, and the switcher
// after a failed load. In other states the answer is null, as the switcher's child is then no
// PesanLaporan.
PesanLaporan *LaporanMikroScreen::pesan() const
{
    if (_kosong)
        return _kosong;
    return _switcher ? qobject_cast<PesanLaporan *>(_switcher->anak()) : nullptr;
}

// ---- load

void LaporanMikroScreen::_muat(bool paksa)
{
    if (!_hd->proyek())
        return;
    // The count goes up before the new read starts, which makes an older read still under way
    // stale.
    ++_generasi;
    _memuat = true;
    _galat.reset();
    // Clearing this flag is what takes the old body off the page: _perbarui() below then shows the
    // waiting panel and drops the body, so units of the former project do not stay on show.
    _adaData = false;
    _saring.kosongkan();
    _hasil = {};
    _hd->setDimuat(std::nullopt);
    _hd->lapisan()->setPesan(kPesanMuat);
    _perbarui();
    // The id is passed by value, so the read keeps its own copy if another project is chosen
    // meanwhile.
    _jalankan(_generasi, _hd->proyek()->id, paksa);
}

QCoro::Task<void> LaporanMikroScreen::_jalankan(int generasi, QString proyekId, bool paksa)
{
    QPointer<LaporanMikroScreen> hidup(this);
    // The client lives as long as the read that was handed it.
    const std::shared_ptr<KaveraApi> api = _api;
    // Units and error stay in locals until the load has proved to be the newest. _adaData was
    // cleared by _muat(), so after a failure it is still false.
    std::optional<DataLaporanUnit> dimuat;
    std::optional<QString> galat;
    try {
        HasilBersama<DataLaporanUnit> h = pemuat()(*api, proyekId, paksa);
        DataLaporanUnit d = co_await h;
        dimuat = std::move(d);
    } catch (const ApiException &e) {
        // Handlers are tried in order. An ApiException is shown with its own message, another
        // standard exception with its what() text.
        galat = e.message;
    } catch (const std::exception &e) {
        galat = QString::fromUtf8(e.what());
    }
    // Only the newest load is shown.
    if (!hidup || generasi != _generasi)
        co_return;
    _memuat = false;
    _galat = galat;
    if (dimuat) {
        // The filter takes over the units before _adaData is set, as that flag lets _perbarui()
        // build a body that filters at once.
        _saring.muat(std::move(dimuat->daftar));
        _adaData = true;
        // The time shown is that of the data. Data marked offline is announced through the call
        // for a cached state, so the user can tell it from a fresh read.
        if (dimuat->offline)
            _hd->setDimuatCache(dimuat->waktu);
        else
            _hd->setDimuat(dimuat->waktu);
    }
    // Counted and drawn before the signal, so a listener finds the finished page. An overtaken
    // load returns earlier and does neither.
    ++_jumlahSelesai;
    _perbarui();
    emit selesaiMuat();
}

// Also the retry of the failure message. Without a project _muat() returns at once and nothing
// changes.
void LaporanMikroScreen::segarkan()
{
    _muat(true);
}

// The project must be set before _muat(), which reads it back from _hd. _namaProyek is kept for
// the name of the exported file.
void LaporanMikroScreen::pilihProyek(const Proyek &p)
{
    _hd->setProyek(p);
    _namaProyek = judulKapital(p.nama);
    _f.pilihProyek();
    _hd->perbaruiFieldProyek();
    _muat(false);
}

// ---- filters

void LaporanMikroScreen::_ubah()
{
    // The old page may not exist in the new result: with 50 rows a page, 230 units have pages 0 to
    // 4, but a filter that leaves 60 has just 0 and 1. Without a body the filter is merely stored
    // and applied when the body is built.
    _f.halaman = 0;
    if (_isi)
        _perbaruiIsi();
}

void LaporanMikroScreen::pilihMode(ModeLaporan m)
{
    // While this flag is set, the setters of the search and the range return at once. The texts
    // can then be written from _f without being taken for typing, which would redraw the page
    // halfway through the change.
    _membangun = true;
    _f.pilihMode(m);
    _teksMin.setTeks(_f.progMinTeks);
    _teksMaks.setTeks(_f.progMaksTeks);
    _membangun = false;
    // The hidden columns are stored per mode, so they are read again before the new body is built.
    _sembunyi = kolom_unit::muatSembunyi(m);
    if (_segmen->nilai() != label(m))
        _segmen->setNilai(label(m));
    // The filter panel differs per mode; the search field starts empty.
    if (_isi) {
        // First the project field is moved out, then the body is forgotten. _perbarui() finds no
        // body and builds one for the new mode.
        _simpanFieldProyek();
        _lepasIsi();
    }
    _perbarui();
}

// Serves both typing and calls from code. A text that differs from the field's is written into it
// with the flag set, so the change does not come back here. The filter gets the trimmed text while
// the field keeps what was typed: "lot 12 " searches for "lot 12".
void LaporanMikroScreen::setCari(const QString &teks)
{
    if (_membangun)
        return;
    if (_cari && _cari->edit()->text() != teks) {
        _membangun = true;
        _cari->edit()->setText(teks);
        _membangun = false;
    }
    _f.cari = teks.trimmed();
    _ubah();
}

// The text is stored as typed, without trimming or a check here, so an unfinished number stays in
// the field as it is. Writing it back is guarded as in setCari().
void LaporanMikroScreen::setProgMin(const QString &teks)
{
    if (_membangun)
        return;
    _f.progMinTeks = teks;
    if (_teksMin.teks() != teks) {
        _membangun = true;
        _teksMin.setTeks(teks);
        _membangun = false;
    }
    _ubah();
}

void LaporanMikroScreen::setProgMaks(const QString &teks)
{
    if (_membangun)
        return;
    _f.progMaksTeks = teks;
    if (_teksMaks.teks() != teks) {
        _membangun = true;
        _teksMaks.setTeks(teks);
        _membangun = false;
    }
    _ubah();
}

// No value means all clusters; the same holds for the type, subcategory and status below.
void LaporanMikroScreen::pilihCluster(std::optional<QString> v)
{
    _f.cluster = std::move(v);
    _ubah();
}

void LaporanMikroScreen::pilihTipe(std::optional<QString> v)
{
    _f.tipe = std::move(v);
    _ubah();
}

void LaporanMikroScreen::pilihSubkategori(std::optional<QString> v)
{
    _f.subkategori = std::move(v);
    _ubah();
}

void LaporanMikroScreen::pilihStatus(std::optional<StatusMikro> s)
{
    _f.status = s;
    _ubah();
}

// Unlike pilihStatus(), which sets the status as given, a tap on a card leaves it to the filter
// state to decide what the tap means. The card without a status passes none.
void LaporanMikroScreen::ketukKartu(std::optional<StatusMikro> s)
{
    _f.ketukKartu(s);
    _ubah();
}

// Does not go through _ubah(), so what becomes of the page number on a new sort is up to
// _f.klikJudul().
void LaporanMikroScreen::klikJudul(const QString &kunci)
{
    _f.klikJudul(kunci);
    if (_isi)
        _perbaruiIsi();
}

// Pages count from 0. This too must bypass _ubah(), which would put the page straight back to the
// first.
void LaporanMikroScreen::setHalaman(int h)
{
    _f.halaman = h;
    if (_isi)
        _perbaruiIsi();
}

void LaporanMikroScreen::resetFilter()
{
    // The flag holds back the handlers of the three fields, so the reset causes one redraw at the
    // end. The range fields take what _f.reset() has left in the filter, which need not be empty.
    _membangun = true;
    _f.reset();
    _teksMin.setTeks(_f.progMinTeks);
    _teksMaks.setTeks(_f.progMaksTeks);
    if (_cari)
        _cari->edit()->clear();
    _membangun = false;
    _ubah();
}

// The set names the columns that are hidden, not those that are shown.
void LaporanMikroScreen::aturKolom(const QSet<QString> &sembunyi)
{
    _sembunyi = sembunyi;
    if (_isi)
        _perbaruiIsi();
    // Stored after the redraw; a store that fails keeps the choice on the page all the same.
    kolom_unit::simpanSembunyi(_f.mode, sembunyi);
}

// Kept in _legal, from which a rebuilt toolbar takes its state, so the choice survives a change of
// mode or width. It is not written to the store here.
void LaporanMikroScreen::setLegal(bool nyala)
{
    _legal = nyala;
    if (_isi)
        _perbaruiIsi();
}

// ---- export

QCoro::Task<void> LaporanMikroScreen::ekspor()
{
    if (!_adaData) {
        // The signal is sent without data too, so a caller waiting for the end of the export gets
        // one.
        emit selesaiEkspor();
        co_return;
    }
    QPointer<LaporanMikroScreen> hidup(this);
    // What is written is taken now: a filter change while the dialog is open changes nothing.
    const ModeLaporan mode = _f.mode;
    const QList<UnitLaporan> unit = unitTampil();
    const QList<KolomUnit> kolom = kolom_unit::tampil(_sembunyi, _legal);
    const QString nama = kolom_unit::namaBerkas(mode, _namaProyek, QDate::currentDate());
    std::optional<QString> path;
    QString galat;
    try {
        // The workbook is built inside the try block, so a failure there is reported like a
        // failure to save.
        const QByteArray isi = buatXlsxMulti({kolom_unit::lembar(unit, mode, kolom)});
        QCoro::Task<std::optional<QString>> t =
            pratinjau_pdf::simpanBerkasSebagai(this, isi, nama, QStringLiteral("xlsx"), QStringLiteral("Excel"));
        path = co_await std::move(t);
    } catch (const pratinjau_pdf::GagalSimpan &e) {
        galat = e.pesan;
    } catch (const std::exception &e) {
        galat = QString::fromUtf8(e.what());
    }
    // The page may have been closed while the save dialog was open; then there is nothing left to
    // report on, and no signal is sent.
    if (!hidup)
        co_return;
    // Three outcomes: an error text is shown as a failure, a path as a success, and neither means
    // the user gave up saving, which needs no message.
    if (!galat.isEmpty())
        snack::tampil(this, QStringLiteral("Gagal menyimpan: ") + galat, snack::Jenis::galat);
    else if (path)
        pratinjau_pdf::kabarBerkasTersimpan(this, ribuan(unit.size()) + QStringLiteral(" unit disimpan ke ") + *path,
                                            *path);
    emit selesaiEkspor();
}

// ---- building

void LaporanMikroScreen::_bangun()
{
    HalamanDaftar::Opsi opsi;
    opsi.awalan = QStringLiteral("mikro");
    opsi.pesanMuat = kPesanMuat;
    opsi.awalSubjudul = subjudulUnit(_f);
    opsi.atasSempit = 28;
    _hd = new HalamanDaftar(this, _session, std::move(opsi));
    _sempit = _hd->sempit();
    QPointer<LaporanMikroScreen> hidup(this);
    // The frame asks for this state instead of keeping its own. Reloading is offered when a
    // project is chosen and no load is running; once the page has gone the default state is
    // returned.
    _hd->setKeadaan([hidup] {
        HalamanDaftar::Keadaan k;
        if (!hidup)
            return k;
        k.memuat = hidup->_memuat;
        k.bisaMuatUlang = !hidup->_memuat && hidup->_hd->proyek().has_value();
        return k;
    });
    _hd->pasangJudul(judul(_f.mode), [hidup] {
        if (hidup)
            hidup->segarkan();
    });
    // Made once for the life of the page, as the body around it is rebuilt often. It waits hidden
    // until _bangunPanel() places it.
    _fieldProyek = _hd->buatFieldProyek([hidup](const Proyek &p) {
        if (hidup)
            hidup->pilihProyek(p);
    });
    _simpanFieldProyek();

    _segmen = new SegmenPil(labelMode(), label(_f.mode), [hidup](const QString &l) {
        if (!hidup)
            return;
        // The segment reports a label, which is turned back into a mode by its position. An
        // unknown label gives -1 and is ignored.
        const qsizetype i = labelMode().indexOf(l);
        if (i >= 0)
            hidup->pilihMode(kSemuaMode[i]);
    });
    _segmen->setObjectName(QStringLiteral("mikro.tab"));
    _segmen->setProperty("titikPanduan", QStringLiteral("mikro.tab"));
    _hd->tambahBarisSegmen(_segmen, 1, QStringLiteral("mikro.tab"), 16);
    _switcher = _hd->pasangKonten(2);
}

// Makes the page the field's parent again, so it is not deleted along with the panel that held it.
// It is hidden so that it does not lie over the page; _bangunPanel() shows it when it places it.
void LaporanMikroScreen::_simpanFieldProyek()
{
    if (!_fieldProyek)
        return;
    _fieldProyek->hide();
    _fieldProyek->setParent(this);
    _fieldProyek->hide();
}

// Only forgets the parts and deletes nothing. The null pointers make the redraw methods return
// early or skip a part, and a null _isi tells _perbaruiKonten() to build a new body.
void LaporanMikroScreen::_lepasIsi()
{
    _isi.clear();
    _lapisKartu = nullptr;
    _kartu.clear();
    _cari = nullptr;
    _fieldMin = nullptr;
    _fieldMaks = nullptr;
    _fieldCluster = nullptr;
    _fieldTipe = nullptr;
    _fieldSub = nullptr;
    _fieldStatus = nullptr;
    _tombolReset = nullptr;
    _catatan = nullptr;
    _kaki = nullptr;
    _lapisAlat = nullptr;
    _teksJumlah = nullptr;
    _menuKolom = nullptr;
    _saklarLegal = nullptr;
    _tombolExcel = nullptr;
    _lapisTabel = nullptr;
    _tabel = nullptr;
    _nomor = nullptr;
    _kosong = nullptr;
    _barisTabel.clear();
    // With the signature gone, a new body cannot be mistaken for one that already shows the table.
    _tandaTabel.clear();
}

// The full refresh after a change of project, mode, width or load state. A filter change takes the
// shorter way through _perbaruiIsi().
void LaporanMikroScreen::_perbarui()
{
    _perbaruiJudul();
    _hd->perbaruiFieldProyek();
    _hd->lapisan()->setSibuk(_memuat);
    _perbaruiKonten();
}

void LaporanMikroScreen::_perbaruiJudul()
{
    if (JudulHalaman *j = _hd->judul())
        j->setJudul(judul(_f.mode));
    _hd->setAwalSubjudul(subjudulUnit(_f));
    _hd->perbaruiJudul();
}

void LaporanMikroScreen::_perbaruiKonten()
{
    QPointer<LaporanMikroScreen> hidup(this);
    // Failure and missing data are handled before the body, since the body needs units to filter.
    // The time before a project is chosen falls into this branch as well.
    if (_galat || !_adaData) {
        _simpanFieldProyek();
        _lepasIsi();
        if (_galat) {
            auto *p = new PesanLaporan(QStringLiteral("cloud_off"), QStringLiteral("Gagal memuat data unit"), *_galat,
                                       [hidup] {
                                           if (hidup)
                                               hidup->segarkan();
                                       });
            p->setObjectName(QStringLiteral("mikro.gagal"));
            _switcher->setAnak(p, QStringLiteral("gagal"), 0);
        } else if (_switcher->kunci() != u"memuat") {
            _switcher->setAnak(_hd->panelMemuat(), QStringLiteral("memuat"), 0);
        }
    } else if (!_isi) {
        _isi = _bangunIsi();
        _switcher->setAnak(_isi, QStringLiteral("isi"), 0);
    } else {
        _perbaruiIsi();
    }
    _hd->tata();
}

// Builds the frame of the body with empty containers for the cards and the table, and lets
// _perbaruiIsi() fill them. The filled body is returned, so the switcher gets it complete.
QWidget *LaporanMikroScreen::_bangunIsi()
{
    auto *w = bening(new QWidget);
    w->setObjectName(QStringLiteral("mikro.isi"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto *kartu = bening(new QWidget);
    kartu->setObjectName(QStringLiteral("mikro.kartu"));
    _lapisKartu = new QVBoxLayout(kartu);
    _lapisKartu->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new Muncul(HalamanDaftar::rataKartu(kartu), 2, w, QStringLiteral("mikro.kartu"), true));
    v->addSpacing(16);

    v->addWidget(new Muncul(_bangunPanel(), 3, w, QStringLiteral("mikro.filter"), true));
    v->addSpacing(22);

    // The toolbar: title and count, then the column chooser, the legal switch and the export.
    QPointer<LaporanMikroScreen> hidup(this);
    auto *alat = bening(new QWidget);
    alat->setObjectName(QStringLiteral("mikro.alat"));
    alat->setProperty("titikPanduan", QStringLiteral("mikro.alat"));
    auto *judul = new TeksTema(QStringLiteral("Detail Unit"), GayaTeksTema::dengan(16, 700));
    judul->setObjectName(QStringLiteral("mikro.judulAlat"));
    _teksJumlah = new TeksTema(QString(), GayaTeksTema::dengan(12.5, 600, &Tok::teksSekunder));
    _teksJumlah->setObjectName(QStringLiteral("mikro.jumlah"));
    _menuKolom = new MenuKolom(MenuKolom::pasanganDasar(), _sembunyi, [hidup](const QSet<QString> &s) {
        if (hidup)
            hidup->aturKolom(s);
    });
    _menuKolom->setObjectName(QStringLiteral("mikro.kolom"));
    _saklarLegal = new SaklarLegal(_legal, [hidup](bool nyala) {
        if (hidup)
            hidup->setLegal(nyala);
    });
    _saklarLegal->setObjectName(QStringLiteral("mikro.legal"));
    _tombolExcel = lotwise::tombolExcel([hidup] {
        if (hidup)
            hidup->ekspor();
    });
    _tombolExcel->setObjectName(QStringLiteral("mikro.excel"));
    auto *kiri = new QVBoxLayout;
    kiri->setContentsMargins(0, 0, 0, 0);
    kiri->setSpacing(2);
    kiri->addWidget(judul);
    kiri->addWidget(_teksJumlah);
    // On a narrow page the title stands above the three tools, which wrap as the width requires;
    // on a wide page all share one row.
    if (_sempit) {
        auto *va = new QVBoxLayout(alat);
        va->setContentsMargins(0, 0, 0, 0);
        va->setSpacing(10);
        va->addLayout(kiri);
        auto *tombol = bening(new QWidget);
        auto *bungkus = new TataBungkus(tombol, 8);
        bungkus->addWidget(_menuKolom);
        bungkus->addWidget(_saklarLegal);
        bungkus->addWidget(_tombolExcel);
        va->addWidget(tombol);
    } else {
        auto *h = new QHBoxLayout(alat);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        h->addLayout(kiri, 1);
        h->addWidget(_menuKolom, 0, Qt::AlignVCenter);
        h->addWidget(_saklarLegal, 0, Qt::AlignVCenter);
        h->addWidget(_tombolExcel, 0, Qt::AlignVCenter);
    }
    v->addWidget(new Muncul(HalamanDaftar::rataKartu(alat), 4, w, QStringLiteral("mikro.alat"), true));
    v->addSpacing(10);

    auto *tabel = bening(new QWidget);
    tabel->setObjectName(QStringLiteral("mikro.wadahTabel"));
    _lapisTabel = new QVBoxLayout(tabel);
    _lapisTabel->setContentsMargins(0, 0, 0, 0);
    _lapisTabel->setSpacing(12);
    v->addWidget(new Muncul(tabel, 5, w, QStringLiteral("mikro.tabel"), true));

    // The parts are reachable through the members before the first fill.
    _isi = w;
    _perbaruiIsi();
    return w;
}

QWidget *LaporanMikroScreen::_bangunPanel()
{
    QPointer<LaporanMikroScreen> hidup(this);
    auto *panel = new Kartu;
    panel->setObjectName(QStringLiteral("mikro.filter"));
    panel->setProperty("titikPanduan", QStringLiteral("filter"));
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(18, 16, 18, 14);
    v->setSpacing(12);

    // Filling the new fields must not count as typing, or setCari() and the range setters would
    // redraw a body that is not finished. The flag is cleared once the fields exist.
    _membangun = true;
    _cari = new KolomCari(QStringLiteral("mikro.cari"), QStringLiteral("Konsumen, unit, marketing, LOT…"),
                          [hidup](const QString &t) {
                              if (hidup)
                                  hidup->setCari(t);
                          });
    // The filter outlives the panel, so after a change of width the search text is put back here.
    _cari->edit()->setText(_f.cari);

    QWidget *rentang = nullptr;
    if (denganRentang(_f.mode)) {
        const KeadaanIsian ctx;
        // Both range fields are made alike and differ in text object, label, name and the setter
        // they call. That setter is passed as a pointer to a member function.
        const auto field = [&](TeksIsian &teks, const QString &label, const QString &nama, auto ubah) {
            IsianForm::Opsi o;
            o.jenis = IsianForm::Jenis::angka;
            o.label = label;
            o.hint = QStringLiteral("–");
            o.suffix = QStringLiteral("%");
            o.onChanged = [hidup, ubah](const QString &t) {
                if (hidup)
                    (hidup.data()->*ubah)(t);
            };
            // The field edits a text owned by the page, so what was typed survives a rebuilt
            // panel. In return the text must outlive the field, which the destructor sees to.
            auto *f = new IsianForm(ctx, teks, std::move(o));
            f->setObjectName(nama);
            f->setFixedWidth(104);
            return f;
        };
        _fieldMin = field(_teksMin, QStringLiteral("Prog min"), QStringLiteral("mikro.progMin"),
                          &LaporanMikroScreen::setProgMin);
        _fieldMaks = field(_teksMaks, QStringLiteral("Prog maks"), QStringLiteral("mikro.progMaks"),
                           &LaporanMikroScreen::setProgMaks);
        rentang = bening(new QWidget);
        rentang->setObjectName(QStringLiteral("mikro.rentang"));
        auto *h = new QHBoxLayout(rentang);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        h->addWidget(_fieldMin);
        auto *strip = new TeksTema(QStringLiteral("–"), GayaTeksTema::dengan(14, 500, &Tok::teksRedup));
        h->addWidget(strip, 0, Qt::AlignVCenter);
        h->addWidget(_fieldMaks);
    }
    _membangun = false;

    QList<QWidget *> dropdown;
    _fieldCluster = _buatDropdown(Dropdown::cluster);
    _fieldTipe = _buatDropdown(Dropdown::tipe);
    _fieldSub = _buatDropdown(Dropdown::subkategori);
    dropdown << _fieldCluster << _fieldTipe << _fieldSub;
    // In the modes akad and stock there is no status to choose. _fieldStatus then stays null, and
    // the methods that use it check for that.
    if (_f.mode != ModeLaporan::akad && _f.mode != ModeLaporan::stock) {
        _fieldStatus = _buatDropdown(Dropdown::status);
        dropdown << _fieldStatus;
    }

    // _simpanFieldProyek() hid the field explicitly, so being added to a layout would not make it
    // visible again.
    _fieldProyek->show();
    if (_sempit) {
        v->addWidget(_fieldProyek);
        v->addWidget(_cari);
        if (rentang) {
            auto *h = new QHBoxLayout;
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(rentang);
            h->addStretch(1);
            v->addLayout(h);
        }
        // Two dropdowns a row. With three, the last one shares its row with a stretch and keeps
        // about half the width instead of filling it; with four, both rows are full.
        for (qsizetype i = 0; i < dropdown.size(); i += 2) {
            auto *h = new QHBoxLayout;
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(12);
            h->addWidget(dropdown.at(i), 1);
            if (i + 1 < dropdown.size())
                h->addWidget(dropdown.at(i + 1), 1);
            else
                h->addStretch(1);
            v->addLayout(h);
        }
    } else {
        auto *atas = new QHBoxLayout;
        atas->setContentsMargins(0, 0, 0, 0);
        atas->setSpacing(12);
        atas->addWidget(_fieldProyek, 2);
        atas->addWidget(_cari, 3);
        v->addLayout(atas);
        auto *bawah = new QHBoxLayout;
        bawah->setContentsMargins(0, 0, 0, 0);
        bawah->setSpacing(12);
        if (rentang)
            bawah->addWidget(rentang, 0, Qt::AlignBottom);
        for (QWidget *d : std::as_const(dropdown))
            bawah->addWidget(d, 1);
        v->addLayout(bawah);
    }

    // The footer: the note on the default ranges and "Reset filter".
    _kaki = bening(new QWidget);
    _kaki->setObjectName(QStringLiteral("mikro.kakiFilter"));
    auto *hk = new QHBoxLayout(_kaki);
    hk->setContentsMargins(0, 0, 0, 0);
    hk->setSpacing(12);
    if (denganRentang(_f.mode)) {
        _catatan = new TeksTema(kCatatanBawaan, GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 2));
        _catatan->setObjectName(QStringLiteral("mikro.catatan"));
        hk->addWidget(_catatan, 1);
    } else {
        hk->addStretch(1);
    }
    _tombolReset = new Tombol(
        QStringLiteral("Reset filter"),
        [hidup] {
            if (hidup)
                hidup->resetFilter();
        },
        nullptr, GayaTombol::teksSaja(), QStringLiteral("filter_alt_off"));
    _tombolReset->setObjectName(QStringLiteral("mikro.reset"));
    hk->addWidget(_tombolReset, 0, Qt::AlignVCenter);
    v->addWidget(_kaki);
    return panel;
}

PickerField *LaporanMikroScreen::_buatDropdown(Dropdown d)
{
    QString label, ikon, nama;
    switch (d) {
    case Dropdown::cluster:
        label = QStringLiteral("Cluster");
        ikon = QStringLiteral("holiday_village");
        nama = QStringLiteral("mikro.cluster");
        break;
    case Dropdown::tipe:
        label = QStringLiteral("Tipe");
        ikon = QStringLiteral("home_work");
        nama = QStringLiteral("mikro.tipe");
        break;
    case Dropdown::subkategori:
        label = QStringLiteral("Subkategori");
        ikon = QStringLiteral("category");
        nama = QStringLiteral("mikro.subkategori");
        break;
    case Dropdown::status:
        label = QStringLiteral("Status");
        ikon = QStringLiteral("flag");
        nama = QStringLiteral("mikro.status");
        break;
    }
    QPointer<LaporanMikroScreen> hidup(this);
    // Starts at "Semua" whatever the filter says; _perbaruiPanel() sets the true value in the
    // redraw that follows the build.
    auto *f = new PickerField(label, QStringLiteral("Semua"), QStringLiteral("Semua"), ikon,
                              [hidup, d]() -> QCoro::Task<void> {
                                  if (hidup)
                                      hidup->_bukaDropdown(d);
                                  // The task ends as soon as the menu has been opened. The choice
                                  // arrives later through the menu's own callback, so nobody waits
                                  // for it here.
                                  co_return;
                              });
    f->setObjectName(nama);
    return f;
}

// The choices come from the latest filter result, so they are as current as the last
// _perbaruiIsi().
QList<EntriSaringUnit> LaporanMikroScreen::_entri(Dropdown d) const
{
    switch (d) {
    case Dropdown::cluster:
        return _hasil.cluster;
    case Dropdown::tipe:
        return _hasil.tipe;
    case Dropdown::subkategori:
        return _hasil.subkategori;
    case Dropdown::status:
        return _hasil.pilihanStatus;
    }
    return {};
}

std::optional<QString> LaporanMikroScreen::_nilaiDropdown(Dropdown d) const
{
    switch (d) {
    case Dropdown::cluster:
        return _f.cluster;
    case Dropdown::tipe:
        return _f.tipe;
    case Dropdown::subkategori:
        return _f.subkategori;
    case Dropdown::status:
        // The filter holds the status as an enum while the entries are compared as text, so it is
        // given by its label. _pilihDropdown() goes the other way with statusDariLabel().
        return _f.status ? std::optional<QString>(label(*_f.status)) : std::nullopt;
    }
    return std::nullopt;
}

void LaporanMikroScreen::_bukaDropdown(Dropdown d)
{
    PickerField *field = d == Dropdown::cluster       ? _fieldCluster
                         : d == Dropdown::tipe        ? _fieldTipe
                         : d == Dropdown::subkategori ? _fieldSub
                                                      : _fieldStatus;
    // The status field is missing in some modes, and the others are null while no body is built.
    if (!field)
        return;
    QList<std::pair<QString, QString>> pilihan;
    // "Semua" has the empty value: no entry of the data is empty.
    for (const EntriSaringUnit &e : _entri(d))
        pilihan.append({e.nilai.value_or(QString()), e.label});
    QPointer<LaporanMikroScreen> hidup(this);
    bukaMenuIsian(field, entriPilihan(pilihan, _nilaiDropdown(d).value_or(QString())),
                  [hidup, d](const QString &nilai) {
                      if (hidup)
                          hidup->_pilihDropdown(d, nilai);
                  });
}

void LaporanMikroScreen::_pilihDropdown(Dropdown d, const QString &nilai)
{
    // Reverses the empty value that _bukaDropdown() gave to "Semua": no filter goes into the menu
    // as an empty text and comes back as no value.
    const std::optional<QString> v = nilai.isEmpty() ? std::nullopt : std::optional<QString>(nilai);
    switch (d) {
    case Dropdown::cluster:
        pilihCluster(v);
        break;
    case Dropdown::tipe:
        pilihTipe(v);
        break;
    case Dropdown::subkategori:
        pilihSubkategori(v);
        break;
    case Dropdown::status:
        pilihStatus(v ? statusDariLabel(*v) : std::nullopt);
        break;
    }
}

// ---- one redraw

void LaporanMikroScreen::_perbaruiIsi()
{
    // Must come first: the cards, dropdowns, toolbar and table below all read _hasil, and
    // filtering once keeps their figures in agreement.
    _hasil = _saring.saring(_f);
    _perbaruiJudul();
    _perbaruiKartu();
    _perbaruiPanel();
    _perbaruiAlat();
    _perbaruiTabel();
    _hd->tata();
}

void LaporanMikroScreen::_perbaruiKartu()
{
    if (!_lapisKartu)
        return;
    const QList<KartuUnit> kartu = kartuUnit(_f, _hasil);
    // With an unchanged number of cards they are updated in place, so a tapped card is not deleted
    // inside its own handler. Their statuses stay as created, which holds because a change of mode
    // drops the body and _kartu with it.
    if (_kartu.size() == kartu.size()) {
        for (qsizetype i = 0; i < kartu.size(); ++i)
            _kartu.at(i)->setKeadaan(kartu.at(i).jumlah, kartu.at(i).terpilih, kartu.at(i).keterangan);
        return;
    }
    kosongkan(_lapisKartu);
    _kartu.clear();
    QPointer<LaporanMikroScreen> hidup(this);
    QList<UbinAngka *> ubin;
    for (const KartuUnit &k : kartu) {
        // The status is copied into the handler, as k refers to a list that ends with this method.
        auto *c =
            new KartuHitung(k.label, k.jumlah, warnaTema(k.warna), k.terpilih, k.keterangan, [hidup, s = k.status] {
                if (hidup)
                    hidup->ketukKartu(s);
            });
        c->setObjectName(QStringLiteral("mikro.kartu.") +
                         (k.status ? namaStatus(*k.status) : QStringLiteral("jumlah")));
        _kartu.append(c);
        ubin.append(c);
    }
    // A single card gets a fixed width and a stretch beside it, so it does not spread over the
    // whole row.
    if (ubin.size() == 1) {
        auto *baris = bening(new QWidget);
        baris->setObjectName(QStringLiteral("ringkasan"));
        baris->setProperty("titikPanduan", QStringLiteral("ringkasan"));
        auto *h = new QHBoxLayout(baris);
        h->setContentsMargins(0, 0, 0, 0);
        ubin.first()->setFixedWidth(220);
        h->addWidget(ubin.first());
        h->addStretch(1);
        _lapisKartu->addWidget(baris);
    } else {
        auto *baris = new BarisUbin(ubin, 150);
        baris->setProperty("titikPanduan", QStringLiteral("ringkasan"));
        _lapisKartu->addWidget(baris);
    }
}

void LaporanMikroScreen::_perbaruiPanel()
{
    // Pairs each field with its dropdown, so one loop serves all four. A field that the mode does
    // not have is null and is skipped.
    const struct {
        PickerField *field;
        Dropdown d;
    } daftar[] = {{_fieldCluster, Dropdown::cluster},
                  {_fieldTipe, Dropdown::tipe},
                  {_fieldSub, Dropdown::subkategori},
                  {_fieldStatus, Dropdown::status}};
    for (const auto &e : daftar) {
        if (!e.field)
            continue;
        // A value that is not among the entries shows as "Semua"; the filter itself stays.
        QString tampil = QStringLiteral("Semua");
        if (const std::optional<QString> v = _nilaiDropdown(e.d))
            for (const EntriSaringUnit &en : _entri(e.d))
                if (en.nilai == v)
                    tampil = en.label;
        // Written just when it differs, which spares the unchanged fields on each keystroke of the
        // search.
        if (e.field->nilai() != tampil)
            e.field->setNilai(tampil);
    }
    const bool aktif = _f.aktif();
    if (_tombolReset)
        _tombolReset->setVisible(aktif);
    // Where there is no note and no active filter the footer would be an empty strip, so it is
    // hidden whole.
    if (_kaki)
        _kaki->setVisible(denganRentang(_f.mode) || aktif);
}

void LaporanMikroScreen::_perbaruiAlat()
{
    if (!_teksJumlah)
        return;
    _teksJumlah->setBagian({{teksJumlahUnit(_hasil.tampil.size()), &Tok::teksSekunder, std::nullopt},
                            {teksJumlahMode(_f.mode, _hasil.mode.size()), &Tok::teksRedup, std::nullopt}});
    // With no unit found there is nothing to arrange or export, so the three tools are hidden; the
    // count stays and says so.
    const bool ada = !_hasil.tampil.isEmpty();
    _menuKolom->setSembunyi(_sembunyi);
    _saklarLegal->setNyala(_legal);
    _menuKolom->setVisible(ada);
    _saklarLegal->setVisible(ada);
    _tombolExcel->setVisible(ada);
}

void LaporanMikroScreen::_perbaruiTabel()
{
    if (!_lapisTabel)
        return;
    // A keystroke that leaves the page's rows, columns and sort as they are (most letters of a
    // search that every shown unit matches) keeps the table instead of building 50 rows again.
    QStringList sembunyi(_sembunyi.begin(), _sembunyi.end());
    // A QSet has no fixed order. Sorting makes the same hidden columns give the same signature
    // each time.
    sembunyi.sort();
    // Joins what shapes the table apart from its rows. Page 0 of 60 units, without a sort, the
    // legal columns or hidden columns, gives "|0|60||0|0|" after the mode's name.
    const QString tanda = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                              .arg(nama(_f.mode))
                              .arg(_hasil.halaman)
                              .arg(_hasil.tampil.size())
                              .arg(_f.urut.value_or(QString()))
                              .arg(_f.turun)
                              .arg(_legal)
                              .arg(sembunyi.join(u','));
    // The rows are compared as well, since another filter can find the same number of other units.
    // _hasil.baris just points into the loaded units, so after a new load equal rows could mean
    // other data; _lepasIsi() has cleared the signature by then.
    if ((_tabel || _kosong) && tanda == _tandaTabel && _hasil.baris == _barisTabel)
        return;
    _tandaTabel = tanda;
    _barisTabel = _hasil.baris;
    QPointer<LaporanMikroScreen> hidup(this);
    const auto nomorBaru = [this, hidup] {
        _nomor = new NomorHalaman(_hasil.halaman, _hasil.tampil.size(), [hidup](int h) {
            if (hidup)
                hidup->setHalaman(h);
        });
        _nomor->setObjectName(QStringLiteral("mikro.halaman"));
        _lapisTabel->addWidget(HalamanDaftar::rataKartu(_nomor));
    };
    // The result of _bangunTabel() is ignored here, because with a table in place it refreshes
    // that one and returns null.
    if (_tabel && !_hasil.tampil.isEmpty()) {
        // The same table shows the new rows (its scroll stays where the user left it).
        _bangunTabel();
        if (!_nomor || _nomor->halaman() != _hasil.halaman || _nomor->total() != _hasil.tampil.size()) {
            if (_nomor) {
                // Later: a tap on the navigator itself brought us here.
                QWidget *lama = _nomor->parentWidget();
                _lapisTabel->removeWidget(lama);
                lama->hide();
                lama->deleteLater();
            }
            nomorBaru();
        }
        return;
    }
    // Reached when the table and the empty message change places, or for the first fill. The
    // widgets are deleted here, so the pointers are cleared next; a null _tabel also makes
    // _bangunTabel() create a new table.
    kosongkan(_lapisTabel);
    _tabel = nullptr;
    _nomor = nullptr;
    _kosong = nullptr;
    if (_hasil.tampil.isEmpty()) {
        _kosong = new PesanLaporan(QStringLiteral("task_alt"), QStringLiteral("Tidak ada unit yang cocok."),
                                   QStringLiteral("Coba reset filter atau ubah rentang progres."));
        _kosong->setObjectName(QStringLiteral("mikro.kosong"));
        _lapisTabel->addWidget(_kosong);
        return;
    }
    _lapisTabel->addWidget(_bangunTabel());
    nomorBaru();
}

// Describes the columns for the rows of the current page, then either refreshes the present table
// and returns null, or creates one and returns its wrapper for the layout.
QWidget *LaporanMikroScreen::_bangunTabel()
{
    QPointer<LaporanMikroScreen> hidup(this);
    const ModeLaporan mode = _f.mode;
    const int halaman = _hasil.halaman;
    const QList<UnitLaporan> unit = _saring.ambil(_hasil.baris);
    const auto kolomGeser = [&unit, mode](const KolomUnit &k) {
        KolomGeser c;
        c.kunci = k.kunci;
        c.judul = k.judul;
        c.lebar = int(k.lebar);
        c.rata = rataQt(k.rata);
        c.garisKiri = k.pemisah;
        c.bisaUrut = k.bisaUrut;
        // Unit list, column and mode are captured by value, because the table asks for cells after
        // this method has returned. A row outside the list gives no cell.
        c.isiSel = [unit, k, mode](int r) -> QWidget * {
            if (r < 0 || r >= unit.size())
                return nullptr;
            return new KotakSelUnit(k.sel(unit.at(r), mode), k.rata);
        };
        // Refreshes a cell that already exists. False tells the table that this widget cannot take
        // the row, being of another type or the row out of range.
        c.ubahSel = [unit, k, mode](QWidget *w, int r) {
            auto *sel = qobject_cast<KotakSelUnit *>(w);
            if (!sel || r < 0 || r >= unit.size())
                return false;
            sel->setSel(k.sel(unit.at(r), mode), k.rata);
            return true;
        };
        return c;
    };

    QList<KolomGeser> kiri;
    for (const KolomUnit &k : kolom_unit::kiri()) {
        KolomGeser c = kolomGeser(k);
        // The running number belongs to the place in the list and not to the unit. It is worked
        // out from page and row, and sorting by it is switched off.
        if (k.kunci == u"no") {
            c.bisaUrut = false;
            c.isiSel = [halaman, n = int(unit.size()), rata = k.rata](int r) -> QWidget * {
                if (r < 0 || r >= n)
                    return nullptr;
                return new KotakSelUnit(kolom_unit::selNomor(kolom_unit::nomor(halaman, r)), rata);
            };
            c.ubahSel = [halaman, n = int(unit.size()), rata = k.rata](QWidget *w, int r) {
                auto *sel = qobject_cast<KotakSelUnit *>(w);
                if (!sel || r < 0 || r >= n)
                    return false;
                sel->setSel(kolom_unit::selNomor(kolom_unit::nomor(halaman, r)), rata);
                return true;
            };
        }
        kiri.append(c);
    }
    QList<KolomGeser> kolom;
    for (const KolomUnit &k : kolom_unit::tampil(_sembunyi, _legal))
        kolom.append(kolomGeser(k));

    if (_tabel) {
        // The cells of the rows shown before are refreshed, not built again.
        _tabel->setIsi(kiri, kolom, int(unit.size()), _f.urut, _f.turun);
        return nullptr;
    }
    _tabel = new TabelGeser(
        kiri, kolom, int(unit.size()), _f.urut, _f.turun,
        [hidup](const QString &kunci) {
            if (hidup)
                hidup->klikJudul(kunci);
        },
        50);
    // The table names itself "tabel", the guide's anchor.
    return HalamanDaftar::rataKartu(_tabel);
}

void LaporanMikroScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // True when the width calls for the other arrangement. _sempit has to be updated before
    // _perbarui(), as the new panel and toolbar choose their layout by it. The filters live in _f
    // and the range texts in the page, so the rebuilt body shows them again.
    if (_hd->ukurUlang()) {
        _sempit = _hd->sempit();
        // The panel and the toolbar are arranged anew for the other width.
        if (_isi) {
            _simpanFieldProyek();
            _lepasIsi();
        }
        _perbarui();
    }
    // Runs at each resize, also when the arrangement stays the same.
    _hd->tata();
}

} // namespace lotwise
