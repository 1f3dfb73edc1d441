#pragma once

// Saklar: an on/off switch. It shows the state `nyala` reports and asks `ubah` for the other one
// on a tap; the knob slides over the small duration.

#include <functional>

#include "widgets/kontrol.h"
#include "widgets/motion.h"

namespace lotwise {

class Saklar : public KontrolKlik {
    Q_OBJECT

public:
    Saklar(std::function<bool()> nyala, std::function<void(bool)> ubah, QWidget *parent = nullptr);
    bool nyala() const { return _nyala && _nyala(); }
    // Follows the state (the knob slides).
    void segarkan();
    QSize sizeHint() const override { return {46, 28}; }

protected:
    void diklik() override;
    void paintEvent(QPaintEvent *) override;

private:
    std::function<bool()> _nyala;
    std::function<void(bool)> _ubah;
    NilaiBergerak _gerak;
};

} // namespace lotwise
