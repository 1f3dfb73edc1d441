/*
 * Builds the form bodies that create a booking and that update one, from the input of a sale.
 * toBookingFields first turns the payment and deposit schedules into JSON arrays, then sets the
 * fields one by one from the computed amounts, the chosen unit and the typed texts. toUpdateFields
 * starts from that same body, lays values of the edited booking (asal) over it, and copies the
 * result into a second body in the order of urutanUpdate. A change to a field in toBookingFields
 * therefore reaches both requests, unless asal replaces it.
 */
#include "models/penjualan.h"

#include "utils/format.h"
#include "utils/json.h"

#include <cmath>

namespace lotwise {

namespace bj = boost::json;

namespace {

// The whole number written with two decimals: 150 → "150.00", -5 → "-5.00".
QString duaDesimal(qint64 n)
{
    // The decimals are added as text, so no amount passes through a double and large ones keep
    // every digit.
    return QString::number(n) + QStringLiteral(".00");
}

// A percent as a JSON number: a whole number when whole, else the real number.
bj::value angka(double x)
{
    // Below 9.0e15 a double holds every whole number exactly, so the cast loses nothing and cannot
    // overflow. 11.0 becomes 11, while 2.5 stays a real number.
    if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 9.0e15)
        return std::int64_t(x);
    return x;
}

// pembilang × 100 ÷ penyebut in number form, "0" when penyebut is 0.
QString persenTeks(qint64 pembilang, qint64 penyebut)
{
    if (penyebut == 0)
        return QStringLiteral("0");
    // The product is formed in double, so multiplying a large amount by 100 cannot overflow
    // qint64. 50,000,000 of 200,000,000 gives 25.
    return bentukAngka(static_cast<double>(pembilang) * 100.0 / static_cast<double>(penyebut));
}

// The non-empty parts joined by blanks, in upper case.
QString gabungBesar(const QStringList &bagian)
{
    return gabungIsi(bagian, QStringLiteral(" ")).toUpper();
}

// The schedule arrays travel as JSON text inside a single form field, hence the conversion to a
// string.
QString teksJson(const bj::value &v)
{
    return QString::fromStdString(json::tulis(v));
}

// The keys of an edit whose value comes from the edited booking when it has one.
const char *const kunciAsal[] = {"book_stat", "tran_jns",   "quot_no",    "book_nom_tl",     "book_nom_view",
                                 "res_id",    "status_dok", "book_va",    "book_cancel",     "cusp_id",
                                 "cusp_nm",   "cusp_telp",  "cusp_email", "cusp_status_hub", "cusp_alamat"};

// The fields of Booking/update, in their order.
const char *const urutanUpdate[] = {
    "book_id",
    "book_tgl",
    "book_no",
    "prj_id",
    "prop_id",
    "type_id",
    "pjns_id",
    "cus_id",
    "cr_byr",
    "book_nom",
    "book_nom_jual",
    "book_disc",
    "book_ppn",
    "book_sisa",
    "book_stat",
    "tran_jns",
    "book_by_admin",
    "book_bphtb",
    "book_bphtb2",
    "book_notaris",
    "book_nom_tb",
    "nom_kpr",
    "nom_um",
    "disc_um",
    "persen_um",
    "book_nom_lain",
    "quot_no",
    "book_ket",
    "mrk_id",
    "book_nom_tl",
    "book_nom_view",
    "prospek_id",
    "book_jthtempo",
    "persen_disc",
    "res_id",
    "status_dok",
    "kry_id2",
    "book_exclude",
    "book_nom_lain2",
    "book_nom_lain3",
    "book_va",
    "book_nom_disc2",
    "ppn_persen",
    "booking_termin_cicilan",
    "booking_termin_titipan",
    "booking_item_hadiah",
    "konsumen_berkas",
    "cus_nm",
    "cus_identitas",
    "cus_npwp",
    "cus_hp",
    "cus_mail",
    "cus_alm",
    "cus_alm_surat",
    "cus_profesi",
    "cusp_id",
    "cusp_nm",
    "cusp_telp",
    "cusp_email",
    "cusp_status_hub",
    "cusp_alamat",
    "book_cancel",
    "cus_profesi_desc",
    "sims_id",
    "cus_sumber_id",
    "booking_item_diskon",
    "is_upload",
    "file_upload",
};

} // namespace

