/*
 * Fills in the deposit-specific steps of the payment dialog that FormTermin drives. The record is
 * read into _isian, which answers for ticks, amounts, total and allocation; the row widgets show
 * that state and are refreshed from it. For a save, the form hands over a SimpanUang whose
 * closures post the payment and build its body once the voucher and receipt numbers are known. The
 * confirmation, the post, the payment clock and the final message go through replaceable static
 * functions, looked up when they are used.
 */
#include "screens/titipan/form_bayar_titipan.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "models/bayar_form.h"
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

// Default behind buatTitipan(). The client is taken by value, so the coroutine frame keeps it
// alive until the answer arrives, even if the form has gone by then.
QCoro::Task<BookingResult> buatBawaan(std::shared_ptr<KaveraApi> api, FormBody body, QString label)
{
    QCoro::Task<BookingResult> t = api->createPembayaranTitipan(std::move(body), std::move(label));
    co_return co_await std::move(t);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// BarisTerminTitipan

BarisTerminTitipan::BarisTerminTitipan(const TerminTitipan &termin, TeksIsian &nominal, bool terakhir, bool sempit,
                                       std::function<void(bool)> centang, std::function<void(const QString &)> ubah,
                                       QWidget *parent)
    : QWidget(parent)
    , _termin(termin)
{
    setObjectName(QStringLiteral("titipan.baris"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *luar = tumpuk(this);
    auto *isi = wadah(this);
    luar->addWidget(isi);
    if (!terakhir)
        luar->addWidget(new GarisTipis(this));

    auto *kotak = new KotakCentang(std::move(centang), isi);
    kotak->setObjectName(QStringLiteral("titipan.centang"));
    _centang = kotak;
    const QString judul = termin.jenis() + QStringLiteral(" · termin ") + QString::number(termin.termin());
    const std::optional<QDateTime> tempo = termin.jatuhTempo();
    const QString info = tempo ? QStringLiteral("jatuh tempo ") + dmy(tempo->date()) : QString();
    const QString sisa = QStringLiteral("Sisa ") + rupiah(termin.saldo());
    // A term with nothing paid yet shows its full amount, otherwise what was paid. With 500000 due
    // and 200000 paid the text is "terbayar" with 200000; with 0 paid it is "titipan" with 500000.
    const QString isiTermin = termin.terbayar() < 1 ? QStringLiteral("titipan ") + rupiah(termin.nominal())
                                                    : QStringLiteral("terbayar ") + rupiah(termin.terbayar());
    _judul = new TeksTema(judul, GayaTeksTema::dengan(14, 600, &Tok::teks, 0), isi);
    _judul->setObjectName(QStringLiteral("titipan.baris.judul"));
    _info = new TeksTema(info, GayaTeksTema::dengan(12, 400, &Tok::teksRedup), isi);
    _info->setObjectName(QStringLiteral("titipan.baris.info"));

    OpsiUang ou;
    ou.onChanged = std::move(ubah);
    const KeadaanIsian ctx;
    _field = isian::uang(ctx, nominal, QStringLiteral("Dibayar"), ou, isi);
    _field->setObjectName(QStringLiteral("titipan.baris.nominal"));
    // The digits-only hint just steers on-screen keyboards; Qt does not reject other typed
    // characters because of it.
    if (QLineEdit *e = _field->lineEdit()) {
        e->setAlignment(Qt::AlignRight);
        e->setInputMethodHints(Qt::ImhDigitsOnly);
    }

    if (!sempit) {
        _teks = {judul, info, sisa, isiTermin};
        auto *h = new QHBoxLayout(isi);
        h->setContentsMargins(12, 10, 14, 10);
        h->setSpacing(12);
        h->addWidget(_centang, 0, Qt::AlignVCenter);
        auto *kiri = new QVBoxLayout;
        kiri->setSpacing(2);
        kiri->addWidget(_judul);
        kiri->addWidget(_info);
        h->addLayout(kiri, 4);
        _uang = new TeksDua(sisa, isiTermin, true, std::nullopt, std::nullopt, isi);
        _uang->setObjectName(QStringLiteral("titipan.baris.uang"));
        h->addWidget(_uang, 3);
        // The layout already puts 12 before the field, so this adds the missing 2 to make the gap
        // 14. Changing the spacing above keeps the gap at 14 as long as it stays at or below 14.
        h->addSpacing(14 - h->spacing());
        _field->setFixedWidth(190);
        h->addWidget(_field, 0, Qt::AlignVCenter);
    } else {
        // The due line only when there is one; the amounts on a line of their own.
        _info->setVisible(!info.isEmpty());
        const QString uang = sisa + QStringLiteral("  ·  ") + isiTermin;
        // A narrow row reports two or three texts, depending on the due date. A wide row reports
        // four, with an empty second one when there is no due date, so the positions differ
        // between the two layouts.
        _teks = info.isEmpty() ? QStringList{judul, uang} : QStringList{judul, info, uang};
        auto *uangT = new TeksTema(uang, GayaTeksTema::dengan(12, 400, &Tok::teksSekunder, 2), isi);
        uangT->setObjectName(QStringLiteral("titipan.baris.uang"));
        _uang = uangT;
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
        teks->addWidget(_uang);
        h->addLayout(teks, 1);
        v->addLayout(h);
        auto *hf = new QHBoxLayout;
        // The outer layout already indents by 8, so 36 more puts the field 44 from the row's left
        // edge, below the texts rather than below the tick box.
        hf->setContentsMargins(44 - 8, 0, 0, 0);
        hf->addWidget(_field);
        v->addLayout(hf);
    }
}

// The tick box depends on aktif alone, so an unticked term can be ticked again; the amount field
// needs both flags. The cast holds because the constructor stores a KotakCentang in _centang.
void BarisTerminTitipan::setKeadaan(bool dicentang, bool aktif)
{
    static_cast<KotakCentang *>(_centang)->setDicentang(dicentang);
    _centang->setEnabled(aktif);
    _field->setEnabled(dicentang && aktif);
}

bool BarisTerminTitipan::dicentang() const
{
    return static_cast<const KotakCentang *>(_centang)->dicentang();
}

QStringList BarisTerminTitipan::teksTampil() const
{
    return _teks;
}

// ---------------------------------------------------------------------------------------------
// FormBayarTitipan

namespace {

JenisFormTermin jenisBayarTitipan()
{
    JenisFormTermin j;
    j.awalan = QStringLiteral("titipan");
    j.nama = QStringLiteral("formBayarTitipan");
    j.judul = QStringLiteral("Bayar Titipan");
    j.memuat = QStringLiteral("Memuat titipan");
    j.gagalMuat = QStringLiteral("Titipan tidak dapat dimuat: ");
    j.lunasi = QStringLiteral("Lunasi semua");
    j.konfirmasi = QStringLiteral("Simpan pembayaran titipan?");
    j.namaKwt = true;
    j.bagianSimpan = 2;
    return j;
}

} // namespace

// Returns a reference to one function shared by the whole process. Assigning to it affects each
// form that asks afterwards, so whoever replaces it for a while has to put the old one back.
FormBayarTitipan::Konfirmasi &FormBayarTitipan::konfirmasi()
{
    static Konfirmasi f = [](QWidget *konteks, QString judul, QString teks) {
        return tanyaSimpan(konteks, QStringLiteral("titipan"), std::move(judul), std::move(teks));
    };
    return f;
}

FormBayarTitipan::BuatTitipan &FormBayarTitipan::buatTitipan()
{
    static BuatTitipan f = buatBawaan;
    return f;
}

// Read when the payment body is built, not when the form opens, so the time belongs to the save.
std::function<QDateTime()> &FormBayarTitipan::jam()
{
    static std::function<QDateTime()> f = [] { return QDateTime::currentDateTime(); };
    return f;
}

FormBayarTitipan::TampilPesan &FormBayarTitipan::tampilPesan()
{
    static TampilPesan f = [](QWidget *w, const QString &teks, int ms) {
        snack::tampil(w, teks, snack::Jenis::biasa, ms);
    };
    return f;
}

FormBayarTitipan::FormBayarTitipan(KontrakTitipan kontrak, std::shared_ptr<KaveraApi> api,
                                   QPointer<DialogMotion> dialog, QWidget *parent)
    : FormTermin(jenisBayarTitipan(), subjudulTitipan(kontrak), std::move(api), std::move(dialog), parent)
    , _kontrak(std::move(kontrak))
{
    // Started here and not from the base constructor, because virtual calls reach this class's
    // overrides, and _kontrak and _isian exist, only once the base part is complete.
    _mulai();
}

FormBayarTitipan::~FormBayarTitipan()
{
    // Has to run in this destructor: once its body ends, _isian and _baris are destroyed and the
    // base can no longer reach the overrides that use them.
    _bongkar();
}

QCoro::Task<bool> FormBayarTitipan::buka(QWidget *konteks, KontrakTitipan kontrak, std::shared_ptr<KaveraApi> api)
{
    // The contract and the client are copied into the builder, so it does not depend on this
    // call's parameters. The form becomes a child of the dialog and is deleted with it.
    return bukaFormTermin(konteks, [=](QPointer<DialogMotion> d, DialogMotion &induk) -> QWidget * {
        return new FormBayarTitipan(kontrak, api, d, &induk);
    });
}

QString FormBayarTitipan::_proyekId() const
{
    return baca::s(_kontrak.data, "prj_id").trimmed();
}

// ---- the record

QCoro::Task<std::function<void()>> FormBayarTitipan::_bacaRekam()
{
    // The read and its use are split: the coroutine fetches, and the returned closure changes the
    // form when the base runs it. The form may be deleted while the fetch is pending, so after the
    // co_await nothing touches this, and the closure checks the pointer first. A failed fetch
    // leaves the task as its exception.
    QPointer<FormBayarTitipan> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    QCoro::Task<DetailTitipan> t = api->fetchDetailTitipan(_kontrak.id().trimmed());
    DetailTitipan detail = co_await std::move(t);
    co_return [hidup, detail = std::move(detail)] {
        if (!hidup)
            return;
        hidup->_isian = IsianTitipan(detail);
        // Each unpaid term gets its own text buffer, starting with the amount _isian gives it.
        // Storing under an id that already has one destroys the earlier buffer, so no row may
        // still be using it.
        for (const TerminTitipan &tt : hidup->_isian.belumLunas())
            hidup->_nominalTermin[tt.id()] = std::make_unique<TeksIsian>(hidup->_isian.nominal(tt.id()));
    };
}

HasilBersama<FormatKwt> FormBayarTitipan::_formatKwtBaru()
{
    return HasilBersama<FormatKwt>(formatKwtProyek(_api->session, _proyekId()));
}

// ---- parts

void FormBayarTitipan::_bangunJudul(QWidget *isi, QVBoxLayout *v)
{
    v->addWidget(new TeksTema(QStringLiteral("Termin titipan belum lunas"), GayaTeksTema::dengan(15, 600), isi));
}

void FormBayarTitipan::_bangunBaris()
{
    const QList<TerminTitipan> &belum = _isian.belumLunas();
    if (belum.isEmpty()) {
        _teksKosong =
            new TeksTema(kMasalahTitipanLunas, GayaTeksTema::dengan(13.5, 400, &Tok::teksSekunder, 0), _panel);
        _teksKosong->setObjectName(QStringLiteral("titipan.kosong"));
        _teksKosong->setContentsMargins(16, 14, 16, 14);
        _lapisBaris->addWidget(_teksKosong);
    }
    // Runs for an empty list as well, so that _baris is replaced and keeps no rows from an earlier
    // build.
    _baris = _isiBaris<BarisTerminTitipan>(belum);
}

// Gives nullptr for an id without a row, which includes terms that are already paid, since rows
// are built from belumLunas() alone.
BarisTerminTitipan *FormBayarTitipan::baris(const QString &id) const
{
    for (BarisTerminTitipan *b : _baris)
        if (b->termin().id() == id)
            return b;
    return nullptr;
}

// ---- the terms

void FormBayarTitipan::_perbaruiTermin(bool bebas)
{
    // Copies the ticks from _isian to the rows. With bebas false the tick box and the field of
    // each row are disabled, whatever their tick.
    for (BarisTerminTitipan *b : std::as_const(_baris))
        b->setKeadaan(_isian.dicentang(b->termin().id()), bebas);
}

std::optional<QString> FormBayarTitipan::_masalahIsian() const
{
    return _isian.masalah(_metode, _rekening, _giro->teks());
}

QString FormBayarTitipan::_keteranganOtomatis() const
{
    return keteranganTitipan(_isian.detail(), _isian.terminDibayar());
}

QCoro::Task<QString> FormBayarTitipan::_mintaNomor(const Rekening &rekening, const QDate &tanggal) const
{
    // The project id comes from the loaded detail, whereas _proyekId() reads the contract row, so
    // this needs the record to have been read.
    return _api->fetchNomorTitipan(_isian.detail().s("prj_id"), rekening.id, tanggal);
}

// ---- save

QString FormBayarTitipan::_teksKonfirmasi() const
{
    return teksKonfirmasiTitipan(_isian.jumlah(), _kontrak, _tanggal);
}

QCoro::Task<bool> FormBayarTitipan::_tanya(QString judul, QString teks)
{
    return konfirmasi()(this, std::move(judul), std::move(teks));
}

// Fixes the total, date, log label, method and account at the moment of the call. The allocation,
// the giro number and the note are read from the form later, when the body is built, so the form
// has to stay unchanged in between for the total and the allocation to agree.
SimpanUang FormBayarTitipan::_siapkanSimpan(const MetodeBayar &metode, const Rekening &rekening)
{
    QPointer<FormBayarTitipan> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    const qint64 total = _isian.jumlah();
    const QDate tanggal = _tanggal;
    const QString label = labelLogTitipan(_kontrak, total);
    SimpanUang s;
    s.jenis = jenisTitipan(api, _kontrak, _proyekId(), _isian.detail().s("prj_id"), rekening.id, tanggal,
                           [api, label](FormBody body) -> QCoro::Task<BookingResult> {
                               // Captures live in the lambda object, not in the coroutine frame,
                               // so they are used before the co_await and not after it. The form
                               // is not captured, so a running post does not depend on it.
                               QCoro::Task<BookingResult> t = buatTitipan()(api, std::move(body), label);
                               const BookingResult r = co_await std::move(t);
                               co_return r;
                           });
    s.body = [hidup, metode, rekening, tanggal](const QString &nomor, const QString &kuitansi) {
        // Without the form there is no allocation left to read, so building stops with an
        // exception instead of giving an incomplete body.
        if (!hidup)
            throw DataTidakValid(QString());
        const FormBayarTitipan &f = *hidup;
        // A giro number typed before switching to a method that needs none is left out of the
        // body.
        return bodyPembayaranTitipan(f._isian.alokasi(), f._isian.detail(),
                                     metode.giro() ? f._giro->teks().trimmed() : QString(),
                                     f._keterangan->teks().trimmed(), kuitansi, metode.id, nomor, rekening.id,
                                     rekening.nomor, waktuBayarTitipan(tanggal, jam()()));
    };
    s.jumlah = total;
    return s;
}

void FormBayarTitipan::_tampilPesan(QWidget *tuan, const QString &teks, int ms)
{
    tampilPesan()(tuan, teks, ms);
}

} // namespace lotwise
