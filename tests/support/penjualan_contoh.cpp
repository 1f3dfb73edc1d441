/*
 * Builds one fixed sale for tests: the short lengkapkan() makes a unit and a payment way and hands
 * them to the long one, which sets the fields of the sale it is given in place.
 */
#include "penjualan_contoh.h"

namespace lotwise::uji {

Proyek proyekGriya()
{
    return Proyek{QStringLiteral("1"), QStringLiteral("Griya"), 0, {}, {}, {}, {}};
}

MarketingItem marketingSari()
{
    return MarketingItem{QStringLiteral("5"), QStringLiteral("Sari"), {}, QStringLiteral("7"), QStringLiteral("Andi")};
}

void lengkapkan(PenjualanInput &p, const Unit &unit, const CaraBayar &cara, const QString &nama)
{
    p.proyek = proyekGriya();
    p.nama.setTeks(nama);
    p.nik.setTeks(QStringLiteral("3201"));
    p.hp.setTeks(QStringLiteral("0812"));
    p.profesi.setTeks(QStringLiteral("Guru"));
    p.pilihMarketing(marketingSari());
    p.pilihUnit(unit);
    p.caraBayar = cara;
    // Amounts go in as typed text with dots between thousands, so "20.000.000" stands for twenty
    // million.
    p.uangMuka.setTeks(QStringLiteral("20.000.000"));
    p.bookingFee.setTeks(QStringLiteral("5.000.000"));
}

void lengkapkan(PenjualanInput &p, const QString &nama)
{
    Unit u;
    u.id = QStringLiteral("u1");
    u.blok = QStringLiteral("A-12");
    u.cluster = QStringLiteral("GRAND CITY timur");
    u.hargaStandar = 100000000;
    lengkapkan(p, u, CaraBayar{QStringLiteral("6"), QStringLiteral("Cash"), QString(), {}}, nama);
}

} // namespace lotwise::uji
