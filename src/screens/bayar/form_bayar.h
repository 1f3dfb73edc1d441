#pragma once

// The dialog "Bayar Tagihan" (FormBayar): records one customer payment against one sales
// contract in Kavera. The cashier types the amount received, which the form spreads over the
// contract's unpaid terms in schedule order, or ticks terms and types an amount per term; picks
// the date, the method, the receiving account, a giro/cheque number when the method needs one,
// the receipt number and a note. Contracts whose payments Kavera must record itself (VAT, an
// active fine) and inconsistent input are refused before anything is sent.
//
//   QCoro::Task<bool> t = FormBayar::buka(this, api, kontrak, proyek);
//   const bool disimpan = co_await std::move(t);   // true: saved; false: left without saving

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <memory>

#include "models/bayar.h"
#include "models/master.h"

namespace lotwise {

class KaveraApi;

class FormBayar : public QWidget {
    Q_OBJECT

public:
    // Opens the form over the window of `konteks` (a tap outside does not close it). true only
    // after a successful save.
    static QCoro::Task<bool> buka(QWidget *konteks, std::shared_ptr<KaveraApi> api, KontrakBayar kontrak,
                                  Proyek proyek);
};

} // namespace lotwise
