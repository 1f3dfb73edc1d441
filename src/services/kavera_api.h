#pragma once

#include <QDateTime>
#include <QProperty>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "models/baris.h"
#include "models/bayar.h"
#include "models/booking.h"
#include "models/data_master.h"
#include "models/format_kwt.h"
#include "models/kontrak.h"
#include "models/laporan.h"
#include "models/legalitas.h"
#include "models/master.h"
#include "models/pembatalan.h"
#include "models/proses_kpr.h"
#include "models/teknik.h"
#include "models/tim_proyek.h"
#include "models/titipan.h"
#include "models/unit.h"
#include "services/auth_service.h"
#include "services/galat.h"
#include "services/http.h"
#include "utils/form_body.h"

class QObject;

namespace lotwise {

// An answer of Kavera after the session check, with its body decoded as UTF-8 text when
// the check could decode it.
struct JawabanKavera : JawabanHttp {
    std::optional<QByteArray> teks;
};

// The session-end operation of the navigation shell, started (without waiting) when Kavera
// refuses a session. Set by the shell when it opens; cleared when it closes, and only when
// it still holds that shell's own operation (the owner given here).
using OperasiSesiBerakhir = std::function<QCoro::Task<void>(UserSession)>;
void aturPenanganSesiBerakhir(const QObject *pemilik, OperasiSesiBerakhir operasi);
void hapusPenanganSesiBerakhir(const QObject *pemilik);
bool adaPenanganSesiBerakhir();
// The shell ends each refused token once for the life of the process: true the first time a
// token is offered, false while it is the last token that was ended.
bool tokenBaruBerakhir(const QString &token);

// Bookings and booking fees (services/kavera_api_booking.cpp): an income-tax option of the
// booking-fee receipt (Ctrl_11800_list/list_pph).
struct Pph {
    QString id;        // pph_id
    QString nama;      // pph_nm
    double persen = 0; // pph_nom, the rate in percent

    static Pph fromJson(const boost::json::object &o);
};
// Defined in models/booking_fee.h, which callers of the booking-fee reads include.
class DetailBookingFee;
struct PenerimaanBf;

// Screens hold their client in a std::shared_ptr (std::make_shared<KaveraApi>(session)): every
// request then keeps the client alive until it has answered, even when the screen that made it
// closed meanwhile. A client on the stack must outlive its requests itself.
class KaveraApi : public std::enable_shared_from_this<KaveraApi> {
public:
    explicit KaveraApi(UserSession sesi)
        : session(std::move(sesi))
    {
    }
    virtual ~KaveraApi() = default;

    const UserSession session;

    // Where the data on show comes from the cache: the time of the oldest cached answer
    // served since Kavera last answered; nothing while it answers.
    static QProperty<std::optional<QDateTime>> offlineSejak;

    // The answers this client has served from the answer cache so far, and the time of the
    // cached answer served last: a read that must not rest on cached lists compares the count
    // before and after (offlineSejak alone cannot tell, since any fresh answer clears it).
    quint64 jawabanDariCache() const { return _jawabanDariCache; }
    std::optional<QDateTime> waktuDariCache() const { return _waktuDariCache; }

    // True when the answer refuses the session: HTTP 401, or a body that asks to check the
    // company code.
    static bool sesiDitolak(const JawabanKavera &j);

    // The cache key of a read: company, path and the fields sorted by name.
    static QString kunciCache(const QString &company, const QString &path, const FormBody &fields);

    // The message of a save's answer (also used by the saves that bypass _simpan); `berhasil`
    // is the message of a success whose answer brings none.
    static BookingResult _hasilSimpan(const JawabanKavera &j,
                                      const QString &berhasil = QStringLiteral("Berhasil disimpan."));

    // Lookups (services/kavera_api_lookup.cpp)
    // Every one reads through _list: cached, and a "tidak ditemukan" refusal is an empty list.
    // Lists sorted "by name" are in plain character-code order, ties in answer order.

