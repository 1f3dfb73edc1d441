/*
 * Fixes how the server's JSON for the team alarm is read and what the models work out from it,
 * from single loose values up to settings, a day's status, reports and the weekly summary. Most
 * tests are tables: a method ending in _data fills the rows, and the method of the same name runs
 * once for each row. Wrong input ends in one of three ways, a default, a skipped entry or a
 * DataTidakValid exception, and the rows settle which one applies where. The current time is
 * passed in from one fixed week, so the results do not hang on the real clock.
 */
#include <QTest>

#include "models/alarm_tim.h"
#include "models/baris.h"
#include "utils/json.h"

using namespace lotwise;
namespace bj = boost::json;

namespace {

// Ends the whole run when a fixture does not parse, as that is a mistake in the test and not a
// result. QVERIFY could not be used here, because it returns without a value.
bj::object objek(const char *teks)
{
    std::optional<bj::object> o = json::uraiObjek(teks);
    if (!o)
        qFatal("fixture is not a JSON object: %s", teks);
    return *o;
}

// 4 January 2027 is a Monday, 9 January the Saturday of the same week.
const QDate kSenin(2027, 1, 4);
const QDate kSabtu(2027, 1, 9);

// Makes a time in the device's own zone. Expected and read values then shift together, and the
// rows hold in whichever zone the tests run.
QDateTime pada(const QDate &d, const char *jam)
{
    return QDateTime(d, QTime::fromString(QString::fromLatin1(jam), Qt::ISODate));
}

// A status of a staff recipient with the given settings and today's state.
StatusAlarmTim status(const char *konfig, const char *hariIni = "{}")
{
    bj::object o;
    o["konfigurasi"] = objek(konfig);
    o["saya"] = objek(R"({"level":{"staff":["12"]}})");
    o["hari_ini"] = objek(hariIni);
    return StatusAlarmTim::fromJson(o);
}

} // namespace

class AlarmTimTest : public QObject {
    Q_OBJECT

private slots:
    // The same JSON value is read both as text and as a whole number. Halves round away from zero,
    // so 2.5 gives 3 and -2.5 gives -3. What is not a plain number within range counts as 0 and
    // raises nothing.
    void pembaca_data()
    {
        QTest::addColumn<QString>("nilai");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<qint64>("angka");
        QTest::newRow("angka") << "3"
                               << "3" << qint64(3);
        QTest::newRow("pecahan naik") << "2.5"
                                      << "2.5" << qint64(3);
        QTest::newRow("pecahan negatif") << "-2.5"
                                         << "-2.5" << qint64(-3);
        // Text is trimmed before it is read, and a number inside it is rounded like a real one:
        // 2.4 gives 2.
        QTest::newRow("teks angka") << R"(" 2.4 ")"
                                    << "2.4" << qint64(2);
        // Exponents in text are not read as numbers: the result is 0 and not 1000.
        QTest::newRow("eksponen") << R"("1e3")"
                                  << "1e3" << qint64(0);
        QTest::newRow("kata") << R"("x")"
                              << "x" << qint64(0);
        QTest::newRow("boolean") << "true"
                                 << "true" << qint64(0);
        QTest::newRow("null") << "null"
                              << "" << qint64(0);
        QTest::newRow("terlalu besar") << "1e25"
                                       << "1e+25" << qint64(0);
        // Twenty digits exceed the largest qint64, which has nineteen. The result is 0, neither
        // wrapped round nor cut to the maximum.
        QTest::newRow("di luar qint64") << R"("99999999999999999999")"
                                        << "99999999999999999999" << qint64(0);
    }
    void pembaca()
    {
        QFETCH(QString, nilai);
        QFETCH(QString, teks);
        QFETCH(qint64, angka);
        const std::optional<bj::value> v = json::urai(nilai.toStdString());
        QVERIFY(v);
        QCOMPARE(alarm::_s(&*v), teks);
        QCOMPARE(alarm::_i(&*v), angka);
        // A null pointer stands for a missing member and reads as empty text, so callers can pass
        // on the result of a lookup unchecked.
        QCOMPARE(alarm::_s(nullptr), QString());
    }

