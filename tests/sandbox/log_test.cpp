// The sandbox's activity log over loopback: the month it starts with (every action of the
// catalogue and the odd entries a real log collects), the UTC days it filters by, the entries it
// stores, the large log, and the hooks that break, refuse, hold and watch its reads.
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QUrl>

#include <boost/json.hpp>

#include <algorithm>

#include "jawaban_sandbox_uji.h"
#include "lingkungan_sandbox.h"
#include "services/auth_service.h"
#include "services/http.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using uji::daftar;
using uji::objek;
using uji::ok;
using uji::teks;

namespace bj = boost::json;

namespace {

// Each name must turn up as the `aksi` of at least one entry in bulanAwal. The comparison is
// case-sensitive, so an action added here also needs an entry in the sandbox's starting month.
const QStringList kKatalog{"tindak_lanjut",
                           "tindak_lanjut_batal",
                           "penjualan",
                           "ubah_penjualan",
                           "pembayaran",
                           "kontrak",
                           "update_kpr",
                           "akad_cash",
                           "isi_bank_kpr",
                           "legalitas",
                           "penerimaan_bf",
                           "pembayaran_titipan",
                           "ubah_pembayaran",
                           "hapus_pembayaran",
                           "ubah_pembayaran_titipan",
                           "hapus_pembayaran_titipan",
                           "kwitansi_lain",
                           "ubah_kwitansi_lain",
                           "hapus_kwitansi_lain",
                           "tambah_unit",
                           "ubah_unit",
                           "master",
                           "berkas",
                           "onboarding_mulai",
                           "onboarding_selesai",
                           "login",
                           "logout",
                           "alarm_shown",
                           "alarm_snooze",
                           "alarm_ack",
                           "alarm_no_work",
                           "alarm_tunda",
                           "alarm_oke",
                           "alarm_oke_gagal",
                           "alarm_tidak_ada",
                           "pengaturan_alarm",
                           "uji_alarm",
                           "pengaturan_peran"};

// Gives yyyy-MM-dd, the form the log's `dari` and `sampai` take and the first ten characters of
// `waktu`, so the tests build both query days and expected times from it.
QString ymd(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

} // namespace

// Runs the log tests against one sandbox that all slots share. Qt Test calls the slots in
// declaration order, and entries written by tulis and tunda stay for the slots after them. That is
// why bulanAwal, which checks the untouched month, comes first and besar, which replaces the log,
// comes last. A test that turns on a hook has to turn it off again, or the next slot meets it.
class SandboxLogTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession admin;

    DaftarHeader kepala(const UserSession &s) const
    {
        return {{"Authorization", "Bearer " + s.token.toUtf8()},
                {"Content-Type", "application/json"},
                {"Accept", "application/json"}};
    }
    // `query` brings its own "?"; left empty, the log is read without a day filter.
    QUrl url(const QString &query = {}) const
    {
        return QUrl(sandbox.alamatPendamping() + QStringLiteral("/api/log/KRS") + query);
    }
    // Reads as admin unless a session is given. Only the reads pass `Ulang::boleh`; the POSTs in
    // these tests leave it out.
    JawabanHttp baca(const QString &query = {}, const UserSession *s = nullptr)
    {
        return tunggu(http::kirim("GET", url(query), kepala(s ? *s : admin), {}, 60000, http::Ulang::boleh));
    }
    // A refused or failed read gives an empty array, the same as a day without entries. Tests that
    // need to tell the two apart call baca and look at the status and message themselves.
    bj::array entri(const QString &query = {})
    {
        const JawabanHttp j = baca(query);
        const bj::object o = objek(j);
        return j.status == 200 && ok(o) ? daftar(o, "log") : bj::array();
    }
    // One day is asked for as a range with equal ends: `arg` fills both places of %1, so 1 March
    // 2027 becomes "?dari=2027-03-01&sampai=2027-03-01".
    static QString hari(const QDate &d) { return QStringLiteral("?dari=%1&sampai=%1").arg(ymd(d)); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        admin = masuk(QStringLiteral("admin"));
    }

