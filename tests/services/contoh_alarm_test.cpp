// The sample data of the test alarm windows: the two report lines and the sample week, read
// through the same week rules the summary window uses.
#include <QTest>

#include "models/alarm_tim.h"
#include "services/contoh_alarm.h"

using namespace lotwise;

namespace {

// The signed-in user whose own row the sample week must carry: minggu() expects id 1001 and the
// full name back from saya(). The username differs from the full name, so namaDariUsername() can
// tell which of the two was used.
UserSession sesi()
{
    UserSession s;
    s.username = QStringLiteral("rina");
    s.namaKaryawan = QStringLiteral("Rina Kartika");
    s.idKaryawan = QStringLiteral("1001");
    s.company = QStringLiteral("GAR");
    return s;
}

// 4 January 2027 is a Monday.
const QDate kSenin(2027, 1, 4);

} // namespace

class ContohAlarmTest : public QObject {
    Q_OBJECT

private slots:
    void laporan()
    {
        // A default configuration names no project, so the first line is expected with an empty
        // project and with 3 snoozes in its text.
        KonfigAlarm k;
        QList<LaporanStaff> b = contohLaporan(k);
        QCOMPARE(b.size(), 2);
        QCOMPARE(b[0].kunci, QStringLiteral("uji:1"));
        QCOMPARE(b[0].proyek, QString());
        QCOMPARE(b[0].divisi, std::optional(DivisiAlarm::kasir));
        QVERIFY(b[0].baru);
        QCOMPARE(b[0].keadaan(), QStringLiteral("1 dari 4 tugas selesai · menunda 3×"));
        QCOMPARE(b[1].kunci, QStringLiteral("uji:2"));
        QCOMPARE(b[1].divisi, std::optional(DivisiAlarm::teknik));
        QVERIFY(!b[1].baru);
        QCOMPARE(b[1].keadaan(), QStringLiteral("Belum membuka aplikasi hari ini"));

        // Both lines sit in the first project of the settings; the snoozes follow the limit.
        k.maksTunda = 5;
        // Project 7 stands before project 3, so picking the smallest id instead of the first entry
        // would fail here.
        k.proyek = {ProyekAlarm{QStringLiteral("7"), {}}, ProyekAlarm{QStringLiteral("3"), {}}};
        b = contohLaporan(k);
        QCOMPARE(b[0].proyek, QStringLiteral("7"));
        QCOMPARE(b[1].proyek, QStringLiteral("7"));
        QCOMPARE(b[0].tunda, 5);
    }

