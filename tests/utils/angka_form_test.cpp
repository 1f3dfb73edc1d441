/*
 * Checks how nilaiIsian::angka reads a number typed with Indonesian separators, giving either text
 * with a decimal point or no value at all. Qt Test calls angka_data once to fill the table, then
 * runs angka once for each row.
 */
#include "utils/angka_form.h"

#include <QTest>

#include <optional>

using namespace lotwise;

// Makes the optional known to Qt's metatype system, through which the table stores and fetches its
// cells.
Q_DECLARE_METATYPE(std::optional<QString>)

class AngkaFormTest : public QObject {
    Q_OBJECT

private slots:
    void angka_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<std::optional<QString>>("hasil");
        const auto ya = [](const char *s) { return std::optional<QString>(QString::fromUtf8(s)); };
        // Holds no value and stands for refused text, which is not the same as the empty string
        // that blank input gives.
        const std::optional<QString> tolak;
        QTest::newRow("kosong") << "" << ya("");
        QTest::newRow("blank saja") << "   " << ya("");
        QTest::newRow("bulat") << " 11 " << ya("11");
        QTest::newRow("koma desimal") << "2,5" << ya("2.5");
        QTest::newRow("ribuan dan koma") << "1.250,5" << ya("1250.5");
        QTest::newRow("ribuan berderet") << "1.250.000" << ya("1250000");
        QTest::newRow("titik desimal") << "1.5" << ya("1.5");
        QTest::newRow("titik dua desimal") << "2.75" << ya("2.75");
        // One dot with exactly three digits after it groups thousands, so 1.250 becomes 1250. In
        // the next row four digits stand before the dot, which no grouping allows, so 1234.567
        // keeps it as a decimal point.
        QTest::newRow("titik di depan tiga angka") << "1.250" << ya("1250");
        QTest::newRow("titik di belakang angka panjang") << "1234.567" << ya("1234.567");
        QTest::newRow("koma di depan") << ",5" << ya("0.5");
        QTest::newRow("koma di belakang") << "5," << ya("5");
        QTest::newRow("tiga koma") << "1,2,3" << tolak;
        QTest::newRow("titik setelah koma") << "1,2.3" << tolak;
        QTest::newRow("kelompok ribuan salah") << "1.2.3" << tolak;
        QTest::newRow("ribuan pendek dengan koma") << "12.34,5" << tolak;
        QTest::newRow("persen") << "11%" << tolak;
        QTest::newRow("huruf") << "sebelas" << tolak;
        QTest::newRow("minus") << "-5" << tolak;
        QTest::newRow("titik saja") << "." << tolak;
        QTest::newRow("koma saja") << "," << tolak;
        QTest::newRow("blank di tengah") << "1 000" << tolak;
    }
    void angka()
    {
        QFETCH(QString, teks);
        QFETCH(std::optional<QString>, hasil);
        QCOMPARE(nilaiIsian::angka(teks), hasil);
    }
};

QTEST_GUILESS_MAIN(AngkaFormTest)
#include "angka_form_test.moc"
