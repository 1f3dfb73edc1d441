#include "models/booking.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include "models/baris.h"

namespace lotwise {

namespace bj = boost::json;

namespace {

// The readers of this file (see models/baris.h); dates without the 1990 cut.
QString s_(const bj::object &o, std::string_view kunci)
{
    return baca::s(o.if_contains(kunci));
}
qint64 i_(const bj::object &o, std::string_view kunci)
{
    return baca::i(o.if_contains(kunci));
}
double d_(const bj::object &o, std::string_view kunci)
{
    return baca::d(o.if_contains(kunci));
}
std::optional<QDateTime> t_(const bj::object &o, std::string_view kunci)
{
    return baca::t(o.if_contains(kunci));
}

// The first key's text when not empty, else the second's.
QString sAtau(const bj::object &o, std::string_view utama, std::string_view cadangan)
{
    const QString v = s_(o, utama);
    return v.isEmpty() ? s_(o, cadangan) : v;
}

// The first key's amount when at least 1, else the second's.
qint64 iAtau(const bj::object &o, std::string_view utama, std::string_view cadangan)
{
    const qint64 v = i_(o, utama);
    return v >= 1 ? v : i_(o, cadangan);
}

QString tanpaStrip(const QString &s)
{
    return s == u"-" ? QString() : s;
}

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

std::optional<StatusBooking> StatusBooking::dari(const QString &kode)
{
    for (const Nilai n : {booking, batal, kontrak, peralihan})
        if (StatusBooking(n).kode() == kode) return StatusBooking(n);
    return std::nullopt;
}

// ---- BookingRingkas

BookingRingkas BookingRingkas::fromJson(const bj::object &o)
{
    BookingRingkas b;
    b.id = s_(o, "book_id");
    b.nomor = s_(o, "book_no");
    b.tanggal = t_(o, "book_tgl");
    b.jatuhTempo = t_(o, "book_jthtempo");
    b.proyekId = s_(o, "prj_id");
    b.blok = s_(o, "sprop_blok");
    b.cluster = s_(o, "sprop_cluster");
    b.tipe = sAtau(o, "tp_nm", "sprop_type");
    b.subkategori = tanpaStrip(s_(o, "subkategori_nama"));
    b.tag = tanpaStrip(s_(o, "tags_title"));
    b.konsumen = s_(o, "cus_nm");
    b.kodeKonsumen = s_(o, "cus_kd");
    b.telepon = sAtau(o, "cus_hp", "cus_telp");
    b.marketing = s_(o, "mrk_nm");
    b.koordinator = s_(o, "comrk_nm");
    b.caraBayar = sAtau(o, "crbyr_nama", "cara_bayar");
    b.harga = iAtau(o, "nom_jual_total", "book_nom_jual");
    b.bookingFee = i_(o, "book_nom");
    b.sisaBookingFee = i_(o, "book_nom_saldo");
    b.uangMuka = i_(o, "nom_total_um");
    b.status = StatusBooking::dari(s_(o, "book_cancel"));
    b.statusLabel = sAtau(o, "status_label", "book_status");
    b.statusWarna = s_(o, "status_warna");
    return b;
}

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
    t.termin = i_(o, "bookd_termin");
    t.jenis = s_(o, "bookd_jns");
    t.tanggal = t_(o, "bookd_tgl_Tempo");
    t.persen = d_(o, "bookd_persen");
    t.nominal = i_(o, "bookd_nom");
    t.subtotal = iAtau(o, "bookd_subtotal", "bookd_subTotal");
    return t;
}

TitipanDetail TitipanDetail::fromJson(const bj::object &o)
{
    static const QRegularExpression spasi(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    TitipanDetail t;
    t.termin = i_(o, "bookd3_ttp_termin");
    t.jenis = s_(o, "link_nama").replace(spasi, QStringLiteral(" "));
    t.tanggal = t_(o, "bookd3_ttp_tgl");
    t.nominal = i_(o, "bookd3_ttp_nom");
    return t;
}

DokumenDetail DokumenDetail::fromJson(const bj::object &o)
{
    DokumenDetail d;
    d.nama = s_(o, "dok_nama");
    d.wajib = s_(o, "is_mandatory") == u"1";
    d.ada = s_(o, "is_ada") == u"1";
    return d;
}

// ---- BookingDetail

BookingDetail BookingDetail::fromJson(const Baris &row)
{
    BookingDetail b;
    b.data = row;
    b.jadwalPembayaranCicilan = bacaDaftar<TerminDetail>(row, "jadwal_pembayaran_cicilan");
    std::stable_sort(b.jadwalPembayaranCicilan.begin(), b.jadwalPembayaranCicilan.end(),
                     [](const TerminDetail &a, const TerminDetail &c) { return a.termin < c.termin; });
    b.jadwalPembayaranTitipan = bacaDaftar<TitipanDetail>(row, "jadwal_pembayaran_titipan");
    b.kelengkapanDokumenKonsumen = bacaDaftar<DokumenDetail>(row, "kelengkapan_dokumen_konsumen");
    b.listHadiah = kavera::barisDaftar(row, QStringLiteral("list_hadiah"));
    return b;
}

QString BookingDetail::s(std::string_view kunci) const
{
    return baca::s(data.nilai(kunci));
}
qint64 BookingDetail::n(std::string_view kunci) const
{
    return baca::i(data.nilai(kunci));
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
    return true;
}

// ---- MetodeBayar, Rekening

MetodeBayar MetodeBayar::fromJson(const bj::object &o)
{
    MetodeBayar m;
    m.id = s_(o, "cons_id");
    m.kode = s_(o, "cons_kd");
    m.nama = s_(o, "cons_nm");
    return m;
}

bool MetodeBayar::giro() const
{
    return kode == u"G" || nama.toUpper().contains(u"GIRO");
}

Rekening Rekening::fromJson(const bj::object &o)
{
    Rekening r;
    r.id = s_(o, "rek_id");
    r.nomor = s_(o, "rek_nomor");
    r.nama = s_(o, "bnk_nm");
    r.jenis = sAtau(o, "bnk_stat", "rek_jenis");
    r.keterangan = s_(o, "rek_add2");
    return r;
}

bool Rekening::kas() const
{
    return jenis == u"K" || nama.toUpper() == u"KAS";
}

QString Rekening::label() const
{
    if (!nomor.isEmpty() && nomor != nama) return nama + QStringLiteral(" · ") + nomor;
    return nama;
}

} // namespace lotwise