// Makes the body of a new booking. Fields that the form does not offer get fixed defaults, and
// toUpdateFields relies on each of them being set here before it replaces some.
FormBody PenjualanInput::toBookingFields(const QString &company) const
{
    const auto n = [](qint64 v) { return QString::number(v); };
    // With no unit chosen, an empty Unit stands in, so the unit's ids are sent with their default
    // values and nothing is dereferenced.
    const Unit u = unit.value_or(Unit{});
    // Read once, so that the schedule rows and the ppn_persen field of the body carry the same
    // rate.
    const double ppnPersenSale = pPpn();

    // The schedule rows.
    const QString unitKet = gabungBesar({u.proyek, u.tipe, u.cluster, u.blok});
    bj::array cicilan;
    const QList<TerminRow> rows = jadwal();
    cicilan.reserve(std::size_t(rows.size()));
    // Counts all rows from 1 without a gap, whatever their kind, whereas r.nomor is the row's own
    // term number and can be 0.
    std::int64_t id = 0;
    for (const TerminRow &r : rows) {
        QStringList ket{r.label.toUpper()};
        // A row with number 0 is described by its label alone; otherwise the number follows, as in
        // "ANGSURAN 3" and then the unit's texts.
        if (r.nomor > 0)
            ket << QString::number(r.nomor);
        ket << unitKet;
        bj::object o;
        o.emplace("bookd_id", ++id);
        o.emplace("bookd_termin", std::int64_t(r.nomor));
        o.emplace("bookd_jns", json::keString(r.label));
        o.emplace("bookd_jnsID", json::keString(r.kode));
        o.emplace("bookd_tgl_Tempo", json::keString(ymd(r.tanggal)));
        o.emplace("bookd_persen", angka(r.persen));
        // r.nominal includes VAT, so the net amount is found by subtraction and the gross goes to
        // bookd_subtotal. With nominal 11,100,000 and ppn 1,100,000 the row carries "10000000.00",
        // "1100000.00" and "11100000.00".
        o.emplace("bookd_nom", json::keString(duaDesimal(kurangAman(r.nominal, r.ppn))));
        o.emplace("bookd_disc", "0");
        o.emplace("bookd_ppn", json::keString(duaDesimal(r.ppn)));
        o.emplace("bookd_bphtb", "0");
        o.emplace("bookd_subtotal", json::keString(duaDesimal(r.nominal)));
        o.emplace("bookd_ket", json::keString(ket.join(u' ')));
        o.emplace("mtu_id", 1);
        o.emplace("ppn_persen", angka(ppnPersenSale));
        cicilan.emplace_back(std::move(o));
    }

    // The deposit rows.
    bj::array titipanRows;
    const QList<BarisTitipan> ttp = jadwalTitipan();
    titipanRows.reserve(std::size_t(ttp.size()));
    int id3 = 0;
    for (const BarisTitipan &t : ttp) {
        bj::object o;
        // Here the running id and the term number are sent as text, while the payment rows above
        // send theirs as JSON numbers.
        o.emplace("bookd3_id", json::keString(QString::number(++id3)));
        o.emplace("bookd3_ttp_termin", json::keString(QString::number(t.nomor)));
        o.emplace("bookd3_ttp_tgl", json::keString(ymd(t.tanggal)));
        // Deposit amounts go without decimals, unlike the payment rows, which use duaDesimal.
        o.emplace("bookd3_ttp_nom", json::keString(QString::number(t.nominal)));
        // The description is made of the deposit's name and number and the unit's type, cluster
        // and block. The project is left out here, although the payment rows include it.
        o.emplace("bookd3_ttp_ket",
                  json::keString(gabungBesar({t.jenis.nama, QString::number(t.nomor), u.tipe, u.cluster, u.blok})));
        o.emplace("link_id", json::keString(t.jenis.id));
        o.emplace("link_nama", json::keString(t.jenis.nama));
        titipanRows.emplace_back(std::move(o));
    }

    const QString kosong;
    const QString nol = QStringLiteral("0");
    const QString daftarKosong = QStringLiteral("[]");
    FormBody f;
    f.set(QStringLiteral("company"), company);
    // A new booking has no id yet; toUpdateFields sets the real one over this.
    f.set(QStringLiteral("book_id"), kosong);
    f.set(QStringLiteral("book_tgl"), ymd(tanggal));
    f.set(QStringLiteral("book_no"), bookNo.teks().trimmed());
    f.set(QStringLiteral("prj_id"), u.proyekId);
    f.set(QStringLiteral("prop_id"), u.id);
    f.set(QStringLiteral("type_id"), u.tipeId);
    f.set(QStringLiteral("pjns_id"), u.kategoriId);
    f.set(QStringLiteral("cus_id"), konsumenId);
    // An optional choice that was not made is sent as an empty id, so the key is still present.
    // The sales person and the coordinator below follow the same rule.
    f.set(QStringLiteral("cr_byr"), caraBayar ? caraBayar->id : kosong);
    f.set(QStringLiteral("book_nom"), n(nomBookingFee()));
    f.set(QStringLiteral("book_nom_jual"), n(harga()));
    f.set(QStringLiteral("book_disc"), n(nomDiskon()));
    f.set(QStringLiteral("book_ppn"), n(nomPpn()));
    f.set(QStringLiteral("book_sisa"), nol);
    f.set(QStringLiteral("book_stat"), QStringLiteral("1"));
    f.set(QStringLiteral("tran_jns"), QStringLiteral("2"));
    f.set(QStringLiteral("book_bphtb"), nol);
    f.set(QStringLiteral("book_nom_tb"), n(nomTambahan()));
    f.set(QStringLiteral("nom_kpr"), duaDesimal(sisaAngsuran()));
    f.set(QStringLiteral("nom_um"), duaDesimal(nomUmTotal()));
    f.set(QStringLiteral("disc_um"), n(nomDiskonUm()));
    // The down payment is a share of total(), whereas persen_disc below is a share of the price
    // plus additions, before any discount. A discount of 20,000,000 on 490,000,000 + 10,000,000
    // thus counts as 4 percent.
    f.set(QStringLiteral("persen_um"), persenTeks(nomUmTotal(), total()));
    f.set(QStringLiteral("quot_no"), kosong);
    f.set(QStringLiteral("book_ket"), keterangan.teks().trimmed());
    f.set(QStringLiteral("mrk_id"), marketing ? marketing->id : kosong);
    f.set(QStringLiteral("book_nom_tl"), nol);
    f.set(QStringLiteral("book_nom_view"), nol);
    f.set(QStringLiteral("prospek_id"), kosong);
    f.set(QStringLiteral("book_jthtempo"), ymd(jatuhTempo));
    f.set(QStringLiteral("persen_disc"), persenTeks(nomDiskon(), harga() + nomTambahan()));
    f.set(QStringLiteral("res_id"), nol);
    f.set(QStringLiteral("status_dok"), nol);
    f.set(QStringLiteral("kry_id2"), koordinator ? koordinator->id : kosong);
    // The flag is the reverse of the form's: a booking fee that is included sends "0", one that is
    // not sends "1".
    f.set(QStringLiteral("book_exclude"), bookingFeeTermasuk ? nol : QStringLiteral("1"));
    f.set(QStringLiteral("book_va"), nol);
    // Despite the key, this amount raises the price: BookingDetail::hargaJual adds book_nom_disc2
    // to the sum.
    f.set(QStringLiteral("book_nom_disc2"), n(nomBiayaLain()));
    f.set(QStringLiteral("ppn_persen"), bentukAngka(ppnPersenSale));
    f.set(QStringLiteral("booking_termin_cicilan"), teksJson(cicilan));
    f.set(QStringLiteral("booking_termin_titipan"), teksJson(titipanRows));
    // Lists without entries are sent as the text "[]", which is still valid JSON, and not as an
    // empty value.
    f.set(QStringLiteral("booking_item_hadiah"), daftarKosong);
    f.set(QStringLiteral("konsumen_berkas"), daftarKosong);
    f.set(QStringLiteral("cus_nm"), nama.teks().trimmed());
    f.set(QStringLiteral("cus_identitas"), nik.teks().trimmed());
    f.set(QStringLiteral("cus_npwp"), npwp.teks().trimmed());
    f.set(QStringLiteral("cus_hp"), hp.teks().trimmed());
    f.set(QStringLiteral("cus_mail"), email.teks().trimmed());
    f.set(QStringLiteral("cus_alm"), alamat.teks().trimmed());
    f.set(QStringLiteral("cus_alm_surat"), alamatSurat.teks().trimmed());
    f.set(QStringLiteral("cus_profesi"), profesi.teks().trimmed());
    f.set(QStringLiteral("cusp_id"), nol);
    f.set(QStringLiteral("cusp_nm"), kosong);
    f.set(QStringLiteral("cusp_telp"), kosong);
    f.set(QStringLiteral("cusp_email"), kosong);
    f.set(QStringLiteral("cusp_status_hub"), kosong);
    f.set(QStringLiteral("cusp_alamat"), kosong);
    // "0" is the code of StatusBooking::booking. On an edit, toUpdateFields puts the stored code
    // here, so a booking in state "2" is not set back to "0".
    f.set(QStringLiteral("book_cancel"), nol);
    f.set(QStringLiteral("cus_profesi_desc"), profesiDesc.teks().trimmed());
    // From here the reference deposits go out, one body field for each key passed to titipanAcuan.
    f.set(QStringLiteral("book_bphtb2"), n(titipanAcuan(QStringLiteral("uang_titipan_bphtb"))));
    f.set(QStringLiteral("book_notaris"), n(titipanAcuan(QStringLiteral("uang_titipan_notaris"))));
    f.set(QStringLiteral("book_by_admin"), n(titipanAcuan(QStringLiteral("uang_titipan_adm"))));
    f.set(QStringLiteral("book_nom_lain"), n(titipanAcuan(QStringLiteral("uang_titipan_lain"))));
    f.set(QStringLiteral("book_nom_lain2"), n(titipanAcuan(QStringLiteral("uang_titipan_lain_2"))));
    f.set(QStringLiteral("book_nom_lain3"), n(titipanAcuan(QStringLiteral("uang_titipan_lain_3"))));
    f.set(QStringLiteral("oldbook_id"), kosong);
    f.set(QStringLiteral("sims_id"), kosong);
    f.set(QStringLiteral("cus_sumber_id"), kosong);
    f.set(QStringLiteral("booking_item_diskon"), daftarKosong);
    return f;
}

