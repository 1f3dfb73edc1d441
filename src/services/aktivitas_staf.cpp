/*
 * Sums up a staff activity log per person and prepares the result for a table.
 * kelompokkanAktivitas builds the groups, the column lists supply the keys, and nilaiAktivitas
 * maps such a key to the value by which urutkanAktivitas sorts. The remaining functions give the
 * date range and the texts around the table.
 */
#include "services/aktivitas_staf.h"

#include <QHash>

#include <algorithm>

#include "services/log_katalog.h"
#include "utils/format.h"

namespace lotwise {

QList<GrupAktivitas> kelompokkanAktivitas(const QList<EntriLog> &log)
{
    QList<GrupAktivitas> grup;
    // Maps a person's key to a position in grup, not to a pointer, since appending may move the
    // groups in memory.
    QHash<QString, qsizetype> indeks;
    for (const EntriLog &e : log) {
        const QString kunci = kunciPengguna(e);
        auto it = indeks.constFind(kunci);
        if (it == indeks.cend()) {
            // The size before the append is the index of the new group. Name and position come
            // from the person's first entry in the log.
            it = indeks.insert(kunci, grup.size());
            GrupAktivitas g;
            g.kunci = kunci;
            g.nama = namaEntri(e);
            g.jabatan = labelJabatan(e.jabatan);
            grup.append(std::move(g));
        }
        GrupAktivitas &g = grup[*it];
        // Counts each entry, whatever its category, so jumlah can exceed tindak plus input.
        ++g.jumlah;
        switch (kategoriAksi(e.aksi)) {
        case KategoriLog::tindakLanjut:
            ++g.tindak;
            break;
        case KategoriLog::input:
            ++g.input;
            break;
        default:
            break;
        }
        // Keeps the latest time in any log order; entries without a time still count above.
        if (e.waktu && (!g.terakhir || *e.waktu > *g.terakhir))
            g.terakhir = e.waktu;
    }
    // Busiest first; people with equal counts stay in the order in which the log first names them.
    std::stable_sort(grup.begin(), grup.end(),
                     [](const GrupAktivitas &a, const GrupAktivitas &b) { return a.jumlah > b.jumlah; });
    return grup;
}

const QList<KolomAktivitas> &kolomAktivitasLebar()
{
    static const QList<KolomAktivitas> k{
        {QStringLiteral("nama"), QStringLiteral("Nama"), 4, false},
        {QStringLiteral("aktivitas"), QStringLiteral("Aktivitas"), 2, true},
        {QStringLiteral("tindak"), QStringLiteral("Tindak lanjut"), 2, true},
        {QStringLiteral("input"), QStringLiteral("Input data"), 2, true},
        {QStringLiteral("terakhir"), QStringLiteral("Terakhir"), 2, true},
    };
    return k;
}

const QList<KolomAktivitas> &kolomAktivitasSempit()
{
    static const QList<KolomAktivitas> k{
        {QStringLiteral("nama"), QStringLiteral("Nama"), 5, false},
        {QStringLiteral("aktivitas"), QStringLiteral("Aktivitas"), 3, true},
        {QStringLiteral("terakhir"), QStringLiteral("Terakhir"), 3, true},
    };
    return k;
}

// The keys must match those in the column lists. An unknown key, or a missing last time, yields
// the empty value.
NilaiUrut nilaiAktivitas(const GrupAktivitas &g, const QVariant &kolom)
{
    const QString k = kolom.toString();
    if (k == u"nama")
        return g.nama;
    if (k == u"aktivitas")
        return qint64(g.jumlah);
    if (k == u"tindak")
        return qint64(g.tindak);
    if (k == u"input")
        return qint64(g.input);
    if (k == u"terakhir" && g.terakhir)
        return *g.terakhir;
    return std::monostate{};
}

QList<GrupAktivitas> urutkanAktivitas(const QList<GrupAktivitas> &grup, const UrutTabel &urut)
{
    return urutkan(grup, urut, nilaiAktivitas);
}

QString teksTerakhir(const std::optional<QDateTime> &t, QDate hariIni)
{
    if (!t)
        return QStringLiteral("–");
    if (t->date() == hariIni)
        return jam(*t);
    return dmy(t->date()) + u' ' + jam(*t);
}

QString teksRincianAktivitas(const GrupAktivitas &g)
{
    return QString::number(g.tindak) + QStringLiteral(" tindak lanjut · ") + QString::number(g.input) +
           QStringLiteral(" input");
}

// Both ends belong to the range, so seven days reach back six: the 7th gives the 1st to the 7th.
RentangAktivitas rentangAktivitas(bool tujuhHari, QDate hariIni)
{
    return {tujuhHari ? hariIni.addDays(-6) : hariIni, hariIni};
}

// Cuts the first "Exception: ", 11 characters with its space, so "Exception: gagal" becomes
// "gagal".
QString teksGalatAktivitas(const QString &pesan)
{
    QString t = pesan;
    const qsizetype i = t.indexOf(QLatin1String("Exception: "));
    if (i >= 0)
        t.remove(i, 11);
    return t;
}

} // namespace lotwise
