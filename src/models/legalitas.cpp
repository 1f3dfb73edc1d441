// Legal papers: document types, one unit's paper of a type with the entry it sends back, the
// legal summary of a project, and the body of a save.
#include "models/legalitas.h"

#include "utils/json.h"

#include <QSet>
#include <QStringList>

namespace lotwise {

namespace bj = boost::json;

namespace {

QString _s(const Baris &b, std::string_view k)
{
    return baca::s(b, k);
}

// The numeric counterpart of _s, used for the two areas. item() sends the same fields through _s
// instead, so a save carries their text and not a parsed number.
qint64 _i(const Baris &b, std::string_view k)
{
    return baca::i(b, k);
}

std::optional<QDate> _t(const Baris &b, std::string_view k)
{
    // The time of day is dropped. A value that gives no time stays std::nullopt, so callers test
    // for absence and never meet an invalid QDate.
    const std::optional<QDateTime> t = baca::tPotong(b, k);
    if (!t)
        return std::nullopt;
    return t->date();
}

QString _tgl(const QDate &d)
{
    return baca::tgl(d);
}

QString kataLabel(const QString &kata)
{
    // Short words already in capitals are taken as abbreviations: "IMB" and "HAK" stay, while
    // "MILIK" has five characters and becomes "Milik". An empty word also passes this test and
    // comes back unchanged, so doubled blanks survive the split and join in label().
    if (kata.size() < 5 && kata == kata.toUpper())
        return kata;
    return kata.left(1).toUpper() + kata.mid(1).toLower();
}

// The signed rows whose paper is not available (in process or none).
QList<BerkasUnit> _akadBelum(const QList<BerkasUnit> &rows)
{
    QList<BerkasUnit> hasil;
    for (const BerkasUnit &r : rows)
        if (r.akad() && r.statusTeks() != u"1")
            hasil.append(r);
    return hasil;
}

} // namespace

QString idStatusBerkas(StatusBerkas status)
{
    switch (status) {
    case StatusBerkas::tersedia:
        return QStringLiteral("1");
    case StatusBerkas::proses:
        return QStringLiteral("2");
    // belum has no code of its own. It leaves the switch for the empty string, which
    // statusBerkasDari reads back as belum, so all three states survive a round trip.
    case StatusBerkas::belum:
        break;
    }
    return QString();
}

QString labelStatusBerkas(StatusBerkas status)
{
    switch (status) {
    case StatusBerkas::tersedia:
        return QStringLiteral("Tersedia");
    case StatusBerkas::proses:
        return QStringLiteral("Proses");
    case StatusBerkas::belum:
        break;
    }
    return QStringLiteral("Belum Ada");
}

StatusBerkas statusBerkasDari(const QString &pltStatus)
{
    const QString s = pltStatus.trimmed();
    if (s == u"1")
        return StatusBerkas::tersedia;
    if (s == u"2")
        return StatusBerkas::proses;
    // Empty text and unknown codes such as "3" both end here, so a caller gets a valid state for
    // every input.
    return StatusBerkas::belum;
}

const QList<StatusBerkas> &daftarStatusBerkas()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the returned reference.
    static const QList<StatusBerkas> semua{StatusBerkas::tersedia, StatusBerkas::proses, StatusBerkas::belum};
    return semua;
}

JenisDokumen JenisDokumen::fromJson(const Baris &row)
{
    return JenisDokumen{_s(row, "lt_id"), _s(row, "lt_kd"), _s(row, "lt_nm")};
}

QString JenisDokumen::label() const
{
    if (nama.isEmpty())
        return QString();
    QStringList kata = nama.split(u' ');
    for (QString &k : kata)
        k = kataLabel(k);
    return kata.join(u' ');
}

std::optional<JenisDokumen> cariJenis(const QList<JenisDokumen> &jenis, const QString &kode, const QString &nama)
{
    // The whole list is searched by code before names are looked at. A type whose code matches
    // therefore wins even when an earlier entry matches by name. Within each pass the first match
    // is taken.
    const QString kodeKecil = kode.toLower();
    for (const JenisDokumen &j : jenis)
        if (j.kode.toLower() == kodeKecil)
            return j;
    const QString namaBesar = nama.toUpper();
    for (const JenisDokumen &j : jenis)
        if (j.nama.toUpper() == namaBesar)
            return j;
    return std::nullopt;
}

