#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include "services/http.h"
#include "services/updater.h"
#include "test_server.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::tunggu;

namespace {

struct EntriZip {
    QString nama;
    QByteArray isi;
    QFileDevice::Permissions izin =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
};

// Writes a zip archive with these entries (a name ending in "/" is a folder).
void buatZip(const QString &path, const QList<EntriZip> &entri)
{
    QuaZip zip(path);
    QVERIFY(zip.open(QuaZip::mdCreate));
    for (const EntriZip &e : entri) {
        QuaZipFile f(&zip);
        QuaZipNewInfo info(e.nama);
        info.setPermissions(e.izin);
        QVERIFY(f.open(QIODevice::WriteOnly, info));
        f.write(e.isi);
        f.close();
        QCOMPARE(f.getZipError(), 0);
    }
    zip.close();
    QCOMPARE(zip.getZipError(), 0);
}

QByteArray baca(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<tidak ada>");
}

QString hex256(const QByteArray &b)
{
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

const char *const kSkripPs1 = R"ps($ProcId = 4242
$Zip = 'C:\Users\O''Brien\AppData\Local\Temp\lotwise-1.4.2+17.zip'
$Tujuan = 'C:\Program Files\Lotwise'
$Exe = 'C:\Program Files\Lotwise\lotwise.exe'
$Log = Join-Path ([System.IO.Path]::GetTempPath()) 'lotwise_update.log'

function Tulis-Log([string]$Pesan) {
    try {
        $Baris = '[' + (Get-Date -Format s) + '] ' + $Pesan
        Add-Content -LiteralPath $Log -Value $Baris -Encoding UTF8
    } catch {
    }
}

Tulis-Log "Mulai pasang $Zip ke $Tujuan"
try {
    $ErrorActionPreference = 'Stop'
    Wait-Process -Id $ProcId -Timeout 60 -ErrorAction SilentlyContinue
    Start-Sleep -Milliseconds 600
    $Sementara = Join-Path ([System.IO.Path]::GetTempPath()) ('lws_update_' + [guid]::NewGuid().ToString())
    New-Item -ItemType Directory -Path $Sementara -Force | Out-Null
    Expand-Archive -LiteralPath $Zip -DestinationPath $Sementara -Force
    $Sumber = $Sementara
    $Isi = @(Get-ChildItem -LiteralPath $Sementara -Force)
    if ($Isi.Count -eq 1 -and $Isi[0].PSIsContainer) {
        $Sumber = $Isi[0].FullName
    }
    Get-ChildItem -LiteralPath $Sumber -Force | Copy-Item -Destination $Tujuan -Recurse -Force
    Remove-Item -LiteralPath $Sementara -Recurse -Force -ErrorAction SilentlyContinue
    Remove-Item -LiteralPath $Zip -Force -ErrorAction SilentlyContinue
    Tulis-Log 'Berhasil'
} catch {
    Tulis-Log ('GAGAL: ' + $_.Exception.Message)
}
Start-Process -FilePath $Exe
)ps";

} // namespace

class UpdaterInstallTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;

