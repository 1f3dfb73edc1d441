// Work-order groups of the construction view: which units share a group, the group order in the
// three screen orders and under a column sort, and what a group adds up to.
#include <QObject>
#include <QTest>

#include "json_uji.h"
#include "models/teknik_spk.h"

using namespace lotwise;

namespace {

const QDate kHariIni(2026, 6, 30);

QString tgl(int mundur)
{
    return kHariIni.addDays(-mundur).toString(Qt::ISODate);
}

// A unit with one work item of that work order and foreman, `mundur` days since its update
// (negative: never updated).
ProgresUnit unit(const QString &id, const QString &spk, double progres = 50, int mundur = 1, const QString &mandor = {},
                 const QString &cluster = {})
{
    QString teks = QStringLiteral("{'prop_id':'%1','sprop_blok':'A%1','sprop_cluster':'%2','prog_real':'%3'")
                       .arg(id, cluster, QString::number(progres));
    if (mundur >= 0)
        teks += QStringLiteral(",'prog_tgl':'%1'").arg(tgl(mundur));
    teks += QStringLiteral(",'items':[{'prop_krj_id':'1','prog2_persen':'10','prog2_tgl':'%1','po_no':'%2',"
                           "'sup_nm':'%3'}]}")
                .arg(tgl(std::max(mundur, 0)), spk.isEmpty() ? QStringLiteral("-") : spk, mandor);
    return ProgresUnit(Baris::dari(uji::objek(uji::j(teks.toUtf8().constData()))));
}

QStringList spkDari(const QList<GrupUnitSpk> &grup)
{
    QStringList hasil;
    for (const GrupUnitSpk &g : grup)
        hasil << (g.spk.isEmpty() ? QStringLiteral("-") : g.spk);
    return hasil;
}

const QString k25 = QStringLiteral("1234567890123456789012345");

} // namespace

Q_DECLARE_METATYPE(lotwise::UrutBangun)

class TeknikSpkTest : public QObject {
    Q_OBJECT

private slots:
    // Groups keep their first unit's place and their units in screen order; the group without a
    // work order is last in every order.
    void urutanGrup_data()
    {
        QTest::addColumn<UrutBangun>("urut");
        QTest::addColumn<QStringList>("harap");
        QTest::newRow("blok") << UrutBangun::blok
                              << QStringList{"X-9", "12/A", "12/B", "101", k25 + "0", k25 + "1/B", "-"};
        QTest::newRow("progres") << UrutBangun::progres
                                 << QStringList{k25 + "1/B", "101", "12/B", "X-9", k25 + "0", "12/A", "-"};
        QTest::newRow("update") << UrutBangun::update
                                << QStringList{"12/B", "X-9", "101", "12/A", k25 + "0", k25 + "1/B", "-"};
    }
    void urutanGrup()
    {
        QFETCH(UrutBangun, urut);
        QFETCH(QStringList, harap);
        // Progress: 12/A 80 (two units), 12/B 30, 101 20, X-9 40, k25+"0" 60, k25+"1/B" 10, none 0.
        // Oldest update: 12/B never (1900), X-9 90 days, 101 40, 12/A 20, the long ones 5 and 1.
        const QList<ProgresUnit> daftar{
            unit("1", "", 0, 2),         unit("2", "12/A", 70, 20),     unit("3", "101", 20, 40),
            unit("4", "12/A", 90, 3),    unit("5", "12/B", 30, -1),     unit("6", "X-9", 40, 90),
            unit("7", k25 + "0", 60, 5), unit("8", k25 + "1/B", 10, 1), unit("9", "", 0, 2),
        };
        const QList<GrupUnitSpk> grup = kelompokSpk(daftar, urut, {}, std::nullopt, kHariIni);
        const QStringList hasil = spkDari(grup);
        // 12/A and 12/B tie in the block order: either may come first.
        QStringList bandingHasil = hasil, bandingHarap = harap;
        if (urut == UrutBangun::blok) {
            QCOMPARE(QSet<QString>(hasil.begin() + 1, hasil.begin() + 3), (QSet<QString>{"12/A", "12/B"}));
            bandingHasil.remove(1, 2);
            bandingHarap.remove(1, 2);
        }
        QCOMPARE(bandingHasil, bandingHarap);
        const GrupUnitSpk &a = grup.at(hasil.indexOf("12/A"));
        QCOMPARE(a.unit.size(), 2);
        QCOMPARE(a.unit.at(0).propId(), QStringLiteral("2"));
        QCOMPARE(grup.last().unit.size(), 2);
    }

