/*
 * Types into a QLineEdit that has a RibuanFormatter attached and checks the text, the caret and
 * any refusal that follow. Qt Test runs init before and cleanup after each test and each data row,
 * so the shared _field starts empty every time. batasDigit builds a second field because it needs
 * a digit limit. The last two tests leave the formatter aside and pin the width rules of Layar:
 * where a window counts as narrow and how much side padding a width gets.
 */
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/ribuan_formatter.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using namespace lotwise;

class RibuanFormatterTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mengetik_data();
    void mengetik();
    void hapusDigitTerakhir();
    void mengosongkan();
    void terlaluBanyakDigit();
    void sisipDiTengah();
    void setTextTidakDiformat();
    void milikField();
    void batasDigit_data();
    void batasDigit();

    void sempit_data();
    void sempit();
    void padTepi_data();
    void padTepi();

private:
    // Set between init and cleanup, and owned by the test because it has no parent.
    QLineEdit *_field = nullptr;
};

void RibuanFormatterTest::init()
{
    _field = new QLineEdit;
    RibuanFormatter::pasang(_field);
    _field->show();
    // If the window is not exposed in time, init fails and Qt Test does not run the test body.
    QVERIFY(QTest::qWaitForWindowExposed(_field));
    _field->setFocus();
}

void RibuanFormatterTest::cleanup()
{
    // The formatter needs no delete of its own: it is a child of the field, as milikField checks.
    delete _field;
    _field = nullptr;
}

void RibuanFormatterTest::mengetik_data()
{
    QTest::addColumn<QString>("ketik");
    QTest::addColumn<QString>("hasil");
    // Keys arrive one at a time, so the leading zeros disappear when 1 follows and the letter is
    // dropped on its own.
    QTest::newRow("0,0,1,2,a,3") << "0012a3"
                                 << "123";
    QTest::newRow("letter among digits") << "00a1b23"
                                         << "123";
    QTest::newRow("grouped while typing") << "1250000"
                                          << "1.250.000";
    // With no other digit to follow, the zeros collapse to a single 0, not to an empty field.
    QTest::newRow("only zeros") << "000"
                                << "0";
    QTest::newRow("only non-digits") << "Rp-,."
                                     << "";
    QTest::newRow("largest amount") << "9223372036854775807"
                                    << "9.223.372.036.854.775.807";
}

void RibuanFormatterTest::mengetik()
{
    QFETCH(QString, ketik);
    QFETCH(QString, hasil);
    QTest::keyClicks(_field, ketik);
    QCOMPARE(_field->text(), hasil);
    // The caret must count the inserted points too: 1250000 is seven keys, but it ends at position
    // 9 in "1.250.000".
    QCOMPARE(_field->cursorPosition(), hasil.size());
    QVERIFY(!_field->hasSelectedText());
}

void RibuanFormatterTest::hapusDigitTerakhir()
{
    QTest::keyClicks(_field, "1000");
    QCOMPARE(_field->text(), QStringLiteral("1.000"));
    // Removing the last digit leaves 100, which needs no point, so the text shrinks by two
    // characters for one key.
    QTest::keyClick(_field, Qt::Key_Backspace);
    QCOMPARE(_field->text(), QStringLiteral("100"));
    QCOMPARE(_field->cursorPosition(), 3);
}

