/*
 * Checks how contract rows received as JSON become typed texts, dates and amounts. A row goes
 * through objek and one of the fromJson functions, and the getters or fields of the result are
 * compared with fixed values. KontrakRingkas covers a contract row, KontrakDetail adds the payment
 * schedule, and TerminKontrak is one entry of that schedule. An odd value in a single field ends
 * as a blank, a zero or the value of a second field, while a schedule of the wrong shape raises
 * DataTidakValid. The test functions share no state, so each can run alone.
 */
#include "models/kontrak.h"

#include "json_uji.h"

#include <QTest>

using namespace lotwise;
using lotwise::uji::objek;

namespace {

// Rows are written with single quotes, which plain JSON does not allow; objek takes that form, so
// the C++ literals need no escapes.
KontrakRingkas ringkas(const char *teks)
{
    return KontrakRingkas::fromJson(objek(teks));
}

} // namespace

// Qt Test calls a slot ending in _data first, to build the rows for the slot it is named after.
// Renaming one of a pair without the other leaves QFETCH with no data, and the run aborts.
class KontrakTest : public QObject {
    Q_OBJECT

private slots:
    void ringkasLengkap()
    {
        // Amounts come as text ('360360360') and as a JSON number (5000000), and both forms must
        // be read. cara_bayar and newBank are empty here, so the results KPR and BTN prove the
        // step to crbyr_nama and bnk_nm.
        const KontrakRingkas k =
            ringkas("{'arkon_id':812,'arkon_no':' KTR/GAR/2601/0003 ','arkon_tgl':'2026-01-15 10:20:00',"
                    "'book_no':'BK/GAR/0003','cus_nm':'Irfan Maulana','sprop_blok':'A-04','sprop_cluster':'ANGGREK',"
                    "'sprop_type':'Tipe 36/72','mrk_nm':'Eko Budiman','prj_nm':'Griya Asri Residence','usr_nm':'kasir',"
                    "'cara_bayar':'','crbyr_nama':'KPR','newBank':'','bnk_nm':'BTN','old_arkon_no':'KTR/GAR/2512/0001',"
                    "'arkon_nom':'360360360','nom_jual_total_head':'400000000','nom_total_terbayar':'25000000',"
                    "'arkon_booknom':5000000,'arkon_ppn':'39639640','arkon_disc':'1500000.5','persen_bayar':'6.25'}");
        QCOMPARE(k.id(), QStringLiteral("812"));
        // The row has a blank on either side of the number, so this also proves the trimming.
        QCOMPARE(k.nomor(), QStringLiteral("KTR/GAR/2601/0003"));
        QCOMPARE(k.tanggal(), std::optional<QDateTime>(QDateTime(QDate(2026, 1, 15), QTime(10, 20))));
        QCOMPARE(k.bookNo(), QStringLiteral("BK/GAR/0003"));
        QCOMPARE(k.konsumen(), QStringLiteral("Irfan Maulana"));
        QCOMPARE(k.blok(), QStringLiteral("A-04"));
        QCOMPARE(k.cluster(), QStringLiteral("ANGGREK"));
        QCOMPARE(k.tipe(), QStringLiteral("Tipe 36/72"));
        QCOMPARE(k.marketing(), QStringLiteral("Eko Budiman"));
        QCOMPARE(k.proyekNama(), QStringLiteral("Griya Asri Residence"));
        QCOMPARE(k.dibuatOleh(), QStringLiteral("kasir"));
        QCOMPARE(k.caraBayar(), QStringLiteral("KPR"));
        QCOMPARE(k.bank(), QStringLiteral("BTN"));
        QCOMPARE(k.nomorAsal(), QStringLiteral("KTR/GAR/2512/0001"));
        QCOMPARE(k.hargaStandar(), 360360360);
        // The total is nom_jual_total_head while that is not zero; arkon_nom, shown by
        // hargaStandar, is the second choice.
        QCOMPARE(k.total(), 400000000);
        QCOMPARE(k.terbayar(), 25000000);
        QCOMPARE(k.bookingFee(), 5000000);
        QCOMPARE(k.ppn(), 39639640);
        // Amounts are whole numbers and a half rounds up: 1500000.5 gives 1500001.
        QCOMPARE(k.diskon(), 1500001);
        QCOMPARE(k.persenBayar(), 6.25);
        // Nine fields in a fixed order, lower-cased and joined by one blank each. In the short row
        // below, eight of them are empty, the bank because '-' counts as none, so eight blanks
        // follow k-1.
        QCOMPARE(k.teksCari(), QStringLiteral("ktr/gar/2601/0003 irfan maulana a-04 anggrek tipe 36/72 bk/gar/0003 "
                                              "eko budiman btn kpr"));
        // Empty values keep their blank.
        QCOMPARE(ringkas("{'arkon_no':'K-1','bnk_nm':'-'}").teksCari(), QStringLiteral("k-1        "));
    }

