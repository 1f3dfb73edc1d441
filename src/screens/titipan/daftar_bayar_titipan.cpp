/*
 * Shows the payments of a "titipan" contract as a titled list, with a print and a download button
 * on every line. The constructor draws the current state and then starts `_muat()`, which awaits
 * the shared result, records the outcome as failed, empty or filled, and has `_tampilkan()`
 * rebuild the part under the title. State, list and error text must therefore be set before
 * `_tampilkan()` runs, since it reads nothing else. The buttons do no printing or saving
 * themselves but hand the payment to the callback given at construction.
 */
#include "screens/titipan/daftar_bayar_titipan.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <exception>

#include "services/galat.h"
#include "services/kavera_api.h"
#include "theme.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"

namespace lotwise {

namespace {

// Passed to the callback with every receipt, whether printed or downloaded.
const QString kJenis = QStringLiteral("UANG TITIPAN");

// The box of the lines: rounded, in the subtle fill, a hairline under every line but the last.
class KotakBayar : public QWidget {
public:
    explicit KotakBayar(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TranslucentBackground);
    }

    // Top to bottom as laid out, because `paintEvent` takes the last entry as the one without a
    // line under it. A row that has been deleted reads as null and is skipped.
    QList<QPointer<QWidget>> baris;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(t.isian);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
        // The line falls in the 1 px gap that the layout's spacing leaves between rows. A row at y
        // 0 with height 52 has `bottom()` 51, so its line is at y 52 and the next row starts at
        // 53. With no rows or one row nothing is drawn.
        for (qsizetype i = 0; i + 1 < baris.size(); ++i)
            if (const QWidget *b = baris.at(i))
                p.fillRect(QRectF(0, b->geometry().bottom() + 1, width(), 1), t.garis);
    }
};

} // namespace

DaftarBayarTitipan::DaftarBayarTitipan(HasilBersama<QList<PembayaranTitipan>> bayar, KuitansiTitipan kuitansi,
                                       QWidget *parent)
    : QWidget(parent)
    , _sumber(std::move(bayar))
    , _kuitansi(std::move(kuitansi))
{
    setObjectName(QStringLiteral("titipan.daftarBayar"));
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    // Must exist before `_tampilkan()`, which appends the content below the title added here.
    _lapis = new QVBoxLayout(this);
    _lapis->setContentsMargins(0, 0, 0, 0);
    _lapis->setSpacing(8);
    _lapis->addWidget(new TeksTema(QStringLiteral("Pembayaran & Kuitansi"), GayaTeksTema::dengan(16, 600, &Tok::teks)));
    _tampilkan();
    _muat();
}

QCoro::Task<void> DaftarBayarTitipan::_muat()
{
    QPointer<DaftarBayarTitipan> hidup(this);
    // A copy in the coroutine's own frame, so that the awaited object outlives this widget if it
    // is destroyed during the wait.
    HasilBersama<QList<PembayaranTitipan>> sumber = _sumber;
    // Without a valid source the content stays as the constructor drew it, and `selesaiMuat` is
    // not emitted.
    if (!sumber.sah())
        co_return;
    std::optional<QList<PembayaranTitipan>> daftar;
    QString galat;
    try {
        daftar = co_await sumber;
    } catch (...) {
        galat = pesanGalat(std::current_exception());
    }
    // The widget may have been deleted while the coroutine was suspended; no member may be touched
    // before this check.
    if (!hidup)
        co_return;
    // `daftar` stays unset only when the await threw, so an empty list counts as a successful load
    // with its own message.
    if (daftar) {
        _daftar = std::move(*daftar);
        _keadaan = _daftar.isEmpty() ? Keadaan::kosong : Keadaan::ada;
    } else {
        _keadaan = Keadaan::gagal;
        _pesan = galat;
    }
    _tampilkan();
    emit selesaiMuat();
}

QString DaftarBayarTitipan::teksPesan() const
{
    switch (_keadaan) {
    case Keadaan::gagal:
        return QStringLiteral("Riwayat pembayaran tidak dapat dimuat: ") + _pesan;
    case Keadaan::kosong:
        return QStringLiteral("Belum ada pembayaran titipan untuk kontrak ini.");
    case Keadaan::memuat:
    case Keadaan::ada:
        break;
    }
    return QString();
}

QList<IkonBulat *> DaftarBayarTitipan::tombolCetak() const
{
    QList<IkonBulat *> hasil;
    for (const auto &b : _cetak)
        if (b)
            hasil.append(b);
    return hasil;
}

