#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <boost/json.hpp>

#include <optional>

#include "models/baris.h"
#include "utils/form_body.h"

namespace lotwise {

// The legal papers of a project's units as Kavera keeps them (Berkas_unit/*): the project's
// document types, each unit's paper of one type, the home screen's legal summary, and the
// body that saves papers. Dates read with the 1990 cut (the backend's "0000-00-00" is no date).

// The state of a paper as the legal screens choose and show it.
enum class StatusBerkas { tersedia, proses, belum };
// The code sent as is_selesai: "1", "2" or "".
QString idStatusBerkas(StatusBerkas status);
// "Tersedia", "Proses", "Belum Ada".
QString labelStatusBerkas(StatusBerkas status);
// A plt_status text: "1" tersedia, "2" proses, anything else belum (trimmed first).
StatusBerkas statusBerkasDari(const QString &pltStatus);
// Every state in the declared order.
const QList<StatusBerkas> &daftarStatusBerkas();

// One legal document type of a project (a row of Berkas_unit/get_dokumen).
struct JenisDokumen {
    QString id;   // lt_id: sent as lt_id when papers of the type are read or saved
    QString kode; // lt_kd, e.g. "biaya_Sertifikat"
    QString nama; // lt_nm, as Kavera stores it, e.g. "SERTIFIKAT"

    static JenisDokumen fromJson(const Baris &row);
    static JenisDokumen fromJson(const boost::json::object &o) { return fromJson(Baris::dari(o)); }

    // The name for display: split at single blanks, a word shorter than five characters that is
    // already upper case stays, every other word gets its first character upper-cased and the
    // rest lower-cased; joined again by single blanks ("SERTIFIKAT HAK MILIK" reads
    // "Sertifikat Hak Milik", "IMB dan PBB" "IMB Dan PBB").
    QString label() const;

    bool operator==(const JenisDokumen &) const = default;
};

// The first type whose kode, lower-cased, equals `kode` lower-cased; else the first whose nama,
// upper-cased, equals `nama` upper-cased; else none.
std::optional<JenisDokumen> cariJenis(const QList<JenisDokumen> &jenis, const QString &kode, const QString &nama);

// What BerkasUnit::item is asked to do besides the positional values.
struct OpsiItemBerkas {
    std::optional<QString> nomor;     // the new number; none keeps the row's plt_no as received
    bool hapusTanggalAju = false;     // send tgl_aju "" whatever else is given
    bool hapusTanggalSelesai = false; // send tgl_selesai "" whatever else is given
};

// One unit's paper of one type (a row of Berkas_unit/get_detail), kept as received. Other code
// reads plt_status, sprop_id, sprop_blok, cus_nm and sprop_type of `data` directly; the getters
// below read the rest.
struct BerkasUnit {
    Baris data;

    BerkasUnit() = default;
    explicit BerkasUnit(Baris row)
        : data(std::move(row))
    {
    }
    static BerkasUnit fromJson(const Baris &row) { return BerkasUnit(row); }
    static BerkasUnit fromJson(const boost::json::object &o) { return BerkasUnit(Baris::dari(o)); }

    QString unitId() const;                      // sprop_id, the key that joins the rows of one unit
    QString blok() const;                        // sprop_blok
    QString konsumen() const;                    // cus_nm
    QString tipe() const;                        // sprop_type
    QString statusTeks() const;                  // plt_status, trimmed
    StatusBerkas status() const;                 // statusBerkasDari(plt_status)
    QString nomor() const;                       // plt_no; "-" reads ""
    QString keterangan() const;                  // plt_ket; "-" reads ""
    std::optional<QDate> tanggalAju() const;     // plt_tgl
    std::optional<QDate> tanggalSelesai() const; // plt_tgls
    std::optional<QDate> tanggalAkad() const;    // tgl_akad
    bool akad() const;                           // isAkad is "1": the unit's credit signing is done
    QString ppjb() const;                        // arkon_no
    QString cluster() const;                     // sprop_cluster
    qint64 luasTanah() const;                    // sprop_luas_t, m²
    qint64 luasBangunan() const;                 // sprop_luas_b, m²
    QString file() const;                        // prop_lt_img_name, the paper's stored image
    QString konsumenId() const;                  // cus_id
    // cus_nm, sprop_blok, sprop_cluster, sprop_type, arkon_no, nomor and keterangan joined by
    // single blanks, lower case.
    QString teksCari() const;

