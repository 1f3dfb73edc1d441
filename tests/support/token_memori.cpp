/*
 * Backs the token store with one process-wide object that tests also reach through tokenMemori(),
 * so a change on either side shows at the next call.
 */
#include "token_memori.h"

#include <memory>

namespace lotwise::uji {

namespace {

class PenyimpanMemori final : public PenyimpanToken {
public:
    QCoro::Task<std::optional<QString>> baca() override
    {
        // A failing store and an empty one both read as nullopt.
        co_return tokenMemori().rusak ? std::nullopt : tokenMemori().token;
    }
    QCoro::Task<bool> tulis(QString token) override
    {
        if (tokenMemori().rusak)
            co_return false;
        tokenMemori().token = token;
        co_return true;
    }
    QCoro::Task<bool> hapus() override
    {
        tokenMemori().token.reset();
        co_return !tokenMemori().rusak;
    }
};

} // namespace

IsiTokenMemori &tokenMemori()
{
    static IsiTokenMemori isi;
    return isi;
}

void pasangTokenMemori()
{
    // Resets rusak too, so an earlier test's failure mode doesn't carry over.
    tokenMemori() = {};
    PenyimpanToken::aturUntukUji(std::make_unique<PenyimpanMemori>());
}

} // namespace lotwise::uji
