/*
 * Runs a server program as a child process and steers it over HTTP. mulai() starts the program,
 * reads the two port numbers from its ready line and keeps them for the address methods, so it has
 * to succeed before a request is made. The hook methods build a path with its query and hand it to
 * _post(), which reports plain success. The reading methods send a GET, wait in a local event loop
 * and pick values out of the JSON answer. Standard error is gathered in _stderr, where the noted
 * requests are counted.
 */
#include "sandbox_proses.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <boost/json.hpp>

#include <string_view>

#include "services/http.h"

namespace lotwise::uji {

ProsesSandbox::ProsesSandbox()
{
    // Gathers standard error whenever an event loop runs, for log() and for the failure text in
    // mulai(). The process is the context object because this class is not a QObject.
    QObject::connect(&_proses, &QProcess::readyReadStandardError, &_proses,
                     [this] { _stderr += _proses.readAllStandardError(); });
}

ProsesSandbox::~ProsesSandbox()
{
    berhenti();
}

// Asks the process to end and kills it after 5 seconds; the last wait, at most 2 seconds, lets the
// process object notice the end. With nothing running it does nothing, so the destructor may
// follow a test's own call.
void ProsesSandbox::berhenti()
{
    if (_proses.state() != QProcess::NotRunning) {
        _proses.terminate();
        if (!_proses.waitForFinished(5000))
            _proses.kill();
        _proses.waitForFinished(2000);
    }
}

bool ProsesSandbox::mulai()
{
    // Port 0 lets the system choose a free port, which is why the real numbers have to be read
    // back below.
    QStringList argumen{QStringLiteral("--port-kavera"), QStringLiteral("0"), QStringLiteral("--port-pendamping"),
                        QStringLiteral("0")};
    // The flag is read at start, so changing it later has no effect on a process that already
    // runs.
    if (!_catatPermintaan)
        argumen.append(QStringLiteral("--sunyi"));
    _proses.start(QStringLiteral(LOTWISE_SANDBOX_BIN), argumen);
    if (!_proses.waitForStarted(5000)) {
        _galat = _proses.errorString();
        return false;
    }
    QByteArray baris;
    QElapsedTimer t;
    t.start();
    // The line may arrive in pieces, so output is collected until a newline is seen or 15 seconds
    // have passed. A single wait lasts at most 200 ms, after which the clock is looked at again.
    while (!baris.contains('\n') && t.elapsed() < 15'000) {
        _proses.waitForReadyRead(200);
        baris += _proses.readAllStandardOutput();
    }
    // Three words are expected, such as "SIAP kavera=4001 pendamping=4002"; anything else counts
    // as a failed start, and what the process printed goes into the reason.
    const QList<QByteArray> kata = baris.trimmed().split(' ');
    if (kata.size() != 3 || kata[0] != "SIAP" || !kata[1].startsWith("kavera=") || !kata[2].startsWith("pendamping=")) {
        _galat = QStringLiteral("sandbox tidak siap: ") + QString::fromUtf8(baris + _stderr);
        return false;
    }
    // "kavera=" has 7 characters and "pendamping=" has 11, so mid() leaves the digits:
    // "kavera=4001" gives 4001. Text that is not a number gives 0, which the return line turns
    // into false.
    _portKavera = kata[1].mid(7).toInt();
    _portPendamping = kata[2].mid(11).toInt();
    return _portKavera > 0 && _portPendamping > 0;
}

QString ProsesSandbox::alamatKavera() const
{
    return alamatWeb() + QStringLiteral("/api");
}
QString ProsesSandbox::alamatWeb() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(_portKavera);
}
QString ProsesSandbox::alamatPendamping() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(_portPendamping);
}

