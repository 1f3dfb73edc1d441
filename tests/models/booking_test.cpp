/*
 * Feeds small JSON texts through the booking models and compares the typed fields, prices, labels
 * and filters that come out. Each test reads its text with objek, which accepts single quotes,
 * hands the object to a fromJson function and checks the result. Where a slot has a twin ending in
 * _data, QtTest calls the twin first to fill a table and then runs the slot once per row, so the
 * two are tied by name alone. No test keeps state for another, so they can run in any order.
 */
#include "models/booking.h"

#include "json_uji.h"
#include "services/kavera_api.h"
#include "utils/json.h"

#include <QTest>

#include <limits>
#include <optional>

using namespace lotwise;
using lotwise::uji::objek;

// QtTest finds the tests through the meta-object, so each one has to stay a private slot. A plain
// private function would compile but never run.
class BookingTest : public QObject {
    Q_OBJECT

private slots:
    void statusDari_data()
    {
        // Column names and types are matched at run time against QFETCH in the twin slot. Renaming
        // or retyping a column here has to be done there too.
        QTest::addColumn<QString>("kode");
        QTest::addColumn<int>("nilai"); // -1: none
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << "0" << int(StatusBooking::booking) << "Booking";
        QTest::newRow("1") << "1" << int(StatusBooking::batal) << "Batal";
        QTest::newRow("2") << "2" << int(StatusBooking::kontrak) << "Kontrak";
        QTest::newRow("3") << "3" << int(StatusBooking::peralihan) << "Peralihan";
        // From here on the rows are refused codes: empty text, a number past the last status, the
        // status word itself and a valid code with a leading blank. The last one shows that the
        // code is matched as it stands, without trimming.
        QTest::newRow("kosong") << "" << -1 << "";
        QTest::newRow("4") << "4" << -1 << "";
        QTest::newRow("teks") << "batal" << -1 << "";
        QTest::newRow("spasi") << " 1" << -1 << "";
    }
    void statusDari()
    {
        QFETCH(QString, kode);
        QFETCH(int, nilai);
        QFETCH(QString, label);
        const std::optional<StatusBooking> s = StatusBooking::dari(kode);
        // The -1 marker works because the accepted statuses have values of 0 or more. A refused
        // code must give an empty optional, and its label column is then never looked at.
        QCOMPARE(s.has_value(), nilai >= 0);
        if (s) {
            QCOMPARE(int(s->nilai()), nilai);
            // Checks the way back: the code made from the status must be the text it was read
            // from.
            QCOMPARE(s->kode(), kode);
            QCOMPARE(s->label(), label);
        }
    }