// Makes the body of an edit in three steps: the body of a new booking, the values that must
// survive from asal, then the copy in the order of the update request. The copy has to come last,
// because it takes the values as they stand in c at that moment.
FormBody PenjualanInput::toUpdateFields(const QString &company) const
{
    FormBody c = toBookingFields(company);
    c.set(QStringLiteral("book_id"), bookId);
    for (const char *k : kunciAsal) {
        const QString kunci = QString::fromLatin1(k);
        const QString nilai = asal.value(kunci);
        // An empty original must not wipe the default: without a stored book_stat the "1" from
        // toBookingFields stays.
        if (!nilai.isEmpty())
            c.set(kunci, nilai);
    }
    // These three differ from the keys above in their fallback: a new booking sends them empty,
    // but an edit without a stored value sends "0".
    for (const char *k : {"prospek_id", "sims_id", "cus_sumber_id"}) {
        const QString kunci = QString::fromLatin1(k);
        const QString nilai = asal.value(kunci);
        c.set(kunci, nilai.isEmpty() ? QStringLiteral("0") : nilai);
    }
    c.set(QStringLiteral("is_upload"), QStringLiteral("0"));
    c.set(QStringLiteral("file_upload"), QString());

    FormBody f;
    // The list decides both order and content. company and oldbook_id are set in c but not listed,
    // so they do not reach the update. A new update field needs an entry in urutanUpdate and a
    // value in c.
    for (const char *k : urutanUpdate) {
        const QString kunci = QString::fromLatin1(k);
        f.set(kunci, c[kunci]);
    }
    return f;
}

} // namespace lotwise
