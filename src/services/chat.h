#pragma once

// The staff chat: its wire records and the one process-wide store of the chat's state. The
// store talks to the companion server's chat service (/api/chat/<COMPANY>) with three requests
// (the summary of all rooms, a page of one room, a send) and is fed by the event stream ("chat",
// "hadir", and a summary on every connection), by the chat panel and by the shell. Views rebuild
// when `revisi` changes. Everything runs on the UI thread.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QProperty>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <boost/json.hpp>

#include <optional>

#include "services/auth_service.h"

namespace lotwise {

// A reference to a back-office record shared into the chat (only "booking" opens anything).
// Nothing of the record is sent but these texts.
struct LampiranChat {
    QString jenis;  // kind: "booking"
    QString id;     // the record's id
    QString judul;  // title line
    QString sub;    // second line, may be empty
    QString proyek; // project id, may be empty

    // {"jenis", "id", "judul", "sub", "proyek"}, in this order, every value a string.
    boost::json::object toJson() const;
    // The same keys, each read as text (missing or null is empty; anything else by its text
    // form, trimmed), each held to a bounded length.
    static LampiranChat fromJson(const boost::json::object &o);

    bool operator==(const LampiranChat &) const = default;
};

// The send state of a message.
enum class StatusPesan { terkirim, mengirim, gagal };

// One user of the company as the chat server lists them.
struct PenggunaChat {
    QString id;           // employee id
    QString nama;         // display name
    QString jabatan;      // job title
    bool aplikasi = true; // has used the application: false only for the JSON value false

    static PenggunaChat fromJson(const boost::json::object &o);
    bool operator==(const PenggunaChat &) const = default;
};

// One message.
struct PesanChat {
    QString id;                     // the server's id; "tmp-<micros>-<n>" while a send is pending
    QString ruang;                  // room name
    QString teks;                   // may be empty when there is an attachment
    std::optional<QDateTime> waktu; // local time; none when the server's text does not parse
    QString oleh;                   // sender's display name
    QString user;                   // sender's user name, lower case
    QString kry;                    // sender's employee id
    QString jabatan;                // sender's job title
    std::optional<LampiranChat> lampiran;
    StatusPesan status = StatusPesan::terkirim;
    // The client key of the send that made it, echoed by the server ("klien"); a pending or failed
    // message holds its own key. It matches a stored message to the send it came from, so that a
    // send whose answer was lost is never shown, or sent, twice.
    QString klien;
    // Why a failed send failed, when the server said (its refusal text, plain); else empty.
    QString galat;

    // Reads "id", "ruang", "teks", "oleh", "kry", "jabatan", "klien" as text, "user" as text
    // lower-cased, "waktu" as an ISO 8601 date-time (a space for the T; with a zone converted to
    // local time, without one taken as local time), "lampiran" only when it is an object. Every
    // text is held to a bounded length (a cut never splits a character); status terkirim.
    static PesanChat fromJson(const boost::json::object &o);
    // A copy with another status.
    PesanChat dengan(StatusPesan s) const;

    bool operator==(const PesanChat &) const = default;
};

// The text cut to at most `maks` UTF-16 units at a boundary between whole characters (an emoji
// sequence or a letter with its marks is never split); unchanged when it fits.
QString potongUtuh(const QString &teks, qsizetype maks);

// The private room of two employees: "dm-<a>--<b>", the smaller id (as text) first.
QString ruangPribadi(const QString &a, const QString &b);

// The summary answer as read. A list that is present but is not a list ends the reading there:
// it and every later part are none (`utuh` false); a missing list reads as empty.
struct RingkasanChat {
    struct Ruang {
        QString ruang;
        std::optional<PesanChat> terakhir;
        int belum = 0; // held to 0 .. ChatStore::kMaksBelum
    };
    QString saya;
    std::optional<QList<PenggunaChat>> pengguna;
    std::optional<QStringList> online;
    std::optional<QList<Ruang>> ruang;
    bool utuh = true;

    // Lists are held to their bounds (the first items are kept).
    static RingkasanChat fromJson(const boost::json::object &o);
};

// A page answer as read: the messages oldest first (at most ChatStore::kMaksHalaman), and whether
// the server holds older ones.
struct HalamanChat {
    QList<PesanChat> pesan;
    bool lagi = false;

    static HalamanChat fromJson(const boost::json::object &o);
};

// The unread count as the summary gives it: a number or a text of digits; anything else is 0;
// held to 0 .. ChatStore::kMaksBelum.
int bacaBelum(const boost::json::value *v);

// The chat's client-side state, one copy per process: a holder with static members only.
class ChatStore {
public:
    ChatStore() = delete;

