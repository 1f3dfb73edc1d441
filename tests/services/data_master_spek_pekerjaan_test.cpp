/*
 * Checks the page of work items against a test server: how stored rows turn into columns, details
 * and form fields, and which requests a load, a save or a delete sends. The rows are written as
 * single-quoted JSON and become records through rek(). A test picks a tab by its label, calls the
 * functions that tab carries, waits for the result with tunggu and compares the recorded request
 * with inline text or a fixture. init makes a new server and client for every run and cleanup
 * waits for the network before dropping them, so the recorded requests belong to that run alone.
 */
#include "services/data_master_spek_pekerjaan.h"

#include <QObject>

#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

#include "fixture_uji.h"
#include "json_uji.h"
#include "kavera_uji.h"
#include "master_form_uji.h"
#include "models/data_master.h"
#include "services/kavera_api.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::ok;
using lotwise::uji::tunggu;

namespace {

// Builds a record from single-quoted JSON, which spares the rows below escaped double quotes. The
// text must hold one object.
RekMaster rek(const QByteArray &teks)
{
    return RekMaster::dari(uji::objek(j(teks.constData())));
}

// The page is built once and kept for the whole run. tab() and kolom() hand out references into
// it, and these would dangle if each call made a page of its own.
const SpekMaster &halaman()
{
    static const SpekMaster spek = spekPekerjaan();
    return spek;
}

// Finds a tab by its exact label and returns a reference into the kept page. The label has to
// exist; the assert stops a debug build at a mistyped one.
const TabMaster &tab(const QString &label)
{
    const QList<TabMaster> &t = halaman().daftarTab;
    const auto it = std::find_if(t.begin(), t.end(), [&](const TabMaster &x) { return x.label == label; });
    Q_ASSERT(it != t.end());
    return *it;
}

// The same lookup for a column by its title. The reference is good for as long as the tab it was
// taken from.
const KolomMaster &kolom(const TabMaster &t, const QString &judul)
{
    const auto it =
        std::find_if(t.kolom.begin(), t.kolom.end(), [&](const KolomMaster &k) { return k.judul == judul; });
    Q_ASSERT(it != t.kolom.end());
    return *it;
}

// A type with the weights given as "id:stage:weight" pieces, beside unit works 1..3.
RekMaster tipeDengan(const QStringList &bobot, const QByteArray &items = "[{'prop_krj_id':'1'},{'prop_krj_id':'2'},"
                                                                         "{'prop_krj_id':'3'}]")
{
    QByteArray detail;
    for (const QString &b : bobot) {
        // Splitting at ':' leaves both decimal marks alone: "2:2:35,5" becomes work 2, stage 2,
        // weight "35,5". A piece needs all three parts, since p[0] to p[2] are read.
        const QStringList p = b.split(u':');
        // The comma goes in front of each entry but the first, so an empty list yields 'detail':[]
        // and the text stays valid JSON.
        detail += (detail.isEmpty() ? "" : ",") +
                  QStringLiteral("{'krj_id':'%1','krj_tahapan':'%2','krj_bbt':'%3'}").arg(p[0], p[1], p[2]).toUtf8();
    }
    return rek("{'tp_id':'201','tp_nm':'Tipe 36/72','detail':[" + detail + "],'_items':" + items + "}");
}

// The type of the save's fixture: works 1, 2 and 4 stored, 99 stored but no longer a unit
// work, 3 without an entry; entries and works that are no maps are skipped.
const QByteArray tipeSimpan =
    "{'tp_id':201,'tp_nm':'Tipe 36/72','detail':["
    "{'krj_id':'1','krj_tahapan':'1','krj_bbt':'40.00','krj_urutan':'1'},"
    "{'krj_id':'2','krj_tahapan':'2','krj_bbt':'7,8','krj_urutan':'2'},"
    "'bukan peta',"
    "{'krj_id':'99','krj_tahapan':'5','krj_bbt':'12.5','krj_urutan':'9'},"
    "{'krj_id':'4','krj_tahapan':'','krj_bbt':'0','krj_urutan':''}],"
    "'_items':[{'prop_krj_id':1,'prop_krj_kd':'P1','prop_krj_nm':'Galian'},"
    "{'prop_krj_id':'2','prop_krj_kd':'P2','prop_krj_nm':''},{'prop_krj_id':'3','prop_krj_nm':'Atap'},"
    "{'prop_krj_id':'4','prop_krj_kd':'P4','prop_krj_nm':'Cat'},5]}";

// The reply that lets a write succeed. init gives it to five write paths; the group delete gets it
// in its own test.
const char *const berhasil = "{'status':true,'message':'Data berhasil disimpan'}";
const QByteArray jalurBobot = "/api/Ctrl_263_jenis_pekerjaan/saveBobotPekerjaanType";

} // namespace

