// Decoding a large list answer of Kavera into rows, the way every list read does it:
// charset check, session check, trim, JSON parse, rows, then reading fields of each row.
#include <benchmark/benchmark.h>

#include "models/baris.h"
#include "services/kavera_api.h"

using namespace lotwise;

namespace {

// Every fifth field (0, 5, 10 and so on) is a bare number and the others are quoted texts. Commas
// go before each element but the first, which keeps the JSON valid for any count, zero included.
QByteArray jawabanBesar(int baris, int medan)
{
    QByteArray body = R"({"status":true,"message":"","rows":[)";
    for (int r = 0; r < baris; ++r) {
        if (r)
            body += ',';
        body += '{';
        for (int k = 0; k < medan; ++k) {
            if (k)
                body += ',';
            body += "\"field_" + QByteArray::number(k) + "\":";
            if (k % 5 == 0)
                body += QByteArray::number(r * 1000 + k);
            else
                body += "\"" + QByteArray::number(r) + " Perumahan Griya " + QByteArray::number(k) + "\"";
        }
        body += '}';
    }
    body += "]}";
    return body;
}

void BM_DecodeDaftar(benchmark::State &state)
{
    JawabanKavera j;
    j.status = 200;
    j.headers = {{"Content-Type", "application/json"}};
    // With the argument 50,000 this makes 50,000 × 40 = 2,000,000 fields.
    j.body = jawabanBesar(int(state.range(0)), 40);
    // A mix of both kinds: field_0, field_10 and field_25 hold numbers, the other seven hold
    // texts, so baca::s is timed on both.
    const char *kunci[] = {"field_0",  "field_3",  "field_7",  "field_10", "field_12",
                           "field_18", "field_21", "field_25", "field_33", "field_39"};
    for (auto _ : state) {
        // Decoded again in each iteration because it is part of the cost, and before the parse
        // below, which reads j.teks.
        j.teks = http::teksUtf8(j);
        benchmark::DoNotOptimize(KaveraApi::sesiDitolak(j));
        std::optional<boost::json::object> o = kavera::objekJawaban(j.teks);
        // The object is moved out, so o must not be used afterwards. Taking it without a test
        // relies on jawabanBesar producing valid JSON.
        const QList<Baris> rows = kavera::barisDaftar(Baris::dari(std::move(*o)), QStringLiteral("rows"));
        // The summed lengths give the field reads a result that depends on every one of them.
        qint64 panjang = 0;
        for (const Baris &b : rows)
            for (const char *k : kunci)
                panjang += baca::s(b.nilai(k)).size();
        benchmark::DoNotOptimize(panjang);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * j.body.size());
    state.counters["MB"] = double(j.body.size()) / 1e6;
}
BENCHMARK(BM_DecodeDaftar)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
