// The end-of-day recap's five reads, the cashier's corrections in the preferences store, the
// approver per project, and the maker, company and city printed on the recap.
#include "services/rekap_harian.h"

#include "build_config.h"
#include "models/bayar.h"
#include "models/booking_fee.h"
#include "models/titipan.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "services/preferensi.h"
#include "utils/format.h"
#include "utils/json.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <exception>
#include <utility>

namespace lotwise {

namespace bj = boost::json;

namespace {

// These two names share the stored entry's object with the correction keys of kunciKoreksi(), so
// no correction key may be called "kavera" or "disimpan": teks() would overwrite it.
const QString kKunciKavera = QStringLiteral("kavera");
const QString kKunciDisimpan = QStringLiteral("disimpan");

// The fields a correction may hold. bacaTeks() looks up just these, so a new field must be added
// here as well as in simpan(), or it is lost when the text is read again.
const QStringList &kunciKoreksi()
{
    static const QStringList k{QStringLiteral("kwitansi"), QStringLiteral("ket"), QStringLiteral("via"),
                               QStringLiteral("sales"), QStringLiteral("tglKwt")};
    return k;
}

// The line's own values, from its Kavera record alone: what the booking and contract lists add
// (sales names, contract areas) is left out, since a failed read of those lists changes them.
// Each value is cut to the bound of a stored text, as it is stored.
QMap<QString, QString> nilaiKavera(const BarisRekap &b)
{
    QMap<QString, QString> nilai{{QStringLiteral("nomor"), b.nomor},
                                 {QStringLiteral("konsumen"), b.konsumen},
                                 {QStringLiteral("tanggal"), b.tanggal ? ymd(*b.tanggal) : QString()},
                                 {QStringLiteral("kwitansi"), b.kwitansi},
                                 {QStringLiteral("blok"), b.blok},
                                 {QStringLiteral("tipe"), b.tipe},
                                 {QStringLiteral("jumlahSen"), QString::number(b.jumlahSen)},
                                 {QStringLiteral("ket"), b.ket},
                                 {QStringLiteral("via"), b.via}};
    // The cut must match on both sides: _entri() compares this map with the stored one for
    // equality, and objekTeks() refuses an entry that holds a longer value.
    for (QString &v : nilai)
        v.truncate(UbahanRekap::kBatasNilai);
    return nilai;
}

// The entry's key: the project, the kind and Kavera's row id (the transaction number for a row
// without an id).
QString kunciEntri(const QString &proyekId, const BarisRekap &b)
{
    // The "no:" prefix keeps a transaction number apart from an equal row id: number 17 gives
    // "no:17", id 17 gives "17".
    const QString id = b.id.isEmpty() ? QStringLiteral("no:") + b.nomor : b.id;
    return proyekId + u'|' + b.jenis + u'|' + id;
}

// The members of a JSON object of texts, each at most `batas` characters; nothing when the
// value is no object or a member is no text or too long.
std::optional<QMap<QString, QString>> objekTeks(const bj::value &v, qsizetype batas)
{
    if (!v.is_object())
        return std::nullopt;
    QMap<QString, QString> hasil;
    for (const auto &kv : v.get_object()) {
        // A character takes at most 4 bytes in UTF-8, so a text of more than batas * 4 bytes is
        // refused before it is converted. With batas 10, 41 bytes fail here, while 40 ASCII bytes
        // are converted and fail the exact test below.
        if (!kv.value().is_string() || kv.value().get_string().size() > std::size_t(batas) * 4)
            return std::nullopt;
        const QString teks = json::q(kv.value().get_string());
        if (teks.size() > batas)
            return std::nullopt;
        hasil.insert(QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())), teks);
    }
    return hasil;
}

bj::object keObjek(const QMap<QString, QString> &peta)
{
    bj::object o;
    for (auto it = peta.cbegin(); it != peta.cend(); ++it)
        o[json::keString(it.key())] = json::keString(it.value());
    return o;
}

