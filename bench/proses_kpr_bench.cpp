// Decoding a project's mortgage files (Proses_kpr/getAll) into records: charset and session
// check, JSON parse, one file per row with its steps read, kept and sorted; then the values one
// redraw of the list reads of every file (state, progress, next step, search text).
#include <benchmark/benchmark.h>

#include "models/baris.h"
#include "models/proses_kpr.h"
#include "services/kavera_api.h"

using namespace lotwise;

namespace {

// Times two stages of work on a synthetic answer that is built in memory, so no network is
// involved. jawaban writes the JSON text, jawabanUji wraps it as a status 200 answer, and urai
// turns that into records. One benchmark repeats urai on the same answer; the other calls it once,
// before its loop, and times only the reads on the finished records.
const char *const kTahap[] = {
    "Pengumpulan Berkas", "Verifikasi Berkas Bank", "Wawancara & Survey Lokasi", "PENGAJUAN SP3K ke bank",
    "Terbit SP3K",        "Appraisal Internal",     "Persetujuan Direksi",       "AKAD KREDIT",
    "SP3K Expired",       "Pencairan Dana"};
// Runs parallel to kTahap: entry k is the id of stage k, whose pkp_urut is k + 1. Ids don't follow
// the order: "Terbit SP3K" is fifth but has id 8.
const char *const kId[] = {"1", "2", "3", "4", "8", "5", "6", "7", "9", "10"};

// `berkas` files of ten stages each, as Kavera answers them; stages listed in reverse order
// of pkp_urut, so that every file is sorted.
QByteArray jawaban(int berkas)
{
    QByteArray body = R"({"status":true,"message":"Data ditemukan","list_data":[)";
    for (int r = 0; r < berkas; ++r) {
        if (r)
            body += ',';
        const QByteArray n = QByteArray::number(r);
        body += R"({"arkon_id":")" + QByteArray::number(90000 + r) + R"(","arkon_no":"KTR/GAR/)" + n +
                R"(","book_id":")" + QByteArray::number(70000 + r) + R"(","book_no":"BK/GAR/)" + n +
                R"(","book_tgl":"2026-10-01","prj_id":"11","prop_id":"5)" + n + R"(","cus_id":"3)" + n +
                R"(","cus_nm":"Konsumen )" + n + R"(","mrk_nm":"Dimas Prasetyo","sprop_blok":"A-)" + n +
                R"(","sprop_cluster":"ANGGREK","sprop_type":"Tipe 36/72","bnk_id":"1","bnk_nm":"BTN",)"
                R"("pkp_last_update":"2026-12-20 09:00:00","items":[)";
        // Cycles through 0 to 10 finished stages, so both untouched and complete files occur. File
        // 25 gives 3: stages 0 to 2 are done and dated, the rest have a null date.
        const int selesai = r % 11;
        for (int k = 9; k >= 0; --k) {
            // The loop counts down, so k = 9 is written first and is the one without a leading
            // comma.
            if (k != 9)
                body += ',';
            const bool done = k < selesai;
            const QByteArray tanggal = done ? "\"2026-11-0" + QByteArray::number(k) + "\"" : QByteArray("null");
            body += R"({"pkp_id":")" + QByteArray(kId[k]) + R"(","pkp_nm":")" + kTahap[k] + R"(","pkp_urut":)" +
                    QByteArray::number(k + 1) + R"(,"pkp_no":")" + QByteArray::number(k + 1) +
                    R"(","pkp_hr":7,"pkpd_chek":")" + (done ? "1" : "0") + R"(","pkp_stat":")" + (done ? "1" : "0") +
                    R"(","pkpd_tgl":)" + tanggal +
                    R"(,"pkpd_ket":"-","pkp_ket":"-","pkp_hsl":"3","pkp_hsl_nm":"Disetujui",)"
                    R"("tgl_real_proses_1":"2026-11-01","selisih_hr":)" +
                    QByteArray::number(k * 3) + R"(,"is_telat":")" + (k * 3 > 7 ? "1" : "0") + R"(","pkp_late_hr":0})";
        }
        body += "]}";
    }
    body += "]}";
    return body;
}

// Takes the answer by reference because it stores the decoded text in it; body stays as it was, so
// the same answer can be decoded again. Expects a body that parses to an object with a list_data
// array, as jawaban writes.
QList<ProsesKpr> urai(JawabanKavera &j)
{
    j.teks = http::teksUtf8(j);
    benchmark::DoNotOptimize(KaveraApi::sesiDitolak(j));
    std::optional<boost::json::object> o = kavera::objekJawaban(j.teks);
    const Baris objek = Baris::dari(std::move(*o));
    const boost::json::array &daftar = objek.nilai("list_data")->get_array();
    QList<ProsesKpr> hasil;
    hasil.reserve(qsizetype(daftar.size()));
    // Each record gets a pointer to its row inside objek's tree, along with what bagikan()
    // returns, since objek itself ends with this call while the records go on.
    for (const boost::json::value &v : daftar)
        if (v.is_object())
            hasil.append(ProsesKpr(Baris(objek.bagikan(), &v.get_object())));
    return hasil;
}

JawabanKavera jawabanUji(int berkas)
{
    JawabanKavera j;
    j.status = 200;
    j.headers = {{"Content-Type", "application/json"}};
    j.body = jawaban(berkas);
    return j;
}

void BM_DecodeProsesKpr(benchmark::State &state)
{
    JawabanKavera j = jawabanUji(int(state.range(0)));
    for (auto _ : state) {
        // The list dies at the end of each pass, so freeing the records is part of the measured
        // time.
        const QList<ProsesKpr> berkas = urai(j);
        benchmark::DoNotOptimize(berkas.size());
    }
    // Counts the raw body once per pass, which gives throughput in input bytes.
    state.SetBytesProcessed(qint64(state.iterations()) * j.body.size());
    state.counters["MB"] = double(j.body.size()) / 1e6;
}
BENCHMARK(BM_DecodeProsesKpr)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// What one redraw of the list reads of every decoded file.
void BM_TurunanProsesKpr(benchmark::State &state)
{
    JawabanKavera j = jawabanUji(int(state.range(0)));
    const QList<ProsesKpr> berkas = urai(j);
    for (auto _ : state) {
        int telat = 0;
        qint64 panjang = 0;
        for (const ProsesKpr &p : berkas) {
            telat += p.status() == StatusKpr::telat;
            panjang += p.teksPersen().size() + p.teksCari().size();
            benchmark::DoNotOptimize(p.tahapBerikut());
        }
        // Both sums are handed over so the compiler can't drop the reads that feed them.
        benchmark::DoNotOptimize(telat);
        benchmark::DoNotOptimize(panjang);
    }
}
BENCHMARK(BM_TurunanProsesKpr)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
