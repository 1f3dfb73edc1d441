// The payment standing of one contract: totals, term states and the payment history.
#include "models/rincian_bayar.h"

#include <QStringList>

#include <algorithm>

#include "utils/format.h"
#include "utils/hitung.h"

namespace lotwise {

TotalRincian hitungTotalRincian(const KontrakBayar &kontrak, const KontrakDetail &detail, const Tunggakan &tunggakan)
{
    TotalRincian h;
    if (detail.jadwal.isEmpty()) {
        h.total = kontrak.totalTagihan();
    } else {
        for (const TerminKontrak &t : detail.jadwal)
            h.total = tambahAman(h.total, t.nominal);
    }
    // Summing in sen keeps the fractions: three terms with 50 sen left make 150 sen, so 1 rupiah
    // remains, while cutting each term first would give 0. The sisa values of terminRincian are
    // cut term by term and can therefore add up to less than this total.
    qint64 sisaSen = 0;
    for (const TerminTagihan &t : tunggakan.termin)
        sisaSen = tambahAman(sisaSen, sen(t.data, "saldo"));
    h.sisa = sisaSen / 100;
    h.dibayar = kurangAman(h.total, h.sisa);
    if (h.total > 0) {
        // Both are whole rupiah far below 2^63; the share needs no more than a double's digits.
        const double r = static_cast<double>(h.dibayar) / static_cast<double>(h.total);
        // The share leaves the range when more remains than was billed (total 100, remaining 120
        // gives -0.2, held at 0) or when the balance is negative (remaining -10 gives 1.1, held at
        // 1).
        h.rasio = std::clamp(r, 0.0, 1.0);
    } else {
        // This branch avoids a division by zero and also takes a negative bill.
        h.rasio = 1;
    }
    return h;
}

QString teksTerbayar(double rasio)
{
    // The rounding can show "100,0% terbayar" for a share of 0.9996 while something still remains,
    // so use TotalRincian::lunas to decide whether a contract is paid off.
    QString p = QString::number(rasio * 100, 'f', 1);
    p.replace(u'.', u',');
    return p + QStringLiteral("% terbayar");
}

QHash<QString, TerminTagihan> indeksTunggakan(const Tunggakan &tunggakan)
{
    QHash<QString, TerminTagihan> indeks;
    indeks.reserve(tunggakan.termin.size());
    // If two terms share an id, the later one replaces the earlier here, whereas
    // hitungTotalRincian counts both.
    for (const TerminTagihan &t : tunggakan.termin)
        indeks.insert(t.id(), t);
    return indeks;
}

qint64 sisaTermin(const TerminTagihan &termin)
{
    // Integer division drops the fraction toward zero, so 99 sen left is 0 rupiah and
    // terminRincian shows the term as paid off.
    return sen(termin.data, "saldo") / 100;
}

QString TerminRincian::teksStatus() const
{
    switch (status) {
    case StatusTermin::lunas:
        return QStringLiteral("Lunas");
    case StatusTermin::terlambat:
        return QStringLiteral("Terlambat ") + QString::number(hariTerlambat) + QStringLiteral(" hari");
    case StatusTermin::belumDibayar:
        return QStringLiteral("Belum dibayar");
    case StatusTermin::sebagian:
        return QStringLiteral("Sebagian");
    }
    // Reached only by a value outside the enumeration. With no default case, a compiler can warn
    // when a new status is not handled above.
    return {};
}

QList<TerminRincian> terminRincian(const KontrakDetail &detail, const Tunggakan &tunggakan)
{
    const QHash<QString, TerminTagihan> indeks = indeksTunggakan(tunggakan);
    QList<TerminRincian> hasil;
    hasil.reserve(detail.jadwal.size());
    for (const TerminKontrak &t : detail.jadwal) {
        TerminRincian b;
        b.nama = t.jenis;
        b.termin = t.termin;
        if (t.tanggal && t.tanggal->isValid())
            b.jatuhTempo = t.tanggal->date();
        b.tagihan = t.nominal;
        const auto it = indeks.constFind(t.id);
        const bool ada = it != indeks.cend();
        // A term the arrears do not hold has nothing remaining, so its whole bill counts as paid
        // on the next line.
        b.sisa = ada ? sisaTermin(*it) : 0;
        b.terbayar = kurangAman(b.tagihan, b.sisa);
        // The order of the tests decides the status. A term with 80 sen left is paid off however
        // late it is, and one with 400.000 of 1.000.000 left and 3 days late is "Terlambat 3
        // hari", not "Sebagian".
        if (!ada || b.sisa < 1) {
            b.status = StatusTermin::lunas;
        } else if (it->terlambat() >= 1) {
            b.status = StatusTermin::terlambat;
            b.hariTerlambat = it->terlambat();
        } else if (b.terbayar < 1) {
            // A balance above the term's bill makes terbayar negative and also lands here.
            b.status = StatusTermin::belumDibayar;
        } else {
            b.status = StatusTermin::sebagian;
        }
        hasil.append(b);
    }
    return hasil;
}

QList<EntriRiwayat> riwayatBayar(const DataBayar &data, const KontrakBayar &kontrak)
{
    QList<EntriRiwayat> hasil;
    // Payments are appended before the fees, and the stable sort below relies on this to keep them
    // first at equal times.
    for (const PembayaranKonsumen &p : data.pembayaran(kontrak)) {
        EntriRiwayat r;
        r.tgl = p.tanggal();
        r.no = p.nomor();
        r.sub = p.kuitansi();
        r.untuk = p.untuk();
        if (r.untuk.isEmpty())
            r.untuk = QStringLiteral("Pembayaran");
        r.metode = p.metode();
        r.bank = p.bank();
        r.oleh = p.petugas();
        r.nom = p.total();
        hasil.append(r);
    }
    for (const PenerimaanBf &f : data.bookingFee(kontrak)) {
        EntriRiwayat r;
        r.tgl = f.tanggal;
        r.no = f.nomor;
        r.sub = f.kuitansi;
        r.untuk = QStringLiteral("Booking Fee");
        r.metode = f.metode;
        r.bank = f.bank;
        r.oleh = f.petugas;
        r.nom = f.nominal;
        hasil.append(r);
    }
    // A row without a (valid) date counts as the earliest of all.
    const auto kunci = [](const EntriRiwayat &r) -> std::optional<QDateTime> {
        if (r.tgl && r.tgl->isValid())
            return r.tgl;
        return std::nullopt;
    };
    // Full times are compared, not calendar days, so two rows of one day are ordered by their
    // hour. Two undated rows give false both ways and count as equal, as the sort requires of its
    // comparison.
    std::stable_sort(hasil.begin(), hasil.end(), [&kunci](const EntriRiwayat &a, const EntriRiwayat &b) {
        const std::optional<QDateTime> ka = kunci(a);
        const std::optional<QDateTime> kb = kunci(b);
        if (!kb)
            return static_cast<bool>(ka);
        if (!ka)
            return false;
        return *ka > *kb;
    });
    return hasil;
}

// Adds up the receipts in the list, fees included. This need not equal TotalRincian::dibayar,
// which is worked out as the bill less the arrears.
qint64 jumlahRiwayat(const QList<EntriRiwayat> &riwayat)
{
    qint64 jumlah = 0;
    for (const EntriRiwayat &r : riwayat)
        jumlah = tambahAman(jumlah, r.nom);
    return jumlah;
}

QString subjudulRincian(const KontrakBayar &kontrak)
{
    QStringList bagian{kontrak.konsumen(), teksUnit(kontrak.blok(), kontrak.cluster()), kontrak.nomor()};
    if (!kontrak.caraBayar().isEmpty())
        bagian << kontrak.caraBayar();
    return bagian.join(QStringLiteral("  ·  "));
}

} // namespace lotwise
