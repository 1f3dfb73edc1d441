/*
 * Checks page order and grouping, role rules, the menu built from a user's title, and the memo
 * that holds titles and project lists fetched from a server. The tests run against a local test
 * server, a temporary preferences file and process-wide role settings, which are reset before a
 * test or data row starts. Menu tests put a settings document in PengaturanPeranStore::aktif and
 * compare pages as comma-joined keys, so content and order both count. Memo tests delay the
 * server's reply, act while the request is under way, then count requests to tell a shared or
 * remembered answer from a new one.
 */
#include <QObject>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "services/alamat.h"
#include "services/kavera_api.h"
#include "services/pengaturan_peran.h"
#include "services/peran.h"
#include "services/preferensi.h"
#include "test_server.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::tunggu;

namespace {

// Turns a page list into one string, so a failed QCOMPARE prints readable keys instead of enum
// values. An empty list gives an empty string.
QString kunci(const QList<Hal> &daftar)
{
    QStringList k;
    for (Hal h : daftar)
        k.append(hal::kunci(h));
    return k.join(u',');
}

// Reverse of kunci() for the test tables. The result of dariKunci is dereferenced unchecked, so a
// row may hold known page keys only; an empty cell gives an empty list because empty parts are
// skipped.
QList<Hal> halDari(const QString &teks)
{
    QList<Hal> h;
    for (const QString &k : teks.split(u',', Qt::SkipEmptyParts))
        h.append(*hal::dariKunci(k));
    return h;
}

// The company and idKaryawan set here make up the memo's key, "KRS|7" by default. Tests pass
// another id to get a separate account, or a role to reach the administrator rule.
UserSession sesi(const QString &id = QStringLiteral("7"), const QString &role = QString())
{
    UserSession s;
    s.token = QStringLiteral("tok.en");
    s.username = QStringLiteral("ani");
    s.idKaryawan = id;
    s.company = QStringLiteral("KRS");
    s.role = role;
    return s;
}

// The text must parse as a JSON object, since the result is dereferenced without a check.
PengaturanPeran dokumen(const QByteArray &teks)
{
    return PengaturanPeran::dariJson(*json::uraiObjek(teks.toStdString()));
}

// Role settings as an administrator may have saved them.
QByteArray dokumenTersimpan()
{
    // The built-in menu of the lengkap role, written out as a JSON array and spliced unquoted into
    // the text below as menu_dikenal.
    const QByteArray semua = json::tulisBytes(PengaturanPeran::bawaan().toJson().at("peran").at("lengkap").at("menu"));
    // Roles are stored in part on purpose. Marketing lacks booking and kpr, which its menu_bawaan
    // names, and they stay out of its menu. Kasir has just boleh_input and keeps its built-in
    // pages. Umum lists atur, masterData and penjualan, which must not come through. admKpr is
    // absent and stays as built in. The tambahan entries are keyed by employee id: 7 gets legal on
    // top of a title, 8 gets kasir.
    return "{\"peran\":{"
           "\"marketing\":{\"menu\":[\"beranda\",\"bookingFee\",\"unit\"],\"menu_dikenal\":" +
           semua +
           ",\"menu_bawaan\":[\"beranda\",\"booking\",\"kpr\",\"unit\"],\"boleh_input\":true},"
           "\"kasir\":{\"boleh_input\":false},"
           "\"umum\":{\"menu\":[\"beranda\",\"booking\",\"laporan\",\"atur\",\"masterData\",\"penjualan\"],"
           "\"menu_dikenal\":" +
           semua +
           ",\"menu_bawaan\":[\"beranda\",\"booking\"]},"
           "\"legal\":{\"menu\":[\"unit\",\"legal\",\"booking\"],\"menu_dikenal\":" +
           semua +
           ",\"menu_bawaan\":[\"beranda\",\"legal\",\"kontrak\",\"booking\"]}},"
           "\"tambahan\":{\"7\":{\"nama\":\"Ani\",\"jabatan\":\"MARKETING\",\"peran\":[\"legal\"]},"
           "\"8\":{\"peran\":[\"kasir\"]}}}";
}

// These are the keys under which the test server is given answers and counts requests. They start
// with /api because initTestCase puts that in the base address.
const QByteArray kPathJabatan = "/api/Karyawan/get";
const QByteArray kPathKaryawan = "/api/Karyawan/getAll";
const QByteArray kPathProyek = "/api/Ctrl_11800_list/list_proyek";

} // namespace

