/*
 * Checks how rows of unit data become typed values and how a form turns into an ordered list of
 * request fields. Rows are written as short JSON texts, parsed by baris() and wrapped by unit(),
 * and the tests then read the accessors. The form tests start from formLengkap() or an empty
 * FormUnit and compare the body, flattened by isi(), with the expected pairs. Slots ending in
 * _data fill the table for the slot they are named after. The test object holds no state, so the
 * tests do not depend on their order.
 */
#include "models/unit.h"

#include "json_uji.h"
#include "utils/json.h"

#include <QSet>
#include <QTest>

using namespace lotwise;
namespace bj = boost::json;

// addColumn and QFETCH pass values through the meta-type system, which has to know this type
// before warnaHex_data() uses it. The macro specialises a Qt template, so it must stay at global
// scope, outside the namespace below.
Q_DECLARE_METATYPE(std::optional<QColor>)

namespace {

// A row from JSON written with ' for " (plain literals keep moc happy).
Baris baris(const char *tulisan)
{
    return Baris::dari(uji::objek(tulisan));
}

// The row is a temporary that is gone on return, while the tests read the unit afterwards, so
// UnitStok must not merely refer to it.
UnitStok unit(const char *tulisan)
{
    return UnitStok(baris(tulisan));
}

// The fields of a body as "key=value" in order.
QStringList isi(const FormBody &b)
{
    // Order is part of the result: a comparison fails on a moved field as well as on a wrong
    // value.
    QStringList hasil;
    for (const auto &[k, v] : b)
        hasil << k + u'=' + v;
    return hasil;
}

// The fifteen values all differ, so two fields swapped in body() show up in the comparison.
FormUnit formLengkap()
{
    FormUnit f;
    f.proyekId = "P2";
    f.kategoriId = "3";
    f.tipe = "36/72";
    f.cluster = "MAWAR";
    f.blok = "A-1";
    f.luasBangunan = "36.5";
    f.luasTanah = "72";
    f.luasEfektif = "70";
    f.noSertifikat = "SHM-1";
    f.view = "Taman";
    f.noIdent = "ID-9";
    f.spesifikasi = "Bata merah";
    f.subkategoriId = "0";
    // bodyUbah() edits a row whose tag is "5,3" and still expects "3,5", because body() sends this
    // text as it stands. Choosing between the old and a new spelling is left to teksTag().
    f.tag = "3,5";
    f.kir = "K1";
    return f;
}

} // namespace

// Qt Test runs the private slots as tests and calls a matching _data slot first. A test function
// declared outside that section compiles but is not run.
class UnitTest : public QObject {
    Q_OBJECT

private slots:
    void warnaHex_data();
    void warnaHex();
    void angka_data();
    void angka();
    void teksDanIsi();
    void tipe_data();
    void tipe();
    void harga_data();
    void harga();
    void tersedia_data();
    void tersedia();
    void tagId_data();
    void tagId();
    void tags();
    void tagStokSetara();
    void teksCari();
    void statusStok();
    void bodyBaru();
    void bodyUbah();
    void bodyKosong();
    void teksTag_data();
    void teksTag();
    void rapikan();
};

// The text is trimmed, the first # is dropped wherever it stands, and exactly six hex digits must
// remain. "12#3456" becomes 123456 and passes; "#12#456" becomes 12#456 and fails.
void UnitTest::warnaHex_data()
{
    QTest::addColumn<QString>("teks");
    QTest::addColumn<std::optional<QColor>>("warna");
    const std::optional<QColor> tidak;
    // QColor ignores the alpha bits of a plain RGB number, so 0x00FF00 is opaque and equals a
    // colour read from six digits.
    QTest::newRow("pagar dan spasi") << "  #00FF00  " << std::optional(QColor(0x00FF00));
    QTest::newRow("huruf kecil") << "#1a2b3c" << std::optional(QColor(0x1A2B3C));
    QTest::newRow("tanpa pagar") << "EDEDED" << std::optional(QColor(0xEDEDED));
    QTest::newRow("pagar di tengah") << "12#3456" << std::optional(QColor(0x123456));
    QTest::newRow("hanya pagar pertama") << "#12#456" << tidak;
    QTest::newRow("bukan hex") << "00FF0G" << tidak;
    QTest::newRow("pendek") << "#fff" << tidak;
    QTest::newRow("panjang") << "#1122334" << tidak;
    // This row and the next two leave six characters, so a length check lets them through. Qt's
    // own hex conversion would accept a 0x prefix, a sign or a leading space, so the digits
    // themselves have to be checked.
    QTest::newRow("awalan 0x") << "0x1234" << tidak;
    QTest::newRow("tanda") << "+12345" << tidak;
    QTest::newRow("spasi di dalam") << "# 12345" << tidak;
    QTest::newRow("kosong") << "" << tidak;
}