    // An invalid QDateTime in the result column means that no value is expected.
    void waktu_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QDateTime>("hasil");
        QTest::newRow("tanpa zona: waktu perangkat") << "2027-01-04 14:30:00" << pada(kSenin, "14:30:00");
        QTest::newRow("T dan pecahan") << "2027-01-04T14:30:00.250" << pada(kSenin, "14:30:00.250");
        QTest::newRow("Z") << "2027-01-04T07:30:00Z" << QDateTime(kSenin, QTime(7, 30), Qt::UTC);
        // 14:30 at seven hours ahead of UTC is 07:30 UTC, the same instant as in the row above.
        QTest::newRow("offset") << "2027-01-04T14:30:00+07:00" << QDateTime(kSenin, QTime(7, 30), Qt::UTC);
        QTest::newRow("kosong") << "" << QDateTime();
        // A date without a time gives no value; it is not taken as midnight.
        QTest::newRow("tanggal saja") << "2027-01-04" << QDateTime();
        QTest::newRow("kata") << "besok" << QDateTime();
    }
    void waktu()
    {
        QFETCH(QString, teks);
        QFETCH(QDateTime, hasil);
        const bj::value v(teks.toStdString());
        const std::optional<QDateTime> t = alarm::_t(&v);
        QCOMPARE(t.has_value(), hasil.isValid());
        if (t) {
            QCOMPARE(*t, hasil); // the same instant
            // Equality of QDateTime compares instants only. This second check makes sure that a
            // text without a zone became local time and one with a zone did not.
            QCOMPARE(t->timeSpec() == Qt::LocalTime, hasil.timeSpec() == Qt::LocalTime);
        }
    }

    // An empty object gives a complete set of settings, so nothing in them has to be checked for
    // absence later.
    void konfigBawaan()
    {
        const KonfigAlarm k = KonfigAlarm::fromJson({});
        QCOMPARE(k.mulai, "13:00");
        QCOMPARE(k.selesai, "17:00");
        QCOMPARE(k.batasAm, "16:30");
        QCOMPARE(k.jamRingkasan, "11:00");
        QCOMPARE(k.tunda, (QList<int>{15, 30, 60}));
        QCOMPARE(k.maksTunda, 3);
        QVERIFY(k.proyek.isEmpty());
        // The default day list runs from 1 to 6, yet only Monday to Friday are working days,
        // because a day that is set for the summary is not counted as one.
        for (int i = 0; i < 5; ++i)
            QVERIFY(k.hariKerja(kSenin.addDays(i)));
        QVERIFY(!k.hariKerja(kSabtu)); // the summary day
        QVERIFY(k.hariRingkasan(kSabtu));
        QVERIFY(!k.hariKerja(kSabtu.addDays(1)));
        QVERIFY(!k.hariRingkasan(kSabtu.addDays(1)));
    }

    // A limit that does not come out above zero falls back to the default 3, so 0 does not mean
    // "no snoozing".
    void maksTunda_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("maks");
        QTest::newRow("nol") << R"({"maks_tunda":0})" << 3;
        QTest::newRow("negatif") << R"({"maks_tunda":-2})" << 3;
        QTest::newRow("kata") << R"({"maks_tunda":"banyak"})" << 3;
        // Rounding gives 3 here, the same as the default; the next row, where 2.4 gives 2, is the
        // one that proves the value is used.
        QTest::newRow("2.5 naik") << R"({"maks_tunda":"2.5"})" << 3;
        QTest::newRow("2.4 turun") << R"({"maks_tunda":2.4})" << 2;
        // The value does not fit into 32 bits and would turn into 705032704 if simply cut down, so
        // the limit has to be applied before it is narrowed.
        QTest::newRow("sangat besar dibatasi") << R"({"maks_tunda":5000000000})" << alarm::kMaksHitung;
    }
    void maksTunda()
    {
        QFETCH(QString, json);
        QFETCH(int, maks);
        QCOMPARE(KonfigAlarm::fromJson(objek(json.toUtf8().constData())).maksTunda, maks);
    }

    // Entries are read with the loose number rule: "15" gives 15, 30.6 gives 31 and "x" gives 0.
    // The 0 falls outside the snooze range and is dropped there, but it stays in the day list.
    void daftarAngka_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QList<int>>("tunda");
        QTest::addColumn<QList<int>>("hari");
        // Snooze lengths outside 1 … 240 minutes are dropped; a day list keeps its zeros.
        QTest::newRow("campuran") << R"({"tunda":["15","x",30.6],"hari":["1","x",30.6]})" << QList<int>{15, 31}
                                  << QList<int>{1, 0, 31};
        QTest::newRow("batas tunda") << R"({"tunda":[0,-5,1,240,241]})" << QList<int>{1, 240}
                                     << QList<int>{1, 2, 3, 4, 5, 6};
        // An empty list is a setting of its own and stays empty. Only a value that is not a list,
        // as in the next row, brings the defaults back.
        QTest::newRow("kosong tetap kosong") << R"({"tunda":[],"hari":[]})" << QList<int>{} << QList<int>{};
        QTest::newRow("bukan daftar") << R"({"tunda":"15","hari":{"1":1}})" << QList<int>{15, 30, 60}
                                      << QList<int>{1, 2, 3, 4, 5, 6};
    }
    void daftarAngka()
    {
        QFETCH(QString, json);
        QFETCH(QList<int>, tunda);
        QFETCH(QList<int>, hari);
        const KonfigAlarm k = KonfigAlarm::fromJson(objek(json.toUtf8().constData()));
        QCOMPARE(k.tunda, tunda);
        QCOMPARE(k.hari, hari);
        // With no days listed there is no working day in the whole week; the default days must not
        // return by this path.
        if (hari.isEmpty())
            for (int i = 0; i < 7; ++i)
                QVERIFY(!k.hariKerja(kSenin.addDays(i)));
    }

    // Long lists are cut to a fixed size, so the amount kept does not grow with what the server
    // sends.
    void daftarDibatasi()
    {
        QString tunda;
        // The values run from 1 to 200, all within the allowed snooze range, so only the limit on
        // the count can shorten this list.
        for (int i = 0; i < 1000; ++i)
            tunda += (i ? "," : "") + QString::number(1 + i % 200);
        const KonfigAlarm k = KonfigAlarm::fromJson(objek(("{\"tunda\":[" + tunda + "]}").toUtf8().constData()));
        QCOMPARE(k.tunda.size(), alarm::kMaksAngka);

        bj::array baris;
        for (qsizetype i = 0; i < alarm::kMaksLaporan + 5; ++i)
            baris.emplace_back(bj::object{{"kunci", std::int64_t(i)}, {"tunda", 1e30}});
        bj::object laporan;
        laporan["pimpro"] = baris;
        bj::object o;
        o["laporan"] = laporan;
        const StatusAlarmTim s = StatusAlarmTim::fromJson(o);
        QCOMPARE(s.laporanPimpro.size(), alarm::kMaksLaporan);
        // The keys count up from 0, so the last one kept shows that the first entries stay and the
        // five beyond the limit are dropped.
        QCOMPARE(s.laporanPimpro.last().kunci, QString::number(alarm::kMaksLaporan - 1));
        QCOMPARE(s.laporanPimpro.last().tunda, 0); // beyond any count: does not read
    }

    // The hour may have one digit, but the minutes need two, and whatever follows them is ignored.
    void jamPada_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QDateTime>("hasil");
        QTest::newRow("satu digit jam") << "9:05" << pada(kSenin, "09:05:00");
        QTest::newRow("menit satu digit") << "09:5" << QDateTime();
        QTest::newRow("diikuti kata") << " 13:00 WIB" << pada(kSenin, "13:00:00");
        // Hours and minutes are added to the start of the day and not checked against a clock
        // face: 24:30 lands on the next day at 00:30, and 7:75 becomes 08:15.
        QTest::newRow("lewat tengah malam") << "24:30" << pada(kSenin.addDays(1), "00:30:00");
        QTest::newRow("menit lebih") << "7:75" << pada(kSenin, "08:15:00");
        QTest::newRow("kosong") << "" << QDateTime();
        QTest::newRow("tanpa titik dua") << "1300" << QDateTime();
    }
    void jamPada()
    {
        QFETCH(QString, teks);
        QFETCH(QDateTime, hasil);
        const std::optional<QDateTime> t = KonfigAlarm::jamPada(teks, kSenin);
        QCOMPARE(t.has_value(), hasil.isValid());
        if (t)
            QCOMPARE(*t, hasil);
    }

    // Three questions with different limits. The staff window includes its start and excludes its
    // end; a new alarm is no longer allowed in the last five minutes, so from 16:55 with an end of
    // 17:00; working hours have no lower limit and are true at 08:00 already.
    void jendela_data()
    {
        QTest::addColumn<QString>("konfig");
        QTest::addColumn<QDateTime>("sekarang");
        QTest::addColumn<bool>("jendela");
        QTest::addColumn<bool>("boleh");
        QTest::addColumn<bool>("kerja");
        const QString biasa = "{}";
        QTest::newRow("sebelum mulai") << biasa << pada(kSenin, "12:59:59") << false << false << true;
        QTest::newRow("tepat mulai") << biasa << pada(kSenin, "13:00:00") << true << true << true;
        QTest::newRow("16:54:59") << biasa << pada(kSenin, "16:54:59") << true << true << true;
        QTest::newRow("16:55:00") << biasa << pada(kSenin, "16:55:00") << true << false << true;
        QTest::newRow("16:59:59") << biasa << pada(kSenin, "16:59:59") << true << false << true;
        QTest::newRow("tepat selesai") << biasa << pada(kSenin, "17:00:00") << false << false << false;
        QTest::newRow("pagi hari kerja") << biasa << pada(kSenin, "08:00:00") << false << false << true;
        QTest::newRow("hari ringkasan") << biasa << pada(kSabtu, "14:00:00") << false << false << false;
        QTest::newRow("minggu") << biasa << pada(kSabtu.addDays(1), "14:00:00") << false << false << false;
        // An unreadable start closes the window, but working hours depend on the end alone and
        // still hold. An unreadable end, as in the next row, makes all three false.
        QTest::newRow("mulai tak terbaca")
            << R"({"mulai":"09:5"})" << pada(kSenin, "14:00:00") << false << false << true;
        QTest::newRow("selesai tak terbaca")
            << R"({"selesai":"lima"})" << pada(kSenin, "14:00:00") << false << false << false;
        // The word after the time is ignored, so the end is 15:00, and 14:55 is already inside the
        // last five minutes.
        QTest::newRow("selesai dengan kata")
            << R"({"selesai":"15:00 WITA"})" << pada(kSenin, "14:55:00") << true << false << true;
        // The same instant given in UTC is read on the device's own day and clock.
        QTest::newRow("sekarang dalam UTC") << biasa << pada(kSenin, "14:00:00").toUTC() << true << true << true;
    }
    void jendela()
    {
        QFETCH(QString, konfig);
        QFETCH(QDateTime, sekarang);
        QFETCH(bool, jendela);
        QFETCH(bool, boleh);
        QFETCH(bool, kerja);
        const StatusAlarmTim s = status(konfig.toUtf8().constData());
        QCOMPARE(s.jendelaStaff(sekarang), jendela);
        QCOMPARE(s.bolehAlarmStaff(sekarang), boleh);
        QCOMPARE(s.jamKerja(sekarang), kerja);
        // The time to go home exists exactly when the day is a working day and the end can be
        // read. The date is taken in local time, because near midnight the UTC date can be another
        // day. kSenin serves only to test whether the text is readable.
        const std::optional<QDateTime> pulang = s.jamPulang(sekarang);
        QCOMPARE(pulang.has_value(), s.konfigurasi.hariKerja(sekarang.toLocalTime().date()) &&
                                         KonfigAlarm::jamPada(s.konfigurasi.selesai, kSenin).has_value());
    }

    // The staff window needs the staff level, while working hours follow from the settings alone.
    // An empty list counts as not having the level.
    void jendelaTanpaLevelStaff()
    {
        bj::object o = objek(R"({"saya":{"level":{"pimpro":["12"],"am":[]}}})");
        const StatusAlarmTim s = StatusAlarmTim::fromJson(o);
        QVERIFY(!s.jendelaStaff(pada(kSenin, "14:00:00")));
        QVERIFY(s.jamKerja(pada(kSenin, "14:00:00")));
        QVERIFY(s.punya(LevelAlarm::pimpro) && !s.punya(LevelAlarm::staff) && !s.punya(LevelAlarm::am));
        QVERIFY(s.punyaApa());
        QVERIFY(!StatusAlarmTim::fromJson({}).punyaApa());
    }

    // On the summary day the time is right from 11:00, that minute included, until the day is
    // over; no other hour ends it.
    void waktuRingkasan_data()
    {
        QTest::addColumn<QDateTime>("sekarang");
        QTest::addColumn<bool>("waktu");
        QTest::newRow("sabtu sebelum") << pada(kSabtu, "10:59:59") << false;
        QTest::newRow("sabtu tepat") << pada(kSabtu, "11:00:00") << true;
        QTest::newRow("sabtu malam") << pada(kSabtu, "23:59:59") << true;
        QTest::newRow("jumat") << pada(kSabtu.addDays(-1), "12:00:00") << false;
    }
    void waktuRingkasan()
    {
        QFETCH(QDateTime, sekarang);
        QFETCH(bool, waktu);
        QCOMPARE(KonfigAlarm::fromJson({}).waktuRingkasan(sekarang), waktu);
    }

    // With the default limit of 3, what remains is 3 minus the count but not below 0. The count
    // itself is not capped, so 5 stays 5 with nothing remaining, and a negative count reads as 0.
    void tunda_data()
    {
        QTest::addColumn<QString>("hariIni");
        QTest::addColumn<int>("tunda");
        QTest::addColumn<bool>("habis");
        QTest::addColumn<int>("sisa");
        QTest::newRow("belum") << "{}" << 0 << false << 3;
        QTest::newRow("dua sebagai teks") << R"({"tunda":"2"})" << 2 << false << 1;
        QTest::newRow("lebih dari batas") << R"({"tunda":5})" << 5 << true << 0;
        QTest::newRow("negatif") << R"({"tunda":-4})" << 0 << false << 3;
    }
    void tunda()
    {
        QFETCH(QString, hariIni);
        QFETCH(int, tunda);
        QFETCH(bool, habis);
        QFETCH(int, sisa);
        const StatusAlarmTim s = status("{}", hariIni.toUtf8().constData());
        QCOMPARE(s.tunda(), tunda);
        QCOMPARE(s.tundaHabis(), habis);
        QCOMPARE(s.sisaTunda(), sisa);
    }

    // The end time itself no longer counts as active. An unreadable end time means not active, so
    // it cannot keep an alarm silent.
    void tundaDanOke_data()
    {
        QTest::addColumn<QString>("sampai");
        QTest::addColumn<QDateTime>("sekarang");
        QTest::addColumn<bool>("aktif");
        QTest::newRow("sebelum") << "2027-01-04 14:30:00" << pada(kSenin, "14:29:59") << true;
        QTest::newRow("tepat") << "2027-01-04 14:30:00" << pada(kSenin, "14:30:00") << false;
        // The stored time carries its date, so at 23:55 an end at 00:10 still lies ahead;
        // comparing clock times alone would call it past.
        QTest::newRow("lewat tengah malam") << "2027-01-05T00:10:00" << pada(kSenin, "23:55:00") << true;
        QTest::newRow("esok setelahnya") << "2027-01-05T00:10:00" << pada(kSenin.addDays(1), "00:10:00") << false;
        QTest::newRow("offset, sebelum") << "2027-01-04T14:30:00+07:00" << QDateTime(kSenin, QTime(7, 29, 59), Qt::UTC)
                                         << true;
        QTest::newRow("Z, sesudah") << "2027-01-04T07:30:00Z" << QDateTime(kSenin, QTime(7, 30), Qt::UTC) << false;
        QTest::newRow("tak terbaca") << "nanti" << pada(kSenin, "00:00:00") << false;
    }
    void tundaDanOke()
    {
        QFETCH(QString, sampai);
        QFETCH(QDateTime, sekarang);
        QFETCH(bool, aktif);
        bj::object h;
        // Both fields get the same text, so one table checks the snooze and the confirmation
        // alike.
        h["tunda_sampai"] = sampai.toStdString();
        h["oke_sampai"] = sampai.toStdString();
        h["tidak_ada"] = "  Cuti  ";
        StatusAlarmTim s = status("{}");
        // The day's object is replaced after parsing, and the answers below follow the new
        // content, so they are worked out from it when asked.
        s.hariIni = h;
        QCOMPARE(s.tundaAktif(sekarang), aktif);
        QCOMPARE(s.okeAktif(sekarang), aktif);
        QCOMPARE(s.tidakAda(), "Cuti");
        QVERIFY(!s.okeGagalWaktu());
    }

    // The shapes that make a status unreadable, and those that are only skipped.
    void statusTerbaca_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("terbaca");
        // A level or report entry that is present but not a list makes the whole status
        // unreadable, so a damaged answer is not mistaken for one without levels or reports.
        QTest::newRow("level saya bukan daftar") << R"({"saya":{"level":{"staff":"12"}}})" << false;
        QTest::newRow("laporan pimpro bukan daftar") << R"({"laporan":{"pimpro":{}}})" << false;
        QTest::newRow("laporan am bukan daftar") << R"({"laporan":{"am":"x"}})" << false;
        // When the object around the lists has the wrong type, it counts as missing and the status
        // is still read.
        QTest::newRow("laporan bukan objek") << R"({"laporan":[1]})" << true;
        // Inside the settings one damaged project does not spoil the rest; statusIsi() shows that
        // only that project is left out.
        QTest::newRow("level proyek bukan daftar")
            << R"({"konfigurasi":{"proyek":{"1":{"staff":"x"},"2":{"am":[{"id":"9"}]}}}})" << true;
        QTest::newRow("saya bukan objek") << R"({"saya":[],"hari_ini":"x","uji":{}})" << true;
    }
    void statusTerbaca()
    {
        QFETCH(QString, json);
        QFETCH(bool, terbaca);
        const bj::object o = objek(json.toUtf8().constData());
        // There is no result to compare in this branch: an exception that left the call would fail
        // the test.
        if (terbaca)
            StatusAlarmTim::fromJson(o);
        else
            QVERIFY_THROWS_EXCEPTION(DataTidakValid, StatusAlarmTim::fromJson(o));
    }

    void statusIsi()
    {
        // Good and damaged entries are mixed in each list on purpose, so the counts below show
        // that an entry is skipped without losing its neighbours.
        const StatusAlarmTim s = StatusAlarmTim::fromJson(objek(R"({
            "konfigurasi": {"maks_tunda": 2, "proyek": {
                "GAR": {"staff": [{"id": 1001, "nama": " Rina ", "divisi": "kasir"}, "x", {"id": "1301", "divisi": "Teknik"}]},
                "PNG": "tanpa tim",
                "TSN": {"pimpro": {"id": "1005"}},
                "BPM": {"am": [{"id": "1006", "nama": "Budi"}]}
            }},
            "saya": {"level": {"staff": ["GAR", 12, " TSN "], "am": []}},
            "hari_ini": {"tunda": 1, "lain": [1]},
            "laporan": {"pimpro": [{"kunci": "k1", "nama": "Rina", "selesai": "1", "total": 4, "tunda": 3,
                                    "buka": true, "baru": "true"}, 7]},
            "uji": [{"id": "u1", "jenis": "tunda_habis", "sampai": "2027-01-04T07:30:00Z"},
                    {"id": "u2", "jenis": "TUNDA_HABIS"}, {"id": "", "jenis": "staff"}, {"id": "u3", "jenis": "am"}, "x"]
        })"));
        // The project whose level is not a list and the one whose value is no object are left
        // out; the others read in order.
        QCOMPARE(s.konfigurasi.proyek.size(), 2);
        const ProyekAlarm &gar = s.konfigurasi.proyek[0];
        QCOMPARE(gar.id, "GAR");
        QCOMPARE(gar.orang(LevelAlarm::staff),
                 (QList<OrangAlarm>{{"1001", "Rina", DivisiAlarm::kasir}, {"1301", "", std::nullopt}}));
        QVERIFY(gar.orang(LevelAlarm::pimpro).isEmpty() && gar.orang(LevelAlarm::am).isEmpty());
        QCOMPARE(s.konfigurasi.proyek[1].id, "BPM");
        QCOMPARE(s.konfigurasi.maksTunda, 2);

        // Position 0 holds the staff level. Its entries are turned into text but not trimmed,
        // unlike the names of people, so " TSN " keeps its spaces.
        QCOMPARE(s.level[0], (QStringList{"GAR", "12", " TSN "}));
        QVERIFY(s.level[1].isEmpty() && s.level[2].isEmpty());
        // The day's object is kept whole, including a key that the models do not know.
        QCOMPARE(s.hariIni.size(), 2u);
        // One snooze used out of the limit of 2 set in this fixture.
        QCOMPARE(s.sisaTunda(), 1);

        QCOMPARE(s.laporanPimpro.size(), 1);
        const LaporanStaff &l = s.laporanPimpro[0];
        QCOMPARE(l.kunci, "k1");
        QCOMPARE(l.keadaan(), "1 dari 4 tugas selesai · menunda 3×");
        // Only a JSON true counts as true: the text "true" in "baru" reads as false. The counts
        // are looser, as "1" was read as 1 above.
        QVERIFY(l.buka && !l.baru);
        QVERIFY(s.laporanAm.isEmpty());

        // Two of the five entries are left. The others fall out because of the unknown spelling of
        // the kind, the empty id and the value that is no object.
        QCOMPARE(s.uji.size(), 2);
        QCOMPARE(s.uji[0].id, "u1");
        QCOMPARE(s.uji[0].jenis, JenisUji::tundaHabis);
        // A test alarm waits up to its end time, but no longer at that instant.
        QVERIFY(s.uji[0].menunggu(QDateTime(kSenin, QTime(7, 29), Qt::UTC)));
        QVERIFY(!s.uji[0].menunggu(QDateTime(kSenin, QTime(7, 30), Qt::UTC)));
        QCOMPARE(s.uji[1].jenis, JenisUji::am);
        QVERIFY(!s.uji[1].menunggu(pada(kSenin, "00:00:00"))); // no end time
    }

    // The line is joined from the parts that have something to say, and counts of zero leave their
    // part out. Only the finished tasks appear with 0, as long as there is a total.
    void keadaan_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("keadaan");
        // Not having opened the application takes the place of the whole line, even though counts
        // are given.
        QTest::newRow("belum buka") << R"({"total":4,"tunda":2})"
                                    << "Belum membuka aplikasi hari ini";
        QTest::newRow("buka tanpa angka") << R"({"buka":true})"
                                          << "";
        // The failed confirmations are shown in brackets behind the total of 2, as a share of it
        // and not in addition to it.
        QTest::newRow("hanya oke") << R"({"buka":true,"oke":2,"oke_gagal":1})"
                                   << "oke 2× (1× tanpa progres)";
        QTest::newRow("semua") << R"({"buka":true,"selesai":0,"total":3,"tunda":1,"oke":1})"
                               << "0 dari 3 tugas selesai · menunda 1× · oke 1×";
    }
    void keadaan()
    {
        QFETCH(QString, json);
        QFETCH(QString, keadaan);
        QCOMPARE(LaporanStaff::fromJson(objek(json.toUtf8().constData())).keadaan(), keadaan);
    }

    // dari() wants the exact word, so "Kasir" is unknown. cocok() is looser and judges a free job
    // title: "Site Manager Proyek" belongs to the technical division without naming it.
    void enumerasi()
    {
        QCOMPARE(divisi_alarm::dari("kasir"), DivisiAlarm::kasir);
        QCOMPARE(divisi_alarm::dari("Kasir"), std::nullopt);
        QCOMPARE(divisi_alarm::dari("teknik"), DivisiAlarm::teknik);
        QVERIFY(divisi_alarm::cocok(DivisiAlarm::teknik, "Site Manager Proyek"));
        QVERIFY(divisi_alarm::cocok(DivisiAlarm::kasir, "staff keuangan"));
        QVERIFY(!divisi_alarm::cocok(DivisiAlarm::legal, "KPR"));
        QCOMPARE(jenis_uji::dari("tunda_habis"), JenisUji::tundaHabis);
        QCOMPARE(jenis_uji::dari("TUNDA_HABIS"), std::nullopt);
        QCOMPARE(jenis_uji::label(JenisUji::ringkasan), "Ringkasan mingguan");
        QCOMPARE(level_alarm::label(LevelAlarm::am), "Area Manager");
    }

    // The settings as written back: keys in order, lists of integers, every project with all
    // three levels, "divisi" only where set, never "diubah" or "oleh".
    void konfigToJson()
    {
        // The keys stand here in another order than the one expected, so the order in the output
        // must come from the writer. The projects are the exception and keep the order they were
        // read in, TSN before GAR.
        const KonfigAlarm k = KonfigAlarm::fromJson(objek(R"({
            "oleh": "Yoga Pratama", "diubah": "2027-01-04 10:00:00", "proyek": {
                "TSN": {"am": [{"id": "1006", "nama": "Budi", "divisi": "x"}]},
                "GAR": {"staff": [{"id": "1001", "nama": "Rina", "divisi": "kasir"}], "pimpro": [{"id": "1005"}]}
            },
            "jam_ringkasan": "10:00", "ringkasan": [7], "hari": ["1", 2.6], "maks_tunda": "4", "tunda": [10],
            "batas_am": "16:00", "selesai": "17:30", "mulai": "9:00"
        })"));
        // Values come out in their read form: ["1", 2.6] becomes [1,3], "4" becomes 4, the unknown
        // division "x" disappears and a missing name is written as empty text. The comparison is
        // on text, so a change in key order fails too.
        const char *diharapkan =
            R"({"mulai":"9:00","selesai":"17:30","batas_am":"16:00","tunda":[10],"maks_tunda":4,"hari":[1,3],)"
            R"("ringkasan":[7],"jam_ringkasan":"10:00","proyek":{"TSN":{"staff":[],"pimpro":[],"am":[{"id":"1006",)"
            R"("nama":"Budi"}]},"GAR":{"staff":[{"id":"1001","nama":"Rina","divisi":"kasir"}],"pimpro":[{"id":"1005",)"
            R"("nama":""}],"am":[]}}})";
        QCOMPARE(QString::fromStdString(json::tulis(k.toJson())), QString::fromLatin1(diharapkan));

        // What is written reads back as the same settings (the server's stamps aside).
        KonfigAlarm balik = KonfigAlarm::fromJson(k.toJson());
        // The two stamps are not written, so they are copied over before the comparison; without
        // that the two settings could not be equal.
        balik.diubah = k.diubah;
        balik.oleh = k.oleh;
        QCOMPARE(balik, k);

        KonfigAlarm::Ubah ubah;
        ubah.selesai = QStringLiteral("16:00");
        ubah.maksTunda = 1;
        // A field that is set replaces the old value, even with an empty list, while an unset one
        // leaves it alone. That is how removing all projects differs from not touching them.
        ubah.proyek = QList<ProyekAlarm>{};
        const KonfigAlarm baru = k.salin(ubah);
        QCOMPARE(baru.selesai, "16:00");
        QCOMPARE(baru.maksTunda, 1);
        QVERIFY(baru.proyek.isEmpty());
        QCOMPARE(baru.mulai, "9:00");
        QCOMPARE(baru.oleh, "Yoga Pratama");
        QCOMPARE(baru.diubah, "2027-01-04 10:00:00");
        QCOMPARE(k.salin({}), k);
    }

    void dataUji()
    {
        const DataUji d = DataUji::fromJson(objek(R"({
            "pengguna": [{"id": 1001, "nama": "Rina", "jabatan": "KASIR", "terakhir": "2027-01-04T09:00:00+08:00",
                          "online": true}, {"id": "", "nama": "Tanpa id"}, {"nama": "x"}, 5,
                         {"id": "1003", "online": 1}],
            "uji": {"id": "u1"}
        })"));
        // Only the entries with ids 1001 and 1003 are kept. An empty id, a missing id and a bare
        // number are each skipped.
        QCOMPARE(d.pengguna.size(), 2);
        QCOMPARE(d.pengguna[0].id, "1001");
        // 09:00 at eight hours ahead of UTC is 01:00 UTC.
        QCOMPARE(*d.pengguna[0].terakhir, QDateTime(kSenin, QTime(1, 0), Qt::UTC));
        QVERIFY(d.pengguna[0].online);
        // The number 1 does not count as online; it takes a JSON true. A missing last time stays
        // without a value.
        QVERIFY(!d.pengguna[1].online && !d.pengguna[1].terakhir);
        // An object in place of the list counts as no test alarms and raises nothing, unlike the
        // staff list of the weekly summary.
        QVERIFY(d.uji.isEmpty());
    }

    void ringkasan()
    {
        // Passed to the reader as the end of the period, in case the data does not name one.
        const QDateTime sekarang = pada(kSabtu, "11:00:00");
        const RingkasanMinggu m = RingkasanMinggu::fromJson(objek(R"({
            "dari": "2027-01-04 00:00:00",
            "tanggal": [{"tanggal": "2027-01-04", "alarm": true}, {"tanggal": "2027-01-05", "alarm": true},
                        {"tanggal": "2027-01-09", "alarm": false}, "x"],
            "staff": [
                {"id": "1001", "nama": "Rina", "divisi": "kasir", "proyek": ["GAR"], "hari": {
                    "2027-01-04": {"beres": true, "tunda": 2, "tindak_lanjut": 1,
                                   "alasan": {"Menunggu berkas": 1, "Listrik padam": "2"}},
                    "2027-01-09": {"tunda": 5, "tindak_lanjut": 2, "alasan": {"Menunggu berkas": 1, "Nol": 0}},
                    "2027-01-05": "rusak"
                }},
                {"id": "1004", "saya": true, "hari": {"2027-01-05": {"tidak_ada": "Cuti", "oke_gagal": 1}}},
                7
            ]
        })"),
                                                            sekarang);
        QCOMPARE(m.dari, pada(kSenin, "00:00:00"));
        QCOMPARE(m.sampai, sekarang); // missing
        QCOMPARE(m.tanggal.size(), 3);
        // Counts the dates marked with an alarm, 4 and 5 January. The 9th is listed but not
        // marked, and this mark also decides which days enter the totals of each person.
        QCOMPARE(m.hariKerja(), 2);
        QCOMPARE(m.staff.size(), 2);
        // The entry marked as the user's own is left out of the team and is reached through saya()
        // instead.
        QCOMPARE(m.tim().size(), 1);
        QCOMPARE(m.saya()->id, "1004");

        const RingkasanStaff &rina = m.staff[0];
        QCOMPARE(rina.proyek, QStringList{"GAR"});
        QCOMPARE(rina.hari.size(), 2); // the day that is not an object is skipped
        // 5 January has no entry of hers: a day without beres and without snoozes.
        QCOMPARE(rina.diHariKerja(m).size(), 2);
        // Only 4 January is marked as done; the missing 5th still counts as a working day and
        // therefore as not reached.
        QCOMPARE(rina.tercapai(m), 1);
        QCOMPARE(rina.tunda(m), 2);       // the summary day's snoozes do not count
        QCOMPARE(rina.tindakLanjut(), 3); // all days count
        // Reasons are added up over all days, the unmarked 9th included: "Menunggu berkas" is 1 +
        // 1, and "Listrik padam" is read from the text "2". A reason with a count of 0 is left
        // out.
        QCOMPARE(rina.alasan(), (QList<std::pair<QString, qint64>>{{"Menunggu berkas", 2}, {"Listrik padam", 2}}));

        const RingkasanStaff &saya = m.staff[1];
        // One day can count in several totals: on 5 January the absence and the failed
        // confirmation are both noted, and without a done mark the day is not reached.
        QCOMPARE(saya.tidakAda(m), 1);
        QCOMPARE(saya.okeGagal(m), 1);
        QCOMPARE(saya.tercapai(m), 0);
    }

    // A staff or project list of the wrong type raises an exception, whereas a missing staff list
    // and a damaged list of dates are accepted and give an empty summary.
    void ringkasanTakTerbaca_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("terbaca");
        QTest::newRow("staff bukan daftar") << R"({"staff":{}})" << false;
        QTest::newRow("proyek bukan daftar") << R"({"staff":[{"proyek":"GAR"}]})" << false;
        QTest::newRow("tanpa staff") << R"({"tanggal":"x"})" << true;
    }
    void ringkasanTakTerbaca()
    {
        QFETCH(QString, json);
        QFETCH(bool, terbaca);
        const bj::object o = objek(json.toUtf8().constData());
        if (terbaca)
            QVERIFY(RingkasanMinggu::fromJson(o, pada(kSenin, "00:00:00")).staff.isEmpty());
        else
            QVERIFY_THROWS_EXCEPTION(DataTidakValid, RingkasanMinggu::fromJson(o, pada(kSenin, "00:00:00")));
    }
};

QTEST_GUILESS_MAIN(AlarmTimTest)
#include "alarm_tim_test.moc"
