#pragma once

// Tooltips that show a text exactly as written. Qt shows a tooltip as rich text whenever its
// text looks like markup (Qt::mightBeRichText), so a customer note holding "<b>" or "&amp;"
// would be drawn as formatting; text from a server or a user goes through here instead.

#include <QString>

class QWidget;

namespace lotwise {

// The tooltip text that Qt draws as exactly `teks` (line breaks kept); empty for empty text.
QString teksTooltipPolos(const QString &teks);
// Sets that tooltip on `w`.
void setTooltipPolos(QWidget *w, const QString &teks);

} // namespace lotwise