    void ringkasLengkap()
    {
        // A full row in which competing keys carry different values, so that each comparison below
        // also tells which key won. For example crbyr_nama says KPR while cara_bayar says X, and
        // nom_jual_total is 385000000 while book_nom_jual is 1.
        const BookingRingkas b = BookingRingkas::fromJson(
            objek("{'book_id':77,'book_no':' BK-001 ','book_tgl':'2026-03-05','book_jthtempo':'2026-03-12 10:00:00',"
                  "'prj_id':'11','sprop_blok':'A-12','sprop_cluster':'Mawar','tp_nm':'Tipe 36','sprop_type':'36/72',"
                  "'subkategori_nama':'Hook','tags_title':'Promo','cus_nm':'Budi Santoso','cus_kd':'C-9',"
                  "'cus_hp':'0812','cus_telp':'031','mrk_nm':'Dimas','comrk_nm':'Fajar','crbyr_nama':'KPR',"
                  "'cara_bayar':'X','nom_jual_total':'385000000','book_nom_jual':'1','book_nom':'5000000',"
                  "'book_nom_saldo':2000000.4,'nom_total_um':'20000000','book_cancel':'2','status_label':'Akad',"
                  "'book_status':'Kontrak','status_warna':'#22AA55'}"));
        // The id arrives as a JSON number and is held as text; the booking number after it loses
        // its outer blanks.
        QCOMPARE(b.id, QStringLiteral("77"));
        QCOMPARE(b.nomor, QStringLiteral("BK-001"));
        // A date without a time is read as midnight, while the due date below keeps its 10:00.
        QCOMPARE(b.tanggal, std::optional<QDateTime>(QDateTime(QDate(2026, 3, 5), QTime(0, 0))));
        QCOMPARE(b.jatuhTempo, std::optional<QDateTime>(QDateTime(QDate(2026, 3, 12), QTime(10, 0))));
        QCOMPARE(b.proyekId, QStringLiteral("11"));
        QCOMPARE(b.blok, QStringLiteral("A-12"));
        QCOMPARE(b.cluster, QStringLiteral("Mawar"));
        QCOMPARE(b.tipe, QStringLiteral("Tipe 36"));
        QCOMPARE(b.subkategori, QStringLiteral("Hook"));
        QCOMPARE(b.tag, QStringLiteral("Promo"));
        QCOMPARE(b.konsumen, QStringLiteral("Budi Santoso"));
        QCOMPARE(b.kodeKonsumen, QStringLiteral("C-9"));
        QCOMPARE(b.telepon, QStringLiteral("0812"));
        QCOMPARE(b.marketing, QStringLiteral("Dimas"));
        QCOMPARE(b.koordinator, QStringLiteral("Fajar"));
        QCOMPARE(b.caraBayar, QStringLiteral("KPR"));
        QCOMPARE(b.harga, 385000000);
        QCOMPARE(b.bookingFee, 5000000);
        // Amounts are whole numbers: 2000000.4 is rounded to 2000000.
        QCOMPARE(b.sisaBookingFee, 2000000);
        QCOMPARE(b.uangMuka, 20000000);
        // The status comes from the code in book_cancel, here 2. The label shown to the user is a
        // separate text, and status_label (Akad) goes before book_status (Kontrak).
        QVERIFY(b.status == StatusBooking(StatusBooking::kontrak));
        QCOMPARE(b.statusLabel, QStringLiteral("Akad"));
        QCOMPARE(b.statusWarna, QStringLiteral("#22AA55"));
        // The search text is lower case, with the parts joined by single blanks in a fixed order.
        // A search has to lower its own input to match, and payment method, tag and subcategory
        // cannot be found through it.
        QCOMPARE(b.teksCari(), QStringLiteral("bk-001 budi santoso c-9 0812 a-12 mawar tipe 36 dimas fajar"));
    }

    void ringkasCadangan()
    {
        // Empty first keys fall back; "-" (also with blanks) is empty; dates before 1990 stay.
        const BookingRingkas b = BookingRingkas::fromJson(
            objek("{'tp_nm':'','sprop_type':'45/90','subkategori_nama':' - ','tags_title':'-','cus_hp':' ',"
                  "'cus_telp':'031-77','crbyr_nama':null,'cara_bayar':'Cash Keras','book_nom_jual':'300000000',"
                  "'book_cancel':'4','book_status':'Menunggu','book_tgl':'1980-01-02'}"));
        QCOMPARE(b.tipe, QStringLiteral("45/90"));
        // QString() equals any empty text in a comparison, so this does not tell a null string
        // from an empty one.
        QCOMPARE(b.subkategori, QString());
        QCOMPARE(b.tag, QString());
        QCOMPARE(b.telepon, QStringLiteral("031-77"));
        QCOMPARE(b.caraBayar, QStringLiteral("Cash Keras"));
        QCOMPARE(b.harga, 300000000);
        // Code 4 is unknown, so there is no status, yet the row keeps a readable label from
        // book_status.
        QVERIFY(!b.status);
        QCOMPARE(b.statusLabel, QStringLiteral("Menunggu"));
        QCOMPARE(b.tanggal, std::optional<QDateTime>(QDateTime(QDate(1980, 1, 2), QTime(0, 0))));
        QVERIFY(!b.jatuhTempo);
    }

