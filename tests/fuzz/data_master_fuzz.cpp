// The master-table records: each object of a fuzzed JSON value (an object, its rows under
// list_data, or the elements of an array) is read as a RekMaster with every reader on every
// key, and given to the body builders that read records. Clean texts are trimmed, single-blank
// and never the backend's blanks; texts to send back are never "None"; dates are from 1901 on;
// numbers are finite; nested rows are the maps of a list; a parent's level plus one never
// overflows.

#include "fuzz_umum.h"

#include "models/data_master.h"
#include "utils/json.h"

#include <cmath>

namespace {

namespace bj = boost::json;
using namespace lotwise;

void bacaRek(const RekMaster &r, int dalam)
{
    for (const auto &kv : r.objek()) {
        const QString kunci = QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        const QString s = r.s(kunci);
        LOTWISE_FUZZ_PASTI(s == s.simplified());
        LOTWISE_FUZZ_PASTI(s != u"None" && s != u"null" && s != u"-");
        LOTWISE_FUZZ_PASTI(r.kirim(kunci) != u"None");
        if (const std::optional<QDateTime> t = r.t(kunci))
            LOTWISE_FUZZ_PASTI(t->isValid() && t->date().year() >= 1901);
        LOTWISE_FUZZ_PASTI(std::isfinite(r.n(kunci)));
        const QList<RekMaster> l = r.l(kunci);
        if (kv.value().is_array()) {
            qsizetype peta = 0;
            for (const bj::value &e : kv.value().get_array())
                peta += e.is_object() ? 1 : 0;
            LOTWISE_FUZZ_PASTI(l.size() == peta);
        } else {
            LOTWISE_FUZZ_PASTI(l.isEmpty());
        }
        if (dalam < 3)
            for (const RekMaster &anak : l)
                bacaRek(anak, dalam + 1);
    }
    // The bodies that read a record: the level is a whole number, the fixed counts hold.
    const FormBody akun = bodyKodeAkun({}, {}, {}, r, {}, false, r, {}, {});
    bool ok = false;
    akun[QStringLiteral("coa_level")].toLongLong(&ok);
    LOTWISE_FUZZ_PASTI(ok);
    LOTWISE_FUZZ_PASTI(bodyKonsumen({}, r, {}, {}).size() == 50);
    const QString lahir = bodyKonsumen({}, r, {}, {})[QStringLiteral("cus_tgllahir")];
    LOTWISE_FUZZ_PASTI(lahir.isEmpty() || lahir.size() >= 10);
    LOTWISE_FUZZ_PASTI(json::urai(bodyProyek(r, {})[QStringLiteral("detail")].toStdString()).has_value());
    LOTWISE_FUZZ_PASTI(json::urai(bodyItemRab(r, {})[QStringLiteral("item_data")].toStdString()).has_value());
    LOTWISE_FUZZ_PASTI(bodySupplier(r, {}, {}).size() == 21);
    bodyTipeUnit(r.kirim("tp_kd"), r, {}, {});
    bodyKaryawan({}, r, {});
    bodyMarketing({}, r, {}, {});
    bodyPejabat({}, {}, {}, std::nullopt, r.l("detail"));
}

void bacaObjek(const bj::object &o)
{
    bacaRek(RekMaster::dari(o), 0);
    if (const bj::value *rows = o.if_contains("list_data"); rows && rows->is_array())
        for (const bj::value &e : rows->get_array())
            if (e.is_object())
                bacaRek(RekMaster::dari(e.get_object()), 0);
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
