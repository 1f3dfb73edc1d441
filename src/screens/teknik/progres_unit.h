#pragma once

// The progress dialog of a work-order group or of one unit: the group's units, a unit's work
// items and its four facilities (edited and saved in place by the facility panel). A dialog on
// a wide window, a bottom sheet on a narrow one. It reads only what it is given.
//
//   DialogProgres::buka(this, grup.spk, grup.unit, std::nullopt, _api, _proyekId); // not awaited

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

#include "models/teknik.h"
#include "theme.h"
#include "utils/urut.h"
#include "widgets/kartu.h"

class QVBoxLayout;

namespace lotwise {

class DialogMotion;
class KaveraApi;
class PanelFasilitas;

class DialogProgres : public Kartu {
    Q_OBJECT

public:
    // The two sections of the unit view.
    enum class Tampil { fasilitas, pekerjaan };

    // spk: the group's work order ("" for the units without one), none for a single unit;
    // awal: the unit shown first, none to start with the group's list. Ends when the dialog is
    // closed; nothing to wait for.
    static QCoro::Task<void> buka(QWidget *konteks, std::optional<QString> spk, QList<ProgresUnit> daftarUnit,
                                  std::optional<ProgresUnit> awal, std::shared_ptr<KaveraApi> api, QString proyekId);

    DialogProgres(std::optional<QString> spk, QList<ProgresUnit> daftarUnit, std::optional<ProgresUnit> awal,
                  std::shared_ptr<KaveraApi> api, QString proyekId, std::function<void()> tutup,
                  QWidget *parent = nullptr);

    // The section labels of the unit view.
    static QString labelTampil(Tampil t);

    // The unit shown, none while the group's list is shown.
    const std::optional<ProgresUnit> &unit() const { return _unit; }
    const UrutTabel &urut() const { return _urut; }
    Tampil tampil() const { return _tampil; }
    bool sempit() const { return _sempit; }

    void bukaUnit(const ProgresUnit &unit);
    // Back to the group's list (only when opened for a group).
    void kembali();
    void klikJudul(int kolom);
    void setTampil(Tampil t);

    QSize sizeHint() const override;
    // Sized by the window, not by its content.
    bool hasHeightForWidth() const override { return false; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void _bangun();
    void _silang();
    QWidget *_kepala(const QString &judul, const QString &subjudul, QWidget *parent);
    QWidget *_kepalaHp(const QString &judul, const QString &subjudul, const QList<QWidget *> &pil, QWidget *parent);
    QWidget *_isiSpk(QWidget *parent);
    QWidget *_isiUnit(QWidget *parent);
    QWidget *_spkHp(QWidget *parent);
    QWidget *_unitHp(QWidget *parent);
    QWidget *_daftarUnit(bool hp, QWidget *parent);
    QWidget *_progresPekerjaan(QWidget *parent);
    QList<ProgresUnit> _terurut() const;
    void _pasangPanel(PanelFasilitas *panel);

    std::optional<QString> _spk;
    QList<ProgresUnit> _daftar;
    std::optional<ProgresUnit> _unit;
    std::shared_ptr<KaveraApi> _api;
    QString _proyekId;
    std::function<void()> _tutup;
    UrutTabel _urut;
    Tampil _tampil = Tampil::fasilitas;
    bool _sempit = false;
    QVBoxLayout *_lapis = nullptr;
    QWidget *_isi = nullptr;
    QPointer<DialogMotion> _dialog;
};

} // namespace lotwise
