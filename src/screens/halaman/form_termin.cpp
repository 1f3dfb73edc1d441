/*
 * Loads, shows and saves a payment form in a dialog, with the fields that such forms share built
 * by free functions. Opening starts three reads together; when all have succeeded, _awal fills the
 * state, builds the fields and the footer and asks for a voucher number. From then on a user
 * change alters the state first and _perbarui redraws from it, while _sibuk blocks changes during
 * a save and _dimuat holds back whatever needs the loaded data. Code that resumes after a wait
 * looks at a QPointer before it touches the form again, since the dialog may have closed
 * meanwhile.
 */
#include "screens/halaman/form_termin.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <optional>

#include "models/bayar_form.h"
#include "screens/halaman/pilih_bayar.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "theme.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/galat_tampak.h"
#include "widgets/isian_form.h"
#include "widgets/isian_kwt.h"
#include "widgets/isian_termin.h"
#include "widgets/kaki_simpan.h"
#include "widgets/kontrol.h"
#include "widgets/kontrol_standar.h"
#include "widgets/lapisan_muat.h"
#include "widgets/menu_isian.h"
#include "widgets/motion.h"
#include "widgets/pantau_perubahan.h"
#include "widgets/permukaan.h"
#include "widgets/snack.h"
#include "widgets/tanya_ya.h"
#include "widgets/wadah.h"

namespace lotwise {

// The project's own accounts win, and the general list is read only when the project has none or
// the id is empty. The arguments come by value because the coroutine's frame must own them while
// it is suspended; a reference could outlive its caller's string.
QCoro::Task<QList<Rekening>> muatRekeningPenerima(std::shared_ptr<KaveraApi> api, QString proyekId)
{
    QList<Rekening> proyek;
    if (!proyekId.isEmpty()) {
        QCoro::Task<QList<Rekening>> t = api->fetchRekeningProyek(proyekId);
        proyek = co_await std::move(t);
    }
    if (!proyek.isEmpty())
        co_return proyek;
    QCoro::Task<QList<Rekening>> t = api->fetchRekeningBayar();
    const QList<Rekening> semua = co_await std::move(t);
    co_return rekeningPenerima(proyek, semua);
}

// True only when the dialog closed with a true value, as simpan does after a finished save. Cancel
// closes with false, and a dialog that ends without a value gives an empty optional; both come
// back as false, so the page can take true as the sign that something was stored.
QCoro::Task<bool> bukaFormTermin(QWidget *konteks, BangunFormTermin bangun)
{
    std::function<QWidget *(DialogMotion &)> bangunDialog = [konteks, bangun](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        QWidget *f = bangun(dp, d);
        // The form closes with its page, so nothing shows what the page has left.
        if (konteks && !konteks->isAncestorOf(&d))
            QObject::connect(konteks, &QObject::destroyed, f, [dp] {
                if (dp)
                    dp->tutup();
            });
        return f;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangunDialog), false);
    const std::optional<QVariant> jawab = co_await std::move(t);
    co_return jawab && jawab->toBool();
}

