// Customer deposits: the deposit payment history of a project, the contracts carrying deposits,
// the deposit schedule of a contract, voucher numbers, and the create, edit and delete of a
// deposit payment.
#include "models/titipan.h"
#include "services/http.h"
#include "services/kavera_api.h"
#include "utils/format.h"
#include "utils/json.h"

namespace lotwise {

namespace bj = boost::json;

namespace {

// Detail and number reads take 30, the payment list 90. The limit of 60 is used for reading a
// payment to edit.
constexpr int kBatas = 30;
constexpr int kBatasSimpan = 60;
constexpr int kBatasPanjang = 90;

const QString kAkar = QStringLiteral("Pembayaran_titipan_konsumen/");

// The activity detail: the non-empty parts joined by " · ".
QString detailLog(const QStringList &bagian)
{
    // The parts keep their order and an empty one leaves no separator behind: {"", "Bukti 12"}
    // gives "Bukti 12", and {"A-1", "Bukti 12"} gives "A-1 · Bukti 12".
    QStringList isi;
    for (const QString &b : bagian)
        if (!b.isEmpty())
            isi << b;
    return isi.join(QStringLiteral(" · "));
}

} // namespace

// Reads the payments between two dates, optionally for one contract number. The order of the
// parameters is start date, project, end date, so the two dates are not next to each other in a
// call.
QCoro::Task<QList<PembayaranTitipan>> KaveraApi::fetchPembayaranTitipan(QDate dari, QString proyekId, QDate sampai,
                                                                        QString nomorKontrak)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("prj_id"), proyekId},
                   {QStringLiteral("is_periode"), QStringLiteral("1")},
                   {QStringLiteral("tanggal_awal"), ymd(dari)},
                   {QStringLiteral("tanggal_akhir"), ymd(sampai)},
                   {QStringLiteral("prop_ttp_no"), QString()},
                   {QStringLiteral("cus_nm"), QString()},
                   {QStringLiteral("kui_no"), QString()},
                   {QStringLiteral("arkon_no"), nomorKontrak},
                   {QStringLiteral("sprop_blok"), QString()},
                   {QStringLiteral("ju_no"), QString()},
                   {QStringLiteral("isHttpStatus"), QStringLiteral("true")}};
    QCoro::Task<QList<Baris>> t = _listBolehKosong(kAkar + QStringLiteral("getAll"), std::move(medan),
                                                   QStringLiteral("list_pembayaran_titipan"), kBatasPanjang);
    const QList<Baris> rows = co_await t;
    // The rows are handed to gabung as one list, not converted one by one as in
    // fetchKontrakTitipan.
    co_return PembayaranTitipan::gabung(rows);
}

// Looks for a payment by its voucher number through the ordinary history read, so that a caller
// can find out whether a deposit was recorded. No match is nullopt, but a failed read still
// throws, so the two are not confused.
QCoro::Task<std::optional<PembayaranTitipan>> KaveraApi::cariPembayaranTitipan(QString nomorBukti, QString proyekId,
                                                                               QDate tanggal)
{
    const auto jaga = _jaga();
    // The window reaches one day to each side of the date: for 1 March 2024 it runs from 29
    // February to 2 March. A payment dated outside it is not found, even if its number matches.
    QCoro::Task<QList<PembayaranTitipan>> t =
        fetchPembayaranTitipan(tanggal.addDays(-1), std::move(proyekId), tanggal.addDays(1));
    const QList<PembayaranTitipan> semua = co_await t;
    const QString dicari = nomorBukti.trimmed();
    // Only the number searched for is trimmed here. A blank one matches nothing, so a payment
    // without a number is not returned by mistake, and the first match wins.
    for (const PembayaranTitipan &p : semua)
        if (!dicari.isEmpty() && p.nomor() == dicari)
            co_return p;
    co_return std::nullopt;
}

QCoro::Task<QList<KontrakTitipan>> KaveraApi::fetchKontrakTitipan(QString proyekId)
{
    const auto jaga = _jaga();
    QCoro::Task<QList<Baris>> t = _kontrakSemua(std::move(proyekId));
    const QList<Baris> rows = co_await t;
    QList<KontrakTitipan> hasil;
    for (const Baris &b : rows) {
        KontrakTitipan k(b);
        // Only active contracts with an amount above zero are kept. The tests run on k before it
        // is moved into the list.
        if (k.aktif() && k.nominal() > 0)
            hasil.append(std::move(k));
    }
    co_return hasil;
}

QCoro::Task<DetailTitipan> KaveraApi::fetchDetailTitipan(QString kontrakId)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("arkon_id"), kontrakId}};
    QCoro::Task<Baris> t = _json(kAkar + QStringLiteral("get_kontrak_detail"), std::move(medan), kBatas, false);
    const Baris objek = co_await t;
    const bj::value *d = objek.nilai("data_kontrak");
    // The model is built only from an object; a missing, null or otherwise shaped data_kontrak
    // becomes a plain message for the user.
    if (!d || !d->is_object())
        throw ApiException(QStringLiteral("Data kontrak tidak ditemukan."));
    co_return DetailTitipan(Baris::dari(d->get_object()));
}

