#include "utils/hitung.h"

#include <cmath>

namespace lotwise {

std::optional<qint64> jumlahCek(std::initializer_list<qint64> angka)
{
    qint64 s = 0;
    for (const qint64 n : angka) {
        const std::optional<qint64> t = tambahCek(s, n);
        if (!t)
            return std::nullopt;
        s = *t;
    }
    return s;
}

qint64 selisihAman(std::initializer_list<qint64> tambah, std::initializer_list<qint64> kurang)
{
    // Fewer than 2^63 terms of at most 2^63 each fit in 128 bits.
    __extension__ using Lebar = __int128;
    Lebar s = 0;
    for (const qint64 n : tambah)
        s += n;
    for (const qint64 n : kurang)
        s -= n;
    if (s > Lebar(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    if (s < Lebar(std::numeric_limits<qint64>::min()))
        return std::numeric_limits<qint64>::min();
    return qint64(s);
}

qint64 rupiahDariSen(qint64 sen)
{
    // The magnitude as unsigned, so that the smallest qint64 has one too.
    const bool negatif = sen < 0;
    const quint64 besar = negatif ? 0 - quint64(sen) : quint64(sen);
    const quint64 rupiah = besar / 100 + (besar % 100 >= 50 ? 1 : 0);
    return negatif ? -qint64(rupiah) : qint64(rupiah);
}

qint64 JumlahSen::sen() const
{
    if (_s > Lebar(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    if (_s < Lebar(std::numeric_limits<qint64>::min()))
        return std::numeric_limits<qint64>::min();
    return qint64(_s);
}

qint64 JumlahSen::rupiah() const
{
    return rupiahDariSen(sen());
}

std::optional<qint64> bulatCek(double x)
{
    // 2^63 is exact in a double; every double below it in magnitude rounds into range.
    constexpr double batas = 9223372036854775808.0;
    if (!std::isfinite(x))
        return std::nullopt;
    const double r = std::round(x);
    if (r >= batas || r < -batas)
        return std::nullopt;
    return static_cast<qint64>(r);
}

} // namespace lotwise
