// The rules of the deposits page without widgets: the remaining deposit and the status filter,
// the search over both lists, the status counts and tiles, the orders and sort values of both
// tables, the history's note and order, and the summary of the edit and delete dialogs.
#include <QObject>
#include <QTest>

#include <boost/json.hpp>

#include <limits>

#include "models/kontrak_daftar.h"
#include "models/titipan.h"
#include "models/titipan_daftar.h"

using namespace lotwise;

namespace {

using Medan = std::initializer_list<std::pair<const char *, boost::json::value>>;

Baris baris(Medan medan)
{
    boost::json::object o;
    for (const auto &[k, v] : medan)
        o[k] = v;
    return Baris::dari(std::move(o));
}

KontrakTitipan kontrak(const char *id, const char *konsumen, const char *blok, const char *nominal,
                       const char *terbayar)
{
    const std::string nomor = std::string("KTR/GAR/") + id;
    return KontrakTitipan(baris({{"arkon_id", id},
                                 {"arkon_no", boost::json::string_view(nomor)},
                                 {"cus_nm", konsumen},
                                 {"sprop_blok", blok},
                                 {"sprop_cluster", "ANGGREK"},
                                 {"sprop_type", "36/72"},
                                 {"nom_titipan", nominal},
                                 {"nom_titipan_bayar", terbayar}}));
}

// Four contracts: one owing most, one paid up exactly, one overpaid, one owing a little.
QList<KontrakTitipan> empatKontrak()
{
    return {kontrak("1", "Budi Santoso", "A-10", "5000000", "1000000"),
            kontrak("2", "Siti Aminah", "A-2", "1000000", "1000000"),
            kontrak("3", "Agus Salim", "B-1", "500000", "700000"),
            kontrak("4", "budi hartono", "C-7", "2000000", "1500000")};
}

QStringList id(const QList<KontrakTitipan> &daftar, const QList<qsizetype> &posisi)
{
    QStringList h;
    for (qsizetype p : posisi)
        h.append(daftar.at(p).id());
    return h;
}

PembayaranTitipan bayar(Medan medan)
{
    return PembayaranTitipan::gabung({baris(medan)}).value(0);
}

} // namespace

class TitipanDaftarTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Paid up when the remaining is below 1; an overpaid contract is paid up and owes nothing:
    // the "Sisa Titipan" tile adds 0 for it.
    void statusDanUbin_data()
    {
        QTest::addColumn<QString>("cari");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("tampil");
        QTest::addColumn<QStringList>("label");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("dibayar");
        QTest::addColumn<qint64>("sisa");
        const QStringList semua{"Belum lunas (2)", "Lunas (2)", "Semua (4)"};
        QTest::newRow("belum lunas") << "" << int(StatusTitipan::belumLunas) << QStringList{"1", "4"} << semua
                                     << qint64(7'000'000) << qint64(2'500'000) << qint64(4'500'000);
        QTest::newRow("lunas, lebih bayar") << "" << int(StatusTitipan::lunas) << QStringList{"2", "3"} << semua
                                            << qint64(1'500'000) << qint64(1'700'000) << qint64(0);
        QTest::newRow("semua") << "" << int(StatusTitipan::semua) << QStringList{"1", "4", "2", "3"} << semua
                               << qint64(8'500'000) << qint64(4'200'000) << qint64(4'500'000);
        QTest::newRow("hanya spasi") << "   " << int(StatusTitipan::semua) << QStringList{"1", "4", "2", "3"} << semua
                                     << qint64(8'500'000) << qint64(4'200'000) << qint64(4'500'000);
        // Two words in another order and case; the counts follow the search, not the status.
        QTest::newRow("dua kata") << "  c-7   BUDI " << int(StatusTitipan::lunas) << QStringList{}
                                  << QStringList{"Belum lunas (1)", "Lunas (0)", "Semua (1)"} << qint64(0) << qint64(0)
                                  << qint64(0);
        QTest::newRow("satu kata, dua kontrak") << "budi" << int(StatusTitipan::belumLunas) << QStringList{"1", "4"}
                                                << QStringList{"Belum lunas (2)", "Lunas (0)", "Semua (2)"}
                                                << qint64(7'000'000) << qint64(2'500'000) << qint64(4'500'000);
        QTest::newRow("cluster dan tipe")
            << "anggrek 36/72" << int(StatusTitipan::semua) << QStringList{"1", "4", "2", "3"} << semua
            << qint64(8'500'000) << qint64(4'200'000) << qint64(4'500'000);
    }
    void statusDanUbin()
    {
        QFETCH(QString, cari);
        QFETCH(int, status);
        QFETCH(QStringList, tampil);
        QFETCH(QStringList, label);
        QFETCH(qint64, total);
        QFETCH(qint64, dibayar);
        QFETCH(qint64, sisa);
        const QList<KontrakTitipan> k = empatKontrak();
        const QList<IndeksKontrakTitipan> indeks = indeksKontrakTitipan(k);
        const QList<qsizetype> cocok = saringKontrakTitipan(indeks, kataCari(cari));
        QCOMPARE(labelHitungTitipan(hitungStatusTitipan(indeks, cocok)), label);
        const QList<qsizetype> saring = saringStatusTitipan(indeks, cocok, StatusTitipan(status));
        QCOMPARE(id(k, urutkanKontrakTitipan(indeks, saring, {})), tampil);
        const RingkasanTitipan r = ringkasanKontrakTitipan(indeks, saring);
        QCOMPARE(r.total, total);
        QCOMPARE(r.dibayar, dibayar);
        QCOMPARE(r.sisa, sisa);
        QCOMPARE(r.jumlah, qint64(tampil.size()));
    }

    // A contract whose terms were read owes what they owe: a term paid over its amount lowers
    // no other (1.000.000 paid 1.500.000 beside 1.200.000 unpaid owes 1.200.000, not the
    // 700.000 of the totals), the same figure as the contract's deposit detail.
    void sisaDariTermin()
    {
        const DetailTitipan d(baris(
            {{"detail_titipan",
              boost::json::array{
                  boost::json::object{
                      {"arkond5_id", "1"}, {"arkond5_ttp_nom", "1000000"}, {"total_pembayaran", "1500000"}},
                  boost::json::object{{"arkond5_id", "2"}, {"arkond5_ttp_nom", "1200000"}, {"total_pembayaran", "0"}},
              }}}));
        QCOMPARE(d.sisa(), qint64(1'200'000));
        KontrakTitipan k = kontrak("9", "Dewi", "DG-28", "2200000", "1500000");
        QCOMPARE(sisaTitipan(k), qint64(700'000));
        k.sisaDariTermin = d.sisa();
        QCOMPARE(sisaTitipan(k), d.sisa());
        const QList<IndeksKontrakTitipan> indeks = indeksKontrakTitipan({k, kontrak("3", "A", "B-1", "5", "7")});
        QCOMPARE(indeks.at(0).sisa, qint64(1'200'000));
        QVERIFY(indeks.at(1).lunas());
        QCOMPARE(ringkasanKontrakTitipan(indeks, {0, 1}).sisa, qint64(1'200'000));
    }

    // Amounts at the ends of qint64 neither wrap the remaining nor the sums.
    void angkaBesar()
    {
        const QList<KontrakTitipan> k{kontrak("1", "A", "A-1", "9223372036854775807", "-5"),
                                      kontrak("2", "B", "A-2", "9223372036854775807", "0")};
        const QList<IndeksKontrakTitipan> indeks = indeksKontrakTitipan(k);
        QCOMPARE(indeks.at(0).sisa, std::numeric_limits<qint64>::max());
        QVERIFY(!indeks.at(0).lunas());
        const RingkasanTitipan r = ringkasanKontrakTitipan(indeks, {0, 1});
        QCOMPARE(r.total, std::numeric_limits<qint64>::max());
        QCOMPARE(r.sisa, std::numeric_limits<qint64>::max());
    }

    // By remaining, largest first; a sorted column reorders that list, equal values keeping
    // it; the third click on a column returns to the order by remaining. "Unit" compares the
    // digits in the block names as numbers.
    void urutKontrak()
    {
        const QList<KontrakTitipan> k = empatKontrak();
        const QList<IndeksKontrakTitipan> indeks = indeksKontrakTitipan(k);
        const QList<qsizetype> semua{0, 1, 2, 3};
        UrutTabel u;
        QCOMPARE(id(k, urutkanKontrakTitipan(indeks, semua, u)), (QStringList{"1", "4", "2", "3"}));
        u = u.klik(int(kolomKtUnit));
        QCOMPARE(id(k, urutkanKontrakTitipan(indeks, semua, u)), (QStringList{"2", "1", "3", "4"}));
        u = u.klik(int(kolomKtUnit));
        QCOMPARE(id(k, urutkanKontrakTitipan(indeks, semua, u)), (QStringList{"4", "3", "1", "2"}));
        u = u.klik(int(kolomKtUnit));
        QCOMPARE(id(k, urutkanKontrakTitipan(indeks, semua, u)), (QStringList{"1", "4", "2", "3"}));
        // Customers without regard to case.
        u = UrutTabel{}.klik(int(kolomKtKonsumen));
        QCOMPARE(id(k, urutkanKontrakTitipan(indeks, semua, u)), (QStringList{"3", "4", "1", "2"}));
        // Equal paid amounts keep the order by remaining.
        u = UrutTabel{}.klik(int(kolomKtDibayar));
        QCOMPARE(id(k, urutkanKontrakTitipan(indeks, semua, u)), (QStringList{"3", "1", "2", "4"}));
        // The action column has no value: the order stays.
        u = UrutTabel{}.klik(int(kolomKtAksi));
        QCOMPARE(id(k, urutkanKontrakTitipan(indeks, semua, u)), (QStringList{"1", "4", "2", "3"}));
        QVERIFY(kosong(nilaiKontrakTitipan(indeks.at(0), kolomKtAksi)));
    }

    // The period's payments newest first, an undated one last; the note is cut before its first
    // "*"; contract numbers sort naturally; the search holds every word.
    void riwayat()
    {
        QList<PembayaranTitipan> daftar{
            bayar({{"prop_ttp_id", "1"},
                   {"prop_ttp_tgl", "2024-03-05 10:00:00"},
                   {"arkon_no", "KTR/10"},
                   {"prop_ttp_ket", " PENERIMAAN TITIPAN 05 Mar 2024 *KTR/10* GAR a/n Budi"},
                   {"cus_nm", "Budi"},
                   {"total_pembayaran", "100"}}),
            bayar({{"prop_ttp_id", "2"},
                   {"prop_ttp_tgl", "bukan tanggal"},
                   {"arkon_no", "KTR/2"},
                   {"prop_ttp_ket", "tanpa bintang "},
                   {"cus_nm", "Siti"},
                   {"total_pembayaran", "200"}}),
            bayar({{"prop_ttp_id", "3"},
                   {"prop_ttp_tgl", "2024-06-01"},
                   {"arkon_no", "ktr/3"},
                   {"cus_nm", "Agus"},
                   {"total_pembayaran", "300"}}),
        };
        daftar = urutkanRiwayatTitipan(daftar);
        QStringList urut;
        for (const PembayaranTitipan &p : daftar)
            urut.append(p.id());
        QCOMPARE(urut, (QStringList{"3", "1", "2"}));
        QCOMPARE(catatanTitipan(daftar.at(1)), QStringLiteral("PENERIMAAN TITIPAN 05 Mar 2024"));
        QCOMPARE(catatanTitipan(daftar.at(2)), QStringLiteral("tanpa bintang"));

        const QList<IndeksRiwayatTitipan> indeks = indeksRiwayatTitipan(daftar);
        QCOMPARE(totalRiwayatTitipan(indeks, {0, 1, 2}), qint64(600));
        QCOMPARE(saringRiwayatTitipan(indeks, kataCari(QStringLiteral("BUDI  penerimaan"))), QList<qsizetype>{1});
        const auto urutan = [&](int kolom, bool turun) {
            QStringList h;
            for (qsizetype p : urutkanRiwayatTitipanPosisi(indeks, {0, 1, 2}, UrutTabel{kolom, turun}))
                h.append(daftar.at(p).id());
            return h;
        };
        QCOMPARE(urutan(kolomRtKontrak, false), (QStringList{"2", "3", "1"}));
        QCOMPARE(urutan(kolomRtNominal, true), (QStringList{"3", "2", "1"}));
        // An undated payment comes last in both directions.
        QCOMPARE(urutan(kolomRtTanggal, false), (QStringList{"1", "3", "2"}));
        QCOMPARE(urutan(kolomRtTanggal, true), (QStringList{"3", "1", "2"}));
    }

    // The summary of the dialogs: the loaded record first, the history row in its place; one line
    // per term row, amounts rounded; deleting refused only where Kavera refuses the change.
    void ringkas()
    {
        const PembayaranTitipan p = bayar(
            {{"prop_ttp_id", "9"}, {"cus_nm", "Budi"}, {"sprop_blok", "A-7"}, {"prop_ttp_tgl", "2024-03-05 10:00:00"}});
        const Baris jawaban = baris(
            {{"pembayaran_titipan",
              {{"prop_ttp_id", "9"},
               {"prop_ttp_no", "BKM/TTP/9"},
               {"cus_nm", ""},
               {"metode_bayar", "GIRO"},
               {"prop_ttp_ket", "catatan"},
               {"kui_no", "00043/KWT"},
               {"prop_ttp_giro", "G-1"},
               {"detail", boost::json::array{boost::json::object{{"link_nama", "Titipan ROW"},
                                                                 {"arkond5_ttp_termin", "1"},
                                                                 {"prop_ttp_nom", "1500000.50"}},
                                             boost::json::object{{"arkond5_ttp_termin", "2"}, {"prop_ttp_nom", "abc"}},
                                             boost::json::object{{"link_nama", "Gang"}, {"prop_ttp_nom", 250000}}}}}},
             {"allow_edit", true}});
        EditTitipan e = EditTitipan::dariJson(jawaban);
        RingkasTransaksi r = ringkasTitipan(e, p, QDateTime(QDate(2026, 1, 2), QTime(8, 0)));
        QCOMPARE(r.nomor, QStringLiteral("BKM/TTP/9"));
        QCOMPARE(r.konsumen, QStringLiteral("Budi"));
        QCOMPARE(r.tanggal, QDate(2024, 3, 5));
        QCOMPARE(r.giro, QStringLiteral("G-1"));
        QCOMPARE(r.rincian,
                 (QList<RincianTransaksi>{
                     {"Titipan ROW · termin 1", 1'500'001}, {"Titipan · termin 2", 0}, {"Gang · termin", 250'000}}));
        QCOMPARE(r.alasanUbah, std::nullopt);
        QCOMPARE(r.alasanHapus, std::nullopt);
        QCOMPARE(labelAktivitasTitipan(p), QStringLiteral("Budi · A-7"));

        // Without term rows: deleting allowed, editing not.
        e.detail.clear();
        r = ringkasTitipan(e, bayar({{"cus_nm", "Siti"}}), QDateTime(QDate(2026, 1, 2), QTime(8, 0)));
        QCOMPARE(r.tanggal, QDate(2026, 1, 2));
        QCOMPARE(r.alasanUbah, std::optional<QString>(u"Rincian termin pembayaran ini tidak ditemukan."_qs));
        QCOMPARE(r.alasanHapus, std::nullopt);
        // Kavera refuses the change: both refused with its reason.
        e.bolehUbah = false;
        e.pesanTolak = QStringLiteral("Sudah diposting");
        r = ringkasTitipan(e, p, QDateTime::currentDateTime());
        QCOMPARE(r.alasanUbah, std::optional<QString>(u"Sudah diposting"_qs));
        QCOMPARE(r.alasanHapus, r.alasanUbah);
    }
};

QTEST_GUILESS_MAIN(TitipanDaftarTest)
#include "titipan_daftar_test.moc"
