/*
 * Shows the mortgage files that need a follow-up, as a short list and as a dialog with every file
 * by group, and lets the user tick a file for today with a reason. A tick goes from the row
 * through tanyaAlasan, which waits for the reason dialog, into TindakLanjutStore. Rows, list and
 * dialog each register on the store's revisi and read the store again when it changes, so they do
 * not pass the state of a tick to one another. The store is asked by the file's key and the
 * group's id, so one file in two groups is looked up separately in each. Opening a form or a
 * dialog is a wait during which a row can be deleted, so the code after it works on copies or
 * checks a QPointer first.
 */
#include "screens/kpr/tindak_lanjut_kpr.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

#include "services/tindak_lanjut.h"
#include "services/tindak_lanjut_kpr.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/bilah_progres.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/kontrol_standar.h"
#include "widgets/kotak_centang.h"
#include "widgets/kotak_field.h"
#include "widgets/motion.h"
#include "widgets/tata_bungkus.h"
#include "widgets/wadah.h"

namespace lotwise {

namespace {

// The dialog frame's body scrolls with the program's thin scroll bar.
void gulirTipis(KerangkaDialog *d)
{
    // Qt deletes the former scroll bar here, so this has to run before anything connects to it or
    // keeps a pointer to it. A frame without that scroll area is left as it is.
    if (auto *gulir = d->findChild<QScrollArea *>(QStringLiteral("kerangka.gulir")))
        gulir->setVerticalScrollBar(new BilahGulir(Qt::Vertical, gulir));
}

// A rounded box in a fill of the theme holding its layout (the compact list's panel, the
// previous reason).
class KotakLembut final : public QWidget {
public:
    KotakLembut(WarnaTema isi, qreal radius, QWidget *parent = nullptr)
        : QWidget(parent)
        , _isi(isi)
        , _radius(radius)
    {
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Resolved at each paint and not in the constructor, so a repaint shows the colour of the
        // current theme.
        p.setBrush(_isi.warna());
        p.drawRoundedRect(QRectF(rect()), _radius, _radius);
    }

private:
    WarnaTema _isi;
    qreal _radius;
};

// One icon of the icon font at a fixed size, in a colour of the theme.
class IkonKecil final : public QWidget {
public:
    IkonKecil(const QString &ikon, WarnaTema warna, int ukuran, QWidget *parent = nullptr)
        : QWidget(parent)
        , _ikon(ikon)
        , _warna(warna)
        , _ukuran(ukuran)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        // The fixed size keeps a layout from stretching the icon beside a text of several lines.
        setFixedSize(ukuran, ukuran);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        lukisIkonMaterial(p, QRectF(rect()), _ikon, _warna.warna(), _ukuran);
    }

private:
    QString _ikon;
    WarnaTema _warna;
    int _ukuran;
};

// The reason field: the painted box of the text fields with its label above a text of one or
// two lines (then it scrolls).
class KotakAlasan final : public QWidget {
public:
    // The box paints the background, the icon, the label and the focus ring, and the editor inside
    // only carries the text. So the box has to repaint and resize itself whenever the editor's
    // focus, text or font changes.
    explicit KotakAlasan(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("tl.alasan.isian"));
        // Makes Qt repaint the box when the pointer enters or leaves it; paintEvent needs that for
        // its hover colour.
        setAttribute(Qt::WA_Hover);
        setAttribute(Qt::WA_TranslucentBackground);
        setCursor(Qt::IBeamCursor);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        _edit = new QPlainTextEdit(this);
        _edit->setObjectName(QStringLiteral("tl.alasan.edit"));
        _edit->setFrameShape(QFrame::NoFrame);
        // Tab goes on to the next control and does not put a tab character into the reason.
        _edit->setTabChangesFocus(true);
        _edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        _edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // Editor and viewport both leave their background unfilled, so that the painted box shows
        // through.
        _edit->viewport()->setAutoFillBackground(false);
        _edit->setAutoFillBackground(false);
        // Focus given to the box lands in the editor.
        setFocusProxy(_edit);
        connect(_edit, &QPlainTextEdit::textChanged, this, [this] { _ikutiTinggi(); });
        // A change of focus repaints the editor but not the box around it, whose ring and label
        // colour depend on it. The signal belongs to the application and fires for every focus
        // change, so only those from or to the editor count.
        _pantau = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *lama, QWidget *baru) {
            if (lama == _edit || baru == _edit)
                update();
        });
        _gaya();
        connect(&Tema::aktif(), &Tema::berubah, this, [this] { _gaya(); });
    }
    // Qt would drop this connection by itself only in ~QObject, after ~QWidget has deleted the
    // editor. A focus change in between would run the lambda on a half destroyed box, so it is cut
    // here, first.
    ~KotakAlasan() override { disconnect(_pantau); }

    QPlainTextEdit *edit() const { return _edit; }
    // Both hints give the height that _ikutiTinggi has worked out, so a layout neither squeezes
    // nor stretches the box.
    QSize sizeHint() const override { return {320, _tinggi}; }
    QSize minimumSizeHint() const override { return {120, _tinggi}; }

