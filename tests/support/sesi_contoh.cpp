#include "sesi_contoh.h"

namespace lotwise::uji {

UserSession sesiSari(const QString &token, const QString &role)
{
    UserSession s;
    s.token = token;
    s.username = QStringLiteral("sari");
    s.namaKaryawan = QStringLiteral("Sari Dewi");
    s.idKaryawan = QStringLiteral("17");
    s.company = QStringLiteral("KRS");
    s.perusahaan = QStringLiteral("PT Karya Sentosa");
    s.role = role;
    return s;
}

UserSession sesiKasir1()
{
    UserSession s;
    s.token = QStringLiteral("aaa.bbb.ccc");
    s.username = QStringLiteral("kasir1");
    s.idKaryawan = QStringLiteral("17");
    s.company = QStringLiteral("KRS");
    return s;
}

}  // namespace lotwise::uji
