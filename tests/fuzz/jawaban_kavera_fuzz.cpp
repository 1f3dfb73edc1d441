// Kavera's answers: the session check of a reply (status, Content-Type charset, body), the
// answer's object, the refusal and save messages, the rows listed under a key and every field
// reader of the row readers (baca::) on each value of each row.

#include "fuzz_umum.h"

#include "models/baris.h"
#include "services/http.h"
#include "services/kavera_api.h"
#include "utils/json.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

using namespace lotwise;

// Reaches the session check of the client; no request is ever made.
class KlienUji : public KaveraApi {
public:
    KlienUji()
        : KaveraApi(UserSession{})
    {
    }
    JawabanKavera cekSesi(JawabanHttp j) const { return _cekSesi(std::move(j)); }
};

void bacaNilai(const boost::json::value *v)
{
    (void)baca::s(v);
    (void)baca::sMentah(v);
    (void)baca::i(v);
    (void)baca::d(v);
    (void)baca::t(v);
    (void)baca::tPotong(v);
    (void)baca::isi(v);
    (void)baca::sBerkas(v);
    (void)baca::b(v, true);
    (void)baca::iAngka(v, 7);
}

const char *const kJenis[] = {"application/json",
                              "application/json; charset=utf-8",
                              "text/html; charset=ISO-8859-1",
                              "text/plain; charset=us-ascii",
                              "text/html",
                              "application/json; charset=\"windows-1252\"",
                              ""};

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    FuzzedDataProvider fdp(data, size);
    JawabanHttp j;
    const int kode[] = {200, 201, 401, 404, 500};
    j.status = fdp.PickValueInArray(kode);
    std::string jenis = fdp.PickValueInArray(kJenis);
    if (fdp.ConsumeBool())
        jenis = fdp.ConsumeRandomLengthString(64);
    j.headers.append({QByteArrayLiteral("Content-Type"), QByteArray::fromStdString(jenis)});
    const std::string kunci = fdp.ConsumeRandomLengthString(16);
    const std::string sisa = fdp.ConsumeRemainingBytesAsString();
    j.body = QByteArray::fromStdString(sisa);

    static const KlienUji klien;
    JawabanKavera k;
    try {
        k = klien.cekSesi(j);
    } catch (const GagalHttp &) {
        // A body that cannot be decoded; the save message is still read from it.
        k.status = j.status;
        k.headers = j.headers;
        k.body = j.body;
    }
    (void)KaveraApi::sesiDitolak(k);
    (void)KaveraApi::_hasilSimpan(k);
    if (!k.teks)
        k.teks = http::teksUtf8(k);
    std::optional<boost::json::object> o = kavera::objekJawaban(k.teks);
    if (!o)
        return 0;
    (void)kavera::pesanPenolakan(o->if_contains("message"));
    const Baris objek = Baris::dari(std::move(*o));
    for (const QString &key : {QStringLiteral("data"), QString::fromUtf8(kunci.data(), qsizetype(kunci.size()))}) {
        try {
            for (const Baris &baris : kavera::barisDaftar(objek, key))
                for (const auto &kv : baris.objek()) {
                    bacaNilai(&kv.value());
                    (void)baca::sAtau(baris, kv.key(), "data");
                    (void)baca::iAtau(baris, kv.key(), "data");
                }
        } catch (const DataTidakValid &) {
        }
    }
    for (const auto &kv : objek.objek())
        bacaNilai(&kv.value());
    bacaNilai(nullptr);
    return 0;
}