    // The projects the user may access, without those with no id, sorted by name.
    QCoro::Task<QList<Proyek>> fetchProyekAkses();
    QCoro::Task<QList<JenisTitipan>> fetchJenisTitipan();
    // Every payment way (of all projects).
    QCoro::Task<QList<CaraBayar>> fetchCaraBayar();
    // The project's sales people, sorted by name.
    QCoro::Task<QList<MarketingItem>> fetchMarketing(QString proyekId);
    // The project's customers, sorted by name.
    QCoro::Task<QList<Konsumen>> fetchKonsumen(QString proyekId);
    // The available units of the project; "" for every project.
    QCoro::Task<QList<Unit>> fetchUnitTersedia(QString proyekId = QString());
    // Sales group names, trimmed, empty ones skipped, repeats kept.
    QCoro::Task<QStringList> fetchGrupMarketing();
    // The employees whose job title is "KOORDINATOR MARKETING" (any case and spacing), except
    // those with status "1".
    QCoro::Task<QList<Koordinator>> fetchKoordinatorMarketing();
    // Unit tags, without the tag "0".
    QCoro::Task<QList<UnitTag>> fetchTagUnit();
    // The employee rows as received.
    QCoro::Task<QList<Baris>> fetchKaryawan();
    // The signed-in user's job title: from the employee's detail, else from the employee
    // list; nothing when neither gives one. Never fails.
    QCoro::Task<std::optional<QString>> fetchJabatan();
    // Each project's team, the employee ids of its members (TimProyek::dariBaris: rows without
    // a project or member id skipped, each member once).
    QCoro::Task<TimProyek> fetchTimProyek();

    // Bookings and booking fees (services/kavera_api_booking.cpp)

    // The project's bookings in answer order. With both dates the list is read for that
    // period (whole days, local time); when Kavera fails that read with an undecodable
    // HTTP 500 answer, the whole list is read and cut to the period instead, dropping rows
    // without a date. With either date missing, the whole list.
    QCoro::Task<QList<BookingRingkas>> fetchBooking(QString proyekId, std::optional<QDate> dari = std::nullopt,
                                                    std::optional<QDate> sampai = std::nullopt);
    // One booking in full; ApiException "Booking tidak ditemukan." when the answer has none.
    QCoro::Task<BookingDetail> fetchBookingDetail(QString bookId);
    // The same, always asked of Kavera (never the answer cache): to tell whether a save landed.
    QCoro::Task<BookingDetail> fetchBookingDetailSegar(QString bookId);
    // The booking fees received in the project, all dates.
    QCoro::Task<QList<PenerimaanBf>> fetchPenerimaanBf(QString proyekId);
    // The booking-fee state of one booking (never cached); ApiException "Rincian booking fee
    // tidak ditemukan." when the answer holds no object under data.
    QCoro::Task<DetailBookingFee> fetchDetailBookingFee(QString bookId);
    QCoro::Task<QList<Pph>> fetchPph();
    // Every receiving account of the company.
    QCoro::Task<QList<Rekening>> fetchRekening();
    // Posts a body of bodyTerimaBf() unchanged; after a success writes the activity entry
    // "penerimaan_bf" with the description and the proof number. A post that got no answer in
    // time (or an unreadable one) is marked takPasti: Kavera may hold the receipt, so the form
    // looks it up by its proof number before another try. Never throws; tests pass a shorter
    // time-out.
    QCoro::Task<BookingResult> createPenerimaanBf(FormBody body, QString deskripsi, int timeout = 60);
    // The bookings of the project that can become a contract; a "tidak ditemukan" refusal is
    // an empty list.
    QCoro::Task<QList<BookingSiapKontrak>> fetchBookingSiapKontrak(QString proyekId);

    // Booking saves (services/kavera_api_booking.cpp)

    // The next booking number of the project for that booking date, trimmed (never cached);
    // ApiException "Nomor booking kosong." when the answer has none.
    QCoro::Task<QString> fetchNomorBooking(QString proyekId, QDate tanggal);
    // Whether a booking of the project already has this number (trimmed, any case). Always
    // asks Kavera, never the answer cache: a stale list must not clear a number. An answer
    // "tidak ditemukan" reads as an empty list, so as "not used". A check that cannot be made
    // (no connection, a time-out, any other refusal, an answer that cannot be read) throws
    // ApiException instead of answering "not used", and the send fails that sale with "belum
    // bisa diperiksa": sending it on an unchecked number could create a second booking with
    // the same number, which is worse than asking the user to send once more.
    QCoro::Task<bool> nomorBookingDipakai(QString proyekId, QString nomor);
    // The project's booking with this number (trimmed, any case), read fresh; none when Kavera
    // holds no such booking. Throws when the list cannot be read.
    QCoro::Task<std::optional<BookingRingkas>> cariBookingNomor(QString proyekId, QString nomor);
    // The unit's price list for the payment way (cached, the cached answer when offline);
    // ApiException "Harga unit tidak ditemukan." when the list is empty or absent.
    QCoro::Task<HargaUnit> fetchHargaUnit(QString caraBayarId, QString proyekId, QString unitId);
    // Posts the create body (which begins with company) as it is; after a success writes the
    // activity entry "penjualan". Never throws.
    QCoro::Task<BookingResult> createBooking(FormBody fields);
    // Posts the update body as multipart; after a success writes the activity entry
    // "ubah_penjualan" tagged with the body's project, with `detail` after the number when
    // not empty. Never throws.
    QCoro::Task<BookingResult> updateBooking(FormBody fields, QString detail);

