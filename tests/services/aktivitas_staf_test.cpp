/*
 * Checks how staff activity log entries are grouped, sorted and turned into text. The small log
 * built by `logTim` goes through `kelompokkanAktivitas`; the resulting groups are compared field
 * by field, or passed on to `urutkanAktivitas` and reduced by `nama` to a list of names. "Today"
 * is handed in as a fixed date, so the expected texts and ranges are constants. A slot with a
 * `_data` partner runs once per row of that partner.
 */
#include <QObject>
#include <QTest>

#include "services/aktivitas_staf.h"

using namespace lotwise;

// Lets an optional time travel as a test data column, since `addColumn` and `QFETCH` store values
// through Qt's meta-type system.
Q_DECLARE_METATYPE(std::optional<QDateTime>)

namespace {

const QDate kHariIni(2026, 12, 25);

// `waktu` comes before `jabatan`, so a caller that wants a job title has to pass a time or
// `std::nullopt` as well.
EntriLog entri(const char *user, const char *oleh, const char *aksi, std::optional<QDateTime> waktu = std::nullopt,
               const char *jabatan = "")
{
    EntriLog e;
    e.user = QString::fromUtf8(user);
    e.oleh = QString::fromUtf8(oleh);
    e.aksi = QString::fromUtf8(aksi);
    e.waktu = std::move(waktu);
    e.jabatan = QString::fromUtf8(jabatan);
    return e;
}

QDateTime pada(int hari, int jam, int menit)
{
    return QDateTime(QDate(2026, 12, hari), QTime(jam, menit));
}

// Four entries for sari, two for budi and one with neither user nor name. The newest time of sari
// is in her second entry, so the last activity has to be found as a maximum and not taken from the
// first or last entry.
QList<EntriLog> logTim()
{
    return {
        entri("sari", "SARI dewi", "tindak_lanjut", pada(25, 9, 15), "staf it kasir"),
        entri("budi", "Budi", "penjualan", pada(24, 16, 5), "marketing"),
        entri("sari", "", "pembayaran", pada(25, 10, 40), "adm"),
        entri("sari", "Sari", "login", std::nullopt),
        entri("budi", "Budi", "ubah_penjualan", pada(23, 8, 0)),
        entri("", "", "alarm_shown", std::nullopt),
        entri("sari", "Sari", "tindak_lanjut_batal", pada(25, 8, 0)),
    };
}

QStringList nama(const QList<GrupAktivitas> &g)
{
    QStringList n;
    for (const GrupAktivitas &x : g)
        n << x.nama;
    return n;
}

} // namespace

class AktivitasStafTest : public QObject {
    Q_OBJECT

private slots:
    // People are grouped by user name (else name), largest count first; the name and job line
    // come from each person's first entry; follow-ups and data entries by the catalogue.
    void kelompok()
    {
        const QList<GrupAktivitas> g = kelompokkanAktivitas(logTim());
        QCOMPARE(g.size(), 3);
        QCOMPARE(g[0].kunci, QStringLiteral("sari"));
        QCOMPARE(g[0].nama, QStringLiteral("Sari Dewi"));
        QCOMPARE(g[0].jabatan, QStringLiteral("Staf IT Kasir"));
        // 4 entries: `tindak_lanjut` and `tindak_lanjut_batal` are the 2 follow-ups, `pembayaran`
        // is the 1 input, and `login` counts in the total alone. The extra parentheses keep the
        // commas inside the braces from splitting the macro's arguments.
        QCOMPARE((std::tuple{g[0].jumlah, g[0].tindak, g[0].input}), (std::tuple{4, 2, 1}));
        QCOMPARE(g[0].terakhir, pada(25, 10, 40));
        QCOMPARE(g[1].nama, QStringLiteral("Budi"));
        QCOMPARE(g[1].jabatan, QStringLiteral("Marketing"));
        // Both `penjualan` and `ubah_penjualan` count as input, so the whole total of 2 lands
        // there.
        QCOMPARE((std::tuple{g[1].jumlah, g[1].tindak, g[1].input}), (std::tuple{2, 0, 2}));
        QCOMPARE(g[1].terakhir, pada(24, 16, 5));
        // no user and no name: one group with an empty key and name, no time
        QCOMPARE(g[2].kunci, QString());
        QCOMPARE(g[2].nama, QString());
        QVERIFY(!g[2].terakhir);
        QCOMPARE(teksRincianAktivitas(g[1]), QStringLiteral("0 tindak lanjut · 2 input"));
    }

    // Equal counts keep the order of first appearance; a first entry without a name shows the
    // user name; writers without a user name group by their name in any case.
    void kelompokUrutanDanKunci()
    {
        const QList<GrupAktivitas> h =
            kelompokkanAktivitas({entri("eko", "", "login"), entri("ani", "Ani", "login"), entri("eko", "Eko S", "x"),
                                  entri("", "DEWI", "login"), entri("", "dewi", "login")});
        // eko and Dewi tie at 2 and eko came first; Ani came before Dewi but has 1. "eko" stays as
        // typed because it is a user name, while the name "DEWI" is shown as "Dewi". The later
        // "Eko S" does not replace what the first entry gave.
        QCOMPARE(nama(h), (QStringList{"eko", "Dewi", "Ani"}));
        QCOMPARE(h[1].jumlah, 2);
        QVERIFY(kelompokkanAktivitas({}).isEmpty());
    }

