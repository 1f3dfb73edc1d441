/*
 * Turns a sale into its draft JSON and back, and builds a sale from an existing booking. toJson
 * and fromJson share one set of key names, so a key changed in one must change in the other.
 * Reading is lenient: a damaged or missing value falls back to a default and the rest still loads.
 * Both loaders settle the sale date first, because the constructor needs it, and the due date
 * before the schedule and deposit rows, because rows without a usable date take it. dariBooking
 * works from the booking's flat values and its two schedule lists, and opens booked instalments as
 * hand-kept rows.
 */
#include "models/penjualan.h"

#include "models/baris.h"
#include "models/booking.h"
#include "utils/format.h"
#include "utils/json.h"

#include <QDateTime>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace lotwise {

namespace bj = boost::json;

namespace {

bj::string teks(const QString &s)
{
    return json::keString(s);
}

// A date of the draft (ymd text): nothing when absent or unreadable, or when its year is
// before 1 or after 9999 (ymd could not write it back as it was read).
std::optional<QDate> tanggalDari(const bj::value *v)
{
    // Callers supply their own fallback for an empty result: today for the sale date, the due date
    // for schedule and deposit rows.
    if (!v || !v->is_string())
        return std::nullopt;
    const auto t = baca::t(v);
    if (!t || !tanggalKalender(t->date()))
        return std::nullopt;
    return t->date();
}

// The text of a date that reads as a date outside years 1 to 9999, kept with the date shown in
// its place; nothing for any other value.
std::optional<TanggalAsli> asliDari(const bj::value *v, const QDate &pengganti)
{
    // Three tests isolate one case: the value is a string, tanggalDari refuses it, yet baca::t can
    // parse it. Text that does not parse at all is not kept, so the next save writes the
    // replacement date instead.
    if (!v || !v->is_string() || tanggalDari(v) || !baca::t(v))
        return std::nullopt;
    return TanggalAsli{baca::sMentah(v), pengganti};
}

// The date as the draft writes it: the text it was read from while the field holds the date
// shown in that text's place, else ymd.
bj::string tulisTanggal(const QDate &d, const std::optional<TanggalAsli> &asli)
{
    // The test compares dates, not whether the user touched the field. Picking another date makes
    // the draft write that one, and picking the replacement date again brings the old text back.
    if (asli && d == asli->pengganti)
        return teks(asli->teks);
    return teks(ymd(d));
}

const bj::object *objekDari(const bj::object &o, std::string_view kunci)
{
    // The result points into o, so it is valid only while o lives unchanged. An absent key, a JSON
    // null and a value of another type all give nullptr, which callers treat as "no record".
    const bj::value *v = o.if_contains(kunci);
    return v && v->is_object() ? &v->get_object() : nullptr;
}

template <class T> bj::value bentukDraf(const std::optional<T> &x)
{
    // An empty optional is written as JSON null, so the key stays in the draft; objekDari reads
    // that null back as no record.
    if (!x)
        return nullptr;
    return x->toJson();
}

// A record of the draft read with its own reader. A damaged record (the readers of the payment
// way and the price list refuse a malformed list) reads as none, so that the rest of the
// draft still opens.
template <class T> std::optional<T> bacaDraf(const bj::object &o, std::string_view kunci)
{
    const bj::object *isi = objekDari(o, kunci);
    if (!isi)
        return std::nullopt;
    // Only std::runtime_error and its subclasses mean a damaged record here. Other exceptions,
    // such as std::bad_alloc, pass on to the caller of fromJson.
    try {
        return T::fromJson(*isi);
    } catch (const std::runtime_error &) {
        return std::nullopt;
    }
}

const char *namaTab(TabForm t)
{
    // These names are part of the stored draft: fromJson compares against the same strings and
    // takes an unknown name as konsumen. The return after the switch serves only a value outside
    // the enum.
    switch (t) {
    case TabForm::konsumen:
        return "konsumen";
    case TabForm::penjualan:
        return "penjualan";
    case TabForm::jadwal:
        return "jadwal";
    }
    return "konsumen";
}

// The text fields of the draft that are written into editable texts as they are.
struct KunciTeks {
    const char *kunci;
    // A pointer to member lets the constant table name a field without having a sale; fromJson
    // applies it to its own object with p.*(k.teks).
    TeksIsian PenjualanInput::*teks;
};

// Only fromJson walks this table. toJson writes the same keys one by one to keep its fixed order,
// so a new text field needs an entry here and a line there, or it is saved without being restored.
constexpr KunciTeks teksDraf[] = {
    {"bookNo", &PenjualanInput::bookNo},
    {"nama", &PenjualanInput::nama},
    {"nik", &PenjualanInput::nik},
    {"hp", &PenjualanInput::hp},
    {"npwp", &PenjualanInput::npwp},
    {"email", &PenjualanInput::email},
    {"profesi", &PenjualanInput::profesi},
    {"profesiDesc", &PenjualanInput::profesiDesc},
    {"alamat", &PenjualanInput::alamat},
    {"alamatSurat", &PenjualanInput::alamatSurat},
    {"hargaStandar", &PenjualanInput::hargaStandar},
    {"tambahan", &PenjualanInput::tambahan},
    {"diskonPersen", &PenjualanInput::diskonPersen},
    {"diskon", &PenjualanInput::diskon},
    {"ppnPersen", &PenjualanInput::ppnPersen},
    {"biayaLain", &PenjualanInput::biayaLain},
    {"keterangan", &PenjualanInput::keterangan},
    {"umPersen", &PenjualanInput::umPersen},
    {"uangMuka", &PenjualanInput::uangMuka},
    {"diskonUm", &PenjualanInput::diskonUm},
    {"bookingFee", &PenjualanInput::bookingFee},
};

// A date of a booking row; Kavera's empty dates ("0000-00-00", anything before 1990) read as
// none, so that they never become a due date.
std::optional<QDate> tanggalBooking(const bj::value *v)
{
    const auto t = baca::tPotong(v);
    if (!t || !t->date().isValid())
        return std::nullopt;
    return t->date();
}

// The objects of a list-valued key of a booking row.
QList<const bj::object *> objekDaftar(const Baris &row, std::string_view kunci)
{
    // The list holds pointers into the row, so the booking must outlive it. A missing key or a
    // value that is no list gives an empty list, and elements that are not objects are dropped.
    QList<const bj::object *> hasil;
    const bj::value *v = row.nilai(kunci);
    if (!v || !v->is_array())
        return hasil;
    for (const bj::value &e : v->get_array())
        if (e.is_object())
            hasil.append(&e.get_object());
    return hasil;
}

} // namespace

