#pragma once

// The panel "Uji alarm" of the alarm settings page: on this device each alarm window with sample
// data (nothing sent), and the section "Kirim ke perangkat orang lain" (KirimUji), which sends a
// test of a chosen kind to chosen application users and lists the tests of the last 24 hours. The
// section reads the test data when it starts, every 30 s and after every alarm event.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QProperty>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/alarm_tim.h"
#include "services/auth_service.h"

class QVBoxLayout;

namespace lotwise {

class KirimUji : public QWidget {
    Q_OBJECT

public:
    KirimUji(UserSession session, QHash<QString, QString> jabatan, QWidget *parent = nullptr);
    ~KirimUji() override;

    // The refresh interval (30 s; tests shorten it before the section is made).
    static int &intervalMs();

    const std::optional<DataUji> &data() const { return _data; }
    bool gagal() const { return _gagal; }
    const QList<OrangAlarm> &kepada() const { return _kepada; }
    void setKepada(QList<OrangAlarm> kepada);
    JenisUji jenis() const { return _jenis; }
    void setJenis(JenisUji jenis);
    bool mengirim() const { return _mengirim; }
    // After a send whose answer never came: the history is read again before another send.
    bool memeriksa() const { return _periksa.has_value(); }

    QCoro::Task<void> segarkan();
    QCoro::Task<void> kirim();
    QCoro::Task<void> pilihPenerima();

private:
    struct Periksa {
        QSet<QString> sebelum; // the test ids known before the send
        JenisUji jenis;
        QStringList kepada;
    };

    void _bangun();
    QWidget *_bangunIsi();
    void _terapkanPeriksa();

    UserSession _session;
    QHash<QString, QString> _jabatan;
    std::optional<DataUji> _data;
    bool _gagal = false;
    QList<OrangAlarm> _kepada;
    JenisUji _jenis = JenisUji::staff;
    bool _mengirim = false;
    std::optional<Periksa> _periksa;
    QTimer _timer;
    QPropertyNotifier _pantauKabar;
    QVBoxLayout *_lapis = nullptr;
    QPointer<QWidget> _isi;
};

// The panel "Uji alarm": previews of every kind with the settings `konfig` gives at the press
// (the edited copy, saved or not), then the sending section.
QWidget *panelUjiAlarm(UserSession session, std::function<KonfigAlarm()> konfig, QHash<QString, QString> jabatan);

} // namespace lotwise
