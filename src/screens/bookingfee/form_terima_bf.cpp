/*
 * Runs the dialog that records money received for a booking fee. The constructor shows a loading
 * panel and starts _muat(), which reads the booking's details and the choice lists, sets the
 * defaults and has _bangunIsi() build the fields. From then on each change goes through
 * _perbarui(), which brings fields, total and footer in line with the members, while _muatNomor()
 * fetches a preview of the voucher number when date, method or account change. simpan() asks for
 * confirmation, locks the form, and hands SimpanUang a set of callbacks that build and post the
 * request. The dialog may close during any wait, so the coroutines keep a QPointer to the form and
 * test it before they touch members again.
 */
#include "screens/bookingfee/form_terima_bf.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "models/bayar_form.h"
#include "models/penjualan.h"
#include "screens/halaman/pilih_bayar.h"
#include "services/format_kwt_proyek.h"
#include "services/galat.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/hitung.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/galat_tampak.h"
#include "widgets/isian_form.h"
#include "widgets/isian_kwt.h"
#include "widgets/kaki_simpan.h"
#include "widgets/kontrol.h"
#include "widgets/kontrol_standar.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/menu_isian.h"
#include "widgets/motion.h"
#include "widgets/pantau_perubahan.h"
#include "widgets/pickers.h"
#include "widgets/snack.h"
#include "widgets/tanya_ya.h"
#include "widgets/wadah.h"

namespace lotwise {

namespace {

// The default behind FormTerimaBf::konfirmasi(), used until another function is assigned there.
QCoro::Task<bool> dialogKonfirmasi(QWidget *konteks, QString judul, QString teks)
{
    QCoro::Task<bool> t = tanyaYa(konteks, {.nama = QStringLiteral("bf.konfirmasi"),
                                            .judul = std::move(judul),
                                            .teks = std::move(teks),
                                            .tidak = QStringLiteral("Batal")});
    co_return co_await std::move(t);
}

QCoro::Task<BookingResult> buatBawaan(std::shared_ptr<KaveraApi> api, FormBody body, QString label)
{
    QCoro::Task<BookingResult> t = api->createPenerimaanBf(std::move(body), std::move(label));
    co_return co_await std::move(t);
}

// The project's own accounts, or every account when the project has none.
QCoro::Task<QList<Rekening>> muatRekening(std::shared_ptr<KaveraApi> api, QString proyekId)
{
    QList<Rekening> proyek;
    // An empty project id skips the first request. An exception from it leaves the coroutine, so
    // only an empty answer leads on to the full list of accounts.
    if (!proyekId.isEmpty()) {
        QCoro::Task<QList<Rekening>> t = api->fetchRekeningProyek(proyekId);
        proyek = co_await std::move(t);
    }
    if (!proyek.isEmpty())
        co_return proyek;
    QCoro::Task<QList<Rekening>> t = api->fetchRekening();
    co_return co_await std::move(t);
}

QCoro::Task<QStringList> dipakaiAtauKosong(std::shared_ptr<KaveraApi> api, QString proyekId)
{
    // Errors are not caught here; they reach whoever awaits the shared result.
    QCoro::Task<QStringList> t = api->kuitansiDipakai(std::move(proyekId));
    co_return co_await std::move(t);
}

// "11 (2,5%)": an option of the PPh picker.
QString labelPph(const Pph &p)
{
    return p.nama + QStringLiteral(" (") + angkaPersen(p.persen) + QStringLiteral("%)");
}

// Called while the base class is being constructed, which comes before the _booking member takes
// the row by move, so the texts are still there to read.
QString subjudulTerima(const BookingRingkas &b)
{
    return b.nomor + QStringLiteral("  ·  ") + b.konsumen + QStringLiteral("  ·  ") + b.blok + u' ' + b.cluster;
}

} // namespace

FormTerimaBf::Konfirmasi &FormTerimaBf::konfirmasi()
{
    // One function object for all forms, returned by reference: assigning to it changes the
    // question for every later save.
    static Konfirmasi f = dialogKonfirmasi;
    return f;
}

FormTerimaBf::BuatPenerimaan &FormTerimaBf::buatPenerimaan()
{
    // Shared like konfirmasi(). The save looks it up at the moment of posting, so a replacement
    // also takes effect for a form that is already open.
    static BuatPenerimaan f = buatBawaan;
    return f;
}

FormTerimaBf::FormTerimaBf(BookingRingkas booking, std::shared_ptr<KaveraApi> api, QPointer<DialogMotion> dialog,
                           QWidget *parent)
    : KerangkaDialog(QStringLiteral("Terima Booking Fee"), subjudulTerima(booking), nullptr, std::move(dialog), parent)
    , _booking(std::move(booking))
    , _api(std::move(api))
    , _tanggal(QDate::currentDate())
    , _nominal(std::make_unique<TeksIsian>())
    , _adm(std::make_unique<TeksIsian>())
    , _lain(std::make_unique<TeksIsian>())
    , _giro(std::make_unique<TeksIsian>())
    , _keterangan(std::make_unique<TeksIsian>())
    , _kuitansi(std::make_unique<TeksIsian>())
{
    setObjectName(QStringLiteral("formTerimaBf"));
    setLebarMaks(kLebar);
    tombolTutup()->setToolTip(QStringLiteral("Tutup"));
    // The scroll area and the subtitle are found by the object names the base class gave them;
    // when a name is not found, that adjustment is skipped.
    if (auto *gulir = findChild<QScrollArea *>(QStringLiteral("kerangka.gulir")))
        gulir->setVerticalScrollBar(new BilahGulir(Qt::Vertical));
    if (auto *sub = findChild<TeksTema *>(QStringLiteral("kerangka.subjudul"))) {
        GayaTeksTema g = sub->gaya();
        g.barisMaks = 1;
        sub->setGaya(g);
    }
    auto *isi = wadah(bungkusIsi());
    tumpuk(isi)->addWidget(new MemuatIsi(QStringLiteral("Memuat rincian booking fee"), 240, isi));
    setIsi(isi);
    setKaki(_bangunKaki());
    // A tap outside or Escape asks before it drops what was typed.
    _pantau = new PantauPerubahan(this, KerangkaDialog::dialog(), [this] {
        // The date and the six texts are what the watcher compares. _muat() calls tandaiAwal()
        // after filling in the defaults, so these do not count as typed.
        QStringList v{_tanggal.toString(Qt::ISODate)};
        for (TeksIsian *t : {_nominal.get(), _adm.get(), _lain.get(), _giro.get(), _keterangan.get(), _kuitansi.get()})
            v << t->teks();
        return v;
    });
    // Before loading this reaches only the footer and the close button. _muat() comes last because
    // it runs at once up to its first wait and later uses _pantau, which must exist by then.
    _perbarui();
    _muat();
}

FormTerimaBf::~FormTerimaBf()
{
    // Focus is taken away first, so a field does not handle losing it halfway through its own
    // destruction.
    if (QWidget *f = QApplication::focusWidget(); f && isAncestorOf(f))
        f->clearFocus();
    // The fields are bound to the TeksIsian members. Members are destroyed right after this body,
    // child widgets only later by the QWidget base, so without this delete the fields would
    // outlive the texts they refer to.
    delete _isi;
    _isi = nullptr;
    for (TeksIsian *t : {_nominal.get(), _adm.get(), _lain.get(), _giro.get(), _keterangan.get(), _kuitansi.get()})
        t->lepas();
}

QCoro::Task<bool> FormTerimaBf::buka(QWidget *konteks, BookingRingkas booking, std::shared_ptr<KaveraApi> api,
                                     bool tapLuar)
{
    // Captures copies, so the builder does not depend on the parameters of this coroutine.
    std::function<QWidget *(DialogMotion &)> bangun = [=](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *f = new FormTerimaBf(booking, api, dp, &d);
        // Remembered so that _setSibuk() can restore the caller's choice after a save.
        f->_tapLuar = tapLuar;
        if (konteks && !konteks->isAncestorOf(&d))
            QObject::connect(konteks, &QObject::destroyed, f, [dp] {
                // A dialog outside the context widget's tree would stay open after that widget is
                // gone, so it is closed from here. The form is the receiver, which ends the
                // connection with the form, and the QPointer covers a dialog that went first.
                if (dp)
                    dp->tutup();
            });
        return f;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), tapLuar);
    const std::optional<QVariant> jawab = co_await std::move(t);
    // Only simpan() closes the dialog with the value true. Closing without a value gives false, so
    // the caller learns whether something was recorded.
    co_return jawab && jawab->toBool();
}

