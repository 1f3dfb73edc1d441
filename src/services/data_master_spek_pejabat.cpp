/*
 * Builds the page of approval officials: one tab that lists them, opens one with the kinds it may
 * approve, and adds, changes or deletes them through the Ctrl_11102_approval endpoints.
 * spekPejabat hands the helpers over as callbacks, and simpanPejabat takes the add or the change
 * path by whether a record came with the form. An add is a single multipart post; a change reads
 * the official again, revokes the unticked kinds one post at a time, then posts the update. A
 * failure midway therefore leaves earlier posts stored, and the result says so. Kinds are compared
 * by their raw jenis_nama, and title case is for display alone.
 */
#include "services/data_master_spek_proyek.h"

#include <QStringList>

#include <exception>
#include <utility>

#include "models/data_master.h"
#include "services/data_master_spek_blok.h"
#include "services/kavera_api.h"
#include "utils/format.h"

namespace lotwise {

namespace {

const QString jalurRincian = QStringLiteral("Ctrl_11102_approval/show_pejabat");

// Compares the text of can_approve without regard to case, so "True" grants as "true" does, while
// "1" or an empty text does not.
bool bolehSetuju(const RekMaster &entri)
{
    return entri.s("can_approve").toLower() == u"true";
}

// The kinds the record grants, in its order.
QStringList jenisDiberi(const RekMaster &r)
{
    QStringList hasil;
    for (const RekMaster &e : r.l("detail"))
        if (bolehSetuju(e))
            hasil.append(e.s("jenis_nama"));
    return hasil;
}

// The kinds ticked, each once, in the order ticked.
QStringList dipilih(const NilaiForm &nilai)
{
    QStringList hasil;
    for (const QString &j : _pecah(nilai[QStringLiteral("jenis")]))
        if (!hasil.contains(j))
            hasil.append(j);
    return hasil;
}

// The parameters are taken by value so that the coroutine frame owns them across the suspension; a
// reference to a caller's temporary could dangle there. The id goes out as kry_id, while records
// carry it as idkaryawan.
QCoro::Task<RekMaster> bacaPejabat(KlienMaster api, QString id)
{
    QCoro::Task<RekMaster> t = api->rincianMaster(jalurRincian, FormBody{{QStringLiteral("kry_id"), id}},
                                                  QStringLiteral("data"), QStringLiteral("idkaryawan"), id);
    co_return co_await std::move(t);
}

QCoro::Task<RekMaster> rincianPejabat(KlienMaster api, RekMaster r)
{
    QCoro::Task<RekMaster> t = bacaPejabat(std::move(api), r.s("idkaryawan"));
    co_return co_await std::move(t);
}

QCoro::Task<QList<PilihanMaster>> pilihanJenis(KlienMaster api)
{
    QCoro::Task<QList<RekMaster>> t =
        api->daftarMaster(QStringLiteral("Ctrl_11102_approval/get_approval_jenis"), FormBody(), QStringLiteral("data"));
    const QList<RekMaster> baris = co_await std::move(t);
    QList<PilihanMaster> hasil;
    hasil.reserve(baris.size());
    for (const RekMaster &r : baris) {
        // The raw name doubles as the value of the option, because ubahPejabat compares the ticked
        // values with jenis_nama. It must stay unchanged beside its title-cased label, and a row
        // without a name has no value to offer.
        const QString nama = r.s("jenis_nama");
        if (!nama.isEmpty())
            hasil.append({nama, judulKapital(nama)});
    }
    co_return hasil;
}

QCoro::Task<BookingResult> tambahPejabat(KlienMaster api, NilaiForm nilai)
{
    // The password lives in this one request only: it is never part of a text that is kept.
    FormBody body = bodyPejabat(dipilih(nilai), nilai[QStringLiteral("kry_id")], nilai[QStringLiteral("pjbt_nm")],
                                nilai[QStringLiteral("pjbt_pwd")]);
    QCoro::Task<BookingResult> t =
        api->simpanMasterMultipart(QStringLiteral("Ctrl_11102_approval/create_pejabat"), std::move(body),
                                   QStringLiteral("Tambah pejabat approval ") + nilai.label(QStringLiteral("kry_id")));
    co_return co_await std::move(t);
}

// A change that stopped after some of its posts: what they stored is named, and the page reads
// its rows again.
BookingResult terhentiSebagian(BookingResult hasil, const QStringList &dicabut)
{
    // Nothing was revoked before the failure, so the result goes back untouched and is not marked
    // as partial.
    if (dicabut.isEmpty())
        return hasil;
    QStringList nama;
    for (const QString &j : dicabut)
        nama.append(judulKapital(j));
    hasil.pesan = hasil.pesan.trimmed() + QStringLiteral(" Sudah tersimpan: approval ") +
                  nama.join(QStringLiteral(", ")) +
                  QStringLiteral(" sudah dicabut. Simpan lagi untuk menyelesaikan perubahan.");
    // Callers pass only failed results, so ok is already false here; this flag tells a change that
    // stored part of its posts from one that stored none.
    hasil.sebagian = true;
    return hasil;
}

QCoro::Task<BookingResult> ubahPejabat(KlienMaster api, RekMaster diubah, NilaiForm nilai)
{
    const QStringList pilihan = dipilih(nilai);
    // The change works from the official as Kavera holds it now, not from the record the form
    // opened with: a save that stopped part-way has revoked some kinds already, and revoking
    // those again would be refused.
    RekMaster kini;
    // A failed read becomes an ordinary failed result before anything is posted, so no kind has
    // been revoked at this point.
    try {
        QCoro::Task<RekMaster> t = bacaPejabat(api, diubah.s("idkaryawan"));
        kini = co_await std::move(t);
    } catch (...) {
        co_return BookingResult{false, pesanGalat(std::current_exception())};
    }
    const QString idKaryawan = kini.kirim("idkaryawan");
    const QString nama = kini.s("namakaryawan");
    const QList<RekMaster> semua = kini.l("detail");

    QStringList dicabut;
    for (const RekMaster &e : semua) {
        const QString jenis = e.s("jenis_nama");
        const QString idPejabat = e.kirim("pjbt_id");
        // Three entries need no revoking: one that grants nothing, one without a pjbt_id to send,
        // and one whose kind is still ticked. With A and B granted and only B ticked, just A is
        // posted.
        if (!bolehSetuju(e) || idPejabat.trimmed().isEmpty() || pilihan.contains(jenis))
            continue;
        QCoro::Task<BookingResult> t =
            api->simpanMaster(QStringLiteral("Ctrl_11102_approval/delete_pejabat"),
                              FormBody{{QStringLiteral("kry_id"), idKaryawan}, {QStringLiteral("pjbt_id"), idPejabat}},
                              QStringLiteral("Cabut approval ") + jenis + QStringLiteral(" dari ") + nama);
        // Each revocation is awaited before the next starts, so the first refusal stops the loop
        // and dicabut holds exactly the kinds revoked so far.
        BookingResult cabut = co_await std::move(t);
        if (!cabut.ok)
            co_return terhentiSebagian(std::move(cabut), dicabut);
        dicabut.append(jenis);
    }

    // The place of the password is left empty because an edit never asks for one. The list semua
    // was read before the loop, so it still includes the entries revoked above.
    FormBody body = bodyPejabat(pilihan, idKaryawan, nilai[QStringLiteral("pjbt_nm")], std::nullopt, semua);
    QCoro::Task<BookingResult> t =
        api->simpanMasterMultipart(QStringLiteral("Ctrl_11102_approval/update_pejabat"), std::move(body),
                                   QStringLiteral("Ubah pejabat approval ") + nama);
    BookingResult hasil = co_await std::move(t);
    // By now the revocations are stored, so a refused update is reported with the same note on
    // revoked kinds as a refused revocation.
    if (!hasil.ok)
        co_return terhentiSebagian(std::move(hasil), dicabut);
    co_return hasil;
}

// An absent record means an add, a present one a change. The last parameter is part of the
// callback's signature and has no use here, since officials are not tied to a project.
QCoro::Task<BookingResult> simpanPejabat(KlienMaster api, std::optional<RekMaster> diubah, NilaiForm nilai,
                                         std::optional<QString>)
{
    if (!diubah) {
        QCoro::Task<BookingResult> t = tambahPejabat(std::move(api), std::move(nilai));
        co_return co_await std::move(t);
    }
    QCoro::Task<BookingResult> t = ubahPejabat(std::move(api), *diubah, std::move(nilai));
    co_return co_await std::move(t);
}

// Counts the entries of detail_approval as they come, without a look at can_approve; two entries
// give "2 jenis".
QString hakApproval(const RekMaster &r)
{
    return QString::number(r.l("detail_approval").size()) + QStringLiteral(" jenis");
}

QString duaJenis(const RekMaster &r)
{
    const QList<RekMaster> jenis = r.l("detail_approval");
    QStringList nama;
    // Stops after two names to keep the cell short: entries A, B and C give "A, B", and an empty
    // list gives an empty text.
    for (qsizetype i = 0; i < jenis.size() && i < 2; ++i)
        nama.append(judulKapital(jenis.at(i).s("jenisapp")));
    return nama.join(QStringLiteral(", "));
}

// Pairs the title-cased kind with its description, in the record's order, and leaves out entries
// that grant nothing.
QList<std::pair<QString, QString>> bolehMenyetujui(const RekMaster &r)
{
    QList<std::pair<QString, QString>> hasil;
    for (const RekMaster &e : r.l("detail"))
        if (bolehSetuju(e))
            hasil.append({judulKapital(e.s("jenis_nama")), e.s("deskripsi")});
    return hasil;
}

} // namespace

SpekMaster spekPejabat()
{
    TabMaster tab;
    tab.label = QStringLiteral("Pejabat");
    tab.sebutan = QStringLiteral("pejabat");
    tab.muatDaftar = _daftarDari(QStringLiteral("Ctrl_11102_approval/list_pejabat_approval"), FormBody(),
                                 QStringLiteral("daftarPejabat"));
    tab.kolom = {
        {QStringLiteral("Nama"),
         4,
         false,
         _teks(QStringLiteral("namakaryawan")),
         _teks(QStringLiteral("username")),
         {}},
        {QStringLiteral("Jabatan"), 3, false, _teks(QStringLiteral("jabatan")), {}, {}},
        {QStringLiteral("Hak Approval"), 5, false, hakApproval, duaJenis,
         [](const RekMaster &r) -> NilaiUrutMaster { return double(r.l("detail_approval").size()); }},
    };
    tab.judulBaris = _teks(QStringLiteral("namakaryawan"));
    tab.subjudulBaris = [](const RekMaster &r) { return _gabung({r.s("username"), r.s("jabatan")}); };
    // Opening a row reads the official again by its id; the list of granted kinds and the initial
    // ticks both come from the "detail" entries.
    tab.muatRincian = rincianPejabat;
    tab.rincian = {
        {QStringLiteral("Username"), _teks(QStringLiteral("username"))},
        {QStringLiteral("Nama"), _teks(QStringLiteral("namakaryawan"))},
        {QStringLiteral("Jabatan"), _teks(QStringLiteral("jabatan"))},
        {QStringLiteral("Kode"), _teks(QStringLiteral("kode"))},
        {QStringLiteral("Organisasi"), _teks(QStringLiteral("organisasi"))},
    };
    tab.rincianDaftar = RincianDaftarMaster{QStringLiteral("Boleh menyetujui"), bolehMenyetujui};

    IsianMaster karyawan;
    karyawan.kunci = QStringLiteral("kry_id");
    karyawan.label = QStringLiteral("Karyawan");
    karyawan.jenis = JenisIsian::pilihan;
    karyawan.wajib = true;
    karyawan.lebarPenuh = true;
    // The employee is chosen on an add alone. ubahPejabat takes the id from the record it reads
    // again, not from this field.
    karyawan.hanyaTambah = true;
    karyawan.muatPilihan = _pilihanSemuaKaryawan(QStringLiteral("2007"));

    IsianMaster username;
    username.kunci = QStringLiteral("pjbt_nm");
    username.label = QStringLiteral("Username approval");
    username.wajib = true;
    username.nilaiAwal = _teks(QStringLiteral("username"));

    // Never prefilled: an edit has no password field at all.
    IsianMaster sandi;
    sandi.kunci = QStringLiteral("pjbt_pwd");
    sandi.label = QStringLiteral("Password approval");
    sandi.jenis = JenisIsian::sandi;
    sandi.wajib = true;
    sandi.hanyaTambah = true;

    IsianMaster jenis;
    jenis.kunci = QStringLiteral("jenis");
    jenis.label = QStringLiteral("Boleh menyetujui");
    jenis.jenis = JenisIsian::banyak;
    jenis.wajib = true;
    jenis.lebarPenuh = true;
    // Ticks the granted kinds by raw name, the same values pilihanJenis offers; title-cased names
    // would match no option.
    jenis.nilaiAwal = [](const RekMaster &r) { return jenisDiberi(r).join(u','); };
    jenis.muatPilihan = pilihanJenis;

    tab.form.isian = {karyawan, username, sandi, jenis};
    tab.form.bolehTambah = true;
    tab.form.simpan = simpanPejabat;
    tab.hapus = _hapusDengan(QStringLiteral("Ctrl_11102_approval/delete_multiple_pejabat"), QStringLiteral("kry_id"),
                             QStringLiteral("idkaryawan"), QStringLiteral("pejabat approval"),
                             _teks(QStringLiteral("namakaryawan")));
    tab.petunjukCari = QStringLiteral("Nama, username, jabatan");

    SpekMaster spek;
    spek.judul = QStringLiteral("Pejabat Approval");
    spek.subjudul = QStringLiteral("siapa boleh menyetujui apa");
    spek.daftarTab = {tab};
    return spek;
}

} // namespace lotwise
