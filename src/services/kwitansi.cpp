/*
 * Turns a transaction into the record that a receipt shows, and a paper choice into a sheet size
 * and scale. Each factory first reads its transaction into a Bacaan; _dari then adds the
 * letterhead that KopKuitansi::untuk picks, the project lines and the account lines, while
 * titipanQmt fills those from fixed build texts. Every finished record passes through the Isian
 * constructor, which trims its texts. The layout half is separate: TataCetak carries the choice to
 * and from JSON, susunTataCetak computes the sheet, and ringkasTataCetak describes that result in
 * words.
 */
#include "services/kwitansi.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "build_config.h"
#include "models/baris.h"
#include "models/titipan_qmt.h"
#include "services/kwitansi_lain.h"
#include "utils/format.h"
#include "utils/format_kwitansi.h"
#include "utils/json.h"

namespace lotwise {

namespace {

// Reads a letterhead text fixed in the build. Trimming makes a blank text count as empty, which
// the isEmpty tests on letterhead fields rely on.
QString dariBangun(const char *teks)
{
    return QString::fromUtf8(teks).trimmed();
}

// A4 and A5 in points.
constexpr QSizeF a4(595.28, 841.89);
// As wide as A4 and slightly less than half as high, so two of these fit on an upright A4 at full
// size: 2 × 419.53 = 839.06 of 841.89 points.
constexpr QSizeF a5Mendatar(595.28, 419.53);
// A point is 1/72 inch and an inch is 25.4 mm, so 210 mm gives about 595.28 points.
constexpr double ptPerMm = 72.0 / 25.4;

// The text form of a stored value, when it is short enough to be one of ours.
std::optional<QString> teksPendek(const boost::json::value *v)
{
    // A null pointer stands for a missing key, so callers can pass the result of if_contains
    // directly.
    if (!v || v->is_array() || v->is_object())
        return std::nullopt;
    std::optional<QString> t = json::teksNilai(v);
    if (!t || t->size() > 64)
        return std::nullopt;
    return t->trimmed();
}

// Reads a whole number written as digits with an optional sign. Text such as "2.5" or "1e1" gives
// nothing, as does a number too large for 64 bits.
std::optional<int> bacaBulat(const boost::json::value *v)
{
    const std::optional<QString> t = teksPendek(v);
    static const QRegularExpression pola(QStringLiteral("^[+-]?[0-9]+$"));
    if (!t || !pola.match(*t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong n = t->toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    // The clamp keeps the narrowing to int within range. It is no rule about receipts: a count of
    // 5000 becomes 1000 here, and the TataCetak constructor then holds it to 3.
    return int(std::clamp<qlonglong>(n, -1, 1000));
}

std::optional<double> bacaAngka(const boost::json::value *v)
{
    const std::optional<QString> t = teksPendek(v);
    if (!t)
        return std::nullopt;
    bool ok = false;
    const double d = t->toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// A size in millimetres that a layout keeps: 50 to 1000 mm, else the given default.
double ukuranMm(std::optional<double> mm, double bawaan)
{
    // A size out of range is replaced, not moved to the nearest limit: a width of 40 gives the
    // default 210, not 50.
    return mm && *mm >= 50 && *mm <= 1000 ? *mm : bawaan;
}

// A paper size of its own that a sheet can have. A layout read from its stored form always has
// one; a size outside this (made in code) prints on A4.
bool ukuranSendiriSah(const TataCetak &tata)
{
    // Wider limits than in ukuranMm, because the constructor and salin take sizes without checking
    // them. The test rules out zero, negative and non-finite sizes before they reach the scale
    // computation.
    const auto sah = [](double mm) { return std::isfinite(mm) && mm > 0 && mm <= 10000; };
    return sah(tata.lebarMm()) && sah(tata.tinggiMm());
}

// The nearest whole number, halves away from zero.
long long bulat(double x)
{
    return std::llround(x);
}

} // namespace

// ---- Enumerations

QString namaGaya(GayaKwitansi gaya)
{
    // Without a default label, a compiler can warn when a new style has no case. The return after
    // the switch serves a value outside the enum.
    switch (gaya) {
    case GayaKwitansi::kavera:
        return QStringLiteral("kavera");
    case GayaKwitansi::tarvel:
        return QStringLiteral("tarvel");
    case GayaKwitansi::bca:
        return QStringLiteral("bca");
    }
    return QStringLiteral("kavera");
}

QString warnaLembar(LembarKwitansi lembar)
{
    // A value outside the enum gives an empty text here and in the label functions, while namaGaya
    // and namaKertas fall back to the name of the default member.
    switch (lembar) {
    case LembarKwitansi::konsumen:
        return QStringLiteral("Putih");
    case LembarKwitansi::admin:
        return QStringLiteral("Merah");
    case LembarKwitansi::sales:
        return QStringLiteral("Hijau");
    case LembarKwitansi::arsip:
        return QStringLiteral("Kuning");
    }
    return QString();
}

QString labelLembar(LembarKwitansi lembar)
{
    switch (lembar) {
    case LembarKwitansi::konsumen:
        return QStringLiteral("Konsumen");
    case LembarKwitansi::admin:
        return QStringLiteral("Admin");
    case LembarKwitansi::sales:
        return QStringLiteral("Sales");
    case LembarKwitansi::arsip:
        return QStringLiteral("Arsip");
    }
    return QString();
}

QList<LembarKwitansi> lembarBawaan(GayaKwitansi gaya)
{
    if (gaya == GayaKwitansi::kavera)
        return {LembarKwitansi::konsumen, LembarKwitansi::admin, LembarKwitansi::sales};
    return {LembarKwitansi::konsumen, LembarKwitansi::admin, LembarKwitansi::sales, LembarKwitansi::arsip};
}

QSizeF ukuranKwitansi(GayaKwitansi gaya)
{
    // Both sizes have the width of A4, so on an upright A4 it is the height that forces a smaller
    // scale. Two bca receipts get 420.945 points each, and 420.945 / 480 is about 0.88.
    return gaya == GayaKwitansi::bca ? QSizeF(595.28, 480) : a5Mendatar;
}

QString labelKertas(KertasKwitansi kertas)
{
    switch (kertas) {
    case KertasKwitansi::bawaan:
        return QStringLiteral("Bawaan blangko");
    case KertasKwitansi::a4:
        return QStringLiteral("A4");
    case KertasKwitansi::f4:
        return QStringLiteral("F4 / Folio");
    case KertasKwitansi::a5:
        return QStringLiteral("A5");
    case KertasKwitansi::letter:
        return QStringLiteral("Letter");
    case KertasKwitansi::continuous:
        return QStringLiteral("Continuous form 9,5\" \u00D7 11\"");
    case KertasKwitansi::continuousSetengah:
        return QStringLiteral("Continuous \u00BD (9,5\" \u00D7 5,5\")");
    case KertasKwitansi::custom:
        return QStringLiteral("Ukuran sendiri");
    }
    return QString();
}

// These names are the stored form: toJson writes them and dariJson compares against them. Renaming
// one makes layouts already stored with it read back as bawaan.
QString namaKertas(KertasKwitansi kertas)
{
    switch (kertas) {
    case KertasKwitansi::bawaan:
        return QStringLiteral("bawaan");
    case KertasKwitansi::a4:
        return QStringLiteral("a4");
    case KertasKwitansi::f4:
        return QStringLiteral("f4");
    case KertasKwitansi::a5:
        return QStringLiteral("a5");
    case KertasKwitansi::letter:
        return QStringLiteral("letter");
    case KertasKwitansi::continuous:
        return QStringLiteral("continuous");
    case KertasKwitansi::continuousSetengah:
        return QStringLiteral("continuousSetengah");
    case KertasKwitansi::custom:
        return QStringLiteral("custom");
    }
    return QStringLiteral("bawaan");
}

// The sizes follow no common orientation: continuousSetengah is listed wider than high, the others
// upright. susunTataCetak sorts the sides itself. The continuous sizes are inches times 72, as in
// 9.5 × 72 = 684. For custom the result is an invalid QSizeF, so callers must handle that paper
// first.
QSizeF ukuranKertas(KertasKwitansi kertas)
{
    switch (kertas) {
    case KertasKwitansi::bawaan:
    case KertasKwitansi::a4:
        return a4;
    case KertasKwitansi::f4:
        return QSizeF(609.45, 935.43);
    case KertasKwitansi::a5:
        return QSizeF(419.53, 595.28);
    case KertasKwitansi::letter:
        return QSizeF(612, 792);
    case KertasKwitansi::continuous:
        return QSizeF(684, 792);
    case KertasKwitansi::continuousSetengah:
        return QSizeF(684, 396);
    case KertasKwitansi::custom:
        return QSizeF();
    }
    return a4;
}

// ---- Letterheads

KopKuitansi KopKuitansi::untuk(const std::optional<Proyek> &proyek)
{
    // The rules below run in order and the first match returns. The code keeps its case for the
    // comparisons, while the name is upper-cased so that the word searches ignore case. Without a
    // project both are empty.
    const QString kode = proyek ? proyek->kode.trimmed() : QString();
    const QString nama = proyek ? proyek->nama.trimmed().toUpper() : QString();
    KopKuitansi kop;

    const QString kodeKavera = dariBangun(bangun::kopKaveraKode);
    // The emptiness test matters: with a blank build code, a project without a code, or no project
    // at all, would equal it and take this letterhead.
    if (!kodeKavera.isEmpty() && kode == kodeKavera) {
        kop.alamat = dariBangun(bangun::kopKaveraAlamat);
        kop.telepon = dariBangun(bangun::kopKaveraTelp);
        kop.cabang = dariBangun(bangun::kopKaveraCabang);
        return kop;
    }
    // Tested before the name rule below, so a project that fits both gets this letterhead. It can
    // bring its own account, which _dari then prefers over the receiving account.
    if (titipan_qmt::proyekKwl(kode, nama)) {
        kop.gaya = GayaKwitansi::tarvel;
        kop.alamat = dariBangun(bangun::kopKwlAlamat);
        kop.telepon = dariBangun(bangun::kopKwlTelp);
        kop.judul = dariBangun(bangun::kopKwlJudul).toUpper();
        kop.kota = dariBangun(bangun::kopKwlKota);
        kop.atasNama = dariBangun(bangun::kopKwlAtasNama);
        kop.bank = dariBangun(bangun::kopKwlBank);
        kop.noRekening = dariBangun(bangun::kopKwlRekening);
        return kop;
    }
    if (nama.contains(u"TARVEL")) {
        kop.gaya = GayaKwitansi::tarvel;
        kop.alamat = dariBangun(bangun::kopTarvelAlamat);
        kop.telepon = dariBangun(bangun::kopTarvelTelp);
        kop.cabang = dariBangun(bangun::kopTarvelCabang);
        kop.judul = dariBangun(bangun::kopTarvelJudul).toUpper();
        return kop;
    }
    const QString kataBca = dariBangun(bangun::kopBcaKata).toUpper();
    // Every string contains the empty string, so without the first test a blank build word would
    // give the bca style to all projects that reach this point.
    if (!kataBca.isEmpty() && nama.contains(kataBca)) {
        kop.gaya = GayaKwitansi::bca;
        kop.judul = dariBangun(bangun::kopBcaJudul);
        return kop;
    }
    return kop;
}

// ---- Receipt record

DataKwitansi::DataKwitansi(Isian isian)
    : _i(std::move(isian))
{
    // Lists every QString of Isian. A text field added there must be added here too, or it stays
    // untrimmed and breaks the promise made for the record.
    for (QString *t : {&_i.nomor,      &_i.nama,     &_i.guna,       &_i.kodeProyek,  &_i.namaProyek, &_i.kota,
                       &_i.alamat,     &_i.telepon,  &_i.atasNama,   &_i.bank,        &_i.noRekening, &_i.blok,
                       &_i.tipe,       &_i.noSpkp,   &_i.metode,     &_i.judul,       &_i.jenis,      &_i.kasir,
                       &_i.keterangan, &_i.namaBank, &_i.perusahaan, &_i.bankPengirim})
        *t = t->trimmed();
}

DataKwitansi DataKwitansi::_dari(const Bacaan &baca, const std::optional<Proyek> &proyek,
                                 const std::optional<Rekening> &rekening, const std::optional<QByteArray> &logo)
{
    const KopKuitansi kop = KopKuitansi::untuk(proyek);
    // A cash account counts as no account: the bank name stays empty, and account lines appear
    // only if the letterhead has its own.
    const bool rekeningDipakai = rekening && !rekening->kas();
    Isian i;
    i.nomor = baca.nomor;
    i.tanggal = baca.tanggal;
    i.nama = baca.nama;
    i.jumlah = baca.jumlah;
    i.guna = baca.guna;
    i.jenis = baca.jenis;
    i.blok = baca.blok;
    i.tipe = baca.tipe;
    i.noSpkp = baca.noSpkp;
    i.metode = baca.metode;
    i.kasir = baca.kasir;
    i.keterangan = baca.keterangan;
    i.logo = logo;
    i.namaBank = rekeningDipakai ? rekening->nama.trimmed() : QString();
    i.kodeProyek = proyek ? proyek->kode.trimmed() : QString();
    i.namaProyek = proyek && !proyek->nama.trimmed().isEmpty() ? proyek->nama.trimmed() : baca.namaProyekBawaan;
    // For city and address the letterhead wins and the project fills the gap. The phone below has
    // no such fallback and stays empty when the letterhead has none.
    i.kota = !kop.kota.isEmpty() ? kop.kota : (proyek ? kotaKuitansi(proyek->kota) : QString());
    i.alamat = !kop.alamat.isEmpty() ? kop.alamat : (proyek ? judulKapital(proyek->alamat.trimmed()) : QString());
    i.telepon = kop.telepon;
    // The account lines come from one source as a whole, never mixed: the letterhead's account if
    // it has a number, else the receiving account, else they stay empty.
    if (!kop.noRekening.isEmpty()) {
        i.atasNama = kop.atasNama;
        i.bank = kop.bank;
        i.noRekening = kop.noRekening;
    } else if (!i.namaBank.isEmpty()) {
        // Reading rekening without a test is valid here, because namaBank is non-empty only when
        // rekeningDipakai was true. An account with a blank name therefore prints no account
        // lines.
        i.atasNama = rekening->keterangan;
        i.bank = QStringLiteral("Bank ") + i.namaBank;
        if (!kop.cabang.isEmpty())
            i.bank += u' ' + kop.cabang;
        i.noRekening =
            kop.gaya == GayaKwitansi::tarvel ? nomorRekeningBtn(rekening->nomor) : nomorRekening(rekening->nomor);
    }
    i.gaya = kop.gaya;
    i.judul = kop.judul;
    return DataKwitansi(std::move(i));
}

DataKwitansi DataKwitansi::pembayaran(const PembayaranKonsumen &bayar, const std::optional<QByteArray> &logo,
                                      const std::optional<Proyek> &proyek, const std::optional<Rekening> &rekening)
{
    Bacaan b;
    b.nomor = bayar.kuitansi();
    if (b.nomor.isEmpty())
        b.nomor = bayar.nomor();
    // An undated payment takes the current time, so two records built from it at different moments
    // do not compare equal.
    b.tanggal = bayar.tanggal().value_or(QDateTime::currentDateTime());
    b.nama = bayar.konsumen();
    b.jumlah = bayar.total();
    const QString ket = bayar.keterangan();
    // A remark that already names the customer with " a/n " is printed as the purpose, unless it
    // contains an asterisk. In all other cases the purpose is composed from kind, type, block and
    // customer. The remark itself is kept in keterangan either way.
    if (ket.contains(QStringLiteral(" a/n ")) && !ket.contains(u'*'))
        b.guna = ket;
    else
        b.guna = gunaPembayaran(bayar.untuk().toUpper(), bayar.tipe(), bayar.blok(), bayar.konsumen());
    b.jenis = bayar.untuk().isEmpty() ? QStringLiteral("Pembayaran") : bayar.untuk();
    b.blok = bayar.blok();
    b.tipe = bayar.tipe();
    b.noSpkp = baca::s(bayar.data, "arkon_no");
    b.metode = bayar.metode();
    b.kasir = bayar.petugas();
    b.keterangan = ket;
    return _dari(b, proyek, rekening, logo);
}

// Shared by titipan and titipanQmt, so both read a deposit alike. It leaves namaProyekBawaan
// empty, which means that a titipan receipt without a project has no project name.
DataKwitansi::Bacaan DataKwitansi::_bacaTitipan(const PembayaranTitipan &bayar, const QString &jenis)
{
    Bacaan b;
    b.nomor = bayar.kuitansi();
    if (b.nomor.isEmpty())
        b.nomor = bayar.nomor();
    b.tanggal = bayar.tanggal().value_or(QDateTime::currentDateTime());
    b.nama = bayar.konsumen();
    b.jumlah = bayar.total;
    b.guna = gunaPembayaran(jenis.trimmed(), bayar.tipe(), bayar.blok(), bayar.konsumen());
    b.jenis = judulKapital(jenis.trimmed());
    b.blok = bayar.blok();
    b.tipe = bayar.tipe();
    b.noSpkp = bayar.kontrak();
    b.metode = bayar.metode();
    b.kasir = bayar.petugas();
    b.keterangan = bayar.keterangan();
    return b;
}

DataKwitansi DataKwitansi::titipan(const PembayaranTitipan &bayar, const QString &jenis,
                                   const std::optional<QByteArray> &logo, const std::optional<Proyek> &proyek,
                                   const std::optional<Rekening> &rekening)
{
    return _dari(_bacaTitipan(bayar, jenis), proyek, rekening, logo);
}

DataKwitansi DataKwitansi::lain(const KwitansiLain &k, const std::optional<QByteArray> &logo,
                                const std::optional<Proyek> &proyek, const std::optional<Rekening> &rekening)
{
    Bacaan b;
    b.nomor = k.nomor.trimmed();
    b.tanggal = k.tanggal;
    b.nama = k.nama.trimmed();
    b.jumlah = k.nominal;
    b.guna = k.guna.trimmed();
    b.jenis = k.jenis.trimmed().isEmpty() ? QStringLiteral("Biaya Lain-lain") : k.jenis.trimmed();
    b.blok = k.blok.trimmed();
    b.tipe = k.tipe.trimmed();
    b.metode = k.metode.trimmed();
    b.kasir = k.oleh.trimmed();
    // Without a note the purpose is repeated as the remark, so keterangan is empty only when both
    // are blank.
    b.keterangan = k.catatan.trimmed().isEmpty() ? b.guna : k.catatan.trimmed();
    b.namaProyekBawaan = k.proyekNama.trimmed();
    const DataKwitansi d = _dari(b, proyek, rekening, logo);
    if (!k.transfer())
        return d;
    // The transfer fields are not part of Bacaan, so they are added to the finished record through
    // salin. Any other method of payment returns above with no sender bank and no transfer date.
    Ubah u;
    u.bankPengirim = k.bankPengirim.trimmed();
    u.tanggalTransfer = k.tanggalTransfer.value_or(k.tanggal.date());
    return d.salin(u);
}

DataKwitansi DataKwitansi::titipanQmt(const PembayaranTitipan &bayar, const QString &jenis)
{
    QString jenisRow = jenis.trimmed();
    // The search ignores case and position: "Titipan" becomes "Titipan ROW > 4M", while "Titipan
    // Row" stays as it is. This happens before _bacaTitipan because the purpose and the kind are
    // both made from the result.
    if (!jenisRow.toUpper().contains(u"ROW"))
        jenisRow += QStringLiteral(" ROW > 4M");
    const Bacaan b = _bacaTitipan(bayar, jenisRow);
    const QString perusahaan = dariBangun(bangun::kwtQmtPerusahaan);
    // Bypasses _dari, since neither a project nor an account is given. A field added to Bacaan
    // must therefore be copied both here and in _dari.
    Isian i;
    i.nomor = b.nomor;
    i.tanggal = b.tanggal;
    i.nama = b.nama;
    i.jumlah = b.jumlah;
    i.guna = b.guna;
    i.jenis = b.jenis;
    i.blok = b.blok;
    i.tipe = b.tipe;
    i.noSpkp = b.noSpkp;
    i.metode = b.metode;
    i.kasir = b.kasir;
    i.keterangan = b.keterangan;
    i.gaya = GayaKwitansi::tarvel;
    i.kodeProyek = QStringLiteral("KWL");
    i.namaProyek = perusahaan;
    i.atasNama = perusahaan;
    i.judul = perusahaan;
    i.perusahaan = perusahaan;
    i.kota = dariBangun(bangun::kwtQmtKota);
    i.alamat = dariBangun(bangun::kwtQmtAlamat);
    i.telepon = dariBangun(bangun::kwtQmtTelp);
    i.bank = dariBangun(bangun::kwtQmtBank);
    i.noRekening = dariBangun(bangun::kwtQmtRekening);
    return DataKwitansi(std::move(i));
}

DataKwitansi DataKwitansi::bookingFee(const PenerimaanBf &terima, const std::optional<QByteArray> &logo,
                                      const std::optional<Proyek> &proyek, const std::optional<Rekening> &rekening)
{
    Bacaan b;
    b.nomor = terima.kuitansi.trimmed();
    if (b.nomor.isEmpty())
        b.nomor = terima.nomor.trimmed();
    b.tanggal = terima.tanggal.value_or(QDateTime::currentDateTime());
    b.nama = terima.konsumen.trimmed();
    b.jumlah = terima.nominal;
    const QString ket = terima.keterangan.trimmed();
    // Unlike pembayaran, an asterisk in the remark makes no difference here.
    b.guna = ket.contains(QStringLiteral(" a/n "))
                 ? ket
                 : gunaPembayaran(QStringLiteral("BOOKING FEE"), terima.tipe.trimmed(), terima.blok.trimmed(),
                                  terima.konsumen.trimmed());
    b.jenis = QStringLiteral("Booking Fee");
    b.blok = terima.blok.trimmed();
    b.tipe = terima.tipe.trimmed();
    // The booking number takes the place that a contract number has on the other receipts.
    b.noSpkp = terima.bookNo.trimmed();
    b.metode = terima.metode.trimmed();
    b.kasir = terima.petugas.trimmed();
    b.keterangan = ket;
    b.namaProyekBawaan = terima.proyekNama.trimmed();
    return _dari(b, proyek, rekening, logo);
}

// An absent field keeps its value, while a present but empty text clears it. A transfer date can
// be replaced but not removed this way. Going through the constructor trims the new texts as well.
DataKwitansi DataKwitansi::salin(const Ubah &ubah) const
{
    Isian i = _i;
    if (ubah.nomor)
        i.nomor = *ubah.nomor;
    if (ubah.tanggal)
        i.tanggal = *ubah.tanggal;
    if (ubah.bankPengirim)
        i.bankPengirim = *ubah.bankPengirim;
    if (ubah.tanggalTransfer)
        i.tanggalTransfer = *ubah.tanggalTransfer;
    return DataKwitansi(std::move(i));
}

QString DataKwitansi::namaFile() const
{
    return namaFileKwitansi(_i.nomor);
}

QString DataKwitansi::labelProyek() const
{
    // Only the name is upper-cased and the code keeps its case: "Ab" and "Puri" give "Ab-PURI".
    QStringList bagian;
    if (!_i.kodeProyek.isEmpty())
        bagian.append(_i.kodeProyek);
    bagian.append(_i.namaProyek.toUpper());
    return bagian.join(u'-');
}

// ---- Paper layouts

TataCetak::TataCetak(KertasKwitansi kertas, int perHalaman, double lebarMm, double tinggiMm)
    : _kertas(kertas)
    , _perHalaman(std::clamp(perHalaman, 1, 3))
    , _lebarMm(lebarMm)
    , _tinggiMm(tinggiMm)
{
}

TataCetak TataCetak::dariJson(const boost::json::value &nilai)
{
    const boost::json::object *o = nilai.if_object();
    if (!o)
        return TataCetak();
    KertasKwitansi kertas = KertasKwitansi::bawaan;
    const boost::json::value *nilaiKertas = o->if_contains("kertas");
    if (nilaiKertas && nilaiKertas->is_string() && nilaiKertas->get_string().size() <= 64) {
        const QString nama = json::q(nilaiKertas->get_string());
        // Every paper has to be in this list, since one left out would be stored by toJson but
        // read back as bawaan. The names differ, so at most one matches and the loop needs no
        // early exit.
        for (const KertasKwitansi k : {KertasKwitansi::bawaan, KertasKwitansi::a4, KertasKwitansi::f4,
                                       KertasKwitansi::a5, KertasKwitansi::letter, KertasKwitansi::continuous,
                                       KertasKwitansi::continuousSetengah, KertasKwitansi::custom})
            if (nama == namaKertas(k))
                kertas = k;
    }
    // Each field falls back on its own, so one bad value does not discard the rest: paper "f4"
    // with a count of 9 and a width of 40 gives f4, 3 per sheet, 210 × 297 mm.
    const int per = bacaBulat(o->if_contains("per")).value_or(1);
    return TataCetak(kertas, per, ukuranMm(bacaAngka(o->if_contains("lebar")), 210),
                     ukuranMm(bacaAngka(o->if_contains("tinggi")), 297));
}

boost::json::object TataCetak::toJson() const
{
    // The size is written for every paper, not just custom, so a size once entered survives a
    // switch to another paper. A size outside 50 to 1000 mm set in code reads back as the default.
    boost::json::object o;
    o["kertas"] = json::keString(namaKertas(_kertas));
    o["per"] = _perHalaman;
    o["lebar"] = _lebarMm;
    o["tinggi"] = _tinggiMm;
    return o;
}

TataCetak TataCetak::salin(const Ubah &ubah) const
{
    return TataCetak(ubah.kertas.value_or(_kertas), ubah.perHalaman.value_or(_perHalaman),
                     ubah.lebarMm.value_or(_lebarMm), ubah.tinggiMm.value_or(_tinggiMm));
}

// Finds the sheet and scale for n receipts stacked one above the other. Listed papers are turned
// to whichever orientation gives the larger receipt; a custom size is used exactly as entered.
SusunanCetak susunTataCetak(GayaKwitansi gaya, const TataCetak &tata)
{
    const int n = std::clamp(tata.perHalaman(), 1, 3);
    // A single receipt on its own blank needs no fitting. With two or three per page, bawaan
    // continues below, where ukuranKertas makes it an A4.
    if (tata.kertas() == KertasKwitansi::bawaan && n <= 1)
        return {gaya == GayaKwitansi::bca ? a4 : a5Mendatar, 1};
    const QSizeF kotak = ukuranKwitansi(gaya);
    // Each receipt gets the full width and 1/n of the height, and the tighter of the two ratios
    // decides. The result is not capped here, so it can exceed 1.
    const auto skalaDari = [&](const QSizeF &lembar) {
        return std::min(lembar.width() / kotak.width(), (lembar.height() / n) / kotak.height());
    };
    QSizeF pilih;
    if (tata.kertas() == KertasKwitansi::custom) {
        pilih = ukuranSendiriSah(tata) ? QSizeF(tata.lebarMm() * ptPerMm, tata.tinggiMm() * ptPerMm) : a4;
    } else {
        const QSizeF ukuran = ukuranKertas(tata.kertas());
        // Sorting the sides first makes the comparison independent of how the paper was listed.
        const QSizeF tegak(std::min(ukuran.width(), ukuran.height()), std::max(ukuran.width(), ukuran.height()));
        const QSizeF mendatar = tegak.transposed();
        // Upright wins unless lying flat is better by more than 0.001, so rounding cannot turn the
        // sheet on a tie. Three A5 receipts on A4 give about 0.669 upright and 0.473 flat, hence
        // upright. One receipt gives 1 against 1.414, hence flat, although both print at full size
        // after the cap.
        pilih = skalaDari(mendatar) > skalaDari(tegak) + 0.001 ? mendatar : tegak;
    }
    // Receipts are shrunk to fit but never enlarged beyond their own size.
    return {pilih, std::min(skalaDari(pilih), 1.0)};
}

QString ringkasTataCetak(GayaKwitansi gaya, const TataCetak &tata)
{
    const SusunanCetak s = susunTataCetak(gaya, tata);
    // Must match the early return in susunTataCetak, the case where the page is the receipt's own
    // blank and the scale is always 1. That is why the percentage is left out for it below.
    const bool bawaanSatu = tata.kertas() == KertasKwitansi::bawaan && tata.perHalaman() <= 1;
    const auto mm = [](double w, double h) { return QStringLiteral("%1 \u00D7 %2 mm").arg(bulat(w)).arg(bulat(h)); };
    QString kertas;
    // Uses the entered millimetres directly. A custom size that is not valid falls to the next
    // branch, which converts the sheet really used, so it reads 210 × 297 mm.
    if (tata.kertas() == KertasKwitansi::custom && ukuranSendiriSah(tata))
        kertas = mm(tata.lebarMm(), tata.tinggiMm());
    else if (tata.kertas() == KertasKwitansi::custom || bawaanSatu)
        kertas = mm(s.halaman.width() / ptPerMm, s.halaman.height() / ptPerMm);
    else if (tata.kertas() == KertasKwitansi::bawaan)
        kertas = QStringLiteral("A4");
    else
        kertas = labelKertas(tata.kertas());
    // The orientation comes from the computed sheet, not from the paper's name. A square sheet
    // counts as "tegak".
    QStringList bagian{
        kertas + u' ' + (s.halaman.width() > s.halaman.height() ? QStringLiteral("mendatar") : QStringLiteral("tegak")),
        QString::number(tata.perHalaman()) + QStringLiteral(" kwitansi per halaman")};
    if (!bawaanSatu)
        bagian.append(QStringLiteral("ukuran ") + QString::number(bulat(s.skala * 100)) + u'%');
    return bagian.join(QStringLiteral(" \u00B7 "));
}

} // namespace lotwise
