/*
 * Checks how building progress is summed up, filtered and sorted: averages per kind of work and
 * per list of units, facility counts, the sets left by the filters, and the screen order.
 * progres() parses JSON text into a ProgresUnit, and ptr() turns a list of units into the pointer
 * list that most of the functions take. saringTeknik gets the units themselves and returns sets of
 * pointers with counts, which one test compares with the separate rule functions. Pointers stay
 * valid only while the unit list lives unchanged, so each test keeps it in a named variable.
 */
#include <QObject>
#include <QTest>

#include <limits>

#include "json_uji.h"
#include "models/teknik_ringkas.h"

using namespace lotwise;

namespace {

ProgresUnit progres(const char *teks)
{
    return ProgresUnit(Baris::dari(uji::objek(uji::j(teks))));
}

// The result owns nothing and points into daftar. Pass a named list: with a temporary the pointers
// would dangle once the statement ends, and changing the list later can move its elements.
QList<const ProgresUnit *> ptr(const QList<ProgresUnit> &daftar)
{
    QList<const ProgresUnit *> h;
    // The reference is needed: with a copy in u, the stored addresses would be those of the loop
    // variable.
    for (const ProgresUnit &u : daftar)
        h.append(&u);
    return h;
}

} // namespace

// Lets UrutBangun be used as a column of test data. The macro has to stand outside any namespace,
// hence the full name.
Q_DECLARE_METATYPE(lotwise::UrutBangun)

class TeknikRingkasTest : public QObject {
    Q_OBJECT

private slots:
    // One row per work id over all units, the average of every unit's percent, the first name
    // met, ids in number order with a non-numeric id as 0 and long digit runs in order.
    void rekapPerId()
    {
        const QList<ProgresUnit> unit{
            progres("{'prop_id':'1','sprop_blok':'A1','items':["
                    "{'prop_krj_id':'2','prop_krj_nm':'Atap','prog2_persen':'100'},"
                    "{'prop_krj_id':'10','prop_krj_nm':'Cat','prog2_persen':'20'},"
                    "{'prop_krj_id':'x','prop_krj_nm':'Lain','prog2_persen':'0'}]}"),
            progres("{'prop_id':'2','sprop_blok':'A2','items':["
                    "{'prop_krj_id':'2','prop_krj_nm':'Atap baja','prog2_persen':'50'},"
                    "{'prop_krj_id':'1','prop_krj_nm':'Pondasi','prog2_persen':'100'},"
                    "{'prop_krj_id':'1234567890123456789012345','prop_krj_nm':'Besar','prog2_persen':'5'},"
                    "{'prop_krj_id':'999999999999999999999999','prop_krj_nm':'Kurang','prog2_persen':'5'}]}"),
        };
        const QList<RekapPekerjaan> r = rekapPekerjaan(ptr(unit));
        QStringList id;
        for (const RekapPekerjaan &b : r)
            id << b.id;
        // "x" counts as 0 and comes first, and 2 comes before 10 by value. The two long ids do not
        // fit into 64 bits, yet are still in number order; as text, "1234..." would come before
        // "999...".
        QCOMPARE(id, (QStringList{"x", "1", "2", "10", "999999999999999999999999", "1234567890123456789012345"}));
        // Id 2 occurs in both units, with 100 and 50 in unit order: the average is 75, one is
        // finished and one not. The second unit's name "Atap baja" is ignored.
        const RekapPekerjaan &atap = r.at(2);
        QCOMPARE(atap.nama, QStringLiteral("Atap"));
        QCOMPARE(atap.persen, (QList<double>{100, 50}));
        QCOMPARE(atap.rata(), 75.0);
        QCOMPARE(atap.selesai(), 1);
        QCOMPARE(atap.belumSelesai(), 1);
        QCOMPARE(r.at(0).nama, QStringLiteral("Lain"));
        QCOMPARE(r.at(0).selesai(), 0);
    }

    void rekapKosong()
    {
        QVERIFY(rekapPekerjaan({}).isEmpty());
        const QList<ProgresUnit> unit{progres("{'prop_id':'1','sprop_blok':'A1'}")};
        // A unit without 'items' adds no row, the same result as having no units.
        QVERIFY(rekapPekerjaan(ptr(unit)).isEmpty());
    }

    void rata_data()
    {
        QTest::addColumn<QList<double>>("nilai");
        QTest::addColumn<double>("hasil");
        // An empty list gives 0, not the NaN of 0 / 0.
        QTest::newRow("kosong") << QList<double>{} << 0.0;
        QTest::newRow("dua") << QList<double>{12.5, 7.5} << 10.0;
        // Values above 100 are not capped: (100 + 120) / 2 is 110.
        QTest::newRow("lebih dari 100") << QList<double>{100, 120} << 110.0;
        const double besar = std::numeric_limits<double>::max();
        // Adding three of the largest doubles first would overflow to infinity, so the average has
        // to be formed without the full sum.
        QTest::newRow("mendekati batas") << QList<double>{besar, besar, besar} << besar;
    }
    void rata()
    {
        QFETCH(QList<double>, nilai);
        QFETCH(double, hasil);
        QCOMPARE(rataRata(nilai), hasil);
    }

