#pragma once

#include <QtGlobal>

#include <initializer_list>
#include <limits>
#include <optional>

namespace lotwise {

// Arithmetic on whole rupiah that came from outside (Kavera's rows, drafts, typed texts): the
// result of a sum, a difference or a product that would leave qint64 is reported, never
// wrapped. The checked forms give nothing then; the saturating forms hold the result at the
// end of qint64 it ran past, for sums whose size is checked afterwards.

// a + b, a − b, a × b; nothing when the result does not fit in qint64.
inline std::optional<qint64> tambahCek(qint64 a, qint64 b)
{
    qint64 hasil = 0;
    if (__builtin_add_overflow(a, b, &hasil))
        return std::nullopt;
    return hasil;
}
inline std::optional<qint64> kurangCek(qint64 a, qint64 b)
{
    qint64 hasil = 0;
    if (__builtin_sub_overflow(a, b, &hasil))
        return std::nullopt;
    return hasil;
}
inline std::optional<qint64> kaliCek(qint64 a, qint64 b)
{
    qint64 hasil = 0;
    if (__builtin_mul_overflow(a, b, &hasil))
        return std::nullopt;
    return hasil;
}

// The same, held at the end of qint64 instead of overflowing.
inline qint64 tambahAman(qint64 a, qint64 b)
{
    if (const std::optional<qint64> h = tambahCek(a, b))
        return *h;
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}
inline qint64 kurangAman(qint64 a, qint64 b)
{
    if (const std::optional<qint64> h = kurangCek(a, b))
        return *h;
    return b < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}
inline qint64 kaliAman(qint64 a, qint64 b)
{
    if (const std::optional<qint64> h = kaliCek(a, b))
        return *h;
    return (a < 0) == (b < 0) ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

// The sum of amounts, nothing as soon as a partial sum leaves qint64.
std::optional<qint64> jumlahCek(std::initializer_list<qint64> angka);

// The sum of `tambah` less the sum of `kurang`, worked out exactly and held at the end of qint64
// only when the true result lies beyond it: no partial sum is cut on the way, so a large term
// that a later one takes back leaves the exact result (max − 0 + (−5 − max) gives −5).
qint64 selisihAman(std::initializer_list<qint64> tambah, std::initializer_list<qint64> kurang);

// What is still owed on one term or bill: a remainder is owed from Rp 1 up; less (a few sen,
// nothing, an overpayment) counts as paid.
constexpr bool masihTerutang(qint64 sisaRupiah)
{
    return sisaRupiah >= 1;
}
constexpr bool masihTerutangSen(qint64 sisaSen)
{
    return masihTerutang(sisaSen / 100);
}
// The remainder as it counts towards what is owed: itself when owed, else 0.
constexpr qint64 sisaTerutang(qint64 sisaRupiah)
{
    return masihTerutang(sisaRupiah) ? sisaRupiah : 0;
}

// Whole rupiah of an amount in sen, halves away from zero: 150 gives 2, -150 gives -2, 149 gives 1.
qint64 rupiahDariSen(qint64 sen);

// A sum of amounts in sen, worked out exactly whatever the order and size of its terms, and held
// at the ends of qint64 only when read: a day's receipts are summed in sen and rounded to whole
// rupiah once, so that several payments of x,50 do not each add half a rupiah.
class JumlahSen {
public:
    void tambah(qint64 sen) { _s += sen; }
    qint64 sen() const;    // held at the ends of qint64
    qint64 rupiah() const; // rupiahDariSen(sen())

private:
    // Fewer than 2^63 terms of at most 2^63 each fit in 128 bits.
    __extension__ using Lebar = __int128;
    Lebar _s = 0;
};

// A real number's whole part as qint64 after rounding (halves away from zero), nothing for
// NaN, the infinities and values beyond qint64.
std::optional<qint64> bulatCek(double x);

} // namespace lotwise
