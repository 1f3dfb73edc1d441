/*
 * Holds a field's text and calls its listeners in the order they were added, either through
 * setTeks, which copy assignment shares, or through move assignment, which does its own
 * comparison.
 */
#include "models/teks_isian.h"

namespace lotwise {

TeksIsian &TeksIsian::operator=(const TeksIsian &lain)
{
    if (this != &lain)
        setTeks(lain._teks);
    return *this;
}

TeksIsian &TeksIsian::operator=(TeksIsian &&lain) noexcept
{
    if (this != &lain) {
        // Compared before the move, because afterwards the old text is gone.
        const bool beda = _teks != lain._teks;
        _teks = std::move(lain._teks);
        if (beda)
            beriTahu();
    }
    return *this;
}

void TeksIsian::setTeks(const QString &teks)
{
    if (teks == _teks)
        return;
    _teks = teks;
    beriTahu();
}

int TeksIsian::dengar(std::function<void()> pendengar)
{
    // Keys count up and are not reused, so a stale key removes nothing.
    const int kunci = _kunciBerikut++;
    _pendengar.append({kunci, std::move(pendengar)});
    return kunci;
}

void TeksIsian::berhentiDengar(int kunci)
{
    _pendengar.removeIf([kunci](const auto &p) { return p.first == kunci; });
}

void TeksIsian::beriTahu()
{
    // A copy, so that a listener may add or remove listeners.
    const auto semua = _pendengar;
    for (const auto &p : semua)
        if (p.second)
            p.second();
}

} // namespace lotwise
