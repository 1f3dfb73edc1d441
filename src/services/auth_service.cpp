/*
 * Signs a user in, builds the request headers and keeps the session between runs in two halves.
 * login posts the form, checks the answer, then writes the session fields as JSON to the
 * preferences and the token to PenyimpanToken. loadSession joins the halves again and gives
 * nothing when either is unusable, while logout removes both. The JSON form goes through toJson
 * and fromJson, which share one key table.
 */
#include "services/auth_service.h"

#include <QCryptographicHash>

#include <stdexcept>

#include "models/baris.h"
#include "services/alamat.h"
#include "services/kavera_api.h"
#include "services/log_aktivitas.h"
#include "services/penyimpan_token.h"
#include "services/preferensi.h"
#include "utils/json.h"

namespace lotwise {

namespace bj = boost::json;

namespace {
// Paired by index with the pointer arrays in toJson and fromJson, so the three must keep the same
// order and length. The loops run to the size of this table: a key added here alone would read
// past the end of those arrays.
constexpr const char *kKunci[] = {"token", "username", "namaKaryawan", "idKaryawan", "company", "perusahaan", "role"};
}

boost::json::object UserSession::toJson() const
{
    const QString *nilai[] = {&token, &username, &namaKaryawan, &idKaryawan, &company, &perusahaan, &role};
    boost::json::object o;
    for (std::size_t i = 0; i < std::size(kKunci); ++i)
        o[kKunci[i]] = json::keString(*nilai[i]);
    return o;
}

UserSession UserSession::fromJson(const boost::json::object &o)
{
    UserSession s;
    QString *nilai[] = {&s.token, &s.username, &s.namaKaryawan, &s.idKaryawan, &s.company, &s.perusahaan, &s.role};
    for (std::size_t i = 0; i < std::size(kKunci); ++i) {
        const boost::json::value *v = o.if_contains(kKunci[i]);
        // The field keeps its empty default. loadSession depends on this, since the saved object
        // has no "token" key.
        if (!v)
            continue;
        if (!v->is_string())
            throw std::invalid_argument(std::string("UserSession: ") + kKunci[i] + " bukan teks");
        *nilai[i] = json::q(v->get_string());
    }
    return s;
}

DaftarHeader AuthService::headers(const std::optional<QString> &token, const std::optional<QString> &company)
{
    const QByteArray web = alamat::web().toUtf8();
    DaftarHeader h{
        {"Accept", "application/json, text/plain, */*"},
        {"Accept-Language", "id-ID,id;"},
        {"Access-Device", "w"},
        {"Origin", web},
        {"Referer", web + '/'},
    };
    if (token)
        h.append({"Authorization", "Bearer " + token->toUtf8()});
    if (company)
        h.append({"X-KVR-Company-Code", company->toUtf8()});
    return h;
}

namespace {

const QString kKunciSesi = QStringLiteral("session");
const QString kTakTerhubung = QStringLiteral("Tidak dapat terhubung ke server. Periksa koneksi internet Anda.");
constexpr int kBatasMasukMs = 30'000;

bool tigaBagian(const QString &token)
{
    // Only the number of parts counts: "a.b.c" passes, while "abc" splits into one part and does
    // not.
    return token.split(u'.').size() == 3;
}

} // namespace

QString AuthService::tokenDari(const bj::object &jawaban)
{
    QString dariUser;
    if (const bj::value *du = jawaban.if_contains("datauser"); du && du->is_object())
        dariUser = baca::s(du->get_object(), "user_token");
    const QString atas = baca::s(jawaban, "token");
    // Judged by shape rather than by presence, so a user_token of "x" does not hide a top-level
    // "a.b.c".
    if (tigaBagian(dariUser))
        return dariUser;
    if (tigaBagian(atas))
        return atas;
    return {};
}

UserSession AuthService::fromLogin(const bj::object &jawaban, const QString &company)
{
    // Does not fail on a sparse answer: parts that are absent or of another type leave their
    // fields empty. login therefore checks the token itself before calling this.
    UserSession s;
    s.token = tokenDari(jawaban);
    s.company = company;
    if (const bj::value *du = jawaban.if_contains("datauser"); du && du->is_object()) {
        const bj::object &u = du->get_object();
        s.username = baca::sMentah(u, "namauser");
        s.namaKaryawan = baca::sMentah(u, "namakaryawan");
        s.idKaryawan = baca::sMentah(u, "idkaryawan");
        // The emptiness test must come before front(), which may not be called on an empty array.
        if (const bj::value *peran = u.if_contains("myrole");
            peran && peran->is_array() && !peran->get_array().empty()) {
            const bj::value &pertama = peran->get_array().front();
            if (pertama.is_object())
                s.role = baca::sMentah(pertama.get_object(), "rol_nm");
        }
    }
    if (const bj::value *p = jawaban.if_contains("perusahaan"); p && p->is_object())
        s.perusahaan = baca::sMentah(p->get_object(), "nama");
    return s;
}

QCoro::Task<UserSession> AuthService::login(QString company, QString password, QString username)
{
    FormBody medan;
    medan.set(QStringLiteral("company"), company);
    medan.set(QStringLiteral("uname"), username);
    // The form carries the MD5 of the password's UTF-8 bytes as 32 lower-case hex digits, so even
    // a trimmed blank would give another value and a refused sign-in.
    medan.set(QStringLiteral("passwd"),
              QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex()));

