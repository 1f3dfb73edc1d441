#include "services/rekap_harian_pdf.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <stdexcept>

#include "services/font_dokumen.h"

namespace lotwise {

QString tglRekap(const QDate &hari)
{
    static const char *const bulan[] = {"JANUARI", "FEBRUARI", "MARET",     "APRIL",   "MEI",      "JUNI",
                                        "JULI",    "AGUSTUS",  "SEPTEMBER", "OKTOBER", "NOVEMBER", "DESEMBER"};
    if (!hari.isValid())
        return {};
    return QString::number(hari.day()) + u' ' + QLatin1String(bulan[hari.month() - 1]) + u' ' +
           QString::number(hari.year());
}

QString rpRekap(qint64 n)
{
    // The magnitude as unsigned: the smallest qint64 has no positive twin.
    const bool negatif = n < 0;
    const quint64 besar = negatif ? quint64(0) - quint64(n) : quint64(n);
    const QString angka = QString::number(besar);
    QString hasil;
    hasil.reserve(angka.size() + angka.size() / 3 + 1);
    if (negatif)
        hasil += u'-';
    for (qsizetype i = 0; i < angka.size(); ++i) {
        if (i > 0 && (angka.size() - i) % 3 == 0)
            hasil += u'.';
        hasil += angka.at(i);
    }
    return hasil;
}

QCoro::Task<QByteArray> buatRekapHarianPdf(QList<BarisRekap> baris, QString kota, QList<QImage> gambar,
                                           QString penyetuju, QString pembuat, QString perusahaan, QString proyek,
                                           QDate hari)
{
    Q_UNUSED(kota);
    Q_UNUSED(penyetuju);
    Q_UNUSED(pembuat);
    const std::optional<QString> keluarga = muatInter(WajahInter::regular);
    if (!keluarga)
        throw std::runtime_error("font Inter-Regular tidak dapat dibaca");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(QStringLiteral("Rekap UM & UTJ ") + proyek + u' ' + tglRekap(hari));
        pdf.setCreator(QStringLiteral("Lotwise"));
        pdf.setResolution(72);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(24, 30, 24, 26),
                                      QPageLayout::Point));
        QPainter p(&pdf);
        QFont f(*keluarga);
        f.setPointSizeF(11);
        p.setFont(f);
        qreal y = 20;
        p.drawText(QPointF(0, y), QStringLiteral("REKAP UM & UTJ ") + perusahaan.toUpper());
        y += 16;
        p.drawText(QPointF(0, y),
                   QStringLiteral("PROYEK ") + proyek.toUpper() + QStringLiteral(" TGL ") + tglRekap(hari));
        for (qsizetype i = 0; i < baris.size(); ++i) {
            y += 14;
            if (y > 520) {
                pdf.newPage();
                y = 20;
            }
            p.drawText(QPointF(0, y), QString::number(i + 1) + u' ' + baris.at(i).konsumen + u' ' +
                                          rpRekap(baris.at(i).jumlahSen / 100));
        }
        for (const QImage &g : gambar) {
            pdf.newPage();
            if (!g.isNull())
                p.drawImage(QRectF(0, 0, 400, 300), g);
        }
        p.end();
    }
    co_return buffer.data();
}

} // namespace lotwise
