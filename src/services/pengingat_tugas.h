#pragma once

// The tasks of the home page's reminder cards, worked out from the chosen project's home data
// of today and today's follow-up notes: the cashier's ("TUGAS KASIR HARI INI"), the marketing
// staff's ("TINDAK LANJUT KONSUMEN"), the mortgage administrator's ("TUGAS ADMIN KPR HARI INI")
// and the legal staff's ("TUGAS LEGAL HARI INI"). Pure rules without widgets: the cards in
// screens/alarm turn each task into a row of the task card, its action into the page opener the
// home page gives and its rows into the compact list.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

#include "models/beranda.h"
#include "models/grup_tl.h"
#include "models/kontrak.h"
#include "models/legalitas.h"
#include "models/proses_kpr.h"
#include "services/auth_service.h"
#include "services/galat.h"
#include "services/tindak_lanjut.h"
#include "utils/hasil_bersama.h"

namespace lotwise {

// One of the home data's reads as a card sees it when it builds: not asked, still running,
// arrived (nilai) or failed (galat, its text).
template <typename T> struct Bacaan {
    bool diminta = false;
    std::optional<T> nilai;
    std::optional<QString> galat;

    bool selesai() const { return nilai.has_value() || galat.has_value(); }

    static Bacaan dari(const HasilBersama<T> &h)
    {
        Bacaan b;
        b.diminta = h.sah();
        if (const T *n = h.nilai())
            b.nilai = *n;
        else if (h.gagal())
            b.galat = pesanGalat(h.galat());
        return b;
    }
    static Bacaan ada(T nilai)
    {
        Bacaan b;
        b.diminta = true;
        b.nilai = std::move(nilai);
        return b;
    }
    static Bacaan gagalDengan(QString pesan)
    {
        Bacaan b;
        b.diminta = true;
        b.galat = std::move(pesan);
        return b;
    }
    static Bacaan berjalan()
    {
        Bacaan b;
        b.diminta = true;
        return b;
    }
};

// What a task's action button opens; the card maps it to the home page's opener.
enum class AksiPengingat {
    tidakAda, // with a label: the button is shown disabled
    inputPenjualan,
    bukaKontrak,
    bukaBookingFee,
    bukaBayar,
    bukaBooking,
    bukaKpr,
    legalSertifikat, // the legal papers: certificates not available, signed units
    legalAjb,        // deeds of sale not recorded, signed units
    legalProses,     // deeds of sale in process, every unit
};

// One row of a task's compact list.
struct BarisPengingat {
    QString judul;
    QString kanan;
    QString sub;
    bool waspada = false;

    bool operator==(const BarisPengingat &) const = default;
};

// One task of a reminder card.
struct TugasPengingat {
    QString id;
    QString judul;
    QString ikon; // ligature name in the icon font
    QString keterangan;
    bool otomatis = false;
    bool bisaManual = false;
    QString labelCentang;
    std::optional<QString> labelAksi;
    AksiPengingat aksi = AksiPengingat::tidakAda;
    bool mendesak = false;
    // The compact list under the detail (none when empty) and its overflow noun.
    QList<BarisPengingat> baris;
    QString kataLebih;
    // A mortgage group's files, listed by the follow-up unit list of that group (kataLebih and
    // baris stay empty then).
    std::optional<GrupTL> grupTL;
    QList<ProsesKpr> fileTL;
};

// A card's tasks in display order, whether its data are still coming and its main failure.
struct IsiPengingat {
    QList<TugasPengingat> tugas;
    bool memuat = false;
    std::optional<QString> galat;
};

namespace pengingat {

// Whole days from `dari` to `ke`, cut towards zero.
qint64 hariUtuh(const QDateTime &dari, const QDateTime &ke);

// " (oleh Budi Santoso (2), Ani)": today's notes of colleagues on the items, or "" when none.
QString akhiranOleh(const UserSession &session, const QList<std::pair<QString, QString>> &item);

// "hari ini", "besok", "<n> hari lalu", "<n> hari lagi".
QString kapan(const QDate &jatuhTempo, const QDate &hariIni);

// The compact rows of instalments, bookings with a booking fee still open, and mortgage files.
QList<BarisPengingat> barisUm(const QList<JadwalUm> &jadwal, const QDate &hariIni);
QList<BarisPengingat> barisBf(const QList<BookingRingkas> &booking, const QDateTime &sekarang);
QList<BarisPengingat> barisKpr(const QList<ProsesKpr> &file);

// The user's own items: those whose marketing name (trimmed, upper case) is the session's
// employee name (the same); all when the name is empty or matches none.
template <typename T>
QList<T> milikSaya(const UserSession &session, const QList<T> &item, const std::function<QString(const T &)> &marketing)
{
    const QString saya = session.namaKaryawan.trimmed().toUpper();
    if (saya.isEmpty())
        return item;
    QList<T> hasil;
    for (const T &x : item)
        if (marketing(x).trimmed().toUpper() == saya)
            hasil.append(x);
    return hasil.isEmpty() ? item : hasil;
}

// The cashier's sales task from the summary and today's sales note of the project.
TugasPengingat tugasPenjualan(const Bacaan<RingkasanBeranda> &ringkasan, const std::optional<CatatanTL> &catatan);
// The cashier's contract task from the list of bookings ready for a contract.
TugasPengingat tugasKontrak(const UserSession &session, const Bacaan<QList<BookingSiapKontrak>> &siap,
                            const QDate &hariIni);

struct DataKasir {
    std::optional<QString> proyekId;
    Bacaan<RingkasanBeranda> ringkasan;
    Bacaan<QList<BookingSiapKontrak>> siapKontrak; // not asked: no contract task
    Bacaan<QList<JadwalUm>> jadwalUm;
};
// Sales, contract (when asked), booking fee and down payment.
IsiPengingat kasir(const UserSession &session, const DataKasir &data, const QDateTime &sekarang);

struct DataMarketing {
    Bacaan<RingkasanBeranda> ringkasan;
    Bacaan<QList<JadwalUm>> jadwalUm;
    Bacaan<QList<ProsesKpr>> kpr;
};
// Booking fee, down payment and late mortgage files of the user's own customers.
IsiPengingat marketing(const UserSession &session, const DataMarketing &data, const QDateTime &sekarang);

// The four mortgage follow-up groups: late, not started, waiting for the signing, no bank.
IsiPengingat kpr(const Bacaan<QList<ProsesKpr>> &proses);

// Certificate & building permit, deed not recorded, deed in process.
IsiPengingat legal(const Bacaan<RingkasLegal> &ringkas);

} // namespace pengingat

} // namespace lotwise
