#pragma once

// The end-of-day recap's reads and the cashier's corrections kept on this machine.
//
//   QList<BarisRekap> baris = co_await muatRekapHarian(api, proyek.id, hari);
//   UbahanRekap ubahan(session.company);           // reads "rekap_harian.ubah.<company>"
//   const BarisRekap tampil = ubahan.terapkan(proyek.id, baris.front());
//   ubahan.simpan(proyek.id, asli, isian);         // stores only what differs from Kavera

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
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
// of either gives an empty list), read together, built by susunRekapHarian. The payments and
// deposits are asked from the day before to the day after and kept by their local calendar day,
// so that a time Kavera stores in UTC lands on the day the cashier saw. Throws, too, when the
// back office could not be reached and any list came from the answer cache: a recap is never
// printed from stale lists (the message names the time of the cached answer).
QCoro::Task<QList<BarisRekap>> muatRekapHarian(std::shared_ptr<KaveraApi> api, QString proyekId, QDate hari);
// The message of a recap refused because a list came from the answer cache saved at `waktu`.
QString pesanRekapDariCache(const QDateTime &waktu);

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
//
// The stored text reads {"<project>|<kind>|<row id>": {"kwitansi": "...", "tglKwt": "2024-03-05",
// ..., "kavera": {"nomor": "...", "jumlahSen": "150000050", ...}, "disimpan": "<ISO time>"}}.
// It is bounded: at most kBatasEntri entries (the oldest saved go first), texts of at most
// kBatasNilai characters; a stored text longer than kBatasTeks is not read at all.
class UbahanRekap {
public:
    static constexpr qsizetype kBatasEntri = 3000;
    static constexpr qsizetype kBatasNilai = 500;
    static constexpr qsizetype kBatasTeks = 4 * 1024 * 1024;

    // Reads the company's stored corrections; whatever does not read is left out, silently.
    explicit UbahanRekap(QString kodePerusahaan);

    // The line with its stored correction applied (the line itself when there is none, or when
    // the line is no longer the one the correction was made against).
    BarisRekap terapkan(const QString &proyekId, const BarisRekap &asli) const;
    // The correction from the dialog: only what differs from Kavera's line (an emptied field is
    // kept as "", so Kavera's value shows; the receipt date when the line has no date or it is
    // another day); none at all removes the entry. Written to the preferences store at once; a
    // failed write is swallowed.
    void simpan(const QString &proyekId, const BarisRekap &asli, const IsianRekap &isian);
    // The stored correction of a line that still applies, for tests.
    std::optional<QMap<QString, QString>> koreksi(const QString &proyekId, const BarisRekap &asli) const;
    // "rekap_harian.ubah.<company>".
    QString kunciPreferensi() const;

    // The corrections of a stored text in place of those held (what the constructor does with
    // the store's text): a text that is no JSON object gives none, an entry that does not read
    // is left out. For the fuzz target and tests.
    void bacaTeks(QByteArrayView teks);
    // The JSON text written to the store.
    QByteArray teks() const;
    qsizetype jumlah() const { return _isi.size(); }

private:
    struct Entri {
        QMap<QString, QString> koreksi; // "kwitansi", "ket", "via", "sales", "tglKwt"
        QMap<QString, QString> kavera;  // the line's own values when the correction was made
        QString disimpan;               // ISO date and time of the save
    };
    std::optional<Entri> _entri(const QString &proyekId, const BarisRekap &asli) const;
    void _batasi();
    void _tulis() const;

    QString _kode;
    QMap<QString, Entri> _isi;
};

// The approver last typed for a project ("rekap_harian.setuju.<company>.<projectId>").
QString penyetujuRekap(const QString &kodePerusahaan, const QString &proyekId);
void simpanPenyetujuRekap(const QString &kodePerusahaan, const QString &proyekId, const QString &nama);

// The maker: the most frequent non-empty `petugas` of the lines (ties: the first met), else the
// session's display name; upper-cased.
QString pembuatRekap(const QList<BarisRekap> &baris, const UserSession &session);
// The company printed in the heading: the holder line (rek_add2, Rekening::keterangan) of the
// first account that is no cash box and has one, else the session's company name.
QString perusahaanRekap(const QList<Rekening> &rekening, const UserSession &session);
// The city before the date: the project's city, trimmed, without one leading word "Kota",
// "Kabupaten", "Kab" or "Kab." (any case) and the blank after it ("Kab. Malang" → "Malang"); the
// build's city (bangun::kotaRekap) when the project has none.
QString kotaRekap(const Proyek &proyek);

} // namespace lotwise
