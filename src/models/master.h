#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json.hpp>

namespace lotwise {

// The pick-lists of the sales entry and of the list screens. Unlike the row records these
// copy the row into fields of their own, so that they can be written into a sales draft and
// read back from it. They are plain aggregates: the lookups and the sales form also build
// them with every field given. Reading never fails on missing or odd keys (texts read as "",
// numbers as 0); the few shapes that do fail throw DataTidakValid (models/baris.h).

// A housing project.
struct Proyek {
    QString id;
    QString nama;
    qint64 unit = 0; // units available for sale, counted by MasterData::proyek
    QString kode;
    QString kota;
    QString alamat;
    QString logo; // address of the project's logo, or ""

    // From a project-access row (prj_id, prj_nm, prj_kd, prj_kota, prj_alm, prj_gmbr_url);
    // no logo when prj_gmbr is empty or the address is the "prj_no_image" placeholder.
    static Proyek dariAkses(const boost::json::object &o);
    // From the draft form; code, city and address are not part of it.
    static Proyek fromJson(const boost::json::object &o);
    // {id, nama, unit (whole number), logo}.
    boost::json::object toJson() const;

    bool operator==(const Proyek &) const = default;
};

// A registered customer (customer-list row only; it has no JSON form).
struct Konsumen {
    QString id;
    QString kode;
    QString nama;
    QString identitas;
    QString hp; // cus_hp, or cus_telp when that is empty
    QString email;
    QString alamat;
    QString npwp;
    QString profesi;
    QString profesiDesc;
    QString alamatSurat;

    static Konsumen fromJson(const boost::json::object &o);

    bool operator==(const Konsumen &) const = default;
};

// A sales person; the marketing-list row and the draft form use the same keys.
struct MarketingItem {
    QString id;         // kry_id
    QString nama;       // kry_nm
    QString grup;       // kry_group
    QString atasanId;   // kry_atasan: the coordinator's employee id, "" or "0" when none
    QString atasanNama; // atasan_nm

    static MarketingItem fromJson(const boost::json::object &o);
    boost::json::object toJson() const;

    bool operator==(const MarketingItem &) const = default;
};

// A sales coordinator. Two coordinators are equal when their ids are equal.
struct Koordinator {
    // The label the coordinator picker shows for a coordinator with atasanMarketing set.
    static inline const QString labelAtasan = QStringLiteral("Atasan marketing proyek ini");

    QString id;
    QString nama;
    bool atasanMarketing = false; // supervises a sales person of the chosen project

    // From the draft form ({id, nama}); the flag reads as false.
    static Koordinator fromJson(const boost::json::object &o);
    // {id, nama}: the flag is not written.
    boost::json::object toJson() const;

    bool operator==(const Koordinator &lain) const { return id == lain.id; }
};

// A payment way; the payment-way row and the draft form use the same keys.
struct CaraBayar {
    QString id;            // cons_id; "42" is a mortgage (KPR)
    QString nama;          // cons_nm
    QString label;         // cons_label, or cons_nm when that is empty
    QStringList proyekIds; // the prj_id of each detail_data object, trimmed, without repeats

    // Throws DataTidakValid when detail_data is present and not a list of objects.
    static CaraBayar fromJson(const boost::json::object &o);
    // {cons_id, cons_nm, cons_label, detail_data: [{prj_id}, ...]}.
    boost::json::object toJson() const;

    // The payment ways the sales entry supports: "42", "6" and "43".
    bool didukung() const;

    bool operator==(const CaraBayar &) const = default;
};

// A deposit kind; the deposit-label row and the draft form use the same keys.
struct JenisTitipan {
    QString id;    // link_id
    QString nama;  // link_nama, every run of white space made one blank
    QString acuan; // link_acuan as text, not trimmed

    static JenisTitipan fromJson(const boost::json::object &o);
    // {link_id, link_nama, link_acuan}.
    boost::json::object toJson() const;

    bool operator==(const JenisTitipan &) const = default;
};

// The price list of one unit for one payment way: the first row of the price answer, or the
// draft form.
struct HargaUnit {
    qint64 harga = 0;                   // harga: standard price, whole rupiah
    QString consAdd4;                   // cons_add4, written back unchanged
    qint64 terminAngsuran = 0;          // cons_add3: number of instalment terms
    qint64 bookingFee = 0;              // bookingfee, whole rupiah
    double ppn = 0;                     // ppn: VAT in percent
    qint64 tambahanTanah = 0;           // prop_nom_tb: price of additional land, whole rupiah
    QList<boost::json::object> titipan; // the objects of the titipan list, as received

    // Throws DataTidakValid when titipan is present and not a list (items that are not
    // objects are skipped).
    static HargaUnit fromJson(const boost::json::object &o);
    // {harga, cons_add4, cons_add3, bookingfee, ppn (decimal), prop_nom_tb, titipan}.
    boost::json::object toJson() const;

    bool operator==(const HargaUnit &lain) const;
};

// A tag of a sellable unit: the tag row, the tags of a unit row and the draft form alike.
struct UnitTag {
    QString id;    // tag_id
    QString judul; // tag_title
    QString warna; // tag_color as the backend gives it

    static UnitTag fromJson(const boost::json::object &o);
    // {tag_id, tag_title, tag_color}.
    boost::json::object toJson() const;

    bool operator==(const UnitTag &) const = default;
};

// A sellable unit of a project as the unit picker of the sales entry offers it; read from
// Kavera's rows and from the unit kept in a sales draft, with Kavera's key names.
struct Unit {
    QString id;              // sprop_id
    QString proyekId;        // prj_id
    QString proyek;          // prj_nm
    QString kategoriId;      // spjns_id
    QString kategori;        // pjns_nm
    QString tipeId;          // tp_id
    QString tipe;            // sprop_type
    QString cluster;         // sprop_cluster
    QString blok;            // sprop_blok
    QString luasBangunan;    // sprop_luas_b, as text
    QString luasTanah;       // sprop_luas_t, as text
    QString subkategori;     // subkategori_nama; "-" reads as ""
    qint64 hargaStandar = 0; // prop_hrg_std, whole rupiah
    QList<UnitTag> tags;     // tags_list, without the tags whose id is "0" or title "-"

    // A tags_list that is not a list gives no tags; entries that are not objects are skipped.
    static Unit fromJson(const boost::json::object &o);
    // Every key above in this order, prop_hrg_std as a whole number, tags_list as a list.
    boost::json::object toJson() const;

    // "36/72": the two area texts as they are.
    QString luas() const;

    bool operator==(const Unit &) const = default;
};

} // namespace lotwise
