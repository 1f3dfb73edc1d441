/*
 * Builds signed-in sessions for tests: sesiKrs() fills the fields the samples share and fixes the
 * company, and the public functions add a person to it.
 */
#include "sesi_contoh.h"

namespace lotwise::uji {

namespace {

UserSession sesiKrs(const QString &token, const QString &username, const QString &nama, const QString &id)
{
    UserSession s;
    s.token = token;
    s.username = username;
    s.namaKaryawan = nama;
    s.idKaryawan = id;
    s.company = QStringLiteral("KRS");
    return s;
}

} // namespace

UserSession sesiPenjualan()
{
    return sesiKrs(QStringLiteral("aaa.bbb.ccc"), QStringLiteral("penjualan"), QStringLiteral("Dewi Lestari"),
                   QStringLiteral("1008"));
}

UserSession sesiKasir(const QString &token)
{
    return sesiKrs(token, QStringLiteral("kasir1"), QStringLiteral("Sari Kasir"), QStringLiteral("17"));
}

// This sample also sets perusahaan and role, which the other two leave at their defaults. It has
// the same employee id, 17, as the cashier.
UserSession sesiSari(const QString &token, const QString &role)
{
    UserSession s = sesiKrs(token, QStringLiteral("sari"), QStringLiteral("Sari Dewi"), QStringLiteral("17"));
    s.perusahaan = QStringLiteral("PT Karya Sentosa");
    s.role = role;
    return s;
}

} // namespace lotwise::uji
