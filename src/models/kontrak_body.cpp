// The two contract writes of Kavera, Kontrak/create and Kontrak/update: the whole contract in
// one form post, the header as text fields and each attached list as one JSON text field.
#include "models/kontrak.h"

#include "utils/format.h"
#include "utils/hitung.h"
#include "utils/json.h"

namespace lotwise {

namespace bj = boost::json;

namespace {

// Form fields are text, so zero is kept as a string. It is also what atauNol puts in place of an
// empty value.
const QString kNol = QStringLiteral("0");
// Posted where a date field has none of its own. A new contract sends it for tgl_akad and tgl_sp3k
// at once, the bank update only when the contract's own text for them is empty.
const QString kAwalTanggal = QStringLiteral("1900-01-01");

// The key's text, or "0" when it is empty.
QString atauNol(const Baris &b, std::string_view kunci)
{
    // Only an empty text is replaced. "0.00" or "-" is not empty and passes through unchanged.
    const QString v = baca::s(b, kunci);
    return v.isEmpty() ? kNol : v;
}

// An amount in sen written as rupiah with two decimals: 150000 → "1500.00", -5 → "-0.05".
QString teksSen(qint64 sen)
{
    // The sign is taken off first because division drops it for small amounts: -5 / 100 is 0,
    // which would print as a positive number, and -5 % 100 is -5.
    const bool negatif = sen < 0;
    // Through the unsigned type, so that the smallest qint64 has a magnitude too.
    const quint64 besar = negatif ? quint64(0) - quint64(sen) : quint64(sen);
    // Padding keeps the place value: 150005 leaves 5, which must become ".05", since ".5" would
    // read as fifty sen.
    const QString sisa = QString::number(besar % 100).rightJustified(2, u'0');
    return (negatif ? QStringLiteral("-") : QString()) + QString::number(besar / 100) + u'.' + sisa;
}

// The value as received: the JSON value itself, null when the key is missing.
bj::value apaAdanya(const Baris &b, std::string_view kunci)
{
    // The result is a copy, and it keeps its JSON type: a number is posted as a number and a text
    // as a text. A missing key still gives a value, so each posted row carries the same set of
    // keys.
    const bj::value *v = b.nilai(kunci);
    return v ? *v : bj::value(nullptr);
}

// Whatever goes through here is written in quotes in the posted list, even when it holds digits.
// Use apaAdanya where the received type has to survive.
bj::string teksJson(const QString &s)
{
    return json::keString(s);
}

// Takes the list by reference and copies it into the value, so the caller's array stays whole. A
// list without rows is posted as "[]", not as an empty text.
QString tulisDaftar(const bj::array &a)
{
    return QString::fromStdString(json::tulis(bj::value(a)));
}

// The elements of a list that is not a list of objects count as none, and elements that are
// no object are skipped: what the bank update reads.
QList<Baris> daftarLonggar(const Baris &b, std::string_view kunci)
{
    // Nothing is thrown here for a missing key or a wrong type. The new contract reads its lists
    // through kavera::barisDaftar instead, where a malformed list ends the work.
    QList<Baris> hasil;
    const bj::value *v = b.nilai(kunci);
    if (!v || !v->is_array())
        return hasil;
    // The element is taken by reference so that the address handed to Baris is that of the object
    // inside the parent's array, not of a loop copy that ends with each turn.
    for (const bj::value &e : v->get_array())
        if (e.is_object())
            hasil.append(Baris(b.bagikan(), &e.get_object()));
    return hasil;
}

// The gifts a contract carries: the booking's gift rows that are on ("bookd2_stat" "1"),
// numbered from 1, their values as received.
bj::array hadiahKontrak(const QList<Baris> &hadiah)
{
    // Used by both writes. The contract's own list_hadiah is therefore read under the same
    // "bookd2_" keys as the booking's, so a change of keys here touches both posts.
    bj::array baris;
    std::int64_t posisi = 0;
    for (const Baris &r : hadiah) {
        // Skipped rows do not use up a number: gifts with status 1, 0, 1 are posted with the ids 1
        // and 2, without a gap.
        if (baca::s(r, "bookd2_stat") != u"1")
            continue;
        bj::object o;
        o.emplace("arkond4_id", ++posisi);
        o.emplace("hdiah_kd", apaAdanya(r, "hdiah_kd"));
        o.emplace("hdiah_nm", apaAdanya(r, "hdiah_nm"));
        o.emplace("arkond4_ket", apaAdanya(r, "bookd2_ket"));
        // Written as a constant because only rows with status "1" get this far.
        o.emplace("arkond4_stat", 1);
        o.emplace("hdiah_nom", apaAdanya(r, "hdiah_nom"));
        o.emplace("hdiah_qty", apaAdanya(r, "hdiah_qty"));
        baris.emplace_back(std::move(o));
    }
    return baris;
}

// The sum in sen of the booking's deposits of one kind (by link_acuan).
qint64 totalTitipan(const QList<Baris> &titipan, const QString &acuan)
{
    // Stays 0 when no deposit is of this kind, which the caller posts as "0.00".
    qint64 jumlah = 0;
    for (const Baris &t : titipan) {
        // The text must match exactly. A deposit of another kind adds nothing to this total, yet
        // it still goes out as a row in arkon_termin_titipan.
        if (baca::s(t, "link_acuan") != acuan)
            continue;
        // The addition is checked on each step, and a sum that does not fit throws instead of
        // wrapping round to a wrong, possibly negative, total. The exception leaves the whole body
        // unbuilt.
        const std::optional<qint64> baru = tambahCek(jumlah, baca::sen(t, "bookd3_ttp_nom"));
        if (!baru)
            throw DataTidakValid(QStringLiteral("Jumlah titipan booking terlalu besar."));
        jumlah = *baru;
    }
    return jumlah;
}

// "Date of" a key: its text read as a date and time, as year-month-day; a text that reads as
// no date (the backend's "0000-00-00", any year before 1990, a text of another form) goes back
// exactly as it came, so that saving the contract does not change it.
QString tanggalDari(const Baris &b, std::string_view kunci)
{
    // Only the date part is kept, so a time of day is dropped. Since the raw text can come back,
    // callers must not take the result for a valid date; those that need some date test it for
    // empty.
    const std::optional<QDateTime> t = baca::tPotong(b, kunci);
    return t ? ymd(t->date()) : baca::sMentah(b, kunci);
}

// A deposit total of the contract as read, with two decimals; `tanpa` when the contract holds
// no value under the key.
QString totalKontrak(const Baris &k, std::string_view kunci, const QString &tanpa)
{
    // Emptiness is tested on the text, before the amount is read, because a missing total and a
    // total of zero must differ: the first gives `tanpa` as the caller wrote it, the second goes
    // through teksSen and gives "0.00".
    if (baca::s(k, kunci).isEmpty())
        return tanpa;
    return teksSen(baca::sen(k, kunci));
}

} // namespace

// Works in three steps: read the booking's lists, build the contract's rows from them, then fill
// the header. Row values mostly keep the JSON type they came with, unlike in the bank update,
// where they are written as text. The form is a local filled last, so when a list or a deposit sum
// throws, the caller gets no half-filled body.
FormBody bodyKontrakBaru(const Baris &booking, const QString &nomor, const QDate &tanggal)
{
    // Both helpers hold the booking by reference and are used only within this call. `s` may post
    // an empty text, `nol` posts "0" instead, so the choice between them decides what the backend
    // gets for an empty field.
    const auto s = [&booking](std::string_view k) { return baca::s(booking, k); };
    const auto nol = [&booking](std::string_view k) { return atauNol(booking, k); };

    // Every list is read first: a malformed one stops the body before anything is built.
    const QList<Baris> cicilan = kavera::barisDaftar(booking, QStringLiteral("jadwal_pembayaran_cicilan"));
    const QList<Baris> titipan = kavera::barisDaftar(booking, QStringLiteral("jadwal_pembayaran_titipan"));
    const QList<Baris> hadiah = kavera::barisDaftar(booking, QStringLiteral("list_hadiah"));
    const QList<Baris> dokumen = kavera::barisDaftar(booking, QStringLiteral("kelengkapan_dokumen_konsumen"));
    const QList<Baris> diskon = kavera::barisDaftar(booking, QStringLiteral("list_diskon"));
    const QList<Baris> kerabat = kavera::barisDaftar(booking, QStringLiteral("kerabat_konsumen"));

    bj::array barisCicilan;
    std::int64_t posisi = 0;
    // Each term is copied under the contract's key names and numbered by its place in the
    // booking's list, from 1. The booking's own row ids are not carried over.
    for (const Baris &r : cicilan) {
        bj::object o;
        o.emplace("arkond_id", ++posisi);
        o.emplace("arkond_termin", apaAdanya(r, "bookd_termin"));
        o.emplace("arkond_jns_byr", apaAdanya(r, "bookd_jnsID"));
        o.emplace("arkond_tgl", apaAdanya(r, "bookd_tgl_Tempo"));
        o.emplace("arkond_persen", apaAdanya(r, "bookd_persen"));
        o.emplace("arkond_nom", apaAdanya(r, "bookd_nom"));
        // A new contract's term starts with no discount. It is the text "0" while arkond_bphtb is
        // the number 0; the bank update posts the same two types.
        o.emplace("arkond_disc", "0");
        o.emplace("arkond_ppn", apaAdanya(r, "bookd_ppn"));
        o.emplace("arkond_bphtb", 0);
        o.emplace("arkond_subtotal", apaAdanya(r, "bookd_subtotal"));
        o.emplace("arkond_ket", apaAdanya(r, "bookd_ket"));
        o.emplace("inv_stat", 0);
        o.emplace("mtu_id", apaAdanya(r, "mtu_id"));
        o.emplace("ppn_persen", apaAdanya(r, "ppn_persen"));
        // Moving hands the row over without a copy. `o` is declared anew on each turn, so the
        // emptied object is not used again.
        barisCicilan.emplace_back(std::move(o));
    }

    bj::array barisTitipan;
    // The counter is shared by the lists and has to start over: after 12 instalments the first
    // deposit would otherwise get the id 13.
    posisi = 0;
    for (const Baris &r : titipan) {
        bj::object o;
        o.emplace("arkond5_id", ++posisi);
        o.emplace("arkond5_ttp_termin", apaAdanya(r, "bookd3_ttp_termin"));
        o.emplace("arkond5_ttp_tgl", apaAdanya(r, "bookd3_ttp_tgl"));
        o.emplace("arkond5_ttp_nom", apaAdanya(r, "bookd3_ttp_nom"));
        o.emplace("arkond5_ttp_ket", apaAdanya(r, "bookd3_ttp_ket"));
        // The project, customer and property come from the booking's header, not from the deposit
        // row, so they are the same text on each row.
        o.emplace("prj_id", teksJson(s("prj_id")));
        o.emplace("cus_id", teksJson(s("cus_id")));
        o.emplace("prop_id", teksJson(s("prop_id")));
        // Passed on for the backend. The totals below sort the deposits by link_acuan, not by this
        // key.
        o.emplace("link_id", apaAdanya(r, "link_id"));
        barisTitipan.emplace_back(std::move(o));
    }

    const bj::array barisHadiah = hadiahKontrak(hadiah);

    bj::array barisDokumen;
    for (const Baris &r : dokumen) {
        // Only documents marked as present are posted, and they carry no position of their own,
        // only dok_id and cons_id.
        if (baca::s(r, "is_ada") != u"1")
            continue;
        bj::object o;
        o.emplace("dok_id", apaAdanya(r, "dok_id"));
        o.emplace("nilai", 1);
        o.emplace("cons_id", apaAdanya(r, "cons_id"));
        barisDokumen.emplace_back(std::move(o));
    }

    bj::array barisDiskon;
    posisi = 0;
    for (const Baris &r : diskon) {
        bj::object o;
        // This id is posted as text, "1", "2" and so on, while the ids of terms, deposits and
        // gifts are numbers.
        o.emplace("arkond6_id", teksJson(QString::number(++posisi)));
        o.emplace("arkond6_nm", apaAdanya(r, "bookd4_nm"));
        // Only a missing or null note becomes "-". An empty text counts as a value and is posted
        // empty.
        const bj::value *ket = r.nilai("bookd4_ket");
        o.emplace("arkond6_ket", ket && !ket->is_null() ? *ket : bj::value("-"));
        // The first key that holds a value wins, so the order of the two matters. With "nilai"
        // null and "bookd4_nom" "500000" the amount is "500000"; with both missing or null it
        // stays "0". The test is for null, so an empty "nilai" still wins over "bookd4_nom".
        QString nominal = kNol;
        for (const char *k : {"nilai", "bookd4_nom"}) {
            if (const bj::value *v = r.nilai(k); v && !v->is_null()) {
                nominal = baca::s(v);
                break;
            }
        }
        o.emplace("arkond6_nom", teksJson(nominal));
        barisDiskon.emplace_back(std::move(o));
    }

    // Formatted once because the contract date also serves as the first handover date,
    // tgl_serahterima.
    const QString tgl = ymd(tanggal);
    const QString kosong;
    FormBody f;
    // A contract that does not exist yet has no id, so "0" is posted. The bank update posts the
    // contract's own id here.
    f.set(QStringLiteral("arkon_id"), kNol);
    f.set(QStringLiteral("arkon_no"), nomor);
    f.set(QStringLiteral("arkon_tgl"), tgl);
    f.set(QStringLiteral("arkon_ref"), kosong);
    f.set(QStringLiteral("arkon_jns_jual"), QStringLiteral("2"));
    f.set(QStringLiteral("arkon_produk"), QStringLiteral("2"));
    f.set(QStringLiteral("arkon_nom"), s("book_nom_jual"));
    f.set(QStringLiteral("arkon_disc"), nol("book_disc"));
    f.set(QStringLiteral("arkon_ppn"), nol("book_ppn"));
    f.set(QStringLiteral("arkon_cr_byr"), s("cr_byr"));
    // The header's mtu_id is fixed, while each instalment row carries the mtu_id it had in the
    // booking.
    f.set(QStringLiteral("mtu_id"), QStringLiteral("1"));
    f.set(QStringLiteral("cus_id"), s("cus_id"));
    f.set(QStringLiteral("prj_id"), s("prj_id"));
    f.set(QStringLiteral("prj_nm"), s("prj_nm"));
    f.set(QStringLiteral("book_no"), s("book_no"));
    f.set(QStringLiteral("arkon_booknom"), s("book_nom"));
    f.set(QStringLiteral("arkon_nom_lebih_t"), nol("book_sisa"));
    f.set(QStringLiteral("arkon_nom_lebih_b"), nol("book_nom_tb"));
    f.set(QStringLiteral("arkon_nom_bphtb"), kNol);
    // Each total walks the full deposit list for its own kind. Two deposits of 150000 and 50000
    // sen under uang_titipan_bphtb give 200000, posted as "2000.00".
    f.set(QStringLiteral("arkon_nom_bphtb2"), teksSen(totalTitipan(titipan, QStringLiteral("uang_titipan_bphtb"))));
    f.set(QStringLiteral("arkon_nom_adm"), teksSen(totalTitipan(titipan, QStringLiteral("uang_titipan_adm"))));
    f.set(QStringLiteral("arkon_nom_notaris"), teksSen(totalTitipan(titipan, QStringLiteral("uang_titipan_notaris"))));
    f.set(QStringLiteral("mrk_id"), s("mrk_id"));
    f.set(QStringLiteral("arkon_rate"), QStringLiteral("1"));
    f.set(QStringLiteral("arkon_nom_tl"), nol("book_nom_tl"));
    f.set(QStringLiteral("arkon_nom_view"), nol("book_nom_view"));
    f.set(QStringLiteral("arkon_nom_lain"), kNol);
    // Only the first relative is taken. The empty test has to come first, since first() may not be
    // called on an empty list.
    f.set(QStringLiteral("cusp_id"), kerabat.isEmpty() ? kosong : baca::s(kerabat.first(), "cusp_id"));
    // A booking without a bank posts "0", the value alasanTolakIsiBank later reads as a contract
    // whose bank may still be filled.
    f.set(QStringLiteral("bnk_id"), nol("bnk_id"));
    f.set(QStringLiteral("isAkad"), kNol);
    f.set(QStringLiteral("tgl_akad"), kAwalTanggal);
    f.set(QStringLiteral("tgl_serahterima"), tgl);
    f.set(QStringLiteral("isSerahTerima"), kNol);
    f.set(QStringLiteral("old_arkon_id"), kNol);
    f.set(QStringLiteral("old_arkon_no"), kosong);
    f.set(QStringLiteral("book_id"), s("book_id"));
    f.set(QStringLiteral("prop_id"), s("prop_id"));
    f.set(QStringLiteral("no_sp3k"), kosong);
    f.set(QStringLiteral("tgl_sp3k"), kAwalTanggal);
    f.set(QStringLiteral("kry_id2"), s("kry_id2"));
    f.set(QStringLiteral("arkon_nom_disc2"), nol("book_nom_disc2"));
    // These two totals follow the same rule as the three above, so a sum too large for qint64 can
    // still throw here, with most of the form already set.
    f.set(QStringLiteral("arkon_nom_lain2"), teksSen(totalTitipan(titipan, QStringLiteral("uang_titipan_lain_2"))));
    f.set(QStringLiteral("arkon_nom_lain3"), teksSen(totalTitipan(titipan, QStringLiteral("uang_titipan_lain_3"))));
    f.set(QStringLiteral("arkon_nom_disc_um"), nol("disc_um"));
    f.set(QStringLiteral("arkon_va"), kosong);
    f.set(QStringLiteral("rek_id"), kNol);
    // The rows were built before the header, so these fields only turn finished arrays into text.
    f.set(QStringLiteral("arkon_termin_cicilan"), tulisDaftar(barisCicilan));
    f.set(QStringLiteral("arkon_termin_titipan"), tulisDaftar(barisTitipan));
    f.set(QStringLiteral("arkon_item_hadiah"), tulisDaftar(barisHadiah));
    f.set(QStringLiteral("konsumen_berkas"), tulisDaftar(barisDokumen));
    f.set(QStringLiteral("arkon_ppn_persen"), s("ppn_persen"));
    f.set(QStringLiteral("cus_sumber_id"), s("cus_sumber_id"));
    f.set(QStringLiteral("arkon_item_diskon"), tulisDaftar(barisDiskon));
    return f;
}

// Posts the whole contract back as it was read, with bankId as the one value supplied by the
// caller. The write carries the full contract, so a field dropped here is no longer sent along
// with the rest. This function checks no conditions; alasanTolakIsiBank holds them and has to be
// asked beforehand.
FormBody bodyIsiBankKontrak(const Baris &kontrak, const QString &bankId)
{
    const auto s = [&kontrak](std::string_view k) { return baca::s(kontrak, k); };
    const auto nol = [&kontrak](std::string_view k) { return atauNol(kontrak, k); };
    // Writes a value as JSON text whatever type it was read with, so a term number 3 goes out as
    // "3".
    const auto teks = [](const Baris &r, std::string_view k) { return teksJson(baca::s(r, k)); };

    bj::array barisCicilan;
    std::int64_t posisi = 0;
    // Terms are numbered afresh in the order read. Elements that are no object were dropped by
    // daftarLonggar and leave no gap in the ids.
    for (const Baris &r : daftarLonggar(kontrak, "jadwal_pembayaran_cicilan")) {
        bj::object o;
        o.emplace("arkond_id", ++posisi);
        o.emplace("arkond_termin", teks(r, "arkond_termin"));
        o.emplace("arkond_jns_byr", teks(r, "arkond_jns_byr"));
        o.emplace("arkond_tgl", teks(r, "arkond_tgl"));
        o.emplace("arkond_persen", teks(r, "arkond_persen"));
        // Amounts pass through sen to get one fixed form: 2500 becomes 250000 sen and then
        // "2500.00". The subtotal below is posted as the text that was read.
        o.emplace("arkond_nom", teksJson(teksSen(baca::sen(r, "arkond_nom"))));
        // The term's own discount: a bank update must not clear it.
        o.emplace("arkond_disc", teksJson(atauNol(r, "arkond_disc")));
        o.emplace("arkond_ppn", teksJson(teksSen(baca::sen(r, "arkond_ppn"))));
        o.emplace("arkond_bphtb", 0);
        o.emplace("arkond_subtotal", teks(r, "arkond_subtotal"));
        o.emplace("arkond_ket", teks(r, "arkond_ket"));
        o.emplace("inv_stat", 0);
        o.emplace("mtu_id", teks(r, "mtu_id"));
        o.emplace("ppn_persen", teks(r, "ppn_persen"));
        barisCicilan.emplace_back(std::move(o));
    }

    bj::array barisTitipan;
    // Rows already carry the contract's "arkond5_" keys here, so nothing is renamed, only
    // renumbered and written as text.
    const QList<Baris> titipan = daftarLonggar(kontrak, "jadwal_pembayaran_titipan");
    posisi = 0;
    for (const Baris &r : titipan) {
        bj::object o;
        o.emplace("arkond5_id", ++posisi);
        o.emplace("arkond5_ttp_termin", teks(r, "arkond5_ttp_termin"));
        o.emplace("arkond5_ttp_tgl", teks(r, "arkond5_ttp_tgl"));
        o.emplace("arkond5_ttp_nom", teks(r, "arkond5_ttp_nom"));
        o.emplace("arkond5_ttp_ket", teks(r, "arkond5_ttp_ket"));
        o.emplace("prj_id", teksJson(s("prj_id")));
        o.emplace("cus_id", teksJson(s("cus_id")));
        o.emplace("prop_id", teksJson(s("prop_id")));
        o.emplace("link_id", teks(r, "link_id"));
        barisTitipan.emplace_back(std::move(o));
    }

    // The result keeps only gifts whose bookd2_stat is "1", just as for a new contract.
    const bj::array barisHadiah = hadiahKontrak(daftarLonggar(kontrak, "list_hadiah"));

    bj::array barisDokumen;
    for (const Baris &r : daftarLonggar(kontrak, "kelengkapan_dokumen_konsumen")) {
        // A contract marks a present document under nilai_b, whereas a booking uses is_ada. The
        // two loops are alike but not interchangeable.
        if (baca::s(r, "nilai_b") != u"1")
            continue;
        bj::object o;
        o.emplace("dok_id", teks(r, "dok_id"));
        o.emplace("nilai", 1);
        o.emplace("cons_id", teks(r, "cons_id"));
        barisDokumen.emplace_back(std::move(o));
    }

    bj::array barisDiskon;
    posisi = 0;
    for (const Baris &r : daftarLonggar(kontrak, "list_diskon")) {
        bj::object o;
        o.emplace("arkond6_id", teksJson(QString::number(++posisi)));
        o.emplace("arkond6_nm", teks(r, "arkond6_nm"));
        // The note follows the new contract's rule: "-" stands in for null or a missing key, not
        // for an empty text.
        const bj::value *ket = r.nilai("arkond6_ket");
        o.emplace("arkond6_ket", ket && !ket->is_null() ? *ket : bj::value("-"));
        // Read from one key and written with two decimals, while the new contract chooses between
        // two keys and posts the text as it is.
        o.emplace("arkond6_nom", teksJson(teksSen(baca::sen(r, "arkond6_nom"))));
        barisDiskon.emplace_back(std::move(o));
    }

    const QString kosong;
    // Read once because the contract date fills three fields: arkon_tgl, arkon_tgl_s and
    // arkon_tgl_f.
    const QString tglKontrak = tanggalDari(kontrak, "arkon_tgl");
    const QString tglAkad = tanggalDari(kontrak, "tgl_akad");
    const QString tglSp3k = tanggalDari(kontrak, "tgl_sp3k");
    FormBody f;
    f.set(QStringLiteral("arkon_id"), s("arkon_id"));
    f.set(QStringLiteral("arkon_no"), s("arkon_no"));
    f.set(QStringLiteral("arkon_tgl"), tglKontrak);
    f.set(QStringLiteral("arkon_ref"), s("arkon_ref"));
    f.set(QStringLiteral("arkon_jns_jual"), QStringLiteral("2"));
    f.set(QStringLiteral("arkon_produk"), QStringLiteral("2"));
    f.set(QStringLiteral("arkon_tgl_s"), tglKontrak);
    f.set(QStringLiteral("arkon_tgl_f"), tglKontrak);
    f.set(QStringLiteral("arkon_nom"), s("arkon_nom"));
    f.set(QStringLiteral("arkon_disc"), teksSen(baca::sen(kontrak, "arkon_disc")));
    f.set(QStringLiteral("arkon_ppn"), nol("arkon_ppn"));
    f.set(QStringLiteral("arkon_cr_byr"), s("arkon_cr_byr"));
    f.set(QStringLiteral("mtu_id"), QStringLiteral("1"));
    f.set(QStringLiteral("cus_id"), s("cus_id"));
    f.set(QStringLiteral("prj_id"), s("prj_id"));
    f.set(QStringLiteral("prj_nm"), s("prj_nm"));
    f.set(QStringLiteral("book_no"), s("book_no"));
    f.set(QStringLiteral("arkon_booknom"), s("arkon_booknom"));
    // The contract is read with a capital T and B but posted with small letters. Key names are
    // case-sensitive, so making the spelling uniform would find no value and post "0" over the
    // real amount.
    f.set(QStringLiteral("arkon_nom_lebih_t"), nol("arkon_nom_lebih_T"));
    f.set(QStringLiteral("arkon_nom_lebih_b"), nol("arkon_nom_lebih_B"));
    f.set(QStringLiteral("arkon_nom_bphtb"), nol("arkon_nom_bphtb"));
    // The deposit totals are the contract's own: a bank update must not clear them.
    f.set(QStringLiteral("arkon_nom_bphtb2"), totalKontrak(kontrak, "arkon_nom_bphtb2", QStringLiteral("0.00")));
    f.set(QStringLiteral("arkon_nom_adm"), totalKontrak(kontrak, "arkon_nom_adm", QStringLiteral("0.00")));
    // The notary total falls back to "0" and the other deposit totals to "0.00". A total the
    // contract does hold has two decimals in both cases.
    f.set(QStringLiteral("arkon_nom_notaris"), totalKontrak(kontrak, "arkon_nom_notaris", kNol));
    f.set(QStringLiteral("mrk_id"), s("mrk_id"));
    f.set(QStringLiteral("arkon_rate"), QStringLiteral("1"));
    f.set(QStringLiteral("arkon_nom_tl"), nol("arkon_nom_tl"));
    f.set(QStringLiteral("arkon_nom_view"), nol("arkon_nom_view"));
    f.set(QStringLiteral("arkon_nom_lain"), nol("arkon_nom_lain"));
    // The buyer's relative and profession as the contract holds them.
    f.set(QStringLiteral("cusp_id"), nol("cusp_id"));
    f.set(QStringLiteral("cusp_nm"), s("cusp_nm"));
    f.set(QStringLiteral("cusp_email"), s("cusp_email"));
    f.set(QStringLiteral("cusp_status_hub"), s("cusp_status_hub"));
    f.set(QStringLiteral("cusp_alamat"), s("cusp_alamat"));
    f.set(QStringLiteral("book_cancel"), nol("book_cancel"));
    f.set(QStringLiteral("cus_profesi_desc"), s("cus_profesi_desc"));
    f.set(QStringLiteral("cusp_telp"), s("cusp_telp"));
    // The new bank goes in as given. The contract's old bnk_id is not read in this function.
    f.set(QStringLiteral("bnk_id"), bankId);
    f.set(QStringLiteral("isAkad"), nol("isAkad"));
    // Only an empty date is replaced. "0000-00-00" is not empty, so it goes back as it came.
    f.set(QStringLiteral("tgl_akad"), tglAkad.isEmpty() ? kAwalTanggal : tglAkad);
    // No starting date is put in here: an empty handover date is posted empty.
    f.set(QStringLiteral("tgl_serahterima"), tanggalDari(kontrak, "tgl_serahterima"));
    f.set(QStringLiteral("isSerahTerima"), nol("isSerahTerima"));
    f.set(QStringLiteral("old_arkon_no"), s("old_arkon_no"));
    f.set(QStringLiteral("old_arkon_id"), nol("old_arkon_id"));
    f.set(QStringLiteral("book_id"), s("book_id"));
    f.set(QStringLiteral("prop_id"), s("prop_id"));
    f.set(QStringLiteral("no_sp3k"), s("no_sp3k"));
    f.set(QStringLiteral("tgl_sp3k"), tglSp3k.isEmpty() ? kAwalTanggal : tglSp3k);
    f.set(QStringLiteral("kry_id2"), s("kry_id2"));
    f.set(QStringLiteral("arkon_nom_disc2"), nol("arkon_nom_disc2"));
    f.set(QStringLiteral("arkon_nom_lain2"), totalKontrak(kontrak, "arkon_nom_lain2", QStringLiteral("0.00")));
    f.set(QStringLiteral("arkon_nom_lain3"), totalKontrak(kontrak, "arkon_nom_lain3", QStringLiteral("0.00")));
    f.set(QStringLiteral("arkon_nom_disc_um"), nol("arkon_nom_disc_um"));
    f.set(QStringLiteral("arkon_va"), s("arkon_va"));
    f.set(QStringLiteral("arkon_ppn_persen"), s("arkon_ppn_persen"));
    f.set(QStringLiteral("rek_id"), nol("rek_id"));
    f.set(QStringLiteral("arkon_termin_cicilan"), tulisDaftar(barisCicilan));
    // Every deposit as read, also when the first one is linked to no kind: "[]" would clear them.
    f.set(QStringLiteral("arkon_termin_titipan"), tulisDaftar(barisTitipan));
    f.set(QStringLiteral("arkon_item_hadiah"), tulisDaftar(barisHadiah));
    f.set(QStringLiteral("konsumen_berkas"), tulisDaftar(barisDokumen));
    // An id that reads as zero is posted as an empty text, so "0" does not go out as if it were a
    // source.
    f.set(QStringLiteral("cus_sumber_id"), baca::i(kontrak, "cus_sumber_id") != 0 ? s("cus_sumber_id") : kosong);
    f.set(QStringLiteral("arkon_item_diskon"), tulisDaftar(barisDiskon));
    return f;
}

// An empty optional means the bank may be filled; otherwise the text is the reason, ready to be
// shown. The tests run from the broadest to the narrowest, so a contract that was not found is not
// reported as having the wrong payment method.
std::optional<QString> alasanTolakIsiBank(const Baris &kontrak)
{
    if (baca::s(kontrak, "arkon_id").isEmpty())
        return QStringLiteral("Data kontrak tidak ditemukan — coba muat ulang.");
    // Compared as text, and only "42" passes. The message words any other value as not being KPR.
    if (baca::s(kontrak, "arkon_cr_byr") != u"42")
        return QStringLiteral("Cara bayar kontrak ini bukan KPR.");
    // Zero means no bank yet, which is the one way to be accepted. It matches the "0" a new
    // contract posts for an empty bnk_id.
    if (baca::i(kontrak, "bnk_id") == 0)
        return std::nullopt;
    QString teks = QStringLiteral("Kontrak sudah memakai bank");
    const QString nama = baca::s(kontrak, "bnk_nm");
    // The bank's name is added only when there is one. For an empty name or "-" the message reads
    // "Kontrak sudah memakai bank — muat ulang Proses KPR."
    if (!nama.isEmpty() && nama != u"-")
        teks += u' ' + nama;
    return teks + QStringLiteral(" — muat ulang Proses KPR.");
}

} // namespace lotwise
