#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <stdexcept>

#include "utils/form_body.h"

class QNetworkAccessManager;

namespace lotwise {

using DaftarHeader = QList<QPair<QByteArray, QByteArray>>;

// What a server answered, whatever its status code.
struct JawabanHttp {
    int status = 0;
    DaftarHeader headers; // as received
    QByteArray body;

    QByteArray header(QByteArrayView nama) const; // first of that name, case-insensitive
};

// The request could not be made, or no complete answer came within its time limit.
class GagalHttp : public std::runtime_error {
public:
    // Koneksi: nothing of the request reached the server. Putus: the request went out and the
    // connection closed before an answer, so the server may have acted on it.
    enum class Jenis { Koneksi, Putus, WaktuHabis, Isi };
    GagalHttp(Jenis jenis, const QString &sebab);
    Jenis jenis() const { return _jenis; }
    QString sebab() const { return _sebab; }

private:
    Jenis _jenis;
    QString _sebab;
};

// A file sent as one part of a multipart form.
struct BagianFile {
    QString nama;     // the part's name
    QString namaFile; // the file name sent with it
    QString jenis;    // its content type
    QByteArray isi;
};

namespace http {

// The one network access manager of the process (UI thread).
QNetworkAccessManager &jaringan();

// Whether the transport may send a request with a body again by itself. Qt's HTTP channel sends
// a request again, POST included, when its connection closes before the answer; a write must
// reach the server once, so by default such a second send is refused and the request fails
// with GagalHttp (Putus). A read that may safely be repeated passes `boleh`.
enum class Ulang { sekali, boleh };

// Sends one request and waits for the whole answer, at most batasMs milliseconds in all;
// an answer that comes later is dropped. Throws GagalHttp when nothing usable came. With
// `batasIsi` (0 or more) an answer that announces or brings more bytes is cut off and throws
// GagalHttp (Isi).
QCoro::Task<JawabanHttp> kirim(QByteArray metode, QUrl url, DaftarHeader headers, QByteArray body, int batasMs,
                               Ulang ulang = Ulang::sekali, qint64 batasIsi = -1);

// A GET that sends no headers of ours and takes at most `batasIsi` bytes of body: an answer
// that announces or brings more is cut off there and throws GagalHttp (Isi), as do the
// failures of kirim().
QCoro::Task<JawabanHttp> ambilTerbatas(QUrl url, qint64 batasIsi, int batasMs);

// A multipart/form-data post: the text fields first, in order, then the files. It goes out
// once, as a write (Ulang::sekali); `batasIsi` as for kirim().
QCoro::Task<JawabanHttp> kirimMultipart(QUrl url, DaftarHeader headers, FormBody teks, QList<BagianFile> file,
                                        int batasMs, qint64 batasIsi = -1);

// How an answer whose Content-Type names no charset is read, unless it is application/json
// (always UTF-8): Kavera's answers as Latin-1, the companion server's as UTF-8.
enum class TanpaCharset { latin1, utf8 };

// The body as text in UTF-8, decoded by the charset that the answer's Content-Type names
// (UTF-8 when that charset is unknown or not supported here); without one, as `tanpaCharset`
// says. Nothing when the bytes are not valid in that charset.
std::optional<QByteArray> teksUtf8(const JawabanHttp &j, TanpaCharset tanpaCharset = TanpaCharset::latin1);

// Trims white space (ASCII, and the Unicode blanks and byte-order mark) from both ends of UTF-8 text.
QByteArrayView rapikan(QByteArrayView utf8);

} // namespace http

} // namespace lotwise
