// The team-alarm answers: each object of a fuzzed JSON value is read as a status, as its
// settings, as test data and as a weekly summary. Reading never fails but by DataTidakValid;
// the bounds hold (snooze lengths 1 to 240, counts not negative, lists held to their limits);
// the settings written back read as the same settings, their keys in order; and the time rules
// agree with each other at every stamp the input carries.

#include "fuzz_umum.h"

#include "models/alarm_tim.h"
#include "models/baris.h"
#include "utils/json.h"

namespace {

namespace bj = boost::json;
using namespace lotwise;

void periksaKonfig(const KonfigAlarm &k)
{
    LOTWISE_FUZZ_PASTI(k.maksTunda >= 1);
    LOTWISE_FUZZ_PASTI(k.tunda.size() <= alarm::kMaksAngka && k.hari.size() <= alarm::kMaksAngka);
    for (int n : k.tunda)
        LOTWISE_FUZZ_PASTI(n >= alarm::kTundaMin && n <= alarm::kTundaMaks);
    LOTWISE_FUZZ_PASTI(k.proyek.size() <= alarm::kMaksProyek);
    LOTWISE_FUZZ_PASTI(!k.mulai.isEmpty() && !k.selesai.isEmpty() && !k.batasAm.isEmpty());

    const bj::object o = k.toJson();
    QStringList kunci;
    for (const auto &e : o)
        kunci.append(QString::fromUtf8(e.key().data(), qsizetype(e.key().size())));
    LOTWISE_FUZZ_PASTI(kunci == (QStringList{"mulai", "selesai", "batas_am", "tunda", "maks_tunda", "hari", "ringkasan",
                                             "jam_ringkasan", "proyek"}));
    KonfigAlarm balik = KonfigAlarm::fromJson(o);
    balik.diubah = k.diubah;
    balik.oleh = k.oleh;
    // Duplicate project ids collapse to one key when written; compare only when all differ.
    QStringList id;
    for (const ProyekAlarm &p : k.proyek)
        id.append(p.id);
    id.removeDuplicates();
    if (id.size() == k.proyek.size())
        LOTWISE_FUZZ_PASTI(balik == k);
}

void periksaWaktu(const StatusAlarmTim &s, const QDateTime &t)
{
    if (!t.isValid())
        return;
    LOTWISE_FUZZ_PASTI(!s.bolehAlarmStaff(t) || s.jendelaStaff(t));
    LOTWISE_FUZZ_PASTI(!s.jendelaStaff(t) || s.konfigurasi.hariKerja(t.toLocalTime().date()));
    LOTWISE_FUZZ_PASTI(!s.jamKerja(t) || s.jamPulang(t).has_value());
    LOTWISE_FUZZ_PASTI(!s.konfigurasi.waktuRingkasan(t) || s.konfigurasi.hariRingkasan(t.toLocalTime().date()));
    LOTWISE_FUZZ_PASTI(!s.konfigurasi.hariKerja(t.date()) || !s.konfigurasi.hariRingkasan(t.date()));
    for (const UjiAlarm &u : s.uji)
        LOTWISE_FUZZ_PASTI(!u.menunggu(t) || !u.tampil);
}

void bacaObjek(const bj::object &o)
{
    try {
        const StatusAlarmTim s = StatusAlarmTim::fromJson(o);
        periksaKonfig(s.konfigurasi);
        LOTWISE_FUZZ_PASTI(s.tunda() >= 0 && s.sisaTunda() >= 0 && s.sisaTunda() <= s.konfigurasi.maksTunda);
        LOTWISE_FUZZ_PASTI(s.tundaHabis() == (s.sisaTunda() == 0));
        LOTWISE_FUZZ_PASTI(s.laporanPimpro.size() <= alarm::kMaksLaporan && s.uji.size() <= alarm::kMaksUji);
        for (const LaporanStaff &l : s.laporanPimpro + s.laporanAm) {
            LOTWISE_FUZZ_PASTI(l.tunda >= 0 && l.oke >= 0 && l.total >= 0);
            LOTWISE_FUZZ_PASTI(l.buka || l.keadaan() == u"Belum membuka aplikasi hari ini");
        }
        for (const UjiAlarm &u : s.uji)
            LOTWISE_FUZZ_PASTI(!u.id.isEmpty());
        for (const std::optional<QDateTime> &t : {s.tundaSampai(), s.okeSampai(), s.okeGagalWaktu()})
            if (t) {
                periksaWaktu(s, *t);
                periksaWaktu(s, t->addSecs(-300));
            }
        periksaWaktu(s, QDateTime(QDate(2027, 1, 4), QTime(16, 55)));
    } catch (const DataTidakValid &) {
    }
    periksaKonfig(KonfigAlarm::fromJson(o));

    const DataUji d = DataUji::fromJson(o);
    for (const PenggunaUji &p : d.pengguna)
        LOTWISE_FUZZ_PASTI(!p.id.isEmpty());

    try {
        const QDateTime sekarang(QDate(2027, 1, 9), QTime(11, 0));
        const RingkasanMinggu m = RingkasanMinggu::fromJson(o, sekarang);
        LOTWISE_FUZZ_PASTI(m.hariKerja() <= m.tanggal.size());
        LOTWISE_FUZZ_PASTI(m.tim().size() + (m.saya() ? 1 : 0) <= m.staff.size());
        for (const RingkasanStaff &r : m.staff) {
            LOTWISE_FUZZ_PASTI(r.diHariKerja(m).size() == m.hariKerja());
            LOTWISE_FUZZ_PASTI(r.tercapai(m) + r.tidakAda(m) <= m.hariKerja());
            LOTWISE_FUZZ_PASTI(r.tunda(m) >= 0 && r.tindakLanjut() >= 0);
            const QList<std::pair<QString, qint64>> a = r.alasan();
            for (qsizetype i = 1; i < a.size(); ++i)
                LOTWISE_FUZZ_PASTI(a[i - 1].second >= a[i].second && a[i].second >= 1);
        }
    } catch (const DataTidakValid &) {
    }
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    lotwise::fuzz::setiapObjek(data, size, bacaObjek);
    return 0;
}
