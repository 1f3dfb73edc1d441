/*
 * Drives the background alarm scheduler by hand and counts the requests that reach a test server.
 * Time moves only when a test changes `sekarang`, the front or back state comes from a replaced
 * function, and the ticks are direct calls of detik(). The session, the token and the addresses
 * are put in place once before the tests. The scheduler's own traces, the last time in front and
 * the day's progress, are read back from the preferences.
 */
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "json_uji.h"
#include "layar_alarm/penjadwal_latar.h"
#include "services/alamat.h"
#include "services/alarm_latar.h"
#include "services/alarm_tim.h"
#include "services/penjaga_alarm.h"
#include "services/preferensi.h"
#include "services/tugas_hari_ini.h"
#include "test_server.h"
#include "token_memori.h"
#include "uji.h"
#include "utils/jam.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;

namespace {

// The last part is the company of sesi(); the two have to change together.
const QByteArray kJalur = "/api/alarm/KRS";

UserSession sesi()
{
    UserSession s;
    s.token = QStringLiteral("aaa.bbb.ccc");
    s.username = QStringLiteral("kasir");
    s.idKaryawan = QStringLiteral("1001");
    s.company = QStringLiteral("KRS");
    return s;
}

} // namespace

class PenjadwalLatarTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;
    QTemporaryDir dir;
    // Shared by the tests and not set back between them. The first test moves it on by 224
    // seconds, which leaves the date that progresDisimpan() expects unchanged.
    QDateTime sekarang{QDate(2027, 1, 4), QTime(14, 0)};

    qint64 depan() const { return preferensi().value(QStringLiteral("alarm_latar.depan")).toLongLong(); }

private slots:
    void initTestCase()
    {
        alamat::aturUntukUji({}, {}, server.alamat());
        // The preferences are redirected before the session is written below, so the user's own
        // settings are not touched.
        aturPreferensiUji(dir.filePath(QStringLiteral("pref.ini")));
        uji::pasangTokenMemori();
        preferensi().setValue(QStringLiteral("session"), QString::fromUtf8(json::tulisBytes(sesi().toJson())));
        uji::tokenMemori().token = QStringLiteral("aaa.bbb.ccc");
        // The clock reads the member at each call, so a change of `sekarang` counts at once. It
        // captures this object and is therefore removed in cleanupTestCase().
        jam::aturUji([this] { return sekarang; });
        server.jawab(kJalur, JawabanUji::json(uji::j("{'status':true}")));
        AlarmLatar::aturPlatform(nullptr);
    }
    void cleanupTestCase()
    {
        jam::aturUji({});
        TugasHariIni::reset();
    }

    // The check runs only once the application has been away from the front for 75 s, and not
    // while an alarm window of the guard is up.
    void jalanSetelah75Detik()
    {
        QWidget jendela;
        layar_alarm::PenjadwalLatar j(&jendela, 3'600'000);
        bool diDepan = true;
        j.diDepan = [&] { return diDepan; };
        QCOMPARE(depan(), sekarang.toMSecsSinceEpoch()); // in front when it starts

        sekarang = sekarang.addSecs(30);
        j.detik();
        QCOMPARE(depan(), sekarang.toMSecsSinceEpoch());

        diDepan = false;
        // 74 seconds after the last tick in front, one short of the limit.
        sekarang = sekarang.addSecs(74);
        j.detik();
        // At 134 seconds the limit is passed, so only this flag holds the check back. It is static
        // and has to be cleared again for the ticks that follow.
        PenjagaAlarm::tampil = true;
        sekarang = sekarang.addSecs(60);
        j.detik();
        PenjagaAlarm::tampil = false;
        // Waits until the network is quiet; otherwise a count of 0 could merely mean that a
        // request is still on its way.
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(server.jumlah(kJalur), 0);

        // The clock has not moved since the blocked tick, so the request now shows that being
        // blocked did not use up the turn.
        j.detik();
        QTRY_COMPARE(server.jumlah(kJalur), 1);
        QCOMPARE(server.terakhir().metode, QByteArray("GET"));
        QVERIFY(uji::tungguJaringanSepi());
        // Back in front: the time is kept, and the next ticks run nothing.
        diDepan = true;
        j.detik();
        diDepan = false;
        // 60 seconds after the tick in front is below the limit again, although far more time has
        // passed since the application first went to the back.
        sekarang = sekarang.addSecs(60);
        j.detik();
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(server.jumlah(kJalur), 1);
    }

    // Setting the progress is enough to have it stored, without a tick, under a key made of
    // company and user name. The stored bytes are compared exactly, so the order of the JSON keys
    // counts too.
    void progresDisimpan()
    {
        QWidget jendela;
        layar_alarm::PenjadwalLatar j(&jendela, 3'600'000);
        const QString kunci = QStringLiteral("alarm_latar.tugas.KRS.kasir");
        TugasHariIni::progres = TugasHariIni::Pasangan{2, 5};
        QTRY_VERIFY(preferensi().contains(kunci));
        QCOMPARE(preferensi().value(kunci).toByteArray(), uji::j("{'date':'2027-01-04','done':2,'total':5}"));
        TugasHariIni::progres = TugasHariIni::Pasangan{5, 5};
        QTRY_COMPARE(preferensi().value(kunci).toByteArray(), uji::j("{'date':'2027-01-04','done':5,'total':5}"));
        // The check reads what was written: all done, no staff alarm text.
        QCOMPARE(AlarmLatar::pesanAlarmLatar(uji::objek(preferensi().value(kunci).toByteArray()), sekarang),
                 std::optional<QString>());
    }
};

QTEST_MAIN(PenjadwalLatarTest)
#include "penjadwal_latar_test.moc"
