/*
 * Checks the figures of a start page for one project: booking lists by date and status, the
 * booking fee still owed, down payments due around today, and the start of a one-year range. Small
 * builders make bookings and schedule terms, and the results are compared by id, so a failure
 * shows which row is misplaced. Today is a fixed date handed to the functions under test, which
 * keeps the date limits independent of the day the tests run.
 */
#include <QTest>

#include <algorithm>
#include <limits>

#include "models/beranda.h"

// Lets the schedule lists travel through QVariant as test columns. The macro has to stand outside
// any namespace, hence the full type name.
Q_DECLARE_METATYPE(lotwise::TerminDetail)

using namespace lotwise;

namespace {

// Rows a week or a year away are worked out from this date, so changing it means changing them as
// well.
const QDate kHariIni(2026, 3, 10);

// A booking of project 11 dated `tanggal` ("" for none), status code `status`.
BookingRingkas booking(const QString &id, const QString &tanggal, const QString &status = QStringLiteral("0"),
                       qint64 bf = 0, qint64 sisaBf = 0, qint64 um = 0, const QString &proyek = QStringLiteral("11"))
{
    BookingRingkas b;
    b.id = id;
    b.proyekId = proyek;
    // An empty text leaves the date unset. A text such as "0000-00-00T00:00:00" is parsed but
    // gives an invalid date, the second kind of undated row.
    if (!tanggal.isEmpty())
        b.tanggal = QDateTime::fromString(tanggal, Qt::ISODate);
    b.status = StatusBooking::dari(status);
    b.bookingFee = bf;
    b.sisaBookingFee = sisaBf;
    b.uangMuka = um;
    return b;
}

QStringList id(const QList<BookingRingkas> &daftar)
{
    QStringList h;
    for (const BookingRingkas &b : daftar)
        h << b.id;
    return h;
}

TerminDetail termin(const QString &jenis, const QString &tempo, qint64 nominal, qint64 subtotal = 0)
{
    TerminDetail t;
    t.jenis = jenis;
    if (!tempo.isEmpty())
        t.tanggal = QDateTime(QDate::fromString(tempo, Qt::ISODate), QTime(0, 0));
    t.nominal = nominal;
    t.subtotal = subtotal;
    return t;
}

} // namespace

class BerandaTest : public QObject {
    Q_OBJECT

private slots:
    // Sorting newest first with undated rows (and those before 1990) last; the lists by date
    // and by status; another project's rows dropped.
    void ringkasan()
    {
        const QList<BookingRingkas> baris{
            booking("lama", "2025-03-11T09:00:00", "0", 500, 500, 1),
            booking("tanpa", "", "0", 100, 100),
            booking("hari1", "2026-03-10T08:00:00", "2", 0, 0, 10),
            booking("batal", "2026-03-10T12:00:00", "1", 2500000, 2500000, 900),
            booking("lain", "2026-03-10T13:00:00", "0", 1, 1, 1, "14"),
            booking("kuno", "1989-12-31T10:00:00", "3", 1, 1, 1),
            booking("bulan", "2026-03-01T00:00:00", "0", 100, 0, 5),
            booking("bulanLalu", "2026-02-28T23:59:59", "0", 100, 70),
            booking("tahunLalu", "2025-03-10T10:00:00", "9"),
        };
        // "batal" is cancelled but still counts among today's bookings. "lain" would be the newest
        // row and is dropped because it belongs to project 14.
        const RingkasanBeranda r = RingkasanBeranda::dari(baris, "11", kHariIni);
        QCOMPARE(id(r.hariIni), QStringList({"batal", "hari1"}));
        QCOMPARE(id(r.bulanIni), QStringList({"batal", "hari1", "bulan"}));
        // Booking and contract only: the cancelled one with a balance, the transfer, the
        // unknown code are not active.
        QCOMPARE(id(r.sisaBf), QStringList({"bulanLalu", "lama", "tanpa"}));
        QCOMPARE(id(r.adaUm), QStringList({"hari1", "bulan", "lama"}));
        // The newest list ignores status and stops at six. Eight rows belong to the project, so
        // "tanpa" and "kuno", sorted last, fall off.
        QCOMPARE(id(r.terbaru), QStringList({"batal", "hari1", "bulan", "bulanLalu", "lama", "tahunLalu"}));
        // 70 + 500 + 100 from the three active rows. The 2500000 of the cancelled booking stays
        // out.
        QCOMPARE(r.sisaBookingFee(), qint64(670));

        const RingkasanBeranda kosong = RingkasanBeranda::dari({}, "11", kHariIni);
        QVERIFY(kosong.hariIni.isEmpty() && kosong.terbaru.isEmpty() && kosong.adaUm.isEmpty());
        QCOMPARE(kosong.sisaBookingFee(), qint64(0));
    }

    // Undated rows keep their order after the dated ones; the 41st active booking with a down
    // payment is not taken.
    void batasAdaUm()
    {
        QList<BookingRingkas> baris;
        // One booking a day going back, so the id equals the age in days and "0" is the newest.
        for (int i = 0; i < 45; ++i)
            baris << booking(QString::number(i), QDateTime(kHariIni.addDays(-i), QTime(9, 0)).toString(Qt::ISODate),
                             "0", 0, 0, 1000);
        baris << booking("x", "") << booking("y", "0000-00-00T00:00:00") << booking("z", "1989-01-01T00:00:00");
        const RingkasanBeranda r = RingkasanBeranda::dari(baris, "11", kHariIni);
        QCOMPARE(r.adaUm.size(), RingkasanBeranda::kMaksAdaUm);
        // Ids 0 to 39 are the forty newest, so the limit is applied after sorting.
        QCOMPARE(r.adaUm.last().id, QStringLiteral("39"));
        QList<BookingRingkas> urut = baris;
        // Feeding the rows oldest first must give the same lists, which proves that the order
        // comes from the dates and not from the input.
        std::reverse(urut.begin(), urut.end());
        const RingkasanBeranda balik = RingkasanBeranda::dari(urut, "11", kHariIni);
        QCOMPARE(id(balik.terbaru), QStringList({"0", "1", "2", "3", "4", "5"}));
        // The slice is z, y, x, 44, 43. The dated rows move to the front, while z, y, x keep their
        // input order, so the sort has to be stable.
        QCOMPARE(id(RingkasanBeranda::dari(urut.mid(0, 5), "11", kHariIni).terbaru),
                 QStringList({"43", "44", "z", "y", "x"}));
        QCOMPARE(balik.adaUm.last().id, QStringLiteral("39"));
    }

