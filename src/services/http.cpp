#include "services/http.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTimer>

#include <QCoroNetworkReply>

#include <algorithm>
#include <cstring>
#include <memory>

namespace lotwise {

QByteArray JawabanHttp::header(QByteArrayView nama) const
{
    for (const auto &[k, v] : headers)
        if (k.compare(nama, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

GagalHttp::GagalHttp(Jenis jenis, const QString &sebab)
    : std::runtime_error(sebab.toStdString())
    , _jenis(jenis)
    , _sebab(sebab)
{
}

namespace http {

QNetworkAccessManager &jaringan()
{
    static QNetworkAccessManager *nam = [] {
        auto *m = new QNetworkAccessManager();
        // Answers are never served from a shared HTTP cache; Kavera's answers are cached by us.
        m->setCache(nullptr);
        return m;
    }();
    return *nam;
}

namespace {

// The writes' own connections. A write must not go out on a kept-alive connection that the
// server may have closed meanwhile: sent there, it would fail without having reached the server,
// and it cannot be sent again by the transport (see BodySekali). So writes go through a manager
// of their own, under the process's one (whose children the tests find), each with
// "Connection: close": its pool never holds an idle connection, and every write opens a fresh one.
QNetworkAccessManager &jaringanTulis()
{
    static QNetworkAccessManager *nam = [] {
        auto *m = new QNetworkAccessManager(&jaringan());
        m->setCache(nullptr);
        return m;
    }();
    return *nam;
}

bool galatJaringan(QNetworkReply::NetworkError e)
{
    // Connection, proxy and protocol failures; HTTP error statuses (4xx/5xx) are answers.
    const int k = static_cast<int>(e);
    return (k >= 1 && k < 200) || e == QNetworkReply::ProtocolUnknownError || e == QNetworkReply::ProtocolFailure;
}

QNetworkRequest buatRequest(const QUrl &url, const DaftarHeader &headers)
{
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    req.setTransferTimeout(0); // our own timer bounds the whole exchange
    for (const auto &[k, v] : headers)
        req.setRawHeader(k, v);
    return req;
}

// The body of a request that must reach the server once. Qt's HTTP channel sends a request
// again by itself when its connection closes before the answer, and rewinds the body to do
// so; this body never goes back over bytes it has handed out, so that second send fails
// (QNetworkReply::ContentReSendError) instead of reaching the server.
class BodySekali : public QIODevice {
public:
    BodySekali(QByteArray isi, QObject *parent)
        : QIODevice(parent)
        , _isi(std::move(isi))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return _isi.size(); }
    bool seek(qint64 pos) override { return pos >= _dibaca && QIODevice::seek(pos); }

protected:
    qint64 readData(char *data, qint64 maks) override
    {
        const qint64 n = std::clamp<qint64>(_isi.size() - pos(), 0, maks);
        std::memcpy(data, _isi.constData() + pos(), std::size_t(n));
        _dibaca = std::max(_dibaca, pos() + n);
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray _isi;
    qint64 _dibaca = 0;
};

// What the reply holds now, at most `maks` bytes. QIODevice::read(n) sets aside n bytes before it
// reads, so asking for the whole remaining bound on every chunk would allocate that much each time.
QByteArray bacaSampai(QNetworkReply *reply, qint64 maks)
{
    return reply->read(std::min(maks, std::max<qint64>(reply->bytesAvailable(), 0)));
}

// Waits for the whole answer. With `batasIsi` (0 or more) the body is taken while it comes and
// the exchange is cut off as soon as the answer announces or brings more than that many bytes.
QCoro::Task<JawabanHttp> tungguJawaban(QNetworkReply *reply, int batasMs, qint64 batasIsi = -1)
{
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> pemilik(reply,
                                                                      [](QNetworkReply *r) { r->deleteLater(); });
    bool habis = false;
    // Once bytes of the body went out, a failure says nothing of what the server did.
    bool terkirim = false;
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [&terkirim](qint64 terkirimByte, qint64) {
        if (terkirimByte > 0)
            terkirim = true;
    });
    QTimer batas;
    batas.setSingleShot(true);
    QObject::connect(&batas, &QTimer::timeout, reply, [reply, &habis] {
        habis = true;
        reply->abort();
    });
    QByteArray isi;
    bool kebesaran = false;
    if (batasIsi >= 0) {
        // Qt buffers no more than this ahead of what is read, so memory stays bounded.
        reply->setReadBufferSize(64 * 1024);
        const auto ambil = [reply, &isi, &kebesaran, batasIsi] {
            if (kebesaran)
                return;
            bool dikenal = false;
            const qint64 panjang = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&dikenal);
            if (dikenal && panjang > batasIsi) {
                kebesaran = true;
            } else {
                isi += bacaSampai(reply, batasIsi - isi.size() + 1);
                kebesaran = isi.size() > batasIsi;
            }
            // Aborted from the event loop: Qt does not take an abort from inside its own signal.
            if (kebesaran)
                QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
        };
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, ambil);
        QObject::connect(reply, &QNetworkReply::readyRead, reply, ambil);
    }
    batas.start(std::max(0, batasMs));
    if (!reply->isFinished())
        co_await reply;
    batas.stop();

    if (kebesaran)
        throw GagalHttp(GagalHttp::Jenis::Isi, QStringLiteral("Jawaban melebihi %1 byte.").arg(batasIsi));
    if (habis)
        throw GagalHttp(GagalHttp::Jenis::WaktuHabis, QStringLiteral("Waktu tunggu habis."));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (galatJaringan(reply->error()) || !status.isValid()) {
        const bool putus = terkirim || reply->error() == QNetworkReply::ContentReSendError;
        throw GagalHttp(putus ? GagalHttp::Jenis::Putus : GagalHttp::Jenis::Koneksi, reply->errorString());
    }

    JawabanHttp j;
    j.status = status.toInt();
    for (const auto &[k, v] : reply->rawHeaderPairs())
        j.headers.append({k, v});
    if (batasIsi >= 0) {
        isi += bacaSampai(reply, batasIsi - isi.size() + 1);
        if (isi.size() > batasIsi)
            throw GagalHttp(GagalHttp::Jenis::Isi, QStringLiteral("Jawaban melebihi %1 byte.").arg(batasIsi));
        j.body = std::move(isi);
    } else {
        j.body = reply->readAll();
    }
    co_return j;
}

QByteArray kutipNama(const QString &s)
{
    QByteArray b = s.toUtf8();
    b.replace("\r\n", "%0D%0A").replace('\r', "%0D").replace('\n', "%0A").replace('"', "%22");
    return b;
}

} // namespace

QCoro::Task<JawabanHttp> kirim(QByteArray metode, QUrl url, DaftarHeader headers, QByteArray body, int batasMs,
                               Ulang ulang, qint64 batasIsi)
{
    QNetworkRequest req = buatRequest(url, headers);
    QNetworkReply *reply = nullptr;
    if (metode == "GET") {
        reply = jaringan().get(req);
    } else if (ulang == Ulang::boleh || body.isEmpty()) {
        reply = jaringan().sendCustomRequest(req, metode, body);
    } else {
        req.setRawHeader(QByteArrayLiteral("Connection"), QByteArrayLiteral("close"));
        auto *isi = new BodySekali(std::move(body), nullptr);
        reply = jaringanTulis().sendCustomRequest(req, metode, isi);
        isi->setParent(reply);
    }
    co_return co_await tungguJawaban(reply, batasMs, batasIsi);
}

QCoro::Task<JawabanHttp> ambilTerbatas(QUrl url, qint64 batasIsi, int batasMs)
{
    QNetworkReply *reply = jaringan().get(buatRequest(url, {}));
    co_return co_await tungguJawaban(reply, batasMs, std::max<qint64>(0, batasIsi));
}

QCoro::Task<JawabanHttp> kirimMultipart(QUrl url, DaftarHeader headers, FormBody teks, QList<BagianFile> file,
                                        int batasMs, qint64 batasIsi)
{
    // Written here rather than by QHttpMultiPart, whose body Qt rewinds to send again.
    QByteArray acak(24, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(acak.data()), acak.size() / 4);
    const QByteArray batas =
        "boundary_.oOo._" + acak.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    QByteArray isi;
    const auto bagian = [&](const QByteArray &disposisi, const QString &jenis, const QByteArray &badan) {
        isi += "--" + batas + "\r\nContent-Disposition: " + disposisi + "\r\n";
        if (!jenis.isEmpty())
            isi += "Content-Type: " + jenis.toUtf8() + "\r\n";
        isi += "\r\n" + badan + "\r\n";
    };
    for (const auto &[nama, nilai] : teks)
        bagian("form-data; name=\"" + kutipNama(nama) + '"', QString(), nilai.toUtf8());
    for (const BagianFile &f : file)
        bagian("form-data; name=\"" + kutipNama(f.nama) + "\"; filename=\"" + kutipNama(f.namaFile) + '"', f.jenis,
               f.isi);
    isi += "--" + batas + "--\r\n";
    headers.emplaceBack(QByteArrayLiteral("Content-Type"), "multipart/form-data; boundary=\"" + batas + '"');
    headers.emplaceBack(QByteArrayLiteral("MIME-Version"), QByteArrayLiteral("1.0"));
    QCoro::Task<JawabanHttp> t =
        kirim("POST", std::move(url), std::move(headers), std::move(isi), batasMs, Ulang::sekali, batasIsi);
    co_return co_await std::move(t);
}

namespace {

QByteArray charsetDari(const QByteArray &contentType)
{
    const QList<QByteArray> bagian = contentType.split(';');
    for (qsizetype i = 1; i < bagian.size(); ++i) {
        const QByteArray p = bagian[i].trimmed();
        const qsizetype sama = p.indexOf('=');
        if (sama < 0)
            continue;
        if (p.left(sama).trimmed().toLower() != "charset")
            continue;
        QByteArray nilai = p.mid(sama + 1).trimmed();
        if (nilai.size() >= 2 && nilai.startsWith('"') && nilai.endsWith('"'))
            nilai = nilai.mid(1, nilai.size() - 2);
        return nilai.toLower();
    }
    return {};
}

} // namespace

std::optional<QByteArray> teksUtf8(const JawabanHttp &j, TanpaCharset tanpaCharset)
{
    const QByteArray ct = j.header("Content-Type");
    QByteArray charset = charsetDari(ct);
    if (charset.isEmpty()) {
        const QByteArray media = ct.split(';').value(0).trimmed().toLower();
        charset = media == "application/json" || tanpaCharset == TanpaCharset::utf8 ? QByteArrayLiteral("utf-8")
                                                                                    : QByteArrayLiteral("iso-8859-1");
    }
    if (charset == "us-ascii" || charset == "ascii") {
        for (char c : j.body)
            if (static_cast<unsigned char>(c) >= 0x80)
                return std::nullopt;
        return j.body;
    }
    // Every other charset the platform's converters know (windows-1252, ISO-8859-15, UTF-16 and
    // the rest); a name they do not know reads as UTF-8.
    QStringDecoder dekoder;
    if (charset != "utf-8" && charset != "utf8")
        dekoder = QStringDecoder(charset.constData());
    if (!dekoder.isValid()) {
        if (!QByteArrayView(j.body).isValidUtf8())
            return std::nullopt;
        return j.body;
    }
    const QString teks = dekoder.decode(j.body);
    if (dekoder.hasError())
        return std::nullopt;
    return teks.toUtf8();
}

namespace {

// Length of the blank at the start of s (0 when none), for the blanks a trim removes.
int blankDepan(QByteArrayView s)
{
    if (s.isEmpty())
        return 0;
    const auto b = [&](qsizetype i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D))
        return 1;
    if (s.size() >= 2 && c == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0))
        return 2;
    if (s.size() >= 3) {
        const unsigned c1 = b(1), c2 = b(2);
        if (c == 0xEF && c1 == 0xBB && c2 == 0xBF) // U+FEFF
            return 3;
        if (c == 0xE1 && c1 == 0x9A && c2 == 0x80) // U+1680
            return 3;
        if (c == 0xE2 && c1 == 0x80 && ((c2 >= 0x80 && c2 <= 0x8A) || c2 == 0xA8 || c2 == 0xA9 || c2 == 0xAF))
            return 3;
        if (c == 0xE2 && c1 == 0x81 && c2 == 0x9F) // U+205F
            return 3;
        if (c == 0xE3 && c1 == 0x80 && c2 == 0x80) // U+3000
            return 3;
    }
    return 0;
}

int blankBelakang(QByteArrayView s)
{
    for (int n = 1; n <= 3 && n <= s.size(); ++n) {
        const QByteArrayView ekor = s.last(n);
        // A blank of n bytes must start with a lead byte, not a continuation byte.
        if (n > 1 && (static_cast<unsigned char>(ekor[0]) & 0xC0) == 0x80)
            continue;
        if (blankDepan(ekor) == n)
            return n;
    }
    return 0;
}

} // namespace

QByteArrayView rapikan(QByteArrayView s)
{
    for (int n = blankDepan(s); n > 0; n = blankDepan(s))
        s = s.sliced(n);
    for (int n = blankBelakang(s); n > 0; n = blankBelakang(s))
        s = s.first(s.size() - n);
    return s;
}

} // namespace http

} // namespace lotwise
