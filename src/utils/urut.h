#pragma once

// Sorting of list and report tables: the sort state of a table (UrutTabel), the one comparison
// rule every table uses (bandingUrut), the sort value read from a cell text (nilaiUrutTeks), the
// natural order of codes (TeksAlami), the stable sort (urutkan) and the short money text of
// report screens (rupiahRingkas). No widgets here, so list screens and benchmarks share it.
//
//   UrutTabel urut;                          // no sort: the source order
//   urut = urut.klik(2);                     // column 2 ascending, then descending, then none
//   auto tampil = urutkan(baris, urut, [](const Baris &b, const QVariant &k) -> NilaiUrut {
//       return nilaiUrutTeks(b.sel[k.toInt()]);
//   });

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <algorithm>
#include <utility>
#include <variant>
#include <vector>

namespace lotwise {

// A text ordered naturally: runs of ASCII digits compare as numbers (A2 < A10, A7 == A007),
// other runs by code units, case-sensitively. Callers wrap the upper-cased text of codes.
struct TeksAlami {
    QString teks;

    // Negative, zero or positive as this text sorts before, with or after `lain`.
    int compareTo(const TeksAlami &lain) const;

    friend bool operator==(const TeksAlami &a, const TeksAlami &b) { return a.compareTo(b) == 0; }
    friend bool operator<(const TeksAlami &a, const TeksAlami &b) { return a.compareTo(b) < 0; }
};

// The sort value of one item in one column. monostate is the absent value (always sorted
// last); bool counts as a number (true 1, false 0); QDate and QDateTime are dates.
using NilaiUrut = std::variant<std::monostate, bool, qint64, double, QDate, QDateTime, QString, TeksAlami>;

// Whether the value is the absent one.
inline bool kosong(const NilaiUrut &v)
{
    return std::holds_alternative<std::monostate>(v);
}

// Negative, zero or positive as a sorts before, with or after b. Absent values come last in
// both directions; otherwise numbers before dates before texts, texts by their lower-cased
// forms, and `turun` reverses the result.
int bandingUrut(const NilaiUrut &a, const NilaiUrut &b, bool turun = false);

// The sort value of a cell text: absent for "", "–", "—" and "-"; a date for a leading
// dd/mm/yyyy; a number for amounts ("Rp 1.250.000", "1,3 jt", "2,50 M", "12,5%"); else the
// text in lower case.
NilaiUrut nilaiUrutTeks(const QString &teks);

// The short money text: "999.999", "1,3 jt", "2,50 M", "-1,5 jt".
QString rupiahRingkas(qint64 n);

// The sort state of a table: the sorted column's key (invalid: no sort) and the direction.
// Keys compare by value; report tables use column indexes.
struct UrutTabel {
    QVariant kolom;
    bool turun = false;

    bool adaKolom() const { return kolom.isValid(); }
    // Whether `k` is the sorted column.
    bool aktif(const QVariant &k) const { return kolom.isValid() && kolom == k; }
    // The state after a click on column k: ascending, then descending, then no sort.
    UrutTabel klik(const QVariant &k) const;

    friend bool operator==(const UrutTabel &a, const UrutTabel &b)
    {
        return a.turun == b.turun && a.kolom.isValid() == b.kolom.isValid() && a.kolom == b.kolom;
    }
};

namespace urut_detail {
// A sort value with its text already lower-cased, for the prepared pairs of urutkan.
NilaiUrut siapkan(NilaiUrut v);
// bandingUrut of two prepared values.
int bandingSiap(const NilaiUrut &a, const NilaiUrut &b, bool turun);
} // namespace urut_detail

// The items of `daftar` in the order `urut` asks for. `nilai(item, urut.kolom)` gives an item's
// sort value and runs once per item. Equal values keep their source order in both directions.
// Without a sort column `daftar` itself is returned (shared, not copied).
template <class T, class F> QList<T> urutkan(const QList<T> &daftar, const UrutTabel &urut, F &&nilai)
{
    if (!urut.adaKolom())
        return daftar;
    // Each item's value is computed once; the positions are sorted, the values stay in place.
    std::vector<NilaiUrut> nilaiItem;
    nilaiItem.reserve(static_cast<std::size_t>(daftar.size()));
    for (const T &item : daftar)
        nilaiItem.push_back(urut_detail::siapkan(NilaiUrut(nilai(item, urut.kolom))));
    std::vector<qsizetype> posisi(nilaiItem.size());
    for (std::size_t i = 0; i < posisi.size(); ++i)
        posisi[i] = qsizetype(i);
    const bool turun = urut.turun;
    std::sort(posisi.begin(), posisi.end(), [&nilaiItem, turun](qsizetype a, qsizetype b) {
        const int c = urut_detail::bandingSiap(nilaiItem[std::size_t(a)], nilaiItem[std::size_t(b)], turun);
        return c != 0 ? c < 0 : a < b;
    });
    QList<T> hasil;
    hasil.reserve(daftar.size());
    for (qsizetype p : posisi)
        hasil.append(daftar.at(p));
    return hasil;
}

} // namespace lotwise
