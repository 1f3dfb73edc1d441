#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroSignal>
#include <QCoroTask>

#include <boost/json.hpp>

#include <ctime>
#include <memory>
#include <utility>

#include "models/alarm_tim.h"
#include "services/alarm_tim.h"
#include "services/draft_store.h"
#include "services/penjaga_alarm.h"
#include "services/preferensi.h"
#include "services/tugas_hari_ini.h"
#include "uji.h"
#include "utils/format.h"
#include "utils/jam.h"

using namespace lotwise;
namespace bj = boost::json;

namespace {

QCoro::Task<void> tandai(bool *selesai)
{
    QCoro::Task<void> t = PenjagaAlarm::tungguAlarm();
    co_await std::move(t);
    *selesai = true;
}

// The fake server and windows of the guard. It outlives every guard of a case, so that a flow
// still waiting on it when a guard goes resumes safely.
class Kontrol : public QObject {
    Q_OBJECT

public:
    // The server.
    std::optional<StatusAlarmTim> tersimpan; // AlarmTim::status
    std::optional<StatusAlarmTim> jawaban;   // what a read gives; none: the read fails
    bool jawabanBasi = false;                // a read's answer older than what is stored
    bool segarManual = false;                // a read waits for lepasSegar()
    std::optional<QString> galatOke, galatTunda;
    std::optional<StatusAlarmTim> setelahAksi; // what the server records after an accepted action
    std::optional<RingkasanMinggu> ringkasan;
    std::optional<UjiAlarm> ujiLatar;
    bool staffLatar = false;
    QStringList kirim; // server calls in order
    int batal = 0;

    // The windows.
    bool manual = false; // a window stays up until tutup()
    std::optional<HasilAlarm> hasil;
    bool ujiSiap = true;
    QStringList jendela; // windows shown in order
    QStringList wm;      // window-manager steps
    QList<bool> tampilSaatMajukan;

    void tutup() { Q_EMIT ditutup(); }
    void lepasSegar() { Q_EMIT segarLepas(); }

Q_SIGNALS:
    void ditutup();
    void segarLepas();
};

QCoro::Task<void> tungguTutup(Kontrol *k)
{
    if (!k->manual)
        co_return;
    auto t = qCoro(k, &Kontrol::ditutup);
    co_await std::move(t);
}

QCoro::Task<std::optional<HasilAlarm>> staffPalsu(Kontrol *k)
{
    QCoro::Task<void> t = tungguTutup(k);
    co_await std::move(t);
    // A copy: g++ 12 moves a member named in co_return.
    const std::optional<HasilAlarm> hasil = k->hasil;
    co_return hasil;
}

QCoro::Task<std::optional<StatusAlarmTim>> segarPalsu(Kontrol *k)
{
    k->kirim.append(QStringLiteral("segarkan"));
    if (k->segarManual) {
        auto t = qCoro(k, &Kontrol::segarLepas);
        co_await std::move(t);
    }
    // Copies: g++ 12 moves a member named in co_return.
    std::optional<StatusAlarmTim> hasil = k->jawaban ? k->jawaban : k->tersimpan;
    if (k->jawaban && !k->jawabanBasi) // a stale answer: the client keeps the newer one it stores
        k->tersimpan = k->jawaban;
    co_return hasil;
}

QCoro::Task<std::optional<QString>> aksiPalsu(Kontrol *k, std::optional<QString> galat)
{
    if (!galat && k->setelahAksi)
        k->jawaban = k->tersimpan = k->setelahAksi;
    co_return galat;
}

QCoro::Task<void> selesaiPalsu()
{
    co_return;
}

template <typename T> QCoro::Task<T> nilaiPalsu(T nilai)
{
    co_return nilai;
}

class LayarPalsu : public LayarPenjaga {
public:
    explicit LayarPalsu(Kontrol *k)
        : _k(k)
    {
    }
    ~LayarPalsu() override { _k->wm.append(QStringLiteral("hilang")); }

