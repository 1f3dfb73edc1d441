#pragma once

// The receipt action of the list pages: one AksiKuitansi per page prints or saves the receipt of
// one recorded transaction. It finds the project, its logo and the receiving account, lets the
// page build the receipt data, asks the cashier in the print dialog for the sheets, number,
// dates and paper layout, and previews or saves the PDF.
//
//   co_await _aksi.buka(this, true, p.proyekId(), p.rekening(),
//                       [p](const auto &proyek, const auto &rek, const auto &logo) {
//                           return DataKwitansi::pembayaran(p, logo, proyek, rek);
//                       },
//                       p.s("kui_no"), p.s("cinv_byr_no"));

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/booking.h"
#include "models/master.h"
#include "services/auth_service.h"

class QWidget;

namespace lotwise {

class KaveraApi;
class DataKwitansi;

class AksiKuitansi {
public:
    // Builds the transaction's receipt from the project, the receiving account and the logo.
    using PembuatKwitansi = std::function<DataKwitansi(const std::optional<Proyek> &, const std::optional<Rekening> &,
                                                       const std::optional<QByteArray> &logo)>;

    explicit AksiKuitansi(UserSession sesi);

    // Prints (`cetak`: the preview dialog) or saves (the save-as dialog) the receipt of one
    // transaction. `kuitansi`, when given (even empty), is the receipt number Kavera holds for
    // it and makes the dialog check the number; `nomorTransaksi` is the transaction's voucher
    // number; `tanyaTanggal` asks the receipt and transfer dates and the sender bank.
    QCoro::Task<void> buka(QWidget *konteks, bool cetak, QString proyekId, QString nomorRekening,
                           PembuatKwitansi pembuat, std::optional<QString> kuitansi = std::nullopt,
                           QString nomorTransaksi = {}, bool tanyaTanggal = true);

private:
    UserSession _sesi;
    std::shared_ptr<KaveraApi> _api;
};

} // namespace lotwise
