#pragma once

// The one way money is saved: customer payments, deposit payments and booking fees to Kavera,
// other receipts to the companion server.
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
#include "services/kwitansi_lain.h"
#include "utils/form_body.h"
#include "utils/hasil_bersama.h"

#include <QCoroTask>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace lotwise {

// The save is one for every kind of record it posts (`Isi`): Kavera's form bodies for customer
// payments, deposit payments and booking fees, the companion server's record for other receipts.

// A post that went out and got no answer: handed back on the next try so that it is looked up
// before another is posted.
template <class Isi> struct KirimanRekam {
    Isi body;
    QString nomor;    // its voucher number
    QString kuitansi; // the receipt number it carried, "" for none (or none apart from `nomor`)
    // Its amount in the kind's own unit (sen for customer payments, rupiah for the others), as
    // the kind's look-up compares it.
    qint64 jumlah = 0;
};

// A record held under a voucher number, that the kind's look-up took for the post.
template <class Isi> struct TemuanRekam {
    QString id;             // the record's id (an edit of it needs it)
    QString kuitansi;       // the receipt number it kept
    qint64 rupiah = 0;      // the amount it holds, whole rupiah
    bool adaJumlah = false; // the row shows its amount
    // The record whole, where the kind reads it back (other receipts); nothing otherwise.
    std::optional<Isi> rekam;
};

// The answer to one post: the outcome, and the record as stored where the kind's answer gives it.
template <class Isi> struct JawabanKirim {
    BookingResult hasil;
    std::optional<Isi> rekam;
};

// What a kind gives the save.
template <class Isi> struct JenisRekam {
    // The record held under the post's voucher number when it is that post (its contract or
    // booking, and its amount where the row shows one, match); nothing when none is held.
    // Throws when the look-up cannot be made.
    std::function<QCoro::Task<std::optional<TemuanRekam<Isi>>>(KirimanRekam<Isi>)> cari;
    // A fresh voucher number. Throws when none can be had. Empty where the receipt number typed
    // is the record's number (other receipts).
    std::function<QCoro::Task<QString>()> nomorBaru;
    // The post of one body.
    std::function<QCoro::Task<JawabanKirim<Isi>>(Isi)> kirim;
    // Puts the receipt number right on a saved record whose Kavera dropped it; empty where the kind
    // has no such edit (the finding then asks for it through Kavera's web).
    std::function<QCoro::Task<BookingResult>(const KirimanRekam<Isi> &, const TemuanRekam<Isi> &)> betulkanKuitansi;
    // Whether two bodies of this kind carry the same input (the voucher number aside); empty: the
    // same fields with the same values.
    std::function<bool(const Isi &, const Isi &)> sama;
    // Where the kind can change a found record in place: the body that makes the form's input an
    // edit of it. The save then posts that edit instead of saying the input differs (berbeda).
    std::function<Isi(Isi body, const TemuanRekam<Isi> &)> jadikanUbah;
    // The kind's amounts per rupiah (100 where they are sen).
    qint64 perRupiah = 1;

    // The texts.
    QString benda;     // "Pembayaran", "Penerimaan": how a message names one record
    QString tersimpan; // the message of a lost answer whose record was found
    QString ubahLewat; // where the cashier changes a saved record (after "perubahan belum disimpan.")
    // Empty: the post's own message is shown.
    std::function<QString(const QString &nomor)> pesanTakPasti;
    std::function<QString(const QString &nomor, const QString &galat)> pesanCekGagal;
    QString kwtBelumDicek; // the receipt number could not be checked (no record found)
    QString kwtHilang;     // Kavera dropped it and the kind cannot put it right
    // The receipt check failed with this message; empty: kwtBelumDicek is shown.
    std::function<QString(const QString &galat)> kwtGagalDicek;
};

// How a save ended.
enum class AkhirSimpan {
    tersimpan, // posted now, and the record is held (its answer said so, or the look-up found it)
    ditemukan, // the earlier post without an answer was found, with what the form holds now
    berbeda,   // the earlier post was found, but the form now holds other input: nothing posted
    takPasti,  // posted, no answer, and the record is not held (yet): the next try looks it up
    ditolak,   // the post was refused and the record is not held
    gagal,     // nothing was posted (no voucher number, an invalid input, a look-up that failed)
    ditinggal, // the form went away before anything was posted
};

