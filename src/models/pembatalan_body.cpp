// The cancellation write of Kavera, Pembatalan_penjualan/create and /update: the cancelled
// sale, its category and reason and the money of the refund, amounts as rupiah with two
// decimals and the deductions also as percents of their base.
#include "models/pembatalan.h"

#include "utils/format.h"

namespace lotwise {

namespace {

// Deduction × 100 × 10^12 is at most about 9.2 × 10^32: it fits in 128 bits, so the percent
// is worked out exactly, with no rounding on the way but the last.
__extension__ using Lebar = unsigned __int128;

constexpr int kDesimal = 12;

QString teksLebar(Lebar n)
{
    if (n == 0)
        return QStringLiteral("0");
    QString t;
    while (n > 0) {
        t.prepend(QChar(u'0' + char16_t(n % 10)));
        n /= 10;
    }
    return t;
}

Lebar pangkatSepuluh(int n)
{
    Lebar p = 1;
    for (int k = 0; k < n; ++k)
        p *= 10;
    return p;
}

// The amount as sent, or "" when it is below 1.
QString uangAtauKosong(qint64 rupiah)
{
    return rupiah < 1 ? QString() : _uang(rupiah);
}

} // namespace

QString _uang(qint64 rupiah)
{
    return QString::number(rupiah) + QStringLiteral(".00");
}

QString persenPotongan(qint64 potongan, qint64 dasar)
{
    if (potongan < 1 || dasar < 1)
        return QString();
    const Lebar pembilang = Lebar(quint64(potongan)) * 100;
    const Lebar penyebut = Lebar(quint64(dasar));
    if (pembilang % penyebut == 0)
        return teksLebar(pembilang / penyebut);

    // Rounded to 12 decimals, halves up (every value here is positive).
    const Lebar skala = pangkatSepuluh(kDesimal);
    const Lebar diskala = pembilang * skala;
    Lebar hasil = diskala / penyebut;
    if ((diskala % penyebut) * 2 >= penyebut)
        ++hasil;
    const QString utuh = teksLebar(hasil / skala);
    QString pecahan = teksLebar(hasil % skala).rightJustified(kDesimal, u'0');
    while (pecahan.endsWith(u'0'))
        pecahan.chop(1);
    // Rounding may carry into a whole number (99.9999999999997 → "100"): no decimal mark then.
    return pecahan.isEmpty() ? utuh : utuh + u'.' + pecahan;
}

FormBody bodyPembatalan(const QString &id, const QString &nomor, const QDate &tanggal, const QString &jenis,
                        const QString &bookId, const QString &arkonId, const QString &kategori, const QString &alasan,
                        const QString &proyekId, qint64 diterima, qint64 diterimaTitipan, qint64 potongan,
                        qint64 potonganTitipan)
{
    const QString nol = QStringLiteral("0");
    FormBody f;
    if (!id.isEmpty())
        f.set(QStringLiteral("uc_id"), id);
    f.set(QStringLiteral("uc_no"), nomor);
    f.set(QStringLiteral("uc_tgl"), ymd(tanggal));
    f.set(QStringLiteral("tran_jns"), jenis);
    f.set(QStringLiteral("book_id"), bookId);
    f.set(QStringLiteral("arkon_id"), jenis == u"K" ? arkonId : nol);
    f.set(QStringLiteral("keterangan"), alasan);
    f.set(QStringLiteral("prj_id"), proyekId);
    f.set(QStringLiteral("uc_nominal"), _uang(diterima));
    f.set(QStringLiteral("uc_pot"), persenPotongan(potongan, diterima));
    f.set(QStringLiteral("uc_nom_pot"), uangAtauKosong(potongan));
    f.set(QStringLiteral("app_id"), nol);
    f.set(QStringLiteral("uc_status"), nol);
    f.set(QStringLiteral("uc_ket"), kategori);
    f.set(QStringLiteral("uc_nom_ppn"), QString());
    f.set(QStringLiteral("uc_is_jurnal_ppn"), nol);
    f.set(QStringLiteral("uc_nominal_ttp"), uangAtauKosong(diterimaTitipan));
    f.set(QStringLiteral("uc_pot_ttp"), persenPotongan(potonganTitipan, diterimaTitipan));
    f.set(QStringLiteral("uc_nom_pot_ttp"), uangAtauKosong(potonganTitipan));
    return f;
}

} // namespace lotwise
