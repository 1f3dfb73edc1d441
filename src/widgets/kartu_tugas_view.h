#pragma once

// The card of today's tasks of one division on the home page: its title, "<done> dari <total>
// selesai", a progress bar, an optional alarm panel, the failure line and one row per task with
// an optional action and a manual tick. The reminder cards of each role build its tasks; the
// counting and the role settings' filter are the core's (services/kartu_tugas.h). The card makes
// no server call: the ticks live in the preferences store.

#include <QList>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

#include "services/auth_service.h"
#include "services/peran.h"

namespace lotwise {

// One row of the compact list under a task.
struct BarisLampiran {
    QString judul;
    QString kanan;
    QString sub;
    bool waspada = false;
};

// The compact list under a task row: the first four rows and "+<n> <noun>".
class LampiranDaftar : public QWidget {
    Q_OBJECT

public:
    LampiranDaftar(QList<BarisLampiran> baris, QString kataLebih, QWidget *parent = nullptr);
};

// One task, as a reminder card builds it.
struct Tugas {
    QString id;
    QString judul;
    QString ikon; // ligature name in the icon font
    QString keterangan;
    bool otomatis = false;
    bool bisaManual = false;
    QString labelCentang;
    std::optional<QString> labelAksi;
    std::function<void()> aksi; // empty with a label: a disabled button
    // Shown under the detail (a LampiranDaftar or another list); the card takes it over. A
    // factory, because the card may rebuild its rows.
    std::function<QWidget *()> lampiran;
    bool mendesak = false;
};

class KartuTugasView : public QWidget {
    Q_OBJECT

public:
    struct Isi {
        UserSession session;
        QString jenis; // "kasir", "marketing", "kpr", "legal"
        Peran peran = Peran::kasir;
        QString judulBawaan;
        QList<Tugas> tugas;
        bool memuat = false;
        std::optional<QString> galat;
        std::function<void()> muatUlang;
        // The home page's (done, total) pair; none: the card never touches today's progress.
        QProperty<std::optional<std::pair<int, int>>> *progresBeranda = nullptr;
        std::function<void()> mulai; // empty: no "Mulai" button
        // The alarm panel shown inside the card (the card takes it over), or null.
        QWidget *panelAlarm = nullptr;
    };

    explicit KartuTugasView(Isi isi, QWidget *parent = nullptr);
    // New data of the reminder card: rebuilds with the same ticks.
    void atur(Isi isi);

    // (done, total) as last counted.
    std::pair<int, int> hitungan() const;
};

} // namespace lotwise
