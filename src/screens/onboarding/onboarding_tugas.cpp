/*
 * Runs an onboarding session as one dialog over the whole window: a welcome page, one page per
 * section and an end page. mulaiOnboarding() opens it and waits for its result, and
 * OnboardingTugas owns the KeadaanOnboarding that holds the page number and the answers. Buttons
 * and keys only change that state; its diubah signal then leads to _segarkan(), which brings the
 * page, the step panel and the bottom bar in line with it. Changes of width take a second path,
 * _tataUlang(), which rebuilds both bars and the page when the layout class changes. A static
 * pointer to the dialog built last lets other code find it while it is open.
 */
#include "screens/onboarding/onboarding_tugas.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "screens/onboarding/jawab_onboarding.h"
#include "services/keadaan_onboarding.h"
#include "services/log_aktivitas.h"
#include "shell/halaman.h"
#include "shell/window_controls.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/jam.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/kontrol_standar.h"
#include "widgets/motion.h"
#include "widgets/tata_bungkus.h"

namespace lotwise {

namespace {

constexpr int kTinggiBilahAtas = 56;
constexpr int kLebarIsiPesan = 680;

// One slot for the whole process, written by mulaiOnboarding() and read by onboardingTerbuka().
// The QPointer becomes null by itself when the dialog is destroyed, so nobody has to clear it.
QPointer<QWidget> &dialogTerbuka()
{
    static QPointer<QWidget> terbuka;
    return terbuka;
}

// ---------------------------------------------------------------------------------------------
// A 72-pixel rounded badge: an icon in a colour on a 12 % tint of that colour.
class Lencana final : public QWidget {
public:
    Lencana(QString ikon, WarnaTema warna, QWidget *parent = nullptr)
        : QWidget(parent)
        , _ikon(std::move(ikon))
        , _warna(warna)
    {
        setFixedSize(72, 72);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Asked for at each paint rather than kept as a fixed QColor.
        const QColor w = _warna.warna();
        p.setPen(Qt::NoPen);
        p.setBrush(alfa(w, 0.12));
        p.drawRoundedRect(QRectF(rect()), 22, 22);
        lukisIkonMaterial(p, QRectF(rect()), _ikon, w, 36);
    }

private:
    QString _ikon;
    WarnaTema _warna;
};

// A tile with a number that counts up above its label; the number in the primary text colour,
// or muted while it is 0.
class Statistik final : public QWidget {
public:
    // The muted or primary colour is picked once from the final number, not from the running one,
    // so a tile doesn't change colour while it counts. The tile has no setter; a new number needs
    // a new tile.
    Statistik(qint64 nilai, const QString &label, QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("statistik"));
        GayaAngka ga;
        ga.teks = Teks::HeadlineMedium;
        ga.bobot = 700;
        ga.warna = nilai == 0 ? WarnaTema(&Tok::teksRedup) : WarnaTema(&Tok::teks);
        // Counts up from nothing once it is on screen.
        _angka = new AngkaAnimasi(
            qint64(0), [](qint64 n) { return ribuan(n); }, this, ga);
        _angka->setNilai(nilai);
        _label = new TeksTema(label, GayaTeksTema::dengan(13, 500, &Tok::teksSekunder, 2), this);
        _label->setObjectName(QStringLiteral("labelStatistik"));
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(18, 16, 18, 16);
        l->setSpacing(4);
        l->addWidget(_angka);
        l->addWidget(_label);
    }
    qint64 nilai() const { return _angka->nilai(); }
    QString label() const { return _label->teks(); }
    // The wrapping row places the tiles at their hints: the fixed width is the hint's.
    QSize sizeHint() const override
    {
        // Equal minimum and maximum widths mean that setFixedWidth() was called: 200 gives a hint
        // 200 wide. The tiles of the end page have no fixed width, so they report the layout's
        // own.
        const QSize isi = QWidget::sizeHint();
        return {minimumWidth() == maximumWidth() && minimumWidth() > 0 ? minimumWidth() : isi.width(), isi.height()};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const Tok &t = Tok::aktif();
        p.setPen(QPen(t.garis, 1));
        p.setBrush(t.permukaan);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }

private:
    AngkaAnimasi *_angka;
    TeksTema *_label;
};

// A tinted box with an icon and a text (the note that colleagues already answered some items).
class KotakInfo final : public QWidget {
public:
    KotakInfo(const QString &ikon, const QString &teks, WarnaTema warna, QWidget *parent = nullptr)
        : QWidget(parent)
        , _ikon(ikon)
        , _warna(warna)
    {
        auto *l = new QHBoxLayout(this);
        // The left margin of 48 makes room for the icon, which paintEvent draws from x 14 to 36,
        // and leaves a gap of 12 before the text.
        l->setContentsMargins(48, 12, 16, 12);
        GayaTeksTema g = GayaTeksTema::dengan(14, 500, &Tok::teks, 0);
        g.kataUtuh = true;
        _teks = new TeksTema(teks, g, this);
        _teks->setObjectName(QStringLiteral("teksSudahOleh"));
        l->addWidget(_teks, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor w = _warna.warna();
        p.setPen(QPen(alfa(w, 0.35), 1));
        p.setBrush(alfa(w, 0.10));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        lukisIkonMaterial(p, QRectF(14, (height() - 22) / 2.0, 22, 22), _ikon, w, 22);
    }

private:
    QString _ikon;
    WarnaTema _warna;
    TeksTema *_teks;
};

// ---------------------------------------------------------------------------------------------
// The step panel

// One step: a disc (done: white with a check in the session colour; current: a white ring;
// coming: a thin ring), its label and, for a section, "<a>/<n> dijawab"; a line joins it to the
// next step. The disc moves between its looks over 300 ms.
class BagianLangkah final : public QWidget {
public:
    // The numbers are also positions on the animation's scale: _nilai travels between 0 and 2, and
    // paintEvent works out the disc from it. Their order and spacing must stay as they are.
    enum Keadaan { Datang = 0, Kini = 1, Selesai = 2 };

