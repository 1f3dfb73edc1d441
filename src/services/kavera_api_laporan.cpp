// Reports: the unit monitoring rows of a project (whole or one cluster), the monthly sales
// recap and the transactions behind one month's figure. All three are cached lists: offline
// the last answer of the same request is served, and a "tidak ditemukan" refusal is an empty
// list.
#include "models/laporan.h"
#include "services/kavera_api.h"
#include "utils/format.h"

namespace lotwise {

namespace {

const QString kKunciDaftar = QStringLiteral("list_data");
const QString kAwalSemua = QStringLiteral("2000-01-01");
const QString kAkhirSemua = QStringLiteral("2100-12-31");

template <typename T> QList<T> rekam(const QList<Baris> &rows)
{
    QList<T> hasil;
    hasil.reserve(rows.size());
    for (const Baris &b : rows)
        hasil.append(T(b));
    return hasil;
}

} // namespace

QCoro::Task<QList<UnitMonitoring>> KaveraApi::fetchMonitoringUnit(QString proyekId, QString cluster)
{
    const auto jaga = _jaga();
    const int batas = cluster.isEmpty() ? _batasUnitProyek : _batasUnitCluster;
    // Every filter open: the report filters on the client.
    FormBody medan{{QStringLiteral("prj_id"), proyekId},
                   {QStringLiteral("sprop_cluster"), cluster},
                   {QStringLiteral("sprop_type"), QString()},
                   {QStringLiteral("sprop_blok"), QString()},
                   {QStringLiteral("status_um"), QString()},
                   {QStringLiteral("is_periode_transaksi"), QStringLiteral("0")},
                   {QStringLiteral("tanggal_awal_transaksi"), kAwalSemua},
                   {QStringLiteral("tanggal_akhir_transaksi"), kAkhirSemua},
                   {QStringLiteral("is_periode_akad"), QStringLiteral("0")},
                   {QStringLiteral("tanggal_awal_akad"), kAwalSemua},
                   {QStringLiteral("tanggal_akhir_akad"), kAkhirSemua},
                   {QStringLiteral("progress_um_awal"), QString()},
                   {QStringLiteral("progress_um_akhir"), QString()},
                   {QStringLiteral("progress_bangunan_awal"), QString()},
                   {QStringLiteral("progress_bangunan_akhir"), QString()},
                   {QStringLiteral("bnk_nm"), QString()},
                   {QStringLiteral("status_akad"), QString()},
                   {QStringLiteral("tag"), QString()},
                   {QStringLiteral("mrk_nm"), QString()},
                   {QStringLiteral("cus_nm"), QString()},
                   {QStringLiteral("cr_byr_id"), QString()},
                   {QStringLiteral("isHttpStatus"), QStringLiteral("true")}};
    QCoro::Task<QList<Baris>> t =
        _listBolehKosong(QStringLiteral("Monitoring_sasaran_akad/get_all"), std::move(medan), kKunciDaftar, batas);
    const QList<Baris> rows = co_await t;
    co_return rekam<UnitMonitoring>(rows);
}

QCoro::Task<QList<RekapBulan>> KaveraApi::fetchRekapPenjualan(QString proyekId)
{
    const auto jaga = _jaga();
    FormBody medan{{QStringLiteral("prj_id"), proyekId},
                   {QStringLiteral("is_periode"), QStringLiteral("0")},
                   {QStringLiteral("tanggal_awal"), kAwalSemua},
                   {QStringLiteral("tanggal_akhir"), kAkhirSemua},
                   {QStringLiteral("group_by"), QStringLiteral("bulan")},
                   {QStringLiteral("sumber_data"), QStringLiteral("h")},
                   {QStringLiteral("isHttpStatus"), QStringLiteral("true")}};
    QCoro::Task<QList<Baris>> t =
        _listBolehKosong(QStringLiteral("History_penjualan/get_rekap"), std::move(medan), kKunciDaftar, _batasRekap);
    const QList<Baris> rows = co_await t;
    co_return rekam<RekapBulan>(rows);
}

QCoro::Task<QList<TransaksiRekap>> KaveraApi::fetchDetailTransaksi(QString proyekId, QDate tanggal,
                                                                   JenisTransaksiRekap jenis)
{
    const auto jaga = _jaga();
    // The whole month of the given day; its last day is day 0 of the next month.
    const QDate awal(tanggal.year(), tanggal.month(), 1);
    const QDate akhir = awal.addMonths(1).addDays(-1);
    const QString teksAwal = ymd(awal);
    FormBody medan{{QStringLiteral("prj_id"), proyekId},
                   {QStringLiteral("group_by"), QStringLiteral("bulan")},
                   {QStringLiteral("keyword"), teksAwal.left(7)},
                   {QStringLiteral("jenis_transaksi"), kode(jenis)},
                   {QStringLiteral("is_periode"), QStringLiteral("1")},
                   {QStringLiteral("tanggal_awal"), teksAwal},
                   {QStringLiteral("tanggal_akhir"), ymd(akhir)},
                   {QStringLiteral("isHttpStatus"), QStringLiteral("true")}};
    QCoro::Task<QList<Baris>> t = _listBolehKosong(QStringLiteral("History_penjualan/get_detail"), std::move(medan),
                                                   kKunciDaftar, _batasDetailRekap);
    const QList<Baris> rows = co_await t;
    co_return rekam<TransaksiRekap>(rows);
}

} // namespace lotwise
