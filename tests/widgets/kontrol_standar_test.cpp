// The themed drop-down as a user drives it: a pick in its list, the arrow keys and the wheel all
// announce the choice as the user's (activated), and a wheel turn without the focus is left to
// what lies behind it (a scrolled form) instead of changing the choice.
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "kombo_uji.h"
#include "tema_uji.h"
#include "widgets/kontrol_standar.h"
#include "widgets/motion.h"

using namespace lotwise;

class KontrolStandarTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { uji::terapkanTema(); }

    void pilihan_data()
    {
        QTest::addColumn<int>("cara");
        for (const uji::CaraPilih c : {uji::CaraPilih::mouse, uji::CaraPilih::keyboard, uji::CaraPilih::wheel})
            QTest::newRow(qPrintable(uji::namaCara(c))) << int(c);
    }
    void pilihan()
    {
        QFETCH(int, cara);
        QWidget jendela;
        jendela.resize(300, 200);
        auto *v = new QVBoxLayout(&jendela);
        auto *k = new KomboTema(&jendela);
        for (const char *s : {"A4", "F4", "A5", "Letter"})
            k->addItem(QString::fromLatin1(s));
        v->addWidget(k);
        v->addStretch(1);
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        QSignalSpy dipilih(k, &QComboBox::activated);

        // Without the focus the wheel is left to the widget behind and the choice stays.
        k->clearFocus();
        QVERIFY(!uji::gulir(k));
        QCOMPARE(k->currentIndex(), 0);
        QCOMPARE(dipilih.size(), 0);

        QVERIFY(uji::pilihKombo(k, 2, uji::CaraPilih(cara)));
        QVERIFY(!dipilih.isEmpty());
        QCOMPARE(dipilih.last().at(0).toInt(), 2);
    }
};

QTEST_MAIN(KontrolStandarTest)
#include "kontrol_standar_test.moc"
