/*
 * Runs the receipt-number field: an editor and a proposal button inside a painted box, above a
 * caption that previews the number to be stored. The constructor starts the coroutine _muat, which
 * waits for the format and the numbers in use; until both arrive the field works with the typed
 * text alone. Changes of text, date, active state or loaded data end in _segarkan, which derives
 * the placeholder, the button and the caption afresh. Typed text goes to the TeksIsian through
 * _diketik, and the listener brings back text set elsewhere, including the proposal that
 * pakaiBerikutnya writes.
 */
#include "widgets/isian_kwt.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

#include "models/penjualan.h"
#include "theme.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_field.h"

namespace lotwise {

namespace {

const QString kLabel = QStringLiteral("Nomor Kwitansi");
const QString kContoh = QStringLiteral("mis. 3849");

// The painted box around the editor and the button at its end.
class KotakKwt final : public QWidget {
public:
    explicit KotakKwt(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_Hover);
        setFixedHeight(kTinggiKotakField);
        setCursor(Qt::IBeamCursor);
    }
    // Set by IsianKwt right after the box is built; until then it is null, hence the checks before
    // each use.
    QLineEdit *edit = nullptr;

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        if (edit && edit->isEnabled())
            edit->setFocus(Qt::MouseFocusReason);
        QWidget::mousePressEvent(e);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const bool aktif = edit && edit->isEnabled();
        lukisKotakField(p, this, QStringLiteral("receipt_long"), kLabel, aktif, underMouse(), edit && edit->hasFocus(),
                        false);
    }
};

GayaTombol gayaBerikut()
{
    GayaTombol g = GayaTombol::teksSaja();
    g.tinggi = 32;
    g.ukuranTeks = 13;
    g.padding = 10;
    g.radius = 10;
    return g;
}

} // namespace

IsianKwt::IsianKwt(TeksIsian &teks, HasilBersama<FormatKwt> format, HasilBersama<QStringList> dipakai, QDate tanggal,
                   bool aktif, QWidget *parent)
    : QWidget(parent)
    , _sumber(&teks)
    , _tanggal(tanggal)
    , _aktif(aktif)
{
    setObjectName(QStringLiteral("isianKwt"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);

    auto *kotak = new KotakKwt(this);
    _kotak = kotak;
    v->addWidget(kotak);
    _edit = new QLineEdit(kotak);
    _edit->setObjectName(QStringLiteral("isianKwt.edit"));
    kotak->edit = _edit;
    bersihkanEditor(_edit);
    // A preference only: letters can still be typed, and this field filters nothing.
    _edit->setInputMethodHints(Qt::ImhPreferNumbers);
    setFocusProxy(_edit);
    _edit->setText(teks.teks());
    connect(_edit, &QLineEdit::textEdited, this, [this](const QString &t) { _diketik(t); });
    _pantauFokus = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *lama, QWidget *baru) {
        if (lama == _edit || baru == _edit)
            _kotak->update();
    });

    // The button's callback holds a guarded pointer, which turns null when the field is deleted,
    // so a late call does nothing.
    QPointer<IsianKwt> hidup(this);
    _berikut = new Tombol(
        QStringLiteral("Pakai berikutnya"),
        [hidup] {
            if (hidup)
                hidup->pakaiBerikutnya();
        },
        kotak, gayaBerikut());
    _berikut->setObjectName(QStringLiteral("isianKwt.berikut"));
    // A click leaves the focus and the caret in the editor, and Tab passes the button by.
    _berikut->setFocusPolicy(Qt::NoFocus);
    _berikut->hide();

    _keterangan = new TeksTema(QString(), GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 2), this);
    _keterangan->setObjectName(QStringLiteral("isianKwt.keterangan"));
    _keterangan->setContentsMargins(14, 0, 14, 0);
    v->addWidget(_keterangan);

    _kunciDengar = teks.dengar([this] {
        if (_menulis)
            return;
        // Setting an equal text would still move the caret to the end.
        if (_edit->text() != _sumber->teks())
            _edit->setText(_sumber->teks());
        _segarkan();
    });
    connect(&Tema::aktif(), &Tema::berubah, this, [this] { _terapkanGaya(); });
    _terapkanGaya();
    _segarkan();
    // Comes last because a QCoro task runs at once up to its first suspension. With an empty
    // handle it gets as far as dimuatSelesai before the constructor returns, so the widgets that
    // _segarkan touches must exist by now.
    _muat(std::move(format), std::move(dipakai));
}

IsianKwt::~IsianKwt()
{
    // The editor may lose the focus while the children go, after this part is gone.
    disconnect(_pantauFokus);
    _sumber->berhentiDengar(_kunciDengar);
}

void IsianKwt::setTanggal(const QDate &tanggal)
{
    if (tanggal == _tanggal)
        return;
    // Only the number built in the caption depends on the date; the proposal stays as _muat left
    // it.
    _tanggal = tanggal;
    _segarkan();
}

void IsianKwt::setAktif(bool aktif)
{
    if (aktif == _aktif)
        return;
    _aktif = aktif;
    _terapkanGaya();
    _segarkan();
}

QString IsianKwt::hint() const
{
    return _saran ? _saran->nomor : kContoh;
}

