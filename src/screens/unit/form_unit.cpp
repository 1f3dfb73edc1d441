/*
 * Shows the form for one unit, from the loading of its choices to the save, and lays out the
 * bottom buttons of the dialog. The state lives in optionals and TeksIsian members; the actions
 * change it and then call _perbarui, which writes it to the widgets. muat runs the reads, fills
 * the lists and has _gantiIsi swap the spinner for the form, or for an error with a retry. kirim
 * validates, looks for a duplicate, locks the form with _sibuk and saves through the function that
 * simpan holds. The coroutines hold a QPointer to the form and test it after each wait that is
 * followed by use of the form, since the dialog may close meanwhile.
 */
#include "screens/unit/form_unit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "models/stok_unit.h"
#include "services/galat.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/menu_isian.h"
#include "widgets/motion.h"
#include "widgets/pantau_perubahan.h"
#include "widgets/saran_field.h"
#include "widgets/snack.h"

namespace lotwise {

namespace unit {

TombolBawah::TombolBawah(QList<QWidget *> tombol, QWidget *parent)
    : QWidget(parent)
    , _tombol(std::move(tombol))
    , _lapis(new QHBoxLayout(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    _lapis->setContentsMargins(0, 0, 0, 0);
    _lapis->setSpacing(10);
    for (QWidget *t : std::as_const(_tombol))
        t->setParent(this);
    // Before the buttons have a place in the window, the parent is the better one to measure;
    // showEvent asks again with the widget itself.
    _sempit = Layar::sempit(parent ? parent : this);
    _tata();
}

// Rebuilds the row from nothing, so it can run at each change between wide and narrow.
void TombolBawah::_tata()
{
    // Deleting a layout item leaves its widget alone: the buttons stay children of this widget and
    // are added again below.
    while (_lapis->count() > 0)
        delete _lapis->takeAt(0);
    if (!_sempit)
        _lapis->addStretch(1);
    // With two buttons in a narrow window the first gets stretch 2 (0 + 1 is not 2) and the last 3
    // (1 + 1 is 2), so about 136 and 204 of 340 free pixels. In a wide window stretch 0 keeps them
    // at their own size behind the stretch added above.
    for (qsizetype i = 0; i < _tombol.size(); ++i)
        _lapis->addWidget(_tombol.at(i), _sempit ? (i + 1 == _tombol.size() ? 3 : 2) : 0);
    _ditata = true;
}

void TombolBawah::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (const bool s = Layar::sempit(this); s != _sempit || !_ditata) {
        _sempit = s;
        _tata();
    }
}

void TombolBawah::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The row is rebuilt only when the narrow state flips, not at each step of a drag.
    if (const bool s = Layar::sempit(this); s != _sempit) {
        _sempit = s;
        _tata();
    }
}

} // namespace unit

namespace {

QWidget *wadah(QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setAttribute(Qt::WA_TranslucentBackground);
    return w;
}

// Making the layout with w as its parent installs it there, so w must not have a layout yet.
QVBoxLayout *tumpuk(QWidget *w, int jarak = 0)
{
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(jarak);
    return v;
}

// The client is held by value, so it lives in the coroutine's frame until the save has ended, even
// if the form is gone by then.
QCoro::Task<BookingResult> simpanBawaan(std::shared_ptr<KaveraApi> api, FormUnit form, std::optional<UnitStok> diubah)
{
    QCoro::Task<BookingResult> t = api->simpanUnit(std::move(form), std::move(diubah));
    co_return co_await std::move(t);
}

// An id that is not in the list is shown as it is: with only "3" in the list, "9" gives "9". No id
// gives an empty text.
QString labelDari(const QList<PilihanUnit> &daftar, const std::optional<QString> &id)
{
    if (!id)
        return QString();
    for (const PilihanUnit &p : daftar)
        if (p.id == *id)
            return p.label;
    return *id;
}

QString judulForm(const std::optional<UnitStok> &unit)
{
    return unit ? QStringLiteral("Ubah Data Unit ") + unit->blok() : QStringLiteral("Tambah Unit");
}

QString subjudulForm(const std::optional<UnitStok> &unit)
{
    return unit ? QStringLiteral("Perubahan langsung tersimpan di Kavera.")
                : QStringLiteral("Unit baru tersimpan di Kavera dengan status Open.");
}

// Starts a task whose result nobody waits for, as from a constructor or a button. A QCoro task
// begins at once and runs on after its handle is dropped, so the work must itself check that the
// form still exists.
QCoro::Task<void> jalankan(QCoro::Task<void> t)
{
    co_await std::move(t);
}

} // namespace

// One function shared by all forms of the process, set to simpanBawaan at the first call.
// Assigning through the reference replaces it until the next assignment, and kirim reads it anew
// at each save.
FormUnitDialog::Simpan &FormUnitDialog::simpan()
{
    static Simpan f = simpanBawaan;
    return f;
}

