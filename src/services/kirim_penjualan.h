#pragma once

// The rules that send the sales of the sales-entry page to Kavera: the new sales of a batch,
// one after the other, each with a fresh booking number (or its typed one, once checked), and
// the save of one existing booking being changed. The page hands over its sales, the clients
// and two callbacks (the question put to the user, and the progress it shows); the send tells
// it, sale by sale, what became of them, with the messages the page shows.
//
// The page may close while a send runs. The send is then told so by its liveness callback: it
// touches nothing of the page again, records the answer of a booking already posted (the
// sales are shared with the page, so they are still there) and stores the drafts of the batch
// once more, so that the draft of a sale Kavera now holds does not come back.

#include "models/penjualan.h"
#include "services/draft_store.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace lotwise {

class KaveraApi;
class MasterData;

// The sales of one page. Shared by the page and a send in flight, so that a send whose page
// closed can still record what Kavera answered for the sale being posted.
struct BatchPenjualan {
    std::vector<std::unique_ptr<PenjualanInput>> items;
    QList<const PenjualanInput *> semua() const;
    QList<PenjualanInput *> ubah() const;
};

// What became of one sale of the batch.
enum class HasilPenjualan {
    terkirim,           // Kavera took the booking (created, or the edit saved)
    sudahTerkirim,      // sent by an earlier send: left alone
    tidakDikirim,       // not tried: the send stopped before it (see AkhirKirim)
    aksesDitolak,       // its project is not one of the account's; nothing was sent
    belumLengkap,       // a required field is missing; nothing was sent
    nomorGanda,         // its typed number is typed on another unsent sale of the batch too
    nomorDipakai,       // Kavera already holds a booking with its typed number
    nomorTakTerperiksa, // its typed number could not be checked
    nomorTakDiambil,    // no fresh number could be fetched and it had none to fall back on
    ditolak,            // Kavera refused the booking (or the edit)
    takPasti,           // posted, no answer, and Kavera could not be asked whether it holds it
};

struct KeluaranPenjualan {
    HasilPenjualan hasil = HasilPenjualan::tidakDikirim;
    // The booking number posted, or the typed number that stopped the sale; "" otherwise.
    QString nomor;
    // Kavera's answer to the post (terkirim, ditolak), or the failure the sale shows (its
    // `gagal`) for the number cases; "" otherwise.
    QString pesan;
    // The fresh number could not be fetched, so the number the sale already showed was posted.
    bool nomorPratinjau = false;

    // The sale was tried in this send and did not go through.
    bool gagal() const;
};

// How the send ended.
enum class AkhirKirim {
    semuaTerkirim, // every sale tried went through
    adaGagal,      // every unsent sale was tried, and some did not go through
    aksesDitolak,  // stopped before anything was posted: projects the account may not use
    belumLengkap,  // stopped before anything was posted: incomplete sales
    kosong,        // nothing left to send
    batal,         // the user did not confirm
    ditinggal,     // the caller went away; what Kavera answered is recorded all the same
};

struct HasilKirim {
    AkhirKirim akhir = AkhirKirim::kosong;
    // One per sale of the batch, in batch order.
    QList<KeluaranPenjualan> penjualan;
    // The index of the sale to show: the first refused, incomplete or failed one; -1 when none.
    int pertama = -1;
    // The message the page shows for the whole send; "" when it shows none (all sent: the done
    // dialog, declined, nothing to send, caller gone).
    QString pesan;
    // The drafts of the batch could not be stored after the send.
    bool drafGagal = false;
};

// The steps the caller is told of, as they happen (only while it is still there).
enum class TahapKirim {
    mulai,     // confirmed: the sending begins (the edit: its sale is now being saved)
    penjualan, // this sale is worked on next (its status is `sending`)
    posting,   // this sale's booking is being posted
    dijawab,   // this sale has its answer (status and `gagal` are set)
    selesai,   // every sale has its answer; the drafts of the batch are stored next
};

struct KemajuanKirim {
    TahapKirim tahap = TahapKirim::mulai;
    PenjualanInput *penjualan = nullptr; // none for mulai and selesai of a batch
};

// What a send needs, handed over whole (the send keeps its own copy, so the caller may go).
struct KirimPenjualan {
    std::shared_ptr<BatchPenjualan> batch;
    std::shared_ptr<KaveraApi> api;
    // The account's projects; when they cannot be read, the access check is skipped.
    std::shared_ptr<MasterData> master;
    DraftStore draf;
    QString company;
    // Asks the user whether to go ahead with these sales (the unsent ones of the batch; for
    // the edit, the one sale). Called only while the caller is there.
    std::function<QCoro::Task<bool>(QList<PenjualanInput *>)> konfirmasi;
    std::function<void(const KemajuanKirim &)> kemajuan;
    // False once the caller went away. Empty: it stays.
    std::function<bool()> hidup;

    // The new sales of the batch: the projects the account may access, every unsent sale
    // complete, then after the confirmation each unsent sale in turn: its typed number
    // checked (against the other unsent sales, then Kavera) or a fresh number fetched, the
    // booking posted and the answer recorded in the sale. Afterwards the drafts of the batch
    // are stored (a sent sale loses its draft, a failed one keeps its message).
    static QCoro::Task<HasilKirim> kirim(KirimPenjualan k);
    // The edit of an existing booking: the same checks, then after the confirmation the first
    // unsent sale's update posted and the answer recorded. Drafts are never stored.
    static QCoro::Task<HasilKirim> simpanUbah(KirimPenjualan k);
};

} // namespace lotwise
