#pragma once

// The shared motion of the program: one easing curve, the appear animation of cards and rows
// (Muncul), the direction-aware content switcher (ArahSwitcher), the dialog opener
// (tampilDialog) and the counting number (AngkaAnimasi).

#include <QEasingCurve>
#include <QGraphicsEffect>
#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <QVariantAnimation>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "theme.h"

namespace lotwise {

namespace motion {

// The program's easing curve, cubic(0.32, 0.72, 0, 1).
QEasingCurve kurva();
// The standard ease-in, cubic(0.42, 0, 1, 1), and ease-out, cubic(0, 0, 0.58, 1).
QEasingCurve easeIn();
QEasingCurve easeOut();
// The ease-in cubic (t³) used when things leave.
QEasingCurve easeInCubic();

// `kurva` applied to the part of t between awal and akhir: 0 before it, 1 after it.
qreal interval(qreal awal, qreal akhir, qreal t, const QEasingCurve &kurva);

inline constexpr int kDurasiMunculMs = 460;
inline constexpr int kDurasiDialogMs = 300;
inline constexpr int kDurasiSwitchMs = 300;
inline constexpr int kDurasiKecilMs = 180; // small state changes
inline constexpr int kDurasiAngkaMs = 420;

} // namespace motion

// The one animated number a control paints from: it moves to a new target over `durasiMs` on
// motion::kurva() and repaints its owner on every step.
class NilaiBergerak {
public:
    NilaiBergerak(QWidget *pemilik, int durasiMs, qreal awal = 0);
    NilaiBergerak(const NilaiBergerak &) = delete;
    NilaiBergerak &operator=(const NilaiBergerak &) = delete;
    qreal nilai() const { return _nilai; }
    // Jumps to `nilai` without animating.
    void setel(qreal nilai)
    {
        _anim->stop();
        _nilai = nilai;
    }
    // Moves towards `tujuan`; nothing happens when the value is already there.
    void ke(qreal tujuan);

private:
    qreal _nilai;
    QVariantAnimation *_anim;
};

// A graphics effect that draws its widget with an opacity, shifted and scaled about its centre,
// and may draw outside the widget by `ruang`. At opacity 1 with no shift or scale it draws the
// widget unchanged (the effect is then disabled, so that effects of the widget's children still
// draw).
class EfekGerak : public QGraphicsEffect {
    Q_OBJECT

public:
    explicit EfekGerak(QObject *parent = nullptr);

    qreal opasitas() const { return _opasitas; }
    QPointF geser() const { return _geser; }
    qreal skala() const { return _skala; }
    void setOpasitas(qreal opasitas);
    void setGeser(QPointF geser);
    void setSkala(qreal skala);
    // How far beyond the widget the effect may draw (the largest shift it will be given).
    void setRuang(const QMarginsF &ruang);
    bool diam() const { return _opasitas >= 1 && _geser.isNull() && _skala == 1; }

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    void _aktifkan();

    qreal _opasitas = 1;
    QPointF _geser;
    qreal _skala = 1;
    QMarginsF _ruang;
};

// What the appear animation knows of the page or dialog an item is shown in. A page (or
// dialog) is marked once with RuteMotion::pasang; the shell drives the page's animation values.
// It also keeps the keys of the Muncul items already shown on it, and goes with its widget.
class RuteMotion : public QObject {
    Q_OBJECT

public:
    enum class Jenis { Halaman, Dialog };

    // Marks `rute` as a page or dialog (once; a second call gives the same object).
    static RuteMotion *pasang(QWidget *rute, Jenis jenis = Jenis::Halaman);
    // The route `w` is shown in: the nearest marked widget at or above it, or null.
    static RuteMotion *dari(const QWidget *w);

    Jenis jenis() const { return _jenis; }
    bool halaman() const { return _jenis == Jenis::Halaman; }

    // The value (0..1) of the animation of a page being pushed over this one; 0 when none is.
    qreal tutupan() const { return _tutupan; }
    void setTutupan(qreal v);
    // While this page is being closed: 1 − its own animation value (0 at the start of the close,
    // 1 at its end); 0 otherwise.
    qreal penutupan() const { return _penutupan; }
    void setPenutupan(qreal v);