// Builds the fields from top to bottom into `v` and returns pointers to the parts that change
// later. The texts behind data.giro, data.kuitansi and data.keterangan stay with the caller and
// must outlive the fields, which listen to them. Each callback in `aksi` may be left empty.
BagianIsianTermin bangunIsianTermin(QWidget *isi, QVBoxLayout *v, const IsiIsianTermin &data, AksiIsianTermin aksi)
{
    BagianIsianTermin b;
    const KeadaanIsian ctx;
    const QString &awalan = data.awalan;
    // Captures the prefix by reference, so it must not be stored in a callback that runs after
    // this function. With the prefix "bayar", nama("giro") gives "bayar.giro".
    const auto nama = [&awalan](const char *bagian) -> QString { return awalan + u'.' + QLatin1String(bagian); };

    // date and method
    v->addSpacing(18);
    b.tanggal = new DateField(
        QStringLiteral("Tanggal Bukti *"), data.tanggal, true,
        [f = aksi.tanggal](const QDate &d) {
            if (f)
                f(d);
        },
        QDate(2020, 1, 1), QDate(2100, 1, 1));
    b.tanggal->setObjectName(nama("tanggal"));
    b.metode = new PickerField(QStringLiteral("Metode Bayar *"), std::nullopt, QStringLiteral("Pilih metode"),
                               QStringLiteral("credit_card"), [f = aksi.menuMetode]() -> QCoro::Task<void> {
                                   if (f)
                                       f();
                                   co_return;
                               });
    b.metode->setObjectName(nama("metode"));
    v->addWidget(new BarisForm({b.tanggal, b.metode}, {}, isi));

    // account and voucher number
    v->addSpacing(14);
    b.rekening = new PickerField(QStringLiteral("Rekening Penerima *"), std::nullopt, QStringLiteral("Pilih rekening"),
                                 QStringLiteral("account_balance"), [f = aksi.menuRekening]() -> QCoro::Task<void> {
                                     if (f)
                                         f();
                                     co_return;
                                 });
    b.rekening->setObjectName(nama("rekening"));
    b.wadahTile = wadah(isi);
    tumpuk(b.wadahTile);
    // Runs while the fields are still being built, so the caller does not have the returned struct
    // yet. That is why the container is handed over as an argument: FormTermin keeps it in
    // _wadahTile and puts its first tile in at once.
    if (aksi.siapTile)
        aksi.siapTile(b.wadahTile);
    v->addWidget(new BarisForm({b.rekening, b.wadahTile}, {}, isi));

    // the giro number
    auto *wadahGiro = wadah(isi);
    auto *vg = tumpuk(wadahGiro);
    vg->setContentsMargins(0, 14, 0, 0);
    OpsiTeks og;
    og.onChanged = [f = aksi.giroDiubah](const QString &) {
        if (f)
            f();
    };
    b.giro = isian::teks(ctx, *data.giro, QStringLiteral("No. Giro / Cek *"), QStringLiteral("tag"), og, wadahGiro);
    b.giro->setObjectName(nama("giro"));
    vg->addWidget(b.giro);
    // The giro field sits in a part that can be shown and hidden. The observer is installed on
    // that part, not on the field, because it is the part whose size changes; FormTermin answers
    // its resize events with a new layout.
    b.munculGiro = new MunculAnak(wadahGiro, isi);
    if (data.pengamat)
        b.munculGiro->installEventFilter(data.pengamat);
    v->addWidget(b.munculGiro);

    // the receipt number
    v->addSpacing(14);
    b.kwt = new IsianKwt(*data.kuitansi, data.formatKwt, data.kwtDipakai, data.tanggal, true, isi);
    if (data.namaKwt)
        b.kwt->setObjectName(nama("kwt"));
    v->addWidget(b.kwt);

    // the note
    v->addSpacing(14);
    OpsiTeks ok;
    ok.maxLines = 2;
    ok.onChanged = [f = aksi.keteranganDiubah](const QString &) {
        if (f)
            f();
    };
    b.keterangan = isian::teks(ctx, *data.keterangan, QStringLiteral("Keterangan"), QStringLiteral("notes"), ok, isi);
    b.keterangan->setObjectName(nama("keterangan"));
    v->addWidget(b.keterangan);

    // the total paid
    v->addSpacing(16);
    b.total = new SummaryRow(QStringLiteral("Total dibayar"), 0, true, std::nullopt, isi);
    b.total->setObjectName(nama("totalDibayar"));
    v->addWidget(b.total);

    // the last failure of a save
    auto *wadahGalat = wadah(isi);
    auto *vgl = tumpuk(wadahGalat);
    vgl->setContentsMargins(0, 12, 0, 0);
    b.galat = new TeksTema(QString(), GayaTeksTema::dengan(13, 500, &Tok::bahaya, 0), wadahGalat);
    b.galat->setObjectName(nama("galat"));
    vgl->addWidget(b.galat);
    b.munculGalat = new MunculAnak(wadahGalat, isi);
    if (data.pengamat)
        b.munculGalat->installEventFilter(data.pengamat);
    v->addWidget(b.munculGalat);
    return b;
}

