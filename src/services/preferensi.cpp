/*
 * Keeps one QSettings object for the process and turns the values read from it into whole numbers,
 * reals or truth values. The object is opened as the native store on first use, unless a test has
 * put an ini file in its place. The readers go by the stored type and answer with an empty
 * optional rather than a default, so the caller chooses the fallback.
 */
#include "services/preferensi.h"

#include <QMetaType>

#include <cmath>
#include <limits>
#include <memory>

namespace lotwise {

namespace {

std::unique_ptr<QSettings> &toko()
{
    // A function-local static exists from the first call on, even when that call comes while other
    // statics are still being built.
    static std::unique_ptr<QSettings> s;
    return s;
}

// Whole numbers beyond this are not taken from a real: its conversion would not be exact.
constexpr double kBatasBulatReal = 9007199254740992.0; // 2^53

std::optional<qint64> bulatDariReal(double d)
{
    // 4.0 passes, while 4.5, NaN and 1e300 give nothing. The bound also keeps the cast below
    // within qint64; casting a real outside that range is undefined.
    if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > kBatasBulatReal)
        return std::nullopt;
    return static_cast<qint64>(d);
}

} // namespace

QSettings &preferensi()
{
    std::unique_ptr<QSettings> &s = toko();
    if (!s)
        s = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Lotwise"),
                                        QStringLiteral("Lotwise"));
    return *s;
}

void aturPreferensiUji(const QString &iniPath)
{
    std::unique_ptr<QSettings> &s = toko();
    s.reset(); // its destructor writes what is pending
    // With an empty path the pointer stays null, and preferensi() opens the native store at its
    // next call.
    if (!iniPath.isEmpty())
        s = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
}

std::optional<qint64> bacaBulat(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return v.toLongLong();
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong: {
        const qulonglong u = v.toULongLong();
        // Above the signed maximum the cast would give a negative number.
        if (u > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(u);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return bulatDariReal(v.toDouble());
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString teks = v.toString().trimmed();
        bool ok = false;
        // Parsing as an integer first keeps all 64 bits exact. Only other text goes through a
        // real: "4.0" gives 4 and "1e3" gives 1000, within the 2^53 bound.
        const qint64 n = teks.toLongLong(&ok);
        if (ok)
            return n;
        const double d = teks.toDouble(&ok);
        if (ok)
            return bulatDariReal(d);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> bacaReal(const QVariant &v)
{
    double d = 0;
    bool ok = false;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        d = v.toDouble(&ok);
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        d = v.toString().trimmed().toDouble(&ok);
        break;
    default:
        return std::nullopt;
    }
    // Text such as "inf" or "nan" parses with ok set, so the finite test is needed as well.
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<bool> bacaBenar(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        const QString teks = v.toString().trimmed();
        if (teks.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || teks == QLatin1String("1"))
            return true;
        if (teks.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || teks == QLatin1String("0"))
            return false;
        return std::nullopt;
    }
    // Text was settled above, so the text "2" is no truth value while the number 2 is true. A real
    // such as 0.5 is not whole and gives nothing.
    if (const std::optional<qint64> n = bacaBulat(v))
        return *n != 0;
    return std::nullopt;
}

} // namespace lotwise
