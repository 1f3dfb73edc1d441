/*
 * Fills in the parts of FormTermin that are special to paying a contract's terms. The constructor
 * starts the shared flow, _bacaRekam reads the arrears, and the function it returns installs them
 * in _isian. From then on _isian holds the mode, the ticks and the amounts; the overrides pass
 * input into it, and _perbaruiTermin shows its state in the widgets again. Rows are rebuilt when
 * the mode changes and merely refreshed otherwise. For a save, _siapkanSimpan bundles the
 * transaction, a builder for the request body and the amount.
 */
#include "screens/bayar/form_bayar.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "models/penjualan.h"
#include "services/format_kwt_proyek.h"
#include "services/galat.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/galat_tampak.h"
#include "widgets/isian_form.h"
#include "widgets/isian_kwt.h"
#include "widgets/isian_termin.h"
#include "widgets/kaki_simpan.h"
#include "widgets/kontrol.h"
#include "widgets/kontrol_standar.h"
#include "widgets/kotak_field.h"
#include "widgets/lapisan_muat.h"
#include "widgets/menu_isian.h"
#include "widgets/motion.h"
#include "widgets/permukaan.h"
#include "widgets/pickers.h"
#include "widgets/ribuan_formatter.h"
#include "widgets/snack.h"
#include "widgets/tanya_ya.h"
#include "widgets/wadah.h"

