// The customer deposit records: each object of a fuzzed JSON value (an object, its maps under
// data_kontrak and pembayaran_titipan, its rows under list_pembayaran_titipan, or the elements of
// an array) is read by every deposit record and getter and goes through the merge, the bodies and
// the note; the totals keep their sums, the term lines their count and the bodies stay readable.

#include "fuzz_umum.h"

#include "models/baris.h"
#include "models/titipan.h"
#include "models/titipan_qmt.h"
#include "utils/json.h"

#include <algorithm>
#include <limits>

namespace {

namespace bj = boost::json;
using namespace lotwise;

// 128 bits hold the exact sum of the qint64 amounts, where a qint64 sum could overflow, which is
// undefined for signed integers. __extension__ keeps pedantic builds from warning about the
// non-standard type.
__extension__ using Lebar = __int128;

// Clamps to the qint64 range instead of wrapping: twice the largest qint64 comes back as the
// largest qint64, not as -2.
qint64 tahan(Lebar n)
{
    return n > std::numeric_limits<qint64>::max()   ? std::numeric_limits<qint64>::max()
           : n < std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::min()
                                                    : qint64(n);
}

// Text that does not parse, or parses to something other than an array, gives false just as a
// wrong count does.
bool daftarJson(const QString &teks, std::size_t n)
{
    const std::optional<bj::value> v = json::urai(teks.toStdString());
    return v && v->is_array() && v->get_array().size() == n;
}

void bacaDetail(const Baris &b)
{
    try {
        const DetailTitipan d(b);
        Lebar total = 0, sisa = 0;
        // Tracks whether a clamped total can be predicted. Clamping at each addition and clamping
        // once at the end differ when a negative follows an overflow: max, +1, -1 gives max - 1
        // the first way and max the second.
        bool tanpaMinus = true;
        AlokasiTitipan alokasi;
        for (const TerminTitipan &t : d.termin) {
            (void)t.jenis();
            (void)t.termin();
            if (const std::optional<QDateTime> tempo = t.jatuhTempo())
                LOTWISE_FUZZ_PASTI(tempo->date().year() >= 1990);
            total += t.nominal();
            tanpaMinus = tanpaMinus && t.nominal() >= 0;
            // Negative balances count as zero, so this sum only grows and needs no condition like
            // the one on the total.
            sisa += std::max<qint64>(0, t.saldo());
            const qint64 bayar = std::max<qint64>(0, t.saldo());
            // The first term with a positive balance sets the amount for its id; later terms with
            // the same id leave it alone.
            if (bayar > 0 && !alokasi.contains(t.id()))
                alokasi.insert(t.id(), std::min<qint64>(bayar, 999'999'999'999'999));
        }
        LOTWISE_FUZZ_PASTI(!tanpaMinus || d.total() == tahan(total));
        LOTWISE_FUZZ_PASTI(d.sisa() == tahan(sisa));
        const QList<TerminTitipan> belum = d.belumLunas();
        (void)keteranganTitipan(d, belum);
        (void)titipan_qmt::blokTitipanQmt(d.s("arkon_lokasi2"));
        (void)titipan_qmt::proyekKwl(d.s("prj_kd"), d.s("prj_nm"));
        // Counted over the terms, not over the map: two terms sharing an id with 100 allocated
        // make two rows, although the map holds one entry.
        std::size_t baris = 0;
        for (const TerminTitipan &t : d.termin)
            baris += alokasi.value(t.id(), 0) > 0 ? 1 : 0;
        try {
            const FormBody f = bodyPembayaranTitipan(alokasi, d, QString(), QString(), QStringLiteral("K"), QString(),
                                                     QString(), QString(), QString(), QDateTime::currentDateTime());
            LOTWISE_FUZZ_PASTI(f.size() == 14);
            LOTWISE_FUZZ_PASTI(daftarJson(f[QStringLiteral("titipan_detail")], baris));
        } catch (const DataTidakValid &) {
            // Refused only when the sum does not fit.
            LOTWISE_FUZZ_PASTI(!totalAlokasi(alokasi));
        }
    } catch (const DataTidakValid &) {
        // The constructor may refuse only a detail_titipan that is present and neither a list nor
        // null; a missing one has to read as a record.
        const bj::value *v = b.nilai("detail_titipan");
        LOTWISE_FUZZ_PASTI(v && !v->is_array() && !v->is_null());
    }
}

void bacaObjek(const bj::object &o)
{
    const Baris baris = Baris::dari(o);
    bacaDetail(baris);
    const KontrakTitipan k(baris);
    (void)k.aktif();
    (void)k.nominal();
    // A refusal is accepted here without a further check; only a record that was read has its body
    // tested.
    try {
        const EditTitipan e = EditTitipan::dariJson(baris);
        (void)e.alasanTidakBisa();
        (void)e.tanggal();
        const FormBody f = bodyUpdateTitipan(e, QString(), QString(), QString(), QDate(2024, 3, 9));
        LOTWISE_FUZZ_PASTI(f.size() == 15);
        LOTWISE_FUZZ_PASTI(daftarJson(f[QStringLiteral("titipan_detail")], std::size_t(e.detail.size())));
    } catch (const DataTidakValid &) {
    }
    // The nested contract map goes through the same detail checks as the object around it.
    if (const bj::value *v = baris.nilai("data_kontrak"); v && v->is_object())
        bacaDetail(Baris(baris.bagikan(), &v->get_object()));
    try {
        const QList<Baris> rows = kavera::barisDaftar(baris, QStringLiteral("list_pembayaran_titipan"));
        const QList<PembayaranTitipan> p = PembayaranTitipan::gabung(rows);
        Lebar semua = 0;
        int jumlah = 0;
        bool tanpaMinus = true;
        for (const PembayaranTitipan &x : p) {
            (void)x.teksCari();
            (void)x.tanggal();
            // Each merged payment stands for at least one row, and the counts must add up to the
            // rows read: 5 rows may become payments of 3 and 2, with none lost or counted twice.
            LOTWISE_FUZZ_PASTI(x.jumlahBaris >= 1);
            jumlah += x.jumlahBaris;
            semua += x.total;
            tanpaMinus = tanpaMinus && x.total >= 0;
        }
        LOTWISE_FUZZ_PASTI(jumlah == rows.size());
        // Folding all payments into one must keep the row count, and the total under the same
        // no-negatives condition as above.
        const PembayaranTitipan l = PembayaranTitipan::pelunasan(p);
        LOTWISE_FUZZ_PASTI(l.jumlahBaris == jumlah);
        LOTWISE_FUZZ_PASTI(!tanpaMinus || l.total == tahan(semua));
    } catch (const DataTidakValid &) {
    }
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    lotwise::fuzz::setiapObjek(data, size, bacaObjek);
    return 0;
}