void UnitTest::warnaHex()
{
    QFETCH(QString, teks);
    QFETCH(std::optional<QColor>, warna);
    // The slot has the same name and hides the free function, so the call must be qualified.
    QCOMPARE(lotwise::warnaHex(teks), warna);
}

void UnitTest::angka_data()
{
    QTest::addColumn<double>("n");
    QTest::addColumn<QString>("teks");
    QTest::newRow("bulat") << 36.0 << "36";
    QTest::newRow("pecahan") << 36.5 << "36,5";
    QTest::newRow("nol") << 0.0 << "0";
    // Negative zero must not show a minus sign.
    QTest::newRow("nol negatif") << -0.0 << "0";
    QTest::newRow("negatif") << -2.25 << "-2,25";
    // The text is the shortest one that reads back as the same double; rounding to fewer digits
    // would give 0,3 and fail here.
    QTest::newRow("terpendek") << 0.1 + 0.2 << "0,30000000000000004";
    QTest::newRow("besar") << 1234567.0 << "1234567";
}

void UnitTest::angka()
{
    QFETCH(double, n);
    QFETCH(QString, teks);
    QCOMPARE(angkaSingkat(n), teks);
    // luasM2() is held to the same number text plus its unit, so one table covers both functions.
    QCOMPARE(luasM2(n), teks + QStringLiteral(" m²"));
}

void UnitTest::teksDanIsi()
{
    // Columns arrive as strings or numbers, with or without spaces: ' 17 ' reads as "17" and the
    // number 4 as "4".
    const UnitStok u = unit("{'sprop_id':' 17 ','prj_id':4,'sprop_blok':'A-1','pjns_nm':'Rumah','spjns_id':'2',"
                            "'subkategori_id':'0','status_label':'Open','status_warna':'#EDEDED',"
                            "'sprop_luas_b':'36','sprop_luas_t':72.5,'sprop_luas_splan':'-','sprop_no_sert':'0',"
                            "'sprop_no_ident':'00','sprop_spesifikasi':' Bata ','sprop_kir':null,'sprop_ket':'Taman',"
                            "'sprop_lokasi':'Utara','tag':' 3,5 ','sprop_cluster':' MAWAR ','prop_status':'2'}");
    QCOMPARE(u.id(), "17");
    QCOMPARE(u.proyekId(), "4");
    QCOMPARE(u.blok(), "A-1");
    QCOMPARE(u.kategori(), "Rumah");
    QCOMPARE(u.kategoriId(), "2");
    QCOMPARE(u.subkategoriId(), "0");
    QCOMPARE(u.statusLabel(), "Open");
    QCOMPARE(u.statusWarna(), std::optional(QColor(0xEDEDED)));
    QCOMPARE(u.luasBangunan(), 36.0);
    QCOMPARE(u.luasTanah(), 72.5);
    // Both areas go through the short number format and are joined by a slash: 36.0 and 72.5 give
    // "36/72,5".
    QCOMPARE(u.luas(), "36/72,5");
    // A '-' here and a '0' for the certificate read as empty. The match is exact, as '00' stays in
    // noIdent(), and it is not applied everywhere, as subkategoriId() keeps its "0".
    QCOMPARE(u.luasEfektif(), "");
    QCOMPARE(u.noSertifikat(), "");
    QCOMPARE(u.noIdent(), "00");
    QCOMPARE(u.spesifikasi(), "Bata");
    QCOMPARE(u.kir(), "");
    QCOMPARE(u.view(), "Taman");
    QCOMPARE(u.lokasi(), "Utara");
    QCOMPARE(u.tagMentah(), "3,5");
    QCOMPARE(u.teks("sprop_cluster"), "MAWAR");
    QCOMPARE(u.teks("prop_status"), "2");

    // '36 m2' counts as no number at all rather than as 36, and the missing land area is 0 as
    // well, hence "0/0".
    const UnitStok kosong = unit("{'status_warna':'abc','sprop_luas_b':'36 m2'}");
    QCOMPARE(kosong.statusWarna(), std::nullopt);
    QCOMPARE(kosong.luas(), "0/0");
    QVERIFY(kosong.tags().isEmpty());
    QVERIFY(kosong.tagId().isEmpty());
}