// --- draft form ------------------------------------------------------------------------------

bj::object PenjualanInput::toJson() const
{
    // A boost::json object keeps insertion order, so the order of these calls is the key order of
    // the draft. emplace does not overwrite a key that is already there.
    bj::object o;
    o.emplace("v", 1);
    o.emplace("tab", namaTab(tab));
    o.emplace("proyek", bentukDraf(proyek));
    o.emplace("tanggal", tulisTanggal(tanggal, tanggalAsli));
    o.emplace("jatuhTempo", tulisTanggal(jatuhTempo, jatuhTempoAsli));
    o.emplace("bookNo", teks(bookNo.teks()));
    // Written only when true; fromJson reads a missing key as false.
    if (nomorManual)
        o.emplace("nomorManual", true);
    o.emplace("konsumenId", teks(konsumenId));
    o.emplace("konsumenKode", teks(konsumenKode));
    o.emplace("nama", teks(nama.teks()));
    o.emplace("nik", teks(nik.teks()));
    o.emplace("hp", teks(hp.teks()));
    o.emplace("npwp", teks(npwp.teks()));
    o.emplace("email", teks(email.teks()));
    o.emplace("profesi", teks(profesi.teks()));
    o.emplace("profesiDesc", teks(profesiDesc.teks()));
    o.emplace("alamat", teks(alamat.teks()));
    o.emplace("alamatSurat", teks(alamatSurat.teks()));
    o.emplace("marketing", bentukDraf(marketing));
    o.emplace("koordinator", bentukDraf(koordinator));
    o.emplace("unit", bentukDraf(unit));
    o.emplace("caraBayar", bentukDraf(caraBayar));
    o.emplace("hargaUnit", bentukDraf(hargaUnit));
    o.emplace("hargaStandar", teks(hargaStandar.teks()));
    o.emplace("tambahan", teks(tambahan.teks()));
    o.emplace("diskonPersen", teks(diskonPersen.teks()));
    o.emplace("diskon", teks(diskon.teks()));
    o.emplace("ppnAktif", ppnAktif);
    o.emplace("ppnPersen", teks(ppnPersen.teks()));
    o.emplace("biayaLain", teks(biayaLain.teks()));
    o.emplace("keterangan", teks(keterangan.teks()));
    o.emplace("umPersen", teks(umPersen.teks()));
    o.emplace("uangMuka", teks(uangMuka.teks()));
    o.emplace("diskonUm", teks(diskonUm.teks()));
    o.emplace("bookingFeeTermasuk", bookingFeeTermasuk);
    o.emplace("bookingFee", teks(bookingFee.teks()));
    o.emplace("terminUm", std::int64_t(terminUm));
    o.emplace("terminAngsuran", std::int64_t(terminAngsuran));
    o.emplace("biayaLainKeUm", biayaLainKeUm);
    // The presence of the key is itself the flag: fromJson sets manualAktif whenever it finds a
    // list, even an empty one. Rows held while manualAktif is off are not written.
    if (manualAktif) {
        bj::array rows;
        rows.reserve(std::size_t(manual.size()));
        for (const auto &m : manual) {
            bj::object r;
            r.emplace("jenis", teks(m.jenis));
            r.emplace("jenisId", teks(m.jenisId));
            r.emplace("tempo", tulisTanggal(m.tempo, m.tempoAsli));
            // Row amounts are stored as numbers, unlike the price texts: "1.500.000" is saved as
            // 1500000 and gets its ribuan form again on loading. An empty text is saved as 0,
            // which the TerminManual constructor turns back into an empty text.
            r.emplace("nominal", std::int64_t(parseRibuan(m.nominal.teks())));
            rows.emplace_back(std::move(r));
        }
        o.emplace("manual", std::move(rows));
    }
    bj::array items;
    items.reserve(std::size_t(titipan.size()));
    for (const auto &t : titipan) {
        bj::object r;
        r.emplace("jenis", bentukDraf(t.jenis));
        r.emplace("nominal", std::int64_t(parseRibuan(t.nominal.teks())));
        r.emplace("termin", std::int64_t(t.termin));
        r.emplace("mulai", tulisTanggal(t.mulai, t.mulaiAsli));
        items.emplace_back(std::move(r));
    }
    o.emplace("titipan", std::move(items));
    // This key also carries the status. Draft, sending and success all write null and so reopen as
    // a draft; a failed sale without a message writes an empty text rather than null.
    if (status == KirimStatus::failed)
        o.emplace("gagal", teks(gagal.value_or(QString())));
    else
        o.emplace("gagal", nullptr);
    // A post whose outcome is unknown: the reopened sale looks it up before it posts again.
    if (!nomorTakPasti.isEmpty())
        o.emplace("nomorTakPasti", teks(nomorTakPasti));
    return o;
}

