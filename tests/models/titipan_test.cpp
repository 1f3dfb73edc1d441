/*
 * Checks how titipan rows are read from JSON, how their amounts add up, and which form bodies and
 * texts are built from them. Short JSON literals and stored data files both become a Baris before
 * the model types see them. Qt Test runs a slot once per row of the table that its _data twin
 * fills. The time zone is shared by the whole process, so it is fixed before the first test and
 * set again after each one.
 */
#include "models/titipan.h"
#include "models/titipan_qmt.h"

#include "build_config.h"
#include "fixture_uji.h"
#include "json_uji.h"
#include "utils/json.h"

#include <QFile>
#include <QLocale>
#include <QTest>

#include <ctime>
#include <limits>

using namespace lotwise;
using lotwise::uji::bacaData;
using lotwise::uji::bacaFixture;
using lotwise::uji::bandingkan;
using lotwise::uji::j;
using lotwise::uji::objek;

namespace {

// Parses a stored file and moves the resulting object into a Baris. Content that is not a JSON
// object ends the whole run through qFatal instead of failing a single test.
Baris barisData(const QString &nama)
{
    const QByteArray b = bacaData(nama);
    std::optional<boost::json::object> o = json::uraiObjek(json::sv(b));
    if (!o)
        qFatal("fixture %s is no object", qPrintable(nama));
    return Baris::dari(std::move(*o));
}

// Callers may pass constData() of a temporary QByteArray, since the temporary lives until the full
// expression ends; the pointer must not be stored for later.
Baris baris(const char *teks)
{
    return Baris::dari(objek(j(teks)));
}

// Setting the variable is not enough: tzset() makes the C library read TZ again. The POSIX sign is
// the reverse of the usual one, because the offset is what must be added to local time to reach
// UTC, so "<+07>-7" means UTC+7.
void aturZona(const QByteArray &tz)
{
    qputenv("TZ", tz);
    tzset();
}

// Keeps the order of the list, so comparing the ids checks both which terms were picked and how
// they are sorted.
QStringList idDari(const QList<TerminTitipan> &t)
{
    QStringList id;
    for (const TerminTitipan &x : t)
        id << x.id();
    return id;
}

} // namespace

class TitipanTest : public QObject {
    Q_OBJECT

    QByteArray _tzAwal;

private slots:
    // Remembers the zone of the environment before replacing it, so that cleanupTestCase() can put
    // it back. With a fixed UTC+7, expected texts such as GMT+0700 do not depend on the machine.
    void initTestCase()
    {
        _tzAwal = qgetenv("TZ");
        aturZona("<+07>-7");
    }
    void cleanupTestCase() { aturZona(_tzAwal); }
    // Qt Test calls this after each data row too, including a failed one, so a zone set by
    // tanggalJs() cannot leak into the next case.
    void cleanup() { aturZona("<+07>-7"); }

    // Rows are grouped by trimmed id, and groups stand in the order in which their id first
    // appeared. '7' and ' 7 ' meet in one group with 100 + 25 = 125 and keep the number of the
    // first row, 'A'. A missing id and a null id both count as the empty id, so the last two rows
    // share the third group.
    void gabung()
    {
        const QList<PembayaranTitipan> p = PembayaranTitipan::gabung(
            {baris("{'prop_ttp_id':'7','prop_ttp_no':'A','total_pembayaran':'100'}"),
             baris("{'prop_ttp_id':'9','total_pembayaran':50}"),
             baris("{'prop_ttp_id':' 7 ','prop_ttp_no':'B','total_pembayaran':'25'}"), baris("{'total_pembayaran':1}"),
             baris("{'prop_ttp_id':null,'total_pembayaran':'x'}")});
        QCOMPARE(p.size(), 3);
        QCOMPARE(p[0].id(), QStringLiteral("7"));
        QCOMPARE(p[0].nomor(), QStringLiteral("A"));
        QCOMPARE(p[0].total, qint64(125));
        QCOMPARE(p[0].jumlahBaris, 2);
        QCOMPARE(p[1].id(), QStringLiteral("9"));
        QCOMPARE(p[1].total, qint64(50));
        QCOMPARE(p[1].jumlahBaris, 1);
        QCOMPARE(p[2].id(), QString());
        QCOMPARE(p[2].jumlahBaris, 2);

        // Sums of amounts from outside stop at the end of qint64.
        const QList<PembayaranTitipan> besar =
            PembayaranTitipan::gabung({baris("{'prop_ttp_id':'1','total_pembayaran':'9223372036854775807'}"),
                                       baris("{'prop_ttp_id':'1','total_pembayaran':'9223372036854775807'}")});
        QCOMPARE(besar[0].total, std::numeric_limits<qint64>::max());
    }

