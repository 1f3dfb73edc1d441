/*
 * Tests how the guard that `penjaga_layar::pasang` installs on a shell widget drives the alarm
 * window and the application window around it. Each test fills the fake server's status first,
 * then installs the guard with a fake client that answers at once from that status and logs some
 * of the calls it gets. The tests then watch three things: the visible alarm windows, the static
 * `PenjagaAlarm::tampil` flag and the stay-on-top flag of the application window. The clock and
 * the sound player are replaced for the whole run, while the server and the widgets are built anew
 * for each test.
 */
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <QCoroTask>

#include <boost/json.hpp>

#include <memory>
#include <optional>

#include "models/alarm_tim.h"
#include "screens/alarm/kit_alarm.h"
#include "screens/alarm/penjaga_layar.h"
#include "services/penjaga_alarm.h"
#include "services/tugas_hari_ini.h"
#include "uji.h"
#include "utils/jam.h"

using namespace lotwise;
namespace bj = boost::json;

namespace {

// What the fake server holds and what was sent to it.
struct Server {
    // Read by both `segarkan` and `status` of the fake client at the moment they are called, so a
    // test sets it before `pasang`.
    std::optional<StatusAlarmTim> status;
    QStringList kirim;
};

// The argument is taken by value, so it lives in the coroutine frame and the task never refers to
// a caller's temporary.
template <typename T> QCoro::Task<T> siap(T nilai)
{
    co_return nilai;
}

QCoro::Task<void> selesai()
{
    co_return;
}

// The lambdas that need the server share its ownership, so it stays alive as long as a copy of the
// client does. Just `aktif`, `oke` and `tunda` leave an entry in `kirim`; a test that expects an
// empty `kirim` says nothing about the other calls.
KlienPenjaga klienPalsu(std::shared_ptr<Server> s)
{
    KlienPenjaga k;
    k.segarkan = [s](UserSession) { return siap(s->status); };
    k.status = [s] { return s->status; };
    k.aktif = [s](UserSession) {
        s->kirim.append(QStringLiteral("aktif"));
        return selesai();
    };
    k.progres = [](UserSession, KlienPenjaga::Progres) { return selesai(); };
    k.oke = [s](UserSession, std::optional<KlienPenjaga::Progres>) {
        s->kirim.append(QStringLiteral("oke"));
        return siap(std::optional<QString>());
    };
    k.tunda = [s](UserSession, int) {
        s->kirim.append(QStringLiteral("tunda"));
        return siap(std::optional<QString>());
    };
    k.baca = [](UserSession, LevelAlarm, QStringList) { return selesai(); };
    k.ujiTampil = [](UserSession, QString) { return selesai(); };
    k.ringkasan = [](UserSession) { return siap(std::optional<RingkasanMinggu>()); };
    k.batal = [] {};
    k.layarPenuhDiizinkan = [] { return siap(true); };
    k.ambilUjiTertunda = [] { return siap(std::optional<UjiAlarm>()); };
    k.ambilAlarmStaffTertunda = [] { return siap(false); };
    return k;
}

// Lays the top-level keys of `tambahan` over a base status. The merge is shallow: passing a `saya`
// key would replace the whole base object, staff level included, while "{}" leaves the base as it
// is.
StatusAlarmTim status(const char *tambahan)
{
    bj::object o = bj::parse(R"({"saya": {"level": {"staff": ["GAR"]}}})").as_object();
    const bj::value ubah = bj::parse(tambahan);
    for (const auto &kv : ubah.as_object())
        o[kv.key()] = kv.value();
    return StatusAlarmTim::fromJson(o);
}

UserSession sesi()
{
    UserSession s;
    s.username = QStringLiteral("kasir");
    // The same company code as in the staff list of `status()`.
    s.company = QStringLiteral("GAR");
    s.namaKaryawan = QStringLiteral("Rina Wulandari");
    return s;
}

class PemutarSenyap final : public SuaraAlarm::Pemutar {
public:
    void putar(const QUrl &, qreal) override {}
    void henti() override {}
};

// The alarm windows up now.
QList<JendelaAlarm *> jendelaTerbuka()
{
    QList<JendelaAlarm *> hasil;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *j = qobject_cast<JendelaAlarm *>(w); j && j->isVisible())
            hasil.append(j);
    return hasil;
}

