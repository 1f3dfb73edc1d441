/*
 * Turns rows received from Kavera into booking, payment method and account values, and answers
 * small questions about them. Each fromJson copies named keys through the baca readers into a
 * plain struct. BookingDetail also keeps its whole row, so s(), n() and hargaJual() can read keys
 * that have no field of their own. StatusBooking and SaringAkad wrap an enum and derive their
 * texts and decisions from it by switch. No state is shared between objects, and the readers can
 * be called in any order.
 */
#include "models/booking.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include "models/baris.h"
#include "utils/hitung.h"

namespace lotwise {

namespace bj = boost::json;

namespace {

// Reads the list under kunci and builds one T per row, in the order received. T needs a static
// fromJson that takes a JSON object. An exception from barisDaftar passes through, so the caller
// gets no partly filled list.
template <typename T> QList<T> bacaDaftar(const Baris &row, const char *kunci)
{
    const QList<Baris> rows = kavera::barisDaftar(row, QString::fromLatin1(kunci));
    QList<T> hasil;
    hasil.reserve(rows.size());
    for (const Baris &b : rows)
        hasil.append(T::fromJson(b.objek()));
    return hasil;
}

} // namespace

// ---- StatusBooking

QString StatusBooking::kode() const
{
    switch (_n) {
    case booking:
        return QStringLiteral("0");
    case batal:
        return QStringLiteral("1");
    case kontrak:
        return QStringLiteral("2");
    case peralihan:
        return QStringLiteral("3");
    }
    // Reached only when _n holds a value outside the four enumerators; the empty text then matches
    // no code that is sent.
    return QString();
}

QString StatusBooking::label() const
{
    switch (_n) {
    case booking:
        return QStringLiteral("Booking");
    case batal:
        return QStringLiteral("Batal");
    case kontrak:
        return QStringLiteral("Kontrak");
    case peralihan:
        return QStringLiteral("Peralihan");
    }
    return QString();
}

// Finds the state by comparing with kode() of each one, so the codes are written in one place
// only. A new state must be added to this list as well as to kode() and label(), or its code would
// read as unknown.
std::optional<StatusBooking> StatusBooking::dari(const QString &kode)
{
    for (const Nilai n : {booking, batal, kontrak, peralihan})
        if (StatusBooking(n).kode() == kode)
            return StatusBooking(n);
    return std::nullopt;
}

// ---- BookingRingkas

BookingRingkas BookingRingkas::fromJson(const bj::object &o)
{
    BookingRingkas b;
    b.id = baca::s(o, "book_id");
    b.nomor = baca::s(o, "book_no");
    b.tanggal = baca::t(o, "book_tgl");
    b.jatuhTempo = baca::t(o, "book_jthtempo");
    b.proyekId = baca::s(o, "prj_id");
    b.blok = baca::s(o, "sprop_blok");
    b.cluster = baca::s(o, "sprop_cluster");
    b.tipe = baca::sAtau(o, "tp_nm", "sprop_type");
    b.subkategori = baca::bukanStrip(baca::s(o, "subkategori_nama"));
    b.tag = baca::bukanStrip(baca::s(o, "tags_title"));
    b.konsumen = baca::s(o, "cus_nm");
    b.kodeKonsumen = baca::s(o, "cus_kd");
    b.telepon = baca::sAtau(o, "cus_hp", "cus_telp");
    b.marketing = baca::s(o, "mrk_nm");
    b.koordinator = baca::s(o, "comrk_nm");
    b.caraBayar = baca::sAtau(o, "crbyr_nama", "cara_bayar");
    b.harga = baca::iAtau(o, "nom_jual_total", "book_nom_jual");
    b.bookingFee = baca::i(o, "book_nom");
    b.sisaBookingFee = baca::i(o, "book_nom_saldo");
    b.uangMuka = baca::i(o, "nom_total_um");
    // An unknown code leaves status empty and does not fail the row; saringMenungguBf later skips
    // such bookings.
    b.status = StatusBooking::dari(baca::s(o, "book_cancel"));
    b.statusLabel = baca::sAtau(o, "status_label", "book_status");
    b.statusWarna = baca::s(o, "status_warna");
    return b;
}

// The blank between fields keeps a single search word from matching across the end of one field
// and the start of the next. Since the text is lower case, a search term must be lowered too
// before it is compared.
QString BookingRingkas::teksCari() const
{
    return QStringList{nomor, konsumen, kodeKonsumen, telepon, blok, cluster, tipe, marketing, koordinator}
        .join(u' ')
        .toLower();
}

// ---- schedule lines

TerminDetail TerminDetail::fromJson(const bj::object &o)
{
    TerminDetail t;
    t.termin = baca::i(o, "bookd_termin");
    t.jenis = baca::s(o, "bookd_jns");
    // The capital T is part of the key; toBookingFields writes the schedule date under the same
    // spelling.
    t.tanggal = baca::t(o, "bookd_tgl_Tempo");
    t.persen = baca::d(o, "bookd_persen");
    t.nominal = baca::i(o, "bookd_nom");
    t.subtotal = baca::iAtau(o, "bookd_subtotal", "bookd_subTotal");
    return t;
}

TitipanDetail TitipanDetail::fromJson(const bj::object &o)
{
    // Static, so the pattern is compiled once and shared by all calls. The Unicode option makes \s
    // match blanks outside ASCII too, such as a no-break space.
    static const QRegularExpression spasi(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    TitipanDetail t;
    t.termin = baca::i(o, "bookd3_ttp_termin");
    t.jenis = baca::s(o, "link_nama").replace(spasi, QStringLiteral(" "));
    t.tanggal = baca::t(o, "bookd3_ttp_tgl");
    t.nominal = baca::i(o, "bookd3_ttp_nom");
    return t;
}

DokumenDetail DokumenDetail::fromJson(const bj::object &o)
{
    DokumenDetail d;
    d.nama = baca::s(o, "dok_nama");
    // Only the exact text "1" counts as yes; any other text, the empty one included, gives false.
    // The same holds for is_ada.
    d.wajib = baca::s(o, "is_mandatory") == u"1";
    d.ada = baca::s(o, "is_ada") == u"1";
    return d;
}

// ---- BookingDetail

BookingDetail BookingDetail::fromJson(const Baris &row)
{
    BookingDetail b;
    b.data = row;
    b.jadwalPembayaranCicilan = bacaDaftar<TerminDetail>(row, "jadwal_pembayaran_cicilan");
    // The sort is stable because term numbers can repeat: terms 2, 0, 1, 0 become 0, 0, 1, 2 with
    // the two zeros still in the order received. The deposit, document and gift lists are not
    // sorted.
    std::stable_sort(b.jadwalPembayaranCicilan.begin(), b.jadwalPembayaranCicilan.end(),
                     [](const TerminDetail &a, const TerminDetail &c) { return a.termin < c.termin; });
    b.jadwalPembayaranTitipan = bacaDaftar<TitipanDetail>(row, "jadwal_pembayaran_titipan");
    b.kelengkapanDokumenKonsumen = bacaDaftar<DokumenDetail>(row, "kelengkapan_dokumen_konsumen");
    b.listHadiah = kavera::barisDaftar(row, QStringLiteral("list_hadiah"));
    return b;
}

QString BookingDetail::s(std::string_view kunci) const
{
    return baca::s(data, kunci);
}
qint64 BookingDetail::n(std::string_view kunci) const
{
    return baca::i(data, kunci);
}

// Each step is checked by itself, so a running sum that leaves the range gives nothing even if a
// later subtraction would bring it back. For example 500,000,000 + 10,000,000 − 20,000,000 +
// 53,900,000 + 1,000,000 gives 544,900,000.
std::optional<qint64> BookingDetail::hargaJual() const
{
    std::optional<qint64> h = tambahCek(n("book_nom_jual"), n("book_nom_tb"));
    if (h)
        h = kurangCek(*h, n("book_disc"));
    if (h)
        h = tambahCek(*h, n("book_ppn"));
    if (h)
        h = tambahCek(*h, n("book_nom_disc2"));
    return h;
}

// ---- SaringAkad

QString SaringAkad::label() const
{
    switch (_n) {
    case semua:
        return QStringLiteral("Semua unit");
    case akad:
        return QStringLiteral("Sudah akad");
    case belumAkad:
        return QStringLiteral("Belum akad");
    }
    return QString();
}

bool SaringAkad::cocok(bool sudahAkad) const
{
    switch (_n) {
    case semua:
        return true;
    case akad:
        return sudahAkad;
    case belumAkad:
        return !sudahAkad;
    }
    // A value outside the enumerators filters nothing out, the same as semua.
    return true;
}

// ---- MetodeBayar, Rekening

MetodeBayar MetodeBayar::fromJson(const bj::object &o)
{
    MetodeBayar m;
    m.id = baca::s(o, "cons_id");
    m.kode = baca::s(o, "cons_kd");
    m.nama = baca::s(o, "cons_nm");
    return m;
}

bool MetodeBayar::giro() const
{
    // The code must be a capital "G" exactly, while the name matches in any case and anywhere, so
    // "Bilyet Giro" counts whatever its code is. masalahTerimaBf asks for a giro number on this
    // answer.
    return kode == u"G" || nama.toUpper().contains(u"GIRO");
}

Rekening Rekening::fromJson(const bj::object &o)
{
    Rekening r;
    r.id = baca::s(o, "rek_id");
    r.nomor = baca::s(o, "rek_nomor");
    r.nama = baca::s(o, "bnk_nm");
    r.jenis = baca::sAtau(o, "bnk_stat", "rek_jenis");
    r.keterangan = baca::s(o, "rek_add2");
    return r;
}

bool Rekening::kas() const
{
    // Unlike the giro test, the name must be "KAS" as a whole: "Kas" passes, but "Kas Besar"
    // passes only with kind "K".
    return jenis == u"K" || nama.toUpper() == u"KAS";
}

QString Rekening::label() const
{
    if (!nomor.isEmpty() && nomor != nama)
        return nama + QStringLiteral(" · ") + nomor;
    return nama;
}

} // namespace lotwise
