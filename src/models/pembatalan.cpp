#include "models/pembatalan.h"

#include <QStringList>

#include <algorithm>

#include "utils/hitung.h"

namespace lotwise {

namespace {

// The readers of cancellation rows: text trimmed, amounts to the nearest whole rupiah, dates
// with no lower limit on the year.
QString _s(const Baris &b, std::string_view k)
{
    return baca::s(b, k);
}
qint64 _i(const Baris &b, std::string_view k)
{
    return baca::i(b, k);
}
std::optional<QDateTime> _t(const Baris &b, std::string_view k)
{
    return baca::t(b, k);
}

} // namespace

qint64 jumlahKembali(qint64 diterima, qint64 potongan, qint64 titipan, qint64 potonganTitipan)
{
    // Amounts of any size may arrive: exact, and held at the end of qint64 only when the refund
    // itself lies beyond it.
    return selisihAman({diterima, titipan}, {potongan, potonganTitipan});
}

// ---- PembatalanPenjualan

QString PembatalanPenjualan::id() const
{
    return _s(data, "uc_id");
}
QString PembatalanPenjualan::bookId() const
{
    return _s(data, "book_id");
}
QString PembatalanPenjualan::arkonId() const
{
    return _s(data, "arkon_id");
}
QString PembatalanPenjualan::jenis() const
{
    return _s(data, "tran_jns").toUpper();
}
qint64 PembatalanPenjualan::diterima() const
{
    return _i(data, "uc_nominal");
}
qint64 PembatalanPenjualan::potongan() const
{
    return _i(data, "uc_nom_pot");
}
qint64 PembatalanPenjualan::diterimaTitipan() const
{
    return _i(data, "uc_nominal_ttp");
}
qint64 PembatalanPenjualan::potonganTitipan() const
{
    return _i(data, "uc_nom_pot_ttp");
}
qint64 PembatalanPenjualan::dikembalikan() const
{
    return jumlahKembali(diterima(), potongan(), diterimaTitipan(), potonganTitipan());
}
qint64 PembatalanPenjualan::saldoKembali() const
{
    return _i(data, "nom_saldo_kembali");
}
qint64 PembatalanPenjualan::telahDikembalikan() const
{
    return _i(data, "nom_total_telah_kembali");
}
qint64 PembatalanPenjualan::nilaiPenjualan() const
{
    return _i(data, "nom_penjualan");
}
qint64 PembatalanPenjualan::angsuranDiterima() const
{
    return _i(data, "nom_angsuran_diterima");
}
qint64 PembatalanPenjualan::bookingFeeDiterima() const
{
    return _i(data, "nom_bfee_diterima");
}
QString PembatalanPenjualan::status() const
{
    return _s(data, "approval_status");
}
QString PembatalanPenjualan::bank() const
{
    return _s(data, "bnk_nm");
}
QString PembatalanPenjualan::caraBayar() const
{
    return _s(data, "cara_bayar_label");
}
std::optional<QDateTime> PembatalanPenjualan::tanggalReferensi() const
{
    return _t(data, "tgl_reff");
}
QString PembatalanPenjualan::marketing() const
{
    return _s(data, "mrk_nm");
}
QString PembatalanPenjualan::tipe() const
{
    return _s(data, "sprop_type");
}
QString PembatalanPenjualan::kodeKonsumen() const
{
    return _s(data, "cus_kd");
}
QString PembatalanPenjualan::teksCari() const
{
    return QStringList{_s(data, "uc_no"),
                       _s(data, "cus_nm"),
                       kodeKonsumen(),
                       _s(data, "sprop_blok"),
                       _s(data, "sprop_cluster"),
                       tipe(),
                       _s(data, "no_reff"),
                       _s(data, "uc_ket"),
                       _s(data, "keterangan"),
                       marketing(),
                       _s(data, "usr_nm")}
        .join(u' ')
        .toLower();
}
QString PembatalanPenjualan::s(std::string_view kunci) const
{
    return _s(data, kunci);
}
std::optional<QDateTime> PembatalanPenjualan::t(std::string_view kunci) const
{
    return _t(data, kunci);
}

// ---- CalonBatal

namespace {

// The unit and customer of every candidate, from the same keys in every source.
CalonBatal calonDari(const Baris &row)
{
    CalonBatal c;
    c.konsumen = _s(row, "cus_nm");
    c.blok = _s(row, "sprop_blok");
    c.cluster = _s(row, "sprop_cluster");
    c.tipe = _s(row, "sprop_type");
    return c;
}

} // namespace

CalonBatal CalonBatal::kontrak(const Baris &row)
{
    CalonBatal c = calonDari(row);
    c.jenis = QStringLiteral("K");
    c.bookId = _s(row, "book_id");
    c.arkonId = _s(row, "arkon_id");
    c.nomor = _s(row, "arkon_no");
    c.tanggal = _t(row, "arkon_tgl");
    c.caraBayar = _s(row, "cara_bayar");
    return c;
}

CalonBatal CalonBatal::booking(const Baris &row)
{
    CalonBatal c = calonDari(row);
    c.jenis = QStringLiteral("B");
    c.bookId = _s(row, "book_id");
    c.nomor = _s(row, "book_no");
    c.tanggal = _t(row, "book_tgl");
    c.caraBayar = baca::sAtau(row, "cara_bayar", "crbyr_nama");
    return c;
}

CalonBatal CalonBatal::dariPembatalan(const PembatalanPenjualan &p)
{
    CalonBatal c = calonDari(p.data);
    c.jenis = p.jenis() == u"K" ? QStringLiteral("K") : QStringLiteral("B");
    c.bookId = p.bookId();
    c.arkonId = p.arkonId();
    c.nomor = _s(p.data, "no_reff");
    c.tanggal = p.tanggalReferensi();
    c.caraBayar = p.caraBayar();
    return c;
}

// ---- DetailBatal

qint64 DetailBatal::nilaiPenjualan() const
{
    return _i(data, "nom_penjualan");
}
qint64 DetailBatal::angsuran() const
{
    return _i(data, "nom_angsuran_diterima");
}
qint64 DetailBatal::bookingFee() const
{
    return _i(data, "nom_bfee_diterima");
}
qint64 DetailBatal::titipan() const
{
    return _i(data, "nom_titipan_diterima");
}
qint64 DetailBatal::total() const
{
    return _i(data, "nom_total_terima_konsumen");
}
qint64 DetailBatal::pokok() const
{
    // A difference past the end of qint64 is held there first, then to the funds' bounds.
    return std::clamp(kurangAman(total(), titipan()), qint64(0), kPokokMaks);
}

// ---- Pembatalan

QString Pembatalan::id() const
{
    return _s(data, "uc_id");
}
QString Pembatalan::bookId() const
{
    return _s(data, "book_id");
}
QString Pembatalan::propId() const
{
    return _s(data, "prop_id");
}
std::optional<QDateTime> Pembatalan::tanggal() const
{
    // Cancellations count by the local day: a time sent with a zone is read as universal time
    // and brought to local time here, so that one of the 1st, 00:30 +07:00 stays on the 1st.
    std::optional<QDateTime> t = _t(data, "uc_tgl");
    if (!t)
        return std::nullopt;
    t = t->toLocalTime();
    if (t->date().year() < 1990)
        return std::nullopt; // the backend's 0000-00-00 among them
    return t;
}
QString Pembatalan::kategori() const
{
    return _s(data, "uc_ket");
}
QString Pembatalan::jenis() const
{
    return _s(data, "jenis_cancel");
}
bool Pembatalan::peralihan() const
{
    return kategori().toLower() == u"ganti unit" || baca::sMentah(data, "is_peralihan") == u"1";
}

} // namespace lotwise
