// The mortgage records: each object of a fuzzed JSON value (an object, its rows under
// list_data, or the elements of an array) is read as a mortgage file, a signing unit and a
// picker option, with every getter and both bodies. The steps keep their bound and order, the
// derived values their ranges, and the step body sends back exactly the entries with an id.

#include "fuzz_umum.h"

#include "models/baris.h"
#include "models/proses_kpr.h"
#include "utils/json.h"

#include <algorithm>

namespace {

namespace bj = boost::json;
using namespace lotwise;

// Runs for the object itself and again for each object row under its list_data, so an object with
// none of the expected fields has to pass every check here too.
void bacaBerkas(const Baris &b)
{
    const ProsesKpr p(b);
    LOTWISE_FUZZ_PASTI(p.tahap().size() <= kpr::kMaksTahap);
    // entri() can hold more than tahap(), never fewer: entries that do not become steps still
    // count towards the same bound.
    LOTWISE_FUZZ_PASTI(p.entri().size() >= p.tahap().size() && p.entri().size() <= kpr::kMaksTahap);
    // Neighbours may share an urut. The loop starts at 1, so a file with no step or a single one
    // compares nothing.
    for (qsizetype k = 1; k < p.tahap().size(); ++k)
        LOTWISE_FUZZ_PASTI(p.tahap()[k - 1].urut() <= p.tahap()[k].urut());
    for (const TahapKpr &t : p.tahap()) {
        LOTWISE_FUZZ_PASTI(!t.id().isEmpty() && t.id() != u"0" && !t.nama().isEmpty());
        (void)t.selesai();
        (void)t.targetHari();
        (void)t.selisihHari();
        (void)t.hasil();
        (void)t.keterangan();
        (void)t.sp3k();
        if (const std::optional<QDateTime> d = t.tanggal())
            LOTWISE_FUZZ_PASTI(d->date().year() >= 1990);
        (void)t.acuan();
    }
    const double persen = p.persen();
    // A NaN fails both comparisons, so this also catches a division by zero for a file without
    // steps.
    LOTWISE_FUZZ_PASTI(persen >= 0 && persen <= 1);
    LOTWISE_FUZZ_PASTI(p.teksPersen().endsWith(u'%'));
    LOTWISE_FUZZ_PASTI(p.tanpaTahap() == p.langkah().isEmpty());
    LOTWISE_FUZZ_PASTI(!p.kunci().isEmpty());
    const std::optional<TahapKpr> terakhir = p.tahapTerakhir();
    const std::optional<TahapKpr> berikut = p.tahapBerikut();
    // An empty optional passes: a file may have no finished step, or no step left to do.
    LOTWISE_FUZZ_PASTI(!terakhir || terakhir->selesai());
    LOTWISE_FUZZ_PASTI(!berikut || !berikut->selesai());
    const StatusKpr status = p.status();
    LOTWISE_FUZZ_PASTI(!labelStatusKpr(status).isEmpty());
    LOTWISE_FUZZ_PASTI(p.tahapTampil().size() <= p.tahap().size());
    (void)p.sp3kExpired();
    (void)p.teksCari();
    (void)p.tanggalBooking();
    (void)p.updateTerakhir();

    // A file without steps still goes through bodySimpan, with "1" standing in for the step id.
    const QString id = p.tahap().isEmpty() ? QStringLiteral("1") : p.tahap().first().id();
    const FormBody f =
        p.bodySimpan(QStringLiteral("3"), QStringLiteral("catatan"), QDate(2027, 1, 31), true, id, QDate(2026, 12, 1));
    LOTWISE_FUZZ_PASTI(f.size() == 3);
    const std::optional<bj::value> isi = json::urai(f[QStringLiteral("item_proses_kpr")].toStdString());
    // Exactly one element is required before front() is taken below, since front() of an empty
    // array is undefined.
    LOTWISE_FUZZ_PASTI(isi && isi->is_array() && isi->get_array().size() == 1);
    const bj::object &berkas = isi->get_array().front().get_object();
    LOTWISE_FUZZ_PASTI(berkas.size() == 7);
    const bj::array &items = berkas.at("items").get_array();
    // Compared with entri(), not tahap(): with 3 entries of which 2 are steps, the body must carry
    // 3 items, or saving would drop the entry that is not shown as a step.
    LOTWISE_FUZZ_PASTI(qsizetype(items.size()) == p.entri().size());
    for (const bj::value &v : items)
        LOTWISE_FUZZ_PASTI(v.is_object() && v.get_object().size() == 13);
}

void bacaObjek(const bj::object &o)
{
    const Baris baris = Baris::dari(o);
    bacaBerkas(baris);

    const AkadUnit a(baris);
    const double bayar = a.persenBayar();
    LOTWISE_FUZZ_PASTI(bayar >= 0 && bayar <= 1);
    (void)a.cash();
    (void)a.teksCari();
    (void)a.tanggalPpjb();
    (void)a.tanggalAkad();
    // Both directions, marking as done and undoing it, must give a body of the same shape.
    for (const bool selesai : {true, false}) {
        const FormBody f = a.bodySimpan(selesai, QDate(2026, 12, 1));
        LOTWISE_FUZZ_PASTI(f.size() == 1);
        const std::optional<bj::value> isi = json::urai(f[QStringLiteral("item_akad_kredit")].toStdString());
        LOTWISE_FUZZ_PASTI(isi && isi->is_array() && isi->get_array().front().get_object().size() == 7);
    }
    (void)OpsiStatus::fromJson(baris);

    // Rows are read as mortgage files only. Elements that are not objects are skipped, and a
    // missing list gives a null pointer, which ends the test early.
    if (const bj::value *v = baris.nilai("list_data"); v && v->is_array())
        for (const bj::value &e : v->get_array())
            if (e.is_object())
                bacaBerkas(Baris(baris.bagikan(), &e.get_object()));
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Returning -1 tells libFuzzer to keep the input out of the corpus.
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    lotwise::fuzz::setiapObjek(data, size, bacaObjek);
    return 0;
}
