/*
 * Covers the receipt of booking fees, from reading to sending. PenerimaanBf and DetailBookingFee
 * read Kavera's rows; masalahTerimaBf checks what the user entered, RincianTerimaBf::hitung splits
 * the amount into net, VAT and PPh, and bodyTerimaBf writes that split into the form body.
 * cariTerimaBf finds a receipt by its number, which matters when a send got no answer. The two
 * saring functions select and sort the bookings that still wait for money and the receipts already
 * made.
 */
#include "models/booking_fee.h"

#include "utils/format.h"
#include "utils/hitung.h"
#include "utils/urut.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace lotwise {

namespace bj = boost::json;

namespace {

// To the nearest sen, halves away from zero.
double bulat(double x)
{
    return std::round(x * 100.0) / 100.0;
}

} // namespace

// ---- PenerimaanBf

PenerimaanBf PenerimaanBf::fromJson(const bj::object &o)
{
    PenerimaanBf p;
    p.id = baca::s(o, "trmb_id");
    p.nomor = baca::s(o, "trmb_no");
    p.kuitansi = baca::s(o, "kui_no");
    p.tanggal = baca::t(o, "trmb_tgl");
    p.bookId = baca::s(o, "book_id");
    p.bookNo = baca::s(o, "book_no");
    p.proyekId = baca::s(o, "prj_id");
    p.proyekNama = baca::s(o, "prj_nm");
    p.konsumen = baca::s(o, "cus_nm");
    p.blok = baca::s(o, "sprop_blok");
    p.cluster = baca::s(o, "sprop_cluster");
    p.tipe = baca::s(o, "sprop_type");
    p.metode = baca::s(o, "cons_nm");
    p.bank = baca::s(o, "bnk_nm");
    p.rekening = baca::sAtau(o, "rek_nomor", "rek_no");
    p.giro = baca::s(o, "giro_no");
    p.nominal = baca::iAtau(o, "trmb_nom", "terima_bf");
    // Picks the key by the same rule as nominal above, so both fields describe the same amount:
    // trmb_nom when it is at least 1, else terima_bf.
    p.nominalSen = baca::i(o, "trmb_nom") >= 1 ? baca::sen(o, "trmb_nom") : baca::sen(o, "terima_bf");
    p.nominalPph = baca::i(o, "trmb_nompph");
    p.nominalAdm = baca::i(o, "trmb_nomadm");
    p.nominalLain = baca::i(o, "trmb_nomlain");
    p.keterangan = baca::s(o, "trmb_ket");
    p.petugas = baca::s(o, "usr_nm");
    return p;
}

QString PenerimaanBf::teksCari() const
{
    return QStringList{nomor, kuitansi, bookNo, konsumen, blok, cluster, metode, bank}.join(u' ').toLower();
}

// ---- DetailBookingFee

qint64 DetailBookingFee::n(std::string_view kunci) const
{
    return baca::i(data, kunci);
}

qint64 DetailBookingFee::bookingFee() const
{
    return baca::iAtau(data, "nom_booking_fee", "book_nom");
}

qint64 DetailBookingFee::sudahDiterima() const
{
    return n("total_sdh_nom_terima");
}

// A positive balance from the server wins. Otherwise the rest is worked out: a fee of 5,000,000
// with 2,000,000 received leaves 3,000,000.
qint64 DetailBookingFee::sisa() const
{
    const qint64 saldo = n("saldo_booking_fee");
    return saldo > 0 ? saldo : kurangAman(bookingFee(), sudahDiterima());
}

double DetailBookingFee::ppnPersen() const
{
    return baca::d(data, "ppn_persen");
}
qint64 DetailBookingFee::reservasi() const
{
    return n("nom_reserve");
}
double DetailBookingFee::dppReservasi() const
{
    return baca::d(data, "nom_dpp_reserve");
}
qint64 DetailBookingFee::terbayar() const
{
    return n("book_terbayar_nom");
}

