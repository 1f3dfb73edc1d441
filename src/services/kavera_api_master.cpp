// The reads and saves of the master-data editor, and the lookups of its customer, marketing and
// employee forms.
#include <algorithm>

#include "models/data_master.h"
#include "services/kavera_api.h"
#include "utils/json.h"

namespace lotwise {

namespace bj = boost::json;

namespace {

constexpr int kBatas = 30;
constexpr int kBatasDaftar = 90;
const QString kAksiMaster = QStringLiteral("master");
const QString kTidakDitemukan = QStringLiteral("Data tidak ditemukan.");

// The value's text form, "" when absent or null.
QString teks(const bj::value *v)
{
    return json::teksNilai(v).value_or(QString());
}

} // namespace

// Reads a list for the master-data editor: path, fields and the key that holds the rows all come
// from the caller, so one method serves every kind of record.
QCoro::Task<QList<RekMaster>> KaveraApi::daftarMaster(QString path, FormBody fields, QString key)
{
    const auto jaga = _jaga();
    Baris jawaban;
    try {
        QCoro::Task<Baris> t = _json(std::move(path), std::move(fields), kBatasDaftar, true);
        jawaban = co_await std::move(t);
    } catch (const ApiException &e) {
        // An answer that reports nothing found is an empty list for the caller, not an error. The
        // match ignores case and surrounding text: "Data Tidak Ditemukan." counts. Any other
        // ApiException goes on unchanged through the bare throw.
        if (e.message.toLower().contains(u"tidak ditemukan"))
            co_return QList<RekMaster>();
        throw;
    }
    // Lenient: no list under the key is no rows, and an element that is no object is no row.
    QList<RekMaster> hasil;
    // The string_view below only points into these bytes, so the array has to be a named local
    // that outlives the lookup.
    const QByteArray kunci = key.toUtf8();
    const bj::value *v = jawaban.nilai(std::string_view(kunci.constData(), std::size_t(kunci.size())));
    if (!v || !v->is_array())
        co_return hasil;
    hasil.reserve(qsizetype(v->get_array().size()));
    // The row gets the address of the object inside the answer instead of a copy.
    // jawaban.bagikan() is passed with it, since jawaban itself is a local that ends with this
    // coroutine.
    for (const bj::value &e : v->get_array())
        if (e.is_object())
            hasil.append(RekMaster(Baris(jawaban.bagikan(), &e.get_object())));
    co_return hasil;
}

// Reads one record for editing and refuses it unless its kunciId field equals the id asked for.
// The names in ikut are top-level values of the answer that the form needs beside the record; they
// are added to a copy of it.
QCoro::Task<RekMaster> KaveraApi::rincianMaster(QString path, FormBody fields, QString key, QString kunciId, QString id,
                                                QStringList ikut)
{
    const auto jaga = _jaga();
    QCoro::Task<Baris> t = _json(std::move(path), std::move(fields), kBatas, false);
    const Baris jawaban = co_await std::move(t);
    const QByteArray kunci = key.toUtf8();
    const bj::value *v = jawaban.nilai(std::string_view(kunci.constData(), std::size_t(kunci.size())));
    if (!v || !v->is_object())
        throw ApiException(kTidakDitemukan);
    // Only the record that was asked for: an empty map or another record would have the edit
    // update without an id, or overwrite that other record.
    const RekMaster asli(Baris(jawaban.bagikan(), &v->get_object()));
    const QString diminta = id.trimmed();
    // A blank id is refused even if the record has a blank id too; without the first test the two
    // would compare as equal.
    if (diminta.isEmpty() || asli.s(kunciId) != diminta)
        throw ApiException(kTidakDitemukan);
    if (ikut.isEmpty())
        co_return asli;
    // The additions go into a copy because v points into the constant answer. Without names in
    // ikut the copy is not needed and the checked record is returned directly.
    bj::object salinan = v->get_object();
    for (const QString &nama : ikut) {
        const QByteArray n = nama.toUtf8();
        const bj::value *atas = jawaban.nilai(std::string_view(n.constData(), std::size_t(n.size())));
        // The underscore keeps an added value apart from a field of the record with the same name:
        // a top-level "status" is stored as "_status", and the record's own "status" stays as it
        // was. A name that the answer lacks is stored as null, so the key exists either way.
        const QByteArray tambah = '_' + n;
        salinan[bj::string_view(tambah.constData(), std::size_t(tambah.size()))] = atas ? *atas : bj::value();
    }
    co_return RekMaster::dari(std::move(salinan));
}

// Saves a record and writes the activity only when the result is ok, so a refused save leaves no
// activity entry. An exception from the save also skips the entry and reaches the caller.
QCoro::Task<BookingResult> KaveraApi::simpanMaster(QString path, FormBody body, QString aktivitas)
{
    const auto jaga = _jaga();
    QCoro::Task<BookingResult> t = _simpan(std::move(path), std::move(body));
    BookingResult hasil = co_await std::move(t);
    if (hasil.ok)
        _log(kAksiMaster, aktivitas);
    co_return hasil;
}

// The counterpart of simpanMaster that sends through _simpanLangsung, with its own limit for the
// answer, kBatasJawabanMaster. The activity rule is the same.
QCoro::Task<BookingResult> KaveraApi::simpanMasterMultipart(QString path, FormBody body, QString aktivitas)
{
    const auto jaga = _jaga();
    QCoro::Task<BookingResult> t =
        _simpanLangsung(std::move(path), std::move(body), {}, true, _batasSimpan, {}, kavera::kBatasJawabanMaster);
    BookingResult hasil = co_await std::move(t);
    if (hasil.ok)
        _log(kAksiMaster, aktivitas);
    co_return hasil;
}

QCoro::Task<QString> KaveraApi::kodeKonsumenBaru(QString proyekId)
{
    const auto jaga = _jaga();
    QCoro::Task<Baris> t = _json(QStringLiteral("Ctrl_206_konsumen/konsumen_Gen_kode"),
                                 FormBody{{QStringLiteral("prjid"), proyekId}}, kBatas, false);
    const Baris jawaban = co_await std::move(t);
    const QString kode = teks(jawaban.nilai("daftarCusKd")).trimmed();
    // A blank code is an error here, so the form of a new customer is never filled with an empty
    // code.
    if (kode.isEmpty())
        throw ApiException(QStringLiteral("Kode konsumen baru tidak bisa diambil."));
    co_return kode;
}

QCoro::Task<QList<QPair<QString, QString>>> KaveraApi::daftarBankEksternal()
{
    const auto jaga = _jaga();
    QCoro::Task<QList<Baris>> t = _listBolehKosong(QStringLiteral("Bank_eksternal/getAll"), FormBody(),
                                                   QStringLiteral("list_bank_eksternal"), kBatas);
    const QList<Baris> rows = co_await std::move(t);
    QList<QPair<QString, QString>> hasil;
    for (const Baris &b : rows) {
        const QString id = teks(b.nilai("bank_id"));
        // A bank without an id is skipped, as the id is the half of the pair that identifies it.
        if (id.isEmpty())
            continue;
        const bj::value *status = b.nilai("status");
        // Only an explicit "0" hides a bank. A missing status stands for "1", and a null one gives
        // "", which is not "0" either, so both stay.
        if ((status ? teks(status) : QStringLiteral("1")) == u"0")
            continue;
        hasil.append({id, teks(b.nilai("bank_nama")).trimmed()});
    }
    std::stable_sort(hasil.begin(), hasil.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    co_return hasil;
}

// One method for the four levels of an address. The level picks the path and the name of the
// parent field: "kecamatan" with induk "Bogor" asks list_districts with regency set to "Bogor". A
// level other than the three tested below reads the provinces and ignores induk.
QCoro::Task<QStringList> KaveraApi::daftarWilayah(QString level, QString induk)
{
    const auto jaga = _jaga();
    QString path = QStringLiteral("Ctrl_11800_list/list_provinces");
    QString medanInduk;
    if (level == u"kota") {
        path = QStringLiteral("Ctrl_11800_list/list_regencies");
        medanInduk = QStringLiteral("province");
    } else if (level == u"kecamatan") {
        path = QStringLiteral("Ctrl_11800_list/list_districts");
        medanInduk = QStringLiteral("regency");
    } else if (level == u"kelurahan") {
        path = QStringLiteral("Ctrl_11800_list/list_villages");
        medanInduk = QStringLiteral("district");
    }
    FormBody medan;
    // Provinces have no parent, so no parent field is sent for them.
    if (!medanInduk.isEmpty())
        medan.set(medanInduk, induk);
    medan.set(QStringLiteral("search"), QString());
    QCoro::Task<QList<Baris>> t = _listBolehKosong(std::move(path), std::move(medan), QStringLiteral("data"), kBatas);
    const QList<Baris> rows = co_await std::move(t);
    QStringList hasil;
    for (const Baris &b : rows) {
        const QString nama = teks(b.nilai("name")).trimmed();
        if (!nama.isEmpty())
            hasil.append(nama);
    }
    co_return hasil;
}

QCoro::Task<QStringList> KaveraApi::daftarStatusNikah()
{
    const auto jaga = _jaga();
    QCoro::Task<Baris> t = _json(QStringLiteral("Ctrl_global/get_status_nikah"), FormBody(), kBatas, true);
    const Baris jawaban = co_await std::move(t);
    QStringList hasil;
    const bj::value *data = jawaban.nilai("data");
    // The elements are plain values, not objects, which is why this goes through _json instead of
    // a row list. If data is missing or no array, the result is empty; blank elements are skipped.
    if (data && data->is_array()) {
        for (const bj::value &e : data->get_array()) {
            const QString s = teks(&e).trimmed();
            if (!s.isEmpty())
                hasil.append(s);
        }
    }
    co_return hasil;
}

} // namespace lotwise
