/*
 * Checks how the master data types are read from Kavera's JSON and written back. Most tests build
 * an object with objek(), read it with fromJson or dariAkses, compare the fields, and then compare
 * the bytes of toJson(). Reading cleans the data: text is trimmed, numbers and text are accepted
 * for each other, and null becomes empty. Malformed lists are treated differently by type:
 * CaraBayar and HargaUnit throw DataTidakValid, while Unit drops what it can't use. The closing
 * round trips check that values already in clean form come back equal.
 */
#include "models/master.h"

#include "json_uji.h"
#include "services/kavera_api.h"
#include "utils/json.h"

#include <QTest>

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::objek;
namespace bj = boost::json;

namespace {

// Comparing bytes is stricter than comparing objects: it also catches a changed member order, or a
// number written as text.
QByteArray tulis(const bj::object &o)
{
    return json::tulisBytes(o);
}

// Mixes the forms a value can take: one area as text and the other as a number, a price as text
// with a fraction, and five tag entries of which two are usable.
const QByteArray kUnitLengkap =
    j("{'sprop_id':'U1','prj_id':'P1','prj_nm':'Griya Asri','spjns_id':'2',"
      "'pjns_nm':'Rumah','tp_id':'9','sprop_type':'36/72','sprop_cluster':'MAWAR',"
      "'sprop_blok':'A-1','sprop_luas_b':'36','sprop_luas_t':72.5,'subkategori_nama':'Hook',"
      "'prop_hrg_std':'350000000.5','tags_list':["
      "{'tag_id':'3','tag_title':'Promo','tag_color':'#ff0000'},"
      "{'tag_id':'0','tag_title':'Kosong','tag_color':''},"
      "{'tag_id':'4','tag_title':'-','tag_color':''},"
      "'teks',"
      "{'tag_id':5,'tag_title':' Hadap timur ','tag_color':null}]}");

} // namespace

// Qt Test finds its tests through the private slots; a method moved out of this section would
// still compile but no longer run.
class MasterTest : public QObject {
    Q_OBJECT

private slots:
    void proyekDariAkses_data();
    void proyekDariAkses();
    void proyekJson();
    void konsumen_data();
    void konsumen();
    void marketingDanKoordinator();
    void caraBayar();
    void caraBayarDidukung_data();
    void caraBayarDidukung();
    void caraBayarGagal_data();
    void caraBayarGagal();
    void jenisTitipan();
    void hargaUnit();
    void hargaUnitGagal_data();
    void hargaUnitGagal();
    void unitTag();
    void unit();
    void unitTagsBukanDaftar();
    void bolakBalik();
};

// Each row is a fragment of JSON members that the test pastes after a comma, so it may not be
// empty.
void MasterTest::proyekDariAkses_data()
{
    QTest::addColumn<QByteArray>("gambar"); // the prj_gmbr and prj_gmbr_url members
    QTest::addColumn<QString>("logo");
    QTest::newRow("ada") << j("'prj_gmbr':'a.png','prj_gmbr_url':' http://x/a.png '") << "http://x/a.png";
    // A blank or absent prj_gmbr means no logo, even when an address is present.
    QTest::newRow("gambar kosong") << j("'prj_gmbr':' ','prj_gmbr_url':'http://x/a.png'") << "";
    QTest::newRow("tanpa gambar") << j("'prj_gmbr_url':'http://x/a.png'") << "";
    // The address of the default picture counts as no logo, although both members are filled.
    QTest::newRow("gambar bawaan") << j("'prj_gmbr':'x','prj_gmbr_url':'http://x/prj_no_image.png'") << "";
    QTest::newRow("tanpa alamat") << j("'prj_gmbr':'a.png'") << "";
}

