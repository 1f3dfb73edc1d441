#include "screens/bayar/form_bayar.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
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
    while (QLayoutItem *it = l->takeAt(0)) {
        if (QWidget *w = it->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete it;
    }
}

// The confirmation: the title, the text, "Batal" and "Iya, Simpan"; a tap outside is a no.
QCoro::Task<bool> dialogKonfirmasi(QWidget *konteks, QString judul, QString teks)
{
    QCoro::Task<bool> t = tanyaYa(konteks, {.nama = QStringLiteral("bayar.konfirmasi"),
                                            .judul = std::move(judul),
                                            .teks = std::move(teks),
                                            .tidak = QStringLiteral("Batal")});
    co_return co_await std::move(t);
}

QCoro::Task<BookingResult> buatBawaan(std::shared_ptr<KaveraApi> api, FormBody body, QString label)
{
    QCoro::Task<BookingResult> t = api->createPembayaran(std::move(body), std::move(label));
    co_return co_await std::move(t);
}

QCoro::Task<FormatKwt> formatSegera(FormatKwt f)
{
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
    _info = new TeksTema(
        info, GayaTeksTema::dengan(12, 400, termin.terlambat() >= 1 ? &Tok::peringatan : &Tok::teksRedup), isi);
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
        _info->setVisible(!info.isEmpty());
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
        _info->setTeks(bagian.join(QStringLiteral("  ·  ")));
        GayaTeksTema g = _info->gaya();
        g.barisMaks = 2;
        _info->setGaya(g);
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
    QStringList h{_judul->teks(), _info->teks()};
    if (!_sisa->isHidden())
        h << _sisa->teks() << _terbayar->teks();
    return h;
}

// ---------------------------------------------------------------------------------------------
// FormBayar

FormBayar::Konfirmasi &FormBayar::konfirmasi()
{
    static Konfirmasi f = dialogKonfirmasi;
    return f;
}

FormBayar::BuatPembayaran &FormBayar::buatPembayaran()
{
    static BuatPembayaran f = buatBawaan;
    return f;
}

