#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace lotwise {

// Keeps an amount typed into a line edit grouped in thousands ("1250000" shows as
// "1.250.000"). Only what the user types is reformatted: text set by the program is left as
// it is. Read the amount back with parseRibuan.
//
// On every user edit the non-digits are dropped; nothing left empties the field, otherwise
// the field shows ribuan of the number with the caret at the end (leading zeros go). An edit
// that would make the number longer than maksDigit digits (leading zeros not counted), or
// larger than a qint64 holds, is refused: the field keeps its previous text and terlaluPanjang
// is emitted.
class RibuanFormatter : public QObject {
    Q_OBJECT

public:
    // The digits of the largest qint64 (9.223.372.036.854.775.807).
    static constexpr int kMaksDigitQint64 = 19;

    // Attaches a formatter to the field; the field owns it.
    static RibuanFormatter *pasang(QLineEdit *field, int maksDigit = kMaksDigitQint64);

    int maksDigit() const { return _maksDigit; }

Q_SIGNALS:
    // An edit was refused because the amount would have had more than maksDigit digits.
    void terlaluPanjang();

private:
    RibuanFormatter(QLineEdit *field, int maksDigit);
    void _diubah(const QString &teks);

    QLineEdit *_field;
    int _maksDigit;
    QString _sebelum; // the text before the user's current edit
};

} // namespace lotwise
