// The facility checklist of one unit.
#include "screens/teknik/fasilitas_unit.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

#include "services/galat.h"
#include "services/kavera_api.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/dua_pilihan.h"
#include "widgets/form_parts.h"
#include "widgets/kotak_field.h"
#include "widgets/lapisan_muat.h"
#include "widgets/permukaan.h"
#include "widgets/saklar.h"

namespace lotwise {

namespace {

// The gap between cards, used both across and down. At the 760 threshold each of the two columns
// is (760 - 14) / 2 = 373 wide.
constexpr int kJarakKartu = 14;
constexpr int kLebarDuaKolom = 760;

QString ikonJenis(JenisFasilitas j)
{
    switch (j) {
    case JenisFasilitas::saluran:
        return QStringLiteral("water_damage");
    case JenisFasilitas::kwh:
        return QStringLiteral("bolt");
    case JenisFasilitas::air:
        return QStringLiteral("water_drop");
    case JenisFasilitas::jalan:
        // Leaves the switch for the return below, which also covers a value outside the enum, so
        // the function has a result on each path.
        break;
    }
    return QStringLiteral("add_road");
}

// Joins kind and part into one key, so that the "nomor" editors of two kinds stay separate in the
// panel's cache.
QString kunciKontrol(JenisFasilitas j, const QString &bagian)
{
    return fasilitas::kode(j) + u'/' + bagian;
}

GayaTeksTema gayaTeks(qreal ukuran, int bobot, WarnaTema warna, int barisMaks = 1)
{
    GayaTeksTema g;
    g.ukuran = ukuran;
    g.bobot = bobot;
    g.warna = warna;
    g.barisMaks = barisMaks;
    return g;
}

// The colour of a stage on the narrow card.
QColor warnaTahap(TahapFasilitas t, const Tok &tok)
{
    switch (t) {
    case TahapFasilitas::selesai:
        return tok.sukses;
    case TahapFasilitas::proses:
        return tok.peringatan;
    case TahapFasilitas::belum:
        break;
    }
    return tok.teksRedup;
}

// A check box with its title; a tap anywhere on the line toggles it.
class BarisCentang final : public KontrolKlik {
public:
    BarisCentang(QString judul, std::function<void(bool)> ubah, QWidget *parent)
        : KontrolKlik(parent)
        , _judul(std::move(judul))
        , _ubah(std::move(ubah))
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
    }
    bool centang() const { return _centang; }
    // Only stores and repaints, and doesn't call the callback, so a refresh can set the box
    // without being taken for a tap.
    void setCentang(bool c)
    {
        _centang = c;
        update();
    }
    void setAktif(bool a)
    {
        _aktif = a;
        setCursor(a ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(Tema::aktif().fontPx(14, 500));
        // The 40 is the 32 px before the title plus 8 px to spare. The minimum below is smaller,
        // and the title is then elided.
        return {int(std::ceil(fm.horizontalAdvance(_judul))) + 40, 36};
    }
    QSize minimumSizeHint() const override { return {120, 36}; }

protected:
    bool bolehTekan() const override { return _aktif; }
    void diklik() override
    {
        if (_aktif && _ubah) {
            // The copy keeps the function alive while it runs, even if the call ends up destroying
            // or changing this control.
            const std::function<void(bool)> ubah = _ubah;
            // Reports the wanted state and leaves the box as it is. The tick changes when the
            // owner accepts the value and calls setCentang(), so a refused change never shows.
            ubah(!_centang);
        }
    }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal op = _aktif ? 1.0 : 0.5;
        const QRectF kotak(2, height() / 2.0 - 10, 20, 20);
        if (_centang) {
            p.setPen(Qt::NoPen);
            p.setBrush(alfa(t.aksen, op));
            p.drawRoundedRect(kotak, 5, 5);
            QPen pena(alfa(t.diAtasAksen, op), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            p.setPen(pena);
            QPainterPath centang;
            centang.moveTo(kotak.left() + 5, kotak.center().y());
            centang.lineTo(kotak.left() + 8.6, kotak.bottom() - 5.5);
            centang.lineTo(kotak.right() - 4.5, kotak.top() + 6);
            p.setBrush(Qt::NoBrush);
            p.drawPath(centang);
        } else {
            p.setPen(QPen(alfa(t.teksRedup, op), 1.6));
            p.setBrush(Qt::NoBrush);
            // The inset is half the 1.6 px pen, which keeps the stroke inside the same 20 px
            // square that the ticked box fills.
            p.drawRoundedRect(kotak.adjusted(0.8, 0.8, -0.8, -0.8), 5, 5);
        }
        p.setPen(alfa(t.teks, op));
        p.setFont(Tema::aktif().fontPx(14, 500));
        const QRectF r(32, 0, width() - 32, height());
        p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   p.fontMetrics().elidedText(_judul, Qt::ElideRight, int(r.width())));
    }

private:
    QString _judul;
    std::function<void(bool)> _ubah;
    bool _centang = false;
    bool _aktif = true;
};

// The painted box of a text field around the panel's own editor.
class KotakTeks final : public QWidget {
public:
    KotakTeks(QString ikon, QString label, QWidget *parent)
        : QWidget(parent)
        , _ikon(std::move(ikon))
        , _label(std::move(label))
    {
        // Repaints the box when the pointer enters or leaves, which keeps the hover look read by
        // paintEvent() current.
        setAttribute(Qt::WA_Hover);
        setFixedHeight(kTinggiKotakField);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::IBeamCursor);
    }
    // Takes the editor into the box (it stays owned by whoever keeps it alive longest: the box
    // becomes its parent).
    void pasang(QLineEdit *e)
    {
        _edit = e;
        // Changing the parent hides a widget, so the editor has to be shown again on the next
        // line.
        e->setParent(this);
        e->show();
        _gaya();
        // The box is the connection's context, so the connection ends with it and no theme change
        // reaches a destroyed box.
        QObject::connect(&Tema::aktif(), &Tema::berubah, this, [this] { _gaya(); });
        _tata();
    }
    QLineEdit *edit() const { return _edit; }
    QSize sizeHint() const override { return {240, kTinggiKotakField}; }
    QSize minimumSizeHint() const override { return {120, kTinggiKotakField}; }

protected:
    void resizeEvent(QResizeEvent *) override { _tata(); }
    void mousePressEvent(QMouseEvent *e) override
    {
        // The editor covers only a strip of the box; a press on the icon, label or padding lands
        // here and is turned into focus for it.
        if (_edit && _edit->isEnabled())
            _edit->setFocus(Qt::MouseFocusReason);
        QWidget::mousePressEvent(e);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const bool aktif = _edit && _edit->isEnabled();
        lukisKotakField(p, this, _ikon, _label, aktif, underMouse(), _edit && _edit->hasFocus(), false);
    }

private:
    void _gaya()
    {
        if (!_edit)
            return;
        // The editor is a real child widget that doesn't take its look from the box's painting, so
        // font and text colour are set on it here and again at each theme change.
        _edit->setFont(Tema::aktif().fontPx(14.5));
        warnaiEditor(_edit, Tema::aktif().data().tok.teks);
        update();
    }
    void _tata()
    {
        // The strip lies 25 px down, under the painted label. The width stops at 0, so a very
        // narrow box never yields a negative size.
        if (_edit)
            _edit->setGeometry(kMulaiTeksKotakField, 25, std::max(0, width() - kMulaiTeksKotakField - 14), 24);
    }
    QString _ikon;
    QString _label;
    QPointer<QLineEdit> _edit;
};

