/*
 * Checks the test HTTP server from the client's side: a case starts its own ServerUji, registers
 * standing, queued, computed or streaming answers, sends real requests over the loopback and
 * compares what came back with what the server recorded. Most requests go through one shared
 * QNetworkAccessManager, and tunggu() turns the asynchronous reply into a plain Balasan; one case
 * writes raw bytes to a socket to control what Qt would otherwise decide. The server's record is
 * read after the answer has arrived, so the request is known to be complete by then. The streaming
 * case keeps its replies open and polls with the QTRY macros instead.
 */
#include "test_server.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace lotwise::uji;

namespace {

// A copy of what the reply held, so that checks can go on after the QNetworkReply has been
// deleted.
struct Balasan {
    // False when the time limit ran out first; `galat` then comes from the abort() in tunggu().
    bool selesai = false;
    QNetworkReply::NetworkError galat = QNetworkReply::NoError;
    // Stays 0 when no HTTP status line arrived, as on a dropped connection.
    int status = 0;
    QByteArray alasan;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;
    qint64 ms = 0;

    // The first header of that name in any case. A missing header gives a null array, which the
    // cases tell apart with isNull().
    QByteArray header(QByteArrayView nama) const
    {
        for (const auto &h : headers)
            if (h.first.compare(nama, Qt::CaseInsensitive) == 0)
                return h.second;
        return {};
    }
};

// Runs the event loop until the reply is finished (bounded), then deletes it.
Balasan tunggu(QNetworkReply *reply, int batasMs = 20000)
{
    QElapsedTimer jam;
    jam.start();
    // A reply that has already finished does not emit finished() again, so the loop would sit out
    // the whole limit.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // The loop is the timer's context object: once it goes out of scope, a shot still pending
        // is dropped and cannot touch it.
        QTimer::singleShot(batasMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    Balasan b;
    // Taken before abort() and the copying, so it covers the wait alone.
    b.ms = jam.elapsed();
    b.selesai = reply->isFinished();
    if (!b.selesai)
        reply->abort();
    b.galat = reply->error();
    b.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    b.alasan = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    b.body = reply->readAll();
    b.headers = reply->rawHeaderPairs();
    // A plain delete works because the loop has returned and no signal of the reply is being
    // handled here. Children of the reply, such as a multipart body, go with it.
    delete reply;
    return b;
}

// The path is appended as it stands, so it starts with a slash and may carry an encoded query.
QNetworkRequest permintaanKe(const ServerUji &srv, const QString &path)
{
    return QNetworkRequest(QUrl(srv.alamat() + path));
}

// The fixed seed gives the same bytes in each run, so a failure can be repeated. The generator
// fills n / 4 whole 32-bit words, so n must be a multiple of four: 300 * 1024 bytes are 76800
// words.
QByteArray acak(qsizetype n)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator gen(42);
    gen.fillRange(reinterpret_cast<quint32 *>(b.data()), n / 4);
    return b;
}

JawabanUji teks(const QByteArray &body, int status = 200)
{
    JawabanUji j = JawabanUji::json(body, status);
    j.contentType = "text/plain";
    return j;
}

} // namespace

class TestServerUji : public QObject {
    Q_OBJECT

private slots:
    void urutanHeader();
    void formUrlencoded_data();
    void formUrlencoded();
    void multipartDariQt();
    void mentahChunkedExpectMultipart();
    void antrianTetapCadangan();
    void tundaDanBerhenti();
    void putusMemberiGalat_data();
    void putusMemberiGalat();
    void potongan_data();
    void potongan();
    void bodyBesar();
    void aliran_data();
    void aliran();

private:
    // Shared by the cases and outlives their servers, so a reply must be finished or aborted
    // before its case ends.
    QNetworkAccessManager _nam;
};

