#pragma once

#include <atomic>

#include <QDate>
#include <QDateTime>

#include <boost/json.hpp>

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rilis.h"

namespace lotwise::sandbox {

namespace bj = boost::json;

// A demo account of Kavera.
struct Akun {
    std::string uname;
    std::string md5Password; // lower-case hex
    std::string kryId;
    std::string namaKaryawan;
    std::string jabatan; // the employee's job title
    std::string rolId;
    std::string rolNm;               // Kavera's role name of the account
    std::vector<std::string> proyek; // ids of the projects the account may open
    bool diLog = true;               // the account works in the ordinary month of the activity log
};

// A signed-in session, shared by Kavera and the companion server.
struct Sesi {
    std::string token;
    std::string company;
    std::string uname;
    std::string kryId;
    std::string namaKaryawan;
    std::string jabatan;
    std::vector<std::string> proyek;

    std::string namaTampil() const { return namaKaryawan.empty() ? uname : namaKaryawan; }
};

// The seed data, read once at start and never changed.
struct Seed {
    bj::object perusahaan;
    bj::array proyek;
    bj::array unit;
    bj::array karyawan;
    bj::array konsumen;
    bj::array marketing;
    bj::array caraBayar;
    bj::array titipan;
    bj::array tag;
    bj::array grupMarketing;
    bj::array log;
    bj::array booking;           // with "hari" offsets in place of dates
    bj::array kontrak;           // contracts of those bookings, "hari" likewise
    bj::array bookingFee;        // received booking fees, "hari" likewise
    bj::array pembatalan;        // cancellations of those sales, "hari" likewise
    bj::array pembayaran;        // customer payments on the contracts, "hari" likewise
    bj::array jadwalTitipan;     // deposit terms of contracts beyond their bookings' deposits
    bj::array pembayaranTitipan; // deposit payments on the contracts, "hari" likewise
    bj::object peran;            // the role settings document the companion server starts with
    bj::array tim;               // follow-up notes of colleagues, stamped today (tim.json, optional)
    bj::array kategoriBatal;     // the cancellation categories (uc_ket) as Kavera lists them
    bj::array rekening;
    bj::array pph;
    // The mortgage side (proses_kpr.json): approval results, banks, each bank's stages, and the
    // progress of the seed's mortgage files by book_id ("hari" offsets for dates).
    bj::object prosesKpr;
    // The legal papers (legalitas.json, optional): document types by project ("jenis"), signed
    // units with their signing date ("akad") and the papers by type and unit ("berkas").
    bj::object legalitas;
    // The reports (laporan.json, optional): odd rows and changes of the unit monitoring report
    // ("monitoring": "ubah" by sprop_id, "tambah" rows, "langkah_lama" an earlier buyer's steps
    // by sprop_id), projects whose sales history is fixed ("rekap" and "detail" by prj_id, years
    // as "tahun_geser" from this one) and changes of the transactions by book_id ("detail_ubah").
    bj::object laporan;
    // The master tables (master.json, optional): unit types and the projects using them,
    // categories, subcategories, VAT items, the chart of accounts, report groups, cash-flow
    // items and their statuses, sub-accounts. The income-tax kinds are `pph`.
    bj::object master;
    // Further master tables, one optional file each: master_<name>.json (an object) by <name>.
    std::map<std::string, bj::object> masterLain;
    std::vector<Akun> akun;
    // The project pictures of gambar/ by file name (the prj_gmbr of a project), as bytes.
    std::map<std::string, std::string> gambar;

