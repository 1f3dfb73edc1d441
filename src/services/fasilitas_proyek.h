#pragma once

#include <QList>
#include <QMap>
#include <QProperty>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "models/fasilitas.h"
#include "models/legalitas.h"

namespace lotwise {

class KaveraApi;

// The facilities of units as Kavera keeps them: legal papers of the document types named
// SALURAN, KWH, AIR and JALAN (Berkas_unit/*).

// The project's document types, asked of Kavera once per project and shared by every caller
// until the session ends; a failed request is forgotten, so the next caller asks again.
QCoro::Task<QList<JenisDokumen>> jenisDokumenProyek(std::shared_ptr<KaveraApi> api, QString proyekId);

// One facility of one unit: the project's document type of the kind and the unit's row of
// that type (none when the type has no row for the unit).
struct BerkasFasilitas {
    JenisDokumen jenis;
    std::optional<BerkasUnit> unit;
};
// The facilities of one unit by kind; a kind is missing when the project has no document
// type of its name.
using DataFasilitas = QMap<JenisFasilitas, BerkasFasilitas>;

// The facility rows of one unit (one request per facility document type, all at once).
// Throws the ApiException of the first request that fails.
QCoro::Task<DataFasilitas> muatFasilitas(std::shared_ptr<KaveraApi> api, QString proyekId, QString unitId);

// The facility stages of every unit of the project last loaded, for the whole application.
// Every map published in `status` is a new object, so a change always notifies.
class FasilitasProyek {
public:
    // The map of the last completed load; null initially, while a load runs and after a
    // failed one.
    static QProperty<std::shared_ptr<const PetaFasilitas>> status;
    // The failure of the last load, or none.
    static QProperty<std::optional<QString>> galat;

    // Loads the stages of every unit of the project (one request per facility document type).
    // Never throws: a failure goes to `galat`. When another load starts meanwhile, this one
    // publishes nothing.
    static QCoro::Task<void> muat(std::shared_ptr<KaveraApi> api, QString proyekId);
    // The stages of the unit in `status`; none without a map or without an entry for it.
    static std::optional<TahapUnit> unit(const QString &unitId);
    // Records one stage in the loaded map (a new map is published), only while a map is held
    // and `proyekId` is the project of the latest load.
    static void tandai(const QString &proyekId, const QString &unitId, JenisFasilitas jenis, TahapFasilitas tahap);

    // Session end: forgets the map, the failure, the latest project and the document types
    // of every project (ids of one company mean nothing in another). A load still running
    // publishes nothing.
    static void bersihkan();

private:
    static int _nomor;
    static std::optional<QString> _proyek;
};

} // namespace lotwise
