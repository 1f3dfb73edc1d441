#include "widgets/snack.h"

#include "theme.h"
#include "utils/platform.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>

namespace lotwise::snack {

namespace {

const char *const kNama = "lotwise.snack";

class Snack final : public QWidget {
public:
    Snack(QWidget *jendela, const QString &teks, Jenis jenis, int ms)
        : QWidget(jendela)
        , _teks(teks)
        , _jenis(jenis)
    {
        setObjectName(QString::fromLatin1(kNama));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(teks);
        jendela->installEventFilter(this);
        _anim.setDuration(180);
        _anim.setStartValue(0.0);
        _anim.setEndValue(1.0);
        connect(&_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            _t = v.toReal();
            _tata();
            update();
        });
        connect(&_anim, &QVariantAnimation::finished, this, [this] {
            if (_menutup)
                deleteLater();
        });
        QTimer::singleShot(ms, this, [this] { tutup(); });
        _tata();
        show();
        raise();
        _anim.start();
    }

    const QString &teks() const { return _teks; }
    void tutup()
    {
        if (_menutup)
            return;
        _menutup = true;
        _anim.stop();
        _anim.setStartValue(_t);
        _anim.setEndValue(0.0);
        _anim.start();
    }

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (obj == parent() && e->type() == QEvent::Resize)
            _tata();
        return QWidget::eventFilter(obj, e);
    }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(_t);
        const QColor latar = _jenis == Jenis::galat ? t.bahaya : t.teks;
        const QColor tinta = _jenis == Jenis::galat ? QColor(Qt::white) : t.latarHalaman;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 3, -1, 0), 12, 12);
        p.setBrush(latar);
        p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -3), 12, 12);
        p.setPen(tinta);
        p.setFont(Tema::aktif().fontPx(14, 500));
        p.drawText(QRectF(rect()).adjusted(18, 0, -18, -3), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
                   _teks);
    }

private:
    void _tata()
    {
        auto *jendela = parentWidget();
        if (!jendela)
            return;
        const QFont f = Tema::aktif().fontPx(14, 500);
        const QFontMetricsF fm(f);
        const int maks = std::min(560, jendela->width() - 32);
        const int lebarTeks = std::min<int>(maks - 36, int(std::ceil(fm.horizontalAdvance(_teks))) + 2);
        const QRectF kotak = fm.boundingRect(QRectF(0, 0, lebarTeks, 1000), Qt::TextWordWrap, _teks);
        const int w = lebarTeks + 36;
        const int h = std::max(48, int(std::ceil(kotak.height())) + 28) + 3;
        const int bawah = Layar::sempit(jendela) ? 84 : 28;
        const int y = jendela->height() - bawah - h + int((1 - _t) * 12);
        setGeometry((jendela->width() - w) / 2, y, w, h);
    }

    QString _teks;
    Jenis _jenis;
    qreal _t = 0;
    bool _menutup = false;
    QVariantAnimation _anim;
};

Snack *cari(const QWidget *jendela)
{
    for (QObject *o : jendela->children())
        if (auto *s = dynamic_cast<Snack *>(o); s && o->objectName() == QLatin1String(kNama))
            return s;
    return nullptr;
}

} // namespace

QWidget *tampil(QWidget *konteks, const QString &teks, Jenis jenis, int ms)
{
    if (!konteks)
        return nullptr;
    QWidget *jendela = konteks->window();
    if (Snack *lama = cari(jendela)) {
        lama->setObjectName(QString());
        lama->tutup();
    }
    return new Snack(jendela, teks, jenis, ms);
}

QString sekarang(const QWidget *konteks)
{
    if (!konteks)
        return {};
    const Snack *s = cari(konteks->window());
    return s ? s->teks() : QString();
}

} // namespace lotwise::snack
