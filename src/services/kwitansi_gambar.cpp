/*
 * Registers the embedded faces, measures text, and wraps and draws text, frames, dashes and images
 * for the receipt pages. Heights come from the fixed ratios below and widths from the loaded
 * faces. teksDalam and teksMuat place a line by lebarTeks and tinggiBaris and draw it through
 * teks; susunParagraf makes the lines that gambarParagraf later draws. While an UkuranTersimpan
 * lives, its thread's widths come from a kept table.
 */
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "services/kwitansi_halaman.h"
#include "utils/format_kwitansi.h"

namespace lotwise::kwitansi {

namespace {

// The faces embedded at build time (cmake/LotwiseFonts.cmake): Nimbus Roman and Nimbus Sans
// turned into TrueType and renamed, so that the PDF carries them as text.
constexpr std::array wajahTimes{"Serif-Regular", "Serif-Bold", "Serif-Italic", "Serif-BoldItalic"};
constexpr std::array wajahHelvetica{"Sans-Regular", "Sans-Bold"};

// Returns the family name of the last face, so the faces of one call must share a family for
// font() to reach the bold and italic ones. One missing or unreadable face fails the whole call.
QString muat(const char *const *awal, const char *const *akhir)
{
    QString keluarga;
    for (const char *const *w = awal; w != akhir; ++w) {
        QFile f(QStringLiteral(":/fonts/kwitansi/%1.ttf").arg(QLatin1String(*w)));
        if (!f.open(QIODevice::ReadOnly))
            throw GagalKwitansi(QStringLiteral("font kuitansi %1 tidak ditemukan").arg(QLatin1String(*w)));
        const int id = QFontDatabase::addApplicationFontFromData(f.readAll());
        const QStringList nama = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || nama.isEmpty())
            throw GagalKwitansi(QStringLiteral("font kuitansi %1 tidak dapat dibaca").arg(QLatin1String(*w)));
        keluarga = nama.front();
    }
    return keluarga;
}

// The ascent and descent of the standard faces, per point of size: the receipts' positions are
// the tops of text boxes of these heights.
constexpr qreal naikTimes = 0.683, turunTimes = 0.217;
constexpr qreal naikHelvetica = 0.718, turunHelvetica = 0.207;

bool helveticaKah(const QFont &f)
{
    // The first call may itself load the Helvetica faces; if that throws, the static stays unset
    // and the next call tries again. A font of another family is given the Times ratios.
    static const QString nama = namaKeluarga(Keluarga::helvetica);
    return f.family() == nama;
}

// Measures at 72 dots per inch, the writer's resolution: a point is a unit.
const QPaintDevice *alatUkur()
{
    // 72 / 0.0254 is about 2834.6 dots per metre, hence 2835. The image just carries this
    // resolution and is not painted on.
    static QImage gambar = [] {
        QImage g(1, 1, QImage::Format_ARGB32);
        g.setDotsPerMeterX(2835);
        g.setDotsPerMeterY(2835);
        return g;
    }();
    return &gambar;
}

qreal ukur(const QFont &f, const QString &t)
{
    return QFontMetricsF(f, const_cast<QPaintDevice *>(alatUkur())).horizontalAdvance(t);
}

} // namespace

// A few fonts per document: a list is enough.
struct UkuranTersimpan::Isi {
    struct Huruf {
        QFont font;
        QFontMetricsF metrik;
        QHash<QString, qreal> lebar;
    };
    std::vector<std::unique_ptr<Huruf>> huruf;

    qreal lebarTeks(const QFont &f, const QString &t)
    {
        auto it = std::find_if(huruf.begin(), huruf.end(), [&](const auto &h) { return h->font == f; });
        if (it == huruf.end()) {
            huruf.push_back(
                std::make_unique<Huruf>(Huruf{f, QFontMetricsF(f, const_cast<QPaintDevice *>(alatUkur())), {}}));
            it = std::prev(huruf.end());
        }
        Huruf &h = **it;
        if (const auto l = h.lebar.constFind(t); l != h.lebar.constEnd())
            return *l;
        const qreal w = h.metrik.horizontalAdvance(t);
        h.lebar.insert(t, w);
        return w;
    }
};

namespace {

// The innermost living table of this thread; when null, lebarTeks measures without keeping
// anything.
thread_local UkuranTersimpan::Isi *ukuranAktif = nullptr;

} // namespace

UkuranTersimpan::UkuranTersimpan()
    : _isi(std::make_unique<Isi>())
    , _sebelum(ukuranAktif)
{
    ukuranAktif = _isi.get();
}

// Puts the outer table back, so these objects must die in reverse order of creation, on the thread
// that made them. With B made inside A, the end of B makes A's table active again.
UkuranTersimpan::~UkuranTersimpan()
{
    ukuranAktif = _sebelum;
}

