/*
 * Runs a timer that either records that the application is in front or, once that record is old
 * enough, starts the background alarm check. The record is also refreshed at construction and
 * whenever the application's state changes. Separately, each change of today's task progress is
 * written to the preferences for the signed-in user. Both coroutines are started without being
 * awaited, so nothing here learns their outcome.
 */
#include "layar_alarm/penjadwal_latar.h"

#include <QGuiApplication>
#include <QWidget>

#include "layar_alarm/platform_desktop.h"
#include "layar_alarm/saluran.h"
#include "services/alarm_latar.h"
#include "services/auth_service.h"
#include "services/penjaga_alarm.h"
#include "services/preferensi.h"
#include "services/tugas_hari_ini.h"
#include "utils/jam.h"
#include "utils/json.h"

namespace lotwise::layar_alarm {

namespace {

const QString kDepan = QStringLiteral("alarm_latar.depan");
const QString kTugas = QStringLiteral("alarm_latar.tugas.");

qint64 sekarangMs()
{
    return jam::sekarang().toMSecsSinceEpoch();
}

// Writes today's progress under the signed-in user's key (read at the moment of writing, so
// the last of several quick changes wins).
QCoro::Task<void> tulisProgres()
{
    QCoro::Task<std::optional<UserSession>> muat = AuthService::loadSession();
    const std::optional<UserSession> sesi = co_await std::move(muat);
    const std::optional<TugasHariIni::Pasangan> p = TugasHariIni::progres.value();
    // Without a session there is no key to write under, and without progress no value: the earlier
    // entry stays as it was.
    if (!sesi || !p)
        co_return;
    boost::json::object o;
    o["date"] = json::keString(jam::hariIni().toString(Qt::ISODate));
    o["done"] = std::int64_t(p->first);
    o["total"] = std::int64_t(p->second);
    preferensi().setValue(kTugas + sesi->company + u'.' + sesi->username, QString::fromUtf8(json::tulisBytes(o)));
}

} // namespace

PenjadwalLatar::PenjadwalLatar(QWidget *jendela, int intervalMs)
    : QObject(jendela)
    , _jendela(jendela)
{
    // Either an active main window or an active application counts, so a dialog in front is
    // enough. The cast keeps a program without a QGuiApplication from asking for its state.
    diDepan = [this] {
        if (_jendela && _jendela->isActiveWindow())
            return true;
        return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) &&
               QGuiApplication::applicationState() == Qt::ApplicationActive;
    };
    _timer.setInterval(intervalMs);
    connect(&_timer, &QTimer::timeout, this, &PenjadwalLatar::detik);
    _timer.start();
    // Coming to the front and leaving it are both moments in front.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this] { catatDepan(); });
    // The notifier has to be kept as a member: destroying it ends the subscription.
    _pantauProgres = TugasHariIni::progres.addNotifier([this] { simpanProgres(); });
    catatDepan();
}

void PenjadwalLatar::catatDepan()
{
    preferensi().setValue(kDepan, sekarangMs());
}

void PenjadwalLatar::simpanProgres()
{
    QCoro::Task<void> t = tulisProgres();
    Q_UNUSED(t);
}

void PenjadwalLatar::detik()
{
    if (diDepan && diDepan()) {
        catatDepan();
        return;
    }
    // An alarm window of the guard is up: the alarm is already there.
    if (PenjagaAlarm::tampil.value())
        return;
    // With no readable record the check runs. The absolute value keeps a record from the future,
    // after the clock was set back, from blocking it for long. With ticks each 60 s and the last
    // record at 0 s, the tick at 60 s is still too early and the one at 120 s checks.
    const std::optional<qint64> depan = bacaBulat(preferensi().value(kDepan));
    if (depan && std::abs(sekarangMs() - *depan) < kTakDiDepanMs)
        return;
    QCoro::Task<void> t = AlarmLatar::cekAlarmLatar();
    Q_UNUSED(t);
}

void pasang(QWidget *jendela)
{
    AlarmLatar::aturPlatform(buatPlatform());
    aturJendela(jendela);
    new PenjadwalLatar(jendela);
}

} // namespace lotwise::layar_alarm
