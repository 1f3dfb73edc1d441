/*
 * Puts mortgage files and cash units into their list order and then searches, filters, counts and
 * sorts them without touching the records again. The records are ordered first, and an index is
 * then built with one entry per record, holding the texts and figures the later steps need. Those
 * steps take and return lists of positions in the index: matching makes such a list, the state
 * filter narrows it, and counting and column sorting work on it. Position p means the same record
 * in list and index, so a list that changes or is reordered needs a new index.
 */
#include "models/proses_kpr_daftar.h"

#include <QMap>

#include <algorithm>
#include <limits>
#include <vector>

#include "models/kontrak_daftar.h"

namespace lotwise {

namespace {

// The place of a state in the list order: telat, proses, belum, ditolak, akad.
int urutanDaftar(StatusKpr s)
{
    // Kept apart from the enum's own order, in which belum comes first and telat third. The signed
    // state leaves the switch for the shared return, so it comes last.
    switch (s) {
    case StatusKpr::telat:
        return 0;
    case StatusKpr::proses:
        return 1;
    case StatusKpr::belum:
        return 2;
    case StatusKpr::ditolak:
        return 3;
    case StatusKpr::akad:
        break;
    }
    return 4;
}

qint64 msAtauTertua(const std::optional<QDateTime> &t)
{
    // Under the newest-first sorts below, the lowest possible number places records without a date
    // behind the dated ones of their group.
    return t ? t->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

template <class I, class F>
QList<qsizetype> urutkanDengan(const QList<I> &indeks, const QList<qsizetype> &posisi, const UrutTabel &urut, F nilai)
{
    // Without a chosen column the positions come back as they are, which keeps the order the
    // records were given.
    if (!urut.adaKolom())
        return posisi;
    const QString kunci = urut.kolom.toString();
    return urutkan(posisi, urut, [&](qsizetype p, const QVariant &) -> NilaiUrut {
        // A position outside the index yields an empty value instead of a read past its end. The
        // explicit NilaiUrut gives both branches of the conditional one type.
        return p >= 0 && p < indeks.size() ? nilai(indeks.at(p), kunci) : NilaiUrut(std::monostate{});
    });
}

NilaiUrut teksAtauKosong(const QString &teks)
{
    // Handing over an empty text as no value lets the sort tell a missing name from a real one.
    if (teks.isEmpty())
        return std::monostate{};
    return teks;
}

template <class I, class F> QList<std::pair<QString, qint64>> hitungNilai(const QList<I> &indeks, F ambil)
{
    // QMap orders its keys by QString's operator<, code unit by code unit.
    QMap<QString, qint64> peta;
    for (const I &i : indeks) {
        // ambil returns a reference into the entry, which is why the lambdas passed in spell out
        // their return type; without it each call would copy the text. Values "B", "A", "B" and ""
        // give A 1 and B 2, the empty one being left out.
        const QString &v = ambil(i);
        if (!v.isEmpty())
            ++peta[v];
    }
    QList<std::pair<QString, qint64>> hasil;
    hasil.reserve(peta.size());
    for (auto it = peta.cbegin(); it != peta.cend(); ++it)
        hasil.append({it.key(), it.value()});
    return hasil;
}

} // namespace

// ---- mortgage files

QList<ProsesKpr> urutkanBerkasKpr(QList<ProsesKpr> daftar)
{
    // State and date are worked out once per file and the small keys are sorted, rather than
    // parsing dates again at each comparison and moving whole records about.
    struct Kunci {
        int status;
        qint64 tanggal;
        qsizetype posisi;
    };
    std::vector<Kunci> kunci;
    kunci.reserve(std::size_t(daftar.size()));
    for (qsizetype i = 0; i < daftar.size(); ++i)
        kunci.push_back({urutanDaftar(daftar.at(i).status()), msAtauTertua(daftar.at(i).tanggalBooking()), i});
    std::stable_sort(kunci.begin(), kunci.end(), [](const Kunci &a, const Kunci &b) {
        // Lower state places come first, then newer bookings. Files equal in both keep the order
        // received, thanks to the stable sort.
        if (a.status != b.status)
            return a.status < b.status;
        return a.tanggal > b.tanggal;
    });
    QList<ProsesKpr> hasil;
    hasil.reserve(daftar.size());
    for (const Kunci &k : kunci)
        hasil.append(std::move(daftar[k.posisi]));
    return hasil;
}

QList<IndeksKpr> indeksKpr(const QList<ProsesKpr> &daftar)
{
    QList<IndeksKpr> hasil;
    hasil.reserve(daftar.size());
    for (const ProsesKpr &p : daftar)
        hasil.append({p.teksCari(), p.konsumen(), p.bank(), p.persen(), p.status()});
    return hasil;
}

QList<qsizetype> cocokKpr(const QList<IndeksKpr> &indeks, const QStringList &kata, const QString &bank)
{
    QList<qsizetype> hasil;
    hasil.reserve(indeks.size());
    for (qsizetype p = 0; p < indeks.size(); ++p) {
        const IndeksKpr &i = indeks.at(p);
        // An empty bank means no bank filter. Otherwise the name must be equal to the letter, as
        // it is in the names bankKpr lists.
        if ((bank.isEmpty() || i.bank == bank) && cocokKata(i.teksCari, kata))
            hasil.append(p);
    }
    return hasil;
}

QList<qsizetype> saringStatus(const QList<IndeksKpr> &indeks, const QList<qsizetype> &posisi,
                              const std::optional<StatusKpr> &status)
{
    if (!status)
        return posisi;
    QList<qsizetype> hasil;
    // Keeps the incoming order, and tests the bounds before at() is reached.
    for (qsizetype p : posisi)
        if (p >= 0 && p < indeks.size() && indeks.at(p).status == *status)
            hasil.append(p);
    return hasil;
}

HitungKpr hitungKpr(const QList<IndeksKpr> &indeks, const QList<qsizetype> &posisi)
{
    HitungKpr h;
    for (qsizetype p : posisi) {
        if (p < 0 || p >= indeks.size())
            continue;
        ++h.semua;
        // The state's declared number is the index, so the status array needs a place for every
        // enum value. Skipped positions are not counted in semua either.
        ++h.status[std::size_t(indeks.at(p).status)];
    }
    return h;
}

QList<std::pair<QString, qint64>> bankKpr(const QList<IndeksKpr> &indeks)
{
    return hitungNilai(indeks, [](const IndeksKpr &i) -> const QString & { return i.bank; });
}

NilaiUrut nilaiUrutKpr(const IndeksKpr &i, const QString &kunci)
{
    if (kunci == u"konsumen")
        return teksAtauKosong(i.konsumen);
    if (kunci == u"bank")
        return teksAtauKosong(i.bank);
    if (kunci == u"tahap")
        return i.persen;
    // Sorts by the declared order (belum 0, proses 1, telat 2, ditolak 3, akad 4), which differs
    // from the list order of urutanDaftar.
    if (kunci == u"status")
        return qint64(i.status);
    return std::monostate{};
}

QList<qsizetype> urutkanKpr(const QList<IndeksKpr> &indeks, const QList<qsizetype> &posisi, const UrutTabel &urut)
{
    return urutkanDengan(indeks, posisi, urut, nilaiUrutKpr);
}

// ---- cash units

QList<AkadUnit> urutkanAkadCash(const QList<AkadUnit> &daftar)
{
    struct Kunci {
        bool sudah;
        qint64 tanggal;
        qsizetype posisi;
    };
    std::vector<Kunci> kunci;
    kunci.reserve(std::size_t(daftar.size()));
    for (qsizetype i = 0; i < daftar.size(); ++i) {
        const AkadUnit &u = daftar.at(i);
        // Units paid by mortgage are left out here. posisi stays an index into daftar, not into
        // the shorter list of keys.
        if (u.cash())
            kunci.push_back({u.sudahAkad(), msAtauTertua(u.tanggalPpjb()), i});
    }
    std::stable_sort(kunci.begin(), kunci.end(), [](const Kunci &a, const Kunci &b) {
        // Units not yet signed come first, and within each group the newest contract leads.
        if (a.sudah != b.sudah)
            return !a.sudah;
        return a.tanggal > b.tanggal;
    });
    QList<AkadUnit> hasil;
    hasil.reserve(qsizetype(kunci.size()));
    for (const Kunci &k : kunci)
        hasil.append(daftar.at(k.posisi));
    return hasil;
}

QList<IndeksCash> indeksCash(const QList<AkadUnit> &daftar)
{
    QList<IndeksCash> hasil;
    hasil.reserve(daftar.size());
    for (const AkadUnit &u : daftar) {
        IndeksCash i;
        i.teksCari = u.teksCari();
        i.konsumen = u.konsumen();
        i.caraBayar = u.caraBayar().trimmed();
        i.persenBayar = u.persenBayar();
        i.sudahAkad = u.sudahAkad();
        // A unit without a readable signing date leaves the field empty, even if it is marked as
        // signed.
        if (const std::optional<QDateTime> t = u.tanggalAkad())
            i.tanggalAkad = t->date();
        hasil.append(std::move(i));
    }
    return hasil;
}

QList<qsizetype> cocokCash(const QList<IndeksCash> &indeks, const QStringList &kata, const QString &caraBayar)
{
    QList<qsizetype> hasil;
    hasil.reserve(indeks.size());
    for (qsizetype p = 0; p < indeks.size(); ++p) {
        const IndeksCash &i = indeks.at(p);
        if ((caraBayar.isEmpty() || i.caraBayar == caraBayar) && cocokKata(i.teksCari, kata))
            hasil.append(p);
    }
    return hasil;
}

QList<qsizetype> saringAkad(const QList<IndeksCash> &indeks, const QList<qsizetype> &posisi,
                            const std::optional<bool> &sudahAkad)
{
    // This asks whether a filter was given, not what it says: a given false is a real filter that
    // keeps the unsigned units.
    if (!sudahAkad)
        return posisi;
    QList<qsizetype> hasil;
    for (qsizetype p : posisi)
        if (p >= 0 && p < indeks.size() && indeks.at(p).sudahAkad == *sudahAkad)
            hasil.append(p);
    return hasil;
}

HitungCash hitungCash(const QList<IndeksCash> &indeks, const QList<qsizetype> &posisi)
{
    HitungCash h;
    for (qsizetype p : posisi) {
        if (p < 0 || p >= indeks.size())
            continue;
        const IndeksCash &i = indeks.at(p);
        ++h.semua;
        if (i.sudahAkad) {
            ++h.sudah;
        } else {
            ++h.belum;
            // persenBayar is held to at most 1, so this means fully paid or more: 200 of 200
            // counts, 199 of 200 does not. A unit without a price has 0 and is not counted. sudah
            // and belum add up to semua, and lunasBelum is a part of belum.
            if (i.persenBayar >= 1)
                ++h.lunasBelum;
        }
    }
    return h;
}

QList<std::pair<QString, qint64>> caraBayarCash(const QList<IndeksCash> &indeks)
{
    return hitungNilai(indeks, [](const IndeksCash &i) -> const QString & { return i.caraBayar; });
}

NilaiUrut nilaiUrutCash(const IndeksCash &i, const QString &kunci)
{
    if (kunci == u"konsumen")
        return teksAtauKosong(i.konsumen);
    if (kunci == u"caraBayar")
        return teksAtauKosong(i.caraBayar);
    if (kunci == u"bayar")
        return i.persenBayar;
    if (kunci == u"akad") {
        if (!i.sudahAkad)
            return std::monostate{};
        return i.tanggalAkad.value_or(QDate(1990, 1, 1));
    }
    return std::monostate{};
}

QList<qsizetype> urutkanCash(const QList<IndeksCash> &indeks, const QList<qsizetype> &posisi, const UrutTabel &urut)
{
    return urutkanDengan(indeks, posisi, urut, nilaiUrutCash);
}

} // namespace lotwise
