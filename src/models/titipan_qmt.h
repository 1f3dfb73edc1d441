#pragma once

#include <QString>

#include <optional>

namespace lotwise::titipan_qmt {

// A unit block split into its letters and its number: "BB-07", "bb 7" and "BB007" all give
// ("BB", 7). Nothing when the block does not start with letters followed by a number.
struct Blok {
    QString huruf;
    int nomor = 0;

    bool operator==(const Blok &) const = default;
};
std::optional<Blok> pecahBlok(const QString &blok);

// The project with the special deposit rules (the KWL project): its code, upper-cased, begins
// with "KWL", or its upper-cased name contains that project's name word (a build setting).
bool proyekKwl(const QString &kode, const QString &nama);

// The fixed ROW fee of a unit block in whole rupiah, or nothing for a block without one.
std::optional<qint64> biayaRowMemo(const QString &blok);

} // namespace lotwise::titipan_qmt