QString BerkasUnit::unitId() const
{
    return _s(data, "sprop_id");
}
QString BerkasUnit::blok() const
{
    return _s(data, "sprop_blok");
}
QString BerkasUnit::konsumen() const
{
    return _s(data, "cus_nm");
}
QString BerkasUnit::tipe() const
{
    return _s(data, "sprop_type");
}
QString BerkasUnit::statusTeks() const
{
    return _s(data, "plt_status");
}
StatusBerkas BerkasUnit::status() const
{
    return statusBerkasDari(statusTeks());
}
QString BerkasUnit::nomor() const
{
    return baca::bukanStrip(_s(data, "plt_no"));
}
QString BerkasUnit::keterangan() const
{
    return baca::bukanStrip(_s(data, "plt_ket"));
}
std::optional<QDate> BerkasUnit::tanggalAju() const
{
    return _t(data, "plt_tgl");
}
std::optional<QDate> BerkasUnit::tanggalSelesai() const
{
    return _t(data, "plt_tgls");
}
std::optional<QDate> BerkasUnit::tanggalAkad() const
{
    return _t(data, "tgl_akad");
}
bool BerkasUnit::akad() const
{
    return _s(data, "isAkad") == u"1";
}
QString BerkasUnit::ppjb() const
{
    return _s(data, "arkon_no");
}
QString BerkasUnit::cluster() const
{
    return _s(data, "sprop_cluster");
}
qint64 BerkasUnit::luasTanah() const
{
    return _i(data, "sprop_luas_t");
}
qint64 BerkasUnit::luasBangunan() const
{
    return _i(data, "sprop_luas_b");
}
QString BerkasUnit::file() const
{
    return _s(data, "prop_lt_img_name");
}
QString BerkasUnit::konsumenId() const
{
    return _s(data, "cus_id");
}

QString BerkasUnit::teksCari() const
{
    // Lower case is part of the contract, since cocokCari compares exactly against pieces that
    // potonganCari has lowered. The blanks keep fields apart: search pieces contain no white
    // space, so none can match across the end of one field and the start of the next.
    return QStringList{konsumen(), blok(), cluster(), tipe(), ppjb(), nomor(), keterangan()}.join(u' ').toLower();
}

FormBody BerkasUnit::item(std::optional<QString> ket, std::optional<StatusBerkas> status,
                          std::optional<QDate> tanggalAjuBaru, std::optional<QDate> tanggalSelesaiBaru,
                          const OpsiItemBerkas &opsi) const
{
    // A given note replaces the old one even when it is empty; only std::nullopt keeps the row's.
    // The fallback reads plt_ket directly rather than through keterangan(), which would turn a
    // stored "-" into "" and so change a note nobody edited. The result is sent twice, as plt_ket
    // and as keterangan.
    const QString catatan = ket ? *ket : _s(data, "plt_ket");
    QString aju;
    // The clearing flag is tested first, so it wins over a new date. With neither, the row's own
    // text is sent without passing through tanggalAju(), so a text that does not read as a date is
    // not lost on the way. The finishing date below follows the same order.
    if (!opsi.hapusTanggalAju)
        aju = tanggalAjuBaru ? _tgl(*tanggalAjuBaru) : _s(data, "plt_tgl");
    QString selesai;
    if (!opsi.hapusTanggalSelesai)
        selesai = tanggalSelesaiBaru ? _tgl(*tanggalSelesaiBaru) : _s(data, "plt_tgls");
    FormBody e;
    e.set(QStringLiteral("prop_id"), _s(data, "sprop_id"));
    e.set(QStringLiteral("sprop_blok"), _s(data, "sprop_blok"));
    e.set(QStringLiteral("arkon_no"), _s(data, "arkon_no"));
    e.set(QStringLiteral("cus_id"), konsumenId());
    e.set(QStringLiteral("plt_ket"), catatan);
    e.set(QStringLiteral("lb"), _s(data, "sprop_luas_b"));
    e.set(QStringLiteral("lt"), _s(data, "sprop_luas_t"));
    e.set(QStringLiteral("tgl_aju"), aju);
    e.set(QStringLiteral("tgl_selesai"), selesai);
    e.set(QStringLiteral("nomor"), opsi.nomor ? *opsi.nomor : _s(data, "plt_no"));
    e.set(QStringLiteral("keterangan"), catatan);
    // Passing StatusBerkas::belum sends "" and so resets the state, while passing no status
    // repeats the row's plt_status. The two are not interchangeable.
    e.set(QStringLiteral("is_selesai"), status ? idStatusBerkas(*status) : _s(data, "plt_status"));
    e.set(QStringLiteral("img"), file());
    e.set(QStringLiteral("img_nm"), _s(data, "prop_lt_img_name"));
    e.set(QStringLiteral("img_googleid"), QString());
    return e;
}