// A tp_nm that is blank after trimming counts as missing, and only then is sprop_type used.
void UnitTest::tipe_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("tipe");
    QTest::newRow("tp_nm") << QByteArray("{'tp_nm':'Tipe 36','sprop_type':'36/72'}") << "Tipe 36";
    QTest::newRow("tp_nm kosong") << QByteArray("{'tp_nm':'  ','sprop_type':'36/72'}") << "36/72";
    QTest::newRow("tanpa tp_nm") << QByteArray("{'sprop_type':' 36/72 '}") << "36/72";
    QTest::newRow("tanpa keduanya") << QByteArray("{}") << "";
}

void UnitTest::tipe()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, tipe);
    QCOMPARE(unit(row.constData()).tipe(), tipe);
}

void UnitTest::harga_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<qint64>("harga");
    // Halves round away from zero: 150.5 gives 151 and, below, -2.5 gives -3.
    QTest::newRow("setengah") << QByteArray("{'prop_hrg_ubah':'150.5'}") << qint64(151);
    QTest::newRow("angka json") << QByteArray("{'prop_hrg_ubah':350000000.49}") << qint64(350000000);
    QTest::newRow("negatif setengah") << QByteArray("{'prop_hrg_ubah':'-2.5'}") << qint64(-3);
    QTest::newRow("huruf") << QByteArray("{'prop_hrg_ubah':'abc'}") << qint64(0);
    // Dots as thousands separators do not make a valid number, so the price is 0, not 1 or
    // 1500000.
    QTest::newRow("ribuan") << QByteArray("{'prop_hrg_ubah':'1.500.000'}") << qint64(0);
    QTest::newRow("tanpa") << QByteArray("{}") << qint64(0);
    // 1e30 is far beyond the qint64 limit of about 9.2e18. Converting such a double directly is
    // undefined in C++, so the range must be checked first.
    QTest::newRow("di luar jangkauan") << QByteArray("{'prop_hrg_ubah':'1e30'}") << qint64(0);
}

void UnitTest::harga()
{
    QFETCH(QByteArray, row);
    QFETCH(qint64, harga);
    QCOMPARE(unit(row.constData()).harga(), harga);
}

// The trimmed text must be exactly "0". A numeric comparison would also accept '00', and a missing
// status must not count as available.
void UnitTest::tersedia_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<bool>("tersedia");
    QTest::newRow("0") << QByteArray("{'prop_status':'0'}") << true;
    QTest::newRow("spasi") << QByteArray("{'prop_status':' 0 '}") << true;
    QTest::newRow("angka json") << QByteArray("{'prop_status':0}") << true;
    QTest::newRow("00") << QByteArray("{'prop_status':'00'}") << false;
    QTest::newRow("1") << QByteArray("{'prop_status':'1'}") << false;
    QTest::newRow("tanpa") << QByteArray("{}") << false;
}