// The base class is initialised before the members, so the title and subtitle still read `unit`
// before it is moved into _unit.
FormUnitDialog::FormUnitDialog(std::shared_ptr<KaveraApi> api, QString proyekId, std::optional<UnitStok> unit,
                               QList<UnitStok> semua, QPointer<DialogMotion> dialog, QWidget *parent)
    : KerangkaDialog(judulForm(unit), subjudulForm(unit), nullptr, std::move(dialog), parent)
    , _api(std::move(api))
    , _proyekId(std::move(proyekId))
    , _unit(std::move(unit))
    , _semua(std::move(semua))
{
    setObjectName(QStringLiteral("formUnit"));
    setLebarMaks(kLebar);
    // The opener's values go in first; muat overwrites them once Kavera's own copy of the unit has
    // come.
    if (_unit)
        _isiDari(*_unit);
    _semuaTag = stok_unit::tagDikenal(_semua, _unit);
    // The footer must exist before the first _perbarui, which uses its message row and buttons
    // without a null check.
    _bangunKaki();
    _gantiIsi();
    // A tap outside or Escape asks before it drops what was entered (from the end of the read on).
    _pantau = new PantauPerubahan(this, KerangkaDialog::dialog(), [this] {
        QStringList v{_kategori.value_or(QString()), _tipe.value_or(QString()), _subkategori.value_or(QString()),
                      _tag.join(u'\n')};
        for (const TeksIsian *t : {&_cluster, &_blok, &_lb, &_lt, &_efektif, &_sert, &_view, &_ident, &_spek, &_kir})
            v << t->teks();
        return v;
    });
    _perbarui();
    // Comes last because muat runs inside this call up to its first wait, and uses the footer and
    // _pantau.
    jalankan(muat());
}

FormUnitDialog::~FormUnitDialog()
{
    // The text fields listen to their texts: they go first, after giving up the focus.
    if (QWidget *f = QApplication::focusWidget(); f && isAncestorOf(f))
        f->clearFocus();
    // Members are destroyed before the QWidget base deletes the children, so fields left to the
    // base would outlive the TeksIsian they listen to. A field that is already gone is a null
    // pointer here, and deleting null does nothing.
    for (const QPointer<QWidget> &w : std::as_const(_fieldTeks))
        delete w.data();
    _fieldTeks.clear();
    for (TeksIsian *t : {&_cluster, &_blok, &_lb, &_lt, &_efektif, &_sert, &_view, &_ident, &_spek, &_kir})
        t->lepas();
}

QCoro::Task<bool> FormUnitDialog::buka(QWidget *konteks, std::shared_ptr<KaveraApi> api, QString proyekId,
                                       std::optional<UnitStok> unit, QList<UnitStok> semua)
{
    // Captures copies, since the dialog may be built after the arguments of this call have changed
    // hands.
    std::function<QWidget *(DialogMotion &)> bangun = [=](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *f = new FormUnitDialog(api, proyekId, unit, semua, dp, &d);
        // The form closes with its page.
        if (konteks && !konteks->isAncestorOf(&d))
            QObject::connect(konteks, &QObject::destroyed, f, [dp] {
                if (dp)
                    dp->tutup();
            });
        return f;
    };
    // Resumes when the dialog has closed. A save answers with QVariant(true), Batal with false,
    // and a close without an answer gives no value; the last two both return false.
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), false);
    const std::optional<QVariant> jawab = co_await std::move(t);
    co_return jawab && jawab->toBool();
}

// ---- values

QStringList FormUnitDialog::pilihanTipe() const
{
    return stok_unit::pilihanTipe(_daftarTipe, _tipe.value_or(QString()));
}

std::optional<UnitStok> FormUnitDialog::diubah() const
{
    if (!_unit)
        return std::nullopt;
    return _dimuatDari ? _dimuatDari : _unit;
}

// A choice not made becomes an empty string here, which is why kirim refuses a missing choice
// before it calls this. The values pass through rapikan last, so the duplicate check and the save
// work on the same tidied texts.
FormUnit FormUnitDialog::isian() const
{
    FormUnit f;
    f.proyekId = _proyekId;
    f.kategoriId = _kategori.value_or(QString());
    f.tipe = _tipe.value_or(QString());
    f.cluster = _cluster.teks();
    f.blok = _blok.teks();
    f.luasBangunan = _lb.teks();
    f.luasTanah = _lt.teks();
    f.luasEfektif = _efektif.teks();
    f.noSertifikat = _sert.teks();
    f.view = _view.teks();
    f.noIdent = _ident.teks();
    f.spesifikasi = _spek.teks();
    f.subkategoriId = _subkategori.value_or(QString());
    // Only the ids of the chosen tags are kept in the form, so the id stands in for the title as
    // well.
    QList<TagStok> dipilih;
    for (const QString &id : _tag)
        dipilih.append(TagStok{id, id, std::nullopt});
    f.tag = FormUnit::teksTag(dipilih, diubah());
    f.kir = _kir.teks();
    return f.rapikan();
}