    BagianLangkah(QString label, bool terakhir, QColor warnaSesi, QWidget *parent = nullptr)
        : QWidget(parent)
        , _label(std::move(label))
        , _terakhir(terakhir)
        , _warnaSesi(warnaSesi)
        , _nilai(this, 300)
    {
        setMinimumHeight(58);
        setAttribute(Qt::WA_TranslucentBackground);
    }

    // The sub-label is taken over on each call, but the disc only moves when the state differs.
    // The panel calls this after every change, so an unchanged step must not start its animation
    // again.
    void setKeadaan(Keadaan k, const QString &sub, bool animasi)
    {
        _sub = sub;
        if (k != _keadaan) {
            _keadaan = k;
            if (animasi)
                _nilai.ke(qreal(k));
            else
                _nilai.setel(qreal(k));
        }
        update();
    }
    Keadaan keadaan() const { return _keadaan; }
    const QString &label() const { return _label; }
    const QString &sub() const { return _sub; }

    QSize sizeHint() const override { return {240, 58}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Splits the position into two shares. 0.5 is half-way to current (kini 0.5, selesai 0); 1
        // is fully current; 1.25 gives selesai 0.25 and kini 0.75; 2 is done. A step going
        // straight from coming to done passes through the current look.
        const qreal v = _nilai.nilai();
        const qreal selesai = std::clamp(v - 1, 0.0, 1.0);
        const qreal kini = v <= 1 ? std::clamp(v, 0.0, 1.0) : 1 - selesai;
        const QRectF disc(2, 4, 24, 24);
        // The line runs from 4 pixels under the disc to the bottom edge. The panel stacks the
        // steps without spacing, so it ends just above the next disc; the last step has nothing to
        // join.
        if (!_terakhir) {
            p.setPen(QPen(alfa(Qt::white, 0.35), 2));
            p.drawLine(QPointF(disc.center().x(), disc.bottom() + 4), QPointF(disc.center().x(), height()));
        }
        // The ring: thin and faint when coming, full white when current.
        p.setBrush(Qt::NoBrush);
        // Opacity goes from 0.55 when coming to 1 when current or done, the pen from 1.5 to 2.3
        // when current and back to 1.5 when done.
        p.setPen(QPen(alfa(Qt::white, 0.55 + 0.45 * std::max(kini, selesai)), 1.5 + 0.8 * kini));
        p.drawEllipse(disc.adjusted(1, 1, -1, -1));
        if (selesai > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(alfa(Qt::white, selesai));
            p.drawEllipse(disc);
            lukisIkonMaterial(p, disc, QStringLiteral("check"), alfa(_warnaSesi, selesai), 16);
        }
        // The label follows _keadaan and not the animated value, so its weight and colour switch
        // at once while the disc is still moving.
        QFont f = Tema::aktif().font(Teks::BodyLarge);
        f.setPixelSize(15);
        f.setWeight(_keadaan == Kini ? QFont::Bold : QFont::Medium);
        p.setFont(f);
        p.setPen(_keadaan == Datang ? alfa(Qt::white, 0.55) : QColor(Qt::white));
        const QRectF teks(40, 2, width() - 40, 26);
        p.drawText(teks, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(f).elidedText(_label, Qt::ElideRight, int(teks.width())));
        if (!_sub.isEmpty()) {
            QFont fs = f;
            fs.setPixelSize(12);
            fs.setWeight(QFont::Normal);
            p.setFont(fs);
            p.setPen(alfa(Qt::white, _keadaan == Datang ? 0.5 : 0.75));
            p.drawText(QRectF(40, 28, width() - 40, 18), Qt::AlignLeft | Qt::AlignVCenter, _sub);
        }
    }

private:
    QString _label;
    QString _sub;
    bool _terakhir;
    QColor _warnaSesi;
    Keadaan _keadaan = Datang;
    NilaiBergerak _nilai;
};

// The step panel: a diagonal gradient from the session colour, a large faint copy of the session
// icon at the bottom right, the session's icon, title and today's date, and the steps.
class PanelKiri final : public QWidget {
public:
    // Reads title, colour and steps from the state once; afterwards segarkan() only updates the
    // looks and counts of the steps. The state must outlive the panel, which keeps a plain pointer
    // to it.
    PanelKiri(KeadaanOnboarding *k, QWidget *parent = nullptr)
        : QWidget(parent)
        , _k(k)
    {
        setObjectName(QStringLiteral("panelKiri"));
        const SesiOnboarding &s = k->sesi();
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(28, 28, 28, 28);
        l->setSpacing(0);
        // An empty widget that holds the place in the layout; paintEvent draws the rounded square
        // and the icon at its geometry.
        auto *tile = new QWidget(this);
        tile->setFixedSize(52, 52);
        l->addWidget(tile);
        _tile = tile;
        l->addSpacing(16);
        auto *judul = new TeksTema(s.judul, GayaTeksTema::dengan(22, 700, WarnaTema(Qt::white), 2), this);
        judul->setObjectName(QStringLiteral("judulPanel"));
        l->addWidget(judul);
        l->addSpacing(4);
        l->addWidget(new TeksTema(tanggalPanjang(jam::hariIni()),
                                  GayaTeksTema::dengan(13, 500, WarnaTema(alfa(Qt::white, 0.78))), this));
        l->addSpacing(32);
        const QStringList &bagian = k->bagian();
        // A step's index in _langkah is its page number: 0 the welcome, 1 … m the sections, m + 1
        // the end. Three sections make five steps. segarkan() relies on this order.
        _langkah.append(new BagianLangkah(QStringLiteral("Sambutan"), false, s.warna, this));
        for (const QString &b : bagian)
            _langkah.append(new BagianLangkah(b, false, s.warna, this));
        _langkah.append(new BagianLangkah(QStringLiteral("Selesai"), true, s.warna, this));
        for (BagianLangkah *b : std::as_const(_langkah))
            l->addWidget(b);
        l->addStretch(1);
        // The top of the panel moves the window.
        _seret = new WindowDragArea(nullptr, this);
        // Without animation, so the panel doesn't open with its discs moving.
        segarkan(false);
    }

