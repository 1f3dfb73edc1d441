/*
 * Checks the texts, colours and form rules for the steps of a KPR file and for cash units. A
 * fixture is JSON text with single quotes; objek parses it, Baris wraps it, and a model object
 * built from that goes to the kpr functions or to IsianUpdateKpr. A _data slot fills a table, and
 * Qt Test runs the slot of the same name once per row. Expiry fixtures are built from the current
 * date at run time. The slots share no state, so they can run singly or in another order.
 */
#include "models/tahap_kpr.h"
#include "models/update_kpr.h"

#include "json_uji.h"
#include "utils/format.h"

#include <QTest>

using namespace lotwise;
using lotwise::uji::objek;

namespace {

// Builds one step with no file around it. What a row needs from the rest of the file, such as
// being next or the expiry marker, must then be passed to barisTahap as arguments.
TahapKpr tahap(const QByteArray &teks)
{
    return TahapKpr(Baris::dari(objek(teks)));
}

// Builds a whole file, its steps under 'items'. A test may leave out the keys it does not need, as
// many rows below do.
ProsesKpr berkas(const QByteArray &teks)
{
    return ProsesKpr(Baris::dari(objek(teks)));
}

// Today moved by d days, as the text of a date field; -1 gives yesterday. Expiry tests need it
// because the badge depends on the days left from today, so a fixed date would change its result
// with time.
QByteArray hari(int d)
{
    return ymd(QDate::currentDate().addDays(d)).toUtf8();
}

// A file with an SP3K step "3" (done) and the marker "9" done on today + d.
ProsesKpr berkasSp3k(int d, const char *akad = "0")
{
    // Tests reach these steps by position: at(0) is id 1, at(1) the SP3K step and at(2) the akad
    // step, whose state is the akad argument. A new entry must go after them, or the tests would
    // read another step.
    return berkas("{'arkon_id':'1','cus_nm':'Budi','sprop_blok':'A-12','items':["
                  "{'pkp_id':'1','pkp_nm':'BI CHECKING','pkp_urut':'1','pkp_stat':'1','pkpd_tgl':'2025-01-02'},"
                  "{'pkp_id':'3','pkp_nm':'TERBIT SP3K','pkp_urut':'2','pkp_stat':'1','pkpd_tgl':'2025-01-10'},"
                  "{'pkp_id':'7','pkp_nm':'AKAD KREDIT','pkp_urut':'3','pkp_stat':'" +
                  QByteArray(akad) +
                  "','pkpd_tgl':'2025-02-01'},"
                  "{'pkp_id':'9','pkp_nm':'EXPIRED SP3K','pkp_urut':'4','pkp_stat':'1','pkpd_tgl':'" +
                  hari(d) + "'}]}");
}

} // namespace

