// The report records: each object of a fuzzed JSON value (an object, the rows of a list answer
// under list_data, or the elements of an array) is read as a unit monitoring row with every
// getter (tags, legal papers and completed steps included), classed and cleaned with the
// cancellations under list_pembatalan, tested against every report mode, and read as a recap
// month and a recap transaction; the figures keep their bounds and the texts their forms.

#include "fuzz_umum.h"

#include "models/baris.h"
#include "models/laporan.h"
#include "models/pembatalan.h"

#include <cmath>

namespace {

namespace bj = boost::json;
using namespace lotwise;

// An absent date passes. A present one must fall in 1990 or later, which also fails an invalid
// QDateTime, since its year reads as 0.
bool tanggalBoleh(const std::optional<QDateTime> &t)
{
    return !t || t->date().year() >= 1990;
}

// Trimmed, with no run of two blanks and no other white space.
bool rapi(const QString &s)
{
    return s == s.simplified();
}

// Checks that the key order and the stored values describe the same map: a key listed twice over
// one stored value fails on the size, a listed key with no value fails on the lookup. Keys must
// already be upper case and trimmed.
template <typename T> void petaUtuh(const PetaUrut<T> &p)
{
    LOTWISE_FUZZ_PASTI(p.urutan.size() == p.nilai.size());
    for (const QString &k : p.urutan) {
        LOTWISE_FUZZ_PASTI(p.nilai.contains(k));
        LOTWISE_FUZZ_PASTI(k == k.toUpper());
        LOTWISE_FUZZ_PASTI(k == k.trimmed());
    }
}

void bacaUnit(const Baris &b, const QList<Pembatalan> &batal)
{
    const UnitMonitoring u(b);
    (void)u.id();
    (void)u.cluster();
    (void)u.blok();
    (void)u.sales();
    (void)u.timMarketing();
    (void)u.totalUm();
    (void)u.subkategori();
    LOTWISE_FUZZ_PASTI(u.bank() != u"-");
    LOTWISE_FUZZ_PASTI(std::isfinite(u.persenBayarUm()));
    const double progres = u.progres();
    LOTWISE_FUZZ_PASTI(std::isfinite(progres));
    // A unit without progress must read as exactly 0, so callers can use the number without asking
    // adaProgres() first.
    LOTWISE_FUZZ_PASTI(u.adaProgres() || progres == 0);
    const int bulat = u.progresBulat();
    LOTWISE_FUZZ_PASTI(bulat >= 0 && bulat <= 100);
    // Clamping comes first because the raw progress may lie outside 0 to 100: 150 must give 100,
    // while 42.5 may give 42 or 43.
    LOTWISE_FUZZ_PASTI(std::fabs(std::clamp(progres, 0.0, 100.0) - bulat) <= 0.5);
    LOTWISE_FUZZ_PASTI(rapi(u.tipe()));
    LOTWISE_FUZZ_PASTI(tanggalBoleh(u.tglBooking()) && tanggalBoleh(u.tglAkad()));

    const QStringList tag = u.tag();
    for (const QString &t : tag)
        LOTWISE_FUZZ_PASTI(!t.isEmpty() && t != u"-" && t == t.trimmed());
    // The lot is not a separate text: it must be one of the tags read above, and hold "LOT" in any
    // letter case.
    if (const std::optional<QString> lot = u.lot())
        LOTWISE_FUZZ_PASTI(tag.contains(*lot) && lot->toUpper().contains(u"LOT"));

    const PetaUrut<BerkasLegalUnit> legal = u.legal();
    petaUtuh(legal);
    for (const BerkasLegalUnit &l : legal.nilai)
        LOTWISE_FUZZ_PASTI(l.nomor == l.nomor.trimmed() && tanggalBoleh(l.tanggal));
    const TahapSelesai semua = u.tahapSelesai();
    petaUtuh(semua);
    for (const std::optional<QDateTime> &t : semua.nilai)
        LOTWISE_FUZZ_PASTI(tanggalBoleh(t));

    // The steps of the present sale are some of the completed ones, in their order.
    const UnitLaporan r = UnitLaporan::dari(u, batal);
    // Each search starts just after the previous match, so order counts as well as presence. With
    // A, B, C completed, A, C passes (found at 0, then at 2), but C, A fails because A is sought
    // from 3 on.
    qsizetype dari = 0;
    for (const QString &k : r.tahap.urutan) {
        const qsizetype di = semua.urutan.indexOf(k, dari);
        LOTWISE_FUZZ_PASTI(di >= 0);
        LOTWISE_FUZZ_PASTI(r.tahap.value(k) == semua.value(k));
        dari = di + 1;
    }
    // As the kept steps were just matched within the completed ones, a smaller size means that at
    // least one was dropped, and that alone marks a resale.
    LOTWISE_FUZZ_PASTI(r.jualUlang == (r.tahap.size() < semua.size()));
    LOTWISE_FUZZ_PASTI(r.tahap == tahapBersih(u, batal));
    // A resale needs both a cancellation and a booking date, so the pass with an empty
    // cancellation list must never report one.
    LOTWISE_FUZZ_PASTI((!batal.isEmpty() && u.tglBooking()) || !r.jualUlang);
    LOTWISE_FUZZ_PASTI(r.bucket == bucketUnit(u));
    LOTWISE_FUZZ_PASTI(r.mikro == statusMikro(u, r.tahap));
    LOTWISE_FUZZ_PASTI((r.bucket == BucketUnit::akad) == u.akad());
    LOTWISE_FUZZ_PASTI((r.mikro == StatusMikro::stock) == u.konsumen().isEmpty());
    (void)label(r.bucket);
    (void)keterangan(r.mikro);

    for (const ModeLaporan m : kSemuaMode) {
        (void)cocok(m, r);
        // The other modes a unit also falls under must leave out the mode being asked about, and a
        // unit in the akad bucket has none.
        const QList<ModeLaporan> lain = irisan(m, r);
        LOTWISE_FUZZ_PASTI(!lain.contains(m));
        LOTWISE_FUZZ_PASTI(r.bucket != BucketUnit::akad || lain.isEmpty());
    }
}

void bacaRekap(const Baris &b)
{
    const RekapBulan r(b);
    const qint64 tahun = baca::i(b, "tahun");
    const qint64 bulan = r.bulan();
    if (const std::optional<QDate> awal = r.awal()) {
        LOTWISE_FUZZ_PASTI(awal->isValid() && awal->day() == 1);
        LOTWISE_FUZZ_PASTI(awal->year() >= 1900 && awal->year() <= 2100);
        if (bulan >= 1 && bulan <= 12)
            LOTWISE_FUZZ_PASTI(*awal == QDate(int(tahun), int(bulan), 1));
    } else {
        // Having no first day is accepted only when the year or month is out of range: month 13 of
        // 2024 may give none, month 5 may not. The years 1900 and 2100 may go either way.
        LOTWISE_FUZZ_PASTI(!(tahun >= 1901 && tahun <= 2099 && bulan >= 1 && bulan <= 12));
    }
    (void)r.tahun();
    (void)r.kontrakNom();
    (void)r.batalNom();
    for (const char *k : {"book_qty", "book_dpp", "kontrak_qty", "akad_qty", "akad_dpp", "batal_qty"})
        (void)r.angka(k);

    const TransaksiRekap t(b);
    (void)t.bookId();
    (void)t.noBooking();
    (void)t.noKontrak();
    (void)t.konsumen();
    (void)t.sales();
    (void)t.grupSales();
    (void)t.nilai();
    (void)t.caraBayar();
    (void)t.cluster();
    (void)t.blok();
    LOTWISE_FUZZ_PASTI(rapi(t.tipe()));
    LOTWISE_FUZZ_PASTI(tanggalBoleh(t.tglBooking()) && tanggalBoleh(t.tglKontrak()));
}

// The result is declared outside the try, so a refused list yields the entries gathered so far, or
// none, instead of ending the run.
QList<Pembatalan> pembatalan(const Baris &baris)
{
    QList<Pembatalan> hasil;
    try {
        for (const Baris &b : kavera::barisDaftar(baris, QStringLiteral("list_pembatalan"))) {
            hasil << Pembatalan(b);
            (void)hasil.last().propId();
            (void)hasil.last().bookId();
            LOTWISE_FUZZ_PASTI(tanggalBoleh(hasil.last().tanggal()));
        }
    } catch (const DataTidakValid &) {
    }
    return hasil;
}

void bacaObjek(const bj::object &o)
{
    const Baris baris = Baris::dari(o);
    const QList<Pembatalan> batal = pembatalan(baris);
    bacaUnit(baris, batal);
    // The same row is read again without cancellations, to exercise the branch where no step may
    // be dropped as belonging to an earlier sale.
    bacaUnit(baris, {});
    bacaRekap(baris);
    try {
        for (const Baris &b : kavera::barisDaftar(baris, QStringLiteral("list_data"))) {
            // The cancellations come from the enclosing object and apply to each of its rows.
            bacaUnit(b, batal);
            bacaRekap(b);
        }
    } catch (const DataTidakValid &) {
    }
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Returning -1 tells libFuzzer to keep the oversized input out of the corpus.
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    lotwise::fuzz::setiapObjek(data, size, bacaObjek);
    return 0;
}
