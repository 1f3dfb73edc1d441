#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace lotwise {

// A unit's tag as the unit rows show it: a small dot in the tag's colour (the accent colour
// when it has none), then the title, medium weight, in the primary text colour, one line cut
// with an ellipsis. The title is plain text.
class LabelTag : public QWidget {
    Q_OBJECT

public:
    explicit LabelTag(const QString &judul, std::optional<QColor> warna = std::nullopt, QWidget *parent = nullptr);

    const QString &judul() const { return _judul; }
    // The dot's colour now (fully opaque).
    QColor warnaTitik() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QFont _font() const;

    QString _judul;
    std::optional<QColor> _warna;
};

} // namespace lotwise
