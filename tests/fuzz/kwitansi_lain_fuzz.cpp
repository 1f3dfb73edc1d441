// The companion server's other-receipts answers: the fuzzed bytes are an answer body under the
// statuses 200 and 404; a successful answer's records (under "kwitansi", an object or the
// elements of an array) are read, written back, read again and listed. An answer either gives
// its object or fails with a message; a record written and read back is the same record but for
// the server's own fields and what cash does not send; the list stays in its order.

#include "fuzz_umum.h"

#include "services/http.h"
#include "services/kwitansi_lain.h"
#include "utils/json.h"

namespace {

namespace bj = boost::json;
using namespace lotwise;

void bacaRekam(const bj::object &o, QList<KwitansiLain> &semua)
{
    const KwitansiLain k = KwitansiLain::dariJson(o);
    LOTWISE_FUZZ_PASTI(!k.metode.isEmpty());
    LOTWISE_FUZZ_PASTI(k.tanggal.isValid());
    KwitansiLain balik = KwitansiLain::dariJson(k.toJson());
    KwitansiLain harap = k;
    harap.oleh.clear();
    harap.diubahOleh.clear();
    if (!k.transfer()) {
        harap.bankPengirim.clear();
        harap.tanggalTransfer.reset();
    }
    // The date goes as a day; a time of day read from the server is not sent back.
    harap.tanggal = QDateTime(k.tanggal.date(), QTime(0, 0));
    LOTWISE_FUZZ_PASTI(balik.nomor == harap.nomor && balik.nominal == harap.nominal && balik.id == harap.id &&
                       balik.metode == harap.metode && balik.bankPengirim == harap.bankPengirim);
    (void)labelKwitansiLain(k);
    semua.append(k);
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    for (int status : {200, 404}) {
        JawabanHttp j;
        j.status = status;
        j.body = lotwise::fuzz::bytes(data, size);
        bj::object o;
        try {
            o = KwitansiLainApi::_jawab(j);
        } catch (const ApiException &e) {
            LOTWISE_FUZZ_PASTI(!e.message.isNull());
            continue;
        }
        LOTWISE_FUZZ_PASTI(status == 200);
        QList<KwitansiLain> semua;
        if (const bj::value *v = o.if_contains("kwitansi")) {
            if (v->is_object())
                bacaRekam(v->get_object(), semua);
            else if (v->is_array())
                for (const bj::value &e : v->get_array())
                    if (e.is_object())
                        bacaRekam(e.get_object(), semua);
        }
        urutkanKwitansiLain(semua);
        for (qsizetype i = 1; i < semua.size(); ++i)
            LOTWISE_FUZZ_PASTI(semua.at(i - 1).tanggal >= semua.at(i).tanggal);
        (void)bentrokKwitansiLain(semua.isEmpty() ? QString() : semua.first().nomor, {}, semua, QString(),
                                  std::nullopt);
        (void)IndeksKwitansiLain(semua).tampil(QStringLiteral("a"), UrutTabel{}.klik(1));
    }
    return 0;
}
