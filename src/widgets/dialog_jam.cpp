/*
 * Builds a dialog with two wrapping number wheels and waits for its answer as a coroutine. The
 * wheels hold the hour and the minute themselves; nothing is reported while they turn, and "Pilih"
 * reads both at the moment it is clicked and closes the dialog with a QTime. An answer that holds
 * no time ends as nullopt.
 */
#include "widgets/dialog_jam.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

#include "widgets/kerangka_dialog.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

namespace lotwise {

namespace {

// One wheel of the picker: a step up, the two-digit value in large figures and a step down.
class RodaAngka : public QWidget {
public:
    // `berubah` runs after each step, not for the starting value, and may be empty. `nilai` is
    // taken as it is, so the caller keeps it within 0 to jumlah - 1.
    RodaAngka(const QString &nama, int nilai, int jumlah, std::function<void()> berubah)
        : _nilai(nilai)
        , _jumlah(jumlah)
        , _berubah(std::move(berubah))
    {
        setObjectName(nama);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::StrongFocus);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(4);
        auto *naik = new IkonBulat(QStringLiteral("keyboard_arrow_up"), QStringLiteral("Naik"), [this] { langkah(1); });
        naik->setObjectName(nama + QStringLiteral(".naik"));
        auto *turun =
            new IkonBulat(QStringLiteral("keyboard_arrow_down"), QStringLiteral("Turun"), [this] { langkah(-1); });
        turun->setObjectName(nama + QStringLiteral(".turun"));
        GayaTeksTema g = GayaTeksTema::dengan(40, 700, &Tok::teks, 1, Qt::AlignCenter);
        _teks = new TeksTema(QString(), g, this);
        _teks->setObjectName(nama + QStringLiteral(".nilai"));
        _teks->setMinimumWidth(84);
        // The step buttons were made without a parent. Adding them to this widget's layout makes
        // them its children, so they are destroyed with the wheel their actions capture.
        v->addWidget(naik, 0, Qt::AlignHCenter);
        v->addWidget(_teks);
        v->addWidget(turun, 0, Qt::AlignHCenter);
        _tulis();
    }

    int nilai() const { return _nilai; }
    void langkah(int d)
    {
        // In C++ the remainder of a negative number is negative, hence the added _jumlah and the
        // second remainder. Hour 0 stepped down: -1 % 24 is -1, plus 24 is 23. Hour 23 stepped up:
        // 24 % 24 is 0, plus 24, and the last remainder gives 0.
        _nilai = ((_nilai + d) % _jumlah + _jumlah) % _jumlah;
        _tulis();
        if (_berubah)
            _berubah();
    }

protected:
    void wheelEvent(QWheelEvent *e) override
    {
        // A purely sideways scroll has y = 0 and must not step. Each event steps by one, however
        // large its delta; it is accepted so that nothing around the wheel scrolls as well.
        if (e->angleDelta().y() != 0)
            langkah(e->angleDelta().y() > 0 ? 1 : -1);
        e->accept();
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Up)
            langkah(1);
        else if (e->key() == Qt::Key_Down)
            langkah(-1);
        else
            QWidget::keyPressEvent(e);
    }

private:
    // Pads to two digits in base 10: 7 is shown as "07".
    void _tulis() { _teks->setTeks(QStringLiteral("%1").arg(_nilai, 2, 10, QLatin1Char('0'))); }

    int _nilai;
    int _jumlah;
    std::function<void()> _berubah;
    TeksTema *_teks;
};

} // namespace

QCoro::Task<std::optional<QTime>> dialogJam(QWidget *konteks, QString judul, int jam, int menit)
{
    // The wheels do not check their starting value, so it is brought into range first: hour 25
    // starts at 23.
    jam = std::clamp(jam, 0, 23);
    menit = std::clamp(menit, 0, 59);
    std::function<QWidget *(DialogMotion &)> bangun = [judul, jam, menit](DialogMotion &d) -> QWidget * {
        // The button actions go through this guarded pointer, so a click after the dialog is gone
        // does nothing.
        QPointer<DialogMotion> dp(&d);
        auto *k = new KerangkaDialog(judul, QStringLiteral("Format 24 jam"), nullptr, dp, &d);
        k->setObjectName(QStringLiteral("dialogJam"));
        k->setLebarMaks(420);
        auto *isi = new QWidget;
        isi->setAttribute(Qt::WA_TranslucentBackground);
        auto *h = new QHBoxLayout(isi);
        h->setContentsMargins(0, 4, 0, 4);
        h->setSpacing(8);
        auto *rodaJam = new RodaAngka(QStringLiteral("dialogJam.jam"), jam, 24, {});
        auto *rodaMenit = new RodaAngka(QStringLiteral("dialogJam.menit"), menit, 60, {});
        auto *titik =
            new TeksTema(QStringLiteral(":"), GayaTeksTema::dengan(40, 700, &Tok::teksRedup, 1, Qt::AlignCenter));
        h->addStretch(1);
        h->addWidget(rodaJam);
        h->addWidget(titik);
        h->addWidget(rodaMenit);
        h->addStretch(1);
        k->setIsi(isi);
        auto *kaki = new QWidget;
        kaki->setAttribute(Qt::WA_TranslucentBackground);
        auto *hk = new QHBoxLayout(kaki);
        hk->setContentsMargins(0, 0, 0, 0);
        hk->setSpacing(10);
        hk->addStretch(1);
        auto *batal = new Tombol(
            QStringLiteral("Batal"),
            [dp] {
                if (dp)
                    dp->tutup();
            },
            kaki, GayaTombol::teksSaja());
        batal->setObjectName(QStringLiteral("dialogJam.batal"));
        QPointer<RodaAngka> pj(rodaJam), pm(rodaMenit);
        auto *pilih = new Tombol(
            QStringLiteral("Pilih"),
            [dp, pj, pm] {
                // The QTime inside the answer is what tells a choice from "Batal", which closes
                // without a value.
                if (dp && pj && pm)
                    dp->tutup(QVariant(QTime(pj->nilai(), pm->nilai())));
            },
            kaki);
        pilih->setObjectName(QStringLiteral("dialogJam.pilih"));
        hk->addWidget(batal);
        hk->addWidget(pilih);
        k->setKaki(kaki);
        // The arrow keys then step the hour without a click first.
        rodaJam->setFocus();
        return k;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    // The coroutine is suspended here until the dialog has answered; the range checks above have
    // long run by then.
    const std::optional<QVariant> hasil = co_await std::move(t);
    if (!hasil || !hasil->canConvert<QTime>())
        co_return std::nullopt;
    co_return hasil->toTime();
}

} // namespace lotwise
