/*
 * Tests a role-settings document and the store that loads, caches and saves it. The first half
 * checks PengaturanPeran on its own: its defaults, tolerant reading from JSON, lookups by job
 * title, and changes that return a copy. The second half drives PengaturanPeranStore against a
 * test server with prepared answers, then looks at the active document, the cached text and the
 * request sent. Those store cases share the server, a temporary preferences file and the static
 * property PengaturanPeranStore::aktif, so init() resets them before each test row. Expected
 * values are mostly compared as serialised text, which makes member order part of the check.
 */
#include <QFile>
#include <QObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "services/alamat.h"
#include "services/pengaturan_peran.h"
#include "services/preferensi.h"
#include "test_server.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::tunggu;

namespace bj = boost::json;

namespace {

// Turns a JSON literal of the tests into an object. A literal that does not parse stops the whole
// run through qFatal(), because that is a mistake in the test itself; the dereference at the end
// is therefore reached only with a value.
bj::object obj(const char *teks)
{
    std::optional<bj::object> o = json::uraiObjek(teks);
    if (!o)
        qFatal("bukan objek JSON: %s", teks);
    return *o;
}

// Text is compared instead of objects because boost::json treats two objects with the same members
// in a different order as equal, while the text also shows the order in which members were
// written.
QString tulis(const bj::object &o)
{
    return QString::fromStdString(json::tulis(o));
}

// Everything a document holds, as one comparable text.
QString teksDok(const PengaturanPeran &d)
{
    // toJson() leaves out diubah and oleh, so they are added by hand; otherwise two documents that
    // differ only in their stamp would look the same.
    return tulis(d.toJson()) + u'|' + d.diubah + u'|' + d.oleh;
}

// Keys are joined in list order, so a comparison with the result also catches a wrong order or a
// repeated menu, not just a missing one.
QString kunciMenu(const QList<Hal> &menu)
{
    QStringList k;
    for (Hal h : menu)
        k.append(hal::kunci(h));
    return k.join(u',');
}

QString kunciPeran(const QList<Peran> &daftar)
{
    QStringList k;
    for (Peran p : daftar)
        k.append(peran::kunci(p));
    return k.join(u',');
}

QStringList kunciObjek(const bj::object &o)
{
    QStringList k;
    // The key is a string view, so its length is passed along rather than relying on a terminating
    // zero.
    for (const auto &kv : o)
        k.append(QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())));
    return k;
}

// Expects a key that peran::dariKunci() knows, spelled exactly, such as "admKpr". The optional is
// dereferenced without a check, so a new data row must name an existing role.
Peran peranDariKunci(const QString &k)
{
    return *peran::dariKunci(k);
}

// The company code is lower case here. The store puts it in upper case into the request path (KRS)
// but uses it unchanged in the cache key (pengaturan_peran.krs), and the tests rely on seeing both
// forms.
UserSession sesi(const QString &company = QStringLiteral("krs"))
{
    UserSession s;
    s.token = QStringLiteral("tok.en");
    s.username = QStringLiteral("ani");
    s.idKaryawan = QStringLiteral("7");
    s.company = company;
    return s;
}

// Loading and saving use different paths: a GET of a .json path per company, and a POST to an API
// path without that ending.
const QByteArray kPathBaca = "/peran/KRS.json";
const QByteArray kPathSimpan = "/api/peran/KRS";

// A small valid document as the server keeps it.
const char *kDokServer =
    R"({"versi":1,"peran":{"umum":{"label":"Tamu","menu":["beranda","booking","rekap"]}},)"
    R"("tambahan":{"7":{"nama":"Ani","jabatan":"STAFF","peran":["legal"]}},)"
    R"("format_kwt":{"12":{"pola":"{NO}/K","digit":4}},"diubah":"2024-03-01T10:00:00Z","oleh":"budi"})";

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the slot of the same name without it. The helpers above the slots section are plain members
// and are not run.
class PengaturanPeranTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;
    // Holds pref.ini for the run; QTemporaryDir removes the directory with its contents when the
    // test object is destroyed.
    QTemporaryDir folder;

    PengaturanPeran dariServer() { return PengaturanPeran::dariJson(obj(kDokServer)); }

    // Reads the cached text straight from the preferences, under the key the store itself
    // computes. nullopt means that there is no entry at all, which the tests keep apart from an
    // entry with unexpected text.
    std::optional<QString> cache(const QString &company = QStringLiteral("krs"))
    {
        const QVariant v = preferensi().value(PengaturanPeranStore::_kunciCache(sesi(company)));
        if (!v.isValid())
            return std::nullopt;
        return v.toString();
    }
    // Writes the text without going through the store, so a test can plant a cache that is damaged
    // or differs from what the store would write.
    void aturCache(const QString &teks) { preferensi().setValue(PengaturanPeranStore::_kunciCache(sesi()), teks); }

