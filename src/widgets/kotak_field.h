#pragma once

// The painted box of a text field whose editor sits inside it (the suggestion field, the sales
// form's project and booking-number fields): 56 high, rounded 12, the fill colour (half-way to
// the strong fill under the pointer), a ring in the accent while focused or in the danger colour
// on an error, a leading icon of 19 and the label in 11.5 above where the editor starts.

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPainter;

namespace lotwise {

constexpr int kTinggiKotakField = 56;
// Where the label and the editor start, after the icon.
constexpr int kMulaiTeksKotakField = 44;

// Paints the box over the width of `w`; `isi` replaces the fill (no hover tint then).
void lukisKotakField(QPainter &p, const QWidget *w, const QString &ikon, const QString &label, bool aktif, bool hover,
                     bool fokus, bool galat, std::optional<QColor> isi = std::nullopt);

// An editor without a frame or background of its own, drawn inside a painted field box; its
// text is shown whole while it has no focus (tampilkanUtuh).
void bersihkanEditor(QLineEdit *e);
// While `e` has no focus and its text is wider than its room, the text is drawn smaller, and
// past a readable size cut at its end with "…", instead of the editor's own view of only one
// end of it (a number would read as another). Typing in it scrolls as usual.
void tampilkanUtuh(QLineEdit *e);
// The editor's text in `teks`, the placeholder in teksRedup, on a transparent base.
void warnaiEditor(QLineEdit *e, const QColor &teks);

struct GayaKolomCari {
    int tinggi = kTinggiKotakField;
    bool label = true; // the label "Cari" above the text; without it the text is centred

    static const GayaKolomCari &bawaan()
    {
        static const GayaKolomCari s;
        return s;
    }
    // The field of a bar of actions: 40 high, no label.
    static const GayaKolomCari &ringkas();
};

// The search field of a page's filter bar: the painted box labelled "Cari" with a search icon
// around one line of text in the text size (a tap anywhere on the box types into it);
// `onChanged` gets every change of the text. Named
// `nama` (its editor `nama` + ".edit").
class KolomCari : public QWidget {
public:
    KolomCari(const QString &nama, const QString &placeholder, std::function<void(const QString &)> onChanged,
              QWidget *parent = nullptr, const GayaKolomCari &st = GayaKolomCari::bawaan());
    QLineEdit *edit() const { return _edit; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    QLineEdit *_edit;
    GayaKolomCari _st;
};

} // namespace lotwise
