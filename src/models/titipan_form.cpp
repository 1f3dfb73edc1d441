/*
 * Keeps the state of the deposit payment form and builds the texts, payment lists and receipt data
 * for the deposit dialogs. Amounts are held as field text and parsed when a sum is needed. Changes
 * run in two directions: a typed total is spread over the unpaid terms and sets the ticks, while a
 * changed tick or term amount rebuilds the total from the ticked terms. alokasi derives the
 * payment from that state and masalah tests it before a save. The free functions at the end match
 * payments to a contract and choose its receipt.
 */
#include "models/titipan_form.h"

#include <QStringList>

#include <algorithm>

#include "models/penjualan.h"
#include "utils/format.h"
#include "utils/hitung.h"

namespace lotwise {

namespace {

// Trimming lets ids and contract numbers compare equal despite surrounding blanks, and makes a
// blank-only field count as empty.
QString _s(const Baris &b, std::string_view k)
{
    return baca::s(b, k).trimmed();
}

} // namespace

QString masalahLebihTitipan(qint64 lebih)
{
    return QStringLiteral("Nominal dibayar melebihi sisa titipan (lebih ") + rupiah(lebih) + QStringLiteral(").");
}

QString masalahMelebihiTerminTitipan(const TerminTitipan &t)
{
    return t.jenis() + QStringLiteral(" termin ") + QString::number(t.termin()) + QStringLiteral(" melebihi sisanya.");
}

qint64 bacaNominalTitipan(const QString &teks)
{
    return bacaNominal(teks);
}

// ---- IsianTitipan

IsianTitipan::IsianTitipan(DetailTitipan detail)
    : _detail(std::move(detail))
    , _belumLunas(_detail.belumLunas())
{
    for (const TerminTitipan &t : std::as_const(_belumLunas))
        _nominal.insert(t.id(), ribuan(t.saldo()));
    // first() needs a non-empty list; returning here leaves no tick and the total at its initial
    // "0".
    if (_belumLunas.isEmpty())
        return;
    _centang.insert(_belumLunas.first().id());
    _total = ribuan(_belumLunas.first().saldo());
}

void IsianTitipan::ketikTotal(const QString &teks)
{
    _total = teks;
    qint64 sisa = bacaNominalTitipan(teks);
    // The spread decides the ticks anew, so earlier ones must not survive it.
    _centang.clear();
    for (const TerminTitipan &t : std::as_const(_belumLunas)) {
        const qint64 saldo = t.saldo();
        // With remainings of 5.000.000 and 4.000.000, a typed 7.500.000 gives 5.000.000 and
        // 2.500.000. A typed 10.000.000 fills both and leaves 1.000.000 in _lebih.
        const qint64 ambil = std::min(sisa, saldo);
        // A term that gets nothing shows its remaining again, which replaces an amount typed there
        // before.
        _nominal.insert(t.id(), ribuan(ambil > 0 ? ambil : saldo));
        if (ambil > 0) {
            _centang.insert(t.id());
            sisa -= ambil;
        }
    }
    _lebih = sisa;
}

void IsianTitipan::lunasi()
{
    // Goes through the text path as if typed; the separators are dropped again when it is parsed.
    ketikTotal(ribuan(_detail.sisa()));
}

void IsianTitipan::_ikutiTermin()
{
    _total = ribuan(jumlah());
    // The excess belongs to a typed total. Left standing, it would keep masalah blocking after the
    // total was rebuilt from the terms.
    _lebih = 0;
}

void IsianTitipan::centang(const QString &id, bool centang)
{
    // The constructor gave each unpaid term an entry in _nominal, so this turns away unknown ids
    // and those of paid terms.
    if (!_nominal.contains(id))
        return;
    if (centang)
        _centang.insert(id);
    else
        _centang.remove(id);
    _ikutiTermin();
}

void IsianTitipan::ketikNominal(const QString &id, const QString &teks)
{
    if (!_nominal.contains(id))
        return;
    // The text of an unticked term is stored too, but jumlah leaves it out until the term is
    // ticked.
    _nominal.insert(id, teks);
    _ikutiTermin();
}

AlokasiTitipan IsianTitipan::alokasi() const
{
    AlokasiTitipan hasil;
    for (const TerminTitipan &t : _belumLunas)
        if (_centang.contains(t.id()))
            hasil.insert(t.id(), bacaNominalTitipan(_nominal.value(t.id())));
    return hasil;
}

qint64 IsianTitipan::jumlah() const
{
    qint64 total = 0;
    for (const TerminTitipan &t : _belumLunas)
        if (_centang.contains(t.id()))
            total = tambahAman(total, bacaNominalTitipan(_nominal.value(t.id())));
    return total;
}

QList<TerminTitipan> IsianTitipan::terminDibayar() const
{
    const AlokasiTitipan a = alokasi();
    QList<TerminTitipan> hasil;
    for (const TerminTitipan &t : _detail.termin)
        if (a.value(t.id(), 0) > 0)
            hasil.append(t);
    return hasil;
}

std::optional<QString> IsianTitipan::masalah(const std::optional<MetodeBayar> &metode,
                                             const std::optional<Rekening> &rekening, const QString &giro) const
{
    if (_belumLunas.isEmpty())
        return kMasalahTitipanLunas;
    // Tested before the terms, because the spread caps each at its remaining and the excess would
    // not show up in the allocation.
    if (_lebih > 0)
        return masalahLebihTitipan(_lebih);
    const AlokasiTitipan a = alokasi();
    // Covers both no tick at all and ticked terms whose amounts all read as 0.
    if (std::none_of(a.cbegin(), a.cend(), [](qint64 n) { return n >= 1; }))
        return kMasalahTitipanKosong;
    // Catches amounts typed into a term's own field, which are not capped as those of ketikTotal
    // are.
    for (const TerminTitipan &t : _belumLunas)
        if (a.value(t.id(), 0) > t.saldo())
            return masalahMelebihiTerminTitipan(t);
    if (!metode || !rekening)
        return kMasalahTitipanMetode;
    if (metode->giro() && giro.trimmed().isEmpty())
        return kMasalahTitipanGiro;
    return std::nullopt;
}

// ---- what the dialogs show

QString subjudulTitipan(const KontrakTitipan &k)
{
    QStringList bagian;
    for (const QString &b : {_s(k.data, "cus_nm"), teksUnit(_s(k.data, "sprop_blok"), _s(k.data, "sprop_cluster")),
                             _s(k.data, "arkon_no")})
        if (!b.trimmed().isEmpty())
            bagian << b;
    return bagian.join(QStringLiteral("  ·  "));
}

QString labelTitipan(const KontrakTitipan &k)
{
    return _s(k.data, "cus_nm") + QStringLiteral(" (") + _s(k.data, "sprop_blok") + u')';
}

QString labelLogTitipan(const KontrakTitipan &k, qint64 total)
{
    return labelTitipan(k) + QStringLiteral(" · Rp ") + ribuan(total);
}

QString teksKonfirmasiTitipan(qint64 total, const KontrakTitipan &k, const QDate &tanggal)
{
    return QStringLiteral("Pembayaran titipan ") + rupiah(total) + QStringLiteral(" dari ") + labelTitipan(k) +
           QStringLiteral(" tanggal ") + tanggalPanjang(tanggal) + QStringLiteral(" akan dicatat di Kavera.");
}

QDateTime waktuBayarTitipan(const QDate &tanggal, const QDateTime &kini)
{
    const QTime jam = kini.time();
    // Milliseconds are dropped: 14:05:09.750 becomes 14:05:09. The result is in local time,
    // whatever zone `kini` carries.
    return QDateTime(tanggal, QTime(jam.hour(), jam.minute(), jam.second()));
}

bool titipanKiriman(const PembayaranTitipan &p, const KontrakTitipan &k, qint64 total)
{
    const QString kontrak = p.kontrak().trimmed();
    // An empty contract number or id on the row proves nothing either way, so only a differing one
    // rejects it.
    if (!kontrak.isEmpty() && kontrak != _s(k.data, "arkon_no"))
        return false;
    const QString id = _s(p.data, "arkon_id");
    if (!id.isEmpty() && id != k.id().trimmed())
        return false;
    // A row without its amount does not rule the payment out.
    return !p.data.ada("total_pembayaran") || p.total == total;
}

QString temuanKuitansiTitipan(const std::optional<PembayaranTitipan> &ditemukan, const QString &kuitansi)
{
    if (!ditemukan)
        return kKwtTitipanBelumDicek;
    // No payment found means unchecked, not lost; the number counts as lost only when a found
    // payment shows a different one.
    return ditemukan->kuitansi().trimmed() == kuitansi.trimmed() ? QString() : kKwtTitipanHilang;
}

QList<PembayaranTitipan> bayarKontrakTitipan(const QList<PembayaranTitipan> &semua, const QString &kontrakId)
{
    const QString id = kontrakId.trimmed();
    QList<PembayaranTitipan> hasil;
    for (const PembayaranTitipan &p : semua)
        if (_s(p.data, "arkon_id") == id)
            hasil.append(p);
    // An undated payment counts as the year 0: before every dated one.
    std::stable_sort(hasil.begin(), hasil.end(), [](const PembayaranTitipan &a, const PembayaranTitipan &b) {
        const std::optional<QDateTime> ta = a.tanggal();
        const std::optional<QDateTime> tb = b.tanggal();
        // Nothing sorts before an undated `b`, not even another undated payment. This keeps the
        // comparison strict, as std::stable_sort requires, and must come before the test of `ta`.
        if (!tb)
            return false;
        if (!ta)
            return true;
        return *ta < *tb;
    });
    return hasil;
}

QString namaJenisTitipan(const DetailTitipan &detail)
{
    QStringList nama;
    for (const TerminTitipan &t : detail.termin) {
        const QString j = t.jenis().trimmed();
        // Kinds A, B, A give "A, B"; the comparison is case-sensitive.
        if (!j.isEmpty() && !nama.contains(j))
            nama << j;
    }
    return nama.join(QStringLiteral(", "));
}

std::optional<KuitansiLunasTitipan> kuitansiLunasTitipan(const DetailTitipan &detail,
                                                         const QList<PembayaranTitipan> &bayar)
{
    // Expects a deposit that is already fully paid: only the payments and the kind names are read
    // here, not the balances.
    if (bayar.isEmpty())
        return std::nullopt;
    const QString nama = namaJenisTitipan(detail);
    if (bayar.size() == 1)
        return KuitansiLunasTitipan{bayar.first(), QString(QStringLiteral("UANG TITIPAN ") + nama).trimmed()};
    return KuitansiLunasTitipan{PembayaranTitipan::pelunasan(bayar),
                                QString(QStringLiteral("PELUNASAN UANG TITIPAN ") + nama).trimmed()};
}

} // namespace lotwise
