/*
 * Keeps the sign-in entry in the registry on Windows and in a desktop file elsewhere. To switch it
 * on, terapkan builds the command for the running program, compares it with what the store reads
 * back and writes if they differ. In the desktop file the path is escaped twice, by kutipExec for
 * the Exec rules and then by escapeString for string values. Reading undoes the second layer
 * alone, so baca returns the form that tulis was given.
 */
#include "services/mulai_otomatis.h"

#include "services/local_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>

namespace lotwise {

namespace {

// Returned by reference so that aturPenyimpan can assign through it; null selects the platform's
// store at the next call.
PenyimpanAutostart *&penyimpanUji()
{
    static PenyimpanAutostart *p = nullptr;
    return p;
}

PenyimpanAutostart &penyimpan()
{
    if (PenyimpanAutostart *uji = penyimpanUji())
        return *uji;
#ifdef Q_OS_WIN
    static AutostartRegistri bawaan;
#else
    static AutostartXdg bawaan;
#endif
    return bawaan;
}

// A desktop entry's string values escape '\' as "\\" (and a few control characters); the
// Exec quoting comes on top of that, so one backslash of the path is four in the file.
QString escapeString(const QString &teks)
{
    QString hasil;
    hasil.reserve(teks.size() + 8);
    for (QChar c : teks) {
        // Backslash is the one character escaped here, since kutipExec has already refused control
        // characters such as a line feed.
        if (c == u'\\')
            hasil.append(QLatin1String("\\\\"));
        else
            hasil.append(c);
    }
    return hasil;
}

QString unescapeString(QStringView teks)
{
    QString hasil;
    hasil.reserve(teks.size());
    for (qsizetype i = 0; i < teks.size(); ++i) {
        const QChar c = teks[i];
        if (c != u'\\' || i + 1 == teks.size()) {
            hasil.append(c);
            continue;
        }
        // Consumes both characters of the pair, so two backslashes followed by n give a backslash
        // and an n, not a line feed.
        const QChar n = teks[++i];
        switch (n.unicode()) {
        case u's':
            hasil.append(u' ');
            break;
        case u'n':
            hasil.append(u'\n');
            break;
        case u't':
            hasil.append(u'\t');
            break;
        case u'r':
            hasil.append(u'\r');
            break;
        case u'\\':
            hasil.append(u'\\');
            break;
        default:
            // An unknown pair is kept whole. isi() would write its backslash doubled, so baca()
            // then finds a difference and reports no entry.
            hasil.append(c);
            hasil.append(n);
        }
    }
    return hasil;
}

#ifdef Q_OS_WIN
const QString kNamaNilai = QStringLiteral("Lotwise");
const QString kKunciRun = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
#endif

} // namespace

#ifdef Q_OS_WIN
std::optional<QString> AutostartRegistri::baca()
{
    QSettings run(kKunciRun, QSettings::NativeFormat);
    const QVariant v = run.value(kNamaNilai);
    // A missing value arrives as an invalid variant and a numeric one with another type, so both
    // count as no entry.
    if (run.status() != QSettings::NoError || v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

bool AutostartRegistri::tulis(const QString &perintah)
{
    QSettings run(kKunciRun, QSettings::NativeFormat);
    run.setValue(kNamaNilai, perintah);
    run.sync();
    return run.status() == QSettings::NoError;
}

bool AutostartRegistri::hapus()
{
    QSettings run(kKunciRun, QSettings::NativeFormat);
    run.remove(kNamaNilai);
    run.sync();
    return run.status() == QSettings::NoError && !run.contains(kNamaNilai);
}
#endif

QString AutostartXdg::path()
{
    QString dasar = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Relative paths are not valid here and are ignored, as the base-directory rules say.
    if (dasar.isEmpty() || QDir::isRelativePath(dasar))
        dasar = QDir::homePath() + QLatin1String("/.config");
    return QDir(dasar).filePath(QStringLiteral("autostart/lotwise.desktop"));
}

QByteArray AutostartXdg::isi(const QString &perintah)
{
    // baca() compares files with this text byte for byte. After a change to it, entries written
    // earlier read as none and terapkan writes them again.
    const QString teks = QLatin1String("[Desktop Entry]\n"
                                       "Type=Application\n"
                                       "Name=Lotwise\n"
                                       "Exec=") +
                         escapeString(perintah) +
                         QLatin1String("\n"
                                       "X-GNOME-Autostart-enabled=true\n");
    return teks.toUtf8();
}

std::optional<QString> AutostartXdg::baca()
{
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray ada = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    const QString teks = QString::fromUtf8(ada);
    // The leading line feed keeps "TryExec=" from matching; it also means that Exec cannot be the
    // first line.
    const QLatin1String kunci("\nExec=");
    const qsizetype awal = teks.indexOf(kunci);
    if (awal < 0)
        return std::nullopt;
    const qsizetype dari = awal + kunci.size();
    qsizetype sampai = teks.indexOf(u'\n', dari);
    if (sampai < 0)
        sampai = teks.size();
    const QString perintah = unescapeString(QStringView(teks).sliced(dari, sampai - dari));
    // Only a file that is exactly ours counts: anything else (another command, an entry the
    // desktop has switched off, extra keys) is replaced on the next write.
    if (isi(perintah) != ada)
        return std::nullopt;
    return perintah;
}

bool AutostartXdg::tulis(const QString &perintah)
{
    const QString tujuan = path();
    if (!QDir().mkpath(QFileInfo(tujuan).absolutePath()))
        return false;
    return tulisAtomik(tujuan, isi(perintah));
}

bool AutostartXdg::hapus()
{
    const QFileInfo info(path());
    // exists() follows links and is false for a dangling one, so the link itself is tested too.
    if (!info.exists() && !info.isSymLink())
        return true;
    // The result is ignored: what counts is whether the entry is gone, which a fresh QFileInfo
    // checks because the first may hold cached values.
    QFile::remove(info.filePath());
    const QFileInfo sesudah(info.filePath());
    return !sesudah.exists() && !sesudah.isSymLink();
}

bool MulaiOtomatis::terapkan(bool nyala) noexcept
{
    try {
        PenyimpanAutostart &p = penyimpan();
        // Comes before the command is built, so switching off works even when the program's path
        // is unknown.
        if (!nyala)
            return p.hapus();
        const std::optional<QString> cmd = perintah();
        if (!cmd)
            return false;
        // An unreadable or altered entry reads as none, which does not equal a command, and is
        // therefore written anew.
        if (p.baca() == cmd)
            return true;
        return p.tulis(*cmd);
    } catch (...) {
        return false;
    }
}

std::optional<QString> MulaiOtomatis::perintah()
{
    // The path can be asked for only while an application object exists.
    const QString program = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    if (program.isEmpty())
        return std::nullopt;
#ifdef Q_OS_WIN
    return QString(QLatin1Char('"') + QDir::toNativeSeparators(program) + QLatin1Char('"'));
#else
    return kutipExec(program);
#endif
}

std::optional<QString> MulaiOtomatis::terdaftar() noexcept
{
    try {
        return penyimpan().baca();
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<QString> MulaiOtomatis::kutipExec(const QString &program)
{
    if (program.isEmpty())
        return std::nullopt;
    // For /opt/a$b 50%/lotwise the result is "/opt/a\$b 50%%/lotwise", quotes included;
    // escapeString later doubles the backslash in the file.
    QString hasil;
    hasil.reserve(program.size() + 8);
    hasil.append(u'"');
    for (QChar c : program) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F)
            return std::nullopt;
        if (u == u'"' || u == u'`' || u == u'$' || u == u'\\')
            hasil.append(u'\\');
        if (u == u'%')
            hasil.append(u'%');
        hasil.append(c);
    }
    hasil.append(u'"');
    return hasil;
}

void MulaiOtomatis::aturPenyimpan(PenyimpanAutostart *p)
{
    penyimpanUji() = p;
}

} // namespace lotwise
