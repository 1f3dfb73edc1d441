#include "screens/master/dialog_rincian.h"
#include "screens/master/keadaan_muat.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "services/ambil_gambar.h"
#include "services/galat.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/baris_label.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/snack.h"
#include "widgets/tanya_hapus.h"

namespace lotwise {

namespace {

QCoro::Task<void> jalankan(QCoro::Task<void> t)
{
    co_await std::move(t);
}

QString teksDari(const TeksRek &f, const RekMaster &r)
{
    return f ? f(r) : QString();
}

// A small accent dot, the main text and the secondary one under it.
QWidget *barisButir(const QString &utama, const QString &kedua, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 3, 0, 3);
    h->setSpacing(10);
    auto *titik = new TeksTema(QStringLiteral("•"), GayaTeksTema::dengan(14, 700, &Tok::aksen), w);
    h->addWidget(titik, 0, Qt::AlignTop);
    h->addWidget(new TeksDua(utama, kedua.isEmpty() ? std::nullopt : std::optional<QString>(kedua), false), 1);
    return w;
}

} // namespace

DialogRincian::DialogRincian(KlienMaster api, TabMaster tab, RekMaster rek, QPointer<DialogMotion> dialog,
                             std::shared_ptr<HasilRincian> hasil, QWidget *parent)
    : KerangkaDialog(teksDari(tab.judulBaris, rek), teksDari(tab.subjudulBaris, rek), nullptr, std::move(dialog),
                     parent)
    , _api(std::move(api))
    , _tab(std::move(tab))
    , _rek(std::move(rek))
    , _hasil(std::move(hasil))
{
    setObjectName(QStringLiteral("master.rincian"));
    // The record's name and values can be selected and copied.
    teksJudul()->setBisaDipilih(true);
    setLebarMaks(640);
    setTinggiIkutJendela(360, 860);
    _bangunIsi();
    _bangunKaki();
    jalankan(ambil());
}

DialogRincian::~DialogRincian() = default;

std::optional<QString> DialogRincian::kunci() const
{
    if (!_dimuat || !_tab.terkunci)
        return std::nullopt;
    return _tab.terkunci(*_dimuat);
}

QCoro::Task<void> DialogRincian::ambil()
{
    QPointer<DialogRincian> hidup(this);
    _galat.reset();
    _memuat = true;
    _bangunIsi();
    _perbaruiKaki();
    std::optional<RekMaster> rek;
    std::optional<QString> galat;
    if (_tab.muatRincian) {
        try {
            QCoro::Task<RekMaster> t = _tab.muatRincian(_api, _rek);
            rek = co_await std::move(t);
        } catch (...) {
            galat = pesanGalat(std::current_exception(), QStringLiteral("Rincian tidak dapat dimuat."));
        }
    } else {
        rek = _rek;
    }
    if (!hidup)
        co_return;
    _memuat = false;
    _dimuat = std::move(rek);
    _galat = std::move(galat);
    if (_dimuat) {
        // The header names the record as read, which may differ from its list row.
        teksJudul()->setTeks(teksDari(_tab.judulBaris, *_dimuat));
        if (auto *sub = findChild<TeksTema *>(QStringLiteral("kerangka.subjudul"))) {
            const QString teks = teksDari(_tab.subjudulBaris, *_dimuat);
            sub->setTeks(teks);
            sub->setVisible(!teks.isEmpty());
        }
    }
    _bangunIsi();
    _perbaruiKaki();
    emit selesaiAmbil();
}