    void status_data()
    {
        // A bare literal in a row is stored as a QString, so it fits the two text columns, while
        // the JSON needs an explicit QByteArray to match its column type.
        QTest::addColumn<QByteArray>("baris");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("warna");
        // Label and colour are chosen apart from each other: the row's own label replaces Close,
        // yet the colour still comes from code 2.
        QTest::newRow("label menang") << QByteArray("{'label':'Akad','arkon_status':'2'}") << "Akad"
                                      << "FF3F55";
        // The reverse case: the row's colour is passed on as it stands, with its leading #, which
        // the colours of the table do not have.
        QTest::newRow("warna menang") << QByteArray("{'warna':'#00B050','arkon_status':'1'}") << "Batal"
                                      << "#00B050";
        QTest::newRow("0") << QByteArray("{'arkon_status':'0'}") << "Kontrak"
                           << "185ADB";
        QTest::newRow("1") << QByteArray("{'arkon_status':1}") << "Batal"
                           << "20BF6B";
        QTest::newRow("2") << QByteArray("{'arkon_status':'2'}") << "Close"
                           << "FF3F55";
        // The code is trimmed before the lookup. The lookup itself does not trim, as statusTabel
        // shows.
        QTest::newRow("3") << QByteArray("{'arkon_status':' 3 '}") << "Peralihan"
                           << "FF3F55";
        // A code outside the table is shown as the label, with no colour, so an unknown status
        // stays visible.
        QTest::newRow("4") << QByteArray("{'arkon_status':'4'}") << "4"
                           << "";
        // A label of blanks counts as missing, and with no code to fall back on both texts are
        // empty.
        QTest::newRow("tanpa kode") << QByteArray("{'label':' '}") << ""
                                    << "";
    }
    void status()
    {
        QFETCH(QByteArray, baris);
        QFETCH(QString, label);
        QFETCH(QString, warna);
        const KontrakRingkas k = ringkas(baris.constData());
        QCOMPARE(k.statusLabel(), label);
        QCOMPARE(k.statusWarna(), warna);
    }

    void angka_data()
    {
        QTest::addColumn<QByteArray>("baris");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<double>("persen");
        // Zero in nom_jual_total_head means no total, so arkon_nom takes its place.
        QTest::newRow("total nol") << QByteArray("{'nom_jual_total_head':'0','arkon_nom':'350000000'}")
                                   << qint64(350000000) << 0.0;
        // 0.6 rounds to 1, which is not zero, so arkon_nom is not used.
        QTest::newRow("total 0.6") << QByteArray("{'nom_jual_total_head':0.6,'arkon_nom':'350000000'}") << qint64(1)
                                   << 0.0;
        // Text with thousands dots is not read as a number. It becomes 0, and the total falls to
        // the 7 of arkon_nom.
        QTest::newRow("total bertitik") << QByteArray("{'nom_jual_total_head':'1.500.000','arkon_nom':'7'}")
                                        << qint64(7) << 0.0;
        // The percentage is held to 0 … 100: 104.5 gives 100, and -3 in the next row gives 0.
        QTest::newRow("persen lebih") << QByteArray("{'persen_bayar':'104.5'}") << qint64(0) << 100.0;
        QTest::newRow("persen negatif") << QByteArray("{'persen_bayar':'-3'}") << qint64(0) << 0.0;
        QTest::newRow("persen teks") << QByteArray("{'persen_bayar':'45,5'}") << qint64(0) << 0.0;
        // Too large for a double, so it is no number and gives 0 instead of the upper limit of
        // 100.
        QTest::newRow("persen sangat besar") << QByteArray("{'persen_bayar':'1e400'}") << qint64(0) << 0.0;
        // Twenty nines exceed qint64. The amount becomes 0, and with no arkon_nom in the row the
        // total stays 0.
        QTest::newRow("uang di luar batas")
            << QByteArray("{'nom_jual_total_head':'99999999999999999999'}") << qint64(0) << 0.0;
    }
    void angka()
    {
        QFETCH(QByteArray, baris);
        QFETCH(qint64, total);
        QFETCH(double, persen);
        const KontrakRingkas k = ringkas(baris.constData());
        QCOMPARE(k.total(), total);
        QCOMPARE(k.persenBayar(), persen);
    }

