#pragma once

// The plain holders the forms and dialogs build their parts in.

class QVBoxLayout;
class QWidget;

namespace lotwise {

// A holder without a background of its own.
QWidget *wadah(QWidget *parent = nullptr);

// A column on `w` without margins, its parts `jarak` apart.
QVBoxLayout *tumpuk(QWidget *w, int jarak = 0);

} // namespace lotwise
