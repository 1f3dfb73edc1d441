/*
 * Runs the notice code against a private D-Bus daemon, started as a child process, on which a fake
 * notification server owns the well-known name. The daemon's address is put into the environment
 * before the shared session connection is first opened, so the code under test and the fake server
 * are two separate peers that talk through the daemon. Each test shows or closes notices and then
 * compares what the fake server recorded. The tests share that one server object: init() empties
 * its records, but its id counter runs on from test to test. On other systems the class holds a
 * single skipped test.
 */
#include <QApplication>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#if defined(Q_OS_LINUX)
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#endif

#include <memory>

#include "layar_alarm/notifikasi_dbus.h"
#include "layar_alarm/platform_desktop.h"
#include "layar_alarm/saluran.h"
#include "services/alarm_latar.h"
#include "uji.h"

using namespace lotwise;
using namespace lotwise::layar_alarm;

#if defined(Q_OS_LINUX)
namespace {

const QString kLayanan = QStringLiteral("org.freedesktop.Notifications");
const QString kJalur = QStringLiteral("/org/freedesktop/Notifications");

// What one Notify call carried, without the icon. Notify() fills it from a braced list, so the
// order of the members has to match the order used there.
struct Pemberitahuan {
    QString aplikasi;
    uint ganti = 0;
    QString judul;
    QString isi;
    QStringList aksi;
    QVariantMap hints;
    int batas = 0;
};

// A notification server of its own on the private bus: records every Notify and close, and
// hands out ids from 40 on. With `tahan` the answer to Notify waits until lepas().
class LayananPalsu : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QList<Pemberitahuan> notify;
    QList<uint> ditutup;
    uint berikut = 40;
    bool tahan = false;
    // Calls that still wait for an answer. The whole message is kept because the reply is built
    // from it after the slot has returned.
    QList<QDBusMessage> ditahan;

    // Gives every held call the same id and then empties the list, so that no call is answered
    // twice. The connection is passed in because this runs outside a slot call, where QDBusContext
    // has none to offer.
    void lepas(QDBusConnection c, uint id)
    {
        for (const QDBusMessage &m : std::as_const(ditahan))
            c.send(m.createReply(QVariantList{id}));
        ditahan.clear();
    }

public slots:
    uint Notify(const QString &aplikasi, uint ganti, const QString &ikon, const QString &judul, const QString &isi,
                const QStringList &aksi, const QVariantMap &hints, int batas)
    {
        Q_UNUSED(ikon);
        notify.append({aplikasi, ganti, judul, isi, aksi, hints, batas});
        // A delayed reply tells Qt to send nothing when the slot returns, so the 0 below does not
        // reach the caller. The counter stays where it is: lepas() chooses the id instead.
        if (tahan) {
            setDelayedReply(true);
            ditahan.append(message());
            return 0;
        }
        // A replaced notice keeps its id and only a new one takes the next number. In
        // tampilDanGanti() the four calls therefore get 40, 41, 40 again and 42.
        return ganti ? ganti : berikut++;
    }
    void CloseNotification(uint id) { ditutup.append(id); }
};

} // namespace

class NotifikasiDbusTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QProcess bus;
    QByteArray alamat;
    LayananPalsu palsu;

    // Finds the connection that initTestCase() opened under this name; it does not open one
    // itself.
    QDBusConnection layanan() const { return QDBusConnection(QStringLiteral("palsu")); }

    // Sends from the server's own connection, so the signal comes from the owner of the
    // notification name. The service name doubles as the interface name here, as both are the same
    // text.
    void kirimSinyal(const QString &nama, const QVariantList &argumen)
    {
        QDBusMessage m = QDBusMessage::createSignal(kJalur, kLayanan, nama);
        m.setArguments(argumen);
        QVERIFY(layanan().send(m));
    }

