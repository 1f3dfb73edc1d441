// The master pages' row values: a fuzzed JSON object, or each object of a fuzzed array, is
// read as a master row by every value of every page (columns, sort values, detail rows, lists,
// picture, lock, form values, search text); the input as text goes through the typed-number
// readers.

#include "fuzz_umum.h"

#include "models/data_master.h"
#include "services/data_master_spek.h"
#include "services/data_master_spek_blok.h"
#include "utils/angka_form.h"
#include "utils/json.h"

namespace {

namespace bj = boost::json;
using namespace lotwise;

void bacaBaris(const RekMaster &r)
{
    // Every master page, as soon as it exists.
    for (Hal hal : hal::semua()) {
        const SpekMaster *spek = spekMaster(hal);
        if (!spek)
            continue;
        for (const TabMaster &t : spek->daftarTab) {
            (void)t.judulBaris(r);
            if (t.subjudulBaris)
                (void)t.subjudulBaris(r);
            for (const KolomMaster &k : t.kolom)
                if (k.nilaiUrut)
                    (void)k.nilaiUrut(r);
            (void)t.teksCari(r);
            for (const RincianMaster &b : t.rincian)
                (void)b.nilai(r);
            if (t.rincianDaftar)
                (void)t.rincianDaftar->isi(r);
            if (t.gambar) {
                const QString alamat = t.gambar(r);
                LOTWISE_FUZZ_PASTI(alamat.isEmpty() || alamat.startsWith(QStringLiteral("http"), Qt::CaseInsensitive));
            }
            if (t.terkunci)
                (void)t.terkunci(r);
            for (const IsianMaster &i : t.form.isian) {
                if (i.nilaiAwal)
                    (void)i.nilaiAwal(r);
                if (i.dikunci)
                    (void)i.dikunci(r);
            }
        }
    }
    (void)_terkunciEditable(r);
    for (const auto &kv : r.objek()) {
        const QString kunci = QString::fromUtf8(kv.key().data(), static_cast<qsizetype>(kv.key().size()));
        (void)_idDari(r.l(kunci), QStringLiteral("prj_id"));
        (void)_tanggal(r, kunci);
        (void)_urutKode(r.s(kunci));
    }
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    const QString teks = QString::fromUtf8(lotwise::fuzz::bytes(data, size));
    const std::optional<QString> angka = nilaiIsian::angka(teks);
    if (angka)
        LOTWISE_FUZZ_PASTI(angka->count(u'.') <= 1 && !angka->contains(u','));
    const std::optional<QString> persen = _persenForm(teks);
    if (persen)
        LOTWISE_FUZZ_PASTI(persen->toDouble() >= 0 && persen->toDouble() <= 100);
    (void)_pecah(teks);

    lotwise::fuzz::setiapObjek(data, size, [](const bj::object &o) { bacaBaris(RekMaster::dari(o)); });
    return 0;
}
