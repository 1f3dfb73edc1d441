/*
 * Exercises the form widgets on real windows through Qt Test: builds a part, drives it by mouse
 * events or direct calls, then compares its getters, geometry and callback results. Slots ending
 * in _data supply the table rows that the slot of the same stem fetches by column name. A
 * recurring contract runs through the interactive parts: a tap only reports through the callback,
 * and the shown value changes when the caller sets it. Layout tests pick widths on both sides of a
 * breakpoint and poll where the result may arrive after an event loop turn. The last slot writes
 * pictures instead of comparing, and is skipped when no output folder is configured.
 */
#include <QCalendarWidget>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QObject>
#include <QTest>
#include <QVBoxLayout>

#include "gerak_uji.h"
#include "tema_uji.h"
#include "theme.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"

using namespace lotwise;

namespace {

// A top-level window of the given width holding one part.
struct Jendela {
    // Parts made with new and parented to &j.w, directly or through a layout, are deleted with
    // this window when the Jendela leaves scope. The tests therefore delete nothing by hand, and
    // pointers to such parts are valid only as long as the Jendela.
    QWidget w;
    explicit Jendela(int lebar) { w.resize(lebar, 600); }
};

// Takes alpha last, as QColor does. The eight-digit text form puts it first, so "#80102030" is
// written here as rgba(0x10, 0x20, 0x30, 0x80).
QColor rgba(int r, int g, int b, int a)
{
    return QColor(r, g, b, a);
}

} // namespace

