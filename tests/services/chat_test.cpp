/*
 * Runs the chat store against a local test server: cases queue prepared answers on the shared
 * ServerUji, drive ChatStore through its static functions, then check the store's state and the
 * requests the server recorded. The store, the preferences and the server are shared between
 * cases, so init clears them before a case and cleanup requires the network to have gone quiet
 * after it. Many cases start with ringkas, which loads the summary as user "7"; room ownership and
 * unread counts are judged against that id. Cases about timing hold an answer behind a PintuUji
 * gate, change the store meanwhile, and then open the gate.
 */
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QUrlQuery>

#include "services/alamat.h"
#include "services/chat.h"
#include "services/galat.h"
#include "services/kabar.h"
#include "services/penerima_kabar.h"
#include "services/preferensi.h"
#include "test_server.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::PintuUji;
using lotwise::uji::tunggu;

namespace bj = boost::json;

namespace {

// Summary and page requests (GET) and sends (POST) share this path, so server.jumlah(kPath) counts
// them all together. The session's company is "krs" in lower case; the request must carry it as
// KRS.
const QByteArray kPath = "/api/chat/KRS";

// Parses fixtures as well as recorded queries and bodies. Text that is not a JSON object aborts
// the whole run through qFatal, so a broken fixture can't show up later as a misleading
// comparison.
bj::object obj(const QByteArray &teks)
{
    std::optional<bj::object> o = json::uraiObjek(std::string_view(teks.constData(), std::size_t(teks.size())));
    if (!o)
        qFatal("bukan objek JSON: %s", teks.constData());
    return *o;
}

// The employee id "7" has to agree with the "saya" that ringkas puts in its answers, and with the
// "7" in the room names and in the kry of one's own messages. Passing another token makes the
// store see a different login.
UserSession sesi(const QString &token = QStringLiteral("tok"))
{
    UserSession s;
    s.token = token;
    s.username = QStringLiteral("Kasir1");
    s.namaKaryawan = QStringLiteral("Rina");
    s.idKaryawan = QStringLiteral("7");
    s.company = QStringLiteral("krs");
    return s;
}

// A stored message as the server writes it.
QByteArray pesanJson(const QString &id, const QString &ruang, const QString &teks, const QString &kry = "9",
                     const QString &klien = {})
{
    // The default kry "9" makes the message somebody else's, so it can count as unread; cases pass
    // "7" for a message of one's own.
    bj::object o{{"id", json::keString(id)},
                 {"ruang", json::keString(ruang)},
                 {"teks", json::keString(teks)},
                 {"waktu", "2026-03-05T10:00:00+07:00"},
                 {"oleh", "Budi"},
                 {"user", "budi"},
                 {"kry", json::keString(kry)},
                 {"jabatan", "KASIR"}};
    // Without a key the field is left out altogether rather than written empty, which is how the
    // cases model an answer or event that does not echo the sender's key.
    if (!klien.isEmpty())
        o["klien"] = json::keString(klien);
    return json::tulisBytes(o);
}

// The messages are already serialised and are only joined, so halaman({}) gives
// {"pesan":[],"lagi":false}. The "lagi" flag is what adaLagi reports for the room after the page
// is applied.
QByteArray halaman(const QList<QByteArray> &pesan, bool lagi = false)
{
    return "{\"pesan\":[" + pesan.join(',') + "],\"lagi\":" + (lagi ? "true" : "false") + "}";
}

// Lists a room in store order with the status as a suffix: nothing for sent, "*" for being sent,
// "!" for any other status. One list comparison then checks ids, order and status together, for
// example {"1", "tmp-...*"}.
QStringList idDi(const QString &ruang)
{
    QStringList id;
    for (const PesanChat &m : ChatStore::pesan(ruang))
        id.append(m.id + (m.status == StatusPesan::terkirim ? "" : m.status == StatusPesan::mengirim ? "*" : "!"));
    return id;
}

// Decodes fully, so values holding "&", "=" or quotes come back as they were before encoding. A
// missing key gives an empty string, the same as an empty value.
QString query(const uji::PermintaanTercatat &r, const QString &kunci)
{
    return QUrlQuery(QString::fromLatin1(r.query)).queryItemValue(kunci, QUrl::FullyDecoded);
}

} // namespace

// Qt Test runs the private slots as cases; a slot with a partner named with the suffix _data runs
// once per row of it, and init and cleanup wrap each row. The helpers above "private slots" are
// therefore not run as cases.
class ChatTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;
    // Holds pref.ini for the run and is deleted together with the test object.
    QTemporaryDir folder;

    // The summary with the given rooms (JSON items) answered, applied.
    void ringkas(const QByteArray &ruang, const QByteArray &lain = "\"pengguna\":[],\"online\":[]")
    {
        // Both arguments are spliced in as raw JSON: "lain" must be complete members with their
        // quotes and no outer commas, "ruang" the inner items of an array. One call leaves one
        // recorded request, so later counts on kPath start from 1.
        server.antri(kPath, JawabanUji::json("{\"saya\":\"7\"," + lain + ",\"ruang\":[" + ruang + "]}"));
        tunggu(ChatStore::muatRingkas(sesi()));
    }
    void muat(const QString &ruang, const QList<QByteArray> &pesan, bool lagi = false, bool lebihLama = false)
    {
        // Queues one answer and makes one request. After ringkas and one muat the server has
        // therefore seen 2 requests, and cases that hold the next answer wait for a count of 3.
        server.antri(kPath, JawabanUji::json(halaman(pesan, lagi)));
        tunggu(ChatStore::muatPesan(sesi(), ruang, lebihLama));
    }

