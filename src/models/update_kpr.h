#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

#include "models/proses_kpr.h"
#include "utils/form_body.h"

namespace lotwise {

// What the update of one step of a mortgage file holds while the user fills it in, and the
// texts and the body its save is made of. The expiry controls belong to an SP3K step of a file
// with a marker step "9": the expiry date is either tied to the process date by a span of 1 to
// 3 months or picked by hand.
class IsianUpdateKpr {
public:
    IsianUpdateKpr(ProsesKpr proses, TahapKpr tahap, const QDate &hariIni = QDate::currentDate());

    const ProsesKpr &proses() const { return _proses; }
    const TahapKpr &tahap() const { return _tahap; }

    const QDate &tanggalProses() const { return _tanggalProses; }
    bool sudahProses() const { return _sudahProses; }
    const std::optional<QString> &hasil() const { return _hasil; }
    const std::optional<TahapKpr> &tahapExp() const { return _tahapExp; }
    const std::optional<QDate> &expLama() const { return _expLama; }
    const std::optional<int> &bulanExp() const { return _bulanExp; }
    const QDate &expired() const { return _expired; }
    // The expiry is shown, confirmed and sent only for an SP3K step with a marker, while done.
    bool expiredBerlaku() const { return _tahapExp.has_value() && _sudahProses; }
    // "dari tanggal SP3K" while a span is chosen, "diisi sendiri" otherwise.
    QString hintExpired() const;

    // A new process date; a chosen span moves the expiry with it.
    void gantiTanggal(const QDate &tanggal);
    void setSudahProses(bool sudah) { _sudahProses = sudah; }
    void setHasil(std::optional<QString> id) { _hasil = std::move(id); }
    // A span of n months from the process date.
    void pilihBulan(int n);
    // An expiry picked by hand: no span any more.
    void pilihExpired(const QDate &tanggal);

    // What stops the save: a file read in part (ProsesKpr::tolakSimpan), then "Hasil proses
    // harus dipilih." without a result.
    std::optional<QString> masalah() const;

    // The display name of the step.
    QString namaTahap() const;
    // The dialog's subtitle: the step, the block and the customer joined by "  ·  ".
    QString subjudul() const;
    // The name of the option whose id is the chosen result, as received; none when no option
    // has it.
    std::optional<QString> namaHasil(const QList<OpsiStatus> &opsi) const;
    // The confirmation's text.
    QString teksKonfirmasi(const QList<OpsiStatus> &opsi) const;
    // The note as sent: trimmed, "-" when empty.
    static QString catatanKirim(const QString &ket);
    // The detail of the activity entry, with the note as typed.
    QString detailAktivitas(const QList<OpsiStatus> &opsi, const QString &ket) const;
    // The request (with the note as typed); needs a chosen result.
    FormBody body(const QString &ket) const;

private:
    ProsesKpr _proses;
    TahapKpr _tahap;
    QDate _tanggalProses;
    bool _sudahProses = true;
    std::optional<QString> _hasil;
    std::optional<TahapKpr> _tahapExp;
    std::optional<QDate> _expLama;
    std::optional<int> _bulanExp;
    QDate _expired;
};

// The options the result picker shows: those whose id is not "0", in order.
QList<OpsiStatus> opsiTampil(const QList<OpsiStatus> &opsi);
// The fixed options used when the server's list cannot be read: "-", "Ditolak", "Disetujui".
QList<OpsiStatus> opsiHasilCadangan();

} // namespace lotwise
