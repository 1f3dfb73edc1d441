#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace lotwise {

// The per-user data folder: answer cache, drafts and the background photo's copy.
// direktoriData() names it; fileData() gives a file inside it, creating the folder (and its
// parents) when needed, or nothing when the folder cannot be made.
QString direktoriData();
std::optional<QString> fileData(const QString &nama);
// For tests: use another folder as the data folder (an empty text restores the default).
void aturDirektoriDataUji(const QString &folder);

// Writes a whole file through a temporary file in the same folder and a rename, flushed to
// disk first, so that a reader never meets a half-written file. False (with the reason in
// *galat) when anything fails; the old file then stays as it was.
bool tulisAtomik(const QString &path, const QByteArray &isi, QString *galat = nullptr);

// The write queue shared by the cache and the draft file. Jobs run one at a time in the order
// they were queued; a job's failure reaches only its own caller, never the jobs behind it.
// There is no time-out: a job that never completes holds back every later one, and a job that
// awaits another _serial call waits for itself. Waiting jobs are started from the event loop of
// the UI thread, so a task nobody awaits still runs to its end.
QCoro::Task<void> _serial(std::function<QCoro::Task<void>()> job);

template <typename T> QCoro::Task<T> _serial(std::function<QCoro::Task<T>()> job)
{
    std::optional<T> hasil;
    // Built in a statement of its own: g++ 12 destroys a lambda temporary that owns resources
    // twice when it is made inside a co_await expression.
    std::function<QCoro::Task<void>()> langkah(
        [&hasil, job = std::move(job)]() -> QCoro::Task<void> { hasil.emplace(co_await job()); });
    co_await _serial(std::move(langkah));
    co_return std::move(*hasil);
}

struct EntriCache {
    QByteArray teks; // the trimmed body of the last good answer, as it came
    QDateTime waktu; // the file's last-modified time
};

// The last good answer of every cacheable read, one file per key in the data folder.
class ApiCache {
public:
    static std::optional<EntriCache> baca(const QString &kunci);
    // Queues the write; the task completes when the file is written and throws when it fails.
    static QCoro::Task<void> tulis(const QString &kunci, QByteArray teks);
    // "cache_<key with every run of non-alphanumerics as "_">.json"; names longer than 120
    // characters get a stable shortened form (see local_store.cpp).
    static QString _nama(const QString &kunci);
};

} // namespace lotwise
