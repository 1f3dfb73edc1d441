#pragma once

#include <QByteArray>
#include <QProperty>
#include <QString>

#include <QCoroTask>

#include <boost/json.hpp>

#include <functional>
#include <optional>

#include "services/auth_service.h"
#include "services/updater.h"

namespace lotwise {

// One event of the companion server's stream.
struct PeristiwaKabar {
    QString nama;    // "message" when no "event:" line came
    QByteArray data; // the data lines (UTF-8) joined with "\n"
};

// Cuts a server-sent event stream into events. Lines end with LF, CRLF or CR, also when a
// line (or a CR and its LF) is split between chunks. "event:" sets the name (trimmed), "data:"
// adds a data line (leading white space and byte-order marks removed), an empty line ends the
// event (handed out when it had data lines) and resets the name to "message"; every other line
// is ignored. Memory stays bounded: a line longer than batasBaris, an event whose data passes
// batasData, or a line that is not UTF-8 breaks the stream (galat()), after which nothing more
// is read.
class PenguraiKabar {
public:
    static constexpr qsizetype batasBaris = 1 << 20; // bytes in one line, its end not counted
    static constexpr qsizetype batasData = 1 << 20;  // bytes of one event's joined data

    enum class Galat { Tidak, BarisTerlaluPanjang, DataTerlaluBesar, BukanUtf8 };

    // Adds received bytes (any size; the client passes at most 64 KiB at a time).
    void tambah(QByteArrayView potongan);
    // Takes the next complete line of what was added: true when a line was taken (and then
    // `peristiwa` holds the event it completed, or nothing), false when no complete line is
    // left or the stream is broken.
    bool langkah(std::optional<PeristiwaKabar> &peristiwa);
    Galat galat() const { return _galat; }
    // Bytes held back: the line not yet ended and the data of the event so far.
    qsizetype tertahan() const { return _buf.size() - _pos + _data.size(); }

private:
    bool _olah(QByteArrayView baris, std::optional<PeristiwaKabar> &peristiwa);

    QByteArray _buf;
    qsizetype _pos = 0;     // start of the line not yet taken
    qsizetype _cari = 0;    // where the search for its end goes on
    bool _lewatiLf = false; // the last line ended with CR as the last byte seen
    QString _nama;          // empty reads as "message"
    QByteArray _data;
    bool _adaData = false;
    Galat _galat = Galat::Tidak;
};

// Where the stream's events go. Every receiver is optional: an absent one ignores its events.
// Each receiver is called through a copy of its function, so a coroutine lambda stays alive
// until its task ends even when aturPenerima() replaces the receivers meanwhile.
struct PenerimaKabar {
    // Started without waiting; their failures stay with them.
    std::function<QCoro::Task<void>(UserSession, boost::json::object)> tim; // "tim": one follow-up note
    std::function<QCoro::Task<void>(UserSession)> segarkanCatatan;          // on every accepted connection
    std::function<QCoro::Task<void>(UserSession)> chatMuatRingkas;          // on every accepted connection

    // Synchronous, inside the read loop: an exception ends the connection (reconnect after 2 s).
    std::function<void(const boost::json::object &)> chatTerima; // "chat": one chat message
    std::function<void(const boost::json::object &)> chatHadir;  // "hadir": a user's presence
    std::function<void(const UserSession &)> alarm;              // "alarm": starts a team-alarm refresh

    // The role settings, for "keadaan" (used only when both stempelPeranAktif and muatPeran are set):
    std::function<QString()> stempelPeranAktif;         // `diubah` of the active role settings
    std::function<QCoro::Task<void>()> tungguMuatPeran; // completes once no load is in flight
    std::function<QCoro::Task<void>(UserSession)> muatPeran;
};

// The live event stream of the companion server (GET <companion>/api/kabar/<COMPANY>), kept open
// while a user is signed in. All its state belongs to the process; everything runs on the UI
// thread. A failed or ended connection is tried again after jedaSambungUlang(); an answer 404
// stops it until the next mulai(). Nothing is ever shown to the user.
class Kabar {
public:
    Kabar() = delete;

    // When diizinkan(): stops any running stream, keeps the session and starts connecting.
    static void mulai(const UserSession &sesi);
    // Forgets the session, cancels a pending reconnect, aborts the connection in flight and
    // sets tersambung to false. Whatever was running ends quietly at its next step.
    static void berhenti();

    // True from the moment a connection is accepted (HTTP 200) until it ends or the stream stops.
    static QProperty<bool> tersambung;
    // A newer release announced by a "keadaan" event, as the update check found it.
    static QProperty<std::optional<InfoUpdate>> pembaruan;

    // False in a QtTest program (QtTest sets QT_QTESTLIB_RUNNING=1 in the environment before the
    // first test function runs), true otherwise; fixed at its first use. While false, mulai()
    // does nothing. QT_QPA_PLATFORM says nothing here: the app itself may run offscreen.
    static bool diizinkan();

    static void aturPenerima(PenerimaKabar penerima);

    // The delay before the next attempt, in ms: 2 s after a connection that had been accepted,
    // else 5 s × 2^min(percobaan, 4), at most 60 s (5, 10, 20, 40, 60, 60, ... s); percobaan
    // counts the failed attempts before this one (0 for the first).
    static int jedaSambungUlang(int percobaan, bool sudahTersambung);

    // For tests.
    struct WaktuUji {
        int batasHeaderMs = 20'000; // for the answer's status and headers
        int batasSunyiMs = 70'000;  // between one line and the next
        // Given each reconnect delay in ms as jedaSambungUlang() gives it, the timer's actual
        // interval; absent: the delay itself.
        std::function<int(int)> jeda;
        // The clock the silence is measured by, in ms from any fixed start; absent: the
        // monotonic clock. A wait that runs out is checked against it before the stream ends.
        std::function<qint64()> jam;
    };
    static void aturWaktuUntukUji(WaktuUji waktu);
    static void izinkanUntukUji(std::optional<bool> izin); // nothing: the environment decides
    static int percobaanBerjalan();                        // connection attempts not yet ended
    // Stops the stream and forgets the receivers, the timings, the last announced release
    // and pembaruan.
    static void pulihkanUntukUji();
};

} // namespace lotwise
