/*
 * Shows the transactions behind one recap figure in a dialog that loads itself, sorts by its
 * headers and follows the window's width. The constructor calls muat(), which runs the replaceable
 * reader and keeps its answer in _data or _galat. _bangunIsi() then rebuilds the whole body from
 * _memuat, _galat, _data, _urut and _sempit, so a change to one of these needs that call to become
 * visible. _generasi counts the loads, and a read overtaken by a newer one, or by the dialog's
 * end, leaves the members alone. Cancellation details are looked up in _batal, built once in the
 * constructor.
 */
#include "screens/laporan/dialog_transaksi.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <utility>

#include "services/galat.h"
#include "services/kavera_api.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/tooltip_polos.h"

namespace lotwise {

namespace {

// The parameters come by value because a coroutine keeps its own copies for as long as it is
// suspended; references could point to objects that are gone by the time the read answers.
QCoro::Task<QList<TransaksiRekap>> bacaBawaan(std::shared_ptr<KaveraApi> api, QString proyekId, QDate bulan,
                                              JenisTransaksiRekap jenis)
{
    // The client stays alive (held here) until its read has answered.
    QCoro::Task<QList<TransaksiRekap>> t = api->fetchDetailTransaksi(proyekId, bulan, jenis);
    QList<TransaksiRekap> baris = co_await std::move(t);
    co_return baris;
}

// One column of the dialog: its header, share of the width, sort key and alignment.
struct KolomDialog {
    QString label;
    int bagian;
    QString kunci;
    bool kanan = false;
};

// The wide layout's gap between the value and the booking or cancellation columns.
constexpr int kCelah = 24;
// Shared by the header and the wide rows. Both must use the same spacing, or the headers no longer
// stand over their columns.
constexpr int kJarakKolom = 12;

// The shares are repeated as plain stretch numbers in _baris(): 3, 4, 3, then 4 for a cancellation
// or 4 and 4 for booking and contract. A change here has to be made there too.
QList<KolomDialog> kolomLebar(JenisTransaksiRekap jenis)
{
    QList<KolomDialog> k{{QStringLiteral("Blok"), 3, kUrutBlok},
                         {QStringLiteral("Konsumen"), 4, kUrutKonsumen},
                         {QStringLiteral("Nilai"), 3, kUrutNilai, true}};
    if (jenis == JenisTransaksiRekap::batal)
        k.append({QStringLiteral("Pembatalan"), 4, kUrutBatal});
    else
        k.append({{QStringLiteral("Booking"), 4, kUrutBooking}, {QStringLiteral("Kontrak"), 4, kUrutKontrak}});
    return k;
}

// The narrow layout has no header for the customer or the contract alone. A sort by one of them,
// chosen while the dialog was wide, stays in _urut and still orders the rows, without a header to
// mark it.
QList<KolomDialog> kolomSempit(JenisTransaksiRekap jenis)
{
    return {{QStringLiteral("Blok · Konsumen"), 6, kUrutBlok},
            jenis == JenisTransaksiRekap::batal ? KolomDialog{QStringLiteral("Batal"), 3, kUrutBatal, true}
                                                : KolomDialog{QStringLiteral("Booking"), 3, kUrutBooking, true},
            {QStringLiteral("Nilai"), 3, kUrutNilai, true}};
}

// A missing date gives an empty text, which sel() turns into a cell without a second line.
QString dmyWaktu(const std::optional<QDateTime> &t)
{
    return t ? dmy(t->date()) : QString();
}

// A cell of two lines whose whole text shows on hover (Kavera's texts, as plain text).
TeksDua *sel(const QString &utama, const QString &kedua, bool kanan, std::optional<WarnaTema> warna, QWidget *parent)
{
    auto *t = new TeksDua(utama, kedua.isEmpty() ? std::nullopt : std::optional<QString>(kedua), kanan, warna,
                          std::nullopt, parent);
    // The line break is added just when there is a second line, so a cell with one line gets no
    // blank line in its tooltip.
    setTooltipPolos(t, kedua.isEmpty() ? utama : utama + u'\n' + kedua);
    return t;
}

} // namespace

// Returns a reference to a static, so an assignment replaces the reader for the dialogs of the
// whole process. muat() asks for it at each load, so a replacement also holds for the next retry
// of an open dialog.
DialogTransaksi::Muat &DialogTransaksi::pemuat()
{
    static Muat f = bacaBawaan;
    return f;
}

// _batal is computed from the members _pembatalan and _bulan, not from the parameters, since
// pembatalan has been moved from by then. This relies on the class declaring _batal after both.
DialogTransaksi::DialogTransaksi(std::shared_ptr<KaveraApi> api, QString proyekId, QDate bulan,
                                 JenisTransaksiRekap jenis, QList<Pembatalan> pembatalan, QPointer<DialogMotion> dialog,
                                 QWidget *parent)
    : KerangkaDialog(judulTransaksi(jenis, bulan), QStringLiteral("Memuat transaksi…"), nullptr, std::move(dialog),
                     parent)
    , _api(std::move(api))
    , _proyekId(std::move(proyekId))
    , _bulan(bulan)
    , _jenis(jenis)
    , _pembatalan(std::move(pembatalan))
    , _batal(batalPerBooking(_pembatalan, _bulan))
{
    setObjectName(QStringLiteral("rekapPenjualan.dialog"));
    tombolTutup()->setToolTip(QStringLiteral("Tutup"));
    setLebarMaks(1000);
    setGarisKepala();
    // Must be known before muat(): that call builds the first body, the waiting indicator, before
    // it waits for the read, and later bodies choose their layout by this flag.
    _sempit = Layar::sempit(this);
    muat();
}

DialogTransaksi::~DialogTransaksi() = default;

// The page, the client and the values are captured by value, as the builder is handed on to
// tampilDialog. The page is held as a QPointer, so a page that has gone by the time the builder
// runs is skipped instead of connected to.
QCoro::Task<void> DialogTransaksi::tampil(QWidget *konteks, std::shared_ptr<KaveraApi> api, QString proyekId,
                                          QDate bulan, JenisTransaksiRekap jenis, QList<Pembatalan> pembatalan)
{
    QPointer<QWidget> hidup(konteks);
    std::function<QWidget *(DialogMotion &)> bangun = [hidup, api, proyekId, bulan, jenis,
                                                       pembatalan](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *w = new DialogTransaksi(api, proyekId, bulan, jenis, pembatalan, dp, &d);
        // The dialog goes with the page that opened it.
        if (hidup)
            QObject::connect(hidup, &QObject::destroyed, w, [dp] {
                // The dialog's motion may have ended before the page does, hence the check. With w
                // as the context object, Qt drops the connection once the dialog widget is
                // deleted.
                if (dp)
                    dp->tutup();
            });
        return w;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    co_await std::move(t);
}

// Leaves a margin around the dialog within fixed limits. A window of 900 by 700 gives 820 by 620,
// or 820 by 664 when narrow; one of 1200 by 1000 reaches the upper limits, 1000 by 820.
QSize DialogTransaksi::ukuranUntuk(QSize jendela, bool sempit)
{
    return {std::clamp(jendela.width() - 80, 600, 1000), std::clamp(jendela.height() - (sempit ? 36 : 80), 360, 820)};
}

QSize DialogTransaksi::sizeHint() const
{
    const QWidget *j = dialog() ? static_cast<const QWidget *>(dialog().data()) : window();
    // Without a dialog or a parent, window() is this widget itself. Its own size would then feed
    // back into its hint, so a fixed window size is assumed.
    const QSize jendela = j && j != this ? j->size() : QSize(1080, 900);
    return ukuranUntuk(jendela, Layar::sempitLebar(jendela.width()));
}

// The height follows from the window and not from the width offered, so it agrees with sizeHint().
int DialogTransaksi::heightForWidth(int) const
{
    return sizeHint().height();
}

// Sorts anew at each call and leaves _data in the order it was read.
QList<TransaksiRekap> DialogTransaksi::baris() const
{
    return _data ? urutkanTransaksi(*_data, _urut, _batal) : QList<TransaksiRekap>();
}

QList<JudulUrut *> DialogTransaksi::judulKolom() const
{
    return isi() ? isi()->findChildren<JudulUrut *>() : QList<JudulUrut *>();
}

QList<QWidget *> DialogTransaksi::barisTampil() const
{
    return isi() ? isi()->findChildren<QWidget *>(QStringLiteral("rekapPenjualan.dialog.baris")) : QList<QWidget *>();
}

void DialogTransaksi::klikJudul(const QString &kunci)
{
    _urut = _urut.klik(kunci);
    _bangunIsi();
}

// Runs up to the read at once, so the indicator is on show when the caller goes on. Old rows and
// an old failure are dropped first, and a retry starts from the same state as the first load.
QCoro::Task<void> DialogTransaksi::muat()
{
    QPointer<DialogTransaksi> hidup(this);
    const int generasi = ++_generasi;
    _memuat = true;
    _galat.reset();
    _data.reset();
    _perbaruiSubjudul();
    _bangunIsi();
    // The outcome is kept in locals until the check below, so an overtaken read cannot write over
    // the newer one's state.
    std::optional<QList<TransaksiRekap>> dimuat;
    std::optional<QString> galat;
    try {
        QCoro::Task<QList<TransaksiRekap>> t = pemuat()(_api, _proyekId, _bulan, _jenis);
        dimuat = co_await std::move(t);
    } catch (...) {
        galat = pesanGalat(std::current_exception(), QStringLiteral("Transaksi tidak dapat dimuat."));
    }
    // hidup is tested first because _generasi may be read only while the dialog exists. If a
    // second load starts during the first, _generasi is 2 and the first, holding 1, ends here
    // without a redraw or signal.
    if (!hidup || generasi != _generasi)
        co_return;
    _memuat = false;
    _data = std::move(dimuat);
    _galat = std::move(galat);
    _perbaruiSubjudul();
    _bangunIsi();
    emit selesaiMuat();
}

// The line belongs to the frame and is found by its object name; if there is none, nothing is
// changed.
void DialogTransaksi::_perbaruiSubjudul()
{
    auto *sub = findChild<TeksTema *>(QStringLiteral("kerangka.subjudul"));
    if (!sub)
        return;
    QString teks;
    if (_memuat)
        teks = QStringLiteral("Memuat transaksi…");
    else if (_data)
        teks = ringkasanTransaksi(*_data);
    else
        // After a failure the body names it; the line says that nothing is shown.
        teks = QStringLiteral("Transaksi tidak dapat dimuat");
    sub->setTeks(teks);
    sub->setVisible(true);
}

QWidget *DialogTransaksi::_kepalaKolom(QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QStringLiteral("rekapPenjualan.dialog.kepala"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 8);
    h->setSpacing(kJarakKolom);
    QPointer<DialogTransaksi> hidup(this);
    const QList<KolomDialog> kolom = _sempit ? kolomSempit(_jenis) : kolomLebar(_jenis);
    for (qsizetype i = 0; i < kolom.size(); ++i) {
        const KolomDialog &k = kolom.at(i);
        // The extra gap goes before the fourth column, after the value, as in the wide rows. The
        // narrow header has three columns and gets none.
        if (!_sempit && i == 3)
            h->addSpacing(kCelah);
        auto *j = new JudulUrut(
            k.label, _urut.aktif(k.kunci), _urut.turun,
            [hidup, kunci = k.kunci] {
                if (hidup)
                    hidup->klikJudul(kunci);
            },
            k.kanan ? Qt::AlignRight : Qt::AlignLeft, std::nullopt, 1, w);
        j->setObjectName(QStringLiteral("rekapPenjualan.dialog.judul.") + k.kunci);
        h->addWidget(j, k.bagian);
    }
    return w;
}

QWidget *DialogTransaksi::_baris(const TransaksiRekap &t, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QStringLiteral("rekapPenjualan.dialog.baris"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    const bool batal = _jenis == JenisTransaksiRekap::batal;
    const std::optional<Pembatalan> p = batal ? batalTransaksi(_batal, t) : std::nullopt;
    const TeksBatalTransaksi tb = teksBatalTransaksi(p);
    // A cancellation that is a unit transfer is shown in the warning colour, any other in the
    // danger colour.
    const WarnaTema warnaBatal = tb.peralihan ? WarnaTema(&Tok::peringatan) : WarnaTema(&Tok::bahaya);
    const QString konsumen = judulKapital(t.konsumen());
    if (!_sempit) {
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 10, 0, 10);
        h->setSpacing(kJarakKolom);
        h->addWidget(sel(t.blok(), keteranganBlok(t), false, std::nullopt, w), 3);
        h->addWidget(sel(konsumen, keteranganKonsumen(t), false, std::nullopt, w), 4);
        h->addWidget(sel(ribuan(t.nilai()), {}, true, std::nullopt, w), 3);
        h->addSpacing(kCelah);
        if (batal) {
            TeksDua *c = sel(tb.utama, tb.kedua, false, warnaBatal, w);
            c->setObjectName(QStringLiteral("rekapPenjualan.dialog.batal"));
            h->addWidget(c, 4);
        } else {
            h->addWidget(sel(t.noBooking(), dmyWaktu(t.tglBooking()), false, std::nullopt, w), 4);
            h->addWidget(sel(t.noKontrak().isEmpty() ? QStringLiteral("–") : t.noKontrak(), dmyWaktu(t.tglKontrak()),
                             false, std::nullopt, w),
                         4);
        }
        return w;
    }
    // Narrow: the block and customer with the value, then the details, then the booking or the
    // cancellation.
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 10, 0, 10);
    v->setSpacing(3);
    auto *atas = new QHBoxLayout;
    atas->setContentsMargins(0, 0, 0, 0);
    atas->setSpacing(10);
    auto *nama = new TeksTema(QString(), GayaTeksTema::dengan(14, 600, &Tok::teks, 2), w);
    nama->setBagian({{t.blok(), &Tok::aksenTeks, 700}, {QStringLiteral("  ") + konsumen, &Tok::teks, std::nullopt}});
    setTooltipPolos(nama, t.blok() + QStringLiteral("  ") + konsumen);
    atas->addWidget(nama, 1);
    auto *nilai =
        new TeksTema(ribuan(t.nilai()), GayaTeksTema::dengan(14, 600, &Tok::teks, 1, Qt::AlignRight | Qt::AlignTop), w);
    atas->addWidget(nilai, 0, Qt::AlignTop);
    v->addLayout(atas);
    const QString detail = gabungIsi({keteranganBlok(t), keteranganKonsumen(t)});
    if (!detail.isEmpty()) {
        auto *d = new TeksTema(detail, GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder, 2), w);
        setTooltipPolos(d, detail);
        v->addWidget(d);
    }
    QString ketiga;
    std::optional<WarnaTema> warna;
    if (batal) {
        ketiga = gabungIsi({tb.utama, tb.kedua});
        warna = warnaBatal;
    } else {
        ketiga = barisBookingKontrak(t);
    }
    auto *k =
        new TeksTema(ketiga, GayaTeksTema::dengan(12.5, batal ? 600 : 400, warna.value_or(&Tok::teksRedup), 2), w);
    k->setObjectName(QStringLiteral("rekapPenjualan.dialog.batal"));
    setTooltipPolos(k, ketiga);
    v->addWidget(k);
    return w;
}