    // hari counts the dates listed in the week, hariKerja only those flagged as alarm days: on
    // Saturday the list holds 6 dates, of which 5 are alarm days.
    void minggu_data()
    {
        QTest::addColumn<int>("hariKe"); // ISO weekday of now
        QTest::addColumn<int>("hari");
        QTest::addColumn<int>("hariKerja");
        QTest::addColumn<int>("tercapai");
        QTest::addColumn<qint64>("tunda");
        QTest::addColumn<qint64>("okeGagal");
        QTest::addColumn<int>("tidakAda");
        QTest::addColumn<qint64>("tindakLanjut");
        QTest::addColumn<qint64>("alasan"); // count of "Konsumen belum transfer"
        QTest::addColumn<int>("timTercapai");
        QTest::newRow("Senin") << 1 << 1 << 1 << 1 << qint64(0) << qint64(0) << 0 << qint64(6) << qint64(0) << 0;
        QTest::newRow("Rabu") << 3 << 3 << 3 << 2 << qint64(3) << qint64(1) << 0 << qint64(13) << qint64(2) << 1;
        // Saturday is in the week but is no alarm day; Sunday adds no seventh day.
        QTest::newRow("Sabtu") << 6 << 6 << 5 << 3 << qint64(3) << qint64(1) << 1 << qint64(22) << qint64(4) << 2;
        // Sunday is 10 January: the end of the range moves on to that day, while the expected
        // figures stay those of Saturday.
        QTest::newRow("Minggu") << 7 << 6 << 5 << 3 << qint64(3) << qint64(1) << 1 << qint64(22) << qint64(4) << 2;
    }
    void minggu()
    {
        QFETCH(int, hariKe);
        QFETCH(int, hari);
        QFETCH(int, hariKerja);
        QFETCH(int, tercapai);
        QFETCH(qint64, tunda);
        QFETCH(qint64, okeGagal);
        QFETCH(int, tidakAda);
        QFETCH(qint64, tindakLanjut);
        QFETCH(qint64, alasan);
        QFETCH(int, timTercapai);

        // Weekday 3 gives Monday plus 2 days, 6 January.
        const QDate hariIni = kSenin.addDays(hariKe - 1);
        // The time of 15:42 must not leak into the range: both of its ends are expected at
        // midnight.
        const RingkasanMinggu r = contohRingkasan(sesi(), QDateTime(hariIni, QTime(15, 42)));
        QCOMPARE(r.dari, QDateTime(kSenin, QTime(0, 0)));
        QCOMPARE(r.sampai, QDateTime(hariIni, QTime(0, 0)));
        QCOMPARE(r.tanggal.size(), hari);
        QCOMPARE(r.tanggal.first().first, QStringLiteral("2027-01-04"));
        for (int i = 0; i < r.tanggal.size(); ++i) {
            QCOMPARE(r.tanggal[i].first, kSenin.addDays(i).toString(Qt::ISODate));
            // Index 5 is Saturday, 9 January, the one date whose alarm flag must be off.
            QCOMPARE(r.tanggal[i].second, i != 5);
        }
        QCOMPARE(r.hariKerja(), hariKerja);

        const std::optional<RingkasanStaff> saya = r.saya();
        // Leaves the test before the optional is read if the user has no row.
        QVERIFY(saya);
        QCOMPARE(saya->id, QStringLiteral("1001"));
        QCOMPARE(saya->nama, QStringLiteral("Rina Kartika"));
        QVERIFY(!saya->divisi);
        QCOMPARE(saya->tercapai(r), tercapai);
        QCOMPARE(saya->tunda(r), tunda);
        QCOMPARE(saya->okeGagal(r), okeGagal);
        QCOMPARE(saya->tidakAda(r), tidakAda);
        QCOMPARE(saya->tindakLanjut(), tindakLanjut);
        const QList<std::pair<QString, qint64>> a = saya->alasan();
        // A reason with no occurrences is absent from the list rather than listed with a count of
        // 0, as on Monday.
        if (alasan == 0) {
            QVERIFY(a.isEmpty());
        } else {
            QCOMPARE(a.size(), 1);
            QCOMPARE(a[0].first, QStringLiteral("Konsumen belum transfer"));
            QCOMPARE(a[0].second, alasan);
        }

        // The team member runs one sample day ahead of the user.
        const QList<RingkasanStaff> tim = r.tim();
        // The size is checked before tim[0] is read, because a failed QCOMPARE returns from the
        // function.
        QCOMPARE(tim.size(), 1);
        QCOMPARE(tim[0].id, QStringLiteral("contoh"));
        QCOMPARE(tim[0].nama, QStringLiteral("Contoh Staff"));
        QCOMPARE(tim[0].divisi, std::optional(DivisiAlarm::kasir));
        // On Wednesday the user has 2 and the team member 1, on Saturday 3 and 2.
        QCOMPARE(tim[0].tercapai(r), timTercapai);
    }

    // With the full name cleared, the user's row must fall back to the username instead of showing
    // an empty name.
    void namaDariUsername()
    {
        UserSession s = sesi();
        s.namaKaryawan.clear();
        const RingkasanMinggu r = contohRingkasan(s, QDateTime(kSenin, QTime(9, 0)));
        QCOMPARE(r.saya()->nama, QStringLiteral("rina"));
    }
};

QTEST_GUILESS_MAIN(ContohAlarmTest)
#include "contoh_alarm_test.moc"
