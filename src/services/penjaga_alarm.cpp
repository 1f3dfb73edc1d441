#include "services/penjaga_alarm.h"

#include <QObject>

#include <QCoroSignal>

#include <memory>

namespace lotwise {

QProperty<bool> PenjagaAlarm::tampil(false);

namespace {

// Tells its listener once, the first time tampil is seen as no after a change.
class PenantiAlarm : public QObject {
    Q_OBJECT

public:
    PenantiAlarm()
        : _pantau(PenjagaAlarm::tampil.addNotifier([this] {
            if (!PenjagaAlarm::tampil.value())
                Q_EMIT selesai();
        }))
    {
    }

Q_SIGNALS:
    void selesai();

private:
    QPropertyNotifier _pantau;
};

} // namespace

QCoro::Task<void> PenjagaAlarm::tungguAlarm()
{
    if (!tampil.value())
        co_return;
    // The listener goes with the waiter when the wait ends (or when the task is dropped).
    const std::unique_ptr<PenantiAlarm> penanti = std::make_unique<PenantiAlarm>();
    auto tunggu = qCoro(penanti.get(), &PenantiAlarm::selesai);
    co_await std::move(tunggu);
}

} // namespace lotwise

#include "penjaga_alarm.moc"
