/*
 * Drives the caption buttons and the drag area with simulated mouse input and reads back the
 * window state, tooltips, icons and colours. Nearly every case builds its own frameless window
 * holding both widgets, so no maximised, hidden or hovered state passes from one case to the next.
 * Cases that click first wait until the window is exposed. State is mostly read straight after the
 * input, which requires the widgets to react while the event is handled; the fading background is
 * polled instead.
 */
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "shell/window_controls.h"
#include "theme.h"

using namespace lotwise;

namespace {

// A frameless window with a drag area holding a title and the caption buttons.
struct JendelaUji {
    // Held by value, while the pointers below are plain references into its widget tree. They are
    // valid as long as this struct lives and must not be deleted by a test.
    QWidget jendela;
    WindowDragArea *seret = nullptr;
    WindowButtons *tombol = nullptr;
    QLabel *judul = nullptr;
    QPushButton *aksi = nullptr;

    explicit JendelaUji(bool maksimal = true)
    {
        jendela.setWindowFlag(Qt::FramelessWindowHint);
        auto *isi = new QWidget;
        auto *baris = new QHBoxLayout(isi);
        judul = new QLabel(QStringLiteral("Judul"));
        aksi = new QPushButton(QStringLiteral("Aksi"));
        baris->addWidget(judul);
        baris->addWidget(aksi);
        // Keeps the room between the action button and the caption buttons empty. Tests press the
        // drag area there, at x = 300 of the 640 pixel wide window.
        baris->addStretch(1);
        // The colour is passed as a pointer to a theme member here; the constructor also takes a
        // plain colour, as tombolDanTooltip uses it.
        tombol = new WindowButtons(&Tok::teksSekunder, 44, maksimal);
        baris->addWidget(tombol);
        seret = new WindowDragArea(isi);
        auto *kolom = new QVBoxLayout(&jendela);
        kolom->setContentsMargins(0, 0, 0, 0);
        kolom->addWidget(seret);
        kolom->addStretch(1);
        jendela.resize(640, 400);
    }

    // Returns the result instead of checking it, because QVERIFY leaves just the function it
    // stands in: the calling test has to check it to stop.
    bool tampil()
    {
        jendela.show();
        return QTest::qWaitForWindowExposed(&jendela);
    }
};

// Sends the enter event straight to the widget, so hover does not depend on where the real pointer
// is. sendEvent delivers before it returns, so the event can live on the stack and the result can
// be checked on the next line.
void masuk(QWidget *w)
{
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(w, &e);
}

void keluar(QWidget *w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

} // namespace

class WindowControlsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first case, so the fonts are loaded before a widget is laid out.
    void initTestCase() { muatFont(); }

    void tombolDanTooltip_data()
    {
        QTest::addColumn<bool>("maksimal");
        QTest::addColumn<QStringList>("tooltip");
        QTest::newRow("with maximise") << true
                                       << QStringList{QStringLiteral("Minimize"), QStringLiteral("Maximize"),
                                                      QStringLiteral("Tutup")};
        QTest::newRow("without maximise") << false << QStringList{QStringLiteral("Minimize"), QStringLiteral("Tutup")};
    }

    void tombolDanTooltip()
    {
        QFETCH(bool, maksimal);
        QFETCH(QStringList, tooltip);
        WindowButtons w(alfa(Qt::white, 0.7), 36, maksimal);
        // findChildren lists direct children in the order they were added, so comparing the
        // collected tooltips also checks the order of the buttons.
        const QList<CaptionButton *> tombol = w.findChildren<CaptionButton *>();
        QStringList dapat;
        for (CaptionButton *b : tombol) {
            dapat << b->toolTip();
            QCOMPARE(b->size(), QSize(46, 36));
        }
        QCOMPARE(dapat, tooltip);
        // The hint is the buttons side by side without gaps: 46 * 3 = 138 wide with maximise, 46 *
        // 2 = 92 without.
        QCOMPARE(w.sizeHint(), QSize(46 * int(tooltip.size()), 36));
        QCOMPARE(w.tombolMaksimal() != nullptr, maksimal);
        QCOMPARE(w.tombolMinimize()->isi().ikon, QStringLiteral("remove"));
        QCOMPARE(w.tombolTutup()->isi().ikon, QStringLiteral("close"));
        QCOMPARE(w.tombolTutup()->warnaIkon(), alfa(Qt::white, 0.7));
    }

    void maksimalkanDanPulihkan()
    {
        JendelaUji u;
        QVERIFY(u.tampil());
        CaptionButton *maks = u.tombol->tombolMaksimal();
        QCOMPARE(maks->toolTip(), QStringLiteral("Maximize"));
        QCOMPARE(maks->isi().ikon, QStringLiteral("crop_square"));

        // Nothing waits between the click and the checks, so flag, tooltip and icon must have
        // followed the window by the time the click returns.
        QTest::mouseClick(maks, Qt::LeftButton);
        QVERIFY(u.jendela.isMaximized());
        QVERIFY(u.tombol->jendelaMaksimal());
        QCOMPARE(maks->toolTip(), QStringLiteral("Restore"));
        QCOMPARE(maks->isi().ikon, QStringLiteral("filter_none"));
        QCOMPARE(maks->isi().ukuranIkon, 13.0);

        QTest::mouseClick(maks, Qt::LeftButton);
        QVERIFY(!u.jendela.isMaximized());
        QCOMPARE(maks->toolTip(), QStringLiteral("Maximize"));

        // A press that ends outside the button is no click.
        QTest::mousePress(maks, Qt::LeftButton);
        // x = 200 lies outside the 46 pixel wide button, so the release must not toggle the
        // window.
        QTest::mouseRelease(maks, Qt::LeftButton, {}, QPoint(200, 10));
        QVERIFY(!u.jendela.isMaximized());
    }

