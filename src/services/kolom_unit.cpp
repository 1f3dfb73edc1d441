/*
 * Builds the columns of the unit report as data: a column carries its key, title and width and
 * three functions that read a report row, one giving the sort value, one the cell on screen and
 * one the exported value. The builders run once, on the first call of kiri(), dasar() or legal(),
 * and their lists then stay for the life of the program. tampil() picks from them the columns left
 * visible by the set that muatSembunyi() reads and simpanSembunyi() stores, and lembar() runs the
 * export functions of the columns it is given over the rows. The legal columns also share a
 * per-thread memory of the last row's papers.
 */
#include "services/kolom_unit.h"

#include "services/preferensi.h"
#include "utils/format.h"
#include "utils/nama_berkas.h"

#include <QStringBuilder>

#include <algorithm>
#include <cmath>
#include <memory>

namespace lotwise {

namespace {

namespace bj = boost::json;
using Kolom = KolomUnit;

QString trim(const QString &s)
{
    return s.trimmed();
}

// The down-payment percentage held to 0 … 1000 (non-finite: 0), not rounded.
double persenTerbatas(const UnitLaporan &u)
{
    const double p = u.unit.persenBayarUm();
    // The test must come before the clamp, since std::clamp hands a NaN back unchanged. An
    // infinite percentage also ends as 0 here, not at the upper bound.
    if (!std::isfinite(p))
        return 0;
    // + 0.0 turns -0 into 0.
    return std::clamp(p, 0.0, kolom_unit::kBatasPersen) + 0.0;
}

// A text cell in the secondary colour (most base columns).
SelUnit selSekunder(const QString &teks, int baris = 1)
{
    SelUnit s;
    s.teks = teks;
    s.warna = WarnaSel::sekunder;
    s.baris = baris;
    return s;
}

// A date cell: dd/MM/yyyy, empty for none.
QString teksTanggal(const std::optional<QDateTime> &t)
{
    return t ? dmy(t->date()) : QString();
}

// Keeps the time of day, although the cell shows the day alone, so two units booked on the same
// day can still differ in order. A missing or invalid date gives monostate, the "no value" of the
// sort.
NilaiUrut urutTanggal(const std::optional<QDateTime> &t)
{
    if (!t || !t->isValid())
        return std::monostate{};
    return *t;
}

// Exports the day without its time, as a QDate rather than as text. Here only the date part has to
// be valid, while the sort asks it of the whole date-time.
QVariant eksporTanggal(const std::optional<QDateTime> &t)
{
    if (!t || !t->date().isValid())
        return {};
    return t->date();
}

// An empty text becomes an invalid QVariant, the same "no value" that the date and number exports
// return.
QVariant eksporTeks(const QString &teks)
{
    return teks.isEmpty() ? QVariant() : QVariant(teks);
}

// The date of a completed step of the present sale; none when the step is missing or undated.
std::optional<QDateTime> tglTahap(const UnitLaporan &u, const QString &nama)
{
    if (!u.tahap.contains(nama))
        return std::nullopt;
    return u.tahap.value(nama);
}

// The text behind the LOT column: the first tag, with further ones ignored. The empty list is
// caught first because front() on it is undefined.
std::optional<QString> tagPertama(const UnitLaporan &u)
{
    const QStringList tag = u.unit.tag();
    if (tag.isEmpty())
        return std::nullopt;
    return tag.front();
}

// One reader serves the sort, the cell and the export, so the three cannot come to speak of
// different dates. The lambdas hold it by copy, because the column outlives this call in a static
// list.
Kolom kolomTanggal(const QString &kunci, const QString &judul,
                   std::function<std::optional<QDateTime>(const UnitLaporan &)> tgl)
{
    Kolom k;
    k.kunci = kunci;
    k.judul = judul;
    k.lebar = 100;
    k.nilaiUrut = [tgl](const UnitLaporan &u, ModeLaporan) { return urutTanggal(tgl(u)); };
    k.sel = [tgl](const UnitLaporan &u, ModeLaporan) { return selSekunder(teksTanggal(tgl(u))); };
    k.nilaiEkspor = [tgl](const UnitLaporan &u, ModeLaporan) { return eksporTanggal(tgl(u)); };
    return k;
}

// The step name is looked up in the row as written here, so it has to match the row's key; a name
// that matches nothing gives an empty column and no error.
Kolom kolomTahap(const QString &kunci, const QString &judul, const QString &tahap)
{
    return kolomTanggal(kunci, judul, [tahap](const UnitLaporan &u) { return tglTahap(u, tahap); });
}

// A column of one text of the row, sorted by its lower-cased form, exported as it is.
Kolom kolomTeks(const QString &kunci, const QString &judul, double lebar,
                std::function<QString(const UnitLaporan &)> teks, int baris = 1)
{
    Kolom k;
    k.kunci = kunci;
    k.judul = judul;
    k.lebar = lebar;
    // An empty text is sorted as an empty string, not as monostate as in the konsumen column.
    k.nilaiUrut = [teks](const UnitLaporan &u, ModeLaporan) -> NilaiUrut { return teks(u).toLower(); };
    k.sel = [teks, baris](const UnitLaporan &u, ModeLaporan) { return selSekunder(teks(u), baris); };
    k.nilaiEkspor = [teks](const UnitLaporan &u, ModeLaporan) { return eksporTeks(teks(u)); };
    return k;
}

// The two leading columns, kept apart from the base ones, so they can be neither hidden nor stored
// in the preferences. lembar() writes its own titles, widths and values for them, so a change here
// does not reach the exported sheet.
QList<Kolom> buatKiri()
{
    Kolom no;
    no.kunci = QStringLiteral("no");
    no.judul = QStringLiteral("No");
    no.lebar = 48;
    no.bisaUrut = false;
    // The number depends on the page and position, which the row does not know: selNomor.
    no.nilaiUrut = [](const UnitLaporan &, ModeLaporan) -> NilaiUrut { return std::monostate{}; };
    no.sel = [](const UnitLaporan &, ModeLaporan) { return SelUnit{}; };
    no.nilaiEkspor = [](const UnitLaporan &, ModeLaporan) { return QVariant(); };

    Kolom konsumen;
    konsumen.kunci = QStringLiteral("konsumen");
    konsumen.judul = QStringLiteral("Konsumen");
    konsumen.lebar = 200;
    // A row without a client gives monostate instead of an empty string, so the sort can tell "no
    // client" from a name.
    konsumen.nilaiUrut = [](const UnitLaporan &u, ModeLaporan) -> NilaiUrut {
        const QString nama = u.unit.konsumen();
        if (nama.isEmpty())
            return std::monostate{};
        return nama.toLower();
    };
    konsumen.sel = [](const UnitLaporan &u, ModeLaporan) {
        SelUnit s;
        // Capitalised for the screen only; the export below keeps the name as the row holds it.
        s.teks = judulKapital(u.unit.konsumen());
        s.bobot = 600;
        s.baris = 2;
        return s;
    };
    konsumen.nilaiEkspor = [](const UnitLaporan &u, ModeLaporan) { return eksporTeks(u.unit.konsumen()); };
    return {no, konsumen};
}

// The order of the appends is the order of the columns on screen, in the sheet and in the stored
// preference. The keys are what the preferences store: after a renamed key, muatSembunyi() no
// longer recognises the old one and the column shows again.
QList<Kolom> buatDasar()
{
    QList<Kolom> d;

    Kolom mkt;
    mkt.kunci = QStringLiteral("mkt");
    mkt.judul = QStringLiteral("Marketing");
    mkt.lebar = 170;
    // Only the sales name counts for the sort, and likewise for the export; the group shown under
    // it takes part in neither.
    mkt.nilaiUrut = [](const UnitLaporan &u, ModeLaporan) -> NilaiUrut { return u.unit.sales().toLower(); };
    mkt.sel = [](const UnitLaporan &u, ModeLaporan) {
        SelUnit s;
        s.teks = judulKapital(u.unit.sales());
        s.bawah = u.unit.grupSales();
        s.ukuranBawah = 11;
        return s;
    };
    mkt.nilaiEkspor = [](const UnitLaporan &u, ModeLaporan) { return eksporTeks(u.unit.sales()); };
    d.append(mkt);

    Kolom unit;
    unit.kunci = QStringLiteral("unit");
    unit.judul = QStringLiteral("Unit");
    unit.lebar = 130;
    unit.nilaiUrut = [](const UnitLaporan &u, ModeLaporan) -> NilaiUrut { return u.unit.blok().toLower(); };
    unit.sel = [](const UnitLaporan &u, ModeLaporan mode) {
        SelUnit s;
        s.teks = u.unit.blok();
        s.tebal = true;
        s.warna = WarnaSel::aksen;
        // The other tabs this unit appears in as well. Only the first of them is named in the mark
        // and its tip, even when the list holds more.
        const QList<ModeLaporan> lain = irisan(mode, u);
        if (!lain.isEmpty()) {
            const QString nama = label(lain.front());
            s.tandaIrisan = QStringLiteral("JUGA DI ") % nama.toUpper();
            s.tipIrisan = QStringLiteral("Unit ini juga muncul di tab ") % nama;
        }
        return s;
    };
    unit.nilaiEkspor = [](const UnitLaporan &u, ModeLaporan) { return eksporTeks(u.unit.blok()); };
    d.append(unit);

    d.append(kolomTeks(
        QStringLiteral("tipe"), QStringLiteral("Tipe"), 150, [](const UnitLaporan &u) { return u.unit.tipe(); }, 2));

    Kolom lot;
    lot.kunci = QStringLiteral("lot");
    lot.judul = QStringLiteral("LOT");
    lot.lebar = 90;
    lot.nilaiUrut = [](const UnitLaporan &u, ModeLaporan) -> NilaiUrut {
        return tagPertama(u).value_or(QString()).toLower();
    };
    lot.sel = [](const UnitLaporan &u, ModeLaporan) { return selSekunder(tagPertama(u).value_or(QString()), 2); };
    lot.nilaiEkspor = [](const UnitLaporan &u, ModeLaporan) {
        const std::optional<QString> t = tagPertama(u);
        return t ? eksporTeks(*t) : QVariant();
    };
    d.append(lot);

    Kolom prog;
    prog.kunci = QStringLiteral("prog");
    prog.judul = QStringLiteral("Prog%");
    prog.lebar = 72;
    prog.rata = RataSel::tengah;
    prog.nilaiUrut = [](const UnitLaporan &u, ModeLaporan) -> NilaiUrut {
        // -1 puts a unit without progress below one that really stands at 0, which a shared 0
        // would not. The cell and the export leave such a unit blank, so the -1 stays inside the
        // sort.
        return u.unit.adaProgres() ? qint64(u.unit.progresBulat()) : qint64(-1);
    };
    prog.sel = [](const UnitLaporan &u, ModeLaporan) {
        SelUnit s;
        if (u.unit.adaProgres())
            s.teks = QString::number(u.unit.progresBulat());
        s.tebal = true;
        return s;
    };
    prog.nilaiEkspor = [](const UnitLaporan &u, ModeLaporan) {
        return u.unit.adaProgres() ? QVariant(qint64(u.unit.progresBulat())) : QVariant();
    };
    d.append(prog);

    d.append(kolomTanggal(QStringLiteral("booking"), QStringLiteral("Booking"),
                          [](const UnitLaporan &u) { return u.unit.tglBooking(); }));
    d.append(kolomTanggal(QStringLiteral("akad"), QStringLiteral("Tgl Akad"),
                          [](const UnitLaporan &u) { return u.unit.tglAkad(); }));
    d.append(kolomTeks(QStringLiteral("cara"), QStringLiteral("Cara Bayar"), 110,
                       [](const UnitLaporan &u) { return u.unit.caraBayar(); }));

    Kolom um;
    um.kunci = QStringLiteral("um");
    um.judul = QStringLiteral("Total UM");
    um.lebar = 120;
    um.rata = RataSel::kanan;
    // The sort takes the amount as it is, while the cell and the export go blank below 1. Zero and
    // negative amounts look alike on screen but still sort by their value.
    um.nilaiUrut = [](const UnitLaporan &u, ModeLaporan) -> NilaiUrut { return kolom_unit::totalUm(u); };
    um.nilaiEkspor = [](const UnitLaporan &u, ModeLaporan) {
        const qint64 t = kolom_unit::totalUm(u);
        return t >= 1 ? QVariant(t) : QVariant();
    };
    um.sel = [](const UnitLaporan &u, ModeLaporan) {
        const qint64 t = kolom_unit::totalUm(u);
        SelUnit s;
        s.teks = t >= 1 ? ribuan(t) : QString();
        return s;
    };
    d.append(um);

    Kolom pct;
    pct.kunci = QStringLiteral("pct");
    pct.judul = QStringLiteral("% Byr");
    pct.lebar = 72;
    pct.rata = RataSel::kanan;
    // Sorted by the percentage itself (bounded as shown), so that 45.36 goes before 45.44 although
    // both show as 45,4.
    pct.nilaiUrut = [](const UnitLaporan &u, ModeLaporan) -> NilaiUrut { return persenTerbatas(u); };
    pct.sel = [](const UnitLaporan &u, ModeLaporan) {
        SelUnit s;
        s.teks = kolom_unit::teksPersen(kolom_unit::persenBayar(u));
        return s;
    };
    // Goes out as a number even when it is 0, rounded like the cell: 45.4 in the sheet where the
    // screen shows the text 45,4.
    pct.nilaiEkspor = [](const UnitLaporan &u, ModeLaporan) { return QVariant(kolom_unit::persenBayar(u)); };
    d.append(pct);

    Kolom status;
    status.kunci = QStringLiteral("status");
    status.judul = QStringLiteral("Status");
    status.lebar = 140;
    // Sorts by the label's text, so the order is that of the words and not of the sales stages. In
    // the akad mode the labels are all the same and this column separates nothing.
    status.nilaiUrut = [](const UnitLaporan &u, ModeLaporan mode) -> NilaiUrut {
        return kolom_unit::labelStatus(u, mode);
    };
    status.sel = [](const UnitLaporan &u, ModeLaporan mode) {
        SelUnit s;
        s.jenis = SelUnit::Jenis::pil;
        s.teks = kolom_unit::labelStatus(u, mode);
        s.warna = kolom_unit::warnaStatus(u, mode);
        // The resale mark is left off in the akad mode, even for a row that carries it.
        s.jualUlang = mode != ModeLaporan::akad && u.jualUlang;
        return s;
    };
    status.nilaiEkspor = [](const UnitLaporan &u, ModeLaporan mode) {
        return QVariant(kolom_unit::labelStatus(u, mode));
    };
    d.append(status);

    d.append(kolomTahap(QStringLiteral("bl"), QStringLiteral("BL"), QStringLiteral("BERKAS LENGKAP")));
    d.append(kolomTahap(QStringLiteral("wwc"), QStringLiteral("WWC"), QStringLiteral("WAWANCARA")));
    d.append(kolomTahap(QStringLiteral("sp3k"), QStringLiteral("SP3K"), QStringLiteral("TERBIT SP3K")));
    d.append(kolomTeks(QStringLiteral("bank"), QStringLiteral("Bank"), 90,
                       [](const UnitLaporan &u) { return u.unit.bank(); }));
    return d;
}

// The legal papers of a unit. The nine legal columns ask for them one after another for the same
// unit (a row of the export, a sort): the last row's papers are kept, so that its list and dates
// are read once rather than nine times. The row is only watched (weak), never kept alive.
PetaUrut<BerkasLegalUnit> legalUnit(const UnitLaporan &u)
{
    // These three belong together and are per thread, so no lock is needed. The memory goes by the
    // identity of the row object, not by its content: it holds as long as a row's data is replaced
    // by a new object rather than changed in place.
    thread_local std::weak_ptr<const bj::object> baris;
    thread_local const bj::object *alamat = nullptr;
    thread_local PetaUrut<BerkasLegalUnit> legal;
    const std::shared_ptr<const bj::object> &o = u.unit.data.bagikan();
    // A row without data has no address to remember; it gets no papers, and what is kept for the
    // previous row stays usable.
    if (!o)
        return {};
    // While the kept row lives, no other row can have its address.
    if (alamat == o.get() && !baris.expired())
        return legal;
    // The papers are read before the row is noted as the kept one. Should the reading throw, the
    // memory still pairs the old row with the old papers.
    legal = u.unit.legal();
    baris = o;
    alamat = o.get();
    return legal;
}

// The legal paper of the unit by its name (upper-cased as the row keys them).
std::optional<BerkasLegalUnit> berkasLegal(const UnitLaporan &u, const QString &nama)
{
    const PetaUrut<BerkasLegalUnit> legal = legalUnit(u);
    const QString kunci = nama.toUpper();
    if (!legal.contains(kunci))
        return std::nullopt;
    return legal.value(kunci);
}

// The sort value of a legal cell: 2 done with a number, 1 done without, 0 otherwise.
qint64 urutLegal(const std::optional<BerkasLegalUnit> &b)
{
    if (!b)
        return 0;
    // A number alone does not raise the order: a paper with a number that is not finished gets 0,
    // the same as a missing paper, although its cell shows the number.
    if (!b->nomor.isEmpty())
        return b->selesai ? 2 : 0;
    return b->selesai ? 1 : 0;
}

// The name serves as title, as lookup name (upper-cased in berkasLegal) and, behind "legal-", as
// key, for example "legal-AJB". The prefix keeps these keys apart from the base ones when cari()
// goes through all lists.
Kolom kolomLegal(const QString &nama, bool pemisah)
{
    Kolom k;
    k.kunci = QStringLiteral("legal-") % nama;
    k.judul = nama;
    k.lebar = 118;
    k.rata = RataSel::tengah;
    k.pemisah = pemisah;
    k.nilaiUrut = [nama](const UnitLaporan &u, ModeLaporan) -> NilaiUrut { return urutLegal(berkasLegal(u, nama)); };
    k.sel = [nama](const UnitLaporan &u, ModeLaporan) {
        const std::optional<BerkasLegalUnit> b = berkasLegal(u, nama);
        SelUnit s;
        // Three looks, tested in this order: a dot for nothing yet, a tick for finished without a
        // number, then the number itself. Since this test takes out the unfinished papers without
        // a number, an empty number further down can only mean a finished paper.
        if (!b || (!b->selesai && b->nomor.isEmpty())) {
            s.jenis = SelUnit::Jenis::titik;
            s.warna = WarnaSel::pembatas;
            s.tooltip = nama % QStringLiteral(": belum");
            return s;
        }
        if (b->nomor.isEmpty()) {
            s.jenis = SelUnit::Jenis::centang;
            s.warna = WarnaSel::sukses;
            s.tooltip = nama % QStringLiteral(": selesai (tanpa nomor)");
            return s;
        }
        s.teks = b->nomor;
        s.ukuran = 11.5;
        s.bobot = 600;
        // Green is kept for finished papers; a number on an unfinished one shows in the secondary
        // colour.
        s.warna = b->selesai ? WarnaSel::sukses : WarnaSel::sekunder;
        s.bawah = b->tanggal ? dmy(b->tanggal->date()) : QString();
        s.ukuranBawah = 10.5;
        s.warnaBawah = WarnaSel::redup;
        // The date joins the tooltip only when there is one: "AJB · 05/03/2024", otherwise just
        // "AJB".
        s.tooltip = s.bawah.isEmpty() ? nama : nama % QStringLiteral(" · ") % s.bawah;
        return s;
    };
    // The number wins over the state, so a numbered paper is exported alike whether finished or
    // not. Without a number, a finished paper gives the word "Selesai" and an unfinished one an
    // empty cell.
    k.nilaiEkspor = [nama](const UnitLaporan &u, ModeLaporan) -> QVariant {
        const std::optional<BerkasLegalUnit> b = berkasLegal(u, nama);
        if (!b)
            return {};
        if (!b->nomor.isEmpty())
            return b->nomor;
        return b->selesai ? QVariant(QStringLiteral("Selesai")) : QVariant();
    };
    return k;
}

// The list order is the column order, and only the first column gets the separator that sets the
// legal group off from the base columns.
QList<Kolom> buatLegal()
{
    static const QStringList nama{
        QStringLiteral("IMB"),          QStringLiteral("Sertifikat"), QStringLiteral("PPH Final Penjualan"),
        QStringLiteral("PPJB"),         QStringLiteral("BPHTB"),      QStringLiteral("AJB"),
        QStringLiteral("Administrasi"), QStringLiteral("BALIK NAMA"), QStringLiteral("Notaris")};
    QList<Kolom> l;
    for (qsizetype i = 0; i < nama.size(); ++i)
        l.append(kolomLegal(nama.at(i), i == 0));
    return l;
}

} // namespace

namespace kolom_unit {

// Built on the first call, which C++ makes safe between threads, and never changed afterwards. The
// reference may be kept; cari() relies on that for the pointers it returns.
const QList<KolomUnit> &kiri()
{
    static const QList<KolomUnit> k = buatKiri();
    return k;
}

// Pages and positions count from 0, the result from 1: page 0, position 0 gives 1, and the first
// row of page 1 gives kPerHalaman + 1.
int nomor(int halaman, int posisi)
{
    return halaman * kPerHalaman + posisi + 1;
}

// Gives the cell for the "no" column, whose own function returns a blank one because it sees only
// the row.
SelUnit selNomor(int n)
{
    SelUnit s;
    s.teks = QString::number(n);
    s.ukuran = 12;
    s.warna = WarnaSel::redup;
    return s;
}

const QList<KolomUnit> &dasar()
{
    static const QList<KolomUnit> d = buatDasar();
    return d;
}

const QList<KolomUnit> &legal()
{
    static const QList<KolomUnit> l = buatLegal();
    return l;
}

// Copies of the visible columns in catalogue order. The hidden set applies to the base columns
// alone: the legal ones come all together or not at all. With every base column hidden and no
// legal ones, the list is empty.
QList<KolomUnit> tampil(const QSet<QString> &sembunyi, bool denganLegal)
{
    QList<KolomUnit> hasil;
    for (const KolomUnit &k : dasar())
        if (!sembunyi.contains(k.kunci))
            hasil.append(k);
    if (denganLegal)
        hasil.append(legal());
    return hasil;
}

// Looks through the left, base and legal columns, and the first match wins. The pointer leads into
// the static lists, so it stays valid and must not be deleted; an unknown key gives nullptr, which
// the caller has to test.
const KolomUnit *cari(const QString &kunci)
{
    for (const QList<KolomUnit> *daftar : {&kiri(), &dasar(), &legal()})
        for (const KolomUnit &k : *daftar)
            if (k.kunci == kunci)
                return &k;
    return nullptr;
}

// In the akad mode the label is fixed, whatever finer status the row carries.
QString labelStatus(const UnitLaporan &u, ModeLaporan mode)
{
    if (mode == ModeLaporan::akad)
        return QStringLiteral("AKAD");
    return label(u.mikro);
}

WarnaSel warnaStatus(const UnitLaporan &u, ModeLaporan mode)
{
    // A row in the akad bucket is green in the other modes too, although its label there still
    // names the finer status.
    if (mode == ModeLaporan::akad || u.bucket == BucketUnit::akad)
        return WarnaSel::sukses;
    switch (u.mikro) {
    case StatusMikro::cash:
    case StatusMikro::sp3k:
        return WarnaSel::sukses;
    case StatusMikro::prosesBank:
        return WarnaSel::aksen;
    case StatusMikro::blbw:
    case StatusMikro::bbl:
        return WarnaSel::peringatan;
    case StatusMikro::stock:
        // Leaves the switch for the muted colour below. With no default branch, a compiler that
        // checks switches over enums can point out a status added later and not handled here.
        break;
    }
    return WarnaSel::redup;
}

// The mode's name is part of the stored key, which lets the tabs keep separate choices. Changing
// that name leaves the saved choice behind under the old key.
QString kunciPreferensi(ModeLaporan mode)
{
    return QStringLiteral("laporan_kolom_") % nama(mode);
}

// A mode that was never saved reads as an empty list, so all base columns show.
QSet<QString> muatSembunyi(ModeLaporan mode)
{
    const QStringList daftar = preferensi().value(kunciPreferensi(mode)).toStringList();
    QSet<QString> hasil;
    // Only keys of base columns: a key of a column that no longer exists hides nothing and
    // would only miscount "<n> disembunyikan".
    for (const KolomUnit &k : dasar())
        if (daftar.contains(k.kunci))
            hasil.insert(k.kunci);
    return hasil;
}

// Walking the base columns also filters: keys of left, legal or unknown columns in the set are not
// stored. An empty set is stored as an empty list, which clears an earlier choice.
void simpanSembunyi(ModeLaporan mode, const QSet<QString> &sembunyi)
{
    // In catalogue order, so the stored list does not change with the set's hashing.
    QStringList daftar;
    for (const KolomUnit &k : dasar())
        if (sembunyi.contains(k.kunci))
            daftar.append(k.kunci);
    preferensi().setValue(kunciPreferensi(mode), daftar);
}

// Bounded at the top only. Negative totals pass through, and the Total UM column leaves them
// blank.
qint64 totalUm(const UnitLaporan &u)
{
    return std::min(u.unit.totalUm(), kBatasTotalUm);
}

// Rounds to one decimal: 45.36 becomes 453.6, then 454, then 45.4, and 45.44 ends at 45.4 as well.
// The cell and the export use this value; the sort uses the unrounded one.
double persenBayar(const UnitLaporan &u)
{
    // Held first, so that the rounding through × 10 stays finite; + 0.0 turns -0 into 0.
    return std::round(persenTerbatas(u) * 10) / 10 + 0.0;
}

QString teksPersen(double persen)
{
    // QString::number writes a point whatever the locale, and one decimal means exactly one point
    // to replace: 45.4 gives "45,4" and 0 gives "0,0".
    return QString::number(persen, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Turns a screen width into a sheet width and holds it to 8 … 40: 130 gives 20, while 52 or less
// gives 8 and 260 or more gives 40.
double lebarEkspor(double lebarPx)
{
    return std::clamp(lebarPx / 6.5, 8.0, 40.0);
}

// Writes the rows in the order given, numbered from 1 straight through without regard to pages.
// The first two columns are made here because the "no" column exports nothing itself; the caller's
// list should therefore leave out those of kiri(), or they would appear twice.
LembarXlsx lembar(const QList<UnitLaporan> &unit, ModeLaporan mode, const QList<KolomUnit> &kolom)
{
    LembarXlsx l;
    l.nama = judul(mode);
    l.judul.reserve(kolom.size() + 2);
    l.lebar.reserve(kolom.size() + 2);
    l.judul << QStringLiteral("No") << QStringLiteral("Konsumen");
    l.lebar << 6 << 28;
    // Title and width are appended in pairs, so both lists keep the same length and the same order
    // as the row values below.
    for (const KolomUnit &k : kolom) {
        l.judul.append(k.judul);
        l.lebar.append(lebarEkspor(k.lebar));
    }
    l.baris.reserve(unit.size());
    for (qsizetype i = 0; i < unit.size(); ++i) {
        const UnitLaporan &u = unit.at(i);
        QList<QVariant> baris;
        baris.reserve(kolom.size() + 2);
        baris.append(qint64(i + 1));
        baris.append(eksporTeks(u.unit.konsumen()));
        // Calling an empty std::function would throw. A column without an export function gives an
        // empty value instead, which keeps the later values under their own titles.
        for (const KolomUnit &k : kolom)
            baris.append(k.nilaiEkspor ? k.nilaiEkspor(u, mode) : QVariant());
        l.baris.append(std::move(baris));
    }
    return l;
}

// Returns the name without its extension. A blank project name is left out as a whole part, so no
// doubled separator remains.
QString namaBerkas(ModeLaporan mode, const QString &namaProyek, const QDate &hariIni)
{
    QStringList bagian{judul(mode)};
    if (!trim(namaProyek).isEmpty())
        bagian.append(trim(namaProyek));
    bagian.append(ymd(hariIni));
    QString nama = bagian.join(QStringLiteral(" - "));
    static const QString dilarang = QStringLiteral("\\/:*?\"<>|");
    // Forbidden characters are dropped, not replaced: "Blok A/B" becomes "Blok AB".
    nama.removeIf([](QChar c) { return dilarang.contains(c); });
    // Control characters, trailing dots and reserved device names as every saved file.
    const QString akhiran = QStringLiteral(".xlsx");
    // The extension is passed along so the name is cleaned as that of a complete file, then cut
    // off again. The chop goes by length alone and relies on the result ending in ".xlsx".
    QString aman = namaBerkasAman(nama, QStringLiteral("xlsx"));
    aman.chop(akhiran.size());
    return aman;
}

} // namespace kolom_unit
} // namespace lotwise
