#include <QCalendarWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QObject>
#include <QTest>

#include "theme.h"
#include "widgets/form_parts.h"
#include "widgets/motion.h"

using namespace lotwise;

namespace {

// A top-level window of the given width holding one part.
struct Jendela {
    QWidget w;
    explicit Jendela(int lebar) { w.resize(lebar, 600); }
};

QColor rgba(int r, int g, int b, int a)
{
    return QColor(r, g, b, a);
}

} // namespace

class FormPartsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void warnaHex_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QColor>("hasil");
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
        QCOMPARE(lotwise::warnaHex(teks, QColor(1, 2, 3)), hasil);
    }

    void infoTile_data()
    {
        QTest::addColumn<QString>("nilai");
        QTest::addColumn<QString>("tampil");
        QTest::newRow("empty shows dash") << QString() << QStringLiteral("–");
        QTest::newRow("value") << QStringLiteral("A-12") << QStringLiteral("A-12");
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
        QCOMPARE(s->jumlah(), 2000);
        QTRY_COMPARE(s->angka()->teks(), QStringLiteral("Rp 2.000"));
    }

    void pillColourDefaultsToAccentText()
    {
        Pill a(QStringLiteral("Rumah"));
        QCOMPARE(a.warna(), Tok::aktif().aksenTeks);
        Pill b(QStringLiteral("Ruko"), WarnaTema(QColor(Qt::red)));
        QCOMPARE(b.warna(), QColor(Qt::red));
        QVERIFY(a.sizeHint().width() > 20);
    }

    void panelSpacing_data()
    {
        QTest::addColumn<int>("lebar");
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
        p->resize(lebar - 20, 200);
        j.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j.w));
        QCOMPARE(p->ruangAktif(), aktif);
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
        auto *baris = new BarisForm({a, b}, {2}, &j.w);
        baris->setGeometry(0, 0, lebar, 200);
        j.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j.w));
        QCOMPARE(baris->bertumpuk(), bertumpuk);
        if (bertumpuk) {
            QVERIFY(b->y() > a->y());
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
        ChipPil c(QStringLiteral("Semua"), true, [&] { ++ketuk; }, QStringLiteral("12"), {}, true);
        c.resize(c.sizeHint());
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        QTest::mouseClick(&c, Qt::LeftButton, {}, c.rect().center());
        QCOMPARE(ketuk, 1);
        QVERIFY(c.dipilih());
        // the chip shows what it is given; selection is the caller's
        c.setDipilih(false);
        QVERIFY(!c.dipilih());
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
        QTest::mouseClick(&s, Qt::LeftButton, {}, s.rectSegmen(2).center().toPoint());
        QTest::mouseClick(&s, Qt::LeftButton, {}, s.rectSegmen(1).center().toPoint());
        QCOMPARE(dapat, (QStringList{QStringLiteral("Bulanan"), QStringLiteral("Mingguan")}));
        // the caller's value is shown, not the tapped one
        QCOMPARE(s.nilai(), QStringLiteral("Mingguan"));
    }

    void segmenPilScrollsWhenTooNarrow()
    {
        QStringList dapat;
        SegmenPil s({QStringLiteral("Satu panjang"), QStringLiteral("Dua panjang"), QStringLiteral("Tiga panjang")},
                    QStringLiteral("Satu panjang"), [&](const QString &v) { dapat << v; });
        s.resize(s.lebarAlami() / 2, s.sizeHint().height());
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QVERIFY(s.rectSegmen(2).right() > s.width());
        QPoint a(s.width() - 10, s.height() / 2);
        QTest::mousePress(&s, Qt::LeftButton, {}, a);
        QMouseEvent gerak(QEvent::MouseMove, QPointF(10, s.height() / 2), s.mapToGlobal(QPointF(10, s.height() / 2)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&s, &gerak);
        QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(10, s.height() / 2));
        QVERIFY(s.geser() > 0);
        QVERIFY(dapat.isEmpty()); // a drag is not a tap
        QVERIFY(s.rectSegmen(0).x() < 0);
    }

    void pickerFieldDisabledWithoutTap()
    {
        PickerField f(QStringLiteral("Unit"), std::nullopt, QStringLiteral("Pilih unit"), QStringLiteral("home"));
        QVERIFY(!f.isEnabled());
    }

    void pickerFieldErrorClearsAfterPick()
    {
        std::optional<QString> nilai;
        PickerField *fp = nullptr;
        PickerField f(
            QStringLiteral("Unit"), std::nullopt, QStringLiteral("Pilih unit"), QStringLiteral("home"),
            [&]() -> QCoro::Task<void> {
                nilai = QStringLiteral("A-1");
                fp->setNilai(nilai);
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
        QVERIFY(!f.validasi());
        QCOMPARE(*f.galat(), QStringLiteral("Unit wajib dipilih"));
        f.resize(300, f.sizeHint().height());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::mouseClick(&f, Qt::LeftButton, {}, QPoint(50, 20));
        QTRY_VERIFY(!f.galat());
        QCOMPARE(f.nilai(), std::optional<QString>(QStringLiteral("A-1")));
    }

    void dateFieldPicksWithinRange()
    {
        QWidget w;
        w.resize(900, 700);
        QList<QDate> dapat;
        auto *f = new DateField(QStringLiteral("Tanggal"), QDate(2024, 3, 5), true,
                                [&](const QDate &d) { dapat << d; }, std::nullopt, QDate(2024, 12, 31), &w);
        f->setGeometry(10, 10, 300, 56);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(f->awal(), QDate(2020, 1, 1));
        QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(40, 20));
        QWidget *kartu = nullptr;
        QTRY_VERIFY((kartu = w.findChild<QWidget *>(QStringLiteral("pemilihTanggal"))) != nullptr);
        auto *kal = kartu->findChild<QCalendarWidget *>(QStringLiteral("kalender"));
        QVERIFY(kal);
        QCOMPARE(kal->selectedDate(), QDate(2024, 3, 5));
        QCOMPARE(kal->maximumDate(), QDate(2024, 12, 31));
        kal->setSelectedDate(QDate(2024, 4, 1));
        Q_EMIT kal->activated(QDate(2024, 4, 1));
        QTRY_COMPARE(dapat.size(), 1);
        QCOMPARE(dapat.first(), QDate(2024, 4, 1));
    }

    void dateFieldInactiveIsDisabled()
    {
        DateField f(QStringLiteral("Tanggal"), QDate(2024, 3, 5), false, [](const QDate &) {});
        QVERIFY(!f.isEnabled());
    }
};

QTEST_MAIN(FormPartsTest)
#include "form_parts_test.moc"
