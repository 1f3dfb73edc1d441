#include <QList>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

#include "theme.h"
#include "widgets/kartu.h"
#include "widgets/tata_kartu.h"

using namespace lotwise;

namespace {

// The card shadow's room: 24 left and right, 18 above, 30 below.
const QMargins kRuang = Bayangan::kartu().jangkauan();

// A card whose card is `tinggi` high (its widget adds the shadow room).
class KartuUji : public Kartu {
public:
    explicit KartuUji(int tinggi, const GayaKartu &st = GayaKartu::bawaan())
        : Kartu(nullptr, st)
        , _tinggi(tinggi)
    {
    }
    QSize sizeHint() const override
    {
        const QMargins m = contentsMargins();
        return {200 + m.left() + m.right(), _tinggi + m.top() + m.bottom()};
    }

private:
    int _tinggi;
};

// A card of fixed area: its card is 93600 / card width high.
class KartuLuas : public Kartu {
public:
    KartuLuas()
    {
        QSizePolicy sp = sizePolicy();
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int lebar) const override
    {
        const QMargins m = contentsMargins();
        const int kartu = std::max(1, lebar - m.left() - m.right());
        return 93600 / kartu + m.top() + m.bottom();
    }
    QSize sizeHint() const override { return {300, heightForWidth(300)}; }
};

// A widget without shadow room.
class Polos : public QWidget {
public:
    explicit Polos(int tinggi)
        : _tinggi(tinggi)
    {
    }
    QSize sizeHint() const override { return {100, _tinggi}; }

private:
    int _tinggi;
};

// A plain wrapper holding one card edge to edge (as the schedule's panels are).
QWidget *pembungkus(int tinggi)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new KartuUji(tinggi));
    return w;
}

// A layout in a window of the given width, built from a small plan: rows separated by '/',
// widgets by blanks; a widget is a letter, a height and an optional ":flex":
//   K card, H hidden card, N card without shadow, W wrapper of a card, F card of fixed area
//   (no height), P plain widget.
struct Meja {
    QWidget jendela;
    TataKartu *tata;
    QList<QWidget *> terlihat; // the widgets shown, in order

    Meja(const QString &denah, int lebar, std::optional<bool> sempit)
    {
        jendela.resize(lebar, 2000);
        tata = new TataKartu(&jendela);
        tata->setSempit(sempit);
        for (const QString &baris : denah.split(u'/')) {
            QList<QWidget *> anak;
            QList<int> flex;
            for (const QString &kata : baris.split(u' ', Qt::SkipEmptyParts)) {
                const QStringList bagian = kata.mid(1).split(u':');
                const int tinggi = bagian[0].toInt();
                flex << (bagian.size() > 1 ? bagian[1].toInt() : 1);
                QWidget *w = nullptr;
                switch (kata[0].unicode()) {
                case 'K':
                case 'H':
                    w = new KartuUji(tinggi);
                    break;
                case 'N': {
                    GayaKartu g;
                    g.bayangan = Bayangan::tanpa();
                    w = new KartuUji(tinggi, g);
                    break;
                }
                case 'W':
                    w = pembungkus(tinggi);
                    break;
                case 'F':
                    w = new KartuLuas;
                    break;
                default:
                    w = new Polos(tinggi);
                    break;
                }
                if (kata[0] == u'H')
                    w->hide();
                else
                    terlihat << w;
                anak << w;
            }
            tata->tambahBaris(anak, flex);
        }
        tata->activate();
        for (QWidget *w : jendela.findChildren<QWidget *>())
            if (w->layout())
                w->layout()->activate();
    }

    // What the user sees of a widget, in the window: its card, or the widget itself when it has
    // no shadow room.
    QRect tampak(QWidget *w) const
    {
        if (!qobject_cast<Kartu *>(w) && w->layout())
            w = w->layout()->itemAt(0)->widget();
        if (auto *k = qobject_cast<Kartu *>(w))
            return k->rectKartu().toRect().translated(k->mapTo(&jendela, QPoint()));
        return w->geometry();
    }
};

} // namespace

class TataKartuTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Layout 1000 wide: card edges from x 24 to 976 (952 wide), the first row's top at 18.
    void susun_data()
    {
        QTest::addColumn<QString>("denah");
        QTest::addColumn<bool>("sempit");
        QTest::addColumn<QList<QRect>>("harapan");
        QTest::addColumn<int>("tinggi");
        QTest::newRow("two cards stacked, 16 apart")
            << "K100/K60" << false << QList<QRect>{{24, 18, 952, 100}, {24, 134, 952, 60}} << 18 + 100 + 16 + 60 + 30;
        QTest::newRow("side by side, equal shares")
            << "K100 K60" << false << QList<QRect>{{24, 18, 468, 100}, {508, 18, 468, 60}} << 18 + 100 + 30;
        QTest::newRow("side by side, flex 2:1")
            << "K100:2 K60" << false << QList<QRect>{{24, 18, 624, 100}, {664, 18, 312, 60}} << 18 + 100 + 30;
        QTest::newRow("three in a row, flex 1:2:1")
            << "K10 K20:2 K30" << false << QList<QRect>{{24, 18, 230, 10}, {270, 18, 460, 20}, {746, 18, 230, 30}}
            << 18 + 30 + 30;
        QTest::newRow("plain row at the card edges")
            << "P50/K100" << false << QList<QRect>{{24, 18, 952, 50}, {24, 84, 952, 100}} << 18 + 50 + 16 + 100 + 30;
        QTest::newRow("plain widget beside a card")
            << "K100 P40" << false << QList<QRect>{{24, 18, 468, 100}, {508, 18, 468, 40}} << 18 + 100 + 30;
        QTest::newRow("card without shadow is plain")
            << "N50/K60" << false << QList<QRect>{{24, 18, 952, 50}, {24, 84, 952, 60}} << 18 + 50 + 16 + 60 + 30;
        QTest::newRow("wrapper of one card is a card")
            << "W100/K60" << false << QList<QRect>{{24, 18, 952, 100}, {24, 134, 952, 60}} << 18 + 100 + 16 + 60 + 30;
        QTest::newRow("hidden card takes no room")
            << "K100/H80/K60" << false << QList<QRect>{{24, 18, 952, 100}, {24, 134, 952, 60}}
            << 18 + 100 + 16 + 60 + 30;
        QTest::newRow("hidden neighbour leaves the full width")
            << "H80 K100" << false << QList<QRect>{{24, 18, 952, 100}} << 18 + 100 + 30;
        QTest::newRow("row of hidden cards takes no gap")
            << "K100/H50 H50/K60" << false << QList<QRect>{{24, 18, 952, 100}, {24, 134, 952, 60}}
            << 18 + 100 + 16 + 60 + 30;
        QTest::newRow("narrow: a row stacks at full width")
            << "K100 K60" << true << QList<QRect>{{24, 18, 952, 100}, {24, 134, 952, 60}} << 18 + 100 + 16 + 60 + 30;
        QTest::newRow("narrow: flex ignored, plain at the edges")
            << "K100:3 P40/K20" << true << QList<QRect>{{24, 18, 952, 100}, {24, 134, 952, 40}, {24, 190, 952, 20}}
            << 18 + 100 + 16 + 40 + 16 + 20 + 30;
        // 93600 / 952 = 98; 93600 / 468 = 200.
        QTest::newRow("height for width, full row")
            << "F/K60" << false << QList<QRect>{{24, 18, 952, 98}, {24, 132, 952, 60}} << 18 + 98 + 16 + 60 + 30;
        QTest::newRow("height for width, half row")
            << "F K60" << false << QList<QRect>{{24, 18, 468, 200}, {508, 18, 468, 60}} << 18 + 200 + 30;
        QTest::newRow("empty") << "" << false << QList<QRect>{} << kRuang.top() + kRuang.bottom();
    }
    void susun()
    {
        QFETCH(QString, denah);
        QFETCH(bool, sempit);
        QFETCH(QList<QRect>, harapan);
        QFETCH(int, tinggi);
        Meja m(denah, 1000, sempit);
        QCOMPARE(m.terlihat.size(), harapan.size());
        for (qsizetype i = 0; i < harapan.size(); ++i)
            QCOMPARE(m.tampak(m.terlihat[i]), harapan[i]);
        QCOMPARE(m.tata->heightForWidth(1000), tinggi);
        QCOMPARE(m.jendela.heightForWidth(1000), tinggi);
        // The shadows stay inside the layout.
        for (QWidget *w : std::as_const(m.terlihat))
            QVERIFY(m.jendela.rect().contains(w->geometry()));
    }

    void ukuran_data()
    {
        QTest::addColumn<bool>("sempit");
        QTest::addColumn<int>("lebar");
        // cards of 200 + 24 + 24 hint (200 of card) and 300 (252 of card)
        QTest::newRow("wide: side by side") << false << 24 + 200 + 16 + 252 + 24;
        QTest::newRow("narrow: the widest") << true << 24 + 252 + 24;
    }
    void ukuran()
    {
        QFETCH(bool, sempit);
        QFETCH(int, lebar);
        Meja m("K100 F", 1000, sempit);
        const QSize s = m.tata->sizeHint();
        QCOMPARE(s.width(), lebar);
        QCOMPARE(s.height(), m.tata->heightForWidth(lebar));
        QVERIFY(m.tata->hasHeightForWidth());
        // Nothing asks for a minimum: the minimum is just the shadows' room.
        QCOMPARE(m.tata->minimumSize(), QSize(kRuang.left() + kRuang.right() + (sempit ? 0 : 16),
                                              kRuang.top() + kRuang.bottom() + (sempit ? 16 : 0)));
    }

    // The minimum width lets every weighted share hold its widget's minimum.
    void minimum_data()
    {
        QTest::addColumn<bool>("sempit");
        QTest::addColumn<int>("lebar");
        // cards of at least 100 (weight 1) and 60 (weight 2): 100 × 3 / 1 is the widest need
        QTest::newRow("wide") << false << 24 + 300 + 16 + 24;
        QTest::newRow("narrow") << true << 24 + 100 + 24;
    }
    void minimum()
    {
        QFETCH(bool, sempit);
        QFETCH(int, lebar);
        Meja m("K100 K60:2", 1000, sempit);
        m.terlihat[0]->setMinimumWidth(100 + 48);
        m.terlihat[1]->setMinimumWidth(60 + 48);
        QCOMPARE(m.tata->minimumSize().width(), lebar);
        m.tata->setGeometry(QRect(0, 0, lebar, 500));
        for (QWidget *w : std::as_const(m.terlihat))
            QVERIFY(w->width() >= w->minimumWidth());
    }

    // Hiding, showing and deleting a widget later moves the others.
    void perubahan()
    {
        Meja m("K100/K60/K40", 1000, false);
        QPointer<QWidget> tengah = m.terlihat[1];
        QWidget *bawah = m.terlihat[2];
        QCOMPARE(m.tampak(bawah).top(), 18 + 100 + 16 + 60 + 16);
        tengah->hide();
        m.tata->activate();
        QCOMPARE(m.tampak(bawah).top(), 18 + 100 + 16);
        QCOMPARE(m.tata->heightForWidth(1000), 18 + 100 + 16 + 40 + 30);
        tengah->show();
        m.tata->activate();
        QCOMPARE(m.tampak(bawah).top(), 18 + 100 + 16 + 60 + 16);
        delete tengah;
        QCOMPARE(m.tata->count(), 2);
        m.tata->activate();
        QCOMPARE(m.tampak(bawah).top(), 18 + 100 + 16);
    }

    // Without a forced arrangement the window's width decides (Layar::sempit).
    void ikutJendela_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::addColumn<bool>("sempit");
        QTest::newRow("1280") << 1280 << false;
        QTest::newRow("600") << 600 << true;
    }
    void ikutJendela()
    {
        QFETCH(int, lebar);
        QFETCH(bool, sempit);
        Meja m("K100 K60", lebar, std::nullopt);
        QCOMPARE(m.tata->sempit(), sempit);
        const QRect a = m.tampak(m.terlihat[0]), b = m.tampak(m.terlihat[1]);
        if (sempit) {
            QCOMPARE(b.top(), a.bottom() + 1 + 16);
            QCOMPARE(b.width(), lebar - 48);
        } else {
            QCOMPARE(b.top(), a.top());
            QCOMPARE(b.left(), a.right() + 1 + 16);
        }
    }
};

QTEST_MAIN(TataKartuTest)
#include "tata_kartu_test.moc"
