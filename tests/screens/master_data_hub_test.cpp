/*
 * Checks the master data hub: which groups and pages it offers an account, its column count by
 * width, its empty message and what a tap on a card does. The cases steer it through two static
 * stores, the registry of built pages and the active role rules, and fill what they need before
 * they build a screen. Helpers turn groups and cards into plain strings, so that one comparison
 * covers both content and order. The setup and cleanup slots also run around each data row, which
 * keeps registrations from leaking into the next one.
 */
#include <QObject>
#include <QTest>

#include "lingkungan_shell.h"
#include "screens/master_data_hub_screen.h"
#include "services/pengaturan_peran.h"
#include "services/peran.h"
#include "services/preferensi.h"
#include "sesi_contoh.h"
#include "shell/shell.h"
#include "token_memori.h"
#include "uji.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"

using namespace lotwise;
using lotwise::uji::halamanPalsu;
using lotwise::uji::tunggu;

// QTest keeps the values of a data column in a QVariant, so the list must be a known meta type for
// addColumn and QFETCH. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(QList<lotwise::Hal>)

namespace {

UserSession sesi()
{
    return uji::sesiSari(QStringLiteral("t.hub"));
}

// "Judul:kunci,kunci|Judul:kunci" for the groups.
QString ringkas(const QList<MasterDataHubScreen::Grup> &grup)
{
    // Pages stay in the order the group holds them, so a wrong order fails as well as a wrong
    // page. A group "Properti" with unit and proyek becomes "Properti:unit,proyek"; no groups at
    // all give an empty string.
    QStringList bagian;
    for (const MasterDataHubScreen::Grup &g : grup) {
        QStringList k;
        for (Hal h : g.halaman)
            k.append(hal::kunci(h));
        bagian.append(g.judul + QLatin1Char(':') + k.join(QLatin1Char(',')));
    }
    return bagian.join(QLatin1Char('|'));
}

// The role of a user without a job title (umum) gets exactly these menu pages.
void menuUmum(const QList<Hal> &menu)
{
    // Starts from the default rules on each call and swaps only the menu, so a second call
    // replaces the first menu instead of adding to it.
    AturPeran a = PengaturanPeran::bawaan().untuk(Peran::umum);
    a.menu = menu;
    PengaturanPeranStore::aktif = PengaturanPeran::bawaan().ganti(a);
}

// The prefix "masterData.kartu." is 17 characters long, so mid(17) leaves just the page key. The
// names come in the order of the widget tree, which lets callers compare the sequence of the cards
// too.
QStringList kartuDi(const QWidget *w)
{
    QStringList hasil;
    // KontrolKlik has no meta-object of its own: look the cards up by name.
    for (const QWidget *k : w->findChildren<QWidget *>())
        if (k->objectName().startsWith(QStringLiteral("masterData.kartu.")))
            hasil.append(k->objectName().mid(17));
    return hasil;
}

} // namespace

