#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json.hpp>

#include <optional>
#include <string_view>

#include "models/baris.h"
#include "utils/form_body.h"

namespace lotwise {

// The mortgage (KPR) process of sold units as Kavera reports it (Proses_kpr/getAll,
// Akad_kredit/getAll), and the bodies of the two mortgage saves. Dates read with the 1990
// cut (the backend's "0000-00-00" is no date).

// Kavera's step ids with a role of their own: "5" and "6" are never counted nor shown, "7" is
// the credit signing (akad), "9" carries the date on which the bank's SP3K expires.
namespace kpr {
inline constexpr char16_t kAkad[] = u"7";
inline constexpr char16_t kPenanda[] = u"9";
// Approval results (pkp_hsl): "2" rejected, "3" approved.
inline constexpr char16_t kDitolak[] = u"2";
inline constexpr char16_t kDisetujui[] = u"3";
// A file holds at most this many step entries; later ones are not read.
inline constexpr qsizetype kMaksTahap = 500;
} // namespace kpr

// The state of a mortgage file, in the order the screens list them.
enum class StatusKpr { belum, proses, telat, ditolak, akad };
// "Belum Proses", "Sedang Proses", "Terlambat", "Ditolak", "Sudah Akad".
QString labelStatusKpr(StatusKpr status);
// Every state in the declared order.
const QList<StatusKpr> &daftarStatusKpr();

// One step of a mortgage file (an entry of the file's items), kept as received.
struct TahapKpr {
    Baris data;

    TahapKpr() = default;
    explicit TahapKpr(Baris entri)
        : data(std::move(entri))
    {
    }

    QString id() const;                       // pkp_id
    QString nama() const;                     // pkp_nm, trimmed
    qint64 urut() const;                      // pkp_urut, the step's place in the process
    bool selesai() const;                     // pkp_stat is "1"
    std::optional<QDateTime> tanggal() const; // pkpd_tgl; for the marker the SP3K expiry
    qint64 targetHari() const;                // pkp_hr
    std::optional<QDateTime> acuan() const;   // tgl_real_proses_1, where selisihHari counts from
    qint64 selisihHari() const;               // selisih_hr, as Kavera counts it
    bool telat() const;                       // is_telat is "1": Kavera's judgement, not recomputed
    QString hasilId() const;                  // pkp_hsl
    QString hasil() const;                    // pkp_hsl_nm; exactly "-" reads ""
    bool ditolak() const;                     // hasilId is "2"
    QString keterangan() const;               // pkp_ket, else pkpd_ket; "-" reads ""
    bool penanda() const;                     // the SP3K expiry marker "9"
    bool sp3k() const;                        // not the marker, and the name holds "SP3K" in any case
    // Neither "5", "6" nor "9": a step that counts towards the progress.
    bool dihitung() const;
    bool akad() const; // the credit signing "7"
};

// The mortgage file of one booking or contract: its row as received and its steps, read when
// the record is made. Read-only, like the row.
struct ProsesKpr {
    Baris data;

    ProsesKpr() = default;
    explicit ProsesKpr(Baris row);
    static ProsesKpr fromJson(const Baris &row) { return ProsesKpr(row); }
    static ProsesKpr fromJson(const boost::json::object &o) { return ProsesKpr(Baris::dari(o)); }

    // The identity across reloads: arkon_id when neither "" nor "0", else "b" and book_id.
    QString kunci() const;
    QString arkonId() const;                         // arkon_id
    QString bookId() const;                          // book_id
    std::optional<QDateTime> tanggalBooking() const; // book_tgl
    QString konsumen() const;                        // cus_nm
    QString konsumenId() const;                      // cus_id
    QString proyekId() const;                        // prj_id
    QString propId() const;                          // prop_id
    QString ppjb() const;                            // arkon_no
    QString marketing() const;                       // mrk_nm
    QString blok() const;                            // sprop_blok
    QString cluster() const;                         // sprop_cluster
    QString tipe() const;                            // sprop_type
    QString bank() const;                            // bnk_nm; "-" reads "" (no bank chosen)
    QString bankId() const;                          // bnk_id
    std::optional<QDateTime> updateTerakhir() const; // pkp_last_update
    // konsumen, blok, cluster, tipe, ppjb, marketing and bank joined by single blanks, lower case.
    QString teksCari() const;

    // The file's steps: the entries of items with an id (neither "" nor "0") and a name, by
    // pkp_urut (ties in answer order), at most kpr::kMaksTahap. "5", "6" and "9" included.
    const QList<TahapKpr> &tahap() const { return _tahap; }
    // Every entry with an id, named or not, in the same order: what a save sends back.
    const QList<Baris> &entri() const { return _entri; }
    // Whether items held more entries with an id than were read.
    bool terpotong() const { return _terpotong; }
    // Why the file cannot be saved from here: a save sends back every entry and Kavera replaces
    // them all, so a file read in part would lose the entries beyond the bound.
    std::optional<QString> tolakSimpan() const;

