/*
 * Points the client's addresses at a loopback server for the life of one object and reads back
 * what that server recorded. The queries filter the record by path, and entriLog() builds its text
 * on them.
 */
#include "kavera_uji.h"

#include <optional>

#include "json_uji.h"
#include "services/alamat.h"
#include "utils/json.h"

namespace bj = boost::json;

namespace lotwise::uji {

KaveraUji::KaveraUji()
{
    alamat::aturUntukUji(server.alamat() + QStringLiteral("/api"), QStringLiteral("http://kavera.test"),
                         server.alamat());
    server.jawab("/api/log/KRS", ok("{'status':true}"));
    KaveraApi::offlineSejak = std::nullopt;
}

KaveraUji::~KaveraUji()
{
    // Runs before the members are destroyed, so the addresses leave the server while it still
    // exists.
    alamat::pulihkan();
}

QList<PermintaanTercatat> KaveraUji::ke(const QByteArray &path) const
{
    QList<PermintaanTercatat> r;
    for (const PermintaanTercatat &p : server.permintaan())
        if (p.path == path)
            r << p;
    return r;
}

PermintaanTercatat KaveraUji::terakhirKe(const QByteArray &path) const
{
    const QList<PermintaanTercatat> r = ke(path);
    return r.isEmpty() ? PermintaanTercatat() : r.last();
}

QString KaveraUji::entriLog(int k, bool denganProyek) const
{
    const QList<PermintaanTercatat> log = ke("/api/log/KRS");
    // For a k out of range value() gives an empty record, whose body is no JSON object, so it ends
    // in "<tidak ada>" as an unreadable entry does.
    const std::optional<bj::object> o = json::uraiObjek(json::sv(log.value(k).body));
    if (!o)
        return QStringLiteral("<tidak ada>");
    QString t = json::teksNilai(o->if_contains("aksi")).value_or(QString()) + QStringLiteral("|") +
                json::teksNilai(o->if_contains("detail")).value_or(QString());
    if (denganProyek) {
        const bj::value *proyek = o->if_contains("proyek");
        t += QStringLiteral("|") +
             ((proyek && !proyek->is_null()) ? json::teksNilai(proyek).value_or(QString()) : QStringLiteral("-"));
    }
    return t;
}

} // namespace lotwise::uji
