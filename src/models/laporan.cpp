/*
 * Reads report rows into typed values and sorts units into classes and report modes. The getters
 * parse their key from the kept row at each call, so nothing is cached and a repeated call repeats
 * the reading. UnitLaporan::dari ties the unit part together: tahapBersih drops the mortgage steps
 * of an earlier sale, statusMikro judges the steps that remain, and bucketUnit judges signing,
 * buyer, LOT tag and progress. cocok and irisan then work from that stored bucket. The recap part
 * turns year and month figures into dates and gives the transaction kinds their codes.
 */
#include "models/laporan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lotwise {

namespace bj = boost::json;

namespace {

// The readers of the report rows: text trimmed, whole numbers rounded half away from zero (0
// when not numeric or beyond qint64), decimals (0 when not numeric), dates none before 1990.
QString _s(const Baris &b, std::string_view k)
{
    return baca::s(b, k);
}
qint64 _i(const Baris &b, std::string_view k)
{
    return baca::i(b, k);
}
double _d(const Baris &b, std::string_view k)
{
    return baca::d(b, k);
}
std::optional<QDateTime> _t(const Baris &b, std::string_view k)
{
    return baca::tPotong(b, k);
}

// The value of the first key that is present (neither missing nor null), nullptr when neither is.
const bj::value *yangAda(const Baris &b, std::string_view utama, std::string_view cadangan)
{
    const bj::value *v = b.nilai(utama);
    // Only a missing or null value moves on to the second key; a 0 or an empty text under the
    // first one is kept.
    if (v && !v->is_null())
        return v;
    v = b.nilai(cadangan);
    return v && !v->is_null() ? v : nullptr;
}

// The entries of a list value that are maps, in order; none when the value is no list.
template <typename F> void tiapPeta(const bj::value *v, F &&f)
{
    if (!v || !v->is_array())
        return;
    for (const bj::value &e : v->get_array())
        if (e.is_object())
            f(e.get_object());
}

} // namespace

// ---- BarisLaporan

QString BarisLaporan::konsumen() const
{
    return _s(data, "cus_nm");
}
QString BarisLaporan::sales() const
{
    return _s(data, "mrk_nm");
}
QString BarisLaporan::grupSales() const
{
    return _s(data, "kry_group");
}
std::optional<QDateTime> BarisLaporan::tglBooking() const
{
    return _t(data, "book_tgl");
}
QString BarisLaporan::rapikanSpasi(const QString &teks)
{
    // simplified() also trims both ends and treats tabs and line breaks as white space.
    return teks.simplified();
}

// ---- UnitMonitoring

