/*
 * Turns a caught exception into display text, testing ApiException before std::exception, its
 * base, which would otherwise catch it first.
 */
#include "services/galat.h"

namespace lotwise {

QString pesanGalat(const std::exception_ptr &e, const QString &lain)
{
    if (!e)
        return lain;
    try {
        std::rethrow_exception(e);
    } catch (const ApiException &a) {
        return a.message;
    } catch (const std::exception &x) {
        return QString::fromUtf8(x.what());
    } catch (...) {
    }
    return lain;
}

} // namespace lotwise