void TestServerUji::urutanHeader()
{
    ServerUji srv;
    QNetworkRequest req = permintaanKe(srv, QStringLiteral("/urut?x=1&y=%20"));
    req.setRawHeader("X-Zulu", "1");
    req.setRawHeader("x-alpha", "2");
    req.setRawHeader("X-Mike-CAMPUR", "3");
    req.setRawHeader("Authorization", "Bearer abc");
    // No answer is registered in this case, so this also checks the server's own 404 with its JSON
    // body.
    const Balasan b = tunggu(_nam.get(req));
    QCOMPARE(b.status, 404);
    QCOMPARE(b.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(b.body, QByteArray(R"({"status":false,"message":"Not found"})"));

    const PermintaanTercatat p = srv.terakhir();
    QCOMPARE(p.metode, QByteArray("GET"));
    QCOMPARE(p.path, QByteArray("/urut"));
    // The query is recorded still encoded: %20 is not turned into a space.
    QCOMPARE(p.query, QByteArray("x=1&y=%20"));
    // Qt adds headers of its own around ours; ours keep their order (the exact spelling of
    // names is checked on a raw socket below, as newer Qt versions title-case them).
    QList<QByteArray> punyaKita;
    for (const QByteArray &n : p.namaHeader())
        if (n.toLower().startsWith("x-") || n.toLower() == "authorization")
            punyaKita.append(n.toLower());
    QCOMPARE(punyaKita, (QList<QByteArray>{"x-zulu", "x-alpha", "x-mike-campur", "authorization"}));
    // Sent as X-Mike-CAMPUR, so the lookup has to ignore case.
    QCOMPARE(p.header("x-mike-campur"), QByteArray("3"));
    QVERIFY(p.punyaHeader("AUTHORIZATION"));
    QVERIFY(!p.punyaHeader("X-Tidak-Ada"));
    QVERIFY(p.header("X-Tidak-Ada").isNull());
}

void TestServerUji::formUrlencoded_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("harapan"); // name, value, name, value, ...
    // The names are deliberately not in alphabetical order, so a sorted container would fail here.
    QTest::newRow("urutan dan plus") << QByteArray("z=1&a=dua+kata&m=3")
                                     << QStringList{"z", "1", "a", "dua kata", "m", "3"};
    // Names are decoded like values. "%2B62" must become "+62": a plus is turned into a space
    // before the percent escapes are decoded, as the other order would give " 62".
    QTest::newRow("persen utf-8") << QByteArray("nama=Bu%20Sri%20%E2%9C%93&kode%5B%5D=%2B62")
                                  << QStringList{"nama", QStringLiteral("Bu Sri \u2713"), "kode[]", "+62"};
    // The empty piece between the two ampersands is skipped, a name without "=" gets an empty
    // value, and broken escapes stay as they were sent.
    QTest::newRow("kosong dan rusak") << QByteArray("a=&b&&c=%zz%4") << QStringList{"a", "", "b", "", "c", "%zz%4"};
    QTest::newRow("nama berulang") << QByteArray("x=1&x=2") << QStringList{"x", "1", "x", "2"};
}

void TestServerUji::formUrlencoded()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, harapan);
    ServerUji srv;
    srv.jawab("/form", JawabanUji::json(R"({"status":true})"));
    QNetworkRequest req = permintaanKe(srv, QStringLiteral("/form"));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    const Balasan b = tunggu(_nam.post(req, body));
    QCOMPARE(b.status, 200);

    const PermintaanTercatat p = srv.terakhir();
    // The raw body stays available beside the decoded fields.
    QCOMPARE(p.body, body);
    // Flattens the pairs into the layout of `harapan`, so that order and repeated names are
    // compared too.
    QStringList dapat;
    for (const auto &f : p.form)
        dapat << f.first << f.second;
    QCOMPARE(dapat, harapan);
    QCOMPARE(p.field(harapan[0]), harapan[1]); // the first field of that name
    QVERIFY(p.field(QStringLiteral("tidak_ada")).isNull());
}

