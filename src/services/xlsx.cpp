#include "services/xlsx.h"

#include <QBuffer>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <zlib.h>

#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>

namespace lotwise {

namespace xlsx {
const QString kPesanBukanXlsx =
    QStringLiteral("File bukan Excel .xlsx (file .xls lama: simpan ulang sebagai .xlsx dulu).");
const QString kPesanTanpaWorkbook = QStringLiteral("File Excel tidak valid (workbook tidak ditemukan).");
const QString kPesanTerlaluBesar =
    QStringLiteral("File Excel terlalu besar (lebih dari 1.048.576 baris, 16.384 kolom atau 64 MB per bagian).");
} // namespace xlsx

namespace {

const QString kDeklarasi = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)");
const QString kNsTipe = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
const QString kNsRelPaket = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kNsUtama = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kNsRelDok = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

const QString kGaya = QStringLiteral(
    R"(<numFmts count="1"><numFmt numFmtId="164" formatCode="dd/mm/yyyy"/></numFmts>)"
    R"(<fonts count="2"><font><sz val="11"/><name val="Calibri"/></font><font><b/><sz val="11"/><name val="Calibri"/></font></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="3"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
    R"(<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/>)"
    R"(<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/></cellXfs>)"
    R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles></styleSheet>)");

const QDate kDasarSerial(1899, 12, 30);

// The format's own escape of a UTF-16 unit in text: _xHHHH_.
const QRegularExpression &reEscapeX()
{
    static const QRegularExpression re(QStringLiteral("_x([0-9a-fA-F]{4})_"));
    return re;
}

// Characters no XML part may carry: C0 controls but tab, line feed and carriage return, the
// two non-characters U+FFFE and U+FFFF, and halves of surrogate pairs standing alone.
QString bersihkan(const QString &teks)
{
    QString hasil;
    hasil.reserve(teks.size());
    const qsizetype n = teks.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = teks.at(i).unicode();
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            continue;
        if (c == 0xFFFE || c == 0xFFFF)
            continue;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < n && QChar::isLowSurrogate(teks.at(i + 1).unicode())) {
                hasil.append(teks.at(i));
                hasil.append(teks.at(i + 1));
                ++i;
            }
            continue;
        }
        if (QChar::isLowSurrogate(c))
            continue;
        hasil.append(QChar(c));
    }
    return hasil;
}

// The first n UTF-16 units of a text, one fewer when the cut would split a surrogate pair.
QString potong(const QString &teks, qsizetype n)
{
    if (teks.size() <= n)
        return teks;
    if (n > 0 && teks.at(n - 1).isHighSurrogate())
        --n;
    return teks.left(n);
}

QString teksNilai(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return v.toString();
}

