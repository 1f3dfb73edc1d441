/*
 * Lets a user correct or delete a recorded payment, from a small menu button and two modal
 * dialogs. An opener shows its dialog through tampilModal; the dialog starts on a loading body,
 * awaits the payment summary in _muat and rebuilds its body and footer in _bangun for the state
 * that results. simpan and hapus run the operation they were given through jalankanOperasi, while
 * _perbarui brings the widgets in line with the busy flag and the current message. The closing
 * value travels back as a QVariant, which akhirUbah turns into the opener's result. Code that
 * resumes after an await first checks that the dialog still exists.
 */
#include "widgets/ubah_pembayaran.h"
#include "widgets/pantau_perubahan.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "ikon.h"
#include "services/galat.h"
#include "theme.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/isian_kwt.h"
#include "widgets/kotak_field.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"

namespace lotwise {

namespace {

constexpr int kLebarDialog = 460;

QWidget *wadahPolos(QWidget *parent = nullptr)
{
    auto *w = new QWidget(parent);
    w->setAttribute(Qt::WA_TranslucentBackground);
    return w;
}

// A message box: danger (error icon, text and icon in the danger colour on that colour at 10%)
// or notice (information icon, in the warning colour on the light notice background).
class Pesan final : public QWidget {
public:
    enum class Jenis { bahaya, info };

    Pesan(Jenis jenis, const QString &teks, QWidget *parent = nullptr)
        : QWidget(parent)
        , _jenis(jenis)
    {
        // Both names must keep the prefix "ubahBayar.pesan", because teksKotakPesan finds the
        // boxes by it.
        setObjectName(jenis == Jenis::bahaya ? QStringLiteral("ubahBayar.pesanBahaya")
                                             : QStringLiteral("ubahBayar.pesanInfo"));
        setAttribute(Qt::WA_TranslucentBackground);
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(12, 10, 12, 10);
        h->setSpacing(10);
        const WarnaTema warna = jenis == Jenis::bahaya ? WarnaTema(&Tok::bahaya) : WarnaTema(&Tok::peringatan);
        h->addWidget(
            new IkonLabel(jenis == Jenis::bahaya ? QStringLiteral("error_outline") : QStringLiteral("info_outline"), 18,
                          warna, this),
            0, Qt::AlignTop);
        _teks = new TeksTema(teks, GayaTeksTema::dengan(13, 500, warna, 0), this);
        h->addWidget(_teks, 1);
    }

    QString teks() const { return _teks->teks(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The colours are looked up at paint time, so a repaint after a theme change picks up the
        // new ones.
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_jenis == Jenis::bahaya ? alfa(t.bahaya, 0.10) : t.peringatanLatar);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    Jenis _jenis;
    TeksTema *_teks;
};

// The summary card of a recorded payment, shared by both dialogs.
class Ringkasan final : public QWidget {
public:
    Ringkasan(const RingkasTransaksi &r, QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("ubahBayar.ringkasan"));
        setAttribute(Qt::WA_TranslucentBackground);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(16, 14, 16, 14);
        v->setSpacing(4);
        auto *nama = new TeksTema(r.konsumen, GayaTeksTema::dengan(15, 700, &Tok::teks, 2), this);
        nama->setObjectName(QStringLiteral("ubahBayar.konsumen"));
        v->addWidget(nama);
        QStringList info;
        // Empty parts are dropped before joining, so no separator stands alone: a number, an
        // invalid date and a method give two parts with one dot between them.
        for (const QString &s : {r.nomor, r.tanggal.isValid() ? dmy(r.tanggal) : QString(), r.metode})
            if (!s.isEmpty())
                info << s;
        auto *baris = new TeksTema(info.join(QStringLiteral("  ·  ")),
                                   GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder, 2), this);
        baris->setObjectName(QStringLiteral("ubahBayar.info"));
        v->addWidget(baris);
        if (!r.rincian.isEmpty())
            v->addSpacing(6);
        for (const RincianTransaksi &x : r.rincian)
            v->addWidget(_baris(x.label, QStringLiteral("Rp ") + ribuan(x.jumlah), false));
        // With no breakdown line or a single one, neither the rule nor the total row is added.
        if (r.rincian.size() >= 2) {
            v->addWidget(new GarisTipis(this));
            v->addWidget(_baris(QStringLiteral("Total"), rupiah(r.total()), true));
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Tok::aktif().isian);
        p.drawRoundedRect(QRectF(rect()), 14, 14);
    }

private:
    QWidget *_baris(const QString &label, const QString &nilai, bool tebal)
    {
        auto *w = wadahPolos(this);
        w->setObjectName(tebal ? QStringLiteral("ubahBayar.total") : QStringLiteral("ubahBayar.rincian"));
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 2, 0, 2);
        h->setSpacing(12);
        // The label takes the stretch and wraps to two lines at most beside the value, which keeps
        // the width it asks for at the right edge.
        h->addWidget(new TeksTema(label, GayaTeksTema::dengan(13, tebal ? 700 : 400, &Tok::teks, 2), w), 1);
        h->addWidget(new TeksTema(nilai, GayaTeksTema::dengan(13, tebal ? 700 : 600, &Tok::teks, 1, Qt::AlignRight), w),
                     0, Qt::AlignTop);
        return w;
    }
};

