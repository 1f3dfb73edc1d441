#pragma once

#include <QDateTime>
#include <QString>

#include <boost/json.hpp>

#include <optional>
#include <string_view>

#include "models/baris.h"

namespace lotwise {

// Contracts (PPJB): a sale's contract, made in Kavera from a booking. Dates read with the
// 1990 cut (the backend's "0000-00-00" is no date).

// One booking that can become a contract (a row of Ctrl_11800_list/list_booking). Keeps the
// row as received and reads it on every call; the screens also read its other values
// (book_tgl, cus_nm, sprop_blok, cara_bayar) through s() and tanggal().
struct BookingSiapKontrak {
    Baris data;

    BookingSiapKontrak() = default;
    explicit BookingSiapKontrak(Baris row)
        : data(std::move(row))
    {
    }
    static BookingSiapKontrak fromJson(const Baris &row) { return BookingSiapKontrak(row); }
    static BookingSiapKontrak fromJson(const boost::json::object &o) { return BookingSiapKontrak(Baris::dari(o)); }

    QString id() const;       // book_id
    QString nomor() const;    // book_no
    QString cluster() const;  // sprop_cluster
    qint64 harga() const;     // book_nom_jual, the sale price
    QString kategori() const; // pjns_nm, the sale category

    // Any value of the row as trimmed text ("" when absent).
    QString s(std::string_view kunci) const;
    // The booking date (book_tgl); nothing when unreadable or before 1990.
    std::optional<QDateTime> tanggal() const;
};

} // namespace lotwise