void MasterTest::proyekDariAkses()
{
    QFETCH(QByteArray, gambar);
    QFETCH(QString, logo);
    const Proyek p = Proyek::dariAkses(objek("{'prj_id':12,'prj_nm':' Griya ','prj_kd':'GA','prj_kota':'Bogor',"
                                             "'prj_alm':'Jl. Mawar 1'," +
                                             gambar + '}'));
    QCOMPARE(p.id, "12");
    QCOMPARE(p.nama, "Griya");
    QCOMPARE(p.kode, "GA");
    QCOMPARE(p.kota, "Bogor");
    QCOMPARE(p.alamat, "Jl. Mawar 1");
    // The access row carries no unit count, so it stays 0.
    QCOMPARE(p.unit, 0);
    QCOMPARE(p.logo, logo);
}

void MasterTest::proyekJson()
{
    // Only id, name, unit count and logo are written. Code, city and address are lost on the way,
    // which is why they are empty in the object read back.
    const Proyek p{"12", "Griya", 7, "GA", "Bogor", "Jl. Mawar", "http://x/a.png"};
    QCOMPARE(tulis(p.toJson()), j("{'id':'12','nama':'Griya','unit':7,'logo':'http://x/a.png'}"));
    const Proyek balik = Proyek::fromJson(p.toJson());
    QCOMPARE(balik, (Proyek{"12", "Griya", 7, "", "", "", "http://x/a.png"}));
    // A count sent as text with a fraction is rounded: "3.5" gives 4.
    QCOMPARE(Proyek::fromJson(objek("{'unit':'3.5'}")).unit, 4);
}

// The mobile number is preferred; when it is null or only spaces, the landline takes its place,
// trimmed.
void MasterTest::konsumen_data()
{
    QTest::addColumn<QByteArray>("telepon");
    QTest::addColumn<QString>("hp");
    QTest::newRow("hp") << j("'cus_hp':'0812','cus_telp':'021'") << "0812";
    QTest::newRow("hp kosong") << j("'cus_hp':'  ','cus_telp':' 021 '") << "021";
    QTest::newRow("hp null") << j("'cus_hp':null,'cus_telp':'021'") << "021";
    // The unrelated cus_x member keeps the fragment non-empty, as the text it is pasted after ends
    // with a comma.
    QTest::newRow("tanpa keduanya") << j("'cus_x':1") << "";
}

void MasterTest::konsumen()
{
    QFETCH(QByteArray, telepon);
    QFETCH(QString, hp);
    const Konsumen k = Konsumen::fromJson(
        objek("{'cus_id':5,'cus_kd':'C-5','cus_nm':'Budi','cus_identitas':'3201','cus_mail':'b@x.id','cus_alm':'Bogor',"
              "'cus_npwp':'01.2','cus_profesi':'PNS','cus_profesi_desc':'Guru','cus_alm_surat':'Depok'," +
              telepon + '}'));
    // The values stand in the order the fields are declared, so reordering the struct's fields
    // means changing this line too.
    QCOMPARE(k, (Konsumen{"5", "C-5", "Budi", "3201", hp, "b@x.id", "Bogor", "01.2", "PNS", "Guru", "Depok"}));
}

void MasterTest::marketingDanKoordinator()
{
    // The superior's id "0" is kept as it is, not turned into empty text, while a null superior's
    // name becomes empty.
    const MarketingItem m = MarketingItem::fromJson(
        objek("{'kry_id':8,'kry_nm':' Sari ','kry_group':'A','kry_atasan':'0','atasan_nm':null}"));
    QCOMPARE(m, (MarketingItem{"8", "Sari", "A", "0", ""}));
    QCOMPARE(tulis(m.toJson()), j("{'kry_id':'8','kry_nm':'Sari','kry_group':'A','kry_atasan':'0','atasan_nm':''}"));

    const Koordinator k{"3", "Andi", true};
    QCOMPARE(tulis(k.toJson()), j("{'id':'3','nama':'Andi'}"));
    const Koordinator balik = Koordinator::fromJson(k.toJson());
    // The fields are compared one by one because equality looks at the id alone and would not
    // notice a lost name.
    QCOMPARE(balik.id, "3");
    QCOMPARE(balik.nama, "Andi");
    // The flag is not part of the written form, so it comes back false although k has it set.
    QVERIFY(!balik.atasanMarketing);
    // Equal by id alone.
    QVERIFY((Koordinator{"3", "Lain", false}) == k);
    QVERIFY(!((Koordinator{"4", "Andi", true}) == k));
    QCOMPARE(Koordinator::labelAtasan, "Atasan marketing proyek ini");
}

