// Decoding a project's construction progress report (Ctrl_3015_progres_pekerjaan_unit/get_all)
// into records: JSON parse and one record per valid row; then what the construction screen reads
// of every unit once per load (work items condensed from 12 entries, foreman, work order, tags,
// search text).
#include <benchmark/benchmark.h>

#include "models/baris.h"
#include "models/teknik.h"
#include "services/kavera_api.h"

using namespace lotwise;

namespace {

// `unit` rows of 12 entries each: six work items updated twice.
QByteArray jawaban(int unit)
{
    QByteArray body = R"({"status":true,"message":"Data ditemukan","list_data":[)";
    for (int r = 0; r < unit; ++r) {
        if (r)
            body += ',';
        const QByteArray n = QByteArray::number(r);
        // Integer division puts eight units in a row on one work order: rows 0 to 7 share
        // SPK/GAR/2025/0, and row 8 starts SPK/GAR/2025/1.
        const QByteArray spk = "SPK/GAR/2025/" + QByteArray::number(r / 8);
        // The identifier is unique to the row, while the progress runs from 0 to 120 and starts
        // over, so some rows lie above 100. The day 10 + r % 18 stays within 10 to 27 and needs no
        // zero padding.
        body += R"({"prop_id":")" + QByteArray::number(50000 + r) + R"(","sprop_blok":"A-)" + n +
                R"(","sprop_cluster":"CLUSTER )" + QByteArray::number(r / 500) +
                R"(","sprop_type":"Tipe 36/72","prog_real":")" + QByteArray::number(r % 121) +
                R"(","prog_tgl":"2026-12-)" + QByteArray::number(10 + r % 18) +
                R"( 09:15:00","tags_list":[{"tag_title":"Promo","tag_color":"#E53935"}],"items":[)";
        for (int e = 0; e < 12; ++e) {
            if (e)
                body += ',';
            // Entries 2k and 2k + 1 carry the same work item, dated November and then December.
            // For example, entries 4 and 5 are both item 3: 32 percent on 2026-11-05, then 40
            // percent on 2026-12-06.
            body += R"({"prop_krj_id":")" + QByteArray::number(e / 2 + 1) + R"(","prop_krj_nm":"Pekerjaan )" +
                    QByteArray::number(e / 2) + R"(","prop_krj_bbt":"15","prog2_persen":")" +
                    QByteArray::number(e * 8) + R"(","prog2_real":"2.5","prog2_tgl":"2026-1)" +
                    QByteArray::number(1 + e % 2) + R"(-0)" + QByteArray::number(1 + e % 9) +
                    R"(","sup_nm":"CV  Karya  Mandiri","po_no":")" + spk + R"("})";
        }
        body += "]}";
    }
    body += "]}";
    return body;
}

QList<ProgresUnit> urai(const QByteArray &body)
{
    std::optional<boost::json::object> o = kavera::objekJawaban(body);
    const Baris objek = Baris::dari(std::move(*o));
    const boost::json::array &daftar = objek.nilai("list_data")->get_array();
    QList<ProgresUnit> hasil;
    hasil.reserve(qsizetype(daftar.size()));
    // Elements that are not objects and records that are not valid() are dropped, so the result
    // can be shorter than the size reserved.
    for (const boost::json::value &v : daftar)
        if (v.is_object())
            if (ProgresUnit p(Baris(objek.bagikan(), &v.get_object())); p.valid())
                hasil.append(std::move(p));
    return hasil;
}

void BM_DecodeProgres(benchmark::State &state)
{
    // Built before the loop, so the time covers decoding the answer and freeing the records, not
    // composing the text.
    const QByteArray body = jawaban(int(state.range(0)));
    for (auto _ : state) {
        QList<ProgresUnit> d = urai(body);
        benchmark::DoNotOptimize(d);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecodeProgres)->Arg(5000)->Unit(benchmark::kMillisecond);

// One load's derived values of every unit.
void BM_TurunanProgres(benchmark::State &state)
{
    const QByteArray body = jawaban(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // Every iteration starts from newly decoded records whose derived values have not been
        // read yet; the decoding itself stays outside the measured time.
        QList<ProgresUnit> d = urai(body);
        state.ResumeTiming();
        qsizetype n = 0;
        for (const ProgresUnit &p : d) {
            // The sum means nothing in itself: it uses each result, so that the compiler cannot
            // drop the calls.
            n += p.pekerjaan().size() + p.mandor().size() + p.spk().size() + p.tags().size();
            n += p.teksCari().size();
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TurunanProgres)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
