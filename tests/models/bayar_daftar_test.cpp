#include "models/bayar_daftar.h"

#include "json_uji.h"
#include "models/kontrak_daftar.h"

#include <QTest>

#include <limits>

using namespace lotwise;
using lotwise::uji::objek;

namespace {

KontrakBayar kontrak(const char *json)
{
    return KontrakBayar(Baris::dari(objek(uji::j(json))));
}

PembayaranKonsumen bayar(const char *json)
{
    return PembayaranKonsumen(Baris::dari(objek(uji::j(json))));
}

PenerimaanBf fee(const char *book, const char *nominal)
{
    return PenerimaanBf::fromJson(boost::json::object{{"book_id", book}, {"trmb_nom", nominal}});
}

// Four contracts: K-1 paid off by its payments, K-2 partly paid with a mortgage ceiling, K-3
// paid nothing, K-4 paid above its total through the server's own figure.
QList<KontrakBayar> empatKontrak()
{
    return {
        kontrak("{'arkon_id':'1','arkon_no':'K-1','book_id':'B-1','cus_nm':'Irfan Maulana','sprop_blok':'A-09',"
                "'nom_jual_total':'10000000'}"),
        kontrak("{'arkon_id':'2','arkon_no':'K-2','book_id':'B-2','cus_nm':'siti aminah','sprop_blok':'B-01',"
                "'nom_jual_total':'200000000','nom_total_kpr':'120000000'}"),
        kontrak("{'arkon_id':'3','arkon_no':'K-3','book_id':'B-3','cus_nm':'Budi','sprop_blok':'',"
                "'nom_jual_total':'50000000'}"),
        kontrak("{'arkon_id':'4','arkon_no':'K-4','book_id':'B-4','cus_nm':'Andi','sprop_blok':'C-2',"
                "'nom_jual_total':'30000000','nom_total_terbayar':'31000000'}"),
    };
}

DataBayar dataEmpat()
{
    return DataBayar({bayar("{'arkon_no':'K-1','cinv_byr_nom':'9000000','cinv_byr_tgl':'2026-03-02'}"),
                      bayar("{'arkon_no':'K-2','cinv_byr_nom':'30000000','cinv_byr_tgl':'2026-02-01'}"),
                      bayar("{'arkon_no':'K-4','cinv_byr_nom':'99000000','cinv_byr_tgl':'2026-02-01'}")},
                     {fee("B-1", "1000000"), fee("B-2", "5000000")});
}

QStringList konsumen(const QList<IndeksTagihan> &indeks, const QList<qsizetype> &posisi)
{
    QStringList h;
    for (qsizetype p : posisi)
        h.append(indeks.at(p).konsumen);
    return h;
}

} // namespace

class BayarDaftarTest : public QObject {
    Q_OBJECT

private slots:
    // The status filter and the search over the contracts, with the reckoning and without it.
    void saring_data()
    {
        QTest::addColumn<QString>("cari");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("adaData");
        QTest::addColumn<QStringList>("harap");
        const QStringList semua{"Irfan Maulana", "siti aminah", "Budi", "Andi"};
        QTest::newRow("semua") << QString() << int(StatusLunas::semua) << true << semua;
        QTest::newRow("lunas") << QString() << int(StatusLunas::lunas) << true << QStringList{"Irfan Maulana", "Andi"};
        QTest::newRow("belum lunas") << QString() << int(StatusLunas::belumLunas) << true
                                     << QStringList{"siti aminah", "Budi"};
        // While the reckoning is loading or failed, "Lunas" keeps every matching contract.
        QTest::newRow("lunas tanpa data") << QString() << int(StatusLunas::lunas) << false << semua;
        // Two words in any order, anywhere in the search text; case does not count.
        QTest::newRow("dua kata") << QStringLiteral("AMINAH  k-2") << int(StatusLunas::semua) << true
                                  << QStringList{"siti aminah"};
        QTest::newRow("kata tak cocok") << QStringLiteral("aminah k-1") << int(StatusLunas::semua) << true
                                        << QStringList{};
        QTest::newRow("hanya spasi") << QStringLiteral(" \t ") << int(StatusLunas::semua) << true << semua;
        QTest::newRow("cari dan lunas") << QStringLiteral("a") << int(StatusLunas::lunas) << true
                                        << QStringList{"Irfan Maulana", "Andi"};
    }
    void saring()
    {
        QFETCH(QString, cari);
        QFETCH(int, status);
        QFETCH(bool, adaData);
        QFETCH(QStringList, harap);
        const DataBayar data = dataEmpat();
        const QList<IndeksTagihan> indeks = indeksTagihan(empatKontrak(), adaData ? &data : nullptr);
        QCOMPARE(konsumen(indeks, saringTagihan(indeks, kataCari(cari), StatusLunas(status), adaData)), harap);
    }