// Nests JSON inside a form: each entry becomes an object, the objects form one array, and the
// array's text is a single field of the body. Every value is written as a JSON string, areas and
// status included. Should an entry repeat a key, the last value stands. An empty list still sends
// item_berkas, holding an empty array.
FormBody bodyUpdateBerkas(const QList<FormBody> &item, const QString &jenisId, const QString &proyekId)
{
    bj::array daftar;
    daftar.reserve(std::size_t(item.size()));
    for (const FormBody &e : item) {
        bj::object o;
        for (const FormBody::Field &f : e)
            o[json::keString(f.first)] = json::keString(f.second);
        daftar.emplace_back(std::move(o));
    }
    FormBody body;
    body.set(QStringLiteral("lt_id"), jenisId);
    body.set(QStringLiteral("prj_id"), proyekId);
    body.set(QStringLiteral("item_berkas"), QString::fromStdString(json::tulis(daftar)));
    return body;
}

RingkasLegal::RingkasLegal(std::optional<JenisDokumen> jenisSertifikat, std::optional<JenisDokumen> jenisImb,
                           std::optional<JenisDokumen> jenisAjb, QList<BerkasUnit> berkasSertifikat,
                           QList<BerkasUnit> berkasImb, QList<BerkasUnit> berkasAjb)
    : _jenisSertifikat(std::move(jenisSertifikat))
    , _jenisImb(std::move(jenisImb))
    , _jenisAjb(std::move(jenisAjb))
    , _berkasSertifikat(std::move(berkasSertifikat))
    , _berkasImb(std::move(berkasImb))
    , _berkasAjb(std::move(berkasAjb))
{
}

QList<BerkasUnit> RingkasLegal::ajbProses() const
{
    QList<BerkasUnit> hasil;
    for (const BerkasUnit &r : _berkasAjb)
        if (r.statusTeks() == u"2")
            hasil.append(r);
    return hasil;
}

QList<BerkasUnit> RingkasLegal::ajbBelum() const
{
    QList<BerkasUnit> hasil;
    for (const BerkasUnit &r : _berkasAjb) {
        const QString s = r.statusTeks();
        // Shares no row with ajbProses(), which takes "2" whether signed or not. A signed row with
        // an empty or unknown status lands here; an unsigned one with such a status is in neither
        // list.
        if (r.akad() && s != u"1" && s != u"2")
            hasil.append(r);
    }
    return hasil;
}

QList<BerkasUnit> RingkasLegal::sertifikatAkad() const
{
    return _akadBelum(_berkasSertifikat);
}

QList<BerkasUnit> RingkasLegal::imbAkad() const
{
    return _akadBelum(_berkasImb);
}

QList<BerkasUnit> RingkasLegal::sertifikatImbAkad() const
{
    QList<BerkasUnit> hasil;
    // Holds the unit ids already taken, across both lists. Rows that lack an id share the empty
    // one, so at most one of them gets through.
    QSet<QString> ada;
    // The order decides which row represents a unit. With certificate rows for A and B and permit
    // rows for B and C, the result is A, B, C, and B carries its certificate row.
    for (const QList<BerkasUnit> &daftar : {sertifikatAkad(), imbAkad()})
        for (const BerkasUnit &r : daftar) {
            const QString id = r.unitId();
            if (ada.contains(id))
                continue;
            ada.insert(id);
            hasil.append(r);
        }
    return hasil;
}

} // namespace lotwise
