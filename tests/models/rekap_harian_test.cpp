/*
 * Checks how payments, booking fees and deposits of one day become the lines of a daily recap. The
 * small text functions for type, areas, note, sales and via are tested first by table, then
 * susunRekapHarian, which picks the day, fills gaps from the booking and contract maps and sorts
 * by receipt number. Amounts are carried in sen, 100 to the rupiah, and the last tests guard where
 * they are rounded, formatted and held at the 64-bit bounds. The slots depend on the time zone
 * that initTestCase sets, because the day of a zoned time is its local day.
 */
#include "models/rekap_harian.h"

#include "json_uji.h"
#include "utils/hitung.h"

#include <QTest>

#include <ctime>
#include <limits>

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::objek;

namespace {

Baris baris(const char *teks)
{
    return Baris::dari(objek(j(teks)));
}

PembayaranKonsumen bayar(const char *teks)
{
    return PembayaranKonsumen(baris(teks));
}

// Takes the parsed object directly, where bayar() has to wrap it in a Baris first.
PenerimaanBf bf(const char *teks)
{
    return PenerimaanBf::fromJson(objek(j(teks)));
}

// Rows with the same prop_ttp_id are merged by gabung() into one deposit, so the result can be
// shorter than the list passed in.
QList<PembayaranTitipan> titipan(std::initializer_list<const char *> rows)
{
    QList<Baris> b;
    for (const char *r : rows)
        b << baris(r);
    return PembayaranTitipan::gabung(b);
}

// tzset() makes the C library read TZ again; without it the old zone could stay in use. Both calls
// act on the whole process.
void aturZona(const QByteArray &tz)
{
    qputenv("TZ", tz);
    tzset();
}

// Reduces lines to keys such as "BAYAR:B1", which show kind and transaction number and so are
// enough to check an order.
QStringList kunciDari(const QList<BarisRekap> &b)
{
    QStringList k;
    for (const BarisRekap &x : b)
        k << x.kunci;
    return k;
}

// The day every recap here is built for; a record must fall on it to give a line.
const QDate kHari(2026, 11, 12);

} // namespace

class RekapHarianTest : public QObject {
    Q_OBJECT

    QByteArray _tzAwal;

private slots:
    void initTestCase()
    {
        // The old value has to be read before the next line overwrites it; cleanupTestCase puts it
        // back.
        _tzAwal = qgetenv("TZ");
        // POSIX counts the offset westwards, so -7 means seven hours ahead of UTC. The name in <>
        // is just a label, and no daylight saving rule is given.
        aturZona("<+07>-7");
    }
    void cleanupTestCase() { aturZona(_tzAwal); }

    void tipe_data()
    {
        QTest::addColumn<QString>("tipe");
        QTest::addColumn<QString>("hasil");
        // The leading word "Tipe" and the area pair go, and the rest is put in upper case.
        QTest::newRow("contoh rose") << "Tipe Rose 36/72"
                                     << "ROSE";
        // A pair goes together with its brackets, but a single number is part of the type's name
        // and stays.
        QTest::newRow("contoh kurung") << "tipe 45 (45/90)"
                                       << "45";
        // Spaces inside the brackets and around the slash do not hide a pair, text after it is
        // kept, and runs of spaces shrink to one.
        QTest::newRow("huruf besar, spasi") << "TIPE   Melati  ( 36 / 72 )  Hook"
                                            << "MELATI HOOK";
        // The word is dropped only when a space follows it; cutting it here would leave a bare
        // "36".
        QTest::newRow("tipe tanpa spasi tetap") << "Tipe36"
                                                << "TIPE36";
        QTest::newRow("tipe di tengah tetap") << "Rumah tipe 36"
                                              << "RUMAH TIPE 36";
        QTest::newRow("kosong") << ""
                                << "";
    }
    void tipe()
    {
        QFETCH(QString, tipe);
        QFETCH(QString, hasil);
        QCOMPARE(tipeRekap(tipe), hasil);
    }

