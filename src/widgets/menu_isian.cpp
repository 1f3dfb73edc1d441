/*
 * Opens a choice menu no narrower than its field, and turns payment methods and accounts into
 * entries, marking the one whose id equals that of the current choice.
 */
#include "widgets/menu_isian.h"
#include <algorithm>

namespace lotwise {

MenuPil *bukaMenuIsian(QWidget *field, QList<EntriMenu> entri, std::function<void(const QString &)> pilih,
                       MenuPil::Opsi opsi)
{
    // Both bounds are raised, so the minimum does not pass the maximum on a wide field: 180 to 320
    // becomes 400 to 400 for a field of 400 pixels.
    opsi.lebarMin = std::max(opsi.lebarMin, field->width());
    opsi.lebarMaks = std::max(opsi.lebarMaks, field->width());
    return MenuPil::buka(field, std::move(entri), std::move(pilih), opsi);
}

QList<EntriMenu> entriMetode(const QList<MetodeBayar> &daftar, const std::optional<MetodeBayar> &pilih)
{
    QList<EntriMenu> entri;
    for (const MetodeBayar &m : daftar) {
        EntriMenu e = EntriMenu::item(m.id, m.nama);
        e.pilih = pilih && pilih->id == m.id;
        entri.append(e);
    }
    return entri;
}

QList<EntriMenu> entriRekening(const QList<Rekening> &daftar, const std::optional<Rekening> &pilih)
{
    QList<EntriMenu> entri;
    for (const Rekening &r : daftar) {
        EntriMenu e = EntriMenu::item(r.id, r.label());
        e.pilih = pilih && pilih->id == r.id;
        entri.append(e);
    }
    return entri;
}

} // namespace lotwise