void UnitTest::tersedia()
{
    QFETCH(QByteArray, row);
    QFETCH(bool, tersedia);
    QCOMPARE(unit(row.constData()).tersedia(), tersedia);
}

void UnitTest::tagId_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QStringList>("ids");
    // Split at the commas and trimmed, this gives 3, 0, an empty part, 7 and 3. The 0 and the
    // empty part are dropped, while order and repeats stay.
    QTest::newRow("campur") << QByteArray("{'tag':'3, 0,,7 ,3'}") << QStringList{"3", "7", "3"};
    QTest::newRow("satu angka") << QByteArray("{'tag':12}") << QStringList{"12"};
    QTest::newRow("hanya nol") << QByteArray("{'tag':'0'}") << QStringList{};
    QTest::newRow("00 dipakai") << QByteArray("{'tag':'00,0'}") << QStringList{"00"};
    QTest::newRow("tanpa") << QByteArray("{}") << QStringList{};
}

void UnitTest::tagId()
{
    QFETCH(QByteArray, row);
    QFETCH(QStringList, ids);
    QCOMPARE(unit(row.constData()).tagId(), ids);
}

void UnitTest::tags()
{
    const UnitStok u = unit("{'tags_list':[{'tag_id':' 3 ','tag_title':' Promo ','tag_color':'#1a2b3c'},"
                            "{'tag_id':'4','tag_title':'  ','tag_color':'#ffffff'},"
                            "{'tag_id':'5','tag_color':'#ffffff'},"
                            "'teks',7,"
                            "{'tag_title':'Tanpa id','tag_color':'#fff'},"
                            "{'tag_id':3,'tag_title':'Promo lagi','tag_color':null}]}");
    // Three of the six entries remain. A blank or missing title drops an entry, as does a value
    // that is not an object; a missing id or an unusable colour does not.
    const QList<TagStok> t = u.tags();
    QCOMPARE(t.size(), 3);
    QCOMPARE(t[0].id, "3");
    QCOMPARE(t[0].judul, "Promo");
    QCOMPARE(t[0].warna, std::optional(QColor(0x1A2B3C)));
    QCOMPARE(t[1].id, "");
    QCOMPARE(t[1].judul, "Tanpa id");
    QCOMPARE(t[1].warna, std::nullopt);
    // Repeats are kept.
    QCOMPARE(t[2].id, "3");
    QCOMPARE(t[2].judul, "Promo lagi");

    // A single object in place of the array gives no tags, not one.
    QVERIFY(unit("{'tags_list':{'tag_id':'1','tag_title':'A'}}").tags().isEmpty());
}

// Equality looks at the id alone, so a and b are equal despite their different titles and colours.
// qHash() must follow the same rule, or the set could keep both.
void UnitTest::tagStokSetara()
{
    const TagStok a{"3", "Promo", QColor(0xFF0000)};
    const TagStok b{"3", "Lain", std::nullopt};
    const TagStok c{"4", "Promo", QColor(0xFF0000)};
    QVERIFY(a == b);
    QVERIFY(!(a == c));
    QCOMPARE(qHash(a), qHash(b));
    const QSet<TagStok> set{a, b, c};
    QCOMPARE(set.size(), 2);
}

void UnitTest::teksCari()
{
    const UnitStok u = unit("{'sprop_blok':'A-1','sprop_cluster':'Mawar','tp_nm':'Tipe 36','pjns_nm':'Rumah',"
                            "'subkategori_nama':'-','status_label':'Open','sprop_no_ident':'ID9','sprop_no_sert':'0',"
                            "'tags_list':[{'tag_id':'1','tag_title':'PROMO'},{'tag_id':'2','tag_title':'Hook'}]}");
    const QString &t = u.teksCari();
    // Empty texts keep their place.
    QCOMPARE(t, "a-1 mawar tipe 36 rumah  open id9  promo hook");
    // Comparing addresses shows that the second call returns the same stored string. The reference
    // t therefore depends on u staying alive.
    QCOMPARE(&u.teksCari(), &t); // worked out once
    const UnitStok salinan = u;
    QCOMPARE(salinan.teksCari(), t);
    // Eight empty texts joined by seven spaces; tag titles add their own space only when there are
    // some.
    QCOMPARE(UnitStok().teksCari(), "       ");
}

