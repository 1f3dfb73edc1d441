#pragma once

#include <QList>
#include <QString>

#include "models/proses_kpr.h"

namespace lotwise::kpr {

// What the detail dialog of a mortgage file shows, read from the file alone.

// The line under the customer's name: block, title-cased cluster and unit type, the empty ones
// left out, joined by " · ".
QString kepalaDetail(const ProsesKpr &file);

// One line of the facts box: the label and the value, "–" when the value is empty.
struct FaktaKpr {
    QString label;
    QString nilai;

    bool operator==(const FaktaKpr &) const = default;
};
// "PPJB", "Bank KPR", "Marketing" (title case), "Tgl booking" and "Update terakhir" (d/m/y).
QList<FaktaKpr> faktaDetail(const ProsesKpr &file);

// The file has no bank yet, so the contract's bank can be set from the detail.
bool bisaIsiBank(const ProsesKpr &file);

// The notice shown when Kavera sent no counted step for the file (empty when it did): it names
// the file's bank, or "yang dipilih" without one.
QString pemberitahuanTanpaTahap(const ProsesKpr &file);

} // namespace lotwise::kpr
