#pragma once

// The menu a form's choice field opens: under the field, at least as wide as it is, and the
// entries for the payment methods and the receiving accounts with the current one marked.
//
//   bukaMenuIsian(_fieldMetode, entriMetode(_daftarMetode, _metode), [hidup](const QString &id) { ... });

#include "models/booking.h"
#include "widgets/kontrol.h"
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace lotwise {

// Opens `entri` under `field`; the width bounds of `opsi` grow to the field's width.
MenuPil *bukaMenuIsian(QWidget *field, QList<EntriMenu> entri, std::function<void(const QString &)> pilih,
                       MenuPil::Opsi opsi = {});

// One entry a method (its id, its name) or an account (its id, its label); `pilih` marks the
// current one.
QList<EntriMenu> entriMetode(const QList<MetodeBayar> &daftar, const std::optional<MetodeBayar> &pilih);
QList<EntriMenu> entriRekening(const QList<Rekening> &daftar, const std::optional<Rekening> &pilih);

} // namespace lotwise
