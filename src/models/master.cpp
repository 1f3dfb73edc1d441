/*
 * Converts the pick-list records between JSON objects and plain structs, for server rows and for
 * the sales draft. Each fromJson copies values out through the baca readers, and the toJson
 * methods write the same key names back, so a key changed on one side must be changed on the other
 * or saved drafts lose that value. Clean-up such as collapsing blanks, filling an empty label or
 * dropping tags happens while reading, so what is written is already the cleaned form. Nested
 * lists differ in strictness: daftar throws on a value that is not a list, whereas the unit's tags
 * are read leniently.
 */
#include "models/master.h"

#include <QRegularExpression>

#include <algorithm>
#include <string_view>

#include "models/baris.h"
#include "utils/json.h"

namespace lotwise {

namespace bj = boost::json;

namespace {

bj::string teks(const QString &s)
{
    return json::keString(s);
}

QString satuSpasi(QString s)
{
    // The pattern is static, so it is compiled once. The Unicode option lets \s match spaces
    // beyond ASCII, such as the no-break space, which would otherwise stay in the name.
    static const QRegularExpression spasi(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    s.replace(spasi, QStringLiteral(" "));
    return s;
}

// A list-valued key: nothing when absent or null, else the list; DataTidakValid otherwise.
const bj::array *daftar(const bj::object &o, std::string_view kunci)
{
    // The returned pointer refers into o and is valid only while o lives unchanged. An empty list
    // gives a non-null pointer, though the callers here treat it like an absent one, since their
    // loops do nothing.
    const bj::value *v = o.if_contains(kunci);
    if (!v || v->is_null())
        return nullptr;
    if (!v->is_array())
        throw DataTidakValid(QStringLiteral("Data \"%1\" dari server bukan daftar.")
                                 .arg(QString::fromUtf8(kunci.data(), qsizetype(kunci.size()))));
    return &v->get_array();
}

} // namespace

// ---- Proyek

Proyek Proyek::dariAkses(const bj::object &o)
{
    Proyek p;
    p.id = baca::s(o, "prj_id");
    p.nama = baca::s(o, "prj_nm");
    p.kode = baca::s(o, "prj_kd");
    p.kota = baca::s(o, "prj_kota");
    p.alamat = baca::s(o, "prj_alm");
    const QString url = baca::s(o, "prj_gmbr_url");
    // Both keys are checked because an address can be present while prj_gmbr is empty; in that
    // case the logo stays "".
    if (!baca::s(o, "prj_gmbr").isEmpty() && !url.contains(u"prj_no_image"))
        p.logo = url;
    return p;
}

// Reads the short draft keys, not the prj_ keys of dariAkses. Since equality compares every field,
// a project with a city from dariAkses does not equal the same project read back from a draft.
Proyek Proyek::fromJson(const bj::object &o)
{
    Proyek p;
    p.id = baca::s(o, "id");
    p.nama = baca::s(o, "nama");
    p.unit = baca::i(o, "unit");
    p.logo = baca::s(o, "logo");
    return p;
}

bj::object Proyek::toJson() const
{
    bj::object o;
    o.emplace("id", teks(id));
    o.emplace("nama", teks(nama));
    o.emplace("unit", std::int64_t(unit));
    o.emplace("logo", teks(logo));
    return o;
}

// ---- Konsumen

Konsumen Konsumen::fromJson(const bj::object &o)
{
    Konsumen k;
    k.id = baca::s(o, "cus_id");
    k.kode = baca::s(o, "cus_kd");
    k.nama = baca::s(o, "cus_nm");
    k.identitas = baca::s(o, "cus_identitas");
    k.hp = baca::sAtau(o, "cus_hp", "cus_telp");
    k.email = baca::s(o, "cus_mail");
    k.alamat = baca::s(o, "cus_alm");
    k.npwp = baca::s(o, "cus_npwp");
    k.profesi = baca::s(o, "cus_profesi");
    k.profesiDesc = baca::s(o, "cus_profesi_desc");
    k.alamatSurat = baca::s(o, "cus_alm_surat");
    return k;
}

// ---- MarketingItem

MarketingItem MarketingItem::fromJson(const bj::object &o)
{
    // The values are matched to the members by position. All five are QString, so reordering the
    // struct's fields without reordering this list would still compile and mix up the values.
    return {baca::s(o, "kry_id"), baca::s(o, "kry_nm"), baca::s(o, "kry_group"), baca::s(o, "kry_atasan"),
            baca::s(o, "atasan_nm")};
}

bj::object MarketingItem::toJson() const
{
    bj::object o;
    o.emplace("kry_id", teks(id));
    o.emplace("kry_nm", teks(nama));
    o.emplace("kry_group", teks(grup));
    o.emplace("kry_atasan", teks(atasanId));
    o.emplace("atasan_nm", teks(atasanNama));
    return o;
}

// ---- Koordinator

Koordinator Koordinator::fromJson(const bj::object &o)
{
    return {baca::s(o, "id"), baca::s(o, "nama"), false};
}

bj::object Koordinator::toJson() const
{
    bj::object o;
    o.emplace("id", teks(id));
    o.emplace("nama", teks(nama));
    return o;
}

// ---- CaraBayar

CaraBayar CaraBayar::fromJson(const bj::object &o)
{
    CaraBayar c;
    c.id = baca::s(o, "cons_id");
    c.nama = baca::s(o, "cons_nm");
    c.label = baca::s(o, "cons_label");
    // The fallback is stored in the field itself, so toJson writes the name as cons_label and a
    // later read gives the same record.
    if (c.label.isEmpty())
        c.label = c.nama;
    if (const bj::array *detail = daftar(o, "detail_data")) {
        for (const bj::value &v : *detail) {
            // Stricter than the loop over titipan in HargaUnit: one entry that is not an object
            // fails the whole record instead of being skipped.
            if (!v.is_object())
                throw DataTidakValid(QStringLiteral("Baris data \"detail_data\" dari server tidak dikenali."));
            const QString id = baca::s(v.get_object(), "prj_id");
            // Keeps the order of first appearance: prj_id values "7", "9", "7" give ["7", "9"]. An
            // entry without a prj_id adds "" once.
            if (!c.proyekIds.contains(id))
                c.proyekIds.append(id);
        }
    }
    return c;
}

bj::object CaraBayar::toJson() const
{
    bj::object o;
    o.emplace("cons_id", teks(id));
    o.emplace("cons_nm", teks(nama));
    o.emplace("cons_label", teks(label));
    bj::array detail;
    detail.reserve(std::size_t(proyekIds.size()));
    // Only prj_id is written for each entry; other keys of the received detail_data rows were not
    // kept on reading.
    for (const QString &p : proyekIds) {
        bj::object d;
        d.emplace("prj_id", teks(p));
        detail.emplace_back(std::move(d));
    }
    o.emplace("detail_data", std::move(detail));
    return o;
}

bool CaraBayar::didukung() const
{
    // The ids are compared as text, so "42" matches but "042" does not.
    return id == u"42" || id == u"6" || id == u"43";
}

// ---- JenisTitipan

JenisTitipan JenisTitipan::fromJson(const bj::object &o)
{
    JenisTitipan j;
    j.id = baca::s(o, "link_id");
    j.nama = satuSpasi(baca::s(o, "link_nama"));
    // Read with the untrimmed reader, unlike the other fields, so blanks at either end of the
    // value survive a trip through the draft.
    j.acuan = baca::sMentah(o, "link_acuan");
    return j;
}

bj::object JenisTitipan::toJson() const
{
    bj::object o;
    o.emplace("link_id", teks(id));
    o.emplace("link_nama", teks(nama));
    o.emplace("link_acuan", teks(acuan));
    return o;
}

// ---- HargaUnit

HargaUnit HargaUnit::fromJson(const bj::object &o)
{
    HargaUnit h;
    h.harga = baca::i(o, "harga");
    h.consAdd4 = baca::s(o, "cons_add4");
    h.terminAngsuran = baca::i(o, "cons_add3");
    h.bookingFee = baca::i(o, "bookingfee");
    h.ppn = baca::d(o, "ppn");
    h.tambahanTanah = baca::i(o, "prop_nom_tb");
    // An absent or null list leaves titipan empty. Each object is copied whole with the default
    // storage, so its unknown keys are kept and it can outlive the parsed answer.
    if (const bj::array *titipan = daftar(o, "titipan")) {
        for (const bj::value &v : *titipan)
            if (v.is_object())
                h.titipan.append(bj::object(v.get_object(), bj::storage_ptr())); // not tied to the answer's memory
    }
    return h;
}

bj::object HargaUnit::toJson() const
{
    bj::object o;
    o.emplace("harga", std::int64_t(harga));
    o.emplace("cons_add4", teks(consAdd4));
    o.emplace("cons_add3", std::int64_t(terminAngsuran));
    o.emplace("bookingfee", std::int64_t(bookingFee));
    o.emplace("ppn", ppn);
    o.emplace("prop_nom_tb", std::int64_t(tambahanTanah));
    bj::array daftarTitipan;
    daftarTitipan.reserve(std::size_t(titipan.size()));
    // Copies each object, leaving this record unchanged and usable after the call.
    for (const bj::object &t : titipan)
        daftarTitipan.emplace_back(t);
    o.emplace("titipan", std::move(daftarTitipan));
    return o;
}

// Deposits are compared in list order, so the same ones in another order make the records unequal;
// the key order inside each object does not matter. The four-iterator form of std::equal also
// returns false for lists of different length. The ppn values must match exactly, with no
// tolerance.
bool HargaUnit::operator==(const HargaUnit &lain) const
{
    return harga == lain.harga && consAdd4 == lain.consAdd4 && terminAngsuran == lain.terminAngsuran &&
           bookingFee == lain.bookingFee && ppn == lain.ppn && tambahanTanah == lain.tambahanTanah &&
           std::equal(titipan.cbegin(), titipan.cend(), lain.titipan.cbegin(), lain.titipan.cend());
}

// ---- UnitTag

UnitTag UnitTag::fromJson(const bj::object &o)
{
    return {baca::s(o, "tag_id"), baca::s(o, "tag_title"), baca::s(o, "tag_color")};
}

bj::object UnitTag::toJson() const
{
    bj::object o;
    o.emplace("tag_id", teks(id));
    o.emplace("tag_title", teks(judul));
    o.emplace("tag_color", teks(warna));
    return o;
}

// ---- Unit

Unit Unit::fromJson(const bj::object &o)
{
    Unit u;
    u.id = baca::s(o, "sprop_id");
    u.proyekId = baca::s(o, "prj_id");
    u.proyek = baca::s(o, "prj_nm");
    u.kategoriId = baca::s(o, "spjns_id");
    u.kategori = baca::s(o, "pjns_nm");
    u.tipeId = baca::s(o, "tp_id");
    u.tipe = baca::s(o, "sprop_type");
    u.cluster = baca::s(o, "sprop_cluster");
    u.blok = baca::s(o, "sprop_blok");
    u.luasBangunan = baca::s(o, "sprop_luas_b");
    u.luasTanah = baca::s(o, "sprop_luas_t");
    u.subkategori = baca::bukanStrip(baca::s(o, "subkategori_nama"));
    u.hargaStandar = baca::i(o, "prop_hrg_std");
    // Kavera always sends a list of objects here; anything else is read as no tags.
    if (const bj::value *v = o.if_contains("tags_list"); v && v->is_array()) {
        for (const bj::value &e : v->get_array()) {
            if (!e.is_object())
                continue;
            UnitTag t = UnitTag::fromJson(e.get_object());
            // Either condition is enough: a tag with id "0" is dropped whatever its title, and one
            // titled "-" whatever its id. Dropped tags are therefore missing from toJson too.
            if (t.id == u"0" || t.judul == u"-")
                continue;
            u.tags.append(std::move(t));
        }
    }
    return u;
}

bj::object Unit::toJson() const
{
    bj::object o;
    o.emplace("sprop_id", teks(id));
    o.emplace("prj_id", teks(proyekId));
    o.emplace("prj_nm", teks(proyek));
    o.emplace("spjns_id", teks(kategoriId));
    o.emplace("pjns_nm", teks(kategori));
    o.emplace("tp_id", teks(tipeId));
    o.emplace("sprop_type", teks(tipe));
    o.emplace("sprop_cluster", teks(cluster));
    o.emplace("sprop_blok", teks(blok));
    o.emplace("sprop_luas_b", teks(luasBangunan));
    o.emplace("sprop_luas_t", teks(luasTanah));
    o.emplace("subkategori_nama", teks(subkategori));
    o.emplace("prop_hrg_std", std::int64_t(hargaStandar));
    bj::array daftarTag;
    daftarTag.reserve(std::size_t(tags.size()));
    for (const UnitTag &t : tags)
        daftarTag.emplace_back(t.toJson());
    o.emplace("tags_list", std::move(daftarTag));
    return o;
}

QString Unit::luas() const
{
    // Nothing is calculated or checked: with an empty land area and a building area of "36" the
    // result is "36/".
    return luasBangunan + u'/' + luasTanah;
}

} // namespace lotwise
