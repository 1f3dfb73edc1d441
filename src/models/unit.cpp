/*
 * Reads housing units out of received rows and turns the unit form back into a request body.
 * UnitStok keeps the row and converts fields on demand through the baca helpers; only its search
 * text is cached. On the way out, FormUnit::rapikan() normalises the typed texts, teksTag()
 * supplies the tag field, and body() writes the values exactly as it finds them. The first two
 * therefore have to be applied before body(). For an edit, the same UnitStok goes to teksTag() and
 * body(), which take the stored tags and the old ids from it.
 */
#include "models/unit.h"

#include <QStringBuilder>

#include <algorithm>
#include <cmath>

#include "utils/json.h"
#include "utils/warna.h"

namespace lotwise {

namespace bj = boost::json;

namespace {

// Halves away from zero; 0 beyond the range of qint64.
qint64 bulat(double d)
{
    // The comparison is negated so that NaN, which fails every comparison, also gives 0. The limit
    // lies just below the largest qint64 (about 9.22e18), so llround() cannot overflow.
    if (!(std::fabs(d) < 9.2e18))
        return 0;
    return qint64(std::llround(d));
}

QString rapiLuas(const QString &s)
{
    // Typed areas use a decimal comma and the request a point: " 36,5 " becomes "36.5". Every
    // comma is replaced, and nothing checks that the result is a number.
    return s.trimmed().replace(u',', u'.');
}

} // namespace

std::optional<QColor> warnaHex(const QString &teks)
{
    QString t = teks.trimmed();
    if (const qsizetype pagar = t.indexOf(u'#'); pagar >= 0)
        t.remove(pagar, 1);
    return warnaEnamHex(t);
}

QString angkaSingkat(double n)
{
    // Infinity equals its own truncation, so it needs the explicit finite test to stay out of the
    // whole-number branch. Zero is written by hand because -0.0 would print as "-0".
    if (std::isfinite(n) && std::trunc(n) == n)
        return n == 0 ? QStringLiteral("0") : QString::number(n, 'f', 0);
    return json::angkaDesimal(n).replace(u'.', u',');
}

QString luasM2(double n)
{
    return angkaSingkat(n) + QStringLiteral(" m²");
}

// ---- StatusStok

StatusStok StatusStok::dari(const Baris &baris)
{
    return {baca::s(baris, "id"), baca::s(baris, "label"), warnaHex(baca::s(baris, "warna"))};
}

QList<StatusStok> StatusStok::bawaan()
{
    // The list order is not the id order: Reservasi, id 3, stands second. Colours given as plain
    // RGB numbers are opaque in QColor, whose constructor ignores the alpha bits.
    return {
        {QStringLiteral("0"), QStringLiteral("Open"), QColor(0xEDEDED)},
        {QStringLiteral("3"), QStringLiteral("Reservasi"), QColor(0x185ADB)},
        {QStringLiteral("1"), QStringLiteral("Booking"), QColor(0x7030A0)},
        {QStringLiteral("2"), QStringLiteral("Terjual"), QColor(0x0069F2)},
    };
}

// ---- UnitStok

QString UnitStok::teks(std::string_view kunci) const
{
    return baca::s(_baris, kunci);
}

QString UnitStok::id() const
{
    return baca::s(_baris, "sprop_id");
}
QString UnitStok::proyekId() const
{
    return baca::s(_baris, "prj_id");
}
QString UnitStok::blok() const
{
    return baca::s(_baris, "sprop_blok");
}

QString UnitStok::tipe() const
{
    return baca::sAtau(_baris, "tp_nm", "sprop_type");
}

QString UnitStok::kategori() const
{
    return baca::s(_baris, "pjns_nm");
}
QString UnitStok::kategoriId() const
{
    return baca::s(_baris, "spjns_id");
}
QString UnitStok::subkategoriId() const
{
    return baca::s(_baris, "subkategori_id");
}
qint64 UnitStok::harga() const
{
    // A price beyond the range of qint64 reads as 0, so it looks the same as a price of zero.
    return bulat(baca::d(_baris, "prop_hrg_ubah"));
}
bool UnitStok::tersedia() const
{
    // The status is compared as text. A row without prop_status reads as "" and therefore counts
    // as not available.
    return baca::s(_baris, "prop_status") == u"0";
}
QString UnitStok::statusLabel() const
{
    return baca::s(_baris, "status_label");
}
std::optional<QColor> UnitStok::statusWarna() const
{
    return warnaHex(baca::s(_baris, "status_warna"));
}
double UnitStok::luasBangunan() const
{
    return baca::d(_baris, "sprop_luas_b");
}
double UnitStok::luasTanah() const
{
    return baca::d(_baris, "sprop_luas_t");
}
QString UnitStok::luas() const
{
    return angkaSingkat(luasBangunan()) % u'/' % angkaSingkat(luasTanah());
}
QString UnitStok::luasEfektif() const
{
    return baca::isi(_baris, "sprop_luas_splan");
}
QString UnitStok::noSertifikat() const
{
    return baca::isi(_baris, "sprop_no_sert");
}
QString UnitStok::noIdent() const
{
    return baca::isi(_baris, "sprop_no_ident");
}
QString UnitStok::spesifikasi() const
{
    return baca::isi(_baris, "sprop_spesifikasi");
}
QString UnitStok::kir() const
{
    return baca::isi(_baris, "sprop_kir");
}
QString UnitStok::view() const
{
    return baca::isi(_baris, "sprop_ket");
}
QString UnitStok::lokasi() const
{
    return baca::s(_baris, "sprop_lokasi");
}
QString UnitStok::tagMentah() const
{
    return baca::s(_baris, "tag");
}

QStringList UnitStok::tagId() const
{
    QStringList ids;
    // Splitting an empty text still yields one empty piece, which the test below drops. " 4,0,,7"
    // gives "4" and "7".
    for (const QString &bagian : tagMentah().split(u',')) {
        const QString id = bagian.trimmed();
        if (!id.isEmpty() && id != u"0")
            ids.append(id);
    }
    return ids;
}

QList<TagStok> UnitStok::tags() const
{
    QList<TagStok> hasil;
    const bj::value *v = _baris.nilai("tags_list");
    // Kavera always sends a list here; anything else is read as no tags.
    if (!v || !v->is_array())
        return hasil;
    for (const bj::value &e : v->get_array()) {
        if (!e.is_object())
            continue;
        const bj::object &o = e.get_object();
        const QString judul = baca::s(o, "tag_title");
        // Skipping untitled entries is what keeps TagStok::judul from ever being empty.
        if (judul.isEmpty())
            continue;
        hasil.append({baca::s(o, "tag_id"), judul, warnaHex(baca::s(o, "tag_color"))});
    }
    return hasil;
}

const QString &UnitStok::teksCari() const
{
    // The cache is never cleared. That holds because no method changes _baris after construction,
    // and assigning another UnitStok replaces row and cache together. A method that altered the
    // row would have to reset _teksCari. The returned reference lives as long as this object.
    if (!_teksCari) {
        QStringList bagian = {baca::s(_baris, "sprop_blok"),
                              baca::s(_baris, "sprop_cluster"),
                              tipe(),
                              kategori(),
                              baca::isi(_baris, "subkategori_nama"),
                              statusLabel(),
                              noIdent(),
                              noSertifikat()};
        for (const TagStok &t : tags())
            bagian.append(t.judul);
        // The text is lower-cased here once, so a search term must be lower-cased too before it is
        // compared.
        _teksCari = bagian.join(u' ').toLower();
    }
    return *_teksCari;
}

// ---- FormUnit

FormUnit FormUnit::rapikan() const
{
    // Starting from a copy carries the ids, type and tag over unchanged and leaves the typed form
    // as it was.
    FormUnit f = *this;
    f.cluster = cluster.trimmed().toUpper();
    f.blok = blok.trimmed().toUpper();
    f.luasBangunan = rapiLuas(luasBangunan);
    f.luasTanah = rapiLuas(luasTanah);
    f.luasEfektif = rapiLuas(luasEfektif);
    f.noSertifikat = noSertifikat.trimmed();
    f.view = view.trimmed();
    f.noIdent = noIdent.trimmed();
    f.spesifikasi = spesifikasi.trimmed();
    f.kir = kir.trimmed();
    return f;
}

QString FormUnit::teksTag(const QList<TagStok> &dipilih, const std::optional<UnitStok> &diubah)
{
    QStringList ids;
    for (const TagStok &t : dipilih)
        if (!ids.contains(t.id))
            ids.append(t.id);
    if (diubah) {
        const QStringList lama = diubah->tagId();
        // ids holds no repeats, so equal sizes plus containment prove that both sides hold the
        // same ids in whatever order. With "7, 4" stored and 4 and 7 chosen, the stored text goes
        // back as it is; adding 9 gives "4,7,9".
        const bool sama = ids.size() == lama.size() &&
                          std::all_of(ids.cbegin(), ids.cend(), [&](const QString &id) { return lama.contains(id); });
        if (sama)
            return diubah->tagMentah();
    }
    return ids.join(u',');
}

FormBody FormUnit::body(const std::optional<UnitStok> &diubah) const
{
    FormBody b;
    if (diubah) {
        // The old project comes from the unit as loaded, while prj_id below comes from the form,
        // so the request can carry two different projects.
        b.set(QStringLiteral("old_prjid"), diubah->proyekId());
        b.set(QStringLiteral("properti_id"), diubah->id());
    }
    b.set(QStringLiteral("prj_id"), proyekId);
    b.set(QStringLiteral("kategori_id"), kategoriId);
    b.set(QStringLiteral("tipe"), tipe);
    b.set(QStringLiteral("cluster"), cluster);
    b.set(QStringLiteral("blok"), blok);
    b.set(QStringLiteral("luas_bangunan"), luasBangunan);
    b.set(QStringLiteral("luas_tanah"), luasTanah);
    b.set(QStringLiteral("luas_efektif"), luasEfektif);
    b.set(QStringLiteral("no_sertifikat"), noSertifikat);
    // UnitStok::view() reads "-" back as empty, so the placeholder does not show up as text when
    // the unit is opened again.
    b.set(QStringLiteral("view"), view.isEmpty() ? QStringLiteral("-") : view);
    b.set(QStringLiteral("no_ident"), noIdent);
    b.set(QStringLiteral("spesifikasi"), spesifikasi);
    // This empty key is separate from kategori_id, which carries the chosen category in both
    // cases.
    if (diubah)
        b.set(QStringLiteral("kategori"), QString());
    b.set(QStringLiteral("subkategori_id"), subkategoriId);
    b.set(QStringLiteral("tag"), tag);
    b.set(QStringLiteral("kir"), kir);
    return b;
}

} // namespace lotwise
