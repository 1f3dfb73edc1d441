/*
 * Sends form posts to the server for one session and turns the answers into rows for reads or a
 * BookingResult for saves. Reads run from _list() through _json() and _post() to _kirimPost();
 * saves take _simpan() along the same route or _simpanLangsung() past it, and both end in
 * _hasilSimpan(). Both routes pass their answer through _cekSesi(), which starts the registered
 * session-end operation when the server refuses the session. A read without an answer may be
 * served from the cache, which sets offlineSejak until a live read succeeds. That mark, the
 * handler and the last ended token are shared by the whole process.
 */
#include "services/kavera_api.h"

#include <QPointer>
#include <QRegularExpression>

#include <algorithm>

#include "services/alamat.h"
#include "services/local_store.h"
#include "services/log_aktivitas.h"
#include "utils/json.h"

namespace lotwise {

namespace bj = boost::json;

// The time of the oldest cached answer handed out since the last successful live read; empty when
// there was none.
QProperty<std::optional<QDateTime>> KaveraApi::offlineSejak;

namespace {

struct PenanganSesi {
    QPointer<const QObject> pemilik;
    // The plain address, used for comparing only. It still identifies the owner after the guarded
    // pointer has turned null, so the entry can be removed even then.
    const QObject *alamatPemilik = nullptr;
    OperasiSesiBerakhir operasi;
};

PenanganSesi &penangan()
{
    static PenanganSesi p;
    return p;
}

QString tokenTerakhirBerakhir;

// Must stay in lower case: memuatTanpaHuruf() lowers the text it searches but not the needle.
const QByteArray kTolakPerusahaan = QByteArrayLiteral("periksa kembali kode perusahaan");

// ASCII case-insensitive search of an ASCII needle in UTF-8 text.
bool memuatTanpaHuruf(QByteArrayView teks, QByteArrayView jarum)
{
    if (jarum.isEmpty())
        return true;
    const auto kecil = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    const char awal = jarum[0];
    // Negative when the needle is longer than the text, so the loop does not run.
    const qsizetype n = teks.size() - jarum.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (kecil(teks[i]) != awal)
            continue;
        qsizetype k = 1;
        while (k < jarum.size() && kecil(teks[i + k]) == jarum[k])
            ++k;
        if (k == jarum.size())
            return true;
    }
    return false;
}

QString teksTanpaTag(const QString &s)
{
    // Each tag becomes a space, not nothing, so words on both sides stay apart: "Gagal<br>coba
    // lagi" gives "Gagal coba lagi".
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    QString hasil = s;
    hasil.replace(tag, QStringLiteral(" "));
    return hasil.trimmed();
}

// The text of a value as a message shows it: strings as they are, lists as "[a, b]",
// objects as "{k: v}", numbers and booleans in their text form.
QString teksPesan(const bj::value &v)
{
    switch (v.kind()) {
    case bj::kind::string:
        return json::q(v.get_string());
    case bj::kind::array: {
        QStringList isi;
        for (const bj::value &e : v.get_array())
            isi << teksPesan(e);
        return u'[' + isi.join(QStringLiteral(", ")) + u']';
    }
    case bj::kind::object: {
        QStringList isi;
        for (const auto &kv : v.get_object())
            isi << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())) + QStringLiteral(": ") +
                       teksPesan(kv.value());
        return u'{' + isi.join(QStringLiteral(", ")) + u'}';
    }
    case bj::kind::null:
        return QStringLiteral("null");
    default:
        return json::teksNilai(&v).value_or(QString());
    }
}

// Only a boolean false is a refusal. A missing status, a 0 or the text "false" does not count as
// one.
bool statusFalse(const bj::object &o)
{
    const bj::value *s = o.if_contains("status");
    return s && s->is_bool() && !s->get_bool();
}

QString tidakValid(int status)
{
    return QStringLiteral("Respon server tidak valid (HTTP %1).").arg(status);
}