    // On page 2, steps 0 and 1 are done, 2 is current and the rest are coming.
    void segarkan(bool animasi)
    {
        const int h = _k->halaman();
        const QStringList &bagian = _k->bagian();
        for (int i = 0; i < _langkah.size(); ++i) {
            const auto keadaan = i < h ? BagianLangkah::Selesai : i == h ? BagianLangkah::Kini : BagianLangkah::Datang;
            QString sub;
            if (i >= 1 && i <= bagian.size()) {
                // Section pages start at 1 and the list at 0, hence i - 1. The count takes the
                // rows whose item index has an answer: rows 4, 5 and 6 with answers for 4 and 6
                // give "2/3 dijawab".
                const QList<int> baris = _k->barisBagian(bagian.at(i - 1));
                const auto a =
                    std::count_if(baris.cbegin(), baris.cend(), [&](int x) { return _k->jawaban().contains(x); });
                sub = QString::number(a) + u'/' + QString::number(baris.size()) + QStringLiteral(" dijawab");
            }
            _langkah.at(i)->setKeadaan(keadaan, sub, animasi);
        }
    }
    const QList<BagianLangkah *> &langkah() const { return _langkah; }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        // The drag area is in no layout, so it is placed by hand at each resize. It is raised
        // because it overlaps the tile and would otherwise lie under widgets that are stacked
        // higher.
        _seret->setGeometry(0, 0, width(), kTinggiBilahAtas);
        _seret->raise();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A session without a valid colour falls back to the accent colour.
        const QColor w = _k->sesi().warna.isValid() ? _k->sesi().warna : Tok::aktif().aksen;
        const QColor hsl = w.toHsl();
        // Qt reports a hue of -1 for greys, which fromHslF() doesn't accept; 0 works, as the hue
        // has no effect without saturation.
        const qreal hue = std::max<qreal>(hsl.hslHueF(), 0);
        const qreal sat = hsl.hslSaturationF();
        const qreal l = hsl.lightnessF();
        QLinearGradient g(QPointF(0, 0), QPointF(width(), height()));
        // The start is lighter and the end darker than the colour itself, both within limits. A
        // lightness of 0.5 gives 0.6 (0.64 is capped) and 0.42; one of 0.1 gives 0.24 and 0.06
        // (0.02 is raised).
        g.setColorAt(0, QColor::fromHslF(float(hue), float(sat), float(std::clamp(l + 0.14, 0.0, 0.6))));
        g.setColorAt(0.5, w);
        g.setColorAt(1, QColor::fromHslF(float(hue), float(sat), float(std::clamp(l - 0.08, 0.06, 1.0))));
        p.fillRect(rect(), g);
        const QString ikon = _k->sesi().ikon.isEmpty() ? QStringLiteral("task_alt") : _k->sesi().ikon;
        // The icon is 240 wide and high but starts 200 from the right and 190 from the bottom, so
        // 40 and 50 pixels of its box are cut off by the edges.
        lukisIkonMaterial(p, QRectF(width() - 200, height() - 190, 240, 240), ikon, alfa(Qt::white, 0.08), 240);
        // The session's icon in its tile.
        const QRectF tile(_tile->geometry());
        p.setPen(Qt::NoPen);
        p.setBrush(alfa(Qt::white, 0.18));
        p.drawRoundedRect(tile, 15, 15);
        lukisIkonMaterial(p, tile, ikon, Qt::white, 28);
    }

private:
    KeadaanOnboarding *_k;
    QWidget *_tile;
    QList<BagianLangkah *> _langkah;
    WindowDragArea *_seret;
};

// The body of a section page.
QWidget *buatHalamanBagian(KeadaanOnboarding *k, QWidget *parent)
{
    return new HalamanBagian(k, parent);
}

// ---------------------------------------------------------------------------------------------
// The dialog

class OnboardingTugas final : public QWidget {
public:
    OnboardingTugas(SesiOnboarding sesi, UserSession session, bool demo, QPointer<QWidget> asal, DialogMotion &dialog)
        : QWidget(nullptr)
        , _k(new KeadaanOnboarding(std::move(sesi), std::move(session), demo, this))
        , _dialog(&dialog)
        , _asal(std::move(asal))
    {
        setObjectName(QStringLiteral("onboardingTugas"));
        setFocusPolicy(Qt::StrongFocus);
        // Qt no longer clears the background before painting, so paintEvent has to fill the whole
        // rectangle.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // The one way in which changes reach the screen: handlers call the state and leave the
        // updating to this signal.
        connect(_k, &KeadaanOnboarding::diubah, this, [this] { _segarkan(); });
        // The dialog closing drops what arrives later (a form filled at once, an answer).
        connect(&dialog, &DialogMotion::ditutup, this, [this] { _k->tutup(); });
        connect(&Tema::aktif(), &Tema::berubah, this, [this] { update(); });

        auto *l = new QHBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        _panel = new PanelKiri(_k, this);
        // Hidden until _tataUlang() has decided whether the window is wide enough for it.
        _panel->hide();
        l->addWidget(_panel);
        auto *kolom = new QWidget(this);
        _kolom = new QVBoxLayout(kolom);
        _kolom->setContentsMargins(0, 0, 0, 0);
        _kolom->setSpacing(0);
        l->addWidget(kolom, 1);

        _atas = new QWidget(kolom);
        _atas->setObjectName(QStringLiteral("bilahAtas"));
        _atas->setFixedHeight(kTinggiBilahAtas);
        _kolom->addWidget(_atas);

        GayaArahSwitcher ga;
        ga.penuh = true;
        ga.durasiMs = motion::kDurasiAngkaMs;
        ga.jarak = 0.06;
        _badan = new ArahSwitcher(kolom, ga);
        _badan->setObjectName(QStringLiteral("badanOnboarding"));
        _kolom->addWidget(_badan, 1);

        _garis = new GarisTipis(kolom);
        _kolom->addWidget(_garis);
        _bangunBawah(kolom);

        // Fills both bars and refreshes everything, so the panel, the top bar, the body, the line
        // and the bottom bar all have to exist before this call.
        _tataUlang(true);
        _tampilHalaman();
        _segarkan();
    }

