/*
 * An HTTP/1.1 server on a loopback port that records requests and gives back prepared answers. One
 * thread accepts connections; a thread per connection then reads a single request, records it,
 * picks an answer, writes it and closes. The test's thread and these threads share the answers and
 * the record under one mutex in Impl. Stopping sets a flag for timed waits and writes a byte into
 * a pipe that the socket waits poll as well. A stream object has its own mutex and feeds pieces to
 * the connections on it through a queue and a wake-up pipe.
 */
#include "test_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

namespace lotwise::uji {

namespace {

constexpr int batasDiamDetik = 30;         // a silent client is dropped after this long
constexpr qsizetype batasKepala = 1 << 20; // request line and headers together
// This is the step of one recv, and also how much used-up data a chunked upload may leave in the
// buffer before it is cut away.
constexpr qsizetype blokBaca = 256 * 1024;
// Upper limit for one send call; a longer body goes out in several.
constexpr qsizetype blokTulis = 4 * 1024 * 1024;

bool sama(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Gives 0 to 15, or -1 for a character that is not a hex digit, which dekodePersen() relies on to
// leave a stray "%" alone.
int nilaiHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Percent-decoding; a "%" not followed by two hex digits stays as it is.
QByteArray dekodePersen(QByteArrayView s, bool plusSpasi)
{
    QByteArray hasil;
    hasil.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '+' && plusSpasi) {
            hasil += ' ';
        } else if (c == '%' && i + 2 < s.size() && nilaiHex(s[i + 1]) >= 0 && nilaiHex(s[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A. The result is a raw byte; joining bytes
            // into UTF-8 characters is left to the caller.
            hasil += char(nilaiHex(s[i + 1]) * 16 + nilaiHex(s[i + 2]));
            i += 2;
        } else {
            hasil += c;
        }
    }
    return hasil;
}

// Splits first and decodes afterwards, so an encoded "&" or "=" inside a value does not split it.
// Order and repeated names are kept.
QList<QPair<QString, QString>> uraiForm(const QByteArray &body)
{
    QList<QPair<QString, QString>> hasil;
    for (const QByteArray &pasangan : body.split('&')) {
        if (pasangan.isEmpty())
            continue;
        // The first "=" divides name from value: "a=b=c" gives "a" and "b=c", and "b" alone gives
        // "b" with an empty value.
        const qsizetype sd = pasangan.indexOf('=');
        const QByteArrayView nama = sd < 0 ? QByteArrayView(pasangan) : QByteArrayView(pasangan).first(sd);
        const QByteArrayView nilai = sd < 0 ? QByteArrayView() : QByteArrayView(pasangan).sliced(sd + 1);
        hasil.append({QString::fromUtf8(dekodePersen(nama, true)), QString::fromUtf8(dekodePersen(nilai, true))});
    }
    return hasil;
}

// A header value of the form `value; name=token; name="quoted"`: the value and its parameters
// (names lower-cased, quotes and \-escapes removed).
struct NilaiBerparameter {
    QByteArray nilai;
    QList<QPair<QByteArray, QByteArray>> parameter;

    // The comparison is exact and the stored names are lower-case, so nama has to be given in
    // lower case. The first of several equal names wins, and a missing one gives an empty array.
    QByteArray ambil(QByteArrayView nama) const
    {
        for (const auto &p : parameter)
            if (p.first == nama)
                return p.second;
        return {};
    }
    bool punya(QByteArrayView nama) const
    {
        return std::any_of(parameter.begin(), parameter.end(), [&](const auto &p) { return p.first == nama; });
    }
};

// For `multipart/form-data; boundary="a;B"` this gives the value "multipart/form-data" and the
// parameter boundary = a;B. The main value is lower-cased for comparing; parameter values keep
// their case, because a boundary has to match the body byte for byte.
NilaiBerparameter uraiParameter(QByteArrayView s)
{
    NilaiBerparameter hasil;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s[i] != ';')
        ++i;
    hasil.nilai = s.first(i).trimmed().toByteArray().toLower();
    while (i < n) {
        while (i < n && (s[i] == ';' || s[i] == ' ' || s[i] == '\t'))
            ++i;
        const qsizetype awal = i;
        while (i < n && s[i] != '=' && s[i] != ';')
            ++i;
        const QByteArray nama = s.sliced(awal, i - awal).trimmed().toByteArray().toLower();
        QByteArray nilai;
        if (i < n && s[i] == '=') {
            ++i;
            while (i < n && (s[i] == ' ' || s[i] == '\t'))
                ++i;
            if (i < n && s[i] == '"') {
                ++i;
                while (i < n && s[i] != '"') {
                    // Only \" and \\ are escapes: a Windows path in a file name keeps its backslashes.
                    if (s[i] == '\\' && i + 1 < n && (s[i + 1] == '"' || s[i + 1] == '\\'))
                        ++i;
                    nilai += s[i++];
                }
                // Steps over the closing quote. When the quote was never closed, i is now n + 1,
                // which is why the loops test i < n and not equality.
                ++i;
                while (i < n && s[i] != ';')
                    ++i;
            } else {
                const qsizetype a = i;
                while (i < n && s[i] != ';')
                    ++i;
                nilai = s.sliced(a, i - a).trimmed().toByteArray();
            }
        }
        if (!nama.isEmpty())
            hasil.parameter.append({nama, nilai});
    }
    return hasil;
}

// Takes what lies between two delimiters: header lines, an empty line, then the content. A part
// that begins with the empty line has no headers, and one without an empty line is read as headers
// with no content.
BagianMultipart uraiBagian(QByteArrayView bagian)
{
    BagianMultipart hasil;
    QByteArrayView kepala;
    if (bagian.startsWith("\r\n")) {
        hasil.isi = bagian.sliced(2).toByteArray();
    } else {
        const qsizetype akhir = bagian.indexOf("\r\n\r\n");
        kepala = akhir < 0 ? bagian : bagian.first(akhir);
        if (akhir >= 0)
            hasil.isi = bagian.sliced(akhir + 4).toByteArray();
    }
    while (!kepala.isEmpty()) {
        qsizetype eol = kepala.indexOf("\r\n");
        const QByteArrayView baris = eol < 0 ? kepala : kepala.first(eol);
        kepala = eol < 0 ? QByteArrayView() : kepala.sliced(eol + 2);
        const qsizetype titikDua = baris.indexOf(':');
        if (titikDua < 0)
            continue;
        const QByteArrayView nama = baris.first(titikDua).trimmed();
        const QByteArrayView nilai = baris.sliced(titikDua + 1).trimmed();
        if (sama(nama, "Content-Disposition")) {
            const NilaiBerparameter cd = uraiParameter(nilai);
            hasil.nama = cd.ambil("name");
            hasil.namaFile = cd.ambil("filename");
            // filename*=UTF-8''na%C3%AFve.txt takes precedence over the plain form.
            const QByteArray bintang = cd.ambil("filename*");
            const qsizetype kutip = bintang.indexOf("''");
            if (kutip >= 0)
                hasil.namaFile = dekodePersen(QByteArrayView(bintang).sliced(kutip + 2), false);
        } else if (sama(nama, "Content-Type")) {
            hasil.jenis = nilai.toByteArray();
        }
    }
    return hasil;
}

// Cuts a body into its parts. At the top of the loop pos stands on a "--boundary" delimiter;
// whatever comes before the first one is skipped. An empty boundary gives no parts.
QList<BagianMultipart> uraiMultipart(const QByteArray &body, const QByteArray &boundary)
{
    QList<BagianMultipart> hasil;
    if (boundary.isEmpty())
        return hasil;
    const QByteArray pembatas = QByteArray("--") + boundary;
    // The line break before a delimiter belongs to the delimiter, so it does not end up in the
    // content of the part before it.
    const QByteArray pemisah = QByteArray("\r\n") + pembatas;
    qsizetype pos = 0;
    if (!body.startsWith(pembatas)) {
        pos = body.indexOf(pemisah);
        if (pos < 0)
            return hasil;
        // Skips the line break that was matched along with the delimiter, to meet the loop's rule
        // for pos.
        pos += 2;
    }
    for (;;) {
        pos += pembatas.size();
        if (QByteArrayView(body).sliced(pos).startsWith("--"))
            break;                                       // the closing delimiter
        const qsizetype eol = body.indexOf("\r\n", pos); // skips any transport padding
        if (eol < 0)
            break;
        pos = eol + 2;
        const qsizetype akhir = body.indexOf(pemisah, pos);
        if (akhir < 0)
            break; // an unterminated part is dropped
        // With boundary X, the body "--X\r\n\r\nhi\r\n--X--" has its part between offsets 5 and 9.
        // That is "\r\nhi", so the content is "hi"; the next round then finds "--" after the
        // delimiter and stops.
        hasil.append(uraiBagian(QByteArrayView(body).sliced(pos, akhir - pos)));
        pos = akhir + 2;
    }
    return hasil;
}

// The reason phrase for the status line. A status not listed gets a general phrase from its range,
// so 418 gives "Client Error".
QByteArray alasan(int status)
{
    switch (status) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 202:
        return "Accepted";
    case 204:
        return "No Content";
    case 206:
        return "Partial Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 304:
        return "Not Modified";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 410:
        return "Gone";
    case 413:
        return "Payload Too Large";
    case 415:
        return "Unsupported Media Type";
    case 419:
        return "Page Expired";
    case 422:
        return "Unprocessable Content";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        break;
    }
    if (status >= 200 && status < 300)
        return "OK";
    if (status >= 300 && status < 400)
        return "Redirect";
    if (status >= 400 && status < 500)
        return "Client Error";
    return "Server Error";
}

} // namespace

