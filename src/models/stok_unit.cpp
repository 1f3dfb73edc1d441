/*
 * Filters, counts, sorts and groups stock units for a page, and checks the texts typed into a unit
 * form. The page's path starts in cocokkan, which gives positions in the unit list; hitung counts
 * those, while tampilkan narrows the same positions by status and sorts them, ready for
 * kelompokCluster. Positions are plain indexes, so each step has to get the same unit list, in the
 * same order, as cocokkan read. The form's checks return a message to show, or no value when the
 * input is accepted.
 */
#include "models/stok_unit.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

#include "utils/format.h"
#include "utils/hitung.h"

namespace lotwise::stok_unit {

namespace {

// Goes through isi so that the placeholders "-" and "0" count as no subcategory in the filter, the
// sort key and the list of names alike.
QString subkategori(const UnitStok &u)
{
    return isi(u.teks("subkategori_nama"));
}

// x with d decimals, the decimal point as a comma.
QString desimal(double x)
{
    // Whole numbers and those from 100 up get no decimals, others get two: 250 gives "250", 1.5
    // gives "1,50".
    const int d = (x >= 100 || x == std::floor(x)) ? 0 : 2;
    QString t = QString::number(x, 'f', d);
    t.replace(u'.', u',');
    return t;
}

} // namespace

QStringList kataCari(const QString &cari)
{
    // Static, so the pattern is compiled once and not on each search.
    static const QRegularExpression kSpasi(QStringLiteral("\\s+"));
    // Skipping empty parts means a blank search gives no words at all, and "  Melati A1 " gives
    // "melati" and "a1".
    return cari.toLower().split(kSpasi, Qt::SkipEmptyParts);
}

// The filters that are set must all pass, and an unset one is skipped. Cluster and subcategory are
// compared exactly, case included.
bool cocok(const UnitStok &u, const SaringStok &s, const QStringList &kata)
{
    if (s.cluster && u.teks("sprop_cluster") != *s.cluster)
        return false;
    if (s.subkategori && subkategori(u) != *s.subkategori)
        return false;
    if (s.tag) {
        const QList<TagStok> tags = u.tags();
        if (!tags.contains(*s.tag))
            return false;
    }
    const QString &teks = u.teksCari();
    // Each word has to occur somewhere in the text, in any order and also inside a longer word.
    // With no words all_of is true, so an empty search lets the unit through. The test is
    // case-sensitive and the words are lower-case, so it relies on teksCari being lower-case too.
    return std::all_of(kata.begin(), kata.end(), [&](const QString &k) { return teks.contains(k); });
}

QList<qsizetype> cocokkan(const QList<UnitStok> &unit, const SaringStok &s)
{
    // Split once here rather than per unit, as the words are the same for the whole list.
    const QStringList kata = kataCari(s.cari);
    QList<qsizetype> h;
    h.reserve(unit.size());
    for (qsizetype i = 0; i < unit.size(); ++i)
        if (cocok(unit.at(i), s, kata))
            h.append(i);
    return h;
}

// The status filter is applied here and not in cocok, so that choosing a status changes the rows
// shown but not the counts hitung makes from `cocok`.
QList<qsizetype> tampilkan(const QList<UnitStok> &unit, const QList<qsizetype> &cocok, const SaringStok &s)
{
    QList<qsizetype> h;
    h.reserve(cocok.size());
    for (qsizetype i : cocok)
        if (!s.status || unit.at(i).teks("prop_status") == *s.status)
            h.append(i);
    // Kavera lists units in its own order (A10 before A2); the page shows cluster, then block,
    // both in natural order.
    std::stable_sort(h.begin(), h.end(), [&unit](qsizetype a, qsizetype b) {
        const UnitStok &ua = unit.at(a);
        const UnitStok &ub = unit.at(b);
        if (const int c = bandingBlok(ua.teks("sprop_cluster"), ub.teks("sprop_cluster")); c != 0)
            return c < 0;
        return bandingBlok(ua.blok(), ub.blok()) < 0;
    });
    return h;
}

// `total` can exceed the sum of `perStatus`: a unit whose code is not in `status` is counted in
// the total but in no slot.
HitungStok hitung(const QList<UnitStok> &unit, const QList<qsizetype> &cocok, const QList<StatusStok> &status)
{
    HitungStok n;
    n.total = cocok.size();
    n.perStatus.fill(0, status.size());
    QHash<QString, qsizetype> posisi;
    // Runs backwards because insert overwrites: if an id stands at positions 1 and 3, 3 goes in
    // first and 1 replaces it, so the first position wins, as it does in nilai.
    for (qsizetype k = status.size() - 1; k >= 0; --k)
        posisi.insert(status.at(k).id, k);
    QSet<QString> cluster;
    for (qsizetype i : cocok) {
        const UnitStok &u = unit.at(i);
        cluster.insert(u.teks("sprop_cluster"));
        const QString kode = u.teks("prop_status");
        if (const auto p = posisi.constFind(kode); p != posisi.cend())
            ++n.perStatus[*p];
        // Availability is tested on the code itself, so these two figures are right even when
        // `status` is empty.
        if (kode == u"0") {
            ++n.jumlahTersedia;
            // Prices come from outside: the sum saturates rather than wrapping.
            n.nilaiTersedia = tambahAman(n.nilaiTersedia, u.harga());
        }
    }
    n.cluster = cluster.size();
    return n;
}

// The limits are tested from the top down: 1,500,000,000 gives "Rp 1,50 M" and 2,500,000 gives "Rp
// 2,50 jt". Negative amounts fall under the second test and are written in full by rupiah.
QString ringkasRupiah(qint64 a)
{
    if (a >= 1'000'000'000)
        return QStringLiteral("Rp ") + desimal(double(a) / 1e9) + QStringLiteral(" M");
    if (a < 1'000'000)
        return rupiah(a);
    return QStringLiteral("Rp ") + desimal(double(a) / 1e6) + QStringLiteral(" jt");
}

NilaiUrut nilai(const UnitStok &u, int kolom, const QList<StatusStok> &status)
{
    switch (kolom) {
    case 0:
        return TeksAlami{u.blok().toUpper()};
    // Statuses sort by their place in the list given, not by code or name. An unknown code gets -1
    // and so a key below all the known ones.
    case 1: {
        const QString kode = u.teks("prop_status");
        for (qsizetype k = 0; k < status.size(); ++k)
            if (status.at(k).id == kode)
                return qint64(k);
        return qint64(-1);
    }
    case 2: {
        const QList<TagStok> tags = u.tags();
        if (!tags.isEmpty())
            return TeksAlami{tags.first().judul.toUpper()};
        const QString sub = subkategori(u);
        if (!sub.isEmpty())
            return TeksAlami{sub.toUpper()};
        return std::monostate{};
    }
    case 3: {
        const double lt = u.luasTanah();
        // NaN has no order against other numbers and would break the comparison a sort depends on,
        // so a value that is not finite becomes 0.
        return std::isfinite(lt) ? lt : 0.0;
    }
    case 4:
        // A price of 0 is treated as no price, not as the lowest one.
        if (const qint64 h = u.harga(); h != 0)
            return h;
        return std::monostate{};
    default:
        return std::monostate{};
    }
}

// `posisi` maps a cluster name to its index in `grup`. The indexes hold while groups are only
// appended, so the sort has to wait until all units are placed. Names differing only in case form
// separate groups, which compare as equal and stay in the order first met.
QList<GrupCluster> kelompokCluster(const QList<UnitStok> &unit, const QList<qsizetype> &tampil)
{
    QList<GrupCluster> grup;
    QHash<QString, qsizetype> posisi;
    for (qsizetype i : tampil) {
        const QString c = unit.at(i).teks("sprop_cluster");
        auto p = posisi.constFind(c);
        if (p == posisi.cend()) {
            p = posisi.insert(c, grup.size());
            grup.append(GrupCluster{c, {}});
        }
        grup[*p].unit.append(i);
    }
    std::stable_sort(grup.begin(), grup.end(),
                     [](const GrupCluster &a, const GrupCluster &b) { return bandingBlok(a.nama, b.nama) < 0; });
    return grup;
}

QList<std::pair<QString, qsizetype>> daftarCluster(const QList<UnitStok> &unit)
{
    QHash<QString, qsizetype> n;
    for (const UnitStok &u : unit)
        if (const QString c = u.teks("sprop_cluster"); !c.isEmpty())
            ++n[c];
    QList<std::pair<QString, qsizetype>> h;
    for (auto it = n.cbegin(); it != n.cend(); ++it)
        h.append({it.key(), it.value()});
    std::sort(h.begin(), h.end(), [](const auto &a, const auto &b) {
        const int c = bandingBlok(a.first, b.first);
        // bandingBlok gives 0 for "Melati" and "MELATI", which are separate keys here. The exact
        // comparison settles their order, which would otherwise depend on the arbitrary order of
        // the hash.
        return c != 0 ? c < 0 : a.first < b.first;
    });
    return h;
}

QList<std::pair<QString, qsizetype>> daftarSubkategori(const QList<UnitStok> &unit)
{
    QHash<QString, qsizetype> n;
    for (const UnitStok &u : unit)
        if (const QString s = subkategori(u); !s.isEmpty())
            ++n[s];
    QList<std::pair<QString, qsizetype>> h;
    for (auto it = n.cbegin(); it != n.cend(); ++it)
        h.append({it.key(), it.value()});
    std::sort(h.begin(), h.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return h;
}

QList<std::pair<TagStok, qsizetype>> daftarTag(const QList<UnitStok> &unit)
{
    QHash<QString, qsizetype> posisi;
    QList<std::pair<TagStok, qsizetype>> h;
    for (const UnitStok &u : unit) {
        // Fresh for each unit: a tag listed twice on one unit adds 1 to its count, not 2.
        QSet<QString> dihitung;
        for (const TagStok &t : u.tags()) {
            if (dihitung.contains(t.id))
                continue;
            dihitung.insert(t.id);
            auto p = posisi.constFind(t.id);
            if (p == posisi.cend()) {
                // The size is read before the append, so it is the index the new entry is about to
                // get.
                p = posisi.insert(t.id, h.size());
                h.append({t, 0});
            }
            ++h[*p].second;
        }
    }
    std::stable_sort(h.begin(), h.end(),
                     [](const auto &a, const auto &b) { return bandingBlok(a.first.judul, b.first.judul) < 0; });
    return h;
}

// ---- the unit form

QString isi(const QString &teks)
{
    const QString t = teks.trimmed();
    // Only the whole text counts as a placeholder: " - " becomes empty, while "A-1" and "00" are
    // kept. The text comes back trimmed.
    return (t == u"-" || t == u"0") ? QString() : t;
}

QString teksLuasEdit(double n)
{
    if (!std::isfinite(n) || n <= 0)
        return QString();
    // The upper bound keeps the conversion to qint64 within its range.
    if (n == std::floor(n) && n < 1e15)
        return QString::number(qint64(n));
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 is written as 0.3.
    return QString::number(n, 'g', 15);
}

std::optional<QString> cekLuas(const QString &teks)
{
    const QString t = teks.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Wajib diisi");
    bool ok = false;
    const double n = QString(t).replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(n) || n <= 0)
        return QStringLiteral("Angka lebih dari 0");
    return std::nullopt;
}

QStringList namaCluster(const QStringList &kavera, const QList<UnitStok> &unit)
{
    QStringList h;
    QSet<QString> ada;
    const auto tambah = [&](const QString &nama) {
        const QString n = nama.trimmed();
        if (!n.isEmpty() && !ada.contains(n)) {
            ada.insert(n);
            h.append(n);
        }
    };
    // Kavera's names go in first, so where a unit's spelling differs only in case, the stable sort
    // keeps Kavera's ahead of it.
    for (const QString &n : kavera)
        tambah(n);
    for (const UnitStok &u : unit)
        tambah(u.teks("sprop_cluster"));
    std::stable_sort(h.begin(), h.end(), [](const QString &a, const QString &b) { return bandingBlok(a, b) < 0; });
    return h;
}

QList<TagStok> tagDikenal(const QList<UnitStok> &unit, const std::optional<UnitStok> &diubah)
{
    QList<TagStok> h;
    QSet<QString> ada;
    const auto tambah = [&](const UnitStok &u) {
        for (const TagStok &t : u.tags())
            if (!ada.contains(t.id)) {
                ada.insert(t.id);
                h.append(t);
            }
    };
    for (const UnitStok &u : unit)
        tambah(u);
    // Added last, so for an id the loaded units already have, their title is kept. The edited unit
    // only contributes tags that no loaded unit carries.
    if (diubah)
        tambah(*diubah);
    std::stable_sort(h.begin(), h.end(),
                     [](const TagStok &a, const TagStok &b) { return bandingBlok(a.judul, b.judul) < 0; });
    return h;
}

QStringList pilihanTipe(const QList<PilihanUnit> &tipe, const QString &dipilih)
{
    QStringList h;
    for (const PilihanUnit &p : tipe)
        h.append(p.label);
    // Keeps the current type selectable when the loaded list lacks it. The comparison is exact, so
    // another spelling is added as a choice of its own.
    if (!dipilih.isEmpty() && !h.contains(dipilih))
        h.append(dipilih);
    return h;
}

std::optional<QString> cekDuplikat(const QList<UnitStok> &unit, const QString &cluster, const QString &blok,
                                   const std::optional<QString> &idDiubah)
{
    const QString c = cluster.trimmed().toUpper();
    const QString b = blok.trimmed().toUpper();
    for (const UnitStok &u : unit) {
        // Without this an edited unit that keeps its block would be reported as a duplicate of
        // itself. A new unit passes no id and is checked against all.
        if (idDiubah && u.id() == *idDiubah)
            continue;
        // Whole texts are compared, so "a-01" clashes with "A-01" but "A-1" does not.
        if (u.teks("sprop_cluster").toUpper() == c && u.blok().toUpper() == b)
            return QStringLiteral("Blok %1 di cluster %2 sudah ada.").arg(b, judulKapital(c));
    }
    return std::nullopt;
}

} // namespace lotwise::stok_unit