bool bulat(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool pecahan(const QVariant &v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// Column letters of the first columns, made once.
const QList<QByteArray> &hurufKolom()
{
    static const QList<QByteArray> h = [] {
        QList<QByteArray> daftar;
        for (int c = 0; c < 64; ++c)
            daftar.append(xlsx::kolom(c).toLatin1());
        return daftar;
    }();
    return h;
}

void tambahRef(QByteArray &xml, int r, int c)
{
    if (c < hurufKolom().size())
        xml += hurufKolom().at(c);
    else
        xml += xlsx::kolom(c).toLatin1();
    xml += QByteArray::number(r + 1);
}

void sel(QByteArray &xml, int r, int c, const QVariant &nilai, bool tebal)
{
    if (!nilai.isValid() || nilai.isNull())
        return;
    if (bulat(nilai)) {
        xml += "<c r=\"";
        tambahRef(xml, r, c);
        xml += "\"><v>";
        xml += nilai.typeId() == QMetaType::ULongLong || nilai.typeId() == QMetaType::ULong
                   ? QByteArray::number(nilai.toULongLong())
                   : QByteArray::number(nilai.toLongLong());
        xml += "</v></c>";
        return;
    }
    if (pecahan(nilai)) {
        // NaN and infinity are no spreadsheet number: such a value leaves its cell empty rather
        // than a number cell a spreadsheet program refuses to open.
        if (!std::isfinite(nilai.toDouble()))
            return;
        xml += "<c r=\"";
        tambahRef(xml, r, c);
        xml += "\"><v>";
        xml += xlsx::angka(nilai.toDouble()).toLatin1();
        xml += "</v></c>";
        return;
    }
    if (nilai.typeId() == QMetaType::QDateTime || nilai.typeId() == QMetaType::QDate) {
        const QDate d = nilai.typeId() == QMetaType::QDate ? nilai.toDate() : nilai.value<QDateTime>().date();
        if (!d.isValid())
            return;
        xml += "<c r=\"";
        tambahRef(xml, r, c);
        xml += "\" s=\"2\"><v>";
        xml += QByteArray::number(kDasarSerial.daysTo(d));
        xml += "</v></c>";
        return;
    }
    const QString teks = teksNilai(nilai);
    if (teks.isEmpty())
        return;
    xml += "<c r=\"";
    tambahRef(xml, r, c);
    xml += tebal ? "\" t=\"inlineStr\" s=\"1\"><is><t xml:space=\"preserve\">"
                 : "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">";
    // A text that holds the look of the format's _xHHHH_ escape keeps it: its underscore is
    // written as _x005F_, so that the reader gives the text back as it was.
    QString isi = xlsx::esc(teks);
    if (isi.contains(u"_x"))
        isi.replace(reEscapeX(), QStringLiteral("_x005F_x\\1_"));
    xml += isi.toUtf8();
    xml += "</t></is></c>";
}

// One worksheet's XML, built in one growing buffer of UTF-8.
QByteArray isiSheet(const LembarXlsx &l)
{
    QByteArray xml;
    xml.reserve(512 + l.baris.size() * 96);
    xml += kDeklarasi.toUtf8();
    xml += "<worksheet xmlns=\"" + kNsUtama.toUtf8() + "\">";
    xml += "<sheetViews><sheetView workbookViewId=\"0\"><pane ySplit=\"1\" topLeftCell=\"A2\" "
           "activePane=\"bottomLeft\" state=\"frozen\"/></sheetView></sheetViews>";
    xml += "<cols>";
    for (qsizetype i = 0; i < l.lebar.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        xml += "<col min=\"" + n + "\" max=\"" + n + "\" width=\"" + xlsx::angka(l.lebar.at(i)).toLatin1() +
               "\" customWidth=\"1\"/>";
    }
    xml += "</cols><sheetData><row r=\"1\">";
    for (qsizetype c = 0; c < l.judul.size(); ++c)
        sel(xml, 0, int(c), QVariant(l.judul.at(c)), true);
    xml += "</row>";
    for (qsizetype k = 0; k < l.baris.size(); ++k) {
        xml += "<row r=\"";
        xml += QByteArray::number(k + 2);
        xml += "\">";
        const QList<QVariant> &baris = l.baris.at(k);
        for (qsizetype c = 0; c < baris.size(); ++c)
            sel(xml, int(k + 1), int(c), baris.at(c), false);
        xml += "</row>";
    }
    xml += "</sheetData></worksheet>";
    return xml;
}

void tulisEntri(QuaZip &zip, const QString &nama, const QByteArray &isi)
{
    QuaZipNewInfo info(nama);
    info.dateTime = QDateTime(QDate(1980, 1, 1), QTime(0, 0));
    info.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    QuaZipFile f(&zip);
    // The fastest Deflate: it halves the time of a large sheet for a quarter more bytes.
    if (!f.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, Z_BEST_SPEED) || f.write(isi) != isi.size())
        throw std::runtime_error("zip: entri tidak dapat ditulis");
    f.close();
    if (f.getZipError() != ZIP_OK)
        throw std::runtime_error("zip: entri tidak dapat ditulis");
}

// ---- reading ----

const QRegularExpression &reSi()
{
    // An empty string may be written <si/>: it keeps its place in the list.
    static const QRegularExpression re(QStringLiteral("<si(?:\\s[^>]*?)?(?:/>|>(.*?)</si>)"),
                                       QRegularExpression::DotMatchesEverythingOption);
    return re;
}
const QRegularExpression &reT()
{
    static const QRegularExpression re(QStringLiteral("<t(?:\\s[^>]*)?>(.*?)</t>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    return re;
}
// Phonetic runs: a reading aid shown above the text, not part of it.
const QRegularExpression &reRph()
{
    static const QRegularExpression re(QStringLiteral("<rPh\\b[^>]*?(?:/>|>.*?</rPh>)"),
                                       QRegularExpression::DotMatchesEverythingOption);
    return re;
}
const QRegularExpression &reRow()
{
    static const QRegularExpression re(QStringLiteral("<row\\b([^>]*?)(?:/>|>(.*?)</row>)"),
                                       QRegularExpression::DotMatchesEverythingOption);
    return re;
}
const QRegularExpression &reCell()
{
    static const QRegularExpression re(QStringLiteral("<c\\b([^>]*?)(?:/>|>(.*?)</c>)"),
                                       QRegularExpression::DotMatchesEverythingOption);
    return re;
}
const QRegularExpression &reNoBaris()
{
    static const QRegularExpression re(QStringLiteral("\\br=(?:\"(\\d+)\"|'(\\d+)')"));
    return re;
}
const QRegularExpression &reKolomSel()
{
    static const QRegularExpression re(QStringLiteral("\\br=(?:\"([A-Z]+)\\d*\"|'([A-Z]+)\\d*')"));
    return re;
}
const QRegularExpression &reTipe()
{
    static const QRegularExpression re(QStringLiteral("\\bt=(?:\"([^\"]*)\"|'([^']*)')"));
    return re;
}
const QRegularExpression &reF()
{
    static const QRegularExpression re(QStringLiteral("<f\\b"));
    return re;
}
const QRegularExpression &reV()
{
    static const QRegularExpression re(QStringLiteral("<v>(.*?)</v>"), QRegularExpression::DotMatchesEverythingOption);
    return re;
}
const QRegularExpression &reRel()
{
    static const QRegularExpression re(QStringLiteral("<Relationship\\b[^>]*>"));
    return re;
}
const QRegularExpression &reId()
{
    static const QRegularExpression re(QStringLiteral("\\bId=(?:\"([^\"]*)\"|'([^']*)')"));
    return re;
}
const QRegularExpression &reTarget()
{
    static const QRegularExpression re(QStringLiteral("\\bTarget=(?:\"([^\"]*)\"|'([^']*)')"));
    return re;
}
const QRegularExpression &reSheet()
{
    static const QRegularExpression re(QStringLiteral("<sheet\\b[^>]*>"));
    return re;
}
const QRegularExpression &reNama()
{
    static const QRegularExpression re(QStringLiteral("\\bname=(?:\"([^\"]*)\"|'([^']*)')"));
    return re;
}
const QRegularExpression &reRid()
{
    static const QRegularExpression re(QStringLiteral("\\br:id=(?:\"([^\"]*)\"|'([^']*)')"));
    return re;
}
const QRegularExpression &reRujukan()
{
    static const QRegularExpression re(QStringLiteral("&#(x?)([0-9a-fA-F]+);"));
    return re;
}

// The value of an attribute pattern's match, in double or single quotes.
QString nilai(const QRegularExpressionMatch &m)
{
    return m.capturedStart(1) >= 0 ? m.captured(1) : m.captured(2);
}
QStringView nilaiView(const QRegularExpressionMatch &m)
{
    return m.capturedStart(1) >= 0 ? m.capturedView(1) : m.capturedView(2);
}

// _xHHHH_ escapes resolved in one pass, so that _x005F_ (the underscore) starts no other.
QString tanpaEscapeX(const QString &teks)
{
    if (!teks.contains(u"_x"))
        return teks;
    QString hasil;
    qsizetype dari = 0;
    QRegularExpressionMatchIterator it = reEscapeX().globalMatch(teks);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        hasil += QStringView(teks).mid(dari, m.capturedStart(0) - dari);
        hasil += QChar(char16_t(m.capturedView(1).toUInt(nullptr, 16)));
        dari = m.capturedEnd(0);
    }
    hasil += QStringView(teks).mid(dari);
    return hasil;
}

class ArsipBaca {
public:
    explicit ArsipBaca(const QByteArray &bytes)
        : _bytes(bytes)
        , _buffer(&_bytes)
        , _zip(&_buffer)
    {
        if (!_zip.open(QuaZip::mdUnzip))
            throw XlsxTidakTerbaca(xlsx::kPesanBukanXlsx);
        for (bool ada = _zip.goToFirstFile(); ada; ada = _zip.goToNextFile())
            _nama.insert(_zip.getCurrentFileName());
        if (_zip.getZipError() != UNZ_OK)
            throw XlsxTidakTerbaca(xlsx::kPesanBukanXlsx);
    }

    bool ada(const QString &nama) const { return _nama.contains(nama); }

    // The entry's text (UTF-8, malformed sequences replaced), read up to the bounds.
    QString teks(const QString &nama)
    {
        if (!_zip.setCurrentFile(nama, QuaZip::csSensitive))
            throw std::runtime_error(QStringLiteral("Entri %1 tidak dapat dibuka.").arg(nama).toStdString());
        QuaZipFile f(&_zip);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("Entri %1 rusak.").arg(nama).toStdString());
        QByteArray isi;
        QByteArray potongan;
        while (!(potongan = f.read(1 << 16)).isEmpty()) {
            if (isi.size() + potongan.size() > xlsx::kBagianMaks || _dibaca + potongan.size() > xlsx::kTotalMaks)
                throw XlsxTidakTerbaca(xlsx::kPesanTerlaluBesar);
            _dibaca += potongan.size();
            isi += potongan;
        }
        const bool baik = f.getZipError() == UNZ_OK;
        f.close(); // checks the entry's CRC
        if (!baik || f.getZipError() != UNZ_OK)
            throw std::runtime_error(QStringLiteral("Entri %1 rusak.").arg(nama).toStdString());
        return QString::fromUtf8(isi);
    }

private:
    QByteArray _bytes;
    QBuffer _buffer;
    QuaZip _zip;
    QSet<QString> _nama;
    qint64 _dibaca = 0;
};

QString cari(const QRegularExpression &re, const QString &teks)
{
    const QRegularExpressionMatch m = re.match(teks);
    return m.hasMatch() ? nilai(m) : QString();
}

// The text of a string item: its t elements joined, phonetic runs left out, each resolved.
QString gabungT(const QString &isi)
{
    QString tanpaRph = isi;
    if (isi.contains(u"<rPh"))
        tanpaRph.remove(reRph());
    QString hasil;
    QRegularExpressionMatchIterator it = reT().globalMatch(tanpaRph);
    while (it.hasNext())
        hasil += tanpaEscapeX(xlsx::unesc(it.next().captured(1)));
    return hasil;
}

// Letters read as bijective base 26 with A = 0; nullopt past the column bound.
std::optional<int> nomorKolom(QStringView huruf)
{
    qint64 n = 0;
    for (const QChar h : huruf) {
        n = n * 26 + (h.unicode() - u'A' + 1);
        if (n > xlsx::kKolomMaks)
            return std::nullopt;
    }
    return int(n - 1);
}

SheetTerbaca bacaSheet(const QString &nama, const QString &xml, const QStringList &bersama, qint64 &sel)
{
    std::map<int, QStringList> baris;
    std::map<int, QList<int>> rumus;
    qint64 noBaris = 0;
    QRegularExpressionMatchIterator itRow = reRow().globalMatch(xml);
    while (itRow.hasNext()) {
        const QRegularExpressionMatch row = itRow.next();
        const QString atribut = row.captured(1);
        const QRegularExpressionMatch r = reNoBaris().match(atribut);
        bool terbaca = false;
        qint64 no = 0;
        if (r.hasMatch()) {
            QStringView digit = nilaiView(r);
            while (digit.size() > 1 && digit.front() == u'0')
                digit = digit.mid(1);
            if (digit.size() > 9)
                throw XlsxTidakTerbaca(xlsx::kPesanTerlaluBesar);
            no = digit.toLongLong(&terbaca);
        }
        noBaris = terbaca ? no : noBaris + 1;
        if (noBaris > xlsx::kBarisMaks)
            throw XlsxTidakTerbaca(xlsx::kPesanTerlaluBesar);
        if (row.capturedStart(2) < 0)
            continue; // self-closing: only the numbering moves
        const int b = int(noBaris);
        if (auto lama = baris.find(b); lama != baris.end()) {
            sel -= lama->second.size();
            baris.erase(lama);
        }
        rumus.erase(b);
        QStringList isiBaris;
        bool adaSel = false;
        int c = -1;
        QRegularExpressionMatchIterator itSel = reCell().globalMatch(row.capturedView(2));
        while (itSel.hasNext()) {
            const QRegularExpressionMatch m = itSel.next();
            const QString atrSel = m.captured(1);
            const QRegularExpressionMatch k = reKolomSel().match(atrSel);
            if (k.hasMatch()) {
                const std::optional<int> n = nomorKolom(nilaiView(k));
                if (!n)
                    throw XlsxTidakTerbaca(xlsx::kPesanTerlaluBesar);
                c = *n;
            } else {
                ++c;
            }
            if (c >= xlsx::kKolomMaks)
                throw XlsxTidakTerbaca(xlsx::kPesanTerlaluBesar);
            const QString tipe = cari(reTipe(), atrSel);
            const QString isi = m.captured(2);
            const QRegularExpressionMatch v = reV().match(isi);
            QString teks;
            if (tipe == u"s") {
                bool ok = false;
                const qint64 i = v.hasMatch() ? v.capturedView(1).trimmed().toLongLong(&ok) : 0;
                if (ok && i >= 0 && i < bersama.size())
                    teks = bersama.at(i);
            } else if (tipe == u"inlineStr") {
                teks = gabungT(isi);
            } else if (v.hasMatch()) {
                teks = xlsx::unesc(v.captured(1));
            } else if (reF().match(isi).hasMatch()) {
                rumus[b].append(c);
            }
            if (c >= isiBaris.size()) {
                const qsizetype tambah = c + 1 - isiBaris.size();
                sel += tambah;
                if (sel > xlsx::kSelMaks)
                    throw XlsxTidakTerbaca(xlsx::kPesanTerlaluBesar);
                isiBaris.resize(c + 1);
            }
            isiBaris[c] = teks.trimmed();
            adaSel = true;
        }
        if (adaSel)
            baris.emplace(b, std::move(isiBaris));
    }
    SheetTerbaca hasil;
    hasil.nama = nama;
    for (const auto &[b, kolom] : rumus)
        if (b >= 1)
            for (const int c : kolom)
                hasil.rumusTanpaNilai.append({b - 1, c});
    if (baris.empty())
        return hasil;
    const int tertinggi = baris.rbegin()->first;
    if (tertinggi < 1)
        return hasil;
    hasil.baris.reserve(tertinggi);
    for (int b = 1; b <= tertinggi; ++b) {
        auto it = baris.find(b);
        hasil.baris.append(it == baris.end() ? QStringList() : std::move(it->second));
    }
    return hasil;
}

bool tglSah(int hari, int bulan, int tahun)
{
    return tahun >= 1990 && tahun <= 2100 && QDate::isValid(tahun, bulan, hari);
}

} // namespace