void TestServerUji::multipartDariQt()
{
    ServerUji srv;
    srv.jawab("/unggah", JawabanUji::json(R"({"status":true})"));
    // File bytes that look like a delimiter, with NULs and CRLFs in them.
    const QByteArray isiFile = QByteArray("\xFF\xD8\r\n--boundary\r\n\0\0", 18) + acak(300 * 1024);
    const QString catatan = QStringLiteral("Lunas \u2713 Rp 1.000");

    auto *mp = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart teksPart;
    teksPart.setHeader(QNetworkRequest::ContentDispositionHeader, QByteArray(R"(form-data; name="catatan")"));
    teksPart.setBody(catatan.toUtf8());
    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("image/jpeg"));
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArray(R"(form-data; name="foto"; filename="bukti bayar.jpg")"));
    filePart.setBody(isiFile);
    mp->append(teksPart);
    mp->append(filePart);
    QNetworkReply *reply = _nam.post(permintaanKe(srv, QStringLiteral("/unggah")), mp);
    // The upload reads from the multipart while the request runs, so it must live as long as the
    // reply. As its child it is freed when tunggu() deletes the reply.
    mp->setParent(reply);
    const Balasan b = tunggu(reply);
    QCOMPARE(b.status, 200);

    const PermintaanTercatat p = srv.terakhir();
    // Qt puts the boundary in quotes; the raw socket case below covers the unquoted form.
    QVERIFY2(p.header("Content-Type").contains("boundary=\""), p.header("Content-Type").constData());
    QCOMPARE(p.bagian.size(), 2);
    QCOMPARE(p.bagian[0].nama, QByteArray("catatan"));
    QVERIFY(p.bagian[0].namaFile.isEmpty());
    QVERIFY(p.bagian[0].jenis.isEmpty());
    QCOMPARE(p.bagian[1].nama, QByteArray("foto"));
    QCOMPARE(p.bagian[1].namaFile, QByteArray("bukti bayar.jpg"));
    QCOMPARE(p.bagian[1].jenis, QByteArray("image/jpeg"));
    // Compared apart from the content, so that a lost or extra byte shows as two lengths.
    QCOMPARE(p.bagian[1].isi.size(), isiFile.size());
    QVERIFY(p.bagian[1].isi == isiFile);
    QCOMPARE(p.field(QStringLiteral("catatan")), catatan);
    QVERIFY(p.field(QStringLiteral("foto")).isNull()); // a file part is not a text field
    // `form` holds urlencoded fields; multipart text is reached through `bagian` or field().
    QVERIFY(p.form.isEmpty());
}

