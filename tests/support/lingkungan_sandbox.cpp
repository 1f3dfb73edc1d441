#include "lingkungan_sandbox.h"

#include "services/alamat.h"
#include "services/preferensi.h"
#include "token_memori.h"

namespace lotwise::uji {

bool LingkunganSandbox::mulaiSandbox()
{
    if (!sandbox.mulai())
        return false;
    alamat::aturUntukUji(sandbox.alamatKavera(), sandbox.alamatWeb(), sandbox.alamatPendamping());
    aturPreferensiUji(_dir.filePath(QStringLiteral("pref.ini")));
    pasangTokenMemori();
    return true;
}

} // namespace lotwise::uji