    std::string kodePerusahaan() const;
    const Akun *cariAkun(std::string_view uname) const; // case-insensitive
    const bj::object *cariKaryawan(std::string_view kryId) const;
};

// Reads every seed file of the folder; on failure the text names the file and the fault.
std::optional<Seed> muatSeed(const std::string &folder, std::string &galat);

// The time of the server as ISO 8601 with milliseconds and the local offset ("+07:00").
std::string waktuIso(const QDateTime &t);
std::string md5Hex(std::string_view teks);
// Trimmed, upper case, dots removed, runs of white space made one blank.
std::string normalJabatan(std::string_view jabatan);

// The largest amount of money the sandbox reads, in whole rupiah (a thousand trillion): stored
// amounts above it read as it, sums stop at it.
inline constexpr long long kBatasUang = 1'000'000'000'000'000;
// A stored amount in whole rupiah: a whole or decimal text (rounded), 0 when it is not one or
// is negative, at most kBatasUang.
long long uangTersimpan(const bj::object &o, std::string_view kunci);
// An amount of a form field in whole rupiah: digits with an optional fraction ("750.00"),
// rounded; blank is 0. Nothing for any other text (a sign, a grouping mark) or above kBatasUang.
std::optional<long long> uangForm(std::string_view teks);
// a + b for amounts of at most kBatasUang, stopping at kBatasUang.
long long tambahUang(long long a, long long b);

// An amount in whole sen from digits with at most two decimals ("18499999.50"); nothing for
// any other text or above kBatasUang rupiah.
std::optional<long long> senTeks(std::string_view t);
// Sen as Kavera writes money: "18499999.50".
std::string teksSen(long long sen);
// What a stored payment paid on its terms, in sen (the sum of its allocation).
long long senAlokasi(const bj::object &bayar);

// A contract state's label and badge colour, as Kavera sends them with each row.
std::pair<std::string, std::string> statusKontrak(const std::string &kode);

// What a customer has paid for one sale, as Kavera counts it for a cancellation (whole rupiah).
struct DanaPenjualan {
    std::string prjId;
    long long penjualan = 0;  // the sale value
    long long bookingFee = 0; // the booking-fee receipts of the booking
    long long angsuran = 0;   // the rest of what the contract has been paid
    long long titipan = 0;    // deposits paid
    long long pokok() const { return tambahUang(bookingFee, angsuran); }
    long long total() const { return tambahUang(pokok(), titipan); }
};

// Everything that changes while the sandbox runs: sessions, role settings, the activity log
// and the release on offer. Safe to use from every worker thread.
class DataSandbox {
public:
    explicit DataSandbox(Seed seed);

    const Seed &seed() const { return _seed; }

    std::string bukaSesi(const Akun &akun, const std::string &company);
    std::optional<Sesi> sesi(const std::string &token) const;
    std::size_t cabutSemuaSesi();
    // Test hook /_sandbox/jabatan: the employee's job title from now on, for the sign-ins to
    // come and for the sessions open now; returns how many sessions took it.
    std::size_t aturJabatan(const std::string &kryId, const std::string &jabatan);
    // The title the hook gave the employee, if it did.
    std::optional<std::string> jabatanKaryawan(const std::string &kryId) const;
    // The account's title as it stands now (the hook's, else the seed's).
    std::string jabatanAkun(const Akun &akun) const;

    // How long a booking create, a contract create or update, a cancellation save, a payment
    // create or a mortgage step or signing save waits before it is handled (test hook
    // /_sandbox/tunda), in ms.
    std::atomic<int> tundaSimpanMs{0};
    // Whether a payment create forgets the receipt number it was sent (test hook
    // /_sandbox/kwt_hilang), as Kavera does when its own receipt numbering is on.
    std::atomic<bool> buangKuitansi{false};
    // Test hook /_sandbox/putus_jawaban: the next write to the path (a Kavera path such as
    // "Pembayaran_konsumen/create", or a companion one such as "api/kwitansi/KRS") is handled
    // as usual, then its connection is closed without an answer.
    void putusJawaban(const std::string &path);
    // True, once, for a write to an armed path (which it disarms).
    bool ambilPutusJawaban(const std::string &path);
    // How many armed writes have not come yet.
    std::size_t jumlahPutusJawaban() const;
    // Test hook /_sandbox/tolak_berkas with a path: the ke-th request to the path from now on
    // (1: the next) is refused with `pesan`, once; ke 0 ends it.
    // With a field name, only the requests whose field `medan` is exactly `nilai` count.
    void tolakJalur(const std::string &path, int ke, std::string pesan, std::string medan = {}, std::string nilai = {});
    // The refusal due for this request to the path, if any (counts the request); `medan` gives
    // the request's field of a name.
    std::optional<std::string>
    ambilTolakJalur(const std::string &path,
                    const std::function<std::optional<std::string>(std::string_view)> &medan = {});
    // Test hook /_sandbox/kiriman: every Kavera request is noted with its fields in arrival
    // order (a list of [name, value] pairs; a file part's value is "@" and its file name), the
    // last few thousand kept; the notes of one path in arrival order.
    void catatKiriman(const std::string &path, bj::array isian);
    bj::array kiriman(const std::string &path) const;

