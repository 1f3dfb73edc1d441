#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "models/beranda.h"
#include "models/kontrak.h"
#include "models/legalitas.h"
#include "models/proses_kpr.h"
#include "utils/hasil_bersama.h"

namespace lotwise {

class KaveraApi;

// The home screen's data of a project, fetched at most once per company, project and day and
// shared by every screen that asks within that day. The memo lives for the whole run; saves
// that change the data forget their project's entry, and the end of a session empties it. A
// fetch that fails is never kept (and removes only its own entry: a newer fetch under the same
// key stays). The day is the clock of utils/jam.
class BerandaData {
public:
    BerandaData() = delete;

    // The bookings summary: the project's bookings of the last year (awalSetahun … today).
    static HasilBersama<RingkasanBeranda> ringkasan(const KaveraApi &api, const QString &proyekId);
    // The down payments due around today of the summary's adaUm bookings (four requests at a
    // time; a booking whose detail fails is left out), sorted by due date.
    static HasilBersama<QList<JadwalUm>> jadwalUm(const KaveraApi &api, const QString &proyekId);
    static HasilBersama<QList<ProsesKpr>> kpr(const KaveraApi &api, const QString &proyekId);
    static HasilBersama<QList<BookingSiapKontrak>> siapKontrak(const KaveraApi &api, const QString &proyekId);
    static HasilBersama<RingkasLegal> legal(const KaveraApi &api, const QString &proyekId);

    // Forgets today's data of the project (after a save that changes it: a sale, a cancellation).
    static void lupakan(const KaveraApi &api, const QString &proyekId);
    // Forgets everything (at sign-out and when the session ends).
    static void bersihkan();

    // How many fetches of each table were started (tests: "two screens cause one request").
    struct Hitung {
        int ringkasan = 0, jadwalUm = 0, kpr = 0, siapKontrak = 0, legal = 0;
    };
    static Hitung hitungUji();

protected:
    // The memo key: "<company>|<project id>|<yyyy-mm-dd>" of today (local date, utils/jam).
    static QString _k(const KaveraApi &api, const QString &proyekId);

    // For tests: the keys held by the five tables (a key once per table that holds it), and an
    // answered empty summary planted under a key of the summary table.
    static QStringList _kunciUji();
    static void _tanamUji(const QString &kunci);
};

} // namespace lotwise