// Qt Test runs the private slots in declaration order. The tests keep no members, so results do
// not leak through this object, but the theme is shared by the whole process: gambar() switches it
// and stands last, after the slots that compare colours. A QFETCH must name a column with the same
// type as its addColumn, otherwise the run aborts.
class FormPartsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void warnaHex_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QColor>("hasil");
        // Must equal the fallback that warnaHex() passes as its second argument. The last two rows
        // expect exactly that colour back, for unusable text as well as for empty text.
        const QColor cadangan(1, 2, 3);
        QTest::newRow("six digits after #") << QStringLiteral("#1E88E5") << rgba(0x1E, 0x88, 0xE5, 255);
        QTest::newRow("six digits, no #") << QStringLiteral("ff0000") << rgba(255, 0, 0, 255);
        QTest::newRow("eight digits: alpha first") << QStringLiteral("#80102030") << rgba(0x10, 0x20, 0x30, 0x80);
        QTest::newRow("not hexadecimal") << QStringLiteral("#zzzzzz") << cadangan;
        QTest::newRow("empty") << QString() << cadangan;
    }
    void warnaHex()
    {
        QFETCH(QString, teks);
        QFETCH(QColor, hasil);
        // The lotwise:: qualifier is needed despite the using directive: inside the class the
        // plain name finds this slot first and hides the free function.
        QCOMPARE(lotwise::warnaHex(teks, QColor(1, 2, 3)), hasil);
    }

    void infoTile_data()
    {
        QTest::addColumn<QString>("nilai");
        QTest::addColumn<QString>("tampil");
        // An empty value must still put something visible on the tile, so the expected text is a
        // dash and not an empty string.
        QTest::newRow("empty shows dash") << QString() << QStringLiteral("–");
        QTest::newRow("value") << QStringLiteral("A-12") << QStringLiteral("A-12");
    }
    // A busy button takes no clicks and turns a spinner where its icon was; afterwards it acts again.
    void tombolSibuk()
    {
        int klik = 0;
        Tombol t(
            QStringLiteral("Cetak SPR"), [&] { ++klik; }, nullptr, GayaTombol::tonal(), QStringLiteral("print"));
        // There is no layout to size the button, so it takes its own hint. The position check on
        // the spinner below depends on this width.
        t.resize(t.sizeHint());
        t.show();
        t.setSibuk(true);
        QVERIFY(t.sibuk() && !t.isEnabled());
        auto *putar = t.findChild<IndikatorPutar *>();
        // isVisible() is true only if the parent is shown too, which is why t.show() comes before
        // the button is made busy.
        QVERIFY(putar && putar->isVisible());
        // The icon sits at the start of the button, so a spinner whose left edge is in the first
        // third has taken its place and not that of the label.
        QVERIFY(putar->geometry().left() < t.width() / 3);
        // Calls klik() directly, since Qt already withholds mouse clicks from a disabled widget.
        // This proves that the method itself refuses while busy.
        t.klik();
        QCOMPARE(klik, 0);
        t.setSibuk(false);
        // No events run between setSibuk(false) and this search, so the spinner must leave the
        // button's children at once. One that is merely scheduled with deleteLater() would still
        // be found here.
        QVERIFY(!t.findChild<IndikatorPutar *>() && t.isEnabled());
        t.klik();
        QCOMPARE(klik, 1);
    }

    void infoTile()
    {
        QFETCH(QString, nilai);
        QFETCH(QString, tampil);
        InfoTile t(QStringLiteral("Blok"), nilai);
        QCOMPARE(t.nilaiTampil(), tampil);
    }

    void summaryRowShowsRupiahAndCounts()
    {
        Jendela j(900);
        auto *s = new SummaryRow(QStringLiteral("Total"), 1500000, true, std::nullopt, &j.w);
        j.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j.w));
        QCOMPARE(s->angka()->teks(), QStringLiteral("Rp 1.500.000"));
        s->setJumlah(2000);
        // The stored amount must change at once, while the text is polled below because the label
        // may reach the new figure later. Code that needs the amount should read jumlah(), not the
        // label.
        QCOMPARE(s->jumlah(), 2000);
        QTRY_COMPARE(s->angka()->teks(), QStringLiteral("Rp 2.000"));
    }

    void pillColourDefaultsToAccentText()
    {
        Pill a(QStringLiteral("Rumah"));
        QCOMPARE(a.warna(), Tok::aktif().aksenTeks);
        // A colour given by the caller wins over the default. Here it is a fixed QColor, so it
        // does not follow the theme as the default above does.
        Pill b(QStringLiteral("Ruko"), WarnaTema(QColor(Qt::red)));
        QCOMPARE(b.warna(), QColor(Qt::red));
        QVERIFY(a.sizeHint().width() > 20);
    }

    void panelSpacing_data()
    {
        QTest::addColumn<int>("lebar");
        // ruang is the spacing asked for and aktif the one in effect. In a 500 wide window 22
        // becomes 16, but 14 stays 14, so narrowing does not raise a smaller value to 16. At 1000
        // both 22 and 30 pass through unchanged.
        QTest::addColumn<int>("ruang");
        QTest::addColumn<int>("aktif");
        QTest::newRow("wide default") << 1000 << 22 << 22;
        QTest::newRow("narrow default shrinks") << 500 << 22 << 16;
        QTest::newRow("narrow keeps 14") << 500 << 14 << 14;
        QTest::newRow("wide keeps 30") << 1000 << 30 << 30;
    }
    void panelSpacing()
    {
        QFETCH(int, lebar);
        QFETCH(int, ruang);
        QFETCH(int, aktif);
        Jendela j(lebar);
        IsiPanel isi;
        isi.judul = QStringLiteral("Data unit");
        isi.ruang = ruang;
        isi.anak = {new QLabel(QStringLiteral("x"))};
        auto *p = new Panel(isi, &j.w);
        // The panel is 20 narrower than its window, 980 or 480, so panel and window are narrow or
        // wide together in these rows.
        p->resize(lebar - 20, 200);
        j.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j.w));
        QCOMPARE(p->ruangAktif(), aktif);
        // A title was set in isi, so the panel must have built a header.
        QVERIFY(p->kepala() != nullptr);
    }

    void barisFormStacksWhenNarrow_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::addColumn<bool>("bertumpuk");
        QTest::newRow("wide") << 1000 << false;
        QTest::newRow("narrow") << 600 << true;
    }
    void barisFormStacksWhenNarrow()
    {
        QFETCH(int, lebar);
        QFETCH(bool, bertumpuk);
        Jendela j(lebar);
        auto *a = new QLabel(QStringLiteral("a"));
        auto *b = new QLabel(QStringLiteral("b"));
        // One weight for two fields is deliberate: the wide row checks that the shorter list is
        // accepted and filled up.
        auto *baris = new BarisForm({a, b}, {2}, &j.w);
        baris->setGeometry(0, 0, lebar, 200);
        j.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j.w));
        QCOMPARE(baris->bertumpuk(), bertumpuk);
        if (bertumpuk) {
            QVERIFY(b->y() > a->y());
            // Weights count only side by side. Once stacked, both fields get the same width in
            // spite of the 2.
            QCOMPARE(a->width(), b->width());
        } else {
            QCOMPARE(a->y(), b->y());
            // weights 2 and 1 (the missing weight reads as 1)
            QVERIFY(std::abs(a->width() - 2 * b->width()) <= 2);
        }
    }

    void chipPilTapsAlsoWhenSelected()
    {
        int ketuk = 0;
        ChipPil c(
            QStringLiteral("Semua"), true, [&] { ++ketuk; }, QStringLiteral("12"), {}, true);
        c.resize(c.sizeHint());
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        QTest::mouseClick(&c, Qt::LeftButton, {}, c.rect().center());
        QCOMPARE(ketuk, 1);
        // The tap was counted but did not switch the chip off, so a chip that is already selected
        // still reports and leaves the decision to the caller.
        QVERIFY(c.dipilih());
        // the chip shows what it is given; selection is the caller's
        c.setDipilih(false);
        QVERIFY(!c.dipilih());
        // The second tap lands on an unselected chip. Together with the first it shows that both
        // states report, hence a count of 2.
        QTest::mouseClick(&c, Qt::LeftButton, {}, c.rect().center());
        QCOMPARE(ketuk, 2);
    }

    void segmenPilReportsTappedSegment()
    {
        QStringList dapat;
        SegmenPil s({QStringLiteral("Harian"), QStringLiteral("Mingguan"), QStringLiteral("Bulanan")},
                    QStringLiteral("Mingguan"), [&](const QString &v) { dapat << v; });
        s.resize(s.sizeHint());
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        // Taps index 2, then index 1. As the first tap does not move the selection, the second
        // hits the segment that is already selected, and it must be reported as well.
        QTest::mouseClick(&s, Qt::LeftButton, {}, s.rectSegmen(2).center().toPoint());
        QTest::mouseClick(&s, Qt::LeftButton, {}, s.rectSegmen(1).center().toPoint());
        // The extra parentheses keep the comma inside the braces from splitting the macro
        // argument.
        QCOMPARE(dapat, (QStringList{QStringLiteral("Bulanan"), QStringLiteral("Mingguan")}));
        // the caller's value is shown, not the tapped one
        QCOMPARE(s.nilai(), QStringLiteral("Mingguan"));
    }

    void segmenPilScrollsWhenTooNarrow()
    {
        QStringList dapat;
        SegmenPil s({QStringLiteral("Satu panjang"), QStringLiteral("Dua panjang"), QStringLiteral("Tiga panjang")},
                    QStringLiteral("Satu panjang"), [&](const QString &v) { dapat << v; });
        // Half the natural width guarantees that the segments cannot fit, which is the
        // precondition for scrolling. The check on the right edge of segment 2 confirms it before
        // the drag starts.
        s.resize(s.lebarAlami() / 2, s.sizeHint().height());
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QVERIFY(s.rectSegmen(2).right() > s.width());
        QPoint a(s.width() - 10, s.height() / 2);
        QTest::mousePress(&s, Qt::LeftButton, {}, a);
        // Built by hand so that the held button is explicit: a move has no button of its own
        // (NoButton) but carries LeftButton in the pressed set. Without that the widget could not
        // tell a drag from plain hovering.
        QMouseEvent gerak(QEvent::MouseMove, QPointF(10, s.height() / 2), s.mapToGlobal(QPointF(10, s.height() / 2)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent() delivers before it returns, so the drag has been handled when the release
        // arrives.
        QCoreApplication::sendEvent(&s, &gerak);
        QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(10, s.height() / 2));
        QVERIFY(s.geser() > 0);
        QVERIFY(dapat.isEmpty()); // a drag is not a tap
        // rectSegmen() includes the scroll offset: after a drag to the left the first segment
        // starts left of the widget. Hit tests and painting can thus use the same rectangles.
        QVERIFY(s.rectSegmen(0).x() < 0);
    }

    void pickerFieldDisabledWithoutTap()
    {
        // No tap callback is passed, and a field that cannot open anything must disable itself.
        PickerField f(QStringLiteral("Unit"), std::nullopt, QStringLiteral("Pilih unit"), QStringLiteral("home"));
        QVERIFY(!f.isEnabled());
    }

    void pickerFieldErrorClearsAfterPick()
    {
        std::optional<QString> nilai;
        // The callback has to reach the field it is being passed to, so it goes through this
        // pointer. It is null until set right after construction, and no tap may happen before
        // that.
        PickerField *fp = nullptr;
        PickerField f(
            QStringLiteral("Unit"), std::nullopt, QStringLiteral("Pilih unit"), QStringLiteral("home"),
            [&]() -> QCoro::Task<void> {
                // Set before setNilai(), because the validator reads this variable and not the
                // field. If the field checks again from within setNilai(), it must already see the
                // choice.
                nilai = QStringLiteral("A-1");
                fp->setNilai(nilai);
                // Makes the lambda a coroutine. Without a co_return or co_await in its body it
                // would be an ordinary function that returns no Task.
                co_return;
            },
            [&]() -> std::optional<QString> {
                if (!nilai)
                    return QStringLiteral("Unit wajib dipilih");
                return std::nullopt;
            });
        fp = &f;
        QVERIFY(f.isEnabled());
        QVERIFY(!f.galat()); // never validates on its own
        // validasi() both returns the verdict and stores the message: galat() is empty on the line
        // above and holds the text on the line below.
        QVERIFY(!f.validasi());
        QCOMPARE(*f.galat(), QStringLiteral("Unit wajib dipilih"));
        f.resize(300, f.sizeHint().height());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::mouseClick(&f, Qt::LeftButton, {}, QPoint(50, 20));
        // Polled because the pick runs as a task started by the click. The old message must go
        // without another call to validasi() from here.
        QTRY_VERIFY(!f.galat());
        QCOMPARE(f.nilai(), std::optional<QString>(QStringLiteral("A-1")));
    }

    void dateFieldPicksWithinRange()
    {
        QWidget w;
        w.resize(900, 700);
        QList<QDate> dapat;
        auto *f = new DateField(
            QStringLiteral("Tanggal"), QDate(2024, 3, 5), true, [&](const QDate &d) { dapat << d; }, std::nullopt,
            QDate(2024, 12, 31), &w);
        f->setGeometry(10, 10, 300, 56);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // No first date was passed (std::nullopt), so the field falls back to 1 January 2020. The
        // last date is given and reaches the calendar as its maximum.
        QCOMPARE(f->awal(), QDate(2020, 1, 1));
        QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(40, 20));
        QWidget *kartu = nullptr;
        // The picker opens inside the same window, so it is searched from w and not from the
        // field. The assignment sits in the macro so that each poll searches again and kartu keeps
        // the widget that was found.
        QTRY_VERIFY((kartu = w.findChild<QWidget *>(QStringLiteral("pemilihTanggal"))) != nullptr);
        auto *kal = kartu->findChild<QCalendarWidget *>(QStringLiteral("kalender"));
        QVERIFY(kal);
        QCOMPARE(kal->selectedDate(), QDate(2024, 3, 5));
        QCOMPARE(kal->maximumDate(), QDate(2024, 12, 31));
        kal->setSelectedDate(QDate(2024, 4, 1));
        // setSelectedDate() does not emit activated(), which QCalendarWidget sends on a double
        // click or Enter. Emitting it here plays the user's confirmation; the callback must then
        // run exactly once.
        Q_EMIT kal->activated(QDate(2024, 4, 1));
        QTRY_COMPARE(dapat.size(), 1);
        QCOMPARE(dapat.first(), QDate(2024, 4, 1));
    }

    void dateFieldInactiveIsDisabled()
    {
        // The false disables the field even though a date and a callback are present.
        DateField f(QStringLiteral("Tanggal"), QDate(2024, 3, 5), false, [](const QDate &) {});
        QVERIFY(!f.isEnabled());
    }
    void inisial_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("huruf");
        // Only the first two words count and runs of white space are one separator, so three words
        // give "BS" and not "BSW" or blanks.
        QTest::newRow("three words, extra spaces")
            << QStringLiteral("  budi   santoso  wijaya ") << QStringLiteral("BS");
        QTest::newRow("tabs and new lines between") << QStringLiteral("siti\t\n rahma") << QStringLiteral("SR");
        QTest::newRow("one word") << QStringLiteral("andi") << QStringLiteral("A");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("only spaces") << QStringLiteral("   ") << QString();
        // The first character takes two UTF-16 units in a QString, so taking one QChar would cut
        // it in half. The expected text is split into two literals because A is a hexadecimal
        // digit and would otherwise be read as part of the last \x escape.
        QTest::newRow("character beyond the basic plane kept whole") << QString::fromUtf8("\xF0\x9F\x8C\xB8 ayu")
                                                                     << QString::fromUtf8("\xF0\x9F\x8C\xB8"
                                                                                          "A");
    }
    void inisial()
    {
        QFETCH(QString, nama);
        QFETCH(QString, huruf);
        // The static function and the widget are checked against the same text, so the circle
        // cannot follow other rules than dariNama().
        QCOMPARE(Inisial::dariNama(nama), huruf);
        Inisial lingkaran(nama);
        QCOMPARE(lingkaran.huruf(), huruf);
        QCOMPARE(lingkaran.size(), QSize(36, 36)); // radius 18
    }

    void stepper2_data()
    {
        QTest::addColumn<int>("nilai");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("maks");
        QTest::addColumn<bool>("aktif");
        QTest::addColumn<QList<int>>("dilapor"); // after a tap on minus, then on plus
        QTest::newRow("inside the range") << 5 << 1 << 120 << true << QList<int>{4, 6};
        QTest::newRow("at min: minus off") << 1 << 1 << 120 << true << QList<int>{2};
        QTest::newRow("at maks: plus off") << 60 << 1 << 60 << true << QList<int>{59};
        QTest::newRow("inactive: both off") << 5 << 1 << 120 << false << QList<int>{};
        QTest::newRow("min equals maks") << 3 << 3 << 3 << true << QList<int>{};
        // A value outside the range goes to the nearest bound and not one step on: minus at 150
        // reports 120, not 149, and plus is off because 150 is not below 120. The next row mirrors
        // this, with -4 going up to 1.
        QTest::newRow("above maks steps down to maks") << 150 << 1 << 120 << true << QList<int>{120};
        QTest::newRow("below min steps up to min") << -4 << 1 << 120 << true << QList<int>{1};
    }
    void stepper2()
    {
        QFETCH(int, nilai);
        QFETCH(int, min);
        QFETCH(int, maks);
        QFETCH(bool, aktif);
        QFETCH(QList<int>, dilapor);
        QList<int> dapat;
        Jendela j(900);
        auto *s = new Stepper2(
            QStringLiteral("Tenor (bulan)"), nilai, min, maks, aktif, [&](int v) { dapat << v; }, &j.w);
        s->setGeometry(10, 10, 320, s->sizeHint().height());
        j.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j.w));
        // The expected state is worked out from the row instead of stored in it. With 3, 3 and 3
        // both comparisons fail, so both buttons are off even though the stepper is active.
        QCOMPARE(s->tombolKurang()->isEnabled(), aktif && nilai > min && min <= maks);
        QCOMPARE(s->tombolTambah()->isEnabled(), aktif && nilai < maks && min <= maks);
        QCOMPARE(s->warnaNilai(), aktif ? Tok::aktif().teks : Tok::aktif().teksRedup);
        QCOMPARE(s->findChild<TeksTema *>(QStringLiteral("nilai"))->teks(), QString::number(nilai));
        QTest::mouseClick(s->tombolKurang(), Qt::LeftButton);
        QTest::mouseClick(s->tombolTambah(), Qt::LeftButton);
        s->kurang(); // the direct calls obey the same rule
        s->tambah();
        // Clicks and direct calls each give the same list. The shown value never moved, so the
        // second pass starts from the same number: for 5 the result is 4, 6, 4, 6 and not a
        // running count.
        QCOMPARE(dapat, dilapor + dilapor);
        // The value is the caller's: a tap reports, it does not change what is shown.
        QCOMPARE(s->nilai(), nilai);
    }

    void stepper2ShowsTheCallersNewValue()
    {
        int nilai = 2;
        Stepper2 *sp = nullptr;
        Stepper2 s(QStringLiteral("Cicilan DP"), nilai, 1, 3, true, [&](int v) {
            nilai = v;
            // The caller's half of the contract: without this call the stepper would stay at 2 and
            // plus would report 3 again and again.
            sp->setNilai(v);
        });
        sp = &s;
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QTest::mouseClick(s.tombolTambah(), Qt::LeftButton);
        QCOMPARE(nilai, 3);
        QVERIFY(!s.tombolTambah()->isEnabled());
        QVERIFY(s.tombolKurang()->isEnabled());
        // At 3, the upper bound, plus is off, so this click must not reach the callback and nilai
        // stays 3.
        QTest::mouseClick(s.tombolTambah(), Qt::LeftButton);
        QCOMPARE(nilai, 3);
    }

    void deretUbin_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::addColumn<int>("jumlah");
        QTest::newRow("wide, three tiles, weights 2 1 (third missing)") << 1000 << 3;
        QTest::newRow("narrow, three tiles: last alone") << 500 << 3;
        QTest::newRow("narrow, four tiles: two pairs") << 500 << 4;
        QTest::newRow("narrow, one tile") << 500 << 1;
    }
    void deretUbin()
    {
        QFETCH(int, lebar);
        QFETCH(int, jumlah);
        Jendela j(lebar);
        QList<QWidget *> ubin;
        // All different, so that stretching shows: the pairs 40/60 and 50/70 must end at 60 and
        // 70, while a last tile on its own keeps its 50 or 40.
        const QList<int> tinggi{40, 60, 50, 70};
        for (int i = 0; i < jumlah; ++i) {
            auto *u = new QWidget;
            u->setMinimumHeight(tinggi[i]);
            ubin << u;
        }
        auto *v = new QVBoxLayout(&j.w);
        // With no margins the row is as wide as the window, and the stretch below takes the spare
        // height. Otherwise the tiles would grow to fill the window and the height checks would
        // fail.
        v->setContentsMargins(0, 0, 0, 0);
        auto *deret = new DeretUbin(ubin, {2, 1});
        v->addWidget(deret);
        v->addStretch(1);
        j.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j.w));
        // Repeats the row's breakpoint: 500 lies below it and 1000 above. If the widget's limit
        // changes, this one and those in deretUbinKartu() and gambar() must follow.
        const bool sempit = lebar < 720;
        QTRY_COMPARE(deret->berpasangan(), sempit);
        QTRY_COMPARE(ubin[0]->width() > 0, true);
        if (!sempit) {
            for (QWidget *u : ubin)
                QCOMPARE(u->y(), ubin[0]->y());
            // The missing third weight counts as 1. A row of 1000 less two gaps of 12 leaves 976
            // for four shares of 244, so the tiles are about 488, 244 and 244 wide.
            QVERIFY(std::abs(ubin[0]->width() - 2 * ubin[1]->width()) <= 2);
            QVERIFY(std::abs(ubin[1]->width() - ubin[2]->width()) <= 1);
            // QRect::right() is the last pixel inside, one less than x plus width, hence the -1.
            // With the first tile on pixels 0 to 487 and the next at 500, the gap is 500 - 487 - 1
            // = 12.
            QCOMPARE(ubin[1]->x() - ubin[0]->geometry().right() - 1, 12);
            return;
        }
        // Each step is one line of two tiles. Three tiles give a pair at i = 0 and a lone tile at
        // i = 2; a single tile goes straight to the odd case.
        for (int i = 0; i < jumlah; i += 2) {
            QWidget *a = ubin[i];
            if (i > 0) // lines 10 apart
                QCOMPARE(a->y() - ubin[i - 2]->geometry().bottom() - 1, 10);
            if (i + 1 == jumlah) { // an odd last tile takes the whole line
                QCOMPARE(a->x(), 0);
                QCOMPARE(a->width(), deret->width());
                QCOMPARE(a->height(), tinggi[i]);
                continue;
            }
            QWidget *b = ubin[i + 1];
            QCOMPARE(a->y(), b->y());
            QVERIFY(std::abs(a->width() - b->width()) <= 1);
            QVERIFY(b->x() > a->x());
            QCOMPARE(b->geometry().right(), deret->width() - 1);
            // both at the height of the taller one
            QCOMPARE(a->height(), qMax(tinggi[i], tinggi[i + 1]));
            QCOMPARE(b->height(), a->height());
        }
    }

    // Tiles that are cards stand 12 apart at their card edges (their shadow room overlaps), in
    // a line and in pairs (10 apart there, across and down).
    void deretUbinKartu_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::addColumn<int>("celah");
        QTest::newRow("wide") << 1000 << 12;
        QTest::newRow("narrow") << 500 << 10;
    }
    void deretUbinKartu()
    {
        QFETCH(int, lebar);
        QFETCH(int, celah);
        Jendela j(lebar);
        QList<Kartu *> kartu;
        for (int i = 0; i < 4; ++i) {
            auto *k = new Kartu;
            k->setMinimumHeight(80);
            kartu << k;
        }
        auto *v = new QVBoxLayout(&j.w);
        v->setContentsMargins(0, 0, 0, 0);
        auto *deret = new DeretUbin({kartu[0], kartu[1], kartu[2], kartu[3]});
        v->addWidget(deret);
        v->addStretch(1);
        j.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j.w));
        QTRY_COMPARE(deret->berpasangan(), lebar < 720);
        // rectKartu() is in the card's own coordinates, so it is moved by the card's position to
        // compare neighbours. Measuring the widgets themselves would include their shadow room and
        // miss the gap that is seen.
        const auto tepi = [&](int i) { return kartu[i]->rectKartu().translated(kartu[i]->pos()); };
        QCOMPARE(qRound(tepi(1).left() - tepi(0).right()), celah);
        if (lebar < 720)
            QCOMPARE(qRound(tepi(2).top() - tepi(0).bottom()), celah);
        // The outer cards keep their shadow room inside the row.
        QVERIFY(kartu[0]->x() >= 0);
    }

    void deretUbinFollowsTheWindow()
    {
        Jendela j(1000);
        auto *a = new QWidget, *b = new QWidget, *c = new QWidget;
        auto *deret = new DeretUbin({a, b, c}, {}, &j.w);
        deret->setGeometry(0, 0, 900, 200);
        j.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j.w));
        QVERIFY(!deret->berpasangan());
        // Window and row are resized together because no layout links them here. Both stay on the
        // same side of 720 at each step: 1000 and 900, then 600 and 580, then back.
        j.w.resize(600, 600);
        deret->setGeometry(0, 0, 580, 200);
        QTRY_VERIFY(deret->berpasangan());
        QTRY_VERIFY(c->y() > a->y());
        // The way back matters too: the tiles must leave the pairs and return to one line, with c
        // level with a again.
        j.w.resize(1000, 600);
        deret->setGeometry(0, 0, 900, 200);
        QTRY_VERIFY(!deret->berpasangan());
        QTRY_COMPARE(c->y(), a->y());
    }

    void teksDua_data()
    {
        QTest::addColumn<std::optional<QString>>("kedua");
        QTest::addColumn<bool>("ada");
        QTest::newRow("none") << std::optional<QString>() << false;
        // A present but empty text counts as no second line, just like a missing one, so callers
        // may pass on an empty field unchecked.
        QTest::newRow("empty") << std::optional<QString>(QString()) << false;
        QTest::newRow("given") << std::optional<QString>(QStringLiteral("Jatuh tempo 5 Mei")) << true;
    }
    void teksDua()
    {
        QFETCH(std::optional<QString>, kedua);
        QFETCH(bool, ada);
        // The one-line widget is the yardstick: with nothing to show, the other must have exactly
        // the same size hint, with no gap left for the absent line.
        const TeksDua satu(QStringLiteral("Rp 12.500.000"));
        const TeksDua t(QStringLiteral("Rp 12.500.000"), kedua);
        QCOMPARE(t.adaKedua(), ada);
        QCOMPARE(t.kedua(), kedua.value_or(QString()));
        // the second line takes room only when it is shown
        if (ada)
            QVERIFY(t.sizeHint().height() > satu.sizeHint().height());
        else
            QCOMPARE(t.sizeHint(), satu.sizeHint());
    }

    void teksDuaColours()
    {
        const TeksDua biasa(QStringLiteral("A-12"), QStringLiteral("Blok A"));
        QCOMPARE(biasa.warnaUtama(), Tok::aktif().teks);
        QCOMPARE(biasa.warnaKedua(), Tok::aktif().teksRedup);
        QVERIFY(!biasa.kanan());
        // A pointer to a Tok member names a role, not a fixed colour, so it is compared with that
        // member of the active theme.
        const TeksDua warna(QStringLiteral("Rp 1.000"), QStringLiteral("Lunas"), true, WarnaTema(&Tok::aksenTeks),
                            WarnaTema(&Tok::sukses));
        QCOMPARE(warna.warnaUtama(), Tok::aktif().aksenTeks);
        QCOMPARE(warna.warnaKedua(), Tok::aktif().sukses);
        QVERIFY(warna.kanan());
        // in a cell narrower than the text it shrinks (and elides) instead of forcing its width
        QVERIFY(warna.minimumSizeHint().width() < warna.sizeHint().width());
    }

    void gambar()
    {
        // Renders DeretUbin, Stepper2, TeksDua and Inisial in both brightnesses for a look by eye.
        const QString folder = uji::folderGambar();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        for (bool gelap : {false, true}) {
            // Applied before the widgets of this pass are built. The suffix keeps the dark and
            // light pictures from overwriting each other.
            uji::terapkanTema(gelap);
            const QString akhiran = gelap ? QStringLiteral("_gelap.png") : QStringLiteral("_terang.png");
            // Shows the window, waits until motion has settled, corrects the height, then waits
            // again, since the resize may start new motion that would be caught half way. A failed
            // QVERIFY leaves only this lambda, so the remaining pictures are still attempted.
            auto simpan = [&](QWidget &w, const QString &nama) {
                w.show();
                QVERIFY(QTest::qWaitForWindowExposed(&w));
                QVERIFY(uji::tungguGerakDiam(&w));
                w.resize(w.width(), w.sizeHint().height()); // the tiles may have paired on show
                QVERIFY(uji::tungguGerakDiam(&w));
                QVERIFY(w.grab().save(folder + QLatin1Char('/') + nama + akhiran));
            };
            // n may be at most 4, the length of the label and value lists. The cards have no
            // parent yet; the row they are handed to takes them in.
            auto ubinContoh = [](int n) {
                const QStringList label{QStringLiteral("Blok"), QStringLiteral("Tipe"), QStringLiteral("Luas tanah"),
                                        QStringLiteral("Harga")};
                const QStringList nilai{QStringLiteral("A-12"), QStringLiteral("36/72"), QStringLiteral("72 m²"),
                                        QStringLiteral("Rp 450.000.000")};
                QList<QWidget *> l;
                for (int i = 0; i < n; ++i) {
                    // The inner lambda is called on the spot, to change the radius alone and keep
                    // the other defaults of GayaKartu.
                    auto *k = new Kartu(nullptr, [] {
                        GayaKartu g;
                        g.radius = 14;
                        return g;
                    }());
                    auto *v = new QVBoxLayout(k);
                    v->setContentsMargins(14, 12, 14, 12);
                    v->addWidget(new InfoTile(label[i], nilai[i], i == 3));
                    l << k;
                }
                return l;
            };
            for (int lebar : {900, 420}) {
                QWidget w;
                w.setAutoFillBackground(true);
                w.resize(lebar, 10);
                auto *v = new QVBoxLayout(&w);
                v->setContentsMargins(16, 16, 16, 16);
                v->addWidget(new DeretUbin(ubinContoh(3), {1, 1, 2}));
                v->addWidget(new DeretUbin(ubinContoh(4)));
                v->addStretch(1);
                // The height of 10 above is only a start. The real one can be asked for once the
                // layout is filled, and the width is kept so that the row is drawn wide or narrow
                // as intended.
                w.resize(lebar, w.sizeHint().height());
                simpan(w, lebar < 720 ? QStringLiteral("deret_ubin_sempit") : QStringLiteral("deret_ubin"));
            }
            {
                QWidget w;
                w.setAutoFillBackground(true);
                auto *v = new QVBoxLayout(&w);
                v->setContentsMargins(16, 16, 16, 16);
                v->setSpacing(10);
                // The four steppers cover the states to look at: inside the range, at the lower
                // bound, at the upper bound and inactive.
                v->addWidget(new Stepper2(QStringLiteral("Tenor (bulan)"), 12, 1, 120, true, [](int) {}));
                v->addWidget(new Stepper2(QStringLiteral("Termin DP"), 1, 1, 120, true, [](int) {}));
                v->addWidget(new Stepper2(QStringLiteral("Bulan cicilan"), 60, 1, 60, true, [](int) {}));
                v->addWidget(new Stepper2(QStringLiteral("Tenor KPR"), 24, 1, 120, false, [](int) {}));
                w.resize(380, w.sizeHint().height());
                simpan(w, QStringLiteral("stepper2"));
            }
            {
                QWidget w;
                w.setAutoFillBackground(true);
                auto *v = new QVBoxLayout(&w);
                v->setContentsMargins(16, 16, 16, 16);
                v->setSpacing(12);
                v->addWidget(new TeksDua(QStringLiteral("BK/2024/00118")));
                v->addWidget(new TeksDua(QStringLiteral("Budi Santoso"), QStringLiteral("0812 3456 7890")));
                v->addWidget(new TeksDua(QStringLiteral("Rp 125.000.000"), QStringLiteral("Lunas"), true, std::nullopt,
                                         WarnaTema(&Tok::sukses)));
                v->addWidget(new TeksDua(QStringLiteral("Rp 987.654.321.000 (teks panjang terpotong)"),
                                         QStringLiteral("Keterangan kedua yang juga panjang sekali"), false,
                                         WarnaTema(&Tok::aksenTeks)));
                // Narrow on purpose, so that the long texts in the last entry are cut and the
                // elision can be seen.
                w.resize(240, w.sizeHint().height());
                simpan(w, QStringLiteral("teks_dua"));
            }
            {
                // on a card, where the screens put it
                QWidget w;
                w.setAutoFillBackground(true);
                auto *luar = new QVBoxLayout(&w);
                auto *kartu = new Kartu;
                luar->addWidget(kartu);
                auto *h = new QHBoxLayout(kartu);
                h->setContentsMargins(16, 16, 16, 16);
                h->setSpacing(12);
                h->addWidget(new Inisial(QStringLiteral("  budi   santoso  wijaya ")));
                h->addWidget(new Inisial(QStringLiteral("andi")));
                // An empty name has no letters, and the picture shows how the bare circle looks
                // beside the others.
                h->addWidget(new Inisial(QString()));
                h->addWidget(new Inisial(QStringLiteral("Wulan Widyawati"), 28));
                h->addStretch(1);
                w.resize(300, w.sizeHint().height());
                simpan(w, QStringLiteral("inisial"));
            }
        }
        // The loop ends in dark, so the theme is set once more with the default argument before
        // the slot returns.
        uji::terapkanTema();
    }
};

// Supplies main() with the application object that widgets need. The .moc include must follow the
// class, because Q_OBJECT is used in a .cpp file and its generated code has to see the full
// definition.
QTEST_MAIN(FormPartsTest)
#include "form_parts_test.moc"
