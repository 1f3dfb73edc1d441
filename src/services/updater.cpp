/*
 * Finds a newer release, downloads its archive and hands the installation to a detached script
 * that outlives the program. cek yields an InfoUpdate only for a complete and newer version.json,
 * unduh turns it into a file whose SHA-256 matches, and pasangDanMulaiUlang checks the archive's
 * entries, writes the script, starts it and then asks the program to exit. The order matters
 * because the script waits, for up to a minute, until this process has ended before it copies over
 * the program folder. Unacceptable answers and archives are thrown as UpdateException, local write
 * failures as runtime_error.
 */
#include "services/updater.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTimer>
#include <QUuid>

#include <QCoroNetworkReply>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

#include <array>
#include <memory>
#include <stdexcept>

#include "build_config.h"
#include "models/baris.h"
#include "services/alamat.h"
#include "services/http.h"
#include "utils/json.h"

namespace lotwise {

namespace {

// Applies to the version check alone; the download has its own limits in BatasUnduh.
constexpr int batasCekMs = 6000;

// Four numbers to compare from left to right: the first three dotted parts of the version, then
// the build. Text from a plus sign on is cut off, so "2.4.1+7" with build 9 gives 2, 4, 1, 9.
// Missing or unreadable parts count as 0: "2.4" equals "2.4.0", and "2.x.1" reads as 2, 0, 1.
std::array<qint64, 4> angkaVersi(const VersiRilis &v)
{
    std::array<qint64, 4> hasil{0, 0, 0, v.build};
    const QString inti = v.versi.section(u'+', 0, 0);
    const QStringList bagian = inti.split(u'.');
    for (qsizetype i = 0; i < 3 && i < bagian.size(); ++i) {
        bool ok = false;
        const qint64 n = bagian[i].trimmed().toLongLong(&ok);
        hasil[size_t(i)] = ok ? n : 0;
    }
    return hasil;
}

} // namespace

// Version "2.4.1" with build 7 gives "2.4.1+7"; a build of 0 or less is left out. unduh names the
// archive after this text.
QString InfoUpdate::label() const
{
    return build < 1 ? versi : versi + u'+' + QString::number(build);
}

// Only reads the fields; whether the record is complete enough to use is decided in cek.
InfoUpdate InfoUpdate::dari(const boost::json::object &o)
{
    InfoUpdate u;
    u.versi = baca::s(o.if_contains("versi"));
    u.build = updater::nomorBuild(o.if_contains("build"));
    u.url = baca::s(o.if_contains("url"));
    // Lower case because unduh compares this as plain text with the lower-case hexadecimal from
    // sha256Berkas.
    u.sha256 = baca::s(o.if_contains("sha256")).toLower();
    u.catatan = baca::s(o.if_contains("catatan"));
    return u;
}

namespace updater {

// Strictly newer: the same version with the same build gives false. Parts compare as numbers, so
// 1.10.0 is above 1.9.9.
bool lebihBaru(const VersiRilis &calon, const VersiRilis &sekarang)
{
    return angkaVersi(calon) > angkaVersi(sekarang); // lexicographic: the first unequal number decides
}

// Empty, unreadable or out-of-range text gives 0, which label treats as having no build number.
int nomorBuild(const QString &teks)
{
    bool ok = false;
    const int n = teks.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Goes through the value's text form, so a value without one also counts as build 0.
int nomorBuild(const boost::json::value *v)
{
    const std::optional<QString> teks = json::teksNilai(v);
    return teks ? nomorBuild(*teks) : 0;
}

} // namespace updater

Updater::Updater()
    : alamatVersi(alamat::pendamping() + QStringLiteral("/version.json"))
{
}

// A build text that is not a number becomes 0, and then a release of the same version with build 1
// already counts as newer.
VersiRilis Updater::versiSekarang()
{
    return {QString::fromUtf8(bangun::versi), updater::nomorBuild(QString::fromUtf8(bangun::nomorBuild))};
}

// An empty result means that there is nothing newer; a bad answer throws. The version comparison
// comes last, so an incomplete version.json is reported even if it describes an old release.
QCoro::Task<std::optional<InfoUpdate>> Updater::cek() const
{
    // Everything of *this is read before the first suspension, so the Updater may go meanwhile.
    const VersiRilis sekarang = versiSekarang();
    const QUrl url(alamatVersi);
    // Asks caches on the way to check with the server, so that a stored answer does not hide a new
    // release.
    DaftarHeader headers{{"Cache-Control", "no-cache"}};
    const JawabanHttp j = co_await http::kirim("GET", url, std::move(headers), {}, batasCekMs);
    if (j.status != 200)
        throw UpdateException(QStringLiteral("Server pembaruan menjawab HTTP %1.").arg(j.status));
    const std::optional<QByteArray> teks = http::teksUtf8(j, http::TanpaCharset::utf8);
    // The view owns no bytes, so teks has to stay alive until the parse is done. Text that cannot
    // be decoded leaves an empty view, which holds no JSON object.
    const QByteArrayView isi = teks ? http::rapikan(*teks) : QByteArrayView();
    const std::optional<boost::json::object> o = json::uraiObjek(std::string_view(isi.data(), size_t(isi.size())));
    if (!o)
        throw UpdateException(QStringLiteral("version.json tidak valid."));
    InfoUpdate info = InfoUpdate::dari(*o);
    if (info.versi.isEmpty() || info.url.isEmpty() || info.sha256.isEmpty())
        throw UpdateException(QStringLiteral("version.json tidak lengkap."));
    if (!updater::lebihBaru({info.versi, info.build}, sekarang))
        co_return std::nullopt;
    co_return info;
}

// ---------------------------------------------------------------------------------------------
// Download

namespace {

const QString kPesanRusak = QStringLiteral("Berkas pembaruan rusak (checksum tidak cocok).");

// An empty setting means the system's temporary folder, for the archive as well as for the install
// scripts.
QString folderAtau(const QString &folder)
{
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

// The SHA-256 of a file in lower-case hexadecimal; empty when the file cannot be read.
QString sha256Berkas(const QString &path)
{
    QFile f(path);
    // The empty text returned on failure cannot pass for a match, because unduh has already
    // refused an empty expected checksum.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The hash reads from the device piece by piece, so the archive is not held in memory as a
    // whole.
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f))
        return {};
    return QString::fromLatin1(h.result().toHex());
}

} // namespace

// Streams the archive to disk and returns its path once the checksum matches. The time limits
// watch for silence, not total duration, so a slow but steady download may take as long as it
// needs. The signal handlers only set flags and abort; the errors are thrown after the wait,
// inside the coroutine, where the caller can catch them.
QCoro::Task<QString> Updater::unduh(InfoUpdate info, std::function<void(double)> kemajuan) const
{
    // Everything of *this is read before the first suspension, so the Updater may go meanwhile.
    const BatasUnduh batas = batasUnduh;
    const QString folder = folderAtau(folderSementara);

    const QUrl url(info.url);
    const QString skema = url.scheme().toLower();
    // Only absolute web addresses go on; a relative or file address stops here.
    if (!url.isValid() || url.host().isEmpty() || (skema != u"http" && skema != u"https"))
        throw UpdateException(QStringLiteral("Alamat unduhan pembaruan tidak valid."));
    if (info.sha256.isEmpty())
        throw UpdateException(kPesanRusak); // nothing could ever match it: not worth downloading

    // The file is opened when a good answer begins, so a refusal leaves nothing behind.
    const QString path = QDir(folder).filePath(updater::namaArsip(info.label()));
    // The name depends on the label alone, so downloading the same release again overwrites the
    // earlier file.
    QFile berkas(path);

    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    req.setTransferTimeout(0); // our own timer watches the silence
    QNetworkReply *reply = http::jaringan().get(req);
    // Declared before the connections' context so that the context goes first: a late signal of
    // the reply then reaches nothing of this frame.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> pemilik(reply, [](QNetworkReply *r) {
        // An exception can leave this function while the transfer still runs, hence the abort.
        // deleteLater is used because the coroutine may be resumed from one of the reply's own
        // signals, during which the object must not be destroyed.
        if (!r->isFinished())
            r->abort();
        r->deleteLater();
    });
    QObject konteks;

    // Written by the handlers and read after the wait. A time limit and a write failure both end
    // in an abort, which looks the same from the reply's side, so these flags keep the real cause.
    bool habis = false;
    bool galatTulis = false;
    QString sebabTulis;
    qint64 diterima = 0;
    std::optional<qint64> panjang;
    bool mulai = false;

    QTimer diam;
    diam.setSingleShot(true);
    QObject::connect(&diam, &QTimer::timeout, &konteks, [&] {
        habis = true;
        reply->abort();
    });
    // jawabMs covers the time until the answer begins. From then on the headers and each arriving
    // piece restart the timer with diamMs.
    diam.start(std::max(0, batas.jawabMs));

    // 0 stands for no HTTP answer at all, such as a refused connection; the checks after the wait
    // rely on it.
    const auto status = [reply] {
        const QVariant v = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        return v.isValid() ? v.toInt() : 0;
    };
    bool dibuka = false;
    // Takes effect at most once, so that a later call cannot truncate pieces already written.
    const auto buka = [&] {
        if (dibuka || galatTulis)
            return;
        dibuka = true;
        if (!berkas.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            galatTulis = true;
            sebabTulis = berkas.errorString();
            reply->abort();
        }
    };
    const auto ambil = [&] {
        if (!reply->isOpen()) // aborted
            return;
        // Read before the status is tested, so the body of a refusal is dropped instead of being
        // written or piling up in the reply.
        const QByteArray potong = reply->readAll();
        if (potong.isEmpty() || status() != 200 || galatTulis)
            return;
        if (!mulai) {
            mulai = true;
            bool ok = false;
            // Taken once, with the first piece. A missing, zero or unreadable length leaves
            // panjang empty, and then kemajuan is never called.
            const qint64 n = reply->rawHeader("Content-Length").trimmed().toLongLong(&ok);
            if (ok && n > 0)
                panjang = n;
        }
        buka();
        if (galatTulis)
            return;
        // A short write, as on a full disk, counts as a failure and ends the transfer.
        if (berkas.write(potong) != potong.size()) {
            galatTulis = true;
            sebabTulis = berkas.errorString();
            reply->abort();
            return;
        }
        diterima += potong.size();
        // 300 of 1200 bytes report 0.25. The cap holds the fraction at 1 when more bytes arrive
        // than were announced.
        if (panjang && kemajuan)
            kemajuan(std::min(1.0, double(diterima) / double(*panjang)));
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &konteks, [&] { diam.start(std::max(0, batas.diamMs)); });
    QObject::connect(reply, &QIODevice::readyRead, &konteks, [&] {
        diam.start(std::max(0, batas.diamMs));
        ambil();
    });

    if (!reply->isFinished())
        co_await reply;
    diam.stop();
    ambil(); // anything left unread when the answer ended
    berkas.close();

    // The order of these tests ranks the causes. Our own aborts come first, because a stall after
    // a 200 would otherwise be reported as a broken connection.
    if (habis)
        throw GagalHttp(GagalHttp::Jenis::WaktuHabis, QStringLiteral("Waktu tunggu habis."));
    if (galatTulis)
        throw std::runtime_error(sebabTulis.toStdString());
    const int kode = status();
    if (kode == 0)
        throw GagalHttp(GagalHttp::Jenis::Koneksi, reply->errorString());
    if (kode != 200)
        throw UpdateException(QStringLiteral("Unduhan gagal (HTTP %1).").arg(kode));
    if (reply->error() != QNetworkReply::NoError) // the body broke off
        throw GagalHttp(GagalHttp::Jenis::Koneksi, reply->errorString());
    // The reply is only scheduled for deletion here and lives until control returns to the event
    // loop, so the abort inside buka can still reach it.
    pemilik.reset();
    buka(); // an empty body still makes its (empty) file
    berkas.close();
    if (galatTulis)
        throw std::runtime_error(sebabTulis.toStdString());

    // Hashed from the disk and not from the pieces as they came in, so damage done while writing
    // is noticed too.
    if (sha256Berkas(path) != info.sha256) {
        QFile::remove(path); // a failure to delete is of no consequence
        throw UpdateException(kPesanRusak);
    }
    co_return path;
}

