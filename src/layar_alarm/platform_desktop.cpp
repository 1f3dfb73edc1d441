/*
 * Chooses at compile time how background notices reach the desktop. On Windows each request
 * becomes a PowerShell command started and left to itself; elsewhere it is passed to the D-Bus
 * member and awaited. Bringing the window forward goes through the alarm-window channel on both.
 */
#include "layar_alarm/platform_desktop.h"

#include <QProcess>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

#include "layar_alarm/notifikasi_dbus.h"
#include "layar_alarm/saluran.h"
#include "layar_alarm/toast_windows.h"

namespace lotwise::layar_alarm {

namespace {

#if defined(Q_OS_WIN)
// Starts the command without a console window of its own.
void jalankan(const PerintahToast &p)
{
    QProcess proses;
    proses.setProgram(p.program);
    proses.setArguments(p.argumen);
    proses.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *a) { a->flags |= CREATE_NO_WINDOW; });
    // The process runs on after the local QProcess is gone; whether it started is not reported.
    proses.startDetached();
}
#endif

class PlatformDesktop final : public PlatformAlarmLatar {
public:
    PlatformDesktop()
    {
        // Clicking a D-Bus notice takes the same route as the bukaAplikasi() override.
        _dbus.saatDibuka = [] { layar_alarm::bukaAplikasi(); };
    }

    QCoro::Task<void> tampil(int id, Jenis jenis, QString judul, QString isi, QString muatan) override
    {
#if defined(Q_OS_WIN)
        jalankan(perintahTampilToast(xmlToast(jenis, judul, isi, muatan), id));
        // Nothing is awaited on this branch, but co_return is what makes the function a coroutine.
        co_return;
#else
        QCoro::Task<void> t = _dbus.tampil(id, jenis, std::move(judul), std::move(isi), std::move(muatan));
        co_await std::move(t);
#endif
    }

    QCoro::Task<void> tutupSemua() override
    {
#if defined(Q_OS_WIN)
        jalankan(perintahTutupToast());
        co_return;
#else
        QCoro::Task<void> t = _dbus.tutupSemua();
        co_await std::move(t);
#endif
    }

    bool bolehDiAtas() override
    {
        return layar_alarm::bolehDiAtas();
    }
    bool bukaAplikasi() override
    {
        return layar_alarm::bukaAplikasi();
    }

private:
    NotifikasiDbus _dbus;
};

} // namespace

std::shared_ptr<PlatformAlarmLatar> buatPlatform()
{
    return std::make_shared<PlatformDesktop>();
}

} // namespace lotwise::layar_alarm
