#include "penjualan_contoh.h"

namespace lotwise::uji {

void lengkapkan(PenjualanInput &p, const QString &nama)
{
    p.proyek = Proyek{QStringLiteral("1"), QStringLiteral("Griya"), 0, {}, {}, {}, {}};
    p.nama.setTeks(nama);
    p.nik.setTeks(QStringLiteral("3201"));
    p.hp.setTeks(QStringLiteral("0812"));
    p.profesi.setTeks(QStringLiteral("Guru"));
    p.pilihMarketing(
        MarketingItem{QStringLiteral("5"), QStringLiteral("Sari"), {}, QStringLiteral("7"), QStringLiteral("Andi")});
    Unit u;
    u.id = QStringLiteral("u1");
    u.blok = QStringLiteral("A-12");
    u.cluster = QStringLiteral("GRAND CITY timur");
    u.hargaStandar = 100000000;
    p.pilihUnit(u);
    p.caraBayar = CaraBayar{QStringLiteral("6"), QStringLiteral("Cash"), QString(), {}};
    p.uangMuka.setTeks(QStringLiteral("20.000.000"));
    p.bookingFee.setTeks(QStringLiteral("5.000.000"));
}

}  // namespace lotwise::uji