void MasterTest::caraBayar()
{
    // Project ids are trimmed and then made distinct in order of first appearance. " 1 " and "1"
    // are one project, and the entries with an absent and a null id share one empty id, which
    // stays in the list. The blank label falls back to the name.
    const CaraBayar c = CaraBayar::fromJson(
        objek("{'cons_id':42,'cons_nm':'KPR','cons_label':' ','detail_data':[{'prj_id':' 1 '},{'prj_id':2},"
              "{'prj_id':'1'},{'lain':'x'},{'prj_id':null},{'prj_id':'3'}]}"));
    QCOMPARE(c.id, "42");
    QCOMPARE(c.label, "KPR");
    QCOMPARE(c.proyekIds, (QStringList{"1", "2", "", "3"}));
    QCOMPARE(tulis(c.toJson()), j("{'cons_id':'42','cons_nm':'KPR','cons_label':'KPR','detail_data':["
                                  "{'prj_id':'1'},{'prj_id':'2'},{'prj_id':''},{'prj_id':'3'}]}"));

    const CaraBayar berlabel = CaraBayar::fromJson(objek("{'cons_id':'6','cons_nm':'Tunai','cons_label':'Cash'}"));
    QCOMPARE(berlabel.label, "Cash");
    QVERIFY(berlabel.proyekIds.isEmpty());
    // A null or absent detail_data means no projects; any other value that isn't a list is an
    // error, as caraBayarGagal() checks.
    QVERIFY(CaraBayar::fromJson(objek("{'detail_data':null}")).proyekIds.isEmpty());
}

void MasterTest::caraBayarDidukung_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("didukung");
    for (const char *id : {"42", "6", "43"})
        QTest::newRow(id) << id << true;
    // Ids must match as a whole: "420" contains a supported id and "4" begins one, yet neither
    // counts. The prefix also gives the empty id a readable row name.
    for (const char *id : {"", "1", "420", "4"})
        QTest::newRow(qPrintable(QStringLiteral("tidak %1").arg(id))) << id << false;
}

void MasterTest::caraBayarDidukung()
{
    QFETCH(QString, id);
    QFETCH(bool, didukung);
    QCOMPARE((CaraBayar{id, {}, {}, {}}.didukung()), didukung);
}

// Two kinds of failure: the value is no list at all, or the list holds an entry that is not an
// object. One bad entry is enough, even after a valid one.
void MasterTest::caraBayarGagal_data()
{
    QTest::addColumn<QByteArray>("detail");
    QTest::newRow("objek") << j("{'prj_id':'1'}");
    QTest::newRow("teks") << j("'1,2'");
    QTest::newRow("angka") << QByteArray("1");
    QTest::newRow("isi bukan objek") << QByteArray("[{'prj_id':'1'},'2']");
    QTest::newRow("isi null") << QByteArray("[null]");
}

void MasterTest::caraBayarGagal()
{
    QFETCH(QByteArray, detail);
    QVERIFY_THROWS_EXCEPTION(DataTidakValid,
                             CaraBayar::fromJson(objek("{'cons_id':'42','detail_data':" + detail + '}')));
}

void MasterTest::jenisTitipan()
{
    // Line breaks, tabs and repeated spaces in the name shrink to single spaces, but the reference
    // keeps its spaces exactly as received.
    const JenisTitipan titipan = JenisTitipan::fromJson(
        objek("{'link_id':' 7 ','link_nama':' Titipan\\n  Notaris\\t BPHTB ','link_acuan':' A 1 '}"));
    QCOMPARE(titipan, (JenisTitipan{"7", "Titipan Notaris BPHTB", " A 1 "}));
    QCOMPARE(tulis(titipan.toJson()), j("{'link_id':'7','link_nama':'Titipan Notaris BPHTB','link_acuan':' A 1 '}"));
    QCOMPARE(JenisTitipan::fromJson(objek("{'link_acuan':5}")).acuan, "5");
    QCOMPARE(JenisTitipan::fromJson(objek("{'link_acuan':null}")).acuan, "");
    QCOMPARE(JenisTitipan::fromJson(objek("{}")), (JenisTitipan{"", "", ""}));
}

