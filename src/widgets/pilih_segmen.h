#pragma once

// PilihSegmen: a segmented choice. One rounded track with a segment per option, the current one
// raised. It shows the option `terpilih` reports and hands a tapped option to `pilih`.

#include <QList>
#include <QString>

#include <functional>

#include "widgets/kontrol.h"

namespace lotwise {

class PilihSegmen : public KontrolKlik {
    Q_OBJECT

public:
    struct Opsi {
        QString label;
        QString ikon; // empty: none
    };
    PilihSegmen(std::function<int()> terpilih, std::function<void(int)> pilih, QWidget *parent = nullptr);

    void setOpsi(const QList<Opsi> &opsi, bool denganIkon);
    const QList<Opsi> &opsi() const { return _opsi; }
    bool denganIkon() const { return _denganIkon; }
    int terpilih() const { return _terpilih ? _terpilih() : -1; }
    QRect rectSegmen(int i) const;
    // Chooses option i (as a click does).
    void pilih(int i);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void diklik() override;
    void mousePressEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *) override;

private:
    std::function<int()> _terpilih;
    std::function<void(int)> _pilih;
    QList<Opsi> _opsi;
    bool _denganIkon = true;
    int _tekanDi = -1;
};

} // namespace lotwise