    KeadaanOnboarding *keadaan() const { return _k; }

    // Closes with the run's result (the finish button, Enter on the end page).
    void selesaikan()
    {
        // The value says whether the run changed anything and becomes the result of
        // mulaiOnboarding(). That a value is there at all is what marks the run as finished in the
        // log.
        if (_dialog)
            _dialog->tutup(QVariant(_k->berubah()));
    }
    // Closes a demonstration without a result.
    void tutupDemo()
    {
        // The demo test matters: in a real run a result of false would still count as a finished
        // run.
        if (_k->demo() && _dialog)
            _dialog->tutup(QVariant(false));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Tok::aktif().latarHalaman);
    }

    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        _tataUlang(false);
    }

    void showEvent(QShowEvent *e) override
    {
        QWidget::showEvent(e);
        // The dialog takes the focus itself, so Enter works at once without a click.
        setFocus(Qt::OtherFocusReason);
    }

    void keyPressEvent(QKeyEvent *e) override
    {
        switch (e->key()) {
        case Qt::Key_Escape:
            // A real run stays open: every item must be answered.
            if (_k->demo())
                tutupDemo();
            // Accepted in a real run too, so that Escape doesn't travel on to the widgets around
            // this dialog.
            e->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Key presses that a focused child ignores travel up to here, so an Enter from a text
            // field must not turn the page.
            if (_fokusSendiri()) {
                if (_k->diAkhir())
                    selesaikan();
                else
                    _lanjut();
                e->accept();
                return;
            }
            break;
        case Qt::Key_Back:
            _mundur();
            e->accept();
            return;
        default:
            break;
        }
        QWidget::keyPressEvent(e);
    }

    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::BackButton) {
            _mundur();
            e->accept();
            return;
        }
        QWidget::mouseReleaseEvent(e);
    }