    // The figures of the rows, the status counts and the three tiles over the shown contracts.
    void angkaDanUbin()
    {
        const DataBayar data = dataEmpat();
        const QList<IndeksTagihan> indeks = indeksTagihan(empatKontrak(), &data);
        QCOMPARE(indeks.at(0).dibayar, std::optional<qint64>(10000000));
        QCOMPARE(indeks.at(0).sisa, std::optional<qint64>(0));
        QVERIFY(indeks.at(0).lunas());
        QCOMPARE(indeks.at(1).sisa, std::optional<qint64>(165000000));
        QCOMPARE(indeks.at(1).sisaKpr, qint64(120000000));
        QCOMPARE(indeks.at(3).sisa, std::optional<qint64>(-1000000));
        // The mortgage part is DataBayar's own.
        for (qsizetype i = 0; i < indeks.size(); ++i)
            QCOMPARE(indeks.at(i).sisaKpr, data.sisaKpr(empatKontrak().at(i)));

        const AngkaTagihan lunas = angkaTagihan(indeks.at(0));
        QVERIFY(lunas.lunas);
        QCOMPARE(lunas.progres, 1.0);
        QCOMPARE(angkaTagihan(indeks.at(1)).progres, 35.0 / 200.0);
        QCOMPARE(angkaTagihan(indeks.at(3)).progres, 1.0); // above the total: a full bar
        QCOMPARE(angkaTagihan(indeks.at(2)).progres, 0.0);

        const QList<qsizetype> semua = saringTagihan(indeks, {}, StatusLunas::semua, true);
        const HitungStatus h = hitungStatus(indeks, semua);
        QCOMPARE(h.semua, 4);
        QCOMPARE(h.belumLunas, 2);
        QCOMPARE(h.lunas, 2);

        const RingkasanTagihan r = ringkasanTagihan(indeks, semua, true);
        QCOMPARE(r.total, qint64(290000000));
        QCOMPARE(r.dibayar, std::optional<qint64>(10000000 + 35000000 + 31000000));
        QCOMPARE(r.sisa, std::optional<qint64>(290000000 - 76000000));
        QCOMPARE(catatanKpr(r), std::optional<QString>(u"termasuk plafon KPR Rp 120.000.000 (dibayar bank)"_qs));
        // Over the paid-off ones only: no mortgage part, no note; the rest may be negative.
        const RingkasanTagihan l = ringkasanTagihan(indeks, saringTagihan(indeks, {}, StatusLunas::lunas, true), true);
        QCOMPARE(l.sisa, std::optional<qint64>(-1000000));
        QCOMPARE(catatanKpr(l), std::nullopt);

        // Without the reckoning: the total only, no counts of paid off or not.
        const QList<IndeksTagihan> tanpa = indeksTagihan(empatKontrak(), nullptr);
        const RingkasanTagihan t = ringkasanTagihan(tanpa, saringTagihan(tanpa, {}, StatusLunas::semua, false), false);
        QCOMPARE(t.total, qint64(290000000));
        QCOMPARE(t.dibayar, std::nullopt);
        QCOMPARE(t.sisa, std::nullopt);
        QVERIFY(!angkaTagihan(tanpa.at(0)).lunas);
        const HitungStatus ht = hitungStatus(tanpa, {0, 1, 2, 3});
        QCOMPARE(ht.semua, 4);
        QCOMPARE(ht.belumLunas + ht.lunas, 0);

        // No contract at all: every sum 0.
        const RingkasanTagihan nol = ringkasanTagihan({}, {}, true);
        QCOMPARE(nol.total, 0);
        QCOMPARE(nol.dibayar, std::optional<qint64>(0));
    }

