#include "services/kabar.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <coroutine>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

#include "services/http.h"
#include "services/pendamping.h"
#include "utils/hitung.h"
#include "utils/json.h"

namespace lotwise {

QProperty<bool> Kabar::tersambung{false};
QProperty<std::optional<InfoUpdate>> Kabar::pembaruan;

// ---------------------------------------------------------------------------------------------
// Parser

namespace {

const QString &namaBawaan()
{
    static const QString nama = QStringLiteral("message");
    return nama;
}

// Length of the white-space character at the start of UTF-8 text (0 when none): ASCII blanks
// and controls 9-13, U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F,
// U+3000 and the byte-order mark U+FEFF.
int blankDepan(QByteArrayView s)
{
    if (s.isEmpty())
        return 0;
    const auto b = [&](qsizetype i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D))
        return 1;
    if (c < 0xC2)
        return 0;
    if (s.size() >= 2 && c == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0))
        return 2;
    if (s.size() >= 3) {
        const unsigned c1 = b(1), c2 = b(2);
        if ((c == 0xEF && c1 == 0xBB && c2 == 0xBF) || (c == 0xE1 && c1 == 0x9A && c2 == 0x80) ||
            (c == 0xE2 && c1 == 0x80 && ((c2 >= 0x80 && c2 <= 0x8A) || c2 == 0xA8 || c2 == 0xA9 || c2 == 0xAF)) ||
            (c == 0xE2 && c1 == 0x81 && c2 == 0x9F) || (c == 0xE3 && c1 == 0x80 && c2 == 0x80))
            return 3;
    }
    return 0;
}

QByteArrayView tanpaBlankDepan(QByteArrayView s)
{
    for (int n = blankDepan(s); n > 0; n = blankDepan(s))
        s = s.sliced(n);
    return s;
}

} // namespace

void PenguraiKabar::tambah(QByteArrayView potongan)
{
    if (_galat != Galat::Tidak || potongan.isEmpty())
        return;
    if (_pos > 0) {
        // Drop the lines already taken (keeping the buffer's capacity).
        if (_pos == _buf.size()) {
            _buf.resize(0);
        } else {
            _buf.remove(0, _pos);
        }
        _cari -= _pos;
        _pos = 0;
    }
    _buf.append(potongan.data(), potongan.size());
}

bool PenguraiKabar::langkah(std::optional<PeristiwaKabar> &peristiwa)
{
    peristiwa.reset();
    if (_galat != Galat::Tidak)
        return false;
    const char *d = _buf.constData();
    const qsizetype n = _buf.size();
    if (_lewatiLf && _pos < n) {
        if (d[_pos] == '\n')
            ++_pos;
        _lewatiLf = false;
        _cari = std::max(_cari, _pos);
    }
    qsizetype akhir = std::max(_cari, _pos);
    while (akhir < n) {
        const char c = d[akhir];
        if (static_cast<unsigned char>(c) <= '\r' && (c == '\n' || c == '\r'))
            break;
        ++akhir;
    }
    if (akhir == n) {
        _cari = n;
        if (n - _pos > batasBaris)
            _galat = Galat::BarisTerlaluPanjang;
        return false;
    }
    const QByteArrayView baris(d + _pos, akhir - _pos);
    if (baris.size() > batasBaris) {
        _galat = Galat::BarisTerlaluPanjang;
        return false;
    }
    if (d[akhir] == '\r') {
        if (akhir + 1 < n) {
            _pos = akhir + (d[akhir + 1] == '\n' ? 2 : 1);
        } else {
            _pos = akhir + 1;
            _lewatiLf = true; // its LF, if any, comes with the next chunk
        }
    } else {
        _pos = akhir + 1;
    }
    _cari = _pos;
    if (!baris.isValidUtf8()) {
        _galat = Galat::BukanUtf8;
        return false;
    }
    return _olah(baris, peristiwa);
}

bool PenguraiKabar::_olah(QByteArrayView baris, std::optional<PeristiwaKabar> &peristiwa)
{
    if (baris.isEmpty()) {
        if (_adaData)
            peristiwa = PeristiwaKabar{_nama.isEmpty() ? namaBawaan() : _nama, std::exchange(_data, QByteArray())};
        _data.resize(0);
        _adaData = false;
        _nama.clear();
        return true;
    }
    if (baris.startsWith("event:")) {
        _nama = QString::fromUtf8(http::rapikan(baris.sliced(6)));
        return true;
    }
    if (baris.startsWith("data:")) {
        const QByteArrayView isi = tanpaBlankDepan(baris.sliced(5));
        if (_data.size() + isi.size() + 1 > batasData) {
            _galat = Galat::DataTerlaluBesar;
            return false;
        }
        if (_adaData)
            _data.append('\n');
        _data.append(isi.data(), isi.size());
        _adaData = true;
    }
    return true; // comments and other fields: only activity
}

