/*
 * Reads the time through one replaceable function kept in a function-local static, so the date and
 * the time come from the same clock.
 */
#include "utils/jam.h"

#include <utility>

namespace lotwise {

namespace {

std::function<QDateTime()> &jamUji()
{
    static std::function<QDateTime()> j;
    return j;
}

} // namespace

QDateTime jam::sekarang()
{
    const std::function<QDateTime()> &j = jamUji();
    return j ? j() : QDateTime::currentDateTime();
}

QDate jam::hariIni()
{
    return sekarang().date();
}

void jam::aturUji(std::function<QDateTime()> j)
{
    jamUji() = std::move(j);
}

} // namespace lotwise
