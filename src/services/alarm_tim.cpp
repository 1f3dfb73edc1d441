#include "services/alarm_tim.h"

#include "models/baris.h"
#include "services/http.h"
#include "services/pendamping.h"
#include "utils/hasil_bersama.h"
#include "utils/jam.h"
#include "utils/json.h"

namespace lotwise {

namespace bj = boost::json;

QProperty<std::optional<StatusAlarmTim>> AlarmTim::status;
QProperty<int> AlarmTim::kabar{0};

namespace {

constexpr int kBatasBawaanMs = 30'000;
constexpr qint64 kJedaAktifDetik = 120;

QDateTime awalJamAktif()
{
    return QDateTime(QDate(2000, 1, 1), QTime(0, 0));
}

// Which request a status answer belongs to: the session generation (moved by reset) and the
// order in which the requests were started. An answer is stored only when it belongs to the
// current generation and no answer of a later-started request has been stored yet, so a read
// begun before an action cannot put back what the action's answer replaced.
struct Tiket {
    quint64 generasi = 0;
    quint64 nomor = 0;
};

struct Keadaan {
    int batasMs = kBatasBawaanMs;
    QDateTime aktifTerkirim = awalJamAktif();
    quint64 generasi = 0;
    quint64 nomorMulai = 0;
    quint64 nomorTersimpan = 0;

