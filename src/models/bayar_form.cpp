/*
 * Holds what the user has typed for a payment and turns it into the amounts to send. Changes run
 * two ways: ketikTotal spreads a typed total down over the terms, while a changed tick or term
 * amount is summed back up into the total by _ikutiTermin. The state is kept as field texts plus a
 * set of ticked ids; alokasi turns it into sen, and totalSen, terminDibayar and masalah all work
 * from that result. The free functions choose the starting method and account, build the texts
 * shown, and match a payment found later against the one sent.
 */
#include "models/bayar_form.h"

#include <algorithm>

#include "models/penjualan.h"
#include "utils/format.h"
#include "utils/hitung.h"

namespace lotwise {

QString labelModeTermin(ModeTermin mode)
{
    return mode == ModeTermin::uangMuka ? QStringLiteral("Uang Muka") : QStringLiteral("Semua Termin");
}

qint64 saldoSen(const TerminTagihan &t)
{
    return sen(t.data, "saldo");
}

qint64 saldoRupiah(const TerminTagihan &t)
{
    // Integer division drops the sen: a balance of 150075 sen gives 1500 rupiah, so filling in
    // this amount never exceeds a positive balance.
    return saldoSen(t) / 100;
}

qint64 nominalIsian(const QString &teks)
{
    return bacaNominal(teks);
}

QString masalahLebih(qint64 lebih)
{
    return QStringLiteral("Nominal dibayar melebihi total sisa tagihan (lebih ") + rupiah(lebih) + QStringLiteral(").");
}

QString masalahMelebihiTermin(const TerminTagihan &t)
{
    return t.jenis() + QStringLiteral(" termin ") + t.termin() + QStringLiteral(" melebihi sisa tagihan.");
}

// ---- IsianBayar

IsianBayar::IsianBayar(Tunggakan tunggakan)
    : _tunggakan(std::move(tunggakan))
    , _belumLunas(_tunggakan.belumLunas())
{
    // Reads _belumLunas, which the initialiser list fills from _tunggakan; this relies on
    // _tunggakan being declared first in the class.
    const QList<TerminTagihan> um = uangMukaBelumLunas();
    _mode = um.isEmpty() ? ModeTermin::semua : ModeTermin::uangMuka;
    // Every unpaid term gets an entry here, ticked or not. centang and ketikNominal use these keys
    // to tell a known id from an unknown one.
    for (const TerminTagihan &t : std::as_const(_belumLunas))
        _nominal.insert(t.id(), ribuan(saldoRupiah(t)));
    // Must come before first() below, which needs a non-empty list; the total then keeps its
    // default "0".
    if (_belumLunas.isEmpty())
        return;
    const TerminTagihan &pertama = um.isEmpty() ? _belumLunas.first() : um.first();
    _centang.insert(pertama.id());
    _total = ribuan(saldoRupiah(pertama));
}

QList<TerminTagihan> IsianBayar::uangMukaBelumLunas() const
{
    QList<TerminTagihan> hasil;
    for (const TerminTagihan &t : _belumLunas)
        if (t.uangMuka())
            hasil.append(t);
    return hasil;
}

QList<TerminTagihan> IsianBayar::tampil() const
{
    return _mode == ModeTermin::semua ? _belumLunas : uangMukaBelumLunas();
}

qint64 IsianBayar::_jumlahSaldo(const QList<TerminTagihan> &termin) const
{
    qint64 jumlah = 0;
    // Each balance is cut to whole rupiah before adding, as ketikTotal does when it places them:
    // two balances of 150 sen give 2 rupiah, not 3. A total made from this sum therefore spreads
    // without a remainder.
    for (const TerminTagihan &t : termin)
        jumlah = tambahAman(jumlah, saldoRupiah(t));
    return jumlah;
}

// With balances of 5.000.000 and 4.000.000, a typed 7.500.000 ticks both terms, with 5.000.000 and
// 2.500.000. A typed 10.000.000 fills both and leaves 1.000.000 in _lebih, which masalah then
// reports.
void IsianBayar::ketikTotal(const QString &teks)
{
    _total = teks;
    qint64 a = nominalIsian(teks);
    // The mode must change before tampil() is read below, so that the spread already covers all
    // terms and the excess over the down payment finds a place.
    if (_mode == ModeTermin::uangMuka && a > _jumlahSaldo(uangMukaBelumLunas()))
        _mode = ModeTermin::semua;
    _centang.clear();
    for (const TerminTagihan &t : tampil()) {
        const qint64 b = saldoRupiah(t);
        const qint64 m = std::min(a, b);
        // A term the money does not reach shows its full balance again instead of 0, so ticking it
        // later offers the whole amount.
        _nominal.insert(t.id(), ribuan(m > 0 ? m : b));
        if (m > 0) {
            _centang.insert(t.id());
            a -= m;
        }
    }
    _lebih = a;
}

// Goes over all unpaid terms, not just those listed in the mode, because alokasi also counts ticks
// on terms the mode hides; the total shown and the amount sent stay in step.
void IsianBayar::_ikutiTermin()
{
    qint64 jumlah = 0;
    for (const TerminTagihan &t : std::as_const(_belumLunas))
        if (_centang.contains(t.id()))
            jumlah = tambahAman(jumlah, nominalIsian(_nominal.value(t.id())));
    _total = ribuan(jumlah);
    // The total is now derived from the terms, so nothing is left over. An amount above a term's
    // balance is caught by the per-term check in masalah instead.
    _lebih = 0;
}

void IsianBayar::centang(const QString &id, bool centang)
{
    if (!_nominal.contains(id))
        return;
    if (centang)
        _centang.insert(id);
    else
        _centang.remove(id);
    _ikutiTermin();
}

void IsianBayar::ketikNominal(const QString &id, const QString &teks)
{
    if (!_nominal.contains(id))
        return;
    _nominal.insert(id, teks);
    // The text of an unticked term is kept but does not count until centang ticks it.
    if (_centang.contains(id))
        _ikutiTermin();
}

// Goes through ketikTotal, so ticks and amounts are rebuilt as if the sum had been typed. In
// down-payment mode with none of it unpaid, the sum of all terms is above a down-payment sum of 0,
// which makes ketikTotal switch to all terms.
void IsianBayar::lunasi()
{
    QList<TerminTagihan> dasar = _belumLunas;
    if (_mode == ModeTermin::uangMuka) {
        const QList<TerminTagihan> um = uangMukaBelumLunas();
        if (!um.isEmpty())
            dasar = um;
    }
    ketikTotal(ribuan(_jumlahSaldo(dasar)));
}

QString IsianBayar::labelLunasi() const
{
    return _mode == ModeTermin::uangMuka ? QStringLiteral("Lunasi UM") : QStringLiteral("Lunasi semua");
}

AlokasiBayar IsianBayar::alokasi() const
{
    AlokasiBayar hasil;
    // Typed rupiah become sen here: 2.500.000 is stored as 250000000. kaliAman guards the
    // multiplication against overflow.
    for (const TerminTagihan &t : _belumLunas)
        if (_centang.contains(t.id()))
            hasil.insert(t.id(), kaliAman(nominalIsian(_nominal.value(t.id())), 100));
    return hasil;
}

qint64 IsianBayar::totalSen() const
{
    qint64 jumlah = 0;
    const AlokasiBayar a = alokasi();
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        jumlah = tambahAman(jumlah, it.value());
    return jumlah;
}

QList<TerminTagihan> IsianBayar::terminDibayar() const
{
    const AlokasiBayar a = alokasi();
    QList<TerminTagihan> hasil;
    // Walks the unpaid terms rather than the allocation, which keeps the order of the answer.
    for (const TerminTagihan &t : _belumLunas)
        if (a.value(t.id(), 0) >= 1)
            hasil.append(t);
    return hasil;
}

std::optional<QString> IsianBayar::masalah(const std::optional<MetodeBayar> &metode,
                                           const std::optional<Rekening> &rekening, const QString &giro) const
{
    // These two checks depend on the contract alone, so they come before anything the user could
    // correct in the form.
    if (_tunggakan.adaPpn())
        return kMasalahPpn;
    if (_tunggakan.dendaAktif())
        return kMasalahDenda;
    if (_lebih > 0)
        return masalahLebih(_lebih);
    const AlokasiBayar a = alokasi();
    // none_of is also true for an empty allocation, so this covers both no ticks and ticks with
    // only zero amounts.
    if (std::none_of(a.cbegin(), a.cend(), [](qint64 s) { return s >= 1; }))
        return kMasalahKosong;
    // Compared in sen, not in the rounded rupiah: against a balance of 150075 sen, a typed 1.500
    // (150000 sen) passes and 1.501 (150100 sen) is refused.
    for (const TerminTagihan &t : _belumLunas)
        if (a.value(t.id(), 0) > saldoSen(t))
            return masalahMelebihiTermin(t);
    // The giro check below dereferences metode, so this has to stay ahead of it.
    if (!metode || !rekening)
        return kMasalahMetode;
    if (metode->giro() && giro.trimmed().isEmpty())
        return kMasalahGiro;
    return std::nullopt;
}

// ---- methods and accounts

std::optional<MetodeBayar> metodeAwal(const QList<MetodeBayar> &daftar)
{
    // The whole name must match, in any case: "Transfer" is taken, "Transfer Bank" is not.
    for (const MetodeBayar &m : daftar)
        if (m.nama.toUpper() == u"TRANSFER")
            return m;
    if (daftar.isEmpty())
        return std::nullopt;
    return daftar.first();
}

std::optional<Rekening> rekeningAwal(const QList<Rekening> &daftar)
{
    for (const Rekening &r : daftar)
        if (!r.kas())
            return r;
    if (daftar.isEmpty())
        return std::nullopt;
    return daftar.first();
}

std::optional<Rekening> rekeningUntukMetode(const MetodeBayar &metode, const std::optional<Rekening> &kini,
                                            const QList<Rekening> &daftar)
{
    const bool tunai = metode.nama.toUpper() == u"CASH";
    // Without a chosen account, a method other than cash leaves the choice empty rather than
    // picking one.
    if (!tunai && !(kini && kini->kas()))
        return kini;
    // One comparison serves both directions: it looks for a cash account when tunai is true and
    // for a bank account when it is false.
    for (const Rekening &r : daftar)
        if (r.kas() == tunai)
            return r;
    return kini;
}

QString kodeBukti(const Rekening &r)
{
    return r.kas() ? QStringLiteral("KM") : QStringLiteral("BM");
}

QList<Rekening> rekeningPenerima(const QList<Rekening> &proyek, const QList<Rekening> &perusahaan)
{
    return proyek.isEmpty() ? perusahaan : proyek;
}

// ---- what the form shows

QString subjudulBayar(const KontrakBayar &k)
{
    QStringList bagian;
    for (const QString &b : {k.konsumen(), teksUnit(k.blok(), k.cluster()), k.nomor()})
        if (!b.trimmed().isEmpty())
            bagian << b.trimmed();
    return bagian.join(QStringLiteral("  ·  "));
}

QString labelBayar(const KontrakBayar &k)
{
    return k.konsumen() + QStringLiteral(" (") + k.blok() + u')';
}

QString judulTermin(const TerminTagihan &t)
{
    return t.jenis() + QStringLiteral(" · termin ") + t.termin();
}

QString infoTermin(const TerminTagihan &t)
{
    QStringList bagian;
    // A term without a readable due date just loses that part, and a term with neither part gives
    // an empty text.
    if (const std::optional<QDateTime> tempo = tanggalBayar(t.data, "tgl_jth_tempo"))
        bagian << QStringLiteral("jatuh tempo ") + dmy(tempo->date());
    if (t.terlambat() >= 1)
        bagian << QStringLiteral("terlambat ") + QString::number(t.terlambat()) + QStringLiteral(" hari");
    return bagian.join(QStringLiteral(" · "));
}

QString teksSisaTermin(const TerminTagihan &t)
{
    return QStringLiteral("Sisa ") + rupiah(saldoRupiah(t));
}

QString teksTerbayarTermin(const TerminTagihan &t)
{
    const qint64 terbayar = sen(t.data, "terbayar");
    if (terbayar >= 1)
        return QStringLiteral("terbayar ") + rupiah(terbayar / 100);
    return QStringLiteral("tagihan ") + rupiah(sen(t.data, "arkond_nom") / 100);
}

QString teksKonfirmasiBayar(qint64 totalSen, const KontrakBayar &k, const QDate &tanggal)
{
    return QStringLiteral("Pembayaran ") + rupiah(totalSen / 100) + QStringLiteral(" dari ") + k.konsumen() +
           QStringLiteral(" (") + k.blok() + QStringLiteral(") tanggal ") + tanggalPanjang(tanggal) +
           QStringLiteral(" akan dicatat di Kavera.");
}

// ---- around the save

bool pembayaranKiriman(const PembayaranKonsumen &p, const KontrakBayar &k, qint64 totalSen)
{
    // A blank contract number or amount in the row proves nothing, so it is skipped; only a value
    // that is present and different rules the payment out. With both blank the result is true.
    const QString kontrak = baca::s(p.data, "arkon_no").trimmed();
    if (!kontrak.isEmpty() && kontrak != k.nomor().trimmed())
        return false;
    if (!baca::s(p.data, "cinv_byr_nom").trimmed().isEmpty() && sen(p.data, "cinv_byr_nom") != totalSen)
        return false;
    return true;
}

QString pesanNomorGagal(const QString &pesan)
{
    return QStringLiteral("Nomor bukti tidak dapat diambil: ") + pesan;
}

QString pesanBayarTakPasti(const QString &nomorBukti)
{
    return QStringLiteral("Server tidak menjawab; pembayaran ") + nomorBukti +
           QStringLiteral(" mungkin sudah tersimpan. Simpan lagi: nomor bukti itu dicari dulu sebelum dikirim ulang.");
}

QString pesanCekUlangGagal(const QString &nomorBukti, const QString &pesan)
{
    return QStringLiteral("Pembayaran ") + nomorBukti + QStringLiteral(" belum bisa dicek (") + pesan +
           QStringLiteral("); tidak dikirim ulang. Coba lagi nanti.");
}

QString pesanKwtGagalDisimpan(const QString &pesan)
{
    return QStringLiteral("Nomor kwitansi gagal disimpan (") + pesan + QStringLiteral(") — isi lewat web Kavera.");
}

QString pesanKwtGagalDicek(const QString &pesan)
{
    return QStringLiteral("Nomor kwitansi belum bisa dicek (") + pesan + QStringLiteral("), periksa di riwayat.");
}

QString pesanSnackBayar(const QString &nomorBukti, const QString &kuitansi, const QString &pesan,
                        const QString &peringatan)
{
    QStringList bagian;
    // The prefix is added only to a real number, so the filter below can drop the whole part. The
    // explicit QString gives both branches one type even where + yields a string builder.
    const QString kwitansi = kuitansi.isEmpty() ? QString() : QString(QStringLiteral("Kwitansi ") + kuitansi);
    for (const QString &b : {nomorBukti, kwitansi, pesan, peringatan})
        if (!b.isEmpty())
            bagian << b;
    return bagian.join(QStringLiteral(" — "));
}

} // namespace lotwise
