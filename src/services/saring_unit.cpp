/*
 * Filters, sorts and pages a loaded list of units, and derives the counts, dropdown entries and
 * texts drawn around it. muat prepares the search text and compare values once; saring then runs a
 * FilterUnit over them and returns index lists, from the mode's units down to one page of rows.
 * _daftar, _siap and the ranks in _urut share positions, so they are replaced or cleared together.
 * Ranks are made by the first draw that sorts by a key in a mode and kept until the next muat or
 * kosongkan. kartuUnit reads the result of saring, so it comes after it.
 */
#include "services/saring_unit.h"

#include <QSet>

#include <algorithm>

#include "utils/format.h"

namespace lotwise {

// ---------------------------------------------------------------------------------------------
// The filter state

std::optional<qint64> bacaBatasProgres(const QString &teks)
{
    bool ok = false;
    // Empty text, "80.5" and a number beyond 64 bits all clear ok and so mean no bound, while " 80
    // " reads as 80.
    const qint64 n = teks.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return n;
}

QString teksBatasMin(ModeLaporan m)
{
    const std::optional<int> b = progresMin(m);
    return b ? QString::number(*b) : QString();
}

QString teksBatasMaks(ModeLaporan m)
{
    const std::optional<int> b = progresMaks(m);
    return b ? QString::number(*b) : QString();
}

std::optional<qint64> FilterUnit::progMin() const
{
    // A mode without a default lower bound ignores the field, so text left in it cannot filter
    // units.
    if (!progresMin(mode))
        return std::nullopt;
    return bacaBatasProgres(progMinTeks);
}

std::optional<qint64> FilterUnit::progMax() const
{
    if (!progresMaks(mode))
        return std::nullopt;
    return bacaBatasProgres(progMaksTeks);
}

bool FilterUnit::aktif() const
{
    // The bounds are compared as numbers, not as typed: " 80 " equals a default of 80, while an
    // emptied field differs from it. Sort and page do not count as filters.
    return !cari.isEmpty() || cluster || tipe || subkategori || status || progMin() != progresMin(mode) ||
           progMax() != progresMaks(mode);
}

void FilterUnit::pilihMode(ModeLaporan m)
{
    mode = m;
    progMinTeks = teksBatasMin(m);
    progMaksTeks = teksBatasMaks(m);
    cari.clear();
    cluster.reset();
    tipe.reset();
    subkategori.reset();
    status.reset();
    // With no sort key the kept direction has no effect, and the next klikJudul starts ascending
    // because an empty key equals no column.
    urut.reset();
    halaman = 0;
}

void FilterUnit::pilihProyek()
{
    cluster.reset();
    tipe.reset();
    subkategori.reset();
    halaman = 0;
}

void FilterUnit::reset()
{
    // Unlike pilihMode, this leaves urut and turun alone, so the table keeps its order.
    progMinTeks = teksBatasMin(mode);
    progMaksTeks = teksBatasMaks(mode);
    cari.clear();
    cluster.reset();
    tipe.reset();
    subkategori.reset();
    status.reset();
    halaman = 0;
}

void FilterUnit::ketukKartu(std::optional<StatusMikro> s)
{
    // With cash selected, a tap on cash clears the status and a tap on stock moves the selection
    // there.
    status = (!s || status == s) ? std::nullopt : s;
    halaman = 0;
}

void FilterUnit::klikJudul(const QString &kunci)
{
    // The old key must be compared before it is overwritten; in the other order each tap would
    // count as a repeat. Two taps on "konsumen" give ascending, then descending.
    turun = urut == kunci ? !turun : false;
    urut = kunci;
}

// ---------------------------------------------------------------------------------------------
// Texts

QString subjudulUnit(ModeLaporan mode, std::optional<qint64> min, std::optional<qint64> max)
{
    switch (mode) {
    case ModeLaporan::nonLot:
        return QStringLiteral("Unit dengan konsumen tapi belum punya LOT (belum akad)");
    case ModeLaporan::stock:
        return QStringLiteral("Unit stok, belum ada konsumen (siap dijual)");
    case ModeLaporan::akad:
        return QStringLiteral("Unit yang sudah akad");
    case ModeLaporan::mikro:
    case ModeLaporan::makro:
        break;
    }
    // An upper bound of 100 or more bounds nothing.
    const std::optional<qint64> atas = max && *max < 100 ? max : std::nullopt;
    // Bounds 80 and 100 leave atas empty and end at "≥ 80%"; 1 and 70 keep both and give "1% –
    // 70%".
    if (!min && !atas)
        return QStringLiteral("Rekap semua unit (tanpa filter progres)");
    if (min && atas)
        return QStringLiteral("Rekap unit progres %1% – %2%").arg(*min).arg(*atas);
    if (atas)
        return QStringLiteral("Rekap unit progres ≤ %1%").arg(*atas);
    // The returns above have taken each case without a lower bound, so min holds a value here.
    return QStringLiteral("Rekap unit progres ≥ %1%").arg(*min);
}

QString subjudulUnit(const FilterUnit &f)
{
    return subjudulUnit(f.mode, f.progMin(), f.progMax());
}

QString kataMode(ModeLaporan m)
{
    switch (m) {
    case ModeLaporan::mikro:
    case ModeLaporan::makro:
        return QStringLiteral("non-akad");
    case ModeLaporan::nonLot:
        return QStringLiteral("non lot");
    case ModeLaporan::stock:
        return QStringLiteral("stok");
    case ModeLaporan::akad:
        return QStringLiteral("akad");
    }
    return {};
}

QString teksJumlahUnit(qsizetype tampil)
{
    return ribuan(tampil) + QStringLiteral(" unit");
}

QString teksJumlahMode(ModeLaporan m, qsizetype jumlahMode)
{
    return QStringLiteral(" / ") + ribuan(jumlahMode) + u' ' + kataMode(m);
}

// ---------------------------------------------------------------------------------------------
// Paging and cards

int jumlahHalamanUnit(qsizetype n)
{
    if (n <= 0)
        return 0;
    // Adding one less than a page before dividing rounds up: at 50 a page, 100 rows give 149 / 50
    // = 2 and 101 give 150 / 50 = 3.
    return int((n + kolom_unit::kPerHalaman - 1) / kolom_unit::kPerHalaman);
}

int halamanUnit(int dipilih, qsizetype n)
{
    const int jumlah = jumlahHalamanUnit(n);
    // Without pages the upper limit below would be -1, and std::clamp needs its lower limit not to
    // exceed the upper one.
    if (jumlah == 0)
        return 0;
    return std::clamp(dipilih, 0, jumlah - 1);
}

namespace {

WarnaSel warnaKartu(StatusMikro s)
{
    switch (s) {
    case StatusMikro::sp3k:
    case StatusMikro::cash:
        return WarnaSel::sukses;
    case StatusMikro::bbl:
    case StatusMikro::blbw:
        return WarnaSel::peringatan;
    case StatusMikro::prosesBank:
        return WarnaSel::aksen;
    case StatusMikro::stock:
        return WarnaSel::sekunder;
    }
    return WarnaSel::aksen;
}

QString labelKartu(StatusMikro s)
{
    switch (s) {
    case StatusMikro::sp3k:
        return QStringLiteral("Terbit SP3K");
    case StatusMikro::bbl:
        return QStringLiteral("Berkas Belum Lengkap");
    case StatusMikro::blbw:
        return QStringLiteral("BL Belum Wawancara");
    case StatusMikro::prosesBank:
        return QStringLiteral("Proses Bank");
    case StatusMikro::stock:
        return QStringLiteral("Stok");
    case StatusMikro::cash:
        return QStringLiteral("Cash");
    }
    return {};
}

bool denganStatus(ModeLaporan m)
{
    return m != ModeLaporan::akad && m != ModeLaporan::stock;
}

// "Semua", then the distinct non-empty values ascending by code unit.
QList<EntriSaringUnit> pilihan(QList<QString> nilai, bool kapital)
{
    // std::unique drops neighbouring duplicates only, so the values must be sorted first.
    std::sort(nilai.begin(), nilai.end());
    nilai.erase(std::unique(nilai.begin(), nilai.end()), nilai.end());
    QList<EntriSaringUnit> hasil;
    hasil.reserve(nilai.size() + 1);
    hasil.append({QStringLiteral("Semua"), std::nullopt});
    // Units without a value add no entry. Capitals go into the label alone; the entry's value
    // stays as loaded, because saring compares it for equality with the unit's own.
    for (const QString &n : std::as_const(nilai))
        if (!n.isEmpty())
            hasil.append({kapital ? judulKapital(n) : n, n});
    return hasil;
}

} // namespace

QList<KartuUnit> kartuUnit(const FilterUnit &f, const HasilSaringUnit &h)
{
    QList<KartuUnit> hasil;
    KartuUnit jumlah;
    jumlah.label = QStringLiteral("Jumlah");
    // This count is taken after the status filter, the status cards' counts before it. With 10
    // units left by the other filters, 4 of them cash, selecting cash shows 4 here while the other
    // cards keep their numbers.
    jumlah.jumlah = h.tampil.size();
    jumlah.warna = WarnaSel::aksen;
    jumlah.terpilih = !f.status;
    jumlah.keterangan = f.status ? QStringLiteral("klik untuk semua") : QStringLiteral("semua status");
    hasil.append(jumlah);
    if (!denganStatus(f.mode))
        return hasil;
    for (StatusMikro s : kStatusKartu) {
        KartuUnit k;
        k.label = labelKartu(s);
        k.jumlah = h.jumlah(s);
        k.warna = warnaKartu(s);
        k.terpilih = f.status == s;
        k.status = s;
        hasil.append(k);
    }
    return hasil;
}

// ---------------------------------------------------------------------------------------------
// Sort values

NilaiUrut nilaiUrutUnit(const QString &kunci, const UnitLaporan &u, ModeLaporan mode)
{
    if (kunci == u"konsumen") {
        const QString nama = u.unit.konsumen();
        // An empty name gives the absent value, which sorts last in both directions, instead of an
        // empty text that would compare as a real one.
        return nama.isEmpty() ? NilaiUrut() : NilaiUrut(nama.toLower());
    }
    const KolomUnit *k = kolom_unit::cari(kunci);
    if (!k || !k->bisaUrut || !k->nilaiUrut || kunci == u"no")
        return {};
    return k->nilaiUrut(u, mode);
}

bool bisaUrutUnit(const QString &kunci)
{
    if (kunci == u"konsumen")
        return true;
    const KolomUnit *k = kolom_unit::cari(kunci);
    // These conditions mirror those in nilaiUrutUnit and must change with them; a key accepted
    // here but refused there would sort a column of absent values.
    return k && k->bisaUrut && k->nilaiUrut && kunci != u"no";
}

std::optional<StatusMikro> statusDariLabel(const QString &teks)
{
    // Reads a dropdown entry back: saring uses label(s) as both text and value of the status
    // entries, so the comparison is with the same label.
    for (StatusMikro s : {StatusMikro::stock, StatusMikro::cash, StatusMikro::sp3k, StatusMikro::prosesBank,
                          StatusMikro::blbw, StatusMikro::bbl})
        if (label(s) == teks)
            return s;
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// SaringUnit

void SaringUnit::muat(QList<UnitLaporan> daftar)
{
    _daftar = std::move(daftar);
    // Ranks are stored by position in the old list and mean nothing for the new one.
    _urut.clear();
    _siap.clear();
    _siap.reserve(_daftar.size());
    for (const UnitLaporan &u : std::as_const(_daftar)) {
        const UnitMonitoring &m = u.unit;
        UnitSiap s;
        const QStringList tag = m.tag();
        // The spaces keep neighbouring fields apart, so the end of one and the start of the next
        // do not form a false match. value(0) gives an empty text for a unit without tags, where
        // at(0) would need one.
        s.cari =
            (m.konsumen() + u' ' + m.blok() + u' ' + m.sales() + u' ' + m.grupSales() + u' ' + tag.value(0)).toLower();
        s.cluster = m.cluster();
        s.tipe = m.tipe();
        s.subkategori = m.subkategori();
        s.progres = m.progresBulat();
        _siap.append(std::move(s));
    }
}

void SaringUnit::kosongkan()
{
    _daftar.clear();
    _siap.clear();
    _urut.clear();
}

QList<UnitLaporan> SaringUnit::ambil(const QList<qsizetype> &indeks) const
{
    // Rows are copied out here. The indexes must come from a result made since the last muat, as
    // they are positions in the current list.
    QList<UnitLaporan> hasil;
    hasil.reserve(indeks.size());
    for (qsizetype i : indeks)
        hasil.append(_daftar.at(i));
    return hasil;
}

const std::vector<NilaiUrut> &SaringUnit::_nilaiUrut(const QString &kunci, ModeLaporan mode) const
{
    // The mode is part of the cache key because a column's sort value is computed with it and may
    // differ between modes.
    const QString k = nama(mode) + u'|' + kunci;
    auto it = _urut.find(k);
    if (it == _urut.end()) {
        // Each unit's value becomes its rank among all loaded units (equal values one rank), so
        // that a keystroke's sort compares whole numbers instead of dates or texts. The absent
        // value stays absent and so goes last in both directions, as bandingUrut orders it.
        const std::size_t n = std::size_t(_daftar.size());
        std::vector<NilaiUrut> nilai;
        nilai.reserve(n);
        for (const UnitLaporan &u : _daftar)
            nilai.push_back(urut_detail::siapkan(nilaiUrutUnit(kunci, u, mode)));
        std::vector<std::size_t> posisi(n);
        for (std::size_t i = 0; i < n; ++i)
            posisi[i] = i;
        // Positions are sorted, not the values, so that each rank can be written back at its
        // unit's own index.
        std::stable_sort(posisi.begin(), posisi.end(), [&nilai](std::size_t a, std::size_t b) {
            return urut_detail::bandingSiap(nilai[a], nilai[b], false) < 0;
        });
        std::vector<NilaiUrut> peringkat(n);
        qint64 r = -1;
        for (std::size_t j = 0; j < n; ++j) {
            const std::size_t i = posisi[j];
            if (kosong(nilai[i]))
                continue;
            // The rank rises only when the value differs from its predecessor in sorted order; j
            // == 0 keeps the look-back inside the list. Values 30, absent, 10, 30 are visited as
            // 10, 30, 30 and get ranks 1, absent, 0, 1.
            if (j == 0 || urut_detail::bandingSiap(nilai[posisi[j - 1]], nilai[i], false) != 0)
                ++r;
            peringkat[i] = r;
        }
        it = _urut.insert(k, std::move(peringkat));
    }
    // The reference points into the hash, so it holds only until the next insertion or clearing;
    // saring finishes with it before asking for another.
    return it.value();
}

HasilSaringUnit SaringUnit::saring(const FilterUnit &f) const
{
    HasilSaringUnit h;
    const qsizetype n = _daftar.size();
    h.mode.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        if (cocok(f.mode, _daftar.at(i)))
            h.mode.append(i);

    // The prepared search text is lower case, so the typed one must be as well for contains to
    // ignore case.
    const QString cari = f.cari.toLower();
    const std::optional<qint64> min = f.progMin();
    const std::optional<qint64> max = f.progMax();
    QList<QString> cluster, tipe, sub;
    cluster.reserve(h.mode.size());
    tipe.reserve(h.mode.size());
    sub.reserve(h.mode.size());
    h.tersaring.reserve(h.mode.size());
    QList<qsizetype> tampil;
    tampil.reserve(h.mode.size());
    for (qsizetype i : std::as_const(h.mode)) {
        const UnitSiap &s = _siap.at(i);
        // Dropdown values are collected before any filter drops the unit, so choosing one cluster
        // leaves the others on offer.
        cluster.append(s.cluster);
        tipe.append(s.tipe);
        sub.append(s.subkategori);
        if (f.cluster && *f.cluster != s.cluster)
            continue;
        if (f.tipe && *f.tipe != s.tipe)
            continue;
        if (f.subkategori && *f.subkategori != s.subkategori)
            continue;
        // Both bounds are inclusive, and an absent one lets each unit pass.
        if ((min && s.progres < *min) || (max && s.progres > *max))
            continue;
        if (!cari.isEmpty() && !s.cari.contains(cari))
            continue;
        h.tersaring.append(i);
        const StatusMikro st = _daftar.at(i).mikro;
        // Counted before the status test, so each card tells how many units its status would show.
        // The enum value is the array index and must stay within 0 to 5.
        ++h.status[std::size_t(st)];
        if (!f.status || *f.status == st)
            tampil.append(i);
    }
    h.cluster = pilihan(std::move(cluster), true);
    h.tipe = pilihan(std::move(tipe), false);
    h.subkategori = pilihan(std::move(sub), false);
    h.pilihanStatus.append({QStringLiteral("Semua"), std::nullopt});
    for (StatusMikro s : {StatusMikro::stock, StatusMikro::cash, StatusMikro::sp3k, StatusMikro::prosesBank,
                          StatusMikro::blbw, StatusMikro::bbl})
        h.pilihanStatus.append({label(s), label(s)});

    if (f.urut && bisaUrutUnit(*f.urut)) {
        // Ranks cover all loaded units, so an index from tampil addresses them directly, whatever
        // the filters removed.
        const std::vector<NilaiUrut> &nilai = _nilaiUrut(*f.urut, f.mode);
        h.tampil =
            urutkan(tampil, UrutTabel{QVariant(*f.urut), f.turun},
                    [&nilai](qsizetype i, const QVariant &) -> const NilaiUrut & { return nilai[std::size_t(i)]; });
    } else {
        h.tampil = std::move(tampil);
    }

    h.jumlahHalaman = jumlahHalamanUnit(h.tampil.size());
    // A page chosen before the filters shrank the list falls back to the last one left. With 120
    // rows, page 7 becomes 2, awal is 100 and mid returns the remaining 20 rows.
    h.halaman = halamanUnit(f.halaman, h.tampil.size());
    const qsizetype awal = qsizetype(h.halaman) * kolom_unit::kPerHalaman;
    h.baris = h.tampil.mid(awal, kolom_unit::kPerHalaman);
    return h;
}

} // namespace lotwise