private slots:
    void namaArsip_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("nama");
        QTest::newRow("biasa") << "1.4.2+17"
                               << "lotwise-1.4.2+17.zip";
        QTest::newRow("tanpa build") << "1.5"
                                     << "lotwise-1.5.zip";
        QTest::newRow("naik folder") << "9.9.9/../../x"
                                     << "lotwise-9.9.9_._._x.zip";
        QTest::newRow("garis miring balik") << "..\\..\\Windows\\x"
                                            << "lotwise-._._Windows_x.zip";
        QTest::newRow("spasi dan titik di ujung") << "1.0 beta."
                                                  << "lotwise-1.0_beta.zip";
        QTest::newRow("huruf lain") << "2.0-rc1 ünï"
                                    << "lotwise-2.0-rc1__n_.zip";
    }
    void namaArsip()
    {
        QFETCH(QString, label);
        const QString nama = updater::namaArsip(label);
        QTEST(nama, "nama");
        QVERIFY(!nama.contains(u"..") && !nama.contains(u'/') && !nama.contains(u'\\'));
        QTemporaryDir dir;
        QCOMPARE(QFileInfo(QDir(dir.path()).filePath(nama)).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    }

    void skripWindows()
    {
        const QString ps1 = updater::skripPowerShell(
            4242, QStringLiteral(R"(C:\Users\O'Brien\AppData\Local\Temp\lotwise-1.4.2+17.zip)"),
            QStringLiteral(R"(C:\Program Files\Lotwise)"), QStringLiteral(R"(C:\Program Files\Lotwise\lotwise.exe)"));
        QVERIFY(ps1.endsWith(QStringLiteral("\r\n")));
        QCOMPARE(ps1.count(QStringLiteral("\r\n")), ps1.count(u'\n')); // every line ends in CR LF
        QString lf = ps1;
        lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(lf, QString::fromUtf8(kSkripPs1));

        const QString vbs =
            updater::skripPeluncur(QStringLiteral(R"(C:\Users\Sari\AppData\Local\Temp\lotwise_update.ps1)"));
        QCOMPARE(vbs,
                 QStringLiteral(R"(CreateObject("WScript.Shell").Run "powershell.exe -NoProfile -NonInteractive )"
                                R"(-ExecutionPolicy Bypass -WindowStyle Hidden -File ""C:\Users\Sari\AppData\Local\)"
                                R"(Temp\lotwise_update.ps1""", 0, False)") +
                     QStringLiteral("\r\n"));

        // The files as written: UTF-8 after EF BB BF, UTF-16 LE after FF FE.
        QCOMPARE(updater::utf8DenganBom(QStringLiteral("é")), QByteArray("\xEF\xBB\xBF\xC3\xA9"));
        QCOMPARE(updater::utf16LeDenganBom(QStringLiteral("Aé\r\n")), QByteArray("\xFF\xFE"
                                                                                 "A\0\xE9\0\r\0\n\0",
                                                                                 10));
    }

    void kutip()
    {
        QCOMPARE(updater::kutipPowerShell(QStringLiteral("a'b''c")), QStringLiteral("'a''b''''c'"));
        QCOMPARE(updater::kutipShell(QStringLiteral("/tmp/it's $HOME")), QStringLiteral(R"('/tmp/it'\''s $HOME')"));
    }

    void entriAman_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<bool>("aman");
        QTest::newRow("berkas") << "lotwise/bin/lotwise" << true;
        QTest::newRow("folder") << "lotwise/lib/" << true;
        QTest::newRow("titik dua di nama") << "a..b/c" << true;
        QTest::newRow("naik") << "../evil.sh" << false;
        QTest::newRow("naik di tengah") << "lotwise/../../evil" << false;
        QTest::newRow("naik dengan garis balik") << "lotwise\\..\\..\\evil" << false;
        QTest::newRow("mutlak") << "/etc/passwd" << false;
        QTest::newRow("mutlak garis balik") << "\\Windows\\evil.dll" << false;
        QTest::newRow("huruf drive") << "C:evil.dll" << false;
        QTest::newRow("kosong") << "" << false;
    }
    void entriAman()
    {
        QFETCH(QString, nama);
        QTEST(updater::entriZipAman(nama), "aman");
    }

    void bongkarSatuFolderAtas()
    {
        QTemporaryDir dir;
        const QString zip = dir.filePath(QStringLiteral("rilis.zip"));
        EntriZip exe{QStringLiteral("lotwise/lotwise"), "#!/bin/sh\necho hai\n"};
        exe.izin |= QFileDevice::ExeOwner;
        buatZip(zip, {{QStringLiteral("lotwise/"), {}}, exe, {QStringLiteral("lotwise/lib/libx.so"), "elf"}});
        const QString folder = dir.filePath(QStringLiteral("bongkar"));
        const QString sumber = updater::bongkarZip(zip, folder);
        QCOMPARE(sumber, QDir(folder).filePath(QStringLiteral("lotwise")));
        QCOMPARE(baca(QDir(sumber).filePath(QStringLiteral("lib/libx.so"))), QByteArray("elf"));
        QVERIFY(QFileInfo(QDir(sumber).filePath(QStringLiteral("lotwise"))).isExecutable());
    }

    void bongkarBanyakEntriAtas()
    {
        QTemporaryDir dir;
        const QString zip = dir.filePath(QStringLiteral("rilis.zip"));
        buatZip(zip, {{QStringLiteral("lotwise"), "bin"}, {QStringLiteral("data/a.txt"), "a"}});
        const QString folder = dir.filePath(QStringLiteral("bongkar"));
        QCOMPARE(updater::bongkarZip(zip, folder), QFileInfo(folder).absoluteFilePath());
        QCOMPARE(baca(QDir(folder).filePath(QStringLiteral("data/a.txt"))), QByteArray("a"));
    }

    void zipSlipDitolak_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::newRow("naik") << "../kabur.txt";
        QTest::newRow("naik dalam folder") << "lotwise/../../kabur.txt";
        QTest::newRow("mutlak") << "/kabur.txt";
    }
    void zipSlipDitolak()
    {
        QFETCH(QString, nama);
        QTemporaryDir dir;
        const QString zip = dir.filePath(QStringLiteral("jahat.zip"));
        buatZip(zip, {{QStringLiteral("lotwise/ok.txt"), "ok"}, {nama, "kabur"}});
        const QString folder = dir.filePath(QStringLiteral("a/b"));
        try {
            updater::bongkarZip(zip, folder);
            QFAIL("an unsafe archive was unpacked");
        } catch (const UpdateException &e) {
            QVERIFY(!e.pesan.isEmpty());
        }
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("a/kabur.txt"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("kabur.txt"))));
        QVERIFY(!QFile::exists(QDir(folder).filePath(QStringLiteral("lotwise/ok.txt")))); // nothing at all

        // The installation refuses it before writing or starting anything, and drops the archive.
        Updater u;
        u.folderSementara = dir.path();
        int dimulai = 0;
        int keluar = 0;
        Updater::OpsiPasang opsi;
        opsi.mulaiTerpisah = [&](const QString &, const QStringList &) { return ++dimulai > 0; };
        opsi.keluar = [&](int) { ++keluar; };
        for (const bool windows : {false, true}) {
            buatZip(zip, {{QStringLiteral("lotwise/ok.txt"), "ok"}, {nama, "kabur"}});
            opsi.windows = windows;
            QVERIFY_THROWS_EXCEPTION(UpdateException, u.pasangDanMulaiUlang(zip, opsi));
            QCOMPARE(dimulai, 0);
            QCOMPARE(keluar, 0);
            QVERIFY(!QFile::exists(zip));
            QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("lotwise_update.*"), QStringLiteral("lws_update_*")}),
                     QStringList());
        }
    }

    // The Windows way (run here with a stand-in launcher): both files written with their byte
    // order marks, wscript.exe first, cmd.exe when that cannot be started, then the exit.
    void pasangWindows()
    {
        QTemporaryDir dir;
        const QString zip = dir.filePath(QStringLiteral("lotwise-2.0.zip"));
        buatZip(zip, {{QStringLiteral("lotwise/lotwise.exe"), "MZ"}});
        QList<QPair<QString, QStringList>> dimulai;
        bool wscriptAda = false;
        bool cmdAda = true;
        int kodeKeluar = -1;
        Updater u;
        u.folderSementara = dir.path();
        Updater::OpsiPasang opsi;
        opsi.windows = true;
        opsi.pid = 4242;
        opsi.exe = QStringLiteral("/opt/Lotwise/lotwise.exe");
        opsi.mulaiTerpisah = [&](const QString &p, const QStringList &a) {
            dimulai.append({p, a});
            return p == u"wscript.exe" ? wscriptAda : cmdAda;
        };
        opsi.keluar = [&](int kode) { kodeKeluar = kode; };
        u.pasangDanMulaiUlang(zip, opsi);

        const QString ps1 = QDir::toNativeSeparators(dir.filePath(QStringLiteral("lotwise_update.ps1")));
        const QString vbs = QDir::toNativeSeparators(dir.filePath(QStringLiteral("lotwise_update.vbs")));
        QCOMPARE(baca(ps1),
                 updater::utf8DenganBom(updater::skripPowerShell(
                     4242, QDir::toNativeSeparators(zip), QDir::toNativeSeparators(QStringLiteral("/opt/Lotwise")),
                     QDir::toNativeSeparators(QStringLiteral("/opt/Lotwise/lotwise.exe")))));
        QCOMPARE(baca(vbs), updater::utf16LeDenganBom(updater::skripPeluncur(ps1)));
        QCOMPARE(dimulai.size(), 2);
        QCOMPARE(dimulai[0].first, QStringLiteral("wscript.exe"));
        QCOMPARE(dimulai[0].second, (QStringList{QStringLiteral("//B"), QStringLiteral("//Nologo"), vbs}));
        QCOMPARE(dimulai[1].first, QStringLiteral("cmd.exe"));
        QCOMPARE(dimulai[1].second,
                 (QStringList{QStringLiteral("/c"), QStringLiteral("start"), QString(), QStringLiteral("/min"),
                              QStringLiteral("powershell.exe"), QStringLiteral("-NoProfile"),
                              QStringLiteral("-ExecutionPolicy"), QStringLiteral("Bypass"),
                              QStringLiteral("-WindowStyle"), QStringLiteral("Hidden"), QStringLiteral("-File"), ps1}));
        QCOMPARE(kodeKeluar, 0);
        QVERIFY(QFile::exists(zip)); // the script removes it after a good copy

        // Neither can be started: the program goes on and the splash reports it.
        cmdAda = false;
        kodeKeluar = -1;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, u.pasangDanMulaiUlang(zip, opsi));
        QCOMPARE(kodeKeluar, -1);
    }

