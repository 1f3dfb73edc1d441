/*
 * Draws the copies of one receipt into a PDF held in memory and returns its bytes. The coroutine
 * at the end adds the current time and passes everything to tulisPdf, which settles the list of
 * copies, loads fonts and logo, and paints each copy through Penggambar, where the style picks the
 * page routine. With the default paper and one copy per page, each copy gets its own page;
 * otherwise copies are scaled into equal slots on a sheet.
 */
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>

#include "services/kwitansi_halaman.h"

namespace lotwise::kwitansi {

namespace {

QPageLayout tataHalaman(const QSizeF &ukuran)
{
    // ExactMatch keeps the given size instead of snapping to a near standard one; zero margins put
    // the painter's origin at the sheet's corner.
    return QPageLayout(QPageSize(ukuran, QPageSize::Point, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// Holds references, so it must not outlive the arguments and the local copy list of tulisPdf.
struct Penggambar {
    const DataKwitansi &data;
    const QString &pencetak;
    const QList<LembarKwitansi> &lembar;
    const QDateTime &waktu;
    std::optional<QImage> logo;

    // The receipt of copy `i` with its origin at the painter's origin.
    void kwitansi(QPainter &p, qsizetype i, bool potong) const
    {
        const QRectF kotak(QPointF(0, 0), ukuranKwitansi(data.gaya()));
        switch (data.gaya()) {
        case GayaKwitansi::kavera:
            return halamanKavera(p, data, logo, potong, kotak);
        case GayaKwitansi::tarvel:
            return halamanTarvel(p, data, logo, lembar.at(i), kotak);
        case GayaKwitansi::bca:
            return halamanBca(p, data, logo, lembar.at(i), pencetak, waktu, kotak);
        }
    }
};

// The dashed cut line along a slot's top edge, across the sheet from its left edge.
void garisPotongLembar(QPainter &p, qreal y, qreal lebarLembar)
{
    // Dashes 3.5 long with gaps of 2.5 repeat every 6: a sheet 595 wide gets 99.
    garisPutus(p, QPointF(0, y), int(lebarLembar / 6), 3.5, 0.6, 2.5, QColor(0x75, 0x75, 0x75));
}

} // namespace

QByteArray tulisPdf(const DataKwitansi &data, const QString &pencetak, const QList<LembarKwitansi> &lembarDiminta,
                    const TataCetak &tata, const QDateTime &waktuCetak)
{
    const QList<LembarKwitansi> lembar = lembarDiminta.isEmpty() ? lembarBawaan(data.gaya()) : lembarDiminta;
    // Loaded before the document starts, so that a missing face fails the whole receipt.
    namaKeluarga(Keluarga::times);
    namaKeluarga(Keluarga::helvetica);
    const UkuranTersimpan ukuran;
    const Penggambar gambar{data, pencetak, lembar, waktuCetak, bacaLogo(data.logo())};

    const bool modeLembar = tata.kertas() != KertasKwitansi::bawaan || tata.perHalaman() > 1;
    const SusunanCetak susunan = susunTataCetak(data.gaya(), tata);
    const QSizeF kotak = ukuranKwitansi(data.gaya());

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the painter, then the writer, before the buffer is read, also
        // when an exception leaves it.
        QPdfWriter pdf(&buffer);
        pdf.setTitle(QStringLiteral("Kuitansi ") + data.nomor());
        pdf.setCreator(QStringLiteral("Lotwise"));
        // At 72 dots per inch one painter unit is one point, the unit of the page size.
        pdf.setResolution(72);
        if (!pdf.setPageLayout(tataHalaman(susunan.halaman)))
            throw GagalKwitansi(QStringLiteral("ukuran halaman tidak dapat dipakai"));
        QPainter p;
        if (!p.begin(&pdf))
            throw GagalKwitansi(QStringLiteral("dokumen PDF tidak dapat dibuat"));
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);

        if (!modeLembar) {
            for (qsizetype i = 0; i < lembar.size(); ++i) {
                if (i > 0)
                    pdf.newPage();
                p.save();
                p.setClipRect(QRectF(QPointF(0, 0), susunan.halaman));
                // The cut mark is asked for on every copy but the last: with three copies true,
                // true, false.
                gambar.kwitansi(p, i, i + 1 < lembar.size());
                p.restore();
            }
        } else {
            // The clamp also keeps the slot height from dividing by zero.
            const int n = std::clamp(tata.perHalaman(), 1, 3);
            const QSizeF halaman = susunan.halaman;
            const qreal tinggiSlot = halaman.height() / n;
            const QSizeF kecil = kotak * susunan.skala;
            // Four copies at three per sheet start sheets at 0 and 3; the second fills one slot.
            for (qsizetype awal = 0; awal < lembar.size(); awal += n) {
                if (awal > 0)
                    pdf.newPage();
                p.save();
                p.setClipRect(QRectF(QPointF(0, 0), halaman));
                for (int s = 0; s < n && awal + s < lembar.size(); ++s) {
                    const qreal atasSlot = s * tinggiSlot;
                    if (s > 0)
                        garisPotongLembar(p, atasSlot, halaman.width());
                    p.save();
                    // Moved before scaling, so the offsets are in sheet points: a receipt 300 high
                    // in a slot of 400 starts 50 below its top.
                    p.translate((halaman.width() - kecil.width()) / 2, atasSlot + (tinggiSlot - kecil.height()) / 2);
                    p.scale(susunan.skala, susunan.skala);
                    gambar.kwitansi(p, awal + s, false);
                    p.restore();
                }
                p.restore();
            }
        }
        if (!p.end())
            throw GagalKwitansi(QStringLiteral("dokumen PDF tidak dapat ditulis"));
    }
    return buffer.data();
}

} // namespace lotwise::kwitansi

namespace lotwise {

QCoro::Task<QByteArray> buatKwitansiPdf(DataKwitansi data, QString pencetak, QList<LembarKwitansi> lembar,
                                        TataCetak tata)
{
    co_return kwitansi::tulisPdf(data, pencetak, lembar, tata, QDateTime::currentDateTime());
}

} // namespace lotwise
