#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json.hpp>

#include <optional>
#include <string_view>

#include "models/baris.h"
#include "utils/form_body.h"

namespace lotwise {

// Customer files: the documents Kavera keeps for one sale of a customer, project and unit.
// Texts read with baca::sBerkas ("None" and "null" read as ""). The records do no I/O.

// One document of a customer's set (an entry of detail_berkas), read on every call.
class DokumenBerkas {
public:
    DokumenBerkas() = default;
    explicit DokumenBerkas(boost::json::object entri);

    QString id() const;       // dok_id
    QString nama() const;     // dok_nama
    bool wajib() const;       // is_mandatory is "1"
    bool sudah() const;       // is_sudah is "1": marked as present
    QString file() const;     // file_name: the stored file's key, "" when there is none
    QString fileAsli() const; // file_name_ori, else file_name: the name as uploaded
    QString catatan() const;  // dok_catatan; "-" reads ""
    QString tanggal() const;  // dok_tgl as sent
    // updated_at, else created_at, read as a date and time; nothing when it does not parse.
    std::optional<QDateTime> diubah() const;

    const Baris &data() const { return _data; }

private:
    Baris _data;
};

// The customer's document set of one transaction (the data object of
// Monitoring_berkas_konsumen/get).
class BerkasKonsumen {
public:
    BerkasKonsumen() = default;
    explicit BerkasKonsumen(boost::json::object data);

    QString transaksiId() const;    // tran_id
    QString nomorTransaksi() const; // tran_no
    QString jenisTransaksi() const; // tran_jns
    QString proyekId() const;       // prj_id
    QString unitId() const;         // prop_id
    QString blok() const;           // sprop_blok
    QString konsumenId() const;     // cus_id
    QString konsumen() const;       // cus_nm
    // The entries of detail_berkas that are objects, each copied, in Kavera's order; entries
    // of other kinds are skipped, an absent list reads as none.
    QList<DokumenBerkas> dokumen() const;

    const Baris &data() const { return _data; }

private:
    Baris _data;
};

// The fields of a document upload or mark, in the order Kavera reads them: prj_id, cus_id,
// prop_id, dok_id, tran_id, tran_jns, nilai ("1" for a yes mark), is_upload ("1" when a file
// goes with it), then dok_tgl and dok_catatan only when they are not "".
FormBody fieldUploadBerkas(const BerkasKonsumen &berkas, const DokumenBerkas &dokumen, bool nilai, bool upload,
                           const QString &catatan = QString(), const QString &tanggal = QString());

// Whether the bytes of a file chosen for upload hold what its MIME type (from its name) says, by
// their leading signature: "application/pdf" needs "%PDF-" within the first 1024 bytes (where
// PDF readers look for it); "image/jpeg" and "image/png" need a JPEG (FF D8 FF) or a PNG (its
// eight-byte signature) picture, either one, as image readers go by the content. False for any
// other type.
bool isiSesuaiJenis(const QByteArray &bytes, const QString &mime);

} // namespace lotwise
