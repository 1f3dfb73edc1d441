#pragma once

#include <QDate>
#include <QProperty>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>
#include <utility>

#include "services/auth_service.h"

namespace lotwise {

struct AturPeran;

// The rules of today's task cards (the view is widgets/kartu_tugas_view): the role settings'
// filter and titles, the count of done tasks, the ticks kept in the preferences store per user,
// card kind and day, and the one progress pair that every live card adds to.
class KartuTugas {
public:
    KartuTugas() = delete;

    using Pasangan = std::pair<int, int>; // (done, total)

    // Ticks the cashier task `id` ("penjualan", "kontrak", "bf", "um") for `hari` (default today,
    // utils/jam). A tick for a day that is not today is dropped: a walk-through left open across
    // midnight ticks nothing of the new day. Store failures are ignored; revisi is raised by one
    // in every case.
    static QCoro::Task<void> centang(UserSession session, QString id, std::optional<QDate> hari = std::nullopt);
    // Whether the cashier list of `hari` (default today) holds "penjualan"; false when the store
    // cannot be read.
    static QCoro::Task<bool> sudahDicentang(UserSession session, std::optional<QDate> hari = std::nullopt);
    // "tugas[.<kind>].<company>.<user>.<yyyy-mm-dd>": no kind part for "kasir".
    static QString _kunciHari(const UserSession &session, const QString &jenis,
                              std::optional<QDate> hari = std::nullopt);
    // The ticked ids of the card `jenis` on `hari` (default today), in first-ticked order.
    static QStringList dicentang(const UserSession &session, const QString &jenis,
                                 std::optional<QDate> hari = std::nullopt);

    // Adds (`centang`) or removes the one id `id` in the list of the card `jenis` on `hari` and
    // writes the list back; the rest of the stored list stays as it is now in the store, so a
    // tick made meanwhile by another card of the same kind is kept. Gives the list as written.
    // Store failures are ignored. revisi is left alone.
    static QStringList tandai(const UserSession &session, const QString &jenis, const QString &id, bool centang,
                              QDate hari);

    // What the role settings make of the task `id` titled `judul`: none when a setting switches
    // it off; else its title (the setting's own title trimmed, else the setting's built-in
    // sentence; `judul` when the role has no setting for it).
    static std::optional<QString> judulMenurut(const AturPeran &atur, const QString &id, const QString &judul);
    // The tasks the role shows, in their order, retitled. T has `id` and `judul`.
    template <class T> static QList<T> saring(QList<T> tugas, const AturPeran &atur)
    {
        QList<T> hasil;
        hasil.reserve(tugas.size());
        for (T &t : tugas) {
            if (std::optional<QString> judul = judulMenurut(atur, t.id, t.judul)) {
                t.judul = std::move(*judul);
                hasil.append(std::move(t));
            }
        }
        return hasil;
    }
    // The card's title: the role's task title trimmed and in upper case, else `judulBawaan`.
    static QString judulKartu(const AturPeran &atur, const QString &judulBawaan);
    // A task is done by the data, or by a tick when it may be ticked by hand.
    static bool selesai(bool otomatis, bool bisaManual, const QString &id, const QStringList &dicentang)
    {
        return otomatis || (bisaManual && dicentang.contains(id));
    }
    // (done, total) of the shown tasks. T has `id`, `otomatis` and `bisaManual`.
    template <class T> static Pasangan hitung(const QList<T> &tugas, const QStringList &dicentang)
    {
        int sudah = 0;
        for (const T &t : tugas)
            sudah += selesai(t.otomatis, t.bisaManual, t.id, dicentang) ? 1 : 0;
        return {sudah, int(tugas.size())};
    }

    // Today's progress of the signed-in user is the sum of the pairs of every live card that
    // keeps the home page's pair: a card reports its pair here (never writing the progress
    // itself), so two cards of two roles add up instead of taking turns. `beranda` (the home
    // page's pair, which this card keeps) becomes the sum of the cards reporting to it, also
    // while they load; TugasHariIni::progres becomes the sum of all of them once none of them
    // is loading. Values are written only when they differ.
    static void laporProgres(const void *kartu, Pasangan pasangan, bool memuat,
                             QProperty<std::optional<Pasangan>> *beranda);
    // The card is gone (or keeps no pair any more): the progress becomes the sum of the others
    // when they have all loaded, and stays as it is when no card is left. The home page's pair
    // is not written here (it may already be gone with its page); the cards left write it on
    // their next report.
    static void lupakan(const void *kartu);
    // The number of cards reporting (tests).
    static int jumlahKartu();

    static QProperty<int> revisi;
};

} // namespace lotwise
