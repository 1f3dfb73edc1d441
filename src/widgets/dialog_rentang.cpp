/*
 * Asks for a start and an end date in a card shown as a dialog and returns them once the coroutine
 * resumes. The dates do not travel in the dialog's own answer: the "Pilih" action writes them into
 * a shared optional, then closes with a plain true, and the coroutine reads the optional
 * afterwards. The end field's minimum follows the start field.
 */
#include "widgets/dialog_rentang.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "theme.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

namespace lotwise {

QCoro::Task<std::optional<RentangTanggal>> dialogRentang(QWidget *konteks, PilihanRentang pilihan, QString judul,
                                                         QString nama)
{
    // Shared between this coroutine and the button's action, so it stays alive as long as either
    // still needs it.
    auto hasil = std::make_shared<std::optional<RentangTanggal>>();
    std::function<QWidget *(DialogMotion &)> bangun = [pilihan, hasil, judul, nama](DialogMotion &d) -> QWidget * {
        auto *kartu = new Kartu(nullptr);
        kartu->setObjectName(nama + QStringLiteral(".pilihRentang"));
        kartu->setMinimumWidth(340);
        auto *v = new QVBoxLayout(kartu);
        v->setContentsMargins(22, 20, 22, 16);
        v->setSpacing(12);
        v->addWidget(new TeksTema(judul, GayaTeksTema::dengan(15, 600, &Tok::teks, 2), kartu));
        // Captures by reference, which holds because it is called only while the card is being
        // built.
        const auto buatTanggal = [&](const QString &label, const QDate &nilai) {
            auto *baris = new QHBoxLayout;
            auto *l = new TeksTema(label, GayaTeksTema::dengan(13, 500, &Tok::teksSekunder), kartu);
            l->setFixedWidth(64);
            baris->addWidget(l);
            auto *e = new QDateEdit(nilai, kartu);
            e->setCalendarPopup(true);
            e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            // Setting the bounds also moves a starting date that lies outside them to the nearest
            // bound.
            e->setDateRange(pilihan.pertama, pilihan.terakhir);
            baris->addWidget(e, 1);
            v->addLayout(baris);
            return e;
        };
        QDateEdit *dari = buatTanggal(QStringLiteral("Dari"), pilihan.awal.awal);
        dari->setObjectName(nama + QStringLiteral(".rentang.dari"));
        QDateEdit *sampai = buatTanggal(QStringLiteral("Sampai"), pilihan.awal.akhir);
        sampai->setObjectName(nama + QStringLiteral(".rentang.sampai"));
        // The end never lies before the start.
        sampai->setMinimumDate(dari->date());
        // QDateEdit lifts its date to a new minimum: with the end on 05/05, moving the start to
        // 10/05 moves the end to 10/05 too. Moving the start back later leaves the end there.
        QObject::connect(dari, &QDateEdit::dateChanged, sampai,
                         [sampai](const QDate &tgl) { sampai->setMinimumDate(tgl); });
        auto *tombol = new QHBoxLayout;
        tombol->addStretch(1);
        QPointer<DialogMotion> dp(&d);
        tombol->addWidget(new Tombol(
            QStringLiteral("Batal"),
            [dp] {
                if (dp)
                    dp->tutup();
            },
            kartu, GayaTombol::teksSaja()));
        auto *pilih = new Tombol(
            QStringLiteral("Pilih"),
            [dp, dari, sampai, hasil] {
                if (!dp)
                    return;
                *hasil = RentangTanggal{dari->date(), std::max(dari->date(), sampai->date())};
                // Closed only after the range is written, since the waiting coroutine reads it
                // once the answer arrives.
                dp->tutup(QVariant(true));
            },
            kartu);
        pilih->setObjectName(nama + QStringLiteral(".rentang.pilih"));
        tombol->addWidget(pilih);
        v->addLayout(tombol);
        return kartu;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun));
    const std::optional<QVariant> jawab = co_await std::move(t);
    if (!jawab)
        co_return std::nullopt;
    // Still empty unless "Pilih" wrote to it, so an answer given without a choice also ends as
    // nothing.
    co_return *hasil;
}

} // namespace lotwise