    // Contracts (services/kavera_api_kontrak.cpp)

    // Every contract of the project, rows as received (the payment, deposit and cancellation
    // reads start from it, and the end-of-day recap reads its areas and sales names).
    QCoro::Task<QList<Baris>> _kontrakSemua(QString proyekId);

    // The project's contracts in answer order (cached; a "tidak ditemukan" refusal is an empty
    // list). With both dates only those dated in that period (whole days); with either missing
    // every date. A block narrows them to that unit block.
    QCoro::Task<QList<KontrakRingkas>> fetchKontrak(QString proyekId, std::optional<QDate> dari = std::nullopt,
                                                    std::optional<QDate> sampai = std::nullopt,
                                                    QString blok = QString());
    // One contract with its schedule (cached; the cached one when offline). ApiException
    // "Kontrak tidak ditemukan." when the answer holds no contract; DataTidakValid when its
    // schedule cannot be read (see KontrakDetail).
    QCoro::Task<KontrakDetail> fetchKontrakDetail(QString kontrakId);
    // The number Kavera gives a new contract of that unit on that date (never cached); "" when
    // the answer has none (Kavera then numbers the contract itself).
    QCoro::Task<QString> fetchNomorKontrak(QString unitId, QString proyekId, QDate tanggal);
    // Posts a body of bodyKontrakBaru() unchanged; after a success writes the activity entry
    // "kontrak" ("Kontrak <no> · booking <book_no>"). Never throws. A post that got no answer
    // in time is marked takPasti: the contract may exist in Kavera.
    QCoro::Task<BookingResult> createKontrak(FormBody body);

    // Cancellations (services/kavera_api_pembatalan.cpp)

    // The project's cancellations for the cancellation screen (cached; a "tidak ditemukan"
    // refusal is an empty list), newest uc_tgl first, undated ones last; the order of those
    // with the same date is not defined.
    QCoro::Task<QList<PembatalanPenjualan>> fetchDaftarPembatalan(QString proyekId);
    // The project's cancellations for the monthly sales recap (cached; a "tidak ditemukan"
    // refusal is an empty list), in answer order.
    QCoro::Task<QList<Pembatalan>> fetchPembatalan(QString proyekId);
    // ---- reports (services/kavera_api_laporan.cpp). All three read through _listBolehKosong:
    // cached, the cached answer when offline, a "tidak ditemukan" refusal is an empty list.

    // Every unit row of the project's monitoring data, in answer order: one cluster
    // (sprop_cluster exactly, 90 s) or, with `cluster` "", the whole project (180 s).
    QCoro::Task<QList<UnitMonitoring>> fetchMonitoringUnit(QString proyekId, QString cluster = QString());
    // The project's sales per month, in answer order (90 s).
    QCoro::Task<QList<RekapBulan>> fetchRekapPenjualan(QString proyekId);
    // The transactions of one kind in the month of `tanggal` (any day of it), in answer order
    // (60 s).
    QCoro::Task<QList<TransaksiRekap>> fetchDetailTransaksi(QString proyekId, QDate tanggal, JenisTransaksiRekap jenis);
    // The time-outs of the report reads, in seconds (tests shorten them): the monitoring read
    // of one cluster and of the whole project, the recap, the transactions of a month.
    int _batasUnitCluster = 90;
    int _batasUnitProyek = 180;
    int _batasRekap = 90;
    int _batasDetailRekap = 60;

    // One cancellation in full (never cached); ApiException "Data pembatalan tidak ditemukan."
    // when the answer holds no map.
    QCoro::Task<PembatalanPenjualan> fetchPembatalanById(QString ucId);
    // The cancellation categories (cached), trimmed, empty ones dropped, repeats kept.
    QCoro::Task<QStringList> fetchKategoriBatal();
    // The number Kavera proposes for a new cancellation of the project on that date (never
    // cached), trimmed; "" when the answer has none.
    QCoro::Task<QString> fetchNomorBatal(QString proyekId, QDate tanggal);
    // The money received for the candidate (never cached); ApiException "Rincian penjualan
    // tidak ditemukan." when the answer holds no map.
    QCoro::Task<DetailBatal> fetchDetailBatal(CalonBatal calon);
    // What may be cancelled: the cancellable bookings, then the active contracts not moved to
    // another contract and without a signed credit, each in answer order. Both lists are read
    // at once; a failure of either fails the whole.
    QCoro::Task<QList<CalonBatal>> fetchCalonBatal(QString proyekId);
    // Posts a body of bodyPembatalan() unchanged, to update when it holds a non-empty uc_id,
    // else to create; after a success writes the activity entry "ubah_pembatalan" or
    // "pembatalan" with `detail`, tagged with the body's project. Never throws. A post that got
    // no answer in time is marked takPasti: the cancellation may be saved in Kavera.
    QCoro::Task<BookingResult> simpanPembatalan(FormBody body, QString detail);