    // The counted steps, in order.
    QList<TahapKpr> langkah() const;
    // The steps of the timeline: the counted ones, and the marker "9" in its place only when
    // the file has no SP3K step.
    QList<TahapKpr> tahapTampil() const;
    // The last done counted step.
    std::optional<TahapKpr> tahapTerakhir() const;
    // The first counted step not done after the last done one.
    std::optional<TahapKpr> tahapBerikut() const;
    // (position of the last done counted step + 1) / counted steps; 0 without counted steps.
    double persen() const;
    // persen × 100 rounded to a whole number, then "%": 3 of 7 steps give "43%".
    QString teksPersen() const;
    bool tanpaTahap() const;
    StatusKpr status() const;
    // The first step "9" of the whole list.
    std::optional<TahapKpr> sp3kExpired() const;

    // The form body of a step update: prj_id, bnk_id and item_proses_kpr, the file with every
    // entry sent back as received but for the updated step (its date, state, note and
    // result) and, when an expiry is given, the marker "9" (that date, done, approved).
    FormBody bodySimpan(const QString &hasilId, const QString &catatan, const std::optional<QDate> &expired,
                        bool selesai, const QString &idTahap, const QDate &tanggal) const;

private:
    // The derived values in one pass over the steps, worked out when the record is made (the
    // row and its steps never change): a list of thousands of files reads them at every redraw.
    struct Ringkas {
        qsizetype jumlah = 0;    // counted steps
        qsizetype posisi = -1;   // place among them of the last done one
        qsizetype terakhir = -1; // index in tahap of that step
        qsizetype berikut = -1;  // index in tahap of the next step
        bool akad = false;       // a done "7"
        bool ditolak = false;    // a step rejected
    };
    static Ringkas hitungRingkas(const QList<TahapKpr> &tahap);
    const Ringkas &ringkas() const { return _ringkas; }
    QList<TahapKpr> _tahap;
    QList<Baris> _entri;
    Ringkas _ringkas;
    bool _terpotong = false;
};

// One unit with its contract as the credit-signing and cash-signing views see it
// (Akad_kredit/getAll), kept as received.
struct AkadUnit {
    Baris data;

    AkadUnit() = default;
    explicit AkadUnit(Baris row)
        : data(std::move(row))
    {
    }
    static AkadUnit fromJson(const Baris &row) { return AkadUnit(row); }
    static AkadUnit fromJson(const boost::json::object &o) { return AkadUnit(Baris::dari(o)); }

    QString arkonId() const;                      // arkon_id
    QString konsumen() const;                     // cus_nm
    QString konsumenId() const;                   // cus_id
    QString proyekId() const;                     // prj_id
    QString propId() const;                       // prop_id
    QString ppjb() const;                         // arkon_no
    std::optional<QDateTime> tanggalPpjb() const; // arkon_tgl
    QString marketing() const;                    // mrk_nm
    QString tipe() const;                         // type
    QString cluster() const;                      // sprop_Cluster (capital C)
    QString blok() const;                         // blok
    QString caraBayar() const;                    // cr_bayar
    bool cash() const;                            // the payment way's name holds no "KPR" in any case
    qint64 hargaJual() const;                     // nom_jual, whole rupiah
    qint64 totalBayar() const;                    // total_bayar, whole rupiah
    // totalBayar / hargaJual held to 0 … 1; 0 when the price is below 1.
    double persenBayar() const;
    bool sudahAkad() const;                       // isAkad is "1"
    std::optional<QDateTime> tanggalAkad() const; // tgl_akad
    // konsumen, blok, cluster, tipe, ppjb, marketing and caraBayar joined by single blanks, lower case.
    QString teksCari() const;

    // The form body that records (selesai) or clears the signing: item_akad_kredit, one object
    // of texts (arkon_id, is_akad, tgl_akad, tgl_sp3k, no_sp3k, bnk_id, rek_id).
    FormBody bodySimpan(bool selesai, const QDate &tanggal) const;
};

// One option of the approval-result picker or the mortgage-bank picker.
struct OpsiStatus {
    QString id;   // the value sent to Kavera
    QString nama; // the name shown

    // A row of Proses_kpr/get_status_approve: status_id and status_nm as text.
    static OpsiStatus fromJson(const Baris &row);

    bool operator==(const OpsiStatus &) const = default;
};

} // namespace lotwise
