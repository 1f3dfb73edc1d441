/*
 * Sends activity entries to the companion server and reads them back for a range of local days.
 * Three function-local statics hold the shared state: the last project id, the looked-up version
 * and the source that version comes from. LogAktivitas::catat stamps a new entry from them and
 * swallows every failure. LogAktivitas::ambil goes the other way: it asks for a slightly wider
 * range, turns transport failures into user messages and hands the answer to bacaJawabanLog, which
 * checks it, parses it and cuts it back to the range.
 */
#include "services/log_aktivitas.h"

#include "build_config.h"
#include "models/baris.h"
#include "services/galat.h"
#include "services/http.h"
#include "services/pendamping.h"
#include "utils/format.h"
#include "utils/json.h"

namespace lotwise {

namespace bj = boost::json;

namespace {

// Returned by reference, so the three public functions below read, set and reset the same object.
// An absent value means that no project is known.
std::optional<QString> &proyekTerakhir()
{
    static std::optional<QString> id;
    return id;
}

// Absent means not looked up yet; an empty text means that the look-up failed.
std::optional<QString> &versiTersimpan()
{
    static std::optional<QString> v;
    return v;
}

// The default source joins version and build with a plus sign: "1.4.0" and "27" would give
// "1.4.0+27".
std::function<QString()> &sumberVersi()
{
    static std::function<QString()> f = []() -> QString {
        return QString::fromUtf8(bangun::versi) + u'+' + QString::fromUtf8(bangun::nomorBuild);
    };
    return f;
}

constexpr int kBatasTulisMs = 20'000;
constexpr int kBatasBacaMs = 40'000;

QString pesanLogBesar()
{
    return QStringLiteral("Log terlalu besar untuk dimuat sekaligus. Pilih rentang tanggal yang lebih pendek.");
}

} // namespace

std::optional<QString> idProyekTerakhir()
{
    return proyekTerakhir();
}

// An empty id is stored as a value too, and entries are then tagged with an empty text instead of
// null.
void aturIdProyekTerakhir(const QString &id)
{
    proyekTerakhir() = id;
}

void lupakanIdProyekTerakhir()
{
    proyekTerakhir().reset();
}

// The result is lower case, so a search term has to be lowered as well before it can match.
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
    // The day comparisons in bacaJawabanLog call date() on this value, so it has to be in local
    // time before it gets there.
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
            // Storing an empty text instead of leaving the value absent is what makes the next
            // call skip the look-up.
            v = QString();
        }
    }
    return *v;
}

// A version that was already looked up stays in force; lupakanVersi() must follow before the new
// source is asked.
void LogAktivitas::aturSumberVersi(std::function<QString()> sumber)
{
    sumberVersi() = std::move(sumber);
}
void LogAktivitas::lupakanVersi()
{
    versiTersimpan().reset();
}

// The parameters are taken by value because the coroutine frame must own them while the request is
// under way.
QCoro::Task<void> LogAktivitas::catat(UserSession session, QString aksi, QString detail, std::optional<QString> proyek)
{
    try {
        bj::object entri;
        entri["aksi"] = json::keString(aksi);
        entri["detail"] = json::keString(detail);
        entri["versi"] = json::keString(versi());
        // A project passed by the caller wins over the remembered one, even when it is empty.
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

QList<EntriLog> bacaJawabanLog(const JawabanHttp &j, QDate dari, QDate sampai)
{
    if (j.body.size() > kIsiLogMaks)
        throw ApiException(pesanLogBesar());
    // Stays absent when the body is not readable text or not a JSON object; even a 200 then ends
    // in the HTTP message at the bottom.
    std::optional<bj::object> o;
    if (const std::optional<QByteArray> teks = http::teksUtf8(j, http::TanpaCharset::utf8)) {
        const QByteArrayView rapi = http::rapikan(*teks);
        o = json::uraiObjek(std::string_view(rapi.data(), std::size_t(rapi.size())));
    }
    const bj::value *log = o ? o->if_contains("log") : nullptr;
    const bool adaLog = log && !log->is_null();
    // A refusal said in the body of a 200 ("status": false without a log) is a refusal, not
    // an empty day.
    const bj::value *status = o ? o->if_contains("status") : nullptr;
    // So {"status": false} is refused, while {"status": false, "log": []} is an empty list.
    const bool ditolak = status && status->is_bool() && !status->get_bool() && !adaLog;
    if (j.status == 200 && o && !ditolak) {
        QList<EntriLog> hasil;
        if (!adaLog)
            return hasil;
        if (!log->is_array())
            throw ApiException(QStringLiteral("Format log dari server tidak dikenali."));
        const bj::array &daftar = log->get_array();
        // The count is taken before the range filter, so entries of the extra days asked for by
        // ambil count towards the bound too.
        if (daftar.size() > std::size_t(kEntriLogMaks))
            throw ApiException(pesanLogBesar());
        hasil.reserve(qsizetype(daftar.size()));
        for (const bj::value &e : daftar) {
            if (!e.is_object())
                continue;
            EntriLog entri = EntriLog::dariJson(e.get_object());
            // The server keeps its own days; the range is the user's local days.
            if (entri.waktu && (entri.waktu->date() < dari || entri.waktu->date() > sampai))
                continue;
            hasil.append(std::move(entri));
        }
        return hasil;
    }
    if (o) {
        if (const bj::value *m = o->if_contains("message"); m && !m->is_null())
            throw ApiException(json::teksNilai(m).value_or(QString()));
    }
    throw ApiException(QStringLiteral("Gagal memuat log (HTTP %1).").arg(j.status));
}

QCoro::Task<QList<EntriLog>> LogAktivitas::ambil(UserSession session, QDate dari, QDate sampai)
{
    // A server that stores its times in UTC filters by its own days, which in UTC+7 begin at
    // 07:00 local time: one day more is asked on each side and the answer is cut to the local
    // days of the range.
    const QString query = QStringLiteral("dari=%1&sampai=%2").arg(ymd(dari.addDays(-1)), ymd(sampai.addDays(1)));
    // Example for the wider range: in UTC+7, an entry made at 02:00 on 5 March is stored as 19:00
    // UTC on 4 March, so asking from 5 March alone would miss it.
    JawabanHttp j;
    try {
        j = co_await http::kirim("GET", pendamping::url(QStringLiteral("api/log"), session, query),
                                 pendamping::headers(session), {}, kBatasBacaMs, http::Ulang::boleh, kIsiLogMaks);
    } catch (const GagalHttp &g) {
        switch (g.jenis()) {
        case GagalHttp::Jenis::WaktuHabis:
            throw ApiException(QStringLiteral("Server log tidak menjawab. Coba lagi."));
        case GagalHttp::Jenis::Isi:
            throw ApiException(pesanLogBesar());
        default:
            throw ApiException(QStringLiteral("Tidak dapat terhubung ke server log."));
        }
    }
    co_return bacaJawabanLog(j, dari, sampai);
}

} // namespace lotwise
