#include "services/penjaga_alarm.h"

#include <QObject>
#include <QSettings>

#include <QCoroSignal>

#include <algorithm>
#include <memory>
#include <variant>

#include "services/alarm_latar.h"
#include "services/alarm_tim.h"
#include "services/draft_store.h"
#include "services/preferensi.h"
#include "services/tugas_hari_ini.h"
#include "utils/format.h"
#include "utils/jam.h"

namespace lotwise {

QProperty<bool> PenjagaAlarm::tampil(false);

namespace {

// Tells its listener once, the first time tampil is seen as no after a change.
class PenantiAlarm : public QObject {
    Q_OBJECT

public:
    PenantiAlarm()
        : _pantau(PenjagaAlarm::tampil.addNotifier([this] {
            if (!PenjagaAlarm::tampil.value())
                Q_EMIT selesai();
        }))
    {
    }

Q_SIGNALS:
    void selesai();

private:
    QPropertyNotifier _pantau;
};

// A local moment as the device sees it (stamps with an offset are instants; their date is the
// device's date of that instant).
QDate tanggalDi(const QDateTime &t)
{
    return t.toLocalTime().date();
}

} // namespace

QCoro::Task<void> PenjagaAlarm::tungguAlarm()
{
    if (!tampil.value())
        co_return;
    // The listener goes with the waiter when the wait ends (or when the task is dropped).
    const std::unique_ptr<PenantiAlarm> penanti = std::make_unique<PenantiAlarm>();
    auto tunggu = qCoro(penanti.get(), &PenantiAlarm::selesai);
    co_await std::move(tunggu);
}

// ---------------------------------------------------------------------------------------------
// The default calls: the team-alarm client and the background bridge

KlienPenjaga KlienPenjaga::bawaan()
{
    KlienPenjaga k;
    k.segarkan = [](UserSession s) -> QCoro::Task<std::optional<StatusAlarmTim>> {
        return AlarmTim::segarkan(std::move(s));
    };
    k.status = []() -> std::optional<StatusAlarmTim> { return AlarmTim::status.value(); };
    k.aktif = [](UserSession s) -> QCoro::Task<void> { return AlarmTim::aktif(std::move(s)); };
    k.progres = [](UserSession s, Progres p) -> QCoro::Task<void> {
        QCoro::Task<AlarmTim::Hasil> t = AlarmTim::progres(std::move(s), p);
        co_await std::move(t);
    };
    k.oke = [](UserSession s, std::optional<Progres> p) -> QCoro::Task<std::optional<QString>> {
        return AlarmTim::oke(std::move(s), p);
    };
    k.tunda = [](UserSession s, int menit) -> QCoro::Task<std::optional<QString>> {
        return AlarmTim::tunda(std::move(s), menit);
    };
    k.baca = [](UserSession s, LevelAlarm level, QStringList kunci) -> QCoro::Task<void> {
        QCoro::Task<AlarmTim::Hasil> t = AlarmTim::baca(std::move(s), level, std::move(kunci));
        co_await std::move(t);
    };
    k.ujiTampil = [](UserSession s, QString id) -> QCoro::Task<void> {
        QCoro::Task<AlarmTim::Hasil> t = AlarmTim::ujiTampil(std::move(s), std::move(id), QStringLiteral("aplikasi"));
        co_await std::move(t);
    };
    k.ringkasan = [](UserSession s) -> QCoro::Task<std::optional<RingkasanMinggu>> {
        return AlarmTim::ringkasan(std::move(s));
    };
    k.batal = [] {
        QCoro::Task<void> t = AlarmLatar::batal();
        Q_UNUSED(t) // runs to its end on its own
    };
    k.layarPenuhDiizinkan = []() -> QCoro::Task<bool> { return AlarmLatar::layarPenuhDiizinkan(); };
    k.ambilUjiTertunda = []() -> QCoro::Task<std::optional<UjiAlarm>> { return AlarmLatar::ambilUjiTertunda(); };
    k.ambilAlarmStaffTertunda = []() -> QCoro::Task<bool> { return AlarmLatar::ambilAlarmStaffTertunda(); };
    return k;
}

// ---------------------------------------------------------------------------------------------
// Set-up and disposal

PenjagaAlarm::PenjagaAlarm(UserSession session, std::unique_ptr<LayarPenjaga> layar, KlienPenjaga klien,
                           QObject *parent)
    : QObject(parent)
    , _session(std::move(session))
    , _layar(std::move(layar))
    , _klien(std::move(klien))
    , _segarTerakhir(QDate(2000, 1, 1), QTime(0, 0))
{
    _pantauProgres = TugasHariIni::progres.addNotifier([this] {
        _laporProgres();
        QCoro::Task<void> t = cek();
        Q_UNUSED(t)
    });
    _pantauKabar = AlarmTim::kabar.addNotifier([this] {
        QCoro::Task<void> t = cek();
        Q_UNUSED(t)
    });
    _pantauDraft = DraftStore::bindableRevisi().addNotifier([this] { kabarAktif(); });

    _timer.setInterval(kIntervalCekMs);
    connect(&_timer, &QTimer::timeout, this, [this] {
        QCoro::Task<void> t = cek();
        Q_UNUSED(t)
    });
    _timer.start();

    // The first refresh, then a check.
    [](PenjagaAlarm *self, std::shared_ptr<bool> hidup) -> QCoro::Task<void> {
        QCoro::Task<std::optional<StatusAlarmTim>> segar = self->_segarkan();
        co_await std::move(segar);
        if (!*hidup)
            co_return;
        QCoro::Task<void> t = self->cek();
        co_await std::move(t);
    }(this, _hidup);
}

PenjagaAlarm::~PenjagaAlarm()
{
    *_hidup = false;
    _timer.stop();
    // A window of this guard still up: its frame ends here, so that nobody waits for it.
    if (_bingkai) {
        _bingkai = false;
        _sibuk = false;
        if (_klien.batal)
            _klien.batal();
        tampil = false;
    }
    // The view closes its windows and releases the application window on its own (this may run
    // while the shell around it is being torn down). Closing the windows resumes the flows that
    // await them; they see the guard gone.
    _layar.reset();
}

bool &PenjagaAlarm::otomatisAktif()
{
    static bool aktif = true;
    return aktif;
}

QString PenjagaAlarm::kunciRingkasan(const UserSession &session)
{
    return QStringLiteral("alarm.ringkasan.") + session.company + u'.' + session.username;
}

// ---------------------------------------------------------------------------------------------
// Refresh, progress and heartbeat

QCoro::Task<std::optional<StatusAlarmTim>> PenjagaAlarm::_segarkan()
{
    const std::shared_ptr<bool> hidup = _hidup;
    // Noted as the read starts, so that checks meeting during a slow read do not read again.
    _segarTerakhir = jam::sekarang();
    QCoro::Task<std::optional<StatusAlarmTim>> t = _klien.segarkan(_session);
    std::optional<StatusAlarmTim> status = co_await std::move(t);
    if (!*hidup)
        co_return status;
    if (status) {
        QCoro::Task<bool> layarPenuh = _klien.layarPenuhDiizinkan();
        Q_UNUSED(layarPenuh) // the answer changes nothing on the desktop
        _laporProgres();
    }
    co_return status;
}

void PenjagaAlarm::_laporProgres()
{
    if (!*_hidup)
        return;
    const std::optional<std::pair<int, int>> progres = TugasHariIni::progres.value();
    if (!progres)
        return;
    const std::optional<StatusAlarmTim> status = _klien.status();
    if (!status || !status->punya(LevelAlarm::staff))
        return;
    if (_progresTerakhir == progres)
        return;
    _progresTerakhir = progres;
    QCoro::Task<void> t = _klien.progres(_session, *progres);
    Q_UNUSED(t) // its answer is not looked at
}

void PenjagaAlarm::kabarAktif()
{
    if (!*_hidup || _sibuk)
        return;
    const std::optional<StatusAlarmTim> status = _klien.status();
    if (!status || !status->okeAktif(jam::sekarang()))
        return;
    QCoro::Task<void> t = _klien.aktif(_session);
    Q_UNUSED(t)
}

// ---------------------------------------------------------------------------------------------
// The window frame

void PenjagaAlarm::_mulai()
{
    _sibuk = true;
    _bingkai = true;
    tampil = true;
    _klien.batal();
    try {
        _layar->majukan();
    } catch (...) {
        // The window is shown inside the application all the same.
    }
}

void PenjagaAlarm::_selesai()
{
    _klien.batal();
    try {
        _layar->lepas();
    } catch (...) {
    }
    _sibuk = false;
    _bingkai = false;
    tampil = false;
}

// ---------------------------------------------------------------------------------------------
// The check

bool PenjagaAlarm::_ringkasanSudah(const QDate &hari) const
{
    QSettings &pref = preferensi();
    const QVariant v = pref.value(kunciRingkasan(_session));
    // A store that cannot be read counts as shown: the summary never comes every minute.
    if (pref.status() != QSettings::NoError)
        return true;
    return v.toString() == ymd(hari);
}

bool PenjagaAlarm::_laporanBaru(LevelAlarm level, const QList<LaporanStaff> &baris, const QDate &hari)
{
    // The keys shown are remembered for the day, so that a report whose "read" did not reach
    // the server is not opened again at every check; a new line brings it back.
    if (_hariLaporan != hari) {
        _hariLaporan = hari;
        for (QSet<QString> &k : _kunciDilihat)
            k.clear();
    }
    const QSet<QString> &dilihat = _kunciDilihat[std::size_t(level)];
    return std::any_of(baris.begin(), baris.end(),
                       [&](const LaporanStaff &l) { return l.baru && !dilihat.contains(l.kunci); });
}

QCoro::Task<void> PenjagaAlarm::cek()
{
    const std::shared_ptr<bool> hidup = _hidup;
    if (!*hidup || _sibuk)
        co_return;

    QDateTime sekarang = jam::sekarang();
    std::optional<StatusAlarmTim> status = _klien.status();
    if (!status || _segarTerakhir.secsTo(sekarang) >= kUmurStatusDetik) {
        QCoro::Task<std::optional<StatusAlarmTim>> t = _segarkan();
        status = co_await std::move(t);
        if (!*hidup || _sibuk)
            co_return;
        // An answer the client dropped as older than what it stores (or one that ended after
        // the session's reset) is not acted on: the stored status is the newest.
        if (status)
            status = _klien.status();
    }
    if (!status)
        co_return;

    // A test the background check raised.
    {
        QCoro::Task<std::optional<UjiAlarm>> t = _klien.ambilUjiTertunda();
        const std::optional<UjiAlarm> latar = co_await std::move(t);
        if (!*hidup || _sibuk)
            co_return;
        status = _klien.status();
        if (!status)
            co_return;
        if (latar && !_ujiDitampilkan.contains(latar->id)) {
            QCoro::Task<void> tampilkan = _tampilkanUji(*latar, *status, true);
            co_await std::move(tampilkan);
            co_return;
        }
    }

    // The first test alarm not yet shown, in the server's order.
    for (const UjiAlarm &u : status->uji)
        if (!_ujiDitampilkan.contains(u.id)) {
            QCoro::Task<void> tampilkan = _tampilkanUji(u, *status, false);
            co_await std::move(tampilkan);
            co_return;
        }

    // A staff alarm the background check raised.
    if (status->punya(LevelAlarm::staff)) {
        QCoro::Task<bool> t = _klien.ambilAlarmStaffTertunda();
        const bool tertunda = co_await std::move(t);
        if (!*hidup || _sibuk)
            co_return;
        status = _klien.status();
        if (!status)
            co_return;
        if (tertunda && status->jendelaStaff(sekarang)) {
            QCoro::Task<void> bunyi = _bunyikanStaff(*status);
            co_await std::move(bunyi);
            co_return;
        }
    }

    const QDate hari = tanggalDi(sekarang);
    if (status->konfigurasi.waktuRingkasan(sekarang) && status->punyaApa() && !_ringkasanSudah(hari)) {
        QCoro::Task<void> t = _tampilkanRingkasan(sekarang);
        co_await std::move(t);
        co_return;
    }

    if (!status->jamKerja(sekarang))
        co_return;

    // Supervisor reports, the Area Manager's first.
    for (LevelAlarm level : {LevelAlarm::am, LevelAlarm::pimpro}) {
        const QList<LaporanStaff> &baris = level == LevelAlarm::am ? status->laporanAm : status->laporanPimpro;
        if (_laporanBaru(level, baris, hari)) {
            QCoro::Task<void> t = _bunyikanLaporan(level, *status);
            co_await std::move(t);
            co_return;
        }
    }

    // The staff alarm.
    if (!status->bolehAlarmStaff(sekarang) || !TugasHariIni::siap() || TugasHariIni::beres() ||
        !status->tidakAda().isEmpty() || status->tundaAktif(sekarang) || status->okeAktif(sekarang))
        co_return;
    if (_tahanSampai && sekarang < *_tahanSampai)
        co_return;

    // An "oke" given today has run out: the server may know more than the stored status.
    if (status->okeSampai()) {
        QCoro::Task<std::optional<StatusAlarmTim>> t = _segarkan();
        status = co_await std::move(t);
        if (!*hidup || _sibuk)
            co_return;
        if (status)
            status = _klien.status();
        sekarang = jam::sekarang();
        if (!status || TugasHariIni::beres() || status->okeAktif(sekarang) || status->tundaAktif(sekarang) ||
            !status->tidakAda().isEmpty())
            co_return;
    }

    QCoro::Task<void> bunyi = _bunyikanStaff(*status);
    co_await std::move(bunyi);
}

// ---------------------------------------------------------------------------------------------
// The windows

QCoro::Task<void> PenjagaAlarm::_bunyikanStaff(StatusAlarmTim status)
{
    const std::shared_ptr<bool> hidup = _hidup;
    _mulai();
    QCoro::Task<std::optional<HasilAlarm>> layar = _layar->staff(std::move(status));
    const std::optional<HasilAlarm> hasil = co_await std::move(layar);
    if (!*hidup)
        co_return;

    if (hasil) {
        if (const auto *tunda = std::get_if<HasilAlarmTunda>(&*hasil)) {
            const int menit = std::clamp(tunda->menit, alarm::kTundaMin, alarm::kTundaMaks);
            QCoro::Task<std::optional<QString>> t = _klien.tunda(_session, menit);
            const std::optional<QString> galat = co_await std::move(t);
            if (!*hidup)
                co_return;
            // The snooze the user chose holds here even when the server did not record it:
            // the alarm does not come back a minute later.
            if (galat) {
                const QDateTime sampai = jam::sekarang().addSecs(qint64(menit) * 60);
                if (!_tahanSampai || *_tahanSampai < sampai)
                    _tahanSampai = sampai;
            }
        } else if (std::holds_alternative<HasilAlarmOke>(*hasil)) {
            QCoro::Task<std::optional<QString>> t = _klien.oke(_session, TugasHariIni::progres.value());
            const std::optional<QString> galat = co_await std::move(t);
            if (!*hidup)
                co_return;
            if (galat)
                _tahanSampai = jam::sekarang().addSecs(kTahanOkeGagalDetik);
            else
                _tahanSampai.reset();
        }
    }

    _selesai();
    QCoro::Task<std::optional<StatusAlarmTim>> segar = _segarkan();
    co_await std::move(segar);
}

QCoro::Task<void> PenjagaAlarm::_bunyikanLaporan(LevelAlarm level, StatusAlarmTim status)
{
    const std::shared_ptr<bool> hidup = _hidup;
    QList<LaporanStaff> baris = level == LevelAlarm::am ? status.laporanAm : status.laporanPimpro;
    QStringList kunci;
    kunci.reserve(baris.size());
    for (const LaporanStaff &l : baris) {
        kunci.append(l.kunci);
        _kunciDilihat[std::size_t(level)].insert(l.kunci);
    }
    _mulai();
    QCoro::Task<void> layar = _layar->laporan(level, std::move(baris), status.konfigurasi);
    co_await std::move(layar);
    if (!*hidup)
        co_return;
    QCoro::Task<void> baca = _klien.baca(_session, level, std::move(kunci));
    co_await std::move(baca);
    if (!*hidup)
        co_return;
    _selesai();
}

QCoro::Task<void> PenjagaAlarm::_tampilkanRingkasan(QDateTime sekarang)
{
    const std::shared_ptr<bool> hidup = _hidup;
    _sibuk = true;
    QCoro::Task<std::optional<RingkasanMinggu>> t = _klien.ringkasan(_session);
    std::optional<RingkasanMinggu> ringkasan = co_await std::move(t);
    if (!*hidup)
        co_return;
    if (!ringkasan) {
        _sibuk = false; // tried again at the next check
        co_return;
    }
    preferensi().setValue(kunciRingkasan(_session), ymd(tanggalDi(sekarang)));
    _mulai();
    QCoro::Task<void> layar = _layar->ringkasan(std::move(*ringkasan));
    co_await std::move(layar);
    if (!*hidup)
        co_return;
    _selesai();
}

QCoro::Task<void> PenjagaAlarm::_tampilkanUji(UjiAlarm uji, StatusAlarmTim status, bool dariLatar)
{
    const std::shared_ptr<bool> hidup = _hidup;
    _ujiDitampilkan.insert(uji.id);
    _sibuk = true;
    if (!dariLatar) {
        QCoro::Task<void> t = _klien.ujiTampil(_session, uji.id);
        Q_UNUSED(t) // its answer is not looked at
    }
    QCoro::Task<bool> siapkan = _layar->siapkanUji(status.konfigurasi, uji.jenis, uji.oleh);
    const bool siap = co_await std::move(siapkan);
    if (!*hidup)
        co_return;
    if (!siap) {
        _sibuk = false;
        co_return;
    }
    _mulai();
    QCoro::Task<void> layar = _layar->uji();
    co_await std::move(layar);
    if (!*hidup)
        co_return;
    _selesai();
}

} // namespace lotwise

#include "penjaga_alarm.moc"
