#pragma once

#include <QHash>
#include <QString>

#include <any>

namespace lotwise {

class KaveraApi;

// The home screen's data of a project, fetched at most once per company, project and day and
// shared by every screen that asks within that day. The memo lives for the whole run; saves
// that change the data forget their project's entry, and the end of a session empties it.
class BerandaData {
public:
    // Forgets today's data of the project (after a save that changes it: a sale, a cancellation).
    static void lupakan(const KaveraApi &api, const QString &proyekId);
    // Forgets everything (at sign-out and when the session ends).
    static void bersihkan();

protected:
    // The memo key: "<company>|<project id>|<yyyy-mm-dd>" of today (local date).
    static QString _k(const KaveraApi &api, const QString &proyekId);
    // Key → the pending result of a fetch, shared by every caller of that key.
    static QHash<QString, std::any> &_memo();
};

} // namespace lotwise