    void rataProgresUnit()
    {
        // A percent that is no number counts as 0 but keeps its place in the divisor: (100 + 0 +
        // 50) / 3 is 50, where skipping it would give 75.
        const QList<ProgresUnit> unit{progres("{'prog_real':'100'}"), progres("{'prog_real':'abc'}"),
                                      progres("{'prog_real':'50'}")};
        QCOMPARE(rataProgres(ptr(unit)), 50.0);
        QCOMPARE(rataProgres({}), 0.0);
    }

    // A unit without an entry, or without the kind in its entry, counts as belum.
    void fasilitasPerJenis()
    {
        const QList<ProgresUnit> unit{progres("{'prop_id':'1'}"), progres("{'prop_id':'2'}"),
                                      progres("{'prop_id':'3'}"), progres("{'prop_id':'4'}")};
        PetaFasilitas peta;
        peta[QStringLiteral("1")][JenisFasilitas::kwh] = TahapFasilitas::selesai;
        peta[QStringLiteral("2")][JenisFasilitas::kwh] = TahapFasilitas::proses;
        peta[QStringLiteral("3")][JenisFasilitas::air] = TahapFasilitas::selesai;
        const HitungFasilitas kwh = hitungFasilitas(ptr(unit), JenisFasilitas::kwh, peta);
        // One finished, one in process, four units in total. The rest, 4 - 1 - 1 = 2, are unit 3,
        // which has an entry for water only, and unit 4, which has no entry.
        QCOMPARE(kwh, (HitungFasilitas{1, 1, 4}));
        QCOMPARE(kwh.belum(), 2);
        QCOMPARE(hitungFasilitas({}, JenisFasilitas::kwh, peta), (HitungFasilitas{0, 0, 0}));
    }

    // Each set leaves out its own filter only; search words in any spacing must all occur;
    // without a facility map every unit passes the facility filter.
    void tigaHimpunan()
    {
        const QList<ProgresUnit> unit{
            progres("{'prop_id':'1','sprop_blok':'C3','sprop_cluster':'MAWAR','prog_real':'100',"
                    "'items':[{'prop_krj_id':'1','sup_nm':'Budi','prog2_tgl':'2025-01-01'}]}"),
            progres("{'prop_id':'2','sprop_blok':'C3A','sprop_cluster':'MAWAR','prog_real':'40',"
                    "'items':[{'prop_krj_id':'1','sup_nm':'Budi','prog2_tgl':'2025-01-01'}]}"),
            progres("{'prop_id':'3','sprop_blok':'C3','sprop_cluster':'MELATI','prog_real':'40'}"),
        };
        PetaFasilitas peta;
        // Unit 2 has every facility finished and unit 1 has no entry. The kwh filter below keeps
        // unit 1 and drops unit 2, so it selects units still lacking that facility.
        for (JenisFasilitas j : fasilitas::semua())
            peta[QStringLiteral("2")][j] = TahapFasilitas::selesai;
        SaringTeknik s;
        s.status = SaringBangun::selesai;
        s.fasilitas = SaringFasilitas::kwh;
        s.cluster = QStringLiteral("MAWAR");
        // Case and extra blanks do not matter. "c3" is found in the block, also as part of "C3A",
        // and "BUDI" in the sup_nm of a work item.
        s.cari = QStringLiteral("  c3   BUDI ");
        const auto id = [](const QList<const ProgresUnit *> &d) {
            QStringList h;
            for (const ProgresUnit *u : d)
                h << u->propId();
            return h;
        };
        HimpunanTeknik h = saringTeknik(unit, s, &peta);
        // Unit 2 is missing from both sets for different reasons: the facility filter drops it
        // here, and in the next set its 40 percent fails the status filter.
        QCOMPARE(id(h.bebasStatus), QStringList({"1"}));
        QCOMPARE(id(h.bebasFasilitas), QStringList({"1"}));
        QCOMPARE(id(h.tampil), QStringList({"1"}));
        s.status = SaringBangun::semua;
        h = saringTeknik(unit, s, &peta);
        QCOMPARE(id(h.bebasStatus), QStringList({"1"}));
        // With the status filter open, unit 2 returns to the set that leaves out the facility
        // filter, but not to bebasStatus, where that filter still applies.
        QCOMPARE(id(h.bebasFasilitas), QStringList({"1", "2"}));
        h = saringTeknik(unit, s, nullptr);
        QCOMPARE(id(h.tampil), QStringList({"1", "2"}));
        s.cluster.reset();
        s.cari.clear();
        QCOMPARE(saringTeknik(unit, s, nullptr).tampil.size(), 3);
    }

