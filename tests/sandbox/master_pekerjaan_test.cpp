// The sandbox's construction works, groups and weights per unit type, driven over loopback
// with raw form posts: the lists and their odd seed rows, the writes and Kavera's refusals,
// and what is saved read back.
#include <QObject>
#include <QTest>
#include <QUrl>

#include <boost/json.hpp>

#include "jawaban_sandbox_uji.h"
#include "lingkungan_sandbox.h"
#include "services/auth_service.h"
#include "services/http.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::cari;
using lotwise::uji::daftar;
using lotwise::uji::objek;
using lotwise::uji::ok;
using lotwise::uji::teks;
using lotwise::uji::tunggu;

namespace bj = boost::json;

namespace {

// The values under the key of the list's maps, joined by ",".
QString kolom(const bj::array &a, std::string_view kunci)
{
    // One joined text checks the values, their number and their order in a single comparison. An
    // empty value still takes its place, as in "P01,,P03". A value that holds a comma itself would
    // look like two.
    QStringList t;
    for (const bj::value &v : a)
        t << teks(v.get_object(), kunci);
    return t.join(u',');
}

// Put in front of every path by kirim(), so the tests name only the last part.
const QString kerja = QStringLiteral("Ctrl_263_jenis_pekerjaan/");

} // namespace