// A text field of the dialogs: the painted box with an icon and a small label above the editor,
// one line (QLineEdit) or a text growing from `barisMin` to `barisMaks` lines (QPlainTextEdit).
class KotakTeks final : public QWidget {
public:
    // `barisMaks` decides the editor for good: 1 or less makes a QLineEdit, more a QPlainTextEdit.
    // Exactly one of _baris and _area is set from then on, and the other methods branch on which
    // one it is.
    KotakTeks(const QString &label, const QString &ikonNama, int barisMin, int barisMaks, QWidget *parent = nullptr)
        : QWidget(parent)
        , _label(label)
        , _ikon(ikonNama)
        , _barisMin(barisMin)
        , _barisMaks(barisMaks)
    {
        setAttribute(Qt::WA_Hover);
        setAttribute(Qt::WA_TranslucentBackground);
        setCursor(Qt::IBeamCursor);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        if (barisMaks <= 1) {
            _baris = new QLineEdit(this);
            bersihkanEditor(_baris);
            setFocusProxy(_baris);
        } else {
            _area = new QPlainTextEdit(this);
            _area->setFrameShape(QFrame::NoFrame);
            // Tab moves on to the next field instead of typing a tab character into the text.
            _area->setTabChangesFocus(true);
            _area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            _area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            _area->viewport()->setAutoFillBackground(false);
            _area->setAutoFillBackground(false);
            setFocusProxy(_area);
            connect(_area, &QPlainTextEdit::textChanged, this, [this] { _ikutiTinggi(); });
        }
        // Comes after the editor is made, because _gaya styles whichever editor exists and then
        // measures with its font.
        _gaya();
        connect(&Tema::aktif(), &Tema::berubah, this, [this] { _gaya(); });
        // The focus belongs to the editor, while the ring is painted by this widget, so it has to
        // repaint itself when its editor gains or loses the focus.
        _pantau = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *lama, QWidget *baru) {
            QWidget *e = editor();
            if (lama == e || baru == e)
                update();
        });
        _ikutiTinggi();
    }
    // Cut here and not left to the QObject destructor: the focus can still move while the base
    // class takes the children down, and the lambda would then run on an object whose own part is
    // gone.
    ~KotakTeks() override { disconnect(_pantau); }

    QLineEdit *baris() const { return _baris; }
    QPlainTextEdit *area() const { return _area; }
    QWidget *editor() const { return _baris ? static_cast<QWidget *>(_baris) : _area; }

    QString teks() const { return _baris ? _baris->text() : _area->toPlainText(); }
    void setTeks(const QString &t)
    {
        if (_baris)
            _baris->setText(t);
        else
            _area->setPlainText(t);
    }
    void setPetunjuk(const QString &t)
    {
        if (_baris)
            _baris->setPlaceholderText(t);
        else
            _area->setPlaceholderText(t);
    }

    QSize sizeHint() const override { return {240, _tinggi}; }
    QSize minimumSizeHint() const override { return {120, _tinggi}; }

protected:
    void changeEvent(QEvent *e) override
    {
        // The text colour depends on isEnabled(), so it is set anew when that changes.
        if (e->type() == QEvent::EnabledChange)
            _gaya();
        QWidget::changeEvent(e);
    }
    void resizeEvent(QResizeEvent *) override { _tata(); }
    void mousePressEvent(QMouseEvent *e) override
    {
        // A press on the icon, the label or the padding misses the editor, so the focus is handed
        // over from here.
        if (isEnabled())
            editor()->setFocus(Qt::MouseFocusReason);
        QWidget::mousePressEvent(e);
    }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool fokus = editor()->hasFocus();
        QColor isi = t.isian;
        // The hover tint gives way to the focus ring and is left out on a disabled field.
        if (isEnabled() && underMouse() && !fokus)
            isi = campur(t.isian, t.isianKuat, 0.5);
        p.setBrush(isi);
        if (fokus)
            p.setPen(QPen(t.aksen, 2));
        else
            p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        // Centred on the height of a one-line field, not on the widget's, so the icon stays beside
        // the first lines while a text area grows.
        lukisIkonMaterial(p, QRectF(14, kTinggiKotakField / 2.0 - 10, 20, 20), _ikon, t.teksRedup, 19);
        const QFont fl = Tema::aktif().fontPx(11.5, 500);
        const qreal lebar = width() - kMulaiTeksKotakField - 14;
        p.setFont(fl);
        p.setPen(fokus ? t.aksenTeks : t.teksRedup);
        p.drawText(QRectF(kMulaiTeksKotakField, 7, lebar, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(fl).elidedText(_label, Qt::ElideRight, lebar));
    }

