// The page title's actions: in one row at the right edge, a hidden action (the wide button of an
// action that narrow windows show as an icon) taking neither place nor gap, wherever it stands.
#include <QTest>

#include "shell/halaman.h"
#include "widgets/kontrol.h"

using namespace lotwise;

class JudulHalamanTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aksiTersembunyi_data()
    {
        QTest::addColumn<QList<bool>>("tampil");
        QTest::newRow("semua tampil") << QList<bool>{true, true};
        QTest::newRow("tersembunyi di akhir") << QList<bool>{true, true, false, false};
        QTest::newRow("tersembunyi di awal") << QList<bool>{false, false, true, true};
        QTest::newRow("berselang") << QList<bool>{true, false, true, false};
    }

    void aksiTersembunyi()
    {
        QFETCH(QList<bool>, tampil);
        QList<QWidget *> aksi;
        for (qsizetype i = 0; i < tampil.size(); ++i) {
            auto *a = new QWidget;
            a->setFixedSize(100, 36);
            aksi.append(a);
        }
        JudulHalaman j(QStringLiteral("Proyek"), QStringLiteral("Master data"), nullptr, aksi);
        j.setAksiSebaris(true);
        for (qsizetype i = 0; i < tampil.size(); ++i)
            aksi[i]->setVisible(tampil[i]);
        j.resize(900, j.heightForWidth(900));
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));

        QList<QWidget *> terlihat;
        for (qsizetype i = 0; i < tampil.size(); ++i)
            if (tampil[i])
                terlihat.append(aksi[i]);
        QCOMPARE(terlihat.last()->geometry().right(), j.width() - 1);
        for (qsizetype i = 1; i < terlihat.size(); ++i)
            QCOMPARE(terlihat[i]->x() - terlihat[i - 1]->geometry().right() - 1, 12);
        QCOMPARE(j.labelJudul()->parentWidget()->width(), 900 - int(terlihat.size()) * (100 + 12));
    }
};

QTEST_MAIN(JudulHalamanTest)
#include "judul_halaman_test.moc"