QString UnitMonitoring::id() const
{
    return _s(data, "sprop_id");
}
QString UnitMonitoring::cluster() const
{
    return _s(data, "sprop_cluster");
}
QString UnitMonitoring::blok() const
{
    return _s(data, "sprop_blok");
}
QString UnitMonitoring::caraBayar() const
{
    return _s(data, "cr_byr_nm");
}
bool UnitMonitoring::akad() const
{
    // Any text other than exactly "1" reads as not signed.
    return _s(data, "is_akad") == u"1";
}
std::optional<QDateTime> UnitMonitoring::tglAkad() const
{
    return _t(data, "tgl_akad");
}
QString UnitMonitoring::bank() const
{
    QString b = _s(data, "bnk_kd");
    return b == u"-" ? QString() : b;
}
double UnitMonitoring::persenBayarUm() const
{
    return baca::d(yangAda(data, "persen_bayar_um_konsumen", "persen_bayar_um"));
}
qint64 UnitMonitoring::totalUm() const
{
    return baca::i(yangAda(data, "nom_um_total_konsumen", "nom_um"));
}
double UnitMonitoring::progres() const
{
    return _d(data, "progress_real");
}
int UnitMonitoring::progresBulat() const
{
    // Held to 0 … 100 before rounding, so that no figure (1e300 included) is ever converted
    // beyond the range of int.
    const double p = progres();
    // clamp() would hand NaN through, and converting NaN to int is undefined, so it is caught
    // first. Other figures end in range: 69.5 gives 70, -3 gives 0 and 1e300 gives 100.
    if (std::isnan(p))
        return 0;
    return int(std::round(std::clamp(p, 0.0, 100.0)));
}
bool UnitMonitoring::adaProgres() const
{
    // Tells a real 0 from a figure that is not numeric, since progres() returns 0 for both.
    return baca::adaAngka(data.nilai("progress_real"));
}
QString UnitMonitoring::subkategori() const
{
    QString s = _s(data, "subkategori_nama");
    return s.toUpper().startsWith(u"KOMERSI") ? QStringLiteral("Komersial") : s;
}
QString UnitMonitoring::tipe() const
{
    return rapikanSpasi(_s(data, "sprop_type"));
}
QStringList UnitMonitoring::tag() const
{
    QStringList calon;
    const bj::value *v = data.nilai("tag_list");
    // The tags come as a list of maps, a list of plain values or one single value. A list of
    // {"tag_title": "LOT 3"}, "-" and "Hook" gives "LOT 3" and "Hook".
    if (v && v->is_array()) {
        for (const bj::value &e : v->get_array())
            calon << (e.is_object() ? baca::s(e.get_object(), "tag_title") : baca::s(&e));
    } else {
        calon << baca::s(v);
    }
    calon.removeIf([](const QString &t) { return t.isEmpty() || t == u"-"; });
    return calon;
}
std::optional<QString> UnitMonitoring::lot() const
{
    for (const QString &t : tag())
        if (t.toUpper().contains(u"LOT"))
            return t;
    return std::nullopt;
}
PetaUrut<BerkasLegalUnit> UnitMonitoring::legal() const
{
    PetaUrut<BerkasLegalUnit> hasil;
    tiapPeta(data.nilai("items_legal"), [&](const bj::object &o) {
        BerkasLegalUnit b;
        b.nomor = baca::s(o, "lt_no");
        b.selesai = baca::s(o, "lt_status") == u"1";
        b.tanggal = baca::tPotong(o, "lt_tgl");
        // Papers that share a name after upper-casing collapse into one: the last entry wins but
        // stands where the first one stood.
        hasil.pasang(baca::s(o, "lt_nm").toUpper(), b);
    });
    return hasil;
}
TahapSelesai UnitMonitoring::tahapSelesai() const
{
    TahapSelesai hasil;
    tiapPeta(data.nilai("items_proses_kpr"), [&](const bj::object &o) {
        // Unfinished steps are left out altogether, so a step's presence in the map means it is
        // done. A done step without a usable date stays with an empty date, which tahapBersih
        // relies on.
        if (baca::s(o, "pkp_stat") == u"1")
            hasil.pasang(baca::s(o, "pkp_nm").toUpper(), baca::tPotong(o, "pkpd_tgl"));
    });
    return hasil;
}

// ---- Classes

QString label(BucketUnit b)
{
    // Without a default branch, a compiler that checks enum switches can point out a class added
    // later; a value outside the enum falls through to the empty text.
    switch (b) {
    case BucketUnit::akad:
        return QStringLiteral("Akad");
    case BucketUnit::stock:
        return QStringLiteral("Stock");
    case BucketUnit::nonLot:
        return QStringLiteral("Non Lot");
    case BucketUnit::makro:
        return QStringLiteral("Makro");
    case BucketUnit::antara:
        return QStringLiteral("Antara");
    case BucketUnit::mikro:
        return QStringLiteral("Mikro");
    }
    return QString();
}
QString keterangan(BucketUnit b)
{
    switch (b) {
    case BucketUnit::akad:
        return QStringLiteral("Sudah akad");
    case BucketUnit::stock:
        return QStringLiteral("Belum ada konsumen");
    case BucketUnit::nonLot:
        return QStringLiteral("Terjual, belum dikunci LOT");
    case BucketUnit::makro:
        // The limits named in this and the next two texts repeat those of bucketUnit, so they must
        // change together.
        return QStringLiteral("Progres ≤ 70%");
    case BucketUnit::antara:
        return QStringLiteral("Progres 71–79%");
    case BucketUnit::mikro:
        return QStringLiteral("Progres ≥ 80%");
    }
    return QString();
}

