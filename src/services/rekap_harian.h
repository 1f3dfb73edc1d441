#pragma once

// The end-of-day recap's reads and the cashier's corrections kept on this machine.
//
//   QList<BarisRekap> baris = co_await muatRekapHarian(api, proyek.id, hari);
//   UbahanRekap ubahan(session.company);           // reads "rekap_harian.ubah.<company>"
//   const BarisRekap tampil = ubahan.terapkan(proyek.id, baris.front());
//   ubahan.simpan(proyek.id, asli, isian);             // stores only what differs from Kavera

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "models/booking.h"
#include "models/master.h"
#include "models/rekap_harian.h"
#include "services/auth_service.h"

namespace lotwise {

class KaveraApi;

// The recap of one project's day: the booking fees, the day's payments and deposits (any of the
// three failing fails the read with its ApiException), the bookings and the contracts (a failure
// of either gives an empty list), read together, built by susunRekapHarian. Throws, too, when
// the back office could not be reached and the lists would come from the answer cache: a recap
// is never printed from stale lists (the message names the time of the cached answer).
QCoro::Task<QList<BarisRekap>> muatRekapHarian(std::shared_ptr<KaveraApi> api, QString proyekId, QDate hari);

// What the cashier typed in a line's correction dialog.
struct IsianRekap {
    QString kwitansi;
    QString ket;
    QString via;
    QString sales;
    QDate tglKwt;
};

// The corrections of a company: one JSON object in the preferences store under
// "rekap_harian.ubah.<company>", each line's correction under its project and Kavera row id, with
// the Kavera values it was made against: a correction whose line changed in Kavera since (a
// number used again after a delete, an edited amount) no longer applies and is dropped.
class UbahanRekap {
public:
    explicit UbahanRekap(QString kodePerusahaan);

    // The line with its stored correction applied (the line itself when there is none).
    BarisRekap terapkan(const QString &proyekId, const BarisRekap &asli) const;
    // The correction from the dialog: only what differs from Kavera's line; none at all removes
    // the entry. Written to the preferences store at once; a failed write is swallowed.
    void simpan(const QString &proyekId, const BarisRekap &asli, const IsianRekap &isian);
    // The stored correction of a line, for tests.
    std::optional<QMap<QString, QString>> koreksi(const QString &proyekId, const BarisRekap &asli) const;
    // "rekap_harian.ubah.<company>".
    QString kunciPreferensi() const;

private:
    QString _kode;
    QMap<QString, QMap<QString, QString>> _isi;
};

// The approver last typed for a project ("rekap_harian.setuju.<company>.<projectId>").
QString penyetujuRekap(const QString &kodePerusahaan, const QString &proyekId);
void simpanPenyetujuRekap(const QString &kodePerusahaan, const QString &proyekId, const QString &nama);

// The maker: the most frequent non-empty `petugas` of the lines (ties: the first met), else the
// session's display name; upper-cased.
QString pembuatRekap(const QList<BarisRekap> &baris, const UserSession &session);
// The company printed in the heading: the first non-cash account's holder line (rek_add2), else
// the session's company name.
QString perusahaanRekap(const QList<Rekening> &rekening, const UserSession &session);
// The city before the date: the project's city without a leading "Kota", "Kabupaten", "Kab" or
// "Kab."; the build's city when the project has none.
QString kotaRekap(const Proyek &proyek);

} // namespace lotwise
