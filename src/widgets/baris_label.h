#pragma once

#include <QString>
#include <QWidget>

namespace lotwise {

class TeksTema;

// The label-and-value row of the contract dialogs: the label in a column 150 wide (110 in a
// narrow window), the value beside it wrapping, medium weight, or with `tebal` bold in the
// accent; an empty value reads "–".
class BarisLabel : public QWidget {
    Q_OBJECT

public:
    BarisLabel(const QString &label, const QString &nilai, bool tebal = false, QWidget *parent = nullptr);

    QString label() const;
    // The value as shown.
    QString nilai() const;
    void setNilai(const QString &nilai);
    TeksTema *teksNilai() const { return _nilai; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    TeksTema *_label;
    TeksTema *_nilai;
};

} // namespace lotwise
