/*
 * Asks how a receipt is to be printed and then makes its PDF. AksiKuitansi::_buka loads the
 * project, logo and account, lets the caller's function build the receipt data, and awaits
 * pilihLembarKwitansi, which shows a DialogCetak and hands back its choices or nothing. The dialog
 * builds its sections once, in the constructor; later changes of number, sheets and layout pass
 * through the _segarkan methods, which bring the controls in line with the state. The data for the
 * number check comes through a shared result that may still be loading, so the dialog opens
 * without it. Page and dialog can be destroyed during an await, so they are held by QPointer and
 * tested afterwards.
 */
#include "widgets/aksi_kuitansi.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

#include "services/format_kwt_proyek.h"
#include "services/galat.h"
#include "theme.h"
#include "widgets/baris_centang.h"
#include "widgets/form_parts.h"
#include "widgets/isian_kwt.h"
#include "widgets/kontrol.h"
#include "widgets/kontrol_standar.h"
#include "widgets/kotak_field.h"
#include "widgets/motion.h"
#include "widgets/pickers.h"
#include "widgets/pratinjau_pdf.h"
#include "widgets/snack.h"

namespace lotwise {

namespace {

QFont fontPx(qreal px, int bobot = 400)
{
    return Tema::aktif().fontPx(px, bobot);
}

// ---------------------------------------------------------------------------------------------
// The dialog's pieces

// A one-line text input in the painted field box: the label and icon in the box, the editor
// after them, an optional unit ("mm") and an optional control at the end.
class KotakIsian final : public QWidget {
public:
    // The box paints its frame, label, icon and unit itself; the QLineEdit is a child laid over
    // the text area. State that belongs to the editor, such as focus and enabled, is therefore
    // read from `edit` when painting.
    KotakIsian(QString label, QString ikon, QString akhiran, QWidget *parent)
        : QWidget(parent)
        , _label(std::move(label))
        , _ikon(std::move(ikon))
        , _akhiran(std::move(akhiran))
    {
        setAttribute(Qt::WA_Hover);
        setFixedHeight(kTinggiKotakField);
        setCursor(Qt::IBeamCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        edit = new QLineEdit(this);
        bersihkanEditor(edit);
        setFocusProxy(edit);
        // The box paints the focused look, but the focus goes to the editor and the box gets no
        // focus event for it. The application-wide signal tells of both gaining and losing, and
        // the test keeps other focus changes from repainting this box.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *lama, QWidget *baru) {
            if (lama == edit || baru == edit)
                update();
        });
        // Font and text colour are set on the editor, not painted, so a theme change has to set
        // them again.
        connect(&Tema::aktif(), &Tema::berubah, this, [this] { _gaya(); });
        _gaya();
    }

    QLineEdit *edit;

    // The control becomes a child of the box and is placed by hand, as the box has no layout. It
    // is held by QPointer, so deleting it elsewhere leaves the box with no end control rather than
    // a stale pointer.
    void setUjung(QWidget *ujung)
    {
        _ujung = ujung;
        if (_ujung)
            _ujung->setParent(this);
        _letakkan();
    }
    // To be called when the end control has changed its size or visibility: the box keeps its own
    // size then, so no resizeEvent comes to place things again.
    void letakkanLagi() { _letakkan(); }

    QSize sizeHint() const override { return {200, kTinggiKotakField}; }
    QSize minimumSizeHint() const override { return {120, kTinggiKotakField}; }

protected:
    void resizeEvent(QResizeEvent *) override { _letakkan(); }
    void mousePressEvent(QMouseEvent *e) override
    {
        // Label, icon and margins lie outside the editor, so a click there lands on the box and is
        // passed on as focus.
        if (edit->isEnabled())
            edit->setFocus(Qt::MouseFocusReason);
        QWidget::mousePressEvent(e);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        lukisKotakField(p, this, _ikon, _label, edit->isEnabled(), underMouse(), edit->hasFocus(), false);
        if (!_akhiran.isEmpty()) {
            const QFont f = fontPx(14);
            p.setFont(f);
            p.setPen(Tok::aktif().teksRedup);
            // Ends 14 px before the right edge, the same margin that _letakkan keeps free of the
            // editor, so typed text does not run under the unit.
            p.drawText(QRectF(width() - 14 - _lebarAkhiran(), 25, _lebarAkhiran(), 24),
                       Qt::AlignRight | Qt::AlignVCenter, _akhiran);
        }
    }

private:
    qreal _lebarAkhiran() const
    {
        return _akhiran.isEmpty() ? 0 : QFontMetricsF(fontPx(14)).horizontalAdvance(_akhiran) + 2;
    }
    // Places the end control and gives the editor what is left. A visible control 36 wide starts
    // at width - 44 and the editor ends at width - 50, which leaves 6 px between them. The
    // control's room replaces the unit's; no field here has both.
    void _letakkan()
    {
        int kanan = 14 + int(std::ceil(_lebarAkhiran()));
        // isVisibleTo asks whether the control would show once the box does. isVisible would be
        // false until the dialog is on screen, and the first placing would ignore the control.
        if (_ujung && _ujung->isVisibleTo(this)) {
            const QSize s = _ujung->sizeHint();
            _ujung->setGeometry(width() - 8 - s.width(), (kTinggiKotakField - s.height()) / 2, s.width(), s.height());
            kanan = s.width() + 14;
        }
        // A very narrow box would give a negative width, hence the lower bound of 0.
        edit->setGeometry(kMulaiTeksKotakField, 25, std::max(0, width() - kMulaiTeksKotakField - kanan), 24);
    }
    void _gaya()
    {
        edit->setFont(fontPx(14.5));
        warnaiEditor(edit, Tok::aktif().teks);
        update();
    }

