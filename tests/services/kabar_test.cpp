#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <QCoroTimer>

#include <boost/json.hpp>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "services/alamat.h"
#include "services/kabar.h"
#include "test_server.h"
#include "uji.h"

using namespace lotwise;
using namespace lotwise::uji;
using namespace std::chrono_literals;

namespace {

const QByteArray jalurKabar = "/api/kabar/ABC";

UserSession sesiUji(const QString &token = QStringLiteral("tok-1"))
{
    UserSession s;
    s.token = token;
    s.username = QStringLiteral("budi");
    s.idKaryawan = QStringLiteral("7");
    s.company = QStringLiteral("abc");
    return s;
}

QByteArray teks(const boost::json::object &o)
{
    return QByteArray::fromStdString(boost::json::serialize(o));
}

// Everything the parser hands out for these chunks, as "name|data".
QStringList uraiSemua(const QList<QByteArray> &potongan, PenguraiKabar &p)
{
    QStringList hasil;
    for (const QByteArray &b : potongan) {
        p.tambah(b);
        std::optional<PeristiwaKabar> e;
        while (p.langkah(e))
            if (e)
                hasil << e->nama + u'|' + QString::fromUtf8(e->data);
    }
    return hasil;
}

QByteArray peristiwa(const QByteArray &nama, const QByteArray &data)
{
    return "event: " + nama + "\ndata: " + data + "\n\n";
}

} // namespace

Q_DECLARE_METATYPE(lotwise::PenguraiKabar::Galat)

class TestKabar : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pengurai_data();
    void pengurai();
    void penguraiRusak_data();
    void penguraiRusak();
    void jedaSambungUlang_data();
    void jedaSambungUlang();

    void permintaanDanTersambung();
    void peristiwaKePenerima();
    void isiMerusak_data();
    void isiMerusak();
    void batasHeader();
    void batasSunyi();
    void urutanJeda();
    void berhentiSelamanyaPada404();
    void berhenti();
    void mulaiLagiMenggantiSambungan();

    void keadaanPeran_data();
    void keadaanPeran();
    void keadaanMenungguMuatPeran();
    void keadaanVersi();
    void keadaanCekGagal();
    void keadaanSesiBerganti();

private:
    void sambungkan(const UserSession &s = sesiUji());
    void kirimDanTunggu(const QByteArray &data); // pushes, then waits until a closing marker arrived

    std::unique_ptr<ServerUji> _srv;
    std::shared_ptr<AliranUji> _aliran;
    QList<int> _jeda; // reconnect delays scheduled, unscaled
    QList<QByteArray> _chat, _hadir;
    QList<QPair<QString, QByteArray>> _tim;
    QList<QString> _alarm, _segarkan, _ringkas, _muatPeran;
    QString _stempelAktif;
    int _bacaStempel = 0;
};

void TestKabar::initTestCase()
{
    // Under QtTest the stream stays off unless a test opens it.
    QVERIFY(!Kabar::diizinkan());
    ServerUji srv;
    alamat::aturUntukUji({}, {}, srv.alamat());
    Kabar::mulai(sesiUji());
    // An attempt makes its request at once: none was made, and nothing was left for later.
    tenang();
    QVERIFY(balasanTerbuka().isEmpty());
    QCOMPARE(srv.jumlah(), 0);
    QCOMPARE(Kabar::percobaanBerjalan(), 0);
    alamat::pulihkan();
    Kabar::izinkanUntukUji(true);
    QVERIFY(Kabar::diizinkan());
}

void TestKabar::init()
{
    _srv = std::make_unique<ServerUji>();
    _aliran = std::make_shared<AliranUji>();
    _srv->jawab(jalurKabar, JawabanUji::mengalir(_aliran));
    alamat::aturUntukUji({}, {}, _srv->alamat());
    _jeda.clear();
    _chat.clear();
    _hadir.clear();
    _tim.clear();
    _alarm.clear();
    _segarkan.clear();
    _ringkas.clear();
    _muatPeran.clear();
    _stempelAktif.clear();
    _bacaStempel = 0;

    Kabar::WaktuUji w;
    w.jeda = [this](int ms) {
        _jeda.append(ms);
        return ms / 200; // 5 s -> 25 ms, 60 s -> 300 ms, 2 s -> 10 ms
    };
    Kabar::aturWaktuUntukUji(w);

    PenerimaKabar p;
    p.tim = [this](UserSession s, boost::json::object o) -> QCoro::Task<void> {
        _tim.append({s.token, teks(o)});
        co_return;
    };
    p.segarkanCatatan = [this](UserSession s) -> QCoro::Task<void> {
        _segarkan.append(s.token);
        co_return;
    };
    p.chatMuatRingkas = [this](UserSession s) -> QCoro::Task<void> {
        _ringkas.append(s.token);
        co_return;
    };
    p.chatTerima = [this](const boost::json::object &o) {
        if (o.contains("lempar"))
            throw std::runtime_error("penerima gagal");
        _chat.append(teks(o));
    };
    p.chatHadir = [this](const boost::json::object &o) { _hadir.append(teks(o)); };
    p.alarm = [this](const UserSession &s) { _alarm.append(s.token); };
    Kabar::aturPenerima(std::move(p));
}