// ---- the split and the body

RincianTerimaBf RincianTerimaBf::hitung(const DetailBookingFee &detail, qint64 nominal, double persenPph)
{
    RincianTerimaBf r;
    // The reservation goes with the first receipt only (the body's res_nom says the same).
    const bool pertama = detail.terbayar() <= 0;
    const double dppRes = pertama ? detail.dppReservasi() : 0.0;
    // This is the net of the receipt alone; the reservation's net comes ready from the detail row
    // and is not divided again.
    r.dpp = bulat(static_cast<double>(nominal) / (detail.ppnPersen() / 100.0 + 1.0));
    const qint64 bruto = tambahAman(nominal, pertama ? detail.reservasi() : 0);
    // VAT is what remains of the gross after both net amounts, not a percentage of its own, so the
    // rounding of dpp is absorbed here and the parts still add up to bruto.
    r.ppn = bulat(static_cast<double>(bruto) - dppRes - r.dpp);
    r.pph = bulat((dppRes + r.dpp) * persenPph / 100.0);
    return r;
}

// Writes whole numbers without decimals and others with two: 12 gives "12", 12.5 gives "12.50". A
// value that is not finite becomes "0", so no "inf" or "nan" gets into a form field.
QString angkaForm(double x)
{
    if (!std::isfinite(x))
        return QStringLiteral("0");
    x += 0.0; // -0 is written as 0
    if (x == std::trunc(x))
        return QString::number(x, 'f', 0);
    QString t = QString::number(x, 'f', 2);
    // A small negative such as -0.004 is not whole, yet rounds to "-0.00"; the sign is dropped
    // here.
    if (t == u"-0.00")
        t = QStringLiteral("0.00");
    return t;
}

FormBody bodyTerimaBf(const InputTerimaBf &in)
{
    // Without a PPh choice the rate is 0, so trmb_nompph is still sent as "0" while pph_id and
    // trmb_persenpph go out empty.
    const double persenPph = in.pph ? in.pph->persen : 0.0;
    const RincianTerimaBf r = RincianTerimaBf::hitung(in.detail, in.nominal, persenPph);

    FormBody b;
    b.set(QStringLiteral("prj_id"), in.proyekId);
    b.set(QStringLiteral("trmb_tgl"), in.tanggal);
    b.set(QStringLiteral("trmb_no"), in.nomor);
    b.set(QStringLiteral("book_id"), in.bookId);
    b.set(QStringLiteral("cr_byr"), in.metode);
    b.set(QStringLiteral("is_reclass"), QStringLiteral("0"));
    b.set(QStringLiteral("rek_id"), in.rekening.id);
    b.set(QStringLiteral("rek_no"), in.rekening.nomor);
    b.set(QStringLiteral("trmb_giro"), in.giro);
    const QString kuitansi = in.kuitansi.trimmed();
    // Unlike the other fields, kui_no is left out of the body altogether when it is blank.
    if (!kuitansi.isEmpty())
        b.set(QStringLiteral("kui_no"), kuitansi);
    b.set(QStringLiteral("trmb_giro_tgl"), in.tanggal);
    b.set(QStringLiteral("trmb_ket"), in.keterangan);
    // The field carries the net amount, not the nominal typed in; the VAT goes separately in
    // trmb_nomppn.
    b.set(QStringLiteral("trmb_nom"), in.nominal > 0 && r.dpp > 0 ? angkaForm(r.dpp) : QStringLiteral("0"));
    b.set(QStringLiteral("trmb_persenppn"), r.dpp > 0 ? angkaForm(in.detail.ppnPersen()) : QStringLiteral("0"));
    b.set(QStringLiteral("trmb_nomppn"), angkaForm(r.ppn));
    b.set(QStringLiteral("pph_id"), in.pph ? in.pph->id : QString());
    b.set(QStringLiteral("trmb_persenpph"), in.pph ? angkaForm(in.pph->persen) : QString());
    b.set(QStringLiteral("trmb_nompph"), angkaForm(r.pph));
    b.set(QStringLiteral("trmb_nomlain"), QString::number(in.lain));
    b.set(QStringLiteral("trmb_nomadm"), QString::number(in.adm));
    b.set(QStringLiteral("res_nom"),
          in.detail.terbayar() > 0 ? QStringLiteral("0") : QString::number(in.detail.reservasi()));
    b.set(QStringLiteral("jurnal_res"), QStringLiteral("1"));
    return b;
}

