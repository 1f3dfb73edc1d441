// One redraw of the mortgage pipeline page over a project of 10,000 files of ten steps: the
// search and bank filter, the tiles' and chips' counts, the bank chips, the state filter and the
// sort of a column, all from what the page reads of each file once per load. Also that reading
// itself (once per load) and the list order of a load.
#include <benchmark/benchmark.h>

#include <QList>

#include "models/baris.h"
#include "models/kontrak_daftar.h"
#include "models/proses_kpr.h"
#include "models/proses_kpr_daftar.h"
#include "utils/json.h"

using namespace lotwise;

namespace {

const char *const kTahap[] = {
    "Pengumpulan Berkas", "Verifikasi Berkas Bank", "Wawancara & Survey Lokasi", "PENGAJUAN SP3K ke bank",
    "Terbit SP3K",        "Appraisal Internal",     "Persetujuan Direksi",       "AKAD KREDIT",
    "SP3K Expired",       "Pencairan Dana"};
const char *const kId[] = {"1", "2", "3", "4", "8", "5", "6", "7", "9", "10"};
const char *const kBank[] = {"BTN", "BRI", "MANDIRI", "BNI", "-", "Bank BRI", "bank jatim"};
const char *const kNama[] = {"Budi Santoso", "Ani Lestari", "Citra Dewi", "Dodi Pratama", "Eka Putri"};

QList<ProsesKpr> berkas(int n)
{
    QByteArray body = R"({"list_data":[)";
    for (int r = 0; r < n; ++r) {
        if (r)
            body += ',';
        const QByteArray i = QByteArray::number(r);
        body += R"({"arkon_id":")" + QByteArray::number(90000 + r) + R"(","arkon_no":"KTR/GAR/)" + i +
                R"(","book_id":")" + QByteArray::number(70000 + r) + R"(","book_tgl":"2026-)" +
                QByteArray::number(1 + r % 12).rightJustified(2, '0') + R"(-01","cus_nm":")" + kNama[r % 5] + ' ' + i +
                R"(","mrk_nm":"Dimas Prasetyo","sprop_blok":"A-)" + i +
                R"(","sprop_cluster":"ANGGREK","sprop_type":"Tipe 36/72","bnk_nm":")" + kBank[r % 7] + R"(","items":[)";
        const int selesai = r % 11;
        for (int k = 0; k < 10; ++k) {
            if (k)
                body += ',';
            const bool done = k < selesai;
            body += R"({"pkp_id":")" + QByteArray(kId[k]) + R"(","pkp_nm":")" + kTahap[k] + R"(","pkp_urut":)" +
                    QByteArray::number(k + 1) + R"(,"pkp_stat":")" + (done ? "1" : "0") + R"(","pkpd_tgl":)" +
                    (done ? QByteArray("\"2026-11-02\"") : QByteArray("null")) + R"(,"pkp_hsl":"3","is_telat":")" +
                    (k == selesai && r % 3 == 0 ? "1" : "0") + R"("})";
        }
        body += "]}";
    }
    body += "]}";
    std::optional<boost::json::object> o = json::uraiObjek(json::sv(body));
    const Baris objek = Baris::dari(std::move(*o));
    QList<ProsesKpr> hasil;
    for (const boost::json::value &v : objek.nilai("list_data")->get_array())
        hasil.append(ProsesKpr(Baris(objek.bagikan(), &v.get_object())));
    return urutkanBerkasKpr(std::move(hasil));
}

const QList<ProsesKpr> &data()
{
    static const QList<ProsesKpr> d = berkas(10'000);
    return d;
}

// What one redraw works out: the matching files, the counts of the tiles and status chips, the
// bank chips, the rows of the chosen state in the sorted column's order.
void BM_RedrawProsesKpr(benchmark::State &state)
{
    const QList<IndeksKpr> indeks = indeksKpr(data());
    const QString cari = state.range(0) ? QStringLiteral("  dimas   anggrek ") : QString();
    const UrutTabel urut = UrutTabel().klik(QStringLiteral("konsumen"));
    for (auto _ : state) {
        const QList<qsizetype> cocok = cocokKpr(indeks, kataCari(cari.trimmed()), QString());
        const HitungKpr h = hitungKpr(indeks, cocok);
        const QList<std::pair<QString, qint64>> bank = bankKpr(indeks);
        const QList<qsizetype> tampil = urutkanKpr(indeks, saringStatus(indeks, cocok, std::nullopt), urut);
        benchmark::DoNotOptimize(h.semua);
        benchmark::DoNotOptimize(bank.size());
        benchmark::DoNotOptimize(tampil.size());
    }
}
BENCHMARK(BM_RedrawProsesKpr)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Once per load: the list order and what the filters read of every file.
void BM_MuatProsesKpr(benchmark::State &state)
{
    for (auto _ : state) {
        QList<ProsesKpr> d = data();
        const QList<ProsesKpr> urut = urutkanBerkasKpr(std::move(d));
        const QList<IndeksKpr> indeks = indeksKpr(urut);
        benchmark::DoNotOptimize(indeks.size());
    }
}
BENCHMARK(BM_MuatProsesKpr)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