    JawabanHttp j;
    try {
        j = co_await http::kirimMultipart(QUrl(alamat::kavera() + QStringLiteral("/Welcome/login")), headers(),
                                          std::move(medan), {}, kBatasMasukMs);
    } catch (const GagalHttp &) {
        throw AuthException(kTakTerhubung);
    }

    std::optional<bj::object> o;
    if (const std::optional<QByteArray> teks = http::teksUtf8(j)) {
        const QByteArrayView rapi = http::rapikan(*teks);
        o = json::uraiObjek(std::string_view(rapi.data(), std::size_t(rapi.size())));
    }
    // The HTTP status serves only for this text; an answer that reads as an object is judged by
    // its content below, whatever its status.
    if (!o)
        throw AuthException(QStringLiteral("Respon server tidak valid (HTTP %1).").arg(j.status));

    const bj::value *status = o->if_contains("status");
    const bj::value *datauser = o->if_contains("datauser");
    // Refused when "status" is the boolean false or datauser is not an object. A missing "status"
    // does not refuse by itself, but "status" true without datauser does.
    const bool diterima = !(status && status->is_bool() && !status->get_bool()) && datauser && datauser->is_object();
    if (!diterima) {
        const bj::value *m = o->if_contains("message");
        throw AuthException((m && !m->is_null()) ? baca::sMentah(m) : QStringLiteral("Login gagal."));
    }
    // Comes before anything is stored, so a sign-in that fails here or earlier leaves the
    // previously saved session as it was.
    if (tokenDari(*o).isEmpty())
        throw AuthException(
            QStringLiteral("Login berhasil tetapi server tidak mengirim token. Coba lagi beberapa saat lagi."));

    UserSession sesi = fromLogin(*o, company);
    // A new session starts without the project of the one before.
    lupakanIdProyekTerakhir();
    // object::erase moves the last key into the hole, so the copy is built without the token.
    bj::object tersimpan;
    for (const auto &kv : sesi.toJson())
        if (kv.key() != "token")
            tersimpan.emplace(kv.key(), kv.value());
    preferensi().setValue(kKunciSesi, QString::fromUtf8(json::tulisBytes(tersimpan)));
    preferensi().sync();
    // Without a credential store the session is simply not restored next time.
    co_await PenyimpanToken::aktif().tulis(sesi.token);
    co_return sesi;
}

QCoro::Task<std::optional<UserSession>> AuthService::loadSession()
{
    const QVariant simpanan = preferensi().value(kKunciSesi);
    if (!simpanan.isValid())
        co_return std::nullopt;
    const QByteArray teks = simpanan.toString().toUtf8();
    const std::optional<bj::object> o = json::uraiObjek(std::string_view(teks.constData(), std::size_t(teks.size())));
    if (!o)
        co_return std::nullopt;
    UserSession sesi;
    try {
        sesi = UserSession::fromJson(*o);
    } catch (const std::invalid_argument &) {
        co_return std::nullopt;
    }
    // Asked only once the saved fields have been read, so the credential store is not touched when
    // there is no session to restore.
    const std::optional<QString> token = co_await PenyimpanToken::aktif().baca();
    // A session without its token could never be refused and so never end: not restored.
    if (!token || token->isEmpty())
        co_return std::nullopt;
    sesi.token = *token;
    if (sesi.idKaryawan.isEmpty())
        co_return std::nullopt;
    co_return sesi;
}

QCoro::Task<void> AuthService::logout()
{
    lupakanIdProyekTerakhir();
    // The preference goes before the wait on the credential store, so a loadSession that runs
    // meanwhile already finds no session.
    preferensi().remove(kKunciSesi);
    preferensi().sync();
    co_await PenyimpanToken::aktif().hapus();
}

} // namespace lotwise
