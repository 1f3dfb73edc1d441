// The rules of the customer-payments page: contract figures, filters, tiles and sorting.
#include "models/bayar_daftar.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "models/kontrak_daftar.h"
#include "utils/format.h"
#include "utils/hitung.h"

namespace lotwise {

namespace {

NilaiUrut teksUrut(const QString &t)
{
    if (t.isEmpty())
        return std::monostate{};
    return t;
}

template <class I, class F>
QList<qsizetype> urutkanDengan(const QList<I> &indeks, const QList<qsizetype> &posisi, const UrutTabel &urut, F nilai)
{
    if (!urut.adaKolom())
        return posisi;
    const QString kunci = urut.kolom.toString();
    return urutkan(posisi, urut, [&](qsizetype p, const QVariant &) -> NilaiUrut {
        return p >= 0 && p < indeks.size() ? nilai(indeks.at(p), kunci) : NilaiUrut(std::monostate{});
    });
}

} // namespace

// ---- the contracts tab

QString labelStatusLunas(StatusLunas s)
{
    switch (s) {
    case StatusLunas::belumLunas:
        return QStringLiteral("Belum lunas");
    case StatusLunas::lunas:
        return QStringLiteral("Lunas");
    case StatusLunas::semua:
        break;
    }
    return QStringLiteral("Semua");
}

QList<IndeksTagihan> indeksTagihan(const QList<KontrakBayar> &kontrak, const DataBayar *data)
{
    QList<IndeksTagihan> hasil;
    hasil.reserve(kontrak.size());
    for (const KontrakBayar &k : kontrak) {
        IndeksTagihan i;
        i.teksCari = k.teksCari();
        i.konsumen = k.konsumen();
        i.blok = k.blok();
        i.total = k.totalTagihan();
        if (data) {
            const qint64 dibayar = data->dibayar(k);
            i.dibayar = dibayar;
            i.sisa = kurangAman(i.total, dibayar);
            // DataBayar::sisaKpr from the rest just worked out, without a second pass over the
            // contract's rows.
            i.sisaKpr = std::min(std::max<qint64>(*i.sisa, 0), std::max<qint64>(k.plafonKpr(), 0));
        }
        hasil.append(std::move(i));
    }
    return hasil;
}

AngkaTagihan angkaTagihan(const IndeksTagihan &i)
{
    AngkaTagihan a;
    a.dibayar = i.dibayar;
    a.sisa = i.sisa;
    a.lunas = i.lunas();
    if (i.dibayar && i.total >= 1)
        a.progres = std::clamp(double(*i.dibayar) / double(i.total), 0.0, 1.0);
    return a;
}

QList<qsizetype> saringTagihan(const QList<IndeksTagihan> &indeks, const QStringList &kata, StatusLunas status,
                               bool adaData)
{
    QList<qsizetype> hasil;
    hasil.reserve(indeks.size());
    for (qsizetype p = 0; p < indeks.size(); ++p) {
        const IndeksTagihan &i = indeks.at(p);
        if (!cocokKata(i.teksCari, kata))
            continue;
        if (adaData && status != StatusLunas::semua && i.sisa) {
            const bool lunas = *i.sisa <= 0;
            if (lunas != (status == StatusLunas::lunas))
                continue;
        }
        hasil.append(p);
    }
    return hasil;
}

HitungStatus hitungStatus(const QList<IndeksTagihan> &indeks, const QList<qsizetype> &posisiCocok)
{
    HitungStatus h;
    for (qsizetype p : posisiCocok) {
        if (p < 0 || p >= indeks.size())
            continue;
        ++h.semua;
        if (const std::optional<qint64> &s = indeks.at(p).sisa)
            ++(*s >= 1 ? h.belumLunas : h.lunas);
    }
    return h;
}

RingkasanTagihan ringkasanTagihan(const QList<IndeksTagihan> &indeks, const QList<qsizetype> &posisi, bool adaData)
{
    RingkasanTagihan r;
    qint64 dibayar = 0;
    for (qsizetype p : posisi) {
        if (p < 0 || p >= indeks.size())
            continue;
        const IndeksTagihan &i = indeks.at(p);
        r.total = tambahAman(r.total, i.total);
        dibayar = tambahAman(dibayar, i.dibayar.value_or(0));
        r.sisaKpr = tambahAman(r.sisaKpr, i.sisaKpr);
    }
    if (adaData) {
        r.dibayar = dibayar;
        r.sisa = kurangAman(r.total, dibayar);
    } else {
        r.sisaKpr = 0;
    }
    return r;
}

std::optional<QString> catatanKpr(const RingkasanTagihan &r)
{
    if (r.sisaKpr < 1)
        return std::nullopt;
    return QStringLiteral("termasuk plafon KPR ") + rupiah(r.sisaKpr) + QStringLiteral(" (dibayar bank)");
}

NilaiUrut nilaiUrutTagihan(const IndeksTagihan &i, const QString &kunci)
{
    if (kunci == u"konsumen")
        return teksUrut(i.konsumen);
    if (kunci == u"unit")
        return teksUrut(i.blok);
    if (kunci == u"total")
        return i.total;
    if (kunci == u"dibayar")
        return i.dibayar ? NilaiUrut(*i.dibayar) : NilaiUrut(std::monostate{});
    if (kunci == u"sisa")
        return i.sisa ? NilaiUrut(*i.sisa) : NilaiUrut(std::monostate{});
    return std::monostate{};
}

QList<qsizetype> urutkanTagihan(const QList<IndeksTagihan> &indeks, const QList<qsizetype> &posisi,
                                const UrutTabel &urut)
{
    return urutkanDengan(indeks, posisi, urut, nilaiUrutTagihan);
}

// ---- the history tab

QList<PembayaranKonsumen> urutkanRiwayat(QList<PembayaranKonsumen> daftar)
{
    // Each date is read once; the positions are sorted and the rows moved into that order.
    std::vector<std::pair<qint64, qsizetype>> kunci;
    kunci.reserve(std::size_t(daftar.size()));
    for (qsizetype p = 0; p < daftar.size(); ++p) {
        const std::optional<QDateTime> t = daftar.at(p).tanggal();
        kunci.emplace_back(t ? t->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min(), p);
    }
    std::stable_sort(kunci.begin(), kunci.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QList<PembayaranKonsumen> hasil;
    hasil.reserve(daftar.size());
    for (const auto &[t, p] : kunci)
        hasil.append(std::move(daftar[p]));
    return hasil;
}

QList<IndeksRiwayat> indeksRiwayat(const QList<PembayaranKonsumen> &daftar)
{
    QList<IndeksRiwayat> hasil;
    hasil.reserve(daftar.size());
    for (const PembayaranKonsumen &p : daftar) {
        IndeksRiwayat i;
        i.teksCari = p.teksCari();
        i.tanggal = p.tanggal();
        i.konsumen = p.konsumen();
        QString ket = p.keterangan();
        if (const qsizetype b = ket.indexOf(u'*'); b >= 0)
            ket.truncate(b);
        i.untuk = ket.trimmed();
        i.metode = p.metode();
        i.total = p.total();
        i.totalSen = p.totalSen();
        hasil.append(std::move(i));
    }
    return hasil;
}

QList<qsizetype> saringRiwayat(const QList<IndeksRiwayat> &indeks, const QStringList &kata)
{
    QList<qsizetype> hasil;
    hasil.reserve(indeks.size());
    for (qsizetype p = 0; p < indeks.size(); ++p)
        if (cocokKata(indeks.at(p).teksCari, kata))
            hasil.append(p);
    return hasil;
}

qint64 totalRiwayat(const QList<IndeksRiwayat> &indeks, const QList<qsizetype> &posisi)
{
    JumlahSen jumlah;
    for (qsizetype p : posisi)
        if (p >= 0 && p < indeks.size())
            jumlah.tambah(indeks.at(p).totalSen);
    return jumlah.rupiah();
}

NilaiUrut nilaiUrutRiwayat(const IndeksRiwayat &i, const QString &kunci)
{
    if (kunci == u"tanggal")
        return i.tanggal ? NilaiUrut(i.tanggal->date()) : NilaiUrut(std::monostate{});
    if (kunci == u"konsumen")
        return teksUrut(i.konsumen);
    if (kunci == u"keterangan")
        return teksUrut(i.untuk);
    if (kunci == u"metode")
        return teksUrut(i.metode);
    if (kunci == u"total")
        return i.total;
    return std::monostate{};
}

QList<qsizetype> urutkanRiwayatPosisi(const QList<IndeksRiwayat> &indeks, const QList<qsizetype> &posisi,
                                      const UrutTabel &urut)
{
    return urutkanDengan(indeks, posisi, urut, nilaiUrutRiwayat);
}

// ---- editing and deleting

QString labelAktivitasBayar(const PembayaranKonsumen &p)
{
    return p.konsumen() + QStringLiteral(" · ") + p.blok();
}

} // namespace lotwise
