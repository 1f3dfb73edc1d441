// The customer-file operations of KaveraApi: the upload limit, a customer's document set, the
// upload or mark of a document, the deletion of a stored file and the fetch of one.
#include "services/kavera_api.h"

#include "models/berkas_konsumen.h"

namespace lotwise {

namespace bj = boost::json;

namespace {

constexpr int kBatasBawaanMb = 5;
constexpr int kWaktuUpload = 120;
constexpr int kWaktuAmbil = 90;

const QString kTidakDitemukan = QStringLiteral("Data berkas konsumen tidak ditemukan.");

QString tidakBisaDibuka(int status)
{
    return QStringLiteral("File tidak bisa dibuka (HTTP %1).").arg(status);
}

// The last component of a path, cut at "/" and at "\" (a name chosen on Windows may hold
// either), so that no folder of the user's machine ever goes out with an upload.
QString namaDasar(const QString &nama)
{
    const qsizetype potong = std::max(nama.lastIndexOf(u'/'), nama.lastIndexOf(u'\\'));
    return nama.mid(potong + 1);
}

// The bytes and the media type of a data URL "data:<type>;base64,<data>" (trimmed); nothing
// when the text does not start so.
struct DataUrl {
    QString mime;
    QByteArrayView isi;
};
std::optional<DataUrl> uraiDataUrl(QByteArrayView teks)
{
    static constexpr QByteArrayView awal("data:");
    static constexpr QByteArrayView base64(";base64,");
    if (!teks.startsWith(awal))
        return std::nullopt;
    const qsizetype titikKoma = teks.indexOf(';', awal.size());
    if (titikKoma <= awal.size() || !teks.sliced(titikKoma).startsWith(base64))
        return std::nullopt;
    return DataUrl{QString::fromUtf8(teks.sliced(awal.size(), titikKoma - awal.size())),
                   teks.sliced(titikKoma + base64.size())};
}

} // namespace

QCoro::Task<int> KaveraApi::batasUploadMb()
{
    const auto jaga = _jaga();
    FormBody f;
    f.set(QStringLiteral("cons_id"), QString());
    f.set(QStringLiteral("cons_kd"), QStringLiteral("max_upload_size"));
    f.set(QStringLiteral("cons_nm"), QStringLiteral("max_upload_size"));
    f.set(QStringLiteral("cons_jns"), QStringLiteral("setting"));
    Baris jawaban;
    try {
        jawaban = co_await _json(QStringLiteral("Ctrl_constanta/const_get_constants"), std::move(f), 30, true);
    } catch (...) {
        co_return kBatasBawaanMb;
    }
    const bj::value *k = jawaban.nilai("konstanta");
    if (!k || !k->is_array() || k->get_array().empty() || !k->get_array().front().is_object())
        co_return kBatasBawaanMb;
    const Baris pertama = Baris::dari(k->get_array().front().get_object());
    bool ok = false;
    const qint64 mb = baca::s(pertama.nilai("cons_add3")).toLongLong(&ok);
    if (!ok || mb < 1)
        co_return kBatasBawaanMb;
    co_return int(std::min<qint64>(mb, std::numeric_limits<int>::max()));
}

QCoro::Task<BerkasKonsumen> KaveraApi::fetchBerkasKonsumen(QString konsumenId, QString proyekId, QString unitId)
{
    const auto jaga = _jaga();
    FormBody f;
    f.set(QStringLiteral("cus_id"), konsumenId);
    f.set(QStringLiteral("prj_id"), proyekId);
    f.set(QStringLiteral("prop_id"), unitId);
    const Baris jawaban = co_await _json(QStringLiteral("Monitoring_berkas_konsumen/get"), std::move(f), 30, false);
    const bj::value *data = jawaban.nilai("data");
    if (!data || !data->is_object())
        throw ApiException(kTidakDitemukan);
    co_return BerkasKonsumen(data->get_object());
}

QCoro::Task<BookingResult> KaveraApi::simpanBerkasKonsumen(FormBody fields, QString detail,
                                                           std::optional<FileBerkas> file)
{
    const auto jaga = _jaga();
    static const QString kTanggal = QStringLiteral("dok_tgl");
    static const QString kCatatan = QStringLiteral("dok_catatan");
    FormBody teks;
    for (const auto &[nama, nilai] : fields)
        if (nama != kTanggal && nama != kCatatan)
            teks.set(nama, nilai);
    for (const QString &nama : {kTanggal, kCatatan})
        if (const std::optional<QString> nilai = fields.value(nama))
            teks.set(nama, *nilai);

    QList<BagianFile> bagian;
    if (file)
        bagian.append({QStringLiteral("file_upload"), namaDasar(file->nama), file->mime, file->bytes});
    BookingResult hasil = co_await _simpanLangsung(QStringLiteral("Monitoring_berkas_konsumen/upload"), std::move(teks),
                                                   std::move(bagian), true, kWaktuUpload);
    if (hasil.ok)
        _log(QStringLiteral("berkas"), detail);
    co_return hasil;
}

QCoro::Task<BookingResult> KaveraApi::hapusFileBerkas(QString fileName, QString konsumenId, QString detail)
{
    const auto jaga = _jaga();
    FormBody f;
    f.set(QStringLiteral("file_name"), fileName);
    f.set(QStringLiteral("cus_id"), konsumenId);
    BookingResult hasil =
        co_await _simpan(QStringLiteral("Monitoring_berkas_konsumen/delete_file_dokumen"), std::move(f));
    if (hasil.ok)
        _log(QStringLiteral("berkas"), detail);
    co_return hasil;
}

QCoro::Task<KaveraApi::FileBerkas> KaveraApi::ambilFileBerkas(QString fileName)
{
    const auto jaga = _jaga();
    std::optional<JawabanKavera> j;
    try {
        FormBody f;
        f.set(QStringLiteral("file_name"), fileName);
        j = co_await _post(QStringLiteral("Ctrl_global/get_file_remote"), std::move(f), kWaktuAmbil,
                           http::Ulang::boleh);
    } catch (const GagalHttp &) {
    }
    if (!j)
        throw ApiException(kavera::tidakTerhubung);

    const std::optional<DataUrl> url = uraiDataUrl(http::rapikan(j->body));
    if (j->status != 200 || !url)
        throw ApiException(tidakBisaDibuka(j->status));
    // Line breaks inside the encoded part (some encoders wrap at 76) are no part of the data.
    QByteArray isi = url->isi.toByteArray();
    isi.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    QByteArray::FromBase64Result bytes = QByteArray::fromBase64Encoding(isi, QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        throw ApiException(QStringLiteral("File tidak bisa dibuka (isi file rusak)."));
    co_return FileBerkas{std::move(*bytes), url->mime, QString()};
}

} // namespace lotwise