void TestKabar::cleanup()
{
    Kabar::pulihkanUntukUji();
    QTRY_COMPARE(Kabar::percobaanBerjalan(), 0);
    QVERIFY(!Kabar::tersambung.value());
    _srv.reset();
    alamat::pulihkan();
}

void TestKabar::sambungkan(const UserSession &s)
{
    const int sebelum = _aliran->jumlahSambungan();
    Kabar::mulai(s);
    QTRY_COMPARE(_aliran->jumlahSambungan(), sebelum + 1);
    QTRY_VERIFY(Kabar::tersambung.value());
}

void TestKabar::kirimDanTunggu(const QByteArray &data)
{
    const int n = int(_chat.size());
    _aliran->kirim(data + peristiwa("chat", R"({"id":"penanda"})"));
    QTRY_VERIFY(_chat.size() > n && _chat.constLast() == R"({"id":"penanda"})");
    _chat.removeLast();
}

// ---------------------------------------------------------------------------------------------
// The parser on its own

void TestKabar::pengurai_data()
{
    QTest::addColumn<QList<QByteArray>>("potongan");
    QTest::addColumn<QStringList>("harapan");

    QTest::newRow("lf") << QList<QByteArray>{"event: chat\ndata: {}\n\n"} << QStringList{"chat|{}"};
    QTest::newRow("crlf") << QList<QByteArray>{"event: chat\r\ndata: {}\r\n\r\n"} << QStringList{"chat|{}"};
    QTest::newRow("cr") << QList<QByteArray>{"event: chat\rdata: {}\r\r"} << QStringList{"chat|{}"};
    // Read as two line ends, the LF at the start of the second chunk would end the event early.
    QTest::newRow("cr | lf terbelah") << QList<QByteArray>{"data: 1\r", "\ndata: 2\r", "\n\r", "\n"}
                                      << QStringList{"message|1\n2"};
    QTest::newRow("cr di akhir, lalu bukan lf")
        << QList<QByteArray>{"data: 1\r", "data: 2\r", "\r"} << QStringList{"message|1\n2"};
    QTest::newRow("baris terbelah") << QList<QByteArray>{"ev", "ent: ch", "at\nda", "ta: {\"a\"", ":1}", "\n", "\n"}
                                    << QStringList{"chat|{\"a\":1}"};
    QByteArray campur = "event: a\r\ndata: 1\rdata: 2\n\r\nevent: b\rdata: 3\r\r";
    QList<QByteArray> perByte;
    for (char c : campur)
        perByte << QByteArray(1, c);
    QTest::newRow("per byte, akhir campur") << perByte << QStringList{"a|1\n2", "b|3"};
    QTest::newRow("data beberapa baris") << QList<QByteArray>{"data: {\"a\":\ndata:   1}\n\n"}
                                         << QStringList{"message|{\"a\":\n1}"};
    QTest::newRow("nama kembali ke message")
        << QList<QByteArray>{"event: chat\ndata: 1\n\ndata: 2\n\n"} << QStringList{"chat|1", "message|2"};
    QTest::newRow("peristiwa tanpa data")
        << QList<QByteArray>{"event: chat\n\ndata: 3\n\n"} << QStringList{"message|3"};
    QTest::newRow("spasi dan bom") << QList<QByteArray>{"event: \t chat  \ndata:\xEF\xBB\xBF \xC2\xA0{} \n\n"}
                                   << QStringList{"chat|{} "};
    QTest::newRow("komentar dan field lain")
        << QList<QByteArray>{": ping\nid: 5\nretry: 10\nDATA: x\ndata: y\n\n"} << QStringList{"message|y"};
    QTest::newRow("data kosong tetap data") << QList<QByteArray>{"data:\n\n"} << QStringList{"message|"};
    QTest::newRow("tanpa baris kosong penutup") << QList<QByteArray>{"data: 1\n"} << QStringList{};
    QTest::newRow("baris kosong berlebih") << QList<QByteArray>{"\n\n\ndata: 1\n\n\n"} << QStringList{"message|1"};
}

