#pragma once

// The page "Pengaturan Alarm" (Hal::alarm) of the IT administrator: the company-wide team-alarm
// settings that every device follows, edited as a working copy and saved with "Simpan". Three
// panels: "Jadwal & tunda" (alarm hours, Area Manager time, snooze lengths and limit, work days,
// weekly-summary days and hour), "Penerima per proyek" (who receives which alarm per project and
// division, chosen with the people picker) and "Uji alarm" (previews and test sends). Leaving the
// page with unsaved edits asks "Buang perubahan?".
//
//   shell::dorong(this, PengaturanAlarmScreen::halaman(session));

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "models/alarm_tim.h"
#include "models/master.h"
#include "models/tim_proyek.h"
#include "services/auth_service.h"

class QVBoxLayout;

namespace lotwise {

class ArahSwitcher;
class HalamanDaftar;
class KaveraApi;
class KontenShell;
class TeksTema;
class Tombol;

class PengaturanAlarmScreen : public QWidget {
    Q_OBJECT

public:
    explicit PengaturanAlarmScreen(UserSession session, QWidget *parent = nullptr);
    ~PengaturanAlarmScreen() override;

    // The page in its content frame, with the leave guard.
    static KontenShell *halaman(UserSession session);

    const std::optional<KonfigAlarm> &konfig() const { return _konfig; }
    bool berubah() const { return _berubah; }
    bool menyimpan() const { return _menyimpan; }
    bool memuat() const { return _memuat; }
    const std::optional<QString> &galatMuat() const { return _galatMuat; }

    // Stores an edited copy: the changed flag goes on and the panels follow.
    void set(KonfigAlarm k);
    // "Simpan".
    QCoro::Task<void> simpan();
    // The leave guard: yes at once without edits, else the question.
    QCoro::Task<bool> bolehPindah();
    // Loads everything again (the first build and "Coba lagi").
    QCoro::Task<void> muat();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void _bangunKonten();
    // The panels follow the copy after it changed from `lama`.
    void _ikuti(const std::optional<KonfigAlarm> &lama);
    QString _teksPenerima() const;
    void _perbaruiJudul();
    QWidget *_panelJadwal();
    QWidget *_isiPenerima();
    QWidget *_kartuProyek(const Proyek &p);
    void _gantiPanel(QPointer<QWidget> &tempat, QWidget *baru);
    QCoro::Task<void> _pilih(QString proyekId, int baris);
    QCoro::Task<void> _tambahTunda();

    UserSession _session;
    std::shared_ptr<KaveraApi> _api;
    HalamanDaftar *_h = nullptr;
    Tombol *_simpan = nullptr;
    QPointer<ArahSwitcher> _konten;

    bool _memuat = false;
    std::optional<QString> _galatMuat;
    std::optional<KonfigAlarm> _konfig;
    QList<Proyek> _proyek;
    QList<OrangAlarm> _karyawan;
    QHash<QString, QString> _jabatan;
    std::optional<TimProyek> _timProyek;
    bool _berubah = false;
    bool _menyimpan = false;
    int _muatKe = 0; // the generation of the load whose answer is applied

    // The panels of the loaded page, rebuilt in place as the copy changes.
    QPointer<QWidget> _jadwal;
    QPointer<QWidget> _penerima;
    QPointer<QVBoxLayout> _lapisJadwal;
    QPointer<QVBoxLayout> _lapisPenerima;
    QPointer<TeksTema> _ketPenerima;
    QHash<QString, QPointer<QWidget>> _kartu; // the card of each project shown
    bool _sempit = false;
};

} // namespace lotwise
