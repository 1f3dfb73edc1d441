// The budget items: "Item & Akun" keeps the items, "Per Proyek" the projects each is used in.

#include "services/data_master_spek_rab.h"

#include <QHash>

#include <exception>
#include <utility>

#include "models/data_master.h"
#include "services/data_master_spek_blok.h"
#include "services/kavera_api.h"
#include "utils/format.h"

namespace lotwise {

using namespace Qt::StringLiterals;

namespace {

// These paths are shared on purpose: the "Per Proyek" tab and the check before its save must read
// the same list, or the item could not be found again by its `rab_id`.
const QString jalurItemAkun = u"Item_rab/get_all_item_akun"_s;
const QString jalurItemProyek = u"Item_rab/get_all_item_proyek"_s;

// The order number as a whole number; none when it is not one (or lies beyond 64 bits).
NilaiUrutMaster urutNomor(const RekMaster &r)
{
    bool ok = false;
    const qint64 v = r.s("no_urut").toLongLong(&ok, 10);
    // "12" sorts as 12, while an empty text or "12a" gets the empty sort value. A double holds
    // whole numbers exactly up to 2^53; beyond that, neighbouring numbers may compare as equal.
    return ok ? NilaiUrutMaster(double(v)) : NilaiUrutMaster();
}

// The one place that decides whether an item's project entry counts as used. The names shown and
// the ids in the form both go through it.
bool dipakai(const RekMaster &item)
{
    return item.s("rab_value") == u"1";
}

// ---- Item & Akun

QCoro::Task<BookingResult> simpanItem(KlienMaster api, std::optional<RekMaster> diubah, NilaiForm nilai,
                                      std::optional<QString>)
{
    // Adding and changing post to the same path, create_item, so the request differs only in the
    // body, built with or without the old row, and in the activity text.
    const FormBody body = bodyItemRab(diubah, nilai.nilai);
    const QString aksi = (diubah ? u"Ubah item RAB "_s : u"Tambah item RAB "_s) + nilai[u"rab_nama"_s];
    QCoro::Task<BookingResult> t = api->simpanMaster(u"Item_rab/create_item"_s, body, aksi);
    co_return co_await t;
}

// Shown by code but sorted by `no_urut`. Both tabs use this column, so they sort alike.
KolomMaster kolomKode()
{
    return {.judul = u"Kode"_s, .lebar = 2, .nilai = _teks(u"rab_kode"_s), .nilaiUrut = urutNomor};
}

KolomMaster kolomNama()
{
    return {.judul = u"Nama Item"_s, .lebar = 5, .nilai = _teks(u"rab_nama"_s), .nilaiKedua = _teks(u"rab_group2"_s)};
}

// The account, the cost and the cashflow flag appear for reading only; the form has no fields for
// them. The group is chosen from the values the server lists, while the subgroup is free text.
TabMaster tabItem()
{
    return TabMaster{
        .label = u"Item & Akun"_s,
        .sebutan = u"item RAB"_s,
        .muatDaftar = _daftarDari(jalurItemAkun, FormBody(), u"list_data"_s),
        .kolom = {kolomKode(),
                  kolomNama(),
                  {.judul = u"Kelompok"_s, .lebar = 3, .nilai = _teks(u"rab_group1"_s)},
                  {.judul = u"Akun"_s, .lebar = 3, .nilai = _teks(u"coa_kd"_s), .nilaiKedua = _teks(u"coa_nm"_s)},
                  {.judul = u"Biaya"_s, .lebar = 3, .nilai = _teks(u"by_kd"_s), .nilaiKedua = _teks(u"by_nm"_s)}},
        .judulBaris = _teks(u"rab_nama"_s),
        .subjudulBaris = _gabungan({u"rab_kode"_s, u"rab_group2"_s}),
        .rincian = {{u"Kode"_s, _teks(u"rab_kode"_s)},
                    {u"Nama item"_s, _teks(u"rab_nama"_s)},
                    {u"Kelompok"_s, _teks(u"rab_group1"_s)},
                    {u"Sub kelompok"_s, _teks(u"rab_group2"_s)},
                    {u"No. urut"_s, _teks(u"no_urut"_s)},
                    {u"Masuk cashflow"_s, [](const RekMaster &r) { return _ya(r.s("rab_cashflow")); }},
                    {u"Akun"_s, _gabungan({u"coa_kd"_s, u"coa_nm"_s})},
                    {u"Biaya"_s, _gabungan({u"by_kd"_s, u"by_nm"_s})}},
        .form = {.isian = {{.kunci = u"rab_kode"_s,
                            .label = u"Kode"_s,
                            .wajib = true,
                            .nilaiAwal = _teks(u"rab_kode"_s),
                            .petunjuk = u"mis. F07"_s},
                           {.kunci = u"rab_nama"_s,
                            .label = u"Nama item"_s,
                            .wajib = true,
                            .nilaiAwal = _teks(u"rab_nama"_s)},
                           {.kunci = u"rab_group1"_s,
                            .label = u"Kelompok"_s,
                            .jenis = JenisIsian::pilihan,
                            .wajib = true,
                            .nilaiAwal = _teks(u"rab_group1"_s),
                            .muatPilihan = _teksDari(u"Item_rab/get_distinct_item_list"_s, u"rab_group1"_s)},
                           {.kunci = u"rab_group2"_s,
                            .label = u"Sub kelompok"_s,
                            .wajib = true,
                            .nilaiAwal = _teks(u"rab_group2"_s),
                            .petunjuk = u"mis. A. PERTANAHAN"_s},
                           {.kunci = u"no_urut"_s,
                            .label = u"No. urut"_s,
                            .jenis = JenisIsian::angka,
                            .nilaiAwal = _teks(u"no_urut"_s)}},
                 .simpan = simpanItem},
        .hapus = _hapusDengan(u"Item_rab/delete_item"_s, u"rab_id"_s, u"rab_id"_s, u"item RAB"_s, _teks(u"rab_nama"_s)),
        .petunjukCari = u"Kode, nama, kelompok, akun"_s,
    };
}

// ---- Per Proyek

QString namaProyek(const QHash<QString, QString> &nama, const QString &id)
{
    // A project whose name is unknown is still named in the messages: id 14 becomes "proyek 14".
    const QString n = nama.value(id);
    return n.isEmpty() ? u"proyek "_s + id : n;
}

// One change in words for the messages of a stopped save, such as "dipakai di proyek 14" when the
// name is unknown.
QString uraian(const PerubahanRab &p, const QHash<QString, QString> &nama)
{
    return (p.pakai ? u"dipakai di "_s : u"dilepas dari "_s) + namaProyek(nama, p.prjId);
}

QString daftarUraian(const QList<PerubahanRab> &daftar, const QHash<QString, QString> &nama)
{
    QStringList h;
    for (const PerubahanRab &p : daftar)
        h.append(uraian(p, nama));
    return h.join(u", "_s);
}

// The membership changes go one after another. Before the first, the item is read again from
// Kavera and every change already in place there is left out: a repeat after a save that
// stopped part-way (or whose answer was lost) sends only what is still missing, never a change
// Kavera holds already. A stop after a stored change says what was stored and marks the result
// as partly saved, so the page reloads.
QCoro::Task<BookingResult> simpanProyek(KlienMaster api, std::optional<RekMaster> diubah, NilaiForm nilai,
                                        std::optional<QString>)
{
    // The tab does not allow adding, and without an existing item there is no id to attach
    // projects to.
    if (!diubah)
        co_return BookingResult{false, u"Pilih item RAB yang diubah."_s};
    // The wishes are measured against the row the form was opened with, not the one read again
    // below. A project that someone else added in the meantime is then no wish of this user and is
    // not removed.
    const QList<PerubahanRab> maksud = perubahanRab(*diubah, nilai[u"proyek"_s]);
    // An unchanged choice counts as success and causes no request at all.
    if (maksud.isEmpty())
        co_return BookingResult{true, u"Tidak ada perubahan."_s};
    const QString id = diubah->kirim("rab_id");
    // Checked before the first request, since every change below is sent with this id.
    if (id.trimmed().isEmpty())
        co_return BookingResult{false, u"Data item RAB ini tidak punya id: tidak ada yang disimpan."_s};

    std::optional<RekMaster> kini;
    // Any exception while reading ends the save here, before a change has gone out; that is why
    // the message may say that nothing was stored.
    try {
        QCoro::Task<QList<RekMaster>> t = api->daftarMaster(jalurItemProyek, FormBody(), u"list_data"_s);
        const QList<RekMaster> baris = co_await std::move(t);
        for (const RekMaster &r : baris)
            if (r.s("rab_id") == diubah->s("rab_id")) {
                // The row is copied because `baris` ends with the try block, while `kini` is
                // needed until the changes have been chosen.
                kini = r;
                break;
            }
    } catch (...) {
        co_return BookingResult{false, u"Proyek item RAB belum dapat diperiksa ("_s +
                                           pesanGalat(std::current_exception()) + u"). Belum ada yang disimpan."_s};
    }
    // The read succeeded but the item is not in the list any more, so there is nothing to compare
    // with and nothing is sent.
    if (!kini)
        co_return BookingResult{false, u"Item RAB ini tidak ada lagi di Kavera. Muat ulang halaman."_s};

    QHash<QString, QString> nama;
    // Names come from both rows, so a project found in only one of them can be named too. The
    // fresh row comes second and its names replace the older ones.
    for (const RekMaster *r : {&*diubah, &*kini})
        for (const RekMaster &item : r->l("items")) {
            const QString n = item.s("prj_nm");
            // An entry without a name is passed over, so it cannot overwrite a name found earlier.
            if (!n.isEmpty())
                nama.insert(item.s("prj_id"), judulKapital(n));
        }
    const QStringList sudahDipakai = proyekDipakaiRab(*kini);
    QList<PerubahanRab> kirim;
    // A change stays only if the wished state differs from the present one. With the wishes "add
    // 20, remove 14" and 11, 14 and 20 in use now, adding 20 is dropped and only the removal of 14
    // is sent.
    for (const PerubahanRab &p : maksud)
        if (p.pakai != sudahDipakai.contains(p.prjId))
            kirim.append(p);

    const QString namaItem = diubah->s("rab_nama");
    for (qsizetype k = 0; k < kirim.size(); ++k) {
        // The reference stays valid across the wait because `kirim` is not altered in the loop.
        const PerubahanRab &p = kirim[k];
        FormBody body;
        body.set(u"rab_id"_s, id);
        body.set(u"prj_id"_s, p.prjId);
        // The same coding that dipakai reads: "1" for used, "0" for released.
        body.set(u"rab_value"_s, p.pakai ? u"1"_s : u"0"_s);
        const QString aksi =
            u"Item RAB "_s + namaItem + (p.pakai ? u" dipakai di"_s : u" dilepas dari"_s) + u" proyek "_s + p.prjId;
        QCoro::Task<BookingResult> t = api->simpanMaster(u"Item_rab/update_rab_proyek"_s, body, aksi);
        BookingResult hasil = co_await std::move(t);
        if (hasil.ok)
            continue;
        // The first change was surely refused and nothing came before it, so the result goes back
        // as it is, without the mark of a partial save.
        if (k == 0 && !hasil.takPasti)
            co_return hasil;
        QString pesan = hasil.pesan;
        // The first k changes are stored. If the second of three fails, k is 1: the first is
        // listed here and the third under "Belum dikirim".
        if (k > 0)
            pesan += u"\nSudah tersimpan: "_s + daftarUraian(kirim.mid(0, k), nama) + u'.';
        // With an uncertain answer the current change belongs neither to the stored nor to the
        // unsent ones, so it gets its own line.
        if (hasil.takPasti)
            pesan += u"\nBelum pasti: "_s + uraian(p, nama) + u'.';
        if (k + 1 < kirim.size())
            pesan += u"\nBelum dikirim: "_s + daftarUraian(kirim.mid(k + 1), nama) + u'.';
        // This promise rests on the fresh read above, which leaves out what is already in place
        // when the user saves again.
        pesan += u"\nSimpan lagi untuk sisanya: yang sudah tersimpan tidak dikirim ulang."_s;
        hasil.pesan = pesan;
        // Also set when the very first change is uncertain, since it may have been stored.
        hasil.sebagian = true;
        co_return hasil;
    }
    // Reached too when the filter left nothing to send: every wished change was already in place.
    co_return BookingResult{true, u"Berhasil disimpan."_s};
}

// Counts the names that proyekRab returns, so the number agrees with the names in the column's
// second line and in the details.
QString dipakaiDi(const RekMaster &r)
{
    const qsizetype n = proyekRab(r).size();
    return n >= 1 ? QString::number(n) + u" proyek"_s : QString();
}

// The form holds only the choice of projects, and the tab has neither adding nor deleting; both
// belong to "Item & Akun". Its initial value comes from proyekDipakaiRab, the same function
// perubahanRab compares with, so a form saved untouched yields no change.
TabMaster tabProyek()
{
    return TabMaster{
        .label = u"Per Proyek"_s,
        .sebutan = u"item RAB"_s,
        .muatDaftar = _daftarDari(jalurItemProyek, FormBody(), u"list_data"_s),
        .kolom = {kolomKode(),
                  kolomNama(),
                  {.judul = u"Dipakai di"_s,
                   .lebar = 5,
                   .nilai = dipakaiDi,
                   .nilaiKedua = [](const RekMaster &r) { return proyekRab(r).mid(0, 3).join(u", "_s); },
                   .nilaiUrut = [](const RekMaster &r) { return NilaiUrutMaster(double(proyekRab(r).size())); }}},
        .judulBaris = _teks(u"rab_nama"_s),
        .subjudulBaris = _gabungan({u"rab_kode"_s, u"rab_group1"_s}),
        .rincian = {{u"Kode"_s, _teks(u"rab_kode"_s)},
                    {u"Nama item"_s, _teks(u"rab_nama"_s)},
                    {u"Kelompok"_s, _gabungan({u"rab_group1"_s, u"rab_group2"_s})}},
        .rincianDaftar = RincianDaftarMaster{.judul = u"Dipakai di proyek"_s,
                                             .isi =
                                                 [](const RekMaster &r) {
                                                     QList<std::pair<QString, QString>> h;
                                                     for (const QString &n : proyekRab(r))
                                                         h.append({n, QString()});
                                                     return h;
                                                 }},
        .form = {.isian = {{.kunci = u"proyek"_s,
                            .label = u"Dipakai di proyek"_s,
                            .jenis = JenisIsian::banyak,
                            .lebarPenuh = true,
                            .nilaiAwal = [](const RekMaster &r) { return proyekDipakaiRab(r).join(u','); },
                            .muatPilihan = _pilihanSemuaProyek()}},
                 .bolehTambah = false,
                 .simpan = simpanProyek},
        .petunjukCari = u"Kode, nama, proyek"_s,
    };
}

} // namespace

// The names for display, in the order of the row's entries; used projects without a name are left
// out.
QStringList proyekRab(const RekMaster &r)
{
    QStringList h;
    for (const RekMaster &item : r.l("items"))
        if (dipakai(item)) {
            const QString n = item.s("prj_nm");
            if (!n.isEmpty())
                h.append(judulKapital(n));
        }
    return h;
}

// The ids for the form and for comparing, unlike proyekRab, which gives names. Each id appears
// once.
QStringList proyekDipakaiRab(const RekMaster &r)
{
    QStringList h;
    for (const RekMaster &item : r.l("items"))
        if (dipakai(item)) {
            // An id with a comma cannot go through the form's list of ids ("11,14").
            const QString id = item.s("prj_id");
            if (!id.isEmpty() && !id.contains(u',') && !h.contains(id))
                h.append(id);
        }
    return h;
}

// Compares the chosen ids with those in use: with 11 and 14 in use and "11,20" chosen, the result
// is "add 20", then "remove 14". Additions come first in the order chosen, removals after them in
// the order of the row.
QList<PerubahanRab> perubahanRab(const RekMaster &r, const QString &dipilih)
{
    const QStringList kini = proyekDipakaiRab(r);
    QStringList pilih;
    // A repeated id in the choice is taken once, so no project is added twice.
    for (const QString &id : _pecah(dipilih))
        if (!pilih.contains(id))
            pilih.append(id);
    QList<PerubahanRab> h;
    for (const QString &id : pilih)
        if (!kini.contains(id))
            h.append({id, true});
    // An id containing a comma is not in `kini`, so its absence from the choice is never taken for
    // a removal.
    for (const QString &id : kini)
        if (!pilih.contains(id))
            h.append({id, false});
    return h;
}

// Two tabs over the same budget items: the first edits the items themselves, the second which
// projects use them.
SpekMaster spekRab()
{
    return SpekMaster{
        .judul = u"Item RAB"_s, .subjudul = u"item anggaran, akun & proyek"_s, .daftarTab = {tabItem(), tabProyek()}};
}

} // namespace lotwise
