#include "models/kontrak.h"

namespace lotwise {

QString BookingSiapKontrak::id() const
{
    return baca::s(data, "book_id");
}
QString BookingSiapKontrak::nomor() const
{
    return baca::s(data, "book_no");
}
QString BookingSiapKontrak::cluster() const
{
    return baca::s(data, "sprop_cluster");
}
qint64 BookingSiapKontrak::harga() const
{
    return baca::i(data, "book_nom_jual");
}
QString BookingSiapKontrak::kategori() const
{
    return baca::s(data, "pjns_nm");
}
QString BookingSiapKontrak::s(std::string_view kunci) const
{
    return baca::s(data, kunci);
}
std::optional<QDateTime> BookingSiapKontrak::tanggal() const
{
    return baca::tPotong(data, "book_tgl");
}

} // namespace lotwise
