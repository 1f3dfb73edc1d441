/*
 * Shows a message card in a dialog, either as a notice with one button or as a question with two.
 * Both functions take the card and its column from kartuPesan, append their own button row and
 * wait for the dialog to end. The buttons report through the dialog's result, which the question
 * turns into a bool and the notice ignores.
 */
#include "widgets/tanya_ya.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>

#include "theme.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

namespace lotwise {

namespace {

// The card of a question or notice: its title and text in a column; the caller adds the buttons.
Kartu *kartuPesan(QWidget *konteks, const QString &nama, const QString &judul, const QString &teks, int lebarMaks,
                  QVBoxLayout **tata)
{
    auto *kartu = new Kartu(nullptr);
    kartu->setObjectName(nama);
    // The width follows the window of konteks, which must therefore not be null. With a maximum of
    // 480, a window of 800 gives 480, one of 400 gives 360 and one of 300 gives 280; a maximum
    // below 280 wins over that floor.
    kartu->setFixedWidth(std::min(lebarMaks, std::max(280, konteks->window()->width() - 40)));
    // The caller gets this same column through tata, so whatever it adds lands below the title and
    // text.
    auto *v = new QVBoxLayout(kartu);
    v->setContentsMargins(26, 24, 26, 20);
    v->setSpacing(12);
    auto *tj = new TeksTema(judul, GayaTeksTema::dengan(19, 600, &Tok::teks, 2), kartu);
    tj->setObjectName(QStringLiteral("konfirmasi.judul"));
    v->addWidget(tj);
    auto *tt = new TeksTema(teks, GayaTeksTema::dengan(13.5, 400, &Tok::teksSekunder, 0), kartu);
    tt->setObjectName(QStringLiteral("konfirmasi.teks"));
    v->addWidget(tt);
    *tata = v;
    return kartu;
}

} // namespace

QCoro::Task<void> tampilPemberitahuan(QWidget *konteks, Pemberitahuan p)
{
    // The texts are copied into the builder but konteks is a plain pointer, so the widget must
    // still be alive when the builder runs.
    std::function<QWidget *(DialogMotion &)> bangun = [p, konteks](DialogMotion &d) -> QWidget * {
        // Guarded, because the button's callback can outlive the dialog; a null pointer makes the
        // press a no-op.
        QPointer<DialogMotion> dp(&d);
        QVBoxLayout *v = nullptr;
        Kartu *kartu = kartuPesan(konteks, p.nama, p.judul, p.teks, p.lebarMaks, &v);
        auto *h = new QHBoxLayout;
        h->addStretch(1);
        auto *oke = new Tombol(
            p.oke,
            [dp] {
                if (dp)
                    dp->tutup(QVariant(true));
            },
            kartu);
        oke->setObjectName(QStringLiteral("dialog.oke"));
        h->addWidget(oke);
        v->addSpacing(6);
        v->addLayout(h);
        return kartu;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    // The result is dropped: the button and a dismissal both simply let the caller go on.
    co_await std::move(t);
}

QCoro::Task<bool> tanyaYa(QWidget *konteks, PertanyaanYa p)
{
    // As in the notice, konteks is captured as a plain pointer and is read while the card is being
    // built.
    std::function<QWidget *(DialogMotion &)> bangun = [p, konteks](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        QVBoxLayout *v = nullptr;
        Kartu *kartu = kartuPesan(konteks, p.nama, p.judul, p.teks, p.lebarMaks, &v);
        auto *h = new QHBoxLayout;
        h->setSpacing(10);
        h->addStretch(1);
        auto *tidak = new Tombol(
            p.tidak,
            [dp] {
                if (dp)
                    dp->tutup(QVariant(false));
            },
            kartu, GayaTombol::garis());
        tidak->setObjectName(QStringLiteral("dialog.tidak"));
        // The default style stays unless the question is marked as dangerous; then only the fill
        // changes, not the text colour.
        GayaTombol gy;
        if (p.bahaya)
            gy.latar = &Tok::bahaya;
        auto *ya = new Tombol(
            p.ya,
            [dp] {
                if (dp)
                    dp->tutup(QVariant(true));
            },
            kartu, gy);
        ya->setObjectName(QStringLiteral("dialog.ya"));
        h->addWidget(tidak);
        h->addWidget(ya);
        v->addSpacing(6);
        v->addLayout(h);
        return kartu;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> jawab = co_await std::move(t);
    // A dismissal leaves the optional empty and so gives false, the same as the no button.
    co_return jawab && jawab->toBool();
}

} // namespace lotwise