// ---------------------------------------------------------------------------------------------
// The stream

namespace {

constexpr qint64 potonganBaca = 64 * 1024;

struct Keadaan {
    std::shared_ptr<const UserSession> sesi; // compared by identity
    QPointer<QNetworkReply> klien;           // the connection in flight
    QTimer *timer = nullptr;                 // the pending reconnect
    quint64 generasi = 0;
    std::optional<QString> labelTerakhir; // the last release announced and checked
    std::optional<QString> labelDicek;    // the release whose check is running
    PenerimaKabar penerima;
    Kabar::WaktuUji waktu;
    std::optional<bool> izinUji;
    int percobaan = 0;
};

Keadaan &st()
{
    static Keadaan k;
    return k;
}

// Waits until the reply has news (its status, when `kepala`; bytes to read; its end), or the
// time is up. The coroutine resumes from the event loop, never inside a signal of the reply.
// Copies share one wait (g++ 12 copies an awaiter given as an lvalue).
class TungguBalasan {
public:
    TungguBalasan(QNetworkReply *reply, qint64 batasMs, bool kepala)
        : _d(std::make_shared<Inti>())
    {
        _d->reply = reply;
        _d->batasMs = int(std::clamp<qint64>(batasMs, 0, std::numeric_limits<int>::max()));
        _d->kepala = kepala;
    }

