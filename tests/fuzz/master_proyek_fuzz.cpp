// The projects and approval officials pages over fuzzed rows: a fuzzed JSON object, or each
// object of a fuzzed array, is read by every value of both pages (columns, sort values, detail
// rows, additional data, grants, picture, form values, search text) and goes into the bodies
// built from a record (the project's save, the officials' change) as the edited record; the
// bodies' JSON fields stay valid JSON, and the change covers every entry of the record.

#include "fuzz_umum.h"

#include "models/data_master.h"
#include "services/data_master_spek.h"
#include "utils/json.h"

namespace {

namespace bj = boost::json;
using namespace lotwise;

void bacaBaris(const RekMaster &r)
{
    for (Hal hal : {Hal::proyek, Hal::pejabat}) {
        const SpekMaster *spek = spekMaster(hal);
        LOTWISE_FUZZ_PASTI(spek != nullptr);
        for (const TabMaster &t : spek->daftarTab) {
            (void)t.judulBaris(r);
            if (t.subjudulBaris)
                (void)t.subjudulBaris(r);
            for (const KolomMaster &k : t.kolom) {
                if (k.nilaiKedua)
                    (void)k.nilaiKedua(r);
                if (k.nilaiUrut)
                    (void)k.nilaiUrut(r);
            }
            (void)t.teksCari(r);
            for (const RincianMaster &b : t.rincian)
                (void)b.nilai(r);
            if (t.rincianDaftar)
                (void)t.rincianDaftar->isi(r);
            if (t.gambar)
                (void)t.gambar(r);
            for (const IsianMaster &i : t.form.isian)
                if (i.nilaiAwal)
                    (void)i.nilaiAwal(r);
        }
    }

    const FormBody proyek = bodyProyek(r, {{QStringLiteral("prj_nm"), r.s("prj_nm")}});
    LOTWISE_FUZZ_PASTI(json::urai(proyek[QStringLiteral("detail")].toStdString()).has_value());

    const QList<RekMaster> semua = r.l("detail");
    const FormBody pejabat = bodyPejabat({r.s("jenis_nama"), QStringLiteral("baru")}, r.kirim("idkaryawan"),
                                         r.s("username"), std::nullopt, semua);
    const std::optional<bj::value> detail = json::urai(pejabat[QStringLiteral("approval_detail")].toStdString());
    LOTWISE_FUZZ_PASTI(detail && detail->is_array() && detail->get_array().size() >= std::size_t(semua.size()));
    LOTWISE_FUZZ_PASTI(pejabat[QStringLiteral("pjbt_pwd")].isNull());
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    lotwise::fuzz::setiapObjek(data, size, [](const bj::object &o) { bacaBaris(RekMaster::dari(o)); });
    return 0;
}
