#include "services/alarm_latar.h"

#include <QDebug>

#include <cmath>

#include "services/alarm_tim.h"
#include "services/auth_service.h"
#include "services/preferensi.h"
#include "utils/jam.h"
#include "utils/json.h"

namespace lotwise {

namespace bj = boost::json;

QProperty<bool> AlarmLatar::layarPenuh{true};

namespace {

const QString kDepan = QStringLiteral("alarm_latar.depan");
const QString kTugas = QStringLiteral("alarm_latar.tugas.");
const QString kStaffTertunda = QStringLiteral("alarm_latar.staff.");
const QString kUjiTertunda = QStringLiteral("alarm_latar.uji.");
const QString kRingkasan = QStringLiteral("alarm_latar.ringkasan.");

constexpr qint64 kDibukaMs = 75'000;
constexpr int kIdStaff = 7301;
constexpr int kIdPimpro = 7302;
constexpr int kIdAm = 7303;
constexpr int kIdRingkasan = 7304;

// What the background check raised for the guard, with the user it was raised for: a sign-out
// in between leaves it to nobody.
struct Keadaan {
    std::shared_ptr<PlatformAlarmLatar> platform;
    std::optional<UjiAlarm> ujiTertunda;
    QString pemilikUji;
    bool staffTertunda = false;
    QString pemilikStaff;
    bool cekBerjalan = false;
};

Keadaan &st()
{
    static Keadaan k;
    return k;
}

QString pemilik(const UserSession &s)
{
    return s.company + u'.' + s.username;
}

QString waktuLokal(const QDateTime &t)
{
    return t.toLocalTime().toString(Qt::ISODateWithMs);
}

QCoro::Task<void> tampil(int id, PlatformAlarmLatar::Jenis jenis, QString judul, QString isi, QString muatan)
{
    const std::shared_ptr<PlatformAlarmLatar> p = st().platform;
    if (!p)
        co_return;
    try {
        QCoro::Task<void> t = p->tampil(id, jenis, std::move(judul), std::move(isi), std::move(muatan));
        co_await std::move(t);
    } catch (...) {
    }
}

QCoro::Task<void> tampilAlarm(int id, LevelAlarm level, QString judul, QString isi)
{
    QCoro::Task<void> t = tampil(id, PlatformAlarmLatar::Jenis::alarm, std::move(judul), std::move(isi),
                                 QStringLiteral("alarm_") + level_alarm::nama(level));
    co_await std::move(t);
}

// Brings the application forward when it may show itself above other windows.
void bukaLayar()
{
    const std::shared_ptr<PlatformAlarmLatar> p = st().platform;
    if (!p)
        return;
    try {
        if (p->bolehDiAtas())
            p->bukaAplikasi();
    } catch (...) {
    }
}

// Stores a test raised in the background: the preference key, and for the guard of this run.
void simpanUjiTertunda(const UserSession &s, const UjiAlarm &u)
{
    bj::object o;
    o["id"] = json::keString(u.id);
    o["jenis"] = json::keString(jenis_uji::kode(u.jenis));
    o["oleh"] = json::keString(u.oleh);
    o["waktu"] = json::keString(waktuLokal(jam::sekarang()));
    preferensi().setValue(kUjiTertunda + pemilik(s), QString::fromUtf8(json::tulisBytes(o)));
    st().ujiTertunda = u;
    st().pemilikUji = pemilik(s);
}

// The names of a report notice: the first four, then ", …" when there are more.
QString namaLaporan(const QList<LaporanStaff> &baris)
{
    QStringList nama;
    for (qsizetype i = 0; i < baris.size() && i < 4; ++i)
        nama.append(baris[i].nama);
    QString teks = nama.join(QStringLiteral(", "));
    if (baris.size() >= 5)
        teks += QStringLiteral(", …");
    return teks;
}

QList<LaporanStaff> baru(const QList<LaporanStaff> &semua)
{
    QList<LaporanStaff> hasil;
    for (const LaporanStaff &l : semua)
        if (l.baru)
            hasil.append(l);
    return hasil;
}

std::optional<bj::object> bacaProgres(const UserSession &s)
{
    const QVariant v = preferensi().value(kTugas + pemilik(s));
    if (!v.isValid())
        return std::nullopt;
    const QByteArray teks = v.toString().toUtf8();
    return json::uraiObjek(std::string_view(teks.constData(), std::size_t(teks.size())));
}

// A JSON number made whole by cutting off its fraction; 0 for anything else. Held to ±10^9.
qint64 bulat(const bj::value *v)
{
    constexpr qint64 kBatas = 1'000'000'000;
    if (!v)
        return 0;
    if (v->is_int64())
        return std::clamp<qint64>(v->get_int64(), -kBatas, kBatas);
    if (v->is_uint64())
        return std::min<std::uint64_t>(v->get_uint64(), std::uint64_t(kBatas));
    if (v->is_double()) {
        const double d = v->get_double();
        if (std::isnan(d))
            return 0;
        return qint64(std::clamp(std::trunc(d), double(-kBatas), double(kBatas)));
    }
    return 0;
}

QCoro::Task<void> cek()
{
    QCoro::Task<std::optional<UserSession>> muat = AuthService::loadSession();
    const std::optional<UserSession> sesi = co_await std::move(muat);
    if (!sesi)
        co_return;
    QCoro::Task<std::optional<StatusAlarmTim>> baca = AlarmTim::segarkan(*sesi);
    const std::optional<StatusAlarmTim> status = co_await std::move(baca);
    const QDateTime sekarang = jam::sekarang();

    const std::optional<qint64> depan = bacaBulat(preferensi().value(kDepan));
    const bool dibuka = depan && std::abs(sekarang.toMSecsSinceEpoch() - *depan) < kDibukaMs;
    qDebug().noquote() << QStringLiteral("[AlarmLatar] cek %1 status=%2 dibuka=%3")
                              .arg(waktuLokal(sekarang), status ? u"true" : u"false", dibuka ? u"true" : u"false");

    if (status && !status->jamKerja(sekarang)) {
        QCoro::Task<void> t = AlarmLatar::batal();
        co_await std::move(t);
    }
    if (!status || dibuka)
        co_return;
    bool ditandai = false;

    if (!status->uji.isEmpty()) {
        // One notice, for the first test; only that one is reported as shown by notification
        // (the others come in later runs, each with a notice of its own).
        const UjiAlarm &uji = status->uji.first();
        simpanUjiTertunda(*sesi, uji);
        QString isi = QStringLiteral("Uji coba");
        if (!uji.oleh.isEmpty())
            isi += QStringLiteral(" dari ") + uji.oleh;
        isi += QStringLiteral(". Alarm di perangkat ini berfungsi — tidak perlu ditindaklanjuti.");
        QCoro::Task<void> t =
            tampilAlarm(kIdStaff, LevelAlarm::staff, QStringLiteral("Uji Alarm · ") + jenis_uji::label(uji.jenis), isi);
        co_await std::move(t);
        QCoro::Task<AlarmTim::Hasil> lapor = AlarmTim::ujiTampil(*sesi, uji.id, QStringLiteral("notifikasi"));
        co_await std::move(lapor);
        ditandai = true;
    }

    if (status->konfigurasi.waktuRingkasan(sekarang) && status->punyaApa()) {
        const QString hari = sekarang.toLocalTime().date().toString(Qt::ISODate);
        const QString kunci = kRingkasan + pemilik(*sesi);
        if (preferensi().value(kunci).toString() != hari) {
            preferensi().setValue(kunci, hari);
            QCoro::Task<void> t =
                tampil(kIdRingkasan, PlatformAlarmLatar::Jenis::ringkasan, QStringLiteral("Ringkasan Mingguan"),
                       QStringLiteral("Ringkasan pekerjaan tim minggu ini sudah ada. Buka aplikasi "
                                      "untuk melihatnya."),
                       QStringLiteral("ringkasan"));
            co_await std::move(t);
        }
        if (ditandai)
            bukaLayar();
        co_return;
    }

    if (!status->jamKerja(sekarang)) {
        if (ditandai)
            bukaLayar();
        co_return;
    }

    if (const QList<LaporanStaff> am = baru(status->laporanAm); !am.isEmpty()) {
        QCoro::Task<void> t = tampilAlarm(
            kIdAm, LevelAlarm::am, QStringLiteral("Laporan Area Manager · %1 staff belum mengisi").arg(am.size()),
            QStringLiteral("Sampai pukul %1 tugas hari ini belum selesai: %2.")
                .arg(status->konfigurasi.batasAm, namaLaporan(am)));
        co_await std::move(t);
        ditandai = true;
    }
    if (const QList<LaporanStaff> pimpro = baru(status->laporanPimpro); !pimpro.isEmpty()) {
        QCoro::Task<void> t = tampilAlarm(kIdPimpro, LevelAlarm::pimpro,
                                          QStringLiteral("Laporan Pimpro · %1 staff menunda alarm").arg(pimpro.size()),
                                          QStringLiteral("Sudah menunda %1× dan belum selesai: %2.")
                                              .arg(status->konfigurasi.maksTunda)
                                              .arg(namaLaporan(pimpro)));
        co_await std::move(t);
        ditandai = true;
    }

    const bool staffJatuh = status->bolehAlarmStaff(sekarang) && status->tidakAda().isEmpty() &&
                            !status->tundaAktif(sekarang) && !status->okeAktif(sekarang);
    if (staffJatuh) {
        if (const std::optional<QString> pesan = AlarmLatar::pesanAlarmLatar(bacaProgres(*sesi), sekarang)) {
            preferensi().setValue(kStaffTertunda + pemilik(*sesi), waktuLokal(sekarang));
            st().staffTertunda = true;
            st().pemilikStaff = pemilik(*sesi);
            QCoro::Task<void> t =
                tampilAlarm(kIdStaff, LevelAlarm::staff, QStringLiteral("Alarm Tugas Harian"), *pesan);
            co_await std::move(t);
            bukaLayar();
            co_return;
        }
    }
    if (ditandai)
        bukaLayar();
}

// The signed-in user's key, or none without a session.
QCoro::Task<std::optional<QString>> pemilikSekarang()
{
    QCoro::Task<std::optional<UserSession>> muat = AuthService::loadSession();
    const std::optional<UserSession> sesi = co_await std::move(muat);
    if (!sesi)
        co_return std::nullopt;
    co_return pemilik(*sesi);
}

} // namespace

void AlarmLatar::aturPlatform(std::shared_ptr<PlatformAlarmLatar> platform)
{
    st().platform = std::move(platform);
}

PlatformAlarmLatar *AlarmLatar::platform()
{
    return st().platform.get();
}

QCoro::Task<void> AlarmLatar::batal()
{
    const std::shared_ptr<PlatformAlarmLatar> p = st().platform;
    if (!p)
        co_return;
    try {
        QCoro::Task<void> t = p->tutupSemua();
        co_await std::move(t);
    } catch (...) {
    }
}

QCoro::Task<bool> AlarmLatar::layarPenuhDiizinkan()
{
    co_return true;
}

QCoro::Task<bool> AlarmLatar::ambilAlarmStaffTertunda()
{
    if (!std::exchange(st().staffTertunda, false))
        co_return false;
    const QString untuk = std::exchange(st().pemilikStaff, QString());
    QCoro::Task<std::optional<QString>> t = pemilikSekarang();
    const std::optional<QString> sekarang = co_await std::move(t);
    co_return sekarang == untuk;
}

QCoro::Task<std::optional<UjiAlarm>> AlarmLatar::ambilUjiTertunda()
{
    std::optional<UjiAlarm> uji = std::exchange(st().ujiTertunda, std::nullopt);
    if (!uji)
        co_return std::nullopt;
    const QString untuk = std::exchange(st().pemilikUji, QString());
    QCoro::Task<std::optional<QString>> t = pemilikSekarang();
    const std::optional<QString> sekarang = co_await std::move(t);
    if (sekarang != untuk)
        co_return std::nullopt;
    co_return uji;
}

QCoro::Task<void> AlarmLatar::cekAlarmLatar()
{
    // One run at a time: a run that still waits for its answer when the next minute comes is
    // not joined by a second one.
    if (st().cekBerjalan)
        co_return;
    st().cekBerjalan = true;
    try {
        QCoro::Task<void> t = cek();
        co_await std::move(t);
    } catch (...) {
    }
    st().cekBerjalan = false;
}

QCoro::Task<void> AlarmLatar::ujiAlarmLatar()
{
    QCoro::Task<std::optional<UserSession>> muat = AuthService::loadSession();
    const std::optional<UserSession> sesi = co_await std::move(muat);
    if (sesi) {
        UjiAlarm u;
        u.id = QStringLiteral("lokal-") + QString::number(jam::sekarang().toMSecsSinceEpoch());
        u.jenis = JenisUji::staff;
        simpanUjiTertunda(*sesi, u);
    }
    QCoro::Task<void> t =
        tampilAlarm(kIdStaff, LevelAlarm::staff, QStringLiteral("Uji Alarm · ") + jenis_uji::label(JenisUji::staff),
                    QStringLiteral("Uji coba. Alarm di perangkat ini berfungsi — tidak perlu "
                                   "ditindaklanjuti."));
    co_await std::move(t);
    bukaLayar();
}

std::optional<QString> AlarmLatar::pesanAlarmLatar(const std::optional<bj::object> &progres, const QDateTime &sekarang)
{
    const QString hari = sekarang.toLocalTime().date().toString(Qt::ISODate);
    if (!progres || alarm::_s(progres->if_contains("date")) != hari)
        return QStringLiteral("Buka aplikasi untuk mengecek tugas hari ini.");
    const qint64 selesai = bulat(progres->if_contains("done"));
    const qint64 total = bulat(progres->if_contains("total"));
    if (selesai >= total)
        return std::nullopt;
    return QStringLiteral("Masih ada %1 dari %2 tugas hari ini yang belum selesai.").arg(total - selesai).arg(total);
}

} // namespace lotwise