private:
    void _gaya()
    {
        const Tok &t = Tema::aktif().data().tok;
        const QFont f = Tema::aktif().fontPx(14.5);
        const QColor teks = isEnabled() ? t.teks : t.teksRedup;
        if (_baris) {
            _baris->setFont(f);
            warnaiEditor(_baris, teks);
        } else {
            _area->setFont(f);
            QPalette pal = _area->palette();
            // All three colour groups get the same colour, since enabled or not has already been
            // decided in `teks`.
            for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                pal.setColor(g, QPalette::Text, teks);
            pal.setColor(QPalette::PlaceholderText, t.teksRedup);
            pal.setColor(QPalette::Base, Qt::transparent);
            _area->setPalette(pal);
        }
        // The new font can have another line height, on which the height of a text area depends.
        _ikutiTinggi();
        update();
    }
    // Fits the height to the text. The layout of a QPlainTextEdit gives its document height in
    // lines, not pixels, so the value can be clamped as a line count. With limits 2 and 4 and a
    // line spacing of 18, three lines give 26 + 54 + 14 = 94; ten lines stop at 4, or 112, and the
    // scroll bar takes over.
    void _ikutiTinggi()
    {
        int h = kTinggiKotakField;
        if (_area) {
            const QFontMetrics fm(_area->font());
            const int baris =
                std::clamp(static_cast<int>(std::ceil(_area->document()->documentLayout()->documentSize().height())),
                           _barisMin, _barisMaks);
            h = 26 + fm.lineSpacing() * baris + 14;
        }
        // The size is announced only when it really changes, so typing within a line does not set
        // off a new layout of the dialog.
        if (h != _tinggi) {
            _tinggi = h;
            setFixedHeight(h);
            updateGeometry();
        }
        _tata();
    }
    // Puts the editor under the painted label. The floors of 10 keep its size positive while the
    // widget is still very narrow or low.
    void _tata()
    {
        const int x = kMulaiTeksKotakField - 4;
        if (_baris)
            _baris->setGeometry(x, 22, std::max(10, width() - x - 10), 28);
        else if (_area)
            _area->setGeometry(x, 22, std::max(10, width() - x - 6), std::max(10, height() - 28));
    }

    QString _label;
    QString _ikon;
    int _barisMin;
    int _barisMaks;
    // The height last applied; 0 until _ikutiTinggi first runs from the constructor.
    int _tinggi = 0;
    QLineEdit *_baris = nullptr;
    QPlainTextEdit *_area = nullptr;
    QMetaObject::Connection _pantau;
};

// The footer of both dialogs: the outlined close button and, when given, the action button.
QWidget *kaki(Tombol *batal, Tombol *aksi)
{
    // The buttons arrive without a parent and are given this footer as theirs, so they are deleted
    // together with it when the footer goes.
    auto *w = wadahPolos();
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    h->addStretch(1);
    batal->setParent(w);
    h->addWidget(batal);
    if (aksi) {
        aksi->setParent(w);
        h->addWidget(aksi);
    }
    return w;
}

// The dialog's answer: true when the payment changed, the message of a write whose answer was lost.
AkhirUbah akhirUbah(const std::optional<QVariant> &jawab)
{
    // No value means that the dialog went away without an answer and gives the default result. A
    // QVariant of false gives {false, ""}, true gives {true, ""}, and a text gives {true, text},
    // since the payment may well have changed.
    if (!jawab)
        return {};
    if (jawab->typeId() == QMetaType::QString)
        return {true, jawab->toString()};
    return {jawab->toBool(), QString()};
}

// Runs a page's save or delete operation (a copy, held by this run) with its input. A missing
// operation, a thrown failure or a refusal without a message all come back as a refusal; a
// refusal without a message carries `gagal`.
template <typename Operasi, typename Masukan>
QCoro::Task<BookingResult> jalankanOperasi(Operasi operasi, Masukan masukan, QString gagal)
{
    BookingResult hasil;
    if (operasi) {
        // Both the call and the await stand inside the try, so a failure thrown before the task
        // exists is turned into a refusal just like one thrown while it runs.
        try {
            QCoro::Task<BookingResult> t = operasi(std::move(masukan));
            hasil = co_await std::move(t);
        } catch (const std::exception &e) {
            hasil = BookingResult{false, QString::fromUtf8(e.what())};
        }
    }
    // This also covers an exception with an empty text, so a refusal shown in a dialog always has
    // words, provided `gagal` has some.
    if (!hasil.ok && hasil.pesan.isEmpty())
        hasil.pesan = std::move(gagal);
    co_return hasil;
}

// The summary a dialog waits for, or the text of its failure.
struct MuatanRingkas {
    // tungguRingkas fills exactly one of the two. Both _muat methods rely on this: they test
    // `gagal` first and otherwise use `ringkas` without another check.
    std::optional<RingkasTransaksi> ringkas;
    std::optional<QString> gagal;
};

// Takes the shared result by value, so the coroutine holds its own copy while it waits, even if
// the dialog that started it is deleted. Failures of the load come back as text, not as
// exceptions.
QCoro::Task<MuatanRingkas> tungguRingkas(HasilBersama<RingkasTransaksi> muatan)
{
    MuatanRingkas m;
    if (!muatan.sah()) {
        m.gagal = QStringLiteral("data tidak tersedia.");
        co_return m;
    }
    try {
        m.ringkas = co_await muatan;
    } catch (...) {
        m.gagal = pesanGalat(std::current_exception(), QStringLiteral("Kesalahan tidak dikenal."));
    }
    co_return m;
}

QStringList teksKotakPesan(const QWidget *akar)
{
    // _perbarui hides an outgoing box before its deferred deletion, so the hidden test keeps an
    // old message out of the list while it waits to be deleted.
    QStringList h;
    // Pesan has no meta-object of its own: it is told apart by its name.
    for (const QWidget *w : akar->findChildren<QWidget *>())
        if (w->objectName().startsWith(u"ubahBayar.pesan") && !w->isHidden() && !w->testAttribute(Qt::WA_WState_Hidden))
            if (const TeksTema *t = w->findChild<TeksTema *>())
                h.append(t->teks());
    return h;
}