void RibuanFormatterTest::mengosongkan()
{
    QTest::keyClicks(_field, "12");
    QTest::keyClick(_field, Qt::Key_Backspace);
    QTest::keyClick(_field, Qt::Key_Backspace);
    QCOMPARE(_field->text(), QString());

    QTest::keyClicks(_field, "45678");
    // Select all and Delete removes "45.678" with its point in one edit. The 7 typed afterwards
    // shows that the emptied field still takes input.
    QTest::keyClick(_field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(_field, Qt::Key_Delete);
    QCOMPARE(_field->text(), QString());
    QVERIFY(!_field->hasSelectedText());
    QTest::keyClicks(_field, "7");
    QCOMPARE(_field->text(), QStringLiteral("7"));
}

void RibuanFormatterTest::terlaluBanyakDigit()
{
    // Eighteen digits are in; adding 8 would give 9223372036854775808, one past the qint64
    // maximum. Adding 7 gives the same length and is accepted, so the value decides here, not the
    // number of digits.
    QTest::keyClicks(_field, "922337203685477580");
    QCOMPARE(_field->text(), QStringLiteral("922.337.203.685.477.580"));
    QTest::keyClick(_field, Qt::Key_8); // one more than the largest qint64
    QCOMPARE(_field->text(), QStringLiteral("922.337.203.685.477.580"));
    QCOMPARE(_field->cursorPosition(), _field->text().size());
    QTest::keyClick(_field, Qt::Key_7); // exactly the largest still goes in
    QCOMPARE(_field->text(), QStringLiteral("9.223.372.036.854.775.807"));
    QTest::keyClick(_field, Qt::Key_0);
    QCOMPARE(_field->text(), QStringLiteral("9.223.372.036.854.775.807"));
    QCOMPARE(parseRibuan(_field->text()), std::numeric_limits<qint64>::max());

    // A refused keystroke in the middle leaves the caret where it was.
    _field->setCursorPosition(1);
    QTest::keyClick(_field, Qt::Key_5);
    QCOMPARE(_field->text(), QStringLiteral("9.223.372.036.854.775.807"));
    QCOMPARE(_field->cursorPosition(), 1);

    // The field still works after a refusal.
    QTest::keyClick(_field, Qt::Key_End);
    QTest::keyClick(_field, Qt::Key_Backspace);
    QCOMPARE(_field->text(), QStringLiteral("922.337.203.685.477.580"));
}

void RibuanFormatterTest::sisipDiTengah()
{
    QTest::keyClicks(_field, "1000");
    _field->setCursorPosition(1); // after the "1"
    // The digits become 12000. The caret goes to the end of "12.000", position 6, and does not
    // stay behind the new 2; after a refused key it stays put instead.
    QTest::keyClick(_field, Qt::Key_2);
    QCOMPARE(_field->text(), QStringLiteral("12.000"));
    QCOMPARE(_field->cursorPosition(), 6);
}

void RibuanFormatterTest::setTextTidakDiformat()
{
    // Text set by the program stays ungrouped until the next keystroke, which regroups all of it
    // and not just the typed 8.
    _field->setText(QStringLiteral("1234567"));
    QCOMPARE(_field->text(), QStringLiteral("1234567"));
    QTest::keyClick(_field, Qt::Key_End);
    QTest::keyClick(_field, Qt::Key_8);
    QCOMPARE(_field->text(), QStringLiteral("12.345.678"));
}

void RibuanFormatterTest::milikField()
{
    auto *field = new QLineEdit;
    // QPointer turns null when its object is destroyed, so the final check proves that deleting
    // the field also deleted the formatter.
    QPointer<RibuanFormatter> f = RibuanFormatter::pasang(field);
    QCOMPARE(f->parent(), field);
    delete field;
    QVERIFY(f.isNull());
}

// With a digit limit an edit that would pass it is refused and reported; leading zeros do
// not count, and a paste that passes it is refused whole.
void RibuanFormatterTest::batasDigit_data()
{
    QTest::addColumn<QString>("ketik");
    QTest::addColumn<QString>("hasil");
    // The expected number of terlaluPanjang signals from typing alone.
    QTest::addColumn<int>("ditolak");
    QTest::newRow("tepat 15") << "123456789012345"
                              << "123.456.789.012.345" << 0;
    // Seventeen digits against a limit of 15: keys 16 and 17 are each refused with a signal of
    // their own, hence 2.
    QTest::newRow("dua lebih") << "12345678901234567"
                               << "123.456.789.012.345" << 2;
    QTest::newRow("nol di depan tidak dihitung") << "00123456789012345"
                                                 << "123.456.789.012.345" << 0;
}

void RibuanFormatterTest::batasDigit()
{
    QFETCH(QString, ketik);
    QFETCH(QString, hasil);
    QLineEdit field;
    RibuanFormatter *f = RibuanFormatter::pasang(&field, 15);
    QCOMPARE(f->maksDigit(), 15);
    QSignalSpy tolak(f, &RibuanFormatter::terlaluPanjang);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    QTest::keyClicks(&field, ketik);
    QCOMPARE(field.text(), hasil);
    QTEST(int(tolak.size()), "ditolak");

    field.clear();
    // Sixteen nines arrive as one edit, like a paste. The field must stay empty instead of keeping
    // the first 15. In the rows that expect 0 refusals, the spy can no longer be empty after this.
    field.insert(QStringLiteral("9999999999999999"));
    QCOMPARE(field.text(), QString());
    QVERIFY(!tolak.isEmpty());
}

void RibuanFormatterTest::sempit_data()
{
    QTest::addColumn<int>("lebarJendela");
    QTest::addColumn<bool>("sempit");
    QTest::newRow("719") << 719 << true;
    // The boundary itself is not narrow: 720 is the first width that counts as wide.
    QTest::newRow("720") << 720 << false;
    QTest::newRow("1500") << 1500 << false;
}

void RibuanFormatterTest::sempit()
{
    QFETCH(int, lebarJendela);
    QFETCH(bool, sempit);
    QWidget jendela;
    jendela.resize(lebarJendela, 400);
    auto *isi = new QWidget(&jendela);
    isi->setGeometry(0, 0, lebarJendela, 100);
    auto *kecil = new QWidget(isi); // a narrow child follows its window, not its own width
    kecil->setGeometry(0, 0, 100, 20);
    QCOMPARE(Layar::sempit(&jendela), sempit);
    QCOMPARE(Layar::sempit(isi), sempit);
    QCOMPARE(Layar::sempit(kecil), sempit);
    QCOMPARE(Layar::sempitLebar(lebarJendela), sempit);
}

void RibuanFormatterTest::padTepi_data()
{
    QTest::addColumn<qreal>("lebar");
    QTest::addColumn<qreal>("pad");
    QTest::newRow("719") << 719.0 << 16.0;
    // A fractional width just under 720 still gets 16, so it must not be rounded up before the
    // comparison.
    QTest::newRow("719.5") << 719.5 << 16.0;
    QTest::newRow("720") << 720.0 << 32.0;
    QTest::newRow("1360") << 1360.0 << 32.0;
    // From 720 on the padding is 32 or half of what exceeds 1296, whichever is larger: (1361 -
    // 1296) / 2 = 32.5, while 1360 still gives exactly 32.
    QTest::newRow("1361") << 1361.0 << 32.5;
    QTest::newRow("1500") << 1500.0 << 102.0;
    QTest::newRow("1920") << 1920.0 << 312.0;
}

void RibuanFormatterTest::padTepi()
{
    QFETCH(qreal, lebar);
    QFETCH(qreal, pad);
    QCOMPARE(Layar::padTepi(lebar), pad);
}

QTEST_MAIN(RibuanFormatterTest)
#include "ribuan_formatter_test.moc"
