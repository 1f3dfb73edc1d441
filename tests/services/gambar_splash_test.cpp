/*
 * Tests the splash picture cache at two levels: the byte form, written and read back in memory,
 * and the file kept in a configurable folder. A stored picture is bound to its key, pixel size and
 * pixel ratio, and a mismatch gives an empty result. The folder is shared state, so it is reset
 * after each test.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "services/gambar_splash.h"

using namespace lotwise;

namespace {

// Each pixel depends on its position, so shifted or swapped rows would show up in a comparison: at
// (35, 41) red is 35, green 41 and blue 1435 % 256 = 155. Alpha is 255 throughout, so
// premultiplying changes no colour.
QImage contoh(QSize ukuran, qreal rasio)
{
    QImage g(ukuran, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
            g.setPixel(x, y, qRgba(x % 256, y % 256, (x * y) % 256, 255));
    g.setDevicePixelRatio(rasio);
    return g;
}

} // namespace

class GambarSplashTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { gambar_splash::aturFolder({}); }

    // A picture comes back only for its own key, size and pixel ratio.
    void bacaHanyaUntukKunciDanUkurannya_data()
    {
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<QSize>("ukuran");
        QTest::addColumn<qreal>("rasio");
        QTest::addColumn<bool>("terbaca");
        // The size counts device pixels, as QImage does: 36 x 42 at ratio 1.5 covers 24 x 28
        // logical pixels.
        QTest::newRow("sama") << "a|b" << QSize(36, 42) << 1.5 << true;
        QTest::newRow("kunci lain") << "a|c" << QSize(36, 42) << 1.5 << false;
        // The asked key is the beginning of the stored one, so comparing only the characters asked
        // for would wrongly accept it.
        QTest::newRow("kunci awalan") << "a|" << QSize(36, 42) << 1.5 << false;
        QTest::newRow("lebar lain") << "a|b" << QSize(37, 42) << 1.5 << false;
        QTest::newRow("tinggi lain") << "a|b" << QSize(36, 41) << 1.5 << false;
        QTest::newRow("rasio lain") << "a|b" << QSize(36, 42) << 2.0 << false;
        QTest::newRow("ukuran nol") << "a|b" << QSize(0, 0) << 1.5 << false;
    }
    void bacaHanyaUntukKunciDanUkurannya()
    {
        QFETCH(QString, kunci);
        QFETCH(QSize, ukuran);
        QFETCH(qreal, rasio);
        QFETCH(bool, terbaca);
        const QImage asli = contoh(QSize(36, 42), 1.5);
        const QByteArray isi = gambar_splash::tulis(asli, QStringLiteral("a|b"));
        const std::optional<QImage> g = gambar_splash::baca(isi, kunci, ukuran, rasio);
        QCOMPARE(g.has_value(), terbaca);
        if (g) {
            QCOMPARE(*g, asli);
            // The ratio needs its own check, since QImage equality compares size, format and
            // pixels but not the device pixel ratio.
            QCOMPARE(g->devicePixelRatio(), 1.5);
        }
    }

    // A damaged or foreign file is refused without reading past its end; the sizes it claims are
    // never trusted.
    void berkasRusakDitolak_data()
    {
        // potong is the length to keep, with -1 for dropping just the last byte and 0x7fffffff for
        // keeping everything. ubahDi is the offset of the byte to overwrite, or -1 for none.
        QTest::addColumn<int>("potong");
        QTest::addColumn<int>("ubahDi");
        QTest::newRow("kosong") << 0 << -1;
        QTest::newRow("kepala saja") << 24 << -1;
        QTest::newRow("piksel terpotong") << -1 << -1;
        QTest::newRow("tanda lain") << 0x7fffffff << 0;
        QTest::newRow("panjang kunci besar") << 0x7fffffff << 11;
        QTest::newRow("lebar besar") << 0x7fffffff << 15;
    }
    void berkasRusakDitolak()
    {
        QFETCH(int, potong);
        QFETCH(int, ubahDi);
        QByteArray isi = gambar_splash::tulis(contoh(QSize(8, 8), 1), QStringLiteral("k"));
        if (potong == -1)
            isi.chop(1);
        else if (potong < isi.size())
            isi.truncate(potong);
        // Rows that overwrite a byte leave the file at full length, so the offset is always inside
        // the data.
        if (ubahDi >= 0)
            isi[ubahDi] = char(0x7f);
        // Key, size and ratio are the ones written, so only the damage can be the reason for the
        // refusal.
        QVERIFY(!gambar_splash::baca(isi, QStringLiteral("k"), QSize(8, 8), 1).has_value());
        // One byte more is not the file either.
        QVERIFY(!gambar_splash::baca(gambar_splash::tulis(contoh(QSize(8, 8), 1), QStringLiteral("k")) + 'x',
                                     QStringLiteral("k"), QSize(8, 8), 1)
                     .has_value());
    }

    // Kept in the folder and read back; without a folder nothing is kept.
    void simpanDanMuat()
    {
        // Relies on no folder being set at this point, which is why cleanup empties it.
        QVERIFY(!gambar_splash::simpan(contoh(QSize(4, 4), 1), QStringLiteral("k")));
        QVERIFY(!gambar_splash::muat(QStringLiteral("k"), QSize(4, 4), 1));
        QTemporaryDir dir;
        // Neither 'baru' nor 'cache' exists in the fresh temporary directory, so saving has to
        // create the whole path.
        gambar_splash::aturFolder(dir.filePath(QStringLiteral("baru/cache")));
        QVERIFY(gambar_splash::simpan(contoh(QSize(4, 4), 1), QStringLiteral("k")));
        QVERIFY(QFile::exists(gambar_splash::jalur()));
        QCOMPARE(gambar_splash::muat(QStringLiteral("k"), QSize(4, 4), 1).value(), contoh(QSize(4, 4), 1));
        // The file exists and is intact here; only the key differs, so a single saved picture
        // doesn't answer for other keys.
        QVERIFY(!gambar_splash::muat(QStringLiteral("lain"), QSize(4, 4), 1));
    }
};

QTEST_GUILESS_MAIN(GambarSplashTest)
#include "gambar_splash_test.moc"