    // Totals held at the end of qint64 instead of overflowing.
    void jumlahTidakMeluap()
    {
        const char *besar = "{'arkon_no':'X','nom_jual_total':'9223372036854775807','nom_total_terbayar':'-5'}";
        const QList<KontrakBayar> dua{kontrak(besar), kontrak(besar)};
        const DataBayar data;
        const QList<IndeksTagihan> indeks = indeksTagihan(dua, &data);
        const RingkasanTagihan r = ringkasanTagihan(indeks, {0, 1}, true);
        QCOMPARE(r.total, std::numeric_limits<qint64>::max());
        QCOMPARE(r.dibayar, std::optional<qint64>(-10));
        QCOMPARE(r.sisa, std::optional<qint64>(std::numeric_limits<qint64>::max()));
    }

    // A column clicked three times: ascending, descending, the load order; absent values last.
    void urutKontrak()
    {
        const DataBayar data = dataEmpat();
        const QList<IndeksTagihan> indeks = indeksTagihan(empatKontrak(), &data);
        const QList<qsizetype> semua{0, 1, 2, 3};
        UrutTabel u;
        u = u.klik(QStringLiteral("sisa"));
        QCOMPARE(urutkanTagihan(indeks, semua, u), (QList<qsizetype>{3, 0, 2, 1}));
        u = u.klik(QStringLiteral("sisa"));
        QCOMPARE(urutkanTagihan(indeks, semua, u), (QList<qsizetype>{1, 2, 0, 3}));
        u = u.klik(QStringLiteral("sisa"));
        QCOMPARE(urutkanTagihan(indeks, semua, u), semua);
        // Names without regard to case; an empty block sorts last both ways.
        QCOMPARE(urutkanTagihan(indeks, semua, UrutTabel{QStringLiteral("konsumen"), false}),
                 (QList<qsizetype>{3, 2, 0, 1}));
        QCOMPARE(urutkanTagihan(indeks, semua, UrutTabel{QStringLiteral("unit"), true}),
                 (QList<qsizetype>{3, 1, 0, 2}));
        // Without the reckoning "SISA" has no values: the given order stays.
        const QList<IndeksTagihan> tanpa = indeksTagihan(empatKontrak(), nullptr);
        QCOMPARE(urutkanTagihan(tanpa, semua, UrutTabel{QStringLiteral("sisa"), true}), semua);
    }

