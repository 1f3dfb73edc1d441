/*
 * Sorts mortgage files into follow-up groups and supplies the texts and search that go with them.
 * kelompokKpr reads a file's status, next step and bank, gathers four lists, orders two of them
 * and returns them all; kelompokTerisi can then drop the empty ones. For searching, kataCariTL
 * cuts the input into words once and cocokCariTL tests those words against one file at a time. The
 * only state kept between calls is constant tables and a pattern, built on first use.
 */
#include "models/grup_tl.h"
#include "models/tahap_kpr.h"

#include <QRegularExpression>

#include <algorithm>

namespace lotwise {

const QList<GrupTL> &daftarGrupTL()
{
    // kelompokKpr writes the same order out by hand in its return, so a new or moved group has to
    // be changed in both places.
    static const QList<GrupTL> semua{GrupTL::telat, GrupTL::belum, GrupTL::akad, GrupTL::bank};
    return semua;
}

QString idGrupTL(GrupTL grup)
{
    switch (grup) {
    case GrupTL::telat:
        return QStringLiteral("telat");
    case GrupTL::belum:
        return QStringLiteral("belum");
    case GrupTL::akad:
        return QStringLiteral("akad");
    case GrupTL::bank:
        return QStringLiteral("bank");
    }
    return {};
}

QString judulGrupTL(GrupTL grup)
{
    switch (grup) {
    case GrupTL::telat:
        return QStringLiteral("Tindak lanjuti KPR terlambat");
    case GrupTL::belum:
        return QStringLiteral("Mulai proses unit baru");
    case GrupTL::akad:
        return QStringLiteral("Siapkan akad");
    case GrupTL::bank:
        return QStringLiteral("Lengkapi bank KPR");
    }
    return {};
}

const QStringList &alasanGrupTL(GrupTL grup)
{
    // These lists are static because the function returns a reference, which must stay valid after
    // the call.
    static const QStringList telat{
        QStringLiteral("Menunggu proses dari bank"), QStringLiteral("Berkas konsumen belum lengkap"),
        QStringLiteral("Konsumen belum bisa dihubungi"), QStringLiteral("Menunggu jadwal dari bank"),
        QStringLiteral("Sudah selesai, belum diinput")};
    static const QStringList belum{
        QStringLiteral("Konsumen belum menyerahkan berkas"), QStringLiteral("Menunggu pilihan bank"),
        QStringLiteral("Konsumen belum bisa dihubungi"), QStringLiteral("Masih pertimbangan cara bayar")};
    static const QStringList akad{QStringLiteral("Menunggu jadwal akad dari bank"),
                                  QStringLiteral("Menunggu kesiapan konsumen"),
                                  QStringLiteral("Unit belum siap serah terima"), QStringLiteral("Sudah dijadwalkan")};
    static const QStringList bank{
        QStringLiteral("Konsumen belum memilih bank"), QStringLiteral("Menunggu keputusan bank"),
        QStringLiteral("Berkas belum diajukan ke bank"), QStringLiteral("Sudah dipilih, belum diinput")};
    switch (grup) {
    case GrupTL::telat:
        return telat;
    case GrupTL::belum:
        return belum;
    case GrupTL::akad:
        return akad;
    // Leaves the switch instead of returning, so that the function ends on a real list: a
    // reference cannot stand for "nothing".
    case GrupTL::bank:
        break;
    }
    return bank;
}

namespace {

// The sort key of a late file. The 0 for a file without a next step puts it after files with
// positive days and before those with negative ones.
qint64 selisihBerikut(const ProsesKpr &f)
{
    const std::optional<TahapKpr> t = f.tahapBerikut();
    return t ? t->selisihHari() : 0;
}

} // namespace

QList<KelompokTL> kelompokKpr(const std::optional<QList<ProsesKpr>> &file)
{
    // These stay empty when there is no file list, and the return still yields all four groups.
    QList<ProsesKpr> telat, belum, akad, bank;
    if (file) {
        for (const ProsesKpr &f : *file) {
            const StatusKpr s = f.status();
            // Separate tests rather than an else chain, since one file may belong to two groups: a
            // late file with no bank goes into telat and bank, and one in process with the signing
            // next and no bank goes into akad and bank.
            if (s == StatusKpr::telat)
                telat.append(f);
            if (s == StatusKpr::belum)
                belum.append(f);
            if (s == StatusKpr::proses) {
                const std::optional<TahapKpr> t = f.tahapBerikut();
                if (t && t->id() == QStringView(kpr::kAkad))
                    akad.append(f);
            }
            if (s != StatusKpr::akad && s != StatusKpr::belum && f.bank().isEmpty())
                bank.append(f);
        }
        // Each key worked out once: the next step and the booking date are looked up per file.
        QList<std::pair<qint64, ProsesKpr>> t;
        t.reserve(telat.size());
        for (const ProsesKpr &f : std::as_const(telat))
            t.append({selisihBerikut(f), f});
        // Stable, so files with equal days keep their received order: 3, 12, 3 becomes 12, 3, 3.
        // The comparison must stay strict, as the sort requires; >= would break it.
        std::stable_sort(t.begin(), t.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        // The list is refilled from the sorted pairs; without clearing it, its files would appear
        // twice.
        telat.clear();
        for (const auto &[_, f] : std::as_const(t))
            telat.append(f);

        QList<std::pair<std::optional<QDateTime>, ProsesKpr>> b;
        b.reserve(belum.size());
        for (const ProsesKpr &f : std::as_const(belum))
            b.append({f.tanggalBooking(), f});
        std::stable_sort(b.begin(), b.end(), [](const auto &x, const auto &y) {
            // With a date missing on either side, x goes first only if it alone has one. Two
            // undated files compare as equal and keep their order, and the dereference below is
            // reached only when both dates exist.
            if (!x.first || !y.first)
                return x.first.has_value() && !y.first.has_value();
            return *x.first > *y.first;
        });
        belum.clear();
        for (const auto &[_, f] : std::as_const(b))
            belum.append(f);
    }
    return {{GrupTL::telat, telat}, {GrupTL::belum, belum}, {GrupTL::akad, akad}, {GrupTL::bank, bank}};
}

QList<KelompokTL> kelompokTerisi(const QList<KelompokTL> &kelompok)
{
    QList<KelompokTL> hasil;
    for (const KelompokTL &k : kelompok)
        if (!k.second.isEmpty())
            hasil.append(k);
    return hasil;
}

QString keteranganUnit(const ProsesKpr &file)
{
    QStringList bagian;
    const QString blok = file.blok();
    if (!blok.isEmpty())
        bagian << blok;
    if (const std::optional<TahapKpr> t = file.tahapBerikut()) {
        bagian << kpr::namaTahap(t->nama());
        if (t->telat())
            bagian << QString::number(t->selisihHari()) + u'/' + QString::number(t->targetHari()) +
                          QStringLiteral(" hari");
    }
    return bagian.join(QStringLiteral(" · "));
}

QStringList kataCariTL(const QString &cari)
{
    static const QRegularExpression spasi(QStringLiteral("\\s+"));
    // Dropping empty parts means outer blanks yield no words: "  Budi  A1 " gives "budi" and "a1",
    // and a search of blanks alone gives an empty list, which cocokCariTL treats as a match.
    return cari.toLower().split(spasi, Qt::SkipEmptyParts);
}

bool cocokCariTL(const ProsesKpr &file, const QStringList &kata)
{
    if (kata.isEmpty())
        return true;
    const QString teks = file.teksCari();
    // Words match as substrings in any order, so "a1" also finds "a12". The comparison heeds
    // letter case, so the words should come from kataCariTL, which lowers them.
    return std::all_of(kata.cbegin(), kata.cend(), [&](const QString &k) { return teks.contains(k); });
}

QString teksKemajuanTL(qsizetype sudah, qsizetype total)
{
    return QString::number(sudah) + QStringLiteral(" dari ") + QString::number(total) + QStringLiteral(" sudah dicek");
}

QString teksKepalaGrupTL(GrupTL grup, qsizetype sudah, qsizetype jumlah)
{
    return judulGrupTL(grup).toUpper() + QStringLiteral("  ·  ") + QString::number(sudah) + u'/' +
           QString::number(jumlah);
}

std::optional<QString> teksLihatSemuaTL(qsizetype jumlah)
{
    // The limit itself still fits: 4 files give nothing, 5 give "Lihat semua 5 unit".
    if (jumlah <= kBarisDaftarTL)
        return std::nullopt;
    return QStringLiteral("Lihat semua ") + QString::number(jumlah) + QStringLiteral(" unit");
}

} // namespace lotwise