    void bendera_mengikutiJendela()
    {
        JendelaUji u;
        u.jendela.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&u.jendela));
        // Maximised before the buttons appeared: they ask at once.
        QVERIFY(u.tombol->jendelaMaksimal());
        QCOMPARE(u.tombol->tombolMaksimal()->toolTip(), QStringLiteral("Restore"));

        u.jendela.showNormal();
        QVERIFY(!u.tombol->jendelaMaksimal());

        // Hidden buttons stop listening, and ask again when they come back.
        u.tombol->hide();
        // The window changes while the buttons are hidden, so the flag keeps its last value,
        // false, although the window is maximised.
        u.jendela.showMaximized();
        QVERIFY(!u.tombol->jendelaMaksimal());
        u.tombol->show();
        QVERIFY(u.tombol->jendelaMaksimal());

        // Each WindowButtons keeps its own flag.
        WindowButtons lain;
        // The buttons of u report true at this point, so a flag shared between instances would
        // show up here as true.
        QVERIFY(!lain.jendelaMaksimal());
    }

    void minimalkanDanTutup()
    {
        JendelaUji u;
        QVERIFY(u.tampil());
        QTest::mouseClick(u.tombol->tombolMinimize(), Qt::LeftButton);
        QVERIFY(u.jendela.isMinimized());
        u.jendela.showNormal();
        // The restored window must be exposed again before the next click can be relied on.
        QVERIFY(QTest::qWaitForWindowExposed(&u.jendela));
        QTest::mouseClick(u.tombol->tombolTutup(), Qt::LeftButton);
        // Closing hides the window but does not destroy it, as it is a member of u, so it can
        // still be asked.
        QVERIFY(!u.jendela.isVisible());
    }

    void hover_data()
    {
        // The object name of the button, by which hover() finds it in the window.
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QColor>("latar");
        QTest::addColumn<QColor>("ikon");
        // Read from the active theme when the rows are built; the window in hover() takes its icon
        // colour from the same theme member.
        const QColor warna = Tok::aktif().teksSekunder;
        QTest::newRow("close turns red with a white cross")
            << "tombolTutup" << QColor::fromRgba(0xFFE81123) << QColor(Qt::white);
        QTest::newRow("minimise gets a tint of its colour") << "tombolMinimize" << alfa(warna, 0.12) << warna;
        QTest::newRow("maximise gets a tint of its colour") << "tombolMaksimal" << alfa(warna, 0.12) << warna;
    }

    void hover()
    {
        QFETCH(QString, nama);
        QFETCH(QColor, latar);
        QFETCH(QColor, ikon);
        JendelaUji u;
        QVERIFY(u.tampil());
        auto *b = u.jendela.findChild<CaptionButton *>(nama);
        QVERIFY(b);
        // Just the alpha is compared at rest, since a fully transparent colour looks the same
        // whatever its red, green and blue are.
        QCOMPARE(b->latar().alpha(), 0);
        masuk(b);
        QVERIFY(b->hover());
        // The icon colour switches at once, unlike the background, so it is compared without
        // waiting.
        QCOMPARE(b->warnaIkon(), ikon);
        // The background fades in over 120 ms.
        QTRY_COMPARE_WITH_TIMEOUT(b->latar(), latar, 1000);
        keluar(b);
        QVERIFY(!b->hover());
        QCOMPARE(b->warnaIkon(), Tok::aktif().teksSekunder);
        QTRY_COMPARE_WITH_TIMEOUT(b->latar().alpha(), 0, 1000);
    }

    void klikDuaKaliMemaksimalkan()
    {
        JendelaUji u;
        QVERIFY(u.tampil());
        // On empty space of the drag area, and on a label that does not take clicks.
        QTest::mouseDClick(u.seret, Qt::LeftButton, {}, QPoint(300, 10));
        QVERIFY(u.jendela.isMaximized());
        QCOMPARE(u.tombol->tombolMaksimal()->toolTip(), QStringLiteral("Restore"));
        // A plain QLabel ignores mouse events, so Qt passes the double click on to its parents
        // until the drag area gets it. The window is maximised by now, so this second double click
        // restores it.
        QTest::mouseDClick(u.judul, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!u.jendela.isMaximized());
        QCOMPARE(u.tombol->tombolMaksimal()->toolTip(), QStringLiteral("Maximize"));
    }

    void seretMemindahkanJendela()
    {
        JendelaUji u;
        QVERIFY(u.tampil());
        QSignalSpy geser(u.seret, &WindowDragArea::geserDimulai);

        // A click without movement is no drag.
        QTest::mouseClick(u.seret, Qt::LeftButton, {}, QPoint(300, 10));
        QCOMPARE(geser.count(), 0);

        QTest::mousePress(u.judul, Qt::LeftButton, {}, QPoint(2, 2));
        // From (2, 2) to (40, 30) is 38 + 28 = 66 pixels in Manhattan length, well past Qt's
        // default drag distance of 10, so one move is enough to start the drag.
        QTest::mouseMove(u.judul, QPoint(40, 30));
        QCOMPARE(geser.count(), 1);
        QTest::mouseRelease(u.judul, Qt::LeftButton, {}, QPoint(40, 30));

        // A button inside keeps its clicks and starts no drag.
        QSignalSpy diklik(u.aksi, &QPushButton::clicked);
        QTest::mouseClick(u.aksi, Qt::LeftButton);
        QCOMPARE(diklik.count(), 1);
        // Still the one drag from the label above: the push button accepts the press, so it does
        // not travel up to the drag area.
        QCOMPARE(geser.count(), 1);
    }
};

QTEST_MAIN(WindowControlsTest)
#include "window_controls_test.moc"
