#pragma once

// The one way money is saved to Kavera: customer payments, deposit payments and booking fees.
// A cashier must never record a payment twice, so a post whose answer was lost is looked up by
// its voucher number before anything else is offered, and before a new one is posted on the
// next try. The forms hand over what differs between the kinds (the look-up and its match, the
// body, the texts); the save does the rest and tells the form what became of it and what to show.
//
// The form may close while a save runs. The save then goes on only as far as the post already
// sent needs: the look-up of a lost answer and the receipt-number check still run (so Kavera's
// record is put right and the outcome is known), nothing is posted that was not posted already.

#include "models/bayar.h"
#include "models/booking.h"
#include "models/format_kwt.h"
#include "models/titipan.h"
#include "services/kavera_api.h"
#include "utils/form_body.h"
#include "utils/hasil_bersama.h"

#include <QCoroTask>
#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace lotwise {

// A post that went out and got no answer: handed back on the next try so that it is looked up
// before another is posted.
struct KirimanUang {
    FormBody body;
    QString nomor;    // its voucher number
    QString kuitansi; // the receipt number it carried, "" for none
    // Its amount in the kind's own unit (sen for customer payments, rupiah for the others), as
    // the kind's look-up compares it.
    qint64 jumlah = 0;
};

// A record Kavera holds under a voucher number, that the kind's look-up took for the post.
struct TemuanUang {
    QString id;             // the record's id (an edit of it needs it)
    QString kuitansi;       // the receipt number it kept
    qint64 rupiah = 0;      // the amount it holds, whole rupiah
    bool adaJumlah = false; // the row shows its amount
};

// What a kind of money gives the save.
struct JenisUang {
    // The record Kavera holds under the post's voucher number when it is that post (its contract
    // or booking, and its amount where the row shows one, match); nothing when Kavera holds none.
    // Throws when the look-up cannot be made.
    std::function<QCoro::Task<std::optional<TemuanUang>>(KirimanUang)> cari;
    // A fresh voucher number. Throws when none can be had.
    std::function<QCoro::Task<QString>()> nomorBaru;
    // The post of one body.
    std::function<QCoro::Task<BookingResult>(FormBody)> kirim;
    // Puts the receipt number right on a saved record whose Kavera dropped it; empty where the kind
    // has no such edit (the finding then asks for it through Kavera's web).
    std::function<QCoro::Task<BookingResult>(const KirimanUang &, const TemuanUang &)> betulkanKuitansi;
    // Whether two bodies of this kind carry the same input (the voucher number aside); empty: the
    // same fields with the same values.
    std::function<bool(const FormBody &, const FormBody &)> sama;
    // The kind's amounts per rupiah (100 where they are sen).
    qint64 perRupiah = 1;

    // The texts.
    QString benda;     // "Pembayaran", "Penerimaan": how a message names one record
    QString tersimpan; // the message of a lost answer whose record was found
    QString ubahLewat; // where the cashier changes a saved record (after "perubahan belum disimpan.")
    std::function<QString(const QString &nomor)> pesanTakPasti;
    std::function<QString(const QString &nomor, const QString &galat)> pesanCekGagal;
    QString kwtBelumDicek; // the receipt number could not be checked (no record found)
    QString kwtHilang;     // Kavera dropped it and the kind cannot put it right
    // The receipt check failed with this message; empty: kwtBelumDicek is shown.
    std::function<QString(const QString &galat)> kwtGagalDicek;
};

// How a save ended.
enum class AkhirSimpan {
    tersimpan, // posted now, and Kavera holds it (its answer said so, or the look-up found it)
    ditemukan, // the earlier post without an answer was found, with what the form holds now
    berbeda,   // the earlier post was found, but the form now holds other input: nothing posted
    takPasti,  // posted, no answer, and Kavera does not hold it (yet): the next try looks it up
    ditolak,   // Kavera refused the post and does not hold it
    gagal,     // nothing was posted (no voucher number, an invalid input, a look-up that failed)
    ditinggal, // the form went away before anything was posted
};

struct HasilSimpan {
    AkhirSimpan akhir = AkhirSimpan::gagal;
    // The voucher number posted or found, "" when none was.
    QString nomor;
    // The text to show: the snack of a save (tersimpan, ditemukan), else the form's message.
    QString pesan;
    // The receipt check's finding of a save, "" when none (the snack then shows for long).
    QString peringatan;
    // The post whose outcome is still open, to hand back on the next try (takPasti, berbeda, and a
    // failed look-up of it); nothing otherwise.
    std::optional<KirimanUang> tertunda;
    // The record found (tersimpan after a look-up, ditemukan, berbeda).
    std::optional<TemuanUang> temuan;

    // The form closes: Kavera holds the payment with the form's input.
    bool selesai() const { return akhir == AkhirSimpan::tersimpan || akhir == AkhirSimpan::ditemukan; }
};

// One save, handed over whole.
struct SimpanUang {
    JenisUang jenis;
    // The form's body for a voucher number and receipt number; may throw DataTidakValid. Called
    // only while the form is there.
    std::function<FormBody(const QString &nomor, const QString &kuitansi)> body;
    // The amount of that body, in the kind's unit (see KirimanUang).
    qint64 jumlah = 0;
    // The receipt number as typed, put into the project's pattern of the day `tanggal`; the
    // default pattern stands in when the project's cannot be read.
    QString teksKuitansi;
    QDate tanggal;
    HasilBersama<FormatKwt> format;
    // The earlier post without an answer, if any.
    std::optional<KirimanUang> tertunda;
    // False once the form went away. Empty: it stays.
    std::function<bool()> hidup;

    // The earlier post looked up first (found with the same input: done; with other input: said
    // so, nothing posted); then a fresh voucher number, the body, the post; a post that timed
    // out, lost its connection or was refused is looked up once more before the outcome is given;
    // a saved one has its receipt number checked (and put right where the kind can).
    static QCoro::Task<HasilSimpan> simpan(SimpanUang s);
};

// The kinds. `kirim` is the post of one body (the client's create, with the activity label).
using KirimUang = std::function<QCoro::Task<BookingResult>(FormBody)>;

// Customer payments of a contract; the voucher number is the account's for that date.
JenisUang jenisPembayaran(std::shared_ptr<KaveraApi> api, const KontrakBayar &kontrak, QString proyekId,
                          Rekening rekening, QDate tanggal, KirimUang kirim);
// Deposit payments of a contract; `proyekDetail` is the project of the contract's detail, whose
// voucher numbers it takes.
JenisUang jenisTitipan(std::shared_ptr<KaveraApi> api, const KontrakTitipan &kontrak, QString proyekId,
                       QString proyekDetail, QString rekeningId, QDate tanggal, KirimUang kirim);
// The booking fees of a booking.
JenisUang jenisTerimaBf(std::shared_ptr<KaveraApi> api, QString proyekId, QString bookId, Rekening rekening,
                        QDate tanggal, KirimUang kirim);

} // namespace lotwise