    // The history newest first, the undated last; its search, sum and sort.
    void riwayat()
    {
        QList<PembayaranKonsumen> daftar{
            bayar("{'cinv_byr_id':'1','cinv_byr_no':'BM/01','cus_nm':'Irfan','cinv_byr_tgl':'2026-01-05',"
                  "'cinv_byr_nom':'1000000','cinv_byr_ket':' Uang Muka *KTR/01*Proyek','metode_bayar':'TRANSFER'}"),
            bayar("{'cinv_byr_id':'2','cinv_byr_no':'BM/02','cus_nm':'Siti','cinv_byr_tgl':'',"
                  "'cinv_byr_nom':'2000000','cinv_byr_ket':'Angsuran 1','metode_bayar':'TUNAI'}"),
            bayar("{'cinv_byr_id':'3','cinv_byr_no':'KM/03','cus_nm':'budi','cinv_byr_tgl':'2026-03-01 10:00:00',"
                  "'total':'2500000','cinv_byr_nom':'1','cinv_byr_ket':'','metode_bayar':'TUNAI'}"),
            bayar("{'cinv_byr_id':'4','cinv_byr_no':'BM/04','cus_nm':'Andi','cinv_byr_tgl':'2026-01-05',"
                  "'cinv_byr_nom':'500000','cinv_byr_ket':'Angsuran 2*x','metode_bayar':'TRANSFER'}"),
        };
        const QList<PembayaranKonsumen> urut = urutkanRiwayat(daftar);
        QStringList id;
        for (const PembayaranKonsumen &p : urut)
            id.append(p.id());
        QCOMPARE(id, (QStringList{"3", "1", "4", "2"}));

        const QList<IndeksRiwayat> indeks = indeksRiwayat(urut);
        QCOMPARE(indeks.at(1).untuk, QStringLiteral("Uang Muka"));
        QCOMPARE(totalRiwayat(indeks, saringRiwayat(indeks, {})), qint64(6000000));
        QCOMPARE(saringRiwayat(indeks, kataCari(u"tunai BM"_qs)), (QList<qsizetype>{3}));
        QCOMPARE(totalRiwayat(indeks, saringRiwayat(indeks, kataCari(u"transfer"_qs))), qint64(1500000));

        const QList<qsizetype> semua{0, 1, 2, 3};
        // By date ascending the undated row stays last.
        QCOMPARE(urutkanRiwayatPosisi(indeks, semua, UrutTabel{QStringLiteral("tanggal"), false}),
                 (QList<qsizetype>{1, 2, 0, 3}));
        QCOMPARE(urutkanRiwayatPosisi(indeks, semua, UrutTabel{QStringLiteral("tanggal"), true}),
                 (QList<qsizetype>{0, 1, 2, 3}));
        QCOMPARE(urutkanRiwayatPosisi(indeks, semua, UrutTabel{QStringLiteral("keterangan"), false}),
                 (QList<qsizetype>{3, 2, 1, 0}));
        QCOMPARE(urutkanRiwayatPosisi(indeks, semua, UrutTabel{QStringLiteral("total"), true}),
                 (QList<qsizetype>{0, 3, 1, 2}));
    }

    // "Total Diterima" sums sen and rounds once: two payments of x,50 are one rupiah more, not
    // two, and a total near 2^63 sen is held, not wrapped.
    void totalSen_data()
    {
        QTest::addColumn<QStringList>("total");
        QTest::addColumn<qint64>("rupiah");
        QTest::newRow("dua kali ,50") << QStringList{"1500000.50", "1000.50"} << qint64(1501001);
        QTest::newRow("setengah sekali") << QStringList{"1500000.50"} << qint64(1500001);
        QTest::newRow("di bawah setengah") << QStringList{"0.49", "1.00"} << qint64(1);
        QTest::newRow("nominal dengan koma") << QStringList{"0|1,000.25", "0|1,000.25"} << qint64(2001);
        QTest::newRow("jenuh") << QStringList{"90000000000000000", "90000000000000000"} << qint64(92233720368547758);
    }
    void totalSen()
    {
        QFETCH(QStringList, total);
        QFETCH(qint64, rupiah);
        QList<PembayaranKonsumen> daftar;
        for (const QString &t : total) {
            const QStringList bagian = t.split(u'|');
            boost::json::object o{{"cinv_byr_id", "1"}};
            if (bagian.size() == 2) {
                o["total"] = bagian[0].toStdString();
                o["cinv_byr_nom"] = bagian[1].toStdString();
            } else {
                o["total"] = t.toStdString();
            }
            daftar << PembayaranKonsumen(Baris::dari(std::move(o)));
        }
        const QList<IndeksRiwayat> indeks = indeksRiwayat(daftar);
        QCOMPARE(totalRiwayat(indeks, saringRiwayat(indeks, {})), rupiah);
    }

    void labelAktivitas()
    {
        QCOMPARE(labelAktivitasBayar(bayar("{'cus_nm':'Irfan','no_unit':'A-09'}")), QStringLiteral("Irfan · A-09"));
    }
};

QTEST_GUILESS_MAIN(BayarDaftarTest)
#include "bayar_daftar_test.moc"
