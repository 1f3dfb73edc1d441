/*
 * Converts between short test strings and the master pages' values: strings become records and
 * form values, and recorded requests become a FormBody or one line of text. teksMedan() prints
 * what medanKirim() keeps, so both leave the company out, while bagianKirim() filters nothing.
 */
#include "master_form_uji.h"

#include <QStringList>

#include <algorithm>

#include "json_uji.h"

namespace lotwise::uji {

RekMaster rekUji(const char *teks)
{
    return RekMaster::dari(objek(j(teks)));
}

NilaiForm nilaiForm(const QString &teks)
{
    NilaiForm n;
    // "nama=Eko|jabatan_id:Staf" gives the value nama = "Eko" and the label jabatan_id = "Staf".
    // Values and labels cannot hold '|' or ';', and anything after a second '|' is ignored.
    const QStringList dua = teks.split(u'|');
    for (const QString &bagian : dua.first().split(u';', Qt::SkipEmptyParts)) {
        const qsizetype sama = bagian.indexOf(u'=');
        n.nilai.insert(bagian.left(sama), bagian.mid(sama + 1));
    }
    if (dua.size() > 1)
        for (const QString &bagian : dua.at(1).split(u';', Qt::SkipEmptyParts)) {
            const qsizetype titik = bagian.indexOf(u':');
            n.teksPilihan.insert(bagian.left(titik), bagian.mid(titik + 1));
        }
    return n;
}

FormBody medanKirim(const PermintaanTercatat &r)
{
    FormBody b;
    for (const auto &[k, v] : r.form)
        if (k != u"company")
            b.set(k, v);
    return b;
}

QString teksMedan(const PermintaanTercatat &r)
{
    QStringList hasil;
    for (const auto &[k, v] : medanKirim(r))
        hasil << k + u'=' + v;
    return hasil.join(u'|');
}

FormBody bagianKirim(const PermintaanTercatat &r)
{
    FormBody b;
    for (const BagianMultipart &p : r.bagian)
        b.set(QString::fromUtf8(p.nama), QString::fromUtf8(p.isi));
    return b;
}

const KolomMaster &kolomUji(const TabMaster &tab, const QString &judul)
{
    const auto it =
        std::find_if(tab.kolom.begin(), tab.kolom.end(), [&](const KolomMaster &k) { return k.judul == judul; });
    Q_ASSERT(it != tab.kolom.end());
    // The reference points into tab.kolom, so the tab must outlive its use.
    return *it;
}

} // namespace lotwise::uji
