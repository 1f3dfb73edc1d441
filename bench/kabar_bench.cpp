// Reading the companion server's event stream: 100,000 "chat" events of about 300 bytes, fed
// to the parser in 64 KiB pieces as the client reads them off the network; once lines to
// events only, once with the JSON decoding of each event's data as the client does it.
#include <benchmark/benchmark.h>

#include "services/kabar.h"
#include "utils/json.h"

using namespace lotwise;

namespace {

constexpr int jumlahPeristiwa = 100'000;
// A qsizetype like s.size() - i, because std::min in jalankan needs both arguments to have one
// type.
constexpr qsizetype potongan = 64 * 1024;

// The bytes depend on n alone, so runs can be compared. The ids start at 100000 to stay six digits
// wide, up to 199999 for 100,000 events.
QByteArray aliranChat(int n)
{
    QByteArray s;
    // Some 10% above the size of an event, 33,000,000 bytes for 100,000 events. The cast makes the
    // product a qsizetype instead of an int.
    s.reserve(qsizetype(n) * 330);
    for (int i = 0; i < n; ++i) {
        // A line starting with a colon is a comment in an event stream. There are 2,000 of them
        // among 100,000 events, and they must not be counted as events.
        if (i % 50 == 0)
            s += ": ping\n";
        s += "event: chat\n";
        s +=
            R"(data: {"id":"m)" + QByteArray::number(100000 + i) + R"(","ruang":"proyek-12","dari":"u)" +
            QByteArray::number(i % 37) +
            R"(","nama":"Siti Rahmawati","peran":"admKpr","teks":"Pak, unit C-12 sudah akad kemarin sore di notaris, berkas asli sudah )"
            R"(saya titip di meja legal. Mohon dicek ya \u2014 terima kasih","waktu":"2024-05-01T10:)" +
            QByteArray::number(10 + i % 50) + R"(:00+07:00","lampiran":null})" + "\n\n";
    }
    return s;
}

const QByteArray &data()
{
    // Made on the first call and then shared by both benchmarks; jalankan fetches it before its
    // timed loop, so the making isn't measured.
    static const QByteArray s = aliranChat(jumlahPeristiwa);
    return s;
}

template <bool denganJson> void jalankan(benchmark::State &state)
{
    const QByteArray &s = data();
    for (auto _ : state) {
        // A new parser for each pass over the stream, but one for all pieces of a pass: pieces are
        // cut by size alone, so an event can begin in one and end in the next.
        PenguraiKabar p;
        std::optional<PeristiwaKabar> e;
        qint64 n = 0;
        for (qsizetype i = 0; i < s.size(); i += potongan) {
            p.tambah(QByteArrayView(s).sliced(i, std::min(potongan, s.size() - i)));
            // Drains the parser before the next piece is added. A step can succeed without
            // yielding an event, hence the test of e inside.
            while (p.langkah(e)) {
                if (!e)
                    continue;
                ++n;
                // Decided at compile time, so the plain variant carries no JSON code and no branch
                // for it.
                if constexpr (denganJson) {
                    // The view borrows the bytes of e, which the next langkah(e) may replace.
                    const std::optional<boost::json::object> o =
                        json::uraiObjek(std::string_view(e->data.constData(), size_t(e->data.size())));
                    benchmark::DoNotOptimize(o);
                }
            }
        }
        // Guards the figures: a parser that lost or invented events would otherwise just look
        // faster or slower.
        if (n != jumlahPeristiwa)
            state.SkipWithError("wrong event count");
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * s.size());
    state.counters["peristiwa/s"] =
        benchmark::Counter(double(state.iterations()) * jumlahPeristiwa, benchmark::Counter::kIsRate);
    state.counters["byte/peristiwa"] = double(s.size()) / jumlahPeristiwa;
}

void BM_PenguraiKabar(benchmark::State &state)
{
    jalankan<false>(state);
}
void BM_PenguraiKabarDanJson(benchmark::State &state)
{
    jalankan<true>(state);
}

BENCHMARK(BM_PenguraiKabar)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PenguraiKabarDanJson)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