    void awalSpk_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("tanda");
        QTest::newRow("12<101") << "12"
                                << "101" << -1;
        QTest::newRow("huruf=0<1") << "SPK-7"
                                   << "1" << -1;
        QTest::newRow("12/A=12/B") << "12/A"
                                   << "12/B" << 0;
        QTest::newRow("007=7") << "007/X"
                               << "7" << 0;
        QTest::newRow("25 digit") << k25 + "9" << k25 + "8/Z" << 1;
    }
    void awalSpk()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, tanda);
        const int c = bandingAwalSpk(a, b);
        QCOMPARE((c > 0) - (c < 0), tanda);
        QCOMPARE((bandingAwalSpk(b, a) > 0) - (bandingAwalSpk(b, a) < 0), -tanda);
    }

    // A column sort moves the group without a work order, except on the SPK column, where it is
    // absent and stays last in both directions; the facility column is absent without a map.
    void urutKolom()
    {
        const QList<ProgresUnit> daftar{unit("1", "", 100, 2), unit("2", "B10", 50), unit("3", "b2", 20)};
        UrutTabel spk;
        spk = spk.klik(0);
        QCOMPARE(spkDari(kelompokSpk(daftar, UrutBangun::blok, spk, std::nullopt, kHariIni)),
                 (QStringList{"b2", "B10", "-"}));
        spk = spk.klik(0);
        QCOMPARE(spkDari(kelompokSpk(daftar, UrutBangun::blok, spk, std::nullopt, kHariIni)),
                 (QStringList{"B10", "b2", "-"}));
        UrutTabel progres;
        progres = progres.klik(2).klik(2);
        QCOMPARE(spkDari(kelompokSpk(daftar, UrutBangun::blok, progres, std::nullopt, kHariIni)),
                 (QStringList{"-", "B10", "b2"}));

        const GrupUnitSpk g{QStringLiteral("B10"), {daftar.at(1), unit("4", "B10", 50)}};
        QVERIFY(kosong(nilaiSpk(g, 4, std::nullopt, kHariIni)));
        const UjiLengkap separuh = std::function<bool(const ProgresUnit &)>(
            [](const ProgresUnit &u) { return u.propId() == QStringLiteral("2"); });
        QCOMPARE(std::get<double>(nilaiSpk(g, 4, separuh, kHariIni)), 0.5);
        QCOMPARE(jumlahLengkap(g.unit, separuh), 1);
        QVERIFY(kosong(nilaiSpk(g, 1, std::nullopt, kHariIni))); // no foreman
        QVERIFY(kosong(nilaiSpk(g, 6, std::nullopt, kHariIni)));
    }

    void ringkas()
    {
        const QList<ProgresUnit> daftar{
            unit("1", "S", 100, 40, "BUDI", "  anggrek "),
            unit("2", "S", 20, 30, "ANTO", "melati"),
            unit("3", "S", 10, 29, "ANTO", "Anggrek"),
            unit("4", "S", 0, -1, "BUDI", ""),
        };
        const RingkasSpk r = RingkasSpk::dari(daftar, kHariIni);
        QCOMPARE(r.rataProgres, 32.5);
        QCOMPARE(r.jumlahSelesai, 1);
        // 30 days and never updated count; 29 days and the finished unit do not.
        QCOMPARE(r.jumlahMandek, 2);
        // Two each: the one met first.
        QCOMPARE(r.mandorUtama, QStringLiteral("BUDI"));
        QCOMPARE(r.daftarCluster, QStringLiteral("Anggrek, Melati"));
        QCOMPARE(r.updateTerakhir, std::optional<QDate>(kHariIni.addDays(-29)));

        const RingkasSpk tanpa = RingkasSpk::dari({unit("5", "", 0, -1)}, kHariIni);
        QCOMPARE(tanpa.mandorUtama, QString());
        QCOMPARE(tanpa.updateTerakhir, std::nullopt);
        QCOMPARE(tanpa.daftarCluster, QString());
    }
};

QTEST_GUILESS_MAIN(TeknikSpkTest)
#include "teknik_spk_test.moc"
