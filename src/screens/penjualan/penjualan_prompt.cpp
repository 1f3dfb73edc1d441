/*
 * Asks how many sales to enter and turns the answer into one optional number: 1 to 50 for new
 * sales, 0 to go on with stored drafts, nothing for a cancel. tanyaPenjualanHariIni shows a
 * PenjualanPrompt in a dialog and awaits it; the prompt hands its answer to a callback, which
 * closes the dialog with that value. The field's text is the only record of the count: buttons and
 * typing read it through bacaJumlah, and lanjut lets it out only when galatJumlah finds no error.
 * One flag shared by the three ways out keeps the callback to a single call.
 */
#include "screens/penjualan/penjualan_prompt.h"

#include "ikon.h"
#include "services/draft_store.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/permukaan.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace lotwise {

namespace penjualan {

namespace {
// Upper limit of one batch. The message in galatJumlah and the bounds in _set and _segarkan state
// the same limit as literals, so they have to change together with it.
constexpr int kMaks = 50;
}

// Gives 0 for whatever is no plain count, so callers need no separate failure value: "" and "12a"
// give 0, "007" gives 7.
int bacaJumlah(const QString &teks)
{
    // Nine digits always fit an int (999999999 is below 2147483647); ten may overflow.
    if (teks.isEmpty() || teks.size() > 9)
        return 0;
    // Only ASCII 0 to 9 pass, so a sign, a space or a digit of another script makes the whole text
    // unreadable.
    for (QChar c : teks)
        if (c < u'0' || c > u'9')
            return 0;
    return teks.toInt();
}

// Works on the text itself and not through bacaJumlah, whose 0 cannot tell an unreadable text from
// an overlong one. "" and "0" get the minimum message, "51" the maximum one, "50" none.
std::optional<QString> galatJumlah(const QString &teks)
{
    bool angka = !teks.isEmpty();
    for (QChar c : teks)
        if (c < u'0' || c > u'9')
            angka = false;
    if (!angka)
        return QStringLiteral("Masukkan jumlah minimal 1");
    // Beyond nine digits the number is surely above the limit.
    const qint64 n = teks.size() > 9 ? kMaks + 1 : teks.toLongLong();
    if (n < 1)
        return QStringLiteral("Masukkan jumlah minimal 1");
    if (n > kMaks)
        return QStringLiteral("Maksimal 50 penjualan sekaligus");
    return std::nullopt;
}

QCoro::Task<std::optional<int>> tanyaPenjualanHariIni(QWidget *konteks, const UserSession &session)
{
    // The session is captured by value, so the builder has its own copy and does not depend on the
    // caller's reference.
    std::function<QWidget *(DialogMotion &)> bangun = [session](DialogMotion &d) -> QWidget * {
        // Should the callback come when the dialog is already gone, the QPointer reads null and
        // the answer is dropped.
        QPointer<DialogMotion> dialog(&d);
        return new PenjualanPrompt(session, [dialog](std::optional<int> n) {
            if (!dialog)
                return;
            // An answer of 0 still travels as a valid QVariant, which keeps "continue the drafts"
            // apart from the bare tutup() of a cancel.
            if (n)
                dialog->tutup(QVariant(*n));
            else
                dialog->tutup();
        });
    };
    QCoro::Task<std::optional<QVariant>> tugas = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> hasil = co_await std::move(tugas);
    if (!hasil || !hasil->isValid())
        co_return std::nullopt;
    co_return hasil->toInt();
}

} // namespace penjualan

namespace {

// A round tonal icon button: aksenLembut behind an aksenTeks icon, faded while disabled.
class TombolTonal final : public KontrolKlik {
public:
    TombolTonal(const QString &ikon, const QString &tooltip, std::function<void()> aksi, QWidget *parent)
        : KontrolKlik(parent)
        , _ikon(ikon)
        , _aksi(std::move(aksi))
    {
        setToolTip(tooltip);
        setAccessibleName(tooltip);
        setFixedSize(44, 44);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void diklik() override
    {
        if (isEnabled() && _aksi)
            _aksi();
    }
    void changeEvent(QEvent *e) override
    {
        // paintEvent fades the button by its enabled state, so a switch of that state asks for a
        // repaint.
        if (e->type() == QEvent::EnabledChange)
            update();
        KontrolKlik::changeEvent(e);
    }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (!isEnabled())
            p.setOpacity(0.38);
        p.setPen(Qt::NoPen);
        QColor isi = t.aksenLembut;
        // A press mixes in more accent than hovering (0.22 against 0.12) and wins when both hold;
        // a disabled button shows neither.
        if (isEnabled() && (hover() || tekan()))
            isi = campur(isi, t.aksen, tekan() ? 0.22 : 0.12);
        p.setBrush(isi);
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        lukisIkonMaterial(p, QRectF(rect()), _ikon, t.aksenTeks, 22);
    }

private:
    QString _ikon;
    std::function<void()> _aksi;
};

// The line offering the stored drafts.
class BarisDraf final : public Permukaan {
public:
    BarisDraf(int n, std::function<void()> lanjutkan, QWidget *parent)
        : Permukaan(parent, GayaPermukaan::dengan(&Tok::aksenLembut, 12))
    {
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(14, 6, 6, 6);
        h->setSpacing(10);
        auto *ikon = new IkonLabel(QStringLiteral("inventory_2"), 18, &Tok::aksenTeks, this);
        h->addWidget(ikon);
        h->addWidget(new TeksTema(QStringLiteral("%1 draf belum terkirim").arg(n),
                                  GayaTeksTema::dengan(13.5, 600, &Tok::teks, 2, Qt::AlignLeft | Qt::AlignVCenter),
                                  this),
                     1);
        auto *tombol = new Tombol(QStringLiteral("Lanjutkan Draf"), std::move(lanjutkan), this, GayaTombol::teksSaja());
        tombol->setObjectName(QStringLiteral("prompt.lanjutkanDraf"));
        h->addWidget(tombol);
    }
};

} // namespace