Baris barisDari(bj::object o)
{
    return Baris::dari(std::move(o));
}

// Runs the shell's session-end operation. The operation is a copy owned by this frame: a
// coroutine lambda refers to its closure, which must outlive every suspension.
QCoro::Task<void> jalankanSesiBerakhir(OperasiSesiBerakhir operasi, UserSession sesi)
{
    co_await operasi(std::move(sesi));
}

// Runs without being waited for, so it takes its arguments by value and lets no exception out.
QCoro::Task<void> tulisCacheDiam(QString kunci, QByteArray teks)
{
    try {
        co_await ApiCache::tulis(kunci, std::move(teks));
    } catch (...) {
        // A failed cache write only means no offline answer for this read.
    }
}

} // namespace

void aturPenanganSesiBerakhir(const QObject *pemilik, OperasiSesiBerakhir operasi)
{
    penangan() = {pemilik, pemilik, std::move(operasi)};
}

void hapusPenanganSesiBerakhir(const QObject *pemilik)
{
    // A later owner may have registered already; the removal by the earlier one must then leave
    // the new handler in place.
    if (penangan().alamatPemilik == pemilik)
        penangan() = {};
}

bool adaPenanganSesiBerakhir()
{
    return static_cast<bool>(penangan().operasi);
}

// Remembers one token only. The calls A, A, B, A give true, false, true, true.
bool tokenBaruBerakhir(const QString &token)
{
    if (token == tokenTerakhirBerakhir)
        return false;
    tokenTerakhirBerakhir = token;
    return true;
}

