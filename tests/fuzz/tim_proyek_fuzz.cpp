// The project teams: each object of a fuzzed JSON value (an answer with its rows under
// proyek_team, or a row itself) is read as teams. Every project and member id is non-empty and
// held once, each member found by the membership test, no more members than rows, and the same
// rows read twice give the same teams.

#include "fuzz_umum.h"

#include "models/baris.h"
#include "models/tim_proyek.h"

#include <QSet>

namespace {

using namespace lotwise;

void periksa(const QList<Baris> &rows)
{
    const TimProyek tim = TimProyek::dariBaris(rows);
    LOTWISE_FUZZ_PASTI(tim.isEmpty() == tim.proyek().isEmpty());
    QSet<QString> proyek;
    qsizetype jumlah = 0;
    for (const QString &p : tim.proyek()) {
        LOTWISE_FUZZ_PASTI(!p.isEmpty() && tim.adaTim(p));
        LOTWISE_FUZZ_PASTI(!proyek.contains(p));
        proyek.insert(p);
        const QStringList anggota = tim.anggota(p);
        LOTWISE_FUZZ_PASTI(!anggota.isEmpty());
        QSet<QString> ada;
        for (const QString &k : anggota) {
            LOTWISE_FUZZ_PASTI(!k.isEmpty() && !ada.contains(k) && tim.anggotaDari(p, k));
            ada.insert(k);
        }
        jumlah += anggota.size();
    }
    LOTWISE_FUZZ_PASTI(jumlah <= rows.size());
    LOTWISE_FUZZ_PASTI(!tim.adaTim(QString()) && tim.anggota(QString()).isEmpty());
    LOTWISE_FUZZ_PASTI(TimProyek::dariBaris(rows) == tim);
}

void bacaObjek(const boost::json::object &o)
{
    const Baris jawaban = Baris::dari(o);
    periksa({jawaban});
    try {
        periksa(kavera::barisDaftar(jawaban, QStringLiteral("proyek_team")));
    } catch (const DataTidakValid &) {
        // A list that is no list of objects: the read fails before the teams are made.
    }
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    lotwise::fuzz::setiapObjek(data, size, bacaObjek);
    return 0;
}
