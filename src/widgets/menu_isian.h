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
#include <utility>

namespace lotwise {

// Opens `entri` under `field`; the width bounds of `opsi` grow to the field's width.
MenuPil *bukaMenuIsian(QWidget *field, QList<EntriMenu> entri, std::function<void(const QString &)> pilih,
                       MenuPil::Opsi opsi = {});

// One entry a method (its id, its name) or an account (its id, its label); `pilih` marks the
// current one.
QList<EntriMenu> entriMetode(const QList<MetodeBayar> &daftar, const std::optional<MetodeBayar> &pilih);
QList<EntriMenu> entriRekening(const QList<Rekening> &daftar, const std::optional<Rekening> &pilih);

namespace menu_isian_detail {
inline const QString &idDari(const std::pair<QString, QString> &p)
{
    return p.first;
}
inline const QString &labelDari(const std::pair<QString, QString> &p)
{
    return p.second;
}
template <class T> const QString &idDari(const T &p)
{
    return p.id;
}
template <class T> const QString &labelDari(const T &p)
{
    return p.label;
}
} // namespace menu_isian_detail

// One entry per option (an (id, label) pair or a record with `id` and `label`), in order;
// the option whose id is `kini` is marked.
template <class T> QList<EntriMenu> entriPilihan(const QList<T> &pilihan, const std::optional<QString> &kini)
{
    QList<EntriMenu> entri;
    entri.reserve(pilihan.size());
    for (const T &p : pilihan) {
        EntriMenu e = EntriMenu::item(menu_isian_detail::idDari(p), menu_isian_detail::labelDari(p));
        e.pilih = kini && *kini == menu_isian_detail::idDari(p);
        entri.append(std::move(e));
    }
    return entri;
}

} // namespace lotwise
