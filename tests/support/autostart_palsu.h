#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

#include "services/mulai_otomatis.h"

namespace lotwise::uji {

// Stands in for the registry or the autostart file: records what was asked of it ("baca",
// "tulis <command>", "hapus") and, on request, fails its writes or throws on reading.
class AutostartPalsu final : public PenyimpanAutostart {
public:
    std::optional<QString> nilai;
    QStringList log;
    bool gagal = false;
    bool lempar = false;

    std::optional<QString> baca() override
    {
        log << QStringLiteral("baca");
        if (lempar)
            throw std::runtime_error("registri tidak terjangkau");
        return nilai;
    }
    bool tulis(const QString &perintah) override
    {
        log << QStringLiteral("tulis ") + perintah;
        if (gagal)
            return false;
        nilai = perintah;
        return true;
    }
    bool hapus() override
    {
        log << QStringLiteral("hapus");
        if (gagal)
            return false;
        nilai.reset();
        return true;
    }
};

} // namespace lotwise::uji
