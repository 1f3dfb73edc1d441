#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace lotwise {

class DialogMotion;

// Whether a form holds input it did not open with. From `tandaiAwal` on it keeps what the form's
// input held (what `lain` gives, or else the texts, combo choices and check states of the input
// fields under `akar`), and tells the dialog to ask "Buang perubahan?" before a tap
// outside or Escape closes it while any of them differs. Until then (a form still loading its
// fields) nothing counts as changed. Goes with `akar`.
class PantauPerubahan : public QObject {
    Q_OBJECT

public:
    PantauPerubahan(QWidget *akar, DialogMotion *dialog, std::function<QStringList()> lain = {});

    // Takes what the fields hold now as what the form opened with.
    void tandaiAwal();
    bool berubah() const;

    // The values of the input fields under `akar`, in the order of the widget tree.
    static QStringList nilai(const QWidget *akar);

private:
    QStringList _sekarang() const;

    QPointer<QWidget> _akar;
    std::function<QStringList()> _lain;
    std::optional<QStringList> _awal;
};

} // namespace lotwise