namespace xlsx {

QString kolom(int c)
{
    QString huruf;
    int n = c + 1;
    while (n > 0) {
        const int sisa = (n - 1) % 26;
        huruf.prepend(QChar(u'A' + sisa));
        n = (n - 1) / 26;
    }
    return huruf;
}

QString angka(double d)
{
    // No digits to lay out: the usual names, never a read past the text.
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    if (d == 0)
        return std::signbit(d) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    char buf[64];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    const std::string s(buf, r.ptr);
    // "-1.2345e+06": sign, digits without the point, decimal exponent of the first digit.
    const bool minus = s.front() == '-';
    const std::size_t e = s.find('e');
    std::string digit;
    for (std::size_t i = minus ? 1 : 0; i < e; ++i)
        if (s[i] != '.')
            digit += s[i];
    const int eksp = std::stoi(s.substr(e + 1));
    std::string hasil = minus ? "-" : "";
    if (eksp < -6 || eksp >= 21) {
        hasil += digit.substr(0, 1);
        if (digit.size() > 1)
            hasil += "." + digit.substr(1);
        hasil += eksp < 0 ? "e-" : "e+";
        hasil += std::to_string(std::abs(eksp));
    } else if (eksp >= 0) {
        const std::size_t utuh = std::size_t(eksp) + 1;
        if (digit.size() <= utuh) {
            hasil += digit + std::string(utuh - digit.size(), '0') + ".0";
        } else {
            hasil += digit.substr(0, utuh) + "." + digit.substr(utuh);
        }
    } else {
        hasil += "0." + std::string(std::size_t(-eksp - 1), '0') + digit;
    }
    return QString::fromStdString(hasil);
}

QString esc(const QString &teks)
{
    QString s = bersihkan(teks);
    s.replace(u'&', QStringLiteral("&amp;"));
    s.replace(u'<', QStringLiteral("&lt;"));
    s.replace(u'>', QStringLiteral("&gt;"));
    s.replace(u'"', QStringLiteral("&quot;"));
    return s;
}

QString unesc(const QString &teks)
{
    if (!teks.contains(u'&'))
        return teks;
    // One pass from left to right: what a reference yields is never read again, so "&#38;amp;"
    // is "&amp;". An "&" that starts no reference stays as it is.
    static const std::pair<QStringView, QChar> bernama[] = {
        {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}, {u"&apos;", u'\''}, {u"&amp;", u'&'}};
    QString hasil;
    hasil.reserve(teks.size());
    const QStringView t(teks);
    qsizetype p = 0;
    while (p < t.size()) {
        const qsizetype amp = t.indexOf(u'&', p);
        if (amp < 0) {
            hasil += t.mid(p);
            break;
        }
        hasil += t.mid(p, amp - p);
        p = amp;
        bool dikenal = false;
        for (const auto &[nama, c] : bernama)
            if (t.mid(p).startsWith(nama)) {
                hasil += c;
                p += nama.size();
                dikenal = true;
                break;
            }
        if (dikenal)
            continue;
        const QRegularExpressionMatch m =
            reRujukan().match(teks, p, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch()) {
            hasil += u'&';
            ++p;
            continue;
        }
        const bool heks = !m.capturedView(1).isEmpty();
        const QStringView digit = m.capturedView(2);
        bool ok = digit.size() <= 8;
        const qulonglong kode = ok ? digit.toULongLong(&ok, heks ? 16 : 10) : 0;
        if (!ok || kode == 0 || kode > 0x10FFFF || (kode >= 0xD800 && kode <= 0xDFFF))
            throw std::runtime_error(
                QStringLiteral("Rujukan karakter \"%1\" tidak sah.").arg(m.captured(0)).toStdString());
        const char32_t satu = char32_t(kode);
        hasil += QString::fromUcs4(&satu, 1);
        p = m.capturedEnd(0);
    }
    return hasil;
}

} // namespace xlsx