// Builds the parts from top to bottom, then wires the field. The drafts are counted once, here, so
// the number shown stays as it was when the prompt was made.
PenjualanPrompt::PenjualanPrompt(const UserSession &session, std::function<void(std::optional<int>)> selesai,
                                 QWidget *parent)
    : QWidget(parent)
    , _selesai(std::move(selesai))
{
    const bool sempit = Layar::sempit(parent ? parent : this);
    setFixedWidth(400);
    auto *v = new QVBoxLayout(this);
    if (sempit)
        v->setContentsMargins(20, 26, 20, 20);
    else
        v->setContentsMargins(28, 32, 28, 24);
    v->setSpacing(0);

    // The 60 × 60 tile with the cash-register icon.
    GayaUbinIkon ubin;
    ubin.ukuran = 60;
    ubin.radius = 18;
    ubin.ukuranIkon = 28;
    v->addWidget(new UbinIkon(QStringLiteral("point_of_sale"), this, ubin), 0, Qt::AlignHCenter);
    v->addSpacing(18);
    v->addWidget(new TeksTema(QStringLiteral("Berapa penjualan yang mau diinput?"),
                              GayaTeksTema::dengan(18, 600, &Tok::teks, 2, Qt::AlignCenter), this));
    v->addSpacing(6);
    v->addWidget(new TeksTema(tanggalPanjang(QDate::currentDate()),
                              GayaTeksTema::dengan(13.5, 400, &Tok::teksSekunder, 2, Qt::AlignCenter), this));

    // Reading the drafts never fails loudly: a damaged file counts as none.
    try {
        _draf = static_cast<int>(DraftStore(session).list().size());
    } catch (...) {
        _draf = 0;
    }
    if (_draf > 0) {
        v->addSpacing(18);
        _barisDraf = new BarisDraf(
            _draf, [this] { lanjutkanDraf(); }, this);
        v->addWidget(new Muncul(_barisDraf, 0, this));
    }

    v->addSpacing(22);
    auto *baris = new QHBoxLayout;
    baris->setSpacing(12);
    baris->addStretch(1);
    // The lambda uses _field, which is made only further down; that works because it runs on a tap
    // and not during construction.
    _kurang = new TombolTonal(
        QStringLiteral("remove"), QStringLiteral("Kurangi"),
        [this] { _set(penjualan::bacaJumlah(_field->text()) - 1); }, this);
    _kurang->setObjectName(QStringLiteral("prompt.kurang"));
    baris->addWidget(_kurang);
    _field = new QLineEdit(QStringLiteral("1"), this);
    _field->setObjectName(QStringLiteral("prompt.jumlah"));
    _field->setFixedWidth(110);
    _field->setAlignment(Qt::AlignCenter);
    _field->setFont(Tema::aktif().fontPx(26, 600));
    // Merely a hint for on-screen keyboards; the textEdited handler below does the filtering.
    _field->setInputMethodHints(Qt::ImhDigitsOnly);
    baris->addWidget(_field);
    // An empty field reads as 0, so plus turns it into 1.
    _tambah = new TombolTonal(
        QStringLiteral("add"), QStringLiteral("Tambah"), [this] { _set(penjualan::bacaJumlah(_field->text()) + 1); },
        this);
    _tambah->setObjectName(QStringLiteral("prompt.tambah"));
    baris->addWidget(_tambah);
    baris->addStretch(1);
    v->addLayout(baris);

    _teksGalat = new TeksTema({}, GayaTeksTema::dengan(12.5, 400, &Tok::bahaya, 2, Qt::AlignCenter), this);
    _teksGalat->setContentsMargins(0, 8, 0, 0);
    _teksGalat->hide();
    v->addWidget(_teksGalat);

    v->addSpacing(24);
    auto *tombol = new QHBoxLayout;
    tombol->setSpacing(12);
    auto *batalkan = new Tombol(
        QStringLiteral("Batal"), [this] { batal(); }, this, GayaTombol::garis());
    batalkan->setObjectName(QStringLiteral("prompt.batal"));
    auto *lanjutkan = new Tombol(
        QStringLiteral("Lanjut"), [this] { lanjut(); }, this);
    lanjutkan->setObjectName(QStringLiteral("prompt.lanjut"));
    tombol->addWidget(batalkan, 1);
    tombol->addWidget(lanjutkan, 1);
    v->addLayout(tombol);

    // Only digits can be typed or pasted; every edit clears the error.
    connect(_field, &QLineEdit::textEdited, this, [this](const QString &teks) {
        // textEdited reports only the user's own edits, so the setText below does not start this
        // handler again.
        QString digit;
        for (QChar c : teks)
            if (c >= u'0' && c <= u'9')
                digit += c;
        if (digit != teks) {
            // The dropped characters are taken to stand before the caret, as freshly typed or
            // pasted ones do: pasting "1a2" into an empty field leaves the caret at 3, one
            // character goes, and it ends at 2, behind "12".
            const int caret = _field->cursorPosition() - int(teks.size() - digit.size());
            _field->setText(digit);
            _field->setCursorPosition(qBound(0, caret, int(digit.size())));
        }
        _setGalat(std::nullopt);
        _segarkan();
    });
    connect(_field, &QLineEdit::returnPressed, this, [this] { lanjut(); });
    _gayaField();
    // The field's colours are written into its style sheet as fixed values, so a theme change has
    // to build the sheet anew.
    connect(&Tema::aktif(), &Tema::berubah, this, [this] {
        _gayaField();
        update();
    });
    _segarkan();
}

