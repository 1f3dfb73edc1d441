/*
 * Checks how a day's recap is read from a fake Kavera server, how a user's corrections are stored
 * and laid over its lines, and how the approver, maker, company and city are chosen. The reading
 * tests load the server with jawabHari, then run muatRekapHarian through a KaveraApi and compare
 * the lines. The correction tests save an edited line through UbahanRekap and read it back with a
 * new one, so the data passes through the preferences. Server and preferences file are made anew
 * for each test, but the time zone is set once for the whole run, because the day a line belongs
 * to depends on it.
 */
#include <QObject>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

#include "build_config.h"
#include "json_uji.h"
#include "kavera_uji.h"
#include "services/kavera_api.h"
#include "services/preferensi.h"
#include "services/rekap_harian.h"
#include "utils/format.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;
using lotwise::uji::pesan;
using lotwise::uji::tunggu;

namespace {

// These paths serve twice: to set the answer of the fake server and to find the last request made
// to it.
const QByteArray kBf = "/api/Terima_booking_fee/getAll";
const QByteArray kBayar = "/api/Pembayaran_konsumen/get_all";
const QByteArray kTitipan = "/api/Pembayaran_titipan_konsumen/getAll";
const QByteArray kBooking = "/api/Booking/getAll";
const QByteArray kKontrak = "/api/Kontrak/getAll";

// The answers in jawabHari are written around this day, with rows just before it and on it.
// Changing it means changing their dates too.
const QDate kHari(2026, 11, 12);

// The zone belongs to the whole process. The C library rereads TZ on tzset(), so setting the
// variable alone is not enough for code that converts times afterwards.
void aturZona(const QByteArray &tz)
{
    qputenv("TZ", tz);
    tzset();
}

// The five answers of one day of project 11.
void jawabHari(uji::ServerUji &s)
{
    // Only UTJ/3 falls on the day; UTJ/4 is a day early and must be dropped. Its book_id B1 leads
    // to the booking below, where the sales names come from.
    s.jawab(kBf, ok("{'status':true,'list_data':["
                    "{'trmb_id':'3','trmb_no':'UTJ/3','kui_no':'K01','trmb_tgl':'2026-11-12 10:00:00','book_id':'B1',"
                    "'trmb_nom':'5000000','usr_nm':'kasir1'},"
                    "{'trmb_id':'4','trmb_no':'UTJ/4','trmb_tgl':'2026-11-11','trmb_nom':'1'}]}"));
    // Three sides of midnight at UTC+7. BM/9 is plainly on the 12th. BM/8 is 23:30 UTC on the
    // 11th, which is 06:30 on the 12th locally, so it stays. BM/7 has no zone mark, counts as
    // local time, 23:59 on the 11th, and goes.
    s.jawab(kBayar,
            ok("{'status':true,'list_data':["
               "{'cinv_byr_id':'9','cinv_byr_no':'BM/9','kui_no':'K02','cinv_byr_tgl':'2026-11-12 09:00:00',"
               "'total':'1500000.50','arkon_no':'K-1','sprop_type':'Rose','usr_nm':'kasir1'},"
               "{'cinv_byr_id':'8','cinv_byr_no':'BM/8','cinv_byr_tgl':'2026-11-11T23:30:00Z','total':'100',"
               "'usr_nm':'kasir2'},"
               "{'cinv_byr_id':'7','cinv_byr_no':'BM/7','cinv_byr_tgl':'2026-11-11 23:59:00','total':'100'}]}"));
    // Two rows with the same prop_ttp_id are one deposit: 100000 + 50000 = 150000. The second has
    // neither number nor date, so those must come from the first.
    s.jawab(kTitipan, ok("{'status':true,'list_pembayaran_titipan':["
                         "{'prop_ttp_id':'5','prop_ttp_no':'TTP/5','prop_ttp_tgl':'2026-11-12 00:00:00',"
                         "'arkon_no':'K-2','total_pembayaran':'100000'},"
                         "{'prop_ttp_id':'5','total_pembayaran':'50000'}]}"));
    s.jawab(kBooking, ok("{'status':true,'list_booking':[{'book_id':'B1','mrk_nm':'Budi','comrk_nm':'Sari'}]}"));
    // K-1 appears twice, the second time with spaces around it. Trimmed, both are the same
    // contract and the later one wins: Ani with 36/72, not Lama with 30/60. A comrk_nm of "0"
    // means no second name, so K-2 gives EKO and not EKO/0.
    s.jawab(kKontrak, ok("{'status':true,'list_data':["
                         "{'arkon_no':'K-1','mrk_nm':'Lama','sprop_luas_b':'30','sprop_luas_t':'60'},"
                         "{'arkon_no':' K-1 ','mrk_nm':'Ani','sprop_luas_b':'36','sprop_luas_t':'72'},"
                         "{'arkon_no':'K-2','mrk_nm':'Eko','comrk_nm':'0'}]}"));
}

// Comparing the keys in list order checks at once which lines were kept and how they are sorted.
QStringList kunciDari(const QList<BarisRekap> &b)
{
    QStringList k;
    for (const BarisRekap &x : b)
        k << x.kunci;
    return k;
}

// A line as Kavera gives it, before any correction. The receipt date is left unset, and id and
// nomor differ on purpose, since corrections are filed by id while the number is only compared.
BarisRekap barisContoh()
{
    BarisRekap b;
    b.jenis = QStringLiteral("BAYAR");
    b.nomor = QStringLiteral("BM/9");
    b.kunci = QStringLiteral("BAYAR:BM/9");
    b.id = QStringLiteral("9");
    b.konsumen = QStringLiteral("Dewi");
    b.tanggal = kHari;
    b.kwitansi = QStringLiteral("K02");
    b.jumlahSen = 150000050;
    b.ket = QStringLiteral("PEMBAYARAN");
    b.via = QStringLiteral("TRANSFER 12/11/26");
    b.sales = QStringLiteral("ANI");
    return b;
}

// The edit form as it opens on a line, with nothing changed. The receipt date starts at the
// transaction's day, so saving this form as it is must count as no difference. A line without a
// date gives an invalid QDate.
IsianRekap isianDari(const BarisRekap &b)
{
    return IsianRekap{b.kwitansi, b.ket, b.via, b.sales, b.tanggal.value_or(QDate())};
}

} // namespace

class RekapHarianLayananTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    std::unique_ptr<QTemporaryDir> folder;
    // The zone found at the start, put back by cleanupTestCase.
    QByteArray _tzAwal;

private slots:
    void initTestCase()
    {
        // POSIX zone texts count west of Greenwich as positive, so -7 here means UTC+7. On a
        // machine running in UTC without this, BM/8 would fall on the 11th and the expected lists
        // would not match.
        _tzAwal = qgetenv("TZ");
        aturZona("<+07>-7");
    }
    void cleanupTestCase()
    {
        aturPreferensiUji(QString());
        aturZona(_tzAwal);
    }
    // Runs before each test and each data row, so corrections and approvers saved by one can't be
    // seen by the next.
    void init()
    {
        kavera = std::make_unique<uji::KaveraUji>();
        folder = std::make_unique<QTemporaryDir>();
        aturPreferensiUji(folder->filePath(QStringLiteral("pref.ini")));
    }
    // The preferences are turned away from pref.ini first, because that file lies in the folder
    // deleted at the end.
    void cleanup()
    {
        aturPreferensiUji(QString());
        kavera.reset();
        folder.reset();
    }

    // The five reads of one day: payments and deposits asked a day wider each side and kept by
    // their local day, bookings and contracts mapped (trimmed number, the later row wins).
    void muat()
    {
        jawabHari(kavera->server);
        auto api = std::make_shared<KaveraApi>(uji::sesiKasir());
        const QList<BarisRekap> b = tunggu(muatRekapHarian(api, QStringLiteral("11"), kHari));
        // Booking fees come first, then payments, then deposits. UTJ/4 and BM/7 are absent because
        // they belong to the 11th.
        QCOMPARE(kunciDari(b), QStringList({"UTJ:UTJ/3", "BAYAR:BM/9", "BAYAR:BM/8", "TITIPAN:TTP/5"}));
        QCOMPARE(b[0].sales, QStringLiteral("BUDI/SARI"));
        QCOMPARE(b[1].sales, QStringLiteral("ANI"));
        QCOMPARE(b[1].lbLt, QStringLiteral("36/72"));
        // The text "1500000.50" must become exactly 150000050 sen, with no rounding through a
        // floating-point value.
        QCOMPARE(b[1].jumlahSen, qint64(150000050));
        QCOMPARE(b[3].sales, QStringLiteral("EKO"));
        // jumlah() counts in rupiah, unlike jumlahSen: 150000 here is 15000000 sen.
        QCOMPARE(b[3].jumlah(), qint64(150000));

        // The extra day on each side is needed because a row's date as Kavera stores it can differ
        // from its local day, as with BM/8. Rows that don't belong are dropped after the read.
        for (const QByteArray &p : {kBayar, kTitipan}) {
            QCOMPARE(kavera->terakhirKe(p).field("prj_id"), QStringLiteral("11"));
            QCOMPARE(kavera->terakhirKe(p).field("tanggal_awal"), QStringLiteral("2026-11-11"));
            QCOMPARE(kavera->terakhirKe(p).field("tanggal_akhir"), QStringLiteral("2026-11-13"));
        }
        for (const QByteArray &p : {kBf, kBooking, kKontrak})
            QCOMPARE(kavera->terakhirKe(p).field("prj_id"), QStringLiteral("11"));
    }

    // Bookings or contracts failing give lines without what they add; any of the other three
    // failing fails the read with its message.
    void gagal_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("harap"); // the failure, or "" for a recap
        QTest::newRow("booking") << kBooking << "";
        QTest::newRow("kontrak") << kKontrak << "";
        QTest::newRow("booking fee") << kBf << "Server sibuk";
        QTest::newRow("pembayaran") << kBayar << "Server sibuk";
        QTest::newRow("titipan") << kTitipan << "Server sibuk";
    }
    void gagal()
    {
        QFETCH(QByteArray, path);
        QFETCH(QString, harap);
        jawabHari(kavera->server);
        // Must come after jawabHari, which has just set a good answer for the same path.
        kavera->server.jawab(path, ok("{'status':false,'message':'Server sibuk'}"));
        auto api = std::make_shared<KaveraApi>(uji::sesiKasir());
        if (!harap.isEmpty()) {
            QCOMPARE(pesan(muatRekapHarian(api, QStringLiteral("11"), kHari)), harap);
            return;
        }
        const QList<BarisRekap> b = tunggu(muatRekapHarian(api, QStringLiteral("11"), kHari));
        QCOMPARE(b.size(), 4);
        // Without bookings only the booking fee loses its sales names, since the payment takes
        // them from its contract. In the other branch it is the reverse, and the payment also
        // loses its LB/LT.
        if (path == kBooking) {
            QCOMPARE(b[0].sales, QString());
            QCOMPARE(b[1].sales, QStringLiteral("ANI"));
        } else {
            QCOMPARE(b[0].sales, QStringLiteral("BUDI/SARI"));
            QCOMPARE(b[1].sales, QString());
            QCOMPARE(b[1].lbLt, QString());
        }
    }

    // Kavera out of reach: the lists would come from the answer cache, so the recap is refused
    // with the time of the cached answer, even when the offline mark was set before the read.
    void dariCache()
    {
        jawabHari(kavera->server);
        auto api = std::make_shared<KaveraApi>(uji::sesiKasir());
        QCOMPARE(tunggu(muatRekapHarian(api, QStringLiteral("11"), kHari)).size(), 4);
        // The first read filled the answer cache through queued writes. They have to be finished
        // before the connection is cut, or there might be no cached answer to refuse.
        uji::tungguAntrianTulis();

        kavera->server.bersihkan();
        // Cuts the connection on each request instead of answering with an error, which is what
        // makes Kavera count as out of reach.
        kavera->server.jawabDengan([](const uji::PermintaanTercatat &) { return JawabanUji::terputus(); });
        const QString p = pesan(muatRekapHarian(api, QStringLiteral("11"), kHari));
        QVERIFY2(p.startsWith(QStringLiteral("Kavera tidak dapat dihubungi")), qPrintable(p));
        // The offline mark is shared by all KaveraApi objects. The message has to show its date
        // and time, so the user knows how old the cached lists are.
        const std::optional<QDateTime> sejak = KaveraApi::offlineSejak.value();
        QVERIFY(sejak);
        QVERIFY2(p.contains(dmy(sejak->date()) + u' ' + jam(*sejak)), qPrintable(p));
        // Again, with the mark already standing: still refused.
        QCOMPARE(pesan(muatRekapHarian(api, QStringLiteral("11"), kHari)), p);

        // Kavera answers again: the recap reads.
        kavera->server.bersihkan();
        // bersihkan() took the day's answers away as well, so they are set again before the read.
        jawabHari(kavera->server);
        QCOMPARE(tunggu(muatRekapHarian(api, QStringLiteral("11"), kHari)).size(), 4);
    }

    // Only what differs from Kavera's line is stored; an emptied field is kept as "" so that
    // Kavera's value shows; an edit without differences removes the entry; the corrections
    // survive a new reader of the store.
    void simpanSelisih()
    {
        const BarisRekap asli = barisContoh();
        {
            // The block ends the life of the first UbahanRekap. The one made after it can know the
            // correction only from the preferences.
            UbahanRekap u(QStringLiteral("KRS"));
            QCOMPARE(u.kunciPreferensi(), QStringLiteral("rekap_harian.ubah.KRS"));
            IsianRekap isi = isianDari(asli);
            isi.kwitansi = QStringLiteral(" K02 "); // the same as Kavera's, trimmed
            isi.sales = QStringLiteral("  ");       // cleared
            isi.via = QStringLiteral(" BCA 12/11/26 ");
            u.simpan(QStringLiteral("11"), asli, isi);
            // Receipt number, note and date are missing because they match Kavera's line. Sales is
            // kept as "" since it was cleared, and via is stored trimmed.
            const QMap<QString, QString> harap{{"sales", ""}, {"via", "BCA 12/11/26"}};
            QCOMPARE(u.koreksi(QStringLiteral("11"), asli), std::optional(harap));
        }
        UbahanRekap u(QStringLiteral("KRS"));
        const BarisRekap t = u.terapkan(QStringLiteral("11"), asli);
        QCOMPARE(t.via, QStringLiteral("BCA 12/11/26"));
        QCOMPARE(t.sales, QStringLiteral("ANI")); // Kavera's value shows again
        QCOMPARE(t.kwitansi, QStringLiteral("K02"));
        QVERIFY(!t.tglKwt);
        // Another project, another company: nothing.
        QCOMPARE(u.terapkan(QStringLiteral("12"), asli), asli);
        // Corrections are kept apart by company in the preferences key and by project inside the
        // entry's key.
        QCOMPARE(UbahanRekap(QStringLiteral("ABC")).terapkan(QStringLiteral("11"), asli), asli);

        // The receipt date: the transaction's own day stores nothing, another day is stored.
        IsianRekap isi = isianDari(asli);
        // Saving the unchanged form over the earlier correction deletes the entry for via and
        // sales. The stored text is searched as well, because an entry carries the Kavera number
        // it was made on.
        u.simpan(QStringLiteral("11"), asli, isi);
        QVERIFY(!u.koreksi(QStringLiteral("11"), asli));
        QCOMPARE(u.jumlah(), 0);
        QVERIFY(!preferensi().value(u.kunciPreferensi()).toString().contains(u"BM/9"));
        isi.tglKwt = kHari.addDays(1);
        u.simpan(QStringLiteral("11"), asli, isi);
        QCOMPARE(u.terapkan(QStringLiteral("11"), asli).tglKwt, std::optional<QDate>(kHari.addDays(1)));
        BarisRekap tanpaTanggal = asli;
        tanpaTanggal.id = QStringLiteral("10");
        tanpaTanggal.tanggal.reset();
        IsianRekap hariIni = isianDari(tanpaTanggal);
        hariIni.tglKwt = kHari;
        u.simpan(QStringLiteral("11"), tanpaTanggal, hariIni);
        const QMap<QString, QString> harapTgl{{"tglKwt", "2026-11-12"}};
        QCOMPARE(u.koreksi(QStringLiteral("11"), tanpaTanggal), std::optional(harapTgl));
    }

    // A correction belongs to the Kavera line it was made on: a number used again by another row,
    // or the same row with another amount or receipt number, does not take it.
    void barisBerubah_data()
    {
        // medan names the one field that differs when the line is read again later, and berlaku
        // says whether the correction still applies.
        QTest::addColumn<QString>("medan");
        QTest::addColumn<bool>("berlaku");
        QTest::newRow("sama") << "" << true;
        QTest::newRow("sales dari kontrak berubah") << "sales" << true;
        QTest::newRow("id lain, nomor sama") << "id" << false;
        QTest::newRow("jumlah diubah") << "jumlahSen" << false;
        QTest::newRow("kwitansi diisi di Kavera") << "kwitansi" << false;
        QTest::newRow("tanggal diubah") << "tanggal" << false;
    }
    void barisBerubah()
    {
        QFETCH(QString, medan);
        QFETCH(bool, berlaku);
        const BarisRekap asli = barisContoh();
        UbahanRekap u(QStringLiteral("KRS"));
        IsianRekap isi = isianDari(asli);
        isi.ket = QStringLiteral("DP");
        u.simpan(QStringLiteral("11"), asli, isi);

        // The line as a later read would give it. Sales may change without loss: it comes from the
        // contracts, and when those fail to load it is empty although the payment is still the
        // same.
        BarisRekap kini = asli;
        if (medan == u"sales")
            kini.sales.clear();
        if (medan == u"id")
            kini.id = QStringLiteral("99");
        if (medan == u"jumlahSen")
            kini.jumlahSen = 150000000;
        if (medan == u"kwitansi")
            kini.kwitansi = QStringLiteral("K77");
        if (medan == u"tanggal")
            kini.tanggal = kHari.addDays(-1);
        // When the correction doesn't apply, Kavera's own note PEMBAYARAN shows instead of DP.
        QCOMPARE(UbahanRekap(QStringLiteral("KRS")).terapkan(QStringLiteral("11"), kini).ket,
                 berlaku ? QStringLiteral("DP") : kini.ket);
    }

    // A stored text that does not read gives no corrections, never a failure; the entries that
    // read are kept beside one that does not.
    void bacaRusak_data()
    {
        QTest::addColumn<QByteArray>("teks");
        QTest::addColumn<int>("jumlah");
        // One entry that reads, with the key made of project, kind and Kavera id, and under
        // "kavera" the values of the line it was made on. The rows from "anggota bukan objek" to
        // "nilai terlalu panjang" add one bad entry beside it, and the count must stay 1.
        const QByteArray baik = "'11|BAYAR|9':{'ket':'DP','kavera':{'nomor':'BM/9'}}";
        QTest::newRow("bukan json") << QByteArray("{nope") << 0;
        QTest::newRow("daftar") << QByteArray("[1,2]") << 0;
        QTest::newRow("kosong") << QByteArray() << 0;
        QTest::newRow("baik") << "{" + baik + "}" << 1;
        QTest::newRow("anggota bukan objek") << "{" + baik + ",'x':'y'}" << 1;
        QTest::newRow("koreksi bukan teks") << "{" + baik + ",'a':{'ket':5,'kavera':{}}}" << 1;
        QTest::newRow("tanpa kavera") << "{" + baik + ",'a':{'ket':'DP'}}" << 1;
        QTest::newRow("kavera bukan teks") << "{" + baik + ",'a':{'ket':'DP','kavera':{'nomor':[1]}}}" << 1;
        QTest::newRow("tanpa koreksi") << "{" + baik + ",'a':{'lain':'x','kavera':{}}}" << 1;
        QTest::newRow("nilai terlalu panjang")
            << "{" + baik + ",'a':{'ket':'" + QByteArray(600, 'x') + "','kavera':{}}}" << 1;
        // Here the size limit is on the text as a whole. Once it is passed nothing is read, so
        // even the good entry is lost and 0 is expected.
        QTest::newRow("teks terlalu besar")
            << "{" + baik + ",'z':'" + QByteArray(UbahanRekap::kBatasTeks, 'x') + "'}" << 0;
    }
    void bacaRusak()
    {
        QFETCH(QByteArray, teks);
        QFETCH(int, jumlah);
        // Written straight into the preferences, past UbahanRekap, since its own saving would not
        // produce such texts. It has to be there before the reader is made.
        preferensi().setValue(QStringLiteral("rekap_harian.ubah.KRS"), QString::fromUtf8(j(teks.constData())));
        UbahanRekap u(QStringLiteral("KRS"));
        QCOMPARE(u.jumlah(), jumlah);
        // What reads is written back as read.
        UbahanRekap ulang(QStringLiteral("KRS"));
        ulang.bacaTeks(u.teks());
        QCOMPARE(ulang.teks(), u.teks());
    }

    // The store holds at most kBatasEntri entries; the oldest saved go first.
    void batasEntri()
    {
        // The times rise with i by one second, so entry 100, at 00:01:40, is the oldest. Entries 0
        // to 99 get a date in 2027 instead. With five entries too many, 100 to 104 must go and 105
        // stays, while 0 survives although it was written first. This shows that the saved time
        // decides, not the order in the text.
        boost::json::object akar;
        for (int i = 0; i < UbahanRekap::kBatasEntri + 5; ++i) {
            boost::json::object e{{"ket", "DP"}, {"kavera", boost::json::object{}}};
            e["disimpan"] = QStringLiteral("2026-01-01T00:%1:%2")
                                .arg(i / 60 % 60, 2, 10, QChar(u'0'))
                                .arg(i % 60, 2, 10, QChar(u'0'))
                                .toStdString();
            if (i < 100)
                e["disimpan"] = "2027-01-01T00:00:00"; // the newest, though written first
            akar[QStringLiteral("11|BAYAR|%1").arg(i).toStdString()] = std::move(e);
        }
        UbahanRekap u(QStringLiteral("KRS"));
        u.bacaTeks(json::tulisBytes(boost::json::value(akar)));
        QCOMPARE(u.jumlah(), UbahanRekap::kBatasEntri);
        // The keys are searched with both quotes, so that "11|BAYAR|10" can't be taken for
        // "11|BAYAR|100".
        const QByteArray t = u.teks();
        QVERIFY(t.contains("\"11|BAYAR|0\""));
        QVERIFY(!t.contains("\"11|BAYAR|100\""));
        QVERIFY(!t.contains("\"11|BAYAR|104\""));
        QVERIFY(t.contains("\"11|BAYAR|105\""));
    }

    // The approver is remembered for each company and project, trimmed, and is empty where none
    // was saved. The exact preferences key is checked too, because renaming it would lose the
    // names already stored.
    void penyetuju()
    {
        QCOMPARE(penyetujuRekap(QStringLiteral("KRS"), QStringLiteral("11")), QString());
        simpanPenyetujuRekap(QStringLiteral("KRS"), QStringLiteral("11"), QStringLiteral("  Ir. Hadi, MT "));
        simpanPenyetujuRekap(QStringLiteral("KRS"), QStringLiteral("12"), QStringLiteral("Rina"));
        QCOMPARE(penyetujuRekap(QStringLiteral("KRS"), QStringLiteral("11")), QStringLiteral("Ir. Hadi, MT"));
        QCOMPARE(penyetujuRekap(QStringLiteral("KRS"), QStringLiteral("12")), QStringLiteral("Rina"));
        QCOMPARE(preferensi().value(QStringLiteral("rekap_harian.setuju.KRS.11")).toString(),
                 QStringLiteral("Ir. Hadi, MT"));
        QCOMPARE(penyetujuRekap(QStringLiteral("ABC"), QStringLiteral("11")), QString());
    }

    // The maker is the officer with the most lines, in capitals. On a tie, 2 against 2, the one
    // who appears first wins. Blank names don't count, and if none is left the name comes from the
    // session.
    void pembuat_data()
    {
        QTest::addColumn<QStringList>("petugas");
        QTest::addColumn<QString>("hasil");
        QTest::newRow("terbanyak") << QStringList{"budi", "sari", "sari"} << "SARI";
        QTest::newRow("seri: yang pertama") << QStringList{"budi", "sari", "sari", "budi"} << "BUDI";
        QTest::newRow("kosong dilewati") << QStringList{"", " ", "eko"} << "EKO";
        QTest::newRow("tanpa baris: nama karyawan") << QStringList{} << "SARI KASIR";
        QTest::newRow("semua kosong") << QStringList{""} << "SARI KASIR";
    }
    void pembuat()
    {
        QFETCH(QStringList, petugas);
        QFETCH(QString, hasil);
        QList<BarisRekap> baris;
        for (const QString &p : petugas) {
            BarisRekap b;
            b.petugas = p;
            baris << b;
        }
        QCOMPARE(pembuatRekap(baris, uji::sesiKasir()), hasil);
        // Last resort: with no lines and no employee name, the username is used. This is checked
        // only on the row without officers.
        UserSession tanpaNama = uji::sesiKasir();
        tanpaNama.namaKaryawan.clear();
        if (petugas.isEmpty())
            QCOMPARE(pembuatRekap(baris, tanpaNama), tanpaNama.username.toUpper());
    }

    void perusahaan()
    {
        const auto rek = [](const char *t) { return Rekening::fromJson(uji::objek(j(t))); };
        UserSession s = uji::sesiKasir();
        s.perusahaan = QStringLiteral("PT Karya Sentosa");
        QCOMPARE(perusahaanRekap({}, s), QStringLiteral("PT Karya Sentosa"));
        // The first account that is not cash and has a non-blank rek_add2 gives the company,
        // trimmed. KAS is passed over, BCA holds only a space, so BRI wins and the later BNI is
        // not reached.
        QCOMPARE(
            perusahaanRekap({rek("{'bnk_nm':'KAS','rek_add2':'Kas Kantor'}"), rek("{'bnk_nm':'BCA','rek_add2':' '}"),
                             rek("{'bnk_nm':'BRI','rek_add2':' a.n. PT Kencana Raya '}"),
                             rek("{'bnk_nm':'BNI','rek_add2':'PT Lain'}")},
                            s),
            QStringLiteral("a.n. PT Kencana Raya"));
        // This account has bnk_stat K and a bank's name. It is passed over too, and with nothing
        // left the company of the session is used.
        QCOMPARE(perusahaanRekap({rek("{'bnk_nm':'Mandiri','bnk_stat':'K','rek_add2':'Kas'}")}, s),
                 QStringLiteral("PT Karya Sentosa"));
    }

    // One leading Kota, Kab or Kabupaten is removed, in any letter case, and the rest keeps its
    // own: "gresik" stays small. The word must end at a space or a dot, so "Kab.Jombang" is cut
    // while "Kotabaru" stays whole. It is done once only, because the city Kota Batu may carry the
    // word in its name. A blank city falls back to the one set at build time.
    void kota_data()
    {
        QTest::addColumn<QString>("kota");
        QTest::addColumn<QString>("hasil");
        QTest::newRow("kota") << "Kota Sidoarjo"
                              << "Sidoarjo";
        QTest::newRow("kab.") << "Kab. Malang"
                              << "Malang";
        QTest::newRow("kabupaten kecil") << "kabupaten gresik"
                                         << "gresik";
        QTest::newRow("kab tanpa titik") << " KAB  Pasuruan "
                                         << "Pasuruan";
        QTest::newRow("kab. rapat") << "Kab.Jombang"
                                    << "Jombang";
        QTest::newRow("hanya sekali") << "Kota Kota Batu"
                                      << "Kota Batu";
        QTest::newRow("kata lain tetap") << "Kotabaru"
                                         << "Kotabaru";
        QTest::newRow("tanpa kota") << "" << QString::fromUtf8(bangun::kotaRekap);
        QTest::newRow("hanya spasi") << "  " << QString::fromUtf8(bangun::kotaRekap);
    }
    void kota()
    {
        QFETCH(QString, kota);
        QFETCH(QString, hasil);
        Proyek p;
        p.kota = kota;
        QCOMPARE(kotaRekap(p), hasil);
        // The two fallback rows compare with this same constant, so they would also pass if it
        // were empty. This line makes sure a recap has a city to print.
        QVERIFY(!QString::fromUtf8(bangun::kotaRekap).isEmpty());
    }
};

// Nothing here draws, so a core application without a display is enough. It still provides the
// event loop that the asynchronous reads need.
QTEST_GUILESS_MAIN(RekapHarianLayananTest)
#include "rekap_harian_test.moc"