// What Qt does not send by itself: a chunked upload after "Expect: 100-continue", an unquoted
// boundary with a preamble, header names in odd case.
void TestServerUji::mentahChunkedExpectMultipart()
{
    ServerUji srv;
    srv.jawab("/mentah", teks("diterima", 201));
    QTcpSocket sock;
    sock.connectToHost(QStringLiteral("127.0.0.1"), srv.port());
    QVERIFY(sock.waitForConnected(5000));
    // The spaces around "spasi" are not part of the header's value and must be gone in the record.
    sock.write("POST /mentah?a=b HTTP/1.1\r\n"
               "Host: 127.0.0.1\r\n"
               "x-ODD-case:   spasi  \r\n"
               "Content-Type: multipart/form-data; boundary=AbC123\r\n"
               "Transfer-Encoding: chunked\r\n"
               "Expect: 100-continue\r\n"
               "\r\n");
    // The body is held back until the interim answer arrives. This wait blocks the thread without
    // running its event loop, so the server must be able to answer without it.
    QVERIFY(sock.waitForReadyRead(5000));
    QCOMPARE(sock.readAll(), QByteArray("HTTP/1.1 100 Continue\r\n\r\n"));

    const QByteArray multipart = "preamble\r\n"
                                 "--AbC123\r\n"
                                 "Content-Disposition: form-data; name=kode\r\n"
                                 "\r\n"
                                 "K-01--x\r\n"
                                 "--AbC123\r\n"
                                 "Content-Disposition: form-data; name=\"berkas\"; filename=\"a \\\"b\\\".txt\"\r\n"
                                 "Content-Type: text/plain; charset=utf-8\r\n"
                                 "\r\n"
                                 "isi\r\nbaris\r\n"
                                 "--AbC123--\r\n";
    // The 222 bytes go out as six chunks of 37 (size line "25;ext=1"), cut without regard to lines
    // or parts, so parsing must work on the joined body. The chunk extension has to be ignored.
    for (qsizetype i = 0; i < multipart.size(); i += 37) {
        const QByteArray potong = multipart.mid(i, 37);
        sock.write(QByteArray::number(potong.size(), 16) + ";ext=1\r\n" + potong + "\r\n");
        sock.flush();
    }
    // The zero chunk ends the body. The trailer after it must show up neither in the body nor in
    // the exact header list checked below.
    sock.write("0\r\nX-Trailer: t\r\n\r\n");
    QByteArray jawaban;
    // Reads until the server closes the connection, which marks the end of the answer here; 5000
    // ms bounds a single wait, not the whole loop.
    while (sock.state() == QAbstractSocket::ConnectedState && sock.waitForReadyRead(5000))
        jawaban += sock.readAll();
    // Bytes that arrived together with the close are still in the socket's buffer.
    jawaban += sock.readAll();
    QVERIFY2(jawaban.startsWith("HTTP/1.1 201 Created\r\n"), jawaban.constData());
    QVERIFY(jawaban.contains("\r\nContent-Type: text/plain\r\n"));
    QVERIFY(jawaban.contains("\r\nContent-Length: 8\r\n"));
    QVERIFY(jawaban.contains("\r\nConnection: close\r\n"));
    QVERIFY(jawaban.endsWith("\r\n\r\nditerima"));

    const PermintaanTercatat p = srv.terakhir();
    QCOMPARE(p.query, QByteArray("a=b"));
    // The raw socket sends names untouched, so their spelling and order can be compared exactly.
    QCOMPARE(p.namaHeader(), (QList<QByteArray>{"Host", "x-ODD-case", "Content-Type", "Transfer-Encoding", "Expect"}));
    QCOMPARE(p.header("X-Odd-Case"), QByteArray("spasi"));
    QCOMPARE(p.body, multipart);
    QCOMPARE(p.bagian.size(), 2);
    // The "--" inside the value must not be taken for a delimiter.
    QCOMPARE(p.field(QStringLiteral("kode")), QStringLiteral("K-01--x"));
    QCOMPARE(p.bagian[1].namaFile, QByteArray("a \"b\".txt"));
    QCOMPARE(p.bagian[1].jenis, QByteArray("text/plain; charset=utf-8"));
    // The line break before a delimiter belongs to the delimiter, while the one between the two
    // words is content.
    QCOMPARE(p.bagian[1].isi, QByteArray("isi\r\nbaris"));
}

