#include "services/log_aktivitas_pdf.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <stdexcept>

#include "services/font_dokumen.h"

namespace lotwise {

QCoro::Task<QByteArray> buatLaporanLogPdf(LaporanLog laporan)
{
    const std::optional<QString> keluarga = muatInter(WajahInter::regular);
    if (!keluarga)
        throw std::runtime_error("font Inter-Regular tidak dapat dibaca");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(QStringLiteral("Laporan Aktivitas Pengguna"));
        pdf.setCreator(QStringLiteral("Lotwise"));
        pdf.setResolution(72);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(32, 28, 32, 26),
                                      QPageLayout::Point));
        QPainter p(&pdf);
        QFont f(*keluarga);
        f.setPointSizeF(9);
        p.setFont(f);
        qreal y = 20;
        p.drawText(QPointF(0, y), QStringLiteral("Laporan Aktivitas Pengguna"));
        y += 14;
        p.drawText(QPointF(0, y), QStringLiteral("Periode: ") + laporan.periode);
        if (laporan.entri.isEmpty()) {
            y += 14;
            p.drawText(QPointF(0, y), QStringLiteral("Tidak ada aktivitas pada periode & saringan ini."));
        }
        for (const EntriLog &e : laporan.entri) {
            y += 12;
            if (y > 520) {
                pdf.newPage();
                y = 20;
            }
            p.drawText(QPointF(0, y), e.aksi + QStringLiteral(" — ") + e.detail.left(120));
        }
        p.end();
    }
    co_return buffer.data();
}

} // namespace lotwise
