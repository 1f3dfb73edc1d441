#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace lotwise {

// Where the entry that starts the program at sign-in lives. MulaiOtomatis uses the one of this
// platform; tests put their own in its place.
class PenyimpanAutostart {
public:
    virtual ~PenyimpanAutostart() = default;
    // The registered command, or none when there is no entry, it cannot be read, or it is not
    // exactly the entry tulis() would make for that command.
    virtual std::optional<QString> baca() = 0;
    // Registers the command; true when the entry now holds it.
    virtual bool tulis(const QString &perintah) = 0;
    // Removes the entry; true when there is none afterwards (also when there was none before).
    virtual bool hapus() = 0;
};

// Windows: the value "Lotwise" under the current user's key
// Software\Microsoft\Windows\CurrentVersion\Run, holding the quoted path of the program.
#ifdef Q_OS_WIN
class AutostartRegistri final : public PenyimpanAutostart {
public:
    std::optional<QString> baca() override;
    bool tulis(const QString &perintah) override;
    bool hapus() override;
};
#endif

// Linux and other XDG desktops: the autostart entry $XDG_CONFIG_HOME/autostart/lotwise.desktop
// (~/.config/autostart when the variable is unset, empty or not an absolute path).
class AutostartXdg final : public PenyimpanAutostart {
public:
    // Where the entry lives, from the environment at the time of the call.
    static QString path();
    // The whole file for a command (an Exec value as kutipExec makes it).
    static QByteArray isi(const QString &perintah);

    std::optional<QString> baca() override;
    // Written atomically; an unreadable or different file is replaced.
    bool tulis(const QString &perintah) override;
    bool hapus() override;
};

// Makes the platform's start-at-sign-in entry agree with the user's choice.
class MulaiOtomatis {
public:
    MulaiOtomatis() = delete;

    // On: registers perintah() unless the entry already holds exactly that. Off: removes the
    // entry. True when the entry now agrees with the choice; false on any failure. Never throws.
    static bool terapkan(bool nyala) noexcept;

    // The command that starts this program: its full path between double quotes (Windows), or
    // that path quoted as an Exec value of a desktop entry (elsewhere). None when the path of
    // the running program is unknown or cannot be written as a command.
    static std::optional<QString> perintah();

    // What the entry holds now (PenyimpanAutostart::baca). Never throws.
    static std::optional<QString> terdaftar() noexcept;

    // An Exec value for one program path with no arguments: the path between double quotes,
    // with '"', '`', '$' and '\' escaped by a backslash and '%' written as "%%". None for an
    // empty path or one with control characters, which an Exec value cannot carry.
    static std::optional<QString> kutipExec(const QString &program);

    // For tests: use another store (not owned; it must outlive its use). Null restores the
    // platform's own.
    static void aturPenyimpan(PenyimpanAutostart *penyimpan);
};

} // namespace lotwise
