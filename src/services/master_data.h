#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <memory>
#include <utility>

#include "models/master.h"

namespace lotwise {

class KaveraApi;

// The lookup lists of one screen. Each list is fetched once: every caller of the same key,
// while it is pending and after it finished, gets the same result; a failed fetch is
// forgotten (its callers see the failure, the next call fetches again). Different keys run in
// parallel. A screen makes its own and keeps it as long as it lives; nothing is shared between
// screens.
//
// It may go away while fetches are pending: they finish on their own (they hold the client
// and the list store they need) and their callers still get their results.
class MasterData {
public:
    // Profession suggestions: (professions, profession descriptions), most frequent first.
    using SaranProfesi = std::pair<QStringList, QStringList>;

    explicit MasterData(std::shared_ptr<KaveraApi> api);
    ~MasterData();
    MasterData(const MasterData &) = delete;
    MasterData &operator=(const MasterData &) = delete;

    // The projects the user may access.
    QCoro::Task<QList<Proyek>> proyekAkses();
    // Their ids (worked out from proyekAkses on each call).
    QCoro::Task<QSet<QString>> aksesIds();
    // The available units of all projects.
    QCoro::Task<QList<Unit>> unit();
    // The access projects in their order, each with `unit` set to its number of available units.
    QCoro::Task<QList<Proyek>> proyek();
    QCoro::Task<QList<JenisTitipan>> jenisTitipan();
    // The payment ways that list the project (all payment ways are fetched once).
    QCoro::Task<QList<CaraBayar>> caraBayar(const QString &proyekId);
    QCoro::Task<QList<MarketingItem>> marketing(const QString &proyekId);
    QCoro::Task<QList<Konsumen>> konsumen(const QString &proyekId);
    QCoro::Task<QStringList> grupMarketing();
    QCoro::Task<QList<UnitTag>> tagUnit();
    // The coordinators: first those who supervise a sales person of the project (marked
    // atasanMarketing), then the others, each group by name in lower case.
    QCoro::Task<QList<Koordinator>> koordinator(const QString &proyekId);
    // The distinct non-empty professions and profession descriptions of the project's
    // customers, most frequent first (equally frequent ones in the order first seen).
    QCoro::Task<SaranProfesi> saranProfesi(const QString &proyekId);

private:
    struct Isi;
    std::shared_ptr<Isi> _isi;
};

} // namespace lotwise
