/*
 * Turns the user's roles and the day's data into the words and numbers of the home page.
 * permintaan() says which data a page needs; once that data has come, isiUtama() and the badge
 * functions read it through pointers that are null while it is missing. The booking rules stand on
 * keadaanBf(), from which the amount text takes its sign. Nothing here keeps state, so the
 * functions can be called in any order and again whenever data changes.
 */
#include "services/isi_beranda.h"

#include <algorithm>

#include "utils/format.h"

namespace lotwise::isi_beranda {

namespace {

// True when the two lists share at least one role; an empty role list gives false.
bool ada(const QList<Peran> &daftar, std::initializer_list<Peran> cari)
{
    return std::any_of(cari.begin(), cari.end(), [&](Peran p) { return daftar.contains(p); });
}

// Counts the files whose status is one of those given, so one file counts once per call but may
// count in several calls with overlapping sets.
qint64 hitungStatus(const QList<ProsesKpr> &kpr, std::initializer_list<StatusKpr> status)
{
    return std::count_if(kpr.cbegin(), kpr.cend(), [&](const ProsesKpr &p) {
        const StatusKpr s = p.status();
        return std::find(status.begin(), status.end(), s) != status.end();
    });
}

// Bookings whose fee is still due: the summary's list of booking-fee balances.
qint64 bfMenunggu(const RingkasanBeranda &r)
{
    return r.sisaBf.size();
}

} // namespace

// Each flag is tested by itself, so several roles add up: marketing with legal asks for kpr and
// legal, and no roles ask for nothing.
Permintaan permintaan(const QList<Peran> &d)
{
    Permintaan p;
    p.kpr = ada(d, {Peran::admKpr, Peran::marketing, Peran::lengkap, Peran::manajer});
    p.siapKontrak = ada(d, {Peran::kasir, Peran::lengkap, Peran::manajer});
    p.legal = ada(d, {Peran::legal, Peran::lengkap});
    p.laporanTim = d.contains(Peran::manajer);
    return p;
}

// Must name the same roles as the filter in urutanSesi(), so that this is true exactly when that
// list is not empty.
bool adaOnboarding(const QList<Peran> &d)
{
    return ada(d, {Peran::kasir, Peran::admKpr});
}

// Keeps the order of the input and drops repeats: kasir, legal, kasir, admKpr gives kasir, admKpr.
QList<Peran> urutanSesi(const QList<Peran> &d)
{
    QList<Peran> hasil;
    for (Peran p : d)
        if ((p == Peran::kasir || p == Peran::admKpr) && !hasil.contains(p))
            hasil.append(p);
    return hasil;
}

QString labelPemuat(std::optional<Peran> peran)
{
    if (!peran)
        return QStringLiteral("Memeriksa tugas hari ini…");
    if (*peran == Peran::admKpr)
        return QStringLiteral("Memeriksa unit KPR yang perlu ditindaklanjuti…");
    return QStringLiteral("Memeriksa penjualan, kontrak, booking fee & uang muka jatuh tempo…");
}

// Each case sets its label, icon and action before it looks at the data, so a card still loading
// has a working button while angka stays none and rincian empty. The result holds values only and
// does not point into `data`.
IsiUtama isiUtama(Peran peran, const QString &labelPeran, const std::optional<QString> &namaProyek,
                  const DataUtama &data)
{
    IsiUtama isi;
    isi.judul = labelPeran;
    if (namaProyek)
        isi.judul += QStringLiteral(" · ") + judulKapital(*namaProyek);
    const RingkasanBeranda *r = data.ringkasan;
    const auto jumlah = [](qsizetype n) { return QString::number(n); };
    // There is no default, so a role added to Peran needs a case here; without one its card would
    // have empty texts and the bukaBooking action.
    switch (peran) {
    case Peran::admKpr:
        isi.keterangan = QStringLiteral("unit KPR terlambat");
        isi.labelAksi = QStringLiteral("Buka Proses KPR");
        isi.ikonAksi = QStringLiteral("account_balance_outlined");
        isi.aksi = AksiUtama::bukaKpr;
        if (data.kpr) {
            const QList<ProsesKpr> &k = *data.kpr;
            isi.angka = hitungStatus(k, {StatusKpr::telat});
            // Late files are also in progress: with 5 proses and 3 telat the number is 3 and the
            // line says 8 "sedang proses".
            isi.rincian = QString::number(hitungStatus(k, {StatusKpr::proses, StatusKpr::telat})) +
                          QStringLiteral(" sedang proses  ·  ") + QString::number(hitungStatus(k, {StatusKpr::belum})) +
                          QStringLiteral(" belum proses  ·  ") + QString::number(hitungStatus(k, {StatusKpr::akad})) +
                          QStringLiteral(" sudah akad");
        }
        break;
    case Peran::legal:
        isi.keterangan = QStringLiteral("unit akad belum lengkap sertifikat/IMB");
        isi.labelAksi = QStringLiteral("Buka Legalitas");
        isi.ikonAksi = QStringLiteral("gavel_outlined");
        isi.aksi = AksiUtama::bukaLegal;
        if (data.legal) {
            const RingkasLegal &l = *data.legal;
            isi.angka = l.sertifikatImbAkad().size();
            // Bound once, so that both iterators below come from the same list.
            const QList<BerkasUnit> &ajb = l.berkasAjb();
            const qsizetype tersedia = std::count_if(
                ajb.cbegin(), ajb.cend(), [](const BerkasUnit &b) { return b.statusTeks() == QStringLiteral("1"); });
            isi.rincian = QStringLiteral("AJB: ") + jumlah(tersedia) + QStringLiteral(" tersedia  ·  ") +
                          jumlah(l.ajbProses().size()) + QStringLiteral(" proses  ·  ") + jumlah(l.ajbBelum().size()) +
                          QStringLiteral(" unit akad belum dicatat");
        }
        break;
    case Peran::manajer:
        isi.keterangan = QStringLiteral("tugas tim belum ditindaklanjuti");
        isi.labelAksi = QStringLiteral("Buka Laporan Tim");
        isi.ikonAksi = QStringLiteral("insights_rounded");
        isi.aksi = AksiUtama::bukaLaporan;
        if (data.laporan) {
            const auto [sudah, total] = *data.laporan;
            // Never below 0, even if more are followed up than the total. For (9, 12) the number
            // is 3 and the line reads "9 dari 12".
            isi.angka = std::max(0, total - sudah);
            isi.rincian = QString::number(sudah) + QStringLiteral(" dari ") + QString::number(total) +
                          QStringLiteral(" sudah ditindaklanjuti");
            // The report alone fills the card; today's sales are added only if the summary is
            // there too.
            if (r)
                isi.rincian +=
                    QStringLiteral("  ·  ") + jumlah(r->hariIni.size()) + QStringLiteral(" penjualan hari ini");
        }
        break;
    case Peran::marketing:
        isi.keterangan = QStringLiteral("penjualan bulan ini");
        isi.labelAksi = QStringLiteral("Lihat Data Booking");
        isi.ikonAksi = QStringLiteral("table_rows_outlined");
        isi.aksi = AksiUtama::bukaBooking;
        if (r) {
            isi.angka = r->bulanIni.size();
            isi.rincian = jumlah(r->hariIni.size()) + QStringLiteral(" hari ini");
            if (bfMenunggu(*r) > 0)
                isi.rincian +=
                    QStringLiteral("  ·  ") + QString::number(bfMenunggu(*r)) + QStringLiteral(" booking fee menunggu");
        }
        break;
    case Peran::umum:
        isi.keterangan = QStringLiteral("penjualan bulan ini");
        isi.labelAksi = QStringLiteral("Lihat Data Booking");
        isi.ikonAksi = QStringLiteral("table_rows_outlined");
        isi.aksi = AksiUtama::bukaBooking;
        if (r) {
            isi.angka = r->bulanIni.size();
            isi.rincian = jumlah(r->hariIni.size()) + QStringLiteral(" penjualan hari ini");
        }
        break;
    case Peran::admPenjualan:
    case Peran::kasir:
    case Peran::lengkap:
        isi.keterangan = QStringLiteral("penjualan hari ini");
        isi.labelAksi = QStringLiteral("Input Penjualan");
        isi.ikonAksi = QStringLiteral("add_rounded");
        isi.aksi = AksiUtama::inputPenjualan;
        if (r) {
            isi.angka = r->hariIni.size();
            isi.rincian = QStringLiteral("≈ ") + jumlah(r->bulanIni.size()) + QStringLiteral(" penjualan bulan ini");
            // admPenjualan shares this card but not the fee balance. The test is on the number of
            // open bookings, the text shows their amount in rupiah.
            if (peran != Peran::admPenjualan && bfMenunggu(*r) > 0)
                isi.rincian +=
                    QStringLiteral("  ·  ") + rupiah(r->sisaBookingFee()) + QStringLiteral(" booking fee menunggu");
        }
        break;
    }
    return isi;
}

QString teksProgres(int selesai, int total)
{
    if (selesai >= total)
        return QStringLiteral("Semua selesai");
    return QString::number(selesai) + u'/' + QString::number(total) + QStringLiteral(" selesai");
}

// The guard prevents a division by zero, and the casts keep 2 of 5 at 0.4 where int division would
// give 0.
double fraksiProgres(int selesai, int total)
{
    if (total <= 0)
        return 0;
    return std::clamp(double(selesai) / double(total), 0.0, 1.0);
}

// A loaded summary without sales gives "0 hari ini", which differs from the empty text of a
// missing one.
QString lencanaHariIni(const RingkasanBeranda *r)
{
    return r ? QString::number(r->hariIni.size()) + QStringLiteral(" hari ini") : QString();
}

QString lencanaBulanIni(const RingkasanBeranda *r)
{
    return r ? QString::number(r->bulanIni.size()) + QStringLiteral(" bulan ini") : QString();
}

QString lencanaMenunggu(const RingkasanBeranda *r)
{
    return r ? QString::number(bfMenunggu(*r)) + QStringLiteral(" menunggu") : QString();
}

// Cancelled is tested first, so a cancelled booking stays batal even when its fee was paid. A fee
// of 1,000,000 with balance 0 is diterima, with balance 400,000 menunggu; a fee of 0 is menunggu
// as well.
KeadaanBf keadaanBf(const BookingRingkas &b)
{
    if (b.status && *b.status == StatusBooking::batal)
        return KeadaanBf::batal;
    if (b.bookingFee > 0 && b.sisaBookingFee == 0)
        return KeadaanBf::diterima;
    return KeadaanBf::menunggu;
}

// Shows the whole fee, not the balance; a partly paid or cancelled one gets no "+".
QString teksNominalBf(const BookingRingkas &b)
{
    if (b.bookingFee == 0)
        return QStringLiteral("–");
    return (keadaanBf(b) == KeadaanBf::diterima ? QStringLiteral("+") : QString()) + rupiah(b.bookingFee);
}

// menunggu leaves the switch for the last return, so every path returns a text.
QString teksKeadaanBf(KeadaanBf k)
{
    switch (k) {
    case KeadaanBf::batal:
        return QStringLiteral("Batal");
    case KeadaanBf::diterima:
        return QStringLiteral("Booking fee diterima");
    case KeadaanBf::menunggu:
        break;
    }
    return QStringLiteral("Booking fee menunggu");
}

// An empty name counts as none, otherwise the sentence would end without a name.
QString teksBeres(const std::optional<QString> &sudahOleh)
{
    if (sudahOleh && !sudahOleh->isEmpty())
        return QStringLiteral("Semua tugas hari ini sudah beres — sebagian dikerjakan ") + *sudahOleh + u'.';
    return QStringLiteral("Semua tugas hari ini sudah beres.");
}

} // namespace lotwise::isi_beranda
