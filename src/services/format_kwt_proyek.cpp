/*
 * Builds a project's receipt-number format from the project and its setting in the active role
 * settings. When only an id is given, the project is first looked up among those the session may
 * open.
 */
#include "services/format_kwt_proyek.h"

#include <algorithm>

#include "services/pengaturan_peran.h"
#include "services/peran.h"

namespace lotwise {

FormatKwt formatKwtUntuk(const std::optional<Proyek> &proyek)
{
    std::optional<AturKwt> setelan;
    if (proyek)
        setelan = PengaturanPeranStore::aktif.value().kwtUntuk(proyek->id);
    return FormatKwt::dari(proyek, setelan);
}

namespace {

QCoro::Task<FormatKwt> formatProyek(UserSession session, QString proyekId)
{
    try {
        QCoro::Task<QList<Proyek>> t = InfoAkun::akses(session);
        const QList<Proyek> daftar = co_await t;
        const auto p = std::find_if(daftar.begin(), daftar.end(), [&](const Proyek &x) { return x.id == proyekId; });
        if (p != daftar.end())
            co_return formatKwtUntuk(*p);
        // The account's list lacks the project, but a setting stored for its id still applies.
        co_return FormatKwt::dari(std::nullopt, PengaturanPeranStore::aktif.value().kwtUntuk(proyekId));
    } catch (...) {
    }
    // Reached only after an exception, since both ways through the try block return.
    co_return FormatKwt::bawaan();
}

} // namespace

QCoro::Task<FormatKwt> formatKwtProyek(const UserSession &session, QString proyekId)
{
    // The session is copied before the first suspension: the caller's may be gone by then.
    return formatProyek(session, std::move(proyekId));
}

} // namespace lotwise