void DialogRincian::_bangunIsi()
{
    auto *isi = new QWidget;
    isi->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(isi);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    QPointer<DialogRincian> hidup(this);
    const auto ulang = [hidup] {
        if (hidup)
            jalankan(hidup->ambil());
    };
    if (!pasangKeadaanMuat(v, isi, _galat, _memuat, QStringLiteral("Gagal memuat rincian"), ulang,
                           QStringLiteral("master.rincian"))) {
        const RekMaster &r = rek();
        // Beside the title in the header, fetched once however often the body is rebuilt.
        if (const QString alamat = teksDari(_tab.gambar, r); !alamat.isEmpty() && !_gambar) {
            _gambar = new QLabel;
            _gambar->setObjectName(QStringLiteral("master.rincian.gambar"));
            _gambar->setFixedSize(52, 52);
            setDepanKepala(_gambar);
            jalankan(_ambilGambar(alamat));
        }
        for (const RincianMaster &baris : std::as_const(_tab.rincian)) {
            const QString nilai = teksDari(baris.nilai, r);
            auto *b = new BarisLabel(baris.label, nilai, false, isi);
            b->setObjectName(QStringLiteral("master.rincian.baris"));
            b->setLebarLabel(170, 120);
            if (nilai.isEmpty())
                b->teksNilai()->setGaya(GayaTeksTema::dengan(13.5, 500, &Tok::teksRedup, 0));
            else
                b->teksNilai()->setBisaDipilih(true);
            v->addWidget(b);
            v->addWidget(new GarisTipis(isi));
        }
        if (_tab.rincianDaftar && _dimuat) {
            v->addSpacing(14);
            v->addWidget(judulBagianForm(_tab.rincianDaftar->judul, isi));
            v->addSpacing(6);
            const QList<std::pair<QString, QString>> daftar =
                _tab.rincianDaftar->isi ? _tab.rincianDaftar->isi(*_dimuat) : QList<std::pair<QString, QString>>();
            if (daftar.isEmpty()) {
                v->addWidget(new TeksTema(QStringLiteral("–"), GayaTeksTema::dengan(13.5, 400, &Tok::teksRedup), isi));
            } else {
                for (const auto &[utama, kedua] : daftar)
                    v->addWidget(barisButir(utama, kedua, isi));
            }
        }
    }
    v->addStretch(1);
    setIsi(isi);
    tataUlang();
}

void DialogRincian::_bangunKaki()
{
    QPointer<DialogRincian> hidup(this);
    _kaki = new QWidget;
    _kaki->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(_kaki);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    _barisKunci = new QWidget(_kaki);
    _barisKunci->setAttribute(Qt::WA_TranslucentBackground);
    auto *hk = new QHBoxLayout(_barisKunci);
    hk->setContentsMargins(0, 0, 0, 0);
    hk->setSpacing(8);
    auto *gembok = new IkonBulat(QStringLiteral("lock"), QString(), {}, false, _barisKunci);
    gembok->setWarnaIkon(WarnaTema(&Tok::peringatan));
    gembok->setFixedSize(24, 24);
    hk->addWidget(gembok, 0, Qt::AlignTop);
    _kunci = new TeksTema(QString(), GayaTeksTema::dengan(13, 500, &Tok::peringatan, 0), _barisKunci);
    _kunci->setObjectName(QStringLiteral("master.rincian.kunci"));
    hk->addWidget(_kunci, 1);
    v->addWidget(_barisKunci);

    auto *tombol = new QWidget(_kaki);
    tombol->setAttribute(Qt::WA_TranslucentBackground);
    tombol->setMinimumHeight(GayaTombol::bawaan().tinggi);
    auto *h = new QHBoxLayout(tombol);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    if (_tab.hapus) {
        GayaTombol g = GayaTombol::teksSaja();
        g.latar = &Tok::bahaya;
        _hapus = new Tombol(
            QStringLiteral("Hapus"),
            [hidup] {
                if (hidup)
                    jalankan(hidup->hapus());
            },
            tombol, g, QStringLiteral("delete"));
        _hapus->setObjectName(QStringLiteral("master.rincian.hapus"));
        h->addWidget(_hapus, 1);
    }
    _ubah = new Tombol(
        QStringLiteral("Ubah Data"),
        [hidup] {
            if (hidup)
                hidup->ubah();
        },
        tombol, GayaTombol::bawaan(), QStringLiteral("edit"));
    _ubah->setObjectName(QStringLiteral("master.rincian.ubah"));
    h->addWidget(_ubah, 2);
    v->addWidget(tombol);
    setKaki(_kaki);
}

void DialogRincian::_perbaruiKaki()
{
    const std::optional<QString> k = kunci();
    _barisKunci->setVisible(k.has_value());
    _kunci->setTeks(k.value_or(QString()));
    const bool ada = _dimuat.has_value() && !_memuat && !_galat;
    if (_hapus) {
        _hapus->setSibuk(_menghapus);
        _hapus->setEnabled(ada && !k && !_menghapus);
    }
    _ubah->setEnabled(ada && (!k || _tab.bolehUbahTerkunci) && !_menghapus);
    // While a delete runs nothing closes the dialog: not Escape, a tap outside nor "Tutup".
    if (dialog())
        dialog()->setBarrierDismissible(!_menghapus);
    if (tombolTutup())
        tombolTutup()->setEnabled(!_menghapus);
    tataUlang();
    // The lock line and the buttons change height: measured again once their layouts ran.
    QTimer::singleShot(0, this, [this] { tataUlang(); });
}

