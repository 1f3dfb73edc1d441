/*
 * Filters, counts, averages and sorts the units of the construction list. The rows are first
 * condensed into an index, then one pass over it builds three overlapping sets and their counts,
 * and a separate step sorts the visible one. The sets hold pointers to the caller's rows, so those
 * rows must stay in place as long as the results are used. The recap and the averages work on any
 * such pointer list and skip null entries, but the sort needs every pointer to be set.
 */
#include "models/teknik_ringkas.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

#include "utils/urut.h"

namespace lotwise {

namespace {

// A running mean: no sum is held, so values near the range of double do not overflow it.
struct Rata {
    double nilai = 0;
    qsizetype n = 0;

    void tambah(double x)
    {
        ++n;
        // Moves the mean by the new value's distance from it, divided by the count, which must
        // therefore be raised first. The values 50, 100, 0 give means of 50, 75 and 50.
        nilai += (x - nilai) / double(n);
    }
};

} // namespace

double rataRata(const QList<double> &nilai)
{
    Rata r;
    for (double x : nilai)
        r.tambah(x);
    return r.nilai;
}

double RekapPekerjaan::rata() const
{
    return rataRata(persen);
}

qsizetype RekapPekerjaan::selesai() const
{
    // Percents are not clamped, so 120 counts as finished too.
    return std::count_if(persen.begin(), persen.end(), [](double p) { return p >= 100; });
}

qsizetype RekapPekerjaan::belumSelesai() const
{
    return persen.size() - selesai();
}

QList<RekapPekerjaan> rekapPekerjaan(const QList<const ProgresUnit *> &unit)
{
    QList<RekapPekerjaan> hasil;
    // Maps a work id to its row's position rather than its address, because appending to the
    // result may move the rows.
    QHash<QString, qsizetype> indeks;
    for (const ProgresUnit *u : unit) {
        if (!u)
            continue;
        for (const PekerjaanUnit &p : u->pekerjaan()) {
            auto it = indeks.constFind(p.id);
            if (it == indeks.constEnd()) {
                // The size before the append is the position the new row will get.
                it = indeks.insert(p.id, hasil.size());
                hasil.append(RekapPekerjaan{p.id, p.nama, {}});
            }
            // A unit has one item per work id, so it adds at most one percent to a row. Ids are
            // matched as text: "1" and "01" make two rows.
            hasil[*it].persen.append(p.progres);
        }
    }
    // Sorting has to wait until all percents are in, as it makes the positions in the hash stale.
    std::stable_sort(hasil.begin(), hasil.end(),
                     [](const RekapPekerjaan &a, const RekapPekerjaan &b) { return bandingAngkaTeks(a.id, b.id) < 0; });
    return hasil;
}

double rataProgres(const QList<const ProgresUnit *> &unit)
{
    Rata r;
    for (const ProgresUnit *u : unit)
        if (u)
            r.tambah(u->progres());
    return r.nilai;
}

HitungFasilitas hitungFasilitas(const QList<const ProgresUnit *> &unit, JenisFasilitas jenis, const PetaFasilitas &peta)
{
    HitungFasilitas h;
    for (const ProgresUnit *u : unit) {
        if (!u)
            continue;
        // Counted before the lookup, so a unit without an entry still lands in the remainder: of
        // 10 units with 3 selesai and 2 proses, belum() gives 5.
        ++h.total;
        const auto it = peta.constFind(u->propId());
        if (it == peta.constEnd())
            continue;
        const TahapFasilitas t = it->value(jenis, TahapFasilitas::belum);
        if (t == TahapFasilitas::selesai)
            ++h.selesai;
        else if (t == TahapFasilitas::proses)
            ++h.proses;
    }
    return h;
}

qsizetype hitungStatus(const QList<const ProgresUnit *> &unit, SaringBangun s, const QDate &hariIni)
{
    return std::count_if(unit.begin(), unit.end(),
                         [&](const ProgresUnit *u) { return u && saring::cocok(s, *u, hariIni); });
}

void urutkanBangun(QList<const ProgresUnit *> &unit, UrutBangun urut)
{
    // Keys are worked out up front and sorted together with their units, so the comparisons never
    // read a row.
    std::vector<std::pair<NilaiUrut, const ProgresUnit *>> kunci;
    kunci.reserve(std::size_t(unit.size()));
    // Earlier than any date a unit can report, since those before 1990 are dropped, so units
    // without an update sort first.
    static const QDate kTanpaTanggal(1900, 1, 1);
    for (const ProgresUnit *u : unit) {
        switch (urut) {
        case UrutBangun::blok:
            kunci.emplace_back(TeksAlami{u->blok().toUpper()}, u);
            break;
        case UrutBangun::progres:
            kunci.emplace_back(u->progres(), u);
            break;
        case UrutBangun::update:
            kunci.emplace_back(u->tanggal().value_or(kTanpaTanggal), u);
            break;
        }
    }
    std::stable_sort(kunci.begin(), kunci.end(), [](const auto &a, const auto &b) {
        // All keys of one call hold the same type, as urut does not change, so testing the first
        // key settles the type of the second.
        if (const auto *x = std::get_if<TeksAlami>(&a.first))
            return x->compareTo(std::get<TeksAlami>(b.first)) < 0;
        if (const auto *x = std::get_if<double>(&a.first))
            return *x < std::get<double>(b.first);
        return std::get<QDate>(a.first) < std::get<QDate>(b.first);
    });
    for (std::size_t i = 0; i < kunci.size(); ++i)
        unit[qsizetype(i)] = kunci[i].second;
}

QList<UnitTeknik> indeksTeknik(const QList<ProgresUnit> &data, const QDate &hariIni)
{
    QList<UnitTeknik> h;
    h.reserve(data.size());
    for (const ProgresUnit &u : data) {
        UnitTeknik t;
        // Points at the caller's list element. Changing or reallocating that list invalidates the
        // index.
        t.unit = &u;
        t.propId = u.propId();
        t.cluster = u.teks("sprop_cluster");
        t.cari = u.teksCari();
        t.progres = u.progres();
        // The answers are fixed for hariIni. An index kept into the next day still answers for the
        // day it was built.
        for (SaringBangun s : saring::semuaBangun())
            t.status[std::size_t(s)] = saring::cocok(s, u, hariIni);
        h.append(std::move(t));
    }
    return h;
}

HimpunanTeknik saringTeknik(const QList<UnitTeknik> &indeks, const SaringTeknik &saring, const PetaFasilitas *peta)
{
    static const QRegularExpression spasi(QStringLiteral("\\s+"));
    // Both sides are in lower case. The words may match in any order and in different parts of the
    // search text, and an empty search has no words, so every unit passes.
    const QStringList kata = saring.cari.toLower().split(spasi, Qt::SkipEmptyParts);
    const std::optional<JenisFasilitas> jenis = saring::jenis(saring.fasilitas);
    HimpunanTeknik h;
    if (peta)
        h.fasilitas.emplace();
    Rata rata;
    for (const UnitTeknik &t : indeks) {
        // Cluster and search apply to all three sets, so a failing unit is dropped outright.
        // Status and facility are only noted, because each of them is ignored by one set.
        if (saring.cluster && t.cluster != *saring.cluster)
            continue;
        if (!kata.isEmpty() &&
            !std::all_of(kata.begin(), kata.end(), [&](const QString &k) { return t.cari.contains(k); }))
            continue;
        const bool status = t.status[std::size_t(saring.status)];
        // The facility filter as saring::cocok reads it, with the unit's id looked up once.
        const TahapUnit *tahap = nullptr;
        if (peta)
            if (const auto it = peta->constFind(t.propId); it != peta->cend())
                tahap = &*it;
        // Stays true without a map or without a facility filter.
        bool fasilitas = true;
        if (peta && saring.fasilitas != SaringFasilitas::semua) {
            // lengkap needs an entry for the unit, whereas the filters for a single kind look for
            // work still open and so also accept a unit without an entry.
            if (saring.fasilitas == SaringFasilitas::lengkap)
                fasilitas = tahap && fasilitasLengkap(*tahap);
            else
                fasilitas = !tahap || tahap->value(*jenis, TahapFasilitas::belum) != TahapFasilitas::selesai;
        }
        // A unit that passes the facility filter but fails the status filter is added here and to
        // neither of the other sets.
        if (fasilitas) {
            h.bebasStatus.append(t.unit);
            // One unit may satisfy several status filters, so these counts overlap and need not
            // add up to the size of the set.
            for (std::size_t i = 0; i < t.status.size(); ++i)
                h.jumlahStatus[i] += t.status[i] ? 1 : 0;
            rata.tambah(t.progres);
        }
        if (status) {
            h.bebasFasilitas.append(t.unit);
            if (h.fasilitas)
                for (JenisFasilitas j : fasilitas::semua()) {
                    HitungFasilitas &n = (*h.fasilitas)[std::size_t(j)];
                    ++n.total;
                    const TahapFasilitas f = tahap ? tahap->value(j, TahapFasilitas::belum) : TahapFasilitas::belum;
                    if (f == TahapFasilitas::selesai)
                        ++n.selesai;
                    else if (f == TahapFasilitas::proses)
                        ++n.proses;
                }
        }
        if (status && fasilitas)
            h.tampil.append(t.unit);
    }
    h.rataProgres = rata.nilai;
    return h;
}

HimpunanTeknik saringTeknik(const QList<ProgresUnit> &data, const SaringTeknik &saring, const PetaFasilitas *peta,
                            const QDate &hariIni)
{
    // The temporary index may go once this returns: the result points at the rows of data, which
    // must outlive it.
    return saringTeknik(indeksTeknik(data, hariIni), saring, peta);
}

void urutkanTampil(QList<const ProgresUnit *> &unit, UrutBangun urut, bool perSpk, const UrutTabel &urutUnit,
                   const PetaFasilitas *peta)
{
    // The column sort runs second and is stable, so this order survives among units with equal
    // column values. With perSpk set, this order is the final one.
    urutkanBangun(unit, urut);
    if (!perSpk)
        unit = urutkan(unit, urutUnit,
                       [peta](const ProgresUnit *u, const QVariant &k) { return nilaiUnit(*u, k.toInt(), peta); });
}

} // namespace lotwise