// A QCoro task starts running when it is called, so on return it is already waiting inside
// `tungguAlarm`, or has finished. The flag is written through the pointer and must outlive the
// task.
QCoro::Task<void> tandai(bool *selesai)
{
    QCoro::Task<void> t = PenjagaAlarm::tungguAlarm();
    co_await std::move(t);
    *selesai = true;
}

bool diAtas(const QWidget *w)
{
    return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

} // namespace

class PenjagaLayarTest : public QObject {
    Q_OBJECT

    std::shared_ptr<Server> _server;
    std::unique_ptr<QWidget> _utama; // the application window
    // Owned by `_utama` as its child. A test may delete it earlier, since Qt then takes it off the
    // parent's list of children.
    QWidget *_shell = nullptr;
    // Read through `this` each time the guard asks, not copied at `pasang`.
    bool _diLuar = false;

private slots:
    void initTestCase()
    {
        SuaraAlarm::aturPemutarUji([] { return std::make_unique<PemutarSenyap>(); });
        // Monday, inside the alarm hours.
        jam::aturUji([] { return QDateTime(QDate(2027, 1, 4), QTime(14, 0)); });
    }
    void cleanupTestCase()
    {
        SuaraAlarm::aturPemutarUji({});
        jam::aturUji({});
    }
    void init()
    {
        _server = std::make_shared<Server>();
        _utama = std::make_unique<QWidget>();
        _utama->resize(800, 600);
        _shell = new QWidget(_utama.get());
        _utama->show();
        QVERIFY(QTest::qWaitForWindowExposed(_utama.get()));
        _diLuar = false;
        TugasHariIni::progres = std::pair{1, 4};
    }
    void cleanup()
    {
        // Loops over a list built beforehand, so closing a window does not disturb the iteration.
        for (JendelaAlarm *j : jendelaTerbuka())
            j->tutup();
        _utama.reset();
        uji::tenang();
        TugasHariIni::reset();
        // The flag is static and would otherwise carry over into the next test.
        PenjagaAlarm::tampil = false;
    }

    // A window's frame: the application window forward and on top while it is up, released
    // (and still shown) at its end; tampil follows the frame.
    void bingkaiJendela()
    {
        _server->status = status("{}");
        PenjagaAlarm *p = penjaga_layar::pasang(
            _shell, sesi(), [this] { return _diLuar; }, klienPalsu(_server));
        QVERIFY(p);
        QTRY_COMPARE(jendelaTerbuka().size(), 1);
        JendelaAlarm *j = jendelaTerbuka().first();
        QCOMPARE(j->objectName(), QStringLiteral("layarAlarm"));
        QVERIFY(PenjagaAlarm::tampil.value());
        QVERIFY(diAtas(_utama.get()));
        QVERIFY(_utama->isVisible());

        j->tutup(HasilAlarmOke{});
        // Polled, because the end of the frame may need turns of the event loop after `tutup`.
        QTRY_VERIFY(!PenjagaAlarm::tampil.value());
        QVERIFY(!diAtas(_utama.get()));
        QVERIFY(_utama->isVisible());
        QCOMPARE(_server->kirim, QStringList{QStringLiteral("oke")});
        QTRY_VERIFY(jendelaTerbuka().isEmpty());
    }

