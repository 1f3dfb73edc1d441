#pragma once

#include "utils/format.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace lotwise {

// The texts of the printed receipts: amounts in figures and in Indonesian words, dates, account
// numbers, method and bank lines. The receipts use these and not the shared helpers of
// utils/format. Plain values in, text out; nothing fails on any input, and an invalid date
// gives an empty date text.

// The amount in words, its sign not spelt, followed by " Rupiah": 1250000 → "Satu Juta Dua Ratus
// Lima Puluh Ribu Rupiah", 0 → "Nol Rupiah". Amounts above a thousand Triliun are multiples of
// Triliun ("Seribu Triliun").
QString terbilang(qint64 rupiah);
// "Rp. 1.234.567,00", "Rp. -5.000,00".
QString rpKwitansi(qint64 rupiah);
// "Rp. 1,234,567".
QString rpKoma(qint64 rupiah);

// "05-Mar-2024".
QString tglKwitansi(const QDate &d);
// "05 Mar 2024".
QString tglInggris(const QDate &d);
// "5 Maret 2024".
QString tglPanjangKwitansi(const QDate &d);
// "05/03/2024 07:05:09", in the time's own zone.
QString _jamCetak(const QDateTime &t);
// "2024-03-05".
QString ymdKwitansi(const QDate &d);

// The "Noted" line of the bca style: "TF", "CASH" or the method in upper case, " TGL " and the
// transfer date (else the transaction date) as dd/mm/yy: "TF TGL 05/03/24".
QString notedKwitansi(const QString &metode, const std::optional<QDate> &tanggalTransfer, const QDate &tanggal);
// "" for no method, "Bank Transfer" for any transfer, else the method with capital initials.
QString metodeKwitansi(const QString &metode);
// The full name of a bank given by its code ("bca kcp pusat" → "Bank Central Asia (BCA)"); any
// other text trimmed.
QString namaBankLengkap(const QString &bank);
// The city without a leading "Kota", "Kabupaten" or "Kab.", with capital initials.
QString kotaKuitansi(const QString &kota);
// Sixteen digits grouped 5.2.2.6.1 (12345.67.89.012345.6); any other text trimmed.
QString nomorRekening(const QString &nomor);
// Sixteen digits grouped 5.2.2.7 (12345.67.89.0123456); any other text trimmed.
QString nomorRekeningBtn(const QString &nomor);

// A unit block split at its last "-": "A1-07" → ("A1", "07"); "B12" → ("B12", "").
struct BagianBlok {
    QString huruf;
    QString nomor;

    bool operator==(const BagianBlok &) const = default;
};
BagianBlok pecahBlok(const QString &blok);

// "UANG MUKA - Type 36 - A-07 a/n Budi": kind ("PEMBAYARAN" when empty), type and unit, the
// blank ones left out, then the name.
QString gunaPembayaran(const QString &jenis, const QString &tipe, const QString &unit, const QString &nama);

// The text with every character above code 255 replaced by "?" (the receipts' fonts are Latin-1).
QString _l1(const QString &s);

// The file name of a saved receipt: "Kuitansi No _ " + the number, each run of \ / : * ? " < > |
// made one "_", + ".pdf".
QString namaFileKwitansi(const QString &nomor);

} // namespace lotwise