// ---------------------------------------------------------------------------------------------
// Installation

namespace updater {

// Makes a single file name out of a label that comes from the server. ASCII letters, digits and
// the four listed signs stay, and everything else, path separators included, becomes an
// underscore: "2.4/1" gives "lotwise-2.4_1.zip".
QString namaArsip(const QString &label)
{
    QString aman;
    aman.reserve(label.size());
    for (const QChar c : label) {
        const char16_t u = c.unicode();
        const bool boleh = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                           u == u'.' || u == u'_' || u == u'+' || u == u'-';
        aman += boleh ? c : QChar(u'_');
    }
    aman = aman.left(80);
    QString nama = QStringLiteral("lotwise-") + aman + QStringLiteral(".zip");
    // Runs after the suffix is on, because a label ending in a dot would form a pair with ".zip".
    // It repeats since one pass can leave a new pair: four dots become two, then one.
    while (nama.contains(QStringLiteral("..")))
        nama.replace(QStringLiteral(".."), QStringLiteral("."));
    return nama;
}

// PowerShell expands nothing inside single quotes, and two quotes there stand for one: D:\It's
// becomes 'D:\It''s'.
QString kutipPowerShell(const QString &teks)
{
    QString t = teks;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

// A single-quoted shell text cannot contain a quote, so each one closes the text, adds an escaped
// quote and opens the text again: it's becomes 'it'\''s'.
QString kutipShell(const QString &teks)
{
    QString t = teks;
    t.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + t + u'\'';
}

// The script unpacks into a fresh temporary folder, steps into the top folder if that is the
// archive's only entry, and copies the contents over the target; files there that the release
// lacks stay. An error in these steps skips the rest and goes to the log. Start-Process stands
// after the try block, so the program is started again either way.
QString skripPowerShell(qint64 pid, const QString &arsip, const QString &folder, const QString &exe)
{
    // The caller's values enter only through these first assignments; the later lines refer to the
    // variables, so quoting is needed in one place only.
    const QStringList baris{
        QStringLiteral("$ProcId = %1").arg(pid),
        QStringLiteral("$Zip = ") + kutipPowerShell(arsip),
        QStringLiteral("$Tujuan = ") + kutipPowerShell(folder),
        QStringLiteral("$Exe = ") + kutipPowerShell(exe),
        QStringLiteral("$Log = Join-Path ([System.IO.Path]::GetTempPath()) 'lotwise_update.log'"),
        QString(),
        QStringLiteral("function Tulis-Log([string]$Pesan) {"),
        QStringLiteral("    try {"),
        QStringLiteral("        $Baris = '[' + (Get-Date -Format s) + '] ' + $Pesan"),
        QStringLiteral("        Add-Content -LiteralPath $Log -Value $Baris -Encoding UTF8"),
        QStringLiteral("    } catch {"),
        QStringLiteral("    }"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("Tulis-Log \"Mulai pasang $Zip ke $Tujuan\""),
        QStringLiteral("try {"),
        QStringLiteral("    $ErrorActionPreference = 'Stop'"),
        QStringLiteral("    Wait-Process -Id $ProcId -Timeout 60 -ErrorAction SilentlyContinue"),
        QStringLiteral("    Start-Sleep -Milliseconds 600"),
        QStringLiteral("    $Sementara = Join-Path ([System.IO.Path]::GetTempPath()) "
                       "('lws_update_' + [guid]::NewGuid().ToString())"),
        QStringLiteral("    New-Item -ItemType Directory -Path $Sementara -Force | Out-Null"),
        QStringLiteral("    Expand-Archive -LiteralPath $Zip -DestinationPath $Sementara -Force"),
        QStringLiteral("    $Sumber = $Sementara"),
        QStringLiteral("    $Isi = @(Get-ChildItem -LiteralPath $Sementara -Force)"),
        QStringLiteral("    if ($Isi.Count -eq 1 -and $Isi[0].PSIsContainer) {"),
        QStringLiteral("        $Sumber = $Isi[0].FullName"),
        QStringLiteral("    }"),
        QStringLiteral(
            "    Get-ChildItem -LiteralPath $Sumber -Force | Copy-Item -Destination $Tujuan -Recurse -Force"),
        QStringLiteral("    Remove-Item -LiteralPath $Sementara -Recurse -Force -ErrorAction SilentlyContinue"),
        QStringLiteral("    Remove-Item -LiteralPath $Zip -Force -ErrorAction SilentlyContinue"),
        QStringLiteral("    Tulis-Log 'Berhasil'"),
        QStringLiteral("} catch {"),
        QStringLiteral("    Tulis-Log ('GAGAL: ' + $_.Exception.Message)"),
        QStringLiteral("}"),
        QStringLiteral("Start-Process -FilePath $Exe"),
    };
    return baris.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// A one-line VBScript that starts the PowerShell script. In the Run call, 0 hides the window and
// False means not waiting for the end.
QString skripPeluncur(const QString &skripPs1)
{
    QString perintah = QStringLiteral("powershell.exe -NoProfile -NonInteractive -ExecutionPolicy Bypass "
                                      "-WindowStyle Hidden -File \"") +
                       skripPs1 + u'"';
    // Done once the command is complete, because two quotes inside a VBScript text stand for one:
    // -File "C:\a.ps1" is written as -File ""C:\a.ps1"".
    perintah.replace(u'"', QStringLiteral("\"\""));
    return QStringLiteral("CreateObject(\"WScript.Shell\").Run \"") + perintah + QStringLiteral("\", 0, False\r\n");
}

// Unlike the PowerShell script, this one expects the release already unpacked by bongkarZip, with
// sumber as the folder to copy from. It polls the process once a second, at most 60 times. The
// "/." after the source copies its contents, hidden files included, and not the folder itself. The
// archive is deleted only after a successful copy, while the unpacked folder goes in both cases,
// and the program is started again whatever happened.
QString skripShell(const SkripShell &s)
{
    const QStringList baris{
        QStringLiteral("#!/bin/sh"),
        QStringLiteral("# Installs a downloaded Lotwise release once the program has ended, then starts it again."),
        QStringLiteral("PROC_ID=%1").arg(s.pid),
        QStringLiteral("BONGKAR=") + kutipShell(s.folderBongkar),
        QStringLiteral("SUMBER=") + kutipShell(s.sumber),
        QStringLiteral("ZIP=") + kutipShell(s.arsip),
        QStringLiteral("TUJUAN=") + kutipShell(s.folder),
        QStringLiteral("EXE=") + kutipShell(s.exe),
        QStringLiteral("LOG=") + kutipShell(s.log),
        QString(),
        QStringLiteral("catat() {"),
        QStringLiteral("    printf '[%s] %s\\n' \"$(date '+%Y-%m-%dT%H:%M:%S')\" \"$1\" >>\"$LOG\" 2>/dev/null"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("catat \"Mulai pasang $ZIP ke $TUJUAN\""),
        QStringLiteral("n=0"),
        QStringLiteral("while kill -0 \"$PROC_ID\" 2>/dev/null && [ \"$n\" -lt 60 ]; do"),
        QStringLiteral("    sleep 1"),
        QStringLiteral("    n=$((n + 1))"),
        QStringLiteral("done"),
        QStringLiteral("sleep 1"),
        QStringLiteral("if galat=$(cp -R -f \"$SUMBER\"/. \"$TUJUAN\"/ 2>&1); then"),
        QStringLiteral("    rm -rf \"$BONGKAR\" 2>/dev/null"),
        QStringLiteral("    rm -f \"$ZIP\" 2>/dev/null"),
        QStringLiteral("    catat \"Berhasil\""),
        QStringLiteral("else"),
        QStringLiteral("    rm -rf \"$BONGKAR\" 2>/dev/null"),
        QStringLiteral("    catat \"GAGAL: $galat\""),
        QStringLiteral("fi"),
        QStringLiteral("cd \"$TUJUAN\" 2>/dev/null"),
        QStringLiteral("nohup \"$EXE\" >/dev/null 2>&1 &"),
    };
    return baris.join(u'\n') + u'\n';
}

// Without the mark, Windows PowerShell reads a script in the system's ANSI code page and garbles
// non-ASCII letters in the paths.
QByteArray utf8DenganBom(const QString &teks)
{
    return QByteArrayLiteral("\xEF\xBB\xBF") + teks.toUtf8();
}

// Windows Script Host recognises a Unicode script by this mark. The low byte goes first, so "A"
// (0x0041) becomes 41 00; characters outside the basic plane are already two units in a QString
// and pass through as such.
QByteArray utf16LeDenganBom(const QString &teks)
{
    QByteArray b = QByteArrayLiteral("\xFF\xFE");
    b.reserve(2 + teks.size() * 2);
    for (const QChar c : teks) {
        const char16_t u = c.unicode();
        b.append(char(u & 0xFF));
        b.append(char(u >> 8));
    }
    return b;
}

// Judges an entry by its name alone: it must be relative and have no ".." among its pieces.
// "bin/app" and "a..b" pass, while "/etc/x" and "a\..\b" do not.
bool entriZipAman(const QString &nama)
{
    if (nama.isEmpty() || nama.contains(QChar(0)) || nama.contains(u':'))
        return false; // ":" also catches drive letters ("C:x") and alternate data streams
    QString n = nama;
    // Backslashes separate folders on Windows, so they have to be split on as well.
    n.replace(u'\\', u'/');
    if (n.startsWith(u'/'))
        return false;
    const QStringList bagian = n.split(u'/');
    for (const QString &b : bagian)
        if (b == u"..")
            return false;
    return true;
}

namespace {

// The file-type bits of a Unix mode, and the value they have for a symbolic link.
constexpr quint32 kJenisBerkas = 0170000;
constexpr quint32 kJenisTautan = 0120000;

// Links are refused because a later entry with an ordinary name could be written through one to a
// place outside the folder.
bool tautan(const QuaZipFileInfo64 &info)
{
    // Unix mode in the high half of the external attributes, for archives made on Unix.
    return ((info.externalAttr >> 16) & kJenisBerkas) == kJenisTautan;
}

const QString kPesanTidakAman = QStringLiteral("Berkas pembaruan tidak aman (isi arsip keluar dari foldernya).");
const QString kPesanTakTerbaca = QStringLiteral("Berkas pembaruan tidak dapat dibuka.");

} // namespace

// Reads the list of entries only, not their contents, and throws at the first entry it refuses.
void periksaZip(const QString &arsip)
{
    QuaZip zip(arsip);
    if (!zip.open(QuaZip::mdUnzip))
        throw UpdateException(kPesanTakTerbaca);
    for (bool ada = zip.goToFirstFile(); ada; ada = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            throw UpdateException(kPesanTakTerbaca);
        if (!entriZipAman(info.name) || tautan(info))
            throw UpdateException(kPesanTidakAman);
    }
    // The loop ends the same way after the last entry and on a read error; this tells the two
    // apart.
    if (zip.getZipError() != UNZ_OK)
        throw UpdateException(kPesanTakTerbaca);
}

// Unpacks the archive and returns the folder where the release's own files begin. The full check
// runs before the first write, so a refused archive creates nothing. A failure later on leaves
// what was written so far, and removing it is up to the caller.
QString bongkarZip(const QString &arsip, const QString &folder)
{
    periksaZip(arsip);
    if (!QDir().mkpath(folder))
        throw std::runtime_error(QStringLiteral("Folder %1 tidak dapat dibuat.").arg(folder).toStdString());
    // Absolute and cleaned, so that the prefix test in the loop compares paths of the same form.
    const QString akar = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());

    QuaZip zip(arsip);
    if (!zip.open(QuaZip::mdUnzip))
        throw UpdateException(kPesanTakTerbaca);
    for (bool ada = zip.goToFirstFile(); ada; ada = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            throw UpdateException(kPesanTakTerbaca);
        QString nama = info.name;
        // Otherwise a backslash would become part of a file name on Unix instead of separating
        // folders.
        nama.replace(u'\\', u'/');
        const QString tujuan = QDir::cleanPath(akar + u'/' + nama);
        // periksaZip has refused every escape already; this keeps the write honest regardless.
        if (!entriZipAman(info.name) || tautan(info) || !tujuan.startsWith(akar + u'/'))
            throw UpdateException(kPesanTidakAman);
        // A trailing slash marks a folder entry. The test uses nama because cleanPath has taken
        // the slash off tujuan.
        if (nama.endsWith(u'/')) {
            if (!QDir().mkpath(tujuan))
                throw std::runtime_error(QStringLiteral("Folder %1 tidak dapat dibuat.").arg(tujuan).toStdString());
            continue;
        }
        // An archive may list a file without listing its folders.
        QDir().mkpath(QFileInfo(tujuan).absolutePath());
        QuaZipFile masuk(&zip);
        if (!masuk.open(QIODevice::ReadOnly))
            throw UpdateException(kPesanTakTerbaca);
        QFile keluar(tujuan);
        if (!keluar.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error(keluar.errorString().toStdString());
        QByteArray potong;
        // Pieces of 64 KiB keep memory use low. An empty piece can mean the end or a failed read,
        // which is why the error is looked at after the loop.
        while (!(potong = masuk.read(1 << 16)).isEmpty())
            if (keluar.write(potong) != potong.size())
                throw std::runtime_error(keluar.errorString().toStdString());
        // Taken before close, which sets an error state of its own; both have to be good.
        const bool terbaca = masuk.getZipError() == UNZ_OK;
        masuk.close(); // checks the entry's CRC
        if (!terbaca || masuk.getZipError() != UNZ_OK)
            throw UpdateException(kPesanTakTerbaca);
        keluar.close();
        // Restores the execute bits, without which the new program could not be started on Unix.
        // The owner keeps read and write access in any case, so the files can be copied and
        // replaced later. Entries with no recorded permissions keep the defaults.
        const QFileDevice::Permissions izin = info.getPermissions();
        if (izin != QFileDevice::Permissions())
            keluar.setPermissions(izin | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // An archive that holds just "lotwise/" yields that folder, so its contents and not the folder
    // itself land in the program folder. Hidden entries count too: one beside the folder makes
    // akar the result.
    const QFileInfoList isi =
        QDir(akar).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (isi.size() == 1 && isi.front().isDir())
        return isi.front().absoluteFilePath();
    return akar;
}

} // namespace updater

void Updater::pasangDanMulaiUlang(const QString &arsip) const
{
    pasangDanMulaiUlang(arsip, OpsiPasang{});
}

// Each option left unset falls back to the running program's own value, and windows can select
// either branch on any system. If a step throws, keluar is not reached and the program carries on.
void Updater::pasangDanMulaiUlang(const QString &arsip, const OpsiPasang &opsi) const
{
#ifdef Q_OS_WIN
    constexpr bool kWindows = true;
#else
    constexpr bool kWindows = false;
#endif
    const bool windows = opsi.windows.value_or(kWindows);
    const qint64 pid = opsi.pid > 0 ? opsi.pid : QCoreApplication::applicationPid();
    const QString exe = opsi.exe.isEmpty() ? QCoreApplication::applicationFilePath() : opsi.exe;
    // Follows exe, so setting exe alone moves the target folder too.
    const QString folder = opsi.folder.isEmpty() ? QFileInfo(exe).absolutePath() : opsi.folder;
    const auto mulaiTerpisah = opsi.mulaiTerpisah ? opsi.mulaiTerpisah : [](const QString &p, const QStringList &a) {
        return QProcess::startDetached(p, a);
    };
    const auto keluar = opsi.keluar ? opsi.keluar : [](int kode) { QCoreApplication::exit(kode); };
    const QDir sementara(folderAtau(folderSementara));

    const auto tulis = [](const QString &path, const QByteArray &isi) {
        QFile f(path);
        // The flush makes a full disk show up here, before a half-written script could be started.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(isi) != isi.size() || !f.flush())
            throw std::runtime_error(f.errorString().toStdString());
        f.close();
    };

    if (windows) {
        // The script unpacks the archive itself; what it would unpack is checked here first.
        try {
            updater::periksaZip(arsip);
        } catch (const UpdateException &) {
            QFile::remove(arsip); // an archive refused once is never tried again
            throw;
        }
        // The names are fixed, so each update replaces the scripts of the one before.
        const QString ps1 = QDir::toNativeSeparators(sementara.filePath(QStringLiteral("lotwise_update.ps1")));
        const QString vbs = QDir::toNativeSeparators(sementara.filePath(QStringLiteral("lotwise_update.vbs")));
        tulis(ps1, updater::utf8DenganBom(updater::skripPowerShell(pid, QDir::toNativeSeparators(arsip),
                                                                   QDir::toNativeSeparators(folder),
                                                                   QDir::toNativeSeparators(exe))));
        tulis(vbs, updater::utf16LeDenganBom(updater::skripPeluncur(ps1)));
        // The empty argument is the window title that start expects; without it a quoted program
        // name could be taken for the title.
        const QStringList cadangan{QStringLiteral("/c"),
                                   QStringLiteral("start"),
                                   QString(),
                                   QStringLiteral("/min"),
                                   QStringLiteral("powershell.exe"),
                                   QStringLiteral("-NoProfile"),
                                   QStringLiteral("-ExecutionPolicy"),
                                   QStringLiteral("Bypass"),
                                   QStringLiteral("-WindowStyle"),
                                   QStringLiteral("Hidden"),
                                   QStringLiteral("-File"),
                                   ps1};
        // cmd.exe is tried only if wscript.exe did not start. Success here means that a process
        // was launched; how the installation itself went is told by the script's log.
        if (!mulaiTerpisah(QStringLiteral("wscript.exe"), {QStringLiteral("//B"), QStringLiteral("//Nologo"), vbs}) &&
            !mulaiTerpisah(QStringLiteral("cmd.exe"), cadangan))
            throw std::runtime_error("wscript.exe and cmd.exe could not be started");
    } else {
        // A new name for each run, so leftovers of an earlier attempt cannot mix with this
        // release.
        const QString bongkar =
            sementara.filePath(QStringLiteral("lws_update_") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        try {
            updater::SkripShell s;
            // Only a refusal of the archive itself deletes it. A full disk, for example, raises
            // runtime_error and leaves the archive in place for another try.
            try {
                s.sumber = updater::bongkarZip(arsip, bongkar);
            } catch (const UpdateException &) {
                QFile::remove(arsip); // an archive refused once is never tried again
                throw;
            }
            s.pid = pid;
            s.folderBongkar = bongkar;
            s.arsip = QFileInfo(arsip).absoluteFilePath();
            s.folder = folder;
            s.exe = exe;
            s.log = sementara.filePath(QStringLiteral("lotwise_update.log"));
            const QString sh = sementara.filePath(QStringLiteral("lotwise_update.sh"));
            tulis(sh, updater::skripShell(s).toUtf8());
            if (!mulaiTerpisah(QStringLiteral("/bin/sh"), {sh}))
                throw std::runtime_error("/bin/sh could not be started");
        } catch (...) {
            // Once started, the script removes this folder itself; here that covers the case where
            // it never starts.
            QDir(bongkar).removeRecursively();
            throw;
        }
    }
    // Comes last because the script must already be running when this process ends. The default
    // only asks the event loop to stop, so the call still returns to the caller.
    keluar(0);
}

} // namespace lotwise