// Writes the whole state to the fields on each call, so callers need not track which value
// changed. `bebas` false disables the inputs but still updates their values.
void perbaruiIsianTermin(const BagianIsianTermin &b, const KeadaanIsianTermin &k)
{
    b.tanggal->setNilai(k.tanggal);
    b.tanggal->setEnabled(k.bebas);
    b.metode->setNilai(k.metode ? std::optional<QString>(k.metode->nama) : std::nullopt);
    b.metode->setEnabled(k.bebas);
    b.rekening->setNilai(k.rekening ? std::optional<QString>(k.rekening->label()) : std::nullopt);
    b.rekening->setEnabled(k.bebas);
    // With no method chosen the giro field stays hidden; it appears only for a method whose giro()
    // is true. Its text is left alone when it hides, so going back to such a method shows what was
    // typed before.
    b.munculGiro->setTampil(k.metode && k.metode->giro(), k.tampak);
    b.giro->setEnabled(k.bebas);
    b.kwt->setTanggal(k.tanggal);
    b.kwt->setAktif(k.bebas);
    b.keterangan->setEnabled(k.bebas);
    b.total->setJumlah(k.jumlah);

    // The label is rewritten only for a new failure. When the failure is cleared the old words
    // stay in it while the part is being hidden, so it does not turn blank first.
    if (k.galat)
        b.galat->setTeks(*k.galat);
    b.munculGalat->perbarui();
    b.munculGalat->setTampil(k.galat.has_value(), k.tampak);
}

// Shows `teks` by putting a new tile in the place of the old one. `tile` and `teksTile` are the
// caller's own variables and are updated here; an equal text returns early and keeps the present
// tile, which avoids a needless rebuild on repeated calls.
void gantiTileNomor(QWidget *wadahTile, QWidget *&tile, QString &teksTile, const QString &teks, const QString &nama)
{
    if (tile && teks == teksTile)
        return;
    teksTile = teks;
    auto *baru = new InfoTile(QStringLiteral("No. Bukti (otomatis)"), teks, true, wadahTile);
    baru->setObjectName(nama);
    if (tile) {
        // replaceWidget takes the old widget out of the layout and returns its layout item, which
        // now belongs to the caller, hence the delete. The widget itself is not destroyed by this:
        // it is hidden at once so it does not linger at its old place, and deleted from the event
        // loop.
        delete wadahTile->layout()->replaceWidget(tile, baru);
        tile->hide();
        tile->deleteLater();
    } else {
        wadahTile->layout()->addWidget(baru);
    }
    tile = baru;
}

// ---------------------------------------------------------------------------------------------
// FormTermin

FormTermin::FormTermin(JenisFormTermin jenis, const QString &subjudul, std::shared_ptr<KaveraApi> api,
                       QPointer<DialogMotion> dialog, QWidget *parent)
    : KerangkaDialog(jenis.judul, subjudul, nullptr, std::move(dialog), parent)
    , _jenis(std::move(jenis))
    , _api(std::move(api))
    , _tanggal(QDate::currentDate())
    , _giro(std::make_unique<TeksIsian>())
    , _keterangan(std::make_unique<TeksIsian>())
    , _kuitansi(std::make_unique<TeksIsian>())
{
    setObjectName(_jenis.nama);
    setLebarMaks(kLebar);
    if (auto *gulir = findChild<QScrollArea *>(QStringLiteral("kerangka.gulir")))
        gulir->setVerticalScrollBar(new BilahGulir(Qt::Vertical));
    if (auto *sub = findChild<TeksTema *>(QStringLiteral("kerangka.subjudul"))) {
        GayaTeksTema g = sub->gaya();
        g.barisMaks = 1;
        sub->setGaya(g);
    }
}

FormTermin::~FormTermin()
{
    _bongkar();
}

void FormTermin::_mulai()
{
    // A tap outside or Escape asks before it drops what was typed.
    _pantau = new PantauPerubahan(this, dialog(), [this] {
        // The list that stands for the form's typed content: the date, the three texts and one
        // entry for each amount, such as "t1=500000" for the id t1. The id keeps equal amounts in
        // different terms apart. A new input that should count as a change has to be added here.
        QStringList v{_tanggal.toString(Qt::ISODate)};
        for (TeksIsian *t : {_giro.get(), _keterangan.get(), _kuitansi.get()})
            v << t->teks();
        for (const auto &[id, t] : _nominalTermin)
            v << id + u'=' + t->teks();
        return v;
    });
    _bangunMuat();
    _muat();
}

