/*
 * Builds the pop-ups that answer an onboarding item, and the coroutines that open them and wait
 * for the outcome. A coroutine hands a builder to tampilDialog or tampilLembar; the widget ends
 * the wait by calling tutup() on its DialogMotion, with a QVariant for an answer or without one
 * for a cancel, and the coroutine turns that into an optional string. Filling an item at once
 * works differently: its texts go to KeadaanOnboarding::catat, either after a form returns or from
 * a panel's callback while the dialog is still open. Button callbacks and coroutines keep the
 * dialog and the state in a QPointer, so they can test whether these still exist.
 */
#include "screens/onboarding/jawab_onboarding.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "models/teks_isian.h"
#include "services/keadaan_onboarding.h"
#include "theme.h"
#include "utils/platform.h"
#include "widgets/isian_form.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kontrol.h"
#include "widgets/kontrol_standar.h"
#include "widgets/motion.h"
#include "widgets/tanya_ya.h"

namespace lotwise {

namespace {

// ---------------------------------------------------------------------------------------------
// "Alasan lain": the prompt, one text field of one to two lines, "Batal" and "Simpan".
class DialogAlasanLain final : public KerangkaDialog {
public:
    // Builds the field first and the footer second. The closing _perbarui() has to come last
    // because it dereferences _simpan; it gives the button its first enabled state from the text.
    DialogAlasanLain(const QString &prompt, DialogMotion &dialog)
        : KerangkaDialog(QStringLiteral("Alasan lain"), prompt, nullptr, &dialog)
    {
        setObjectName(QStringLiteral("dialogAlasanLain"));
        setLebarMaks(420);
        OpsiTeks opsi;
        opsi.hint = QStringLiteral("Tulis alasannya…");
        opsi.maxLines = 2;
        opsi.onChanged = [this](const QString &) { _perbarui(); };
        _field = isian::teks(KeadaanIsian{}, _teks, QString(), QString(), opsi);
        _field->setObjectName(QStringLiteral("isianAlasan"));
        // Keys go to the inner editor, not to the field around it, so the filter sits there and
        // sees Enter before the editor turns it into a line break.
        if (QPlainTextEdit *e = _field->textEdit())
            e->installEventFilter(this);
        setIsi(_field);

        auto *kaki = new QWidget;
        auto *l = new QHBoxLayout(kaki);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(10);
        l->addStretch(1);
        // The callback holds a QPointer instead of the reference, so a click after the dialog is
        // destroyed does nothing. "Batal" passes no value, which alasanLain() reports as nullopt.
        QPointer<DialogMotion> d(&dialog);
        auto *batal = new Tombol(
            QStringLiteral("Batal"),
            [d] {
                if (d)
                    d->tutup();
            },
            kaki, GayaTombol::teksSaja());
        batal->setObjectName(QStringLiteral("batal"));
        l->addWidget(batal);
        _simpan = new Tombol(
            QStringLiteral("Simpan"), [this] { _kirim(); }, kaki);
        _simpan->setObjectName(QStringLiteral("simpan"));
        l->addWidget(_simpan);
        setKaki(kaki);
        _perbarui();
    }
    // The destructor body runs while _teks is still whole. The child widgets go later, in the
    // QWidget base destructor, when the member _teks is already destroyed.
    ~DialogAlasanLain() override { _teks.lepas(); }

    QWidget *editor() const
    {
        if (QWidget *e = _field->textEdit())
            return e;
        return _field;
    }

protected:
    void showEvent(QShowEvent *e) override
    {
        KerangkaDialog::showEvent(e);
        // Typing starts at once.
        editor()->setFocus(Qt::PopupFocusReason);
    }

    // Plain Enter, on the main block or the keypad, submits and is swallowed even if _kirim()
    // refuses an empty text, so it never adds a line. Shift+Enter passes through and reaches the
    // editor.
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ShiftModifier)) {
                _kirim();
                return true;
            }
        }
        return KerangkaDialog::eventFilter(obj, e);
    }