QString label(StatusMikro s)
{
    switch (s) {
    case StatusMikro::stock:
        return QStringLiteral("STOCK");
    case StatusMikro::cash:
        return QStringLiteral("CASH");
    case StatusMikro::sp3k:
        return QStringLiteral("TERBIT SP3K");
    case StatusMikro::prosesBank:
        return QStringLiteral("PROSES BANK");
    case StatusMikro::blbw:
        return QStringLiteral("BL-BW");
    case StatusMikro::bbl:
        return QStringLiteral("BBL");
    }
    return QString();
}
QString keterangan(StatusMikro s)
{
    switch (s) {
    case StatusMikro::stock:
        return QStringLiteral("Belum ada konsumen");
    case StatusMikro::cash:
        return QStringLiteral("Cara bayar cash");
    case StatusMikro::sp3k:
        return QStringLiteral("SP3K sudah terbit");
    case StatusMikro::prosesBank:
        return QStringLiteral("Sudah wawancara bank");
    case StatusMikro::blbw:
        return QStringLiteral("Berkas lengkap, belum wawancara");
    case StatusMikro::bbl:
        return QStringLiteral("Berkas belum lengkap");
    }
    return QString();
}

// The order of the tests is the rule. A signed unit is akad even without a buyer or a LOT tag, and
// progress counts only for an unsigned unit that has both.
BucketUnit bucketUnit(const UnitMonitoring &u)
{
    if (u.akad())
        return BucketUnit::akad;
    if (u.konsumen().isEmpty())
        return BucketUnit::stock;
    if (!u.lot())
        return BucketUnit::nonLot;
    // The unrounded figure is compared: 70.4 falls into antara although progresBulat() reads 70.
    const double p = u.progres();
    if (p <= 70)
        return BucketUnit::makro;
    if (p >= 80)
        return BucketUnit::mikro;
    return BucketUnit::antara;
}

// Expects the steps left by tahapBersih; with the raw steps a new buyer would inherit the progress
// of the former one. The tests run from the furthest step back, so a unit with both "WAWANCARA"
// and "BERKAS LENGKAP" is prosesBank. The names must be in upper case, as tahapSelesai stores
// them.
StatusMikro statusMikro(const UnitMonitoring &u, const TahapSelesai &tahap)
{
    if (u.konsumen().isEmpty())
        return StatusMikro::stock;
    // Tested before the steps, so a cash buyer stays cash even when mortgage steps are recorded.
    if (u.caraBayar().toUpper().contains(u"CASH"))
        return StatusMikro::cash;
    if (tahap.contains(QStringLiteral("TERBIT SP3K")))
        return StatusMikro::sp3k;
    if (tahap.contains(QStringLiteral("WAWANCARA")))
        return StatusMikro::prosesBank;
    if (tahap.contains(QStringLiteral("BERKAS LENGKAP")))
        return StatusMikro::blbw;
    return StatusMikro::bbl;
}

TahapSelesai tahapBersih(const UnitMonitoring &u, const QList<Pembatalan> &batal)
{
    TahapSelesai semua = u.tahapSelesai();
    const std::optional<QDateTime> booking = u.tglBooking();
    // Without a cancellation there is no earlier sale to separate, and without a booking date
    // there is nothing to compare with, so all steps stay.
    if (batal.isEmpty() || !booking)
        return semua;

    // Takes the latest date whatever the order of the list, and skips cancellations without a
    // date. If none has one, the bank check exception below does not apply, but steps before the
    // booking are still dropped.
    std::optional<QDateTime> batalTerakhir;
    for (const Pembatalan &p : batal) {
        const std::optional<QDateTime> t = p.tanggal();
        if (t && (!batalTerakhir || *t > *batalTerakhir))
            batalTerakhir = t;
    }
    // A bank check of the new buyer may be done in the week before the last cancellation.
    const std::optional<QDateTime> batasBiChecking =
        batalTerakhir ? std::optional<QDateTime>(batalTerakhir->addSecs(-604800)) : std::nullopt;

    TahapSelesai hasil;
    for (const QString &nama : semua.urutan) {
        const std::optional<QDateTime> t = semua.value(nama);
        // A step without a date cannot be shown to be older, so it stays; so does one dated
        // exactly at the booking.
        const bool sebelumBooking = t && *t < *booking;
        // The lower bound is included. With a booking on 20 March and the last cancellation on 15
        // March the bound is 8 March: a "BI CHECKING" of 10 March stays, one of 5 March goes, and
        // any other step of 10 March goes.
        const bool biChecking = nama == u"BI CHECKING" && batasBiChecking && t && !(*t < *batasBiChecking);
        if (!sebelumBooking || biChecking)
            hasil.pasang(nama, t);
    }
    return hasil;
}

