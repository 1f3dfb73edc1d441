/*
 * Produces the texts printed on a receipt: amounts in words and figures, dates, payment method,
 * bank and account number, block parts, purpose line and file name. Each function works from its
 * arguments and fixed tables alone, so there is no order of calls to keep. Amounts pass through an
 * unsigned size first, which lets the smallest qint64 be written too. Input that fits no known
 * pattern is mostly passed on trimmed instead of being rejected, while invalid dates give an empty
 * text.
 */
#include "utils/format_kwitansi.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>

namespace lotwise {

namespace {

const std::array<const char *, 12> singkatan{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::array<const char *, 12> namaBulan{"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                                             "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};

QString dua(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

// The size of an amount without its sign; the smallest qint64 has no positive counterpart.
quint64 besaran(qint64 n)
{
    return n < 0 ? quint64(0) - quint64(n) : quint64(n);
}

// The words of n, with the stray blanks that empty parts leave.
QString _eja(quint64 n)
{
    // Entry 0 is empty so that a zero remainder adds no word: 20 is "Dua Puluh" and nothing more.
    static const std::array<const char *, 12> satuan{"",     "Satu",  "Dua",     "Tiga",     "Empat",   "Lima",
                                                     "Enam", "Tujuh", "Delapan", "Sembilan", "Sepuluh", "Sebelas"};
    static const std::array<std::pair<quint64, const char *>, 4> skala{
        {{1'000'000'000'000ULL, "Triliun"}, {1'000'000'000ULL, "Miliar"}, {1'000'000ULL, "Juta"}, {1000ULL, "Ribu"}}};
    if (n < 12)
        return QString::fromLatin1(satuan[n]);
    // Ten and eleven have words of their own in the table, so this covers 12 to 19: 15 gives "Lima
    // Belas".
    if (n < 20)
        return _eja(n - 10) + QStringLiteral(" Belas");
    if (n < 100)
        return _eja(n / 10) + QStringLiteral(" Puluh ") + _eja(n % 10);
    // One hundred and one thousand take the prefix "Se" instead of "Satu". This test and the one
    // for 2000 must therefore stand before the general branches, or 100 would read "Satu Ratus".
    if (n < 200)
        return QStringLiteral("Seratus ") + _eja(n - 100);
    if (n < 1000)
        return _eja(n / 100) + QStringLiteral(" Ratus ") + _eja(n % 100);
    if (n < 2000)
        return QStringLiteral("Seribu ") + _eja(n - 1000);
    // Scales run from largest to smallest, and both the count and the rest are spelled by
    // recursion: 2500000 splits into 2 "Juta" and 500000, which splits into 500 "Ribu" and 0. A
    // count above 999 trillion is spelled the same way.
    for (const auto &[nilai, kata] : skala) {
        if (n >= nilai)
            return _eja(n / nilai) + u' ' + QLatin1String(kata) + u' ' + _eja(n % nilai);
    }
    return {}; // not reached: every n from 2000 up reaches the thousands
}

// The digits of the amount's size with `tanda` before every group of three from the right,
// after "-" for a negative amount.
QString kelompok(qint64 n, QChar tanda)
{
    const QString angka = QString::number(besaran(n));
    QString hasil;
    if (n < 0)
        hasil += u'-';
    for (qsizetype i = 0; i < angka.size(); ++i) {
        if (i > 0 && (angka.size() - i) % 3 == 0)
            hasil += tanda;
        hasil += angka.at(i);
    }
    return hasil;
}

bool enamBelasAngka(const QString &s)
{
    return s.size() == 16 && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The trimmed text cut into groups of the given sizes joined by ".", when it is 16 digits.
QString rekening(const QString &nomor, std::initializer_list<int> kelompokAngka)
{
    // Text that is not exactly 16 ASCII digits, such as a number already written with points,
    // comes back trimmed but uncut. The sizes passed in must add up to 16, since digits beyond
    // their sum would be left out.
    const QString t = nomor.trimmed();
    if (!enamBelasAngka(t))
        return t;
    QStringList bagian;
    qsizetype dari = 0;
    for (int n : kelompokAngka) {
        bagian.append(t.mid(dari, n));
        dari += n;
    }
    return bagian.join(u'.');
}

} // namespace

QString terbilang(qint64 rupiah)
{
    // Zero needs its own word because _eja gives nothing for it. simplified() removes the double
    // and trailing blanks left by empty parts. The words carry no sign: -1500 reads "Seribu Lima
    // Ratus Rupiah".
    const QString kata = rupiah == 0 ? QStringLiteral("Nol") : _eja(besaran(rupiah)).simplified();
    return kata + QStringLiteral(" Rupiah");
}

QString rpKwitansi(qint64 rupiah)
{
    // Amounts are whole rupiah, so the decimals are a fixed text: 1500 gives "Rp. 1.500,00".
    return QStringLiteral("Rp. ") + kelompok(rupiah, u'.') + QStringLiteral(",00");
}

QString rpKoma(qint64 rupiah)
{
    return QStringLiteral("Rp. ") + kelompok(rupiah, u',');
}

QString tglKwitansi(const QDate &d)
{
    if (!d.isValid())
        return {};
    // The validity test above keeps the month within 1 to 12, and so the index inside the table.
    return dua(d.day()) + u'-' + QLatin1String(singkatan[d.month() - 1]) + u'-' + QString::number(d.year());
}

QString tglInggris(const QDate &d)
{
    if (!d.isValid())
        return {};
    return dua(d.day()) + u' ' + QLatin1String(singkatan[d.month() - 1]) + u' ' + QString::number(d.year());
}

QString tglPanjangKwitansi(const QDate &d)
{
    if (!d.isValid())
        return {};
    return QString::number(d.day()) + u' ' + QLatin1String(namaBulan[d.month() - 1]) + u' ' + QString::number(d.year());
}

QString _jamCetak(const QDateTime &t)
{
    if (!t.isValid())
        return {};
    const QDate d = t.date();
    const QTime j = t.time();
    return dua(d.day()) + u'/' + dua(d.month()) + u'/' + QString::number(d.year()) + u' ' + dua(j.hour()) + u':' +
           dua(j.minute()) + u':' + dua(j.second());
}

QString ymdKwitansi(const QDate &d)
{
    if (!d.isValid())
        return {};
    // The year is not padded here, unlike in ymd.
    return QString::number(d.year()) + u'-' + dua(d.month()) + u'-' + dua(d.day());
}

QString notedKwitansi(const QString &metode, const std::optional<QDate> &tanggalTransfer, const QDate &tanggal)
{
    const QString m = metode.trimmed().toUpper();
    QString tanda;
    // An empty method counts as a transfer. Transfer is tested before cash, so a text naming both
    // gives "TF"; an unknown method is printed in upper case.
    if (m.isEmpty() || m.contains(QLatin1String("TRANSFER")))
        tanda = QStringLiteral("TF");
    else if (m.contains(QLatin1String("CASH")) || m.contains(QLatin1String("TUNAI")))
        tanda = QStringLiteral("CASH");
    else
        tanda = m;
    // A transfer date that is present is used even when it is invalid, and nothing then follows
    // "TGL ".
    const QDate d = tanggalTransfer ? *tanggalTransfer : tanggal;
    QString tgl;
    // The remainder of a negative year is negative in C++; adding 100 and reducing again keeps the
    // result within 0 to 99, so -2 gives 98 and 2024 gives 24.
    if (d.isValid())
        tgl = dua(d.day()) + u'/' + dua(d.month()) + u'/' + dua(((d.year() % 100) + 100) % 100);
    return tanda + QStringLiteral(" TGL ") + tgl;
}

QString metodeKwitansi(const QString &metode)
{
    const QString t = metode.trimmed();
    if (t.isEmpty())
        return {};
    if (t.contains(QLatin1String("TRANSFER"), Qt::CaseInsensitive))
        return QStringLiteral("Bank Transfer");
    return judulKapital(t);
}

QString namaBankLengkap(const QString &bank)
{
    static const std::array<std::pair<const char *, const char *>, 7> daftar{{
        {"BTN", "Bank Tabungan Negara (BTN)"},
        {"BCA", "Bank Central Asia (BCA)"},
        {"BRI", "Bank Rakyat Indonesia (BRI)"},
        {"BNI", "Bank Negara Indonesia (BNI)"},
        {"MANDIRI", "Bank Mandiri"},
        {"BSI", "Bank Syariah Indonesia (BSI)"},
        {"BJB", "Bank BJB"},
    }};
    const QString t = bank.trimmed();
    const QString besar = t.toUpper();
    for (const auto &[kode, nama] : daftar) {
        const QLatin1String k(kode);
        // The code must be the whole text or be followed by a blank: "btn syariah" matches BTN,
        // "BTNX" does not and is returned as typed.
        if (besar == k || besar.startsWith(k + u' '))
            return QString::fromLatin1(nama);
    }
    return t;
}

QString kotaKuitansi(const QString &kota)
{
    // The blank after the prefix is required, so "Kab. Bogor" becomes "Bogor" while "Kotabaru"
    // stays whole.
    static const QRegularExpression awalan(QStringLiteral(R"(^(kota|kabupaten|kab)\.?\s+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString t = kota.trimmed();
    t.remove(awalan);
    return judulKapital(t);
}

QString nomorRekening(const QString &nomor)
{
    return rekening(nomor, {5, 2, 2, 6, 1});
}

QString nomorRekeningBtn(const QString &nomor)
{
    return rekening(nomor, {5, 2, 2, 7});
}

BagianBlok pecahBlok(const QString &blok)
{
    // Cut at the last hyphen, so "A-B-3" gives "A-B" and "3". A hyphen in first place does not
    // split, which keeps the first part from being empty in "-5".
    const qsizetype i = blok.lastIndexOf(u'-');
    if (i >= 1)
        return {blok.left(i).trimmed(), blok.mid(i + 1).trimmed()};
    return {blok.trimmed(), QString()};
}

QString gunaPembayaran(const QString &jenis, const QString &tipe, const QString &unit, const QString &nama)
{
    QStringList bagian;
    // Only an empty jenis gets the default word; one made of blanks is left out like any other
    // blank part. Parts that stay are joined untrimmed.
    for (const QString &b : {jenis.isEmpty() ? QStringLiteral("PEMBAYARAN") : jenis, tipe, unit}) {
        if (!b.trimmed().isEmpty())
            bagian.append(b);
    }
    QString hasil = bagian.join(QStringLiteral(" - "));
    if (!nama.isEmpty())
        hasil += QStringLiteral(" a/n ") + nama;
    return hasil;
}

QString _l1(const QString &s)
{
    QString hasil;
    hasil.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // Codes up to 255 are the Latin-1 range and pass unchanged, so "é" stays and "€5" becomes
        // "?5".
        if (c.unicode() <= 255) {
            hasil += c;
            continue;
        }
        // A surrogate pair is one character and gives one "?".
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
            ++i;
        hasil += u'?';
    }
    return hasil;
}

QString namaFileKwitansi(const QString &nomor)
{
    // These characters are not allowed in Windows file names. A run of them becomes a single "_":
    // "KW/01//24" gives "KW_01_24".
    static const QRegularExpression terlarang(QStringLiteral(R"([\\/:*?"<>|]+)"));
    QString n = nomor;
    n.replace(terlarang, QStringLiteral("_"));
    return QStringLiteral("Kuitansi No _ ") + n + QStringLiteral(".pdf");
}

} // namespace lotwise
