// Include directions between the folders of src/. The folders are the layers, from the bottom:
// records (models), services and helpers (utils), the theme, shared controls (widgets), the shell,
// the pages (screens) and start-up (app: the root window and the page registration, the only code
// that knows every area). No folder includes one above it. Besides: a page includes the page
// frame (shell/halaman.h) and not the shell host; one area folder under screens/ includes no
// other area's files (the top-level files of screens/ are not an area); screens/halaman/ is the
// shared page layer (the list-page base): not an area, every area builds on it and it includes no
// area's files; a shared control includes no server client; the theme draws no icon. A forbidden #include fails this
// test with the file, line and rule it breaks.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Aturan {
    QString folder;       // the including file's path under src/ starts with this
    QStringList dilarang; // include paths that start with one of these are refused
    QString alasan;
};

// Start-up, which no other folder may include.
const QString app = QStringLiteral("app/");
// The interface's own headers, which no core file may include.
const QStringList antarmuka{QStringLiteral("widgets/"), QStringLiteral("screens/"), QStringLiteral("shell/"),
                            QStringLiteral("theme.h"),  QStringLiteral("ikon.h"),   app};
// The server clients and their transport. A shared control shows what its page gives it; the
// failure and the outcome of a call it may show come from services/galat.h, which is allowed.
const QStringList klien{QStringLiteral("services/kavera_api.h"), QStringLiteral("services/pendamping.h"),
                        QStringLiteral("services/http.h")};
// The shell host and its navigation, which pages do not include (they include shell/halaman.h).
const QStringList tuanRumah{QStringLiteral("shell/shell.h"), QStringLiteral("shell/shell_nav.h"),
                            QStringLiteral("shell/shell_akun.h")};

QList<Aturan> aturanLapisan()
{
    QStringList bagiModel = antarmuka;
    bagiModel.prepend(QStringLiteral("services/"));
    return {
        {QStringLiteral("models/"), bagiModel, QStringLiteral("records include no service, widget, screen or shell")},
        {QStringLiteral("services/"), antarmuka, QStringLiteral("services include no widget, screen or shell")},
        {QStringLiteral("services/log_aktivitas."),
         {QStringLiteral("services/kavera_api.h")},
         QStringLiteral("the activity log is below the Kavera client, which writes to it")},
        {QStringLiteral("utils/"), bagiModel, QStringLiteral("helpers include no service, widget, screen or shell")},
        {QStringLiteral("theme."),
         {QStringLiteral("ikon.h"), QStringLiteral("widgets/"), QStringLiteral("screens/"), QStringLiteral("shell/"),
          app},
         QStringLiteral("the theme holds no widget and draws no icon (the icons read the theme)")},
        {QStringLiteral("widgets/"),
         {QStringLiteral("screens/"), QStringLiteral("shell/"), app},
         QStringLiteral("shared controls include no screen, no shell and no start-up")},
        {QStringLiteral("widgets/"), klien, QStringLiteral("shared controls include no server client")},
        {QStringLiteral("shell/"),
         {QStringLiteral("screens/"), app},
         QStringLiteral("the shell includes no screen and no start-up")},
        {QStringLiteral("screens/"), {app}, QStringLiteral("pages include no start-up")},
        {QStringLiteral("screens/"), tuanRumah,
         QStringLiteral("pages include the page frame (shell/halaman.h), not the shell host")},
    };
}

// The shared page layer: what the list pages of every area repeat (frame, title, project field,
// panels). It uses services like a page, but belongs to no business area, so every area may
// include it; it includes no area's files itself.
const QString lapisanHalaman = QStringLiteral("screens/halaman/");

// The area folder of a file under screens/ ("screens/kontrak/"), or empty for the top-level files
// of screens/, the shared page layer and any other path.
QString folderArea(const QString &jalur)
{
    if (!jalur.startsWith(QLatin1String("screens/")) || jalur.startsWith(lapisanHalaman))
        return {};
    const qsizetype garis = jalur.indexOf(u'/', 8);
    return garis < 0 ? QString() : jalur.left(garis + 1);
}

// The listed exceptions: file -> include it may have although a rule refuses it.
struct Kecuali {
    QString berkas;
    QString include;
};

const QList<Kecuali> pengecualian{
    // The withholding tax table is declared beside the Kavera client, which reads it.
    {QStringLiteral("models/booking_fee.h"), QStringLiteral("services/kavera_api.h")},
    // The home page is the host's first page: aplikasiUtama builds the host around it, and the
    // page asks the host to rebuild its menus once the user's job title is known.
    {QStringLiteral("screens/home_screen.h"), QStringLiteral("shell/shell.h")},
    {QStringLiteral("screens/home_screen.cpp"), QStringLiteral("shell/shell.h")},
};

