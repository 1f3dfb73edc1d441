/*
 * Turns the rows of DataRekap into the figures and texts of the recap page and its dialog. For the
 * page, bulanTampil picks the months and gives each its transfer count and the switch, from which
 * AngkaRekap works out cancellations and nett on demand for ringkasRekap to add up. For the
 * dialog, batalPerBooking indexes the month's cancellations once, and the sorting looks
 * transactions up in that index. Both halves date a cancellation through tanggalBatal, so counts,
 * index and printed dates agree on the month. The functions keep no state between calls.
 */
#include "services/rekap_penjualan.h"

#include <QStringList>

#include <algorithm>

#include "utils/format.h"
#include "utils/hitung.h"

namespace lotwise {

namespace {

qint64 angka(const RekapBulan &b, const char *kunci)
{
    return b.angka(kunci);
}

// The empty text for a missing time is what barisBookingKontrak tests to leave out the brackets.
QString dmyWaktu(const std::optional<QDateTime> &t)
{
    return t ? dmy(t->date()) : QString();
}

} // namespace

// ---- months and transfers

std::optional<QDate> tanggalBatal(const Pembatalan &p)
{
    // On a machine at UTC+7, 31 July 18:30 UTC becomes 1 August 01:30, so the cancellation counts
    // for August.
    const std::optional<QDateTime> t = p.tanggal();
    if (!t || !t->isValid())
        return std::nullopt;
    // A zoned time is read as UTC; the office counts it on its own calendar day.
    return t->toLocalTime().date();
}

bool batalDiBulan(const Pembatalan &p, const QDate &bulan)
{
    const std::optional<QDate> d = tanggalBatal(p);
    // The year is compared as well, so August 2024 does not count for August 2025; an invalid
    // `bulan` matches nothing.
    return d && bulan.isValid() && d->year() == bulan.year() && d->month() == bulan.month();
}

int peralihanBulan(const QList<Pembatalan> &pembatalan, const QDate &bulan)
{
    // Entries are counted, not bookings: two transfers of one booking in the month count as 2,
    // although batalPerBooking keeps just one of them.
    int n = 0;
    for (const Pembatalan &p : pembatalan)
        if (p.peralihan() && batalDiBulan(p, bulan))
            ++n;
    return n;
}

int DataRekap::peralihan(const QDate &bulan) const
{
    return peralihanBulan(pembatalan, bulan);
}

QString labelBulan(const QDate &bulan)
{
    static const char16_t *const kNama[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"Mei", u"Jun",
                                            u"Jul", u"Agu", u"Sep", u"Okt", u"Nov", u"Des"};
    // The month of an invalid date is 0 and would index kNama at -1.
    if (!bulan.isValid())
        return QString();
    return QString::fromUtf16(kNama[bulan.month() - 1]) + u' ' +
           QStringLiteral("%1").arg(bulan.year(), 4, 10, QLatin1Char('0'));
}

// ---- one month

qint64 AngkaRekap::batalQty() const
{
    return std::max<qint64>(0, angka(baris, "batal_qty"));
}

// With 10 cancellations and 3 transfers this gives 10 when transfers count and 7 when they do not;
// with 2 and 3 it gives 0, not -1.
qint64 AngkaRekap::batal() const
{
    const qint64 q = batalQty();
    if (termasukPeralihan)
        return q;
    // q is at least 0 and the transfers at least 0, so the difference cannot overflow and the
    // range 0 … q is never inverted.
    return std::clamp<qint64>(q - std::max(0, peralihan), 0, q);
}

qint64 AngkaRekap::nett() const
{
    // May be negative, since a cancellation counts in the month it happens and not in the month of
    // its booking: 2 bookings and 5 cancellations give -3.
    return kurangAman(angka(baris, "book_qty"), batal());
}

QList<int> tahunRekap(const QList<RekapBulan> &rekap)
{
    QList<int> tahun;
    for (const RekapBulan &b : rekap)
        if (!tahun.contains(b.tahun()))
            tahun.append(b.tahun());
    std::sort(tahun.begin(), tahun.end(), std::greater<int>());
    return tahun;
}

std::optional<int> tahunEfektif(std::optional<int> dipilih, const QList<int> &tahun)
{
    // With data for 2024 and 2025, a chosen 2022 becomes 2025. With no data the choice is kept,
    // and the isEmpty test also keeps max_element from returning end(), which must not be
    // dereferenced. The list need not be sorted.
    if (dipilih && !tahun.isEmpty() && !tahun.contains(*dipilih))
        return *std::max_element(tahun.begin(), tahun.end());
    return dipilih;
}

QList<AngkaRekap> bulanTampil(const DataRekap &data, std::optional<int> tahun, bool termasukPeralihan)
{
    QList<AngkaRekap> hasil;
    for (const RekapBulan &b : data.rekap) {
        if (tahun && b.tahun() != *tahun)
            continue;
        const std::optional<QDate> awal = b.awal();
        AngkaRekap a;
        a.baris = b;
        // A row without a first day has no month to match transfers against, so it gets 0 but is
        // still shown.
        a.peralihan = awal ? data.peralihan(*awal) : 0;
        a.termasukPeralihan = termasukPeralihan;
        hasil.append(std::move(a));
    }
    return hasil;
}

RingkasanRekap ringkasRekap(const QList<AngkaRekap> &bulan)
{
    RingkasanRekap r;
    for (const AngkaRekap &a : bulan) {
        const RekapBulan &b = a.baris;
        r.booking = tambahAman(r.booking, angka(b, "book_qty"));
        r.nilaiBooking = tambahAman(r.nilaiBooking, angka(b, "book_dpp"));
        r.kontrak = tambahAman(r.kontrak, angka(b, "kontrak_qty"));
        r.nilaiKontrak = tambahAman(r.nilaiKontrak, b.kontrakNom());
        r.akad = tambahAman(r.akad, angka(b, "akad_qty"));
        r.nilaiAkad = tambahAman(r.nilaiAkad, angka(b, "akad_dpp"));
        // Adds the months' own results, each already floored at 0, so the sum can differ from
        // total cancellations less total transfers: months of 2 with 3 transfers and 10 with none
        // give 0 + 10 = 10, not 12 - 3 = 9.
        r.batal = tambahAman(r.batal, a.batal());
        r.nilaiBatal = tambahAman(r.nilaiBatal, b.batalNom());
        r.nett = tambahAman(r.nett, a.nett());
        r.peralihan = tambahAman(r.peralihan, a.peralihan);
    }
    return r;
}

QString subUbinBooking(const RingkasanRekap &r, std::optional<int> tahun)
{
    return QStringLiteral("Rp ") + rupiahRingkas(r.nilaiBooking) + QStringLiteral(" · ") +
           (tahun ? QString::number(*tahun) : QStringLiteral("semua periode"));
}

QString subUbinBatal(const RingkasanRekap &r, bool termasukPeralihan)
{
    // The cancellations' value is shown just when the period has no transfers; otherwise their
    // count takes its place.
    if (r.peralihan > 0 && termasukPeralihan)
        return QStringLiteral("termasuk ") + ribuan(r.peralihan) + QStringLiteral(" peralihan unit");
    if (r.peralihan > 0)
        return ribuan(r.peralihan) + QStringLiteral(" peralihan unit tidak dihitung");
    return QStringLiteral("Rp ") + rupiahRingkas(r.nilaiBatal);
}

std::optional<QString> subSelBatal(const AngkaRekap &a)
{
    if (a.peralihan == 0)
        return std::nullopt;
    // For 10 cancellations with 3 transfers the cell reads 10 with "incl. 3 GU", or 7 with "+3
    // GU".
    if (a.termasukPeralihan)
        return QString(QStringLiteral("incl. ") + ribuan(a.peralihan) + QStringLiteral(" GU"));
    return QString(QStringLiteral("+") + ribuan(a.peralihan) + QStringLiteral(" GU"));
}

QString catatanRekap(bool termasukPeralihan)
{
    QString t = QStringLiteral("Angka resmi History Penjualan Kavera (gross: booking yang kemudian batal tetap "
                               "terhitung di bulan booking-nya). Batal dihitung di bulan pembatalan. Nett = "
                               "booking − batal");
    // The closing full stop is added last, so this clause can still join the sentence.
    if (!termasukPeralihan)
        t += QStringLiteral(", tanpa peralihan unit (Ganti unit)");
    return t + u'.';
}

// ---- the transaction dialog

QString teks(JenisTransaksiRekap j)
{
    switch (j) {
    case JenisTransaksiRekap::booking:
        return QStringLiteral("Booking");
    case JenisTransaksiRekap::kontrak:
        return QStringLiteral("Kontrak");
    case JenisTransaksiRekap::akad:
        return QStringLiteral("Akad");
    case JenisTransaksiRekap::batal:
        return QStringLiteral("Batal");
    }
    // Reached just by a value outside the enumerators. Leaving out a default case lets the
    // compiler warn when a new enumerator has no text.
    return QString();
}

QString judulTransaksi(JenisTransaksiRekap j, const QDate &bulan)
{
    return teks(j) + QStringLiteral(" · ") + labelBulan(bulan);
}

BatalPerBooking batalPerBooking(const QList<Pembatalan> &pembatalan, const QDate &bulan)
{
    BatalPerBooking peta;
    for (const Pembatalan &p : pembatalan) {
        // Trimmed here and in batalTransaksi alike; if one side stopped, an id with stray blanks
        // would no longer find its cancellation.
        const QString id = p.bookId().trimmed();
        if (!id.isEmpty() && batalDiBulan(p, bulan))
            peta.insert(id, p);
    }
    return peta;
}

std::optional<Pembatalan> batalTransaksi(const BatalPerBooking &batal, const TransaksiRekap &t)
{
    // A transaction with a blank id finds nothing, because blank ids are never inserted. The entry
    // is returned as a copy, so it does not depend on the map afterwards.
    const auto it = batal.constFind(t.bookId().trimmed());
    if (it == batal.constEnd())
        return std::nullopt;
    return *it;
}

qint64 totalTransaksi(const QList<TransaksiRekap> &baris)
{
    qint64 total = 0;
    for (const TransaksiRekap &t : baris)
        total = tambahAman(total, t.nilai());
    return total;
}

QString ringkasanTransaksi(const QList<TransaksiRekap> &baris)
{
    return ribuan(baris.size()) + QStringLiteral(" transaksi · ") + rupiah(totalTransaksi(baris));
}

NilaiUrut nilaiUrutTransaksi(const TransaksiRekap &t, const QString &kunci, const BatalPerBooking &batal)
{
    // A default NilaiUrut stands for "no value", kept apart from real ones; the empty block and
    // customer texts below are mapped to it too.
    const auto waktu = [](const std::optional<QDateTime> &w) { return w ? NilaiUrut(*w) : NilaiUrut(); };
    if (kunci == kUrutBlok)
        return t.blok().isEmpty() ? NilaiUrut() : NilaiUrut(t.blok());
    if (kunci == kUrutKonsumen) {
        // Names are compared in title case, so the case they were typed in does not decide the
        // order.
        const QString k = judulKapital(t.konsumen());
        return k.isEmpty() ? NilaiUrut() : NilaiUrut(k);
    }
    if (kunci == kUrutNilai)
        return NilaiUrut(t.nilai());
    if (kunci == kUrutBatal) {
        const std::optional<Pembatalan> p = batalTransaksi(batal, t);
        // Just the calendar day is compared, so two cancellations on the same day tie whatever
        // their time.
        const std::optional<QDate> d = p ? tanggalBatal(*p) : std::nullopt;
        return d ? NilaiUrut(*d) : NilaiUrut();
    }
    if (kunci == kUrutBooking)
        return waktu(t.tglBooking());
    if (kunci == kUrutKontrak)
        return waktu(t.tglKontrak());
    // An unknown key gives every row the same absent value instead of failing.
    return NilaiUrut();
}

QList<TransaksiRekap> urutkanTransaksi(const QList<TransaksiRekap> &baris, const UrutTabel &urut,
                                       const BatalPerBooking &batal)
{
    // The index is captured by reference, so it has to live until the sort is done; a key without
    // a text form reaches the absent value above.
    return urutkan(baris, urut, [&batal](const TransaksiRekap &t, const QVariant &k) {
        return nilaiUrutTransaksi(t, k.toString(), batal);
    });
}

QString keteranganBlok(const TransaksiRekap &t)
{
    const QString tipe = t.tipe();
    return judulKapital(tipe.isEmpty() ? t.cluster() : tipe);
}

QString keteranganKonsumen(const TransaksiRekap &t)
{
    return gabungIsi({judulKapital(t.sales()), t.grupSales(), t.caraBayar()});
}

TeksBatalTransaksi teksBatalTransaksi(const std::optional<Pembatalan> &p)
{
    TeksBatalTransaksi h;
    // Without a cancellation the second line stays empty and the transfer flag false.
    if (!p) {
        h.utama = QStringLiteral("–");
        return h;
    }
    h.peralihan = p->peralihan();
    h.utama = p->kategori().isEmpty() ? QStringLiteral("Batal") : p->kategori();
    const std::optional<QDate> d = tanggalBatal(*p);
    // Parts that come out empty are dropped, so a missing date or kind leaves no stray separator.
    h.kedua = gabungIsi({d ? dmy(*d) : QString(), judulKapital(p->jenis()),
                         h.peralihan ? QStringLiteral("peralihan unit") : QString()});
    return h;
}

QString barisBookingKontrak(const TransaksiRekap &t)
{
    QString s = QStringLiteral("Booking ") + t.noBooking();
    if (const QString d = dmyWaktu(t.tglBooking()); !d.isEmpty())
        s += QStringLiteral(" (") + d + u')';
    // The contract's number and date are tested separately, so a missing number prints "–" and a
    // date that is set still follows it.
    s += QStringLiteral(" · Kontrak ") + (t.noKontrak().isEmpty() ? QStringLiteral("–") : t.noKontrak());
    if (const QString d = dmyWaktu(t.tglKontrak()); !d.isEmpty())
        s += QStringLiteral(" (") + d + u')';
    return s;
}

} // namespace lotwise
