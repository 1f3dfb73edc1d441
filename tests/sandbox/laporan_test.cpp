// The sandbox's reports: the unit monitoring rows (the whole project and one cluster exactly, the
// odd rows Kavera sends, a re-sold unit with its earlier buyer's steps, the large project), the
// sales history by month against the transactions behind each figure, the cancellations' units,
// the home data's seed, and the hooks that refuse one cluster's read and hold the report reads.
#include <QDate>
#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QTest>
#include <QUrl>

#include <algorithm>

#include <boost/json.hpp>

#include <map>
#include <set>

#include "jawaban_sandbox_uji.h"
#include "lingkungan_sandbox.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "services/laporan_unit.h"
#include "uji.h"

using namespace lotwise;
using uji::cari;
using uji::daftar;
using uji::objek;
using uji::ok;
using uji::teks;

namespace bj = boost::json;

namespace {

const QString kMonitoring = QStringLiteral("Monitoring_sasaran_akad/get_all");
const QString kRekap = QStringLiteral("History_penjualan/get_rekap");
const QString kDetail = QStringLiteral("History_penjualan/get_detail");

QByteArray isianMonitoring(const QByteArray &prj, const QByteArray &cluster)
{
    return "prj_id=" + prj + "&sprop_cluster=" + QUrl::toPercentEncoding(QString::fromUtf8(cluster)) +
           "&sprop_type=&sprop_blok=&status_um=&is_periode_transaksi=0&isHttpStatus=true";
}

QByteArray isianDetail(const QByteArray &prj, const QByteArray &jenis, const QDate &bulan)
{
    const QDate awal(bulan.year(), bulan.month(), 1);
    const QDate akhir = awal.addMonths(1).addDays(-1);
    return "prj_id=" + prj + "&group_by=bulan&keyword=" + awal.toString(u"yyyy-MM").toUtf8() +
           "&jenis_transaksi=" + jenis + "&is_periode=1&tanggal_awal=" + awal.toString(Qt::ISODate).toUtf8() +
           "&tanggal_akhir=" + akhir.toString(Qt::ISODate).toUtf8() + "&isHttpStatus=true";
}

QStringList kolom(const bj::array &a, std::string_view kunci)
{
    QStringList h;
    for (const bj::value &v : a)
        h.append(teks(v.as_object(), kunci));
    return h;
}

QDate tanggal(const QString &t)
{
    return QDate::fromString(t.left(10), Qt::ISODate);
}

} // namespace

class SandboxLaporanTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession pm, manajer;

    bj::object kirim(const UserSession &s, const QString &path, const QByteArray &isian)
    {
        return objek(kirimKavera(s, path, isian));
    }
    bj::array unit(const QByteArray &prj, const QByteArray &cluster = {})
    {
        return daftar(kirim(prj == "20" || prj == "23" ? manajer : pm, kMonitoring, isianMonitoring(prj, cluster)),
                      "list_data");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        pm = masuk(QStringLiteral("pm"));
        manajer = masuk(QStringLiteral("manajer"));
    }

    // "" is the whole project, a cluster is matched exactly; a unit listed in two clusters comes
    // with each, rows without a unit id and without a cluster come only with the whole project.
    void monitoringPerCluster()
    {
        const bj::array semua = unit("11");
        const bj::array melati = unit("11", "MELATI"), anggrek = unit("11", "ANGGREK");
        QVERIFY(!melati.empty() && !anggrek.empty());
        for (const bj::value &v : melati)
            QCOMPARE(teks(v.as_object(), "sprop_cluster"), QStringLiteral("MELATI"));
        QVERIFY(kolom(melati, "sprop_id").contains(u"5001"_qs) && kolom(anggrek, "sprop_id").contains(u"5001"_qs));
        QCOMPARE(kolom(semua, "sprop_id").count(u"5001"_qs), 2);
        QCOMPARE(kolom(semua, "sprop_id").count(QString()), 2);
        QCOMPARE(kolom(semua, "sprop_cluster").count(QString()), int(semua.size() - melati.size() - anggrek.size()));
        QVERIFY(kolom(semua, "sprop_cluster").count(QString()) >= 2);

        const bj::object kecil = kirim(pm, kMonitoring, isianMonitoring("11", "melati"));
        QVERIFY(!ok(kecil));
        QCOMPARE(teks(kecil, "message"), QStringLiteral("Data tidak ditemukan"));

        // Bukit Permata's stock cluster of 101 units; Kirana Wangsa Lestari's 10,000 in 60.
        QCOMPARE(unit("17", "KENANGA").size(), std::size_t(101));
        const bj::array besar = unit("23");
        QCOMPARE(besar.size(), std::size_t(10000));
        const QStringList cluster = kolom(besar, "sprop_cluster");
        QCOMPARE(QSet<QString>(cluster.begin(), cluster.end()).size(), 60);
        const QStringList id = kolom(besar, "sprop_id");
        QCOMPARE(QSet<QString>(id.begin(), id.end()).size(), 10000);
        QCOMPARE(unit("23", "CLUSTER 07").size(), std::size_t(cluster.count(u"CLUSTER 07"_qs)));
    }

    // The odd values of Griya Asri's rows as Kavera sends them, kept as they are.
    void monitoringGanjil_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<QString>("nilai");
        QTest::newRow("no progress") << "5005"
                                     << "progress_real"
                                     << "";
        QTest::newRow("progress abc") << "5006"
                                      << "progress_real"
                                      << "abc";
        QTest::newRow("progress 79.5") << "5007"
                                       << "progress_real"
                                       << "79.5";
        QTest::newRow("progress -3") << "5010"
                                     << "progress_real"
                                     << "-3";
        QTest::newRow("progress 120") << "5011"
                                      << "progress_real"
                                      << "120";
        QTest::newRow("progress 1e300") << "5015"
                                        << "progress_real"
                                        << "1e300";
        QTest::newRow("double blanks") << "5008"
                                       << "sprop_type"
                                       << "Tipe  45 /  90";
        QTest::newRow("komersial hook") << "5014"
                                        << "subkategori_nama"
                                        << "komersial hook";
        QTest::newRow("beyond int64 is text") << "5016"
                                              << "nom_um_total_konsumen"
                                              << "9223372036854775807";
        QTest::newRow("percent 1e308") << "5016"
                                       << "persen_bayar_um_konsumen"
                                       << "1e308";
        QTest::newRow("amount 1e308") << "5017"
                                      << "nom_um_total_konsumen"
                                      << "1e308";
        QTest::newRow("signing date zero") << "5009"
                                           << "tgl_akad"
                                           << "0000-00-00";
        QTest::newRow("signing date of 1985") << "5045"
                                              << "tgl_akad"
                                              << "1985-01-01";
        QTest::newRow("no bank") << "5001"
                                 << "bnk_kd"
                                 << "-";
        QTest::newRow("mark-up kept") << "5098"
                                      << "cus_nm"
                                      << "<b>Budi</b> & <i>Sari</i>";
    }
    void monitoringGanjil()
    {
        QFETCH(QString, id);
        QFETCH(QString, kunci);
        QFETCH(QString, nilai);
        const QByteArray prj = id == u"5045" ? "17" : "11";
        const std::optional<bj::object> r = cari(unit(prj), "sprop_id", id);
        QVERIFY(r);
        QVERIFY(r->contains(kunci.toStdString()));
        QCOMPARE(teks(*r, kunci.toStdString()), nilai);
    }

    void monitoringTagDanLegal()
    {
        const bj::array u = unit("11");
        const auto baris = [&](const char *id) { return *cari(u, "sprop_id", QString::fromLatin1(id)); };
        // Tags as a list of texts and maps with "-" and "", as one text, as "Blok Lotus".
        QCOMPARE(bj::serialize(baris("5001").at("tag_list")), R"(["A",{"tag_title":" LOT 7 "},"-",""])");
        QCOMPARE(bj::serialize(baris("5003").at("tag_list")), R"("LOT 3")");
        QCOMPARE(teks(baris("5004").at("tag_list").as_array().at(0).as_object(), "tag_title"),
                 QStringLiteral("Blok Lotus"));
        // The down-payment share only under the older key, the newer one null.
        QVERIFY(baris("5002").at("persen_bayar_um_konsumen").is_null());
        QCOMPARE(teks(baris("5002"), "persen_bayar_um"), QStringLiteral("45.5"));
        // Papers done without a number, pending with one, one name twice.
        const bj::array legal = baris("5003").at("items_legal").as_array();
        QStringList isi;
        for (const bj::value &v : legal)
            isi << teks(v.as_object(), "lt_nm") + u'|' + teks(v.as_object(), "lt_no") + u'|' +
                       teks(v.as_object(), "lt_status");
        QCOMPARE(isi, QStringList({"SERTIFIKAT||1", "IMB|REG-IMB-77|0", " imb |IMB/2024/0031|1", "AJB||0"}));
        // Every other sold unit has the project's papers and its steps named as Kavera names them.
        const bj::object a04 = baris("5004");
        QCOMPARE(teks(a04, "is_akad"), QStringLiteral("1"));
        QVERIFY(kolom(a04.at("items_legal").as_array(), "lt_nm").contains(u"SERTIFIKAT"_qs));
        QVERIFY(kolom(a04.at("items_proses_kpr").as_array(), "pkp_nm").contains(u"TERBIT SP3K"_qs));
    }

    // Taman Sentosa's C-02 was sold again: its steps include the earlier buyer's, dated before
    // the booking, one of them a BI CHECKING within seven days before the cancellation, which
    // the cancellations list names by the unit.
    void monitoringJualUlang()
    {
        const std::optional<bj::object> r = cari(unit("14", "SAKURA"), "sprop_id", QStringLiteral("5020"));
        QVERIFY(r);
        const QDate booking = tanggal(teks(*r, "book_tgl"));
        QVERIFY(booking.isValid());
        const bj::array batal =
            daftar(kirim(pm, QStringLiteral("v7/Pembatalan_penjualan/getAll"), "prj_id=14"), "list_pembatalan");
        QDate terakhir;
        for (const bj::value &v : batal)
            if (teks(v.as_object(), "prop_id") == u"5020")
                terakhir = std::max(terakhir, tanggal(teks(v.as_object(), "uc_tgl")));
        QVERIFY(terakhir.isValid() && terakhir < booking);
        int lama = 0;
        bool biChecking = false;
        for (const bj::value &v : r->at("items_proses_kpr").as_array()) {
            const QDate d = tanggal(teks(v.as_object(), "pkpd_tgl"));
            if (d >= booking)
                continue;
            ++lama;
            if (teks(v.as_object(), "pkp_nm") == u"BI CHECKING")
                biChecking = d >= terakhir.addDays(-7) && d <= terakhir;
        }
        QVERIFY(lama >= 3);
        QVERIFY(biChecking);
        // Every cancellation names its unit.
        for (const bj::value &v : batal)
            QVERIFY2(!teks(v.as_object(), "prop_id").isEmpty(), qPrintable(teks(v.as_object(), "uc_no")));
    }

    // The same re-sold unit through the client's report store: the cancellation finds the unit by
    // its id, the earlier buyer's steps are dropped (their TERBIT SP3K no longer makes it
    // "TERBIT SP3K"), the BI CHECKING of the week before the cancellation is kept.
    void jualUlangLewatKlien()
    {
        const KaveraApi api(pm);
        const DataLaporanUnit d = uji::tunggu(LaporanUnit::unit(api, QStringLiteral("14")).hasil());
        LaporanUnit::bersihkan();
        const auto it = std::find_if(d.daftar.cbegin(), d.daftar.cend(),
                                     [](const UnitLaporan &u) { return u.unit.id() == u"5020"; });
        QVERIFY(it != d.daftar.cend());
        QVERIFY(it->jualUlang);
        QVERIFY(it->tahap.contains(QStringLiteral("BI CHECKING")));
        const std::optional<QDateTime> booking = it->unit.tglBooking();
        QVERIFY(booking);
        QVERIFY(it->unit.tahapSelesai().contains(QStringLiteral("TERBIT SP3K")));
        QVERIFY(!it->tahap.contains(QStringLiteral("TERBIT SP3K")) && !it->tahap.contains(QStringLiteral("WAWANCARA")));
        QVERIFY(it->mikro != StatusMikro::sp3k);
        for (const QString &nama : it->tahap.urutan) {
            const std::optional<QDateTime> t = it->tahap.value(nama);
            QVERIFY2(nama == u"BI CHECKING" || !t || *t >= *booking, qPrintable(nama));
        }
        // A unit sold once keeps every completed step.
        for (const UnitLaporan &u : d.daftar)
            QVERIFY2(u.unit.id() == u"5020" || !u.jualUlang, qPrintable(u.unit.id()));
    }

    // Every count of a month is the number of transactions get_detail gives for that month and
    // kind (a month "13" is January of the next year, as the client reads it); Griya Asri's
    // booking cancelled twice in one month counts twice and is listed twice; Taman Sentosa's unit
    // transfer ("Ganti Unit" of BK/TSN/0023) counts among the cancellations.
    void rekapSamaDenganDetail_data()
    {
        QTest::addColumn<QByteArray>("prj");
        QTest::addColumn<QString>("peralihan"); // a transfer's booking among the cancellations
        QTest::newRow("Griya Asri") << QByteArray("11") << QString();
        QTest::newRow("Taman Sentosa") << QByteArray("14") << "70045";
        QTest::newRow("Bukit Permata") << QByteArray("17") << QString();
        QTest::newRow("Permata Niaga (tetap)") << QByteArray("20") << QString();
    }
    void rekapSamaDenganDetail()
    {
        QFETCH(QByteArray, prj);
        QFETCH(QString, peralihan);
        const UserSession &s = prj == "20" ? manajer : pm;
        const bj::array bulan =
            daftar(kirim(s, kRekap, "prj_id=" + prj + "&group_by=bulan&sumber_data=h"), "list_data");
        QVERIFY(bulan.size() >= 2);
        std::set<int> tahun;
        int batalGanda = 0;
        QStringList batalSemua;
        for (const bj::value &v : bulan) {
            const bj::object &o = v.as_object();
            const QDate awal = QDate(teks(o, "tahun").toInt(), 1, 1).addMonths(teks(o, "bulan").toInt() - 1);
            QVERIFY(awal.isValid());
            tahun.insert(awal.year());
            for (const auto &[jenis, kunci] : {std::pair{"booking", "book_qty"}, std::pair{"kontrak", "kontrak_qty"},
                                               std::pair{"akad_kpr", "akad_qty"}, std::pair{"batal", "batal_qty"}}) {
                const bj::object d = kirim(s, kDetail, isianDetail(prj, jenis, awal));
                const int n = teks(o, kunci).toInt();
                QVERIFY2(int(daftar(d, "list_data").size()) == n,
                         qPrintable(awal.toString(Qt::ISODate) + u' ' + QString::fromLatin1(jenis)));
                if (n == 0)
                    QCOMPARE(teks(d, "message"), QStringLiteral("Data tidak ditemukan"));
                if (std::string_view(jenis) == "batal") {
                    const QStringList id = kolom(daftar(d, "list_data"), "book_id");
                    batalGanda += int(id.size() - QSet<QString>(id.begin(), id.end()).size());
                    batalSemua << id;
                }
            }
        }
        QCOMPARE(batalGanda, prj == "11" ? 1 : 0);
        QVERIFY(peralihan.isEmpty() || batalSemua.contains(peralihan));
        // The figures are texts.
        QVERIFY(bulan.at(0).as_object().at("book_qty").is_string());
        QVERIFY(prj != "14" || tahun.size() >= 2);
    }

    // Permata Niaga's history is fixed: two years before this one and last year, a month "13", a
    // month of no bookings and two cancellations, a figure "12.6", none this year.
    void rekapTetap()
    {
        const bj::array bulan = daftar(kirim(manajer, kRekap, "prj_id=20"), "list_data");
        const int ini = QDate::currentDate().year();
        QStringList baris;
        for (const bj::value &v : bulan)
            baris << teks(v.as_object(), "tahun") + u'-' + teks(v.as_object(), "bulan") + u':' +
                         teks(v.as_object(), "book_qty") + u'/' + teks(v.as_object(), "batal_qty");
        const QString a = QString::number(ini - 2), b = QString::number(ini - 1);
        QCOMPARE(baris, QStringList({a + "-3:2/0", a + "-5:0/2", a + "-13:1/0", b + "-8:3/1", b + "-11:1/0"}));
        QCOMPARE(teks(bulan.at(0).as_object(), "kontrak_dpp"), QStringLiteral("12.6"));

        const bj::array kontrak =
            daftar(kirim(manajer, kDetail, isianDetail("20", "kontrak", QDate(ini - 2, 3, 9))), "list_data");
        QCOMPARE(kontrak.size(), std::size_t(1));
        QCOMPARE(teks(kontrak.at(0).as_object(), "arkon_tgl"), QStringLiteral("0000-00-00"));
        QCOMPARE(teks(kontrak.at(0).as_object(), "type"), QStringLiteral("Tipe  36 /  72"));
        QCOMPARE(daftar(kirim(manajer, kDetail, isianDetail("20", "batal", QDate(ini - 2, 5, 1))), "list_data").size(),
                 std::size_t(2));
        const bj::object kosong = kirim(manajer, kDetail, isianDetail("20", "akad_kpr", QDate(ini - 1, 11, 1)));
        QVERIFY(!ok(kosong));
        QCOMPARE(teks(kosong, "message"), QStringLiteral("Data tidak ditemukan"));
    }

    // The home data's seed: a project without a booking today, a down payment five days ago.
    void dataBeranda()
    {
        const QString hariIni = QDate::currentDate().toString(Qt::ISODate);
        QVERIFY(!kolom(daftar(kirim(pm, QStringLiteral("Booking/getAll"), "prj_id=14"), "list_booking"), "book_tgl")
                     .contains(hariIni));
        const bj::object b = kirim(pm, QStringLiteral("Booking/getById"), "book_id=70212");
        QVERIFY(ok(b));
        QStringList tempo;
        for (const bj::value &v : daftar(daftar(b, "booking").at(0).as_object(), "jadwal_pembayaran_cicilan"))
            if (teks(v.as_object(), "bookd_jns") == u"Uang Muka")
                tempo << teks(v.as_object(), "bookd_tgl_Tempo");
        QCOMPARE(tempo, QStringList{QDate::currentDate().addDays(-5).toString(Qt::ISODate)});
    }

    // One cluster's read is refused once, the others and the next one answer; every read is
    // noted with its fields; the report reads wait while /_sandbox/tunda is on.
    void tolakSatuCluster()
    {
        const int sebelum = int(sandbox.kiriman(kMonitoring).size());
        QVERIFY(
            sandbox.tolakSekali(kMonitoring, u"Cluster sedang dihitung ulang"_qs, u"sprop_cluster"_qs, u"MELATI"_qs));
        QVERIFY(ok(kirim(pm, kMonitoring, isianMonitoring("11", "ANGGREK"))));
        QVERIFY(ok(kirim(pm, kMonitoring, isianMonitoring("11", ""))));
        const bj::object tolak = kirim(pm, kMonitoring, isianMonitoring("11", "MELATI"));
        QVERIFY(!ok(tolak));
        QCOMPARE(teks(tolak, "message"), QStringLiteral("Cluster sedang dihitung ulang"));
        QVERIFY(ok(kirim(pm, kMonitoring, isianMonitoring("11", "MELATI"))));

        const QList<QList<QPair<QString, QString>>> kiriman = sandbox.kiriman(kMonitoring);
        QCOMPARE(int(kiriman.size()) - sebelum, 4);
        QStringList cluster;
        for (qsizetype i = sebelum; i < kiriman.size(); ++i)
            for (const auto &[k, v] : kiriman[i])
                if (k == u"sprop_cluster")
                    cluster << v;
        QCOMPARE(cluster, QStringList({"ANGGREK", "", "MELATI", "MELATI"}));
    }
    void tundaLaporan()
    {
        QVERIFY(sandbox.tunda(400));
        for (const auto &[path, isian] :
             {std::pair{kMonitoring, isianMonitoring("11", "MELATI")}, std::pair{kRekap, QByteArray("prj_id=11")},
              std::pair{kDetail, isianDetail("11", "booking", QDate::currentDate())}}) {
            QElapsedTimer t;
            t.start();
            kirimKavera(pm, path, isian);
            QVERIFY2(t.elapsed() >= 400, qPrintable(path));
        }
        QVERIFY(sandbox.tunda(0));
    }
};

QTEST_GUILESS_MAIN(SandboxLaporanTest)
#include "laporan_test.moc"
