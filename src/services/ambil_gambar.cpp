#include "services/ambil_gambar.h"

#include <QUrl>

#include "services/http.h"

namespace lotwise {

QCoro::Task<std::optional<QByteArray>> ambilGambar(QString alamat, int batasMs, qint64 batasByte)
{
    const QString rapi = alamat.trimmed();
    if (rapi.isEmpty())
        co_return std::nullopt;
    // Tolerant: Kavera joins the picture's file name to its address as uploaded, blanks included.
    const QUrl url(rapi, QUrl::TolerantMode);
    const QString skema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (skema != u"http" && skema != u"https"))
        co_return std::nullopt;
    try {
        QCoro::Task<JawabanHttp> t = http::ambilTerbatas(url, batasByte, batasMs);
        const JawabanHttp j = co_await std::move(t);
        if (j.status == 200)
            co_return j.body;
    } catch (...) {
        // A picture that cannot be had is shown without it.
    }
    co_return std::nullopt;
}

} // namespace lotwise
