#include <QTest>

#include <QCoroTask>

#include "services/penjaga_alarm.h"
#include "uji.h"

using namespace lotwise;

namespace {

QCoro::Task<void> tandai(bool *selesai)
{
    QCoro::Task<void> t = PenjagaAlarm::tungguAlarm();
    co_await std::move(t);
    *selesai = true;
}

} // namespace

class PenjagaAlarmTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { PenjagaAlarm::tampil = false; }

    // With no alarm window up the wait is over at once.
    void tanpaAlarm()
    {
        bool selesai = false;
        QCoro::Task<void> t = tandai(&selesai);
        QVERIFY(selesai);
        uji::tunggu(std::move(t));
    }

    // With one up, the wait ends at the first change to no, and its listener goes with it.
    void menungguAlarmSelesai()
    {
        PenjagaAlarm::tampil = true;
        bool selesai = false;
        QCoro::Task<void> t = tandai(&selesai);
        uji::tenang();
        QVERIFY(!selesai);
        PenjagaAlarm::tampil = true; // no change, no notification
        uji::tenang();
        QVERIFY(!selesai);
        PenjagaAlarm::tampil = false;
        uji::tunggu(std::move(t));
        QVERIFY(selesai);

        // The finished wait listens no more: later changes reach nothing of it (a listener left
        // behind would call into the freed waiter, which the sanitizer reports).
        PenjagaAlarm::tampil = true;
        PenjagaAlarm::tampil = false;
        uji::tenang();
    }

    // Several waiters all go on when the window ends.
    void banyakPenunggu()
    {
        PenjagaAlarm::tampil = true;
        bool a = false, b = false;
        QCoro::Task<void> ta = tandai(&a);
        QCoro::Task<void> tb = tandai(&b);
        PenjagaAlarm::tampil = false;
        uji::tunggu(std::move(ta));
        uji::tunggu(std::move(tb));
        QVERIFY(a && b);
    }
};

QTEST_GUILESS_MAIN(PenjagaAlarmTest)
#include "penjaga_alarm_test.moc"
