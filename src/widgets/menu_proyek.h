#pragma once

// The project menu of the list pages' project field: the projects by their names in title case,
// the chosen one marked, at least as wide as the field.
//
//   bukaMenuProyek(field, daftar, proyekId, [hidup](const Proyek &p) { if (hidup) hidup->pilih(p); },
//                  QStringLiteral("bayar.menuProyek"));

#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "models/master.h"

class QWidget;

namespace lotwise {

class MenuPil;

// Opens the menu under `jangkar`; `pilih` gets the chosen project (also when it is the chosen
// one already: the page decides). The menu is named `nama`.
MenuPil *bukaMenuProyek(QWidget *jangkar, const QList<Proyek> &daftar, const std::optional<QString> &pilihId,
                        std::function<void(const Proyek &)> pilih, const QString &nama);

} // namespace lotwise