// A typed text shows the number the format builds from it, or just the trimmed text without a
// format. A blank one shows what "123" would become, or that the field may stay empty when no
// format is loaded. A proposal adds the last number in use after a middle dot.
QString IsianKwt::keterangan() const
{
    const QString teks = _sumber->teks();
    QStringList bagian;
    if (!teks.trimmed().isEmpty())
        bagian << QStringLiteral("Tersimpan: ") + (_format ? _format->susun(teks, _tanggal) : teks.trimmed());
    else if (!_format)
        bagian << QStringLiteral("Boleh dikosongkan");
    else
        bagian << QStringLiteral("Ketik angkanya saja → ") + _format->susun(QStringLiteral("123"), _tanggal);
    if (_saran)
        bagian << QStringLiteral("terakhir ") + _saran->terakhir;
    return bagian.join(QStringLiteral(" · "));
}

bool IsianKwt::keteranganTegas() const
{
    return !_sumber->teks().trimmed().isEmpty();
}

bool IsianKwt::tombolTampil() const
{
    return _saran.has_value() && _aktif;
}

void IsianKwt::pakaiBerikutnya()
{
    // This method is public, so the button being hidden is not enough: the check also keeps _saran
    // from being read while it is empty.
    if (!tombolTampil())
        return;
    // Written without raising _menulis, so the listener carries the number into the editor and
    // refreshes the caption.
    _sumber->setTeks(_saran->nomor);
}

QSize IsianKwt::sizeHint() const
{
    return {320, QWidget::sizeHint().height()};
}

QSize IsianKwt::minimumSizeHint() const
{
    return {160, QWidget::minimumSizeHint().height()};
}

void IsianKwt::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::EnabledChange)
        _segarkan();
    QWidget::changeEvent(e);
}

void IsianKwt::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _letakkan();
}

// The handles are taken by value so that the coroutine keeps its own copies while it is suspended.
QCoro::Task<void> IsianKwt::_muat(HasilBersama<FormatKwt> format, HasilBersama<QStringList> dipakai)
{
    // The field may be deleted during either wait. No member is touched between the first co_await
    // and the check of this pointer.
    QPointer<IsianKwt> hidup(this);
    std::optional<FormatKwt> f;
    std::optional<QStringList> d;
    // Both must arrive; a failure of either leaves the field without a format for good.
    if (format.sah() && dipakai.sah()) {
        try {
            FormatKwt a = co_await format;
            QStringList b = co_await dipakai;
            f = std::move(a);
            d = std::move(b);
        } catch (...) {
            f.reset();
        }
    }
    if (!hidup)
        co_return;
    // Format and proposal are set together or not at all, so a proposal implies a format.
    if (f && d) {
        _format = f;
        _saran = f->berikut(*d);
    }
    // Reached after a failure too, so whoever waits for dimuatSelesai is not left waiting.
    _segarkan();
    emit dimuatSelesai();
}

void IsianKwt::_diketik(const QString &teks)
{
    _menulis = true;
    _sumber->setTeks(teks);
    _menulis = false;
    // The listener has returned early because of _menulis, so the caption must be refreshed here.
    _segarkan();
}

void IsianKwt::_segarkan()
{
    // If the whole field is disabled while _aktif is still true, the button stays visible but
    // takes no clicks.
    const bool bisa = _aktif && isEnabled();
    _edit->setEnabled(_aktif);
    _edit->setPlaceholderText(hint());
    _berikut->setVisible(tombolTampil());
    _berikut->setEnabled(bisa);
    _keterangan->setTeks(keterangan());
    GayaTeksTema g = _keterangan->gaya();
    const bool tegas = keteranganTegas();
    g.warna = tegas ? &Tok::teks : &Tok::teksRedup;
    g.bobot = tegas ? 600 : 400;
    _keterangan->setGaya(g);
    // Must follow setVisible, because the editor's width depends on whether the button is hidden.
    _letakkan();
    _kotak->update();
}

void IsianKwt::_terapkanGaya()
{
    _edit->setFont(Tema::aktif().fontPx(14.5));
    // The theme's own tokens, not the blend shown while a theme change animates.
    const Tok &t = Tema::aktif().data().tok;
    warnaiEditor(_edit, _aktif ? t.teks : t.teksRedup);
    _kotak->update();
}

// In a box 320 wide, a button 110 wide starts at 320 - 110 - 8 = 202 and the editor ends at 320 -
// 126 = 194, which leaves 8 pixels between them. Without the button the editor runs up to 14
// pixels from the edge.
void IsianKwt::_letakkan()
{
    const int lebar = _kotak->width();
    int kanan = 14;
    // isHidden tells whether the button itself was hidden. isVisible would also be false before
    // the field is first shown, and the button would then get no place.
    if (!_berikut->isHidden()) {
        const QSize s = _berikut->sizeHint();
        _berikut->setGeometry(lebar - s.width() - 8, (kTinggiKotakField - s.height()) / 2, s.width(), s.height());
        kanan = s.width() + 16;
    }
    _edit->setGeometry(kMulaiTeksKotakField, 25, std::max(0, lebar - kMulaiTeksKotakField - kanan), 24);
}

} // namespace lotwise