private:
    QString _rapi() const { return _teks.teks().trimmed(); }
    // Text of blanks only counts as empty: "   " trims to "" and leaves the button disabled.
    void _perbarui() { _simpan->setEnabled(!_rapi().isEmpty()); }
    // Tests the text again because Enter gets here without passing through the disabled button.
    // Trimming comes before the cut, so leading blanks don't use up the kMaksAlasan characters; a
    // longer text is cut without a message.
    void _kirim()
    {
        const QString t = _rapi();
        if (t.isEmpty() || !dialog())
            return;
        dialog()->tutup(QVariant(t.left(KeadaanOnboarding::kMaksAlasan)));
    }

    TeksIsian _teks;
    IsianForm *_field = nullptr;
    Tombol *_simpan = nullptr;
};

// ---------------------------------------------------------------------------------------------
// One option of the reason sheet: icon, label, chosen or not.
class PilihanAlasan final : public KontrolKlik {
public:
    PilihanAlasan(QString label, QString ikon, bool terpilih, std::function<void()> aksi, QWidget *parent)
        : KontrolKlik(parent)
        , _label(std::move(label))
        , _ikon(std::move(ikon))
        , _terpilih(terpilih)
        , _aksi(std::move(aksi))
    {
        setObjectName(QStringLiteral("pilihanAlasan"));
        setMinimumHeight(52);
        setCursor(Qt::PointingHandCursor);
        // Uses the member, since the parameter `label` has been moved from by now.
        setAccessibleName(_label);
    }
    const QString &label() const { return _label; }
    bool terpilih() const { return _terpilih; }

