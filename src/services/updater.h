#pragma once

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <boost/json.hpp>

#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace lotwise {

// A release as (version text, build number).
struct VersiRilis {
    QString versi;
    int build = 0;

    bool operator==(const VersiRilis &) const = default;
};

// One release as the update manifest (version.json) describes it.
struct InfoUpdate {
    QString versi;   // trimmed
    int build = 0;   // 0 when missing or not a whole number
    QString url;     // the archive's address, trimmed
    QString sha256;  // the archive's SHA-256 in hexadecimal, trimmed and lower-cased
    QString catatan; // release notes, trimmed, may be empty

    // "1.4.2" when the build is below 1, else "1.4.2+17".
    QString label() const;
    // Reads the manifest's object; missing keys give empty texts and build 0. Never fails.
    static InfoUpdate dari(const boost::json::object &o);

    bool operator==(const InfoUpdate &) const = default;
};

// A failure of the updater; `pesan` is the text shown to the user.
class UpdateException : public std::exception {
public:
    explicit UpdateException(QString teks)
        : pesan(std::move(teks))
        , _teks(pesan.toStdString())
    {
    }
    const char *what() const noexcept override { return _teks.c_str(); }
    QString pesan;

private:
    std::string _teks;
};

namespace updater {

// True when `calon` is newer than `sekarang`. Each side becomes four whole numbers: the
// version text before the first "+", split at ".", each part read as a whole number (0 when
// it is not one), padded with zeros to three parts and cut to three, then the build. The
// first unequal number decides; equal lists are not newer.
bool lebihBaru(const VersiRilis &calon, const VersiRilis &sekarang);

// A build number: the text (trimmed) read as a whole number; 0 when it is not one.
int nomorBuild(const QString &teks);
// The same for a JSON value, read by its text form; 0 when absent or null.
int nomorBuild(const boost::json::value *v);

} // namespace updater

// The update client. It keeps no state besides the manifest's address.
class Updater {
public:
    // The manifest of the companion server in use (tests point it at their server first).
    Updater();

    QString alamatVersi; // <companion base>/version.json

    // The running release, from the build settings (version of the project, build number;
    // the build is 0 when it is not a whole number). Synchronous: nothing to wait for here.
    static VersiRilis versiSekarang();

    // The release the manifest offers when it is newer than the running one, else nothing.
    // Fetched without any cache, at most 6 s in all. Throws UpdateException with
    // "Server pembaruan menjawab HTTP <code>." (a status other than 200), "version.json tidak
    // valid." (no JSON object) or "version.json tidak lengkap." (no version, download address
    // or checksum), and GagalHttp when the server cannot be reached in time.
    QCoro::Task<std::optional<InfoUpdate>> cek() const;

    // How long a download may wait: for the answer to begin, and between two pieces of it.
    struct BatasUnduh {
        int jawabMs = 30'000;
        int diamMs = 60'000;
    };
    BatasUnduh batasUnduh;
    // Where archives, scripts and the unpacked files go; empty: the user's temporary folder.
    QString folderSementara;

    // Downloads the release archive to "lotwise-<label>.zip" in the temporary folder (the label
    // made safe as a file name, see updater::namaArsip), overwriting an older file of that name,
    // and gives its path once its SHA-256 matches the record's. `kemajuan` gets received bytes /
    // announced length after each piece, only when the answer announced its length. Throws
    // UpdateException with "Alamat unduhan pembaruan tidak valid." (an address that is not
    // http or https), "Unduhan gagal (HTTP <code>)." and "Berkas pembaruan rusak (checksum
    // tidak cocok)." (the file is deleted then; also when the record has no checksum),
    // GagalHttp when the server cannot be reached or falls silent, and std::runtime_error when
    // the file cannot be written.
    QCoro::Task<QString> unduh(InfoUpdate info, std::function<void(double)> kemajuan = {}) const;

    // What the installation uses of the running program and the system; tests replace them.
    struct OpsiPasang {
        qint64 pid = 0; // 0: this process
        QString exe;    // empty: this program's executable
        QString folder; // empty: the folder that holds it (the install target)
        // Starts a program detached, without a shell; false when it could not be started.
        std::function<bool(const QString &program, const QStringList &argumen)> mulaiTerpisah;
        std::function<void(int kode)> keluar; // ends the program (default: leaves the event loop)
        std::optional<bool> windows;          // the Windows way or the POSIX way; none: this platform's
    };

    // Installs the downloaded archive over the program's folder through a script that runs
    // after the program has ended, starts that script detached and ends the program with
    // exit code 0. On Windows: "lotwise_update.ps1" started through "lotwise_update.vbs"
    // (wscript.exe, else cmd.exe). Elsewhere the archive is first unpacked here into a
    // "lws_update_<uuid>" folder and "lotwise_update.sh" only copies it over the program's
    // folder. An archive with an entry that would land outside the unpack folder is refused
    // (and deleted) before anything else happens. Throws UpdateException or std::runtime_error
    // when something cannot be written or started; the program then goes on.
    void pasangDanMulaiUlang(const QString &arsip) const;
    void pasangDanMulaiUlang(const QString &arsip, const OpsiPasang &opsi) const;
};

// The pieces of the installation, kept free of side effects where they can be.
namespace updater {

// "lotwise-<label>.zip", the label cut to the characters [0-9A-Za-z._+-] (others become "_")
// with every run of dots shortened to one dot, so the name never leaves its folder.
QString namaArsip(const QString &label);

// A text between single quotes for PowerShell (a quote inside is doubled) and for sh.
QString kutipPowerShell(const QString &teks);
QString kutipShell(const QString &teks);

// The Windows install script (lines end in CR LF), for the process id, the archive, the
// program folder and the executable, each path in its native form.
QString skripPowerShell(qint64 pid, const QString &arsip, const QString &folder, const QString &exe);
// The one VBScript line that starts the PowerShell script hidden without waiting, CR LF at its end.
QString skripPeluncur(const QString &skripPs1);

// The POSIX install script: waits up to 60 s for `pid` to end, copies the unpacked files of
// `sumber` over `folder`, removes `folderBongkar` and (after a good copy) the archive, logs to
// `log` and starts `exe` again.
struct SkripShell {
    qint64 pid = 0;
    QString folderBongkar;
    QString sumber;
    QString arsip;
    QString folder;
    QString exe;
    QString log;
};
QString skripShell(const SkripShell &s);

// Text files as they are written: UTF-8 after EF BB BF, UTF-16 little-endian after FF FE.
QByteArray utf8DenganBom(const QString &teks);
QByteArray utf16LeDenganBom(const QString &teks);

// True when a zip entry name stays inside the folder it is unpacked into: not empty, not
// absolute ("/x", a leading backslash, "C:..."), no ":" and no ".." part (a backslash counts
// as a separator).
bool entriZipAman(const QString &nama);
// Throws UpdateException when the archive cannot be read or holds an entry that is not safe
// (see entriZipAman) or a symbolic link.
void periksaZip(const QString &arsip);
// Unpacks the archive into `folder` (made when missing) after periksaZip, keeping the files'
// permissions. Gives the folder the files are to be copied from: `folder`, or its only entry
// when that is a folder. Throws UpdateException.
QString bongkarZip(const QString &arsip, const QString &folder);

} // namespace updater

} // namespace lotwise