void DialogRincian::ubah()
{
    if (!_dimuat || _menghapus || !_ubah->isEnabled())
        return;
    _hasil->jenis = HasilRincian::Jenis::ubah;
    _hasil->rek = *_dimuat;
    if (dialog())
        dialog()->tutup(QVariant(true));
}

QCoro::Task<void> DialogRincian::hapus()
{
    if (!_dimuat || _menghapus || !_tab.hapus || kunci())
        co_return;
    QPointer<DialogRincian> hidup(this);
    const RekMaster rek = *_dimuat;
    const QString nama = teksDari(_tab.judulBaris, rek);
    IsiTanyaHapus isi{QStringLiteral("master.tanyaHapus"), QStringLiteral("Hapus ") + _tab.sebutan + u'?',
                      u'"' + nama + QStringLiteral("\" akan dihapus dari Kavera. Tindakan ini tidak bisa dibatalkan."),
                      QStringLiteral("Iya, Hapus")};
    QCoro::Task<bool> tanya = tanyaHapus(this, std::move(isi));
    const bool ya = co_await std::move(tanya);
    if (!hidup || !ya || !dialog() || dialog()->menutup())
        co_return;
    _menghapus = true;
    _perbaruiKaki();
    const KlienMaster api = _api;
    _hasil->ditulis = true;
    QCoro::Task<BookingResult> t = _tab.hapus(api, rek);
    const BookingResult hasil = co_await std::move(t);
    if (!hidup)
        co_return;
    _menghapus = false;
    QWidget *konteks = dialog() ? dialog()->parentWidget() : nullptr;
    if (hasil.ok || hasil.takPasti) {
        // A delete whose answer was lost may have happened: the screen reads the rows again
        // either way.
        _hasil->jenis = HasilRincian::Jenis::dihapus;
        if (konteks) {
            if (hasil.ok)
                snack::tampil(konteks, judulKapital(_tab.sebutan) + QStringLiteral(" \"") + nama +
                                           QStringLiteral("\" dihapus."));
            else
                snack::tampil(konteks, hasil.pesan, snack::Jenis::galat);
        }
        _perbaruiKaki();
        emit selesaiHapus();
        if (dialog())
            dialog()->tutup(QVariant(true));
        co_return;
    }
    _perbaruiKaki();
    if (konteks)
        snack::tampil(konteks, QStringLiteral("Gagal menghapus: ") + hasil.pesan, snack::Jenis::galat);
    emit selesaiHapus();
}

QCoro::Task<void> DialogRincian::_ambilGambar(QString alamat)
{
    QPointer<DialogRincian> hidup(this);
    QCoro::Task<std::optional<QByteArray>> t = ambilGambar(std::move(alamat), 15000, 5 * 1024 * 1024);
    const std::optional<QByteArray> isi = co_await std::move(t);
    if (!hidup || !_gambar || !isi)
        co_return;
    QImage img;
    if (!img.loadFromData(*isi) || img.isNull())
        co_return; // a picture that fails leaves its room empty
    const qreal dpr = _gambar->devicePixelRatioF();
    const int sisi = int(52 * dpr);
    img = img.scaled(sisi, sisi, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap pm(sisi, sisi);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath jalur;
        jalur.addRoundedRect(QRectF(0, 0, sisi, sisi), 12 * dpr, 12 * dpr);
        p.setClipPath(jalur);
        p.drawImage(QPointF((sisi - img.width()) / 2.0, (sisi - img.height()) / 2.0), img);
    }
    pm.setDevicePixelRatio(dpr);
    _gambar->setPixmap(pm);
}

QCoro::Task<HasilRincian> bukaRincian(QWidget *konteks, KlienMaster api, TabMaster tab, RekMaster rek)
{
    auto hasil = std::make_shared<HasilRincian>();
    std::function<QWidget *(DialogMotion &)> bangun = [api, tab, rek, hasil](DialogMotion &d) -> QWidget * {
        return new DialogRincian(api, tab, rek, QPointer<DialogMotion>(&d), hasil);
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    co_await std::move(t);
    co_return *hasil;
}

} // namespace lotwise