// Finds the first header of that name, whatever its case. An empty result means either a missing
// header or an empty value; punyaHeader() tells them apart.
QByteArray PermintaanTercatat::header(QByteArrayView nama) const
{
    for (const auto &h : headers)
        if (sama(h.first, nama))
            return h.second;
    return {};
}

bool PermintaanTercatat::punyaHeader(QByteArrayView nama) const
{
    return std::any_of(headers.begin(), headers.end(), [&](const auto &h) { return sama(h.first, nama); });
}

QList<QByteArray> PermintaanTercatat::namaHeader() const
{
    QList<QByteArray> hasil;
    hasil.reserve(headers.size());
    for (const auto &h : headers)
        hasil.append(h.first);
    return hasil;
}

// Looks in the URL-encoded form first, then in the multipart parts, so a test can read a field
// without knowing how it was sent. Parts with a file name are passed over, and the first match
// wins.
QString PermintaanTercatat::field(const QString &nama) const
{
    for (const auto &f : form)
        if (f.first == nama)
            return f.second;
    const QByteArray namaUtf8 = nama.toUtf8();
    for (const auto &b : bagian)
        if (b.nama == namaUtf8 && b.namaFile.isEmpty())
            return QString::fromUtf8(b.isi);
    return {};
}

// The body is sent as given and not parsed here, so a test can also pass broken JSON.
JawabanUji JawabanUji::json(const QByteArray &body, int status)
{
    JawabanUji j;
    j.status = status;
    j.contentType = "application/json";
    j.body = body;
    return j;
}