// All test functions share one instance, so whatever a test changes in these members or in global
// state must be put back by init() or cleanup().
class PeranTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;
    // Holds pref.ini and is deleted together with the test object, after cleanupTestCase has run.
    QTemporaryDir folder;
    // An optional, so that a test can get a newly built object and have it destroyed again while
    // the test class lives on.
    std::optional<uji::FolderDataUji> data;

private slots:
    // Runs once, before any init(). A failed QVERIFY returns at once, so the preferences are not
    // pointed at a path in a folder that could not be made.
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        aturPreferensiUji(folder.filePath(QStringLiteral("pref.ini")));
        alamat::aturUntukUji(server.alamat() + QStringLiteral("/api"), {}, server.alamat());
    }
    // Qt Test calls this before each test function and also before each row of a data-driven one.
    // That keeps a menuPengguna row with stored settings from affecting the next row.
    void init()
    {
        server.bersihkan();
        // Set after bersihkan(), as the answers are part of what a test starts from; a test adds
        // its own on top.
        server.jawab("/api/log/KRS", JawabanUji::json("{\"status\":true}"));
        data.emplace();
        preferensi().clear();
        // The memo outlives a single test, so a title remembered for KRS|7 would otherwise answer
        // the next test without a request.
        InfoAkun::bersihkan();
        PengaturanPeranStore::aktif = PengaturanPeran::bawaan();
    }
    // Also runs after a failed check, because QCOMPARE and QVERIFY return just from the test
    // function they stand in.
    void cleanup() { data.reset(); }
    // Pairs with initTestCase: the preferences and the addresses set there are process-wide, and
    // the server and folder members still exist at this point.
    void cleanupTestCase()
    {
        aturPreferensiUji(QString());
        alamat::pulihkan();
    }

    // ---- pages and groups --------------------------------------------------------------

    void halaman()
    {
        // A new page changes this total, the count of unique keys below and, unless it is an admin
        // page, the length of the fixed order.
        QCOMPARE(hal::semua().size(), 38);
        QSet<QString> kunciUnik;
        for (Hal h : hal::semua()) {
            // Keys must survive the round trip, since stored menus refer to pages by key. Two
            // pages with the same key would fail here and in the set's size.
            QCOMPARE(hal::dariKunci(hal::kunci(h)), std::optional<Hal>(h));
            kunciUnik.insert(hal::kunci(h));
            QVERIFY(!hal::label(h).isEmpty() && !hal::subjudul(h).isEmpty() && !hal::ikon(h).isEmpty());
        }
        QCOMPARE(kunciUnik.size(), 38);
        // Lookup is case sensitive: "beranda" is a key and "Beranda" is not. Unknown and empty
        // keys give no value rather than a default page.
        QVERIFY(!hal::dariKunci(u"Beranda"));
        QVERIFY(!hal::dariKunci(u""));

        QCOMPARE(hal::label(Hal::penjualan), QStringLiteral("Input Penjualan"));
        // Decoded with fromUtf8 because the text holds a character outside ASCII, the middle dot
        // U+00B7.
        QCOMPARE(hal::subjudul(Hal::penjualan), QString::fromUtf8("Catat booking baru \u00B7 lanjutkan draf"));
        QCOMPARE(hal::ikon(Hal::penjualan), QStringLiteral("add"));
        QCOMPARE(hal::label(Hal::kwitansiLain), QStringLiteral("Kwitansi Lain-lain"));
        QCOMPARE(hal::ikon(Hal::reminderWa), QStringLiteral("forum"));
        QCOMPARE(hal::subjudul(Hal::legal), QStringLiteral("IMB, sertifikat, AJB, dll."));

        // the fixed order: everything but the admin pages and masterData; menus never hold penjualan
        QCOMPARE(hal::urutan().size(), 33);
        for (Hal h : hal::semua())
            QCOMPARE(hal::urutan().contains(h), !hal::admin().contains(h) && h != Hal::masterData);
        QCOMPARE(kunci(hal::urutan().mid(0, 11)),
                 QStringLiteral("beranda,penjualan,booking,bookingFee,kontrak,bayar,titipan,kwitansiLain,rekapHarian,"
                                "pembatalan,kpr"));
        // semuaMenu() must equal the fixed order without penjualan, in the same sequence, which
        // makes 32 pages.
        QList<Hal> menu = hal::urutan();
        menu.removeAll(Hal::penjualan);
        QCOMPARE(PengaturanPeran::semuaMenu(), menu);
        QCOMPARE(kunci(hal::admin()), QStringLiteral("atur,log,alarm,reminderWa"));
    }

    // Supplies the rows for urutkan(). Both columns are comma-joined keys, and the row name is
    // what a failure report shows.
    void urutkan_data()
    {
        QTest::addColumn<QString>("masuk");
        QTest::addColumn<QString>("keluar");
        QTest::newRow("kosong") << ""
                                << "";
        QTest::newRow("terbalik") << "formatKwt,unit,kpr,booking,beranda"
                                  << "beranda,booking,kpr,unit,formatKwt";
        // Repeats collapse: four entries with two distinct pages come out as two.
        QTest::newRow("ulang") << "booking,booking,beranda,booking"
                               << "beranda,booking";
        QTest::newRow("admin dan masterData dibuang") << "atur,log,masterData,alarm,reminderWa,teknik"
                                                      << "teknik";
        // Sorting keeps penjualan and gives it the place after beranda. Taking it out of a menu is
        // done elsewhere, as navigasi() and semuaMenu() show.
        QTest::newRow("penjualan setelah beranda") << "booking,penjualan,beranda"
                                                   << "beranda,penjualan,booking";
    }
    void urutkan()
    {
        QFETCH(QString, masuk);
        QFETCH(QString, keluar);
        QCOMPARE(kunci(hal::urutkan(halDari(masuk))), keluar);
    }

    void grupNav()
    {
        QCOMPARE(grup::semua().size(), 3);
        QCOMPARE(grup::label(GrupNav::master), QStringLiteral("Master Data"));
        QCOMPARE(grup::ikon(GrupNav::penjualan), QStringLiteral("sell"));
        QCOMPARE(kunci(grup::halaman(GrupNav::laporan)), QStringLiteral("laporan,mikro,rekap"));
        QCOMPARE(grup::halaman(GrupNav::master).size(), 17);

        // Collects the pages without a group while checking the two lookups against each other:
        // the group that dari() names for a page must list that page in halaman(). masterData is
        // exempt from that check and its group is compared separately below.
        QStringList tanpaGrup;
        for (Hal h : hal::semua()) {
            const std::optional<GrupNav> g = grup::dari(h);
            if (!g)
                tanpaGrup.append(hal::kunci(h));
            else if (h != Hal::masterData)
                QVERIFY(grup::halaman(*g).contains(h));
        }
        // The pages appear in the order of hal::semua(), not in the fixed menu order, which is why
        // kpr comes before atur and legal after reminderWa.
        QCOMPARE(tanpaGrup.join(u','), QStringLiteral("beranda,kpr,atur,log,alarm,reminderWa,legal,teknik"));
        QCOMPARE(grup::dari(Hal::masterData), std::optional<GrupNav>(GrupNav::master));
        QCOMPARE(grup::dari(Hal::penjualan), std::optional<GrupNav>(GrupNav::penjualan));
        QCOMPARE(grup::dari(Hal::formatKwt), std::optional<GrupNav>(GrupNav::master));
    }

    // ---- roles -------------------------------------------------------------------------

    void peranMembacaPengaturanAktif()
    {
        // Role keys need the same round trip as page keys, because stored settings name roles by
        // key.
        for (Peran p : peran::daftar())
            QCOMPARE(peran::dariKunci(peran::kunci(p)), std::optional<Peran>(p));
        QCOMPARE(peran::ikon(Peran::lengkap), QStringLiteral("admin_panel_settings"));
        QCOMPARE(peran::label(Peran::manajer), QStringLiteral("Project Manager"));
        QVERIFY(peran::bolehInput(Peran::admPenjualan));

        // The peran functions look at the active settings on each call, so replacing the document
        // takes effect without any further step. Colours are six hex digits: "102030" gives red
        // 0x10, green 0x20 and blue 0x30.
        PengaturanPeranStore::aktif = dokumen(
            "{\"peran\":{\"manajer\":{\"label\":\"PM\",\"ruang\":\"Tim\",\"warna\":\"102030\",\"boleh_input\":true}}}");
        QCOMPARE(peran::label(Peran::manajer), QStringLiteral("PM"));
        QCOMPARE(peran::ruang(Peran::manajer), QStringLiteral("Tim"));
        QCOMPARE(peran::warna(Peran::manajer), QColor(0x10, 0x20, 0x30));
        QVERIFY(peran::bolehInput(Peran::manajer));
        // A role the document leaves out keeps its built-in values.
        QCOMPARE(peran::label(Peran::kasir), QStringLiteral("Kasir"));

        // Putting the built-in settings back must bring the old label back too, so no label may be
        // cached from the earlier document.
        PengaturanPeranStore::aktif = PengaturanPeran::bawaan();
        QCOMPARE(peran::label(Peran::manajer), QStringLiteral("Project Manager"));
    }

    // The title must be exactly IT once case, outer blanks and dots are disregarded. "  it " and
    // "I.T." pass, while "IT Support" has more text and "IT ." has a blank before the dot that
    // still counts. An empty title and a missing one are both refused.
    void bolehAturPeran_data()
    {
        QTest::addColumn<std::optional<QString>>("jabatan");
        QTest::addColumn<bool>("boleh");
        QTest::newRow("IT") << std::optional<QString>(QStringLiteral("IT")) << true;
        QTest::newRow("it dengan blank") << std::optional<QString>(QStringLiteral("  it ")) << true;
        QTest::newRow("I.T.") << std::optional<QString>(QStringLiteral("I.T.")) << true;
        QTest::newRow("IT Support") << std::optional<QString>(QStringLiteral("IT Support")) << false;
        QTest::newRow("IT titik setelah blank") << std::optional<QString>(QStringLiteral("IT .")) << false;
        QTest::newRow("kosong") << std::optional<QString>(QString()) << false;
        QTest::newRow("tidak ada") << std::optional<QString>() << false;
    }
    void bolehAturPeran()
    {
        QFETCH(std::optional<QString>, jabatan);
        QFETCH(bool, boleh);
        QCOMPARE(peran::bolehAturPeran(jabatan), boleh);
    }

    // The user's menu for every role, under the built-in settings and under stored ones.
    void menuPengguna_data()
    {
        // The column types must match the QFETCH types in menuPengguna() exactly, or the fetch
        // aborts the test.
        QTest::addColumn<bool>("tersimpan");
        QTest::addColumn<QString>("jabatan");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("menu");

        // The complete fixed order, penjualan included, is what a user with full access gets. It
        // holds no admin page, so even such a user does not find atur in the ordinary menu.
        const QString lengkap = kunci(hal::urutan());
        QTest::newRow("bawaan kasir")
            << false << "Kasir"
            << "1"
            << ""
            << "beranda,penjualan,booking,bookingFee,bayar,titipan,kwitansiLain,rekapHarian,unit";
        QTest::newRow("bawaan admKpr") << false << "ADM KPR"
                                       << "1"
                                       << ""
                                       << "beranda,booking,kontrak,kpr";
        QTest::newRow("bawaan admPenjualan") << false << "ADM PENJUALAN"
                                             << "1"
                                             << ""
                                             << "beranda,penjualan,booking,bookingFee,kontrak,pembatalan,unit,konsumen";
        QTest::newRow("bawaan legal") << false << "STAFF LEGAL"
                                      << "1"
                                      << ""
                                      << "beranda,booking,kontrak,legal";
        QTest::newRow("bawaan marketing") << false << "MARKETING"
                                          << "1"
                                          << ""
                                          << "beranda,booking,kpr,unit";
        QTest::newRow("bawaan manajer")
            << false << "PROJECT MANAGER"
            << "1"
            << ""
            << "beranda,booking,kontrak,rekapHarian,kpr,legal,teknik,laporan,mikro,rekap,unit";
        QTest::newRow("bawaan lengkap") << false << "MGR FINANCE"
                                        << "1"
                                        << "" << lengkap;
        // A title that matches no special role falls back to umum, and so does an empty title in
        // the next row.
        QTest::newRow("bawaan umum") << false << "SATPAM"
                                     << "1"
                                     << ""
                                     << "beranda,booking";
        QTest::newRow("bawaan tanpa jabatan") << false << ""
                                              << "1"
                                              << ""
                                              << "beranda,booking";
        // With no title, the session's role decides: administrator gives full access where the row
        // above gives two pages.
        QTest::newRow("bawaan tanpa jabatan, administrator") << false << ""
                                                             << "1"
                                                             << "administrator" << lengkap;

        // penjualan comes from boleh_input, not from the stored menu, which has just beranda,
        // bookingFee and unit.
        QTest::newRow("tersimpan marketing boleh input") << true << "MARKETING"
                                                         << "1"
                                                         << ""
                                                         << "beranda,penjualan,bookingFee,unit";
        // The opposite case: with boleh_input false the built-in kasir menu loses penjualan and
        // keeps its other eight pages.
        QTest::newRow("tersimpan kasir tanpa input")
            << true << "KASIR"
            << "1"
            << ""
            << "beranda,booking,bookingFee,bayar,titipan,kwitansiLain,rekapHarian,unit";
        // From the six stored pages, atur and masterData are dropped, and penjualan too, as umum
        // has no right to input. Three remain.
        QTest::newRow("tersimpan umum") << true << "SATPAM"
                                        << "1"
                                        << ""
                                        << "beranda,booking,laporan";
        // The union of two roles. Marketing gives beranda, bookingFee, unit and the input right;
        // legal adds booking and legal. Its kontrak stays out because the stored legal menu leaves
        // it off.
        QTest::newRow("tersimpan marketing + legal tambahan") << true << "MARKETING"
                                                              << "7"
                                                              << ""
                                                              << "beranda,penjualan,booking,bookingFee,legal,unit";
        // An extra role replaces the umum fallback instead of joining it: the stored umum menu has
        // laporan, and this result does not.
        QTest::newRow("tersimpan tanpa jabatan + kasir tambahan")
            << true << ""
            << "8"
            << ""
            << "beranda,booking,bookingFee,bayar,titipan,kwitansiLain,rekapHarian,unit";
        QTest::newRow("tersimpan admKpr tak diubah") << true << "ADM KPR"
                                                     << "1"
                                                     << ""
                                                     << "beranda,booking,kontrak,kpr";
        QTest::newRow("tersimpan lengkap") << true << "IT"
                                           << "1"
                                           << "" << lengkap;
    }
    void menuPengguna()
    {
        QFETCH(bool, tersimpan);
        QFETCH(QString, jabatan);
        QFETCH(QString, id);
        QFETCH(QString, role);
        QFETCH(QString, menu);
        // init() has already set the built-in settings, so rows with tersimpan false need nothing
        // here.
        if (tersimpan)
            PengaturanPeranStore::aktif = dokumen(dokumenTersimpan());
        const UserSession s = sesi(id, role);
        const QList<Hal> hasil = InfoAkun::menu(s, jabatan);
        QCOMPARE(kunci(hasil), menu);
        // Input right and menu must agree: penjualan is in the menu exactly when bolehInput() is
        // true.
        QCOMPARE(InfoAkun::bolehInput(s, jabatan), hasil.contains(Hal::penjualan));
        QVERIFY(!hasil.contains(Hal::masterData) && !hasil.contains(Hal::atur));
        // Navigation is the menu without penjualan. The lambda works on a copy because removeAll()
        // changes the list in place and returns a count, not the list.
        QCOMPARE(kunci(InfoAkun::navigasi(s, jabatan)), kunci(hal::urutkan([&] {
                     QList<Hal> tanpa = hasil;
                     tanpa.removeAll(Hal::penjualan);
                     return tanpa;
                 }())));
    }

    // Overlapping menus give each page once, in the fixed order, whatever the order of the roles.
    void navigasiGabungan()
    {
        // Kasir brings eight of these pages, legal adds kontrak and legal, and marketing adds kpr.
        // penjualan is missing although kasir may input, since navigation does not carry it.
        const QList<Hal> a = peran::navigasiGabungan({Peran::legal, Peran::kasir, Peran::marketing});
        const QList<Hal> b = peran::navigasiGabungan({Peran::marketing, Peran::legal, Peran::kasir});
        QCOMPARE(a, b);
        QCOMPARE(kunci(a),
                 QStringLiteral("beranda,booking,bookingFee,kontrak,bayar,titipan,kwitansiLain,rekapHarian,kpr,"
                                "legal,unit"));
        // No roles give no pages; the fallback to umum is not applied at this level.
        QVERIFY(peran::navigasiGabungan({}).isEmpty());
    }

    // ---- the account memo --------------------------------------------------------------

    void jabatanDariServer()
    {
        // The 150 ms delay keeps the request open long enough for the checks in between. The
        // blanks around the title test that it is trimmed; its case and dots are kept.
        server.jawab(
            kPathJabatan,
            JawabanUji::json("{\"status\":true,\"data\":{\"kry_id\":\"7\",\"jab_nm\":\" i.t. \"}}").ditunda(150));
        const UserSession s = sesi();
        // Both calls are made before any reply, so the second must join the first one's request.
        // The count of 1 below proves it.
        QCoro::Task<QString> pertama = InfoAkun::jabatan(s);
        QCoro::Task<QString> kedua = InfoAkun::jabatan(s);
        // while it is on its way the user has no title: no admin pages
        QCOMPARE(InfoAkun::jabatanTersimpan(s), QString());
        QVERIFY(InfoAkun::halAdmin(s).isEmpty());
        // An unknown title is treated as an empty one, which gives the umum menu until the answer
        // arrives.
        QCOMPARE(kunci(InfoAkun::menu(s, InfoAkun::jabatanTersimpan(s))), QStringLiteral("beranda,booking"));

        // Tasks can be moved but not copied, so each is handed over to tunggu() and not used
        // again.
        QCOMPARE(tunggu(std::move(pertama)), QStringLiteral("i.t."));
        QCOMPARE(tunggu(std::move(kedua)), QStringLiteral("i.t."));
        QCOMPARE(server.jumlah(kPathJabatan), 1);
        QCOMPARE(InfoAkun::jabatanTersimpan(s), QStringLiteral("i.t."));
        // "i.t." counts as IT, so the four admin pages appear as soon as the memo holds the title.
        QCOMPARE(kunci(InfoAkun::halAdmin(s)), QStringLiteral("atur,log,alarm,reminderWa"));
        // The title is also written to the preferences under company and employee id, where a
        // later run can find it if the server gives none.
        QCOMPARE(preferensi().value(QStringLiteral("info_akun.jabatan.KRS|7")).toString(), QStringLiteral("i.t."));

        // kept for the run: a later call asks nobody
        QCOMPARE(tunggu(InfoAkun::jabatan(s)), QStringLiteral("i.t."));
        QCOMPARE(server.jumlah(kPathJabatan), 1);
        // another account of the same company is another entry
        QCOMPARE(InfoAkun::jabatanTersimpan(sesi(QStringLiteral("8"))), QString());

        InfoAkun::bersihkan();
        QCOMPARE(InfoAkun::jabatanTersimpan(s), QString());
        QVERIFY(InfoAkun::halAdmin(s).isEmpty());
    }

    // When neither server path yields a title, the one saved in the preferences is used and also
    // enters the memo, where jabatanTersimpan() finds it.
    void jabatanDariPreferensi()
    {
        preferensi().setValue(QStringLiteral("info_akun.jabatan.KRS|7"), QStringLiteral("KASIR"));
        server.jawab(kPathJabatan, JawabanUji::json("{\"status\":false,\"message\":\"Data tidak ditemukan\"}"));
        // The two failures differ on purpose: one path answers with status false, the other drops
        // the connection. Neither may reach the caller as an exception.
        server.jawab(kPathKaryawan, JawabanUji::terputus());
        const UserSession s = sesi();
        QCOMPARE(tunggu(InfoAkun::jabatan(s)), QStringLiteral("KASIR"));
        QCOMPARE(InfoAkun::jabatanTersimpan(s), QStringLiteral("KASIR"));
        QVERIFY(InfoAkun::bolehInput(s, InfoAkun::jabatanTersimpan(s)));

        // nothing anywhere: no title, and that is a result too
        const UserSession lain = sesi(QStringLiteral("9"));
        // An empty result is remembered for the run but not saved to the preferences. The request
        // count is read first and compared after the second call, so the check does not depend on
        // how many requests the first lookup took.
        QCOMPARE(tunggu(InfoAkun::jabatan(lain)), QString());
        QVERIFY(!preferensi().contains(QStringLiteral("info_akun.jabatan.KRS|9")));
        const int diminta = server.jumlah(kPathJabatan);
        QCOMPARE(tunggu(InfoAkun::jabatan(lain)), QString());
        QCOMPARE(server.jumlah(kPathJabatan), diminta);
    }

    // A request that was under way when the memo was emptied does not fill the new memo.
    void bersihkanSaatMenunggu()
    {
        // An answer given with jawab() stays in place, so it serves both the old request and the
        // new one.
        server.jawab(kPathJabatan,
                     JawabanUji::json("{\"status\":true,\"data\":{\"kry_id\":\"7\",\"jab_nm\":\"IT\"}}").ditunda(150));
        const UserSession s = sesi();
        QCoro::Task<QString> lama = InfoAkun::jabatan(s);
        // Must come before the wait, while the reply is still delayed. The old caller still gets
        // its title, but the result may not be written into the emptied memo.
        InfoAkun::bersihkan();
        QCOMPARE(tunggu(std::move(lama)), QStringLiteral("IT"));
        QCOMPARE(InfoAkun::jabatanTersimpan(s), QString());
        QCOMPARE(tunggu(InfoAkun::jabatan(s)), QStringLiteral("IT")); // a new request
        QCOMPARE(server.jumlah(kPathJabatan), 2);
        QCOMPARE(InfoAkun::jabatanTersimpan(s), QStringLiteral("IT"));
    }

    void aksesDibagiDanGagalDilupakan()
    {
        // Three projects are sent and two are expected: the one with an empty prj_id is dropped,
        // and Griya Asri moves to the front although it was sent second.
        const QByteArray daftarProyek =
            "{\"status\":true,\"daftarProyek\":[{\"prj_id\":\"2\",\"prj_nm\":\"Taman Sari\"},"
            "{\"prj_id\":\"1\",\"prj_nm\":\"Griya Asri\"},{\"prj_id\":\"\",\"prj_nm\":\"Tanpa id\"}]}";
        server.jawab(kPathProyek, JawabanUji::json(daftarProyek).ditunda(150));
        const UserSession s = sesi();
        QCoro::Task<QList<Proyek>> a = InfoAkun::akses(s);
        QCoro::Task<QList<Proyek>> b = InfoAkun::akses(s);
        const QList<Proyek> hasilA = tunggu(std::move(a));
        QCOMPARE(hasilA.size(), 2);
        QCOMPARE(hasilA[0].nama, QStringLiteral("Griya Asri"));
        QCOMPARE(tunggu(std::move(b)), hasilA);
        // This call comes after the shared request has ended, so it is answered from the memo and
        // the count stays at 1.
        QCOMPARE(tunggu(InfoAkun::akses(s)), hasilA);
        QCOMPARE(server.jumlah(kPathProyek), 1);

        // a failure reaches every caller of that request, and the next call asks again
        InfoAkun::bersihkan();
        server.jawab(kPathProyek, JawabanUji::json("{\"status\":false,\"message\":\"Akses ditolak\"}").ditunda(150));
        QCoro::Task<QList<Proyek>> c = InfoAkun::akses(s);
        QCoro::Task<QList<Proyek>> d = InfoAkun::akses(s);
        QVERIFY_THROWS_EXCEPTION(ApiException, tunggu(std::move(c)));
        QVERIFY_THROWS_EXCEPTION(ApiException, tunggu(std::move(d)));
        // The server's count is not reset by InfoAkun::bersihkan(): one earlier request plus one
        // shared by the two failed calls makes 2.
        QCOMPARE(server.jumlah(kPathProyek), 2);
        server.jawab(kPathProyek, JawabanUji::json(daftarProyek));
        // The failure must not be remembered. This call sends the third request and succeeds
        // without the memo being emptied first.
        QCOMPARE(tunggu(InfoAkun::akses(s)), hasilA);
        QCOMPARE(server.jumlah(kPathProyek), 3);
    }

    // An old failed request does not throw away the request that replaced it.
    void gagalLamaTidakMenghapusYangBaru()
    {
        // antri() queues an answer that is used once and before the standing one from jawab(). The
        // first request thus fails after 200 ms and the second succeeds at once.
        server.antri(kPathProyek, JawabanUji::json("{\"status\":false,\"message\":\"Gagal\"}").ditunda(200));
        server.jawab(kPathProyek,
                     JawabanUji::json("{\"status\":true,\"daftarProyek\":[{\"prj_id\":\"1\",\"prj_nm\":\"A\"}]}"));
        const UserSession s = sesi();
        QCoro::Task<QList<Proyek>> lama = InfoAkun::akses(s);
        // Runs the event loop until the server has the first request. Without this wait the second
        // request could take the queued failure instead.
        QTRY_COMPARE(server.jumlah(kPathProyek), 1); // the failing answer is taken by this one
        InfoAkun::bersihkan();
        // The new request finishes and fills the memo while the old one is still waiting for its
        // failure.
        QCOMPARE(tunggu(InfoAkun::akses(s)).size(), 1);
        QVERIFY_THROWS_EXCEPTION(ApiException, tunggu(std::move(lama)));
        // The late failure may remove just its own entry. Had it removed the new one, this call
        // would send a third request and the count would not be 2.
        QCOMPARE(tunggu(InfoAkun::akses(s)).size(), 1);
        QCOMPARE(server.jumlah(kPathProyek), 2);
    }
};

// Gives the tests a QCoreApplication, whose event loop the network replies need, without a
// display. The .moc include must follow the class, as Q_OBJECT is used in a source file here.
QTEST_GUILESS_MAIN(PeranTest)
#include "peran_test.moc"