// ---- loading

QCoro::Task<void> FormTerimaBf::_muat()
{
    QPointer<FormTerimaBf> hidup(this);
    // A copy of its own keeps the API object alive for the running requests even if the form is
    // destroyed.
    const std::shared_ptr<KaveraApi> api = _api;
    // The four reads start together; each is awaited to its end and the first failure shows.
    QCoro::Task<DetailBookingFee> bacaDetail = api->fetchDetailBookingFee(_booking.id);
    QCoro::Task<QList<MetodeBayar>> bacaMetode = api->fetchMetodeBayar();
    QCoro::Task<QList<Rekening>> bacaRekening = muatRekening(api, _booking.proyekId);
    QCoro::Task<QList<Pph>> bacaPph = api->fetchPph();
    std::optional<DetailBookingFee> detail;
    QList<MetodeBayar> metode;
    QList<Rekening> rekening;
    QList<Pph> pph;
    std::exception_ptr galat;
    const auto catat = [&galat] {
        // First means first in the order of the awaits below, not in time: if the tax list fails
        // before the details do, the message shown is still that of the details.
        if (!galat)
            galat = std::current_exception();
    };
    try {
        detail = co_await std::move(bacaDetail);
    } catch (...) {
        catat();
    }
    try {
        metode = co_await std::move(bacaMetode);
    } catch (...) {
        catat();
    }
    try {
        rekening = co_await std::move(bacaRekening);
    } catch (...) {
        catat();
    }
    try {
        pph = co_await std::move(bacaPph);
    } catch (...) {
        catat();
    }
    // One check is enough, because up to here the code has written only to locals.
    if (!hidup)
        co_return;
    if (galat || !detail) {
        // _dimuat stays false on this path, so saving stays disabled and the setters change no
        // text; the dialog can then only be closed.
        _galatMuat = pesanGalat(galat);
        auto *isi = wadah(bungkusIsi());
        auto *k = new PesanKosong(QStringLiteral("cloud_off"), QStringLiteral("Gagal memuat rincian"), *_galatMuat, {},
                                  60, isi);
        k->setObjectName(QStringLiteral("bf.galatMuat"));
        tumpuk(isi)->addWidget(k);
        setIsi(isi);
        _perbarui();
        emit berubah();
        co_return;
    }
    _detail = std::move(*detail);
    _daftarMetode = std::move(metode);
    _daftarRekening = std::move(rekening);
    _daftarPph = std::move(pph);
    // The defaults, once.
    _metode = metodeAwal(_daftarMetode);
    _rekening = rekeningAwal(_daftarRekening);
    const qint64 sisa = _detail.sisa();
    // Suggests the whole remainder: a sisa() of 3,000,000 is filled in as it is, while 0 or a
    // negative value leaves the field empty.
    _nominal->setTeks(sisa >= 1 ? ribuan(sisa) : QString());
    _keterangan->setTeks(keteranganTerimaBf(_booking));
    const std::shared_ptr<KaveraApi> a = _api;
    // Both results are shared between the receipt field and simpan(), so each is requested once.
    // They have to be set before _bangunIsi(), which passes them to the field.
    _kwtDipakai = HasilBersama<QStringList>(dipakaiAtauKosong(a, _booking.proyekId));
    _formatKwt = HasilBersama<FormatKwt>(formatKwtProyek(a->session, _booking.proyekId));
    // Once this is true, _perbarui() uses the field pointers without testing most of them, so
    // _bangunIsi() has to finish before the _perbarui() below.
    _dimuat = true;
    _bangunIsi();
    _pantau->tandaiAwal();
    _perbarui();
    emit berubah();
    // Has to follow the defaults, because without an account there is nothing to ask for.
    _muatNomor();
}

