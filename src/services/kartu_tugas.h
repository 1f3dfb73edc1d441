#pragma once

#include <QDate>
#include <QProperty>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

#include "services/auth_service.h"

namespace lotwise {

// The ticks of today's task cards, kept in the preferences store per user and day (the card
// views themselves come with the reminder cards). Only what the task sessions use is here.
class KartuTugas {
public:
    KartuTugas() = delete;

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

    static QProperty<int> revisi;
};

} // namespace lotwise
