/*
 * Reads contract and booking rows from the backend into typed values. The two row types keep their
 * row and look a key up on each call, so they hold no second copy that could drift from it.
 * KontrakDetail::fromJson works the other way: it converts the schedule once, row by row through
 * TerminKontrak::fromJson, and keeps the contract's row beside it. Badge label and colour come
 * from the row first and from the state table after that.
 */
#include "models/kontrak.h"

#include <QStringList>

#include <algorithm>

namespace lotwise {

// ---- StatusKontrak

const QList<StatusKontrak> &daftarStatusKontrak()
{
    // Codes are text and compared as such. Two states share a colour, so the colour alone does not
    // identify a state.
    static const QList<StatusKontrak> semua{
        {QStringLiteral("0"), QStringLiteral("Kontrak"), QStringLiteral("185ADB")},
        {QStringLiteral("1"), QStringLiteral("Batal"), QStringLiteral("20BF6B")},
        {QStringLiteral("2"), QStringLiteral("Close"), QStringLiteral("FF3F55")},
        {QStringLiteral("3"), QStringLiteral("Peralihan"), QStringLiteral("FF3F55")},
    };
    return semua;
}

std::optional<StatusKontrak> statusKontrak(const QString &kode)
{
    // An exact text match: "1" finds a state, while "01" does not.
    for (const StatusKontrak &s : daftarStatusKontrak())
        if (s.kode == kode)
            return s;
    return std::nullopt;
}

// ---- KontrakRingkas

QString KontrakRingkas::id() const
{
    return baca::s(data, "arkon_id");
}
QString KontrakRingkas::nomor() const
{
    return baca::s(data, "arkon_no");
}
std::optional<QDateTime> KontrakRingkas::tanggal() const
{
    return baca::tPotong(data, "arkon_tgl");
}
QString KontrakRingkas::bookNo() const
{
    return baca::s(data, "book_no");
}
QString KontrakRingkas::konsumen() const
{
    return baca::s(data, "cus_nm");
}
QString KontrakRingkas::blok() const
{
    return baca::s(data, "sprop_blok");
}
QString KontrakRingkas::cluster() const
{
    return baca::s(data, "sprop_cluster");
}
QString KontrakRingkas::tipe() const
{
    return baca::s(data, "sprop_type");
}
QString KontrakRingkas::marketing() const
{
    return baca::s(data, "mrk_nm");
}
QString KontrakRingkas::proyekNama() const
{
    return baca::s(data, "prj_nm");
}
QString KontrakRingkas::dibuatOleh() const
{
    return baca::s(data, "usr_nm");
}
QString KontrakRingkas::caraBayar() const
{
    return baca::sAtau(data, "cara_bayar", "crbyr_nama");
}
QString KontrakRingkas::bank() const
{
    return baca::bukanStrip(baca::sAtau(data, "newBank", "bnk_nm"));
}
QString KontrakRingkas::nomorAsal() const
{
    return baca::bukanStrip(baca::s(data, "old_arkon_no"));
}
qint64 KontrakRingkas::hargaStandar() const
{
    return baca::i(data, "arkon_nom");
}
qint64 KontrakRingkas::total() const
{
    return baca::iAtau(data, "nom_jual_total_head", "arkon_nom");
}
qint64 KontrakRingkas::terbayar() const
{
    // The choice depends on whether the row holds the field, not on its amount: a server total of
    // 0 is returned as 0 even when dibayarHitung is set. dibayarHitung counts only for rows
    // without the field.
    if (!adaTerbayarServer())
        return dibayarHitung.value_or(0);
    return baca::i(data, "nom_total_terbayar");
}
bool KontrakRingkas::adaTerbayarServer() const
{
    return data.ada("nom_total_terbayar");
}
qint64 KontrakRingkas::bookingFee() const
{
    return baca::i(data, "arkon_booknom");
}
qint64 KontrakRingkas::ppn() const
{
    return baca::i(data, "arkon_ppn");
}
qint64 KontrakRingkas::diskon() const
{
    return baca::i(data, "arkon_disc");
}
double KontrakRingkas::persenBayar() const
{
    // d() gives finite numbers only.
    return std::clamp(baca::d(data, "persen_bayar"), 0.0, 100.0);
}
QString KontrakRingkas::statusLabel() const
{
    // A label in the row wins even when the code is in the table. With no label, code "1" shows
    // "Batal", and a code the table lacks, such as "9", shows as "9".
    if (const QString label = baca::s(data, "label"); !label.isEmpty())
        return label;
    const QString kode = baca::s(data, "arkon_status");
    const std::optional<StatusKontrak> st = statusKontrak(kode);
    return st ? st->label : kode;
}
// Unlike the label, an unknown code is not passed through here, since it would be no colour;
// callers must be ready for an empty string.
QString KontrakRingkas::statusWarna() const
{
    if (const QString warna = baca::s(data, "warna"); !warna.isEmpty())
        return warna;
    const std::optional<StatusKontrak> st = statusKontrak(baca::s(data, "arkon_status"));
    return st ? st->warna : QString();
}
// Built anew on each call, so a loop testing several words should fetch it once. Because the
// result is lower case, search words must be lowered too before a case-sensitive comparison.
QString KontrakRingkas::teksCari() const
{
    return QStringList{nomor(), konsumen(), blok(), cluster(), tipe(), bookNo(), marketing(), bank(), caraBayar()}
        .join(u' ')
        .toLower();
}
QString KontrakRingkas::s(std::string_view kunci) const
{
    return baca::s(data, kunci);
}

// ---- BookingSiapKontrak

QString BookingSiapKontrak::id() const
{
    return baca::s(data, "book_id");
}
QString BookingSiapKontrak::nomor() const
{
    return baca::s(data, "book_no");
}
QString BookingSiapKontrak::cluster() const
{
    return baca::s(data, "sprop_cluster");
}
qint64 BookingSiapKontrak::harga() const
{
    return baca::i(data, "book_nom_jual");
}
QString BookingSiapKontrak::kategori() const
{
    return baca::s(data, "pjns_nm");
}
QString BookingSiapKontrak::s(std::string_view kunci) const
{
    return baca::s(data, kunci);
}
std::optional<QDateTime> BookingSiapKontrak::tanggal() const
{
    return baca::tPotong(data, "book_tgl");
}

// ---- TerminKontrak, KontrakDetail

TerminKontrak TerminKontrak::fromJson(const boost::json::object &o)
{
    TerminKontrak t;
    t.termin = baca::i(o, "arkond_termin");
    t.jenis = baca::sAtau(o, "link_nama", "termin_jenis");
    t.tanggal = baca::tPotong(o, "arkond_tgl");
    t.persen = baca::d(o, "arkond_persen");
    // A subtotal of 0 gives way to the plain amount: subtotal 0 with arkond_nom 5000000 reads as
    // 5000000.
    t.nominal = baca::iAtau(o, "arkond_subtotal", "arkond_nom");
    t.id = baca::s(o, "arkond_id");
    return t;
}

KontrakDetail KontrakDetail::fromJson(const Baris &kontrak)
{
    KontrakDetail d;
    // The whole row is kept, schedule included, because the bank update builds its body from this
    // map and not from the converted instalments.
    d.kontrak = kontrak;
    // Throws when the schedule is not a list of objects. The result is still a local here, so the
    // caller gets either a complete detail or the exception, never a partly filled one.
    const QList<Baris> rows = kavera::barisDaftar(kontrak, QStringLiteral("jadwal_pembayaran_cicilan"));
    d.jadwal.reserve(rows.size());
    for (const Baris &b : rows)
        d.jadwal.append(TerminKontrak::fromJson(b.objek()));
    return d;
}

// Looks in the contract's own row; values of an instalment are reached through jadwal.
QString KontrakDetail::s(std::string_view kunci) const
{
    return baca::s(kontrak, kunci);
}

// The reason is appended unchanged, so it should already be text fit for the user.
QString jadwalTidakDapatDimuat(const QString &sebab)
{
    return QStringLiteral("Jadwal tidak dapat dimuat: ") + sebab;
}

} // namespace lotwise
