#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <memory>

#include "services/preferensi.h"
#include "settings.h"
#include "shell/latar.h"
#include "uji.h"

using namespace lotwise;

// The user's own background photo: decoded away from the UI thread, the previous picture kept
// until the new one is ready, and a later choice never overwritten by a slower earlier one.
class LatarTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _tmp;
    std::unique_ptr<uji::FolderDataUji> _data;

    QString _gambar(const QString &nama, QSize ukuran, QColor warna)
    {
        QImage img(ukuran, QImage::Format_RGB32);
        img.fill(warna);
        const QString path = _tmp->filePath(nama);
        if (!img.save(path))
            qFatal("fixture image not written");
        return path;
    }

    // Every decode started so far has ended and its result has been taken in.
    static void tungguDekode()
    {
        QThreadPool::globalInstance()->waitForDone();
        uji::tenang(); // their results are posted to this thread by now
    }

private slots:
    void init()
    {
        _tmp = std::make_unique<QTemporaryDir>();
        aturPreferensiUji(_tmp->filePath(QStringLiteral("prefs.ini")));
        _data = std::make_unique<uji::FolderDataUji>();
    }
    void cleanup()
    {
        tungguDekode();
        _data.reset();
        _tmp.reset();
    }

    void fotoDimuatDiLatar()
    {
        const QString merah = _gambar(QStringLiteral("merah.png"), {400, 300}, Qt::red);
        const QString biru = _gambar(QStringLiteral("biru.jpg"), {4000, 3000}, Qt::blue);
        const QString hijau = _gambar(QStringLiteral("hijau.png"), {200, 100}, Qt::green);
        AppSettings s;
        LatarPastel latar;
        latar.setSettings(&s);
        latar.resize(320, 200);
        latar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&latar));
        QVERIFY(latar.foto().isNull());

        s.setFotoLatar(merah);
        QTRY_COMPARE(latar.foto().size(), QSize(400, 300));
        QVERIFY(!latar.memuatFoto());
        QCOMPARE(latar.foto().pixelColor(10, 10), QColor(Qt::red));

        // The large photo is decoding while the red one is still drawn; the small green one,
        // chosen right after, wins even though the blue decode ends later.
        s.setFotoLatar(biru);
        QVERIFY(latar.memuatFoto());
        QCOMPARE(latar.foto().size(), QSize(400, 300));
        s.setFotoLatar(hijau);
        QTRY_COMPARE(latar.foto().size(), QSize(200, 100));
        tungguDekode();
        QCOMPARE(latar.foto().size(), QSize(200, 100));
        QCOMPARE(latar.foto().pixelColor(10, 10), QColor(Qt::green));
        QVERIFY(!latar.memuatFoto());

        // A large photo alone is decoded at most 2560 pixels wide.
        s.setFotoLatar(biru);
        QTRY_COMPARE(latar.foto().size(), QSize(2560, 1920));

        s.hapusFotoLatar();
        QVERIFY(latar.foto().isNull());
        QVERIFY(!latar.memuatFoto());
        tungguDekode();
        QVERIFY(latar.foto().isNull());
    }

    // A background that goes while its photo is decoding takes nothing in afterwards.
    void latarPergiSaatMemuat()
    {
        const QString biru = _gambar(QStringLiteral("biru.jpg"), {3000, 2000}, Qt::blue);
        AppSettings s;
        auto latar = std::make_unique<LatarPastel>();
        latar->setSettings(&s);
        latar->show();
        s.setFotoLatar(biru);
        QVERIFY(latar->memuatFoto());
        latar.reset();
        tungguDekode();
    }
};

QTEST_MAIN(LatarTest)
#include "latar_test.moc"