private slots:
    void initTestCase()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            QSKIP("dbus-daemon is not installed");
        const QString conf = dir.filePath(QStringLiteral("bus.conf"));
        // The policy lets any peer own any name and send to any destination, which the fake server
        // needs to take the notification name. The socket is made in the temporary directory,
        // apart from the user's real bus.
        QVERIFY(
            uji::tulisFile(conf, "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\" "
                                 "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                 "<busconfig><type>session</type><listen>unix:dir=" +
                                     dir.path().toUtf8() +
                                     "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                                     "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                     "<allow own=\"*\"/></policy></busconfig>\n"));
        // Without forking, the daemon stays the child that cleanupTestCase() can terminate. It
        // prints its address on standard output, where it is read below.
        bus.start(daemon, {QStringLiteral("--config-file=") + conf, QStringLiteral("--nofork"),
                           QStringLiteral("--print-address=1")});
        QVERIFY(bus.waitForStarted(5000));
        // Waits for a whole line, because a partial read would give a cut-off address. The buffer
        // is asked first, since waitForReadyRead() reports only newly arrived data.
        QTRY_VERIFY_WITH_TIMEOUT(bus.canReadLine() || bus.waitForReadyRead(100), 10000);
        alamat = bus.readLine().trimmed();
        QVERIFY(!alamat.isEmpty());
        // Qt opens the shared session connection at its first use and then keeps it, so the
        // address has to be set before the check on the next line.
        qputenv("DBUS_SESSION_BUS_ADDRESS", alamat);
        QVERIFY(QDBusConnection::sessionBus().isConnected());

        QDBusConnection c = QDBusConnection::connectToBus(QString::fromUtf8(alamat), QStringLiteral("palsu"));
        QVERIFY(c.isConnected());
        // The object is registered before the name, so the server can answer from the moment its
        // name appears on the bus.
        QVERIFY(c.registerObject(kJalur, &palsu, QDBusConnection::ExportAllSlots));
        QVERIFY(c.registerService(kLayanan));
    }
    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("palsu"));
        // Waits for the daemon to end while the temporary directory with its socket still exists;
        // `dir` is declared before `bus` and so is destroyed after it.
        if (bus.state() != QProcess::NotRunning) {
            bus.terminate();
            bus.waitForFinished(5000);
        }
    }
    // Only the two records are emptied. The id counter and `tahan` keep their values, so a test
    // that holds answers has to switch that off again itself.
    void init()
    {
        palsu.notify.clear();
        palsu.ditutup.clear();
    }

    // One replaceable notice per id: the server's id is passed back as replaces_id; alarms are
    // critical and stay, the summary normal; the body's markup characters are escaped.
    void tampilDanGanti()
    {
        NotifikasiDbus n;
        uji::tunggu(n.tampil(7301, PlatformAlarmLatar::Jenis::alarm, QStringLiteral("Alarm <b>Tugas</b>"),
                             QStringLiteral("Masih ada 3 <i>tugas</i> & \"lagi\""), QStringLiteral("alarm_staff")));
        uji::tunggu(n.tampil(7302, PlatformAlarmLatar::Jenis::alarm, QStringLiteral("Laporan Pimpro"),
                             QStringLiteral("Rina"), QStringLiteral("alarm_pimpro")));
        uji::tunggu(n.tampil(7301, PlatformAlarmLatar::Jenis::alarm, QStringLiteral("Alarm Tugas"),
                             QStringLiteral("Masih ada 2"), QStringLiteral("alarm_staff")));
        uji::tunggu(n.tampil(7304, PlatformAlarmLatar::Jenis::ringkasan, QStringLiteral("Ringkasan Mingguan"),
                             QStringLiteral("Minggu ini"), QStringLiteral("ringkasan")));
        QCOMPARE(palsu.notify.size(), 4);
        const Pemberitahuan &a = palsu.notify[0];
        QCOMPARE(a.aplikasi, QStringLiteral("Lotwise"));
        QCOMPARE(a.ganti, 0u);
        QCOMPARE(a.judul, QStringLiteral("Alarm <b>Tugas</b>"));
        // Only the body is escaped, as the title above arrives with its tags unchanged. Double
        // quotes stay as they are.
        QCOMPARE(a.isi, QStringLiteral("Masih ada 3 &lt;i&gt;tugas&lt;/i&gt; &amp; \"lagi\""));
        // Actions travel as a flat list of key and label pairs, so a single action already takes
        // two entries. The key "default" stands for a click on the notice itself.
        QVERIFY(a.aksi.size() >= 2);
        QCOMPARE(a.aksi[0], QStringLiteral("default"));
        // The notification standard wants urgency as a byte. An int of the same value would travel
        // as another D-Bus type, so the type is checked before the value.
        QCOMPARE(a.hints.value(QStringLiteral("urgency")).typeId(), QMetaType::UChar);
        QCOMPARE(a.hints.value(QStringLiteral("urgency")).toInt(), 2);
        // A timeout of 0 asks the server not to let the notice expire by itself.
        QCOMPARE(a.batas, 0);
        QCOMPARE(palsu.notify[1].ganti, 0u);  // another level, another notice
        QCOMPARE(palsu.notify[2].ganti, 40u); // the staff notice replaced
        QCOMPARE(palsu.notify[3].ganti, 0u);  // the summary
        QCOMPARE(palsu.notify[3].hints.value(QStringLiteral("urgency")).toInt(), 1);

        // Closing: every notice shown, once; then nothing is left to close.
        uji::tunggu(n.tutupSemua());
        QList<uint> tutup = palsu.ditutup;
        std::sort(tutup.begin(), tutup.end());
        // Three ids for four Notify calls, because the third call reused 40. The list is sorted
        // first, so the order of the closes is left open.
        QCOMPARE(tutup, (QList<uint>{40, 41, 42}));
        uji::tunggu(n.tutupSemua());
        QCOMPARE(palsu.ditutup.size(), 3);
        // After a close the next notice is a new one.
        uji::tunggu(n.tampil(7301, PlatformAlarmLatar::Jenis::alarm, QStringLiteral("Alarm Tugas"), QStringLiteral("x"),
                             QStringLiteral("alarm_staff")));
        QCOMPARE(palsu.notify.last().ganti, 0u);
    }

    // A close while a notice is on its way to the server closes that notice too, once it has
    // its id: it never stays up beside the alarm window that asked for the close.
    void tutupSaatDikirim()
    {
        NotifikasiDbus n;
        palsu.tahan = true;
        QCoro::Task<void> t = n.tampil(7301, PlatformAlarmLatar::Jenis::alarm, QStringLiteral("Alarm Tugas"),
                                       QStringLiteral("x"), QStringLiteral("alarm_staff"));
        // Runs the event loop until the server holds the call; from here on the notice is under
        // way but has no id yet.
        QTRY_COMPARE(palsu.ditahan.size(), 1);
        // This has to finish while the answer is still held, since the answer is released only
        // further down. With no id known, no close can reach the server yet.
        uji::tunggu(n.tutupSemua());
        QCOMPARE(palsu.ditutup, QList<uint>());
        palsu.tahan = false;
        // 77 does not come from the server's counter, so a close with that id can only stem from
        // this late answer.
        palsu.lepas(layanan(), 77);
        uji::tunggu(std::move(t));
        QTRY_COMPARE(palsu.ditutup, QList<uint>{77});
        // Nothing of it is kept to be replaced later.
        uji::tunggu(n.tampil(7301, PlatformAlarmLatar::Jenis::alarm, QStringLiteral("Alarm Tugas"), QStringLiteral("y"),
                             QStringLiteral("alarm_staff")));
        QCOMPARE(palsu.notify.last().ganti, 0u);
    }

    // Clicking one of our notices brings the main window forward (another program's notice
    // does nothing).
    void aksiMembukaJendela()
    {
        QWidget jendela;
        jendela.resize(300, 200);
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        aturJendela(&jendela);

        AlarmLatar::aturPlatform(buatPlatform());
        PlatformAlarmLatar *p = AlarmLatar::platform();
        uji::tunggu(p->tampil(7301, PlatformAlarmLatar::Jenis::alarm, QStringLiteral("Alarm Tugas"),
                              QStringLiteral("Masih ada 1"), QStringLiteral("alarm_staff")));
        QCOMPARE(palsu.notify.size(), 1);
        // The notice was new, so the counter moved one past its id. After the two tests above this
        // is 45, but reading it from the counter lets the test run alone as well.
        const uint id = palsu.berikut - 1;

        jendela.showMinimized();
        QTRY_VERIFY(jendela.isMinimized());
        // 999 was not handed out by this server. ActionInvoked carries an unsigned id and the
        // action key, hence the explicit uint.
        kirimSinyal(QStringLiteral("ActionInvoked"), {uint(999), QStringLiteral("default")});
        kirimSinyal(QStringLiteral("ActionInvoked"), {id, QStringLiteral("default")});
        QTRY_VERIFY(!jendela.isMinimized());
        QVERIFY(jendela.isVisible());

        // The bridge's close goes to the server.
        uji::tunggu(AlarmLatar::batal());
        QCOMPARE(palsu.ditutup, QList<uint>{id});
        // Both registrations are taken back before `jendela`, a local object, is destroyed.
        AlarmLatar::aturPlatform(nullptr);
        aturJendela(nullptr);
    }

    // Without a window to bring forward both questions are answered with false. With one, opening
    // succeeds, while staying on top depends on the window system: refused on Wayland, allowed
    // elsewhere.
    void saluran()
    {
        aturJendela(nullptr);
        const QList<QWidget *> terbuka = QApplication::topLevelWidgets();
        for (QWidget *w : terbuka)
            w->hide();
        QCOMPARE(bolehDiAtas(), false);
        QCOMPARE(bukaAplikasi(), false);
        QWidget jendela;
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        aturJendela(&jendela);
        QCOMPARE(bolehDiAtas(), !QGuiApplication::platformName().startsWith(u"wayland"));
        QCOMPARE(bukaAplikasi(), true);
    }
};

#else
// The notices go over D-Bus only on Linux.
class NotifikasiDbusTest : public QObject {
    Q_OBJECT
private slots:
    void lewati() { QSKIP("D-Bus notices are Linux only"); }
};
#endif

QTEST_MAIN(NotifikasiDbusTest)
#include "notifikasi_dbus_test.moc"
