#pragma once

#include <QString>

class QComboBox;
class QWidget;

namespace lotwise::uji {

// The three ways a user changes a drop-down, for tests that check each of them reaches the
// screen behind it.
enum class CaraPilih { mouse, keyboard, wheel };

QString namaCara(CaraPilih cara);

// Moves `kombo` to entry `indeks` the way `cara` says: a click that opens its list and a click on
// the entry; the focus and arrow keys; the focus and wheel steps. False when it did not get there.
bool pilihKombo(QComboBox *kombo, int indeks, CaraPilih cara);

// A wheel notch over the middle of `w`; whether `w` took it (one it ignores is left to the
// widget behind, a scrolled form).
bool gulir(QWidget *w, bool turun = true);
// A wheel notch over `kombo` while it does not hold the focus; true when its choice stayed.
bool gulirTanpaFokus(QComboBox *kombo, bool turun = true);

} // namespace lotwise::uji