// Runs for the opener's unit and again for the loaded one. An empty category, type or subcategory
// in the second leaves the earlier choice in place, while the tags and texts are overwritten even
// when empty.
void FormUnitDialog::_isiDari(const UnitStok &u)
{
    if (const QString k = u.kategoriId(); !k.isEmpty())
        _kategori = k;
    if (const QString t = u.tipe(); !t.isEmpty())
        _tipe = t;
    // "0" counts as no subcategory, in step with muat, which leaves "0" out of the choices; the
    // user must then pick a real one before saving.
    if (const QString s = u.subkategoriId(); !s.isEmpty() && s != u"0")
        _subkategori = s;
    _tag = u.tagId();
    _tag.removeDuplicates();
    _cluster.setTeks(u.teks("sprop_cluster"));
    _blok.setTeks(u.blok());
    _lb.setTeks(stok_unit::teksLuasEdit(u.luasBangunan()));
    _lt.setTeks(stok_unit::teksLuasEdit(u.luasTanah()));
    _efektif.setTeks(u.luasEfektif());
    _sert.setTeks(u.noSertifikat());
    _view.setTeks(u.view());
    _ident.setTeks(u.noIdent());
    _spek.setTeks(u.spesifikasi());
    _kir.setTeks(u.kir());
}

// ---- loading

QCoro::Task<void> FormUnitDialog::muat()
{
    QPointer<FormUnitDialog> hidup(this);
    // Each load takes the next number and goes on after its reads only if it is still the latest.
    // If load 1 is waiting when a retry starts load 2, load 1 finds 1 against 2 and stops without
    // touching the form.
    const int generasi = ++_generasiMuat;
    _galatMuat.reset();
    // Cleared before _gantiIsi so that the spinner is shown, and so that _perbarui leaves the
    // fields of an earlier body alone and keeps the save button off.
    _dimuat = false;
    _gantiIsi();
    _perbarui();
    // From the first wait until the check of `hidup` only locals may be used, because the form can
    // be deleted in between. The copy also keeps the client alive for the reads.
    const std::shared_ptr<KaveraApi> api = _api;
    // The reads run at once; each is awaited in turn.
    QCoro::Task<QList<PilihanUnit>> tk = api->fetchKategoriUnit(_proyekId);
    QCoro::Task<QList<PilihanUnit>> ts = api->fetchSubkategoriUnit();
    QCoro::Task<QStringList> tc = api->fetchClusterUnit(_proyekId);
    std::optional<QCoro::Task<UnitStok>> tu;
    if (_unit)
        tu.emplace(api->fetchUnitStokSatu(_unit->id()));
    // Holds the first failure only. The other reads are still awaited, each in its own try, so one
    // error does not leave the rest running unobserved.
    std::exception_ptr gagal;
    QList<PilihanUnit> kategori, sub;
    QStringList cluster;
    std::optional<UnitStok> unit;
    try {
        kategori = co_await std::move(tk);
    } catch (...) {
        gagal = std::current_exception();
    }
    try {
        sub = co_await std::move(ts);
    } catch (...) {
        if (!gagal)
            gagal = std::current_exception();
    }
    try {
        cluster = co_await std::move(tc);
    } catch (...) {
        // Only the suggestions are poorer: the units' own clusters remain.
    }
    // For an edit the unit itself is required: if it cannot be read the whole load fails, unlike
    // the cluster suggestions.
    if (tu) {
        try {
            unit = co_await std::move(*tu);
        } catch (...) {
            if (!gagal)
                gagal = std::current_exception();
        }
    }
    if (!hidup || generasi != _generasiMuat || !dialog() || dialog()->menutup())
        co_return;
    if (gagal) {
        _galatMuat = pesanGalat(gagal, QStringLiteral("Gagal memuat pilihan."));
        _gantiIsi();
        _perbarui();
        co_return;
    }
    // The lists, the values and the tags must all be in place before _gantiIsi below, since the
    // form is built from them.
    _daftarCluster = stok_unit::namaCluster(cluster, _semua);
    _daftarKategori = kategori;
    _daftarSub.clear();
    for (const PilihanUnit &p : std::as_const(sub))
        if (p.id != u"0")
            _daftarSub.append(p);
    // From here diubah returns the loaded unit, so the save is based on it and not on the opener's
    // row. The tags are gathered again because it may carry ones the opener's did not.
    if (unit) {
        _dimuatDari = unit;
        _isiDari(*unit);
        _semuaTag = stok_unit::tagDikenal(_semua, unit);
    }
    // A project with a single category needs no choice. This comes before tandaiAwal, so the
    // preset is part of the starting state and not something the user entered.
    if (!_kategori && _daftarKategori.size() == 1)
        _kategori = _daftarKategori.first().id;
    _dimuat = true;
    _gantiIsi();
    _perbarui();
    // Marks the values as they stand after the prefill as the starting point for the question on
    // closing.
    _pantau->tandaiAwal();
    if (_kategori) {
        QCoro::Task<void> t = _muatTipe(*_kategori, true);
        co_await std::move(t);
    }
}

