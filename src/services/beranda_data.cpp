#include "services/beranda_data.h"

#include <QDate>

#include "services/kavera_api.h"
#include "utils/format.h"

namespace lotwise {

void BerandaData::lupakan(const KaveraApi &api, const QString &proyekId)
{
    _memo().remove(_k(api, proyekId));
}

void BerandaData::bersihkan()
{
    _memo().clear();
}

QString BerandaData::_k(const KaveraApi &api, const QString &proyekId)
{
    return api.session.company + u'|' + proyekId + u'|' + ymd(QDate::currentDate());
}

QHash<QString, std::any> &BerandaData::_memo()
{
    static QHash<QString, std::any> memo;
    return memo;
}

} // namespace lotwise