// Adds the amounts in sen and turns only the final sum into rupiah, so fractions are not lost
// receipt by receipt.
qint64 totalDiterimaBf(const QList<PenerimaanBf> &terima)
{
    JumlahSen jumlah;
    for (const PenerimaanBf &p : terima)
        jumlah.tambah(p.nominalSen);
    return jumlah.rupiah();
}

// Returns the message for the first rule that is broken, or nothing when the receipt can be sent.
// The order decides which message the user sees when several rules fail.
std::optional<QString> masalahTerimaBf(qint64 nominal, qint64 sisa, qint64 adm, qint64 lain,
                                       const std::optional<MetodeBayar> &metode,
                                       const std::optional<Rekening> &rekening, const QString &giro,
                                       const QString &keterangan)
{
    if (nominal < 1)
        return QStringLiteral("Isi nominal diterima.");
    // The limit in the message is held at 0 or more, so an overpaid fee does not show a negative
    // rest.
    if (nominal > sisa)
        return QStringLiteral("Nominal melebihi sisa booking fee ") + rupiah(std::max<qint64>(0, sisa)) + u'.';
    // The fee may use up the whole receipt: with nominal 100,000 and lain 5,000, an adm of 105,000
    // passes and 105,001 does not.
    if (adm > tambahAman(nominal, lain))
        return QStringLiteral("Biaya admin melebihi nominal diterima.");
    // Must come before the giro test, which dereferences metode.
    if (!metode || !rekening)
        return QStringLiteral("Pilih metode bayar dan rekening.");
    if (metode->giro() && giro.trimmed().isEmpty())
        return QStringLiteral("Isi nomor giro/cek.");
    if (keterangan.trimmed().isEmpty())
        return QStringLiteral("Isi keterangan.");
    return std::nullopt;
}

QString keteranganTerimaBf(const BookingRingkas &b)
{
    return QStringLiteral("BOOKING FEE , Unit : ") + b.blok + u' ' + b.tipe + QStringLiteral(" Cluster: ") + b.cluster +
           QStringLiteral(", a/n ") + b.konsumen;
}

// Returns the first receipt with the same trimmed number. The booking id narrows the match only
// when both sides have one; if either is empty, the number alone decides.
std::optional<PenerimaanBf> cariTerimaBf(const QList<PenerimaanBf> &daftar, const QString &nomor, const QString &bookId)
{
    const QString n = nomor.trimmed();
    // A blank number would otherwise match any receipt that has no number.
    if (n.isEmpty())
        return std::nullopt;
    for (const PenerimaanBf &p : daftar)
        if (p.nomor.trimmed() == n && (bookId.isEmpty() || p.bookId.isEmpty() || p.bookId == bookId))
            return p;
    return std::nullopt;
}

// The text promises that saving again looks the number up before resending, so a caller has to
// keep the number unchanged and do that lookup first.
QString pesanTerimaBfTakPasti(const QString &nomor)
{
    return QStringLiteral("Server tidak menjawab; penerimaan ") + nomor +
           QStringLiteral(" mungkin sudah tersimpan. Simpan lagi: nomor bukti itu dicari dulu sebelum dikirim ulang.");
}

QString pesanCekTerimaBfGagal(const QString &nomor, const QString &pesan)
{
    return QStringLiteral("Penerimaan ") + nomor + QStringLiteral(" belum bisa dicek (") + pesan +
           QStringLiteral("); tidak dikirim ulang. Coba lagi nanti.");
}