    void harga_data()
    {
        QTest::addColumn<QString>("baris");
        QTest::addColumn<qint64>("harga");
        // The casts are needed: QtTest checks the type of each value against its column, and a
        // bare 400 would be an int.
        QTest::newRow("total dipakai") << "{'nom_jual_total':'400','book_nom_jual':'300'}" << qint64(400);
        QTest::newRow("total 0") << "{'nom_jual_total':'0','book_nom_jual':'300'}" << qint64(300);
        QTest::newRow("tanpa total") << "{'book_nom_jual':'300'}" << qint64(300);
        // Rounding comes before the test for zero. 0.6 becomes 1 and counts as a total, whereas
        // 0.4 in the next row becomes 0 and gives way to book_nom_jual.
        QTest::newRow("total 0.6 jadi 1") << "{'nom_jual_total':0.6,'book_nom_jual':'300'}" << qint64(1);
        QTest::newRow("total 0.4 jadi 0") << "{'nom_jual_total':'0.4','book_nom_jual':'300'}" << qint64(300);
    }
    void harga()
    {
        QFETCH(QString, baris);
        QFETCH(qint64, harga);
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid while objek reads it.
        QCOMPARE(BookingRingkas::fromJson(objek(baris.toUtf8().constData())).harga, harga);
    }

    void hargaJual_data()
    {
        QTest::addColumn<QString>("baris");
        QTest::addColumn<std::optional<qint64>>("harga");
        // The discount is taken off and the other parts are added: 300 + 50 - 20 + 33 + 7 = 370.
        QTest::newRow("jumlah bagian")
            << "{'book_nom_jual':'300','book_nom_tb':'50','book_disc':'20','book_ppn':'33','book_nom_disc2':'7'}"
            << std::optional<qint64>(370);
        // The largest qint64 is itself a valid price; only going past it gives none.
        QTest::newRow("terbesar tanpa tambahan")
            << "{'book_nom_jual':'9223372036854775807'}" << std::optional<qint64>(std::numeric_limits<qint64>::max());
        // Sums past qint64 give no price rather than a wrapped one.
        QTest::newRow("biaya lain melewati 64 bit")
            << "{'book_nom_jual':'9223372036854775807','book_nom_disc2':'1'}" << std::optional<qint64>();
        // The lower end is guarded as well: -9223372036854775807 - 2 is one below the smallest
        // qint64.
        QTest::newRow("diskon melewati 64 bit")
            << "{'book_nom_jual':'-9223372036854775807','book_disc':'2'}" << std::optional<qint64>();
        // Only the net result counts. Maximum - 1 + 1 is the maximum again, so a price is
        // expected, although adding the tax before the discount would leave the range on the way.
        QTest::newRow("diskon menutup kelebihan")
            << "{'book_nom_jual':'9223372036854775807','book_disc':'1','book_ppn':'1'}"
            << std::optional<qint64>(std::numeric_limits<qint64>::max());
    }
    void hargaJual()
    {
        QFETCH(QString, baris);
        // QTEST compares with the named column of the current row, so this column needs no QFETCH.
        // The result type must be exactly the column type.
        QTEST(BookingDetail::fromJson(objek(baris.toUtf8().constData())).hargaJual(), "harga");
    }