namespace lotwise {

namespace {

void kosongkan(QLayout *l)
{
    // takeAt hands each item over, so the loop ends when the layout is empty. The widget is hidden
    // at once because deleteLater waits for the event loop, and the old row would stay visible
    // beside the new ones until then.
    while (QLayoutItem *it = l->takeAt(0)) {
        if (QWidget *w = it->widget()) {
            w->hide();
            w->deleteLater();
        }
        // Deleting the item frees neither its widget nor its memory, which is why the widget is
        // dealt with first.
        delete it;
    }
}

QCoro::Task<BookingResult> buatBawaan(std::shared_ptr<KaveraApi> api, FormBody body, QString label)
{
    // The arguments are taken by value so that they live in the coroutine frame; the shared
    // pointer keeps the client alive until the answer arrives.
    QCoro::Task<BookingResult> t = api->createPembayaran(std::move(body), std::move(label));
    co_return co_await std::move(t);
}

QCoro::Task<FormatKwt> formatSegera(FormatKwt f)
{
    // Wraps a value that is already known as a task, for callers that expect to wait for one.
    co_return f;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// BarisTermin

BarisTermin::BarisTermin(const TerminTagihan &termin, TeksIsian &nominal, bool terakhir, bool sempit,
                         std::function<void(bool)> centang, std::function<void(const QString &)> ubah, QWidget *parent)
    : QWidget(parent)
    , _termin(termin)
{
    setObjectName(QStringLiteral("bayar.baris"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *luar = tumpuk(this);
    auto *isi = wadah(this);
    luar->addWidget(isi);
    if (!terakhir)
        luar->addWidget(new GarisTipis(this));

    _centang = new KotakCentang(std::move(centang), isi);
    _centang->setObjectName(QStringLiteral("bayar.centang"));
    _judul = new TeksTema(judulTermin(termin), GayaTeksTema::dengan(14, 600), isi);
    const QString info = infoTermin(termin);
    // A lateness of 1 or more gives the line the warning colour; 0 keeps it muted.
    _info = new TeksTema(
        info, GayaTeksTema::dengan(12, 400, termin.terlambat() >= 1 ? &Tok::peringatan : &Tok::teksRedup, 0), isi);
    _info->setObjectName(QStringLiteral("bayar.baris.info"));
    _sisa = new TeksTema(teksSisaTermin(termin), GayaTeksTema::dengan(13.5, 600, &Tok::teks, 1, Qt::AlignRight), isi);
    _terbayar = new TeksTema(teksTerbayarTermin(termin),
                             GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 1, Qt::AlignRight), isi);
    OpsiUang ou;
    ou.onChanged = std::move(ubah);
    const KeadaanIsian ctx;
    _field = isian::uang(ctx, nominal, QStringLiteral("Dibayar"), ou, isi);
    _field->setObjectName(QStringLiteral("bayar.baris.nominal"));
    if (QLineEdit *e = _field->lineEdit()) {
        e->setAlignment(Qt::AlignRight);
        // This is a hint to input methods such as an on-screen keyboard. It does not filter what a
        // hardware keyboard types.
        e->setInputMethodHints(Qt::ImhDigitsOnly);
    }

    if (!sempit) {
        auto *h = new QHBoxLayout(isi);
        h->setContentsMargins(12, 10, 14, 10);
        h->setSpacing(12);
        h->addWidget(_centang, 0, Qt::AlignVCenter);
        auto *kiri = new QVBoxLayout;
        kiri->setSpacing(2);
        kiri->addWidget(_judul);
        kiri->addWidget(_info);
        // Without information the label is hidden, so the title does not keep an empty line and
        // its spacing below it.
        _info->setVisible(!info.isEmpty());
        // The width left beside the tick box and the fixed 190 pixel field is shared 4 to 3: of
        // 350 pixels, the title side gets about 200 and the amounts 150.
        h->addLayout(kiri, 4);
        auto *tengah = new QVBoxLayout;
        tengah->setSpacing(2);
        tengah->addWidget(_sisa);
        tengah->addWidget(_terbayar);
        h->addLayout(tengah, 3);
        _field->setFixedWidth(190);
        h->addWidget(_field, 0, Qt::AlignVCenter);
    } else {
        // The information line and the amounts share one line under the title.
        const QStringList bagian = info.isEmpty() ? QStringList{_sisa->teks(), _terbayar->teks()}
                                                  : QStringList{info, _sisa->teks(), _terbayar->teks()};
        // An empty information text is left out of the list, otherwise the line would begin with a
        // separator. With "A", "B" and "C" the result is "A  ·  B  ·  C".
        _info->setTeks(bagian.join(QStringLiteral("  ·  ")));
        // These two labels enter no layout here but stay children of the row. They must be hidden
        // explicitly, because teksTampil uses that state to see that the amounts are already in
        // the information line.
        _sisa->hide();
        _terbayar->hide();
        auto *v = new QVBoxLayout(isi);
        v->setContentsMargins(8, 10, 10, 12);
        v->setSpacing(6);
        auto *h = new QHBoxLayout;
        h->setSpacing(8);
        h->addWidget(_centang, 0, Qt::AlignTop);
        auto *teks = new QVBoxLayout;
        teks->setSpacing(2);
        teks->addWidget(_judul);
        teks->addWidget(_info);
        h->addLayout(teks, 1);
        v->addLayout(h);
        auto *hf = new QHBoxLayout;
        hf->setContentsMargins(36, 0, 0, 0);
        hf->addWidget(_field);
        v->addLayout(hf);
    }
}

void BarisTermin::setKeadaan(bool dicentang, bool aktif)
{
    _centang->setDicentang(dicentang);
    _centang->setEnabled(aktif);
    // A tick alone does not open the field: with dicentang true and aktif false the row still
    // shows its tick but takes no amount.
    _field->setEnabled(dicentang && aktif);
}

bool BarisTermin::dicentang() const
{
    return _centang->dicentang();
}

QWidget *BarisTermin::kotakCentang() const
{
    return _centang;
}

QStringList BarisTermin::teksTampil() const
{
    // isHidden asks whether the label itself was hidden, so the answer is also right before the
    // dialog is on screen, when isVisible would be false. A wide row gives four texts, with an
    // empty one if there is no information; a narrow row gives two.
    QStringList h{_judul->teks(), _info->teks()};
    if (!_sisa->isHidden())
        h << _sisa->teks() << _terbayar->teks();
    return h;
}

// ---------------------------------------------------------------------------------------------
// FormBayar

namespace {

JenisFormTermin jenisBayar()
{
    JenisFormTermin j;
    j.awalan = QStringLiteral("bayar");
    j.nama = QStringLiteral("formBayar");
    j.judul = QStringLiteral("Bayar Tagihan");
    j.memuat = QStringLiteral("Memuat tagihan");
    j.gagalMuat = QStringLiteral("Tagihan tidak dapat dimuat: ");
    j.lunasi = QStringLiteral("Lunasi UM");
    j.konfirmasi = QStringLiteral("Simpan pembayaran?");
    j.namaKwt = false;
    j.bagianSimpan = 1;
    return j;
}

} // namespace

FormBayar::Konfirmasi &FormBayar::konfirmasi()
{
    // The function-local static is created on the first call and returned by reference. Assigning
    // to it changes the confirmation for the whole process, so a temporary replacement has to be
    // put back.
    static Konfirmasi f = [](QWidget *konteks, QString judul, QString teks) {
        return tanyaSimpan(konteks, QStringLiteral("bayar"), std::move(judul), std::move(teks));
    };
    return f;
}

FormBayar::BuatPembayaran &FormBayar::buatPembayaran()
{
    // Replaceable in the same way as konfirmasi().
    static BuatPembayaran f = buatBawaan;
    return f;
}

// The base is initialised before the members, so subjudulBayar still reads the contract before it
// is moved into _kontrak. _format is computed from the member _proyek, which therefore has to stay
// declared before it.
FormBayar::FormBayar(std::shared_ptr<KaveraApi> api, KontrakBayar kontrak, Proyek proyek, QPointer<DialogMotion> dialog,
                     QWidget *parent)
    : FormTermin(jenisBayar(), subjudulBayar(kontrak), std::move(api), std::move(dialog), parent)
    , _kontrak(std::move(kontrak))
    , _proyek(std::move(proyek))
    , _format(formatKwtUntuk(_proyek))
{
    // Started here and not in the base constructor, where virtual calls would not yet reach the
    // overrides of this class.
    _mulai();
}

FormBayar::~FormBayar()
{
    // Runs while the members and overrides of this class still exist; in the base destructor they
    // would be gone.
    _bongkar();
}

QCoro::Task<bool> FormBayar::buka(QWidget *konteks, std::shared_ptr<KaveraApi> api, KontrakBayar kontrak, Proyek proyek)
{
    // The factory captures copies, so it does not depend on the arguments of this call still being
    // there when it runs.
    return bukaFormTermin(konteks, [=](QPointer<DialogMotion> d, DialogMotion &induk) -> QWidget * {
        return new FormBayar(api, kontrak, proyek, d, &induk);
    });
}

// ---- the record

QCoro::Task<std::function<void()>> FormBayar::_bacaRekam()
{
    // Reading and installing are separate steps. A failed read throws out of the co_await and
    // leaves _isian as it was, and the returned function checks the form again because it may have
    // been closed in the meantime.
    QPointer<FormBayar> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    QCoro::Task<Tunggakan> t = api->fetchTunggakan(_kontrak.id());
    Tunggakan tunggakan = co_await std::move(t);
    co_return [hidup, tunggakan = std::move(tunggakan)] {
        if (!hidup)
            return;
        hidup->_isian = IsianBayar(tunggakan);
        // Each unpaid term gets its text holder, also one the present mode does not list, so
        // changing the mode finds it ready.
        for (const TerminTagihan &tt : hidup->_isian.belumLunas())
            hidup->_nominalTermin[tt.id()] = std::make_unique<TeksIsian>(hidup->_isian.nominal(tt.id()));
    };
}

HasilBersama<FormatKwt> FormBayar::_formatKwtBaru()
{
    // The format was already worked out from the project in the constructor, so no request is made
    // here.
    return HasilBersama<FormatKwt>(formatSegera(_format));
}

// ---- parts

void FormBayar::_bangunJudul(QWidget *isi, QVBoxLayout *v)
{
    QPointer<FormBayar> hidup(this);
    // the heading and the mode
    auto *judul = new TeksTema(QStringLiteral("Termin belum lunas"), GayaTeksTema::dengan(15, 600), isi);
    _pilihMode = new SegmenPil(
        {labelModeTermin(ModeTermin::uangMuka), labelModeTermin(ModeTermin::semua)}, labelModeTermin(_isian.mode()),
        [hidup](const QString &m) {
            // The chooser reports the label and not an index. Every text other than the one for
            // uangMuka counts as semua, so a third segment would need its own case here.
            if (hidup)
                hidup->setMode(m == labelModeTermin(ModeTermin::uangMuka) ? ModeTermin::uangMuka : ModeTermin::semua);
        },
        isi);
    _pilihMode->setObjectName(QStringLiteral("bayar.mode"));
    if (Layar::sempit(this)) {
        v->addWidget(judul);
        v->addSpacing(10);
        v->addWidget(_pilihMode, 0, Qt::AlignLeft);
    } else {
        auto *h = new QHBoxLayout;
        h->setSpacing(12);
        h->addWidget(judul, 1, Qt::AlignVCenter);
        h->addWidget(_pilihMode, 0, Qt::AlignVCenter);
        v->addLayout(h);
    }
}

void FormBayar::_bangunBaris()
{
    // _baris and _teksKosong point to widgets that are now due for deletion, so they are reset
    // before anything else can use them. A pointer from baris() is likewise good only until the
    // next rebuild.
    kosongkan(_lapisBaris);
    _baris.clear();
    _teksKosong = nullptr;
    const QList<TerminTagihan> tampil = _isian.tampil();
    if (tampil.isEmpty()) {
        const QString teks = _isian.mode() == ModeTermin::semua
                                 ? QStringLiteral("Semua tagihan kontrak ini sudah lunas.")
                                 : QStringLiteral("Uang muka sudah lunas. Pilih \"Semua Termin\" untuk tagihan lain.");
        _teksKosong = new TeksTema(teks, GayaTeksTema::dengan(13.5, 400, &Tok::teksSekunder, 0), _panel);
        _teksKosong->setObjectName(QStringLiteral("bayar.kosong"));
        _teksKosong->setContentsMargins(16, 14, 16, 14);
        _lapisBaris->addWidget(_teksKosong);
        return;
    }
    _baris = _isiBaris<BarisTermin>(tampil);
}

BarisTermin *FormBayar::baris(const QString &id) const
{
    for (BarisTermin *b : _baris)
        if (b->termin().id() == id)
            return b;
    return nullptr;
}

// ---- the terms

void FormBayar::_ketikTotal(const QString &teks)
{
    // Spreading the typed total can change the mode inside _isian, and with it the list of terms.
    // Without such a change the rows stay, which spares a rebuild on every keystroke.
    const ModeTermin sebelum = _isian.mode();
    _isian.ketikTotal(teks);
    if (_isian.mode() != sebelum)
        _bangunBaris();
}

void FormBayar::_lunasiTermin()
{
    // Settling can move the mode in the same way as typing a total.
    const ModeTermin sebelum = _isian.mode();
    _isian.lunasi();
    if (_isian.mode() != sebelum)
        _bangunBaris();
}

void FormBayar::setMode(ModeTermin mode)
{
    // A change is ignored while a save runs, before the arrears are loaded, and when the mode is
    // already the chosen one.
    if (_sibuk || !_dimuat || mode == _isian.mode())
        return;
    _isian.setMode(mode);
    _bangunBaris();
    _perbarui();
}

void FormBayar::_perbaruiTermin(bool bebas)
{
    // Set on every refresh, because the mode may have changed through the total and not through
    // the chooser.
    _pilihMode->setNilai(labelModeTermin(_isian.mode()));
    _pilihMode->setEnabled(bebas);
    if (_fieldTotal)
        _fieldTotal->tombol->setLabel(_isian.labelLunasi());
    // as_const keeps the loop from detaching the shared list.
    for (BarisTermin *b : std::as_const(_baris))
        b->setKeadaan(_isian.dicentang(b->termin().id()), bebas);
}

std::optional<QString> FormBayar::_masalahIsian() const
{
    return _isian.masalah(_metode, _rekening, _giro->teks());
}

QString FormBayar::_keteranganOtomatis() const
{
    // The note follows the terms that currently receive money, so it changes with the spread.
    return keteranganPembayaran(_kontrak, _isian.terminDibayar(), _proyek.nama);
}

QCoro::Task<QString> FormBayar::_mintaNomor(const Rekening &rekening, const QDate &tanggal) const
{
    return _api->fetchNomorBuktiBayar(kodeBukti(rekening), _proyek.id, rekening.id, tanggal);
}

// ---- save

QString FormBayar::_teksKonfirmasi() const
{
    return teksKonfirmasiBayar(_isian.totalSen(), _kontrak, _tanggal);
}

QCoro::Task<bool> FormBayar::_tanya(QString judul, QString teks)
{
    return konfirmasi()(this, std::move(judul), std::move(teks));
}

SimpanUang FormBayar::_siapkanSimpan(const MetodeBayar &metode, const Rekening &rekening)
{
    // Account, method, client and label are copied now. The allocation, note, giro number and date
    // are read from the form when the body is built.
    QPointer<FormBayar> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    const QString label = labelBayar(_kontrak);
    SimpanUang s;
    s.jenis = jenisPembayaran(api, _kontrak, _proyek.id, rekening, _tanggal,
                              [api, label](FormBody body) -> QCoro::Task<BookingResult> {
                                  // The post function is looked up at the moment of posting, so a
                                  // replacement set after this point still takes effect.
                                  QCoro::Task<BookingResult> t = buatPembayaran()(api, std::move(body), label);
                                  const BookingResult r = co_await std::move(t);
                                  co_return r;
                              });
    s.body = [hidup, metode, rekening](const QString &nomor, const QString &kuitansi) {
        // Without the form there are no amounts to read; throwing means no body comes into being.
        if (!hidup)
            throw DataTidakValid(QString());
        const FormBayar &f = *hidup;
        // A giro number left in the field is dropped when the chosen method does not use one.
        return bodyPembayaran(f._isian.alokasi(), metode.giro() ? f._giro->teks().trimmed() : QString(),
                              f._keterangan->teks().trimmed(), f._kontrak, kuitansi, metode.id, nomor, rekening.id,
                              rekening.nomor, f._tanggal, f._isian.tunggakan());
    };
    // The amount is in sen, a hundred to the rupiah: 150000000 here is the 1500000 that
    // _jumlahRupiah gives.
    s.jumlah = _isian.totalSen();
    return s;
}

} // namespace lotwise
