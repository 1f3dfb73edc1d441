// The follow-up notes store against a companion server of the test's own: reading and writing
// notes, the day's ticks, sending and the queue, refreshes, pushes and the stored forms.
#include <QObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <mutex>

#include "json_uji.h"
#include "services/alamat.h"
#include "services/kavera_api.h"
#include "services/log_aktivitas.h"
#include "services/preferensi.h"
#include "services/tindak_lanjut.h"
#include "test_server.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::tunggu;

namespace bj = boost::json;

// Both types are used as columns of data tables, in kirim_data() and peristiwaDiabaikan_data(),
// which go through QVariant. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<lotwise::uji::JawabanUji>)
Q_DECLARE_METATYPE(lotwise::UserSession)

namespace {

UserSession sesi(const QString &user, const QString &nama, const QString &company = QStringLiteral("KRS"))
{
    // Username and company make up the owner the store is loaded for, and they select the settings
    // keys. The token and the employee id are the same for every session here, so tests tell
    // sessions apart by the other fields.
    UserSession s;
    s.token = QStringLiteral("aaa.bbb.ccc");
    s.username = user;
    s.namaKaryawan = nama;
    s.idKaryawan = QStringLiteral("1003");
    s.company = company;
    return s;
}
UserSession siti()
{
    return sesi(QStringLiteral("kpr"), QStringLiteral("Siti Rahmawati"));
}

QString iso(const QDateTime &t)
{
    // Writes the clock time without a zone. A UTC time loses its zone this way, so a caller who
    // passes one has to add the "Z" itself, as tulisCatatan() does.
    return t.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}
QDateTime hari(int geser, int jam)
{
    // A whole hour, geser days from today: hari(-1, 16) is yesterday at 16:00. Tests of the day's
    // ticks use it so that they hold on whatever day they run.
    return QDateTime(QDate::currentDate().addDays(geser), QTime(jam, 0));
}

// A note as the server sends it, by default a colleague's tick.
bj::object catatan(const QString &kunci, const QDateTime &waktu, const QString &user = QStringLiteral("marketing"),
                   const QString &oleh = QStringLiteral("Dimas Prasetyo"), bool batal = false,
                   const QString &grup = QStringLiteral("telat"))
{
    bj::object o;
    o["kunci"] = json::keString(kunci);
    o["grup"] = json::keString(grup);
    // A cancel carries no reason, like the one the store sends itself.
    o["alasan"] = batal ? "" : "Menunggu SP3K";
    o["waktu"] = json::keString(iso(waktu));
    o["oleh"] = json::keString(oleh);
    o["user"] = json::keString(user);
    o["batal"] = batal;
    o["proyek"] = "11";
    return o;
}

// The companion server's notes as the test plays them: a write is stored with the server's time
// and answered with the stored note, a read gives every note stored when it came. Either answer
// can be replaced or held back. Used from the server's thread and the test's, under its lock.
struct Pendamping {
    // Requests are answered on the server's thread while a test changes the fields below, so a
    // change made while requests may be running needs this lock.
    std::mutex m;
    bj::array catatan;
    std::optional<JawabanUji> tulis; // the answer to a write instead (nothing is stored)
    bool simpanLaluRusak = false;    // a write is stored, then answered 200 with no JSON
    int tundaBacaMs = 0;
    int tundaTulisMs = 0;
    // Grows by one with each stored write and is added to the time. Two writes in the same
    // millisecond are thus stored 1 and 2 ms later and keep different times, and a stored time
    // differs from the one the store gave the note.
    qint64 ms = 0;

    JawabanUji jawab(const uji::PermintaanTercatat &r)
    {
        std::lock_guard lk(m);
        if (r.metode == "POST") {
            // This comes before the body is read, so a replaced answer leaves no trace in catatan.
            // A test that wants the note stored and the answer spoiled uses simpanLaluRusak
            // instead.
            if (tulis)
                return *tulis;
            const std::optional<bj::object> b = json::uraiObjek(json::sv(r.body));
            if (!b)
                return JawabanUji::json(R"({"status":false})", 400);
            bj::object c;
            // at() throws when a key is missing, so a write has to carry these three and batal,
            // even when the reason is empty.
            for (std::string_view k : {"kunci", "grup", "alasan"})
                c[k] = b->at(k);
            // The request body holds no time. The note gets the server's time here, and the store
            // has to take it over from the answer or from a later read.
            c["waktu"] = json::keString(iso(QDateTime::currentDateTime().addMSecs(++ms)));
            c["oleh"] = "Siti Rahmawati";
            c["user"] = "kpr";
            c["batal"] = b->at("batal");
            c["proyek"] = "11";
            catatan.push_back(c);
            // The note has been stored by now, so the client sees a failure although the server
            // holds the note.
            if (simpanLaluRusak)
                return JawabanUji::dengan(200, "<html>OK</html>", "text/html");
            // The delay belongs to the answer, not to the storing: a client that gives up waiting
            // has still had its note stored.
            const bj::object jawaban{{"status", true}, {"catatan", c}};
            return JawabanUji::json(QByteArray::fromStdString(json::tulis(jawaban))).ditunda(tundaTulisMs);
        }
        // Whatever is not a POST counts as a read. The list is built when the request comes in, so
        // a note stored during the delay is missing from the answer; konfirmasiSelamaBaca()
        // depends on that.
        return JawabanUji::json(QByteArray::fromStdString(json::tulis(bj::object{{"catatan", catatan}})))
            .ditunda(tundaBacaMs);
    }
    void tambah(const bj::object &c)
    {
        std::lock_guard lk(m);
        catatan.push_back(c);
    }
    void aturTulis(std::optional<JawabanUji> j)
    {
        std::lock_guard lk(m);
        tulis = std::move(j);
    }
};

int tertunda()
{
    // Counts in the notes the store holds in memory. What is queued in the settings is checked
    // apart from this, through nilai().
    const QList<CatatanTL> semua = TindakLanjutStore::semua();
    return int(std::count_if(semua.cbegin(), semua.cend(), [](const CatatanTL &c) { return c.tertunda; }));
}

} // namespace

