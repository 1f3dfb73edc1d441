/*
 * Feeds small JSON texts through progres() into ProgresUnit and checks what the unit derives from
 * them: status, days since the last update, validity, merged work items, foreman, work order, tags
 * and search text. A separate table checks bandingAngkaTeks, which compares digit strings by
 * value. The tests share no state: each builds its own unit, so their order does not matter. Dates
 * that must lie near today come from hari(), because hariSejakUpdate() takes no reference date.
 */
#include <QObject>
#include <QTest>

#include "json_uji.h"
#include "models/teknik.h"

using namespace lotwise;

namespace {

ProgresUnit progres(const char *teks)
{
    // The texts in this file quote JSON with single quotes, which uji::j accepts, so no escapes
    // are needed.
    return ProgresUnit(Baris::dari(uji::objek(uji::j(teks))));
}

// Counts back from the current day, so a negative argument gives a future date: hari(-2) is the
// day after tomorrow.
QString hari(int mundur)
{
    return QDate::currentDate().addDays(-mundur).toString(Qt::ISODate);
}

} // namespace

// Lets the enum travel through the data table as a QVariant; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(lotwise::StatusBangun)

class TeknikTest : public QObject {
    Q_OBJECT

private slots:
    // The borders of the three states: 100 and above is selesai, anything above 0 but below 100 is
    // proses, 0 and below is belum.
    void status_data()
    {
        QTest::addColumn<QString>("real");
        QTest::addColumn<StatusBangun>("status");
        QTest::addColumn<double>("angka");
        QTest::newRow("100") << "100" << StatusBangun::selesai << 100.0;
        QTest::newRow("120") << "120" << StatusBangun::selesai << 120.0;
        QTest::newRow("0.5") << "0.5" << StatusBangun::proses << 0.5;
        QTest::newRow("0") << "0" << StatusBangun::belum << 0.0;
        // Empty or unreadable text counts as 0 rather than as an error.
        QTest::newRow("kosong") << "" << StatusBangun::belum << 0.0;
        QTest::newRow("abc") << "abc" << StatusBangun::belum << 0.0;
        // The number is not clamped: -5 is belum, yet progres() still returns -5, just as 120
        // stays 120 above.
        QTest::newRow("negatif") << "-5" << StatusBangun::belum << -5.0;
    }
    void status()
    {
        QFETCH(QString, real);
        QFETCH(StatusBangun, status);
        QFETCH(double, angka);
        const QByteArray teks = "{'prop_id':'1','sprop_blok':'A1','prog_real':'" + real.toUtf8() + "'}";
        const ProgresUnit p = progres(teks.constData());
        QCOMPARE(p.status(), status);
        QCOMPARE(p.progres(), angka);
    }

    void tanggalDanHari()
    {
        // A date this old counts as no date at all, so the days since the update are absent too
        // instead of a huge number.
        QCOMPARE(progres("{'prog_tgl':'1989-12-31'}").tanggal(), std::nullopt);
        QCOMPARE(progres("{'prog_tgl':'1989-12-31'}").hariSejakUpdate(), std::nullopt);
        QCOMPARE(progres("{'prog_tgl':'0000-00-00 00:00:00'}").tanggal(), std::nullopt);
        QCOMPARE(progres("{}").hariSejakUpdate(), std::nullopt);
        // Only calendar days count. The last second of today is 0 days ago and the first second of
        // yesterday is 1, even if nearly 48 hours have passed since.
        const QByteArray hariIni = "{'prog_tgl':'" + hari(0).toUtf8() + " 23:59:59'}";
        QCOMPARE(progres(hariIni.constData()).hariSejakUpdate(), std::optional<qint64>(0));
        const QByteArray kemarin = "{'prog_tgl':'" + hari(1).toUtf8() + " 00:00:01'}";
        QCOMPARE(progres(kemarin.constData()).hariSejakUpdate(), std::optional<qint64>(1));
        // A date in the future is kept and gives negative days.
        const QByteArray besok = "{'prog_tgl':'" + hari(-2).toUtf8() + "'}";
        QCOMPARE(progres(besok.constData()).hariSejakUpdate(), std::optional<qint64>(-2));
    }

