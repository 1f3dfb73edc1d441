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

// adaJenis tells whether one document type is chosen. With a type the label names that paper's
// state; without one it speaks of the unit's papers together, matching the two branches of
// cocokStatus.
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
    // A unit without a row for this type counts as belum, the same as a row whose status is empty.
    const auto it = dok.constFind(jenisId);
    return it == dok.cend() ? StatusBerkas::belum : it->status();
}

const BerkasUnit *UnitLegal::berkas(const QString &jenisId) const
{
    const auto it = dok.constFind(jenisId);
    // The pointer leads into the unit's own hash, so it must not be kept across a change to dok,
    // such as the insert in gantiJenis.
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

// _indeks maps a unit id to its position in unit, not to the unit itself. Reordering, inserting or
// removing units makes those positions stale until this has run.
void DataLegal::_indeksUlang()
{
    _indeks.clear();
    _indeks.reserve(unit.size());
    for (qsizetype i = 0; i < unit.size(); ++i)
        _indeks.insert(unit.at(i).id(), i);
}

// Works out everything the filters and sorts read, from the base row and the papers. It needs
// jenis and u.dok filled first, and must run again after either changes. Each field is rebuilt
// from nothing, so repeated runs give the same result.
void DataLegal::_siapkan(UnitLegal &u) const
{
    QString t = u.dasar.teksCari();
    u.statusJenis.clear();
    u.statusJenis.reserve(jenis.size());
    for (const JenisDokumen &j : jenis) {
        const BerkasUnit *b = u.berkas(j.id);
        if (b)
            t += u' ' + b->nomor().toLower();
        // One state is appended per type, paper or not, so statusJenis runs parallel to jenis and
        // one index serves both.
        u.statusJenis.append(b ? b->status() : StatusBerkas::belum);
    }
    u.teksCari = t;
    const QString n = u.dasar.konsumen().toLower();
    // U+FFFF compares after ordinary names, so units without a customer come last in ascending
    // order and first in descending order.
    u.kunciKonsumen = n.isEmpty() ? QString(QChar(0xFFFF)) : n;
    const std::optional<QDate> akad = u.dasar.tanggalAkad();
    // Every unit gets a comparable day number. Ascending, a signed unit without a date
    // (1990-01-01) comes first, then one signed on 2024-05-01, then the unsigned ones
    // (9999-01-01).
    u.kunciAkad = !u.dasar.akad() ? QDate(9999, 1, 1).toJulianDay() : (akad ? *akad : QDate(1990, 1, 1)).toJulianDay();
}

namespace {

// Has three outcomes: std::nullopt when no type is chosen, -1 when the chosen id is not in the
// list, otherwise its position. Callers must keep the first two apart, because no choice means
// looking at all types.
std::optional<qsizetype> indeksJenis(const QList<JenisDokumen> &jenis, const std::optional<QString> &jenisId)
{
    if (!jenisId)
        return std::nullopt;
    for (qsizetype k = 0; k < jenis.size(); ++k)
        if (jenis.at(k).id == *jenisId)
            return k;
    return qsizetype(-1);
}

// The unit's state for the type at index k; a type that is not loaded (-1) counts as none.
StatusBerkas statusKe(const UnitLegal &u, qsizetype k)
{
    return k >= 0 && k < u.statusJenis.size() ? u.statusJenis.at(k) : StatusBerkas::belum;
}

} // namespace

void DataLegal::gantiJenis(const QString &jenisId, const QList<BerkasUnit> &rows)
{
    QList<qsizetype> berubah;
    for (const BerkasUnit &r : rows) {
        const auto it = _indeks.constFind(r.unitId());
        // Rows of unknown units are skipped rather than added, so the positions in _indeks stay
        // valid. Units not named in rows keep the paper they had.
        if (it == _indeks.cend())
            continue;
        unit[*it].dok.insert(jenisId, r);
        berubah.append(*it);
    }
    // Runs after all inserts. A unit with several rows is listed several times here, which only
    // repeats the work; its last row is the paper that stays.
    for (qsizetype i : berubah)
        _siapkan(unit[i]);
}

DataLegal kelompokkanLegal(QList<JenisDokumen> jenis, const QList<QList<BerkasUnit>> &slot)
{
    DataLegal d;
    d.jenis = std::move(jenis);
    // Slot k holds the rows of type k. A type beyond the last slot stays in d.jenis, so its papers
    // read as belum; slots beyond the last type are ignored.
    for (qsizetype k = 0; k < d.jenis.size() && k < slot.size(); ++k) {
        const QString &lt = d.jenis.at(k).id;
        for (const BerkasUnit &r : slot.at(k)) {
            const QString id = r.unitId();
            auto it = d._indeks.constFind(id);
            if (it == d._indeks.cend()) {
                // The size before the append is the position the new unit will take: with two
                // units present the third is indexed at 2. The insert must therefore precede the
                // append.
                it = d._indeks.insert(id, d.unit.size());
                UnitLegal baru;
                baru.dasar = r;
                d.unit.append(std::move(baru));
            }
            // If a slot repeats a unit, the later row replaces the paper, while dasar stays the
            // first row met.
            d.unit[*it].dok.insert(lt, r);
        }
    }
    // Waits until all slots are read, because a unit's states and search text draw on its papers
    // of every type.
    for (UnitLegal &u : d.unit)
        d._siapkan(u);
    return d;
}

QStringList potonganCari(const QString &cari)
{
    static const QRegularExpression spasi(QStringLiteral("\\s+"));
    // "  Blok A1 " gives "blok" and "a1". Blank input gives an empty list, which cocokCari lets
    // every unit pass.
    return cari.toLower().split(spasi, Qt::SkipEmptyParts);
}

bool cocokCari(const UnitLegal &u, const QStringList &potongan)
{
    // Every piece must occur somewhere in the text, in whatever order, and part of a word is
    // enough.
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
    // Tests whether a type was chosen, not its position, so index 0 enters too. A chosen type that
    // is not loaded gives -1, which statusKe reads as belum: every unit then passes belumTersedia
    // and belum, and none passes tersedia or proses.
    if (const std::optional<qsizetype> k = indeksJenis(jenis, jenisId)) {
        const StatusBerkas st = statusKe(u, *k);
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
    const qsizetype n = std::min(jenis.size(), u.statusJenis.size());
    // With sama true it asks whether some type has state x, with false whether some type differs
    // from x. For the states tersedia and proses, the filters belumTersedia and proses match,
    // while tersedia and belum do not.
    const auto ada = [&](StatusBerkas x, bool sama) {
        for (qsizetype k = 0; k < n; ++k)
            if ((u.statusJenis.at(k) == x) == sama)
                return true;
        return false;
    };
    switch (s) {
    case SaringBerkas::belumTersedia:
        return ada(StatusBerkas::tersedia, false);
    case SaringBerkas::tersedia:
        // Complete means that no paper differs from tersedia, which also holds for a unit when no
        // types are loaded.
        return !ada(StatusBerkas::tersedia, false);
    case SaringBerkas::proses:
        return ada(StatusBerkas::proses, true);
    case SaringBerkas::belum:
        return ada(StatusBerkas::belum, true);
    case SaringBerkas::semua:
        break;
    }
    return true;
}

// Returns positions in d.unit, ascending. The status filter is left out on purpose of the result's
// use in hitungLegal, which needs the units of every status to count each choice.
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
    const std::optional<qsizetype> k = indeksJenis(d.jenis, jenisId);
    for (qsizetype i : dasar) {
        const UnitLegal &u = d.unit.at(i);
        bool adaBelumTersedia = false, adaProses = false, adaBelum = false;
        // Gathers flags over the types looked at, so a unit adds at most one to each count however
        // many papers share a state.
        const auto lihat = [&](StatusBerkas s) {
            adaBelumTersedia |= s != StatusBerkas::tersedia;
            adaProses |= s == StatusBerkas::proses;
            adaBelum |= s == StatusBerkas::belum;
        };
        if (k)
            lihat(statusKe(u, *k));
        else
            for (qsizetype x = 0; x < d.jenis.size() && x < u.statusJenis.size(); ++x)
                lihat(u.statusJenis.at(x));
        // The counts overlap. A unit with one paper in process and one missing adds to
        // belumTersedia, proses and belum alike. Only belumTersedia and tersedia exclude each
        // other and add up to semua.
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
    // Descending order swaps the operands instead of reversing the result, so ties keep their
    // earlier order both ways: a=1, b=2, c=1 gives b, a, c.
    std::stable_sort(v.begin(), v.end(),
                     [turun](const auto &a, const auto &b) { return turun ? b.first < a.first : a.first < b.first; });
    for (std::size_t k = 0; k < v.size(); ++k)
        indeks[qsizetype(k)] = v[k].second;
}

} // namespace

void urutkanLegal(QList<qsizetype> &indeks, const DataLegal &d, const QString &kunci, bool turun)
{
    if (kunci == u"konsumen") {
        urutMenurut<QString>(indeks, turun, [&](qsizetype i) { return d.unit.at(i).kunciKonsumen; });
    } else if (kunci == u"akad") {
        urutMenurut<qint64>(indeks, turun, [&](qsizetype i) { return d.unit.at(i).kunciAkad; });
    } else if (kunci.startsWith(u"dok-")) {
        // The text after "dok-" is the type id. Dereferencing is valid because indeksJenis returns
        // an empty optional only when it gets no id. A type not in the list gives -1 and leaves
        // the order untouched, as an unknown key does.
        const qsizetype k = *indeksJenis(d.jenis, kunci.mid(4));
        if (k < 0)
            return;
        // The ranks run from missing to available, the reverse of the order in which StatusBerkas
        // declares its states, so casting the enum would turn the sort round.
        urutMenurut<int>(indeks, turun, [&](qsizetype i) {
            switch (statusKe(d.unit.at(i), k)) {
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
    // An unsigned unit without a customer shows a dash, since there is nobody whose signing is
    // awaited.
    return dasar.konsumen().isEmpty() ? QStringLiteral("–") : QStringLiteral("Belum akad");
}

} // namespace lotwise
