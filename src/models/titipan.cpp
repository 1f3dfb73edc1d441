// Customer deposits: the records of the deposit history, the contracts carrying deposits, the
// deposit schedule of a contract, a deposit payment loaded for editing, and the bodies and note
// of a new or an edited deposit payment.
#include "models/titipan.h"

#include "models/penjualan.h"
#include "utils/format.h"
#include "utils/hitung.h"
#include "utils/json.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <climits>

namespace lotwise {

namespace bj = boost::json;

namespace {

const QString kNol = QStringLiteral("0");

QString _s(const Baris &b, std::string_view k)
{
    return baca::s(b, k);
}

qint64 _i(const Baris &b, std::string_view k)
{
    return baca::i(b, k);
}

// The payment, term and edit records read their dates through this one helper, so they share one
// rule for what counts as a date.
std::optional<QDateTime> _t(const Baris &b, std::string_view k)
{
    return baca::tPotong(b, k);
}

// The value as received: the JSON value itself, null when the key is missing.
bj::value apaAdanya(const Baris &b, std::string_view kunci)
{
    const bj::value *v = b.nilai(kunci);
    return v ? *v : bj::value(nullptr);
}

// A form field carries text, so the term lines travel as one JSON text inside a single field.
QString tulisDaftar(const bj::array &a)
{
    return QString::fromStdString(json::tulis(bj::value(a)));
}

// Indexed by dayOfWeek() - 1; Qt numbers Monday 1 and Sunday 7, so Monday has to stand first.
constexpr std::array<const char *, 7> kHariInggris{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<const char *, 12> kBulanInggris{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// For the note people read; tanggalJs must keep to the English names. The two lists differ in May,
// August, October and December.
constexpr std::array<const char *, 12> kBulanIndonesia{"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                                       "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};

// Refuses a sum that overflows, where the record totals use tambahAman and stop at the limit: a
// payment must not be sent with an altered amount.
qint64 tambahAtauTolak(qint64 a, qint64 b)
{
    const std::optional<qint64> h = tambahCek(a, b);
    if (!h)
        throw DataTidakValid(QStringLiteral("Jumlah titipan terlalu besar."));
    return *h;
}

} // namespace

QString tanggalJs(const QDateTime &waktu)
{
    // Converted first, so that the date, the time and the offset below describe the same zone.
    const QDateTime lokal = waktu.toLocalTime();
    const QDate d = lokal.date();
    const QTime j = lokal.time();
    // Must come before the name lookups: an invalid date has day of week 0 and month 0, which
    // would index outside the arrays. The caller gets "" instead.
    if (!d.isValid())
        return QString();
    const int offset = lokal.offsetFromUtc();
    // The sign is written separately and the digits come from the absolute value. An offset of
    // 25200 seconds gives 7 and 0, so +0700; -12600 gives 3 and 1800 / 60 = 30, so -0330.
    const int mutlak = offset < 0 ? -offset : offset;
    return QString::fromLatin1(kHariInggris[std::size_t(d.dayOfWeek() - 1)]) + u' ' +
           QString::fromLatin1(kBulanInggris[std::size_t(d.month() - 1)]) + u' ' + pad2(d.day()) + u' ' +
           QString::number(d.year()) + u' ' + pad2(j.hour()) + u':' + pad2(j.minute()) + u':' + pad2(j.second()) +
           QStringLiteral(" GMT") + (offset < 0 ? u'-' : u'+') + pad2(mutlak / 3600) + pad2((mutlak % 3600) / 60);
}

// ---- PembayaranTitipan

QList<PembayaranTitipan> PembayaranTitipan::gabung(const QList<Baris> &rows)
{
    QList<PembayaranTitipan> hasil;
    // Maps each id to its index in hasil, so a repeated id is found without a search. An index
    // stays valid when append moves the list's storage; a pointer or reference would not. Rows A
    // 100, B 50, A 25 give A with 125 from 2 rows and B with 50 from 1 row.
    QHash<QString, qsizetype> posisi;
    posisi.reserve(rows.size());
    for (const Baris &b : rows) {
        const QString id = _s(b, "prop_ttp_id");
        const auto ada = posisi.constFind(id);
        if (ada == posisi.cend()) {
            posisi.insert(id, hasil.size());
            hasil.append(PembayaranTitipan{b, _i(b, "total_pembayaran"), 1});
            continue;
        }
        PembayaranTitipan &p = hasil[*ada];
        p.total = tambahAman(p.total, _i(b, "total_pembayaran"));
        ++p.jumlahBaris;
    }
    return hasil;
}

PembayaranTitipan PembayaranTitipan::pelunasan(const QList<PembayaranTitipan> &bayar)
{
    // urut.last() below needs at least one element.
    if (bayar.isEmpty())
        return {};
    QList<PembayaranTitipan> urut = bayar;
    // Sorts oldest first. An undated b never has anything before it, and an undated a goes before
    // a dated b, so two undated payments compare equal and the order stays consistent. No date, 5
    // March, 2 March becomes no date, 2 March, 5 March. Because the sort is stable and the last
    // element is taken, the later one in the list wins when the latest date occurs twice.
    std::stable_sort(urut.begin(), urut.end(), [](const PembayaranTitipan &a, const PembayaranTitipan &b) {
        const std::optional<QDateTime> ta = a.tanggal();
        const std::optional<QDateTime> tb = b.tanggal();
        if (!tb)
            return false;
        return !ta || *ta < *tb;
    });
    // Only the row is taken from the latest payment. Its total and row count start at 0 because
    // the loop below visits that payment as well and would otherwise count it twice.
    PembayaranTitipan hasil{urut.last().data, 0, 0};
    for (const PembayaranTitipan &p : std::as_const(urut)) {
        hasil.total = tambahAman(hasil.total, p.total);
        // Added as qint64 and capped at INT_MAX before narrowing, so the count cannot overflow
        // int.
        hasil.jumlahBaris = int(std::min<qint64>(qint64(hasil.jumlahBaris) + p.jumlahBaris, INT_MAX));
    }
    return hasil;
}

QString PembayaranTitipan::id() const
{
    return _s(data, "prop_ttp_id");
}
QString PembayaranTitipan::nomor() const
{
    return _s(data, "prop_ttp_no");
}
QString PembayaranTitipan::kuitansi() const
{
    return _s(data, "kui_no");
}
QString PembayaranTitipan::konsumen() const
{
    return _s(data, "cus_nm");
}
QString PembayaranTitipan::kontrak() const
{
    return _s(data, "arkon_no");
}
QString PembayaranTitipan::blok() const
{
    return _s(data, "sprop_blok");
}
QString PembayaranTitipan::tipe() const
{
    return _s(data, "sprop_type");
}
QString PembayaranTitipan::metode() const
{
    return _s(data, "metode_bayar");
}
QString PembayaranTitipan::rekening() const
{
    return _s(data, "rek_nomor");
}
QString PembayaranTitipan::petugas() const
{
    return _s(data, "usr_nm");
}
QString PembayaranTitipan::proyekId() const
{
    return _s(data, "prj_id");
}
QString PembayaranTitipan::keterangan() const
{
    return _s(data, "prop_ttp_ket");
}
std::optional<QDateTime> PembayaranTitipan::tanggal() const
{
    return _t(data, "prop_ttp_tgl");
}
QString PembayaranTitipan::teksCari() const
{
    // The result is in lower case, so a search text has to be lowered before it is compared with
    // this.
    QStringList bagian;
    for (std::string_view k :
         {"prop_ttp_no", "kui_no", "cus_nm", "sprop_blok", "sprop_cluster", "arkon_no", "metode_bayar", "prop_ttp_ket"})
        bagian << _s(data, k);
    return bagian.join(u' ').toLower();
}

// ---- KontrakTitipan

QString KontrakTitipan::id() const
{
    return _s(data, "arkon_id");
}
QString KontrakTitipan::proyekId() const
{
    return _s(data, "prj_id");
}
qint64 KontrakTitipan::nominal() const
{
    return _i(data, "nom_titipan");
}
qint64 KontrakTitipan::terbayar() const
{
    return _i(data, "nom_titipan_bayar");
}
bool KontrakTitipan::aktif() const
{
    // Both conditions must hold. Only the text "0" counts as running, so a contract without
    // arkon_status is not active, whereas a missing new_arkon_id reads as "" and does not rule it
    // out.
    const QString baru = _s(data, "new_arkon_id");
    return _s(data, "arkon_status") == u"0" && (baru.isEmpty() || baru == u"0");
}

// ---- TerminTitipan

QString TerminTitipan::id() const
{
    return _s(data, "arkond5_id");
}
qint64 TerminTitipan::termin() const
{
    return _i(data, "arkond5_ttp_termin");
}
QString TerminTitipan::jenis() const
{
    // Static, so the pattern is built once and not on every call. It also matches tabs and line
    // breaks, which become a single blank.
    static const QRegularExpression spasi(QStringLiteral("\\s+"));
    QString nama = _s(data, "link_nama");
    nama.replace(spasi, QStringLiteral(" "));
    return nama;
}
qint64 TerminTitipan::nominal() const
{
    return _i(data, "arkond5_ttp_nom");
}
qint64 TerminTitipan::terbayar() const
{
    return _i(data, "total_pembayaran");
}
qint64 TerminTitipan::saldo() const
{
    // A balance in the row wins over the calculation, even when it is 0. Null or empty text falls
    // through to the difference: 500000 billed and 200000 paid gives 300000, and 600000 paid gives
    // -100000.
    const bj::value *v = data.nilai("nom_saldo_titipan");
    if (v && !v->is_null() && !baca::s(v).isEmpty())
        return baca::i(v);
    return kurangAman(nominal(), terbayar());
}
std::optional<QDateTime> TerminTitipan::jatuhTempo() const
{
    return _t(data, "arkond5_ttp_tgl");
}
// Several keys change name between the row and the body: arkond5_ttp_nom goes out as arkond5_nom,
// arkond5_ttp_tgl as arkond5_tgl and total_pembayaran as prop_ttp_sdhbyr. Values copied from the
// row keep their JSON type, and a missing one is sent as null, not left out.
bj::object TerminTitipan::itemBayar(qint64 nominal) const
{
    bj::object o;
    o.emplace("arkond5_id", apaAdanya(data, "arkond5_id"));
    o.emplace("link_id", apaAdanya(data, "link_id"));
    o.emplace("coa_id", apaAdanya(data, "coa_id"));
    o.emplace("tanggal_pembayaran", apaAdanya(data, "tanggal_pembayaran"));
    // The new amount goes out as text. The paid total further down stays as received and does not
    // include this amount.
    o.emplace("prop_ttp_nom", json::keString(QString::number(nominal)));
    o.emplace("arkond5_nom", apaAdanya(data, "arkond5_ttp_nom"));
    o.emplace("arkond5_tgl", apaAdanya(data, "arkond5_ttp_tgl"));
    o.emplace("prop_ttp_sdhbyr", apaAdanya(data, "total_pembayaran"));
    return o;
}

qint64 sisaTermin(const QList<TerminTitipan> &termin)
{
    qint64 n = 0;
    // sisaTerutang is applied to each term before adding, not to the sum: balances of 300000 and
    // -100000 leave 300000 owed, not 200000.
    for (const TerminTitipan &t : termin)
        n = tambahAman(n, sisaTerutang(t.saldo()));
    return n;
}

// ---- DetailTitipan

DetailTitipan::DetailTitipan(Baris row)
    : data(std::move(row))
{
    // Read from data, because row has already been moved from. A missing or null list leaves the
    // schedule empty without an error.
    const bj::value *v = data.nilai("detail_titipan");
    if (!v || v->is_null())
        return;
    if (!v->is_array())
        throw DataTidakValid(QStringLiteral("Daftar termin titipan tidak dapat dibaca."));
    for (const bj::value &e : v->get_array())
        if (e.is_object())
            termin.append(TerminTitipan(Baris::dari(e.get_object())));
}

QString DetailTitipan::s(std::string_view kunci) const
{
    return _s(data, kunci);
}
qint64 DetailTitipan::total() const
{
    // The plain sum of the billed amounts. Subtracting terbayar() from it need not give sisa(),
    // which reads each term's saldo and does not let an overpaid term reduce the others.
    qint64 n = 0;
    for (const TerminTitipan &t : termin)
        n = tambahAman(n, t.nominal());
    return n;
}
qint64 DetailTitipan::terbayar() const
{
    qint64 n = 0;
    for (const TerminTitipan &t : termin)
        n = tambahAman(n, t.terbayar());
    return n;
}
qint64 DetailTitipan::sisa() const
{
    return sisaTermin(termin);
}
QList<TerminTitipan> DetailTitipan::belumLunas() const
{
    QList<TerminTitipan> hasil;
    // Tests saldo, so a balance sent with the row decides here too, whatever its billed and paid
    // amounts say.
    for (const TerminTitipan &t : termin)
        if (masihTerutang(t.saldo()))
            hasil.append(t);
    return hasil;
}

// ---- EditTitipan

EditTitipan EditTitipan::dariJson(const Baris &jawaban)
{
    // The answer holds the payment and the permission to edit it side by side, under
    // pembayaran_titipan and editable. Without the payment there is nothing to edit, so that alone
    // is an error.
    const bj::value *d = jawaban.nilai("pembayaran_titipan");
    if (!d || !d->is_object())
        throw DataTidakValid(QStringLiteral("Data pembayaran titipan tidak ditemukan."));
    EditTitipan e;
    e.data = Baris::dari(d->get_object());
    const bj::value *ed = jawaban.nilai("editable");
    // An absent or malformed permission becomes an empty row, which leaves editing allowed and the
    // refusal message empty.
    const Baris editable = ed && ed->is_object() ? Baris::dari(ed->get_object()) : Baris();
    // A missing or null detail is accepted here and leaves the list empty; alasanTidakBisa then
    // gives that as the reason not to edit.
    if (const bj::value *t = e.data.nilai("detail"); t && !t->is_null()) {
        if (!t->is_array())
            throw DataTidakValid(QStringLiteral("Rincian termin titipan tidak dapat dibaca."));
        for (const bj::value &el : t->get_array())
            if (el.is_object())
                e.detail.append(Baris::dari(el.get_object()));
    }
    const bj::value *boleh = editable.nilai("allow_edit");
    // Only a JSON false forbids editing. Null, a missing key, the number 0 or the text "false"
    // leave it allowed.
    e.bolehUbah = !(boleh && boleh->is_bool() && !boleh->get_bool());
    e.pesanTolak = _s(editable, "err_msg");
    return e;
}

QString EditTitipan::s(std::string_view kunci) const
{
    return _s(data, kunci);
}
QString EditTitipan::id() const
{
    return s("prop_ttp_id");
}
QString EditTitipan::nomor() const
{
    return s("prop_ttp_no");
}
QString EditTitipan::kuitansi() const
{
    return s("kui_no");
}
QString EditTitipan::konsumen() const
{
    return s("cus_nm");
}
QString EditTitipan::metode() const
{
    return s("metode_bayar");
}
QString EditTitipan::keterangan() const
{
    return s("prop_ttp_ket");
}
QString EditTitipan::giro() const
{
    return s("prop_ttp_giro");
}
std::optional<QDateTime> EditTitipan::tanggal() const
{
    return _t(data, "prop_ttp_tgl");
}
std::optional<QString> EditTitipan::alasanTidakBisa() const
{
    // The refusal is looked at first, so its message takes precedence over missing term lines.
    // pesanTolak is used only here: a message that comes with permission granted is not shown as a
    // reason.
    if (!bolehUbah)
        return pesanTolak.isEmpty() ? QStringLiteral("Kavera tidak mengizinkan pembayaran ini diubah.") : pesanTolak;
    // Without term lines bodyUpdateTitipan would send an empty titipan_detail.
    if (detail.isEmpty())
        return QStringLiteral("Rincian termin pembayaran ini tidak ditemukan.");
    return std::nullopt;
}

// ---- Bodies

std::optional<qint64> nominalTitipan(const QString &teks)
{
    // Checked before parsing, so an overlong entry is told apart from an empty one, which gives 0.
    if (nominalTerlaluPanjang(teks))
        return std::nullopt;
    return parseRibuan(teks);
}

std::optional<qint64> totalAlokasi(const AlokasiTitipan &alokasi)
{
    qint64 total = 0;
    for (const qint64 n : alokasi) {
        // Skips the same amounts as bodyPembayaranTitipan, so a negative entry does not lower the
        // total.
        if (n <= 0)
            continue;
        const std::optional<qint64> h = tambahCek(total, n);
        if (!h)
            return std::nullopt;
        total = *h;
    }
    return total;
}

FormBody bodyPembayaranTitipan(const AlokasiTitipan &alokasi, const DetailTitipan &detail, const QString &giro,
                               const QString &keterangan, const QString &kuitansi, const QString &metodeId,
                               const QString &nomorBukti, const QString &rekeningId, const QString &rekeningNomor,
                               const QDateTime &waktu)
{
    qint64 total = 0;
    bj::array baris;
    // Walks the schedule and not the hash, whose order is arbitrary. The lines therefore follow
    // the schedule, and an allocation whose id is not in it adds no line.
    for (const TerminTitipan &t : detail.termin) {
        // A term without an allocation reads as 0 and is skipped like one set to 0.
        const qint64 bayar = alokasi.value(t.id(), 0);
        if (bayar <= 0)
            continue;
        if (bayar > kMaksNominal)
            throw DataTidakValid(QStringLiteral("Nominal titipan terlalu besar."));
        // The sum is not written to the body; it is kept so that an overflow throws before
        // anything is returned.
        total = tambahAtauTolak(total, bayar);
        baris.emplace_back(t.itemBayar(bayar));
    }
    FormBody body{{QStringLiteral("prop_ttp_no"), nomorBukti},
                  {QStringLiteral("prop_ttp_tgl"), tanggalJs(waktu)},
                  {QStringLiteral("rek_id"), rekeningId},
                  {QStringLiteral("prop_ttp_rek"), rekeningNomor},
                  {QStringLiteral("prop_ttp_ket"), keterangan},
                  {QStringLiteral("prj_id"), detail.s("prj_id")},
                  {QStringLiteral("cus_id"), detail.s("cus_id")},
                  {QStringLiteral("prop_id"), detail.s("prop_id")},
                  {QStringLiteral("arkon_id"), detail.s("arkon_id")},
                  {QStringLiteral("prop_ttp_giro"), giro}};
    // Tested after trimming, so a receipt number of blanks alone counts as empty.
    if (const QString kwt = kuitansi.trimmed(); !kwt.isEmpty())
        body.set(QStringLiteral("kui_no"), kwt);
    body.set(QStringLiteral("metode_byr_id"), metodeId);
    body.set(QStringLiteral("is_reclass"), kNol);
    body.set(QStringLiteral("titipan_detail"), tulisDaftar(baris));
    return body;
}

FormBody bodyUpdateTitipan(const EditTitipan &edit, const QString &giro, const QString &keterangan,
                           const QString &kuitansi, const QDate &tanggal)
{
    bj::array baris;
    // Unlike itemBayar, each line carries prop_ttp_id and takes prop_ttp_nom from the row, so an
    // edit cannot change the amount paid on a term. The renamed keys are the same as there.
    for (const Baris &d : edit.detail) {
        bj::object o;
        o.emplace("prop_ttp_id", apaAdanya(d, "prop_ttp_id"));
        o.emplace("arkond5_id", apaAdanya(d, "arkond5_id"));
        o.emplace("link_id", apaAdanya(d, "link_id"));
        o.emplace("coa_id", apaAdanya(d, "coa_id"));
        o.emplace("prop_ttp_nom", apaAdanya(d, "prop_ttp_nom"));
        o.emplace("arkond5_nom", apaAdanya(d, "arkond5_ttp_nom"));
        o.emplace("arkond5_tgl", apaAdanya(d, "arkond5_ttp_tgl"));
        o.emplace("prop_ttp_sdhbyr", apaAdanya(d, "total_pembayaran"));
        baris.emplace_back(std::move(o));
    }
    const auto row = [&edit](std::string_view k) { return edit.s(k); };
    return FormBody{{QStringLiteral("prop_ttp_id"), edit.id()},
                    {QStringLiteral("prop_ttp_no"), row("prop_ttp_no")},
                    {QStringLiteral("prop_ttp_tgl"), tanggalJs(QDateTime(tanggal, QTime(0, 0)))},
                    {QStringLiteral("rek_id"), row("rek_id")},
                    {QStringLiteral("prop_ttp_rek"), row("prop_ttp_rek")},
                    {QStringLiteral("prop_ttp_ket"), keterangan},
                    {QStringLiteral("prj_id"), row("prj_id")},
                    {QStringLiteral("cus_id"), row("cus_id")},
                    {QStringLiteral("prop_id"), row("prop_id")},
                    {QStringLiteral("arkon_id"), row("arkon_id")},
                    {QStringLiteral("prop_ttp_giro"), giro},
                    {QStringLiteral("metode_byr_id"), row("metode_byr_id")},
                    {QStringLiteral("is_reclass"), kNol},
                    {QStringLiteral("titipan_detail"), tulisDaftar(baris)},
                    {QStringLiteral("kui_no"), kuitansi.trimmed()}};
}

QString keteranganTitipan(const DetailTitipan &detail, const QList<TerminTitipan> &dibayar)
{
    QStringList tanggal;
    // Due dates follow the order of dibayar, and a date shared by two terms is written twice.
    // Terms due on 5 March and 5 May 2024 give "05 Mar 2024, 05 Mei 2024"; a term without a due
    // date adds nothing.
    for (const TerminTitipan &t : dibayar) {
        const std::optional<QDateTime> tempo = t.jatuhTempo();
        if (!tempo)
            continue;
        const QDate d = tempo->date();
        tanggal << pad2(d.day()) + u' ' + QString::fromLatin1(kBulanIndonesia[std::size_t(d.month() - 1)]) + u' ' +
                       QString::number(d.year());
    }
    const auto s = [&detail](std::string_view k) { return detail.s(k); };
    // The separators are fixed, so a field missing from the contract row leaves its place empty
    // between them.
    return QStringLiteral("PENERIMAAN TITIPAN ") + tanggal.join(QStringLiteral(", ")) + QStringLiteral(", ") +
           s("arkon_no") + u'*' + s("prj_kd") + u'*' + s("prj_nm") + u' ' + s("arkon_lokasi4") + QStringLiteral(" - ") +
           s("arkon_lokasi3") + QStringLiteral(" - ") + s("arkon_lokasi2") + QStringLiteral(" a/n ") + s("cus_nm");
}

} // namespace lotwise