// A slot with a partner named _data runs once for each row of that partner, with its own server
// and client each time.
class DataMasterSpekPekerjaanTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    // Handed to each load, save and delete. cleanup releases it before the server it talks to.
    KlienMaster api;

private slots:
    // Qt Test calls this before each test function and, for the data-driven ones, before each row.
    // Counts such as kirim.size() == 1 rely on that fresh start.
    void init()
    {
        kavera = std::make_unique<uji::KaveraUji>();
        api = std::make_shared<KaveraApi>(uji::sesiKasir());
        // These five writes are answered by default. Reads are answered inside the tests, because
        // their content is what those tests are about.
        for (const char *jalur : {"create_item_pekerjaan", "update_item_pekerjaan", "create_group_pekerjaan",
                                  "update_group_pekerjaan", "saveBobotPekerjaanType"})
            kavera->server.jawab(QByteArray("/api/Ctrl_263_jenis_pekerjaan/") + jalur, ok(berhasil));
    }
    void cleanup()
    {
        // A request may still be running when a test function returns. Waiting first, then
        // dropping the client before the server, keeps it from meeting a server that is gone.
        QVERIFY(uji::tungguJaringanSepi());
        api.reset();
        kavera.reset();
    }

    void urutanTab()
    {
        QStringList label;
        for (const TabMaster &t : halaman().daftarTab)
            label << t.label;
        // The labels are compared as one list, so their order is checked along with their names.
        QCOMPARE(label, QStringList({QStringLiteral("Pekerjaan Unit"), QStringLiteral("Per Tipe Unit"),
                                     QStringLiteral("Pekerjaan Non-Unit"), QStringLiteral("Group Pekerjaan")}));
        QVERIFY(halaman().perProyek);
        // This tab needs a project and edits the weights of types that exist: a type can be
        // neither added nor deleted here.
        const TabMaster &tipe = tab(QStringLiteral("Per Tipe Unit"));
        QVERIFY(tipe.butuhProyek);
        QVERIFY(!tipe.form.bolehTambah);
        QVERIFY(!tipe.hapus);
        // Comparing the results of two calls checks that the page comes back as the same kept
        // object and is not built anew for each call.
        QCOMPARE(spekMaster(Hal::pekerjaan), spekMaster(Hal::pekerjaan));
        QCOMPARE(spekMaster(Hal::pekerjaan)->judul, QStringLiteral("Item Pekerjaan"));
    }

    void persen_data()
    {
        // Percent text has a decimal comma, at most three decimals and no padding zeros: 33.3333
        // gives "33,333", 7.8 gives "7,8" and 100 gives "100".
        QTest::addColumn<double>("nilai");
        QTest::addColumn<QString>("teks");
        QTest::newRow("100") << 100.0 << "100";
        QTest::newRow("7,8") << 7.8 << "7,8";
        QTest::newRow("33,333") << 33.3333 << "33,333";
        QTest::newRow("0,01") << 0.01 << "0,01";
        QTest::newRow("99,995") << 99.995 << "99,995";
        // A thousands mark would give "1.234,5", a form that the weight reader tested below takes
        // for 0.
        QTest::newRow("tanpa pemisah ribuan") << 1234.5 << "1234,5";
        // At three decimals -0.0001 rounds to zero, and the minus sign has to go with it, or the
        // text would be "-0".
        QTest::newRow("nol negatif") << -0.0001 << "0";
    }
    void persen()
    {
        QFETCH(double, nilai);
        QFETCH(QString, teks);
        QCOMPARE(_persen(nilai), teks);
    }

    // Stored weights: "," or "." as the decimal mark; what is no number counts 0; a weight far
    // out of range is held at 10^15, so a sum of such weights stays a number.
    void angkaBobot_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<double>("nilai");
        // Blanks around the number are ignored.
        QTest::newRow("koma") << " 7,8 " << 7.8;
        QTest::newRow("titik") << "40.00" << 40.0;
        QTest::newRow("huruf") << "x" << 0.0;
        // With both marks present the text is no number. It gives 0 rather than a guess at 1.234
        // or 1234.5.
        QTest::newRow("ribuan") << "1.234,5" << 0.0;
        QTest::newRow("kosong") << "" << 0.0;
        // Qt's own conversion from text to double accepts "inf" and "nan", so they have to be
        // turned down on purpose. Let through, one such entry would spoil the total of its type.
        QTest::newRow("inf") << "inf" << 0.0;
        QTest::newRow("nan") << "nan" << 0.0;
        // Two weights of 1e308 add up to more than a double can hold and would give infinity. Held
        // at 1e15 each, they add up to 2e15.
        QTest::newRow("1e308") << "1e308" << 1e15;
        QTest::newRow("-1e308") << "-1e308" << -1e15;
    }
    void angkaBobot()
    {
        QFETCH(QString, teks);
        QFETCH(double, nilai);
        // QCOMPARE on doubles allows a tiny relative difference, which leaves no room around zero:
        // the rows that expect 0 need exactly 0.
        QCOMPARE(_angkaBobot(teks), nilai);
    }

    void status_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("status");
        // Totals 0.005 away from 100 on either side still count as complete, while 99.98 further
        // down does not. The tolerance therefore lies between 0.005 and 0.02.
        QTest::newRow("99,995") << 99.995 << "lengkap";
        QTest::newRow("100,005") << 100.005 << "lengkap";
        QTest::newRow("100") << 100.0 << "lengkap";
        QTest::newRow("105") << 105.0 << "lebih 5%";
        // As a double, 100 - 92.2 is about 7.799999999999997, so the difference has to be rounded
        // before it can read "7,8".
        QTest::newRow("92,2") << 92.2 << "kurang 7,8%";
        QTest::newRow("99,98") << 99.98 << "kurang 0,02%";
        // A type without any weight is short by the full 100%; its status is not left blank.
        QTest::newRow("0") << 0.0 << "kurang 100%";
    }
    void status()
    {
        QFETCH(double, total);
        QFETCH(QString, status);
        QCOMPARE(statusBobot(total), status);
    }

    // The columns of a type from its stored weights.
    void kolomTipe_data()
    {
        QTest::addColumn<QStringList>("bobot");
        QTest::addColumn<QString>("berbobot");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("status");
        // 40 + 35.5 + 24.5 = 100, with a weight on each of the three unit works.
        QTest::newRow("lengkap") << QStringList{"1:1:40", "2:2:35,5", "3:3:24,5"} << "3 dari 3"
                                 << "100%"
                                 << "lengkap";
        QTest::newRow("lebih") << QStringList{"1:1:60", "2:2:45"} << "2 dari 3"
                               << "105%"
                               << "lebih 5%";
        // 40 + 52.2 = 92.2, which leaves 7.8 to reach 100. Work 3 has no entry and still counts in
        // the "dari 3".
        QTest::newRow("kurang") << QStringList{"1:1:40", "2:2:52,2"} << "2 dari 3"
                                << "92,2%"
                                << "kurang 7,8%";
        // The total keeps its three decimals and is not rounded up to 100, although the status
        // already takes it as complete.
        QTest::newRow("99,995") << QStringList{"1:1:99.995"} << "1 dari 3"
                                << "99,995%"
                                << "lengkap";
        // Works 1 and 2 do have entries, but an entry with weight 0 does not count as weighted.
        QTest::newRow("semua nol") << QStringList{"1:1:0", "2:2:0"} << "0 dari 3"
                                   << "0%"
                                   << "kurang 100%";
        // A work the project no longer has keeps counting.
        QTest::newRow("bekas pekerjaan unit") << QStringList{"1:1:7,8", "2:2:40.00", "3:3:0", "99:4:52,2"} << "3 dari 3"
                                              << "100%"
                                              << "lengkap";
        // Each weight is held at 10^15, so the total is 2 * 10^15 and the excess is that less 100.
        // Both are written out in full, without an exponent.
        QTest::newRow("bobot raksasa") << QStringList{"1:1:1e308", "2:2:1e308"} << "2 dari 3"
                                       << "2000000000000000%"
                                       << "lebih 1999999999999900%";
    }
    // The weighted column sets the entries that have a weight against the works in '_items'. In
    // the row with former work 99, the entries 1, 2 and 99 have one while work 3 has 0, which
    // gives "3 dari 3", and the total is 7.8 + 40 + 52.2 = 100.
    void kolomTipe()
    {
        QFETCH(QStringList, bobot);
        QFETCH(QString, berbobot);
        QFETCH(QString, total);
        QFETCH(QString, status);
        const TabMaster &t = tab(QStringLiteral("Per Tipe Unit"));
        const RekMaster r = tipeDengan(bobot);
        QCOMPARE(kolom(t, QStringLiteral("Pekerjaan Berbobot")).nilai(r), berbobot);
        QCOMPARE(kolom(t, QStringLiteral("Total Bobot")).nilai(r), total);
        QCOMPARE(kolom(t, QStringLiteral("Total Bobot")).nilaiKedua(r), status);
        // The row's subtitle repeats the column's total, so the two must agree to the last digit.
        QCOMPARE(t.subjudulBaris(r), QString(u"Total bobot " + total));
        // Rows are sorted by this number, and an infinite or NaN key would break the ordering. The
        // row with giant weights is the one that puts it to the test.
        QVERIFY(std::isfinite(std::get<double>(kolom(t, QStringLiteral("Total Bobot")).nilaiUrut(r))));
        // The status is part of the search text, so typing "kurang" can find the types that are
        // short.
        QVERIFY(t.teksCari(r).contains(status));
    }

    // The detail lists every entry by stage, a former unit work by its id.
    void rincianTipe()
    {
        const TabMaster &t = tab(QStringLiteral("Per Tipe Unit"));
        const QList<std::pair<QString, QString>> isi = t.rincianDaftar->isi(rek(tipeSimpan));
        // Work 4 is stored last but leads the list, because its empty stage reads as 0. Work 2 has
        // no name and shows its code alone, work 99 is not among the unit works and shows its id,
        // and the element that is no map adds no line.
        const QList<std::pair<QString, QString>> harap{
            {QStringLiteral("P4 · Cat"), QStringLiteral("Tahapan 0 · bobot 0%")},
            {QStringLiteral("P1 · Galian"), QStringLiteral("Tahapan 1 · bobot 40%")},
            {QStringLiteral("P2"), QStringLiteral("Tahapan 2 · bobot 7,8%")},
            {QStringLiteral("Pekerjaan #99"), QStringLiteral("Tahapan 5 · bobot 12,5%")}};
        QCOMPARE(isi, harap);
    }

    // One section per unit work with its stage and weight; a stored weight of 0 is an empty
    // field, "." shows as ",".
    void isianForm()
    {
        // Each unit work gives two fields, t_ and b_ followed by its id, for stage and weight. The
        // save finds the input again under these keys.
        const QList<IsianMaster> isian = isianBobot(rek(tipeSimpan));
        QStringList kunci;
        QStringList awal;
        QStringList bagian;
        for (const IsianMaster &i : isian) {
            kunci << i.kunci;
            // The first value is asked for with an empty record and still comes out right, so it
            // was fixed when the fields were made and is not read from the record passed in.
            awal << i.nilaiAwal(RekMaster());
            // The section heading sits on the stage field; the weight field that follows has none,
            // shown here as "-".
            bagian << i.bagian.value_or(QStringLiteral("-"));
            QCOMPARE(i.jenis, JenisIsian::teks);
        }
        QCOMPARE(kunci, QStringList({"t_1", "b_1", "t_2", "b_2", "t_3", "b_3", "t_4", "b_4"}));
        // "40.00" becomes "40,00" and keeps its zeros: the stored text is shown with its mark
        // swapped, not formatted anew. Work 3 has no entry and work 4 has weight 0 and no stage,
        // so their fields start empty. Former work 99 gets no fields.
        QCOMPARE(awal, QStringList({"1", "40,00", "2", "7,8", "", "", "", ""}));
        QCOMPARE(bagian, QStringList({"P1 · Galian", "-", "P2", "-", "Atap", "-", "P4 · Cat", "-"}));
        // The fields follow '_items', not the stored entries: a record with an entry but no works
        // has an empty form.
        QVERIFY(isianBobot(rek("{'tp_id':'1','detail':[{'krj_id':'1','krj_bbt':'5'}]}")).isEmpty());
        // '1' as text and 1 as a number are the same id and give one pair of fields. Two pairs
        // would share their keys.
        QCOMPARE(isianBobot(rek("{'_items':[{'prop_krj_id':'1'},{'prop_krj_id':1}]}")).size(), 2);
    }

    // A save sends every unit work that has an entry or input, and the entries of former unit
    // works unchanged.
    void simpanBobot()
    {
        // Work 1 gets a new weight, work 2 is cleared, work 3 stays empty and work 4 gets its
        // first stage and weight. Work 2 still goes out because it has an entry; work 3 has
        // neither entry nor input and stays out.
        const NilaiForm n = uji::nilaiForm(QStringLiteral("t_1=1;b_1=10,0;t_2=;b_2=;t_3=;b_3=;t_4=3;b_4=7,8"));
        const BookingResult hasil =
            tunggu(tab(QStringLiteral("Per Tipe Unit")).form.simpan(api, rek(tipeSimpan), n, QStringLiteral("14")));
        QVERIFY2(hasil.ok, qPrintable(hasil.pesan));
        const QList<uji::PermintaanTercatat> kirim = kavera->ke(jalurBobot);
        // All weights of the type travel in one request, not one request for each work.
        QCOMPARE(kirim.size(), 1);
        uji::bandingkan(uji::medanKirim(kirim.first()), uji::bacaFixture(QStringLiteral("master_bobot_tipe.txt")));
    }

    // Refusals before anything goes out: a stage is digits only, a weight a plain number from
    // 0 to 100, ids whole numbers within 64 bits.
    void tolakBobot_data()
    {
        QTest::addColumn<QByteArray>("tipe");
        QTest::addColumn<QString>("isian");
        QTest::addColumn<QString>("pesan"); // "" when it is sent

        // The smallest type that can be saved: one unit work without a stored entry.
        const QByteArray satu = "{'tp_id':'7','detail':[],'_items':[{'prop_krj_id':'1'}]}";
        // The refusal quotes stage and weight just as they were typed, in that order, so the rows
        // below append both in quotes.
        const QString tolak = QStringLiteral("Tahapan/bobot pekerjaan tidak valid: ");
        QTest::newRow("tahapan 2.5") << satu << "t_1=2.5;b_1=5" << tolak + "\"2.5\" / \"5\".";
        QTest::newRow("tahapan 2,5") << satu << "t_1=2,5;b_1=5" << tolak + "\"2,5\" / \"5\".";
        QTest::newRow("tahapan negatif") << satu << "t_1=-1;b_1=5" << tolak + "\"-1\" / \"5\".";
        // 9223372036854775808 is 2^63, the first value past a signed 64-bit number. The next row
        // has the last value that fits, and it is sent.
        QTest::newRow("tahapan di atas 2^63")
            << satu << "t_1=9223372036854775808;b_1=5" << tolak + "\"9223372036854775808\" / \"5\".";
        QTest::newRow("tahapan 2^63-1") << satu << "t_1=9223372036854775807;b_1=5"
                                        << "";
        // The stage is empty here, yet the weight is what gets refused: the row with weight 100
        // below is sent without any stage.
        QTest::newRow("bobot 1.234,5") << satu << "t_1=;b_1=1.234,5" << tolak + "\"\" / \"1.234,5\".";
        // The form has no t_1 at all here, and the message shows it like an empty field.
        QTest::newRow("bobot negatif") << satu << "b_1=-1" << tolak + "\"\" / \"-1\".";
        QTest::newRow("bobot di atas 100") << satu << "b_1=100,01" << tolak + "\"\" / \"100,01\".";
        QTest::newRow("bobot 1e308") << satu << "b_1=1e308" << tolak + "\"\" / \"1e308\".";
        // The upper bound itself is allowed; 100,01 above is the first step past it.
        QTest::newRow("bobot 100") << satu << "b_1=100"
                                   << "";
        const QString id = QStringLiteral("Id tipe atau pekerjaan tidak valid: ");
        QTest::newRow("tp_id 2^63") << QByteArray("{'tp_id':'9223372036854775808','_items':[{'prop_krj_id':'1'}]}")
                                    << "b_1=5" << id + "\"9223372036854775808\".";
        // As a JSON number this id is a double, and the message shows the text Qt makes of it,
        // "1e+308".
        QTest::newRow("tp_id 1e308") << QByteArray("{'tp_id':1e308,'_items':[{'prop_krj_id':'1'}]}") << "b_1=5"
                                     << id + "\"1e+308\".";
        // The largest signed 64-bit id, given as a JSON number, must pass. Read through a double
        // it would round up to 2^63 and be refused.
        QTest::newRow("tp_id angka 2^63-1")
            << QByteArray("{'tp_id':9223372036854775807,'_items':[{'prop_krj_id':'1'}]}") << "b_1=5"
            << "";
        QTest::newRow("krj_id 2^64") << QByteArray("{'tp_id':'7','_items':[{'prop_krj_id':'18446744073709551616'}]}")
                                     << "b_18446744073709551616=5" << id + "\"18446744073709551616\".";
        // The entry belongs to a former unit work, so no field of the form shows it. Its id is
        // checked all the same, since such entries are sent along with the rest.
        QTest::newRow("krj_id tersimpan di atas 2^63")
            << QByteArray("{'tp_id':'7','detail':[{'krj_id':'9223372036854775808','krj_bbt':'5'}],'_items':[]}") << ""
            << id + "\"9223372036854775808\".";
    }
    void tolakBobot()
    {
        QFETCH(QByteArray, tipe);
        QFETCH(QString, isian);
        QFETCH(QString, pesan);
        // No project is passed, and the rows without a message are still sent: this save does not
        // depend on one.
        const BookingResult hasil = tunggu(
            tab(QStringLiteral("Per Tipe Unit")).form.simpan(api, rek(tipe), uji::nilaiForm(isian), std::nullopt));
        // An empty expected message stands for success, so one column decides the result, the text
        // and the number of requests.
        QCOMPARE(hasil.ok, pesan.isEmpty());
        if (!pesan.isEmpty())
            QCOMPARE(hasil.pesan, pesan);
        // The save has ended: a refusal made no request.
        QCOMPARE(kavera->ke(jalurBobot).size(), pesan.isEmpty() ? 1 : 0);
    }

    void tipeIdBilangan()
    {
        // kirimBobot returns either the body to send or the text of a refusal. Calling it directly
        // shows the id as a number, before it is written into a request.
        const std::variant<KirimBobot, QString> k =
            kirimBobot(rek("{'tp_id':9223372036854775807,'_items':[{'prop_krj_id':'1'}]}"), uji::nilaiForm("b_1=5"));
        QCOMPARE(std::get<KirimBobot>(k).tipeId, Q_INT64_C(9223372036854775807));
    }

    // The types of the project, then its unit works, in that order; each listed type carries
    // the works. A type without an id is not listed; one whose id came as a number is.
    void muatTipe()
    {
        // Four elements come back and two are kept: the one with an empty id and the one that is
        // no map are dropped.
        kavera->server.jawab("/api/Ctrl_263_jenis_pekerjaan/get_pekerjaan_by_tipe",
                             ok("{'status':true,'list_data':[{'tp_id':201,'tp_nm':'Tipe 36/72','detail':[]},"
                                "{'tp_id':'','tp_nm':'Tanpa id'},'bukan peta',{'tp_id':'202','tp_nm':'Tipe 45'}]}"));
        kavera->server.jawab("/api/Ctrl_263_jenis_pekerjaan/get_items_pekerjaan",
                             ok("{'status':true,'items_pekerjaan':[{'prop_krj_id':'1'},{'prop_krj_id':'2'}]}"));
        const QList<RekMaster> tipe =
            tunggu(tab(QStringLiteral("Per Tipe Unit")).muatDaftar(api, QStringLiteral("14")));
        QCOMPARE(tipe.size(), 2);
        // The id came as the number 201 and reads as the text "201", the same as one sent as text.
        QCOMPARE(tipe[0].s("tp_id"), QStringLiteral("201"));
        // The second type is checked, which shows that the works are attached beyond the first
        // one.
        QCOMPARE(tipe[1].l("_items").size(), 2);
        const QList<uji::PermintaanTercatat> semua = kavera->server.permintaan();
        QCOMPARE(semua.size(), 2);
        QCOMPARE(semua[0].path, QByteArray("/api/Ctrl_263_jenis_pekerjaan/get_pekerjaan_by_tipe"));
        QCOMPARE(uji::teksMedan(semua[0]), QStringLiteral("prj_id=14"));
        // The text compares the order of the fields too. Here prj_id comes before
        // is_pekerjaan_unit, while the load of the unit tab below has them the other way round.
        QCOMPARE(uji::teksMedan(semua[1]), QStringLiteral("prop_krj_id=|prj_id=14|is_pekerjaan_unit=1"));
    }

    void muatPekerjaan_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("proyek"); // "-" for none
        QTest::addColumn<QString>("dikirim");
        QTest::newRow("unit TSN") << "Pekerjaan Unit"
                                  << "14"
                                  << "prop_krj_id=|is_pekerjaan_unit=1|prj_id=14";
        // Without a project the request still carries the field, as prj_id=0.
        QTest::newRow("non-unit tanpa proyek") << "Pekerjaan Non-Unit"
                                               << "-"
                                               << "prop_krj_id=|is_pekerjaan_unit=0|prj_id=0";
        // Groups do not depend on the project: 14 is passed in and does not appear in the request.
        QTest::newRow("grup") << "Group Pekerjaan"
                              << "14"
                              << "prod_id=|prop_krj_id=";
    }
    void muatPekerjaan()
    {
        QFETCH(QString, tab);
        QFETCH(QString, proyek);
        QFETCH(QString, dikirim);
        // Both lists are answered for each row, and the check for a single request shows that a
        // tab reads just its own.
        kavera->server.jawab("/api/Ctrl_263_jenis_pekerjaan/get_items_pekerjaan",
                             ok("{'status':true,'items_pekerjaan':[{'prop_krj_id':'1'}]}"));
        kavera->server.jawab("/api/Ctrl_263_jenis_pekerjaan/get_groups_pekerjaan",
                             ok("{'status':true,'groups_pekerjaan':[{'prod_id':'1'}]}"));
        const std::optional<QString> p = proyek == u"-" ? std::nullopt : std::optional<QString>(proyek);
        // The fetched column is named tab as well and hides the helper, hence the leading "::".
        QCOMPARE(tunggu(::tab(tab).muatDaftar(api, p)).size(), 1);
        QCOMPARE(kavera->server.permintaan().size(), 1);
        QCOMPARE(uji::teksMedan(kavera->server.permintaan().first()), dikirim);
    }

    // A work in three projects (one entry no map, one without a name): "3 proyek", the first
    // two in title case; the detail has all three.
    void kolomPekerjaan()
    {
        const TabMaster &t = tab(QStringLiteral("Pekerjaan Unit"));
        const RekMaster r = rek("{'prop_krj_kd':'P1','prop_krj_nm':'Galian','project_member':["
                                "{'prj_id':'14','prj_nm':'TAMAN SENTOSA'},7,{'prj_id':'9','prj_nm':''},"
                                "{'prj_id':'11','prj_nm':'griya asri residence'},{'prj_id':'17','prj_nm':'Bukit'}]}");
        QCOMPARE(kolom(t, QStringLiteral("Proyek")).nilai(r), QStringLiteral("3 proyek"));
        QCOMPARE(kolom(t, QStringLiteral("Proyek")).nilaiKedua(r),
                 QStringLiteral("Taman Sentosa, Griya Asri Residence"));
        QCOMPARE(t.rincianDaftar->isi(r).size(), 3);
        QCOMPARE(kolom(t, QStringLiteral("Proyek")).nilai(rek("{'project_member':'bukan daftar'}")), QString());
        // The nameless project 9 is not counted above but stays in the form's value; left out, it
        // would be lost when the work is saved. The field is found by position, so a new field in
        // front of it moves the index.
        QCOMPARE(t.form.isian[2].nilaiAwal(r), QStringLiteral("14,9,11,17"));
    }

    // A group without a name shows and deletes under its code; a member without a name is not
    // counted but stays chosen.
    void grup()
    {
        const TabMaster &t = tab(QStringLiteral("Group Pekerjaan"));
        const RekMaster r = rek("{'prod_id':'5','prod_kd':'PR19','prod_nm':'','pekerjaan_member':["
                                "{'prop_krj_id':'1','prop_krj_kd':'P1','prop_krj_nm':'Galian'},"
                                "{'prop_krj_id':'2','prop_krj_kd':'P2','prop_krj_nm':''}]}");
        // The name is empty, so the title falls back to the code.
        QCOMPARE(t.judulBaris(r), QStringLiteral("PR19"));
        QCOMPARE(kolom(t, QStringLiteral("Anggota")).nilai(r), QStringLiteral("1 pekerjaan"));
        QCOMPARE(kolom(t, QStringLiteral("Anggota")).nilaiKedua(r), QStringLiteral("P1 · Galian"));
        // Member 2 has no name, yet it stays ticked so that saving the form does not drop it from
        // the group.
        QCOMPARE(t.form.isian[2].nilaiAwal(r), QStringLiteral("1,2"));
        kavera->server.jawab("/api/Ctrl_263_jenis_pekerjaan/delete_group_pekerjaan", ok(berhasil));
        QVERIFY(tunggu(t.hapus(api, r)).ok);
        QCOMPARE(uji::teksMedan(kavera->terakhirKe("/api/Ctrl_263_jenis_pekerjaan/delete_group_pekerjaan")),
                 QStringLiteral("prod_id=5"));
    }

    // The work's body: a new work with no project goes with the page's project; an edit
    // echoes the account and cost item as received and sends the tab's flag.
    void simpanPekerjaan_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QByteArray>("diubah");
        QTest::addColumn<QString>("isian");
        QTest::addColumn<QString>("proyek");
        QTest::addColumn<QString>("jalur");
        QTest::addColumn<QString>("fixture"); // or the fields inline, "k=v|k=v"
        // The form's project list is empty, so the page's project 14 steps in.
        QTest::newRow("tambah tanpa proyek di TSN")
            << "Pekerjaan Unit" << QByteArray() << "prop_krj_kd=P29;prop_krj_nm=Pasang Keramik Lantai;proyek="
            << "14"
            << "create_item_pekerjaan"
            << "master_pekerjaan_baru.txt";
        // The stored flag is '1' but the tab is the non-unit one, and the account begins with a
        // blank: the two details in which sending back and replacing differ.
        QTest::newRow("ubah non-unit dua proyek")
            << "Pekerjaan Non-Unit"
            << QByteArray("{'prop_krj_id':7,'is_pekerjaan_unit':'1','coa_id':' 5101','by_id':33}")
            << "prop_krj_kd=P07;prop_krj_nm=Pagar Keliling;proyek=3,5"
            << "14"
            << "update_item_pekerjaan"
            << "master_pekerjaan_ubah.txt";
        // Chosen projects go out in their order as prj_id[0] and prj_id[1]. The page's 14 is not
        // added to them.
        QTest::newRow("tambah dua proyek")
            << "Pekerjaan Unit" << QByteArray() << "prop_krj_kd=P2;prop_krj_nm=Atap;proyek=3,5"
            << "14"
            << "create_item_pekerjaan"
            << "prop_krj_kd=P2|prop_krj_nm=Atap|coa_id=|by_id=|is_pekerjaan_unit=1|prj_id[0]=3|prj_id[1]=5";
        // With no project in the form or on the page, prj_id is left out altogether instead of
        // going out as 0.
        QTest::newRow("tambah tanpa proyek di mana pun")
            << "Pekerjaan Unit" << QByteArray() << "prop_krj_kd=P2;prop_krj_nm=Atap;proyek="
            << ""
            << "create_item_pekerjaan"
            << "prop_krj_kd=P2|prop_krj_nm=Atap|coa_id=|by_id=|is_pekerjaan_unit=1";
        // An edit does not fall back to the page's project. If it did, taking away the last
        // project would put 14 back.
        QTest::newRow("ubah semua proyek dilepas")
            << "Pekerjaan Unit" << QByteArray("{'prop_krj_id':'7'}") << "prop_krj_kd=P2;prop_krj_nm=Atap;proyek="
            << "14"
            << "update_item_pekerjaan"
            << "prop_krj_id=7|prop_krj_kd=P2|prop_krj_nm=Atap|coa_id=|by_id=|is_pekerjaan_unit=1";
        // An empty group still sends one member with id 0, unlike an empty list of projects, which
        // sends no field.
        QTest::newRow("grup tanpa anggota") << "Group Pekerjaan" << QByteArray() << "prod_kd=PR19;prod_nm=;anggota="
                                            << "14"
                                            << "create_group_pekerjaan"
                                            << "prod_kd=PR19|prod_nm=|coa_id=|by_id=|prop_krj_id[0]=0";
        // The members keep the order 2, 1 in which they were chosen. The group's id goes last
        // here, while the edit of a work puts its id first.
        QTest::newRow("grup ubah dua anggota")
            << "Group Pekerjaan" << QByteArray("{'prod_id':5,'coa_id':'12','by_id':'0'}")
            << "prod_kd=PR19;prod_nm=Atap;anggota=2,1"
            << "14"
            << "update_group_pekerjaan"
            << "prod_kd=PR19|prod_nm=Atap|coa_id=12|by_id=0|prop_krj_id[0]=2|prop_krj_id[1]=1|prod_id=5";
    }
    void simpanPekerjaan()
    {
        QFETCH(QString, tab);
        QFETCH(QByteArray, diubah);
        QFETCH(QString, isian);
        QFETCH(QString, proyek);
        QFETCH(QString, jalur);
        QFETCH(QString, fixture);
        // An empty record stands for an add, which the save sees as no record at all.
        const std::optional<RekMaster> r = diubah.isEmpty() ? std::nullopt : std::optional<RekMaster>(rek(diubah));
        const std::optional<QString> p = proyek.isEmpty() ? std::nullopt : std::optional<QString>(proyek);
        const BookingResult hasil = tunggu(::tab(tab).form.simpan(api, r, uji::nilaiForm(isian), p));
        QVERIFY2(hasil.ok, qPrintable(hasil.pesan));
        const QList<uji::PermintaanTercatat> kirim =
            kavera->ke(QByteArray("/api/Ctrl_263_jenis_pekerjaan/") + jalur.toUtf8());
        QCOMPARE(kirim.size(), 1);
        // A name ending in .txt is a fixture; anything else is the expected fields themselves.
        if (fixture.endsWith(u".txt"))
            uji::bandingkan(uji::medanKirim(kirim.first()), uji::bacaFixture(fixture));
        else
            QCOMPARE(uji::teksMedan(kirim.first()), fixture);
    }

    // The member options: every work, unsorted, by "code · name".
    void pilihanAnggota()
    {
        kavera->server.jawab("/api/Ctrl_263_jenis_pekerjaan/get_items_pekerjaan",
                             ok("{'status':true,'items_pekerjaan':[{'prop_krj_id':'9','prop_krj_kd':'P9',"
                                "'prop_krj_nm':'Atap'},{'prop_krj_id':'','prop_krj_nm':'Tanpa id'},"
                                "{'prop_krj_id':2,'prop_krj_nm':'Galian'}]}"));
        const QList<PilihanMaster> p = tunggu(tab(QStringLiteral("Group Pekerjaan")).form.isian[2].muatPilihan(api));
        // 9 stays in front of 2 as received. The work without an id is dropped, as it could not be
        // chosen, and the one without a code shows its name alone.
        QCOMPARE(p, QList<PilihanMaster>({{QStringLiteral("9"), QStringLiteral("P9 · Atap")},
                                          {QStringLiteral("2"), QStringLiteral("Galian")}}));
        // An empty flag asks for unit and non-unit works together, and prj_id=0 goes out because a
        // list of options has no project to pass.
        QCOMPARE(uji::teksMedan(kavera->server.permintaan().first()),
                 QStringLiteral("prop_krj_id=|is_pekerjaan_unit=|prj_id=0"));
    }
};

// Supplies main() with an event loop but no windows, which is enough for the network calls. The
// .moc include below is needed because the class with Q_OBJECT is declared in a .cpp.
QTEST_GUILESS_MAIN(DataMasterSpekPekerjaanTest)
#include "data_master_spek_pekerjaan_test.moc"