// `pertama` tells the load that follows muat from one after a change of category. The category is
// taken by value because it is compared with _kategori after the wait.
QCoro::Task<void> FormUnitDialog::_muatTipe(QString kategoriId, bool pertama)
{
    QPointer<FormUnitDialog> hidup(this);
    _memuatTipe = true;
    // A type belongs to its category, so a change drops it and kirim refuses the form until a new
    // one is picked. The first load keeps the type the unit already has.
    if (!pertama)
        _tipe.reset();
    _perbarui();
    QList<PilihanUnit> tipe;
    try {
        QCoro::Task<QList<PilihanUnit>> t = _api->fetchTipeUnit(_proyekId, kategoriId);
        tipe = co_await std::move(t);
    } catch (...) {
        // No types: the current one stays selectable.
    }
    // An answer for an earlier choice is dropped.
    if (!hidup || !dialog() || dialog()->menutup() || _kategori != kategoriId)
        co_return;
    _daftarTipe = tipe;
    // Only the answer for the current category gets here. If A is chosen and then B, A's late
    // answer stops above and the type field stays locked until B's arrives.
    _memuatTipe = false;
    _perbarui();
}

QCoro::Task<void> FormUnitDialog::gantiKategori(QString id)
{
    // Picking the same category again changes nothing, so the chosen type is not lost to a
    // needless reload.
    if (_sibuk || _kategori == id)
        co_return;
    _kategori = id;
    // Emptied at once, so that types of the old category are not offered if the read for the new
    // one fails.
    _daftarTipe.clear();
    QCoro::Task<void> t = _muatTipe(id, false);
    co_await std::move(t);
}

void FormUnitDialog::pilihTipe(const QString &nama)
{
    // The controls are disabled during a save, but this is a public method, so it holds the lock
    // itself; the same goes for the other choices.
    if (_sibuk)
        return;
    _tipe = nama;
    _perbarui();
}

void FormUnitDialog::pilihSubkategori(const QString &id)
{
    if (_sibuk)
        return;
    _subkategori = id;
    _perbarui();
}

void FormUnitDialog::ketukTag(const QString &id)
{
    if (_sibuk)
        return;
    // Removing and adding again moves a tag to the end of the list: tapping "3" twice in "3, 7"
    // gives "7, 3".
    if (_tag.contains(id))
        _tag.removeAll(id);
    else
        _tag.append(id);
    _perbarui();
}

// ---- saving

