/*
 * Turns a booking row into the texts, dates and amounts that the order letter prints. Single
 * values go through s, n and t; the schedules go through _l, whose rows the list getters then
 * label, sort or add up. The price getters build on one another, from hargaJual up to totalUm, so
 * a change to one moves those after it. sbum and umSendiri look like plain amounts but walk the
 * instalment list, so they throw DataTidakValid just as jadwal does.
 */
#include "services/spr_data.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "models/titipan_qmt.h"
#include "services/kavera_api.h"
#include "utils/hitung.h"

namespace lotwise {

namespace {

// Readers of the values inside one schedule row.
std::optional<QDate> tanggalBaris(const Baris &b, std::string_view kunci)
{
    const std::optional<QDateTime> t = baca::tPotong(b.nilai(kunci));
    if (!t)
        return std::nullopt;
    return t->date();
}

// The first usable text among these keys of a row: neither empty nor "-".
QString isiPertama(const Baris &b, std::initializer_list<std::string_view> kunci)
{
    // The caller's order of keys is the order of preference: jadwal asks for link_nama first,
    // _jumlahJenis for termin_jenis first, so one row can be printed under one text and counted
    // under another.
    for (std::string_view k : kunci) {
        const QString v = baca::s(b, k);
        if (!v.isEmpty() && v != u"-")
            return v;
    }
    return QString();
}

bool akhirAngka(const QString &teks)
{
    return !teks.isEmpty() && teks.back().isDigit();
}

} // namespace

namespace spr {

QString judul(const QString &teks)
{
    static const QStringList singkatan{QStringLiteral("SBUM"), QStringLiteral("KPR"), QStringLiteral("BF"),
                                       QStringLiteral("PPN"),  QStringLiteral("UM"),  QStringLiteral("UTJ"),
                                       QStringLiteral("IMB"),  QStringLiteral("AJB"), QStringLiteral("BPHTB"),
                                       QStringLiteral("ADM"),  QStringLiteral("PBB"), QStringLiteral("BPN"),
                                       QStringLiteral("PLN"),  QStringLiteral("PDAM")};
    QStringList kata = teks.simplified().split(u' ', Qt::SkipEmptyParts);
    // "uang  muka kpr 2a" becomes "Uang Muka KPR 2A". Empty parts were dropped in the split, which
    // front() relies on: it must not be called on an empty string.
    for (QString &k : kata) {
        const QString besar = k.toUpper();
        if (singkatan.contains(besar) || k.front().isDigit())
            k = besar;
        else
            k = k.left(1).toUpper() + k.mid(1).toLower();
    }
    return kata.join(u' ');
}

} // namespace spr

DataSpr DataSpr::dari(const BookingDetail &detail, QList<JenisTitipan> jenisTitipan, std::optional<QByteArray> logo,
                      const std::optional<Proyek> &proyek)
{
    DataSpr d;
    d._booking = detail.data;
    d._logo = std::move(logo);
    // Without a project the city stays empty, and kotaTtd then looks for one in the project
    // address.
    d._kota = proyek ? proyek->kota : QString();
    d._jenisTitipan = std::move(jenisTitipan);
    return d;
}

QString DataSpr::s(std::string_view kunci) const
{
    const QString v = baca::s(_booking.nilai(kunci)).simplified();
    return v == u"-" ? QString() : v;
}

double DataSpr::n(std::string_view kunci) const
{
    return baca::d(_booking.nilai(kunci));
}

std::optional<QDate> DataSpr::t() const
{
    return tanggalBaris(_booking, "book_tgl");
}

QList<Baris> DataSpr::_l(std::string_view kunci) const
{
    const boost::json::value *v = _booking.nilai(kunci);
    QList<Baris> hasil;
    // A missing or null key counts as an empty schedule; any other value that is not an array is
    // an error, so that a malformed booking does not print as one without instalments.
    if (!v || v->is_null())
        return hasil;
    if (!v->is_array())
        throw DataTidakValid(QStringLiteral("Data booking tidak valid: %1 bukan daftar.")
                                 .arg(QString::fromUtf8(kunci.data(), qsizetype(kunci.size()))));
    // x must stay a reference: its address is handed to the row, and the address of a loop copy
    // would dangle after the step. Elements that are not objects are skipped.
    for (const boost::json::value &x : v->get_array())
        if (x.is_object())
            hasil.append(Baris(_booking.bagikan(), &x.get_object()));
    return hasil;
}

QString DataSpr::nomor() const
{
    return s("book_no");
}

QString DataSpr::namaFile() const
{
    // A "/" in the buyer's name would make the name a path: it becomes "-" as in the number.
    QString nama = QStringLiteral("SPR ") + nomor().replace(u'/', u'-') + u' ' + s("cus_nm").replace(u'/', u'-') +
                   QStringLiteral(".pdf");
    // Runs over the assembled name, after each "/" has become "-": number "SPR-KWL/012" and buyer
    // "A/B: C" give "SPR SPR-KWL-012 A-B C.pdf".
    static const QRegularExpression terlarang(QStringLiteral("[\\\\:*?\"<>|]"));
    return nama.remove(terlarang);
}

QString DataSpr::kodeProyek() const
{
    // Needs upper-case letters or digits closed by a slash: "SPR-KWL/012" gives "KWL", while
    // "SPR-kwl/012" and "SPR-KWL" give "", which templat() maps to the standard letter.
    static const QRegularExpression pola(QStringLiteral("^SPR-([A-Z0-9]+)/"));
    const QRegularExpressionMatch m = pola.match(nomor());
    return m.hasMatch() ? m.captured(1) : QString();
}

TemplateSpr DataSpr::templat() const
{
    return kodeProyek() == u"KWL" ? TemplateSpr::kwl : TemplateSpr::standar;
}

QString DataSpr::proyek() const
{
    return s("prj_nm");
}

QString DataSpr::tipe() const
{
    const QString t = s("sprop_type");
    return t.isEmpty() ? s("tp_kd") : t;
}

QString DataSpr::kotaTtd() const
{
    if (!_kota.isEmpty())
        return _kota.toUpper();
    // The first comma-separated part that starts with "kota" or "kab" wins: "Jl. Raya 5, Kab.
    // Sidoarjo" gives "KABUPATEN SIDOARJO".
    const QStringList bagian = s("prj_alm").split(u',');
    for (const QString &b : bagian) {
        const QString p = b.trimmed();
        if (!p.startsWith(u"kota", Qt::CaseInsensitive) && !p.startsWith(u"kab", Qt::CaseInsensitive))
            continue;
        QString besar = p.toUpper();
        // "KAB" alone (not the start of a longer word such as KABUPATEN) is spelt out.
        static const QRegularExpression singkat(QStringLiteral("^KAB(?![A-Z])\\.?\\s*"));
        besar.replace(singkat, QStringLiteral("KABUPATEN "));
        return besar;
    }
    return QString();
}

double DataSpr::hargaJual() const
{
    const double sebelumPpn = n("nom_jual_sblm_ppn");
    return sebelumPpn > 0 ? sebelumPpn : n("book_nom_jual");
}
double DataSpr::ppn() const
{
    return n("book_ppn");
}
double DataSpr::biayaAdmin() const
{
    return n("book_nom_disc2");
}
double DataSpr::hargaAllIn() const
{
    return hargaJual() + ppn() + biayaAdmin();
}
double DataSpr::kpr() const
{
    return n("nom_total_kpr");
}
double DataSpr::totalUm() const
{
    // With a price of 300 million, 33 million PPN and 5 million administration the all-in price is
    // 338 million; a KPR of 250 million leaves 88 million here.
    return hargaAllIn() - kpr();
}
double DataSpr::diskonUm() const
{
    return n("disc_um");
}
double DataSpr::umSendiri() const
{
    return _jumlahJenis(QStringLiteral("UANG MUKA"));
}
double DataSpr::sbum() const
{
    return _jumlahJenis(QStringLiteral("SBUM"));
}

double DataSpr::_jumlahJenis(const QString &kata) const
{
    double jumlah = 0;
    // Matches on the start of the upper-cased kind, so "Uang Muka 2" counts as UANG MUKA but
    // "Pelunasan Uang Muka" does not.
    for (const Baris &b : _l("jadwal_pembayaran_cicilan"))
        if (isiPertama(b, {"termin_jenis", "bookd_jns", "link_nama"}).toUpper().startsWith(kata))
            jumlah += baca::d(b, "bookd_nom");
    return jumlah;
}

QList<BarisJadwalSpr> DataSpr::jadwal() const
{
    QList<Baris> baris = _l("jadwal_pembayaran_cicilan");
    // Stable, so instalments with the same term number keep the order received, and with it their
    // numbering below.
    std::stable_sort(baris.begin(), baris.end(), [](const Baris &a, const Baris &b) {
        return baca::i(a.nilai("bookd_termin")) < baca::i(b.nilai("bookd_termin"));
    });
    QStringList label;
    QHash<QString, int> jumlahLabel;
    for (const Baris &b : baris) {
        label.append(spr::judul(isiPertama(b, {"link_nama", "bookd_jns", "termin_jenis"})));
        ++jumlahLabel[label.back()];
    }
    QHash<QString, int> sudah;
    QList<BarisJadwalSpr> hasil;
    for (qsizetype i = 0; i < baris.size(); ++i) {
        QString l = label.at(i);
        // The counts must be complete before this loop, since the first of several equal labels
        // already gets a number. Three rows "Uang Muka" become "Uang Muka 1" to "Uang Muka 3"; a
        // single one stays bare, and a label that ends in a digit is left as it is.
        if (jumlahLabel.value(l) >= 2 && !akhirAngka(l))
            l += u' ' + QString::number(++sudah[l]);
        hasil.append({l, tanggalBaris(baris.at(i), "bookd_tgl_Tempo"), baca::d(baris.at(i), "bookd_nom")});
    }
    return hasil;
}

QList<BarisJadwalSpr> DataSpr::nonStandar() const
{
    QList<BarisJadwalSpr> hasil;
    for (const Baris &b : _l("jadwal_pembayaran_titipan")) {
        QStringList bagian;
        for (const QString &p : {spr::judul(baca::s(b, "link_nama")), baca::s(b, "bookd3_ttp_termin")})
            if (!p.trimmed().isEmpty())
                bagian.append(p.trimmed());
        hasil.append({bagian.join(u' '), tanggalBaris(b, "bookd3_ttp_tgl"), baca::d(b, "bookd3_ttp_nom")});
    }
    return hasil;
}

QList<TotalBiayaSpr> DataSpr::rincianNonStandar() const
{
    QStringList urutan;
    QHash<QString, double> jumlah;
    QHash<QString, QString> nama;
    for (const Baris &b : _l("jadwal_pembayaran_titipan")) {
        // Rows are grouped by id, or by upper-cased name when the id is empty. urutan remembers
        // the first appearance of each key because QHash has no order of its own.
        QString kunci = baca::s(b, "link_id");
        if (kunci.isEmpty())
            kunci = baca::s(b, "link_nama").toUpper();
        if (!jumlah.contains(kunci))
            urutan.append(kunci);
        jumlah[kunci] += baca::d(b, "bookd3_ttp_nom");
        nama[kunci] = baca::s(b, "link_nama").simplified();
    }
    QList<TotalBiayaSpr> hasil;
    if (!_jenisTitipan.isEmpty()) {
        for (const JenisTitipan &j : _jenisTitipan) {
            const QString kunci = j.id.trimmed().isEmpty() ? j.nama.trimmed().toUpper() : j.id.trimmed();
            hasil.append({j.nama, jumlah.value(kunci)});
        }
        return hasil;
    }
    for (const QString &k : urutan)
        hasil.append({nama.value(k), jumlah.value(k)});
    return hasil;
}

std::optional<qint64> DataSpr::biayaRow() const
{
    // The block decides whether there is a ROW fee at all. If so, a positive sum of the booked ROW
    // deposits takes precedence over the table: 10 million in the table and rows of 4 and 5
    // million give 9 million.
    const std::optional<qint64> tabel = titipan_qmt::biayaRowMemo(s("sprop_blok"));
    if (!tabel)
        return std::nullopt;
    double jumlah = 0;
    for (const BarisJadwalSpr &b : nonStandar())
        if (b.label.toUpper().contains(u"ROW"))
            jumlah += b.jumlah;
    // A sum beyond qint64 (amounts from Kavera) is held at its end.
    if (jumlah > 0)
        return bulatCek(jumlah).value_or(std::numeric_limits<qint64>::max());
    return tabel;
}

} // namespace lotwise
