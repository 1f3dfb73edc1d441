// The works page over rows as Kavera might send them: each object of a fuzzed JSON value (an
// object, its rows under list_data, or the elements of an array) is read as a type row with its
// weights and unit works, and as a work and a group row, through every column, detail, title
// and the search text; the type's weights form is built and saved as opened, or with the
// values under "_nilai". Percentages are plain digits with at most three decimals after a
// comma; the total and every sort value are finite; the status is one of its three forms; the
// form's keys are unique stage/weight pairs; a save either refuses with its message or yields
// at most one entry per unit work and stored weight, each finite and bounded, in a body that
// reads back as JSON.

#include "fuzz_umum.h"

#include "models/data_master.h"
#include "services/data_master_spek_pekerjaan.h"
#include "utils/json.h"

#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <variant>

namespace {

namespace bj = boost::json;
using namespace lotwise;

const SpekMaster &halaman()
{
    static const SpekMaster h = spekPekerjaan();
    return h;
}

bool persenSah(const QString &t)
{
    static const QRegularExpression pola(QStringLiteral("^-?[0-9]+(,[0-9]{1,3})?$"));
    return pola.match(t).hasMatch();
}

bool statusSah(const QString &s)
{
    if (s == u"lengkap")
        return true;
    for (const char *awal : {"lebih ", "kurang "}) {
        const QString a = QString::fromLatin1(awal);
        if (s.startsWith(a) && s.endsWith(u'%'))
            return persenSah(s.mid(a.size(), s.size() - a.size() - 1));
    }
    return false;
}

void bacaTab(const TabMaster &tab, const RekMaster &r)
{
    for (const KolomMaster &k : tab.kolom) {
        (void)k.nilai(r);
        if (k.nilaiKedua)
            (void)k.nilaiKedua(r);
        if (k.nilaiUrut) {
            const NilaiUrutMaster u = k.nilaiUrut(r);
            if (const double *d = std::get_if<double>(&u))
                LOTWISE_FUZZ_PASTI(std::isfinite(*d));
        }
    }
    (void)tab.judulBaris(r);
    if (tab.subjudulBaris)
        (void)tab.subjudulBaris(r);
    for (const RincianMaster &d : tab.rincian)
        (void)d.nilai(r);
    if (tab.rincianDaftar)
        (void)tab.rincianDaftar->isi(r);
    const QString cari = tab.teksCari(r);
    LOTWISE_FUZZ_PASTI(cari == cari.toLower());
    for (const IsianMaster &i : tab.form.isian)
        if (i.nilaiAwal)
            (void)i.nilaiAwal(r);
}

void bacaTipe(const RekMaster &r)
{
    const double total = _totalBobot(r);
    LOTWISE_FUZZ_PASTI(std::isfinite(total));
    LOTWISE_FUZZ_PASTI(persenSah(_persen(total)));
    LOTWISE_FUZZ_PASTI(statusSah(statusBobot(total)));
    for (const RekMaster &b : r.l("detail"))
        LOTWISE_FUZZ_PASTI(persenSah(_persen(_angkaBobot(b.s("krj_bbt")))));

    const QList<IsianMaster> isian = isianBobot(r);
    LOTWISE_FUZZ_PASTI(isian.size() % 2 == 0);
    QSet<QString> kunci;
    NilaiForm awal;
    for (qsizetype k = 0; k < isian.size(); ++k) {
        const IsianMaster &i = isian[k];
        LOTWISE_FUZZ_PASTI(!kunci.contains(i.kunci));
        kunci.insert(i.kunci);
        LOTWISE_FUZZ_PASTI(i.kunci.startsWith(k % 2 ? u"b_" : u"t_"));
        awal.nilai.insert(i.kunci, i.nilaiAwal(r).trimmed());
    }

    NilaiForm nilai = awal;
    if (const bj::value *v = r.nilai("_nilai"); v && v->is_object())
        for (const auto &kv : v->get_object())
            if (kv.value().is_string())
                nilai.nilai.insert(
                    QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())),
                    QString::fromUtf8(kv.value().get_string().data(), qsizetype(kv.value().get_string().size()))
                        .trimmed());
    for (const NilaiForm &n : {awal, nilai}) {
        const std::variant<KirimBobot, QString> hasil = kirimBobot(r, n);
        if (const QString *galat = std::get_if<QString>(&hasil)) {
            LOTWISE_FUZZ_PASTI(galat->startsWith(u"Tahapan/bobot pekerjaan tidak valid: ") ||
                               galat->startsWith(u"Id tipe atau pekerjaan tidak valid: "));
            continue;
        }
        const KirimBobot &k = std::get<KirimBobot>(hasil);
        LOTWISE_FUZZ_PASTI(k.entri.size() <= r.l("_items").size() + r.l("detail").size());
        for (const BobotPekerjaan &e : k.entri)
            LOTWISE_FUZZ_PASTI(std::isfinite(e.bobot) && std::fabs(e.bobot) <= 1e15);
        const FormBody body = bodyBobotTipe(k.tipeId, k.entri);
        LOTWISE_FUZZ_PASTI(json::urai(body[QStringLiteral("data")].toStdString()).has_value());
    }
}

void bacaBaris(const RekMaster &r)
{
    for (const TabMaster &tab : halaman().daftarTab)
        bacaTab(tab, r);
    bacaTipe(r);
}

void bacaObjek(const bj::object &o)
{
    const Baris baris = Baris::dari(o);
    bacaBaris(RekMaster(baris));
    if (const bj::value *v = baris.nilai("list_data"); v && v->is_array())
        for (const bj::value &e : v->get_array())
            if (e.is_object())
                bacaBaris(RekMaster(Baris(baris.bagikan(), &e.get_object())));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    lotwise::fuzz::siapkan(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 64 * 1024)
        return -1;
    const std::optional<bj::value> v = json::urai(lotwise::fuzz::teks(data, size));
    if (!v)
        return 0;
    if (v->is_object())
        bacaObjek(v->get_object());
    if (v->is_array())
        for (const bj::value &e : v->get_array())
            if (e.is_object())
                bacaObjek(e.get_object());
    return 0;
}