// Trimming comes before the cut, so leading blanks do not use up the bound.
QString potong(const QString &teks)
{
    return teks.trimmed().left(UbahanRekap::kBatasNilai);
}

QString kunciSetuju(const QString &kodePerusahaan, const QString &proyekId)
{
    return QStringLiteral("rekap_harian.setuju.") + kodePerusahaan + u'.' + proyekId;
}

} // namespace

// ---- the reads

QString pesanRekapDariCache(const QDateTime &waktu)
{
    // The date and the time must both come from the local value: 18:30 UTC on the 3rd is 01:30 on
    // the 4th at UTC+7.
    const QDateTime lokal = waktu.toLocalTime();
    return QStringLiteral("Kavera tidak dapat dihubungi: daftar penerimaan hanya tersedia dari salinan tersimpan "
                          "%1 %2. Rekap tidak disusun dari data lama; muat ulang setelah tersambung.")
        .arg(dmy(lokal.date()), jam(lokal));
}

// The parameters are taken by value because the coroutine uses them after it has been suspended,
// when a caller's references might be gone.
QCoro::Task<QList<BarisRekap>> muatRekapHarian(std::shared_ptr<KaveraApi> api, QString proyekId, QDate hari)
{
    // Taken before the first request starts, so that an answer from the cache during any of the
    // five reads shows up in the comparison further down.
    const quint64 dariCacheAwal = api->jawabanDariCache();
    // The five reads start together; each is awaited to its end, and the first failure of the
    // three that the recap cannot do without is the read's.
    QCoro::Task<QList<PenerimaanBf>> bacaBf = api->fetchPenerimaanBf(proyekId);
    // The range asked for is a day wider on each side: for the 15th it runs from the 14th to the
    // 16th. The day itself goes to susunRekapHarian() at the end.
    QCoro::Task<QList<PembayaranKonsumen>> bacaBayar =
        api->fetchPembayaran(hari.addDays(-1), proyekId, hari.addDays(1));
    QCoro::Task<QList<PembayaranTitipan>> bacaTitipan =
        api->fetchPembayaranTitipan(hari.addDays(-1), proyekId, hari.addDays(1));
    QCoro::Task<QList<BookingRingkas>> bacaBooking = api->fetchBooking(proyekId);
    QCoro::Task<QList<Baris>> bacaKontrak = api->_kontrakSemua(proyekId);

    std::exception_ptr galat;
    // Must be called inside a catch block, where current_exception() is set. It keeps the first
    // failure in the order of the awaits, which need not be the first in time.
    const auto catat = [&galat] {
        if (!galat)
            galat = std::current_exception();
    };
    QList<PenerimaanBf> bf;
    QList<PembayaranKonsumen> bayar;
    QList<PembayaranTitipan> titipan;
    QList<BookingRingkas> booking;
    QList<Baris> kontrak;
    try {
        bf = co_await bacaBf;
    } catch (...) {
        catat();
    }
    try {
        bayar = co_await bacaBayar;
    } catch (...) {
        catat();
    }
    try {
        titipan = co_await bacaTitipan;
    } catch (...) {
        catat();
    }
    try {
        booking = co_await bacaBooking;
    } catch (...) {
        // Without the bookings the booking-fee lines have no sales names.
    }
    try {
        kontrak = co_await bacaKontrak;
    } catch (...) {
        // Without the contracts some lines lack their areas and sales names.
    }
    // Thrown only after all five reads have been awaited, and ahead of the cache test, so a failed
    // required read is reported with its own error.
    if (galat)
        std::rethrow_exception(galat);
    // The counter is compared for the whole span and not per read, so a change caused by the
    // optional booking or contract list also refuses the recap.
    if (api->jawabanDariCache() != dariCacheAwal) {
        std::optional<QDateTime> waktu = api->waktuDariCache();
        // The message names the earlier of the two known times: with a cached answer of 10:30 and
        // offline since 10:05 it says 10:05. If only one is known, that one is used.
        if (const std::optional<QDateTime> sejak = KaveraApi::offlineSejak.value();
            sejak && (!waktu || *sejak < *waktu))
            waktu = sejak;
        throw ApiException(pesanRekapDariCache(waktu.value_or(QDateTime())));
    }

    // Lookup tables for susunRekapHarian(). They stay empty when their read failed, and of two
    // rows with the same key the later one stays.
    QHash<QString, BookingRingkas> bookingPerId;
    bookingPerId.reserve(booking.size());
    for (const BookingRingkas &b : std::as_const(booking))
        bookingPerId.insert(b.id, b);
    QHash<QString, Baris> kontrakPerNo;
    kontrakPerNo.reserve(kontrak.size());
    for (const Baris &k : std::as_const(kontrak))
        kontrakPerNo.insert(baca::s(k, "arkon_no"), k);
    co_return susunRekapHarian(bayar, bf, bookingPerId, hari, kontrakPerNo, titipan);
}