UnitLaporan UnitLaporan::dari(UnitMonitoring u, const QList<Pembatalan> &batal)
{
    UnitLaporan r;
    r.tahap = tahapBersih(u, batal);
    // tahapBersih only removes steps, so a smaller count means at least one was dropped. A resold
    // unit that loses no step is therefore not marked.
    r.jualUlang = r.tahap.size() < u.tahapSelesai().size();
    r.bucket = bucketUnit(u);
    r.mikro = statusMikro(u, r.tahap);
    // Must come last, because the lines above still read `u`.
    r.unit = std::move(u);
    return r;
}

// ---- Modes

QString label(ModeLaporan m)
{
    switch (m) {
    case ModeLaporan::mikro:
        return QStringLiteral("Mikro");
    case ModeLaporan::makro:
        return QStringLiteral("Makro");
    case ModeLaporan::nonLot:
        return QStringLiteral("Non Lot");
    case ModeLaporan::stock:
        return QStringLiteral("Stock");
    case ModeLaporan::akad:
        return QStringLiteral("Akad");
    }
    return QString();
}
QString judul(ModeLaporan m)
{
    return QStringLiteral("Laporan ") + label(m);
}
QString nama(ModeLaporan m)
{
    switch (m) {
    case ModeLaporan::mikro:
        return QStringLiteral("mikro");
    case ModeLaporan::makro:
        return QStringLiteral("makro");
    case ModeLaporan::nonLot:
        return QStringLiteral("nonLot");
    case ModeLaporan::stock:
        return QStringLiteral("stock");
    case ModeLaporan::akad:
        return QStringLiteral("akad");
    }
    return QString();
}
// Only mikro and makro have a range. Makro starts at 1, so an unsigned unit at 0 percent can have
// the bucket makro and still lie outside this range.
std::optional<int> progresMin(ModeLaporan m)
{
    switch (m) {
    case ModeLaporan::mikro:
        return 80;
    case ModeLaporan::makro:
        return 1;
    default:
        return std::nullopt;
    }
}
// Must have a value for the same modes as progresMin, since irisan dereferences both. Rounded
// figures from 71 to 79 belong to neither range.
std::optional<int> progresMaks(ModeLaporan m)
{
    switch (m) {
    case ModeLaporan::mikro:
        return 100;
    case ModeLaporan::makro:
        return 70;
    default:
        return std::nullopt;
    }
}

bool cocok(ModeLaporan m, const UnitLaporan &u)
{
    switch (m) {
    case ModeLaporan::akad:
        return u.bucket == BucketUnit::akad;
    case ModeLaporan::stock:
        return u.bucket == BucketUnit::stock;
    case ModeLaporan::nonLot:
        return u.bucket == BucketUnit::nonLot;
    // Both modes admit any unsigned unit, stock and nonLot included; the progress range is not
    // applied here.
    case ModeLaporan::makro:
    case ModeLaporan::mikro:
        return u.bucket != BucketUnit::akad;
    }
    return false;
}