void TestServerUji::antrianTetapCadangan()
{
    ServerUji srv;
    srv.jawab("/a", teks("tetap"));
    srv.antri("/a", teks("satu", 201));
    srv.antri("/a", teks("dua", 401));
    // The two queued answers come first, in order, although the standing one was registered before
    // them; after that the standing one repeats.
    const QList<QPair<int, QByteArray>> harapan{{201, "satu"}, {401, "dua"}, {200, "tetap"}, {200, "tetap"}};
    for (const auto &[status, body] : harapan) {
        // The query takes no part in choosing the answer: "/a?n=1" is served by what was set for
        // "/a".
        const Balasan b = tunggu(_nam.get(permintaanKe(srv, QStringLiteral("/a?n=1"))));
        QCOMPARE(b.status, status);
        QCOMPARE(b.body, body);
        QCOMPARE(b.header("Connection"), QByteArray("close"));
    }
    QCOMPARE(tunggu(_nam.get(permintaanKe(srv, QStringLiteral("/a")))).alasan, QByteArray("OK"));

    // A path with no answer: the fallback, which may ask the server what it has seen.
    srv.jawabDengan([&srv](const PermintaanTercatat &p) {
        JawabanUji j = teks(p.path + " " + QByteArray::number(srv.jumlah()), 202);
        // An empty type leaves the Content-Type header out altogether, as checked below.
        j.contentType.clear();
        j.headers = {{"X-Satu", "1"}, {"x-dua", "2"}};
        return j;
    });
    const Balasan c = tunggu(_nam.get(permintaanKe(srv, QStringLiteral("/lain"))));
    QCOMPARE(c.status, 202);
    QCOMPARE(c.body, QByteArray("/lain 6")); // recorded before the answer was chosen
    QVERIFY(c.header("Content-Type").isNull());
    QCOMPARE(c.header("X-Satu"), QByteArray("1"));
    // Four requests from the loop and the one for the reason phrase; "/lain" makes the sixth in
    // all.
    QCOMPARE(srv.jumlah("/a"), 5);
    QCOMPARE(srv.jumlah(), 6);

    srv.bersihkan();
    QCOMPARE(srv.jumlah(), 0);
    QVERIFY(srv.terakhir().metode.isEmpty());
    // The 404 shows that bersihkan() dropped the standing answer and the fallback along with the
    // records.
    QCOMPARE(tunggu(_nam.get(permintaanKe(srv, QStringLiteral("/a")))).status, 404);
}

void TestServerUji::tundaDanBerhenti()
{
    ServerUji srv;
    JawabanUji lambat = teks("akhirnya");
    lambat.tundaMs = 300;
    srv.antri("/lambat", lambat);
    const Balasan b = tunggu(_nam.get(permintaanKe(srv, QStringLiteral("/lambat"))));
    QCOMPARE(b.body, QByteArray("akhirnya"));
    // The bound lies 10 ms under the delay, which leaves room for timer rounding.
    QVERIFY2(b.ms >= 290, QByteArray::number(b.ms).constData());

    // The destructor does not wait for a handler that is still delaying its answer.
    auto srv2 = std::make_unique<ServerUji>();
    JawabanUji lama = teks("tidak pernah");
    lama.tundaMs = 60000;
    srv2->jawab("/lama", lama);
    QNetworkReply *reply = _nam.get(permintaanKe(*srv2, QStringLiteral("/lama")));
    // Waits until the request is recorded; otherwise the server could be destroyed before there is
    // a delayed answer to interrupt.
    QTRY_COMPARE(srv2->jumlah(), 1);
    QElapsedTimer jam;
    jam.start();
    srv2.reset();
    // Far below the 60000 ms delay, so passing means that the delay was cut short.
    QVERIFY2(jam.elapsed() < 20000, QByteArray::number(jam.elapsed()).constData());
    // The connection was reset; Qt then retries against a closed port and now and then never
    // finishes the reply, so it is not waited for.
    reply->abort();
    delete reply;
}

void TestServerUji::putusMemberiGalat_data()
{
    QTest::addColumn<QByteArray>("metode");
    QTest::newRow("GET") << QByteArray("GET");
    QTest::newRow("POST") << QByteArray("POST");
}