void PenjualanPrompt::_gayaField()
{
    const Tok &t = Tema::aktif().data().tok;
    _field->setFont(Tema::aktif().fontPx(26, 600));
    _field->setFixedHeight(56);
    // The idle border has the colour of the background: it is not seen but keeps its width, so
    // gaining focus changes a colour and moves nothing.
    _field->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: %2; border: 1.5px solid %3; border-radius: 14px; "
                       "padding: 0 8px; selection-background-color: %4; selection-color: %2; }"
                       "QLineEdit:focus { border-color: %5; }")
            .arg(t.isian.name(), t.teks.name(), t.isian.name(), t.aksenLembut.name(), t.aksen.name()));
}

QWidget *PenjualanPrompt::tombolKurang() const
{
    return _kurang;
}

QWidget *PenjualanPrompt::tombolTambah() const
{
    return _tambah;
}

QString PenjualanPrompt::galat() const
{
    // isHidden and not isVisible: it tells whether the line itself was hidden, so the error can be
    // read even while the prompt is not on screen.
    return _teksGalat->isHidden() ? QString() : _teksGalat->teks();
}

// Sets the count from code. setText does not emit textEdited, so error and buttons are brought up
// to date here. Values outside the range are clamped: from a typed "75", minus asks for 74 and
// gets 50.
void PenjualanPrompt::_set(int n)
{
    _field->setText(QString::number(qBound(1, n, 50)));
    _setGalat(std::nullopt);
    _segarkan();
}

// At "1" minus goes off, at "50" plus does; an empty text, read as 0, leaves only plus on.
void PenjualanPrompt::_segarkan()
{
    const QString teks = _field->text();
    const int n = penjualan::bacaJumlah(teks);
    _kurang->setEnabled(n >= 2);
    _tambah->setEnabled(n <= 49);
}

void PenjualanPrompt::_setGalat(std::optional<QString> g)
{
    _teksGalat->setTeks(g.value_or(QString()));
    _teksGalat->setVisible(g.has_value());
    // Showing or hiding the error line changes the height the prompt needs.
    updateGeometry();
}

// Reached from the button and from Return. A refused count leaves _selesaiDipanggil false, so the
// user can correct it and try again.
void PenjualanPrompt::lanjut()
{
    const QString teks = _field->text();
    if (auto g = penjualan::galatJumlah(teks)) {
        _setGalat(g);
        return;
    }
    if (_selesaiDipanggil)
        return;
    // Set before the call, so that a callback leading back into one of the three ways out finds
    // the answer already given.
    _selesaiDipanggil = true;
    if (_selesai)
        _selesai(penjualan::bacaJumlah(teks));
}

void PenjualanPrompt::batal()
{
    if (_selesaiDipanggil)
        return;
    _selesaiDipanggil = true;
    if (_selesai)
        _selesai(std::nullopt);
}

// Answers 0, which cannot be mistaken for a count because lanjut lets out only 1 to 50.
void PenjualanPrompt::lanjutkanDraf()
{
    if (_selesaiDipanggil)
        return;
    _selesaiDipanggil = true;
    if (_selesai)
        _selesai(0);
}

void PenjualanPrompt::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Waits for the event loop, so that focus is set after the show event has been handled. With
    // the text selected, the first digit typed replaces the preset 1.
    QTimer::singleShot(0, _field, [f = QPointer<QLineEdit>(_field)] {
        if (f) {
            f->setFocus(Qt::OtherFocusReason);
            f->selectAll();
        }
    });
}

void PenjualanPrompt::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    lukisPermukaan(p, QRectF(rect()), Tok::aktif().permukaan, 24);
}

} // namespace lotwise
