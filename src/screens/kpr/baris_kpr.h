#pragma once

// The rows of the mortgage pipeline's two lists: one mortgage file (barisKpr) and one cash unit
// (barisCash), as list-table rows over the columns kolomKpr / kolomCash that the list's header
// uses too. On a narrow window the rows are cards of four cells; the caller builds the rows for
// the layout it shows and builds them again when it changes.

#include <QList>
#include <QWidget>

#include <functional>

#include "models/proses_kpr.h"
#include "widgets/tabel_daftar.h"

namespace lotwise {

QList<KolomDaftar> kolomKpr(bool sempit);
QList<KolomDaftar> kolomCash(bool sempit);

// One file: customer, bank and sales, the dot timeline with the stage text, the state badge with
// the percentage, and the row arrow; `onTap` opens the file.
BarisDaftar *barisKpr(const ProsesKpr &file, bool terakhir, bool sempit, std::function<void()> onTap,
                      QWidget *parent = nullptr);
// One cash unit: customer, payment way and sales, the payment bar, the signing badge (with its
// date), and the row arrow.
BarisDaftar *barisCash(const AkadUnit &unit, bool terakhir, bool sempit, std::function<void()> onTap,
                       QWidget *parent = nullptr);

} // namespace lotwise
