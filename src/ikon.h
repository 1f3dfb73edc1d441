#pragma once

// Icons drawn from the Material Icons font by their ligature name ("close", "chevron_right",
// "crop_square", ...), in any colour and size. The font is embedded and registered by muatFont().

#include <QIcon>
#include <QString>
#include <QWidget>

#include "theme.h"

class QPainter;

namespace lotwise {

// The family name of the icon font.
QString keluargaIkon();
// The icon font at `ukuranPx` logical pixels (one icon is one em square).
QFont fontIkon(qreal ukuranPx);

// Paints the icon `nama` centred in `r` in `warna`, `ukuranPx` logical pixels large (0: the
// smaller side of `r`). The painter's font and pen are restored afterwards.
void lukisIkon(QPainter &p, const QRectF &r, const QString &nama, const QColor &warna, qreal ukuranPx = 0);

// A QIcon for standard widgets (actions, menus, buttons) that paints the icon in `warna` at
// whatever size is asked, reading a token colour whenever it is drawn; disabled icons take
// teksRedup.
QIcon ikon(const QString &nama, WarnaTema warna = &Tok::teksSekunder);

// A widget showing one icon, as large as the icon.
class IkonLabel : public QWidget {
    Q_OBJECT

public:
    explicit IkonLabel(const QString &nama, qreal ukuranPx = 20, WarnaTema warna = &Tok::teksSekunder,
                       QWidget *parent = nullptr);

    const QString &nama() const { return _nama; }
    void setNama(const QString &nama);
    void setWarna(WarnaTema warna);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString _nama;
    qreal _ukuran;
    WarnaTema _warna;
};

} // namespace lotwise