    // The "alarm" events: one refresh in flight at most; events that come meanwhile share one
    // more refresh after it.
    std::optional<HasilBersama<bool>> putaranJalan;
    std::optional<HasilBersama<bool>> putaranBerikut;
    int hitungBerikut = 0;
    UserSession sesiBerikut;
};

Keadaan &st()
{
    static Keadaan k;
    return k;
}

Tiket tiketBaru()
{
    Keadaan &k = st();
    return {k.generasi, ++k.nomorMulai};
}

// Stores the status read for the request of `t` when it is still the newest; true when stored.
bool simpan(const Tiket &t, const StatusAlarmTim &s)
{
    Keadaan &k = st();
    if (t.generasi != k.generasi || t.nomor < k.nomorTersimpan)
        return false;
    k.nomorTersimpan = t.nomor;
    AlarmTim::status = s;
    return true;
}

QUrl alamat(const UserSession &session, const QString &query = {})
{
    return pendamping::url(QStringLiteral("api/alarm"), session, query);
}

// The body as a JSON value, whatever the answer declares; none when it is not JSON.
std::optional<bj::value> urai(const QByteArray &body)
{
    const QByteArrayView rapi = http::rapikan(body);
    return json::urai(std::string_view(rapi.data(), std::size_t(rapi.size())));
}

bool statusBenar(const bj::object &o)
{
    const bj::value *v = o.if_contains("status");
    return v && v->is_bool() && v->get_bool();
}

// The trimmed "message" of an object answer, none when there is none or it is empty.
std::optional<QString> pesan(const std::optional<bj::value> &v)
{
    if (!v || !v->is_object())
        return std::nullopt;
    const QString m = alarm::_s(v->get_object().if_contains("message"));
    if (m.isEmpty())
        return std::nullopt;
    return m;
}

QString tidakTerhubung()
{
    return QStringLiteral("Tidak dapat terhubung ke server.");
}

QString gagalSimpan(int kode)
{
    return QStringLiteral("Gagal menyimpan (HTTP %1).").arg(kode);
}

QCoro::Task<JawabanHttp> ambil(UserSession session, QString query)
{
    QCoro::Task<JawabanHttp> t = http::kirim("GET", alamat(session, query), pendamping::headers(session), {},
                                             st().batasMs, http::Ulang::boleh, AlarmTim::kIsiMaks);
    co_return co_await std::move(t);
}

QCoro::Task<JawabanHttp> kirimBody(UserSession session, bj::object body)
{
    QCoro::Task<JawabanHttp> t =
        http::kirim("POST", alamat(session), pendamping::headers(session), json::tulisBytes(body), st().batasMs,
                    http::Ulang::sekali, AlarmTim::kIsiMaks);
    co_return co_await std::move(t);
}

// The common path of the actions. With `status` false an HTTP 200 is a success unless its body
// is an object whose "status" is false (a refusal said in a 200).
QCoro::Task<AlarmTim::Hasil> kirimAksi(UserSession session, bj::object body, bool status = true)
{
    const Tiket tiket = tiketBaru();
    JawabanHttp j;
    try {
        QCoro::Task<JawabanHttp> t = kirimBody(session, std::move(body));
        j = co_await std::move(t);
    } catch (...) {
        co_return AlarmTim::Hasil{std::nullopt, tidakTerhubung()};
    }
    const std::optional<bj::value> isi = urai(j.body);
    if (!status && j.status == 200) {
        const bj::value *s = isi && isi->is_object() ? isi->get_object().if_contains("status") : nullptr;
        if (!(s && s->is_bool() && !s->get_bool()))
            co_return AlarmTim::Hasil{std::nullopt, std::nullopt};
    } else if (std::optional<StatusAlarmTim> s = AlarmTim::_baca(j.status, j.body)) {
        simpan(tiket, *s);
        co_return AlarmTim::Hasil{std::move(s), std::nullopt};
    }
    co_return AlarmTim::Hasil{std::nullopt, pesan(isi).value_or(gagalSimpan(j.status))};
}

// An action whose caller needs only its error text (none on success).
QCoro::Task<std::optional<QString>> kirimGalat(UserSession session, bj::object body)
{
    QCoro::Task<AlarmTim::Hasil> t = kirimAksi(std::move(session), std::move(body));
    const AlarmTim::Hasil h = co_await std::move(t);
    co_return h.second;
}

bj::object bodyProgres(const char *aksi, const AlarmTim::Progres &p)
{
    bj::object o;
    o["aksi"] = aksi;
    o["selesai"] = std::int64_t(p.first);
    o["total"] = std::int64_t(p.second);
    return o;
}

QCoro::Task<bool> putaranKabar(std::optional<HasilBersama<bool>> sebelum, UserSession sesi)
{
    int hitung = 1;
    if (sebelum) {
        HasilBersama<bool> s = *sebelum;
        co_await s;
        Keadaan &k = st();
        hitung = std::exchange(k.hitungBerikut, 0);
        sesi = k.sesiBerikut;
        k.putaranJalan = k.putaranBerikut;
        k.putaranBerikut.reset();
    }
    QCoro::Task<std::optional<StatusAlarmTim>> t = AlarmTim::segarkan(std::move(sesi));
    co_await std::move(t);
    AlarmTim::kabar = AlarmTim::kabar.value() + hitung;
    if (!st().putaranBerikut)
        st().putaranJalan.reset();
    co_return true;
}

} // namespace

std::optional<StatusAlarmTim> AlarmTim::_baca(int httpStatus, const QByteArray &body)
{
    if (httpStatus != 200)
        return std::nullopt;
    try {
        const std::optional<bj::value> v = urai(body);
        if (!v || !v->is_object() || !statusBenar(v->get_object()))
            return std::nullopt;
        return StatusAlarmTim::fromJson(v->get_object());
    } catch (...) {
        return std::nullopt;
    }
}

AlarmTim::HasilUji AlarmTim::_bacaUji(int httpStatus, const QByteArray &body)
{
    HasilUji h;
    try {
        const std::optional<bj::value> v = urai(body);
        if (!v) {
            h.galat = tidakTerhubung();
            return h;
        }
        if (httpStatus == 200 && v->is_object() && statusBenar(v->get_object())) {
            const bj::object &o = v->get_object();
            if (const bj::value *uji = o.if_contains("uji"); uji && uji->is_array()) {
                for (const QString &id : alarm::_daftar(o.if_contains("online"), alarm::kMaksPengguna))
                    h.online.insert(id);
                h.uji = ujiDari(uji);
                return h;
            }
        }
        h.galat = pesan(v).value_or(QStringLiteral("Server belum mendukung uji alarm (HTTP %1).").arg(httpStatus));
    } catch (...) {
        h = {};
        h.galat = tidakTerhubung();
    }
    return h;
}

void AlarmTim::_aturBatasMs(int ms)
{
    st().batasMs = ms > 0 ? ms : kBatasBawaanMs;
}

QCoro::Task<std::optional<StatusAlarmTim>> AlarmTim::segarkan(UserSession session)
{
    const Tiket tiket = tiketBaru();
    try {
        QCoro::Task<JawabanHttp> t = ambil(session, {});
        const JawabanHttp j = co_await std::move(t);
        if (const std::optional<StatusAlarmTim> s = _baca(j.status, j.body); s && simpan(tiket, *s)) {
            const std::optional<StatusAlarmTim> hasil = s;
            co_return hasil;
        }
    } catch (...) {
    }
    const std::optional<StatusAlarmTim> tersimpan = status.value();
    co_return tersimpan;
}

QCoro::Task<void> AlarmTim::aktif(UserSession session)
{
    const QDateTime sekarang = jam::sekarang();
    Keadaan &k = st();
    // The clock moves first, so a second call within the interval sends nothing even while the
    // first request is still under way.
    if (k.aktifTerkirim.secsTo(sekarang) < kJedaAktifDetik)
        co_return;
    k.aktifTerkirim = sekarang;
    bj::object body;
    body["aksi"] = "aktif";
    QCoro::Task<Hasil> t = kirimAksi(std::move(session), std::move(body));
    co_await std::move(t);
}

QCoro::Task<AlarmTim::Hasil> AlarmTim::progres(UserSession session, Progres progres)
{
    QCoro::Task<Hasil> t = kirimAksi(std::move(session), bodyProgres("progres", progres));
    co_return co_await std::move(t);
}

QCoro::Task<std::optional<QString>> AlarmTim::oke(UserSession session, std::optional<Progres> progres)
{
    bj::object body;
    if (progres) {
        body = bodyProgres("oke", *progres);
    } else {
        body["aksi"] = "oke";
    }
    return kirimGalat(std::move(session), std::move(body));
}

QCoro::Task<std::optional<QString>> AlarmTim::tunda(UserSession session, int menit)
{
    bj::object body;
    body["aksi"] = "tunda";
    body["menit"] = std::int64_t(menit);
    return kirimGalat(std::move(session), std::move(body));
}

QCoro::Task<std::optional<QString>> AlarmTim::tidakAda(UserSession session, QString catatan)
{
    bj::object body;
    body["aksi"] = "tidak_ada";
    body["catatan"] = json::keString(catatan);
    return kirimGalat(std::move(session), std::move(body));
}

QCoro::Task<AlarmTim::Hasil> AlarmTim::baca(UserSession session, LevelAlarm level, QStringList kunci)
{
    bj::object body;
    body["aksi"] = "baca";
    body["level"] = json::keString(level_alarm::nama(level));
    bj::array a;
    for (const QString &k : std::as_const(kunci))
        a.emplace_back(json::keString(k));
    body["kunci"] = std::move(a);
    QCoro::Task<Hasil> t = kirimAksi(std::move(session), std::move(body));
    co_return co_await std::move(t);
}

QCoro::Task<AlarmTim::Hasil> AlarmTim::ujiTampil(UserSession session, QString id, QString cara)
{
    bj::object body;
    body["aksi"] = "uji_tampil";
    body["id"] = json::keString(id);
    body["cara"] = json::keString(cara);
    QCoro::Task<Hasil> t = kirimAksi(std::move(session), std::move(body));
    co_return co_await std::move(t);
}

QCoro::Task<std::optional<QString>> AlarmTim::simpanKonfig(UserSession session, KonfigAlarm konfigurasi)
{
    bj::object body;
    body["aksi"] = "konfigurasi";
    body["konfigurasi"] = konfigurasi.toJson();
    // The change stamp the copy was loaded with: the server refuses a save from a copy older
    // than what it holds (another device saved meanwhile).
    body["diubah_dasar"] = json::keString(konfigurasi.diubah);
    QCoro::Task<Hasil> t = kirimAksi(session, std::move(body), false);
    const Hasil h = co_await std::move(t);
    if (h.second)
        co_return h.second;
    QCoro::Task<std::optional<StatusAlarmTim>> baca = segarkan(std::move(session));
    co_await std::move(baca);
    co_return std::nullopt;
}

QCoro::Task<AlarmTim::HasilUji> AlarmTim::kirimUji(UserSession session, QStringList kepada, JenisUji jenis)
{
    bj::object body;
    body["aksi"] = "uji";
    bj::array a;
    for (const QString &id : std::as_const(kepada))
        a.emplace_back(json::keString(id));
    body["kepada"] = std::move(a);
    body["jenis"] = json::keString(jenis_uji::kode(jenis));
    JawabanHttp j;
    try {
        QCoro::Task<JawabanHttp> t = kirimBody(std::move(session), std::move(body));
        j = co_await std::move(t);
    } catch (...) {
        HasilUji h;
        h.galat = tidakTerhubung();
        co_return h;
    }
    co_return _bacaUji(j.status, j.body);
}

QCoro::Task<std::optional<RingkasanMinggu>> AlarmTim::ringkasan(UserSession session)
{
    try {
        QCoro::Task<JawabanHttp> t = ambil(std::move(session), QStringLiteral("ringkasan=1"));
        const JawabanHttp j = co_await std::move(t);
        if (j.status != 200)
            co_return std::nullopt;
        const std::optional<bj::value> v = urai(j.body);
        if (!v || !v->is_object() || !statusBenar(v->get_object()))
            co_return std::nullopt;
        const bj::value *tanggal = v->get_object().if_contains("tanggal");
        if (!tanggal || !tanggal->is_array())
            co_return std::nullopt;
        std::optional<RingkasanMinggu> r = RingkasanMinggu::fromJson(v->get_object(), jam::sekarang());
        co_return r;
    } catch (...) {
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<DataUji>> AlarmTim::dataUji(UserSession session)
{
    try {
        QCoro::Task<JawabanHttp> t = ambil(std::move(session), QStringLiteral("uji=1"));
        const JawabanHttp j = co_await std::move(t);
        if (j.status != 200)
            co_return std::nullopt;
        const std::optional<bj::value> v = urai(j.body);
        if (!v || !v->is_object() || !statusBenar(v->get_object()))
            co_return std::nullopt;
        const bj::value *pengguna = v->get_object().if_contains("pengguna");
        if (!pengguna || !pengguna->is_array())
            co_return std::nullopt;
        std::optional<DataUji> d = DataUji::fromJson(v->get_object());
        co_return d;
    } catch (...) {
    }
    co_return std::nullopt;
}

QCoro::Task<void> AlarmTim::terimaKabar(UserSession session)
{
    Keadaan &k = st();
    std::optional<HasilBersama<bool>> tunggu;
    if (!k.putaranJalan) {
        k.putaranJalan.emplace(putaranKabar(std::nullopt, std::move(session)));
        tunggu = k.putaranJalan;
    } else {
        // A refresh is under way: this event joins the one refresh that follows it.
        ++k.hitungBerikut;
        k.sesiBerikut = std::move(session);
        if (!k.putaranBerikut)
            k.putaranBerikut.emplace(putaranKabar(k.putaranJalan, UserSession{}));
        tunggu = k.putaranBerikut;
    }
    HasilBersama<bool> h = *tunggu;
    co_await h;
}

void AlarmTim::reset()
{
    Keadaan &k = st();
    ++k.generasi;
    k.nomorTersimpan = 0;
    k.aktifTerkirim = awalJamAktif();
    status = std::nullopt;
}

} // namespace lotwise
