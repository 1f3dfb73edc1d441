// The cancellation records: each object of a fuzzed JSON value (an object, the rows of a list
// answer under list_pembatalan, daftarbooking, list_data or kategori_pembatal, the maps under
// pembatalan and detail_penjualan, or the elements of an array) is read by every cancellation
// record and getter, its amounts go through the percent and the body, and the refund, the funds
// and the texts sent keep their bounds and forms.

#include "fuzz_umum.h"

#include "models/baris.h"
#include "models/pembatalan.h"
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

// Digits, then optionally "." and one to twelve digits of which the last is not 0.
bool bentukPersen(const QString &p)
{
    if (p.isEmpty())
        return true;
    const qsizetype titik = p.indexOf(u'.');
    const QString utuh = titik < 0 ? p : p.left(titik);
    if (utuh.isEmpty() || !std::all_of(utuh.cbegin(), utuh.cend(), digit))
        return false;
    if (titik < 0)
        return true;
    const QString pecahan = p.mid(titik + 1);
    return !pecahan.isEmpty() && pecahan.size() <= 12 && std::all_of(pecahan.cbegin(), pecahan.cend(), digit) &&
           !pecahan.endsWith(u'0');
}

// An amount as sent: the whole number and ".00".
bool bentukUang(const QString &u, qint64 rupiah)
{
    return u == QString::number(rupiah) + QStringLiteral(".00");
}

bool muat(Lebar x)
{
    return x >= Lebar(std::numeric_limits<qint64>::min()) && x <= Lebar(std::numeric_limits<qint64>::max());
}

void bacaPembatalan(const Baris &b)
{
    const PembatalanPenjualan p(b);
    (void)p.id();
    (void)p.bookId();
    (void)p.arkonId();
    (void)p.jenis();
    (void)p.saldoKembali();
    (void)p.telahDikembalikan();
    (void)p.nilaiPenjualan();
    (void)p.angsuranDiterima();
    (void)p.bookingFeeDiterima();
    (void)p.status();
    (void)p.bank();
    (void)p.caraBayar();
    (void)p.tanggalReferensi();
    (void)p.marketing();
    (void)p.tipe();
    (void)p.kodeKonsumen();
    (void)p.teksCari();
    (void)p.t("uc_tgl");

    // The refund is exact whenever it fits in qint64, else held at the end it lies beyond.
    const Lebar kembali = Lebar(p.diterima()) - p.potongan() + (Lebar(p.diterimaTitipan()) - p.potonganTitipan());
    if (muat(kembali))
        LOTWISE_FUZZ_PASTI(Lebar(p.dikembalikan()) == kembali);
    else
        LOTWISE_FUZZ_PASTI(p.dikembalikan() ==
                           (kembali > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min()));

    const CalonBatal c = CalonBatal::dariPembatalan(p);
    LOTWISE_FUZZ_PASTI(c.jenis == u"K" || c.jenis == u"B");
    (void)CalonBatal::kontrak(b);
    LOTWISE_FUZZ_PASTI(CalonBatal::booking(b).arkonId.isEmpty());

    for (const auto &[potongan, dasar] :
         {std::pair(p.potongan(), p.diterima()), std::pair(p.potonganTitipan(), p.diterimaTitipan()),
          std::pair(p.diterima(), p.potongan())}) {
        const QString persen = persenPotongan(potongan, dasar);
        LOTWISE_FUZZ_PASTI(bentukPersen(persen));
        LOTWISE_FUZZ_PASTI(persen.isEmpty() == (potongan < 1 || dasar < 1));
    }

    const FormBody f = bodyPembatalan(p.id(), p.s("uc_no"), p.t("uc_tgl").value_or(QDateTime()).date(), c.jenis,
                                      c.bookId, c.arkonId, p.s("uc_ket"), p.s("keterangan"), p.s("prj_id"),
                                      p.diterima(), p.diterimaTitipan(), p.potongan(), p.potonganTitipan());
    LOTWISE_FUZZ_PASTI(f.size() == (p.id().isEmpty() ? 18 : 19));
    LOTWISE_FUZZ_PASTI(f.contains(QStringLiteral("uc_id")) == !p.id().isEmpty());
    LOTWISE_FUZZ_PASTI(bentukUang(f[QStringLiteral("uc_nominal")], p.diterima()));
    const std::pair<const char *, qint64> bolehKosong[] = {
        {"uc_nom_pot", p.potongan()}, {"uc_nominal_ttp", p.diterimaTitipan()}, {"uc_nom_pot_ttp", p.potonganTitipan()}};
    for (const auto &[kunci, rupiah] : bolehKosong) {
        const QString v = f[QString::fromLatin1(kunci)];
        LOTWISE_FUZZ_PASTI(rupiah < 1 ? v.isEmpty() : bentukUang(v, rupiah));
    }
    LOTWISE_FUZZ_PASTI(c.jenis == u"K" || f[QStringLiteral("arkon_id")] == u"0");

    const DetailBatal d(b);
    (void)d.nilaiPenjualan();
    (void)d.angsuran();
    (void)d.bookingFee();
    const qint64 pokok = d.pokok();
    LOTWISE_FUZZ_PASTI(pokok >= 0 && pokok <= kPokokMaks);
    const Lebar selisih = Lebar(d.total()) - d.titipan();
    if (selisih >= 0 && selisih <= kPokokMaks)
        LOTWISE_FUZZ_PASTI(Lebar(pokok) == selisih);

    const Pembatalan r(b);
    (void)r.id();
    (void)r.kategori();
    (void)r.jenis();
    (void)r.peralihan();
    if (const std::optional<QDateTime> t = r.tanggal())
        LOTWISE_FUZZ_PASTI(t->date().year() >= 1990);
}

void bacaObjek(const bj::object &o)
{
    const Baris baris = Baris::dari(o);
    bacaPembatalan(baris);
    for (const char *kunci : {"list_pembatalan", "daftarbooking", "list_data", "kategori_pembatal"}) {
        try {
            for (const Baris &b : kavera::barisDaftar(baris, QString::fromLatin1(kunci)))
                bacaPembatalan(b);
        } catch (const DataTidakValid &) {
        }
    }
    for (const char *kunci : {"pembatalan", "detail_penjualan"})
        if (const bj::value *v = baris.nilai(kunci); v && v->is_object())
            bacaPembatalan(Baris(baris.bagikan(), &v->get_object()));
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
