/*
 * Checks the stock unit list: short rupiah texts, search and filters, counts, sort keys, grouping
 * by cluster, and the checks and initial values of the edit form. Most tests share the four units
 * of contoh(). The list functions return positions in the unit list rather than copies of units,
 * so the expected numbers are indexes from 0, not ids. Filtering runs in two steps: cocokkan()
 * applies search, tag and subcategory, then tampilkan() applies the status and puts the result in
 * display order.
 */
#include "models/stok_unit.h"

#include "json_uji.h"

#include <QTest>

#include <limits>

using namespace lotwise;

namespace {

UnitStok unit(const char *tulisan)
{
    return UnitStok(Baris::dari(uji::objek(tulisan)));
}

// The order matters because tests refer to these units by index. Index 1 has a price of 0 and a
// dash as subcategory, index 2 has an empty cluster and no subcategory at all, and index 3 has
// status 9, which the built-in status list does not contain.
QList<UnitStok> contoh()
{
    return {
        unit("{'sprop_id':'1','sprop_blok':'A1','sprop_cluster':'Bunga','prop_status':'0','prop_hrg_ubah':'500000000',"
             "'subkategori_nama':'Hook','tags_list':[{'tag_id':'7','tag_title':'LOT 2'}]}"),
        unit("{'sprop_id':'2','sprop_blok':'A10','sprop_cluster':'Bunga','prop_status':'2','prop_hrg_ubah':'0',"
             "'subkategori_nama':'-'}"),
        unit("{'sprop_id':'3','sprop_blok':'a2','sprop_cluster':'','prop_status':'0','prop_hrg_ubah':'0'}"),
        unit(
            "{'sprop_id':'4','sprop_blok':'B1','sprop_cluster':'Anggrek','prop_status':'9','prop_hrg_ubah':'700000000',"
            "'subkategori_nama':'Standar','tags_list':[{'tag_id':'8','tag_title':'LOT 10'}]}"),
    };
}

} // namespace

class StokUnitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ringkasRupiah_data()
    {
        QTest::addColumn<qint64>("a");
        QTest::addColumn<QString>("teks");
        QTest::newRow("1,5 M") << qint64(1'500'000'000) << "Rp 1,50 M";
        QTest::newRow("2 M") << qint64(2'000'000'000) << "Rp 2 M";
        QTest::newRow("150 M") << qint64(150'000'000'000) << "Rp 150 M";
        QTest::newRow("1,23 jt") << qint64(1'234'567) << "Rp 1,23 jt";
        QTest::newRow("250 jt") << qint64(250'000'000) << "Rp 250 jt";
        QTest::newRow("999.999") << qint64(999'999) << "Rp 999.999";
        // The unit is chosen before rounding: 999.999999 million stays in jt and rounds to 1000
        // instead of moving up to 1 M.
        QTest::newRow("1000 jt") << qint64(999'999'999) << "Rp 1000 jt";
        // The number of decimals is also fixed before rounding: 99.999999 is still small enough
        // for two, so it reads 100,00 and not 100.
        QTest::newRow("100,00 jt") << qint64(99'999'999) << "Rp 100,00 jt";
        QTest::newRow("1 jt") << qint64(1'000'000) << "Rp 1 jt";
        QTest::newRow("1 M") << qint64(1'000'000'000) << "Rp 1 M";
    }
    void ringkasRupiah()
    {
        QFETCH(qint64, a);
        QFETCH(QString, teks);
        QCOMPARE(stok_unit::ringkasRupiah(a), teks);
    }

    // Two words in any order and case; the status filter narrows the shown units only.
    void saringDanHitung()
    {
        const QList<UnitStok> u = contoh();
        SaringStok s;
        // Each word has to be found somewhere in the unit, and part of a field is enough: a1
        // matches both A1 and A10. The extra spaces do not create empty words.
        s.cari = "bunga   a1";
        QCOMPARE(stok_unit::cocokkan(u, s), (QList<qsizetype>{0, 1}));
        s.cari = "BUNGA";
        s.status = "0";
        const QList<qsizetype> c = stok_unit::cocokkan(u, s);
        QCOMPARE(c, (QList<qsizetype>{0, 1}));
        QCOMPARE(stok_unit::tampilkan(u, c, s), (QList<qsizetype>{0}));
        s = {};
        // The title x belongs to no unit, so the match can only come from the id 8.
        s.tag = TagStok{"8", "x", std::nullopt};
        QCOMPARE(stok_unit::cocokkan(u, s), (QList<qsizetype>{3}));
        s = {};
        s.subkategori = "Hook";
        QCOMPARE(stok_unit::cocokkan(u, s), (QList<qsizetype>{0}));

        const HitungStok n = stok_unit::hitung(u, {0, 1, 2, 3}, StatusStok::bawaan());
        QCOMPARE(n.total, 4);
        QCOMPARE(n.cluster, 3); // the empty cluster counts as one
        // Open, Reservasi, Booking, Terjual; code 9 is in none.
        QCOMPARE(n.perStatus, (QList<qsizetype>{2, 0, 0, 1}));
        QCOMPARE(n.jumlahTersedia, 2); // a unit without a price still counts
        // Only index 0 adds to the value: index 2 is available but has no price, and the 700000000
        // of index 3 is left out because of its status.
        QCOMPARE(n.nilaiTersedia, qint64(500'000'000));
    }

    // Prices near 2^63 saturate instead of wrapping.
    void nilaiStokJenuh()
    {
        const QList<UnitStok> u{
            unit("{'sprop_id':'1','prop_status':'0','prop_hrg_ubah':'5000000000000000000'}"),
            unit("{'sprop_id':'2','prop_status':'0','prop_hrg_ubah':'5000000000000000000'}"),
        };
        // The sum would be 10000000000000000000, while the largest qint64 is 9223372036854775807.
        QCOMPARE(stok_unit::hitung(u, {0, 1}, StatusStok::bawaan()).nilaiTersedia, std::numeric_limits<qint64>::max());
    }

    // The table's keys: natural block order, list position of the status (-1 outside it), tag
    // title else subcategory else none, no price as none.
    void kunciUrut()
    {
        const QList<UnitStok> u = contoh();
        const QList<StatusStok> st = StatusStok::bawaan();
        QCOMPARE(bandingUrut(stok_unit::nilai(u.at(0), 0, st), stok_unit::nilai(u.at(2), 0, st)), -1); // A1 < a2
        QCOMPARE(bandingUrut(stok_unit::nilai(u.at(2), 0, st), stok_unit::nilai(u.at(1), 0, st)), -1); // a2 < A10
        // std::get throws when the variant holds another type, so these lines check the kind of
        // key as well as its value.
        QCOMPARE(std::get<qint64>(stok_unit::nilai(u.at(3), 1, st)), qint64(-1));
        // The key is the position in the status list, not the code: code 2 stands at position 3.
        QCOMPARE(std::get<qint64>(stok_unit::nilai(u.at(1), 1, st)), qint64(3));
        // This unit also has the subcategory Hook; the tag title goes first.
        QCOMPARE(std::get<TeksAlami>(stok_unit::nilai(u.at(0), 2, st)).teks, QStringLiteral("LOT 2"));
        QVERIFY(kosong(stok_unit::nilai(u.at(1), 2, st)));
        QCOMPARE(bandingUrut(stok_unit::nilai(u.at(0), 2, st), stok_unit::nilai(u.at(3), 2, st)), -1); // LOT 2 < LOT 10
        QVERIFY(kosong(stok_unit::nilai(u.at(1), 4, st)));
        QVERIFY(kosong(stok_unit::nilai(u.at(0), 5, st)));
    }

    // Kavera's order (A10, A2, A1 across clusters) becomes cluster, then block, both natural;
    // the status filter keeps that order and equal blocks keep load order.
    void urutanTampil()
    {
        const QList<UnitStok> u{
            unit("{'sprop_id':'1','sprop_blok':'A10','sprop_cluster':'Cluster 10','prop_status':'0'}"),
            unit("{'sprop_id':'2','sprop_blok':'A10','sprop_cluster':'Cluster 2','prop_status':'0'}"),
            unit("{'sprop_id':'3','sprop_blok':'A2','sprop_cluster':'Cluster 2','prop_status':'1'}"),
            unit("{'sprop_id':'4','sprop_blok':' a1 ','sprop_cluster':'cluster 2 ','prop_status':'0'}"),
            unit("{'sprop_id':'5','sprop_blok':'B1','sprop_cluster':'','prop_status':'0'}"),
            unit("{'sprop_id':'6','sprop_blok':'A1','sprop_cluster':'Cluster 2','prop_status':'0'}"),
        };
        SaringStok s;
        const QList<qsizetype> c = stok_unit::cocokkan(u, s);
        // Index 4 has no cluster and leads. Indexes 3 and 5 are equal once spaces and case are
        // ignored, so they keep load order; A2 and A10 follow, and Cluster 10 comes after Cluster
        // 2.
        QCOMPARE(stok_unit::tampilkan(u, c, s), (QList<qsizetype>{4, 3, 5, 2, 1, 0}));
        s.status = "0";
        QCOMPARE(stok_unit::tampilkan(u, c, s), (QList<qsizetype>{4, 3, 5, 1, 0}));
    }

    void kelompokCluster()
    {
        const QList<UnitStok> u = contoh();
        const QList<GrupCluster> g = stok_unit::kelompokCluster(u, {0, 1, 2, 3});
        QCOMPARE(g.size(), 3);
        QCOMPARE(g.at(0).nama, QString()); // without a cluster: first
        QCOMPARE(g.at(1).nama, QStringLiteral("Anggrek"));
        QCOMPARE(g.at(2).nama, QStringLiteral("Bunga"));
        QCOMPARE(g.at(2).unit, (QList<qsizetype>{0, 1}));
        // Unlike the grouping above, the list of clusters leaves out the empty name, so 2 remain
        // of 3.
        const auto c = stok_unit::daftarCluster(u);
        QCOMPARE(c.size(), 2);
        QCOMPARE(c.at(0).first, QStringLiteral("Anggrek"));
        // Hook and Standar; the dash and the missing field are not offered as choices.
        QCOMPARE(stok_unit::daftarSubkategori(u).size(), 2);
        QCOMPARE(stok_unit::daftarTag(u).at(0).first.judul, QStringLiteral("LOT 2"));
    }

    void cekLuas_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QString>("galat");
        QTest::newRow("kosong") << "  "
                                << "Wajib diisi";
        QTest::newRow("0") << "0"
                           << "Angka lebih dari 0";
        QTest::newRow("0,0") << "0,0"
                             << "Angka lebih dari 0";
        // Two commas make no number, and such text gets the same message as zero.
        QTest::newRow("huruf") << "1,2,3"
                               << "Angka lebih dari 0";
        QTest::newRow("72,5") << "72,5"
                              << "";
        QTest::newRow("36") << " 36 "
                            << "";
    }
    void cekLuas()
    {
        QFETCH(QString, teks);
        QFETCH(QString, galat);
        // No error comes back as an empty optional, which value_or turns into the empty text of
        // the valid rows.
        QCOMPARE(stok_unit::cekLuas(teks).value_or(QString()), galat);
    }

    void isiAwalForm()
    {
        QCOMPARE(stok_unit::teksLuasEdit(0), QString());
        QCOMPARE(stok_unit::teksLuasEdit(36), QStringLiteral("36"));
        // The edit text uses a point, although cekLuas() also accepts a comma.
        QCOMPARE(stok_unit::teksLuasEdit(72.5), QStringLiteral("72.5"));
        QCOMPARE(stok_unit::isi(" - "), QString());
        QCOMPARE(stok_unit::isi("0"), QString());
        const QList<UnitStok> u = contoh();
        // The given names are merged with the clusters of the units, trimmed, without blanks or
        // repeats, and sorted. Bunga is in both sources and appears once.
        QCOMPARE(stok_unit::namaCluster({" Melati ", "Bunga", ""}, u), (QStringList{"Anggrek", "Bunga", "Melati"}));
        // A current type that is not in the list is added at the end, so the form can still show
        // it; one already listed is not repeated.
        QCOMPARE(stok_unit::pilihanTipe({{"1", "36/72"}}, "45/90"), (QStringList{"36/72", "45/90"}));
        QCOMPARE(stok_unit::pilihanTipe({{"1", "36/72"}}, "36/72"), (QStringList{"36/72"}));
    }

    // A block already in the cluster is refused whatever its case; the unit being edited may
    // keep its own block.
    void duplikat()
    {
        const QList<UnitStok> u{unit("{'sprop_id':'5','sprop_blok':'A-01','sprop_cluster':'MELATI'}")};
        QCOMPARE(stok_unit::cekDuplikat(u, " melati", "a-01 ", std::nullopt).value_or(QString()),
                 QStringLiteral("Blok A-01 di cluster Melati sudah ada."));
        // The id 5 is the unit's own, so it is skipped in the search and saving it under its old
        // block is allowed.
        QVERIFY(!stok_unit::cekDuplikat(u, "melati", "a-01", QStringLiteral("5")));
        QVERIFY(!stok_unit::cekDuplikat(u, "melati", "a-02", std::nullopt));
    }
};

QTEST_GUILESS_MAIN(StokUnitTest)
#include "stok_unit_test.moc"