QByteArray buatXlsx(const QList<QList<QVariant>> &baris, const QStringList &judul, const QList<double> &lebar,
                    const QString &nama)
{
    return buatXlsxMulti({LembarXlsx{nama, judul, baris, lebar}});
}

QByteArray buatXlsxMulti(const QList<LembarXlsx> &lembar)
{
    QStringList wish;
    for (const LembarXlsx &l : lembar)
        wish.append(l.nama);
    const QStringList nama = namaSheetSah(wish);
    const qsizetype n = lembar.size();

    QString tipe =
        kDeklarasi + u"<Types xmlns=\"" + kNsTipe + u"\">" +
        u"<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        u"<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        u"<Override PartName=\"/xl/workbook.xml\" "
        u"ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
    for (qsizetype j = 1; j <= n; ++j)
        tipe += u"<Override PartName=\"/xl/worksheets/sheet" + QString::number(j) +
                u".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    tipe += u"<Override PartName=\"/xl/styles.xml\" "
            u"ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/></Types>";

    const QString rels = kDeklarasi + u"<Relationships xmlns=\"" + kNsRelPaket +
                         u"\"><Relationship Id=\"rId1\" Type=\"" + kNsRelDok +
                         u"/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";

    QString workbook = kDeklarasi + u"<workbook xmlns=\"" + kNsUtama + u"\" xmlns:r=\"" + kNsRelDok + u"\"><sheets>";
    for (qsizetype j = 1; j <= n; ++j) {
        const QString nj = QString::number(j);
        workbook +=
            u"<sheet name=\"" + xlsx::esc(nama.at(j - 1)) + u"\" sheetId=\"" + nj + u"\" r:id=\"rId" + nj + u"\"/>";
    }
    workbook += u"</sheets></workbook>";

    QString relsWb = kDeklarasi + u"<Relationships xmlns=\"" + kNsRelPaket + u"\">";
    for (qsizetype j = 1; j <= n; ++j) {
        const QString nj = QString::number(j);
        relsWb += u"<Relationship Id=\"rId" + nj + u"\" Type=\"" + kNsRelDok +
                  u"/worksheet\" Target=\"worksheets/sheet" + nj + u".xml\"/>";
    }
    relsWb += u"<Relationship Id=\"rId" + QString::number(n + 1) + u"\" Type=\"" + kNsRelDok +
              u"/styles\" Target=\"styles.xml\"/></Relationships>";

    const QString gaya = kDeklarasi + u"<styleSheet xmlns=\"" + kNsUtama + u"\">" + kGaya;

    QByteArray hasil;
    QBuffer buffer(&hasil);
    QuaZip zip(&buffer);
    zip.setDataDescriptorWritingEnabled(false);
    if (!zip.open(QuaZip::mdCreate))
        throw std::runtime_error("zip: arsip tidak dapat dibuat");
    tulisEntri(zip, QStringLiteral("[Content_Types].xml"), tipe.toUtf8());
    tulisEntri(zip, QStringLiteral("_rels/.rels"), rels.toUtf8());
    tulisEntri(zip, QStringLiteral("xl/workbook.xml"), workbook.toUtf8());
    tulisEntri(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), relsWb.toUtf8());
    tulisEntri(zip, QStringLiteral("xl/styles.xml"), gaya.toUtf8());
    for (qsizetype j = 1; j <= n; ++j)
        tulisEntri(zip, u"xl/worksheets/sheet" + QString::number(j) + u".xml", isiSheet(lembar.at(j - 1)));
    zip.close();
    if (zip.getZipError() != ZIP_OK)
        throw std::runtime_error("zip: arsip tidak dapat ditutup");
    return hasil;
}