// A nonLot unit at 85 percent gives mikro when asked from nonLot, and nonLot when asked from
// mikro. Stock and akad units overlap with nothing when asked from their own mode.
QList<ModeLaporan> irisan(ModeLaporan m, const UnitLaporan &u)
{
    QList<ModeLaporan> calon;
    switch (m) {
    case ModeLaporan::nonLot:
        calon = {ModeLaporan::makro, ModeLaporan::mikro};
        break;
    case ModeLaporan::makro:
    case ModeLaporan::mikro:
        calon = {ModeLaporan::nonLot};
        break;
    case ModeLaporan::stock:
    case ModeLaporan::akad:
        break;
    }
    QList<ModeLaporan> hasil;
    for (const ModeLaporan c : calon) {
        if (c == ModeLaporan::nonLot) {
            if (u.bucket == BucketUnit::nonLot)
                hasil << c;
            continue;
        }
        // Matches cocok, which keeps signed units out of makro and mikro.
        if (u.bucket == BucketUnit::akad)
            continue;
        // The rounded progress decides here, unlike in bucketUnit: 79.6 counts as 80 and so lies
        // in the mikro range.
        const int p = u.unit.progresBulat();
        if (p >= *progresMin(c) && p <= *progresMaks(c))
            hasil << c;
    }
    return hasil;
}

// ---- RekapBulan

std::optional<QDate> RekapBulan::awal() const
{
    // Only months of 1900 … 2100 are real here; beyond them the row is left out before any
    // calendar arithmetic could overflow.
    const qint64 t = _i(data, "tahun");
    const qint64 b = _i(data, "bulan");
    // Bounds the month to 300 years either way, so the index below stays positive and / and %
    // split it without negative remainders.
    if (t < 1900 || t > 2100 || b < -12 * 300 || b > 12 * 300)
        return std::nullopt;
    // Counting months from 0 does the rolling. Year 2024 with month 0 gives 24287, which is year
    // 2023 and remainder 11, so December 2023; month 14 gives 24301, so February 2025.
    const qint64 indeks = t * 12 + (b - 1); // months since year 0, never negative here
    const qint64 tahun = indeks / 12;
    const int bulan = int(indeks % 12) + 1;
    // Checked again because rolling can leave the range: 1900 with month 0 is December 1899.
    if (tahun < 1900 || tahun > 2100)
        return std::nullopt;
    return QDate(int(tahun), bulan, 1);
}
int RekapBulan::tahun() const
{
    // The year as the row states it, without the rolling of awal(): for 2024 with month 14 this
    // stays 2024. A plain cast would turn a huge figure into an unrelated year.
    return int(std::clamp<qint64>(_i(data, "tahun"), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
qint64 RekapBulan::bulan() const
{
    return _i(data, "bulan");
}
qint64 RekapBulan::kontrakNom() const
{
    return _i(data, "kontrak_dpp");
}
qint64 RekapBulan::batalNom() const
{
    return _i(data, "batal_dpp");
}
qint64 RekapBulan::angka(const char *kunci) const
{
    // `kunci` becomes a string_view here, so it must point to a null-terminated text and not be
    // null.
    return _i(data, kunci);
}

// ---- TransaksiRekap

QString TransaksiRekap::bookId() const
{
    return _s(data, "book_id");
}
QString TransaksiRekap::noBooking() const
{
    return _s(data, "book_no");
}
QString TransaksiRekap::noKontrak() const
{
    return _s(data, "arkon_no");
}
std::optional<QDateTime> TransaksiRekap::tglKontrak() const
{
    return _t(data, "arkon_tgl");
}
qint64 TransaksiRekap::nilai() const
{
    return _i(data, "nom_jual_nett");
}
QString TransaksiRekap::caraBayar() const
{
    // Recap rows hold the payment way, type and block under other keys than unit rows (cr_bayar
    // here, cr_byr_nm there), so these getters cannot be shared through BarisLaporan.
    return _s(data, "cr_bayar");
}
QString TransaksiRekap::cluster() const
{
    return _s(data, "sprop_cluster");
}
QString TransaksiRekap::tipe() const
{
    return rapikanSpasi(_s(data, "type"));
}
QString TransaksiRekap::blok() const
{
    return _s(data, "blok");
}

QString kode(JenisTransaksiRekap j)
{
    switch (j) {
    case JenisTransaksiRekap::booking:
        return QStringLiteral("booking");
    case JenisTransaksiRekap::kontrak:
        return QStringLiteral("kontrak");
    case JenisTransaksiRekap::akad:
        // The one code that differs from its member name, so the names cannot stand in for the
        // codes.
        return QStringLiteral("akad_kpr");
    case JenisTransaksiRekap::batal:
        return QStringLiteral("batal");
    }
    return QString();
}

} // namespace lotwise
