// The filters, sort and small texts of the construction screens.
#include "models/saring_bangun.h"

#include <cmath>

namespace lotwise {

namespace saring {

// The list is built on the first call and lives until the program ends, so callers can keep the
// reference. A new enumerator has to be added here by hand, as well as in label and cocok.
const QList<SaringBangun> &semuaBangun()
{
    static const QList<SaringBangun> d{SaringBangun::semua, SaringBangun::proses, SaringBangun::mandek,
                                       SaringBangun::selesai, SaringBangun::belum};
    return d;
}

const QList<SaringFasilitas> &semuaFasilitas()
{
    static const QList<SaringFasilitas> d{SaringFasilitas::semua,   SaringFasilitas::kwh,
                                          SaringFasilitas::air,     SaringFasilitas::saluran,
                                          SaringFasilitas::jalan,   SaringFasilitas::lengkap};
    return d;
}

const QList<UrutBangun> &semuaUrut()
{
    static const QList<UrutBangun> d{UrutBangun::blok, UrutBangun::progres, UrutBangun::update};
    return d;
}

// The switches over enums in this namespace have no default, so a compiler that checks enum
// switches can report an enumerator without a case. The last enumerator breaks out to the return
// below, which also covers a value outside the enum.
QString label(SaringBangun s)
{
    switch (s) {
    case SaringBangun::semua:
        return QStringLiteral("Semua");
    case SaringBangun::proses:
        return QStringLiteral("Dalam pembangunan");
    case SaringBangun::mandek:
        return QStringLiteral("Belum update ≥ 30 hari");
    case SaringBangun::selesai:
        return QStringLiteral("Selesai 100%");
    case SaringBangun::belum:
        break;
    }
    return QStringLiteral("Belum mulai");
}

QString label(SaringFasilitas s)
{
    switch (s) {
    case SaringFasilitas::semua:
        return QStringLiteral("Semua");
    case SaringFasilitas::kwh:
        return QStringLiteral("Belum KWH");
    case SaringFasilitas::air:
        return QStringLiteral("Belum air");
    case SaringFasilitas::saluran:
        return QStringLiteral("Belum saluran");
    case SaringFasilitas::jalan:
        return QStringLiteral("Belum jalan");
    case SaringFasilitas::lengkap:
        break;
    }
    return QStringLiteral("Lengkap");
}

QString label(UrutBangun u)
{
    switch (u) {
    case UrutBangun::blok:
        return QStringLiteral("Blok");
    case UrutBangun::progres:
        return QStringLiteral("Progres terendah");
    case UrutBangun::update:
        break;
    }
    return QStringLiteral("Update terlama");
}

// Gives cocok the key to look up in a unit's stages. As semua and lengkap concern no single kind,
// a caller has to rule them out before it dereferences the result.
std::optional<JenisFasilitas> jenis(SaringFasilitas s)
{
    switch (s) {
    case SaringFasilitas::kwh:
        return JenisFasilitas::kwh;
    case SaringFasilitas::air:
        return JenisFasilitas::air;
    case SaringFasilitas::saluran:
        return JenisFasilitas::saluran;
    case SaringFasilitas::jalan:
        return JenisFasilitas::jalan;
    case SaringFasilitas::semua:
    case SaringFasilitas::lengkap:
        break;
    }
    return std::nullopt;
}

// The inverse of jenis for the four kinds: jenis(belum(j)) gives j back.
SaringFasilitas belum(JenisFasilitas j)
{
    switch (j) {
    case JenisFasilitas::kwh:
        return SaringFasilitas::kwh;
    case JenisFasilitas::air:
        return SaringFasilitas::air;
    case JenisFasilitas::saluran:
        return SaringFasilitas::saluran;
    case JenisFasilitas::jalan:
        break;
    }
    return SaringFasilitas::jalan;
}

bool cocok(SaringBangun s, const ProgresUnit &unit, const QDate &hariIni)
{
    const StatusBangun st = unit.status();
    switch (s) {
    case SaringBangun::semua:
        return true;
    case SaringBangun::proses:
        return st == StatusBangun::proses;
    case SaringBangun::mandek:
        // At exactly 30 days a unit passes, at 29 it does not. Finished units stay out however old
        // their update is, while a unit not yet started can pass here as well as under belum.
        return st != StatusBangun::selesai && unit.hariSejakUpdate(hariIni).value_or(9999) >= kHariMandek;
    case SaringBangun::selesai:
        return st == StatusBangun::selesai;
    case SaringBangun::belum:
        break;
    }
    return st == StatusBangun::belum;
}

bool cocok(SaringFasilitas s, const ProgresUnit &unit, const PetaFasilitas *peta)
{
    // This has to come first: the lookups below dereference `peta`.
    if (s == SaringFasilitas::semua || !peta)
        return true;
    const auto it = peta->constFind(unit.propId());
    // Here a unit without an entry fails, while the filters for a single kind let it pass below:
    // no entry counts as work still to do.
    if (s == SaringFasilitas::lengkap)
        return it != peta->cend() && fasilitasLengkap(*it);
    if (it == peta->cend())
        return true;
    // The optional is never empty here, since semua and lengkap have returned above. A kind
    // missing from the entry reads as belum, so only selesai keeps the unit out.
    return it->value(*jenis(s), TahapFasilitas::belum) != TahapFasilitas::selesai;
}

} // namespace saring

// Both texts are upper-cased first, so 0 means equal apart from case, not identical. A sort that
// needs one fixed order for such pairs needs a second key, as in daftarCluster.
int bandingBlok(const QString &a, const QString &b)
{
    return TeksAlami{a.toUpper()}.compareTo(TeksAlami{b.toUpper()});
}

QString persen(double nilai)
{
    if (!std::isfinite(nilai))
        return QStringLiteral("0%");
    // The test is on the value before rounding: 45.0 reads "45%", 45.5 reads "45,5%" and 44.97
    // reads "45,0%".
    const bool bulat = nilai == std::trunc(nilai);
    QString t = QString::number(nilai, 'f', bulat ? 0 : 1);
    t.replace(u'.', u',');
    return t + u'%';
}

NilaiUrut nilaiUnit(const ProgresUnit &unit, int kolom, const PetaFasilitas *peta)
{
    switch (kolom) {
    case 0:
        return TeksAlami{unit.blok().toUpper()};
    case 1: {
        const QList<TagUnit> &tags = unit.tags();
        if (!tags.isEmpty())
            return TeksAlami{tags.first().judul.toUpper()};
        const QString &m = unit.mandor();
        if (m.isEmpty())
            return std::monostate{};
        return m;
    }
    case 2:
        return unit.progres();
    case 3: {
        if (!peta)
            return std::monostate{};
        const auto it = peta->constFind(unit.propId());
        // When stages are loaded but hold none for this unit, the score is taken from an empty
        // optional; only a null `peta` leaves the column without a value.
        return qint64(skorFasilitas(it == peta->cend() ? std::nullopt : std::optional<TahapUnit>(*it)));
    }
    case 4:
        if (const std::optional<QDate> t = unit.tanggal())
            return *t;
        return std::monostate{};
    default:
        break;
    }
    return std::monostate{};
}

} // namespace lotwise
