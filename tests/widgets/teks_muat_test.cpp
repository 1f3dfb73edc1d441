#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QObject>
#include <QRegularExpression>
#include <QTest>

#include "rekam_teks.h"
#include "tema_uji.h"
#include "theme.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_field.h"
#include "widgets/motion.h"

using namespace lotwise;

namespace {

const QString kElipsis(QChar(0x2026));

// Every run of text drawn in `w` that holds a figure: shown whole (one of `utuh`) or cut at its
// end with an ellipsis, and never drawn past its clip (only its last digits in view).
void periksaAngka(QWidget *w, const QStringList &utuh)
{
    const QList<uji::TeksTerlukis> runs = uji::rangkaianTeks(uji::rekamTeks(w));
    int angka = 0;
    for (const uji::TeksTerlukis &r : runs) {
        bool awalSaja = false; // an ellipsis after a start that holds no figure yet
        if (r.teks.endsWith(kElipsis))
            for (const QString &u : utuh)
                awalSaja = awalSaja || u.startsWith(r.teks.chopped(1).trimmed());
        if (!awalSaja && !r.teks.contains(QRegularExpression(QStringLiteral("[0-9]"))))
            continue;
        ++angka;
        QVERIFY2(!r.terpotong, qPrintable(QStringLiteral("clipped: ") + r.teks));
        QVERIFY2(r.kotak.left() >= -0.5 && r.kotak.right() <= w->width() + 0.5,
                 qPrintable(QStringLiteral("outside the widget: ") + r.teks));
        const bool whole = utuh.contains(r.teks);
        bool awal = false;
        if (r.teks.endsWith(kElipsis))
            for (const QString &u : utuh)
                awal = awal || u.startsWith(r.teks.chopped(1).trimmed());
        QVERIFY2(whole || awal, qPrintable(QStringLiteral("neither whole nor cut at its end: ") + r.teks));
    }
    QVERIFY2(angka > 0, "no figure drawn");
}

} // namespace

class TeksMuatTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { uji::terapkanTema(); }

    void teksMuat_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<qreal>("bagian"); // the room as a part of the text's width
        QTest::addColumn<bool>("kecil");   // drawn smaller than asked
        QTest::addColumn<bool>("potong");  // cut with an ellipsis
        QTest::newRow("fits") << QStringLiteral("440.000.000") << 1.2 << false << false;
        QTest::newRow("a little too wide: smaller") << QStringLiteral("440.000.000") << 0.85 << true << false;
        QTest::newRow("far too wide: smaller and cut") << QStringLiteral("440.000.000") << 0.4 << true << true;
        QTest::newRow("booking number") << QStringLiteral("BK/BPM/2612/0003") << 0.5 << true << true;
        QTest::newRow("percentage") << QStringLiteral("100.00%") << 0.9 << true << false;
    }
    void teksMuat()
    {
        QFETCH(QString, teks);
        QFETCH(qreal, bagian);
        QFETCH(bool, kecil);
        QFETCH(bool, potong);
        const QFont f = Tema::aktif().fontPx(14, 600);
        const qreal lebar = QFontMetricsF(f).horizontalAdvance(teks) * bagian;
        for (const bool angkaTetap : {false, true}) {
            const TeksMuat m = lotwise::teksMuat(teks, f, lebar, angkaTetap);
            QCOMPARE(m.font.pointSizeF() < f.pointSizeF(), kecil);
            QVERIFY(m.font.pointSizeF() >= f.pointSizeF() * kBatasSusutTeks - 0.01);
            const qreal w =
                angkaTetap ? lebarTeksAngkaTetap(m.font, m.teks) : QFontMetricsF(m.font).horizontalAdvance(m.teks);
            QVERIFY(w <= lebar);
            if (potong) {
                QVERIFY(m.teks.endsWith(kElipsis));
                QVERIFY(teks.startsWith(m.teks.chopped(1)));
            } else {
                QCOMPARE(m.teks, teks);
            }
        }
    }

    // A date, an amount and a booking number in a field too narrow for them are drawn smaller or
    // cut at their end, never shown by their last characters.
    void angkaSempit_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::newRow("a little narrow") << 130;
        QTest::newRow("very narrow") << 90;
    }
    void angkaSempit()
    {
        QFETCH(int, lebar);
        DateField tanggal(QStringLiteral("Tanggal Booking *"), QDate(2026, 12, 30), true, {});
        tanggal.resize(lebar, tanggal.sizeHint().height());
        periksaAngka(&tanggal, {QStringLiteral("30/12/2026")});

        GayaAngka ga;
        ga.align = Qt::AlignRight | Qt::AlignVCenter;
        AngkaAnimasi jumlah(440000000, &rupiah, nullptr, ga);
        jumlah.resize(lebar - 40, jumlah.sizeHint().height());
        periksaAngka(&jumlah, {rupiah(440000000)});

        QWidget wadah;
        wadah.resize(lebar - 30, 30);
        auto *e = new QLineEdit(&wadah);
        bersihkanEditor(e);
        e->setText(QStringLiteral("BK/BPM/2612/0003"));
        e->setGeometry(wadah.rect());
        periksaAngka(&wadah, {QStringLiteral("BK/BPM/2612/0003")});
    }

    // A row gives a child the room its label and date need when its share is too small, and
    // stacks when the children cannot stand side by side at all.
    void barisFormMemberiRuang()
    {
        QWidget jendela;
        jendela.resize(1280, 400);
        auto *tanggal = new DateField(QStringLiteral("Tanggal Booking *"), QDate(2026, 12, 31), true, {});
        auto *proyek = new PickerField(QStringLiteral("Proyek *"), QStringLiteral("Bukit Permata"), {}, {});
        auto *baris = new BarisForm({proyek, tanggal}, {4, 1}, &jendela);
        baris->setGeometry(0, 0, 560, 80);
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        QTRY_VERIFY(!baris->bertumpuk());
        QTRY_COMPARE(tanggal->width(), tanggal->minimumSizeHint().width());
        bool label = false;
        for (const uji::TeksTerlukis &r : uji::rangkaianTeks(uji::rekamTeks(tanggal)))
            label = label || r.teks == QStringLiteral("Tanggal Booking *");
        QVERIFY(label);
        periksaAngka(tanggal, {QStringLiteral("31/12/2026")});

        baris->setGeometry(0, 0, tanggal->minimumSizeHint().width() + 60, 160);
        QTRY_VERIFY(baris->bertumpuk());
        QTRY_COMPARE(tanggal->width(), baris->width());
    }
};

QTEST_MAIN(TeksMuatTest)
#include "teks_muat_test.moc"
