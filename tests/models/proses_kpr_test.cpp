/*
 * Builds KPR files, single steps and AkadUnit records from small JSON texts and checks what they
 * derive from them, then checks the form bodies they write for a save. A text goes through objek,
 * or through barisData for a stored fixture, into a Baris that the record under test wraps.
 * berkasPola writes a whole file from a few letters, so a table row can state which steps are
 * done, late or rejected and what progress and state must follow. Bodies are compared with a
 * fixture or with literal JSON, where key order, nulls and quoting count too. The slots share no
 * state and each builds its own records, so they can run in any order.
 */
#include "models/proses_kpr.h"
#include "models/update_kpr.h"

#include "fixture_uji.h"
#include "json_uji.h"
#include "utils/json.h"

#include <QFile>
#include <QTest>

using namespace lotwise;
using lotwise::uji::bacaData;
using lotwise::uji::bacaFixture;
using lotwise::uji::bandingkan;
using lotwise::uji::objek;

namespace bj = boost::json;

namespace {

// Stops the whole run on an unreadable fixture instead of failing one test: QVERIFY returns
// without a value, so it cannot be used in a helper that returns one, and reading the empty
// optional below would be undefined.
Baris barisData(const QString &nama)
{
    const QByteArray b = bacaData(nama);
    std::optional<bj::object> o = json::uraiObjek(json::sv(b));
    if (!o)
        qFatal("fixture %s is no object", qPrintable(nama));
    // The object is moved out of the optional, so `o` must not be read after this.
    return Baris::dari(std::move(*o));
}

// The texts quote their strings with ' in place of ", which keeps the C++ literals free of
// escapes.
ProsesKpr berkas(const QByteArray &teks)
{
    return ProsesKpr(Baris::dari(objek(teks)));
}

// A file of counted steps "11", "12", … whose done-ness follows the letters of `pola`: "s" done,
// "b" not done, "t" not done and late, "x" done and rejected.
QByteArray berkasPola(const QByteArray &pola, const QByteArray &tambahan = QByteArray())
{
    QByteArray items;
    for (qsizetype k = 0; k < pola.size(); ++k) {
        const char c = pola[k];
        // Ids start at 11 to stay clear of the single-digit ids, several of which (5, 6, 7, 9) get
        // special treatment in these tests. "sbs" makes steps 11, 12 and 13, and since pkp_urut
        // repeats the number, the step order is the letter order.
        const QByteArray n = QByteArray::number(k + 11);
        if (!items.isEmpty())
            items += ',';
        // Rejection is pkp_hsl 2 and is set apart from done-ness: "x" gets pkp_stat 1 with pkp_hsl
        // 2, every other letter pkp_hsl 3. "t" differs from "b" in is_telat alone.
        items += "{'pkp_id':'" + n + "','pkp_nm':'Tahap " + n + "','pkp_urut':'" + n + "','pkp_stat':'" +
                 ((c == 's' || c == 'x') ? "1" : "0") + "','is_telat':'" + (c == 't' ? "1" : "0") + "','pkp_hsl':'" +
                 (c == 'x' ? "2" : "3") + "'}";
    }
    // `tambahan` is the bare text of further entries without a leading comma; the comma is added
    // here, and left out when the pattern is empty, as JSON allows none at the start of an array.
    if (!tambahan.isEmpty())
        items += (items.isEmpty() ? "" : ",") + tambahan;
    return "{'arkon_id':'77','book_id':'812','items':[" + items + "]}";
}

// Turns a missing step into "-", so that the tables can hold the expected step as plain text.
QString idAtau(const std::optional<TahapKpr> &t)
{
    return t ? t->id() : QStringLiteral("-");
}

// Keeps the order of the list, so a comparison checks the sorting as well as which steps are
// there.
QStringList ids(const QList<TahapKpr> &daftar)
{
    QStringList hasil;
    for (const TahapKpr &t : daftar)
        hasil << t.id();
    return hasil;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class ProsesKprTest : public QObject {
    Q_OBJECT

private slots:
    // Progress, last and next step and state of a file, from its steps.
    void turunan_data()
    {
        // Names and types of the columns must match the QFETCH lines in turunan(), which look them
        // up by name at run time.
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("persen");
        QTest::addColumn<QString>("terakhir");
        QTest::addColumn<QString>("berikut");
        QTest::addColumn<StatusKpr>("status");
        QTest::addColumn<bool>("tanpaTahap");
        QTest::newRow("tanpa items") << QByteArray("{'arkon_id':'1'}") << "0%"
                                     << "-"
                                     << "-" << StatusKpr::belum << true;
        QTest::newRow("items null") << QByteArray("{'items':null}") << "0%"
                                    << "-"
                                    << "-" << StatusKpr::belum << true;
        // None of these entries is a step: an empty id, id "0", a blank name, no id, and two
        // values that are no objects. Two of them carry pkp_stat 1, so counting them would show up
        // as progress.
        QTest::newRow("tanpa id atau nama")
            << QByteArray("{'items':[{'pkp_id':'','pkp_nm':'A','pkp_stat':'1'},{'pkp_id':'0','pkp_nm':'B'},"
                          "{'pkp_id':'3','pkp_nm':' ','pkp_stat':'1'},{'pkp_nm':'C'},7,null]}")
            << "0%"
            << "-"
            << "-" << StatusKpr::belum << true;
        // Steps 5 and 6 and the expiry marker 9 take no part in progress. Two of the three are
        // done, and the file still counts as one without steps.
        QTest::newRow("hanya tersembunyi dan penanda")
            << QByteArray("{'items':[{'pkp_id':'5','pkp_nm':'A','pkp_stat':'1'},{'pkp_id':'6','pkp_nm':'B'},"
                          "{'pkp_id':'9','pkp_nm':'SP3K Expired','pkp_stat':'1'}]}")
            << "0%"
            << "-"
            << "-" << StatusKpr::belum << true;
        // 3 / 7 is 42.86 %, shown rounded as 43%.
        QTest::newRow("3 dari 7") << berkasPola("sssbbbb") << "43%"
                                  << "13"
                                  << "14" << StatusKpr::proses << false;
        // Progress is the place of the last done step among the steps, not the number of done
        // ones: step 13 is third of four, so 75%, where counting the two done steps would give
        // 50%. The skipped step 12 is not offered as next either.
        QTest::newRow("selang-seling") << berkasPola("sbsb") << "75%"
                                       << "13"
                                       << "14" << StatusKpr::proses << false;
        // The state turns late because step 14, the next one, is late.
        QTest::newRow("berikutnya telat") << berkasPola("sbst") << "75%"
                                          << "13"
                                          << "14" << StatusKpr::telat << false;
        // A late step before the last done one is never the next step.
        QTest::newRow("telat terlewati") << berkasPola("tsb") << "67%"
                                         << "12"
                                         << "13" << StatusKpr::proses << false;
        // With no step done the state stays `belum`, even though the next step 11 is late.
        QTest::newRow("belum walau telat") << berkasPola("tbb") << "0%"
                                           << "-"
                                           << "11" << StatusKpr::belum << false;
        // Finishing every step does not make the file `akad`; that takes a done step 7, and this
        // file has none.
        QTest::newRow("semua selesai") << berkasPola("sss") << "100%"
                                       << "13"
                                       << "-" << StatusKpr::proses << false;
        // A rejected step that is done still counts for progress: 12 is second of three, so 67%.
        // The rejection decides the state.
        QTest::newRow("ditolak") << berkasPola("sxb") << "67%"
                                 << "12"
                                 << "13" << StatusKpr::ditolak << false;
        // Step 6 is left out of the count, so progress is 1 of 2, yet its pkp_hsl 2 still rejects
        // the file. The state therefore has to be read from more steps than progress is.
        QTest::newRow("ditolak di 6 yang tak tampil")
            << berkasPola("sb", "{'pkp_id':'6','pkp_nm':'Approval','pkp_urut':'9','pkp_hsl':'2'}") << "50%"
            << "11"
            << "12" << StatusKpr::ditolak << false;
        // A done step 7 outranks the rejection of step 12. It comes last by pkp_urut 30, so
        // progress is 3 of 3.
        QTest::newRow("akad walau ditolak")
            << berkasPola("sx", "{'pkp_id':'7','pkp_nm':'AKAD KREDIT','pkp_urut':'30','pkp_stat':'1'}") << "100%"
            << "7"
            << "-" << StatusKpr::akad << false;
        // Merely having step 7 is not enough for `akad`. While open it is an ordinary next step,
        // and being late it makes the file late.
        QTest::newRow("7 belum selesai")
            << berkasPola("s", "{'pkp_id':'7','pkp_nm':'AKAD KREDIT','pkp_urut':'30','pkp_stat':'0','is_telat':'1'}")
            << "50%"
            << "11"
            << "7" << StatusKpr::telat << false;
    }
    void turunan()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, persen);
        QFETCH(QString, terakhir);
        QFETCH(QString, berikut);
        QFETCH(StatusKpr, status);
        QFETCH(bool, tanpaTahap);
        const ProsesKpr p = berkas(row);
        QCOMPARE(p.teksPersen(), persen);
        QCOMPARE(idAtau(p.tahapTerakhir()), terakhir);
        QCOMPARE(idAtau(p.tahapBerikut()), berikut);
        QCOMPARE(p.status(), status);
        QCOMPARE(p.tanpaTahap(), tanpaTahap);
        // The number is checked besides the text because a file without steps would otherwise
        // divide 0 by 0 and give NaN.
        if (tanpaTahap)
            QCOMPARE(p.persen(), 0.0);
    }