    // Folds the groups into one payment: 10 + (20 + 5) + 1 = 36, and the row counts 1 + 2 + 1 = 4
    // are added rather than the groups counted. An empty list gives a payment with no rows.
    void pelunasan()
    {
        const QList<PembayaranTitipan> p = PembayaranTitipan::gabung(
            {baris(
                 "{'prop_ttp_id':'1','prop_ttp_no':'A','prop_ttp_tgl':'2024-03-03 08:00:00','total_pembayaran':'10'}"),
             baris("{'prop_ttp_id':'2','prop_ttp_no':'B','prop_ttp_tgl':'2024-03-01','total_pembayaran':'20'}"),
             baris("{'prop_ttp_id':'2','total_pembayaran':'5'}"),
             baris("{'prop_ttp_id':'3','prop_ttp_no':'C','total_pembayaran':'1'}")});
        const PembayaranTitipan l = PembayaranTitipan::pelunasan(p);
        QCOMPARE(l.nomor(), QStringLiteral("A"));
        QCOMPARE(l.total, qint64(36));
        QCOMPARE(l.jumlahBaris, 4);
        QCOMPARE(PembayaranTitipan::pelunasan({}).jumlahBaris, 0);
    }

    // The columns hold pieces of JSON, quotes included. An empty QString leaves the key out, while
    // "''" keeps the key with an empty text. A contract is active when new_arkon_id is missing,
    // empty or 0 and arkon_status is 0, given as text or as a number; a missing status makes it
    // inactive.
    void kontrakAktif_data()
    {
        QTest::addColumn<QString>("baru");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("aktif");
        QTest::newRow("pindah") << "'125'"
                                << "'0'" << false;
        QTest::newRow("kosong") << "''"
                                << "'0'" << true;
        QTest::newRow("nol") << "'0'"
                             << "'0'" << true;
        QTest::newRow("tanpa kunci") << QString() << "0" << true;
        QTest::newRow("batal") << "'0'"
                               << "'1'" << false;
        QTest::newRow("tanpa status") << "'0'" << QString() << false;
    }
    void kontrakAktif()
    {
        QFETCH(QString, baru);
        QFETCH(QString, status);
        QFETCH(bool, aktif);
        QStringList isi;
        if (!baru.isEmpty())
            isi << QStringLiteral("'new_arkon_id':") + baru;
        if (!status.isEmpty())
            isi << QStringLiteral("'arkon_status':") + status;
        const QByteArray teks = (u'{' + isi.join(u',') + u'}').toUtf8();
        QCOMPARE(KontrakTitipan(baris(teks.constData())).aktif(), aktif);
    }

