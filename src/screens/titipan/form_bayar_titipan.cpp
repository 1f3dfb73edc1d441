#include "screens/titipan/form_bayar_titipan.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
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

QCoro::Task<bool> dialogKonfirmasi(QWidget *konteks, QString judul, QString teks)
{
    QCoro::Task<bool> t = tanyaYa(konteks, {.nama = QStringLiteral("titipan.konfirmasi"),
                                            .judul = std::move(judul),
                                            .teks = std::move(teks),
                                            .tidak = QStringLiteral("Batal")});
    co_return co_await std::move(t);
}

QCoro::Task<BookingResult> buatBawaan(std::shared_ptr<KaveraApi> api, FormBody body, QString label)
{
    QCoro::Task<BookingResult> t = api->createPembayaranTitipan(std::move(body), std::move(label));
    co_return co_await std::move(t);
}

// The payment Kavera lists under a voucher number around a day; a failed read is nothing found.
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
    const QString isiTermin = termin.terbayar() < 1 ? QStringLiteral("titipan ") + rupiah(termin.nominal())
                                                    : QStringLiteral("terbayar ") + rupiah(termin.terbayar());
    _judul = new TeksTema(judul, GayaTeksTema::dengan(14, 600), isi);
    _judul->setObjectName(QStringLiteral("titipan.baris.judul"));
    _info = new TeksTema(info, GayaTeksTema::dengan(12, 400, &Tok::teksRedup), isi);
    _info->setObjectName(QStringLiteral("titipan.baris.info"));

    OpsiUang ou;
    ou.onChanged = std::move(ubah);
    const KeadaanIsian ctx;
    _field = isian::uang(ctx, nominal, QStringLiteral("Dibayar"), ou, isi);
    _field->setObjectName(QStringLiteral("titipan.baris.nominal"));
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
        h->addSpacing(14 - h->spacing());
        _field->setFixedWidth(190);
        h->addWidget(_field, 0, Qt::AlignVCenter);
    } else {
        // The due line only when there is one; the amounts on a line of their own.
        _info->setVisible(!info.isEmpty());
        const QString uang = sisa + QStringLiteral("  ·  ") + isiTermin;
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
        hf->setContentsMargins(44 - 8, 0, 0, 0);
        hf->addWidget(_field);
        v->addLayout(hf);
    }
}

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

FormBayarTitipan::Konfirmasi &FormBayarTitipan::konfirmasi()
{
    static Konfirmasi f = dialogKonfirmasi;
    return f;
}

FormBayarTitipan::BuatTitipan &FormBayarTitipan::buatTitipan()
{
    static BuatTitipan f = buatBawaan;
    return f;
}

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
    : KerangkaDialog(QStringLiteral("Bayar Titipan"), subjudulTitipan(kontrak), nullptr, std::move(dialog), parent)
    , _api(std::move(api))
    , _kontrak(std::move(kontrak))
    , _tanggal(QDate::currentDate())
    , _giro(std::make_unique<TeksIsian>())
    , _keterangan(std::make_unique<TeksIsian>())
    , _kuitansi(std::make_unique<TeksIsian>())
{
    setObjectName(QStringLiteral("formBayarTitipan"));
    setLebarMaks(kLebar);
    if (auto *gulir = findChild<QScrollArea *>(QStringLiteral("kerangka.gulir")))
        gulir->setVerticalScrollBar(new BilahGulir(Qt::Vertical));
    if (auto *sub = findChild<TeksTema *>(QStringLiteral("kerangka.subjudul"))) {
        GayaTeksTema g = sub->gaya();
        g.barisMaks = 1;
        sub->setGaya(g);
    }
    _bangunMuat();
    _muat();
}

FormBayarTitipan::~FormBayarTitipan()
{
    // The fields listen to their texts: they go first, after giving up the focus.
    if (QWidget *f = QApplication::focusWidget(); f && isAncestorOf(f))
        f->clearFocus();
    delete _isi;
    _isi = nullptr;
    for (TeksIsian *t : {_giro.get(), _keterangan.get(), _kuitansi.get()})
        t->lepas();
    for (auto &[id, t] : _nominalTermin)
        t->lepas();
}