    // A minimised application window is restored when a window comes (a test here, shown
    // outside the alarm hours too).
    void dipulihkan()
    {
        _utama->showMinimized();
        QTRY_VERIFY(_utama->isMinimized());
        _server->status = status(R"({"uji": [{"id": "u1", "jenis": "pimpro", "oleh": "Yoga Pratama"}]})");
        penjaga_layar::pasang(
            _shell, sesi(), [this] { return _diLuar; }, klienPalsu(_server));
        QTRY_COMPARE(jendelaTerbuka().size(), 1);
        QVERIFY(!_utama->isMinimized());
        QVERIFY(diAtas(_utama.get()));
        jendelaTerbuka().first()->tutup();
        QTRY_VERIFY(!PenjagaAlarm::tampil.value());
        QVERIFY(!diAtas(_utama.get()));
    }

    // The shell going while a window is up (the session ended): the window goes too and the
    // frame ends, so that a wait for it is over.
    void hilangSaatJendela()
    {
        _server->status = status("{}");
        penjaga_layar::pasang(
            _shell, sesi(), [this] { return _diLuar; }, klienPalsu(_server));
        QTRY_COMPARE(jendelaTerbuka().size(), 1);
        // Turns null once the window is destroyed, which lets the test check for deletion and not
        // just for hiding.
        QPointer<JendelaAlarm> j = jendelaTerbuka().first();
        bool tunggu = false;
        QCoro::Task<void> t = tandai(&tunggu);
        // Shows that the wait is really pending while the window is up; without this, a wait that
        // ended at once would pass the check below too.
        QVERIFY(!tunggu);
        delete _shell;
        _shell = nullptr;
        uji::tunggu(std::move(t));
        QVERIFY(tunggu);
        QVERIFY(!PenjagaAlarm::tampil.value());
        QTRY_VERIFY(!j);
        // The application window outlives the shell: released, and still shown.
        QTRY_VERIFY(!diAtas(_utama.get()));
        QVERIFY(_utama->isVisible());
        // Losing the shell must not count as an answer: neither "oke" nor "tunda" is sent.
        QVERIFY(_server->kirim.isEmpty());
    }

    // Every press anywhere in the application runs the heartbeat, only away from the home
    // page (and only while an "oke" runs).
    void rutePenunjuk_data()
    {
        QTest::addColumn<bool>("diLuar");
        // The number of heartbeats expected from one press.
        QTest::addColumn<int>("aktif");
        QTest::newRow("on a work page") << true << 1;
        QTest::newRow("on the home page") << false << 0;
    }
    void rutePenunjuk()
    {
        QFETCH(bool, diLuar);
        QFETCH(int, aktif);
        _diLuar = diLuar;
        // The "oke" runs until 14:15 and the test clock stands at 14:00, so no alarm window opens
        // over the widgets to be pressed.
        _server->status = status(R"({"hari_ini": {"oke_sampai": "2027-01-04T14:15:00"}})");
        // A child that takes no press: the press goes on to its parents.
        auto *tombol = new QWidget(new QWidget(_shell));
        tombol->resize(40, 40);
        tombol->parentWidget()->show();
        tombol->show();
        penjaga_layar::pasang(
            _shell, sesi(), [this] { return _diLuar; }, klienPalsu(_server));
        QVERIFY(jendelaTerbuka().isEmpty());
        QTest::mousePress(tombol, Qt::LeftButton);
        QTest::mouseRelease(tombol, Qt::LeftButton);
        // The ignored press travels from `tombol` through its parent to `_shell` and beyond, yet
        // must count once, not once per widget. The release before this check must add nothing.
        QCOMPARE(_server->kirim.count(QStringLiteral("aktif")), aktif);
        QTest::mouseClick(tombol, Qt::LeftButton);
        // A click is one more press and release, so the work page reaches 2 and the home page
        // stays at 0.
        QCOMPARE(_server->kirim.count(QStringLiteral("aktif")), 2 * aktif);
    }
};

// Supplies a `main` with a QApplication, which the widgets need. The .moc include after it is
// required because the `Q_OBJECT` class is defined in a .cpp file.
QTEST_MAIN(PenjagaLayarTest)
#include "penjaga_layar_test.moc"
