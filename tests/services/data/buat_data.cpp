// Writes the small fixture files of the compression tests into the current folder. Not part of
// the build. Run from tests/services/data:
//   g++ -std=c++20 -fPIC buat_data.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/buat_data && /tmp/buat_data
//
//   berkas_miring.jpg     3000 × 1200 as stored, left half red and right half blue, with an EXIF
//                         orientation of 6 (shown turned 90° clockwise: 1200 × 3000, red on top)
//   berkas_transparan.png 400 × 300 RGBA: a fully transparent left half, an opaque black right half
//   berkas_tiga_halaman.pdf three pages: A4 portrait, A4 landscape and A5 portrait
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

bool tulis(const QString &nama, const QByteArray &isi)
{
    QFile f(nama);
    return f.open(QIODevice::WriteOnly) && f.write(isi) == isi.size();
}

// An APP1 segment holding one IFD entry: Orientation (0x0112), SHORT, 1, value.
QByteArray exifOrientasi(quint16 nilai)
{
    QByteArray tiff("MM\0*\0\0\0\x08", 8);
    tiff += QByteArray("\0\x01", 2);                   // one entry
    tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8); // tag, type, count
    tiff += char(nilai >> 8), tiff += char(nilai & 0xFF), tiff += QByteArray("\0\0", 2);
    tiff += QByteArray("\0\0\0\0", 4); // no next IFD
    const QByteArray isi = QByteArray("Exif\0\0", 6) + tiff;
    const int panjang = int(isi.size()) + 2;
    return QByteArray("\xFF\xE1", 2) + char(panjang >> 8) + char(panjang & 0xFF) + isi;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QImage miring(3000, 1200, QImage::Format_RGB32);
    miring.fill(QColor(220, 30, 30));
    {
        QPainter p(&miring);
        p.fillRect(1500, 0, 1500, 1200, QColor(30, 30, 220));
    }
    QByteArray jpg;
    {
        QBuffer b(&jpg);
        b.open(QIODevice::WriteOnly);
        QImageWriter w(&b, "jpeg");
        w.setQuality(90);
        w.write(miring);
    }
    jpg.insert(2, exifOrientasi(6)); // right after SOI
    if (!tulis(QStringLiteral("berkas_miring.jpg"), jpg))
        return 1;

    QImage transparan(400, 300, QImage::Format_ARGB32);
    transparan.fill(Qt::transparent);
    {
        QPainter p(&transparan);
        p.fillRect(200, 0, 200, 300, Qt::black);
    }
    if (!transparan.save(QStringLiteral("berkas_transparan.png")))
        return 1;

    QPdfWriter pdf(QStringLiteral("berkas_tiga_halaman.pdf"));
    pdf.setTitle(QStringLiteral("Contoh tiga halaman"));
    pdf.setResolution(72);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    QPainter p(&pdf);
    const QList<QPair<QPageSize, QPageLayout::Orientation>> halaman = {
        {QPageSize(QPageSize::A4), QPageLayout::Portrait},
        {QPageSize(QPageSize::A4), QPageLayout::Landscape},
        {QPageSize(QPageSize::A5), QPageLayout::Portrait}};
    for (int i = 0; i < halaman.size(); ++i) {
        if (i > 0) {
            pdf.setPageSize(halaman[i].first);
            pdf.setPageOrientation(halaman[i].second);
            pdf.newPage();
        }
        const QRect r = p.viewport();
        p.fillRect(QRect(40, 40, r.width() - 80, 120), QColor(27, 110, 117));
        p.setPen(Qt::black);
        p.setFont(QFont(QStringLiteral("Sans"), 18));
        p.drawText(QRect(40, 200, r.width() - 80, 60), Qt::AlignLeft,
                   QStringLiteral("Halaman %1 — KTP konsumen").arg(i + 1));
        for (int k = 0; k < 12; ++k)
            p.drawLine(40, 300 + k * 24, r.width() - 40, 300 + k * 24);
    }
    p.end();
    return 0;
}