    // The record's own areas are used when both are there and not zero; otherwise the first pair
    // found in the type, and failing that an empty text.
    void lbLt_data()
    {
        QTest::addColumn<QString>("tipe");
        QTest::addColumn<QString>("luasB");
        QTest::addColumn<QString>("luasT");
        QTest::addColumn<QString>("hasil");
        // Own areas win over the 45/90 in the type. They are trimmed and lose decimals that are
        // all zero.
        QTest::newRow("luas sendiri") << "Rose 45/90"
                                      << " 36.0 "
                                      << "72.00"
                                      << "36/72";
        // Decimals stay whole as soon as one digit is not zero: "36.50" is not shortened to
        // "36.5".
        QTest::newRow("desimal bukan nol tetap") << ""
                                                 << "36.50"
                                                 << "72"
                                                 << "36.50/72";
        QTest::newRow("0.00 dan 0: dari tipe") << "Tipe Rose 36/72"
                                               << "0.00"
                                               << "0"
                                               << "36/72";
        // One missing area is enough to take both numbers from the type, so the two never come
        // from different sources.
        QTest::newRow("tanah kosong: dari tipe") << "tipe 45 ( 45 / 90 )"
                                                 << "45"
                                                 << ""
                                                 << "45/90";
        QTest::newRow("pasangan pertama") << "A 30/60 B 36/72"
                                          << ""
                                          << ""
                                          << "30/60";
        QTest::newRow("tanpa angka") << "Rose"
                                     << ""
                                     << ""
                                     << "";
        // A single number is no pair, and it is not used as half of one.
        QTest::newRow("satu angka saja") << "Tipe 36"
                                         << ""
                                         << ""
                                         << "";
    }
    void lbLt()
    {
        QFETCH(QString, tipe);
        QFETCH(QString, luasB);
        QFETCH(QString, luasT);
        QFETCH(QString, hasil);
        QCOMPARE(lbLtRekap(tipe, luasB, luasT), hasil);
    }

    // The note is split at commas, each part is mapped to a label, and the labels are joined with
    // " + " in order of first appearance, each one once.
    void ket_data()
    {
        QTest::addColumn<QString>("catatan");
        QTest::addColumn<QString>("hasil");
        // Both Angsuran parts map to the same label, so it appears once. What follows the star is
        // not read.
        QTest::newRow("contoh") << "Angsuran 3, Angsuran 4, Denda*transfer BCA"
                                << "PEMBAYARAN RUMAH + DENDA";
        QTest::newRow("kosong") << ""
                                << "PEMBAYARAN";
        // Nothing is left of either part, the first blank and the second starting with the star,
        // so the result is the same as for an empty note.
        QTest::newRow("hanya bintang") << " , *DP"
                                       << "PEMBAYARAN";
        // "Uang Muka 1" and "dp" share the label DP, and "Cicilan 2" gets the one that Angsuran
        // has.
        QTest::newRow("uang muka, dp, bf") << "Uang Muka 1, dp, Booking Fee, Cicilan 2"
                                           << "DP + UTJ + PEMBAYARAN RUMAH";
        // DP must be the whole part: "DPX" has no label and goes through as it is. Repeats are
        // found regardless of letter case.
        QTest::newRow("dp persis saja") << "DPX, Denda, denda"
                                        << "DPX + DENDA";
    }
    void ket()
    {
        QFETCH(QString, catatan);
        QFETCH(QString, hasil);
        QCOMPARE(ketPembayaran(catatan), hasil);
    }

