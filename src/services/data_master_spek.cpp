/*
 * Maps a page to its single shared description, each built by a function from one of the included
 * headers. It also holds two rules that work on those descriptions: the text a row is searched by
 * and the value a choice field opens with.
 */
#include "services/data_master_spek.h"

#include "services/data_master_spek_akun.h"
#include "services/data_master_spek_blok.h"
#include "services/data_master_spek_karyawan.h"
#include "services/data_master_spek_konsumen.h"
#include "services/data_master_spek_marketing.h"
#include "services/data_master_spek_pekerjaan.h"
#include "services/data_master_spek_proyek.h"
#include "services/data_master_spek_rab.h"
#include "services/data_master_spek_supplier.h"

#include <QStringList>

namespace lotwise {

QString TabMaster::teksCari(const RekMaster &r) const
{
    QStringList bagian;
    bagian.reserve(kolom.size() * 2);
    for (const KolomMaster &k : kolom) {
        // Called without a test, so every column must have nilai set: an empty std::function
        // throws when called. Only nilaiKedua may be absent.
        bagian.append(k.nilai(r));
        if (k.nilaiKedua)
            bagian.append(k.nilaiKedua(r));
    }
    // Cells "Blok A" and "Lunas" give "blok a lunas". A search term has to be lower-cased too, and
    // it can match across neighbouring columns.
    return bagian.join(u' ').toLower();
}

QString pilihanAwal(const IsianMaster &isian, const QString &nilai, const QList<PilihanMaster> &pilihan, bool menambah)
{
    // The stored id is returned without checking that pilihan contains it, so a caller may get an
    // id that has no option.
    if (!nilai.isEmpty())
        return nilai;
    // The order of pilihan decides the default; an empty list falls through to "".
    if (menambah && isian.wajib && !pilihan.isEmpty())
        return pilihan.first().id;
    return QString();
}

const SpekMaster *spekMaster(Hal hal)
{
    // Each page is made at its first look-up and kept for the rest of the run.
    switch (hal) {
    case Hal::kategori: {
        // A function-local static is initialised once, even with concurrent first calls, and its
        // address stays valid until exit, so callers may keep the pointer but must not delete it.
        // The braces give each case its own spek.
        static const SpekMaster spek = spekKategori();
        return &spek;
    }
    case Hal::pajak: {
        static const SpekMaster spek = spekPajak();
        return &spek;
    }
    case Hal::akun: {
        static const SpekMaster spek = spekAkun();
        return &spek;
    }
    case Hal::subAkun: {
        static const SpekMaster spek = spekSubAkun();
        return &spek;
    }
    case Hal::cashflow: {
        static const SpekMaster spek = spekCashflow();
        return &spek;
    }
    case Hal::tipeUnit: {
        static const SpekMaster spek = spekTipeUnit();
        return &spek;
    }
    case Hal::pekerjaan: {
        static const SpekMaster spek = spekPekerjaan();
        return &spek;
    }
    case Hal::marketing: {
        static const SpekMaster spek = spekMarketing();
        return &spek;
    }
    case Hal::konsumen: {
        static const SpekMaster spek = spekKonsumen();
        return &spek;
    }
    case Hal::proyek: {
        static const SpekMaster spek = spekProyek();
        return &spek;
    }
    case Hal::pejabat: {
        static const SpekMaster spek = spekPejabat();
        return &spek;
    }
    case Hal::rab: {
        static const SpekMaster spek = spekRab();
        return &spek;
    }
    case Hal::supplier: {
        static const SpekMaster spek = spekSupplier();
        return &spek;
    }
    case Hal::karyawan: {
        static const SpekMaster spek = spekKaryawan();
        return &spek;
    }
    case Hal::jabatan: {
        static const SpekMaster spek = spekJabatan();
        return &spek;
    }
    // A Hal value without its own case ends here, so a new master page needs a case above, and
    // callers must test for null.
    default:
        return nullptr;
    }
}

} // namespace lotwise
