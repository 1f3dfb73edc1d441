/*
 * Turns a signed-in account into the pages it may open. Fixed tables give each page, navigation
 * group and role its key and icon; role labels, colours, menus and input rights come from the
 * settings in PengaturanPeranStore. InfoAkun fetches the account's job title and project access
 * through KaveraApi, shares one request per account among callers, and keeps results in a
 * process-wide memo until bersihkan(). The title, employee id and role text then select the roles,
 * whose menus are merged and put into one display order. halAdmin() reads only the memo, so it
 * gives nothing until a jabatan() request has ended.
 */
#include "services/peran.h"

#include <QHash>
#include <QSettings>

#include <algorithm>
#include <array>

#include "services/kavera_api.h"
#include "services/pengaturan_peran.h"
#include "services/preferensi.h"
#include "utils/hasil_bersama.h"

namespace lotwise {

namespace {

// Row of the page table. The texts are plain pointers to literals, so the table can be constexpr;
// teks() makes the QString when one is asked for.
struct DataHal {
    Hal hal;
    const char16_t *kunci;
    const char16_t *label;
    const char16_t *subjudul;
    const char16_t *ikon;
};

// In declaration order.
constexpr std::array<DataHal, 38> kHal = {{
    {Hal::beranda, u"beranda", u"Beranda", u"Ringkasan & tugas hari ini", u"space_dashboard"},
    {Hal::booking, u"booking", u"Data Booking", u"Semua booking & statusnya", u"table_rows"},
    {Hal::bookingFee, u"bookingFee", u"Booking Fee", u"Terima tanda jadi konsumen", u"payments"},
    {Hal::kontrak, u"kontrak", u"Kontrak", u"Buat & cetak kontrak (PPJB)", u"description"},
    {Hal::kpr, u"kpr", u"Proses KPR", u"Berkas, wawancara, SP3K, akad", u"account_balance"},
    {Hal::atur, u"atur", u"Pengaturan Peran", u"Menu & tugas tiap peran", u"admin_panel_settings"},
    {Hal::log, u"log", u"Log Aktivitas", u"Siapa melakukan apa", u"manage_search"},
    {Hal::alarm, u"alarm", u"Pengaturan Alarm", u"Jam, tunda & penerima laporan alarm", u"alarm_on"},
    {Hal::reminderWa, u"reminderWa", u"Reminder WA", u"Teks pengingat grup WhatsApp tiap proyek", u"forum"},
    {Hal::bayar, u"bayar", u"Pembayaran", u"Uang muka & angsuran", u"receipt_long"},
    {Hal::titipan, u"titipan", u"Pembayaran Titipan", u"ROW, biaya pinggir, gang, adm", u"inventory_2"},
    {Hal::pembatalan, u"pembatalan", u"Pembatalan", u"Batal booking / kontrak", u"block"},
    {Hal::kwitansiLain, u"kwitansiLain", u"Kwitansi Lain-lain", u"Biaya di luar UM, angsuran & titipan", u"receipt"},
    {Hal::rekapHarian, u"rekapHarian", u"Rekap Penjualan Harian", u"Penerimaan UTJ, DP & pembayaran per hari",
     u"summarize"},
    {Hal::legal, u"legal", u"Legalitas", u"IMB, sertifikat, AJB, dll.", u"gavel"},
    {Hal::laporan, u"laporan", u"Laporan Tim", u"Kerja tiap bagian hari ini", u"insights"},
    {Hal::mikro, u"mikro", u"Mikro/Makro", u"Progres unit & status KPR", u"stacked_bar_chart"},
    {Hal::rekap, u"rekap", u"Rekap Penjualan", u"Booking, kontrak, akad per bulan", u"bar_chart"},
    {Hal::teknik, u"teknik", u"Teknik", u"Progres pembangunan unit", u"engineering"},
    {Hal::unit, u"unit", u"Ketersediaan Unit", u"Stok, status, harga & data unit", u"holiday_village"},
    {Hal::proyek, u"proyek", u"Proyek", u"Data, alamat & perusahaan proyek", u"apartment"},
    {Hal::konsumen, u"konsumen", u"Konsumen", u"Data konsumen tiap proyek", u"person_search"},
    {Hal::marketing, u"marketing", u"Marketing", u"Tim marketing & jenis aktivitas", u"campaign"},
    {Hal::karyawan, u"karyawan", u"Karyawan", u"Data karyawan, jabatan & atasan", u"groups"},
    {Hal::jabatan, u"jabatan", u"Jabatan", u"Kode & nama jabatan", u"badge"},
    {Hal::pejabat, u"pejabat", u"Pejabat Approval", u"Siapa boleh menyetujui apa", u"verified_user"},
    {Hal::supplier, u"supplier", u"Kontraktor / Supplier", u"Rekanan tiap proyek", u"handyman"},
    {Hal::pekerjaan, u"pekerjaan", u"Item Pekerjaan", u"Item & group pekerjaan teknik", u"construction"},
    {Hal::rab, u"rab", u"Item RAB", u"Item anggaran, akun & proyek", u"request_quote"},
    {Hal::akun, u"akun", u"Kode Akun", u"Bagan akun (COA) & laporan", u"account_tree"},
    {Hal::subAkun, u"subAkun", u"Sub Akun", u"Rincian biaya per kode akun", u"segment"},
    {Hal::cashflow, u"cashflow", u"Item Cashflow", u"Pos laporan arus kas", u"swap_vert"},
    {Hal::pajak, u"pajak", u"Jenis Pajak", u"Item PPN & jenis PPh", u"percent"},
    {Hal::kategori, u"kategori", u"Kategori Unit", u"Kategori & subkategori unit", u"category"},
    {Hal::tipeUnit, u"tipeUnit", u"Tipe Unit", u"Tipe properti tiap proyek", u"house"},
    {Hal::formatKwt, u"formatKwt", u"Format Nomor KWT", u"Pola nomor kwitansi tiap proyek", u"pin"},
    {Hal::masterData, u"masterData", u"Master Data", u"Semua data master", u"dataset"},
    {Hal::penjualan, u"penjualan", u"Input Penjualan", u"Catat booking baru · lanjutkan draf", u"add"},
}};

// Uses the enumerator's value as the row index, with no check. Rows of kHal must therefore stand
// in the order Hal declares them: a swapped pair would give each page the other's key and texts
// without any error.
const DataHal &dataHal(Hal h)
{
    return kHal[std::size_t(h)];
}

struct DataGrup {
    const char16_t *kunci;
    const char16_t *label;
    const char16_t *ikon;
};

// Indexed by the value of GrupNav, so the rows follow the order of its enumerators.
constexpr std::array<DataGrup, 3> kGrup = {{
    {u"penjualan", u"Penjualan", u"sell"},
    {u"laporan", u"Laporan", u"insights"},
    {u"master", u"Master Data", u"dataset"},
}};

// Holds only what the settings do not supply: a role's label, ruang, colour and input right are
// read through atur().
struct DataPeran {
    const char16_t *kunci;
    const char16_t *ikon;
};

// Indexed by the value of Peran; a new role needs its row here at the matching place and an entry
// in daftar(), which dariKunci() searches.
constexpr std::array<DataPeran, 8> kPeran = {{
    {u"kasir", u"point_of_sale"},
    {u"admKpr", u"account_balance"},
    {u"admPenjualan", u"description"},
    {u"legal", u"balance"},
    {u"marketing", u"campaign"},
    {u"manajer", u"insights"},
    {u"lengkap", u"admin_panel_settings"},
    {u"umum", u"visibility"},
}};

// Needs a null-terminated string, which the table literals are; the text is copied.
QString teks(const char16_t *s)
{
    return QString::fromUtf16(s);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Hal

namespace hal {

// Pages in the order of the table, built once on first use. For the order shown to the user, see
// urutan().
const QList<Hal> &semua()
{
    static const QList<Hal> s = [] {
        QList<Hal> h;
        for (const DataHal &d : kHal)
            h.append(d.hal);
        return h;
    }();
    return s;
}

// The display order, and also a filter: urutkan() drops a page that is not listed here. It holds
// 33 of the 38 pages; the four of admin() and masterData are left out.
const QList<Hal> &urutan()
{
    static const QList<Hal> s = {
        Hal::beranda,  Hal::penjualan,    Hal::booking,     Hal::bookingFee, Hal::kontrak,  Hal::bayar,
        Hal::titipan,  Hal::kwitansiLain, Hal::rekapHarian, Hal::pembatalan, Hal::kpr,      Hal::legal,
        Hal::teknik,   Hal::laporan,      Hal::mikro,       Hal::rekap,      Hal::unit,     Hal::kategori,
        Hal::tipeUnit, Hal::proyek,       Hal::konsumen,    Hal::marketing,  Hal::karyawan, Hal::jabatan,
        Hal::pejabat,  Hal::supplier,     Hal::pekerjaan,   Hal::rab,        Hal::akun,     Hal::subAkun,
        Hal::cashflow, Hal::pajak,        Hal::formatKwt,
    };
    return s;
}

// Kept apart from urutan(), so a role menu that lists one of these does not bring it into the
// navigation; they are handed out by InfoAkun::halAdmin().
const QList<Hal> &admin()
{
    static const QList<Hal> s = {Hal::atur, Hal::log, Hal::alarm, Hal::reminderWa};
    return s;
}

QString kunci(Hal h)
{
    return teks(dataHal(h).kunci);
}
QString label(Hal h)
{
    return teks(dataHal(h).label);
}
QString subjudul(Hal h)
{
    return teks(dataHal(h).subjudul);
}
QString ikon(Hal h)
{
    return teks(dataHal(h).ikon);
}

// Exact, case-sensitive match: "kpr" gives Hal::kpr, while "KPR" or an empty key gives nothing.
// The map is built from the table on the first call, so keys must be unique; with a duplicate the
// later row would win.
std::optional<Hal> dariKunci(QStringView k)
{
    static const QHash<QString, Hal> peta = [] {
        QHash<QString, Hal> p;
        for (const DataHal &d : kHal)
            p.insert(teks(d.kunci), d.hal);
        return p;
    }();
    const auto it = peta.constFind(k.toString());
    if (it == peta.cend())
        return std::nullopt;
    return *it;
}

// Walks urutan() and not the input, which sorts, removes duplicates and drops unlisted pages in
// one pass. For example {kpr, log, beranda, kpr} becomes {beranda, kpr}.
QList<Hal> urutkan(const QList<Hal> &halaman)
{
    QList<Hal> hasil;
    for (Hal h : urutan())
        if (halaman.contains(h))
            hasil.append(h);
    return hasil;
}

} // namespace hal

// ---------------------------------------------------------------------------------------------
// GrupNav

namespace grup {

const QList<GrupNav> &semua()
{
    static const QList<GrupNav> s = {GrupNav::penjualan, GrupNav::laporan, GrupNav::master};
    return s;
}

QString kunci(GrupNav g)
{
    return teks(kGrup[std::size_t(g)].kunci);
}
QString label(GrupNav g)
{
    return teks(kGrup[std::size_t(g)].label);
}
QString ikon(GrupNav g)
{
    return teks(kGrup[std::size_t(g)].ikon);
}

// The lists do not overlap, so dari() can stop at its first match. A page added to one should also
// go into urutan(), or it will be missing from sorted menus.
const QList<Hal> &halaman(GrupNav g)
{
    static const QList<Hal> penjualan = {Hal::penjualan,    Hal::booking,     Hal::bookingFee,
                                         Hal::kontrak,      Hal::bayar,       Hal::titipan,
                                         Hal::kwitansiLain, Hal::rekapHarian, Hal::pembatalan};
    static const QList<Hal> laporan = {Hal::laporan, Hal::mikro, Hal::rekap};
    static const QList<Hal> master = {Hal::unit,      Hal::kategori, Hal::tipeUnit, Hal::proyek,  Hal::konsumen,
                                      Hal::marketing, Hal::karyawan, Hal::jabatan,  Hal::pejabat, Hal::supplier,
                                      Hal::pekerjaan, Hal::rab,      Hal::akun,     Hal::subAkun, Hal::cashflow,
                                      Hal::pajak,     Hal::formatKwt};
    switch (g) {
    case GrupNav::penjualan:
        return penjualan;
    case GrupNav::laporan:
        return laporan;
    // Leaves the switch for the return below it, so that a list is returned on every path.
    case GrupNav::master:
        break;
    }
    return master;
}

// Nothing for pages that stand outside the groups: beranda, kpr, legal, teknik and the four admin
// pages.
std::optional<GrupNav> dari(Hal h)
{
    // masterData stands for the whole group and is not in its page list, so the search below would
    // not find it.
    if (h == Hal::masterData)
        return GrupNav::master;
    for (GrupNav g : semua())
        if (halaman(g).contains(h))
            return g;
    return std::nullopt;
}

} // namespace grup

// ---------------------------------------------------------------------------------------------
// Peran

namespace peran {

const QList<Peran> &daftar()
{
    static const QList<Peran> s = {Peran::kasir,     Peran::admKpr,  Peran::admPenjualan, Peran::legal,
                                   Peran::marketing, Peran::manajer, Peran::lengkap,      Peran::umum};
    return s;
}

QString kunci(Peran p)
{
    return teks(kPeran[std::size_t(p)].kunci);
}
QString ikon(Peran p)
{
    return teks(kPeran[std::size_t(p)].ikon);
}

std::optional<Peran> dariKunci(QStringView k)
{
    for (Peran p : daftar())
        if (k == QStringView(kPeran[std::size_t(p)].kunci))
            return p;
    return std::nullopt;
}

// Reads the active settings at each call and keeps no copy, so label(), ruang(), bolehInput() and
// warna() follow a change of the settings.
AturPeran atur(Peran p)
{
    return PengaturanPeranStore::aktif.value().untuk(p);
}
QString label(Peran p)
{
    return atur(p).label;
}
QString ruang(Peran p)
{
    return atur(p).ruang;
}
bool bolehInput(Peran p)
{
    return atur(p).bolehInput;
}
QColor warna(Peran p)
{
    return atur(p).warna;
}

QList<Peran> semua(const std::optional<QString> &jabatan, const QString &idKaryawan, const QString &role)
{
    return PengaturanPeranStore::aktif.value().semuaPeran(jabatan, idKaryawan, role);
}

// Union of the menus of several roles. Menus may share pages; the last sort removes the repeats.
// Roles with {booking, kpr} and {kpr, beranda} give {beranda, booking, kpr}. An empty role list
// gives an empty menu.
QList<Hal> navigasiGabungan(const QList<Peran> &daftarPeran)
{
    const PengaturanPeran &aktif = PengaturanPeranStore::aktif.value();
    QList<Hal> gabung;
    for (Peran p : daftarPeran)
        gabung.append(hal::urutkan(aktif.untuk(p).menu));
    return hal::urutkan(gabung);
}

// Depends on the job title alone, not on the roles: the title must equal "IT" once normalJabatan()
// has treated it.
bool bolehAturPeran(const std::optional<QString> &jabatan)
{
    return normalJabatan(jabatan) == QLatin1String("IT");
}

} // namespace peran

// ---------------------------------------------------------------------------------------------
// InfoAkun

namespace {

// One shared request and the number it was started under, which tells it from a later request for
// the same account. A default-made one has no valid result, and that is how a missing memo entry
// is recognised.
template <typename T> struct Permintaan {
    HasilBersama<T> hasil;
    quint64 nomor = 0;
};

// Keyed by kunciAkun(). The jabatan map holds requests, running or ended; nilaiJabatan holds the
// finished titles, so that they can be read without waiting.
struct MemoAkun {
    QHash<QString, Permintaan<QString>> jabatan;
    QHash<QString, QString> nilaiJabatan;
    QHash<QString, Permintaan<QList<Proyek>>> akses;
    quint64 nomor = 0;    // of the last request started
    quint64 angkatan = 0; // raised by bersihkan(): requests of an earlier one write nothing
};

MemoAkun &memo()
{
    static MemoAkun m;
    return m;
}

QString kunciPreferensiJabatan(const QString &kunciAkun)
{
    return QStringLiteral("info_akun.jabatan.") + kunciAkun;
}

// The session is taken by value because the coroutine can outlive its caller. A failed call does
// not reach the awaiter: the result is then the title saved in the preferences, or an empty text.
QCoro::Task<QString> ambilJabatan(UserSession session, quint64 angkatan)
{
    const QString kunci = InfoAkun::kunciAkun(session);
    std::optional<QString> dariServer;
    try {
        KaveraApi api(session);
        dariServer = co_await api.fetchJabatan();
    } catch (...) {
        // The remembered title stands in.
    }
    QString hasil;
    QSettings &pref = preferensi();
    // An empty title from the server is treated like no answer, so it does not overwrite the saved
    // one.
    if (dariServer && !dariServer->isEmpty()) {
        hasil = *dariServer;
        pref.setValue(kunciPreferensiJabatan(kunci), hasil);
    } else {
        const QVariant v = pref.value(kunciPreferensiJabatan(kunci));
        // A missing key gives an invalid QVariant, which leaves the title empty.
        if (v.typeId() == QMetaType::QString)
            hasil = v.toString();
    }
    // If bersihkan() ran during the fetch, the generations differ (started under 0, now 1) and the
    // cleared memo is not filled again. Those awaiting this request still get its result.
    if (memo().angkatan == angkatan)
        memo().nilaiJabatan.insert(kunci, hasil);
    co_return hasil;
}

QCoro::Task<QList<Proyek>> ambilAkses(UserSession session)
{
    KaveraApi api(session);
    try {
        // Awaited inside the try block, so that an exception thrown during the fetch is caught
        // here; returning the task itself would let it pass by.
        co_return co_await api.fetchProyekAkses();
    } catch (const DataTidakValid &e) {
        // Invalid data is reported as an ApiException with the same message; other exceptions go
        // through unchanged.
        throw ApiException(e.message);
    }
}

} // namespace

// Both parts are needed, as the same employee id may occur in two companies. The result is also
// part of a preference key, so changing its form would lose the saved titles.
QString InfoAkun::kunciAkun(const UserSession &session)
{
    return session.company + u'|' + session.idKaryawan;
}

// Callers for the same account await one request, and a successful answer serves later calls until
// lupakanAkses() or bersihkan(). A failure reaches those awaiting it, and the next call asks the
// server again.
QCoro::Task<QList<Proyek>> InfoAkun::akses(UserSession session)
{
    const QString kunci = kunciAkun(session);
    MemoAkun &m = memo();
    HasilBersama<QList<Proyek>> h = m.akses.value(kunci).hasil;
    if (!h.sah()) {
        const quint64 nomor = ++m.nomor;
        h = HasilBersama<QList<Proyek>>(ambilAkses(session));
        // Stored before the callback is attached, so that the callback finds its entry even if the
        // request has already ended.
        m.akses.insert(kunci, {h, nomor});
        // A failed request is forgotten at once, unless a newer one has taken its place.
        std::function<void(bool)> lupakan = [kunci, nomor](bool berhasil) {
            // Looked up afresh, since the entry may have been removed or replaced while the
            // request ran.
            const auto it = memo().akses.constFind(kunci);
            // If request 4 is dropped by lupakanAkses() and request 5 takes its place, a late
            // failure of 4 finds number 5 here and leaves the entry alone.
            if (!berhasil && it != memo().akses.cend() && it->nomor == nomor)
                memo().akses.remove(kunci);
        };
        h.saatSelesai(std::move(lupakan));
    }
    co_return co_await h;
}

// Unlike akses(), the entry stays whatever the outcome: ambilJabatan() turns a failed fetch into a
// fallback title, which is then served until bersihkan().
QCoro::Task<QString> InfoAkun::jabatan(UserSession session)
{
    const QString kunci = kunciAkun(session);
    MemoAkun &m = memo();
    HasilBersama<QString> h = m.jabatan.value(kunci).hasil;
    if (!h.sah()) {
        h = HasilBersama<QString>(ambilJabatan(session, m.angkatan));
        m.jabatan.insert(kunci, {h, ++m.nomor});
    }
    co_return co_await h;
}

// Does not wait or start a request; empty until a jabatan() request for this account has ended.
QString InfoAkun::jabatanTersimpan(const UserSession &session)
{
    return memo().nilaiJabatan.value(kunciAkun(session));
}

QList<Peran> InfoAkun::semuaPeran(const UserSession &session, const QString &jabatan)
{
    return peran::semua(jabatan, session.idKaryawan, session.role);
}

QList<Hal> InfoAkun::navigasi(const UserSession &session, const QString &jabatan)
{
    return peran::navigasiGabungan(semuaPeran(session, jabatan));
}

// One role with the input right is enough; an account without roles may not enter data.
bool InfoAkun::bolehInput(const UserSession &session, const QString &jabatan)
{
    const QList<Peran> daftarPeran = semuaPeran(session, jabatan);
    return std::any_of(daftarPeran.cbegin(), daftarPeran.cend(), [](Peran p) { return peran::bolehInput(p); });
}

// The input page comes from the input right, not only from role menus. It is appended and then
// sorted into place: {beranda, booking} becomes {beranda, penjualan, booking}. If a role menu
// already lists it, the sort keeps one.
QList<Hal> InfoAkun::menu(const UserSession &session, const QString &jabatan)
{
    QList<Hal> halaman = navigasi(session, jabatan);
    if (bolehInput(session, jabatan))
        halaman.append(Hal::penjualan);
    return hal::urutkan(halaman);
}

QList<Hal> InfoAkun::halAdmin(const UserSession &session)
{
    if (!peran::bolehAturPeran(jabatanTersimpan(session)))
        return {};
    return hal::admin();
}

QProperty<int> InfoAkun::revisiAkses{0};

// The entry is removed before the revision is raised, so that a listener calling akses() in
// response starts a new request and does not get the old answer. Adding one makes the value
// differ, without which QProperty would not notify.
void InfoAkun::lupakanAkses(const UserSession &session)
{
    memo().akses.remove(kunciAkun(session));
    revisiAkses = revisiAkses.value() + 1;
}

// Clears every account's entries, but not the titles saved in the preferences, which remain as the
// fallback. The request counter is deliberately left running: restarted, it could give a new
// request the number of an old one, whose late failure would then remove the new entry.
void InfoAkun::bersihkan()
{
    MemoAkun &m = memo();
    m.jabatan.clear();
    m.nilaiJabatan.clear();
    m.akses.clear();
    ++m.angkatan;
}

} // namespace lotwise