QStringList namaSheetSah(const QStringList &nama)
{
    static const QString kLarang = QStringLiteral("[]:*?/\\");
    constexpr qsizetype kPanjang = 31;
    // Spreadsheet programs refuse a name that starts or ends with an apostrophe, and keep
    // "History" for themselves: it is treated as a name already taken.
    QSet<QString> dipakai{QStringLiteral("history")};
    const auto tanpaApostrof = [](QString s) {
        while (s.startsWith(u'\''))
            s.remove(0, 1);
        while (s.endsWith(u'\''))
            s.chop(1);
        return s;
    };
    QStringList hasil;
    hasil.reserve(nama.size());
    for (const QString &asli : nama) {
        QString s = bersihkan(asli);
        for (QChar &c : s)
            if (kLarang.contains(c))
                c = u' ';
        s = s.trimmed();
        s = tanpaApostrof(s).trimmed();
        if (s.isEmpty())
            s = QStringLiteral("Sheet");
        s = tanpaApostrof(potong(s, kPanjang));
        if (s.isEmpty())
            s = QStringLiteral("Sheet");
        QString pilih = s;
        for (int k = 2; dipakai.contains(pilih.toLower()); ++k) {
            const QString akhiran = u" (" + QString::number(k) + u')';
            const QString dasar =
                s.size() + akhiran.size() > kPanjang ? tanpaApostrof(potong(s, kPanjang - akhiran.size())) : s;
            pilih = dasar + akhiran;
        }
        dipakai.insert(pilih.toLower());
        hasil.append(pilih);
    }
    return hasil;
}

