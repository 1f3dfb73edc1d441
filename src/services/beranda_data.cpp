#include "services/beranda_data.h"

namespace lotwise {

void BerandaData::lupakan(const KaveraApi &, const QString &) {}

void BerandaData::bersihkan() {}

QString BerandaData::_k(const KaveraApi &, const QString &)
{
    return {};
}

QHash<QString, std::any> &BerandaData::_memo()
{
    static QHash<QString, std::any> memo;
    return memo;
}

} // namespace lotwise