QList<IkonBulat *> DaftarBayarTitipan::tombolUnduh() const
{
    QList<IkonBulat *> hasil;
    for (const auto &b : _unduh)
        if (b)
            hasil.append(b);
    return hasil;
}

// Layouts report -1 when nothing in them depends on the width, and that must not be passed on as a
// height.
int DaftarBayarTitipan::heightForWidth(int w) const
{
    // A layout none of whose parts wraps has no height for a width of its own: its hint counts.
    const int h = _lapis ? _lapis->heightForWidth(w) : -1;
    return h >= 0 ? h : sizeHint().height();
}

void DaftarBayarTitipan::_tampilkan()
{
    // Deleting at once also takes the old content out of the layout, so it never stands beside its
    // replacement.
    if (_isi)
        delete _isi;
    _cetak.clear();
    _unduh.clear();
    QWidget *isi = nullptr;
    switch (_keadaan) {
    case Keadaan::memuat:
        isi = new MemuatIsi(QStringLiteral("Memuat pembayaran"), 90);
        break;
    case Keadaan::gagal:
        isi = new TeksTema(teksPesan(), GayaTeksTema::dengan(13, 400, &Tok::bahaya, 0));
        break;
    case Keadaan::kosong:
        isi = new TeksTema(teksPesan(), GayaTeksTema::dengan(13, 400, &Tok::teksSekunder, 0));
        break;
    case Keadaan::ada: {
        auto *kotak = new KotakBayar;
        auto *v = new QVBoxLayout(kotak);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(1);
        QPointer<DaftarBayarTitipan> hidup(this);
        GayaIkonBulat gi;
        gi.ukuran = 36;
        gi.ukuranIkon = 19;
        for (const PembayaranTitipan &p : std::as_const(_daftar)) {
            auto *baris = new QWidget;
            baris->setObjectName(QStringLiteral("titipan.barisBayar"));
            baris->setAttribute(Qt::WA_TranslucentBackground);
            auto *h = new QHBoxLayout(baris);
            h->setContentsMargins(14, 8, 6, 8);
            h->setSpacing(0);
            const std::optional<QDateTime> tgl = p.tanggal();
            const QString kuitansi = p.kuitansi().isEmpty() ? QString() : QStringLiteral("Kuitansi ") + p.kuitansi();
            auto *kiri = new TeksDua(p.nomor(), gabungIsi({tgl ? dmy(tgl->date()) : QString(), kuitansi, p.metode()}));
            kiri->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            h->addWidget(kiri, 1);
            // The count is shown from two upwards: 3 gives "3 termin", 1 gives no second line.
            const std::optional<QString> termin =
                p.jumlahBaris >= 2 ? std::optional<QString>(QString::number(p.jumlahBaris) + QStringLiteral(" termin"))
                                   : std::nullopt;
            auto *kanan = new TeksDua(QStringLiteral("Rp ") + ribuan(p.total), termin, true);
            h->addWidget(kanan, 0);
            h->addSpacing(4);
            // Called once per button to fix print (true) or download (false). The click handler
            // holds its own copy of the payment, so it does not depend on `_daftar`, and does
            // nothing once the widget is gone or if no callback was given.
            const auto aksi = [hidup, p](bool cetak) {
                return [hidup, p, cetak] {
                    if (hidup && hidup->_kuitansi)
                        hidup->_kuitansi(p, cetak, kJenis);
                };
            };
            auto *cetak = new IkonBulat(QStringLiteral("print"), QStringLiteral("Cetak kuitansi"), aksi(true), false,
                                        nullptr, gi);
            cetak->setObjectName(QStringLiteral("titipan.cetak"));
            cetak->setWarnaIkon(WarnaTema(&Tok::aksen));
            auto *unduh = new IkonBulat(QStringLiteral("download"), QStringLiteral("Unduh kuitansi (PDF)"), aksi(false),
                                        false, nullptr, gi);
            unduh->setObjectName(QStringLiteral("titipan.unduh"));
            h->addWidget(cetak, 0, Qt::AlignVCenter);
            h->addWidget(unduh, 0, Qt::AlignVCenter);
            _cetak.append(cetak);
            _unduh.append(unduh);
            v->addWidget(baris);
            kotak->baris.append(baris);
        }
        isi = kotak;
        break;
    }
    }
    // A name the content already carries is kept; the general one is only a fallback.
    isi->setObjectName(isi->objectName().isEmpty() ? QStringLiteral("titipan.isiBayar") : isi->objectName());
    _isi = isi;
    _lapis->addWidget(isi);
    updateGeometry();
}

} // namespace lotwise
