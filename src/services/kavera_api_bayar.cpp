// Customer payments: the payment history of a project, the contracts open for payment, the
// arrears of a contract, methods and accounts, voucher numbers, and the create, edit,
// receipt-number correction and delete of a payment.
#include "models/bayar.h"
#include "services/http.h"
#include "services/kavera_api.h"
#include "utils/format.h"
#include "utils/json.h"

namespace lotwise {

namespace bj = boost::json;

namespace {

constexpr int kBatas = 30;
constexpr int kBatasSimpan = 60;
constexpr int kBatasPanjang = 90;

const QString kAkar = QStringLiteral("Pembayaran_konsumen/");
const QString kPathRekening = QStringLiteral("Ctrl_11800_list/list_rekening");

FormBody medanRekening(const QString &proyekId)
{
    return FormBody{{QStringLiteral("bnk_stat"), QString()}, {QStringLiteral("prj_id"), proyekId},
                    {QStringLiteral("norek"), QString()},    {QStringLiteral("rek_nonaktif"), QStringLiteral("0")},
                    {QStringLiteral("bnk_id"), QString()},   {QStringLiteral("sumber"), QString()},
                    {QStringLiteral("rek_jenis"), QString()}};
}

template <typename T> QList<T> bacaSemua(const QList<Baris> &rows)
{
    QList<T> hasil;
    hasil.reserve(rows.size());
    for (const Baris &b : rows)
        hasil.append(T::fromJson(b.objek()));
    return hasil;
}

// The activity detail: the non-empty parts joined by " · ".
QString detailLog(const QStringList &bagian)
{
    QStringList isi;
    for (const QString &b : bagian)
        if (!b.isEmpty())
            isi << b;
    return isi.join(QStringLiteral(" · "));
}

} // namespace

QCoro::Task<QList<PembayaranKonsumen>> KaveraApi::fetchPembayaran(QDate dari, QString proyekId, QDate sampai,
                                                                  QString nomorBukti)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("prj_id"), proyekId},
                   {QStringLiteral("is_periode"), QStringLiteral("1")},
                   {QStringLiteral("tanggal_awal"), ymd(dari)},
                   {QStringLiteral("tanggal_akhir"), ymd(sampai)},
                   {QStringLiteral("cinv_byr_no"), nomorBukti},
                   {QStringLiteral("cus_nm"), QString()},
                   {QStringLiteral("spjns_id"), QString()},
                   {QStringLiteral("sprop_type"), QString()},
                   {QStringLiteral("sprop_cluster"), QString()},
                   {QStringLiteral("sprop_blok"), QString()},
                   {QStringLiteral("kui_no"), QString()},
                   {QStringLiteral("arkon_cr_byr"), QString()},
                   {QStringLiteral("metode_byr_id"), QString()},
                   {QStringLiteral("is_user"), QStringLiteral("0")},
                   {QStringLiteral("isHttpStatus"), QStringLiteral("true")}};
    QCoro::Task<QList<Baris>> t = _listBolehKosong(kAkar + QStringLiteral("get_all"), std::move(medan),
                                                   QStringLiteral("list_data"), kBatasPanjang);
    const QList<Baris> rows = co_await t;
    QList<PembayaranKonsumen> hasil;
    hasil.reserve(rows.size());
    for (const Baris &b : rows)
        hasil.append(PembayaranKonsumen(b));
    co_return hasil;
}

QCoro::Task<std::optional<PembayaranKonsumen>> KaveraApi::cariPembayaran(QString nomorBukti, QString proyekId)
{
    const auto jaga = _jaga();
    QCoro::Task<QList<PembayaranKonsumen>> t =
        fetchPembayaran(QDate(2000, 1, 1), std::move(proyekId), QDate(2100, 1, 1), nomorBukti);
    const QList<PembayaranKonsumen> semua = co_await t;
    for (const PembayaranKonsumen &p : semua)
        if (p.nomor() == nomorBukti)
            co_return p;
    co_return std::nullopt;
}

