// The employee rows of the alarm settings page: each object of a fuzzed JSON value (an answer
// with its rows under list_data, or a row itself) is read into the people the pickers offer and
// their job titles. Every person offered has an id and a name and a title entry, the list is in
// name order, no title has blanks at its ends; the picker over them lists each
// person at most once, keeps its matches first, and gives back only people it was given.

#include "fuzz_umum.h"

#include "models/baris.h"
#include "services/pengaturan_alarm.h"

#include <QSet>

namespace {

using namespace lotwise;

void periksa(const QList<Baris> &rows)
{
    const auto [orang, jabatan] = pengaturan_alarm::bacaKaryawan(rows);
    LOTWISE_FUZZ_PASTI(orang.size() <= rows.size() && jabatan.size() <= rows.size());
    for (qsizetype i = 0; i < orang.size(); ++i) {
        const OrangAlarm &o = orang[i];
        LOTWISE_FUZZ_PASTI(!o.id.isEmpty() && !o.nama.isEmpty() && o.nama == o.nama.trimmed());
        LOTWISE_FUZZ_PASTI(!o.divisi && jabatan.contains(o.id));
        if (i > 0)
            LOTWISE_FUZZ_PASTI(orang[i - 1].nama.toLower() <= o.nama.toLower());
    }
    for (const QString &j : jabatan)
        LOTWISE_FUZZ_PASTI(j == j.trimmed());

    DaftarPilihOrang::Masukan m;
    m.kandidat = orang;
    m.jabatan = jabatan;
    m.cocok = [](const QString &s) { return divisi_alarm::cocok(DivisiAlarm::teknik, s); };
    if (!orang.isEmpty())
        m.terpilih = {orang.first(), OrangAlarm{QStringLiteral("lain"), QStringLiteral("Lain"), DivisiAlarm::kpr}};
    DaftarPilihOrang d(m);
    for (bool semua : {false, true}) {
        const QString cari = orang.isEmpty() ? QString() : orang.last().nama.left(3);
        const QList<int> tampil = d.saring(cari, semua);
        bool cocok = true;
        for (int i : tampil) {
            LOTWISE_FUZZ_PASTI(i >= 0 && i < d.entri().size());
            if (!d.entri()[i].cocok)
                cocok = false;
            else
                LOTWISE_FUZZ_PASTI(cocok);
        }
    }
    QSet<QString> diberi;
    for (const OrangAlarm &o : m.kandidat + m.terpilih)
        diberi.insert(o.id);
    QSet<QString> ada;
    for (const OrangAlarm &o : d.hasil()) {
        LOTWISE_FUZZ_PASTI(diberi.contains(o.id) && !ada.contains(o.id));
        ada.insert(o.id);
    }
}

void bacaObjek(const boost::json::object &o)
{
    const Baris jawaban = Baris::dari(o);
    periksa({jawaban});
    try {
        periksa(kavera::barisDaftar(jawaban, QStringLiteral("list_data")));
    } catch (const DataTidakValid &) {
        // A list that is no list of objects: the read fails before any row is taken.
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