    // Customer payments (services/kavera_api_bayar.cpp)

    // The project's payments dated from `dari` to `sampai` (cached; a "tidak ditemukan" refusal
    // is an empty list), narrowed to a voucher number when one is given; answer order.
    QCoro::Task<QList<PembayaranKonsumen>> fetchPembayaran(QDate dari, QString proyekId, QDate sampai,
                                                           QString nomorBukti = QString());
    // The payment with exactly that voucher number (any date), or nothing.
    QCoro::Task<std::optional<PembayaranKonsumen>> cariPembayaran(QString nomorBukti, QString proyekId);
    // The project's running contracts (arkon_status "0") not moved to another (new_arkon_id
    // "0" or absent), in answer order.
    QCoro::Task<QList<KontrakBayar>> fetchKontrakBayar(QString proyekId);
    // The arrears of a contract (never cached); ApiException "Data tagihan tidak ditemukan."
    // when the answer holds no map under data, DataTidakValid when its terms cannot be read.
    QCoro::Task<Tunggakan> fetchTunggakan(QString kontrakId);
    QCoro::Task<QList<MetodeBayar>> fetchMetodeBayar();
    // The company's active receiving accounts, and those of one project.
    QCoro::Task<QList<Rekening>> fetchRekeningBayar();
    QCoro::Task<QList<Rekening>> fetchRekeningProyek(QString proyekId);
    // The next voucher number (never cached), trimmed; `kode` "KM" for a cash account, "BM" for
    // a bank account. ApiException when it cannot be had or is empty.
    QCoro::Task<QString> fetchNomorBuktiBayar(QString kode, QString proyekId, QString rekeningId, QDate tanggal);
    // The payment writes post their body unchanged and never throw. A post that went out and got
    // no answer in time is marked takPasti: the payment may exist in Kavera, so the form looks it
    // up by its voucher number (cariPembayaran) before another try.
    // After a success: the activity entry "pembayaran" (label · Bukti <no> · Rp <total>).
    QCoro::Task<BookingResult> createPembayaran(FormBody body, QString label);
    // After a success: the activity entry "ubah_pembayaran" (label · Bukti <no>).
    QCoro::Task<BookingResult> updatePembayaran(FormBody body, QString label);
    // The receipt-number correction (bodyUbahPembayaran); no activity entry.
    QCoro::Task<BookingResult> ubahPembayaran(FormBody body);
    // A payment loaded for editing (never cached); DataTidakValid when the answer holds no
    // payment map (see EditPembayaran::dariJson).
    QCoro::Task<EditPembayaran> detailUbahPembayaran(QString pembayaranId);
    // After a success: the activity entry "hapus_pembayaran" (label · Bukti <no> · Alasan: <reason>).
    QCoro::Task<BookingResult> hapusPembayaran(QString alasan, QString pembayaranId, QString label, QString nomorBukti);

    // Customer deposits (services/kavera_api_titipan.cpp)

