// The facility kinds and stages, how a document type's name names a kind, and one facility's
// entry as read from and written back to its legal row.
#include "models/fasilitas.h"

#include "utils/format.h"

namespace lotwise::fasilitas {

// Built once and shared by reference. The score, the completeness check and dari() all walk this
// list, so a kind left out of it would earn no points, never hold a unit back and never be found
// by name.
const QList<JenisFasilitas> &semua()
{
    static const QList<JenisFasilitas> daftar{JenisFasilitas::saluran, JenisFasilitas::kwh, JenisFasilitas::air,
                                              JenisFasilitas::jalan};
    return daftar;
}

QString kode(JenisFasilitas jenis)
{
    // The last kind breaks out to the final return, so the function ends in a value on every path.
    // Without a default branch a compiler can still warn when a new kind has no case.
    switch (jenis) {
    case JenisFasilitas::saluran:
        return QStringLiteral("SALURAN");
    case JenisFasilitas::kwh:
        return QStringLiteral("KWH");
    case JenisFasilitas::air:
        return QStringLiteral("AIR");
    case JenisFasilitas::jalan:
        break;
    }
    return QStringLiteral("JALAN");
}

QString label(JenisFasilitas jenis)
{
    switch (jenis) {
    case JenisFasilitas::saluran:
        return QStringLiteral("Saluran");
    case JenisFasilitas::kwh:
        return QStringLiteral("KWH Listrik");
    case JenisFasilitas::air:
        return QStringLiteral("Air");
    case JenisFasilitas::jalan:
        break;
    }
    return QStringLiteral("Jalan");
}

std::optional<JenisFasilitas> dari(const QString &nama)
{
    // The whole name is compared after trimming and upper-casing, so a longer name that merely
    // contains a code is no match.
    const QString k = nama.trimmed().toUpper();
    for (JenisFasilitas j : semua())
        if (kode(j) == k)
            return j;
    return std::nullopt;
}

QString teksAda(JenisFasilitas jenis)
{
    switch (jenis) {
    case JenisFasilitas::saluran:
        return QStringLiteral("Ada saluran");
    case JenisFasilitas::kwh:
    case JenisFasilitas::air:
        return QStringLiteral("Sudah diajukan / terpasang");
    case JenisFasilitas::jalan:
        break;
    }
    return QStringLiteral("Ada jalan");
}

const QList<TahapFasilitas> &semuaTahap()
{
    static const QList<TahapFasilitas> daftar{TahapFasilitas::belum, TahapFasilitas::proses, TahapFasilitas::selesai};
    return daftar;
}

QString labelTahap(TahapFasilitas tahap)
{
    switch (tahap) {
    case TahapFasilitas::belum:
        return QStringLiteral("Belum");
    case TahapFasilitas::proses:
        return QStringLiteral("Proses");
    case TahapFasilitas::selesai:
        break;
    }
    return QStringLiteral("Selesai");
}

} // namespace lotwise::fasilitas

