/*
 * Checks the texts from which Windows toast notices are made. Nothing is executed, so the tests
 * need neither Windows nor a screen. A notice first becomes XML, and the XML is then packed into a
 * PowerShell command. The results are compared with fixture files to the character, so a change of
 * layout in the code needs the same change in the fixture.
 */
#include <QObject>
#include <QTest>
#include <QXmlStreamReader>

#include "fixture_uji.h"
#include "layar_alarm/toast_windows.h"

using namespace lotwise;
using namespace lotwise::layar_alarm;

namespace {

// An error also makes atEnd() true, so the loop ends on broken XML as well, and hasError() then
// tells the two endings apart.
bool xmlUtuh(const QString &xml)
{
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        r.readNext();
    return !r.hasError();
}

} // namespace

class ToastWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // The first row's body holds all five characters that XML treats specially, and its title a
    // character outside ASCII, so both escaping and encoding show up in the comparison.
    void xml_data()
    {
        QTest::addColumn<bool>("alarm");
        QTest::addColumn<QString>("judul");
        QTest::addColumn<QString>("isi");
        QTest::addColumn<QString>("muatan");
        QTest::addColumn<QString>("fixture");
        QTest::newRow("alarm, teks server dengan tanda XML")
            << true << "Uji Alarm · Alarm staff"
            << "Uji coba dari Tom & Jerry <IT> \"Senior\" 'x'. Alarm di perangkat ini berfungsi."
            << "alarm_staff"
            << "toast_alarm.xml";
        QTest::newRow("ringkasan") << false << "Ringkasan Mingguan"
                                   << "Minggu ini: 3 < 5"
                                   << "ringkasan"
                                   << "toast_ringkasan.xml";
    }
    void xml()
    {
        QFETCH(bool, alarm);
        QFETCH(QString, judul);
        QFETCH(QString, isi);
        QFETCH(QString, muatan);
        QFETCH(QString, fixture);
        const QString x = xmlToast(alarm ? PlatformAlarmLatar::Jenis::alarm : PlatformAlarmLatar::Jenis::ringkasan,
                                   judul, isi, muatan);
        QCOMPARE(x, QString::fromUtf8(uji::bacaData(fixture)));
        QVERIFY(xmlUtuh(x));
        // A closing tag in a name cannot end the text early.
        QVERIFY(xmlUtuh(xmlToast(PlatformAlarmLatar::Jenis::alarm, QStringLiteral("</text></binding>"),
                                 QStringLiteral("]]><x a='"), QStringLiteral("\"/><y"))));
    }

    // The script carries the XML only as Base64: no text of the notice appears in it.
    void perintahTampil()
    {
        // Pasted into a script as plain text, this body would end a single-quoted string and add a
        // command of its own.
        const QString xml =
            xmlToast(PlatformAlarmLatar::Jenis::alarm, QStringLiteral("Laporan Pimpro · 2 staff"),
                     QStringLiteral("'); Remove-Item -Recurse C:\\ ; ('"), QStringLiteral("alarm_pimpro"));
        const PerintahToast p = perintahTampilToast(xml, 7302);
        QCOMPARE(p.program, QStringLiteral("powershell.exe"));
        // The order matters at the end: -EncodedCommand takes the argument after it, so the script
        // has to be the eighth and last.
        QCOMPARE(p.argumen.mid(0, 7), (QStringList{"-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass",
                                                   "-WindowStyle", "Hidden", "-EncodedCommand"}));
        QCOMPARE(p.argumen.size(), 8);
        QString harap = QString::fromUtf8(uji::bacaData(QStringLiteral("toast_tampil.ps1")));
        // The fixture holds the script with a placeholder, filled here with the Base64 form of the
        // XML's UTF-8 bytes.
        harap.replace(QStringLiteral("@XML@"), QString::fromLatin1(xml.toUtf8().toBase64()));
        const QString skrip = skripDari(p);
        QCOMPARE(skrip, harap);
        QVERIFY(!skrip.contains(u"Remove-Item"));
        QVERIFY(!skrip.contains(u"Pimpro"));
        // The encoded command is exactly the script in UTF-16LE.
        const QByteArray utf16 = QByteArray::fromBase64(p.argumen[7].toLatin1());
        // A QString holds UTF-16 units of two bytes each, so a byte order mark would show as two
        // extra bytes. The comparison below reads the string's memory directly and so expects a
        // little-endian machine.
        QCOMPARE(utf16.size(), harap.size() * 2);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(harap.utf16()), harap.size() * 2), utf16);
    }

    // The closing command takes no argument, so its script is a fixed text without a placeholder.
    void perintahTutup()
    {
        const PerintahToast p = perintahTutupToast();
        QCOMPARE(p.program, QStringLiteral("powershell.exe"));
        QCOMPARE(skripDari(p), QString::fromUtf8(uji::bacaData(QStringLiteral("toast_tutup.ps1"))));
    }
};

QTEST_GUILESS_MAIN(ToastWindowsTest)
#include "toast_windows_test.moc"