void UnitTest::statusStok()
{
    const StatusStok s = StatusStok::dari(baris("{'id':' 3 ','label':' Reservasi ','warna':'#185adb'}"));
    QCOMPARE(s, (StatusStok{"3", "Reservasi", QColor(0x185ADB)}));
    QVERIFY(!s.tersedia());
    // "grey" is a name QColor itself knows, yet only hex digits count here. The number 0 becomes
    // the id "0", which makes the status available.
    const StatusStok tanpaWarna = StatusStok::dari(baris("{'id':0,'label':'Open','warna':'grey'}"));
    QVERIFY(tanpaWarna.tersedia());
    QCOMPARE(tanpaWarna.warna, std::nullopt);

    const QList<StatusStok> bawaan = StatusStok::bawaan();
    // The list comparison includes the order, and 0, 3, 1, 2 is not sorted by id.
    const QList<StatusStok> harap = {{"0", "Open", QColor(0xEDEDED)},
                                     {"3", "Reservasi", QColor(0x185ADB)},
                                     {"1", "Booking", QColor(0x7030A0)},
                                     {"2", "Terjual", QColor(0x0069F2)}};
    QCOMPARE(bawaan, harap);
}

void UnitTest::bodyBaru()
{
    const FormBody b = formLengkap().body();
    const QStringList harap = {"prj_id=P2",        "kategori_id=3",   "tipe=36/72",
                               "cluster=MAWAR",    "blok=A-1",        "luas_bangunan=36.5",
                               "luas_tanah=72",    "luas_efektif=70", "no_sertifikat=SHM-1",
                               "view=Taman",       "no_ident=ID-9",   "spesifikasi=Bata merah",
                               "subkategori_id=0", "tag=3,5",         "kir=K1"};
    QCOMPARE(isi(b), harap);
    QCOMPARE(b.size(), 15);
}

void UnitTest::bodyUbah()
{
    // Editing adds three fields to the fifteen: old_prjid and properti_id in front, and an empty
    // kategori before subkategori_id. old_prjid comes from this row and prj_id from the form, so a
    // unit moved from P1 to P2 carries both.
    const UnitStok lama = unit("{'sprop_id':' 17 ','prj_id':'P1','tag':'5,3'}");
    const FormBody b = formLengkap().body(lama);
    QCOMPARE(b.size(), 18);
    const QStringList harap = {"old_prjid=P1",
                               "properti_id=17",
                               "prj_id=P2",
                               "kategori_id=3",
                               "tipe=36/72",
                               "cluster=MAWAR",
                               "blok=A-1",
                               "luas_bangunan=36.5",
                               "luas_tanah=72",
                               "luas_efektif=70",
                               "no_sertifikat=SHM-1",
                               "view=Taman",
                               "no_ident=ID-9",
                               "spesifikasi=Bata merah",
                               "kategori=",
                               "subkategori_id=0",
                               "tag=3,5",
                               "kir=K1"};
    QCOMPARE(isi(b), harap);
}

void UnitTest::bodyKosong()
{
    const FormBody b = FormUnit().body();
    QCOMPARE(b.size(), 15);
    // An empty form still sends all its keys with empty values; only view is replaced, by "-".
    for (const auto &[k, v] : b)
        QCOMPARE(v, k == u"view" ? QStringLiteral("-") : QString());
}