// The state of a stream, shared between the test that pushes and the connection threads that send.
// The mutex guards the list, the total and the queue of each subscriber.
struct AliranUji::Inti {
    enum class Jenis { Data, Tutup, Putus };
    struct Potong {
        Jenis jenis;
        QByteArray data;
    };
    // One connection on the stream, from before its headers go out until it ends.
    struct Pelanggan {
        int pipa[2] = {-1, -1}; // a byte in it wakes the connection's thread
        std::deque<Potong> antre;
    };

    mutable std::mutex m;
    // Pointers to subscribers owned by the Langganan objects on the connection threads; they leave
    // the list before they are destroyed.
    std::list<Pelanggan *> daftar;
    int total = 0;

    void sebar(Jenis jenis, const QByteArray &data)
    {
        // The lock is held across the write as well: a subscriber leaves the list under this lock
        // before it closes its pipe, so the descriptor is still open here. Pieces reach just the
        // connections on the list now; a later one does not get them.
        std::lock_guard kunci(m);
        for (Pelanggan *p : daftar) {
            p->antre.push_back({jenis, data});
            const char satu = 1;
            [[maybe_unused]] const ssize_t n = ::write(p->pipa[1], &satu, 1); // a full pipe is awake already
        }
    }
};

// Gives the helpers below, which are not members of the stream class, a way to its inner state.
struct AksesAliran {
    static AliranUji::Inti &inti(AliranUji &a) { return *a._d; }
};

AliranUji::AliranUji()
    : _d(std::make_unique<Inti>())
{
}

// Defined here because the inner type is incomplete where the class is declared, and the
// unique_ptr needs its full definition to delete it.
AliranUji::~AliranUji() = default;

// Empty data is ignored, since a chunk of size zero would end a chunked body.
void AliranUji::kirim(const QByteArray &data)
{
    if (!data.isEmpty())
        _d->sebar(Inti::Jenis::Data, data);
}

// The end is queued like data, so pieces pushed earlier still go out first.
void AliranUji::tutup()
{
    _d->sebar(Inti::Jenis::Tutup, {});
}

// Also queued behind earlier pieces, but the connection is then reset instead of ended in order.
void AliranUji::putus()
{
    _d->sebar(Inti::Jenis::Putus, {});
}

int AliranUji::terhubung() const
{
    std::lock_guard kunci(_d->m);
    return int(_d->daftar.size());
}

// Counts connections since the stream was made and does not go down when one ends, so a test can
// see a reconnect that terhubung() would miss.
int AliranUji::jumlahSambungan() const
{
    std::lock_guard kunci(_d->m);
    return _d->total;
}

namespace {

// A connection's place on a stream for as long as it is served.
class Langganan {
public:
    explicit Langganan(AliranUji &a)
        : _inti(AksesAliran::inti(a))
    {
        // Both ends are non-blocking: ambil() reads until the pipe is empty, and a push must not
        // hang while it holds the lock. On failure the descriptors stay -1, nothing is registered
        // and siap() is false.
        if (::pipe2(_p.pipa, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        std::lock_guard kunci(_inti.m);
        _inti.daftar.push_back(&_p);
        ++_inti.total;
    }
    ~Langganan()
    {
        if (_p.pipa[0] < 0)
            return;
        {
            std::lock_guard kunci(_inti.m);
            // Leaves the list before the pipe is closed, so a push at the same moment cannot write
            // to a closed or reused descriptor.
            _inti.daftar.remove(&_p);
        }
        ::close(_p.pipa[0]);
        ::close(_p.pipa[1]);
    }
    // The list holds the address of _p, so this object must stay where it is.
    Langganan(const Langganan &) = delete;
    Langganan &operator=(const Langganan &) = delete;

    bool siap() const { return _p.pipa[0] >= 0; }
    int fd() const { return _p.pipa[0]; } // readable while pieces wait

    // Empties the pipe first and takes the queue second. A piece that arrives in between leaves
    // its byte behind, which costs one wake-up with nothing to do. The other way round, the byte
    // could be swallowed while its piece stayed in the queue unsent.
    std::deque<AliranUji::Inti::Potong> ambil()
    {
        char buang[256];
        while (::read(_p.pipa[0], buang, sizeof buang) > 0) {
        }
        std::lock_guard kunci(_inti.m);
        return std::exchange(_p.antre, {});
    }

private:
    AliranUji::Inti &_inti;
    AliranUji::Inti::Pelanggan _p;
};

} // namespace

// The server's inner state. The mutex m guards the stop flag, the prepared answers, the record and
// the connection list; the listening socket, the pipe and the port are set before the accept
// thread starts.
struct ServerUji::Impl {
    struct Koneksi {
        bool selesai = false; // set under the mutex when its thread is about to end
        std::thread utas;
    };

