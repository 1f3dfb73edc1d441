// The facility rows of a unit and the facility stages of a whole project.
#include "services/fasilitas_proyek.h"

#include <QHash>

#include <exception>
#include <utility>
#include <vector>

#include "services/galat.h"
#include "services/kavera_api.h"
#include "utils/hasil_bersama.h"

namespace lotwise {

QProperty<std::shared_ptr<const PetaFasilitas>> FasilitasProyek::status;
QProperty<std::optional<QString>> FasilitasProyek::galat;
// A load takes the next number and compares it after its waits; finding another one here, it
// publishes neither its map nor its failure.
int FasilitasProyek::_nomor = 0;
std::optional<QString> FasilitasProyek::_proyek;

namespace {

// The document types of each project: the first caller's request, shared by every later one.
struct EntriJenis {
    HasilBersama<QList<JenisDokumen>> hasil;
    // Tells this request from a later one for the same project, so that the end of an old request
    // cannot remove a newer entry.
    quint64 nomor = 0;
};
struct MemoJenis {
    QHash<QString, EntriJenis> proyek;
    // Not set back when the entries are cleared, so a number from before a clearing does not come
    // up again after it.
    quint64 nomor = 0;
};
MemoJenis &memoJenis()
{
    static MemoJenis m;
    return m;
}

QCoro::Task<QList<JenisDokumen>> ambilJenis(std::shared_ptr<KaveraApi> api, QString proyekId)
{
    QCoro::Task<QList<JenisDokumen>> t = api->fetchJenisDokumen(proyekId);
    co_return co_await std::move(t);
}

// The facility kind of each document type that names one, in the answer's order.
using Pasangan = QList<std::pair<JenisFasilitas, JenisDokumen>>;
Pasangan pasangkan(const QList<JenisDokumen> &jenis)
{
    // Two document types of the same kind give two pairs; in the maps built from them, what the
    // later pair inserts replaces the earlier.
    Pasangan hasil;
    for (const JenisDokumen &j : jenis)
        if (const std::optional<JenisFasilitas> f = fasilitas::dari(j.nama))
            hasil.append({*f, j});
    return hasil;
}

// The rows of every pair, read at the same time; the first failure (in pair order) is thrown
// once every read has ended.
QCoro::Task<QList<QList<BerkasUnit>>> ambilBaris(std::shared_ptr<KaveraApi> api, QString proyekId, Pasangan pasangan,
                                                 QString unitId)
{
    // A QCoro task starts running when it is called, so this loop sends every request before the
    // first wait below; awaiting inside it would send them one after another.
    std::vector<QCoro::Task<QList<BerkasUnit>>> kerja;
    kerja.reserve(pasangan.size());
    for (const auto &p : std::as_const(pasangan))
        kerja.push_back(api->fetchBerkasUnit(proyekId, p.second.id, unitId));
    QList<QList<BerkasUnit>> hasil;
    std::exception_ptr gagal;
    for (QCoro::Task<QList<BerkasUnit>> &t : kerja) {
        try {
            QList<BerkasUnit> rows = co_await std::move(t);
            hasil.append(std::move(rows));
        } catch (...) {
            if (!gagal)
                gagal = std::current_exception();
            hasil.append(QList<BerkasUnit>());
        }
    }
    // Thrown only after the loop, so no task is dropped while its request still runs. A list that
    // is returned holds the rows of pair i at index i, which both callers rely on.
    if (gagal)
        std::rethrow_exception(gagal);
    co_return hasil;
}

} // namespace

QCoro::Task<QList<JenisDokumen>> jenisDokumenProyek(std::shared_ptr<KaveraApi> api, QString proyekId)
{
    MemoJenis &m = memoJenis();
    HasilBersama<QList<JenisDokumen>> h = m.proyek.value(proyekId).hasil;
    if (!h.sah()) {
        const quint64 nomor = ++m.nomor;
        h = HasilBersama<QList<JenisDokumen>>(ambilJenis(std::move(api), proyekId));
        // Stored before this coroutine first waits, so a caller arriving meanwhile finds the entry
        // and shares the request.
        m.proyek.insert(proyekId, {h, nomor});
        // A failed request is forgotten at once, unless another has taken its place.
        std::function<void(bool)> lupakan = [proyekId, nomor](bool berhasil) {
            // Example: request 4 runs, the session is cleared and request 5 takes the project's
            // place; when 4 then fails, the entry's number is 5, not 4, and the entry stays.
            const auto it = memoJenis().proyek.constFind(proyekId);
            if (!berhasil && it != memoJenis().proyek.cend() && it->nomor == nomor)
                memoJenis().proyek.remove(proyekId);
        };
        h.saatSelesai(std::move(lupakan));
    }
    co_return co_await h;
}

QCoro::Task<DataFasilitas> muatFasilitas(std::shared_ptr<KaveraApi> api, QString proyekId, QString unitId)
{
    QCoro::Task<QList<JenisDokumen>> tj = jenisDokumenProyek(api, proyekId);
    const QList<JenisDokumen> jenis = co_await std::move(tj);
    const Pasangan pasangan = pasangkan(jenis);
    QCoro::Task<QList<QList<BerkasUnit>>> tb = ambilBaris(api, proyekId, pasangan, unitId);
    const QList<QList<BerkasUnit>> baris = co_await std::move(tb);
    DataFasilitas data;
    for (qsizetype i = 0; i < pasangan.size(); ++i) {
        // The entry is made even when no row matches, with its unit empty; of several rows for the
        // unit the first is taken.
        BerkasFasilitas b{pasangan[i].second, std::nullopt};
        for (const BerkasUnit &r : baris[i])
            if (r.unitId() == unitId) {
                b.unit = r;
                break;
            }
        data.insert(pasangan[i].first, std::move(b));
    }
    co_return data;
}

QCoro::Task<void> FasilitasProyek::muat(std::shared_ptr<KaveraApi> api, QString proyekId)
{
    const int nomor = ++_nomor;
    _proyek = proyekId;
    status = nullptr;
    galat = std::nullopt;
    try {
        QCoro::Task<QList<JenisDokumen>> tj = jenisDokumenProyek(api, proyekId);
        const QList<JenisDokumen> jenis = co_await std::move(tj);
        const Pasangan pasangan = pasangkan(jenis);
        QCoro::Task<QList<QList<BerkasUnit>>> tb = ambilBaris(api, proyekId, pasangan, QString());
        const QList<QList<BerkasUnit>> baris = co_await std::move(tb);
        // Example: load 7 waits for its rows when load 8 starts; on resuming, 7 finds _nomor at 8
        // and returns, so a slow answer cannot overwrite the newer project's map.
        if (_nomor != nomor)
            co_return;
        auto peta = std::make_shared<PetaFasilitas>();
        // Asked without a unit id, the rows are sorted here by the unit each one names; rows
        // naming none are left out.
        for (qsizetype i = 0; i < pasangan.size(); ++i)
            for (const BerkasUnit &r : baris[i])
                if (!r.unitId().isEmpty())
                    (*peta)[r.unitId()].insert(pasangan[i].first, IsianFasilitas::dari(pasangan[i].first, r).tahap());
        status = std::shared_ptr<const PetaFasilitas>(std::move(peta));
    } catch (...) {
        if (_nomor == nomor)
            galat = pesanGalat(std::current_exception());
    }
}

std::optional<TahapUnit> FasilitasProyek::unit(const QString &unitId)
{
    const std::shared_ptr<const PetaFasilitas> peta = status.value();
    if (!peta)
        return std::nullopt;
    const auto it = peta->constFind(unitId);
    if (it == peta->cend())
        return std::nullopt;
    return *it;
}

void FasilitasProyek::tandai(const QString &proyekId, const QString &unitId, JenisFasilitas jenis, TahapFasilitas tahap)
{
    const std::shared_ptr<const PetaFasilitas> peta = status.value();
    if (!peta || !_proyek || *_proyek != proyekId)
        return;
    // The change is made in a copy, because readers may still hold the published map and only a
    // new pointer makes the property notify. A unit without an entry starts from an empty one.
    auto baru = std::make_shared<PetaFasilitas>(*peta);
    TahapUnit satu = baru->value(unitId);
    satu.insert(jenis, tahap);
    baru->insert(unitId, satu);
    status = std::shared_ptr<const PetaFasilitas>(std::move(baru));
}

void FasilitasProyek::bersihkan()
{
    // Makes a load that is still waiting stale, so it cannot publish the old session's map
    // afterwards.
    ++_nomor;
    _proyek.reset();
    status = nullptr;
    galat = std::nullopt;
    memoJenis().proyek.clear();
}

} // namespace lotwise