QCoro::Task<bool> FormBayarTitipan::buka(QWidget *konteks, KontrakTitipan kontrak, std::shared_ptr<KaveraApi> api)
{
    return bukaFormTermin(konteks, [=](QPointer<DialogMotion> d, DialogMotion &induk) -> QWidget * {
        return new FormBayarTitipan(kontrak, api, d, &induk);
    });
}

QString FormBayarTitipan::_proyekId() const
{
    return baca::s(_kontrak.data, "prj_id").trimmed();
}

// ---- loading

void FormBayarTitipan::_bangunMuat()
{
    auto *isi = wadah(bungkusIsi());
    auto *v = tumpuk(isi);
    auto *m = new MemuatIsi(QStringLiteral("Memuat titipan"), 240, isi);
    m->setObjectName(QStringLiteral("titipan.memuat"));
    v->addWidget(m);
    setIsi(isi);
}

QCoro::Task<void> FormBayarTitipan::_muat()
{
    QPointer<FormBayarTitipan> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    // The three reads start together; each is awaited to its end, and the first failure shows.
    QCoro::Task<DetailTitipan> bacaDetail = api->fetchDetailTitipan(_kontrak.id().trimmed());
    QCoro::Task<QList<MetodeBayar>> bacaMetode = api->fetchMetodeBayar();
    QCoro::Task<QList<Rekening>> bacaRekening = muatRekeningPenerima(api, _proyekId());
    std::optional<DetailTitipan> detail;
    QList<MetodeBayar> metode;
    QList<Rekening> rekening;
    std::exception_ptr galat;
    try {
        detail = co_await std::move(bacaDetail);
    } catch (...) {
        galat = std::current_exception();
    }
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
    if (galat || !detail) {
        _galatMuat = pesanGalat(galat);
        auto *isi = wadah(bungkusIsi());
        auto *v = tumpuk(isi);
        auto *t = new TeksTema(QStringLiteral("Titipan tidak dapat dimuat: ") + *_galatMuat,
                               GayaTeksTema::dengan(13.5, 500, &Tok::bahaya, 0), isi);
        t->setObjectName(QStringLiteral("titipan.galatMuat"));
        v->addWidget(t);
        setIsi(isi);
        tataUlang();
        emit berubah();
        co_return;
    }
    _awal(std::move(*detail), std::move(metode), std::move(rekening));
    emit berubah();
}

void FormBayarTitipan::_awal(DetailTitipan detail, QList<MetodeBayar> metode, QList<Rekening> rekening)
{
    _daftarMetode = std::move(metode);
    _daftarRekening = std::move(rekening);
    _metode = metodeAwal(_daftarMetode);
    _rekening = rekeningAwal(_daftarRekening);
    _isian = IsianTitipan(std::move(detail));
    for (const TerminTitipan &t : _isian.belumLunas())
        _nominalTermin[t.id()] = std::make_unique<TeksIsian>(_isian.nominal(t.id()));
    // The receipt numbers in use and the format, once per opening.
    const std::shared_ptr<KaveraApi> api = _api;
    _kwtDipakai = HasilBersama<QStringList>(api->kuitansiDipakai(_proyekId()));
    _formatKwt = HasilBersama<FormatKwt>(formatKwtProyek(api->session, _proyekId()));
    _dimuat = true;
    _bangunIsi();
    setKaki(_bangunKaki());
    _segarkanIsian();
    _perbaruiKeterangan();
    _perbarui();
    _muatNomor();
}

// ---- parts

