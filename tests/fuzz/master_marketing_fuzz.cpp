// The marketing page's readers: a fuzzed JSON object is read as a marketer's detail record (its
// `detail` projects named from the user's projects under "akses"), through every value of the
// page and into the body of an untouched edit; the input as text goes through the colour rule.

#include "fuzz_umum.h"

#include "models/data_master.h"
#include "models/master.h"
#include "services/data_master_spek.h"
#include "services/data_master_spek_blok.h"
#include "services/data_master_spek_marketing.h"
#include "utils/json.h"
#include "utils/warna.h"

namespace {

namespace bj = boost::json;
using namespace lotwise;

// Checks that normalising twice changes nothing more, so a stored colour can be saved again
// without drifting.
void bacaWarna(const QString &teks)
{
    const QString dibuka = warnaTersimpan(teks);
    LOTWISE_FUZZ_PASTI(warnaTersimpan(dibuka) == dibuka);
    // Text accepted as a hex colour must normalise to seven characters, "#" and six more, and that
    // form must read back as the same colour. Text that is not accepted only has to pass the check
    // above.
    if (const std::optional<QColor> w = warnaIsianHex(teks)) {
        LOTWISE_FUZZ_PASTI(dibuka.size() == 7 && dibuka.front() == u'#');
        LOTWISE_FUZZ_PASTI(warnaIsianHex(dibuka) == w);
    }
}

void bacaMarketing(const bj::object &o)
{
    QList<Proyek> akses;
    // A missing or non-array "akses" leaves the list empty, and elements that are not objects are
    // skipped: [{}, 5] adds one project.
    if (const bj::value *a = o.if_contains("akses"); a && a->is_array())
        for (const bj::value &e : a->get_array())
            if (e.is_object())
                akses.append(Proyek::dariAkses(e.get_object()));
    const RekMaster r = denganProyek(RekMaster::dari(o), akses);
    LOTWISE_FUZZ_PASTI(r.nilai("_proyek") && r.nilai("_proyek")->is_array());
    // One "_proyek" entry per "detail" row, even when no project in akses matches it.
    LOTWISE_FUZZ_PASTI(r.nilai("_proyek")->get_array().size() == std::size_t(r.l("detail").size()));

    const SpekMaster *spek = spekMaster(Hal::marketing);
    LOTWISE_FUZZ_PASTI(spek != nullptr);
    for (const TabMaster &t : spek->daftarTab) {
        (void)t.judulBaris(r);
        (void)t.subjudulBaris(r);
        (void)t.teksCari(r);
        for (const RincianMaster &b : t.rincian)
            (void)b.nilai(r);
        if (t.rincianDaftar)
            for (const auto &[utama, kedua] : t.rincianDaftar->isi(r))
                LOTWISE_FUZZ_PASTI(!utama.isEmpty() && utama != u"0" && kedua.isEmpty());
        NilaiForm n;
        for (const IsianMaster &i : t.form.isian) {
            // A field without a starting-value reader starts as empty text.
            const QString awal = i.nilaiAwal ? i.nilaiAwal(r) : QString();
            if (i.jenis == JenisIsian::warna)
                bacaWarna(awal);
            n.nilai.insert(i.kunci, awal.trimmed());
            // The picker's label stays empty, so _namaPilihan below gets no text from it and has
            // just the id and the record to work from.
            if (i.jenis == JenisIsian::pilihan)
                n.teksPilihan.insert(i.kunci, QString());
        }
        if (t.label != u"Marketing")
            continue;
        // The projects go to bodyMarketing as their own argument, so "proyek" is dropped from a
        // copy; n must keep it for the _pecah call.
        NilaiIsian salinan = n.nilai;
        salinan.remove(QStringLiteral("proyek"));
        const QString jabatan =
            _namaPilihan(n, QStringLiteral("idjabatan"), r, QStringLiteral("jab_id"), QStringLiteral("kry_jbt"));
        const FormBody body = bodyMarketing(jabatan, r, _pecah(n[QStringLiteral("proyek")]), salinan);
        for (const auto &[k, v] : body) {
            // These fields may be absent from the body, but when present they must not be blank.
            if (k == u"kry_status" || k == u"idatasan" || k == u"idjabatan" || k == u"bank_eksternal_id")
                LOTWISE_FUZZ_PASTI(!v.trimmed().isEmpty());
            if (k == u"detail" && !v.isEmpty())
                LOTWISE_FUZZ_PASTI(json::urai(v.toStdString()).has_value());
        }
    }
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // -1 tells libFuzzer to keep the input out of its corpus; an input of exactly kIsiMaks bytes
    // still runs.
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    // Runs before parsing, so input that is not JSON still tests the colour rule.
    bacaWarna(QString::fromUtf8(lotwise::fuzz::bytes(data, size)));
    const std::optional<bj::value> v = json::urai(lotwise::fuzz::teks(data, size));
    if (v && v->is_object())
        bacaMarketing(v->get_object());
    return 0;
}
