#include "lingkungan_sandbox.h"

#include "services/alamat.h"
#include "services/auth_service.h"
#include "services/preferensi.h"
#include "token_memori.h"
#include "uji.h"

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

UserSession LingkunganSandbox::masuk(const QString &akun)
{
    return tunggu(AuthService::login(QStringLiteral("KRS"), QStringLiteral("demo123"), akun));
}

} // namespace lotwise::uji
