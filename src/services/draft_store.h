#pragma once

#include "models/penjualan.h"

#include <boost/json/object.hpp>

#include <QDateTime>
#include <QList>
#include <QProperty>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <chrono>
#include <optional>
#include <stdexcept>

namespace lotwise {

struct UserSession;

// A save or removal of drafts that could not be written. `message` is the text shown to the
// user; `sebab` says what failed, for the log.
class DraftException : public std::runtime_error {
public:
    explicit DraftException(QString sebab_);
    QString message;
    QString sebab;
};

// One stored draft as the draft list shows it.
struct Draf {
    QString id;
    QDateTime dibuat;
    QDateTime diubah;
    boost::json::object data; // the sale's draft form (PenjualanInput::toJson)

    // The failure message of the last sending attempt, or nothing.
    std::optional<QString> gagal() const;
    // "<block> · <cluster>" of the chosen unit, "" when none is chosen.
    QString unit() const;
    // The customer's name, trimmed.
    QString nama() const;
    // The chosen project's name, "" when none is chosen.
    QString proyek() const;
    // A new sale input rebuilt from the draft under its id.
    PenjualanInput toInput() const;
};

// The drafts of the sales-entry form, kept per company and user in "drafts.json" in the data
// folder: {"<company>|<user>": {"<draft id>": {"dibuat", "diubah", "data"}}}. The store holds
// nothing in memory: list() reads the file, simpan() and hapus() read, change and write it
// inside one job of the write queue (_serial), so that two writes never lose each other's
// changes. Other owners' entries are never touched.
//
// A "drafts.json" that exists but cannot be read or decoded is moved aside, to
// "drafts.json.rusak-<yyyyMMdd-HHmmss>" (with "-2", "-3", ... when that name is taken), before
// the next write replaces it, so that what it held can still be recovered by hand. When it
// cannot be moved (the rename fails), it is left alone and the drafts go on in "drafts-2.json"
// (then "drafts-3.json", ... up to "drafts-5.json", should that one be damaged and stuck too):
// the store uses the first of these files that exists and reads, else the first free name.
class DraftStore {
public:
    explicit DraftStore(const UserSession &sesi);

    // The owner's drafts, the most recently stored first. Entries that are not objects, or
    // whose data is not an object, are skipped.
    QList<Draf> list() const;

    // Stores the form's inputs: a sent input (status success) loses its draft; an input worth
    // keeping (not isEmpty()) is stored under its draft id, keeping its first "dibuat" and its
    // place; an emptied input loses its draft, so that cleared data does not come back; an
    // input that edits an existing booking (bookId set) is never stored and loses any draft
    // under its id, since a draft reopens as a new sale. Gives the number of inputs stored.
    // The inputs are read before this returns: the caller need not keep them alive.
    // Throws DraftException when the file cannot be written; the old file then stays.
    QCoro::Task<int> simpan(const QList<const PenjualanInput *> &inputs) const;
    QCoro::Task<int> simpan(const QList<PenjualanInput> &inputs) const;

    // Removes those drafts of the owner (ids not stored are ignored; the file is still
    // written). Throws DraftException when the file cannot be written.
    QCoro::Task<void> hapus(QStringList ids) const;

    // A notice for the user that a save met without failing: the damaged draft file could not be
    // moved aside and the drafts now go to another file. Given once in the life of the process
    // (empty afterwards, and until it happens); the screen that saved shows it.
    static QString ambilPemberitahuan();

    // Process-wide count of completed writes of the draft file, 0 at start; screens watch it
    // (bindableRevisi().addNotifier / onValueChanged) to refresh draft counts and lists.
    static int revisi();
    static QBindable<int> bindableRevisi();

    // "<company>|<user>".
    const QString &pemilik() const { return _pemilik; }

    // A moment as the file writes it: local "yyyy-MM-ddTHH:mm:ss.zzz", followed by three more
    // digits of microseconds when those are not zero.
    static QString _teksWaktu(std::chrono::system_clock::time_point waktu);

private:
    QString _pemilik;
};

} // namespace lotwise
