/*
 * Serves a screen's lookup lists from one keyed store, so that members which need the same list
 * use the same fetch. Each public member calls a lookup function, which hands a key and a fetch
 * function to simpan and returns a task on the shared result. Plain lookups reach the client
 * through panggil. Composed ones run a coroutine that awaits other lookups of the same store, then
 * count, filter or order copies of their lists, and the outcome is kept under a key of its own.
 */
#include "services/master_data.h"

#include <QHash>

#include <algorithm>
#include <any>
#include <functional>

#include "services/kavera_api.h"
#include "utils/hasil_bersama.h"

namespace lotwise {

namespace {

// The client and the lookups of one MasterData. Pending fetches hold it, so it lives until
// the last of them ended even when its MasterData is gone.
struct Toko {
    explicit Toko(std::shared_ptr<KaveraApi> klien)
        : api(std::move(klien))
    {
    }
    std::shared_ptr<KaveraApi> api;
    // A key must belong to a single result type, because simpan casts the stored value back to it.
    // Project keys carry a prefix with a colon, so "carabayar:12" and "marketing:12" stay apart
    // and neither meets the plain "carabayar".
    QHash<QString, std::any> peta; // key → HasilBersama<T> of that lookup's type
};
using TokoPtr = std::shared_ptr<Toko>;

// Starts a fetch when called. simpan calls it just when the key is absent, so a stored lookup
// costs no request.
template <typename T> using Ambil = std::function<QCoro::Task<T>()>;

// Keeping a lookup: the stored one, pending or finished; else the one `ambil` starts, stored
// before anyone awaits it so that callers during the fetch share it. A failure removes the
// key again (the callers already holding it see the failure).
template <typename T> HasilBersama<T> simpan(const TokoPtr &toko, const QString &kunci, const Ambil<T> &ambil)
{
    if (const auto it = toko->peta.constFind(kunci); it != toko->peta.cend()) {
        // The pointer form of any_cast gives null on a wrong type instead of throwing, and the
        // assertion then points to two lookups using one key.
        const HasilBersama<T> *ada = std::any_cast<HasilBersama<T>>(&it.value());
        Q_ASSERT(ada);
        return *ada;
    }
    // The task starts running inside this call. A composed fetch may come back into simpan and
    // insert its source lists before it first suspends, so no iterator or reference into the map
    // may be held across this line.
    HasilBersama<T> baru(ambil());
    toko->peta.insert(kunci, baru);
    // Stored first: a fetch that failed at once is removed right here. Nothing else removes
    // entries, so the entry under the key is still this one when it fails.
    std::weak_ptr<Toko> lemah = toko;
    // The store holds the result this callback is attached to, so a strong pointer here could
    // close a cycle that keeps both alive.
    std::function<void(bool)> lupakan = [lemah, kunci](bool berhasil) {
        if (berhasil)
            return;
        if (const TokoPtr t = lemah.lock())
            t->peta.remove(kunci);
    };
    baru.saatSelesai(std::move(lupakan));
    return baru;
}

// A client operation, holding the client until it ends.
template <typename T, typename... P, typename... A>
QCoro::Task<T> panggil(std::shared_ptr<KaveraApi> api, QCoro::Task<T> (KaveraApi::*operasi)(P...), A... args)
{
    // The client pointer is a parameter by value and so lives in the coroutine frame until the
    // await ends. Returning the inner task directly would drop that hold as soon as this call
    // returned.
    QCoro::Task<T> t = ((*api).*operasi)(std::move(args)...);
    co_return co_await t;
}

// Sorted by the name in lower case; equal ones keep their order.
void urutNamaKecil(QList<Koordinator> &daftar)
{
    // Lower-cased names compare by character codes, not by the rules of a locale: "Budi", "andi"
    // becomes "andi", "Budi".
    std::stable_sort(daftar.begin(), daftar.end(),
                     [](const Koordinator &a, const Koordinator &b) { return a.nama.toLower() < b.nama.toLower(); });
}

// The distinct non-empty values, most frequent first; equally frequent ones as first seen.
QStringList palingSering(const QStringList &nilai)
{
    // The list remembers the order of first appearance, which the hash does not keep. For guru,
    // dokter, "", petani, dokter, guru the counts are 2, 2 and 1, and the stable sort gives guru,
    // dokter, petani.
    QHash<QString, int> jumlah;
    QStringList urutan;
    for (const QString &v : nilai) {
        if (v.isEmpty())
            continue;
        // Must come before the increment, which creates the key; after it no value would look new.
        if (!jumlah.contains(v))
            urutan.append(v);
        ++jumlah[v];
    }
    std::stable_sort(urutan.begin(), urutan.end(),
                     [&](const QString &a, const QString &b) { return jumlah.value(a) > jumlah.value(b); });
    return urutan;
}

// ---- the lookups

HasilBersama<QList<Proyek>> lihatProyekAkses(const TokoPtr &toko)
{
    const Ambil<QList<Proyek>> ambil = [api = toko->api] { return panggil(api, &KaveraApi::fetchProyekAkses); };
    return simpan(toko, QStringLiteral("proyekAkses"), ambil);
}

HasilBersama<QList<Unit>> lihatUnit(const TokoPtr &toko)
{
    const Ambil<QList<Unit>> ambil = [api = toko->api] {
        return panggil(api, &KaveraApi::fetchUnitTersedia, QString());
    };
    return simpan(toko, QStringLiteral("unit"), ambil);
}

// The store is taken by value because the caller's pointer may be a temporary that is gone once
// this coroutine suspends.
QCoro::Task<QList<Proyek>> hitungProyek(TokoPtr toko)
{
    // The unit read starts after the access list has arrived, so a failed access list causes no
    // unit request. If the units fail instead, the access list stays stored and a retry repeats
    // the unit request alone.
    const HasilBersama<QList<Proyek>> akses = lihatProyekAkses(toko);
    const QList<Proyek> daftar = co_await akses;
    const HasilBersama<QList<Unit>> unit = lihatUnit(toko);
    const QList<Unit> semua = co_await unit;

    QHash<QString, qint64> jumlah;
    for (const Unit &u : semua)
        ++jumlah[u.proyekId];
    QList<Proyek> hasil;
    hasil.reserve(daftar.size());
    for (Proyek p : daftar) {
        // Set on a copy, so the list kept under "proyekAkses" stays as fetched. With units of
        // projects A, A and C and access to A and B, A gets 2, B gets 0 and C is ignored.
        p.unit = jumlah.value(p.id);
        hasil.append(std::move(p));
    }
    co_return hasil;
}

HasilBersama<QList<Proyek>> lihatProyek(const TokoPtr &toko)
{
    // Composed lookups capture the store, not just the client, since they look up further keys in
    // it while they run.
    const Ambil<QList<Proyek>> ambil = [toko] { return hitungProyek(toko); };
    return simpan(toko, QStringLiteral("proyek"), ambil);
}

QCoro::Task<QSet<QString>> idsDari(HasilBersama<QList<Proyek>> akses)
{
    const QList<Proyek> daftar = co_await akses;
    QSet<QString> ids;
    for (const Proyek &p : daftar)
        ids.insert(p.id);
    co_return ids;
}

HasilBersama<QList<JenisTitipan>> lihatJenisTitipan(const TokoPtr &toko)
{
    const Ambil<QList<JenisTitipan>> ambil = [api = toko->api] { return panggil(api, &KaveraApi::fetchJenisTitipan); };
    return simpan(toko, QStringLiteral("titipan"), ambil);
}

HasilBersama<QList<CaraBayar>> lihatSemuaCaraBayar(const TokoPtr &toko)
{
    const Ambil<QList<CaraBayar>> ambil = [api = toko->api] { return panggil(api, &KaveraApi::fetchCaraBayar); };
    return simpan(toko, QStringLiteral("carabayar"), ambil);
}

QCoro::Task<QList<CaraBayar>> saringCaraBayar(TokoPtr toko, QString proyekId)
{
    // The full list has its own key, so asking for projects 7 and then 9 filters twice but fetches
    // once, unless that fetch failed.
    const HasilBersama<QList<CaraBayar>> semua = lihatSemuaCaraBayar(toko);
    const QList<CaraBayar> daftar = co_await semua;
    QList<CaraBayar> hasil;
    for (const CaraBayar &c : daftar)
        if (c.proyekIds.contains(proyekId))
            hasil.append(c);
    co_return hasil;
}

HasilBersama<QList<CaraBayar>> lihatCaraBayar(const TokoPtr &toko, const QString &proyekId)
{
    const Ambil<QList<CaraBayar>> ambil = [toko, proyekId] { return saringCaraBayar(toko, proyekId); };
    return simpan(toko, QStringLiteral("carabayar:") + proyekId, ambil);
}

HasilBersama<QList<MarketingItem>> lihatMarketing(const TokoPtr &toko, const QString &proyekId)
{
    const Ambil<QList<MarketingItem>> ambil = [api = toko->api, proyekId] {
        return panggil(api, &KaveraApi::fetchMarketing, proyekId);
    };
    return simpan(toko, QStringLiteral("marketing:") + proyekId, ambil);
}

HasilBersama<QList<Konsumen>> lihatKonsumen(const TokoPtr &toko, const QString &proyekId)
{
    const Ambil<QList<Konsumen>> ambil = [api = toko->api, proyekId] {
        return panggil(api, &KaveraApi::fetchKonsumen, proyekId);
    };
    return simpan(toko, QStringLiteral("konsumen:") + proyekId, ambil);
}

HasilBersama<QStringList> lihatGrupMarketing(const TokoPtr &toko)
{
    const Ambil<QStringList> ambil = [api = toko->api] { return panggil(api, &KaveraApi::fetchGrupMarketing); };
    return simpan(toko, QStringLiteral("grup"), ambil);
}

HasilBersama<QList<UnitTag>> lihatTagUnit(const TokoPtr &toko)
{
    const Ambil<QList<UnitTag>> ambil = [api = toko->api] { return panggil(api, &KaveraApi::fetchTagUnit); };
    return simpan(toko, QStringLiteral("tag"), ambil);
}

// The coordinator read goes straight to the client and has no key, so it runs once for each
// project's stored result. The marketing list is the shared one that marketing() returns.
QCoro::Task<QList<Koordinator>> susunKoordinator(TokoPtr toko, QString proyekId)
{
    // Both reads run together.
    QCoro::Task<QList<Koordinator>> bacaKoordinator = panggil(toko->api, &KaveraApi::fetchKoordinatorMarketing);
    const HasilBersama<QList<MarketingItem>> bacaMarketing = lihatMarketing(toko, proyekId);
    // If this read fails the coroutine ends here, while the marketing lookup goes on in the store
    // for later callers.
    const QList<Koordinator> semua = co_await bacaKoordinator;
    const QList<MarketingItem> marketing = co_await bacaMarketing;

    // The ids of supervisors named by the project's sales people; an empty id and "0" both mean
    // there is none.
    QSet<QString> atasan;
    for (const MarketingItem &m : marketing)
        if (!m.atasanId.isEmpty() && m.atasanId != u"0")
            atasan.insert(m.atasanId);
    QList<Koordinator> pertama, kedua;
    for (const Koordinator &k : semua) {
        // With supervisors 3 and 8 and coordinators 8 Citra, 5 andi, 3 Budi, the result is Budi,
        // Citra, andi: the flagged group is rebuilt with true, the rest are passed on as received.
        if (atasan.contains(k.id))
            pertama.append({k.id, k.nama, true});
        else
            kedua.append(k);
    }
    // Each group is sorted before joining; one sort over the joined list would mix them.
    urutNamaKecil(pertama);
    urutNamaKecil(kedua);
    co_return pertama + kedua;
}

HasilBersama<QList<Koordinator>> lihatKoordinator(const TokoPtr &toko, const QString &proyekId)
{
    const Ambil<QList<Koordinator>> ambil = [toko, proyekId] { return susunKoordinator(toko, proyekId); };
    return simpan(toko, QStringLiteral("koordinator:") + proyekId, ambil);
}

QCoro::Task<MasterData::SaranProfesi> susunSaranProfesi(TokoPtr toko, QString proyekId)
{
    const HasilBersama<QList<Konsumen>> bacaKonsumen = lihatKonsumen(toko, proyekId);
    const QList<Konsumen> konsumen = co_await bacaKonsumen;
    QStringList profesi, deskripsi;
    for (const Konsumen &k : konsumen) {
        profesi.append(k.profesi);
        deskripsi.append(k.profesiDesc);
    }
    // The two lists are ranked separately, so equal positions in them do not belong together.
    co_return MasterData::SaranProfesi(palingSering(profesi), palingSering(deskripsi));
}

HasilBersama<MasterData::SaranProfesi> lihatSaranProfesi(const TokoPtr &toko, const QString &proyekId)
{
    const Ambil<MasterData::SaranProfesi> ambil = [toko, proyekId] { return susunSaranProfesi(toko, proyekId); };
    return simpan(toko, QStringLiteral("profesi:") + proyekId, ambil);
}

} // namespace

// Gives Toko, which is local to this file, a name the header can declare. A pointer to Isi
// converts to TokoPtr, so the lookups above take it directly.
struct MasterData::Isi : Toko {
    using Toko::Toko;
};

MasterData::MasterData(std::shared_ptr<KaveraApi> api)
    : _isi(std::make_shared<Isi>(std::move(api)))
{
}
MasterData::~MasterData() = default;

// Every member hands out a task of its own on the shared lookup and touches nothing of this
// object after it returns.
QCoro::Task<QList<Proyek>> MasterData::proyekAkses()
{
    return lihatProyekAkses(_isi).hasil();
}
QCoro::Task<QSet<QString>> MasterData::aksesIds()
{
    return idsDari(lihatProyekAkses(_isi));
}
QCoro::Task<QList<Unit>> MasterData::unit()
{
    return lihatUnit(_isi).hasil();
}
QCoro::Task<QList<Proyek>> MasterData::proyek()
{
    return lihatProyek(_isi).hasil();
}
QCoro::Task<QList<JenisTitipan>> MasterData::jenisTitipan()
{
    return lihatJenisTitipan(_isi).hasil();
}
QCoro::Task<QList<CaraBayar>> MasterData::caraBayar(const QString &proyekId)
{
    return lihatCaraBayar(_isi, proyekId).hasil();
}
QCoro::Task<QList<MarketingItem>> MasterData::marketing(const QString &proyekId)
{
    return lihatMarketing(_isi, proyekId).hasil();
}
QCoro::Task<QList<Konsumen>> MasterData::konsumen(const QString &proyekId)
{
    return lihatKonsumen(_isi, proyekId).hasil();
}
QCoro::Task<QStringList> MasterData::grupMarketing()
{
    return lihatGrupMarketing(_isi).hasil();
}
QCoro::Task<QList<UnitTag>> MasterData::tagUnit()
{
    return lihatTagUnit(_isi).hasil();
}
QCoro::Task<QList<Koordinator>> MasterData::koordinator(const QString &proyekId)
{
    return lihatKoordinator(_isi, proyekId).hasil();
}
QCoro::Task<MasterData::SaranProfesi> MasterData::saranProfesi(const QString &proyekId)
{
    return lihatSaranProfesi(_isi, proyekId).hasil();
}

} // namespace lotwise
