/*
 * Checks a progress bar through its reported fraction and through the pixels it paints. A grab of
 * the bar in fixed colours is reduced to a count of filled columns, which tells length, the
 * smallest dot and the moving segment apart. Animation is expected only while the bar is visible.
 */
#include <QImage>
#include <QObject>
#include <QTest>

#include "theme.h"
#include "widgets/bilah_progres.h"

using namespace lotwise;

namespace {

// Pure blue and pure red, so a blended edge pixel equals neither.
const QColor kJalur(0, 0, 255);
const QColor kIsi(255, 0, 0);

// Fixed colours, so the painted parts can be told apart.
GayaBilahProgres gayaUji(int durasiMs = 0)
{
    GayaBilahProgres g;
    g.tinggi = 8;
    g.jalur = kJalur;
    g.isi = kIsi;
    g.durasiMs = durasiMs;
    g.durasiJalanMs = 200;
    return g;
}

// The columns of the bar's middle row painted fully in the fill colour.
int kolomIsi(BilahProgres &b)
{
    const QImage g = b.grab().toImage();
    int n = 0;
    for (int x = 0; x < g.width(); ++x)
        n += g.pixelColor(x, g.height() / 2) == kIsi;
    return n;
}

} // namespace

class BilahProgresTest : public QObject {
    Q_OBJECT

private slots:
    void nilaiDibatasi_data();
    void nilaiDibatasi();
    void panjangIsi_data();
    void panjangIsi();
    void bergerakHanyaSaatTampil();
    void takTentuBerjalanSaatTampil();
};

// Both the set and the shown fraction are expected at the limited value, since the bar is hidden
// and has no duration.
void BilahProgresTest::nilaiDibatasi_data()
{
    QTest::addColumn<double>("diberi");
    QTest::addColumn<double>("fraksi");
    QTest::newRow("below 0") << -0.5 << 0.0;
    QTest::newRow("inside") << 0.4 << 0.4;
    QTest::newRow("above 1") << 1.7 << 1.0;
}

void BilahProgresTest::nilaiDibatasi()
{
    QFETCH(double, diberi);
    QFETCH(double, fraksi);
    BilahProgres b(nullptr, gayaUji());
    b.setNilai(diberi);
    QCOMPARE(b.fraksi(), fraksi);
    QCOMPARE(b.fraksiTampil(), fraksi);
}

void BilahProgresTest::panjangIsi_data()
{
    QTest::addColumn<double>("fraksi");
    QTest::addColumn<int>("minimal");
    QTest::addColumn<int>("maksimal");
    // 200 px wide, 8 high: the antialiased ends leave a column or two short of the length.
    QTest::newRow("nothing at 0") << 0.0 << 0 << 0;
    // 0.001 of 200 px is 0.2 px, which is raised to the bar's height of 8, less the soft ends.
    QTest::newRow("a dot as wide as high") << 0.001 << 6 << 8;
    QTest::newRow("half") << 0.5 << 98 << 100;
    QTest::newRow("full") << 1.0 << 198 << 200;
}

void BilahProgresTest::panjangIsi()
{
    QFETCH(double, fraksi);
    QFETCH(int, minimal);
    QFETCH(int, maksimal);
    BilahProgres b(nullptr, gayaUji());
    b.resize(200, 8);
    b.setNilai(fraksi);
    const int n = kolomIsi(b);
    QVERIFY2(n >= minimal && n <= maksimal, qPrintable(QString::number(n)));
}

void BilahProgresTest::bergerakHanyaSaatTampil()
{
    BilahProgres b(nullptr, gayaUji(60));
    b.setNilai(0.5); // hidden: jumps
    QCOMPARE(b.fraksiTampil(), 0.5);
    b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b));
    b.setNilai(1.0);
    QCOMPARE(b.fraksi(), 1.0);
    // Read before the event loop runs again, so the 60 ms movement cannot have ended.
    QVERIFY(b.fraksiTampil() < 1.0);
    QTRY_COMPARE(b.fraksiTampil(), 1.0);

    // With duration 0 even a visible bar jumps.
    BilahProgres lompat(nullptr, gayaUji(0));
    lompat.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lompat));
    lompat.setNilai(0.7);
    QCOMPARE(lompat.fraksiTampil(), 0.7);
}

void BilahProgresTest::takTentuBerjalanSaatTampil()
{
    BilahProgres b(nullptr, gayaUji());
    b.resize(200, 8);
    // A full fraction first: if it were still painted in the undetermined state, about 200 columns
    // would be filled instead of at most 60.
    b.setNilai(1.0);
    b.setTakTentu(true);
    QVERIFY(!b.berjalan()); // not shown yet
    b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b));
    QVERIFY(b.berjalan());
    // The segment replaces the fraction: never the whole width.
    QVERIFY(kolomIsi(b) <= 60);
    // Hiding stops the movement and showing starts it again, with no new call to setTakTentu().
    b.hide();
    QVERIFY(!b.berjalan());
    b.show();
    QVERIFY(b.berjalan());
    b.setTakTentu(false);
    QVERIFY(!b.berjalan());
    // The fraction of 1.0 set at the start has survived and fills the bar again.
    QVERIFY(kolomIsi(b) >= 198);
}

QTEST_MAIN(BilahProgresTest)
#include "bilah_progres_test.moc"