    QString _label;
    QString _ikon;
    QString _akhiran;
    QPointer<QWidget> _ujung;
};

// A field box with an optional note under it (at most two lines).
class KolomIsian final : public QWidget {
public:
    KolomIsian(const QString &label, const QString &ikon, const QString &akhiran, const QString &teksCatatan,
               QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(5);
        kotak = new KotakIsian(label, ikon, akhiran, this);
        v->addWidget(kotak);
        catatan = new TeksTema(teksCatatan, GayaTeksTema::dengan(12, 400, &Tok::teksSekunder, 2), this);
        catatan->setContentsMargins(4, 0, 4, 0);
        catatan->setVisible(!teksCatatan.isEmpty());
        v->addWidget(catatan);
    }

    void setCatatan(const QString &teks)
    {
        catatan->setTeks(teks);
        // A hidden note is left out by the layout together with the spacing above it, so an empty
        // note takes no height.
        catatan->setVisible(!teks.isEmpty());
    }

    KotakIsian *kotak;
    TeksTema *catatan;
};

// An icon in a fixed square of 18 px. The colour is kept as a theme reference and looked up at
// each paint, so a repaint after a theme change shows the new colour.
class IkonKecil final : public QWidget {
public:
    IkonKecil(QString ikon, WarnaTema warna, QWidget *parent)
        : QWidget(parent)
        , _ikon(std::move(ikon))
        , _warna(warna)
    {
        setFixedSize(18, 18);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        lukisIkonMaterial(p, QRectF(rect()), _ikon, _warna.warna(Tok::aktif()), 17);
    }

private:
    QString _ikon;
    WarnaTema _warna;
};

// One line under the number field: an icon and a text in the colour of its level. Its text may
// carry receipt and voucher numbers from the servers: the tooltip shows them as written.
QWidget *barisTemuan(const QString &ikon, WarnaTema warna, const QString &teks, int bobot, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QStringLiteral("cetak.temuan"));
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(2, 0, 0, 0);
    h->setSpacing(8);
    h->addWidget(new IkonKecil(ikon, warna, w), 0, Qt::AlignTop);
    GayaTeksTema g = GayaTeksTema::dengan(12.5, bobot, warna, 3);
    g.align = Qt::AlignLeft | Qt::AlignTop;
    auto *label = new TeksTema(teks, g, w);
    // A tooltip guesses from its content whether it is rich text. Converting the plain text
    // escapes it, so a number holding "<" is shown and not read as markup, and long lines can
    // wrap.
    label->setToolTip(Qt::convertFromPlainText(teks, Qt::WhiteSpaceNormal));
    h->addWidget(label, 1);
    return w;
}

// How one level of finding looks in barisTemuan: icon, colour and font weight.
struct TampilanTingkat {
    QString ikon;
    WarnaTema warna;
    int bobot;
};

// The switch names each level and has no default, so a compiler can warn when a level is added.
// The most serious level breaks out to the return at the end, which thus also serves a value
// outside the named ones: an unknown level looks like an error, not like a success.
TampilanTingkat tampilanTingkat(TingkatCekKwt t)
{
    switch (t) {
    case TingkatCekKwt::ok:
        return {QStringLiteral("check_circle"), &Tok::sukses, 400};
    case TingkatCekKwt::info:
        return {QStringLiteral("info"), &Tok::teksSekunder, 400};
    case TingkatCekKwt::peringatan:
        return {QStringLiteral("warning"), &Tok::peringatan, 400};
    case TingkatCekKwt::bahaya:
        break;
    }
    return {QStringLiteral("error"), &Tok::bahaya, 600};
}

TeksTema *keterangan(const QString &teks, QWidget *parent)
{
    return new TeksTema(teks, GayaTeksTema::dengan(13, 600, &Tok::teksSekunder), parent);
}

QString teksBuat(qsizetype n)
{
    return QStringLiteral("Buat ") + QString::number(n) + QStringLiteral(" lembar");
}

// The dialog's body. The frame measures it at the width of its scroll area; the thin scroll bar
// stays on (it shows nothing while there is nothing to scroll) and takes its room from that width,
// so the body is measured at the width it really gets and is never cut short.
// When a section grows or shrinks, the frame is sized again once the body's layout has taken the
// change in (the layout answers from its cache until then).
class IsiCetak final : public QWidget {
public:
    explicit IsiCetak(std::function<void()> berubahUkuran)
        : _berubahUkuran(std::move(berubahUkuran))
    {
        setAttribute(Qt::WA_TranslucentBackground);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        // Subtracts the scroll bar's thickness because the frame passes the width of the whole
        // scroll area. This matches the bar that DialogCetak keeps switched on; if it could
        // disappear, the measured height would belong to a narrower body than the real one. The
        // width stays at least 1.
        return layout()->totalHeightForWidth(std::max(1, w - BilahGulir::kTebal));
    }

protected:
    bool event(QEvent *e) override
    {
        const bool hasil = QWidget::event(e);
        if (e->type() == QEvent::LayoutRequest && _berubahUkuran)
            _berubahUkuran();
        return hasil;
    }

private:
    std::function<void()> _berubahUkuran;
};