    // The connection as the answer writer sees it: every read, write and wait is bounded and
    // ends as soon as the server stops. An answer that streams for a long time writes through
    // this too. Only its own thread touches the descriptor.
    class Saluran {
    public:
        Saluran(Impl &srv, int fd)
            : _srv(srv)
            , _fd(fd)
        {
        }
        ~Saluran()
        {
            if (_fd < 0)
                return;
            // Unless tutup() was called, the close is a reset. Each early return in the answer
            // code therefore ends the connection with an error without doing anything itself.
            if (!_rapi)
                putuskan(); // an answer cut short: the client must see an error
            else
                ::close(_fd);
        }
        Saluran(const Saluran &) = delete;
        Saluran &operator=(const Saluran &) = delete;

        // Appends what arrives to buf; false at the end of the stream, an error, a silence
        // longer than the time-out, or when the server stops.
        bool baca(QByteArray &buf)
        {
            const qsizetype lama = buf.size();
            // Makes room for a full block, then shrinks to what really arrived. After a time-out
            // or an error n is -1, and the buffer gets its old length back.
            buf.resize(lama + blokBaca);
            ssize_t n = -1;
            while (siap(POLLIN, batasDiamDetik * 1000)) {
                n = ::recv(_fd, buf.data() + lama, size_t(blokBaca), MSG_DONTWAIT);
                if (n >= 0 || (errno != EAGAIN && errno != EINTR))
                    break;
            }
            buf.resize(lama + std::max<qsizetype>(n, 0));
            return n > 0;
        }

        // False when the client has gone away or stopped reading, or the server stops
        // (never raises SIGPIPE).
        bool tulis(QByteArrayView data)
        {
            const char *p = data.data();
            qsizetype sisa = data.size();
            while (sisa > 0) {
                const ssize_t n = ::send(_fd, p, size_t(std::min(sisa, blokTulis)), MSG_NOSIGNAL | MSG_DONTWAIT);
                // Sending is tried first and the wait comes only when the socket's buffer is full.
                // The 30 seconds start anew after progress, so a slow client that keeps reading is
                // not dropped.
                if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                    if (!siap(POLLOUT, batasDiamDetik * 1000))
                        return false;
                    continue;
                }
                if (n <= 0)
                    return false;
                p += n;
                sisa -= n;
            }
            return true;
        }

        enum class Bangun { Pesan, KlienPergi, Berhenti };
        // Until fdLain is readable (Pesan), the client closes or fails (KlienPergi), or the
        // server stops. Bytes the client sends meanwhile are read and dropped.
        Bangun tungguAliran(int fdLain)
        {
            for (;;) {
                pollfd fds[3] = {{_fd, POLLIN, 0}, {_srv.bangun[0], POLLIN, 0}, {fdLain, POLLIN, 0}};
                // There is no time limit here, unlike in baca(), because a stream may be silent
                // for as long as the test wants.
                const int r = ::poll(fds, 3, -1);
                if (r < 0) {
                    if (errno == EINTR)
                        continue;
                    return Bangun::Berhenti;
                }
                // The order of the checks matters: a stop goes before waiting pieces, and pieces
                // go before what the client did.
                if (fds[1].revents != 0)
                    return Bangun::Berhenti;
                if (fds[2].revents != 0)
                    return Bangun::Pesan;
                if (fds[0].revents != 0) {
                    char buang[4096];
                    const ssize_t n = ::recv(_fd, buang, sizeof buang, MSG_DONTWAIT);
                    // A result of 0 is the client's end of stream and counts as gone, as does a
                    // real error.
                    if (n > 0 || (n < 0 && (errno == EAGAIN || errno == EINTR)))
                        continue;
                    return Bangun::KlienPergi;
                }
            }
        }

        // Waits ms milliseconds; false when the server is stopping.
        bool tunggu(int ms)
        {
            std::unique_lock kunci(_srv.m);
            // wait_for gives the value of the stop flag, so a full wait yields true here and a
            // stop yields false at once. The mutex is free during the wait.
            return !_srv.cv.wait_for(kunci, std::chrono::milliseconds(ms), [this] { return _srv.berhenti; });
        }

        // Abortive close (a reset): the client sees an error, never an empty answer.
        void putuskan()
        {
            // Linger switched on with a time of zero makes close() discard unsent data and send a
            // reset.
            linger l{1, 0};
            ::setsockopt(_fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
            ::close(_fd);
            // Tells the destructor that the descriptor is already closed.
            _fd = -1;
        }

        // Orderly close after a complete answer: send FIN, then drain what the client still
        // sends, so that unread request bytes do not turn the close into a reset that loses
        // the answer.
        void tutup()
        {
            // Marks the answer as complete, so the destructor closes in the ordinary way after the
            // draining.
            _rapi = true;
            ::shutdown(_fd, SHUT_WR);
            char buang[4096];
            // Ends when the client closes, is silent for a second or the server stops.
            while (siap(POLLIN, 1000) && ::recv(_fd, buang, sizeof buang, MSG_DONTWAIT) > 0) {
            }
        }

    private:
        // Until the descriptor is ready (or has an error to report); false on time-out or stop.
        bool siap(short peristiwa, int batasMs)
        {
            pollfd fds[2] = {{_fd, peristiwa, 0}, {_srv.bangun[0], POLLIN, 0}};
            int r;
            do {
                r = ::poll(fds, 2, batasMs);
            } while (r < 0 && errno == EINTR);
            // An error or hang-up on the socket also counts as ready; the recv or send that
            // follows then reports it.
            return r > 0 && fds[1].revents == 0;
        }

        Impl &_srv;
        int _fd;
        bool _rapi = false;
    };

