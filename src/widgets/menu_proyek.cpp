/*
 * Builds an entry for each project, opens the menu at the anchor and turns the chosen id back into
 * its project before calling `pilih`.
 */
#include "widgets/menu_proyek.h"

#include <algorithm>

#include "utils/format.h"
#include "widgets/kontrol.h"

namespace lotwise {

MenuPil *bukaMenuProyek(QWidget *jangkar, const QList<Proyek> &daftar, const std::optional<QString> &pilihId,
                        std::function<void(const Proyek &)> pilih, const QString &nama)
{
    if (!jangkar)
        return nullptr;
    QList<EntriMenu> entri;
    for (const Proyek &p : daftar) {
        EntriMenu e = EntriMenu::item(p.id, judulKapital(p.nama));
        e.pilih = pilihId && p.id == *pilihId;
        entri.append(e);
    }
    MenuPil::Opsi opsi;
    // The field's width wins over the 420 limit: 300 pixels give 300 to 420, 500 give 500 to 500.
    opsi.lebarMin = std::max(220, jangkar->width());
    opsi.lebarMaks = std::max(opsi.lebarMin, 420);
    // The lambda holds its own copy of `daftar`, since it runs after this function has returned.
    MenuPil *m = MenuPil::buka(
        jangkar, entri,
        [daftar, pilih = std::move(pilih)](const QString &id) {
            for (const Proyek &p : daftar)
                if (p.id == id) {
                    if (pilih)
                        pilih(p);
                    return;
                }
        },
        opsi);
    if (m)
        m->setObjectName(nama);
    return m;
}

} // namespace lotwise