QString angkaPersen(double x)
{
    if (!std::isfinite(x))
        return QStringLiteral("0");
    x += 0.0;
    // The bound keeps the cast within qint64. Whole values lose their decimals, so 11.0 gives
    // "11", and 2.5 is written with a decimal comma as "2,5".
    if (x == std::trunc(x) && std::abs(x) < 1e15)
        return QString::number(static_cast<qint64>(x));
    // The shortest text that reads back as the same double.
    return QString::number(x, 'g', QLocale::FloatingPointShortest).replace(u'.', u',');
}

QString rupiahDesimal(double x)
{
    if (!std::isfinite(x))
        return rupiah(0);
    const double sen = std::round(x * 100.0);
    // Beyond this size the cast to qint64 could overflow, so the amount is shown as zero.
    if (std::abs(sen) >= 9.0e18)
        return rupiah(0);
    const qint64 s = static_cast<qint64>(sen);
    const qint64 mutlak = s < 0 ? -s : s;
    QString t = rupiah(mutlak / 100);
    // The sen appear only when there are some, padded to two digits: 1234.05 becomes 123405 sen
    // and ends in ",05".
    if (mutlak % 100 != 0)
        t += u',' + QStringLiteral("%1").arg(mutlak % 100, 2, 10, QChar(u'0'));
    // The sign is put back after formatting the absolute value. mid(3) drops the first three
    // characters of rupiah's text, so this depends on its prefix having that length.
    return s < 0 ? QStringLiteral("Rp -") + t.mid(3) : t;
}

namespace {

NilaiUrut nilaiTanggalBf(const std::optional<QDateTime> &t)
{
    return t ? NilaiUrut(*t) : NilaiUrut();
}

} // namespace

// Keeps bookings of permitted projects that have a fee, an open rest and the state booking or
// kontrak, then sorts them by booking date.
QList<BookingRingkas> saringMenungguBf(const QList<BookingRingkas> &booking, const QSet<QString> &akses)
{
    QList<BookingRingkas> hasil;
    for (const BookingRingkas &b : booking) {
        // The test for a missing status has to stand before the next condition, which dereferences
        // it.
        if (!akses.contains(b.proyekId) || b.bookingFee <= 0 || b.sisaBookingFee <= 0 || !b.status)
            continue;
        if (*b.status != StatusBooking::booking && *b.status != StatusBooking::kontrak)
            continue;
        hasil.append(b);
    }
    return urutkan(hasil, UrutTabel{QVariant(0), true},
                   [](const BookingRingkas &b, const QVariant &) { return nilaiTanggalBf(b.tanggal); });
}

QList<PenerimaanBf> saringDiterimaBf(const QList<PenerimaanBf> &terima, const QSet<QString> &akses, const QDate &awal,
                                     const QDate &akhir)
{
    // Without a range, receipts that have no date stay in the list; once either end is given they
    // are dropped, since they cannot be placed in it.
    const bool adaRentang = !awal.isNull() || !akhir.isNull();
    QList<PenerimaanBf> hasil;
    for (const PenerimaanBf &p : terima) {
        if (!akses.contains(p.proyekId))
            continue;
        if (adaRentang) {
            if (!p.tanggal)
                continue;
            // The local calendar day: a time Kavera sends with a zone is read in local time.
            const QDate d = p.tanggal->toLocalTime().date();
            // The end day itself counts: with akhir on 31 March, a receipt of that day stays and 1
            // April is the first day dropped.
            if (d < awal || d >= akhir.addDays(1))
                continue;
        }
        hasil.append(p);
    }
    return urutkan(hasil, UrutTabel{QVariant(0), true},
                   [](const PenerimaanBf &p, const QVariant &) { return nilaiTanggalBf(p.tanggal); });
}

} // namespace lotwise