    // The project's deposit payments dated from `dari` to `sampai` (cached; a "tidak ditemukan"
    // refusal is an empty list), narrowed to a contract number when one is given; the answer's
    // rows folded into one record per payment (PembayaranTitipan::gabung).
    QCoro::Task<QList<PembayaranTitipan>> fetchPembayaranTitipan(QDate dari, QString proyekId, QDate sampai,
                                                                 QString nomorKontrak = QString());
    // The deposit payment with exactly that voucher number dated from the day before to the day
    // after `tanggal`, or nothing: the look-up before a create that got no answer is tried again.
    QCoro::Task<std::optional<PembayaranTitipan>> cariPembayaranTitipan(QString nomorBukti, QString proyekId,
                                                                        QDate tanggal);
    // The project's running contracts not moved to another whose nom_titipan is above 0, in
    // answer order.
    QCoro::Task<QList<KontrakTitipan>> fetchKontrakTitipan(QString proyekId);
    // The deposit schedule of a contract (never cached); ApiException "Data kontrak tidak
    // ditemukan." when data_kontrak is no map, DataTidakValid when its terms cannot be read.
    QCoro::Task<DetailTitipan> fetchDetailTitipan(QString kontrakId);
    // The next deposit voucher number (never cached), trimmed; ApiException "Nomor bukti kosong."
    // when the answer has none.
    QCoro::Task<QString> fetchNomorTitipan(QString proyekId, QString rekeningId, QDate tanggal);
    // The deposit writes post their body unchanged and never throw. A create that went out and
    // got no answer in time is marked takPasti: it may exist in Kavera, so the form looks it up
    // by its voucher number (cariPembayaranTitipan) before another try.
    // After a success: the activity entry "pembayaran_titipan" (label · Bukti <no>).
    QCoro::Task<BookingResult> createPembayaranTitipan(FormBody body, QString label);
    // A deposit payment loaded for editing (never cached); DataTidakValid when the answer holds
    // no deposit map (see EditTitipan::dariJson).
    QCoro::Task<EditTitipan> detailUbahTitipan(QString titipanId);
    // After a success: the activity entry "ubah_pembayaran_titipan" (label · Bukti <no>).
    QCoro::Task<BookingResult> updatePembayaranTitipan(FormBody body, QString label);
    // After a success: the activity entry "hapus_pembayaran_titipan" (label · Bukti <no> ·
    // Alasan: <reason>).
    QCoro::Task<BookingResult> hapusPembayaranTitipan(QString alasan, QString titipanId, QString label,
                                                      QString nomorBukti);

    // Receipt numbers in use (services/kwitansi_dipakai.cpp)

    // The receipt numbers the project used recently with the transactions that carry them, from
    // every place that holds them (sumberKuitansiKavera); a failed Kavera read fails the whole
    // with its ApiException. Keeps nothing between calls.
    QCoro::Task<QList<NomorDipakai>> pemakaianKuitansi(QString proyekId);
    // The `kuitansi` of each pair of pemakaianKuitansi, in the same order.
    QCoro::Task<QStringList> kuitansiDipakai(QString proyekId);

    // ---- Customer files (services/kavera_api_berkas.cpp); records in models/berkas_konsumen.h,
    // which callers of these operations include ("class BerkasKonsumen" below names
    // lotwise::BerkasKonsumen without that include here).

    // A file of a customer's document: uploaded (bytes, media type and name) or fetched
    // (bytes and media type; no name).
    struct FileBerkas {
        QByteArray bytes;
        QString mime;
        QString nama;
    };
    // The upload limit in whole megabytes (cached; the cached limit when offline); 5 when it
    // cannot be read or is below 1. Never fails.
    QCoro::Task<int> batasUploadMb();
    // The customer's document set of the unit; ApiException "Data berkas konsumen tidak
    // ditemukan." when the answer holds no object under data.
    QCoro::Task<class BerkasKonsumen> fetchBerkasKonsumen(QString konsumenId, QString proyekId, QString unitId);
    // Posts the fields of fieldUploadBerkas() as multipart (dok_tgl and dok_catatan last), then
    // the file as the part "file_upload" under its base name; after a success writes the
    // activity entry "berkas" with the detail. Never throws.
    QCoro::Task<BookingResult> simpanBerkasKonsumen(FormBody fields, QString detail,
                                                    std::optional<FileBerkas> file = std::nullopt);
    // Deletes a stored file (DokumenBerkas::file()); after a success writes the entry "berkas".
    QCoro::Task<BookingResult> hapusFileBerkas(QString fileName, QString konsumenId, QString detail);
    // A stored file, from its data URL; ApiException "Tidak dapat terhubung ke server." or
    // "File tidak bisa dibuka (HTTP <code>).".
    QCoro::Task<FileBerkas> ambilFileBerkas(QString fileName);
    // ---- end of customer files

    // Mortgage files and signing (services/kavera_api_kpr.cpp). The lists read the rows in
    // answer order, leave out every row that is no object, and read a "tidak ditemukan"
    // refusal as an empty list; cached (the cached answer when offline).

