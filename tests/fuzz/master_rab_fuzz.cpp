// The budget items' rows (their columns and detail are read by master_spek): a fuzzed JSON
// object, or each object of a fuzzed array, is read as an item by the form's values, the add
// and edit bodies and the projects it is used in; the input as text is the chosen projects of
// the membership form. The changes from an item's projects to a choice, applied to them, give
// the choice, and none is asked for when nothing was changed.

#include "fuzz_umum.h"

#include <QSet>

#include "models/data_master.h"
#include "services/data_master_spek.h"
#include "services/data_master_spek_rab.h"
#include "utils/json.h"

namespace {

namespace bj = boost::json;
using namespace lotwise;

void bacaBaris(const RekMaster &r, const QString &dipilih)
{
    NilaiIsian isian;
    for (const TabMaster &t : spekMaster(Hal::rab)->daftarTab)
        for (const IsianMaster &i : t.form.isian)
            isian.insert(i.kunci, i.nilaiAwal(r));
    (void)bodyItemRab(r, isian);
    (void)bodyItemRab(std::nullopt, isian);

    const QStringList kini = proyekDipakaiRab(r);
    LOTWISE_FUZZ_PASTI(QSet<QString>(kini.begin(), kini.end()).size() == kini.size());
    LOTWISE_FUZZ_PASTI(!kini.contains(QString()));
    LOTWISE_FUZZ_PASTI(proyekRab(r).size() <= r.l("items").size());
    LOTWISE_FUZZ_PASTI(perubahanRab(r, kini.join(u',')).isEmpty());

    QSet<QString> hasil(kini.begin(), kini.end());
    for (const PerubahanRab &p : perubahanRab(r, dipilih)) {
        LOTWISE_FUZZ_PASTI(!p.prjId.isEmpty() && p.pakai != hasil.contains(p.prjId));
        if (p.pakai)
            hasil.insert(p.prjId);
        else
            hasil.remove(p.prjId);
    }
    const QStringList pilih = dipilih.split(u',', Qt::SkipEmptyParts);
    LOTWISE_FUZZ_PASTI(hasil == QSet<QString>(pilih.begin(), pilih.end()));
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    const QString teks = QString::fromUtf8(lotwise::fuzz::bytes(data, size));
    const std::optional<bj::value> v = json::urai(lotwise::fuzz::teks(data, size));
    if (!v) {
        bacaBaris(RekMaster::dari(bj::object{{"items", bj::array{bj::object{{"prj_id", "11"}, {"rab_value", "1"}}}}}),
                  teks);
        return 0;
    }
    if (v->is_object())
        bacaBaris(RekMaster::dari(v->get_object()), teks.left(200));
    if (v->is_array())
        for (const bj::value &e : v->get_array())
            if (e.is_object())
                bacaBaris(RekMaster::dari(e.get_object()), QStringLiteral("11,14,,99"));
    return 0;
}
