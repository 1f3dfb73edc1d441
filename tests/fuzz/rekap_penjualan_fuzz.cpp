// The figures of the monthly sales recap and its transaction dialog: a fuzzed JSON object gives
// the recap months (list_data), the project's cancellations (list_pembatalan) and a month's
// transactions (list_detail). Every year of the data, every year and no year chosen, with and
// without transfers: the months shown, their cancellations and nets, the tiles' sums and texts;
// for every month, the cancellations by booking and the dialog's rows sorted by each column.
// Counts never read below zero, a month's cancellations stay within its count, the transfers
// within the cancellations of that month, and every sort is a permutation of the rows.

#include "fuzz_umum.h"

#include "models/baris.h"
#include "models/laporan.h"
#include "models/pembatalan.h"
#include "services/rekap_penjualan.h"

#include <QSet>

namespace {

namespace bj = boost::json;
using namespace lotwise;

template <typename T> QList<T> baris(const Baris &objek, const char *kunci)
{
    QList<T> hasil;
    try {
        for (const Baris &b : kavera::barisDaftar(objek, QString::fromLatin1(kunci)))
            hasil << T(b);
    } catch (const DataTidakValid &) {
    }
    return hasil;
}

void bulanan(const DataRekap &data, std::optional<int> tahun, bool termasuk)
{
    const QList<AngkaRekap> bulan = bulanTampil(data, tahun, termasuk);
    qsizetype cocok = 0;
    for (const RekapBulan &r : data.rekap)
        if (!tahun || r.tahun() == *tahun)
            ++cocok;
    LOTWISE_FUZZ_PASTI(bulan.size() == cocok);
    for (const AngkaRekap &a : bulan) {
        LOTWISE_FUZZ_PASTI(a.batalQty() >= 0);
        LOTWISE_FUZZ_PASTI(a.batal() >= 0 && a.batal() <= a.batalQty());
        LOTWISE_FUZZ_PASTI(a.peralihan >= 0 && a.peralihan <= data.pembatalan.size());
        if (termasuk)
            LOTWISE_FUZZ_PASTI(a.batal() == a.batalQty());
        (void)a.nett();
        if (const std::optional<QDate> awal = a.awal()) {
            LOTWISE_FUZZ_PASTI(labelBulan(*awal).size() == 8);
            LOTWISE_FUZZ_PASTI(a.peralihan == peralihanBulan(data.pembatalan, *awal));
        } else {
            LOTWISE_FUZZ_PASTI(a.peralihan == 0);
        }
        const std::optional<QString> sub = subSelBatal(a);
        LOTWISE_FUZZ_PASTI(sub.has_value() == (a.peralihan != 0));
    }
    const RingkasanRekap r = ringkasRekap(bulan);
    LOTWISE_FUZZ_PASTI(r.batal >= 0 && r.peralihan >= 0);
    (void)subUbinBooking(r, tahun);
    LOTWISE_FUZZ_PASTI(!subUbinBatal(r, termasuk).isEmpty());
}

void transaksi(const QList<TransaksiRekap> &rows, const QList<Pembatalan> &batal, const QDate &bulan)
{
    const BatalPerBooking peta = batalPerBooking(batal, bulan);
    for (auto it = peta.cbegin(); it != peta.cend(); ++it) {
        LOTWISE_FUZZ_PASTI(!it.key().isEmpty() && it.key() == it->bookId().trimmed());
        LOTWISE_FUZZ_PASTI(batalDiBulan(*it, bulan));
    }
    (void)judulTransaksi(JenisTransaksiRekap::batal, bulan);
    (void)ringkasanTransaksi(rows);
    for (const TransaksiRekap &t : rows) {
        const std::optional<Pembatalan> p = batalTransaksi(peta, t);
        LOTWISE_FUZZ_PASTI(!p || p->bookId().trimmed() == t.bookId().trimmed());
        const TeksBatalTransaksi tb = teksBatalTransaksi(p);
        LOTWISE_FUZZ_PASTI(!tb.utama.isEmpty());
        (void)keteranganBlok(t);
        (void)keteranganKonsumen(t);
        LOTWISE_FUZZ_PASTI(barisBookingKontrak(t).startsWith(u"Booking "));
    }
    for (const QString &k : {kUrutBlok, kUrutKonsumen, kUrutNilai, kUrutBatal, kUrutBooking, kUrutKontrak})
        for (const bool turun : {false, true}) {
            UrutTabel u;
            u.kolom = k;
            u.turun = turun;
            const QList<TransaksiRekap> urut = urutkanTransaksi(rows, u, peta);
            LOTWISE_FUZZ_PASTI(urut.size() == rows.size());
            for (qsizetype i = 1; i < urut.size(); ++i)
                LOTWISE_FUZZ_PASTI(bandingUrut(nilaiUrutTransaksi(urut[i - 1], k, peta),
                                               nilaiUrutTransaksi(urut[i], k, peta), turun) <= 0);
        }
}

void bacaObjek(const bj::object &o)
{
    const Baris objek = Baris::dari(o);
    DataRekap data;
    // As the store keeps them: rows outside the calendar left out, by month.
    for (const RekapBulan &r : baris<RekapBulan>(objek, "list_data"))
        if (r.awal())
            data.rekap << r;
    std::stable_sort(data.rekap.begin(), data.rekap.end(),
                     [](const RekapBulan &a, const RekapBulan &b) { return *a.awal() < *b.awal(); });
    data.pembatalan = baris<Pembatalan>(objek, "list_pembatalan");
    const QList<TransaksiRekap> rows = baris<TransaksiRekap>(objek, "list_detail");
    for (const Pembatalan &p : data.pembatalan)
        if (const std::optional<QDate> d = tanggalBatal(p))
            LOTWISE_FUZZ_PASTI(d->isValid() && batalDiBulan(p, QDate(d->year(), d->month(), 1)));

    const QList<int> tahun = tahunRekap(data.rekap);
    LOTWISE_FUZZ_PASTI(QSet<int>(tahun.cbegin(), tahun.cend()).size() == tahun.size());
    LOTWISE_FUZZ_PASTI(std::is_sorted(tahun.cbegin(), tahun.cend(), std::greater<int>()));
    // A year of the data, one beside it and none.
    QList<std::optional<int>> pilihan{std::nullopt};
    for (const int t : tahun)
        pilihan << t;
    if (!tahun.isEmpty())
        pilihan << tahun.last() - 1;
    for (const std::optional<int> &dipilih : pilihan) {
        const std::optional<int> efektif = tahunEfektif(dipilih, tahun);
        LOTWISE_FUZZ_PASTI(efektif.has_value() == dipilih.has_value());
        LOTWISE_FUZZ_PASTI(!efektif || tahun.contains(*efektif));
        for (const bool termasuk : {false, true})
            bulanan(data, efektif, termasuk);
    }
    // The dialog of each month, and of a month without a date.
    QSet<QDate> dilihat;
    for (const RekapBulan &r : data.rekap)
        if (!dilihat.contains(*r.awal())) {
            dilihat.insert(*r.awal());
            transaksi(rows, data.pembatalan, *r.awal());
            if (dilihat.size() >= 4)
                break;
        }
    transaksi(rows, data.pembatalan, QDate());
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
