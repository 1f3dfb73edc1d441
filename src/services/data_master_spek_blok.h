#pragma once

// The building blocks the master pages are made of, shared by the page files
// (services/data_master_spek_*.cpp) and nothing else: a maker of delete operations, option
// loaders over Kavera's lists, the value functions that turn a row into cell, detail and sort
// values or form text into request values, and the lock check of records that carry Kavera's
// edit permission. The page makers that spekMaster calls are declared at the end.

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

#include "services/data_master_spek.h"
#include "utils/form_body.h"

namespace lotwise {

// The delete operation of a table: posts `field` = the row's id (as received, under
// `kunciId`) to `path` with the activity text "Hapus <sebutan> <nama(row)>", and yields the
// save's result unchanged. A row without an id is refused before anything is sent.
OperasiHapus _hapusDengan(QString path, QString field, QString kunciId, QString sebutan, TeksRek nama);

// The rows under `kunciJawab` of a Kavera list, as they come (the page's project id unused).
MuatDaftar _daftarDari(QString path, FormBody fields, QString kunciJawab);
// The full record of a row: `kunciId` = the row's id posted to `path`, the object under
// `kunciJawab` accepted only when it is that very record; each name of `ikut` brings the
// answer's top-level value along as "_<name>".
MuatRincian _rincianDari(QString path, QString kunciId, QString kunciJawab = QStringLiteral("data"),
                         QStringList ikut = {});
// The clean text of the row's key.
TeksRek _teks(QString kunci);

// An option loader over a Kavera list: value and label are the clean texts of the two keys
// (rows without a value skipped, a row without a label labelled by its value), sorted by the
// label in lower case.
MuatPilihan _dari(QString path, FormBody fields, QString kunciJawab, QString kunciNilai, QString kunciLabel);
// An option loader of the distinct non-empty texts under `kunci` of the rows under
// `list_data`, in the order first seen.
MuatPilihan _teksDari(QString path, QString kunci);
// Options whose id and label are the text, in the given order.
QList<PilihanMaster> _tetap(const QStringList &teks);
// An option loader of a fixed list.
MuatPilihan _pilihanTetap(QList<PilihanMaster> pilihan);

// The whole chart of accounts, as Kavera lists it.
QCoro::Task<QList<RekMaster>> _daftarCoa(KlienMaster api);
// Every account as an option "code · name", in Kavera's order.
QCoro::Task<QList<PilihanMaster>> _pilihanCoa(KlienMaster api);
// The accounts Kavera offers for taxes, the same way.
QCoro::Task<QList<PilihanMaster>> _pilihanCoaPajak(KlienMaster api);
// All projects, by name.
const MuatPilihan &_pilihanSemuaProyek();
// The projects the signed-in user may open (InfoAkun::akses, in its order), labelled by the
// name in title case.
QCoro::Task<QList<PilihanMaster>> _pilihanProyek(KlienMaster api);
// Every external bank Kavera lists, active or not, by name.
const MuatPilihan &_pilihanBank();
// The cash-flow items, labelled and sorted by their code.
const MuatPilihan &_pilihanCf();
// The employees Karyawan/getAll lists for `fields`, valued by id and labelled by name.
MuatPilihan _pilihanKaryawan(FormBody fields);
// Every employee, active or not, as the page of Kavera's code `sumber` offers them to choose.
MuatPilihan _pilihanSemuaKaryawan(QString sumber);
// The positions, by name.
const MuatPilihan &_pilihanJabatan();

// The name a save sends for the choice field `kunci`: the label of the chosen option; but when
// the field still holds the edited record's stored id (its clean text under `kunciIdRek`) and
// the options did not name it, the record's stored name under `kunciNamaRek` as received, so
// that an edit never saves an id, or nothing, as the name. "" when nothing is chosen.
QString _namaPilihan(const NilaiForm &nilai, const QString &kunci, const std::optional<RekMaster> &diubah,
                     const QString &kunciIdRek, const QString &kunciNamaRek);
// The same, the record's stored name being `namaRek` of it.
QString _namaPilihan(const NilaiForm &nilai, const QString &kunci, const std::optional<RekMaster> &diubah,
                     const QString &kunciIdRek, const TeksRek &namaRek);

// The ids of a banyak value: split at ",", empty pieces dropped, the others kept as they are.
QStringList _pecah(const QString &teks);
// The clean texts under `kunci` of the list's rows, without "" and "0", joined by ",".
QString _idDari(const QList<RekMaster> &daftar, const QString &kunci);
// The non-empty texts joined by " · ".
QString _gabung(const QStringList &teks);
// The clean texts of the row's keys, joined as _gabung joins them.
TeksRek _gabungan(QStringList kunci);
// The row's project name (prj_nm) in title case.
QString _proyekKapital(const RekMaster &r);
// "Ya" for exactly "1", else "Tidak".
QString _ya(const QString &teks);
// The row's date under the key as dd/mm/yyyy, "" when it has none.
QString _tanggal(const RekMaster &r, const QString &kunci);
// A typed rate as a number text with a decimal point ("2,5" gives "2.5"); nothing when it is
// not a plain decimal number from 0 to 100.
std::optional<QString> _persenForm(const QString &teks);
// The category is landed housing: isapartemen "0" and islanded "-1".
bool _landed(const RekMaster &r);
// The account belongs to the profit-and-loss statement: coa_lr neither "" nor "0".
bool _labaRugi(const RekMaster &r);
// A sort key of an account code: every piece between the dots padded with "0" to six
// characters, so 1.1.2 sorts before 1.1.10.
QString _urutKode(const QString &kode);
// The lock of a record read with Kavera's edit permission (_editable): its err_msg (or
// "Data terkunci.") when allow_edit is false; nothing when open.
std::optional<QString> _terkunciEditable(const RekMaster &r);

// The pages (one maker each, in its page file); spekMaster makes each once.
SpekMaster spekTipeUnit();
SpekMaster spekKategori();
SpekMaster spekPajak();

} // namespace lotwise
