/*
 * Shows one short message per window and closes it after a set time. tampil looks up the message
 * already in the window through cari, closes it and creates a new Snack, which sizes itself to its
 * text in _tata; sekarang uses the same lookup to read the text back. The object name kNama ties
 * the two together.
 */
#include "widgets/snack.h"

#include "theme.h"
#include "widgets/pesan_bawah.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace lotwise::snack {

namespace {

const char *const kNama = "lotwise.snack";

class Snack final : public PesanBawah {
public:
    Snack(QWidget *jendela, const QString &teks, Jenis jenis, int ms)
        : PesanBawah(jendela)
        , _teks(teks)
        , _jenis(jenis)
    {
        setObjectName(QString::fromLatin1(kNama));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(teks);
        // Passing `this` as the context object cancels the callback when the message is deleted
        // before its time is up.
        QTimer::singleShot(ms, this, [this] { tutup(); });
        mulai();
    }

    const QString &teks() const { return _teks; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        const QColor latar = _jenis == Jenis::galat ? t.bahaya : t.teks;
        const QColor tinta = _jenis == Jenis::galat ? QColor(Qt::white) : t.latarHalaman;
        lukisLatar(p, latar);
        p.setPen(tinta);
        p.setFont(Tema::aktif().fontPx(14, 500));
        p.drawText(QRectF(rect()).adjusted(18, 0, -18, -3), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, _teks);
    }

private:
    void _tata() override
    {
        auto *jendela = parentWidget();
        if (!jendela)
            return;
        const QFont f = Tema::aktif().fontPx(14, 500);
        const QFontMetricsF fm(f);
        const int maks = std::min(560, jendela->width() - 32);
        // In a 400-pixel window maks is 368, so the text gets at most 332 pixels; an advance of
        // 200.3 gives 203 and a message 239 wide.
        const int lebarTeks = std::min<int>(maks - 36, int(std::ceil(fm.horizontalAdvance(_teks))) + 2);
        const QRectF kotak = fm.boundingRect(QRectF(0, 0, lebarTeks, 1000), Qt::TextWordWrap, _teks);
        const int w = lebarTeks + 36;
        const int h = std::max(48, int(std::ceil(kotak.height())) + 28) + 3;
        letakkan(w, h);
    }

    QString _teks;
    Jenis _jenis;
};

Snack *cari(const QWidget *jendela)
{
    return cariPesan<Snack>(jendela, kNama);
}

} // namespace

QWidget *tampil(QWidget *konteks, const QString &teks, Jenis jenis, int ms)
{
    if (!konteks)
        return nullptr;
    QWidget *jendela = konteks->window();
    // The newer message takes the older one's place at once: the two are never drawn together.
    if (Snack *lama = cari(jendela)) {
        // Without its name the outgoing message no longer answers to kNama, so a lookup finds the
        // new one while both widgets exist.
        lama->setObjectName(QString());
        lama->tutupSegera();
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
