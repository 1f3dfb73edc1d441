#pragma once

#include <QAnyStringView>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <boost/json.hpp>

#include <optional>

#include "models/baris.h"
#include "utils/form_body.h"

namespace lotwise {

// One row of a master table (unit types, taxes, accounts, ...) as Kavera sent it, read through
// the editor's own readers. Made from the row alone and never changed: a record shares the
// answer it came from, so copies cost nothing.
class RekMaster {
public:
    RekMaster() = default; // a row without fields
    explicit RekMaster(Baris baris)
        : _b(std::move(baris))
    {
    }
    static RekMaster dari(boost::json::object objek) { return RekMaster(Baris::dari(std::move(objek))); }

    // Clean text: the value's text form ("" when absent or null), every run of white space one
    // blank, trimmed; "None", "null" and "-" read as "".
    QString s(QAnyStringView kunci) const;
    // The value for sending back: its text form exactly as received (not trimmed); "" when absent,
    // null or the text "None".
    QString kirim(QAnyStringView kunci) const;
    // The rows of a nested list: the elements that are objects, in order; none when the value is
    // absent or no list.
    QList<RekMaster> l(QAnyStringView kunci) const;
    // s() read as a date (the row date rule of baca::tanggal); nothing when it is none or its
    // year is before 1901 (the backend's "0000-00-00" and its 1900 placeholders).
    std::optional<QDateTime> t(QAnyStringView kunci) const;
    // s() read as a plain decimal number ("12.5", "-3", "1e3"); 0 for anything else, a comma
    // included ("1,5") and for values that are not finite.
    double n(QAnyStringView kunci) const;

    // The value under the key (nullptr when absent), for readers that need the JSON type.
    const boost::json::value *nilai(QAnyStringView kunci) const;
    bool ada(QAnyStringView kunci) const { return nilai(kunci) != nullptr; }
    bool kosong() const { return _b.kosong(); }
    const Baris &baris() const { return _b; }
    const boost::json::object &objek() const { return _b.objek(); }

private:
    Baris _b;
};

// The values of a whole master form, by field name (text in the form of its field kind).
using NilaiIsian = QMap<QString, QString>;

// ---- Bodies of the tables whose editor passes typed values. Every body is sent in the order
// built; ids go only when not empty unless said otherwise; flags go as "1"/"0".

// Ctrl_214_type/tipe_input (new) and tipe_update (editing): tpid only when editing; tpkd keeps
// the stored code as received when the trimmed typed code equals it trimmed; then
// projects[<i>][prj_id] for each project id that is neither "" nor "0".
FormBody bodyTipeUnit(const QString &kode, const std::optional<RekMaster> &diubah, const QString &nama,
                      const QStringList &proyekIds);
// Ctrl_215_kategori/kategori_input and kategori_update.
FormBody bodyKategoriUnit(const QString &id, const QString &kode, bool landed, const QString &nama);
// Ppn/create and Ppn/update; the rate is the typed text trimmed with "," as ".".
FormBody bodyPpn(bool aktif, bool bawaan, const QString &coaId, const QString &id, const QString &jenis,
                 const QString &deskripsi, const QString &kode, const QString &persen);
// Pph/create and Pph/update; the rate as for bodyPpn.
FormBody bodyPph(bool hutang, bool piutang, const QString &coaId, const QString &id, const QString &kode,
                 const QString &nama, const QString &persen);
// Set_item_cashflow/create and update; cf_id last.
FormBody bodyItemCashflow(const QString &grup, const QString &subGrup, const QString &deskripsi, const QString &id,
                          const QString &kode, const QString &status);
// Sub_akun/create and Sub_akun/update.
FormBody bodySubAkun(const QString &coaId, const QString &id, const QString &kode, const QString &nama);
// Kode_akun/create and Kode_akun/update: the level is the parent's plus one, the parent's id and
// group go back as received.
FormBody bodyKodeAkun(const QString &cf1, const QString &cf2, const QString &grupLaporan, const RekMaster &induk,
                      const QString &kode, bool labaRugi, const std::optional<RekMaster> &diubah, const QString &nama,
                      const QString &saldoNormal);
// Ctrl_263_jenis_pekerjaan/create_item_pekerjaan and update_item_pekerjaan.
FormBody bodyItemPekerjaan(const QString &byId, const QString &coaId, const QString &id, const QString &kode,
                           const QString &nama, const QStringList &proyekIds, bool pekerjaanUnit);
// Ctrl_263_jenis_pekerjaan/create_group_pekerjaan and update_group_pekerjaan; prod_id last.
FormBody bodyGroupPekerjaan(const QStringList &anggotaIds, const QString &byId, const QString &coaId, const QString &id,
                            const QString &kode, const QString &nama);
// One weight of a work item in a unit type.
struct BobotPekerjaan {
    double bobot = 0;
    qint64 krjId = 0;
    qint64 tahapan = 0;
    qint64 urutan = 0;
};
// Ctrl_263_jenis_pekerjaan/saveBobotPekerjaanType: the one field `data`, JSON text.
FormBody bodyBobotTipe(qint64 tipeId, const QList<BobotPekerjaan> &bobot);
// Ctrl_20302_marketing/create_jenis_aktivitas and update_jenis_aktivitas.
FormBody bodyJenisAktivitas(const QString &deskripsi, const QString &id, const QString &kode, const QString &nama,
                            const QString &warna);
// Jabatan/create and Jabatan/update.
FormBody bodyJabatan(bool fee, const QString &id, const QString &kode, const QString &nama);

// ---- Bodies built from the whole form: a field takes the form's value when the form holds
// it (an empty text included), else the edited record's kirim() of its stored field, else "".

// Item_rab/create_item: the one field `item_data`, JSON text.
FormBody bodyItemRab(const std::optional<RekMaster> &diubah, const NilaiIsian &form);
// Ctrl_210_proyek/simpanData_v2 (multipart).
FormBody bodyProyek(const std::optional<RekMaster> &diubah, const NilaiIsian &form);
// Ctrl_20302_marketing/simpanData (multipart); `form` without the project field. kry_status is
// "1" for a new marketer and the stored status for an edit ("1" when the record has none).
FormBody bodyMarketing(const QString &jabatan, const std::optional<RekMaster> &diubah, const QStringList &proyekIds,
                       const NilaiIsian &form);
// Supplier/create and Supplier/update; `form` without the project field. sup_web and
// sup_istimewa are "" for a new supplier and the stored values when editing.
FormBody bodySupplier(const std::optional<RekMaster> &diubah, const QString &proyekId, const NilaiIsian &form);
// Customer/create and Customer/update: always the same fifty fields; `kodeBaru` from
// KaveraApi::kodeKonsumenBaru for a new customer, "" when editing.
FormBody bodyKonsumen(const QString &kodeBaru, const std::optional<RekMaster> &diubah, const QString &proyekId,
                      const NilaiIsian &form);
// Karyawan/create and Karyawan/update.
FormBody bodyKaryawan(const QString &jabatan, const std::optional<RekMaster> &diubah, const NilaiIsian &form);
// Ctrl_11102_approval/create_pejabat (with a password) and update_pejabat (with the official's
// approval rows), both multipart. `dipilih` in the order ticked.
FormBody bodyPejabat(const QStringList &dipilih, const QString &karyawanId, const QString &nama,
                     const std::optional<QString> &password = std::nullopt, const QList<RekMaster> &semuaJenis = {});

} // namespace lotwise