QCoro::Task<void> FormUnitDialog::kirim()
{
    // Stops a second press while the first save is running, and a save before the choices have
    // loaded.
    if (_sibuk || !_dimuat)
        co_return;
    QPointer<FormUnitDialog> hidup(this);
    _pesan.reset();
    bool sah = true;
    // validasi stands left of && so that it runs even when an earlier field has failed. The other
    // way round only the first wrong field would show its error.
    if (_fieldKategori)
        sah = _fieldKategori->validasi() && sah;
    if (_fieldTipe)
        sah = _fieldTipe->validasi() && sah;
    if (_fieldSub)
        sah = _fieldSub->validasi() && sah;
    for (IsianForm *f : std::as_const(_isianForm))
        sah = f->validasi() && sah;
    // The cluster field is not an IsianForm and has no check in the list above, so its rule and
    // its error line are handled here. Spaces alone count as empty.
    if (_galatCluster) {
        const bool kosong = _cluster.teks().trimmed().isEmpty();
        _galatCluster->setTeks(kosong ? QStringLiteral("Wajib diisi") : QString());
        _galatCluster->setVisible(kosong);
        sah = !kosong && sah;
    }
    if (!sah) {
        _perbarui();
        co_return;
    }
    if (!_kategori || !_tipe || !_subkategori) {
        _pesan = QStringLiteral("Pilih kategori, tipe, dan subkategori unit.");
        _perbarui();
        co_return;
    }
    // Both are fixed before the wait: the save, the second duplicate check and the closing message
    // all speak of the same values.
    const FormUnit form = isian();
    const std::optional<UnitStok> unit = diubah();
    // An edited unit passes its own id, so that its row in _semua is not taken for a duplicate of
    // itself. A new unit has none to leave out.
    if (const std::optional<QString> dobel =
            stok_unit::cekDuplikat(_semua, form.cluster, form.blok, unit ? std::optional(unit->id()) : std::nullopt)) {
        _pesan = dobel;
        _perbarui();
        co_return;
    }
    // Set before the save starts, so that _perbarui has locked the controls by the time the
    // coroutine waits. On success it stays set, since the form is closing.
    _sibuk = true;
    _perbarui();
    const std::shared_ptr<KaveraApi> api = _api;
    QCoro::Task<BookingResult> t = simpan()(api, form, unit);
    const BookingResult hasil = co_await std::move(t);
    if (!hidup || !dialog() || dialog()->menutup())
        co_return;
    const QString blok = form.blok;
    // The window is noted before the dialog closes, because the form may be gone afterwards; the
    // message is skipped if the window has gone too.
    const auto selesai = [&](const QString &pesan) {
        const QPointer<QWidget> jendela(window());
        dialog()->tutup(QVariant(true));
        if (jendela)
            snack::tampil(jendela, pesan);
    };
    if (hasil.ok) {
        selesai(unit ? QStringLiteral("Data unit %1 disimpan.").arg(blok)
                     : QStringLiteral("Unit %1 ditambahkan.").arg(blok));
        co_return;
    }
    // Only a new unit takes this path. An edit with an uncertain answer goes to the end, where its
    // message is shown and the form is unlocked.
    if (hasil.takPasti && !unit) {
        // Kavera may hold the unit though no answer came: the duplicate check must see the
        // stock as it is now, never the opener's rows nor a cached copy from before the create,
        // before a second try is offered.
        std::optional<QList<UnitStok>> kini;
        try {
            QCoro::Task<QList<UnitStok>> tm = api->fetchUnitStokSegar(_proyekId);
            kini = co_await std::move(tm);
        } catch (...) {
        }
        if (!hidup || !dialog() || dialog()->menutup())
            co_return;
        // No value means the read failed; an empty list is a real answer. It says that the project
        // has no units, so the create did not land and the form opens for another try.
        if (!kini) {
            // Not known either way: the page reloads and shows whether it landed.
            selesai(hasil.pesan + QStringLiteral(" Periksa daftar unit sebelum menambah lagi."));
            co_return;
        }
        // Replaces the opener's rows for good, so the next press of the save button is checked
        // against the fresh stock as well.
        _semua = *kini;
        // A match now means that the first try did land, as kirim found none before sending. It is
        // reported as a success and not as a duplicate.
        if (stok_unit::cekDuplikat(_semua, form.cluster, form.blok, std::nullopt)) {
            selesai(QStringLiteral("Unit %1 ditambahkan.").arg(blok));
            co_return;
        }
    }
    // Reached after a plain refusal, an uncertain edit, or a create that is not in the stock. What
    // was entered stays, ready to be sent again.
    _sibuk = false;
    _pesan = hasil.pesan;
    _perbarui();
}

// ---- building

void FormUnitDialog::_gantiIsi()
{
    QPointer<FormUnitDialog> hidup(this);
    QWidget *isi = nullptr;
    if (_galatMuat) {
        auto *p =
            new PesanLaporan(QStringLiteral("cloud_off"), QStringLiteral("Gagal memuat pilihan"), *_galatMuat, [hidup] {
                if (hidup)
                    jalankan(hidup->muat());
            });
        p->setObjectName(QStringLiteral("unit.form.gagal"));
        isi = p;
    } else if (!_dimuat) {
        isi = wadah(nullptr);
        isi->setObjectName(QStringLiteral("unit.form.memuat"));
        auto *v = tumpuk(isi);
        v->setContentsMargins(0, 40, 0, 40);
        v->addWidget(new IndikatorPutar(36, 3, isi), 0, Qt::AlignCenter);
    } else {
        isi = _bangunIsi();
    }
    if (_dimuat || _galatMuat) {
        // The fields made for an earlier body go with it.
        _fieldTeks.removeAll(nullptr);
    }
    setIsi(isi);
    tataUlang();
}

QWidget *FormUnitDialog::_bangunIsi()
{
    // The text fields are made once: a second build (after "Coba lagi") replaces them.
    for (const QPointer<QWidget> &w : std::as_const(_fieldTeks))
        delete w.data();
    _fieldTeks.clear();
    // These lists hold plain pointers into the earlier body; kept, they would lead kirim and
    // _perbarui to deleted widgets.
    _isianForm.clear();
    _chipTag.clear();
    auto *isi = wadah(nullptr);
    isi->setObjectName(QStringLiteral("unit.form.isi"));
    _bangunForm(isi);
    return isi;
}

