#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

#include "widgets/filter_bar.h"

class QWidget;

namespace lotwise {

// The date-range picker of a list's "Pilih Tanggal" period: a dialog titled `judul` with two
// dates within the bounds of `pilihan`, starting at its initial range; the end never lies
// before the start. The range on "Pilih", nothing when dismissed. Its parts are named
// `nama` + ".pilihRentang", ".rentang.dari", ".rentang.sampai" and ".rentang.pilih".
QCoro::Task<std::optional<RentangTanggal>> dialogRentang(QWidget *konteks, PilihanRentang pilihan, QString judul,
                                                         QString nama);

} // namespace lotwise
