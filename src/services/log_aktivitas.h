#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <boost/json.hpp>

#include <functional>
#include <optional>

#include "services/auth_service.h"

namespace lotwise {

struct JawabanHttp;

// The project id of the last form post that carried one (the Kavera client sets it); also set
// by the home screen when the user picks a project. Tags activity entries. It belongs to the
// session: a sign-in and a sign-out forget it, so that a new session starts with none.
std::optional<QString> idProyekTerakhir();
void aturIdProyekTerakhir(const QString &id);
void lupakanIdProyekTerakhir();

// One entry of the activity log as read back from the companion server.
struct EntriLog {
    QString aksi;
    QString detail;
    std::optional<QDateTime> waktu; // local time; absent when empty or not a date-time
    QString oleh;
    QString user;
    QString jabatan;
    QString versi;
    QString proyek;

    // aksi, detail, oleh, user and jabatan joined by blanks, in lower case.
    QString teksCari() const;
    static EntriLog dariJson(const boost::json::object &o);
};

// Bounds of one log read: the answer's size and its number of entries. A range that holds more
// fails with a message that asks for a shorter one.
inline constexpr qint64 kIsiLogMaks = 64LL * 1024 * 1024;
inline constexpr qsizetype kEntriLogMaks = 200'000;

// The entries of a log answer whose local date of `waktu` lies from `dari` to `sampai`
// (entries without a time are kept), in the answer's order. Throws ApiException with the
// server's message or "Gagal memuat log (HTTP <status>).", also for a 200 that says
// "status": false and brings no log.
QList<EntriLog> bacaJawabanLog(const JawabanHttp &j, QDate dari, QDate sampai);

// The activity log on the companion server: which user did what in the application.
class LogAktivitas {
public:
    // Writes one entry; never fails and never disturbs the caller. Without a project the entry
    // is tagged with the last project id (null while there is none).
    static QCoro::Task<void> catat(UserSession session, QString aksi, QString detail,
                                   std::optional<QString> proyek = std::nullopt);
    // The entries of the local days `dari` to `sampai`, in the server's order (bacaJawabanLog).
    // Throws ApiException.
    static QCoro::Task<QList<EntriLog>> ambil(UserSession session, QDate dari, QDate sampai);

    // The running version as "<version>+<build>", looked up once per process.
    static QString versi();
    // For tests: where the version comes from (it may throw), and forgetting the looked-up value.
    static void aturSumberVersi(std::function<QString()> sumber);
    static void lupakanVersi();
};

} // namespace lotwise
