/*
 * Runs the background alarm check against a local test server, a fake platform that records
 * notices, and a fixed clock. A case puts the session, stored progress and last foreground moment
 * into the preferences, sets the server's answer and awaits `cekAlarmLatar`. It then compares what
 * reached the platform, what was posted back to the server, and what is left for the
 * `ambil...Tertunda` calls to collect. Preferences, platform, clock and `AlarmTim` state are
 * shared by all cases, so `init` rebuilds them in a fixed order before each one.
 */
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "json_uji.h"
#include "services/alamat.h"
#include "services/alarm_latar.h"
#include "services/alarm_tim.h"
#include "services/preferensi.h"
#include "test_server.h"
#include "token_memori.h"
#include "uji.h"
#include "utils/jam.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::tunggu;

namespace bj = boost::json;

namespace {

// The last segment is the company of `sesi()`; the two have to agree, or the requests miss the
// prepared answer.
const QByteArray kJalur = "/api/alarm/KRS";
// A Monday in the staff window (13:00 to 17:00, every weekday but Sunday; Saturday the summary).
const QDateTime kSenin(QDate(2027, 1, 4), QTime(14, 0));

// Company and username together form the `KRS.kasir` ending of the preference keys used below, so
// changing either one here means changing those keys too.
UserSession sesi()
{
    UserSession s;
    s.token = QStringLiteral("aaa.bbb.ccc");
    s.username = QStringLiteral("kasir");
    s.namaKaryawan = QStringLiteral("Rina");
    s.idKaryawan = QStringLiteral("1001");
    s.company = QStringLiteral("KRS");
    return s;
}

// Signs the user in: the session goes to the preferences as JSON and the token to the in-memory
// token store. The token text must be the same as in `sesi()`.
void simpanSesi()
{
    preferensi().setValue(QStringLiteral("session"), QString::fromUtf8(json::tulisBytes(sesi().toJson())));
    uji::tokenMemori().token = QStringLiteral("aaa.bbb.ccc");
}

// Records calls instead of showing anything. The coroutines finish without suspending, so the
// lists and counters are complete as soon as the awaited check returns.
class PlatformPalsu : public PlatformAlarmLatar {
public:
    QStringList tampilan; // "<id> <judul> | <isi> | <muatan>"
    QList<Jenis> jenis;
    int tutup = 0;
    int buka = 0;
    // What `bolehDiAtas` answers; `tanpaSesi` turns it off to see that the application is then not
    // brought forward.
    bool diAtas = true;

    QCoro::Task<void> tampil(int id, Jenis j, QString judul, QString isi, QString muatan) override
    {
        // The three texts go in through one `arg` call, which replaces them in a single pass, so a
        // percent sign with a digit in a title or body is not taken for another placeholder.
        tampilan.append(QStringLiteral("%1 %2 | %3 | %4").arg(id).arg(judul, isi, muatan));
        jenis.append(j);
        co_return;
    }
    QCoro::Task<void> tutupSemua() override
    {
        ++tutup;
        co_return;
    }
    bool bolehDiAtas() override { return diAtas; }
    bool bukaAplikasi() override
    {
        ++buka;
        return true;
    }
};

// A status answer: the staff level in GAR and the two report levels, with what `tambahan` adds.
QByteArray status(const QByteArray &tambahan = {})
{
    // The outer brace is left open so that `tambahan` can follow as further members; the return
    // closes it. Expected texts below draw on these settings: 16:30 from `batas_am` in the area
    // manager report, 3 from `maks_tunda` in the Pimpro one.
    QByteArray s = uji::j("{'status':true,'konfigurasi':{'mulai':'13:00','selesai':'17:00','batas_am':'16:30',"
                          "'maks_tunda':3,'hari':[1,2,3,4,5,6],'ringkasan':[6],'jam_ringkasan':'11:00'},"
                          "'saya':{'level':{'staff':['GAR'],'pimpro':['GAR'],'am':['GAR']}}");
    // The comma is added together with the extra members, because JSON does not allow a trailing
    // one.
    if (!tambahan.isEmpty())
        s += ',' + uji::j(tambahan.constData());
    return s + '}';
}

// Builds `n` people, k1 to kn, all marked new and open. The single quotes are left in, because
// `status()` runs `uji::j` over everything it is given; the row that edits this text with
// `replace` relies on that too.
QByteArray laporan(int n)
{
    QByteArray a = "[";
    for (int i = 1; i <= n; ++i)
        a += (i > 1 ? "," : "") + QByteArray("{'kunci':'k") + QByteArray::number(i) + "','nama':'Staf " +
             QByteArray::number(i) + "','baru':true,'buka':true}";
    return a + ']';
}

} // namespace

class AlarmLatarTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;
    QTemporaryDir dir;
    // Shared with `AlarmLatar`, so the test can still read the records after the check has used
    // the platform.
    std::shared_ptr<PlatformPalsu> platform;

private slots:
    // Done once: requests go to the test server, preferences to a file in the temporary directory
    // and tokens to memory, so the real settings of whoever runs the test are not touched.
    void initTestCase()
    {
        alamat::aturUntukUji({}, {}, server.alamat());
        aturPreferensiUji(dir.filePath(QStringLiteral("pref.ini")));
        uji::pasangTokenMemori();
    }
    void init()
    {
        server.bersihkan();
        // This wipes the session as well, so `simpanSesi` has to come after it.
        preferensi().clear();
        AlarmTim::reset();
        platform = std::make_shared<PlatformPalsu>();
        AlarmLatar::aturPlatform(platform);
        jam::aturUji([] { return kSenin; });
        simpanSesi();
        // What an earlier case left for the guard.
        tunggu(AlarmLatar::ambilUjiTertunda());
        tunggu(AlarmLatar::ambilAlarmStaffTertunda());
    }
    void cleanup()
    {
        jam::aturUji({});
        // Waits for requests still under way; a late one would otherwise be counted in the next
        // case.
        QVERIFY(uji::tungguJaringanSepi());
    }

    void pesan_data()
    {
        QTest::addColumn<QByteArray>("progres"); // empty: none
        QTest::addColumn<QString>("pesan");      // empty: none
        const QString buka = QStringLiteral("Buka aplikasi untuk mengecek tugas hari ini.");
        QTest::newRow("tanpa progres") << QByteArray() << buka;
        // The date is the day before `kSenin`, so the counts are stale and the general text is
        // used instead of "4 dari 5".
        QTest::newRow("kemarin") << uji::j("{'date':'2027-01-03','done':1,'total':5}") << buka;
        QTest::newRow("tanpa tanggal") << uji::j("{'done':1,'total':5}") << buka;
        QTest::newRow("beres") << uji::j("{'date':'2027-01-04','done':5,'total':5}") << "";
        // 2.7 is cut to 2, not rounded to 3: 5 - 2 = 3 tasks left.
        QTest::newRow("pecahan dipotong") << uji::j("{'date':'2027-01-04','done':2.7,'total':5}")
                                          << "Masih ada 3 dari 5 tugas hari ini yang belum selesai.";
        // A missing `done` counts as 0, so all 4 are left.
        QTest::newRow("done hilang") << uji::j("{'date':'2027-01-04','total':4}")
                                     << "Masih ada 4 dari 4 tugas hari ini yang belum selesai.";
        // A total given as text is not read as 5; the result is no message rather than the general
        // one.
        QTest::newRow("total teks") << uji::j("{'date':'2027-01-04','done':0,'total':'5'}") << "";
        // Both numbers are limited to one billion either way before the subtraction: 1000000000 -
        // (-1000000000) = 2000000000, which still fits a 32-bit int.
        QTest::newRow("angka raksasa") << uji::j("{'date':'2027-01-04','done':-1e300,'total':1e300}")
                                       << "Masih ada 2000000000 dari 1000000000 tugas hari ini yang belum selesai.";
    }
    void pesan()
    {
        QFETCH(QByteArray, progres);
        QFETCH(QString, pesan);
        std::optional<bj::object> o;
        if (!progres.isEmpty())
            o = uji::objek(progres);
        // No message and an empty one compare equal here, which is why "" can stand for none in
        // the rows.
        QCOMPARE(AlarmLatar::pesanAlarmLatar(o, kSenin).value_or(QString()), pesan);
    }

    void tanpaSesi()
    {
        preferensi().remove(QStringLiteral("session"));
        server.jawab(kJalur, JawabanUji::json(status()));
        tunggu(AlarmLatar::cekAlarmLatar());
        // The server has an answer ready, yet without a session no request is made at all.
        QCOMPARE(server.jumlah(), 0);
        QCOMPARE(platform->tampilan, QStringList());

        // The local test still raises its notice and brings the application forward.
        tunggu(AlarmLatar::ujiAlarmLatar());
        QCOMPARE(platform->tampilan.size(), 1);
        QVERIFY(platform->tampilan[0].startsWith(u"7301 Uji Alarm · Alarm staff | Uji coba."));
        QCOMPARE(platform->buka, 1);
        // With nobody signed in, the test notice is shown but nothing is kept for the guard to
        // collect.
        QCOMPARE(tunggu(AlarmLatar::ambilUjiTertunda()).has_value(), false);

        // Without a native side that allows it, nothing is brought forward.
        platform->diAtas = false;
        tunggu(AlarmLatar::ujiAlarmLatar());
        QCOMPARE(platform->tampilan.size(), 2);
        // Still 1 from the first run: the second notice was shown, but the application stayed
        // where it was.
        QCOMPARE(platform->buka, 1);
    }

    void ujiLokalDenganSesi()
    {
        tunggu(AlarmLatar::ujiAlarmLatar());
        const std::optional<UjiAlarm> u = tunggu(AlarmLatar::ambilUjiTertunda());
        QVERIFY(u);
        // The id is made from the clock in milliseconds, so the fixed clock makes it predictable.
        QCOMPARE(u->id, QStringLiteral("lokal-") + QString::number(kSenin.toMSecsSinceEpoch()));
        QCOMPARE(u->jenis, JenisUji::staff);
        // The entry is still in the preferences after `ambilUjiTertunda` has returned it, so
        // handing a test over once does not depend on deleting it.
        const bj::object o = uji::objek(preferensi().value(QStringLiteral("alarm_latar.uji.KRS.kasir")).toByteArray());
        // Compared as text, so the order of the keys counts, as do the milliseconds in the time
        // and its lack of a zone.
        QCOMPARE(QByteArray::fromStdString(json::tulis(o)),
                 uji::j("{'id':'lokal-") + QByteArray::number(kSenin.toMSecsSinceEpoch()) +
                     uji::j("','jenis':'staff','oleh':'','waktu':'2027-01-04T14:00:00.000'}"));
    }

    // One run of the check: what it raises, whether it closes the notices, brings the
    // application forward, and what it reports to the server.
    void cek_data()
    {
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<QDateTime>("sekarang");
        QTest::addColumn<qint64>("depanMs"); // the window's last moment in front, relative to now; 0: never
        QTest::addColumn<QByteArray>("progres");
        QTest::addColumn<QStringList>("tampil");
        QTest::addColumn<int>("tutup");
        QTest::addColumn<int>("buka");
        QTest::addColumn<QStringList>("ujiTampil"); // ids reported shown by notification

        const QString staffBuka =
            QStringLiteral("7301 Alarm Tugas Harian | Buka aplikasi untuk mengecek tugas hari ini. | alarm_staff");
        const QByteArray hariIni = uji::j("{'date':'2027-01-04','done':2,'total':5}");
        QTest::newRow("staff, progres kemarin")
            << status() << kSenin << qint64(0) << uji::j("{'date':'2027-01-03','done':5,'total':5}")
            << QStringList{staffBuka} << 0 << 1 << QStringList();
        // In front 80 seconds ago no longer holds the alarm back, while the rows with 60 seconds
        // do. 5 - 2 = 3 tasks are left.
        QTest::newRow("staff, progres hari ini")
            << status() << kSenin << qint64(-80'000) << hariIni
            << QStringList{"7301 Alarm Tugas Harian | Masih ada 3 dari 5 tugas hari ini yang belum selesai. | "
                           "alarm_staff"}
            << 0 << 1 << QStringList();
        // Progress that cannot be parsed is treated as absent: the alarm still comes, with the
        // general text.
        QTest::newRow("staff, progres bukan JSON") << status() << kSenin << qint64(0) << QByteArray("{rusak")
                                                   << QStringList{staffBuka} << 0 << 1 << QStringList();
        QTest::newRow("staff, semua beres")
            << status() << kSenin << qint64(0) << uji::j("{'date':'2027-01-04','done':5,'total':5}") << QStringList()
            << 0 << 0 << QStringList();
        QTest::newRow("dibuka 60 detik lalu")
            << status() << kSenin << qint64(-60'000) << hariIni << QStringList() << 0 << 0 << QStringList();
        // A foreground moment 60 seconds ahead of now, as after the clock is set back, also counts
        // as just opened.
        QTest::newRow("dibuka 60 detik lagi")
            << status() << kSenin << qint64(60'000) << hariIni << QStringList() << 0 << 0 << QStringList();
        // The one row that expects the notices to be closed: the window was just in front and
        // 18:00 is past the end at 17:00. Inside the hours, the same foreground moment leaves them
        // alone.
        QTest::newRow("dibuka, di luar jam kerja")
            << status() << QDateTime(QDate(2027, 1, 4), QTime(18, 0)) << qint64(-60'000) << hariIni << QStringList()
            << 1 << 0 << QStringList();
        // Snoozed until 14:10 and it is 14:00, so the alarm stays silent although 3 tasks are
        // open.
        QTest::newRow("ditunda") << status("'hari_ini':{'tunda':1,'tunda_sampai':'2027-01-04T14:10:00'}") << kSenin
                                 << qint64(0) << hariIni << QStringList() << 0 << 0 << QStringList();
        QTest::newRow("tidak ada pekerjaan") << status("'hari_ini':{'tidak_ada':'Libur'}") << kSenin << qint64(0)
                                             << hariIni << QStringList() << 0 << 0 << QStringList();
        // Of two waiting tests, the first gives the notice and the report; u-2 is neither shown
        // nor reported in this run. At 12:00 the window from 13:00 has not begun, so no staff
        // alarm mixes in.
        QTest::newRow("dua uji: satu kabar, satu laporan")
            << status("'uji':[{'id':'u-1','jenis':'tunda_habis','oleh':'Yoga Pratama'},{'id':'u-2','jenis':'am'}]")
            << QDateTime(QDate(2027, 1, 4), QTime(12, 0)) << qint64(0) << hariIni
            << QStringList{"7301 Uji Alarm · Alarm staff · tunda habis | Uji coba dari Yoga Pratama. Alarm di "
                           "perangkat ini berfungsi — tidak perlu ditindaklanjuti. | alarm_staff"}
            << 0 << 1 << QStringList{"u-1"};
        // At most four names are listed: six people give four names and "…", while four people are
        // all named without it. The area manager notice comes first, and two notices bring the
        // application forward once.
        QTest::newRow("enam laporan AM, empat Pimpro")
            << status("'laporan':{'am':" + laporan(6) + ",'pimpro':" + laporan(4) + "}")
            << QDateTime(QDate(2027, 1, 4), QTime(12, 0)) << qint64(0) << hariIni
            << QStringList{"7303 Laporan Area Manager · 6 staff belum mengisi | Sampai pukul 16:30 tugas hari ini "
                           "belum selesai: Staf 1, Staf 2, Staf 3, Staf 4, …. | alarm_am",
                           "7302 Laporan Pimpro · 4 staff menunda alarm | Sudah menunda 3× dan belum selesai: Staf 1, "
                           "Staf 2, Staf 3, Staf 4. | alarm_pimpro"}
            << 0 << 1 << QStringList();
        // The replacement turns `baru` to false and leaves `buka` true: an open report that is not
        // new raises nothing.
        QTest::newRow("laporan yang sudah dibaca")
            << status(QByteArray("'laporan':{'am':" + laporan(2).replace("true,'buka'", "false,'buka'") + "}"))
            << QDateTime(QDate(2027, 1, 4), QTime(12, 0)) << qint64(0) << hariIni << QStringList() << 0 << 0
            << QStringList();
        // Without a readable status nothing is raised, even though the stored progress has open
        // tasks.
        QTest::newRow("tanpa status") << QByteArray("{rusak") << kSenin << qint64(0) << hariIni << QStringList() << 0
                                      << 0 << QStringList();
    }
    void cek()
    {
        QFETCH(QByteArray, jawaban);
        QFETCH(QDateTime, sekarang);
        QFETCH(qint64, depanMs);
        QFETCH(QByteArray, progres);
        QFETCH(QStringList, tampil);
        QFETCH(int, tutup);
        QFETCH(int, buka);
        QFETCH(QStringList, ujiTampil);
        // Captured by copy, because the clock stays installed until `cleanup`, after this
        // function's variables are gone.
        jam::aturUji([sekarang] { return sekarang; });
        server.jawab(kJalur, JawabanUji::json(jawaban));
        // With 0 the key is not written at all, which stands for a window that was never in front.
        if (depanMs != 0)
            preferensi().setValue(QStringLiteral("alarm_latar.depan"), sekarang.toMSecsSinceEpoch() + depanMs);
        preferensi().setValue(QStringLiteral("alarm_latar.tugas.KRS.kasir"), QString::fromUtf8(progres));

        tunggu(AlarmLatar::cekAlarmLatar());
        QCOMPARE(platform->tampilan, tampil);
        QCOMPARE(platform->tutup, tutup);
        QCOMPARE(platform->buka, buka);
        QStringList dilaporkan;
        // The GET that fetches the status is recorded too, so only POST requests are taken as
        // reports.
        for (const uji::PermintaanTercatat &r : server.permintaan())
            if (r.metode == "POST") {
                const bj::object o = uji::objek(r.body);
                QCOMPARE(json::q(o.at("aksi").as_string()), QStringLiteral("uji_tampil"));
                QCOMPARE(json::q(o.at("cara").as_string()), QStringLiteral("notifikasi"));
                dilaporkan.append(json::q(o.at("id").as_string()));
            }
        QCOMPARE(dilaporkan, ujiTampil);
        for (PlatformAlarmLatar::Jenis j : std::as_const(platform->jenis))
            QCOMPARE(j, PlatformAlarmLatar::Jenis::alarm);

        // What was raised is handed to the guard once.
        const bool staff = !tampil.isEmpty() && tampil.last().endsWith(u"alarm_staff") && ujiTampil.isEmpty();
        // A test notice carries the `alarm_staff` payload as well, so `staff` is true only when no
        // test was reported. The first call hands the alarm over and the second must find nothing.
        QCOMPARE(tunggu(AlarmLatar::ambilAlarmStaffTertunda()), staff);
        QCOMPARE(tunggu(AlarmLatar::ambilAlarmStaffTertunda()), false);
        // The entry outlives the two calls above; being handed over does not remove it.
        QCOMPARE(preferensi().contains(QStringLiteral("alarm_latar.staff.KRS.kasir")), staff);
        const std::optional<UjiAlarm> u = tunggu(AlarmLatar::ambilUjiTertunda());
        // `value(0)` gives an empty string for an empty list, which matches the case with no
        // waiting test.
        QCOMPARE(u ? u->id : QString(), ujiTampil.value(0));
        QCOMPARE(tunggu(AlarmLatar::ambilUjiTertunda()).has_value(), false);
    }

    // On a summary day after its time: the summary notice once a day, and no reports or staff
    // alarm that day after that time.
    void ringkasanSekaliSehari()
    {
        // The answer also offers two new area manager reports. They must not appear beside the
        // summary, so one notice is expected in all.
        server.jawab(kJalur, JawabanUji::json(status("'laporan':{'am':" + laporan(2) + "}")));
        jam::aturUji([] { return QDateTime(QDate(2027, 1, 9), QTime(11, 30)); });
        tunggu(AlarmLatar::cekAlarmLatar());
        QCOMPARE(platform->tampilan.size(), 1);
        QVERIFY(platform->tampilan[0].startsWith(u"7304 Ringkasan Mingguan | "));
        QVERIFY(platform->tampilan[0].endsWith(u"| ringkasan"));
        QCOMPARE(platform->jenis, QList<PlatformAlarmLatar::Jenis>{PlatformAlarmLatar::Jenis::ringkasan});
        // The day is stored per company and user; a second run with the same clock then adds no
        // notice.
        QCOMPARE(preferensi().value(QStringLiteral("alarm_latar.ringkasan.KRS.kasir")).toString(),
                 QStringLiteral("2027-01-09"));
        // Unlike an alarm, the summary does not bring the application forward.
        QCOMPARE(platform->buka, 0);
        tunggu(AlarmLatar::cekAlarmLatar());
        QCOMPARE(platform->tampilan.size(), 1);

        // Before its time, the day has no alarm either (not a work day).
        preferensi().clear();
        // Clearing removed the stored day along with the session. Now the time alone holds the
        // summary back: 10:59 is one minute before `jam_ringkasan`.
        simpanSesi();
        jam::aturUji([] { return QDateTime(QDate(2027, 1, 9), QTime(10, 59)); });
        tunggu(AlarmLatar::cekAlarmLatar());
        // The same platform object is still in use, so 1 is the notice from the first run.
        QCOMPARE(platform->tampilan.size(), 1);
    }

    // What the check raised for one user is not handed to the next one signed in.
    void tertundaMilikPengguna()
    {
        server.jawab(kJalur, JawabanUji::json(status("'uji':[{'id':'u-9','jenis':'staff'}]")));
        jam::aturUji([] { return QDateTime(QDate(2027, 1, 4), QTime(12, 0)); });
        tunggu(AlarmLatar::cekAlarmLatar());
        QCOMPARE(platform->tampilan.size(), 1);
        UserSession lain = sesi();
        // Only the username changes, and that is enough to hide the waiting test u-9: it belongs
        // to company and user together.
        lain.username = QStringLiteral("legal");
        preferensi().setValue(QStringLiteral("session"), QString::fromUtf8(json::tulisBytes(lain.toJson())));
        QCOMPARE(tunggu(AlarmLatar::ambilUjiTertunda()).has_value(), false);
    }

    void batalLewatPlatform()
    {
        tunggu(AlarmLatar::batal());
        QCOMPARE(platform->tutup, 1);
        // The answer comes from the platform's `bolehDiAtas`, and asking also publishes it in
        // `layarPenuh`.
        QCOMPARE(tunggu(AlarmLatar::layarPenuhDiizinkan()), true);
        QCOMPARE(AlarmLatar::layarPenuh.value(), true);
        // `init` installs a new platform before the next case, so the empty one does not carry
        // over.
        AlarmLatar::aturPlatform(nullptr);
        tunggu(AlarmLatar::batal()); // without a platform: nothing, no failure
        tunggu(AlarmLatar::ujiAlarmLatar());
    }
};

QTEST_GUILESS_MAIN(AlarmLatarTest)
#include "alarm_latar_test.moc"