// The task ends once the menu is open, not when a choice is made; the choice arrives later through
// `pilih`.
QCoro::Task<void> FormUnitDialog::_bukaMenu(PickerField *field, QList<PilihanUnit> pilihan, std::optional<QString> kini,
                                            std::function<void(const QString &)> pilih)
{
    if (_sibuk || !field)
        co_return;
    QList<EntriMenu> entri = entriPilihan(pilihan, kini);
    MenuPil::Opsi opsi;
    // The menu is at least as wide as its field. A field of 180 gives 200 to 420, while one of 500
    // gives 500 for both, since the upper limit may not fall below the lower.
    opsi.lebarMin = std::max(200, field->width());
    opsi.lebarMaks = std::max(opsi.lebarMin, 420);
    if (MenuPil *m = MenuPil::buka(field, entri, std::move(pilih), opsi))
        m->setObjectName(QStringLiteral("unit.form.menu"));
}

QWidget *FormUnitDialog::_bangunForm(QWidget *isi)
{
    auto *v = tumpuk(isi, 14);
    QPointer<FormUnitDialog> hidup(this);
    const KeadaanIsian ctx;

    // Jenis unit
    v->addWidget(judulBagianForm(QStringLiteral("Jenis unit"), isi));
    _fieldKategori = new PickerField(
        QStringLiteral("Kategori *"), std::nullopt, QStringLiteral("Pilih kategori"), QStringLiteral("category"),
        [hidup]() -> QCoro::Task<void> {
            if (!hidup)
                co_return;
            // Built at each opening, so the menu shows the latest load. Only the label is
            // capitalised; the id goes back unchanged to gantiKategori.
            QList<PilihanUnit> daftar;
            for (const PilihanUnit &p : std::as_const(hidup->_daftarKategori))
                daftar.append({p.id, judulKapital(p.label)});
            QCoro::Task<void> t =
                hidup->_bukaMenu(hidup->_fieldKategori, daftar, hidup->_kategori, [hidup](const QString &id) {
                    if (hidup)
                        jalankan(hidup->gantiKategori(id));
                });
            co_await std::move(t);
        },
        [hidup]() -> std::optional<QString> {
            if (hidup && !hidup->_kategori)
                return QStringLiteral("Pilih kategori");
            return std::nullopt;
        },
        isi);
    _fieldKategori->setObjectName(QStringLiteral("unit.form.kategori"));
    _fieldTipe = new PickerField(
        QStringLiteral("Tipe *"), std::nullopt, QStringLiteral("Pilih tipe"), QStringLiteral("home"),
        [hidup]() -> QCoro::Task<void> {
            if (!hidup || hidup->_memuatTipe)
                co_return;
            QList<PilihanUnit> daftar;
            // Types are stored by name, so the name serves as both id and label.
            for (const QString &n : hidup->pilihanTipe())
                daftar.append({n, n});
            QCoro::Task<void> t = hidup->_bukaMenu(hidup->_fieldTipe, daftar, hidup->_tipe, [hidup](const QString &n) {
                if (hidup)
                    hidup->pilihTipe(n);
            });
            co_await std::move(t);
        },
        [hidup]() -> std::optional<QString> {
            if (hidup && !hidup->_tipe)
                return QStringLiteral("Pilih tipe");
            return std::nullopt;
        },
        isi);
    _fieldTipe->setObjectName(QStringLiteral("unit.form.tipe"));
    _fieldSub = new PickerField(
        QStringLiteral("Subkategori *"), std::nullopt, QStringLiteral("Pilih subkategori"), QStringLiteral("sell"),
        [hidup]() -> QCoro::Task<void> {
            if (!hidup)
                co_return;
            QCoro::Task<void> t =
                hidup->_bukaMenu(hidup->_fieldSub, hidup->_daftarSub, hidup->_subkategori, [hidup](const QString &id) {
                    if (hidup)
                        hidup->pilihSubkategori(id);
                });
            co_await std::move(t);
        },
        [hidup]() -> std::optional<QString> {
            if (hidup && !hidup->_subkategori)
                return QStringLiteral("Pilih subkategori");
            return std::nullopt;
        },
        isi);
    _fieldSub->setObjectName(QStringLiteral("unit.form.subkategori"));
    v->addWidget(new BarisForm({_fieldKategori, _fieldTipe, _fieldSub}, {1, 1, 1}, isi));

    // Registers the field for locking and deletion but not for validation: a field that kirim must
    // check has to be added to _isianForm as well, as is done for the block.
    const auto teks = [&](TeksIsian &t, const QString &label, const QString &objek, OpsiTeks o = {}) {
        IsianForm *f = isian::teks(ctx, t, label, QString(), std::move(o), isi);
        f->setObjectName(objek);
        _fieldTeks.append(f);
        return f;
    };
    const auto luas = [&](TeksIsian &t, const QString &label, const QString &objek, bool wajib) {
        IsianForm::Opsi o;
        o.jenis = IsianForm::Jenis::persen; // only 0-9, "." and ","
        o.label = label;
        o.suffix = QStringLiteral("m²");
        // Only a required area gets a validator and a place in _isianForm, so kirim does not check
        // the effective area.
        if (wajib)
            o.validator = [](const QString &s) { return stok_unit::cekLuas(s); };
        auto *f = new IsianForm(ctx, t, std::move(o), isi);
        f->setObjectName(objek);
        _fieldTeks.append(f);
        if (wajib)
            _isianForm.append(f);
        return f;
    };

    // Lokasi
    v->addSpacing(4);
    v->addWidget(judulBagianForm(QStringLiteral("Lokasi"), isi));
    // Field and error line share one column, so the error appears right under the field and inside
    // its cell of the row.
    auto *kotakCluster = wadah(isi);
    auto *vc = tumpuk(kotakCluster, 4);
    _fieldCluster = new SaranField(_cluster, QStringLiteral("Cluster *"), _daftarCluster, kotakCluster);
    _fieldCluster->setObjectName(QStringLiteral("unit.form.cluster"));
    _fieldCluster->lineEdit()->setPlaceholderText(QStringLiteral("Pilih atau ketik baru"));
    _fieldTeks.append(_fieldCluster);
    vc->addWidget(_fieldCluster);
    OpsiTeks ob;
    ob.hint = QStringLiteral("mis. 1A-01");
    ob.wajibIsi = true;
    IsianForm *fBlok = teks(_blok, QStringLiteral("Blok / nomor"), QStringLiteral("unit.form.blok"), ob);
    _galatCluster = new TeksTema(QString(), GayaTeksTema::dengan(12, 500, &Tok::bahaya), kotakCluster);
    _galatCluster->setObjectName(QStringLiteral("unit.form.cluster.galat"));
    _galatCluster->hide();
    vc->addWidget(_galatCluster);
    // Hides the error as soon as something other than spaces is typed; only kirim shows it again.
    _fieldCluster->setBerubah([hidup] {
        if (hidup && hidup->_galatCluster && !hidup->_cluster.teks().trimmed().isEmpty())
            hidup->_galatCluster->hide();
    });
    _isianForm.append(fBlok);
    IsianForm *fIdent = teks(_ident, QStringLiteral("No. ident"), QStringLiteral("unit.form.ident"));
    v->addWidget(new BarisForm({kotakCluster, fBlok, fIdent}, {1, 1, 1}, isi));

    // Luas
    v->addSpacing(4);
    v->addWidget(judulBagianForm(QStringLiteral("Luas"), isi));
    _fieldLb = luas(_lb, QStringLiteral("Luas bangunan *"), QStringLiteral("unit.form.lb"), true);
    _fieldLt = luas(_lt, QStringLiteral("Luas tanah *"), QStringLiteral("unit.form.lt"), true);
    IsianForm *fEf = luas(_efektif, QStringLiteral("Luas efektif"), QStringLiteral("unit.form.efektif"), false);
    v->addWidget(new BarisForm({_fieldLb, _fieldLt, fEf}, {1, 1, 1}, isi));

    // Lainnya
    v->addSpacing(4);
    v->addWidget(judulBagianForm(QStringLiteral("Lainnya"), isi));
    IsianForm *fSert = teks(_sert, QStringLiteral("No. sertifikat"), QStringLiteral("unit.form.sert"));
    OpsiTeks ov;
    ov.hint = QStringLiteral("mis. Hook, taman");
    IsianForm *fView = teks(_view, QStringLiteral("View"), QStringLiteral("unit.form.view"), ov);
    IsianForm *fKir = teks(_kir, QStringLiteral("KIR"), QStringLiteral("unit.form.kir"));
    v->addWidget(new BarisForm({fSert, fView, fKir}, {1, 1, 1}, isi));
    OpsiTeks os;
    os.maxLines = 3;
    v->addWidget(teks(_spek, QStringLiteral("Spesifikasi"), QStringLiteral("unit.form.spek"), os));

    // LOT / Tag
    if (!_semuaTag.isEmpty()) {
        v->addSpacing(4);
        v->addWidget(judulBagianForm(QStringLiteral("LOT / Tag"), isi));
        auto *deret = new DeretChip({}, isi);
        deret->setObjectName(QStringLiteral("unit.form.tag"));
        // One chip for each tag in the same order, because _perbarui pairs chip i with tag i by
        // position. The id is copied into the handler, as `t` is gone by the time of a tap.
        for (const TagStok &t : std::as_const(_semuaTag)) {
            auto *chip = new ChipPil(
                t.judul, _tag.contains(t.id),
                [hidup, id = t.id] {
                    if (hidup)
                        hidup->ketukTag(id);
                },
                std::nullopt, QString(), true, deret);
            chip->setObjectName(QStringLiteral("unit.form.tag.") + t.id);
            deret->tambah(chip);
            _chipTag.append(chip);
        }
        v->addWidget(deret);
    }
    return isi;
}