// Amounts are read leniently: 5000000.4 rounds to 5000000 and "abc" becomes 0. Of the five deposit
// entries the two objects are kept, and the text, number and null are skipped without an error.
void MasterTest::hargaUnit()
{
    const HargaUnit h = HargaUnit::fromJson(
        objek("{'harga':'350000000','cons_add4':' x ','cons_add3':'12','bookingfee':5000000.4,'ppn':'11',"
              "'prop_nom_tb':'abc','titipan':[{'a':1},'teks',3,{'b':'2'},null]}"));
    QCOMPARE(h.harga, 350000000);
    QCOMPARE(h.consAdd4, "x");
    QCOMPARE(h.terminAngsuran, 12);
    QCOMPARE(h.bookingFee, 5000000);
    QCOMPARE(h.ppn, 11.0);
    QCOMPARE(h.tambahanTanah, 0);
    QCOMPARE(h.titipan.size(), 2);
    // The tax is written as 11.0 because it is a floating-point value, while the amounts are
    // integers.
    QCOMPARE(tulis(h.toJson()), j("{'harga':350000000,'cons_add4':'x','cons_add3':12,'bookingfee':5000000,"
                                  "'ppn':11.0,'prop_nom_tb':0,'titipan':[{'a':1},{'b':'2'}]}"));

    // Text that is not wholly a number gives 0; the leading 11 is not taken from it.
    QCOMPARE(HargaUnit::fromJson(objek("{'ppn':'11%'}")).ppn, 0.0);
    QCOMPARE(HargaUnit::fromJson(objek("{'ppn':2.5}")).ppn, 2.5);
    QVERIFY(HargaUnit::fromJson(objek("{'titipan':null}")).titipan.isEmpty());
    QCOMPARE(tulis(HargaUnit().toJson()), j("{'harga':0,'cons_add4':'','cons_add3':0,'bookingfee':0,"
                                            "'ppn':0.0,'prop_nom_tb':0,'titipan':[]}"));
}

// Even empty text or 0 in place of the deposit list is refused, so neither may be used to mean "no
// deposits"; null may.
void MasterTest::hargaUnitGagal_data()
{
    QTest::addColumn<QByteArray>("titipan");
    QTest::newRow("objek") << j("{'a':1}");
    QTest::newRow("teks") << j("''");
    QTest::newRow("angka") << QByteArray("0");
}

void MasterTest::hargaUnitGagal()
{
    QFETCH(QByteArray, titipan);
    QVERIFY_THROWS_EXCEPTION(DataTidakValid, HargaUnit::fromJson(objek("{'harga':1,'titipan':" + titipan + '}')));
}

void MasterTest::unitTag()
{
    // The colour is trimmed but its capitals are kept.
    const UnitTag t = UnitTag::fromJson(objek("{'tag_id':3,'tag_title':' Promo ','tag_color':' #FF0000 '}"));
    QCOMPARE(t, (UnitTag{"3", "Promo", "#FF0000"}));
    QCOMPARE(tulis(t.toJson()), j("{'tag_id':'3','tag_title':'Promo','tag_color':'#FF0000'}"));
}