    void teksPilihan_data()
    {
        QTest::addColumn<QByteArray>("baris");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("asal");
        QTest::addColumn<QString>("cara");
        // A dash, with or without blanks around it, stands for no value in the bank and in the
        // earlier contract number.
        QTest::newRow("strip") << QByteArray("{'newBank':'','bnk_nm':'-','old_arkon_no':' - ','cara_bayar':'KPR'}")
                               << ""
                               << ""
                               << "KPR";
        // newBank goes before bnk_nm when both are filled.
        QTest::newRow("newBank menang") << QByteArray("{'newBank':'BRI','bnk_nm':'BTN','crbyr_nama':'Cash'}") << "BRI"
                                        << ""
                                        << "Cash";
        QTest::newRow("kosong") << QByteArray("{}") << ""
                                << ""
                                << "";
    }
    void teksPilihan()
    {
        QFETCH(QByteArray, baris);
        QFETCH(QString, bank);
        QFETCH(QString, asal);
        QFETCH(QString, cara);
        const KontrakRingkas k = ringkas(baris.constData());
        QCOMPARE(k.bank(), bank);
        QCOMPARE(k.nomorAsal(), asal);
        QCOMPARE(k.caraBayar(), cara);
    }

    void tanggal_data()
    {
        QTest::addColumn<QString>("teks");
        // A QDate column cannot hold an optional, so an invalid QDate marks the rows that expect
        // no date.
        QTest::addColumn<QDate>("tanggal"); // invalid: none
        QTest::newRow("1900") << "1900-01-01" << QDate();
        QTest::newRow("nol") << "0000-00-00" << QDate();
        // The last day refused; the next row is the first one accepted. Dates before 1990 count as
        // not filled in, just like 0000-00-00.
        QTest::newRow("1989") << "1989-12-31" << QDate();
        QTest::newRow("1990") << "1990-01-01" << QDate(1990, 1, 1);
        QTest::newRow("tanpa tanda") << "20260305" << QDate(2026, 3, 5);
        // Day-first text is not parsed. It gives no date and no error.
        QTest::newRow("rusak") << "05/03/2026" << QDate();
    }
    void tanggal()
    {
        QFETCH(QString, teks);
        QFETCH(QDate, tanggal);
        boost::json::object o;
        o["arkon_tgl"] = teks.toStdString();
        const std::optional<QDateTime> t = KontrakRingkas::fromJson(o).tanggal();
        // Compared before the date itself: without this line a date wrongly missing would skip the
        // check below and pass.
        QCOMPARE(t.has_value(), tanggal.isValid());
        if (t)
            QCOMPARE(t->date(), tanggal);
    }

