/*
 * Builds, as plain text, the toast XML and the PowerShell command lines that show or remove
 * toasts; nothing is run here. The XML is Base64 inside the script, and the whole script is
 * encoded once more for the command line. Showing and removing must use the same group and
 * application id, or removal would not find the toasts.
 */
#include "layar_alarm/toast_windows.h"

#include <QByteArray>

namespace lotwise::layar_alarm {

namespace {

const QString kProgram = QStringLiteral("powershell.exe");

// Both scripts start with this. Stop makes the first error end the script, and naming the WinRT
// types loads them before they are used.
const QString kMuatWinRt = QStringLiteral(
    "$ErrorActionPreference = 'Stop'\n"
    "[void][Windows.UI.Notifications.ToastNotificationManager, Windows.UI.Notifications, ContentType = "
    "WindowsRuntime]\n"
    "[void][Windows.Data.Xml.Dom.XmlDocument, Windows.Data.Xml.Dom.XmlDocument, ContentType = WindowsRuntime]\n");

// The command line of a script: UTF-16LE, Base64, as -EncodedCommand takes it.
PerintahToast perintah(const QString &skrip)
{
    QByteArray utf16;
    utf16.reserve(skrip.size() * 2);
    // Low byte first: "A" (U+0041) becomes the bytes 41 00. Characters beyond U+FFFF are two
    // QChars and so four bytes.
    for (const QChar c : skrip) {
        utf16.append(char(c.unicode() & 0xff));
        utf16.append(char(c.unicode() >> 8));
    }
    return {kProgram,
            {QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"), QStringLiteral("-ExecutionPolicy"),
             QStringLiteral("Bypass"), QStringLiteral("-WindowStyle"), QStringLiteral("Hidden"),
             QStringLiteral("-EncodedCommand"), QString::fromLatin1(utf16.toBase64())}};
}

} // namespace

// Both quote marks are covered because xmlToast() also puts the result inside attributes, where a
// bare quote would end the value.
QString escapeXml(const QString &teks)
{
    QString hasil;
    hasil.reserve(teks.size());
    for (const QChar c : teks) {
        switch (c.unicode()) {
        case '&':
            hasil += QStringLiteral("&amp;");
            break;
        case '<':
            hasil += QStringLiteral("&lt;");
            break;
        case '>':
            hasil += QStringLiteral("&gt;");
            break;
        case '"':
            hasil += QStringLiteral("&quot;");
            break;
        case '\'':
            hasil += QStringLiteral("&apos;");
            break;
        default:
            hasil += c;
        }
    }
    return hasil;
}

// The payload appears in launch, for a click on the toast, and for an alarm once more in the
// button's arguments, so both carry the same text. The three free texts each pass through
// escapeXml().
QString xmlToast(PlatformAlarmLatar::Jenis jenis, const QString &judul, const QString &isi, const QString &muatan)
{
    const bool alarm = jenis == PlatformAlarmLatar::Jenis::alarm;
    QString x = QStringLiteral("<toast");
    if (alarm)
        x += QStringLiteral(" scenario=\"alarm\"");
    x += QStringLiteral(" launch=\"") + escapeXml(muatan) + QStringLiteral("\">");
    x += QStringLiteral("<visual><binding template=\"ToastGeneric\"><text>") + escapeXml(judul) +
         QStringLiteral("</text><text>") + escapeXml(isi) + QStringLiteral("</text></binding></visual>");
    if (alarm)
        x += QStringLiteral("<audio src=\"ms-winsoundevent:Notification.Looping.Alarm\" loop=\"true\"/>"
                            "<actions><action content=\"Buka\" arguments=\"") +
             escapeXml(muatan) + QStringLiteral("\" activationType=\"foreground\"/></actions>");
    else
        x += QStringLiteral("<audio src=\"ms-winsoundevent:Notification.Default\"/>");
    x += QStringLiteral("</toast>");
    return x;
}

PerintahToast perintahTampilToast(const QString &xml, int id)
{
    // The Base64 alphabet has no quote mark, so the XML cannot end the single-quoted string it is
    // placed in, whatever the title or body holds. UTF-8 here matches the decoding in the script.
    const QString b64 = QString::fromLatin1(xml.toUtf8().toBase64());
    return perintah(kMuatWinRt +
                    QStringLiteral("$x = New-Object Windows.Data.Xml.Dom.XmlDocument\n"
                                   "$x.LoadXml([Text.Encoding]::UTF8.GetString([Convert]::"
                                   "FromBase64String('") +
                    b64 +
                    QStringLiteral("')))\n"
                                   "$t = [Windows.UI.Notifications.ToastNotification]::new($x)\n"
                                   "$t.Tag = '") +
                    QString::number(id) + QStringLiteral("'\n$t.Group = '") + QLatin1String(kGrupToast) +
                    QStringLiteral("'\n[Windows.UI.Notifications.ToastNotificationManager]::CreateToastNotifier('") +
                    QLatin1String(kAppIdToast) + QStringLiteral("').Show($t)\n"));
}

// Removal goes by group, so it needs no list of the ids shown.
PerintahToast perintahTutupToast()
{
    return perintah(
        kMuatWinRt + QStringLiteral("[Windows.UI.Notifications.ToastNotificationManager]::History.RemoveGroup('") +
        QLatin1String(kGrupToast) + QStringLiteral("', '") + QLatin1String(kAppIdToast) + QStringLiteral("')\n"));
}

QString skripDari(const PerintahToast &p)
{
    // An absent switch, or one with nothing after it, gives an empty string.
    const qsizetype i = p.argumen.indexOf(QStringLiteral("-EncodedCommand"));
    if (i < 0 || i + 1 >= p.argumen.size())
        return {};
    const QByteArray utf16 = QByteArray::fromBase64(p.argumen[i + 1].toLatin1());
    QString s;
    // The reverse of perintah(): 41 00 becomes "A" again. quint8 matters because char may be
    // signed, and a low byte such as E9 would otherwise fill the high byte with ones. An odd last
    // byte is dropped.
    for (qsizetype k = 0; k + 1 < utf16.size(); k += 2)
        s += QChar(char16_t(quint8(utf16[k]) | (quint8(utf16[k + 1]) << 8)));
    return s;
}

} // namespace lotwise::layar_alarm
