#include "services/log_aktivitas.h"

#include "build_config.h"
#include "models/baris.h"
#include "services/galat.h"
#include "services/pendamping.h"
#include "utils/format.h"
#include "utils/json.h"

namespace lotwise {

namespace bj = boost::json;

namespace {

std::optional<QString> &proyekTerakhir()
{
    static std::optional<QString> id;
    return id;
}

std::optional<QString> &versiTersimpan()
{
    static std::optional<QString> v;
    return v;
}

std::function<QString()> &sumberVersi()
{
    static std::function<QString()> f = []() -> QString {
        return QString::fromUtf8(bangun::versi) + u'+' + QString::fromUtf8(bangun::nomorBuild);
    };
    return f;
}

constexpr int kBatasTulisMs = 20'000;
constexpr int kBatasBacaMs = 40'000;

} // namespace

std::optional<QString> idProyekTerakhir()
{
    return proyekTerakhir();
}

void aturIdProyekTerakhir(const QString &id)
{
    proyekTerakhir() = id;
}

void lupakanIdProyekTerakhir()
{
    proyekTerakhir().reset();
}

QString EntriLog::teksCari() const
{
    return QStringList{aksi, detail, oleh, user, jabatan}.join(u' ').toLower();
}

EntriLog EntriLog::dariJson(const bj::object &o)
{
    EntriLog e;
    e.aksi = baca::s(o, "aksi");
    e.detail = baca::s(o, "detail");
    e.oleh = baca::s(o, "oleh");
    e.user = baca::s(o, "user");
    e.jabatan = baca::s(o, "jabatan");
    e.versi = baca::s(o, "versi");
    e.proyek = baca::s(o, "proyek");
    if (const std::optional<QDateTime> t = baca::tanggal(baca::s(o, "waktu")))
        e.waktu = t->toLocalTime();
    return e;
}

QString LogAktivitas::versi()
{
    std::optional<QString> &v = versiTersimpan();
    if (!v) {
        // A failed look-up is not retried during the run.
        try {
            v = sumberVersi()();
        } catch (...) {
            v = QString();
        }
    }
    return *v;
}

void LogAktivitas::aturSumberVersi(std::function<QString()> sumber)
{
    sumberVersi() = std::move(sumber);
}
void LogAktivitas::lupakanVersi()
{
    versiTersimpan().reset();
}

QCoro::Task<void> LogAktivitas::catat(UserSession session, QString aksi, QString detail, std::optional<QString> proyek)
{
    try {
        bj::object entri;
        entri["aksi"] = json::keString(aksi);
        entri["detail"] = json::keString(detail);
        entri["versi"] = json::keString(versi());
        const std::optional<QString> tag = proyek ? proyek : idProyekTerakhir();
        if (tag)
            entri["proyek"] = json::keString(*tag);
        else
            entri["proyek"] = nullptr;
        co_await http::kirim("POST", pendamping::url(QStringLiteral("api/log"), session), pendamping::headers(session),
                             json::tulisBytes(entri), kBatasTulisMs);
    } catch (...) {
        // The action that wrote the entry has already succeeded or failed on its own.
    }
}

QCoro::Task<QList<EntriLog>> LogAktivitas::ambil(UserSession session, QDate dari, QDate sampai)
{
    const QString query = QStringLiteral("dari=%1&sampai=%2").arg(ymd(dari), ymd(sampai));
    JawabanHttp j;
    try {
        j = co_await http::kirim("GET", pendamping::url(QStringLiteral("api/log"), session, query),
                                 pendamping::headers(session), {}, kBatasBacaMs);
    } catch (const GagalHttp &g) {
        throw ApiException(g.jenis() == GagalHttp::Jenis::WaktuHabis
                               ? QStringLiteral("Server log tidak menjawab. Coba lagi.")
                               : QStringLiteral("Tidak dapat terhubung ke server log."));
    }

    std::optional<bj::object> o;
    if (const std::optional<QByteArray> teks = http::teksUtf8(j, http::TanpaCharset::utf8)) {
        const QByteArrayView rapi = http::rapikan(*teks);
        o = json::uraiObjek(std::string_view(rapi.data(), std::size_t(rapi.size())));
    }
    if (j.status == 200 && o) {
        QList<EntriLog> hasil;
        const bj::value *log = o->if_contains("log");
        if (!log || log->is_null())
            co_return hasil;
        if (!log->is_array())
            throw ApiException(QStringLiteral("Format log dari server tidak dikenali."));
        for (const bj::value &e : log->get_array())
            if (e.is_object())
                hasil.append(EntriLog::dariJson(e.get_object()));
        co_return hasil;
    }
    if (o) {
        if (const bj::value *m = o->if_contains("message"); m && !m->is_null())
            throw ApiException(json::teksNilai(m).value_or(QString()));
    }
    throw ApiException(QStringLiteral("Gagal memuat log (HTTP %1).").arg(j.status));
}

} // namespace lotwise
