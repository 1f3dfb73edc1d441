/*
 * Records booking-fee receipts and keeps two other answers in step with them. The create handler
 * checks a posted receipt, works out the gross amount and adds it to the data; the wrappers around
 * the booking list and the voucher number let the earlier handler answer first and then rewrite
 * its JSON from the recorded receipts. Amounts are calculated in sen as integers and mostly stored
 * in whole rupiah. A wrapper is installed only if its handler is already in the map, so this must
 * run after those are registered.
 */
#include "layanan_bookingfee.h"

#include <QDate>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

namespace lotwise::sandbox {

namespace {

std::string teksBf(const bj::object &o, std::string_view kunci)
{
    return teksDari(o.if_contains(kunci)).value_or(std::string());
}

// A decimal text ("4504504.50", "12", "-3.5") in sen; none when it is no number.
std::optional<long long> senTeks(const std::string &t)
{
    const std::string s = rapikan(t);
    // Blank counts as zero, not as an error, so optional amounts such as the reservation may be
    // left out.
    if (s.empty())
        return 0;
    char *akhir = nullptr;
    const double x = std::strtod(s.c_str(), &akhir);
    // The whole text must be consumed, so "12abc" is refused. The bound keeps the amount times 100
    // at or below 9e17, well inside a long long.
    if (akhir != s.c_str() + s.size() || !std::isfinite(x) || std::abs(x) > 9e15)
        return std::nullopt;
    // Rounded because decimal fractions are inexact in a double: 0.29 * 100 comes out just under
    // 29 and truncation would lose a sen.
    return std::llround(x * 100.0);
}

// Drops the sen and reads an invalid text as 0: "4504504.50" gives 4504504. Code that must refuse
// bad input calls senTeks instead.
long long rupiahTeks(const std::string &t)
{
    const std::optional<long long> s = senTeks(t);
    return s ? *s / 100 : 0;
}

std::string duaDesimal(long long sen)
{
    // The sign is written separately, since -50 / 100 is 0 in integers and "-0.50" would lose its
    // minus.
    char b[40];
    std::snprintf(b, sizeof b, "%s%lld.%02lld", sen < 0 ? "-" : "", std::llabs(sen) / 100, std::llabs(sen) % 100);
    return b;
}

// The methods of list_metode_bayar, by cons_id.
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

// The fee received so far on a booking: the listed gross amounts.
long long diterima(const DataSandbox &data, const std::string &bookId)
{
    long long n = 0;
    for (const bj::value &v : data.bookingFee())
        if (teksBf(v.get_object(), "book_id") == bookId)
            n += rupiahTeks(teksBf(v.get_object(), "trmb_nom"));
    return n;
}

// The reservation's VAT that the split adds to a booking's first receipt, in sen.
long long senPpnReservasi(const bj::object &booking)
{
    const long long reservasi = rupiahTeks(teksBf(booking, "nom_reserve"));
    if (reservasi <= 0)
        return 0;
    const std::string teksPpn = teksBf(booking, "ppn_persen");
    const double ppn = teksPpn.empty() ? 0 : std::strtod(teksPpn.c_str(), nullptr);
    // Takes the base out of a VAT-inclusive amount: 1110000 at 11 percent gives 1000000 rupiah, or
    // 100000000 sen, leaving 11000000 sen of VAT. A missing percentage counts as 0 and leaves no
    // VAT.
    const long long dpp = std::llround(static_cast<double>(reservasi) / (ppn / 100 + 1) * 100);
    return reservasi * 100 - dpp;
}

bool kuitansiDipakai(const DataSandbox &data, const std::string &kui)
{
    // A receipt without a number never clashes, so several may be stored without one.
    if (kui.empty())
        return false;
    for (const bj::value &v : data.pembayaran())
        if (samaTanpaKapital(rapikan(teksBf(v.get_object(), "kui_no")), kui))
            return true;
    for (const bj::value &v : data.bookingFee())
        if (samaTanpaKapital(rapikan(teksBf(v.get_object(), "kui_no")), kui))
            return true;
    return false;
}

} // namespace

void pasangBookingFee(std::map<std::string, LookupBookingFee> &l, DataSandbox &data)
{
    if (const auto asal = l.find("Booking/getAll"); asal != l.end()) {
        // The earlier handler is copied into the lambda before the assignment replaces its map
        // entry; calling it through the map would recurse.
        l["Booking/getAll"] = [&data, asli = asal->second](const Permintaan &p, httplib::Response &res, const Sesi &s) {
            asli(p, res, s);
            boost::system::error_code ec;
            bj::value v = bj::parse(res.body, ec);
            // An answer that is not a JSON object stays exactly as the earlier handler wrote it.
            if (ec || !v.is_object())
                return;
            bj::value *daftar = v.get_object().if_contains("list_booking");
            if (!daftar || !daftar->is_array())
                return;
            for (bj::value &r : daftar->get_array()) {
                if (!r.is_object())
                    continue;
                bj::object &o = r.get_object();
                const long long fee = rupiahTeks(teksBf(o, "book_nom"));
                const long long sudah = diterima(data, teksBf(o, "book_id"));
                // A seed booking shown as paid without receipts keeps what it says.
                if (sudah <= 0)
                    continue;
                // Written as Kavera writes it; a seed text of the same amount ("2500000.00") stays.
                const auto tulis = [&o](std::string_view kunci, long long nilai) {
                    if (rupiahTeks(teksBf(o, kunci)) != nilai)
                        o[kunci] = std::to_string(nilai);
                };
                tulis("book_nom_bayar", sudah);
                // Held at zero when more than the fee was received; a fee of 2500000 with 1000000
                // received leaves 1500000.
                tulis("book_nom_saldo", std::max(0LL, fee - sudah));
            }
            jawabJson(res, 200, v);
        };
    }

    // The voucher numbers count the booking-fee receipts too: one more than the highest number
    // of the same prefix among payments and receipts.
    if (const auto asal = l.find("Ctrl_global/p_load_nobkt_Byr"); asal != l.end()) {
        l["Ctrl_global/p_load_nobkt_Byr"] = [&data, asli = asal->second](const Permintaan &p, httplib::Response &res,
                                                                         const Sesi &s) {
            asli(p, res, s);
            boost::system::error_code ec;
            bj::value v = bj::parse(res.body, ec);
            if (ec || !v.is_object())
                return;
            const std::string nomor = teksBf(v.get_object(), "data");
            const std::size_t garis = nomor.rfind('/');
            if (nomor.empty() || garis == std::string::npos)
                return;
            const std::string awalan = nomor.substr(0, garis + 1);
            // The digits keep the width of the proposed number: with "X/0008" proposed and a
            // receipt "X/0011" present, the answer is "X/0012". A number that outgrows the width
            // is simply longer.
            const std::size_t lebar = nomor.size() - awalan.size();
            // Despite its name this holds the next free number: it starts from the proposal, and
            // each matching receipt can raise it to its own number plus one.
            long long tertinggi = std::atoll(nomor.c_str() + awalan.size());
            const std::string prj = rapikan(p.fieldAtau("prj_id"));
            for (const bj::value &r : data.bookingFee()) {
                const std::string n = teksBf(r.get_object(), "trmb_no");
                if (teksBf(r.get_object(), "prj_id") == prj && n.size() > awalan.size() && n.rfind(awalan, 0) == 0)
                    tertinggi = std::max(tertinggi, std::atoll(n.c_str() + awalan.size()) + 1);
            }
            std::string angka = std::to_string(tertinggi);
            if (angka.size() < lebar)
                angka.insert(0, lebar - angka.size(), '0');
            v.get_object()["data"] = awalan + angka;
            jawabJson(res, 200, v);
        };
    }

    l["Terima_booking_fee/create"] = [&data](const Permintaan &p, httplib::Response &res, const Sesi &s) {
        // The wait comes before the booking is looked up, so the checks see the data as it is
        // afterwards.
        if (const int ms = data.tundaSimpanMs.load(); ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        const auto f = [&p](std::string_view k) { return rapikan(p.fieldAtau(k)); };
        const std::optional<bj::object> b = data.cariBooking(f("book_id"));
        if (!b)
            return tolak(res, 200, "Data booking tidak ditemukan");
        const std::string nomor = f("trmb_no");
        if (nomor.empty())
            return tolak(res, 200, "Nomor bukti wajib diisi.");
        const QDate tanggal = QDate::fromString(QString::fromStdString(f("trmb_tgl")), Qt::ISODate);
        if (!tanggal.isValid())
            return tolak(res, 200, "Tanggal penerimaan tidak valid.");
        if (f("rek_id").empty() || f("cr_byr").empty())
            return tolak(res, 200, "Metode bayar dan rekening wajib diisi.");
        const std::optional<long long> dpp = senTeks(f("trmb_nom")), ppn = senTeks(f("trmb_nomppn")),
                                       pph = senTeks(f("trmb_nompph")), resNom = senTeks(f("res_nom"));
        if (!dpp || !ppn || !pph || !resNom)
            return tolak(res, 200, "Nominal penerimaan tidak valid.");
        // What the cashier received: the base and the VAT, less the reservation's VAT that the
        // split adds when the reservation goes with this receipt.
        const long long senBruto = *dpp + *ppn - (*resNom > 0 ? senPpnReservasi(*b) : 0);
        // Rounds to the nearest rupiah, half up: 50 sen become 1 and are accepted, 49 become 0 and
        // are refused below.
        const long long nominal = (senBruto + 50) / 100;
        if (nominal < 1)
            return tolak(res, 200, "Nominal penerimaan wajib diisi.");
        // Compared in whole rupiah, and a receipt of exactly the remaining amount is accepted.
        const long long sisa = rupiahTeks(teksBf(*b, "book_nom")) - diterima(data, teksBf(*b, "book_id"));
        if (nominal > sisa)
            return tolak(res, 200, "Nominal melebihi sisa booking fee.");
        std::string kui = f("kui_no");
        if (kuitansiDipakai(data, kui))
            return tolak(res, 200, "Nomor kwitansi " + kui + " sudah dipakai.");
        // The number is dropped after the check, so one already in use is refused even while this
        // switch is on.
        if (data.buangKuitansi.load())
            kui.clear();
        // Stays null when no account has the id; the receipt is then listed under "KAS" without an
        // account number.
        const bj::object *rek = nullptr;
        for (const bj::value &v : data.seed().rekening)
            if (teksBf(v.get_object(), "rek_id") == f("rek_id"))
                rek = &v.get_object();
        bj::object t;
        t["trmb_no"] = nomor;
        t["kui_no"] = kui;
        t["trmb_tgl"] = tanggal.toString(Qt::ISODate).toStdString();
        for (const char *k :
             {"book_id", "book_no", "prj_id", "prj_nm", "cus_nm", "sprop_blok", "sprop_cluster", "sprop_type"})
            t[k] = teksBf(*b, k);
        const std::string metode = namaMetode(f("cr_byr"));
        t["cons_nm"] = metode.empty() ? std::string("TRANSFER") : metode;
        t["bnk_nm"] = rek ? teksBf(*rek, "bnk_nm") : std::string("KAS");
        t["rek_nomor"] = rek ? teksBf(*rek, "rek_nomor") : std::string();
        t["rek_no"] = f("rek_no");
        t["giro_no"] = f("trmb_giro");
        // The posted trmb_nom is the base, but the stored one is the gross amount that diterima
        // sums; the base moves to trmb_dpp.
        t["trmb_nom"] = std::to_string(nominal);
        t["terima_bf"] = std::to_string(nominal);
        t["trmb_dpp"] = duaDesimal(*dpp);
        t["trmb_nomppn"] = duaDesimal(*ppn);
        t["trmb_persenppn"] = f("trmb_persenppn");
        t["pph_id"] = f("pph_id");
        t["trmb_persenpph"] = f("trmb_persenpph");
        t["trmb_nompph"] = std::to_string((*pph + 50) / 100);
        t["trmb_nomadm"] = std::to_string(rupiahTeks(f("trmb_nomadm")));
        t["trmb_nomlain"] = std::to_string(rupiahTeks(f("trmb_nomlain")));
        // The reservation loses its sen here, whereas trmb_nompph above is rounded: 1234.50 is
        // stored as 1234 here and as 1235 there.
        t["res_nom"] = std::to_string(*resNom / 100);
        t["trmb_ket"] = f("trmb_ket");
        t["usr_nm"] = s.uname;
        // The store can still refuse the receipt; a non-empty text is its reason and goes to the
        // client as it is.
        const std::string galat = data.tambahBookingFee(std::move(t));
        if (!galat.empty())
            return tolak(res, 200, galat);
        jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data berhasil disimpan"}});
    };
}

} // namespace lotwise::sandbox
