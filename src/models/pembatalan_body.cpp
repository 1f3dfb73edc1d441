#include "models/pembatalan.h"

namespace lotwise {

QString _uang(qint64)
{
    return {};
}

QString persenPotongan(qint64, qint64)
{
    return {};
}

FormBody bodyPembatalan(const QString &, const QString &, const QDate &, const QString &, const QString &,
                        const QString &, const QString &, const QString &, const QString &, qint64, qint64, qint64,
                        qint64)
{
    return {};
}

} // namespace lotwise
