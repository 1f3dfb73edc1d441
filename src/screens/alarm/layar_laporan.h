#pragma once

// The supervisor report window, the weekly summary window and the test views.

#include <QHash>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "models/alarm_tim.h"
#include "screens/alarm/kit_alarm.h"
#include "services/auth_service.h"

namespace lotwise {

class LayarLaporan : public JendelaAlarm {
    Q_OBJECT

public:
    LayarLaporan(UserSession session, LevelAlarm level, QList<LaporanStaff> baris, KonfigAlarm konfigurasi,
                 bool uji = false, QString oleh = {}, QWidget *parent = nullptr);
    ~LayarLaporan() override;

    // The project names the lines show (id → name title-cased), once they have been read; an
    // empty map when they could not be.
    const std::optional<QHash<QString, QString>> &namaProyek() const;

    // Lines are shown this many at a time; "Tampilkan … lainnya" adds the next ones, so that a
    // long report opens at once.
    static constexpr int kBarisPerTampil = 50;
    int barisTampil() const;

private:
    QCoro::Task<void> _muatNama();
    void _isiBaris();
    void _tambahBaris(qsizetype sampai);

    struct Data;
    std::unique_ptr<Data> _d;
};

class LayarRingkasan : public JendelaAlarm {
    Q_OBJECT

public:
    LayarRingkasan(UserSession session, RingkasanMinggu ringkasan, bool uji = false, QString oleh = {},
                   QWidget *parent = nullptr);
    ~LayarRingkasan() override;
    bool tolakKembali() const override { return false; }

    // Team cards are shown this many at a time, as the report's lines are.
    static constexpr int kTimPerTampil = 50;
    int timTampil() const;

private:
    void _tambahTim(qsizetype sampai);

    struct Data;
    std::unique_ptr<Data> _d;
};

// The window of a test of kind `jenis`, filled with sample data (the summary read from the
// server, or the sample week). The caller shows it with tampilLayarAlarm and ignores its result.
QCoro::Task<JendelaAlarm *> layarUji(UserSession session, KonfigAlarm konfigurasi, JenisUji jenis, QString oleh = {});

} // namespace lotwise
