// One rebuild of the construction page over a project of 5,000 units of 12 progress entries
// each: the three filtered sets in one pass, the visible list in page order, the tile counts
// (status and facility), the work-order groups with each group's summary, and the work-item
// recap. The widgets are left out; what the page computes on a keystroke is all here.
#include <benchmark/benchmark.h>

#include "models/baris.h"
#include "models/saring_bangun.h"
#include "models/teknik.h"
#include "models/teknik_ringkas.h"
#include "models/teknik_spk.h"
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
        const QByteArray spk = "SPK/GAR/2025/" + QByteArray::number(r / 8);
        body += R"({"prop_id":")" + QByteArray::number(50000 + r) + R"(","sprop_blok":"A-)" + n +
                R"(","sprop_cluster":"CLUSTER )" + QByteArray::number(r / 500) +
                R"(","sprop_type":"Tipe 36/72","prog_real":")" + QByteArray::number(r % 121) +
                R"(","prog_tgl":"2026-12-)" + QByteArray::number(10 + r % 18) +
                R"( 09:15:00","tags_list":[{"tag_title":"Promo","tag_color":"#E53935"}],"items":[)";
        for (int e = 0; e < 12; ++e) {
            if (e)
                body += ',';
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
    for (const boost::json::value &v : daftar)
        if (v.is_object())
            if (ProgresUnit p(Baris(objek.bagikan(), &v.get_object())); p.valid())
                hasil.append(std::move(p));
    return hasil;
}

PetaFasilitas petaFasilitas(const QList<ProgresUnit> &d)
{
    PetaFasilitas p;
    qsizetype i = 0;
    for (const ProgresUnit &u : d) {
        TahapUnit t;
        for (JenisFasilitas j : fasilitas::semua())
            t[j] = TahapFasilitas((i + qsizetype(j)) % 3);
        if (i % 4 != 0)
            p.insert(u.propId(), t);
        ++i;
    }
    return p;
}

// Everything the page works out on one rebuild for the search text `cari`, from the index of
// the load (built once per load, as the page does).
qsizetype bangunUlang(const QList<UnitTeknik> &indeks, const PetaFasilitas &peta, const QString &cari)
{
    SaringTeknik s;
    s.cari = cari;
    HimpunanTeknik h = saringTeknik(indeks, s, &peta);
    urutkanTampil(h.tampil, UrutBangun::blok, true, {}, &peta);
    qsizetype n = h.jumlah(SaringBangun::mandek) + qsizetype(h.rataProgres) + (*h.fasilitas)[0].selesai;
    QList<ProgresUnit> tampil;
    tampil.reserve(h.tampil.size());
    for (const ProgresUnit *u : h.tampil)
        tampil.append(*u);
    const UjiLengkap lengkap = std::function<bool(const ProgresUnit &)>(
        [&peta](const ProgresUnit &u) { return fasilitasLengkap(peta.value(u.propId())); });
    for (const GrupUnitSpk &g : kelompokSpk(tampil, UrutBangun::blok, {}, lengkap))
        n += RingkasSpk::dari(g.unit).jumlahSelesai;
    for (const RekapPekerjaan &r : rekapPekerjaan(h.bebasStatus))
        n += r.selesai();
    return n;
}

void siapkan(const QList<ProgresUnit> &d)
{
    // The derived values are worked out once per load, before the first rebuild.
    for (const ProgresUnit &p : d)
        benchmark::DoNotOptimize(p.pekerjaan().size() + p.mandor().size() + p.spk().size() + p.tags().size());
}

// A keystroke: a one-letter search that keeps most units.
void BM_BangunUlangTeknik(benchmark::State &state)
{
    const QList<ProgresUnit> d = urai(jawaban(int(state.range(0))));
    const PetaFasilitas peta = petaFasilitas(d);
    siapkan(d);
    const QList<UnitTeknik> indeks = indeksTeknik(d);
    for (auto _ : state)
        benchmark::DoNotOptimize(bangunUlang(indeks, peta, QStringLiteral("a")));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BangunUlangTeknik)->Arg(5000)->Unit(benchmark::kMillisecond);

// No search: every unit in every set.
void BM_BangunUlangTeknikSemua(benchmark::State &state)
{
    const QList<ProgresUnit> d = urai(jawaban(int(state.range(0))));
    const PetaFasilitas peta = petaFasilitas(d);
    siapkan(d);
    const QList<UnitTeknik> indeks = indeksTeknik(d);
    for (auto _ : state)
        benchmark::DoNotOptimize(bangunUlang(indeks, peta, QString()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BangunUlangTeknikSemua)->Arg(5000)->Unit(benchmark::kMillisecond);

// The index of one load (once per load, not per keystroke).
void BM_IndeksTeknik(benchmark::State &state)
{
    const QList<ProgresUnit> d = urai(jawaban(5000));
    siapkan(d);
    for (auto _ : state)
        benchmark::DoNotOptimize(indeksTeknik(d));
}
BENCHMARK(BM_IndeksTeknik)->Unit(benchmark::kMillisecond);

// The stages of one rebuild on their own: 0 the filter pass with the counts, 1 the page order,
// 3 the work-order groups with their summaries, 4 the recap.
void BM_TahapTeknik(benchmark::State &state)
{
    const QList<ProgresUnit> d = urai(jawaban(5000));
    const PetaFasilitas peta = petaFasilitas(d);
    siapkan(d);
    SaringTeknik s;
    s.cari = QStringLiteral("a");
    const QList<UnitTeknik> indeks = indeksTeknik(d);
    HimpunanTeknik h = saringTeknik(indeks, s, &peta);
    QList<ProgresUnit> tampil;
    for (const ProgresUnit *u : h.tampil)
        tampil.append(*u);
    const UjiLengkap lengkap = std::function<bool(const ProgresUnit &)>(
        [&peta](const ProgresUnit &u) { return fasilitasLengkap(peta.value(u.propId())); });
    for (auto _ : state) {
        qsizetype n = 0;
        switch (state.range(0)) {
        case 0:
            n = saringTeknik(indeks, s, &peta).tampil.size();
            break;
        case 1: {
            QList<const ProgresUnit *> t = h.tampil;
            urutkanTampil(t, UrutBangun::blok, true, {}, &peta);
            n = t.size();
            break;
        }
        case 3:
            for (const GrupUnitSpk &g : kelompokSpk(tampil, UrutBangun::blok, {}, lengkap))
                n += RingkasSpk::dari(g.unit).jumlahSelesai;
            break;
        case 4:
            for (const RekapPekerjaan &r : rekapPekerjaan(h.bebasStatus))
                n += r.selesai();
            break;
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_TahapTeknik)->DenseRange(0, 4, 1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
