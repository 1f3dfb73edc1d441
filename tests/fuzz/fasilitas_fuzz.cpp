// The facility entries: each object of a fuzzed JSON value (an object, its rows under
// list_data, or the elements of an array) is read as a legal row of every facility kind. The
// stage follows the row's signs, the save entry keeps its fifteen keys in order and sends
// nothing of an absent facility, an entry equals itself and its own save read back, and the
// natural block order of the row's texts is antisymmetric and transitive.

#include "fuzz_umum.h"

#include "models/baris.h"
#include "models/fasilitas.h"
#include "models/legalitas.h"
#include "models/saring_bangun.h"
#include "utils/json.h"

namespace {

namespace bj = boost::json;
using namespace lotwise;

const QStringList &kunciItem()
{
    static const QStringList k{"prop_id",    "sprop_blok", "arkon_no", "cus_id",      "plt_ket",
                               "lb",         "lt",         "tgl_aju",  "tgl_selesai", "nomor",
                               "keterangan", "is_selesai", "img",      "img_nm",      "img_googleid"};
    return k;
}

void bacaBaris(const Baris &b)
{
    const BerkasUnit row(b);
    for (JenisFasilitas j : fasilitas::semua()) {
        const IsianFasilitas e = IsianFasilitas::dari(j, row);
        const QString s = row.statusTeks();
        LOTWISE_FUZZ_PASTI(e.selesai == (s == u"1" || row.tanggalSelesai().has_value()));
        if (s == u"1" || s == u"2")
            LOTWISE_FUZZ_PASTI(e.ada);
        LOTWISE_FUZZ_PASTI(!e.sumur || j == JenisFasilitas::air);
        LOTWISE_FUZZ_PASTI(e.ukuran.isEmpty() || j == JenisFasilitas::saluran || j == JenisFasilitas::jalan);
        LOTWISE_FUZZ_PASTI(!e.tanggalAju || e.tanggalAju->year() >= 1990);
        LOTWISE_FUZZ_PASTI(e.samaDengan(e));
        LOTWISE_FUZZ_PASTI(e.ringkas(j).startsWith(fasilitas::label(j)));

        const FormBody item = e.item(j, row);
        QStringList kunci;
        for (const FormBody::Field &f : item)
            kunci.append(f.first);
        LOTWISE_FUZZ_PASTI(kunci == kunciItem());
        LOTWISE_FUZZ_PASTI(item[QStringLiteral("plt_ket")] == item[QStringLiteral("keterangan")]);
        if (!e.ada) {
            for (const char *k : {"plt_ket", "tgl_aju", "tgl_selesai", "nomor", "is_selesai"})
                LOTWISE_FUZZ_PASTI(item[QString::fromLatin1(k)].isEmpty());
        } else {
            LOTWISE_FUZZ_PASTI(item[QStringLiteral("is_selesai")] == (e.selesai ? u"1" : u"2"));
        }
        // A valid entry that is saved and read back is the same entry.
        if (!e.galat(j)) {
            bj::object o;
            o["sprop_id"] = item[QStringLiteral("prop_id")].toStdString();
            o["plt_status"] = item[QStringLiteral("is_selesai")].toStdString();
            o["plt_no"] = item[QStringLiteral("nomor")].toStdString();
            o["plt_ket"] = item[QStringLiteral("keterangan")].toStdString();
            o["plt_tgl"] = item[QStringLiteral("tgl_aju")].toStdString();
            o["plt_tgls"] = item[QStringLiteral("tgl_selesai")].toStdString();
            const IsianFasilitas balik = IsianFasilitas::dari(j, BerkasUnit::fromJson(o));
            if (e.ada)
                LOTWISE_FUZZ_PASTI(balik.tahap() == e.tahap());
        }
    }
}

void bacaObjek(const bj::object &o)
{
    const Baris baris = Baris::dari(o);
    bacaBaris(baris);
    if (const bj::value *v = baris.nilai("list_data"); v && v->is_array())
        for (const bj::value &e : v->get_array())
            if (e.is_object())
                bacaBaris(Baris(baris.bagikan(), &e.get_object()));
    QStringList teks;
    for (const auto &kv : o) {
        teks.append(json::teksNilai(&kv.value()).value_or(QString()));
        if (kv.value().is_double() || kv.value().is_int64())
            LOTWISE_FUZZ_PASTI(persen(kv.value().to_number<double>()).endsWith(u'%'));
    }
    for (qsizetype i = 0; i < teks.size() && i < 8; ++i)
        for (qsizetype k = 0; k < teks.size() && k < 8; ++k) {
            const int a = bandingBlok(teks[i], teks[k]);
            const int b = bandingBlok(teks[k], teks[i]);
            LOTWISE_FUZZ_PASTI((a > 0) == (b < 0) && (a == 0) == (b == 0));
            for (qsizetype m = 0; m < teks.size() && m < 8; ++m)
                if (a <= 0 && bandingBlok(teks[k], teks[m]) <= 0)
                    LOTWISE_FUZZ_PASTI(bandingBlok(teks[i], teks[m]) <= 0);
        }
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