private:
    // The dialog itself holds the focus, or a part of it that is not a text field.
    bool _fokusSendiri() const
    {
        // A focused button inside the dialog counts as well; the single-line and multi-line
        // editors don't. With the focus elsewhere in the application, or nowhere, the answer is
        // no.
        QWidget *f = QApplication::focusWidget();
        if (f == this)
            return true;
        if (!f || !isAncestorOf(f))
            return false;
        return !qobject_cast<QLineEdit *>(f) && !qobject_cast<QPlainTextEdit *>(f) && !qobject_cast<QTextEdit *>(f);
    }

    void _lanjut()
    {
        // The state decides whether the step is possible. Only a changed page number moves the
        // focus to the dialog, which takes it off the page that is leaving; otherwise it stays
        // where the user was.
        const int sebelum = _k->halaman();
        _k->lanjut();
        if (_k->halaman() != sebelum)
            setFocus(Qt::OtherFocusReason);
    }

    // The platform's back action: a demonstration closes; a real run goes back one page from a
    // section page only.
    void _mundur()
    {
        if (_k->demo()) {
            tutupDemo();
            return;
        }
        // On the welcome page and the end page of a real run, going back does nothing.
        if (_k->diBagian()) {
            _k->kembali();
            setFocus(Qt::OtherFocusReason);
        }
    }

    // ---- layout by width

    void _tataUlang(bool paksa)
    {
        // Falls back to the parent's width, then to 1280, while the dialog has no width of its
        // own.
        const int lebar = width() > 0 ? width() : (parentWidget() ? parentWidget()->width() : 1280);
        const std::optional<qreal> panel = KeadaanOnboarding::lebarPanelKiri(lebar);
        const bool sempit = Layar::sempitLebar(lebar);
        // Set before the early return, so the panel follows the window's width even when the
        // layout class stays the same.
        if (panel)
            _panel->setFixedWidth(int(std::round(*panel)));
        // Rebuilds only if the panel comes or goes or the window turns narrow or wide; other
        // resizes end here. The first call needs `paksa`: both flags start as false, and a window
        // with neither panel nor narrow layout would match them and leave the bars empty.
        if (!paksa && panel.has_value() == _denganPanel && sempit == _sempit)
            return;
        _denganPanel = panel.has_value();
        _sempit = sempit;
        _panel->setVisible(_denganPanel);
        _bangunAtas();
        _bangunIsiBawah();
        // Fonts and margins of the page depend on _sempit, so it is built again. On the first call
        // there is no page yet, and _segarkan() below makes it.
        if (!paksa)
            _tampilHalaman(true);
        _segarkan();
    }

    void _bangunAtas()
    {
        // The direct children take their own descendants with them. The old layout must go as
        // well, because Qt refuses a second layout on a widget that still has one.
        qDeleteAll(_atas->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
        delete _atas->layout();
        auto *l = new QHBoxLayout(_atas);
        l->setSpacing(10);
        const SesiOnboarding &s = _k->sesi();
        const bool demo = _k->demo();
        // The narrow bar is complete in this branch and returns: icon, title and one way out,
        // without the drag area and the window buttons of the wide bar.
        if (_sempit) {
            l->setContentsMargins(16, 0, 8, 0);
            auto *ikon = new QWidget(_atas);
            ikon->setFixedSize(24, 24);
            // A plain widget without a paintEvent of its own; the eventFilter of this dialog draws
            // the icon for it.
            ikon->installEventFilter(this);
            _ikonSempit = ikon;
            l->addWidget(ikon);
            auto *judul = new TeksTema(s.judul, GayaTeksTema::dengan(16, 700), _atas);
            judul->setObjectName(QStringLiteral("judulAtas"));
            l->addWidget(judul, 1);
            if (demo) {
                l->addWidget(new Pill(QStringLiteral("DEMO"), WarnaTema(&Tok::peringatan), _atas));
                auto *tutup = new IkonBulat(
                    QStringLiteral("close"), QStringLiteral("Tutup Demo"), [this] { tutupDemo(); }, false, _atas);
                tutup->setObjectName(QStringLiteral("tutupDemo"));
                l->addWidget(tutup);
            } else {
                l->addWidget(_tombolKeluar());
            }
            return;
        }
        l->setContentsMargins(24, 0, 0, 0);
        auto *isiSeret = new QWidget;
        auto *ls = new QHBoxLayout(isiSeret);
        ls->setContentsMargins(0, 0, 0, 0);
        // The left panel already shows the title, so the bar carries it only when there is no
        // panel.
        if (!_denganPanel) {
            auto *judul = new TeksTema(s.judul, GayaTeksTema::dengan(17, 700), isiSeret);
            judul->setObjectName(QStringLiteral("judulAtas"));
            ls->addWidget(judul);
        }
        ls->addStretch(1);
        l->addWidget(new WindowDragArea(isiSeret, _atas), 1);
        if (demo) {
            auto *chip =
                new Pill(QStringLiteral("MODE DEMO · jawaban tidak disimpan"), WarnaTema(&Tok::peringatan), _atas);
            chip->setObjectName(QStringLiteral("chipDemo"));
            l->addWidget(chip);
            auto *tutup = new Tombol(
                QStringLiteral("Tutup Demo"), [this] { tutupDemo(); }, _atas, GayaTombol::garis(),
                QStringLiteral("close"));
            tutup->setObjectName(QStringLiteral("tutupDemo"));
            l->addWidget(tutup);
        } else {
            l->addWidget(_tombolKeluar());
        }
        l->addSpacing(4);
        l->addWidget(new WindowButtons(&Tok::teksSekunder, kTinggiBilahAtas, true, _atas));
    }

    Tombol *_tombolKeluar()
    {
        // The callback keeps its own pointer to the page and doesn't need `this`. Leaving may
        // destroy that page, which in turn closes this dialog (see mulaiOnboarding).
        QPointer<QWidget> asal = _asal;
        auto *keluar = new Tombol(
            QStringLiteral("Keluar"),
            [asal] {
                if (asal)
                    shell::keluarDari(asal.data());
            },
            _atas, GayaTombol::teksSaja(), QStringLiteral("logout"));
        keluar->setObjectName(QStringLiteral("keluar"));
        return keluar;
    }

    bool eventFilter(QObject *obj, QEvent *e) override
    {
        // Draws the session icon in place of the widget's own painting; returning true stops the
        // event there. Other events and objects go to the base class.
        if (obj == _ikonSempit && e->type() == QEvent::Paint) {
            auto *w = static_cast<QWidget *>(obj);
            QPainter p(w);
            p.setRenderHint(QPainter::Antialiasing);
            const QString ikon = _k->sesi().ikon.isEmpty() ? QStringLiteral("task_alt") : _k->sesi().ikon;
            const QColor warna = _k->sesi().warna.isValid() ? _k->sesi().warna : Tok::aktif().aksen;
            lukisIkonMaterial(p, QRectF(w->rect()), ikon, warna, 22);
            return true;
        }
        return QWidget::eventFilter(obj, e);
    }

    // ---- bottom bar

    void _bangunBawah(QWidget *kolom)
    {
        _bawah = new QWidget(kolom);
        _bawah->setObjectName(QStringLiteral("bilahBawah"));
        _kolom->addWidget(_bawah);
        _efekKembali = nullptr;
        _animKembali.setDuration(motion::kDurasiKecilMs);
        // Connected once, while _bangunIsiBawah() makes a new effect at each layout change. The
        // callback therefore reads _efekKembali at every step instead of capturing one effect.
        connect(&_animKembali, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            if (_efekKembali)
                _efekKembali->setOpasitas(v.toReal());
        });
    }

    void _bangunIsiBawah()
    {
        qDeleteAll(_bawah->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
        delete _bawah->layout();
        auto *l = new QHBoxLayout(_bawah);
        l->setContentsMargins(_sempit ? 12 : 24, _sempit ? 10 : 14, _sempit ? 16 : 24, _sempit ? 10 : 14);
        l->setSpacing(12);
        // A wrapper for the back button that carries the fade and the mouse setting. The button is
        // faded and not hidden, so it keeps its place and the bar its height.
        _wadahKembali = new QWidget(_bawah);
        auto *lk = new QHBoxLayout(_wadahKembali);
        lk->setContentsMargins(0, 0, 0, 0);
        QWidget *kembali = nullptr;
        if (_sempit)
            kembali = new IkonBulat(
                QStringLiteral("arrow_back"), QStringLiteral("Kembali"), [this] { _kembaliDariTombol(); }, false,
                _wadahKembali);
        else
            kembali = new Tombol(
                QStringLiteral("Kembali"), [this] { _kembaliDariTombol(); }, _wadahKembali, GayaTombol::teksSaja(),
                QStringLiteral("arrow_back"));
        kembali->setObjectName(QStringLiteral("kembali"));
        _tKembali = kembali;
        lk->addWidget(kembali);
        // The wrapper owns the effect, which is deleted with it at the next rebuild.
        _efekKembali = new EfekGerak(_wadahKembali);
        _wadahKembali->setGraphicsEffect(_efekKembali);
        l->addWidget(_wadahKembali);
        l->addStretch(1);
        _belum = new TeksTema({}, GayaTeksTema::dengan(_sempit ? 13 : 14, 600, &Tok::peringatan), _bawah);
        _belum->setObjectName(QStringLiteral("belumDijawab"));
        l->addWidget(_belum);
        _utama = new Tombol(
            QStringLiteral("Mulai"), [this] { _tekanUtama(); }, _bawah, GayaTombol::bawaan(),
            QStringLiteral("arrow_forward"));
        _utama->setObjectName(QStringLiteral("tombolUtama"));
        l->addWidget(_utama);
        // The new bar starts as "Mulai" without a known back button state. Both memories are
        // cleared so that the next _segarkan() sets them again; with "Lanjut" still remembered,
        // the fresh button would keep the wrong label on a section page.
        _labelUtama.clear();
        _kembaliTampil.reset();
    }

    void _kembaliDariTombol()
    {
        // Only section pages have a way back, whatever the button still shows while it fades.
        if (_k->diBagian()) {
            _k->kembali();
            setFocus(Qt::OtherFocusReason);
        }
    }

    // Looks at the page at the time of the click, so the same handler serves the button under each
    // of its labels.
    void _tekanUtama()
    {
        if (_k->diAkhir())
            selesaikan();
        else
            _lanjut();
    }

    // ---- page body

    void _tampilHalaman(bool ganti = false)
    {
        // Called on every change of the state, so the same page is left alone unless `ganti` asks
        // for a new one; otherwise each answer would throw away the page being worked on.
        // _halamanTampil starts at -1, which lets the first call through.
        const int h = _k->halaman();
        if (!ganti && h == _halamanTampil)
            return;
        QWidget *isi = nullptr;
        // The state knows three kinds of page. Outside the sections, 0 is the welcome, and what
        // remains is the end page.
        if (_k->diBagian())
            isi = buatHalamanBagian(_k, nullptr);
        else
            isi = _layarPesan(h == 0 ? _sambutan() : _selesai());
        _halamanTampil = h;
        // The same page built again for another layout replaces the shown one at once.
        _badan->setAnak(isi, QStringLiteral("hal-%1").arg(h), h);
    }

    // Centred, at most 680 wide, scrolling.
    QWidget *_layarPesan(QWidget *isi)
    {
        auto *gulir = new QScrollArea;
        gulir->setObjectName(QStringLiteral("layarPesan"));
        gulir->setFrameShape(QFrame::NoFrame);
        gulir->setWidgetResizable(true);
        gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        gulir->setVerticalScrollBar(new BilahGulir(Qt::Vertical, gulir));
        // Together with the transparent inner widget this lets the dialog's background show
        // through.
        gulir->viewport()->setAutoFillBackground(false);
        auto *dalam = new QWidget;
        dalam->setAttribute(Qt::WA_TranslucentBackground);
        dalam->setAutoFillBackground(false);
        auto *v = new QVBoxLayout(dalam);
        const int tepi = _sempit ? 20 : 40;
        v->setContentsMargins(tepi, 24, tepi, 24);
        // Equal stretches above and below centre a short page vertically; a tall one uses up the
        // space and scrolls.
        v->addStretch(1);
        auto *baris = new QHBoxLayout;
        baris->addStretch(1);
        // A stretch of 100 against 1 on each side gives the content nearly the whole width until
        // it reaches its maximum; what is left is shared equally. With 920 available, the content
        // gets 680 and each side 120.
        isi->setMaximumWidth(kLebarIsiPesan);
        baris->addWidget(isi, 100);
        baris->addStretch(1);
        v->addLayout(baris);
        v->addStretch(1);
        gulir->setWidget(dalam);
        return gulir;
    }

    QWidget *_muncul(QWidget *anak, int urutan, const QString &kunci)
    {
        return new Muncul(anak, urutan, nullptr, kunci);
    }

    QWidget *_sambutan()
    {
        const SesiOnboarding &s = _k->sesi();
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("sambutan"));
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        v->addWidget(_muncul(new Lencana(QStringLiteral("waving_hand"), &Tok::aksen), 0, QStringLiteral("sambutan-0")),
                     0, Qt::AlignLeft);
        v->addSpacing(22);
        GayaTeksTema gJudul = GayaTeksTema::dengan(_sempit ? 27 : 34, 700, &Tok::teks, 0);
        gJudul.kataUtuh = true;
        // The greeting uses the time at which the page is built; it is not updated while the page
        // stands.
        auto *judul = new TeksTema(KeadaanOnboarding::salam(jam::sekarang().time(), _k->session()), gJudul);
        judul->setObjectName(QStringLiteral("salam"));
        v->addWidget(_muncul(judul, 1, QStringLiteral("sambutan-1")));
        v->addSpacing(12);
        GayaTeksTema gIsi = GayaTeksTema::dengan(_sempit ? 15 : 16, 400, &Tok::teksSekunder, 0);
        gIsi.kataUtuh = true;
        // The estimate is made from the number of all items in the session, answered or not.
        auto *pembuka = new TeksTema(s.pembuka + QStringLiteral(" Kira-kira ") +
                                         QString::number(KeadaanOnboarding::menit(int(s.langkah.size()))) +
                                         QStringLiteral(" menit."),
                                     gIsi);
        pembuka->setObjectName(QStringLiteral("pembuka"));
        v->addWidget(_muncul(pembuka, 2, QStringLiteral("sambutan-2")));
        v->addSpacing(24);

        auto *bawah = new QWidget;
        auto *vb = new QVBoxLayout(bawah);
        vb->setContentsMargins(0, 0, 0, 0);
        vb->setSpacing(16);
        // The note appears only when the session names colleagues.
        if (s.sudahOleh) {
            vb->addWidget(new KotakInfo(QStringLiteral("groups"),
                                        QStringLiteral("Sebagian sudah dikerjakan rekan setim hari ini: ") +
                                            *s.sudahOleh + QStringLiteral(". Itu tidak ditanyakan lagi."),
                                        &Tok::sukses));
        }
        auto *ubin = new QWidget;
        auto *tb = new TataBungkus(ubin, 12);
        const int lebarUbin = _lebarUbin();
        for (const QString &b : _k->bagian()) {
            // One tile per section with the number of all its rows, not of those still open; the
            // step panel shows the progress.
            auto *st = new Statistik(_k->barisBagian(b).size(), b, ubin);
            st->setFixedWidth(lebarUbin);
            tb->addWidget(st);
        }
        vb->addWidget(ubin);
        v->addWidget(_muncul(bawah, 3, QStringLiteral("sambutan-3")));
        return w;
    }

    // Narrow windows fit two tiles side by side: 40 is the page margin of 20 on both sides, and 6
    // is half the gap of 12. A width of 400 leaves 360, so 174 per tile, and 174 + 12 + 174 = 360.
    // A width of 200 would give 74 and is raised to 80.
    int _lebarUbin() const
    {
        const int lebar = width() > 0 ? width() : 1280;
        if (!Layar::sempitLebar(lebar))
            return 200;
        const int ruang = std::min(kLebarIsiPesan, lebar - 40);
        return std::max(80, ruang / 2 - 6);
    }

    QWidget *_selesai()
    {
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("selesai"));
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        v->addWidget(
            _muncul(new Lencana(QStringLiteral("check_rounded"), &Tok::sukses), 0, QStringLiteral("selesai-0")), 0,
            Qt::AlignLeft);
        v->addSpacing(22);
        GayaTeksTema gJudul = GayaTeksTema::dengan(_sempit ? 27 : 34, 700, &Tok::teks, 0);
        auto *judul = new TeksTema(QStringLiteral("Semua beres!"), gJudul);
        judul->setObjectName(QStringLiteral("judulSelesai"));
        v->addWidget(_muncul(judul, 1, QStringLiteral("selesai-1")));
        v->addSpacing(12);
        GayaTeksTema gIsi = GayaTeksTema::dengan(_sempit ? 15 : 16, 400, &Tok::teksSekunder, 0);
        gIsi.kataUtuh = true;
        v->addWidget(_muncul(new TeksTema(QStringLiteral("Semua sudah ditindaklanjuti. Alasan & isiannya sudah "
                                                         "tersimpan dan tampil di kartu tugas Beranda."),
                                          gIsi),
                             2, QStringLiteral("selesai-2")));
        v->addSpacing(24);
        auto *baris = new QWidget;
        auto *h = new QHBoxLayout(baris);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(12);
        // Both counts are read once, when the end page is made; _segarkan() doesn't touch the
        // tiles afterwards.
        h->addWidget(new Statistik(_k->jumlahAlasan(), QStringLiteral("Dijawab dengan alasan"), baris), 1);
        h->addWidget(new Statistik(_k->jumlahDiisi(), QStringLiteral("Langsung diisi"), baris), 1);
        // Two thirds of the row on wide windows.
        if (!_sempit)
            h->addStretch(1);
        v->addWidget(_muncul(baris, 3, QStringLiteral("selesai-3")));
        return w;
    }

    // ---- every change of the state

    void _segarkan()
    {
        // The page comes first, then the parts around it. The steps below run after every change,
        // so each has to cope with being called when nothing concerning it is different.
        _tampilHalaman();
        if (_denganPanel)
            _panel->segarkan(true);
        const bool bagian = _k->diBagian();
        // Open answers block the way forward: with 3 left, the main button is disabled and the
        // text beside it reads "3 belum dijawab". On the end page the button works in any case.
        const int c = _k->belumDijawab();
        QString label;
        QString ikon = QStringLiteral("arrow_forward");
        if (_k->diAkhir()) {
            label = QStringLiteral("Mulai Kerja");
            ikon = QStringLiteral("rocket_launch");
        } else {
            label = bagian ? QStringLiteral("Lanjut") : QStringLiteral("Mulai");
        }
        // Label and icon change together, so comparing the label is enough. An answer that leaves
        // it the same keeps the existing button.
        if (label != _labelUtama) {
            _labelUtama = label;
            _bangunUlangUtama(label, ikon);
        }
        _utama->setEnabled(_k->diAkhir() || c == 0);
        _belum->setTeks(c > 0 ? QString::number(c) + QStringLiteral(" belum dijawab") : QString());
        _belum->setVisible(c > 0);
        _garis->setVisible(bagian);
        _setKembali(bagian);
    }

    void _bangunUlangUtama(const QString &label, const QString &ikon)
    {
        auto *l = static_cast<QHBoxLayout *>(_bawah->layout());
        // The new button goes in at the old one's index, which keeps it at the right end behind
        // the count of open answers.
        const int i = l->indexOf(_utama);
        auto *baru = new Tombol(
            label, [this] { _tekanUtama(); }, _bawah, GayaTombol::bawaan(), ikon);
        baru->setObjectName(QStringLiteral("tombolUtama"));
        l->insertWidget(i, baru);
        delete _utama;
        _utama = baru;
    }

    void _setKembali(bool tampil)
    {
        // An empty optional equals neither true nor false, so the first call after a rebuild
        // always gets past this test.
        if (_kembaliTampil == tampil)
            return;
        const bool pertama = !_kembaliTampil.has_value();
        _kembaliTampil = tampil;
        // At opacity 0 the button is still there, so it is disabled and its wrapper made
        // transparent to the mouse.
        _tKembali->setEnabled(tampil);
        _wadahKembali->setAttribute(Qt::WA_TransparentForMouseEvents, !tampil);
        _animKembali.stop();
        // A newly built bar shows its state at once instead of fading into it, and so does any bar
        // when dialog animations have no duration.
        if (pertama || DialogMotion::durasiMs() <= 0) {
            _efekKembali->setOpasitas(tampil ? 1 : 0);
            return;
        }
        // Starts from the present opacity, so a change in the middle of a fade turns round from
        // there, say from 0.4 back to 1, without a jump.
        _animKembali.setStartValue(_efekKembali->opasitas());
        _animKembali.setEndValue(tampil ? 1.0 : 0.0);
        _animKembali.start();
    }

    KeadaanOnboarding *_k;
    QPointer<DialogMotion> _dialog;
    // The widget the dialog was opened from, needed for "Keluar"; it may be destroyed before the
    // dialog.
    QPointer<QWidget> _asal;
    PanelKiri *_panel = nullptr;
    QVBoxLayout *_kolom = nullptr;
    QWidget *_atas = nullptr;
    QWidget *_ikonSempit = nullptr;
    ArahSwitcher *_badan = nullptr;
    GarisTipis *_garis = nullptr;
    QWidget *_bawah = nullptr;
    QWidget *_wadahKembali = nullptr;
    QWidget *_tKembali = nullptr;
    EfekGerak *_efekKembali = nullptr;
    QVariantAnimation _animKembali;
    // Empty means that the bar was just rebuilt and the back button has not been set yet.
    std::optional<bool> _kembaliTampil;
    TeksTema *_belum = nullptr;
    Tombol *_utama = nullptr;
    QString _labelUtama;
    int _halamanTampil = -1;
    // This flag and _sempit describe the layout the bars were built for. _tataUlang() alone writes
    // them, and it compares them with the new width to see whether to rebuild.
    bool _denganPanel = false;
    bool _sempit = false;
};

} // namespace