    // The month the sandbox starts with: every catalogued action and the odd entries, newest
    // first, none older than 30 days.
    void bulanAwal()
    {
        const bj::array log = entri();
        // Also keeps the loop below from passing on nothing, since entri answers a refusal with an
        // empty array.
        QVERIFY(log.size() > 500);
        QSet<QString> aksi, versi, proyek;
        QDateTime sebelumnya;
        // Each flag stands for one odd kind of entry and stays true once a single entry has shown
        // it; they are checked together after the loop.
        bool tanpaWaktu = false, waktuKosong = false, tengahMalam = false, olehKosong = false, userKosong = false,
             keduanya = false, markup = false, panjang = false, proyekAngka = false;
        QStringList rincian;
        const QString kemarin = ymd(QDate::currentDate().addDays(-1)) + QStringLiteral("T23:30:00Z");
        for (const bj::value &v : log) {
            const bj::object &e = v.as_object();
            aksi.insert(teks(e, "aksi"));
            versi.insert(teks(e, "versi"));
            proyek.insert(teks(e, "proyek"));
            // Looks at the JSON type itself, because the text collected in `proyek` no longer
            // shows whether the entry held a number or a string.
            proyekAngka = proyekAngka || (e.contains("proyek") && e.at("proyek").is_int64());
            rincian.append(teks(e, "detail"));
            const QString oleh = teks(e, "oleh"), user = teks(e, "user");
            olehKosong = olehKosong || (oleh.isEmpty() && !user.isEmpty());
            userKosong = userKosong || (user.isEmpty() && !oleh.isEmpty());
            keduanya = keduanya || (user.isEmpty() && oleh.isEmpty());
            // Both signs must be in the same entry: a tag in the writer's name and an already
            // escaped ampersand in the detail.
            markup = markup || (oleh.contains(u"<b>") && teks(e, "detail").contains(u"&amp;"));
            panjang = panjang || teks(e, "detail").size() == 20000;
            // A missing `waktu` and an empty one are counted apart. Both skip the time checks
            // below, but only after their other fields have been recorded above.
            if (!e.contains("waktu")) {
                tanpaWaktu = true;
                continue;
            }
            const QString w = teks(e, "waktu");
            waktuKosong = waktuKosong || w.isEmpty();
            tengahMalam = tengahMalam || w == kemarin;
            if (w.isEmpty())
                continue;
            QVERIFY2(w.endsWith(u'Z'), qPrintable(w));
            const QDateTime t = QDateTime::fromString(w, Qt::ISODateWithMs);
            QVERIFY2(t.isValid(), qPrintable(w));
            QVERIFY(t <= QDateTime::currentDateTimeUtc());
            // The entry's date is in UTC and today's is local, so one day is added to the 30. At
            // UTC+7, an entry from 00:30 local time 30 days ago lies on the UTC day before, 31
            // days back.
            QVERIFY(t.date() >= QDate::currentDate().addDays(-31));
            // Compares with the last entry that had a time, so entries without one do not break
            // the chain. Equal times are allowed.
            if (sebelumnya.isValid())
                QVERIFY2(t <= sebelumnya, qPrintable(w));
            sebelumnya = t;
        }
        for (const QString &k : kKatalog)
            QVERIFY2(aksi.contains(k), qPrintable(k));
        // Neither is in kKatalog: "Login" differs from the catalogue's "login" by its capital, and
        // "pembatalan" is not listed at all.
        QVERIFY(aksi.contains(QStringLiteral("Login")) && aksi.contains(QStringLiteral("pembatalan")));
        // The sets must be equal, so a further version among the entries fails this as surely as a
        // missing one.
        QCOMPARE(versi, QSet<QString>({"1.2.9", "1.2.10", ""}));
        QVERIFY(proyek.contains(QString()) && proyek.contains(QStringLiteral("0")) && proyekAngka);
        QVERIFY(tanpaWaktu && waktuKosong && tengahMalam);
        QVERIFY(olehKosong && userKosong && keduanya);
        QVERIFY(markup && panjang);
        for (const char *cari : {"penjualan-17", "SPR-BPM/", "/TSN-KWT/", "Bukit Permata"})
            QVERIFY2(!rincian.filter(QString::fromUtf8(cari)).isEmpty(), cari);
        // The demo accounts write under their names, some staff too.
        QSet<QString> pengguna;
        for (const bj::value &v : log)
            pengguna.insert(teks(v.as_object(), "user"));
        for (const char *u : {"kasir", "penjualan", "kpr", "legal", "pm", "manajer", "admin", "marketing", "umum"})
            QVERIFY2(pengguna.contains(QString::fromUtf8(u)), u);
        // The nine accounts above and the empty user, which `userKosong` has shown to exist,
        // already make ten. More than ten therefore needs at least one other writer.
        QVERIFY(pengguna.size() > 10);
    }