    void detailDaftar()
    {
        // The instalments are given in the order 3, 1, 2 to show that the model sorts them. Key
        // spelling matters: bookd_subtotal and bookd_subTotal differ in one capital letter and are
        // two separate fields.
        const BookingDetail d = BookingDetail::fromJson(objek(
            "{'book_id':'77','book_nom_jual':'385000000.5','jadwal_pembayaran_cicilan':["
            "{'bookd_termin':'3','bookd_jns':'Angsuran','bookd_nom':'100','bookd_subtotal':'0','bookd_subTotal':'111'},"
            "{'bookd_termin':'1','bookd_jns':'Booking Fee','bookd_tgl_Tempo':'2026-03-05','bookd_persen':'1.5',"
            "'bookd_nom':'5000000','bookd_subtotal':'5550000'},"
            "{'bookd_termin':'2','bookd_jns':'Uang Muka'}],"
            "'jadwal_pembayaran_titipan':[{'bookd3_ttp_termin':'1','link_nama':'Biaya  AJB\\n dan BPHTB',"
            "'bookd3_ttp_tgl':'2026-04-01','bookd3_ttp_nom':'2500000'}],"
            "'kelengkapan_dokumen_konsumen':[{'dok_nama':'KTP','is_mandatory':'1','is_ada':'0'},"
            "{'dok_nama':'NPWP','is_mandatory':0,'is_ada':1}],"
            "'list_hadiah':[{'hadiah_nm':'Kanopi'}]}"));
        QCOMPARE(d.jadwalPembayaranCicilan.size(), 3);
        // The list is ordered by termin, so index 0 holds the record that came second in the text.
        QCOMPARE(d.jadwalPembayaranCicilan[0].termin, 1);
        QCOMPARE(d.jadwalPembayaranCicilan[1].termin, 2);
        QCOMPARE(d.jadwalPembayaranCicilan[2].termin, 3);
        const TerminDetail &t1 = d.jadwalPembayaranCicilan[0];
        QCOMPARE(t1.jenis, QStringLiteral("Booking Fee"));
        QCOMPARE(t1.tanggal, std::optional<QDateTime>(QDateTime(QDate(2026, 3, 5), QTime(0, 0))));
        QCOMPARE(t1.persen, 1.5);
        QCOMPARE(t1.nominal, 5000000);
        QCOMPARE(t1.subtotal, 5550000);
        QCOMPARE(d.jadwalPembayaranCicilan[2].subtotal, 111); // bookd_subtotal 0 falls back
        // Instalment 2 was sent without a due date, which gives an empty optional and not some
        // default day.
        QVERIFY(!d.jadwalPembayaranCicilan[1].tanggal);

        QCOMPARE(d.jadwalPembayaranTitipan.size(), 1);
        // Runs of white space inside a text shrink to one blank, and the line break in the JSON
        // counts as white space too.
        QCOMPARE(d.jadwalPembayaranTitipan[0].jenis, QStringLiteral("Biaya AJB dan BPHTB"));
        QCOMPARE(d.jadwalPembayaranTitipan[0].nominal, 2500000);
        QCOMPARE(d.jadwalPembayaranTitipan[0].termin, 1);

        QCOMPARE(d.kelengkapanDokumenKonsumen.size(), 2);
        QCOMPARE(d.kelengkapanDokumenKonsumen[0].nama, QStringLiteral("KTP"));
        // Flags are accepted as text or as number: '1' and 1 are true, '0' and 0 are false.
        QVERIFY(d.kelengkapanDokumenKonsumen[0].wajib);
        QVERIFY(!d.kelengkapanDokumenKonsumen[0].ada);
        QVERIFY(!d.kelengkapanDokumenKonsumen[1].wajib);
        QVERIFY(d.kelengkapanDokumenKonsumen[1].ada);

        QCOMPARE(d.listHadiah.size(), 1);
        // Gifts have no typed fields here; their values are fetched by key and turned into text by
        // baca::s.
        QCOMPARE(baca::s(d.listHadiah[0].nilai("hadiah_nm")), QStringLiteral("Kanopi"));
        QCOMPARE(d.s("book_id"), QStringLiteral("77"));
        // The detail also reads its fields by key. 385000000.5 rounds up to 385000001.
        QCOMPARE(d.n("book_nom_jual"), 385000001);
    }

    void detailTanpaDaftar()
    {
        // One list is absent and one is null; both have to give an empty list, so callers can loop
        // without a check.
        const BookingDetail d = BookingDetail::fromJson(objek("{'book_id':'5','jadwal_pembayaran_titipan':null}"));
        QVERIFY(d.jadwalPembayaranCicilan.isEmpty());
        QVERIFY(d.jadwalPembayaranTitipan.isEmpty());
        QVERIFY(d.kelengkapanDokumenKonsumen.isEmpty());
        QVERIFY(d.listHadiah.isEmpty());
        QCOMPARE(d.s("cus_nm"), QString());
        QCOMPARE(d.n("book_nom"), 0);
        // A list key holding something other than a list or null is an error and throws, where the
        // absent key above is accepted.
        QVERIFY_THROWS_EXCEPTION(DataTidakValid, BookingDetail::fromJson(objek("{'list_hadiah':'x'}")));
    }

    void saringAkad_data()
    {
        QTest::addColumn<int>("saring");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("akad");
        QTest::addColumn<bool>("belum");
        // The last two columns are the answers of cocok for a unit with and without akad. The
        // first filter passes both; each of the others passes exactly one.
        QTest::newRow("semua") << int(SaringAkad::semua) << "Semua unit" << true << true;
        QTest::newRow("akad") << int(SaringAkad::akad) << "Sudah akad" << true << false;
        QTest::newRow("belum") << int(SaringAkad::belumAkad) << "Belum akad" << false << true;
    }
    void saringAkad()
    {
        QFETCH(int, saring);
        QFETCH(QString, label);
        QFETCH(bool, akad);
        QFETCH(bool, belum);
        const SaringAkad s(static_cast<SaringAkad::Nilai>(saring));
        QCOMPARE(s.label(), label);
        QCOMPARE(s.cocok(true), akad);
        QCOMPARE(s.cocok(false), belum);
    }