qreal naik(const QFont &f)
{
    // At 12 points: 8.616 for Helvetica, 8.196 for Times. The font must be sized in points, as
    // pointSizeF is -1 for one sized in pixels.
    return f.pointSizeF() * (helveticaKah(f) ? naikHelvetica : naikTimes);
}

QString namaKeluarga(Keluarga k)
{
    static QMutex kunci;
    static QHash<int, QString> termuat;
    // Held through loading, so that two threads cannot register the same faces twice; muat must
    // not call back here, as a QMutex is not recursive. The name is stored after success, so a
    // throw lets a later call try again.
    const QMutexLocker kunciDipegang(&kunci);
    if (const auto it = termuat.constFind(int(k)); it != termuat.constEnd())
        return *it;
    const QString nama = k == Keluarga::times ? muat(wajahTimes.begin(), wajahTimes.end())
                                              : muat(wajahHelvetica.begin(), wajahHelvetica.end());
    termuat.insert(int(k), nama);
    return nama;
}

QFont font(Keluarga k, qreal pt, bool tebal, bool miring)
{
    QFont f(namaKeluarga(k));
    f.setPointSizeF(pt);
    f.setWeight(tebal ? QFont::Bold : QFont::Normal);
    // The Helvetica set has no italic face, so the request is dropped there.
    f.setItalic(miring && k == Keluarga::times);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoFontMerging));
    return f;
}

qreal lebarTeks(const QFont &f, const QString &isi)
{
    const QString t = _l1(isi);
    return ukuranAktif ? ukuranAktif->lebarTeks(f, t) : ukur(f, t);
}

qreal tinggiBaris(const QFont &f)
{
    return f.pointSizeF() * (helveticaKah(f) ? naikHelvetica + turunHelvetica : naikTimes + turunTimes);
}

// drawText places the baseline, so the text goes down by naik from the given top. The font and pen
// stay set on the painter afterwards; empty text changes neither.
qreal teks(QPainter &p, QPointF kiriAtas, const QString &isi, const QFont &f, const QColor &warna)
{
    const QString t = _l1(isi);
    if (t.isEmpty())
        return 0;
    p.setFont(f);
    p.setPen(warna);
    p.drawText(QPointF(kiriAtas.x(), kiriAtas.y() + naik(f)), t);
    return lebarTeks(f, t);
}

void teksDalam(QPainter &p, const QRectF &kotak, const QString &isi, const QFont &f, Qt::Alignment rata,
               const QColor &warna)
{
    // Without alignment flags the line starts at the top left. Text wider than the box sticks out:
    // 120 wide and centred in 100, it begins 10 to the left.
    const qreal w = lebarTeks(f, isi), h = tinggiBaris(f);
    qreal x = kotak.left(), y = kotak.top();
    if (rata & Qt::AlignHCenter)
        x += (kotak.width() - w) / 2;
    else if (rata & Qt::AlignRight)
        x += kotak.width() - w;
    if (rata & Qt::AlignVCenter)
        y += (kotak.height() - h) / 2;
    else if (rata & Qt::AlignBottom)
        y += kotak.height() - h;
    teks(p, QPointF(x, y), isi, f, warna);
}

void teksMuat(QPainter &p, const QRectF &kotak, const QString &isi, const QFont &f, Qt::Alignment rata,
              const QColor &warna)
{
    const qreal w = lebarTeks(f, isi), h = tinggiBaris(f);
    if (w <= 0)
        return;
    // A name 295 wide in Times 9.9 (8.91 high), in a 236 × 13 box, gives min(1, 0.8, 1.46) = 0.8.
    // The return above keeps w from dividing as zero.
    const qreal skala = std::min({1.0, kotak.width() / w, kotak.height() / h});
    if (skala >= 1)
        return teksDalam(p, kotak, isi, f, rata, warna);
    if (skala <= 0)
        return;
    // Scaled about the box's corner, then aligned in the box as the smaller text.
    const QSizeF kecil(w * skala, h * skala);
    qreal x = kotak.left(), y = kotak.top();
    if (rata & Qt::AlignHCenter)
        x += (kotak.width() - kecil.width()) / 2;
    else if (rata & Qt::AlignRight)
        x += kotak.width() - kecil.width();
    if (rata & Qt::AlignVCenter)
        y += (kotak.height() - kecil.height()) / 2;
    else if (rata & Qt::AlignBottom)
        y += kotak.height() - kecil.height();
    p.save();
    // Moving before scaling keeps x and y in the box's units; the other order would shrink the
    // offset too.
    p.translate(x, y);
    p.scale(skala, skala);
    teks(p, QPointF(0, 0), isi, f, warna);
    p.restore();
}