void FormTermin::_bongkar()
{
    // The fields listen to their texts: they go first, after giving up the focus.
    if (QWidget *f = QApplication::focusWidget(); f && isAncestorOf(f))
        f->clearFocus();
    // _isi is null until _bangunIsi has run, and deleting null does nothing, so a form that closes
    // before its load ended passes through here too. The texts are released only after the fields
    // that use them are gone.
    delete _isi;
    _isi = nullptr;
    for (TeksIsian *t : {_giro.get(), _keterangan.get(), _kuitansi.get()})
        t->lepas();
    for (auto &[id, t] : _nominalTermin)
        t->lepas();
}

QCoro::Task<bool> FormTermin::tanyaSimpan(QWidget *konteks, QString awalan, QString judul, QString teks)
{
    // A tap outside is a no.
    QCoro::Task<bool> t = tanyaYa(konteks, {.nama = awalan + QStringLiteral(".konfirmasi"),
                                            .judul = std::move(judul),
                                            .teks = std::move(teks),
                                            .tidak = QStringLiteral("Batal")});
    co_return co_await std::move(t);
}

void FormTermin::_tampilPesan(QWidget *tuan, const QString &teks, int ms)
{
    snack::tampil(tuan, teks, snack::Jenis::biasa, ms);
}

// ---- loading

void FormTermin::_bangunMuat()
{
    auto *isi = wadah(bungkusIsi());
    auto *v = tumpuk(isi);
    auto *m = new MemuatIsi(_jenis.memuat, 240, isi);
    m->setObjectName(_jenis.awalan + QStringLiteral(".memuat"));
    v->addWidget(m);
    setIsi(isi);
}

QCoro::Task<void> FormTermin::_muat()
{
    // Up to the check of `hidup` below, the code that runs after a wait uses only locals, because
    // the form may be deleted during any of the three. The local `api` keeps the client alive for
    // the reads that are still running.
    QPointer<FormTermin> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    // The three reads start together; each is awaited to its end, and the first failure shows.
    QCoro::Task<std::function<void()>> bacaRekam = _bacaRekam();
    QCoro::Task<QList<MetodeBayar>> bacaMetode = api->fetchMetodeBayar();
    QCoro::Task<QList<Rekening>> bacaRekening = muatRekeningPenerima(api, _proyekId());
    std::function<void()> terapkan;
    QList<MetodeBayar> metode;
    QList<Rekening> rekening;
    std::exception_ptr galat;
    try {
        // The record's read gives back a function instead of changing the form. It is called in
        // _awal, after all three reads have succeeded, so a failure of the methods or accounts
        // leaves the form's state without a half-loaded record.
        terapkan = co_await std::move(bacaRekam);
    } catch (...) {
        galat = std::current_exception();
    }
    // Awaited even when the record's read has failed. Suppose the record and the accounts both
    // fail: `galat` is already set when the second error arrives, so the message speaks of the
    // record.
    try {
        metode = co_await std::move(bacaMetode);
    } catch (...) {
        if (!galat)
            galat = std::current_exception();
    }
    try {
        rekening = co_await std::move(bacaRekening);
    } catch (...) {
        if (!galat)
            galat = std::current_exception();
    }
    if (!hidup)
        co_return;
    // A read that ends without a function to apply counts as a failed load as well. On this path
    // _dimuat stays false, so _perbarui, lunasi and simpan return early and never reach the fields
    // and the footer, which were not built.
    if (galat || !terapkan) {
        _galatMuat = pesanGalat(galat);
        auto *isi = wadah(bungkusIsi());
        auto *v = tumpuk(isi);
        auto *t = new TeksTema(_jenis.gagalMuat + *_galatMuat, GayaTeksTema::dengan(13.5, 500, &Tok::bahaya, 0), isi);
        t->setObjectName(_jenis.awalan + QStringLiteral(".galatMuat"));
        v->addWidget(t);
        setIsi(isi);
        tataUlang();
        emit berubah();
        co_return;
    }
    _awal(std::move(terapkan), std::move(metode), std::move(rekening));
    emit berubah();
}

