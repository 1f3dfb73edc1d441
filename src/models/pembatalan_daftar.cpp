/*
 * Builds one index entry per loaded cancellation, then filters, sorts and totals the list from
 * those entries alone. Rows travel as positions: saringBatal picks them, urutkanBatal reorders
 * them, ringkasanBatal adds them up and barisDi turns them back into records. A position means the
 * same row only while the index and the list come from the same load in the same order. No state
 * is kept between calls; the rest works out and words the amounts and percents of a single
 * cancellation.
 */
#include "models/pembatalan_daftar.h"

#include <QSet>

#include <algorithm>
#include <cmath>

#include "models/kontrak_daftar.h"
#include "utils/format.h"
#include "utils/hitung.h"

namespace lotwise {

namespace {

NilaiUrut teksAtauKosong(const QString &teks)
{
    if (teks.isEmpty())
        return std::monostate{};
    return teks;
}

} // namespace

// ---- numbers

QString angkaRingkas(double x)
{
    // Must come before the whole-number test: infinity equals its own trunc and would be printed
    // as a word.
    if (!std::isfinite(x))
        return QStringLiteral("0");
    // Every double from 2^52 on is whole, so the rounding below never meets a huge value.
    if (std::trunc(x) == x)
        return x == 0 ? QStringLiteral("0") : QString::number(x, 'f', 0);
    // Two decimals, rounded from the exact value of x (as a decimal printer does).
    QString teks = QString::number(x, 'f', 2);
    // The decimal point stops this loop, so zeros of the whole part survive: 100.001 prints as
    // "100.00", becomes "100." here and "100" below.
    while (teks.endsWith(u'0'))
        teks.chop(1);
    if (teks.endsWith(u'.'))
        teks.chop(1);
    // A small negative such as -0.001 can round to "-0.00", which the trimming leaves as "-0".
    if (teks == u"-0")
        return QStringLiteral("0");
    teks.replace(u'.', u',');
    return teks;
}

// ---- the money of one cancellation

qint64 diterimaBatal(const PembatalanPenjualan &p)
{
    return tambahAman(p.diterima(), p.diterimaTitipan());
}

qint64 potonganBatal(const PembatalanPenjualan &p)
{
    return tambahAman(p.potongan(), p.potonganTitipan());
}

qint64 dikembalikanBatal(const PembatalanPenjualan &p)
{
    return p.dikembalikan();
}

double persenPotonganBatal(const PembatalanPenjualan &p)
{
    const double x = baca::d(p.data, "uc_pot");
    // An unreadable percent becomes 0, which persenTampilBatal takes as not sent.
    return std::isfinite(x) ? x : 0;
}

std::optional<double> persenTampilBatal(const PembatalanPenjualan &p)
{
    if (p.potongan() < 1)
        return std::nullopt;
    if (const double x = persenPotonganBatal(p); x > 0)
        return x;
    // Funds below 1 give no percent, which also keeps the division away from zero. A deduction of
    // 250 from funds of 1000 gives 25.
    if (p.diterima() >= 1)
        return double(p.potongan()) * 100.0 / double(p.diterima());
    return std::nullopt;
}

std::optional<QString> teksPersenPotongan(const PembatalanPenjualan &p)
{
    if (const std::optional<double> x = persenTampilBatal(p))
        return angkaRingkas(*x) + u'%';
    return std::nullopt;
}

QString jenisBatal(const PembatalanPenjualan &p)
{
    return p.jenis() == QLatin1String("K") ? QStringLiteral("K") : QStringLiteral("B");
}

qint64 pengembalianRencana(qint64 diterima, qint64 titipan, qint64 potongan, qint64 potonganTitipan)
{
    // Only this planned figure stops at 0; dikembalikanBatal passes the row's own result on
    // unchanged.
    return std::max<qint64>(0, selisihAman({diterima, titipan}, {potongan, potonganTitipan}));
}

std::optional<QString> teksBagianPotongan(qint64 potongan, qint64 maks)
{
    if (potongan <= 0 || maks <= 0)
        return std::nullopt;
    return angkaRingkas(double(potongan) * 100.0 / double(maks)) + u'%';
}

// ---- the list

QList<IndeksBatal> indeksBatal(const QList<PembatalanPenjualan> &daftar)
{
    QList<IndeksBatal> hasil;
    hasil.reserve(daftar.size());
    for (const PembatalanPenjualan &p : daftar) {
        IndeksBatal i;
        i.teksCari = p.teksCari();
        if (const std::optional<QDateTime> t = p.t("uc_tgl"); t && t->isValid()) {
            // The local wall-clock time as a number (most dates come without a zone, and reading
            // them needs no time-zone look-up then); the day is that of the date as read.
            const QDateTime lokal = t->timeSpec() == Qt::LocalTime ? *t : t->toLocalTime();
            // For a date with a zone the two values can fall on different days: 23:00 UTC on 1
            // January, read on a machine at UTC+7, gives hari 1 January and a waktu of 06:00 on 2
            // January. The period filter uses hari, the sort uses waktu.
            i.hari = t->date();
            // A day has 86,400,000 ms, so the number orders by day first and by time within it:
            // one second into Julian day 2 is 172,801,000.
            i.waktu = lokal.date().toJulianDay() * 86'400'000 + lokal.time().msecsSinceStartOfDay();
        }
        i.kontrak = kontrakBatal(p);
        i.kategori = p.s("uc_ket");
        i.konsumen = p.s("cus_nm");
        i.referensi = p.s("no_reff").toUpper();
        i.diterima = diterimaBatal(p);
        i.potongan = potonganBatal(p);
        i.dikembalikan = dikembalikanBatal(p);
        // Undated rows are appended too, since entry k has to describe row k of daftar.
        hasil.append(std::move(i));
    }
    return hasil;
}

bool cocokBatal(const IndeksBatal &i, const SaringBatal &s, const QStringList &kata)
{
    if (s.dari || s.sampai) {
        if (!i.hari)
            return false;
        // Either end may be missing: with only dari set to 5 March, that day and all later ones
        // pass.
        if ((s.dari && *i.hari < *s.dari) || (s.sampai && *i.hari > *s.sampai))
            return false;
    }
    // Tests the flag and not the raw tran_jns, so a row of an unknown kind is found under "B", in
    // line with the tiles.
    if (!s.jenis.isEmpty() && s.jenis != (i.kontrak ? QLatin1String("K") : QLatin1String("B")))
        return false;
    // An empty text that is set differs from no category filter: it keeps just the rows without a
    // category.
    if (s.kategori && i.kategori != *s.kategori)
        return false;
    return cocokKata(i.teksCari, kata);
}

QList<qsizetype> saringBatal(const QList<IndeksBatal> &indeks, const SaringBatal &s)
{
    // The search is split once here and the words are reused for every row.
    const QStringList kata = kataCari(s.cari);
    QList<qsizetype> hasil;
    hasil.reserve(indeks.size());
    for (qsizetype i = 0; i < indeks.size(); ++i)
        if (cocokBatal(indeks.at(i), s, kata))
            hasil.append(i);
    return hasil;
}

QStringList kategoriBatal(const QList<IndeksBatal> &indeks)
{
    QSet<QString> ada;
    for (const IndeksBatal &i : indeks)
        if (!i.kategori.isEmpty())
            ada.insert(i.kategori);
    QStringList hasil(ada.cbegin(), ada.cend());
    // QSet has no dependable order, so without the sort the choices could change places between
    // runs.
    std::sort(hasil.begin(), hasil.end());
    return hasil;
}

RingkasanBatal ringkasanBatal(const QList<IndeksBatal> &indeks, const QList<qsizetype> &posisi)
{
    RingkasanBatal r;
    for (const qsizetype k : posisi) {
        // Skipped before anything is counted, so jumlah stays equal to booking plus kontrak.
        if (k < 0 || k >= indeks.size())
            continue;
        const IndeksBatal &i = indeks.at(k);
        ++r.jumlah;
        if (i.kontrak)
            ++r.kontrak;
        else
            ++r.booking;
        r.diterima = tambahAman(r.diterima, i.diterima);
        r.potongan = tambahAman(r.potongan, i.potongan);
        r.dikembalikan = tambahAman(r.dikembalikan, i.dikembalikan);
    }
    return r;
}

QString teksJenisRingkasan(const RingkasanBatal &r)
{
    return ribuan(r.booking) + QStringLiteral(" booking · ") + ribuan(r.kontrak) + QStringLiteral(" kontrak");
}

NilaiUrut nilaiUrutBatal(const IndeksBatal &i, int kolom)
{
    switch (kolom) {
    case 0:
        // The moment as a number: every dated row of the column compares alike, and faster
        // than local date-times do.
        if (i.hari)
            return i.waktu;
        return std::monostate{};
    case 1:
        return teksAtauKosong(i.konsumen);
    case 2:
        if (!i.referensi.isEmpty())
            return TeksAlami{i.referensi};
        return std::monostate{};
    case 3:
        return teksAtauKosong(i.kategori);
    case 4:
        // An amount of 0 is a real value and sorts as a number, unlike an empty text, which counts
        // as missing.
        return i.diterima;
    case 5:
        return i.potongan;
    case 6:
        return i.dikembalikan;
    default:
        return std::monostate{};
    }
}

QList<qsizetype> urutkanBatal(const QList<IndeksBatal> &indeks, const QList<qsizetype> &posisi, const UrutTabel &urut)
{
    return urutkan(posisi, urut, [&indeks](qsizetype k, const QVariant &kolom) -> NilaiUrut {
        if (k < 0 || k >= indeks.size())
            return std::monostate{};
        // toInt gives 0 for a column that is not a number, and 0 is the date column.
        return nilaiUrutBatal(indeks.at(k), kolom.toInt());
    });
}

QList<PembatalanPenjualan> barisDi(const QList<PembatalanPenjualan> &daftar, const QList<qsizetype> &posisi)
{
    QList<PembatalanPenjualan> hasil;
    hasil.reserve(posisi.size());
    // Positions outside the list are dropped, so the result can be shorter than posisi and entry n
    // need not belong to posisi[n].
    for (const qsizetype k : posisi)
        if (k >= 0 && k < daftar.size())
            hasil.append(daftar.at(k));
    return hasil;
}

} // namespace lotwise
