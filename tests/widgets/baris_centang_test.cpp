/*
 * Checks a tick row that never changes its own state: a click only reports the wanted value, and
 * the owner sets it. The same steps run for the plain and the card style.
 */
#include <QTest>

#include "tema_uji.h"
#include "widgets/baris_centang.h"

using namespace lotwise;

class BarisCentangTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { uji::terapkanTema(); }

    // A tap anywhere on the row asks for the other state; the owner sets it. Disabled, it asks
    // nothing.
    void tekan_data()
    {
        QTest::addColumn<bool>("kartu");
        QTest::newRow("baris") << false;
        QTest::newRow("kartu") << true;
    }
    void tekan()
    {
        QFETCH(bool, kartu);
        QList<bool> diminta;
        BarisCentang b(
            QStringLiteral("Lembar Konsumen"), [&diminta](bool mau) { diminta.append(mau); }, nullptr,
            kartu ? GayaBarisCentang::kartu() : GayaBarisCentang::bawaan());
        b.setSubjudul(QStringLiteral("Ikut plafon"));
        b.resize(320, b.sizeHint().height());
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        // Near the right edge of the 320 px row; the next click is near the left edge.
        QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(300, b.height() / 2));
        QCOMPARE(diminta, QList<bool>{true});
        QVERIFY(!b.dicentang());
        b.setDicentang(true);
        QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, b.height() / 2));
        // The second request is false because the row is ticked by now. Two items also show that
        // setDicentang() itself asks nothing.
        QCOMPARE(diminta, QList<bool>({true, false}));
        b.setEnabled(false);
        QTest::mouseClick(&b, Qt::LeftButton);
        // A click from code is held back by the disabled state as well.
        b.klik();
        QCOMPARE(diminta.size(), 2);
        QCOMPARE(b.judul(), QStringLiteral("Lembar Konsumen"));
        // The plain style drops the subtitle.
        QCOMPARE(b.subjudul(), kartu ? QStringLiteral("Ikut plafon") : QString());
    }
};

QTEST_MAIN(BarisCentangTest)
#include "baris_centang_test.moc"