void TestKabar::pengurai()
{
    QFETCH(QList<QByteArray>, potongan);
    QFETCH(QStringList, harapan);
    PenguraiKabar p;
    QCOMPARE(uraiSemua(potongan, p), harapan);
    QCOMPARE(p.galat(), PenguraiKabar::Galat::Tidak);
}

void TestKabar::penguraiRusak_data()
{
    QTest::addColumn<QList<QByteArray>>("potongan");
    QTest::addColumn<PenguraiKabar::Galat>("galat");
    QTest::addColumn<QStringList>("harapan"); // what came out before the break

    QTest::newRow("utf-8 rusak") << QList<QByteArray>{"data: 1\n\ndata: \xC3\x28\n\ndata: 2\n\n"}
                                 << PenguraiKabar::Galat::BukanUtf8 << QStringList{"message|1"};
    QTest::newRow("utf-8 terpotong di akhir baris")
        << QList<QByteArray>{"data: \xE2\x82\n\n"} << PenguraiKabar::Galat::BukanUtf8 << QStringList{};
    const QByteArray blok(64 * 1024, 'x');
    QList<QByteArray> tanpaAkhir{"data: 1\n\n"};
    for (int i = 0; i < 40; ++i) // 2.5 MiB without a line end
        tanpaAkhir << blok;
    tanpaAkhir << "\n\ndata: 2\n\n";
    QTest::newRow("baris tanpa akhir") << tanpaAkhir << PenguraiKabar::Galat::BarisTerlaluPanjang
                                       << QStringList{"message|1"};
    QList<QByteArray> banyakData;
    for (int i = 0; i < 1100; ++i)
        banyakData << "data: " + QByteArray(1000, 'y') + '\n';
    QTest::newRow("data peristiwa terlalu besar")
        << banyakData << PenguraiKabar::Galat::DataTerlaluBesar << QStringList{};
}

void TestKabar::penguraiRusak()
{
    QFETCH(QList<QByteArray>, potongan);
    QFETCH(PenguraiKabar::Galat, galat);
    QFETCH(QStringList, harapan);
    PenguraiKabar p;
    QStringList dapat;
    qsizetype palingBanyak = 0;
    for (const QByteArray &b : potongan) {
        dapat << uraiSemua({b}, p);
        palingBanyak = std::max(palingBanyak, p.tertahan());
    }
    QCOMPARE(p.galat(), galat);
    QCOMPARE(dapat, harapan);
    // Memory stays bounded: never much more than one line's limit plus one chunk.
    QVERIFY2(palingBanyak <= PenguraiKabar::batasBaris + 64 * 1024 + 16, QByteArray::number(palingBanyak));
    p.tambah("data: 3\n\n"); // a broken stream reads nothing more
    std::optional<PeristiwaKabar> e;
    QVERIFY(!p.langkah(e));
    QVERIFY(!e);

    // A line exactly at the limit is still a line.
    PenguraiKabar q;
    QCOMPARE(uraiSemua({"data: " + QByteArray(PenguraiKabar::batasBaris - 6, 'z') + "\n\n"}, q).size(), 1);
    QCOMPARE(q.galat(), PenguraiKabar::Galat::Tidak);
}

void TestKabar::jedaSambungUlang_data()
{
    QTest::addColumn<int>("percobaan");
    QTest::addColumn<bool>("tersambung");
    QTest::addColumn<int>("ms");
    QTest::newRow("gagal pertama") << 0 << false << 5000;
    QTest::newRow("gagal ke-2") << 1 << false << 10000;
    QTest::newRow("gagal ke-3") << 2 << false << 20000;
    QTest::newRow("gagal ke-4") << 3 << false << 40000;
    QTest::newRow("gagal ke-5") << 4 << false << 60000;
    QTest::newRow("gagal ke-6") << 5 << false << 60000;
    QTest::newRow("gagal ke-100") << 99 << false << 60000;
    QTest::newRow("sesudah tersambung") << 0 << true << 2000;
    QTest::newRow("sesudah tersambung, hitungan lama") << 7 << true << 2000;
}

