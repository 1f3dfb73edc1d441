// The end-of-day recap lines: one per booking fee, payment and deposit payment of the day, the
// text rules of their columns, the sort, and a cashier's correction laid over a line.
#include "models/rekap_harian.h"

#include "utils/format.h"
#include "utils/hitung.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace lotwise {

namespace {

// A contract value as the recap reads it: the trimmed text form, "" when the contract or the
// value is missing.
QString nilaiKontrak(const QHash<QString, Baris> &kontrak, const QString &nomor, std::string_view kunci)
{
    const auto k = kontrak.constFind(nomor);
    return k == kontrak.cend() ? QString() : baca::s(*k, kunci);
}

// The calendar day of a record's time as the user's clock shows it: a time with a zone ("...Z",
// "+00:00") is read in local time, one without a zone is local already.
std::optional<QDate> hariLokal(const std::optional<QDateTime> &t)
{
    if (!t || !t->isValid())
        return std::nullopt;
    // A time of 18:30Z on 1 March read on a UTC+7 clock is 01:30 on 2 March, so the record belongs
    // to the recap of 2 March. Taking the date without the conversion would put it a day early.
    return t->toLocalTime().date();
}

// An area as written: trimmed, a trailing "." with zeros after it dropped ("36.0" → "36").
QString rapikanLuas(const QString &luas)
{
    // Only zeros may follow the point up to the end of the text, so "36.50" and "36.05" stay as
    // they are. "0.00" becomes "0", the form lbLtRekap compares with.
    static const QRegularExpression nolDesimal(QStringLiteral("\\.0+\\z"));
    QString t = luas.trimmed();
    t.remove(nolDesimal);
    return t;
}

// Upper-cased parts, empty ones dropped, repeats dropped, first-seen order.
void tambahSekali(QStringList &daftar, const QString &bagian)
{
    // The comparison is case-sensitive, so repeats are caught only because the callers pass
    // upper-cased text.
    if (!bagian.isEmpty() && !daftar.contains(bagian))
        daftar << bagian;
}

// Turns one part of a payment note into the recap's wording. The part must already be trimmed and
// upper-cased, since the prefixes are matched case-sensitively. "DP" counts only as the whole
// part, so "DP 2" passes through unchanged, like other wording that matches no rule here.
QString bagianKet(const QString &bagian)
{
    if (bagian.startsWith(u"UANG MUKA") || bagian == u"DP")
        return QStringLiteral("DP");
    if (bagian.startsWith(u"ANGSURAN") || bagian.startsWith(u"CICILAN"))
        return QStringLiteral("PEMBAYARAN RUMAH");
    if (bagian.startsWith(u"BOOKING FEE"))
        return QStringLiteral("UTJ");
    return bagian;
}

// The pattern fixes the shape, so "2024-2-3" is refused, and QDate then refuses days that do not
// exist, such as "2024-02-30". Either refusal gives nullopt, which makes pakai keep the line's own
// receipt date.
std::optional<QDate> bacaTanggalKoreksi(const QString &teks)
{
    static const QRegularExpression bentuk(QStringLiteral("\\A[0-9]{4}-[0-9]{2}-[0-9]{2}\\z"));
    if (!bentuk.match(teks).hasMatch())
        return std::nullopt;
    const QDate d = QDate::fromString(teks, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace

qint64 BarisRekap::jumlah() const
{
    // Rounds this line alone, so adding up these results can differ from rounding the day's sum
    // once: two lines of 50 sen give 1 + 1 = 2 here, while their sum of 100 sen is 1 rupiah.
    return rupiahDariSen(jumlahSen);
}

BarisRekap BarisRekap::pakai(const std::optional<QMap<QString, QString>> &koreksi) const
{
    if (!koreksi)
        return *this;
    // QMap::value gives an empty string for an absent key, so absent, empty and blank values all
    // end as nullopt. A correction can therefore replace a text but not clear it.
    const auto isi = [&koreksi](const QString &nama) -> std::optional<QString> {
        const QString v = koreksi->value(nama).trimmed();
        if (v.isEmpty())
            return std::nullopt;
        return v;
    };
    std::optional<QDate> tgl;
    if (const std::optional<QString> t = isi(QStringLiteral("tglKwt")))
        tgl = bacaTanggalKoreksi(*t);
    // The arguments go by position and four of the five have the same type, so a swapped pair
    // would still compile and put a correction in the wrong column.
    return dengan(isi(QStringLiteral("ket")), isi(QStringLiteral("kwitansi")), isi(QStringLiteral("sales")), tgl,
                  isi(QStringLiteral("via")));
}

BarisRekap BarisRekap::dengan(std::optional<QString> ketBaru, std::optional<QString> kwitansiBaru,
                              std::optional<QString> salesBaru, std::optional<QDate> tglKwtBaru,
                              std::optional<QString> viaBaru) const
{
    // The key, type, number, id and amount are not among the parameters, so a corrected line still
    // carries the kunci under which its correction is stored.
    BarisRekap b = *this;
    if (ketBaru)
        b.ket = std::move(*ketBaru);
    if (kwitansiBaru)
        b.kwitansi = std::move(*kwitansiBaru);
    if (salesBaru)
        b.sales = std::move(*salesBaru);
    if (tglKwtBaru)
        b.tglKwt = *tglKwtBaru;
    if (viaBaru)
        b.via = std::move(*viaBaru);
    return b;
}

QList<BarisRekap> susunRekapHarian(const QList<PembayaranKonsumen> &bayar, const QList<PenerimaanBf> &bf,
                                   const QHash<QString, BookingRingkas> &booking, const QDate &hari,
                                   const QHash<QString, Baris> &kontrak, const QList<PembayaranTitipan> &titipan)
{
    QList<BarisRekap> hasil;
    // A record without a valid time has no day and so appears in the recap of no day.
    const auto hariIni = [&hari](const std::optional<QDate> &d) { return d && *d == hari; };

    for (const PenerimaanBf &p : bf) {
        const std::optional<QDate> tgl = hariLokal(p.tanggal);
        if (!hariIni(tgl))
            continue;
        BarisRekap b;
        b.jenis = QStringLiteral("UTJ");
        b.nomor = p.nomor;
        // The type prefix keeps records of different kinds apart when they share a transaction
        // number; corrections are looked up by this key.
        b.kunci = b.jenis + u':' + b.nomor;
        b.id = p.id;
        b.konsumen = p.konsumen;
        b.tanggal = tgl;
        b.kwitansi = p.kuitansi;
        b.blok = p.blok;
        // A booking fee passes no separate areas, so the pair can come only from the text of its
        // type.
        b.lbLt = lbLtRekap(p.tipe);
        b.tipe = tipeRekap(p.tipe);
        b.jumlahSen = p.nominalSen;
        b.ket = QStringLiteral("UTJ");
        b.via = viaBawaan(p.metode, tgl);
        // The sales names of a fee come from its booking, not from a contract as for the other two
        // kinds. Without a matching booking the column stays empty.
        if (const auto bk = booking.constFind(p.bookId); bk != booking.cend())
            b.sales = salesRekap(bk->marketing, bk->koordinator);
        b.petugas = p.petugas;
        hasil.append(std::move(b));
    }

    for (const PembayaranKonsumen &p : bayar) {
        const std::optional<QDate> tgl = hariLokal(p.tanggal());
        if (!hariIni(tgl))
            continue;
        const QString noKontrak = baca::s(p.data, "arkon_no");
        // The payment's own value goes first and the contract's fills a gap, decided for each key
        // by itself. A payment holding only sprop_luas_b "36" with a contract whose sprop_luas_t
        // is "72" gives "36/72".
        const auto luas = [&](std::string_view kunci) {
            const QString sendiri = baca::s(p.data, kunci);
            return sendiri.isEmpty() ? nilaiKontrak(kontrak, noKontrak, kunci) : sendiri;
        };
        BarisRekap b;
        b.jenis = QStringLiteral("BAYAR");
        b.nomor = p.nomor();
        b.kunci = b.jenis + u':' + b.nomor;
        b.id = p.id();
        b.konsumen = p.konsumen();
        b.tanggal = tgl;
        b.kwitansi = p.kuitansi();
        b.blok = p.blok();
        b.lbLt = lbLtRekap(p.tipe(), luas("sprop_luas_b"), luas("sprop_luas_t"));
        b.tipe = tipeRekap(p.tipe());
        b.jumlahSen = p.totalSen();
        b.ket = ketPembayaran(p.keterangan());
        b.via = viaBawaan(p.metode(), tgl);
        b.sales = salesRekap(nilaiKontrak(kontrak, noKontrak, "mrk_nm"), nilaiKontrak(kontrak, noKontrak, "comrk_nm"));
        b.petugas = p.petugas();
        hasil.append(std::move(b));
    }

    for (const PembayaranTitipan &p : titipan) {
        const std::optional<QDate> tgl = hariLokal(p.tanggal());
        if (!hariIni(tgl))
            continue;
        const QString noKontrak = p.kontrak();
        BarisRekap b;
        b.jenis = QStringLiteral("TITIPAN");
        b.nomor = p.nomor();
        b.kunci = b.jenis + u':' + b.nomor;
        b.id = p.id();
        b.konsumen = p.konsumen();
        b.tanggal = tgl;
        b.kwitansi = p.kuitansi();
        b.blok = p.blok();
        b.lbLt = lbLtRekap(p.tipe(), nilaiKontrak(kontrak, noKontrak, "sprop_luas_b"),
                           nilaiKontrak(kontrak, noKontrak, "sprop_luas_t"));
        b.tipe = tipeRekap(p.tipe());
        // Deposits are whole rupiah (their rows are summed that way on the deposits page too).
        b.jumlahSen = kaliAman(p.total, 100);
        b.ket = QStringLiteral("TITIPAN");
        b.via = viaBawaan(p.metode(), tgl);
        b.sales = salesRekap(nilaiKontrak(kontrak, noKontrak, "mrk_nm"), nilaiKontrak(kontrak, noKontrak, "comrk_nm"));
        b.petugas = p.petugas();
        hasil.append(std::move(b));
    }

    // Receipt numbers compare as text, not as numbers: "9", "" and "10" come out as "10", "9", "".
    // The sort is stable, so lines equal in both numbers keep the order they were appended in:
    // fee, payment, deposit.
    std::stable_sort(hasil.begin(), hasil.end(), [](const BarisRekap &a, const BarisRekap &b) {
        const bool tanpaA = a.kwitansi.isEmpty();
        const bool tanpaB = b.kwitansi.isEmpty();
        // When just one of the two lacks a receipt number, a goes first exactly when b is the one
        // lacking it.
        if (tanpaA != tanpaB)
            return tanpaB;
        if (const int k = QString::compare(a.kwitansi, b.kwitansi, Qt::CaseSensitive); k != 0)
            return k < 0;
        return QString::compare(a.nomor, b.nomor, Qt::CaseSensitive) < 0;
    });
    return hasil;
}

qint64 jumlahkanSen(const QList<BarisRekap> &baris)
{
    JumlahSen s;
    for (const BarisRekap &b : baris)
        s.tambah(b.jumlahSen);
    return s.sen();
}

QString teksJumlahRekap(qint64 sen)
{
    const bool negatif = sen < 0;
    // The sign is taken off in unsigned arithmetic because negating the lowest qint64 would
    // overflow. For -150050 this gives 150050, printed as "-1.500,50".
    const quint64 besar = negatif ? 0 - quint64(sen) : quint64(sen);
    QString t = ribuan(qint64(besar / 100));
    if (const quint64 sisa = besar % 100; sisa != 0)
        t += u',' + pad2(qint64(sisa));
    return negatif ? u'-' + t : t;
}

QString viaBawaan(const QString &metode, const std::optional<QDate> &tanggal)
{
    QStringList bagian;
    // "transfer" on 5 March 2024 gives "TRANSFER 05/03/24". A missing method or date leaves just
    // the other part, without a stray space.
    tambahSekali(bagian, metode.trimmed().toUpper());
    if (tanggal && tanggal->isValid()) {
        // The second modulo keeps the result within 0 to 99 for years before 1 too, where % alone
        // gives a negative number.
        const int tahun = ((tanggal->year() % 100) + 100) % 100;
        bagian << pad2(tanggal->day()) + u'/' + pad2(tanggal->month()) + u'/' + pad2(tahun);
    }
    return bagian.join(u' ');
}

QString tipeRekap(const QString &tipe)
{
    static const QRegularExpression awalan(QStringLiteral("\\A\\s*tipe\\s+"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression luas(QStringLiteral("\\(?\\s*[0-9]+\\s*/\\s*[0-9]+\\s*\\)?"));
    static const QRegularExpression spasi(QStringLiteral("\\s+"));
    QString t = tipe;
    // The prefix goes first, then the area pair, then the spacing is evened out: "Tipe Anggrek
    // (36/72)" becomes "Anggrek (36/72)", then "ANGGREK". A type holding nothing but the pair,
    // such as "Tipe 36/72", ends empty.
    t.remove(awalan);
    t.remove(luas);
    t.replace(spasi, QStringLiteral(" "));
    return t.trimmed().toUpper();
}

QString lbLtRekap(const QString &tipe, const QString &luasB, const QString &luasT)
{
    // Tidying comes before the test so that "0.00" is recognised as "0". Areas "36.0" and "72"
    // give "36/72"; an area of "0" with the type "Tipe 45 / 90" falls back to the first pair in
    // the text, "45/90".
    const QString b = rapikanLuas(luasB);
    const QString t = rapikanLuas(luasT);
    if (!b.isEmpty() && b != u"0" && !t.isEmpty())
        return b + u'/' + t;
    static const QRegularExpression pasangan(QStringLiteral("([0-9]+)\\s*/\\s*([0-9]+)"));
    const QRegularExpressionMatch m = pasangan.match(tipe);
    if (!m.hasMatch())
        return QString();
    return m.captured(1) + u'/' + m.captured(2);
}

QString ketPembayaran(const QString &keterangan)
{
    QString catatan = keterangan;
    // Text from the first "*" on is left out, so a note that starts with one ends as "PEMBAYARAN".
    if (const qsizetype p = catatan.indexOf(u'*'); p >= 0)
        catatan.truncate(p);
    QStringList bagian;
    for (const QString &potong : catatan.split(u','))
        tambahSekali(bagian, potong.trimmed().toUpper());
    QStringList hasil;
    // Different parts can map to the same wording, so repeats are dropped again after the mapping:
    // "Angsuran 1, Angsuran 2, Uang Muka" gives "PEMBAYARAN RUMAH + DP".
    for (const QString &b : std::as_const(bagian))
        tambahSekali(hasil, bagianKet(b));
    return hasil.isEmpty() ? QStringLiteral("PEMBAYARAN") : hasil.join(QStringLiteral(" + "));
}

QString salesRekap(const QString &nama, const QString &koordinator)
{
    QStringList bagian;
    // A lone "-" or "0" counts as no name, tested after trimming so that " - " is dropped too.
    // Equal names are not merged here, unlike the parts of the other columns.
    for (const QString &s : {nama.trimmed(), koordinator.trimmed()})
        if (!s.isEmpty() && s != u"-" && s != u"0")
            bagian << s;
    return bagian.join(u'/').toUpper();
}

} // namespace lotwise