void FormTermin::_awal(std::function<void()> terapkan, QList<MetodeBayar> metode, QList<Rekening> rekening)
{
    _daftarMetode = std::move(metode);
    _daftarRekening = std::move(rekening);
    // The default method and account are set before terapkan runs, so that what the record brings
    // can replace them. In the other order the defaults would overwrite it.
    _metode = metodeAwal(_daftarMetode);
    _rekening = rekeningAwal(_daftarRekening);
    terapkan();
    // The receipt numbers in use and the format, once per opening.
    const std::shared_ptr<KaveraApi> api = _api;
    // One shared result serves two readers: the receipt field, and the check that simpan makes
    // before posting. It must be set before _bangunIsi, which copies it into the field's data.
    _kwtDipakai = HasilBersama<QStringList>(api->kuitansiDipakai(_proyekId()));
    _formatKwt = _formatKwtBaru();
    // Must come before _perbarui, which does nothing while this is false. The fields and the
    // footer in turn have to exist by then, since _perbarui uses _bagian and _kaki without a null
    // check.
    _dimuat = true;
    _bangunIsi();
    setKaki(_bangunKaki());
    _segarkanIsian();
    _perbaruiKeterangan();
    _perbarui();
    // Marks the starting point only after the defaults, the record and the automatic note are in
    // place. Marked earlier, these values would look like the user's changes and closing an
    // untouched form would ask.
    _pantau->tandaiAwal();
    // Comes last because it needs the chosen account and the tile's container, which
    // bangunIsianTermin hands over during _bangunIsi.
    _muatNomor();
}

// ---- parts

void FormTermin::_bangunIsi()
{
    // The callbacks below hold this pointer rather than `this`, so one that fires after the form
    // is gone does nothing.
    QPointer<FormTermin> hidup(this);
    const QString &awalan = _jenis.awalan;
    auto *isi = wadah(bungkusIsi());
    isi->setObjectName(awalan + QStringLiteral(".isi"));
    _isi = isi;
    auto *v = tumpuk(isi);

    _bangunJudul(isi, v);

    // the total
    if (_adaTermin()) {
        v->addSpacing(14);
        _fieldTotal = new FieldTotal(
            awalan, _jenis.lunasi,
            [hidup](const QString &t) {
                if (hidup)
                    hidup->_diubahTotal(t);
            },
            [hidup] {
                if (hidup)
                    hidup->lunasi();
            },
            isi);
        v->addWidget(_fieldTotal);
    }

    // the terms
    v->addSpacing(14);
    GayaPermukaan gp = GayaPermukaan::dengan(&Tok::permukaan, 14);
    gp.garis = &Tok::garis;
    gp.setengahPiksel = true;
    auto *panel = new Permukaan(isi, gp);
    panel->setObjectName(awalan + QStringLiteral(".panel"));
    _panel = panel;
    _lapisBaris = tumpuk(panel);
    _lapisBaris->setContentsMargins(0, 4, 0, 4);
    v->addWidget(panel);
    // Needs _lapisBaris, which _tambahBaris adds the rows to, so the panel and its layout are made
    // first.
    _bangunBaris();

    IsiIsianTermin bahan;
    bahan.awalan = awalan;
    bahan.namaKwt = _jenis.namaKwt;
    bahan.tanggal = _tanggal;
    bahan.giro = _giro.get();
    bahan.keterangan = _keterangan.get();
    bahan.kuitansi = _kuitansi.get();
    bahan.formatKwt = _formatKwt;
    bahan.kwtDipakai = _kwtDipakai;
    bahan.pengamat = this;
    AksiIsianTermin aksi;
    aksi.tanggal = [hidup](const QDate &d) {
        if (hidup)
            hidup->setTanggal(d);
    };
    aksi.menuMetode = [hidup] {
        if (hidup)
            hidup->_bukaMenuMetode();
    };
    aksi.menuRekening = [hidup] {
        if (hidup)
            hidup->_bukaMenuRekening();
    };
    aksi.giroDiubah = [hidup] {
        if (hidup)
            hidup->_perbarui();
    };
    // The text reports a change whoever makes it. _menulisKeterangan tells the form's own writing
    // from the user's; without that test the first automatic note would set _ketDiubah and no
    // later one would be written.
    aksi.keteranganDiubah = [hidup] {
        if (hidup && !hidup->_menulisKeterangan)
            hidup->_ketDiubah = true;
    };
    aksi.siapTile = [hidup](QWidget *wadahTile) {
        if (!hidup)
            return;
        hidup->_wadahTile = wadahTile;
        hidup->_bangunTile();
    };
    _bagian = bangunIsianTermin(isi, v, bahan, std::move(aksi));

    setIsi(isi);
}

bool FormTermin::_sempit() const
{
    return Layar::sempit(this);
}