// ---- parts

void FormTerimaBf::_bangunIsi()
{
    // Read once while building, so the summary tiles keep this arrangement, stacked or side by
    // side, when the window is resized later.
    const bool sempit = Layar::sempit(this);
    QPointer<FormTerimaBf> hidup(this);
    auto *isi = wadah(bungkusIsi());
    isi->setObjectName(QStringLiteral("bf.isi"));
    // Only this content is kept for the destructor, since it holds the fields bound to the texts.
    // The loading and failure panels have none.
    _isi = isi;
    auto *v = tumpuk(isi);
    const KeadaanIsian ctx;

    // the fee, what came before and what is left
    auto *fee = new InfoTile(QStringLiteral("Booking fee"), rupiah(_detail.bookingFee()), false, isi);
    auto *sudah = new InfoTile(QStringLiteral("Sudah diterima"), rupiah(_detail.sudahDiterima()), false, isi);
    // Shown as at least 0, so a fee that was overpaid by 500 reads as nothing left.
    auto *sisa = new InfoTile(QStringLiteral("Sisa"), rupiah(std::max<qint64>(0, _detail.sisa())), true, isi);
    fee->setObjectName(QStringLiteral("bf.ringkasFee"));
    sudah->setObjectName(QStringLiteral("bf.ringkasSudah"));
    sisa->setObjectName(QStringLiteral("bf.ringkasSisa"));
    if (sempit) {
        for (QWidget *w : {static_cast<QWidget *>(fee), static_cast<QWidget *>(sudah), static_cast<QWidget *>(sisa)}) {
            v->addWidget(w);
            v->addSpacing(8);
        }
    } else {
        v->addWidget(new BarisForm({fee, sudah, sisa}, {}, isi));
    }

    // date and voucher number
    v->addSpacing(16);
    _fieldTanggal = new DateField(QStringLiteral("Tanggal Terima *"), _tanggal, true, [hidup](const QDate &d) {
        if (hidup)
            hidup->setTanggal(d);
    });
    _fieldTanggal->setObjectName(QStringLiteral("bf.tanggal"));
    _wadahTile = wadah(isi);
    auto *vt = tumpuk(_wadahTile, 4);
    _galatNomor =
        new TeksTema(QStringLiteral("Gagal memuat nomor"), GayaTeksTema::dengan(12, 500, &Tok::bahaya), _wadahTile);
    _galatNomor->setObjectName(QStringLiteral("bf.galatNomor"));
    vt->addWidget(_galatNomor);
    // Tells _bangunTile() to insert a first tile instead of replacing one.
    _tile = nullptr;
    _bangunTile();
    v->addWidget(new BarisForm({_fieldTanggal, _wadahTile}, {}, isi));

    // method and account
    v->addSpacing(14);
    _fieldMetode = new PickerField(QStringLiteral("Metode Bayar *"), std::nullopt, QStringLiteral("Pilih metode"),
                                   QStringLiteral("credit_card"), [hidup]() -> QCoro::Task<void> {
                                       if (hidup)
                                           hidup->_bukaMenuMetode();
                                       co_return;
                                   });
    _fieldMetode->setObjectName(QStringLiteral("bf.metode"));
    _fieldRekening =
        new PickerField(QStringLiteral("Rekening Penerima *"), std::nullopt, QStringLiteral("Pilih rekening"),
                        QStringLiteral("account_balance"), [hidup]() -> QCoro::Task<void> {
                            if (hidup)
                                hidup->_bukaMenuRekening();
                            co_return;
                        });
    _fieldRekening->setObjectName(QStringLiteral("bf.rekening"));
    v->addWidget(new BarisForm({_fieldMetode, _fieldRekening}, {}, isi));

    // the giro number
    auto *wadahGiro = wadah(isi);
    auto *vg = tumpuk(wadahGiro);
    // The gap is a margin inside the part that appears and disappears, so it goes away together
    // with the giro field.
    vg->setContentsMargins(0, 14, 0, 0);
    OpsiTeks og;
    og.onChanged = [hidup](const QString &) {
        if (hidup)
            hidup->_perbarui();
    };
    _fieldGiro =
        isian::teks(ctx, *_giro, QStringLiteral("No. Giro / Cek / EDC *"), QStringLiteral("tag"), og, wadahGiro);
    _fieldGiro->setObjectName(QStringLiteral("bf.giro"));
    vg->addWidget(_fieldGiro);
    _munculGiro = new MunculAnak(wadahGiro, isi);
    // The part changes height while it unfolds; eventFilter() reacts to each resize by laying out
    // the dialog again.
    _munculGiro->installEventFilter(this);
    v->addWidget(_munculGiro);

    // the amount and its split
    v->addSpacing(14);
    OpsiUang on;
    on.catatan = QStringLiteral("Maksimal sisa booking fee ") + rupiah(std::max<qint64>(0, _detail.sisa()));
    on.onChanged = [hidup](const QString &) {
        if (hidup)
            hidup->_diubahUang();
    };
    // Copied, so the check does not reach into the form. With a limit of 3,000,000 that amount
    // passes and 3,000,001 is refused. With a limit of 0 there is no amount that passes.
    const qint64 batas = _detail.sisa();
    on.validator = [batas](const QString &t) -> std::optional<QString> {
        const qint64 n = parseRibuan(t);
        if (n < 1)
            return QStringLiteral("Wajib diisi");
        if (n > batas)
            return QStringLiteral("Melebihi sisa booking fee");
        return std::nullopt;
    };
    on.cekLangsung = true;
    on.wajibIsi = true;
    _fieldNominal = isian::uang(ctx, *_nominal, QStringLiteral("Nominal Diterima"), on, isi);
    _fieldNominal->setObjectName(QStringLiteral("bf.nominal"));
    v->addWidget(_fieldNominal);
    _dpp = new TeksTema(QString(), GayaTeksTema::dengan(12.5, 500, &Tok::teksSekunder, 2), isi);
    _dpp->setObjectName(QStringLiteral("bf.dpp"));
    _dpp->setContentsMargins(14, 4, 14, 0);
    v->addWidget(_dpp);

    // the receipt number
    v->addSpacing(14);
    _fieldKwt = new IsianKwt(*_kuitansi, _formatKwt, _kwtDipakai, _tanggal, true, isi);
    v->addWidget(_fieldKwt);

    // admin fee and other income
    v->addSpacing(14);
    OpsiUang oa;
    // The same handler as for the received amount: all three money fields clear the last save
    // error and refresh the total.
    oa.onChanged = on.onChanged;
    _fieldAdm = isian::uang(ctx, *_adm, QStringLiteral("Potongan Biaya Admin"), oa, isi);
    _fieldAdm->setObjectName(QStringLiteral("bf.adm"));
    _fieldLain = isian::uang(ctx, *_lain, QStringLiteral("Penerimaan Lainnya"), oa, isi);
    _fieldLain->setObjectName(QStringLiteral("bf.lain"));
    v->addWidget(new BarisForm({_fieldAdm, _fieldLain}, {}, isi));

    // income tax
    if (!_daftarPph.isEmpty()) {
        // With an empty tax list neither the picker nor the deduction box is made, which is why
        // _perbarui() and _bukaMenuPph() test _fieldPph before using it.
        v->addSpacing(14);
        _fieldPph = new PickerField(QStringLiteral("PPh"), QStringLiteral("Tanpa PPh"), QStringLiteral("Tanpa PPh"),
                                    QStringLiteral("percent"), [hidup]() -> QCoro::Task<void> {
                                        if (hidup)
                                            hidup->_bukaMenuPph();
                                        co_return;
                                    });
        _fieldPph->setObjectName(QStringLiteral("bf.pph"));
        _wadahPotongan = wadah(isi);
        tumpuk(_wadahPotongan);
        v->addWidget(new BarisForm({_fieldPph, _wadahPotongan}, {}, isi));
    }

    // the note
    v->addSpacing(14);
    OpsiTeks ok;
    ok.maxLines = 2;
    ok.onChanged = og.onChanged;
    _fieldKeterangan = isian::teks(ctx, *_keterangan, QStringLiteral("Keterangan *"), QStringLiteral("notes"), ok, isi);
    _fieldKeterangan->setObjectName(QStringLiteral("bf.keterangan"));
    v->addWidget(_fieldKeterangan);

    // the total
    v->addSpacing(16);
    // Starts at 0; _perbarui() puts in the real sum right after the fields are built.
    _barisTotal = new SummaryRow(QStringLiteral("Total penerimaan"), 0, true, std::nullopt, isi);
    _barisTotal->setObjectName(QStringLiteral("bf.total"));
    v->addWidget(_barisTotal);
    setIsi(isi);
}