    // Adds `kunci` to the keys already shown here; true when it was not there yet.
    bool tandaiTampil(const QString &kunci);
    bool sudahTampil(const QString &kunci) const { return _sudahTampil.contains(kunci); }

Q_SIGNALS:
    void animasiBerubah();

private:
    RuteMotion(QWidget *rute, Jenis jenis);

    Jenis _jenis;
    qreal _tutupan = 0;
    qreal _penutupan = 0;
    QSet<QString> _sudahTampil;
};

struct GayaMuncul {
    qreal jarak = 18; // how far the item slides, in logical pixels
    int durasiMs = motion::kDurasiMunculMs;
    int jedaPerIndeksMs = 55;
    int jedaDasarMs = 20;

    static const GayaMuncul &bawaan()
    {
        static const GayaMuncul s;
        return s;
    }
};

// The appear animation: wraps one item (a card, a panel, a list row) that rises into place from
// `jarak` below and fades in, after a delay of clamp(indeks, 0, 12) × 55 ms + 20 ms, over
// 460 ms on motion::kurva(). An item with a key animates only the first time that key is shown on
// its route (page or dialog); a page that rebuilds or reloads its rows does not replay it. With
// `animasi` off the item is shown as it is (lists turn it off after their first rows).
// On a page route, items fade out and drift upward, one after another, while another page is
// pushed over it, and fade out and sink while their own page closes (see RuteMotion).
class Muncul : public QWidget {
    Q_OBJECT

public:
    Muncul(QWidget *anak, int indeks, QWidget *parent = nullptr, const QString &kunci = {}, bool animasi = true,
           const GayaMuncul &st = GayaMuncul::bawaan());

    QWidget *anak() const { return _anak; }
    int indeks() const { return _indeks; }
    const QString &kunci() const { return _kunci; }
    // Whether it enters with the animation (else it shows at once).
    bool animasi() const { return _animasi; }
    // The value of the entrance (0..1, through the curve).
    qreal masuk() const { return _masuk; }
    // True once the start decision is made and the entrance has run or was skipped.
    bool selesai() const { return _diputuskan && _masuk >= 1 && !_anim.state(); }
    // What is drawn now.
    qreal opasitas() const;
    qreal geserY() const;

    // The delay before the entrance of the item at `indeks`.
    static int jedaMs(int indeks, const GayaMuncul &st = GayaMuncul::bawaan());

    struct Bingkai {
        qreal opasitas;
        qreal geserY;
    };
    // One frame: `masuk` the entrance value, `tutupan`/`penutupan` the route's values (ignored
    // unless the route is a page).
    static Bingkai hitung(qreal masuk, int indeks, qreal jarak, bool halaman, qreal tutupan, qreal penutupan);

protected:
    void showEvent(QShowEvent *e) override;

private:
    void _putuskan();
    void _perbarui();

    QWidget *_anak;
    int _indeks;
    QString _kunci;
    bool _animasi;
    GayaMuncul _st;
    bool _diputuskan = false;
    qreal _masuk = 0;
    QVariantAnimation _anim;
    QPointer<RuteMotion> _rute;
};

enum class Sumbu { Horizontal, Vertikal };

struct GayaArahSwitcher {
    Sumbu sumbu = Sumbu::Horizontal;
    qreal jarak = 0.06; // slide distance as a fraction of the content's own size
    int durasiMs = motion::kDurasiSwitchMs;
    bool penuh = false; // every content fills the whole area

    static const GayaArahSwitcher &bawaan()
    {
        static const GayaArahSwitcher s;
        return s;
    }
};

// Switches between contents (tabs, steps) in the direction of the move: to a higher index the new
// content comes in from the right (or from below) and the old leaves to the left (or upward);
// to a lower index the reverse. Both run over `durasiMs` on motion::kurva(); the entering content
// fades in over the last 70% of its progress, the leaving one is gone in the first 40% of its
// way out. Leaving content takes no input. Without `penuh` the entering content sets the height
// and the leaving one lies over it at full width, aligned to the top.
// The switcher owns its contents: a content that has left is deleted.
class ArahSwitcher : public QWidget {
    Q_OBJECT

public:
    explicit ArahSwitcher(QWidget *parent = nullptr, const GayaArahSwitcher &st = GayaArahSwitcher::bawaan());

    // Shows `anak` as the content with identity `kunci` at position `indeks`. With the kunci
    // already shown, `anak` (when it is another widget) replaces the current content at once.
    void setAnak(QWidget *anak, const QString &kunci, int indeks);