// Sends a POST and blocks until the reply ends or 10 seconds pass. True means an answer without a
// network error or an HTTP error status; the body of the answer is not looked at.
bool ProsesSandbox::_post(const QString &path, const QByteArray &body)
{
    QNetworkRequest req(QUrl(alamatPendamping() + path));
    QNetworkReply *reply = http::jaringan().post(req, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is the timer's context object, so a timer still pending when this method returns is
    // dropped and cannot reach a destroyed loop.
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    // A reply that is still running reports NoError too, so a time-out shows only through
    // isFinished().
    const bool ok = reply->isFinished() && reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    return ok;
}

int ProsesSandbox::jumlahPermintaan(const QByteArray &metode, const QByteArray &awalan)
{
    // The handler set in the constructor needs a running event loop, so what the process object
    // still holds is taken over here before counting.
    _stderr += _proses.readAllStandardError();
    int n = 0;
    for (const QByteArray &baris : _stderr.split('\n')) {
        // "[name] METHOD /path STATUS"
        const qsizetype akhirNama = baris.indexOf("] ");
        if (!baris.startsWith('[') || akhirNama < 0)
            continue;
        // For "[kavera] GET /api/x 200" the pieces are GET, /api/x and 200. The method has to
        // match exactly, the path just by its start.
        const QList<QByteArray> bagian = baris.mid(akhirNama + 2).split(' ');
        if (bagian.size() >= 2 && bagian.at(0) == metode && bagian.at(1).startsWith(awalan))
            ++n;
    }
    return n;
}

bool ProsesSandbox::cabut()
{
    return _post(QStringLiteral("/_sandbox/cabut"));
}

bool ProsesSandbox::tunda(int ms)
{
    return _post(QStringLiteral("/_sandbox/tunda?ms=%1").arg(ms));
}

bool ProsesSandbox::rilis(const QString &versi, int build, bool salah)
{
    return _post(QStringLiteral("/_sandbox/rilis?versi=%1&build=%2&salah=%3")
                     .arg(QString::fromUtf8(QUrl::toPercentEncoding(versi)))
                     .arg(build)
                     .arg(salah ? 1 : 0));
}

// The event's data travels as the request body, while the other hooks put their values in the
// query.
bool ProsesSandbox::kabar(const QString &company, const QString &event, const QByteArray &data)
{
    return _post(QStringLiteral("/_sandbox/kabar/%1?event=%2").arg(company, event), data);
}

bool ProsesSandbox::timRusak(const QString &cara)
{
    return _post(QStringLiteral("/_sandbox/tim_rusak?cara=%1").arg(cara));
}

bool ProsesSandbox::putus()
{
    return _post(QStringLiteral("/_sandbox/putus"));
}

bool ProsesSandbox::jabatan(const QString &kry, const QString &jabatan)
{
    // Both values go into one arg() call, which fills the text in a single pass. With two calls,
    // an escape such as "%20" in the first value could be taken for a place marker by the second.
    return _post(
        QStringLiteral("/_sandbox/jabatan?kry=%1&jabatan=%2")
            .arg(QString::fromUtf8(QUrl::toPercentEncoding(kry)), QString::fromUtf8(QUrl::toPercentEncoding(jabatan))));
}

bool ProsesSandbox::chatRusak(const QString &cara)
{
    return _post(QStringLiteral("/_sandbox/chat_rusak?cara=%1").arg(cara));
}

bool ProsesSandbox::tolakBerkas(int ke, const QString &pesan)
{
    QString path = QStringLiteral("/_sandbox/tolak_berkas?ke=%1").arg(ke);
    if (!pesan.isEmpty())
        path += QStringLiteral("&pesan=") + QString::fromUtf8(QUrl::toPercentEncoding(pesan));
    return _post(path);
}

bool ProsesSandbox::tolakJalur(const QString &path, int ke, const QString &pesan)
{
    // arg() runs before the encoded path is appended, so the percent signs in the path are not
    // read as place markers.
    QString jalur =
        QStringLiteral("/_sandbox/tolak_berkas?ke=%1&path=").arg(ke) + QString::fromUtf8(QUrl::toPercentEncoding(path));
    if (!pesan.isEmpty())
        jalur += QStringLiteral("&pesan=") + QString::fromUtf8(QUrl::toPercentEncoding(pesan));
    return _post(jalur);
}

bool ProsesSandbox::putusJawaban(const QString &path)
{
    return _post(QStringLiteral("/_sandbox/putus_jawaban?path=") + QString::fromUtf8(QUrl::toPercentEncoding(path)));
}

int ProsesSandbox::putusMenunggu()
{
    QNetworkRequest req(QUrl(alamatPendamping() + QStringLiteral("/_sandbox/putus_jawaban")));
    QNetworkReply *reply = http::jaringan().get(req);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    // The -1 stays after a failed request, a time-out, unreadable JSON or a missing number, so 0
    // means that the sandbox itself reported none waiting.
    int n = -1;
    if (reply->isFinished() && reply->error() == QNetworkReply::NoError) {
        const QByteArray isi = reply->readAll();
        boost::system::error_code ec;
        // This form of parse() reports bad JSON through ec instead of throwing.
        const boost::json::value v = boost::json::parse(std::string_view(isi.constData(), std::size_t(isi.size())), ec);
        if (!ec && v.is_object())
            if (const boost::json::value *m = v.get_object().if_contains("menunggu"); m && m->is_int64())
                n = int(m->get_int64());
    }
    reply->deleteLater();
    return n;
}

QList<QList<QPair<QString, QString>>> ProsesSandbox::kiriman(const QString &path)
{
    QNetworkRequest req(QUrl(alamatPendamping() + QStringLiteral("/_sandbox/kiriman?path=") +
                             QString::fromUtf8(QUrl::toPercentEncoding(path))));
    QNetworkReply *reply = http::jaringan().get(req);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    QList<QList<QPair<QString, QString>>> hasil;
    if (reply->isFinished() && reply->error() == QNetworkReply::NoError) {
        const QByteArray isi = reply->readAll();
        boost::system::error_code ec;
        const boost::json::value v = boost::json::parse(std::string_view(isi.constData(), std::size_t(isi.size())), ec);
        // Null stands for bad JSON, an answer that is not an object and a missing member alike;
        // the result is then an empty list.
        const boost::json::value *daftar = !ec && v.is_object() ? v.get_object().if_contains("kiriman") : nullptr;
        if (daftar && daftar->is_array())
            for (const boost::json::value &k : daftar->get_array()) {
                // A list is added for an entry even when nothing in it is usable, so positions in
                // the result still match the requests. A pair that is not exactly two strings is
                // left out.
                QList<QPair<QString, QString>> isian;
                if (k.is_array())
                    for (const boost::json::value &pasangan : k.get_array())
                        if (pasangan.is_array() && pasangan.get_array().size() == 2 &&
                            pasangan.get_array()[0].is_string() && pasangan.get_array()[1].is_string()) {
                            const boost::json::string &a = pasangan.get_array()[0].get_string();
                            const boost::json::string &b = pasangan.get_array()[1].get_string();
                            isian.append({QString::fromUtf8(a.data(), qsizetype(a.size())),
                                          QString::fromUtf8(b.data(), qsizetype(b.size()))});
                        }
                hasil.append(std::move(isian));
            }
    }
    reply->deleteLater();
    return hasil;
}

bool ProsesSandbox::logRusak(const QString &cara)
{
    return _post(QStringLiteral("/_sandbox/log_rusak?cara=%1").arg(cara));
}

bool ProsesSandbox::logBesar(int jumlah, int pengguna)
{
    return _post(QStringLiteral("/_sandbox/log_besar?jumlah=%1&pengguna=%2").arg(jumlah).arg(pengguna));
}

QList<QStringList> ProsesSandbox::bacaLog()
{
    QNetworkRequest req(QUrl(alamatPendamping() + QStringLiteral("/_sandbox/log_baca")));
    QNetworkReply *reply = http::jaringan().get(req);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    QList<QStringList> hasil;
    if (reply->isFinished() && reply->error() == QNetworkReply::NoError) {
        const QByteArray isi = reply->readAll();
        boost::system::error_code ec;
        const boost::json::value v = boost::json::parse(std::string_view(isi.constData(), std::size_t(isi.size())), ec);
        const boost::json::value *daftar = !ec && v.is_object() ? v.get_object().if_contains("baca") : nullptr;
        if (daftar && daftar->is_array())
            for (const boost::json::value &b : daftar->get_array()) {
                QStringList baris;
                // A row has three places in this order. A missing member or one that is not text
                // gives an empty string, so at(1) is "dari" whatever else is absent.
                for (const char *k : {"user", "dari", "sampai"}) {
                    const boost::json::value *x = b.is_object() ? b.get_object().if_contains(k) : nullptr;
                    baris.append(x && x->is_string()
                                     ? QString::fromUtf8(x->get_string().data(), qsizetype(x->get_string().size()))
                                     : QString());
                }
                hasil.append(baris);
            }
    }
    reply->deleteLater();
    return hasil;
}

bool ProsesSandbox::tolakSekali(const QString &path, const QString &pesan, const QString &medan, const QString &nilai)
{
    QString jalur = QStringLiteral("/_sandbox/tolak_sekali?path=") + QString::fromUtf8(QUrl::toPercentEncoding(path));
    if (!pesan.isEmpty())
        jalur += QStringLiteral("&pesan=") + QString::fromUtf8(QUrl::toPercentEncoding(pesan));
    // The value is sent just when a field name is given; nilai without medan is ignored.
    if (!medan.isEmpty())
        jalur += QStringLiteral("&medan=") + QString::fromUtf8(QUrl::toPercentEncoding(medan)) +
                 QStringLiteral("&nilai=") + QString::fromUtf8(QUrl::toPercentEncoding(nilai));
    return _post(jalur);
}

} // namespace lotwise::uji
