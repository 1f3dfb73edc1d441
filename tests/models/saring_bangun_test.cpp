/*
 * Checks the filters and sort keys for units under construction: block order, percent texts, the
 * progress and facility filters, and the value each column sorts by. Units are built from JSON
 * texts through progres(), while facility stages come separately in a PetaFasilitas keyed by
 * prop_id, where a null pointer stands for stages that are not loaded. Comparison results are
 * judged by their sign, and the staleness rows take their dates relative to today.
 */
#include <QObject>
#include <QTest>

#include <algorithm>

#include "json_uji.h"
#include "models/saring_bangun.h"

using namespace lotwise;

// The _data functions use both types as column types, and QTest stores its cells by metatype. The
// macro has to stand at global scope with the full name, hence its place before the unnamed
// namespace.
Q_DECLARE_METATYPE(lotwise::SaringBangun)
Q_DECLARE_METATYPE(lotwise::SaringFasilitas)

namespace {

ProgresUnit progres(const QByteArray &teks)
{
    return ProgresUnit(Baris::dari(uji::objek(uji::j(teks.constData()))));
}

// Counts back from today because staleness is measured against the current date; a row with a
// fixed date would cross the 30 day limit as time passes.
QByteArray hari(int mundur)
{
    return QDate::currentDate().addDays(-mundur).toString(Qt::ISODate).toUtf8();
}

// Reduces a comparison result to -1, 0 or 1, so that bandingBlok() may return any negative or
// positive number.
int tanda(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

} // namespace

class SaringBangunTest : public QObject {
    Q_OBJECT

private slots:
    void bandingBlok_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("urut");
        // These numbers have 25 and 24 digits. Neither fits in 64 bits, so a comparison that
        // turned digit runs into integers would overflow on them.
        const QString panjang = QStringLiteral("1") + QString(24, u'0'); // 10^24
        const QString sembilan = QString(24, u'9');                      // 10^24 - 1
        QTest::newRow("a1 before A2") << "a1"
                                      << "A2" << -1;
        // As a number 2 is below 10, while plain text order would put A10 first.
        QTest::newRow("A2 before A10") << "A2"
                                       << "A10" << -1;
        QTest::newRow("a-3 equals A-3") << "a-3"
                                        << "A-3" << 0;
        QTest::newRow("B before B1") << "B"
                                     << "B1" << -1;
        QTest::newRow("B1 before C") << "B1"
                                     << "C" << -1;
        // Character by character 1 is below 9, which would give the opposite answer; the number
        // with more digits has to win.
        QTest::newRow("25 digits after 24") << QString(u'A' + panjang) << QString(u'A' + sembilan) << 1;
        QTest::newRow("25 digits equal") << QString(u'A' + panjang + u'x') << QString(u'a' + panjang + u'X') << 0;
        QTest::newRow("25 digits then a letter") << QString(panjang + u'A') << QString(panjang + u'B') << -1;
    }
    void bandingBlok()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, urut);
        // The qualifier is needed: inside the class, the slot bandingBlok() hides the free
        // function of the same name.
        QCOMPARE(tanda(lotwise::bandingBlok(a, b)), urut);
        // Swapping the arguments must flip the sign, as std::sort needs a consistent order.
        QCOMPARE(tanda(lotwise::bandingBlok(b, a)), -urut);
    }

    // One consistent order: a sort of mixed blocks, with very long digit runs among them,
    // comes out the same from any starting order.
    void bandingBlokUrutan()
    {
        QStringList blok{QStringLiteral("A10"), QStringLiteral("a1"), QStringLiteral("A2"),
                         QStringLiteral("B"),   QStringLiteral("b1"), QStringLiteral("A") + QString(30, u'9'),
                         QStringLiteral("A-3")};
        // "A-" is one run of non-digits, after "A": every A<number> comes before A-3.
        const QStringList harap{
            QStringLiteral("a1"),  QStringLiteral("A2"), QStringLiteral("A10"), QStringLiteral("A") + QString(30, u'9'),
            QStringLiteral("A-3"), QStringLiteral("B"),  QStringLiteral("b1")};
        // No two of these blocks compare equal, so there is one right result even though std::sort
        // does not keep the order of equal elements.
        std::sort(blok.begin(), blok.end(),
                  [](const QString &x, const QString &y) { return lotwise::bandingBlok(x, y) < 0; });
        QCOMPARE(blok, harap);
        std::reverse(blok.begin(), blok.end());
        std::stable_sort(blok.begin(), blok.end(),
                         [](const QString &x, const QString &y) { return lotwise::bandingBlok(x, y) < 0; });
        QCOMPARE(blok, harap);
    }

    void persen_data()
    {
        QTest::addColumn<double>("nilai");
        QTest::addColumn<QString>("teks");
        QTest::newRow("whole") << 45.0 << "45%";
        QTest::newRow("one decimal") << 45.5 << "45,5%";
        QTest::newRow("hundred") << 100.0 << "100%";
        // The decimal depends on the value before rounding: 99.96 is not whole, so it keeps one
        // and reads 100,0%, unlike the 100.0 above.
        QTest::newRow("99.96") << 99.96 << "100,0%";
        QTest::newRow("sum 12.5 + 7.5") << (12.5 + 7.5) << "20%";
        QTest::newRow("small") << 0.04 << "0,0%";
        QTest::newRow("over") << 120.0 << "120%";
    }
    void persen()
    {
        QFETCH(double, nilai);
        QFETCH(QString, teks);
        QCOMPARE(lotwise::persen(nilai), teks);
    }

    // Stale from 30 days without an update (never updated counts as stale), never when finished.
    void saringBangun_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<SaringBangun>("saring");
        QTest::addColumn<bool>("cocok");
        const QByteArray d29 = "{'prog_real':'40','prog_tgl':'" + hari(29) + " 10:00:00'}";
        // Late in the evening on purpose: until 23:59 today, less than 30 times 24 hours have
        // passed since then. The row still has to count as stale, so days are counted by calendar
        // date and the time is ignored.
        const QByteArray d30 = "{'prog_real':'40','prog_tgl':'" + hari(30) + " 23:59:00'}";
        const QByteArray tanpa = "{'prog_real':'0'}";
        const QByteArray beres = "{'prog_real':'100','prog_tgl':'" + hari(400) + "'}";
        const QByteArray lebih = "{'prog_real':'120'}";
        QTest::newRow("29 days") << d29 << SaringBangun::mandek << false;
        QTest::newRow("30 days") << d30 << SaringBangun::mandek << true;
        QTest::newRow("never updated") << tanpa << SaringBangun::mandek << true;
        QTest::newRow("finished long ago") << beres << SaringBangun::mandek << false;
        QTest::newRow("120 is finished") << lebih << SaringBangun::selesai << true;
        QTest::newRow("120 not in process") << lebih << SaringBangun::proses << false;
        QTest::newRow("40 in process") << d29 << SaringBangun::proses << true;
        QTest::newRow("0 not started") << tanpa << SaringBangun::belum << true;
        QTest::newRow("all") << tanpa << SaringBangun::semua << true;
    }
    void saringBangun()
    {
        QFETCH(QByteArray, row);
        QFETCH(SaringBangun, saring);
        QFETCH(bool, cocok);
        // A name before :: is looked up among namespaces and types only, so the local variable
        // saring does not get in the way of saring::cocok.
        QCOMPARE(saring::cocok(saring, progres(row)), cocok);
    }

    // Without stages every unit passes; a unit the map does not know passes every "Belum …"
    // and is never complete.
    void saringFasilitas_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<SaringFasilitas>("saring");
        QTest::addColumn<bool>("tanpaPeta");
        QTest::addColumn<bool>("cocok");
        QTest::newRow("loading keeps all") << "1" << SaringFasilitas::kwh << true << true;
        QTest::newRow("loading keeps complete") << "1" << SaringFasilitas::lengkap << true << true;
        QTest::newRow("kwh done") << "1" << SaringFasilitas::kwh << false << false;
        // A facility filter selects units that still lack the facility. In process is not done, so
        // unit 1 passes; the next row expects the same for a facility with no stage recorded.
        QTest::newRow("air in process") << "1" << SaringFasilitas::air << false << true;
        QTest::newRow("road without entry") << "1" << SaringFasilitas::jalan << false << true;
        QTest::newRow("not complete") << "1" << SaringFasilitas::lengkap << false << false;
        QTest::newRow("complete") << "2" << SaringFasilitas::lengkap << false << true;
        QTest::newRow("complete has kwh") << "2" << SaringFasilitas::kwh << false << false;
        QTest::newRow("unknown unit") << "3" << SaringFasilitas::saluran << false << true;
        QTest::newRow("unknown not complete") << "3" << SaringFasilitas::lengkap << false << false;
    }
    void saringFasilitas()
    {
        QFETCH(QString, unit);
        QFETCH(SaringFasilitas, saring);
        QFETCH(bool, tanpaPeta);
        QFETCH(bool, cocok);
        PetaFasilitas peta;
        // Unit 1 gets two facilities and unit 2 all of them. Unit 3 is left out of the map for the
        // unknown unit rows.
        peta.insert(QStringLiteral("1"),
                    {{JenisFasilitas::kwh, TahapFasilitas::selesai}, {JenisFasilitas::air, TahapFasilitas::proses}});
        TahapUnit lengkap;
        // Looping over semua() keeps unit 2 complete when a facility type is added.
        for (JenisFasilitas j : fasilitas::semua())
            lengkap.insert(j, TahapFasilitas::selesai);
        peta.insert(QStringLiteral("2"), lengkap);
        const ProgresUnit p = progres("{'prop_id':'" + unit.toUtf8() + "','sprop_blok':'A1'}");
        QCOMPARE(saring::cocok(saring, p, tanpaPeta ? nullptr : &peta), cocok);
    }

    void labelDanJenis()
    {
        QCOMPARE(saring::label(SaringBangun::mandek), QStringLiteral("Belum update ≥ 30 hari"));
        QCOMPARE(saring::label(SaringFasilitas::kwh), QStringLiteral("Belum KWH"));
        QCOMPARE(saring::label(UrutBangun::update), QStringLiteral("Update terlama"));
        // belum() and jenis() must undo each other for every facility type. The filter for
        // complete units belongs to no single type, so it gives no value.
        for (JenisFasilitas j : fasilitas::semua())
            QCOMPARE(saring::jenis(saring::belum(j)), std::optional<JenisFasilitas>(j));
        QCOMPARE(saring::jenis(SaringFasilitas::lengkap), std::nullopt);
    }

    // Column 1 mixes tag titles (natural order) with foremen (text): any mix sorts, tags in
    // their natural order, units with neither last in both directions.
    void nilaiKolom()
    {
        const QList<ProgresUnit> unit{
            progres("{'prop_id':'1','sprop_blok':'A1','tags_list':[{'tag_title':'lot 10'}]}"),
            progres("{'prop_id':'2','sprop_blok':'A2','tags_list':[{'tag_title':'LOT 2'}]}"),
            progres("{'prop_id':'3','sprop_blok':'A3','items':[{'prop_krj_id':'1','prog2_tgl':'2024-05-01',"
                    "'sup_nm':'Budi'}]}"),
            progres("{'prop_id':'4','sprop_blok':'A4'}")};
        // Indexes are sorted, not units. Ascending puts LOT 2 (index 1) before lot 10 (index 0)
        // and descending the reverse, while index 3, with neither tag nor foreman, must stay last
        // both times.
        for (bool turun : {false, true}) {
            QList<int> i{0, 1, 2, 3};
            std::stable_sort(i.begin(), i.end(), [&](int a, int b) {
                return bandingUrut(nilaiUnit(unit[a], 1, nullptr), nilaiUnit(unit[b], 1, nullptr), turun) < 0;
            });
            QCOMPARE(i.last(), 3);
            QVERIFY((i.indexOf(1) < i.indexOf(0)) == !turun);
        }
        QVERIFY(kosong(nilaiUnit(unit[3], 1, nullptr)));

        PetaFasilitas peta;
        peta.insert(QStringLiteral("1"), {{JenisFasilitas::kwh, TahapFasilitas::selesai}});
        // Without a map the stage is unknown and the key is empty. With one, the finished kwh of
        // unit 1 gives 2, and a unit the map lacks gives 0, a real value that sorts among the
        // others.
        QVERIFY(kosong(nilaiUnit(unit[0], 3, nullptr)));
        QCOMPARE(nilaiUnit(unit[0], 3, &peta), NilaiUrut(qint64(2)));
        QCOMPARE(nilaiUnit(unit[1], 3, &peta), NilaiUrut(qint64(0)));
        QVERIFY(kosong(nilaiUnit(unit[0], 4, &peta)));
        QVERIFY(kosong(nilaiUnit(unit[0], 5, &peta)));
        // Column 0 sorts by block in natural order whatever the case, so A2 comes before a10.
        QVERIFY(bandingUrut(nilaiUnit(unit[1], 0, nullptr), nilaiUnit(progres("{'sprop_blok':'a10'}"), 0, nullptr)) <
                0);
    }
};

QTEST_GUILESS_MAIN(SaringBangunTest)
#include "saring_bangun_test.moc"
