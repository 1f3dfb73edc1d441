#include "screens/halaman/form_termin.h"

#include <QLayout>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>

#include <optional>

#include "models/bayar_form.h"
#include "services/kavera_api.h"
#include "theme.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/isian_kwt.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/wadah.h"

namespace lotwise {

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

BagianIsianTermin bangunIsianTermin(QWidget *isi, QVBoxLayout *v, const IsiIsianTermin &data, AksiIsianTermin aksi)
{
    BagianIsianTermin b;
    const KeadaanIsian ctx;
    const QString &awalan = data.awalan;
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

void perbaruiIsianTermin(const BagianIsianTermin &b, const KeadaanIsianTermin &k)
{
    b.tanggal->setNilai(k.tanggal);
    b.tanggal->setEnabled(k.bebas);
    b.metode->setNilai(k.metode ? std::optional<QString>(k.metode->nama) : std::nullopt);
    b.metode->setEnabled(k.bebas);
    b.rekening->setNilai(k.rekening ? std::optional<QString>(k.rekening->label()) : std::nullopt);
    b.rekening->setEnabled(k.bebas);
    b.munculGiro->setTampil(k.metode && k.metode->giro(), k.tampak);
    b.giro->setEnabled(k.bebas);
    b.kwt->setTanggal(k.tanggal);
    b.kwt->setAktif(k.bebas);
    b.keterangan->setEnabled(k.bebas);
    b.total->setJumlah(k.jumlah);

    if (k.galat)
        b.galat->setTeks(*k.galat);
    b.munculGalat->perbarui();
    b.munculGalat->setTampil(k.galat.has_value(), k.tampak);
}

void gantiTileNomor(QWidget *wadahTile, QWidget *&tile, QString &teksTile, const QString &teks, const QString &nama)
{
    if (tile && teks == teksTile)
        return;
    teksTile = teks;
    auto *baru = new InfoTile(QStringLiteral("No. Bukti (otomatis)"), teks, true, wadahTile);
    baru->setObjectName(nama);
    if (tile) {
        delete wadahTile->layout()->replaceWidget(tile, baru);
        tile->hide();
        tile->deleteLater();
    } else {
        wadahTile->layout()->addWidget(baru);
    }
    tile = baru;
}

} // namespace lotwise
