// A master page with a project filter opens on the project the registration hands it (the
// home's) and reads its rows for that project; a page without a filter reads without one.
#include <QObject>
#include <QTest>
#include <QWidget>

#include <memory>
#include <optional>

#include "json_uji.h"
#include "kavera_uji.h"
#include "models/data_master.h"
#include "screens/master/data_master_screen.h"
#include "services/data_master_spek.h"
#include "widgets/motion.h"

using namespace lotwise;
using lotwise::uji::ok;

// Lets an optional project be a column of test data. It stands at global scope, before the first
// addColumn() with this type.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Describes a page with one tab whose loader notes the project it was asked for. The list is
// shared, so the test can read it after the page has loaded.
SpekMaster spekUji(bool perProyek, std::shared_ptr<QList<std::optional<QString>>> diminta)
{
    TabMaster t;
    t.label = QStringLiteral("Supplier");
    t.sebutan = QStringLiteral("supplier");
    t.muatDaftar = [diminta](KlienMaster, std::optional<QString> proyek) -> QCoro::Task<QList<RekMaster>> {
        diminta->append(proyek);
        co_return QList<RekMaster>{RekMaster::dari(boost::json::object{{"sup_nm", "CV Maju"}})};
    };
    t.kolom = {KolomMaster{QStringLiteral("Nama"), 3, false, [](const RekMaster &r) { return r.s("sup_nm"); }}};
    t.judulBaris = [](const RekMaster &r) { return r.s("sup_nm"); };
    return SpekMaster{QStringLiteral("Supplier"), QStringLiteral("rekanan tiap proyek"), perProyek, {t}};
}

} // namespace

// Checks the project in two places: what the page says it shows and what its loader was really
// given.
class DataMasterProyekTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Cuts dialog animation to one millisecond so that the tests do not wait for it.
    void initTestCase() { DialogMotion::durasiMs() = 1; }

    void proyekAwal_data()
    {
        QTest::addColumn<bool>("perProyek");
        QTest::addColumn<std::optional<QString>>("diberi");
        QTest::addColumn<std::optional<QString>>("proyek");
        QTest::newRow("proyek beranda") << true << std::optional<QString>(QStringLiteral("14"))
                                        << std::optional<QString>(QStringLiteral("14"));
        QTest::newRow("tanpa proyek beranda") << true << std::optional<QString>() << std::optional<QString>();
        // The page is given "14" all the same, and must drop it because it has no filter.
        QTest::newRow("halaman tanpa filter")
            << false << std::optional<QString>(QStringLiteral("14")) << std::optional<QString>();
    }
    void proyekAwal()
    {
        QFETCH(bool, perProyek);
        QFETCH(std::optional<QString>, diberi);
        QFETCH(std::optional<QString>, proyek);

        uji::KaveraUji kavera;
        // Project 14 is second in the list, so a page that simply took the first project would
        // show 11 and fail.
        kavera.server.jawab("/api/Ctrl_11800_list/list_proyek",
                            ok("{'status':true,'daftarProyek':[{'prj_id':'11','prj_nm':'GRIYA ASRI'},"
                               "{'prj_id':'14','prj_nm':'TAMAN SENTOSA'}]}"));
        auto diminta = std::make_shared<QList<std::optional<QString>>>();
        // The page gets a pointer to this description. It is declared before the window, so it is
        // destroyed after the window and the page in it.
        const SpekMaster spek = spekUji(perProyek, diminta);
        QWidget jendela;
        jendela.resize(1280, 900);
        auto *layar = new DataMasterScreen(uji::sesiPenjualan(), Hal::supplier, diberi, &spek, &jendela);
        layar->resize(1280, 900);
        jendela.show();
        QTRY_VERIFY(!layar->memuat());
        QCOMPARE(layar->proyek(), proyek);
        // Compares the whole list, so a first read without the project followed by a second one
        // with it would fail too.
        QCOMPARE(*diminta, QList<std::optional<QString>>{proyek});
        QCOMPARE(layar->tampil().size(), 1);
        // Lets open requests finish before the local server goes away at the end of the row.
        QVERIFY(uji::tungguJaringanSepi());
    }
};

QTEST_MAIN(DataMasterProyekTest)
#include "data_master_proyek_test.moc"
