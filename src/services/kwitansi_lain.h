#pragma once

// Other receipts ("kwitansi lain-lain"): money received outside down payments, instalments and
// deposits (an electricity connection, a name transfer, a notary fee, a fine). Kavera has no
// place for them; they live on the companion server under /api/kwitansi/<COMPANY>, one list per
// project. KwitansiLain is one receipt, KwitansiLainApi lists, saves and deletes them.
//
//   KwitansiLainApi api(session);
//   QCoro::Task<QList<KwitansiLain>> t = api.daftar(proyekId);   // newest first
//   const QList<KwitansiLain> semua = co_await std::move(t);      // throws ApiException

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <boost/json.hpp>

#include <map>
#include <optional>
#include <vector>

#include "models/format_kwt.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "utils/urut.h"

namespace lotwise {

struct JawabanHttp;

// One other receipt as the companion server keeps it. Set once when made.
struct KwitansiLain {
    QString id;         // the server's id; empty before the first save
    QString proyek;     // Kavera's project id
    QString proyekNama; // the project's name when saved
    QString nomor;      // the receipt number as printed
    QDateTime tanggal;  // the receipt date (local time)
    QString nama;       // the payer
    qint64 nominal = 0; // whole rupiah
    QString jenis;      // the kind of charge ("Biaya Pasang Listrik")
    QString guna;       // the purpose line
    QString metode;     // "TUNAI" or "TRANSFER"
    QString blok;       // may be empty
    QString tipe;       // may be empty
    QString bankPengirim;
    std::optional<QDate> tanggalTransfer;
    QString catatan;
    QString oleh;       // filled by the server
    QString diubahOleh; // filled by the server

    // Never fails: absent or unreadable values read as empty, 0, "TUNAI", 1 January 2000.
    static KwitansiLain dariJson(const boost::json::object &o);
    // The object sent to the server: no id while new, no bank or transfer date for cash, never
    // the server's own fields.
    boost::json::object toJson() const;
    // Whether the method counts as a transfer.
    bool transfer() const;

    bool operator==(const KwitansiLain &) const = default;
};

// Whether a method text counts as a transfer: upper-cased, it contains "TRANSFER".
bool metodeTransfer(const QString &metode);

// "kwitansi lain-lain " and the payer: the receipt as a transaction among the numbers in use.
QString labelKwitansiLain(const KwitansiLain &k);

// The automatic purpose line of an other receipt: gunaPembayaran of the kind (upper-cased), the
// type, the block (upper-cased) and the name (upper-cased), all trimmed:
// "BIAYA PASANG LISTRIK - 32/60 Anggrek - DG-28 a/n BUDI", "PEMBAYARAN a/n BUDI".
QString gunaKwitansiLain(const QString &jenis, const QString &tipe, const QString &blok, const QString &nama);

// The transactions that already hold `nomor` (compared trimmed and upper-cased), their labels
// without repeats in the order met; none for an empty number. `dipakai` are the project's pairs in
// use. With `lainnya` (the project's other receipts) the other receipts are matched by their own
// records, leaving out the one whose id is `sendiri`, and their pairs in `dipakai` are skipped;
// without it they are matched by pair, leaving out the pair of `asal` (its label and its old
// number).
QStringList bentrokKwitansiLain(const QString &nomor, const QList<NomorDipakai> &dipakai,
                                const std::optional<QList<KwitansiLain>> &lainnya, const QString &sendiri,
                                const std::optional<KwitansiLain> &asal);

// A receipt of `daftar` that a save whose answer was lost may have stored: the same number
// (ignoring case), payer, amount, kind and date as `kirim`.
std::optional<KwitansiLain> cariTersimpan(const QList<KwitansiLain> &daftar, const KwitansiLain &kirim);

// The receipts newest first: later date first, equal dates by id descending (texts compared
// character by character).
void urutkanKwitansiLain(QList<KwitansiLain> &daftar);

// A save whose outcome is unknown: it timed out, or the server answered success without the
// stored record. The receipt may have been stored; a retry must look for it first.
class KwitansiTakPasti : public ApiException {
public:
    using ApiException::ApiException;
};

// The list of the other-receipts page. cari: the search text as typed; it is trimmed and
// lower-cased, and a receipt matches when any of nama, nomor, guna, jenis, blok and catatan,
// lower-cased, contains it (every receipt for an empty text).
bool cocokKwitansiLain(const KwitansiLain &k, const QString &cari);
// The sort value of a receipt in the page's column (0 date, 1 number in natural order, 2 payer,
// 3 purpose, 4 amount, 5 method, 6 creator; any other none).
NilaiUrut nilaiKwitansiLain(const KwitansiLain &k, int kolom);
// The search text of each receipt, made once per load: the six fields lower-cased, joined by a
// character no one types, so that a match never runs from one field into the next.
QStringList teksCariKwitansiLain(const QList<KwitansiLain> &daftar);
// The receipts that match, in the order `urut` asks (the list's order without a sort column).
// `teksCari`, when it holds one text per receipt, is used in place of reading the fields.
QList<KwitansiLain> tampilKwitansiLain(const QList<KwitansiLain> &daftar, const QString &cari, const UrutTabel &urut,
                                       const QStringList &teksCari = {});
// The same over one loaded list, with what a keystroke or a header click needs made once: the
// search texts when the list arrives, each column's sort values on its first sort.
class IndeksKwitansiLain {
public:
    explicit IndeksKwitansiLain(QList<KwitansiLain> daftar = {});

    const QList<KwitansiLain> &daftar() const { return _daftar; }
    // The positions of the receipts that match, in the order `urut` asks.
    QList<qsizetype> posisi(const QString &cari, const UrutTabel &urut);
    QList<KwitansiLain> tampil(const QString &cari, const UrutTabel &urut);

private:
    const std::vector<NilaiUrut> &_kunci(int kolom);

    QList<KwitansiLain> _daftar;
    QStringList _teksCari;
    std::map<int, std::vector<NilaiUrut>> _kunciKolom;
};

// The sum of the amounts, held at the ends of qint64.
qint64 totalKwitansiLain(const QList<KwitansiLain> &daftar);

// The companion server's other-receipts service for one signed-in user. Holds nothing between
// requests; each fails with an ApiException carrying the message to show.
class KwitansiLainApi {
public:
    explicit KwitansiLainApi(UserSession session);

    static constexpr int kBatasMs = 30'000;

    // The project's receipts, newest first.
    QCoro::Task<QList<KwitansiLain>> daftar(QString proyekId) const;
    // Stores a new receipt (empty id) or replaces one; the record as the server stored it.
    QCoro::Task<KwitansiLain> simpan(KwitansiLain kwitansi) const;
    // Deletes the receipt with the reason.
    QCoro::Task<void> hapus(QString id, QString alasan) const;

    // The body object of a successful answer; throws ApiException with the message otherwise.
    static boost::json::object _jawab(const JawabanHttp &j);

    const UserSession &session() const { return _session; }

private:
    UserSession _session;
};

} // namespace lotwise
