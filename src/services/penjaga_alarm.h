#pragma once

// The alarm guard: decides when the signed-in user is interrupted by a full-screen alarm window
// and which one (a test, the weekly summary, a supervisor report or the staff alarm), reports
// today's task progress and sends the activity heartbeat while an acknowledgement runs. It lives
// as long as the signed-in shell. What it shows and the window-manager steps go through
// LayarPenjaga (the alarm screens implement it); the server calls through KlienPenjaga (the
// team-alarm client by default), so that the rules are tested without widgets or a server.
// Time is utils/jam.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QProperty>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <QCoroTask>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "models/alarm_tim.h"
#include "services/auth_service.h"

namespace lotwise {

// What the guard shows, above the whole shell, and what it asks of the window manager.
class LayarPenjaga {
public:
    virtual ~LayarPenjaga() = default;

    // The staff alarm window for this status; its answer, none when it closed itself or went
    // away.
    virtual QCoro::Task<std::optional<HasilAlarm>> staff(StatusAlarmTim status) = 0;
    // The report window of a level with all its lines; completes once it is closed.
    virtual QCoro::Task<void> laporan(LevelAlarm level, QList<LaporanStaff> baris, KonfigAlarm konfigurasi) = 0;
    // The weekly summary window; completes once it is closed.
    virtual QCoro::Task<void> ringkasan(RingkasanMinggu ringkasan) = 0;
    // Prepares the window of a test (it may read its sample data); false when there is none.
    virtual QCoro::Task<bool> siapkanUji(KonfigAlarm konfigurasi, JenisUji jenis, QString oleh) = 0;
    // Shows the window siapkanUji prepared; completes once it is closed.
    virtual QCoro::Task<void> uji() = 0;
    // The application window restored when minimised, shown, focused and kept on top.
    virtual void majukan() = 0;
    // The application window no longer kept on top (it stays where it is). A view that goes
    // while the application window is kept on top releases it on its own.
    virtual void lepas() = 0;
};

// The server calls and the background bridge the guard uses. bawaan(): the team-alarm client
// (AlarmTim) and the background bridge (AlarmLatar). Actions whose answers the guard does not
// look at give nothing.
struct KlienPenjaga {
    using Progres = std::pair<int, int>; // (done, total)

    std::function<QCoro::Task<std::optional<StatusAlarmTim>>(UserSession)> segarkan;
    std::function<std::optional<StatusAlarmTim>()> status; // the status stored now
    std::function<QCoro::Task<void>(UserSession)> aktif;
    std::function<QCoro::Task<void>(UserSession, Progres)> progres;
    // Error text, none on success.
    std::function<QCoro::Task<std::optional<QString>>(UserSession, std::optional<Progres>)> oke;
    std::function<QCoro::Task<std::optional<QString>>(UserSession, int)> tunda;
    std::function<QCoro::Task<void>(UserSession, LevelAlarm, QStringList)> baca;
    std::function<QCoro::Task<void>(UserSession, QString)> ujiTampil; // shown in the application
    std::function<QCoro::Task<std::optional<RingkasanMinggu>>(UserSession)> ringkasan;

    std::function<void()> batal; // closes the background notices; not awaited
    std::function<QCoro::Task<bool>()> layarPenuhDiizinkan;
    std::function<QCoro::Task<std::optional<UjiAlarm>>()> ambilUjiTertunda;
    std::function<QCoro::Task<bool>()> ambilAlarmStaffTertunda;

    static KlienPenjaga bawaan();
};

class PenjagaAlarm : public QObject {
    Q_OBJECT

public:
    // Starts at once: listens to today's progress, the alarm events and the draft writes, starts
    // the 60 s check and refreshes the status, then checks.
    PenjagaAlarm(UserSession session, std::unique_ptr<LayarPenjaga> layar, KlienPenjaga klien = KlienPenjaga::bawaan(),
                 QObject *parent = nullptr);
    // Ends a window frame it started (tampil back to no) and closes its windows; nothing is
    // sent to the server.
    ~PenjagaAlarm() override;

    // Yes from the start of an alarm window until its end.
    static QProperty<bool> tampil;
    // Completes at once while no alarm window is up; otherwise the first time tampil turns no.
    static QCoro::Task<void> tungguAlarm();

    // One check (the timer, the alarm events and progress changes run it); shows at most one
    // window and completes when that window's flow is over.
    QCoro::Task<void> cek();
    // The activity heartbeat: sent (at most every 120 s, by the client) only while the user's
    // acknowledgement runs and no window is being prepared or shown.
    void kabarAktif();

    // A window is being prepared or is up.
    bool sibuk() const { return _sibuk; }
    // Before this moment the staff alarm is not sounded (after a failed "oke" or "tunda").
    std::optional<QDateTime> tahanSampai() const { return _tahanSampai; }
    const UserSession &session() const { return _session; }

    // Whether the shell builds its guard; true unless a test turns it off (the sandbox of the
    // end-to-end tests keeps its alarms quiet unless a test asks for them).
    static bool &otomatisAktif();

    // The preference key of the day the weekly summary was last shown.
    static QString kunciRingkasan(const UserSession &session);

    static constexpr int kIntervalCekMs = 60'000;
    static constexpr int kUmurStatusDetik = 300;
    static constexpr int kTahanOkeGagalDetik = 900;

private:
    QCoro::Task<std::optional<StatusAlarmTim>> _segarkan();
    void _laporProgres();
    void _mulai();
    void _selesai();
    bool _ringkasanSudah(const QDate &hari) const;
    bool _laporanBaru(LevelAlarm level, const QList<LaporanStaff> &baris, const QDate &hari);
    QCoro::Task<void> _bunyikanStaff(StatusAlarmTim status);
    QCoro::Task<void> _bunyikanLaporan(LevelAlarm level, StatusAlarmTim status);
    QCoro::Task<void> _tampilkanRingkasan(QDateTime sekarang);
    QCoro::Task<void> _tampilkanUji(UjiAlarm uji, StatusAlarmTim status, bool dariLatar);

    UserSession _session;
    std::unique_ptr<LayarPenjaga> _layar;
    KlienPenjaga _klien;
    // False from the start of the destructor: every flow checks it after each wait.
    std::shared_ptr<bool> _hidup = std::make_shared<bool>(true);
    QTimer _timer;
    bool _sibuk = false;
    bool _bingkai = false; // a window frame of this guard is open (tampil set by it)
    QDateTime _segarTerakhir;
    std::optional<QDateTime> _tahanSampai;
    std::optional<std::pair<int, int>> _progresTerakhir;
    QSet<QString> _ujiDitampilkan;
    // The report keys already shown, per level, on the day _hariLaporan.
    std::array<QSet<QString>, 3> _kunciDilihat;
    QDate _hariLaporan;
    QPropertyNotifier _pantauProgres;
    QPropertyNotifier _pantauKabar;
    QPropertyNotifier _pantauDraft;
};

} // namespace lotwise
