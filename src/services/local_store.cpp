#include "services/local_store.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <coroutine>
#include <deque>
#include <exception>
#include <stdexcept>

namespace lotwise {

namespace {

QString &folderUji()
{
    static QString folder;
    return folder;
}

// The write queue: whether a job is running, and the callers waiting for their turn, oldest
// first. A finishing job hands its turn straight to the oldest waiter (the queue stays marked
// as running), so a call made between the hand-over and the waiter's resumption still queues
// behind it and the call order is kept.
struct Antrian {
    bool berjalan = false;
    std::deque<std::coroutine_handle<>> menunggu;
};

Antrian &antrian()
{
    static Antrian a;
    return a;
}

// co_await Giliran{} returns when it is this caller's turn to run its job.
struct Giliran {
    bool await_ready() const noexcept
    {
        Antrian &a = antrian();
        if (a.berjalan)
            return false;
        a.berjalan = true;
        return true;
    }
    void await_suspend(std::coroutine_handle<> h) { antrian().menunggu.push_back(h); }
    void await_resume() const noexcept {}
};

// Called when a job has completed, whether it succeeded or failed. The next waiter is resumed
// from the event loop, not from here: resuming it inline would nest every following job inside
// this one's stack, and a long run of jobs that finish at once would grow the stack without bound.
void lepasGiliran()
{
    Antrian &a = antrian();
    if (a.menunggu.empty()) {
        a.berjalan = false;
        return;
    }
    std::coroutine_handle<> berikut = a.menunggu.front();
    a.menunggu.pop_front();
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [berikut] { berikut.resume(); }, Qt::QueuedConnection);
    else
        berikut.resume(); // no event loop at all: nothing else could run the queue
}

bool hurufAtauAngkaAscii(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

// A file name of at most this many characters is used as it is. Longer ones (the keys of
// reports with many fields) would pass the 255-byte name limit of the usual file systems, or
// the 260-character path limit of Windows once the data folder is in front, so they are
// shortened: the first kPotongan characters, "_", kHex hex digits of the SHA-256 of the whole
// name and ".json" (80 + 1 + 32 + 5 = 118 characters). The digest is taken of the normalised
// name, so two keys that give the same long name still share one entry.
constexpr qsizetype kBatasNama = 120;
constexpr qsizetype kPotongan = 80;
constexpr qsizetype kHex = 32;

QCoro::Task<void> tulisEntri(QString nama, QByteArray teks)
{
    const std::optional<QString> path = fileData(nama);
    if (!path)
        throw std::runtime_error(
            QStringLiteral("folder data tidak dapat dibuat: %1").arg(direktoriData()).toStdString());
    QString galat;
    if (!tulisAtomik(*path, teks, &galat))
        throw std::runtime_error(QStringLiteral("gagal menulis %1: %2").arg(*path, galat).toStdString());
    co_return;
}

} // namespace

QString direktoriData()
{
    if (!folderUji().isEmpty())
        return folderUji();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

std::optional<QString> fileData(const QString &nama)
{
    const QString folder = direktoriData();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return std::nullopt;
    return QDir(folder).filePath(nama);
}

void aturDirektoriDataUji(const QString &folder)
{
    folderUji() = folder;
}

bool tulisAtomik(const QString &path, const QByteArray &isi, QString *galat)
{
    // QSaveFile writes into a temporary file next to the target, syncs it to disk on commit and
    // renames it over the target; without a commit (or when the rename fails) the temporary
    // file is removed and the target stays as it was.
    QSaveFile file(path);
    const auto gagal = [&](const QString &sebab) {
        if (galat)
            *galat = sebab;
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return gagal(file.errorString());
    if (file.write(isi) != isi.size()) {
        const QString sebab = file.errorString();
        file.cancelWriting();
        return gagal(sebab);
    }
    // Qt 6.4's commit does not notice when the buffered rest fails to reach the disk (a full
    // disk, a size limit) and renames a cut-short file over the target: flush first.
    if (!file.flush()) {
        const QString sebab = file.errorString();
        file.cancelWriting();
        return gagal(sebab);
    }
    if (!file.commit())
        return gagal(file.errorString());
    return true;
}

QCoro::Task<void> _serial(std::function<QCoro::Task<void>()> job)
{
    // The job (and whatever its closure captured) lives in this frame until it has completed.
    co_await Giliran{};
    std::exception_ptr gagal;
    try {
        co_await job();
    } catch (...) {
        gagal = std::current_exception();
    }
    lepasGiliran();
    if (gagal)
        std::rethrow_exception(gagal);
}

std::optional<EntriCache> ApiCache::baca(const QString &kunci)
{
    const std::optional<QString> path = fileData(_nama(kunci));
    if (!path)
        return std::nullopt;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt; // missing, a folder, unreadable
    EntriCache entri;
    entri.teks = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    entri.waktu = QFileInfo(file).lastModified();
    return entri;
}

QCoro::Task<void> ApiCache::tulis(const QString &kunci, QByteArray teks)
{
    // Not a coroutine itself: the key is read here and now, and the job owns copies of all it
    // needs, so callers that do not await the task may let their temporaries go.
    return _serial([nama = _nama(kunci), teks = std::move(teks)]() { return tulisEntri(nama, teks); });
}

QString ApiCache::_nama(const QString &kunci)
{
    QString nama = QStringLiteral("cache_");
    nama.reserve(nama.size() + kunci.size() + 5);
    bool dalamRun = false;
    for (QChar c : kunci) {
        if (hurufAtauAngkaAscii(c)) {
            nama.append(c);
            dalamRun = false;
        } else if (!dalamRun) {
            nama.append(u'_');
            dalamRun = true;
        }
    }
    nama.append(QLatin1String(".json"));

    // Every run of "_" in the whole name becomes one (the key's own runs are already single,
    // but it may start with one right after "cache_").
    QString hasil;
    hasil.reserve(nama.size());
    for (QChar c : nama) {
        if (c == u'_' && hasil.endsWith(u'_'))
            continue;
        hasil.append(c);
    }
    if (hasil.size() <= kBatasNama)
        return hasil;

    QString awal = hasil.left(kPotongan);
    if (awal.endsWith(u'_'))
        awal.chop(1);
    const QByteArray sidik = QCryptographicHash::hash(hasil.toLatin1(), QCryptographicHash::Sha256).toHex();
    return awal + QChar(u'_') + QLatin1String(sidik.left(kHex)) + QLatin1String(".json");
}

} // namespace lotwise
