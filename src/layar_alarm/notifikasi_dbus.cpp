/*
 * Shows and closes desktop notices by calling the notification service on the session bus and
 * listening to its signals. Showing a notice stores the id the server answers with under our own
 * id; that table later drives replacing, closing and recognising clicks. A round counter settles
 * the race between a notice still waiting for its reply and a request to close everything.
 */
#include "layar_alarm/notifikasi_dbus.h"

#if defined(Q_OS_LINUX)
#include <QCoroDBusPendingCall>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#endif

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

namespace lotwise::layar_alarm {

namespace {

const QString kLayanan = QStringLiteral("org.freedesktop.Notifications");
const QString kJalur = QStringLiteral("/org/freedesktop/Notifications");
const QString kAntarmuka = QStringLiteral("org.freedesktop.Notifications");
// Milliseconds to wait for a reply; after that the pending call ends with an error message.
constexpr int kBatasMs = 5000;

} // namespace

NotifikasiDbus::NotifikasiDbus(QObject *parent)
    : QObject(parent)
{
}

// One pass over the input, so the & of an entity just written is not escaped again: "a<b & c"
// becomes "a&lt;b &amp; c".
QString NotifikasiDbus::escapeBody(const QString &teks)
{
    QString hasil;
    hasil.reserve(teks.size());
    for (const QChar c : teks) {
        if (c == u'&')
            hasil += QStringLiteral("&amp;");
        else if (c == u'<')
            hasil += QStringLiteral("&lt;");
        else if (c == u'>')
            hasil += QStringLiteral("&gt;");
        else
            hasil += c;
    }
    return hasil;
}

void NotifikasiDbus::sambung()
{
#if defined(Q_OS_LINUX)
    if (_tersambung)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // The flag stays false when the bus is down or this connection fails, so the next tampil()
    // tries again.
    _tersambung = bus.connect(kLayanan, kJalur, kAntarmuka, QStringLiteral("ActionInvoked"), this,
                              SLOT(aksiDipanggil(uint, QString)));
    bus.connect(kLayanan, kJalur, kAntarmuka, QStringLiteral("NotificationClosed"), this, SLOT(ditutup(uint, uint)));
#endif
}

// The strings are taken by value because the coroutine outlives the call: references could dangle
// after the first co_await.
QCoro::Task<void> NotifikasiDbus::tampil(int id, PlatformAlarmLatar::Jenis jenis, QString judul, QString isi,
                                         QString muatan)
{
#if defined(Q_OS_LINUX)
    sambung();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        co_return;
    Q_UNUSED(muatan); // the notice's action brings the application forward whatever it is
    const bool alarm = jenis == PlatformAlarmLatar::Jenis::alarm;
    QVariantMap hints;
    // The urgency hint has to travel as a D-Bus byte, hence uchar; an int would be sent with
    // another type. 2 is critical, 1 is normal.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(alarm ? 2 : 1)));
    QDBusMessage m = QDBusMessage::createMethodCall(kLayanan, kJalur, kAntarmuka, QStringLiteral("Notify"));
    // The arguments are positional and typed. An id not yet in _milik gives 0, which asks for a
    // new notice instead of a replacement; a timeout of 0 means no expiry and -1 leaves it to the
    // server.
    m << QStringLiteral("Lotwise") << _milik.value(id, 0u) << QString() << judul << escapeBody(isi)
      << QStringList{QStringLiteral("default"), QStringLiteral("Buka Lotwise")} << hints << (alarm ? 0 : -1);
    const quint64 putaran = _putaran;
    // The object may be destroyed while the coroutine is suspended. The pointer then reads null,
    // and no member may be touched after the co_await before it is tested.
    QPointer<NotifikasiDbus> self(this);
    QDBusPendingCall panggil = bus.asyncCall(m, kBatasMs);
    const QDBusMessage jawab = co_await panggil;
    if (!self || jawab.type() != QDBusMessage::ReplyMessage || jawab.arguments().isEmpty())
        co_return;
    const uint idServer = jawab.arguments().constFirst().toUInt();
    if (putaran != _putaran) {
        // Every notice was closed while this one was on its way: it goes too.
        QDBusMessage tutup =
            QDBusMessage::createMethodCall(kLayanan, kJalur, kAntarmuka, QStringLiteral("CloseNotification"));
        tutup << idServer;
        bus.call(tutup, QDBus::NoBlock);
        co_return;
    }
    _milik.insert(id, idServer);
#else
    Q_UNUSED(id);
    Q_UNUSED(jenis);
    Q_UNUSED(judul);
    Q_UNUSED(isi);
    Q_UNUSED(muatan);
    co_return;
#endif
}

QCoro::Task<void> NotifikasiDbus::tutupSemua()
{
    // Raised before the first co_await, so a tampil() still waiting for its reply sees a different
    // round and closes its notice instead of storing it.
    ++_putaran;
    // A copy, since ditutup() can change the table while the loop below waits for replies.
    const QList<uint> semua = _milik.values();
    _milik.clear();
#if defined(Q_OS_LINUX)
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        co_return;
    QPointer<NotifikasiDbus> self(this);
    for (const uint idServer : semua) {
        QDBusMessage m =
            QDBusMessage::createMethodCall(kLayanan, kJalur, kAntarmuka, QStringLiteral("CloseNotification"));
        m << idServer;
        QDBusPendingCall panggil = bus.asyncCall(m, kBatasMs);
        co_await panggil;
        if (!self)
            co_return;
    }
#else
    Q_UNUSED(semua);
    co_return;
#endif
}

void NotifikasiDbus::aksiDipanggil(uint id, const QString &aksi)
{
    // The signal can concern another program's notice, so only ids the server gave us count. An
    // empty action is treated like "default".
    const QList<uint> milik = _milik.values();
    if (!milik.contains(id) || (aksi != u"default" && !aksi.isEmpty()))
        return;
    if (saatDibuka)
        saatDibuka();
}

void NotifikasiDbus::ditutup(uint id, uint sebab)
{
    Q_UNUSED(sebab);
    // The table is keyed by our id, so the server's id has to be searched for among the values.
    // After tutupSemua() has emptied it nothing is found.
    for (auto it = _milik.begin(); it != _milik.end();) {
        if (it.value() == id)
            it = _milik.erase(it);
        else
            ++it;
    }
}

} // namespace lotwise::layar_alarm
