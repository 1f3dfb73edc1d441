#pragma once

// The dialog "Buat Pembatalan" / "Ubah Pembatalan" (FormPembatalan): records the cancellation of
// a booking or a contract in Kavera, or changes one recorded before.
//
//   QCoro::Task<bool> t = FormPembatalan::buka(this, api, proyek, std::nullopt);
//   const bool disimpan = co_await std::move(t);   // true: saved; false: left without saving

#include <QWidget>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "models/master.h"

// Until the cancellation records are in, the record is only named here.
#if __has_include("models/pembatalan.h")
#include "models/pembatalan.h"
#endif

namespace lotwise {

class KaveraApi;
class PembatalanPenjualan;

class FormPembatalan : public QWidget {
    Q_OBJECT

public:
    // Opens the form over the window of `konteks`; `ubah` is the cancellation to change, none to
    // record a new one. true when the form saved.
    static QCoro::Task<bool> buka(QWidget *konteks, std::shared_ptr<KaveraApi> api, Proyek proyek,
                                  std::optional<PembatalanPenjualan> ubah);
};

} // namespace lotwise