    QWidget *anak() const { return _anak; }
    QWidget *keluar() const { return _keluar; } // the content leaving now, if any
    const QString &kunci() const { return _kunci; }
    int arah() const { return _arah; }
    bool beranimasi() const { return _anim.state() == QAbstractAnimation::Running; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int w) const override;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void _tata();
    void _selesai();
    int _tinggiUntuk(QWidget *w, int lebar) const;

    GayaArahSwitcher _st;
    QPointer<QWidget> _anak;
    QPointer<QWidget> _keluar;
    QString _kunci;
    bool _adaIndeks = false;
    int _terakhir = 0;
    int _arah = 1;
    qreal _t = 1;
    QVariantAnimation _anim;
};

// Shows or hides one child: it fades over 180 ms while the space it takes grows or shrinks from
// the top over 300 ms. Hidden, it takes no height.
class MunculAnak final : public QWidget {
public:
    MunculAnak(QWidget *anak, QWidget *parent);

    QWidget *anak() const { return _anak; }
    bool tampil() const { return _tampil; }
    void setTampil(bool tampil, bool animasi);
    // The child's content changed: follow its height.
    void perbarui() { _tata(); }

protected:
    void resizeEvent(QResizeEvent *) override { _tata(); }

private:
    int _tinggiAnak(int lebar) const;
    void _tata();

    QWidget *_anak;
    EfekGerak *_efek;
    bool _tampil = false;
    qreal _h = 0;
    QVariantAnimation _tinggi;
    QVariantAnimation _opasitas;
};

// The layer of a dialog opened by tampilDialog: a barrier of black at 38% over the whole window
// with the dialog in its centre. The builder of the dialog's content gets it to close the dialog.
class DialogMotion : public QWidget {
    Q_OBJECT

public:
    // Closes the dialog with `nilai` (none: the dialog gives nothing); later calls do nothing.
    void tutup(std::optional<QVariant> nilai = std::nullopt);

    QWidget *isi() const { return _isi; }
    bool barrierDismissible() const { return _bisaDitutup; }
    // Whether a tap on the barrier or Escape closes the dialog (off while it saves).
    void setBarrierDismissible(bool bisa) { _bisaDitutup = bisa; }
    // Places the content again after its size hint changed.
    void tataUlang() { _tata(); }
    bool menutup() const { return _menutup; }
    // Asked before a tap outside or Escape closes the dialog: while it answers true (input not
    // yet saved), "Buang perubahan?" is asked first and only "Buang" closes it.
    void setAdaPerubahan(std::function<bool()> adaPerubahan) { _adaPerubahan = std::move(adaPerubahan); }
    // The animation value: 0 closed, 1 open.
    qreal nilai() const { return _t; }

    // How long the open and close take.
    static int &durasiMs();

Q_SIGNALS:
    // The dialog was closed (emitted once, at the start of its closing animation).
    void ditutup(const std::optional<QVariant> &nilai);

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    friend QCoro::Task<std::optional<QVariant>> tampilDialog(QWidget *, std::function<QWidget *(DialogMotion &)>, bool);
    friend QCoro::Task<std::optional<QVariant>> tampilLapisan(QWidget *, std::function<QWidget *(DialogMotion &)>, bool,
                                                              int);
    DialogMotion(QWidget *jendela, bool barrierDismissible);
    void _setIsi(QWidget *isi);
    void _tata();
    void _setNilai(qreal t);
    // A press at `global` (screen position) lies on the barrier, not on the dialog's surface.
    bool _diLuar(QPointF global) const;
    // A tap on the barrier or Escape: closes, after asking when input would be lost.
    void _tutupDariLuar();
    QCoro::Task<void> _tanyaBuang();
    friend class PengamatTekan;
    // Whether a mouse event for this layer or a widget on it is dropped.
    bool _saring(QEvent *e);