    // Held by a payment create, update or delete from the balance check to the store, so that two
    // saves at once cannot pay a term twice.
    std::mutex kunciBayar;

    // The documents a booking's detail lists (kelengkapan_dokumen_konsumen), as the customer-file
    // store holds them now; set once at start by the store, before the server runs.
    std::function<bj::array(const bj::object &booking)> kelengkapanDokumen;

    // The saved role settings of the company (JSON text), or nothing when none was saved.
    std::optional<std::string> dokumenPeran(const std::string &company) const;
    // Stores the document with a fresh change stamp "diubah" (always later than the last
    // one) and "oleh"; returns the stamp.
    std::string simpanPeran(const std::string &company, bj::object dokumen, const std::string &oleh);
    std::string stampPeran(const std::string &company) const; // "" while none was saved

    // Stores an entry with `waktu` as the server writes it (UTC, "Z").
    void catatLog(const std::string &company, bj::object entri, const QDateTime &waktu);
    // Newest first; the days are UTC days of `waktu` (as a server that stores UTC filters),
    // both ends included; an entry without a readable time is in every answer.
    bj::array ambilLog(const std::string &company, std::optional<QDate> dari, std::optional<QDate> sampai) const;
    // Replaces the company's log by the written entries of log.json and the ordinary days of
    // the last month: of the seed's people (`pengguna` 0), or `jumlah` entries of that many
    // people (the large log of --log-besar and /_sandbox/log_besar). Returns the entries kept.
    std::size_t isiLog(int pengguna = 0, int jumlah = 0);

    // Test hook /_sandbox/log_rusak: how every GET /api/log is answered from now on.
    enum class LogRusak { normal, gagal, html, statusFalse, besar };
    std::atomic<LogRusak> logRusak{LogRusak::normal};
    // Every GET /api/log that passed the session check (user name, dari, sampai), the last
    // thousand kept (test hook /_sandbox/log_baca).
    void catatBacaLog(const std::string &user, const std::string &dari, const std::string &sampai);
    bj::array bacaLog() const;

    std::shared_ptr<const Rilis> rilis() const;
    void aturRilis(std::shared_ptr<const Rilis> rilis);

    // Bookings and booking-fee receipts: the seed's, then the ones saved since, in that order.
    // Seed rows keep their "hari" offsets; saved rows carry dates.
    bj::array booking() const;
    std::optional<bj::object> cariBooking(const std::string &id) const;
    bj::array bookingFee() const;
    // The next booking number of the project for that month: "BK/<code>/<yymm>/<nnnn>", one
    // above the highest number of that form in the project.
    std::string nomorBookingBaru(const std::string &prjId, const std::string &kode, const QDate &tanggal) const;
    // Stores a new booking under a fresh book_id (returned in `id`) and takes its unit; ""
    // on success, else the refusal (a number already used in the project, a unit taken).
    std::string tambahBooking(bj::object booking, std::string &id);
    // Replaces a stored booking by id with `baru` (documents and gifts kept when `baru` has
    // none); moves the unit when it changed. "" on success, else the refusal.
    std::string ubahBooking(const std::string &id, bj::object baru);
    // Stores a receipt under a fresh trmb_id; "" on success, else the refusal (a number used).
    std::string tambahBookingFee(bj::object terima);
    // Contracts: the seed's, then the ones created since. Seed rows keep their "hari" offsets
    // and take what they do not hold from their booking when served.
    bj::array kontrak() const;
    std::optional<bj::object> cariKontrak(const std::string &id) const;
    // The next contract number of the project for that month: "KTR/<code>/<yymm>/<nnnn>", one
    // above the highest number of that form in the project.
    std::string nomorKontrakBaru(const std::string &prjId, const std::string &kode, const QDate &tanggal) const;
    // Stores a contract made from the booking of its book_id under a fresh arkon_id (returned
    // in `id`; its number in `nomor`, the next one of the project when arkon_no is empty), then
    // turns the booking to Kontrak and sells its unit. "" on success, else the refusal: an
    // unknown booking, one that has a contract, one no longer live, an empty schedule, a
    // number used in the project.
    std::string tambahKontrak(bj::object kontrak, const std::string &kodeProyek, std::string &id, std::string &nomor);

