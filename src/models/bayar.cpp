// Customer payments: the records of the payment history, the contracts open for payment, the
// arrears of a contract and a payment loaded for editing.
#include "models/bayar.h"

#include "utils/hitung.h"
#include "utils/json.h"

#include <QRegularExpression>

namespace lotwise {

namespace bj = boost::json;

namespace {

// Longer texts are no amount Kavera sends; they are refused before any digit is read.
constexpr qsizetype kPanjangAngkaMaks = 64;

// Absent keys, null and an empty row all come back as "", so callers test isEmpty() and need no
// check for the key itself.
QString _s(const Baris &b, std::string_view k)
{
    return baca::s(b, k);
}

// Unreadable or absent text gives 0, so the `>= 1` tests further down treat missing, zero,
// negative and non-numeric values alike.
qint64 _i(const Baris &b, std::string_view k)
{
    return baca::i(b, k);
}

// The text after the first "*", or all of it without one.
QString setelahBintang(const QString &teks)
{
    const qsizetype p = teks.indexOf(u'*');
    return p < 0 ? teks : teks.mid(p + 1);
}

// Builds the text a search runs against. It is lower-cased here, so a needle has to be lower-cased
// too in order to match. An absent key adds an empty piece and leaves two spaces in a row.
QString gabungKecil(const Baris &b, std::initializer_list<std::string_view> kunci)
{
    QStringList bagian;
    for (std::string_view k : kunci)
        bagian << _s(b, k);
    return bagian.join(u' ').toLower();
}

// A piece of the note with each word written as the list shows it.
QString rapikanKata(const QString &potongan)
{
    // Compared with the upper-cased word, so "kpr" and "Kpr" both become "KPR". The whole word
    // must match: "(kpr)" is not in the list and stays "(kpr)".
    static const QStringList singkatan{QStringLiteral("SBUM"), QStringLiteral("KPR"),   QStringLiteral("BF"),
                                       QStringLiteral("PPN"),  QStringLiteral("BPHTB"), QStringLiteral("AJB"),
                                       QStringLiteral("IMB"),  QStringLiteral("PPJB")};
    static const QRegularExpression spasi(QStringLiteral("\\s+"));
    // Skipping empty parts collapses runs of spaces and turns blank text into "", which untuk()
    // relies on to drop empty pieces.
    QStringList kata = potongan.split(spasi, Qt::SkipEmptyParts);
    for (QString &w : kata) {
        const QString besar = w.toUpper();
        w = singkatan.contains(besar) ? besar : w.left(1).toUpper() + w.mid(1).toLower();
    }
    return kata.join(u' ');
}

} // namespace

// An amount in hundredths that may carry grouping commas, which baca::sen() alone would read as 0.
// "1,250,000.50" becomes "1250000.50" and gives 125000050. A comma is never taken as a decimal
// mark, so "12,50" counts as 1250 rupiah.
qint64 sen(const bj::value *nilai)
{
    QString teks = baca::s(nilai);
    teks.remove(u',');
    if (teks.size() > kPanjangAngkaMaks)
        return 0;
    // baca::sen() takes a JSON value, so the cleaned text is wrapped in one again; it has to stay
    // alive until the call returns.
    const bj::value v(json::keString(teks));
    return baca::sen(&v);
}

qint64 sen(const Baris &b, std::string_view kunci)
{
    return sen(b.nilai(kunci));
}

// Tries the numeric date rule first, then a date with an English month name. The year limit comes
// last and covers both forms: "0000-00-00" does parse, by rolling over to a year far before 1990,
// and is dropped only here.
std::optional<QDateTime> tanggalBayar(const Baris &b, std::string_view kunci)
{
    const QString teks = _s(b, kunci);
    std::optional<QDateTime> t = baca::tanggal(teks);
    if (!t)
        t = tglInggris(teks);
    if (!t || t->date().year() < 1990)
        return std::nullopt;
    return t;
}

// Reads day, month word and four-digit year, separated by a dash or one whitespace character, as
// in "5-Mar-2024". The pattern is anchored at both ends, so a trailing time makes it fail. The
// result is local midnight.
std::optional<QDateTime> tglInggris(const QString &teks)
{
    static const QRegularExpression bentuk(QStringLiteral("\\A([0-9]{1,2})[-\\s]([A-Za-z]+)[-\\s]([0-9]{4})\\z"));
    const QRegularExpressionMatch m = bentuk.match(teks);
    if (!m.hasMatch())
        return std::nullopt;
    static const QStringList bulan{QStringLiteral("january"), QStringLiteral("february"), QStringLiteral("march"),
                                   QStringLiteral("april"),   QStringLiteral("may"),      QStringLiteral("june"),
                                   QStringLiteral("july"),    QStringLiteral("august"),   QStringLiteral("september"),
                                   QStringLiteral("october"), QStringLiteral("november"), QStringLiteral("december")};
    const QString kata = m.captured(2).toLower();
    int nomorBulan = 0;
    for (int i = 0; i < bulan.size(); ++i) {
        // A month may be shortened to any prefix, and the first match in calendar order wins: "ma"
        // is March, "ju" is June. A word that starts no English month, such as "mei", gives no
        // date.
        if (bulan[i].startsWith(kata)) {
            nomorBulan = i + 1;
            break;
        }
    }
    if (nomorBulan == 0)
        return std::nullopt;
    // Counting days from the first of the month lets an out-of-range day roll over, as
    // baca::tanggal() does: 31 Feb 2024 is 1 February plus 30 days, so 2 March.
    const QDate awal(m.captured(3).toInt(), nomorBulan, 1);
    return QDateTime(awal.addDays(m.captured(1).toInt() - 1), QTime(0, 0));
}

// ---- PembayaranKonsumen

QString PembayaranKonsumen::id() const
{
    return _s(data, "cinv_byr_id");
}
QString PembayaranKonsumen::nomor() const
{
    return _s(data, "cinv_byr_no");
}
QString PembayaranKonsumen::kuitansi() const
{
    return _s(data, "kui_no");
}
QString PembayaranKonsumen::konsumen() const
{
    return _s(data, "cus_nm");
}
QString PembayaranKonsumen::blok() const
{
    return _s(data, "no_unit");
}
QString PembayaranKonsumen::tipe() const
{
    return _s(data, "sprop_type");
}
QString PembayaranKonsumen::cluster() const
{
    return _s(data, "sprop_cluster");
}
QString PembayaranKonsumen::metode() const
{
    return _s(data, "metode_bayar");
}
QString PembayaranKonsumen::rekening() const
{
    return _s(data, "cinv_byr_rek");
}
QString PembayaranKonsumen::bank() const
{
    return setelahBintang(_s(data, "bnk_nm"));
}
QString PembayaranKonsumen::keterangan() const
{
    return _s(data, "cinv_byr_ket");
}
QString PembayaranKonsumen::petugas() const
{
    return _s(data, "usr_nm");
}
QString PembayaranKonsumen::proyekId() const
{
    return _s(data, "prj_id");
}
qint64 PembayaranKonsumen::total() const
{
    const qint64 t = _i(data, "total");
    return t >= 1 ? t : _i(data, "cinv_byr_nom");
}
// The field is chosen by the same whole-rupiah test as in total(), so both methods report the same
// field. Testing the hundredths instead would let them differ: "0.40" is 40 here but rounds to 0
// there.
qint64 PembayaranKonsumen::totalSen() const
{
    return _i(data, "total") >= 1 ? sen(data, "total") : sen(data, "cinv_byr_nom");
}
std::optional<QDateTime> PembayaranKonsumen::tanggal() const
{
    return tanggalBayar(data, "cinv_byr_tgl");
}

// Summarises the note up to its first "*". Pieces between commas are normalised, then equal ones
// are counted: "angsuran kpr, Angsuran KPR, bf*123" gives "Angsuran KPR ×2, BF".
QString PembayaranKonsumen::untuk() const
{
    QString ket = _s(data, "cinv_byr_ket");
    if (const qsizetype p = ket.indexOf(u'*'); p >= 0)
        ket.truncate(p);
    // QHash keeps no order, so this list remembers the order in which pieces first appear.
    QStringList urutan;
    QHash<QString, int> hitungan;
    for (const QString &potong : ket.split(u',')) {
        const QString rapi = rapikanKata(potong.trimmed());
        if (rapi.isEmpty())
            continue;
        // operator[] starts a new piece at 0 and the postfix increment returns the old count, so a
        // piece is listed once, on first sight.
        if (hitungan[rapi]++ == 0)
            urutan << rapi;
    }
    QStringList hasil;
    for (const QString &u : std::as_const(urutan)) {
        const int n = hitungan.value(u);
        hasil << (n == 1 ? u : u + QStringLiteral(" ×") + QString::number(n));
    }
    return hasil.join(QStringLiteral(", "));
}

QString PembayaranKonsumen::teksCari() const
{
    return gabungKecil(
        data, {"cinv_byr_no", "cus_nm", "no_unit", "sprop_cluster", "arkon_no", "metode_bayar", "cinv_byr_ket"});
}

// ---- KontrakBayar

QString KontrakBayar::id() const
{
    return _s(data, "arkon_id");
}
QString KontrakBayar::nomor() const
{
    return _s(data, "arkon_no");
}
QString KontrakBayar::bookId() const
{
    return _s(data, "book_id");
}
QString KontrakBayar::konsumen() const
{
    return _s(data, "cus_nm");
}
QString KontrakBayar::blok() const
{
    return _s(data, "sprop_blok");
}
QString KontrakBayar::tipe() const
{
    return _s(data, "sprop_type");
}
QString KontrakBayar::cluster() const
{
    return _s(data, "sprop_cluster");
}
QString KontrakBayar::caraBayar() const
{
    return _s(data, "cara_bayar");
}
QString KontrakBayar::proyekNama() const
{
    return _s(data, "prj_nm");
}
qint64 KontrakBayar::plafonKpr() const
{
    return _i(data, "nom_total_kpr");
}
// Keeps "not sent" apart from "nothing paid": a missing key gives no value, while a key holding
// null or unreadable text gives 0.
std::optional<qint64> KontrakBayar::terbayar() const
{
    if (!data.ada("nom_total_terbayar"))
        return std::nullopt;
    return _i(data, "nom_total_terbayar");
}
qint64 KontrakBayar::total() const
{
    const qint64 head = _i(data, "nom_jual_total_head");
    return head >= 1 ? head : _i(data, "nom_jual_total");
}
// Prefers the opposite field from total(). With a head of 500 and nom_jual_total of 550, total()
// gives 500 and this gives 550; they agree when just one of the two is positive.
qint64 KontrakBayar::totalTagihan() const
{
    const qint64 t = _i(data, "nom_jual_total");
    return t >= 1 ? t : total();
}
// A missing or empty status counts as active, and so does 0 sent as a number or as text.
bool KontrakBayar::aktif() const
{
    const QString st = _s(data, "arkon_status");
    return st.isEmpty() || st == u"0";
}
QString KontrakBayar::teksCari() const
{
    return gabungKecil(data, {"arkon_no", "cus_nm", "sprop_blok", "sprop_cluster", "sprop_type", "cara_bayar"});
}

// ---- TerminTagihan

QString TerminTagihan::id() const
{
    return _s(data, "arkond_id");
}
QString TerminTagihan::termin() const
{
    return _s(data, "termin");
}
QString TerminTagihan::jenis() const
{
    return _s(data, "link_nama");
}
QString TerminTagihan::acuan() const
{
    return _s(data, "link_acuan");
}
QString TerminTagihan::keterangan() const
{
    return _s(data, "keterangan");
}
qint64 TerminTagihan::terlambat() const
{
    return _i(data, "terlambat");
}
bool TerminTagihan::uangMuka() const
{
    const QString a = acuan();
    return a == u"uang_muka" || a == u"booking_fee";
}

// ---- Tunggakan

Tunggakan::Tunggakan(Baris row)
    : data(std::move(row))
{
    // A missing key means no terms, but JSON null is a value and not an array, so it throws,
    // unlike in kavera::barisDaftar().
    const bj::value *v = data.nilai("termin");
    if (!v)
        return;
    if (!v->is_array())
        throw DataTidakValid(QStringLiteral("Daftar termin tagihan tidak dapat dibaca."));
    for (const bj::value &e : v->get_array()) {
        if (!e.is_object())
            throw DataTidakValid(QStringLiteral("Daftar termin tagihan tidak dapat dibaca."));
        // The parameter of dari() is taken by value, so the object is copied and the term does not
        // depend on the lifetime of the answer.
        termin.append(TerminTagihan(Baris::dari(e.get_object())));
    }
}

QString Tunggakan::ppnPersen() const
{
    const QString p = _s(data, "ppn_persen");
    return p.isEmpty() ? QStringLiteral("0") : p;
}
bool Tunggakan::dendaAktif() const
{
    return _s(data, "is_aktif_denda") == u"1";
}
// True when the rate is not zero or, failing that, when some term carries a ppn amount. A rate
// that is no plain number reads as 0 and leaves the decision to the terms.
bool Tunggakan::adaPpn() const
{
    const bj::value persen(json::keString(ppnPersen()));
    if (baca::d(&persen) != 0)
        return true;
    for (const TerminTagihan &t : termin)
        if (sen(t.data, "ppn") != 0)
            return true;
    return false;
}
// The balance goes to masihTerutangSen() in hundredths, not rupiah. Order is kept, and the copies
// share their rows with `termin`.
QList<TerminTagihan> Tunggakan::belumLunas() const
{
    QList<TerminTagihan> hasil;
    for (const TerminTagihan &t : termin)
        if (masihTerutangSen(sen(t.data, "saldo")))
            hasil.append(t);
    return hasil;
}

// ---- EditPembayaran

EditPembayaran EditPembayaran::dariJson(const Baris &jawaban)
{
    const bj::value *d = jawaban.nilai("data");
    if (!d || !d->is_object())
        throw DataTidakValid(QStringLiteral("Data pembayaran tidak ditemukan."));
    EditPembayaran e;
    e.data = Baris::dari(d->get_object());
    const bj::value *ed = jawaban.nilai("editable");
    const Baris editable = ed && ed->is_object() ? Baris::dari(ed->get_object()) : Baris();
    if (const bj::value *t = e.data.nilai("termin_edit")) {
        if (!t->is_array())
            throw DataTidakValid(QStringLiteral("Rincian termin pembayaran tidak dapat dibaca."));
        // Elements that are not objects are skipped here, whereas Tunggakan throws on them.
        for (const bj::value &el : t->get_array())
            if (el.is_object())
                e.terminBayar.append(Baris::dari(el.get_object()));
    }
    const bj::value *boleh = editable.nilai("allow_edit");
    // Only a JSON false refuses editing. A missing "editable", a null or the text "false" leaves
    // it allowed.
    e.bolehUbah = !(boleh && boleh->is_bool() && !boleh->get_bool());
    e.pesanTolak = _s(editable, "err_msg");
    return e;
}

QString EditPembayaran::s(std::string_view kunci) const
{
    return _s(data, kunci);
}
QString EditPembayaran::id() const
{
    return s("cinv_byr_id");
}
QString EditPembayaran::nomor() const
{
    return s("cinv_byr_no");
}
QString EditPembayaran::kuitansi() const
{
    return s("kui_no");
}
QString EditPembayaran::konsumen() const
{
    return s("cus_nm");
}
QString EditPembayaran::metode() const
{
    return s("metode_bayar");
}
QString EditPembayaran::keterangan() const
{
    return s("cinv_byr_ket");
}
QString EditPembayaran::giro() const
{
    return s("cinv_byr_giro");
}
std::optional<QDateTime> EditPembayaran::tanggal() const
{
    return tanggalBayar(data, "cinv_byr_tgl");
}
QList<Baris> EditPembayaran::dibayar() const
{
    QList<Baris> hasil;
    for (const Baris &b : terminBayar)
        if (sen(b, "nom_bayar") > 0)
            hasil.append(b);
    return hasil;
}

// No value means the payment can be edited. The server's refusal is checked first, so its own
// message wins over the local reasons.
std::optional<QString> EditPembayaran::alasanTidakBisa() const
{
    if (!bolehUbah)
        return pesanTolak.isEmpty() ? QStringLiteral("Kavera tidak mengizinkan pembayaran ini diubah.") : pesanTolak;
    const QList<Baris> bayar = dibayar();
    if (bayar.isEmpty())
        return QStringLiteral("Rincian termin pembayaran ini tidak ditemukan.");
    bool adaLain = false;
    // Any non-zero amount counts, negative ones too. The payment's own fields come first, then the
    // lines kept by dibayar(); a line with no positive nom_bayar is not looked at.
    for (std::string_view k : {"cinv_byr_denda", "cinv_byr_lain", "cinv_nom_adm", "cinv_nom_ppn", "cinv_byr_pph"})
        adaLain = adaLain || sen(data, k) != 0;
    for (const Baris &b : bayar)
        for (std::string_view k : {"ppn_bayar", "nom_lain_bayar", "denda"})
            adaLain = adaLain || sen(b, k) != 0;
    if (adaLain)
        return QStringLiteral("Pembayaran ini memuat PPN/denda/PPh/biaya lain — ubah lewat web Kavera.");
    return std::nullopt;
}

} // namespace lotwise
