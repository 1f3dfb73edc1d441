#pragma once

// What the forms that pay a contract's listed terms (the customer payment and the deposit
// payment) share beyond their rules: the accounts they offer and how they open over a page.
//
//   QCoro::Task<QList<Rekening>> t = muatRekeningPenerima(api, proyekId);
//   QCoro::Task<bool> b = bukaFormTermin(konteks, [=](QPointer<DialogMotion> d, DialogMotion &induk) {
//       return new FormBayar(api, kontrak, proyek, d, &induk);
//   });

#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>

#include "models/booking.h"

class QWidget;

namespace lotwise {

class DialogMotion;
class KaveraApi;

// The accounts a payment may go to: the project's own, or the company's when the project has
// none (or no project is known).
QCoro::Task<QList<Rekening>> muatRekeningPenerima(std::shared_ptr<KaveraApi> api, QString proyekId);

// Opens the form that `bangun` makes over the window of `konteks`; only the form's own buttons
// close it (a tap outside or Escape would lose what was typed) and it closes with the page of
// `konteks`. true only when the form closed with true (a saved payment).
using BangunFormTermin = std::function<QWidget *(QPointer<DialogMotion> dialog, DialogMotion &induk)>;
QCoro::Task<bool> bukaFormTermin(QWidget *konteks, BangunFormTermin bangun);

} // namespace lotwise