    void termin_data()
    {
        QTest::addColumn<QByteArray>("baris");
        QTest::addColumn<qint64>("termin");
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<QDate>("tanggal");
        QTest::addColumn<double>("persen");
        QTest::addColumn<qint64>("nominal");
        QTest::addColumn<QString>("id");
        // link_nama wins over termin_jenis, and a subtotal that is not zero wins over arkond_nom:
        // 78000000, not 70270270.
        QTest::newRow("lengkap") << QByteArray("{'arkond_id':401,'arkond_termin':'2','link_nama':'Uang Muka',"
                                               "'termin_jenis':'UM','arkond_tgl':'2026-04-01','arkond_persen':'10.5',"
                                               "'arkond_subtotal':'78000000','arkond_nom':'70270270'}")
                                 << qint64(2) << "Uang Muka" << QDate(2026, 4, 1) << 10.5 << qint64(78000000) << "401";
        // Both second choices at once: a blank link_nama gives way to termin_jenis, and a subtotal
        // of 0 to arkond_nom. The zero date gives no date.
        QTest::newRow("subtotal nol") << QByteArray("{'arkond_termin':3,'link_nama':' ','termin_jenis':'Plafon Kredit',"
                                                    "'arkond_tgl':'0000-00-00','arkond_subtotal':'0',"
                                                    "'arkond_nom':'5000000'}")
                                      << qint64(3) << "Plafon Kredit" << QDate() << 0.0 << qint64(5000000) << "";
        QTest::newRow("kosong") << QByteArray("{}") << qint64(0) << "" << QDate() << 0.0 << qint64(0) << "";
    }
    void termin()
    {
        QFETCH(QByteArray, baris);
        QFETCH(qint64, termin);
        QFETCH(QString, jenis);
        QFETCH(QDate, tanggal);
        QFETCH(double, persen);
        QFETCH(qint64, nominal);
        QFETCH(QString, id);
        const TerminKontrak t = TerminKontrak::fromJson(objek(baris));
        QCOMPARE(t.termin, termin);
        QCOMPARE(t.jenis, jenis);
        QCOMPARE(t.tanggal.has_value(), tanggal.isValid());
        if (t.tanggal)
            QCOMPARE(t.tanggal->date(), tanggal);
        QCOMPARE(t.persen, persen);
        QCOMPARE(t.nominal, nominal);
        QCOMPARE(t.id, id);
    }

    void detail()
    {
        const KontrakDetail d = KontrakDetail::fromJson(
            objek("{'arkon_id':'812','jadwal_pembayaran_cicilan':[{'arkond_termin':'2'},{'arkond_termin':'1'}]}"));
        QCOMPARE(d.s("arkon_id"), QStringLiteral("812"));
        QCOMPARE(d.jadwal.size(), 2);
        QCOMPARE(d.jadwal[0].termin, 2); // the order received
        QCOMPARE(d.jadwal[1].termin, 1);
        // A missing or null schedule is an empty list, not an error. A value of another kind is an
        // error, see detailRusak.
        for (const char *tanpa : {"{'arkon_id':'1'}", "{'jadwal_pembayaran_cicilan':null}"})
            QVERIFY(KontrakDetail::fromJson(objek(tanpa)).jadwal.isEmpty());
    }

    void detailRusak_data()
    {
        QTest::addColumn<QByteArray>("baris");
        QTest::newRow("teks") << QByteArray("{'jadwal_pembayaran_cicilan':'x'}");
        QTest::newRow("objek") << QByteArray("{'jadwal_pembayaran_cicilan':{'a':1}}");
        // One bad element refuses the whole schedule; the good entry before it is not returned
        // alone.
        QTest::newRow("elemen angka") << QByteArray("{'jadwal_pembayaran_cicilan':[{'arkond_termin':'1'},2]}");
    }
    void detailRusak()
    {
        QFETCH(QByteArray, baris);
        try {
            KontrakDetail::fromJson(objek(baris));
            // Reached when nothing was thrown. QFAIL records the failure and leaves the function,
            // so the handler below is not entered by it.
            QFAIL("no failure");
        } catch (const DataTidakValid &e) {
            // The message has to name the faulty key, and the helper puts the readable opening
            // before it.
            const QString teks = jadwalTidakDapatDimuat(e.message);
            QVERIFY2(teks.startsWith(QStringLiteral("Jadwal tidak dapat dimuat: ")), qPrintable(teks));
            QVERIFY2(teks.contains(QStringLiteral("jadwal_pembayaran_cicilan")), qPrintable(teks));
        }
    }

    void statusTabel()
    {
        // The table holds codes 0 to 3. Its lookup wants the exact code, so ' 3' and a null text
        // find nothing; callers trim first.
        QCOMPARE(daftarStatusKontrak().size(), 4);
        QCOMPARE(statusKontrak(QStringLiteral("3"))->label, QStringLiteral("Peralihan"));
        QVERIFY(!statusKontrak(QStringLiteral(" 3")));
        QVERIFY(!statusKontrak(QString()));
    }
};

// Starts a QCoreApplication, so no display is needed. The moc include that follows must stay,
// since the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(KontrakTest)
#include "kontrak_test.moc"
