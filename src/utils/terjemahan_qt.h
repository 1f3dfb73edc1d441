#pragma once

// The texts of the dialogs that Qt draws itself (the file dialog where the platform offers no
// native one, the print dialog and its parts) in the program's language, Indonesian.

#include <QString>
#include <QTranslator>

namespace lotwise {

// Answers the dialogs' texts: from Qt's own translation of its base module ("qtbase_id", else
// "qt_id") where the system has one, else from the Indonesian texts of our own (Debian ships
// none for Indonesian). Everything else Qt says, such as the context menu of a text field,
// stays Qt's English: the program's own texts are its Indonesian, the toolkit's are English.
class TerjemahanDialogQt final : public QTranslator {
public:
    explicit TerjemahanDialogQt(QObject *parent = nullptr);

    // Loads Qt's translation for Indonesian from that folder; false when there is none there
    // (our own texts answer then).
    bool muatDari(const QString &folder);

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

private:
    QTranslator _qt;
};

// Installs one TerjemahanDialogQt in the application, with Qt's translations from `folder`
// (QLibraryInfo's translations folder when empty). Call once, after the application object is
// made.
void pasangTerjemahanQt(const QString &folder = QString());

} // namespace lotwise