// utils/platform measures widgets and is built into the interface library, not the core.
bool diluarAturan(const QString &rel)
{
    return rel.startsWith(QLatin1String("utils/platform."));
}

struct Pelanggaran {
    QString berkas;
    int baris = 0;
    QString include;
    QString alasan;
};

QList<Pelanggaran> periksa(const QString &akar)
{
    static const QRegularExpression polaInclude(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    const QList<Aturan> aturan = aturanLapisan();
    QList<Pelanggaran> hasil;
    QDir dasar(akar);
    QDirIterator it(akar, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString jalur = it.next();
        const QString rel = dasar.relativeFilePath(jalur);
        if (diluarAturan(rel)) {
            continue;
        }
        QList<const Aturan *> berlaku;
        for (const Aturan &a : aturan) {
            if (rel.startsWith(a.folder)) {
                berlaku.append(&a);
            }
        }
        const QString area = folderArea(rel);
        const bool lapisanBersama = rel.startsWith(lapisanHalaman);
        if (berlaku.isEmpty() && area.isEmpty() && !lapisanBersama) {
            continue;
        }
        QFile f(jalur);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            hasil.append({rel, 0, QString(), QStringLiteral("cannot be read")});
            continue;
        }
        int nomor = 0;
        while (!f.atEnd()) {
            ++nomor;
            const QString baris = QString::fromUtf8(f.readLine());
            const QRegularExpressionMatch m = polaInclude.match(baris);
            if (!m.hasMatch()) {
                continue;
            }
            const QString inc = m.captured(1);
            QString alasan;
            for (const Aturan *a : std::as_const(berlaku)) {
                for (const QString &awal : a->dilarang) {
                    if (alasan.isEmpty() && inc.startsWith(awal)) {
                        alasan = a->alasan;
                    }
                }
            }
            const QString areaInclude = folderArea(inc);
            if (alasan.isEmpty() && !area.isEmpty() && !areaInclude.isEmpty() && areaInclude != area) {
                alasan = QStringLiteral("an area includes no other area's files: what two areas share moves down");
            }
            if (alasan.isEmpty() && lapisanBersama && !areaInclude.isEmpty()) {
                alasan = QStringLiteral("the shared page layer includes no area's files: the areas build on it");
            }
            for (const Kecuali &k : pengecualian) {
                if (rel == k.berkas && inc == k.include) {
                    alasan.clear();
                }
            }
            if (!alasan.isEmpty()) {
                hasil.append({rel, nomor, inc, alasan});
            }
        }
    }
    return hasil;
}

QString uraikan(const QList<Pelanggaran> &daftar)
{
    QString teks;
    for (const Pelanggaran &p : daftar) {
        teks += QStringLiteral("\n  src/%1:%2 includes \"%3\": %4").arg(p.berkas).arg(p.baris).arg(p.include, p.alasan);
    }
    return teks;
}

bool tulis(const QString &jalur, const QByteArray &isi)
{
    QDir().mkpath(QFileInfo(jalur).absolutePath());
    QFile f(jalur);
    return f.open(QIODevice::WriteOnly) && f.write(isi) == isi.size();
}

} // namespace

class LapisanTest : public QObject {
    Q_OBJECT

private slots:
    void sumberMenaatiArah()
    {
        const QString akar = QStringLiteral(LOTWISE_SRC_DIR);
        QVERIFY2(QDir(akar + QStringLiteral("/models")).exists(), qPrintable(akar));
        const QList<Pelanggaran> daftar = periksa(akar);
        QVERIFY2(daftar.isEmpty(), qPrintable(QStringLiteral("forbidden includes:") + uraikan(daftar)));
    }