    QCoro::Task<std::optional<HasilAlarm>> staff(StatusAlarmTim) override
    {
        _k->jendela.append(QStringLiteral("staff"));
        return staffPalsu(_k);
    }
    QCoro::Task<void> laporan(LevelAlarm level, QList<LaporanStaff> baris, KonfigAlarm) override
    {
        _k->jendela.append(QStringLiteral("laporan:%1:%2").arg(level_alarm::nama(level)).arg(baris.size()));
        return tungguTutup(_k);
    }
    QCoro::Task<void> ringkasan(RingkasanMinggu) override
    {
        _k->jendela.append(QStringLiteral("ringkasan"));
        return tungguTutup(_k);
    }
    QCoro::Task<bool> siapkanUji(KonfigAlarm, JenisUji jenis, QString oleh) override
    {
        _k->jendela.append(QStringLiteral("uji:%1:%2").arg(jenis_uji::kode(jenis), oleh));
        return nilaiPalsu(_k->ujiSiap);
    }
    QCoro::Task<void> uji() override { return tungguTutup(_k); }
    void majukan() override
    {
        _k->wm.append(QStringLiteral("majukan"));
        _k->tampilSaatMajukan.append(PenjagaAlarm::tampil.value());
    }
    void lepas() override { _k->wm.append(QStringLiteral("lepas")); }

private:
    Kontrol *_k;
};

KlienPenjaga klienPalsu(Kontrol *k)
{
    KlienPenjaga c;
    c.segarkan = [k](UserSession) { return segarPalsu(k); };
    c.status = [k] { return k->tersimpan; };
    c.aktif = [k](UserSession) {
        k->kirim.append(QStringLiteral("aktif"));
        return selesaiPalsu();
    };
    c.progres = [k](UserSession, KlienPenjaga::Progres p) {
        k->kirim.append(QStringLiteral("progres:%1/%2").arg(p.first).arg(p.second));
        return selesaiPalsu();
    };
    c.oke = [k](UserSession, std::optional<KlienPenjaga::Progres> p) {
        k->kirim.append(p ? QStringLiteral("oke:%1/%2").arg(p->first).arg(p->second) : QStringLiteral("oke"));
        return aksiPalsu(k, k->galatOke);
    };
    c.tunda = [k](UserSession, int menit) {
        k->kirim.append(QStringLiteral("tunda:%1").arg(menit));
        return aksiPalsu(k, k->galatTunda);
    };
    c.baca = [k](UserSession, LevelAlarm level, QStringList kunci) {
        k->kirim.append(QStringLiteral("baca:%1:%2").arg(level_alarm::nama(level), kunci.join(u',')));
        return selesaiPalsu();
    };
    c.ujiTampil = [k](UserSession, QString id) {
        k->kirim.append(QStringLiteral("uji_tampil:") + id);
        return selesaiPalsu();
    };
    c.ringkasan = [k](UserSession) {
        k->kirim.append(QStringLiteral("ringkasan"));
        return nilaiPalsu(k->ringkasan);
    };
    c.batal = [k] { ++k->batal; };
    c.layarPenuhDiizinkan = [] { return nilaiPalsu(true); };
    c.ambilUjiTertunda = [k] { return nilaiPalsu(std::exchange(k->ujiLatar, std::nullopt)); };
    c.ambilAlarmStaffTertunda = [k] { return nilaiPalsu(std::exchange(k->staffLatar, false)); };
    return c;
}

UserSession sesiUji()
{
    UserSession s;
    s.username = QStringLiteral("rina");
    s.company = QStringLiteral("GAR");
    s.namaKaryawan = QStringLiteral("Rina Kasir");
    return s;
}

// A status: the default settings and the staff level, with `ubah`'s top-level keys replacing
// those of the base ("konfigurasi" is merged key by key).
StatusAlarmTim status(const char *ubah = "{}")
{
    bj::object o = bj::parse(R"({"status": true,
        "konfigurasi": {"mulai": "13:00", "selesai": "17:00", "batas_am": "16:30", "tunda": [15, 30, 60],
                        "maks_tunda": 3, "hari": [1, 2, 3, 4, 5, 6], "ringkasan": [6], "jam_ringkasan": "11:00"},
        "saya": {"level": {"staff": ["GAR"]}}, "hari_ini": {}})")
                       .as_object();
    const bj::object u = bj::parse(ubah).as_object();
    for (const auto &kv : u) {
        if (kv.key() == "konfigurasi")
            for (const auto &k : kv.value().as_object())
                o["konfigurasi"].as_object()[k.key()] = k.value();
        else
            o[kv.key()] = kv.value();
    }
    return StatusAlarmTim::fromJson(o);
}

// Monday 4 January 2027 at the given local time; `hari` days later.
QDateTime pada(int jamKe, int menit, int detik = 0, int hari = 0)
{
    return QDateTime(QDate(2027, 1, 4).addDays(hari), QTime(jamKe, menit, detik));
}

