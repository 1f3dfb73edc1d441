// The rules of the deposits page: contract figures, filters, tiles, sorting and the edit summary.
#include "models/titipan_daftar.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "models/kontrak_daftar.h"
#include "utils/hitung.h"

namespace lotwise {

namespace {

// An empty text becomes monostate, the "no value" case of a sort value, so a missing customer or
// method is not ordered as if it were a real string.
NilaiUrut teksUrut(const QString &t)
{
    if (t.isEmpty())
        return std::monostate{};
    return t;
}

// The same rule for block and contract numbers in natural order, which puts A2 before A10.
NilaiUrut alamiUrut(const TeksAlami &t)
{
    if (t.teks.isEmpty())
        return std::monostate{};
    return t;
}

// Both tables sort through this template. `posisi` holds indexes into `indeks`, and urutkan gets a
// callback that looks up each position's value through `nilai`, so the records themselves are
// neither moved nor copied.
template <class I, class F>
QList<qsizetype> urutkanDengan(const QList<I> &indeks, const QList<qsizetype> &posisi, const UrutTabel &urut, F nilai)
{
    if (!urut.adaKolom())
        return posisi;
    bool ok = false;
    const int kolom = urut.kolom.toInt(&ok);
    // A column key that is not a number counts as no sorted column: the given order comes back.
    if (!ok)
        return posisi;
    return urutkan(posisi, urut, [&](qsizetype p, const QVariant &) -> NilaiUrut {
        // A position outside the index sorts as having no value, because at() must not be called
        // out of range.
        return p >= 0 && p < indeks.size() ? nilai(indeks.at(p), kolom) : NilaiUrut(std::monostate{});
    });
}

} // namespace

// ---- the contracts tab

QString labelStatusTitipan(StatusTitipan s)
{
    // The switch has no default, so a compiler can warn when an enumerator is added without a
    // label.
    switch (s) {
    case StatusTitipan::belumLunas:
        return QStringLiteral("Belum lunas");
    case StatusTitipan::lunas:
        return QStringLiteral("Lunas");
    case StatusTitipan::semua:
        break;
    }
    return QStringLiteral("Semua");
}

qint64 sisaTitipan(const KontrakTitipan &k)
{
    if (k.sisaDariTermin)
        return *k.sisaDariTermin;
    // Billed 5.000.000 and paid 2.000.000 leaves 3.000.000. Billed 1.000.000 and paid 1.200.000
    // gives -200.000, which sisaTerutang raises to 0, so an overpaid contract counts as paid up.
    return sisaTerutang(kurangAman(k.nominal(), k.terbayar()));
}

QString teksCariKontrakTitipan(const KontrakTitipan &k)
{
    return QStringList{baca::s(k.data, "arkon_no"), baca::s(k.data, "cus_nm"), baca::s(k.data, "sprop_blok"),
                       baca::s(k.data, "sprop_cluster"), baca::s(k.data, "sprop_type")}
        .join(u' ')
        .toLower();
}

QList<IndeksKontrakTitipan> indeksKontrakTitipan(const QList<KontrakTitipan> &kontrak)
{
    QList<IndeksKontrakTitipan> hasil;
    hasil.reserve(kontrak.size());
    for (const KontrakTitipan &k : kontrak) {
        IndeksKontrakTitipan i;
        i.teksCari = teksCariKontrakTitipan(k);
        i.konsumen = baca::s(k.data, "cus_nm");
        // Upper-casing makes "a1" and "A1" equal when sorted; the row itself keeps its spelling.
        i.unit = TeksAlami{baca::s(k.data, "sprop_blok").toUpper()};
        i.total = k.nominal();
        i.dibayar = k.terbayar();
        // The filter, the counts, the tiles and the default order all read this one stored figure,
        // so they cannot disagree about a contract.
        i.sisa = sisaTitipan(k);
        hasil.append(std::move(i));
    }
    return hasil;
}

QList<qsizetype> saringKontrakTitipan(const QList<IndeksKontrakTitipan> &indeks, const QStringList &kata)
{
    QList<qsizetype> hasil;
    hasil.reserve(indeks.size());
    // The result holds indexes, not records, so it is valid only for the `indeks` it was made from
    // and has to be computed again after a reload.
    for (qsizetype p = 0; p < indeks.size(); ++p)
        if (cocokKata(indeks.at(p).teksCari, kata))
            hasil.append(p);
    return hasil;
}

QList<qsizetype> saringStatusTitipan(const QList<IndeksKontrakTitipan> &indeks, const QList<qsizetype> &posisi,
                                     StatusTitipan status)
{
    if (status == StatusTitipan::semua)
        return posisi;
    QList<qsizetype> hasil;
    hasil.reserve(posisi.size());
    // semua has already returned, so one flag covers the two remaining cases: true keeps rows with
    // a remaining below 1, false keeps the rest.
    const bool mauLunas = status == StatusTitipan::lunas;
    for (qsizetype p : posisi)
        if (p >= 0 && p < indeks.size() && indeks.at(p).lunas() == mauLunas)
            hasil.append(p);
    return hasil;
}

// Pass the positions that matched the search, before saringStatusTitipan. Counting the filtered
// ones would show 0 for the opposite status.
HitungStatusTitipan hitungStatusTitipan(const QList<IndeksKontrakTitipan> &indeks, const QList<qsizetype> &posisi)
{
    HitungStatusTitipan h;
    for (qsizetype p : posisi) {
        if (p < 0 || p >= indeks.size())
            continue;
        ++h.semua;
        // The conditional picks the counter to increment, so each counted row lands in exactly one
        // of the two and lunas + belumLunas equals semua. Remainings of 0, 1 and 500.000 give 1
        // paid, 2 unpaid, 3 in all.
        ++(indeks.at(p).lunas() ? h.lunas : h.belumLunas);
    }
    return h;
}

QStringList labelHitungTitipan(const HitungStatusTitipan &h)
{
    // The order follows the enumerators of StatusTitipan, so an entry's position equals its enum
    // value; change both together.
    return {QStringLiteral("Belum lunas (") + QString::number(h.belumLunas) + u')',
            QStringLiteral("Lunas (") + QString::number(h.lunas) + u')',
            QStringLiteral("Semua (") + QString::number(h.semua) + u')'};
}

RingkasanTitipan ringkasanKontrakTitipan(const QList<IndeksKontrakTitipan> &indeks, const QList<qsizetype> &posisi)
{
    RingkasanTitipan r;
    for (qsizetype p : posisi) {
        if (p < 0 || p >= indeks.size())
            continue;
        const IndeksKontrakTitipan &i = indeks.at(p);
        r.total = tambahAman(r.total, i.total);
        r.dibayar = tambahAman(r.dibayar, i.dibayar);
        // Summed from each contract's own remaining, not as total less dibayar. Without term
        // figures, 5.000.000 billed with 2.000.000 paid and 1.000.000 billed with 1.200.000 paid
        // give a remaining of 3.000.000, while the difference of the sums is 2.800.000.
        r.sisa = tambahAman(r.sisa, i.sisa);
        ++r.jumlah;
    }
    return r;
}

NilaiUrut nilaiKontrakTitipan(const IndeksKontrakTitipan &i, int kolom)
{
    switch (kolom) {
    case kolomKtKonsumen:
        return teksUrut(i.konsumen);
    case kolomKtUnit:
        return alamiUrut(i.unit);
    case kolomKtTotal:
        // Amounts go back as numbers, and 0 is a real value here, unlike an empty text.
        return i.total;
    case kolomKtDibayar:
        return i.dibayar;
    case kolomKtSisa:
        return i.sisa;
    default:
        break;
    }
    return std::monostate{};
}

QList<qsizetype> urutkanKontrakTitipan(const QList<IndeksKontrakTitipan> &indeks, const QList<qsizetype> &posisi,
                                       const UrutTabel &urut)
{
    // Positions out of range are dropped first, since the comparison below reads the index without
    // checking.
    QList<qsizetype> menurutSisa;
    menurutSisa.reserve(posisi.size());
    for (qsizetype p : posisi)
        if (p >= 0 && p < indeks.size())
            menurutSisa.append(p);
    // Remainings 0, 300, 300, 900 at positions 0 to 3 give the order 3, 1, 2, 0.
    std::stable_sort(menurutSisa.begin(), menurutSisa.end(),
                     [&indeks](qsizetype a, qsizetype b) { return indeks.at(a).sisa > indeks.at(b).sisa; });
    // The order by remaining is the input of the column sort, so it decides ties and is also the
    // result when no column is sorted.
    return urutkanDengan(indeks, menurutSisa, urut, nilaiKontrakTitipan);
}

// ---- the history tab

QList<PembayaranTitipan> urutkanRiwayatTitipan(QList<PembayaranTitipan> daftar)
{
    // Each date is read once; the positions are sorted and the records moved into that order.
    std::vector<std::pair<qint64, qsizetype>> kunci;
    kunci.reserve(std::size_t(daftar.size()));
    for (qsizetype p = 0; p < daftar.size(); ++p) {
        const std::optional<QDateTime> t = baca::t(daftar.at(p).data, "prop_ttp_tgl");
        // A date that cannot be read gets the smallest qint64, which the descending sort puts
        // behind the real dates.
        kunci.emplace_back(t ? t->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min(), p);
    }
    std::stable_sort(kunci.begin(), kunci.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QList<PembayaranTitipan> hasil;
    hasil.reserve(daftar.size());
    // Each position occurs once in `kunci`, so no record is moved from twice. `daftar` is a
    // by-value parameter and its non-const operator[] detaches, which leaves the caller's list
    // intact.
    for (const auto &[t, p] : kunci)
        hasil.append(std::move(daftar[p]));
    return hasil;
}

QString catatanTitipan(const PembayaranTitipan &p)
{
    QString ket = p.keterangan();
    // "titipan kedua *abc" gives "titipan kedua"; a note that starts with the star gives an empty
    // text.
    if (const qsizetype b = ket.indexOf(u'*'); b >= 0)
        ket.truncate(b);
    return ket.trimmed();
}

QList<IndeksRiwayatTitipan> indeksRiwayatTitipan(const QList<PembayaranTitipan> &daftar)
{
    QList<IndeksRiwayatTitipan> hasil;
    hasil.reserve(daftar.size());
    for (const PembayaranTitipan &p : daftar) {
        IndeksRiwayatTitipan i;
        i.teksCari = p.teksCari();
        // Without a date `waktu` stays unset rather than 0, which would be a real moment in 1970.
        if (const std::optional<QDateTime> t = p.tanggal())
            i.waktu = t->toMSecsSinceEpoch();
        i.konsumen = p.konsumen();
        i.kontrak = TeksAlami{p.kontrak().toUpper()};
        i.metode = p.metode();
        i.total = p.total;
        hasil.append(std::move(i));
    }
    return hasil;
}

QList<qsizetype> saringRiwayatTitipan(const QList<IndeksRiwayatTitipan> &indeks, const QStringList &kata)
{
    QList<qsizetype> hasil;
    hasil.reserve(indeks.size());
    for (qsizetype p = 0; p < indeks.size(); ++p)
        if (cocokKata(indeks.at(p).teksCari, kata))
            hasil.append(p);
    return hasil;
}

qint64 totalRiwayatTitipan(const QList<IndeksRiwayatTitipan> &indeks, const QList<qsizetype> &posisi)
{
    qint64 jumlah = 0;
    // Positions outside the index add nothing to the sum.
    for (qsizetype p : posisi)
        if (p >= 0 && p < indeks.size())
            jumlah = tambahAman(jumlah, indeks.at(p).total);
    return jumlah;
}

NilaiUrut nilaiRiwayatTitipan(const IndeksRiwayatTitipan &i, int kolom)
{
    switch (kolom) {
    case kolomRtTanggal:
        // Milliseconds compare as plain integers. Both branches are wrapped because the
        // conditional operator needs one common type.
        return i.waktu ? NilaiUrut(*i.waktu) : NilaiUrut(std::monostate{});
    case kolomRtKonsumen:
        return teksUrut(i.konsumen);
    case kolomRtKontrak:
        return alamiUrut(i.kontrak);
    case kolomRtMetode:
        return teksUrut(i.metode);
    case kolomRtNominal:
        return i.total;
    default:
        break;
    }
    return std::monostate{};
}

QList<qsizetype> urutkanRiwayatTitipanPosisi(const QList<IndeksRiwayatTitipan> &indeks, const QList<qsizetype> &posisi,
                                             const UrutTabel &urut)
{
    // No base order is built here, unlike in urutkanKontrakTitipan: ties and the unsorted table
    // follow `posisi`. Newest first therefore depends on running urutkanRiwayatTitipan before the
    // index is made.
    return urutkanDengan(indeks, posisi, urut, nilaiRiwayatTitipan);
}

// ---- editing and deleting

RingkasTransaksi ringkasTitipan(const EditTitipan &edit, const PembayaranTitipan &baris, const QDateTime &sekarang)
{
    RingkasTransaksi r;
    r.nomor = edit.nomor();
    r.konsumen = edit.konsumen().isEmpty() ? baris.konsumen() : edit.konsumen();
    r.metode = edit.metode();
    // The first date found wins: the loaded record, then the history row, then the current day.
    // Only the day is kept.
    if (const std::optional<QDateTime> t = edit.tanggal())
        r.tanggal = t->date();
    else if (const std::optional<QDateTime> tb = baris.tanggal())
        r.tanggal = tb->date();
    else
        r.tanggal = sekarang.date();
    r.keterangan = edit.keterangan();
    r.kuitansi = edit.kuitansi();
    r.giro = edit.giro();
    for (const Baris &d : edit.detail) {
        const QString jenis = baca::s(d, "link_nama");
        // A row without link_nama in term 2 reads "Titipan · termin 2"; with no term number
        // either, the trim below removes the trailing blank.
        const QString label = (jenis.isEmpty() ? QStringLiteral("Titipan") : jenis) + QStringLiteral(" · termin ") +
                              baca::s(d, "arkond5_ttp_termin");
        r.rincian.append({label.trimmed(), baca::i(d, "prop_ttp_nom")});
    }
    r.alasanUbah = edit.alasanTidakBisa();
    // The two reasons are separate: while bolehUbah is true, a reason against editing leaves
    // alasanHapus empty and deleting stays open.
    if (!edit.bolehUbah)
        r.alasanHapus = r.alasanUbah;
    return r;
}

QString labelAktivitasTitipan(const PembayaranTitipan &p)
{
    // The separator stays even when the customer or the block is empty.
    return p.konsumen() + QStringLiteral(" · ") + p.blok();
}

} // namespace lotwise