void TestKabar::jedaSambungUlang()
{
    QFETCH(int, percobaan);
    QFETCH(bool, tersambung);
    QFETCH(int, ms);
    QCOMPARE(Kabar::jedaSambungUlang(percobaan, tersambung), ms);
}

// ---------------------------------------------------------------------------------------------
// Against the test server

void TestKabar::permintaanDanTersambung()
{
    QList<bool> transisi;
    const QPropertyNotifier catat = Kabar::tersambung.addNotifier([&] { transisi << Kabar::tersambung.value(); });

    sambungkan();
    const PermintaanTercatat p = _srv->terakhir();
    QCOMPARE(p.metode, QByteArray("GET"));
    QCOMPARE(p.path, jalurKabar);
    QCOMPARE(p.header("Authorization"), QByteArray("Bearer tok-1"));
    QCOMPARE(p.header("Accept"), QByteArray("text/event-stream"));
    QCOMPARE(p.header("Cache-Control"), QByteArray("no-cache"));
    QCOMPARE(p.header("Accept-Encoding"), QByteArray("identity"));
    QCOMPARE(transisi, QList<bool>{true});
    // Every accepted connection refreshes the notes and the chat summary.
    QTRY_COMPARE(_segarkan, QList<QString>{"tok-1"});
    QCOMPARE(_ringkas, QList<QString>{"tok-1"});

    // The body ends: false, then 2 s later a new connection.
    _aliran->tutup();
    QTRY_COMPARE(transisi, (QList<bool>{true, false, true}));
    QCOMPARE(_jeda, QList<int>{2000});
    QCOMPARE(_srv->jumlah(jalurKabar), 2);
    QTRY_COMPARE(_segarkan.size(), 2);

    Kabar::berhenti();
    QCOMPARE(transisi, (QList<bool>{true, false, true, false}));
}

void TestKabar::peristiwaKePenerima()
{
    sambungkan();
    QByteArray isi;
    isi += peristiwa("chat", R"({"id":"c1"})");
    isi += "event: chat\ndata: {\"id\":\ndata: \"c2\"}\n\n"; // one object over two data lines
    isi += peristiwa("chat", "bukan json");
    isi += peristiwa("chat", "[1,2]");
    isi += "event: chat\n\ndata: {\"id\":\"tanpa-nama\"}\n\n"; // no data: nothing, and the name resets
    isi += peristiwa("tidak-dikenal", R"({"id":"x"})");
    isi += "event: alarm\ndata:\n\n"; // not an object: no alarm
    isi += peristiwa("alarm", "[]");
    isi += peristiwa("hadir", R"({"id":"u1","online":true})");
    isi += peristiwa("tim", R"({"alasan":"telepon"})");
    kirimDanTunggu(isi);
    QCOMPARE(_chat, (QList<QByteArray>{R"({"id":"c1"})", R"({"id":"c2"})"}));
    QCOMPARE(_hadir, QList<QByteArray>{R"({"id":"u1","online":true})"});
    QVERIFY(_alarm.isEmpty());
    QTRY_COMPARE(_tim.size(), 1);
    QCOMPARE(_tim[0].first, QStringLiteral("tok-1"));
    QCOMPARE(_tim[0].second, QByteArray(R"({"alasan":"telepon"})"));

    // Lines split between pieces, a CR at the end of one and its LF at the start of the next.
    _aliran->kirim("event: ch");
    _aliran->kirim("at\r");
    _aliran->kirim("\ndata: {\"id\":\"c3\"}\r");
    _aliran->kirim("\n\r");
    kirimDanTunggu("\nevent: alarm\rdata: {}\r\r");
    QCOMPARE(_chat.size(), 3);
    QCOMPARE(_chat[2], QByteArray(R"({"id":"c3"})"));
    QCOMPARE(_alarm, QList<QString>{"tok-1"});
    QVERIFY(Kabar::tersambung.value());
    QVERIFY(_jeda.isEmpty());
}