// Typing in capitals.
class ValidatorKapital final : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the text instead of refusing it: a validator may change its argument and the line
    // edit takes the result over, so "bca" becomes "BCA". Every text is acceptable, the empty one
    // included.
    State validate(QString &teks, int &) const override
    {
        teks = teks.toUpper();
        return Acceptable;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// DialogCetak

DialogCetak::DialogCetak(GayaKwitansi gaya, std::optional<QString> bank, std::optional<SumberCekKwt> cek,
                         std::optional<QDate> tanggal, std::optional<QDate> tanggalTransfer, TataCetak tata,
                         QPointer<DialogMotion> dialog, QWidget *parent)
    : KerangkaDialog(QStringLiteral("Cetak kwitansi"), QString(), nullptr, std::move(dialog), parent)
    , _gaya(gaya)
    , _cek(std::move(cek))
    , _semua(lembarBawaan(gaya))
    , _dipilih(lembarAwal(gaya, lembarTerakhir()))
    , _tglTransaksi(tanggal)
    , _tglKwt(tanggal ? std::optional<QDate>(tanggalKwitansiAwal(*tanggal)) : std::nullopt)
    , _tglTransfer(tanggalTransfer)
    , _adaBank(bank.has_value())
    , _tata(tata)
{
    setObjectName(QStringLiteral("dialogCetak"));
    // The scroll area belongs to the frame and is found by its object name. The new bar becomes
    // the scroll area's own, which deletes the bar it had.
    if (auto *gulir = findChild<QScrollArea *>(QStringLiteral("kerangka.gulir"))) {
        gulir->setVerticalScrollBar(new BilahGulir(Qt::Vertical, gulir));
        gulir->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    // A body 420 wide: the frame adds its shadow room, its margins and the scroll bar.
    setLebarMaks(420 + 2 * 26 + 2 * 24 + BilahGulir::kTebal);

    // The callbacks below hold this pointer and not `this`, so one that runs after the dialog is
    // gone does nothing.
    QPointer<DialogCetak> hidup(this);
    auto *isi = new IsiCetak([hidup] {
        if (hidup)
            hidup->tataUlang();
    });
    auto *v = new QVBoxLayout(isi);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(18);
    // A section is built only when its input was given, and the pointers to its controls are set
    // only then. Code that uses them has to test first: _cek for the number section, _bank for the
    // bank field.
    if (_cek)
        v->addWidget(_bangunNomor());
    if (_tglTransaksi)
        v->addWidget(_bangunTanggal());
    if (_adaBank) {
        v->addWidget(_bangunBank());
        // _bank is set by _bangunBank, so the text can be filled in only after that call.
        _bank->setText(*bank);
    }
    v->addWidget(_bangunLembar());
    v->addWidget(_bangunTata());
    setIsi(isi);

    // Footer: "Batal" and the confirm button.
    auto *kaki = new QWidget;
    kaki->setAttribute(Qt::WA_TranslucentBackground);
    auto *h = new QHBoxLayout(kaki);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    h->addStretch(1);
    _batal = new Tombol(
        QStringLiteral("Batal"),
        [hidup] {
            // Closing without a value is the cancelled answer; buat() closes with one.
            if (hidup && hidup->dialog())
                hidup->dialog()->tutup();
        },
        kaki, GayaTombol::garis());
    _batal->setObjectName(QStringLiteral("cetak.batal"));
    _buat = new Tombol(
        teksBuat(_dipilih.size()),
        [hidup] {
            if (hidup)
                hidup->buat();
        },
        kaki, GayaTombol::bawaan(), QStringLiteral("print"));
    _buat->setObjectName(QStringLiteral("cetak.buat"));
    h->addWidget(_batal);
    h->addWidget(_buat);
    setKaki(kaki);

    // These calls come last because they write to the chips, the sheet rows, the confirm button
    // and the summary, all of which must exist by now. They also give the chips and rows their
    // first state, which the build methods leave unset.
    _segarkanLembar();
    _segarkanTata();
    if (_cek) {
        // Draws the section with what is known now; _tungguCek draws it again when the check data
        // arrives. Its task is dropped here and the coroutine runs on by itself, so it has to
        // guard against the dialog's end on its own.
        _segarkanNomor();
        _tungguCek();
    }
}

DialogCetak::~DialogCetak() = default;

QWidget *DialogCetak::_bangunNomor()
{
    auto *w = new QWidget;
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    auto *kolom =
        new KolomIsian(QStringLiteral("Nomor kwitansi"), QStringLiteral("receipt_long"), QString(), QString(), w);
    // Kept as a pointer to the base class; _segarkanNomor casts it back to KolomIsian, so nothing
    // else may be stored in it.
    _kotakNomor = kolom;
    _catatanNomor = kolom->catatan;
    _nomor = kolom->kotak->edit;
    _nomor->setObjectName(QStringLiteral("cetak.nomor"));
    _nomor->setInputMethodHints(Qt::ImhPreferNumbers);
    // Filled before the signal is connected. _segarkanNomor uses _ujungNomor and _lapisTemuan,
    // which are made further down, so it must not run yet.
    _nomor->setText(_cek->kuitansi);
    connect(_nomor, &QLineEdit::textChanged, this, [this] { _segarkanNomor(); });

    // The end of the field: undo back to Kavera's number, or the next free counter.
    auto *ujung = new QWidget(kolom->kotak);
    ujung->setAttribute(Qt::WA_TranslucentBackground);
    auto *hu = new QHBoxLayout(ujung);
    hu->setContentsMargins(0, 0, 0, 0);
    hu->setSpacing(0);
    QPointer<DialogCetak> hidup(this);
    GayaIkonBulat gi;
    gi.ukuran = 36;
    gi.ukuranIkon = 18;
    // Both buttons just set the text. The resulting textChanged runs _segarkanNomor, which renews
    // the findings and decides which of the two buttons is shown next.
    auto *kembali = new IkonBulat(
        QStringLiteral("undo"), QStringLiteral("Kembalikan nomor Kavera"),
        [hidup] {
            if (hidup)
                hidup->_nomor->setText(hidup->_cek->kuitansi);
        },
        false, ujung, gi);
    kembali->setObjectName(QStringLiteral("cetak.kembalikan"));
    GayaTombol gt = GayaTombol::teksSaja();
    gt.tinggi = 34;
    gt.ukuranTeks = 13;
    gt.padding = 10;
    auto *berikut = new Tombol(
        QStringLiteral("Pakai berikutnya"),
        [hidup] {
            if (!hidup)
                return;
            // Worked out at the click and not when the button was made, since the text and the
            // check data change in between. Without a next number the click does nothing.
            if (const std::optional<BagianNomorKwt> b = hidup->bagianNomor(); b && b->berikut)
                hidup->_nomor->setText(b->berikut->nomor);
        },
        ujung, gt);
    berikut->setObjectName(QStringLiteral("cetak.berikutnya"));
    hu->addWidget(kembali);
    hu->addWidget(berikut);
    _ujungNomor = ujung;
    kolom->kotak->setUjung(ujung);
    v->addWidget(kolom);

    auto *temuan = new QWidget(w);
    temuan->setAttribute(Qt::WA_TranslucentBackground);
    // Holds the lines of findings. _segarkanNomor empties and refills this layout at each refresh,
    // so nothing lasting may be put in it.
    _lapisTemuan = new QVBoxLayout(temuan);
    _lapisTemuan->setContentsMargins(0, 0, 0, 0);
    _lapisTemuan->setSpacing(6);
    v->addWidget(temuan);
    return w;
}

// Needs _tglTransaksi. The constructor sets _tglKwt under the same condition, so both can be read
// here without a test.
QWidget *DialogCetak::_bangunTanggal()
{
    auto *w = new QWidget;
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    // The first of January of the year before the transaction, given to both date fields: a
    // transaction of 5 March 2026 gives 1 January 2025.
    const QDate pertama(_tglTransaksi->year() - 1, 1, 1);
    QPointer<DialogCetak> hidup(this);
    QList<QWidget *> kolom;
    auto *kwt = new DateField(
        QStringLiteral("Tanggal Kwitansi"), *_tglKwt, true,
        [hidup](const QDate &d) {
            if (hidup)
                hidup->setTanggalKwitansi(d);
        },
        pertama);
    kwt->setObjectName(QStringLiteral("cetak.tanggal"));
    kolom.append(kwt);
    // Cash and other receipts without a transfer date get a row with the receipt date alone.
    if (_tglTransfer) {
        auto *tr = new DateField(
            QStringLiteral("Tanggal Transfer"), *_tglTransfer, true,
            [hidup](const QDate &d) {
                if (hidup)
                    hidup->setTanggalTransfer(d);
            },
            pertama);
        tr->setObjectName(QStringLiteral("cetak.tanggalTransfer"));
        kolom.append(tr);
    }
    v->addWidget(new BarisForm(kolom, {}, w));
    auto *catatan = new TeksTema(catatanTanggalKwitansi(*_tglTransaksi, _tglTransfer.has_value()),
                                 GayaTeksTema::dengan(12, 400, &Tok::teksSekunder, 2), w);
    catatan->setObjectName(QStringLiteral("cetak.catatanTanggal"));
    catatan->setContentsMargins(4, 0, 4, 0);
    v->addWidget(catatan);
    return w;
}

QWidget *DialogCetak::_bangunBank()
{
    // Made without a parent; the constructor's layout takes it over when the section is added.
    auto *kolom = new KolomIsian(
        QStringLiteral("Transfer dari Bank"), QStringLiteral("account_balance"), QString(),
        QStringLiteral("Bank pengirim konsumen — tidak tercatat di Kavera; hanya untuk cetakan ini"), nullptr);
    _bank = kolom->kotak->edit;
    _bank->setObjectName(QStringLiteral("cetak.bank"));
    _bank->setPlaceholderText(QStringLiteral("mis. BCA, BRI, Mandiri"));
    _bank->setInputMethodHints(Qt::ImhUppercaseOnly);
    // The input hint above merely advises an on-screen keyboard. The validator is what turns typed
    // and pasted text into capitals. The line edit owns it.
    _bank->setValidator(new ValidatorKapital(_bank));
    return kolom;
}

QWidget *DialogCetak::_bangunLembar()
{
    auto *w = new QWidget;
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    QPointer<DialogCetak> hidup(this);
    auto *chip = new QHBoxLayout;
    chip->setSpacing(8);
    // Both chips start unselected; _segarkanLembar sets them from _dipilih at the end of the
    // constructor and after each change.
    _chipSemua = new ChipPil(
        QStringLiteral("Semua ") + QString::number(_semua.size()) + QStringLiteral(" lembar"), false,
        [hidup] {
            if (hidup)
                hidup->pilihSemua();
        },
        std::nullopt, QString(), false, w);
    _chipSemua->setObjectName(QStringLiteral("cetak.semua"));
    _chipKonsumen = new ChipPil(
        QStringLiteral("1 lembar (Konsumen)"), false,
        [hidup] {
            if (hidup)
                hidup->pilihKonsumen();
        },
        std::nullopt, QString(), false, w);
    _chipKonsumen->setObjectName(QStringLiteral("cetak.konsumen"));
    chip->addWidget(_chipSemua);
    chip->addWidget(_chipKonsumen);
    chip->addStretch(1);
    v->addLayout(chip);
    v->addWidget(keterangan(QStringLiteral("Atau pilih lembar:"), w));
    auto *daftar = new QVBoxLayout;
    daftar->setSpacing(0);
    // One row for each sheet of this receipt style. `l` is captured by value, because the loop
    // variable is gone when the row is ticked.
    for (const LembarKwitansi l : std::as_const(_semua)) {
        auto *c = new BarisCentang(
            teksLembar(l),
            [hidup, l](bool pilih) {
                if (hidup)
                    hidup->setLembar(l, pilih);
            },
            w);
        c->setObjectName(QStringLiteral("cetak.lembar.") + labelLembar(l).toLower());
        // _segarkanLembar looks up a row for each sheet in _semua and uses it untested, so no
        // sheet of that list may be left out here.
        _centang.insert(int(l), c);
        daftar->addWidget(c);
    }
    v->addLayout(daftar);
    return w;
}

QWidget *DialogCetak::_bangunTata()
{
    auto *w = new QWidget;
    w->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    v->addWidget(keterangan(QStringLiteral("Ukuran & tata letak:"), w));
    v->addWidget(new TeksTema(QStringLiteral("Ukuran kertas"), GayaTeksTema::dengan(12, 500, &Tok::teksSekunder), w));
    _kertas = new KomboTema(w);
    _kertas->setObjectName(QStringLiteral("cetak.kertas"));
    _kertas->setMinimumHeight(40);
    for (const KertasKwitansi k :
         {KertasKwitansi::bawaan, KertasKwitansi::a4, KertasKwitansi::f4, KertasKwitansi::a5, KertasKwitansi::letter,
          KertasKwitansi::continuous, KertasKwitansi::continuousSetengah, KertasKwitansi::custom})
        _kertas->addItem(labelKertas(k), int(k));
    _kertas->setCurrentIndex(_kertas->findData(int(_tata.kertas())));
    // `activated` comes from a choice by the user and not from setCurrentIndex, so selecting the
    // stored paper above changes nothing.
    connect(_kertas, &QComboBox::activated, this, [this](int i) {
        TataCetak::Ubah u;
        u.kertas = KertasKwitansi(_kertas->itemData(i).toInt());
        // _tata is not edited in place: salin makes the new layout from the change, and
        // _segarkanTata shows what came out. The other layout controls work the same way.
        _tata = _tata.salin(u);
        _segarkanTata();
    });
    v->addWidget(_kertas);

    // Only for a paper of its own size.
    _barisUkuran = new QWidget(w);
    _barisUkuran->setAttribute(Qt::WA_TranslucentBackground);
    auto *hu = new QHBoxLayout(_barisUkuran);
    hu->setContentsMargins(0, 4, 0, 0);
    hu->setSpacing(12);
    auto *lebar = new KolomIsian(QStringLiteral("Lebar"), QStringLiteral("straighten"), QStringLiteral("mm"), QString(),
                                 _barisUkuran);
    auto *tinggi = new KolomIsian(QStringLiteral("Tinggi"), QStringLiteral("height"), QStringLiteral("mm"), QString(),
                                  _barisUkuran);
    _lebar = lebar->kotak->edit;
    _tinggi = tinggi->kotak->edit;
    _lebar->setObjectName(QStringLiteral("cetak.lebar"));
    _tinggi->setObjectName(QStringLiteral("cetak.tinggi"));
    // Filled before textChanged is connected. _ukuranDiketik ends in _segarkanTata, which writes
    // to _ringkas, and that is not made until the end of this method.
    _lebar->setText(teksMm(_tata.lebarMm()));
    _tinggi->setText(teksMm(_tata.tinggiMm()));
    for (QLineEdit *e : {_lebar, _tinggi}) {
        e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        connect(e, &QLineEdit::textChanged, this, [this] { _ukuranDiketik(); });
    }
    hu->addWidget(lebar, 1);
    hu->addWidget(tinggi, 1);
    v->addWidget(_barisUkuran);

    v->addSpacing(4);
    v->addWidget(
        new TeksTema(QStringLiteral("Kwitansi per halaman"), GayaTeksTema::dengan(12, 500, &Tok::teksSekunder), w));
    QPointer<DialogCetak> hidup(this);
    _per = new SegmenPil(
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, QString::number(_tata.perHalaman()),
        [hidup](const QString &n) {
            if (!hidup)
                return;
            TataCetak::Ubah u;
            u.perHalaman = n.toInt();
            hidup->_tata = hidup->_tata.salin(u);
            hidup->_segarkanTata();
        },
        w);
    _per->setObjectName(QStringLiteral("cetak.per"));
    auto *hp = new QHBoxLayout;
    hp->addWidget(_per);
    hp->addStretch(1);
    v->addLayout(hp);
    _ringkas = new TeksTema(QString(), GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder, 2), w);
    _ringkas->setObjectName(QStringLiteral("cetak.ringkas"));
    v->addWidget(_ringkas);
    return w;
}

QList<LembarKwitansi> DialogCetak::dipilih() const
{
    return urutLembar(_gaya, _dipilih);
}

void DialogCetak::setLembar(LembarKwitansi lembar, bool pilih)
{
    // Removing first makes the call repeatable: ticking a sheet that is already chosen does not
    // enter it twice. urutLembar then puts the choice in the style's order, whatever the order of
    // the clicks.
    _dipilih.removeAll(lembar);
    if (pilih)
        _dipilih.append(lembar);
    _dipilih = urutLembar(_gaya, _dipilih);
    _segarkanLembar();
}

void DialogCetak::pilihSemua()
{
    _dipilih = _semua;
    _segarkanLembar();
}

void DialogCetak::pilihKonsumen()
{
    _dipilih = {LembarKwitansi::konsumen};
    _segarkanLembar();
}

void DialogCetak::setTanggalKwitansi(const QDate &tanggal)
{
    // Serves the field's own callback as well as direct calls, so the field is set too. It is
    // looked up by name: in a dialog without the date section only the stored date changes.
    _tglKwt = tanggal;
    if (auto *f = findChild<DateField *>(QStringLiteral("cetak.tanggal")))
        f->setNilai(tanggal);
    emit berubah();
}

void DialogCetak::setTanggalTransfer(const QDate &tanggal)
{
    // The date goes into the choices from _pilihan even when the dialog shows no transfer field.
    _tglTransfer = tanggal;
    if (auto *f = findChild<DateField *>(QStringLiteral("cetak.tanggalTransfer")))
        f->setNilai(tanggal);
    emit berubah();
}

std::optional<BagianNomorKwt> DialogCetak::bagianNomor() const
{
    // Also protects _nomor, which is set only when there is a check source. The result is worked
    // out anew at each call from the text, the source and whatever check data has arrived, so
    // there is no stored copy to keep up to date.
    if (!_cek)
        return std::nullopt;
    return bagianNomorKwt(_nomor->text(), *_cek, _dataCek);
}

QStringList DialogCetak::teksTemuan() const
{
    QStringList l;
    // Without a number section there is no layout of findings, and the list is empty.
    if (!_lapisTemuan)
        return l;
    for (int i = 0; i < _lapisTemuan->count(); ++i)
        if (QWidget *w = _lapisTemuan->itemAt(i)->widget())
            if (auto *t = w->findChild<TeksTema *>())
                l.append(t->teks());
    return l;
}

QString DialogCetak::ringkasan() const
{
    return _ringkas->teks();
}

QCoro::Task<void> DialogCetak::_tungguCek()
{
    QPointer<DialogCetak> hidup(this);
    // A copy of the shared result, held by the coroutine itself: _cek dies with the dialog,
    // possibly while this is still waiting.
    const HasilBersama<DataCekKwt> pasangan = _cek->data;
    if (!pasangan.sah())
        co_return;
    std::optional<DataCekKwt> d;
    try {
        // If the await throws, `d` stays empty and the test below ends the coroutine with the
        // section unchanged.
        d = co_await pasangan;
    } catch (...) {
        // Without the data the number is printed as typed, unchecked.
    }
    // Members may be touched only after this test, as the dialog can have been destroyed during
    // the await.
    if (!hidup || !d)
        co_return;
    _dataCek = std::move(d);
    _segarkanNomor();
}

// Draws the whole number section again from bagianNomor: placeholder, note, end button and
// findings. Runs at each change of the text and once more when the check data arrives.
void DialogCetak::_segarkanNomor()
{
    const std::optional<BagianNomorKwt> b = bagianNomor();
    if (!b)
        return;
    _nomor->setPlaceholderText(b->hint);
    static_cast<KolomIsian *>(_kotakNomor)->setCatatan(b->catatan);
    auto *kembali = _ujungNomor->findChild<IkonBulat *>(QStringLiteral("cetak.kembalikan"));
    auto *berikut = _ujungNomor->findChild<Tombol *>(QStringLiteral("cetak.berikutnya"));
    // The action is a single value, so at most one of the two buttons shows. With no action the
    // whole end widget is hidden and the editor gets its room.
    kembali->setVisible(b->aksi == AksiNomorKwt::kembalikan);
    berikut->setVisible(b->aksi == AksiNomorKwt::pakaiBerikutnya);
    _ujungNomor->setVisible(b->aksi != AksiNomorKwt::tidakAda);
    // The order matters: visibility first, then the size that follows from it, then the placing,
    // which reads both.
    _ujungNomor->adjustSize();
    static_cast<KolomIsian *>(_kotakNomor)->kotak->letakkanLagi();

    QWidget *induk = _lapisTemuan->parentWidget();
    // takeAt hands over the layout item but does not delete it or its widget, so both are disposed
    // of here.
    while (QLayoutItem *it = _lapisTemuan->takeAt(0)) {
        if (QWidget *w = it->widget()) {
            // deleteLater waits for the event loop. Without hiding them now, the old lines could
            // still be seen together with the new ones.
            w->hide();
            w->deleteLater();
        }
        delete it;
    }
    // No list means that the check has no answer yet; an empty list means that it has one and
    // there is nothing to tell, and then no line is added.
    if (!b->temuan) {
        _lapisTemuan->addWidget(barisTemuan(QStringLiteral("hourglass_empty"), &Tok::teksRedup,
                                            QStringLiteral("Memeriksa nomor kwitansi…"), 400, induk));
    } else {
        for (const CekKwt &c : *b->temuan) {
            const TampilanTingkat t = tampilanTingkat(c.tingkat);
            _lapisTemuan->addWidget(barisTemuan(t.ikon, t.warna, c.teks, t.bobot, induk));
        }
    }
    if (!b->terakhir.isEmpty())
        _lapisTemuan->addWidget(barisTemuan(QStringLiteral("history"), &Tok::teksRedup, b->terakhir, 400, induk));
    // The number of lines has changed, so the frame has to measure the body again.
    tataUlang();
    emit berubah();
}

void DialogCetak::_segarkanLembar()
{
    for (const LembarKwitansi l : std::as_const(_semua))
        static_cast<BarisCentang *>(_centang.value(int(l)))->setDicentang(_dipilih.contains(l));
    // Comparing the sizes is enough because _dipilih holds sheets of this style without
    // duplicates. With exactly one sheet chosen the other chip looks at which sheet it is.
    _chipSemua->setDipilih(_dipilih.size() == _semua.size());
    _chipKonsumen->setDipilih(_dipilih == QList<LembarKwitansi>{LembarKwitansi::konsumen});
    _buat->setLabel(teksBuat(_dipilih.size()));
    // The same two conditions are tested at the start of buat(), which can also be called without
    // the button.
    _buat->setEnabled(!_dipilih.isEmpty() && !_menunggu);
    emit berubah();
}

void DialogCetak::_segarkanTata()
{
    // The controls show the layout as it now stands (a count the paper cannot hold is held back).
    if (_per)
        _per->setNilai(QString::number(_tata.perHalaman()));
    // Width and height show for the custom paper alone; their texts stay in the hidden fields and
    // are there again when that paper is chosen once more.
    _barisUkuran->setVisible(_tata.kertas() == KertasKwitansi::custom);
    _ringkas->setTeks(ringkasTataCetak(_gaya, _tata));
    // The summary may take another line.
    tataUlang();
    emit berubah();
}

// Reads both fields at each keystroke, whichever was typed in. The result is not written back into
// them, so a half-typed number and the cursor stay as they are.
void DialogCetak::_ukuranDiketik()
{
    TataCetak::Ubah u;
    u.lebarMm = bacaMm(_lebar->text());
    u.tinggiMm = bacaMm(_tinggi->text());
    _tata = _tata.salin(u);
    _segarkanTata();
}

PilihanCetak DialogCetak::_pilihan() const
{
    PilihanCetak p;
    // _bank is null when the dialog has no bank section; the bank is then an empty text.
    p.bank = _bank ? _bank->text().trimmed() : QString();
    p.lembar = dipilih();
    if (_cek)
        p.nomor = _dataCek ? _dataCek->format.susun(_nomor->text(), _cek->tanggal) : _nomor->text().trimmed();
    p.tanggal = _tglKwt;
    p.tanggalTransfer = _tglTransfer;
    p.tata = _tata;
    return p;
}

QCoro::Task<void> DialogCetak::buat()
{
    // Nothing chosen, or an earlier call still waiting: a second click must not close the dialog
    // twice.
    if (_dipilih.isEmpty() || _menunggu)
        co_return;
    // lembarTerakhir gives a reference, and the constructor starts the next dialog from it. It is
    // written before any waiting, so the choice is remembered even if this dialog is closed
    // meanwhile.
    lembarTerakhir() = _dipilih;
    QPointer<DialogCetak> hidup(this);
    if (_cek && !_dataCek && _cek->data.sah()) {
        // Also when the data has just come and the section has not taken it yet.
        const bool tunggu = !_cek->data.selesai();
        // The busy state is shown only when there is something to wait for; with a finished result
        // the button does not flicker.
        if (tunggu) {
            _menunggu = true;
            _buat->setSibuk(true);
        }
        // A copy again, so that the awaited result does not hang on a dialog that may be destroyed
        // meanwhile.
        const HasilBersama<DataCekKwt> pasangan = _cek->data;
        try {
            DataCekKwt d = co_await pasangan;
            if (hidup)
                _dataCek = std::move(d);
        } catch (...) {
            // Printed as typed.
        }
        if (!hidup)
            co_return;
        if (tunggu) {
            // The flag goes down first: _segarkanLembar reads it to enable the button, which a
            // tick made during the wait has disabled.
            _menunggu = false;
            _buat->setSibuk(false);
            _segarkanLembar();
        }
    }
    // The user may have cancelled during the wait. A dialog that is already closing must not be
    // given a result.
    if (!dialog() || dialog()->menutup())
        co_return;
    // Set before closing, because the handler of ditutup in pilihLembarKwitansi reads hasil(). The
    // value passed to tutup merely says that the dialog was confirmed.
    _hasil = _pilihan();
    dialog()->tutup(QVariant(true));
}

QCoro::Task<std::optional<PilihanCetak>>
pilihLembarKwitansi(QWidget *konteks, GayaKwitansi gaya, std::optional<QString> bank, std::optional<SumberCekKwt> cek,
                    std::optional<QDate> tanggal, std::optional<QDate> tanggalTransfer, TataCetak tata)
{
    // Shared between the closing handler, which writes the choices, and this coroutine, which
    // reads them when the dialog may no longer exist.
    auto hasil = std::make_shared<std::optional<PilihanCetak>>();
    QPointer<QWidget> ctx(konteks);
    // Captures by value: the function is moved into tampilDialog and carries its own copies of the
    // arguments and of the page pointer.
    std::function<QWidget *(DialogMotion &)> bangun = [=](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *dlg = new DialogCetak(gaya, bank, cek, tanggal, tanggalTransfer, tata, dp, &d);
        QObject::connect(&d, &DialogMotion::ditutup, dlg,
                         [dlg, hasil](const std::optional<QVariant> &) { *hasil = dlg->hasil(); });
        // The dialog closes with its page.
        if (ctx && !ctx->isAncestorOf(&d))
            QObject::connect(ctx.data(), &QObject::destroyed, &d, [dp] {
                // Closing without a value counts as cancelled. A dialog that lies inside the page
                // needs no such link, as it is destroyed along with it.
                if (dp)
                    dp->tutup();
            });
        return dlg;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> jawab = co_await std::move(t);
    // Cancelled or closed with its page: the caller gets nothing, not a set of default choices.
    if (!jawab)
        co_return std::nullopt;
    co_return *hasil;
}

// ---------------------------------------------------------------------------------------------
// AksiKuitansi

struct AksiKuitansi::Inti {
    // Supplies the display name that is passed to the PDF.
    UserSession sesi;
    BahanKuitansi sumber;
};

AksiKuitansi::AksiKuitansi(UserSession sesi, BahanKuitansi sumber)
    : _d(std::make_shared<Inti>(Inti{std::move(sesi), std::move(sumber)}))
{
}

QCoro::Task<std::optional<Rekening>> AksiKuitansi::_rekeningProyek(QString proyekId, QString nomorRekening)
{
    return _d->sumber.simpanan.rekening(std::move(proyekId), std::move(nomorRekening));
}

QCoro::Task<std::optional<QByteArray>> AksiKuitansi::_logoProyek(std::optional<Proyek> proyek)
{
    return _d->sumber.simpanan.logo(proyek).hasil();
}

// `cetak` decides just the ending: true opens the finished PDF in the preview, false asks where to
// save it. Loading, dialog and PDF are the same for both.
QCoro::Task<void> AksiKuitansi::buka(QWidget *konteks, bool cetak, QString proyekId, QString nomorRekening,
                                     PembuatKwitansi pembuat, std::optional<QString> kuitansi, QString nomorTransaksi,
                                     bool tanyaTanggal)
{
    // Hands over a share of the core and a QPointer to the page, so the coroutine can run on after
    // this object or the page is gone.
    return _buka(_d, QPointer<QWidget>(konteks), cetak, std::move(proyekId), std::move(nomorRekening),
                 std::move(pembuat), std::move(kuitansi), std::move(nomorTransaksi), tanyaTanggal);
}

QCoro::Task<void> AksiKuitansi::_buka(std::shared_ptr<Inti> d, QPointer<QWidget> konteks, bool cetak, QString proyekId,
                                      QString nomorRekening, PembuatKwitansi pembuat, std::optional<QString> kuitansi,
                                      QString nomorTransaksi, bool tanyaTanggal)
{
    if (!konteks)
        co_return;
    // Where a failure is told, taken before anything is awaited.
    const QPointer<QWidget> jendela(konteks->window());
    try {
        QCoro::Task<std::optional<Proyek>> tp = d->sumber.proyek(proyekId);
        const std::optional<Proyek> proyek = co_await std::move(tp);
        // The logo and the account load side by side.
        const HasilBersama<std::optional<QByteArray>> logo = d->sumber.simpanan.logo(proyek);
        // Created before the logo is awaited and awaited after it. Creating it further down would
        // make the two loads run one after the other.
        QCoro::Task<std::optional<Rekening>> tr = d->sumber.simpanan.rekening(proyekId, nomorRekening);
        std::optional<QByteArray> gambar;
        try {
            gambar = co_await logo;
        } catch (...) {
            // A receipt without a logo.
        }
        // Unlike the logo, the account is not optional when loading fails: the error goes to the
        // outer handler and no receipt is made.
        const std::optional<Rekening> rekening = co_await std::move(tr);
        const DataKwitansi data = pembuat(proyek, rekening, gambar);
        // The page may have closed during the loads above; without it there is nothing to open the
        // dialog on.
        if (!konteks)
            co_return;

        std::optional<SumberCekKwt> cek;
        // The number is checked only when a receipt number was given. The check data is not
        // awaited here, so the dialog opens at once and takes the data when it comes.
        if (kuitansi) {
            const HasilBersama<QList<NomorDipakai>> dipakai = d->sumber.simpanan.dipakai(proyekId);
            cek = SumberCekKwt{*kuitansi, nomorTransaksi, data.tanggal().date(),
                               HasilBersama<DataCekKwt>(dataCekKwt(formatKwtUntuk(proyek), dipakai))};
        }
        const TataCetak tersimpan = tataCetakTersimpan(data.gaya());
        if (!konteks)
            co_return;

        const MasukanCetak masukan = masukanCetak(data, tanyaTanggal);
        QCoro::Task<std::optional<PilihanCetak>> td = pilihLembarKwitansi(
            konteks, data.gaya(), masukan.bank, cek, masukan.tanggal, masukan.tanggalTransfer, tersimpan);
        const std::optional<PilihanCetak> pilihan = co_await std::move(td);
        // On cancel nothing is stored and no PDF is made.
        if (!pilihan || !konteks)
            co_return;

        const QString nomor = nomorCetak(data, kuitansi, nomorTransaksi, pilihan->nomor);
        // The choices go into a copy; `data` stays as the caller's function built it.
        const DataKwitansi salinan = salinanCetak(data, *pilihan, nomor, tanyaTanggal);
        // Stored once the dialog is confirmed and before the PDF is made, so the layout is
        // remembered even when making the PDF fails.
        simpanTataCetak(salinan.gaya(), pilihan->tata);
        QCoro::Task<QByteArray> tb = buatKwitansiPdf(salinan, d->sesi.displayName(), pilihan->lembar, pilihan->tata);
        const QByteArray pdf = co_await std::move(tb);
        if (!konteks)
            co_return;

        if (cetak) {
            QCoro::Task<void> tt = pratinjau_pdf::pratinjauPdf(
                konteks, pdf, QStringLiteral("Kuitansi ") + salinan.nomor(), salinan.namaFile());
            co_await std::move(tt);
        } else {
            QCoro::Task<std::optional<QString>> ts = pratinjau_pdf::simpanPdfSebagai(konteks, pdf, salinan.namaFile());
            const std::optional<QString> path = co_await std::move(ts);
            // No path means that nothing was saved, so there is nothing to announce. The page is
            // tested again because the save dialog may have stayed open for long.
            if (path && konteks)
                pratinjau_pdf::kabarPdfTersimpan(konteks, *path, QStringLiteral("Kuitansi"));
        }
    } catch (...) {
        // The exception must be read inside the handler, where it is still the current one.
        const QString teks = QStringLiteral("Gagal membuat kuitansi: ") + pesanGalat(std::current_exception());
        // Falls back to the window taken at the start when the page is gone. If both are gone the
        // failure is not shown.
        if (QWidget *w = konteks ? konteks.data() : jendela.data())
            snack::tampil(w, teks, snack::Jenis::galat);
    }
}

} // namespace lotwise
