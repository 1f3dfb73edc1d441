#include <QApplication>
#include <QStandardPaths>

#include <optional>

#include "app/daftar_halaman.h"
#include "app/jendela_utama.h"
#include "build_config.h"
#include "layar_alarm/penjadwal_latar.h"
#include "screens/home_screen.h"
#include "services/gambar_splash.h"
#include "services/penerima_kabar.h"
#include "settings.h"
#include "theme.h"

int main(int argc, char **argv)
{
    QApplication::setApplicationName(QStringLiteral("Lotwise"));
    QApplication::setOrganizationName(QStringLiteral("Lotwise"));
    QApplication::setApplicationVersion(QString::fromLatin1(lotwise::bangun::versi));
    // The picture of the splash's first frame is kept for the next start.
    lotwise::gambar_splash::aturFolder(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    // Before the application object: the font configuration is read while it connects. A start
    // that shows the kept picture first needs no font before its first frame, and the reading
    // would only compete with the application object: the splash's worker reads it after.
    std::optional<lotwise::PemanasFont> pemanas;
    if (!lotwise::gambar_splash::ada())
        pemanas.emplace();
    QApplication app(argc, argv);

    // The fonts are registered by the window: the splash's first, the rest after its first frame.
    lotwise::AppSettings settings;
    settings.load();

    lotwise::pasangPenerimaKabar();
    lotwise::daftarkanHalaman();
    lotwise::JendelaUtama jendela(settings);
    // The background alarm check each minute while the window is not in front.
    lotwise::layar_alarm::pasang(&jendela);
    // On unless the user turned it off; applied again at every start, once the splash shows.
    QObject::connect(&jendela, &lotwise::JendelaUtama::framePertama, &jendela,
                     [&settings] { settings.terapkanMulaiOtomatis(); });
    jendela.mulai();
    return app.exec();
}
