/*
 * Builds sample alarm reports and a sample week purely in memory; nothing is read from a server or
 * stored. Both people in the week draw on one four-day cycle, the second a step ahead, so their
 * rows differ on every date. Only the first project, the snooze limit, the session's identity and
 * the given date change the result.
 */
#include "services/contoh_alarm.h"

#include <QTime>

#include <array>

namespace lotwise {

namespace {

// The four sample days the sample week takes in turn.
CatatanHari hariContoh(int i)
{
    CatatanHari h;
    h.buka = true;
    // The remainder repeats the cycle: indexes 4 and 5 give the same days as 0 and 1.
    switch (i % 4) {
    case 0: // all done, six follow-ups
        h.selesai = 5;
        h.total = 5;
        h.beres = true;
        h.tindakLanjut = 6;
        break;
    case 1: // three of four, snoozed twice, one acknowledgement without progress
        h.selesai = 3;
        h.total = 4;
        h.tunda = 2;
        h.tindakLanjut = 3;
        h.oke = 2;
        h.okeGagal = 1;
        h.alasan = {{QStringLiteral("Konsumen belum transfer"), 2}};
        break;
    case 2: // done after one snooze
        h.selesai = 4;
        h.total = 4;
        h.beres = true;
        h.tunda = 1;
        h.tindakLanjut = 4;
        break;
    default: // no work that day
        h.tidakAda = QStringLiteral("Menunggu berkas dari bank");
        break;
    }
    return h;
}

} // namespace

QList<LaporanStaff> contohLaporan(const KonfigAlarm &konfigurasi)
{
    // first() needs a non-empty list, so settings without projects give both lines an empty
    // project id.
    const QString proyek = konfigurasi.proyek.isEmpty() ? QString() : konfigurasi.proyek.first().id;

    LaporanStaff kasir;
    kasir.kunci = QStringLiteral("uji:1");
    kasir.id = QStringLiteral("uji1");
    kasir.nama = QStringLiteral("Contoh Staff Kasir");
    kasir.proyek = proyek;
    kasir.divisi = DivisiAlarm::kasir;
    kasir.selesai = 1;
    kasir.total = 4;
    // Tied to the setting, so this line sits exactly at the snooze limit whatever the limit is.
    kasir.tunda = konfigurasi.maksTunda;
    kasir.buka = true;
    kasir.baru = true;

    LaporanStaff teknik;
    teknik.kunci = QStringLiteral("uji:2");
    teknik.id = QStringLiteral("uji2");
    teknik.nama = QStringLiteral("Contoh Staff Teknik");
    teknik.proyek = proyek;
    teknik.divisi = DivisiAlarm::teknik;

    return {kasir, teknik};
}

RingkasanMinggu contohRingkasan(const UserSession &session, const QDateTime &sekarang)
{
    const QDate hariIni = sekarang.date();
    const int hariKe = hariIni.dayOfWeek(); // 1 Monday … 7 Sunday
    // On a Wednesday (3) this adds -2 days; on a Monday it adds none.
    const QDate senin = hariIni.addDays(1 - hariKe);

    RingkasanMinggu r;
    r.dari = senin.startOfDay();
    r.sampai = hariIni.startOfDay();

    RingkasanStaff saya;
    saya.id = session.idKaryawan;
    saya.nama = session.displayName();
    saya.saya = true;

    RingkasanStaff contoh;
    contoh.id = QStringLiteral("contoh");
    contoh.nama = QStringLiteral("Contoh Staff");
    contoh.divisi = DivisiAlarm::kasir;

    // A Sunday (7) is held to six, so the rows stop at Saturday although r.sampai is still the
    // Sunday.
    const int jumlah = qMin(hariKe, 6);
    for (int i = 0; i < jumlah; ++i) {
        const QDate d = senin.addDays(i);
        const QString teks = d.toString(QStringLiteral("yyyy-MM-dd"));
        // The flag is false for Saturday alone, as the loop never reaches Sunday.
        r.tanggal.append({teks, d.dayOfWeek() != 6});
        saya.hari.append({teks, hariContoh(i)});
        // At i = 3 the user has the day without work while this row wraps round to the all-done
        // day.
        contoh.hari.append({teks, hariContoh(i + 1)});
    }
    r.staff = {saya, contoh};
    return r;
}

} // namespace lotwise
