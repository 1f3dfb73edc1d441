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
// stops it once the last one has ended.
class DriverAnimasi final : public QAnimationDriver {
public:
    DriverAnimasi() { install(); }

protected:
    void start() override
    {
        QAnimationDriver::start();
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
};

} // namespace

bool animasiBerjalan()
{
    static DriverAnimasi *driver = new DriverAnimasi;
    // Animations started or ended a moment ago reach the driver through queued steps.
    tenang();
    return driver->isRunning();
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
