/*
 * Sorts, searches, totals and words the list of contracts and the list of bookings ready for one,
 * and brings the payment schedules of both into one row type. The functions are free and mostly
 * take a list and return a new one; only hitungTerbayar writes into the caller's list. A search is
 * split by kataCari and matched by cocokKata against lower-case text. Column sorting goes through
 * the nilaiUrut functions, where std::monostate stands for "no value". Money is summed through
 * tambahAman, so a total stops at the limit of qint64 instead of wrapping.
 */
#include "models/kontrak_daftar.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

#include "utils/format.h"

namespace lotwise {

namespace {

// a + b, held to the range of qint64.
qint64 tambahAman(qint64 a, qint64 b)
{
    // The builtin reports overflow by returning true. That can only happen when both numbers have
    // the same sign, so the sign of b tells which limit was passed: the largest value plus 1 stays
    // the largest value.
    qint64 hasil = 0;
    if (!__builtin_add_overflow(a, b, &hasil))
        return hasil;
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

// Keeps an empty cell apart from a text, so that the sorting can treat it as missing instead of as
// the smallest text.
NilaiUrut teksAtauKosong(const QString &teks)
{
    if (teks.isEmpty())
        return std::monostate{};
    return teks;
}

} // namespace

// ---- the two lists

QList<KontrakRingkas> urutkanKontrak(QList<KontrakRingkas> daftar)
{
    // Each date is read once; the positions are sorted.
    std::vector<std::pair<std::optional<QDateTime>, qsizetype>> kunci;
    kunci.reserve(std::size_t(daftar.size()));
    for (qsizetype i = 0; i < daftar.size(); ++i)
        kunci.emplace_back(daftar.at(i).tanggal(), i);
    // Newest first, with undated contracts at the end. When both dates are missing neither goes
    // before the other, which the sort needs for a consistent order; being stable, it then keeps
    // their incoming order.
    std::stable_sort(kunci.begin(), kunci.end(), [](const auto &a, const auto &b) {
        if (!a.first || !b.first)
            return a.first.has_value() && !b.first.has_value();
        return *b.first < *a.first;
    });
    QList<KontrakRingkas> hasil;
    hasil.reserve(daftar.size());
    // Each position occurs once, so no element is read after it was moved out. The list is this
    // function's own parameter, taken by value, so the caller's list is untouched.
    for (const auto &k : kunci)
        hasil.append(std::move(daftar[k.second]));
    return hasil;
}

QList<BookingSiapKontrak> urutkanSiapKontrak(QList<BookingSiapKontrak> daftar)
{
    std::vector<std::pair<std::optional<QDateTime>, qsizetype>> kunci;
    kunci.reserve(std::size_t(daftar.size()));
    for (qsizetype i = 0; i < daftar.size(); ++i)
        kunci.emplace_back(daftar.at(i).tanggal(), i);
    // The reverse of the contract list: undated bookings come first, then the oldest. 3 March, no
    // date, 1 March becomes no date, 1 March, 3 March.
    std::stable_sort(kunci.begin(), kunci.end(), [](const auto &a, const auto &b) {
        if (!a.first || !b.first)
            return !a.first.has_value() && b.first.has_value();
        return *a.first < *b.first;
    });
    QList<BookingSiapKontrak> hasil;
    hasil.reserve(daftar.size());
    for (const auto &k : kunci)
        hasil.append(std::move(daftar[k.second]));
    return hasil;
}

QStringList kataCari(const QString &cari)
{
    // Any white space, the non-breaking and wide blanks of pasted text included.
    static const QRegularExpression spasi(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    // Lower case here must go with lower case in the searched texts. "  Blok A " gives "blok" and
    // "a"; blanks alone give an empty list, which the filters take as no search.
    return cari.toLower().split(spasi, Qt::SkipEmptyParts);
}

// Each word may stand anywhere in the text, in any order and inside a longer word. The comparison
// is case-sensitive, so both sides must be in lower case already; an empty word list matches
// everything.
bool cocokKata(const QString &teks, const QStringList &kata)
{
    return std::all_of(kata.cbegin(), kata.cend(), [&teks](const QString &k) { return teks.contains(k); });
}

QString teksCariSiap(const BookingSiapKontrak &b)
{
    // The blank between the fields keeps a search word from matching across two of them: block
    // "A1" and cluster "2" are not found by "a12".
    return QStringList{b.s("book_no"), b.s("cus_nm"), b.s("sprop_blok"), b.s("sprop_cluster"), b.s("cara_bayar")}
        .join(u' ')
        .toLower();
}

QList<KontrakRingkas> saringKontrak(const QList<KontrakRingkas> &daftar, const QString &cari)
{
    const QStringList kata = kataCari(cari);
    if (kata.isEmpty())
        return daftar;
    QList<KontrakRingkas> hasil;
    for (const KontrakRingkas &k : daftar)
        if (cocokKata(k.teksCari(), kata))
            hasil.append(k);
    return hasil;
}

// Prepares the search texts once, so that the filter below need not build them for each key press.
// Entry i belongs to contract i, so the result is only good for this list in this order.
QStringList teksCariKontrak(const QList<KontrakRingkas> &daftar)
{
    QStringList hasil;
    hasil.reserve(daftar.size());
    for (const KontrakRingkas &k : daftar)
        hasil.append(k.teksCari());
    return hasil;
}

// teksCari must come from the same list in the same order. Only the lengths are compared; when
// they differ, the texts are ignored and built anew by the other overload.
QList<KontrakRingkas> saringKontrak(const QList<KontrakRingkas> &daftar, const QStringList &teksCari,
                                    const QString &cari)
{
    const QStringList kata = kataCari(cari);
    if (kata.isEmpty() || teksCari.size() != daftar.size())
        return kata.isEmpty() ? daftar : saringKontrak(daftar, cari);
    QList<KontrakRingkas> hasil;
    for (qsizetype i = 0; i < daftar.size(); ++i)
        if (cocokKata(teksCari.at(i), kata))
            hasil.append(daftar.at(i));
    return hasil;
}

QList<BookingSiapKontrak> saringSiapKontrak(const QList<BookingSiapKontrak> &daftar, const QString &cari)
{
    const QStringList kata = kataCari(cari);
    if (kata.isEmpty())
        return daftar;
    QList<BookingSiapKontrak> hasil;
    for (const BookingSiapKontrak &b : daftar)
        if (cocokKata(teksCariSiap(b), kata))
            hasil.append(b);
    return hasil;
}

RingkasanKontrak ringkasanKontrak(const QList<KontrakRingkas> &daftar)
{
    RingkasanKontrak r;
    r.jumlah = daftar.size();
    for (const KontrakRingkas &k : daftar) {
        // Counts any payment method with KPR somewhere in its name, in upper or lower case.
        if (k.caraBayar().toUpper().contains(QLatin1String("KPR")))
            ++r.kpr;
        r.terbayar = tambahAman(r.terbayar, k.terbayar());
        r.total = tambahAman(r.total, k.total());
    }
    return r;
}

// True as soon as one contract lacks the server's paid amount, so the payment data is needed only
// then. An empty list needs none.
bool perluHitungTerbayar(const QList<KontrakRingkas> &daftar)
{
    return std::any_of(daftar.cbegin(), daftar.cend(), [](const KontrakRingkas &k) { return !k.adaTerbayarServer(); });
}

void hitungTerbayar(QList<KontrakRingkas> &daftar, const DataBayar &data)
{
    // Contracts for which the server sent a paid amount are left as they are.
    for (KontrakRingkas &k : daftar)
        if (!k.adaTerbayarServer())
            k.dibayarHitung = data.dibayar(k.nomor(), k.s("book_id"));
}

NilaiUrut nilaiUrutKontrak(const KontrakRingkas &k, int kolom)
{
    // The numbers are the table's column positions and must follow its order. Total and percent
    // are returned as numbers, because as text "1000" would sort before "900".
    switch (kolom) {
    case 0:
        return teksAtauKosong(k.nomor());
    case 1:
        return teksAtauKosong(k.konsumen());
    case 2:
        return teksAtauKosong(k.blok());
    case 3:
        return teksAtauKosong(k.caraBayar());
    case 4:
        return k.total();
    case 5:
        return k.persenBayar();
    case 6:
        return teksAtauKosong(k.statusLabel());
    default:
        return std::monostate{};
    }
}

NilaiUrut nilaiUrutSiapKontrak(const BookingSiapKontrak &b, int kolom, const QDate &hariIni)
{
    switch (kolom) {
    case 0:
        return teksAtauKosong(b.nomor());
    case 1:
        return teksAtauKosong(b.s("cus_nm"));
    case 2:
        return teksAtauKosong(b.s("sprop_blok"));
    case 3:
        return teksAtauKosong(b.s("cara_bayar"));
    case 4:
        return b.harga();
    case 5:
        // The optional is unwrapped so that a booking without a date gives "no value" and not an
        // age of 0 days.
        if (const std::optional<qint64> umur = umurBooking(b.tanggal(), hariIni))
            return *umur;
        return std::monostate{};
    default:
        return std::monostate{};
    }
}

std::optional<qint64> umurBooking(const std::optional<QDateTime> &tanggal, const QDate &hariIni)
{
    // Counts calendar days and ignores the time: 1 March 23:00 to 2 March is 1. A date after
    // hariIni gives a negative age.
    if (!tanggal || !tanggal->isValid())
        return std::nullopt;
    return tanggal->date().daysTo(hariIni);
}

// ---- percents

QString teksPersenBayar(double persen)
{
    // Must come before the rounding: NaN passes through clamp unchanged, and llround gives no
    // defined result for it. The clamp then keeps large values within qint64. Halves round away
    // from zero, so 49.5 shows as "50%".
    if (!std::isfinite(persen))
        persen = 0;
    return QString::number(qint64(std::llround(std::clamp(persen, -1e15, 1e15)))) + u'%';
}

QString teksPersenJadwal(double persen)
{
    if (!std::isfinite(persen) || persen == 0)
        return {};
    // One decimal at most; a value that rounds to a whole number shows none.
    const double satuDesimal = std::round(std::clamp(persen, -1e15, 1e15) * 10) / 10;
    // 33.333 becomes 33.3 and shows as "33.3%"; 19.96 becomes 20.0 and shows as "20%". The test
    // runs on the rounded value, since 19.96 itself is not whole.
    if (satuDesimal == std::floor(satuDesimal))
        return QString::number(qint64(satuDesimal)) + u'%';
    return QString::number(satuDesimal, 'f', 1) + u'%';
}

// ---- schedules

QList<BarisJadwal> jadwalBooking(const BookingDetail &detail)
{
    QList<BarisJadwal> hasil;
    hasil.reserve(detail.jadwalPembayaranCicilan.size());
    for (const TerminDetail &t : detail.jadwalPembayaranCicilan) {
        BarisJadwal b;
        b.termin = t.termin;
        b.jenis = t.jenis;
        if (t.tanggal)
            b.jatuhTempo = t.tanggal->date();
        b.persen = t.persen;
        // The booking's row amount is the term's subtotal, whereas jadwalKontrak takes the term's
        // nominal.
        b.nominal = t.subtotal;
        hasil.append(b);
    }
    return hasil;
}

QList<BarisJadwal> jadwalKontrak(const KontrakDetail &detail)
{
    QList<BarisJadwal> hasil;
    hasil.reserve(detail.jadwal.size());
    for (const TerminKontrak &t : detail.jadwal) {
        BarisJadwal b;
        b.termin = t.termin;
        b.jenis = t.jenis;
        // Without a date the due date stays unset, which nilaiUrutJadwal turns into "no value".
        if (t.tanggal)
            b.jatuhTempo = t.tanggal->date();
        b.persen = t.persen;
        b.nominal = t.nominal;
        hasil.append(b);
    }
    return hasil;
}

qint64 totalJadwal(const QList<BarisJadwal> &jadwal)
{
    qint64 total = 0;
    for (const BarisJadwal &b : jadwal)
        total = tambahAman(total, b.nominal);
    return total;
}

NilaiUrut nilaiUrutJadwal(const BarisJadwal &b, int kolom, bool sempit)
{
    // The return type is spelled out because the two branches return different types, which a
    // lambda could not deduce.
    const auto tempo = [&b]() -> NilaiUrut {
        if (b.jatuhTempo)
            return *b.jatuhTempo;
        return std::monostate{};
    };
    // The narrow table has three columns, so the same index means another field: column 2 is the
    // amount here and the due date in the wide table.
    if (sempit) {
        switch (kolom) {
        case 0:
            return b.termin;
        case 1:
            return tempo();
        case 2:
            return b.nominal;
        default:
            return std::monostate{};
        }
    }
    switch (kolom) {
    case 0:
        return b.termin;
    case 1:
        return teksAtauKosong(b.jenis);
    case 2:
        return tempo();
    case 3:
        return b.persen;
    case 4:
        return b.nominal;
    default:
        return std::monostate{};
    }
}

QList<BarisJadwal> urutkanJadwal(const QList<BarisJadwal> &jadwal, const UrutTabel &urut, bool sempit)
{
    // `sempit` must describe the layout in which the column was chosen, or the rows are sorted by
    // another field.
    return urutkan(jadwal, urut,
                   [sempit](const BarisJadwal &b, const QVariant &k) { return nilaiUrutJadwal(b, k.toInt(), sempit); });
}

// ---- the new contract

RingkasanPratinjau ringkasanPratinjau(const BookingDetail &detail)
{
    RingkasanPratinjau r;
    r.hargaStandar = detail.n("book_nom_jual");
    // A discount is stored negative, so 5000000 becomes -5000000. Discount and tax are set only
    // when above zero, while "book_nom_disc2" may have either sign and is kept as it is.
    if (const qint64 diskon = detail.n("book_disc"); diskon > 0)
        r.diskon = -diskon;
    if (const qint64 ppn = detail.n("book_ppn"); ppn > 0)
        r.ppn = ppn;
    if (const qint64 lain = detail.n("book_nom_disc2"); lain != 0)
        r.lain = lain;
    r.bookingFee = detail.n("book_nom");
    r.totalJadwal = totalJadwal(jadwalBooking(detail));
    return r;
}

QString teksKonfirmasiKontrak(const BookingSiapKontrak &b, const QDate &tanggal)
{
    // All four values are filled in by one arg call, so a "%2" inside a customer's name is not
    // taken for a placeholder.
    return QStringLiteral("Kontrak (PPJB) untuk %1 — unit %2, booking %3 — akan dibuat di Kavera dengan tanggal %4.")
        .arg(b.s("cus_nm"), b.s("sprop_blok"), b.nomor(), tanggalPanjang(tanggal));
}

QString subjudulPratinjau(const BookingSiapKontrak &b)
{
    // Empty parts are not skipped, so a missing block still leaves its separator.
    return QStringList{b.nomor(), b.s("cus_nm"), b.s("sprop_blok")}.join(QStringLiteral("  ·  "));
}

QString pesanKontrakDibuat(const QString &nomor, const QString &pesan)
{
    return nomor + QStringLiteral(" — ") + pesan;
}

QString teksNomorKontrak(KeadaanNomor keadaan, const QString &nomor)
{
    switch (keadaan) {
    case KeadaanNomor::memuat:
        return QStringLiteral("Memuat…");
    case KeadaanNomor::ada:
        // The number can be empty even when it was fetched; the text then says that it is made
        // automatically.
        return nomor.isEmpty() ? QStringLiteral("(dibuat otomatis)") : nomor;
    case KeadaanNomor::gagal:
        return QStringLiteral("Tidak dapat diambil");
    }
    // Reached only with a value outside the three states. The switch has no default, so the
    // compiler can warn when a state is added.
    return {};
}

} // namespace lotwise
