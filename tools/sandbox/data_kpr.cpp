// The mortgage side of the sandbox's changing data: the contract fields a bank update or a
// signing rewrites, and the steps saved for each mortgage file.
#include "data_sandbox.h"
#include "http_bantu.h"

namespace lotwise::sandbox {

bool DataSandbox::ubahKontrak(const std::string &id, const bj::object &baru, const std::vector<std::string> &hapus)
{
    std::lock_guard lk(_m);
    for (bj::value &v : _kontrak) {
        bj::object &k = v.get_object();
        if (teksDari(k.if_contains("arkon_id")).value_or(std::string()) != id)
            continue;
        for (const std::string &kunci : hapus)
            k.erase(kunci);
        for (const auto &kv : baru)
            k[kv.key()] = kv.value();
        return true;
    }
    return false;
}

std::optional<bj::object> DataSandbox::langkahKpr(const std::string &bookId) const
{
    std::lock_guard lk(_m);
    const auto it = _langkahKpr.find(bookId);
    if (it == _langkahKpr.end())
        return std::nullopt;
    return it->second.langkah;
}

std::string DataSandbox::updateKpr(const std::string &bookId) const
{
    std::lock_guard lk(_m);
    const auto it = _langkahKpr.find(bookId);
    return it == _langkahKpr.end() ? std::string() : it->second.waktu;
}

void DataSandbox::simpanLangkahKpr(const std::string &bookId, bj::object langkah, const std::string &waktu)
{
    std::lock_guard lk(_m);
    _langkahKpr[bookId] = LangkahKpr{std::move(langkah), waktu};
}

} // namespace lotwise::sandbox