    // Bounds of what the store keeps.
    static constexpr int kMaksPesanRuang = 1000; // newest messages kept per room
    static constexpr int kMaksHalaman = 1000;    // messages read from one page answer
    static constexpr int kMaksBelum = 9999;      // unread count of one room
    static constexpr int kMaksPengguna = 5000;
    static constexpr int kMaksOnline = 5000;
    static constexpr int kMaksRuangJawaban = 2000; // room objects read from one summary
    static constexpr int kMaksPribadi = 500;       // private rooms listed
    static constexpr int kMaksTeks = 4000;         // characters of a message text kept
    static constexpr int kMaksNama = 200;          // names, titles, attachment texts
    static constexpr int kMaksId = 100;            // ids, client keys, room names
    static constexpr int kMaksBacaKueri = 6000;    // bytes of the read marks' JSON in the summary query
    static constexpr int kBatasKirimTeks = 2000;   // characters a message may have (the server's limit)
    static constexpr int kBatasHalaman = 60;       // messages asked per page

    // The six group rooms every user is shown.
    static const QStringList &ruangGrup();

    // Loads the summary (never fails). The first summary of a session (another token, or none
    // held) resets the store for it and reads its stored read marks.
    static QCoro::Task<void> muatRingkas(UserSession session);
    // Loads the newest page of a room, or with lebihLama the page before the oldest loaded
    // message. Fails with ApiException (the server's refusal text, or "HTTP <status>").
    static QCoro::Task<void> muatPesan(UserSession session, QString ruang, bool lebihLama = false);
    // Sends; true when the server stored the message (never fails). Text of white space only
    // without an attachment sends nothing and gives false.
    static QCoro::Task<bool> kirim(UserSession session, QString ruang, QString teks,
                                   std::optional<LampiranChat> lampiran = std::nullopt);
    // Sends a failed message again under the same client key; false (and nothing sent) when the
    // store holds no failed message of that id.
    static QCoro::Task<bool> ulang(UserSession session, PesanChat pesan);

    // Events of the stream.
    static void terima(const boost::json::object &data); // "chat"
    static void hadir(const boost::json::object &data);  // "hadir"
    // The event stream lost its connection: nobody is known to be online until the next summary.
    static void sambunganPutus();

    // Marks a room read (its unread count 0, its read mark the last message), stored at once.
    // Nothing while the window is inactive.
    static void tandaiDibaca(const QString &ruang);
    // Opens the panel, with a draft attachment and/or at a room when given.
    static void buka(std::optional<LampiranChat> lampiran = std::nullopt, std::optional<QString> ruang = std::nullopt);
    // Empties the store (the stored read marks stay).
    static void reset();
    // Takes the session as every request does first: for another token than the one held (or
    // none) the store is reset for it and its stored read marks are read.
    static void aturSesi(const UserSession &session);

    // Whether the application's window is active (not minimised, not behind another). The UI sets
    // it; while it is false the open room is not marked read: its messages count and are
    // announced. Turning true marks the open room read when the panel is open.
    static void aturJendelaAktif(bool aktif);
    static bool jendelaAktif();

    // Reading the state.
    static QList<PesanChat> pesan(const QString &ruang);
    static bool adaLagi(const QString &ruang);
    static std::optional<PesanChat> terakhir(const QString &ruang);
    static int belum(const QString &ruang);
    // The unread messages of the listed rooms (group rooms and the user's private rooms).
    static int totalBelum();
    static QStringList ruangPribadiSaya(); // most recent first
    static const QList<PenggunaChat> &pengguna();
    static const QSet<QString> &online();
    static std::optional<PenggunaChat> orang(const QString &id);
    static std::optional<QString> lawan(const QString &ruang);
    static QString judul(const QString &ruang);
    static QString saya();
    static bool siap();
    // A room this user may see: a group room, or a private room of which `saya` is one of the two.
    static bool ruangSaya(const QString &ruang);

    // Observable state.
    static QProperty<bool> terbuka;                             // the panel is open
    static QProperty<std::optional<QString>> ruangTerbuka;      // the room shown; none: the room list
    static QProperty<std::optional<LampiranChat>> lampiranDraf; // waiting to be shared
    static QProperty<std::optional<PesanChat>> masuk;           // the latest message to announce
    static QProperty<int> revisi;                               // +1 after every change

    // The preference key of a session's read marks.
    static QString kunciBaca(const UserSession &session);
    // The read marks held now (tests).
    static QHash<QString, QString> bacaSaatIni();

    // For tests: a shorter time limit per request (ms), and back to 20 s.
    static void aturBatasUji(int ms);
    static void pulihkanBatas();
};

} // namespace lotwise