PenjualanInput PenjualanInput::fromJson(const QString &draftId, const bj::object &draf)
{
    const QDate tgl = tanggalDari(draf.if_contains("tanggal")).value_or(QDate::currentDate());
    PenjualanInput p(tgl, draftId);
    // Must follow the construction, since it records p.tanggal as the date shown in place of the
    // unusual text.
    p.tanggalAsli = asliDari(draf.if_contains("tanggal"), p.tanggal);

    const QString tab = baca::sMentah(draf, "tab");
    if (tab == u"penjualan")
        p.tab = TabForm::penjualan;
    else if (tab == u"jadwal")
        p.tab = TabForm::jadwal;
    else
        p.tab = TabForm::konsumen;

    p.proyek = bacaDraf<Proyek>(draf, "proyek");
    p.marketing = bacaDraf<MarketingItem>(draf, "marketing");
    p.koordinator = bacaDraf<Koordinator>(draf, "koordinator");
    p.unit = bacaDraf<Unit>(draf, "unit");
    p.caraBayar = bacaDraf<CaraBayar>(draf, "caraBayar");
    p.hargaUnit = bacaDraf<HargaUnit>(draf, "hargaUnit");

    p.nomorManual = baca::b(draf, "nomorManual", false);
    p.ppnAktif = baca::b(draf, "ppnAktif", false);
    p.bookingFeeTermasuk = baca::b(draf, "bookingFeeTermasuk", true);
    p.biayaLainKeUm = baca::b(draf, "biayaLainKeUm", true);

    p.konsumenId = baca::sMentah(draf, "konsumenId");
    p.konsumenKode = baca::sMentah(draf, "konsumenKode");
    // Counts held to what the schedule's steppers allow: a draft edited by hand cannot ask for
    // billions of rows.
    p.terminUm = batasTermin(baca::iAngka(draf, "terminUm", 1));
    p.terminAngsuran = batasTermin(baca::iAngka(draf, "terminAngsuran", 1));

    if (const auto jt = tanggalDari(draf.if_contains("jatuhTempo")))
        p.jatuhTempo = *jt;
    // Runs after the due date is settled, so that the text is paired with the date really shown.
    // The row loops below use the same p.jatuhTempo as their fallback.
    p.jatuhTempoAsli = asliDari(draf.if_contains("jatuhTempo"), p.jatuhTempo);

    if (const bj::value *v = draf.if_contains("manual"); v && v->is_array()) {
        p.manualAktif = true;
        for (const bj::value &e : v->get_array()) {
            if (!e.is_object())
                continue;
            const bj::object &r = e.get_object();
            TerminManual m(baca::sMentah(r, "jenis"), baca::sMentah(r, "jenisId"),
                           tanggalDari(r.if_contains("tempo")).value_or(p.jatuhTempo), baca::iAngka(r, "nominal", 0));
            m.tempoAsli = asliDari(r.if_contains("tempo"), m.tempo);
            p.manual.append(std::move(m));
        }
    }

    if (const bj::value *v = draf.if_contains("titipan"); v && v->is_array()) {
        for (const bj::value &e : v->get_array()) {
            if (!e.is_object())
                continue;
            const bj::object &r = e.get_object();
            std::optional<JenisTitipan> jenis;
            // An item whose kind is null or missing is still added, with no kind, so a deposit the
            // user had not finished filling in comes back.
            if (const bj::object *j = objekDari(r, "jenis"))
                jenis = JenisTitipan::fromJson(*j);
            ItemTitipan t(std::move(jenis), tanggalDari(r.if_contains("mulai")).value_or(p.jatuhTempo),
                          baca::iAngka(r, "nominal", 0), batasTermin(baca::iAngka(r, "termin", 1), kMaksTerminTitipan));
            t.mulaiAsli = asliDari(r.if_contains("mulai"), t.mulai);
            p.titipan.append(std::move(t));
        }
    }

    // Only keys that hold a text are applied. A draft without "ppnPersen", for example, keeps the
    // "11" of a new sale instead of getting an empty percent.
    for (const KunciTeks &k : teksDraf)
        if (const auto t = json::teksNilai(draf.if_contains(k.kunci)))
            (p.*(k.teks)).setTeks(*t);

    // A text here is what marks the sale as failed. Together with a non-empty nomorTakPasti below
    // it makes takPasti() true; a number of blanks only is trimmed away and counts as none.
    if (const auto g = json::teksNilai(draf.if_contains("gagal"))) {
        p.status = KirimStatus::failed;
        p.gagal = *g;
    }
    p.nomorTakPasti = baca::sMentah(draf, "nomorTakPasti").trimmed();
    return p;
}