// ---- the corrections

UbahanRekap::UbahanRekap(QString kodePerusahaan)
    : _kode(std::move(kodePerusahaan))
{
    // kunciPreferensi() is built from _kode, which the initialiser list has already set. A value
    // that is neither text nor bytes, or is absent, leaves the set of corrections empty.
    const QVariant v = preferensi().value(kunciPreferensi());
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        const QByteArray teks = v.typeId() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
        bacaTeks(teks);
    }
}

QString UbahanRekap::kunciPreferensi() const
{
    return QStringLiteral("rekap_harian.ubah.") + _kode;
}

// Replaces the whole set. A text that is too long or is no JSON object leaves it empty, while a
// malformed entry is skipped by itself and the others are still read.
void UbahanRekap::bacaTeks(QByteArrayView teks)
{
    _isi.clear();
    if (teks.size() > kBatasTeks)
        return;
    const std::optional<bj::object> akar = json::uraiObjek(std::string_view(teks.data(), std::size_t(teks.size())));
    if (!akar)
        return;
    for (const auto &kv : *akar) {
        const QString kunci = QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        if (kunci.isEmpty() || kunci.size() > kBatasNilai || !kv.value().is_object())
            continue;
        const bj::object &o = kv.value().get_object();
        // Without the snapshot of Kavera's values _entri() could not tell whether the correction
        // still fits its line, so such an entry is dropped.
        const bj::value *kavera = o.if_contains("kavera");
        if (!kavera)
            continue;
        std::optional<QMap<QString, QString>> asli = objekTeks(*kavera, kBatasNilai);
        if (!asli)
            continue;
        Entri e;
        e.kavera = std::move(*asli);
        bool terbaca = true;
        for (const QString &k : kunciKoreksi()) {
            const bj::value *v = o.if_contains(json::keString(k));
            if (!v)
                continue;
            // One unreadable correction discards the entire entry, so a line is not shown with
            // only part of its corrections.
            if (!v->is_string()) {
                terbaca = false;
                break;
            }
            const QString isi = json::q(v->get_string());
            if (isi.size() > kBatasNilai) {
                terbaca = false;
                break;
            }
            e.koreksi.insert(k, isi);
        }
        if (!terbaca || e.koreksi.isEmpty())
            continue;
        // A save time that is missing, no text or over 64 bytes does not cost the entry its place;
        // it stays without a time and is the first to go in _batasi().
        if (const bj::value *w = o.if_contains("disimpan"); w && w->is_string() && w->get_string().size() <= 64)
            e.disimpan = json::q(w->get_string());
        _isi.insert(kunci, std::move(e));
    }
    // The stored text may hold more entries than the bound allows.
    _batasi();
}

