// The customer payment records: each object of a fuzzed JSON value (an object, its maps under
// data and editable, its rows under list_data, or the elements of an array) is read by every
// payment record and getter and goes through the bodies, the note and the money text; the
// amounts sent keep their form and the totals their sums.

#include "fuzz_umum.h"

#include "models/baris.h"
#include "models/bayar.h"
#include "utils/json.h"

#include <algorithm>
#include <limits>

namespace {

namespace bj = boost::json;
using namespace lotwise;

__extension__ using Lebar = __int128;

bool digit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Money text: optional "-", digits without a leading zero (but "0"), ".", two digits.
bool bentukUang(const QString &u)
{
    QString t = u;
    if (t.startsWith(u'-'))
        t.remove(0, 1);
    const qsizetype titik = t.indexOf(u'.');
    if (titik < 1 || t.size() - titik != 3)
        return false;
    const QString utuh = t.left(titik);
    const QString sen = t.mid(titik + 1);
    return std::all_of(utuh.cbegin(), utuh.cend(), digit) && std::all_of(sen.cbegin(), sen.cend(), digit) &&
           (utuh.size() == 1 || utuh.front() != u'0');
}

// The money text read back as whole sen.
Lebar bacaUang(const QString &u)
{
    const bool negatif = u.startsWith(u'-');
    Lebar n = 0;
    for (QChar c : u)
        if (digit(c))
            n = n * 10 + (c.unicode() - u'0');
    return negatif ? -n : n;
}

void bacaRecord(const Baris &b)
{
    for (std::string_view k : {"saldo", "ppn", "nom_bayar", "arkond_nom", "total"}) {
        const qint64 s = sen(b, k);
        LOTWISE_FUZZ_PASTI(bentukUang(duaDesimal(s)));
        LOTWISE_FUZZ_PASTI(bacaUang(duaDesimal(s)) == Lebar(s));
    }
    const PembayaranKonsumen p(b);
    (void)p.id();
    (void)p.bank();
    (void)p.total();
    (void)p.untuk();
    (void)p.teksCari();
    if (const std::optional<QDateTime> t = p.tanggal())
        LOTWISE_FUZZ_PASTI(t->date().year() >= 1990);
    (void)tglInggris(baca::s(b, "cinv_byr_tgl"));

    const KontrakBayar k(b);
    (void)k.totalTagihan();
    (void)k.terbayar();
    (void)k.aktif();
    (void)k.teksCari();

    try {
        const Tunggakan t(b);
        (void)t.adaPpn();
        (void)t.belumLunas();
        AlokasiBayar alokasi;
        Lebar harap = 0;
        for (const TerminTagihan &tt : t.termin) {
            (void)tt.uangMuka();
            const qint64 bayar = std::max<qint64>(0, sen(tt.data, "saldo"));
            if (bayar > 0 && !alokasi.contains(tt.id()))
                alokasi.insert(tt.id(), bayar);
        }
        for (const TerminTagihan &tt : t.termin)
            harap += alokasi.value(tt.id(), 0);
        try {
            const FormBody f =
                bodyPembayaran(alokasi, QString(), keteranganPembayaran(k, t.termin, baca::s(b, "prj_nm")), k,
                               QString(), QString(), QString(), QString(), QString(), QDate(2024, 3, 9), t);
            LOTWISE_FUZZ_PASTI(f.size() == 25);
            LOTWISE_FUZZ_PASTI(bentukUang(f[QStringLiteral("cinv_byr_nom")]));
            LOTWISE_FUZZ_PASTI(bacaUang(f[QStringLiteral("cinv_byr_nom")]) == harap);
            LOTWISE_FUZZ_PASTI(json::urai(f[QStringLiteral("termin")].toStdString()).has_value());
            const FormBody u = bodyUbahPembayaran(f, QStringLiteral("1"), QStringLiteral("K"));
            LOTWISE_FUZZ_PASTI(u.size() == 26);
        } catch (const DataTidakValid &) {
            // Refused only when the sums do not fit.
        }
    } catch (const DataTidakValid &) {
    }
}

void bacaObjek(const bj::object &o)
{
    const Baris baris = Baris::dari(o);
    bacaRecord(baris);
    try {
        const EditPembayaran e = EditPembayaran::dariJson(baris);
        (void)e.alasanTidakBisa();
        (void)e.tanggal();
        try {
            const FormBody f = bodyUpdatePembayaran(e, QString(), QString(), QString(), QDate(2024, 3, 9));
            LOTWISE_FUZZ_PASTI(f.size() == 26);
            for (const char *k : {"cinv_byr_nom", "cinv_byr_lain", "cinv_nom_adm", "cinv_nom_ppn", "cinv_byr_pph"})
                LOTWISE_FUZZ_PASTI(bentukUang(f[QString::fromLatin1(k)]));
        } catch (const DataTidakValid &) {
        }
    } catch (const DataTidakValid &) {
    }
    if (const bj::value *v = baris.nilai("data"); v && v->is_object())
        bacaRecord(Baris(baris.bagikan(), &v->get_object()));
    try {
        for (const Baris &b : kavera::barisDaftar(baris, QStringLiteral("list_data")))
            bacaRecord(b);
    } catch (const DataTidakValid &) {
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