// --- loading a booking -----------------------------------------------------------------------

PenjualanInput PenjualanInput::dariBooking(const BookingDetail &booking, const std::optional<CaraBayar> &caraBayar,
                                           const QList<JenisTitipan> &jenisTitipan, const Proyek &proyek)
{
    const auto s = [&](std::string_view k) { return booking.s(k); };
    const auto n = [&](std::string_view k) { return booking.n(k); };

    const QDate tgl = tanggalBooking(booking.data.nilai("book_tgl")).value_or(QDate::currentDate());
    const QString bookId = s("book_id");
    // The id is derived from the booking, not from buatDraftId, so opening the same booking again
    // gives the same draft id.
    PenjualanInput p(tgl, QStringLiteral("ubah-") + bookId);
    p.bookId = bookId;

    // Keeps the row's plain values as text under their backend keys, including those the form has
    // no field for. Lists and objects are left out.
    for (const auto &kv : booking.data.objek()) {
        const bj::value &v = kv.value();
        if (v.is_array() || v.is_object())
            continue;
        p.asal.insert(QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())), baca::sMentah(&v));
    }

    p.proyek = proyek;
    p.caraBayar = caraBayar;
    p.konsumenId = s("cus_id");
    p.konsumenKode = s("cus_kd");
    p.bookingFeeTermasuk = s("book_exclude") != u"1";
    if (const auto jt = tanggalBooking(booking.data.nilai("book_jthtempo")))
        p.jatuhTempo = *jt;

    p.bookNo.setTeks(s("book_no"));
    p.nama.setTeks(s("cus_nm"));
    p.nik.setTeks(s("cus_identitas"));
    p.hp.setTeks(baca::sAtau(booking.data, "cus_hp", "cus_telp"));
    p.npwp.setTeks(s("cus_npwp"));
    p.email.setTeks(s("cus_mail"));
    p.profesi.setTeks(s("cus_profesi"));
    p.profesiDesc.setTeks(s("cus_profesi_desc"));
    p.alamat.setTeks(s("cus_alm"));
    p.alamatSurat.setTeks(s("cus_alm_surat"));
    p.keterangan.setTeks(s("book_ket"));

    // Both an empty id and "0" mean that no person is set. The marketing record also carries the
    // coordinator's id and name, but the coordinator is set independently, so it is kept when
    // there is no marketing person.
    const QString mrkId = s("mrk_id");
    const QString korId = s("kry_id2");
    if (!mrkId.isEmpty() && mrkId != u"0")
        p.marketing = MarketingItem{mrkId, s("mrk_nm"), s("mrk_group"), korId, s("comrk_nm")};
    if (!korId.isEmpty() && korId != u"0")
        p.koordinator = Koordinator{korId, s("comrk_nm"), false};

    Unit u;
    u.id = s("prop_id");
    u.proyekId = s("prj_id");
    u.proyek = s("prj_nm");
    u.kategoriId = s("spjns_id");
    u.kategori = s("pjns_nm");
    u.tipeId = s("tp_id");
    u.tipe = s("sprop_type");
    u.cluster = s("sprop_cluster");
    u.blok = s("sprop_blok");
    u.luasBangunan = s("sprop_luas_b");
    u.luasTanah = s("sprop_luas_t");
    u.subkategori = baca::bukanStrip(s("subkategori_nama")); // as the unit record reads it
    // The unit's price is the one stored in the booking, the same figure as the hargaStandar text
    // below.
    u.hargaStandar = n("book_nom_jual");
    p.unit = u;

    // bentukNominal turns 0 into an empty text, so unused amounts show as blank fields. Only
    // amounts are loaded here; the discount and down-payment percents are not among the values
    // read from the booking.
    p.hargaStandar.setTeks(bentukNominal(n("book_nom_jual")));
    p.tambahan.setTeks(bentukNominal(n("book_nom_tb")));
    p.diskon.setTeks(bentukNominal(n("book_disc")));
    p.biayaLain.setTeks(bentukNominal(n("book_nom_disc2")));
    p.bookingFee.setTeks(bentukNominal(n("book_nom")));
    p.diskonUm.setTeks(bentukNominal(n("disc_um")));

    const double ppn = baca::d(booking.data, "ppn_persen");
    p.ppnAktif = ppn > 0;
    // With VAT off the percent text is left alone, so a later switch to VAT starts from the usual
    // value rather than "0".
    if (p.ppnAktif)
        p.ppnPersen.setTeks(bentukAngka(ppn));

    const qint64 um = n("nom_um");
    const qint64 lain = n("book_nom_disc2");
    // For a KPR sale nom_um is taken to include the other costs when it is large enough to hold
    // them. With nom_um 50,000,000 and other costs 5,000,000 the flag is set and uangMuka becomes
    // 45,000,000. With nom_um 3,000,000 the flag stays off and uangMuka is the full 3,000,000.
    // caraBayar is assigned earlier, before isKpr() is asked.
    p.biayaLainKeUm = p.isKpr() && lain > 0 && um >= lain;
    p.uangMuka.setTeks(bentukNominal(p.biayaLainKeUm ? kurangAman(um, lain) : um));

    QList<const bj::object *> cicilan = objekDaftar(booking.data, "jadwal_pembayaran_cicilan");
    // The stable sort keeps the backend's order among rows with the same bookd_termin. Only
    // pointers are moved; the booking itself is not changed.
    std::stable_sort(cicilan.begin(), cicilan.end(), [](const bj::object *a, const bj::object *b) {
        return baca::i(*a, "bookd_termin") < baca::i(*b, "bookd_termin");
    });
    if (!cicilan.isEmpty()) {
        // Booked rows are kept by hand so that the agreed dates and amounts are shown, not a
        // schedule worked out again from the prices. A booking without rows leaves this branch
        // unused.
        p.manualAktif = true;
        for (const bj::object *r : cicilan) {
            // The amount may come under either of two spellings of the key; the second is tried
            // when the first is missing or null.
            const bj::value *nom = r->if_contains("bookd_subtotal");
            if (!nom || nom->is_null())
                nom = r->if_contains("bookd_subTotal");
            p.manual.append(TerminManual(baca::s(*r, "bookd_jns"), baca::s(*r, "bookd_jnsID"),
                                         tanggalBooking(r->if_contains("bookd_tgl_Tempo")).value_or(p.jatuhTempo),
                                         baca::i(nom)));
        }
    }

    // The sums of each kind in qint64 (held at its end, and then reported as too long by the
    // checks): the texts are written once below.
    QList<qint64> jumlahTitipan;
    // Rows are grouped into one item per link_id. Three rows of 500,000 with the same id become
    // one item of 1,500,000 with termin 3, starting on the earliest of their dates. jumlahTitipan
    // runs parallel to p.titipan, so each append to one needs an append to the other.
    for (const bj::object *r : objekDaftar(booking.data, "jadwal_pembayaran_titipan")) {
        const QString id = baca::s(*r, "link_id");
        const qint64 nom = baca::i(*r, "bookd3_ttp_nom");
        if (id.isEmpty() || nom < 1)
            continue;
        const QDate tglTtp = tanggalBooking(r->if_contains("bookd3_ttp_tgl")).value_or(p.jatuhTempo);
        auto ada = std::find_if(p.titipan.begin(), p.titipan.end(),
                                [&](const ItemTitipan &t) { return t.jenis && t.jenis->id == id; });
        if (ada != p.titipan.end()) {
            qint64 &jumlah = jumlahTitipan[ada - p.titipan.begin()];
            jumlah = tambahAman(jumlah, nom);
            // The count stops at the limit while the sum goes on: a 61st row still adds its
            // amount, but termin stays 60.
            ada->termin = std::min(ada->termin + 1, kMaksTerminTitipan);
            if (tglTtp < ada->mulai)
                ada->mulai = tglTtp;
            continue;
        }
        JenisTitipan jenis;
        // The record from the given list is preferred because it is complete. A kind not in that
        // list still loads, built from the row's own id and name with the last field empty.
        const auto dikenal =
            std::find_if(jenisTitipan.begin(), jenisTitipan.end(), [&](const JenisTitipan &j) { return j.id == id; });
        if (dikenal != jenisTitipan.end())
            jenis = *dikenal;
        else
            jenis = JenisTitipan{id, baca::s(*r, "link_nama").simplified(), QString()};
        p.titipan.append(ItemTitipan(jenis, tglTtp, nom, 1));
        jumlahTitipan.append(nom);
    }
    // Replaces the first row's amount, set when the item was created, with the total of its group.
    for (qsizetype k = 0; k < p.titipan.size(); ++k)
        p.titipan[k].nominal.setTeks(bentukNominal(jumlahTitipan[k]));
    return p;
}

} // namespace lotwise
