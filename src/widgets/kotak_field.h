#pragma once

// The painted box of a text field whose editor sits inside it (the suggestion field, the sales
// form's project and booking-number fields): 56 high, rounded 12, the fill colour (half-way to
// the strong fill under the pointer), a ring in the accent while focused or in the danger colour
// on an error, a leading icon of 19 and the label in 11.5 above where the editor starts.

#include <QColor>

#include <optional>

class QLineEdit;
class QPainter;
class QString;
class QWidget;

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

} // namespace lotwise