void TestKabar::isiMerusak_data()
{
    QTest::addColumn<QList<QByteArray>>("kiriman");
    QTest::newRow("utf-8 rusak") << QList<QByteArray>{"event: chat\ndata: {\"id\":\"\xFF\"}\n\n" +
                                                      peristiwa("chat", R"({"id":"sesudah"})")};
    const QByteArray blok(64 * 1024, 'x');
    QList<QByteArray> tanpaAkhir;
    for (int i = 0; i < 24; ++i) // 1.5 MiB without a line end
        tanpaAkhir << blok;
    QTest::newRow("byte tanpa akhir baris") << tanpaAkhir;
    QTest::newRow("penerima gagal") << QList<QByteArray>{peristiwa("chat", R"({"lempar":true})") +
                                                         peristiwa("chat", R"({"id":"sesudah"})")};
}

// Bad content ends the connection quietly; the next one comes 2 s later.
void TestKabar::isiMerusak()
{
    QFETCH(QList<QByteArray>, kiriman);
    QList<bool> transisi;
    const QPropertyNotifier catat = Kabar::tersambung.addNotifier([&] { transisi << Kabar::tersambung.value(); });
    sambungkan();
    for (const QByteArray &b : kiriman)
        _aliran->kirim(b);
    QTRY_COMPARE(transisi, (QList<bool>{true, false, true}));
    QCOMPARE(_jeda, QList<int>{2000});
    QCOMPARE(_srv->jumlah(jalurKabar), 2);
    QVERIFY(_chat.isEmpty());
    kirimDanTunggu({}); // the new connection reads normally
}

void TestKabar::batasHeader()
{
    Kabar::WaktuUji w;
    w.batasHeaderMs = 150;
    w.jeda = [this](int ms) {
        _jeda.append(ms);
        return ms / 25;
    };
    Kabar::aturWaktuUntukUji(w);
    JawabanUji lambat = JawabanUji::mengalir(_aliran);
    lambat.tundaMs = 60000;
    _srv->jawab(jalurKabar, lambat);
    QList<bool> transisi;
    const QPropertyNotifier catat = Kabar::tersambung.addNotifier([&] { transisi << Kabar::tersambung.value(); });

    QElapsedTimer jam;
    jam.start();
    Kabar::mulai(sesiUji());
    QTRY_COMPARE(_jeda.size(), 1);
    QVERIFY2(jam.elapsed() >= 140, QByteArray::number(jam.elapsed()));
    QCOMPARE(_jeda, QList<int>{5000});
    QTRY_COMPARE(_jeda, (QList<int>{5000, 10000}));
    QCOMPARE(_srv->jumlah(jalurKabar), 2);
    QVERIFY(transisi.isEmpty());
}

void TestKabar::batasSunyi()
{
    // The silence is measured by a clock the test moves; every wake of the stream reads it, so a
    // new read says the bytes sent before it have been looked at.
    qint64 jam = 0;
    int bacaJam = 0;
    Kabar::WaktuUji w;
    constexpr int kBatas = 1000;
    w.batasSunyiMs = kBatas;
    w.jam = [&jam, &bacaJam] {
        ++bacaJam;
        return jam;
    };
    w.jeda = [this](int ms) {
        _jeda.append(ms);
        return 60000; // no reconnect within this test
    };
    Kabar::aturWaktuUntukUji(w);
    const auto kirimDanBaca = [&](const QByteArray &data) {
        const int n = bacaJam;
        _aliran->kirim(data);
        QTRY_VERIFY(bacaJam > n);
    };
    sambungkan();
    // Comment lines count as activity: one every 400 ms keeps the connection long past the limit.
    for (int i = 0; i < 5; ++i) {
        jam += 400;
        kirimDanBaca(": ping\n");
    }
    QVERIFY(Kabar::tersambung.value());
    // Bytes without a line end do not: short of the limit after the last line they change
    // nothing, at the limit the stream ends (were they activity, it would go on).
    const qint64 terakhir = jam;
    jam = terakhir + kBatas - 1;
    kirimDanBaca("data: x");
    QVERIFY(Kabar::tersambung.value());
    jam = terakhir + kBatas;
    _aliran->kirim("data: y");
    QTRY_VERIFY(!Kabar::tersambung.value());
    QCOMPARE(_jeda, QList<int>{2000});
    QTRY_COMPARE(_aliran->terhubung(), 0);
}