    // The entry this unit contributes to a save: the new values where given, the row's own
    // (as received) for everything left out, and the stored file passed back unchanged. Keys
    // in order: prop_id, sprop_blok, arkon_no, cus_id, plt_ket, lb, lt, tgl_aju, tgl_selesai,
    // nomor, keterangan, is_selesai, img, img_nm, img_googleid.
    FormBody item(std::optional<QString> keterangan, std::optional<StatusBerkas> status,
                  std::optional<QDate> tanggalAju, std::optional<QDate> tanggalSelesai,
                  const OpsiItemBerkas &opsi = {}) const;
};

// A unit as the legal screens and the spreadsheet hold it: its base row (the first row met
// for the unit: customer, block, contract, signing) and its paper of each type, by lt_id.
struct UnitBerkas {
    BerkasUnit dasar;
    QHash<QString, BerkasUnit> dok;
};

// The form body that saves the entries of one type: lt_id, prj_id, item_berkas (the entries
// as a JSON list of objects, keys in their order).
FormBody bodyUpdateBerkas(const QList<FormBody> &item, const QString &jenisId, const QString &proyekId);

// The legal summary of one project for the certificate, building-permit and deed-of-sale
// types. The empty summary stands for a project whose legal data could not be had.
// Read-only: every list is worked out again at each call, in the order of the rows.
class RingkasLegal {
public:
    RingkasLegal() = default;
    RingkasLegal(std::optional<JenisDokumen> jenisSertifikat, std::optional<JenisDokumen> jenisImb,
                 std::optional<JenisDokumen> jenisAjb, QList<BerkasUnit> berkasSertifikat, QList<BerkasUnit> berkasImb,
                 QList<BerkasUnit> berkasAjb);

    const std::optional<JenisDokumen> &jenisSertifikat() const { return _jenisSertifikat; }
    const std::optional<JenisDokumen> &jenisImb() const { return _jenisImb; }
    const std::optional<JenisDokumen> &jenisAjb() const { return _jenisAjb; }
    const QList<BerkasUnit> &berkasSertifikat() const { return _berkasSertifikat; }
    const QList<BerkasUnit> &berkasImb() const { return _berkasImb; }
    const QList<BerkasUnit> &berkasAjb() const { return _berkasAjb; }

    // Deeds in process (plt_status "2"), signed or not.
    QList<BerkasUnit> ajbProses() const;
    // Signed units whose deed is neither available nor in process.
    QList<BerkasUnit> ajbBelum() const;
    // Signed units whose certificate is not available.
    QList<BerkasUnit> sertifikatAkad() const;
    // Signed units whose building permit is not available.
    QList<BerkasUnit> imbAkad() const;
    // sertifikatAkad then imbAkad, each unit (sprop_id) once with its first row.
    QList<BerkasUnit> sertifikatImbAkad() const;

private:
    std::optional<JenisDokumen> _jenisSertifikat;
    std::optional<JenisDokumen> _jenisImb;
    std::optional<JenisDokumen> _jenisAjb;
    QList<BerkasUnit> _berkasSertifikat;
    QList<BerkasUnit> _berkasImb;
    QList<BerkasUnit> _berkasAjb;
};

namespace legalitas {
// The codes and names the home screen finds its three types by (with cariJenis).
inline constexpr char16_t kKodeSertifikat[] = u"biaya_Sertifikat";
inline constexpr char16_t kNamaSertifikat[] = u"SERTIFIKAT";
inline constexpr char16_t kKodeImb[] = u"biaya_imb";
inline constexpr char16_t kNamaImb[] = u"IMB";
inline constexpr char16_t kKodeAjb[] = u"biaya_ajb";
inline constexpr char16_t kNamaAjb[] = u"AJB";
} // namespace legalitas

} // namespace lotwise