class TahapKprTest : public QObject {
    Q_OBJECT

private slots:
    void namaTahap_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("tampil");
        // Casing goes word by word: a word with a digit and a two-letter word come out in
        // capitals, so "ke" becomes "KE", while longer words keep one capital letter at the front.
        QTest::newRow("singkat dan angka") << "PENGAJUAN SP3K ke bank"
                                           << "Pengajuan SP3K KE Bank";
        QTest::newRow("kata berangka") << "tahap2 proses"
                                       << "TAHAP2 Proses";
        // Both blanks survive, so the name cannot be rebuilt by splitting it and joining the words
        // with one blank.
        QTest::newRow("blank ganda tetap") << "AKAD  KREDIT"
                                           << "Akad  Kredit";
        QTest::newRow("kosong") << ""
                                << "";
    }
    void namaTahap()
    {
        QFETCH(QString, nama);
        QFETCH(QString, tampil);
        QCOMPARE(kpr::namaTahap(nama), tampil);
    }

    void teksTahapFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<bool>("peringatan");
        // Neither entry has a pkp_urut, and the file counts as having no steps set although step 5
        // is in the list. This is a warning, not an empty text.
        QTest::newRow("tanpa tahap") << QByteArray(
                                            "{'items':[{'pkp_id':'5','pkp_nm':'X'},{'pkp_id':'9','pkp_nm':'E'}]}")
                                     << "Tahapan KPR belum diatur di Kavera" << true;
        // A finished step 7 decides the text: the akad date is shown although step 8 is still open
        // and would otherwise be the next step.
        QTest::newRow("akad dengan tahap terbuka")
            << QByteArray("{'items':[{'pkp_id':'1','pkp_nm':'A','pkp_urut':'1','pkp_stat':'1','pkpd_tgl':'2025-01-02'},"
                          "{'pkp_id':'7','pkp_nm':'AKAD','pkp_urut':'2','pkp_stat':'1','pkpd_tgl':'2025-03-05'},"
                          "{'pkp_id':'8','pkp_nm':'CAIR','pkp_urut':'3','pkp_stat':'0'}]}")
            << "Akad 05/03/2025" << false;
        // A missing date leaves its place empty, and the blank after the word stays in the
        // expected text.
        QTest::newRow("akad tanpa tanggal")
            << QByteArray("{'items':[{'pkp_id':'7','pkp_nm':'AKAD','pkp_urut':'1','pkp_stat':'1'}]}") << "Akad "
            << false;
        QTest::newRow("semua selesai") << QByteArray(
                                              "{'items':[{'pkp_id':'1','pkp_nm':'A','pkp_urut':'1','pkp_stat':'1'}]}")
                                       << "Semua tahap selesai" << false;
        // Step 1 is done, so the first open step, 2, is the next one. Being late adds the days
        // used and the target, 12 against 7, and raises the warning.
        QTest::newRow("berikutnya telat")
            << QByteArray("{'items':[{'pkp_id':'1','pkp_nm':'A','pkp_urut':'1','pkp_stat':'1'},"
                          "{'pkp_id':'2','pkp_nm':'PENGAJUAN SP3K ke bank','pkp_urut':'2','pkp_stat':'0',"
                          "'is_telat':'1','selisih_hr':'12','pkp_hr':'7'}]}")
            << "Berikutnya: Pengajuan SP3K KE Bank · 12 hari (target 7)" << true;
        // selisih_hr and pkp_hr are both present, yet without is_telat the text stops after the
        // name and there is no warning.
        QTest::newRow("berikutnya tepat")
            << QByteArray("{'items':[{'pkp_id':'2','pkp_nm':'WAWANCARA','pkp_urut':'1','pkp_stat':'0',"
                          "'selisih_hr':'2','pkp_hr':'7'}]}")
            << "Berikutnya: Wawancara" << false;
    }
    void teksTahapFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, teks);
        QFETCH(bool, peringatan);
        const kpr::TeksTahapFile t = kpr::teksTahapFile(berkas(file));
        QCOMPARE(t.teks, teks);
        QCOMPARE(t.peringatan, peringatan);
    }

    // The row's colour, detail line, status badge and icon from the step alone.
    void barisTahap_data()
    {
        QTest::addColumn<QByteArray>("step");
        // Being next comes from the caller, not from the step: the same open step gives the badge
        // "Berikutnya" with true and the plain detail "Belum" with false, as two rows below show.
        QTest::addColumn<bool>("berikut");
        QTest::addColumn<PeranWarna>("warna");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("status");
        // The icon is stored as an int and the test casts b.ikon to match, so a failed comparison
        // prints two numbers.
        QTest::addColumn<int>("ikon");
        using I = kpr::BarisTahap::Ikon;
        QTest::newRow("selesai dengan hasil")
            << QByteArray("{'pkp_id':'1','pkp_nm':'A','pkp_stat':'1','pkpd_tgl':'2025-03-05','pkp_hsl_nm':'Disetujui'}")
            << false << PeranWarna::sukses << "Selesai 05/03/2025 · Disetujui"
            << "" << int(I::centang);
        // A result named "-" counts as no result, so no " · -" is added. With no date either, the
        // detail is "Selesai " with its trailing blank.
        QTest::newRow("selesai tanpa tanggal, hasil -")
            << QByteArray("{'pkp_id':'1','pkp_nm':'A','pkp_stat':'1','pkp_hsl_nm':'-'}") << false << PeranWarna::sukses
            << "Selesai "
            << "" << int(I::centang);
        // Result id 2 turns a finished step to the danger colour and the cross. The id alone does
        // this, since the row gives no result name.
        QTest::newRow("ditolak") << QByteArray("{'pkp_id':'1','pkp_nm':'A','pkp_stat':'1','pkp_hsl':'2'}") << false
                                 << PeranWarna::bahaya << "Selesai "
                                 << "" << int(I::silang);
        // Lateness of a finished step shows in the badge alone; colour and icon stay those of
        // success.
        QTest::newRow("selesai lewat target") << QByteArray("{'pkp_id':'1','pkp_nm':'A','pkp_stat':'1','is_telat':'1'}")
                                              << false << PeranWarna::sukses << "Selesai "
                                              << "Lewat target" << int(I::centang);
        // The detail of a late next step is built from selisih_hr and pkp_hr. The row after this
        // one has neither these nor tgl_real_proses_1, and its detail is empty.
        QTest::newRow("berikutnya telat")
            << QByteArray("{'pkp_id':'2','pkp_nm':'A','pkp_stat':'0','is_telat':'1','tgl_real_proses_1':"
                          "'2025-01-01','selisih_hr':'12','pkp_hr':'7'}")
            << true << PeranWarna::peringatan << "12 hari sejak tahap sebelumnya · target 7 hari"
            << "Terlambat" << int(I::tidak);
        QTest::newRow("berikutnya tanpa acuan")
            << QByteArray("{'pkp_id':'2','pkp_nm':'A','pkp_stat':'0'}") << true << PeranWarna::aksenTeks << ""
            << "Berikutnya" << int(I::tidak);
        QTest::newRow("belum") << QByteArray("{'pkp_id':'2','pkp_nm':'A','pkp_stat':'0'}") << false << PeranWarna::redup
                               << "Belum"
                               << "" << int(I::tidak);
        // Id 9 is the expiry marker, not a working step: while open it has its own text and the
        // calendar icon, where an ordinary step gives "Belum" and no icon.
        QTest::newRow("penanda terbuka") << QByteArray("{'pkp_id':'9','pkp_nm':'EXPIRED','pkp_stat':'0'}") << false
                                         << PeranWarna::redup << "Belum diisi"
                                         << "" << int(I::kalender);
        // is_telat is set here but gives no badge, unlike the ordinary step in "selesai lewat
        // target". The marker also keeps the muted colour when done.
        QTest::newRow("penanda selesai telat")
            << QByteArray("{'pkp_id':'9','pkp_nm':'EXPIRED','pkp_stat':'1','is_telat':'1','pkpd_tgl':'2025-06-30'}")
            << false << PeranWarna::redup << "Selesai 30/06/2025"
            << "" << int(I::centang);
    }
    void barisTahap()
    {
        QFETCH(QByteArray, step);
        QFETCH(bool, berikut);
        QFETCH(PeranWarna, warna);
        QFETCH(QString, detail);
        QFETCH(QString, status);
        QFETCH(int, ikon);
        const kpr::BarisTahap b = kpr::barisTahap(tahap(step), berikut, std::nullopt, false);
        QCOMPARE(b.warna, warna);
        QCOMPARE(b.detail, detail);
        // The badge is optional. A missing one is compared as an empty string, which is what "" in
        // the status column stands for.
        QCOMPARE(b.status ? b.status->teks : QString(), status);
        QCOMPARE(int(b.ikon), ikon);
    }

    // The SP3K expiry: the badge by the days left, none for a signed file while its detail line
    // still gives the date.
    void expired_data()
    {
        QTest::addColumn<int>("hari");
        QTest::addColumn<bool>("akad");
        QTest::addColumn<QString>("lencana");
        QTest::addColumn<PeranWarna>("warna");
        // The badge starts at 14 days, so 15 is the last value tested without one. In a row with
        // an empty lencana the colour is not compared, and its value there has no effect.
        QTest::newRow("15 hari") << 15 << false << "" << PeranWarna::peringatan;
        QTest::newRow("14 hari") << 14 << false << "Expired 14 hari lagi" << PeranWarna::peringatan;
        QTest::newRow("1 hari") << 1 << false << "Expired 1 hari lagi" << PeranWarna::peringatan;
        // Day 0 has its own text and already the danger colour; from -1 on the text says the SP3K
        // has expired.
        QTest::newRow("hari ini") << 0 << false << "Expired hari ini" << PeranWarna::bahaya;
        QTest::newRow("kemarin") << -1 << false << "SP3K expired" << PeranWarna::bahaya;
        // Three days left would give a badge on an open file, so this row shows that the signed
        // state removes it.
        QTest::newRow("sudah akad") << 3 << true << "" << PeranWarna::bahaya;
    }
    void expired()
    {
        // This local hides the helper hari() for the rest of the slot, so the marker date has to
        // be made inside berkasSp3k.
        QFETCH(int, hari);
        QFETCH(bool, akad);
        QFETCH(QString, lencana);
        QFETCH(PeranWarna, warna);
        const ProsesKpr p = berkasSp3k(hari, akad ? "1" : "0");
        // Confirms that the fixture really has the intended state: a finished step 7 makes the
        // whole file akad. Otherwise a missing badge below could have another cause.
        QCOMPARE(p.status() == StatusKpr::akad, akad);
        const TahapKpr sp3k = p.tahap().at(1);
        // The expiry date is stored in the marker step, not in the SP3K step, so the marker is
        // looked up in the file and handed over beside it.
        const kpr::BarisTahap b = kpr::barisTahap(sp3k, false, p.sp3kExpired(), akad);
        QCOMPARE(b.detail, "Selesai 10/01/2025 · Expired " + dmy(QDate::currentDate().addDays(hari)));
        QCOMPARE(b.expired ? b.expired->teks : QString(), lencana);
        if (b.expired)
            QCOMPARE(b.expired->warna, warna);
    }

    // An SP3K step without a marker shows no expiry; with the marker open, "belum diisi".
    void expiredTanpaPenanda()
    {
        const TahapKpr sp3k = tahap("{'pkp_id':'3','pkp_nm':'TERBIT SP3K','pkp_stat':'1','pkpd_tgl':'2025-01-10'}");
        kpr::BarisTahap b = kpr::barisTahap(sp3k, false, std::nullopt, false);
        QCOMPARE(b.detail, QStringLiteral("Selesai 10/01/2025"));
        QVERIFY(!b.expired);
        b = kpr::barisTahap(sp3k, false, tahap("{'pkp_id':'9','pkp_nm':'E','pkp_stat':'0'}"), false);
        QCOMPARE(b.detail, QStringLiteral("Selesai 10/01/2025 · Tanggal expired belum diisi"));
        QVERIFY(!b.expired);
    }

    // The list rows' texts of a file and of a cash unit.
    void teksBaris()
    {
        // Blanks around the block are trimmed, the cluster is recased, and the empty arkon_no is
        // dropped together with its separator.
        const ProsesKpr p = berkas("{'cus_nm':'Budi','sprop_blok':' A-12 ','sprop_cluster':'GRAND CITY',"
                                   "'arkon_no':'','mrk_nm':'ANI RAHMA'}");
        QCOMPARE(kpr::keduaKonsumen(p), QStringLiteral("A-12 · Grand City"));
        QCOMPARE(kpr::teksMarketing(p.marketing()), QStringLiteral("Marketing Ani Rahma"));
        // Without a marketing name the whole text is empty, not a bare "Marketing" label.
        QCOMPARE(kpr::teksMarketing(QString()), QString());
        QCOMPARE(kpr::warnaStatus(StatusKpr::telat), PeranWarna::peringatan);
        // A cash unit uses other keys than a file: 'blok' and 'sprop_Cluster' with a capital C. A
        // contract number that is present becomes the third part, unchanged.
        const AkadUnit u(Baris::dari(objek("{'blok':'B-1','sprop_Cluster':'taman','arkon_no':'KTR/1'}")));
        QCOMPARE(kpr::keduaKonsumen(u), QStringLiteral("B-1 · Taman · KTR/1"));
    }

    void pembayaran_data()
    {
        QTest::addColumn<QByteArray>("unit");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<bool>("lunas");
        QTest::addColumn<int>("persen");
        // A price of zero gives 0 percent instead of a division by zero, and does not count as
        // paid although money came in. The amount is still shown.
        QTest::newRow("harga nol") << QByteArray("{'nom_jual':'0','total_bayar':'5000000'}") << "0% · Rp 5.000.000"
                                   << false << 0;
        // 996 of 1000 is 99.6 percent. Rounding to the nearest would show 100% for a unit that is
        // not yet lunas.
        QTest::newRow("99,6 persen dibulatkan ke bawah")
            << QByteArray("{'nom_jual':'1000','total_bayar':'996'}") << "99% · Rp 996" << false << 99;
        // Guards the rounding down: in doubles 0.29 * 100 is 28.999999999999996, so a plain floor
        // of that product would give 28.
        QTest::newRow("29 persen tepat") << QByteArray("{'nom_jual':'100','total_bayar':'29'}") << "29% · Rp 29"
                                         << false << 29;
        // Paying 0.40 more than the price still counts as lunas. The word replaces the percent,
        // which stays at 100, and the amount is shown without its fraction.
        QTest::newRow("lunas") << QByteArray("{'nom_jual':'350000000','total_bayar':'350000000.40'}")
                               << "Lunas · Rp 350.000.000" << true << 100;
    }
    void pembayaran()
    {
        QFETCH(QByteArray, unit);
        QFETCH(QString, teks);
        QFETCH(bool, lunas);
        QFETCH(int, persen);
        const AkadUnit u(Baris::dari(objek(unit)));
        QCOMPARE(kpr::teksPembayaran(u), teks);
        QCOMPARE(kpr::lunas(u), lunas);
        QCOMPARE(kpr::persenBayarBulat(u), persen);
    }

    void tanggalAkad()
    {
        const auto unit = [](const char *t) { return AkadUnit(Baris::dari(objek(t))); };
        // A date needs both isAkad 1 and a real day. The zero date gives none, and a valid date on
        // a unit not marked akad is ignored.
        QCOMPARE(kpr::tanggalAkadCash(unit("{'isAkad':'1','tgl_akad':'2025-03-05'}")),
                 std::optional<QDate>(QDate(2025, 3, 5)));
        QVERIFY(!kpr::tanggalAkadCash(unit("{'isAkad':'1','tgl_akad':'0000-00-00'}")));
        QVERIFY(!kpr::tanggalAkadCash(unit("{'isAkad':'0','tgl_akad':'2025-03-05'}")));
    }

    // ---- the update form's rules

    void hasilAwal_data()
    {
        QTest::addColumn<QByteArray>("hsl");
        QTest::addColumn<QString>("awal");
        // Empty, "0" and a missing key all mean that no result is stored, and the form then starts
        // at "3". A stored result such as "2" is kept.
        QTest::newRow("kosong") << QByteArray(",'pkp_hsl':''") << "3";
        QTest::newRow("nol") << QByteArray(",'pkp_hsl':'0'") << "3";
        QTest::newRow("tidak ada") << QByteArray() << "3";
        QTest::newRow("ditolak") << QByteArray(",'pkp_hsl':'2'") << "2";
    }
    void hasilAwal()
    {
        QFETCH(QByteArray, hsl);
        QFETCH(QString, awal);
        // hsl brings its own leading comma, so the row without the key can be empty and the JSON
        // stays valid.
        const ProsesKpr p = berkas("{'items':[{'pkp_id':'1','pkp_nm':'A'" + hsl + "}]}");
        const IsianUpdateKpr i(p, p.tahap().at(0));
        QCOMPARE(i.hasil(), std::optional<QString>(awal));
    }

    // A chosen span follows the process date; a hand-picked expiry stays.
    void expiredIkutTanggal()
    {
        const ProsesKpr p = berkasSp3k(0);
        // The marker here is open, so there is no earlier expiry and the form works one out from
        // the process date.
        const ProsesKpr tanpa = berkas("{'items':[{'pkp_id':'3','pkp_nm':'TERBIT SP3K','pkp_urut':'1'},"
                                       "{'pkp_id':'9','pkp_nm':'E','pkp_urut':'2','pkp_stat':'0'}]}");
        IsianUpdateKpr i(tanpa, tanpa.tahap().at(0), QDate(2025, 1, 31));
        QVERIFY(i.expiredBerlaku());
        QCOMPARE(i.bulanExp(), std::optional<int>(1));
        // The span starts at one month. 31 January plus one month has no 31st to land on and is
        // cut to 28 February, where adding 30 days would give 2 March.
        QCOMPARE(i.expired(), QDate(2025, 2, 28));
        QCOMPARE(i.hintExpired(), QStringLiteral("dari tanggal SP3K"));
        i.gantiTanggal(QDate(2025, 3, 15));
        // Counted again from the new process date, not from the last expiry: 15 March plus one
        // month is the 15th, not the 28th.
        QCOMPARE(i.expired(), QDate(2025, 4, 15));
        i.pilihBulan(3);
        QCOMPARE(i.expired(), QDate(2025, 6, 15));
        // Picking a date clears the span. That is why the change of process date to 1 April below
        // leaves 2 May in place.
        i.pilihExpired(QDate(2025, 5, 2));
        QVERIFY(!i.bulanExp());
        QCOMPARE(i.hintExpired(), QStringLiteral("diisi sendiri"));
        i.gantiTanggal(QDate(2025, 4, 1));
        QCOMPARE(i.expired(), QDate(2025, 5, 2));
        // The expiry belongs to a finished SP3K step, so marking the step as not processed
        // switches it off.
        i.setSudahProses(false);
        QVERIFY(!i.expiredBerlaku());
        // A marker already done brings its date, without a span.
        const IsianUpdateKpr lama(p, p.tahap().at(1), QDate(2025, 1, 31));
        // berkasSp3k(0) dates the marker today. That stored date wins over the 28 February which
        // the process date would give.
        QCOMPARE(lama.expLama(), std::optional<QDate>(QDate::currentDate()));
        QCOMPARE(lama.expired(), QDate::currentDate());
        QCOMPARE(lama.hintExpired(), QStringLiteral("diisi sendiri"));
        // No expiry for a step that is no SP3K step, nor for a file without a marker.
        QVERIFY(!IsianUpdateKpr(p, p.tahap().at(0)).expiredBerlaku());
        const ProsesKpr tanpaPenanda = berkas("{'items':[{'pkp_id':'3','pkp_nm':'TERBIT SP3K'}]}");
        QVERIFY(!IsianUpdateKpr(tanpaPenanda, tanpaPenanda.tahap().at(0)).expiredBerlaku());
    }

    // The confirmation and the activity detail, with and without a known result and a note.
    void teksSimpan()
    {
        const ProsesKpr p = berkasSp3k(30);
        // Id "1" is left out on purpose, so that the form can later hold a result for which no
        // option gives a name.
        const QList<OpsiStatus> opsi{{"2", "Ditolak"}, {"3", "Disetujui"}};
        IsianUpdateKpr i(p, p.tahap().at(2), QDate(2025, 3, 5));
        QCOMPARE(i.subjudul(), QStringLiteral("Akad Kredit  ·  A-12  ·  Budi"));
        // The fixture stores no result, so the form's starting value "3" appears by its name from
        // opsi. The note is trimmed before it is added.
        QCOMPARE(
            i.detailAktivitas(opsi, QStringLiteral("  lengkap ")),
            QStringLiteral("Akad Kredit · Budi (A-12) · sudah proses · tgl 05/03/2025 · hasil Disetujui · lengkap"));
        // The file has an expiry marker, but step 7 is no SP3K step, so the text ends after the
        // process date.
        QCOMPARE(i.teksKonfirmasi(opsi),
                 QStringLiteral("Akad Kredit untuk Budi (A-12) akan ditandai SUDAH PROSES dengan "
                                "hasil DISETUJUI, tanggal proses ") +
                     tanggalPanjang(QDate(2025, 3, 5)) + u'.');
        i.setHasil(QStringLiteral("1"));
        i.setSudahProses(false);
        // An id without an option shows as "-", and an empty note adds no part at all, while the
        // request body below sends "-" for it.
        QCOMPARE(i.detailAktivitas(opsi, QString()),
                 QStringLiteral("Akad Kredit · Budi (A-12) · belum proses · tgl 05/03/2025 · hasil -"));
        QVERIFY(i.teksKonfirmasi(opsi).contains(QStringLiteral("BELUM PROSES dengan hasil -,")));
        // The id no option has is still sent; an empty note goes as "-".
        const FormBody b = i.body(QStringLiteral("   "));
        // The steps travel as JSON text inside one form field. Looking for single pairs keeps the
        // test independent of the order of the keys.
        QVERIFY(b[QStringLiteral("item_proses_kpr")].contains(QStringLiteral("\"pkp_hsl\":\"1\"")));
        QVERIFY(b[QStringLiteral("item_proses_kpr")].contains(QStringLiteral("\"pkp_ket\":\"-\"")));
        // With the expiry in force the confirmation and the detail give it.
        IsianUpdateKpr s(p, p.tahap().at(1), QDate(2025, 3, 5));
        // The form opens with the marker's date, 30 days from today. Choosing a span replaces it:
        // 5 March plus two months is 5 May.
        s.pilihBulan(2);
        QVERIFY(s.teksKonfirmasi(opsi).endsWith(QStringLiteral(" Tanggal SP3K expired: ") +
                                                tanggalPanjang(QDate(2025, 5, 5)) + u'.'));
        QVERIFY(s.detailAktivitas(opsi, QString()).endsWith(QStringLiteral(" · expired 05/05/2025")));
    }

    void tanpaHasil()
    {
        const ProsesKpr p = berkasSp3k(30);
        IsianUpdateKpr i(p, p.tahap().at(0));
        // Nothing was chosen, yet there is no complaint, because the form starts with result "3".
        // The message appears once the result is cleared.
        QVERIFY(!i.masalah());
        i.setHasil(std::nullopt);
        QCOMPARE(i.masalah(), std::optional<QString>(QStringLiteral("Hasil proses harus dipilih.")));
    }

    void opsi()
    {
        // The entry with id "0" is a prompt, not a result, so it is dropped from the list shown.
        QCOMPARE(opsiTampil({{"0", "Pilih"}, {"3", "Disetujui"}}), (QList<OpsiStatus>{{"3", "Disetujui"}}));
        QCOMPARE(opsiHasilCadangan(), (QList<OpsiStatus>{{"1", "-"}, {"2", "Ditolak"}, {"3", "Disetujui"}}));
    }
};

// Makes a main() with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TahapKprTest)
#include "tahap_kpr_test.moc"