// init() gives each test its own settings file, a new Pendamping and a store loaded for siti()
// whose first refresh is over. The tests then drive the store and compare three places: its notes
// in memory, the texts in the settings and the requests the server recorded.
class TindakLanjutTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;
    QTemporaryDir dir;
    // Shared because the server's handler keeps a copy of the pointer. An earlier Pendamping stays
    // alive as long as a handler still refers to it, even after init() has put a new one here.
    std::shared_ptr<Pendamping> pendamping;
    // Numbers the settings files, 1.ini, 2.ini and so on, so that no queue or cache of one test is
    // read by the next. Rows of a data table get a file each too.
    int nomorUji = 0;

    // The store as after a start of the program: loaded for the session, its first refresh done.
    void mulaiUlang(const UserSession &s = siti())
    {
        // The reset empties memory but leaves the settings file, so loading reads back the queue
        // and cache as a new start would. Tests that prepare settings by hand write them before
        // they call this.
        TindakLanjutStore::pulihkanUntukUji();
        tunggu(TindakLanjutStore::muat(s));
        tunggu(TindakLanjutStore::segarkan(s));
    }
    // A missing key reads as an empty text, which is different from the "[]" of a queue that was
    // written empty.
    static QString nilai(const QString &kunci) { return preferensi().value(kunci).toString(); }
    int jumlah(const QByteArray &metode) const
    {
        // Counts what the server has recorded since it was last cleared, so after init() it starts
        // at 0.
        const QList<uji::PermintaanTercatat> semua = server.permintaan();
        return int(std::count_if(semua.cbegin(), semua.cend(),
                                 [&](const uji::PermintaanTercatat &r) { return r.metode == metode; }));
    }