// ---------------------------------------------------------------------------------------------

QCoro::Task<bool> mulaiOnboarding(QWidget *konteks, SesiOnboarding sesi, UserSession session, bool demo)
{
    // Without a widget to open over, nothing is shown or logged.
    if (!konteks)
        co_return false;
    const QString judul = sesi.judul;
    const std::function<QCoro::Task<void>()> saatSelesai = sesi.saatSelesai;
    // A demonstration leaves no entry. A real start is logged before the dialog opens, with the
    // number of items.
    if (!demo)
        LogAktivitas::catat(session, QStringLiteral("onboarding_mulai"),
                            judul + QStringLiteral(" · ") + QString::number(sesi.langkah.size()) +
                                QStringLiteral(" item"));
    QPointer<QWidget> asal(konteks);
    std::function<QWidget *(DialogMotion &)> bangun = [sesi, session, demo, asal](DialogMotion &d) -> QWidget * {
        d.setAccessibleName(sesi.judul);
        auto *w = new OnboardingTugas(sesi, session, demo, asal, d);
        // Makes the dialog findable through onboardingTerbuka(); a later dialog takes over the
        // slot.
        dialogTerbuka() = w;
        // Signed out (or the page gone): the dialog goes with the page it was opened from.
        if (asal)
            QObject::connect(asal.data(), &QObject::destroyed, &d, [dp = QPointer<DialogMotion>(&d)] {
                // Closes without a value, so a run that ends with its page is not logged as
                // finished. The dialog is the connection's context, which removes the connection
                // if the dialog is destroyed first.
                if (dp)
                    dp->tutup();
            });
        return w;
    };
    QCoro::Task<std::optional<QVariant>> tampil = tampilPenuh(konteks, std::move(bangun), false);
    const std::optional<QVariant> hasil = co_await std::move(tampil);
    // A demonstration reports no change, writes no finish entry and skips saatSelesai.
    if (demo)
        co_return false;
    // A value is there only if the run was finished through selesaikan(), even when that value is
    // false because nothing changed.
    if (hasil)
        LogAktivitas::catat(session, QStringLiteral("onboarding_selesai"), judul);
    // Runs after every real run, finished or not, and is awaited, so the caller gets the result
    // only when this work is over.
    if (saatSelesai) {
        QCoro::Task<void> akhir = saatSelesai();
        co_await std::move(akhir);
    }
    co_return hasil ? hasil->toBool() : false;
}

QWidget *onboardingTerbuka()
{
    // Looks up through the parents for the DialogMotion around the widget. The widget still exists
    // while that dialog is closing, but is then reported as not open. Without such a parent the
    // widget itself is returned.
    QWidget *w = dialogTerbuka().data();
    if (!w)
        return nullptr;
    // Closing: it is on its way out.
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *d = qobject_cast<DialogMotion *>(p))
            return d->menutup() ? nullptr : w;
    return w;
}

KeadaanOnboarding *keadaanOnboardingTerbuka()
{
    // The cast holds because mulaiOnboarding() is the only writer of the slot and stores an
    // OnboardingTugas there. The class has no Q_OBJECT, so qobject_cast could not do this; a null
    // pointer stays null.
    auto *w = static_cast<OnboardingTugas *>(onboardingTerbuka());
    return w ? w->keadaan() : nullptr;
}

} // namespace lotwise