namespace lotwise {

namespace {
// year-month-day, two-digit month and day, as Kavera takes dates.
QString tanggalKirim(const QDate &d)
{
    return ymd(d);
}

// The kinds whose note holds a size. dari() uses this to decide whether the note is loaded as one,
// and galat() to decide whether one is required.
bool pakaiUkuran(JenisFasilitas j)
{
    return j == JenisFasilitas::saluran || j == JenisFasilitas::jalan;
}

// The note the entry stores: its size, else "Sumur bor" for a well, else nothing.
QString catatan(const IsianFasilitas &e)
{
    if (!e.ada)
        return QString();
    // A size wins over the well flag. dari() leaves the size empty for water, so a loaded well
    // entry reaches the second return and gets its fixed note back.
    const QString u = e.ukuran.trimmed();
    if (!u.isEmpty())
        return u;
    return e.sumur ? QStringLiteral("Sumur bor") : QString();
}

// Whether the entry's number is shown and sent: the meter id, and the PDAM id of mains water.
bool pakaiNomor(JenisFasilitas j, const IsianFasilitas &e)
{
    return j == JenisFasilitas::kwh || (j == JenisFasilitas::air && !e.sumur);
}
} // namespace

// Adds the points kind by kind; a kind missing from the map adds nothing. With the drain finished,
// the meter in process, water at belum and no entry for the road, the score is 2 + 1 + 0 + 0 = 3.
int skorFasilitas(const std::optional<TahapUnit> &tahap)
{
    if (!tahap)
        return 0;
    int skor = 0;
    for (JenisFasilitas j : fasilitas::semua()) {
        const auto it = tahap->constFind(j);
        if (it == tahap->cend())
            continue;
        if (*it == TahapFasilitas::selesai)
            skor += 2;
        else if (*it == TahapFasilitas::proses)
            skor += 1;
    }
    return skor;
}

bool fasilitasLengkap(const std::optional<TahapUnit> &tahap)
{
    if (!tahap)
        return false;
    // A kind without an entry is read as belum, so a partly filled map is never complete, even
    // when every entry it does hold is finished.
    for (JenisFasilitas j : fasilitas::semua())
        if (tahap->value(j, TahapFasilitas::belum) != TahapFasilitas::selesai)
            return false;
    return true;
}

// Rebuilds the flags from what the row holds. tahap(), galat() and item() then work from these
// flags and no longer look at the row's own status.
IsianFasilitas IsianFasilitas::dari(JenisFasilitas jenis, const std::optional<BerkasUnit> &row)
{
    IsianFasilitas e;
    if (!row)
        return e;
    const QString s = row->statusTeks();
    const QString nomor = row->nomor();
    const QString ket = row->keterangan();
    const std::optional<QDate> aju = row->tanggalAju();
    const std::optional<QDate> beres = row->tanggalSelesai();
    // Any trace makes the facility present: status "1" or "2", a number, a note or either date. A
    // row with a blank status but a meter number therefore loads as present and in process, and
    // its number is not hidden.
    e.ada = s == u"1" || s == u"2" || !nomor.isEmpty() || !ket.isEmpty() || aju || beres;
    e.nomor = nomor;
    e.ukuran = pakaiUkuran(jenis) ? ket : QString();
    // The well is recognised by the word anywhere in the note, in any case, so the "Sumur bor"
    // that catatan() writes is read back as a well.
    e.sumur = jenis == JenisFasilitas::air && ket.toLower().contains(u"sumur");
    e.tanggalAju = aju;
    // A completion date is enough to count as finished, even when the status is "2".
    e.selesai = s == u"1" || beres.has_value();
    e.tanggalSelesai = beres;
    return e;
}

TahapFasilitas IsianFasilitas::tahap() const
{
    // Absence is tested first, because the finished flag may still be set on a facility that was
    // switched off.
    if (!ada)
        return TahapFasilitas::belum;
    return selesai ? TahapFasilitas::selesai : TahapFasilitas::proses;
}

// Starts from the row's own entry with the new note, then sets the four fields this record
// decides. Each value is gated by its flag, so texts and dates kept in hidden fields do not reach
// the request.
FormBody IsianFasilitas::item(JenisFasilitas jenis, const BerkasUnit &row) const
{
    const QString ket = catatan(*this);
    FormBody e = row.item(ket, std::nullopt, std::nullopt, std::nullopt);
    e.set(QStringLiteral("tgl_aju"), ada && tanggalAju ? tanggalKirim(*tanggalAju) : QString());
    // Needs the finished flag as well as the date: an entry put back to in process keeps its date
    // in the record but sends an empty one.
    e.set(QStringLiteral("tgl_selesai"), ada && selesai && tanggalSelesai ? tanggalKirim(*tanggalSelesai) : QString());
    e.set(QStringLiteral("nomor"), ada && pakaiNomor(jenis, *this) ? nomor.trimmed() : QString());
    // Same codes that dari() reads: "1" finished, "2" in process, empty when the facility is
    // absent.
    e.set(QStringLiteral("is_selesai"), !ada ? QString() : (selesai ? QStringLiteral("1") : QStringLiteral("2")));
    return e;
}

// The rules run in a fixed order and the first one broken gives the message. An absent facility
// breaks none, whatever its hidden fields hold.
std::optional<QString> IsianFasilitas::galat(JenisFasilitas jenis) const
{
    if (!ada)
        return std::nullopt;
    if (jenis == JenisFasilitas::kwh && nomor.trimmed().isEmpty())
        return QStringLiteral("Isi ID pelanggan KWH.");
    if (jenis == JenisFasilitas::air && !sumur && nomor.trimmed().isEmpty())
        return QStringLiteral("Isi nomor ID PDAM, atau pilih Sumur bor.");
    if (pakaiUkuran(jenis) && ukuran.trimmed().isEmpty())
        return QStringLiteral("Isi ukuran ") + fasilitas::label(jenis).toLower() + u'.';
    if (!tanggalAju)
        return QStringLiteral("Isi tanggal pengajuan / pemasangan.");
    if (selesai && !tanggalSelesai)
        return QStringLiteral("Isi tanggal selesai.");
    // The checks above have already returned for a missing date, so both can be dereferenced here.
    // Finishing on the day of application is allowed.
    if (selesai && *tanggalSelesai < *tanggalAju)
        return QStringLiteral("Tanggal selesai tidak boleh sebelum tanggal pengajuan.");
    return std::nullopt;
}

QString IsianFasilitas::ringkas(JenisFasilitas jenis) const
{
    const QString label = fasilitas::label(jenis);
    if (!ada)
        return label + QStringLiteral(": tidak ada");
    QStringList kata{label};
    switch (jenis) {
    case JenisFasilitas::air:
        // The number is named only for mains water; a well has none to show.
        kata << (sumur ? QStringLiteral("sumur bor") : QStringLiteral("PDAM ") + nomor.trimmed());
        break;
    case JenisFasilitas::kwh:
        kata << QStringLiteral("ID ") + nomor.trimmed();
        break;
    case JenisFasilitas::saluran:
    case JenisFasilitas::jalan:
        kata << ukuran.trimmed();
        break;
    }
    kata << (selesai && tanggalSelesai ? QStringLiteral("selesai ") + dmy(*tanggalSelesai) : QStringLiteral("proses"));
    // An empty size would otherwise leave two blanks in a row after joining.
    kata.removeAll(QString());
    return kata.join(u' ');
}

bool IsianFasilitas::samaDengan(const IsianFasilitas &lain) const
{
    if (ada != lain.ada)
        return false;
    // Two absent facilities are equal whatever their hidden fields hold, so editing a field and
    // then switching the facility off is no change against an absent one.
    if (!ada)
        return true;
    if (nomor.trimmed() != lain.nomor.trimmed() || ukuran.trimmed() != lain.ukuran.trimmed() || sumur != lain.sumur ||
        tanggalAju != lain.tanggalAju || selesai != lain.selesai)
        return false;
    // Both sides have the same finished flag by now, so testing one is enough to leave the date
    // out for unfinished entries.
    return !selesai || tanggalSelesai == lain.tanggalSelesai;
}

} // namespace lotwise
