/*
 * Turns a written unit block into a fixed fee and, separately, tells from a project's code or name
 * whether the special deposit rules cover it. The block is first split into letters and a number,
 * and that pair is looked up in a constant table. The fee lookup does not check the project, so
 * combining the two answers is left to the caller.
 */
#include "models/titipan_qmt.h"

#include <QRegularExpression>

#include <array>

#include "build_config.h"

namespace lotwise::titipan_qmt {

namespace {

struct RentangRow {
    const char16_t *huruf;
    int dari;
    int sampai;
    qint64 biaya;
};

// The ROW fee of the edge blocks, by block letters and number range; the first range that holds
// the number counts.
constexpr qint64 sepuluh = 10'000'000, duaBelas = 12'000'000, limaBelas = 15'000'000;
// The row with null letters ends the lookup, so new rows go above it, and the array size counts it
// too.
constexpr std::array<RentangRow, 17> tabelRow{{
    {u"DA", 1, 16, sepuluh},
    {u"EA", 1, 16, sepuluh},
    {u"BB", 1, 1, limaBelas},
    {u"BB", 2, 5, sepuluh},
    {u"BB", 6, 7, duaBelas},
    {u"BB", 8, 9, sepuluh},
    {u"BB", 10, 10, limaBelas},
    {u"CA", 1, 1, limaBelas},
    {u"CA", 2, 6, sepuluh},
    {u"CA", 7, 8, duaBelas},
    {u"CA", 9, 10, sepuluh},
    {u"CA", 11, 11, limaBelas},
    {u"FA", 1, 1, sepuluh},
    {u"FA", 16, 16, sepuluh},
    {u"GA", 1, 1, sepuluh},
    {u"GA", 16, 16, sepuluh},
    {nullptr, 0, 0, 0},
}};

} // namespace

std::optional<Blok> pecahBlok(const QString &blok)
{
    // There is no end anchor, so "BB-07A" also gives ("BB", 7). The zeros before the group are
    // dropped but one digit must remain, so "BB-00" gives 0.
    static const QRegularExpression pola(QStringLiteral("^([A-Z]+)\\s*-?\\s*0*(\\d+)"));
    const QRegularExpressionMatch m = pola.match(blok.toUpper().trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const int nomor = m.captured(2).toInt(&ok);
    // A number too long for an int lies in no range anyway.
    if (!ok)
        return std::nullopt;
    return Blok{m.captured(1), nomor};
}

std::optional<qint64> biayaRowMemo(const QString &blok)
{
    const std::optional<Blok> b = pecahBlok(blok);
    if (!b)
        return std::nullopt;
    for (const RentangRow &r : tabelRow) {
        if (!r.huruf)
            break;
        // BB 6 fails the range 2 to 5 and takes 12,000,000 from 6 to 7; FA 5 falls between the
        // listed ranges and gets no fee.
        if (b->huruf == QStringView(r.huruf) && b->nomor >= r.dari && b->nomor <= r.sampai)
            return r.biaya;
    }
    return std::nullopt;
}

bool proyekKwl(const QString &kode, const QString &nama)
{
    if (kode.trimmed().toUpper().startsWith(QLatin1String("KWL")))
        return true;
    // Every name contains the empty string, so a blank build setting has to be ruled out before
    // the search.
    const QString kata = QString::fromUtf8(bangun::kwlKata).trimmed().toUpper();
    return !kata.isEmpty() && nama.toUpper().contains(kata);
}

} // namespace lotwise::titipan_qmt