RingkasanMinggu mingguUji()
{
    return RingkasanMinggu::fromJson(bj::parse(R"({"tanggal": [], "staff": []})").as_object(), pada(11, 0));
}

} // namespace

class PenjagaAlarmTest : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    QDateTime _kini;
    Kontrol *_k = nullptr;

    std::unique_ptr<PenjagaAlarm> buat()
    {
        return std::make_unique<PenjagaAlarm>(sesiUji(), std::make_unique<LayarPalsu>(_k), klienPalsu(_k));
    }
    // One check at `waktu`, after the stored status aged, so that it is read again.
    void cekPada(PenjagaAlarm &p, const QDateTime &waktu)
    {
        _kini = waktu;
        uji::tunggu(p.cek());
    }
    void progres(std::optional<std::pair<int, int>> p) { TugasHariIni::progres = p; }

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        aturPreferensiUji(_dir.filePath(QStringLiteral("pref.ini")));
        jam::aturUji([this] { return _kini; });
    }
    void init()
    {
        _k = new Kontrol;
        _kini = pada(14, 0);
        preferensi().clear();
    }
    void cleanup()
    {
        delete _k;
        _k = nullptr;
        PenjagaAlarm::tampil = false;
        TugasHariIni::reset();
    }

    // With no alarm window up the wait is over at once.
    void tanpaAlarm()
    {
        bool selesai = false;
        QCoro::Task<void> t = tandai(&selesai);
        QVERIFY(selesai);
        uji::tunggu(std::move(t));
    }

    // With one up, the wait ends at the first change to no, and its listener goes with it.
    void menungguAlarmSelesai()
    {
        PenjagaAlarm::tampil = true;
        bool selesai = false;
        QCoro::Task<void> t = tandai(&selesai);
        uji::tenang();
        QVERIFY(!selesai);
        PenjagaAlarm::tampil = true; // no change, no notification
        uji::tenang();
        QVERIFY(!selesai);
        PenjagaAlarm::tampil = false;
        uji::tunggu(std::move(t));
        QVERIFY(selesai);

        // The finished wait listens no more: later changes reach nothing of it (a listener left
        // behind would call into the freed waiter, which the sanitizer reports).
        PenjagaAlarm::tampil = true;
        PenjagaAlarm::tampil = false;
        uji::tenang();
    }

    // Several waiters all go on when the window ends.
    void banyakPenunggu()
    {
        PenjagaAlarm::tampil = true;
        bool a = false, b = false;
        QCoro::Task<void> ta = tandai(&a);
        QCoro::Task<void> tb = tandai(&b);
        PenjagaAlarm::tampil = false;
        uji::tunggu(std::move(ta));
        uji::tunggu(std::move(tb));
        QVERIFY(a && b);
    }

    // A server unreachable from the start: a read at every check, never a window.
    void tanpaStatusTakAdaJendela()
    {
        progres(std::pair{0, 4});
        std::unique_ptr<PenjagaAlarm> p = buat();
        for (int m = 0; m < 6 * 60; m += 7)
            cekPada(*p, pada(10, m));
        QVERIFY(_k->jendela.isEmpty());
        QCOMPARE(_k->kirim.count(QStringLiteral("segarkan")), _k->kirim.size());
        QVERIFY(_k->wm.isEmpty());
        QVERIFY(!PenjagaAlarm::tampil.value());
    }

    // The first check of a new guard (after its first read) picks one window, in the fixed
    // order of the candidates, or none.
    void pilihJendela_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QDateTime>("waktu");
        QTest::addColumn<int>("selesai"); // today's progress of 4 tasks; -1: unknown
        QTest::addColumn<bool>("ujiLatar");
        QTest::addColumn<bool>("staffLatar");
        QTest::addColumn<QStringList>("jendela");
        QTest::addColumn<QStringList>("kirim"); // besides the reads and "progres"

        const QByteArray laporan = R"({"saya": {"level": {"staff": ["GAR"], "pimpro": ["GAR"], "am": ["GAR"]}},
            "laporan": {"pimpro": [{"kunci": "p1", "baru": true}], "am": [{"kunci": "a1", "baru": true},
                                                                          {"kunci": "a2", "baru": false}]}})";
        const QByteArray ujiDua = R"({"uji": [{"id": "u1", "jenis": "am", "oleh": "Yoga Pratama"},
                                             {"id": "u2", "jenis": "staff"}]})";
        const QStringList tidak;
        const QStringList staff{QStringLiteral("staff")};

        QTest::newRow("staff alarm") << QByteArray("{}") << pada(14, 0) << 1 << false << false << staff << tidak;
        QTest::newRow("before the start")
            << QByteArray("{}") << pada(12, 59, 59) << 1 << false << false << tidak << tidak;
        QTest::newRow("five minutes before the end")
            << QByteArray("{}") << pada(16, 55) << 1 << false << false << tidak << tidak;
        QTest::newRow("just before those")
            << QByteArray("{}") << pada(16, 54, 59) << 1 << false << false << staff << tidak;
        QTest::newRow("progress unknown") << QByteArray("{}") << pada(14, 0) << -1 << false << false << tidak << tidak;
        QTest::newRow("all done") << QByteArray("{}") << pada(14, 0) << 4 << false << false << tidak << tidak;
        QTest::newRow("no work today") << QByteArray(R"({"hari_ini": {"tidak_ada": "Libur proyek"}})") << pada(14, 0)
                                       << 1 << false << false << tidak << tidak;
        QTest::newRow("snoozed") << QByteArray(R"({"hari_ini": {"tunda_sampai": "2027-01-04T14:10:00"}})")
                                 << pada(14, 0) << 1 << false << false << tidak << tidak;
        QTest::newRow("snooze over") << QByteArray(R"({"hari_ini": {"tunda_sampai": "2027-01-04T14:00:00"}})")
                                     << pada(14, 0) << 1 << false << false << staff << tidak;
        QTest::newRow("acknowledged") << QByteArray(R"({"hari_ini": {"oke_sampai": "2027-01-04T14:15:00"}})")
                                      << pada(14, 0) << 1 << false << false << tidak << tidak;
        // The device is at +08:00; the server's +07:00 snooze end is 15:30 here.
        QTest::newRow("+07:00 snooze, device +08:00")
            << QByteArray(R"({"hari_ini": {"tunda_sampai": "2027-01-04T14:30:00+07:00"}})") << pada(15, 29) << 1
            << false << false << tidak << tidak;
        QTest::newRow("+07:00 snooze over")
            << QByteArray(R"({"hari_ini": {"tunda_sampai": "2027-01-04T14:30:00+07:00"}})") << pada(15, 30) << 1
            << false << false << staff << tidak;
        QTest::newRow("Sunday") << QByteArray("{}") << pada(14, 0, 0, 6) << 1 << false << false << tidak << tidak;

        QTest::newRow("Area Manager report first")
            << laporan << pada(14, 0) << 1 << false << false << QStringList{QStringLiteral("laporan:am:2")}
            << QStringList{QStringLiteral("baca:am:a1,a2")};
        QTest::newRow("new report lines after the end")
            << laporan << pada(17, 0) << 1 << false << false << tidak << tidak;
        QTest::newRow("report lines all read")
            << QByteArray(R"({"saya": {"level": {"pimpro": ["GAR"]}}, "laporan": {"pimpro": [{"kunci": "p1"}]}})")
            << pada(14, 0) << 1 << false << false << tidak << tidak;

        QTest::newRow("tests before everything")
            << ujiDua << pada(14, 0) << 1 << false << false << QStringList{QStringLiteral("uji:am:Yoga Pratama")}
            << QStringList{QStringLiteral("uji_tampil:u1")};
        QTest::newRow("tests outside the alarm hours")
            << ujiDua << pada(21, 0, 0, 6) << -1 << false << false << QStringList{QStringLiteral("uji:am:Yoga Pratama")}
            << QStringList{QStringLiteral("uji_tampil:u1")};
        QTest::newRow("background test, not reported again") << QByteArray("{}") << pada(20, 0) << -1 << true << false
                                                             << QStringList{QStringLiteral("uji:pimpro:Dewi")} << tidak;
        // The background's staff alarm needs only the open window: not the five minutes, not
        // the progress.
        QTest::newRow("background staff alarm")
            << QByteArray("{}") << pada(16, 58) << -1 << false << true << staff << tidak;
        QTest::newRow("background staff alarm after the end")
            << QByteArray("{}") << pada(17, 0) << -1 << false << true << tidak << tidak;

        QTest::newRow("summary on Saturday at 11:00")
            << laporan << pada(11, 0, 0, 5) << 1 << false << false << QStringList{QStringLiteral("ringkasan")}
            << QStringList{QStringLiteral("ringkasan")};
        QTest::newRow("not before 11:00") << laporan << pada(10, 59, 59, 5) << 1 << false << false << tidak << tidak;
        QTest::newRow("no level, no summary")
            << QByteArray(R"({"saya": {"level": {}}})") << pada(11, 0, 0, 5) << 1 << false << false << tidak << tidak;
    }
    void pilihJendela()
    {
        QFETCH(QByteArray, json);
        QFETCH(QDateTime, waktu);
        QFETCH(int, selesai);
        QFETCH(bool, ujiLatar);
        QFETCH(bool, staffLatar);
        QFETCH(QStringList, jendela);
        QFETCH(QStringList, kirim);

        _kini = waktu;
        _k->jawaban = status(json.constData());
        _k->ringkasan = mingguUji();
        _k->hasil = std::nullopt; // every window closes itself
        if (ujiLatar)
            _k->ujiLatar =
                UjiAlarm{QStringLiteral("b1"), {}, {}, QStringLiteral("Dewi"), JenisUji::pimpro, {}, {}, {}, {}};
        _k->staffLatar = staffLatar;
        if (selesai >= 0)
            progres(std::pair{selesai, 4});
        std::unique_ptr<PenjagaAlarm> p = buat();

        QCOMPARE(_k->jendela, jendela);
        QStringList lain;
        for (const QString &c : std::as_const(_k->kirim))
            if (c != QLatin1String("segarkan") && !c.startsWith(QLatin1String("progres")))
                lain.append(c);
        QCOMPARE(lain, kirim);
        // Every window had its frame: forward with tampil set, released at its end.
        QCOMPARE(_k->wm.count(QStringLiteral("majukan")), jendela.size());
        QCOMPARE(_k->wm.count(QStringLiteral("lepas")), jendela.size());
        QVERIFY(!_k->tampilSaatMajukan.contains(false));
        QCOMPARE(_k->batal, 2 * jendela.size());
        QVERIFY(!PenjagaAlarm::tampil.value());
        QVERIFY(!p->sibuk());
    }

    // Both reports new: the Area Manager's at one check, the Pimpro's at the next. A report
    // whose "read" did not reach the server is not opened again; a new line brings it back,
    // and so does the next day.
    void laporanBerurutan()
    {
        _k->jawaban = status(R"({"saya": {"level": {"pimpro": ["GAR"], "am": ["GAR"]}},
            "laporan": {"pimpro": [{"kunci": "p1", "baru": true}], "am": [{"kunci": "a1", "baru": true}]}})");
        std::unique_ptr<PenjagaAlarm> p = buat();
        QCOMPARE(_k->jendela, QStringList{QStringLiteral("laporan:am:1")});
        cekPada(*p, pada(14, 1));
        QCOMPARE(_k->jendela, (QStringList{QStringLiteral("laporan:am:1"), QStringLiteral("laporan:pimpro:1")}));
        // The server still lists both as new (the reads were lost): nothing more at later checks.
        cekPada(*p, pada(14, 2));
        cekPada(*p, pada(14, 10));
        QCOMPARE(_k->jendela.size(), 2);
        QCOMPARE(_k->kirim.filter(QStringLiteral("baca")),
                 (QStringList{QStringLiteral("baca:am:a1"), QStringLiteral("baca:pimpro:p1")}));

        _k->jawaban = status(R"({"saya": {"level": {"pimpro": ["GAR"], "am": ["GAR"]}},
            "laporan": {"pimpro": [{"kunci": "p1", "baru": true}, {"kunci": "p2", "baru": true}]}})");
        cekPada(*p, pada(14, 20));
        QCOMPARE(_k->jendela.last(), QStringLiteral("laporan:pimpro:2"));
        QCOMPARE(_k->kirim.last(), QStringLiteral("baca:pimpro:p1,p2"));
        cekPada(*p, pada(14, 30, 0, 1));
        QCOMPARE(_k->jendela.size(), 4);
    }

    // The summary is shown once a day and marked before its window opens; a failed read marks
    // nothing and is tried at the next check. On a summary day nothing else comes.
    void ringkasanSekaliSehari()
    {
        _kini = pada(11, 0, 0, 5);
        _k->jawaban = status(R"({"saya": {"level": {"staff": ["GAR"], "pimpro": ["GAR"]}},
            "laporan": {"pimpro": [{"kunci": "p1", "baru": true}]}})");
        progres(std::pair{0, 4});
        std::unique_ptr<PenjagaAlarm> p = buat();
        QVERIFY(_k->jendela.isEmpty());
        QCOMPARE(_k->kirim.count(QStringLiteral("ringkasan")), 1);
        QVERIFY(preferensi().value(PenjagaAlarm::kunciRingkasan(sesiUji())).isNull());
        QVERIFY(!p->sibuk());

        _k->ringkasan = mingguUji();
        _k->manual = true;
        _kini = pada(11, 1, 0, 5);
        QCoro::Task<void> t = p->cek();
        QCOMPARE(_k->jendela, QStringList{QStringLiteral("ringkasan")});
        QCOMPARE(preferensi().value(QStringLiteral("alarm.ringkasan.GAR.rina")).toString(),
                 QStringLiteral("2027-01-09"));
        QVERIFY(PenjagaAlarm::tampil.value());
        _k->tutup();
        uji::tunggu(std::move(t));
        _k->manual = false;

        for (int m = 2; m < 8 * 60; m += 13)
            cekPada(*p, pada(11, m, 0, 5));
        QCOMPARE(_k->jendela.size(), 1);
        QCOMPARE(_k->kirim.count(QStringLiteral("ringkasan")), 2);
    }

    // After the staff window: the local hold after a failed "oke" (15 minutes) or a failed
    // "tunda" (its minutes), across midnight too; a hold of yesterday is over today.
    void tahanLokal_data()
    {
        QTest::addColumn<bool>("oke"); // else a snooze of `menit`
        QTest::addColumn<int>("menit");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QDateTime>("mulai");
        QTest::addColumn<QDateTime>("diam");   // still quiet
        QTest::addColumn<QDateTime>("bunyi");  // sounds again
        QTest::addColumn<QString>("terkirim"); // the action sent

        const QByteArray biasa("{}");
        const QByteArray sehari(R"({"konfigurasi": {"mulai": "00:00", "selesai": "23:59"}})");
        QTest::newRow("failed oke") << true << 0 << biasa << pada(14, 0) << pada(14, 14, 59) << pada(14, 15)
                                    << QStringLiteral("oke:1/4");
        QTest::newRow("failed snooze") << false << 15 << biasa << pada(14, 0) << pada(14, 14, 59) << pada(14, 15)
                                       << QStringLiteral("tunda:15");
        QTest::newRow("failed snooze past midnight") << false << 30 << sehari << pada(23, 50) << pada(0, 19, 59, 1)
                                                     << pada(0, 20, 0, 1) << QStringLiteral("tunda:30");
        QTest::newRow("failed oke, the next day")
            << true << 0 << biasa << pada(16, 0) << pada(16, 10) << pada(16, 5, 0, 1) << QStringLiteral("oke:1/4");
    }
    void tahanLokal()
    {
        QFETCH(bool, oke);
        QFETCH(int, menit);
        QFETCH(QByteArray, json);
        QFETCH(QDateTime, mulai);
        QFETCH(QDateTime, diam);
        QFETCH(QDateTime, bunyi);
        QFETCH(QString, terkirim);

        _kini = mulai;
        _k->jawaban = status(json.constData());
        _k->hasil = oke ? HasilAlarm(HasilAlarmOke{}) : HasilAlarm(HasilAlarmTunda{menit});
        _k->galatOke = _k->galatTunda = QStringLiteral("Tidak dapat terhubung ke server.");
        progres(std::pair{1, 4});
        std::unique_ptr<PenjagaAlarm> p = buat();
        QCOMPARE(_k->jendela.size(), 1);
        QVERIFY(_k->kirim.contains(terkirim));
        // The status is read again after the window.
        QCOMPARE(_k->kirim.last(), QStringLiteral("segarkan"));

        cekPada(*p, diam);
        QCOMPARE(_k->jendela.size(), 1);
        cekPada(*p, bunyi);
        QCOMPARE(_k->jendela.size(), 2);
    }

    // A successful "oke" clears the hold; the server's oke_sampai keeps the alarm quiet, and
    // once it has passed the status is read again before the alarm sounds.
    void okeBerhasil()
    {
        _k->galatOke = QStringLiteral("Tidak dapat terhubung ke server.");
        _k->hasil = HasilAlarmOke{};
        _k->jawaban = status();
        progres(std::pair{1, 4});
        std::unique_ptr<PenjagaAlarm> p = buat();
        QVERIFY(p->tahanSampai());

        _k->galatOke.reset();
        _k->setelahAksi = status(R"({"hari_ini": {"oke_sampai": "2027-01-04T14:30:00"}})");
        cekPada(*p, pada(14, 15));
        QCOMPARE(_k->jendela.size(), 2);
        QVERIFY(!p->tahanSampai());
        cekPada(*p, pada(14, 29, 59));
        QCOMPARE(_k->jendela.size(), 2);

        // The stored "oke" ran out, but the server has a newer one (another device): read first,
        // then nothing.
        _k->setelahAksi.reset();
        _k->jawaban = status(R"({"hari_ini": {"oke_sampai": "2027-01-04T14:32:00"}})");
        _k->kirim.clear();
        cekPada(*p, pada(14, 30, 30));
        QCOMPARE(_k->kirim, QStringList{QStringLiteral("segarkan")});
        QCOMPARE(_k->jendela.size(), 2);

        // That one ran out too: read again, then the alarm.
        _k->kirim.clear();
        cekPada(*p, pada(14, 32));
        QCOMPARE(_k->jendela.size(), 3);
        QCOMPARE(_k->kirim,
                 (QStringList{QStringLiteral("segarkan"), QStringLiteral("oke:1/4"), QStringLiteral("segarkan")}));
    }

    // A test is shown once per guard, however long the server lists it; one that could not be
    // prepared frees the guard for the next candidate.
    void ujiSekali()
    {
        _kini = pada(20, 0);
        _k->jawaban = status(R"({"uji": [{"id": "u1", "jenis": "staff"}, {"id": "u2", "jenis": "ringkasan"}]})");
        _k->ujiSiap = false;
        std::unique_ptr<PenjagaAlarm> p = buat();
        QCOMPARE(_k->jendela, QStringList{QStringLiteral("uji:staff:")});
        QVERIFY(_k->wm.isEmpty()); // never shown, never brought forward
        QVERIFY(!p->sibuk());
        _k->ujiSiap = true;
        for (int m = 1; m < 5; ++m)
            cekPada(*p, pada(20, m));
        QCOMPARE(_k->jendela, (QStringList{QStringLiteral("uji:staff:"), QStringLiteral("uji:ringkasan:")}));
        QCOMPARE(_k->kirim.filter(QStringLiteral("uji_tampil")),
                 (QStringList{QStringLiteral("uji_tampil:u1"), QStringLiteral("uji_tampil:u2")}));

        // A new guard (a new session) shows them again.
        p.reset();
        p = buat();
        QCOMPARE(_k->jendela.size(), 3);
    }

    // "progres" goes once per new pair, only with the staff level and a known progress; each
    // change also runs a check.
    void laporProgres()
    {
        _kini = pada(10, 0);
        _k->jawaban = status();
        std::unique_ptr<PenjagaAlarm> p = buat();
        progres(std::pair{1, 4});
        progres(std::pair{1, 4});
        progres(std::nullopt);
        progres(std::pair{1, 4});
        progres(std::pair{2, 4});
        uji::tenang();
        QCOMPARE(_k->kirim.filter(QStringLiteral("progres")),
                 (QStringList{QStringLiteral("progres:1/4"), QStringLiteral("progres:2/4")}));

        // A change inside the alarm hours sounds the alarm at once.
        _kini = pada(14, 0);
        progres(std::pair{3, 4});
        uji::tenang();
        QCOMPARE(_k->jendela, QStringList{QStringLiteral("staff")});

        p.reset();
        _k->kirim.clear();
        _k->jawaban = status(R"({"saya": {"level": {"pimpro": ["GAR"]}}})");
        p = buat();
        progres(std::pair{4, 4});
        uji::tenang();
        QVERIFY(_k->kirim.filter(QStringLiteral("progres")).isEmpty());
    }

    // The heartbeat only while an "oke" runs and no window is up; a draft write runs it.
    void kabarAktif()
    {
        _k->jawaban = status(R"({"hari_ini": {"oke_sampai": "2027-01-04T14:15:00"}})");
        std::unique_ptr<PenjagaAlarm> p = buat();
        p->kabarAktif();
        _kini = pada(14, 15);
        p->kabarAktif();
        QCOMPARE(_k->kirim.count(QStringLiteral("aktif")), 1);

        _k->jawaban = status(R"({"uji": [{"id": "u1", "jenis": "staff"}],
            "hari_ini": {"oke_sampai": "2027-01-04T14:30:00"}})");
        _k->manual = true;
        QCoro::Task<void> t = p->cek();
        QVERIFY(p->sibuk());
        p->kabarAktif();
        QCOMPARE(_k->kirim.count(QStringLiteral("aktif")), 1);
        _k->tutup();
        uji::tunggu(std::move(t));
        p->kabarAktif();
        QCOMPARE(_k->kirim.count(QStringLiteral("aktif")), 2);

        // A write of the sales drafts counts as activity too.
        uji::FolderDataUji folder;
        const DraftStore draft(sesiUji());
        uji::tunggu(draft.hapus({}));
        QCOMPARE(_k->kirim.count(QStringLiteral("aktif")), 3);
    }

    // While a window is up: tampil set, no other check shows anything, the events' checks
    // included; its end releases the window and reads the status.
    void satuJendela()
    {
        _k->jawaban = status(R"({"uji": [{"id": "u1", "jenis": "staff"}]})");
        _k->manual = true;
        _k->hasil = HasilAlarmTunda{15};
        progres(std::pair{1, 4});
        std::unique_ptr<PenjagaAlarm> p = buat();
        QVERIFY(PenjagaAlarm::tampil.value());
        QVERIFY(p->sibuk());
        bool selesai = false;
        QCoro::Task<void> tunggu = tandai(&selesai);

        uji::tunggu(p->cek());
        AlarmTim::kabar = AlarmTim::kabar.value() + 1;
        progres(std::pair{2, 4});
        uji::tenang();
        QCOMPARE(_k->jendela.size(), 1);
        QCOMPARE(_k->wm, QStringList{QStringLiteral("majukan")});
        QVERIFY(!selesai);

        _k->tutup();
        uji::tunggu(std::move(tunggu));
        QVERIFY(selesai);
        QCOMPARE(_k->wm, (QStringList{QStringLiteral("majukan"), QStringLiteral("lepas")}));

        // The next check sounds the staff alarm; the snooze goes to the server.
        QCoro::Task<void> t = p->cek();
        QCOMPARE(_k->jendela.last(), QStringLiteral("staff"));
        _k->kirim.clear();
        _k->tutup();
        uji::tunggu(std::move(t));
        QCOMPARE(_k->kirim, (QStringList{QStringLiteral("tunda:15"), QStringLiteral("segarkan")}));
        QVERIFY(!PenjagaAlarm::tampil.value());
    }

    // The guard going while its window is up ends the frame: tampil no, the window released,
    // nothing sent, and the late answer of the closed window changes nothing.
    void hilangSaatJendela()
    {
        _k->jawaban = status();
        _k->manual = true;
        _k->hasil = HasilAlarmOke{};
        progres(std::pair{1, 4});
        std::unique_ptr<PenjagaAlarm> p = buat();
        QVERIFY(PenjagaAlarm::tampil.value());
        bool selesai = false;
        QCoro::Task<void> tunggu = tandai(&selesai);
        _k->kirim.clear();
        p.reset();
        uji::tunggu(std::move(tunggu));
        QVERIFY(selesai);
        QCOMPARE(_k->wm, (QStringList{QStringLiteral("majukan"), QStringLiteral("hilang")}));
        _k->tutup();
        uji::tenang();
        QVERIFY(_k->kirim.isEmpty());
        QVERIFY(!PenjagaAlarm::tampil.value());
    }

    // A read answered after a newer status was stored (an action's answer) or after the
    // session's reset is not acted on.
    void statusBasi_data()
    {
        QTest::addColumn<bool>("reset");
        QTest::newRow("snooze stored meanwhile") << false;
        QTest::newRow("reset meanwhile") << true;
    }
    void statusBasi()
    {
        QFETCH(bool, reset);
        _kini = pada(12, 0);
        _k->jawaban = status();
        progres(std::pair{1, 4});
        std::unique_ptr<PenjagaAlarm> p = buat();
        QVERIFY(_k->jendela.isEmpty());

        _k->segarManual = true;
        _k->jawabanBasi = true;
        _kini = pada(14, 0);
        QCoro::Task<void> t = p->cek(); // the status is old: read again, held
        if (reset)
            _k->tersimpan.reset();
        else
            _k->tersimpan = status(R"({"hari_ini": {"tunda_sampai": "2027-01-04T14:15:00"}})");
        _k->lepasSegar();
        uji::tunggu(std::move(t));
        QVERIFY(_k->jendela.isEmpty());
    }
};

int main(int argc, char **argv)
{
    // The device is in central Indonesia (+08:00), the company's stamps at +07:00.
    qputenv("TZ", "Asia/Makassar");
    tzset();
    QCoreApplication app(argc, argv);
    PenjagaAlarmTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "penjaga_alarm_test.moc"