    // Blank, "-" and "0" all count as no name, and the slash appears only between two names.
    void salesDanVia_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("koordinator");
        QTest::addColumn<QString>("sales");
        QTest::newRow("keduanya") << " Budi "
                                  << "Sari"
                                  << "BUDI/SARI";
        QTest::newRow("koordinator strip") << "Budi"
                                           << "-"
                                           << "BUDI";
        QTest::newRow("nama nol") << "0"
                                  << "sari"
                                  << "SARI";
        QTest::newRow("tak ada") << ""
                                 << " "
                                 << "";
    }
    void salesDanVia()
    {
        QFETCH(QString, nama);
        QFETCH(QString, koordinator);
        QFETCH(QString, sales);
        QCOMPARE(salesRekap(nama, koordinator), sales);
        // Method in upper case, then the date as dd/MM/yy. This check and the two below do not
        // depend on the row and simply repeat with each.
        QCOMPARE(viaBawaan(QStringLiteral(" Transfer "), QDate(2024, 3, 5)), QStringLiteral("TRANSFER 05/03/24"));
        // Without a date there must be no trailing space, and without a method, as in the next
        // check, no leading one.
        QCOMPARE(viaBawaan(QStringLiteral("Transfer"), std::nullopt), QStringLiteral("TRANSFER"));
        QCOMPARE(viaBawaan(QString(), QDate(2000, 12, 1)), QStringLiteral("01/12/00"));
    }

    // One line of each kind from its record, with what the booking and contract lists add.
    void barisDariCatatan()
    {
        // Keyed by book_id. The booking fee below names B1 and gets its sales names from here.
        const QHash<QString, BookingRingkas> booking{
            {"B1", BookingRingkas::fromJson(objek(j("{'book_id':'B1','mrk_nm':'Budi','comrk_nm':'Sari'}")))}};
        // Keyed by the trimmed contract number, so the payment's ' K-1 ' finds it as well. The "-"
        // as comrk_nm must not add a slash to ANI.
        const QHash<QString, Baris> kontrak{
            {"K-1",
             baris("{'arkon_no':'K-1','sprop_luas_b':' 45 ','sprop_luas_t':'90.0','mrk_nm':'Ani','comrk_nm':'-'}")}};
        // The payment is passed first, but the lines come back by receipt number: K01 booking fee,
        // K02 payment, K03 deposit.
        const QList<BarisRekap> b = susunRekapHarian(
            {bayar("{'cinv_byr_id':'9','cinv_byr_no':'BM/9','kui_no':'K02','cus_nm':'Dewi','no_unit':'A-1',"
                   "'sprop_type':'Tipe Rose 36/72','sprop_luas_b':'0.00','sprop_luas_t':'0','total':'1500000.50',"
                   "'cinv_byr_ket':'Angsuran 3, Angsuran 4, Denda*transfer BCA','metode_bayar':'Transfer',"
                   "'cinv_byr_tgl':'2026-11-12 09:00:00','usr_nm':'kasir1','arkon_no':' K-1 '}")},
            {bf("{'trmb_id':'3','trmb_no':'UTJ/3','kui_no':'K01','cus_nm':'Eko','sprop_blok':'B-2',"
                "'sprop_type':'Melati 30/60','trmb_nom':'5000000','cons_nm':'tunai','trmb_tgl':'2026-11-12',"
                "'book_id':'B1','usr_nm':'kasir2'}")},
            booking, kHari, kontrak,
            titipan({"{'prop_ttp_id':'5','prop_ttp_no':'TTP/5','kui_no':'K03','cus_nm':'Fajar','arkon_no':'K-1',"
                     "'sprop_blok':'C-3','sprop_type':'Tipe Anggrek','metode_bayar':'qris',"
                     "'prop_ttp_tgl':'2026-11-12 10:00:00','total_pembayaran':'100000','usr_nm':'kasir1'}",
                     "{'prop_ttp_id':'5','total_pembayaran':'250000'}"}));
        // A wrong size leaves the slot here, before b[0] to b[2] are read.
        QCOMPARE(b.size(), 3);

        const BarisRekap &utj = b[0];
        QCOMPARE(utj.kunci, QStringLiteral("UTJ:UTJ/3"));
        QCOMPARE(utj.jenis, QStringLiteral("UTJ"));
        QCOMPARE(utj.id, QStringLiteral("3"));
        QCOMPARE(utj.lbLt, QStringLiteral("30/60"));
        QCOMPARE(utj.tipe, QStringLiteral("MELATI"));
        // jumlah() is in whole rupiah; the line itself holds 500000000 sen.
        QCOMPARE(utj.jumlah(), qint64(5000000));
        QCOMPARE(utj.ket, QStringLiteral("UTJ"));
        QCOMPARE(utj.via, QStringLiteral("TUNAI 12/11/26"));
        QCOMPARE(utj.sales, QStringLiteral("BUDI/SARI"));
        QCOMPARE(utj.petugas, QStringLiteral("kasir2"));
        // A built line has no tglKwt, not even one taken from trmb_tgl; it is set by a correction,
        // as pakaiDanDengan() shows.
        QVERIFY(!utj.tglKwt);

        const BarisRekap &p = b[1];
        QCOMPARE(p.kunci, QStringLiteral("BAYAR:BM/9"));
        QCOMPARE(p.konsumen, QStringLiteral("Dewi"));
        QCOMPARE(p.tanggal, std::optional<QDate>(kHari));
        QCOMPARE(p.kwitansi, QStringLiteral("K02"));
        QCOMPARE(p.blok, QStringLiteral("A-1"));
        QCOMPARE(p.lbLt, QStringLiteral("36/72")); // its own areas "0.00"/"0" fall back to the type
        QCOMPARE(p.tipe, QStringLiteral("ROSE"));
        // 1500000.50 in sen. The half rupiah has to survive here, since a rounded line could not
        // be summed exactly later.
        QCOMPARE(p.jumlahSen, qint64(150000050));
        QCOMPARE(p.ket, QStringLiteral("PEMBAYARAN RUMAH + DENDA"));
        QCOMPARE(p.via, QStringLiteral("TRANSFER 12/11/26"));
        QCOMPARE(p.sales, QStringLiteral("ANI"));

        const BarisRekap &t = b[2];
        QCOMPARE(t.kunci, QStringLiteral("TITIPAN:TTP/5"));
        QCOMPARE(t.jumlah(), qint64(350000)); // the merged total of its rows
        // The deposit has no areas of its own, so those of contract K-1 are used, ' 45 ' and
        // '90.0' tidied to 45/90. The payment of the same contract took 36/72 from its type
        // instead.
        QCOMPARE(t.lbLt, QStringLiteral("45/90"));
        QCOMPARE(t.tipe, QStringLiteral("ANGGREK"));
        QCOMPARE(t.ket, QStringLiteral("TITIPAN"));
        QCOMPARE(t.via, QStringLiteral("QRIS 12/11/26"));
        QCOMPARE(t.sales, QStringLiteral("ANI"));

        // Without the booking and contract lists the lines lose only what those add.
        const QList<BarisRekap> tanpa = susunRekapHarian(
            {bayar("{'cinv_byr_no':'BM/9','kui_no':'K02','sprop_type':'Rose','sprop_luas_b':'36','sprop_luas_t':'',"
                   "'cinv_byr_tgl':'2026-11-12','arkon_no':'K-1'}")},
            {bf("{'trmb_no':'UTJ/3','kui_no':'K01','trmb_tgl':'2026-11-12','book_id':'B9'}")}, {}, kHari, {}, {});
        QCOMPARE(tanpa.size(), 2);
        // The booking fee names B9, which the empty map does not have; that must leave the sales
        // empty and not drop the line.
        QCOMPARE(tanpa[0].sales, QString());
        QCOMPARE(tanpa[1].sales, QString());
        // One area is missing and "Rose" holds no pair, so there is nothing to show; the lone 36
        // is not shown by itself.
        QCOMPARE(tanpa[1].lbLt, QString());
    }

    // The day is the record's local calendar day: 23:59 in, 00:00 of the next day out, a zoned
    // time read in local time (UTC+7 here), undated records out.
    void hari_data()
    {
        QTest::addColumn<QString>("waktu");
        QTest::addColumn<bool>("masuk");
        QTest::newRow("23:59 hari itu") << "2026-11-12 23:59:59" << true;
        QTest::newRow("00:00 hari itu") << "2026-11-12 00:00:00" << true;
        QTest::newRow("00:00 besoknya") << "2026-11-13 00:00:00" << false;
        QTest::newRow("23:59 kemarin") << "2026-11-11 23:59:00" << false;
        // 23:30 UTC on the 11th is 06:30 on the 12th at UTC+7.
        QTest::newRow("UTC kemarin malam = pagi ini") << "2026-11-11T23:30:00Z" << true;
        // 17:30 UTC is 00:30 on the 13th at UTC+7, so the date written in the text is not the one
        // that counts.
        QTest::newRow("UTC sore = besok pagi") << "2026-11-12T17:30:00Z" << false;
        QTest::newRow("zona +07 eksplisit") << "2026-11-12T23:30:00+07:00" << true;
        QTest::newRow("hanya tanggal") << "2026-11-12" << true;
        QTest::newRow("bahasa inggris") << "12 November 2026" << true;
        QTest::newRow("tanpa tanggal") << "" << false;
        QTest::newRow("sebelum 1990") << "0000-00-00" << false;
    }
    // Puts the same time text into a payment, a deposit and a booking fee, because each kind reads
    // its date through its own class.
    void hari()
    {
        QFETCH(QString, waktu);
        QFETCH(bool, masuk);
        const std::string w = waktu.toStdString();
        auto o = objek(j("{'cinv_byr_no':'BM/1'}"));
        o["cinv_byr_tgl"] = w;
        auto t = objek(j("{'prop_ttp_id':'1','prop_ttp_no':'T/1'}"));
        t["prop_ttp_tgl"] = w;
        auto u = objek(j("{'trmb_no':'U/1'}"));
        u["trmb_tgl"] = w;
        const QList<BarisRekap> b = susunRekapHarian({PembayaranKonsumen(Baris::dari(o))}, {PenerimaanBf::fromJson(u)},
                                                     {}, kHari, {}, PembayaranTitipan::gabung({Baris::dari(t)}));
        // Only the payment reader takes English dates.
        const bool lainMasuk = masuk && waktu != u"12 November 2026";
        // Three lines when every reader accepts the text, one for the English date, none when the
        // day does not match.
        QCOMPARE(b.size(), (masuk ? 1 : 0) + (lainMasuk ? 2 : 0));
        for (const BarisRekap &x : b)
            QCOMPARE(x.tanggal, std::optional<QDate>(kHari));
    }

    // Booking fees, payments, deposits; by receipt number (code-unit order), lines without one
    // last, ties by transaction number.
    void urutan()
    {
        // The value brings its own quotes, so %3 in the template below stands without any, unlike
        // %1 and %2.
        const QString tgl = QStringLiteral("'2026-11-12 08:00'");
        const auto p = [&](const char *no, const char *kwt) {
            // The temporary byte array lives until the end of the full expression, so constData()
            // stays valid during the call to bayar().
            return bayar(QStringLiteral("{'cinv_byr_no':'%1','kui_no':'%2','cinv_byr_tgl':%3}")
                             .arg(QLatin1String(no), QLatin1String(kwt), tgl)
                             .toUtf8()
                             .constData());
        };
        const QList<BarisRekap> b = susunRekapHarian(
            {p("B3", ""), p("B2", "k10"), p("B1", "K10"), p("B0", ""), p("B4", "K9")},
            {bf("{'trmb_no':'U1','kui_no':'K10','trmb_tgl':'2026-11-12'}"),
             bf("{'trmb_no':'U2','kui_no':'','trmb_tgl':'2026-11-12'}")},
            {}, kHari, {},
            titipan({"{'prop_ttp_id':'1','prop_ttp_no':'B1','kui_no':'K10','prop_ttp_tgl':'2026-11-12'}"}));
        // Comparing code units puts K10 before K9 ('1' before '9') and both before k10 (capitals
        // before small letters). Within K10 the numbers B1, B1, U1 decide, and of the equal two
        // the payment precedes the deposit. B0, B3 and U2 have no receipt and come last.
        QCOMPARE(kunciDari(b), QStringList({"BAYAR:B1", "TITIPAN:B1", "UTJ:U1", "BAYAR:B4", "BAYAR:B2", "BAYAR:B0",
                                            "BAYAR:B3", "UTJ:U2"}));
    }

    void pakaiDanDengan_data()
    {
        // A map of variants serves as the column; pakaiDanDengan() turns it into the text map that
        // pakai() takes.
        QTest::addColumn<QVariantMap>("koreksi");
        QTest::addColumn<QString>("kwitansi");
        QTest::addColumn<QString>("sales");
        QTest::addColumn<QDate>("tglKwt");
        QTest::newRow("kosong: tetap") << QVariantMap{} << "K1"
                                       << "BUDI" << QDate();
        // A blank correction does not erase a value, and one with text is trimmed before use.
        QTest::newRow("kwitansi kosong tetap") << QVariantMap{{"kwitansi", "  "}, {"sales", " ANI "}} << "K1"
                                               << "ANI" << QDate();
        QTest::newRow("tglKwt diset") << QVariantMap{{"tglKwt", "2024-03-05"}, {"kwitansi", "K7"}} << "K7"
                                      << "BUDI" << QDate(2024, 3, 5);
        // Dates are read as yyyy-MM-dd and nothing else; this text is passed over without touching
        // the other fields.
        QTest::newRow("tglKwt tak terbaca") << QVariantMap{{"tglKwt", "05/03/2024"}} << "K1"
                                            << "BUDI" << QDate();
        // Well-formed, but February has no 30th day, so it counts as no date.
        QTest::newRow("tglKwt tak ada") << QVariantMap{{"tglKwt", "2024-02-30"}} << "K1"
                                        << "BUDI" << QDate();
    }
    void pakaiDanDengan()
    {
        QFETCH(QVariantMap, koreksi);
        QFETCH(QString, kwitansi);
        QFETCH(QString, sales);
        QFETCH(QDate, tglKwt);
        BarisRekap asli;
        asli.kwitansi = QStringLiteral("K1");
        asli.sales = QStringLiteral("BUDI");
        asli.ket = QStringLiteral("UTJ");
        QMap<QString, QString> k;
        for (auto it = koreksi.cbegin(); it != koreksi.cend(); ++it)
            k.insert(it.key(), it.value().toString());
        const BarisRekap b = asli.pakai(k);
        QCOMPARE(b.kwitansi, kwitansi);
        QCOMPARE(b.sales, sales);
        // A missing date becomes an invalid QDate, which is how the table writes "none".
        QCOMPARE(b.tglKwt.value_or(QDate()), tglKwt);
        QCOMPARE(b.ket, QStringLiteral("UTJ"));
        // No stored correction at all must give back an equal line.
        QCOMPARE(asli.pakai(std::nullopt), asli);

        // Unlike in pakai(), an empty text counts here: std::nullopt keeps the receipt K1, while
        // QString() clears the sales.
        const BarisRekap d = asli.dengan(QStringLiteral("DP"), std::nullopt, QString(), QDate(2024, 1, 2));
        QCOMPARE(d.ket, QStringLiteral("DP"));
        QCOMPARE(d.kwitansi, QStringLiteral("K1"));
        QCOMPARE(d.sales, QString());
        QCOMPARE(d.tglKwt, std::optional<QDate>(QDate(2024, 1, 2)));
        QCOMPARE(d.via, QString());
    }

    // Sen are carried and summed once: two payments of x,50 make a whole rupiah, not two.
    void sen()
    {
        // The amounts are 150000050, 100050 and 25000025 sen. Payment B has a total of 0, so its
        // cinv_byr_nom is read instead, where the comma separates thousands.
        const QList<BarisRekap> b = susunRekapHarian(
            {bayar("{'cinv_byr_no':'A','total':'1500000.50','cinv_byr_tgl':'2026-11-12'}"),
             bayar("{'cinv_byr_no':'B','total':'0','cinv_byr_nom':'1,000.50','cinv_byr_tgl':'2026-11-12'}")},
            {bf("{'trmb_no':'U','trmb_nom':'250000.25','trmb_tgl':'2026-11-12'}")}, {}, kHari, {}, {});
        QCOMPARE(b.size(), 3);
        QCOMPARE(jumlahkanSen(b), qint64(25000025 + 150000050 + 100050));
        // Rounded line by line: 250000 + 1500001 + 1001 = 1751002, because both halves go up.
        qint64 perBaris = 0;
        for (const BarisRekap &x : b)
            perBaris += x.jumlah();
        QCOMPARE(perBaris, qint64(1751002)); // what rounding each row would show
        // Rounded once: 175100125 sen is 1751001.25, so 1751001, one rupiah less than the sum of
        // the rounded lines.
        QCOMPARE(rupiahDariSen(jumlahkanSen(b)), qint64(1751001));
        QCOMPARE(teksJumlahRekap(jumlahkanSen(b)), QStringLiteral("1.751.001,25"));
    }

    void teksJumlah_data()
    {
        QTest::addColumn<qint64>("sen");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<qint64>("rupiah");
        // Whole amounts are written without decimals.
        QTest::newRow("bulat") << qint64(150000000) << "1.500.000" << qint64(1500000);
        QTest::newRow("sen") << qint64(150000050) << "1.500.000,50" << qint64(1500001);
        // The sen need two digits: 105 is 1,05 and must not turn into 1,5.
        QTest::newRow("sen satu digit") << qint64(105) << "1,05" << qint64(1);
        // Halves round away from zero, so a negative amount mirrors the positive one.
        QTest::newRow("negatif") << qint64(-150000050) << "-1.500.000,50" << qint64(-1500001);
        // The whole part is 0 and carries no sign, so the minus has to be written separately.
        QTest::newRow("di bawah satu rupiah") << qint64(-49) << "-0,49" << qint64(0);
        QTest::newRow("nol") << qint64(0) << "0" << qint64(0);
        // Adding 50 before dividing by 100 would overflow at this value, so the rounding has to
        // work without it.
        QTest::newRow("terbesar") << std::numeric_limits<qint64>::max() << "92.233.720.368.547.758,07"
                                  << qint64(92233720368547758);
        // The smallest value has no positive counterpart in 64 bits, so taking its absolute value
        // as qint64 would overflow.
        QTest::newRow("terkecil") << std::numeric_limits<qint64>::min() << "-92.233.720.368.547.758,08"
                                  << qint64(-92233720368547758);
    }
    void teksJumlah()
    {
        QFETCH(qint64, sen);
        QFETCH(QString, teks);
        QFETCH(qint64, rupiah);
        QCOMPARE(teksJumlahRekap(sen), teks);
        BarisRekap b;
        b.jumlahSen = sen;
        QCOMPARE(b.jumlah(), rupiah);
    }

    // Amounts near 2^63 are held at the bounds, exactly, whatever their order.
    void jumlahJenuh()
    {
        constexpr qint64 maks = std::numeric_limits<qint64>::max();
        constexpr qint64 min = std::numeric_limits<qint64>::min();
        // Hides the file's baris() inside this slot; it makes lines that have nothing but an
        // amount.
        const auto baris = [](std::initializer_list<qint64> sen) {
            QList<BarisRekap> b;
            for (qint64 s : sen) {
                BarisRekap x;
                x.jumlahSen = s;
                b << x;
            }
            return b;
        };
        QCOMPARE(jumlahkanSen(baris({maks, maks, 5})), maks);
        QCOMPARE(jumlahkanSen(baris({min, -1})), min);
        // maks + 100 passes the 64-bit range before -maks brings it back to 100, so the bound may
        // be applied to the final sum alone.
        QCOMPARE(jumlahkanSen(baris({maks, 100, -maks})), qint64(100)); // no partial sum is cut
        QCOMPARE(jumlahkanSen({}), qint64(0));
        // A deposit's whole-rupiah total beyond what sen can hold is held too.
        const QList<BarisRekap> t = susunRekapHarian(
            {}, {}, {}, kHari, {},
            titipan({"{'prop_ttp_id':'1','prop_ttp_tgl':'2026-11-12','total_pembayaran':'9000000000000000000'}"}));
        QCOMPARE(t.size(), 1);
        // 9 * 10^18 rupiah still fits in 64 bits, but the hundredfold in sen does not; it must
        // stop at the maximum instead of wrapping around.
        QCOMPARE(t[0].jumlahSen, maks);
    }
};

// Gives these tests a program of their own, so the changed time zone does not reach other test
// programs.
QTEST_GUILESS_MAIN(RekapHarianTest)
#include "rekap_harian_test.moc"
