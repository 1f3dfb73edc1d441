#pragma once

// The floating message at the bottom of a window that the snack and the saved-file notice are
// made of: a rounded card with a soft shadow, centred, 28 above the window's bottom edge (84 in a
// narrow window), that fades in while rising 12 px over 180 ms, follows the window's size, and
// fades out and deletes itself once closed. A page's action bar along the bottom of the window
// (marked with tandaiBarBawah) is never covered: the message then stands 12 above the bar. Two
// messages of a window never overlap: a later one stands 8 above the ones shown before it, and
// those below move down as one leaves.

#include <QColor>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class QPainter;

namespace lotwise {

// Marks `bar` as an action bar along the bottom of its window: while it is shown, messages at the
// bottom of that window stand above it.
void tandaiBarBawah(QWidget *bar);

class PesanBawah : public QWidget {
public:
    explicit PesanBawah(QWidget *jendela);

    // Fades out, then deletes itself; later calls do nothing.
    virtual void tutup();
    // Leaves at once (a newer message of its kind takes its place).
    void tutupSegera();
    bool menutup() const { return _menutup; }
    // Ends the message when `halaman` is hidden or deleted: the page it speaks for was left.
    void ikutiHalaman(QWidget *halaman);

protected:
    // Sizes and places the message (with letakkan); called on every step and resize.
    virtual void _tata() = 0;
    // Lays out, shows and fades in: the end of a subclass's constructor.
    void mulai();
    // Places a message of w × h at the bottom of the window.
    void letakkan(int w, int h);
    // Sets the painter's opacity to the animation and paints the shadow and the card in `latar`;
    // the card leaves the bottom 3 px to the shadow.
    void lukisLatar(QPainter &p, const QColor &latar) const;

    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    // Places again the other messages of the window (one of them has gone).
    void _tataLain();

    qreal _t = 0;
    bool _menutup = false;
    bool _pergi = false; // gone from view, deleted later: no longer stood above
    int _atasDiam = 0;   // the top edge at rest, in the window
    QPointer<QWidget> _halaman;
    QVariantAnimation _anim;
};

// The message of kind T shown now in `jendela`: a child of that type that still carries the
// kind's name (a message that is leaving may give it up).
template <typename T> T *cariPesan(const QWidget *jendela, const char *nama)
{
    for (QObject *o : jendela->children())
        if (auto *m = dynamic_cast<T *>(o); m && o->objectName() == QLatin1String(nama))
            return m;
    return nullptr;
}

} // namespace lotwise