// The order of the slots matters. daftarTipe() and tolakBobot() both expect type 501 to have no
// weights, and simpanBobot() gives it three and does not take them away, so it has to stay last.
// The work and the group that the other writes create are deleted again by the same slot.
class MasterPekerjaanSandboxTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession sesi;

    JawabanHttp kirim(const QString &path, const QByteArray &fields = {})
    {
        return kirimKavera(sesi, kerja + path, fields);
    }
    bj::object baca(const QString &path, const QByteArray &fields = {}) { return objek(kirim(path, fields)); }
    // unit "1" asks for unit works, "0" for the others and an empty text for both; prj "0" stands
    // for all projects.
    bj::array pekerjaan(const QByteArray &unit, const QByteArray &prj)
    {
        return daftar(
            baca(QStringLiteral("get_items_pekerjaan"), "prop_krj_id=&is_pekerjaan_unit=" + unit + "&prj_id=" + prj),
            "items_pekerjaan");
    }
    // Both filters are sent empty, which lists every group.
    bj::array grup()
    {
        return daftar(baca(QStringLiteral("get_groups_pekerjaan"), "prod_id=&prop_krj_id="), "groups_pekerjaan");
    }
    bj::array tipe(const QByteArray &prj)
    {
        return daftar(baca(QStringLiteral("get_pekerjaan_by_tipe"), "prj_id=" + prj), "list_data");
    }
    // Successes and refusals both answer in "message", so the write tests can compare that one
    // text in either case.
    QString pesan(const QString &path, const QByteArray &fields) { return teks(baca(path, fields), "message"); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        sesi = masuk(QStringLiteral("admin"));
    }

    // The filters choose the works; every work lists all its projects whatever the filter.
    void daftarPekerjaan_data()
    {
        QTest::addColumn<QByteArray>("unit");
        QTest::addColumn<QByteArray>("prj");
        QTest::addColumn<QString>("kode");
        // P11 is missing here and turns up in the next row: it is the flag that decides, not the
        // letter of the code.
        QTest::newRow("unit TSN") << QByteArray("1") << QByteArray("14") << "P01,P02,P03,P04,P05,P06,P07,P08,P09,P10";
        QTest::newRow("non-unit TSN") << QByteArray("0") << QByteArray("14") << "P11,N01,N02";
        // R01 and R02 appear only once the project filter is off.
        QTest::newRow("unit semua proyek")
            << QByteArray("1") << QByteArray("0") << "P01,P02,P03,P04,P05,P06,P07,P08,P09,P10,R01,R02";
        // The empty flag adds the five works that are not unit works to the twelve that are, 17 in
        // all. simpanPekerjaan() builds on that number.
        QTest::newRow("semua") << QByteArray() << QByteArray("0")
                               << "P01,P02,P03,P04,P05,P06,P07,P08,P09,P10,P11,N01,N02,N03,N04,R01,R02";
    }
    void daftarPekerjaan()
    {
        QFETCH(QByteArray, unit);
        QFETCH(QByteArray, prj);
        QFETCH(QString, kode);
        const bj::array a = pekerjaan(unit, prj);
        QCOMPARE(kolom(a, "prop_krj_kd"), kode);
        // Asks with the same filter in every row, so the checks on P01 do not depend on the row's
        // own filter. Project 14 was asked for, yet all three of the work's projects must be
        // listed.
        const std::optional<bj::object> p01 = cari(pekerjaan("1", "14"), "prop_krj_kd", QStringLiteral("P01"));
        QVERIFY(p01);
        QCOMPARE(kolom(daftar(*p01, "project_member"), "prj_nm"),
                 QStringLiteral("GRIYA ASRI RESIDENCE,TAMAN SENTOSA,BUKIT PERMATA"));
        QCOMPARE(teks(*p01, "coa_nm"), QStringLiteral("HPP Tanah Rumah"));
        // A work with an empty name must be listed like the others, not skipped.
        QVERIFY(cari(pekerjaan("1", "14"), "prop_krj_nm", QString()));
    }

    // A group without a name, and a member work without one.
    void daftarGrup()
    {
        const bj::array g = grup();
        // The codes jump from PR03 to PR05. This comparison also proves that the groups looked up
        // and dereferenced below are there.
        QCOMPARE(kolom(g, "prod_kd"), QStringLiteral("PR01,PR02,PR03,PR05"));
        QCOMPARE(teks(*cari(g, "prod_kd", QStringLiteral("PR05")), "prod_nm"), QString());
        const bj::array anggota = daftar(*cari(g, "prod_kd", QStringLiteral("PR03")), "pekerjaan_member");
        QCOMPARE(kolom(anggota, "prop_krj_kd"), QStringLiteral("P06,P08,P09,P10"));
        QCOMPARE(teks(*cari(anggota, "prop_krj_kd", QStringLiteral("P10")), "prop_krj_nm"), QString());
        // Given a work's id, the same call returns only the groups that have this work as a
        // member.
        const bj::array berisiP01 =
            daftar(baca(QStringLiteral("get_groups_pekerjaan"), "prod_id=&prop_krj_id=1"), "groups_pekerjaan");
        QCOMPARE(kolom(berisiP01, "prod_kd"), QStringLiteral("PR01"));
    }

    // TSN's types with their weights: "7,8", "0", "40.00", a former unit work's entry and one
    // type whose id comes as a number.
    void daftarTipe()
    {
        // Keeps the raw answer beside the parsed one, because a number and a text differ only in
        // their quotes.
        const JawabanHttp j = kirim(QStringLiteral("get_pekerjaan_by_tipe"), "prj_id=14");
        QVERIFY(ok(objek(j)));
        const bj::array t = daftar(objek(j), "list_data");
        QCOMPARE(kolom(t, "tp_nm"), QStringLiteral("Tipe 36/72,Tipe 45/96,Tipe 30/60"));
        // The weights are handed out as the texts they were stored as, decimal comma included. In
        // the first piece the comma right after 202 shows an id without quotes, while 501 has
        // them.
        for (const char *g : {R"("tp_id":202,)", R"("krj_bbt":"7,8")", R"("krj_bbt":"0")", R"("krj_bbt":"40.00")",
                              R"("krj_id":"11","krj_tahapan":"5","krj_bbt":"12,5")", R"("tp_id":"501")"})
            QVERIFY2(j.body.contains(g), g);
        // The empty starting state that the two weight tests further down rely on.
        QCOMPARE(daftar(*cari(t, "tp_id", QStringLiteral("501")), "detail").size(), std::size_t(0));
        // Here "0" does not mean all projects, as it does in the list of works; it finds nothing.
        QCOMPARE(teks(baca(QStringLiteral("get_pekerjaan_by_tipe"), "prj_id=0"), "message"),
                 QStringLiteral("Data tidak ditemukan"));
    }

    // A work saved with a project shows under it; Kavera's refusals store nothing.
    void simpanPekerjaan()
    {
        const QString berhasil = QStringLiteral("Item pekerjaan berhasil disimpan");
        // prj_id%5B0%5D is prj_id[0], the first entry of a list, and the "+" in the name is a
        // blank. The account may be left empty.
        QCOMPARE(pesan(QStringLiteral("create_item_pekerjaan"),
                       "prop_krj_kd=P30&prop_krj_nm=Talang+Air&coa_id=&by_id=&is_pekerjaan_unit=1&prj_id%5B0%5D=14"),
                 berhasil);
        std::optional<bj::object> baru = cari(pekerjaan("1", "14"), "prop_krj_kd", QStringLiteral("P30"));
        QVERIFY(baru);
        QCOMPARE(kolom(daftar(*baru, "project_member"), "prj_id"), QStringLiteral("14"));
        // The id is taken from the list, as pesan() passes on only the message of the create.
        const QByteArray id = teks(*baru, "prop_krj_id").toUtf8();

        // P30 was stored just above, so p30 shows that codes are compared without regard to case.
        QCOMPARE(pesan(QStringLiteral("create_item_pekerjaan"),
                       "prop_krj_kd=p30&prop_krj_nm=Lain&coa_id=&by_id=&is_pekerjaan_unit=1"),
                 QStringLiteral("Kode pekerjaan sudah digunakan."));
        QCOMPARE(pesan(QStringLiteral("create_item_pekerjaan"), "prop_krj_kd=&prop_krj_nm=Lain&is_pekerjaan_unit=1"),
                 QStringLiteral("Kode pekerjaan wajib diisi."));
        // One unknown project refuses the whole work; the count of 18 below shows that P31 was not
        // stored without it.
        QCOMPARE(pesan(QStringLiteral("create_item_pekerjaan"),
                       "prop_krj_kd=P31&prop_krj_nm=Lain&is_pekerjaan_unit=1&prj_id%5B0%5D=99"),
                 QStringLiteral("Proyek tidak ditemukan."));
        // No prj_id is sent, and that empties the work's project list instead of leaving it alone.
        // The flag changes to "0" in the same save.
        QCOMPARE(
            pesan(QStringLiteral("update_item_pekerjaan"),
                  "prop_krj_id=" + id + "&prop_krj_kd=P30&prop_krj_nm=Talang&coa_id=1114&by_id=0&is_pekerjaan_unit=0"),
            QStringLiteral("Item pekerjaan berhasil diubah"));
        // Has to ask for all projects: the work no longer has one, so under project 14 it would be
        // missing whatever its flag said.
        QVERIFY(!cari(pekerjaan("1", "0"), "prop_krj_kd", QStringLiteral("P30")));
        baru = cari(pekerjaan("0", "0"), "prop_krj_kd", QStringLiteral("P30"));
        QVERIFY(baru);
        QCOMPARE(daftar(*baru, "project_member").size(), std::size_t(0));
        // The 17 works of the seed plus P30; none of the three refused creates added a row.
        QCOMPARE(pekerjaan("", "0").size(), std::size_t(18));

        // A member of a group stays; once out of it, it goes.
        QCOMPARE(pesan(QStringLiteral("delete_item_pekerjaan"), "prop_krj_id=1"),
                 QStringLiteral("Item pekerjaan masih dipakai group pekerjaan."));
        QCOMPARE(pesan(QStringLiteral("delete_item_pekerjaan"), "prop_krj_id=" + id),
                 QStringLiteral("Item pekerjaan berhasil dihapus"));
        QCOMPARE(pesan(QStringLiteral("delete_item_pekerjaan"), "prop_krj_id=" + id),
                 QStringLiteral("Data tidak ditemukan"));
    }

    // prop_krj_id[0] "0" is a group without members.
    void simpanGrup()
    {
        QCOMPARE(pesan(QStringLiteral("create_group_pekerjaan"),
                       "prod_kd=PR09&prod_nm=&coa_id=&by_id=&prop_krj_id%5B0%5D=0"),
                 QStringLiteral("Group pekerjaan berhasil disimpan"));
        std::optional<bj::object> g = cari(grup(), "prod_kd", QStringLiteral("PR09"));
        QVERIFY(g);
        QCOMPARE(daftar(*g, "pekerjaan_member").size(), std::size_t(0));
        const QByteArray id = teks(*g, "prod_id").toUtf8();
        // Sends the members as 5 and then 3. The list must return "5,3", so the order sent is kept
        // and not sorted by id.
        QCOMPARE(
            pesan(QStringLiteral("update_group_pekerjaan"),
                  "prod_kd=PR09&prod_nm=Atap&coa_id=&by_id=&prop_krj_id%5B0%5D=5&prop_krj_id%5B1%5D=3&prod_id=" + id),
            QStringLiteral("Group pekerjaan berhasil diubah"));
        g = cari(grup(), "prod_kd", QStringLiteral("PR09"));
        QCOMPARE(kolom(daftar(*g, "pekerjaan_member"), "prop_krj_id"), QStringLiteral("5,3"));
        // Differs from the stored PR09 only in case, which is enough to be refused.
        QCOMPARE(pesan(QStringLiteral("create_group_pekerjaan"), "prod_kd=pr09&prop_krj_id%5B0%5D=0"),
                 QStringLiteral("Kode group sudah digunakan."));
        QCOMPARE(pesan(QStringLiteral("create_group_pekerjaan"), "prod_kd=PR10&prop_krj_id%5B0%5D=999"),
                 QStringLiteral("Item pekerjaan tidak ditemukan."));
        // The group still has its two members and can be deleted; only a work that is in a group
        // is held back.
        QCOMPARE(pesan(QStringLiteral("delete_group_pekerjaan"), "prod_id=" + id),
                 QStringLiteral("Group pekerjaan berhasil dihapus"));
        QVERIFY(!cari(grup(), "prod_kd", QStringLiteral("PR09")));
    }

    // Weights that do not read are refused whole and change nothing.
    void tolakBobot_data()
    {
        QTest::addColumn<QByteArray>("data");
        // Puts a valid first entry in front of the bad one: satu("7") gives a detail of the entry
        // for work 1 followed by a bare 7. If entries were stored while being read, that first one
        // would stay behind and tolakBobot() would find it.
        const auto satu = [](const char *entri) -> QByteArray {
            return QByteArray(R"([{"tp_id":501,"detail":[{"krj_id":1,"krj_tahapan":1,"krj_bbt":10,"krj_urutan":1},)") +
                   entri + "]}]";
        };
        QTest::newRow("bukan json") << QByteArray("[{");
        // Valid JSON with nothing in it is refused as well, not taken as a save without changes.
        QTest::newRow("kosong") << QByteArray("[]");
        QTest::newRow("tp_id huruf") << QByteArray(R"([{"tp_id":"x","detail":[]}])");
        // One more than the largest unsigned 64-bit number, so it fits no 64-bit integer and must
        // not be cut down to some other id.
        QTest::newRow("tp_id 2^64") << QByteArray(R"([{"tp_id":18446744073709551616,"detail":[]}])");
        QTest::newRow("tipe tak dikenal") << QByteArray(R"([{"tp_id":999,"detail":[]}])");
        QTest::newRow("bobot 101") << satu(R"({"krj_id":2,"krj_tahapan":1,"krj_bbt":101,"krj_urutan":2})");
        // A save takes the weight as a number only, although the list hands weights out as text.
        QTest::newRow("bobot teks") << satu(R"({"krj_id":2,"krj_tahapan":1,"krj_bbt":"5","krj_urutan":2})");
        // Still a finite double, so a test for infinity alone would let it through.
        QTest::newRow("bobot 1e308") << satu(R"({"krj_id":2,"krj_tahapan":1,"krj_bbt":1e308,"krj_urutan":2})");
        QTest::newRow("tahapan negatif") << satu(R"({"krj_id":2,"krj_tahapan":-1,"krj_bbt":5,"krj_urutan":2})");
        QTest::newRow("pekerjaan tak dikenal") << satu(R"({"krj_id":999,"krj_tahapan":1,"krj_bbt":5,"krj_urutan":2})");
        QTest::newRow("entri bukan peta") << satu("7");
    }
    void tolakBobot()
    {
        QFETCH(QByteArray, data);
        QCOMPARE(pesan(QStringLiteral("saveBobotPekerjaanType"), "data=" + QUrl::toPercentEncoding(data)),
                 QStringLiteral("Data bobot tidak valid."));
        // Type 501 had no weights to begin with, so a single stored entry shows up here.
        QCOMPARE(daftar(*cari(tipe("14"), "tp_id", QStringLiteral("501")), "detail").size(), std::size_t(0));
    }

    // What is saved is what the list gives back, the order numbers kept or made from the place.
    void simpanBobot()
    {
        // The weights add up to 100. Work 11 is no longer a unit work and is accepted all the
        // same.
        const QByteArray data =
            R"([{"tp_id":501,"detail":[{"krj_id":1,"krj_tahapan":1,"krj_bbt":40,"krj_urutan":0},)"
            R"({"krj_id":2,"krj_tahapan":2,"krj_bbt":35.5,"krj_urutan":7},{"krj_id":11,"krj_tahapan":3,"krj_bbt":24.5,"krj_urutan":0}]}])";
        QCOMPARE(pesan(QStringLiteral("saveBobotPekerjaanType"), "data=" + QUrl::toPercentEncoding(data)),
                 QStringLiteral("Bobot pekerjaan berhasil disimpan"));
        const bj::array detail = daftar(*cari(tipe("14"), "tp_id", QStringLiteral("501")), "detail");
        QCOMPARE(kolom(detail, "krj_id"), QStringLiteral("1,2,11"));
        QCOMPARE(kolom(detail, "krj_bbt"), QStringLiteral("40,35.5,24.5"));
        // An order number of 0 is replaced by the entry's place, counted from 1, and any other is
        // kept. The third entry therefore becomes 3, not 8, although the one before it has 7.
        QCOMPARE(kolom(detail, "krj_urutan"), QStringLiteral("1,7,3"));
        // The same type of another project shares its weights.
        QCOMPARE(daftar(*cari(tipe("20"), "tp_id", QStringLiteral("501")), "detail").size(), std::size_t(3));
    }
};

// No window system is needed, so this also runs on a machine without a display.
QTEST_GUILESS_MAIN(MasterPekerjaanSandboxTest)
#include "master_pekerjaan_test.moc"
