// Kavera's customer deposits in the sandbox: each contract's deposit schedule (its booking's
// deposits, then the extra terms of jadwal_titipan.json), the deposit payments (seeded from
// pembayaran_titipan.json, then saved through create/update/delete), and the deposit figures of
// the contract list.
#include "layanan_titipan.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace lotwise::sandbox {

namespace {

// A missing key reads as empty text, so callers can't tell "absent" from "empty" and test only for
// empty().
std::string teksDi(const bj::object &o, std::string_view kunci)
{
    return teksDari(o.if_contains(kunci)).value_or(std::string());
}

// Amounts inside the stored objects go through this one reader, while amounts typed into a request
// go through uangForm, which can report a bad value.
long long angkaDi(const bj::object &o, std::string_view kunci)
{
    return uangTersimpan(o, kunci);
}

// Returns the first matching row as a pointer into `baris`, so it is good only while that array
// lives unchanged. Rows that aren't objects are skipped. Because a missing key reads as empty
// text, searching for "" matches a row that lacks the key.
const bj::object *cari(const bj::array &baris, std::string_view kunci, const std::string &nilai)
{
    for (const bj::value &v : baris)
        if (v.is_object() && teksDi(v.get_object(), kunci) == nilai)
            return &v.get_object();
    return nullptr;
}

// Seed data stores days relative to today instead of dates, so the sandbox doesn't age: -3 on
// 2024-03-05 gives "2024-03-02". A missing or non-integer value gives empty text, which the
// schedule treats as "no due date".
std::string hariKeTanggal(const bj::value *hari)
{
    if (!hari || !hari->is_int64())
        return std::string();
    return QDate::currentDate().addDays(hari->get_int64()).toString(Qt::ISODate).toStdString();
}

// "Tue Mar 05 2024 14:30:00 GMT+0700" → "2024-03-05 14:30:00" (the wall time written); nothing
// for any other form.
std::optional<std::string> bacaTanggalJs(const std::string &teks)
{
    // \A and \z tie the pattern to the whole text, so a trailing newline or a zone name in
    // brackets after the offset is refused. The offset is checked for its form and then dropped;
    // no conversion to another zone takes place.
    static const QRegularExpression pola(QStringLiteral("\\A(Mon|Tue|Wed|Thu|Fri|Sat|Sun) "
                                                        "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                                        "([0-9]{2}) ([0-9]{4}) ([0-9]{2}):([0-9]{2}):([0-9]{2}) "
                                                        "GMT[+-][0-9]{4}\\z"));
    const QRegularExpressionMatch m = pola.match(QString::fromStdString(teks));
    if (!m.hasMatch())
        return std::nullopt;
    // The position in this list gives the month: "Mar" is at index 2, plus 1 makes 3. The pattern
    // has already limited the name to these twelve, so indexOf can't return -1 here.
    static const QStringList bulan{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d(m.captured(4).toInt(), int(bulan.indexOf(m.captured(2))) + 1, m.captured(3).toInt());
    const QTime t(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt());
    // The pattern checks digits, not ranges. "Feb 30" or hour 25 gets through it and is stopped
    // here.
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    // QDate counts Monday as 1, so the list starts with Mon and its index is raised by one. "Tue
    // Mar 05 2024" agrees (index 1, day 2), while "Wed Mar 05 2024" is refused as a date that
    // contradicts itself.
    static const QStringList hari{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    if (hari.indexOf(m.captured(1)) + 1 != d.dayOfWeek())
        return std::nullopt;
    // The fixed-width, zero-padded form matters beyond display: dibayar() and dalamPeriode()
    // compare these texts as strings, and that matches time order only in this layout.
    return d.toString(Qt::ISODate).toStdString() + " " + t.toString(QStringLiteral("HH:mm:ss")).toStdString();
}

// An id outside these three gives empty text, so the list row still appears, just without a method
// name.
std::string namaMetode(const std::string &id)
{
    if (id == "1")
        return "TRANSFER";
    if (id == "2")
        return "CASH";
    if (id == "3")
        return "GIRO / CEK";
    return std::string();
}

// One deposit term of a contract.
struct Termin {
    // Built in jadwal() from the contract id and the term's position. The payment lines refer to a
    // term by this id alone, so it must come out the same on each rebuild of the schedule.
    std::string id;
    // The position in the schedule as text, counted from 1 across both sources of terms.
    std::string termin;
    std::string linkId;
    std::string nama;
    long long nominal = 0;
    std::string tempo; // "" without a due date
    // Set when the seed row carries its own balance. saldo() then uses that text in place of the
    // computed remainder, and barisTermin() passes it on as nom_saldo_titipan.
    std::optional<std::string> saldoTetap;
};

// Everything the deposit routes share; one lock for all of it.
class Titipan {
public:
    // Turns the seeded payments into the same shape that create stores. Their relative days become
    // dates once, here, whereas the due dates in jadwal() are worked out again on each call and
    // move with the calendar.
    explicit Titipan(DataSandbox &data)
        : _data(data)
    {
        for (const bj::value &v : data.seed().pembayaranTitipan) {
            // A copy, because the seed itself must stay as loaded while this object is rewritten.
            bj::object o = v.get_object();
            const std::string jam = teksDi(o, "jam").empty() ? std::string("10:00:00") : teksDi(o, "jam");
            o["prop_ttp_tgl"] = hariKeTanggal(o.if_contains("hari")) + " " + jam;
            // "hari" and "jam" exist only in the seed form; both have been folded into
            // prop_ttp_tgl by now, so they must not be erased any earlier.
            o.erase("hari");
            o.erase("jam");
            // Keeps the counter at or above the highest seeded id. With a seeded 95010 the next
            // payment gets 95011; an id that isn't a number converts to 0 and leaves the counter
            // alone.
            _idTerakhir = std::max(_idTerakhir, QString::fromStdString(teksDi(o, "prop_ttp_id")).toLongLong());
            _bayar.push_back(std::move(o));
        }
        // Must come after the loop: this is the baseline that laporSejakMulai() subtracts, so a
        // payment added to _bayar later counts as a change.
        _awal = dibayarPerKontrak();
    }

    // What the stored payments paid on each contract.
    std::map<std::string, long long> dibayarPerKontrak() const
    {
        // Sums the lines of each payment under its contract id. A contract without payment lines
        // gets no entry at all, which laporSejakMulai() has to allow for. Each stored payment
        // needs a "detail" array, since at() throws when the key is missing.
        std::map<std::string, long long> n;
        for (const bj::object &b : _bayar)
            for (const bj::value &d : b.at("detail").get_array())
                n[teksDi(b, "arkon_id")] = tambahUang(n[teksDi(b, "arkon_id")], angkaDi(d.get_object(), "nom"));
        return n;
    }

    // Tells the shared data what the payments add to each contract's deposits since the start
    // (the cancellation's funds received follow it); called under `kunci` after every change.
    void laporSejakMulai()
    {
        // Reports differences, not totals. If the seed paid 500 on a contract and 800 is stored
        // now, the report says 300.
        std::map<std::string, long long> n = dibayarPerKontrak();
        // Walks the baseline rather than the current totals, so a contract whose seeded payments
        // were all deleted is still reported: n[arkon] starts at 0 and becomes -500 for a seeded
        // 500. Contracts first paid after the start have no baseline and keep their full sum.
        for (const auto &[arkon, awal] : _awal)
            n[arkon] -= awal;
        _data.aturTitipanSejakMulai(std::move(n));
    }

    // Held by the route handlers, not by the methods of this class. It isn't recursive, so a
    // method that locked it itself would deadlock under a handler that already holds it. Pointers
    // from cariBayar() and references from bayar() may be used only while it is held.
    std::mutex kunci;

    // The contract's deposit terms: its booking's deposits, then its extra terms.
    std::vector<Termin> jadwal(const bj::object &kontrak) const
    {
        // Rebuilt on each call, nothing is cached. The order of the two sources and of their rows
        // decides the term ids, so inserting or reordering seed rows makes stored payment lines
        // point to other terms.
        std::vector<Termin> hasil;
        const std::string arkon = teksDi(kontrak, "arkon_id");
        const auto tambah = [&](const std::string &linkId, std::string nama, long long nominal, std::string tempo,
                                std::optional<std::string> saldo) {
            // The deposit type supplies the name when the row has none. Extra terms always rely on
            // this, as they are passed with an empty name.
            const bj::object *jenis = cari(_data.seed().titipan, "link_id", linkId);
            if (nama.empty() && jenis)
                nama = teksDi(*jenis, "link_nama");
            // Taken before push_back, so the first term is 1. For contract "12" the second term
            // gets termin "2" and id "12502"; the zero padding stops at two digits, so a tenth
            // term is "12510".
            const std::size_t n = hasil.size() + 1;
            hasil.push_back(Termin{arkon + "5" + (n < 10 ? "0" : "") + std::to_string(n), std::to_string(n), linkId,
                                   nama, nominal, std::move(tempo), std::move(saldo)});
        };
        // The optional holds the booking for the whole loop, which keeps `d` pointing into a live
        // object. A contract whose booking isn't found, or whose booking has no schedule array,
        // simply starts with the extra terms.
        if (const std::optional<bj::object> b = _data.cariBooking(teksDi(kontrak, "book_id")))
            if (const bj::value *d = b->if_contains("jadwal_pembayaran_titipan"); d && d->is_array())
                for (const bj::value &v : d->get_array()) {
                    const bj::object &r = v.get_object();
                    tambah(teksDi(r, "link_id"), teksDi(r, "link_nama"), angkaDi(r, "bookd3_ttp_nom"),
                           hariKeTanggal(r.if_contains("hari")), std::nullopt);
                }
        for (const bj::value &v : _data.seed().jadwalTitipan) {
            const bj::object &r = v.get_object();
            if (teksDi(r, "arkon_id") != arkon)
                continue;
            // Presence of the key is what counts: a row that carries the key with empty text still
            // gets a fixed balance, and one without it gets the computed balance.
            std::optional<std::string> saldo;
            if (r.contains("nom_saldo_titipan"))
                saldo = teksDi(r, "nom_saldo_titipan");
            tambah(teksDi(r, "link_id"), std::string(), angkaDi(r, "nominal"), hariKeTanggal(r.if_contains("hari")),
                   saldo);
        }
        return hasil;
    }

    // What the stored payments paid on a term, and the date of its last payment.
    long long dibayar(const std::string &terminId, std::string *terakhir = nullptr,
                      const std::string &kecuali = std::string()) const
    {
        // Looks through the lines of all stored payments, not just those of one contract; the term
        // id already contains the contract id.
        long long n = 0;
        for (const bj::object &b : _bayar) {
            if (!kecuali.empty() && teksDi(b, "prop_ttp_id") == kecuali)
                continue;
            for (const bj::value &d : b.at("detail").get_array())
                if (teksDi(d.get_object(), "arkond5_id") == terminId) {
                    n = tambahUang(n, angkaDi(d.get_object(), "nom"));
                    // Text comparison finds the latest date because of the "yyyy-MM-dd HH:mm:ss"
                    // layout. The caller passes in an empty string, which any date exceeds; if it
                    // stays empty, nothing was paid on the term.
                    if (terakhir && teksDi(b, "prop_ttp_tgl") > *terakhir)
                        *terakhir = teksDi(b, "prop_ttp_tgl");
                }
        }
        return n;
    }

    long long saldo(const Termin &t) const
    {
        // A fixed balance wins over the computed one, and stored payments don't lower it. If its
        // text can't be read as an amount the balance is 0, so create refuses any payment on the
        // term.
        if (t.saldoTetap)
            return uangForm(*t.saldoTetap).value_or(0);
        // A term of 5000 with 3000 paid leaves 2000, so create accepts 2000 and refuses 2001. The
        // result turns negative when more was paid than billed.
        return t.nominal - dibayar(t.id);
    }

    // Amounts leave as text, and a missing due date or last payment as JSON null rather than "".
    // get_kontrak_detail sends these rows as they are, while getBy_id picks fields from them.
    bj::object barisTermin(const Termin &t) const
    {
        std::string terakhir;
        const long long paid = dibayar(t.id, &terakhir);
        bj::object o{{"arkond5_id", t.id},
                     {"arkond5_ttp_termin", t.termin},
                     {"link_id", t.linkId},
                     {"link_nama", t.nama},
                     {"coa_id", "1130" + t.linkId},
                     {"arkond5_ttp_nom", std::to_string(t.nominal)},
                     {"arkond5_ttp_tgl", t.tempo.empty() ? bj::value(nullptr) : bj::value(t.tempo)},
                     {"total_pembayaran", std::to_string(paid)},
                     {"tanggal_pembayaran", terakhir.empty() ? bj::value(nullptr) : bj::value(terakhir)}};
        // Added only when the seed fixes the balance, so a client can tell that case by the
        // presence of the key.
        if (t.saldoTetap)
            o["nom_saldo_titipan"] = *t.saldoTetap;
        return o;
    }

    // The contract row that a deposit answer describes, from the contract and its booking.
    bj::object kontrakLengkap(const bj::object &k) const
    {
        // The contract supplies its id and number; project, customer and unit come from the
        // booking. Without a booking those fields are still present but empty, so the answer keeps
        // its shape.
        const std::optional<bj::object> b = _data.cariBooking(teksDi(k, "book_id"));
        const bj::object booking = b ? *b : bj::object();
        // The booking's project id leads to the project code, which is looked up in the seed's
        // project list.
        const bj::object *proyek = cari(_data.seed().proyek, "prj_id", teksDi(booking, "prj_id"));
        return bj::object{{"arkon_id", teksDi(k, "arkon_id")},
                          {"arkon_no", teksDi(k, "arkon_no")},
                          {"prj_id", teksDi(booking, "prj_id")},
                          {"prj_kd", proyek ? teksDi(*proyek, "prj_kd") : std::string()},
                          {"prj_nm", teksDi(booking, "prj_nm")},
                          {"cus_id", teksDi(booking, "cus_id")},
                          {"cus_nm", teksDi(booking, "cus_nm")},
                          {"prop_id", teksDi(booking, "prop_id")},
                          {"sprop_blok", teksDi(booking, "sprop_blok")},
                          {"sprop_type", teksDi(booking, "sprop_type")},
                          {"sprop_cluster", teksDi(booking, "sprop_cluster")},
                          {"arkon_lokasi2", teksDi(booking, "sprop_blok")},
                          {"arkon_lokasi3", teksDi(booking, "sprop_type")},
                          {"arkon_lokasi4", teksDi(booking, "sprop_cluster")}};
    }

    // The list rows of a payment: one per term paid (one empty row for a payment without lines).
    std::vector<bj::object> barisDaftar(const bj::object &b) const
    {
        // Never returns an empty vector, and getBy_id depends on that when it calls front(). A
        // payment of 300 on one term and 200 on another gives two rows with the same prop_ttp_id
        // and different total_pembayaran.
        std::vector<bj::object> hasil;
        const std::optional<bj::object> k = _data.cariKontrak(teksDi(b, "arkon_id"));
        // A payment whose contract can't be found is still listed, with the contract, customer and
        // unit fields empty.
        const bj::object kontrak = k ? kontrakLengkap(*k) : bj::object();
        const bj::object *rek = cari(_data.seed().rekening, "rek_id", teksDi(b, "rek_id"));
        // Builds a fresh object per call because each row is filled in separately and then moved
        // into the result.
        const auto dasar = [&]() {
            bj::object o{{"prop_ttp_id", teksDi(b, "prop_ttp_id")},
                         {"prop_ttp_no", teksDi(b, "prop_ttp_no")},
                         {"prop_ttp_tgl", teksDi(b, "prop_ttp_tgl")},
                         {"kui_no", teksDi(b, "kui_no")},
                         {"prj_id", teksDi(kontrak, "prj_id")},
                         {"arkon_id", teksDi(b, "arkon_id")},
                         {"arkon_no", teksDi(kontrak, "arkon_no")},
                         {"cus_nm", teksDi(kontrak, "cus_nm")},
                         {"sprop_blok", teksDi(kontrak, "sprop_blok")},
                         {"sprop_type", teksDi(kontrak, "sprop_type")},
                         {"sprop_cluster", teksDi(kontrak, "sprop_cluster")},
                         {"metode_byr_id", teksDi(b, "metode_byr_id")},
                         {"metode_bayar", namaMetode(teksDi(b, "metode_byr_id"))},
                         {"rek_id", teksDi(b, "rek_id")},
                         {"rek_nomor", rek ? teksDi(*rek, "rek_nomor") : teksDi(b, "prop_ttp_rek")},
                         {"prop_ttp_ket", teksDi(b, "prop_ttp_ket")},
                         {"prop_ttp_giro", teksDi(b, "prop_ttp_giro")},
                         {"usr_nm", teksDi(b, "usr_nm")}};
            return o;
        };
        const std::vector<Termin> jadwalK = k ? jadwal(*k) : std::vector<Termin>();
        for (const bj::value &d : b.at("detail").get_array()) {
            bj::object o = dasar();
            const std::string tid = teksDi(d.get_object(), "arkond5_id");
            // The term name is found by id in the schedule as it is now. A line whose term is no
            // longer there keeps its row and amount, with an empty name.
            const auto t = std::find_if(jadwalK.begin(), jadwalK.end(), [&](const Termin &x) { return x.id == tid; });
            o["arkond5_id"] = tid;
            o["link_nama"] = t != jadwalK.end() ? t->nama : std::string();
            // In a list row this is the amount of this one payment line, unlike the field of the
            // same name in barisTermin(), which sums all payments on the term.
            o["total_pembayaran"] = std::to_string(angkaDi(d.get_object(), "nom"));
            hasil.push_back(std::move(o));
        }
        if (hasil.empty()) {
            bj::object o = dasar();
            o["total_pembayaran"] = "0";
            hasil.push_back(std::move(o));
        }
        return hasil;
    }

    // The pointer leads into _bayar, so adding or erasing a payment may leave it dangling.
    const bj::object *cariBayar(const std::string &id) const
    {
        for (const bj::object &b : _bayar)
            if (teksDi(b, "prop_ttp_id") == id)
                return &b;
        return nullptr;
    }
    bj::object *cariBayar(const std::string &id)
    {
        for (bj::object &b : _bayar)
            if (teksDi(b, "prop_ttp_id") == id)
                return &b;
        return nullptr;
    }

    // True when the receipt number is held by a customer payment or another deposit payment.
    bool kuitansiDipakai(const std::string &kui, const std::string &kecuali) const
    {
        // Payments without a receipt number don't clash with each other.
        if (kui.empty())
            return false;
        // `kecuali` doesn't apply to this list: it holds customer payments, and the excluded id
        // belongs to a deposit payment.
        for (const bj::value &v : _data.pembayaran())
            if (samaTanpaKapital(rapikan(teksDi(v.get_object(), "kui_no")), kui))
                return true;
        // `kecuali` lets update keep a payment's own number. create passes "" because the new
        // payment has no id yet and so compares against all of them.
        for (const bj::object &b : _bayar)
            if (teksDi(b, "prop_ttp_id") != kecuali && samaTanpaKapital(rapikan(teksDi(b, "kui_no")), kui))
                return true;
        return false;
    }

    // "<BM|KM>/TTP/<code>/<yymm>/<nnnn>": one more than the highest number of the project,
    // account and month.
    std::string nomorBaru(const std::string &prj, const std::string &rekId, const QDate &tanggal) const
    {
        const bj::object *proyek = cari(_data.seed().proyek, "prj_id", prj);
        const bj::object *rek = cari(_data.seed().rekening, "rek_id", rekId);
        // Picks the prefix: an account marked "K", or one whose bank name is KAS in any letter
        // case, gives KM; all others give BM.
        const bool kas = rek && (teksDi(*rek, "bnk_stat") == "K" || hurufBesar(teksDi(*rek, "bnk_nm")) == "KAS");
        const std::string awalan = std::string(kas ? "KM" : "BM") + "/TTP/" +
                                   (proyek ? teksDi(*proyek, "prj_kd") : prj) + "/" +
                                   tanggal.toString(QStringLiteral("yyMM")).toStdString() + "/";
        // Counts from the highest number in use, not from how many there are, so a gap left by a
        // deletion isn't filled. With .../2403/0002 and .../2403/0007 stored the next is 0008;
        // with none it is 0001.
        int tertinggi = 0;
        for (const bj::object &b : _bayar) {
            const std::string no = teksDi(b, "prop_ttp_no");
            // rfind with position 0 tests only the start of the text. A tail that isn't a number,
            // such as one typed by hand, converts to 0 and doesn't affect the result.
            if (no.rfind(awalan, 0) == 0)
                tertinggi = std::max(tertinggi, QString::fromStdString(no.substr(awalan.size())).toInt());
        }
        // Padding to four digits doesn't cut longer numbers: after 9999 comes 10000.
        return awalan + QString::number(tertinggi + 1).rightJustified(4, u'0').toStdString();
    }

    std::vector<bj::object> &bayar() { return _bayar; }
    const std::vector<bj::object> &bayar() const { return _bayar; }
    // Raises the counter before use and never lowers it, so the id of a deleted payment isn't
    // given out again.
    std::string idBaru() { return std::to_string(++_idTerakhir); }
    DataSandbox &data() { return _data; }

private:
    // Held by reference, so the shared data must outlive the handlers that keep this object alive.
    DataSandbox &_data;
    std::vector<bj::object> _bayar;
    std::map<std::string, long long> _awal; // dibayarPerKontrak() of the seed
    long long _idTerakhir = 95000;          // new payments are numbered after every seeded one
};

bool dalamPeriode(const std::string &tanggal, const std::string &awal, const std::string &akhir)
{
    // Drops the time of day so that both ends are inclusive: "2024-03-05 14:30:00" lies within
    // 2024-03-05 to 2024-03-05. The bounds must be yyyy-MM-dd for the text comparison to hold. An
    // empty start leaves that side open, an empty end matches nothing.
    const std::string hari = tanggal.substr(0, 10);
    return hari.size() == 10 && hari >= awal && hari <= akhir;
}

} // namespace

// Registers the handlers in `l`. Each one holds the same shared Titipan, so the payments live as
// long as the handlers do. Contract handlers have to be in the map already, because one of them is
// wrapped here and is skipped when absent.
void pasangTitipan(std::map<std::string, LookupTitipan> &l, DataSandbox &data)
{
    auto t = std::make_shared<Titipan>(data);
    const std::string dasar = "Pembayaran_titipan_konsumen/";

    // The contract list with each contract's deposits billed and paid.
    if (const auto asal = l.find("Kontrak/getAll"); asal != l.end()) {
        // Copies the handler found in the map into the lambda before the entry is replaced, so the
        // new handler calls the old one and not itself.
        l["Kontrak/getAll"] = [t, kontrakAsli = asal->second](const Permintaan &p, httplib::Response &res,
                                                              const Sesi &s) {
            // The wrapped handler writes its complete answer first. If that isn't a JSON object
            // with a list_data array, for instance a refusal, it goes out unchanged.
            kontrakAsli(p, res, s);
            boost::system::error_code ec;
            bj::value v = bj::parse(res.body, ec);
            if (ec || !v.is_object())
                return;
            bj::value *daftar = v.get_object().if_contains("list_data");
            if (!daftar || !daftar->is_array())
                return;
            // Taken only after the wrapped handler and the parsing are done; from here on the
            // payments are read and must stay still across all rows.
            const std::lock_guard kunci(t->kunci);
            for (bj::value &r : daftar->get_array()) {
                bj::object &o = r.get_object();
                const std::optional<bj::object> k = t->data().cariKontrak(teksDi(o, "arkon_id"));
                long long nominal = 0, paid = 0;
                // A row whose contract isn't found gets "0" for both figures, so the two fields
                // are present on each row.
                if (k)
                    for (const Termin &x : t->jadwal(*k)) {
                        nominal = tambahUang(nominal, x.nominal);
                        paid = tambahUang(paid, t->dibayar(x.id));
                    }
                o["nom_titipan"] = std::to_string(nominal);
                o["nom_titipan_bayar"] = std::to_string(paid);
            }
            // Writes the extended body over the earlier one and keeps the status the wrapped
            // handler chose.
            jawabJson(res, res.status, v);
        };
    }

    l[dasar + "getAll"] = [t](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const auto f = [&p](std::string_view k) { return rapikan(p.fieldAtau(k)); };
        const std::string prj = f("prj_id"), nomor = f("prop_ttp_no"), kui = f("kui_no"), konsumen = f("cus_nm"),
                          kontrak = f("arkon_no"), blok = f("sprop_blok");
        const bool periode = f("is_periode") == "1";
        const std::string awal = f("tanggal_awal"), akhir = f("tanggal_akhir");
        const std::lock_guard kunci(t->kunci);
        bj::array hasil;
        // All rows of one payment share the fields tested below, so a payment passes the filters
        // with all its rows or with none. barisDaftar() returns a new vector, which is why rows
        // can be moved out of it.
        for (const bj::object &b : t->bayar())
            for (bj::object &o : t->barisDaftar(b)) {
                if ((!prj.empty() && prj != teksDi(o, "prj_id")) ||
                    !memuatTanpaKapital(teksDi(o, "prop_ttp_no"), nomor) ||
                    !memuatTanpaKapital(teksDi(o, "kui_no"), kui) ||
                    !memuatTanpaKapital(teksDi(o, "cus_nm"), konsumen) ||
                    !memuatTanpaKapital(teksDi(o, "arkon_no"), kontrak) ||
                    (!blok.empty() && !samaTanpaKapital(teksDi(o, "sprop_blok"), blok)))
                    continue;
                // The dates matter only when is_periode is "1"; otherwise they are ignored even if
                // sent.
                if (periode && !dalamPeriode(teksDi(o, "prop_ttp_tgl"), awal, akhir))
                    continue;
                hasil.push_back(std::move(o));
            }
        // An empty result is answered as a refusal with status 200, not as a success with an empty
        // list.
        if (hasil.empty())
            return tolak(res, 200, "Data tidak ditemukan");
        jawabJson(res, 200,
                  bj::object{{"status", true}, {"message", "Data ditemukan"}, {"list_pembayaran_titipan", hasil}});
    };

    l[dasar + "get_kontrak_detail"] = [t](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::optional<bj::object> k = t->data().cariKontrak(rapikan(p.fieldAtau("arkon_id")));
        if (!k)
            return tolak(res, 200, "Data kontrak tidak ditemukan");
        const std::lock_guard kunci(t->kunci);
        bj::object o = t->kontrakLengkap(*k);
        bj::array terms;
        for (const Termin &x : t->jadwal(*k))
            terms.push_back(t->barisTermin(x));
        o["detail_titipan"] = std::move(terms);
        jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data ditemukan"}, {"data_kontrak", o}});
    };

    l[dasar + "get_nomor_transaksi"] = [t](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::string prj = rapikan(p.fieldAtau("prj_id"));
        if (!cari(t->data().seed().proyek, "prj_id", prj))
            return tolak(res, 200, "Proyek tidak ditemukan");
        const std::string rek = rapikan(p.fieldAtau("rek_id"));
        if (!cari(t->data().seed().rekening, "rek_id", rek))
            return tolak(res, 200, "Rekening tidak ditemukan.");
        // A missing or unreadable date falls back to today. Only the year and month end up in the
        // number.
        QDate tanggal = QDate::fromString(QString::fromStdString(rapikan(p.fieldAtau("bk_tgl"))), Qt::ISODate);
        if (!tanggal.isValid())
            tanggal = QDate::currentDate();
        const std::lock_guard kunci(t->kunci);
        // The number is a proposal and isn't reserved: two clients asking in turn get the same one
        // until a payment with it is stored. create then refuses the second.
        jawabJson(res, 200,
                  bj::object{{"status", true},
                             {"message", "Data ditemukan"},
                             {"nomor_transaksi", t->nomorBaru(prj, rek, tanggal)}});
    };

    l[dasar + "create"] = [t](const Permintaan &p, httplib::Response &res, const Sesi &s) {
        // The test delay runs before the lock is taken, so a slow save doesn't hold up the other
        // deposit routes.
        if (const int ms = t->data().tundaSimpanMs.load(); ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        const auto f = [&p](std::string_view k) { return rapikan(p.fieldAtau(k)); };
        const std::optional<bj::object> k = t->data().cariKontrak(f("arkon_id"));
        if (!k)
            return tolak(res, 200, "Data kontrak tidak ditemukan");
        const std::string nomor = f("prop_ttp_no");
        if (nomor.empty())
            return tolak(res, 200, "Nomor bukti wajib diisi.");
        const std::optional<std::string> tanggal = bacaTanggalJs(f("prop_ttp_tgl"));
        if (!tanggal)
            return tolak(res, 200, "Tanggal pembayaran tidak valid.");
        if (f("rek_id").empty() || f("metode_byr_id").empty())
            return tolak(res, 200, "Metode bayar dan rekening wajib diisi.");
        boost::system::error_code ec;
        const bj::value baris = bj::parse(p.fieldAtau("titipan_detail"), ec);
        if (ec || !baris.is_array())
            return tolak(res, 200, "Rincian termin titipan tidak valid.");

        // Held from the balance check to the push_back, so two simultaneous saves can't both pass
        // on the same remaining balance, document number or receipt number.
        const std::lock_guard kunci(t->kunci);
        const std::vector<Termin> jadwal = t->jadwal(*k);
        bj::array detail;
        for (const bj::value &v : baris.get_array()) {
            if (!v.is_object())
                return tolak(res, 200, "Rincian termin titipan tidak valid.");
            const std::string id = teksDi(v.get_object(), "arkond5_id");
            // Only terms in this contract's own schedule are accepted; an id belonging to another
            // contract is refused.
            const auto x = std::find_if(jadwal.begin(), jadwal.end(), [&](const Termin &j) { return j.id == id; });
            if (x == jadwal.end())
                return tolak(res, 200, "Termin titipan tidak ditemukan.");
            // Zero, negative and unreadable amounts are all refused. The stored text is written
            // from the parsed number, so it is uniform however the amount was typed.
            const std::optional<long long> nom = uangForm(teksDi(v.get_object(), "prop_ttp_nom"));
            if (!nom || *nom <= 0)
                return tolak(res, 200, "Nominal titipan tidak valid.");
            if (*nom > t->saldo(*x))
                return tolak(res, 200, "Nominal melebihi sisa titipan " + x->nama + " termin " + x->termin + ".");
            detail.push_back(bj::object{{"arkond5_id", id}, {"nom", std::to_string(*nom)}});
        }
        // Also catches an empty array, which parses well but would store a payment without lines.
        if (detail.empty())
            return tolak(res, 200, "Pilih termin titipan yang dibayar.");
        for (const bj::object &b : t->bayar())
            if (samaTanpaKapital(teksDi(b, "prop_ttp_no"), nomor))
                return tolak(res, 200, "Nomor bukti " + nomor + " sudah dipakai.");
        std::string kui = f("kui_no");
        if (t->kuitansiDipakai(kui, std::string()))
            return tolak(res, 200, "Nomor kwitansi " + kui + " sudah dipakai.");
        // Test switch: the receipt number is dropped after the duplicate check, and the save still
        // reports success. A number already in use is therefore refused even with the switch on.
        if (t->data().buangKuitansi.load())
            kui.clear();
        // Drawn after the last check, so a refused request uses up no id.
        const std::string id = t->idBaru();
        // "kunci" here is text, not the mutex: the reason why a payment may not be changed. New
        // payments start with none and so can be edited and deleted.
        t->bayar().push_back(bj::object{{"prop_ttp_id", id},
                                        {"prop_ttp_no", nomor},
                                        {"prop_ttp_tgl", *tanggal},
                                        {"arkon_id", f("arkon_id")},
                                        {"rek_id", f("rek_id")},
                                        {"prop_ttp_rek", f("prop_ttp_rek")},
                                        {"metode_byr_id", f("metode_byr_id")},
                                        {"kui_no", kui},
                                        {"prop_ttp_ket", f("prop_ttp_ket")},
                                        {"prop_ttp_giro", f("prop_ttp_giro")},
                                        {"usr_nm", s.uname},
                                        {"kunci", ""},
                                        {"detail", std::move(detail)}});
        jawabJson(res, 200,
                  bj::object{{"status", true},
                             {"message", "Data pembayaran titipan berhasil disimpan"},
                             {"prop_ttp_id", id},
                             {"prop_ttp_no", nomor}});
    };

    l[dasar + "getBy_id"] = [t](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::lock_guard kunci(t->kunci);
        const bj::object *b = t->cariBayar(rapikan(p.fieldAtau("prop_ttp_id")));
        if (!b)
            return tolak(res, 200, "Data pembayaran titipan tidak ditemukan");
        // The first row supplies the fields common to the payment; the three erased next describe
        // a single term and would mislead at the top level.
        bj::object o = t->barisDaftar(*b).front();
        o.erase("arkond5_id");
        o.erase("link_nama");
        o.erase("total_pembayaran");
        const std::optional<bj::object> k = t->data().cariKontrak(teksDi(*b, "arkon_id"));
        const bj::object kontrak = k ? t->kontrakLengkap(*k) : bj::object();
        for (const char *kunciK : {"cus_id", "prop_id"})
            o[kunciK] = teksDi(kontrak, kunciK);
        o["prop_ttp_rek"] = teksDi(*b, "prop_ttp_rek");
        const std::vector<Termin> jadwal = k ? t->jadwal(*k) : std::vector<Termin>();
        bj::array detail;
        for (const bj::value &d : b->at("detail").get_array()) {
            const std::string tid = teksDi(d.get_object(), "arkond5_id");
            const auto x = std::find_if(jadwal.begin(), jadwal.end(), [&](const Termin &j) { return j.id == tid; });
            // A term missing from the schedule leaves an empty object, so its line still appears
            // with empty texts and a null due date.
            const bj::object termin = x != jadwal.end() ? t->barisTermin(*x) : bj::object();
            // Two amounts differ here: prop_ttp_nom is what this payment put on the term,
            // total_pembayaran what all stored payments put on it, this one included.
            detail.push_back(
                bj::object{{"prop_ttp_id", teksDi(*b, "prop_ttp_id")},
                           {"arkond5_id", tid},
                           {"link_id", teksDi(termin, "link_id")},
                           {"link_nama", teksDi(termin, "link_nama")},
                           {"coa_id", teksDi(termin, "coa_id")},
                           {"prop_ttp_nom", teksDi(d.get_object(), "nom")},
                           {"arkond5_ttp_nom", teksDi(termin, "arkond5_ttp_nom")},
                           {"arkond5_ttp_tgl",
                            termin.contains("arkond5_ttp_tgl") ? termin.at("arkond5_ttp_tgl") : bj::value(nullptr)},
                           {"total_pembayaran", teksDi(termin, "total_pembayaran")}});
        }
        o["detail"] = std::move(detail);
        // The lock reason doubles as the flag: empty allows editing, anything else forbids it and
        // is the message shown. update and delete test the same field themselves.
        const std::string tolakan = teksDi(*b, "kunci");
        jawabJson(res, 200,
                  bj::object{{"status", true},
                             {"message", "Data ditemukan"},
                             {"pembayaran_titipan", std::move(o)},
                             {"editable", bj::object{{"allow_edit", tolakan.empty()}, {"err_msg", tolakan}}}});
    };

    l[dasar + "update"] = [t](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const auto f = [&p](std::string_view k) { return rapikan(p.fieldAtau(k)); };
        const std::lock_guard kunci(t->kunci);
        const std::string id = f("prop_ttp_id");
        bj::object *b = t->cariBayar(id);
        if (!b)
            return tolak(res, 200, "Data pembayaran titipan tidak ditemukan");
        // Tested before any input is looked at, so a locked payment answers with its lock reason
        // even when the request has other errors.
        if (const std::string tolakan = teksDi(*b, "kunci"); !tolakan.empty())
            return tolak(res, 200, tolakan);
        const std::optional<std::string> tanggal = bacaTanggalJs(f("prop_ttp_tgl"));
        if (!tanggal)
            return tolak(res, 200, "Tanggal pembayaran tidak valid.");
        // Only the date, note, giro and receipt number are changed below. Contract, account,
        // method, document number and amounts stay as created, and nothing is written until both
        // checks have passed.
        const std::string kui = f("kui_no");
        if (t->kuitansiDipakai(kui, id))
            return tolak(res, 200, "Nomor kwitansi " + kui + " sudah dipakai.");
        (*b)["prop_ttp_tgl"] = *tanggal;
        (*b)["prop_ttp_ket"] = f("prop_ttp_ket");
        (*b)["prop_ttp_giro"] = f("prop_ttp_giro");
        (*b)["kui_no"] = kui;
        jawabJson(res, 200,
                  bj::object{{"status", true},
                             {"message", "Data pembayaran titipan berhasil diubah"},
                             {"prop_ttp_id", id},
                             {"prop_ttp_no", teksDi(*b, "prop_ttp_no")}});
    };

    // Every change of the payments is told to the shared data.
    for (const char *nama : {"create", "update"}) {
        // The wrapped handler takes the mutex itself and has released it on return; locking before
        // the call would deadlock. The report also runs after a refused request, which is harmless
        // because it recomputes the full difference each time.
        l[dasar + nama] = [t, asli = l[dasar + nama]](const Permintaan &p, httplib::Response &res, const Sesi &s) {
            asli(p, res, s);
            const std::lock_guard kunci(t->kunci);
            t->laporSejakMulai();
        };
    }
    l[dasar + "delete"] = [t](const Permintaan &p, httplib::Response &res, const Sesi &) {
        const std::lock_guard kunci(t->kunci);
        const std::string id = rapikan(p.fieldAtau("prop_ttp_id"));
        const bj::object *b = t->cariBayar(id);
        if (!b)
            return tolak(res, 200, "Data pembayaran titipan tidak ditemukan");
        if (rapikan(p.fieldAtau("alasan")).empty())
            return tolak(res, 200, "Alasan penghapusan wajib diisi.");
        if (const std::string tolakan = teksDi(*b, "kunci"); !tolakan.empty())
            return tolak(res, 200, tolakan);
        std::vector<bj::object> &semua = t->bayar();
        // Must come after the last use of `b`, which points into this vector and is no longer
        // valid once elements move.
        semua.erase(std::remove_if(semua.begin(), semua.end(),
                                   [&id](const bj::object &x) { return teksDi(x, "prop_ttp_id") == id; }),
                    semua.end());
        // Called directly, since delete isn't in the wrapping loop above and already holds the
        // lock that the report needs.
        t->laporSejakMulai();
        jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data pembayaran titipan berhasil dihapus"}});
    };
}

} // namespace lotwise::sandbox