protected:
    void resizeEvent(QResizeEvent *) override { _tata(); }
    void mousePressEvent(QMouseEvent *e) override
    {
        // A click on the label, the icon or the edge also starts typing.
        _edit->setFocus(Qt::MouseFocusReason);
        QWidget::mousePressEvent(e);
    }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool fokus = _edit->hasFocus();
        QColor isi = t.isian;
        // Focus wins over hover: a focused box keeps its plain fill and shows the ring instead.
        if (underMouse() && !fokus)
            isi = campur(t.isian, t.isianKuat, 0.5);
        p.setBrush(isi);
        p.setPen(fokus ? QPen(t.aksen, 2) : QPen(Qt::NoPen));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        lukisIkonMaterial(p, QRectF(14, kTinggiKotakField / 2.0 - 10, 20, 20), QStringLiteral("edit_note"), t.teksRedup,
                          19);
        const QFont fl = Tema::aktif().fontPx(11.5, 500);
        // The space between the label's start and a right margin of 14. On a narrow box the label
        // is shortened with an ellipsis rather than cut off.
        const qreal lebar = width() - kMulaiTeksKotakField - 14;
        p.setFont(fl);
        p.setPen(fokus ? t.aksenTeks : t.teksRedup);
        p.drawText(QRectF(kMulaiTeksKotakField, 7, lebar, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(fl).elidedText(QStringLiteral("Alasan / catatan *"), Qt::ElideRight, lebar));
    }

private:
    void _gaya()
    {
        // Runs once in the constructor and again at each change of theme. The font comes before
        // _ikutiTinggi, since the height is counted in lines of that font.
        const Tok &t = Tema::aktif().data().tok;
        _edit->setFont(Tema::aktif().fontPx(14.5));
        QPalette pal = _edit->palette();
        // All three colour groups are set, so the text keeps its colour when the window is
        // inactive or the field disabled.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            pal.setColor(g, QPalette::Text, t.teks);
        pal.setColor(QPalette::PlaceholderText, t.teksRedup);
        pal.setColor(QPalette::Base, Qt::transparent);
        _edit->setPalette(pal);
        _ikutiTinggi();
        update();
    }
    void _ikutiTinggi()
    {
        // One line, growing to two; beyond that the text scrolls.
        const QFontMetrics fm(_edit->font());
        // The layout of a QPlainTextEdit gives the document's height in lines, not in pixels,
        // wrapped lines included. Five lines are held to 2 and an empty text still counts as 1.
        const int baris =
            std::clamp(static_cast<int>(std::ceil(_edit->document()->documentLayout()->documentSize().height())), 1, 2);
        // 26 above the text for the label and 14 below it. With a line spacing of 20 that makes 60
        // for one line and 80 for two.
        const int h = 26 + fm.lineSpacing() * baris + 14;
        // The size is set only when it differs, so typing within a line starts no new layout. As
        // _tinggi begins at 0, the first call sets it.
        if (h != _tinggi) {
            _tinggi = h;
            setFixedHeight(h);
            updateGeometry();
        }
        _tata();
    }
    void _tata()
    {
        // The shift of 4 to the left makes up for the margin that Qt's text documents have inside,
        // so the text begins right under the label. The lower bounds of 10 keep the size positive
        // while the box has not been laid out yet.
        const int x = kMulaiTeksKotakField - 4;
        _edit->setGeometry(x, 22, std::max(10, width() - x - 6), std::max(10, height() - 28));
    }

    QPlainTextEdit *_edit;
    int _tinggi = 0;
    // Kept only so that the destructor can cut the connection.
    QMetaObject::Connection _pantau;
};