// The counterpart of bacaTeks(). Each entry is one object with its corrections at the top level,
// Kavera's values nested under "kavera" and, when known, the save time under "disimpan". With no
// entries the result is an empty object.
QByteArray UbahanRekap::teks() const
{
    bj::object akar;
    for (auto it = _isi.cbegin(); it != _isi.cend(); ++it) {
        bj::object o = keObjek(it->koreksi);
        o[json::keString(kKunciKavera)] = keObjek(it->kavera);
        if (!it->disimpan.isEmpty())
            o[json::keString(kKunciDisimpan)] = json::keString(it->disimpan);
        akar[json::keString(it.key())] = std::move(o);
    }
    return json::tulisBytes(bj::value(std::move(akar)));
}

// A correction counts only while Kavera's record still equals the snapshot taken when it was
// saved. If the amount was "500000" then and is "600000" now, the line shows Kavera's values
// again. The outdated entry stays in _isi until a save for the same line replaces or removes it,
// or _batasi() drops it.
std::optional<UbahanRekap::Entri> UbahanRekap::_entri(const QString &proyekId, const BarisRekap &asli) const
{
    const auto it = _isi.constFind(kunciEntri(proyekId, asli));
    if (it == _isi.cend() || it->kavera != nilaiKavera(asli))
        return std::nullopt;
    return *it;
}

BarisRekap UbahanRekap::terapkan(const QString &proyekId, const BarisRekap &asli) const
{
    const std::optional<Entri> e = _entri(proyekId, asli);
    return e ? asli.pakai(e->koreksi) : asli;
}

// An answer that is present holds at least one correction, since simpan() and bacaTeks() both keep
// out entries without one.
std::optional<QMap<QString, QString>> UbahanRekap::koreksi(const QString &proyekId, const BarisRekap &asli) const
{
    const std::optional<Entri> e = _entri(proyekId, asli);
    if (!e)
        return std::nullopt;
    return e->koreksi;
}

// Expects the line as it came from Kavera, not the result of terapkan(): the snapshot and the
// comparisons are taken from it, and corrected values in the snapshot would stop _entri() from
// matching. The new corrections replace the earlier ones for the line; they are not merged.
void UbahanRekap::simpan(const QString &proyekId, const BarisRekap &asli, const IsianRekap &isian)
{
    QMap<QString, QString> k;
    const auto beda = [&k](const QString &kunci, const QString &ketik, const QString &kavera) {
        const QString t = potong(ketik);
        // A field typed back to Kavera's value drops out, while a field that was emptied is kept
        // as a correction to an empty text.
        if (t != kavera)
            k.insert(kunci, t);
    };
    beda(QStringLiteral("kwitansi"), isian.kwitansi, asli.kwitansi);
    beda(QStringLiteral("ket"), isian.ket, asli.ket);
    beda(QStringLiteral("via"), isian.via, asli.via);
    beda(QStringLiteral("sales"), isian.sales, asli.sales);
    // An invalid date means no correction. When Kavera has no date, every valid one counts as a
    // correction.
    if (isian.tglKwt.isValid() && (!asli.tanggal || *asli.tanggal != isian.tglKwt))
        k.insert(QStringLiteral("tglKwt"), ymd(isian.tglKwt));

    const QString kunci = kunciEntri(proyekId, asli);
    if (k.isEmpty()) {
        // Nothing differs any more, so the line goes back to Kavera's values.
        _isi.remove(kunci);
    } else {
        Entri e;
        e.koreksi = std::move(k);
        e.kavera = nilaiKavera(asli);
        e.disimpan = QDateTime::currentDateTime().toString(Qt::ISODate);
        _isi.insert(kunci, std::move(e));
        // Runs after the insert so that the new entry is counted too.
        _batasi();
    }
    _tulis();
}

