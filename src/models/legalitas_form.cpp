// The legal paper form's rules: its start, its entries and its texts.
#include "models/legalitas_form.h"

#include "utils/format.h"

namespace lotwise::form_berkas {

namespace {

// Exactly one row means single mode. An empty list takes the bulk paths instead, so awal returns a
// blank form and items returns no entries.
bool satu(const QList<BerkasUnit> &rows)
{
    return rows.size() == 1;
}

// Stops at n rows or at the end of the list, whichever comes first, and gives no sign that blocks
// were left out; a caller that wants one adds it itself, as subjudul does.
QString blokPertama(const QList<BerkasUnit> &rows, qsizetype n)
{
    QStringList b;
    for (qsizetype i = 0; i < rows.size() && i < n; ++i)
        b << rows.at(i).blok();
    return b.join(QStringLiteral(", "));
}

// A stored date that is there but that this client reads as none: a form it does not know, or
// before 1990 ("0000-00-00" included).
bool tanggalTakTerbaca(const BerkasUnit &b, std::string_view kunci)
{
    // The raw text has to be tested as well as the parsed date, because tPotong alone gives none
    // both for an empty field and for an unreadable one.
    return !baca::s(b.data, kunci).isEmpty() && !baca::tPotong(b.data, kunci);
}

} // namespace

IsianBerkas awal(const QList<BerkasUnit> &rows)
{
    IsianBerkas isi;
    if (!satu(rows))
        return isi;
    const BerkasUnit &u = rows.first();
    isi.status = u.status();
    isi.nomor = u.nomor();
    isi.keterangan = u.keterangan();
    isi.aju = u.tanggalAju();
    isi.selesai = u.tanggalSelesai();
    return isi;
}

void pilihStatus(IsianBerkas &isi, const QList<BerkasUnit> &rows, std::optional<StatusBerkas> status,
                 const QDate &hariIni)
{
    isi.status = status;
    // A finishing date already in the form is kept. Choosing another state later does not take the
    // filled-in date away again.
    if (satu(rows) && status == StatusBerkas::tersedia && !isi.selesai) {
        isi.selesai = hariIni;
        // Marked as changed just like a date picked by hand, so if the field is emptied
        // afterwards, items clears the stored date even when it was unreadable.
        isi.selesaiDiubah = true;
    }
}

bool adaPerubahan(const QList<BerkasUnit> &rows, const IsianBerkas &isi)
{
    if (satu(rows))
        return true;
    // A date flag alone does not count here: in bulk mode an emptied date means that each unit
    // keeps its own, so there would be nothing to send.
    return isi.status || isi.aju || isi.selesai || !isi.keterangan.trimmed().isEmpty();
}

QList<FormBody> items(const QList<BerkasUnit> &rows, const IsianBerkas &isi)
{
    QList<FormBody> hasil;
    if (satu(rows)) {
        const BerkasUnit &u = rows.first();
        OpsiItemBerkas opsi;
        opsi.nomor = isi.nomor.trimmed();
        // With "0000-00-00" stored and the field untouched, aju is none, ajuDiubah is false and
        // the text is unreadable, so the clear flag stays false. Had the user picked a date and
        // then emptied the field, ajuDiubah would be true and the flag set.
        opsi.hapusTanggalAju = !isi.aju && (isi.ajuDiubah || !tanggalTakTerbaca(u, "plt_tgl"));
        opsi.hapusTanggalSelesai = !isi.selesai && (isi.selesaiDiubah || !tanggalTakTerbaca(u, "plt_tgls"));
        // The note is passed even when empty, so emptying it in single mode is a real change,
        // unlike in the bulk branch below.
        hasil.append(u.item(isi.keterangan.trimmed(), isi.status, isi.aju, isi.selesai, opsi));
        return hasil;
    }
    const QString ket = isi.keterangan.trimmed();
    // An empty text becomes none rather than "", so a note of blanks only counts as not given.
    const std::optional<QString> catatan = ket.isEmpty() ? std::nullopt : std::optional<QString>(ket);
    for (const BerkasUnit &r : rows)
        hasil.append(r.item(catatan, isi.status, isi.aju, isi.selesai));
    return hasil;
}

QString judul(const QList<BerkasUnit> &rows, const JenisDokumen &jenis)
{
    if (satu(rows))
        return QStringLiteral("Ubah ") + jenis.label();
    return QStringLiteral("Ubah ") + jenis.label() + u' ' + QString::number(rows.size()) + QStringLiteral(" Unit");
}

QString subjudul(const QList<BerkasUnit> &rows)
{
    if (rows.isEmpty())
        return QString();
    if (satu(rows)) {
        const BerkasUnit &u = rows.first();
        const QString k = u.konsumen();
        return (k.isEmpty() ? QStringLiteral("Belum terjual") : k) + QStringLiteral("  ·  ") + u.blok();
    }
    QString t = blokPertama(rows, 8);
    // Eight rows show eight blocks and nothing more; nine rows show eight blocks and then the
    // ellipsis.
    if (rows.size() > 8)
        t += QStringLiteral(", …");
    return t;
}

QStringList perubahan(const QList<BerkasUnit> &rows, const IsianBerkas &isi)
{
    QStringList h;
    if (isi.status)
        h << QStringLiteral("status ") + labelStatusBerkas(*isi.status).toUpper();
    if (satu(rows))
        return h;
    if (isi.aju)
        h << QStringLiteral("tgl pengajuan ") + dmy(*isi.aju);
    if (isi.selesai)
        h << QStringLiteral("tgl selesai ") + dmy(*isi.selesai);
    if (!isi.keterangan.trimmed().isEmpty())
        h << QStringLiteral("keterangan baru");
    return h;
}

QString teksKonfirmasi(const QList<BerkasUnit> &rows, const JenisDokumen &jenis, const IsianBerkas &isi)
{
    if (satu(rows)) {
        const BerkasUnit &u = rows.first();
        const QString unit = u.konsumen().isEmpty() ? u.blok() : u.konsumen() + QStringLiteral(" (") + u.blok() + u')';
        const QString status = isi.status ? labelStatusBerkas(*isi.status).toUpper() : QString();
        return jenis.label() + QStringLiteral(" untuk ") + unit + QStringLiteral(" akan disimpan dengan status ") +
               status + u'.';
    }
    return jenis.label() + QStringLiteral(" untuk ") + QString::number(rows.size()) +
           QStringLiteral(" unit akan diubah: ") + perubahan(rows, isi).join(QStringLiteral(", ")) +
           QStringLiteral(". Data lain tiap unit tetap seperti semula.");
}

QString detail(const QList<BerkasUnit> &rows, const JenisDokumen &jenis, const IsianBerkas &isi)
{
    QStringList bagian{jenis.label()};
    if (satu(rows)) {
        const BerkasUnit &u = rows.first();
        const QString blok = u'(' + u.blok() + u')';
        bagian << (u.konsumen().isEmpty() ? blok : u.konsumen() + u' ' + blok);
    } else {
        // The count covers every row while the blocks stop at ten: 12 rows give "12 unit: "
        // followed by ten blocks.
        bagian << QString::number(rows.size()) + QStringLiteral(" unit: ") + blokPertama(rows, 10);
    }
    if (isi.status)
        bagian << QStringLiteral("status ") + labelStatusBerkas(*isi.status);
    if (satu(rows) && !isi.nomor.trimmed().isEmpty())
        bagian << QStringLiteral("nomor ") + isi.nomor.trimmed();
    return bagian.join(QStringLiteral(" · "));
}

} // namespace lotwise::form_berkas