FormBayar::FormBayar(std::shared_ptr<KaveraApi> api, KontrakBayar kontrak, Proyek proyek, QPointer<DialogMotion> dialog,
                     QWidget *parent)
    : KerangkaDialog(QStringLiteral("Bayar Tagihan"), subjudulBayar(kontrak), nullptr, std::move(dialog), parent)
    , _api(std::move(api))
    , _kontrak(std::move(kontrak))
    , _proyek(std::move(proyek))
    , _format(formatKwtUntuk(_proyek))
    , _tanggal(QDate::currentDate())
    , _giro(std::make_unique<TeksIsian>())
    , _keterangan(std::make_unique<TeksIsian>())
    , _kuitansi(std::make_unique<TeksIsian>())
{
    setObjectName(QStringLiteral("formBayar"));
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

FormBayar::~FormBayar()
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

QCoro::Task<bool> FormBayar::buka(QWidget *konteks, std::shared_ptr<KaveraApi> api, KontrakBayar kontrak, Proyek proyek)
{
    return bukaFormTermin(konteks, [=](QPointer<DialogMotion> d, DialogMotion &induk) -> QWidget * {
        return new FormBayar(api, kontrak, proyek, d, &induk);
    });
}

// ---- loading

void FormBayar::_bangunMuat()
{
    auto *isi = wadah(bungkusIsi());
    auto *v = tumpuk(isi);
    v->addWidget(new MemuatIsi(QStringLiteral("Memuat tagihan"), 240, isi));
    setIsi(isi);
}

QCoro::Task<void> FormBayar::_muat()
{
    QPointer<FormBayar> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    // The three reads start together; each is awaited to its end, and the first failure shows.
    QCoro::Task<Tunggakan> bacaTagihan = api->fetchTunggakan(_kontrak.id());
    QCoro::Task<QList<MetodeBayar>> bacaMetode = api->fetchMetodeBayar();
    QCoro::Task<QList<Rekening>> bacaRekening = muatRekeningPenerima(api, _proyek.id);
    std::optional<Tunggakan> tunggakan;
    QList<MetodeBayar> metode;
    QList<Rekening> rekening;
    std::exception_ptr galat;
    try {
        tunggakan = co_await std::move(bacaTagihan);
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
    if (galat || !tunggakan) {
        _galatMuat = pesanGalat(galat);
        auto *isi = wadah(bungkusIsi());
        auto *v = tumpuk(isi);
        auto *t = new TeksTema(QStringLiteral("Tagihan tidak dapat dimuat: ") + *_galatMuat,
                               GayaTeksTema::dengan(13.5, 500, &Tok::bahaya, 0), isi);
        t->setObjectName(QStringLiteral("bayar.galatMuat"));
        v->addWidget(t);
        setIsi(isi);
        tataUlang();
        emit berubah();
        co_return;
    }
    _awal(std::move(*tunggakan), std::move(metode), std::move(rekening));
    emit berubah();
}

void FormBayar::_awal(Tunggakan tunggakan, QList<MetodeBayar> metode, QList<Rekening> rekening)
{
    _daftarMetode = std::move(metode);
    _daftarRekening = std::move(rekening);
    _metode = metodeAwal(_daftarMetode);
    _rekening = rekeningAwal(_daftarRekening);
    _isian = IsianBayar(std::move(tunggakan));
    for (const TerminTagihan &t : _isian.belumLunas())
        _nominalTermin[t.id()] = std::make_unique<TeksIsian>(_isian.nominal(t.id()));
    // The receipt numbers in use and the format, once per opening.
    const std::shared_ptr<KaveraApi> api = _api;
    _kwtDipakai = HasilBersama<QStringList>(api->kuitansiDipakai(_proyek.id));
    _formatKwt = HasilBersama<FormatKwt>(formatSegera(_format));
    _dimuat = true;
    _bangunIsi();
    setKaki(_bangunKaki());
    _segarkanIsian();
    _perbaruiKeterangan();
    _perbarui();
    _muatNomor();
}

// ---- parts

void FormBayar::_bangunIsi()
{
    const bool sempit = Layar::sempit(this);
    QPointer<FormBayar> hidup(this);
    auto *isi = wadah(bungkusIsi());
    isi->setObjectName(QStringLiteral("bayar.isi"));
    _isi = isi;
    auto *v = tumpuk(isi);

    // the heading and the mode
    auto *judul = new TeksTema(QStringLiteral("Termin belum lunas"), GayaTeksTema::dengan(15, 600), isi);
    _pilihMode = new SegmenPil(
        {labelModeTermin(ModeTermin::uangMuka), labelModeTermin(ModeTermin::semua)}, labelModeTermin(_isian.mode()),
        [hidup](const QString &m) {
            if (hidup)
                hidup->setMode(m == labelModeTermin(ModeTermin::uangMuka) ? ModeTermin::uangMuka : ModeTermin::semua);
        },
        isi);
    _pilihMode->setObjectName(QStringLiteral("bayar.mode"));
    if (sempit) {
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

    // the total
    if (!_isian.belumLunas().isEmpty()) {
        v->addSpacing(14);
        _fieldTotal = new FieldTotal(
            QStringLiteral("bayar"), QStringLiteral("Lunasi UM"),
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
    panel->setObjectName(QStringLiteral("bayar.panel"));
    _panel = panel;
    _lapisBaris = tumpuk(panel);
    _lapisBaris->setContentsMargins(0, 4, 0, 4);
    v->addWidget(panel);
    _bangunBaris();

    IsiIsianTermin bahan;
    bahan.awalan = QStringLiteral("bayar");
    bahan.namaKwt = false;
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

void FormBayar::_bangunBaris()
{
    kosongkan(_lapisBaris);
    _baris.clear();
    _teksKosong = nullptr;
    const QList<TerminTagihan> tampil = _isian.tampil();
    QPointer<FormBayar> hidup(this);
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
    const bool sempit = Layar::sempit(this);
    for (qsizetype i = 0; i < tampil.size(); ++i) {
        const TerminTagihan &t = tampil[i];
        const QString id = t.id();
        auto *b = new BarisTermin(
            t, *_nominalTermin.at(id), i + 1 == tampil.size(), sempit,
            [hidup, id](bool c) {
                if (hidup)
                    hidup->_dicentang(id, c);
            },
            [hidup, id](const QString &teks) {
                if (hidup)
                    hidup->_diubahTermin(id, teks);
            },
            _panel);
        _lapisBaris->addWidget(b);
        _baris.append(b);
    }
}

void FormBayar::_bangunTile()
{
    QString teks = QStringLiteral("Memuat…");
    if (_pratinjau == Pratinjau::ada)
        teks = _nomorPratinjau;
    else if (_pratinjau == Pratinjau::gagal)
        teks = QStringLiteral("Tidak dapat diambil");
    gantiTileNomor(_wadahTile, _tile, _teksTile, teks, QStringLiteral("bayar.nomorBukti"));
}

QWidget *FormBayar::_bangunKaki()
{
    QPointer<FormBayar> hidup(this);
    KakiSimpan::Opsi o;
    o.awalan = QStringLiteral("bayar");
    o.labelSimpan = QStringLiteral("Simpan Pembayaran");
    o.bagianSimpan = 1;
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

QWidget *FormBayar::fieldTotal() const
{
    return _fieldTotal;
}

QLineEdit *FormBayar::editTotal() const
{
    return _fieldTotal ? _fieldTotal->edit : nullptr;
}

Tombol *FormBayar::tombolLunasi() const
{
    return _fieldTotal ? _fieldTotal->tombol : nullptr;
}

BarisTermin *FormBayar::baris(const QString &id) const
{
    for (BarisTermin *b : _baris)
        if (b->termin().id() == id)
            return b;
    return nullptr;
}

QString FormBayar::giro() const
{
    return _giro->teks();
}

QString FormBayar::keterangan() const
{
    return _keterangan->teks();
}

QString FormBayar::kuitansi() const
{
    return _kuitansi->teks();
}

QString FormBayar::teksNomorBukti() const
{
    return _teksTile.isEmpty() ? QStringLiteral("Memuat…") : _teksTile;
}

std::optional<QString> FormBayar::masalah() const
{
    if (!_dimuat)
        return std::nullopt;
    return _isian.masalah(_metode, _rekening, _giro->teks());
}

std::optional<QString> FormBayar::nomorTakPasti() const
{
    if (!_takPasti)
        return std::nullopt;
    return _takPasti->nomor;
}

// ---- user changes

void FormBayar::_diubahTotal(const QString &teks)
{
    if (_sibuk)
        return;
    const ModeTermin sebelum = _isian.mode();
    _isian.ketikTotal(teks);
    if (_isian.mode() != sebelum)
        _bangunBaris();
    _segarkanIsian();
    _perbaruiKeterangan();
    _perbarui();
}

void FormBayar::_diubahTermin(const QString &id, const QString &teks)
{
    if (_sibuk)
        return;
    _isian.ketikNominal(id, teks);
    _segarkanIsian();
    _perbaruiKeterangan();
    _perbarui();
}

void FormBayar::_dicentang(const QString &id, bool centang)
{
    if (_sibuk)
        return;
    _isian.centang(id, centang);
    _segarkanIsian();
    _perbaruiKeterangan();
    _perbarui();
}

void FormBayar::lunasi()
{
    if (_sibuk || !_dimuat)
        return;
    const ModeTermin sebelum = _isian.mode();
    _isian.lunasi();
    if (_isian.mode() != sebelum)
        _bangunBaris();
    _segarkanIsian();
    _perbaruiKeterangan();
    _perbarui();
}

void FormBayar::setMode(ModeTermin mode)
{
    if (_sibuk || !_dimuat || mode == _isian.mode())
        return;
    _isian.setMode(mode);
    _bangunBaris();
    _perbarui();
}

void FormBayar::setTanggal(const QDate &tanggal)
{
    if (_sibuk || !tanggal.isValid() || tanggal == _tanggal)
        return;
    _tanggal = tanggal;
    _perbarui();
    _muatNomor();
}

void FormBayar::pilihMetode(const QString &id)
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

void FormBayar::pilihRekening(const QString &id)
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

void FormBayar::_bukaMenuMetode()
{
    if (_sibuk || _daftarMetode.isEmpty())
        return;
    QPointer<FormBayar> hidup(this);
    bukaMenuIsian(_bagian.metode, entriMetode(_daftarMetode, _metode), [hidup](const QString &id) {
        if (hidup)
            hidup->pilihMetode(id);
    });
}

void FormBayar::_bukaMenuRekening()
{
    if (_sibuk || _daftarRekening.isEmpty())
        return;
    QPointer<FormBayar> hidup(this);
    bukaMenuIsian(_bagian.rekening, entriRekening(_daftarRekening, _rekening), [hidup](const QString &id) {
        if (hidup)
            hidup->pilihRekening(id);
    });
}

void FormBayar::_perbaruiKeterangan()
{
    if (_ketDiubah)
        return;
    _menulisKeterangan = true;
    _keterangan->setTeks(keteranganPembayaran(_kontrak, _isian.terminDibayar(), _proyek.nama));
    _menulisKeterangan = false;
}

// The fields follow the form's terms: the total, each term's amount and tick.
void FormBayar::_segarkanIsian()
{
    if (_fieldTotal)
        _fieldTotal->setTeks(_isian.total());
    for (auto &[id, t] : _nominalTermin)
        t->setTeks(_isian.nominal(id));
}

// ---- voucher number

QCoro::Task<void> FormBayar::_muatNomor()
{
    if (!_rekening)
        co_return;
    // Only the answer to the latest ask shows.
    const int generasi = ++_generasiNomor;
    _pratinjau = Pratinjau::memuat;
    _bangunTile();
    QPointer<FormBayar> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    std::optional<QString> nomor;
    try {
        QCoro::Task<QString> t = api->fetchNomorBuktiBayar(kodeBukti(*_rekening), _proyek.id, _rekening->id, _tanggal);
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

void FormBayar::_perbarui()
{
    if (!_dimuat)
        return;
    const bool bebas = !_sibuk;
    _pilihMode->setNilai(labelModeTermin(_isian.mode()));
    _pilihMode->setEnabled(bebas);
    if (_fieldTotal) {
        _fieldTotal->setAktif(bebas);
        _fieldTotal->tombol->setLabel(_isian.labelLunasi());
    }
    for (BarisTermin *b : std::as_const(_baris))
        b->setKeadaan(_isian.dicentang(b->termin().id()), bebas);
    KeadaanIsianTermin k;
    k.bebas = bebas;
    k.tampak = isVisible();
    k.tanggal = _tanggal;
    k.metode = _metode;
    k.rekening = _rekening;
    k.jumlah = _isian.totalSen() / 100;
    k.galat = _galatSimpan;
    perbaruiIsianTermin(_bagian, k);

    const std::optional<QString> m = masalah();
    _kaki->perbarui(m, _sibuk, bebas && !m, Layar::sempit(this));
    // While it saves the form stays: its answer is what tells the page.
    tombolTutup()->setEnabled(bebas);
    tataUlang();
}

bool FormBayar::eventFilter(QObject *o, QEvent *e)
{
    // The dialog fits its content at every step of a part's growing and shrinking.
    if ((o == _bagian.munculGiro || o == _bagian.munculGalat) && e->type() == QEvent::Resize)
        tataUlang();
    return KerangkaDialog::eventFilter(o, e);
}

// ---- save

QCoro::Task<void> FormBayar::simpan()
{
    if (_sibuk || !_dimuat || masalah())
        co_return;
    QPointer<FormBayar> hidup(this);
    const QString judul = QStringLiteral("Simpan pembayaran?");
    QCoro::Task<bool> tk = konfirmasi()(this, judul, teksKonfirmasiBayar(_isian.totalSen(), _kontrak, _tanggal));
    const bool ya = co_await std::move(tk);
    if (!hidup || !ya || _sibuk || masalah())
        co_return;
    _sibuk = true;
    _galatSimpan.reset();
    _perbarui();
    emit berubah();

    const std::shared_ptr<KaveraApi> api = _api;
    const Rekening rekening = *_rekening;
    const MetodeBayar metode = *_metode;
    const QString label = labelBayar(_kontrak);
    SimpanUang s;
    s.jenis = jenisPembayaran(api, _kontrak, _proyek.id, rekening, _tanggal,
                              [api, label](FormBody body) -> QCoro::Task<BookingResult> {
                                  QCoro::Task<BookingResult> t = buatPembayaran()(api, std::move(body), label);
                                  const BookingResult r = co_await std::move(t);
                                  co_return r;
                              });
    s.body = [hidup, metode, rekening](const QString &nomor, const QString &kuitansi) {
        if (!hidup)
            throw DataTidakValid(QString());
        const FormBayar &f = *hidup;
        return bodyPembayaran(f._isian.alokasi(), metode.giro() ? f._giro->teks().trimmed() : QString(),
                              f._keterangan->teks().trimmed(), f._kontrak, kuitansi, metode.id, nomor, rekening.id,
                              rekening.nomor, f._tanggal, f._isian.tunggakan());
    };
    s.jumlah = _isian.totalSen();
    s.teksKuitansi = _kuitansi->teks();
    s.tanggal = _tanggal;
    s.format = _formatKwt;
    s.tertunda = _takPasti;
    s.hidup = [hidup] { return !hidup.isNull(); };
    QCoro::Task<HasilSimpan> t = SimpanUang::simpan(std::move(s));
    const HasilSimpan hasil = co_await std::move(t);
    if (!hidup)
        co_return;
    _takPasti = hasil.tertunda;
    if (!hasil.selesai()) {
        _sibuk = false;
        _galatSimpan = hasil.pesan;
        _perbarui();
        tampakkanGalat(this, _bagian.galat, *_galatSimpan);
        emit berubah();
        co_return;
    }
    QWidget *tuan = dialog() ? dialog()->window() : window();
    if (dialog())
        dialog()->tutup(QVariant(true));
    snack::tampil(tuan, hasil.pesan, snack::Jenis::biasa, hasil.peringatan.isEmpty() ? 4000 : 10000);
    emit berubah();
}

} // namespace lotwise