    // Cancellations: the seed's, then the ones made since. Seed rows keep their "hari" offsets
    // and take what they do not hold (customer, unit, sale) from their booking or contract when
    // served.
    bj::array pembatalan() const;
    std::optional<bj::object> cariPembatalan(const std::string &id) const;
    // The next cancellation number of the project for that month: "BTL/<code>/<yymm>/<nnnn>",
    // one above the highest number of that form in the project.
    std::string nomorPembatalanBaru(const std::string &prjId, const std::string &kode, const QDate &tanggal) const;
    // What has been paid for the booking (jenis "B", by book_id) or the contract ("K", by
    // arkon_id): the booking-fee receipts, the contract's paid amount and the deposits paid;
    // nothing for an unknown sale.
    std::optional<DanaPenjualan> danaPenjualan(const std::string &jenis, const std::string &id) const;
    // What the payments on a contract add to its paid figure since the sandbox started: the
    // allocations of its payments now less those of the seed's, in whole rupiah (below 0 when a
    // seed payment was deleted).
    long long dibayarSejakMulai(const std::string &arkonId) const;
    // What the deposit payments on each contract add since the sandbox started (the deposits'
    // store tells after every change): paid now less what the seed's payments paid.
    void aturTitipanSejakMulai(std::map<std::string, long long> perKontrak);
    // Stores a cancellation (its sale by tran_jns, book_id and arkon_id; its amounts already
    // read) under a fresh uc_id (returned in `id`; its number in `nomor`, the next one of the
    // project when uc_no is empty), then cancels the sale: a booking turns to Batal, a contract
    // to state "1" with its booking Batal, and the unit is open again. "" on success, else the
    // refusal: an unknown sale, one of another project, one that may not be cancelled, funds
    // above what was paid, a number used in the project.
    std::string tambahPembatalan(bj::object batal, const std::string &kodeProyek, std::string &id, std::string &nomor);
    // Rewrites the number, date, category, reason and amounts of a stored cancellation from
    // `baru`, keeping its sale and what was paid back; "" on success, else the refusal (unknown,
    // a number used, funds above what was paid, a refund below what was paid back).
    std::string ubahPembatalan(const std::string &id, const bj::object &baru, std::string &nomor);

    // Customer payments: the seed's, then the ones made since, without the deleted ones. Seed
    // rows keep their "hari" offsets. Each holds its allocation "termin" ({arkond_id,
    // nom_bayar} in whole sen as text) and, when the server refuses to edit it, "kunci" (why).
    bj::array pembayaran() const;
    std::optional<bj::object> cariPembayaran(const std::string &id) const;
    // The next voucher number of the project for that month: "<kode>/<code>/<yymm>/<nnnn>", one
    // above the highest number of that form in the project.
    std::string nomorBayarBaru(const std::string &prjId, const std::string &kode, const std::string &kodeProyek,
                               const QDate &tanggal) const;
    // Stores a payment under a fresh cinv_byr_id (returned in `id`); "" on success, else the
    // refusal: a voucher number used in the project, a receipt number used by another payment or
    // booking-fee receipt of the project.
    std::string tambahPembayaran(bj::object bayar, std::string &id);
    // Rewrites the date, note, giro, receipt number and allocation of a stored payment from
    // `baru`; "" on success, else the refusal (unknown, locked, a receipt number used).
    std::string ubahPembayaran(const std::string &id, const bj::object &baru);
    // Removes a payment; "" on success, else the refusal (unknown, locked).
    std::string hapusPembayaran(const std::string &id);

