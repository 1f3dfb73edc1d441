#include <QApplication>

#include "build_config.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lotwise"));
    QApplication::setOrganizationName(QStringLiteral("Lotwise"));
    QApplication::setApplicationVersion(QString::fromLatin1(lotwise::bangun::versi));
    return 0;
}