    QWidget *_isi = nullptr;
    EfekGerak *_efek = nullptr;
    bool _bisaDitutup;
    bool _menutup = false;
    bool _tekanDiBarrier = false;
    bool _lembar = false; // a sheet at the bottom edge instead of a centred dialog
    bool _penuh = false;  // the whole window, without the barrier's shade (tampilPenuh)
    // How long the open (and a whole close) takes for this layer.
    int _durasi() const;
    bool _bertanya = false; // "Buang perubahan?" is open
    std::function<bool()> _adaPerubahan;
    // The time of the last press before the dialog opened, and whether the dialog has had a
    // press of its own since; while the second press of the double click that opened it is held,
    // nothing on the dialog takes the mouse.
    std::optional<quint64> _tekanPembuka;
    bool _tekanSendiri = false;
    bool _abaikanSampaiLepas = false;
    qreal _t = 0;
    QVariantAnimation _anim;
};

// Opens a dialog over the whole window of `konteks`: `bangun` makes its content (the dialog
// surface included). The dialog fades in while growing from 94% to 100% over 300 ms on
// motion::kurva() and leaves on an ease-in cubic. A tap on the barrier (or Escape) closes it
// when `barrierDismissible`. Completes with the value given to DialogMotion::tutup, or with
// nothing when it is closed by the barrier, by Escape, or because its window went away.
QCoro::Task<std::optional<QVariant>> tampilDialog(QWidget *konteks, std::function<QWidget *(DialogMotion &)> bangun,
                                                  bool barrierDismissible = true);

// The same as a sheet: the content stands on the window's bottom edge (at most 720 wide and 88%
// of the window's height, centred) and slides up into place.
QCoro::Task<std::optional<QVariant>> tampilLembar(QWidget *konteks, std::function<QWidget *(DialogMotion &)> bangun,
                                                  bool barrierDismissible = true);

// A layer that covers the whole window with the content of `bangun` (no shade around it, the
// barrier transparent): it fades in over 420 ms while shrinking from 103% to 100% on
// motion::kurva(), and leaves on an ease-in cubic. A tap outside cannot reach it; Escape closes
// it only when `barrierDismissible`. Completes as tampilDialog does.
QCoro::Task<std::optional<QVariant>> tampilPenuh(QWidget *konteks, std::function<QWidget *(DialogMotion &)> bangun,
                                                 bool barrierDismissible = false);
inline constexpr int kDurasiPenuhMs = 420;

struct GayaAngka {
    Teks teks = Teks::TitleLarge;
    std::optional<qreal> ukuran; // overrides the style's size (logical pixels)
    std::optional<int> bobot;    // overrides the style's weight
    WarnaTema warna = &Tok::teks;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool angkaTetap = true; // figures of equal width, so the number does not jitter while counting
    int durasiMs = motion::kDurasiAngkaMs;
    std::optional<qreal> jarak; // overrides the style's letter spacing
    bool susut = false;         // a number wider than the widget is drawn smaller to fit

    static const GayaAngka &bawaan()
    {
        static const GayaAngka s;
        return s;
    }
};

// The whole number a count from `dari` to `ke` shows at the fraction t (0 to 1) of its curve:
// exactly `dari` at 0 and exactly `ke` at 1, in between the nearest whole number (halves away
// from zero). Worked out on the difference, so that large amounts (rupiah beyond 2^53) stay
// exact at both ends instead of passing through a double.
qint64 angkaAntara(qint64 dari, qint64 ke, qreal t);

// A whole number shown through `format` (rupiah, ribuan, ...). It shows its first value at once;
// a new value counts from the number shown to the new one over 420 ms on motion::kurva(),
// showing the current value rounded to the nearest whole number (halves away from zero). At rest
// it shows its value exactly.
class AngkaAnimasi : public QWidget {
    Q_OBJECT

public:
    using Format = std::function<QString(qint64)>;

    explicit AngkaAnimasi(qint64 nilai, Format format, QWidget *parent = nullptr,
                          const GayaAngka &st = GayaAngka::bawaan());

    void setNilai(qint64 nilai);
    qint64 nilai() const { return _nilai; }
    // The number shown now, and its text.
    qint64 nilaiTampil() const;
    QString teks() const;
    // While `teks` is not empty it stands in place of the number (a value not known yet); once
    // it is emptied the number shows at once, without counting from a value never shown.
    void setTeksTunggu(const QString &teks);
    const QString &teksTunggu() const { return _tunggu; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return _st.susut ? QSize(0, sizeHint().height()) : sizeHint(); }

protected:
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *) override;

private:
    QFont _font() const;

    qint64 _nilai;
    qint64 _dari;
    qreal _t = 1; // fraction of the count done; 1 at rest
    QString _tunggu;
    Format _format;
    GayaAngka _st;
    bool _pernahTampil = false;
    QVariantAnimation _anim;
};

} // namespace lotwise