    void metodeBayar_data()
    {
        QTest::addColumn<QString>("baris");
        QTest::addColumn<bool>("giro");
        // Either sign is enough. Here the name lacks the word giro, so the code G decides; in the
        // next row the code is CG and the name decides.
        QTest::newRow("kode G") << "{'cons_id':'3','cons_kd':'G','cons_nm':'Bilyet'}" << true;
        QTest::newRow("nama giro") << "{'cons_id':'4','cons_kd':'CG','cons_nm':'Cek / Giro'}" << true;
        QTest::newRow("kecil") << "{'cons_kd':'X','cons_nm':'bilyet giro'}" << true;
        QTest::newRow("tunai") << "{'cons_id':'1','cons_kd':'T','cons_nm':'Tunai'}" << false;
        // The name is searched without regard to letter case, but the code is not: a small g does
        // not count.
        QTest::newRow("kode g kecil") << "{'cons_kd':'g','cons_nm':'Transfer'}" << false;
    }
    void metodeBayar()
    {
        QFETCH(QString, baris);
        QFETCH(bool, giro);
        QCOMPARE(MetodeBayar::fromJson(objek(baris.toUtf8().constData())).giro(), giro);
    }

    void metodeBayarMedan()
    {
        const MetodeBayar m = MetodeBayar::fromJson(objek("{'cons_id':4,'cons_kd':' CG ','cons_nm':'Cek / Giro'}"));
        QCOMPARE(m.id, QStringLiteral("4"));
        QCOMPARE(m.kode, QStringLiteral("CG"));
        QCOMPARE(m.nama, QStringLiteral("Cek / Giro"));
    }

    void rekening_data()
    {
        QTest::addColumn<QString>("baris");
        QTest::addColumn<bool>("kas");
        QTest::addColumn<QString>("label");
        // The label joins name and number with a dot, and leaves the number out when it is empty
        // or equal to the name.
        QTest::newRow("kas nama") << "{'rek_id':'1','bnk_nm':'Kas','bnk_stat':'','rek_nomor':''}" << true << "Kas";
        QTest::newRow("jenis K") << "{'bnk_nm':'Brankas','rek_jenis':'K','rek_nomor':'01'}" << true << "Brankas · 01";
        // bnk_stat goes before rek_jenis, so B wins over K and the account is not cash.
        QTest::newRow("bnk_stat dulu") << "{'bnk_nm':'BCA','bnk_stat':'B','rek_jenis':'K','rek_nomor':'123'}" << false
                                       << "BCA · 123";
        // A name that merely begins with the cash word does not make a cash account.
        QTest::newRow("nomor = nama") << "{'bnk_nm':'KAS KECIL','rek_nomor':'KAS KECIL'}" << false << "KAS KECIL";
    }
    void rekening()
    {
        QFETCH(QString, baris);
        QFETCH(bool, kas);
        QFETCH(QString, label);
        const Rekening r = Rekening::fromJson(objek(baris.toUtf8().constData()));
        QCOMPARE(r.kas(), kas);
        QCOMPARE(r.label(), label);
    }

    void rekeningMedan()
    {
        // A blank bnk_stat counts as missing, so the kind comes from rek_jenis.
        const Rekening r =
            Rekening::fromJson(objek("{'rek_id':9,'rek_nomor':'1234567','bnk_nm':'BRI','bnk_stat':' ','rek_jenis':'B',"
                                     "'rek_add2':'a.n. PT Kencana'}"));
        QCOMPARE(r.id, QStringLiteral("9"));
        QCOMPARE(r.nomor, QStringLiteral("1234567"));
        QCOMPARE(r.nama, QStringLiteral("BRI"));
        QCOMPARE(r.jenis, QStringLiteral("B"));
        QCOMPARE(r.keterangan, QStringLiteral("a.n. PT Kencana"));
    }
};

// Runs without a GUI application. The include after it brings in the moc output, needed because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(BookingTest)
#include "booking_test.moc"
