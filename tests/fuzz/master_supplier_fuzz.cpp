// The supplier, employee and position pages over fuzzed rows: a fuzzed JSON object, or each
// object of a fuzzed array or of its list_data, is read by every value of the three pages
// (columns, detail, picture, lock, form values, the employee form made for it) and saved as the
// edited record with its own texts as the form's values; the bodies keep their fields, their
// order and the stored values the forms do not show.

#include "fuzz_umum.h"

#include "models/data_master.h"
#include "services/data_master_spek.h"
#include "utils/json.h"

namespace {

namespace bj = boost::json;
using namespace lotwise;

void bacaIsian(const QList<IsianMaster> &isian, const RekMaster &r)
{
    for (const IsianMaster &i : isian) {
        if (i.nilaiAwal)
            (void)i.nilaiAwal(r);
        if (i.dikunci)
            (void)i.dikunci(r);
    }
}

// The row's keys and their texts, as a form would hand them in.
NilaiIsian nilaiDari(const RekMaster &r)
{
    NilaiIsian n;
    for (const auto &kv : r.objek()) {
        const QString kunci = QString::fromUtf8(kv.key().data(), static_cast<qsizetype>(kv.key().size()));
        n.insert(kunci, r.kirim(kunci));
    }
    return n;
}

qsizetype posisi(const FormBody &b, const char *nama)
{
    const QList<FormBody::Field> &f = b.fields();
    for (qsizetype i = 0; i < f.size(); ++i)
        if (f[i].first == QLatin1String(nama))
            return i;
    return -1;
}

void bacaBaris(const RekMaster &r)
{
    for (Hal hal : {Hal::supplier, Hal::karyawan, Hal::jabatan}) {
        const SpekMaster *spek = spekMaster(hal);
        LOTWISE_FUZZ_PASTI(spek != nullptr);
        const TabMaster &tab = spek->daftarTab.first();
        for (const KolomMaster &k : tab.kolom) {
            (void)k.nilai(r);
            if (k.nilaiKedua)
                (void)k.nilaiKedua(r);
        }
        (void)tab.judulBaris(r);
        if (tab.subjudulBaris)
            (void)tab.subjudulBaris(r);
        for (const RincianMaster &d : tab.rincian)
            (void)d.nilai(r);
        if (tab.gambar)
            LOTWISE_FUZZ_PASTI(r.s("photo_profile").isEmpty() ? tab.gambar(r).isEmpty() : true);
        if (tab.terkunci)
            (void)tab.terkunci(r);
        bacaIsian(tab.form.isian, r);
        if (tab.form.muatIsian) {
            // The employee form's fields are made from the record without a read.
            QCoro::Task<QList<IsianMaster>> t = tab.form.muatIsian(nullptr, r);
            const QList<IsianMaster> isian = lotwise::fuzz::tunggu(t);
            LOTWISE_FUZZ_PASTI(isian.size() == 13);
            bacaIsian(isian, r);
        }
    }

    const NilaiIsian form = nilaiDari(r);
    const FormBody ubah = bodySupplier(r, QStringLiteral("7"), form);
    LOTWISE_FUZZ_PASTI(ubah.size() == 21);
    LOTWISE_FUZZ_PASTI(ubah[QStringLiteral("sup_web")] == r.kirim("sup_web"));
    LOTWISE_FUZZ_PASTI(ubah[QStringLiteral("sup_istimewa")] == r.kirim("sup_istimewa"));
    LOTWISE_FUZZ_PASTI(posisi(ubah, "sup_istimewa") == posisi(ubah, "sup_pkp") + 1);
    const FormBody tambah = bodySupplier(std::nullopt, QStringLiteral("7"), form);
    LOTWISE_FUZZ_PASTI(tambah.size() == 19 && !tambah.contains(QStringLiteral("sup_kd")));
    LOTWISE_FUZZ_PASTI(tambah[QStringLiteral("sup_web")].isEmpty() && tambah[QStringLiteral("sup_istimewa")].isEmpty());
    LOTWISE_FUZZ_PASTI(posisi(tambah, "sup_istimewa") + 1 == posisi(tambah, "sup_pkp"));

    const FormBody karyawan = bodyKaryawan(QStringLiteral("STAF"), r, form);
    LOTWISE_FUZZ_PASTI(karyawan.size() == 16);
    for (const char *k : {"atasan_id", "bank_eksternal_id"})
        LOTWISE_FUZZ_PASTI(!karyawan[QString::fromLatin1(k)].isEmpty());
    LOTWISE_FUZZ_PASTI(!karyawan[QStringLiteral("tgl_join")].contains(u' '));
    const FormBody baru = bodyKaryawan(QString(), std::nullopt, form);
    LOTWISE_FUZZ_PASTI(baru.size() == 15 && !baru.contains(QStringLiteral("kry_id")));
    for (const char *k : {"atasan_id", "bank_eksternal_id"})
        LOTWISE_FUZZ_PASTI(baru[QString::fromLatin1(k)] != u"0");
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
    const auto baca = [](const bj::value &e) {
        if (e.is_object())
            bacaBaris(RekMaster::dari(e.get_object()));
    };
    baca(*v);
    if (v->is_array())
        for (const bj::value &e : v->get_array())
            baca(e);
    if (v->is_object())
        if (const bj::value *d = v->get_object().if_contains("list_data"); d && d->is_array())
            for (const bj::value &e : d->get_array())
                baca(e);
    return 0;
}
