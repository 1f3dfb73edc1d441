// The accounting master pages over rows as Kavera might send them: each object of a fuzzed JSON
// value (an object, its rows under list_data or data, or the elements of an array) is read as
// an account, a sub-account and a cash-flow item through every column, detail row, title, the
// search text, the lock and the edit form's initial values. The account name is indented by at
// most six em spaces before the clean name; "NON" is never shown as a cash-flow item; the
// search text is lower case; a locked account keeps exactly parent, code and name read-only.

#include "fuzz_umum.h"

#include "models/data_master.h"
#include "services/data_master_spek_akun.h"
#include "utils/json.h"

#include <variant>

namespace {

namespace bj = boost::json;
using namespace lotwise;

const QList<SpekMaster> &halaman()
{
    static const QList<SpekMaster> h{spekAkun(), spekSubAkun(), spekCashflow()};
    return h;
}

void bacaIsian(const QList<IsianMaster> &isian, const RekMaster &r, bool kunci)
{
    for (const IsianMaster &i : isian) {
        if (i.nilaiAwal)
            (void)i.nilaiAwal(r);
        const bool dikunci = i.dikunci && i.dikunci(r);
        const bool harap = kunci && (i.kunci == u"coa_idinduk" || i.kunci == u"coa_kd" || i.kunci == u"coa_nm");
        LOTWISE_FUZZ_PASTI(dikunci == harap);
    }
}

void bacaBaris(const RekMaster &r)
{
    for (const SpekMaster &spek : halaman()) {
        const TabMaster &tab = spek.daftarTab.first();
        for (const KolomMaster &k : tab.kolom) {
            const QString nilai = k.nilai(r);
            const QString kedua = k.nilaiKedua ? k.nilaiKedua(r) : QString();
            if (k.nilaiUrut)
                (void)k.nilaiUrut(r);
            if (k.judul == u"Nama Akun") {
                qsizetype takuk = 0;
                while (takuk < nilai.size() && nilai.at(takuk) == QChar(0x2003))
                    ++takuk;
                LOTWISE_FUZZ_PASTI(takuk <= 6);
                LOTWISE_FUZZ_PASTI(nilai.mid(takuk) == r.s("coa_nm"));
            }
            if (k.judul == u"Cash Flow")
                LOTWISE_FUZZ_PASTI(nilai != u"NON" && kedua != u"NON");
        }
        (void)tab.judulBaris(r);
        if (tab.subjudulBaris)
            (void)tab.subjudulBaris(r);
        for (const RincianMaster &d : tab.rincian)
            (void)d.nilai(r);
        const QString cari = tab.teksCari(r);
        LOTWISE_FUZZ_PASTI(cari == cari.toLower());

        const bool kunci = tab.terkunci && tab.terkunci(r).has_value();
        bacaIsian(tab.form.isian, r, kunci);
        if (tab.form.muatIsian) {
            // The account form's fields are made from the record without a read.
            QCoro::Task<QList<IsianMaster>> t = tab.form.muatIsian(nullptr, r);
            bacaIsian(lotwise::fuzz::tunggu(t), r, kunci);
        }
    }
}

void bacaObjek(const bj::object &o)
{
    const Baris baris = Baris::dari(o);
    bacaBaris(RekMaster(baris));
    for (const char *kunci : {"list_data", "data"})
        if (const bj::value *v = baris.nilai(kunci); v && v->is_array())
            for (const bj::value &e : v->get_array())
                if (e.is_object())
                    bacaBaris(RekMaster(Baris(baris.bagikan(), &e.get_object())));
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    lotwise::fuzz::setiapObjek(data, size, bacaObjek);
    return 0;
}
