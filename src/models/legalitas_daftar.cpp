// The legal papers grid: grouping the rows of every type into units, the filters, the counts
// and the sort.
#include "models/legalitas_daftar.h"

#include "utils/format.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <vector>

namespace lotwise {

const QList<SaringBerkas> &daftarSaringBerkas()
{
    static const QList<SaringBerkas> s{SaringBerkas::semua, SaringBerkas::belumTersedia, SaringBerkas::tersedia,
                                       SaringBerkas::proses, SaringBerkas::belum};
    return s;
}

QString labelSaringBerkas(SaringBerkas s, bool adaJenis)
{
    switch (s) {
    case SaringBerkas::semua:
        return QStringLiteral("Semua");
    case SaringBerkas::belumTersedia:
        return adaJenis ? QStringLiteral("Belum Tersedia") : QStringLiteral("Belum lengkap");
    case SaringBerkas::tersedia:
        return adaJenis ? QStringLiteral("Tersedia") : QStringLiteral("Lengkap semua");
    case SaringBerkas::proses:
        return adaJenis ? QStringLiteral("Proses") : QStringLiteral("Ada yang proses");
    case SaringBerkas::belum:
        break;
    }
    return adaJenis ? QStringLiteral("Belum Ada") : QStringLiteral("Ada yang belum ada");
}

const QList<SaringAkad> &daftarSaringAkad()
{
    static const QList<SaringAkad> s{SaringAkad::semua, SaringAkad::akad, SaringAkad::belumAkad};
    return s;
}

StatusBerkas UnitLegal::status(const QString &jenisId) const
{
    const auto it = dok.constFind(jenisId);
    return it == dok.cend() ? StatusBerkas::belum : it->status();
}

const BerkasUnit *UnitLegal::berkas(const QString &jenisId) const
{
    const auto it = dok.constFind(jenisId);
    return it == dok.cend() ? nullptr : &*it;
}

std::optional<qsizetype> DataLegal::indeks(const QString &unitId) const
{
    const auto it = _indeks.constFind(unitId);
    if (it == _indeks.cend())
        return std::nullopt;
    return *it;
}

QList<UnitBerkas> DataLegal::unitExcel() const
{
    QList<UnitBerkas> hasil;
    hasil.reserve(unit.size());
    for (const UnitLegal &u : unit)
        hasil.append(UnitBerkas{u.dasar, u.dok});
    return hasil;
}

void DataLegal::_indeksUlang()
{
    _indeks.clear();
    _indeks.reserve(unit.size());
    for (qsizetype i = 0; i < unit.size(); ++i)
        _indeks.insert(unit.at(i).id(), i);
}

void DataLegal::_teksCari(UnitLegal &u) const
{
    QString t = u.dasar.teksCari();
    for (const JenisDokumen &j : jenis)
        if (const BerkasUnit *b = u.berkas(j.id))
            t += u' ' + b->nomor().toLower();
    u.teksCari = t;
}

void DataLegal::gantiJenis(const QString &jenisId, const QList<BerkasUnit> &rows)
{
    QList<qsizetype> berubah;
    for (const BerkasUnit &r : rows) {
        const auto it = _indeks.constFind(r.unitId());
        if (it == _indeks.cend())
            continue;
        unit[*it].dok.insert(jenisId, r);
        berubah.append(*it);
    }
    for (qsizetype i : berubah)
        _teksCari(unit[i]);
}

DataLegal kelompokkanLegal(QList<JenisDokumen> jenis, const QList<QList<BerkasUnit>> &slot)
{
    DataLegal d;
    d.jenis = std::move(jenis);
    for (qsizetype k = 0; k < d.jenis.size() && k < slot.size(); ++k) {
        const QString &lt = d.jenis.at(k).id;
        for (const BerkasUnit &r : slot.at(k)) {
            const QString id = r.unitId();
            auto it = d._indeks.constFind(id);
            if (it == d._indeks.cend()) {
                it = d._indeks.insert(id, d.unit.size());
                d.unit.append(UnitLegal{r, {}, {}});
            }
            d.unit[*it].dok.insert(lt, r);
        }
    }
    for (UnitLegal &u : d.unit)
        d._teksCari(u);
    return d;
}

QStringList potonganCari(const QString &cari)
{
    static const QRegularExpression spasi(QStringLiteral("\\s+"));
    return cari.toLower().split(spasi, Qt::SkipEmptyParts);
}

bool cocokCari(const UnitLegal &u, const QStringList &potongan)
{
    for (const QString &p : potongan)
        if (!u.teksCari.contains(p))
            return false;
    return true;
}

bool cocokStatus(const UnitLegal &u, const QList<JenisDokumen> &jenis, const std::optional<QString> &jenisId,
                 SaringBerkas s)
{
    if (s == SaringBerkas::semua)
        return true;
    if (jenisId) {
        const StatusBerkas st = u.status(*jenisId);
        switch (s) {
        case SaringBerkas::belumTersedia:
            return st != StatusBerkas::tersedia;
        case SaringBerkas::tersedia:
            return st == StatusBerkas::tersedia;
        case SaringBerkas::proses:
            return st == StatusBerkas::proses;
        case SaringBerkas::belum:
            return st == StatusBerkas::belum;
        case SaringBerkas::semua:
            break;
        }
        return true;
    }
    const auto ada = [&](auto uji) {
        return std::any_of(jenis.begin(), jenis.end(), [&](const JenisDokumen &j) { return uji(u.status(j.id)); });
    };
    switch (s) {
    case SaringBerkas::belumTersedia:
        return ada([](StatusBerkas x) { return x != StatusBerkas::tersedia; });
    case SaringBerkas::tersedia:
        return !ada([](StatusBerkas x) { return x != StatusBerkas::tersedia; });
    case SaringBerkas::proses:
        return ada([](StatusBerkas x) { return x == StatusBerkas::proses; });
    case SaringBerkas::belum:
        return ada([](StatusBerkas x) { return x == StatusBerkas::belum; });
    case SaringBerkas::semua:
        break;
    }
    return true;
}

QList<qsizetype> dasarLegal(const DataLegal &d, SaringAkad akad, const QStringList &potongan)
{
    QList<qsizetype> hasil;
    hasil.reserve(d.unit.size());
    for (qsizetype i = 0; i < d.unit.size(); ++i) {
        const UnitLegal &u = d.unit.at(i);
        if (akad.cocok(u.dasar.akad()) && cocokCari(u, potongan))
            hasil.append(i);
    }
    return hasil;
}

qsizetype HitungLegal::untuk(SaringBerkas s) const
{
    switch (s) {
    case SaringBerkas::semua:
        return semua;
    case SaringBerkas::belumTersedia:
        return belumTersedia;
    case SaringBerkas::tersedia:
        return tersedia;
    case SaringBerkas::proses:
        return proses;
    case SaringBerkas::belum:
        break;
    }
    return belum;
}

HitungLegal hitungLegal(const DataLegal &d, const QList<qsizetype> &dasar, const std::optional<QString> &jenisId)
{
    HitungLegal h;
    h.semua = dasar.size();
    for (qsizetype i : dasar) {
        const UnitLegal &u = d.unit.at(i);
        bool adaBelumTersedia = false, adaProses = false, adaBelum = false;
        const auto lihat = [&](StatusBerkas s) {
            adaBelumTersedia |= s != StatusBerkas::tersedia;
            adaProses |= s == StatusBerkas::proses;
            adaBelum |= s == StatusBerkas::belum;
        };
        if (jenisId)
            lihat(u.status(*jenisId));
        else
            for (const JenisDokumen &j : d.jenis)
                lihat(u.status(j.id));
        h.belumTersedia += adaBelumTersedia ? 1 : 0;
        h.tersedia += adaBelumTersedia ? 0 : 1;
        h.proses += adaProses ? 1 : 0;
        h.belum += adaBelum ? 1 : 0;
    }
    return h;
}

namespace {

// Sorts by a key worked out once per unit; equal keys keep their order.
template <typename K, typename F> void urutMenurut(QList<qsizetype> &indeks, bool turun, F kunciDari)
{
    std::vector<std::pair<K, qsizetype>> v;
    v.reserve(std::size_t(indeks.size()));
    for (qsizetype i : indeks)
        v.emplace_back(kunciDari(i), i);
    std::stable_sort(v.begin(), v.end(),
                     [turun](const auto &a, const auto &b) { return turun ? b.first < a.first : a.first < b.first; });
    for (std::size_t k = 0; k < v.size(); ++k)
        indeks[qsizetype(k)] = v[k].second;
}

} // namespace

void urutkanLegal(QList<qsizetype> &indeks, const DataLegal &d, const QString &kunci, bool turun)
{
    if (kunci == u"konsumen") {
        urutMenurut<QString>(indeks, turun, [&](qsizetype i) {
            const QString n = d.unit.at(i).dasar.konsumen().toLower();
            return n.isEmpty() ? QString(QChar(0xFFFF)) : n;
        });
    } else if (kunci == u"akad") {
        urutMenurut<qint64>(indeks, turun, [&](qsizetype i) {
            const BerkasUnit &b = d.unit.at(i).dasar;
            if (!b.akad())
                return QDate(9999, 1, 1).toJulianDay();
            const std::optional<QDate> t = b.tanggalAkad();
            return (t ? *t : QDate(1990, 1, 1)).toJulianDay();
        });
    } else if (kunci.startsWith(u"dok-")) {
        const QString lt = kunci.mid(4);
        if (std::none_of(d.jenis.begin(), d.jenis.end(), [&](const JenisDokumen &j) { return j.id == lt; }))
            return;
        urutMenurut<int>(indeks, turun, [&](qsizetype i) {
            switch (d.unit.at(i).status(lt)) {
            case StatusBerkas::belum:
                return 0;
            case StatusBerkas::proses:
                return 1;
            case StatusBerkas::tersedia:
                break;
            }
            return 2;
        });
    }
}

QString teksAkad(const BerkasUnit &dasar)
{
    if (dasar.akad()) {
        if (const std::optional<QDate> t = dasar.tanggalAkad())
            return dmy(*t);
        return QStringLiteral("Sudah akad");
    }
    return dasar.konsumen().isEmpty() ? QStringLiteral("–") : QStringLiteral("Belum akad");
}

} // namespace lotwise
