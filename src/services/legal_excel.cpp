/*
 * Converts loaded legal papers into a fill-in workbook, and a filled-in workbook back into a list
 * of pending changes, problems and unchanged rows, saving nothing itself. Both directions take
 * sheet names from namaSheetLegal(), so a sheet written by the template is recognised again on
 * import. An import indexes the units, finds each sheet's heading row, maps its columns, and then
 * passes every row through a chain of refusals before comparing it with the stored paper. The file
 * variant reads and parses before that check, and the background variant runs the file variant on
 * a worker, sharing only the atomic counters and stop flag with its caller.
 */
#include "services/legal_excel.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QVariant>
#include <QtConcurrent>

#include <QCoroFuture>

#include <algorithm>
#include <stdexcept>

#include "utils/format.h"

namespace lotwise {

namespace {

const QString kPanah = QStringLiteral(" \u2192 ");
const QString kStrip = QStringLiteral("\u2013");

// The column names and status words promised to staff here must stay among those that kunciJudul()
// and legal_excel::status() accept.
const QStringList &petunjuk()
{
    static const QStringList baris{
        QStringLiteral(
            "Satu sheet = satu jenis dokumen (nama sheet = nama dokumen di Kavera). Jangan ganti nama sheet."),
        QStringLiteral("Satu baris = satu unit. Ubah hanya kolom Status, Nomor Dokumen, Tanggal Pengajuan, Tanggal "
                       "Selesai, Keterangan."),
        QStringLiteral("Status diisi: Tersedia, Proses, atau Belum Ada."),
        QStringLiteral("Tanggal ditulis dd/mm/yyyy, mis. 25/11/2026 (atau pakai format tanggal Excel)."),
        QStringLiteral("Sel yang dikosongkan TIDAK mengubah data di Kavera (data lama tetap)."),
        QStringLiteral("Kolom Blok & ID Unit dipakai untuk mencocokkan unit \u2014 jangan diubah. Baris boleh dihapus "
                       "atau diurutkan ulang."),
        QStringLiteral("Setelah selesai, simpan file (.xlsx) lalu pilih Impor Excel di menu Legalitas. Perubahan "
                       "ditampilkan dulu sebelum disimpan."),
    };
    return baris;
}

// A missing date becomes an invalid QVariant, not the dash that tgl() gives, because a dash in a
// date column would be text to parse on import.
QVariant tanggalSel(const std::optional<QDate> &d)
{
    return d ? QVariant(*d) : QVariant();
}

// A missing stored date counts as different, so a date filled in for the first time is listed as a
// change.
bool hariSama(const std::optional<QDate> &baru, const std::optional<QDate> &lama)
{
    return lama && baru && *baru == *lama;
}

// The runs of digits and of other characters of a text, upper-cased.
QList<QStringView> potongan(const QString &teks)
{
    // The pieces are views into `teks`, which must outlive them; the upper-casing is done
    // beforehand by bandingBlok(). "A12B" gives "A", "12", "B".
    QList<QStringView> hasil;
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    qsizetype i = 0;
    while (i < teks.size()) {
        const bool d = digit(teks.at(i));
        // Starting one past i makes every run at least one character long, so the outer loop
        // always advances.
        qsizetype j = i + 1;
        while (j < teks.size() && digit(teks.at(j)) == d)
            ++j;
        hasil.append(QStringView(teks).mid(i, j - i));
        i = j;
    }
    return hasil;
}

bool semuaDigit(QStringView s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Two runs of digits as numbers of any length.
int bandingAngka(QStringView a, QStringView b)
{
    // Leading zeros go but the last digit stays, so "000" becomes "0" and not an empty run.
    while (a.size() > 1 && a.front() == u'0')
        a = a.mid(1);
    while (b.size() > 1 && b.front() == u'0')
        b = b.mid(1);
    // Without leading zeros the longer run is the larger number, and runs of equal length sort as
    // text in numeric order. "007" against "12" becomes "7" against "12" and gives -1. Nothing is
    // converted to an integer, so long runs cannot overflow.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

int tanda(int n)
{
    return (n > 0) - (n < 0);
}

// The columns an import reads. The template's Cluster, Tipe, Konsumen, No. PPJB and Akad columns
// have no entry, so edits there have no effect.
enum class Kunci { blok, id, status, nomor, aju, selesai, ket };

// Expects a heading already passed through norm(): "ID Unit (jangan diubah)" arrives as
// "idunitjangandiubah" and matches by its prefix. The first test that fits wins, so the order of
// the tests matters.
std::optional<Kunci> kunciJudul(const QString &n)
{
    if (n == u"blok")
        return Kunci::blok;
    if (n.startsWith(u"idunit"))
        return Kunci::id;
    if (n == u"status")
        return Kunci::status;
    // A heading such as "Nomor PPJB" must not be taken for the document number column.
    if (n.contains(u"nomor") && !n.contains(u"ppjb"))
        return Kunci::nomor;
    if (n.contains(u"pengajuan") || n.contains(u"aju"))
        return Kunci::aju;
    if (n.contains(u"selesai"))
        return Kunci::selesai;
    if (n.startsWith(u"keterangan") || n == u"ket")
        return Kunci::ket;
    return std::nullopt;
}

// Only a zero-length cell counts as empty here; a cell of spaces makes the row count as filled.
bool barisBerisi(const QStringList &baris)
{
    return std::any_of(baris.begin(), baris.end(), [](const QString &s) { return !s.isEmpty(); });
}

} // namespace

namespace legal_excel {

// Accented letters are dropped, not converted, and leading zeros stay, so "A-01" and "A01" both
// give "a01" while "A1" gives "a1".
QString norm(const QString &teks)
{
    const QString kecil = teks.toLower();
    QString hasil;
    hasil.reserve(kecil.size());
    for (const QChar c : kecil)
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            hasil.append(c);
    return hasil;
}

int bandingBlok(const QString &a, const QString &b)
{
    // These copies own the text that the views in pa and pb point into, so they must live until
    // the comparison ends.
    const QString ua = a.toUpper();
    const QString ub = b.toUpper();
    const QList<QStringView> pa = potongan(ua);
    const QList<QStringView> pb = potongan(ub);
    for (qsizetype i = 0; i < pa.size() && i < pb.size(); ++i) {
        // Numbers are compared as numbers only where both sides have digits at the same position;
        // otherwise the runs compare as text. For "A2" and "A10" the "A" runs tie, then 2 against
        // 10 gives -1.
        const int c = semuaDigit(pa[i]) && semuaDigit(pb[i]) ? bandingAngka(pa[i], pb[i]) : tanda(pa[i].compare(pb[i]));
        if (c != 0)
            return c;
    }
    // All shared runs are equal here, so the text with fewer runs comes first: "A" before "A1".
    return pa.size() == pb.size() ? 0 : (pa.size() < pb.size() ? -1 : 1);
}

std::optional<StatusBerkas> status(const QString &teks)
{
    // The trimmed text keeps its case for the error message, while the lower-case copy is used for
    // the lookup.
    const QString t = teks.trimmed();
    const QString w = t.toLower();
    // No value means "leave the stored status alone" to imporLegal(), unlike "-", which names the
    // status belum.
    if (w.isEmpty())
        return std::nullopt;
    // Keys must be lower case, because the lookup word is lower-cased first.
    static const QHash<QString, StatusBerkas> kata{
        {QStringLiteral("tersedia"), StatusBerkas::tersedia},
        {QStringLiteral("ada"), StatusBerkas::tersedia},
        {QStringLiteral("sudah"), StatusBerkas::tersedia},
        {QStringLiteral("sudah ada"), StatusBerkas::tersedia},
        {QStringLiteral("selesai"), StatusBerkas::tersedia},
        {QStringLiteral("1"), StatusBerkas::tersedia},
        {QStringLiteral("ok"), StatusBerkas::tersedia},
        {QStringLiteral("proses"), StatusBerkas::proses},
        {QStringLiteral("dalam proses"), StatusBerkas::proses},
        {QStringLiteral("diproses"), StatusBerkas::proses},
        {QStringLiteral("sedang proses"), StatusBerkas::proses},
        {QStringLiteral("2"), StatusBerkas::proses},
        {QStringLiteral("belum"), StatusBerkas::belum},
        {QStringLiteral("belum ada"), StatusBerkas::belum},
        {QStringLiteral("tidak ada"), StatusBerkas::belum},
        {QStringLiteral("-"), StatusBerkas::belum},
        {QStringLiteral("0"), StatusBerkas::belum},
    };
    const auto it = kata.constFind(w);
    if (it == kata.cend())
        throw FormatSalah(QStringLiteral("Status \"%1\" tidak dikenali (isi Tersedia, Proses, atau Belum Ada)").arg(t));
    return *it;
}

QString tgl(const std::optional<QDate> &d)
{
    if (!d)
        return kStrip;
    return QStringLiteral("%1/%2/%3")
        .arg(d->day(), 2, 10, QChar(u'0'))
        .arg(d->month(), 2, 10, QChar(u'0'))
        .arg(d->year());
}

} // namespace legal_excel

QString MasalahImpor::teks() const
{
    if (baris < 1)
        return sheet + u": " + pesan;
    return sheet + u" baris " + QString::number(baris) + u": " + pesan;
}

QStringList namaSheetLegal(const QList<JenisDokumen> &jenis)
{
    // The instruction sheet takes part in the naming, as it does in the workbook, and is then
    // removed so that entry i belongs to jenis[i]. Callers rely on that pairing.
    QStringList nama{QStringLiteral("Petunjuk")};
    for (const JenisDokumen &j : jenis)
        nama.append(j.label());
    QStringList sah = namaSheetSah(nama);
    sah.removeFirst();
    return sah;
}

QByteArray templateLegal(const QList<JenisDokumen> &jenis, const QList<UnitBerkas> &unit)
{
    QList<UnitBerkas> urut = unit;
    // Clusters sort as plain text and blocks within a cluster in natural order. Units that tie
    // keep the order in which they were passed.
    std::stable_sort(urut.begin(), urut.end(), [](const UnitBerkas &a, const UnitBerkas &b) {
        const QString ca = a.dasar.cluster();
        const QString cb = b.dasar.cluster();
        if (ca != cb)
            return ca < cb;
        return legal_excel::bandingBlok(a.dasar.blok(), b.dasar.blok()) < 0;
    });

    QList<LembarXlsx> lembar;
    LembarXlsx awal;
    awal.nama = QStringLiteral("Petunjuk");
    awal.judul = {QStringLiteral("Petunjuk impor legalitas")};
    for (const QString &p : petunjuk())
        awal.baris.append({QVariant(p)});
    awal.lebar = {120};
    lembar.append(awal);

    const QStringList nama = namaSheetLegal(jenis);
    // The order here is shared by the widths and by the values of each row below. The import finds
    // its columns by these headings, so a reworded one must still be recognised by kunciJudul(),
    // and "Blok" must remain for the heading row to be found.
    const QStringList judul{QStringLiteral("Blok"),
                            QStringLiteral("Cluster"),
                            QStringLiteral("Tipe"),
                            QStringLiteral("Konsumen"),
                            QStringLiteral("No. PPJB"),
                            QStringLiteral("Akad"),
                            QStringLiteral("Status"),
                            QStringLiteral("Nomor Dokumen"),
                            QStringLiteral("Tanggal Pengajuan"),
                            QStringLiteral("Tanggal Selesai"),
                            QStringLiteral("Keterangan"),
                            QStringLiteral("ID Unit (jangan diubah)")};
    const QList<double> lebar{10, 16, 18, 26, 26, 7, 12, 26, 18, 16, 30, 22};
    for (qsizetype i = 0; i < jenis.size(); ++i) {
        LembarXlsx l;
        l.nama = nama.at(i);
        l.judul = judul;
        l.lebar = lebar;
        for (const UnitBerkas &u : urut) {
            // A unit without a paper of this type gets no row, matching the import, which refuses
            // such a row. A type without any papers still gets a sheet with headings.
            const auto it = u.dok.constFind(jenis.at(i).id);
            if (it == u.dok.cend())
                continue;
            const BerkasUnit &b = *it;
            l.baris.append({b.blok(), b.cluster(), b.tipe(), b.konsumen(), b.ppjb(),
                            b.akad() ? QStringLiteral("Ya") : QString(), labelStatusBerkas(b.status()), b.nomor(),
                            tanggalSel(b.tanggalAju()), tanggalSel(b.tanggalSelesai()), b.keterangan(), b.unitId()});
        }
        lembar.append(l);
    }
    return buatXlsxMulti(lembar);
}

HasilImporLegal imporLegal(const QList<SheetTerbaca> &sheet, const QList<JenisDokumen> &jenis,
                           const QList<UnitBerkas> &unit, KemajuanImpor *kemajuan)
{
    using legal_excel::norm;
    HasilImporLegal hasil;

    // Both indexes point into `unit`, which must stay unchanged during the call. perBlok keeps
    // every unit sharing a normalised block, so that an ambiguous block can be refused instead of
    // matched to an arbitrary unit.
    QHash<QString, const UnitBerkas *> perId;
    QHash<QString, QList<const UnitBerkas *>> perBlok;
    for (const UnitBerkas &u : unit) {
        perId.insert(u.dasar.unitId(), &u);
        perBlok[norm(u.dasar.blok())].append(&u);
    }

    const QStringList namaLembar = namaSheetLegal(jenis);
    // Accepts the template's sheet name, the label, the name or the code, and returns the first
    // type that fits. An empty code is skipped because it would match a sheet name that normalises
    // to nothing.
    const auto jenisSheet = [&](const QString &namaSheet) -> const JenisDokumen * {
        const QString n = norm(namaSheet);
        for (qsizetype i = 0; i < jenis.size(); ++i) {
            const JenisDokumen &j = jenis.at(i);
            if (n == norm(namaLembar.at(i)) || n == norm(j.label()) || n == norm(j.nama) ||
                (!j.kode.isEmpty() && n == norm(j.kode)))
                return &j;
        }
        return nullptr;
    };

    // Counts just the sheets that will be checked. The minimum of 1 matters because
    // teksKemajuanImpor() takes 0 to mean that the file is still being opened.
    if (kemajuan) {
        qint64 total = 0;
        for (const SheetTerbaca &s : sheet)
            if (norm(s.nama) != u"petunjuk" && jenisSheet(s.nama))
                total += s.baris.size();
        kemajuan->total = std::max<qint64>(total, 1);
    }
    for (const SheetTerbaca &s : sheet) {
        if (norm(s.nama) == u"petunjuk")
            continue;
        const JenisDokumen *j = jenisSheet(s.nama);
        const bool berisi = std::any_of(s.baris.begin(), s.baris.end(), barisBerisi);
        if (!j) {
            if (berisi)
                hasil.diabaikan.append(s.nama);
            continue;
        }
        // The heading row is the first of the top five rows with a "Blok" cell, so a few lines may
        // stand above it. -1 means none was found.
        qsizetype judul = -1;
        for (qsizetype r = 0; r < std::min<qsizetype>(5, s.baris.size()) && judul < 0; ++r)
            for (const QString &c : s.baris.at(r))
                if (norm(c) == u"blok") {
                    judul = r;
                    break;
                }
        if (judul < 0) {
            // The skipped sheet's rows were included in the total, so they are counted as done to
            // let the progress reach its end.
            if (kemajuan)
                kemajuan->baris += s.baris.size();
            if (berisi)
                hasil.masalah.append({s.nama, 0, QStringLiteral("kolom \"Blok\" tidak ditemukan di baris judul")});
            continue;
        }
        // When two headings map to the same kind of column, the leftmost one is used.
        QHash<Kunci, qsizetype> kolom;
        const QStringList &barisJudul = s.baris.at(judul);
        for (qsizetype c = 0; c < barisJudul.size(); ++c)
            if (const std::optional<Kunci> k = kunciJudul(norm(barisJudul.at(c))); k && !kolom.contains(*k))
                kolom.insert(*k, c);

        // A formula without a stored result reads as an empty cell, not as what it shows: its
        // row is refused rather than taken as unchanged or without a block.
        QMap<qsizetype, QStringList> rumus;
        // A formula in any column blocks its row, even in a column the import does not read.
        // Formulas in or above the heading row are ignored. Row indexes start at 0, so index 6 is
        // reported as row 7.
        for (const auto &[r, c] : s.rumusTanpaNilai)
            if (r > judul)
                rumus[r].append(xlsx::kolom(c) + QString::number(r + 1));

        // Maps a unit ID to the row that claimed it. It starts afresh for each sheet, since one
        // unit may appear once under every document type.
        QHash<QString, int> dipakai;
        if (kemajuan)
            kemajuan->baris += judul + 1;
        for (qsizetype r = judul + 1; r < s.baris.size(); ++r) {
            if (kemajuan) {
                // Throwing here discards everything gathered so far, so a stopped import never
                // returns a partial result.
                if (kemajuan->batal)
                    throw ImporDibatalkan();
                ++kemajuan->baris;
            }
            const QStringList &baris = s.baris.at(r);
            const int no = int(r + 1);
            // Must come before the empty-row test: a row whose only content is such a formula
            // reads as empty and would otherwise be skipped silently.
            if (const auto f = rumus.constFind(r); f != rumus.cend()) {
                hasil.masalah.append({s.nama, no, QStringLiteral("Sel berisi rumus tanpa nilai: ") + f->join(u", ")});
                continue;
            }
            if (!barisBerisi(baris))
                continue;
            // A missing column and a row shorter than the headings both read as an empty cell,
            // which for the editable columns means "no change".
            const auto sel = [&](Kunci k) {
                const auto it = kolom.constFind(k);
                return it == kolom.cend() || *it >= baris.size() ? QString() : baris.at(*it).trimmed();
            };
            const auto gagal = [&](const QString &pesan) { hasil.masalah.append({s.nama, no, pesan}); };

            const UnitBerkas *u = nullptr;
            // A known ID decides the unit and the Blok cell is then not consulted. An empty or
            // unknown ID falls back to the block.
            if (const QString id = sel(Kunci::id); !id.isEmpty())
                u = perId.value(id, nullptr);
            if (!u) {
                const QString blok = sel(Kunci::blok);
                if (blok.isEmpty()) {
                    gagal(QStringLiteral("Blok kosong"));
                    continue;
                }
                const QList<const UnitBerkas *> calon = perBlok.value(norm(blok));
                // The block alone cannot tell these units apart, so the row needs a known ID.
                if (calon.size() > 1) {
                    gagal(QStringLiteral("Blok %1 ada di beberapa cluster \u2014 isi kolom ID Unit").arg(blok));
                    continue;
                }
                if (calon.isEmpty()) {
                    gagal(QStringLiteral("Blok \"%1\" tidak ditemukan di proyek ini").arg(blok));
                    continue;
                }
                u = calon.front();
            }
            const auto kertas = u->dok.constFind(j->id);
            if (kertas == u->dok.cend()) {
                gagal(QStringLiteral("Unit %1 tidak punya dokumen %2").arg(u->dasar.blok(), j->label()));
                continue;
            }
            const BerkasUnit &b = *kertas;
            // The unit is claimed before its cells are parsed, so a second row for it is refused
            // even when the first one turns out to hold a bad status or date.
            if (const auto ulang = dipakai.constFind(b.unitId()); ulang != dipakai.cend()) {
                gagal(QStringLiteral("Unit %1 sudah ada di baris %2").arg(b.blok()).arg(*ulang));
                continue;
            }
            dipakai.insert(b.unitId(), no);

            std::optional<StatusBerkas> st;
            std::optional<QDate> aju, selesai;
            // All three cells are parsed before anything is compared, so one bad cell refuses the
            // whole row. Only the first bad cell is reported, as the exception skips the rest.
            try {
                st = legal_excel::status(sel(Kunci::status));
                aju = tanggalExcel(sel(Kunci::aju));
                selesai = tanggalExcel(sel(Kunci::selesai));
            } catch (const FormatSalah &e) {
                gagal(e.pesan);
                continue;
            }
            const QString nomor = sel(Kunci::nomor);
            const QString ket = sel(Kunci::ket);

            QStringList rincian;
            // Each comparison requires a filled cell, so an import can replace a value but never
            // clear one. A cell "12" against a paper without a number gives "Nomor: – → 12".
            if (st && *st != b.status())
                rincian.append(u"Status: " + labelStatusBerkas(b.status()) + kPanah + labelStatusBerkas(*st));
            if (!nomor.isEmpty() && nomor != b.nomor())
                rincian.append(u"Nomor: " + (b.nomor().isEmpty() ? kStrip : b.nomor()) + kPanah + nomor);
            if (aju && !hariSama(aju, b.tanggalAju()))
                rincian.append(u"Tgl pengajuan: " + legal_excel::tgl(b.tanggalAju()) + kPanah + legal_excel::tgl(aju));
            if (selesai && !hariSama(selesai, b.tanggalSelesai()))
                rincian.append(u"Tgl selesai: " + legal_excel::tgl(b.tanggalSelesai()) + kPanah +
                               legal_excel::tgl(selesai));
            if (!ket.isEmpty() && ket != b.keterangan())
                rincian.append(u"Keterangan: " + (b.keterangan().isEmpty() ? kStrip : b.keterangan()) + kPanah + ket);

            // Rows with only empty cells or values equal to the stored ones end here and produce
            // no entry to save.
            if (rincian.isEmpty()) {
                ++hasil.sama;
                continue;
            }
            // The entry is built from every filled cell, including those equal to the stored
            // value, while `rincian` lists only the differences.
            OpsiItemBerkas opsi;
            if (!nomor.isEmpty())
                opsi.nomor = nomor;
            // The dates read go into the entry: a listed date change that were not sent would
            // be reported saved and never reach Kavera.
            const FormBody item =
                b.item(ket.isEmpty() ? std::nullopt : std::optional<QString>(ket), st, aju, selesai, opsi);
            // The type and the paper are copied, so the result holds no pointers into the
            // arguments and can outlive them, as it does when it comes back from the worker.
            hasil.perubahan.append({*j, b, item, rincian});
        }
    }
    return hasil;
}

HasilImporLegal imporLegalDariFile(const QString &path, const QList<JenisDokumen> &jenis, const QList<UnitBerkas> &unit,
                                   KemajuanImpor *kemajuan)
{
    QFile berkas(path);
    if (!berkas.open(QIODevice::ReadOnly))
        throw std::runtime_error(berkas.errorString().toStdString());
    // Larger than any workbook the reader would accept: refused before it is held in memory.
    if (berkas.size() > xlsx::kTotalMaks)
        throw XlsxTidakTerbaca(xlsx::kPesanTerlaluBesar);
    const QByteArray bytes = berkas.readAll();
    // readAll() reports no failure by itself and may return just part of the data, so the error
    // state is checked before the bytes are parsed.
    if (berkas.error() != QFileDevice::NoError)
        throw std::runtime_error(berkas.errorString().toStdString());
    // bacaXlsx() is not given the stop flag, so a stop is checked just before and just after it;
    // from then on imporLegal() checks at every row.
    if (kemajuan && kemajuan->batal)
        throw ImporDibatalkan();
    const QList<SheetTerbaca> sheet = bacaXlsx(bytes);
    if (kemajuan && kemajuan->batal)
        throw ImporDibatalkan();
    return imporLegal(sheet, jenis, unit, kemajuan);
}

QCoro::Task<HasilImporLegal> imporLegalLatar(QString path, QList<JenisDokumen> jenis, QList<UnitBerkas> unit,
                                             std::shared_ptr<KemajuanImpor> kemajuan)
{
    // Holds either a result or an exception, never both.
    struct Hasil {
        std::optional<HasilImporLegal> hasil;
        std::exception_ptr galat;
    };
    // The worker owns its copies; a failure comes back as it was thrown.
    std::function<Hasil()> kerja = [path = std::move(path), jenis = std::move(jenis), unit = std::move(unit),
                                    kemajuan]() -> Hasil {
        // Everything is caught inside the worker because QtConcurrent would replace an exception
        // not derived from QException with QUnhandledException, and the caller could no longer
        // tell ImporDibatalkan from a read error.
        try {
            return {imporLegalDariFile(path, jenis, unit, kemajuan.get()), nullptr};
        } catch (...) {
            return {std::nullopt, std::current_exception()};
        }
    };
    QFuture<Hasil> f = QtConcurrent::run(std::move(kerja));
    // Suspends without blocking the calling thread. The worker's lambda holds its own shared
    // pointer to the progress, so the counters stay valid until it ends even if the dialog lets go
    // of them.
    Hasil h = co_await f;
    // Must precede the dereference below, since `hasil` is empty after a failure.
    if (h.galat)
        std::rethrow_exception(h.galat);
    co_return std::move(*h.hasil);
}

QString teksKemajuanImpor(const KemajuanImpor &k)
{
    // Read once, so that the test and the text use the same total while the worker may be changing
    // it.
    const qint64 total = k.total;
    if (total <= 0)
        return QStringLiteral("Membuka file\u2026");
    // The count is capped at the total, so the line never shows more rows read than there are.
    return QStringLiteral("Membaca baris %1 dari %2\u2026")
        .arg(ribuan(std::min<qint64>(k.baris, total)), ribuan(total));
}

} // namespace lotwise
