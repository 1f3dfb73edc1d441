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
    return std::count_if(persen.begin(), persen.end(), [](double p) { return p >= 100; });
}

qsizetype RekapPekerjaan::belumSelesai() const
{
    return persen.size() - selesai();
}

QList<RekapPekerjaan> rekapPekerjaan(const QList<const ProgresUnit *> &unit)
{
    QList<RekapPekerjaan> hasil;
    QHash<QString, qsizetype> indeks;
    for (const ProgresUnit *u : unit) {
        if (!u)
            continue;
        for (const PekerjaanUnit &p : u->pekerjaan()) {
            auto it = indeks.constFind(p.id);
            if (it == indeks.constEnd()) {
                it = indeks.insert(p.id, hasil.size());
                hasil.append(RekapPekerjaan{p.id, p.nama, {}});
            }
            hasil[*it].persen.append(p.progres);
        }
    }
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
    std::vector<std::pair<NilaiUrut, const ProgresUnit *>> kunci;
    kunci.reserve(std::size_t(unit.size()));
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
        if (const auto *x = std::get_if<TeksAlami>(&a.first))
            return x->compareTo(std::get<TeksAlami>(b.first)) < 0;
        if (const auto *x = std::get_if<double>(&a.first))
            return *x < std::get<double>(b.first);
        return std::get<QDate>(a.first) < std::get<QDate>(b.first);
    });
    for (std::size_t i = 0; i < kunci.size(); ++i)
        unit[qsizetype(i)] = kunci[i].second;
}

HimpunanTeknik saringTeknik(const QList<ProgresUnit> &data, const SaringTeknik &saring, const PetaFasilitas *peta,
                            const QDate &hariIni)
{
    static const QRegularExpression spasi(QStringLiteral("\\s+"));
    const QStringList kata = saring.cari.toLower().split(spasi, Qt::SkipEmptyParts);
    HimpunanTeknik h;
    for (const ProgresUnit &u : data) {
        if (saring.cluster && u.teks("sprop_cluster") != *saring.cluster)
            continue;
        if (!kata.isEmpty()) {
            const QString teks = u.teksCari();
            if (!std::all_of(kata.begin(), kata.end(), [&](const QString &k) { return teks.contains(k); }))
                continue;
        }
        const bool status = saring::cocok(saring.status, u, hariIni);
        const bool fasilitas = saring::cocok(saring.fasilitas, u, peta);
        if (fasilitas)
            h.bebasStatus.append(&u);
        if (status)
            h.bebasFasilitas.append(&u);
        if (status && fasilitas)
            h.tampil.append(&u);
    }
    return h;
}

void urutkanTampil(QList<const ProgresUnit *> &unit, UrutBangun urut, bool perSpk, const UrutTabel &urutUnit,
                   const PetaFasilitas *peta)
{
    urutkanBangun(unit, urut);
    if (!perSpk)
        unit = urutkan(unit, urutUnit,
                       [peta](const ProgresUnit *u, const QVariant &k) { return nilaiUnit(*u, k.toInt(), peta); });
}

} // namespace lotwise
