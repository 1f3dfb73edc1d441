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
    // The label column's width in a wide and in a narrow window (150 and 110 unless set).
    void setLebarLabel(int lebar, int lebarSempit);
    TeksTema *teksNilai() const { return _nilai; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    TeksTema *_label;
    TeksTema *_nilai;
    int _lebar = 150;
    int _lebarSempit = 110;
};

} // namespace lotwise