private slots:
    void initTestCase()
    {
        alamat::aturUntukUji(server.alamat() + QStringLiteral("/api"), {}, server.alamat());
        // This id is sent as proyek_log with each write; bodyPermintaan() expects the "11" there.
        aturIdProyekTerakhir(QStringLiteral("11"));
    }
    void init()
    {
        // The settings have to be switched before the store loads, or it would read the file of
        // the test before.
        aturPreferensiUji(dir.filePath(QStringLiteral("%1.ini").arg(++nomorUji)));
        // An empty function removes the clock that an earlier test may have set.
        TindakLanjutStore::aturJamUji({});
        TindakLanjutStore::aturBatasUji(3000);
        pendamping = std::make_shared<Pendamping>();
        server.bersihkan();
        server.jawabDengan([p = pendamping](const uji::PermintaanTercatat &r) { return p->jawab(r); });
        mulaiUlang();
        // The first refresh has sent a GET of its own. It is cleared away so that tests count from
        // zero, and the handler is set once more after the clearing.
        server.bersihkan();
        server.jawabDengan([p = pendamping](const uji::PermintaanTercatat &r) { return p->jawab(r); });
    }
    void cleanup()
    {
        // Some tests leave an answer held back for 1500 ms. It has to run out before the store is
        // reset, or it could arrive during the next test.
        QVERIFY(uji::tungguJaringanSepi());
        TindakLanjutStore::pulihkanUntukUji();
    }

    void bacaCatatan_data()
    {
        QTest::addColumn<QByteArray>("teks");
        QTest::addColumn<bool>("ada");
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("batal");
        QTest::addColumn<bool>("isi");

        // The user name "KPR" comes out in small letters, so later comparisons of users do not
        // depend on how the server writes it.
        QTest::newRow("lengkap") << uji::j("{'kunci':'812','grup':'telat','alasan':'Bank lambat','waktu':"
                                           "'2026-12-31T09:15:00.250','oleh':'Siti','user':'KPR','batal':false,"
                                           "'proyek':'11','isi':true}")
                                 << true << "812"
                                 << "kpr" << false << true;
        // The number 812 is accepted as a key and becomes text. Flags are stricter: the text
        // 'true' and the number 1 both read as false. A time with a blank instead of the "T" and
        // without seconds is valid.
        QTest::newRow("angka, teks true")
            << uji::j("{'kunci':812,'waktu':'2026-12-31 09:15','batal':'true','isi':1}") << true << "812"
            << "" << false << false;
        // A null user reads like a missing one, as an empty text.
        QTest::newRow("batal") << uji::j("{'kunci':'b7','waktu':'2026-12-31T09:15:00Z','batal':true,'user':null}")
                               << true << "b7"
                               << "" << true << false;
        // A key and a readable time are the least a note needs. An empty or missing key gives no
        // note at all, and so does a missing or broken time in the rows below.
        QTest::newRow("kunci kosong") << uji::j("{'kunci':'','waktu':'2026-12-31T09:15:00'}") << false << ""
                                      << "" << false << false;
        QTest::newRow("tanpa kunci") << uji::j("{'waktu':'2026-12-31T09:15:00'}") << false << ""
                                     << "" << false << false;
        QTest::newRow("waktu rusak") << uji::j("{'kunci':'1','waktu':'kemarin'}") << false << ""
                                     << "" << false << false;
        QTest::newRow("tanpa waktu") << uji::j("{'kunci':'1'}") << false << ""
                                     << "" << false << false;
        QTest::newRow("bukan objek") << uji::j("['1','2026-12-31T09:15:00']") << false << ""
                                     << "" << false << false;
    }
    void bacaCatatan()
    {
        QFETCH(QByteArray, teks);
        QFETCH(bool, ada);
        const std::optional<bj::value> v = json::urai(std::string_view(teks.constData(), std::size_t(teks.size())));
        QVERIFY(v);
        const std::optional<CatatanTL> c = CatatanTL::dariJson(*v, true);
        QCOMPARE(c.has_value(), ada);
        // Rows that expect no note end here; their remaining columns are mere fillers.
        if (!c)
            return;
        QTEST(c->kunci, "kunci");
        QTEST(c->user, "user");
        QTEST(c->batal, "batal");
        QTEST(c->isi, "isi");
        // The pending state is not part of the JSON. It comes from the second argument, which is
        // left out, and so false, in the last check of this test.
        QVERIFY(c->tertunda);
        // The row whose time ends in "Z" has to come out in local time as well, since a note's day
        // is the local one.
        QCOMPARE(c->waktu.timeSpec(), Qt::LocalTime);
        QVERIFY(!CatatanTL::dariJson(*v)->tertunda);
    }

    void tulisCatatan()
    {
        CatatanTL c;
        c.kunci = QStringLiteral("812");
        c.grup = QStringLiteral("telat");
        c.alasan = QStringLiteral("Bank \"BTN\" lambat");
        // The 250 ms check that parts of a second survive writing and reading.
        c.waktu = QDateTime(QDate(2026, 12, 31), QTime(9, 15, 0, 250));
        c.oleh = QStringLiteral("Siti Rahmawati");
        c.user = QStringLiteral("kpr");
        c.tertunda = true;
        // Neither tertunda nor a false isi is written, while the empty proyek is. The order of the
        // keys counts too, as the whole text is compared.
        QCOMPARE(
            QByteArray::fromStdString(json::tulis(c.toJson())),
            uji::j("{'kunci':'812','grup':'telat','alasan':'Bank \\'BTN\\' lambat','waktu':'2026-12-31T09:15:00.250',"
                   "'oleh':'Siti Rahmawati','user':'kpr','batal':false,'proyek':''}"));
        // The flag is added at the end, and just when it is true.
        c.isi = true;
        QVERIFY(QByteArray::fromStdString(json::tulis(c.toJson())).endsWith(R"("proyek":"","isi":true})"));
        // Reading the text back gives an equal note, provided the pending state is passed in
        // again.
        QCOMPARE(CatatanTL::dariJson(bj::value(c.toJson()), true), std::optional<CatatanTL>(c));

        // The same instant written with a zone is the same note; another user's is not.
        const std::optional<CatatanTL> utc =
            CatatanTL::dariJson(bj::value(bj::object{{"kunci", "812"},
                                                     {"grup", "telat"},
                                                     {"user", "KPR"},
                                                     {"waktu", iso(c.waktu.toUTC()).toStdString() + "Z"}}));
        // The other note has no reason and spells the user "KPR", yet sama() holds: the reason
        // plays no part and letter case does not matter. The times are equal as instants although
        // one was written in UTC.
        QVERIFY(utc && utc->sama(c) && utc->waktu == c.waktu);
        CatatanTL lain = c;
        lain.user = QStringLiteral("marketing");
        QVERIFY(!lain.sama(c));
        QVERIFY(lain.bukanMilik(siti()));
        // Ownership ignores letter case as well, and the display name of the session may be empty.
        QVERIFY(!c.bukanMilik(sesi(QStringLiteral("KPR"), {})));
        // A note without a user is not taken for somebody else's, since nobody can be named for
        // it.
        lain.user.clear();
        QVERIFY(!lain.bukanMilik(siti()));
        QCOMPARE(kunciPenjualan(QStringLiteral("11")), QStringLiteral("penjualan-11"));
    }

    void judulNama_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("judul");
        QTest::newRow("kapital") << "BUDI SANTOSO"
                                 << "Budi Santoso";
        QTest::newRow("kecil") << "ani"
                               << "Ani";
        // Blanks are kept one by one, here between the words and in the next row at the edges.
        QTest::newRow("blank ganda") << "siti  rahma"
                                     << "Siti  Rahma";
        QTest::newRow("blank di tepi") << " dewi "
                                       << " Dewi ";
        // The capital form of "ß" would be two letters, "SS". The first letter is therefore left
        // as it is, while the second word is treated as usual.
        QTest::newRow("eszett") << QStringLiteral("ßa STRASSE") << QStringLiteral("ßa Strasse");
        QTest::newRow("kosong") << ""
                                << "";
        // Letters after the first become small, so capitals in the middle of a word are lost.
        QTest::newRow("campur") << "mC dONALD"
                                << "Mc Donald";
    }
    void judulNama()
    {
        QFETCH(QString, nama);
        QTEST(lotwise::judulNama(nama), "judul");
    }

    void daftarOleh()
    {
        // A count is shown from two on, so the single tick of the second name gets no "(1)". The
        // order of the input is kept.
        QCOMPARE(lotwise::daftarOleh({{QStringLiteral("BUDI SANTOSO"), 2}, {QStringLiteral("ani"), 1}}),
                 QStringLiteral("Budi Santoso (2), Ani"));
        QCOMPARE(lotwise::daftarOleh({}), QString());
    }

    // A tick and a cancel on one day, a tick of yesterday, and an accepted write that names no
    // stored note.
    void tickHariIni()
    {
        // The answer accepts the write but returns no note, so the store keeps its own version
        // with its own time. That is why the times below can be compared with the test clock.
        pendamping->aturTulis(uji::ok("{'status':true}"));
        const QString k = QStringLiteral("812");
        TindakLanjutStore::aturJamUji([] { return hari(-1, 16); });
        tunggu(TindakLanjutStore::catat(siti(), k, QStringLiteral("telat"), QStringLiteral("  Bank lambat ")));
        const QList<CatatanTL> semua = TindakLanjutStore::semua();
        QCOMPARE(semua.size(), 1);
        // Blanks around the reason were cut off before it was kept.
        QCOMPARE(semua[0].alasan, QStringLiteral("Bank lambat"));
        QCOMPARE(semua[0].waktu, hari(-1, 16));
        QCOMPARE(semua[0].oleh, QStringLiteral("Siti Rahmawati"));
        QCOMPARE(semua[0].user, QStringLiteral("kpr"));
        QVERIFY(!semua[0].tertunda);

        // Sets the clock to the given hour of today and runs f. The clock stays there afterwards,
        // so checks that follow a call still run at that hour. The hour is captured by value
        // because the store keeps calling the clock after pada() has returned.
        const auto pada = [&](int jam, const std::function<void()> &f) {
            TindakLanjutStore::aturJamUji([jam] { return hari(0, jam); });
            f();
        };
        pada(8, [&] {
            // The tick was made yesterday at 16:00, so it does not count for today, but terakhir()
            // looks past the day and still finds it.
            QVERIFY(!TindakLanjutStore::hariIni(k, QStringLiteral("telat")));
            QCOMPARE(TindakLanjutStore::terakhir(k, QStringLiteral("telat"))->alasan, QStringLiteral("Bank lambat"));
        });
        pada(9, [&] {
            tunggu(TindakLanjutStore::catat(siti(), k, QStringLiteral("telat"), QStringLiteral("Berkas kurang")));
        });
        QCOMPARE(TindakLanjutStore::hariIni(k, QStringLiteral("telat"))->alasan, QStringLiteral("Berkas kurang"));
        QVERIFY(!TindakLanjutStore::hariIni(k, QStringLiteral("belum")));
        // At 10:00 the cancel is later than the 09:00 tick and takes it back for today.
        pada(10, [&] { tunggu(TindakLanjutStore::batal(siti(), k, QStringLiteral("telat"))); });
        QVERIFY(!TindakLanjutStore::hariIni(k, QStringLiteral("telat")));
        // terakhir() passes over the cancel and returns the tick before it, so its reason stays
        // available.
        QCOMPARE(TindakLanjutStore::terakhir(k, QStringLiteral("telat"))->alasan, QStringLiteral("Berkas kurang"));
        // A tick after a cancel counts again: the latest of today's notes for the key and group
        // decides, not whether there was a cancel.
        pada(11,
             [&] { tunggu(TindakLanjutStore::catat(siti(), k, QStringLiteral("telat"), QStringLiteral("Dicek"))); });
        QCOMPARE(TindakLanjutStore::hariIni(k, QStringLiteral("telat"))->alasan, QStringLiteral("Dicek"));
        QCOMPARE(tertunda(), 0);
    }

    void bodyPermintaan()
    {
        // A pinned date makes the query of the later GET predictable.
        TindakLanjutStore::aturJamUji([] { return QDateTime(QDate(2026, 3, 5), QTime(10, 0)); });
        // The last argument sets isi, which shows up in the first body below.
        tunggu(TindakLanjutStore::catat(siti(), QStringLiteral("b9"), QStringLiteral("belum"), QStringLiteral("Tunggu"),
                                        true));
        tunggu(TindakLanjutStore::batal(siti(), QStringLiteral("b9"), QStringLiteral("belum")));
        tunggu(TindakLanjutStore::segarkan(siti()));
        const QList<uji::PermintaanTercatat> r = server.permintaan();
        QCOMPARE(r.size(), 3);
        QCOMPARE(r[0].metode, QByteArray("POST"));
        QCOMPARE(r[0].path, QByteArray("/api/tim/KRS"));
        QCOMPARE(r[0].query, QByteArray());
        // No time is sent, because the server sets it. proyek is empty while proyek_log holds the
        // last project id set in initTestCase().
        QCOMPARE(r[0].body, uji::j("{'kunci':'b9','grup':'belum','alasan':'Tunggu','proyek':'','proyek_log':'11',"
                                   "'batal':false,'isi':true}"));
        // A cancel is a write like a tick, with an empty reason and batal true. It has no isi key,
        // since that is sent just when true.
        QCOMPARE(r[1].body, uji::j("{'kunci':'b9','grup':'belum','alasan':'','proyek':'','proyek_log':'11',"
                                   "'batal':true}"));
        QCOMPARE(r[2].metode, QByteArray("GET"));
        // The range reaches 30 days back from the store's clock: from 5 March, five days lead to
        // 28 February 2026 and 25 more to 3 February. Today is the last day asked for.
        QCOMPARE(r[2].query, QByteArray("dari=2026-02-03&sampai=2026-03-05"));
        for (const uji::PermintaanTercatat &p : r) {
            const QList<QByteArray> nama = p.namaHeader();
            // The order of the headers is part of the check, not just their values.
            QVERIFY(nama.indexOf("Authorization") < nama.indexOf("Content-Type"));
            QVERIFY(nama.indexOf("Content-Type") < nama.indexOf("Accept"));
            QCOMPARE(p.header("Authorization"), QByteArray("Bearer aaa.bbb.ccc"));
            QCOMPARE(p.header("Content-Type"), QByteArray("application/json"));
            QCOMPARE(p.header("Accept"), QByteArray("application/json"));
        }
    }

    // What a write's answer makes of the note, and what the next refresh does with it.
    void kirim_data()
    {
        QTest::addColumn<std::optional<JawabanUji>>("jawaban");
        QTest::addColumn<bool>("diterima");
        QTest::addColumn<int>("batasMs");
        using J = std::optional<JawabanUji>;
        // No replacement: the Pendamping stores the note and returns it. In all other rows the
        // server holds nothing after the write.
        QTest::newRow("catatan server") << J() << true << 3000;
        QTest::newRow("tanpa catatan") << J(uji::ok("{'status':true}")) << true << 3000;
        // A missing status does not refuse the note, and a null catatan is treated like none. The
        // row below shows that an explicit false does refuse it.
        QTest::newRow("tanpa status") << J(uji::ok("{'message':'ok','catatan':null}")) << true << 3000;
        QTest::newRow("status false") << J(uji::ok("{'status':false,'message':'Ditolak'}")) << false << 3000;
        // The HTTP status outweighs the body, which claims success here.
        QTest::newRow("HTTP 500") << J(JawabanUji::dengan(500, uji::j("{'status':true}"))) << false << 3000;
        QTest::newRow("200 bukan JSON") << J(JawabanUji::dengan(200, "<html>OK</html>", "text/html")) << false << 3000;
        QTest::newRow("200 kosong") << J(JawabanUji::dengan(200, "")) << false << 3000;
        // The answer has to be an object. An array is no acceptance, even with a fitting object
        // inside it.
        QTest::newRow("200 larik") << J(uji::ok("[{'status':true}]")) << false << 3000;
        QTest::newRow("putus") << J(JawabanUji::terputus()) << false << 3000;
        // The answer would accept the note but comes after 1500 ms, while the store waits 300 ms.
        QTest::newRow("waktu habis") << J(uji::ok("{'status':true}").ditunda(1500)) << false << 300;
    }
    void kirim()
    {
        QFETCH(std::optional<JawabanUji>, jawaban);
        QFETCH(bool, diterima);
        QFETCH(int, batasMs);
        pendamping->aturTulis(jawaban);
        TindakLanjutStore::aturBatasUji(batasMs);
        const int revisi = TindakLanjutStore::revisi.value();
        tunggu(
            TindakLanjutStore::catat(siti(), QStringLiteral("812"), QStringLiteral("telat"), QStringLiteral("Lambat")));
        // The tick counts for the user at once, whether or not the server took it.
        QVERIFY(TindakLanjutStore::hariIni(QStringLiteral("812"), QStringLiteral("telat")));
        QCOMPARE(TindakLanjutStore::semua().size(), 1);
        QCOMPARE(tertunda(), diterima ? 0 : 1);
        // The revision goes up once when the note appears as pending and a second time when it is
        // confirmed. A failed write changes nothing more that is visible, so it stays at one step.
        QCOMPARE(TindakLanjutStore::revisi.value(), revisi + (diterima ? 2 : 1));
        const QString antre = nilai(TindakLanjutStore::_kunciAntre("KRS", "kpr"));
        const QString terkirim = nilai(TindakLanjutStore::_kunciTerkirim("KRS"));
        // The note is in exactly one of the two settings texts: in the user's queue until it is
        // accepted, then in the company's cache of sent notes.
        QCOMPARE(antre.contains(u"812"), !diterima);
        QCOMPARE(terkirim.contains(u"812"), diterima);
        // In the row that times out the answer is still on its way; the server's behaviour is
        // changed after it has run out.
        QVERIFY(uji::tungguJaringanSepi());

        // The next refresh reaches the server: a note still pending is sent and then held as
        // the server stored it; one the server never stored is gone.
        pendamping->aturTulis(std::nullopt);
        TindakLanjutStore::aturBatasUji(3000);
        // True just for the first row, the one without a replaced answer.
        const bool disimpanServer = !jawaban;
        tunggu(TindakLanjutStore::segarkan(siti()));
        const QList<CatatanTL> semua = TindakLanjutStore::semua();
        // Three cases meet here. A note the server stored comes back with the read, a refused one
        // is sent by this refresh and then stored, and one accepted without being stored is
        // missing from the server's list and goes.
        QCOMPARE(semua.size(), disimpanServer || !diterima ? 1 : 0);
        QCOMPARE(tertunda(), 0);
        // An emptied queue is written as an empty array; the key is not removed.
        QCOMPARE(nilai(TindakLanjutStore::_kunciAntre("KRS", "kpr")), QStringLiteral("[]"));
    }

    // A write stored by the server but answered 200 without JSON is not posted again: the next
    // refresh finds it among the server's notes. A refresh whose read fails sends it neither.
    void tanpaJawabanDicariDulu()
    {
        {
            std::lock_guard lk(pendamping->m);
            pendamping->simpanLaluRusak = true;
        }
        tunggu(
            TindakLanjutStore::catat(siti(), QStringLiteral("812"), QStringLiteral("telat"), QStringLiteral("Lambat")));
        // The answer said 200 but could not be read, so the store cannot know whether the note
        // arrived. It keeps the note pending.
        QCOMPARE(tertunda(), 1);
        QCOMPARE(jumlah("POST"), 1);
        {
            // The write is back to normal, but now the read is held for 1500 ms against a limit of
            // 300 ms, so the coming refresh cannot see the server's notes.
            std::lock_guard lk(pendamping->m);
            pendamping->simpanLaluRusak = false;
            pendamping->tundaBacaMs = 1500;
        }
        TindakLanjutStore::aturBatasUji(300);
        tunggu(TindakLanjutStore::segarkan(siti()));
        QCOMPARE(jumlah("GET"), 1);
        // Posting now could create a second copy, because the read that would show the first one
        // has failed. The note waits for the next refresh.
        QCOMPARE(jumlah("POST"), 1);
        QCOMPARE(tertunda(), 1);
        QVERIFY(uji::tungguJaringanSepi());

        {
            std::lock_guard lk(pendamping->m);
            pendamping->tundaBacaMs = 0;
        }
        TindakLanjutStore::aturBatasUji(3000);
        tunggu(TindakLanjutStore::segarkan(siti()));
        QCOMPARE(jumlah("GET"), 2);
        // The read showed the note on the server, so the pending one is settled without a second
        // write.
        QCOMPARE(jumlah("POST"), 1);
        QCOMPARE(tertunda(), 0);
        QCOMPARE(TindakLanjutStore::semua().size(), 1);
        QCOMPARE(TindakLanjutStore::semua().at(0).alasan, QStringLiteral("Lambat"));
        QCOMPARE(nilai(TindakLanjutStore::_kunciAntre("KRS", "kpr")), QStringLiteral("[]"));
        std::lock_guard lk(pendamping->m);
        // The server's own list proves it as well: a repeated write would have left two entries.
        QCOMPARE(pendamping->catatan.size(), std::size_t(1));
    }

    // A write that timed out after the server had stored it is not posted again by the next
    // refresh: the refresh reads the server's notes first and finds it there. One the server
    // never got is posted once after that read.
    void waktuHabisDicariDulu_data()
    {
        QTest::addColumn<bool>("disimpan");
        QTest::newRow("server menyimpan") << true;
        QTest::newRow("server tidak menyimpan") << false;
    }
    void waktuHabisDicariDulu()
    {
        QFETCH(bool, disimpan);
        // Both branches look the same to the client, a write without an answer in time. In the
        // first the note is stored before the delay, in the second the replaced answer leaves
        // nothing stored.
        if (disimpan)
            pendamping->tundaTulisMs = 1500;
        else
            pendamping->aturTulis(uji::ok("{'status':true}").ditunda(1500));
        // The limit of 300 ms lies well below the delay of 1500 ms, so the write surely times out.
        TindakLanjutStore::aturBatasUji(300);
        tunggu(
            TindakLanjutStore::catat(siti(), QStringLiteral("812"), QStringLiteral("telat"), QStringLiteral("Lambat")));
        QCOMPARE(tertunda(), 1);
        QCOMPARE(jumlah("POST"), 1);
        // The held answer has to run out first, so that the refresh meets a server at rest.
        QVERIFY(uji::tungguJaringanSepi());
        {
            std::lock_guard lk(pendamping->m);
            pendamping->tundaTulisMs = 0;
            // Reset by hand instead of through aturTulis(), which would lock the same mutex a
            // second time and hang or worse, as it is not recursive.
            pendamping->tulis.reset();
        }
        TindakLanjutStore::aturBatasUji(3000);
        tunggu(TindakLanjutStore::segarkan(siti()));
        const QList<uji::PermintaanTercatat> r = server.permintaan();
        // The first POST is the timed-out write. A second one is due just where the server had
        // stored nothing.
        QCOMPARE(jumlah("POST"), disimpan ? 1 : 2);
        // Request 0 is the write and request 1 the read: the server's notes are looked at before
        // anything is posted again.
        QCOMPARE(r.at(1).metode, QByteArray("GET"));
        QCOMPARE(tertunda(), 0);
        QCOMPARE(TindakLanjutStore::semua().size(), 1);
        QCOMPARE(nilai(TindakLanjutStore::_kunciAntre("KRS", "kpr")), QStringLiteral("[]"));
        std::lock_guard lk(pendamping->m);
        // Either way the server ends with one copy, from the first write or from the repeated one.
        QCOMPARE(pendamping->catatan.size(), std::size_t(1));
    }

    // The mark of an unanswered write outlives a restart: the restarted store reads the server's
    // notes before it would post the note again, and finds it there.
    void tanpaJawabanSetelahMulaiUlang()
    {
        {
            std::lock_guard lk(pendamping->m);
            pendamping->simpanLaluRusak = true;
        }
        tunggu(
            TindakLanjutStore::catat(siti(), QStringLiteral("812"), QStringLiteral("telat"), QStringLiteral("Lambat")));
        QCOMPARE(jumlah("POST"), 1);
        // The mark is written into the queue's text, next to the note. Kept in memory alone it
        // would be lost with the restart below.
        QVERIFY(nilai(TindakLanjutStore::_kunciAntre("KRS", "kpr")).contains(u"takPasti"));
        {
            std::lock_guard lk(pendamping->m);
            pendamping->simpanLaluRusak = false;
        }
        QVERIFY(uji::tungguJaringanSepi());
        // Memory is emptied and the queue read back from the settings. The refresh inside
        // mulaiUlang() is the one that has to find the note.
        mulaiUlang();
        // Had the mark been lost, the restarted store could have posted the note a second time.
        QCOMPARE(jumlah("POST"), 1);
        QCOMPARE(tertunda(), 0);
        QCOMPARE(TindakLanjutStore::semua().size(), 1);
        QCOMPARE(nilai(TindakLanjutStore::_kunciAntre("KRS", "kpr")), QStringLiteral("[]"));
        std::lock_guard lk(pendamping->m);
        QCOMPARE(pendamping->catatan.size(), std::size_t(1));
    }

    // The event stream brings the note before the write's answer does: it is held once.
    void peristiwaLaluJawaban()
    {
        // The delay stays below the limit of 3000 ms set in init(), so the answer arrives late but
        // is still accepted.
        pendamping->tundaTulisMs = 1500;
        // A QCoro task starts running at once and stops at its first wait, so the write is under
        // way while the test goes on. It is awaited further down.
        QCoro::Task<void> t =
            TindakLanjutStore::catat(siti(), QStringLiteral("812"), QStringLiteral("telat"), QStringLiteral("Lambat"));
        QTRY_COMPARE(jumlah("POST"), 1);
        bj::object tersimpan;
        {
            std::lock_guard lk(pendamping->m);
            // Taken from the server's list, so it carries the server's time and equals what the
            // delayed answer will hold.
            tersimpan = pendamping->catatan.back().as_object();
        }
        tunggu(TindakLanjutStore::terima(siti(), tersimpan));
        // For the moment both are held: the pushed note has the server's time and the pending one
        // the client's, so nothing shows yet that they are the same.
        QCOMPARE(TindakLanjutStore::semua().size(), 2);
        tunggu(std::move(t));
        QList<CatatanTL> semua = TindakLanjutStore::semua();
        // The answer ties the two together. The pending note goes and the one with the server's
        // time remains.
        QCOMPARE(semua.size(), 1);
        QVERIFY(!semua[0].tertunda);
        QCOMPARE(semua[0].waktu, CatatanTL::dariJson(bj::value(tersimpan))->waktu);

        // The same note pushed again changes nothing.
        const int revisi = TindakLanjutStore::revisi.value();
        tunggu(TindakLanjutStore::terima(siti(), tersimpan));
        QCOMPARE(TindakLanjutStore::semua().size(), 1);
        // An unchanged revision shows that a repeated push is dropped before anything that listens
        // to the store is told.
        QCOMPARE(TindakLanjutStore::revisi.value(), revisi);
    }

    void peristiwaDiabaikan_data()
    {
        QTest::addColumn<UserSession>("penerima");
        QTest::addColumn<bool>("dimuat");
        QTest::addColumn<QByteArray>("data");
        // The same valid note serves four rows, so what differs between them is the receiver or
        // the state of the store, not the data.
        const QByteArray baik = QByteArray::fromStdString(json::tulis(catatan("812", hari(0, 9))));
        QTest::newRow("diterima") << siti() << true << baik;
        // The store is loaded for siti(). A push for another user or for another company is
        // dropped, even though the note itself is valid.
        QTest::newRow("pengguna lain") << sesi("marketing", "Dimas") << true << baik;
        QTest::newRow("perusahaan lain") << sesi("kpr", "Siti Rahmawati", "LAIN") << true << baik;
        QTest::newRow("belum dimuat") << siti() << false << baik;
        QTest::newRow("tanpa kunci") << siti() << true << uji::j("{'grup':'telat','waktu':'2026-12-31T09:00:00'}");
    }
    void peristiwaDiabaikan()
    {
        QFETCH(UserSession, penerima);
        QFETCH(bool, dimuat);
        QFETCH(QByteArray, data);
        // After the reset the store belongs to nobody, so it cannot take a note for anyone.
        if (!dimuat)
            TindakLanjutStore::pulihkanUntukUji();
        // Read after the possible reset, so that the comparison below covers the push alone.
        const int revisi = TindakLanjutStore::revisi.value();
        tunggu(TindakLanjutStore::terima(penerima, uji::objek(data)));
        const bool diterima = QTest::currentDataTag() == QByteArrayLiteral("diterima");
        QCOMPARE(TindakLanjutStore::semua().size(), diterima ? 1 : 0);
        // A push that is ignored must not raise the revision either.
        QCOMPARE(TindakLanjutStore::revisi.value(), revisi + (diterima ? 1 : 0));
        if (diterima) {
            const std::optional<CatatanTL> c = TindakLanjutStore::hariIni("812", "telat");
            QVERIFY(c && c->bukanMilik(siti()));
            QCOMPARE(c->oleh, QStringLiteral("Dimas Prasetyo"));
            // An accepted push is saved too, in the company's cache of sent notes, and will be
            // there after a restart.
            QVERIFY(nilai(TindakLanjutStore::_kunciTerkirim("KRS")).contains(u"Dimas Prasetyo"));
        }
    }

    // Colleagues' ticks of today, counted by name; the user's own and anonymous ones are not.
    void olehTim()
    {
        // Noon lies after all of today's notes below, the latest of which is dated 11:00.
        TindakLanjutStore::aturJamUji([] { return hari(0, 12); });
        const auto kabar = [](const bj::object &o) { tunggu(TindakLanjutStore::terima(siti(), o)); };
        kabar(catatan("k1", hari(0, 9), "kpr", "Siti Rahmawati"));
        kabar(catatan("k2", hari(0, 9), "budi", "BUDI SANTOSO"));
        // This user name differs from the one above in letter case alone, and both ticks end up in
        // one count.
        kabar(catatan("k3", hari(0, 10), "BUDI", "BUDI SANTOSO"));
        kabar(catatan("k4", hari(0, 10), "ani", "ani"));
        // A note without a user is left out even though it has a display name.
        kabar(catatan("k5", hari(0, 10), "", "Tanpa Nama"));
        // Without a display name the user name stands in, so this one is counted as "joko".
        kabar(catatan("k6", hari(0, 10), "joko", ""));
        kabar(catatan("k7", hari(0, 9), "budi", "BUDI SANTOSO"));
        kabar(catatan("k7", hari(0, 11), "kpr", "Siti Rahmawati", true)); // Siti takes Budi's tick back
        kabar(catatan("k8", hari(-1, 9), "budi", "BUDI SANTOSO"));
        QList<std::pair<QString, QString>> item;
        // k9 has no note at all and simply adds nothing.
        for (const char *k : {"k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9"})
            item.append({QString::fromLatin1(k), QStringLiteral("telat")});
        const HitungOleh hitung = TindakLanjutStore::olehTim(siti(), item);
        // The two comes from k2 and k3. k7 was taken back at 11:00 and k8 is from yesterday, so
        // neither adds to it.
        QCOMPARE(hitung, (HitungOleh{{"BUDI SANTOSO", 2}, {"ani", 1}, {"joko", 1}}));
        QCOMPARE(lotwise::daftarOleh(hitung), QStringLiteral("Budi Santoso (2), Ani, Joko"));
        // The cancel came from another user than the tick. The latest note decides, whoever wrote
        // it.
        QVERIFY(!TindakLanjutStore::hariIni("k7", "telat"));
        QVERIFY(TindakLanjutStore::olehTim(siti(), {{"k1", "telat"}}).isEmpty());
        // k2 was ticked in the group "telat", so asking for "belum" finds nothing.
        QVERIFY(TindakLanjutStore::olehTim(siti(), {{"k2", "belum"}}).isEmpty());
    }

    // The server's list replaces the sent notes; pushes that came during the read stay unless
    // the list has them; pending notes always stay; calls during a refresh share it.
    void segarkanMenggabung()
    {
        tunggu(TindakLanjutStore::terima(siti(), catatan("lama", hari(0, 8)))); // the server no longer has it
        pendamping->tambah(catatan("server", hari(0, 9)));
        // The refused write keeps the note pending, and the refresh below will fail to send it as
        // well, so it stays in the queue to the end.
        pendamping->aturTulis(JawabanUji::dengan(503, "{}"));
        tunggu(TindakLanjutStore::catat(siti(), "antre", "belum", "Offline"));
        pendamping->tundaBacaMs = 1500;

        QCoro::Task<void> a = TindakLanjutStore::segarkan(siti());
        // Waits until the read has reached the server. Its list is settled from then on, and the
        // pushes below arrive while the answer is held back.
        QTRY_COMPARE(jumlah("GET"), 1);
        QCoro::Task<void> b = TindakLanjutStore::segarkan(siti());
        tunggu(TindakLanjutStore::terima(siti(), catatan("kabar", hari(0, 10))));
        // Same key, group and time as the note on the server's list, but another user, so it is a
        // different note and both are kept.
        tunggu(TindakLanjutStore::terima(siti(), catatan("server", hari(0, 9), "budi", "Budi")));
        // The second call is awaited first and still comes to an end: it waits for the refresh
        // already running and starts no read of its own.
        tunggu(std::move(b));
        tunggu(std::move(a));
        QCOMPARE(jumlah("GET"), 1);
        QCOMPARE(jumlah("POST"), 2); // the queued note, once by itself and once by the refresh

        QStringList kunci;
        for (const CatatanTL &c : TindakLanjutStore::semua())
            kunci.append(c.kunci + (c.tertunda ? QStringLiteral("*") : QString()) + u':' + c.user);
        // The server's list comes first, then the pushes received during the read, then what is
        // pending, marked with a star. "lama" arrived before the read and is not on the list, so
        // it is gone.
        QCOMPARE(kunci, (QStringList{"server:marketing", "kabar:marketing", "server:budi", "antre*:kpr"}));

        // A refresh that fails leaves everything as it was.
        pendamping->tundaBacaMs = 0;
        // A 200 with HTML is a failed read. Taken as an empty list, it would have wiped the sent
        // notes.
        server.jawabDengan(
            [](const uji::PermintaanTercatat &) { return JawabanUji::dengan(200, "<html/>", "text/html"); });
        tunggu(TindakLanjutStore::segarkan(siti()));
        QCOMPARE(TindakLanjutStore::semua().size(), 4);
    }

    // A note confirmed while a refresh's read is under way is missing from that read: it stays.
    void konfirmasiSelamaBaca()
    {
        // The answer is late but within the limit of 3000 ms, so the read succeeds with a list
        // that was made before the write.
        pendamping->tundaBacaMs = 1500;
        QCoro::Task<void> segar = TindakLanjutStore::segarkan(siti());
        QTRY_COMPARE(jumlah("GET"), 1);
        // This write is confirmed while the read still waits. From then on the note is no longer
        // pending, so that state cannot be what protects it.
        tunggu(TindakLanjutStore::catat(siti(), "812", "telat", "Lambat"));
        QCOMPARE(tertunda(), 0);
        tunggu(std::move(segar));
        // The list that came back is empty, yet the note stays because it was confirmed after the
        // read had begun.
        QCOMPARE(TindakLanjutStore::semua().size(), 1);
        QVERIFY(TindakLanjutStore::hariIni("812", "telat"));
        // The saved cache must hold it as well, not just the memory.
        QVERIFY(nilai(TindakLanjutStore::_kunciTerkirim("KRS")).contains(u"812"));
    }

    // An unreadable cache of sent notes does not cost the queue.
    void cacheRusak_data()
    {
        // A QVariant column, since the last row stores a list where a text is expected.
        QTest::addColumn<QVariant>("terkirim");
        QTest::newRow("bukan JSON") << QVariant(QStringLiteral("[{\"kunci\":"));
        QTest::newRow("objek") << QVariant(QStringLiteral("{\"kunci\":\"1\"}"));
        QTest::newRow("bukan teks") << QVariant(QStringList{"a", "b"});
    }
    void cacheRusak()
    {
        QFETCH(QVariant, terkirim);
        CatatanTL c;
        c.kunci = QStringLiteral("812");
        c.grup = QStringLiteral("telat");
        c.alasan = QStringLiteral("Offline");
        c.waktu = QDateTime::currentDateTime();
        c.user = QStringLiteral("kpr");
        // The queue holds one valid note, a bare number and an object without a time. The last two
        // are skipped one by one, so the count below is 1.
        const QString antre = QString::fromStdString(json::tulis(bj::array{c.toJson(), 7, bj::object{{"kunci", "x"}}}));
        // Both texts are written before the restart, which is when the store reads them.
        preferensi().setValue(TindakLanjutStore::_kunciTerkirim("KRS"), terkirim);
        preferensi().setValue(TindakLanjutStore::_kunciAntre("KRS", "kpr"), antre);
        // With the write refused the note stays queued, so its survival can be seen in the
        // settings too.
        pendamping->aturTulis(JawabanUji::dengan(503, "{}"));

        mulaiUlang();
        QCOMPARE(TindakLanjutStore::semua().size(), 1);
        QCOMPARE(tertunda(), 1);
        QVERIFY(nilai(TindakLanjutStore::_kunciAntre("KRS", "kpr")).contains(u"Offline"));
        // The unreadable text has been replaced by a valid empty list, as the server had no notes
        // to give.
        QCOMPARE(nilai(TindakLanjutStore::_kunciTerkirim("KRS")), QStringLiteral("[]"));
    }

    // The earlier per-user form: today's entries become pending notes, the key goes.
    void bentukLama_data()
    {
        QTest::addColumn<QString>("lama");
        QTest::addColumn<QStringList>("hasil");
        // One entry for each side of midnight, so the import can be seen to tell the days apart.
        const QString hariIni = iso(hari(0, 8)), kemarin = iso(hari(-1, 8));
        // The old form maps a key to an array of entries. The entry from yesterday, the one with a
        // broken time, the bare 5 and the value that is no array are skipped without costing their
        // neighbours. An empty reason is kept.
        QTest::newRow("hari ini dan kemarin")
            << QStringLiteral(R"({"812":[{"waktu":"%1","grup":"telat","alasan":"Bank lambat"},)"
                              R"({"waktu":"%2","grup":"telat","alasan":"Kemarin"}],)"
                              R"("b9":[{"waktu":"rusak","grup":"belum"},5,{"waktu":"%1","grup":"belum","alasan":""}],)"
                              R"("x":"bukan larik"})")
                   .arg(hariIni, kemarin)
            << QStringList{"812/telat/Bank lambat", "b9/belum/"};
        // Unreadable text gives no notes, and the old key is removed all the same, as the check at
        // the end covers this row too.
        QTest::newRow("tak terbaca") << QStringLiteral("{\"812\":") << QStringList();
    }
    void bentukLama()
    {
        QFETCH(QString, lama);
        QFETCH(QStringList, hasil);
        preferensi().setValue(TindakLanjutStore::_kunciLama("KRS", "kpr"), lama);
        // Refused writes keep the imported notes pending, so they can be checked as such.
        pendamping->aturTulis(JawabanUji::dengan(503, "{}"));
        mulaiUlang();
        QStringList ada;
        for (const CatatanTL &c : TindakLanjutStore::semua()) {
            QVERIFY(c.tertunda);
            // The old entries carry no name or user; both are filled in from the session the store
            // is loaded for.
            QCOMPARE(c.oleh, QStringLiteral("Siti Rahmawati"));
            QCOMPARE(c.user, QStringLiteral("kpr"));
            ada.append(c.kunci + u'/' + c.grup + u'/' + c.alasan);
        }
        QCOMPARE(ada, hasil);
        QVERIFY(!preferensi().contains(TindakLanjutStore::_kunciLama("KRS", "kpr")));
        // The part before the first "/" is the key, such as "812". Each imported note must be
        // saved in the new queue, since the old key that held it is gone.
        for (const QString &h : hasil)
            QVERIFY(nilai(TindakLanjutStore::_kunciAntre("KRS", "kpr")).contains(h.section(u'/', 0, 0)));
    }

    // Loading again for the same owner does nothing; another owner gets its own notes, and a
    // tick recorded for a session the store is not loaded for goes to that session's queue.
    void pemilik()
    {
        // Nothing is accepted in this test, so each tick stays in the queue of the user who made
        // it.
        pendamping->aturTulis(JawabanUji::dengan(503, "{}"));
        tunggu(TindakLanjutStore::catat(siti(), "812", "telat", "Punya Siti"));
        const int revisi = TindakLanjutStore::revisi.value();
        tunggu(TindakLanjutStore::muat(siti()));
        QCOMPARE(TindakLanjutStore::revisi.value(), revisi);
        // Loading again for the same owner neither raises the revision nor asks the server.
        QCOMPARE(jumlah("GET"), 0);

        const UserSession dimas = sesi("marketing", "Dimas Prasetyo");
        // A refresh does not change the owner. For another session it returns without a request.
        tunggu(TindakLanjutStore::segarkan(dimas)); // not the owner: nothing
        QCOMPARE(jumlah("GET"), 0);
        // Recording a tick does change the owner: the store is loaded for the new session, and the
        // notes in memory are then that user's.
        tunggu(TindakLanjutStore::catat(dimas, "b9", "belum", "Punya Dimas"));
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(TindakLanjutStore::semua().size(), 1);
        QCOMPARE(TindakLanjutStore::semua()[0].alasan, QStringLiteral("Punya Dimas"));
        QVERIFY(nilai(TindakLanjutStore::_kunciAntre("KRS", "marketing")).contains(u"Punya Dimas"));
        // Each queue has a key made from company and user. The first user's note is still in its
        // own queue after the change of owner and waits there for the next time that user is
        // loaded.
        QVERIFY(!nilai(TindakLanjutStore::_kunciAntre("KRS", "kpr")).contains(u"Punya Dimas"));
        QVERIFY(nilai(TindakLanjutStore::_kunciAntre("KRS", "kpr")).contains(u"Punya Siti"));
    }
};

QTEST_GUILESS_MAIN(TindakLanjutTest)
#include "tindak_lanjut_test.moc"
