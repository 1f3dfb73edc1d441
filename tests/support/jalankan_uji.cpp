#include "jalankan_uji.h"

#include <QObject>
#include <QRegularExpression>
#include <QTest>

namespace lotwise::uji {

namespace {

QtMessageHandler gPenanganQt = nullptr;

// QTest forgets its fail-on-warning patterns after every test function and data row, and has no
// hook to set them again before the next one; so the pattern is handed to it as the matching
// warning comes, just before QTest's own handler sees it. QTest then fails the test function
// with the warning, unless the test expects it (QTest::ignoreMessage is checked first).
void penangan(QtMsgType jenis, const QMessageLogContext &konteks, const QString &pesan)
{
    if (jenis == QtWarningMsg && warningGagal().match(pesan).hasMatch())
        QTest::failOnWarning(warningGagal());
    gPenanganQt(jenis, konteks, pesan);
}

} // namespace

const QRegularExpression &warningGagal()
{
    static const QRegularExpression pola(
        QStringLiteral("^(QPainter::\\w+|QWidgetEffectSourcePrivate::pixmap): (A paint device can only be painted "
                       "by one painter at a time|Painter not active)"));
    return pola;
}

int jalankanUji(QObject *ujian, int argc, char **argv)
{
    // qInit starts QTest's logging, which installs its message handler; ours goes in front of it.
    QTest::qInit(ujian, argc, argv);
    gPenanganQt = qInstallMessageHandler(penangan);
    const int hasil = QTest::qRun();
    qInstallMessageHandler(gPenanganQt);
    QTest::qCleanup();
    return hasil;
}

} // namespace lotwise::uji
