/*
 * Turns typed values and stored records into the form bodies that save master data: unit types,
 * taxes, accounts, work items, projects, suppliers, customers and staff. RekMaster reads a stored
 * record in two ways: s() gives cleaned text to read or compare, kirim() gives the text nearly as
 * received, to be sent back. Where a builder takes a whole form, formAtau() prefers the form's
 * field and falls back to the record under edit, so a field the form does not hold keeps its
 * stored value. An empty `diubah` or id means a new record and selects the defaults. The builders
 * share no state.
 */
#include "models/data_master.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "utils/json.h"

namespace lotwise {

namespace bj = boost::json;

namespace {

// Looks the key up without copying it when it is ASCII text (every literal key is).
const bj::value *cari(const Baris &b, QAnyStringView kunci)
{
    if (b.kosong())
        return nullptr;
    // A QAnyStringView holds UTF-8, Latin-1 or UTF-16. Plain ASCII has the same bytes in the first
    // two, so those bytes can serve as the key directly. A byte from 0x80 up means different
    // things in the two encodings, so such a key takes the slower way through QString below.
    return kunci.visit([&b](auto v) -> const bj::value * {
        if constexpr (!std::is_same_v<decltype(v), QStringView>) {
            const auto *p = reinterpret_cast<const unsigned char *>(v.data());
            const bool ascii = std::all_of(p, p + v.size(), [](unsigned char c) { return c < 0x80; });
            if (ascii)
                return b.nilai(std::string_view(reinterpret_cast<const char *>(p), std::size_t(v.size())));
        }
        // The bytes need a named variable: the string_view only points at them, and they must
        // outlive the lookup.
        const QByteArray utf8 = v.toString().toUtf8();
        return b.nilai(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    });
}

QString bersih(const QString &mentah)
{
    // simplified() also shrinks blanks inside the text, so "A  B" becomes "A B". That suits
    // reading and comparing, but text meant to go back unchanged has to come from kirim(). The
    // placeholder words are matched with their exact case.
    QString s = mentah.simplified();
    if (s == u"None" || s == u"null" || s == u"-")
        return QString();
    return s;
}

QString satuNol(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// A typed rate: trimmed, the decimal comma as a point.
QString persenKirim(const QString &ketik)
{
    // "11,5" typed with a blank on either side is sent as "11.5".
    QString s = ketik.trimmed();
    s.replace(u',', u'.');
    return s;
}

// The ids that name something: neither "" nor "0".
QStringList idBerisi(const QStringList &ids)
{
    // Filtering comes before the callers number the fields, so the indexes run without gaps: "0",
    // "7", "", "9" is sent as index 0 = "7" and index 1 = "9".
    QStringList hasil;
    for (const QString &id : ids)
        if (!id.isEmpty() && id != u"0")
            hasil.append(id);
    return hasil;
}

QString kirimDari(const std::optional<RekMaster> &r, QAnyStringView kunci)
{
    return r ? r->kirim(kunci) : QString();
}

// The form's value when the form holds the field, else the record's value to send back, else "".
QString formAtau(const NilaiIsian &form, const std::optional<RekMaster> &r, const QString &namaForm,
                 QAnyStringView kunciRek)
{
    // The lookup asks whether the field is present, not whether it has text. A field the user has
    // emptied is sent as "", while a field the form does not hold falls back to the record.
    // Testing for empty text instead would bring a cleared value back.
    const auto it = form.constFind(namaForm);
    if (it != form.constEnd())
        return *it;
    return kirimDari(r, kunciRek);
}
QString formAtau(const NilaiIsian &form, const std::optional<RekMaster> &r, const QString &nama)
{
    return formAtau(form, r, nama, nama);
}

QString nolBilaKosong(const QString &s)
{
    // Only a text of length 0 counts as empty here; a caller that wants blanks treated the same
    // way trims first.
    return s.isEmpty() ? QStringLiteral("0") : s;
}

// A date-and-time text cut at its first blank: the date part.
QString bagianTanggal(const QString &s)
{
    const qsizetype spasi = s.indexOf(u' ');
    return spasi < 0 ? s : s.left(spasi);
}

bj::string jsonTeks(const QString &s)
{
    return json::keString(s);
}

QString teksJson(const bj::value &v)
{
    return QString::fromStdString(json::tulis(v));
}

// The kept code of an edit: the stored code as received when the trimmed typed code equals it
// trimmed (its padding stays as Kavera holds it), otherwise the typed code trimmed.
QString kodeTetap(const QString &ketik, const std::optional<RekMaster> &diubah, QAnyStringView kunci)
{
    // With "A1 " stored, typing "A1" sends "A1 " and the code counts as unchanged. Typing "a1"
    // sends "a1", since the comparison minds the case.
    const QString rapi = ketik.trimmed();
    if (diubah) {
        const QString simpan = diubah->kirim(kunci);
        if (rapi == simpan.trimmed())
            return simpan;
    }
    return rapi;
}

} // namespace

// ---- RekMaster

const bj::value *RekMaster::nilai(QAnyStringView kunci) const
{
    return cari(_b, kunci);
}

QString RekMaster::s(QAnyStringView kunci) const
{
    // A missing key and a value without a text form both end as "", the same as a placeholder, so
    // a caller cannot tell them apart here.
    return bersih(json::teksNilai(nilai(kunci)).value_or(QString()));
}

QString RekMaster::kirim(QAnyStringView kunci) const
{
    // Unlike s(), this keeps padding, inner blanks, "-" and "null" as they are, because the result
    // is written back to the record. Only the exact text "None" becomes "".
    QString s = json::teksNilai(nilai(kunci)).value_or(QString());
    if (s == u"None")
        return QString();
    return s;
}

QList<RekMaster> RekMaster::l(QAnyStringView kunci) const
{
    QList<RekMaster> hasil;
    const bj::value *v = nilai(kunci);
    if (!v || !v->is_array())
        return hasil;
    // Elements that are not objects are skipped, so the list may be shorter than the stored array
    // and its positions need not match. The elements are handed on by address rather than copied.
    for (const bj::value &e : v->get_array())
        if (e.is_object())
            hasil.append(RekMaster(Baris(_b.bagikan(), &e.get_object())));
    return hasil;
}

std::optional<QDateTime> RekMaster::t(QAnyStringView kunci) const
{
    const QString teks = s(kunci);
    if (teks.isEmpty())
        return std::nullopt;
    std::optional<QDateTime> w = baca::tanggal(teks);
    // A year below 1901 counts as no date: 1900 gives nothing, 1901 is kept. bodyKonsumen applies
    // the same limit to the birth date, so the two should change together.
    if (!w || !w->isValid() || w->date().year() < 1901)
        return std::nullopt;
    return w;
}

double RekMaster::n(QAnyStringView kunci) const
{
    static const QRegularExpression angka(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString teks = s(kunci);
    if (!angka.match(teks).hasMatch())
        return 0;
    bool ok = false;
    const double d = teks.toDouble(&ok);
    // A text such as "1e999" fits the pattern but is too large for a double, and so gives 0 as
    // well. A 0 from here can therefore mean a stored zero, a missing value or an unreadable one.
    return ok && std::isfinite(d) ? d : 0;
}

// ---- bodies from typed values

FormBody bodyTipeUnit(const QString &kode, const std::optional<RekMaster> &diubah, const QString &nama,
                      const QStringList &proyekIds)
{
    FormBody b;
    // For a new type the tpid field is left out altogether, unlike bodyProyek, which sends "0" as
    // the id of a new project.
    if (diubah)
        b.set(QStringLiteral("tpid"), diubah->kirim("tp_id"));
    b.set(QStringLiteral("tpkd"), kodeTetap(kode, diubah, "tp_kd"));
    b.set(QStringLiteral("tpnm"), nama);
    const QStringList ids = idBerisi(proyekIds);
    // Two projects give projects[0][prj_id] and projects[1][prj_id]; with no usable id the body
    // holds no projects field at all.
    for (qsizetype i = 0; i < ids.size(); ++i)
        b.set(QStringLiteral("projects[%1][prj_id]").arg(i), ids[i]);
    return b;
}

FormBody bodyKategoriUnit(const QString &id, const QString &kode, bool landed, const QString &nama)
{
    FormBody b;
    // An empty id means a new record, and the id field is then absent rather than empty. The
    // builders below that take a plain `id` follow the same rule.
    if (!id.isEmpty())
        b.set(QStringLiteral("idktgr"), id);
    b.set(QStringLiteral("kode"), kode);
    b.set(QStringLiteral("nama"), nama);
    b.set(QStringLiteral("status"), satuNol(landed));
    return b;
}

FormBody bodyPpn(bool aktif, bool bawaan, const QString &coaId, const QString &id, const QString &jenis,
                 const QString &deskripsi, const QString &kode, const QString &persen)
{
    FormBody b;
    if (!id.isEmpty())
        b.set(QStringLiteral("ppn_id"), id);
    b.set(QStringLiteral("ppn_kode"), kode);
    b.set(QStringLiteral("ppn_jenis"), jenis);
    // The rate goes through persenKirim because the user may type a decimal comma; the other texts
    // here are sent as given.
    b.set(QStringLiteral("ppn_persen"), persenKirim(persen));
    b.set(QStringLiteral("coa_id"), coaId);
    b.set(QStringLiteral("ppn_is_default"), satuNol(bawaan));
    b.set(QStringLiteral("ppn_is_aktif"), satuNol(aktif));
    b.set(QStringLiteral("ppn_desc"), deskripsi);
    return b;
}

FormBody bodyPph(bool hutang, bool piutang, const QString &coaId, const QString &id, const QString &kode,
                 const QString &nama, const QString &persen)
{
    FormBody b;
    if (!id.isEmpty())
        b.set(QStringLiteral("pph_id"), id);
    b.set(QStringLiteral("pph_kd"), kode);
    b.set(QStringLiteral("pph_nm"), nama);
    b.set(QStringLiteral("pph_nom"), persenKirim(persen));
    b.set(QStringLiteral("coa_id"), coaId);
    b.set(QStringLiteral("pph_isap"), satuNol(hutang));
    b.set(QStringLiteral("pph_isar"), satuNol(piutang));
    return b;
}

FormBody bodyItemCashflow(const QString &grup, const QString &subGrup, const QString &deskripsi, const QString &id,
                          const QString &kode, const QString &status)
{
    FormBody b;
    b.set(QStringLiteral("cf_kd"), kode);
    b.set(QStringLiteral("cf_grp"), grup);
    b.set(QStringLiteral("cf_grp_s1"), subGrup);
    b.set(QStringLiteral("cf_grp_s2"), deskripsi);
    b.set(QStringLiteral("cf_stat"), status);
    if (!id.isEmpty())
        b.set(QStringLiteral("cf_id"), id);
    return b;
}

FormBody bodySubAkun(const QString &coaId, const QString &id, const QString &kode, const QString &nama)
{
    FormBody b;
    if (!id.isEmpty())
        b.set(QStringLiteral("by_id"), id);
    b.set(QStringLiteral("by_kd"), kode);
    b.set(QStringLiteral("by_nm"), nama);
    b.set(QStringLiteral("coa_id"), coaId);
    return b;
}

FormBody bodyKodeAkun(const QString &cf1, const QString &cf2, const QString &grupLaporan, const RekMaster &induk,
                      const QString &kode, bool labaRugi, const std::optional<RekMaster> &diubah, const QString &nama,
                      const QString &saldoNormal)
{
    // The parent's level as a whole number (0 when it is none); a level at the top of the range
    // stays there rather than overflowing.
    bool ok = false;
    // A parent at level "2" gives the new account level "3". A parent whose level is empty or not
    // a whole number counts as 0, so the account gets "1".
    qint64 level = induk.s("coa_level").toLongLong(&ok);
    if (!ok)
        level = 0;
    if (level < std::numeric_limits<qint64>::max())
        ++level;

    FormBody b;
    if (diubah)
        b.set(QStringLiteral("coa_id"), diubah->kirim("coa_id"));
    b.set(QStringLiteral("coa_kd"), kode);
    b.set(QStringLiteral("coa_nm"), nama);
    b.set(QStringLiteral("coa_level"), QString::number(level));
    b.set(QStringLiteral("coa_idinduk"), induk.kirim("coa_id"));
    b.set(QStringLiteral("coa_saldo"), saldoNormal);
    // Without a report group an edit sends "0" and a new account sends ""; a chosen group is sent
    // as it is in both cases.
    b.set(QStringLiteral("gcoa_id"), grupLaporan.isEmpty() ? (diubah ? QStringLiteral("0") : QString()) : grupLaporan);
    // coa_nrc and coa_lr are opposites taken from the one flag, so exactly one of them is "1".
    // Setting them from separate inputs would break that.
    b.set(QStringLiteral("coa_nrc"), satuNol(!labaRugi));
    b.set(QStringLiteral("coa_lr"), satuNol(labaRugi));
    b.set(QStringLiteral("cf_id"), cf1);
    b.set(QStringLiteral("cf_id_2"), cf2);
    b.set(QStringLiteral("coa_oci"), QStringLiteral("0"));
    // The group is inherited from the parent as stored and is not offered as an argument, so an
    // edit under another parent also takes that parent's group.
    b.set(QStringLiteral("coa_grp"), induk.kirim("coa_grp"));
    return b;
}

FormBody bodyItemPekerjaan(const QString &byId, const QString &coaId, const QString &id, const QString &kode,
                           const QString &nama, const QStringList &proyekIds, bool pekerjaanUnit)
{
    FormBody b;
    if (!id.isEmpty())
        b.set(QStringLiteral("prop_krj_id"), id);
    b.set(QStringLiteral("prop_krj_kd"), kode);
    b.set(QStringLiteral("prop_krj_nm"), nama);
    b.set(QStringLiteral("coa_id"), coaId);
    b.set(QStringLiteral("by_id"), byId);
    b.set(QStringLiteral("is_pekerjaan_unit"), satuNol(pekerjaanUnit));
    const QStringList ids = idBerisi(proyekIds);
    for (qsizetype i = 0; i < ids.size(); ++i)
        b.set(QStringLiteral("prj_id[%1]").arg(i), ids[i]);
    return b;
}

FormBody bodyGroupPekerjaan(const QStringList &anggotaIds, const QString &byId, const QString &coaId, const QString &id,
                            const QString &kode, const QString &nama)
{
    FormBody b;
    b.set(QStringLiteral("prod_kd"), kode);
    b.set(QStringLiteral("prod_nm"), nama);
    b.set(QStringLiteral("coa_id"), coaId);
    b.set(QStringLiteral("by_id"), byId);
    // An empty group is sent as the single member "0" at index 0. The loop below then has nothing
    // to do, so the marker is not overwritten.
    if (anggotaIds.isEmpty())
        b.set(QStringLiteral("prop_krj_id[0]"), QStringLiteral("0"));
    // The members are numbered as given, without idBerisi: the caller's list decides what is sent,
    // including its order.
    for (qsizetype i = 0; i < anggotaIds.size(); ++i)
        b.set(QStringLiteral("prop_krj_id[%1]").arg(i), anggotaIds[i]);
    if (!id.isEmpty())
        b.set(QStringLiteral("prod_id"), id);
    return b;
}

FormBody bodyBobotTipe(qint64 tipeId, const QList<BobotPekerjaan> &bobot)
{
    // 2^53: beyond it a double holds no fraction, and the cast to a whole number is exact only
    // well inside the range of qint64.
    constexpr double kUtuhMaks = 9007199254740992.0;
    // The body has one field, `data`, holding JSON text: an array with a single type object, whose
    // `detail` lists the weights in the order given.
    bj::array detail;
    for (const BobotPekerjaan &w : bobot) {
        bj::object o;
        o["krj_id"] = w.krjId;
        o["krj_tahapan"] = w.tahapan;
        // A whole weight is stored as a JSON integer and others as a double: 25.0 becomes the
        // integer 25, while 12.5 stays 12.5. The finite test is needed because an infinity equals
        // its own trunc(), and the size test keeps the cast within range.
        if (std::isfinite(w.bobot) && std::trunc(w.bobot) == w.bobot && std::fabs(w.bobot) <= kUtuhMaks)
            o["krj_bbt"] = static_cast<std::int64_t>(w.bobot);
        else
            o["krj_bbt"] = w.bobot;
        o["krj_urutan"] = w.urutan;
        detail.push_back(std::move(o));
    }
    bj::object satu;
    satu["tp_id"] = tipeId;
    satu["detail"] = std::move(detail);
    bj::array data;
    data.push_back(std::move(satu));
    FormBody b;
    b.set(QStringLiteral("data"), teksJson(data));
    return b;
}

FormBody bodyJenisAktivitas(const QString &deskripsi, const QString &id, const QString &kode, const QString &nama,
                            const QString &warna)
{
    FormBody b;
    if (!id.isEmpty())
        b.set(QStringLiteral("mark_jns_aktiv_id"), id);
    b.set(QStringLiteral("mark_jns_aktiv_kd"), kode);
    b.set(QStringLiteral("mark_jns_aktiv_nm"), nama);
    b.set(QStringLiteral("mark_jns_aktiv_desc"), deskripsi);
    b.set(QStringLiteral("mark_jns_aktiv_wrn"), warna);
    return b;
}

FormBody bodyJabatan(bool fee, const QString &id, const QString &kode, const QString &nama)
{
    FormBody b;
    if (!id.isEmpty())
        b.set(QStringLiteral("jab_id"), id);
    b.set(QStringLiteral("jab_kd"), kode);
    b.set(QStringLiteral("jab_nm"), nama);
    b.set(QStringLiteral("jab_status_fee"), satuNol(fee));
    return b;
}

// ---- bodies from whole forms

FormBody bodyItemRab(const std::optional<RekMaster> &diubah, const NilaiIsian &form)
{
    bj::object o;
    // A new item carries the id "0" instead of leaving the id out.
    o["rab_id"] = jsonTeks(diubah ? diubah->kirim("rab_id") : QStringLiteral("0"));
    for (const char *k : {"rab_kode", "rab_nama", "rab_group1", "rab_group2", "no_urut"})
        o[k] = jsonTeks(formAtau(form, diubah, QString::fromLatin1(k)));
    const QString cashflow = formAtau(form, diubah, QStringLiteral("rab_cashflow"));
    // The two defaults differ: an empty cashflow mark becomes "1", an empty jnshpp_id becomes "0".
    // Both apply to an edit too, so clearing either field stores its default, not a blank.
    o["rab_cashflow"] = jsonTeks(cashflow.isEmpty() ? QStringLiteral("1") : cashflow);
    o["jnshpp_id"] = jsonTeks(nolBilaKosong(formAtau(form, diubah, QStringLiteral("jnshpp_id"))));
    bj::array daftar;
    daftar.push_back(std::move(o));
    FormBody b;
    b.set(QStringLiteral("item_data"), teksJson(daftar));
    return b;
}

FormBody bodyProyek(const std::optional<RekMaster> &diubah, const NilaiIsian &form)
{
    FormBody b;
    // `isi` sends the value as found, even when empty; `nol` sends "0" in place of an empty one.
    // Form and record use the same key here, so one name serves both.
    const auto isi = [&](const char *k) {
        b.set(QString::fromLatin1(k), formAtau(form, diubah, QString::fromLatin1(k)));
    };
    const auto nol = [&](const char *k) {
        b.set(QString::fromLatin1(k), nolBilaKosong(formAtau(form, diubah, QString::fromLatin1(k))));
    };
    b.set(QStringLiteral("prj_id"), diubah ? diubah->kirim("prj_id") : QStringLiteral("0"));
    for (const char *k : {"prj_nm", "prj_kd", "prj_alm", "prj_telp", "prj_fax", "prj_add1", "prj_add6", "prj_add9"})
        isi(k);
    b.set(QStringLiteral("prj_add2"), QString());
    nol("prj_general");
    nol("prj_close");
    for (const char *k : {"prj_add8", "prj_add3", "prj_add4", "prj_bnk2", "prj_rek2", "prj_add5"})
        isi(k);
    b.set(QStringLiteral("prj_gmbr"), QString());
    b.set(QStringLiteral("prj_add7"), QString());
    isi("prsh_id");
    isi("cbg_desc");
    b.set(QStringLiteral("isUpload"), QStringLiteral("0"));

    // A stored detail array goes back whole, so an edit does not lose entries the form knows
    // nothing of. A new project, or a record whose detail is missing or not an array, gets the
    // starting sections built below.
    const bj::value *detail = diubah ? diubah->nilai("detail") : nullptr;
    if (detail && detail->is_array()) {
        b.set(QStringLiteral("detail"), teksJson(*detail));
    } else {
        // Each starting entry has its label filled in and an empty name and value.
        const auto entri = [](const char *label) { return bj::object{{"label", label}, {"nama", ""}, {"nilai", ""}}; };
        bj::array bawaan{
            bj::object{{"prjd_kd", "pemegang_saham"}, {"prjd_nm", "Pemegang Saham"}, {"prjd_data", bj::array()}},
            bj::object{{"prjd_kd", "info_lainnya"},
                       {"prjd_nm", "Info Lainnya"},
                       {"prjd_data", bj::array{entri("Tanggal Mulai Proyek"), entri("Tanggal Selesai Proyek")}}},
        };
        b.set(QStringLiteral("detail"), teksJson(bawaan));
    }
    b.set(QStringLiteral("fileUpload"), QString());
    return b;
}

FormBody bodyMarketing(const QString &jabatan, const std::optional<RekMaster> &diubah, const QStringList &proyekIds,
                       const NilaiIsian &form)
{
    FormBody b;
    // Form and record name the same field differently here, so both names are passed: "kryktp" is
    // looked up in the form first and then read from "kry_add4" of the record. A swapped pair
    // would still compile and send the wrong value.
    const auto isi = [&](const char *nama, const char *rek) {
        b.set(QString::fromLatin1(nama), formAtau(form, diubah, QString::fromLatin1(nama), rek));
    };
    // Links to other records are trimmed before the empty test, so a field of blanks also becomes
    // "0".
    const auto nol = [&](const char *nama, const char *rek) {
        b.set(QString::fromLatin1(nama),
              nolBilaKosong(formAtau(form, diubah, QString::fromLatin1(nama), rek).trimmed()));
    };
    b.set(QStringLiteral("idkry"), diubah ? diubah->kirim("kry_id") : QStringLiteral("0"));
    isi("kryktp", "kry_add4");
    isi("krynm", "kry_nm");
    isi("kryalm", "kry_alm");
    isi("krytelp", "kry_telp");
    isi("kryemail", "kry_mail");
    isi("krynpwp", "kry_npwp");
    nol("idatasan", "kry_atasan");
    nol("idjabatan", "jab_id");
    nol("idorganisasi", "org_id");
    isi("kryrek", "kry_add5");
    b.set(QStringLiteral("jabatan"), jabatan);
    isi("krygroup", "kry_group");
    b.set(QStringLiteral("prjid"), QString());
    // Without projects `detail` is an empty text, not the JSON text "[]".
    if (proyekIds.isEmpty()) {
        b.set(QStringLiteral("detail"), QString());
    } else {
        bj::array detail;
        for (const QString &id : proyekIds)
            detail.push_back(bj::object{{"prj_id", jsonTeks(id)}});
        b.set(QStringLiteral("detail"), teksJson(detail));
    }
    nol("bank_eksternal_id", "bank_eksternal_id");
    // The form has no status: an edit sends the stored one back (a blank one as active), so that
    // saving never reactivates a marketer.
    const QString status = diubah ? diubah->kirim("kry_status") : QString();
    // The trim serves the test only: a status that is not blank goes back exactly as stored.
    b.set(QStringLiteral("kry_status"), status.trimmed().isEmpty() ? QStringLiteral("1") : status);
    b.set(QStringLiteral("tgl_join"), bagianTanggal(formAtau(form, diubah, QStringLiteral("tgl_join"))));
    b.set(QStringLiteral("is_upload"), QStringLiteral("0"));
    b.set(QStringLiteral("file_upload"), QString());
    return b;
}

FormBody bodySupplier(const std::optional<RekMaster> &diubah, const QString &proyekId, const NilaiIsian &form)
{
    FormBody b;
    const auto isi = [&](const char *k) {
        b.set(QString::fromLatin1(k), formAtau(form, diubah, QString::fromLatin1(k)));
    };
    // An edit keeps the supplier in its stored project; `proyekId` counts only for a new one.
    b.set(QStringLiteral("prj_id"), diubah ? diubah->kirim("prj_id") : proyekId);
    // A new supplier sends neither an id nor a code, so both fields are absent from its body.
    if (diubah) {
        b.set(QStringLiteral("sup_id"), diubah->kirim("sup_id"));
        b.set(QStringLiteral("sup_kd"), diubah->kirim("sup_kd"));
    }
    for (const char *k : {"sup_nm", "sup_alm", "sup_telp", "sup_fax", "sup_mail"})
        isi(k);
    // The form shows neither the web address nor the special mark: a new supplier has none,
    // an edit sends back what is stored.
    b.set(QStringLiteral("sup_web"), kirimDari(diubah, "sup_web"));
    for (const char *k : {"sup_usaha", "sup_npwp", "sup_nppkp"})
        isi(k);
    // Kavera reads the two forms with sup_istimewa in different places.
    if (!diubah)
        b.set(QStringLiteral("sup_istimewa"), QString());
    isi("sup_pkp");
    if (diubah)
        b.set(QStringLiteral("sup_istimewa"), diubah->kirim("sup_istimewa"));
    for (const char *k : {"sup_kontak", "sup_ktp", "sup_jabatan", "sup_rek", "sup_atasnm"})
        isi(k);
    // These two links become "0" when empty, for a new supplier and an edit alike.
    b.set(QStringLiteral("bank_eksternal_id"),
          nolBilaKosong(formAtau(form, diubah, QStringLiteral("bank_eksternal_id"))));
    b.set(QStringLiteral("coa_id"), nolBilaKosong(formAtau(form, diubah, QStringLiteral("coa_id"))));
    return b;
}

FormBody bodyKonsumen(const QString &kodeBaru, const std::optional<RekMaster> &diubah, const QString &proyekId,
                      const NilaiIsian &form)
{
    // This table fixes which fields are sent and the order in which they are set. A name added
    // here needs no further code unless it has a rule of its own; without a branch below it is
    // taken from the form, else from the record.
    static const char *const kMedan[] = {
        "cus_id",
        "cus_kd",
        "cus_nm",
        "cus_usaha",
        "cus_alm",
        "cus_telp",
        "cus_fax",
        "cus_mail",
        "cus_identitas",
        "cus_kontak",
        "cus_npwp",
        "cus_rek",
        "cus_nppkp",
        "cus_update",
        "cus_pph_pot",
        "cus_non_aktif",
        "cus_instansi_nm",
        "cus_instansi_alm",
        "cus_instansi_telp",
        "cus_profesi",
        "cus_kota",
        "cus_kdpos",
        "cus_alm_surat",
        "prj_id",
        "cus_hp",
        "personal_kontaks",
        "cus_alamat_npwp",
        "cus_tmplahir",
        "cus_tgllahir",
        "cus_kelurahan",
        "cus_gender",
        "cus_sumber_dana",
        "cus_tujuan",
        "cusp_id",
        "cus_pwd",
        "cus_pasangan",
        "cus_stat_nikah",
        "cus_tmpt_tinggal",
        "cus_hsl_gaji",
        "cus_hsl_tmbhn",
        "cus_pengeluaran",
        "cus_agama",
        "cus_jabatan",
        "cus_jns_usaha",
        "cus_kec",
        "cus_stat_prospek",
        "cus_stat_pwd_prospek",
        "cus_provinsi",
        "bank_eksternal_id",
        "cus_profesi_desc",
    };
    // These names send "0" instead of an empty value. The set is read only in the last branch of
    // the loop, so adding a name that has its own branch there has no effect.
    static const QSet<QString> kNol{
        QStringLiteral("cus_pph_pot"),      QStringLiteral("cus_non_aktif"),        QStringLiteral("cusp_id"),
        QStringLiteral("cus_hsl_gaji"),     QStringLiteral("cus_hsl_tmbhn"),        QStringLiteral("cus_pengeluaran"),
        QStringLiteral("cus_stat_prospek"), QStringLiteral("cus_stat_pwd_prospek"), QStringLiteral("bank_eksternal_id"),
    };
    FormBody b;
    for (const char *k : kMedan) {
        const QString nama = QString::fromLatin1(k);
        QString v;
        if (nama == u"cus_id") {
            v = diubah ? diubah->kirim("cus_id") : QStringLiteral("0");
        } else if (nama == u"cus_kd") {
            // The code of an existing customer is taken from the record and `kodeBaru` is ignored,
            // so an edit cannot renumber the customer. The id and the project follow the same
            // pattern.
            v = diubah ? diubah->kirim("cus_kd") : kodeBaru;
        } else if (nama == u"prj_id") {
            v = diubah ? diubah->kirim("prj_id") : proyekId;
        } else if (nama == u"cus_update" || nama == u"cus_pwd") {
            // These two are sent empty whatever the form or the record holds, so a stored value is
            // never echoed back.
            v = QString();
        } else if (nama == u"personal_kontaks") {
            // An edit sends back what the record holds (a list as its JSON text); "[]" is
            // for a new customer only, never written over a stored list.
            const bj::value *p = diubah ? diubah->nilai("personal_kontaks") : nullptr;
            if (!diubah)
                v = QStringLiteral("[]");
            else
                v = p && p->is_array() ? teksJson(*p) : diubah->kirim("personal_kontaks");
        } else if (nama == u"cus_tgllahir") {
            // The date is parsed and written again rather than passed through, so the form's text
            // and the record's text leave in one format. What cannot be read, or lies before 1901,
            // is sent as "".
            const std::optional<QDateTime> w = baca::tanggal(formAtau(form, diubah, nama).trimmed());
            v = w && w->isValid() && w->date().year() >= 1901 ? baca::tgl(w->date()) : QString();
        } else {
            v = formAtau(form, diubah, nama);
            if (kNol.contains(nama))
                v = nolBilaKosong(v);
        }
        b.set(nama, v);
    }
    return b;
}

FormBody bodyKaryawan(const QString &jabatan, const std::optional<RekMaster> &diubah, const NilaiIsian &form)
{
    FormBody b;
    const auto isi = [&](const char *nama, const char *rek) {
        b.set(QString::fromLatin1(nama), formAtau(form, diubah, QString::fromLatin1(nama), rek));
    };
    // An empty or zero link is "" for a new employee and "0" when editing.
    const auto kosongNol = [&](const char *nama, const char *rek) {
        // A value of blanks counts as empty, since the trim comes before the test.
        const QString v = formAtau(form, diubah, QString::fromLatin1(nama), rek).trimmed();
        b.set(QString::fromLatin1(nama), (v.isEmpty() || v == u"0") ? (diubah ? QStringLiteral("0") : QString()) : v);
    };
    b.set(QStringLiteral("prj_id"), QString());
    // When the form holds no nik, formAtau supplies the stored code, kodeTetap finds it equal to
    // itself and returns it with its padding. A typed code is trimmed unless it matches the stored
    // one.
    b.set(QStringLiteral("nik"), kodeTetap(formAtau(form, diubah, QStringLiteral("nik"), "kry_kd"), diubah, "kry_kd"));
    isi("nama", "kry_nm");
    isi("alamat", "kry_alm");
    isi("telp", "kry_telp");
    isi("email", "kry_mail");
    isi("npwp", "kry_npwp");
    isi("ktp", "kry_add4");
    kosongNol("atasan_id", "kry_atasan");
    // Organisation and position go through `isi`, so an empty one stays "" even when editing,
    // whereas bodyMarketing turns the same two links into "0".
    isi("organisasi_id", "org_id");
    isi("rekening", "kry_add5");
    isi("jabatan_id", "jab_id");
    b.set(QStringLiteral("jabatan"), jabatan);
    kosongNol("bank_eksternal_id", "bank_eksternal_id");
    if (diubah)
        b.set(QStringLiteral("kry_id"), diubah->kirim("kry_id"));
    b.set(QStringLiteral("tgl_join"), bagianTanggal(formAtau(form, diubah, QStringLiteral("tgl_join"))));
    return b;
}

FormBody bodyPejabat(const QStringList &dipilih, const QString &karyawanId, const QString &nama,
                     const std::optional<QString> &password, const QList<RekMaster> &semuaJenis)
{
    bj::array detail;
    // Whether a password is given selects the shape of the list, and an empty but present password
    // counts as given. With one, only the chosen types are listed, can_approve is the text "true"
    // and pjbt_id is empty.
    if (password) {
        for (const QString &jenis : dipilih)
            detail.push_back(bj::object{{"can_approve", "true"}, {"jenis_app", jsonTeks(jenis)}, {"pjbt_id", ""}});
    } else {
        // Without a password every known type is listed and can_approve is a JSON boolean, so a
        // type no longer chosen is sent as false instead of just missing. With types A and B and
        // only A chosen, A is sent as true and B as false, both with their stored pjbt_id.
        for (const RekMaster &r : semuaJenis) {
            // The name is cleaned by s() before it is looked up in `dipilih`, so the chosen names
            // must be in that same cleaned form to match.
            const QString jenis = r.s("jenis_nama");
            detail.push_back(bj::object{{"can_approve", dipilih.contains(jenis)},
                                        {"jenis_app", jsonTeks(jenis)},
                                        {"pjbt_id", jsonTeks(r.kirim("pjbt_id"))}});
        }
    }
    FormBody b;
    b.set(QStringLiteral("kry_id"), karyawanId);
    b.set(QStringLiteral("pjbt_nm"), nama);
    // The field is left out, not sent empty, when no password is given.
    if (password)
        b.set(QStringLiteral("pjbt_pwd"), *password);
    b.set(QStringLiteral("approval_detail"), teksJson(detail));
    b.set(QStringLiteral("isUpload"), QStringLiteral("0"));
    b.set(QStringLiteral("fileUpload"), QString());
    return b;
}

} // namespace lotwise
