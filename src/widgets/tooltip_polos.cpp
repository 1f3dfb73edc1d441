#include "widgets/tooltip_polos.h"

#include <QWidget>

namespace lotwise {

QString teksTooltipPolos(const QString &teks)
{
    if (teks.isEmpty())
        return QString();
    // Escaped inside markup of our own, so that nothing of the text is read as markup.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + teks.toHtmlEscaped() + QStringLiteral("</p>");
}

void setTooltipPolos(QWidget *w, const QString &teks)
{
    if (w)
        w->setToolTip(teksTooltipPolos(teks));
}

} // namespace lotwise