    int dengar = -1;
    int bangun[2] = {-1, -1}; // written once when stopping; stays readable, so every poll wakes
    quint16 port = 0;

    mutable std::mutex m;
    std::condition_variable cv;
    bool berhenti = false;
    // Answers by path, used up one at a time; they go before the lasting ones in tetap, which in
    // turn go before the function in cadangan.
    std::map<QByteArray, std::deque<JawabanUji>> antrian;
    std::map<QByteArray, JawabanUji> tetap;
    std::function<JawabanUji(const PermintaanTercatat &)> cadangan;
    QList<PermintaanTercatat> catatan;
    // A list, because a connection's thread keeps a reference to its entry while others are added
    // and moved out.
    std::list<Koneksi> koneksi;
    std::thread penerima;

    void terima();
    void bereskanYangSelesai();
    void layani(int fd);
    std::optional<PermintaanTercatat> bacaPermintaan(Saluran &s);
    JawabanUji pilihJawaban(const PermintaanTercatat &p);
    static bool kirimJawaban(Saluran &s, const JawabanUji &j, bool tanpaBody);
    static bool kirimAliran(Saluran &s, AliranUji &a, const QByteArray &kepala, bool chunked, bool tanpaBody);
};

// The accept thread: it waits for a client or for the stop byte, and starts one thread per
// connection.
void ServerUji::Impl::terima()
{
    for (;;) {
        pollfd fds[2] = {{dengar, POLLIN, 0}, {bangun[0], POLLIN, 0}};
        const int r = ::poll(fds, 2, -1);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents != 0)
            return;
        if ((fds[0].revents & POLLIN) == 0)
            continue;
        const int fd = ::accept4(dengar, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // Small writes go out at once. Without it, the parts of a chunk, written by separate
        // calls, could be held back and blur the timing a test sets.
        const int satu = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &satu, sizeof satu);
        // Has to come before the lock below, because it takes the same non-recursive mutex.
        bereskanYangSelesai();
        std::lock_guard kunci(m);
        // The thread is started with the lock held. However quickly it finishes, it cannot mark
        // itself done before k.utas has been assigned, so a later clean-up finds a thread it can
        // join.
        Koneksi &k = koneksi.emplace_back();
        k.utas = std::thread([this, &k, fd] {
            layani(fd);
            std::lock_guard kunciAkhir(m);
            k.selesai = true;
        });
    }
}

// Joins the threads that have finished, so that their entries do not pile up in a long test. The
// entries are moved out under the lock and joined after it is released.
void ServerUji::Impl::bereskanYangSelesai()
{
    std::list<Koneksi> selesai;
    {
        std::lock_guard kunci(m);
        for (auto it = koneksi.begin(); it != koneksi.end();) {
            // Taken before the splice, after which the entry's successor would be looked up in the
            // other list.
            auto berikut = std::next(it);
            if (it->selesai)
                selesai.splice(selesai.end(), koneksi, it);
            it = berikut;
        }
    }
    for (Koneksi &k : selesai)
        k.utas.join();
}

// Serves one request on one connection. Saluran owns the descriptor, so the returns need no close
// of their own.
void ServerUji::Impl::layani(int fd)
{
    Saluran s(*this, fd);
    std::optional<PermintaanTercatat> p = bacaPermintaan(s);
    if (!p)
        return; // the client went away, or sent something that is not HTTP
    const JawabanUji j = pilihJawaban(*p);
    // A HEAD request gets the headers of the answer without its body. When sending fails, tutup()
    // is skipped and the destructor resets the connection.
    if (kirimJawaban(s, j, p->metode == "HEAD"))
        s.tutup();
}

// Reads and parses one request. An empty result means there is nothing to answer: the client left,
// the data made no sense, or a 400 has already been sent. Such a request is not recorded.
std::optional<PermintaanTercatat> ServerUji::Impl::bacaPermintaan(Saluran &s)
{
    QByteArray buf;
    qsizetype akhirKepala = -1;
    qsizetype cari = 0;
    while ((akhirKepala = buf.indexOf("\r\n\r\n", cari)) < 0) {
        if (buf.size() > batasKepala)
            return std::nullopt;
        // The four-byte mark may be split between two reads, so the next search starts 3 bytes
        // before the old end: after 100 bytes it goes on from offset 97.
        cari = std::max<qsizetype>(0, buf.size() - 3);
        if (!s.baca(buf))
            return std::nullopt;
    }

    PermintaanTercatat p;
    QByteArrayView kepala = QByteArrayView(buf).first(akhirKepala);
    while (kepala.startsWith("\r\n"))
        kepala = kepala.sliced(2); // stray empty lines before a request
    const qsizetype eol = kepala.indexOf("\r\n");
    const QByteArrayView barisAwal = eol < 0 ? kepala : kepala.first(eol);
    const qsizetype sp1 = barisAwal.indexOf(' ');
    const qsizetype sp2 = sp1 < 0 ? -1 : barisAwal.indexOf(' ', sp1 + 1);
    // For "GET /x HTTP/1.1" sp1 is 3 and sp2 is 6, which gives the target "/x". An empty method,
    // an empty target or a missing second space is refused; the version text is not checked.
    if (sp1 <= 0 || sp2 <= sp1 + 1) {
        if (s.tulis("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"))
            s.tutup();
        return std::nullopt;
    }
    p.metode = barisAwal.first(sp1).toByteArray();
    const QByteArrayView target = barisAwal.sliced(sp1 + 1, sp2 - sp1 - 1);
    const qsizetype tanya = target.indexOf('?');
    // The path is kept as sent, with its percent escapes, so the paths given to jawab() and
    // antri() have to be in that same form.
    p.path = (tanya < 0 ? target : target.first(tanya)).toByteArray();
    if (tanya >= 0)
        p.query = target.sliced(tanya + 1).toByteArray();

    QByteArrayView sisaKepala = eol < 0 ? QByteArrayView() : kepala.sliced(eol + 2);
    while (!sisaKepala.isEmpty()) {
        const qsizetype e = sisaKepala.indexOf("\r\n");
        const QByteArrayView baris = e < 0 ? sisaKepala : sisaKepala.first(e);
        sisaKepala = e < 0 ? QByteArrayView() : sisaKepala.sliced(e + 2);
        const qsizetype titikDua = baris.indexOf(':');
        if (titikDua <= 0)
            continue;
        p.headers.append(
            {baris.first(titikDua).trimmed().toByteArray(), baris.sliced(titikDua + 1).trimmed().toByteArray()});
    }

    // The read that brought the end of the headers may already hold the start of the body.
    QByteArray data = buf.sliced(akhirKepala + 4);
    // Frees the header block. The views made above point into it and must not be used from here
    // on; what is needed has been copied into p.
    buf = QByteArray();
    const bool chunked = std::any_of(p.headers.begin(), p.headers.end(), [](const auto &h) {
        return sama(h.first, "Transfer-Encoding") && h.second.toLower().contains("chunked");
    });
    // Chunked transfer goes before a Content-Length, and a request with neither has an empty body.
    // A length that is negative or not a number is answered with 400.
    qint64 panjang = 0;
    if (!chunked && p.punyaHeader("Content-Length")) {
        bool ok = false;
        panjang = p.header("Content-Length").toLongLong(&ok);
        if (!ok || panjang < 0) {
            if (s.tulis("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"))
                s.tutup();
            return std::nullopt;
        }
    }
    // Some clients hold a body back until they are told to go on. When part of it has already
    // come, the interim answer is not needed.
    if (sama(p.header("Expect"), "100-continue") && data.isEmpty() && (chunked || panjang > 0)) {
        if (!s.tulis("HTTP/1.1 100 Continue\r\n\r\n"))
            return std::nullopt;
    }

    if (chunked) {
        qsizetype pos = 0;
        // Reads on until at least n bytes lie after pos.
        auto cukup = [&](qsizetype n) {
            while (data.size() - pos < n)
                if (!s.baca(data))
                    return false;
            return true;
        };
        // Takes the next line without its line break and moves pos behind it; it gives up when the
        // line grows beyond the limit for headers.
        auto baris = [&]() -> std::optional<QByteArray> {
            qsizetype e;
            while ((e = data.indexOf("\r\n", pos)) < 0) {
                if (data.size() - pos > batasKepala || !s.baca(data))
                    return std::nullopt;
            }
            QByteArray hasil = data.sliced(pos, e - pos);
            pos = e + 2;
            return hasil;
        };
        for (;;) {
            const std::optional<QByteArray> ukuranBaris = baris();
            if (!ukuranBaris)
                return std::nullopt;
            QByteArray ukuranTeks = *ukuranBaris;
            const qsizetype titikKoma = ukuranTeks.indexOf(';');
            if (titikKoma >= 0)
                ukuranTeks.truncate(titikKoma);
            bool ok = false;
            // Sizes are hexadecimal, so "1a" means 26, and anything after a ";" has been cut off.
            const qint64 ukuran = ukuranTeks.trimmed().toLongLong(&ok, 16);
            if (!ok || ukuran < 0)
                return std::nullopt;
            if (ukuran == 0) {
                for (;;) { // trailer fields, up to the empty line
                    const std::optional<QByteArray> trailer = baris();
                    if (!trailer)
                        return std::nullopt;
                    if (trailer->isEmpty())
                        break;
                }
                break;
            }
            // The extra two bytes are the line break after the chunk's data. For "5\r\nhello\r\n"
            // this waits for 7 bytes, appends 5 and moves on by 7.
            if (!cukup(ukuran + 2))
                return std::nullopt;
            p.body.append(QByteArrayView(data).sliced(pos, ukuran));
            pos += ukuran + 2;
            if (pos > blokBaca) { // keep the buffer small on long uploads
                data.remove(0, pos);
                pos = 0;
            }
        }
    } else if (panjang > 0) {
        data.reserve(panjang);
        while (data.size() < panjang)
            if (!s.baca(data))
                return std::nullopt;
        // Bytes beyond the announced length are dropped, since a connection serves one request.
        data.truncate(panjang);
        p.body = std::move(data);
    }

    // A form is parsed according to its type and the raw body is kept as well. For other types,
    // both form and bagian stay empty.
    const NilaiBerparameter jenis = uraiParameter(p.header("Content-Type"));
    if (jenis.nilai == "application/x-www-form-urlencoded")
        p.form = uraiForm(p.body);
    else if (jenis.nilai == "multipart/form-data")
        p.bagian = uraiMultipart(p.body, jenis.ambil("boundary"));
    return p;
}

// Records the request and picks its answer: the next queued one for the path, else the lasting
// one, else what the test's function returns, else a 404.
JawabanUji ServerUji::Impl::pilihJawaban(const PermintaanTercatat &p)
{
    std::function<JawabanUji(const PermintaanTercatat &)> f;
    {
        std::lock_guard kunci(m);
        // By the time a client has its answer, jumlah() and terakhir() therefore already know the
        // request.
        catatan.append(p); // recorded before any answer leaves
        if (auto it = antrian.find(p.path); it != antrian.end() && !it->second.empty()) {
            JawabanUji j = std::move(it->second.front());
            it->second.pop_front();
            return j;
        }
        if (auto it = tetap.find(p.path); it != tetap.end())
            return it->second;
        f = cadangan;
    }
    // Outside the lock, so the function may ask the server what it has recorded.
    if (f) {
        // An exception that left the connection's thread would end the whole test program, so it
        // becomes a 500 with a message.
        try {
            return f(p);
        } catch (const std::exception &e) {
            return JawabanUji::json(QByteArray(R"({"status":false,"message":"test server: )") + e.what() + "\"}", 500);
        } catch (...) {
            return JawabanUji::json(R"({"status":false,"message":"test server: exception"})", 500);
        }
    }
    return JawabanUji::json(R"({"status":false,"message":"Not found"})", 404);
}

// True when the whole answer went out; a drop, a stop or a vanished client give false.
bool ServerUji::Impl::kirimJawaban(Saluran &s, const JawabanUji &j, bool tanpaBody)
{
    // The steps keep this order: delay, gate, drop. A dropped connection can thus be delayed as
    // well, and its request has been recorded by then.
    if (j.tundaMs > 0 && !s.tunggu(j.tundaMs))
        return false;
    // The gate is looked at every 5 ms, and the wait in between also notices a stop.
    while (j.pintu && !j.pintu->terbuka()) {
        if (!s.tunggu(5))
            return false;
    }
    if (j.putus) {
        s.putuskan();
        return false;
    }
    // A stream goes before prepared pieces, and these go before the plain body.
    const bool mengalir = j.aliran != nullptr;
    const bool berpotongan = !mengalir && !j.potongan.isEmpty();
    const bool chunked = (berpotongan || mengalir) && j.chunked;
    qint64 total = j.body.size();
    if (berpotongan) {
        total = 0;
        for (const QByteArray &b : j.potongan)
            total += b.size();
    }

    QByteArray kepala = QByteArray("HTTP/1.1 ") + QByteArray::number(j.status) + ' ' + alasan(j.status) + "\r\n";
    if (!j.contentType.isEmpty())
        kepala += QByteArray("Content-Type: ") + j.contentType + "\r\n";
    bool panjangSendiri = false; // the test gave its own framing (e.g. a Content-Length that lies)
    for (const auto &h : j.headers) {
        kepala += h.first + ": " + h.second + "\r\n";
        if (sama(h.first, "Content-Length") || sama(h.first, "Transfer-Encoding"))
            panjangSendiri = true;
    }
    // These statuses have no body by the HTTP rules, so neither a length nor a body is sent for
    // them.
    const bool tanpaIsi = j.status == 204 || j.status == 304 || (j.status >= 100 && j.status < 200);
    if (!panjangSendiri && !tanpaIsi) {
        if (chunked)
            kepala += "Transfer-Encoding: chunked\r\n";
        else if (!mengalir) // a stream without chunks ends when the connection closes
            kepala += QByteArray("Content-Length: ") + QByteArray::number(total) + "\r\n";
    }
    kepala += "Connection: close\r\n\r\n";
    if (mengalir)
        return kirimAliran(s, *j.aliran, kepala, chunked, tanpaBody || tanpaIsi);
    if (!s.tulis(kepala))
        return false;
    // A HEAD answer stops here but has announced the length that the full body would have.
    if (tanpaBody || tanpaIsi)
        return true;
    if (!berpotongan)
        return s.tulis(j.body);
    // The pieces "ab" and "cde" go out chunked as "2\r\nab\r\n3\r\ncde\r\n" with a closing zero
    // chunk, or else as plain bytes under a Content-Length of 5. The pause comes between pieces
    // and not before the first.
    for (qsizetype i = 0; i < j.potongan.size(); ++i) {
        if (i > 0 && j.jedaMs > 0 && !s.tunggu(j.jedaMs))
            return false;
        const QByteArray &b = j.potongan[i];
        if (chunked) {
            if (b.isEmpty())
                continue; // an empty chunk would end the body
            // The chunk size is written in hexadecimal, so 16 bytes are announced as "10".
            if (!s.tulis(QByteArray(QByteArray::number(b.size(), 16) + "\r\n")) || !s.tulis(b) || !s.tulis("\r\n"))
                return false;
        } else if (!s.tulis(b)) {
            return false;
        }
    }
    return !chunked || s.tulis("0\r\n\r\n");
}

// Sends the headers and then the stream's pieces as they are pushed, until the stream ends, the
// client leaves or the server stops.
bool ServerUji::Impl::kirimAliran(Saluran &s, AliranUji &a, const QByteArray &kepala, bool chunked, bool tanpaBody)
{
    Langganan langganan(a); // before the headers: a test that sees the client connected may push at once
    if (!langganan.siap() || !s.tulis(kepala))
        return false;
    if (tanpaBody)
        return true;
    using Jenis = AliranUji::Inti::Jenis;
    for (;;) {
        // The queue is emptied before the first wait, so pieces pushed while the headers were
        // being written go out directly. What was queued behind an end or a drop is not sent.
        for (const AliranUji::Inti::Potong &p : langganan.ambil()) {
            switch (p.jenis) {
            case Jenis::Data:
                if (chunked) {
                    if (!s.tulis(QByteArray(QByteArray::number(p.data.size(), 16) + "\r\n")) || !s.tulis(p.data) ||
                        !s.tulis("\r\n"))
                        return false;
                } else if (!s.tulis(p.data)) {
                    return false;
                }
                break;
            case Jenis::Tutup:
                return !chunked || s.tulis("0\r\n\r\n");
            case Jenis::Putus:
                s.putuskan();
                return false;
            }
        }
        if (s.tungguAliran(langganan.fd()) != Saluran::Bangun::Pesan)
            return false;
    }
}

// When the constructor returns the socket is already listening, so a client may connect even
// before the accept thread has run. Failure is reported by an exception.
ServerUji::ServerUji()
    : _d(std::make_unique<Impl>())
{
    if (::pipe2(_d->bangun, O_CLOEXEC) != 0)
        throw std::runtime_error("ServerUji: pipe2 failed");
    _d->dengar = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in alamat{};
    alamat.sin_family = AF_INET;
    alamat.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname() below writes the real number back into the same
    // structure.
    alamat.sin_port = 0;
    socklen_t panjang = sizeof alamat;
    if (_d->dengar < 0 || ::bind(_d->dengar, reinterpret_cast<sockaddr *>(&alamat), sizeof alamat) != 0 ||
        ::listen(_d->dengar, 128) != 0 ||
        ::getsockname(_d->dengar, reinterpret_cast<sockaddr *>(&alamat), &panjang) != 0) {
        // The text is made before the close calls, which could change errno. The destructor does
        // not run after a throw here, so the descriptors are closed by hand.
        const std::string pesan = std::string("ServerUji: cannot listen on 127.0.0.1: ") + std::strerror(errno);
        if (_d->dengar >= 0)
            ::close(_d->dengar);
        ::close(_d->bangun[0]);
        ::close(_d->bangun[1]);
        throw std::runtime_error(pesan);
    }
    _d->port = ntohs(alamat.sin_port);
    // The thread starts last, when everything it reads has been set.
    _d->penerima = std::thread([d = _d.get()] { d->terima(); });
}

// Stops in a fixed order: flag, wake-ups, accept thread, connection threads, descriptors. It waits
// for a test's answer function that is still running.
ServerUji::~ServerUji()
{
    {
        // Setting the flag under the lock keeps a waiting thread from missing it between its check
        // and its sleep.
        std::lock_guard kunci(_d->m);
        _d->berhenti = true;
    }
    _d->cv.notify_all(); // wakes handlers in tundaMs / jedaMs
    const char satu = 1; // wakes the accept loop and every blocked read or write
    // The byte is never read, so one write is enough for every thread that polls the pipe.
    while (::write(_d->bangun[1], &satu, 1) < 0 && errno == EINTR) {
    }
    // Once the accept thread has ended the list no longer grows, so it can be walked without the
    // lock. Holding the lock here would hang, since a connection's thread needs it to finish.
    _d->penerima.join();
    for (Impl::Koneksi &k : _d->koneksi)
        k.utas.join();
    ::close(_d->dengar);
    ::close(_d->bangun[0]);
    ::close(_d->bangun[1]);
}

quint16 ServerUji::port() const
{
    return _d->port;
}

QString ServerUji::alamat() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(_d->port);
}

