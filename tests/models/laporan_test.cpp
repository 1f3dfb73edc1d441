/*
 * Checks the rules that sort housing units into report groups and the reading of monthly recap
 * rows. Small helpers turn JSON text into a Baris, which UnitMonitoring, RekapBulan and
 * TransaksiRekap wrap and read through getters. UnitLaporan::dari then combines a unit with its
 * cancellations: steps of an earlier buyer are removed first, and the remaining steps decide the
 * status. cocok and irisan work on that result to tell which report modes a unit belongs to and
 * where two modes overlap. Unreadable figures end as zero or no value instead of an error.
 */
#include "models/laporan.h"

#include "json_uji.h"

#include <QTest>

#include <limits>

using namespace lotwise;
using lotwise::uji::objek;

namespace {

// The largest amount the getters can return. The tests use it to show that this value is kept
// exactly, while one more gives 0.
constexpr qint64 kMaks = std::numeric_limits<qint64>::max();

// The common way in for the row texts: uji::j, then objek, then Baris::dari. The wrappers below
// take the Baris it returns.
Baris baris(const char *teks)
{
    return Baris::dari(objek(uji::j(teks)));
}

UnitMonitoring unit(const char *teks)
{
    return UnitMonitoring(baris(teks));
}

// A unit booked on 2024-03-10 with one completed step.
UnitMonitoring unitDenganTahap(const QString &nama, const QString &tanggal, const QString &booking)
{
    // Status 1 marks the step as done; with another status tahapSelesai would leave it out and
    // there would be nothing to clean.
    boost::json::object langkah{{"pkp_nm", nama.toStdString()}, {"pkp_stat", "1"}};
    // An empty date leaves the key out altogether, so the row without a date tests a missing key
    // and not an empty text. The booking date below is treated alike.
    if (!tanggal.isEmpty())
        langkah["pkpd_tgl"] = tanggal.toStdString();
    boost::json::object o{{"cus_nm", "Budi"}, {"cr_byr_nm", "KPR"}};
    if (!booking.isEmpty())
        o["book_tgl"] = booking.toStdString();
    o["items_proses_kpr"] = boost::json::array{langkah};
    // The object is not used again, so it is moved into the row.
    return UnitMonitoring(Baris::dari(std::move(o)));
}

// The units checked against these cancellations carry no sprop_id, and the cancellations still
// count. Picking the ones that belong to a unit is therefore up to the caller.
QList<Pembatalan> pembatalan(const QStringList &tanggal)
{
    QList<Pembatalan> hasil;
    for (const QString &t : tanggal)
        hasil << Pembatalan(Baris::dari(boost::json::object{{"uc_tgl", t.toStdString()}, {"prop_id", "7"}}));
    return hasil;
}

// With no cancellations nothing is removed, so the unit keeps all its completed steps.
UnitLaporan laporan(const char *teks)
{
    return UnitLaporan::dari(unit(teks), {});
}

QStringList namaTahap(const TahapSelesai &t)
{
    return t.urutan;
}

} // namespace

// These declarations let the types serve as test columns. They specialise a Qt template, so they
// must stand outside any namespace and before the first use of the types.
Q_DECLARE_METATYPE(BucketUnit)
Q_DECLARE_METATYPE(StatusMikro)
Q_DECLARE_METATYPE(ModeLaporan)
Q_DECLARE_METATYPE(QList<ModeLaporan>)
Q_DECLARE_METATYPE(std::optional<QDate>)

class LaporanTest : public QObject {
    Q_OBJECT

private slots:
    // ---- the unit rows

