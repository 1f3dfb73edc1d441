#pragma once

// The Linux notices of the background alarm: org.freedesktop.Notifications on the session bus.
// One replaceable notice per id of ours (the server's id is kept and passed as replaces_id),
// urgency critical and no expiry for alarms, the body escaped (many servers read it as markup),
// and a "default" action: clicking the notice calls saatDibuka (the application comes forward).
// Every failure (no bus, no service) is silent.

#include <QHash>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <functional>

#include "services/alarm_latar.h"

namespace lotwise::layar_alarm {

class NotifikasiDbus final : public QObject {
    Q_OBJECT

public:
    explicit NotifikasiDbus(QObject *parent = nullptr);

    QCoro::Task<void> tampil(int id, PlatformAlarmLatar::Jenis jenis, QString judul, QString isi, QString muatan);
    QCoro::Task<void> tutupSemua();

    // Called when the user activates one of our notices.
    std::function<void()> saatDibuka;

    // <, > and & as markup entities (the body of a notice).
    static QString escapeBody(const QString &teks);

private Q_SLOTS:
    void aksiDipanggil(uint id, const QString &aksi);
    void ditutup(uint id, uint sebab);

private:
    void sambung();

    QHash<int, uint> _milik; // our id → the server's
    quint64 _putaran = 0;    // moves with every tutupSemua
    bool _tersambung = false;
};

} // namespace lotwise::layar_alarm
