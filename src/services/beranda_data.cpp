#include "services/beranda_data.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "services/kavera_api.h"
#include "utils/format.h"
#include "utils/jam.h"

namespace lotwise {

namespace {

// The most down-payment schedules read at the same time.
constexpr int kPekerjaUm = 4;

// One memoised fetch: its shared result and the number it was started under, so that a failure
// removes its own entry only (after lupakan a newer fetch may hold the key).
template <typename T> struct Entri {
    HasilBersama<T> hasil;
    quint64 nomor = 0;
};
template <typename T> using Tabel = QHash<QString, Entri<T>>;

struct Memo {
    Tabel<RingkasanBeranda> ringkas;
    Tabel<QList<JadwalUm>> um;
    Tabel<QList<ProsesKpr>> kpr;
    Tabel<QList<BookingSiapKontrak>> siap;
    Tabel<RingkasLegal> legal;
    quint64 nomor = 0;
    BerandaData::Hitung hitung;
};

Memo &memo()
{
    static Memo m;
    return m;
}

// The pending result under `kunci`, or a fetch started by `ambil` and stored there. `pilih`
// finds the table again when the fetch ends (the tables live as long as the program).
template <typename T>
HasilBersama<T> simpan(Tabel<T> &(*pilih)(), const QString &kunci, const std::function<QCoro::Task<T>()> &ambil,
                       int &hitung)
{
    Tabel<T> &tabel = pilih();
    if (const auto it = tabel.constFind(kunci); it != tabel.cend())
        return it->hasil;
    const quint64 nomor = ++memo().nomor;
    ++hitung;
    HasilBersama<T> h(ambil());
    tabel.insert(kunci, Entri<T>{h, nomor});
    // Stored before the callback is set: a fetch that has already failed removes itself here.
    h.saatSelesai([pilih, kunci, nomor](bool berhasil) {
        if (berhasil)
            return;
        Tabel<T> &t = pilih();
        const auto it = t.constFind(kunci);
        if (it != t.cend() && it->nomor == nomor)
            t.remove(kunci);
    });
    return h;
}

Tabel<RingkasanBeranda> &tabelRingkas()
{
    return memo().ringkas;
}
Tabel<QList<JadwalUm>> &tabelUm()
{
    return memo().um;
}
Tabel<QList<ProsesKpr>> &tabelKpr()
{
    return memo().kpr;
}
Tabel<QList<BookingSiapKontrak>> &tabelSiap()
{
    return memo().siap;
}
Tabel<RingkasLegal> &tabelLegal()
{
    return memo().legal;
}

// The memo key of `hari`; the fetch started under it works with the same day.
QString kunci(const KaveraApi &api, const QString &proyekId, const QDate &hari)
{
    return api.session.company + u'|' + proyekId + u'|' + ymd(hari);
}

// Each fetch runs on a client of its own made from the session, so a shared result never
// depends on the screen that happened to ask first.
std::shared_ptr<KaveraApi> klien(const KaveraApi &api)
{
    return std::make_shared<KaveraApi>(api.session);
}

QCoro::Task<RingkasanBeranda> ambilRingkasan(std::shared_ptr<KaveraApi> api, QString proyekId, QDate hari)
{
    QCoro::Task<QList<BookingRingkas>> t = api->fetchBooking(proyekId, awalSetahun(hari), hari);
    QList<BookingRingkas> baris = co_await std::move(t);
    co_return RingkasanBeranda::dari(std::move(baris), proyekId, hari);
}

// The bookings whose schedules are read, taken from the head by the workers. A worker takes
// its booking before it awaits, so no booking is read twice.
struct AntreUm {
    QList<BookingRingkas> booking;
    qsizetype kepala = 0;
    struct Hasil {
        JadwalUm jadwal;
        qsizetype urutan; // the booking's place in the queue (ties of a due date keep it)
    };
    QList<Hasil> hasil;
};

QCoro::Task<void> pekerjaUm(std::shared_ptr<KaveraApi> api, std::shared_ptr<AntreUm> antre, QDate hari)
{
    while (antre->kepala < antre->booking.size()) {
        const qsizetype i = antre->kepala++;
        const BookingRingkas b = antre->booking.at(i);
        try {
            QCoro::Task<BookingDetail> t = api->fetchBookingDetail(b.id);
            const BookingDetail detail = co_await std::move(t);
            for (JadwalUm &j : jadwalUmDari(b, detail.jadwalPembayaranCicilan, hari))
                antre->hasil.append({std::move(j), i});
        } catch (...) {
            // A booking whose schedule cannot be had is left out; the others still count.
        }
    }
}

HasilBersama<RingkasanBeranda> ringkasanHari(const KaveraApi &api, const QString &proyekId, const QDate &hari)
{
    const std::function<QCoro::Task<RingkasanBeranda>()> ambil = [&api, &proyekId, hari] {
        return ambilRingkasan(klien(api), proyekId, hari);
    };
    return simpan(&tabelRingkas, kunci(api, proyekId, hari), ambil, memo().hitung.ringkasan);
}

QCoro::Task<QList<JadwalUm>> ambilUm(std::shared_ptr<KaveraApi> api, QString proyekId, QDate hari)
{
    // The summary of the same day (shared with its other askers).
    HasilBersama<RingkasanBeranda> ringkasan = ringkasanHari(*api, proyekId, hari);
    const RingkasanBeranda r = co_await ringkasan;

    auto antre = std::make_shared<AntreUm>();
    antre->booking = r.adaUm.mid(0, RingkasanBeranda::kMaksAdaUm);
    std::vector<QCoro::Task<void>> pekerja;
    pekerja.reserve(kPekerjaUm);
    for (int i = 0; i < kPekerjaUm; ++i)
        pekerja.push_back(pekerjaUm(api, antre, hari));
    for (QCoro::Task<void> &t : pekerja)
        co_await std::move(t);

    std::stable_sort(antre->hasil.begin(), antre->hasil.end(), [](const AntreUm::Hasil &a, const AntreUm::Hasil &b) {
        if (a.jadwal.jatuhTempo != b.jadwal.jatuhTempo)
            return a.jadwal.jatuhTempo < b.jadwal.jatuhTempo;
        if (a.urutan != b.urutan)
            return a.urutan < b.urutan;
        return a.jadwal.ke < b.jadwal.ke;
    });
    QList<JadwalUm> hasil;
    hasil.reserve(antre->hasil.size());
    for (AntreUm::Hasil &h : antre->hasil)
        hasil.append(std::move(h.jadwal));
    co_return hasil;
}

QCoro::Task<QList<ProsesKpr>> ambilKpr(std::shared_ptr<KaveraApi> api, QString proyekId)
{
    QCoro::Task<QList<ProsesKpr>> t = api->fetchProsesKpr(proyekId);
    co_return co_await std::move(t);
}

QCoro::Task<QList<BookingSiapKontrak>> ambilSiap(std::shared_ptr<KaveraApi> api, QString proyekId)
{
    QCoro::Task<QList<BookingSiapKontrak>> t = api->fetchBookingSiapKontrak(proyekId);
    co_return co_await std::move(t);
}

// The papers of a type, or none when the project has no such type.
QCoro::Task<QList<BerkasUnit>> berkasJenis(std::shared_ptr<KaveraApi> api, QString proyekId,
                                           std::optional<JenisDokumen> jenis)
{
    if (!jenis)
        co_return QList<BerkasUnit>();
    QCoro::Task<QList<BerkasUnit>> t = api->fetchBerkasUnit(proyekId, jenis->id);
    co_return co_await std::move(t);
}

QCoro::Task<RingkasLegal> ambilLegal(std::shared_ptr<KaveraApi> api, QString proyekId)
{
    QCoro::Task<QList<JenisDokumen>> tj = api->fetchJenisDokumen(proyekId);
    const QList<JenisDokumen> jenis = co_await std::move(tj);
    const std::optional<JenisDokumen> sertifikat = cariJenis(jenis, QString::fromUtf16(legalitas::kKodeSertifikat),
                                                             QString::fromUtf16(legalitas::kNamaSertifikat));
    const std::optional<JenisDokumen> imb =
        cariJenis(jenis, QString::fromUtf16(legalitas::kKodeImb), QString::fromUtf16(legalitas::kNamaImb));
    const std::optional<JenisDokumen> ajb =
        cariJenis(jenis, QString::fromUtf16(legalitas::kKodeAjb), QString::fromUtf16(legalitas::kNamaAjb));

    // The three reads run at once; the first failure (in this order) is thrown once all ended.
    std::vector<QCoro::Task<QList<BerkasUnit>>> kerja;
    kerja.reserve(3);
    kerja.push_back(berkasJenis(api, proyekId, sertifikat));
    kerja.push_back(berkasJenis(api, proyekId, imb));
    kerja.push_back(berkasJenis(api, proyekId, ajb));
    QList<QList<BerkasUnit>> berkas;
    std::exception_ptr gagal;
    for (QCoro::Task<QList<BerkasUnit>> &t : kerja) {
        try {
            QList<BerkasUnit> rows = co_await std::move(t);
            berkas.append(std::move(rows));
        } catch (...) {
            if (!gagal)
                gagal = std::current_exception();
            berkas.append(QList<BerkasUnit>());
        }
    }
    if (gagal)
        std::rethrow_exception(gagal);
    co_return RingkasLegal(sertifikat, imb, ajb, berkas.at(0), berkas.at(1), berkas.at(2));
}

QCoro::Task<RingkasanBeranda> ringkasanKosong()
{
    co_return RingkasanBeranda();
}

} // namespace

HasilBersama<RingkasanBeranda> BerandaData::ringkasan(const KaveraApi &api, const QString &proyekId)
{
    return ringkasanHari(api, proyekId, jam::hariIni());
}

HasilBersama<QList<JadwalUm>> BerandaData::jadwalUm(const KaveraApi &api, const QString &proyekId)
{
    const QDate hari = jam::hariIni();
    const std::function<QCoro::Task<QList<JadwalUm>>()> ambil = [&api, &proyekId, hari] {
        return ambilUm(klien(api), proyekId, hari);
    };
    return simpan(&tabelUm, kunci(api, proyekId, hari), ambil, memo().hitung.jadwalUm);
}

HasilBersama<QList<ProsesKpr>> BerandaData::kpr(const KaveraApi &api, const QString &proyekId)
{
    const std::function<QCoro::Task<QList<ProsesKpr>>()> ambil = [&api, &proyekId] {
        return ambilKpr(klien(api), proyekId);
    };
    return simpan(&tabelKpr, _k(api, proyekId), ambil, memo().hitung.kpr);
}

HasilBersama<QList<BookingSiapKontrak>> BerandaData::siapKontrak(const KaveraApi &api, const QString &proyekId)
{
    const std::function<QCoro::Task<QList<BookingSiapKontrak>>()> ambil = [&api, &proyekId] {
        return ambilSiap(klien(api), proyekId);
    };
    return simpan(&tabelSiap, _k(api, proyekId), ambil, memo().hitung.siapKontrak);
}

HasilBersama<RingkasLegal> BerandaData::legal(const KaveraApi &api, const QString &proyekId)
{
    const std::function<QCoro::Task<RingkasLegal>()> ambil = [&api, &proyekId] {
        return ambilLegal(klien(api), proyekId);
    };
    return simpan(&tabelLegal, _k(api, proyekId), ambil, memo().hitung.legal);
}

void BerandaData::lupakan(const KaveraApi &api, const QString &proyekId)
{
    const QString kunci = _k(api, proyekId);
    Memo &m = memo();
    m.ringkas.remove(kunci);
    m.um.remove(kunci);
    m.kpr.remove(kunci);
    m.siap.remove(kunci);
    m.legal.remove(kunci);
}

void BerandaData::bersihkan()
{
    Memo &m = memo();
    m.ringkas.clear();
    m.um.clear();
    m.kpr.clear();
    m.siap.clear();
    m.legal.clear();
}

BerandaData::Hitung BerandaData::hitungUji()
{
    return memo().hitung;
}

QString BerandaData::_k(const KaveraApi &api, const QString &proyekId)
{
    return kunci(api, proyekId, jam::hariIni());
}

QStringList BerandaData::_kunciUji()
{
    const Memo &m = memo();
    QStringList kunci;
    kunci << m.ringkas.keys() << m.um.keys() << m.kpr.keys() << m.siap.keys() << m.legal.keys();
    kunci.sort();
    return kunci;
}

void BerandaData::_tanamUji(const QString &kunci)
{
    Memo &m = memo();
    m.ringkas.insert(kunci, Entri<RingkasanBeranda>{HasilBersama<RingkasanBeranda>(ringkasanKosong()), ++m.nomor});
}

} // namespace lotwise