// The reason dialog: the file, its previous reason, the group's preset reasons and the field.
class DialogAlasan final : public KerangkaDialog {
public:
    // Closes with the trimmed reason as its value when confirmed and without a value when
    // cancelled; tanyaAlasan tells the two apart. The dialog itself writes nothing to the store.
    DialogAlasan(const ProsesKpr &file, GrupTL grup, QPointer<DialogMotion> dialog)
        : KerangkaDialog(QStringLiteral("Kenapa belum ter-update?"),
                         file.konsumen() + QStringLiteral("  ·  ") + keteranganUnit(file), nullptr, std::move(dialog))
    {
        setObjectName(QStringLiteral("tl.alasan"));
        setLebarMaks(520);
        // The frame's own close button is hidden, which leaves the two buttons in the footer.
        tombolTutup()->hide();
        gulirTipis(this);
        const bool sempit = Layar::sempit(this);

        auto *isi = wadah();
        auto *v = new QVBoxLayout(isi);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(14);
        // The box is there only when the store has an earlier note for this file in this group.
        if (const std::optional<CatatanTL> lalu = TindakLanjutStore::terakhir(file.kunci(), idGrupTL(grup))) {
            auto *kotak = new KotakLembut(&Tok::isian, 12, isi);
            kotak->setObjectName(QStringLiteral("tl.alasan.terakhir"));
            auto *h = new QHBoxLayout(kotak);
            h->setContentsMargins(12, 10, 12, 10);
            h->setSpacing(8);
            h->addWidget(new IkonKecil(QStringLiteral("history"), &Tok::teksRedup, 16, kotak), 0, Qt::AlignTop);
            _terakhir = new TeksTema(QStringLiteral("Terakhir (") + dmy(lalu->waktu.date()) + QStringLiteral("): ") +
                                         lalu->alasan,
                                     GayaTeksTema::dengan(13, 400, &Tok::teksSekunder, 3), kotak);
            h->addWidget(_terakhir, 1);
            v->addWidget(kotak);
        }

        GayaChipPil gayaChip;
        gayaChip.ukuranTeks = 12;
        gayaChip.tinggi = 32;
        auto *chip = wadah(isi);
        auto *tb = new TataBungkus(chip, 8);
        tb->setContentsMargins(0, 0, 0, 0);
        for (const QString &a : alasanGrupTL(grup)) {
            // A tap on a chip only fills the field, so a preset reason can still be edited before
            // it is confirmed.
            auto *c = new ChipPil(
                a, false, [this, a] { _pakai(a); }, std::nullopt, {}, false, chip, gayaChip);
            c->setObjectName(QStringLiteral("tl.alasan.chip"));
            tb->addWidget(c);
            _chip.append(c);
        }
        v->addWidget(chip);

        _isian = new KotakAlasan(isi);
        v->addWidget(_isian);
        setIsi(isi);

        auto *kaki = wadah();
        auto *h = new QHBoxLayout(kaki);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        _batal = new Tombol(
            QStringLiteral("Batal"),
            [this] {
                // Written with `this->` because the constructor's parameter of the same name hides
                // the method, and that pointer has already been moved into the base class.
                if (this->dialog())
                    this->dialog()->tutup();
            },
            kaki, GayaTombol::garis());
        _batal->setObjectName(QStringLiteral("tl.alasan.batal"));
        _simpan = new Tombol(
            QStringLiteral("Sudah Dicek"), [this] { _konfirmasi(); }, kaki, GayaTombol::bawaan(),
            QStringLiteral("check"));
        _simpan->setObjectName(QStringLiteral("tl.alasan.simpan"));
        // On a narrow screen the two buttons share the whole width; otherwise the stretch pushes
        // them to the right at their own size.
        if (!sempit)
            h->addStretch(1);
        h->addWidget(_batal, sempit ? 1 : 0);
        h->addWidget(_simpan, sempit ? 1 : 0);
        setKaki(kaki);

        // The field connected its own handler to this signal earlier, and Qt calls handlers in the
        // order of connection, so its height is already new when _ikuti lays the dialog out again.
        // The direct call afterwards gives the empty field its first state, with the confirm
        // button disabled.
        connect(_isian->edit(), &QPlainTextEdit::textChanged, this, [this] { _ikuti(); });
        _ikuti();
    }

protected:
    void showEvent(QShowEvent *e) override
    {
        KerangkaDialog::showEvent(e);
        // The focus is set once the show event has been handled. The editor is the timer's
        // context, so nothing runs if the dialog is deleted before that.
        QPointer<QPlainTextEdit> edit(_isian->edit());
        QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
    }

private:
    void _pakai(const QString &alasan)
    {
        // Setting the text fires textChanged, and through it _ikuti marks the chip and enables the
        // button.
        _isian->edit()->setPlainText(alasan);
        _isian->edit()->moveCursor(QTextCursor::End);
        _isian->edit()->setFocus(Qt::OtherFocusReason);
    }
    void _ikuti()
    {
        // A chip is marked only while the text equals its label exactly: one space typed after it
        // clears the mark. The button looks at the trimmed text, so a reason of nothing but spaces
        // keeps it disabled.
        const QString teks = _isian->edit()->toPlainText();
        for (ChipPil *c : std::as_const(_chip))
            c->setDipilih(c->label() == teks);
        _simpan->setEnabled(!teks.trimmed().isEmpty());
        tataUlang();
    }
    void _konfirmasi()
    {
        // Tests the text again on its own, without relying on the button's state, so an empty
        // reason can't be returned.
        const QString teks = _isian->edit()->toPlainText().trimmed();
        if (teks.isEmpty() || !dialog())
            return;
        dialog()->tutup(QVariant(teks));
    }