void FormTerimaBf::_bangunTile()
{
    // The number can change before the fields exist; _bangunIsi() calls again once the box is
    // there.
    if (!_wadahTile)
        return;
    QString teks = QStringLiteral("Memuat…");
    if (_pratinjau == Pratinjau::ada)
        teks = _nomorPratinjau;
    else if (_pratinjau == Pratinjau::gagal)
        teks = QStringLiteral("-");
    // Comes before the early return, so the error line follows the state even when the tile's text
    // stays the same.
    _galatNomor->setVisible(_pratinjau == Pratinjau::gagal);
    if (_tile && teks == _teksTile)
        return;
    _teksTile = teks;
    auto *baru = new InfoTile(QStringLiteral("Nomor Bukti"), teks, _pratinjau == Pratinjau::ada, _wadahTile);
    baru->setObjectName(QStringLiteral("bf.nomorBukti"));
    auto *l = static_cast<QVBoxLayout *>(_wadahTile->layout());
    if (_tile) {
        // replaceWidget() hands back the old layout item, which the caller has to delete. The old
        // tile itself is not part of that item, so it is hidden at once and deleted through the
        // event loop.
        delete l->replaceWidget(_tile, baru);
        _tile->hide();
        _tile->deleteLater();
    } else {
        // Position 0 keeps the tile above the error line, which is already in the layout.
        l->insertWidget(0, baru);
    }
    _tile = baru;
}