// Ties a row's control to its term by id, copied into the callback, so it does not matter where
// the row stands or whether the caller's string still exists. _aksiNominal works the same way for
// the amounts.
std::function<void(bool)> FormTermin::_aksiCentang(const QString &id)
{
    QPointer<FormTermin> hidup(this);
    return [hidup, id](bool c) {
        if (hidup)
            hidup->_dicentang(id, c);
    };
}

std::function<void(const QString &)> FormTermin::_aksiNominal(const QString &id)
{
    QPointer<FormTermin> hidup(this);
    return [hidup, id](const QString &teks) {
        if (hidup)
            hidup->_diubahTermin(id, teks);
    };
}

void FormTermin::_tambahBaris(QWidget *baris)
{
    _lapisBaris->addWidget(baris);
}

void FormTermin::_bangunTile()
{
    // The waiting text stands for each state other than `ada` and `gagal`. gantiTileNomor compares
    // the text, so asking again while the tile still says "Memuat…" leaves it as it is.
    QString teks = QStringLiteral("Memuat…");
    if (_pratinjau == Pratinjau::ada)
        teks = _nomorPratinjau;
    else if (_pratinjau == Pratinjau::gagal)
        teks = QStringLiteral("Tidak dapat diambil");
    gantiTileNomor(_wadahTile, _tile, _teksTile, teks, _jenis.awalan + QStringLiteral(".nomorBukti"));
}

QWidget *FormTermin::_bangunKaki()
{
    QPointer<FormTermin> hidup(this);
    KakiSimpan::Opsi o;
    o.awalan = _jenis.awalan;
    o.labelSimpan = QStringLiteral("Simpan Pembayaran");
    o.bagianSimpan = _jenis.bagianSimpan;
    _kaki = new KakiSimpan(
        o, Layar::sempit(this),
        [hidup] {
            // Cancel does nothing while a save runs, since the form must still be there to take
            // the answer. Otherwise it closes with false, which bukaFormTermin returns to the
            // page.
            if (hidup && !hidup->_sibuk && hidup->dialog())
                hidup->dialog()->tutup(QVariant(false));
        },
        [hidup] {
            if (hidup)
                hidup->simpan();
        });
    _teksMasalah = _kaki->teksMasalah();
    _batal = _kaki->tombolBatal();
    _simpan = _kaki->tombolSimpan();
    return _kaki;
}

// ---- state

QWidget *FormTermin::fieldTotal() const
{
    return _fieldTotal;
}

QLineEdit *FormTermin::editTotal() const
{
    return _fieldTotal ? _fieldTotal->edit : nullptr;
}

Tombol *FormTermin::tombolLunasi() const
{
    return _fieldTotal ? _fieldTotal->tombol : nullptr;
}

QString FormTermin::giro() const
{
    return _giro->teks();
}

QString FormTermin::keterangan() const
{
    return _keterangan->teks();
}

QString FormTermin::kuitansi() const
{
    return _kuitansi->teks();
}

QString FormTermin::teksNomorBukti() const
{
    return _teksTile.isEmpty() ? QStringLiteral("Memuat…") : _teksTile;
}

// No problem is reported before the load has ended, so an empty result alone does not mean that
// the form can be saved. simpan therefore tests _dimuat as well.
std::optional<QString> FormTermin::masalah() const
{
    if (!_dimuat)
        return std::nullopt;
    return _masalahIsian();
}

// The number kept in _takPasti, which the last save's result left there. The next save receives
// the same value as `tertunda`.
std::optional<QString> FormTermin::nomorTakPasti() const
{
    if (!_takPasti)
        return std::nullopt;
    return _takPasti->nomor;
}

// ---- user changes

void FormTermin::_diubahTotal(const QString &teks)
{
    if (_sibuk)
        return;
    // The typed text goes into the form's state first, then all fields are rewritten from that
    // state. So a new total can show in the terms' amounts, and a new amount or tick in the total.
    // The handlers for a term and lunasi follow the same order.
    _ketikTotal(teks);
    _segarkanIsian();
    _perbaruiKeterangan();
    _perbarui();
}

void FormTermin::_diubahTermin(const QString &id, const QString &teks)
{
    if (_sibuk)
        return;
    _ketikNominal(id, teks);
    _segarkanIsian();
    _perbaruiKeterangan();
    _perbarui();
}