// Scrolls the dialog's body so that the message below the form can be read, once the layout has
// placed it.
void tampakkan(QWidget *dialog, QWidget *pesan)
{
    // By the time the timer fires, a rebuild may have deleted the message, which the QPointer
    // shows. If the dialog itself is gone, the timer does not fire, as the dialog is its context.
    QPointer<QWidget> p(pesan);
    QTimer::singleShot(0, dialog, [dialog, p] {
        if (auto *gulir = dialog->findChild<QScrollArea *>(QStringLiteral("kerangka.gulir")); gulir && p)
            gulir->ensureWidgetVisible(p, 0, 12);
    });
}

// The body while the summary loads.
QWidget *isiMemuat()
{
    auto *w = wadahPolos();
    w->setObjectName(QStringLiteral("ubahBayar.memuat"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 40, 0, 40);
    v->addWidget(new IndikatorPutar(36, 3, w), 0, Qt::AlignCenter);
    return w;
}

// Wraps `buat` so that the dialog also closes when `konteks` is destroyed. The link is skipped
// when `konteks` is an ancestor of the dialog, which is then deleted with it anyway. The new
// content is the context of the connection, so closing the dialog first drops the link.
QCoro::Task<std::optional<QVariant>> tampilModal(QWidget *konteks, std::function<QWidget *(DialogMotion &)> buat)
{
    std::function<QWidget *(DialogMotion &)> bangun = [konteks, buat = std::move(buat)](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        QWidget *w = buat(d);
        // The dialog goes with the page that opened it.
        if (konteks && !konteks->isAncestorOf(&d))
            QObject::connect(konteks, &QObject::destroyed, w, [dp] {
                if (dp)
                    dp->tutup();
            });
        return w;
    };
    return tampilDialog(konteks, std::move(bangun), false);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// MenuUbahHapus

namespace {
GayaIkonBulat gayaMenu()
{
    GayaIkonBulat g;
    g.ukuran = 32;
    g.ukuranIkon = 18;
    return g;
}
} // namespace

// The base class is given an empty action, and the one that opens the menu is set in the body,
// where it can capture this object. The two callbacks are kept until a menu entry is chosen.
MenuUbahHapus::MenuUbahHapus(std::function<void()> ubah, std::function<void()> hapus, QWidget *parent)
    : IkonBulat(QStringLiteral("more_vert"), QStringLiteral("Ubah / hapus pembayaran"), {}, false, parent, gayaMenu())
    , _ubah(std::move(ubah))
    , _hapus(std::move(hapus))
{
    setObjectName(QStringLiteral("menuUbahHapus"));
    setWarnaIkon(WarnaTema(&Tok::teksSekunder));
    setAksi([this] { bukaMenu(); });
}

void MenuUbahHapus::bukaMenu()
{
    // Leaves a menu that is still open alone, so a second press does not stack another on it.
    if (_menu)
        return;
    EntriMenu ubah = EntriMenu::item(QStringLiteral("ubah"), QStringLiteral("Ubah data"), QStringLiteral("edit"));
    ubah.bahaya = true;
    EntriMenu hapus = EntriMenu::item(QStringLiteral("hapus"), QStringLiteral("Hapus"), QStringLiteral("delete"));
    hapus.bahaya = true;
    MenuPil::Opsi opsi;
    opsi.kanan = true;
    opsi.lebarMin = 180;
    QPointer<MenuUbahHapus> hidup(this);
    _menu = MenuPil::buka(
        this, {ubah, hapus},
        [hidup](const QString &nilai) {
            // The button can be deleted while its menu is open, for instance when its row is
            // rebuilt. Below, only "ubah" is tested and any other value runs _hapus, so a third
            // entry would need a case of its own.
            if (!hidup)
                return;
            // Copies: the action may replace the row this button sits on.
            const std::function<void()> f = nilai == u"ubah" ? hidup->_ubah : hidup->_hapus;
            if (f)
                f();
        },
        opsi);
}

// ---------------------------------------------------------------------------------------------
// The edit dialog

DialogUbahPembayaran::DialogUbahPembayaran(HasilBersama<QStringList> dipakai, HasilBersama<FormatKwt> format,
                                           const QString &judul, HasilBersama<RingkasTransaksi> muat,
                                           SimpanUbahan simpan, QPointer<DialogMotion> dialog, QWidget *parent)
    : KerangkaDialog(judul, {}, nullptr, dialog, parent)
    , _dipakai(std::move(dipakai))
    , _format(std::move(format))
    , _muatan(std::move(muat))
    , _simpan(std::move(simpan))
    , _tanggal(QDate::currentDate())
{
    setObjectName(QStringLiteral("dialogUbahPembayaran"));
    setLebarMaks(kLebarDialog);
    // Builds the loading body first, so that there is something to show, and a _batal for
    // _perbarui, before the read begins.
    _bangun();
    // A tap outside or Escape asks before it drops what was changed (from the end of the read on).
    _pantau = new PantauPerubahan(this, dialog, [this] {
        // The list always has four entries; an editor that does not exist in the current state
        // counts as empty text.
        return QStringList{_tanggal.toString(Qt::ISODate), _teksKuitansi.teks(),
                           _keterangan ? _keterangan->toPlainText() : QString(), _giro ? _giro->text() : QString()};
    });
    // Comes last because a QCoro task runs at once up to its first real wait: with a summary
    // already at hand, _muat can reach _pantau->tandaiAwal() before this call returns.
    _muat();
}

DialogUbahPembayaran::~DialogUbahPembayaran()
{
    // The field listens to the text, which goes with this object before the children do.
    delete _kuitansi.data();
    _teksKuitansi.lepas();
}

QStringList DialogUbahPembayaran::teksPesan() const
{
    return teksKotakPesan(this);
}

// Waits for the summary and picks the state: a failed read gives gagal, a summary with alasanUbah
// gives ditolak, any other gives ubah. No member is touched after the await until `hidup` has been
// checked.
QCoro::Task<void> DialogUbahPembayaran::_muat()
{
    QPointer<DialogUbahPembayaran> hidup(this);
    QCoro::Task<MuatanRingkas> t = tungguRingkas(_muatan);
    MuatanRingkas m = co_await std::move(t);
    std::optional<RingkasTransaksi> r = std::move(m.ringkas);
    const std::optional<QString> gagal = std::move(m.gagal);
    // A summary that arrives after the dialog closed is ignored.
    if (!hidup)
        co_return;
    if (gagal) {
        _galat = gagal;
        _keadaan = Keadaan::gagal;
    } else {
        _ringkas = std::move(r);
        // A recorded date that is not valid is replaced by today, so the date field starts with a
        // usable value.
        _tanggal = _ringkas->tanggal.isValid() ? _ringkas->tanggal : QDate::currentDate();
        _teksKuitansi.setTeks(_ringkas->kuitansi);
        _keadaan = _ringkas->alasanUbah ? Keadaan::ditolak : Keadaan::ubah;
    }
    _bangun();
    // The starting point for the change check is taken after _bangun, because the note and the
    // giro number are read from editors that are created there. Taken earlier, the loaded texts
    // themselves would look like changes.
    _pantau->tandaiAwal();
    emit selesaiMuat();
}

// Replaces body and footer to match _keadaan. It runs once for the loading state and once more
// when the read has ended, so it never throws away what the user typed.
void DialogUbahPembayaran::_bangun()
{
    // Cleared first, since the states do not all create these widgets; _perbarui and simpan take
    // null to mean that a field is not there.
    _isianTanggal = nullptr;
    _kuitansi = nullptr;
    _keterangan = nullptr;
    _giro = nullptr;
    _wadahPesan = nullptr;
    _simpanTombol = nullptr;

    QWidget *isi = nullptr;
    if (_keadaan == Keadaan::memuat) {
        isi = isiMemuat();
    } else if (_keadaan == Keadaan::gagal) {
        isi = new Pesan(Pesan::Jenis::bahaya,
                        QStringLiteral("Gagal memuat data pembayaran: ") + _galat.value_or(QString()));
    } else {
        // Reached in the states ditolak and ubah, which _muat sets only after it has filled
        // _ringkas.
        const RingkasTransaksi &r = *_ringkas;
        auto *w = wadahPolos();
        w->setObjectName(QStringLiteral("ubahBayar.isi"));
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(12);
        v->addWidget(new Ringkasan(r, w));
        if (_keadaan == Keadaan::ditolak) {
            v->addWidget(new Pesan(Pesan::Jenis::bahaya, *r.alasanUbah, w));
        } else {
            // The range comes from the recorded date, not from a date picked later; _tanggal
            // stands in when the recorded one is not valid.
            const auto [awal, akhir] = rentangBulanBayar(r.tanggal.isValid() ? r.tanggal : _tanggal);
            QPointer<DialogUbahPembayaran> hidup(this);
            _isianTanggal = new DateField(
                QStringLiteral("Tanggal Bayar"), _tanggal, true,
                [hidup](const QDate &d) {
                    if (hidup)
                        hidup->pilihTanggal(d);
                },
                awal, akhir, w);
            _isianTanggal->setObjectName(QStringLiteral("ubahBayar.tanggal"));
            v->addWidget(_isianTanggal);

            // The field works on _teksKuitansi, which belongs to the dialog and not to the body,
            // so the text can be set before the field exists and read without it.
            _kuitansi = new IsianKwt(_teksKuitansi, _format, _dipakai, _tanggal, !_menyimpan, w);
            _kuitansi->setObjectName(QStringLiteral("ubahBayar.kuitansi"));
            v->addWidget(_kuitansi);

            auto *ket = new KotakTeks(QStringLiteral("Keterangan"), QStringLiteral("notes"), 2, 4, w);
            ket->setObjectName(QStringLiteral("ubahBayar.keterangan"));
            ket->setTeks(r.keterangan);
            // Only the inner editor is kept. _perbarui reaches the surrounding box through
            // parentWidget(), so the editor must remain a direct child of its KotakTeks.
            _keterangan = ket->area();
            v->addWidget(ket);

            // Without a giro the field is left out, _giro stays null and simpan passes an empty
            // text.
            if (r.pakaiGiro()) {
                auto *giro =
                    new KotakTeks(QStringLiteral("No. Giro / Cek"), QStringLiteral("confirmation_number"), 1, 1, w);
                giro->setObjectName(QStringLiteral("ubahBayar.giro"));
                giro->setTeks(r.giro);
                _giro = giro->baris();
                v->addWidget(giro);
            }
            v->addWidget(new Pesan(Pesan::Jenis::info,
                                   QStringLiteral("Nominal & termin tidak diubah di sini. Bila nominal salah, hapus "
                                                  "pembayaran ini lalu input ulang."),
                                   w));
        }
        // An empty, hidden place for the message of a refused save; _perbarui fills it, so a
        // message does not require a rebuild that would lose the input.
        _wadahPesan = wadahPolos(w);
        auto *vp = new QVBoxLayout(_wadahPesan);
        vp->setContentsMargins(0, 0, 0, 0);
        _wadahPesan->hide();
        v->addWidget(_wadahPesan);
        isi = w;
    }
    setIsi(isi);

    QPointer<DialogUbahPembayaran> hidup(this);
    const bool biasa = _keadaan == Keadaan::memuat || _keadaan == Keadaan::ubah;
    // Closes with false, meaning nothing was changed. The lambda tests _menyimpan itself besides
    // the button being disabled, so a close cannot slip in during a save.
    _batal = new Tombol(
        biasa ? QStringLiteral("Batal") : QStringLiteral("Tutup"),
        [hidup] {
            if (hidup && hidup->dialog() && !hidup->_menyimpan)
                hidup->dialog()->tutup(QVariant(false));
        },
        nullptr, GayaTombol::garis());
    _batal->setObjectName(QStringLiteral("ubahBayar.batal"));
    if (_keadaan == Keadaan::ubah) {
        _simpanTombol = new Tombol(
            QStringLiteral("Simpan Perubahan"),
            [hidup] {
                if (hidup)
                    hidup->simpan();
            },
            nullptr, GayaTombol::bawaan(), QStringLiteral("save"));
        _simpanTombol->setObjectName(QStringLiteral("ubahBayar.simpan"));
    }
    setKaki(kaki(_batal, _simpanTombol));
    // Comes after the footer is made, because _perbarui uses _batal without a null check.
    _perbarui();
}

// Applies _menyimpan and _pesan to the existing widgets. Call it after changing either of the two;
// it can run any number of times, as it sets the whole state anew.
void DialogUbahPembayaran::_perbarui()
{
    const bool aktif = !_menyimpan;
    for (QWidget *w : {static_cast<QWidget *>(_isianTanggal), _keterangan ? _keterangan->parentWidget() : nullptr,
                       _giro ? _giro->parentWidget() : nullptr})
        if (w)
            w->setEnabled(aktif);
    if (_kuitansi)
        _kuitansi->setAktif(aktif);
    _batal->setEnabled(aktif);
    tombolTutup()->setEnabled(aktif);
    if (_simpanTombol) {
        _simpanTombol->setLabel(_menyimpan ? QStringLiteral("Menyimpan…") : QStringLiteral("Simpan Perubahan"));
        _simpanTombol->setSibuk(_menyimpan);
    }
    if (_wadahPesan) {
        QLayout *l = _wadahPesan->layout();
        // The old box is hidden at once and deleted later, from the event loop, so that it neither
        // shows beside the new one nor vanishes under a running handler. Deleting the layout item
        // does not delete the widget.
        while (QLayoutItem *it = l->takeAt(0)) {
            if (QWidget *w = it->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete it;
        }
        if (_pesan)
            l->addWidget(new Pesan(Pesan::Jenis::bahaya, *_pesan, _wadahPesan));
        _wadahPesan->setVisible(_pesan.has_value());
        if (_pesan)
            tampakkan(this, _wadahPesan);
    }
    tataUlang();
}

void DialogUbahPembayaran::pilihTanggal(const QDate &tanggal)
{
    // A date that arrives during a save is dropped, so the field cannot drift from what is being
    // sent.
    if (!tanggal.isValid() || _menyimpan)
        return;
    _tanggal = tanggal;
    // The dialog's own date is the one that gets saved; the date field and the receipt field
    // merely follow it.
    if (_isianTanggal)
        _isianTanggal->setNilai(tanggal);
    if (_kuitansi)
        _kuitansi->setTanggal(tanggal);
}

// Checks the input, waits for the receipt format, then runs the save. The dialog may be deleted
// during either wait, hence a check of `hidup` after both. selesaiSimpan is emitted when the
// dialog stays open with a message, not when it closes.
QCoro::Task<void> DialogUbahPembayaran::simpan()
{
    if (_keadaan != Keadaan::ubah || _menyimpan || !_ringkas)
        co_return;
    QPointer<DialogUbahPembayaran> hidup(this);
    const QString keterangan = _keterangan->toPlainText();
    if (const std::optional<QString> tolak = cekUbahan(keterangan)) {
        _pesan = tolak;
        _perbarui();
        emit selesaiSimpan();
        co_return;
    }
    // Set before the first await, so a second call returns at the guard above while this one is
    // waiting.
    _menyimpan = true;
    _pesan.reset();
    _perbarui();

    FormatKwt format;
    if (_format.sah()) {
        // A local copy, so what is being awaited lives in the coroutine and not in a dialog that
        // may go meanwhile.
        const HasilBersama<FormatKwt> f = _format;
        try {
            format = co_await f;
        } catch (...) {
            // A format that cannot be loaded does not stop the save; the default one is used
            // instead.
            format = FormatKwt();
        }
        if (!hidup)
            co_return;
    }
    // The editors are read after the wait. They are still those checked above, since _bangun does
    // not run again once the state is ubah, and they have been disabled since _menyimpan was set.
    const UbahanPembayaran ubahan = susunUbahan(*_ringkas, format, _teksKuitansi.teks(), _keterangan->toPlainText(),
                                                _giro ? _giro->text() : QString(), _tanggal);
    // The operation is copied into its run: it must outlive the run even if the dialog goes.
    QCoro::Task<BookingResult> t = jalankanOperasi(_simpan, ubahan, QStringLiteral("Perubahan tidak dapat disimpan."));
    const BookingResult hasil = co_await std::move(t);
    if (!hidup)
        co_return;
    // An uncertain outcome closes the dialog as a success does, but with its message as the value,
    // so akhirUbah reports a change together with that text. Staying open would invite a second
    // try at a write that may have gone through.
    if (hasil.ok || hasil.takPasti) {
        if (dialog())
            dialog()->tutup(hasil.ok ? QVariant(true) : QVariant(hasil.pesan));
        co_return;
    }
    // A plain refusal: the form is unlocked with its input intact, and the message appears below
    // it.
    _menyimpan = false;
    _pesan = hasil.pesan;
    _perbarui();
    emit selesaiSimpan();
}

// ---------------------------------------------------------------------------------------------
// The delete dialog

DialogHapusPembayaran::DialogHapusPembayaran(HapusPembayaran hapus, const QString &judul,
                                             HasilBersama<RingkasTransaksi> muat, QPointer<DialogMotion> dialog,
                                             QWidget *parent)
    : KerangkaDialog(judul, {}, nullptr, dialog, parent)
    , _hapus(std::move(hapus))
    , _muatan(std::move(muat))
{
    setObjectName(QStringLiteral("dialogHapusPembayaran"));
    setLebarMaks(kLebarDialog);
    // The loading body has to exist before the read starts, since _muat can finish within this
    // call and then builds the next one.
    _bangun();
    _muat();
}

QStringList DialogHapusPembayaran::teksPesan() const
{
    return teksKotakPesan(this);
}

// Follows the same course as in the edit dialog, but is decided by alasanHapus: with a reason the
// deletion is refused, without one the state becomes konfirmasi.
QCoro::Task<void> DialogHapusPembayaran::_muat()
{
    QPointer<DialogHapusPembayaran> hidup(this);
    QCoro::Task<MuatanRingkas> t = tungguRingkas(_muatan);
    MuatanRingkas m = co_await std::move(t);
    std::optional<RingkasTransaksi> r = std::move(m.ringkas);
    const std::optional<QString> gagal = std::move(m.gagal);
    if (!hidup)
        co_return;
    if (gagal) {
        _galat = gagal;
        _keadaan = Keadaan::gagal;
    } else {
        _ringkas = std::move(r);
        _keadaan = _ringkas->alasanHapus ? Keadaan::ditolak : Keadaan::konfirmasi;
    }
    _bangun();
    // The new body is shown on the next turn of the event loop; the reason takes the focus then.
    if (_alasan)
        QTimer::singleShot(0, _alasan, [a = _alasan] { a->setFocus(Qt::OtherFocusReason); });
    emit selesaiMuat();
}

// Rebuilds body and footer for _keadaan. Only konfirmasi creates the reason field and the delete
// button, so both pointers are null in the other states and the methods below test for that.
void DialogHapusPembayaran::_bangun()
{
    _alasan = nullptr;
    _wadahPesan = nullptr;
    _hapusTombol = nullptr;
    QWidget *isi = nullptr;
    if (_keadaan == Keadaan::memuat) {
        isi = isiMemuat();
    } else if (_keadaan == Keadaan::gagal) {
        isi = new Pesan(Pesan::Jenis::bahaya,
                        QStringLiteral("Gagal memuat data pembayaran: ") + _galat.value_or(QString()));
    } else {
        const RingkasTransaksi &r = *_ringkas;
        auto *w = wadahPolos();
        w->setObjectName(QStringLiteral("hapusBayar.isi"));
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(12);
        v->addWidget(new Ringkasan(r, w));
        if (_keadaan == Keadaan::ditolak) {
            v->addWidget(new Pesan(Pesan::Jenis::bahaya, *r.alasanHapus, w));
        } else {
            v->addWidget(new Pesan(Pesan::Jenis::bahaya,
                                   QStringLiteral("Pembayaran ini akan dihapus dari Kavera dan terminnya kembali belum "
                                                  "terbayar. Tindakan ini tidak bisa dibatalkan."),
                                   w));
            auto *alasan = new KotakTeks(QStringLiteral("Alasan hapus *"), QStringLiteral("edit_note"), 2, 3, w);
            alasan->setObjectName(QStringLiteral("hapusBayar.alasan"));
            alasan->setPetunjuk(QStringLiteral("mis. salah input nominal, transaksi dobel"));
            _alasan = alasan->area();
            // The button follows the text with each edit, so it becomes usable as soon as the
            // reason is long enough for alasanHapusCukup.
            connect(_alasan, &QPlainTextEdit::textChanged, this, [this] { _aturTombolHapus(); });
            v->addWidget(alasan);
        }
        _wadahPesan = wadahPolos(w);
        auto *vp = new QVBoxLayout(_wadahPesan);
        vp->setContentsMargins(0, 0, 0, 0);
        _wadahPesan->hide();
        v->addWidget(_wadahPesan);
        isi = w;
    }
    setIsi(isi);

    QPointer<DialogHapusPembayaran> hidup(this);
    const bool biasa = _keadaan == Keadaan::memuat || _keadaan == Keadaan::konfirmasi;
    _batal = new Tombol(
        biasa ? QStringLiteral("Batal") : QStringLiteral("Tutup"),
        [hidup] {
            if (hidup && hidup->dialog() && !hidup->_menghapus)
                hidup->dialog()->tutup(QVariant(false));
        },
        nullptr, GayaTombol::garis());
    _batal->setObjectName(QStringLiteral("hapusBayar.batal"));
    if (_keadaan == Keadaan::konfirmasi) {
        GayaTombol g;
        g.latar = &Tok::bahaya;
        g.teks = Qt::white;
        _hapusTombol = new Tombol(
            QStringLiteral("Hapus Pembayaran"),
            [hidup] {
                if (hidup)
                    hidup->hapus();
            },
            nullptr, g, QStringLiteral("delete"));
        _hapusTombol->setObjectName(QStringLiteral("hapusBayar.hapus"));
    }
    setKaki(kaki(_batal, _hapusTombol));
    _perbarui();
}

void DialogHapusPembayaran::_perbarui()
{
    const bool aktif = !_menghapus;
    if (_alasan)
        _alasan->parentWidget()->setEnabled(aktif);
    _batal->setEnabled(aktif);
    tombolTutup()->setEnabled(aktif);
    if (_hapusTombol) {
        _hapusTombol->setLabel(_menghapus ? QStringLiteral("Menghapus…") : QStringLiteral("Hapus Pembayaran"));
        _hapusTombol->setSibuk(_menghapus);
    }
    // Runs after the busy state has been set and decides the enabled state of the button, which
    // depends on the reason as well as on _menghapus.
    _aturTombolHapus();
    if (_wadahPesan) {
        QLayout *l = _wadahPesan->layout();
        while (QLayoutItem *it = l->takeAt(0)) {
            if (QWidget *w = it->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete it;
        }
        if (_pesan)
            l->addWidget(new Pesan(Pesan::Jenis::bahaya, *_pesan, _wadahPesan));
        _wadahPesan->setVisible(_pesan.has_value());
        if (_pesan)
            tampakkan(this, _wadahPesan);
    }
    tataUlang();
}

// Enables the button under the same conditions that hapus() tests before it starts; a change to
// one belongs in the other too.
void DialogHapusPembayaran::_aturTombolHapus()
{
    if (_hapusTombol)
        _hapusTombol->setEnabled(!_menghapus && _alasan && alasanHapusCukup(_alasan->toPlainText()));
}

QCoro::Task<void> DialogHapusPembayaran::hapus()
{
    // Tested again although the button is disabled in these cases, so a call that does not come
    // from the button obeys the same rules.
    if (_keadaan != Keadaan::konfirmasi || _menghapus || !_alasan || !alasanHapusCukup(_alasan->toPlainText()))
        co_return;
    QPointer<DialogHapusPembayaran> hidup(this);
    // The operation gets the reason without surrounding blanks. It is copied out before the first
    // await, so the run does not depend on the editor.
    const QString alasan = _alasan->toPlainText().trimmed();
    _menghapus = true;
    _pesan.reset();
    _perbarui();
    QCoro::Task<BookingResult> t = jalankanOperasi(_hapus, alasan, QStringLiteral("Pembayaran tidak dapat dihapus."));
    const BookingResult hasil = co_await std::move(t);
    if (!hidup)
        co_return;
    // As with a save: done gives true, uncertain gives the message, and both close the dialog. A
    // refusal falls through, unlocks the form and keeps the typed reason for another try.
    if (hasil.ok || hasil.takPasti) {
        if (dialog())
            dialog()->tutup(hasil.ok ? QVariant(true) : QVariant(hasil.pesan));
        co_return;
    }
    _menghapus = false;
    _pesan = hasil.pesan;
    _perbarui();
    emit selesaiHapus();
}

// ---------------------------------------------------------------------------------------------
// Openers

QCoro::Task<AkhirUbah> bukaUbahPembayaran(QWidget *konteks, HasilBersama<QStringList> dipakai,
                                          HasilBersama<FormatKwt> format, QString judul,
                                          HasilBersama<RingkasTransaksi> muat, SimpanUbahan simpan)
{
    // The builder captures copies of the arguments. The dialog becomes a child of the DialogMotion
    // that shows it and gets a guarded pointer to it for closing.
    QCoro::Task<std::optional<QVariant>> t = tampilModal(konteks, [=](DialogMotion &d) -> QWidget * {
        return new DialogUbahPembayaran(dipakai, format, judul, muat, simpan, QPointer<DialogMotion>(&d), &d);
    });
    const std::optional<QVariant> jawab = co_await std::move(t);
    co_return akhirUbah(jawab);
}

QCoro::Task<AkhirUbah> bukaHapusPembayaran(QWidget *konteks, HapusPembayaran hapus, QString judul,
                                           HasilBersama<RingkasTransaksi> muat)
{
    QCoro::Task<std::optional<QVariant>> t = tampilModal(konteks, [=](DialogMotion &d) -> QWidget * {
        return new DialogHapusPembayaran(hapus, judul, muat, QPointer<DialogMotion>(&d), &d);
    });
    // Resumes once the dialog has closed, by whichever way. A dismissal without a value and a
    // press on the close button both end as no change.
    const std::optional<QVariant> jawab = co_await std::move(t);
    co_return akhirUbah(jawab);
}

} // namespace lotwise