    bool await_ready() const noexcept
    {
        const QNetworkReply *r = _d->reply;
        return !r || r->isFinished() || r->bytesAvailable() > 0 ||
               (_d->kepala && r->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
    }
    void await_suspend(std::coroutine_handle<> h)
    {
        Inti *d = _d.get();
        d->h = h;
        QNetworkReply *r = d->reply;
        QTimer *t = &d->timer;
        const auto bangun = [d] { d->bangun(); };
        d->c = {
            QObject::connect(r, &QNetworkReply::metaDataChanged, t, bangun),
            QObject::connect(r, &QIODevice::readyRead, t, bangun),
            QObject::connect(r, &QNetworkReply::finished, t, bangun),
            QObject::connect(r, &QObject::destroyed, t, bangun),
            QObject::connect(t, &QTimer::timeout, t,
                             [d] {
                                 d->habis = true;
                                 d->bangun();
                             }),
        };
        t->setSingleShot(true);
        t->start(d->batasMs);
    }
    // False when the time ran out.
    bool await_resume() const noexcept { return !_d->habis; }

private:
    struct Inti {
        QPointer<QNetworkReply> reply;
        int batasMs = 0;
        bool kepala = false;
        bool habis = false;
        std::coroutine_handle<> h;
        QTimer timer;
        std::array<QMetaObject::Connection, 5> c;

        void bangun()
        {
            if (!h)
                return;
            timer.stop();
            for (QMetaObject::Connection &k : c)
                QObject::disconnect(k);
            const std::coroutine_handle<> lanjut = std::exchange(h, {});
            if (QCoreApplication *app = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    app, [lanjut] { lanjut.resume(); }, Qt::QueuedConnection);
            else
                lanjut.resume();
        }
    };
    std::shared_ptr<Inti> _d;
};

// Closes a connection: aborts it when still running and lets it go.
struct TutupKlien {
    void operator()(QNetworkReply *r) const
    {
        if (st().klien == r)
            st().klien = nullptr;
        if (!r->isFinished())
            r->abort();
        r->deleteLater();
    }
};

// A receiver started without waiting; the copy of the function lives as long as its task.
QCoro::Task<void> jalankan(std::function<QCoro::Task<void>(UserSession)> f, UserSession sesi)
{
    try {
        co_await f(std::move(sesi));
    } catch (...) {
    }
}

QCoro::Task<void> jalankanTim(std::function<QCoro::Task<void>(UserSession, boost::json::object)> f, UserSession sesi,
                              boost::json::object o)
{
    try {
        co_await f(std::move(sesi), std::move(o));
    } catch (...) {
    }
}

QCoro::Task<void> keadaan(std::shared_ptr<const UserSession> sesi, boost::json::object o);
QCoro::Task<void> sambung(quint64 generasi, int percobaan);

void jadwalkan(quint64 generasi, int percobaanBerikut, int jedaMs)
{
    Keadaan &k = st();
    delete std::exchange(k.timer, nullptr);
    const std::function<int(int)> skala = k.waktu.jeda;
    const int ms = skala ? skala(jedaMs) : jedaMs;
    auto *t = new QTimer;
    t->setSingleShot(true);
    QObject::connect(t, &QTimer::timeout, t, [t, generasi, percobaanBerikut] {
        Keadaan &k2 = st();
        if (k2.timer == t)
            k2.timer = nullptr;
        t->deleteLater();
        sambung(generasi, percobaanBerikut);
    });
    k.timer = t;
    t->start(std::max(0, ms));
}

// One event: its data must be a JSON object, whatever the name. The synchronous receivers may
// throw; that ends the connection.
void terima(const std::shared_ptr<const UserSession> &sesi, const PeristiwaKabar &e)
{
    std::optional<boost::json::object> o =
        json::uraiObjek(std::string_view(e.data.constData(), static_cast<std::size_t>(e.data.size())));
    if (!o)
        return;
    const PenerimaKabar &p = st().penerima;
    if (e.nama == u"tim") {
        if (p.tim)
            jalankanTim(p.tim, *sesi, std::move(*o));
    } else if (e.nama == u"keadaan") {
        keadaan(sesi, std::move(*o));
    } else if (e.nama == u"chat") {
        const auto f = p.chatTerima; // a copy: the receiver may replace the receivers
        if (f)
            f(*o);
    } else if (e.nama == u"hadir") {
        const auto f = p.chatHadir;
        if (f)
            f(*o);
    } else if (e.nama == u"alarm") {
        const auto f = p.alarm;
        if (f)
            f(*sesi);
    }
}

QCoro::Task<void> keadaan(std::shared_ptr<const UserSession> sesi, boost::json::object o)
{
    try {
        const QString stempel = json::teksNilai(o.if_contains("peran")).value_or(QString());
        const PenerimaKabar p = st().penerima;
        if (p.tungguMuatPeran)
            co_await p.tungguMuatPeran();
        if (st().sesi != sesi)
            co_return;
        if (p.stempelPeranAktif && p.muatPeran && stempel != p.stempelPeranAktif())
            co_await p.muatPeran(*sesi);

        const QString versi = json::teksNilai(o.if_contains("versi")).value_or(QString());
        const int build = updater::nomorBuild(o.if_contains("build"));
        if (versi.isEmpty())
            co_return;
        const QString label = versi + u'+' + QString::number(build);
        if (st().labelTerakhir == label || st().labelDicek == label)
            co_return;
        if (!updater::lebihBaru({versi, build}, Updater::versiSekarang()))
            co_return;
        st().labelDicek = label;
        std::optional<InfoUpdate> hasil;
        bool berhasil = false;
        try {
            const Updater updater;
            hasil = co_await updater.cek();
            berhasil = true;
        } catch (...) {
        }
        if (st().labelDicek == label)
            st().labelDicek.reset();
        if (!berhasil)
            co_return; // not recorded: the next announcement checks again
        st().labelTerakhir = label;
        if (st().sesi == sesi)
            Kabar::pembaruan = hasil;
    } catch (...) {
        // A receiver's failure stays here; the stream goes on.
    }
}

bool statusAda(const QNetworkReply *r)
{
    return r->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

// One connection attempt of generation `generasi`, after `percobaan` failed attempts.
QCoro::Task<void> sambung(quint64 generasi, int percobaan)
{
    Keadaan &k = st();
    if (!k.sesi || generasi != k.generasi)
        co_return;
    const std::shared_ptr<const UserSession> sesi = k.sesi;
    const Kabar::WaktuUji waktu = k.waktu;
    ++k.percobaan;
    struct Hitung {
        ~Hitung() { --st().percobaan; }
    } hitung;

    QNetworkRequest req(pendamping::url(QStringLiteral("api/kabar"), *sesi));
    req.setRawHeader("Authorization", "Bearer " + sesi->token.toUtf8());
    req.setRawHeader("Accept", "text/event-stream");
    req.setRawHeader("Cache-Control", "no-cache");
    req.setRawHeader("Accept-Encoding", "identity");
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    req.setTransferTimeout(0); // our own limits bound the headers and every silence
    QNetworkReply *reply = http::jaringan().get(req);
    std::unique_ptr<QNetworkReply, TutupKlien> klien(reply);
    k.klien = reply;
    const auto masihBerlaku = [generasi] { return generasi == st().generasi; };

    // The status and headers, within their limit.
    const QDeadlineTimer tenggatKepala(waktu.batasHeaderMs);
    while (!reply->isFinished() && !statusAda(reply)) {
        TungguBalasan tunggu(reply, tenggatKepala.remainingTime(), true);
        const bool tepat = co_await tunggu;
        if (!masihBerlaku())
            co_return;
        if (!tepat)
            break;
    }
    const int status = statusAda(reply) ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    if (status == 404)
        co_return; // stopped until the next mulai(); the session stays

    bool diterima = false;
    if (status == 200) {
        diterima = true;
        Kabar::tersambung = true;
        if (!masihBerlaku())
            co_return; // an observer stopped the stream
        {
            const PenerimaKabar &p = st().penerima;
            if (p.segarkanCatatan)
                jalankan(p.segarkanCatatan, *sesi);
            if (p.chatMuatRingkas)
                jalankan(p.chatMuatRingkas, *sesi);
        }
        PenguraiKabar pengurai;
        const std::function<qint64()> jam = waktu.jam ? waktu.jam : [] {
            return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count());
        };
        qint64 akhirSunyi = tambahAman(jam(), waktu.batasSunyiMs);
        for (;;) {
            bool lanjut = true;
            try {
                while (lanjut && reply->bytesAvailable() > 0) {
                    pengurai.tambah(reply->read(potonganBaca));
                    std::optional<PeristiwaKabar> e;
                    while (pengurai.langkah(e)) {
                        if (!masihBerlaku())
                            co_return;
                        akhirSunyi = tambahAman(jam(), waktu.batasSunyiMs);
                        if (e)
                            terima(sesi, *e);
                    }
                    lanjut = pengurai.galat() == PenguraiKabar::Galat::Tidak;
                }
            } catch (...) {
                lanjut = false; // a synchronous receiver failed
            }
            if (!masihBerlaku())
                co_return;
            if (!lanjut || reply->isFinished())
                break; // data lines without their empty line are dropped with the parser
            const qint64 sisaSunyi = kurangAman(akhirSunyi, jam());
            if (sisaSunyi <= 0)
                break; // silent for too long
            TungguBalasan tunggu(reply, sisaSunyi, false);
            co_await tunggu; // news, or the time ran out: the next turn looks at the clock
            if (!masihBerlaku())
                co_return;
        }
    }

    klien.reset();
    if (!masihBerlaku())
        co_return;
    Kabar::tersambung = false;
    if (!masihBerlaku())
        co_return;
    jadwalkan(generasi, diterima ? 0 : percobaan + 1, Kabar::jedaSambungUlang(percobaan, diterima));
}

} // namespace

void Kabar::mulai(const UserSession &sesi)
{
    if (!diizinkan())
        return;
    berhenti();
    Keadaan &k = st();
    k.sesi = std::make_shared<const UserSession>(sesi);
    sambung(k.generasi, 0);
}

void Kabar::berhenti()
{
    Keadaan &k = st();
    ++k.generasi;
    k.sesi.reset();
    delete std::exchange(k.timer, nullptr);
    if (QNetworkReply *r = k.klien) {
        k.klien = nullptr;
        r->abort(); // the attempt wakes, sees the new generation and ends
    }
    tersambung = false;
}

bool Kabar::diizinkan()
{
    const Keadaan &k = st();
    if (k.izinUji)
        return *k.izinUji;
    static const bool dariLingkungan = !qEnvironmentVariableIsSet("QT_QTESTLIB_RUNNING");
    return dariLingkungan;
}

void Kabar::aturPenerima(PenerimaKabar penerima)
{
    st().penerima = std::move(penerima);
}

int Kabar::jedaSambungUlang(int percobaan, bool sudahTersambung)
{
    if (sudahTersambung)
        return 2000;
    const int n = std::clamp(percobaan, 0, 4);
    return std::min(5 * (1 << n), 60) * 1000;
}

void Kabar::aturWaktuUntukUji(WaktuUji waktu)
{
    st().waktu = std::move(waktu);
}

void Kabar::izinkanUntukUji(std::optional<bool> izin)
{
    st().izinUji = izin;
}

int Kabar::percobaanBerjalan()
{
    return st().percobaan;
}

void Kabar::pulihkanUntukUji()
{
    berhenti();
    Keadaan &k = st();
    k.penerima = {};
    k.waktu = {};
    k.labelTerakhir.reset();
    k.labelDicek.reset();
    pembaruan = std::nullopt;
}

} // namespace lotwise
