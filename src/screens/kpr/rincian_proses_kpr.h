#pragma once

// The detail of one mortgage file (RincianProsesKpr): the customer, the unit, the contract, the bank and
// the sales person, how far the file has come and the timeline of its steps. From it the user
// opens the step update form for any step, the bank form while the file has no bank, and the
// customer's documents. After a form saved, the opener reloads its list and the detail shows
// the fresh copy of the file. The detail itself writes nothing.
//
//   RincianProsesKpr::MuatUlang muat = [this]() { return _muatUlangBerkas(kunci); };
//   QCoro::Task<void> t = RincianProsesKpr::buka(this, proses, api, opsi, muat);
//   co_await std::move(t);

#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/proses_kpr.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "utils/hasil_bersama.h"
#include "widgets/kerangka_dialog.h"

namespace lotwise {

class BarisTahapKpr;
class BilahProgres;
class DialogMotion;
class IndikatorPutar;
class Pill;
class TeksTema;
class Tombol;

class RincianProsesKpr : public KerangkaDialog {
    Q_OBJECT

public:
    // Reloads the opener's list and gives the fresh copy of this file (none: no longer listed).
    using MuatUlang = std::function<QCoro::Task<std::optional<ProsesKpr>>()>;

    RincianProsesKpr(ProsesKpr proses, std::shared_ptr<KaveraApi> api, HasilBersama<QList<OpsiStatus>> opsiHasil,
                     MuatUlang muatUlang, QPointer<DialogMotion> dialog, QWidget *parent = nullptr);

    // Opens the detail over the window of `konteks`; completes when it closes.
    static QCoro::Task<void> buka(QWidget *konteks, ProsesKpr proses, std::shared_ptr<KaveraApi> api,
                                  HasilBersama<QList<OpsiStatus>> opsiHasil, MuatUlang muatUlang);

    // The forms and the documents dialog (tests put their own).
    using BukaUpdate = std::function<QCoro::Task<std::optional<bool>>(
        QWidget *, ProsesKpr, TahapKpr, std::shared_ptr<KaveraApi>, HasilBersama<QList<OpsiStatus>>)>;
    static BukaUpdate &bukaUpdate();
    using BukaBank = std::function<QCoro::Task<std::optional<bool>>(QWidget *, ProsesKpr, std::shared_ptr<KaveraApi>)>;
    static BukaBank &bukaBank();
    using BukaBerkas = std::function<QCoro::Task<bool>(QWidget *, QString, QString, UserSession, QString)>;
    static BukaBerkas &bukaBerkas();

    static constexpr int kLebar = 640;

    // ---- state
    const ProsesKpr &proses() const { return _p; }
    bool sibuk() const { return _sibuk; }

    // ---- parts (null while not shown)
    Pill *pillStatus() const { return _pill; }
    const QList<TeksTema *> &teksFakta() const { return _fakta; }
    Tombol *tombolBerkas() const { return _berkas; }
    Tombol *tombolIsiBank() const { return _isiBank; }
    BilahProgres *bilah() const { return _bilah; }
    TeksTema *teksPersen() const { return _persen; }
    IndikatorPutar *putar() const { return _putar; }
    TeksTema *pemberitahuan() const { return _pemberitahuan; }
    const QList<BarisTahapKpr *> &baris() const { return _baris; }

    // ---- actions (as the controls do)
    QCoro::Task<void> update(TahapKpr tahap);
    QCoro::Task<void> isiBank();
    QCoro::Task<void> lihatBerkas();

Q_SIGNALS:
    // What the detail shows changed (a reload began or ended).
    void berubah();

private:
    using BukaForm = std::function<QCoro::Task<std::optional<bool>>()>;
    QCoro::Task<void> _ubah(BukaForm buka);
    void _bangun();
    bool _terbuka() const;

    ProsesKpr _p;
    std::shared_ptr<KaveraApi> _api;
    HasilBersama<QList<OpsiStatus>> _opsiHasil;
    MuatUlang _muatUlang;
    bool _sibuk = false;

    Pill *_pill = nullptr;
    QList<TeksTema *> _fakta;
    Tombol *_berkas = nullptr;
    Tombol *_isiBank = nullptr;
    BilahProgres *_bilah = nullptr;
    TeksTema *_persen = nullptr;
    IndikatorPutar *_putar = nullptr;
    TeksTema *_pemberitahuan = nullptr;
    QList<BarisTahapKpr *> _baris;
};

} // namespace lotwise
