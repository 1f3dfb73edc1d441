/*
 * Reads a customer's document set out of Kavera's JSON and builds the form fields that send a mark
 * or an upload back. Each record wraps one JSON object and looks its fields up on demand;
 * BerkasKonsumen::dokumen splits the set into DokumenBerkas records, and fieldUploadBerkas joins
 * the ids of a set and one of its documents into a request. isiSesuaiJenis stands apart and
 * compares a file's leading bytes with its MIME type.
 */
#include "models/berkas_konsumen.h"

namespace lotwise {

namespace bj = boost::json;

namespace {

// The same "1" that wajib and sudah test for when reading.
QString satu(bool ya)
{
    return ya ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

DokumenBerkas::DokumenBerkas(bj::object entri)
    : _data(Baris::dari(std::move(entri)))
{
}

QString DokumenBerkas::id() const
{
    return baca::sBerkas(_data, "dok_id");
}
QString DokumenBerkas::nama() const
{
    return baca::sBerkas(_data, "dok_nama");
}
bool DokumenBerkas::wajib() const
{
    // Any text other than exactly "1" counts as no.
    return baca::sBerkas(_data, "is_mandatory") == u"1";
}
bool DokumenBerkas::sudah() const
{
    return baca::sBerkas(_data, "is_sudah") == u"1";
}
QString DokumenBerkas::file() const
{
    return baca::sBerkas(_data, "file_name");
}

QString DokumenBerkas::fileAsli() const
{
    const QString asli = baca::sBerkas(_data, "file_name_ori");
    return asli.isEmpty() ? file() : asli;
}

QString DokumenBerkas::catatan() const
{
    return baca::bukanStrip(baca::sBerkas(_data, "dok_catatan"));
}

QString DokumenBerkas::tanggal() const
{
    return baca::sBerkas(_data, "dok_tgl");
}

std::optional<QDateTime> DokumenBerkas::diubah() const
{
    // The fallback depends on updated_at being empty, not on whether it parses: an unreadable
    // updated_at gives no date even when created_at is good.
    QString t = baca::sBerkas(_data, "updated_at");
    if (t.isEmpty())
        t = baca::sBerkas(_data, "created_at");
    return baca::tanggal(t);
}

BerkasKonsumen::BerkasKonsumen(bj::object data)
    : _data(Baris::dari(std::move(data)))
{
}

QString BerkasKonsumen::transaksiId() const
{
    return baca::sBerkas(_data, "tran_id");
}
QString BerkasKonsumen::nomorTransaksi() const
{
    return baca::sBerkas(_data, "tran_no");
}
QString BerkasKonsumen::jenisTransaksi() const
{
    return baca::sBerkas(_data, "tran_jns");
}
QString BerkasKonsumen::proyekId() const
{
    return baca::sBerkas(_data, "prj_id");
}
QString BerkasKonsumen::unitId() const
{
    return baca::sBerkas(_data, "prop_id");
}
QString BerkasKonsumen::blok() const
{
    return baca::sBerkas(_data, "sprop_blok");
}
QString BerkasKonsumen::konsumenId() const
{
    return baca::sBerkas(_data, "cus_id");
}
QString BerkasKonsumen::konsumen() const
{
    return baca::sBerkas(_data, "cus_nm");
}

QList<DokumenBerkas> BerkasKonsumen::dokumen() const
{
    QList<DokumenBerkas> hasil;
    const bj::value *v = _data.nilai("detail_berkas");
    // The null test must come first, since v is dereferenced right after it.
    if (!v || !v->is_array())
        return hasil;
    for (const bj::value &e : v->get_array())
        if (e.is_object())
            hasil.append(DokumenBerkas(e.get_object()));
    // The list is rebuilt on each call, so a caller that needs it repeatedly should keep the
    // result.
    return hasil;
}

// The two flags are independent: marking a document as present without a file sends nilai "1" and
// is_upload "0".
FormBody fieldUploadBerkas(const BerkasKonsumen &berkas, const DokumenBerkas &dokumen, bool nilai, bool upload,
                           const QString &catatan, const QString &tanggal)
{
    FormBody f;
    f.set(QStringLiteral("prj_id"), berkas.proyekId());
    f.set(QStringLiteral("cus_id"), berkas.konsumenId());
    f.set(QStringLiteral("prop_id"), berkas.unitId());
    f.set(QStringLiteral("dok_id"), dokumen.id());
    f.set(QStringLiteral("tran_id"), berkas.transaksiId());
    f.set(QStringLiteral("tran_jns"), berkas.jenisTransaksi());
    f.set(QStringLiteral("nilai"), satu(nilai));
    f.set(QStringLiteral("is_upload"), satu(upload));
    // An empty date or note is left out of the form altogether, not sent as an empty value.
    if (!tanggal.isEmpty())
        f.set(QStringLiteral("dok_tgl"), tanggal);
    if (!catatan.isEmpty())
        f.set(QStringLiteral("dok_catatan"), catatan);
    return f;
}

bool isiSesuaiJenis(const QByteArray &bytes, const QString &mime)
{
    // The whole five-byte marker must fit in the first 1024 bytes, so it may start at offset 1019
    // at the latest. A shorter file is searched in full.
    if (mime == u"application/pdf")
        return bytes.left(1024).contains("%PDF-");
    // A JPEG saved under a .png name passes, since either signature will do. Neither signature
    // contains a zero byte, so the literals are compared at full length, and a file shorter than
    // the signature fails.
    if (mime == u"image/jpeg" || mime == u"image/png")
        return bytes.startsWith("\xFF\xD8\xFF") || bytes.startsWith("\x89PNG\r\n\x1A\n");
    return false;
}

} // namespace lotwise