    // persen() must stay unrounded, 3 / 7 and not 0.43; rounding belongs to teksPersen().
    void persenPecahan()
    {
        QCOMPARE(berkas(berkasPola("sbsb")).persen(), 0.75);
        QCOMPARE(berkas(berkasPola("sssbbbb")).persen(), 3.0 / 7.0);
    }

    // A file is keyed by its arkon_id, or by "b" and its book_id when there is none. The prefix
    // keeps book_id 77 from colliding with arkon_id 77.
    void kunci_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("kunci");
        QTest::newRow("tanpa kontrak") << QByteArray("{'arkon_id':'0','book_id':'812'}") << "b812";
        QTest::newRow("kontrak") << QByteArray("{'arkon_id':'77','book_id':'812'}") << "77";
        // An id sent as a JSON number must give the same key as one sent as text, or the same file
        // would have two keys.
        QTest::newRow("kontrak angka") << QByteArray("{'arkon_id':77,'book_id':812}") << "77";
        QTest::newRow("kontrak kosong") << QByteArray("{'arkon_id':' ','book_id':'812'}") << "b812";
    }
    void kunci()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, kunci);
        QCOMPARE(berkas(row).kunci(), kunci);
    }

    // By pkp_urut read as a number, ties in answer order.
    void urutan()
    {
        // The order received is c, a, b, b2, z. 'x' is no number and sorts ahead of 1. The number
        // 2 and the text '2.0' are equal, so b stays before b2, which needs a stable sort.
        const ProsesKpr p = berkas("{'items':[{'pkp_id':'c','pkp_nm':'C','pkp_urut':'3'},"
                                   "{'pkp_id':'a','pkp_nm':'A','pkp_urut':'1'},"
                                   "{'pkp_id':'b','pkp_nm':'B','pkp_urut':2},"
                                   "{'pkp_id':'b2','pkp_nm':'B2','pkp_urut':'2.0'},"
                                   "{'pkp_id':'z','pkp_nm':'Z','pkp_urut':'x'}]}");
        QCOMPARE(ids(p.tahap()), QStringList({"z", "a", "b", "b2", "c"}));
    }

    void tampilDanSp3k()
    {
        const QByteArray sp3k = "{'pkp_id':'4','pkp_nm':'SP3K Bank','pkp_urut':'2','pkp_stat':'1'}";
        const QByteArray penanda = "{'pkp_id':'9','pkp_nm':'SP3K Expired','pkp_urut':'3','pkpd_tgl':'2027-02-01'}";
        // Placed ahead of the SP3K entries in the text although their pkp_urut lies between these,
        // so the lists checked below come out right only if they are sorted.
        const QByteArray lain = "{'pkp_id':'1','pkp_nm':'Berkas','pkp_urut':'1'},"
                                "{'pkp_id':'5','pkp_nm':'Internal','pkp_urut':'4'},"
                                "{'pkp_id':'7','pkp_nm':'Akad','pkp_urut':'5'}";
        const ProsesKpr dengan = berkas("{'items':[" + lain + "," + sp3k + "," + penanda + "]}");
        QCOMPARE(ids(dengan.tahapTampil()), QStringList({"1", "4", "7"}));
        QCOMPARE(ids(dengan.langkah()), QStringList({"1", "4", "7"}));
        // Hidden from the shown steps while step 4 is present, the marker must still be found
        // here, as the expiry date is read from it.
        QCOMPARE(idAtau(dengan.sp3kExpired()), QStringLiteral("9"));
        // The two unchecked dereferences rely on the line before, which leaves the slot when the
        // marker is missing, and on the marker having a date.
        QCOMPARE(dengan.sp3kExpired()->tanggal()->date(), QDate(2027, 2, 1));

        // Without an SP3K step the marker takes its own place in the shown list, by pkp_urut 3
        // between 1 and 7. Step 5 stays hidden in both cases but is kept in tahap().
        const ProsesKpr tanpa = berkas("{'items':[" + lain + "," + penanda + "]}");
        QCOMPARE(ids(tanpa.tahapTampil()), QStringList({"1", "9", "7"}));
        QCOMPARE(ids(tanpa.tahap()), QStringList({"1", "9", "5", "7"}));
    }

    // The name decides, in any letter case and anywhere in the text: id 8 qualifies through
    // "sp3k". The expiry marker is excepted although its name contains the word.
    void sp3k_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<bool>("sp3k");
        QTest::newRow("huruf kecil") << "8"
                                     << "Terbit sp3k bank" << true;
        QTest::newRow("bukan") << "3"
                               << "Survey Bank" << false;
        QTest::newRow("penanda") << "9"
                                 << "SP3K Expired" << false;
    }
    void sp3k()
    {
        QFETCH(QString, id);
        QFETCH(QString, nama);
        QFETCH(bool, sp3k);
        bj::object o{{"pkp_id", json::keString(id)}, {"pkp_nm", json::keString(nama)}};
        QCOMPARE(TahapKpr(Baris::dari(std::move(o))).sp3k(), sp3k);
    }

    void teksTahap()
    {
        // Wraps a lone step without id or name. TahapKpr accepts it; leaving such entries out is
        // up to ProsesKpr.
        const auto tahap = [](const char *teks) { return TahapKpr(Baris::dari(objek(teks))); };
        // A single "-" stands for an empty result name. The match is exact, so "--" is kept as
        // text.
        QCOMPARE(tahap("{'pkp_hsl_nm':'-'}").hasil(), QString());
        QCOMPARE(tahap("{'pkp_hsl_nm':'--'}").hasil(), QStringLiteral("--"));
        // pkpd_ket is read, and trimmed, when pkp_ket is empty.
        QCOMPARE(tahap("{'pkp_ket':'','pkpd_ket':' catatan '}").keterangan(), QStringLiteral("catatan"));
        // "-" is not empty for that choice: it stops the fallback to 'lain' and then reads as no
        // note.
        QCOMPARE(tahap("{'pkp_ket':'-','pkpd_ket':'lain'}").keterangan(), QString());
        QCOMPARE(tahap("{'pkpd_tgl':'0000-00-00'}").tanggal(), std::nullopt);
        // Both day counts are present here, so a target taken from selisih_hr would give 21 and
        // not 14.
        QCOMPARE(tahap("{'pkp_hr':'14','selisih_hr':20.6,'pkp_hsl':2}").targetHari(), 14);
        QVERIFY(tahap("{'pkp_hsl':2}").ditolak());
        // Rounded to the nearest day; cutting the decimals would give 20.
        QCOMPARE(tahap("{'selisih_hr':20.6}").selisihHari(), 21);

        const ProsesKpr p = berkas("{'bnk_nm':'-','cus_nm':'Budi','sprop_blok':'A-1','sprop_cluster':'Anggrek',"
                                   "'sprop_type':'36','arkon_no':'K/1','mrk_nm':'Dimas'}");
        QCOMPARE(p.bank(), QString());
        // Lower-cased and joined with spaces. The trailing space belongs to the expected text, so
        // a trimmed result would fail.
        QCOMPARE(p.teksCari(), QStringLiteral("budi a-1 anggrek 36 k/1 dimas "));
        QCOMPARE(labelStatusKpr(StatusKpr::akad), QStringLiteral("Sudah Akad"));
        // As many as the states turunan_data() names: belum, proses, telat, ditolak and akad.
        QCOMPARE(daftarStatusKpr().size(), 5);
    }

    // A file of more entries than any bank has stops reading at the bound, and is refused a
    // save (it would drop the rest); exactly at the bound, or with only entries without an id
    // beyond it, it saves.
    void batasTahap_data()
    {
        QTest::addColumn<int>("berId");
        QTest::addColumn<int>("tanpaId");
        QTest::addColumn<bool>("terpotong");
        // The casts are needed because a value streamed into a row must have exactly the type of
        // its column, here int.
        QTest::newRow("lebih") << int(kpr::kMaksTahap) + 20 << 0 << true;
        QTest::newRow("satu lebih") << int(kpr::kMaksTahap) + 1 << 0 << true;
        QTest::newRow("pas") << int(kpr::kMaksTahap) << 0 << false;
        // The loop in batasTahap() adds two entries for each of the 5, so ten follow the last real
        // step.
        QTest::newRow("pas, sisanya tanpa id") << int(kpr::kMaksTahap) << 5 << false;
    }
    void batasTahap()
    {
        QFETCH(int, berId);
        QFETCH(int, tanpaId);
        QFETCH(bool, terpotong);
        QByteArray items;
        // The entries share id 1 and are still counted one by one, so equal ids are not merged.
        for (int k = 0; k < berId; ++k)
            items += (k ? "," : "") + QByteArray("{'pkp_id':'1','pkp_nm':'T'}");
        // The leading comma is valid because every row has at least one entry with an id before
        // these.
        for (int k = 0; k < tanpaId; ++k)
            items += ",{'pkp_id':'0','pkp_nm':'T'},'x'";
        const ProsesKpr p = berkas("{'items':[" + items + "]}");
        QCOMPARE(p.tahap().size(), kpr::kMaksTahap);
        QCOMPARE(p.entri().size(), kpr::kMaksTahap);
        QCOMPARE(p.terpotong(), terpotong);
        QCOMPARE(p.tolakSimpan().has_value(), terpotong);
        // Taking the first step relies on the size check above, which leaves the slot when the
        // list came out shorter.
        IsianUpdateKpr isian(p, p.tahap().at(0));
        isian.setHasil(QStringLiteral("3"));
        // masalah() may be empty or name some other problem, so just this message is looked for.
        // The 500 is written out and has to change together with the text of the message.
        QCOMPARE(isian.masalah().value_or(QString()).contains(u"lebih dari 500 tahap"), terpotong);
    }

    void bodySimpan()
    {
        const ProsesKpr p(barisData(QStringLiteral("proses_kpr_berkas.json")));
        bandingkan(p.bodySimpan(QStringLiteral("3"), QStringLiteral("Berkas lengkap"), QDate(2027, 1, 31), true,
                                QStringLiteral("4"), QDate(2026, 12, 28)),
                   bacaFixture(QStringLiteral("proses_kpr_simpan.txt")));
        // The record's own step stays as received.
        QCOMPARE(ids(p.tahap()), QStringList({"1", "2", "4", "5", "7", "9"}));
        // Index 2 is step 4, the one saved above as done and dated. It is still open and undated
        // here, so the new values must go into the body and not into the record.
        QVERIFY(!p.tahap()[2].selesai());
        QVERIFY(!p.tahap()[2].tanggal());
    }

    // A step with an id but no name is no step of the file, and still goes back to Kavera with
    // the others: a save that left it out would drop it from the file.
    void bodySimpanTahapTanpaNama()
    {
        const ProsesKpr p(barisData(QStringLiteral("proses_kpr_berkas.json")));
        // Makes sure the fixture still has the case under test: step 11 must be missing from
        // tahap() for the rest to mean anything.
        QVERIFY(!ids(p.tahap()).contains(QStringLiteral("11")));
        const FormBody f = p.bodySimpan(QStringLiteral("1"), QStringLiteral("-"), std::nullopt, false,
                                        QStringLiteral("11"), QDate(2026, 12, 1));
        // The form field holds JSON as text: an array with one object for the file, whose "items"
        // are the steps. `v` has to stay alive, as the references below point into it.
        const bj::value v = *json::urai(f[QStringLiteral("item_proses_kpr")].toStdString());
        const bj::array &items = v.as_array()[0].as_object().at("items").as_array();
        // The six steps of tahap() and the nameless one.
        QCOMPARE(items.size(), std::size_t(7));
        const bj::object &tanpaNama = items[3].as_object();
        // tulis() keeps the quotes, so these lines also check that the values go out as JSON
        // strings and not as numbers.
        QCOMPARE(json::tulis(tanpaNama.at("pkp_id")), std::string("\"11\""));
        QCOMPARE(json::tulis(tanpaNama.at("pkp_stat")), std::string("\"0\""));
        QCOMPARE(json::tulis(tanpaNama.at("pkpd_tgl")), std::string("\"2026-12-01\""));
        // Without an expiry the marker goes back as received.
        QCOMPARE(json::tulis(items[6].as_object().at("pkpd_tgl")), std::string("null"));
        QCOMPARE(json::tulis(items[6].as_object().at("pkp_hsl")), std::string("\"1\""));
    }

    // Saving a step the file does not have changes and adds nothing: step 1 goes back with its own
    // pkp_stat "1" and a null pkp_hsl, and neither the result "3" nor an entry "8" appears.
    void bodySimpanTanpaTahapItu()
    {
        const ProsesKpr p = berkas("{'prj_id':'11','items':[{'pkp_id':'1','pkp_nm':'A','pkp_stat':'1','pkp_urut':1}]}");
        const FormBody f = p.bodySimpan(QStringLiteral("3"), QStringLiteral("x"), std::nullopt, true,
                                        QStringLiteral("8"), QDate(2026, 12, 1));
        QCOMPARE(f[QStringLiteral("bnk_id")], QString());
        // Absent values are written differently by level: "" for the ids of the file, null inside
        // a step. A received value keeps its JSON type, so pkp_urut stays the number 1 while
        // pkp_id stays text.
        QCOMPARE(
            f[QStringLiteral("item_proses_kpr")],
            QStringLiteral("[{\"arkon_id\":\"\",\"cus_id\":\"\",\"sprop_id\":\"\",\"book_id\":\"\",\"bnk_id\":\"\","
                           "\"is_ganti_bank\":\"0\",\"items\":[{\"pkp_urut\":1,\"pkp_id\":\"1\",\"pkpd_chek\":null,"
                           "\"pkpd_tgl\":null,\"pkpd_ket\":null,\"pkp_ket\":null,\"pkp_no\":null,\"pkp_stat\":"
                           "\"1\",\"pkp_hsl\":null,\"pkp_late_hr\":null,\"pkp_hr\":null,\"tgl_real_proses_1\":"
                           "null,\"selisih_hr\":null}]}]"));
    }

    void akadBody()
    {
        // Mixes the forms a field can arrive in: a date with a time, padded text, an empty id and
        // a numeric one.
        const AkadUnit a(Baris::dari(objek("{'arkon_id':'81001','tgl_sp3k':'2026-11-20 00:00:00','no_sp3k':' SP3K/01 ',"
                                           "'bnk_id':'','rek_id':3}")));
        bandingkan(a.bodySimpan(true, QDate(2026, 12, 30)), bacaFixture(QStringLiteral("akad_simpan.txt")));
    }

    void akadBodyBatal()
    {
        // With the flag false tgl_akad goes out empty although a date is passed. A zero date also
        // becomes "", the missing bank and account ids become "0", and the numeric arkon_id is
        // written as text.
        const AkadUnit a(Baris::dari(objek("{'arkon_id':81007,'tgl_sp3k':'0000-00-00'}")));
        QCOMPARE(a.bodySimpan(false, QDate(2026, 12, 30))[QStringLiteral("item_akad_kredit")],
                 QStringLiteral("[{\"arkon_id\":\"81007\",\"is_akad\":\"0\",\"tgl_akad\":\"\",\"tgl_sp3k\":\"\","
                                "\"no_sp3k\":\"\",\"bnk_id\":\"0\",\"rek_id\":\"0\"}]"));
    }

    void akadBayar_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<double>("persen");
        QTest::addColumn<bool>("cash");
        // A price of zero must give 0.0 instead of dividing by it.
        QTest::newRow("harga nol") << QByteArray("{'nom_jual':'0','total_bayar':'5000000','cr_bayar':'CASH'}") << 0.0
                                   << true;
        // 150 / 100 would be 1.5; the share is held at 1.
        QTest::newRow("lebih bayar") << QByteArray("{'nom_jual':'100','total_bayar':'150','cr_bayar':'KPR'}") << 1.0
                                     << false;
        // The amount is rounded to 100 before dividing, giving exactly 0.5; unrounded it would be
        // 0.502. Lower case "kpr" is recognised too.
        QTest::newRow("setengah") << QByteArray("{'nom_jual':200,'total_bayar':'100.4','cr_bayar':'kpr'}") << 0.5
                                  << false;
        // "KPR" anywhere in the text rules out cash, even after the word "Cash".
        QTest::newRow("kpr syariah") << QByteArray("{'cr_bayar':'Cash KPR Syariah'}") << 0.0 << false;
        // A missing payment method counts as cash, and a negative price is treated like zero.
        QTest::newRow("tanpa cara bayar") << QByteArray("{'nom_jual':'-5','total_bayar':'1'}") << 0.0 << true;
    }
    void akadBayar()
    {
        QFETCH(QByteArray, row);
        QFETCH(double, persen);
        QFETCH(bool, cash);
        const AkadUnit a(Baris::dari(objek(row)));
        QCOMPARE(a.persenBayar(), persen);
        QCOMPARE(a.cash(), cash);
    }

    void akadBaca()
    {
        // Key spelling matters: AkadUnit reads 'sprop_Cluster' and 'isAkad', while the KPR file
        // above uses 'sprop_cluster'.
        const AkadUnit a(Baris::dari(objek("{'cus_nm':'Irfan','blok':'A-09','sprop_Cluster':'ANGGREK','type':'45',"
                                           "'arkon_no':'KTR/GAR/0001','mrk_nm':'Yusuf','cr_bayar':'CASH BERTAHAP',"
                                           "'isAkad':'1','tgl_akad':'2026-12-01'}")));
        QCOMPARE(a.teksCari(), QStringLiteral("irfan a-09 anggrek 45 ktr/gar/0001 yusuf cash bertahap"));
        QVERIFY(a.sudahAkad());
        QCOMPARE(a.tanggalAkad()->date(), QDate(2026, 12, 1));
        // The expected value stands in its own parentheses because the preprocessor would
        // otherwise split the macro argument at the comma inside the braces.
        QCOMPARE(OpsiStatus::fromJson(Baris::dari(objek("{'status_id':3,'status_nm':' Disetujui '}"))),
                 (OpsiStatus{QStringLiteral("3"), QStringLiteral("Disetujui")}));
    }
};

// Runs without a GUI application. The .moc include below is needed because a class with Q_OBJECT
// is defined in this .cpp.
QTEST_GUILESS_MAIN(ProsesKprTest)
#include "proses_kpr_test.moc"
