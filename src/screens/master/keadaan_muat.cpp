#include "screens/master/keadaan_muat.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"

namespace lotwise {

bool pasangKeadaanMuat(QVBoxLayout *v, QWidget *isi, const std::optional<QString> &galat, bool memuat,
                       const QString &judulGagal, std::function<void()> ulang, const QString &nama)
{
    if (galat) {
        auto *p = new PesanLaporan(QStringLiteral("cloud_off"), judulGagal, *galat, std::move(ulang));
        p->setObjectName(nama + QStringLiteral(".gagal"));
        v->addWidget(p);
        return true;
    }
    if (!memuat)
        return false;
    auto *w = new QWidget(isi);
    w->setObjectName(nama + QStringLiteral(".memuat"));
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 24, 0, 24);
    h->addStretch(1);
    h->addWidget(new IndikatorPutar(28, 3, w));
    h->addStretch(1);
    v->addWidget(w);
    return true;
}

} // namespace lotwise