void FormTermin::_dicentang(const QString &id, bool centang)
{
    if (_sibuk)
        return;
    _centangTermin(id, centang);
    _segarkanIsian();
    _perbaruiKeterangan();
    _perbarui();
}

void FormTermin::lunasi()
{
    if (_sibuk || !_dimuat)
        return;
    _lunasiTermin();
    _segarkanIsian();
    _perbaruiKeterangan();
    _perbarui();
}

void FormTermin::setTanggal(const QDate &tanggal)
{
    // An unchanged date stops here, which spares a second request for the voucher number. The
    // number depends on the date and the account, so a real change of either asks again.
    if (_sibuk || !tanggal.isValid() || tanggal == _tanggal)
        return;
    _tanggal = tanggal;
    _perbarui();
    _muatNomor();
}

void FormTermin::pilihMetode(const QString &id)
{
    // The busy test stands first because pilihDenganId writes to _metode; the other way round, a
    // choice made during a save would change the state before it was refused.
    if (_sibuk || !pilihDenganId(_metode, _daftarMetode, id))
        return;
    // The new method may call for another account, so the account is settled before the redraw,
    // and the voucher number is asked for with the result.
    _rekening = rekeningUntukMetode(*_metode, _rekening, _daftarRekening);
    _perbarui();
    _muatNomor();
}

void FormTermin::pilihRekening(const QString &id)
{
    if (_sibuk || !pilihDenganId(_rekening, _daftarRekening, id))
        return;
    _perbarui();
    _muatNomor();
}

void FormTermin::_bukaMenuMetode()
{
    if (!_sibuk)
        bukaMenuForm(this, _bagian.metode, entriMetode(_daftarMetode, _metode), &FormTermin::pilihMetode);
}

void FormTermin::_bukaMenuRekening()
{
    if (!_sibuk)
        bukaMenuForm(this, _bagian.rekening, entriRekening(_daftarRekening, _rekening), &FormTermin::pilihRekening);
}

// Once the user has edited the note, it is no longer rewritten. Until then each change of the
// amounts or ticks puts in a fresh one, with the flag raised around setTeks because the field's
// change callback would otherwise take it for typing.
void FormTermin::_perbaruiKeterangan()
{
    if (_ketDiubah)
        return;
    _menulisKeterangan = true;
    _keterangan->setTeks(_keteranganOtomatis());
    _menulisKeterangan = false;
}

// The fields follow the form's terms: the total and each term's amount.
void FormTermin::_segarkanIsian()
{
    if (_fieldTotal)
        _fieldTotal->setTeks(_teksTotal());
    for (auto &[id, t] : _nominalTermin)
        t->setTeks(_teksNominal(id));
}

// ---- voucher number

QCoro::Task<void> FormTermin::_muatNomor()
{
    // Without an account there is nothing to ask with: the tile keeps its text and no request is
    // counted.
    if (!_rekening)
        co_return;
    // Only the answer to the latest ask shows.
    const int generasi = ++_generasiNomor;
    // Set before the wait, so that the tile stops showing the number of the former date or account
    // while the new one is on its way.
    _pratinjau = Pratinjau::memuat;
    _bangunTile();
    QPointer<FormTermin> hidup(this);
    // The client lives on while its read runs, even if the form goes.
    const std::shared_ptr<KaveraApi> api = _api;
    // Stays empty when the request throws, which turns into `gagal` below. The preview's failure
    // is shown in the tile only and does not set _galatSimpan.
    std::optional<QString> nomor;
    try {
        QCoro::Task<QString> t = _mintaNomor(*_rekening, _tanggal);
        nomor = co_await std::move(t);
    } catch (...) {
    }
    if (!hidup)
        co_return;
    // Counts every answer that finds the form alive, also an outdated one. If the date changes
    // twice, the asks are numbered 1 and 2; should answer 1 arrive last, the counter rises but 1
    // differs from _generasiNomor, now 2, so the tile keeps answer 2.
    ++_pratinjauSelesai;
    if (generasi == _generasiNomor) {
        _pratinjau = nomor ? Pratinjau::ada : Pratinjau::gagal;
        _nomorPratinjau = nomor.value_or(QString());
        _bangunTile();
    }
    emit berubah();
}

// ---- redraw

