#pragma once

// What the payment-history pages (customer payments, deposits) share for the edit and delete
// dialogs of a row: the row loaded for editing with its summary, the summary alone for the
// dialog, the save that builds the update from the loaded row, and the receipt numbers in use.
//
//   using Muatan = MuatanUbah<EditPembayaran>;
//   const HasilBersama<Muatan> muat(muatUbah(api, p));               // started, not awaited
//   const HasilBersama<RingkasTransaksi> ringkas(ringkasDari(muat));
//   SimpanUbahan simpan = [api, muat, label](UbahanPembayaran nilai) {
//       return simpanUbahan(muat, std::move(nilai), bodyUpdatePembayaran,
//                           [api, label](FormBody b) { return api->updatePembayaran(std::move(b), label); });
//   };

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <exception>
#include <memory>
#include <utility>

#include "models/baris.h"
#include "models/ubah_bayar.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "utils/form_body.h"
#include "utils/hasil_bersama.h"

namespace lotwise {

template <class Edit> struct MuatanUbah {
    Edit edit;
    RingkasTransaksi ringkas;
};

template <class Edit> QCoro::Task<RingkasTransaksi> ringkasDari(HasilBersama<MuatanUbah<Edit>> m)
{
    const MuatanUbah<Edit> hasil = co_await m;
    co_return hasil.ringkas;
}

// Waits for the loaded row, builds the update from it and the four values the dialog gives
// (`bangun`: edit, giro, note, receipt, date → body), and posts it through `kirim`. Its own
// coroutine, so that it holds copies of what it needs however long the dialog that called it
// lives. A failed load or a refused body is answered as a refusal with its message.
template <class Edit, class Bangun, class Kirim>
QCoro::Task<BookingResult> simpanUbahan(HasilBersama<MuatanUbah<Edit>> muat, UbahanPembayaran nilai, Bangun bangun,
                                        Kirim kirim)
{
    MuatanUbah<Edit> m;
    try {
        m = co_await muat;
    } catch (...) {
        co_return BookingResult{false, pesanGalat(std::current_exception())};
    }
    FormBody body;
    try {
        body = bangun(m.edit, nilai.giro, nilai.keterangan, nilai.kuitansi, nilai.tanggal);
    } catch (const DataTidakValid &e) {
        co_return BookingResult{false, e.message};
    }
    QCoro::Task<BookingResult> t = kirim(std::move(body));
    co_return co_await std::move(t);
}

// The receipt numbers in use in the project; none when they cannot be read.
inline QCoro::Task<QStringList> dipakaiAtauKosong(std::shared_ptr<KaveraApi> api, QString proyekId)
{
    try {
        QCoro::Task<QStringList> t = api->kuitansiDipakai(proyekId);
        co_return co_await std::move(t);
    } catch (const std::exception &) {
        co_return QStringList();
    }
}

} // namespace lotwise
