// The customer page's readers: a fuzzed JSON object, or each object of a fuzzed array, or each
// row under list_data / customer, is read as a customer by every value of the page (columns,
// detail rows, search text, form values); its numbers through _angka and _rp and the income
// check; its whole record through the save's body. The answer as a region list is read the way
// the region levels read it. Number texts are digits with at most one decimal comma; amounts are
// "Rp " and groups of three; an income goes only as "", the stored figure or whole rupiah up to
// the bound; the body always has its fifty fields.

#include "fuzz_umum.h"

#include <QRegularExpression>

#include "models/baris.h"
#include "models/data_master.h"
#include "services/data_master_spek.h"
#include "services/data_master_spek_konsumen.h"
#include "utils/angka_form.h"
#include "utils/json.h"

namespace {

namespace bj = boost::json;
using namespace lotwise;

void bacaKonsumen(const RekMaster &r)
{
    static const QRegularExpression angka(QStringLiteral("^-?\\d+(,\\d+)?$"));
    static const QRegularExpression rp(QStringLiteral("^Rp -?\\d{1,3}(\\.\\d{3})*$"));
    static const QRegularExpression rupiahBulat(QStringLiteral("^\\d{1,16}$"));
    const SpekMaster *spek = spekMaster(Hal::konsumen);
    LOTWISE_FUZZ_PASTI(spek != nullptr);
    const TabMaster &t = spek->daftarTab.first();
    (void)t.judulBaris(r);
    (void)t.subjudulBaris(r);
    (void)t.teksCari(r);
    for (const RincianMaster &b : t.rincian)
        (void)b.nilai(r);
    NilaiIsian form;
    for (const IsianMaster &i : t.form.isian)
        if (i.nilaiAwal)
            form.insert(i.kunci, i.nilaiAwal(r));
    LOTWISE_FUZZ_PASTI(bodyKonsumen(QStringLiteral("CUS-X-0001"), r, r.kirim("prj_id"), form).size() == 50);
    LOTWISE_FUZZ_PASTI(bodyKonsumen(QStringLiteral("CUS-X-0001"), std::nullopt, QString(), form).size() == 50);

    for (const auto &kv : r.objek()) {
        const QString kunci = QString::fromUtf8(kv.key().data(), static_cast<qsizetype>(kv.key().size()));
        const QString a = _angka(r, kunci);
        LOTWISE_FUZZ_PASTI(a.isEmpty() || angka.match(a).hasMatch());
        const QString uang = _rp(r, kunci);
        LOTWISE_FUZZ_PASTI(uang.isEmpty() || rp.match(uang).hasMatch());
        LOTWISE_FUZZ_PASTI(uang.isEmpty() == a.isEmpty());
        // Opened, sent unchanged: the stored figure goes back as it opened.
        QString tersimpan = a;
        tersimpan.replace(u',', u'.');
        const QString dikirim = nilaiIsian::angka(a).value_or(a);
        const std::optional<QString> kirim = penghasilanKirim(dikirim, tersimpan);
        LOTWISE_FUZZ_PASTI(kirim.has_value() ==
                           (a.isEmpty() || dikirim == tersimpan || rupiahBulat.match(a).hasMatch()));
        // Typed anew: whole rupiah within the bound, or nothing.
        if (const std::optional<QString> baru = penghasilanKirim(r.s(kunci), QString()); baru && !baru->isEmpty())
            LOTWISE_FUZZ_PASTI(rupiahBulat.match(*baru).hasMatch() && baru->toLongLong() <= kPenghasilanMaks);
    }
}

void bacaObjek(const bj::object &o)
{
    bacaKonsumen(RekMaster::dari(o));
    for (const char *kunci : {"list_data", "customer"})
        if (const bj::value *v = o.if_contains(kunci)) {
            if (v->is_object())
                bacaKonsumen(RekMaster::dari(v->get_object()));
            if (v->is_array())
                for (const bj::value &e : v->get_array())
                    if (e.is_object())
                        bacaKonsumen(RekMaster::dari(e.get_object()));
        }
    // A region level's answer: its rows under "data", each name trimmed; a list that is not one
    // of maps is refused as a whole.
    try {
        for (const Baris &b : kavera::barisDaftar(Baris::dari(o), QStringLiteral("data"))) {
            const QString nama = baca::s(b, "name").trimmed();
            LOTWISE_FUZZ_PASTI(nama == nama.trimmed());
        }
    } catch (const DataTidakValid &) {
    }
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    const QString teks = QString::fromUtf8(lotwise::fuzz::bytes(data, size));
    if (const std::optional<QString> p = penghasilanKirim(teks, QString()); p && !p->isEmpty())
        LOTWISE_FUZZ_PASTI(p->toLongLong() <= kPenghasilanMaks);
    lotwise::fuzz::setiapObjek(data, size, bacaObjek);
    return 0;
}
