// The columns of the unit monitoring report and its export: each fuzzed unit row (list_data,
// with the cancellations under list_pembatalan) becomes a report unit; in every mode every
// column gives its cell, sort value and export value, the units sort by every sortable column
// in both directions, and the shown units are written as a spreadsheet and read back. The
// hidden columns come from a fuzzed stored list (sembunyi), the file name from a fuzzed project
// name (proyek). Figures stay within their bounds on screen and in the file, and both agree.

#include "fuzz_umum.h"

#include "models/baris.h"
#include "models/laporan.h"
#include "models/pembatalan.h"
#include "services/kolom_unit.h"
#include "services/preferensi.h"
#include "services/saring_unit.h"
#include "services/xlsx.h"

#include <QTemporaryDir>

#include <cmath>
#include <stdexcept>

namespace {

namespace bj = boost::json;
using namespace lotwise;

QTemporaryDir *folder = nullptr;

template <typename T> QList<T> baris(const Baris &objek, const char *kunci)
{
    QList<T> hasil;
    try {
        for (const Baris &b : kavera::barisDaftar(objek, QString::fromLatin1(kunci)))
            hasil << T(b);
    } catch (const DataTidakValid &) {
    }
    return hasil;
}

// The export value of a column: none, a text, a whole number, a finite number or a date.
void nilaiEksporSah(const KolomUnit &k, const QVariant &v)
{
    if (!v.isValid())
        return;
    const int jenis = v.typeId();
    LOTWISE_FUZZ_PASTI(jenis == QMetaType::QString || jenis == QMetaType::LongLong || jenis == QMetaType::Double ||
                       jenis == QMetaType::QDate);
    if (jenis == QMetaType::Double)
        LOTWISE_FUZZ_PASTI(std::isfinite(v.toDouble()));
    if (jenis == QMetaType::QDate)
        LOTWISE_FUZZ_PASTI(v.toDate().isValid());
    if (k.kunci == u"um")
        LOTWISE_FUZZ_PASTI(v.toLongLong() >= 1 && v.toLongLong() <= kolom_unit::kBatasTotalUm);
    if (k.kunci == u"pct")
        LOTWISE_FUZZ_PASTI(v.toDouble() >= 0 && v.toDouble() <= kolom_unit::kBatasPersen);
    if (k.kunci == u"prog")
        LOTWISE_FUZZ_PASTI(v.toLongLong() >= 0 && v.toLongLong() <= 100);
}

void sel(const UnitLaporan &u, ModeLaporan m)
{
    for (const QList<KolomUnit> *daftar : {&kolom_unit::kiri(), &kolom_unit::dasar(), &kolom_unit::legal()})
        for (const KolomUnit &k : *daftar) {
            const SelUnit s = k.sel(u, m);
            LOTWISE_FUZZ_PASTI(s.baris >= 1);
            (void)k.nilaiUrut(u, m);
            nilaiEksporSah(k, k.nilaiEkspor(u, m));
        }
    const double p = kolom_unit::persenBayar(u);
    LOTWISE_FUZZ_PASTI(std::isfinite(p) && p >= 0 && p <= kolom_unit::kBatasPersen);
    LOTWISE_FUZZ_PASTI(kolom_unit::teksPersen(p).contains(u','));
    LOTWISE_FUZZ_PASTI(kolom_unit::totalUm(u) <= kolom_unit::kBatasTotalUm);
}

// The shown units as a sheet, read back: one row per unit under the header, in the same order,
// with the figures the screen shows.
void ekspor(const QList<UnitLaporan> &unit, ModeLaporan m, const QList<KolomUnit> &kolom)
{
    const LembarXlsx l = kolom_unit::lembar(unit, m, kolom);
    LOTWISE_FUZZ_PASTI(l.judul.size() == kolom.size() + 2 && l.lebar.size() == l.judul.size());
    for (const double w : l.lebar)
        LOTWISE_FUZZ_PASTI(w >= 6 && w <= 40);
    const QList<SheetTerbaca> sheet = bacaXlsx(buatXlsxMulti({l}));
    LOTWISE_FUZZ_PASTI(sheet.size() == 1);
    const QList<QStringList> &b = sheet.front().baris;
    LOTWISE_FUZZ_PASTI(b.size() == unit.size() + 1);
    LOTWISE_FUZZ_PASTI(b.front() == l.judul);
    for (qsizetype i = 0; i < unit.size(); ++i) {
        const QStringList &r = b.at(i + 1);
        LOTWISE_FUZZ_PASTI(!r.isEmpty() && r.front() == QString::number(i + 1));
        for (qsizetype c = 0; c < kolom.size(); ++c) {
            const QString isi = c + 2 < r.size() ? r.at(c + 2) : QString();
            const QString &kunci = kolom.at(c).kunci;
            if (kunci == u"pct")
                LOTWISE_FUZZ_PASTI(isi.toDouble() == kolom_unit::persenBayar(unit.at(i)));
            if (kunci == u"um") {
                const qint64 t = kolom_unit::totalUm(unit.at(i));
                LOTWISE_FUZZ_PASTI(t >= 1 ? isi.toDouble() == double(t) : isi.isEmpty());
            }
            if (kunci == u"prog" && unit.at(i).unit.adaProgres())
                LOTWISE_FUZZ_PASTI(isi == QString::number(unit.at(i).unit.progresBulat()));
        }
    }
}

void bacaObjek(const bj::object &o)
{
    const Baris objek = Baris::dari(o);
    const QList<Pembatalan> batal = baris<Pembatalan>(objek, "list_pembatalan");
    QList<UnitLaporan> unit;
    for (const UnitMonitoring &u : baris<UnitMonitoring>(objek, "list_data")) {
        QList<Pembatalan> milik;
        for (const Pembatalan &p : batal)
            if (!u.id().isEmpty() && p.propId() == u.id())
                milik << p;
        unit << UnitLaporan::dari(u, milik);
    }
    if (unit.size() > 200)
        return;

    // The hidden columns as stored: only base columns count.
    QStringList tersimpan;
    if (const bj::value *v = o.if_contains("sembunyi"); v && v->is_array())
        for (const bj::value &e : v->get_array())
            tersimpan << baca::s(&e);
    preferensi().setValue(kolom_unit::kunciPreferensi(ModeLaporan::mikro), tersimpan);
    const QSet<QString> sembunyi = kolom_unit::muatSembunyi(ModeLaporan::mikro);
    const QList<KolomUnit> &dasar = kolom_unit::dasar();
    for (const QString &k : sembunyi)
        LOTWISE_FUZZ_PASTI(tersimpan.contains(k) && std::any_of(dasar.cbegin(), dasar.cend(),
                                                                [&k](const KolomUnit &c) { return c.kunci == k; }));

    SaringUnit saring;
    saring.muat(unit);
    for (const ModeLaporan m : kSemuaMode) {
        for (const UnitLaporan &u : unit)
            sel(u, m);
        FilterUnit f;
        f.pilihMode(m);
        f.progMinTeks.clear();
        f.progMaksTeks.clear();
        const HasilSaringUnit semua = saring.saring(f);
        for (const QList<KolomUnit> *daftar : {&kolom_unit::kiri(), &kolom_unit::dasar(), &kolom_unit::legal()})
            for (const KolomUnit &k : *daftar) {
                if (!bisaUrutUnit(k.kunci))
                    continue;
                for (const bool turun : {false, true}) {
                    f.urut = k.kunci;
                    f.turun = turun;
                    const HasilSaringUnit h = saring.saring(f);
                    QList<qsizetype> a = h.tampil, b = semua.tampil;
                    std::sort(a.begin(), a.end());
                    std::sort(b.begin(), b.end());
                    LOTWISE_FUZZ_PASTI(a == b);
                    for (qsizetype i = 1; i < h.tampil.size(); ++i)
                        LOTWISE_FUZZ_PASTI(bandingUrut(nilaiUrutUnit(k.kunci, unit.at(h.tampil[i - 1]), m),
                                                       nilaiUrutUnit(k.kunci, unit.at(h.tampil[i]), m), turun) <= 0);
                }
            }
        ekspor(saring.ambil(semua.tampil), m, kolom_unit::tampil(sembunyi, m == ModeLaporan::akad));
    }

    const QString proyek = baca::s(objek, "proyek");
    const QString nama = kolom_unit::namaBerkas(ModeLaporan::akad, proyek, QDate(2026, 3, 10));
    LOTWISE_FUZZ_PASTI(!nama.isEmpty());
    for (const QChar c : nama)
        LOTWISE_FUZZ_PASTI(c.unicode() >= 0x20 && !QStringLiteral("\\/:*?\"<>|").contains(c));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    lotwise::fuzz::siapkan(false);
    folder = new QTemporaryDir();
    aturPreferensiUji(folder->filePath(QStringLiteral("pref.ini")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    lotwise::fuzz::setiapObjek(data, size, bacaObjek);
    return 0;
}
