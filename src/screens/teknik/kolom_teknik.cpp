// The columns of the construction list tables.
#include "screens/teknik/kolom_teknik.h"

namespace lotwise {

namespace {
// An omitted lebar stays empty, so such a column carries only its flex, and an omitted kanan means
// false.
KolomDaftar kolom(QString label, int flex, std::optional<int> lebar = std::nullopt, bool kanan = false)
{
    KolomDaftar k;
    k.label = std::move(label);
    k.flex = flex;
    k.lebar = lebar;
    k.kanan = kanan;
    return k;
}
} // namespace

// Inside the dialog jumlah is ignored and the first title is plain "Unit"; elsewhere the count is
// part of it, so jumlah 12 gives "Unit (12)".
QList<KolomDaftar> kolomUnitBangun(int jumlah, bool dalamDialog)
{
    const QString unit =
        dalamDialog ? QStringLiteral("Unit") : QStringLiteral("Unit (") + QString::number(jumlah) + u')';
    return {kolom(unit, 3),
            kolom(QStringLiteral("LOT · Mandor"), 3),
            kolom(QStringLiteral("Progres"), 4),
            kolom(QStringLiteral("Fasilitas"), 2, 112),
            kolom(QStringLiteral("Update terakhir"), 2, std::nullopt, true),
            kolom(QString(), 2, 36, true)};
}

// The untitled last column is the only one here with a lebar; the other six share the width by
// flex alone, 5 for the work order down to 2.
QList<KolomDaftar> kolomSpkBangun()
{
    return {kolom(QStringLiteral("SPK"), 5),
            kolom(QStringLiteral("Mandor"), 3),
            kolom(QStringLiteral("Progres"), 4),
            kolom(QStringLiteral("Unit selesai"), 2, std::nullopt, true),
            kolom(QStringLiteral("Fasilitas lengkap"), 2, std::nullopt, true),
            kolom(QStringLiteral("Update terakhir"), 2, std::nullopt, true),
            kolom(QString(), 2, 36, true)};
}

} // namespace lotwise
