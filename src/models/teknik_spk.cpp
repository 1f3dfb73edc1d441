/*
 * Groups units by work order, sums up each group and sorts the groups for the screen. Grouping
 * comes first, then the screen's order is applied using keys computed once per group, and last the
 * table's column sort, which asks for one value per group and column. The summary is a single pass
 * over a group's units and supplies several of those column values. Units without a work order
 * share one group under the empty text.
 */
#include "models/teknik_spk.h"

#include <QHash>
#include <QSet>

#include "utils/format.h"

namespace lotwise {

namespace {

// The leading run of ASCII digits of a text ("" when it starts otherwise).
QString awalAngka(const QString &teks)
{
    // "0123/A/7" gives "0123", while "A-12" gives an empty text, which later compares as 0.
    qsizetype n = 0;
    while (n < teks.size() && teks.at(n) >= u'0' && teks.at(n) <= u'9')
        ++n;
    return teks.left(n);
}

// A date older than any real update: units without one count as updated on 1 January 1900.
const QDate kTanggalAwal(1900, 1, 1);

std::optional<QDate> updateTertua(const QList<ProgresUnit> &unit)
{
    // Empty only for an empty list. A single unit without an update pulls the whole group back to
    // 1900, and so to the front of the ascending update order.
    std::optional<QDate> tertua;
    for (const ProgresUnit &u : unit) {
        const QDate d = u.tanggal().value_or(kTanggalAwal);
        if (!tertua || d < *tertua)
            tertua = d;
    }
    return tertua;
}

double rataProgres(const QList<ProgresUnit> &unit)
{
    if (unit.isEmpty())
        return 0;
    double jumlah = 0;
    for (const ProgresUnit &u : unit)
        jumlah += u.progres();
    return jumlah / double(unit.size());
}

} // namespace

RingkasSpk RingkasSpk::dari(const QList<ProgresUnit> &unit, const QDate &hariIni)
{
    RingkasSpk r;
    double jumlah = 0;
    QHash<QString, int> hitungMandor;
    // Keeps the foremen in the order they were met, since a QHash has no dependable order and ties
    // are settled by first appearance.
    QStringList urutMandor;
    QSet<QString> clusterAda;
    // Two sets are needed: this one spares repeated title-casing of the same raw name, the other
    // catches different raw names that come out alike.
    QSet<QString> mentahAda;
    QStringList cluster;
    for (const ProgresUnit &u : unit) {
        jumlah += u.progres();
        if (u.status() == StatusBangun::selesai)
            ++r.jumlahSelesai;
        // The only use of hariIni here; the other figures do not depend on the day.
        if (saring::cocok(SaringBangun::mandek, u, hariIni))
            ++r.jumlahMandek;
        const QString &m = u.mandor();
        // A unit without a foreman has no vote, so the main foreman may come from a minority of
        // the units.
        if (!m.isEmpty()) {
            auto it = hitungMandor.find(m);
            if (it == hitungMandor.end()) {
                hitungMandor.insert(m, 1);
                urutMandor.append(m);
            } else {
                ++*it;
            }
        }
        // Title-cased once per distinct written name, not once per unit.
        const QString mentah = u.teks("sprop_cluster");
        if (!mentahAda.contains(mentah)) {
            mentahAda.insert(mentah);
            const QString c = judulKapital(mentah);
            if (!c.isEmpty() && !clusterAda.contains(c)) {
                clusterAda.insert(c);
                cluster.append(c);
            }
        }
        if (const auto d = u.tanggal(); d && (!r.updateTerakhir || *d > *r.updateTerakhir))
            r.updateTerakhir = d;
    }
    if (!unit.isEmpty())
        r.rataProgres = jumlah / double(unit.size());
    // The most frequent foreman; on a tie the one met first, since only a greater count replaces.
    int terbanyak = 0;
    for (const QString &m : std::as_const(urutMandor)) {
        const int n = hitungMandor.value(m);
        if (n > terbanyak) {
            terbanyak = n;
            r.mandorUtama = m;
        }
    }
    r.daftarCluster = cluster.join(QStringLiteral(", "));
    return r;
}

int bandingAwalSpk(const QString &a, const QString &b)
{
    // Compares the leading numbers only: "12/A" follows "3/B", while "12/A" and "12/B" tie and a
    // stable sort leaves them as they were.
    return bandingAngkaTeks(awalAngka(a), awalAngka(b));
}

int jumlahLengkap(const QList<ProgresUnit> &unit, const UjiLengkap &lengkap)
{
    // Without a test the count is 0, the same as for none complete. A caller that must tell the
    // two apart has to check the test itself, as the column value below does.
    if (!lengkap)
        return 0;
    int n = 0;
    for (const ProgresUnit &u : unit)
        if ((*lengkap)(u))
            ++n;
    return n;
}

NilaiUrut nilaiSpk(const GrupUnitSpk &grup, int kolom, const UjiLengkap &lengkap, const QDate &hariIni)
{
    // At least 1, so an empty group gives a share of 0 instead of a division by zero.
    const double n = double(std::max<qsizetype>(grup.unit.size(), 1));
    switch (kolom) {
    case 0:
        // An empty value means absent, and the table sort puts absent values last.
        if (grup.spk.isEmpty())
            return {};
        return TeksAlami{grup.spk.toUpper()};
    case 1: {
        const QString m = RingkasSpk::dari(grup.unit, hariIni).mandorUtama;
        if (m.isEmpty())
            return {};
        return m;
    }
    case 2:
        return rataProgres(grup.unit);
    case 3:
        // A share, not a count: 3 of 4 finished units (0.75) rank above 5 of 10 (0.5).
        return double(RingkasSpk::dari(grup.unit, hariIni).jumlahSelesai) / n;
    case 4:
        // Unknown completeness is absent rather than 0, so it is not mistaken for a group with
        // nothing complete.
        if (!lengkap)
            return {};
        return double(jumlahLengkap(grup.unit, lengkap)) / n;
    case 5:
        if (const auto d = RingkasSpk::dari(grup.unit, hariIni).updateTerakhir)
            return *d;
        return {};
    default:
        return {};
    }
}

QList<GrupUnitSpk> kelompokSpk(const QList<ProgresUnit> &terlihat, UrutBangun urut, const UrutTabel &urutTabel,
                               const UjiLengkap &lengkap, const QDate &hariIni)
{
    QList<GrupUnitSpk> grup;
    QHash<QString, qsizetype> indeks;
    for (const ProgresUnit &u : terlihat) {
        // Reading the work order first fills the unit's derived values, and the copy put into the
        // group carries them along, so they are not worked out again there.
        const QString &spk = u.spk();
        auto it = indeks.constFind(spk);
        if (it == indeks.cend()) {
            indeks.insert(spk, grup.size());
            grup.append(GrupUnitSpk{spk, {u}});
        } else {
            // Units keep the order of the incoming list within their group.
            grup[*it].unit.append(u);
        }
    }

    // The screen's order; the group without a work order always last. Each key is worked out
    // once per group.
    struct Kunci {
        double progres = 0;
        QDate tertua;
    };
    QList<Kunci> kunci;
    kunci.reserve(grup.size());
    for (const GrupUnitSpk &g : std::as_const(grup))
        kunci.append({rataProgres(g.unit), updateTertua(g.unit).value_or(kTanggalAwal)});
    // Positions are sorted instead of the groups, so that kunci and grup stay aligned by original
    // index while comparing.
    QList<qsizetype> posisi(grup.size());
    for (qsizetype i = 0; i < posisi.size(); ++i)
        posisi[i] = i;
    std::stable_sort(posisi.begin(), posisi.end(), [&](qsizetype a, qsizetype b) {
        const bool kosongA = grup.at(a).spk.isEmpty();
        const bool kosongB = grup.at(b).spk.isEmpty();
        // When just one of the two is empty, a goes first exactly if b is the empty one.
        if (kosongA != kosongB)
            return kosongB;
        // Two empty ones must count as equal, as the sort requires of an element compared with
        // itself.
        if (kosongA)
            return false;
        switch (urut) {
        case UrutBangun::progres:
            return kunci.at(a).progres < kunci.at(b).progres;
        case UrutBangun::update:
            return kunci.at(a).tertua < kunci.at(b).tertua;
        case UrutBangun::blok:
            break;
        }
        return bandingAwalSpk(grup.at(a).spk, grup.at(b).spk) < 0;
    });
    QList<GrupUnitSpk> terurut;
    terurut.reserve(grup.size());
    // Each position occurs once, so each group is moved out once. The elements of grup must not be
    // read after this.
    for (qsizetype p : std::as_const(posisi))
        terurut.append(std::move(grup[p]));

    // Being stable, the column sort keeps the screen's order among groups with equal values, so it
    // has to come last.
    return urutkan(terurut, urutTabel,
                   [&](const GrupUnitSpk &g, const QVariant &k) { return nilaiSpk(g, k.toInt(), lengkap, hariIni); });
}

} // namespace lotwise
