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
