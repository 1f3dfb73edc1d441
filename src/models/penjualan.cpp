/*
 * Works out the figures, payment schedule and readiness checks of one sale from the texts typed in
 * its form. Amounts stay text and are read again through bacaNominal whenever a figure is asked
 * for, so no total is stored or goes stale. Percentages are read as exact decimals and multiplied
 * in 128 bits, and running sums go through tambahAman and kurangAman. Choosing a unit or applying
 * a price list rewrites price fields and ends with hitungUlangPersen, which renews the amounts
 * that follow a percentage. The schedule is derived from the totals until ubahManual copies it
 * into editable rows, which masalah then compares with those same totals.
 */
#include "models/penjualan.h"

#include "models/baris.h"
#include "models/booking.h"
#include "utils/format.h"

#include <QLocale>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>

namespace lotwise {

namespace {

// Wide enough for the product of any two qint64 values, which the tax split in barisDari relies
// on. __extension__ keeps pedantic builds from warning about the type.
__extension__ typedef __int128 i128;

// A decimal number read exactly from its digits: mantisa × 10^pangkat.
struct Desimal {
    // "12,5" is held as mantisa 125 and pangkat -1.
    i128 mantisa = 0;
    int pangkat = 0;
};

// Thirty digits stay far below the 128-bit limit of about 1.7 × 10^38, so building the mantissa
// cannot overflow.
constexpr int maksDigit = 30; // significant digits kept; later ones are dropped

// The text with "," read as "." as a decimal number: optional blanks, optional sign, digits
// with an optional decimal point (at least one digit), an optional exponent, optional blanks.
std::optional<Desimal> bacaDesimal(const QString &asli)
{
    const QString t = asli.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    bool negatif = false;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        negatif = t[i] == u'-';
        ++i;
    }
    Desimal d;
    int digit = 0;
    int dibuang = 0; // integer digits dropped past maksDigit
    bool adaDigit = false;
    bool titik = false;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            adaDigit = true;
            // Leading zeros use up none of the kept digits, but after the point they still shift
            // the value: "0,05" ends as mantisa 5 and pangkat -2.
            if (d.mantisa == 0 && c == u'0') {
                if (titik)
                    --d.pangkat;
                continue;
            }
            if (digit < maksDigit) {
                d.mantisa = d.mantisa * 10 + (c.unicode() - u'0');
                ++digit;
                if (titik)
                    --d.pangkat;
            } else if (!titik) {
                // A dropped integer digit still stands for a power of ten, added back to pangkat
                // at the end. A dropped fraction digit costs precision alone.
                ++dibuang;
            }
        } else if ((c == u'.' || c == u',') && !titik) {
            // The first separator is the decimal one whichever sign it is, so "1.000" reads as 1.
            // A second one ends the loop and the text is refused below.
            titik = true;
        } else {
            break;
        }
    }
    // Refuses an empty text, a lone sign and a lone separator.
    if (!adaDigit)
        return std::nullopt;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        bool expNeg = false;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) {
            expNeg = t[i] == u'-';
            ++i;
        }
        if (i >= n)
            return std::nullopt;
        int e = 0;
        for (; i < n; ++i) {
            const QChar c = t[i];
            if (c < u'0' || c > u'9')
                return std::nullopt;
            // The exponent stops growing after six digits so that int cannot overflow; the
            // remaining characters are still checked to be digits.
            if (e < 100000)
                e = e * 10 + (c.unicode() - u'0');
        }
        d.pangkat += expNeg ? -e : e;
    }
    // Anything left over, such as a unit or a second separator, makes the whole text unreadable
    // instead of being cut off.
    if (i != n)
        return std::nullopt;
    d.pangkat += dibuang;
    if (negatif)
        d.mantisa = -d.mantisa;
    return d;
}

i128 abs128(i128 v)
{
    return v < 0 ? -v : v;
}

// round(a ÷ b), halves away from zero; b must not be 0.
i128 bulat128(i128 a, i128 b)
{
    i128 q = a / b;
    const i128 r = a % b;
    // Integer division truncates towards zero, so a remainder of at least half moves q one step
    // outwards: 7 ÷ 2 goes from 3 to 4, -7 ÷ 2 from -3 to -4. The direction comes from a and b
    // because q itself may be 0 and carry no sign, as in -1 ÷ 2.
    if (r != 0 && abs128(r) * 2 >= abs128(b))
        q += ((a < 0) == (b < 0)) ? 1 : -1;
    return q;
}

// The decimal text of v (not negative), whatever its size.
QString teks128(i128 v)
{
    QString t;
    // The loop body runs once even for 0, which gives "0" and not an empty text.
    do {
        t.prepend(QChar(u'0' + static_cast<char16_t>(v % 10)));
        v /= 10;
    } while (v != 0);
    return t;
}

// Narrows to qint64 by holding at its ends, where a plain cast would wrap a large value round to
// an unrelated one.
qint64 jepit(i128 v)
{
    constexpr i128 maks = std::numeric_limits<qint64>::max();
    constexpr i128 min = std::numeric_limits<qint64>::min();
    return static_cast<qint64>(v > maks ? maks : (v < min ? min : v));
}