void UbahanRekap::_batasi()
{
    if (_isi.size() <= kBatasEntri)
        return;
    // The oldest saves go first; ISO times sort as text, and entries without one count oldest.
    QList<QPair<QString, QString>> urut;
    urut.reserve(_isi.size());
    for (auto it = _isi.cbegin(); it != _isi.cend(); ++it)
        urut.append({it->disimpan, it.key()});
    std::sort(urut.begin(), urut.end());
    // Three entries over the bound means i runs from 0 to 2 and the three oldest go. Equal times
    // are ordered by key. The keys were copied into urut, so removing from _isi does not disturb
    // the loop.
    for (qsizetype i = 0; i < urut.size() - kBatasEntri; ++i)
        _isi.remove(urut.at(i).second);
}

// Writes all corrections of the company under one key, and sync() brings them to the disk at once.
void UbahanRekap::_tulis() const
{
    try {
        QSettings &s = preferensi();
        s.setValue(kunciPreferensi(), QString::fromUtf8(teks()));
        s.sync();
    } catch (const std::exception &) {
        // A correction that cannot be written is kept for this page only.
    }
}

// ---- approver, maker, company and city

QString penyetujuRekap(const QString &kodePerusahaan, const QString &proyekId)
{
    // Gives an empty text when no approver is stored for this company and project.
    const QVariant v = preferensi().value(kunciSetuju(kodePerusahaan, proyekId));
    if (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QByteArray)
        return QString();
    return v.toString().left(UbahanRekap::kBatasNilai).trimmed();
}

void simpanPenyetujuRekap(const QString &kodePerusahaan, const QString &proyekId, const QString &nama)
{
    QSettings &s = preferensi();
    // An empty name is stored as an empty text, which penyetujuRekap() returns just like a missing
    // one.
    s.setValue(kunciSetuju(kodePerusahaan, proyekId), potong(nama));
    s.sync();
}

// Picks the name that stands on the most lines, ignoring lines without one, and falls back to the
// signed-in user when no line has a name. The result is in upper case.
QString pembuatRekap(const QList<BarisRekap> &baris, const UserSession &session)
{
    QHash<QString, qsizetype> hitungan;
    QStringList urutan;
    for (const BarisRekap &b : baris) {
        const QString p = b.petugas.trimmed();
        if (p.isEmpty())
            continue;
        // The subscript creates a missing count as 0, so each name enters urutan once, at its
        // first appearance.
        if (hitungan[p]++ == 0)
            urutan << p;
    }
    QString terbanyak;
    qsizetype paling = 0;
    for (const QString &p : std::as_const(urutan)) {
        // The strict comparison gives a tie to the name seen first: for lines by A, B, B, A both
        // count 2 and A stays. Walking urutan instead of the hash keeps this the same from run to
        // run.
        if (const qsizetype n = hitungan.value(p); n > paling) {
            paling = n;
            terbanyak = p;
        }
    }
    return (terbanyak.isEmpty() ? session.displayName() : terbanyak).toUpper();
}

// Takes the description of the first account for which kas() is false and the description is not
// blank, so the order of the list matters. Otherwise the company of the session is used.
QString perusahaanRekap(const QList<Rekening> &rekening, const UserSession &session)
{
    for (const Rekening &r : rekening) {
        const QString atasNama = r.keterangan.trimmed();
        if (!r.kas() && !atasNama.isEmpty())
            return atasNama;
    }
    return session.perusahaan;
}

QString kotaRekap(const Proyek &proyek)
{
    // Blanks are required after the full words, so "Kota Bogor" becomes "Bogor" but "Kotabaru"
    // stays whole. After "kab." they are optional: "Kab.Bogor" also gives "Bogor".
    static const QRegularExpression awalan(QStringLiteral("\\A(?:(?:kota|kabupaten|kab)\\s+|kab\\.\\s*)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString kota = proyek.kota.trimmed();
    if (kota.isEmpty())
        return QString::fromUtf8(bangun::kotaRekap);
    kota.remove(awalan);
    kota = kota.trimmed();
    // A text of just "Kab." is empty once the prefix is gone, and the configured city takes its
    // place.
    return kota.isEmpty() ? QString::fromUtf8(bangun::kotaRekap) : kota;
}

} // namespace lotwise
