#pragma once

// The Windows notices of the background alarm: the toast XML our code writes and the PowerShell
// command line that shows or removes it. Built on every platform (pure text, compared with
// fixtures in the tests); run only on Windows. The command carries the XML as Base64 and the
// script as PowerShell's -EncodedCommand, so no text from the server ever becomes script.

#include <QString>
#include <QStringList>

#include "services/alarm_latar.h"

namespace lotwise::layar_alarm {

// The application id the toasts are shown under: PowerShell's own, which Windows knows
// without a shortcut of ours in the Start menu.
inline constexpr const char *kAppIdToast =
    "{1AC14E77-02E7-4E5D-B744-2EB1AE5198B7}\\WindowsPowerShell\\v1.0\\powershell.exe";
// The toast group of every notice of ours (their tag is the notice id).
inline constexpr const char *kGrupToast = "lotwise";

// &, <, >, " and ' as XML entities.
QString escapeXml(const QString &teks);

// An alarm toast: scenario "alarm" (stays until acted on), the looping alarm sound, an "Buka"
// button. A summary toast: the default sound, no scenario.
QString xmlToast(PlatformAlarmLatar::Jenis jenis, const QString &judul, const QString &isi, const QString &muatan);

struct PerintahToast {
    QString program;
    QStringList argumen;
};

// Shows (or replaces) the toast `xml` under tag `id`.
PerintahToast perintahTampilToast(const QString &xml, int id);
// Removes every toast of our group.
PerintahToast perintahTutupToast();

// The script a command line carries (its -EncodedCommand decoded), for tests.
QString skripDari(const PerintahToast &p);

} // namespace lotwise::layar_alarm