    // The checker itself: a planted include in a small tree is found, an allowed one is not.
    void includeDitanam_data()
    {
        QTest::addColumn<QString>("berkas");
        QTest::addColumn<QString>("include");
        QTest::addColumn<bool>("ditolak");

        QTest::newRow("record includes a service") << "models/unit.cpp"
                                                   << "services/kavera_api.h" << true;
        QTest::newRow("record includes a widget") << "models/booking.h"
                                                  << "widgets/kontrol.h" << true;
        QTest::newRow("record includes the theme") << "models/kontrak.cpp"
                                                   << "theme.h" << true;
        QTest::newRow("record includes a record") << "models/unit.cpp"
                                                  << "models/baris.h" << false;
        QTest::newRow("listed exception") << "models/booking_fee.h"
                                          << "services/kavera_api.h" << false;
        QTest::newRow("exception is per file") << "models/booking_fee.cpp"
                                               << "services/kavera_api.h" << true;
        QTest::newRow("service includes a screen") << "services/http.cpp"
                                                   << "screens/home_screen.h" << true;
        QTest::newRow("service includes the shell") << "services/http.h"
                                                    << "shell/shell.h" << true;
        QTest::newRow("service includes a record") << "services/http.cpp"
                                                   << "models/booking.h" << false;
        QTest::newRow("helper includes a service") << "utils/format.cpp"
                                                   << "services/http.h" << true;
        QTest::newRow("helper includes an icon") << "utils/json.h"
                                                 << "ikon.h" << true;
        QTest::newRow("platform helper is listed") << "utils/platform.cpp"
                                                   << "widgets/kontrol.h" << false;
        QTest::newRow("widget includes a screen") << "widgets/tabel_daftar.cpp"
                                                  << "screens/booking/booking_rows.h" << true;
        QTest::newRow("widget includes the shell") << "widgets/kontrol.h"
                                                   << "shell/latar.h" << true;
        QTest::newRow("widget includes a service") << "widgets/pickers.cpp"
                                                   << "services/alamat.h" << false;
        QTest::newRow("widget includes the client") << "widgets/isian_kwt.cpp"
                                                    << "services/kavera_api.h" << true;
        QTest::newRow("widget includes the companion client") << "widgets/aksi_kuitansi.h"
                                                              << "services/pendamping.h" << true;
        QTest::newRow("widget includes the error header") << "widgets/isian_kwt.cpp"
                                                          << "services/galat.h" << false;
        QTest::newRow("widget includes start-up") << "widgets/kontrol.cpp"
                                                  << "app/daftar_halaman.h" << true;
        QTest::newRow("theme includes an icon") << "theme.cpp"
                                                << "ikon.h" << true;
        QTest::newRow("theme includes a widget") << "theme.h"
                                                 << "widgets/kartu.h" << true;
        QTest::newRow("activity log includes the client") << "services/log_aktivitas.h"
                                                          << "services/kavera_api.h" << true;
        QTest::newRow("home page includes the host") << "screens/home_screen.cpp"
                                                     << "shell/shell.h" << false;
        QTest::newRow("page includes the host") << "screens/kontrak/kontrak_screen.cpp"
                                                << "shell/shell.h" << true;
        QTest::newRow("page includes the navigation") << "screens/master_data_hub_screen.cpp"
                                                      << "shell/shell_nav.h" << true;
        QTest::newRow("page includes the page frame") << "screens/kontrak/kontrak_screen.h"
                                                      << "shell/halaman.h" << false;
        QTest::newRow("page includes start-up") << "screens/home_screen.cpp"
                                                << "app/daftar_halaman.h" << true;
        QTest::newRow("area includes another area") << "screens/kontrak/kontrak_screen.cpp"
                                                    << "screens/booking/booking_rows.h" << true;
        QTest::newRow("area includes its own files") << "screens/kontrak/kontrak_screen.cpp"
                                                     << "screens/kontrak/kontrak_tabel.h" << false;
        QTest::newRow("area includes a top-level screen") << "screens/kpr/rincian_proses_kpr.cpp"
                                                          << "screens/berkas_konsumen.h" << false;
        QTest::newRow("area includes the page layer") << "screens/kontrak/kontrak_screen.cpp"
                                                      << "screens/halaman/halaman_daftar.h" << false;
        QTest::newRow("page layer includes an area") << "screens/halaman/halaman_daftar.cpp"
                                                     << "screens/bayar/bayar_tabel.h" << true;
        QTest::newRow("page layer includes the host") << "screens/halaman/halaman_daftar.cpp"
                                                      << "shell/shell.h" << true;
        QTest::newRow("shell includes a screen") << "shell/shell.cpp"
                                                 << "screens/home_screen.h" << true;
        QTest::newRow("shell includes start-up") << "shell/shell.cpp"
                                                 << "app/jendela_utama.h" << true;
        QTest::newRow("shell includes a widget") << "shell/shell.cpp"
                                                 << "widgets/kontrol.h" << false;
        QTest::newRow("start-up includes a page") << "app/daftar_halaman.cpp"
                                                  << "screens/kontrak/kontrak_screen.h" << false;
    }

    void includeDitanam()
    {
        QFETCH(QString, berkas);
        QFETCH(QString, include);
        QFETCH(bool, ditolak);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(tulis(dir.filePath(QStringLiteral("models/bersih.h")), "#pragma once\n#include <QString>\n"));
        const QByteArray isi = "#pragma once\n\n#include <QString>\n  #  include \"" + include.toUtf8() + "\"\n";
        QVERIFY(tulis(dir.filePath(berkas), isi));

        const QList<Pelanggaran> daftar = periksa(dir.path());
        QCOMPARE(daftar.size(), ditolak ? 1 : 0);
        if (ditolak) {
            QCOMPARE(daftar.first().berkas, berkas);
            QCOMPARE(daftar.first().baris, 4);
            QCOMPARE(daftar.first().include, include);
        }
    }
};

QTEST_GUILESS_MAIN(LapisanTest)
#include "lapisan_test.moc"
