/*
 * Gives each test case its own server, data folder and addresses, and restores the addresses
 * before the server they point at is destroyed.
 */
#include "lingkungan_kavera.h"

#include "services/alamat.h"
#include "services/kavera_api.h"

namespace lotwise::uji {

void LingkunganKavera::mulaiKavera()
{
    server = std::make_unique<ServerUji>();
    _folder = std::make_unique<FolderDataUji>();
    alamat::aturUntukUji(server->alamat() + QStringLiteral("/api"));
    KaveraApi::offlineSejak = std::nullopt;
}

void LingkunganKavera::hentikanKavera()
{
    alamat::pulihkan();
    _folder.reset();
    server.reset();
}

}  // namespace lotwise::uji
