#pragma once

#include <QDateTime>
#include <QList>
#include <QProperty>
#include <QString>

#include <QCoroTask>

#include <boost/json.hpp>

#include <functional>
#include <optional>
#include <utility>

#include "services/auth_service.h"

namespace lotwise {

// One follow-up note: a tick on an item that cannot move forward today, with its reason, or
// the cancel note that takes such a tick back.
struct CatatanTL {
    QString kunci;   // the item's key, formed by the caller
    QString grup;    // which follow-up: "telat", "belum", "akad", "bank", or the caller's own word
    QString alasan;  // trimmed; empty in a cancel note
    QDateTime waktu; // local time; the server's time once the server confirmed the note
    QString oleh;    // the author's display name
    QString user;    // the author's user name, lower case
    bool batal = false;
    QString proyek;        // as the server returns it; empty for notes made here
    bool isi = false;      // the caller's mark, kept and sent as it is
    bool tertunda = false; // not yet accepted by the server; never written into JSON

    // "kunci", "grup", "alasan", "waktu" (local, no zone, with milliseconds), "oleh", "user",
    // "batal", "proyek", and "isi": true only when the mark is set.
    boost::json::object toJson() const;
    // Nothing unless the value is an object with a readable "waktu" and a non-empty "kunci".
    // Text fields take the text form of whatever is there, "user" lower-cased, "batal" and "isi"
    // true only for JSON true.
    static std::optional<CatatanTL> dariJson(const boost::json::value &v, bool tertunda = false);

    CatatanTL terkirim() const; // a copy, no longer pending
    // The note's identity across this machine, the server and the event stream: kunci, grup,
    // user, batal and the instant of waktu.
    bool sama(const CatatanTL &lain) const;
    // Made by a colleague: a user name that is not the session's.
    bool bukanMilik(const UserSession &session) const;

    bool operator==(const CatatanTL &) const = default;
};

// The key of a project's sales follow-up: "penjualan-<project id>".
QString kunciPenjualan(const QString &idProyek);
// A user or author name as shown: lower case, each piece between single blanks starting with
// a capital.
QString judulNama(const QString &nama);

// Names with a count each, in the order they were first counted.
using HitungOleh = QList<std::pair<QString, int>>;
// "Budi Santoso (2), Ani": each name through judulNama, its count when above 1.
QString daftarOleh(const HitungOleh &hitung);

// The follow-up notes of the signed-in company, shared with every colleague through the
// companion server (/api/tim/<CO>), cached in the preferences store and queued there while the
// server cannot be reached. Static; everything runs on the UI thread and nothing ever fails
// or shows a message.
class TindakLanjutStore {
public:
    TindakLanjutStore() = delete;

    // Binds the store to the session's company and user (once: again for the same owner does
    // nothing), reads the cached notes and the send queue, then starts a refresh.
    static QCoro::Task<void> muat(UserSession session);
    // Sends the queue, then takes the company's notes of the last 30 days from the server. Only
    // for the owner's session; while a refresh runs, every call shares it.
    static QCoro::Task<void> segarkan(UserSession session);
    // Records a tick (or a cancel note): shown at once, saved, sent once. Completes after that
    // first attempt, whatever its outcome. Loads the store first when it is bound to another owner.
    static QCoro::Task<void> catat(UserSession session, QString kunci, QString grup, QString alasan, bool isi = false);
    static QCoro::Task<void> batal(UserSession session, QString kunci, QString grup);
    // One note pushed by the event stream; ignored unless the store is the session's.
    static QCoro::Task<void> terima(UserSession session, boost::json::object data);

    // Today's tick of the item, unless the day's latest note on it is a cancel note.
    static std::optional<CatatanTL> hariIni(const QString &kunci, const QString &grup);
    // hariIni of many items at once, in their order, from one pass over the notes: a long list
    // (a report section of thousands of duties) reads its ticks without scanning every note once
    // per item.
    static QList<std::optional<CatatanTL>> hariIniBanyak(const QList<std::pair<QString, QString>> &item);
    // The latest tick of the item on any day.
    static std::optional<CatatanTL> terakhir(const QString &kunci, const QString &grup);
    // For each (kunci, grup) item ticked today by a colleague: that colleague's name and how
    // many of the items they ticked.
    static HitungOleh olehTim(const UserSession &session, const QList<std::pair<QString, QString>> &item);

    // Raised by one on every saved change of the notes; views that show ticks rebuild on it.
    static QProperty<int> revisi;

    // Every note held, sent and pending, in the order they were added.
    static QList<CatatanTL> semua();

    // The preference keys (company code and user name as the session holds them).
    static QString _kunciTerkirim(const QString &company);
    static QString _kunciAntre(const QString &company, const QString &user);
    static QString _kunciLama(const QString &company, const QString &user);

    // For tests: the clock (by default the day clock of utils/jam), the time limit of each
    // request (ms), and a store with no owner (the preference entries stay). A running refresh
    // is forgotten, not stopped.
    static void aturJamUji(std::function<QDateTime()> jam);
    static void aturBatasUji(int ms);
    static void pulihkanUntukUji();
};

} // namespace lotwise
