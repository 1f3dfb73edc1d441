#pragma once

#include <memory>

#include "test_server.h"
#include "uji.h"

namespace lotwise::uji {

// A test server of each case's own that Kavera points at, nothing taken as offline, and a data
// folder of the case's own. The test class derives from it and calls mulaiKavera() from init
// and hentikanKavera() from cleanup.
class LingkunganKavera {
protected:
    std::unique_ptr<ServerUji> server;

    void mulaiKavera();
    void hentikanKavera();  // restores the default addresses; the folder and the server go

private:
    std::unique_ptr<FolderDataUji> _folder;
};

}  // namespace lotwise::uji
