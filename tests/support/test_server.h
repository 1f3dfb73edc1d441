#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace lotwise::uji {

struct AksesAliran;

// A streamed answer that the test holds open and feeds over time. The server sends the status
// and headers at once, then every piece given to kirim(), until tutup() ends the body or
// putus() resets the connection. The body goes out in chunked transfer (one chunk per piece)
// when the answer's `chunked` is true, else without a length, ended by closing the connection.
// One object may serve several connections (a standing answer that every reconnect gets): each
// piece goes to the connections open at that moment, and a piece given while none is open is
// dropped. Safe to use from any thread; share it as a std::shared_ptr.
class AliranUji {
public:
    AliranUji();
    ~AliranUji();
    AliranUji(const AliranUji &) = delete;
    AliranUji &operator=(const AliranUji &) = delete;

    void kirim(const QByteArray &data); // an empty piece sends nothing
    void tutup();                       // ends the body of every open connection (then an orderly close)
    void putus();                       // resets every open connection (without chunks, Qt takes that for the end)
    int terhubung() const;              // connections open now (a client that went away is gone)
    int jumlahSambungan() const;        // connections served since this object was made

    struct Inti; // the server's side, defined with the server

private:
    friend struct AksesAliran;
    std::unique_ptr<Inti> _d;
};

using DaftarHeader = QList<QPair<QByteArray, QByteArray>>;

// A gate that answers wait behind: nothing of theirs is sent until buka() (or the server stops).
// It lets a test hold a read open for exactly as long as it needs, however slow the machine.
class PintuUji {
public:
    void buka() { _terbuka.store(true); }
    bool terbuka() const { return _terbuka.load(); }

private:
    std::atomic<bool> _terbuka{false};
};

struct BagianMultipart {
    QByteArray nama;     // the part's name
    QByteArray namaFile; // its file name, empty for a text part
    QByteArray jenis;    // its Content-Type, empty when none was sent
    QByteArray isi;      // its bytes
};

// One request as the server received it.
struct PermintaanTercatat {
    QByteArray metode;                   // "GET", "POST", ...
    QByteArray path;                     // without the query
    QByteArray query;                    // raw text after "?", empty when none
    DaftarHeader headers;                // in the order they arrived, names as sent
    QByteArray body;                     // raw body bytes (chunked bodies already joined)
    QList<QPair<QString, QString>> form; // url-encoded form fields, decoded, in order
    QList<BagianMultipart> bagian;       // multipart parts, in order

    // The first header of that name (case-insensitive), empty when absent.
    QByteArray header(QByteArrayView nama) const;
    bool punyaHeader(QByteArrayView nama) const;
    QList<QByteArray> namaHeader() const;     // header names in arrival order
    QString field(const QString &nama) const; // first form field (url-encoded or multipart text part)
};

// A scripted answer.
struct JawabanUji {
    int status = 200;
    QByteArray contentType = "application/json"; // empty: no Content-Type header
    QByteArray body;
    DaftarHeader headers; // sent after Content-Type; a Content-Length or Transfer-Encoding
                          // among them replaces the server's own framing
    int tundaMs = 0;      // wait this long before sending anything
    // Reset the connection without any answer. Qt reports QNetworkReply::RemoteHostClosedError,
    // but first sends the request again on a fresh connection (once on a new server; its retry
    // budget per host is refilled only by a good answer), so the request may be recorded twice,
    // and one queued drop in front of a standing answer can go unseen by the client.
    bool putus = false;
    // When not empty, the body is sent in these pieces with jedaMs between them
    // (Content-Length of the whole, or chunked transfer when chunked is true).
    QList<QByteArray> potongan;
    int jedaMs = 0;
    bool chunked = false;
    // When set, the body is this stream (body and potongan are not used); see AliranUji.
    std::shared_ptr<AliranUji> aliran;
    // When set, the answer waits until this gate opens (after tundaMs).
    std::shared_ptr<PintuUji> pintu;

    static JawabanUji json(const QByteArray &body, int status = 200);
    static JawabanUji dengan(int status, const QByteArray &body, const QByteArray &contentType = "application/json")
    {
        JawabanUji j;
        j.status = status;
        j.body = body;
        j.contentType = contentType;
        return j;
    }
    // A held-open stream of server-sent events: 200, text/event-stream, chunked.
    static JawabanUji mengalir(std::shared_ptr<AliranUji> aliran, int status = 200)
    {
        JawabanUji j;
        j.status = status;
        j.contentType = "text/event-stream";
        j.chunked = true;
        j.aliran = std::move(aliran);
        return j;
    }
    static JawabanUji terputus()
    {
        JawabanUji j;
        j.putus = true;
        return j;
    }
    JawabanUji ditunda(int ms) const
    {
        JawabanUji j = *this;
        j.tundaMs = ms;
        return j;
    }
    JawabanUji ditahan(std::shared_ptr<PintuUji> p) const
    {
        JawabanUji j = *this;
        j.pintu = std::move(p);
        return j;
    }
};

// An HTTP/1.1 server on 127.0.0.1 at a free port, in a thread of its own, that records every
// request and replays scripted answers. One connection per request ("Connection: close").
// A request is recorded before its answer is sent. The destructor returns at once, even while
// answers are delayed or streaming (AliranUji included); those connections are reset.
class ServerUji {
public:
    ServerUji();
    ~ServerUji();
    ServerUji(const ServerUji &) = delete;
    ServerUji &operator=(const ServerUji &) = delete;

    quint16 port() const;
    QString alamat() const; // "http://127.0.0.1:<port>"

    // Every request to this path (without query) gets this answer from now on.
    void jawab(const QByteArray &path, const JawabanUji &jawaban);
    // A one-time answer for the next request to this path; queued answers are used in order
    // before the standing answer of jawab().
    void antri(const QByteArray &path, const JawabanUji &jawaban);
    // Called for requests with neither a queued nor a standing answer (default: 404, JSON body).
    // It runs on a server thread, after the request has been recorded: it may call this
    // server's methods, but must not touch objects that live on the test's thread.
    void jawabDengan(std::function<JawabanUji(const PermintaanTercatat &)> f);

    QList<PermintaanTercatat> permintaan() const; // every request so far, in arrival order
    PermintaanTercatat terakhir() const;          // the last one (empty when none)
    int jumlah() const;
    int jumlah(const QByteArray &path) const;
    void bersihkan(); // forget recorded requests and scripted answers (jawabDengan too)

private:
    struct Impl;
    std::unique_ptr<Impl> _d;
};

} // namespace lotwise::uji

// Test tables carry scripted answers as data.
Q_DECLARE_METATYPE(lotwise::uji::JawabanUji)
