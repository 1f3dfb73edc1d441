#pragma once

// The client of the companion server's team-alarm service (<companion>/api/alarm/<COMPANY>) and
// the holder of the alarm state the guard, the panel and the settings page watch. Static; every
// call runs on the UI thread and several may be in flight at once. No operation throws: reads
// give none (segarkan: the last known status), actions an error text. Time is utils/jam.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QProperty>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>
#include <utility>

#include "models/alarm_tim.h"
#include "services/auth_service.h"

namespace lotwise {

class AlarmTim {
public:
    AlarmTim() = delete;

    using Progres = std::pair<int, int>; // (done, total)
    // The outcome of an action: the status read from its answer (or none) and the error text
    // (none on success).
    using Hasil = std::pair<std::optional<StatusAlarmTim>, std::optional<QString>>;

    struct HasilUji {
        std::optional<QString> galat;
        QSet<QString> online;
        QList<UjiAlarm> uji;
    };

    // The last status read (none at start and after reset); replaced by every status read and
    // every action answer that reads as a status, never by a failure.
    static QProperty<std::optional<StatusAlarmTim>> status;
    // Raised by one after each "alarm" event of the event stream has been followed by a read.
    static QProperty<int> kabar;

    static QCoro::Task<std::optional<StatusAlarmTim>> segarkan(UserSession session);
    // Heartbeat: sends {"aksi": "aktif"} only when 120 s have passed since the last one (the
    // clock moves before the request goes out).
    static QCoro::Task<void> aktif(UserSession session);
    static QCoro::Task<Hasil> progres(UserSession session, Progres progres);
    static QCoro::Task<std::optional<QString>> oke(UserSession session, std::optional<Progres> progres);
    static QCoro::Task<std::optional<QString>> tunda(UserSession session, int menit);
    static QCoro::Task<std::optional<QString>> tidakAda(UserSession session, QString catatan);
    static QCoro::Task<Hasil> baca(UserSession session, LevelAlarm level, QStringList kunci);
    // cara: "aplikasi" or "notifikasi".
    static QCoro::Task<Hasil> ujiTampil(UserSession session, QString id, QString cara);
    // Saved only when the answer is accepted; a status read follows a success.
    static QCoro::Task<std::optional<QString>> simpanKonfig(UserSession session, KonfigAlarm konfigurasi);
    static QCoro::Task<HasilUji> kirimUji(UserSession session, QStringList kepada, JenisUji jenis);
    static QCoro::Task<std::optional<RingkasanMinggu>> ringkasan(UserSession session);
    static QCoro::Task<std::optional<DataUji>> dataUji(UserSession session);
    // The "alarm" event: a refresh, then kabar + 1 whatever its outcome.
    static QCoro::Task<void> terimaKabar(UserSession session);
    // Sign-out and session end: status none, the heartbeat clock back to 1 January 2000.
    // Answers of requests started before it are dropped when they end.
    static void reset();

    // The readers of the answers (also used by the fuzz target). _baca: a status answer (HTTP
    // 200, an object whose "status" is true, readable); never throws. _bacaUji: the answer to a
    // test send.
    static std::optional<StatusAlarmTim> _baca(int httpStatus, const QByteArray &body);
    static HasilUji _bacaUji(int httpStatus, const QByteArray &body);

    // The bound of every request (30 s); tests shorten it. 0 or less restores the default.
    static void _aturBatasMs(int ms);
    // The largest answer body read (larger ones fail as if no answer came).
    static constexpr qint64 kIsiMaks = 32LL * 1024 * 1024;
};

} // namespace lotwise