// The order of the cases matters: while loading, neither _galat nor _data is set, and after a
// failure _data is empty too. Testing for rows first would report a load or a failure as "no
// transactions".
void DialogTransaksi::_bangunIsi()
{
    auto *isi = new QWidget;
    isi->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(isi);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    QPointer<DialogTransaksi> hidup(this);
    if (_memuat) {
        v->addSpacing(48);
        auto *putar = new IndikatorPutar(40, 3, isi);
        putar->setObjectName(QStringLiteral("rekapPenjualan.dialog.memuat"));
        v->addWidget(putar, 0, Qt::AlignHCenter);
        v->addSpacing(48);
    } else if (_galat) {
        auto *p = new PesanKosong(
            QStringLiteral("cloud_off"), QStringLiteral("Gagal memuat transaksi"), *_galat,
            [hidup] {
                if (hidup)
                    hidup->muat();
            },
            36, isi);
        p->setObjectName(QStringLiteral("rekapPenjualan.dialog.gagal"));
        v->addWidget(p);
    } else if (!_data || _data->isEmpty()) {
        v->addSpacing(40);
        auto *p = new TeksTema(QStringLiteral("Tidak ada transaksi."),
                               GayaTeksTema::dengan(14, 400, &Tok::teksSekunder, 0, Qt::AlignCenter), isi);
        p->setObjectName(QStringLiteral("rekapPenjualan.dialog.kosong"));
        v->addWidget(p);
        v->addSpacing(40);
    } else {
        v->addWidget(_kepalaKolom(isi));
        v->addWidget(new GarisTipis(isi));
        const QList<TransaksiRekap> tampil = baris();
        for (qsizetype i = 0; i < tampil.size(); ++i) {
            if (i > 0)
                v->addWidget(new GarisTipis(isi));
            v->addWidget(_baris(tampil.at(i), isi));
        }
    }
    v->addStretch(1);
    setIsi(isi);
    tataUlang();
}

void DialogTransaksi::resizeEvent(QResizeEvent *e)
{
    KerangkaDialog::resizeEvent(e);
    const bool sempit = Layar::sempit(this);
    // Rebuilds on crossing the narrow limit, not at each step of a resize. The rows come from
    // _data again, without a new read.
    if (sempit != _sempit) {
        _sempit = sempit;
        _bangunIsi();
    }
}

} // namespace lotwise