    // A given nom_saldo_titipan wins over the difference: the first row gives 0, not 500 - 100 =
    // 400. It is rounded, so 120.6 becomes 121. When it is null or absent the balance is amount
    // less payment, with a missing payment taken as 0, and it may go negative as in 500 - 700 =
    // -200.
    void termin_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<qint64>("saldo");
        QTest::newRow("saldo nol") << "{'arkond5_ttp_nom':'500','total_pembayaran':'100','nom_saldo_titipan':'0'}"
                                   << qint64(0);
        QTest::newRow("saldo sendiri") << "{'arkond5_ttp_nom':'500','nom_saldo_titipan':'120.6'}" << qint64(121);
        QTest::newRow("selisih") << "{'arkond5_ttp_nom':'500','total_pembayaran':'100'}" << qint64(400);
        QTest::newRow("lebih bayar") << "{'arkond5_ttp_nom':'500','total_pembayaran':'700'}" << qint64(-200);
        QTest::newRow("saldo null") << "{'arkond5_ttp_nom':'500','nom_saldo_titipan':null}" << qint64(500);
        // A number too long for qint64 is read as 0, whereas a subtraction that leaves the range
        // stops at its end: -9223372036854775807 - 10 gives the minimum of qint64.
        QTest::newRow("25 digit") << "{'arkond5_ttp_nom':'1234567890123456789012345'}" << qint64(0);
        QTest::newRow("selisih ujung") << "{'arkond5_ttp_nom':'-9223372036854775807','total_pembayaran':'10'}"
                                       << std::numeric_limits<qint64>::min();
    }
    void termin()
    {
        QFETCH(QString, row);
        QFETCH(qint64, saldo);
        QCOMPARE(TerminTitipan(baris(row.toUtf8().constData())).saldo(), saldo);
    }

    // Reads a stored contract with five terms. The remainder is not total less paid, which would
    // be 19,000,000 - 11,000,000 = 8,000,000; it adds up the balances still owed, giving
    // 5,500,000, and belumLunas() lists the terms behind it.
    void detail()
    {
        const DetailTitipan d(barisData(QStringLiteral("titipan_detail.json")));
        QCOMPARE(d.termin.size(), 5);
        QCOMPARE(d.termin[0].jenis(), QStringLiteral("Biaya AJB dan BPHTB"));
        QCOMPARE(d.termin[1].termin(), qint64(2));
        QCOMPARE(d.total(), qint64(19'000'000));
        QCOMPARE(d.terbayar(), qint64(11'000'000));
        // The overpaid term (−500.000) and the waived one (saldo 0) owe nothing.
        QCOMPARE(d.sisa(), qint64(5'500'000));
        QCOMPARE(idDari(d.belumLunas()), QStringList({"81002502", "81002503"}));
        QVERIFY(!d.termin[2].jatuhTempo());

        // A null list and a missing list both mean no terms. Other wrong types are an error, as
        // bacaanRusak() checks.
        QVERIFY(DetailTitipan(baris("{'detail_titipan':null}")).termin.isEmpty());
        QVERIFY(DetailTitipan(baris("{}")).termin.isEmpty());
    }

    // A text or an object in place of the list must throw rather than pass for an empty list,
    // which would look like a contract without terms.
    void bacaanRusak_data()
    {
        QTest::addColumn<QString>("jawaban");
        QTest::newRow("detail_titipan teks") << "{'detail_titipan':'x'}";
        QTest::newRow("detail_titipan objek") << "{'detail_titipan':{'arkond5_id':'1'}}";
    }
    void bacaanRusak()
    {
        QFETCH(QString, jawaban);
        QVERIFY_THROWS_EXCEPTION(DataTidakValid, DetailTitipan(baris(jawaban.toUtf8().constData())));
    }

    // An edit is allowed when there is at least one detail object and no refusal. An element that
    // is not an object, such as 5, does not count as detail.
    void edit_data()
    {
        QTest::addColumn<QString>("jawaban");
        QTest::addColumn<QString>("alasan"); // "-" for an edit that is allowed; "!" for a failure
        QTest::newRow("boleh") << "{'pembayaran_titipan':{'detail':[{'arkond5_id':'1'}]}}"
                               << "-";
        QTest::newRow("tanpa rincian") << "{'pembayaran_titipan':{'detail':[5]}}"
                                       << "Rincian termin pembayaran ini tidak ditemukan.";
        QTest::newRow("tanpa detail") << "{'pembayaran_titipan':{}}"
                                      << "Rincian termin pembayaran ini tidak ditemukan.";
        // The refusal is reported ahead of the missing detail, and its message is trimmed.
        QTest::newRow("ditolak tanpa rincian")
            << "{'pembayaran_titipan':{},'editable':{'allow_edit':false,'err_msg':' Sudah diposting '}}"
            << "Sudah diposting";
        QTest::newRow("ditolak tanpa pesan") << "{'pembayaran_titipan':{'detail':[{}]},'editable':{'allow_edit':false}}"
                                             << "Kavera tidak mengizinkan pembayaran ini diubah.";
        // Just the boolean false refuses: the text 'false' leaves the edit allowed, as does a
        // missing editable object.
        QTest::newRow("allow_edit teks") << "{'pembayaran_titipan':{'detail':[{}]},'editable':{'allow_edit':'false'}}"
                                         << "-";
        // A container of the wrong type throws, while an empty object is valid and simply has no
        // detail.
        QTest::newRow("bukan peta") << "{'pembayaran_titipan':[1]}"
                                    << "!";
        QTest::newRow("detail bukan daftar") << "{'pembayaran_titipan':{'detail':{'a':1}}}"
                                             << "!";
    }
    void edit()
    {
        QFETCH(QString, jawaban);
        QFETCH(QString, alasan);
        const Baris b = baris(jawaban.toUtf8().constData());
        // These rows must throw in dariJson(), so there is no reason to compare and the test ends
        // here.
        if (alasan == u"!") {
            QVERIFY_THROWS_EXCEPTION(DataTidakValid, EditTitipan::dariJson(b));
            return;
        }
        const std::optional<QString> a = EditTitipan::dariJson(b).alasanTidakBisa();
        // No reason at all becomes "-", the mark for an allowed edit, so one comparison covers
        // both outcomes.
        QCOMPARE(a.value_or(QStringLiteral("-")), alasan);
    }

    // Covers whole-hour, half-hour and 45-minute offsets on both sides of UTC. In the TZ text the
    // sign is turned round, so "<-0330>3:30" must print GMT-0330.
    void tanggalJs_data()
    {
        QTest::addColumn<QByteArray>("zona");
        QTest::addColumn<QDateTime>("waktu");
        QTest::addColumn<QString>("harap");
        const QDateTime tengahMalam(QDate(2024, 3, 5), QTime(0, 0));
        QTest::newRow("utc+7") << QByteArray("<+07>-7") << tengahMalam << "Tue Mar 05 2024 00:00:00 GMT+0700";
        QTest::newRow("utc-03:30") << QByteArray("<-0330>3:30") << tengahMalam << "Tue Mar 05 2024 00:00:00 GMT-0330";
        QTest::newRow("utc+05:45") << QByteArray("<+0545>-5:45") << tengahMalam << "Tue Mar 05 2024 00:00:00 GMT+0545";
        QTest::newRow("utc") << QByteArray("UTC0") << QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58))
                             << "Sun Dec 31 2023 23:59:58 GMT+0000";
        // The same zone text gives two offsets: the rule puts summer time between the last Sundays
        // of March and October, so January prints +0100 and July +0200. The offset must therefore
        // come from the date being printed, not from the current day.
        QTest::newRow("musim dingin") << QByteArray("CET-1CEST,M3.5.0,M10.5.0/3")
                                      << QDateTime(QDate(2024, 1, 15), QTime(9, 5, 7))
                                      << "Mon Jan 15 2024 09:05:07 GMT+0100";
        QTest::newRow("musim panas") << QByteArray("CET-1CEST,M3.5.0,M10.5.0/3")
                                     << QDateTime(QDate(2024, 7, 15), QTime(9, 5, 7))
                                     << "Mon Jul 15 2024 09:05:07 GMT+0200";
        // The day is padded to two digits, but a year below 1000 is expected without a leading
        // zero.
        QTest::newRow("tahun kecil") << QByteArray("UTC0") << QDateTime(QDate(999, 9, 9), QTime(1, 2, 3))
                                     << "Mon Sep 09 999 01:02:03 GMT+0000";
    }
    void tanggalJs()
    {
        QFETCH(QByteArray, zona);
        QFETCH(QDateTime, waktu);
        QFETCH(QString, harap);
        aturZona(zona);
        // Made again under the zone: a local time is read in the zone that holds when it is used.
        const QDateTime lokal(waktu.date(), waktu.time());
        QCOMPARE(lotwise::tanggalJs(lokal), harap);
        // The same moment handed over in UTC must give the same text, so the function has to
        // convert to local time before printing.
        QCOMPARE(lotwise::tanggalJs(lokal.toUTC()), harap);
    }

    // The day and month names stay English whatever the system language.
    void tanggalJsLokalIndonesia()
    {
        const QLocale awal;
        QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        const QString teks = lotwise::tanggalJs(QDateTime(QDate(2024, 8, 5), QTime(7, 8, 9)));
        // Restored before the comparison, because a failing QCOMPARE returns from the function at
        // once and would leave the Indonesian default to the tests that follow.
        QLocale::setDefault(awal);
        QCOMPARE(teks, QStringLiteral("Mon Aug 05 2024 07:08:09 GMT+0700"));
        // An invalid date gives an empty text instead of a broken one.
        QCOMPARE(lotwise::tanggalJs(QDateTime()), QString());
    }

    // Here the months are Indonesian ("Agu"), unlike the English ones of tanggalJs(). The
    // separators stay in place when the data is empty, which is why the text of an empty detail
    // begins with "PENERIMAAN TITIPAN , *".
    void keterangan()
    {
        const DetailTitipan d(barisData(QStringLiteral("titipan_detail.json")));
        QCOMPARE(keteranganTitipan(d, {d.termin[0], d.termin[1], d.termin[2]}),
                 QStringLiteral("PENERIMAAN TITIPAN 05 Mar 2024, 05 Agu 2024, KTR/GAR/0002*GAR*Griya Asri Residence "
                                "ANGGREK - Tipe 36/72 - A-04 a/n Irfan Maulana"));
        QVERIFY(keteranganTitipan(DetailTitipan(), {}).startsWith(QStringLiteral("PENERIMAAN TITIPAN , *")));
    }

    void bodyBaru()
    {
        const DetailTitipan d(barisData(QStringLiteral("titipan_detail.json")));
        const QString ket = keteranganTitipan(d, {d.termin[1]});
        // Besides two ordinary amounts the map holds a zero, a negative amount and the id "999";
        // the stored body settles what becomes of them.
        const AlokasiTitipan alokasi{
            {"81002501", 0}, {"81002502", 3'000'000}, {"81002503", 1'500'000}, {"81002504", -5}, {"999", 100}};
        const FormBody f =
            bodyPembayaranTitipan(alokasi, d, QStringLiteral("GR-1"), ket, QStringLiteral(" 00043/KWT-GAR "),
                                  QStringLiteral("3"), QStringLiteral("BM/TTP/GAR/2403/0007"), QStringLiteral("2"),
                                  QStringLiteral("4681203357"), QDateTime(QDate(2024, 3, 9), QTime(14, 30, 5)));
        bandingkan(f, bacaFixture(QStringLiteral("titipan_baru.txt")));

        // Without a receipt number the field is left out altogether.
        const FormBody tanpa = bodyPembayaranTitipan(alokasi, d, QString(), ket, QStringLiteral("  "), QString(),
                                                     QString(), QString(), QString(), QDateTime::currentDateTime());
        QVERIFY(!tanpa.contains(QStringLiteral("kui_no")));
        QCOMPARE(tanpa.fields()[10].first, QStringLiteral("metode_byr_id"));
        QCOMPARE(tanpa.size(), 13);
    }

    void bodyUbah()
    {
        const EditTitipan e = EditTitipan::dariJson(barisData(QStringLiteral("titipan_edit.json")));
        QCOMPARE(e.detail.size(), 2);
        bandingkan(bodyUpdateTitipan(e, QStringLiteral("GR-2"), QStringLiteral("catatan baru"), QStringLiteral("   "),
                                     QDate(2024, 3, 10)),
                   bacaFixture(QStringLiteral("titipan_update.txt")));
    }

    // Typed amounts: digits only, and an overlong one is refused instead of read.
    void nominal_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<qint64>("harap"); // -1: refused
        QTest::newRow("titik ribuan") << "7.500.000" << qint64(7'500'000);
        QTest::newRow("kosong") << "" << qint64(0);
        QTest::newRow("15 digit") << "999999999999999" << qint64(999'999'999'999'999);
        QTest::newRow("nol di depan") << "0000000000000000001" << qint64(1);
        QTest::newRow("16 digit") << "1000000000000000" << qint64(-1);
        QTest::newRow("25 digit") << "1234567890123456789012345" << qint64(-1);
    }
    void nominal()
    {
        QFETCH(QString, teks);
        QFETCH(qint64, harap);
        // -1 can stand for a refusal because a text read by its digits alone never gives a
        // negative amount.
        QCOMPARE(nominalTitipan(teks).value_or(-1), harap);
    }

    // Sums of several large amounts are refused, never wrapped.
    void jumlahBesar()
    {
        const qint64 maks = std::numeric_limits<qint64>::max();
        // Negative amounts are skipped, not subtracted: 5 + 7 = 12, where a plain sum would be 9.
        QCOMPARE(totalAlokasi({{"a", 5}, {"b", -3}, {"c", 7}}), std::optional<qint64>(12));
        QVERIFY(!totalAlokasi({{"a", maks}, {"b", 1}}));

        const DetailTitipan d(barisData(QStringLiteral("titipan_detail.json")));
        const auto body = [&d](const AlokasiTitipan &a) {
            return bodyPembayaranTitipan(a, d, QString(), QString(), QString(), QString(), QString(), QString(),
                                         QString(), QDateTime::currentDateTime());
        };
        // The 15-digit limit holds for the single amount, not for the sum: one amount of 16 digits
        // throws, yet two of 15 digits pass although together they reach 1,999,999,999,999,998.
        // The body keeps its 13 fields with one term or several.
        QVERIFY_THROWS_EXCEPTION(DataTidakValid, body({{"81002502", 1'000'000'000'000'000}}));
        QVERIFY_THROWS_EXCEPTION(DataTidakValid, body({{"81002502", maks}, {"81002503", maks}}));
        QCOMPARE(body({{"81002502", 999'999'999'999'999}, {"81002503", 999'999'999'999'999}}).size(), 13);
    }

    // A project matches when its trimmed code starts with KWL in either case, or when its name
    // contains the configured word in either case. The prefix must stand at the start, so "XKWL"
    // fails.
    void proyekKwl_data()
    {
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<bool>("harap");
        // Taken from the build configuration and lowered below, so the row follows the configured
        // word and also shows that case does not matter.
        const QString kata = QString::fromUtf8(bangun::kwlKata);
        QTest::newRow("kwl-2 nama lain") << "kwl-2"
                                         << "Griya Asri" << true;
        QTest::newRow("kwl tanpa nama") << " KWL"
                                        << "" << true;
        QTest::newRow("kata nama") << "GAR" << (QStringLiteral("Perumahan ") + kata.toLower() + QStringLiteral(" 2"))
                                   << true;
        QTest::newRow("lain") << "GAR"
                              << "Griya Asri" << false;
        QTest::newRow("kosong") << ""
                                << "" << false;
        QTest::newRow("kwl di tengah") << "XKWL"
                                       << "" << false;
    }
    void proyekKwl()
    {
        QFETCH(QString, kode);
        QFETCH(QString, nama);
        QFETCH(bool, harap);
        QCOMPARE(titipan_qmt::proyekKwl(kode, nama), harap);
    }

    // A block needs both letters and a number. Case, a leading zero and the separator (dash, space
    // or none) make no difference. Each letter group has its own numbers with the upper end
    // included: BB 10 and DA 16 match, BB 11 and DA 17 do not.
    void blokQmt_data()
    {
        QTest::addColumn<QString>("blok");
        QTest::addColumn<bool>("harap");
        QTest::newRow("07 tanpa huruf") << "07" << false;
        QTest::newRow("BB tanpa angka") << "BB" << false;
        QTest::newRow("bb-07") << "bb-07" << true;
        QTest::newRow("BB 10") << "BB 10" << true;
        QTest::newRow("BB 11 di luar") << "BB 11" << false;
        QTest::newRow("DA 16") << "DA16" << true;
        QTest::newRow("DA 17 di luar") << "DA 17" << false;
        QTest::newRow("FA 2 di antara") << "FA-2" << false;
        QTest::newRow("huruf lain") << "ZZ 1" << false;
    }
    void blokQmt()
    {
        QFETCH(QString, blok);
        QFETCH(bool, harap);
        QCOMPARE(titipan_qmt::blokTitipanQmt(blok), harap);
        // A memo cost must exist for exactly the blocks that blokTitipanQmt() accepts, so a change
        // to one range has to be made in both functions.
        QCOMPARE(titipan_qmt::biayaRowMemo(blok).has_value(), harap);
    }
};

// Runs without a GUI application. The class with Q_OBJECT is declared in this source file, so its
// moc file has to be included after it.
QTEST_GUILESS_MAIN(TitipanTest)
#include "titipan_test.moc"