template <class Isi> struct HasilRekam {
    AkhirSimpan akhir = AkhirSimpan::gagal;
    // The voucher number posted or found, "" when none was.
    QString nomor;
    // The text to show: the snack of a save (tersimpan, ditemukan), else the form's message.
    QString pesan;
    // The receipt check's finding of a save, "" when none (the snack then shows for long).
    QString peringatan;
    // The post whose outcome is still open, to hand back on the next try (takPasti, berbeda, and a
    // failed look-up of it); nothing otherwise.
    std::optional<KirimanRekam<Isi>> tertunda;
    // The record found (tersimpan after a look-up, ditemukan, berbeda).
    std::optional<TemuanRekam<Isi>> temuan;
    // The record as stored, where the kind gives it back (from the post's answer or the look-up).
    std::optional<Isi> rekam;

    // The form closes: the record is held with the form's input.
    bool selesai() const { return akhir == AkhirSimpan::tersimpan || akhir == AkhirSimpan::ditemukan; }
};

// One save, handed over whole.
template <class Isi> struct SimpanRekam {
    JenisRekam<Isi> jenis;
    // The form's body for a voucher number and receipt number; may throw DataTidakValid. Called
    // only while the form is there.
    std::function<Isi(const QString &nomor, const QString &kuitansi)> body;
    // The amount of that body, in the kind's unit (see KirimanRekam).
    qint64 jumlah = 0;
    // The receipt number as typed, put into the project's pattern of the day `tanggal`; the
    // default pattern stands in when the project's cannot be read.
    QString teksKuitansi;
    QDate tanggal;
    HasilBersama<FormatKwt> format;
    // The earlier post without an answer, if any.
    std::optional<KirimanRekam<Isi>> tertunda;
    // The form's last check of the body about to be posted (a new one, or the edit of a found
    // record): a text stops the save with it (gagal). Called only while the form is there.
    std::function<QCoro::Task<std::optional<QString>>(const Isi &)> periksa;
    // False once the form went away. Empty: it stays.
    std::function<bool()> hidup;

    // The earlier post looked up first (found with the same input: done; with other input: said
    // so, nothing posted, or the edit of it posted where the kind has one); then a fresh voucher
    // number, the body, the post; a post that timed out, lost its connection or was refused is
    // looked up once more before the outcome is given; a saved one has its receipt number checked
    // (and put right where the kind can).
    static QCoro::Task<HasilRekam<Isi>> simpan(SimpanRekam s);
};

extern template struct SimpanRekam<FormBody>;
extern template struct SimpanRekam<KwitansiLain>;

// Kavera's money: the body is a form body.
using KirimanUang = KirimanRekam<FormBody>;
using TemuanUang = TemuanRekam<FormBody>;
using JenisUang = JenisRekam<FormBody>;
using HasilSimpan = HasilRekam<FormBody>;
using SimpanUang = SimpanRekam<FormBody>;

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

// The last check of a money form before it posts (SimpanRekam::periksa): a receipt number, as the
// body carries it (`kui_no`), that is among the project's numbers in use stops the save with
// "Nomor kwitansi <n> sudah dipakai.". An empty number passes, and so does every number when the
// numbers in use could not be read (Kavera still refuses a double it knows).
std::optional<QString> kuitansiSudahDipakai(const QString &kuitansi, const QStringList &dipakai);
std::function<QCoro::Task<std::optional<QString>>(const FormBody &)>
periksaKuitansiDipakai(HasilBersama<QStringList> dipakai);

// Other receipts on the companion server, keyed by their receipt number (no voucher number is
// fetched); `simpan` stores one (throws ApiException, KwitansiTakPasti when the outcome is
// unknown), `daftar` reads the project's receipts. A lost save found again is changed in place.
JenisRekam<KwitansiLain> jenisKwitansiLain(std::function<QCoro::Task<KwitansiLain>(KwitansiLain)> simpan,
                                           std::function<QCoro::Task<QList<KwitansiLain>>()> daftar);

} // namespace lotwise
