/*
 * Turns the rows of a mortgage file or a unit into the Indonesian strings of the two dialogs;
 * every function is pure and keeps no state. Header lines go through gabungKepala, which drops
 * blank parts, while confirmations and details fill fixed templates where a blank part keeps its
 * place. The payment texts rest on lunas and persenBayarBulat, which compare whole rupiah in the
 * same way, so the facts box and the warning agree on when a unit is paid off.
 */
#include "models/kpr_form.h"

#include <QStringList>

#include <cmath>

#include "models/kontrak.h"
#include "utils/format.h"
#include "utils/hitung.h"

namespace lotwise {

QString gabungKepala(const QStringList &nilai)
{
    QStringList ada;
    for (const QString &n : nilai)
        if (!n.trimmed().isEmpty())
            ada << n.trimmed();
    return ada.join(QStringLiteral("  ·  "));
}

namespace isi_bank {
QString pilihBankDulu()
{
    return QStringLiteral("Pilih bank KPR dulu.");
}
QString belumPunyaKontrak()
{
    return QStringLiteral("Unit ini belum punya kontrak (PPJB) di Kavera — buat kontraknya dulu.");
}
QString gagalMuat(const QString &sebab)
{
    return QStringLiteral("Gagal memuat kontrak: ") + sebab;
}
std::optional<QString> alasanTolak(const std::optional<QString> &gagal, const std::optional<Baris> &kontrak)
{
    // The failure is tested first, so a contract that did load cannot hide a failed load beside
    // it.
    if (gagal)
        return gagalMuat(*gagal);
    if (kontrak)
        return alasanTolakIsiBank(*kontrak);
    return std::nullopt;
}
} // namespace isi_bank

QString subjudulIsiBank(const ProsesKpr &proses)
{
    return gabungKepala({proses.blok(), proses.konsumen(), proses.ppjb()});
}

QString konfirmasiIsiBank(const ProsesKpr &proses, const QString &bank)
{
    // One arg() call fills all places at once, so a "%1" inside a customer name is not taken for a
    // place to fill.
    return QStringLiteral("Kontrak %1 (%2, %3) akan memakai bank %4.")
        .arg(proses.ppjb(), proses.konsumen(), proses.blok(), bank);
}

QString detailIsiBank(const ProsesKpr &proses, const QString &bank)
{
    return QStringLiteral("%1 (%2) · %3 · bank %4").arg(proses.konsumen(), proses.blok(), proses.ppjb(), bank);
}

QString subjudulAkadCash(const AkadUnit &unit)
{
    return gabungKepala({unit.blok(), unit.konsumen(), judulKapital(unit.caraBayar())});
}

bool lunas(const AkadUnit &unit)
{
    // A unit priced below 1 never counts as paid in full, however much was paid.
    return unit.hargaJual() >= 1 && unit.totalBayar() >= unit.hargaJual();
}

int persenBayarBulat(const AkadUnit &unit)
{
    const qint64 harga = unit.hargaJual();
    const qint64 bayar = unit.totalBayar();
    // Keeps the division below away from a zero price; a negative paid sum also reads as 0.
    if (harga < 1 || bayar <= 0)
        return 0;
    if (bayar >= harga)
        return 100;
    // 0 < bayar < harga: the share lies below 100.
    if (const std::optional<qint64> kali = kaliCek(bayar, 100))
        return int(*kali / harga);
    // Beyond 9.2 × 10^16 rupiah the exact product does not fit; the long double quotient is
    // then far finer than one percent.
    const long double q = std::floor(static_cast<long double>(bayar) * 100.0L / static_cast<long double>(harga));
    // Rounding in the quotient could reach 100 although bayar is below harga, so the result stops
    // at 99.
    return int(std::clamp<long double>(q, 0, 99));
}

QString teksPpjb(const AkadUnit &unit)
{
    QString t = unit.ppjb();
    if (const std::optional<QDateTime> tgl = unit.tanggalPpjb())
        t += QStringLiteral(" · ") + dmy(tgl->date());
    return t;
}

QString teksHargaJual(const AkadUnit &unit)
{
    return unit.hargaJual() < 1 ? QString() : rupiah(unit.hargaJual());
}

QString teksSudahDibayar(const AkadUnit &unit)
{
    const QString bagian = lunas(unit) ? QStringLiteral("lunas") : QString::number(persenBayarBulat(unit)) + u'%';
    return rupiah(unit.totalBayar()) + QStringLiteral(" (") + bagian + u')';
}

QString teksAkadSaatIni(const AkadUnit &unit)
{
    if (!unit.sudahAkad())
        return QStringLiteral("Belum");
    QString t = QStringLiteral("Sudah");
    if (const std::optional<QDateTime> tgl = unit.tanggalAkad())
        t += QStringLiteral(" · ") + dmy(tgl->date());
    return t;
}

std::optional<QString> peringatanBayar(const AkadUnit &unit, bool akad)
{
    // A unit without a price is not lunas either, so it is warned about with 0%.
    if (!akad || lunas(unit))
        return std::nullopt;
    return QStringLiteral("Pembayaran baru %1% dari harga jual.").arg(persenBayarBulat(unit));
}

QDate tanggalAkadAwal(const AkadUnit &unit, const QDate &hariIni)
{
    // The stored date is taken whatever sudahAkad() says.
    if (const std::optional<QDateTime> tgl = unit.tanggalAkad())
        return tgl->date();
    return hariIni;
}

QString konfirmasiAkadCash(const AkadUnit &unit, bool akad, const QDate &tanggal)
{
    if (akad)
        return QStringLiteral("%1 (%2) akan ditandai SUDAH AKAD tanggal %3.")
            .arg(unit.konsumen(), unit.blok(), tanggalPanjang(tanggal));
    return QStringLiteral("%1 (%2) akan ditandai BELUM AKAD dan tanggal akadnya dikosongkan.")
        .arg(unit.konsumen(), unit.blok());
}

QString detailAkadCash(const AkadUnit &unit, bool akad, const QDate &tanggal)
{
    const QString keadaan = akad ? QStringLiteral("sudah akad tgl ") + dmy(tanggal) : QStringLiteral("belum akad");
    // Joined directly rather than with gabungKepala, so an empty part would still keep its
    // separators.
    return QStringList{QStringLiteral("%1 (%2)").arg(unit.konsumen(), unit.blok()), judulKapital(unit.caraBayar()),
                       keadaan}
        .join(QStringLiteral(" · "));
}

} // namespace lotwise