    // The project's mortgage files, with every filter empty.
    QCoro::Task<QList<ProsesKpr>> fetchProsesKpr(QString proyekId);
    // The approval results a step may be given.
    QCoro::Task<QList<OpsiStatus>> fetchStatusApprove();
    // The project's units with their contract, for the signing views.
    QCoro::Task<QList<AkadUnit>> fetchAkadKredit(QString proyekId);
    // The mortgage banks: rows without a bnk_id or with "0" left out, names trimmed (an empty
    // one kept), sorted by the lower-case name.
    QCoro::Task<QList<OpsiStatus>> fetchBankKpr();
    // Posts a body of ProsesKpr::bodySimpan unchanged; after a success writes the activity
    // entry "update_kpr" with the detail. Never throws.
    QCoro::Task<BookingResult> simpanProsesKpr(FormBody body, QString detail);
    // Posts a body of AkadUnit::bodySimpan unchanged; after a success writes the entry
    // "akad_cash". Never throws.
    QCoro::Task<BookingResult> simpanAkadKredit(FormBody body, QString detail);
    // Gives the contract its mortgage bank. Kavera takes a bank only with the whole contract,
    // so the contract is read afresh from Kavera here, never from the answer cache (a copy
    // read earlier, or kept while offline, would overwrite what changed since), checked with
    // alasanTolakIsiBank, and sent back with bodyIsiBankKontrak. After a success writes the
    // entry "isi_bank_kpr". Never throws: a contract that cannot be read fails with "Gagal
    // memuat kontrak: <why>", one that may not take a bank (now) with its refusal.
    QCoro::Task<BookingResult> simpanBankKontrak(QString kontrakId, QString bankId, QString detail);

    // ---- units and construction (services/kavera_api_unit.cpp)

    // The project's whole unit stock, rows without a sprop_id left out; a "tidak ditemukan"
    // refusal is an empty list. Cached.
    QCoro::Task<QList<UnitStok>> fetchUnitStok(QString proyekId);
    // The same read from Kavera only: never the cache, which may hold the stock from before a
    // save whose answer was lost. Unreachable is ApiException "Tidak dapat terhubung ...".
    QCoro::Task<QList<UnitStok>> fetchUnitStokSegar(QString proyekId);
    // One unit read afresh (never from the cache). "Unit tidak ditemukan." unless data is the
    // row of that very unit: an empty map or another unit's row would fill the form with the
    // wrong unit, and its update would overwrite that unit.
    QCoro::Task<UnitStok> fetchUnitStokSatu(QString unitId);
    // The stock statuses in answer order; the built-in ones when the list is empty or cannot be
    // had. Never throws.
    QCoro::Task<QList<StatusStok>> fetchStatusStok();
    // The options of the unit form: categories of the project, subcategories (of every
    // project), clusters of the project (trimmed, empty ones dropped, repeats kept) and the
    // types of a category (names trimmed). Cached; clusters and types read a "tidak
    // ditemukan" refusal as none.
    QCoro::Task<QList<PilihanUnit>> fetchKategoriUnit(QString proyekId);
    QCoro::Task<QList<PilihanUnit>> fetchSubkategoriUnit();
    QCoro::Task<QStringList> fetchClusterUnit(QString proyekId);
    QCoro::Task<QList<PilihanUnit>> fetchTipeUnit(QString proyekId, QString kategoriId);
    // Posts FormUnit::body to Unit/create (no `diubah`) or Unit/update; after a success writes
    // the activity entry "tambah_unit" or "ubah_unit" with "<cluster> <blok> · <tipe>". Never
    // throws. A post that went out without an answer in time is takPasti: Kavera may hold the
    // unit, and the form reloads rather than adding it again.
    QCoro::Task<BookingResult> simpanUnit(FormUnit form, std::optional<UnitStok> diubah = std::nullopt);
    // The progress of every unit of the project, only the rows that name a real unit. Cached;
    // a "tidak ditemukan" refusal is an empty list.
    QCoro::Task<QList<ProgresUnit>> fetchProgresUnit(QString proyekId);
    // Legal papers (services/kavera_api_legal.cpp). The lists read the rows in answer order,
    // leave out every row that is no object, and read a "tidak ditemukan" refusal as an empty
    // list; cached (the cached answer when offline).

    // The project's legal document types; a type without an lt_id is left out.
    QCoro::Task<QList<JenisDokumen>> fetchJenisDokumen(QString proyekId);
    // The papers of one type, one row per unit; `propId` narrows the read to one unit ("" for
    // every unit of the type).
    QCoro::Task<QList<BerkasUnit>> fetchBerkasUnit(QString proyekId, QString jenisId, QString propId = QString());
    // Posts a body of bodyUpdateBerkas unchanged; after a success writes the activity entry
    // "legalitas" with the detail. Never throws.
    QCoro::Task<BookingResult> simpanBerkas(FormBody body, QString detail);

    // ---- master data (services/kavera_api_master.cpp): the generic reads and saves of the
    // master-data editor, which passes each table's path, fields and answer key.