    void bucket_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<BucketUnit>("harap");
        // A signed unit is akad before anything else is looked at, even without a buyer and with a
        // progress of 5.
        QTest::newRow("akad apa pun") << QByteArray("{'is_akad':'1','cus_nm':'','progress_real':'5'}")
                                      << BucketUnit::akad;
        QTest::newRow("akad ' 1 '") << QByteArray("{'is_akad':' 1 ','cus_nm':'A','tag_list':'LOT A'}")
                                    << BucketUnit::akad;
        // A name made of blanks is no buyer. This is tested before the tags, so a LOT tag does not
        // take the unit out of stock.
        QTest::newRow("tanpa konsumen") << QByteArray("{'is_akad':'0','cus_nm':'  ','tag_list':'LOT A'}")
                                        << BucketUnit::stock;
        // Without a tag containing lot the progress plays no part: 90 still gives nonLot.
        QTest::newRow("tanpa tag") << QByteArray("{'cus_nm':'A','progress_real':'90'}") << BucketUnit::nonLot;
        QTest::newRow("tag tanpa LOT") << QByteArray("{'cus_nm':'A','tag_list':['Hook','-']}") << BucketUnit::nonLot;
        // The upper end of makro. The unrounded figure is compared: up to 70 is makro, from 80 on
        // is mikro, and what lies between is antara.
        QTest::newRow("70") << QByteArray("{'cus_nm':'A','tag_list':'LOT A','progress_real':'70'}")
                            << BucketUnit::makro;
        // 70.4 would round to 70, yet it is already past makro. The tag also shows that lot is
        // found in lower case and inside a longer text.
        QTest::newRow("70.4") << QByteArray("{'cus_nm':'A','tag_list':['kavling lot'],'progress_real':'70.4'}")
                              << BucketUnit::antara;
        // 79.9 would round to 80, yet it does not reach mikro.
        QTest::newRow("79.9") << QByteArray("{'cus_nm':'A','tag_list':'LOT A','progress_real':79.9}")
                              << BucketUnit::antara;
        QTest::newRow("80") << QByteArray("{'cus_nm':'A','tag_list':'LOT A','progress_real':'80'}")
                            << BucketUnit::mikro;
        // The search is for the letters lot anywhere in the tag, so Lotus counts too. A change to
        // whole words would move such units to nonLot.
        QTest::newRow("Blok Lotus") << QByteArray("{'cus_nm':'A','tag_list':'Blok Lotus','progress_real':'85'}")
                                    << BucketUnit::mikro;
        // No figure counts as 0 and so ends in makro, as does unreadable text in the next row.
        QTest::newRow("progres kosong") << QByteArray("{'cus_nm':'A','tag_list':'LOT A','progress_real':''}")
                                        << BucketUnit::makro;
        QTest::newRow("progres abc") << QByteArray("{'cus_nm':'A','tag_list':'LOT A','progress_real':'abc'}")
                                     << BucketUnit::makro;
        QTest::newRow("progres 1e300") << QByteArray("{'cus_nm':'A','tag_list':'LOT A','progress_real':'1e300'}")
                                       << BucketUnit::mikro;
    }
    void bucket()
    {
        QFETCH(QByteArray, row);
        QFETCH(BucketUnit, harap);
        // The free function has a name of its own, so it needs no namespace here, unlike the calls
        // in statusMikro, tahapBersih, cocok and irisan.
        QCOMPARE(bucketUnit(UnitMonitoring(Baris::dari(objek(uji::j(row.constData()))))), harap);
    }

    // The rounded figure is held to 0 … 100 before it is rounded: no figure overflows.
    void progres_data()
    {
        QTest::addColumn<QByteArray>("nilai");
        QTest::addColumn<double>("progres");
        QTest::addColumn<int>("bulat");
        // Tells a unit whose progress is 0 from one whose progress was not filled in, since
        // progres gives 0 for both.
        QTest::addColumn<bool>("ada");
        QTest::newRow("kosong") << QByteArray("''") << 0.0 << 0 << false;
        QTest::newRow("tidak ada") << QByteArray("null") << 0.0 << 0 << false;
        QTest::newRow("abc") << QByteArray("'abc'") << 0.0 << 0 << false;
        QTest::newRow("0") << QByteArray("'0'") << 0.0 << 0 << true;
        // A half rounds up: 79.5 becomes 80.
        QTest::newRow("79.5") << QByteArray("'79.5'") << 79.5 << 80 << true;
        QTest::newRow("70.4") << QByteArray("70.4") << 70.4 << 70 << true;
        // The plain figure keeps its sign and size; the limits apply to the rounded one. So -3
        // stays -3 but is shown as 0, and 120 below as 100.
        QTest::newRow("-3") << QByteArray("'-3'") << -3.0 << 0 << true;
        QTest::newRow("-0.4") << QByteArray("'-0.4'") << -0.4 << 0 << true;
        QTest::newRow("120") << QByteArray("'120'") << 120.0 << 100 << true;
        QTest::newRow("99.5") << QByteArray("' 99.5 '") << 99.5 << 100 << true;
        // Converting 1e300 to int directly would be undefined behaviour, hence the order of
        // limiting first and rounding second.
        QTest::newRow("1e300") << QByteArray("'1e300'") << 1e300 << 100 << true;
        QTest::newRow("1e308") << QByteArray("1e308") << 1e308 << 100 << true;
        QTest::newRow("-1e308") << QByteArray("'-1e308'") << -1e308 << 0 << true;
        // Beyond double: no number, though written as one.
        QTest::newRow("1e400") << QByteArray("'1e400'") << 0.0 << 0 << true;
        // The percent sign makes the whole text unreadable. It counts as no figure, where 1e400
        // counts as one whose value is 0.
        QTest::newRow("45%") << QByteArray("'45%'") << 0.0 << 0 << false;
    }
    void progres()
    {
        QFETCH(QByteArray, nilai);
        QFETCH(double, progres);
        QFETCH(int, bulat);
        QFETCH(bool, ada);
        // The value is spliced in with its own quotes or without them, so a row can pass text, a
        // bare number or null.
        const UnitMonitoring u = unit(QByteArray("{'progress_real':" + nilai + "}").constData());
        QCOMPARE(u.progres(), progres);
        QCOMPARE(u.progresBulat(), bulat);
        QCOMPARE(u.adaProgres(), ada);
    }

    void tag_data()
    {
        QTest::addColumn<QByteArray>("nilai");
        QTest::addColumn<QStringList>("tag");
        QTest::addColumn<QString>("lot"); // "" for none
        // A list may mix plain texts and maps with a tag_title. Both are trimmed, and dashes and
        // empty texts are dropped.
        QTest::newRow("campuran") << QByteArray("['A',{'tag_title':' B '},'-','']") << QStringList{"A", "B"} << "";
        // LOT 3 is taken because it comes first, before Lot 4. A null title and a map without
        // tag_title add no tag, so LOT 9 is not seen.
        QTest::newRow("peta") << QByteArray("[{'tag_title':'Hook'},{'tag_title':'LOT 3'},{'tag_title':'Lot 4'},"
                                            "{'tag_title':'-'},{'tag_title':null},{'lain':'LOT 9'}]")
                              << QStringList{"Hook", "LOT 3", "Lot 4"} << "LOT 3";
        // A plain text in place of a list is a single tag.
        QTest::newRow("teks LOT 3") << QByteArray("' LOT 3 '") << QStringList{"LOT 3"} << "LOT 3";
        QTest::newRow("Blok Lotus") << QByteArray("'Blok Lotus'") << QStringList{"Blok Lotus"} << "Blok Lotus";
        QTest::newRow("kavling lot") << QByteArray("['kavling lot']") << QStringList{"kavling lot"} << "kavling lot";
        QTest::newRow("strip") << QByteArray("'-'") << QStringList{} << "";
        QTest::newRow("teks kosong") << QByteArray("''") << QStringList{} << "";
        QTest::newRow("null") << QByteArray("null") << QStringList{} << "";
        QTest::newRow("daftar kosong") << QByteArray("[]") << QStringList{} << "";
        // Numbers and booleans in a list become text, while null is dropped.
        QTest::newRow("angka dalam daftar") << QByteArray("[12,null,true]") << QStringList{"12", "true"} << "";
        // Markup stays the text it is; the screens show it as plain text.
        QTest::newRow("markup") << QByteArray("['<b>LOT</b> 1']") << QStringList{"<b>LOT</b> 1"} << "<b>LOT</b> 1";
    }
    void tag()
    {
        QFETCH(QByteArray, nilai);
        QFETCH(QStringList, tag);
        QFETCH(QString, lot);
        const UnitMonitoring u = unit(QByteArray("{'tag_list':" + nilai + "}").constData());
        QCOMPARE(u.tag(), tag);
        QCOMPARE(u.lot().value_or(QString()), lot);
        // The line above cannot tell a missing lot from an empty one; this check can.
        QCOMPARE(u.lot().has_value(), !lot.isEmpty());
    }

    // The first of two keys that is present (a null is not; an empty text is).
    void uangMuka_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<double>("persen");
        QTest::addColumn<qint64>("total");
        // The keys ending in _konsumen are missing here, so the shorter ones supply both values.
        QTest::newRow("cadangan") << QByteArray("{'persen_bayar_um':'45.5','nom_um':'1500000'}") << 45.5
                                  << qint64(1500000);
        QTest::newRow("null di samping 45.5") << QByteArray("{'persen_bayar_um_konsumen':null,'persen_bayar_um':'45.5',"
                                                            "'nom_um_total_konsumen':null,'nom_um':1500000.5}")
                                              << 45.5 << qint64(1500001);
        // The empty text of the first key wins and is read as 0, so neither 45.5 nor 7 appears.
        // Testing for empty instead of null would change these results.
        QTest::newRow("kosong di samping 45.5")
            << QByteArray("{'persen_bayar_um_konsumen':'','persen_bayar_um':'45.5','nom_um_total_konsumen':'',"
                          "'nom_um':'7'}")
            << 0.0 << qint64(0);
        QTest::newRow("utama") << QByteArray("{'persen_bayar_um_konsumen':'12','persen_bayar_um':'45.5',"
                                             "'nom_um_total_konsumen':'2000','nom_um':'7'}")
                               << 12.0 << qint64(2000);
        QTest::newRow("tidak ada") << QByteArray("{}") << 0.0 << qint64(0);
        // Reading this through a double would round it to one more than qint64 holds, so the whole
        // number has to be read as an integer. The next row asks the same of a JSON number.
        QTest::newRow("terbesar") << QByteArray("{'nom_um_total_konsumen':'9223372036854775807'}") << 0.0 << kMaks;
        QTest::newRow("terbesar angka") << QByteArray("{'nom_um_total_konsumen':9223372036854775807}") << 0.0 << kMaks;
        // One above the largest amount gives 0; it is not held to the maximum.
        QTest::newRow("lewat qint64") << QByteArray("{'nom_um_total_konsumen':'9223372036854775808'}") << 0.0
                                      << qint64(0);
        // The percentage has no upper limit here, unlike persenBayar of KontrakRingkas, while an
        // amount of that size gives 0.
        QTest::newRow("1e308") << QByteArray("{'persen_bayar_um_konsumen':'1e308','nom_um_total_konsumen':'1e308'}")
                               << 1e308 << qint64(0);
        QTest::newRow("ribuan bertitik") << QByteArray("{'nom_um':'1.500.000'}") << 0.0 << qint64(0);
    }
    void uangMuka()
    {
        QFETCH(QByteArray, row);
        QFETCH(double, persen);
        QFETCH(qint64, total);
        const UnitMonitoring u = unit(row.constData());
        QCOMPARE(u.persenBayarUm(), persen);
        QCOMPARE(u.totalUm(), total);
    }

    void teks()
    {
        // The doubled backslash leaves an escape for the JSON parser, which turns it into a real
        // tab inside the type name.
        const UnitMonitoring u =
            unit("{'sprop_id':' 7 ','sprop_cluster':'MELATI','sprop_blok':' A-1 ','cus_nm':' Budi ',"
                 "'mrk_nm':'Sari','kry_group':'Tim 1','cr_byr_nm':'KPR','bnk_kd':' - ',"
                 "'sprop_type':' Tipe  36 /\\t 72 ','subkategori_nama':'komersial hook',"
                 "'tgl_akad':'0000-00-00','book_tgl':'2024-03-10 09:15:00'}");
        QCOMPARE(u.id(), "7");
        QCOMPARE(u.cluster(), "MELATI");
        QCOMPARE(u.blok(), "A-1");
        QCOMPARE(u.konsumen(), "Budi");
        QCOMPARE(u.sales(), "Sari");
        QCOMPARE(u.timMarketing(), "Tim 1");
        // A dash between blanks means no bank.
        QCOMPARE(u.bank(), "");
        // Each run of blanks and tabs becomes one blank, and the ends are trimmed.
        QCOMPARE(u.tipe(), "Tipe 36 / 72");
        // Longer and differently spelled forms of the word end up as Komersial, here komersial
        // hook and below KOMERSIL.
        QCOMPARE(u.subkategori(), "Komersial");
        QVERIFY(!u.akad());
        // The zero date gives no date, and with is_akad missing the unit is not signed.
        QVERIFY(!u.tglAkad());
        QCOMPARE(u.tglBooking(), QDateTime(QDate(2024, 3, 10), QTime(9, 15)));

        QCOMPARE(unit("{'bnk_kd':'BTN'}").bank(), "BTN");
        QCOMPARE(unit("{'subkategori_nama':'KOMERSIL'}").subkategori(), "Komersial");
        QCOMPARE(unit("{'subkategori_nama':'Subsidi'}").subkategori(), "Subsidi");
        // Contains the word but must stay as it is, so a plain search for komersial anywhere in
        // the text would be wrong.
        QCOMPARE(unit("{'subkategori_nama':'Non Komersial'}").subkategori(), "Non Komersial");
    }

    // Papers by upper-cased name in first-seen order; a later entry of the same name replaces
    // the values and keeps the place.
    void legal()
    {
        // IMB comes twice, once in lower case with blanks, to test the merge. The bare text in the
        // middle is no map and is skipped without an error.
        const UnitMonitoring u = unit("{'items_legal':["
                                      "{'lt_nm':' imb ','lt_no':' 12/A ','lt_status':'0','lt_tgl':'2024-01-05'},"
                                      "{'lt_nm':'SHGB','lt_no':'','lt_status':' 1 ','lt_tgl':'0000-00-00'},"
                                      "'bukan peta',"
                                      "{'lt_nm':'PBG','lt_no':'PBG-1','lt_status':'0'},"
                                      "{'lt_nm':'IMB','lt_no':'12/B','lt_status':1,'lt_tgl':'2024-02-01'},"
                                      "{'lt_nm':'<i>AJB</i>','lt_status':'1'}]}");
        const PetaUrut<BerkasLegalUnit> l = u.legal();
        QCOMPARE(l.urutan, QStringList({"IMB", "SHGB", "PBG", "<I>AJB</I>"}));
        // All three values are from the second IMB entry: 12/B, done and 1 February replace 12/A,
        // pending and 5 January.
        QCOMPARE(l.value("IMB"), (BerkasLegalUnit{"12/B", true, QDateTime(QDate(2024, 2, 1), QTime(0, 0))}));
        // Done without a number, pending with one.
        QCOMPARE(l.value("SHGB"), (BerkasLegalUnit{"", true, std::nullopt}));
        QCOMPARE(l.value("PBG"), (BerkasLegalUnit{"PBG-1", false, std::nullopt}));
        // A single map or a text in place of the list gives no papers. It is not an error, unlike
        // the schedule of KontrakDetail.
        QCOMPARE(unit("{'items_legal':{'lt_nm':'IMB'}}").legal().size(), 0);
        QCOMPARE(unit("{'items_legal':'IMB'}").legal().size(), 0);
    }

    // Only the steps marked done, by upper-cased name; the date of a repeated name is the last.
    void tahapSelesai()
    {
        const TahapSelesai t = unit("{'items_proses_kpr':["
                                    "{'pkp_nm':'Berkas Lengkap','pkp_stat':'1','pkpd_tgl':'2024-01-02'},"
                                    "{'pkp_nm':'WAWANCARA','pkp_stat':'0','pkpd_tgl':'2024-01-03'},"
                                    "{'pkp_nm':' bi checking ','pkp_stat':' 1 '},"
                                    "7,"
                                    "{'pkp_nm':'BERKAS LENGKAP','pkp_stat':1,'pkpd_tgl':'2024-01-09'}]}")
                                   .tahapSelesai();
        // WAWANCARA has status 0 and the bare 7 is no map, so two names remain, in the order first
        // seen.
        QCOMPARE(t.urutan, QStringList({"BERKAS LENGKAP", "BI CHECKING"}));
        // The entry of 9 January replaces the one of 2 January because it comes later in the list.
        QCOMPARE(t.value("BERKAS LENGKAP"), QDateTime(QDate(2024, 1, 9), QTime(0, 0)));
        // A step done without a date stays in the map with no date. Use contains to ask whether a
        // step is done; the date does not answer that.
        QCOMPARE(t.value("BI CHECKING"), std::nullopt);
        QVERIFY(!t.contains("WAWANCARA"));
    }

    void statusMikro_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<StatusMikro>("harap");
        // The first rule that fits wins. No buyer comes before any step, so even a completed
        // TERBIT SP3K leaves the unit in stock.
        QTest::newRow("stock") << QByteArray("{'cr_byr_nm':'KPR','items_proses_kpr':[{'pkp_nm':'TERBIT SP3K',"
                                             "'pkp_stat':'1'}]}")
                               << StatusMikro::stock;
        // A payment way with Cash in it comes before the bank steps, which are ignored here.
        QTest::newRow("Cash Bertahap") << QByteArray("{'cus_nm':'A','cr_byr_nm':'Cash Bertahap','items_proses_kpr':"
                                                     "[{'pkp_nm':'TERBIT SP3K','pkp_stat':'1'}]}")
                                       << StatusMikro::cash;
        // TERBIT SP3K outranks WAWANCARA. The names are in lower case in the row and match because
        // tahapSelesai upper-cases them.
        QTest::newRow("sp3k") << QByteArray(
                                     "{'cus_nm':'A','cr_byr_nm':'KPR','items_proses_kpr':["
                                     "{'pkp_nm':'wawancara','pkp_stat':'1'},{'pkp_nm':'terbit sp3k','pkp_stat':'1'}]}")
                              << StatusMikro::sp3k;
        // WAWANCARA outranks BERKAS LENGKAP, whatever their order in the list.
        QTest::newRow("wawancara dan berkas") << QByteArray("{'cus_nm':'A','cr_byr_nm':'KPR','items_proses_kpr':["
                                                            "{'pkp_nm':'WAWANCARA','pkp_stat':'1'},"
                                                            "{'pkp_nm':'BERKAS LENGKAP','pkp_stat':'1'}]}")
                                              << StatusMikro::prosesBank;
        // The interview is present but not marked done, so the complete papers decide.
        QTest::newRow("berkas lengkap") << QByteArray("{'cus_nm':'A','cr_byr_nm':'KPR','items_proses_kpr':["
                                                      "{'pkp_nm':'BERKAS LENGKAP','pkp_stat':'1'},"
                                                      "{'pkp_nm':'WAWANCARA','pkp_stat':'0'}]}")
                                        << StatusMikro::blbw;
        QTest::newRow("belum apa-apa") << QByteArray("{'cus_nm':'A','cr_byr_nm':'KPR'}") << StatusMikro::bbl;
    }
    void statusMikro()
    {
        QFETCH(QByteArray, row);
        QFETCH(StatusMikro, harap);
        const UnitMonitoring u = unit(row.constData());
        // The namespace is required: inside the class the name statusMikro means this test slot.
        QCOMPARE(lotwise::statusMikro(u, u.tahapSelesai()), harap);
        // With no cancellations the report row must reach the same status as the direct call.
        QCOMPARE(UnitLaporan::dari(u, {}).mikro, harap);
    }

    // A re-sold unit booked on 2024-03-10: steps dated before the booking belong to the earlier
    // buyer, except a bank check within the week before the last cancellation.
    void tahapBersih_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("tanggal");
        QTest::addColumn<QString>("booking");
        QTest::addColumn<QStringList>("batal");
        QTest::addColumn<bool>("tetap");
        // The latest date counts, here 1 March, so the week starts on 23 February. Counting from
        // 15 January instead would keep the checks of 20 and 22 February. The empty entry is
        // passed over.
        const QStringList batal{"2024-03-01", "2024-01-15", ""};
        QTest::newRow("BI CHECKING 02-25") << "BI CHECKING"
                                           << "2024-02-25"
                                           << "2024-03-10" << batal << true;
        // The first moment of the week is still inside: 1 March less seven days is 23 February,
        // since February 2024 has 29 days.
        QTest::newRow("BI CHECKING 02-23 tepat") << "BI CHECKING"
                                                 << "2024-02-23"
                                                 << "2024-03-10" << batal << true;
        // One second before the week begins, and therefore dropped.
        QTest::newRow("BI CHECKING 02-22 23:59") << "BI CHECKING"
                                                 << "2024-02-22 23:59:59"
                                                 << "2024-03-10" << batal << false;
        QTest::newRow("BI CHECKING 02-20") << "BI CHECKING"
                                           << "2024-02-20"
                                           << "2024-03-10" << batal << false;
        // After the cancellation but before the new booking. The step is dropped, because the
        // booking date is the limit and not the cancellation.
        QTest::newRow("WAWANCARA 03-05") << "WAWANCARA"
                                         << "2024-03-05"
                                         << "2024-03-10" << batal << false;
        // The same date that keeps BI CHECKING does not keep this step: the exception is for that
        // one name.
        QTest::newRow("WAWANCARA 02-25") << "WAWANCARA"
                                         << "2024-02-25"
                                         << "2024-03-10" << batal << false;
        // A step dated exactly at the booking belongs to the new buyer.
        QTest::newRow("WAWANCARA pada booking") << "WAWANCARA"
                                                << "2024-03-10"
                                                << "2024-03-10" << batal << true;
        // Without a date a step cannot be shown to be older than the booking, so it stays.
        QTest::newRow("tanpa tanggal") << "WAWANCARA"
                                       << ""
                                       << "2024-03-10" << batal << true;
        // Cancellations without a usable date still mark the unit as sold before, but they give no
        // week to measure, so the exception does not apply and the check is dropped.
        QTest::newRow("batal tanpa tanggal") << "BI CHECKING"
                                             << "2024-02-25"
                                             << "2024-03-10" << QStringList{"", "0000-00-00"} << false;
        // Without a cancellation there was no earlier buyer, so even a step from before the
        // booking stays.
        QTest::newRow("tanpa pembatalan") << "WAWANCARA"
                                          << "2024-01-01"
                                          << "2024-03-10" << QStringList{} << true;
        // With no booking date there is nothing to compare with, and the step stays. The zero date
        // in the next row works the same way.
        QTest::newRow("tanpa booking") << "WAWANCARA"
                                       << "2024-01-01"
                                       << "" << batal << true;
        QTest::newRow("booking 0000-00-00") << "WAWANCARA"
                                            << "2024-01-01"
                                            << "0000-00-00" << batal << true;
    }
    void tahapBersih()
    {
        QFETCH(QString, nama);
        QFETCH(QString, tanggal);
        QFETCH(QString, booking);
        QFETCH(QStringList, batal);
        QFETCH(bool, tetap);
        const UnitMonitoring u = unitDenganTahap(nama, tanggal, booking);
        const TahapSelesai t = lotwise::tahapBersih(u, pembatalan(batal));
        QCOMPARE(t.contains(nama), tetap);
        const UnitLaporan r = UnitLaporan::dari(u, pembatalan(batal));
        QCOMPARE(r.tahap, t);
        // The flag follows from a step having been removed. A cancellation alone does not set it,
        // as the rows that keep their step show.
        QCOMPARE(r.jualUlang, !tetap);
    }

    // The earlier buyer's steps no longer count for the present sale's state.
    void jualUlangMengubahStatus()
    {
        // TERBIT SP3K of 1 February lies before the booking and is dropped, BI CHECKING of 28
        // February falls in the week before the cancellation, and BERKAS LENGKAP is newer than the
        // booking.
        const UnitMonitoring u = unit("{'cus_nm':'Baru','cr_byr_nm':'KPR','book_tgl':'2024-03-10',"
                                      "'items_proses_kpr':["
                                      "{'pkp_nm':'BERKAS LENGKAP','pkp_stat':'1','pkpd_tgl':'2024-03-12'},"
                                      "{'pkp_nm':'TERBIT SP3K','pkp_stat':'1','pkpd_tgl':'2024-02-01'},"
                                      "{'pkp_nm':'BI CHECKING','pkp_stat':'1','pkpd_tgl':'2024-02-28'}]}");
        const UnitLaporan r = UnitLaporan::dari(u, pembatalan({"2024-03-01 10:00:00"}));
        QCOMPARE(namaTahap(r.tahap), QStringList({"BERKAS LENGKAP", "BI CHECKING"}));
        QVERIFY(r.jualUlang);
        QCOMPARE(r.mikro, StatusMikro::blbw);
        // The same unit without its cancellation: the old TERBIT SP3K counts again and lifts the
        // status to sp3k.
        QCOMPARE(UnitLaporan::dari(u, {}).mikro, StatusMikro::sp3k);
    }

    // ---- modes

    void cocok_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QList<ModeLaporan>>("mode");
        // Modes are not exclusive. The expected lists follow the order of kSemuaMode, since the
        // comparison is sensitive to order.
        QTest::newRow("stock") << QByteArray("{}")
                               << QList<ModeLaporan>{ModeLaporan::mikro, ModeLaporan::makro, ModeLaporan::stock};
        // A signed unit leaves every other mode.
        QTest::newRow("akad") << QByteArray("{'is_akad':'1','cus_nm':'A'}") << QList<ModeLaporan>{ModeLaporan::akad};
        QTest::newRow("non lot") << QByteArray("{'cus_nm':'A'}")
                                 << QList<ModeLaporan>{ModeLaporan::mikro, ModeLaporan::makro, ModeLaporan::nonLot};
        // A progress between the two groups does not exclude the unit: it appears in mikro and in
        // makro.
        QTest::newRow("terkunci") << QByteArray("{'cus_nm':'A','tag_list':'LOT 1','progress_real':'75'}")
                                  << QList<ModeLaporan>{ModeLaporan::mikro, ModeLaporan::makro};
    }
    void cocok()
    {
        QFETCH(QByteArray, row);
        QFETCH(QList<ModeLaporan>, mode);
        const UnitLaporan u = laporan(row.constData());
        QList<ModeLaporan> hasil;
        for (const ModeLaporan m : kSemuaMode)
            if (lotwise::cocok(m, u))
                hasil << m;
        QCOMPARE(hasil, mode);
    }

    void irisan_data()
    {
        QTest::addColumn<ModeLaporan>("mode");
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QList<ModeLaporan>>("harap");
        const QByteArray nonLot = "{'cus_nm':'A','progress_real':'%1'}";
        // replace changes the array it is called on, so each row works on a copy and the pattern
        // keeps its placeholder.
        auto nl = [&](const char *p) { return QByteArray(nonLot).replace("%1", p); };
        // From the non-lot side an overlap depends on the progress, and 75 is in neither range.
        QTest::newRow("non lot 75") << ModeLaporan::nonLot << nl("75") << QList<ModeLaporan>{};
        QTest::newRow("non lot 85") << ModeLaporan::nonLot << nl("85") << QList<ModeLaporan>{ModeLaporan::mikro};
        // The rounded figure counts here: 79.5 becomes 80 and so reaches mikro. bucketUnit
        // compares the unrounded one, so the two must not be merged.
        QTest::newRow("non lot 79.5") << ModeLaporan::nonLot << nl("79.5") << QList<ModeLaporan>{ModeLaporan::mikro};
        // 0 is no overlap, while 1 in the next row already belongs to makro.
        QTest::newRow("non lot 0") << ModeLaporan::nonLot << nl("0") << QList<ModeLaporan>{};
        QTest::newRow("non lot 1") << ModeLaporan::nonLot << nl("1") << QList<ModeLaporan>{ModeLaporan::makro};
        // Rounded to 70, the upper end of makro, while bucketUnit would put a lot unit with 70.4
        // into antara.
        QTest::newRow("non lot 70.4") << ModeLaporan::nonLot << nl("70.4") << QList<ModeLaporan>{ModeLaporan::makro};
        QTest::newRow("non lot 120") << ModeLaporan::nonLot << nl("120") << QList<ModeLaporan>{ModeLaporan::mikro};
        // Seen from mikro or makro, a unit without a lot overlaps with nonLot.
        QTest::newRow("mikro, non lot") << ModeLaporan::mikro << nl("90") << QList<ModeLaporan>{ModeLaporan::nonLot};
        QTest::newRow("makro, non lot") << ModeLaporan::makro << nl("10") << QList<ModeLaporan>{ModeLaporan::nonLot};
        // A unit with a lot tag has no overlap to report, though cocok lists it in both modes.
        QTest::newRow("mikro, terkunci") << ModeLaporan::mikro
                                         << QByteArray("{'cus_nm':'A','tag_list':'LOT','progress_real':'90'}")
                                         << QList<ModeLaporan>{};
        // Stock has no overlap either, although cocok also puts such a unit into mikro and makro.
        QTest::newRow("stock") << ModeLaporan::stock << QByteArray("{'progress_real':'90'}") << QList<ModeLaporan>{};
        QTest::newRow("akad") << ModeLaporan::akad << QByteArray("{'is_akad':'1','progress_real':'90'}")
                              << QList<ModeLaporan>{};
    }
    void irisan()
    {
        QFETCH(ModeLaporan, mode);
        QFETCH(QByteArray, row);
        QFETCH(QList<ModeLaporan>, harap);
        QCOMPARE(lotwise::irisan(mode, laporan(row.constData())), harap);
    }

    // ---- the recap

    void awal_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<std::optional<QDate>>("harap");
        QTest::newRow("2024-03") << QByteArray("{'tahun':'2024','bulan':'3'}") << std::optional(QDate(2024, 3, 1));
        QTest::newRow("angka") << QByteArray("{'tahun':2024,'bulan':12}") << std::optional(QDate(2024, 12, 1));
        // Months outside 1 … 12 carry over into the year: 13 is January of the next year, and 0 in
        // the next row is December of the year before.
        QTest::newRow("bulan 13") << QByteArray("{'tahun':'2024','bulan':'13'}") << std::optional(QDate(2025, 1, 1));
        QTest::newRow("bulan 0") << QByteArray("{'tahun':'2024','bulan':'0'}") << std::optional(QDate(2023, 12, 1));
        // An unreadable month is read as 0 and then carries over like one.
        QTest::newRow("bulan abc") << QByteArray("{'tahun':'2024','bulan':'abc'}") << std::optional(QDate(2023, 12, 1));
        // 14 months back from January 2024 is November 2022. Division that rounds toward zero is
        // enough while the total count of months stays positive.
        QTest::newRow("bulan -13") << QByteArray("{'tahun':'2024','bulan':'-13'}") << std::optional(QDate(2022, 11, 1));
        // The earliest month accepted; the row after it holds the latest.
        QTest::newRow("1900-01") << QByteArray("{'tahun':'1900','bulan':'1'}") << std::optional(QDate(1900, 1, 1));
        QTest::newRow("2100-12") << QByteArray("{'tahun':'2100','bulan':'12'}") << std::optional(QDate(2100, 12, 1));
        QTest::newRow("tanpa tahun") << QByteArray("{'bulan':'3'}") << std::optional<QDate>();
        QTest::newRow("1899") << QByteArray("{'tahun':'1899','bulan':'12'}") << std::optional<QDate>();
        // The limits apply to the date after the carry: month 0 of 1900 is December 1899, and
        // month 13 of 2100 is January 2101, so both give none.
        QTest::newRow("1900 bulan 0") << QByteArray("{'tahun':'1900','bulan':'0'}") << std::optional<QDate>();
        QTest::newRow("2100 bulan 13") << QByteArray("{'tahun':'2100','bulan':'13'}") << std::optional<QDate>();
        // Counting this year in months would overflow qint64, so such values have to be refused
        // before the arithmetic. The same holds for the extreme months below.
        QTest::newRow("tahun terbesar") << QByteArray("{'tahun':'9223372036854775807','bulan':'1'}")
                                        << std::optional<QDate>();
        QTest::newRow("bulan terbesar") << QByteArray("{'tahun':'2024','bulan':'9223372036854775807'}")
                                        << std::optional<QDate>();
        QTest::newRow("bulan terkecil") << QByteArray("{'tahun':'2024','bulan':'-9223372036854775808'}")
                                        << std::optional<QDate>();
        // Not readable as a whole number, so it counts as month 0. The largest qint64 is readable
        // and is refused instead.
        QTest::newRow("bulan 1e308") << QByteArray("{'tahun':'2024','bulan':'1e308'}")
                                     << std::optional(QDate(2023, 12, 1));
    }
    void awal()
    {
        QFETCH(QByteArray, row);
        QFETCH(std::optional<QDate>, harap);
        QCOMPARE(RekapBulan(baris(row.constData())).awal(), harap);
    }

    void rekapAngka()
    {
        const RekapBulan r(baris("{'tahun':'2024','bulan':'3','kontrak_dpp':12.6,'book_qty':'12.6','book_dpp':'1e308',"
                                 "'batal_qty':'-2','akad_dpp':'9223372036854775807'}"));
        // Amounts are rounded to whole numbers, 12.6 to 13, whether they come as a number or as
        // text.
        QCOMPARE(r.kontrakNom(), qint64(13));
        QCOMPARE(r.batalNom(), qint64(0));
        QCOMPARE(r.bulan(), qint64(3));
        QCOMPARE(r.tahun(), 2024);
        QCOMPARE(r.angka("book_qty"), qint64(13));
        // A number too large for qint64 gives 0, while the largest value that fits is kept below.
        QCOMPARE(r.angka("book_dpp"), qint64(0));
        // Counts keep their sign; nothing holds them at 0.
        QCOMPARE(r.angka("batal_qty"), qint64(-2));
        QCOMPARE(r.angka("akad_dpp"), kMaks);
        // The year is an int. A larger value stops at the int maximum instead of wrapping round to
        // some other year.
        QCOMPARE(RekapBulan(baris("{'tahun':'9223372036854775807'}")).tahun(), std::numeric_limits<int>::max());
    }

    void transaksi()
    {
        // Filled so that likely mix-ups show: the two payment keys differ, the contract date is
        // the zero date, and the type has doubled blanks.
        const TransaksiRekap t(
            baris("{'book_id':'41','book_no':' BK/41 ','book_tgl':'2024-03-02 10:00:00',"
                  "'arkon_no':'K/9','arkon_tgl':'0000-00-00','cus_nm':'<b>Budi</b>','mrk_nm':'Sari',"
                  "'kry_group':'Tim 1','nom_jual_nett':'350000000.5','cr_bayar':'KPR',"
                  "'cr_byr_nm':'Cash','sprop_cluster':'MELATI','type':'Tipe  36 /  72','blok':'A-1'}"));
        QCOMPARE(t.bookId(), "41");
        QCOMPARE(t.noBooking(), "BK/41");
        QCOMPARE(t.tglBooking(), QDateTime(QDate(2024, 3, 2), QTime(10, 0)));
        QCOMPARE(t.noKontrak(), "K/9");
        QVERIFY(!t.tglKontrak());
        // Markup in a name is returned unchanged, so whoever displays it must treat it as plain
        // text.
        QCOMPARE(t.konsumen(), "<b>Budi</b>");
        QCOMPARE(t.sales(), "Sari");
        QCOMPARE(t.grupSales(), "Tim 1");
        QCOMPARE(t.nilai(), qint64(350000001));
        // Read from cr_bayar. The row also has cr_byr_nm with another value, which must not be
        // picked up here.
        QCOMPARE(t.caraBayar(), "KPR");
        QCOMPARE(t.cluster(), "MELATI");
        QCOMPARE(t.tipe(), "Tipe 36 / 72");
        QCOMPARE(t.blok(), "A-1");
        // The 1990 limit for dates applies to recap rows as well.
        QCOMPARE(TransaksiRekap(baris("{'arkon_tgl':'1989-12-31'}")).tglKontrak(), std::nullopt);
        QCOMPARE(TransaksiRekap(baris("{'arkon_tgl':'2024-03-05'}")).tglKontrak(),
                 QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        // The same row read as a unit: the shared getters agree, the payment way has its own key.
        const UnitMonitoring u(t.data);
        QCOMPARE(u.konsumen(), t.konsumen());
        QCOMPARE(u.tglBooking(), t.tglBooking());
        // A unit reads cr_byr_nm, and its status depends on that: taking one key for the other
        // would turn this sale from cash into KPR.
        QCOMPARE(u.caraBayar(), "Cash");
    }
};

QTEST_GUILESS_MAIN(LaporanTest)
#include "laporan_test.moc"