// 5, 10, 20, 40, 60, 60 s for failures in a row; 2 s after an accepted connection; then from 5 s again.
void TestKabar::urutanJeda()
{
    for (int i = 0; i < 6; ++i)
        _srv->antri(jalurKabar, JawabanUji::json(R"({"status":false})", 500));
    _srv->antri(jalurKabar, JawabanUji::mengalir(_aliran));
    _srv->antri(jalurKabar, JawabanUji::json(R"({"status":false})", 503));
    _srv->jawab(jalurKabar, JawabanUji::json("{}").ditunda(60000)); // then an answer that never comes
    Kabar::mulai(sesiUji());
    QTRY_VERIFY(Kabar::tersambung.value());
    QCOMPARE(_jeda, (QList<int>{5000, 10000, 20000, 40000, 60000, 60000}));
    QCOMPARE(_srv->jumlah(jalurKabar), 7);
    _aliran->tutup();
    QTRY_COMPARE(_jeda, (QList<int>{5000, 10000, 20000, 40000, 60000, 60000, 2000, 5000}));
    QTRY_COMPARE(_srv->jumlah(jalurKabar), 9);
}

void TestKabar::berhentiSelamanyaPada404()
{
    _srv->antri(jalurKabar, JawabanUji::json(R"({"status":false})", 404));
    Kabar::mulai(sesiUji());
    QTRY_COMPARE(Kabar::percobaanBerjalan(), 0);
    // The attempt has ended: a reconnect would have been scheduled (and counted in _jeda) by now.
    tenang();
    QCOMPARE(_srv->jumlah(jalurKabar), 1);
    QVERIFY(_jeda.isEmpty());
    QVERIFY(!Kabar::tersambung.value());

    sambungkan(); // the next start connects again
    QCOMPARE(_srv->jumlah(jalurKabar), 2);
}

void TestKabar::berhenti()
{
    // While connected: nothing pushed afterwards reaches a receiver, and no reconnect follows.
    sambungkan();
    Kabar::berhenti();
    QVERIFY(!Kabar::tersambung.value());
    _aliran->kirim(peristiwa("chat", R"({"id":"terlambat"})") + peristiwa("alarm", "{}"));
    QTRY_COMPARE(Kabar::percobaanBerjalan(), 0);
    QTRY_COMPARE(_aliran->terhubung(), 0);
    // Receivers and reconnects come only from inside the attempt, which has ended.
    tenang();
    QVERIFY(_chat.isEmpty());
    QVERIFY(_alarm.isEmpty());
    QVERIFY(_jeda.isEmpty());
    QCOMPARE(_srv->jumlah(jalurKabar), 1);

    // From inside a receiver: the rest of the same piece is not delivered.
    PenerimaKabar p;
    p.alarm = [this](const UserSession &s) {
        _alarm.append(s.token);
        Kabar::berhenti();
    };
    p.chatTerima = [this](const boost::json::object &o) { _chat.append(teks(o)); };
    Kabar::aturPenerima(p);
    sambungkan();
    _aliran->kirim(peristiwa("alarm", "{}") + peristiwa("chat", R"({"id":"sesudah"})"));
    QTRY_COMPARE(_alarm.size(), 1);
    QTRY_COMPARE(Kabar::percobaanBerjalan(), 0);
    QVERIFY(_chat.isEmpty());

    // While waiting to reconnect: the timer is cancelled. The reconnect is due at once (a zero
    // timer); a zero timer of our own, started just before it, stops the stream first. Zero
    // timers fire in the order they were started, so the reconnect is pending when it stops.
    QTimer stop;
    stop.setSingleShot(true);
    connect(&stop, &QTimer::timeout, this, [] { Kabar::berhenti(); });
    Kabar::WaktuUji w;
    w.jeda = [this, &stop](int ms) {
        _jeda.append(ms);
        stop.start(0);
        return 0;
    };
    Kabar::aturWaktuUntukUji(w);
    sambungkan();
    _aliran->tutup();
    QTRY_COMPARE(_jeda.size(), 1);
    QTRY_VERIFY(!stop.isActive());
    tenang(); // the reconnect's timer would have fired here
    QCOMPARE(_srv->jumlah(jalurKabar), 3);

    // While waiting for the headers.
    JawabanUji lambat = JawabanUji::mengalir(_aliran);
    lambat.tundaMs = 60000;
    _srv->jawab(jalurKabar, lambat);
    Kabar::mulai(sesiUji());
    QTRY_COMPARE(_srv->jumlah(jalurKabar), 4);
    Kabar::berhenti();
    QTRY_COMPARE(Kabar::percobaanBerjalan(), 0);
    tenang();
    QCOMPARE(_jeda.size(), 1);
}

