#pragma once

// DuaPilihan: a two-choice switch. A track with two halves of equal width, the left one standing
// for false and the right one for true; the chosen half is raised (card surface, soft shadow,
// bold text) and the raise slides between the halves. A tap on a half reports that half's
// value (also when it is already chosen); without a change action taps do nothing.

#include <QString>

#include <functional>

#include "widgets/kontrol.h"
#include "widgets/motion.h"

namespace lotwise {

class DuaPilihan : public QWidget {
    Q_OBJECT

public:
    DuaPilihan(QString kiri, QString kanan, bool nilai, std::function<void(bool)> ubah = {},
               QWidget *parent = nullptr);

    bool nilai() const { return _nilai; }
    // Shows another value (the raise slides over 300 ms).
    void setNilai(bool nilai);
    // The change action; none makes the switch ignore taps.
    void setUbah(std::function<void(bool)> ubah);
    bool bisaDiubah() const { return static_cast<bool>(_ubah); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    QString _kiri;
    QString _kanan;
    bool _nilai;
    std::function<void(bool)> _ubah;
    NilaiBergerak _gerak;
};

} // namespace lotwise