// Built once and kept while the body changes between spinner, error and form, so _perbarui can use
// it in each of these states.
void FormUnitDialog::_bangunKaki()
{
    _kakiWadah = wadah(nullptr);
    auto *v = tumpuk(_kakiWadah, 10);
    QPointer<FormUnitDialog> hidup(this);
    _barisPesan = wadah(_kakiWadah);
    auto *h = new QHBoxLayout(_barisPesan);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    auto *ikon = new IkonBulat(QStringLiteral("error_outline"), QString(), {}, false, _barisPesan);
    ikon->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(ikon, 0, Qt::AlignTop);
    _teksPesan = new TeksTema(QString(), GayaTeksTema::dengan(13, 500, &Tok::bahaya, 4), _barisPesan);
    _teksPesan->setObjectName(QStringLiteral("unit.form.pesan"));
    h->addWidget(_teksPesan, 1);
    v->addWidget(_barisPesan);
    _batal = new Tombol(
        QStringLiteral("Batal"),
        [hidup] {
            if (hidup && !hidup->_sibuk && hidup->dialog())
                hidup->dialog()->tutup(QVariant(false));
        },
        nullptr, GayaTombol::garis());
    _batal->setObjectName(QStringLiteral("unit.form.batal"));
    _simpan = new Tombol(
        baru() ? QStringLiteral("Tambah Unit") : QStringLiteral("Simpan Perubahan"),
        [hidup] {
            if (hidup)
                jalankan(hidup->kirim());
        },
        nullptr, GayaTombol::bawaan(), QStringLiteral("check"));
    _simpan->setObjectName(QStringLiteral("unit.form.simpan"));
    v->addWidget(new unit::TombolBawah({_batal, _simpan}, _kakiWadah));
    setKaki(_kakiWadah);
}