private slots:
    void initTestCase()
    {
        // A failure here keeps Qt Test from running the cases, so none of them runs without a
        // folder for the preferences.
        QVERIFY(folder.isValid());
        aturPreferensiUji(folder.filePath(QStringLiteral("pref.ini")));
        alamat::aturUntukUji({}, {}, server.alamat());
    }
    void init()
    {
        // Besides clearing shared state, this puts back what single cases change: the window flag
        // (ringkasRuangTerbuka, terimaDiRuangTerbuka) and the time limit (kirimJawabanHilang). A
        // case that stops halfway on a failed check then does not affect the next one.
        server.bersihkan();
        preferensi().clear();
        ChatStore::reset();
        ChatStore::aturJendelaAktif(true);
        ChatStore::pulihkanBatas();
    }
    void cleanup() { QVERIFY(uji::tungguJaringanSepi()); }
    void cleanupTestCase()
    {
        ChatStore::reset();
        aturPreferensiUji(QString());
        alamat::pulihkan();
    }

    // ---- records --------------------------------------------------------------------------

    void pesanDariJson()
    {
        // Ids are compared as strings, so the number 12 must become "12". Room, text and user are
        // trimmed, the user is also lower-cased, and a null kry becomes an empty string. The JSON
        // has no status; a parsed message counts as sent.
        const PesanChat m =
            PesanChat::fromJson(obj(R"({"id":12,"ruang":" semua ","teks":" <b>hai</b> ","user":" Budi.S ","kry":null,)"
                                    R"("lampiran":{"jenis":"booking","id":5,"judul":"BK-1"},"klien":"tmp-1-0"})"));
        QCOMPARE(m.id, QStringLiteral("12"));
        QCOMPARE(m.ruang, QStringLiteral("semua"));
        QCOMPARE(m.teks, QStringLiteral("<b>hai</b>")); // kept as plain text, never interpreted
        QCOMPARE(m.user, QStringLiteral("budi.s"));
        QCOMPARE(m.kry, QString());
        QVERIFY(m.lampiran);
        QCOMPARE(m.lampiran->id, QStringLiteral("5"));
        QCOMPARE(m.lampiran->sub, QString());
        QCOMPARE(m.klien, QStringLiteral("tmp-1-0"));
        QCOMPARE(m.status, StatusPesan::terkirim);
        // An attachment that is not an object yields no attachment at all, not one with empty
        // fields.
        QVERIFY(!PesanChat::fromJson(obj(R"({"lampiran":"booking"})")).lampiran);

        // The attachment's keys in order, all strings.
        const LampiranChat l{"booking", "5", "BK-1", "Ani · A1", "P1"};
        // The written text is compared because boost::json objects are equal whatever the order of
        // their keys; object equality would not notice a changed order.
        QCOMPARE(QString::fromStdString(json::tulis(l.toJson())),
                 QStringLiteral(R"({"jenis":"booking","id":"5","judul":"BK-1","sub":"Ani · A1","proyek":"P1"})"));
        QCOMPARE(LampiranChat::fromJson(l.toJson()), l);
    }

    void waktu_data()
    {
        QTest::addColumn<QByteArray>("nilai");
        QTest::addColumn<QDateTime>("harap");
        const QDateTime lokal(QDate(2026, 3, 5), QTime(10, 0));
        // 05:30 at UTC+7 is 22:30 UTC on the day before, so the "offset" and "Z" rows expect the
        // same instant, whatever zone the machine is in. Texts without a zone are expected to be
        // read as local time instead.
        const QDateTime wib = QDateTime(QDate(2026, 3, 5), QTime(5, 30), QTimeZone(7 * 3600)).toLocalTime();
        QTest::newRow("offset") << QByteArray("\"2026-03-05T05:30:00+07:00\"") << wib;
        QTest::newRow("Z") << QByteArray("\"2026-03-04T22:30:00Z\"") << wib;
        QTest::newRow("tanpa zona") << QByteArray("\"2026-03-05T10:00:00\"") << lokal;
        QTest::newRow("spasi") << QByteArray("\"2026-03-05 10:00:00\"") << lokal;
        // From here on the rows expect no time at all; an invalid QDateTime stands for that in the
        // table.
        QTest::newRow("nol") << QByteArray("\"0000-00-00\"") << QDateTime();
        QTest::newRow("null") << QByteArray("null") << QDateTime();
        QTest::newRow("teks") << QByteArray("\"kemarin\"") << QDateTime();
        QTest::newRow("bulan 13") << QByteArray("\"2026-13-05T10:00:00\"") << QDateTime();
    }
    void waktu()
    {
        QFETCH(QByteArray, nilai);
        QFETCH(QDateTime, harap);
        // The value is inserted as raw JSON, which is why the text rows bring their own quotes and
        // null does not.
        const PesanChat m = PesanChat::fromJson(obj("{\"id\":\"1\",\"waktu\":" + nilai + "}"));
        QCOMPARE(m.waktu.has_value(), harap.isValid());
        if (m.waktu) {
            // The instant and the time spec are checked separately, because the same instant can
            // be held in UTC, with an offset or as local time.
            QCOMPARE(m.waktu->toMSecsSinceEpoch(), harap.toMSecsSinceEpoch());
            QCOMPARE(m.waktu->timeSpec(), Qt::LocalTime);
        }
    }

    void aplikasi_data()
    {
        // Only the JSON boolean false switches the flag off. A missing key, null, the number 0 and
        // the text "false" all leave it true, so an absent or oddly typed field does not turn it
        // off.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("harap");
        QTest::newRow("tidak ada") << QByteArray(R"({"id":"1"})") << true;
        QTest::newRow("false") << QByteArray(R"({"aplikasi":false})") << false;
        QTest::newRow("teks false") << QByteArray(R"({"aplikasi":"false"})") << true;
        QTest::newRow("0") << QByteArray(R"({"aplikasi":0})") << true;
        QTest::newRow("null") << QByteArray(R"({"aplikasi":null})") << true;
    }
    void aplikasi()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, harap);
        QCOMPARE(PenggunaChat::fromJson(obj(json)).aplikasi, harap);
    }

    void belum_data()
    {
        // Unread counts are clamped to the range 0 to kMaksBelum. Text is accepted when, once
        // trimmed, it is a whole integer; "3a" and "3.5" give 0 instead of a partial 3.
        QTest::addColumn<QByteArray>("nilai");
        QTest::addColumn<int>("harap");
        QTest::newRow("angka") << QByteArray("3") << 3;
        QTest::newRow("teks") << QByteArray("\" 3 \"") << 3;
        QTest::newRow("bukan angka") << QByteArray("\"3a\"") << 0;
        QTest::newRow("pecahan") << QByteArray("\"3.5\"") << 0;
        QTest::newRow("null") << QByteArray("null") << 0;
        QTest::newRow("negatif") << QByteArray("-4") << 0;
        // Plain narrowing to a 32-bit int would turn this value into -2, as its low 32 bits are
        // FFFFFFFE. The rows below go past int64 and uint64, and they too must end at the cap
        // rather than wrap or fall back to 0.
        QTest::newRow("dekat 2^63") << QByteArray("9223372036854775806") << ChatStore::kMaksBelum;
        QTest::newRow("teks melewati int64") << QByteArray("\"99999999999999999999999\"") << ChatStore::kMaksBelum;
        QTest::newRow("uint64") << QByteArray("18446744073709551615") << ChatStore::kMaksBelum;
        QTest::newRow("10000") << QByteArray("10000") << ChatStore::kMaksBelum;
    }
    void belum()
    {
        QFETCH(QByteArray, nilai);
        QFETCH(int, harap);
        const bj::object o = obj("{\"b\":" + nilai + "}");
        QCOMPARE(bacaBelum(o.if_contains("b")), harap);
        // A null pointer is what if_contains returns for a missing key, so an absent count reads
        // as 0.
        QCOMPARE(bacaBelum(nullptr), 0);
    }

    void namaRuang_data()
    {
        // A room has an opposite party when it is "dm-" with exactly two ids, one of them one's
        // own "7", in either position. The title is then that user's name, or the bare id if the
        // user is unknown or the name is empty. With three ids the room name itself is the title.
        QTest::addColumn<QString>("ruang");
        QTest::addColumn<QString>("lawan"); // "-": none
        QTest::addColumn<QString>("judul");
        QTest::newRow("semua") << "semua"
                               << "-"
                               << "Semua";
        QTest::newRow("kpr") << "bagian-kpr"
                             << "-"
                             << "Admin KPR";
        QTest::newRow("bagian lain") << "bagian-gudang"
                                     << "-"
                                     << "gudang";
        QTest::newRow("saya kedua, id tak dikenal") << "dm-10--7"
                                                    << "10"
                                                    << "10";
        QTest::newRow("saya pertama") << "dm-7--9"
                                      << "9"
                                      << "Budi";
        QTest::newRow("nama kosong") << "dm-7--8"
                                     << "8"
                                     << "8";
        QTest::newRow("tiga id") << "dm-7--8--9"
                                 << "-"
                                 << "dm-7--8--9";
        QTest::newRow("lain") << "lobi"
                              << "-"
                              << "lobi";
    }
    void namaRuang()
    {
        QFETCH(QString, ruang);
        QFETCH(QString, lawan);
        QFETCH(QString, judul);
        // Id "9" is listed twice with different names; the "saya pertama" row expects "Budi", so
        // the first entry wins.
        ringkas(
            "",
            R"("pengguna":[{"id":"9","nama":"Budi"},{"id":"8","nama":""},{"id":"9","nama":"Budi Dua"}],"online":[])");
        const std::optional<QString> l = ChatStore::lawan(ruang);
        QCOMPARE(l.value_or(QStringLiteral("-")), lawan);
        QCOMPARE(ChatStore::judul(ruang), judul);
    }

    void ruangPribadiUrut()
    {
        // Both argument orders must give one room name, or two people would each write to a room
        // of their own. The ids are ordered as text, not by value: "10" comes before "9" because
        // "1" sorts before "9".
        QCOMPARE(ruangPribadi("9", "10"), QStringLiteral("dm-10--9"));
        QCOMPARE(ruangPribadi("10", "9"), QStringLiteral("dm-10--9"));
    }

    void potongUtuhTidakMemecah()
    {
        // The family is one visible character of 8 UTF-16 units: three surrogate pairs and two
        // joiners. A limit of 3 falls inside the first pair, so the whole character is dropped and
        // "ab" is left.
        const QString keluarga = QStringLiteral("ab") + QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        QCOMPARE(potongUtuh(keluarga, 3), QStringLiteral("ab"));
        QCOMPARE(potongUtuh(keluarga, 100), keluarga);
        // The text has 5 units: "x", two for the thumb and two for the skin tone. Cutting at 3
        // would still be valid Unicode but would show a different emoji, so with a limit of 4
        // thumb and tone go together.
        const QString jempol = QString::fromUtf8("x\U0001F44D\U0001F3FD");
        QCOMPARE(potongUtuh(jempol, 4), QStringLiteral("x"));
    }

    // ---- summary ---------------------------------------------------------------------------

    void ringkasPermintaanDanTanda()
    {
        // The marks must be in the preferences before the summary is requested, since they travel
        // with it. The value "x&y=1" contains query separators and would break the parameter apart
        // if it were not encoded.
        preferensi().setValue(ChatStore::kunciBaca(sesi()), QStringLiteral(R"({"semua":"5","bagian-kpr":"x&y=1"})"));
        ringkas(R"({"ruang":"semua","belum":2})");
        const uji::PermintaanTercatat r = server.terakhir();
        QCOMPARE(r.metode, QByteArray("GET"));
        QCOMPARE(r.path, kPath);
        QCOMPARE(query(r, "ringkas"), QStringLiteral("1"));
        // Both sides are parsed before comparing, so the order of the marks in the query does not
        // matter.
        QCOMPARE(obj(query(r, "baca").toUtf8()), obj(R"({"semua":"5","bagian-kpr":"x&y=1"})"));
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok"));
        QCOMPARE(r.header("Accept"), QByteArray("application/json"));
        QVERIFY(ChatStore::siap());
        QCOMPARE(ChatStore::belum("semua"), 2);

        // After a reset the next summary of the same user sends the stored marks again.
        ChatStore::reset();
        QCOMPARE(ChatStore::totalBelum(), 0);
        QVERIFY(!ChatStore::terbuka.value());
        ringkas("");
        // The reset empties the store but not the preferences, so the marks sent here were read
        // back from there.
        QCOMPARE(obj(query(server.terakhir(), "baca").toUtf8()), obj(R"({"semua":"5","bagian-kpr":"x&y=1"})"));
    }

    void ringkasMenerapkanRuangSaya()
    {
        // The private rooms are expected with the newest last message first: id 100 goes before
        // 99, which plain text order would reverse, and dm-7--8, which has no last message, comes
        // last.
        ringkas(R"({"ruang":"semua","belum":"3","terakhir":null},)"
                R"({"ruang":"bagian-gudang","belum":50},{"ruang":"","belum":4},)"
                R"({"ruang":"dm-8--9","belum":6,"terakhir":{"id":"200","ruang":"dm-8--9"}},)"
                R"({"ruang":"dm-7--99","belum":1,"terakhir":{"id":"99"}},)"
                R"({"ruang":"dm-100--7","belum":1,"terakhir":{"id":"100"}},)"
                R"({"ruang":"dm-7--8","belum":9223372036854775807},"bukan objek")",
                R"("pengguna":[{"id":"9","nama":"Budi"},3],"online":[9,"8"])");
        // Others' private rooms, unknown and nameless rooms are not listed and not counted.
        QCOMPARE(ChatStore::ruangPribadiSaya(), (QStringList{"dm-100--7", "dm-7--99", "dm-7--8"}));
        // Adds up semua (3, given as text), dm-7--99 (1), dm-100--7 (1) and dm-7--8, whose huge
        // count is capped. The 50, 4 and 6 of the rooms left out must not leak into the total.
        QCOMPARE(ChatStore::totalBelum(), 3 + 1 + 1 + ChatStore::kMaksBelum);
        QVERIFY(!ChatStore::terakhir("dm-8--9"));
        QVERIFY(!ChatStore::terakhir("semua"));
        // The bare 3 among the users is skipped without losing Budi, and the online ids 9 and "8"
        // both become strings.
        QCOMPARE(ChatStore::pengguna().size(), 1);
        QCOMPARE(ChatStore::online(), (QSet<QString>{"9", "8"}));
    }

    void ringkasRuangTerbuka_data()
    {
        QTest::addColumn<bool>("panel");
        QTest::addColumn<bool>("jendela");
        QTest::addColumn<int>("harap");
        // An open room is treated as read only while the panel is open and the window is active;
        // if either is missing, the server's count of 4 stands.
        QTest::newRow("panel terbuka") << true << true << 0;
        QTest::newRow("panel tertutup") << false << true << 4;
        QTest::newRow("jendela tidak aktif") << true << false << 4;
    }
    void ringkasRuangTerbuka()
    {
        QFETCH(bool, panel);
        QFETCH(bool, jendela);
        QFETCH(int, harap);
        ringkas("");
        ChatStore::buka(std::nullopt, QStringLiteral("semua"));
        // Set after buka, which by itself leaves the panel open, so that the row's value is the
        // one in force when the summary arrives.
        ChatStore::terbuka = panel;
        ChatStore::aturJendelaAktif(jendela);
        ringkas(R"({"ruang":"semua","belum":4})");
        QCOMPARE(ChatStore::belum("semua"), harap);
    }

    void ringkasSesiLainMengosongkan()
    {
        ringkas(R"({"ruang":"dm-7--9","belum":2,"terakhir":{"id":"5"}})");
        QCOMPARE(ChatStore::totalBelum(), 2);
        // Another token: the store starts over for it before anything is answered.
        UserSession lain = sesi(QStringLiteral("tok2"));
        lain.idKaryawan = QStringLiteral("8");
        // The answer fails on purpose: whatever the store shows afterwards comes from the change
        // of session alone, such as saya() being "8" from idKaryawan. muatRingkas ends normally on
        // a failed answer, whereas muatPesan throws an ApiException.
        server.antri(kPath, JawabanUji::json("{}", 500));
        tunggu(ChatStore::muatRingkas(lain));
        QVERIFY(ChatStore::ruangPribadiSaya().isEmpty());
        QCOMPARE(ChatStore::totalBelum(), 0);
        QVERIFY(!ChatStore::siap());
        QCOMPARE(ChatStore::saya(), QStringLiteral("8"));
        QCOMPARE(server.terakhir().header("Authorization"), QByteArray("Bearer tok2"));
    }

    void ringkasDaftarRusak()
    {
        ringkas(R"({"ruang":"semua","belum":1})", R"("pengguna":[{"id":"9"}],"online":[])");
        // "online" is not a list: saya and the users apply, the rooms do not.
        server.antri(
            kPath, JawabanUji::json(R"({"saya":"8","pengguna":[],"online":{},"ruang":[{"ruang":"semua","belum":5}]})"));
        tunggu(ChatStore::muatRingkas(sesi()));
        // The session still says "7", so "8" can only come from the answer: the server's id takes
        // precedence over the session's.
        QCOMPARE(ChatStore::saya(), QStringLiteral("8"));
        QVERIFY(ChatStore::pengguna().isEmpty());
        // The count from the first summary stays at 1; a damaged list leaves the rooms as they
        // were instead of clearing them or taking the new 5.
        QCOMPARE(ChatStore::belum("semua"), 1);
    }

    void ringkasSesudahResetDibuang()
    {
        auto pintu = std::make_shared<PintuUji>();
        server.antri(kPath, JawabanUji::json(R"({"ruang":[{"ruang":"semua","belum":3}]})").ditahan(pintu));
        // A QCoro task starts running at once, so the request goes out while the test carries on;
        // it is finished later by tunggu.
        QCoro::Task<void> t = ChatStore::muatRingkas(sesi());
        // The reset must come after the request has reached the server. Otherwise the case would
        // not cover an answer to a question asked before the reset.
        QTRY_COMPARE(server.jumlah(kPath), 1);
        ChatStore::reset();
        pintu->buka();
        tunggu(std::move(t));
        QVERIFY(!ChatStore::siap());
        QCOMPARE(ChatStore::totalBelum(), 0);
    }

    void ringkasTandaTerbatas()
    {
        // Thousands of stored marks never make the query grow past its bound.
        bj::object banyak;
        // One mark is 76 bytes of JSON, such as "dm-1000--7" with its 60 characters, so 3000 of
        // them come to about 228 kB.
        for (int i = 0; i < 3000; ++i)
            banyak[json::keString(ruangPribadi("7", QString::number(1000 + i)))] = json::keString(QString(60, u'x'));
        banyak["semua"] = "41";
        preferensi().setValue(ChatStore::kunciBaca(sesi()), QString::fromStdString(json::tulis(banyak)));
        ringkas(R"({"ruang":"dm-1001--7","terakhir":{"id":"5"}})");
        // The size is taken after decoding, so the bound applies to the JSON text itself and not
        // to its longer percent-encoded form. "semua" was added last of 3001 marks and must still
        // survive the cut.
        const QString baca = query(server.terakhir(), "baca");
        QVERIFY(baca.toUtf8().size() <= ChatStore::kMaksBacaKueri);
        QVERIFY(obj(baca.toUtf8()).at("semua").as_string() == "41");
        // After the summary only the listed rooms keep their marks.
        QCOMPARE(ChatStore::bacaSaatIni().keys().size() <= 2, true);
        QVERIFY(ChatStore::bacaSaatIni().contains("dm-1001--7"));
    }

    void ringkasMemuatUlangRuangTerbuka()
    {
        ringkas("");
        // Builds a room of two pages: the newest with more to come, then the older one that ends
        // the history and is placed in front.
        muat("semua", {pesanJson("1", "semua", "lama"), pesanJson("2", "semua", "b")}, true);
        muat("semua", {pesanJson("0", "semua", "lebih lama")}, false, true);
        QCOMPARE(idDi("semua"), (QStringList{"0", "1", "2"}));
        QVERIFY(!ChatStore::adaLagi("semua"));
        ChatStore::buka(std::nullopt, QStringLiteral("semua"));
        // Two answers are queued for one call: muatRingkas first takes the summary, then by itself
        // asks for the newest page of the open room.
        server.antri(kPath, JawabanUji::json(R"({"ruang":[{"ruang":"semua","belum":2}]})"));
        server.antri(kPath,
                     JawabanUji::json(halaman({pesanJson("2", "semua", "b"), pesanJson("3", "semua", "c")}, true)));
        tunggu(ChatStore::muatRingkas(sesi()));
        // The reload replaces the list, so "0" and "1" from the earlier pages are gone and adaLagi
        // follows the new page. Keeping them could hide a gap between the old messages and the new
        // page.
        QCOMPARE(idDi("semua"), (QStringList{"2", "3"}));
        QVERIFY(ChatStore::adaLagi("semua"));
        // An empty "sebelum" shows that the newest page was requested, not one before the oldest
        // loaded message.
        QCOMPARE(query(server.terakhir(), "sebelum"), QString());
        // The summary said 2 unread, but the room is on screen, so it counts as read and the mark
        // moves to the newest id, "3".
        QCOMPARE(ChatStore::belum("semua"), 0);
        QCOMPARE(ChatStore::bacaSaatIni().value("semua"), QStringLiteral("3"));
    }

    // ---- pages -----------------------------------------------------------------------------

    void halamanPermintaanDanGalat_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<QString>("pesan");
        // A "message" in the server's error answer is passed on as it stands; without one the text
        // is built from the status code. An answer with status 200 that is valid JSON but not an
        // object is also an error.
        QTest::newRow("500") << JawabanUji::json("{}", 500) << "HTTP 500";
        QTest::newRow("403 dengan pesan")
            << JawabanUji::json(R"({"status":false,"message":"Ruang pribadi ini bukan milik Anda."})", 403)
            << "Ruang pribadi ini bukan milik Anda.";
        QTest::newRow("rusak") << JawabanUji::json("[1]") << "Jawaban server chat tidak terbaca.";
    }
    void halamanRuangOrangLainTidakDiminta()
    {
        ringkas("");
        for (const QString &ruang : {QStringLiteral("dm-8--9"), QStringLiteral("bagian-gudang")})
            QVERIFY_THROWS_EXCEPTION(ApiException, tunggu(ChatStore::muatPesan(sesi(), ruang)));
        QVERIFY(!tunggu(ChatStore::kirim(sesi(), "dm-8--9", "halo")));
        // Still just the summary's request: muatPesan throws and kirim returns false for such
        // rooms before anything is sent.
        QCOMPARE(server.jumlah(kPath), 1);
        QVERIFY(ChatStore::ruangPribadiSaya().isEmpty());
    }
    void halamanPermintaanDanGalat()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(QString, pesan);
        ringkas("");
        muat("bagian-kpr", {pesanJson("1", "bagian-kpr", "a")});
        // The revision is noted so that the case can show that a failed load changes nothing: same
        // list, same revision.
        const int revisi = ChatStore::revisi.value();
        server.antri(kPath, jawaban);
        try {
            // Asks for the page before the oldest loaded message. That is "1", the value expected
            // in the request's "sebelum".
            tunggu(ChatStore::muatPesan(sesi(), "bagian-kpr", true));
            QFAIL("tidak gagal");
        } catch (const ApiException &e) {
            QCOMPARE(e.message, pesan);
        }
        const uji::PermintaanTercatat r = server.terakhir();
        QCOMPARE(query(r, "ruang"), QStringLiteral("bagian-kpr"));
        QCOMPARE(query(r, "batas"), QStringLiteral("60"));
        QCOMPARE(query(r, "sebelum"), QStringLiteral("1"));
        QCOMPARE(idDi("bagian-kpr"), QStringList{"1"});
        QCOMPARE(ChatStore::revisi.value(), revisi);
    }

    void halamanTerbaruMenjagaTertunda()
    {
        ringkas("");
        muat("semua", {pesanJson("1", "semua", "a"), pesanJson("2", "semua", "b")});
        server.antri(kPath, JawabanUji::json("{}", 500));
        QVERIFY(!tunggu(ChatStore::kirim(sesi(), "semua", "gagal")));
        auto pintu = std::make_shared<PintuUji>();
        // Once released, this answer has status 200 but no "pesan". A send counts as successful
        // only if the stored message comes back, so the last check of the case expects false.
        server.antri(kPath, JawabanUji::json("{}").ditahan(pintu));
        QCoro::Task<bool> tertunda = ChatStore::kirim(sesi(), "semua", "menunggu");
        // Four requests: summary, page, failed send and held send. Waiting for the last one makes
        // sure it has taken its own queued answer before muat queues the next.
        QTRY_COMPARE(server.jumlah(kPath), 4);
        // The newest page: "1" is gone from the server's page, the pending and failed sends stay.
        muat("semua", {pesanJson("2", "semua", "b"), pesanJson("3", "semua", "c")});
        const QStringList id = idDi("semua");
        QCOMPARE(id.mid(0, 2), (QStringList{"2", "3"}));
        QCOMPARE(id.size(), 4);
        // The unsent messages follow the page in the order they were sent: the failed one first,
        // then the one still on its way.
        QVERIFY(id[2].endsWith(u'!') && id[3].endsWith(u'*'));
        pintu->buka();
        QVERIFY(!tunggu(std::move(tertunda)));
    }

    void halamanPesanYangDatangSaatMemuat()
    {
        ringkas("");
        muat("semua", {pesanJson("1", "semua", "a")});
        auto pintu = std::make_shared<PintuUji>();
        server.antri(kPath, JawabanUji::json(halaman({pesanJson("1", "semua", "a")})).ditahan(pintu));
        QCoro::Task<void> t = ChatStore::muatPesan(sesi(), "semua");
        QTRY_COMPARE(server.jumlah(kPath), 3);
        // This message arrives after the page was requested, so the page does not contain it.
        // Replacing the list outright when the answer comes would lose it.
        ChatStore::terima(obj(pesanJson("2", "semua", "baru")));
        pintu->buka();
        tunggu(std::move(t));
        QCOMPARE(idDi("semua"), (QStringList{"1", "2"}));
    }

    void halamanLamaSesudahMuatUlangDibuang()
    {
        ringkas("");
        muat("semua", {pesanJson("5", "semua", "a")}, true);
        auto pintu = std::make_shared<PintuUji>();
        server.antri(kPath, JawabanUji::json(halaman({pesanJson("4", "semua", "lama")})).ditahan(pintu));
        QCoro::Task<void> lama = ChatStore::muatPesan(sesi(), "semua", true);
        // The older page's request must have picked up the held answer before muat queues another,
        // or the two answers would be swapped.
        QTRY_COMPARE(server.jumlah(kPath), 3);
        // The reconnect's reload replaces the list before the older page comes back.
        muat("semua", {pesanJson("6", "semua", "b"), pesanJson("7", "semua", "c")}, true);
        pintu->buka();
        tunggu(std::move(lama));
        // Page "4" belonged in front of "5", which is no longer in the list. Putting it before "6"
        // would leave a hole, so it is dropped, and its "lagi" of false must not overwrite the
        // newer true either.
        QCOMPARE(idDi("semua"), (QStringList{"6", "7"}));
        QVERIFY(ChatStore::adaLagi("semua"));
    }

    void halamanTerbatasSeribu()
    {
        ringkas("");
        muat("semua", {pesanJson("0", "semua", "a")});
        // With "0" already loaded, kMaksPesanRuang + 6 messages pass through, so the oldest six,
        // "0" to "5", fall out and "6" becomes the first.
        for (int i = 1; i <= ChatStore::kMaksPesanRuang + 5; ++i)
            ChatStore::terima(obj(pesanJson(QString::number(i), "semua", "x")));
        const QList<PesanChat> p = ChatStore::pesan("semua");
        QCOMPARE(p.size(), ChatStore::kMaksPesanRuang);
        QCOMPARE(p.first().id, QStringLiteral("6"));
        QCOMPARE(p.last().id, QString::number(ChatStore::kMaksPesanRuang + 5));
        // The page had said there was nothing older, but trimming dropped messages that the server
        // still has, so the flag must turn true to let them be loaded again.
        QVERIFY(ChatStore::adaLagi("semua"));
    }

    // ---- sending ---------------------------------------------------------------------------

    void kirimKosong()
    {
        ringkas("");
        QVERIFY(!tunggu(ChatStore::kirim(sesi(), "semua", " \n\t ")));
        // White space alone sends nothing: the only request is the summary's, and no temporary
        // message is left in the room.
        QCOMPARE(server.jumlah(kPath), 1);
        QVERIFY(ChatStore::pesan("semua").isEmpty());

        // With an attachment an empty text is allowed; it is sent as "" after trimming. The answer
        // has no key, so the temporary message is replaced because this is the answer to its own
        // send.
        const LampiranChat l{"booking", "5", "BK-1", "", "P1"};
        server.antri(kPath, JawabanUji::json("{\"pesan\":" + pesanJson("10", "semua", "", "7") + "}"));
        QVERIFY(tunggu(ChatStore::kirim(sesi(), "semua", "  ", l)));
        const bj::object body = obj(server.terakhir().body);
        QStringList kunci;
        // Collects the keys as they come, since the order in the body is checked too.
        for (const auto &kv : body)
            kunci.append(QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())));
        QCOMPARE(kunci, (QStringList{"ruang", "teks", "lampiran", "klien"}));
        QVERIFY(body.at("teks").as_string().empty());
        QCOMPARE(body.at("lampiran").as_object(), l.toJson());
        QVERIFY(body.at("klien").as_string().starts_with("tmp-"));
        QCOMPARE(server.terakhir().metode, QByteArray("POST"));
        QCOMPARE(idDi("semua"), QStringList{"10"});
        // One's own message counts as read.
        QCOMPARE(ChatStore::bacaSaatIni().value("semua"), QStringLiteral("10"));
    }

    // The event of one's own message, before or after the send's answer, with or without the
    // echoed key: exactly one copy, at the temporary message's place.
    void kirimDanPeristiwa_data()
    {
        // The third event row is the hard one: no key and a different text, so nothing ties the
        // event to the pending send until the answer brings the same id "2".
        QTest::addColumn<bool>("peristiwaDulu");
        QTest::addColumn<bool>("pakaiKlien");
        QTest::addColumn<QString>("teksPeristiwa");
        QTest::newRow("sebelum jawaban, kunci") << true << true << "halo";
        QTest::newRow("sebelum jawaban, tanpa kunci, teks sama") << true << false << "halo";
        QTest::newRow("sebelum jawaban, tanpa kunci, teks beda") << true << false << "halo!";
        QTest::newRow("sesudah jawaban") << false << true << "halo";
    }
    void kirimDanPeristiwa()
    {
        QFETCH(bool, peristiwaDulu);
        QFETCH(bool, pakaiKlien);
        QFETCH(QString, teksPeristiwa);
        ringkas("");
        muat("semua", {pesanJson("1", "semua", "a")});
        auto pintu = std::make_shared<PintuUji>();
        // Forgets the requests made so far, so the send is number 1 and server.terakhir() is its
        // body.
        server.bersihkan();
        // The answer echoes the send's key (or none), held until the test lets it go.
        server.jawabDengan([pintu, pakaiKlien](const uji::PermintaanTercatat &r) {
            // The key is created by the send itself, so the answer cannot be queued in advance and
            // has to be built from the request.
            const QString k = QString::fromUtf8(obj(r.body).at("klien").as_string().c_str());
            return JawabanUji::json("{\"pesan\":" + pesanJson("2", "semua", "halo", "7", pakaiKlien ? k : QString()) +
                                    "}")
                .ditahan(pintu);
        });
        // Sent with spaces around it but stored trimmed, so the event's "halo" equals the pending
        // text.
        QCoro::Task<bool> t = ChatStore::kirim(sesi(), "semua", " halo ");
        QTRY_COMPARE(server.jumlah(kPath), 1);
        const QString klien = QString::fromUtf8(obj(server.terakhir().body).at("klien").as_string().c_str());
        QCOMPARE(idDi("semua").size(), 2);
        QVERIFY(idDi("semua")[1].endsWith(u'*'));
        const auto peristiwa = [&] {
            ChatStore::terima(obj(pesanJson("2", "semua", teksPeristiwa, "7", pakaiKlien ? klien : QString())));
        };
        // Message "3" arrives before "2" is known. If the stored copy were merely appended, the
        // list would end as 1, 3, 2.
        ChatStore::terima(obj(pesanJson("3", "semua", "dari Budi")));
        if (peristiwaDulu)
            peristiwa();
        pintu->buka();
        QVERIFY(tunggu(std::move(t)));
        if (!peristiwaDulu)
            peristiwa();
        const QStringList id = idDi("semua");
        QCOMPARE(id.count("2"), 1);
        QCOMPARE(id.size(), 3);
        // When neither key nor text matches, the event could not take the temporary message's
        // place on arrival, so only the number of copies is fixed and not the order.
        if (pakaiKlien || teksPeristiwa == u"halo")
            QCOMPARE(id, (QStringList{"1", "2", "3"})); // at the temporary message's place
        QCOMPARE(ChatStore::belum("semua"), 1);         // Budi's, not one's own
    }

    // One's own message without a key and of the same text, while a send is pending: it is the
    // same text from another machine unless the send's answer names it. It is kept once either
    // way, never dropped, also when the send fails.
    void teksSamaTanpaKunci_data()
    {
        QTest::addColumn<QString>("idJawaban"); // empty: the send fails (503)
        QTest::addColumn<QStringList>("hasil");
        // The event is "4" in all rows. If the answer says "2", the two are different messages and
        // both stay; if it says "4", the pending message and the event merge into one; if the send
        // fails, the failed message stays beside "4".
        QTest::newRow("mesin lain") << "2" << QStringList{"1", "2", "4"};
        QTest::newRow("salinan kiriman ini") << "4" << QStringList{"1", "4"};
        QTest::newRow("kiriman gagal") << "" << QStringList{"1", "tmp!", "4"};
    }
    void teksSamaTanpaKunci()
    {
        QFETCH(QString, idJawaban);
        QFETCH(QStringList, hasil);
        ringkas("");
        muat("semua", {pesanJson("1", "semua", "a")});
        auto pintu = std::make_shared<PintuUji>();
        server.bersihkan();
        server.antri(kPath, (idJawaban.isEmpty()
                                 ? JawabanUji::json("{}", 503)
                                 : JawabanUji::json("{\"pesan\":" + pesanJson(idJawaban, "semua", "halo", "7") + "}"))
                                .ditahan(pintu));
        QCoro::Task<bool> t = ChatStore::kirim(sesi(), "semua", "halo");
        QTRY_COMPARE(server.jumlah(kPath), 1);
        ChatStore::terima(obj(pesanJson("4", "semua", "halo", "7")));
        // A repeated event is recognised by its id and must add neither a second copy nor an
        // unread count.
        ChatStore::terima(obj(pesanJson("4", "semua", "halo", "7"))); // the same event twice
        pintu->buka();
        QCOMPARE(tunggu(std::move(t)), !idJawaban.isEmpty());
        QStringList id = idDi("semua");
        // The temporary id differs from run to run, so it is cut down to "tmp" plus its status
        // mark, giving "tmp!" for a failed send.
        for (QString &s : id)
            if (s.startsWith(u"tmp-"))
                s = QStringLiteral("tmp") + s.back();
        QCOMPARE(id, hasil);
        QCOMPARE(ChatStore::belum("semua"), 0);
    }

    // A send whose answer is lost: its event (or the next page) brings the stored copy, which
    // takes the failed message's place, so nothing is offered to send again.
    void kirimJawabanHilang_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<bool>("lewatHalaman");
        QTest::newRow("503 sesudah peristiwa") << JawabanUji::json("{}", 503) << false;
        QTest::newRow("waktu habis, lalu halaman") << JawabanUji::json("{}") << true;
    }
    void kirimJawabanHilang()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(bool, lewatHalaman);
        ringkas("");
        muat("semua", {pesanJson("1", "semua", "a")});
        auto pintu = std::make_shared<PintuUji>();
        // For the second row the answer is held and the limit lowered, so the send gives up while
        // waiting. The limit is restored right after, so that it does not apply to the page load
        // below.
        if (lewatHalaman) {
            ChatStore::aturBatasUji(300);
            jawaban = jawaban.ditahan(pintu);
        }
        server.antri(kPath, jawaban);
        QVERIFY(!tunggu(ChatStore::kirim(sesi(), "semua", "halo")));
        ChatStore::pulihkanBatas();
        // Lets the held answer go so that the network can become quiet for cleanup. In the first
        // row nothing waits on the gate.
        pintu->buka();
        // The key of the failed send is what lets the stored copy find it, whether it comes in a
        // page or in an event.
        const QString klien = QString::fromUtf8(obj(server.terakhir().body).at("klien").as_string().c_str());
        QCOMPARE(idDi("semua").size(), 2);
        QVERIFY(idDi("semua")[1].endsWith(u'!'));
        if (lewatHalaman)
            muat("semua", {pesanJson("1", "semua", "a"), pesanJson("2", "semua", "halo", "7", klien)});
        else
            ChatStore::terima(obj(pesanJson("2", "semua", "halo", "7", klien)));
        QCOMPARE(idDi("semua"), (QStringList{"1", "2"}));
        const int sebelum = server.jumlah(kPath);
        // The message now counts as sent, so sending it again returns false and, as the count
        // below shows, makes no request.
        QVERIFY(!tunggu(ChatStore::ulang(sesi(), ChatStore::pesan("semua")[1])));
        QCOMPARE(server.jumlah(kPath), sebelum);
    }

    void ulangMemakaiKunciYangSama()
    {
        ringkas("");
        muat("semua", {});
        server.antri(kPath, JawabanUji::json("{}", 500));
        QVERIFY(!tunggu(ChatStore::kirim(sesi(), "semua", "halo")));
        const PesanChat gagal = ChatStore::pesan("semua").at(0);
        QCOMPARE(gagal.status, StatusPesan::gagal);
        // Copied into a bj::string because the parsed object is a temporary that is gone after
        // this statement.
        const bj::string klien = obj(server.terakhir().body).at("klien").as_string();
        server.antri(kPath, JawabanUji::json("{\"pesan\":" + pesanJson("9", "semua", "halo", "7") + "}"));
        QVERIFY(tunggu(ChatStore::ulang(sesi(), gagal)));
        // The second try repeats the first one's key. A stored copy of either try can then be
        // matched to this one message instead of appearing twice.
        QCOMPARE(obj(server.terakhir().body).at("klien").as_string(), klien);
        QCOMPARE(idDi("semua"), QStringList{"9"});
    }

    void kirimSesudahResetTidakMeninggalkanApaPun()
    {
        ringkas("");
        auto pintu = std::make_shared<PintuUji>();
        server.antri(kPath,
                     JawabanUji::json("{\"pesan\":" + pesanJson("9", "semua", "halo", "7") + "}").ditahan(pintu));
        QCoro::Task<bool> t = ChatStore::kirim(sesi(), "semua", "halo");
        QTRY_COMPARE(server.jumlah(kPath), 2);
        ChatStore::reset();
        pintu->buka();
        // The result reports that the server took the message, so it is true, although after the
        // reset the store must keep no message, last message or read mark from it.
        QVERIFY(tunggu(std::move(t)));
        QVERIFY(ChatStore::pesan("semua").isEmpty());
        QVERIFY(!ChatStore::terakhir("semua"));
        QVERIFY(ChatStore::bacaSaatIni().isEmpty());
    }

    // ---- events ----------------------------------------------------------------------------

    void terimaRuangBelumDibuka()
    {
        ringkas("");
        ChatStore::terima(obj(pesanJson("50", "dm-7--9", "hai")));
        // An event does not start the list of a room that was never loaded: one lone message would
        // look like its whole history. The last message, the count and the room's listing are
        // updated all the same.
        QVERIFY(ChatStore::pesan("dm-7--9").isEmpty());
        QCOMPARE(ChatStore::terakhir("dm-7--9")->id, QStringLiteral("50"));
        QCOMPARE(ChatStore::belum("dm-7--9"), 1);
        QCOMPARE(ChatStore::ruangPribadiSaya(), QStringList{"dm-7--9"});
        QCOMPARE(ChatStore::masuk.value()->id, QStringLiteral("50"));
    }

    void terimaBukanMilikSaya_data()
    {
        // These events must leave no trace: no new revision, room, count or announcement. They
        // cover private rooms without "7" or with three ids, an unknown room, and a message
        // lacking its id or its room.
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("dm orang lain") << pesanJson("1", "dm-8--9", "rahasia");
        QTest::newRow("dm tiga id") << pesanJson("1", "dm-7--8--9", "x");
        QTest::newRow("ruang tak dikenal") << pesanJson("1", "bagian-gudang", "x");
        QTest::newRow("tanpa id") << pesanJson("", "semua", "x");
        QTest::newRow("tanpa ruang") << pesanJson("1", "", "x");
    }
    void terimaBukanMilikSaya()
    {
        QFETCH(QByteArray, json);
        ringkas("");
        const int revisi = ChatStore::revisi.value();
        ChatStore::terima(obj(json));
        QCOMPARE(ChatStore::revisi.value(), revisi);
        QVERIFY(ChatStore::ruangPribadiSaya().isEmpty());
        QCOMPARE(ChatStore::totalBelum(), 0);
        QVERIFY(!ChatStore::masuk.value());
    }

    void terimaDiRuangTerbuka_data()
    {
        QTest::addColumn<bool>("panel");
        QTest::addColumn<bool>("jendela");
        QTest::addColumn<QString>("kry");
        QTest::addColumn<int>("belum");
        QTest::addColumn<bool>("diumumkan");
        // A message is announced in the same rows in which it counts as unread: somebody else's,
        // while the panel is closed or the window inactive. One's own is neither counted nor
        // announced, even with the panel closed.
        QTest::newRow("dilihat") << true << true << "9" << 0 << false;
        QTest::newRow("panel tertutup") << false << true << "9" << 1 << true;
        QTest::newRow("jendela tidak aktif") << true << false << "9" << 1 << true;
        QTest::newRow("milik sendiri") << false << true << "7" << 0 << false;
    }
    void terimaDiRuangTerbuka()
    {
        QFETCH(bool, panel);
        QFETCH(bool, jendela);
        QFETCH(QString, kry);
        QFETCH(int, belum);
        QFETCH(bool, diumumkan);
        ringkas("");
        muat("semua", {pesanJson("1", "semua", "a")});
        ChatStore::buka(std::nullopt, QStringLiteral("semua"));
        ChatStore::terbuka = panel;
        ChatStore::aturJendelaAktif(jendela);
        ChatStore::terima(obj(pesanJson("2", "semua", "b", kry)));
        QCOMPARE(idDi("semua"), (QStringList{"1", "2"}));
        QCOMPARE(ChatStore::belum("semua"), belum);
        QCOMPARE(ChatStore::masuk.value().has_value(), diumumkan);
        // Back in the window with the room open: read, and stored.
        ChatStore::terbuka = true;
        // Nothing is awaited between this and the checks, so the room must be marked read, and the
        // mark put in the preferences, within these calls.
        ChatStore::aturJendelaAktif(true);
        QCOMPARE(ChatStore::belum("semua"), 0);
        if (kry != u"7")
            QCOMPARE(preferensi().value(ChatStore::kunciBaca(sesi())).toString(), QStringLiteral(R"({"semua":"2"})"));
    }

    void hadirDanPutus()
    {
        // The receiver must be installed and the connection shown as up first; setting tersambung
        // to false below is then a real change that reaches the store.
        pasangPenerimaKabar();
        Kabar::tersambung = true;
        ringkas("", R"("pengguna":[],"online":["8"])");
        // A numeric id is taken as "9". For "8" the text "true" is not the boolean true and so
        // counts as offline, and an event without an id is ignored; that leaves "9" alone.
        ChatStore::hadir(obj(R"({"id":9,"online":true})"));
        ChatStore::hadir(obj(R"({"id":"8","online":"true"})"));
        ChatStore::hadir(obj(R"({"online":true})"));
        QCOMPARE(ChatStore::online(), QSet<QString>{"9"});
        // Our own stream going down clears who is online.
        Kabar::tersambung = false;
        QVERIFY(ChatStore::online().isEmpty());
        Kabar::pulihkanUntukUji();
    }
};

// Runs on a QCoreApplication, which gives the network and the coroutines an event loop without
// needing a display. The moc include that follows is required because a class with Q_OBJECT is
// defined in a .cpp.
QTEST_GUILESS_MAIN(ChatTest)
#include "chat_test.moc"