QWidget *FormTerimaBf::_bangunKaki()
{
    QPointer<FormTerimaBf> hidup(this);
    KakiSimpan::Opsi o;
    o.awalan = QStringLiteral("bf");
    o.labelSimpan = QStringLiteral("Simpan Penerimaan");
    o.bagianSimpan = 1;
    o.denganGalat = true;
    _kaki = new KakiSimpan(
        o, Layar::sempit(this),
        [hidup] {
            // Cancel does nothing while a save is running, so the result still finds its form.
            if (hidup && !hidup->_sibuk && hidup->dialog())
                hidup->dialog()->tutup();
        },
        [hidup] {
            if (hidup)
                hidup->simpan();
        });
    _teksMasalah = _kaki->teksMasalah();
    _batal = _kaki->tombolBatal();
    _simpan = _kaki->tombolSimpan();
    _teksGalat = _kaki->teksGalat();
    return _kaki;
}

// ---- state

qint64 FormTerimaBf::nominal() const
{
    return parseRibuan(_nominal->teks());
}
qint64 FormTerimaBf::adm() const
{
    return parseRibuan(_adm->teks());
}
qint64 FormTerimaBf::lain() const
{
    return parseRibuan(_lain->teks());
}
QString FormTerimaBf::giro() const
{
    return _giro->teks();
}
QString FormTerimaBf::keterangan() const
{
    return _keterangan->teks();
}
QString FormTerimaBf::kuitansi() const
{
    return _kuitansi->teks();
}

RincianTerimaBf FormTerimaBf::rincian() const
{
    // Without a chosen tax the rate is 0. The amount is read afresh on each call, so the result
    // fits what is typed now.
    return RincianTerimaBf::hitung(_detail, nominal(), _pph ? _pph->persen : 0.0);
}

QString FormTerimaBf::teksNomorBukti() const
{
    return _teksTile.isEmpty() ? QStringLiteral("Memuat…") : _teksTile;
}

QString FormTerimaBf::teksDpp() const
{
    // An empty text makes _perbarui() hide the line: before loading, without a VAT rate, or
    // without an amount.
    if (!_dimuat || _detail.ppnPersen() <= 0 || nominal() <= 0)
        return {};
    const RincianTerimaBf r = rincian();
    return QStringLiteral("DPP ") + rupiahDesimal(r.dpp) + QStringLiteral("  ·  PPN ") +
           angkaPersen(_detail.ppnPersen()) + QStringLiteral("% ") + rupiahDesimal(r.ppn);
}

std::optional<QString> FormTerimaBf::masalah() const
{
    // Empty also while loading, so no problem does not yet mean ready to save. simpan() and
    // _perbarui() therefore test _dimuat as well.
    if (!_dimuat)
        return std::nullopt;
    return masalahTerimaBf(nominal(), _detail.sisa(), adm(), lain(), _metode, _rekening, _giro->teks(),
                           _keterangan->teks());
}

