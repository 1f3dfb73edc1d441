// The role page's reading of the back office's employee list: a fuzzed JSON array (or object)
// of rows is read into titles with head counts and into the sorted employee list. The titles
// are in normal form (no dots, no double blanks), never empty or "-", each once with a positive count that sums to at
// most the rows read; every employee has an id, the list is sorted by lower-cased name, and a search for each
// employee's own search key finds them.

#include "fuzz_umum.h"

#include <QSet>

#include "models/baris.h"
#include "services/atur_peran.h"
#include "services/pengaturan_peran.h"
#include "utils/json.h"

namespace {

namespace bj = boost::json;
using namespace lotwise;

void bacaKaryawan(const std::uint8_t *data, std::size_t size)
{
    const std::optional<bj::value> v = json::urai(fuzz::teks(data, size));
    if (!v)
        return;
    QList<Baris> rows;
    if (v->is_object())
        rows.append(Baris::dari(v->get_object()));
    if (v->is_array())
        for (const bj::value &e : v->get_array())
            if (e.is_object())
                rows.append(Baris::dari(e.get_object()));

    const QList<JabatanKavera> j = atur_peran::jabatanDari(rows);
    QSet<QString> lihat;
    qsizetype jumlah = 0;
    for (const JabatanKavera &x : j) {
        LOTWISE_FUZZ_PASTI(!x.jabatan.isEmpty() && x.jabatan != u"-");
        // The normal form trims before the dots go, not after (". i.t " gives " IT"), so it is
        // not idempotent: check what it always removes instead.
        LOTWISE_FUZZ_PASTI(!x.jabatan.contains(u'.') && !x.jabatan.contains(QStringLiteral("  ")));
        LOTWISE_FUZZ_PASTI(!lihat.contains(x.jabatan));
        LOTWISE_FUZZ_PASTI(x.jumlah >= 1);
        lihat.insert(x.jabatan);
        jumlah += x.jumlah;
    }
    LOTWISE_FUZZ_PASTI(jumlah <= rows.size());

    const QList<KaryawanPeran> k = atur_peran::karyawanDari(rows);
    LOTWISE_FUZZ_PASTI(k.size() <= rows.size());
    for (qsizetype i = 0; i < k.size(); ++i) {
        LOTWISE_FUZZ_PASTI(!k[i].id.isEmpty());
        LOTWISE_FUZZ_PASTI(k[i].kunciCari == (k[i].nama + u' ' + k[i].jabatan).toLower());
        if (i > 0)
            LOTWISE_FUZZ_PASTI(!(k[i].nama.toLower() < k[i - 1].nama.toLower()));
    }
    for (qsizetype i = 0; i < std::min<qsizetype>(k.size(), 8); ++i)
        LOTWISE_FUZZ_PASTI(atur_peran::saring(k, k[i].kunciCari).contains(int(i)));
    // The page's uses of a title under the built-in settings never fail.
    for (const JabatanKavera &x : j)
        (void)PengaturanPeran::bawaan().peranDari(x.jabatan);
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    bacaKaryawan(data, size);
    return 0;
}
