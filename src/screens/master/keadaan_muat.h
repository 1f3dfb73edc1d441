#pragma once

#include <QString>

#include <functional>
#include <optional>

class QVBoxLayout;
class QWidget;

namespace lotwise {

// The body of a master dialog while its data is not there: the failure panel with "Coba lagi"
// (calling `ulang`) when `galat` is set, else a centred spinner when `memuat`. Their object
// names are `nama` + ".gagal" and ".memuat". False when neither applies: the caller builds the
// body itself.
bool pasangKeadaanMuat(QVBoxLayout *v, QWidget *isi, const std::optional<QString> &galat, bool memuat,
                       const QString &judulGagal, std::function<void()> ulang, const QString &nama);

} // namespace lotwise