std::optional<QString> FormTerimaBf::nomorTakPasti() const
{
    if (!_takPasti)
        return std::nullopt;
    return _takPasti->nomor;
}

// ---- user changes

void FormTerimaBf::_diubahUang()
{
    // Changing an amount drops the message of the last failed save, since it may no longer apply.
    // Changes to the giro number, the note or the receipt number go straight to _perbarui() and
    // leave it standing.
    if (_sibuk)
        return;
    _galatSimpan.reset();
    _perbarui();
}

void FormTerimaBf::setNominal(const QString &teks)
{
    // The text is taken over only when the form is loaded and no save is running, so a save under
    // way keeps the values it was started with. The other setters follow the same rule.
    if (!_sibuk && _dimuat)
        _nominal->setTeks(teks);
    _diubahUang();
}
void FormTerimaBf::setAdm(const QString &teks)
{
    if (!_sibuk && _dimuat)
        _adm->setTeks(teks);
    _diubahUang();
}
void FormTerimaBf::setLain(const QString &teks)
{
    if (!_sibuk && _dimuat)
        _lain->setTeks(teks);
    _diubahUang();
}
void FormTerimaBf::setGiro(const QString &teks)
{
    if (!_sibuk && _dimuat)
        _giro->setTeks(teks);
    _perbarui();
}
void FormTerimaBf::setKeterangan(const QString &teks)
{
    if (!_sibuk && _dimuat)
        _keterangan->setTeks(teks);
    _perbarui();
}
void FormTerimaBf::setKuitansi(const QString &teks)
{
    if (!_sibuk && _dimuat)
        _kuitansi->setTeks(teks);
    _perbarui();
}

void FormTerimaBf::setTanggal(const QDate &tanggal)
{
    // Stopping at an unchanged date also saves a needless request for a new number.
    if (_sibuk || !tanggal.isValid() || tanggal == _tanggal)
        return;
    _tanggal = tanggal;
    _perbarui();
    _muatNomor();
}

void FormTerimaBf::pilihMetode(const QString &id)
{
    // Relies on pilihDenganId() returning true only with _metode filled, because the next step
    // dereferences it. The name is compared trimmed and in capitals, so " Cash " counts as cash.
    if (_sibuk || !pilihDenganId(_metode, _daftarMetode, id))
        return;
    // Cash moves the account to the cash box when there is one; another method keeps it.
    if (_metode->nama.trimmed().toUpper() == u"CASH") {
        const auto kas =
            std::find_if(_daftarRekening.begin(), _daftarRekening.end(), [](const Rekening &r) { return r.kas(); });
        if (kas != _daftarRekening.end())
            _rekening = *kas;
    }
    _perbarui();
    _muatNomor();
}

void FormTerimaBf::pilihRekening(const QString &id)
{
    if (_sibuk || !pilihDenganId(_rekening, _daftarRekening, id))
        return;
    _perbarui();
    _muatNomor();
}

void FormTerimaBf::pilihPph(const QString &id)
{
    if (_sibuk)
        return;
    // Starts from no tax, so an empty id, as sent by the "Tanpa PPh" entry, and an id not in the
    // list both end without one.
    _pph.reset();
    for (const Pph &p : std::as_const(_daftarPph))
        if (!id.isEmpty() && p.id == id)
            _pph = p;
    _perbarui();
}

void FormTerimaBf::_bukaMenuMetode()
{
    if (!_sibuk)
        bukaMenuForm(this, _fieldMetode, entriMetode(_daftarMetode, _metode), &FormTerimaBf::pilihMetode);
}

void FormTerimaBf::_bukaMenuRekening()
{
    if (!_sibuk)
        bukaMenuForm(this, _fieldRekening, entriRekening(_daftarRekening, _rekening), &FormTerimaBf::pilihRekening);
}

void FormTerimaBf::_bukaMenuPph()
{
    if (_sibuk || !_fieldPph)
        return;
    QList<EntriMenu> entri;
    // The empty id is what pilihPph() reads as no tax.
    EntriMenu tanpa = EntriMenu::item(QString(), QStringLiteral("Tanpa PPh"));
    tanpa.pilih = !_pph;
    entri.append(tanpa);
    for (const Pph &p : std::as_const(_daftarPph)) {
        EntriMenu e = EntriMenu::item(p.id, labelPph(p));
        e.pilih = _pph && _pph->id == p.id;
        entri.append(e);
    }
    bukaMenuForm(this, _fieldPph, std::move(entri), &FormTerimaBf::pilihPph);
}

// ---- voucher number

