#pragma once

#include <QColor>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

#include "models/baris.h"
#include "utils/form_body.h"

namespace lotwise {

// The housing units of one project as the unit-availability screens and the unit form see
// them. The sellable unit of the sales entry is `Unit` in models/master.h.

// A colour written as six hexadecimal digits: the text trimmed and its first "#" removed
// (wherever it stands); exactly six hexadecimal digits must remain. Nothing otherwise.
std::optional<QColor> warnaHex(const QString &teks);
// A number written briefly: a whole number without decimals ("36"), any other number in its
// shortest decimal form with a decimal comma ("36,5").
QString angkaSingkat(double n);
// angkaSingkat() followed by " m²".
QString luasM2(double n);

// A tag of a stock unit. Two tags are equal when their ids are, whatever their titles and
// colours, and hash by id: the tag sets of the unit form rely on it.
struct TagStok {
    QString id;
    QString judul;               // never empty
    std::optional<QColor> warna; // opaque 24-bit colour, or none

    bool operator==(const TagStok &lain) const { return id == lain.id; }
};
inline size_t qHash(const TagStok &t, size_t seed = 0) noexcept
{
    return qHash(t.id, seed);
}

// One stock status: the code units carry in prop_status, its label and colour.
struct StatusStok {
    QString id;
    QString label;
    std::optional<QColor> warna;

    // From a row of Unit/get_item_status_stock (id, label, warna).
    static StatusStok dari(const Baris &baris);
    // The statuses used when Kavera's list cannot be had or is empty: Open, Reservasi,
    // Booking, Terjual.
    static QList<StatusStok> bawaan();

    bool tersedia() const { return id == u"0"; }

    bool operator==(const StatusStok &) const = default;
};

// One option of the category, subcategory and type pickers of the unit form.
struct PilihanUnit {
    QString id;    // the value sent to Kavera
    QString label; // what the picker shows

    bool operator==(const PilihanUnit &) const = default;
};

// One unit of the stock list (Unit/getAll, Unit/get), wrapping the row as received. Nothing
// is read until a getter is called.
class UnitStok {
public:
    UnitStok() = default;
    explicit UnitStok(Baris baris)
        : _baris(std::move(baris))
    {
    }

    const Baris &baris() const { return _baris; }
    // Any text of the row, trimmed ("" when absent): the screens read prop_status and
    // sprop_cluster this way.
    QString teks(std::string_view kunci) const;

    QString id() const;                        // sprop_id
    QString proyekId() const;                  // prj_id
    QString blok() const;                      // sprop_blok
    QString tipe() const;                      // tp_nm, else sprop_type
    QString kategori() const;                  // pjns_nm
    QString kategoriId() const;                // spjns_id
    QString subkategoriId() const;             // subkategori_id, "0" or "" when none
    qint64 harga() const;                      // prop_hrg_ubah rounded half away from zero, whole rupiah
    bool tersedia() const;                     // prop_status is "0"
    QString statusLabel() const;               // status_label
    std::optional<QColor> statusWarna() const; // status_warna
    double luasBangunan() const;               // sprop_luas_b, m²
    double luasTanah() const;                  // sprop_luas_t, m²
    QString luas() const;                      // "36/72", "36,5/72"
    QString luasEfektif() const;               // sprop_luas_splan; "-" and "0" read as ""
    QString noSertifikat() const;              // sprop_no_sert; likewise
    QString noIdent() const;                   // sprop_no_ident; likewise
    QString spesifikasi() const;               // sprop_spesifikasi; likewise
    QString kir() const;                       // sprop_kir; likewise
    QString view() const;                      // sprop_ket; likewise
    QString lokasi() const;                    // sprop_lokasi
    QString tagMentah() const;                 // tag as stored: ids separated by ","
    // The ids of tag, trimmed, without empty pieces and "0"; in order, repeats kept.
    QStringList tagId() const;
    // The map entries of tags_list with a title, in order, repeats kept.
    QList<TagStok> tags() const;
    // The lower-case search text (block, cluster, type, category, subcategory, status label,
    // identification and certificate numbers, tag titles), worked out once.
    const QString &teksCari() const;

private:
    Baris _baris;
    mutable std::optional<QString> _teksCari;
};

// The values of the add/edit-unit form, all texts, and the save body built from them.
struct FormUnit {
    QString proyekId;     // the project the form was opened for
    QString kategoriId;   // PilihanUnit::id of the category
    QString tipe;         // the type by name (PilihanUnit::label)
    QString cluster;      // trimmed, upper case
    QString blok;         // trimmed, upper case
    QString luasBangunan; // trimmed, "," replaced by "."
    QString luasTanah;    // likewise
    QString luasEfektif;  // likewise
    QString noSertifikat; // trimmed
    QString view;         // trimmed
    QString noIdent;      // trimmed
    QString spesifikasi;  // trimmed
    QString subkategoriId;
    QString tag; // the chosen tag ids joined by "," (see teksTag)
    QString kir; // trimmed

    // The form as typed made ready to send: cluster and block trimmed and upper-cased, the
    // areas trimmed with "," replaced by ".", the other typed texts trimmed; ids, type and
    // tag as they are.
    FormUnit rapikan() const;

    // The tag field for the chosen set of tags (its order, a repeated id counted once). When
    // an existing unit is edited and the set holds exactly the unit's tag ids, the unit's
    // stored text is kept unchanged.
    static QString teksTag(const QList<TagStok> &dipilih, const std::optional<UnitStok> &diubah = std::nullopt);

    // The save body: 15 keys from prj_id for a new unit; for an edit (`diubah`, the unit
    // being edited) old_prjid and properti_id first and an empty kategori before
    // subkategori_id, 18 keys. An empty view is sent as "-".
    FormBody body(const std::optional<UnitStok> &diubah = std::nullopt) const;

    bool operator==(const FormUnit &) const = default;
};

} // namespace lotwise