    // The pass's facility test and counts agree with saring::cocok and hitungFasilitas for
    // every member, with and without a map; its status counts with hitungStatus.
    void samaDenganAturan()
    {
        QList<ProgresUnit> unit;
        // Percents run from 0 to 110 and dates from today back to 44 days ago, to spread the units
        // over the status filters. The first arg() fills both places of %1.
        for (int i = 0; i < 12; ++i)
            unit.append(progres(QStringLiteral("{'prop_id':'%1','sprop_blok':'A%1','prog_real':'%2','prog_tgl':'%3'}")
                                    .arg(i)
                                    .arg(i * 10)
                                    .arg(QDate::currentDate().addDays(-i * 4).toString(Qt::ISODate))
                                    .toUtf8()
                                    .constData()));
        PetaFasilitas peta;
        // Odd units get no entry at all, and even ones lack the kinds with remainder 0. For unit
        // 2, a kind of value 1 gives (2 + 1) % 3 = 0 and is left out, so both forms of missing
        // data occur.
        for (int i = 0; i < 12; i += 2)
            for (JenisFasilitas j : fasilitas::semua())
                if ((i + int(j)) % 3 != 0)
                    peta[QString::number(i)][j] = TahapFasilitas((i + int(j)) % 3);
        // Adds two edge cases: unit 10 has an entry with no kinds in it, and unit 4 has every kind
        // finished.
        peta[QStringLiteral("10")] = {};
        for (JenisFasilitas j : fasilitas::semua())
            peta[QStringLiteral("4")][j] = TahapFasilitas::selesai;
        const QList<const ProgresUnit *> semua = ptr(unit);
        // The casts give both list members one type; the loop cannot deduce its type from a plain
        // address and nullptr together.
        for (const PetaFasilitas *p :
             {static_cast<const PetaFasilitas *>(&peta), static_cast<const PetaFasilitas *>(nullptr)})
            for (SaringFasilitas f : saring::semuaFasilitas()) {
                SaringTeknik s;
                s.fasilitas = f;
                const HimpunanTeknik h = saringTeknik(unit, s, p);
                QList<const ProgresUnit *> harap;
                for (const ProgresUnit *u : semua)
                    if (saring::cocok(f, *u, p))
                        harap.append(u);
                // Compares addresses as well as order: both lists must point to the same elements
                // of unit.
                QCOMPARE(h.bebasStatus, harap);
                for (SaringBangun b : saring::semuaBangun())
                    QCOMPARE(h.jumlah(b), hitungStatus(harap, b));
                QCOMPARE(h.fasilitas.has_value(), p != nullptr);
                // These counts are taken over semua, not harap: the chosen facility filter must
                // not change them. The average below is taken over the filtered units instead.
                if (p)
                    for (JenisFasilitas j : fasilitas::semua())
                        QCOMPARE((*h.fasilitas)[std::size_t(j)], hitungFasilitas(semua, j, *p));
                QCOMPARE(h.rataProgres, rataProgres(harap));
            }
    }

    void urutLayar_data()
    {
        QTest::addColumn<UrutBangun>("urut");
        QTest::addColumn<QStringList>("hasil");
        // Letters compare without regard to case and digits as numbers, so A2 comes before A10,
        // and a bare B before B1.
        QTest::newRow("blok") << UrutBangun::blok << QStringList{"a1", "A2", "A10", "B", "B1"};
        QTest::newRow("progres") << UrutBangun::progres << QStringList{"B", "A10", "a1", "B1", "A2"};
        // Oldest update first; the zero date of B counts as earlier than any real one.
        QTest::newRow("update") << UrutBangun::update << QStringList{"B", "A10", "B1", "A2", "a1"};
    }
    void urutLayar()
    {
        QFETCH(UrutBangun, urut);
        QFETCH(QStringList, hasil);
        const QList<ProgresUnit> unit{
            progres("{'sprop_blok':'A10','prog_real':'10','prog_tgl':'2025-01-01'}"),
            progres("{'sprop_blok':'B1','prog_real':'50','prog_tgl':'2025-02-01'}"),
            progres("{'sprop_blok':'a1','prog_real':'20','prog_tgl':'2025-04-01'}"),
            progres("{'sprop_blok':'B','prog_real':'0','prog_tgl':'0000-00-00'}"),
            progres("{'sprop_blok':'A2','prog_real':'120','prog_tgl':'2025-03-01'}"),
        };
        QList<const ProgresUnit *> d = ptr(unit);
        // Sorts the pointers in place; the units themselves do not move, so the pointers stay
        // valid.
        urutkanBangun(d, urut);
        QStringList blok;
        for (const ProgresUnit *u : d)
            blok << u->blok();
        QCOMPARE(blok, hasil);
    }
};

QTEST_GUILESS_MAIN(TeknikRingkasTest)
#include "teknik_ringkas_test.moc"
