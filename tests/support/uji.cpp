#include "uji.h"

#include <QAnimationDriver>
#include <QBasicTimer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <QCoroTimer>

#include <algorithm>

#include "services/http.h"
#include "services/local_store.h"
#include "utils/hasil_bersama.h"

namespace lotwise::uji {

QCoro::Task<void> tidur(int ms)
{
    QTimer t;
    t.setSingleShot(true);
    t.start(ms);
    co_await t;
}

QByteArray bacaFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool tulisFile(const QString &path, const QByteArray &isi)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(isi) == isi.size();
}

QString folderGambarPolos()
{
    const QString folder = qEnvironmentVariable("LOTWISE_GAMBAR");
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

bool tungguJaringanSepi(int ms, int tenangMs)
{
    QElapsedTimer jam;
    jam.start();
    QElapsedTimer sepi;
    sepi.start();
    for (;;) {
        // A finished read's awaiters resume from a queued wake-up: until that ran, its page's
        // loads have not ended although no reply is left.
        if (!balasanTerbuka().isEmpty() || hasilBersamaTertunda() > 0) {
            sepi.restart();
        } else if (sepi.elapsed() >= tenangMs) {
            tenang();
            if (balasanTerbuka().isEmpty() && hasilBersamaTertunda() == 0)
                return true;
            sepi.restart();
        }
        if (jam.elapsed() > ms)
            return false;
        QTest::qWait(10);
    }
}

bool tungguJaringanSepi(QStringView jalur, int ms)
{
    QElapsedTimer jam;
    jam.start();
    for (;;) {
        const int sisa = int(std::max<qint64>(0, ms - jam.elapsed()));
        if (!QTest::qWaitFor([jalur] { return balasanTerbuka(jalur).isEmpty(); }, sisa))
            return false;
        tenang();
        if (balasanTerbuka(jalur).isEmpty())
            return true;
    }
}

namespace {

// Qt's default animation driver again (a precise timer of 16 ms that advances every animation),
// installed so that whether it runs can be read: Qt starts it when the first animation starts and
// stops it once the last one has ended. A test can stop its tick and move its clock by hand
// (JamAnimasi); the time it reports runs on without a jump from one to the other.
class DriverAnimasi final : public QAnimationDriver {
public:
    DriverAnimasi() { install(); }

    static DriverAnimasi &satu()
    {
        static DriverAnimasi *driver = new DriverAnimasi;
        return *driver;
    }

    qint64 elapsed() const override
    {
        if (!isRunning())
            return 0;
        return _manual ? _jamManual : QAnimationDriver::elapsed() - _geser;
    }

    void setManual(bool manual)
    {
        if (manual == _manual)
            return;
        if (manual) {
            _jamManual = elapsed();
            _detak.stop();
        } else {
            _geser = QAnimationDriver::elapsed() - _jamManual;
            if (isRunning())
                _detak.start(16, Qt::PreciseTimer, this);
        }
        _manual = manual;
    }

    void maju(qint64 ms)
    {
        _jamManual += ms;
        advance();
    }

protected:
    void start() override
    {
        QAnimationDriver::start();
        _geser = 0;
        _jamManual = 0;
        if (!_manual)
            _detak.start(16, Qt::PreciseTimer, this);
    }
    void stop() override
    {
        _detak.stop();
        QAnimationDriver::stop();
    }
    void timerEvent(QTimerEvent *e) override
    {
        if (e->timerId() == _detak.timerId())
            advance();
        else
            QAnimationDriver::timerEvent(e);
    }

private:
    QBasicTimer _detak;
    bool _manual = false;
    qint64 _jamManual = 0; // the clock while it is moved by hand
    qint64 _geser = 0;     // how far the clock lags the driver's own timer since it runs again
};

} // namespace

bool animasiBerjalan()
{
    DriverAnimasi &driver = DriverAnimasi::satu();
    // Animations started or ended a moment ago reach the driver through queued steps.
    tenang();
    return driver.isRunning();
}

JamAnimasi::JamAnimasi()
{
    // Qt takes a new driver only while none runs: animations that ended a moment ago stop
    // Qt's own through a queued step.
    tenang();
    DriverAnimasi &driver = DriverAnimasi::satu();
    // An animation of its own keeps the driver running, so that Qt's animation time follows
    // this clock alone (a driver that stops and starts again takes the time of day).
    _jaga.setDuration(1000);
    _jaga.setLoopCount(-1);
    _jaga.setStartValue(0.0);
    _jaga.setEndValue(1.0);
    _jaga.start();
    tenang();
    if (!driver.isRunning())
        QTest::qFail("the tests' animation driver is not the one in use (an animation ran when it was first needed)",
                     __FILE__, __LINE__);
    driver.setManual(true);
    driver.maju(0);
}

JamAnimasi::~JamAnimasi()
{
    _jaga.stop();
    DriverAnimasi::satu().setManual(false);
}

void JamAnimasi::maju(int ms)
{
    // Animations started a moment ago join the running ones through queued steps.
    tenang();
    DriverAnimasi::satu().maju(ms);
    // What the animations posted on the way (repaints, layout) is handled before the test looks.
    tenang();
}

void tenang(int putaran)
{
    for (int i = 0; i < putaran; ++i) {
        // A zero timer started now fires after the posted events and the zero timers that were
        // already due, in the pass of the event loop that follows them.
        bool lewat = false;
        QTimer penanda;
        penanda.setSingleShot(true);
        QObject::connect(&penanda, &QTimer::timeout, &penanda, [&lewat] { lewat = true; });
        penanda.start(0);
        while (!lewat) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

QList<QNetworkReply *> balasanTerbuka(QStringView jalur)
{
    QList<QNetworkReply *> hasil;
    for (QNetworkReply *r : http::jaringan().findChildren<QNetworkReply *>())
        if (jalur.isEmpty() || r->url().path().endsWith(jalur))
            hasil.append(r);
    return hasil;
}

void tungguAntrianTulis()
{
    std::function<QCoro::Task<void>()> kosong([]() -> QCoro::Task<void> { co_return; });
    tunggu(_serial(std::move(kosong)));
}

FolderDataUji::FolderDataUji()
{
    aturDirektoriDataUji(_dir.path());
}
FolderDataUji::~FolderDataUji()
{
    aturDirektoriDataUji(QString());
}

} // namespace lotwise::uji