QCoro::Task<void> FormTerimaBf::_muatNomor()
{
    if (!_rekening)
        co_return;
    // Numbers the requests so that a late answer cannot overwrite a newer one. If a date change
    // sends request 1 and an account change request 2, the answer to 1 finds the counter at 2 and
    // is dropped, whichever comes first.
    const int generasi = ++_generasiNomor;
    _pratinjau = Pratinjau::memuat;
    _bangunTile();
    QPointer<FormTerimaBf> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    std::optional<QString> nomor;
    try {
        QCoro::Task<QString> t =
            api->fetchNomorBuktiBayar(kodeBukti(*_rekening), _booking.proyekId, _rekening->id, _tanggal);
        // On failure the empty catch leaves `nomor` without a value, which turns into the failed
        // state below. The number is for display only: simpan() does not read it, and its body
        // gets a number as an argument.
        nomor = co_await std::move(t);
    } catch (...) {
    }
    if (!hidup)
        co_return;
    // Counts each finished request, outdated ones included, and berubah() is emitted for those
    // too.
    ++_pratinjauSelesai;
    if (generasi == _generasiNomor) {
        _pratinjau = nomor ? Pratinjau::ada : Pratinjau::gagal;
        _nomorPratinjau = nomor.value_or(QString());
        _bangunTile();
        tataUlang();
    }
    emit berubah();
}

// ---- redraw

void FormTerimaBf::_setSibuk(bool sibuk)
{
    // Besides the footer and fields, which _perbarui() locks, this flag stops the setters. A
    // dialog opened with tapLuar false stays closed to outside clicks after the save as well.
    _sibuk = sibuk;
    // While it saves a click outside must not close it: the answer is what tells the page.
    if (dialog())
        dialog()->setBarrierDismissible(_tapLuar && !sibuk);
}

void FormTerimaBf::_perbarui()
{
    const bool bebas = !_sibuk;
    // Worked out once and used twice, as the text in the footer and as one of three conditions for
    // the save button: loaded, not saving, no problem.
    const std::optional<QString> m = masalah();
    if (_kaki)
        _kaki->perbarui(m, _sibuk, _dimuat && bebas && !m, Layar::sempit(this), _galatSimpan);
    tombolTutup()->setEnabled(bebas);
    // The fields do not exist before loading ends, so the rest would use pointers that are not
    // set.
    if (!_dimuat) {
        tataUlang();
        return;
    }
    _fieldTanggal->setNilai(_tanggal);
    _fieldTanggal->setEnabled(bebas);
    _fieldMetode->setNilai(_metode ? std::optional<QString>(_metode->nama) : std::nullopt);
    _fieldMetode->setEnabled(bebas);
    _fieldRekening->setNilai(_rekening ? std::optional<QString>(_rekening->label()) : std::nullopt);
    _fieldRekening->setEnabled(bebas);
    _munculGiro->setTampil(_metode && _metode->giro(), isVisible());
    _fieldGiro->setEnabled(bebas);
    _fieldNominal->setEnabled(bebas);
    const QString dpp = teksDpp();
    _dpp->setTeks(dpp);
    _dpp->setVisible(!dpp.isEmpty());
    _fieldKwt->setTanggal(_tanggal);
    _fieldKwt->setAktif(bebas);
    _fieldAdm->setEnabled(bebas);
    _fieldLain->setEnabled(bebas);
    if (_fieldPph) {
        _fieldPph->setNilai(_pph ? labelPph(*_pph) : QStringLiteral("Tanpa PPh"));
        _fieldPph->setEnabled(bebas);
        // The deduction block is rebuilt only when its amount or the choice of a tax has changed;
        // both are kept as properties on the block. The amount alone is not enough: no tax and a
        // tax that comes to 0 show the same text in different colours.
        const QString teks = rupiahDesimal(rincian().pph);
        if (!_potongan || _potongan->property("teks").toString() != teks ||
            _potongan->property("aktif").toBool() != _pph.has_value()) {
            auto *baru = new QWidget(_wadahPotongan);
            baru->setAttribute(Qt::WA_TranslucentBackground);
            baru->setProperty("teks", teks);
            baru->setProperty("aktif", _pph.has_value());
            auto *vb = tumpuk(baru, 4);
            vb->addWidget(
                new TeksTema(QStringLiteral("Potongan PPh"), GayaTeksTema::dengan(12, 500, &Tok::teksRedup), baru));
            auto *nilai = new TeksTema(
                teks, GayaTeksTema::dengan(15, 600, _pph ? WarnaTema(&Tok::teks) : WarnaTema(&Tok::teksRedup)), baru);
            nilai->setObjectName(QStringLiteral("bf.potonganPph"));
            vb->addWidget(nilai);
            if (_potongan) {
                delete _wadahPotongan->layout()->replaceWidget(_potongan, baru);
                _potongan->hide();
                _potongan->deleteLater();
            } else {
                _wadahPotongan->layout()->addWidget(baru);
            }
            _potongan = baru;
        }
    }
    _fieldKeterangan->setEnabled(bebas);
    // Received amount plus other income minus admin fee: 3,000,000 + 50,000 - 10,000 = 3,040,000.
    // The income tax is shown in its own block and not taken off here.
    _barisTotal->setJumlah(kurangAman(tambahAman(nominal(), lain()), adm()));
    tataUlang();
}

bool FormTerimaBf::eventFilter(QObject *o, QEvent *e)
{
    if (o == _munculGiro && e->type() == QEvent::Resize)
        tataUlang();
    return KerangkaDialog::eventFilter(o, e);
}