    // The rows under `key`, in answer order (cached, 90 s; the cached answer when offline); no
    // list under the key is none, and an element that is no object is left out. A refusal that
    // says "tidak ditemukan" is an empty list.
    QCoro::Task<QList<RekMaster>> daftarMaster(QString path, FormBody fields, QString key);
    // One record read afresh (30 s, never cached). ApiException "Data tidak ditemukan." unless
    // the value under `key` is an object whose `kunciId` (by RekMaster::s) is `id`: an empty map
    // or another record would have the edit overwrite the wrong record. Each name k of `ikut` adds
    // the answer's top-level value under k to the record as "_k" (accounts ask "editable").
    QCoro::Task<RekMaster> rincianMaster(QString path, FormBody fields, QString key, QString kunciId, QString id,
                                         QStringList ikut = {});
    // Posts the body as it is (company first), 60 s; after a success writes the activity entry
    // "master" with `aktivitas`. Never throws. A post that went out without an answer in time is
    // takPasti (kavera::simpanTakPasti): Kavera may hold the record, so the editor reloads and
    // looks for it before sending again.
    QCoro::Task<BookingResult> simpanMaster(QString path, FormBody body, QString aktivitas);
    // The same as multipart form fields, without company; the answer is read up to
    // kBatasJawabanMaster bytes (a longer one is a post without a readable answer).
    QCoro::Task<BookingResult> simpanMasterMultipart(QString path, FormBody body, QString aktivitas);
    // The new customer code of the project (never cached), trimmed; ApiException "Kode konsumen
    // baru tidak bisa diambil." when there is none.
    QCoro::Task<QString> kodeKonsumenBaru(QString proyekId);
    // The external banks as (id, name) pairs: rows without an id or with status "0" left out,
    // names trimmed, sorted by name in character-code order (ties in answer order). Cached.
    QCoro::Task<QList<QPair<QString, QString>>> daftarBankEksternal();
    // The area names of a level ("provinsi", "kota", "kecamatan", "kelurahan") under the parent
    // area's name, trimmed, empty ones dropped, answer order. Cached.
    QCoro::Task<QStringList> daftarWilayah(QString level, QString induk = QString());
    // The marital states, trimmed, empty ones dropped, answer order. Cached.
    QCoro::Task<QStringList> daftarStatusNikah();

protected:
    // The time-out of a write posted through _simpan, in seconds (tests shorten it).
    int _batasSimpan = 60;
    quint64 _jawabanDariCache = 0;
    std::optional<QDateTime> _waktuDariCache;

    // Keeps a shared-owned client alive for the length of a request (null when not shared-owned).
    std::shared_ptr<const KaveraApi> _jaga() const { return weak_from_this().lock(); }

    DaftarHeader _headers() const;

    // The common form post: records the project id, sends `company` first and then the
    // fields. Throws GagalHttp when the post fails or no answer comes in time.
    // A write goes out once (http::Ulang::sekali); the reads pass http::Ulang::boleh.
    QCoro::Task<JawabanKavera> _post(QString path, FormBody fields, int timeout = 30,
                                     http::Ulang ulang = http::Ulang::sekali);
    QCoro::Task<JawabanKavera> _kirimPost(QString path, FormBody fields, int timeout, http::Ulang ulang);
    // Posts that bypass the form helper (the new-booking save and the multipart saves):
    // only their own fields, no project id recorded. Nothing when the post failed.
    QCoro::Task<std::optional<JawabanKavera>> _kirimLangsung(QString path, FormBody fields, QList<BagianFile> file,
                                                             bool multipart, int timeout);
    // The same post; throws GagalHttp when it fails.
    // `batasIsi` (0 or more): the most bytes of answer read (as http::kirim).
    QCoro::Task<JawabanKavera> _kirimLangsungAtauGagal(QString path, FormBody fields, QList<BagianFile> file,
                                                       bool multipart, int timeout, qint64 batasIsi = -1);
    // A save through _kirimLangsung, read as every save; a post that went out without an answer
    // comes back uncertain (takPasti), with that text or kavera::simpanTakPasti.
    QCoro::Task<BookingResult> _simpanLangsung(QString path, FormBody fields, QList<BagianFile> file, bool multipart,
                                               int timeout, QString takPasti = {}, qint64 batasIsi = -1);

    JawabanKavera _cekSesi(JawabanHttp j) const;

