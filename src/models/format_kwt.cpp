/*
 * Builds receipt numbers from a pattern with placeholders and reads them back. susun() fills the
 * pattern for one number and date, while _regex() turns the same pattern into an expression that
 * urai() and berikut() use to take numbers apart and count on. cekNomorKwt() brings both
 * directions together to judge a number before printing. The pattern, code and digit count come
 * from saved settings when there are any, else from the project, and AturKwt converts those
 * settings to and from JSON.
 */
#include "models/format_kwt.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

#include "build_config.h"
#include "models/baris.h"
#include "utils/format.h"
#include "utils/json.h"

namespace lotwise {

namespace {

QString polaLengkap()
{
    return QStringLiteral("{NO}/KWT-{KODE}/{BLN}/{TH}");
}

// A running number longer than this, leading zeros aside, is not counted: one more still fits
// in qint64.
constexpr int digitPenghitungMaks = 18;

// Accepts only ASCII 0 to 9, the same digits the expression in _regex() captures; an empty text is
// not a number.
bool hanyaAngka(QStringView s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Pads but never cuts: with 5 digits "123" becomes "00123" and "123456" stays as it is.
QString padKiri(const QString &angka, int digit)
{
    return angka.size() >= digit ? angka : QString(digit - angka.size(), u'0') + angka;
}

// The parts of the transaction date that a pattern can hold; all empty for an invalid date.
struct BagianTanggal {
    QString bln;   // Roman month
    QString bulan; // two-digit month
    QString tahun; // the year, unpadded
    QString th;    // the year modulo 100, two digits
};

BagianTanggal bagianTanggal(const QDate &d)
{
    static const QStringList romawi{QStringLiteral("I"),   QStringLiteral("II"),   QStringLiteral("III"),
                                    QStringLiteral("IV"),  QStringLiteral("V"),    QStringLiteral("VI"),
                                    QStringLiteral("VII"), QStringLiteral("VIII"), QStringLiteral("IX"),
                                    QStringLiteral("X"),   QStringLiteral("XI"),   QStringLiteral("XII")};
    if (!d.isValid())
        return {};
    // The remainder of a negative year is negative in C++, so 100 is added and the remainder taken
    // again: 2024 gives 24, and -1 gives -1, then 99.
    const int th = ((d.year() % 100) + 100) % 100;
    // The values follow the order of the struct's fields. The month is 1 to 12 here because
    // invalid dates have already returned.
    return {romawi.at(d.month() - 1), pad2(d.month()), QString::number(d.year()), pad2(th)};
}

// The running number of a "NO" part: nothing when it is not digits or too long to count on.
std::optional<qint64> bacaPenghitung(const QString &no)
{
    if (!hanyaAngka(no))
        return std::nullopt;
    // Skips leading zeros but stops at the last character, so "000" still reads as 0. Zeros do not
    // count towards the length limit.
    qsizetype awal = 0;
    while (awal < no.size() - 1 && no.at(awal) == u'0')
        ++awal;
    if (no.size() - awal > digitPenghitungMaks)
        return std::nullopt;
    bool ok = false;
    const qint64 n = QStringView(no).mid(awal).toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Literal text for the expression. Qt writes a NUL character as "\0", which a following digit
// would turn into an octal escape of another character; it is written "\x{0}" here.
QString literal(const QString &teks)
{
    const QStringList bagian = teks.split(QChar(u'\0'));
    QStringList hasil;
    hasil.reserve(bagian.size());
    for (const QString &b : bagian)
        hasil.append(QRegularExpression::escape(b));
    return hasil.join(QStringLiteral("\\x{0}"));
}

} // namespace

// The expression that reads numbers of a pattern back, and the names of its groups in order.
struct FormatKwt::Pencocok {
    QRegularExpression regex;
    // Entry i belongs to capture group i + 1, since group 0 is the whole match.
    QStringList nama;
};

// Full pattern without a code, so dikenal() is false and susun() only pads the number.
FormatKwt::FormatKwt()
    : FormatKwt(QString(), polaLengkap(), 5)
{
}

FormatKwt::FormatKwt(QString kode, QString pola, int digit)
    : _kode(std::move(kode))
    , _pola(std::move(pola))
    , _digit(std::clamp(digit, 1, 10))
{
}

const FormatKwt &FormatKwt::bawaan()
{
    static const FormatKwt f;
    return f;
}

// Saved settings win over the project's defaults, except that an empty saved code falls back to
// the project's letters. The saved pattern is taken as it stands.
FormatKwt FormatKwt::dari(const std::optional<Proyek> &proyek, const std::optional<AturKwt> &setelan)
{
    const QString kode = setelan && !setelan->kode.isEmpty() ? setelan->kode : kodeBawaan(proyek);
    const QString pola = setelan ? setelan->pola : polaBawaan(proyek);
    return FormatKwt(kode, pola, setelan ? setelan->digit : 5);
}

QString FormatKwt::kodeBawaan(const std::optional<Proyek> &proyek)
{
    if (!proyek)
        return {};
    const QString &kode = proyek->kode;
    // Takes the leading ASCII letters only: "abc12" gives "ABC", and a code that starts with a
    // digit gives an empty text.
    qsizetype n = 0;
    while (n < kode.size() &&
           ((kode.at(n) >= u'A' && kode.at(n) <= u'Z') || (kode.at(n) >= u'a' && kode.at(n) <= u'z')))
        ++n;
    return kode.left(n).toUpper();
}

QString FormatKwt::polaBawaan(const std::optional<Proyek> &proyek)
{
    const QString nama = proyek ? proyek->nama.toUpper() : QString();
    const auto memuat = [&](const char *kata) {
        const QString k = QString::fromUtf8(kata).toUpper();
        // An empty word must not count, because contains() with an empty text is true for every
        // name and would give all projects the bare number.
        return !k.isEmpty() && nama.contains(k);
    };
    if (kodeBawaan(proyek) == QLatin1String("KWL") || memuat(bangun::kwtPolosA) || memuat(bangun::kwtPolosB))
        return QStringLiteral("{NO}");
    return polaLengkap();
}

bool FormatKwt::dikenal() const
{
    // A pattern that asks for a code cannot be filled without one. A pattern without {KODE} is
    // usable even when the code is empty.
    return !(_pola.contains(QLatin1String("{KODE}")) && _kode.isEmpty());
}

// With code ABC, 5 digits and the full pattern, "123" on a day in March 2024 becomes
// "00123/KWT-ABC/III/24". An invalid date leaves its parts empty.
QString FormatKwt::susun(const QString &teks, const QDate &tanggal) const
{
    const QString t = teks.trimmed();
    if (t.isEmpty())
        return {};
    // Text that is not purely digits is taken as a finished number and returned trimmed, so a
    // complete number is not wrapped in the pattern a second time.
    if (!hanyaAngka(t))
        return t;
    const QString no = padKiri(t, _digit);
    if (!dikenal())
        return no;
    const BagianTanggal b = bagianTanggal(tanggal);
    QString hasil = _pola;
    hasil.replace(QLatin1String("{NO}"), no);
    hasil.replace(QLatin1String("{KODE}"), _kode);
    hasil.replace(QLatin1String("{BLN}"), b.bln);
    hasil.replace(QLatin1String("{BULAN}"), b.bulan);
    hasil.replace(QLatin1String("{TAHUN}"), b.tahun);
    hasil.replace(QLatin1String("{TH}"), b.th);
    return hasil;
}

// Walks the placeholders from left to right, copying the text between them as literals. With code
// ABC the full pattern becomes, escapes aside, ^([0-9]+)/KWT-ABC/([IVXLC]+)/([0-9]{2})$.
FormatKwt::Pencocok FormatKwt::_regex() const
{
    static const QRegularExpression tempat(QStringLiteral(R"(\{(NO|KODE|BLN|BULAN|TH|TAHUN)\})"));
    Pencocok p;
    QString ekspresi = QStringLiteral("^");
    qsizetype sampai = 0;
    QRegularExpressionMatchIterator it = tempat.globalMatch(_pola);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        ekspresi += literal(_pola.mid(sampai, m.capturedStart() - sampai));
        sampai = m.capturedEnd();
        const QString nama = m.captured(1);
        // The code is matched as plain text and has no capture group. It must not be added to the
        // names either, or every later name would point at the wrong group.
        if (nama == QLatin1String("KODE")) {
            ekspresi += literal(_kode);
            continue;
        }
        if (nama == QLatin1String("NO"))
            ekspresi += QStringLiteral("([0-9]+)");
        else if (nama == QLatin1String("BLN"))
            ekspresi += QStringLiteral("([IVXLC]+)");
        else if (nama == QLatin1String("TAHUN"))
            ekspresi += QStringLiteral("([0-9]{4})");
        else
            ekspresi += QStringLiteral("([0-9]{2})");
        p.nama.append(nama);
    }
    // The text after the last placeholder completes the expression, and the anchors make it cover
    // the whole number. Case is ignored, so "iii" passes as a month and callers that compare
    // captured text must fold its case.
    ekspresi += literal(_pola.mid(sampai)) + QStringLiteral("$");
    p.regex = QRegularExpression(ekspresi, QRegularExpression::CaseInsensitiveOption);
    return p;
}

std::optional<QMap<QString, QString>> FormatKwt::urai(const QString &nomor) const
{
    const Pencocok p = _regex();
    const QRegularExpressionMatch m = p.regex.match(nomor.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    QMap<QString, QString> bagian;
    // When a pattern holds the same placeholder twice, the later value replaces the earlier one.
    for (qsizetype i = 0; i < p.nama.size(); ++i)
        bagian.insert(p.nama.at(i), m.captured(int(i + 1)));
    return bagian;
}

std::optional<NomorBerikut> FormatKwt::berikut(const QStringList &dipakai) const
{
    const Pencocok p = _regex();
    // Uses the last {NO}, the same one whose value urai() keeps. Without any there is nothing to
    // count.
    const qsizetype posisiNo = p.nama.lastIndexOf(QStringLiteral("NO"));
    if (posisiNo < 0)
        return std::nullopt;
    std::optional<qint64> tertinggi;
    QString terakhir;
    for (const QString &nomor : dipakai) {
        const QString t = nomor.trimmed();
        const QRegularExpressionMatch m = p.regex.match(t);
        if (!m.hasMatch())
            continue;
        const std::optional<qint64> n = bacaPenghitung(m.captured(int(posisiNo + 1)));
        // Compares the running number alone, across all months and years. After
        // "00012/KWT-ABC/I/24" and "00009/KWT-ABC/III/24" the highest is 12, so the next is
        // "00013". On a tie the first number found stays as the reference.
        if (n && (!tertinggi || *n > *tertinggi)) {
            tertinggi = n;
            terakhir = t;
        }
    }
    // No readable number gives no suggestion, rather than a count starting at 1.
    if (!tertinggi)
        return std::nullopt;
    return NomorBerikut{padKiri(QString::number(*tertinggi + 1), _digit), terakhir};
}

const CekKwt &CekKwt::sesuai()
{
    static const CekKwt c{TingkatCekKwt::ok,
                          QStringLiteral("Nomor sesuai format & tidak dipakai transaksi lain (6 bulan terakhir).")};
    return c;
}

QList<CekKwt> cekNomorKwt(const QString &tersimpan, const std::optional<FormatKwt> &format, const QString &nomor,
                          const QList<NomorDipakai> &dipakai, const QDate &tanggal, const QString &nomorTransaksi)
{
    const QString no = nomor.trimmed();
    // Without a number there is nothing to compare, so this warning is the only result.
    if (no.isEmpty()) {
        QString teks = QStringLiteral("Transaksi ini belum punya nomor kwitansi — cetakan memakai nomor bukti");
        if (!nomorTransaksi.isEmpty())
            teks += u' ' + nomorTransaksi;
        return {{TingkatCekKwt::peringatan, teks + u'.'}};
    }
    QList<CekKwt> hasil;

    // The format check is skipped when the pattern cannot be filled; the checks for reuse and for
    // the stored number still run.
    if (format && format->dikenal()) {
        if (const std::optional<QMap<QString, QString>> bagian = format->urai(no)) {
            const BagianTanggal b = bagianTanggal(tanggal);
            // Fixes the order in which differences are reported. For "00123/KWT-ABC/II/24" on a
            // day in March 2024 the year agrees and the month does not, so the message sets II
            // against III.
            const std::pair<QString, QString> urutan[] = {{QStringLiteral("BLN"), b.bln},
                                                          {QStringLiteral("BULAN"), b.bulan},
                                                          {QStringLiteral("TH"), b.th},
                                                          {QStringLiteral("TAHUN"), b.tahun}};
            QStringList diNomor, diTanggal;
            for (const auto &[nama, nilai] : urutan) {
                const auto ada = bagian->constFind(nama);
                // Placeholders absent from the pattern are passed over. The captured text is
                // upper-cased because the expression also accepts lower-case months.
                if (ada != bagian->cend() && ada->toUpper() != nilai) {
                    diNomor.append(*ada);
                    diTanggal.append(nilai);
                }
            }
            if (!diNomor.isEmpty())
                hasil.append({TingkatCekKwt::info, QStringLiteral("Bulan/tahun di nomor (") + diNomor.join(u'/') +
                                                       QStringLiteral(") beda dengan tanggal transaksi (") +
                                                       diTanggal.join(u'/') + QStringLiteral(").")});
        } else {
            hasil.append({TingkatCekKwt::peringatan, QStringLiteral("Format tidak sesuai proyek ini (seharusnya ") +
                                                         format->susun(QStringLiteral("123"), tanggal) +
                                                         QStringLiteral(").")});
        }
    }

    const QString noBesar = no.toUpper();
    QStringList lain;
    QSet<QString> sudah;
    for (const NomorDipakai &d : dipakai) {
        // The transaction itself is no conflict, case and outer blanks are ignored, and a
        // transaction listed several times is reported once.
        if (d.transaksi != nomorTransaksi && d.kuitansi.trimmed().toUpper() == noBesar &&
            !sudah.contains(d.transaksi)) {
            sudah.insert(d.transaksi);
            lain.append(d.transaksi);
        }
    }
    if (!lain.isEmpty()) {
        QString teks =
            QStringLiteral("Nomor ini sudah dipakai transaksi lain: ") + lain.mid(0, 3).join(QStringLiteral(", "));
        // Five conflicts name the first three and add "(+2)".
        if (lain.size() > 3)
            teks += QStringLiteral(" (+") + QString::number(lain.size() - 3) + u')';
        hasil.append({TingkatCekKwt::bahaya, teks + u'.'});
    }

    const QString simpan = tersimpan.trimmed();
    // Unlike the reuse check, this one respects case, so a number that differs from the stored one
    // only in case still gets the note.
    if (no != simpan)
        hasil.append({TingkatCekKwt::info,
                      simpan.isEmpty()
                          ? QStringLiteral("Hanya untuk cetakan ini — di Kavera nomor kwitansinya masih kosong.")
                          : QStringLiteral("Hanya untuk cetakan ini — di Kavera tetap ") + simpan + u'.'});

    // Only warnings and dangers hold back the confirmation. Info notes do not, so a number whose
    // month differs can still have the confirmation placed first in the list.
    const bool berat = std::any_of(hasil.cbegin(), hasil.cend(), [](const CekKwt &c) {
        return c.tingkat == TingkatCekKwt::peringatan || c.tingkat == TingkatCekKwt::bahaya;
    });
    if (!berat)
        hasil.prepend(CekKwt::sesuai());
    return hasil;
}

namespace {

// A whole number from a value's text form ("7", " 7 ", "7.0"); nothing otherwise.
std::optional<qint64> bulat(const boost::json::value *v)
{
    const QString t = baca::s(v);
    bool ok = false;
    // Tried first because it keeps every digit of a large whole number; the route through double
    // is for forms such as "7.0".
    const qint64 n = t.toLongLong(&ok);
    if (ok)
        return n;
    const double d = t.toDouble(&ok);
    // Refuses fractions and non-finite values. The bound lies below 2^53, where a double still
    // holds every whole number exactly, so the cast loses nothing.
    if (ok && std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.0e15)
        return static_cast<qint64>(d);
    return std::nullopt;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// AturKwt

boost::json::object AturKwt::toJson() const
{
    boost::json::object o;
    o["pola"] = json::keString(pola);
    o["digit"] = digit;
    // An empty code is left out of the object; FormatKwt::dari() takes the project's letters for
    // an empty one.
    if (!kode.isEmpty())
        o["kode"] = json::keString(kode);
    return o;
}

std::optional<AturKwt> AturKwt::dariJson(const boost::json::value &v)
{
    if (!v.is_object())
        return std::nullopt;
    const boost::json::object &o = v.get_object();
    AturKwt a;
    a.pola = baca::s(o, "pola");
    // A pattern without the running number rejects the whole setting, since berikut() could not
    // count on it and susun() would give different numbers the same text.
    if (!a.pola.contains(QLatin1String("{NO}")))
        return std::nullopt;
    const qint64 d = bulat(o.if_contains("digit")).value_or(5);
    // Clamped before narrowing to int, so a huge value cannot wrap: 0 becomes 1 and 25 becomes 10.
    // A missing or fractional value has already become 5.
    a.digit = int(std::clamp<qint64>(d, 1, 10));
    a.kode = baca::s(o, "kode").toUpper();
    return a;
}

} // namespace lotwise
