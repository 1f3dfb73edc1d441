#pragma once

// Today's tasks of the cashier and the mortgage administrator: one item (LangkahTugas) per
// question about a sale, booking, contract or mortgage file, gathered into a session
// (SesiOnboarding) that the onboarding dialog walks through. The texts and the rules are here;
// the forms that fill an item at once belong to their areas and reach the builders through the
// hooks of AksiIsiTugas (set by the screens at start-up).

#include <QColor>
#include <QDate>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "models/bayar.h"
#include "models/beranda.h"
#include "models/booking.h"
#include "models/kontrak.h"
#include "models/master.h"
#include "models/proses_kpr.h"
#include "services/auth_service.h"
#include "services/peran.h"

class QWidget;

namespace lotwise {

class KaveraApi;

// One info line under an item's title: a Material icon name and its text.
struct InfoLangkah {
    QString ikon; // "home_outlined", "person_outline", "phone_outlined", "description_outlined", "account_balance"
    QString teks;
    bool operator==(const InfoLangkah &) const = default;
};

// One item of a session. Built once, never changed.
struct LangkahTugas {
    QString bagian; // section label; the dialog groups by it
    QString kunci;  // key of its follow-up notes
    QString grup;   // kind of its follow-up notes
    QString judul;
    QString pertanyaan;
    QString keterangan;
    QList<InfoLangkah> rincian;
    QStringList pilihanAlasan;
    QString petunjukIsi;

    // The view shown for filling now, given the answer callback (called once per saved change).
    std::function<QWidget *(std::function<void(const QString &)> jawab)> panelIsi;
    // Opens the real form over `konteks` and gives the answer text, or nothing.
    std::function<QCoro::Task<std::optional<QString>>(QWidget *konteks)> isiSekarang;
    // Called with the answer after the dialog has recorded it.
    std::function<QCoro::Task<void>(QString jawaban)> saatDijawab;

    bool bolehIsi() const { return static_cast<bool>(panelIsi) || static_cast<bool>(isiSekarang); }
};

// One session of today's items.
struct SesiOnboarding {
    QString judul; // "Tugas Kasir" or "Tindak Lanjut KPR"
    QString ikon;  // Material icon name
    QColor warna;
    QString pembuka;
    QList<std::pair<QString, QString>> tanyaBagian; // section label → its question, in order
    std::optional<QString> sudahOleh;
    QList<LangkahTugas> langkah;
    std::function<QCoro::Task<void>()> saatSelesai;
    // The day the session was built for: every tick it makes is for this day only.
    QDate hari;

    // The question of a section, or nothing.
    std::optional<QString> tanya(const QString &bagian) const;
};

// The forms an item opens when it is filled at once. Each belongs to its area; the screens set
// them at start-up. A hook that is not set leaves its items without a fill-now action.
struct AksiIsiTugas {
    // The sales form for one new sale of the project, as a content page whose back link reads
    // "Kembali ke onboarding"; completes when that page is closed.
    std::function<QCoro::Task<void>(QWidget *konteks, UserSession session, QString proyekId)> penjualan;
    // The contract preview of a booking ready for a contract; true when the contract was made.
    std::function<QCoro::Task<bool>(QWidget *konteks, BookingSiapKontrak booking, std::shared_ptr<KaveraApi> api,
                                    QString proyekId)>
        kontrak;
    // The booking-fee receipt form; true when saved.
    std::function<QCoro::Task<bool>(QWidget *konteks, BookingRingkas booking, std::shared_ptr<KaveraApi> api)>
        bookingFee;
    // The payment form of a contract; true when a payment was saved.
    std::function<QCoro::Task<bool>(QWidget *konteks, KontrakBayar kontrak, std::shared_ptr<KaveraApi> api,
                                    Proyek proyek)>
        bayar;
    // The bank form of a mortgage file; true when saved.
    std::function<QCoro::Task<bool>(QWidget *konteks, ProsesKpr proses, std::shared_ptr<KaveraApi> api)> bank;
    // The mortgage detail view (the fill-now panel of the late, signing and unstarted groups).
    std::function<QWidget *(UserSession session, ProsesKpr proses, std::function<void(const QString &)> saatBerubah)>
        rincianKpr;
    // A plain notice with one "Oke" button; completes when it is closed.
    std::function<QCoro::Task<void>(QWidget *konteks, QString judul, QString teks)> pemberitahuan;
    // Watches the view that asked for a fill: the test it gives stays true while that view lives
    // (a fill whose view went away during a look-up gives no answer). Unset: a view that was given
    // counts as alive.
    std::function<std::function<bool()>(QWidget *konteks)> pantau;
};

namespace langkah_tugas {

void aturAksiIsi(AksiIsiTugas aksi);
const AksiIsiTugas &aksiIsi();

// The cashier session (asynchronous: the sales question reads the day's ticks). `peran` gives
// the icon and colour; `semua` keeps items already answered today (the IT demo).
QCoro::Task<SesiOnboarding> sesiKasir(QList<JadwalUm> jadwalUm, Peran peran, Proyek proyek, RingkasanBeranda ringkasan,
                                      UserSession session, QList<BookingSiapKontrak> siapKontrak, bool semua = false);
// The mortgage session.
SesiOnboarding sesiKpr(UserSession session, QList<ProsesKpr> prosesKpr, bool semua = false);

// The unit line: block and title-cased cluster, empty parts left out, joined by " · ".
QString barisUnit(const QString &blok, const QString &cluster);
// "hari ini", or "<k> hari lalu".
QString kapan(const QDate &jatuhTempo, const QDate &hariIni);

} // namespace langkah_tugas

} // namespace lotwise