    // Measures with the current width, which may still be a default before the first layout; the
    // floor of 120 keeps the wrap width usable then.
    QSize sizeHint() const override
    {
        const QFont f = _font();
        const int tinggi = int(std::ceil(tinggiTeksBungkus(_label, f, std::max(120, width() - 76), 3)));
        return {320, std::max(52, tinggi + 24)};
    }
    bool hasHeightForWidth() const override { return true; }
    // 76 is 8 more than the 52 + 16 pixels that paintEvent keeps free beside the text, so the text
    // is measured slightly narrower than it is drawn. With w = 320 it wraps at 244; a text 20 high
    // gives 52 (the minimum), one 40 high gives 64.
    int heightForWidth(int w) const override
    {
        const int tinggi = int(std::ceil(tinggiTeksBungkus(_label, _font(), std::max(120, w - 76), 3)));
        return std::max(52, tinggi + 24);
    }

protected:
    // Calling an empty std::function throws, hence the test.
    void diklik() override
    {
        if (_aksi)
            _aksi();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const Tok &t = Tok::aktif();
        // Two pixels less at the top and bottom keep the fills of neighbouring rows apart: a row
        // of 52 paints 48.
        const QRectF r = QRectF(rect()).adjusted(0, 2, 0, -2);
        QColor latar = Qt::transparent;
        // A chosen row keeps its tint under the mouse, as hover is only looked at for the others.
        // The pressed test stands on its own afterwards and overrides both.
        if (_terpilih)
            latar = alfa(t.sukses, 0.12);
        else if (hover())
            latar = t.isian;
        if (tekan())
            latar = t.isianKuat;
        p.setPen(Qt::NoPen);
        p.setBrush(latar);
        p.drawRoundedRect(r, 14, 14);
        const QColor warnaIkon = _terpilih ? t.sukses : t.teksSekunder;
        lukisIkonMaterial(p, QRectF(16, r.center().y() - 11, 22, 22), _ikon, warnaIkon, 22);
        QFont f = _font();
        p.setFont(f);
        p.setPen(t.teks);
        p.drawText(r.adjusted(52, 0, -16, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, _label);
    }

private:
    // Shared by measuring and painting. The chosen row is heavier and may wrap earlier, so both
    // have to use the same font or the text would not fit the height.
    QFont _font() const
    {
        QFont f = Tema::aktif().font(Teks::BodyLarge);
        f.setPixelSize(15);
        f.setWeight(_terpilih ? QFont::DemiBold : QFont::Normal);
        return f;
    }

    QString _label;
    QString _ikon;
    bool _terpilih;
    std::function<void()> _aksi;
};

// The reason sheet: a drag handle, the title, the options; surface colour, top corners of 24.
class LembarAlasan final : public QWidget {
public:
    // Each row closes the dialog with its result: a listed reason with its own text, the last row
    // with the marker penandaLain(). A `terpilih` that equals none of the listed reasons marks no
    // row.
    LembarAlasan(const QString &judul, const QStringList &alasan, const std::optional<QString> &terpilih,
                 DialogMotion &dialog)
        : _dialog(&dialog)
    {
        setObjectName(QStringLiteral("lembarAlasan"));
        auto *luar = new QVBoxLayout(this);
        luar->setContentsMargins(0, 10, 0, 0);
        luar->setSpacing(0);
        // An empty strip that only reserves room; paintEvent draws the handle over it. With the
        // top margin of 10 it covers y 10 to 24, and the handle lies at 12 to 16.
        auto *pegangan = new QWidget(this);
        pegangan->setFixedHeight(14);
        luar->addWidget(pegangan);

        _gulir = new QScrollArea(this);
        _gulir->setFrameShape(QFrame::NoFrame);
        _gulir->setWidgetResizable(true);
        _gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        _gulir->setVerticalScrollBar(new BilahGulir(Qt::Vertical, _gulir));
        _gulir->viewport()->setAutoFillBackground(false);
        auto *isi = new QWidget;
        isi->setAttribute(Qt::WA_TranslucentBackground);
        isi->setAutoFillBackground(false);
        auto *v = new QVBoxLayout(isi);
        v->setContentsMargins(16, 6, 16, 20);
        v->setSpacing(2);
        auto *teksJudul = new TeksTema(judul, GayaTeksTema::dengan(17, 700, &Tok::teks, 2), isi);
        teksJudul->setObjectName(QStringLiteral("judulLembar"));
        v->addWidget(teksJudul);
        v->addSpacing(10);
        QPointer<DialogMotion> d(&dialog);
        for (const QString &a : alasan) {
            const bool pilih = terpilih && *terpilih == a;
            // The callback copies `a`, since the loop's reference is gone by the time of a click.
            v->addWidget(new PilihanAlasan(
                a, pilih ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"), pilih,
                [d, a] {
                    if (d)
                        d->tutup(QVariant(a));
                },
                isi));
        }
        v->addWidget(new PilihanAlasan(
            QStringLiteral("Alasan lain…"), QStringLiteral("edit_note"), false,
            [d] {
                if (d)
                    d->tutup(QVariant(KeadaanOnboarding::penandaLain()));
            },
            isi));
        _gulir->setWidget(isi);
        isi->setAutoFillBackground(false); // setWidget turned it on
        luar->addWidget(_gulir, 1);
    }

