// Page 2 of the order letter: the schedule of non-standard fees.

#include <algorithm>

#include "services/spr.h"
#include "services/spr_cetak.h"

namespace lotwise::spr {

namespace {

// The two layouts in this file share these measures. `tepi` insets content from the frame's sides,
// and `bawah` is the distance from the frame's lower edge up to the bottom of the signature box.
constexpr qreal garisTipis = 0.6, garisTebal = 0.9, tepi = 16, bawah = 60;

// Built on the first call and kept for the program's life, so the returned reference stays valid.
const QString &judulHalaman()
{
    static const QString s = QStringLiteral("JADWAL (TERMIN) PEMBAYARAN BIAYA NON STANDAR");
    return s;
}

// Without a city the date stands alone, so the line never opens with a stray comma; with "Bandung"
// it becomes "Bandung, " followed by the date.
QString tempatTanggal(const DataSpr &d)
{
    const QString kota = d.kotaTtd();
    const QString tanggal = tglSpr(d.t());
    return kota.isEmpty() ? tanggal : kota + QStringLiteral(", ") + tanggal;
}

// "Note:" and the sentence under it; its height.
qreal catatan(Kanvas &k, qreal x, qreal y, qreal w)
{
    const QFont tebal = k.font(8, true), biasa = k.font(8);
    const qreal h = k.tinggi(tebal);
    k.teks(QRectF(x, y, w, h), QStringLiteral("Note:"), tebal, Qt::AlignLeft | Qt::AlignVCenter);
    // The paragraph starts right under the heading, so the sum of both heights is the full height
    // of the note. catatanTinggi relies on that sum.
    return h + k.paragraf(x, y + h, w,
                          Paragraf{QStringLiteral("Biaya pinggir dan biaya tambahan ROW bukan merupakan pembelian "
                                                  "kelebihan tanah, melainkan titipan untuk spesifikasi tambahan "
                                                  "bangunan pinggir (hook) dan untuk pekerjaan tambahan perkerasan "
                                                  "jalan."),
                                   {}},
                          biasa);
}

// Runs catatan itself with the canvas set to measuring and keeps only the height, so a change to
// the note's text or fonts reaches the measurement too. The position 0, 0 does not matter here.
// The earlier value of `ukur` is put back, so a caller that is already measuring goes on
// measuring.
qreal catatanTinggi(Kanvas &k, qreal w)
{
    const bool semula = k.ukur;
    k.ukur = true;
    const qreal h = catatan(k, 0, 0, w);
    k.ukur = semula;
    return h;
}

// Title band: the title centred with 6 pt above and below; rules along its edges.
qreal pitaJudul(Kanvas &k, qreal y, qreal garisAtas)
{
    const QFont f = k.font(12, true);
    // The 12 added here is taken off again for the text box, which leaves the box exactly one line
    // high and 6 below the upper rule.
    const qreal h = k.tinggi(f) + 12;
    k.garisH(0, lebarIsi, y, garisAtas);
    k.teks(QRectF(0, y + 6, lebarIsi, h - 12), judulHalaman(), f, Qt::AlignCenter);
    k.garisH(0, lebarIsi, y + h, garisTipis);
    return h;
}

// One row of the info box: label, ":  ", value; 4 pt inside left and right, 2 pt above and below.
qreal barisInfo(Kanvas &k, qreal x, qreal y, qreal w, qreal lebarLabel, const QString &label, const QString &nilai,
                bool garisBawah)
{
    const QFont f = k.font(8);
    const QString titik = QStringLiteral(":  ");
    const qreal wTitik = k.lebar(f, titik);
    // Values start after the label box and the colon, so they line up across rows that share
    // `lebarLabel`. With w = 230 and a label of 70, the value gets 230 - 4 - 70 - 4 = 152 less the
    // colon's width.
    const qreal xNilai = x + 4 + lebarLabel + wTitik;
    k.teks(QRectF(x + 4, y + 2, lebarLabel, k.tinggi(f)), label, f, Qt::AlignLeft | Qt::AlignTop);
    k.teks(QRectF(x + 4 + lebarLabel, y + 2, wTitik, k.tinggi(f)), titik, f, Qt::AlignLeft | Qt::AlignTop);
    // A long value wraps and makes the row taller, while an empty one still keeps a full line. The
    // 4 is the space of 2 above and 2 below.
    const qreal h = std::max(k.tinggi(f), k.paragraf(xNilai, y + 2, x + w - 4 - xNilai, Paragraf{nilai, {}}, f)) + 4;
    if (garisBawah)
        k.garisH(x, x + w, y + h, garisTipis);
    return h;
}

// The order of the pairs is the order of the printed rows on both layouts.
QList<QPair<QString, QString>> isiInfo(const DataSpr &d)
{
    return {{QStringLiteral("NO SPKP"), d.nomor()},
            {QStringLiteral("BLOK"), d.s("sprop_blok")},
            {QStringLiteral("NAMA"), d.s("cus_nm")}};
}

// The place and date line, a space and the boxed signature row of buyer and sales person;
// drawn so that it ends at `dasar`. Its top.
qreal kolomTtd(Kanvas &k, const DataSpr &d, qreal x, qreal w, qreal dasar, qreal jarak, qreal garisKotak, bool kurung,
               const QList<int> &lebar)
{
    // The box reaches from `dasar` - 88 down to `dasar`. The date line is then placed upwards from
    // the box's top, so the foot stays put whatever the content above it does.
    constexpr qreal tinggiTtd = 70 + 18;
    const QFont f = k.font(9);
    const qreal hBaris = k.tinggi(f);
    const QRectF kotak(x, dasar - tinggiTtd, w, tinggiTtd);
    k.bingkai(kotak, garisKotak);
    tandaTangan(k, kotak, {{QStringLiteral("KONSUMEN"), d.s("cus_nm")}, {QStringLiteral("MARKETING"), d.s("mrk_nm")}},
                kurung, lebar);
    // The date line ends `jarak` above the box. Its top is returned so that a caller can stack
    // something over it, as halaman2Kwl does with the note.
    const qreal atas = kotak.top() - jarak - hBaris;
    k.teks(QRectF(x, atas, w, hBaris), tempatTanggal(d), f, Qt::AlignLeft | Qt::AlignVCenter);
    return atas;
}

} // namespace

void halaman2(Kanvas &k, const DataSpr &d, const std::optional<QImage> &gambar)
{
    // The upper part runs down the page with `y` as the cursor, each piece adding its height; the
    // foot is placed from the bottom edge and does not depend on `y`.
    k.bingkai(QRectF(0, 0, lebarIsi, tinggiIsi), garisTebal);
    qreal y = 12;
    logo(k, QRectF((lebarIsi - 150) / 2, y, 150, 40), d, gambar);
    y += 40 + 12;
    y += pitaJudul(k, y, garisTipis);

    // The info box at the right.
    y += 14;
    const qreal lebarInfo = 230, xInfo = lebarIsi - tepi - lebarInfo;
    const qreal atasInfo = y;
    // Each row draws its own lower rule, so afterwards the box lacks just the top rule and the two
    // sides. The sides have to wait for the loop, because the wrapped values decide where `y`
    // ends.
    for (const auto &[label, nilai] : isiInfo(d))
        y += barisInfo(k, xInfo, y, lebarInfo, 70, label, nilai, true);
    k.garisH(xInfo, xInfo + lebarInfo, atasInfo, garisTipis);
    k.garisV(xInfo, atasInfo, y, garisTipis);
    k.garisV(xInfo + lebarInfo, atasInfo, y, garisTipis);

    y += 30;
    const QList<BarisJadwalSpr> baris = d.nonStandar();
    const qreal lebarTabel = lebarIsi - 2 * tepi;
    if (baris.isEmpty()) {
        const QFont f = k.font(8);
        k.teks(QRectF(tepi, y + 80, lebarTabel, k.tinggi(f)), QStringLiteral("Tidak ada jadwal pembayaran"), f,
               Qt::AlignCenter);
    } else {
        tabelJadwal(k, tepi, y, lebarTabel, baris);
    }

    // The foot: the note at the left, the signatures at the right, 60 pt above the frame's edge.
    const qreal dasar = tinggiIsi - bawah;
    constexpr qreal lebarTtd = 260;
    // The note gets what the signatures leave: the table's width less 260 for them and a gap of
    // 24.
    const qreal lebarCatatan = lebarTabel - 24 - lebarTtd;
    kolomTtd(k, d, lebarIsi - tepi - lebarTtd, lebarTtd, dasar, 8, garisTipis, true, {});
    // The note is anchored by its bottom, 8 above the bottom of the signature box, so its height
    // is needed before it is drawn. Both calls must get the same width, or the wrapping and thus
    // the height would differ.
    catatan(k, tepi, dasar - 8 - catatanTinggi(k, lebarCatatan), lebarCatatan);
}

void halaman2Kwl(Kanvas &k, const DataSpr &d, const std::optional<QImage> &gambar)
{
    k.bingkai(QRectF(0, 0, lebarIsi, tinggiIsi), garisTebal);
    qreal y = 14;
    logo(k, QRectF((lebarIsi - 150) / 2, y, 150, 44), d, gambar);
    y += 44 + 14;
    y += pitaJudul(k, y, 1.6);
    y += 12;

    // Totals per kind at the left, the info box at the right.
    constexpr qreal lebarKiri = 236;
    const QFont f = k.font(8), tebal = k.font(8, true);
    const qreal h = k.tinggi(f);
    qreal yKiri = y;
    // Writes one line in three columns of 150, 22 and 236 - 172 = 64, then moves `yKiri` down. The
    // cursor is captured by reference, so the order of calls is the order on paper.
    const auto barisBiaya = [&](const QString &nama, const QString &rp, double jumlah, bool kuat) {
        const QFont &g = kuat ? tebal : f;
        k.teks(QRectF(tepi, yKiri, 150, h), nama, g, Qt::AlignLeft | Qt::AlignVCenter);
        k.teks(QRectF(tepi + 150, yKiri, 22, h), rp, g, Qt::AlignLeft | Qt::AlignVCenter);
        k.teks(QRectF(tepi + 172, yKiri, lebarKiri - 172, h), angkaSpr(jumlah), g, Qt::AlignRight | Qt::AlignVCenter);
        yKiri += h + 2.5;
    };
    double total = 0;
    const QList<TotalBiayaSpr> rincian = d.rincianNonStandar();
    for (qsizetype i = 0; i < rincian.size(); ++i) {
        barisBiaya(QString::number(i + 1) + u' ' + rincian.at(i).nama, QStringLiteral(": Rp."), rincian.at(i).jumlah,
                   false);
        total += rincian.at(i).jumlah;
    }
    // Drawn even when there are no kinds of fee; the total is then 0.
    barisBiaya(QStringLiteral("    TOTAL BIAYA NON STANDARD"), QStringLiteral("Rp."), total, true);

    const qreal xInfo = tepi + lebarKiri + 18, lebarInfo = lebarIsi - tepi - xInfo;
    // The two columns start at the same `y` but grow separately. The tables below start under
    // whichever ends lower.
    qreal yInfo = y;
    const QList<QPair<QString, QString>> info = isiInfo(d);
    // The last row gets no lower rule, because the heavier frame drawn after the loop runs along
    // that edge.
    for (qsizetype i = 0; i < info.size(); ++i)
        yInfo += barisInfo(k, xInfo, yInfo, lebarInfo, 90, info.at(i).first, info.at(i).second, i + 1 < info.size());
    k.bingkai(QRectF(xInfo, y, lebarInfo, yInfo - y), garisTebal);

    // The fees in two tables, the first half (rounded up) at the left, numbered across both.
    y = std::max(yKiri, yInfo) + 18;
    const QList<BarisJadwalSpr> baris = d.nonStandar();
    // Seven rows give (7 + 1) / 2 = 4, so 1 to 4 stand at the left and 5 to 7 at the right. With a
    // single row the right table holds just its heading.
    const qsizetype kiri = (baris.size() + 1) / 2;
    constexpr qreal lebarTabel = 236;
    // The number column is fixed at 30 and the other 206 are split 3 to 2.6, about 110.4 and 95.6,
    // so the columns add up to the table's 236.
    const QList<qreal> kolom{30, (lebarTabel - 30) * 3.0 / 5.6, (lebarTabel - 30) * 2.6 / 5.6};
    // Takes rows from `dari` up to but not including `sampai`. The number comes from the index in
    // the full list, which is why the right table carries on counting.
    const auto isiTabel = [&](qsizetype dari, qsizetype sampai) {
        QList<QList<SelTabel>> t{{{QStringLiteral("No"), Qt::AlignHCenter, true},
                                  {QStringLiteral("Jth. Tempo"), Qt::AlignHCenter, true},
                                  {QStringLiteral("Nominal"), Qt::AlignHCenter, true}}};
        for (qsizetype i = dari; i < sampai; ++i)
            t.append({{QString::number(i + 1), Qt::AlignHCenter, false},
                      {tglSpr(baris.at(i).tanggal), Qt::AlignLeft, false},
                      {angkaSpr(baris.at(i).jumlah), Qt::AlignRight, false}});
        return t;
    };
    tabel(k, tepi, y, kolom, isiTabel(0, kiri), garisTebal, 8, false);
    tabel(k, lebarIsi - tepi - lebarTabel, y, kolom, isiTabel(kiri, baris.size()), garisTebal, 8, false);

    // The foot: signatures 60 pt above the frame's edge, the note 22 pt above them.
    const qreal dasar = tinggiIsi - bawah;
    const qreal lebarKolom = (lebarIsi - 2 * tepi) * 63 / 100;
    // Here the note stands above the signatures instead of beside them, so the returned top of the
    // date line is its reference.
    const qreal atasTtd =
        kolomTtd(k, d, lebarIsi - tepi - lebarKolom, lebarKolom, dasar, 10, garisTebal, false, {5, 2});
    constexpr qreal lebarCatatan = 260;
    catatan(k, tepi, atasTtd - 22 - catatanTinggi(k, lebarCatatan), lebarCatatan);
}

} // namespace lotwise::spr
