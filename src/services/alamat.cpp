#include "services/alamat.h"

#include "build_config.h"

namespace lotwise::alamat {

namespace {
struct Alamat {
    QString kavera, web, pendamping;
};

QString tanpaGaringAkhir(QString s)
{
    while (s.endsWith(u'/'))
        s.chop(1);
    return s;
}

Alamat bawaan()
{
    return {tanpaGaringAkhir(QString::fromUtf8(bangun::alamatKavera)),
            tanpaGaringAkhir(QString::fromUtf8(bangun::alamatWeb)),
            tanpaGaringAkhir(QString::fromUtf8(bangun::alamatPendamping))};
}

Alamat &sekarang()
{
    static Alamat a = bawaan();
    return a;
}
} // namespace

QString kavera()
{
    return sekarang().kavera;
}
QString web()
{
    return sekarang().web;
}
QString pendamping()
{
    return sekarang().pendamping;
}

void aturUntukUji(const QString &kavera, const QString &web, const QString &pendamping)
{
    Alamat &a = sekarang();
    if (!kavera.isEmpty())
        a.kavera = tanpaGaringAkhir(kavera);
    if (!web.isEmpty())
        a.web = tanpaGaringAkhir(web);
    if (!pendamping.isEmpty())
        a.pendamping = tanpaGaringAkhir(pendamping);
}

void pulihkan()
{
    sekarang() = bawaan();
}

} // namespace lotwise::alamat