QList<SheetTerbaca> bacaXlsx(const QByteArray &bytes)
{
    ArsipBaca arsip(bytes);
    const QString wbPath = QStringLiteral("xl/workbook.xml");
    if (!arsip.ada(wbPath))
        throw XlsxTidakTerbaca(xlsx::kPesanTanpaWorkbook);
    const QString workbook = arsip.teks(wbPath);

    QStringList bersama;
    const QString ssPath = QStringLiteral("xl/sharedStrings.xml");
    if (arsip.ada(ssPath)) {
        const QString ss = arsip.teks(ssPath);
        QRegularExpressionMatchIterator it = reSi().globalMatch(ss);
        while (it.hasNext())
            bersama.append(gabungT(it.next().captured(1)));
    }

    QHash<QString, QString> relasi;
    const QString relPath = QStringLiteral("xl/_rels/workbook.xml.rels");
    if (arsip.ada(relPath)) {
        const QString rels = arsip.teks(relPath);
        QRegularExpressionMatchIterator it = reRel().globalMatch(rels);
        while (it.hasNext()) {
            const QString tag = it.next().captured(0);
            const QRegularExpressionMatch id = reId().match(tag);
            const QRegularExpressionMatch target = reTarget().match(tag);
            if (!id.hasMatch() || !target.hasMatch())
                continue;
            const QString t = nilai(target);
            relasi.insert(nilai(id), t.startsWith(u'/') ? t.mid(1) : u"xl/" + t);
        }
    }

    QList<SheetTerbaca> hasil;
    qint64 sel = 0;
    QRegularExpressionMatchIterator it = reSheet().globalMatch(workbook);
    while (it.hasNext()) {
        const QString tag = it.next().captured(0);
        const QString nama = xlsx::unesc(cari(reNama(), tag));
        const QRegularExpressionMatch rid = reRid().match(tag);
        if (!rid.hasMatch())
            continue;
        const auto path = relasi.constFind(nilai(rid));
        if (path == relasi.cend() || !arsip.ada(*path))
            continue;
        hasil.append(bacaSheet(nama, arsip.teks(*path), bersama, sel));
    }
    return hasil;
}