    // A unit needs both an id other than 0 and a block name; an id of blanks alone is empty, and
    // an id sent as a JSON number is as good as text.
    void valid_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<bool>("valid");
        QTest::newRow("unit") << "{'prop_id':'5001','sprop_blok':'A-01'}" << true;
        QTest::newRow("id 0") << "{'prop_id':'0','sprop_blok':'A-01'}" << false;
        QTest::newRow("id kosong") << "{'prop_id':' ','sprop_blok':'A-01'}" << false;
        QTest::newRow("tanpa blok") << "{'prop_id':'5001','sprop_blok':''}" << false;
        QTest::newRow("id angka") << "{'prop_id':5001,'sprop_blok':'B'}" << true;
    }
    void valid()
    {
        QFETCH(QString, teks);
        QFETCH(bool, valid);
        QCOMPARE(progres(teks.toUtf8().constData()).valid(), valid);
    }

    // Three entries of one work: the latest date speaks, the count is kept; the ids sorted by
    // their number; names, foremen and work orders as read.
    void pekerjaan()
    {
        // Ids are trimmed before merging, so "7" and " 7 " are one work. The latest of its entries
        // stands second of three, which shows that the date decides and not the position. The last
        // two elements are not objects and are dropped.
        const ProgresUnit p =
            progres("{'prop_id':'1','sprop_blok':'A1','items':["
                    "{'prop_krj_id':'7','prop_krj_nm':'-','prop_krj_bbt':'20','prog2_persen':'10','prog2_real':'2',"
                    "'prog2_tgl':'2024-05-01','sup_nm':'CV Lama','po_no':'SPK-01'},"
                    "{'prop_krj_id':' 7 ','prop_krj_nm':'Atap','prog2_persen':'80','prog2_real':'16',"
                    "'prog2_tgl':'2024-06-01','sup_nm':'  PT  Maju   Jaya ','po_no':'SPK-02'},"
                    "{'prop_krj_id':'7','prop_krj_nm':'-','prog2_persen':'50','prog2_real':'10',"
                    "'prog2_tgl':'2024-05-20','sup_nm':'CV Tengah','po_no':'SPK-03'},"
                    "{'prop_krj_id':'10','prop_krj_nm':'-','prog2_tgl':'2024-01-01','sup_nm':'-','po_no':''},"
                    "{'prop_krj_id':'x','prop_krj_nm':'Lain','prog2_tgl':'','sup_nm':'Pak Darto','po_no':'-'},"
                    "{'prop_krj_id':'9','prop_krj_nm':'Pondasi','prog2_tgl':'2023-12-01','po_no':'SPK-09'},"
                    "'bukan objek',[1]]}");
        const QList<PekerjaanUnit> &k = p.pekerjaan();
        QStringList id;
        for (const PekerjaanUnit &x : k)
            id.append(x.id);
        // "x" has no number and sorts as 0, ahead of 7; plain text order would put 10 before 7.
        QCOMPARE(id, QStringList({"x", "7", "9", "10"}));
        const PekerjaanUnit &atap = k.at(1);
        QCOMPARE(atap.nama, QStringLiteral("Atap"));
        QCOMPARE(atap.jumlahUpdate, 3);
        QCOMPARE(atap.progres, 80.0);
        QCOMPARE(atap.nilai, 16.0);
        QCOMPARE(atap.bobot, 0.0); // the latest entry carries no weight
        QCOMPARE(atap.tanggal, std::optional<QDate>(QDate(2024, 6, 1)));
        // Runs of blanks inside the name shrink to one, besides the trimming at both ends.
        QCOMPARE(atap.mandor, QStringLiteral("PT Maju Jaya"));
        QCOMPARE(atap.spk, QStringLiteral("SPK-02"));
        // A name of "-" means none, so a name is made from the id.
        QCOMPARE(k.at(3).nama, QStringLiteral("Pekerjaan 10"));
        QCOMPARE(k.at(3).mandor, QString());
        QCOMPARE(k.at(0).spk, QString());
        QCOMPARE(k.at(0).tanggal, std::nullopt);
        // The foreman of the latest dated work that has one; the last work order in order.
        QCOMPARE(p.mandor(), QStringLiteral("PT Maju Jaya"));
        // Work 10 is last but has an empty number, so work 9 before it supplies SPK-09, although
        // its date is older than that of SPK-02.
        QCOMPARE(p.spk(), QStringLiteral("SPK-09"));
    }

    void tanpaPekerjaan()
    {
        // Items that are not an array give an empty list, not a failure.
        const ProgresUnit p = progres("{'prop_id':'1','sprop_blok':'A1','items':'rusak'}");
        QVERIFY(p.pekerjaan().isEmpty());
        QCOMPARE(p.mandor(), QString());
        QCOMPARE(p.spk(), QString());
        // A foreman only on an undated work does not count.
        const ProgresUnit q = progres("{'items':[{'prop_krj_id':'1','sup_nm':'CV A','prog2_tgl':'1980-01-01'},"
                                      "{'prop_krj_id':'2','po_no':''},{'prop_krj_id':'3','po_no':'SPK-01'},"
                                      "{'prop_krj_id':'4','po_no':''}]}");
        // The only foreman belongs to a work dated 1980, which is too old to count as dated.
        QCOMPARE(q.mandor(), QString());
        QCOMPARE(q.spk(), QStringLiteral("SPK-01"));
    }

    // Long digit runs order by their value, never overflowing into another order.
    void urutanId_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("tanda");
        QTest::newRow("9 < 10") << "9"
                                << "10" << -1;
        QTest::newRow("12 < 101") << "12"
                                  << "101" << -1;
        QTest::newRow("nol di depan") << "007"
                                      << "7" << 0;
        QTest::newRow("bukan angka = 0") << "x"
                                         << "0" << 0;
        QTest::newRow("bukan angka < 1") << "x"
                                         << "1" << -1;
        // Both values exceed 64 bits; the second is larger although its first digit is smaller.
        QTest::newRow("25 digit") << "9999999999999999999999999"
                                  << "10000000000000000000000000" << -1;
        // Differs in the last digit alone, which a double could not hold.
        QTest::newRow("25 digit sama panjang") << "1234567890123456789012346"
                                               << "1234567890123456789012345" << 1;
    }
    void urutanId()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, tanda);
        const int r = bandingAngkaTeks(a, b);
        QCOMPARE((r > 0) - (r < 0), tanda);
        // Swapping the arguments must flip the sign, or sorting with this comparison would be
        // undefined.
        QCOMPARE((bandingAngkaTeks(b, a) > 0) - (bandingAngkaTeks(b, a) < 0), -tanda);
    }

    // Tags: "-" skipped, colours read as six hexadecimal digits only (a short "#fff" or an
    // overlong text gives none, never another colour).
    void tags()
    {
        const ProgresUnit p =
            progres("{'sprop_blok':'A1','sprop_cluster':'Melati','sprop_type':'T36','tags_list':["
                    "{'tag_title':'Promo','tag_color':'#E53935'},{'tag_title':'-','tag_color':'#000000'},"
                    "{'tag_title':'Siap','tag_color':'#fff'},"
                    "{'tag_title':'Panjang','tag_color':'#FFFFFFFFFFFFFFFFFFFFFF'},"
                    "{'tag_title':' KWH ','tag_color':'zzzzzz'},'x'],"
                    "'items':[{'prop_krj_id':'1','sup_nm':'CV A','prog2_tgl':'2024-01-01',"
                    "'po_no':'SPK-7'}]}");
        const QList<TagUnit> &t = p.tags();
        // Six elements go in; the "-" tag and the bare string drop out.
        QCOMPARE(t.size(), 4);
        QCOMPARE(t.at(0), (TagUnit{QStringLiteral("Promo"), QColor(0xE53935)}));
        QCOMPARE(t.at(1), (TagUnit{QStringLiteral("Siap"), std::nullopt}));
        QCOMPARE(t.at(2).warna, std::nullopt);
        QCOMPARE(t.at(3).judul, QStringLiteral("KWH"));
        // Lower-cased, in the order block, cluster, type, foreman, work order, tags; a skipped tag
        // leaves no trace.
        QCOMPARE(p.teksCari(), QStringLiteral("a1 melati t36 cv a spk-7 promo siap panjang kwh"));
    }
};

QTEST_GUILESS_MAIN(TeknikTest)
#include "teknik_test.moc"