// The tags and the price are cleaned while reading, so the written form differs from the input:
// "350000000.5" becomes the number 350000001, and three of the five tag entries are gone.
void MasterTest::unit()
{
    const Unit u = Unit::fromJson(objek(kUnitLengkap));
    QCOMPARE(u.id, "U1");
    QCOMPARE(u.proyekId, "P1");
    QCOMPARE(u.proyek, "Griya Asri");
    QCOMPARE(u.kategoriId, "2");
    QCOMPARE(u.kategori, "Rumah");
    QCOMPARE(u.tipeId, "9");
    QCOMPARE(u.tipe, "36/72");
    QCOMPARE(u.cluster, "MAWAR");
    QCOMPARE(u.blok, "A-1");
    QCOMPARE(u.luasBangunan, "36");
    QCOMPARE(u.luasTanah, "72.5");
    // The areas are kept as text, so the fraction in 72.5 appears as received.
    QCOMPARE(u.luas(), "36/72.5");
    QCOMPARE(u.subkategori, "Hook");
    QCOMPARE(u.hargaStandar, 350000001);
    // The tags with id "0" or title "-" and the entry that is not an object are left out.
    QCOMPARE(u.tags, (QList<UnitTag>{{"3", "Promo", "#ff0000"}, {"5", "Hadap timur", ""}}));

    QCOMPARE(tulis(u.toJson()),
             j("{'sprop_id':'U1','prj_id':'P1','prj_nm':'Griya Asri','spjns_id':'2','pjns_nm':'Rumah',"
               "'tp_id':'9','sprop_type':'36/72','sprop_cluster':'MAWAR','sprop_blok':'A-1',"
               "'sprop_luas_b':'36','sprop_luas_t':'72.5','subkategori_nama':'Hook',"
               "'prop_hrg_std':350000001,'tags_list':["
               "{'tag_id':'3','tag_title':'Promo','tag_color':'#ff0000'},"
               "{'tag_id':'5','tag_title':'Hadap timur','tag_color':''}]}"));

    // A lone "-" means no subcategory, even with spaces around it, but "--" is kept as a real
    // value.
    const Unit strip = Unit::fromJson(objek("{'subkategori_nama':' - ','prop_hrg_std':'Rp 1'}"));
    QCOMPARE(strip.subkategori, "");
    QCOMPARE(strip.hargaStandar, 0);
    QCOMPARE(Unit::fromJson(objek("{'subkategori_nama':'--'}")).subkategori, "--");
}

// Tags that are not a list simply give none, so a unit stays readable; the same mistake in a
// price's deposits throws.
void MasterTest::unitTagsBukanDaftar()
{
    QVERIFY(Unit::fromJson(objek("{'tags_list':{'tag_id':'1','tag_title':'A'}}")).tags.isEmpty());
    QVERIFY(Unit::fromJson(objek("{'tags_list':'1,2'}")).tags.isEmpty());
    QVERIFY(Unit::fromJson(objek("{'tags_list':null}")).tags.isEmpty());
}

// Values here are already in the form reading produces: trimmed, whole amounts, distinct project
// ids. Others would be changed by fromJson and not compare equal. The spaces in the deposit's
// reference are deliberate, as that field isn't trimmed.
void MasterTest::bolakBalik()
{
    const MarketingItem m{"8", "Sari", "A", "3", "Andi"};
    QCOMPARE(MarketingItem::fromJson(m.toJson()), m);
    const CaraBayar c{"42", "KPR", "KPR Bank", {"1", "", "7"}};
    QCOMPARE(CaraBayar::fromJson(c.toJson()), c);
    const JenisTitipan jenis{"7", "Notaris", "  acuan  "};
    QCOMPARE(JenisTitipan::fromJson(jenis.toJson()), jenis);
    HargaUnit h{350000000, "x", 12, 5000000, 11.5, 20000000, {}};
    // A nested object checks that deposit entries are carried whole, not just their top-level
    // members.
    h.titipan.append(objek("{'jenis':{'link_id':'1'},'nominal':1500000}"));
    QCOMPARE(HargaUnit::fromJson(h.toJson()), h);
    const UnitTag t{"3", "Promo", "#ff0000"};
    QCOMPARE(UnitTag::fromJson(t.toJson()), t);
    const Unit u = Unit::fromJson(objek(kUnitLengkap));
    QCOMPARE(Unit::fromJson(u.toJson()), u);
    // Through the text form, as a draft stores them.
    QCOMPARE(HargaUnit::fromJson(objek(tulis(h.toJson()))), h);
    QCOMPARE(Unit::fromJson(objek(tulis(u.toJson()))), u);
}

// Runs the slots without a GUI; the include below supplies the class's moc code.
QTEST_GUILESS_MAIN(MasterTest)
#include "master_test.moc"
