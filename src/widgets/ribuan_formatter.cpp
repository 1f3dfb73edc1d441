#include "widgets/ribuan_formatter.h"

#include "utils/format.h"

#include <QLineEdit>

#include <algorithm>

namespace lotwise {

RibuanFormatter *RibuanFormatter::pasang(QLineEdit *field, int maksDigit)
{
    Q_ASSERT(field);
    return new RibuanFormatter(field, maksDigit);
}

RibuanFormatter::RibuanFormatter(QLineEdit *field, int maksDigit)
    : QObject(field)
    , _field(field)
    , _maksDigit(std::clamp(maksDigit, 1, kMaksDigitQint64))
    , _sebelum(field->text())
{
    // Read the field itself rather than the signal's argument: after our own setText the
    // field may still report the edit's raw text.
    connect(_field, &QLineEdit::textChanged, this, [this] { _sebelum = _field->text(); });
    connect(_field, &QLineEdit::textEdited, this, &RibuanFormatter::_diubah);
}

void RibuanFormatter::_diubah(const QString &teks)
{
    QString digit;
    digit.reserve(teks.size());
    for (QChar c : teks)
        if (c >= u'0' && c <= u'9')
            digit += c;

    if (digit.isEmpty()) {
        _field->setText(QString());
        return;
    }

    const qsizetype nol =
        std::find_if(digit.cbegin(), digit.cend(), [](QChar c) { return c != u'0'; }) - digit.cbegin();
    const qint64 nilai = parseRibuan(digit);
    if (digit.size() - nol > _maksDigit || (nilai == 0 && nol < digit.size())) {
        // Too many digits (or too large for a qint64): refuse the keystroke or the paste,
        // caret back where it was.
        const QString sebelum = _sebelum;
        const int caret = _field->cursorPosition() - int(teks.size() - sebelum.size());
        _field->setText(sebelum);
        _field->setCursorPosition(qBound(0, caret, int(sebelum.size())));
        Q_EMIT terlaluPanjang();
        return;
    }
    _field->setText(ribuan(nilai)); // also puts the caret at the end
}

} // namespace lotwise
