#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QPen>

#include <array>
#include <cmath>

#include "services/kwitansi_halaman.h"
#include "utils/format_kwitansi.h"

namespace lotwise::kwitansi {

namespace {

// The faces embedded at build time (cmake/LotwiseFonts.cmake): Nimbus Roman and Nimbus Sans
// turned into TrueType and renamed, so that the PDF carries them as text.
constexpr std::array wajahTimes{"Serif-Regular", "Serif-Bold", "Serif-Italic", "Serif-BoldItalic"};
constexpr std::array wajahHelvetica{"Sans-Regular", "Sans-Bold"};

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
    static const QString nama = namaKeluarga(Keluarga::helvetica);
    return f.family() == nama;
}

qreal naik(const QFont &f)
{
    return f.pointSizeF() * (helveticaKah(f) ? naikHelvetica : naikTimes);
}

// Measures at 72 dots per inch, the writer's resolution: a point is a unit.
const QPaintDevice *alatUkur()
{
    static QImage gambar = [] {
        QImage g(1, 1, QImage::Format_ARGB32);
        g.setDotsPerMeterX(2835);
        g.setDotsPerMeterY(2835);
        return g;
    }();
    return &gambar;
}

} // namespace

QString namaKeluarga(Keluarga k)
{
    static QMutex kunci;
    static QHash<int, QString> termuat;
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
    f.setItalic(miring && k == Keluarga::times);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoFontMerging));
    return f;
}

qreal lebarTeks(const QFont &f, const QString &isi)
{
    return QFontMetricsF(f, const_cast<QPaintDevice *>(alatUkur())).horizontalAdvance(_l1(isi));
}

qreal tinggiBaris(const QFont &f)
{
    return f.pointSizeF() * (helveticaKah(f) ? naikHelvetica + turunHelvetica : naikTimes + turunTimes);
}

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
    p.translate(x, y);
    p.scale(skala, skala);
    teks(p, QPointF(0, 0), isi, f, warna);
    p.restore();
}

Paragraf susunParagraf(const QString &isi, const QFont &f, qreal lebar, int maksBaris, qreal spasi)
{
    Paragraf hasil;
    const QString t = _l1(isi);
    const auto muatLebar = [&](const QString &s) { return lebarTeks(f, s) <= lebar + 1e-6; };
    const auto tambah = [&](const QString &baris) {
        if (maksBaris > 0 && hasil.baris.size() >= maksBaris)
            return false;
        hasil.baris.append(baris);
        hasil.lebar = std::max(hasil.lebar, lebarTeks(f, baris));
        return true;
    };
    for (const QString &bagian : t.split(u'\n')) {
        const QStringList kata = bagian.split(u' ', Qt::SkipEmptyParts);
        QString baris;
        bool penuh = false;
        for (QString k : kata) {
            const QString coba = baris.isEmpty() ? k : baris + u' ' + k;
            if (muatLebar(coba)) {
                baris = coba;
                continue;
            }
            if (!baris.isEmpty()) {
                if (!tambah(baris)) {
                    penuh = true;
                    break;
                }
                baris.clear();
            }
            // A word wider than the line is broken at any character.
            while (!muatLebar(k) && k.size() > 1) {
                qsizetype n = 1;
                while (n < k.size() && muatLebar(k.left(n + 1)))
                    ++n;
                if (!tambah(k.left(n))) {
                    penuh = true;
                    break;
                }
                k = k.mid(n);
            }
            if (penuh)
                break;
            baris = k;
        }
        if (penuh || (!baris.isEmpty() && !tambah(baris)))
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