#ifndef Q_OS_WIN
    // The whole Linux installation: the archive is unpacked here, the script copies it over the
    // program's folder once the program has ended, logs, cleans up and starts the program again.
    void pasangLinux()
    {
        QTemporaryDir dir;
        const QString sementara = dir.filePath(QStringLiteral("tmp"));
        const QString program = dir.filePath(QStringLiteral("Lotwise App"));
        QVERIFY(QDir().mkpath(sementara));
        QVERIFY(QDir().mkpath(program));
        const QString penanda = dir.filePath(QStringLiteral("dimulai"));
        const QString exe = QDir(program).filePath(QStringLiteral("lotwise"));
        {
            QFile lama(QDir(program).filePath(QStringLiteral("versi.txt")));
            QVERIFY(lama.open(QIODevice::WriteOnly));
            lama.write("lama");
        }
        const QString zip = QDir(sementara).filePath(QStringLiteral("lotwise-2.0.zip"));
        EntriZip baru{QStringLiteral("lotwise-2.0/lotwise"), "#!/bin/sh\ntouch '" + penanda.toUtf8() + "'\n"};
        baru.izin |= QFileDevice::ExeOwner;
        buatZip(zip, {baru,
                      {QStringLiteral("lotwise-2.0/versi.txt"), "baru"},
                      {QStringLiteral("lotwise-2.0/.tersembunyi"), "x"}});

        // A process id that has ended.
        QProcess selesai;
        selesai.start(QStringLiteral("/bin/true"));
        QVERIFY(selesai.waitForFinished());
        const qint64 pidMati = selesai.processId() > 0 ? selesai.processId() : 999999;

        QString programDimulai;
        QStringList argumen;
        int kodeKeluar = -1;
        Updater u;
        u.folderSementara = sementara;
        Updater::OpsiPasang opsi;
        opsi.pid = pidMati;
        opsi.exe = exe;
        opsi.mulaiTerpisah = [&](const QString &p, const QStringList &a) {
            programDimulai = p;
            argumen = a;
            return true;
        };
        opsi.keluar = [&](int kode) { kodeKeluar = kode; };
        u.pasangDanMulaiUlang(zip, opsi);

        QCOMPARE(kodeKeluar, 0);
        QCOMPARE(programDimulai, QStringLiteral("/bin/sh"));
        const QString sh = QDir(sementara).filePath(QStringLiteral("lotwise_update.sh"));
        QCOMPARE(argumen, QStringList{sh});
        const QString skrip = QString::fromUtf8(baca(sh));
        QVERIFY(skrip.startsWith(QStringLiteral("#!/bin/sh\n")));
        QVERIFY(skrip.contains(QStringLiteral("PROC_ID=%1\n").arg(pidMati)));
        QVERIFY(skrip.contains(QStringLiteral("TUJUAN='%1'\n").arg(program)));
        QVERIFY(skrip.contains(QStringLiteral("-lt 60 ]")));
        const QStringList bongkar = QDir(sementara).entryList({QStringLiteral("lws_update_*")}, QDir::Dirs);
        QCOMPARE(bongkar.size(), 1);
        QCOMPARE(baca(QDir(sementara).filePath(bongkar[0] + QStringLiteral("/lotwise-2.0/versi.txt"))),
                 QByteArray("baru"));
        QCOMPARE(baca(QDir(program).filePath(QStringLiteral("versi.txt"))), QByteArray("lama")); // not yet

        // Run the script as the detached process would.
        QProcess jalan;
        jalan.start(QStringLiteral("/bin/sh"), {sh});
        QVERIFY(jalan.waitForFinished(20'000));
        QCOMPARE(jalan.exitCode(), 0);
        QCOMPARE(baca(QDir(program).filePath(QStringLiteral("versi.txt"))), QByteArray("baru"));
        QCOMPARE(baca(QDir(program).filePath(QStringLiteral(".tersembunyi"))), QByteArray("x"));
        QVERIFY(QFileInfo(exe).isExecutable());
        QVERIFY(!QFile::exists(zip));
        QVERIFY(QDir(sementara).entryList({QStringLiteral("lws_update_*")}, QDir::Dirs).isEmpty());
        QTRY_VERIFY(QFile::exists(penanda)); // the program was started again
        const QString log = QString::fromUtf8(baca(QDir(sementara).filePath(QStringLiteral("lotwise_update.log"))));
        QVERIFY2(log.contains(QStringLiteral("] Mulai pasang %1 ke %2\n").arg(zip, program)), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("] Berhasil\n")), qPrintable(log));
        QVERIFY(
            QRegularExpression(QStringLiteral(R"(^\[\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\] Mulai)")).match(log).hasMatch());
    }
#endif

    // --- Download ----------------------------------------------------------------------------

    void unduhCocok()
    {
        QTemporaryDir dir;
        const QByteArray isi(200'000, 'z');
        JawabanUji j = JawabanUji::dengan(200, {}, "application/zip");
        j.potongan = {isi.left(50'000), isi.mid(50'000, 50'000), isi.mid(100'000)};
        j.jedaMs = 30;
        server.jawab("/rilis.zip", j);
        Updater u;
        u.folderSementara = dir.path();
        InfoUpdate info;
        info.versi = QStringLiteral("9.9.9/../../x");
        info.build = 3;
        info.url = server.alamat() + QStringLiteral("/rilis.zip");
        info.sha256 = hex256(isi);
        QList<double> kemajuan;
        const QString path = tunggu(u.unduh(info, [&](double f) { kemajuan.append(f); }));
        QCOMPARE(path, QDir(dir.path()).filePath(QStringLiteral("lotwise-9.9.9_._._x+3.zip")));
        QCOMPARE(baca(path), isi);
        QVERIFY(!kemajuan.isEmpty());
        QVERIFY(std::is_sorted(kemajuan.begin(), kemajuan.end()));
        QCOMPARE(kemajuan.back(), 1.0);
    }

    void unduhTanpaPanjang()
    {
        QTemporaryDir dir;
        JawabanUji j = JawabanUji::dengan(200, {}, "application/zip");
        j.potongan = {"abc", "def"};
        j.chunked = true;
        server.jawab("/rilis.zip", j);
        Updater u;
        u.folderSementara = dir.path();
        InfoUpdate info{QStringLiteral("2.0"), 0, server.alamat() + QStringLiteral("/rilis.zip"), hex256("abcdef"), {}};
        int laporan = 0;
        const QString path = tunggu(u.unduh(info, [&](double) { ++laporan; }));
        QCOMPARE(baca(path), QByteArray("abcdef"));
        QCOMPARE(laporan, 0);
    }

    void unduhGagal_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("sha");
        QTest::addColumn<QString>("pesan");
        const QString rusak = QStringLiteral("Berkas pembaruan rusak (checksum tidak cocok).");
        QTest::newRow("checksum beda") << JawabanUji::dengan(200, "isi", "application/zip") << "/rilis.zip"
                                       << hex256("lain") << rusak;
        QTest::newRow("tanpa checksum") << JawabanUji::dengan(200, "isi", "application/zip") << "/rilis.zip"
                                        << "" << rusak;
        QTest::newRow("404") << JawabanUji::dengan(404, "hilang", "text/plain") << "/rilis.zip" << hex256("isi")
                             << "Unduhan gagal (HTTP 404).";
        QTest::newRow("bukan http") << JawabanUji() << "file:///etc/passwd" << hex256("isi")
                                    << "Alamat unduhan pembaruan tidak valid.";
        QTest::newRow("ftp") << JawabanUji() << "ftp://example.com/a.zip" << hex256("isi")
                             << "Alamat unduhan pembaruan tidak valid.";
    }
    void unduhGagal()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(QString, url);
        QFETCH(QString, sha);
        QTemporaryDir dir;
        server.bersihkan();
        server.jawab("/rilis.zip", jawaban);
        Updater u;
        u.folderSementara = dir.path();
        InfoUpdate info{QStringLiteral("2.0"), 5, url.startsWith(u'/') ? server.alamat() + url : url, sha, {}};
        try {
            tunggu(u.unduh(info));
            QFAIL("the download succeeded");
        } catch (const UpdateException &e) {
            QTEST(e.pesan, "pesan");
        }
        QVERIFY(QDir(dir.path()).isEmpty()); // nothing is left behind
    }

    void unduhDiam()
    {
        QTemporaryDir dir;
        JawabanUji j = JawabanUji::dengan(200, {}, "application/zip");
        j.potongan = {"a", "b"};
        // Only the limits can end these: the second piece comes long after them and the silent
        // answer is held until the end of the test (a download that waited them out would have
        // "ab", whose digest is the expected one).
        j.jedaMs = 10000;
        server.jawab("/lambat.zip", j);
        auto pintu = std::make_shared<uji::PintuUji>();
        server.jawab("/bisu.zip", JawabanUji::dengan(200, "ab", "application/zip").ditahan(pintu));
        Updater u;
        u.folderSementara = dir.path();
        u.batasUnduh = {400, 300};
        for (const char *path : {"/lambat.zip", "/bisu.zip"}) {
            InfoUpdate info{QStringLiteral("2.0"), 0, server.alamat() + QLatin1String(path), hex256("ab"), {}};
            QVERIFY_THROWS_EXCEPTION(GagalHttp, tunggu(u.unduh(info)));
        }
        pintu->buka();
    }
};

QTEST_GUILESS_MAIN(UpdaterInstallTest)
#include "updater_install_test.moc"