    // A day is the UTC day of `waktu`, as a server that stores UTC filters; entries without a
    // readable time are in every answer.
    void hariUtc()
    {
        const QDate hariIni = QDate::currentDate();
        const auto ada = [](const bj::array &log, const QString &waktu) {
            return std::any_of(log.begin(), log.end(),
                               [&](const bj::value &v) { return teks(v.as_object(), "waktu") == waktu; });
        };
        const QString tengahMalam = ymd(hariIni.addDays(-1)) + QStringLiteral("T23:30:00Z");
        // 23:30 UTC is 06:30 of the next day at UTC+7. A filter by local day would move this entry
        // to the following day there, which the second check below would catch.
        const QDate utcKemarin = QDateTime(hariIni.addDays(-1), QTime(23, 30), Qt::UTC).date();
        const bj::array kemarin = entri(hari(utcKemarin));
        QVERIFY(ada(kemarin, tengahMalam));
        QVERIFY(!ada(entri(hari(utcKemarin.addDays(1))), tengahMalam));
        for (const bj::value &v : kemarin) {
            const QString w = teks(v.as_object(), "waktu");
            if (!w.isEmpty())
                QCOMPARE(QDateTime::fromString(w, Qt::ISODateWithMs).toUTC().date(), utcKemarin);
        }
        // Far in the future: only the entries without a time.
        const bj::array nanti = entri(hari(hariIni.addYears(5)));
        // bulanAwal found at least one entry without `waktu` and one with it empty, and every
        // other time readable, so these two are one of each.
        QCOMPARE(nanti.size(), std::size_t(2));
        for (const bj::value &v : nanti)
            QVERIFY(teks(v.as_object(), "waktu").isEmpty());
        // A date with the day first is refused with 400 instead of being ignored or read as no
        // filter.
        QCOMPARE(baca(QStringLiteral("?dari=01-01-2027")).status, 400);
    }

    // A write is stored with the server's time in UTC and the session's writer.
    void tulis()
    {
        const UserSession kasir = masuk(QStringLiteral("kasir"));
        // The body carries no time and no writer; the checks below expect both to be filled in
        // from the server's clock and the token of kasir.
        const JawabanHttp w = tunggu(http::kirim("POST", url(), kepala(kasir),
                                                 R"({"aksi":"pembayaran","detail":"Pembayaran uji","versi":"1.2.10",)"
                                                 R"("proyek":"11"})",
                                                 10000));
        QCOMPARE(w.status, 200);
        // The UTC date, because the filter goes by UTC days; for part of each day the local date
        // can be a different one.
        const QDate utc = QDateTime::currentDateTimeUtc().date();
        const bj::array log = entri(hari(utc));
        QVERIFY(!log.empty());
        // Newest first puts the entry just written at the front. The check for an empty log has to
        // come before, as `front()` on an empty array is undefined.
        const bj::object &e = log.front().as_object();
        QCOMPARE(teks(e, "detail"), QStringLiteral("Pembayaran uji"));
        QCOMPARE(teks(e, "oleh"), QStringLiteral("Rina Wulandari"));
        QCOMPARE(teks(e, "user"), QStringLiteral("kasir"));
        QCOMPARE(teks(e, "proyek"), QStringLiteral("11"));
        const QString waktu = teks(e, "waktu");
        QVERIFY2(waktu.endsWith(u'Z'), qPrintable(waktu));
        QVERIFY(qAbs(QDateTime::fromString(waktu, Qt::ISODateWithMs).secsTo(QDateTime::currentDateTimeUtc())) < 60);
    }