// The head of a wide card: icon, label and, when present, the stage pill.
class KepalaLebar final : public QWidget {
public:
    KepalaLebar(JenisFasilitas jenis, QWidget *parent)
        : QWidget(parent)
        , _jenis(jenis)
    {
        setFixedHeight(30);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void setKeadaan(bool ada, TahapFasilitas tahap)
    {
        _ada = ada;
        _tahap = tahap;
        update();
    }
    // An absent facility has no pill. A present one reads "Proses" for any stage other than
    // finished, so `belum` isn't shown separately here.
    QString teksPil() const
    {
        if (!_ada)
            return QString();
        return _tahap == TahapFasilitas::selesai ? QStringLiteral("Selesai") : QStringLiteral("Proses");
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        lukisIkonMaterial(p, QRectF(0, height() / 2.0 - 11, 22, 22), ikonJenis(_jenis),
                          _ada ? t.aksenTeks : t.teksRedup, 22);
        // The label's right limit: the whole width, or 8 px before the pill. At 300 wide with a 70
        // px pill the limit is 222, which leaves the label 190 px after its start at 32.
        qreal kanan = width();
        const QString pil = teksPil();
        if (!pil.isEmpty()) {
            const QColor w = _tahap == TahapFasilitas::selesai ? t.sukses : t.peringatan;
            const QFont f = Tema::aktif().fontPx(12, 600);
            // The 20 px are the padding, 10 on each side of the text.
            const qreal lebar = QFontMetricsF(f).horizontalAdvance(pil) + 20;
            const QRectF r(width() - lebar, height() / 2.0 - 12, lebar, 24);
            p.setPen(Qt::NoPen);
            p.setBrush(alfa(w, 0.12));
            p.drawRoundedRect(r, 12, 12);
            p.setPen(w);
            p.setFont(f);
            p.drawText(r, Qt::AlignCenter, pil);
            kanan = r.left() - 8;
        }
        p.setPen(t.teks);
        p.setFont(Tema::aktif().fontPx(15, 700));
        const QRectF rl(32, 0, std::max<qreal>(0, kanan - 32), height());
        p.drawText(rl, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   p.fontMetrics().elidedText(fasilitas::label(_jenis), Qt::ElideRight, int(rl.width())));
    }

private:
    JenisFasilitas _jenis;
    bool _ada = false;
    TahapFasilitas _tahap = TahapFasilitas::belum;
};

// The head of a narrow card: the stage tile, the label over its status line; a tap toggles the
// facility while the card is editable.
class KepalaSempit final : public KontrolKlik {
public:
    KepalaSempit(JenisFasilitas jenis, std::function<void()> ketuk, QWidget *parent)
        : KontrolKlik(parent)
        , _jenis(jenis)
        , _ketuk(std::move(ketuk))
    {
        setObjectName(QStringLiteral("kepala"));
        setFixedHeight(48);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void setKeadaan(bool ada, TahapFasilitas tahap, QString status, bool aktif)
    {
        _ada = ada;
        _tahap = tahap;
        _status = std::move(status);
        // Also kept as a dynamic property, so the painted status can be read through QObject
        // without knowing this class, which is local to this file.
        setProperty("status", _status);
        _aktif = aktif;
        // The cursor follows the same flag as bolehTekan(), so a locked card doesn't look
        // tappable.
        setCursor(aktif ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
    const QString &status() const { return _status; }

protected:
    bool bolehTekan() const override { return _aktif; }
    void diklik() override
    {
        if (_aktif && _ketuk) {
            // Copied for the same reason as in BarisCentang: the tap leads to a refresh of the
            // card that holds this head.
            const std::function<void()> k = _ketuk;
            k();
        }
    }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // An absent facility takes the colour of `belum` whatever stage is passed along with it.
        const QColor w = warnaTahap(_ada ? _tahap : TahapFasilitas::belum, t);
        const QRectF ubin(0, height() / 2.0 - 20, 40, 40);
        p.setPen(Qt::NoPen);
        p.setBrush(_ada ? alfa(w, 0.13) : t.isian);
        p.drawRoundedRect(ubin, 12, 12);
        lukisIkonMaterial(p, ubin.adjusted(9, 9, -9, -9), ikonJenis(_jenis), _ada ? w : t.teksRedup, 22);
        // The text column starts after the 40 px tile and a 12 px gap; label and status share its
        // height in two halves.
        const QRectF r(52, 4, std::max(0, width() - 52), height() - 8);
        p.setPen(t.teks);
        p.setFont(Tema::aktif().fontPx(15, 700));
        p.drawText(QRectF(r.left(), r.top(), r.width(), r.height() / 2), Qt::AlignLeft | Qt::AlignBottom,
                   fasilitas::label(_jenis));
        p.setPen(_ada ? w : t.teksRedup);
        p.setFont(Tema::aktif().fontPx(12.5, 500));
        p.drawText(QRectF(r.left(), r.center().y() + 2, r.width(), r.height() / 2 - 2),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   p.fontMetrics().elidedText(_status, Qt::ElideRight, int(r.width())));
    }

private:
    JenisFasilitas _jenis;
    std::function<void()> _ketuk;
    bool _ada = false;
    TahapFasilitas _tahap = TahapFasilitas::belum;
    QString _status;
    bool _aktif = false;
};

// The box of the narrow panel's message: the danger colour at 8 %.
class KotakBahaya final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        lukisPermukaan(p, QRectF(rect()), alfa(Tok::aktif().bahaya, 0.08), 12);
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// TanggalFasilitas

TanggalFasilitas::TanggalFasilitas(QString label, std::optional<QDate> nilai, bool aktif,
                                   std::function<void(const QDate &)> pilih, QWidget *parent)
    : KontrolKlik(parent)
    , _label(std::move(label))
    , _nilai(nilai)
    , _aktif(aktif)
    , _pilih(std::move(pilih))
{
    // Hover is needed for the blended fill in paintEvent(). The date shown comes from outside:
    // picking one calls the callback, and the field changes only when setNilai() brings the value
    // back.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(aktif ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TanggalFasilitas::setNilai(std::optional<QDate> nilai)
{
    // An invalid date is treated as no date, so the field shows "Pilih tanggal" and the picker
    // opens on today.
    if (nilai && !nilai->isValid())
        nilai.reset();
    _nilai = nilai;
    update();
}

void TanggalFasilitas::setAktif(bool aktif)
{
    _aktif = aktif;
    setCursor(aktif ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

// Opens the date picker and passes the choice to the callback. The field may be destroyed while
// the dialog is open, so nothing of it is read after the wait until the guarded pointer has been
// checked.
QCoro::Task<void> TanggalFasilitas::buka()
{
    if (!_aktif)
        co_return;
    QPointer<TanggalFasilitas> hidup(this);
    QString judul = _label;
    // The star marks a required field and doesn't belong in the dialog's title: "Tanggal selesai
    // *" becomes "Tanggal selesai".
    if (judul.endsWith(QStringLiteral(" *")))
        judul.chop(2);
    // Starts on the current value, or on today when there is none, and offers 1 January 2000 to 1
    // January 2100.
    QCoro::Task<std::optional<QDate>> t =
        dialogTanggal(this, judul, _nilai.value_or(QDate::currentDate()), QDate(2000, 1, 1), QDate(2100, 1, 1));
    const std::optional<QDate> hasil = co_await std::move(t);
    // No result means that no date was chosen, and the old value then stays without a call.
    if (!hidup || !hasil || !hidup->_pilih)
        co_return;
    // The action may rebuild the card holding this field: keep a copy.
    const std::function<void(const QDate &)> pilih = hidup->_pilih;
    pilih(*hasil);
}

QSize TanggalFasilitas::sizeHint() const
{
    // The width class is looked up at each call, so the height can follow a change between narrow
    // and wide without rebuilding the field.
    return {220, Layar::sempit(this) ? 50 : kTinggiKotakField};
}

QSize TanggalFasilitas::minimumSizeHint() const
{
    return {140, Layar::sempit(this) ? 50 : kTinggiKotakField};
}

void TanggalFasilitas::diklik()
{
    if (_aktif)
        buka();
}

void TanggalFasilitas::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool sempit = Layar::sempit(this);
    const qreal op = _aktif ? 1.0 : 0.55;
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    // Hovering blends halfway to the stronger fill, but only while the field can be changed.
    p.setBrush(_aktif && hover() ? campur(t.isian, t.isianKuat, 0.5) : t.isian);
    p.drawRoundedRect(r, 12, 12);
    const qreal ikon = sempit ? 18 : 19;
    lukisIkonMaterial(p, QRectF(14, r.center().y() - ikon / 2, ikon, ikon), QStringLiteral("calendar_today"),
                      alfa(t.teksRedup, op), ikon);
    // The text starts after margin, icon and gap: 14 + 19 + 11 = 44 on a wide screen, and 43 with
    // the 18 px icon of the narrow one.
    const qreal x = 14 + ikon + 11;
    const QRectF atas(x, sempit ? 6 : 8, width() - x - 12, sempit ? 16 : 18);
    p.setPen(alfa(t.teksSekunder, op));
    p.setFont(Tema::aktif().fontPx(sempit ? 11 : 11.5, 500));
    p.drawText(atas, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               p.fontMetrics().elidedText(_label, Qt::ElideRight, int(atas.width())));
    // The value takes the height the label line leaves, less the same margin below as the label
    // has above.
    const QRectF bawah(x, atas.bottom() + 1, atas.width(), height() - atas.bottom() - (sempit ? 6 : 8));
    p.setFont(Tema::aktif().fontPx(sempit ? 13.5 : 14.5, 500));
    if (_nilai) {
        p.setPen(alfa(t.teks, op));
        p.drawText(bawah, Qt::AlignLeft | Qt::AlignVCenter, dmy(*_nilai));
    } else {
        p.setPen(alfa(t.teksRedup, op));
        p.drawText(bawah, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Pilih tanggal"));
    }
}

// ---------------------------------------------------------------------------------------------
// One facility card (wide or narrow)

class PanelFasilitas::KartuFasilitas final : public QWidget {
public:
    // Builds the controls once, for one kind and one layout; members of the other layout stay
    // null, which is what segarkan() tests for. No control changes the entry itself: each calls
    // the panel's ubah(), which checks, stores and then refreshes the cards, so the new value
    // comes back through segarkan().
    KartuFasilitas(PanelFasilitas *panel, JenisFasilitas jenis, bool hp, QWidget *parent)
        : QWidget(parent)
        , _panel(panel)
        , _jenis(jenis)
        , _hp(hp)
    {
        setObjectName(QStringLiteral("fasilitas.") + fasilitas::kode(jenis));
        // With Maximum the size hint is the upper limit, so a layout doesn't stretch a short card
        // to fill spare height.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(16, 14, 16, 16);
        v->setSpacing(10);
        const QPointer<PanelFasilitas> pp(panel);
        const JenisFasilitas j = jenis;
        // The one way from a control to the entry. It holds the panel by guarded pointer and the
        // kind by value, so it doesn't depend on the card still being there.
        const auto ubah = [pp, j](std::function<void(IsianFasilitas &)> f) {
            if (pp)
                pp->ubah(j, f);
        };

        if (hp) {
            auto *h = new QHBoxLayout;
            h->setSpacing(10);
            _kepalaSempit = new KepalaSempit(
                jenis,
                [ubah, pp, j] {
                    if (pp)
                        ubah([ada = !pp->isi(j).ada](IsianFasilitas &e) { e.ada = ada; });
                },
                this);
            h->addWidget(_kepalaSempit, 1);
            // The switch is given a reader instead of a value: it asks the panel for the entry's
            // state, which is why segarkan() only has to tell it to refresh.
            _saklarAda = new Saklar([pp, j] { return pp && pp->isi(j).ada; },
                                    [ubah](bool b) { ubah([b](IsianFasilitas &e) { e.ada = b; }); }, this);
            _saklarAda->setObjectName(QStringLiteral("ada"));
            h->addWidget(_saklarAda, 0, Qt::AlignVCenter);
            v->addLayout(h);
        } else {
            _kepalaLebar = new KepalaLebar(jenis, this);
            v->addWidget(_kepalaLebar);
            _keterangan = new TeksTema(QString(), gayaTeks(13, 400, &Tok::teksRedup, 0), this);
            _keterangan->setObjectName(QStringLiteral("keterangan"));
            v->addWidget(_keterangan);
            _centangAda = new BarisCentang(
                fasilitas::teksAda(jenis), [ubah](bool b) { ubah([b](IsianFasilitas &e) { e.ada = b; }); }, this);
            // The same object name as the narrow layout's switch, so the control is found as "ada"
            // in either layout.
            _centangAda->setObjectName(QStringLiteral("ada"));
            v->addWidget(_centangAda);
        }

        _badan = new QWidget(this);
        auto *b = new QVBoxLayout(_badan);
        b->setContentsMargins(0, hp ? 4 : 0, 0, 0);
        b->setSpacing(10);
        // Only water has a choice of source. The wide card offers it as two chips, the narrow one
        // as a two-way control, and both write the same `sumur` flag.
        if (jenis == JenisFasilitas::air) {
            if (hp) {
                _dua = new DuaPilihan(QStringLiteral("PDAM"), QStringLiteral("Sumur bor"), false, {}, _badan);
                _dua->setObjectName(QStringLiteral("sumber"));
                b->addWidget(_dua);
            } else {
                auto *chips = new QHBoxLayout;
                chips->setSpacing(8);
                _chipPdam = new ChipPil(
                    QStringLiteral("PDAM"), true,
                    [ubah, pp, j] {
                        if (pp && pp->bisaDiubah(j))
                            ubah([](IsianFasilitas &e) { e.sumur = false; });
                    },
                    std::nullopt, {}, false, _badan);
                _chipSumur = new ChipPil(
                    QStringLiteral("Sumur bor"), false,
                    [ubah, pp, j] {
                        // Checked here as well as in ubah(), so a tap on a locked card ends before
                        // a change is built.
                        if (pp && pp->bisaDiubah(j))
                            ubah([](IsianFasilitas &e) { e.sumur = true; });
                    },
                    std::nullopt, {}, false, _badan);
                _chipPdam->setObjectName(QStringLiteral("pdam"));
                _chipSumur->setObjectName(QStringLiteral("sumur"));
                chips->addWidget(_chipPdam);
                chips->addWidget(_chipSumur);
                chips->addStretch(1);
                b->addLayout(chips);
            }
        }
        // Each kind has one text: electricity and water use `nomor`, drain and road use `ukuran`.
        // The other box stays null.
        if (jenis == JenisFasilitas::kwh || jenis == JenisFasilitas::air) {
            _kotakNomor = new KotakTeks(QStringLiteral("sell"),
                                        jenis == JenisFasilitas::kwh ? QStringLiteral("ID pelanggan KWH *")
                                                                     : QStringLiteral("Nomor ID PDAM *"),
                                        _badan);
            // The editor belongs to the panel's cache and is only placed here, so _muat() can fill
            // it without knowing about the card.
            _kotakNomor->pasang(panel->_ctl(jenis, QStringLiteral("nomor")));
            // Only a hint to on-screen keyboards; it doesn't filter what is typed or pasted.
            if (hp)
                _kotakNomor->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
            b->addWidget(_kotakNomor);
        } else {
            const bool saluran = jenis == JenisFasilitas::saluran;
            _kotakUkuran = new KotakTeks(
                QStringLiteral("straighten"),
                saluran ? QStringLiteral("Ukuran saluran *") : QStringLiteral("Ukuran / lebar jalan *"), _badan);
            QLineEdit *e = panel->_ctl(jenis, QStringLiteral("ukuran"));
            e->setPlaceholderText(saluran ? QStringLiteral("mis. U-Ditch 40 × 40 cm")
                                          : QStringLiteral("mis. lebar 6 m, paving"));
            _kotakUkuran->pasang(e);
            b->addWidget(_kotakUkuran);
        }
        _tglAju = new TanggalFasilitas(
            hp ? QStringLiteral("Diajukan / dipasang *") : QStringLiteral("Tanggal pengajuan / pemasangan *"),
            std::nullopt, true, [ubah](const QDate &d) { ubah([d](IsianFasilitas &e) { e.tanggalAju = d; }); }, _badan);
        _tglAju->setObjectName(QStringLiteral("tanggalAju"));
        b->addWidget(_tglAju);
        const auto setSelesai = [ubah](bool s) {
            ubah([s](IsianFasilitas &e) {
                e.selesai = s;
                // Ticking "finished" fills in today only when no date is there yet. Unticking
                // leaves the date in the entry, so ticking again brings the earlier date back.
                if (s && !e.tanggalSelesai)
                    e.tanggalSelesai = QDate::currentDate();
            });
        };
        if (hp) {
            auto *h = new QHBoxLayout;
            h->addWidget(new TeksTema(QStringLiteral("Sudah selesai"), gayaTeks(14, 500, &Tok::teks), _badan), 1);
            _saklarSelesai = new Saklar([pp, j] { return pp && pp->isi(j).selesai; }, setSelesai, _badan);
            _saklarSelesai->setObjectName(QStringLiteral("selesai"));
            h->addWidget(_saklarSelesai);
            b->addLayout(h);
        } else {
            _centangSelesai = new BarisCentang(QStringLiteral("Sudah selesai"), setSelesai, _badan);
            _centangSelesai->setObjectName(QStringLiteral("selesai"));
            b->addWidget(_centangSelesai);
        }
        _tglSelesai = new TanggalFasilitas(
            QStringLiteral("Tanggal selesai *"), std::nullopt, true,
            [ubah](const QDate &d) { ubah([d](IsianFasilitas &e) { e.tanggalSelesai = d; }); }, _badan);
        _tglSelesai->setObjectName(QStringLiteral("tanggalSelesai"));
        b->addWidget(_tglSelesai);
        v->addWidget(_badan);

        // Every keystroke goes to the entry; the text itself stays as typed.
        for (QLineEdit *e :
             {_kotakNomor ? _kotakNomor->edit() : nullptr, _kotakUkuran ? _kotakUkuran->edit() : nullptr}) {
            // Only one of the two boxes exists on a card, so one turn of the loop is skipped here.
            if (!e)
                continue;
            const bool nomor = _kotakNomor && e == _kotakNomor->edit();
            // textEdited fires for user input only. The setText() calls in _muat() don't trigger
            // it, so loading data is never taken for a change.
            QObject::connect(e, &QLineEdit::textEdited, this, [ubah, nomor](const QString &teks) {
                // The conditional yields a reference to one of two fields, so a single handler
                // serves both boxes.
                ubah([nomor, teks](IsianFasilitas &x) { (nomor ? x.nomor : x.ukuran) = teks; });
            });
        }
        // A first callback only: segarkan() replaces it, or empties it while the kind is locked.
        if (_dua)
            _dua->setUbah([ubah](bool s) { ubah([s](IsianFasilitas &e) { e.sumur = s; }); });
    }

    JenisFasilitas jenis() const { return _jenis; }
    KepalaSempit *kepalaSempit() const { return _kepalaSempit; }

    // Brings every control up to the kind's entry and the panel's state.
    void segarkan()
    {
        PanelFasilitas *p = _panel;
        // Works on a copy of the entry, so all controls are set from one and the same state.
        const IsianFasilitas e = p->isi(_jenis);
        const std::optional<DataFasilitas> &dimuat = p->data();
        // There are two separate gaps: the project lacks this kind altogether, or the kind exists
        // but holds no row for this unit. Each has its own text, and either one locks the card.
        const bool adaJenis = dimuat && dimuat->contains(_jenis);
        const bool adaBaris = adaJenis && dimuat->value(_jenis).unit.has_value();
        // Also false while a save is running, so the whole card locks for that time and opens
        // again with the refresh that follows.
        const bool bisa = p->bisaDiubah(_jenis);
        _ada = e.ada;
        const QString label = fasilitas::label(_jenis);

        if (_hp) {
            // The gaps are tested before the stage, because an entry without a row still has a
            // stage that would otherwise be shown as if it came from Kavera.
            QString status;
            if (!adaJenis)
                status = QStringLiteral("Belum ada di proyek ini");
            else if (!adaBaris)
                status = QStringLiteral("Unit tidak ada di data Kavera");
            else if (e.tahap() == TahapFasilitas::selesai)
                status = QStringLiteral("Selesai") +
                         (e.tanggalSelesai ? QStringLiteral(" · ") + dmy(*e.tanggalSelesai) : QString());
            else if (e.tahap() == TahapFasilitas::proses)
                status = QStringLiteral("Proses") +
                         (e.tanggalAju ? QStringLiteral(" sejak ") + dmy(*e.tanggalAju) : QString());
            else
                status = _jenis == JenisFasilitas::saluran || _jenis == JenisFasilitas::jalan
                             ? QStringLiteral("Belum ada")
                             : QStringLiteral("Belum diajukan");
            _kepalaSempit->setKeadaan(e.ada, e.tahap(), status, bisa);
            _saklarAda->setEnabled(bisa);
            _saklarAda->segarkan();
        } else {
            _kepalaLebar->setKeadaan(e.ada, e.tahap());
            QString ket;
            if (!adaJenis)
                ket = QStringLiteral("Jenis dokumen ") + label + QStringLiteral(" belum ada di proyek ini (Kavera).");
            else if (!adaBaris)
                ket = QStringLiteral("Unit ini tidak ditemukan di data ") + label + QStringLiteral(" Kavera.");
            _keterangan->setTeks(ket);
            _keterangan->setVisible(!ket.isEmpty());
            // Without a row there is nothing to tick, so the box gives way to the explanation
            // above it.
            _centangAda->setVisible(adaBaris);
            _centangAda->setCentang(e.ada);
            _centangAda->setAktif(bisa);
        }

        // The details need both the tick and a row; unticking folds them away but doesn't clear
        // what was entered.
        _bukaBadan(e.ada && adaBaris);
        if (_dua) {
            _dua->setNilai(e.sumur);
            // The callback follows the lock: while the kind can't be changed it is empty, so a tap
            // has nothing to run.
            if (bisa)
                _dua->setUbah([pp = QPointer<PanelFasilitas>(p), j = _jenis](bool s) {
                    if (pp)
                        pp->ubah(j, [s](IsianFasilitas &x) { x.sumur = s; });
                });
            else
                _dua->setUbah({});
        }
        if (_chipPdam) {
            _chipPdam->setDipilih(!e.sumur);
            _chipSumur->setDipilih(e.sumur);
            _chipPdam->setEnabled(bisa);
            _chipSumur->setEnabled(bisa);
        }
        if (_kotakNomor) {
            // A borewell has no customer number, so its box is hidden; the number typed earlier
            // stays in the entry. For electricity the box is shown whatever the flag says.
            _kotakNomor->setVisible(_jenis == JenisFasilitas::kwh || !e.sumur);
            // The editor is disabled and the box repainted separately, since the box reads the
            // editor's state only when it paints. The text isn't written back here, which would
            // disturb the cursor during typing.
            _kotakNomor->edit()->setEnabled(bisa);
            _kotakNomor->update();
        }
        if (_kotakUkuran) {
            _kotakUkuran->edit()->setEnabled(bisa);
            _kotakUkuran->update();
        }
        _tglAju->setNilai(e.tanggalAju);
        _tglAju->setAktif(bisa);
        if (_centangSelesai) {
            _centangSelesai->setCentang(e.selesai);
            _centangSelesai->setAktif(bisa);
        }
        if (_saklarSelesai) {
            _saklarSelesai->setEnabled(bisa);
            _saklarSelesai->segarkan();
        }
        // The finishing date is shown only for finished work, though a stored date survives while
        // it is hidden.
        _tglSelesai->setVisible(e.selesai);
        _tglSelesai->setNilai(e.tanggalSelesai);
        _tglSelesai->setAktif(bisa);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setBrush(t.permukaan);
        // Only the wide card marks a present facility with an accent border; the narrow one shows
        // it through its head's tile.
        if (_hp)
            p.setPen(QPen(t.garis, 1));
        else
            p.setPen(QPen(_ada ? alfa(t.aksen, 0.35) : t.garis, 1));
        p.drawRoundedRect(r, 16, 16);
    }

private:
    // Shows or hides the controls under the head: at once on the wide card and the first
    // time, else (narrow) opening and closing over 300 ms.
    void _bukaBadan(bool buka)
    {
        // The first call only records the state, so a card that loads as present appears open
        // instead of unfolding.
        if (!_hp || !_badanSiap) {
            _badanSiap = true;
            _badanTerbuka = buka;
            _badan->setVisible(buka);
            return;
        }
        // segarkan() runs after every accepted change, keystrokes included; without this return
        // each one would restart the animation.
        if (buka == _badanTerbuka)
            return;
        _badanTerbuka = buka;
        if (!_gerakBadan) {
            _gerakBadan = new QVariantAnimation(this);
            _gerakBadan->setDuration(motion::kDurasiSwitchMs);
            _gerakBadan->setEasingCurve(kurvaShell());
            QObject::connect(_gerakBadan, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
                // The animation drives the height limit and not the height, so the layout keeps
                // doing the placing and needs updateGeometry() at each step.
                _badan->setMaximumHeight(std::max(0, v.toInt()));
                updateGeometry();
            });
            QObject::connect(_gerakBadan, &QVariantAnimation::finished, this, [this] {
                // The flag decides at the end, not the direction at the start. Lifting the limit
                // lets the body grow later, for instance when the finishing date appears.
                _badan->setVisible(_badanTerbuka);
                _badan->setMaximumHeight(QWIDGETSIZE_MAX);
                updateGeometry();
            });
        }
        // Starts from the height on screen, so a reversal doesn't jump: closing a body that has
        // opened to 120 px runs from 120 to 0.
        const int dari = _badan->isVisible() ? _badan->height() : 0;
        // Stopping midway doesn't emit finished, so the abandoned direction can't hide the body or
        // lift its limit.
        _gerakBadan->stop();
        if (buka) {
            // The limit is set before show(), or the body would flash at full height for a frame.
            _badan->setMaximumHeight(dari);
            _badan->show();
        }
        _gerakBadan->setStartValue(dari);
        // Opening aims at the height the body asks for now, which depends on the rows currently
        // shown in it.
        _gerakBadan->setEndValue(buka ? _badan->sizeHint().height() : 0);
        _gerakBadan->start();
    }

    PanelFasilitas *_panel;
    JenisFasilitas _jenis;
    bool _hp;
    bool _ada = false;
    bool _badanSiap = false;
    bool _badanTerbuka = false;
    QVariantAnimation *_gerakBadan = nullptr;
    KepalaLebar *_kepalaLebar = nullptr;
    KepalaSempit *_kepalaSempit = nullptr;
    Saklar *_saklarAda = nullptr;
    TeksTema *_keterangan = nullptr;
    BarisCentang *_centangAda = nullptr;
    QWidget *_badan = nullptr;
    DuaPilihan *_dua = nullptr;
    ChipPil *_chipPdam = nullptr;
    ChipPil *_chipSumur = nullptr;
    KotakTeks *_kotakNomor = nullptr;
    KotakTeks *_kotakUkuran = nullptr;
    TanggalFasilitas *_tglAju = nullptr;
    BarisCentang *_centangSelesai = nullptr;
    Saklar *_saklarSelesai = nullptr;
    TanggalFasilitas *_tglSelesai = nullptr;
};

// ---------------------------------------------------------------------------------------------
// PanelFasilitas

PanelFasilitas::PanelFasilitas(std::shared_ptr<KaveraApi> api, QString proyekId, QString unitId, QString blok, bool hp,
                               QWidget *parent)
    : QWidget(parent)
    , _api(std::move(api))
    , _proyekId(std::move(proyekId))
    , _unitId(std::move(unitId))
    , _blok(std::move(blok))
    , _hp(hp)
{
    setObjectName(QStringLiteral("fasilitas-") + _unitId);
    // The pages must exist before loading starts, because _muat() refreshes them right away. The
    // first load runs unawaited; its end is announced by berubahKeadaan().
    _bangun();
    _muat();
}

PanelFasilitas::~PanelFasilitas() = default;

// Hands out the editor of one kind and part, and makes it on first use or when the earlier one was
// destroyed. It stays hidden until a card's box takes it in; parts no card asks for, such as
// "ukuran" of electricity, remain hidden children of the panel.
QLineEdit *PanelFasilitas::_ctl(JenisFasilitas jenis, const QString &bagian)
{
    const QString k = kunciKontrol(jenis, bagian);
    // A reference into the hash, so the assignment below also fills the cache.
    QPointer<QLineEdit> &e = _kontrol[k];
    if (!e) {
        e = new QLineEdit(this);
        e->setObjectName(bagian);
        bersihkanEditor(e);
        tampilkanUtuh(e);
        e->hide();
    }
    return e;
}

// Compares each entry with its last saved state and returns those that differ. A kind without a
// row for this unit is left out, as there is nothing to save it to; _kirim() relies on this when
// it reads the row.
QList<JenisFasilitas> PanelFasilitas::berubah() const
{
    QList<JenisFasilitas> hasil;
    if (!_data)
        return hasil;
    for (JenisFasilitas j : fasilitas::semua()) {
        const auto it = _data->constFind(j);
        if (it == _data->cend() || !it->unit)
            continue;
        if (!_isi.value(j).samaDengan(_asal.value(j)))
            hasil.append(j);
    }
    return hasil;
}

// The single lock for all controls: closed before data has arrived, during a save, and for a kind
// the project or unit lacks.
bool PanelFasilitas::bisaDiubah(JenisFasilitas jenis) const
{
    if (_menyimpan || !_data)
        return false;
    const auto it = _data->constFind(jenis);
    return it != _data->cend() && it->unit.has_value();
}

// The gate for changes made by the user. A locked kind drops the change without a word; otherwise
// the entry is altered in place, the old message is cleared because it may no longer apply, and
// the cards and the save bar are refreshed.
void PanelFasilitas::ubah(JenisFasilitas jenis, const std::function<void(IsianFasilitas &)> &perubahan)
{
    if (!bisaDiubah(jenis))
        return;
    perubahan(_isi[jenis]);
    _pesan.reset();
    _segarkan();
}

QCoro::Task<void> PanelFasilitas::muatUlang()
{
    // Lets a caller wait for the load to end; the panel's own callers start _muat() without
    // waiting.
    QCoro::Task<void> t = _muat();
    co_await std::move(t);
}

QCoro::Task<void> PanelFasilitas::kirim()
{
    QCoro::Task<void> t = _kirim();
    co_await std::move(t);
}

// Loads the facility data and resets every entry to it, which discards unsaved changes. A failure
// removes the old data as well, and _segarkan() then shows the failure page.
QCoro::Task<void> PanelFasilitas::_muat()
{
    QPointer<PanelFasilitas> hidup(this);
    // Numbers the loads so that only the newest one counts. If load 2 starts while load 1 is
    // waiting, the answer to 1 finds the counter at 2 and leaves without touching anything,
    // `_memuat` included.
    const int generasi = ++_generasi;
    _memuat = true;
    // Cards that are already loaded stay on screen during a reload, since the loading page is used
    // only when there is no data.
    _segarkan();
    std::optional<DataFasilitas> data;
    std::optional<QString> galat;
    try {
        QCoro::Task<DataFasilitas> t = muatFasilitas(_api, _proyekId, _unitId);
        data = co_await std::move(t);
    } catch (...) {
        // The exception is turned into text here, while it is still the current one; after the
        // block it couldn't be fetched any more.
        galat = pesanGalat(std::current_exception());
    }
    if (!hidup || hidup->_generasi != generasi)
        co_return;
    _memuat = false;
    if (!data) {
        _data.reset();
        _galatMuat = galat;
    } else {
        _galatMuat.reset();
        _data = std::move(data);
        _asal.clear();
        _isi.clear();
        for (JenisFasilitas j : fasilitas::semua()) {
            const auto it = _data->constFind(j);
            // A kind missing from the project and one without a row for this unit both give an
            // empty row, and so the entry for "nothing recorded".
            const std::optional<BerkasUnit> row = it == _data->cend() ? std::nullopt : it->unit;
            const IsianFasilitas e = IsianFasilitas::dari(j, row);
            // Both maps get the same entry, so berubah() is empty right after a load.
            _asal.insert(j, e);
            _isi.insert(j, e);
            // Both parts are set for each kind, whether or not its card shows them; _ctl() makes a
            // hidden editor for the rest.
            _ctl(j, QStringLiteral("nomor"))->setText(e.nomor);
            _ctl(j, QStringLiteral("ukuran"))->setText(e.ukuran);
        }
    }
    _segarkan();
    emit berubahKeadaan();
}

// Checks the changed entries and then saves them one after another, stopping at the first refusal.
// What was accepted before it stays saved and is no longer listed as changed.
QCoro::Task<void> PanelFasilitas::_kirim()
{
    // One save at a time: a second call during a running one does nothing.
    if (_menyimpan || !_data)
        co_return;
    QPointer<PanelFasilitas> hidup(this);
    // A copy, because a reload could replace `_data` during one of the waits below.
    const DataFasilitas data = *_data;
    const QList<JenisFasilitas> kirim = berubah();
    if (kirim.isEmpty())
        co_return;
    // The whole list is checked before anything is sent, so an incomplete last entry stops the
    // save before the first request goes out.
    for (JenisFasilitas j : kirim)
        if (const std::optional<QString> g = _isi.value(j).galat(j)) {
            _pesan = fasilitas::label(j) + QStringLiteral(": ") + *g;
            _segarkan();
            emit berubahKeadaan();
            co_return;
        }
    // Locks the cards through bisaDiubah(), which keeps the entries still until the last answer is
    // in.
    _menyimpan = true;
    _pesan.reset();
    _segarkan();
    // Copied out of the panel: these are used across the waits, and the shared pointer keeps the
    // API alive while a request is running.
    const std::shared_ptr<KaveraApi> api = _api;
    const QString proyekId = _proyekId;
    const QString unitId = _unitId;
    // The requests run in sequence, each waiting for the answer to the one before, so a refusal
    // can stop those that follow.
    for (JenisFasilitas j : kirim) {
        // value() returns a temporary, which the const reference keeps alive for this turn of the
        // loop. Its row has a value, since berubah() lists no kind without one.
        const BerkasFasilitas &b = data.value(j);
        const IsianFasilitas isi = _isi.value(j);
        const FormBody body = bodyUpdateBerkas({isi.item(j, *b.unit)}, b.jenis.id, proyekId);
        const QString detail = QStringLiteral("Teknik · ") + _blok + QStringLiteral(" · ") + isi.ringkas(j);
        QCoro::Task<BookingResult> t = api->simpanBerkas(body, detail);
        const BookingResult hasil = co_await std::move(t);
        // A closed panel stops here: the request sent still takes effect in Kavera, but nothing
        // more is recorded or sent.
        if (!hidup)
            co_return;
        if (!hasil.ok) {
            // Unlocks the cards so the entry can be corrected. With three changed kinds and a
            // refusal on the second, the next save sends the second and third only.
            _menyimpan = false;
            _pesan = fasilitas::label(j) + QStringLiteral(": ") + hasil.pesan;
            _segarkan();
            emit berubahKeadaan();
            co_return;
        }
        // The entry as sent becomes the saved state, not whatever the map holds by now; this takes
        // the kind off the list of changes.
        _asal.insert(j, isi);
        FasilitasProyek::tandai(proyekId, unitId, j, isi.tahap());
    }
    _menyimpan = false;
    // Set only when the whole list went through; _segarkan() then shows this time in place of the
    // default text.
    _waktuSimpan = QDateTime::currentDateTime();
    _segarkan();
    emit berubahKeadaan();
    // Reads the data back so the cards show what Kavera holds after the save. It isn't awaited, so
    // kirim() ends before this load does.
    _muat();
}

// ---------------------------------------------------------------------------------------------
// The view

namespace {
// A panel page that lays its cards out two to a line from 760 wide, else one to a line.
class WadahKartu final : public QWidget {
public:
    explicit WadahKartu(QWidget *parent)
        : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    // Filled by the panel; the order here is the order on screen, left to right and then down.
    QList<QWidget *> kartu;

    int kolom(int lebar) const { return lebar >= kLebarDuaKolom ? 2 : 1; }
    bool hasHeightForWidth() const override { return true; }
    // Runs the same calculation as the real layout without moving a card, so the height reported
    // always matches the one used.
    int heightForWidth(int w) const override { return _tata(w, false); }
    QSize sizeHint() const override { return {kLebarDuaKolom, heightForWidth(kLebarDuaKolom)}; }
    QSize minimumSizeHint() const override { return {240, 0}; }
    // Needed after a card shows, hides or changes height: the container's own size may stay the
    // same, and then no resize event would place the cards anew.
    void tataUlang()
    {
        updateGeometry();
        _tata(width(), true);
    }

protected:
    void resizeEvent(QResizeEvent *) override { _tata(width(), true); }

private:
    // Measures the rows and, if asked, places the cards. At 800 wide there are two columns of (800
    // - 14) / 2 = 393, the second at x = 407; with cards 200 and 260 high the next row starts at
    // 274.
    int _tata(int w, bool pasang) const
    {
        const int n = kolom(w);
        const int lebar = n == 2 ? (w - kJarakKartu) / 2 : w;
        int y = 0;
        QList<QWidget *> tampil;
        for (QWidget *k : kartu)
            if (!k->isHidden())
                tampil.append(k);
        for (qsizetype i = 0; i < tampil.size(); i += n) {
            int tinggi = 0;
            for (int c = 0; c < n && i + c < tampil.size(); ++c) {
                QWidget *k = tampil[i + c];
                tinggi = std::max(tinggi, k->hasHeightForWidth() ? k->heightForWidth(lebar) : k->sizeHint().height());
            }
            for (int c = 0; c < n && i + c < tampil.size(); ++c) {
                QWidget *k = tampil[i + c];
                // Each card keeps its own height; only the start of the next row follows the
                // taller one.
                const int h = k->hasHeightForWidth() ? k->heightForWidth(lebar) : k->sizeHint().height();
                if (pasang)
                    k->setGeometry(c * (lebar + kJarakKartu), y, lebar, h);
            }
            y += tinggi + kJarakKartu;
        }
        // Takes off the gap after the last row. With no card shown, y is 0 and the limit keeps the
        // result at 0 instead of -14.
        return std::max(0, y - kJarakKartu);
    }
};
} // namespace

// Builds the three pages once; afterwards only their contents and visibility change. The order of
// adding matters, because _segarkan() picks pages by index: 0 loading, 1 failure, 2 cards.
void PanelFasilitas::_bangun()
{
    auto *tumpuk = new QStackedLayout(this);
    tumpuk->setContentsMargins(0, 0, 0, 0);
    _tumpuk = tumpuk;

    // 0: loading
    auto *muat = new QWidget(this);
    auto *vm = new QVBoxLayout(muat);
    vm->addStretch(1);
    vm->addWidget(new IndikatorPutar(36, 3, muat), 0, Qt::AlignHCenter);
    vm->addStretch(1);
    muat->setMinimumHeight(160);
    tumpuk->addWidget(muat);

    // 1: failure
    auto *gagal = new QWidget(this);
    auto *vg = new QVBoxLayout(gagal);
    vg->setSpacing(12);
    vg->addStretch(1);
    GayaTeksTema gg = gayaTeks(14, 500, &Tok::bahaya, 0);
    gg.align = Qt::AlignHCenter | Qt::AlignVCenter;
    _teksGagal = new TeksTema(QString(), gg, gagal);
    _teksGagal->setObjectName(QStringLiteral("galatMuat"));
    vg->addWidget(_teksGagal);
    // Shared by both buttons' callbacks, so a tap handled after the panel is gone does nothing.
    const QPointer<PanelFasilitas> hidup(this);
    auto *coba = new Tombol(
        QStringLiteral("Coba Lagi"),
        [hidup] {
            if (hidup)
                hidup->_muat();
        },
        gagal, GayaTombol::garis(), QStringLiteral("refresh"));
    coba->setObjectName(QStringLiteral("cobaLagi"));
    vg->addWidget(coba, 0, Qt::AlignHCenter);
    vg->addStretch(1);
    gagal->setMinimumHeight(160);
    tumpuk->addWidget(gagal);

    // 2: the cards
    auto *isi = new QWidget(this);
    auto *vi = new QVBoxLayout(isi);
    vi->setContentsMargins(0, 0, 0, 0);
    vi->setSpacing(14);
    GayaTeksTema gp = gayaTeks(13.5, 500, &Tok::bahaya, 0);
    _teksPesan = new TeksTema(QString(), gp, isi);
    _teksPesan->setObjectName(QStringLiteral("pesan"));
    // The narrow panel scrolls its cards itself, with the save bar outside the scroll area so that
    // it stays in view. The wide panel has no scroll area and takes the height its cards need.
    if (_hp) {
        auto *gulir = new QScrollArea(isi);
        gulir->setWidgetResizable(true);
        gulir->setFrameShape(QFrame::NoFrame);
        gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *daftar = new QWidget(gulir);
        // Together with the viewport setting below, this lets the background behind the panel show
        // through the scroll area.
        daftar->setAttribute(Qt::WA_TranslucentBackground);
        gulir->viewport()->setAutoFillBackground(false);
        auto *vd = new QVBoxLayout(daftar);
        vd->setContentsMargins(0, 0, 0, 8);
        vd->setSpacing(12);
        for (JenisFasilitas j : fasilitas::semua()) {
            auto *k = new KartuFasilitas(this, j, true, daftar);
            _kartu.insert(j, k);
            vd->addWidget(k);
        }
        // The message box: the message in the danger colour on its 8 % tint.
        _kotakPesan = new KotakBahaya(daftar);
        auto *vp = new QVBoxLayout(_kotakPesan);
        vp->setContentsMargins(14, 10, 14, 10);
        // The text was made before the branch as a child of the page, so here it moves into its
        // tinted box.
        _teksPesan->setParent(_kotakPesan);
        vp->addWidget(_teksPesan);
        vd->addWidget(_kotakPesan);
        vd->addStretch(1);
        gulir->setWidget(daftar);
        vi->addWidget(gulir, 1);
    } else {
        auto *wadah = new WadahKartu(isi);
        for (JenisFasilitas j : fasilitas::semua()) {
            auto *k = new KartuFasilitas(this, j, false, wadah);
            _kartu.insert(j, k);
            wadah->kartu.append(k);
        }
        // Kept for the wide layout only; while it is null, _tataKartu() has nothing to do.
        _wadah = wadah;
        vi->addWidget(wadah);
        vi->addWidget(_teksPesan);
    }

    auto *bar = new QHBoxLayout;
    bar->setSpacing(12);
    _teksStatus = new TeksTema(QString(), gayaTeks(13, 500, &Tok::teksRedup, 2), isi);
    _teksStatus->setObjectName(QStringLiteral("statusSimpan"));
    bar->addWidget(_teksStatus, 1);
    _tombolSimpan = new Tombol(
        QStringLiteral("Simpan"),
        [hidup] {
            if (hidup)
                hidup->_kirim();
        },
        isi, GayaTombol::bawaan(), QStringLiteral("check"));
    _tombolSimpan->setObjectName(QStringLiteral("simpan"));
    bar->addWidget(_tombolSimpan);
    vi->addLayout(bar);
    if (!_hp)
        vi->addStretch(1);
    tumpuk->addWidget(isi);
    // Brings the new pages in line with the present state, which is "loading" when the constructor
    // calls this.
    _segarkan();
}

// Redraws everything from the panel's state: page, cards, message, status line and button. It may
// be called at any time and changes no entry, so code that alters the state just calls it
// afterwards.
void PanelFasilitas::_segarkan()
{
    if (!_tumpuk)
        return;
    // Without data the cards have nothing to show, so only the failure text is updated and the
    // rest is skipped.
    if (!_data) {
        _tumpuk->setCurrentIndex(_galatMuat ? 1 : 0);
        if (_galatMuat)
            _teksGagal->setTeks(QStringLiteral("Data fasilitas gagal dimuat: ") + *_galatMuat);
        return;
    }
    _tumpuk->setCurrentIndex(2);
    for (const QPointer<KartuFasilitas> &k : std::as_const(_kartu))
        if (k)
            k->segarkan();
    _teksPesan->setTeks(_pesan.value_or(QString()));
    // On the narrow panel the whole box is hidden, because hiding only the text would leave an
    // empty tinted strip.
    if (_kotakPesan)
        _kotakPesan->setVisible(_pesan.has_value());
    else
        _teksPesan->setVisible(_pesan.has_value());

    const QList<JenisFasilitas> ubah = berubah();
    // The present style is copied, changed in colour and weight, and set back, so its other
    // settings survive.
    GayaTeksTema gs = _teksStatus->gaya();
    if (!ubah.isEmpty()) {
        QStringList label;
        for (JenisFasilitas j : ubah)
            label.append(fasilitas::label(j));
        // The narrow bar has room for a count only, as in "2 perubahan belum disimpan"; the wide
        // one names the changed kinds.
        _teksStatus->setTeks(_hp ? QString::number(ubah.size()) + QStringLiteral(" perubahan belum disimpan")
                                 : QStringLiteral("Belum disimpan: ") + label.join(QStringLiteral(", ")));
        gs.warna = &Tok::peringatan;
        gs.bobot = _hp ? 600 : 500;
    } else {
        if (_waktuSimpan)
            _teksStatus->setTeks((_hp ? QStringLiteral("Tersimpan pukul ") : QStringLiteral("Tersimpan ")) +
                                 jam(*_waktuSimpan));
        else
            _teksStatus->setTeks(_hp ? QStringLiteral("Semua sudah tersimpan")
                                     : QStringLiteral("Disimpan ke Legalitas unit di Kavera."));
        gs.warna = &Tok::teksRedup;
        gs.bobot = 500;
    }
    _teksStatus->setGaya(gs);
    _tombolSimpan->setLabel(_menyimpan ? QStringLiteral("Menyimpan…") : QStringLiteral("Simpan"));
    _tombolSimpan->setSibuk(_menyimpan);
    // The button works only when there is something to save and no save is running, the same
    // conditions under which _kirim() goes on.
    _tombolSimpan->setEnabled(!_menyimpan && !ubah.isEmpty());
    // Comes last, because the refresh above may have shown or hidden parts of the cards and so
    // changed their heights.
    _tataKartu();
}

void PanelFasilitas::_tataKartu()
{
    // The container's class is local to this file, so the member holds a more general type. The
    // cast holds because _bangun() stores nothing but a WadahKartu in it.
    if (auto *w = static_cast<WadahKartu *>(_wadah.data()))
        w->tataUlang();
}

void PanelFasilitas::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _tataKartu();
}

} // namespace lotwise
