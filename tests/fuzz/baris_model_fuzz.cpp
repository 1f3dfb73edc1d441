// The row readers of the records: a fuzzed JSON object, or each object of a fuzzed array, is
// read by every record's reader and its getters; the draft forms of Unit and HargaUnit read
// back as the same record.

#include "fuzz_umum.h"

#include "models/baris.h"
#include "models/berkas_konsumen.h"
#include "models/booking.h"
#include "models/booking_fee.h"
#include "models/kontrak.h"
#include "models/master.h"
#include "models/penjualan.h"
#include "models/titipan_qmt.h"
#include "models/unit.h"
#include "utils/json.h"

namespace {

namespace bj = boost::json;
using namespace lotwise;

// Most results are cast to void because the call itself is the test: a getter passes when it
// returns on whatever the object holds. Only the two round trips further down compare values.
void bacaObjek(const bj::object &o)
{
    // Built once and passed to the readers that take a Baris (BookingDetail, BookingSiapKontrak,
    // StatusStok, UnitStok); the others take the plain object.
    const Baris baris = Baris::dari(o);

    (void)BookingRingkas::fromJson(o).teksCari();
    (void)TerminDetail::fromJson(o);
    (void)TitipanDetail::fromJson(o);
    (void)DokumenDetail::fromJson(o);
    (void)MetodeBayar::fromJson(o).giro();
    (void)Rekening::fromJson(o);
    // Refusing the object with DataTidakValid is a valid outcome here. The try block covers only
    // this record, so the readers below still run on the same object.
    try {
        const BookingDetail detail = BookingDetail::fromJson(baris);
        (void)detail.s("book_no");
        (void)detail.n("book_nom_jual");
        (void)alasanTolakUbah(detail);
    } catch (const DataTidakValid &) {
    }

    (void)PenerimaanBf::fromJson(o).teksCari();
    // The amount and tax given to hitung come from the same fuzzed object, so nothing ties them to
    // the fee's own balance.
    const DetailBookingFee bf = DetailBookingFee::fromJson(o);
    (void)bf.sisa();
    (void)bf.ppnPersen();
    (void)bf.reservasi();
    (void)bf.dppReservasi();
    (void)bf.terbayar();
    (void)RincianTerimaBf::hitung(bf, baca::i(o, "nominal"), baca::d(o, "pph_nom"));
    (void)Pph::fromJson(o);

    const BookingSiapKontrak kontrak = BookingSiapKontrak::fromJson(baris);
    (void)kontrak.id();
    (void)kontrak.nomor();
    (void)kontrak.cluster();
    (void)kontrak.harga();
    (void)kontrak.kategori();
    (void)kontrak.tanggal();

    (void)Proyek::dariAkses(o);
    (void)Proyek::fromJson(o).toJson();
    (void)Konsumen::fromJson(o);
    (void)MarketingItem::fromJson(o).toJson();
    (void)Koordinator::fromJson(o).toJson();
    try {
        (void)CaraBayar::fromJson(o).didukung();
    } catch (const DataTidakValid &) {
    }
    (void)JenisTitipan::fromJson(o).toJson();
    (void)UnitTag::fromJson(o).toJson();
    const Unit unit = Unit::fromJson(o);
    (void)unit.luas();
    // Compares with the unit already read, not with the raw object, so keys that the first read
    // ignores or changes do not count. Unit has no try block: a DataTidakValid from it would leave
    // this function.
    LOTWISE_FUZZ_PASTI(Unit::fromJson(unit.toJson()) == unit);
    try {
        const HargaUnit harga = HargaUnit::fromJson(o);
        LOTWISE_FUZZ_PASTI(HargaUnit::fromJson(harga.toJson()) == harga);
    } catch (const DataTidakValid &) {
    }

    (void)StatusStok::dari(baris);
    // The getters run outside any try block, so absent or wrongly typed keys must give a value,
    // not an exception.
    const UnitStok stok(baris);
    (void)stok.id();
    (void)stok.tipe();
    (void)stok.subkategoriId();
    (void)stok.harga();
    (void)stok.tersedia();
    (void)stok.statusWarna();
    (void)stok.luas();
    (void)stok.luasEfektif();
    (void)stok.noSertifikat();
    (void)stok.tagId();
    (void)stok.tags();
    (void)stok.teksCari();
    (void)warnaHex(baca::s(o, "warna"));
    (void)angkaSingkat(baca::d(o, "sprop_luas_b"));

    const BerkasKonsumen berkas(o);
    (void)berkas.transaksiId();
    (void)berkas.konsumen();
    // Each document's own note and date go back in as the upload's input, so the field builder
    // gets fuzzed text too.
    for (const DokumenBerkas &dok : berkas.dokumen()) {
        (void)dok.id();
        (void)dok.wajib();
        (void)dok.sudah();
        (void)dok.file();
        (void)dok.fileAsli();
        (void)dok.catatan();
        (void)dok.diubah();
        (void)fieldUploadBerkas(berkas, dok, true, false, dok.catatan(), dok.tanggal());
    }

    const QString blok = baca::s(o, "sprop_blok");
    (void)titipan_qmt::pecahBlok(blok);
    (void)titipan_qmt::biayaRowMemo(blok);
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // In libFuzzer, -1 keeps the input out of the corpus; an input of exactly kIsiMaks bytes is
    // still read.
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    lotwise::fuzz::setiapObjek(data, size, bacaObjek);
    return 0;
}