    void teksWaktu_data()
    {
        QTest::addColumn<std::optional<QDateTime>>("waktu");
        QTest::addColumn<QString>("teks");
        QTest::newRow("tanpa waktu") << std::optional<QDateTime>() << QStringLiteral("–");
        QTest::newRow("hari ini") << std::optional(pada(25, 7, 5)) << "07:05";
        QTest::newRow("kemarin") << std::optional(pada(24, 16, 5)) << "24/12/2026 16:05";
        // Midnight is a real time and must not be taken for a missing one.
        QTest::newRow("tengah malam") << std::optional(pada(25, 0, 0)) << "00:00";
        // Same day and month as today but another year: the whole date decides whether the short
        // form is used.
        QTest::newRow("tahun lalu") << std::optional(QDateTime(QDate(2025, 12, 25), QTime(23, 59)))
                                    << "25/12/2025 23:59";
    }
    void teksWaktu()
    {
        QFETCH(std::optional<QDateTime>, waktu);
        QFETCH(QString, teks);
        QCOMPARE(teksTerakhir(waktu, kHariIni), teks);
    }

    // Each column ascending and descending; people without a time stay last either way; no
    // column gives the natural order.
    void urut_data()
    {
        QTest::addColumn<QString>("kolom");
        QTest::addColumn<QStringList>("naik");
        QTest::addColumn<QStringList>("turun");
        QTest::newRow("nama") << "nama" << QStringList{"", "Budi", "Sari Dewi"} << QStringList{"Sari Dewi", "Budi", ""};
        QTest::newRow("aktivitas") << "aktivitas" << QStringList{"", "Budi", "Sari Dewi"}
                                   << QStringList{"Sari Dewi", "Budi", ""};
        // Budi and the nameless group both have 0 follow-ups. They keep their natural order in
        // both directions, so the descending list is not simply the ascending one reversed.
        QTest::newRow("tindak") << "tindak" << QStringList{"Budi", "", "Sari Dewi"}
                                << QStringList{"Sari Dewi", "Budi", ""};
        QTest::newRow("input") << "input" << QStringList{"", "Sari Dewi", "Budi"}
                               << QStringList{"Budi", "Sari Dewi", ""};
        QTest::newRow("terakhir") << "terakhir" << QStringList{"Budi", "Sari Dewi", ""}
                                  << QStringList{"Sari Dewi", "Budi", ""};
    }
    void urut()
    {
        QFETCH(QString, kolom);
        QFETCH(QStringList, naik);
        QFETCH(QStringList, turun);
        const QList<GrupAktivitas> g = kelompokkanAktivitas(logTim());
        // A fresh `UrutTabel` has no column. `klik` returns the next state, so its result must be
        // assigned; repeated clicks on one column go ascending, descending, then back to no
        // column.
        UrutTabel u;
        QCOMPARE(nama(urutkanAktivitas(g, u)), (QStringList{"Sari Dewi", "Budi", ""}));
        u = u.klik(kolom);
        QCOMPARE(nama(urutkanAktivitas(g, u)), naik);
        u = u.klik(kolom);
        QCOMPARE(nama(urutkanAktivitas(g, u)), turun);
        u = u.klik(kolom);
        QCOMPARE(nama(urutkanAktivitas(g, u)), (QStringList{"Sari Dewi", "Budi", ""}));
    }

    void rentangDanPesan()
    {
        QCOMPARE(rentangAktivitas(false, kHariIni), (RentangAktivitas{kHariIni, kHariIni}));
        // The longer range is seven days counting both ends: 19 to 25 December.
        QCOMPARE(rentangAktivitas(true, kHariIni), (RentangAktivitas{QDate(2026, 12, 19), kHariIni}));
        QCOMPARE(teksGalatAktivitas(QStringLiteral("Exception: timeout")), QStringLiteral("timeout"));
        // The first "Exception: " is removed even in the middle of the text; a second one stays.
        QCOMPARE(teksGalatAktivitas(QStringLiteral("Gagal: Exception: a Exception: b")),
                 QStringLiteral("Gagal: a Exception: b"));
        QVERIFY(!bisaUrutAktivitas(0));
        QVERIFY(!bisaUrutAktivitas(1));
        QVERIFY(bisaUrutAktivitas(2));
        QCOMPARE(kolomAktivitasLebar().size(), 5);
        QCOMPARE(kolomAktivitasSempit().size(), 3);
    }
};

// Runs on a `QCoreApplication`, so no display is needed. The .moc include below supplies the
// meta-object code for a `Q_OBJECT` class that is defined in a .cpp.
QTEST_GUILESS_MAIN(AktivitasStafTest)
#include "aktivitas_staf_test.moc"