QCoro::Task<QList<KontrakBayar>> KaveraApi::fetchKontrakBayar(QString proyekId)
{
    const auto jaga = _jaga();
    QCoro::Task<QList<Baris>> t = _kontrakSemua(std::move(proyekId));
    const QList<Baris> rows = co_await t;
    QList<KontrakBayar> hasil;
    for (const Baris &b : rows) {
        const std::optional<QString> status = json::teksNilai(b.nilai("arkon_status"));
        const bj::value *baru = b.nilai("new_arkon_id");
        const std::optional<QString> idBaru =
            baru ? json::teksNilai(baru) : std::optional<QString>(QStringLiteral("0"));
        if (status == u"0" && idBaru == u"0")
            hasil.append(KontrakBayar(b));
    }
    co_return hasil;
}

QCoro::Task<Tunggakan> KaveraApi::fetchTunggakan(QString kontrakId)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("arkon_id"), kontrakId}};
    QCoro::Task<Baris> t = _json(kAkar + QStringLiteral("get_tunggakkan"), std::move(medan), kBatas, false);
    const Baris objek = co_await t;
    const bj::value *d = objek.nilai("data");
    if (!d || !d->is_object())
        throw ApiException(QStringLiteral("Data tagihan tidak ditemukan."));
    co_return Tunggakan(Baris::dari(d->get_object()));
}

QCoro::Task<QList<MetodeBayar>> KaveraApi::fetchMetodeBayar()
{
    const auto jaga = _jaga();
    QCoro::Task<QList<Baris>> t = _listBolehKosong(QStringLiteral("Ctrl_11800_list/list_metode_bayar"), FormBody(),
                                                   QStringLiteral("daftarMetodeBayar"), kBatas);
    const QList<Baris> rows = co_await t;
    co_return bacaSemua<MetodeBayar>(rows);
}

QCoro::Task<QList<Rekening>> KaveraApi::fetchRekeningBayar()
{
    const auto jaga = _jaga();
    QCoro::Task<QList<Rekening>> t = fetchRekeningProyek(QString());
    co_return co_await t;
}

QCoro::Task<QList<Rekening>> KaveraApi::fetchRekeningProyek(QString proyekId)
{
    const auto jaga = _jaga();
    QCoro::Task<QList<Baris>> t =
        _listBolehKosong(kPathRekening, medanRekening(proyekId), QStringLiteral("daftarrekening"), kBatas);
    const QList<Baris> rows = co_await t;
    co_return bacaSemua<Rekening>(rows);
}

QCoro::Task<QString> KaveraApi::fetchNomorBuktiBayar(QString kode, QString proyekId, QString rekeningId, QDate tanggal)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("tgltrans"), ymd(tanggal)},
                   {QStringLiteral("prj_id"), proyekId},
                   {QStringLiteral("rekid"), rekeningId},
                   {QStringLiteral("kode"), kode},
                   {QStringLiteral("isHttpStatus"), QStringLiteral("true")}};
    std::optional<JawabanKavera> j;
    try {
        QCoro::Task<JawabanKavera> t =
            _post(QStringLiteral("Ctrl_global/p_load_nobkt_Byr"), std::move(medan), 30, http::Ulang::boleh);
        j = co_await t;
    } catch (const GagalHttp &) {
    }
    if (!j)
        throw ApiException(kavera::tidakTerhubung);
    const std::optional<QByteArray> teks = j->teks ? j->teks : http::teksUtf8(*j);
    const QByteArray rapi = teks ? teks->trimmed() : QByteArray();
    const std::optional<bj::value> v = json::urai(json::sv(rapi));
    if (!v)
        throw ApiException(QStringLiteral("Respons nomor bukti tidak dikenali."));
    QString nomor;
    if (v->is_string()) {
        nomor = json::q(v->get_string());
    } else if (v->is_object()) {
        const bj::object &o = v->get_object();
        const bj::value *status = o.if_contains("status");
        if (status && status->is_bool() && !status->get_bool()) {
            const QString pesan = baca::s(o, "message");
            throw ApiException(pesan.isEmpty() ? QStringLiteral("Nomor bukti ditolak.") : pesan);
        }
        nomor = baca::s(o, "data");
    }
    nomor = nomor.trimmed();
    if (nomor.isEmpty())
        throw ApiException(QStringLiteral("Nomor bukti kosong."));
    co_return nomor;
}