void FormBayarTitipan::_bangunIsi()
{
    const bool sempit = Layar::sempit(this);
    QPointer<FormBayarTitipan> hidup(this);
    auto *isi = wadah(bungkusIsi());
    isi->setObjectName(QStringLiteral("titipan.isi"));
    _isi = isi;
    auto *v = tumpuk(isi);

    // the heading
    v->addWidget(new TeksTema(QStringLiteral("Termin titipan belum lunas"), GayaTeksTema::dengan(15, 600), isi));

    // the total and the terms, in one panel
    GayaPermukaan gp = GayaPermukaan::dengan(&Tok::permukaan, 14);
    gp.garis = &Tok::garis;
    gp.setengahPiksel = true;
    const QList<TerminTitipan> &belum = _isian.belumLunas();
    if (!belum.isEmpty()) {
        v->addSpacing(14);
        _fieldTotal = new FieldTotal(
            QStringLiteral("titipan"), QStringLiteral("Lunasi semua"),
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
    v->addSpacing(14);
    auto *panel = new Permukaan(isi, gp);
    panel->setObjectName(QStringLiteral("titipan.panel"));
    auto *lapis = tumpuk(panel);
    lapis->setContentsMargins(0, 4, 0, 4);
    v->addWidget(panel);
    if (belum.isEmpty()) {
        _teksKosong = new TeksTema(kMasalahTitipanLunas, GayaTeksTema::dengan(13.5, 400, &Tok::teksSekunder, 0), panel);
        _teksKosong->setObjectName(QStringLiteral("titipan.kosong"));
        _teksKosong->setContentsMargins(16, 14, 16, 14);
        lapis->addWidget(_teksKosong);
    }
    for (qsizetype i = 0; i < belum.size(); ++i) {
        const TerminTitipan &t = belum[i];
        const QString id = t.id();
        auto *b = new BarisTerminTitipan(
            t, *_nominalTermin.at(id), i + 1 == belum.size(), sempit,
            [hidup, id](bool c) {
                if (hidup)
                    hidup->_dicentang(id, c);
            },
            [hidup, id](const QString &teks) {
                if (hidup)
                    hidup->_diubahTermin(id, teks);
            },
            panel);
        lapis->addWidget(b);
        _baris.append(b);
    }

    IsiIsianTermin bahan;
    bahan.awalan = QStringLiteral("titipan");
    bahan.namaKwt = true;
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

void FormBayarTitipan::_bangunTile()
{
    QString teks = QStringLiteral("Memuat…");
    if (_pratinjau == Pratinjau::ada)
        teks = _nomorPratinjau;
    else if (_pratinjau == Pratinjau::gagal)
        teks = QStringLiteral("Tidak dapat diambil");
    gantiTileNomor(_wadahTile, _tile, _teksTile, teks, QStringLiteral("titipan.nomorBukti"));
}

QWidget *FormBayarTitipan::_bangunKaki()
{
    QPointer<FormBayarTitipan> hidup(this);
    KakiSimpan::Opsi o;
    o.awalan = QStringLiteral("titipan");
    o.labelSimpan = QStringLiteral("Simpan Pembayaran");
    o.bagianSimpan = 2;
    _kaki = new KakiSimpan(
        o, Layar::sempit(this),
        [hidup] {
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

QWidget *FormBayarTitipan::fieldTotal() const
{
    return _fieldTotal;
}

QLineEdit *FormBayarTitipan::editTotal() const
{
    return _fieldTotal ? _fieldTotal->edit : nullptr;
}

Tombol *FormBayarTitipan::tombolLunasi() const
{
    return _fieldTotal ? _fieldTotal->tombol : nullptr;
}

BarisTerminTitipan *FormBayarTitipan::baris(const QString &id) const
{
    for (BarisTerminTitipan *b : _baris)
        if (b->termin().id() == id)
            return b;
    return nullptr;
}

QString FormBayarTitipan::giro() const
{
    return _giro->teks();
}

QString FormBayarTitipan::keterangan() const
{
    return _keterangan->teks();
}

QString FormBayarTitipan::kuitansi() const
{
    return _kuitansi->teks();
}

QString FormBayarTitipan::teksNomorBukti() const
{
    return _teksTile.isEmpty() ? QStringLiteral("Memuat…") : _teksTile;
}

std::optional<QString> FormBayarTitipan::masalah() const
{
    if (!_dimuat)
        return std::nullopt;
    return _isian.masalah(_metode, _rekening, _giro->teks());
}

std::optional<QString> FormBayarTitipan::nomorTakPasti() const
{
    if (!_takPasti)
        return std::nullopt;
    return _takPasti->nomor;
}

// ---- user changes

void FormBayarTitipan::_diubahTotal(const QString &teks)
{
    if (_sibuk)
        return;
    _isian.ketikTotal(teks);
    _segarkanIsian();
    _perbaruiKeterangan();
    _perbarui();
}

void FormBayarTitipan::_diubahTermin(const QString &id, const QString &teks)
{
    if (_sibuk)
        return;
    _isian.ketikNominal(id, teks);
    _segarkanIsian();
    _perbaruiKeterangan();
    _perbarui();
}

void FormBayarTitipan::_dicentang(const QString &id, bool centang)
{
    if (_sibuk)
        return;
    _isian.centang(id, centang);
    _segarkanIsian();
    _perbaruiKeterangan();
    _perbarui();
}

void FormBayarTitipan::lunasi()
{
    if (_sibuk || !_dimuat)
        return;
    _isian.lunasi();
    _segarkanIsian();
    _perbaruiKeterangan();
    _perbarui();
}

void FormBayarTitipan::setTanggal(const QDate &tanggal)
{
    if (_sibuk || !tanggal.isValid() || tanggal == _tanggal)
        return;
    _tanggal = tanggal;
    _perbarui();
    _muatNomor();
}

void FormBayarTitipan::pilihMetode(const QString &id)
{
    if (_sibuk)
        return;
    const auto m =
        std::find_if(_daftarMetode.begin(), _daftarMetode.end(), [&](const MetodeBayar &x) { return x.id == id; });
    if (m == _daftarMetode.end())
        return;
    _metode = *m;
    _rekening = rekeningUntukMetode(*m, _rekening, _daftarRekening);
    _perbarui();
    _muatNomor();
}

void FormBayarTitipan::pilihRekening(const QString &id)
{
    if (_sibuk)
        return;
    const auto r =
        std::find_if(_daftarRekening.begin(), _daftarRekening.end(), [&](const Rekening &x) { return x.id == id; });
    if (r == _daftarRekening.end())
        return;
    _rekening = *r;
    _perbarui();
    _muatNomor();
}

void FormBayarTitipan::_bukaMenuMetode()
{
    if (_sibuk || _daftarMetode.isEmpty())
        return;
    QPointer<FormBayarTitipan> hidup(this);
    bukaMenuIsian(_bagian.metode, entriMetode(_daftarMetode, _metode), [hidup](const QString &id) {
        if (hidup)
            hidup->pilihMetode(id);
    });
}

void FormBayarTitipan::_bukaMenuRekening()
{
    if (_sibuk || _daftarRekening.isEmpty())
        return;
    QPointer<FormBayarTitipan> hidup(this);
    bukaMenuIsian(_bagian.rekening, entriRekening(_daftarRekening, _rekening), [hidup](const QString &id) {
        if (hidup)
            hidup->pilihRekening(id);
    });
}

void FormBayarTitipan::_perbaruiKeterangan()
{
    if (_ketDiubah)
        return;
    _menulisKeterangan = true;
    _keterangan->setTeks(keteranganTitipan(_isian.detail(), _isian.terminDibayar()));
    _menulisKeterangan = false;
}

// The fields follow the form's terms: the total and each term's amount.
void FormBayarTitipan::_segarkanIsian()
{
    if (_fieldTotal)
        _fieldTotal->setTeks(_isian.total());
    for (auto &[id, t] : _nominalTermin)
        t->setTeks(_isian.nominal(id));
}

// ---- voucher number

QCoro::Task<void> FormBayarTitipan::_muatNomor()
{
    if (!_rekening)
        co_return;
    // Only the answer to the latest ask shows.
    const int generasi = ++_generasiNomor;
    _pratinjau = Pratinjau::memuat;
    _bangunTile();
    QPointer<FormBayarTitipan> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    std::optional<QString> nomor;
    try {
        QCoro::Task<QString> t = api->fetchNomorTitipan(_isian.detail().s("prj_id"), _rekening->id, _tanggal);
        nomor = co_await std::move(t);
    } catch (...) {
    }
    if (!hidup)
        co_return;
    ++_pratinjauSelesai;
    if (generasi == _generasiNomor) {
        _pratinjau = nomor ? Pratinjau::ada : Pratinjau::gagal;
        _nomorPratinjau = nomor.value_or(QString());
        _bangunTile();
    }
    emit berubah();
}

// ---- redraw

void FormBayarTitipan::_perbarui()
{
    if (!_dimuat)
        return;
    const bool bebas = !_sibuk;
    if (_fieldTotal)
        _fieldTotal->setAktif(bebas);
    for (BarisTerminTitipan *b : std::as_const(_baris))
        b->setKeadaan(_isian.dicentang(b->termin().id()), bebas);
    KeadaanIsianTermin k;
    k.bebas = bebas;
    k.tampak = isVisible();
    k.tanggal = _tanggal;
    k.metode = _metode;
    k.rekening = _rekening;
    k.jumlah = _isian.jumlah();
    k.galat = _galatSimpan;
    perbaruiIsianTermin(_bagian, k);

    const std::optional<QString> m = masalah();
    _kaki->perbarui(m, _sibuk, bebas && !m, Layar::sempit(this));
    // While it saves the form stays: its answer is what tells the page.
    tombolTutup()->setEnabled(bebas);
    tataUlang();
}

bool FormBayarTitipan::eventFilter(QObject *o, QEvent *e)
{
    // The dialog fits its content at every step of a part's growing and shrinking.
    if ((o == _bagian.munculGiro || o == _bagian.munculGalat) && e->type() == QEvent::Resize)
        tataUlang();
    return KerangkaDialog::eventFilter(o, e);
}

void FormBayarTitipan::_gagalSimpan(QString pesan)
{
    _sibuk = false;
    _galatSimpan = std::move(pesan);
    _perbarui();
    tampakkanGalat(this, _bagian.galat, *_galatSimpan);
    emit berubah();
}

// ---- save

QCoro::Task<void> FormBayarTitipan::simpan()
{
    if (_sibuk || !_dimuat || masalah())
        co_return;
    QPointer<FormBayarTitipan> hidup(this);
    const qint64 total = _isian.jumlah();
    QCoro::Task<bool> tk = konfirmasi()(this, QStringLiteral("Simpan pembayaran titipan?"),
                                        teksKonfirmasiTitipan(total, _kontrak, _tanggal));
    const bool ya = co_await std::move(tk);
    if (!hidup || !ya || _sibuk || masalah() || !isVisible())
        co_return;
    _sibuk = true;
    _galatSimpan.reset();
    _perbarui();
    emit berubah();

    const std::shared_ptr<KaveraApi> api = _api;
    const Rekening rekening = *_rekening;
    const MetodeBayar metode = *_metode;
    const QDate tanggal = _tanggal;
    const QString label = labelLogTitipan(_kontrak, total);
    SimpanUang s;
    s.jenis = jenisTitipan(api, _kontrak, _proyekId(), _isian.detail().s("prj_id"), rekening.id, tanggal,
                           [api, label](FormBody body) -> QCoro::Task<BookingResult> {
                               QCoro::Task<BookingResult> t = buatTitipan()(api, std::move(body), label);
                               const BookingResult r = co_await std::move(t);
                               co_return r;
                           });
    s.body = [hidup, metode, rekening, tanggal](const QString &nomor, const QString &kuitansi) {
        if (!hidup)
            throw DataTidakValid(QString());
        const FormBayarTitipan &f = *hidup;
        return bodyPembayaranTitipan(f._isian.alokasi(), f._isian.detail(),
                                     metode.giro() ? f._giro->teks().trimmed() : QString(),
                                     f._keterangan->teks().trimmed(), kuitansi, metode.id, nomor, rekening.id,
                                     rekening.nomor, waktuBayarTitipan(tanggal, jam()()));
    };
    s.jumlah = total;
    s.teksKuitansi = _kuitansi->teks();
    s.tanggal = tanggal;
    s.format = _formatKwt;
    s.tertunda = _takPasti;
    // A receipt number another document holds is refused before anything is posted.
    s.periksa = periksaKuitansiDipakai(_kwtDipakai);
    // A form that went out of view posts nothing new.
    s.hidup = [hidup] { return hidup && hidup->isVisible(); };
    QCoro::Task<HasilSimpan> t = SimpanUang::simpan(std::move(s));
    const HasilSimpan hasil = co_await std::move(t);
    if (!hidup)
        co_return;
    _takPasti = hasil.tertunda;
    if (!hasil.selesai()) {
        if (hasil.akhir == AkhirSimpan::ditinggal) {
            _sibuk = false;
            _perbarui();
            emit berubah();
        } else {
            _gagalSimpan(hasil.pesan);
        }
        co_return;
    }
    QWidget *tuan = dialog() ? dialog()->window() : window();
    if (dialog())
        dialog()->tutup(QVariant(true));
    tampilPesan()(tuan, hasil.pesan, hasil.peringatan.isEmpty() ? 4000 : 10000);
    emit berubah();
}

} // namespace lotwise
