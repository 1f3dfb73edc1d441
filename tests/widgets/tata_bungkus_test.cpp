#include <QList>
#include <QObject>
#include <QRect>
#include <QTest>
#include <QWidget>

#include <algorithm>

#include "widgets/tata_bungkus.h"

using namespace lotwise;

namespace {

// A widget of a fixed size hint.
class Kotak : public QWidget {
public:
    explicit Kotak(QSize ukuran)
        : _ukuran(ukuran)
    {
    }
    QSize sizeHint() const override { return _ukuran; }

private:
    QSize _ukuran;
};

// A wrapping row in a host widget, from a plan of blank-separated sizes "WxH"; a leading '-'
// makes that widget hidden.
struct Meja {
    QWidget induk;
    TataBungkus *tata;
    QList<QWidget *> anak;

    Meja(const QString &denah, int mendatar, int menurun)
    {
        tata = new TataBungkus(&induk, mendatar, menurun);
        for (QString kata : denah.split(u' ', Qt::SkipEmptyParts)) {
            const bool sembunyi = kata.startsWith(u'-');
            if (sembunyi)
                kata.remove(0, 1);
            const QStringList wh = kata.split(u'x');
            auto *w = new Kotak(QSize(wh[0].toInt(), wh[1].toInt()));
            tata->addWidget(w);
            if (sembunyi)
                w->hide();
            anak << w;
        }
    }

    void tataDi(int lebar)
    {
        induk.resize(lebar, 1000);
        tata->invalidate();
        tata->activate();
    }
};

} // namespace

class TataBungkusTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void susunan_data()
    {
        QTest::addColumn<QString>("denah");
        QTest::addColumn<int>("mendatar");
        QTest::addColumn<int>("menurun");
        QTest::addColumn<int>("lebar");
        QTest::addColumn<QList<QRect>>("tempat"); // of the shown widgets, in order
        QTest::addColumn<int>("tinggi");

        QTest::newRow("satu baris") << "60x20 50x30 70x20" << 8 << 8 << 200
                                    << QList<QRect>{{0, 0, 60, 20}, {68, 0, 50, 30}, {126, 0, 70, 20}} << 30;
        QTest::newRow("pas selebar baris") << "60x20 50x30 70x20" << 8 << 8 << 196
                                           << QList<QRect>{{0, 0, 60, 20}, {68, 0, 50, 30}, {126, 0, 70, 20}} << 30;
        // The third no longer fits: a new line below the highest of the first.
        QTest::newRow("membungkus") << "60x20 50x30 70x20" << 8 << 8 << 195
                                    << QList<QRect>{{0, 0, 60, 20}, {68, 0, 50, 30}, {0, 38, 70, 20}} << 58;
        QTest::newRow("jarak sendiri-sendiri") << "50x20 50x20 50x20" << 4 << 12 << 110
                                               << QList<QRect>{{0, 0, 50, 20}, {54, 0, 50, 20}, {0, 32, 50, 20}} << 52;
        // The hidden one takes neither width nor height.
        QTest::newRow("yang tersembunyi dilewati")
            << "60x20 -50x40 70x20" << 8 << 8 << 140 << QList<QRect>{{0, 0, 60, 20}, {68, 0, 70, 20}} << 20;
        // Wider than the row: a line of its own, cut to the width.
        QTest::newRow("lebih lebar dari baris")
            << "40x20 150x25 30x20" << 8 << 8 << 100 << QList<QRect>{{0, 0, 40, 20}, {0, 28, 100, 25}, {0, 61, 30, 20}}
            << 81;
        QTest::newRow("kosong") << "" << 8 << 8 << 100 << QList<QRect>{} << 0;
        QTest::newRow("semua tersembunyi") << "-40x20 -30x20" << 8 << 8 << 100 << QList<QRect>{} << 0;
    }

    void susunan()
    {
        QFETCH(QString, denah);
        QFETCH(int, mendatar);
        QFETCH(int, menurun);
        QFETCH(int, lebar);
        QFETCH(QList<QRect>, tempat);
        QFETCH(int, tinggi);

        Meja m(denah, mendatar, menurun);
        m.tataDi(lebar);
        QList<QRect> hasil;
        int bawah = 0;
        for (QWidget *w : std::as_const(m.anak)) {
            if (w->isHidden())
                continue;
            hasil << w->geometry();
            bawah = std::max(bawah, w->geometry().bottom() + 1);
        }
        QCOMPARE(hasil, tempat);
        // The height for the width is the one the placed widgets take, for the host too.
        QCOMPARE(m.tata->heightForWidth(lebar), tinggi);
        QCOMPARE(bawah, tinggi);
        QCOMPARE(m.induk.heightForWidth(lebar), tinggi);

        // The size hint is every shown widget on one line, and holds them there.
        int jumlah = 0, tinggiSatu = 0, n = 0;
        for (QWidget *w : std::as_const(m.anak)) {
            if (w->isHidden())
                continue;
            jumlah += w->sizeHint().width();
            tinggiSatu = std::max(tinggiSatu, w->sizeHint().height());
            ++n;
        }
        const QSize petunjuk = m.tata->sizeHint();
        QCOMPARE(petunjuk, QSize(n == 0 ? 0 : jumlah + (n - 1) * mendatar, tinggiSatu));
        QCOMPARE(m.tata->heightForWidth(petunjuk.width()), petunjuk.height());
        QCOMPARE(m.tata->minimumSize(), QSize(0, 0));
    }

    // Centred, each line is moved by half the room left at its end; the height is unchanged.
    void tengah()
    {
        Meja m(QStringLiteral("60x20 50x30 70x20"), 8, 8);
        m.tata->setTengah(true);
        m.tataDi(195);
        // First line 118 wide in 195 (77 left over), the second 70 (125 left over).
        QCOMPARE(m.anak[0]->geometry(), QRect(38, 0, 60, 20));
        QCOMPARE(m.anak[1]->geometry(), QRect(106, 0, 50, 30));
        QCOMPARE(m.anak[2]->geometry(), QRect(62, 38, 70, 20));
        QCOMPARE(m.tata->heightForWidth(195), 58);
    }

    // Hiding a widget of a shown row lays the row out again without it.
    void menyembunyikanMenataUlang()
    {
        Meja m(QStringLiteral("60x20 50x30 70x20"), 8, 8);
        m.induk.resize(190, 200);
        m.induk.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m.induk));
        QCOMPARE(m.anak[2]->geometry(), QRect(0, 38, 70, 20));
        m.anak[1]->hide();
        QTRY_COMPARE(m.anak[2]->geometry(), QRect(68, 0, 70, 20));
        QCOMPARE(m.induk.heightForWidth(190), 20);
        m.anak[1]->show();
        QTRY_COMPARE(m.anak[2]->geometry(), QRect(0, 38, 70, 20));
    }
};

QTEST_MAIN(TataBungkusTest)
#include "tata_bungkus_test.moc"
