#pragma once

// The method and account choice that the money forms (the term-payment form, the booking-fee
// form) share: the look-up of a chosen id in its list and the menu under a choice field, the
// chosen id going back to the form while it lives. What follows a choice (the account a method
// moves to, the voucher number) stays with each form.
//
//   if (_sibuk || !pilihDenganId(_metode, _daftarMetode, id))
//       return;
//   ...
//   bukaMenuForm(this, _fieldMetode, entriMetode(_daftarMetode, _metode), &FormX::pilihMetode);

#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

#include "widgets/menu_isian.h"

namespace lotwise {

// Sets `pilihan` to the entry of `daftar` whose id is `id`: false, and `pilihan` unchanged, when
// the list holds none.
template <class T> bool pilihDenganId(std::optional<T> &pilihan, const QList<T> &daftar, const QString &id)
{
    for (const T &x : daftar)
        if (x.id == id) {
            pilihan = x;
            return true;
        }
    return false;
}

// Opens `entri` under `field`; the chosen id goes to `pilih` of `form` if the form still lives.
// Nothing opens for an empty list.
template <class Form>
void bukaMenuForm(Form *form, QWidget *field, QList<EntriMenu> entri, void (Form::*pilih)(const QString &))
{
    if (entri.isEmpty())
        return;
    QPointer<Form> hidup(form);
    bukaMenuIsian(field, std::move(entri), [hidup, pilih](const QString &id) {
        if (hidup)
            (hidup.data()->*pilih)(id);
    });
}

} // namespace lotwise
