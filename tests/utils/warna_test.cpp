/*
 * Checks row by row which typed texts warnaIsianHex turns into a colour and which it answers with
 * an empty optional.
 */
#include "utils/warna.h"

#include <QTest>

#include <optional>

using namespace lotwise;

// Registers the optional with Qt's meta-type system, so that a table column can hold it and QFETCH
// can read it.
Q_DECLARE_METATYPE(std::optional<QColor>)

class WarnaTest : public QObject {
    Q_OBJECT

private slots:
    // The colour field's rule: six hexadecimal digits, one leading "#" or none.
    void warnaIsianHex_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<std::optional<QColor>>("warna");
        const std::optional<QColor> tidak;
        // QColor reads the number as 0xRRGGBB and is opaque: red 0x3d (61), green and blue 0x1a
        // (26).
        QTest::newRow("pagar") << "#3d1a1a" << std::optional(QColor(0x3d1a1a));
        QTest::newRow("huruf besar") << "#1D4ED8" << std::optional(QColor(0x1d4ed8));
        QTest::newRow("tanpa pagar") << "1d4ed8" << std::optional(QColor(0x1d4ed8));
        QTest::newRow("spasi di tepi") << "  #0f766e " << std::optional(QColor(0x0f766e));
        // QColor's own parser takes "#fff" as white, so this row fails if the length check goes.
        QTest::newRow("tiga digit") << "#fff" << tidak;
        QTest::newRow("dua digit") << "#ff" << tidak;
        QTest::newRow("kosong") << "" << tidak;
        QTest::newRow("pagar di tengah") << "1d#4ed8" << tidak;
        QTest::newRow("dua pagar") << "##1d4ed8" << tidak;
        QTest::newRow("bukan hex") << "#1d4eg8" << tidak;
        QTest::newRow("tujuh digit") << "#1d4ed80" << tidak;
        QTest::newRow("tanda") << "+1d4ed8" << tidak;
        QTest::newRow("awalan 0x") << "0x1d4ed8" << tidak;
    }
    void warnaIsianHex()
    {
        QFETCH(QString, teks);
        QFETCH(std::optional<QColor>, warna);
        QCOMPARE(lotwise::warnaIsianHex(teks), warna);
    }
};

QTEST_MAIN(WarnaTest)
#include "warna_test.moc"