    // 24 is the top margin of 10 plus the handle strip of 14. In a window of 1000 × 800, content
    // 300 high gives 720 × 324, while content 900 high is held to 80 % of the window, 640, and the
    // rest scrolls.
    QSize sizeHint() const override
    {
        const int lebar = std::min(720, _dialog ? _dialog->width() : 720);
        QWidget *isi = _gulir->widget();
        const int tinggiIsi = isi->hasHeightForWidth() ? isi->heightForWidth(lebar) : isi->sizeHint().height();
        int tinggi = tinggiIsi + 24;
        if (_dialog)
            tinggi = std::min(tinggi, int(_dialog->height() * 0.8));
        return {lebar, tinggi};
    }
    bool hasHeightForWidth() const override { return true; }
    // The argument is ignored: the height is measured at the hint's own width.
    int heightForWidth(int) const override { return sizeHint().height(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const Tok &t = Tok::aktif();
        QPainterPath jalur;
        const QRectF r(rect());
        // The path reaches 30 pixels below the widget, so its lower rounded corners are clipped
        // away and only the top ones show.
        jalur.addRoundedRect(r.adjusted(0, 0, 0, 30), 24, 24);
        p.fillPath(jalur, t.permukaan);
        p.setPen(Qt::NoPen);
        p.setBrush(t.garis);
        p.drawRoundedRect(QRectF(r.center().x() - 20, 12, 40, 4), 2, 2);
    }

private:
    QPointer<DialogMotion> _dialog;
    QScrollArea *_gulir;
};

// ---------------------------------------------------------------------------------------------
// The frame of a fill-now panel: "ISI SEKARANG" and a close button over the panel, scrolling;
// 720 wide, as high as the window less 48 within 400 … 900.
class DialogRincian final : public QWidget {
public:
    // The scroll area takes ownership of the panel. With a null panel the frame still opens, with
    // its heading and close button over an empty area.
    DialogRincian(QWidget *panel, DialogMotion &dialog)
        : _dialog(&dialog)
    {
        setObjectName(QStringLiteral("dialogRincian"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(24, 16, 16, 24);
        v->setSpacing(8);
        auto *kepala = new QHBoxLayout;
        auto *label =
            new TeksTema(QStringLiteral("ISI SEKARANG"), GayaTeksTema::dengan(12, 700, &Tok::aksenTeks), this);
        label->setObjectName(QStringLiteral("labelIsiSekarang"));
        kepala->addWidget(label, 1);
        QPointer<DialogMotion> d(&dialog);
        auto *tutup = new IkonBulat(
            QStringLiteral("close"), QStringLiteral("Tutup"),
            [d] {
                if (d)
                    d->tutup();
            },
            false, this);
        tutup->setObjectName(QStringLiteral("tutupRincian"));
        kepala->addWidget(tutup);
        v->addLayout(kepala);
        auto *gulir = new QScrollArea(this);
        gulir->setFrameShape(QFrame::NoFrame);
        gulir->setWidgetResizable(true);
        gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        gulir->setVerticalScrollBar(new BilahGulir(Qt::Vertical, gulir));
        gulir->viewport()->setAutoFillBackground(false);
        if (panel)
            gulir->setWidget(panel);
        v->addWidget(gulir, 1);
    }

    // A narrow window is filled except for 8 pixels each way. Otherwise a window height of 800
    // gives 752, 1000 gives 900 (952 is too much) and 420 gives 400 (372 is too little).
    QSize sizeHint() const override
    {
        const int tinggiJendela = _dialog ? _dialog->height() : 900;
        if (_dialog && Layar::sempitLebar(_dialog->width()))
            return {_dialog->width() - 8, tinggiJendela - 8};
        return {720, std::clamp(tinggiJendela - 48, 400, 900)};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const Tok &t = Tok::aktif();
        p.setPen(QPen(t.garis, 1));
        p.setBrush(t.permukaan);
        // The half-pixel inset puts the one-pixel border on pixel centres and inside the widget,
        // so it is neither blurred nor clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 24, 24);
    }

private:
    QPointer<DialogMotion> _dialog;
};

// Records one text of a panel without anyone waiting; a failure stays here (the state has
// already cleared the item's busy mark).
QCoro::Task<void> catatDariPanel(QPointer<KeadaanOnboarding> keadaan, int i, QString teks)
{
    // A panel can still send a text after the dialog has closed or the state is destroyed; such a
    // text is dropped.
    if (!keadaan || keadaan->tertutup())
        co_return;
    try {
        QCoro::Task<void> t = keadaan->catat(i, std::move(teks), true);
        co_await std::move(t);
    } catch (...) {
    }
}

} // namespace

QCoro::Task<std::optional<QString>> alasanLain(QWidget *konteks, QString prompt)
{
    std::function<QWidget *(DialogMotion &)> bangun = [prompt](DialogMotion &d) -> QWidget * {
        return new DialogAlasanLain(prompt, d);
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> hasil = co_await std::move(t);
    if (!hasil)
        co_return std::nullopt;
    // Trimmed once more because the cut in _kirim() may fall right behind a word and leave a blank
    // at the end.
    const QString teks = hasil->toString().trimmed();
    if (teks.isEmpty())
        co_return std::nullopt;
    co_return teks;
}

QCoro::Task<std::optional<QString>> pilihAlasanLembar(QWidget *konteks, QString judul, QStringList alasan,
                                                      std::optional<QString> terpilih)
{
    std::function<QWidget *(DialogMotion &)> bangun = [judul, alasan, terpilih](DialogMotion &d) -> QWidget * {
        return new LembarAlasan(judul, alasan, terpilih, d);
    };
    QCoro::Task<std::optional<QVariant>> t = tampilLembar(konteks, std::move(bangun), true);
    const std::optional<QVariant> hasil = co_await std::move(t);
    if (!hasil)
        co_return std::nullopt;
    // The marker comes through as an ordinary string, so a caller has to compare it with
    // penandaLain() to tell it from a reason.
    co_return hasil->toString();
}

QCoro::Task<void> isiLangsung(QWidget *konteks, KeadaanOnboarding *keadaan, int i)
{
    // An index outside 0 … size - 1 ends here without opening anything. The null test comes first,
    // as the later ones dereference the state.
    if (!keadaan || i < 0 || i >= keadaan->sesi().langkah.size() || keadaan->tertutup())
        co_return;
    QPointer<KeadaanOnboarding> hidup(keadaan);
    // A copy, because the state that owns the list may be destroyed during the waits below while
    // the item's callbacks are still needed.
    const LangkahTugas item = keadaan->sesi().langkah.at(i);

    // Tested before the form and the panel, so a demonstration opens neither of them.
    if (keadaan->demo()) {
        const QString teks = QStringLiteral("Isi langsung dimatikan selama demo supaya data Kavera tidak berubah. "
                                            "Di tugas asli, tombol ini membuka form: ") +
                             item.petunjukIsi;
        Pemberitahuan p;
        p.nama = QStringLiteral("dialogModeDemo");
        p.judul = QStringLiteral("Mode demo");
        p.teks = teks;
        p.oke = QStringLiteral("Mengerti");
        QCoro::Task<void> t = tampilPemberitahuan(konteks, std::move(p));
        co_await std::move(t);
        co_return;
    }

    // An item with both a panel and a form gets the panel; one with neither returns without
    // showing anything.
    if (!item.panelIsi) {
        if (!item.isiSekarang)
            co_return;
        QCoro::Task<std::optional<QString>> t = item.isiSekarang(konteks);
        const std::optional<QString> teks = co_await std::move(t);
        // The dialog closed while the form was open: nothing is recorded.
        if (!teks || !hidup || hidup->tertutup())
            co_return;
        QCoro::Task<void> c = hidup->catat(i, *teks, true);
        co_await std::move(c);
        co_return;
    }

    // A panel may call this several times, once per text. Each call starts its own task and drops
    // the handle; a QCoro task starts at once and runs on without it.
    std::function<void(const QString &)> jawab = [hidup, i](const QString &teks) { catatDariPanel(hidup, i, teks); };
    std::function<QWidget *(DialogMotion &)> bangun = [item, jawab](DialogMotion &d) -> QWidget * {
        QWidget *panel = item.panelIsi(jawab);
        return new DialogRincian(panel, d);
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    // The dialog's result is not used, since each text has already gone out through `jawab`.
    co_await std::move(t);
}

} // namespace lotwise
