#pragma once

// The people picker of the alarm settings: a dialog with a search over names and job titles, the
// switch "Tampilkan semua karyawan" while the project's team is known, one tick row per person
// (painted as the list scrolls, so that thousands of employees open at once) and "Batal" /
// "Pakai". Used for the recipients of every project row and for the recipients of test alarms.

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/alarm_tim.h"
#include "services/pengaturan_alarm.h"

namespace lotwise {

struct ArgPilihOrang {
    QString judul;
    QList<OrangAlarm> kandidat;
    QHash<QString, QString> jabatan;
    std::function<bool(const QString &)> cocok;
    QList<OrangAlarm> terpilih;
    std::optional<QSet<QString>> tim;
};

// The chosen list ("Pakai"), or none ("Batal", the close button, a tap outside).
QCoro::Task<std::optional<QList<OrangAlarm>>> pilihOrang(QWidget *konteks, ArgPilihOrang arg);

// The list of the picker ("pilihOrang.daftar"): rows of a tick box, the name in title case and
// the job title under it (accent and semibold for a person who matches the row).
class DaftarCentangOrang : public QAbstractScrollArea {
    Q_OBJECT

public:
    DaftarCentangOrang(std::shared_ptr<DaftarPilihOrang> model, std::function<void()> berubah,
                       QWidget *parent = nullptr);

    void setTampil(QList<int> tampil);
    const QList<int> &tampil() const { return _tampil; }
    const DaftarPilihOrang::Entri &entriDi(int baris) const;
    // Ticks or unticks the row (as a tap does).
    void klikBaris(int baris);
    static constexpr int kTinggiBaris = 54;

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    int _barisDi(int y) const;
    void _tataGulir();

    std::shared_ptr<DaftarPilihOrang> _model;
    std::function<void()> _berubah;
    QList<int> _tampil;
    mutable QHash<int, QString> _nama; // title-cased names, made when first painted
    int _hover = -1;
    int _tekan = -1;
};

} // namespace lotwise
