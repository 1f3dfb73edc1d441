/*
 * Reads, writes, checks, searches and sorts miscellaneous receipts, and exchanges them with the
 * server. KwitansiLainApi sends a request through kirim, has _jawab accept or refuse the answer,
 * and turns the JSON into records with dariJson. Failures come out as ApiException, or as
 * KwitansiTakPasti when a save or deletion may have taken effect all the same. The list can be
 * searched and sorted directly by tampilKwitansiLain or through IndeksKwitansiLain, which keeps
 * search texts and sort keys between calls; both match the same six fields and take their sort
 * values from nilaiKwitansiLain.
 */
#include "services/kwitansi_lain.h"

#include <QUrl>

#include <algorithm>
#include <utility>

#include "models/baris.h"
#include "services/http.h"
#include "services/kavera_api.h"
#include "services/pendamping.h"
#include "utils/format.h"
#include "utils/format_kwitansi.h"
#include "utils/hitung.h"
#include "utils/json.h"

namespace lotwise {

namespace bj = boost::json;

namespace {

const QString kLayanan = QStringLiteral("api/kwitansi");

// A text field: the value's text form, trimmed; empty when absent or null.
QString teks(const bj::object &o, std::string_view k)
{
    return json::teksNilai(o.if_contains(k)).value_or(QString()).trimmed();
}

std::optional<QDateTime> bacaTanggal(const bj::object &o, std::string_view k)
{
    const std::optional<QDateTime> t = baca::tanggal(teks(o, k));
    if (!t || !t->isValid())
        return std::nullopt;
    // Callers take the date() of this value, and near midnight the day depends on the time zone,
    // so it is made local first.
    return t->toLocalTime();
}

// A whole decimal number with an optional sign; anything else (fractions, exponents, thousands
// separators, out of range) is 0.
qint64 bacaNominal(const bj::object &o, std::string_view k)
{
    const QString t = teks(o, k);
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    if (i == t.size())
        return 0;
    // Checked by hand so that just the digits 0 to 9 pass: "+1500" gives 1500, while "1.500",
    // "15e2" and a lone "-" give 0. A number too large for qint64 is caught by ok.
    for (qsizetype j = i; j < t.size(); ++j)
        if (t[j] < u'0' || t[j] > u'9')
            return 0;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? n : 0;
}

// The body as a JSON object, or nothing when it is not valid UTF-8, not JSON or not an object.
std::optional<bj::object> objek(const JawabanHttp &j)
{
    const std::optional<QByteArray> utf8 = http::teksUtf8(j, http::TanpaCharset::utf8);
    if (!utf8)
        return std::nullopt;
    // A view owns no bytes, so utf8 has to stay alive until the parse is done.
    const QByteArrayView rapi = http::rapikan(*utf8);
    return json::uraiObjek(std::string_view(rapi.data(), std::size_t(rapi.size())));
}

// Parameters are taken by value because a coroutine may go on after its caller's arguments are
// gone. HTTP status codes are not judged here but in _jawab.
QCoro::Task<JawabanHttp> kirim(UserSession session, QByteArray metode, QString query, QByteArray body)
{
    try {
        QCoro::Task<JawabanHttp> t =
            http::kirim(std::move(metode), pendamping::url(kLayanan, session, query), pendamping::headers(session),
                        std::move(body), KwitansiLainApi::kBatasMs);
        co_return co_await std::move(t);
    } catch (const GagalHttp &g) {
        // After a timeout or a broken connection the server may already have carried out the
        // request, so the outcome is reported as unknown; other failures are plain errors.
        if (g.jenis() == GagalHttp::Jenis::WaktuHabis || g.jenis() == GagalHttp::Jenis::Putus)
            throw KwitansiTakPasti(g.sebab());
        throw ApiException(g.sebab());
    }
}

} // namespace

bool metodeTransfer(const QString &metode)
{
    // Matches anywhere in the text and in any letter case, so "Bank transfer" counts as well as
    // "TRANSFER".
    return metode.toUpper().contains(QLatin1String("TRANSFER"));
}

bool KwitansiLain::transfer() const
{
    return metodeTransfer(metode);
}

// Never refuses a record: absent texts become empty, an unreadable amount 0 and an empty method
// TUNAI.
KwitansiLain KwitansiLain::dariJson(const bj::object &o)
{
    KwitansiLain k;
    k.id = teks(o, "id");
    k.proyek = teks(o, "proyek");
    k.proyekNama = teks(o, "proyek_nama");
    k.nomor = teks(o, "nomor");
    // An absent or unreadable date becomes the first day of 2000, so tanggal is always valid and
    // such a receipt sorts after the more recent ones.
    k.tanggal = bacaTanggal(o, "tanggal").value_or(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    k.nama = teks(o, "nama");
    k.nominal = bacaNominal(o, "nominal");
    k.jenis = teks(o, "jenis");
    k.guna = teks(o, "guna");
    k.metode = teks(o, "metode");
    if (k.metode.isEmpty())
        k.metode = QStringLiteral("TUNAI");
    k.blok = teks(o, "blok");
    k.tipe = teks(o, "tipe");
    k.bankPengirim = teks(o, "bank_pengirim");
    if (const std::optional<QDateTime> t = bacaTanggal(o, "tanggal_transfer"))
        k.tanggalTransfer = t->date();
    k.catatan = teks(o, "catatan");
    k.oleh = teks(o, "oleh");
    k.diubahOleh = teks(o, "diubah_oleh");
    return k;
}

// An empty id is left out rather than sent as an empty string. oleh and diubahOleh are read by
// dariJson but not sent back, and tanggal goes out as a day without its time.
bj::object KwitansiLain::toJson() const
{
    bj::object o;
    if (!id.isEmpty())
        o["id"] = json::keString(id);
    o["proyek"] = json::keString(proyek);
    o["proyek_nama"] = json::keString(proyekNama);
    o["nomor"] = json::keString(nomor);
    o["tanggal"] = json::keString(ymd(tanggal.date()));
    o["nama"] = json::keString(nama);
    o["nominal"] = nominal;
    o["jenis"] = json::keString(jenis);
    o["guna"] = json::keString(guna);
    o["metode"] = json::keString(metode);
    o["blok"] = json::keString(blok);
    o["tipe"] = json::keString(tipe);
    // The sender's bank and the transfer date belong to transfers. If the method changes from
    // TRANSFER to TUNAI, both go out as empty strings, whatever the record still holds.
    const bool tf = transfer();
    o["bank_pengirim"] = json::keString(tf ? bankPengirim : QString());
    o["tanggal_transfer"] = json::keString(tf && tanggalTransfer ? ymd(*tanggalTransfer) : QString());
    o["catatan"] = json::keString(catatan);
    return o;
}

QString labelKwitansiLain(const KwitansiLain &k)
{
    // bentrokKwitansiLain recognises these labels by this exact opening, so the two texts must
    // change together.
    return QStringLiteral("kwitansi lain-lain ") + k.nama;
}

QString gunaKwitansiLain(const QString &jenis, const QString &tipe, const QString &blok, const QString &nama)
{
    return gunaPembayaran(jenis.trimmed().toUpper(), tipe.trimmed(), blok.trimmed().toUpper(),
                          nama.trimmed().toUpper());
}

// Returns the labels of the records that already use the number, without repeats; an empty list
// means no clash. Case and outer spaces are ignored, so " kl-7 " clashes with "KL-7", and an empty
// number clashes with nothing.
QStringList bentrokKwitansiLain(const QString &nomor, const QList<NomorDipakai> &dipakai,
                                const std::optional<QList<KwitansiLain>> &lainnya, const QString &sendiri,
                                const std::optional<KwitansiLain> &asal)
{
    QStringList hasil;
    const QString cari = nomor.trimmed().toUpper();
    if (cari.isEmpty())
        return hasil;
    const QString awalan = QStringLiteral("kwitansi lain-lain ");
    // Needed when lainnya is absent: an entry in dipakai can then be known as the edited receipt's
    // own by its label alone, and just while the number is still the one it had before.
    const std::optional<QString> labelAsal = asal && asal->nomor.trimmed().toUpper() == cari
                                                 ? std::optional<QString>(labelKwitansiLain(*asal))
                                                 : std::nullopt;
    for (const NomorDipakai &n : dipakai) {
        if (n.kuitansi.trimmed().toUpper() != cari)
            continue;
        // With lainnya given, miscellaneous receipts are judged from that list below, where the id
        // tells the edited one apart, so their entries here are passed over.
        if (lainnya ? n.transaksi.startsWith(awalan) : (labelAsal && n.transaksi == *labelAsal))
            continue;
        if (!hasil.contains(n.transaksi))
            hasil.append(n.transaksi);
    }
    if (lainnya)
        for (const KwitansiLain &k : *lainnya) {
            // An empty sendiri excludes nothing; otherwise a new receipt would skip records that
            // have no id.
            if (k.nomor.trimmed().toUpper() != cari || (!sendiri.isEmpty() && k.id == sendiri))
                continue;
            const QString label = labelKwitansiLain(k);
            if (!hasil.contains(label))
                hasil.append(label);
        }
    return hasil;
}

// Compares content and not the id, so a receipt sent without an id can be found again in a list
// from the server. The day counts but not the time, and the first match is returned.
std::optional<KwitansiLain> cariTersimpan(const QList<KwitansiLain> &daftar, const KwitansiLain &kirim)
{
    for (const KwitansiLain &k : daftar)
        if (k.nomor.trimmed().toUpper() == kirim.nomor.trimmed().toUpper() && k.nama == kirim.nama &&
            k.nominal == kirim.nominal && k.jenis == kirim.jenis && k.tanggal.date() == kirim.tanggal.date())
            return k;
    return std::nullopt;
}

// Newest first; at equal times the higher id comes first, compared as text, so "9" stands before
// "10".
void urutkanKwitansiLain(QList<KwitansiLain> &daftar)
{
    std::stable_sort(daftar.begin(), daftar.end(), [](const KwitansiLain &a, const KwitansiLain &b) {
        if (a.tanggal != b.tanggal)
            return a.tanggal > b.tanggal;
        return QString::compare(a.id, b.id, Qt::CaseSensitive) > 0;
    });
}

bool cocokKwitansiLain(const KwitansiLain &k, const QString &cari)
{
    const QString c = cari.trimmed().toLower();
    if (c.isEmpty())
        return true;
    // These must be the same fields that teksCariKwitansiLain joins, or a search would give
    // different results with and without prepared texts.
    for (const QString *s : {&k.nama, &k.nomor, &k.guna, &k.jenis, &k.blok, &k.catatan})
        if (s->contains(c, Qt::CaseInsensitive))
            return true;
    return false;
}

// One column gives the same kind of value for each row, so that rows can be compared. The amount
// stays a number, and an unknown column gives an empty value.
NilaiUrut nilaiKwitansiLain(const KwitansiLain &k, int kolom)
{
    switch (kolom) {
    case 0:
        return k.tanggal;
    case 1:
        return TeksAlami{k.nomor.toUpper()};
    case 2:
        return k.nama;
    case 3:
        return k.guna;
    case 4:
        return k.nominal;
    case 5:
        return k.metode;
    case 6:
        return k.oleh;
    default:
        return std::monostate{};
    }
}

QStringList teksCariKwitansiLain(const QList<KwitansiLain> &daftar)
{
    QStringList hasil;
    hasil.reserve(daftar.size());
    // A character not expected in typed text keeps a match from running across two fields: with
    // name "ANI" and number "12", a search for "ani12" finds nothing.
    const QChar pisah(u'\u0001');
    for (const KwitansiLain &k : daftar)
        hasil.append((k.nama + pisah + k.nomor + pisah + k.guna + pisah + k.jenis + pisah + k.blok + pisah + k.catatan)
                         .toLower());
    return hasil;
}

QList<KwitansiLain> tampilKwitansiLain(const QList<KwitansiLain> &daftar, const QString &cari, const UrutTabel &urut,
                                       const QStringList &teksCari)
{
    QList<KwitansiLain> ketemu;
    const QString c = cari.trimmed().toLower();
    if (c.isEmpty()) {
        ketemu = daftar;
    } else if (teksCari.size() == daftar.size()) {
        for (qsizetype i = 0; i < daftar.size(); ++i)
            if (teksCari.at(i).contains(c))
                ketemu.append(daftar.at(i));
    } else {
        for (const KwitansiLain &k : daftar)
            if (cocokKwitansiLain(k, cari))
                ketemu.append(k);
    }
    return urutkan(ketemu, urut,
                   [](const KwitansiLain &k, const QVariant &kol) { return nilaiKwitansiLain(k, kol.toInt()); });
}

// The search texts are built from _daftar because the parameter has been moved from by then;
// _daftar must therefore stay declared before _teksCari.
IndeksKwitansiLain::IndeksKwitansiLain(QList<KwitansiLain> daftar)
    : _daftar(std::move(daftar))
    , _teksCari(teksCariKwitansiLain(_daftar))
{
}

// Builds a column's keys the first time it is sorted by and keeps them. Key i belongs to receipt i
// of _daftar, so the list must not change once keys exist.
const std::vector<NilaiUrut> &IndeksKwitansiLain::_kunci(int kolom)
{
    auto it = _kunciKolom.find(kolom);
    if (it == _kunciKolom.end()) {
        std::vector<NilaiUrut> k;
        k.reserve(std::size_t(_daftar.size()));
        for (const KwitansiLain &x : std::as_const(_daftar))
            k.push_back(urut_detail::siapkan(nilaiKwitansiLain(x, kolom)));
        it = _kunciKolom.emplace(kolom, std::move(k)).first;
    }
    return it->second;
}

// Gives positions in _daftar instead of copies: first the matches in list order, then sorted by
// key. Amounts of 500, 200 and 900 in ascending order give 1, 0, 2.
QList<qsizetype> IndeksKwitansiLain::posisi(const QString &cari, const UrutTabel &urut)
{
    QList<qsizetype> hasil;
    hasil.reserve(_daftar.size());
    const QString c = cari.trimmed().toLower();
    for (qsizetype i = 0; i < _daftar.size(); ++i)
        if (c.isEmpty() || _teksCari.at(i).contains(c))
            hasil.append(i);
    if (!urut.adaKolom())
        return hasil;
    const std::vector<NilaiUrut> &k = _kunci(urut.kolom.toInt());
    const bool turun = urut.turun;
    // The direction goes into the comparison instead of reversing the result, so the stable sort
    // leaves rows with equal keys in list order either way.
    std::stable_sort(hasil.begin(), hasil.end(), [&k, turun](qsizetype a, qsizetype b) {
        return urut_detail::bandingSiap(k[std::size_t(a)], k[std::size_t(b)], turun) < 0;
    });
    return hasil;
}

QList<KwitansiLain> IndeksKwitansiLain::tampil(const QString &cari, const UrutTabel &urut)
{
    const QList<qsizetype> p = posisi(cari, urut);
    QList<KwitansiLain> hasil;
    hasil.reserve(p.size());
    for (qsizetype i : p)
        hasil.append(_daftar.at(i));
    return hasil;
}

qint64 totalKwitansiLain(const QList<KwitansiLain> &daftar)
{
    qint64 n = 0;
    // A plain + would be undefined behaviour if the sum left the range of qint64, hence
    // tambahAman.
    for (const KwitansiLain &k : daftar)
        n = tambahAman(n, k.nominal);
    return n;
}

KwitansiLainApi::KwitansiLainApi(UserSession session)
    : _session(std::move(session))
{
}

// Success takes both HTTP 200 and a "status" that is the boolean true; the text "true" or a 1 does
// not count. Otherwise the server's own message comes first, even on a 404, and the texts by
// status code serve when it gives none.
bj::object KwitansiLainApi::_jawab(const JawabanHttp &j)
{
    std::optional<bj::object> o = objek(j);
    if (j.status == 200 && o) {
        const bj::value *s = o->if_contains("status");
        if (s && s->is_bool() && s->get_bool())
            return std::move(*o);
    }
    if (o) {
        if (const bj::value *m = o->if_contains("message"); m && !m->is_null())
            throw ApiException(json::teksNilai(m).value_or(QString()));
    }
    if (j.status == 404)
        throw ApiException(QStringLiteral("Server belum mendukung kwitansi lain-lain — perbarui aplikasi/server."));
    throw ApiException(QStringLiteral("Gagal (HTTP %1).").arg(j.status));
}

QCoro::Task<QList<KwitansiLain>> KwitansiLainApi::daftar(QString proyekId) const
{
    // Encoded so that a space, & or = in the id cannot change the query.
    const QString query = QStringLiteral("proyek=") + QString::fromLatin1(QUrl::toPercentEncoding(proyekId));
    QCoro::Task<JawabanHttp> t = kirim(_session, "GET", query, {});
    JawabanHttp j;
    try {
        j = co_await std::move(t);
    } catch (const KwitansiTakPasti &w) {
        // A read that timed out changed nothing: an ordinary failure.
        throw ApiException(w.message);
    }
    const bj::object o = _jawab(j);
    QList<KwitansiLain> hasil;
    const bj::value *v = o.if_contains("kwitansi");
    // A missing or null list means no receipts, while any other type is an error. Elements that
    // are not objects are skipped.
    if (!v || v->is_null())
        co_return hasil;
    if (!v->is_array())
        throw ApiException(QStringLiteral("Format daftar kwitansi dari server tidak dikenali."));
    const bj::array &a = v->get_array();
    // The cap limits what is reserved up front, not the length: a longer list still grows as it is
    // filled.
    hasil.reserve(qsizetype(std::min<std::size_t>(a.size(), 100'000)));
    for (const bj::value &e : a)
        if (e.is_object())
            hasil.append(KwitansiLain::dariJson(e.get_object()));
    urutkanKwitansiLain(hasil);
    co_return hasil;
}

// Returns the receipt as the server stored it, which may differ from the one sent. Unlike in
// daftar, KwitansiTakPasti from kirim passes through to the caller, since the save may have
// happened.
QCoro::Task<KwitansiLain> KwitansiLainApi::simpan(KwitansiLain kwitansi) const
{
    bj::object body;
    body["aksi"] = "simpan";
    body["kwitansi"] = kwitansi.toJson();
    QCoro::Task<JawabanHttp> t = kirim(_session, "POST", {}, json::tulisBytes(body));
    const JawabanHttp j = co_await std::move(t);
    const bj::object o = _jawab(j);
    const bj::value *v = o.if_contains("kwitansi");
    if (!v || !v->is_object())
        // The server said it stored the receipt but did not give it back.
        throw KwitansiTakPasti(QStringLiteral("Jawaban server tidak berisi kwitansi yang tersimpan."));
    co_return KwitansiLain::dariJson(v->get_object());
}

QCoro::Task<void> KwitansiLainApi::hapus(QString id, QString alasan) const
{
    bj::object body;
    body["aksi"] = "hapus";
    body["id"] = json::keString(id);
    body["alasan"] = json::keString(alasan);
    QCoro::Task<JawabanHttp> t = kirim(_session, "POST", {}, json::tulisBytes(body));
    const JawabanHttp j = co_await std::move(t);
    // Called for its exceptions alone; the answer to a deletion holds nothing that is used.
    _jawab(j);
}

} // namespace lotwise
