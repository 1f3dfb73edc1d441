#include "models/pembatalan_daftar.h"

#include <QSet>

#include <algorithm>
#include <cmath>

#include "models/kontrak_daftar.h"
#include "utils/format.h"
#include "utils/hitung.h"

namespace lotwise {

namespace {

NilaiUrut teksAtauKosong(const QString &teks)
{
    if (teks.isEmpty())
        return std::monostate{};
    return teks;
}

} // namespace

// ---- numbers

QString angkaRingkas(double x)
{
    if (!std::isfinite(x))
        return QStringLiteral("0");
    // Every double from 2^52 on is whole, so the rounding below never meets a huge value.
    if (std::trunc(x) == x)
        return x == 0 ? QStringLiteral("0") : QString::number(x, 'f', 0);
    // Two decimals, rounded from the exact value of x (as a decimal printer does).
    QString teks = QString::number(x, 'f', 2);
    while (teks.endsWith(u'0'))
        teks.chop(1);
    if (teks.endsWith(u'.'))
        teks.chop(1);
    if (teks == u"-0")
        return QStringLiteral("0");
    teks.replace(u'.', u',');
    return teks;
}

// ---- the money of one cancellation

qint64 diterimaBatal(const PembatalanPenjualan &p)
{
    return tambahAman(p.diterima(), p.diterimaTitipan());
}

qint64 potonganBatal(const PembatalanPenjualan &p)
{
    return tambahAman(p.potongan(), p.potonganTitipan());
}

qint64 dikembalikanBatal(const PembatalanPenjualan &p)
{
    return p.dikembalikan();
}

double persenPotonganBatal(const PembatalanPenjualan &p)
{
    const double x = baca::d(p.data, "uc_pot");
    return std::isfinite(x) ? x : 0;
}

std::optional<double> persenTampilBatal(const PembatalanPenjualan &p)
{
    if (p.potongan() < 1)
        return std::nullopt;
    if (const double x = persenPotonganBatal(p); x > 0)
        return x;
    if (p.diterima() >= 1)
        return double(p.potongan()) * 100.0 / double(p.diterima());
    return std::nullopt;
}

std::optional<QString> teksPersenPotongan(const PembatalanPenjualan &p)
{
    if (const std::optional<double> x = persenTampilBatal(p))
        return angkaRingkas(*x) + u'%';
    return std::nullopt;
}

QString jenisBatal(const PembatalanPenjualan &p)
{
    return p.jenis() == QLatin1String("K") ? QStringLiteral("K") : QStringLiteral("B");
}

qint64 pengembalianRencana(qint64 diterima, qint64 titipan, qint64 potongan, qint64 potonganTitipan)
{
    const qint64 sisa = kurangAman(tambahAman(diterima, titipan), tambahAman(potongan, potonganTitipan));
    return std::max<qint64>(0, sisa);
}

std::optional<QString> teksBagianPotongan(qint64 potongan, qint64 maks)
{
    if (potongan <= 0 || maks <= 0)
        return std::nullopt;
    return angkaRingkas(double(potongan) * 100.0 / double(maks)) + u'%';
}

// ---- the list

QStringList teksCariBatal(const QList<PembatalanPenjualan> &daftar)
{
    QStringList hasil;
    hasil.reserve(daftar.size());
    for (const PembatalanPenjualan &p : daftar)
        hasil.append(p.teksCari());
    return hasil;
}

bool cocokBatal(const PembatalanPenjualan &p, const QString &teksCari, const SaringBatal &s, const QStringList &kata)
{
    if (s.dari || s.sampai) {
        const std::optional<QDateTime> t = p.t("uc_tgl");
        if (!t || !t->isValid())
            return false;
        const QDate hari = t->date();
        if ((s.dari && hari < *s.dari) || (s.sampai && hari > *s.sampai))
            return false;
    }
    if (!s.jenis.isEmpty() && jenisBatal(p) != s.jenis)
        return false;
    if (s.kategori && p.s("uc_ket") != *s.kategori)
        return false;
    return cocokKata(teksCari, kata);
}

QList<PembatalanPenjualan> saringBatal(const QList<PembatalanPenjualan> &daftar, const QStringList &teksCari,
                                       const SaringBatal &s)
{
    if (teksCari.size() != daftar.size())
        return saringBatal(daftar, teksCariBatal(daftar), s);
    const QStringList kata = kataCari(s.cari);
    if (kata.isEmpty() && !s.dari && !s.sampai && s.jenis.isEmpty() && !s.kategori)
        return daftar;
    QList<PembatalanPenjualan> hasil;
    for (qsizetype i = 0; i < daftar.size(); ++i)
        if (cocokBatal(daftar.at(i), teksCari.at(i), s, kata))
            hasil.append(daftar.at(i));
    return hasil;
}

QStringList kategoriBatal(const QList<PembatalanPenjualan> &daftar)
{
    QSet<QString> ada;
    for (const PembatalanPenjualan &p : daftar)
        if (QString k = p.s("uc_ket"); !k.isEmpty())
            ada.insert(std::move(k));
    QStringList hasil(ada.cbegin(), ada.cend());
    std::sort(hasil.begin(), hasil.end());
    return hasil;
}

RingkasanBatal ringkasanBatal(const QList<PembatalanPenjualan> &daftar)
{
    RingkasanBatal r;
    r.jumlah = daftar.size();
    for (const PembatalanPenjualan &p : daftar) {
        if (kontrakBatal(p))
            ++r.kontrak;
        else
            ++r.booking;
        r.diterima = tambahAman(r.diterima, diterimaBatal(p));
        r.potongan = tambahAman(r.potongan, potonganBatal(p));
        r.dikembalikan = tambahAman(r.dikembalikan, dikembalikanBatal(p));
    }
    return r;
}

QString teksJenisRingkasan(const RingkasanBatal &r)
{
    return ribuan(r.booking) + QStringLiteral(" booking · ") + ribuan(r.kontrak) + QStringLiteral(" kontrak");
}

NilaiUrut nilaiUrutBatal(const PembatalanPenjualan &p, int kolom)
{
    switch (kolom) {
    case 0:
        if (const std::optional<QDateTime> t = p.t("uc_tgl"); t && t->isValid())
            return *t;
        return std::monostate{};
    case 1:
        return teksAtauKosong(p.s("cus_nm"));
    case 2:
        if (const QString reff = p.s("no_reff"); !reff.isEmpty())
            return TeksAlami{reff.toUpper()};
        return std::monostate{};
    case 3:
        return teksAtauKosong(p.s("uc_ket"));
    case 4:
        return diterimaBatal(p);
    case 5:
        return potonganBatal(p);
    case 6:
        return dikembalikanBatal(p);
    default:
        return std::monostate{};
    }
}

QList<PembatalanPenjualan> urutkanBatal(const QList<PembatalanPenjualan> &daftar, const UrutTabel &urut)
{
    return urutkan(daftar, urut,
                   [](const PembatalanPenjualan &p, const QVariant &k) { return nilaiUrutBatal(p, k.toInt()); });
}

} // namespace lotwise
