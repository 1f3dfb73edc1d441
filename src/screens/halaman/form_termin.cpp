#include "screens/halaman/form_termin.h"

#include <QVariant>
#include <QWidget>

#include <optional>

#include "models/bayar_form.h"
#include "services/kavera_api.h"
#include "widgets/motion.h"

namespace lotwise {

QCoro::Task<QList<Rekening>> muatRekeningPenerima(std::shared_ptr<KaveraApi> api, QString proyekId)
{
    QList<Rekening> proyek;
    if (!proyekId.isEmpty()) {
        QCoro::Task<QList<Rekening>> t = api->fetchRekeningProyek(proyekId);
        proyek = co_await std::move(t);
    }
    if (!proyek.isEmpty())
        co_return proyek;
    QCoro::Task<QList<Rekening>> t = api->fetchRekeningBayar();
    const QList<Rekening> semua = co_await std::move(t);
    co_return rekeningPenerima(proyek, semua);
}

QCoro::Task<bool> bukaFormTermin(QWidget *konteks, BangunFormTermin bangun)
{
    std::function<QWidget *(DialogMotion &)> bangunDialog = [konteks, bangun](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        QWidget *f = bangun(dp, d);
        // The form closes with its page, so nothing shows what the page has left.
        if (konteks && !konteks->isAncestorOf(&d))
            QObject::connect(konteks, &QObject::destroyed, f, [dp] {
                if (dp)
                    dp->tutup();
            });
        return f;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangunDialog), false);
    const std::optional<QVariant> jawab = co_await std::move(t);
    co_return jawab && jawab->toBool();
}

} // namespace lotwise