// ---- save

QCoro::Task<void> FormTerimaBf::simpan()
{
    // Repeats the button's conditions, because this method can also be called without the button.
    if (_sibuk || !_dimuat || masalah())
        co_return;
    QPointer<FormTerimaBf> hidup(this);
    // Fixed before the question, so the amount posted is the one the user confirmed.
    const qint64 jumlah = nominal();
    const QString teks = QStringLiteral("Booking fee ") + rupiah(jumlah) + QStringLiteral(" dari ") +
                         _booking.konsumen + QStringLiteral(" (") + _booking.blok + QStringLiteral(") tanggal ") +
                         tanggalPanjang(_tanggal) + QStringLiteral(" ke ") + _rekening->label() +
                         QStringLiteral(" akan dicatat di Kavera.");
    QCoro::Task<bool> tk = konfirmasi()(this, QStringLiteral("Simpan penerimaan?"), teks);
    const bool ya = co_await std::move(tk);
    // Checked again because time passed while the question was open: the form may be gone, another
    // save may have begun, or a field may have changed.
    if (!hidup || !ya || _sibuk || masalah())
        co_return;
    // Locks the form before the first request. The body builder below reads some fields later, and
    // the lock is what keeps them as they were.
    _setSibuk(true);
    _galatSimpan.reset();
    _perbarui();
    emit berubah();

    const std::shared_ptr<KaveraApi> api = _api;
    // The values from here on are copies, so the callbacks do not need the form for them. The two
    // dereferences rely on masalah() being empty only when method and account are both chosen.
    const QString proyekId = _booking.proyekId;
    const QString bookId = _booking.id;
    const Rekening rekening = *_rekening;
    const MetodeBayar metode = *_metode;
    const QDate tanggal = _tanggal;
    const QString label =
        _booking.konsumen + QStringLiteral(" (") + _booking.blok + QStringLiteral(") ") + rupiah(jumlah);
    SimpanUang s;
    s.jenis = jenisTerimaBf(api, proyekId, bookId, rekening, tanggal,
                            [api, label](FormBody body) -> QCoro::Task<BookingResult> {
                                QCoro::Task<BookingResult> t = buatPenerimaan()(api, std::move(body), label);
                                const BookingResult r = co_await std::move(t);
                                co_return r;
                            });
    s.body = [hidup, proyekId, bookId, metode, rekening, tanggal, jumlah](const QString &nomor,
                                                                          const QString &kuitansi) {
        // The body also needs texts from the form. If that is gone, the exception stops the save
        // from building a body out of missing data.
        if (!hidup)
            throw DataTidakValid(QString());
        const FormTerimaBf &f = *hidup;
        InputTerimaBf in;
        in.proyekId = proyekId;
        in.bookId = bookId;
        in.detail = f._detail;
        in.tanggal = ymd(tanggal);
        in.nomor = nomor;
        in.metode = metode.id;
        in.rekening = rekening;
        // A giro number typed under an earlier method stays in the hidden field; switching to a
        // method without giro sends an empty one.
        in.giro = metode.giro() ? f._giro->teks().trimmed() : QString();
        in.kuitansi = kuitansi;
        in.keterangan = f._keterangan->teks().trimmed();
        in.nominal = jumlah;
        in.pph = f._pph;
        in.adm = f.adm();
        in.lain = f.lain();
        return bodyTerimaBf(in);
    };
    s.jumlah = jumlah;
    s.teksKuitansi = _kuitansi->teks();
    s.tanggal = tanggal;
    s.format = _formatKwt;
    // Hands over what the previous attempt left open. If a save ends with its outcome unknown,
    // `hasil.tertunda` is stored in _takPasti, nomorTakPasti() reports its number, and the next
    // attempt receives it here.
    s.tertunda = _takPasti;
    // A receipt number another document holds is refused before anything is posted.
    s.periksa = periksaKuitansiDipakai(_kwtDipakai);
    s.hidup = [hidup] { return !hidup.isNull(); };
    QCoro::Task<HasilSimpan> t = SimpanUang::simpan(std::move(s));
    const HasilSimpan hasil = co_await std::move(t);
    if (!hidup)
        co_return;
    // Stored on success and failure alike, so an entry that has been settled does not linger.
    _takPasti = hasil.tertunda;
    _setSibuk(false);
    if (!hasil.selesai()) {
        _galatSimpan = hasil.pesan;
        _perbarui();
        tampakkanGalat(this, _teksGalat, *_galatSimpan);
        emit berubah();
        co_return;
    }
    // The window is looked up before the dialog closes, so the message appears on the window and
    // does not vanish with the dialog.
    QWidget *tuan = dialog() ? dialog()->window() : window();
    if (dialog())
        dialog()->tutup(QVariant(true));
    // A result with a warning stays for 10 seconds instead of 4, to leave time to read it.
    snack::tampil(tuan, hasil.pesan, snack::Jenis::biasa, hasil.peringatan.isEmpty() ? 4000 : 10000);
    emit berubah();
}

} // namespace lotwise
