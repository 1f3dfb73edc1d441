#pragma once

#include <QTemporaryDir>

#include <memory>

#include "shell/shell.h"
#include "test_server.h"
#include "uji.h"

namespace lotwise::uji {

// A page of the registry: a frame around an empty content named "isi.<page key>" that remembers
// the project it was made with (property "proyek", "<none>" without one).
QWidget *halamanPalsu(const KonteksHal &k);

// What the tests of the shell and the pages it opens share: Kavera and the companion server are
// this test server; every case starts with its own preferences ini and data folder, and with no
// account info, the built-in role settings and no page registered. The test class derives from
// it and calls pasang() from initTestCase, siapkan() from init and bereskan() from cleanup, once
// the case's windows are closed.
class LingkunganShell {
protected:
    ServerUji server;

    void pasang();
    void siapkan();
    void bereskan(); // lets the closed windows go, then the case's data folder

    // Scripts the job title the server gives employee 17.
    void jabatan(const QString &judul, int tundaMs = 0);

private:
    QTemporaryDir _dir;
    std::unique_ptr<FolderDataUji> _data;
};

} // namespace lotwise::uji
