// The follow-up note reader: any JSON text (a cached list, a server's list or answer, a pushed
// note) is read note by note. Every note read has its key and a valid local time, a lower-case
// author, and reads back from its own JSON form as the same note; the names it carries go through
// the name formats without harm.

#include "fuzz_umum.h"

#include "services/tindak_lanjut.h"
#include "utils/json.h"

#include <vector>

namespace {

using namespace lotwise;
namespace bj = boost::json;

void periksa(const bj::value &v, bool tertunda)
{
    const std::optional<CatatanTL> c = CatatanTL::dariJson(v, tertunda);
    if (!c)
        return;
    LOTWISE_FUZZ_PASTI(!c->kunci.isEmpty());
    LOTWISE_FUZZ_PASTI(c->waktu.isValid());
    LOTWISE_FUZZ_PASTI(c->waktu.timeSpec() == Qt::LocalTime);
    LOTWISE_FUZZ_PASTI(c->user == c->user.toLower());
    LOTWISE_FUZZ_PASTI(c->tertunda == tertunda);
    LOTWISE_FUZZ_PASTI(c->sama(*c));
    LOTWISE_FUZZ_PASTI(!c->terkirim().tertunda && c->terkirim().sama(*c));

    // The cache and the queue keep notes in their JSON form: within the years the form writes
    // with four digits, it reads back as the same note.
    const bj::object o = c->toJson();
    LOTWISE_FUZZ_PASTI(!o.contains("tertunda"));
    LOTWISE_FUZZ_PASTI(o.contains("isi") == c->isi);
    const std::string teks = json::tulis(o);
    const std::optional<bj::value> lagi = json::urai(teks);
    LOTWISE_FUZZ_PASTI(lagi.has_value());
    const std::optional<CatatanTL> balik = CatatanTL::dariJson(*lagi, tertunda);
    const int tahun = c->waktu.date().year();
    if (tahun >= 1 && tahun <= 9999) {
        LOTWISE_FUZZ_PASTI(balik.has_value());
        LOTWISE_FUZZ_PASTI(*balik == *c);
    }

    const QString kecil = c->oleh.toLower();
    const QString nama = judulNama(c->oleh);
    LOTWISE_FUZZ_PASTI(nama.size() == kecil.size());
    LOTWISE_FUZZ_PASTI(nama.count(u' ') == kecil.count(u' '));
    const QString baris = daftarOleh({{c->oleh, 2}, {c->user, 1}});
    LOTWISE_FUZZ_PASTI(baris.endsWith(judulNama(c->user)));
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    const std::optional<bj::value> v = json::urai(lotwise::fuzz::teks(data, size));
    if (!v)
        return 0;
    periksa(*v, false);
    if (v->is_array())
        for (const bj::value &e : v->get_array())
            periksa(e, true);
    if (v->is_object())
        for (const bj::key_value_pair &kv : v->get_object()) {
            periksa(kv.value(), false);
            if (kv.value().is_array())
                for (const bj::value &e : kv.value().get_array())
                    periksa(e, true);
        }
    return 0;
}