// Writes the whole state to the widgets and must follow each change of it. It sets values without
// asking what changed, so extra calls do no harm.
void FormUnitDialog::_perbarui()
{
    const bool bebas = !_sibuk;
    // The fields belong to the loaded body. While the spinner or the error is shown these pointers
    // are null or left from an earlier body.
    if (_dimuat && _fieldKategori) {
        const QString kat = labelDari(_daftarKategori, _kategori);
        _fieldKategori->setNilai(_kategori ? std::optional(judulKapital(kat)) : std::nullopt);
        _fieldKategori->setEnabled(bebas);
        // The text only stands in the field while the types load; _tipe is not touched, so
        // validation and isian do not see it.
        if (_memuatTipe)
            _fieldTipe->setNilai(QStringLiteral("Memuat tipe…"));
        else
            _fieldTipe->setNilai(_tipe);
        _fieldTipe->setEnabled(bebas && !_memuatTipe);
        _fieldSub->setNilai(_subkategori ? std::optional(labelDari(_daftarSub, _subkategori)) : std::nullopt);
        _fieldSub->setEnabled(bebas);
        _fieldCluster->setSaran(_daftarCluster);
        _fieldCluster->setTerkunci(!bebas);
        // The cluster field is in this list for its deletion, but it is locked through setTerkunci
        // above and so is skipped here.
        for (const QPointer<QWidget> &w : std::as_const(_fieldTeks))
            if (w && w != _fieldCluster)
                w->setEnabled(bebas);
        for (int i = 0; i < _chipTag.size() && i < _semuaTag.size(); ++i) {
            _chipTag.at(i)->setDipilih(_tag.contains(_semuaTag.at(i).id));
            _chipTag.at(i)->setEnabled(bebas);
        }
    }
    const bool adaPesan = _pesan.has_value();
    _teksPesan->setTeks(_pesan.value_or(QString()));
    // isVisibleTo tells whether the row would show with the form, so the test also works before
    // the form is on screen, when isVisible would be false.
    if (_barisPesan->isVisibleTo(this) != adaPesan)
        _barisPesan->setVisible(adaPesan);
    _batal->setEnabled(bebas);
    _simpan->setSibuk(_sibuk);
    _simpan->setEnabled(bebas && _dimuat);
    if (tombolTutup())
        tombolTutup()->setEnabled(bebas);
    if (dialog())
        dialog()->setBarrierDismissible(false);
    // The message row may have come or gone, so the layout is redone before the signal; listeners
    // then find the widgets up to date.
    tataUlang();
    emit berubah();
}

} // namespace lotwise
