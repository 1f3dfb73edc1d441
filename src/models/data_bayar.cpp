// The reckoning of the paid, remaining and mortgage amounts of a project's contracts.
#include "models/data_bayar.h"

#include "utils/hitung.h"

#include <algorithm>

namespace lotwise {

// The lists keep the order of the arguments, and a key used twice adds to its list instead of
// replacing it, which pembayaran() and bookingFee() rely on.
DataBayar::DataBayar(const QList<PembayaranKonsumen> &pembayaran, const QList<PenerimaanBf> &bookingFee)
{
    for (const PembayaranKonsumen &p : pembayaran)
        _pembayaran[baca::s(p.data, "arkon_no")].append(p);
    for (const PenerimaanBf &b : bookingFee)
        _bookingFee[b.bookId].append(b);
}

QList<PembayaranKonsumen> DataBayar::pembayaran(const KontrakBayar &k) const
{
    return _pembayaran.value(k.nomor());
}

QList<PenerimaanBf> DataBayar::bookingFee(const KontrakBayar &k) const
{
    return _bookingFee.value(k.bookId());
}

qint64 DataBayar::dibayar(const KontrakBayar &k) const
{
    // The test asks whether the server sent a total, not whether it is above 0: a sent 0 is the
    // answer and the lists are not added to it.
    if (const std::optional<qint64> server = k.terbayar())
        return *server;
    return dibayar(k.nomor(), k.bookId());
}

qint64 DataBayar::dibayar(const QString &nomor, const QString &bookId) const
{
    qint64 jumlah = 0;
    for (const PembayaranKonsumen &p : _pembayaran.value(nomor))
        jumlah = tambahAman(jumlah, p.total());
    for (const PenerimaanBf &b : _bookingFee.value(bookId))
        jumlah = tambahAman(jumlah, b.nominal);
    return jumlah;
}

qint64 DataBayar::sisa(const KontrakBayar &k) const
{
    return kurangAman(k.totalTagihan(), dibayar(k));
}

qint64 DataBayar::sisaKpr(const KontrakBayar &k) const
{
    // Owed 300 with a ceiling of 200 gives 200, owed 120 gives 120, and an overpaid contract at
    // -50 gives 0. Both sides are held at 0 first, so a negative ceiling cannot make the result
    // negative.
    return std::min(std::max<qint64>(sisa(k), 0), std::max<qint64>(k.plafonKpr(), 0));
}

std::optional<QDateTime> DataBayar::terakhir(const KontrakBayar &k) const
{
    std::optional<QDateTime> hasil;
    const auto ambil = [&hasil](const std::optional<QDateTime> &t) {
        // An undated entry is passed over, and hasil stays empty until a first date is found.
        if (t && (!hasil || *t > *hasil))
            hasil = t;
    };
    for (const PembayaranKonsumen &p : _pembayaran.value(k.nomor()))
        ambil(p.tanggal());
    for (const PenerimaanBf &b : _bookingFee.value(k.bookId()))
        ambil(b.tanggal);
    return hasil;
}

} // namespace lotwise
