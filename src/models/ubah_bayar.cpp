// The summary of a recorded payment and the rules of its edit and delete dialogs.
#include "models/ubah_bayar.h"

#include "utils/hitung.h"

namespace lotwise {

// susunUbahan() uses this answer to decide whether the typed giro text counts. The method is
// searched for a substring, so "cek" inside a longer method name is enough.
bool RingkasTransaksi::pakaiGiro() const
{
    return !giro.isEmpty() || metode.contains(u"GIRO", Qt::CaseInsensitive) ||
           metode.contains(u"CEK", Qt::CaseInsensitive);
}

qint64 RingkasTransaksi::total() const
{
    qint64 jumlah = 0;
    for (const RincianTransaksi &r : rincian)
        jumlah = tambahAman(jumlah, r.jumlah);
    return jumlah;
}

QString labelTerminBayar(const Baris &termin)
{
    QString nama = baca::s(termin, "link_nama");
    if (nama.isEmpty())
        nama = QStringLiteral("Termin");
    // With no term number the text would end in a space, which the trim removes: "DP · termin".
    const QString label = nama + u" · termin " + baca::s(termin, "termin");
    return label.trimmed();
}

RingkasTransaksi ringkasPembayaran(const EditPembayaran &edit, const PembayaranKonsumen &baris, const QDate &hariIni)
{
    RingkasTransaksi r;
    r.nomor = edit.nomor();
    r.konsumen = edit.konsumen().isEmpty() ? baris.konsumen() : edit.konsumen();
    r.metode = edit.metode();
    if (const std::optional<QDateTime> t = edit.tanggal())
        r.tanggal = t->date();
    else if (const std::optional<QDateTime> tb = baris.tanggal())
        r.tanggal = tb->date();
    else
        r.tanggal = hariIni;
    r.keterangan = edit.keterangan();
    r.kuitansi = edit.kuitansi();
    r.giro = edit.giro();
    // The amount is read in hundredths of a rupiah and the integer division drops the remainder:
    // 150050 becomes 1500.
    for (const Baris &t : edit.dibayar())
        r.rincian.append({labelTerminBayar(t), sen(t, "nom_bayar") / 100});
    r.alasanUbah = edit.alasanTidakBisa();
    // The reason is copied only when the record itself forbids the change, so a payment whose edit
    // is refused on other grounds can still be deleted.
    if (!edit.bolehUbah)
        r.alasanHapus = r.alasanUbah;
    return r;
}

std::optional<QString> cekUbahan(const QString &keterangan)
{
    if (keterangan.trimmed().isEmpty())
        return QStringLiteral("Keterangan wajib diisi.");
    return std::nullopt;
}

UbahanPembayaran susunUbahan(const RingkasTransaksi &ringkas, const FormatKwt &format, const QString &kuitansi,
                             const QString &keterangan, const QString &giro, const QDate &tanggal)
{
    UbahanPembayaran u;
    // Blank text bypasses the formatter, so clearing the field clears the receipt number.
    u.kuitansi = kuitansi.trimmed().isEmpty() ? QString() : format.susun(kuitansi, tanggal);
    u.keterangan = keterangan.trimmed();
    // A summary with a giro number counts as using giro, so the second branch is reached only when
    // that number is empty, and typed giro text is then ignored.
    u.giro = ringkas.pakaiGiro() ? giro.trimmed() : ringkas.giro;
    u.tanggal = tanggal;
    return u;
}

std::pair<QDate, QDate> rentangBulanBayar(const QDate &tanggal)
{
    // An invalid date gives a pair of invalid dates. Otherwise the month's own length sets the
    // end: 10 February 2024 gives 1 to 29 February.
    if (!tanggal.isValid())
        return {};
    const QDate awal(tanggal.year(), tanggal.month(), 1);
    return {awal, QDate(tanggal.year(), tanggal.month(), tanggal.daysInMonth())};
}

bool alasanHapusCukup(const QString &alasan)
{
    // Spaces around the text do not help to reach the minimum: "ab " counts as 2 and is refused,
    // "abc" passes.
    return alasan.trimmed().size() >= kAlasanHapusMin;
}

} // namespace lotwise
