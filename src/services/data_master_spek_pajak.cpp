// The taxes: PPN items and PPh kinds.

#include "models/data_master.h"
#include "services/data_master_spek_blok.h"
#include "services/kavera_api.h"

namespace lotwise {

using namespace Qt::StringLiterals;

namespace {

// For display only: "PPN_MASUKAN" reads "PPN MASUKAN". The form opens from the raw `ppn_jenis`,
// because its fixed choices are keyed with the underscore.
QString jenisPpn(const RekMaster &r)
{
    return r.s("ppn_jenis").replace(u'_', u' ');
}

// Puts the sign behind the text as the record gives it, without rounding: "11" becomes "11%".
// Sorting must not rely on this text; the percent columns have a numeric reader for that.
QString persen(const RekMaster &r, const char *kunci)
{
    return r.s(kunci) + u'%';
}

// Code and name in one text for the detail view. The list shows the same two values as separate
// lines through kolomAkun.
QString akun(const RekMaster &r)
{
    return _gabung({r.s("coa_kd"), r.s("coa_nm")});
}

// An account id "0" is no account.
QString akunAwal(const RekMaster &r)
{
    const QString id = r.s("coa_id");
    // The account is a required field, so opening it with "" leaves it plainly unfilled, where "0"
    // would look like a choice already made.
    return id == u"0" ? QString() : id;
}

// Shared by the PPN and PPh tabs, as both kinds of record carry `coa_kd` and `coa_nm`. A change
// here shows in both lists.
KolomMaster kolomAkun()
{
    return {.judul = u"Akun"_s, .lebar = 4, .nilai = _teks(u"coa_kd"_s), .nilaiKedua = _teks(u"coa_nm"_s)};
}

// Also shared by both tabs. simpanPpn and simpanPph each read the choice back under `coa_id`, so
// renaming the key means changing both of them.
IsianMaster isianAkunPajak()
{
    return {.kunci = u"coa_id"_s,
            .label = u"Akun pajak"_s,
            .jenis = JenisIsian::pilihan,
            .wajib = true,
            .nilaiAwal = akunAwal,
            .muatPilihan = _pilihanCoaPajak};
}

// One key serves as both the form's name and the record's, which holds for the four flags built
// here.
IsianMaster centang(QString kunci, QString label)
{
    // `kunci` is copied and not moved, because the initialisers run in order and `nilaiAwal` below
    // still needs it. The label is used once and can be moved.
    return {.kunci = kunci,
            .label = std::move(label),
            .jenis = JenisIsian::centang,
            .lebarPenuh = true,
            .nilaiAwal = _teks(kunci)};
}

// ---- PPN

QCoro::Task<BookingResult> simpanPpn(KlienMaster api, std::optional<RekMaster> diubah, NilaiForm nilai,
                                     std::optional<QString>)
{
    // The percentage is checked before anything else. On a text that is no number the function
    // returns the message for the user, and `api` is never called, so nothing is half saved.
    const std::optional<QString> persenPpn = _persenForm(nilai[u"ppn_persen"_s]);
    if (!persenPpn)
        co_return BookingResult{false, u"Persen PPN harus angka, mis. 11."_s};
    // A checkbox counts as ticked only when its text is exactly "1"; an empty or any other value
    // is sent as false. The id comes from the edited record and is empty for a new item, in step
    // with the choice of path below.
    const FormBody body = bodyPpn(nilai[u"ppn_is_aktif"_s] == u"1", nilai[u"ppn_is_default"_s] == u"1",
                                  nilai[u"coa_id"_s], diubah ? diubah->s("ppn_id") : QString(), nilai[u"ppn_jenis"_s],
                                  nilai[u"ppn_desc"_s], nilai[u"ppn_kode"_s], *persenPpn);
    const QString path = diubah ? u"Ppn/update"_s : u"Ppn/create"_s;
    const QString aksi = diubah ? u"Ubah PPN "_s : u"Tambah PPN "_s;
    // The item is named by its code, as in the list's title, so an edit reads for instance "Ubah
    // PPN PPN KELUARAN". The PPh save uses the name instead.
    QCoro::Task<BookingResult> t = api->simpanMaster(path, body, aksi + nilai[u"ppn_kode"_s]);
    co_return co_await t;
}

// The percentage column shows text but sorts through `nilaiUrut` as a number. Compared as text,
// "11" would come before "2"; as numbers, 2 comes before 11.
TabMaster tabPpn()
{
    // Details come from a fetch by `ppn_id`, and the same key identifies the item for deletion.
    // The form's keys are the record's own names here, so the names read in simpanPpn must match
    // both. The two fixed kinds are stored as "PPN_MASUKAN" and "PPN_KELUARAN"; only their labels
    // may be reworded freely.
    return TabMaster{
        .label = u"PPN"_s,
        .sebutan = u"PPN"_s,
        .muatDaftar = _daftarDari(u"Ppn/getAll"_s, FormBody{{u"ppn_kode"_s, QString()}, {u"ppn_persen"_s, QString()}},
                                  u"list_data"_s),
        .kolom = {{.judul = u"Kode"_s, .lebar = 4, .nilai = _teks(u"ppn_kode"_s), .nilaiKedua = _teks(u"ppn_desc"_s)},
                  {.judul = u"Jenis"_s, .lebar = 3, .nilai = jenisPpn},
                  {.judul = u"Persen"_s,
                   .lebar = 2,
                   .kanan = true,
                   .nilai = [](const RekMaster &r) { return persen(r, "ppn_persen"); },
                   .nilaiUrut = [](const RekMaster &r) { return NilaiUrutMaster(r.n("ppn_persen")); }},
                  kolomAkun(),
                  {.judul = u"Status"_s,
                   .lebar = 2,
                   .nilai = [](const RekMaster &r) { return r.s("ppn_is_aktif") == u"1" ? u"Aktif"_s : u"Nonaktif"_s; },
                   .nilaiKedua =
                       [](const RekMaster &r) { return r.s("ppn_is_default") == u"1" ? u"bawaan"_s : QString(); }}},
        .judulBaris = _teks(u"ppn_kode"_s),
        .subjudulBaris = [](const RekMaster &r) -> QString { return r.s("ppn_persen") + u"% · "_s + jenisPpn(r); },
        .muatRincian = _rincianDari(u"Ppn/get"_s, u"ppn_id"_s),
        .rincian = {{u"Kode"_s, _teks(u"ppn_kode"_s)},
                    {u"Jenis"_s, jenisPpn},
                    {u"Persen"_s, [](const RekMaster &r) { return persen(r, "ppn_persen"); }},
                    {u"Akun"_s, akun},
                    {u"Bawaan"_s, [](const RekMaster &r) { return _ya(r.s("ppn_is_default")); }},
                    {u"Aktif"_s, [](const RekMaster &r) { return _ya(r.s("ppn_is_aktif")); }},
                    {u"Keterangan"_s, _teks(u"ppn_desc"_s)}},
        .form = {.isian = {{.kunci = u"ppn_kode"_s,
                            .label = u"Kode"_s,
                            .wajib = true,
                            .nilaiAwal = _teks(u"ppn_kode"_s),
                            .petunjuk = u"mis. PPN KELUARAN"_s},
                           {.kunci = u"ppn_jenis"_s,
                            .label = u"Jenis"_s,
                            .jenis = JenisIsian::pilihan,
                            .wajib = true,
                            .nilaiAwal = _teks(u"ppn_jenis"_s),
                            .muatPilihan = _pilihanTetap(
                                {{u"PPN_MASUKAN"_s, u"PPN Masukan"_s}, {u"PPN_KELUARAN"_s, u"PPN Keluaran"_s}})},
                           {.kunci = u"ppn_persen"_s,
                            .label = u"Persen (%)"_s,
                            .wajib = true,
                            .nilaiAwal = _teks(u"ppn_persen"_s),
                            .petunjuk = u"mis. 11"_s},
                           isianAkunPajak(),
                           {.kunci = u"ppn_desc"_s,
                            .label = u"Keterangan"_s,
                            .jenis = JenisIsian::area,
                            .lebarPenuh = true,
                            .nilaiAwal = [](const RekMaster &r) { return r.kirim("ppn_desc"); }},
                           centang(u"ppn_is_aktif"_s, u"Aktif"_s),
                           centang(u"ppn_is_default"_s, u"Jadikan PPN bawaan"_s)},
                 .simpan = simpanPpn},
        .hapus = _hapusDengan(u"Ppn/delete"_s, u"ppn_id"_s, u"ppn_id"_s, u"PPN"_s, _teks(u"ppn_kode"_s)),
        .petunjukCari = u"Kode, jenis, akun"_s,
    };
}

// ---- PPh

QCoro::Task<BookingResult> simpanPph(KlienMaster api, std::optional<RekMaster> diubah, NilaiForm nilai,
                                     std::optional<QString>)
{
    // `pph_nom` holds a percentage, not an amount of money. It goes through the same check as the
    // PPN one, and a text that fails it ends the save before any request.
    const std::optional<QString> persenPph = _persenForm(nilai[u"pph_nom"_s]);
    if (!persenPph)
        co_return BookingResult{false, u"Persen PPh harus angka, mis. 2,5."_s};
    // The two flags are independent of each other: a PPh kind may be used for payables, for
    // receivables, for both or for neither, and no combination is turned down here.
    const FormBody body =
        bodyPph(nilai[u"pph_isap"_s] == u"1", nilai[u"pph_isar"_s] == u"1", nilai[u"coa_id"_s],
                diubah ? diubah->s("pph_id") : QString(), nilai[u"pph_kd"_s], nilai[u"pph_nm"_s], *persenPph);
    // Path, wording and id all hang on whether `diubah` is set. Keep the three in step, or an edit
    // could be sent to the path for new records.
    const QString path = diubah ? u"Pph/update"_s : u"Pph/create"_s;
    const QString aksi = diubah ? u"Ubah PPh "_s : u"Tambah PPh "_s;
    QCoro::Task<BookingResult> t = api->simpanMaster(path, body, aksi + nilai[u"pph_nm"_s]);
    co_return co_await t;
}

// Each flag gives its label or an empty text, and _gabung puts the two together, payables first.
// With `pph_isap` "1" and `pph_isar` "0" only "Hutang (AP)" is left to show.
QString dipakaiDi(const RekMaster &r)
{
    return _gabung({r.s("pph_isap") == u"1" ? u"Hutang (AP)"_s : QString(),
                    r.s("pph_isar") == u"1" ? u"Piutang (AR)"_s : QString()});
}

// The list merges the two usage flags into one column through dipakaiDi, while the details and the
// form keep them apart, so a new flag has to be added in all of these places and in simpanPph.
TabMaster tabPph()
{
    // The subtitle joins code and percentage, so code "PPH 23" with 2 reads "PPH 23 · 2%". As with
    // PPN, the percentage column carries a numeric reader so that 2 sorts before 10.
    return TabMaster{
        .label = u"PPh"_s,
        .sebutan = u"PPh"_s,
        .muatDaftar =
            _daftarDari(u"Pph/getAll"_s, FormBody{{u"pph_kd"_s, QString()}, {u"pph_nm"_s, QString()}}, u"list_data"_s),
        .kolom = {{.judul = u"Kode"_s, .lebar = 2, .nilai = _teks(u"pph_kd"_s)},
                  {.judul = u"Nama"_s, .lebar = 3, .nilai = _teks(u"pph_nm"_s)},
                  {.judul = u"Persen"_s,
                   .lebar = 2,
                   .kanan = true,
                   .nilai = [](const RekMaster &r) { return persen(r, "pph_nom"); },
                   .nilaiUrut = [](const RekMaster &r) { return NilaiUrutMaster(r.n("pph_nom")); }},
                  kolomAkun(),
                  {.judul = u"Dipakai di"_s, .lebar = 3, .nilai = dipakaiDi}},
        .judulBaris = _teks(u"pph_nm"_s),
        .subjudulBaris = [](const RekMaster &r) -> QString { return r.s("pph_kd") + u" · "_s + r.s("pph_nom") + u'%'; },
        .muatRincian = _rincianDari(u"Pph/get"_s, u"pph_id"_s),
        .rincian = {{u"Kode"_s, _teks(u"pph_kd"_s)},
                    {u"Nama"_s, _teks(u"pph_nm"_s)},
                    {u"Persen"_s, [](const RekMaster &r) { return persen(r, "pph_nom"); }},
                    {u"Akun"_s, akun},
                    {u"Dipakai di hutang (AP)"_s, [](const RekMaster &r) { return _ya(r.s("pph_isap")); }},
                    {u"Dipakai di piutang (AR)"_s, [](const RekMaster &r) { return _ya(r.s("pph_isar")); }},
                    {u"Terakhir diubah"_s, [](const RekMaster &r) { return _tanggal(r, u"pph_update"_s); }}},
        .form = {.isian = {{.kunci = u"pph_kd"_s,
                            .label = u"Kode"_s,
                            .wajib = true,
                            .nilaiAwal = _teks(u"pph_kd"_s),
                            .petunjuk = u"mis. PPH 23"_s},
                           {.kunci = u"pph_nm"_s, .label = u"Nama"_s, .wajib = true, .nilaiAwal = _teks(u"pph_nm"_s)},
                           {.kunci = u"pph_nom"_s,
                            .label = u"Persen (%)"_s,
                            .wajib = true,
                            .nilaiAwal = _teks(u"pph_nom"_s),
                            .petunjuk = u"mis. 2,5"_s},
                           isianAkunPajak(),
                           centang(u"pph_isap"_s, u"Dipakai di hutang (AP)"_s),
                           centang(u"pph_isar"_s, u"Dipakai di piutang (AR)"_s)},
                 .simpan = simpanPph},
        .hapus = _hapusDengan(u"Pph/delete"_s, u"pph_id"_s, u"pph_id"_s, u"PPh"_s, _teks(u"pph_nm"_s)),
        .petunjukCari = u"Kode, nama, akun"_s,
    };
}

} // namespace

// Each call builds both tabs anew and returns them by value, with PPN first and PPh second.
SpekMaster spekPajak()
{
    return SpekMaster{
        .judul = u"Jenis Pajak"_s, .subjudul = u"item PPN & jenis PPh"_s, .daftarTab = {tabPpn(), tabPph()}};
}

} // namespace lotwise