    // Stays null when the store has no earlier note.
    TeksTema *_terakhir = nullptr;
    QList<ChipPil *> _chip;
    KotakAlasan *_isian = nullptr;
    Tombol *_batal = nullptr;
    Tombol *_simpan = nullptr;
};

} // namespace

QCoro::Task<std::optional<QString>> tanyaAlasan(QWidget *konteks, ProsesKpr file, GrupTL grup)
{
    // The builder holds its own copies of the file and the group.
    std::function<QWidget *(DialogMotion &)> bangun = [file, grup](DialogMotion &d) -> QWidget * {
        return new DialogAlasan(file, grup, QPointer<DialogMotion>(&d));
    };
    QCoro::Task<std::optional<QVariant>> tugas = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> nilai = co_await std::move(tugas);
    // No value means that the dialog was closed without a confirmation; the caller then records
    // nothing.
    if (!nilai)
        co_return std::nullopt;
    co_return nilai->toString();
}

QCoro::Task<void> bukaTindakLanjut(QWidget *konteks, QList<KelompokTL> kelompok, BukaFileKpr buka, UserSession sesi)
{
    QList<KelompokTL> terisi = kelompokTerisi(kelompok);
    std::function<QWidget *(DialogMotion &)> bangun = [terisi, buka, sesi](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> lapis(&d);
        // Closes this dialog before the file is opened. The file `f` is still read after the
        // closing, so the caller has to pass one that does not live in the dialog; BarisUnitTL
        // passes a local copy.
        BukaFileKpr tutupLaluBuka = [lapis, buka](const ProsesKpr &f) {
            if (lapis)
                lapis->tutup();
            if (buka)
                buka(f);
        };
        return new DialogTindakLanjut(sesi, terisi, std::move(tutupLaluBuka), lapis);
    };
    QCoro::Task<std::optional<QVariant>> tugas = tampilDialog(konteks, std::move(bangun), true);
    co_await std::move(tugas);
}

// ---------------------------------------------------------------------------------------------
// BarisUnitTL

