// The dialog frame: its scrolled body stays below the header, whatever the body's scroll.
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <QCoroTask>

#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

using namespace lotwise;

// A single data-driven case runs at two window widths, because the subtitle wraps differently at
// each and so moves the top edge of the scrolled body.
class KerangkaDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        uji::terapkanTema();
        // durasiMs() hands back a reference, so this one write holds for both rows of the case.
        DialogMotion::durasiMs() = 0;
    }

    void isiTerpotongDiBawahKepala_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::newRow("wide") << 900;
        QTest::newRow("narrow") << 420;
    }

    void isiTerpotongDiBawahKepala()
    {
        QFETCH(int, lebar);
        QWidget jendela;
        jendela.resize(lebar, 420);
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        QPointer<KerangkaDialog> kerangka;
        // The lambda captures nothing and takes its pointers as parameters: parameters are copied
        // into the coroutine's frame, while captures would die with the temporary closure at the
        // end of this statement, long before the dialog closes.
        QCoro::Task<void> tugas = [](QWidget *j, QPointer<KerangkaDialog> *keluar) -> QCoro::Task<void> {
            std::function<QWidget *(DialogMotion &)> bangun = [keluar](DialogMotion &d) -> QWidget * {
                auto *k = new KerangkaDialog(
                    QStringLiteral("Rincian Kontrak"),
                    QStringLiteral("PPJB/2026/0001 · Budi Santoso · Anggrek A-02 · sebuah subjudul yang cukup "
                                   "panjang sehingga terbungkus menjadi dua baris"),
                    nullptr, &d);
                auto *isi = new QWidget;
                auto *v = new QVBoxLayout(isi);
                for (int i = 0; i < 40; ++i)
                    v->addWidget(new QLabel(QStringLiteral("Baris isi ke-%1").arg(i + 1)));
                k->setIsi(isi);
                *keluar = k;
                return k;
            };
            // The builder has to run before the first suspension, since the frame pointer is
            // checked as soon as the call returns. The await then lasts until the dialog is
            // closed.
            QCoro::Task<std::optional<QVariant>> t = tampilDialog(j, std::move(bangun), true);
            co_await std::move(t);
        }(&jendela, &kerangka);
        QVERIFY(kerangka);
        auto *gulir = kerangka->findChild<QScrollArea *>(QStringLiteral("kerangka.gulir"));
        auto *sub = kerangka->findChild<QWidget *>(QStringLiteral("kerangka.subjudul"));
        QVERIFY(gulir && sub);
        uji::tenang();
        // Halfway down, rows lie both above and below the view, so a body that was not clipped
        // would reach up into the header.
        gulir->verticalScrollBar()->setValue(gulir->verticalScrollBar()->maximum() / 2);
        uji::tenang();
        const QString folder = uji::folderGambar();
        if (!folder.isEmpty())
            QVERIFY(jendela.grab().save(folder + QStringLiteral("/kerangka_gulir_%1.png").arg(lebar)));
        // The subtitle is shown whole, and the body's view starts a clear gap under it.
        QVERIFY(sub->height() >= sub->heightForWidth(sub->width()));
        const int bawahSub = sub->mapTo(kerangka, QPoint(0, sub->height())).y();
        QVERIFY2(gulir->geometry().top() >= bawahSub + 10,
                 qPrintable(QStringLiteral("%1 < %2").arg(gulir->geometry().top()).arg(bawahSub)));
        // The coroutine holds pointers to locals of this function, so it is brought to its end
        // before they go out of scope.
        kerangka->dialog()->tutup();
        QTRY_VERIFY(tugas.isReady());
    }
};

QTEST_MAIN(KerangkaDialogTest)
#include "kerangka_dialog_test.moc"