private slots:
    // Runs once, before the first init(). The redirection of the preferences has to come first,
    // since init() clears them completely and must hit the temporary file only; the address
    // setting sends the store's requests to the test server.
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        aturPreferensiUji(folder.filePath(QStringLiteral("pref.ini")));
        alamat::aturUntukUji({}, {}, server.alamat());
    }
    // Runs before each test and each data row. The active document and the time limits are static
    // and would outlive the test that changed them. Several failure tests compare the active
    // document with the defaults to show that nothing changed, which holds only if each starts
    // from bawaan().
    void init()
    {
        server.bersihkan();
        preferensi().clear();
        PengaturanPeranStore::pulihkanBatas();
        PengaturanPeranStore::aktif = PengaturanPeran::bawaan();
    }
    void cleanupTestCase()
    {
        aturPreferensiUji(QString());
        alamat::pulihkan();
    }

    // ---- the document ------------------------------------------------------------------

    void bawaan_data()
    {
        // One row per role with the built-in values in full. The plain string literals fit the
        // QString columns because QTestData converts a const char pointer to QString. Colours are
        // written as ARGB with full alpha, the form QColor::rgba() returns.
        QTest::addColumn<QString>("peran");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("ruang");
        QTest::addColumn<QString>("judulTugas");
        QTest::addColumn<uint>("warna");
        QTest::addColumn<QString>("jabatan");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<bool>("bolehInput");
        QTest::addColumn<QString>("tugas");

        // The expected menu of "lengkap" is taken from semuaMenu() instead of being spelled out,
        // so that row states the rule that this role has every menu, in that order. The task text
        // is shared because "kasir" and "lengkap" have the same three tasks.
        const QString semua = kunciMenu(PengaturanPeran::semuaMenu());
        const QString tugasKasir = QStringLiteral("penjualan=Input penjualan hari ini;bf=Terima booking fee;"
                                                  "um=Update uang muka");
        QTest::newRow("kasir") << "kasir"
                               << "Kasir"
                               << "Ruang kerja kasir"
                               << "TUGAS KASIR HARI INI" << 0xFF181679u << "KASIR,KEPALA KASIR,STAFF FINANCE"
                               << "beranda,bookingFee,bayar,titipan,kwitansiLain,rekapHarian,booking,unit" << true
                               << tugasKasir;
        QTest::newRow("admKpr") << "admKpr"
                                << "Admin KPR"
                                << "Ruang kerja admin KPR"
                                << "TUGAS ADMIN KPR HARI INI" << 0xFF1B6E75u << "ADM KPR,ADMIN KPR"
                                << "beranda,kpr,kontrak,booking" << false
                                << "telat=Tindak lanjuti KPR terlambat;belum=Mulai proses unit baru;"
                                   "akad=Siapkan akad;bank=Lengkapi bank KPR";
        QTest::newRow("admPenjualan") << "admPenjualan"
                                      << "Admin Penjualan"
                                      << "Ruang kerja admin penjualan"
                                      << "TUGAS ADMIN PENJUALAN HARI INI" << 0xFF2A27A6u
                                      << "ADM PENJUALAN,ADM MARKETING"
                                      << "beranda,booking,bookingFee,kontrak,pembatalan,konsumen,unit" << true
                                      << "penjualan=Input penjualan hari ini;kontrak=Buat kontrak (PPJB);"
                                         "bf=Pastikan booking fee diterima";
        QTest::newRow("legal") << "legal"
                               << "Legal"
                               << "Ruang kerja legal"
                               << "TUGAS LEGAL HARI INI" << 0xFF7A4E1Du << "ADM LEGAL,LEGAL,STAFF LEGAL,KABAG LEGAL"
                               << "beranda,legal,kontrak,booking" << false
                               << "sertifikat=Lengkapi sertifikat & IMB unit akad;"
                                  "ajb=Catat AJB unit yang sudah akad;proses=Pantau AJB dalam proses";
        QTest::newRow("marketing") << "marketing"
                                   << "Marketing"
                                   << "Ruang kerja marketing"
                                   << "TINDAK LANJUT KONSUMEN" << 0xFF6B3F8Fu << "MARKETING,KOORDINATOR MARKETING"
                                   << "beranda,booking,kpr,unit" << false
                                   << "bf=Ingatkan booking fee;um=Ingatkan uang muka jatuh tempo;"
                                      "kpr=Bantu berkas KPR yang terlambat";
        // The task text is empty, as in the row for "umum": these two roles have no tasks, so the
        // loop in bawaan() collects nothing and joins to an empty string.
        QTest::newRow("manajer") << "manajer"
                                 << "Project Manager"
                                 << "Laporan tim proyek"
                                 << "LAPORAN TIM HARI INI" << 0xFF0F5C4Du << "PROJECT MANAGER"
                                 << "beranda,laporan,mikro,rekap,rekapHarian,booking,kontrak,kpr,legal,teknik,unit"
                                 << false << "";
        QTest::newRow("lengkap") << "lengkap"
                                 << "Administrator"
                                 << "Semua menu"
                                 << "TUGAS KASIR HARI INI" << 0xFF181679u
                                 << "ADMINISTRATOR,IT,CORPORATE,MGR FINANCE,MGR FINANCE ACCOUNTING TAX,KABAG AKUNTIN"
                                 << semua << true << tugasKasir;
        // The title list is empty because no title leads here by name. It is the role peranDari()
        // gives when neither a title list, a word in the title nor the administrator role fits.
        QTest::newRow("umum") << "umum"
                              << "Umum"
                              << "Lihat data penjualan"
                              << "TUGAS HARI INI" << 0xFF2B5F8Fu << ""
                              << "beranda,booking" << false << "";
    }
    void bawaan()
    {
        QFETCH(QString, peran);
        const AturPeran a = PengaturanPeran::bawaan().untuk(peranDariKunci(peran));
        QCOMPARE(a.peran, peranDariKunci(peran));
        QTEST(a.label, "label");
        QTEST(a.ruang, "ruang");
        QTEST(a.judulTugas, "judulTugas");
        QTEST(a.warna.rgba(), "warna");
        QTEST(a.jabatan.join(u','), "jabatan");
        QTEST(kunciMenu(a.menu), "menu");
        QTEST(a.bolehInput, "bolehInput");
        QStringList tugas;
        for (const AturTugas &t : a.tugas) {
            // A default task is switched on and has no title of its own. An empty judul makes
            // kalimat() fall back to kalimatBawaan, so storing the default sentence in judul would
            // turn it into a customised one.
            QVERIFY(t.aktif && t.judul.isEmpty());
            tugas.append(t.kunci + u'=' + t.kalimatBawaan);
        }
        QTEST(tugas.join(u';'), "tugas");
    }

    // An empty object must give the complete set of eight roles in their fixed order, with no
    // extra roles, no receipt formats and no stamp. Callers can then use untuk() for a role
    // whatever the document holds.
    void kosongAdalahBawaan()
    {
        const PengaturanPeran d = PengaturanPeran::dariJson(bj::object());
        QCOMPARE(teksDok(d), teksDok(PengaturanPeran::bawaan()));
        QVERIFY(d.diubah.isEmpty() && d.oleh.isEmpty());
        QCOMPARE(kunciPeran([&] {
                     QList<Peran> p;
                     for (const AturPeran &a : d.peran)
                         p.append(a.peran);
                     return p;
                 }()),
                 QStringLiteral("kasir,admKpr,admPenjualan,legal,marketing,manajer,lengkap,umum"));
        QVERIFY(PengaturanPeran::bawaan().tambahan.isEmpty() && PengaturanPeran::bawaan().formatKwt.isEmpty());
    }

    // Written and read back, the defaults stay the defaults, each menu now in the menu order.
    void bawaanPutarBalik()
    {
        const PengaturanPeran d = PengaturanPeran::dariJson(PengaturanPeran::bawaan().toJson());
        for (Peran p : peran::daftar()) {
            AturPeran diharapkan = AturPeran::bawaan(p);
            // Reading sorts each menu with hal::urutkan(), while the built-in lists keep an order
            // of their own, so the expected value has to be sorted before the two can match.
            diharapkan.menu = hal::urutkan(diharapkan.menu);
            QCOMPARE(tulis(d.untuk(p).toJson()), tulis(diharapkan.toJson()));
            QVERIFY(d.untuk(p) == diharapkan);
        }
        // The built-in list has booking near the end, after rekapHarian. After one round through
        // JSON it stands second, right after beranda, while the other entries keep their relative
        // order.
        QCOMPARE(kunciMenu(d.untuk(Peran::kasir).menu),
                 QStringLiteral("beranda,booking,bookingFee,bayar,titipan,kwitansiLain,rekapHarian,unit"));
    }

    // Compares the written form of one changed role with a stored JSON file, so a renamed member
    // or a changed member order shows up here even if reading and writing still agree with each
    // other.
    void tulisPeranSepertiFixture()
    {
        const AturPeran &k = AturPeran::bawaan(Peran::kasir);
        QList<AturTugas> tugas = k.tugas;
        tugas[1] = tugas[1].ubah(false, QStringLiteral("Terima BF"));
        // ubah() returns a changed copy and keeps the fields that are not named, here ruang and
        // judulTugas. The values given need tidying: a half transparent colour, a lower-case title
        // with blanks around it, and a menu list that is out of order and names bayar twice.
        const AturPeran a = k.ubah({.label = QStringLiteral("Kasir Utama"),
                                    .warna = QColor(0x12, 0xAB, 0xEF, 0x80),
                                    .jabatan = QStringList{QStringLiteral("KASIR"), QStringLiteral(" kasir lapangan ")},
                                    .menu = QList<Hal>{Hal::beranda, Hal::bayar, Hal::atur, Hal::booking, Hal::bayar},
                                    .bolehInput = false,
                                    .tugas = tugas});
        // The colour went in with alpha 0x80 and comes out fully opaque. The six-digit text form
        // has no place for alpha, so a kept value would be lost on the next write and read.
        QCOMPARE(a.warna.alpha(), 255);

        // QFINDTESTDATA looks for the file relative to the test's source or build location, so the
        // working directory matters less. It returns an empty path when it finds nothing, and
        // open() then fails the test.
        QFile f(QFINDTESTDATA("../data/pengaturan_peran_kasir.json"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const std::optional<bj::object> fixture = json::uraiObjek(f.readAll().toStdString());
        QVERIFY(fixture);
        QCOMPARE(tulis(a.toJson()), tulis(*fixture));

        // and it reads back as it was written, apart from the menu order
        const AturPeran b = AturPeran::dariJson(k, *fixture);
        QCOMPARE(tulis(b.toJson()), tulis(a.ubah({.menu = hal::urutkan(a.menu)}).toJson()));
    }

    void tulisDokumen()
    {
        PengaturanPeran d = PengaturanPeran::bawaan();
        d.diubah = QStringLiteral("2024-01-01");
        d.oleh = QStringLiteral("budi");
        d = d.aturTambahan(
                 {QStringLiteral("7"), QStringLiteral("Ani"), QStringLiteral("STAFF"), {Peran::legal, Peran::kasir}})
                .aturKwt(QStringLiteral("12"), AturKwt{QStringLiteral("{NO}/KWT"), 4, QString()})
                .aturKwt(QStringLiteral("3"), AturKwt{QStringLiteral("{NO}-{KODE}"), 6, QStringLiteral("ABC")});
        const bj::object o = d.toJson();
        // The stamp was set on the document above, yet neither diubah nor oleh appears among the
        // members. The order of the four members is checked as well.
        QCOMPARE(kunciObjek(o), (QStringList{"versi", "peran", "tambahan", "format_kwt"}));
        QCOMPARE(kunciObjek(o.at("peran").get_object()),
                 (QStringList{"kasir", "admKpr", "admPenjualan", "legal", "marketing", "manajer", "lengkap", "umum"}));
        QCOMPARE(tulis(o.at("tambahan").get_object()),
                 QStringLiteral(R"({"7":{"nama":"Ani","jabatan":"STAFF","peran":["legal","kasir"]}})"));
        // Entries stay in the order they were added, so "12" comes before "3". An empty kode is
        // left out altogether, as in the first entry, while "ABC" is written.
        QCOMPARE(tulis(o.at("format_kwt").get_object()),
                 QStringLiteral(
                     R"({"12":{"pola":"{NO}/KWT","digit":4},"3":{"pola":"{NO}-{KODE}","digit":6,"kode":"ABC"}})"));
        QCOMPARE(o.at("versi").as_int64(), 1);

        const PengaturanPeran balik = PengaturanPeran::dariJson(o);
        // The document read back cannot be compared with d directly, because reading has sorted
        // the menus. What must hold is that a second round changes nothing more; the extra roles
        // and receipt formats are compared with d itself.
        QCOMPARE(tulis(balik.toJson()), tulis(PengaturanPeran::dariJson(balik.toJson()).toJson()));
        QCOMPARE(balik.tambahan, d.tambahan);
        QCOMPARE(balik.formatKwt, d.formatKwt);
        QVERIFY(balik.diubah.isEmpty()); // the stamp is the server's, never written by us
    }

    // Covers what a colour member may look like. Blanks around it, one leading # and either letter
    // case are accepted, the highest byte is dropped, and text that is no hexadecimal number
    // leaves the colour of the base role, here 0xFF181679 of kasir.
    void warna_data()
    {
        QTest::addColumn<QByteArray>("nilai");
        QTest::addColumn<uint>("diharapkan");
        QTest::newRow("kecil dengan pagar") << QByteArray("\"#1b6e75\"") << 0xFF1B6E75u;
        QTest::newRow("besar") << QByteArray("\"1B6E75\"") << 0xFF1B6E75u;
        QTest::newRow("blank di sekitar") << QByteArray("\"  1B6E75 \"") << 0xFF1B6E75u;
        QTest::newRow("blank lalu pagar") << QByteArray("\" #00ff00\"") << 0xFF00FF00u;
        QTest::newRow("alfa diabaikan") << QByteArray("\"80FF0000\"") << 0xFFFF0000u;
        // The sign is accepted by the number parser, and short text is not refused: +FF is
        // 0x0000FF, which becomes 0xFF0000FF once the alpha is filled in.
        QTest::newRow("tanda plus") << QByteArray("\"+FF\"") << 0xFF0000FFu;
        // A JSON number is first turned into its decimal text and then read as hexadecimal, so 255
        // becomes 0x000255 and not 0x0000FF.
        QTest::newRow("angka JSON dibaca heksa") << QByteArray("255") << 0xFF000255u;
        QTest::newRow("bukan heksa") << QByteArray("\"biru\"") << 0xFF181679u;
        // Just one # is taken off. The second one stays in the text, which is then no hexadecimal
        // number, so the default colour remains.
        QTest::newRow("dua pagar") << QByteArray("\"##123456\"") << 0xFF181679u;
        QTest::newRow("kosong") << QByteArray("\"\"") << 0xFF181679u;
        QTest::newRow("null") << QByteArray("null") << 0xFF181679u;
    }
    void warna()
    {
        QFETCH(QByteArray, nilai);
        QFETCH(uint, diharapkan);
        // The joined byte array is a temporary, but it lives until the end of the full expression,
        // and by then obj() has returned a parsed object of its own.
        const bj::object o = obj(QByteArray("{\"warna\":" + nilai + "}").constData());
        const AturPeran a = AturPeran::dariJson(AturPeran::bawaan(Peran::kasir), o);
        QCOMPARE(a.warna.rgba(), diharapkan);
        // teksWarna() must give six upper-case digits without alpha, padded with zeros. For
        // 0xFF0000FF the mask leaves 0xFF, and the expected text is 0000FF.
        QCOMPARE(AturPeran::teksWarna(a.warna),
                 QStringLiteral("%1").arg(diharapkan & 0xFFFFFF, 6, 16, QChar(u'0')).toUpper());
    }

    // Titles are brought to one form before they are compared: blanks at both ends go, each run of
    // blanks, tabs or line breaks becomes one blank, dots are removed and letters become upper
    // case. A missing title counts as an empty one.
    void normalJabatan_data()
    {
        QTest::addColumn<std::optional<QString>>("jabatan");
        QTest::addColumn<QString>("normal");
        QTest::newRow("tidak ada") << std::optional<QString>() << "";
        QTest::newRow("kosong") << std::optional<QString>(QString()) << "";
        QTest::newRow("i.t. dengan blank") << std::optional<QString>(QStringLiteral("  i.t.  ")) << "IT";
        QTest::newRow("I.T.") << std::optional<QString>(QStringLiteral("I.T.")) << "IT";
        QTest::newRow("dua blank") << std::optional<QString>(QStringLiteral("Mgr.  Finance")) << "MGR FINANCE";
        QTest::newRow("tab dan baris baru")
            << std::optional<QString>(QStringLiteral("kepala\t\nkasir")) << "KEPALA KASIR";
        // Shows the order of the steps. The ends are trimmed while the dot is still there, and
        // removing the dot afterwards leaves the blank before it, so the result is "IT " and does
        // not equal the listed title "IT".
        QTest::newRow("titik setelah blank") << std::optional<QString>(QStringLiteral("IT .")) << "IT ";
        QTest::newRow("IT Support") << std::optional<QString>(QStringLiteral("IT Support")) << "IT SUPPORT";
    }
    void normalJabatan()
    {
        QFETCH(std::optional<QString>, jabatan);
        QFETCH(QString, normal);
        // The namespace has to be named, because inside the class the test slot normalJabatan()
        // hides the free function of the same name.
        QCOMPARE(lotwise::normalJabatan(jabatan), normal);
    }

    // The rows fix an order of rules: the title lists of the roles come first, then words inside
    // the title, then a title that begins with MGR or MANAGER, with umum for the rest. Changing
    // that order changes which menus an employee gets.
    void peranDari_data()
    {
        QTest::addColumn<QString>("jabatan");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("peran");
        // This title is in no list and contains two of the words, so the row decides between them:
        // KASIR is tried before KPR.
        QTest::newRow("kasir lebih dulu dari KPR") << "STAFF KPR KASIR"
                                                   << ""
                                                   << "kasir";
        QTest::newRow("daftar: kepala kasir") << " kepala  kasir"
                                              << ""
                                              << "kasir";
        QTest::newRow("daftar: adm. legal") << "adm. legal"
                                            << ""
                                            << "legal";
        // The title is listed under admPenjualan and also contains the word MARKETING. The list
        // wins, so a word rule cannot take a listed title away from its role.
        QTest::newRow("daftar beats kata: ADM MARKETING") << "ADM MARKETING"
                                                          << ""
                                                          << "admPenjualan";
        QTest::newRow("daftar: i.t.") << " i.t. "
                                      << ""
                                      << "lengkap";
        QTest::newRow("kata KPR") << "SPV KPR"
                                  << ""
                                  << "admKpr";
        QTest::newRow("kata LEGAL") << "KEPALA LEGAL"
                                    << ""
                                    << "legal";
        // Together with the next row this fixes two neighbouring steps: PROJECT MANAGER is tried
        // before MARKETING, and MARKETING before the rule for titles that begin with MANAGER.
        QTest::newRow("PROJECT MANAGER sebelum MARKETING") << "PROJECT MANAGER MARKETING"
                                                           << ""
                                                           << "manajer";
        QTest::newRow("MANAGER MARKETING") << "MANAGER MARKETING"
                                           << ""
                                           << "marketing";
        QTest::newRow("awal MGR") << "MGR OPERASIONAL"
                                  << ""
                                  << "lengkap";
        QTest::newRow("awal MANAGER") << "Manager Keuangan"
                                      << ""
                                      << "lengkap";
        // MANAGER counts only at the beginning of the title, so this one falls through to umum.
        // The role "staff" does not help; in the next row, "administrator" gives lengkap, whatever
        // its letter case and the blanks around it.
        QTest::newRow("GENERAL MANAGER") << "GENERAL MANAGER"
                                         << "staff"
                                         << "umum";
        QTest::newRow("GENERAL MANAGER, administrator") << "GENERAL MANAGER"
                                                        << "  ADMINistrator "
                                                        << "lengkap";
        // Among the account roles tried here only administrator has an effect. A role called
        // "kasir" does not make an employee a cashier; the job title or an extra role has to do
        // that.
        QTest::newRow("kosong, role lain") << ""
                                           << "kasir"
                                           << "umum";
        QTest::newRow("kosong, administrator") << ""
                                               << "administrator"
                                               << "lengkap";
        // The listed title IT must match the whole normalised title. As a word or prefix rule it
        // would give full access to anyone whose title merely starts with IT.
        QTest::newRow("IT Support") << "IT Support"
                                    << ""
                                    << "umum";
    }
    void peranDari()
    {
        QFETCH(QString, jabatan);
        QFETCH(QString, role);
        QFETCH(QString, peran);
        QCOMPARE(peran::kunci(PengaturanPeran::bawaan().peranDari(jabatan, role)), peran);
    }

    void daftarJabatanMengalahkanKata()
    {
        const PengaturanPeran d = PengaturanPeran::bawaan().ganti(
            AturPeran::bawaan(Peran::marketing).ubah({.jabatan = QStringList{QStringLiteral("KASIR LAPANGAN")}}));
        // The title contains KASIR, so the word rule alone would choose kasir, but marketing now
        // lists it. The lookup normalises the argument too, which is why the double blank and
        // lower case still match.
        QCOMPARE(d.peranDari(QStringLiteral("kasir  lapangan")), Peran::marketing);
        QCOMPARE(d.peranDari(QStringLiteral("KOORDINATOR MARKETING")), Peran::marketing); // word rule still
        QCOMPARE(d.peranDari(QStringLiteral("KASIR")), Peran::kasir);
    }

    // A role the document leaves alone keeps its built-in titles; configured roles lose them.
    void jabatanBawaanTetapPadaPerannya()
    {
        const PengaturanPeran d = PengaturanPeran::dariJson(
            obj(R"({"peran":{"kasir":{"jabatan":["kepala legal","LEGAL"," kasir ","","l.e.g.a.l",7]}}})"));
        // Traced entry by entry: "kepala legal" is kept in upper case, "LEGAL" goes because the
        // unconfigured role legal still owns it, " kasir " becomes KASIR, the empty text is
        // dropped, "l.e.g.a.l" normalises to LEGAL and goes too, and the number 7 becomes the text
        // "7".
        QCOMPARE(d.untuk(Peran::kasir).jabatan, (QStringList{"KEPALA LEGAL", "KASIR", "7"}));
        QCOMPARE(d.untuk(Peran::legal).jabatan, AturPeran::bawaan(Peran::legal).jabatan);
        QCOMPARE(d.peranDari(QStringLiteral("LEGAL")), Peran::legal);
        // The same word LEGAL appears in this title, but KEPALA LEGAL now stands in the list of
        // kasir, and lists come before words.
        QCOMPARE(d.peranDari(QStringLiteral("Kepala Legal")), Peran::kasir);

        // titles left to their defaults are filtered the same way
        const PengaturanPeran e =
            PengaturanPeran::dariJson(obj(R"({"peran":{"lengkap":{"label":"Admin"},"kasir":5}})"));
        // No built-in title belongs to two roles, so this filtering takes nothing away from a role
        // that keeps its default titles.
        QCOMPARE(e.untuk(Peran::lengkap).jabatan, AturPeran::bawaan(Peran::lengkap).jabatan);
        const PengaturanPeran f = PengaturanPeran::dariJson(obj(R"({"peran":{"legal":{"label":"Legal"}}})"));
        QCOMPARE(f.untuk(Peran::legal).jabatan, AturPeran::bawaan(Peran::legal).jabatan);
    }

    // The role from the title comes first and the extra roles for the employee id follow, each
    // once. umum disappears as soon as there is another role, and lengkap replaces kasir but
    // leaves legal beside it, whichever of the two sources lengkap came from.
    void semuaPeran_data()
    {
        QTest::addColumn<QString>("jabatan");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("peran");
        QTest::newRow("umum + kasir") << ""
                                      << "1"
                                      << ""
                                      << "kasir";
        QTest::newRow("lengkap + kasir, legal") << "IT"
                                                << "2"
                                                << ""
                                                << "lengkap,legal";
        QTest::newRow("tanpa ulang") << "KASIR"
                                     << "2"
                                     << ""
                                     << "kasir,legal";
        QTest::newRow("tanpa entri") << "LEGAL"
                                     << "99"
                                     << ""
                                     << "legal";
        QTest::newRow("umum saja") << "SATPAM"
                                   << "99"
                                   << ""
                                   << "umum";
        QTest::newRow("kasir + lengkap") << "KASIR"
                                         << "3"
                                         << ""
                                         << "lengkap";
        QTest::newRow("administrator + legal") << ""
                                               << "4"
                                               << "Administrator"
                                               << "lengkap,legal";
    }
    void semuaPeran()
    {
        QFETCH(QString, jabatan);
        QFETCH(QString, id);
        QFETCH(QString, role);
        QFETCH(QString, peran);
        // Extra roles are keyed by employee id. Id 99 has no entry, so those rows show the title's
        // role alone; id 4 lists legal twice to check that the repetition goes.
        const PengaturanPeran d = PengaturanPeran::dariJson(
            obj(R"({"tambahan":{"1":{"peran":["kasir"]},"2":{"peran":["kasir","legal"]},"3":{"peran":["lengkap"]},)"
                R"("4":{"peran":["legal","legal"]}}})"));
        QCOMPARE(kunciPeran(d.semuaPeran(jabatan, id, role)), peran);
    }

    // A menu missing from a saved list may have been switched off, or may not have existed when
    // the list was saved. menu_dikenal names the menus known at that time and menu_bawaan the
    // defaults of that time. A present default stays off only if it was both known and a default
    // then; otherwise it is switched on.
    void menuDari_data()
    {
        QTest::addColumn<QString>("peran");
        QTest::addColumn<QByteArray>("objek");
        QTest::addColumn<QString>("menu");
        const QByteArray semua = json::tulisBytes(PengaturanPeran::bawaan().untuk(Peran::lengkap).toJson().at("menu"));
        const QByteArray bawaanKasir =
            R"(["beranda","bookingFee","bayar","titipan","kwitansiLain","rekapHarian","booking","unit"])";
        // The kasir defaults without kwitansiLain and rekapHarian. The rows below that use this
        // list differ only in whether those two come back.
        const QByteArray kasirTanpaDua = R"(["beranda","booking","bookingFee","bayar","titipan","unit"])";

        // Without menu_dikenal and menu_bawaan a fixed older state is assumed. Of the marketing
        // defaults, kpr counts as known then and stays off, while unit counts as new and is
        // switched on.
        QTest::newRow("bawaan yang tak dikenal menyala")
            << "marketing" << QByteArray(R"({"menu":["beranda","booking"]})") << "beranda,booking,unit";
        QTest::newRow("dikenal semua, tanpa menu_bawaan")
            << "kasir"
            << "{\"menu\":" + kasirTanpaDua + ",\"menu_dikenal\":" + semua + "}"
            << "beranda,booking,bookingFee,bayar,titipan,kwitansiLain,rekapHarian,unit";
        // Both lists contain kwitansiLain and rekapHarian, so their absence from the saved menu is
        // a choice and they stay off. Dropping either list, as the rows before and after do,
        // brings them back.
        QTest::newRow("dikenal dan bawaan lama: tetap mati")
            << "kasir"
            << "{\"menu\":" + kasirTanpaDua + ",\"menu_dikenal\":" + semua + ",\"menu_bawaan\":" + bawaanKasir + "}"
            << "beranda,booking,bookingFee,bayar,titipan,unit";
        QTest::newRow("tanpa dikenal: menyala apa pun bawaannya")
            << "kasir"
            << "{\"menu\":" + kasirTanpaDua + ",\"menu_bawaan\":" + bawaanKasir + "}"
            << "beranda,booking,bookingFee,bayar,titipan,kwitansiLain,rekapHarian,unit";
        // beranda is added although the list lacks it. Unknown names, values that are no text, and
        // pages such as atur that a role's menu cannot take from a document are skipped without
        // failing the read. booking stays off, as it counts as an old default of umum.
        QTest::newRow("beranda selalu, nama asing diabaikan")
            << "umum"
            << "{\"menu\":[\"atur\",\"masterData\",\"penjualan\",\"x\",7,null,\"laporan\"],\"menu_dikenal\":" + semua +
                   "}"
            << "beranda,laporan";
        // A value that is no list leaves the built-in menu as it is, not even sorted: booking
        // still comes after rekapHarian.
        QTest::newRow("menu bukan daftar: bawaan apa adanya")
            << "kasir" << QByteArray(R"({"menu":"beranda"})")
            << "beranda,bookingFee,bayar,titipan,kwitansiLain,rekapHarian,booking,unit";
        QTest::newRow("admPenjualan: konsumen dan pembatalan baru")
            << "admPenjualan" << QByteArray(R"({"menu":["beranda"]})") << "beranda,pembatalan,unit,konsumen";
        QTest::newRow("manajer: rekapHarian baru")
            << "manajer" << QByteArray(R"({"menu":[]})") << "beranda,rekapHarian,legal,teknik,laporan,mikro,rekap,unit";
    }
    void menuDari()
    {
        QFETCH(QString, peran);
        QFETCH(QByteArray, objek);
        QFETCH(QString, menu);
        const Peran p = peranDariKunci(peran);
        QCOMPARE(kunciMenu(AturPeran::dariJson(AturPeran::bawaan(p), obj(objek.constData())).menu), menu);
    }

    // Each member falls back on its own, so one bad value does not cost the rest of the role. The
    // label is trimmed, a blank ruang and a numeric heading give the defaults, and the text
    // "false" is not taken for a boolean.
    void bacaPeranLonggar()
    {
        const AturPeran &k = AturPeran::bawaan(Peran::kasir);
        const AturPeran a = AturPeran::dariJson(k, obj(R"({"label":"  Kasir Baru ","ruang":"   ","judul_tugas":5,)"
                                                       R"("jabatan":"KASIR","boleh_input":"false",)"
                                                       R"("tugas":{"bf":{"aktif":"tidak","judul":"  Terima "},)"
                                                       R"("um":{"aktif":false,"judul":null},"penjualan":7,)"
                                                       R"("lain":{"aktif":false}}})"));
        QCOMPARE(a.label, QStringLiteral("Kasir Baru"));
        QCOMPARE(a.ruang, k.ruang);
        QCOMPARE(a.judulTugas, k.judulTugas);
        QCOMPARE(a.jabatan, k.jabatan);
        QCOMPARE(a.bolehInput, true);
        // Tasks are matched by key against the built-in three. The unknown key "lain" adds
        // nothing, and the number given for "penjualan" leaves that task unchanged.
        QCOMPARE(a.tugas.size(), 3);
        QCOMPARE(a.tugas[0], k.tugas[0]);
        // The text "tidak" is no boolean, so the task stays on. Unlike the label of a role, the
        // title of a task keeps its blanks.
        QCOMPARE(a.tugas[1], k.tugas[1].ubah(true, QStringLiteral("  Terima ")));
        QCOMPARE(a.tugas[2], k.tugas[2].ubah(false, QString()));
        QCOMPARE(a.tugas[1].kalimat(), QStringLiteral("  Terima "));
        QCOMPARE(a.tugas[2].kalimat(), QStringLiteral("Update uang muka"));

        // a role member that is no object takes the role's defaults
        const PengaturanPeran d = PengaturanPeran::dariJson(
            obj(R"({"peran":{"kasir":[1],"legal":{"label":"Hukum"}},"diubah":20240301,"oleh":null})"));
        QVERIFY(d.untuk(Peran::kasir) == k);
        QCOMPARE(d.untuk(Peran::legal).label, QStringLiteral("Hukum"));
        // In the stamp a number is accepted and turned into text, while null gives an empty
        // string.
        QCOMPARE(d.diubah, QStringLiteral("20240301"));
        QCOMPARE(d.oleh, QString());
    }

    void bacaTambahan()
    {
        const PengaturanPeran d = PengaturanPeran::dariJson(obj(
            R"({"tambahan":{"1":{"nama":"Ani","peran":["umum","direktur"]},"2":{"nama":"Budi","jabatan":"KASIR","peran":["legal","legal"]},)"
            R"("3":"kasir","":{"peran":["kasir"]},"4":{"peran":null},"5":{"nama":7,"peran":["marketing"]}}})"));
        // Only ids 2 and 5 remain. Entry 1 is left without a role, since umum does not count and
        // "direktur" is unknown; entry 3 is no object, the next has an empty id, and entry 4 has
        // null for its roles.
        QCOMPARE(d.tambahan.size(), 2);
        // Reading keeps the repeated role as it stands; semuaPeran() is where repetitions are
        // removed.
        QCOMPARE(d.tambahan[0], (PeranTambahan{"2", "Budi", "KASIR", {Peran::legal, Peran::legal}}));
        QCOMPARE(d.tambahan[1], (PeranTambahan{"5", "7", "", {Peran::marketing}}));

        // A role list that is neither a list nor null makes the read of the whole document throw
        // instead of skipping the entry. The store tests depend on this: such a document counts as
        // a failed load and the cache is used.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 PengaturanPeran::dariJson(obj(R"({"tambahan":{"1":{"peran":"kasir"}}})")));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 PengaturanPeran::dariJson(obj(R"({"tambahan":{"1":{"peran":{}}}})")));
    }

    // An entry counts only if it is an object whose pola contains {NO} in upper case. digit is
    // held between 1 and 10, so 12 gives 10 and 0 gives 1, and anything that is no whole number
    // gives 5. Where ada is false the other columns are fillers that the test does not read.
    void bacaFormatKwt_data()
    {
        QTest::addColumn<QByteArray>("entri");
        QTest::addColumn<bool>("ada");
        QTest::addColumn<QString>("pola");
        QTest::addColumn<int>("digit");
        QTest::addColumn<QString>("kode");
        QTest::newRow("lengkap") << QByteArray(R"({"pola":" {NO}/KWT-{KODE} ","digit":6,"kode":" abc "})") << true
                                 << "{NO}/KWT-{KODE}" << 6 << "ABC";
        QTest::newRow("tanpa {NO}") << QByteArray(R"({"pola":"KWT-{KODE}","digit":6})") << false << "" << 0 << "";
        QTest::newRow("{no} kecil") << QByteArray(R"({"pola":"{no}"})") << false << "" << 0 << "";
        QTest::newRow("bukan objek") << QByteArray(R"("{NO}")") << false << "" << 0 << "";
        QTest::newRow("digit 12") << QByteArray(R"({"pola":"{NO}","digit":12})") << true << "{NO}" << 10 << "";
        QTest::newRow("digit 0") << QByteArray(R"({"pola":"{NO}","digit":0})") << true << "{NO}" << 1 << "";
        QTest::newRow("digit teks") << QByteArray(R"({"pola":"{NO}","digit":" 3 "})") << true << "{NO}" << 3 << "";
        QTest::newRow("digit bukan angka")
            << QByteArray(R"({"pola":"{NO}","digit":"lima"})") << true << "{NO}" << 5 << "";
        QTest::newRow("digit pecahan") << QByteArray(R"({"pola":"{NO}","digit":2.5})") << true << "{NO}" << 5 << "";
        QTest::newRow("tanpa digit") << QByteArray(R"({"pola":"{NO}"})") << true << "{NO}" << 5 << "";
    }
    void bacaFormatKwt()
    {
        QFETCH(QByteArray, entri);
        QFETCH(bool, ada);
        const PengaturanPeran d =
            PengaturanPeran::dariJson(obj(QByteArray("{\"format_kwt\":{\"9\":" + entri + "}}").constData()));
        QCOMPARE(d.kwtUntuk(QStringLiteral("9")).has_value(), ada);
        if (!ada)
            return;
        const AturKwt a = *d.kwtUntuk(QStringLiteral("9"));
        QTEST(a.pola, "pola");
        QTEST(a.digit, "digit");
        QTEST(a.kode, "kode");
    }

    // The changing methods return new documents and leave the one they are called on alone, so a
    // result that is not assigned has no effect. The checks go back to asal and d after each
    // change to confirm it.
    void salinan()
    {
        const PeranTambahan ani{"1", "Ani", "STAFF", {Peran::kasir}};
        const PeranTambahan budi{"2", "Budi", "STAFF", {Peran::legal}};
        PengaturanPeran d = PengaturanPeran::bawaan().aturTambahan(ani).aturTambahan(budi);
        const PengaturanPeran asal = d;

        // replacing moves the entry to the end; an empty list (or only umum) removes it
        d = d.aturTambahan({"1", "Ani", "STAFF", {Peran::marketing}});
        QCOMPARE(kunciObjek(d.toJson().at("tambahan").get_object()), (QStringList{"2", "1"}));
        // The results of these two calls are not stored, so d still has both entries for the
        // second call; each result keeps only the entry of id 1.
        QCOMPARE(d.aturTambahan({"2", "Budi", "", {}}).tambahan.size(), 1);
        QCOMPARE(d.aturTambahan({"2", "Budi", "", {Peran::umum}}).tambahan.size(), 1);
        QCOMPARE(asal.tambahan, (QList<PeranTambahan>{ani, budi})); // the original is untouched

        d = d.aturKwt("a", AturKwt{"{NO}", 5, ""})
                .aturKwt("b", AturKwt{"{NO}/B", 5, ""})
                .aturKwt("a", AturKwt{"{NO}/A", 3, ""});
        // Setting "a" again does not update it in place: the old entry is removed and the new one
        // appended, which leaves b before a.
        QCOMPARE(kunciObjek(d.toJson().at("format_kwt").get_object()), (QStringList{"b", "a"}));
        QCOMPARE(d.kwtUntuk("a")->pola, QStringLiteral("{NO}/A"));
        d = d.aturKwt("b", std::nullopt);
        QVERIFY(!d.kwtUntuk("b"));

        // ganti() finds the role to replace by the peran of its argument, so the document still
        // has eight roles afterwards and d keeps the old label.
        const PengaturanPeran g = d.ganti(AturPeran::bawaan(Peran::legal).ubah({.label = QStringLiteral("Hukum")}));
        QCOMPARE(g.untuk(Peran::legal).label, QStringLiteral("Hukum"));
        QCOMPARE(g.untuk(Peran::legal).peran, Peran::legal);
        QCOMPARE(d.untuk(Peran::legal).label, QStringLiteral("Legal"));
        QCOMPARE(g.peran.size(), 8);
    }

    // ---- the store ---------------------------------------------------------------------

    void muatDariServer()
    {
        server.jawab(kPathBaca, JawabanUji::json(kDokServer));
        int diberitahu = 0;
        // The notifier has to stay in a variable, because destroying a QPropertyNotifier ends the
        // subscription and the count would stay at zero.
        const QPropertyNotifier n = PengaturanPeranStore::aktif.addNotifier([&] { ++diberitahu; });
        tunggu(PengaturanPeranStore::muat(sesi()));

        const uji::PermintaanTercatat r = server.terakhir();
        QCOMPARE(r.metode, QByteArray("GET"));
        QCOMPARE(r.path, kPathBaca);
        QCOMPARE(r.header("Cache-Control"), QByteArray("no-cache"));
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok.en"));

        QCOMPARE(teksDok(PengaturanPeranStore::aktif.value()), teksDok(dariServer()));
        QCOMPARE(PengaturanPeranStore::aktif.value().diubah, QStringLiteral("2024-03-01T10:00:00Z"));
        QCOMPARE(PengaturanPeranStore::aktif.value().untuk(Peran::umum).label, QStringLiteral("Tamu"));
        QCOMPARE(diberitahu, 1);
        QVERIFY(PengaturanPeranStore::aktifDariServer());
        // the cache keeps the server's object under the company code as the session has it
        QCOMPARE(PengaturanPeranStore::_kunciCache(sesi()), QStringLiteral("pengaturan_peran.krs"));
        // The cache holds the parsed object written out again, stamp included, and not the bytes
        // as they arrived; hence the expected text goes through the same parse and write.
        QCOMPARE(cache(), QString::fromStdString(json::tulis(obj(kDokServer))));
        QVERIFY(!PengaturanPeranStore::sedangMuat());

        // the same document again is still a replacement that listeners hear of
        tunggu(PengaturanPeranStore::muat(sesi()));
        // Qt properties send no notification when a comparable value is set to an equal one. The
        // count of 2 makes sure that a reload is announced even when nothing in the document
        // differs.
        QCOMPARE(diberitahu, 2);
    }

    // A 404 is an answer and not a failure: the company has no document. The defaults become
    // active and the cached copy is removed. The active document is set to another one first, so
    // that the change to the defaults can be seen.
    void muat404HapusCache()
    {
        aturCache(QString::fromUtf8(kDokServer));
        PengaturanPeranStore::aktif = dariServer();
        server.jawab(kPathBaca, JawabanUji::json(R"({"message":"tidak ada"})", 404));
        tunggu(PengaturanPeranStore::muat(sesi()));
        QCOMPARE(teksDok(PengaturanPeranStore::aktif.value()), teksDok(PengaturanPeran::bawaan()));
        QVERIFY(!cache());
        // no document on the server is the server's word too
        QVERIFY(PengaturanPeranStore::aktifDariServer());

        // so a later start without the server gets the defaults
        server.jawab(kPathBaca, JawabanUji::terputus());
        // With the connection cut the store would turn to the cache. Had the 404 left the old
        // entry there, this load would bring the removed document back.
        tunggu(PengaturanPeranStore::muat(sesi()));
        QCOMPARE(teksDok(PengaturanPeranStore::aktif.value()), teksDok(PengaturanPeran::bawaan()));
    }

    // Each row is a load that fails in its own way, and all must end with the cached document. In
    // the 500 row the body is a valid document, so the status has to be checked before the body is
    // used.
    void muatGagalPakaiCache_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::newRow("500") << JawabanUji::json(kDokServer, 500);
        QTest::newRow("401") << JawabanUji::json(R"({"message":"token"})", 401);
        QTest::newRow("terputus") << JawabanUji::terputus();
        QTest::newRow("waktu habis") << JawabanUji::json(R"({"versi":1})").ditunda(1500);
        QTest::newRow("bukan JSON") << JawabanUji::dengan(200, "<html>", "text/html");
        QTest::newRow("daftar JSON") << JawabanUji::json("[1]");
        // The byte C3 opens a two-byte UTF-8 sequence, but 28 cannot continue one, so the body is
        // not valid UTF-8 although its brackets and quotes are in order.
        QTest::newRow("UTF-8 rusak") << JawabanUji::json("{\"diubah\":\"\xC3\x28\"}");
        QTest::newRow("dokumen tak terbaca") << JawabanUji::json(R"({"tambahan":{"7":{"peran":"kasir"}}})");
    }
    void muatGagalPakaiCache()
    {
        QFETCH(JawabanUji, jawaban);
        // The first limit is for loading, the second for saving. Only the row with a delayed
        // answer gets 300 ms, well below its delay of 1500 ms; the others keep a long limit so
        // that a slow machine does not turn them into timeouts.
        PengaturanPeranStore::aturBatasUji(jawaban.tundaMs > 0 ? 300 : 10000, 40000);
        server.jawab(kPathBaca, jawaban);
        aturCache(QString::fromUtf8(kDokServer));
        tunggu(PengaturanPeranStore::muat(sesi()));
        QCOMPARE(teksDok(PengaturanPeranStore::aktif.value()), teksDok(dariServer()));
        QCOMPARE(cache(), QString::fromUtf8(kDokServer)); // left as it was
        // the stand-in is not the server's word: nothing may be saved over it
        QVERIFY(!PengaturanPeranStore::aktifDariServer());
    }

    // A cache that is no JSON, no object, or no readable document is treated like a missing one:
    // the load still finishes, and with the defaults.
    void muatGagalTanpaCache_data()
    {
        QTest::addColumn<std::optional<QString>>("isiCache");
        QTest::newRow("tanpa cache") << std::optional<QString>();
        QTest::newRow("bukan JSON") << std::optional<QString>(QStringLiteral("{rusak"));
        QTest::newRow("bukan objek") << std::optional<QString>(QStringLiteral("[]"));
        QTest::newRow("tak terbaca") << std::optional<QString>(QStringLiteral(R"({"tambahan":{"1":{"peran":5}}})"));
    }
    void muatGagalTanpaCache()
    {
        QFETCH(std::optional<QString>, isiCache);
        if (isiCache)
            aturCache(*isiCache);
        // Starting from the server's document shows that a failed load without a usable cache does
        // not keep what was active before, which might belong to another session.
        PengaturanPeranStore::aktif = dariServer();
        server.jawab(kPathBaca, JawabanUji::json("{}", 503));
        tunggu(PengaturanPeranStore::muat(sesi()));
        QCOMPARE(teksDok(PengaturanPeranStore::aktif.value()), teksDok(PengaturanPeran::bawaan()));
        QVERIFY(!PengaturanPeranStore::aktifDariServer());
    }

    void muatDapatDitunggu()
    {
        QVERIFY(!PengaturanPeranStore::sedangMuat());
        tunggu(PengaturanPeranStore::tungguMuat()); // nothing in flight: done at once

        server.jawab(kPathBaca, JawabanUji::json(kDokServer).ditunda(200));
        {
            // A QCoro task starts running at once, and destroying the Task object does not stop
            // the coroutine. The braces end its life before the checks, so only the store still
            // knows about the load.
            QCoro::Task<void> dilepas = PengaturanPeranStore::muat(sesi()); // started, never awaited
            Q_UNUSED(dilepas);
        }
        QVERIFY(PengaturanPeranStore::sedangMuat());
        bool pertama = false;
        bool kedua = false;
        // The flag comes in as a parameter because parameters are copied into the coroutine frame,
        // whereas captures stay in the lambda object and would have to outlive the suspension.
        auto penunggu = [](bool *selesai) -> QCoro::Task<void> {
            co_await PengaturanPeranStore::tungguMuat();
            *selesai = true;
        };
        QCoro::Task<void> a = penunggu(&pertama);
        QCoro::Task<void> b = penunggu(&kedua);
        QVERIFY(!pertama && !kedua);
        // Spins the event loop until both waiters are through, which also shows that one load
        // releases more than one waiter.
        QTRY_VERIFY(pertama && kedua);
        QCOMPARE(PengaturanPeranStore::aktif.value().diubah, QStringLiteral("2024-03-01T10:00:00Z"));
        QVERIFY(!PengaturanPeranStore::sedangMuat());
        // Waiting joined the running load; a second request here would mean that tungguMuat() had
        // started its own.
        QCOMPARE(server.jumlah(kPathBaca), 1);
    }

    // Loads that overlap: the one started last decides, whatever the order they finish in.
    void muatBertumpuk()
    {
        // The delay of 400 ms makes the load that starts first finish last, which is the order in
        // which its answer could overwrite the newer one.
        server.jawab("/peran/LAMA.json", JawabanUji::json(R"({"diubah":"lama"})").ditunda(400));
        server.jawab(kPathBaca, JawabanUji::json(kDokServer));
        QCoro::Task<void> lama = PengaturanPeranStore::muat(sesi(QStringLiteral("lama")));
        QCoro::Task<void> baru = PengaturanPeranStore::muat(sesi());
        tunggu(std::move(baru));
        QCOMPARE(PengaturanPeranStore::aktif.value().diubah, QStringLiteral("2024-03-01T10:00:00Z"));
        QVERIFY(!PengaturanPeranStore::sedangMuat()); // the slot named the later load
        tunggu(std::move(lama));
        QCOMPARE(PengaturanPeranStore::aktif.value().diubah, QStringLiteral("2024-03-01T10:00:00Z"));
        // The late answer is dropped completely: it changes neither the active document nor the
        // cache entry of its own company.
        QVERIFY(!cache(QStringLiteral("lama")));
    }

    void simpanBerhasil()
    {
        server.jawab(kPathSimpan, JawabanUji::json(R"({"status":true,"diubah":"2024-05-01T08:00:00Z","oleh":"ani"})"));
        const PengaturanPeran dok =
            dariServer().aturKwt(QStringLiteral("3"), AturKwt{QStringLiteral("{NO}"), 5, QString()});
        int diberitahu = 0;
        const QPropertyNotifier n = PengaturanPeranStore::aktif.addNotifier([&] { ++diberitahu; });
        const BookingResult h = tunggu(PengaturanPeranStore::simpan(sesi(), dok));
        QCOMPARE(h.ok, true);
        QCOMPARE(h.pesan, QStringLiteral("Tersimpan."));
        // One notification for the whole save means that the document and the stamp from the
        // answer are set together; listeners never see the new roles with the old stamp.
        QCOMPARE(diberitahu, 1);

        const uji::PermintaanTercatat r = server.terakhir();
        QCOMPARE(r.metode, QByteArray("POST"));
        QCOMPARE(r.path, kPathSimpan);
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok.en"));
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
        // The body is the document as edited, with its menus in the order given and without a
        // stamp, since toJson() does not write one.
        QCOMPARE(r.body, json::tulisBytes(dok.toJson()));

        const PengaturanPeran &aktif = PengaturanPeranStore::aktif.value();
        // active: the saved document as a load reads it back (menus in the menu order)
        QCOMPARE(tulis(aktif.toJson()), tulis(PengaturanPeran::dariJson(dok.toJson()).toJson()));
        QCOMPARE(aktif.diubah, QStringLiteral("2024-05-01T08:00:00Z"));
        QCOMPARE(aktif.oleh, QStringLiteral("ani"));
        // The cache gets the object that was sent, with the answer's two stamp members appended at
        // the end. Because the texts are compared, that position matters, and the menus are still
        // in the order sent.
        bj::object c = dok.toJson();
        c["diubah"] = "2024-05-01T08:00:00Z";
        c["oleh"] = "ani";
        QCOMPARE(cache(), tulis(c));
        // and the cached copy reads back as the active document (menus in the menu order)
        PengaturanPeran dibaca = PengaturanPeran::dariJson(aktif.toJson());
        dibaca.diubah = aktif.diubah;
        dibaca.oleh = aktif.oleh;
        QCOMPARE(teksDok(PengaturanPeran::dariJson(obj(cache()->toUtf8().constData()))), teksDok(dibaca));
    }

    void simpanTanpaStempel()
    {
        server.jawab(kPathSimpan, JawabanUji::json(R"({"status":true})"));
        const BookingResult h = tunggu(PengaturanPeranStore::simpan(sesi(), dariServer()));
        QVERIFY(h.ok);
        // The document that was saved came with a stamp of its own, from budi. It must not survive
        // when the answer has none, so both fields become empty here and null in the cache.
        QCOMPARE(PengaturanPeranStore::aktif.value().diubah, QString());
        QCOMPARE(PengaturanPeranStore::aktif.value().oleh, QString());
        const bj::object c = obj(cache()->toUtf8().constData());
        QVERIFY(c.at("diubah").is_null() && c.at("oleh").is_null());
    }

    // A blank role name is saved as typed, and this machine then shows what every load reads:
    // the role's built-in name, not the blank.
    void simpanNamaKosongDibacaUlang()
    {
        server.jawab(kPathSimpan, JawabanUji::json(R"({"status":true,"diubah":"2026-03-04T22:30:00Z","oleh":"ani"})"));
        const PengaturanPeran dok =
            dariServer().ganti(dariServer()
                                   .untuk(Peran::kasir)
                                   .ubah({.label = QStringLiteral("   "), .ruang = QStringLiteral("Ruang A")}));
        const BookingResult h = tunggu(PengaturanPeranStore::simpan(sesi(), dok));
        QVERIFY(h.ok);
        QCOMPARE(server.terakhir().body, json::tulisBytes(dok.toJson()));
        const AturPeran kasir = PengaturanPeranStore::aktif.value().untuk(Peran::kasir);
        QCOMPARE(kasir.label, QStringLiteral("Kasir"));
        // Only the blank label falls back to the built-in name; the other change made in the same
        // edit is kept.
        QCOMPARE(kasir.ruang, QStringLiteral("Ruang A"));
        QCOMPARE(PengaturanPeranStore::aktif.value().oleh, QStringLiteral("ani"));
    }

    // A save counts as done only with HTTP 200 and a JSON object whose status is the boolean true.
    // The server's message is shown in either case if there is one, a number included; otherwise a
    // fixed text is used. A cut connection and a timeout share one message.
    void simpanPesan_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("pesan");
        QTest::newRow("status teks true")
            << JawabanUji::json(R"({"status":"true"})") << false << "Gagal menyimpan (HTTP 200).";
        QTest::newRow("bukan JSON") << JawabanUji::dengan(200, "OK", "text/plain") << false
                                    << "Gagal menyimpan (HTTP 200).";
        QTest::newRow("bukan JSON dengan status true")
            << JawabanUji::json("[true]") << false << "Gagal menyimpan (HTTP 200).";
        QTest::newRow("pesan penolakan") << JawabanUji::json(R"({"status":false,"message":"Hanya IT."})", 403) << false
                                         << "Hanya IT.";
        QTest::newRow("status true tapi 201")
            << JawabanUji::json(R"({"status":true})", 201) << false << "Gagal menyimpan (HTTP 201).";
        QTest::newRow("500 tanpa isi") << JawabanUji::dengan(500, "", "") << false << "Gagal menyimpan (HTTP 500).";
        QTest::newRow("pesan saat berhasil")
            << JawabanUji::json(R"({"status":true,"message":"Disimpan, 3 perangkat."})") << true
            << "Disimpan, 3 perangkat.";
        QTest::newRow("pesan angka") << JawabanUji::json(R"({"status":false,"message":42})") << false << "42";
        QTest::newRow("pesan null") << JawabanUji::json(R"({"status":true,"message":null})") << true << "Tersimpan.";
        QTest::newRow("terputus") << JawabanUji::terputus() << false << "Tidak dapat terhubung ke server pengaturan.";
        QTest::newRow("waktu habis") << JawabanUji::json(R"({"status":true})").ditunda(1500) << false
                                     << "Tidak dapat terhubung ke server pengaturan.";
    }
    void simpanPesan()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(bool, ok);
        QFETCH(QString, pesan);
        // Here the second limit, the one for saving, is shortened for the delayed row, the reverse
        // of the load test.
        PengaturanPeranStore::aturBatasUji(10000, jawaban.tundaMs > 0 ? 300 : 40000);
        server.jawab(kPathSimpan, jawaban);
        // Plants a recognisable text in the cache, so that a failed save which writes or removes
        // the entry is noticed below.
        aturCache(QStringLiteral("{}"));
        // The document has no format for id 3, so removing it must be harmless and give an equal
        // copy.
        const PengaturanPeran dok = dariServer().aturKwt(QStringLiteral("3"), std::nullopt);
        const BookingResult h = tunggu(PengaturanPeranStore::simpan(sesi(), dok));
        QCOMPARE(h.ok, ok);
        QCOMPARE(h.pesan, pesan);
        if (!ok) { // nothing changed on failure
            QCOMPARE(teksDok(PengaturanPeranStore::aktif.value()), teksDok(PengaturanPeran::bawaan()));
            QCOMPARE(cache(), QStringLiteral("{}"));
        } else {
            QCOMPARE(tulis(PengaturanPeranStore::aktif.value().toJson()),
                     tulis(PengaturanPeran::dariJson(dok.toJson()).toJson()));
        }
    }

    // A save that succeeds while an older load is still out is not undone by that load.
    void simpanMengalahkanMuatLama()
    {
        // The load starts before the save and its answer arrives after it. Without an order
        // between the two, "lama" would replace the document just saved, in memory and in the
        // cache.
        server.jawab(kPathBaca, JawabanUji::json(R"({"diubah":"lama"})").ditunda(400));
        server.jawab(kPathSimpan, JawabanUji::json(R"({"status":true,"diubah":"baru"})"));
        QCoro::Task<void> muat = PengaturanPeranStore::muat(sesi());
        QVERIFY(tunggu(PengaturanPeranStore::simpan(sesi(), dariServer())).ok);
        tunggu(std::move(muat));
        QCOMPARE(PengaturanPeranStore::aktif.value().diubah, QStringLiteral("baru"));
        QVERIFY(cache()->contains(QLatin1String("\"baru\"")));
    }
};

// The main function creates a QCoreApplication, which gives the coroutines and the network an
// event loop without needing a display. The include after it is required because a class with
// Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(PengaturanPeranTest)
#include "pengaturan_peran_test.moc"
