/*
 * Holds the state of one mortgage step while it is being updated and builds the texts and the
 * request from it. The constructor picks the starting result and expiry; the setters then keep one
 * rule: while _bulanExp has a value, _expired is derived from the process date, and without it the
 * expiry stands alone. Confirmation, activity detail and request all ask expiredBerlaku() whether
 * the expiry counts, so what the user confirms matches what is sent. masalah() is to be checked
 * before body().
 */
#include "models/update_kpr.h"

#include <QStringList>

#include "models/tahap_kpr.h"
#include "utils/format.h"

namespace lotwise {

IsianUpdateKpr::IsianUpdateKpr(ProsesKpr proses, TahapKpr tahap, const QDate &hariIni)
    : _proses(std::move(proses))
    , _tahap(std::move(tahap))
    , _tanggalProses(hariIni)
{
    // The parameters have been moved from by now, so the members are read instead. A step with no
    // result yet, "" or "0", starts at "3", which is "Disetujui" in opsiHasilCadangan().
    const QString h = _tahap.hasilId();
    _hasil = h.isEmpty() || h == u"0" ? QStringLiteral("3") : h;
    if (_tahap.sp3k())
        _tahapExp = _proses.sp3kExpired();
    // An earlier expiry is taken over only from a marker step that is finished and dated.
    if (_tahapExp && _tahapExp->selesai())
        if (const std::optional<QDateTime> t = _tahapExp->tanggal())
            _expLama = t->date();
    if (_expLama) {
        _expired = *_expLama;
    } else {
        // Without an earlier date the expiry starts one month after the process date and stays
        // tied to it: 15 January gives 15 February.
        _bulanExp = 1;
        _expired = tambahBulan(_tanggalProses, 1);
    }
}

QString IsianUpdateKpr::hintExpired() const
{
    return _bulanExp ? QStringLiteral("dari tanggal SP3K") : QStringLiteral("diisi sendiri");
}

void IsianUpdateKpr::gantiTanggal(const QDate &tanggal)
{
    _tanggalProses = tanggal;
    // The new process date must already be stored, as the span counts from it. An expiry picked by
    // hand or taken from the file does not move.
    if (_bulanExp)
        _expired = tambahBulan(_tanggalProses, *_bulanExp);
}

void IsianUpdateKpr::pilihBulan(int n)
{
    // n is stored unchecked; keeping it within the offered spans is up to the caller.
    _bulanExp = n;
    _expired = tambahBulan(_tanggalProses, n);
}

void IsianUpdateKpr::pilihExpired(const QDate &tanggal)
{
    _expired = tanggal;
    // If the span stayed set, the next gantiTanggal() would overwrite the date picked by hand.
    _bulanExp.reset();
}

std::optional<QString> IsianUpdateKpr::masalah() const
{
    // The file's own refusal comes first, since choosing a result would not lift it.
    if (std::optional<QString> tolak = _proses.tolakSimpan())
        return tolak;
    if (!_hasil)
        return QStringLiteral("Hasil proses harus dipilih.");
    return std::nullopt;
}

QString IsianUpdateKpr::namaTahap() const
{
    return kpr::namaTahap(_tahap.nama());
}

QString IsianUpdateKpr::subjudul() const
{
    return QStringList{namaTahap(), _proses.blok(), _proses.konsumen()}.join(QStringLiteral("  ·  "));
}

std::optional<QString> IsianUpdateKpr::namaHasil(const QList<OpsiStatus> &opsi) const
{
    if (!_hasil)
        return std::nullopt;
    // An id missing from the options gives no name, and both texts built from this then show "-",
    // although body() still sends the id.
    for (const OpsiStatus &o : opsi)
        if (o.id == *_hasil)
            return o.nama;
    return std::nullopt;
}

QString IsianUpdateKpr::teksKonfirmasi(const QList<OpsiStatus> &opsi) const
{
    const std::optional<QString> h = namaHasil(opsi);
    QString teks = namaTahap() + QStringLiteral(" untuk ") + _proses.konsumen() + QStringLiteral(" (") +
                   _proses.blok() + QStringLiteral(") akan ditandai ") +
                   (_sudahProses ? QStringLiteral("SUDAH PROSES") : QStringLiteral("BELUM PROSES")) +
                   QStringLiteral(" dengan hasil ") + (h ? h->toUpper() : QStringLiteral("-")) +
                   QStringLiteral(", tanggal proses ") + tanggalPanjang(_tanggalProses) + u'.';
    // Marking the step as not done hides the expiry here but keeps its value, so marking it done
    // again brings the same date back.
    if (expiredBerlaku())
        teks += QStringLiteral(" Tanggal SP3K expired: ") + tanggalPanjang(_expired) + u'.';
    return teks;
}

QString IsianUpdateKpr::catatanKirim(const QString &ket)
{
    const QString t = ket.trimmed();
    return t.isEmpty() ? QStringLiteral("-") : t;
}

QString IsianUpdateKpr::detailAktivitas(const QList<OpsiStatus> &opsi, const QString &ket) const
{
    QStringList bagian{namaTahap(), _proses.konsumen() + QStringLiteral(" (") + _proses.blok() + u')',
                       _sudahProses ? QStringLiteral("sudah proses") : QStringLiteral("belum proses"),
                       QStringLiteral("tgl ") + dmy(_tanggalProses),
                       QStringLiteral("hasil ") + namaHasil(opsi).value_or(QStringLiteral("-"))};
    if (expiredBerlaku())
        bagian << QStringLiteral("expired ") + dmy(_expired);
    // An empty note is left out of the entry, unlike in the request, where catatanKirim() puts
    // "-".
    if (const QString t = ket.trimmed(); !t.isEmpty())
        bagian << t;
    return bagian.join(QStringLiteral(" · "));
}

FormBody IsianUpdateKpr::body(const QString &ket) const
{
    // Without a result an empty id would be sent, which masalah() is there to prevent. The expiry
    // is passed as nothing unless it applies.
    return _proses.bodySimpan(_hasil.value_or(QString()), catatanKirim(ket),
                              expiredBerlaku() ? std::optional<QDate>(_expired) : std::nullopt, _sudahProses,
                              _tahap.id(), _tanggalProses);
}

QList<OpsiStatus> opsiTampil(const QList<OpsiStatus> &opsi)
{
    QList<OpsiStatus> hasil;
    // The constructor likewise treats "0" as no result, so the starting choice is never one hidden
    // here.
    for (const OpsiStatus &o : opsi)
        if (o.id != u"0")
            hasil << o;
    return hasil;
}

QList<OpsiStatus> opsiHasilCadangan()
{
    // The list includes "3", so the constructor's default result has a name even when these
    // options are in use.
    return {{QStringLiteral("1"), QStringLiteral("-")},
            {QStringLiteral("2"), QStringLiteral("Ditolak")},
            {QStringLiteral("3"), QStringLiteral("Disetujui")}};
}

} // namespace lotwise