std::optional<QDate> tanggalExcel(const QString &teks)
{
    const QString t = teks.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const auto salah = [&t]() {
        return FormatSalah(QStringLiteral("Tanggal \"%1\" tidak dikenali (pakai dd/mm/yyyy)").arg(t));
    };
    static const QRegularExpression reAngka(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    static const QRegularExpression reDmy(QStringLiteral("^(\\d{1,2})[/\\-.](\\d{1,2})[/\\-.](\\d{2}|\\d{4})$"));
    static const QRegularExpression reYmd(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})"));
    if (reAngka.match(t).hasMatch()) {
        bool ok = false;
        const double n = t.toDouble(&ok);
        if (!ok || !std::isfinite(n) || n < 32874 || n > 80000)
            throw salah();
        return kDasarSerial.addDays(qint64(std::floor(n)));
    }
    int hari = 0, bulan = 0, tahun = 0;
    if (const QRegularExpressionMatch m = reDmy.match(t); m.hasMatch()) {
        hari = m.capturedView(1).toInt();
        bulan = m.capturedView(2).toInt();
        tahun = m.capturedView(3).toInt();
        if (m.capturedLength(3) == 2)
            tahun += 2000;
    } else if (const QRegularExpressionMatch m2 = reYmd.match(t); m2.hasMatch()) {
        tahun = m2.capturedView(1).toInt();
        bulan = m2.capturedView(2).toInt();
        hari = m2.capturedView(3).toInt();
    } else {
        throw salah();
    }
    if (!tglSah(hari, bulan, tahun))
        throw salah();
    return QDate(tahun, bulan, hari);
}

} // namespace lotwise
