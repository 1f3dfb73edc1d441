#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

#include <boost/json.hpp>

#include "models/master.h"

namespace lotwise {

// Receipt numbers. The cashier types the running number; the number printed is composed from
// the project's pattern, such as "{NO}/KWT-{KODE}/{BLN}/{TH}" → 03849/KWT-ABC/III/24. Nothing
// here does input or output, and nothing fails on any input.

// A project's stored receipt-number setting, kept in the role settings under "format_kwt".
struct AturKwt {
    QString pola;  // the pattern; always holds "{NO}"
    int digit = 5; // the width of the zero-padded running number, 1 to 10
    QString kode;  // the project code, upper case; empty: the project's default code

    // {"pola", "digit", "kode" (only when not empty)}.
    boost::json::object toJson() const;
    // Nothing unless the value is an object whose trimmed "pola" holds "{NO}". Never fails.
    static std::optional<AturKwt> dariJson(const boost::json::value &v);

    bool operator==(const AturKwt &) const = default;
};

// A receipt number in use and the number of the transaction that carries it.
struct NomorDipakai {
    QString kuitansi;  // as the server holds it: not trimmed, possibly empty
    QString transaksi; // the carrying transaction's number

    bool operator==(const NomorDipakai &) const = default;
};

// The proposal for the next running number.
struct NomorBerikut {
    QString nomor;    // the highest running number in use plus one, zero-padded
    QString terakhir; // the used number (trimmed) it continues

    bool operator==(const NomorBerikut &) const = default;
};

// The receipt-number format in force for one project. Immutable.
class FormatKwt {
public:
    // The default format: no code, "{NO}/KWT-{KODE}/{BLN}/{TH}", five digits.
    FormatKwt();
    // A digit count outside 1..10 is held at the nearer end.
    FormatKwt(QString kode, QString pola, int digit);

    static const FormatKwt &bawaan();

    // The format of a project: the setting's pattern and digits when a setting is given, its
    // code when that is not empty; the project's defaults for the rest (5 digits).
    static FormatKwt dari(const std::optional<Proyek> &proyek, const std::optional<AturKwt> &setelan);
    // The leading ASCII letters of the project's code, upper-cased ("KWL01" → "KWL"); "" without
    // a project or such letters.
    static QString kodeBawaan(const std::optional<Proyek> &proyek);
    // "{NO}" for the projects that print bare numbers, else "{NO}/KWT-{KODE}/{BLN}/{TH}".
    static QString polaBawaan(const std::optional<Proyek> &proyek);

    const QString &kode() const { return _kode; }
    const QString &pola() const { return _pola; }
    int digit() const { return _digit; }

    // False exactly when the pattern needs {KODE} and there is no code.
    bool dikenal() const;

    // The number to print for what the cashier typed: digits only are padded and, when the
    // pattern is known, put into it with the date's month and year; anything else is kept as
    // typed (trimmed). Blank gives "".
    QString susun(const QString &teks, const QDate &tanggal) const;

    // The captured parts ("NO", "BLN", "BULAN", "TAHUN", "TH") of a number that fits the
    // pattern as a whole (letter case ignored, ends trimmed); nothing when it does not fit.
    std::optional<QMap<QString, QString>> urai(const QString &nomor) const;

    // The next running number after the highest one among the used numbers that fit the
    // pattern; nothing when none fits. Counters of more than 18 significant digits are skipped.
    std::optional<NomorBerikut> berikut(const QStringList &dipakai) const;

    bool operator==(const FormatKwt &) const = default;

private:
    struct Pencocok;
    Pencocok _regex() const;

    QString _kode;
    QString _pola;
    int _digit = 5;
};

// The level of a finding, from harmless to grave.
enum class TingkatCekKwt { ok, info, peringatan, bahaya };

// One finding of the check of a receipt number before printing.
struct CekKwt {
    TingkatCekKwt tingkat = TingkatCekKwt::ok;
    QString teks;

    // The finding shown when nothing is wrong.
    static const CekKwt &sesuai();

    bool operator==(const CekKwt &) const = default;
};

// The check of a number about to be printed: empty number, pattern, month and year against the
// transaction date, use by other transactions, and difference from the number Kavera holds
// (`tersimpan`), in that order. Without a known format the pattern and date are not checked.
QList<CekKwt> cekNomorKwt(const QString &tersimpan, const std::optional<FormatKwt> &format, const QString &nomor,
                          const QList<NomorDipakai> &dipakai, const QDate &tanggal, const QString &nomorTransaksi);

} // namespace lotwise
