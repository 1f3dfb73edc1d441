#pragma once

#include <QDate>
#include <QString>

#include <optional>

#include "models/proses_kpr.h"

namespace lotwise {

// What the read-only views of a mortgage file show: the display name of a step, the line a
// file's list row gives its progress, and the colour, texts and badges of one row of a file's
// timeline. Colours are named by role; the controls turn them into theme colours.

enum class PeranWarna { teks, sekunder, redup, aksenTeks, sukses, peringatan, bahaya };

// A badge: its text in a colour.
struct LencanaTahap {
    QString teks;
    PeranWarna warna = PeranWarna::aksenTeks;

    bool operator==(const LencanaTahap &) const = default;
};

namespace kpr {

// The display name of a step: split at single blanks, a word longer than three characters
// without a digit written with a capital first letter and the rest in lower case, any other
// word in upper case ("PENGAJUAN SP3K ke bank" → "Pengajuan SP3K KE Bank").
QString namaTahap(const QString &nama);

// The progress line of a file in its list row, and whether it is a warning.
struct TeksTahapFile {
    QString teks;
    bool peringatan = false; // the file has no counted step, or its state is late
};
TeksTahapFile teksTahapFile(const ProsesKpr &file);

// The texts of a file's list row: the line under the customer (block, title-cased cluster and
// contract number, the non-empty ones joined by " · "), the sales line ("Marketing " and the
// title-cased name; empty without a name) and the colour of the state badge.
QString keduaKonsumen(const ProsesKpr &file);
QString teksMarketing(const QString &nama);
PeranWarna warnaStatus(StatusKpr status);

// The texts of a cash unit's list row: the line under the customer, the payment line ("Lunas · "
// and the amount paid once paid in full, else the share paid rounded down, "% · " and the
// amount), and the signing date shown under the badge (a signed unit with a date).
QString keduaKonsumen(const AkadUnit &unit);
QString teksPembayaran(const AkadUnit &unit);
// The share paid in whole percent, rounded down, worked out on the amounts (0 without a price).
int persenBayarBulat(const AkadUnit &unit);
// Paid in full: a price of at least 1 and as much paid (compared on the amounts).
bool lunas(const AkadUnit &unit);
std::optional<QDate> tanggalAkadCash(const AkadUnit &unit);

// Neither "5", "6" nor "9".
bool idBiasa(const TahapKpr &t);

// One row of a file's timeline: `berikut` when it is the file's next step, `tahapExpired` the
// file's marker step when `tahap` is an SP3K step, `sudahAkad` when the file is signed.
struct BarisTahap {
    PeranWarna warna = PeranWarna::redup;
    QString nama;   // the display name
    QString detail; // may be empty
    QString catatan;
    std::optional<LencanaTahap> status;
    std::optional<LencanaTahap> expired;
    enum class Ikon { tidak, centang, silang, kalender };
    Ikon ikon = Ikon::tidak;
};
BarisTahap barisTahap(const TahapKpr &tahap, bool berikut, const std::optional<TahapKpr> &tahapExpired, bool sudahAkad,
                      const QDate &hariIni = QDate::currentDate());

// The SP3K expiry badge of a done SP3K step of an unsigned file whose marker is done and dated:
// none more than 14 days ahead, else "Expired <d> hari lagi" (1 to 14 days), "Expired hari ini"
// or "SP3K expired". d counts whole days from the start of `hariIni`, cut towards zero.
std::optional<LencanaTahap> lencanaExpired(const TahapKpr &tahap, const std::optional<TahapKpr> &tahapExpired,
                                           bool sudahAkad, const QDate &hariIni = QDate::currentDate());

} // namespace kpr
} // namespace lotwise