// round(dasar × d ÷ 100), exactly where the numbers fit in 128 bits (they always do for
// amounts and percentages a user types); past that, in long double.
qint64 kaliDesimal(qint64 dasar, const Desimal &d)
{
    if (dasar == 0 || d.mantisa == 0)
        return 0;
    i128 pembilang = 0;
    if (!__builtin_mul_overflow(static_cast<i128>(dasar), d.mantisa, &pembilang)) {
        // The fraction is kept as numerator and divisor and rounded once. For 1,000,000 at 12.5
        // the numerator is 125,000,000 and pangkat -1 raises the divisor to 1,000, giving 125,000.
        i128 penyebut = 100;
        bool muat = true;
        // At most one of the two loops runs, depending on the sign of pangkat. Stopping at the
        // first overflow also keeps a huge typed exponent from looping for long.
        for (int k = 0; k < d.pangkat && muat; ++k)
            muat = !__builtin_mul_overflow(pembilang, static_cast<i128>(10), &pembilang);
        for (int k = 0; k < -d.pangkat && muat; ++k)
            muat = !__builtin_mul_overflow(penyebut, static_cast<i128>(10), &penyebut);
        if (muat)
            return jepit(bulat128(pembilang, penyebut));
        if (d.pangkat < 0)
            return 0; // the divisor outgrew 128 bits: far below half a rupiah
    }
    // Starts again from dasar and the mantissa, because pembilang holds a wrapped value after an
    // overflow.
    const long double v =
        static_cast<long double>(dasar) * static_cast<long double>(d.mantisa) * std::pow(10.0L, d.pangkat) / 100.0L;
    // The range is tested before llround, whose result is unspecified for a value that does not
    // fit. Infinity from a huge exponent ends here too.
    if (!std::isfinite(v) || std::fabs(v) >= 9.2e18L)
        return v < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return std::llround(v);
}

void isiNominal(TeksIsian &t, qint64 n)
{
    t.setTeks(bentukNominal(n));
}

// An amount worked out from a percentage, capped to what an amount of the sale may hold.
qint64 batasi(qint64 n)
{
    return std::clamp<qint64>(n, -kMaksNominal, kMaksNominal);
}

// Counts significant digits: separators and leading zeros are passed over, so "0.012.500" counts
// as 5.
qsizetype jumlahDigit(const QString &teks)
{
    qsizetype n = 0;
    for (QChar c : teks)
        if (c >= u'0' && c <= u'9' && (n > 0 || c != u'0'))
            ++n;
    return n;
}

} // namespace

// --- number forms ----------------------------------------------------------------------------

qint64 bacaNominal(const QString &teks)
{
    // A text with too many digits reads as the largest allowed amount and never reaches
    // parseRibuan. The figures stay bounded while masalah reports the length.
    return nominalTerlaluPanjang(teks) ? kMaksNominal : parseRibuan(teks);
}

bool nominalTerlaluPanjang(const QString &teks)
{
    return jumlahDigit(teks) > kMaksDigitNominal;
}

int batasTermin(qint64 n, int maks)
{
    // The clamp happens in 64 bits before the cast, so a huge count cannot wrap. The lower bound
    // of 1 gives bagi a usable divisor.
    return static_cast<int>(std::clamp<qint64>(n, 1, maks));
}

bool kodeBiaya::termasukUm(const QString &kode)
{
    // These kinds make up umManual, which masalah compares with totalUm.
    return kode == bookingFee || kode == uangMuka || kode == sbum;
}

QList<qint64> bagi(qint64 nominal, int n)
{
    if (n < 1)
        n = 1;
    QList<qint64> hasil;
    hasil.reserve(n);
    // The division rounds down and the last part takes what is left, so the parts add up to
    // nominal exactly: 100 in 3 gives 33, 33 and 34.
    const qint64 bagian = nominal / n;
    for (int k = 0; k < n - 1; ++k)
        hasil.append(bagian);
    hasil.append(nominal - bagian * (n - 1));
    return hasil;
}

QString bentukNominal(qint64 n)
{
    // Zero and negative amounts become an empty field, so a worked-out negative figure is never
    // written as typed text.
    return n > 0 ? ribuan(n) : QString();
}

QString bentukAngka(double x)
{
    // Whole values below this bound are exact in a double and fit the cast, so 11.0 is written
    // "11". Larger ones and fractions take the shortest text that reads back to the same double.
    if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 9.0e15)
        return QString::number(static_cast<qint64>(x));
    return QString::number(x, 'g', QLocale::FloatingPointShortest);
}

