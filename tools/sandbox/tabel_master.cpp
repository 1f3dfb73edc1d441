/*
 * Helpers for tables held as JSON arrays of row objects, and for the answers built from them. Ids
 * are compared as trimmed text, so a row may store its id as a number or a string. Lookups scan
 * from the front, stop at the first match and skip elements that are not objects. Nothing here
 * locks a table.
 */
#include "tabel_master.h"

#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace lotwise::sandbox::tabel {

namespace {

// The highest number a stored id is read as.
constexpr long long kIdMaks = 999'999'999;

} // namespace

std::string teksDi(const bj::object &o, std::string_view kunci)
{
    return teksDari(o.if_contains(kunci)).value_or(std::string());
}

std::string idDi(const bj::object &o, std::string_view kunci)
{
    return rapikan(teksDi(o, kunci));
}

std::string f(const Permintaan &p, std::string_view kunci)
{
    return rapikan(p.fieldAtau(kunci));
}

// Expects trimmed text: "0" counts as zero, "00" does not.
bool kosongAtauNol(const std::string &t)
{
    return t.empty() || t == "0";
}

// Local time, with no zone in the text.
std::string sekarang()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

// Blocks the calling thread; the delay is loaded once, so the value tested is the value slept.
void tunda(const DataSandbox &data)
{
    if (const int ms = data.tundaSimpanMs.load(); ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void jawabDaftar(httplib::Response &res, std::string_view kunci, bj::array baris)
{
    // An empty list is still answered with HTTP 200.
    if (baris.empty())
        return tolak(res, 200, "Data tidak ditemukan");
    jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data ditemukan"}, {kunci, std::move(baris)}});
}

void berhasil(httplib::Response &res, std::string_view pesan, const std::string &id)
{
    bj::object o{{"status", true}, {"message", pesan}};
    if (!id.empty())
        o["id"] = id;
    jawabJson(res, 200, o);
}

// Returns a copy, so changes to it do not reach the row.
bj::array daftarDi(const bj::object &o, std::string_view kunci)
{
    const bj::value *v = o.if_contains(kunci);
    return v && v->is_array() ? v->get_array() : bj::array();
}

// The pointer leads into the array itself: edits change the table, and adding or erasing rows may
// invalidate it.
bj::object *cari(bj::array &tabel, std::string_view kunci, const std::string &id)
{
    if (id.empty())
        return nullptr;
    for (bj::value &v : tabel)
        if (v.is_object() && idDi(v.get_object(), kunci) == id)
            return &v.get_object();
    return nullptr;
}

bool hapus(bj::array &tabel, std::string_view kunci, const std::string &id)
{
    for (auto it = tabel.begin(); it != tabel.end(); ++it)
        if (it->is_object() && idDi(it->get_object(), kunci) == id) {
            // Erasing invalidates the iterator, so the loop ends here.
            tabel.erase(it);
            return true;
        }
    return false;
}

std::string idBaru(const bj::array &tabel, std::string_view kunci)
{
    long long tertinggi = 0;
    // Ids "7", "abc" and "12" give "13", as text without leading digits reads as 0; an empty table
    // gives "1". The cap keeps the final addition from overflowing.
    for (const bj::value &v : tabel)
        if (v.is_object())
            tertinggi =
                std::max(tertinggi, std::min(std::strtoll(idDi(v.get_object(), kunci).c_str(), nullptr, 10), kIdMaks));
    return std::to_string(tertinggi + 1);
}

bool dipakai(const bj::array &tabel, std::string_view kunci, const std::string &nilai, std::string_view kunciId,
             const std::string &sendiri)
{
    // Skipping the row's own id lets it be saved with its text unchanged. Only the stored text is
    // trimmed here, so nilai must arrive trimmed.
    for (const bj::value &v : tabel)
        if (v.is_object() && idDi(v.get_object(), kunciId) != sendiri &&
            samaTanpaKapital(rapikan(teksDi(v.get_object(), kunci)), nilai))
            return true;
    return false;
}

} // namespace lotwise::sandbox::tabel