// Fills each line greedily. With a space of 3 and a width of 80, words of 40, 30 and 50 give 40 +
// 3 + 30 = 73, then 126, too wide, so the third word opens a new line. Runs of spaces count as
// one, and blank lines are dropped because they hold no word.
Paragraf susunParagraf(const QString &isi, const QFont &f, qreal lebar, int maksBaris, qreal spasi)
{
    // Each word is measured once: the faces are set without kerning or shaping, so a line is as
    // wide as its words and the spaces between them.
    Paragraf hasil;
    const QString t = _l1(isi);
    const auto muat = [&](qreal w) { return w <= lebar + 1e-6; };
    // Refuses a line once maksBaris is reached; the loops then stop and the rest of the text is
    // left out.
    const auto tambah = [&](const QString &baris, qreal w) {
        if (maksBaris > 0 && hasil.baris.size() >= maksBaris)
            return false;
        hasil.baris.append(baris);
        hasil.lebar = std::max(hasil.lebar, w);
        return true;
    };
    const qreal lebarSpasi = lebarTeks(f, QStringLiteral(" "));
    for (const QString &bagian : t.split(u'\n')) {
        const QStringList kata = bagian.split(u' ', Qt::SkipEmptyParts);
        QString baris;
        qreal lebarBaris = 0;
        bool penuh = false;
        for (QString k : kata) {
            qreal lebarKata = lebarTeks(f, k);
            const qreal coba = baris.isEmpty() ? lebarKata : lebarBaris + lebarSpasi + lebarKata;
            if (muat(coba)) {
                if (!baris.isEmpty())
                    baris += u' ';
                baris += k;
                lebarBaris = coba;
                continue;
            }
            if (!baris.isEmpty()) {
                if (!tambah(baris, lebarBaris)) {
                    penuh = true;
                    break;
                }
                baris.clear();
            }
            // A word wider than the line is broken at any character.
            while (!muat(lebarKata) && k.size() > 1) {
                // At least one character goes on each line, so k keeps getting shorter and the
                // loop ends even when lebar is narrower than a glyph.
                qsizetype n = 1;
                while (n < k.size() && muat(lebarTeks(f, k.left(n + 1))))
                    ++n;
                if (!tambah(k.left(n), lebarTeks(f, k.left(n)))) {
                    penuh = true;
                    break;
                }
                k = k.mid(n);
                lebarKata = lebarTeks(f, k);
            }
            if (penuh)
                break;
            baris = k;
            lebarBaris = lebarKata;
        }
        if (penuh || (!baris.isEmpty() && !tambah(baris, lebarBaris)))
            break;
    }
    const qsizetype n = hasil.baris.size();
    hasil.tinggi = n > 0 ? qreal(n) * tinggiBaris(f) + qreal(n - 1) * spasi : 0;
    return hasil;
}

void gambarParagraf(QPainter &p, const Paragraf &par, const QFont &f, qreal kiri, qreal atas, qreal lebar,
                    Qt::Alignment rata, qreal spasi, const QColor &warna)
{
    qreal y = atas;
    for (const QString &baris : par.baris) {
        // f and spasi must be those given to susunParagraf, or the drawn lines would not fill
        // par.tinggi.
        teksDalam(p, QRectF(kiri, y, lebar, tinggiBaris(f)), baris, f, (rata & Qt::AlignHorizontal_Mask) | Qt::AlignTop,
                  warna);
        y += tinggiBaris(f) + spasi;
    }
}

void bingkai(QPainter &p, const QRectF &kotak, qreal tebal, const QColor &warna)
{
    p.save();
    p.setPen(QPen(warna, tebal, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the path moves in by half the thickness: 0.65 on each side
    // for 1.3.
    p.drawRect(kotak.adjusted(tebal / 2, tebal / 2, -tebal / 2, -tebal / 2));
    p.restore();
}

void garisPutus(QPainter &p, QPointF awal, int jumlah, qreal panjang, qreal tebal, qreal jarak, const QColor &warna)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(warna);
    for (int i = 0; i < jumlah; ++i)
        p.drawRect(QRectF(awal.x() + i * (panjang + jarak), awal.y() - tebal / 2, panjang, tebal));
    p.restore();
}

void gambarMuat(QPainter &p, const QRectF &kotak, const QImage &gambar)
{
    if (gambar.isNull() || kotak.isEmpty())
        return;
    // A 200 × 100 image in an 88 × 42 box becomes 84 × 42, with 2 free on each side.
    QRectF tujuan(QPointF(), QSizeF(gambar.size()).scaled(kotak.size(), Qt::KeepAspectRatio));
    tujuan.moveCenter(kotak.center());
    p.drawImage(tujuan, gambar);
}

std::optional<QImage> bacaLogo(const std::optional<QByteArray> &bytes)
{
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    QImage g;
    if (!g.loadFromData(*bytes) || g.isNull())
        return std::nullopt;
    return g;
}

} // namespace lotwise::kwitansi