// Replaces an earlier lasting answer for the path and is used whenever no queued one is left.
void ServerUji::jawab(const QByteArray &path, const JawabanUji &jawaban)
{
    std::lock_guard kunci(_d->m);
    _d->tetap[path] = jawaban;
}

void ServerUji::antri(const QByteArray &path, const JawabanUji &jawaban)
{
    std::lock_guard kunci(_d->m);
    _d->antrian[path].push_back(jawaban);
}

// The function runs on connection threads without the lock, so two requests at once may call it at
// the same time.
void ServerUji::jawabDengan(std::function<JawabanUji(const PermintaanTercatat &)> f)
{
    std::lock_guard kunci(_d->m);
    _d->cadangan = std::move(f);
}

// Returns a copy, so the caller can go through it while new requests are being recorded.
QList<PermintaanTercatat> ServerUji::permintaan() const
{
    std::lock_guard kunci(_d->m);
    return _d->catatan;
}

// Gives a default-made record when nothing has been received yet.
PermintaanTercatat ServerUji::terakhir() const
{
    std::lock_guard kunci(_d->m);
    return _d->catatan.isEmpty() ? PermintaanTercatat() : _d->catatan.constLast();
}

int ServerUji::jumlah() const
{
    std::lock_guard kunci(_d->m);
    return int(_d->catatan.size());
}

int ServerUji::jumlah(const QByteArray &path) const
{
    std::lock_guard kunci(_d->m);
    return int(std::count_if(_d->catatan.cbegin(), _d->catatan.cend(),
                             [&](const PermintaanTercatat &p) { return p.path == path; }));
}

// Forgets the record and the prepared answers together, so later requests get a 404 until new
// answers are set. Connections already being served carry on with the answer they have.
void ServerUji::bersihkan()
{
    std::lock_guard kunci(_d->m);
    _d->catatan.clear();
    _d->antrian.clear();
    _d->tetap.clear();
    _d->cadangan = nullptr;
}

} // namespace lotwise::uji