BarisUnitTL::BarisUnitTL(UserSession sesi, ProsesKpr file, GrupTL grup, BukaFileKpr buka, QWidget *parent)
    : QWidget(parent)
    , _sesi(std::move(sesi))
    , _file(std::move(file))
    , _grup(grup)
    , _bukaFile(std::move(buka))
{
    setObjectName(QStringLiteral("tl.baris"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(14, 8, 6, 8);
    h->setSpacing(6);

    auto *kiri = new QVBoxLayout;
    kiri->setSpacing(2);
    // Left empty here: _segarkan puts the text together, as its colour depends on the tick.
    _nama = new TeksTema({}, GayaTeksTema::dengan(14, 600), this);
    _nama->setObjectName(QStringLiteral("tl.baris.nama"));
    kiri->addWidget(_nama);
    _ket = new TeksTema(keteranganUnit(_file), GayaTeksTema::dengan(12.5, 400, &Tok::teksRedup), this);
    _ket->setObjectName(QStringLiteral("tl.baris.keterangan"));
    kiri->addWidget(_ket);

    auto *isiAlasan = wadah();
    auto *ha = new QHBoxLayout(isiAlasan);
    ha->setContentsMargins(0, 2, 0, 0);
    ha->setSpacing(6);
    ha->addWidget(new IkonKecil(QStringLiteral("check_circle"), &Tok::sukses, 15, isiAlasan), 0, Qt::AlignTop);
    _alasan = new TeksTema({}, GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder, 2), isiAlasan);
    _alasan->setObjectName(QStringLiteral("tl.baris.alasan"));
    ha->addWidget(_alasan, 1);
    // The wrapper lets the line with the reason appear and disappear with the tick, animated or at
    // once.
    _barisAlasan = new MunculAnak(isiAlasan, this);
    kiri->addWidget(_barisAlasan);
    h->addLayout(kiri, 1);

    _buka = new Tombol(
        QStringLiteral("Buka"),
        [this] {
            // A copy: opening may close the dialog that holds this row.
            const BukaFileKpr bukaFile = _bukaFile;
            const ProsesKpr f = _file;
            if (bukaFile)
                bukaFile(f);
        },
        this,
        [] {
            // The style is made by a lambda called on the spot, so that the text button's defaults
            // can be changed within the argument list.
            GayaTombol g = GayaTombol::teksSaja();
            g.tinggi = 34;
            g.padding = 10;
            g.ukuranTeks = 13;
            return g;
        }());
    _buka->setObjectName(QStringLiteral("tl.baris.buka"));
    h->addWidget(_buka, 0, Qt::AlignVCenter);

    QPointer<BarisUnitTL> hidup(this);
    // The value the check box reports is ignored: whether a click ticks or unticks is decided by
    // the store in tekanCentang. The task is dropped, and the coroutine runs on without it.
    _kotak = new KotakCentang(
        [hidup](bool) {
            if (hidup) {
                QCoro::Task<void> t = hidup->tekanCentang();
                Q_UNUSED(t);
            }
        },
        this, GayaCentang::tandaCek());
    _kotak->setObjectName(QStringLiteral("tl.baris.centang"));
    h->addWidget(_kotak, 0, Qt::AlignVCenter);

    // The first fill comes without animation; later changes of the store arrive through the
    // notifier with it. The notifier lives in _pantau and ends with the row, so its `this` stays
    // valid.
    _segarkan(false);
    _pantau = TindakLanjutStore::revisi.addNotifier([this] { _segarkan(true); });
}

QString BarisUnitTL::teksNama() const
{
    return _nama->teks();
}

QString BarisUnitTL::teksKeterangan() const
{
    return _ket->teks();
}

QString BarisUnitTL::teksCentang() const
{
    // Goes by _dicek and not by the label, which keeps its old text after the tick is taken back.
    return _dicek ? _alasan->teks() : QString();
}

void BarisUnitTL::_segarkan(bool animasi)
{
    // Reads today's note for this file and group and sets every part of the row that depends on
    // it. _dicek is a copy of that answer and is set nowhere else in the row's methods.
    const std::optional<CatatanTL> c = TindakLanjutStore::hariIni(_file.kunci(), idGrupTL(_grup));
    _dicek = c.has_value();
    // The name is one label in pieces: the customer in the normal or, once ticked, the quieter
    // colour, then " · " and the bank in a lighter weight. A file without a bank has just the
    // first piece.
    QList<BagianTeks> nama{
        {_file.konsumen(), _dicek ? WarnaTema(&Tok::teksSekunder) : WarnaTema(&Tok::teks), std::nullopt}};
    if (!_file.bank().isEmpty())
        nama.append({QStringLiteral(" · ") + _file.bank(), &Tok::teksRedup, 400});
    _nama->setBagian(nama);
    GayaTeksTema gk = _ket->gaya();
    // The warning colour is for a late file that has no tick today; the tick brings the muted
    // colour back.
    gk.warna = _file.status() == StatusKpr::telat && !_dicek ? WarnaTema(&Tok::peringatan) : WarnaTema(&Tok::teksRedup);
    _ket->setGaya(gk);
    // Without a note the old text is left standing, so that the line still has its words while it
    // disappears.
    if (c) {
        QString teks = c->alasan;
        // The author is added only when the note is not the current user's own.
        if (c->bukanMilik(_sesi))
            teks += QStringLiteral(" · oleh ") + judulNama(c->oleh);
        _alasan->setTeks(teks);
        _barisAlasan->perbarui();
    }
    // A row that is not on screen takes the new state at once.
    _barisAlasan->setTampil(_dicek, animasi && isVisible());
    static_cast<KotakCentang *>(_kotak)->setDicentang(_dicek, animasi && isVisible());
    _kotak->setToolTip(_dicek ? QStringLiteral("Batalkan centang hari ini")
                              : QStringLiteral("Sudah dicek (isi alasan)"));
}

QCoro::Task<void> BarisUnitTL::tekanCentang()
{
    // While the reason dialog of this row is open, a further click does nothing, so no second
    // dialog opens on top.
    if (_bertanya)
        co_return;
    QPointer<BarisUnitTL> hidup(this);
    // Copies, because a change of the store can make the list drop this row while the coroutine is
    // still waiting.
    const UserSession sesi = _sesi;
    const QString kunci = _file.kunci();
    const QString grup = idGrupTL(_grup);
    if (TindakLanjutStore::hariIni(kunci, grup)) {
        // Whoever ticked it: the cancel takes it back for everyone, without asking.
        QCoro::Task<void> batal = TindakLanjutStore::batal(sesi, kunci, grup);
        co_await std::move(batal);
        co_return;
    }
    // Set before the wait and cleared after it. An early return between the two would leave the
    // row deaf to clicks, except when the row itself is gone.
    _bertanya = true;
    QCoro::Task<std::optional<QString>> tanya = tanyaAlasan(this, _file, _grup);
    const std::optional<QString> alasan = co_await std::move(tanya);
    // Checked before _bertanya is written, as the row may have been deleted while the dialog was
    // open.
    if (!hidup)
        co_return;
    _bertanya = false;
    if (!alasan)
        co_return;
    // From here on only local values are used: recording the tick can move this row out of the
    // short list.
    QCoro::Task<void> catat = TindakLanjutStore::catat(sesi, kunci, grup, *alasan);
    co_await std::move(catat);
}

// ---------------------------------------------------------------------------------------------
// DaftarUnitTL

DaftarUnitTL::DaftarUnitTL(UserSession sesi, QList<ProsesKpr> file, GrupTL grup, BukaFileKpr buka, QWidget *parent)
    : QWidget(parent)
    , _sesi(std::move(sesi))
    , _file(std::move(file))
    , _grup(grup)
    , _bukaFile(std::move(buka))
{
    // The list keeps all its files in _file but makes rows only for the first kBarisDaftarTL of
    // them; _susun chooses those anew at each change of the store.
    setObjectName(QStringLiteral("tl.daftar"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    _panel = new KotakLembut(&Tok::isian, 14, this);
    _lapis = new QVBoxLayout(_panel);
    _lapis->setContentsMargins(0, 2, 0, 2);
    _lapis->setSpacing(0);
    v->addWidget(_panel);
    // The text also decides whether there is a button at all: no text for this number of files, no
    // button.
    if (const std::optional<QString> lihat = teksLihatSemuaTL(_file.size())) {
        QPointer<DaftarUnitTL> hidup(this);
        _lihatSemua = new Tombol(
            *lihat,
            [hidup] {
                if (!hidup)
                    return;
                // Hands over all files of the group, not only those with a row here, as a single
                // group.
                QCoro::Task<void> t =
                    bukaTindakLanjut(hidup, {{hidup->_grup, hidup->_file}}, hidup->_bukaFile, hidup->_sesi);
                Q_UNUSED(t);
            },
            this, GayaTombol::teksSaja(), QStringLiteral("list"));
        _lihatSemua->setObjectName(QStringLiteral("tl.daftar.lihatSemua"));
        v->addWidget(_lihatSemua, 0, Qt::AlignLeft);
    }
    v->addStretch(1);
    // Without files the panel is hidden, since it would otherwise show as an empty rounded strip.
    _panel->setVisible(!_file.isEmpty());
    _susun();
    // After the rows' own notifiers: the rows show the new tick before they move.
    _pantau = TindakLanjutStore::revisi.addNotifier([this] { _susun(); });
}

QList<BarisUnitTL *> DaftarUnitTL::baris() const
{
    // The rows are held by QPointer; one that has been deleted is skipped here.
    QList<BarisUnitTL *> hasil;
    for (const QPointer<BarisUnitTL> &b : _baris)
        if (b)
            hasil.append(b);
    return hasil;
}

void DaftarUnitTL::_susun()
{
    // The whole list is sorted first and cut afterwards, so a file from further down can move up.
    // Say four rows show A to D and a tick on A sorts it behind E: then B, C and D keep their
    // rows, E gets a new one and A's row goes.
    const QList<ProsesKpr> urut = urutBelumDulu(_file, _grup).mid(0, kBarisDaftarTL);
    QList<QPointer<BarisUnitTL>> lama = _baris;
    _baris.clear();
    for (const ProsesKpr &f : urut) {
        const QString kunci = f.kunci();
        // Rows are matched by the file's key and used again, so that a row keeps its running
        // animation and its open question. Building it anew would lose both.
        auto it = std::find_if(lama.begin(), lama.end(),
                               [&](const QPointer<BarisUnitTL> &b) { return b && b->file().kunci() == kunci; });
        if (it != lama.end()) {
            _baris.append(*it);
            // Taken out of the old list, so that no row is used twice and only the rows no longer
            // needed remain in it.
            lama.erase(it);
        } else {
            _baris.append(new BarisUnitTL(_sesi, f, _grup, _bukaFile, _panel));
        }
    }
    // Rows that left the first four go after the current event (one may be running its tick).
    for (const QPointer<BarisUnitTL> &b : std::as_const(lama))
        if (b) {
            b->hide();
            b->deleteLater();
        }
    for (QWidget *g : std::as_const(_garis))
        g->deleteLater();
    // The dividers are made anew each time, as their number and places follow the rows.
    _garis.clear();
    // Deletes only the layout's items; the row widgets belong to the panel and are added again
    // below in the new order.
    while (_lapis->count() > 0)
        delete _lapis->takeAt(0);
    for (qsizetype k = 0; k < _baris.size(); ++k) {
        // A divider stands between two rows, so the first row has none above it.
        if (k > 0) {
            auto *g = new GarisTipis(_panel, 14);
            _garis.append(g);
            _lapis->addWidget(g);
        }
        _lapis->addWidget(_baris[k]);
        _baris[k]->show();
    }
    updateGeometry();
}

// ---------------------------------------------------------------------------------------------
// DialogTindakLanjut

namespace {

QString judulDialog(const QList<KelompokTL> &kelompok)
{
    // A single group gives the dialog its own title. The constructor then leaves out the group
    // headings, which would repeat it.
    return kelompok.size() == 1 ? judulGrupTL(kelompok.first().first) : QStringLiteral("Tindak Lanjut KPR");
}

} // namespace

DialogTindakLanjut::DialogTindakLanjut(UserSession sesi, QList<KelompokTL> kelompok, BukaFileKpr buka,
                                       QPointer<DialogMotion> dialog, QWidget *parent)
    : KerangkaDialog(
          judulDialog(kelompok),
          QStringLiteral("Buka unitnya untuk update tahap, atau centang \"Sudah dicek\" dan tulis alasannya."), nullptr,
          std::move(dialog), parent)
    , _sesi(std::move(sesi))
{
    setObjectName(QStringLiteral("tl.dialog"));
    gulirTipis(this);
    auto *isi = wadah();
    auto *v = new QVBoxLayout(isi);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);

    auto *kemajuan = wadah(isi);
    auto *hk = new QHBoxLayout(kemajuan);
    hk->setContentsMargins(0, 0, 0, 0);
    hk->setSpacing(12);
    _bilah = new BilahProgres(kemajuan);
    _bilah->setObjectName(QStringLiteral("tl.dialog.bilah"));
    hk->addWidget(_bilah, 1, Qt::AlignVCenter);
    // Empty until _segarkan counts at the end of the constructor.
    _kemajuan = new TeksTema({}, GayaTeksTema::dengan(13, 600, &Tok::teksSekunder), kemajuan);
    _kemajuan->setObjectName(QStringLiteral("tl.dialog.kemajuan"));
    hk->addWidget(_kemajuan, 0, Qt::AlignVCenter);
    v->addWidget(kemajuan);

    qsizetype total = 0;
    for (const KelompokTL &k : kelompok)
        total += k.second.size();
    // The search field appears only when the files of all groups together exceed the limit;
    // otherwise _cari is not set here.
    if (total > kBatasCariTL) {
        QPointer<DialogTindakLanjut> hidup(this);
        _cari = new KolomCari(
            QStringLiteral("tl.dialog.cari"), QStringLiteral("Cari konsumen atau blok"),
            [hidup](const QString &t) {
                if (hidup)
                    hidup->setCari(t);
            },
            isi);
        v->addWidget(_cari);
    }

    auto *daftar = wadah(isi);
    auto *vd = new QVBoxLayout(daftar);
    vd->setContentsMargins(0, 0, 0, 0);
    vd->setSpacing(0);
    const bool banyak = kelompok.size() > 1;
    for (const KelompokTL &k : kelompok) {
        Grup g;
        g.grup = k.first;
        g.file = k.second;
        if (banyak) {
            g.kepala = new TeksTema({}, GayaTeksTema::dengan(11.5, 700, &Tok::teksRedup), daftar);
            g.kepala->setObjectName(QStringLiteral("tl.dialog.kepala"));
            g.kepala->setGaya([&] {
                GayaTeksTema s = g.kepala->gaya();
                s.jarak = 0.6;
                return s;
            }());
            // The first heading gets 4 above it, the later ones 18 to part the groups. The test
            // works because a group is appended to _grup only at the end of its turn.
            g.kepala->setContentsMargins(0, _grup.isEmpty() ? 4 : 18, 0, 6);
            vd->addWidget(g.kepala);
        }
        // File, divider and row are added in step, so that one index means the same unit in all
        // three lists. _saring relies on that.
        for (const ProsesKpr &f : std::as_const(g.file)) {
            auto *garis = new GarisTipis(daftar);
            vd->addWidget(garis);
            g.garis.append(garis);
            auto *b = new BarisUnitTL(_sesi, f, g.grup, buka, daftar);
            // Overrides the margins the row set for itself in the short list's panel; here it has
            // no coloured box around it.
            b->layout()->setContentsMargins(2, 8, 0, 8);
            vd->addWidget(b);
            g.baris.append(b);
        }
        _grup.append(std::move(g));
    }
    v->addWidget(daftar);
    setIsi(isi);

    auto *kaki = wadah();
    auto *hf = new QHBoxLayout(kaki);
    hf->setContentsMargins(0, 0, 0, 0);
    hf->setSpacing(14);
    auto *catatan =
        new TeksTema(QStringLiteral("Centang berlaku untuk hari ini; besok unit yang masih tertahan muncul lagi."),
                     GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 2), kaki);
    catatan->setObjectName(QStringLiteral("tl.dialog.catatan"));
    hf->addWidget(catatan, 1, Qt::AlignVCenter);
    QPointer<DialogTindakLanjut> hidup(this);
    _selesai = new Tombol(
        QStringLiteral("Nanti Saja"),
        [hidup] {
            if (hidup && hidup->dialog())
                hidup->dialog()->tutup();
        },
        kaki);
    _selesai->setObjectName(QStringLiteral("tl.dialog.selesai"));
    hf->addWidget(_selesai, 0, Qt::AlignVCenter);
    setKaki(kaki);

    // Both are called once by hand: _saring settles which dividers show, and _segarkan fills the
    // headings, the bar and the count, which are still empty.
    _saring();
    _segarkan();
    _pantau = TindakLanjutStore::revisi.addNotifier([this] { _segarkan(); });
}

QString DialogTindakLanjut::teksKemajuan() const
{
    return _kemajuan->teks();
}

void DialogTindakLanjut::setCari(const QString &teks)
{
    // The words are compared, not the raw text: a space typed at the end gives the same words and
    // filters nothing again.
    const QStringList kata = kataCariTL(teks.trimmed());
    if (kata == _kata)
        return;
    _kata = kata;
    _saring();
}

QStringList DialogTindakLanjut::kepala() const
{
    // Empty for a dialog with a single group, which has no headings.
    QStringList hasil;
    for (const Grup &g : _grup)
        if (g.kepala)
            hasil << g.kepala->teks();
    return hasil;
}

QList<BarisUnitTL *> DialogTindakLanjut::barisTampil() const
{
    // isHidden tells what the filter has set on the row itself. isVisible would also be false for
    // every row while the dialog is not on screen.
    QList<BarisUnitTL *> hasil;
    for (const Grup &g : _grup)
        for (BarisUnitTL *b : g.baris)
            if (!b->isHidden())
                hasil.append(b);
    return hasil;
}

void DialogTindakLanjut::_segarkan()
{
    // Counts all files of each group, not the rows the search leaves visible, so a search does not
    // move the progress.
    QList<KelompokTL> kelompok;
    for (const Grup &g : std::as_const(_grup)) {
        kelompok.append({g.grup, g.file});
        if (g.kepala) {
            const HitungTL h = hitungTL({{g.grup, g.file}});
            g.kepala->setTeks(teksKepalaGrupTL(g.grup, h.sudah(), h.total));
        }
    }
    const HitungTL h = hitungTL(kelompok);
    _bilah->setNilai(h.fraksi());
    // With every file done, the bar turns to the success colour and the button's label changes;
    // the button closes the dialog in both cases.
    _bilah->setWarna(h.selesai() ? WarnaTema(&Tok::sukses) : WarnaTema(&Tok::aksen));
    _kemajuan->setTeks(teksKemajuanTL(h.sudah(), h.total));
    _selesai->setLabel(h.selesai() ? QStringLiteral("Selesai") : QStringLiteral("Nanti Saja"));
}

void DialogTindakLanjut::_saring()
{
    for (Grup &g : _grup) {
        // A divider shows only when its row matches and a matching row stands above it in the same
        // group. If rows 2 and 3 of three match, the divider of row 2 is hidden and that of row 3
        // shown, so no group begins with a line.
        bool adaSebelum = false;
        for (qsizetype k = 0; k < g.baris.size(); ++k) {
            const bool cocok = cocokCariTL(g.file[k], _kata);
            g.baris[k]->setVisible(cocok);
            g.garis[k]->setVisible(cocok && adaSebelum);
            adaSebelum = adaSebelum || cocok;
        }
    }
    // The body's height changes with the number of visible rows, so the frame is laid out again.
    tataUlang();
}

} // namespace lotwise
