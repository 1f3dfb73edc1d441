/*
 * Holds an event stream request open and cuts its bytes into named events. Each chunk goes into
 * the full text, which the opening check and the counts search, and into a remainder that is
 * parsed and consumed. Chunks arrive only while the event loop runs, so a test has to wait before
 * it reads.
 */
#include "aliran_kabar.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>
#include <QUrl>

#include <boost/json.hpp>

#include "services/auth_service.h"
#include "services/http.h"

namespace lotwise::uji {

AliranKabar::AliranKabar(const QString &url, const UserSession &sesi)
{
    QNetworkRequest req{QUrl(url)};
    req.setRawHeader("Authorization", "Bearer " + sesi.token.toUtf8());
    _reply = http::jaringan().get(req);
    QObject::connect(_reply, &QNetworkReply::readyRead, _reply, [this] {
        const QByteArray baru = _reply->readAll();
        _isi += baru;
        _sisa += baru;
        _urai();
    });
}

AliranKabar::~AliranKabar()
{
    tutup();
}

void AliranKabar::tutup()
{
    if (_reply) {
        _reply->abort();
        _reply->deleteLater();
        // Cleared so that a second call, such as the one from the destructor, does nothing.
        _reply = nullptr;
    }
}

bool AliranKabar::selesai() const
{
    return !_reply || _reply->isFinished();
}

void AliranKabar::_urai()
{
    _sisa.replace("\r\n", "\n");
    // A blank line ends an event. An unfinished one stays for the next chunk: "event: a\ndata:
    // 1\n\neve" yields (a, 1) and leaves "eve".
    for (qsizetype akhir; (akhir = _sisa.indexOf("\n\n")) >= 0;) {
        QByteArray nama, isi;
        for (const QByteArray &baris : _sisa.left(akhir).split('\n')) {
            if (baris.startsWith("event:"))
                nama = baris.mid(6).trimmed();
            else if (baris.startsWith("data:"))
                isi += (isi.isEmpty() ? QByteArray() : QByteArray("\n")) + baris.mid(5).trimmed();
        }
        if (!nama.isEmpty())
            _event.append({nama, isi});
        _sisa.remove(0, akhir + 2);
    }
}

bool AliranKabar::terbuka(int ms)
{
    return QTest::qWaitFor([this] { return _isi.contains("event: keadaan"); }, ms);
}

int AliranKabar::jumlah(const QByteArray &event) const
{
    // The closing line break keeps a name from matching a longer one that starts with it.
    const QByteArray baris = QByteArray("event: ") + event + '\n';
    return int(_isi.count(baris));
}

QList<boost::json::object> AliranKabar::data(const QByteArray &event) const
{
    QList<boost::json::object> hasil;
    for (const auto &[nama, isi] : _event)
        if (nama == event) {
            boost::system::error_code ec;
            boost::json::value v = boost::json::parse(std::string_view(isi.constData(), std::size_t(isi.size())), ec);
            hasil << (!ec && v.is_object() ? v.get_object() : boost::json::object());
        }
    return hasil;
}

} // namespace lotwise::uji
