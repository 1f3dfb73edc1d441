#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

#include "models/fasilitas.h"
#include "models/teknik.h"
#include "utils/urut.h"

namespace lotwise {

// The small rules the construction screens share: the filters and sort of the unit list, the
// natural block order, the percent text and the sort values of the unit table. Pure functions:
// the facility stages come in as an argument (FasilitasProyek::status holds them), none when
// they are still loading or could not be had.

// The construction filter, in this order.
enum class SaringBangun { semua, proses, mandek, selesai, belum };
// The facility filter, in this order.
enum class SaringFasilitas { semua, kwh, air, saluran, jalan, lengkap };
// The sort of the unit list, in this order.
enum class UrutBangun { blok, progres, update };

namespace saring {
const QList<SaringBangun> &semuaBangun();
const QList<SaringFasilitas> &semuaFasilitas();
const QList<UrutBangun> &semuaUrut();

// "Semua", "Dalam pembangunan", "Belum update ≥ 30 hari", "Selesai 100%", "Belum mulai".
QString label(SaringBangun s);
// "Semua", "Belum KWH", "Belum air", "Belum saluran", "Belum jalan", "Lengkap".
QString label(SaringFasilitas s);
// "Blok", "Progres terendah", "Update terlama".
QString label(UrutBangun u);

// The kind a facility filter concerns; none for semua and lengkap.
std::optional<JenisFasilitas> jenis(SaringFasilitas s);
// The filter "Belum <kind>".
SaringFasilitas belum(JenisFasilitas jenis);

// Days without an update from which an unfinished unit counts as stale; a unit never updated
// counts as 9999 days.
inline constexpr qint64 kHariMandek = 30;

// Whether the unit passes the construction filter (`hariIni` for the stale test).
bool cocok(SaringBangun s, const ProgresUnit &unit, const QDate &hariIni = QDate::currentDate());
// Whether the unit passes the facility filter with the project's stages `peta`. Without
// stages (still loading, or failed) every unit passes; a unit or kind without an entry is not
// done.
bool cocok(SaringFasilitas s, const ProgresUnit &unit, const PetaFasilitas *peta);
} // namespace saring

// The natural order of block texts, case-insensitive: A2 before A10, a-3 equal to A-3, B before
// B1. Runs of digits compare by value however long they are. Negative, zero or positive.
int bandingBlok(const QString &a, const QString &b);

// A percentage for display: "45%", "45,5%", "100%"; a value that is not whole keeps one
// decimal, so 99.96 reads "100,0%".
QString persen(double nilai);

// The sort value of column `kolom` of the construction unit table for the unit: 0 block
// (natural order), 1 first tag's title or the foreman, 2 progress, 3 facility score (none
// without stages), 4 last update; none for other columns or an absent value.
NilaiUrut nilaiUnit(const ProgresUnit &unit, int kolom, const PetaFasilitas *peta);

} // namespace lotwise