    // ---- Mortgage files (data_kpr.cpp)

    // Replaces the keys of `baru` in the stored contract and removes the keys named in `hapus`
    // (the "hari" offset of a date now given); false for an unknown contract.
    bool ubahKontrak(const std::string &id, const bj::object &baru, const std::vector<std::string> &hapus);
    // The steps last saved for the mortgage file of the booking (by pkp_id), or nothing while
    // the file shows the seed's progress; and the time of that save.
    std::optional<bj::object> langkahKpr(const std::string &bookId) const;
    std::string updateKpr(const std::string &bookId) const;
    // Stores the steps of a file, replacing what it held, stamped with `waktu`.
    void simpanLangkahKpr(const std::string &bookId, bj::object langkah, const std::string &waktu);

    // The unit's status ("0" open) after the saves.
    std::string statusUnit(const bj::object &unit) const;
    // The unit row as served: status, label and colour after the saves.
    bj::object unitTerkini(const bj::object &unit) const;

private:
    long long _dibayarSejakMulai(const std::string &arkonId) const; // under _m
    long long _titipanSejakMulai(const std::string &arkonId) const;
    mutable std::mutex _mTitipan; // taken last, never while another lock of ours is wanted
    std::map<std::string, long long> _titipanBaru;

    mutable std::mutex _mPutus;
    std::vector<std::string> _putus; // armed paths, each for one write
    struct Tolak {
        int ke = 0; // requests to go
        std::string pesan;
        std::string medan, nilai; // the field that picks the requests that count, if any
    };
    std::map<std::string, Tolak> _tolakJalur;               // by path
    std::deque<std::pair<std::string, bj::array>> _kiriman; // (path, fields), oldest first

    struct EntriLog {
        std::optional<QDateTime> waktu; // UTC; none: no readable time
        bj::object isi;
    };
    std::deque<bj::array> _bacaLog; // under _mPutus
    struct Peran {
        std::string teks;
        QDateTime diubah;
        std::string stamp;
    };

    std::optional<DanaPenjualan> _dana(const std::string &jenis, const std::string &id) const; // _m held
    std::string _prjKontrak(const bj::object &kontrak) const;                                  // _m held
    long long _dibayarKontrak(const std::string &arkonId) const;                               // whole rupiah; _m held

    Seed _seed;
    QByteArray _kunciToken;
    mutable std::mutex _m;
    std::map<std::string, Sesi> _sesi;
    std::map<std::string, std::string> _jabatan; // kry_id -> title given by /_sandbox/jabatan
    std::map<std::string, Peran> _peran;
    std::map<std::string, std::deque<EntriLog>> _log;
    std::shared_ptr<const Rilis> _rilis;
    bj::array _booking;
    bj::array _bookingFee;
    bj::array _kontrak;
    long long _idKontrakBerikut = 0; // the next arkon_id
    bj::array _pembatalan;
    long long _idBatalBerikut = 0; // the next uc_id
    bj::array _pembayaran;
    long long _idBayarBerikut = 0;                  // the next cinv_byr_id
    std::map<std::string, std::string> _statusUnit; // unit id -> status changed by a save
    struct LangkahKpr {
        bj::object langkah; // pkp_id -> the step as saved
        std::string waktu;  // pkp_last_update
    };
    std::map<std::string, LangkahKpr> _langkahKpr; // book_id -> the file's saved steps
    long long _idBerikut = 0;                      // the next book_id / trmb_id
};

} // namespace lotwise::sandbox