void TestServerUji::putusMemberiGalat()
{
    QFETCH(QByteArray, metode);
    ServerUji srv;
    JawabanUji putus;
    putus.putus = true;
    srv.jawab("/putus", putus);
    QNetworkRequest req = permintaanKe(srv, QStringLiteral("/putus"));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    // Captures `req` by reference, so the setUrl() further down sends the second call to srv2.
    auto kirim = [&] { return tunggu(metode == "GET" ? _nam.get(req) : _nam.post(req, QByteArray("a=1"))); };
    const Balasan b = kirim();
    QVERIFY(b.selesai);
    QCOMPARE(b.galat, QNetworkReply::RemoteHostClosedError);
    // The connection closed before a status line was sent, so there is an error but no HTTP
    // status.
    QCOMPARE(b.status, 0);
    QVERIFY(b.body.isEmpty());
    QVERIFY(srv.jumlah("/putus") >= 1); // Qt may have tried again on a fresh connection

    // That retry is why one queued drop in front of a standing answer goes unseen by the client.
    ServerUji srv2;
    srv2.antri("/putus", putus);
    srv2.jawab("/putus", teks("kedua"));
    req.setUrl(QUrl(srv2.alamat() + QStringLiteral("/putus")));
    const Balasan c = kirim();
    QCOMPARE(c.galat, QNetworkReply::NoError);
    QCOMPARE(c.body, QByteArray("kedua"));
    // The first attempt used up the queued drop and Qt's own retry got the standing answer: two
    // requests on the server for one call by the client.
    QCOMPARE(srv2.jumlah("/putus"), 2);
}

void TestServerUji::potongan_data()
{
    QTest::addColumn<bool>("chunked");
    QTest::newRow("content-length") << false;
    QTest::newRow("chunked") << true;
}

void TestServerUji::potongan()
{
    QFETCH(bool, chunked);
    ServerUji srv;
    JawabanUji j;
    // The pieces are 9, 3, 0 and 4 bytes, 16 in all. The empty one must not be written as a chunk,
    // since a chunk of size zero would end the body before ",3]}".
    j.potongan = {"{\"data\":[", "1,2", "", ",3]}"};
    j.jedaMs = 40;
    j.chunked = chunked;
    srv.jawab("/aliran", j);
    const Balasan b = tunggu(_nam.get(permintaanKe(srv, QStringLiteral("/aliran"))));
    QCOMPARE(b.galat, QNetworkReply::NoError);
    QCOMPARE(b.body, QByteArray("{\"data\":[1,2,3]}"));
    // Four pieces have three pauses between them, 120 ms; two pauses would make just 80, so the
    // empty piece must keep its pause.
    QVERIFY(b.ms >= 100);
    if (chunked) {
        QCOMPARE(b.header("Transfer-Encoding"), QByteArray("chunked"));
        QVERIFY(b.header("Content-Length").isNull());
    } else {
        QCOMPARE(b.header("Content-Length"), QByteArray("16"));
        QVERIFY(b.header("Transfer-Encoding").isNull());
    }
}

void TestServerUji::bodyBesar()
{
    ServerUji srv;
    const QByteArray unggahan = acak(4 * 1024 * 1024);
    QByteArray besar(60 * 1024 * 1024, Qt::Uninitialized);
    // A running pattern instead of one repeated byte, so that pieces swapped or lost on the way
    // show up in the comparison.
    for (qsizetype i = 0; i < besar.size(); ++i)
        besar[i] = char('a' + i % 26);
    JawabanUji j = JawabanUji::json(besar);
    j.contentType = "application/octet-stream";
    srv.jawab("/besar", j);
    QNetworkRequest req = permintaanKe(srv, QStringLiteral("/besar"));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    // Gets 60 seconds in place of the default 20 because of the amount of data.
    const Balasan b = tunggu(_nam.post(req, unggahan), 60000);
    QCOMPARE(b.galat, QNetworkReply::NoError);
    QCOMPARE(b.body.size(), besar.size());
    // QVERIFY on the comparison keeps the content of 60 MB out of a failure message.
    QVERIFY(b.body == besar);
    QVERIFY(srv.terakhir().body == unggahan);
    qInfo("4 MB up, 60 MB down: %lld ms", b.ms);
}

void TestServerUji::aliran_data()
{
    QTest::addColumn<bool>("chunked");
    QTest::newRow("chunked") << true;
    QTest::newRow("tanpa panjang") << false;
}