void TestKabar::mulaiLagiMenggantiSambungan()
{
    sambungkan(sesiUji(QStringLiteral("lama")));
    sambungkan(sesiUji(QStringLiteral("baru")));
    QTRY_COMPARE(_aliran->terhubung(), 1);
    QCOMPARE(_srv->terakhir().header("Authorization"), QByteArray("Bearer baru"));
    kirimDanTunggu(peristiwa("alarm", "{}"));
    QCOMPARE(_alarm, QList<QString>{"baru"});
    QVERIFY(_jeda.isEmpty()); // the replaced connection schedules nothing
    QCOMPARE(Kabar::percobaanBerjalan(), 1);
}

// ---------------------------------------------------------------------------------------------
// "keadaan"

void TestKabar::keadaanPeran_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("aktif");
    QTest::addColumn<bool>("dimuat");
    QTest::newRow("stempel sama") << QByteArray(R"({"peran":"2024-05-01 10:00"})") << "2024-05-01 10:00" << false;
    QTest::newRow("stempel beda") << QByteArray(R"({"peran":"2024-05-02 08:00"})") << "2024-05-01 10:00" << true;
    QTest::newRow("tanpa stempel, aktif kosong") << QByteArray("{}") << "" << false;
    QTest::newRow("tanpa stempel, aktif ada") << QByteArray("{}") << "2024-05-01 10:00" << true;
    QTest::newRow("stempel angka") << QByteArray(R"({"peran":17})") << "17" << false;
}

void TestKabar::keadaanPeran()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, aktif);
    QFETCH(bool, dimuat);
    _stempelAktif = aktif;
    PenerimaKabar p;
    p.chatTerima = [this](const boost::json::object &o) { _chat.append(teks(o)); };
    p.stempelPeranAktif = [this] {
        ++_bacaStempel;
        return _stempelAktif;
    };
    p.muatPeran = [this](UserSession s) -> QCoro::Task<void> {
        _muatPeran.append(s.token);
        co_return;
    };
    Kabar::aturPenerima(p);
    sambungkan();
    kirimDanTunggu(peristiwa("keadaan", data));
    QTRY_COMPARE(_bacaStempel, 1);
    QCOMPARE(_muatPeran, dimuat ? QList<QString>{"tok-1"} : QList<QString>{});
    QCOMPARE(_srv->jumlah("/version.json"), 0);
}

void TestKabar::keadaanMenungguMuatPeran()
{
    bool lepas = false;
    int putaran = 0; // the polls of the wait below
    PenerimaKabar p;
    p.chatTerima = [this](const boost::json::object &o) { _chat.append(teks(o)); };
    p.tungguMuatPeran = [&lepas, &putaran]() -> QCoro::Task<void> {
        while (!lepas) {
            ++putaran;
            co_await QCoro::sleepFor(10ms);
        }
    };
    p.stempelPeranAktif = [this] {
        ++_bacaStempel;
        return QStringLiteral("lama");
    };
    p.muatPeran = [this](UserSession s) -> QCoro::Task<void> {
        _muatPeran.append(s.token);
        co_return;
    };
    Kabar::aturPenerima(p);
    sambungkan();
    kirimDanTunggu(peristiwa("keadaan", R"({"peran":"baru"})"));
    // The event is waiting: its wait polls on, two more times, and the stamp stays unread.
    const int sudah = putaran;
    QVERIFY(sudah >= 1);
    QVERIFY(QTest::qWaitFor([&] { return putaran >= sudah + 2; }));
    QCOMPARE(_bacaStempel, 0); // the stamp is compared only after the load in flight
    QVERIFY(_muatPeran.isEmpty());
    lepas = true;
    QTRY_COMPARE(_muatPeran, QList<QString>{"tok-1"});
    QCOMPARE(_bacaStempel, 1);
}