// Tags go first, since replacing them adds spaces that the last step then folds together:
// "Gagal:<br> stok  habis" becomes "Gagal: stok habis". A message made of tags alone gets the
// general sentence.
QString kavera::pesanPenolakan(const bj::value *message)
{
    if (!message || message->is_null())
        return QStringLiteral("Permintaan ditolak server.");
    QString s = teksTanpaTag(teksPesan(*message));
    if (s.isEmpty())
        return QStringLiteral("Permintaan ditolak server.");
    static const QRegularExpression blank(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    s.replace(blank, QStringLiteral(" "));
    return s;
}

std::optional<bj::object> kavera::objekJawaban(const std::optional<QByteArray> &teks)
{
    if (!teks)
        return std::nullopt;
    const QByteArrayView rapi = http::rapikan(*teks);
    return json::uraiObjek(std::string_view(rapi.data(), std::size_t(rapi.size())));
}

DaftarHeader KaveraApi::_headers() const
{
    return AuthService::headers(session.token, session.company);
}

// The status is tested first because the text of a 401 has not been decoded when _cekSesi() asks.
// For other statuses the body decides, so even an answer 200 can end the session.
bool KaveraApi::sesiDitolak(const JawabanKavera &j)
{
    if (j.status == 401)
        return true;
    return j.teks && memuatTanpaHuruf(*j.teks, kTolakPerusahaan);
}

QString KaveraApi::kunciCache(const QString &company, const QString &path, const FormBody &fields)
{
    QList<FormBody::Field> urut = fields.fields();
    // Sorting by name gives the same key whatever order the caller set the fields in, and the
    // stable sort keeps repeated names in their order. Company "A", path "x" and the fields b=2,
    // a=1 give "A x a=1 b=2".
    std::stable_sort(urut.begin(), urut.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QString kunci = company + u' ' + path;
    for (const auto &[nama, nilai] : urut)
        kunci += u' ' + nama + u'=' + nilai;
    return kunci;
}

JawabanKavera KaveraApi::_cekSesi(JawabanHttp j) const
{
    JawabanKavera k;
    // Moves only the HTTP part over; the decoded text stays empty and is filled below, except for
    // a 401.
    static_cast<JawabanHttp &>(k) = std::move(j);
    if (k.status != 401) {
        // The check reads the body: one that cannot be decoded is a failed post.
        k.teks = http::teksUtf8(k);
        if (!k.teks)
            throw GagalHttp(GagalHttp::Jenis::Isi, QStringLiteral("Isi jawaban tidak dapat dibaca."));
    }
    // The guarded pointer is tested too, so nothing is started for an owner already destroyed,
    // even when its handler was not removed.
    if (sesiDitolak(k) && penangan().operasi && penangan().pemilik) {
        // Started without waiting; the refused answer still goes to the caller.
        jalankanSesiBerakhir(penangan().operasi, session);
    }
    return k;
}

QCoro::Task<JawabanKavera> KaveraApi::_post(QString path, FormBody fields, int timeout, http::Ulang ulang)
{
    const auto jaga = _jaga();
    // The first of these names that is present decides, even when its value is not usable: with
    // prj_id "0" and idprj "7" nothing is recorded.
    for (const char *nama : {"prj_id", "prjid", "idprj"}) {
        const std::optional<QString> id = fields.value(QString::fromLatin1(nama));
        if (!id)
            continue;
        if (!id->isEmpty() && *id != u"0")
            aturIdProyekTerakhir(*id);
        break;
    }
    co_return co_await _kirimPost(std::move(path), std::move(fields), timeout, ulang);
}

QCoro::Task<JawabanKavera> KaveraApi::_kirimPost(QString path, FormBody fields, int timeout, http::Ulang ulang)
{
    const auto jaga = _jaga();
    FormBody body;
    // The company is added on this route only; _kirimLangsungAtauGagal() sends the fields as its
    // caller gives them.
    body.set(QStringLiteral("company"), session.company);
    for (const auto &[nama, nilai] : fields)
        body.set(nama, nilai);
    DaftarHeader h = _headers();
    h.emplaceBack(QByteArrayLiteral("Content-Type"),
                  QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    const QUrl url(alamat::kavera() + u'/' + path);
    // The timeout arrives in seconds and is passed on in milliseconds: 30 becomes 30000. A
    // GagalHttp from here travels on to the caller.
    JawabanHttp j = co_await http::kirim("POST", url, h, body.toUrlEncoded(), timeout * 1000, ulang);
    co_return _cekSesi(std::move(j));
}

QCoro::Task<JawabanKavera> KaveraApi::_kirimLangsungAtauGagal(QString path, FormBody fields, QList<BagianFile> file,
                                                              bool multipart, int timeout, qint64 batasIsi)
{
    const auto jaga = _jaga();
    const QUrl url(alamat::kavera() + u'/' + path);
    JawabanHttp j;
    // Only the form branch names a Content-Type. A multipart one needs the boundary of the body,
    // which is not known here.
    if (multipart) {
        QCoro::Task<JawabanHttp> t =
            http::kirimMultipart(url, _headers(), std::move(fields), std::move(file), timeout * 1000, batasIsi);
        j = co_await std::move(t);
    } else {
        DaftarHeader h = _headers();
        h.emplaceBack(QByteArrayLiteral("Content-Type"),
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
        QCoro::Task<JawabanHttp> t =
            http::kirim("POST", url, h, fields.toUrlEncoded(), timeout * 1000, http::Ulang::sekali, batasIsi);
        j = co_await std::move(t);
    }
    co_return _cekSesi(std::move(j));
}

// Folds every GagalHttp into an empty result, including a body that cannot be decoded. The caller
// can't tell a post that never left from one whose answer was lost; _simpanLangsung() keeps the
// two apart.
QCoro::Task<std::optional<JawabanKavera>> KaveraApi::_kirimLangsung(QString path, FormBody fields,
                                                                    QList<BagianFile> file, bool multipart, int timeout)
{
    const auto jaga = _jaga();
    try {
        QCoro::Task<JawabanKavera> t =
            _kirimLangsungAtauGagal(std::move(path), std::move(fields), std::move(file), multipart, timeout);
        co_return co_await std::move(t);
    } catch (const GagalHttp &) {
        co_return std::nullopt;
    }
}

namespace {

// The outcome of a save that got no answer: uncertain once the post went out (with that text,
// or the general one), else no connection; nothing when an answer came.
std::optional<BookingResult> tanpaJawaban(bool adaJawaban, bool hilang, const QString &takPasti)
{
    // Tested before adaJawaban because a lost answer also leaves no answer. In the other order, a
    // save the server may have carried out would be reported as not connected, and the user might
    // enter it twice.
    if (hilang) {
        BookingResult r{false, takPasti.isEmpty() ? kavera::simpanTakPasti : takPasti};
        r.takPasti = true;
        return r;
    }
    if (!adaJawaban)
        return BookingResult{false, kavera::tidakTerhubung};
    return std::nullopt;
}

} // namespace

QCoro::Task<BookingResult> KaveraApi::_simpanLangsung(QString path, FormBody fields, QList<BagianFile> file,
                                                      bool multipart, int timeout, QString takPasti, qint64 batasIsi)
{
    const auto jaga = _jaga();
    std::optional<JawabanKavera> j;
    bool hilang = false;
    try {
        QCoro::Task<JawabanKavera> t =
            _kirimLangsungAtauGagal(std::move(path), std::move(fields), std::move(file), multipart, timeout, batasIsi);
        j = co_await std::move(t);
    } catch (const GagalHttp &g) {
        // Once the post is out, a missing answer says nothing of the outcome.
        hilang = g.jenis() != GagalHttp::Jenis::Koneksi;
    }
    // Past this point an answer is present, so reading *j below is valid.
    if (std::optional<BookingResult> g = tanpaJawaban(j.has_value(), hilang, takPasti))
        co_return std::move(*g);
    co_return _hasilSimpan(*j);
}

QCoro::Task<Baris> KaveraApi::_json(QString path, FormBody fields, int timeout, bool cache)
{
    const auto jaga = _jaga();
    const QString kunci = kunciCache(session.company, path, fields);
    // Stays empty only when the post failed as a GagalHttp. An answer of any status fills it, so a
    // refusal by the server is never replaced by cached data.
    std::optional<JawabanKavera> j;
    try {
        j = co_await _post(path, fields, timeout, http::Ulang::boleh);
    } catch (const GagalHttp &) {
    }

    if (!j) {
        if (cache) {
            if (const std::optional<EntriCache> entri = ApiCache::baca(kunci)) {
                // A cached text that does not parse as an object counts as no entry, and the read
                // fails as not connected.
                if (std::optional<bj::object> o = kavera::objekJawaban(entri->teks)) {
                    const std::optional<QDateTime> tanda = offlineSejak.value();
                    // Keeps the oldest time: after an entry from 09:00, one from 08:00 moves the
                    // mark back, and one from 10:00 leaves it alone.
                    if (!tanda || *tanda > entri->waktu)
                        offlineSejak = entri->waktu;
                    ++_jawabanDariCache;
                    // The time of the latest cached answer, unlike offlineSejak, which holds the
                    // oldest.
                    _waktuDariCache = entri->waktu;
                    co_return barisDari(std::move(*o));
                }
            }
        }
        throw ApiException(kavera::tidakTerhubung);
    }

    // A 401 was not decoded by the session check; decode it now.
    if (!j->teks)
        j->teks = http::teksUtf8(*j);
    std::optional<bj::object> o = kavera::objekJawaban(j->teks);
    // The body decides whether a read succeeded; the HTTP status only appears in this message.
    if (!o)
        throw ApiException(tidakValid(j->status));
    if (statusFalse(*o))
        throw ApiException(kavera::pesanPenolakan(o->if_contains("message")));

    // Reached only by an accepted live answer. A refusal has thrown above, so it neither clears
    // the offline mark nor overwrites the good cached text.
    offlineSejak = std::nullopt;
    if (cache) {
        const QByteArrayView rapi = http::rapikan(*j->teks);
        // The view points into j, which ends with this call while the write may still be running,
        // so the task gets its own copy of the bytes.
        tulisCacheDiam(kunci, rapi.toByteArray());
    }
    co_return barisDari(std::move(*o));
}

QCoro::Task<QList<Baris>> KaveraApi::_list(QString path, FormBody fields, QString key, int timeout, bool cache)
{
    const auto jaga = _jaga();
    Baris objek;
    try {
        objek = co_await _json(std::move(path), std::move(fields), timeout, cache);
    } catch (const ApiException &e) {
        // The server reports an empty result as a refusal with this phrase, so it becomes an empty
        // list. Other refusals, and a lost connection without a cached answer, go on to the
        // caller.
        if (e.message.toLower().contains(u"tidak ditemukan"))
            co_return QList<Baris>();
        throw;
    }
    co_return kavera::barisDaftar(objek, key);
}

QCoro::Task<QList<Baris>> KaveraApi::_listBolehKosong(QString path, FormBody fields, QString key, int timeout)
{
    const auto jaga = _jaga();
    try {
        co_return co_await _list(std::move(path), std::move(fields), std::move(key), timeout);
    } catch (const ApiException &e) {
        if (e.message.toLower().contains(u"tidak ditemukan"))
            co_return QList<Baris>();
        throw;
    }
}

// Unlike _simpanLangsung(), this goes through _post(), so the company is added and a project id
// among the fields is remembered.
QCoro::Task<BookingResult> KaveraApi::_simpan(QString path, FormBody fields, QString takPasti)
{
    const auto jaga = _jaga();
    std::optional<JawabanKavera> j;
    bool hilang = false;
    try {
        QCoro::Task<JawabanKavera> t = _post(std::move(path), std::move(fields), _batasSimpan);
        j = co_await std::move(t);
    } catch (const GagalHttp &g) {
        // Once the post is out, a missing answer says nothing of the outcome.
        hilang = g.jenis() != GagalHttp::Jenis::Koneksi;
    }
    if (std::optional<BookingResult> g = tanpaJawaban(j.has_value(), hilang, takPasti))
        co_return std::move(*g);
    co_return _hasilSimpan(*j);
}

BookingResult KaveraApi::_hasilSimpan(const JawabanKavera &j, const QString &berhasil)
{
    // A 401 arrives here undecoded, so its text is read now to show the server's own message.
    std::optional<QByteArray> teks = j.teks ? j.teks : http::teksUtf8(j);
    const std::optional<bj::object> o = kavera::objekJawaban(teks);

    BookingResult r;
    // Success needs a 2xx status, a JSON object and no status false. A web page sent with status
    // 200 therefore fails, with the text "Gagal (HTTP 200)."
    r.ok = j.status >= 200 && j.status <= 299 && o && !statusFalse(*o);

    QStringList bagian;
    if (o) {
        const bj::value *m = o->if_contains("message");
        bagian << ((m && !m->is_null()) ? teksTanpaTag(teksPesan(*m)) : QString());
        if (const bj::value *e = o->if_contains("errors"); e && e->is_object())
            for (const auto &kv : e->get_object())
                bagian << (kv.value().is_null() ? QString() : teksPesan(kv.value()).trimmed());
    }
    // Empty parts go before the join, so no separator is left dangling. The message "Ditolak" with
    // errors {a: "kosong", b: null} gives "Ditolak — kosong"; the field names are not shown.
    bagian.removeIf([](const QString &s) { return s.isEmpty(); });
    r.pesan = bagian.join(QStringLiteral(" — "));
    if (r.pesan.isEmpty())
        r.pesan = r.ok ? berhasil : QStringLiteral("Gagal (HTTP %1).").arg(j.status);
    // A successful save is not marked, even when its text contains the phrase that sesiDitolak()
    // looks for.
    r.sesiBerakhir = !r.ok && sesiDitolak(j);
    return r;
}

void KaveraApi::_log(const QString &aksi, const QString &detail, const std::optional<QString> &proyek) const
{
    LogAktivitas::catat(session, aksi, detail, proyek);
}

} // namespace lotwise
