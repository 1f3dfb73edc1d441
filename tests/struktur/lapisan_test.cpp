// Include directions between the folders of src/. The folders are the layers: records (models)
// know no service and no interface, services and helpers (utils) know no interface, shared
// controls (widgets) know no page and no shell. A forbidden #include fails this test with the
// file, line and rule it breaks.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Aturan {
    QString folder;       // the including file's folder under src/, with a trailing slash
    QStringList dilarang; // include paths that start with one of these are refused
    QString alasan;
};

// The interface's own headers, which no core file may include.
const QStringList antarmuka{QStringLiteral("widgets/"), QStringLiteral("screens/"), QStringLiteral("shell/"),
                            QStringLiteral("theme.h"), QStringLiteral("ikon.h")};

QList<Aturan> aturanLapisan()
{
    QStringList bagiModel = antarmuka;
    bagiModel.prepend(QStringLiteral("services/"));
    return {
        {QStringLiteral("models/"), bagiModel, QStringLiteral("records include no service, widget, screen or shell")},
        {QStringLiteral("services/"), antarmuka, QStringLiteral("services include no widget, screen or shell")},
        {QStringLiteral("utils/"), bagiModel, QStringLiteral("helpers include no service, widget, screen or shell")},
        {QStringLiteral("widgets/"),
         {QStringLiteral("screens/"), QStringLiteral("shell/")},
         QStringLiteral("shared controls include no screen and no shell")},
    };
}

// The listed exceptions: file -> include it may have although its folder's rule refuses it.
struct Kecuali {
    QString berkas;
    QString include;
};

const QList<Kecuali> pengecualian{
    // The withholding tax table is declared beside the Kavera client, which reads it.
    {QStringLiteral("models/booking_fee.h"), QStringLiteral("services/kavera_api.h")},
    // A project's receipt-number setting travels in the role settings and is declared there.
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
    static const QRegularExpression polaInclude(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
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
        const Aturan *berlaku = nullptr;
        for (const Aturan &a : aturan) {
            if (rel.startsWith(a.folder)) {
                berlaku = &a;
            }
        }
        if (!berlaku) {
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
            bool dilarang = false;
            for (const QString &awal : berlaku->dilarang) {
                if (inc.startsWith(awal)) {
                    dilarang = true;
                }
            }
            for (const Kecuali &k : pengecualian) {
                if (rel == k.berkas && inc == k.include) {
                    dilarang = false;
                }
            }
            if (dilarang) {
                hasil.append({rel, nomor, inc, berlaku->alasan});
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
        QTest::newRow("screen includes the shell") << "screens/home_screen.cpp"
                                                   << "shell/shell.h" << false;
        QTest::newRow("shell includes a screen") << "shell/shell.cpp"
                                                 << "screens/home_screen.h" << false;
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
