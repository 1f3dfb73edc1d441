/*
 * Asks a yes/no question in a dialog card and gives the answer to the awaiting caller. The builder
 * lambda makes the card, its buttons close the dialog with true or false, and the coroutine turns
 * that result into a bool. Anything but an explicit true counts as a no.
 */
#include "widgets/tanya_hapus.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>

#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

namespace lotwise {

QCoro::Task<bool> tanyaHapus(QWidget *konteks, IsiTanyaHapus isi)
{
    // The texts are captured by value, so the builder does not depend on the coroutine's
    // parameter.
    std::function<QWidget *(DialogMotion &)> bangun = [isi](DialogMotion &d) -> QWidget * {
        // The buttons hold a guarded pointer, so a press after the dialog has been destroyed does
        // nothing.
        QPointer<DialogMotion> dialog(&d);
        auto *kartu = new Kartu(nullptr, GayaKartu{24, std::nullopt, Bayangan::tanpa()});
        kartu->setObjectName(isi.nama);
        // The card leaves 40 pixels of the dialog's width free, within 280 to 420: a width of 600
        // gives 420, 400 gives 360, and 300 gives 280.
        kartu->setFixedWidth(std::min(420, std::max(280, d.width() - 40)));
        auto *v = new QVBoxLayout(kartu);
        v->setContentsMargins(26, 24, 26, 20);
        v->setSpacing(10);
        auto *j = new TeksTema(isi.judul, GayaTeksTema::dengan(19, 600, &Tok::teks, 2), kartu);
        j->setObjectName(QStringLiteral("dialog.judul"));
        v->addWidget(j);
        auto *t = new TeksTema(isi.teks, GayaTeksTema::dengan(13.5, 400, &Tok::teksSekunder, 0), kartu);
        t->setObjectName(QStringLiteral("dialog.teks"));
        v->addWidget(t);
        v->addSpacing(8);
        auto *h = new QHBoxLayout;
        h->setSpacing(10);
        h->addStretch(1);
        auto *batal = new Tombol(
            QStringLiteral("Batal"),
            [dialog] {
                if (dialog)
                    dialog->tutup(QVariant(false));
            },
            kartu, GayaTombol::garis());
        batal->setObjectName(QStringLiteral("dialog.tidak"));
        GayaTombol gHapus;
        gHapus.latar = &Tok::bahaya;
        gHapus.teks = &Tok::diAtasAksen;
        auto *ya = new Tombol(
            isi.ya,
            [dialog] {
                if (dialog)
                    dialog->tutup(QVariant(true));
            },
            kartu, gHapus);
        ya->setObjectName(QStringLiteral("dialog.ya"));
        h->addWidget(batal);
        h->addWidget(ya);
        v->addLayout(h);
        return kartu;
    };
    QCoro::Task<std::optional<QVariant>> tanya = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> jawab = co_await std::move(tanya);
    // An empty optional means the dialog ended without an answer; it is tested first, so toBool is
    // reached only with a value.
    co_return jawab && jawab->toBool();
}

} // namespace lotwise
