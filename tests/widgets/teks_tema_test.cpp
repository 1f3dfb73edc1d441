// The themed text keeps its measures between layout passes; every change that moves them (the
// text, its runs, its style, the theme's fonts) is measured anew.
#include "theme.h"
#include "widgets/kontrol.h"

#include <QTest>

using namespace lotwise;

class TeksTemaTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ukuranMengikutiPerubahan()
    {
        GayaTeksTema g;
        g.ukuran = 13;
        g.barisMaks = 0;
        TeksTema t(QStringLiteral("Bayar"), g);
        const QSize pendek = t.sizeHint();
        const int satuBaris = t.heightForWidth(400);
        QCOMPARE(t.sizeHint(), pendek); // asked again: the same measure

        t.setTeks(QStringLiteral("Bayar uang muka pertama unit G-01 Permata Jingga"));
        QVERIFY(t.sizeHint().width() > pendek.width());
        // Wrapped at a narrow width it takes more lines; the wide width still one.
        QVERIFY(t.heightForWidth(80) > satuBaris);
        QCOMPARE(t.heightForWidth(400), satuBaris);

        t.setBagian({BagianTeks{QStringLiteral("Bayar"), &Tok::teks, std::nullopt}});
        QCOMPARE(t.sizeHint().width(), pendek.width());

        GayaTeksTema besar = g;
        besar.ukuran = 26;
        t.setGaya(besar);
        QVERIFY(t.sizeHint().width() > pendek.width());
        QVERIFY(t.heightForWidth(400) > satuBaris);
    }
};

QTEST_MAIN(TeksTemaTest)
#include "teks_tema_test.moc"
