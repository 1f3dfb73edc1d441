// Page 3 of the KWL order letter: the buyer's statement that hands the retaining wall of the
// block (the ROW work) to the contractor, for the unit's ROW fee.

#include <QRegularExpression>

#include "build_config.h"
#include "services/spr.h"
#include "services/spr_cetak.h"

namespace lotwise::spr {

namespace {

// `lebarLabel` is the same for each labelled row, which puts the colons and values in one column.
// `spasi` goes to each paragraph call and also separates the lines of the closing note.
constexpr qreal pt = 10.5, spasi = 2, tepi = 14, lebarLabel = 120;

// The build settings are narrow strings; reading them as UTF-8 keeps letters outside ASCII intact.
QString dariBangun(const char *teks)
{
    return QString::fromUtf8(teks);
}

// A size as written without trailing zeros after the point: "36.00" → "36", "45.50" stays.
QString tanpaNol(const QString &teks)
{
    // The pattern needs a point followed by nothing but zeros up to the end, so "100" and "36.05"
    // are left alone while "0.00" becomes "0". It is static so that it is compiled once.
    static const QRegularExpression nol(QStringLiteral("\\.0+$"));
    QString t = teks;
    return t.replace(nol, QString());
}

// One labelled row: the label in its box, ":  ", the value in the rest; its height.
qreal baris(Kanvas &k, qreal y, qreal lebar, const QString &label, const QString &nilai)
{
    const QFont f = k.font(pt);
    const qreal h = k.tinggi(f);
    k.teks(QRectF(tepi, y, lebarLabel, h), label, f, Qt::AlignLeft | Qt::AlignTop);
    const QString titik = QStringLiteral(":  ");
    const qreal wTitik = k.lebar(f, titik);
    k.teks(QRectF(tepi + lebarLabel, y, wTitik, h), titik, f, Qt::AlignLeft | Qt::AlignTop);
    const qreal x = tepi + lebarLabel + wTitik;
    // The value may wrap; its width is cut so that it ends at the same right edge as the
    // sentences. An empty value still takes one line.
    return std::max(h, k.paragraf(x, y, lebar - (x - tepi), Paragraf{nilai, {}}, f, Qt::AlignLeft, spasi));
}

} // namespace

// "36.00" and "72.00" give "36/72". If either size is empty or the building size is zero, the
// unit's type name is used instead. Comparing with "0" is enough for "0.00" as well, because
// tanpaNol has already removed the zeros.
QString tipeLuas(const DataSpr &d)
{
    const QString bangunan = tanpaNol(d.s("sprop_luas_b"));
    const QString tanah = tanpaNol(d.s("sprop_luas_t"));
    if (!bangunan.isEmpty() && !tanah.isEmpty() && bangunan != u"0")
        return bangunan + u'/' + tanah;
    return d.tipe();
}

QString biayaRowTeks(qint64 biaya)
{
    const QString teks = angkaSpr(double(biaya));
    // Cuts the decimals off at the comma. Without a comma indexOf gives -1, and left(-1) returns
    // the whole text.
    return QStringLiteral("Rp. ") + teks.left(teks.indexOf(u','));
}

// Everything hangs on the cursor `y`: the helpers return the height they used but do not move it,
// so each caller adds that height and the gap that follows.
void halaman3Row(Kanvas &k, const DataSpr &d, qint64 biaya)
{
    const qreal lebar = lebarIsi - 2 * tepi;
    const QFont biasa = k.font(pt), tebal = k.font(pt, true);
    const auto kalimat = [&](qreal y, const QString &teks, Qt::Alignment rata = Qt::AlignLeft) {
        return k.paragraf(tepi, y, lebar, Paragraf{teks, {}}, biasa, rata, spasi);
    };

    qreal y = 10;
    QFont judul = k.font(15, true);
    // The underline is set on a local copy, so the other bold texts stay plain.
    judul.setUnderline(true);
    const qreal hJudul = k.tinggi(judul);
    k.teks(QRectF(tepi, y, lebar, hJudul), QStringLiteral("SURAT PERNYATAAN"), judul, Qt::AlignHCenter | Qt::AlignTop);
    y += hJudul + 26;

    y += kalimat(y, QStringLiteral("Yang bertanda tangan di bawah ini Pihak Pertama:")) + 10;
    // The mobile number has precedence; `cus_telp` is printed when it is empty.
    const QString hp = d.s("cus_hp");
    y += baris(k, y, lebar, QStringLiteral("Nama Lengkap"), d.s("cus_nm").toUpper()) + 6;
    y += baris(k, y, lebar, QStringLiteral("Alamat Lengkap"), d.s("cus_alm").toUpper()) + 6;
    y += baris(k, y, lebar, QStringLiteral("Nomor Telp"), hp.isEmpty() ? d.s("cus_telp") : hp) + 6;
    y += 12;

    y += kalimat(y, QStringLiteral("Dengan ini memberikan tanggung jawab pekerjaan kepada Pihak Kedua:")) + 10;
    y += baris(k, y, lebar, QStringLiteral("Nama Badan"), dariBangun(bangun::rowBadan)) + 6;
    y += baris(k, y, lebar, QStringLiteral("Alamat Lengkap"), dariBangun(bangun::rowAlamat).toUpper()) + 6;
    y += baris(k, y, lebar, QStringLiteral("Nomor Telp"), dariBangun(bangun::rowTelp)) + 6;
    y += 12;

    y += kalimat(y, QStringLiteral("Saya menjamin kebenaran dan tanggung jawab atas pernyataan ini:")) + 8;
    // The four values go into one arg call, which replaces all places in a single pass. A "%2"
    // inside a customer's data is therefore printed as it is and not filled in.
    y += kalimat(y,
                 QStringLiteral("Bahwa saya selaku Pihak Pertama telah membeli rumah tipe %1 di perumahan %2, dan "
                                "dengan ini menyerahkan kepada Pihak Kedua pekerjaan pembangunan dinding penahan "
                                "tanah (retaining wall / ROW) blok %3 dengan biaya sebesar %4.")
                     .arg(tipeLuas(d), dariBangun(bangun::proyekKwl), d.s("sprop_blok"), biayaRowTeks(biaya)),
                 Qt::AlignJustify);
    y += 12;
    y += kalimat(y,
                 QStringLiteral("Demikian surat pernyataan ini saya buat dengan sebenar-benarnya tanpa paksaan dari "
                                "pihak mana pun, untuk dapat dipergunakan sebagaimana mestinya."),
                 Qt::AlignJustify);
    y += 22;

    // A letter without a signing city falls back to the one from the build settings, so this line
    // always passes through the same "city, date" form.
    const QString kota = d.kotaTtd().isEmpty() ? dariBangun(bangun::kotaKwl) : d.kotaTtd();
    y += kalimat(y, judulKapitalSpr(kota) + QStringLiteral(", ") + tglSpr(d.t())) + 10;

    const qreal separuh = lebar / 2;
    const qreal hTebal = k.tinggi(tebal);
    k.teks(QRectF(tepi, y, separuh, hTebal), QStringLiteral("PIHAK PERTAMA,"), tebal, Qt::AlignLeft | Qt::AlignTop);
    k.teks(QRectF(tepi + separuh, y, separuh, hTebal), QStringLiteral("PIHAK KEDUA,"), tebal,
           Qt::AlignLeft | Qt::AlignTop);
    // The 70 leaves room for both signatures between the headings and the names in brackets. Both
    // halves use the same `y`, so they stay level.
    y += hTebal + 70;
    const qreal hBiasa = k.tinggi(biasa);
    k.teks(QRectF(tepi, y, separuh, hBiasa), QStringLiteral("( ") + d.s("cus_nm") + QStringLiteral(" )"), biasa,
           Qt::AlignLeft | Qt::AlignTop);
    k.teks(QRectF(tepi + separuh, y, separuh, hBiasa),
           QStringLiteral("( ") + dariBangun(bangun::rowBadan) + QStringLiteral(" )"), biasa,
           Qt::AlignLeft | Qt::AlignTop);
    y += hBiasa + 34;

    k.teks(QRectF(tepi, y, lebar, hTebal), QStringLiteral("Note:"), tebal, Qt::AlignLeft | Qt::AlignTop);
    y += hTebal + spasi;
    y += kalimat(y, QStringLiteral("Biaya pekerjaan ROW ditransfer ke rekening Pihak Kedua: %1 %2")
                        .arg(dariBangun(bangun::rowBank), dariBangun(bangun::rowCabang))) +
         spasi;
    // The last line of the page: its height is dropped because nothing is placed below it.
    kalimat(y, QStringLiteral("a.n. %1, No. Rekening %2")
                   .arg(dariBangun(bangun::rowPemilik), dariBangun(bangun::rowRekening)));
}

} // namespace lotwise::spr
