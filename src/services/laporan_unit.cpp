#include "services/laporan_unit.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QVariant>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "services/kavera_api.h"
#include "services/preferensi.h"
#include "utils/jam.h"

namespace lotwise {

namespace {

// Where the answers behind a data set came from: fresh from Kavera, or (some of them) from the
// answer cache, with the time of the oldest cached answer served.
struct Asal {
    std::optional<QDateTime> dariCache;

    // Takes in what a client that made one read has served from the cache.
    void catat(const KaveraApi &klien)
    {
        if (klien.jawabanDariCache() == 0)
            return;
        const QDateTime w = klien.waktuDariCache().value_or(QDateTime()).toLocalTime();
        if (!dariCache || (w.isValid() && (!dariCache->isValid() || w < *dariCache)))
            dariCache = w;
    }
    void gabung(const Asal &lain)
    {
        if (!lain.dariCache)
            return;
        const QDateTime &w = *lain.dariCache;
        if (!dariCache || (w.isValid() && (!dariCache->isValid() || w < *dariCache)))
            dariCache = w;
    }
    bool offline() const { return dariCache.has_value(); }
    // The time a data set shows: the oldest cached answer's when offline, else now.
    QDateTime waktu() const { return dariCache && dariCache->isValid() ? *dariCache : jam::sekarang(); }
};

// The cancellations of a project as the store keeps them: the rows and where they came from.
struct BatalDimuat {
    QList<Pembatalan> daftar;
    Asal asal;
};

// One stored load: its shared result and the number it was started under, so that a failure
// removes its own entry only (a forced reload may have put a newer one under the key).
template <typename T> struct Entri {
    HasilBersama<T> hasil;
    quint64 nomor = 0;
};
template <typename T> using Peta = QHash<QString, Entri<T>>;

struct Toko {
    Peta<DataLaporanUnit> unit;
    Peta<DataRekap> rekap;
    Peta<BatalDimuat> batal;
    quint64 nomor = 0;
};

Toko &toko()
{
    static Toko t;
    return t;
}

Peta<DataLaporanUnit> &petaUnit()
{
    return toko().unit;
}
Peta<DataRekap> &petaRekap()
{
    return toko().rekap;
}
Peta<BatalDimuat> &petaBatal()
{
    return toko().batal;
}

// The load through the store: a forced one drops the key first; without an entry the loader
// starts and its pending result is stored; a failure removes the key when it still holds this
// very load. `pilih` finds the map again when the load ends (the maps live as long as the
// program).
template <typename T>
HasilBersama<T> simpan(Peta<T> &(*pilih)(), const QString &kunci, const std::function<QCoro::Task<T>()> &pemuat,
                       bool paksa)
{
    Peta<T> &peta = pilih();
    if (paksa)
        peta.remove(kunci);
    if (const auto it = peta.constFind(kunci); it != peta.cend())
        return it->hasil;
    const quint64 nomor = ++toko().nomor;
    HasilBersama<T> h(pemuat());
    peta.insert(kunci, Entri<T>{h, nomor});
    // Set after the entry is stored: a load that has already failed removes itself here.
    h.saatSelesai([pilih, kunci, nomor](bool berhasil) {
        if (berhasil)
            return;
        Peta<T> &p = pilih();
        const auto it = p.constFind(kunci);
        if (it != p.cend() && it->nomor == nomor)
            p.remove(kunci);
    });
    return h;
}

// Each read runs on a client of its own made from the session (with the caller's time-outs),
// so a shared result never depends on the page that asked first, and what each read served
// from the answer cache can be told apart.
std::shared_ptr<KaveraApi> klien(const KaveraApi &api)
{
    auto k = std::make_shared<KaveraApi>(api.session);
    k->_batasUnitCluster = api._batasUnitCluster;
    k->_batasUnitProyek = api._batasUnitProyek;
    k->_batasRekap = api._batasRekap;
    return k;
}

QString kunci(const QString &company, const QString &proyekId)
{
    return company + u'|' + proyekId;
}

// ---- the cluster list

// The microseconds since the epoch of a stored local time "yyyy-MM-ddTHH:mm:ss[.fraction]"
// (any number of fraction digits, read to the microsecond); none when it is missing or
// unreadable.
std::optional<qint64> mikrodetikTersimpan(const QVariant &v)
{
    static const QRegularExpression pola(
        QStringLiteral(R"(^(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2})(?:[.,](\d{1,9}))?$)"));
    const QRegularExpressionMatch m = pola.match(v.toString().trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDateTime detik = QDateTime::fromString(m.captured(1), Qt::ISODate);
    if (!detik.isValid())
        return std::nullopt;
    const QString pecahan = QString(m.captured(2) + QStringLiteral("000000")).left(6);
    return detik.toSecsSinceEpoch() * 1000000 + pecahan.toLongLong();
}

QString teksWaktu(const QDateTime &t)
{
    return t.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

struct RowsUnit {
    QList<UnitMonitoring> rows;
    Asal asal;
};

// The queue of cluster reads that the workers take from the head. A worker takes its cluster
// before it awaits, so none is read twice; after a failure no further read starts.
struct AntreCluster {
    QStringList cluster;
    qsizetype kepala = 0;
    std::vector<QList<UnitMonitoring>> rows; // per cluster, in the order of `cluster`
    Asal asal;
    std::exception_ptr gagal;
};

QCoro::Task<void> pekerjaCluster(std::shared_ptr<const KaveraApi> dasar, QString proyekId,
                                 std::shared_ptr<AntreCluster> antre)
{
    while (!antre->gagal && antre->kepala < antre->cluster.size()) {
        const qsizetype i = antre->kepala++;
        // The read is sent here, so its time-out runs from its own sending.
        const std::shared_ptr<KaveraApi> k = klien(*dasar);
        try {
            QCoro::Task<QList<UnitMonitoring>> t = k->fetchMonitoringUnit(proyekId, antre->cluster.at(i));
            QList<UnitMonitoring> rows = co_await std::move(t);
            antre->rows[std::size_t(i)] = std::move(rows);
            antre->asal.catat(*k);
        } catch (...) {
            if (!antre->gagal)
                antre->gagal = std::current_exception();
        }
    }
}

// The project's monitoring rows: per stored cluster while the list is fresh and complete,
// else the whole project; the cluster list is written after every successful read.
QCoro::Task<RowsUnit> ambilUnit(std::shared_ptr<const KaveraApi> api, QString proyekId, bool paksa)
{
    const QString company = api->session.company;
    const QString kunciDaftar = LaporanUnit::kunciCluster(company, proyekId);
    const QString kunciWaktu = LaporanUnit::kunciWaktuCluster(company, proyekId);
    QStringList cluster = preferensi().value(kunciDaftar).toStringList();
    cluster.removeAll(QString());
    const bool utuh =
        paksa || cluster.isEmpty() || !LaporanUnit::clusterBerlaku(preferensi().value(kunciWaktu), jam::sekarang());

    RowsUnit hasil;
    if (utuh) {
        const std::shared_ptr<KaveraApi> k = klien(*api);
        QCoro::Task<QList<UnitMonitoring>> t = k->fetchMonitoringUnit(proyekId, QString());
        hasil.rows = co_await std::move(t);
        hasil.asal.catat(*k);
    } else {
        auto antre = std::make_shared<AntreCluster>();
        antre->cluster = cluster;
        antre->rows.resize(std::size_t(cluster.size()));
        const int n = int(std::min<qsizetype>(LaporanUnit::kMaksClusterSerentak, cluster.size()));
        std::vector<QCoro::Task<void>> pekerja;
        pekerja.reserve(std::size_t(n));
        for (int i = 0; i < n; ++i)
            pekerja.push_back(pekerjaCluster(api, proyekId, antre));
        // Every read in flight ends before the load answers, a failed one too: a retry never
        // adds its reads to ones still running.
        for (QCoro::Task<void> &t : pekerja)
            co_await std::move(t);
        if (antre->gagal)
            std::rethrow_exception(antre->gagal);
        // Joined in the list's order; a unit id seen before is dropped. Rows without an id are
        // no one unit and are all kept.
        QSet<QString> dilihat;
        for (QList<UnitMonitoring> &rows : antre->rows)
            for (UnitMonitoring &u : rows) {
                const QString id = u.id();
                if (!id.isEmpty()) {
                    if (dilihat.contains(id))
                        continue;
                    dilihat.insert(id);
                }
                hasil.rows.append(std::move(u));
            }
        hasil.asal = antre->asal;
    }

    // The distinct clusters in code-unit order. A unit without a cluster can only be had from the
    // whole project's read, so then the list is stored empty and the next load reads it whole.
    QSet<QString> ada;
    bool tanpaCluster = false;
    for (const UnitMonitoring &u : hasil.rows) {
        const QString c = u.cluster();
        if (c.isEmpty())
            tanpaCluster = true;
        else
            ada.insert(c);
    }
    QStringList baru;
    if (!tanpaCluster) {
        baru = QStringList(ada.cbegin(), ada.cend());
        std::sort(baru.begin(), baru.end());
    }
    QSettings &pref = preferensi();
    pref.setValue(kunciDaftar, baru);
    // The time of the whole answer: now, or the cached answer's time when it came from the cache.
    if (utuh)
        pref.setValue(kunciWaktu, teksWaktu(hasil.asal.waktu()));
    co_return hasil;
}

// ---- the three loads

HasilBersama<BatalDimuat> batalDimuat(const KaveraApi &api, const QString &proyekId, bool paksa);

QCoro::Task<BatalDimuat> muatBatal(std::shared_ptr<KaveraApi> api, QString proyekId)
{
    QCoro::Task<QList<Pembatalan>> t = api->fetchPembatalan(proyekId);
    BatalDimuat b;
    b.daftar = co_await std::move(t);
    b.asal.catat(*api);
    co_return b;
}

HasilBersama<BatalDimuat> batalDimuat(const KaveraApi &api, const QString &proyekId, bool paksa)
{
    const std::function<QCoro::Task<BatalDimuat>()> pemuat = [&api, &proyekId] {
        return muatBatal(klien(api), proyekId);
    };
    return simpan(&petaBatal, kunci(api.session.company, proyekId), pemuat, paksa);
}

QCoro::Task<QList<Pembatalan>> daftarBatal(HasilBersama<BatalDimuat> h)
{
    const BatalDimuat b = co_await h;
    co_return b.daftar;
}

QCoro::Task<DataLaporanUnit> muatUnit(std::shared_ptr<const KaveraApi> api, QString proyekId, bool paksa)
{
    // Both start at once; either failure fails the load.
    QCoro::Task<RowsUnit> tUnit = ambilUnit(api, proyekId, paksa);
    const HasilBersama<BatalDimuat> hBatal = batalDimuat(*api, proyekId, paksa);
    RowsUnit unit = co_await std::move(tUnit);
    const BatalDimuat batal = co_await hBatal;

    // The cancellations of each unit, in row order. A unit row without an id has none.
    QHash<QString, QList<Pembatalan>> perUnit;
    for (const Pembatalan &p : batal.daftar) {
        const QString id = p.propId();
        if (!id.isEmpty())
            perUnit[id].append(p);
    }
    DataLaporanUnit d;
    d.daftar.reserve(unit.rows.size());
    const QList<Pembatalan> tanpa;
    for (UnitMonitoring &u : unit.rows) {
        const QString id = u.id();
        const auto it = id.isEmpty() ? perUnit.constEnd() : perUnit.constFind(id);
        d.daftar.append(UnitLaporan::dari(std::move(u), it != perUnit.constEnd() ? *it : tanpa));
    }
    unit.asal.gabung(batal.asal);
    d.waktu = unit.asal.waktu();
    d.offline = unit.asal.offline();
    co_return d;
}

QCoro::Task<DataRekap> muatRekap(std::shared_ptr<const KaveraApi> api, QString proyekId, bool paksa)
{
    const std::shared_ptr<KaveraApi> k = klien(*api);
    QCoro::Task<QList<RekapBulan>> tRekap = k->fetchRekapPenjualan(proyekId);
    const HasilBersama<BatalDimuat> hBatal = batalDimuat(*api, proyekId, paksa);
    QList<RekapBulan> rows = co_await std::move(tRekap);
    Asal asal;
    asal.catat(*k);
    const BatalDimuat batal = co_await hBatal;

    // By month; a row without a month (a year outside what the recap reads) is left out, and
    // rows of one month keep their answer order.
    struct Bulan {
        QDate awal;
        RekapBulan row;
    };
    std::vector<Bulan> bulan;
    bulan.reserve(std::size_t(rows.size()));
    for (RekapBulan &r : rows)
        if (const std::optional<QDate> awal = r.awal())
            bulan.push_back({*awal, std::move(r)});
    std::stable_sort(bulan.begin(), bulan.end(), [](const Bulan &a, const Bulan &b) { return a.awal < b.awal; });

    DataRekap d;
    d.rekap.reserve(qsizetype(bulan.size()));
    for (Bulan &b : bulan)
        d.rekap.append(std::move(b.row));
    d.pembatalan = batal.daftar;
    asal.gabung(batal.asal);
    d.waktu = asal.waktu();
    d.offline = asal.offline();
    co_return d;
}

QCoro::Task<DataLaporanUnit> unitKosong()
{
    co_return DataLaporanUnit();
}

} // namespace

HasilBersama<DataLaporanUnit> LaporanUnit::unit(const KaveraApi &api, const QString &proyekId, bool paksa)
{
    const std::function<QCoro::Task<DataLaporanUnit>()> pemuat = [&api, &proyekId, paksa] {
        return muatUnit(klien(api), proyekId, paksa);
    };
    return simpan(&petaUnit, _k(api, proyekId), pemuat, paksa);
}

HasilBersama<DataRekap> LaporanUnit::rekap(const KaveraApi &api, const QString &proyekId, bool paksa)
{
    const std::function<QCoro::Task<DataRekap>()> pemuat = [&api, &proyekId, paksa] {
        return muatRekap(klien(api), proyekId, paksa);
    };
    return simpan(&petaRekap, _k(api, proyekId), pemuat, paksa);
}

HasilBersama<QList<Pembatalan>> LaporanUnit::pembatalan(const KaveraApi &api, const QString &proyekId, bool paksa)
{
    return HasilBersama<QList<Pembatalan>>(daftarBatal(batalDimuat(api, proyekId, paksa)));
}

void LaporanUnit::bersihkan()
{
    Toko &t = toko();
    t.unit.clear();
    t.rekap.clear();
    t.batal.clear();
}

bool LaporanUnit::clusterBerlaku(const QVariant &waktu, const QDateTime &sekarang)
{
    const std::optional<qint64> sejak = mikrodetikTersimpan(waktu);
    if (!sejak)
        return false;
    const qint64 umur = sekarang.toMSecsSinceEpoch() * 1000 - *sejak;
    return umur >= 0 && umur <= kUmurClusterMikrodetik;
}

QString LaporanUnit::kunciCluster(const QString &company, const QString &proyekId)
{
    return QStringLiteral("cluster_unit_") + company + u'_' + proyekId;
}

QString LaporanUnit::kunciWaktuCluster(const QString &company, const QString &proyekId)
{
    return kunciCluster(company, proyekId) + QStringLiteral("_waktu");
}

QString LaporanUnit::_k(const KaveraApi &api, const QString &proyekId)
{
    return kunci(api.session.company, proyekId);
}

QStringList LaporanUnit::_kunciUji()
{
    const Toko &t = toko();
    QStringList k;
    for (auto it = t.unit.cbegin(); it != t.unit.cend(); ++it)
        k << QStringLiteral("unit:") + it.key();
    for (auto it = t.rekap.cbegin(); it != t.rekap.cend(); ++it)
        k << QStringLiteral("rekap:") + it.key();
    for (auto it = t.batal.cbegin(); it != t.batal.cend(); ++it)
        k << QStringLiteral("batal:") + it.key();
    k.sort();
    return k;
}

void LaporanUnit::_tanamUji(const QString &kunci)
{
    Toko &t = toko();
    t.unit.insert(kunci, Entri<DataLaporanUnit>{HasilBersama<DataLaporanUnit>(unitKosong()), ++t.nomor});
}

} // namespace lotwise