// If the chosen ids form the same set as the old row's, the old text is kept, trimmed at its ends.
// Otherwise the ids are joined in the order chosen, without repeats.
void UnitTest::teksTag_data()
{
    QTest::addColumn<QStringList>("dipilih");
    QTest::addColumn<QByteArray>("lama"); // the edited unit's row; empty: a new unit
    QTest::addColumn<QString>("tag");
    const QByteArray baru;
    QTest::newRow("baru") << QStringList{"5", "3"} << baru << "5,3";
    QTest::newRow("baru berulang") << QStringList{"5", "3", "5"} << baru << "5,3";
    QTest::newRow("baru kosong") << QStringList{} << baru << "";
    QTest::newRow("sama, urutan lain") << QStringList{"3", "5"} << QByteArray("{'tag':' 5, 3 '}") << "5, 3";
    // The 0 in the old text is not an id, so the sets match and the text stays, 0 included.
    QTest::newRow("sama, dengan nol") << QStringList{"3", "5"} << QByteArray("{'tag':'5,0,3'}") << "5,0,3";
    QTest::newRow("ditambah") << QStringList{"3", "5", "7"} << QByteArray("{'tag':'5,3'}") << "3,5,7";
    QTest::newRow("dikurangi") << QStringList{"3"} << QByteArray("{'tag':'5,3'}") << "3";
    QTest::newRow("diganti") << QStringList{"3", "7"} << QByteArray("{'tag':'5,3'}") << "3,7";
    // Both sides have two entries and every old id is among the chosen ones, so comparing counts
    // or checking one direction would wrongly keep "3,3".
    QTest::newRow("lama berulang") << QStringList{"3", "5"} << QByteArray("{'tag':'3,3'}") << "3,5";
    // Nothing chosen matches an old text without real ids, so "0" is kept rather than replaced by
    // an empty text.
    QTest::newRow("keduanya kosong") << QStringList{} << QByteArray("{'tag':'0'}") << "0";
}

void UnitTest::teksTag()
{
    QFETCH(QStringList, dipilih);
    QFETCH(QByteArray, lama);
    QFETCH(QString, tag);
    QList<TagStok> set;
    for (const QString &id : dipilih)
        set.append({id, QStringLiteral("Tag ") + id, std::nullopt});
    // Empty bytes stand for "no old unit", so a row meant as an edit needs at least "{}".
    const std::optional<UnitStok> diubah = lama.isEmpty() ? std::nullopt : std::optional(unit(lama.constData()));
    QCOMPARE(FormUnit::teksTag(set, diubah), tag);
}

void UnitTest::rapikan()
{
    FormUnit f;
    f.proyekId = " P1 ";
    f.tipe = " Tipe 36 ";
    f.cluster = " mawar ";
    f.blok = " a-1 ";
    f.luasBangunan = " 36,5 ";
    // Every comma becomes a dot, giving "1.250.5". The result is not checked to be a number.
    f.luasTanah = "1,250,5";
    f.luasEfektif = " 70 ";
    f.noSertifikat = " SHM ";
    f.view = "  ";
    f.noIdent = " X ";
    f.spesifikasi = " Bata ";
    f.tag = "3,5";
    f.kir = " K ";
    const FormUnit r = f.rapikan();
    // The project id and the type keep their spaces, unlike the other texts; cluster and blok are
    // also put in upper case.
    QCOMPARE(r.proyekId, " P1 ");
    QCOMPARE(r.tipe, " Tipe 36 ");
    QCOMPARE(r.cluster, "MAWAR");
    QCOMPARE(r.blok, "A-1");
    QCOMPARE(r.luasBangunan, "36.5");
    QCOMPARE(r.luasTanah, "1.250.5");
    QCOMPARE(r.luasEfektif, "70");
    QCOMPARE(r.noSertifikat, "SHM");
    QCOMPARE(r.view, "");
    QCOMPARE(r.noIdent, "X");
    QCOMPARE(r.spesifikasi, "Bata");
    QCOMPARE(r.kir, "K");
    // The two steps work together: rapikan() reduces the blank view to an empty text, and body()
    // then sends "-".
    QCOMPARE(r.body().value("view"), "-");
}

// QColor is a plain value and needs no GUI application, so the tests run without a display. The
// moc include has to follow because the Q_OBJECT class is defined in this source file, not in a
// header.
QTEST_GUILESS_MAIN(UnitTest)
#include "unit_test.moc"
