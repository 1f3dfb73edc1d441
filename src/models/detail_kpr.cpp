/*
 * Turns one mortgage file into the texts of its detail view: the heading line, the facts box,
 * whether a bank can still be set, and the notice for a file without steps. Each function reads
 * only the file it is given and keeps nothing between calls.
 */
#include "models/detail_kpr.h"

#include "utils/format.h"

namespace lotwise::kpr {

namespace {

QString atauStrip(const QString &nilai)
{
    return nilai.isEmpty() ? QStringLiteral("–") : nilai;
}

// A missing date gives an empty text, which atauStrip() then shows as a dash in the facts box.
QString tanggal(const std::optional<QDateTime> &t)
{
    return t ? dmy(t->date()) : QString();
}

} // namespace

QString kepalaDetail(const ProsesKpr &file)
{
    QStringList ada;
    // Empty parts are dropped before joining, so no separator is left dangling: without a cluster,
    // "A1" and "36/72" give "A1 · 36/72".
    for (const QString &b : {file.blok(), judulKapital(file.cluster()), file.tipe()})
        if (!b.isEmpty())
            ada << b;
    return ada.join(QStringLiteral(" · "));
}

QList<FaktaKpr> faktaDetail(const ProsesKpr &file)
{
    return {
        {QStringLiteral("PPJB"), atauStrip(file.ppjb())},
        {QStringLiteral("Bank KPR"), atauStrip(file.bank())},
        {QStringLiteral("Marketing"), atauStrip(judulKapital(file.marketing()))},
        {QStringLiteral("Tgl booking"), atauStrip(tanggal(file.tanggalBooking()))},
        {QStringLiteral("Update terakhir"), atauStrip(tanggal(file.updateTerakhir()))},
    };
}

bool bisaIsiBank(const ProsesKpr &file)
{
    return file.bank().isEmpty();
}

QString pemberitahuanTanpaTahap(const ProsesKpr &file)
{
    // An empty result tells the caller there is nothing to show.
    if (!file.langkah().isEmpty())
        return {};
    const QString bank = file.bank().isEmpty() ? QStringLiteral("yang dipilih") : file.bank();
    return QStringLiteral("Kavera belum mengirim tahapan proses KPR untuk unit ini, jadi prosesnya belum bisa "
                          "di-update. Biasanya karena tahapan KPR untuk bank ") +
           bank +
           QStringLiteral(" belum diatur di proyek ini. Minta admin/IT mengatur tahapan proses KPR untuk bank "
                          "tersebut di Kavera.");
}

} // namespace lotwise::kpr