    QCoro::Task<Baris> _json(QString path, FormBody fields, int timeout = 30, bool cache = false);
    // cache false: a fresh read that neither reads nor writes the answer cache.
    QCoro::Task<QList<Baris>> _list(QString path, FormBody fields, QString key, int timeout = 30, bool cache = true);
    QCoro::Task<QList<Baris>> _listBolehKosong(QString path, FormBody fields, QString key, int timeout = 30);
    QCoro::Task<QList<UnitStok>> _unitStok(QString proyekId, bool cache);
    // takPasti: a write whose post went out without a readable answer comes back as uncertain with
    // this text (empty: kavera::simpanTakPasti). A post that never went out is "Tidak dapat
    // terhubung ke server.".
    QCoro::Task<BookingResult> _simpan(QString path, FormBody fields, QString takPasti = {});
    // The rows under `key` of a read through _json (cached), leaving out the elements that
    // are no object; none when the key is absent or null, or the refusal says "tidak
    // ditemukan"; ApiException when the key holds no list.
    QCoro::Task<QList<Baris>> _listLonggar(QString path, FormBody fields, QString key, int timeout);

    QCoro::Task<BookingResult> _createKontrak(FormBody body, int timeout);
    QCoro::Task<BookingResult> _simpanPembatalan(FormBody body, QString detail, int timeout);
    // The three payment writes: a save read as _hasilSimpan ("Pembayaran tersimpan." when the
    // answer brings no message), takPasti after a post without an answer in time. The writes
    // always wait 60 s; tests pass a shorter time-out.
    QCoro::Task<BookingResult> _createPembayaran(FormBody body, QString path = QString(), int timeout = 60);

    // The deposit writes: as _createPembayaran, with "Pembayaran titipan tersimpan." and the
    // deposit's own uncertain message.
    QCoro::Task<BookingResult> _simpanTitipan(FormBody body, QString path, int timeout = 60);

    // The unit save with its time-out (tests pass a shorter one).
    QCoro::Task<BookingResult> _simpanUnit(FormUnit form, std::optional<UnitStok> diubah, int timeout);

    // Writes an activity entry without waiting for it.
    void _log(const QString &aksi, const QString &detail, const std::optional<QString> &proyek = std::nullopt) const;
};

namespace kavera {
inline const QString tidakTerhubung = QStringLiteral("Tidak dapat terhubung ke server.");
// A contract create that went out and got no readable answer.
inline const QString kontrakTakPasti = QStringLiteral(
    "Server tidak menjawab; kontrak mungkin sudah dibuat. Muat ulang daftar kontrak sebelum mencoba lagi.");
// A payment write that went out and got no readable answer.
inline const QString pembayaranTakPasti =
    QStringLiteral("Server tidak menjawab; pembayaran mungkin sudah tersimpan. Cari pembayaran dengan nomor bukti ini "
                   "sebelum mencoba lagi.");
// A deposit write that went out and got no readable answer.
inline const QString titipanTakPasti =
    QStringLiteral("Server tidak menjawab; pembayaran titipan mungkin sudah tersimpan. Cari pembayaran dengan nomor "
                   "bukti ini sebelum mencoba lagi.");
// A cancellation save that went out and got no readable answer.
inline const QString pembatalanTakPasti = QStringLiteral(
    "Server tidak menjawab; pembatalan mungkin sudah tersimpan. Muat ulang daftar pembatalan sebelum mencoba lagi.");
// A new booking that went out and got no readable answer.
inline const QString bookingTakPasti = QStringLiteral(
    "Server tidak menjawab; booking mungkin sudah tersimpan. Periksa daftar booking sebelum mengirim lagi.");
// Any other save that went out and got no readable answer.
inline const QString simpanTakPasti = QStringLiteral(
    "Server tidak menjawab; perubahan mungkin sudah tersimpan. Muat ulang datanya sebelum mencoba lagi.");
// A unit save that went out and got no readable answer.
inline const QString unitTakPasti = QStringLiteral(
    "Server tidak menjawab; data unit mungkin sudah tersimpan. Muat ulang daftar unit sebelum mencoba lagi.");
// A delete of a payment or deposit that went out and got no readable answer.
inline const QString hapusTakPasti =
    QStringLiteral("Server tidak menjawab; pembayaran mungkin sudah terhapus. Daftar dimuat ulang dari Kavera.");
// A deposit edit that went out and got no readable answer.
inline const QString ubahTitipanTakPasti =
    QStringLiteral("Server tidak menjawab; perubahan mungkin sudah tersimpan. Daftar dimuat ulang dari Kavera.");
// The most a master save's answer may hold; a longer one is not read.
inline constexpr qint64 kBatasJawabanMaster = 8LL * 1024 * 1024;
inline const QString unitTidakDitemukan = QStringLiteral("Unit tidak ditemukan.");
// The text of a refusal's `message`: tags become blanks, runs of white space one blank.
QString pesanPenolakan(const boost::json::value *message);
// The object of an answer's text (trimmed), or nothing when it is no JSON object.
std::optional<boost::json::object> objekJawaban(const std::optional<QByteArray> &teks);
} // namespace kavera

} // namespace lotwise
