#include "models/pembatalan.h"

namespace lotwise {

// ---- PembatalanPenjualan

QString PembatalanPenjualan::id() const
{
    return {};
}
QString PembatalanPenjualan::bookId() const
{
    return {};
}
QString PembatalanPenjualan::arkonId() const
{
    return {};
}
QString PembatalanPenjualan::jenis() const
{
    return {};
}
qint64 PembatalanPenjualan::diterima() const
{
    return 0;
}
qint64 PembatalanPenjualan::potongan() const
{
    return 0;
}
qint64 PembatalanPenjualan::diterimaTitipan() const
{
    return 0;
}
qint64 PembatalanPenjualan::potonganTitipan() const
{
    return 0;
}
qint64 PembatalanPenjualan::dikembalikan() const
{
    return 0;
}
qint64 PembatalanPenjualan::saldoKembali() const
{
    return 0;
}
qint64 PembatalanPenjualan::telahDikembalikan() const
{
    return 0;
}
qint64 PembatalanPenjualan::nilaiPenjualan() const
{
    return 0;
}
qint64 PembatalanPenjualan::angsuranDiterima() const
{
    return 0;
}
qint64 PembatalanPenjualan::bookingFeeDiterima() const
{
    return 0;
}
QString PembatalanPenjualan::status() const
{
    return {};
}
QString PembatalanPenjualan::bank() const
{
    return {};
}
QString PembatalanPenjualan::caraBayar() const
{
    return {};
}
std::optional<QDateTime> PembatalanPenjualan::tanggalReferensi() const
{
    return std::nullopt;
}
QString PembatalanPenjualan::marketing() const
{
    return {};
}
QString PembatalanPenjualan::tipe() const
{
    return {};
}
QString PembatalanPenjualan::kodeKonsumen() const
{
    return {};
}
QString PembatalanPenjualan::teksCari() const
{
    return {};
}
QString PembatalanPenjualan::s(std::string_view) const
{
    return {};
}
std::optional<QDateTime> PembatalanPenjualan::t(std::string_view) const
{
    return std::nullopt;
}

// ---- CalonBatal

CalonBatal CalonBatal::kontrak(const Baris &)
{
    return {};
}
CalonBatal CalonBatal::booking(const Baris &)
{
    return {};
}
CalonBatal CalonBatal::dariPembatalan(const PembatalanPenjualan &)
{
    return {};
}

// ---- DetailBatal

qint64 DetailBatal::nilaiPenjualan() const
{
    return 0;
}
qint64 DetailBatal::angsuran() const
{
    return 0;
}
qint64 DetailBatal::bookingFee() const
{
    return 0;
}
qint64 DetailBatal::titipan() const
{
    return 0;
}
qint64 DetailBatal::total() const
{
    return 0;
}
qint64 DetailBatal::pokok() const
{
    return 0;
}

// ---- Pembatalan

QString Pembatalan::id() const
{
    return {};
}
std::optional<QDateTime> Pembatalan::tanggal() const
{
    return std::nullopt;
}
QString Pembatalan::kategori() const
{
    return {};
}
QString Pembatalan::jenis() const
{
    return {};
}
bool Pembatalan::peralihan() const
{
    return false;
}

} // namespace lotwise