// QObject has to be the first base, because moc requires it when a class has several.
class MasterDataHubTest : public QObject, uji::LingkunganShell {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        pasang();
        uji::pasangTokenMemori();
    }

    void init()
    {
        siapkan();
        // No job title comes from the server: the rules for no job title apply.
        tunggu(InfoAkun::jabatan(sesi()));
    }

    // The registry is static and outlives a case. Without emptying it, the row "belum dibangun",
    // which registers three pages, would still see the full set left by the row "semua".
    void cleanup()
    {
        RegistriHal::kosongkan();
        bereskan();
    }

    void grupTerlihat_data()
    {
        QTest::addColumn<QList<Hal>>("boleh");
        QTest::addColumn<QList<Hal>>("terdaftar");
        QTest::addColumn<QString>("hasil");
        // The full row pins down the whole table: five groups with 4, 6, 2, 4 and 1 pages, 17 in
        // all.
        const QList<Hal> semua = hal::semua();
        QTest::newRow("semua") << semua << semua
                               << QStringLiteral("Properti:unit,kategori,tipeUnit,proyek|"
                                                 "Rekanan & Personil:konsumen,supplier,marketing,karyawan,jabatan,"
                                                 "pejabat|Teknik & Anggaran:pekerjaan,rab|"
                                                 "Akuntansi:akun,subAkun,cashflow,pajak|Transaksi:formatKwt");
        // The permissions come as pajak, proyek, akun, unit, yet the result follows the table. The
        // three groups left without a page drop out, heading included.
        QTest::newRow("urutan tabel, bukan urutan izin")
            << QList<Hal>{Hal::pajak, Hal::proyek, Hal::akun, Hal::unit} << semua
            << QStringLiteral("Properti:unit,proyek|Akuntansi:akun,pajak");
        // All pages are allowed but only three are registered. Of these beranda belongs to no
        // group, so two groups with one page each remain.
        QTest::newRow("belum dibangun") << semua << QList<Hal>{Hal::rab, Hal::formatKwt, Hal::beranda}
                                        << QStringLiteral("Teknik & Anggaran:rab|Transaksi:formatKwt");
        // Each list holds one page the other lacks: rab is allowed but not registered, formatKwt
        // is registered but not allowed. Only unit is in both.
        QTest::newRow("diizinkan tapi tak terdaftar")
            << QList<Hal>{Hal::unit, Hal::rab} << QList<Hal>{Hal::unit, Hal::formatKwt}
            << QStringLiteral("Properti:unit");
        QTest::newRow("tanpa master") << QList<Hal>{Hal::beranda, Hal::booking} << semua << QString();
    }

    void grupTerlihat()
    {
        // The static rule takes the permissions as an argument but reads the registry itself, so
        // the pages must be registered before the call.
        QFETCH(QList<Hal>, boleh);
        QFETCH(QList<Hal>, terdaftar);
        QFETCH(QString, hasil);
        for (Hal h : terdaftar)
            RegistriHal::daftarkan(h, halamanPalsu);
        QCOMPARE(ringkas(MasterDataHubScreen::grupTerlihat(boleh)), hasil);
    }

    void kolom_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::addColumn<int>("kolom");
        // The rows sit on both sides of each limit: a second column starts at 560, a third at 900
        // and a fourth at 1240.
        QTest::newRow("320") << 320 << 1;
        QTest::newRow("559") << 559 << 1;
        QTest::newRow("560") << 560 << 2;
        QTest::newRow("899") << 899 << 2;
        QTest::newRow("900") << 900 << 3;
        QTest::newRow("1239") << 1239 << 3;
        QTest::newRow("1240") << 1240 << 4;
        QTest::newRow("1600") << 1600 << 4;
    }

    // The static rule and the laid-out page agree at every width.
    void kolom()
    {
        QFETCH(int, lebar);
        QFETCH(int, kolom);
        QCOMPARE(MasterDataHubScreen::jumlahKolom(lebar), kolom);
        for (Hal h : hal::semua())
            RegistriHal::daftarkan(h, halamanPalsu);
        MasterDataHubScreen layar(sesi());
        layar.resize(lebar, 700);
        layar.show();
        QCOMPARE(layar.kolom(), kolom);
    }

    // No page this account may open (or none built yet): the page says so instead of staying blank.
    void tanpaHalaman()
    {
        menuUmum({Hal::formatKwt}); // allowed, but not registered
        MasterDataHubScreen layar(sesi());
        layar.resize(1000, 700);
        layar.show();
        // The menu and the registry have no page in common here, as the cleanup of the previous
        // case emptied the registry.
        QVERIFY(layar.grup().isEmpty());
        auto *kosong = layar.findChild<PesanLaporan *>(QStringLiteral("masterData.kosong"));
        QVERIFY(kosong);
        QCOMPARE(kosong->judul(), QStringLiteral("Belum ada data master"));
        QCOMPARE(kosong->pesan(), QStringLiteral("Belum ada halaman data master yang bisa dibuka dari akun ini."));

        // The menu stays the same, so the registration alone makes the difference. findChild also
        // finds hidden widgets, so the message must not exist at all.
        RegistriHal::daftarkan(Hal::formatKwt, halamanPalsu);
        MasterDataHubScreen ada(sesi());
        ada.resize(1000, 700);
        ada.show();
        QVERIFY(!ada.findChild<PesanLaporan *>(QStringLiteral("masterData.kosong")));
    }

    // Only the receipt-number format allowed: the one group, heading and grid at positions 1 and 2.
    void hanyaFormatKwt()
    {
        for (Hal h : hal::semua())
            RegistriHal::daftarkan(h, halamanPalsu);
        menuUmum({Hal::formatKwt});
        MasterDataHubScreen layar(sesi());
        layar.resize(1000, 700);
        layar.show();
        QCOMPARE(ringkas(layar.grup()), QStringLiteral("Transaksi:formatKwt"));
        QCOMPARE(kartuDi(&layar), QStringList{QStringLiteral("formatKwt")});
        // Maps the name of each animated part to its position. The default of -1 matters: a
        // missing name would otherwise read as 0, the very position expected of the heading
        // "masterData.kepala".
        QMap<QString, int> posisi;
        for (const Muncul *m : layar.findChildren<Muncul *>())
            posisi.insert(m->anak()->objectName(), m->indeks());
        QCOMPARE(posisi.value(QStringLiteral("masterData.kepala"), -1), 0);
        QCOMPARE(posisi.size(), 3);
        QCOMPARE(posisi.value(QStringLiteral("masterData.grup"), -1), 1);
        QCOMPARE(posisi.value(QStringLiteral("masterData.grid"), -1), 2);
        QVERIFY(layar.findChild<TeksTema *>(QStringLiteral("masterData.judul")));
        QCOMPARE(layar.findChild<TeksTema *>(QStringLiteral("masterData.judul"))->teks(),
                 QStringLiteral("Master Data"));
        QCOMPARE(layar.findChild<TeksTema *>(QStringLiteral("masterData.subjudul"))->teks(),
                 QStringLiteral("Pilih data yang ingin dilihat atau diubah."));
    }

    // A partly allowed group keeps its allowed pages in table order; the last row is padded with
    // empty cells; cards of a row share one height; a narrower window re-flows at once.
    void grupSebagian()
    {
        // The supplier page is allowed below but left unregistered, so its group shows five cards
        // instead of six.
        for (Hal h : hal::semua())
            if (h != Hal::supplier)
                RegistriHal::daftarkan(h, halamanPalsu);
        menuUmum({Hal::proyek, Hal::unit, Hal::supplier, Hal::karyawan, Hal::konsumen, Hal::jabatan, Hal::pejabat,
                  Hal::marketing});
        MasterDataHubScreen layar(sesi());
        layar.resize(1000, 900);
        layar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&layar));
        QCOMPARE(ringkas(layar.grup()),
                 QStringLiteral("Properti:unit,proyek|"
                                "Rekanan & Personil:konsumen,marketing,karyawan,jabatan,pejabat"));
        QCOMPARE(kartuDi(&layar),
                 (QStringList{"unit", "proyek", "konsumen", "marketing", "karyawan", "jabatan", "pejabat"}));
        QCOMPARE(layar.kolom(), 3);
        // 2 cards + 1 empty cell, 5 cards + 1 empty cell.
        QCOMPARE(layar.findChildren<QWidget *>(QStringLiteral("masterData.selKosong")).size(), 2);

        // Gives null for an unknown key, and the checks below use the result directly. The keys
        // they ask for are in the card list compared above.
        const auto kartu = [&layar](const char *kunci) {
            return layar.findChild<QWidget *>(QStringLiteral("masterData.kartu.") + QLatin1String(kunci));
        };
        // Polls because the layout may need a few turns of the event loop; the comparisons after
        // it then read settled geometry.
        QTRY_VERIFY(kartu("unit")->height() > 42);
        QCOMPARE(kartu("unit")->height(), kartu("proyek")->height());
        QCOMPARE(kartu("unit")->y(), kartu("proyek")->y());
        QCOMPARE(kartu("konsumen")->height(), kartu("karyawan")->height());
        // With three columns konsumen, marketing and karyawan fill the first row of their group,
        // so jabatan, the fourth card, starts the second.
        QVERIFY(kartu("jabatan")->y() > kartu("konsumen")->y());
        // Equal shares of the width, 12 between cells.
        QVERIFY(qAbs(kartu("unit")->width() - kartu("proyek")->width()) <= 1);
        // QRect::right() is x + width - 1, hence the extra 1. A card at x 0 with width 300 has
        // right 299; a neighbour at 312 gives 312 - 299 - 1 = 12. One pixel of slack covers a
        // width that three columns cannot share evenly.
        QVERIFY(qAbs(kartu("proyek")->x() - kartu("unit")->geometry().right() - 1 - 12) <= 1);

        // 559 is the widest window with one column. No row can then be short, so the empty cells
        // must leave the tree, and the count of seven shows that no old card stayed behind.
        layar.resize(559, 900);
        QCOMPARE(layar.kolom(), 1);
        QCOMPARE(layar.findChildren<QWidget *>(QStringLiteral("masterData.selKosong")).size(), 0);
        QCOMPARE(kartuDi(&layar).size(), 7);
        QTRY_VERIFY(kartu("proyek")->y() > kartu("unit")->y());
        QCOMPARE(kartu("proyek")->x(), kartu("unit")->x());
    }

    // A tap on a card opens its page in the shell.
    void tapBukaHal()
    {
        for (Hal h : hal::semua())
            RegistriHal::daftarkan(h, halamanPalsu);
        // Replaces the placeholder registered for this page in the loop above, so the shell builds
        // the real hub with the session it passes in.
        RegistriHal::daftarkan(Hal::masterData, [](const KonteksHal &k) -> QWidget * {
            return new KontenShell(Hal::masterData, new MasterDataHubScreen(k.session));
        });
        menuUmum({Hal::unit, Hal::rab});
        const UserSession s = sesi();
        ShellHost shell(s, halamanPalsu(KonteksHal{s, Hal::beranda, std::nullopt}));
        shell.resize(1280, 800);
        shell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell));
        QVERIFY(QTest::qWaitFor([] { return !PengaturanPeranStore::sedangMuat(); }));
        // Set again once no load is running, because a load that ends after the first call may
        // have put other rules in its place.
        menuUmum({Hal::unit, Hal::rab});
        tunggu(shell.ke(nullptr, Hal::masterData));
        QTRY_COMPARE(shell.halamanSekarang(), std::optional<Hal>(Hal::masterData));
        auto *hub = shell.halaman().back()->findChild<MasterDataHubScreen *>();
        QVERIFY(hub);
        QTRY_VERIFY(hub->isVisible());
        auto *kartu = hub->findChild<QWidget *>(QStringLiteral("masterData.kartu.rab"));
        QVERIFY(kartu);
        // A click at the centre of the card needs a visible card with a real size.
        QTRY_VERIFY(kartu->isVisible() && kartu->width() > 0);
        QTest::mouseClick(kartu, Qt::LeftButton, {}, kartu->rect().center());
        QTRY_COMPARE(shell.halamanSekarang(), std::optional<Hal>(Hal::rab));
        // Looks inside the last page for the content of rab, so the case does not rest on the
        // route value alone.
        QVERIFY(shell.halaman().back()->findChild<QWidget *>(QStringLiteral("isi.rab")));
    }

    // setBuka replaces what a tap does (the shell is not needed).
    void tapCallback()
    {
        for (Hal h : hal::semua())
            RegistriHal::daftarkan(h, halamanPalsu);
        menuUmum({Hal::kategori, Hal::pajak});
        MasterDataHubScreen layar(sesi());
        // Collects every call, so a tap reported twice would fail just like a tap for the wrong
        // page.
        QList<Hal> dibuka;
        layar.setBuka([&dibuka](Hal h) { dibuka.append(h); });
        layar.resize(800, 700);
        layar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&layar));
        auto *kartu = layar.findChild<QWidget *>(QStringLiteral("masterData.kartu.pajak"));
        QVERIFY(kartu);
        QTRY_VERIFY(kartu->width() > 0);
        QTest::mouseClick(kartu, Qt::LeftButton, {}, kartu->rect().center());
        QCOMPARE(dibuka, QList<Hal>{Hal::pajak});
    }
};

// The class is declared in a .cpp file, so its moc output has to be included here for the Q_OBJECT
// code to be compiled.
QTEST_MAIN(MasterDataHubTest)
#include "master_data_hub_test.moc"