void FormTermin::_perbarui()
{
    if (!_dimuat)
        return;
    const bool bebas = !_sibuk;
    if (_fieldTotal)
        _fieldTotal->setAktif(bebas);
    _perbaruiTermin(bebas);
    KeadaanIsianTermin k;
    k.bebas = bebas;
    // Tells the parts that appear and disappear whether the form is on screen at this moment; the
    // first call comes from _awal, right after the build.
    k.tampak = isVisible();
    k.tanggal = _tanggal;
    k.metode = _metode;
    k.rekening = _rekening;
    k.jumlah = _jumlahRupiah();
    k.galat = _galatSimpan;
    perbaruiIsianTermin(_bagian, k);

    const std::optional<QString> m = masalah();
    // Saving is possible only with no problem and no save in progress. The problem's text goes
    // along, so the footer can say why the button is off.
    _kaki->perbarui(m, _sibuk, bebas && !m, Layar::sempit(this));
    // While it saves the form stays: its answer is what tells the page.
    tombolTutup()->setEnabled(bebas);
    tataUlang();
}

bool FormTermin::eventFilter(QObject *o, QEvent *e)
{
    // The dialog fits its content at every step of a part's growing and shrinking.
    if ((o == _bagian.munculGiro || o == _bagian.munculGalat) && e->type() == QEvent::Resize)
        tataUlang();
    return KerangkaDialog::eventFilter(o, e);
}

// ---- save

QCoro::Task<void> FormTermin::simpan()
{
    // This first test spares a pointless question. The same conditions are tested again after the
    // answer, because the form lives on while the question is open: a second call may have passed
    // here too, and whichever resumes later then finds _sibuk set.
    if (_sibuk || !_dimuat || masalah())
        co_return;
    QPointer<FormTermin> hidup(this);
    QCoro::Task<bool> tk = _tanya(_jenis.konfirmasi, _teksKonfirmasi());
    const bool ya = co_await std::move(tk);
    // A form that left the screen meanwhile posts nothing.
    if (!hidup || !ya || _sibuk || masalah() || !isVisible())
        co_return;
    // Set with no wait between the second test and this line, so two saves cannot both get past
    // it. The redraw then locks the fields and takes away the former failure.
    _sibuk = true;
    _galatSimpan.reset();
    _perbarui();
    emit berubah();

    // Both optionals are dereferenced, so _masalahIsian has to report a missing method or account;
    // otherwise this would read an empty value.
    SimpanUang s = _siapkanSimpan(*_metode, *_rekening);
    s.teksKuitansi = _kuitansi->teks();
    s.tanggal = _tanggal;
    s.format = _formatKwt;
    // Passes on what the previous attempt left open, so a retry starts from it and not as an
    // unrelated save.
    s.tertunda = _takPasti;
    // A receipt number another document holds is refused before anything is posted.
    s.periksa = periksaKuitansiDipakai(_kwtDipakai);
    // A form that went out of view posts nothing new.
    s.hidup = [hidup] { return hidup && hidup->isVisible(); };
    QCoro::Task<HasilSimpan> t = SimpanUang::simpan(std::move(s));
    const HasilSimpan hasil = co_await std::move(t);
    if (!hidup)
        co_return;
    // Stored before the branch, on success and failure alike: an attempt that leaves nothing open
    // clears the value of an earlier one.
    _takPasti = hasil.tertunda;
    if (!hasil.selesai()) {
        _sibuk = false;
        // Left before anything was posted: there is nothing to tell.
        if (hasil.akhir != AkhirSimpan::ditinggal)
            _galatSimpan = hasil.pesan;
        // Redraws before the failure is brought into view, so that the label already holds the new
        // text and its part is shown. _galatSimpan was cleared when this save began, so a value
        // here comes from this attempt.
        _perbarui();
        if (_galatSimpan)
            tampakkanGalat(this, _bagian.galat, *_galatSimpan);
        emit berubah();
        co_return;
    }
    // The window is taken before the dialog closes, since dialog() may give null afterwards.
    // _sibuk stays true on this path, so the closing form accepts neither a change nor a second
    // save.
    QWidget *tuan = dialog() ? dialog()->window() : window();
    if (dialog())
        dialog()->tutup(QVariant(true));
    // The message stays for 4 seconds, or 10 when the result carries a warning, which takes longer
    // to read.
    _tampilPesan(tuan, hasil.pesan, hasil.peringatan.isEmpty() ? 4000 : 10000);
    emit berubah();
}

} // namespace lotwise
