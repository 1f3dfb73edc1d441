#include "screens/kontrak/rincian_ppjb.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <exception>

#include "screens/kontrak/kontrak_tabel.h"
#include "services/kavera_api.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/warna.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"

namespace lotwise {

namespace {

// The summary panel: the subtle fill, corners of 12, 16 inside.
class PanelRingkasan : public QWidget {
public:
    explicit PanelRingkasan(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(16, 16, 16, 16);
        v->setSpacing(6);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Tok::aktif().isian);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

// The status pill of a contract: its label in its colour, the accent when that is unreadable.
Pill *pillStatus(const KontrakRingkas &k)
{
    if (k.statusLabel().isEmpty())
        return nullptr;
    const QColor c = warnaHexStatus(k.statusWarna(), QColor());
    auto *p = new Pill(k.statusLabel(), c.isValid() ? WarnaTema(c) : WarnaTema(&Tok::aksen));
    p->setObjectName(QStringLiteral("detail.status"));
    return p;
}

} // namespace

QString RincianPpjb::teksSubjudul(const KontrakRingkas &k)
{
    const std::optional<QDateTime> t = k.tanggal();
    return gabungIsi({t ? tanggalPanjang(t->date()) : QString(), k.proyekNama()}, QStringLiteral("  ·  "));
}

RincianPpjb::RincianPpjb(KontrakRingkas kontrak, std::shared_ptr<KaveraApi> api, QPointer<DialogMotion> dialog,
                         QWidget *parent)
    : KerangkaDialog(kontrak.nomor(), teksSubjudul(kontrak), pillStatus(kontrak), std::move(dialog), parent)
    , _kontrak(std::move(kontrak))
    , _api(std::move(api))
{
    setObjectName(QStringLiteral("detailKontrak"));
    const KontrakRingkas &k = _kontrak;
    auto *isi = new QWidget(bungkusIsi());
    isi->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(isi);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(new BarisLabel(QStringLiteral("Konsumen"), k.konsumen(), true, isi));
    v->addWidget(new BarisLabel(QStringLiteral("Unit"),
                                gabungIsi({k.blok(), judulKapital(k.cluster()), k.tipe()}, QStringLiteral(" · ")),
                                false, isi));
    v->addWidget(new BarisLabel(QStringLiteral("No. booking"), k.bookNo(), false, isi));
    v->addWidget(new BarisLabel(QStringLiteral("Marketing"), judulKapital(k.marketing()), false, isi));
    v->addWidget(new BarisLabel(QStringLiteral("Cara bayar"),
                                gabungIsi({k.caraBayar(), k.bank()}, QStringLiteral(" · ")), false, isi));
    if (!k.nomorAsal().isEmpty())
        v->addWidget(new BarisLabel(QStringLiteral("Kontrak asal"), k.nomorAsal(), false, isi));
    v->addWidget(new BarisLabel(QStringLiteral("Dibuat oleh"), k.dibuatOleh(), false, isi));
    v->addSpacing(12);

    auto *panel = new PanelRingkasan(isi);
    panel->setObjectName(QStringLiteral("detail.ringkasan"));
    auto *lp = static_cast<QVBoxLayout *>(panel->layout());
    lp->addWidget(new SummaryRow(QStringLiteral("Harga standar"), k.hargaStandar()));
    if (k.diskon() > 0)
        lp->addWidget(new SummaryRow(QStringLiteral("Diskon"), -k.diskon()));
    if (k.ppn() > 0)
        lp->addWidget(new SummaryRow(QStringLiteral("PPN"), k.ppn()));
    lp->addWidget(new SummaryRow(QStringLiteral("Total harga"), k.total(), true));
    lp->addWidget(new SummaryRow(QStringLiteral("Booking fee"), k.bookingFee()));
    lp->addWidget(new SummaryRow(QStringLiteral("Sudah terbayar"), k.terbayar()));
    v->addWidget(panel);
    v->addSpacing(16);

    auto *judulJadwal = new QHBoxLayout;
    judulJadwal->addWidget(
        new TeksTema(QStringLiteral("Jadwal Pembayaran"), GayaTeksTema::dengan(16, 600, &Tok::teks), isi), 1);
    judulJadwal->addWidget(new kontrak::BilahBayar(k.persenBayar(), isi), 0, Qt::AlignVCenter);
    v->addLayout(judulJadwal);
    v->addSpacing(8);

    _tempatJadwal = new QWidget(isi);
    _tempatJadwal->setAttribute(Qt::WA_TranslucentBackground);
    auto *vj = new QVBoxLayout(_tempatJadwal);
    vj->setContentsMargins(0, 0, 0, 0);
    auto *putar = new IndikatorPutar(32, 3, _tempatJadwal);
    putar->setObjectName(QStringLiteral("detail.memuat"));
    vj->addWidget(putar, 0, Qt::AlignCenter);
    vj->setContentsMargins(0, 24, 0, 24);
    v->addWidget(_tempatJadwal);
    setIsi(isi);
    _muat();
}

QString RincianPpjb::teksJadwal() const
{
    return _teksJadwal ? _teksJadwal->teks() : QString();
}

QCoro::Task<void> RincianPpjb::_muat()
{
    QPointer<RincianPpjb> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    std::optional<KontrakDetail> d;
    std::optional<QString> gagal;
    try {
        QCoro::Task<KontrakDetail> t = api->fetchKontrakDetail(_kontrak.id());
        d = co_await std::move(t);
    } catch (const ApiException &e) {
        gagal = e.message;
    } catch (const DataTidakValid &e) {
        gagal = e.message;
    } catch (const std::exception &e) {
        gagal = QString::fromUtf8(e.what());
    }
    if (!hidup)
        co_return;
    auto *vj = static_cast<QVBoxLayout *>(_tempatJadwal->layout());
    while (QLayoutItem *item = vj->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    vj->setContentsMargins(0, 0, 0, 0);
    _selesai = true;
    if (gagal) {
        _galat = gagal;
        _teksJadwal =
            new TeksTema(jadwalTidakDapatDimuat(*gagal), GayaTeksTema::dengan(13, 500, &Tok::bahaya, 0), _tempatJadwal);
        _teksJadwal->setObjectName(QStringLiteral("detail.gagal"));
        vj->addWidget(_teksJadwal);
    } else if (d->jadwal.isEmpty()) {
        _teksJadwal = new TeksTema(QStringLiteral("Belum ada jadwal pembayaran."),
                                   GayaTeksTema::dengan(13, 400, &Tok::teksSekunder, 0), _tempatJadwal);
        _teksJadwal->setObjectName(QStringLiteral("detail.kosong"));
        vj->addWidget(_teksJadwal);
    } else {
        _tabel = new TabelJadwal(jadwalKontrak(*d), _tempatJadwal);
        vj->addWidget(_tabel);
    }
    for (QWidget *w : _tempatJadwal->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        w->show();
    tataUlang();
    emit jadwalSelesai();
}

QCoro::Task<void> RincianPpjb::buka(QWidget *konteks, KontrakRingkas kontrak, std::shared_ptr<KaveraApi> api)
{
    std::function<QWidget *(DialogMotion &)> bangun = [=](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *p = new RincianPpjb(kontrak, api, dp, &d);
        if (konteks && !konteks->isAncestorOf(&d))
            QObject::connect(konteks, &QObject::destroyed, p, [dp] {
                if (dp)
                    dp->tutup();
            });
        return p;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    co_await std::move(t);
}

} // namespace lotwise
