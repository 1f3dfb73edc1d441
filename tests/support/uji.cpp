#include "uji.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QTimer>

#include <QCoroTimer>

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

bool tungguJaringanSepi(int ms, int tenangMs)
{
    QElapsedTimer jam;
    jam.start();
    QElapsedTimer tenang;
    tenang.start();
    for (;;) {
        // A finished read's awaiters resume from a queued wake-up: until that ran, its page's
        // loads have not ended although no reply is left.
        if (!http::jaringan().findChildren<QNetworkReply *>().isEmpty() || hasilBersamaTertunda() > 0)
            tenang.restart();
        else if (tenang.elapsed() >= tenangMs)
            return true;
        if (jam.elapsed() > ms)
            return false;
        QTest::qWait(10);
    }
}

FolderDataUji::FolderDataUji() { aturDirektoriDataUji(_dir.path()); }
FolderDataUji::~FolderDataUji() { aturDirektoriDataUji(QString()); }

}  // namespace lotwise::uji
