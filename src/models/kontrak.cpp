#include "models/kontrak.h"

namespace lotwise {

namespace {

// The readers of this file (see models/baris.h).
QString s_(const Baris &b, std::string_view kunci)
{
    return baca::s(b.nilai(kunci));
}
qint64 i_(const Baris &b, std::string_view kunci)
{
    return baca::i(b.nilai(kunci));
}
std::optional<QDateTime> t_(const Baris &b, std::string_view kunci)
{
    return baca::tPotong(b.nilai(kunci));
}

} // namespace

QString BookingSiapKontrak::id() const
{
    return s_(data, "book_id");
}
QString BookingSiapKontrak::nomor() const
{
    return s_(data, "book_no");
}
QString BookingSiapKontrak::cluster() const
{
    return s_(data, "sprop_cluster");
}
qint64 BookingSiapKontrak::harga() const
{
    return i_(data, "book_nom_jual");
}
QString BookingSiapKontrak::kategori() const
{
    return s_(data, "pjns_nm");
}
QString BookingSiapKontrak::s(std::string_view kunci) const
{
    return s_(data, kunci);
}
std::optional<QDateTime> BookingSiapKontrak::tanggal() const
{
    return t_(data, "book_tgl");
}

} // namespace lotwise
