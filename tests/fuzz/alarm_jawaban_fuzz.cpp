// The team-alarm client's answer readers on raw answer bodies: the status answer (of the read
// and of every action), the answer to a test send, and the stored progress the background check
// reads. Reading never throws; a status comes only from a 200 whose body is an object with
// "status" true; a test send succeeds only on such a 200 with a "uji" list, and its failure
// always carries a text; the lists stay within their bounds.

#include "fuzz_umum.h"

#include "services/alarm_latar.h"
#include "services/alarm_tim.h"
#include "services/http.h"

namespace {

namespace bj = boost::json;
using namespace lotwise;

std::optional<bj::value> urai(const QByteArray &body)
{
    const QByteArrayView rapi = http::rapikan(body);
    return json::urai(std::string_view(rapi.data(), std::size_t(rapi.size())));
}

bool diterima(const std::optional<bj::value> &v)
{
    if (!v || !v->is_object())
        return false;
    const bj::value *s = v->get_object().if_contains("status");
    return s && s->is_bool() && s->get_bool();
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    const QByteArray body = lotwise::fuzz::bytes(data, size);
    const std::optional<bj::value> v = urai(body);
    for (const int kode : {200, 403, 500}) {
        const std::optional<StatusAlarmTim> s = AlarmTim::_baca(kode, body);
        LOTWISE_FUZZ_PASTI(!s || (kode == 200 && diterima(v)));
        if (s)
            LOTWISE_FUZZ_PASTI(s->uji.size() <= alarm::kMaksUji && s->konfigurasi.proyek.size() <= alarm::kMaksProyek);

        const AlarmTim::HasilUji h = AlarmTim::_bacaUji(kode, body);
        if (h.galat) {
            LOTWISE_FUZZ_PASTI(!h.galat->isEmpty() && h.online.isEmpty() && h.uji.isEmpty());
        } else {
            LOTWISE_FUZZ_PASTI(kode == 200 && diterima(v));
            LOTWISE_FUZZ_PASTI(h.online.size() <= alarm::kMaksPengguna && h.uji.size() <= alarm::kMaksUji);
            for (const UjiAlarm &u : h.uji)
                LOTWISE_FUZZ_PASTI(!u.id.isEmpty());
        }
        LOTWISE_FUZZ_PASTI(v || h.galat == QStringLiteral("Tidak dapat terhubung ke server."));
    }

    // The stored progress: no text only when the day matches and nothing is left.
    const QDateTime sekarang(QDate(2027, 1, 4), QTime(14, 0));
    lotwise::fuzz::setiapObjek(data, size, [&](const bj::object &o) {
        const std::optional<QString> pesan = AlarmLatar::pesanAlarmLatar(o, sekarang);
        const bj::value *hari = o.if_contains("date");
        if (!hari || !hari->is_string() || json::q(hari->get_string()).trimmed() != u"2027-01-04")
            LOTWISE_FUZZ_PASTI(pesan == QStringLiteral("Buka aplikasi untuk mengecek tugas hari ini."));
        if (pesan)
            LOTWISE_FUZZ_PASTI(!pesan->isEmpty());
    });
    return 0;
}