double persenDari(const QString &teks)
{
    if (!bacaDesimal(teks))
        return 0;
    QString t = teks.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

QString bentukPersen(qint64 pembilang, qint64 penyebut)
{
    // An empty text stands for no percentage, which hitungUlangPersen takes as a sign to leave the
    // amount alone.
    if (pembilang == 0 || penyebut == 0)
        return QString();
    // pembilang × 100 ÷ penyebut to four decimals is round(pembilang × 10^6 ÷ penyebut) ÷ 10^4.
    const i128 q = bulat128(static_cast<i128>(pembilang) * 1000000, penyebut);
    const bool negatif = q < 0;
    const i128 a = abs128(q);
    // 12,500 of 100,000 gives q = 125,000, split into 12 and 5,000, and the text "12.5".
    QString teks = teks128(a / 10000);
    int pecahan = static_cast<int>(a % 10000);
    if (pecahan != 0) {
        // Padding to four places keeps the zeros after the point: for q = 10,500 the fraction 500
        // becomes "0500", then "05", giving "1.05" and not "1.5".
        QString p = QStringLiteral("%1").arg(pecahan, 4, 10, QLatin1Char('0'));
        while (p.endsWith(u'0'))
            p.chop(1);
        teks += u'.' + p;
    }
    return (negatif && q != 0) ? u'-' + teks : teks;
}

qint64 kaliPersen(qint64 dasar, const QString &persenTeks)
{
    const auto d = bacaDesimal(persenTeks);
    // An unreadable percentage counts as 0.
    return d ? kaliDesimal(dasar, *d) : 0;
}

qint64 bagiBulat(qint64 a, qint64 b)
{
    // The clamp matters for one case: the lowest qint64 divided by -1 is one above the highest.
    return b == 0 ? 0 : jepit(bulat128(a, b));
}

// --- items -----------------------------------------------------------------------------------

TerminManual::TerminManual(QString jenis_, QString jenisId_, QDate tempo_, qint64 nominal_)
    : jenis(std::move(jenis_))
    , jenisId(std::move(jenisId_))
    , tempo(tempo_)
    , nominal(bentukNominal(nominal_))
{
}

ItemTitipan::ItemTitipan(std::optional<JenisTitipan> jenis_, QDate mulai_, qint64 nominal_, int termin_)
    : jenis(std::move(jenis_))
    , nominal(bentukNominal(nominal_))
    , termin(termin_)
    , mulai(mulai_)
{
}

// --- PenjualanInput --------------------------------------------------------------------------

QString PenjualanInput::buatDraftId()
{
    // The counter is shared by the whole process, so two drafts made in the same microsecond still
    // get different ids. Being atomic, it also holds across threads.
    static std::atomic<qint64> penghitung{0};
    const auto mikro =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return QString::number(static_cast<qint64>(mikro)) + u'-' + QString::number(penghitung.fetch_add(1) + 1);
}

// A given draftId is kept and an empty one is replaced. jatuhTempo starts 14 days after the sale
// date and is where the automatic schedule and newly added deposits begin.
PenjualanInput::PenjualanInput(const QDate &tanggal_, const QString &draftId_)
    : draftId(draftId_.isEmpty() ? buatDraftId() : draftId_)
    , tanggal(tanggal_)
    , jatuhTempo(tanggal_.addDays(14))
{
}

// The pointers lead into this object, so they must not outlive it. A new price field has to be
// listed here for gantiProyek to empty it and dispose to release it.
QList<TeksIsian *> PenjualanInput::teksHarga()
{
    return {&hargaStandar, &tambahan, &diskonPersen, &diskon,   &ppnPersen,
            &biayaLain,    &umPersen, &uangMuka,     &diskonUm, &bookingFee};
}

// Leaves out the three percentage fields, because masalah applies the digit limit of money amounts
// to this list.
QList<const TeksIsian *> PenjualanInput::teksHargaUang() const
{
    return {&hargaStandar, &tambahan, &diskon, &biayaLain, &uangMuka, &diskonUm, &bookingFee};
}

// isEmpty names the same nine fields itself, so a new customer field belongs in both places.
QList<TeksIsian *> PenjualanInput::teksKonsumen()
{
    return {&nama, &nik, &hp, &npwp, &email, &profesi, &profesiDesc, &alamat, &alamatSurat};
}

qint64 PenjualanInput::harga() const
{
    return bacaNominal(hargaStandar.teks());
}
qint64 PenjualanInput::nomTambahan() const
{
    return bacaNominal(tambahan.teks());
}
qint64 PenjualanInput::nomDiskon() const
{
    return bacaNominal(diskon.teks());
}
qint64 PenjualanInput::nomUm() const
{
    return bacaNominal(uangMuka.teks());
}
qint64 PenjualanInput::nomDiskonUm() const
{
    return bacaNominal(diskonUm.teks());
}
qint64 PenjualanInput::nomBiayaLain() const
{
    return bacaNominal(biayaLain.teks());
}
qint64 PenjualanInput::nomBookingFee() const
{
    return bacaNominal(bookingFee.teks());
}

double PenjualanInput::pPpn() const
{
    return ppnAktif ? persenDari(ppnPersen.teks()) : 0;
}

qint64 PenjualanInput::dasarPpn() const
{
    // Tax is worked out after the discount but before the other costs, which total adds untaxed.
    return kurangAman(tambahAman(harga(), nomTambahan()), nomDiskon());
}

qint64 PenjualanInput::nomPpn() const
{
    return ppnAktif ? batasi(kaliPersen(dasarPpn(), ppnPersen.teks())) : 0;
}

bool PenjualanInput::ppnTerlaluBesar() const
{
    if (!ppnAktif)
        return false;
    // Repeats the calculation without the cap; a difference means that nomPpn is showing a capped
    // figure.
    const qint64 n = kaliPersen(dasarPpn(), ppnPersen.teks());
    return n != batasi(n);
}

qint64 PenjualanInput::subtotal() const
{
    return tambahAman(dasarPpn(), nomPpn());
}
qint64 PenjualanInput::total() const
{
    return tambahAman(subtotal(), nomBiayaLain());
}
bool PenjualanInput::isKpr() const
{
    // With no payment way chosen this is false, so the remainder is split into instalments.
    return caraBayar && caraBayar->id == u"42";
}
qint64 PenjualanInput::biayaLainDiUm() const
{
    // Moving the costs shifts them between the two halves of the schedule without changing the
    // total. With total 510, down payment 100 and costs 10, the halves are 110 and 400 when moved,
    // else 100 and 410.
    return isKpr() && biayaLainKeUm ? nomBiayaLain() : 0;
}
qint64 PenjualanInput::nomUmTotal() const
{
    return tambahAman(nomUm(), biayaLainDiUm());
}
qint64 PenjualanInput::totalUm() const
{
    return kurangAman(nomUmTotal(), nomDiskonUm());
}
qint64 PenjualanInput::sisaUm() const
{
    // A booking fee that counts towards the down payment has its own row in the automatic
    // schedule, so it is taken off here to avoid asking for it twice. The result can be negative,
    // which masalah reports.
    return bookingFeeTermasuk ? kurangAman(totalUm(), nomBookingFee()) : totalUm();
}

qint64 PenjualanInput::sisaAngsuran() const
{
    // Subtracts the down payment before its discount, so that the discount is not charged again
    // through the instalments. With total 500, down payment 100 and discount 10, this is 400 and
    // targetJadwal is 490.
    return kurangAman(total(), nomUmTotal());
}

qint64 PenjualanInput::targetJadwal() const
{
    // Uses totalUm and not sisaUm, because the schedule rows include a booking fee that is part of
    // the down payment.
    return tambahAman(totalUm(), sisaAngsuran());
}
qint64 PenjualanInput::sisaBayar() const
{
    return tambahAman(sisaUm(), sisaAngsuran());
}
qint64 PenjualanInput::dasarUm() const
{
    // Costs moved into the down payment are left out, so the percentage is not taken on them as
    // well.
    return kurangAman(total(), biayaLainDiUm());
}

qint64 PenjualanInput::umManual() const
{
    qint64 s = 0;
    for (const auto &m : manual)
        if (kodeBiaya::termasukUm(m.jenisId))
            s = tambahAman(s, bacaNominal(m.nominal.teks()));
    return s;
}

qint64 PenjualanInput::totalManual() const
{
    qint64 s = 0;
    for (const auto &m : manual)
        s = tambahAman(s, bacaNominal(m.nominal.teks()));
    return s;
}

qint64 PenjualanInput::totalTitipan() const
{
    qint64 s = 0;
    // A deposit without a kind is not counted, just as jadwalTitipan skips it.
    for (const auto &t : titipan)
        if (t.jenis)
            s = tambahAman(s, bacaNominal(t.nominal.teks()));
    return s;
}

bool PenjualanInput::isEmpty() const
{
    // Project, prices and schedule do not count: a draft with nothing but those is still empty.
    if (unit || marketing || !konsumenId.isEmpty())
        return false;
    for (const TeksIsian *t : {&nama, &nik, &hp, &npwp, &email, &profesi, &profesiDesc, &alamat, &alamatSurat})
        if (!t->teks().trimmed().isEmpty())
            return false;
    return true;
}

// --- operations ------------------------------------------------------------------------------

void PenjualanInput::lepasTitipan()
{
    // Each text is released before clear destroys the item that holds it.
    for (auto &t : titipan)
        t.nominal.lepas();
    titipan.clear();
}

void PenjualanInput::lepasManual()
{
    for (auto &m : manual)
        m.nominal.lepas();
    manual.clear();
}

void PenjualanInput::gantiProyek(const std::optional<Proyek> &p)
{
    proyek = p;
    unit.reset();
    marketing.reset();
    koordinator.reset();
    caraBayar.reset();
    hargaUnit.reset();
    galatHarga.reset();
    lepasTitipan();
    kembaliOtomatis();
    for (TeksIsian *t : teksHarga())
        t->kosongkan();
    // Must follow the loop, which empties ppnPersen too. The rate has no effect until ppnAktif is
    // turned on.
    ppnPersen.setTeks(QStringLiteral("11"));
    ppnAktif = false;
    bookNo.kosongkan();
    catatanNomor.reset();
    // Customer texts typed by hand, without an id, stay when the project changes.
    if (!konsumenId.isEmpty())
        lepasKonsumen();
}

void PenjualanInput::pilihUnit(const std::optional<Unit> &u)
{
    unit = u;
    // Hand-edited rows were made for the former price, so the schedule returns to the automatic
    // one.
    kembaliOtomatis();
    hargaUnit.reset();
    galatHarga.reset();
    isiNominal(hargaStandar, u ? u->hargaStandar : 0);
    hitungUlangPersen();
}

void PenjualanInput::pilihMarketing(const std::optional<MarketingItem> &m)
{
    marketing = m;
    // An empty or "0" superior id means there is none. The coordinator chosen earlier is then
    // cleared, and masalah asks for a new one.
    if (m && !m->atasanId.isEmpty() && m->atasanId != u"0")
        koordinator = Koordinator{m->atasanId, m->atasanNama, true};
    else
        koordinator.reset();
}

void PenjualanInput::pilihKonsumen(const Konsumen &k)
{
    konsumenId = k.id;
    konsumenKode = k.kode;
    // All nine texts are overwritten, also by empty values, so nothing of a previous customer is
    // left mixed in.
    nama.setTeks(k.nama);
    nik.setTeks(k.identitas);
    npwp.setTeks(k.npwp);
    hp.setTeks(k.hp);
    email.setTeks(k.email);
    alamat.setTeks(k.alamat);
    alamatSurat.setTeks(k.alamatSurat);
    profesi.setTeks(k.profesi);
    profesiDesc.setTeks(k.profesiDesc);
}

void PenjualanInput::lepasKonsumen(bool kosongkan)
{
    konsumenId.clear();
    konsumenKode.clear();
    // With kosongkan false the link to the record is dropped while the texts stay for further
    // editing.
    if (kosongkan)
        for (TeksIsian *t : teksKonsumen())
            t->kosongkan();
}

void PenjualanInput::terapkanHarga(const HargaUnit &h, const QList<JenisTitipan> &jenisTitipan)
{
    hargaUnit = h;

    // Deposits from the price list: one item per kind, in the order the kinds first appear.
    // The sums of each kind in qint64 (held at its end): the texts are written once below.
    QList<ItemTitipan> baru;
    // Runs parallel to baru: both are appended together, so an item's index finds its sum.
    QList<qint64> jumlah;
    for (const auto &o : h.titipan) {
        const QString id = baca::s(o, "link_id");
        const qint64 nom = baca::i(o, "ttpd_ttp_nom");
        // Rows without a usable kind or a positive amount are passed over.
        if (id.isEmpty() || id == u"0" || nom <= 0)
            continue;
        auto ada = std::find_if(baru.begin(), baru.end(), [&](const ItemTitipan &t) { return t.jenis->id == id; });
        if (ada != baru.end()) {
            // Rows of one kind merge into one item whose term count grows by one per row, up to
            // the limit. Rows of 1,000,000 and 2,000,000 become 3,000,000 in 2 terms, which
            // jadwalTitipan later splits into equal halves of 1,500,000.
            qint64 &s = jumlah[ada - baru.begin()];
            s = tambahAman(s, nom);
            ada->termin = std::min(ada->termin + 1, kMaksTerminTitipan);
            continue;
        }
        JenisTitipan jenis;
        auto dikenal =
            std::find_if(jenisTitipan.begin(), jenisTitipan.end(), [&](const JenisTitipan &j) { return j.id == id; });
        if (dikenal != jenisTitipan.end()) {
            jenis = *dikenal;
        } else {
            jenis = JenisTitipan::fromJson(o);
            // The id is set from link_id because that is what the search for an existing item
            // compares.
            jenis.id = id;
        }
        QDate mulai;
        if (const auto t = baca::t(o, "ttpd_ttp_tgl"))
            mulai = t->date();
        // A missing start date, or one before the sale, falls back to the due date.
        if (!mulai.isValid() || mulai < tanggal)
            mulai = jatuhTempo;
        baru.append(ItemTitipan(jenis, mulai, nom, 1));
        jumlah.append(nom);
    }
    for (qsizetype k = 0; k < baru.size(); ++k)
        baru[k].nominal.setTeks(bentukNominal(jumlah[k]));
    // A price list without deposits leaves the ones already entered in place.
    if (!baru.isEmpty()) {
        lepasTitipan();
        titipan = std::move(baru);
    }

    // A missing price keeps the one pilihUnit filled in, whereas the addition and the booking fee
    // below are emptied when the list has none.
    if (h.harga > 0)
        hargaStandar.setTeks(ribuan(h.harga));
    isiNominal(tambahan, h.tambahanTanah);
    isiNominal(bookingFee, h.bookingFee);
    ppnAktif = h.ppn > 0;
    if (ppnAktif)
        ppnPersen.setTeks(bentukAngka(h.ppn));
    // A KPR sale puts its remainder in a single row, so the list's instalment count is ignored for
    // it.
    if (!isKpr() && h.terminAngsuran > 0)
        terminAngsuran = batasTermin(h.terminAngsuran);
    hitungUlangPersen();
}

void PenjualanInput::diskonDariPersen()
{
    // Taken from the price before discount: 2.5 on 500,000,000 gives 12,500,000.
    isiNominal(diskon, batasi(kaliPersen(tambahAman(harga(), nomTambahan()), diskonPersen.teks())));
}

void PenjualanInput::umDariPersen()
{
    isiNominal(uangMuka, batasi(kaliPersen(dasarUm(), umPersen.teks())));
}

void PenjualanInput::hitungUlangPersen()
{
    // The discount must come first, because dasarUm contains the total, which depends on it. An
    // empty percentage means the amount was entered directly and is left alone.
    if (!diskonPersen.teks().isEmpty())
        diskonDariPersen();
    if (!umPersen.teks().isEmpty())
        umDariPersen();
}

void PenjualanInput::diskonKePersen()
{
    // The text is rounded to four decimals, so converting back can differ: 100,000,000 of
    // 300,000,000 gives "33.3333", and that percentage gives 99,999,900.
    diskonPersen.setTeks(bentukPersen(nomDiskon(), tambahAman(harga(), nomTambahan())));
}

void PenjualanInput::umKePersen()
{
    umPersen.setTeks(bentukPersen(nomUm(), dasarUm()));
}

void PenjualanInput::dispose()
{
    lepasTitipan();
    lepasManual();
    bookNo.lepas();
    keterangan.lepas();
    for (TeksIsian *t : teksKonsumen())
        t->lepas();
    for (TeksIsian *t : teksHarga())
        t->lepas();
}

// --- payment schedule ------------------------------------------------------------------------

QList<EntriJadwal> PenjualanInput::jadwalOtomatis() const
{
    QList<EntriJadwal> hasil;
    const qint64 bf = nomBookingFee();
    if (bookingFeeTermasuk && bf > 0)
        hasil.append({labelBiaya::bookingFee, kodeBiaya::bookingFee, tanggal, bf});
    // One date runs through both parts: with three down payment terms, the credit row or first
    // instalment falls three months after jatuhTempo; with none, on jatuhTempo itself.
    QDate tempo = jatuhTempo;
    const qint64 sUm = sisaUm();
    if (sUm > 0) {
        for (qint64 n : bagi(sUm, batasTermin(terminUm))) {
            hasil.append({labelBiaya::uangMuka, kodeBiaya::uangMuka, tempo, n});
            tempo = tambahBulan(tempo, 1);
        }
    }
    const qint64 sisa = sisaAngsuran();
    if (sisa < 1)
        return hasil;
    if (isKpr()) {
        hasil.append({labelBiaya::plafonKredit, kodeBiaya::plafonKredit, tempo, sisa});
    } else {
        for (qint64 n : bagi(sisa, batasTermin(terminAngsuran))) {
            hasil.append({labelBiaya::angsuran, kodeBiaya::angsuran, tempo, n});
            tempo = tambahBulan(tempo, 1);
        }
    }
    return hasil;
}

QList<TerminRow> PenjualanInput::barisDari(const QList<EntriJadwal> &entri) const
{
    const qint64 ppnTotal = nomPpn();
    const qint64 t = total();
    qint64 sisaPpn = ppnTotal;
    int nomor = 0;
    QList<TerminRow> hasil;
    hasil.reserve(entri.size());
    for (qsizetype k = 0; k < entri.size(); ++k) {
        const EntriJadwal &e = entri[k];
        TerminRow r;
        // The booking fee row has number 0 and does not advance the count, so the other rows start
        // at 1.
        r.nomor = e.kode == kodeBiaya::bookingFee ? 0 : ++nomor;
        r.label = e.label;
        r.kode = e.kode;
        r.tanggal = e.tempo;
        r.nominal = e.nominal;
        // The last row takes the tax still left, so rounding is absorbed and the rows add up to
        // nomPpn. It also covers rows that total less than the price: rows of 90 and 400 with
        // total 500 and tax 50 get 9 and 41.
        if (k == entri.size() - 1)
            r.ppn = sisaPpn;
        else
            r.ppn = t != 0 ? jepit(bulat128(static_cast<i128>(e.nominal) * ppnTotal, t)) : 0;
        sisaPpn = kurangAman(sisaPpn, r.ppn);
        // A share of the full price, not of the rows' sum, so a discount on the down payment
        // leaves the shares below 100 together.
        r.persen = t != 0 ? static_cast<double>(static_cast<long double>(e.nominal) * 100.0L / t) : 0.0;
        hasil.append(r);
    }
    return hasil;
}

QList<TerminRow> PenjualanInput::jadwal() const
{
    if (!manualAktif)
        return barisDari(jadwalOtomatis());
    QList<EntriJadwal> entri;
    entri.reserve(manual.size());
    // Rows keep the order they were entered in; they are not sorted by date.
    for (const auto &m : manual)
        entri.append({m.jenis, m.jenisId, m.tempo, bacaNominal(m.nominal.teks())});
    return barisDari(entri);
}

void PenjualanInput::ubahManual()
{
    const QList<EntriJadwal> otomatis = jadwalOtomatis();
    // Calling this again discards earlier edits and starts from a fresh automatic split.
    lepasManual();
    for (const auto &e : otomatis)
        manual.append(TerminManual(e.label, e.kode, e.tempo, e.nominal));
    manualAktif = true;
}

void PenjualanInput::kembaliOtomatis()
{
    manualAktif = false;
    lepasManual();
}

void PenjualanInput::tambahTermin()
{
    QString jenis;
    QString jenisId;
    QDate tempo;
    if (!manual.isEmpty()) {
        // A new row continues the last one: same kind, one month later.
        jenis = manual.last().jenis;
        jenisId = manual.last().jenisId;
        tempo = tambahBulan(manual.last().tempo, 1);
    } else {
        jenis = isKpr() ? labelBiaya::plafonKredit : labelBiaya::angsuran;
        jenisId = isKpr() ? kodeBiaya::plafonKredit : kodeBiaya::angsuran;
        tempo = jatuhTempo;
    }
    // Proposes what the rows still lack: with a target of 490 and rows adding up to 400 it fills
    // in 90. When nothing is lacking the field stays empty.
    const qint64 kurang = kurangAman(targetJadwal(), totalManual());
    manual.append(TerminManual(jenis, jenisId, tempo, kurang < 1 ? 0 : kurang));
}

void PenjualanInput::hapusTermin(qsizetype indeks)
{
    if (indeks < 0 || indeks >= manual.size())
        return;
    manual[indeks].nominal.lepas();
    manual.removeAt(indeks);
}

void PenjualanInput::tambahTitipan()
{
    // Starts without a kind or amount, so masalah blocks the save until both are filled in or the
    // row is removed.
    titipan.append(ItemTitipan(std::nullopt, jatuhTempo));
}

void PenjualanInput::hapusTitipan(qsizetype indeks)
{
    if (indeks < 0 || indeks >= titipan.size())
        return;
    titipan[indeks].nominal.lepas();
    titipan.removeAt(indeks);
}

QList<BarisTitipan> PenjualanInput::jadwalTitipan() const
{
    QList<BarisTitipan> hasil;
    int nomor = 0;
    for (const auto &t : titipan) {
        const qint64 nom = bacaNominal(t.nominal.teks());
        if (!t.jenis || nom <= 0)
            continue;
        QDate tgl = t.mulai;
        for (qint64 n : bagi(nom, batasTermin(t.termin, kMaksTerminTitipan))) {
            // Numbers run on across all deposits, while dates start again from each deposit's own
            // mulai.
            hasil.append({++nomor, *t.jenis, tgl, n});
            tgl = tambahBulan(tgl, 1);
        }
    }
    return hasil;
}

qint64 PenjualanInput::titipanAcuan(const QString &acuan) const
{
    qint64 s = 0;
    for (const auto &t : titipan)
        if (t.jenis && t.jenis->acuan == acuan)
            s = tambahAman(s, bacaNominal(t.nominal.teks()));
    return s;
}

// --- checks ----------------------------------------------------------------------------------

QMap<TabForm, QStringList> PenjualanInput::masalah() const
{
    QStringList k;
    if (!proyek)
        k << QStringLiteral("Pilih proyek");
    if (nama.teks().trimmed().isEmpty())
        k << QStringLiteral("Nama konsumen wajib diisi");
    if (nik.teks().trimmed().isEmpty())
        k << QStringLiteral("Nomor identitas wajib diisi");
    if (hp.teks().trimmed().isEmpty())
        k << QStringLiteral("Nomor HP wajib diisi");
    if (profesi.teks().trimmed().isEmpty())
        k << QStringLiteral("Profesi wajib diisi");
    if (!marketing)
        k << QStringLiteral("Pilih marketing");
    if (!koordinator || koordinator->id.isEmpty() || koordinator->id == u"0")
        k << QStringLiteral("Pilih koordinator marketing");

    QStringList p;
    if (!unit)
        p << QStringLiteral("Pilih unit");
    if (!caraBayar)
        p << QStringLiteral("Pilih cara bayar");
    else if (!caraBayar->didukung())
        p << QStringLiteral("Cara bayar belum didukung");
    // The prices are being replaced by the unit's price list: nothing is ready until it is in.
    if (memuatHarga)
        p << QStringLiteral("Harga unit masih dimuat dari Kavera");
    if (harga() < 1)
        p << QStringLiteral("Harga standar wajib diisi");
    const QList<const TeksIsian *> uangHarga = teksHargaUang();
    const bool hargaPanjang = std::any_of(uangHarga.cbegin(), uangHarga.cend(),
                                          [](const TeksIsian *t) { return nominalTerlaluPanjang(t->teks()); });
    if (hargaPanjang)
        p << kPesanNominalPanjang;
    if (ppnTerlaluBesar())
        p << kPesanPpnBesar;
    if (tambahAman(harga(), nomTambahan()) < nomDiskon())
        p << QStringLiteral("Diskon melebihi harga");
    if (total() < nomUmTotal())
        p << QStringLiteral("Uang muka melebihi total harga jual");
    if (nomUmTotal() < nomDiskonUm())
        p << QStringLiteral("Diskon uang muka melebihi uang muka");
    if (sisaUm() < 0)
        p << QStringLiteral("Booking fee melebihi uang muka (ubah status booking fee atau naikkan uang muka)");

    QStringList j;
    // Reached, for example, when every manual row has been deleted. The checks below need at least
    // one row, so they do not add to this message.
    if (total() >= 1 && jadwal().isEmpty())
        j << QStringLiteral("Jadwal bayar kosong");
    if (manualAktif && !manual.isEmpty()) {
        const bool adaKosong = std::any_of(manual.begin(), manual.end(),
                                           [](const TerminManual &m) { return bacaNominal(m.nominal.teks()) < 1; });
        if (adaKosong)
            j << QStringLiteral("Isi nominal setiap termin (atau hapus barisnya)");
        const qint64 tm = totalManual();
        const qint64 target = targetJadwal();
        // The totals must match to the rupiah. The down payment part is compared only once they
        // do: with target 490 and totalUm 90, rows of 100 down payment and 390 instalments pass
        // here and fail the next test.
        if (tm != target) {
            j << QStringLiteral("Total jadwal ") + rupiah(tm) +
                     QStringLiteral(" belum sama dengan yang harus dibayar ") + rupiah(target);
        } else if (umManual() != totalUm()) {
            j << QStringLiteral("Total Booking Fee + Uang Muka + SBUM di jadwal ") + rupiah(umManual()) +
                     QStringLiteral(" harus sama dengan uang muka ") + rupiah(totalUm()) +
                     QStringLiteral(" (ubah uang muka di tab Penjualan bila perlu)");
        }
    }
    const bool titipanKurang = std::any_of(titipan.begin(), titipan.end(), [](const ItemTitipan &t) {
        return !t.jenis || bacaNominal(t.nominal.teks()) < 1;
    });
    if (titipanKurang)
        j << QStringLiteral("Lengkapi jenis & nominal uang titipan (atau hapus barisnya)");
    // Manual rows are tested only while they are in use; deposits are tested in both modes.
    const bool jadwalPanjang =
        (manualAktif && std::any_of(manual.begin(), manual.end(),
                                    [](const TerminManual &m) { return nominalTerlaluPanjang(m.nominal.teks()); })) ||
        std::any_of(titipan.begin(), titipan.end(),
                    [](const ItemTitipan &t) { return nominalTerlaluPanjang(t.nominal.teks()); });
    if (jadwalPanjang)
        j << kPesanNominalPanjang;

    // Each tab gets an entry even without problems, so an empty list means the tab has none.
    return {{TabForm::konsumen, k}, {TabForm::penjualan, p}, {TabForm::jadwal, j}};
}

bool PenjualanInput::lengkap() const
{
    const auto m = masalah();
    return std::all_of(m.cbegin(), m.cend(), [](const QStringList &l) { return l.isEmpty(); });
}

bool PenjualanInput::siapDikirim() const
{
    // The namespace is needed because the member of the same name hides the free function here.
    return lotwise::siapDikirim(status, lengkap());
}

bool siapDikirim(KirimStatus status, bool lengkap)
{
    // A failed send blocks another one even when the form is complete; no other status does.
    return lengkap && status != KirimStatus::failed;
}

bool PenjualanInput::tabLengkap(TabForm t) const
{
    const auto m = masalah();
    if (!m.value(t).isEmpty())
        return false;
    // The schedule is built from the sale's figures, so it cannot be complete before that tab is.
    // The row test also covers a total of 0, for which masalah reports no empty schedule.
    if (t == TabForm::jadwal)
        return m.value(TabForm::penjualan).isEmpty() && !jadwal().isEmpty();
    return true;
}

std::optional<QString> alasanTolakUbah(const BookingDetail &booking)
{
    if (booking.s("book_cancel") == u"1")
        return QStringLiteral("Booking sudah dibatalkan.");
    for (const char *kunci : {"list_hadiah", "list_diskon", "booking_item_diskon"}) {
        const boost::json::value *v = booking.data.nilai(kunci);
        // Only a non-empty array refuses the edit; a missing key or another kind of value passes.
        if (v && v->is_array() && !v->get_array().empty())
            return QStringLiteral("Booking ini memakai hadiah / item diskon — ubah lewat web Kavera.");
    }
    if (booking.s("cr_byr").isEmpty())
        return QStringLiteral("Cara bayar booking tidak diketahui.");
    // No reason to refuse, so the booking may be edited.
    return std::nullopt;
}

} // namespace lotwise
