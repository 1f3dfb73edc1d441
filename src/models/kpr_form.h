#pragma once

#include <QDate>
#include <QString>

#include <optional>

#include "models/proses_kpr.h"

namespace lotwise {

// The texts and rules of the two mortgage dialogs: giving a contract its KPR bank ("Isi Bank
// KPR") and recording the signing of a cash buyer ("Catat Akad"). The dialogs only show them.

// The values of a header line that are not empty, joined by "  ·  ".
QString gabungKepala(const QStringList &nilai);

// ---- the contract's KPR bank

namespace isi_bank {
// "Pilih bank KPR dulu."
QString pilihBankDulu();
// "Unit ini belum punya kontrak (PPJB) di Kavera — buat kontraknya dulu."
QString belumPunyaKontrak();
// "Gagal memuat kontrak: <sebab>", shown when the banks or the contract could not be read.
QString gagalMuat(const QString &sebab);
// Why the form offers no bank: the failure of the loads (`gagal`, its message), else
// alasanTolakIsiBank of the loaded contract; nothing while neither has arrived.
std::optional<QString> alasanTolak(const std::optional<QString> &gagal, const std::optional<Baris> &kontrak);
} // namespace isi_bank

// The block, customer and contract number of the file, the empty ones left out.
QString subjudulIsiBank(const ProsesKpr &proses);
// "Kontrak <arkon_no> (<cus_nm>, <sprop_blok>) akan memakai bank <bank>."
QString konfirmasiIsiBank(const ProsesKpr &proses, const QString &bank);
// "<cus_nm> (<sprop_blok>) · <arkon_no> · bank <bank>", the activity entry's detail.
QString detailIsiBank(const ProsesKpr &proses, const QString &bank);

// ---- the cash signing

// The block, customer and payment way (in title case), the empty ones left out.
QString subjudulAkadCash(const AkadUnit &unit);
// The paid share of the selling price as a whole percent rounded down, 0 … 100 (0 when the
// price is below 1). Worked out on the whole amounts, so that 29 % of a price never reads 28.
int persenBayarBulat(const AkadUnit &unit);
// Whether the unit is paid in full (persenBayar is 1).
bool lunas(const AkadUnit &unit);
// The facts box lines: "PPJB" (number, then " · " and the contract date when it has one),
// "Harga jual" ("" when below 1), "Sudah dibayar" (amount and "(lunas)" or "(<n>%)") and
// "Akad saat ini" ("Sudah", with " · " and its date when it has one, or "Belum").
QString teksPpjb(const AkadUnit &unit);
QString teksHargaJual(const AkadUnit &unit);
QString teksSudahDibayar(const AkadUnit &unit);
QString teksAkadSaatIni(const AkadUnit &unit);
// "Pembayaran baru <n>% dari harga jual." while the signing is recorded and the unit is not
// paid in full; nothing otherwise.
std::optional<QString> peringatanBayar(const AkadUnit &unit, bool akad);
// The signing date the form starts with: the unit's tgl_akad, or `hariIni` when it has none.
QDate tanggalAkadAwal(const AkadUnit &unit, const QDate &hariIni);
// The confirmation text of the save.
QString konfirmasiAkadCash(const AkadUnit &unit, bool akad, const QDate &tanggal);
// "<cus_nm> (<blok>) · <payment way> · sudah akad tgl <dd/mm/yyyy>" or "… · belum akad".
QString detailAkadCash(const AkadUnit &unit, bool akad, const QDate &tanggal);

} // namespace lotwise
