#pragma once

// LibreOffice headless for the tests that check our files with a real office program: a private
// profile per instance, one conversion at a time. `program` is empty where LibreOffice is missing.

#include <QString>
#include <QTemporaryDir>

namespace lotwise::uji {

class Soffice {
public:
    Soffice();
    // Converts `masuk` into `folder` with the filter; true when it ran and finished well.
    bool ubah(const QString &masuk, const QString &filter, const QString &folder);

    QString program;
    QTemporaryDir profil;
    QString keluaran;
};

} // namespace lotwise::uji