QCoro::Task<BookingResult> KaveraApi::createPembayaran(FormBody body, QString label)
{
    const auto jaga = _jaga();
    const QString nominal =
        body.value(QStringLiteral("cinv_byr_nom_total")).value_or(body[QStringLiteral("cinv_byr_nom")]);
    const QString detail = detailLog(
        {label, QStringLiteral("Bukti ") + body[QStringLiteral("cinv_byr_no")], QStringLiteral("Rp ") + nominal});
    QCoro::Task<BookingResult> t = _createPembayaran(std::move(body));
    const BookingResult hasil = co_await t;
    if (hasil.ok)
        _log(QStringLiteral("pembayaran"), detail);
    co_return hasil;
}

QCoro::Task<BookingResult> KaveraApi::updatePembayaran(FormBody body, QString label)
{
    const auto jaga = _jaga();
    const QString detail = detailLog({label, QStringLiteral("Bukti ") + body[QStringLiteral("cinv_byr_no")]});
    QCoro::Task<BookingResult> t = _createPembayaran(std::move(body), kAkar + QStringLiteral("update"));
    const BookingResult hasil = co_await t;
    if (hasil.ok)
        _log(QStringLiteral("ubah_pembayaran"), detail);
    co_return hasil;
}

QCoro::Task<BookingResult> KaveraApi::ubahPembayaran(FormBody body)
{
    const auto jaga = _jaga();
    QCoro::Task<BookingResult> t = _createPembayaran(std::move(body), kAkar + QStringLiteral("update"));
    co_return co_await t;
}

QCoro::Task<EditPembayaran> KaveraApi::detailUbahPembayaran(QString pembayaranId)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("cinv_byr_id"), pembayaranId}};
    QCoro::Task<Baris> t = _json(kAkar + QStringLiteral("edit"), std::move(medan), kBatasSimpan, false);
    const Baris objek = co_await t;
    co_return EditPembayaran::dariJson(objek);
}

QCoro::Task<BookingResult> KaveraApi::hapusPembayaran(QString alasan, QString pembayaranId, QString label,
                                                      QString nomorBukti)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("cinv_byr_id"), pembayaranId}, {QStringLiteral("alasan"), alasan}};
    QCoro::Task<BookingResult> t = _simpan(kAkar + QStringLiteral("delete"), std::move(medan), kavera::hapusTakPasti);
    const BookingResult hasil = co_await t;
    if (hasil.ok)
        _log(QStringLiteral("hapus_pembayaran"),
             detailLog({label, QStringLiteral("Bukti ") + nomorBukti, QStringLiteral("Alasan: ") + alasan}));
    co_return hasil;
}

QCoro::Task<BookingResult> KaveraApi::_createPembayaran(FormBody body, QString path, int timeout)
{
    const auto jaga = _jaga();
    std::optional<JawabanKavera> j;
    bool takPasti = false;
    try {
        QCoro::Task<JawabanKavera> t =
            _post(path.isEmpty() ? kAkar + QStringLiteral("create") : path, std::move(body), timeout);
        j = co_await t;
    } catch (const GagalHttp &g) {
        // Once the post is out, a missing or unreadable answer says nothing of the outcome:
        // Kavera may hold the payment under its voucher number already, and a new try with a
        // fresh number would record it twice.
        takPasti = g.jenis() != GagalHttp::Jenis::Koneksi;
    }
    if (takPasti) {
        BookingResult r{false, kavera::pembayaranTakPasti};
        r.takPasti = true;
        co_return r;
    }
    if (!j)
        co_return BookingResult{false, kavera::tidakTerhubung};
    co_return _hasilSimpan(*j, QStringLiteral("Pembayaran tersimpan."));
}

} // namespace lotwise