    // Balances near the largest amount add up to the largest amount instead of wrapping.
    void sisaBookingFeeJenuh()
    {
        constexpr qint64 kMaks = std::numeric_limits<qint64>::max();
        RingkasanBeranda r;
        // The second row already passes the limit, and the third adds to a sum that is at the
        // limit.
        r.sisaBf << booking("a", "", "0", 1, kMaks - 5, 0) << booking("b", "", "0", 1, 10, 0)
                 << booking("c", "", "0", 1, kMaks, 0);
        QCOMPARE(r.sisaBookingFee(), kMaks);
        // This sum reaches the limit exactly and must not be treated as an overflow.
        r.sisaBf = {booking("a", "", "0", 1, kMaks - 5), booking("b", "", "0", 1, 5)};
        QCOMPARE(r.sisaBookingFee(), kMaks);
    }

    void jadwalUm_data()
    {
        QTest::addColumn<QList<TerminDetail>>("jadwal");
        QTest::addColumn<QList<int>>("ke");
        QTest::addColumn<QList<qint64>>("nominal");
        // Both ends of the window are included: 3 March and 17 March are seven days from 10 March.
        // The kind is matched without regard to case.
        QTest::newRow("tepat 7 hari lalu dan 7 hari lagi")
            << QList<TerminDetail>{termin("Uang Muka", "2026-03-03", 100), termin("UANG MUKA", "2026-03-17", 200)}
            << QList<int>{1, 2} << QList<qint64>{100, 200};
        QTest::newRow("8 hari lalu dan 8 hari lagi")
            << QList<TerminDetail>{termin("Uang Muka", "2026-03-02", 100), termin("uang muka", "2026-03-18", 200)}
            << QList<int>{} << QList<qint64>{};
        // ke numbers the down payments across the whole schedule, including those outside the
        // window. The booking fee is not counted, so this is the third.
        QTest::newRow("hanya yang ketiga dari tiga")
            << QList<TerminDetail>{termin("Booking Fee", "2026-03-10", 5), termin("Uang Muka 1", "2026-01-10", 100),
                                   termin("Uang Muka 2", "2026-02-10", 100), termin("Uang Muka 3", "2026-03-10", 100)}
            << QList<int>{3} << QList<qint64>{100};
        // The undated term gives no entry but still takes number 1. For the second, the subtotal
        // 330 is used before the nominal 300.
        QTest::newRow("tanpa tanggal tetap terhitung")
            << QList<TerminDetail>{termin("Uang muka", "", 100), termin("Angsuran", "2026-03-10", 9),
                                   termin("Uang muka", "2026-03-11", 300, 330)}
            << QList<int>{2} << QList<qint64>{330};
        // A subtotal of 0 means none was given, so the nominal is taken.
        QTest::newRow("subtotal di bawah 1 memakai nominal")
            << QList<TerminDetail>{termin("Uang Muka", "2026-03-10", 400, 0)} << QList<int>{1} << QList<qint64>{400};
    }
    void jadwalUm()
    {
        QFETCH(QList<TerminDetail>, jadwal);
        QFETCH(QList<int>, ke);
        QFETCH(QList<qint64>, nominal);
        const BookingRingkas b = booking("7", "2026-01-01T00:00:00");
        const QList<JadwalUm> hasil = jadwalUmDari(b, jadwal, kHariIni);
        QList<int> k;
        QList<qint64> n;
        for (const JadwalUm &j : hasil) {
            k << j.ke;
            n << j.nominal;
            QCOMPARE(j.booking.id, QStringLiteral("7"));
        }
        QCOMPARE(k, ke);
        QCOMPARE(n, nominal);
    }

    void awalSetahun_data()
    {
        QTest::addColumn<QDate>("hari");
        QTest::addColumn<QDate>("awal");
        QTest::newRow("biasa") << QDate(2026, 3, 10) << QDate(2025, 3, 10);
        // 2023 has no 29 February, so the range starts on 1 March and not on the 28th.
        QTest::newRow("29 Februari") << QDate(2024, 2, 29) << QDate(2023, 3, 1);
        // The day is kept even though 2024 has a 29th: the last day of a month is not carried
        // over.
        QTest::newRow("28 Februari") << QDate(2025, 2, 28) << QDate(2024, 2, 28);
        QTest::newRow("1 Januari") << QDate(2026, 1, 1) << QDate(2025, 1, 1);
        QTest::newRow("31 Desember") << QDate(2026, 12, 31) << QDate(2025, 12, 31);
    }
    void awalSetahun()
    {
        QFETCH(QDate, hari);
        QFETCH(QDate, awal);
        // The slot of the same name hides the function, so it is called through its namespace.
        QCOMPARE(lotwise::awalSetahun(hari), awal);
    }
};

QTEST_GUILESS_MAIN(BerandaTest)
#include "beranda_test.moc"
