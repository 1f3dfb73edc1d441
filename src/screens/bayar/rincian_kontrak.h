#pragma once

// The contract payment detail (RincianKontrak), the dialog "Rincian Pembayaran": where one
// contract stands with its payments: the bill, what is paid and what remains, the term schedule
// with a status per term and the payment history. It reads the contract's detail and arrears
// itself and takes the history from the page's pending payment data. "Bayar Tagihan" closes it
// with true; the page then opens the payment form.
//
//   QCoro::Task<bool> t = RincianKontrak::buka(this, api, kontrak, data);
//   const bool bayar = co_await t;

#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "models/bayar.h"
#include "models/data_bayar.h"
#include "models/kontrak.h"
#include "utils/hasil_bersama.h"
#include "theme.h"

class QScrollArea;
class QVBoxLayout;

namespace lotwise {

class DialogMotion;
class IkonBulat;
class KaveraApi;
class TeksTema;
class Tombol;

class RincianKontrak : public Kartu {
    Q_OBJECT

public:
    RincianKontrak(std::shared_ptr<KaveraApi> api, KontrakBayar kontrak, HasilBersama<DataBayar> dataBayar,
                   QPointer<DialogMotion> dialog, QWidget *parent = nullptr);

    // Opens the dialog over the window of `konteks` (a tap outside closes it) and waits for it:
    // true when "Bayar Tagihan" was pressed, false otherwise.
    static QCoro::Task<bool> buka(QWidget *konteks, std::shared_ptr<KaveraApi> api, KontrakBayar kontrak,
                                  HasilBersama<DataBayar> dataBayar);

    const QPointer<DialogMotion> &dialog() const { return _dialog; }

private:
    std::shared_ptr<KaveraApi> _api;
    KontrakBayar _kontrak;
    HasilBersama<DataBayar> _data;
    QPointer<DialogMotion> _dialog;
};

} // namespace lotwise
