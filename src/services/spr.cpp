/*
 * Renders the SPR letter of a project to PDF bytes held in memory, and supplies the drawing blocks
 * and text formats its pages are built from. buatSprPdf drives it: it loads the fonts, picks the
 * logo, then hands one spr::Kanvas from page to page. The blocks share that canvas's `ukur` flag;
 * while it is set they draw nothing, yet paragraf and tabel still return the height they would
 * take, so a layout can be measured before it is painted. Lengths are in points, because the
 * writer runs at 72 units per inch.
 */
#include "services/spr.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <array>
#include <cmath>

#include "services/ambil_gambar.h"
#include "services/font_dokumen.h"
#include "services/kavera_api.h"
#include "services/spr_cetak.h"

// Kept outside the namespace: Q_INIT_RESOURCE declares the resource's initialiser where it is
// used, and inside a namespace that name would not match the generated global function.
static void daftarkanAsetDokumen()
{
    Q_INIT_RESOURCE(dokumen);
}

namespace lotwise {

namespace {

// The logo that the letter of a project prints in place of the downloaded one.
const QHash<QString, QString> &logoKop()
{
    static const QHash<QString, QString> tabel{{QStringLiteral("KWL"), QStringLiteral(":/images/logo-spr-kwl.png")}};
    return tabel;
}

// The letter's family of Inter (regular and bold); GagalSpr when a face cannot be loaded.
QString temaSpr()
{
    QString regular;
    // Both faces are loaded, but only the regular one's family name is kept: Kanvas::font asks for
    // bold through the weight of that same family. Loading bold here makes a missing face fail
    // before any page is drawn.
    for (const WajahInter w : {WajahInter::regular, WajahInter::bold}) {
        const std::optional<QString> keluarga = muatInter(w);
        if (!keluarga)
            throw GagalSpr(QStringLiteral("font %1 tidak dapat dibaca").arg(namaWajahInter(w)));
        if (w == WajahInter::regular)
            regular = *keluarga;
    }
    return regular;
}

// Prefers the built-in logo of the project code, then the bytes carried by the data. The second
// source is tried only when the first gave no bytes; a built-in file that reads but does not
// decode ends in nullopt. With nullopt, spr::logo prints the project's name instead.
std::optional<QImage> logoUntuk(const DataSpr &data)
{
    daftarkanAsetDokumen();
    QByteArray bytes;
    if (const auto it = logoKop().constFind(data.kodeProyek()); it != logoKop().constEnd()) {
        QFile f(*it);
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
    }
    if (bytes.isEmpty() && data.logo())
        bytes = *data.logo();
    if (bytes.isEmpty())
        return std::nullopt;
    QImage gambar;
    if (!gambar.loadFromData(bytes) || gambar.isNull())
        return std::nullopt;
    return gambar;
}

} // namespace

// Formats an amount with dots between thousands and a decimal comma, by way of whole hundredths:
// 1234567.5 becomes 123456750, printed as 1.234.567,50. NaN and infinities print as 0,00.
QString angkaSpr(double jumlah)
{
    if (!std::isfinite(jumlah))
        jumlah = 0;
    const bool negatif = jumlah < 0;
    const double sen = std::round(std::fabs(jumlah) * 100);
    // Converting a double beyond the range of qint64 is undefined, so larger amounts are capped at
    // 9e18 hundredths, just below the type's limit of about 9.22e18.
    const qint64 s = sen < 9.0e18 ? qint64(sen) : qint64(9'000'000'000'000'000'000LL);
    const QString utuh = QString::number(s / 100);
    QString dikelompok;
    for (qsizetype i = 0; i < utuh.size(); ++i) {
        // A dot goes in wherever the digits still to come are a multiple of three: in 1234567 that
        // is before index 1 (six left) and index 4 (three left).
        if (i > 0 && (utuh.size() - i) % 3 == 0)
            dikelompok += u'.';
        dikelompok += utuh.at(i);
    }
    // An amount that rounds to nothing prints as 0,00, not as "-0,00".
    return (negatif && s > 0 ? QStringLiteral("-") : QString()) + dikelompok + u',' +
           QStringLiteral("%1").arg(s % 100, 2, 10, QChar(u'0'));
}

// Gives 05-Mar-2024 for 5 March 2024, with month names fixed here so that the system locale has no
// effect. A missing or invalid date gives an empty text; the check must come first, since an
// invalid date has month 0 and would index before the table.
QString tglSpr(std::optional<QDate> tanggal)
{
    if (!tanggal || !tanggal->isValid())
        return QString();
    static const char *const bulan[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QStringLiteral("%1-%2-%3")
        .arg(tanggal->day(), 2, 10, QChar(u'0'))
        .arg(QLatin1String(bulan[tanggal->month() - 1]))
        .arg(tanggal->year());
}

QString judulKapitalSpr(const QString &teks)
{
    // Split at single blanks and joined again the same way: the spacing of the text stays.
    QStringList bagian = teks.toLower().split(u' ');
    // Two blanks in a row leave an empty piece, which has no first letter to raise and must be
    // skipped. Only a letter at the start of a piece is raised, so "BLOK A-B" becomes "Blok A-b".
    for (QString &b : bagian)
        if (!b.isEmpty())
            b[0] = b[0].toUpper();
    return bagian.join(u' ');
}

QCoro::Task<std::optional<QByteArray>> ambilLogo(std::optional<Proyek> proyek, int batasMs, qint64 batasByte)
{
    if (!proyek)
        co_return std::nullopt;
    QCoro::Task<std::optional<QByteArray>> t = ambilGambar(proyek->logo, batasMs, batasByte);
    co_return co_await std::move(t);
}

// Runs through without a co_await, so the whole letter is drawn in one go on the calling thread. A
// DataTidakValid thrown while drawing is turned into GagalSpr with the same message, and a
// GagalSpr passes through as it is.
QCoro::Task<QByteArray> buatSprPdf(DataSpr data)
{
    try {
        const QString keluarga = temaSpr();
        const std::optional<QImage> gambar = logoUntuk(data);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The writer and painter live in an inner block so that both are finished before the
            // buffer is read. The painter is declared after the writer and is therefore destroyed
            // first, also when a page throws.
            QPdfWriter pdf(&buffer);
            pdf.setTitle(QStringLiteral("SPR ") + data.nomor());
            pdf.setCreator(QStringLiteral("Lotwise"));
            // At 72 units per inch one painter unit is one point, so font sizes, margins and the
            // coordinates of the drawing blocks share one scale.
            pdf.setResolution(72);
            pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(34, 30, 34, 30),
                                          QPageLayout::Point));
            QPainter p;
            if (!p.begin(&pdf))
                throw GagalSpr(QStringLiteral("dokumen PDF tidak dapat dibuat"));
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            spr::Kanvas k(p, keluarga);
            spr::halaman1(k, data, gambar);
            pdf.newPage();
            // The second page follows the project code, while the third depends on the template
            // and on a ROW fee being present; the two tests are independent.
            if (data.kodeProyek() == u"KWL")
                spr::halaman2Kwl(k, data, gambar);
            else
                spr::halaman2(k, data, gambar);
            // The KWL letter of a unit with a ROW fee ends with the buyer's ROW statement.
            if (data.templat() == TemplateSpr::kwl) {
                if (const std::optional<qint64> biaya = data.biayaRow()) {
                    pdf.newPage();
                    spr::halaman3Row(k, data, *biaya);
                }
            }
            p.end();
        }
        co_return buffer.data();
    } catch (const DataTidakValid &e) {
        throw GagalSpr(e.message);
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing blocks

namespace spr {

// Splits at each ** so that pieces with an odd index are bold: "a **b** c" gives the text "a b c"
// with the bold range start 2, length 1. Ranges count positions in the text without marks. A mark
// that is not closed makes the rest bold.
Paragraf Paragraf::dari(const QString &bertanda)
{
    Paragraf p;
    const QStringList bagian = bertanda.split(QStringLiteral("**"));
    for (qsizetype i = 0; i < bagian.size(); ++i) {
        if (i % 2 == 1 && !bagian.at(i).isEmpty())
            p.tebal.append({int(p.teks.size()), int(bagian.at(i).size())});
        p.teks += bagian.at(i);
    }
    return p;
}

QFont Kanvas::font(qreal pt, bool tebal) const
{
    QFont f(_keluarga);
    f.setPointSizeF(pt);
    f.setWeight(tebal ? QFont::Bold : QFont::Normal);
    // Unhinted glyph advances: the letter is set at point sizes, not screen pixels.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Without shaping: Inter's contextual alternates (the raised colon and hyphen between
    // capitals and digits) would reach the PDF as glyphs that copy and search as other characters.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// Metrics are taken for the painter's device, so that measured sizes fit the PDF's resolution and
// not the screen's.
qreal Kanvas::tinggi(const QFont &f) const
{
    return QFontMetricsF(f, _p.device()).height();
}

qreal Kanvas::lebar(const QFont &f, const QString &teks) const
{
    return QFontMetricsF(f, _p.device()).horizontalAdvance(teks);
}

void Kanvas::teks(const QRectF &kotak, const QString &teks, const QFont &f, Qt::Alignment rata, const QColor &warna)
{
    if (ukur || teks.isEmpty())
        return;
    _p.setFont(f);
    _p.setPen(warna);
    _p.drawText(kotak, int(rata) | Qt::TextSingleLine, teks);
}

// Shrinks a text that is too wide to the width of its box and never enlarges one. Height shrinks
// along with width, so the letters keep their proportions.
void Kanvas::teksMuat(const QRectF &kotak, const QString &isi, const QFont &f)
{
    if (ukur || isi.isEmpty())
        return;
    const qreal w = lebar(f, isi);
    if (w <= kotak.width())
        return teks(kotak, isi, f, Qt::AlignLeft | Qt::AlignVCenter);
    const qreal skala = kotak.width() / w;
    _p.save();
    // The origin moves to the middle of the left edge, so the text shrinks towards that point and
    // stays vertically centred. The box is divided by the scale to undo it: a text 200 wide in a
    // box of 100 by 12 gets scale 0.5 and a box of 200 by 24, which lands on the page as 100 by
    // 12.
    _p.translate(kotak.left(), kotak.center().y());
    _p.scale(skala, skala);
    teks(QRectF(0, -kotak.height() / 2 / skala, w, kotak.height() / skala), isi, f, Qt::AlignLeft | Qt::AlignVCenter);
    _p.restore();
}

// Lays the text out in full even while measuring and skips only the painting, so the returned
// height is the same in both modes. `spasi` is added between lines, and `kotakAkhir` puts a small
// tick box after the last word.
qreal Kanvas::paragraf(qreal x, qreal y, qreal lebarBaris, const Paragraf &isi, const QFont &f, Qt::Alignment rata,
                       qreal spasi, bool kotakAkhir, const QColor &warna)
{
    QTextLayout tata(isi.teks, f, _p.device());
    QTextOption opsi;
    opsi.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    opsi.setAlignment(rata);
    opsi.setUseDesignMetrics(true);
    tata.setTextOption(opsi);
    QList<QTextLayout::FormatRange> format;
    for (const auto &[awal, panjang] : isi.tebal) {
        QTextLayout::FormatRange r;
        r.start = awal;
        r.length = panjang;
        r.format.setFontWeight(QFont::Bold);
        format.append(r);
    }
    tata.setFormats(format);
    tata.beginLayout();
    qreal tinggiTotal = 0;
    qreal akhirX = 0, akhirY = 0, akhirTinggi = tinggi(f);
    for (QTextLine baris = tata.createLine(); baris.isValid(); baris = tata.createLine()) {
        baris.setLineWidth(lebarBaris);
        baris.setPosition(QPointF(0, tinggiTotal));
        akhirX = baris.x() + baris.naturalTextWidth();
        akhirY = tinggiTotal;
        akhirTinggi = baris.height();
        tinggiTotal += baris.height() + spasi;
    }
    tata.endLayout();
    // The gap after the last line is taken off again: three lines of 10 with a gap of 2 add up to
    // 36 and return 34.
    if (tinggiTotal > 0)
        tinggiTotal -= spasi;
    constexpr qreal sisiKotak = 6.5, jarakKotak = 4;
    // The box needs 10.5 after the text. When the last line ends at 192 of 200 it would reach
    // 202.5, so it moves to a line of its own and the returned height grows by that line and one
    // gap.
    if (kotakAkhir && akhirX + jarakKotak + sisiKotak > lebarBaris) {
        akhirX = 0;
        akhirY = tinggiTotal + spasi;
        tinggiTotal += spasi + akhirTinggi;
    }
    if (!ukur) {
        _p.setPen(warna);
        tata.draw(&_p, QPointF(x, y));
        if (kotakAkhir) {
            const QFontMetricsF fm(f, _p.device());
            // Centres the box on half the height of the capitals above the baseline, then lifts it
            // by half a point.
            const qreal atas = y + akhirY + fm.ascent() - fm.capHeight() / 2 - sisiKotak / 2 - 0.5;
            bingkai(QRectF(x + akhirX + jarakKotak, atas, sisiKotak, sisiKotak), 0.6);
        }
    }
    return tinggiTotal;
}

void Kanvas::garisH(qreal x1, qreal x2, qreal y, qreal tebal)
{
    if (ukur)
        return;
    // The square cap carries the line half its thickness past each end, which fills the corners
    // where rules meet.
    _p.setPen(QPen(Qt::black, tebal, Qt::SolidLine, Qt::SquareCap));
    _p.drawLine(QPointF(x1, y), QPointF(x2, y));
}

void Kanvas::garisV(qreal x, qreal y1, qreal y2, qreal tebal)
{
    if (ukur)
        return;
    _p.setPen(QPen(Qt::black, tebal, Qt::SolidLine, Qt::SquareCap));
    _p.drawLine(QPointF(x, y1), QPointF(x, y2));
}

void Kanvas::bingkai(const QRectF &kotak, qreal tebal)
{
    if (ukur)
        return;
    _p.setPen(QPen(Qt::black, tebal, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // Clears any brush left on the shared painter, which drawRect would otherwise use to fill the
    // frame over what lies beneath.
    _p.setBrush(Qt::NoBrush);
    _p.drawRect(kotak);
}

void Kanvas::isiKotak(const QRectF &kotak, const QColor &warna)
{
    if (ukur)
        return;
    _p.fillRect(kotak, warna);
}

void Kanvas::gambar(const QRectF &kotak, const QImage &g)
{
    if (ukur || g.isNull() || kotak.isEmpty())
        return;
    // Fits the image inside the box without distortion and centres it: 400 by 100 in a box of 100
    // by 50 is drawn 100 by 25, with 12.5 free above and below.
    QSizeF ukuran = QSizeF(g.size()).scaled(kotak.size(), Qt::KeepAspectRatio);
    QRectF tujuan(QPointF(), ukuran);
    tujuan.moveCenter(kotak.center());
    _p.drawImage(tujuan, g);
}

// Draws the rows from the top down and returns the table's total height. `lebar` needs at least
// one width and sets the columns: cells beyond it are ignored, and a shorter row leaves its last
// columns blank.
qreal tabel(Kanvas &k, qreal x, qreal y, const QList<qreal> &lebar, const QList<QList<SelTabel>> &baris, qreal garis,
            qreal pt, bool kepalaAbu)
{
    constexpr qreal padX = 4, padY = 2.5;
    const QFont biasa = k.font(pt), tebal = k.font(pt, true);
    QList<qreal> kiri{x};
    for (qsizetype i = 0; i + 1 < lebar.size(); ++i)
        kiri.append(kiri.back() + lebar.at(i));
    const qreal kanan = kiri.back() + lebar.back();

    qreal atas = y;
    for (qsizetype r = 0; r < baris.size(); ++r) {
        const QList<SelTabel> &sel = baris.at(r);
        // Measured first, so that every rule spans the row's full height.
        const bool ukurSemula = k.ukur;
        // The flag is put back to its earlier value, not to false, because the table may itself be
        // called while its caller is measuring. Measuring and drawing must use the same width,
        // font and alignment, or the text could wrap to more lines than the row has room for.
        k.ukur = true;
        qreal tinggiSel = k.tinggi(biasa);
        for (qsizetype i = 0; i < sel.size() && i < lebar.size(); ++i)
            tinggiSel = std::max(tinggiSel, k.paragraf(0, 0, lebar.at(i) - 2 * padX, Paragraf{sel.at(i).teks, {}},
                                                       sel.at(i).tebal ? tebal : biasa, sel.at(i).rata));
        k.ukur = ukurSemula;
        const qreal tinggiBaris = tinggiSel + 2 * padY;
        // The grey goes down before the text and rules of the row, which it would otherwise cover.
        if (r == 0 && kepalaAbu)
            k.isiKotak(QRectF(x, atas, kanan - x, tinggiBaris), QColor(0xEE, 0xEE, 0xEE));
        for (qsizetype i = 0; i < sel.size() && i < lebar.size(); ++i)
            k.paragraf(kiri.at(i) + padX, atas + padY, lebar.at(i) - 2 * padX, Paragraf{sel.at(i).teks, {}},
                       sel.at(i).tebal ? tebal : biasa, sel.at(i).rata);
        k.garisH(x, kanan, atas, garis);
        atas += tinggiBaris;
    }
    k.garisH(x, kanan, atas, garis);
    // The vertical rules come last because their length is known only once every row has been
    // measured.
    for (const qreal xi : kiri)
        k.garisV(xi, y, atas, garis);
    k.garisV(kanan, y, atas, garis);
    return atas - y;
}

qreal tabelJadwal(Kanvas &k, qreal x, qreal y, qreal lebar, const QList<BarisJadwalSpr> &baris)
{
    const qreal sisa = lebar - 24;
    // The number column is fixed at 24 and the others share the rest as 2.8 : 2.3 : 3.1, which add
    // up to 8.2. A width of 434 leaves 410, split into 140, 115 and 155.
    const QList<qreal> w{24, sisa * 2.8 / 8.2, sisa * 2.3 / 8.2, sisa * 3.1 / 8.2};
    QList<QList<SelTabel>> semua;
    semua.append({{QStringLiteral("No"), Qt::AlignHCenter, true},
                  {QStringLiteral("Jenis Pembayaran"), Qt::AlignHCenter, true},
                  {QStringLiteral("Tgl Jth. Tempo"), Qt::AlignHCenter, true},
                  {QStringLiteral("Nominal"), Qt::AlignHCenter, true}});
    double total = 0;
    for (qsizetype i = 0; i < baris.size(); ++i) {
        const BarisJadwalSpr &b = baris.at(i);
        // Sums the amounts as given; rounding happens only when angkaSpr prints the total.
        total += b.jumlah;
        semua.append({{QString::number(i + 1), Qt::AlignHCenter, false},
                      {b.label, Qt::AlignLeft, false},
                      {tglSpr(b.tanggal), Qt::AlignLeft, false},
                      {angkaSpr(b.jumlah), Qt::AlignRight, false}});
    }
    semua.append({{QString(), Qt::AlignHCenter, false},
                  {QStringLiteral("TOTAL"), Qt::AlignHCenter, true},
                  {QString(), Qt::AlignLeft, false},
                  {angkaSpr(total), Qt::AlignRight, true}});
    return tabel(k, x, y, w, semua, 0.6, 7.8, true);
}

// Draws a row of signature cells with a title band on top and the name near the bottom, leaving
// the space between for signing. It draws the dividers and the rule under the titles, but no outer
// frame.
void tandaTangan(Kanvas &k, const QRectF &kotak, const QList<SelTtd> &sel, bool kurung, const QList<int> &lebar)
{
    if (sel.isEmpty())
        return;
    int jumlahBobot = 0;
    QList<int> bobot;
    for (qsizetype i = 0; i < sel.size(); ++i) {
        // Widths here are weights, not points: {2, 1, 1} over 400 gives 200, 100 and 100. A
        // missing weight, or one below 1, counts as 1, so the sum is never zero.
        bobot.append(i < lebar.size() ? std::max(lebar.at(i), 1) : 1);
        jumlahBobot += bobot.back();
    }
    constexpr qreal pita = 18, garis = 0.6;
    const QFont judul = k.font(8, true), nama = k.font(8);
    qreal x = kotak.left();
    for (qsizetype i = 0; i < sel.size(); ++i) {
        const qreal w = kotak.width() * bobot.at(i) / jumlahBobot;
        if (i > 0)
            k.garisV(x, kotak.top(), kotak.bottom(), garis);
        k.teks(QRectF(x, kotak.top(), w, pita), sel.at(i).judul, judul, Qt::AlignCenter);
        k.garisH(x, x + w, kotak.top() + pita, garis);
        const QString n = sel.at(i).nama;
        const QString tampil = kurung && !n.isEmpty() ? QStringLiteral("( ") + n + QStringLiteral(" )") : n;
        const qreal h = k.tinggi(nama);
        k.teks(QRectF(x + 2, kotak.bottom() - 8 - h, w - 4, h), tampil, nama, Qt::AlignHCenter | Qt::AlignBottom);
        x += w;
    }
}

void logo(Kanvas &k, const QRectF &kotak, const DataSpr &data, const std::optional<QImage> &gambar)
{
    if (gambar)
        return k.gambar(kotak, *gambar);
    // This branch paints on the painter directly, because Kanvas::teks sets a single line and a
    // long project name has to wrap. It must therefore check the measuring flag itself.
    if (k.ukur)
        return;
    QPainter &p = k.painter();
    p.setFont(k.font(11, true));
    p.setPen(QColor(0x28, 0x35, 0x93));
    p.drawText(kotak, Qt::AlignCenter | Qt::TextWordWrap, data.proyek());
}

} // namespace spr

} // namespace lotwise
