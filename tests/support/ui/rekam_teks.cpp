/*
 * Records the texts a widget paints, without producing any pixels. rekamTeks() renders the widget
 * onto a paint device whose engine keeps only text items, each with its box and whether it was cut
 * off; rangkaianTeks() then joins neighbouring pieces into readable runs. The joining depends on
 * the drawing order, which the recorder keeps.
 */
#include "rekam_teks.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>
#include <QWidget>

#include <algorithm>

namespace lotwise::uji {

namespace {

// A paint engine that only notes the texts handed to it.
class MesinPerekam final : public QPaintEngine {
public:
    MesinPerekam()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    QList<TeksTerlukis> hasil;

    // QPainter paints only if this returns true.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        // The item arrives in the painter's own coordinates; the transform brings it to those of
        // the recorded widget.
        const QTransform m = state ? state->transform() : QTransform();
        TeksTerlukis t;
        t.teks = item.text();
        // p is the left end of the baseline, so the box starts one ascent above it. With p at (10,
        // 30), ascent 12, descent 4 and width 50, it covers y 18 to 34 and x 10 to 60.
        t.kotak = m.mapRect(QRectF(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
        if (painter() && painter()->hasClipping()) {
            // Half a pixel of leeway for the rounding of glyph advances.
            const QRectF klip = m.mapRect(painter()->clipBoundingRect());
            t.terpotong = t.kotak.left() < klip.left() - 0.5 || t.kotak.right() > klip.right() + 0.5;
        }
        hasil.append(t);
    }
};

class AlatPerekam final : public QPaintDevice {
public:
    explicit AlatPerekam(QSize ukuran)
        : _ukuran(ukuran)
    {
    }
    ~AlatPerekam() override = default;
    QPaintEngine *paintEngine() const override { return &_mesin; }
    MesinPerekam &mesin() const { return _mesin; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        // Describes a 96 dpi screen with one device pixel per unit, so layout does not depend on
        // the machine's real screen.
        switch (m) {
        case PdmWidth:
            return _ukuran.width();
        case PdmHeight:
            return _ukuran.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        case PdmNumColors:
            return 0x7fffffff;
        case PdmWidthMM:
            // Pixels to millimetres at 96 dpi: 960 pixels are 10 inches, or 254 mm.
            return _ukuran.width() * 254 / 960;
        case PdmHeightMM:
            return _ukuran.height() * 254 / 960;
        }
        return 0;
    }

private:
    QSize _ukuran;
    // Mutable because paintEngine() is const but must hand out an engine that can be written to.
    mutable MesinPerekam _mesin;
};

} // namespace

QList<TeksTerlukis> rekamTeks(QWidget *w)
{
    AlatPerekam alat(w->size());
    // Without the window background flag, only the widget's own painting and its children are
    // rendered.
    w->render(&alat, QPoint(), QRegion(), QWidget::DrawChildren);
    return alat.mesin().hasil;
}

QList<TeksTerlukis> rangkaianTeks(const QList<TeksTerlukis> &teks)
{
    QList<TeksTerlukis> hasil;
    for (const TeksTerlukis &t : teks) {
        if (!hasil.isEmpty()) {
            TeksTerlukis &r = hasil.last();
            // Compares the lower edges of the boxes, which stand for the baseline when the pieces
            // share a font.
            const bool segaris = qAbs(r.kotak.bottom() - t.kotak.bottom()) < 0.5;
            // The gap may be up to 0.3 of the piece's height. After a run ending at x 40, a piece
            // 10 high joins if it starts from 39.5 to just under 43; further right it begins a new
            // run.
            const bool menyambung =
                t.kotak.left() >= r.kotak.right() - 0.5 && t.kotak.left() - r.kotak.right() < t.kotak.height() * 0.3;
            if (segaris && menyambung) {
                r.teks += t.teks;
                r.kotak = r.kotak.united(t.kotak);
                r.terpotong = r.terpotong || t.terpotong;
                continue;
            }
        }
        hasil.append(t);
    }
    return hasil;
}

} // namespace lotwise::uji