void TestKabar::keadaanVersi()
{
    const VersiRilis sekarang = Updater::versiSekarang();
    const QByteArray manifest =
        R"({"versi":"99.1.0","build":7,"url":"http://x/l.zip","sha256":"AB12","catatan":" Baru "})";
    _srv->jawab("/version.json", JawabanUji::json(manifest));
    sambungkan();

    // The running release, an older one and one without a version: no check.
    const QByteArray berjalan =
        R"({"versi":")" + sekarang.versi.toUtf8() + R"(","build":)" + QByteArray::number(sekarang.build) + "}";
    kirimDanTunggu(peristiwa("keadaan", berjalan) + peristiwa("keadaan", R"({"versi":"0.0.1","build":99})") +
                   peristiwa("keadaan", R"({"build":500})"));
    // A check would have made its request while the events were read, before the marker.
    QVERIFY(tungguJaringanSepi(u"/version.json"));
    QCOMPARE(_srv->jumlah("/version.json"), 0);
    QVERIFY(!Kabar::pembaruan.value());

    // A newer release, announced twice at once and once more later: one check.
    kirimDanTunggu(peristiwa("keadaan", R"({"versi":"99.1.0","build":"7"})") +
                   peristiwa("keadaan", R"({"versi":"99.1.0","build":7})"));
    QTRY_VERIFY(Kabar::pembaruan.value().has_value());
    const InfoUpdate info = *Kabar::pembaruan.value();
    QCOMPARE(info.versi, QStringLiteral("99.1.0"));
    QCOMPARE(info.build, 7);
    QCOMPARE(info.sha256, QStringLiteral("ab12"));
    QCOMPARE(info.catatan, QStringLiteral("Baru"));
    kirimDanTunggu(peristiwa("keadaan", R"({"versi":"99.1.0","build":7})"));
    QVERIFY(tungguJaringanSepi(u"/version.json"));
    QCOMPARE(_srv->jumlah("/version.json"), 1);
    QCOMPARE(_srv->terakhir().header("Cache-Control"), QByteArray("no-cache"));

    // Another newer label checks again; a manifest that offers nothing newer clears pembaruan.
    _srv->jawab("/version.json", JawabanUji::json(R"({"versi":"0.0.1","url":"u","sha256":"s"})"));
    kirimDanTunggu(peristiwa("keadaan", R"({"versi":"99.2.0","build":"tidak angka"})"));
    QTRY_VERIFY(!Kabar::pembaruan.value().has_value());
    QCOMPARE(_srv->jumlah("/version.json"), 2);
}

void TestKabar::keadaanCekGagal()
{
    _srv->antri("/version.json", JawabanUji::json("{}", 500));
    _srv->jawab("/version.json",
                JawabanUji::json(R"({"versi":"99.0.0","build":1,"url":"http://x/l.zip","sha256":"ab"})"));
    sambungkan();
    kirimDanTunggu(peristiwa("keadaan", R"({"versi":"99.0.0","build":1})"));
    QTRY_COMPARE(_srv->jumlah("/version.json"), 1);
    QVERIFY(tungguJaringanSepi(u"/version.json")); // the failed check has been taken in
    QVERIFY(!Kabar::pembaruan.value());
    // The failure recorded nothing: the same release is checked again.
    kirimDanTunggu(peristiwa("keadaan", R"({"versi":"99.0.0","build":1})"));
    QTRY_VERIFY(Kabar::pembaruan.value().has_value());
    QCOMPARE(Kabar::pembaruan.value()->label(), QStringLiteral("99.0.0+1"));
    QCOMPARE(_srv->jumlah("/version.json"), 2);
}

void TestKabar::keadaanSesiBerganti()
{
    const QByteArray manifest = R"({"versi":"99.0.0","build":1,"url":"http://x/l.zip","sha256":"ab"})";
    // The manifest's answer is held back until the test lets it go.
    auto tahan = std::make_shared<AliranUji>();
    JawabanUji ditahan = JawabanUji::json({});
    ditahan.aliran = tahan;
    ditahan.chunked = true;
    _srv->jawab("/version.json", ditahan);
    sambungkan();
    kirimDanTunggu(peristiwa("keadaan", R"({"versi":"99.0.0","build":1})"));
    QTRY_COMPARE(_srv->jumlah("/version.json"), 1);
    QTRY_COMPARE(tahan->terhubung(), 1);
    Kabar::berhenti(); // the check goes on, but its result is not published
    _srv->jawab("/version.json", JawabanUji::json(manifest));
    tahan->kirim(manifest);
    tahan->tutup();
    QVERIFY(tungguJaringanSepi(u"/version.json")); // the check has ended
    QVERIFY(!Kabar::pembaruan.value());
    // The release was recorded as announced: no second check in the next session.
    sambungkan();
    kirimDanTunggu(peristiwa("keadaan", R"({"versi":"99.0.0","build":1})"));
    QVERIFY(tungguJaringanSepi(u"/version.json"));
    QCOMPARE(_srv->jumlah("/version.json"), 1);
}

QTEST_GUILESS_MAIN(TestKabar)
#include "kabar_test.moc"
