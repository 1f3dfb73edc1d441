#include <QApplication>
#include <QStandardPaths>

#include "app/daftar_halaman.h"
#include "app/jendela_utama.h"
#include "build_config.h"
#include "screens/home_screen.h"
#include "services/gambar_splash.h"
#include "services/penerima_kabar.h"
#include "settings.h"
#include "theme.h"

int main(int argc, char **argv)
{
    // Before the application object: the font configuration is read while it connects.
    lotwise::PemanasFont pemanas;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lotwise"));
    QApplication::setOrganizationName(QStringLiteral("Lotwise"));
    QApplication::setApplicationVersion(QString::fromLatin1(lotwise::bangun::versi));

    // The fonts are registered by the window: the splash's first, the rest after its first frame.
    // The picture of the splash's first frame is kept for the next start.
    lotwise::gambar_splash::aturFolder(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    lotwise::AppSettings settings;
    settings.load();

    lotwise::pasangPenerimaKabar();
    lotwise::daftarkanHalaman();
    lotwise::JendelaUtama jendela(settings);
    // On unless the user turned it off; applied again at every start, once the splash shows.
    QObject::connect(&jendela, &lotwise::JendelaUtama::framePertama, &jendela,
                     [&settings] { settings.terapkanMulaiOtomatis(); });
    jendela.mulai();
    return app.exec();
}