// The voucher number is asked for per date, project and account, so a change of one of them calls
// for a new read.
QCoro::Task<QString> KaveraApi::fetchNomorTitipan(QString proyekId, QString rekeningId, QDate tanggal)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("bk_tgl"), ymd(tanggal)},
                   {QStringLiteral("prj_id"), proyekId},
                   {QStringLiteral("rek_id"), rekeningId},
                   {QStringLiteral("is_reclass"), QStringLiteral("0")}};
    QCoro::Task<Baris> t = _json(kAkar + QStringLiteral("get_nomor_transaksi"), std::move(medan), kBatas, false);
    const Baris objek = co_await t;
    const QString nomor = json::teksNilai(objek.nilai("nomor_transaksi")).value_or(QString()).trimmed();
    // A number made of spaces counts as empty after the trim. Throwing here keeps a blank voucher
    // number from reaching the body of a save.
    if (nomor.isEmpty())
        throw ApiException(QStringLiteral("Nomor bukti kosong."));
    co_return nomor;
}

QCoro::Task<BookingResult> KaveraApi::createPembayaranTitipan(FormBody body, QString label)
{
    const auto jaga = _jaga();
    // The detail is put together before body is moved into the save, since the voucher number is
    // taken from it.
    const QString detail = detailLog({label, QStringLiteral("Bukti ") + body[QStringLiteral("prop_ttp_no")]});
    QCoro::Task<BookingResult> t = _simpanTitipan(std::move(body), kAkar + QStringLiteral("create"));
    const BookingResult hasil = co_await t;
    // Uncertain and refused saves both come back with ok false, so neither is logged as a recorded
    // payment.
    if (hasil.ok)
        _log(QStringLiteral("pembayaran_titipan"), detail);
    co_return hasil;
}

QCoro::Task<EditTitipan> KaveraApi::detailUbahTitipan(QString titipanId)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("prop_ttp_id"), titipanId}};
    QCoro::Task<Baris> t = _json(kAkar + QStringLiteral("getBy_id"), std::move(medan), kBatasSimpan, false);
    const Baris objek = co_await t;
    co_return EditTitipan::dariJson(objek);
}

// Changes a payment through the general _simpan, not through _simpanTitipan, and hands it the
// message ubahTitipanTakPasti. The log detail is again built before body is moved.
QCoro::Task<BookingResult> KaveraApi::updatePembayaranTitipan(FormBody body, QString label)
{
    const auto jaga = _jaga();
    const QString detail = detailLog({label, QStringLiteral("Bukti ") + body[QStringLiteral("prop_ttp_no")]});
    QCoro::Task<BookingResult> t =
        _simpan(kAkar + QStringLiteral("update"), std::move(body), kavera::ubahTitipanTakPasti);
    const BookingResult hasil = co_await t;
    if (hasil.ok)
        _log(QStringLiteral("ubah_pembayaran_titipan"), detail);
    co_return hasil;
}

QCoro::Task<BookingResult> KaveraApi::hapusPembayaranTitipan(QString alasan, QString titipanId, QString label,
                                                             QString nomorBukti)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("prop_ttp_id"), titipanId}, {QStringLiteral("alasan"), alasan}};
    QCoro::Task<BookingResult> t = _simpan(kAkar + QStringLiteral("delete"), std::move(medan), kavera::hapusTakPasti);
    const BookingResult hasil = co_await t;
    // Here the detail can be built after the save, because medan was filled from copies and
    // alasan, label and nomorBukti are still whole. The reason is logged with the voucher number.
    if (hasil.ok)
        _log(QStringLiteral("hapus_pembayaran_titipan"),
             detailLog({label, QStringLiteral("Bukti ") + nomorBukti, QStringLiteral("Alasan: ") + alasan}));
    co_return hasil;
}

// Posts a new deposit and sorts the outcome into three kinds: an answer, which _hasilSimpan
// judges; no connection, which is a plain failure; and an unknown outcome, marked with takPasti.
// Exceptions other than GagalHttp pass through to the caller.
QCoro::Task<BookingResult> KaveraApi::_simpanTitipan(FormBody body, QString path, int timeout)
{
    const auto jaga = _jaga();
    // Stays empty unless the post gave an answer, so after the try block an empty j together with
    // takPasti false can only mean that the connection failed.
    std::optional<JawabanKavera> j;
    bool takPasti = false;
    try {
        // The path and the body are moved into a single post. This method does not try again by
        // itself.
        QCoro::Task<JawabanKavera> t = _post(std::move(path), std::move(body), timeout);
        j = co_await t;
    } catch (const GagalHttp &g) {
        // Once the post is out, a missing or unreadable answer says nothing of the outcome: Kavera
        // may hold the deposit under its voucher number already, and a new try with a fresh number
        // would record it twice.
        takPasti = g.jenis() != GagalHttp::Jenis::Koneksi;
    }
    if (takPasti) {
        BookingResult r{false, kavera::titipanTakPasti};
        // The flag lets a caller tell an unknown outcome from a plain failure, as ok is false in
        // both.
        r.takPasti = true;
        co_return r;
    }
    // Reached without an answer only for the connection kind of failure, where the deposit is
    // reported as not sent.
    if (!j)
        co_return BookingResult{false, kavera::tidakTerhubung};
    co_return _hasilSimpan(*j, QStringLiteral("Pembayaran titipan tersimpan."));
}

} // namespace lotwise
