#include "screens/alarm/penjaga_layar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <memory>
#include <utility>

#include "screens/alarm/kit_alarm.h"
#include "screens/alarm/layar_alarm_screen.h"
#include "screens/alarm/layar_laporan.h"

namespace lotwise {

namespace {

QCoro::Task<void> tungguTutup(QCoro::Task<std::optional<HasilAlarm>> tampil)
{
    co_await std::move(tampil);
}

// Sees every pointer press of the application, whichever widget takes it.
class RutePenunjuk : public QObject {
public:
    RutePenunjuk(PenjagaAlarm *penjaga, std::function<bool()> diLuarBeranda)
        : QObject(penjaga)
        , _penjaga(penjaga)
        , _diLuarBeranda(std::move(diLuarBeranda))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        // A press of the user reaches the widget under the pointer as it came from the window
        // system, then, while none takes it, each parent as a copy made by the application:
        // counted once, at the first widget.
        const QEvent::Type jenis = e->type();
        if ((jenis == QEvent::MouseButtonPress || jenis == QEvent::TouchBegin) && e->spontaneous() &&
            obj->isWidgetType() && _diLuarBeranda && _diLuarBeranda())
            _penjaga->kabarAktif();
        return QObject::eventFilter(obj, e);
    }

private:
    PenjagaAlarm *_penjaga; // the parent
    std::function<bool()> _diLuarBeranda;
};

// The window no longer kept on top. Changing the flag hides it (the native window is made
// anew): a window that was shown is shown again.
void turunkan(QWidget *w)
{
    if (!w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return;
    const bool tampak = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    if (tampak)
        w->show();
}

} // namespace

PenjagaLayar::PenjagaLayar(UserSession session, QWidget *konteks)
    : _session(std::move(session))
    , _konteks(konteks)
{
}

PenjagaLayar::~PenjagaLayar()
{
    *_hidup = false;
    // Still kept on top (the guard went with its window up): released a turn later, once the
    // shell being torn down around this view is gone (re-creating the native window now would
    // walk its dying children). A window that is itself going cancels it.
    if (_diAtas && _atas)
        QTimer::singleShot(0, _atas.data(), [w = _atas] {
            if (w)
                turunkan(w.data());
        });
    delete _uji.data();
    const QList<QPointer<JendelaAlarm>> jendela = std::exchange(_jendela, {});
    for (const QPointer<JendelaAlarm> &j : jendela)
        delete j.data();
}

QList<JendelaAlarm *> PenjagaLayar::jendela() const
{
    QList<JendelaAlarm *> hasil;
    for (const QPointer<JendelaAlarm> &j : _jendela)
        if (j)
            hasil.append(j.data());
    return hasil;
}

QCoro::Task<std::optional<HasilAlarm>> PenjagaLayar::_tampil(JendelaAlarm *j)
{
    _jendela.removeAll(nullptr);
    _jendela.append(j);
    return tampilLayarAlarm(_konteks.data(), j);
}

QCoro::Task<std::optional<HasilAlarm>> PenjagaLayar::staff(StatusAlarmTim status)
{
    return _tampil(new LayarAlarm(_session, std::move(status)));
}

QCoro::Task<void> PenjagaLayar::laporan(LevelAlarm level, QList<LaporanStaff> baris, KonfigAlarm konfigurasi)
{
    return tungguTutup(_tampil(new LayarLaporan(_session, level, std::move(baris), std::move(konfigurasi))));
}

QCoro::Task<void> PenjagaLayar::ringkasan(RingkasanMinggu ringkasan)
{
    return tungguTutup(_tampil(new LayarRingkasan(_session, std::move(ringkasan))));
}

QCoro::Task<bool> PenjagaLayar::siapkanUji(KonfigAlarm konfigurasi, JenisUji jenis, QString oleh)
{
    QCoro::Task<JendelaAlarm *> t = layarUji(_session, std::move(konfigurasi), jenis, std::move(oleh));
    // The preparation may still read when the guard goes: the window made then is dropped.
    return [](QCoro::Task<JendelaAlarm *> buat, PenjagaLayar *self, std::shared_ptr<bool> hidup) -> QCoro::Task<bool> {
        JendelaAlarm *j = co_await std::move(buat);
        if (!*hidup) {
            delete j;
            co_return false;
        }
        delete self->_uji.data();
        self->_uji = j;
        co_return j != nullptr;
    }(std::move(t), this, _hidup);
}

QCoro::Task<void> PenjagaLayar::uji()
{
    JendelaAlarm *j = std::exchange(_uji, nullptr).data();
    if (!j)
        return tungguTutup([]() -> QCoro::Task<std::optional<HasilAlarm>> { co_return std::nullopt; }());
    return tungguTutup(_tampil(j));
}

void PenjagaLayar::majukan()
{
    QWidget *w = _konteks ? _konteks->window() : nullptr;
    if (!w)
        return;
    _atas = w;
    if (w->isMinimized())
        w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    // Changing the flag re-creates the native window (X11): it must be shown again.
    if (!w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    w->show();
    w->raise();
    w->activateWindow();
    _diAtas = true;
}

void PenjagaLayar::lepas()
{
    _diAtas = false;
    if (QWidget *w = _atas.data())
        turunkan(w);
}

namespace penjaga_layar {

PenjagaAlarm *pasang(QWidget *shell, const UserSession &session, std::function<bool()> diLuarBeranda,
                     KlienPenjaga klien)
{
    if (!shell || !PenjagaAlarm::otomatisAktif())
        return nullptr;
    auto *penjaga = new PenjagaAlarm(session, std::make_unique<PenjagaLayar>(session, shell), std::move(klien), shell);
    new RutePenunjuk(penjaga, std::move(diLuarBeranda));
    return penjaga;
}

} // namespace penjaga_layar

} // namespace lotwise