// A held-open answer: pieces arrive as they are pushed; tutup() ends the body cleanly, putus()
// with an error (without chunks Qt takes the reset for the end); a client that leaves is noticed; the destructor does
// not wait for a stream.
void TestServerUji::aliran()
{
    QFETCH(bool, chunked);
    auto srv = std::make_unique<ServerUji>();
    // Held by the test as well as by the answer, so it can still be asked after the server is
    // gone.
    auto a = std::make_shared<AliranUji>();
    JawabanUji j = JawabanUji::mengalir(a);
    j.chunked = chunked;
    srv->jawab("/sse", j);

    struct Klien {
        std::unique_ptr<QNetworkReply> reply;
        QByteArray diterima;
    };
    auto buka = [&] {
        // Allocated on the heap so that its address stays the same when it is returned; the
        // readyRead handler keeps that pointer.
        auto k = std::make_unique<Klien>();
        k->reply.reset(_nam.get(permintaanKe(*srv, QStringLiteral("/sse"))));
        Klien *p = k.get();
        QObject::connect(p->reply.get(), &QNetworkReply::readyRead, p->reply.get(),
                         [p] { p->diterima += p->reply->readAll(); });
        return k;
    };

    auto k1 = buka();
    QTRY_COMPARE(a->terhubung(), 1);
    // The status must arrive before a first piece is pushed, so the server has to send the headers
    // at once.
    QTRY_COMPARE(k1->reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QVERIFY(!k1->reply->isFinished());
    QCOMPARE(k1->reply->rawHeader("Content-Type"), QByteArray("text/event-stream"));
    QVERIFY(k1->reply->rawHeader("Content-Length").isNull());
    QCOMPARE(k1->reply->rawHeader("Transfer-Encoding"), chunked ? QByteArray("chunked") : QByteArray());
    // Cut in the middle of a line ending: the stream passes bytes on as given and does not wait
    // for a full line.
    a->kirim("data: satu\r");
    QTRY_COMPARE(k1->diterima, QByteArray("data: satu\r"));
    // Pushing nothing must not end the stream, which a zero-size chunk would do; the next piece
    // has to get through.
    a->kirim("");
    a->kirim("\n\n");
    QTRY_COMPARE(k1->diterima, QByteArray("data: satu\r\n\n"));
    QVERIFY(!k1->reply->isFinished());
    a->tutup();
    QTRY_VERIFY(k1->reply->isFinished());
    QCOMPARE(k1->reply->error(), QNetworkReply::NoError);
    QCOMPARE(k1->diterima, QByteArray("data: satu\r\n\n"));
    QTRY_COMPARE(a->terhubung(), 0);

    // The same standing answer serves the next connection; a reset ends it with an error.
    auto k2 = buka();
    QTRY_COMPARE(a->terhubung(), 1);
    a->kirim("x");
    // The byte must have arrived before the reset, which could otherwise discard it on the way.
    QTRY_COMPARE(k2->diterima, QByteArray("x"));
    a->putus();
    QTRY_VERIFY(k2->reply->isFinished());
    if (chunked)
        QVERIFY(k2->reply->error() != QNetworkReply::NoError);
    QTRY_COMPARE(a->terhubung(), 0);

    // A client that goes away leaves the stream.
    auto k3 = buka();
    QTRY_COMPARE(a->terhubung(), 1);
    k3->reply->abort();
    QTRY_COMPARE(a->terhubung(), 0);
    // Counts connections over the stream's whole life, whereas terhubung() counts those open now.
    QCOMPARE(a->jumlahSambungan(), 3);
    QCOMPARE(srv->jumlah("/sse"), 3);

    auto k4 = buka();
    QTRY_COMPARE(a->terhubung(), 1);
    QElapsedTimer jam;
    jam.start();
    srv.reset();
    QVERIFY2(jam.elapsed() < 20000, QByteArray::number(jam.elapsed()).constData());
    // Compared without waiting: the destructor must have let the connection go by the time it
    // returns.
    QCOMPARE(a->terhubung(), 0);
    k4->reply->abort();
}

QTEST_GUILESS_MAIN(TestServerUji)
#include "test_server_test.moc"