    // /_sandbox/log_rusak: each broken answer, then normal again.
    void rusak_data()
    {
        QTest::addColumn<QString>("cara");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("pesan"); // the JSON message, or a piece of the body
        QTest::newRow("gagal") << "gagal" << 500 << "Database log sedang tidak dapat diakses.";
        QTest::newRow("html") << "html" << 404 << "<h1>Not Found</h1>";
        // The refusal comes with HTTP 200 and shows only in the JSON, which is why entri tests
        // `ok` as well as the status.
        QTest::newRow("status false") << "status_false" << 200 << "Sesi log kedaluwarsa, silakan coba lagi.";
        QTest::newRow("besar") << "besar" << 200 << "";
    }
    void rusak()
    {
        QFETCH(QString, cara);
        QFETCH(int, status);
        QFETCH(QString, pesan);
        QVERIFY(sandbox.logRusak(cara));
        JawabanHttp j;
        // baca can throw instead of returning an answer; catching it here puts the error's own
        // text in the failure of this row.
        try {
            j = baca(hari(QDate::currentDate()));
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        // Set back before the answer is checked: a failing QCOMPARE or QVERIFY leaves the function
        // at once, and the next row would then start with a broken log.
        QVERIFY(sandbox.logRusak(QStringLiteral("normal")));
        QCOMPARE(j.status, status);
        const bj::object o = objek(j);
        // The HTML page is no JSON object, so `objek` gives an empty one and the text is looked
        // for in the raw body.
        if (cara == u"html")
            QVERIFY(o.empty() && QString::fromUtf8(j.body).contains(pesan));
        else if (cara == u"besar")
            QVERIFY(ok(o) && j.body.size() > (100 << 20) && daftar(o, "log").size() == 101);
        else
            QVERIFY(!ok(o) && teks(o, "message") == pesan);
        // Entries without a time come with every day asked for, so an empty list here means the
        // log still does not answer normally.
        QVERIFY(!entri(hari(QDate::currentDate())).empty());
        QCOMPARE(
            tunggu(http::kirim("POST", QUrl(sandbox.alamatPendamping() + "/_sandbox/log_rusak?cara=x"), {}, {}, 5000))
                .status,
            400);
    }

    // /_sandbox/tolak_sekali refuses the next request to a path, Kavera's or the log's, once.
    void tolakSekali()
    {
        const UserSession kasir = masuk(QStringLiteral("kasir"));
        // The same request is sent twice, so only the hook can account for the first being refused
        // and the second answered.
        const auto bookingGar = [&] {
            return objek(kirimKavera(kasir, QStringLiteral("Booking/getAll"), "prj_id=11"));
        };
        QVERIFY(sandbox.tolakSekali(QStringLiteral("Booking/getAll"), QStringLiteral("Booking sedang dikunci.")));
        const bj::object tolak = bookingGar();
        QVERIFY(!ok(tolak));
        QCOMPARE(teks(tolak, "message"), QStringLiteral("Booking sedang dikunci."));
        QVERIFY(ok(bookingGar()));

        // No message is given this time, yet the refusal must still carry one. It arrives with
        // status 200, so the JSON is what tells it from a normal answer.
        QVERIFY(sandbox.tolakSekali(QStringLiteral("/api/log/KRS")));
        const JawabanHttp j = baca();
        QCOMPARE(j.status, 200);
        QVERIFY(!ok(objek(j)) && !teks(objek(j), "message").isEmpty());
        QVERIFY(!entri().empty());
    }

    // /_sandbox/tunda holds the log read and the recap's reads; each answers with what was there
    // when it came.
    void tunda()
    {
        const UserSession kasir = masuk(QStringLiteral("kasir"));
        QVERIFY(sandbox.tunda(700));
        // Lifts the hold even when a check below fails and leaves the function early; otherwise
        // the later tests would wait on each read.
        const auto lepas = qScopeGuard([&] { sandbox.tunda(0); });
        QElapsedTimer t;
        t.start();
        // The read is started but not yet awaited, so that an entry can be written while it is
        // held.
        QCoro::Task<JawabanHttp> ditahan = http::kirim("GET", url(hari(QDateTime::currentDateTimeUtc().date())),
                                                       kepala(admin), {}, 60000, http::Ulang::boleh, 64 << 20);
        // Runs the event loop for a moment, so the read reaches the sandbox before the write does.
        // Without it the write could come first and its entry would rightly be in the answer.
        QTest::qWait(100);
        const JawabanHttp w =
            tunggu(http::kirim("POST", url(), kepala(admin), R"({"aksi":"master","detail":"Selagi ditahan"})", 10000));
        QCOMPARE(w.status, 200);
        const JawabanHttp j = tunggu(std::move(ditahan));
        // 650 instead of the 700 asked for leaves 50 ms for timers that fire slightly early. The
        // clock started before the read was sent, so the wait and the write above count towards
        // it.
        QVERIFY(t.elapsed() >= 650);
        QVERIFY(!QString::fromUtf8(j.body).contains(u"Selagi ditahan"));
        for (const char *path : {"Terima_booking_fee/getAll", "Pembayaran_konsumen/get_all",
                                 "Pembayaran_titipan_konsumen/getAll", "Booking/getAll", "Kontrak/getAll"}) {
            t.restart();
            kirimKavera(kasir, QString::fromUtf8(path), "prj_id=11");
            QVERIFY2(t.elapsed() >= 650, path);
        }
        // Released by hand so that the last read can show the delay is gone: it must finish in
        // less time than the held ones needed.
        QVERIFY(sandbox.tunda(0));
        t.restart();
        kirimKavera(kasir, QStringLiteral("Kontrak/getAll"), "prj_id=11");
        QVERIFY(t.elapsed() < 650);
    }

    // /_sandbox/log_baca names every read: who asked which days; a page that must not read the
    // log can be seen not to.
    void bacaTercatat()
    {
        // Earlier tests have read the log too, so only the growth by one counts, and the new read
        // is the last in the list.
        const int sebelum = int(sandbox.bacaLog().size());
        const UserSession kasir = masuk(QStringLiteral("kasir"));
        baca(QStringLiteral("?dari=2026-12-01&sampai=2026-12-07"), &kasir);
        const QList<QStringList> b = sandbox.bacaLog();
        QCOMPARE(int(b.size()), sebelum + 1);
        QCOMPARE(b.last(), QStringList({"kasir", "2026-12-01", "2026-12-07"}));
    }

    // Last: the large log replaces the month (20,000 entries of 40 people, and the written ones).
    void besar()
    {
        QVERIFY(sandbox.logBesar(20000, 40));
        // Reaches one day past today because the UTC day can be ahead of the local one, and 31
        // days back for the same reason as in bulanAwal.
        const bj::array log =
            entri(QStringLiteral("?dari=%1&sampai=%2")
                      .arg(ymd(QDate::currentDate().addDays(-31)), ymd(QDate::currentDate().addDays(1))));
        // The upper bound leaves room for fewer than 100 entries besides the 20,000, such as those
        // tulis and tunda wrote.
        QVERIFY2(log.size() >= 20000 && log.size() < 20100, qPrintable(QString::number(log.size())));
        QSet<QString> pengguna;
        // Entries with an empty user are left out, as the empty text would count as one more
        // person and spoil the exact 40.
        for (const bj::value &v : log)
            if (const QString u = teks(v.as_object(), "user"); !u.isEmpty())
                pengguna.insert(u);
        QCOMPARE(pengguna.size(), 40);
        // Zero entries of zero people ends the large log; a read without days must then be small
        // again.
        QVERIFY(sandbox.logBesar(0, 0));
        QVERIFY(entri().size() < 5000);
    }
};

// Makes a main with a QCoreApplication, which gives the event loop the requests need without a
// display. The moc file is included below because the Q_OBJECT class is declared in this source
// and not in a header.
QTEST_GUILESS_MAIN(SandboxLogTest)
#include "log_test.moc"
