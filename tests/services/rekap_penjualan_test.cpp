/*
 * Checks how monthly sales recap figures, their labels and the transaction dialog's cancellation
 * texts are derived from raw rows. Small builders assemble JSON text with single quotes and turn
 * it into the model types, so a test names just the members it cares about. Months and
 * cancellations are bundled by data(), narrowed to the shown months by bulanTampil and summed by
 * ringkasRekap; transactions are matched through a per-booking lookup built for one month. Dates
 * are judged in local time, so the time zone is fixed before the first test runs. Slots ending in
 * _data supply the rows for the slot of the same name.
 */
#include <QObject>

#include <QTest>

#include <ctime>
#include <limits>

#include "json_uji.h"
#include "models/laporan.h"
#include "models/pembatalan.h"
#include "services/laporan_unit.h"
#include "services/rekap_penjualan.h"
#include "utils/format.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::objek;

namespace {

constexpr qint64 kMaks = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

RekapBulan bulan(const char *json)
{
    return RekapBulan(Baris::dari(objek(j(json))));
}

// isi holds extra members without a leading comma: bulan(2025, 3, "'batal_qty':'3'") builds
// {'tahun':'2025','bulan':'3','batal_qty':'3'}. The month is written without zero padding.
RekapBulan bulan(int tahun, int bln, const QString &isi = {})
{
    QString t = QStringLiteral("{'tahun':'%1','bulan':'%2'").arg(tahun).arg(bln);
    if (!isi.isEmpty())
        t += u',' + isi;
    t += u'}';
    // The temporary from toUtf8() lives until the end of this full expression, so the pointer
    // stays valid while the other overload parses it.
    return bulan(t.toUtf8().constData());
}

// The category and kind are always written here, so a row lacking them has to be built by hand.
// lain adds further members, such as a transfer flag.
Pembatalan batal(const QString &bookId, const QString &tgl, const QString &ket = QStringLiteral("Refund"),
                 const QString &lain = {})
{
    // The three-argument arg() fills the placeholders in a single pass, so a percent sign inside a
    // value is not substituted again. %1 serves twice: booking 11 gives uc_id u11 and book_id 11.
    QString t = QStringLiteral("{'uc_id':'u%1','book_id':'%1','uc_tgl':'%2','uc_ket':'%3','jenis_cancel':'BOOKING'")
                    .arg(bookId, tgl, ket);
    if (!lain.isEmpty())
        t += u',' + lain;
    t += u'}';
    return Pembatalan(Baris::dari(objek(j(t.toUtf8().constData()))));
}

// Sets no is_peralihan flag: the category text by itself must be enough for the row to be treated
// as a transfer.
Pembatalan gu(const QString &bookId, const QString &tgl)
{
    return batal(bookId, tgl, QStringLiteral("Ganti unit"));
}

TransaksiRekap transaksi(const QString &bookId, const QString &lain = {})
{
    QString t = QStringLiteral("{'book_id':'%1'").arg(bookId);
    if (!lain.isEmpty())
        t += u',' + lain;
    t += u'}';
    return TransaksiRekap(Baris::dari(objek(j(t.toUtf8().constData()))));
}

DataRekap data(QList<RekapBulan> rekap, QList<Pembatalan> pembatalan = {})
{
    DataRekap d;
    d.rekap = std::move(rekap);
    d.pembatalan = std::move(pembatalan);
    d.waktu = QDateTime::currentDateTime();
    return d;
}

// Keeps the order of the list, so comparing labels also checks sorting. A row without a valid
// first day shows as "?" in the comparison instead of an empty value being dereferenced.
QStringList label(const QList<AngkaRekap> &a)
{
    QStringList l;
    for (const AngkaRekap &x : a)
        l.append(x.awal() ? labelBulan(*x.awal()) : QStringLiteral("?"));
    return l;
}

} // namespace

class RekapPenjualanTest : public QObject {
    Q_OBJECT

    QByteArray _tzAwal;

private Q_SLOTS:
    void initTestCase()
    {
        // Must be read before the next statement overwrites it; cleanupTestCase works from this
        // copy.
        _tzAwal = qgetenv("TZ");
        // The office's zone: a cancellation at 00:30 +07:00 on the 1st is on the 1st here.
        qputenv("TZ", "Asia/Jakarta");
        // Makes the C library reread TZ; changing the environment alone may leave the earlier zone
        // in use for local times.
        tzset();
    }
    void cleanupTestCase()
    {
        qputenv("TZ", _tzAwal);
        tzset();
    }

    // ---- a month's cancellations and net
    void angka_data()
    {
        // Counts are passed as text because the row's fields are text; this also lets non-numeric
        // input be tried. The order of the columns must match the order of the values in each row
        // below.
        QTest::addColumn<QString>("bookQty");
        QTest::addColumn<QString>("batalQty");
        QTest::addColumn<int>("peralihan");
        QTest::addColumn<bool>("termasuk");
        QTest::addColumn<qint64>("batalDihitung");
        QTest::addColumn<qint64>("nett");

        // With transfers off, 3 - 1 = 2 cancellations count and the net is 10 - 2 = 8. The next
        // row switches them on: all 3 count and the net is 10 - 3 = 7.
        QTest::newRow("3 of which 1 transfer, off") << "10"
                                                    << "3" << 1 << false << qint64(2) << qint64(8);
        QTest::newRow("3 of which 1 transfer, on") << "10"
                                                   << "3" << 1 << true << qint64(3) << qint64(7);
        // More transfers dated in the month than Kavera counted: never a negative count.
        QTest::newRow("1 with 2 transfers, off") << "4"
                                                 << "1" << 2 << false << qint64(0) << qint64(4);
        QTest::newRow("1 with 2 transfers, on") << "4"
                                                << "1" << 2 << true << qint64(1) << qint64(3);
        // A negative count reads 0, with or without transfers (the range 0 … count stays sound).
        QTest::newRow("negative count") << "5"
                                        << "-2" << 0 << false << qint64(0) << qint64(5);
        // Taking the transfer off must not push the count to -1: it stays 0 and the net is 5 - 0 =
        // 5.
        QTest::newRow("negative count, transfer") << "5"
                                                  << "-2" << 1 << false << qint64(0) << qint64(5);
        QTest::newRow("negative count, on") << "5"
                                            << "-7" << 1 << true << qint64(0) << qint64(5);
        // Only the cancellation count has a floor of 0; the net may go below it, here 0 - 2 = -2.
        QTest::newRow("no bookings, 2 cancellations") << "0"
                                                      << "2" << 0 << false << qint64(2) << qint64(-2);
        QTest::newRow("non-numeric") << "abc"
                                     << "x" << 0 << false << qint64(0) << qint64(0);
        // -(kMaks - 1) still fits in qint64, so this row checks exact arithmetic near the limit,
        // not clamping.
        QTest::newRow("largest count less a transfer")
            << "0"
            << "9223372036854775807" << 1 << false << kMaks - 1 << -(kMaks - 1);
        // The net of the smallest booking count less one cancellation is held, not wrapped.
        QTest::newRow("net held at the bottom") << "-9223372036854775808"
                                                << "1" << 0 << false << qint64(1) << kMin;
    }
    void angka()
    {
        QFETCH(QString, bookQty);
        QFETCH(QString, batalQty);
        QFETCH(int, peralihan);
        QFETCH(bool, termasuk);
        QFETCH(qint64, batalDihitung);
        QFETCH(qint64, nett);
        // Filled by hand instead of through bulanTampil, so the number of transfers can exceed the
        // cancellations without a matching list.
        AngkaRekap a;
        a.baris = bulan(2025, 3, QStringLiteral("'book_qty':'%1','batal_qty':'%2'").arg(bookQty, batalQty));
        a.peralihan = peralihan;
        a.termasukPeralihan = termasuk;
        QCOMPARE(a.batal(), batalDihitung);
        QCOMPARE(a.nett(), nett);
        // batalQty() has to apply the floor as well: were it to return -2 for "-2", the upper
        // bound would lie below the lower one.
        QVERIFY(a.batal() >= 0 && a.batal() <= a.batalQty());
    }

    // ---- transfers by the month of their cancellation date
    void peralihan()
    {
        // The offsets are chosen to cross midnight. Entry 2 is 17:30 UTC on 28 February but
        // already 1 March at +07:00; entry 3 is 16:50 UTC, which is 23:50 on 28 February at
        // +07:00.
        const QList<Pembatalan> p{
            gu("1", "2025-03-10"),
            // On the 1st at 00:30 in the office's zone: March, though UTC says February.
            gu("2", "2025-03-01T00:30:00+07:00"),
            // The last minutes of February in the office's zone (March in UTC+9).
            gu("3", "2025-03-01T01:50:00+09:00"),
            batal("4", "2025-03-12"),                                                 // not a transfer
            batal("5", "2025-03-15", QStringLiteral("Refund"), "'is_peralihan':'1'"), // flagged
            gu("6", ""),                                                              // no date: never counted
            gu("7", "0000-00-00"),                                                    // before 1990
            gu("8", "2025-04-02"),
        };
        const DataRekap d = data({}, p);
        // The day of the argument plays no part: 20 March asks for the whole month and finds
        // entries 1, 2 and 5.
        QCOMPARE(d.peralihan(QDate(2025, 3, 20)), 3);
        QCOMPARE(d.peralihan(QDate(2025, 2, 1)), 1);
        QCOMPARE(d.peralihan(QDate(2025, 4, 1)), 1);
        // The year has to match too; March 2024 takes nothing from March 2025.
        QCOMPARE(d.peralihan(QDate(2024, 3, 1)), 0);

        // The month's figures take the transfers of its own month, whatever the booking's month.
        const QList<AngkaRekap> a =
            bulanTampil(data({bulan(2025, 2, "'batal_qty':'1'"), bulan(2025, 3, "'batal_qty':'3'")}, p), 2025, false);
        // February has 1 cancellation less 1 transfer and March 3 less 3, so both counts read 0
        // while the number of transfers is kept for the label.
        QCOMPARE(a.size(), 2);
        QCOMPARE(a.at(0).peralihan, 1);
        QCOMPARE(a.at(0).batal(), 0);
        QCOMPARE(a.at(1).peralihan, 3);
        QCOMPARE(a.at(1).batal(), 0);
        QCOMPARE(subSelBatal(a.at(1)), QStringLiteral("+3 GU"));
        // A copy, so only the flag differs from the row before: the same 3 transfers change from
        // an addition to a part of the count.
        AngkaRekap on = a.at(1);
        on.termasukPeralihan = true;
        QCOMPARE(subSelBatal(on), QStringLiteral("incl. 3 GU"));
        on.peralihan = 0;
        // Without transfers there is no label at all, which differs from an empty text, even with
        // the flag still on.
        QCOMPARE(subSelBatal(on), std::nullopt);
    }

    // ---- years and the year shown
    void tahun_data()
    {
        QTest::addColumn<QList<int>>("tahunBaris");
        QTest::addColumn<std::optional<int>>("dipilih");
        QTest::addColumn<QList<int>>("tahun");
        // An empty optional stands for every year, both as the choice and as the result.
        QTest::addColumn<std::optional<int>>("efektif");

        const QList<int> dua{2024, 2024, 2025, 2025};
        QTest::newRow("chosen year present")
            << dua << std::optional<int>(2024) << QList<int>{2025, 2024} << std::optional<int>(2024);
        QTest::newRow("current year absent: the latest")
            << QList<int>{2023, 2024} << std::optional<int>(2026) << QList<int>{2024, 2023} << std::optional<int>(2024);
        // The fallback is the latest year, not the nearest: 2019 leads to 2025 although 2024 is
        // closer.
        QTest::newRow("older year absent: the latest too")
            << dua << std::optional<int>(2019) << QList<int>{2025, 2024} << std::optional<int>(2025);
        QTest::newRow("all years") << dua << std::optional<int>() << QList<int>{2025, 2024} << std::optional<int>();
        // With no years to fall back on, the chosen 2026 passes through unchanged.
        QTest::newRow("no rows keeps the choice")
            << QList<int>{} << std::optional<int>(2026) << QList<int>{} << std::optional<int>(2026);
    }
    void tahun()
    {
        QFETCH(QList<int>, tahunBaris);
        QFETCH(std::optional<int>, dipilih);
        QFETCH(QList<int>, tahun);
        QFETCH(std::optional<int>, efektif);
        QList<RekapBulan> rekap;
        // Counts up across the rows so that repeated years get different months: 2024-1, 2024-2,
        // 2025-3, 2025-4.
        int b = 1;
        for (int t : tahunBaris)
            rekap.append(bulan(t, b++));
        QCOMPARE(tahunRekap(rekap), tahun);
        // The effective year is picked from the reduced list of years, not from the rows, so the
        // two functions are checked in the order they depend on each other.
        QCOMPARE(tahunEfektif(dipilih, tahunRekap(rekap)), efektif);
    }

    void bulanDitampilkan()
    {
        const DataRekap d = data({bulan(2024, 11), bulan(2024, 12), bulan(2025, 1), bulan(2025, 8)});
        QCOMPARE(label(bulanTampil(d, 2025, false)), (QStringList{"Jan 2025", "Agu 2025"}));
        QCOMPARE(label(bulanTampil(d, 2024, false)), (QStringList{"Nov 2024", "Des 2024"}));
        // Every year: the data's (ascending) order; a month without a row is not filled in.
        QCOMPARE(label(bulanTampil(d, std::nullopt, false)),
                 (QStringList{"Nov 2024", "Des 2024", "Jan 2025", "Agu 2025"}));
        // A year without rows gives an empty list; bulanTampil does not switch to another year,
        // which is left to tahunEfektif.
        QCOMPARE(bulanTampil(d, 2023, false).size(), 0);
        // Mei, Agu, Okt and Des differ from the English short names, so labels taken from an
        // English locale would fail here. Day 9 shows that any day of the month will do.
        const QStringList nama{"Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(labelBulan(QDate(2025, m, 9)), nama.at(m - 1) + QStringLiteral(" 2025"));
    }

    // ---- the tiles' sums
    void ringkasan()
    {
        const QList<Pembatalan> p{gu("1", "2025-03-03")};
        const DataRekap d =
            data({bulan(2025, 2,
                        "'book_qty':'4','book_dpp':'1200000000','kontrak_qty':'2','kontrak_dpp':'500000000',"
                        "'akad_qty':'1','akad_dpp':'300000000','batal_qty':'0','batal_dpp':'0'"),
                  bulan(2025, 3,
                        "'book_qty':'0','book_dpp':'0','kontrak_qty':'1','kontrak_dpp':'250000000',"
                        "'akad_qty':'2','akad_dpp':'600000000','batal_qty':'3','batal_dpp':'900000000'")},
                 p);
        // Transfers are left out: cancellations are 0 + (3 - 1) = 2, and the net is 4 - 2 = 2.
        // Contracts add up to 2 + 1 and signings to 1 + 2.
        const RingkasanRekap mati = ringkasRekap(bulanTampil(d, 2025, false));
        QCOMPARE(mati.booking, 4);
        QCOMPARE(mati.nilaiBooking, 1200000000);
        QCOMPARE(mati.kontrak, 3);
        QCOMPARE(mati.nilaiKontrak, 750000000);
        QCOMPARE(mati.akad, 3);
        QCOMPARE(mati.nilaiAkad, 900000000);
        QCOMPARE(mati.batal, 2);
        QCOMPARE(mati.nilaiBatal, 900000000); // never adjusted for transfers
        QCOMPARE(mati.nett, 2);
        QCOMPARE(mati.peralihan, 1);
        QCOMPARE(subUbinBatal(mati, false), QStringLiteral("1 peralihan unit tidak dihitung"));
        // Same data with transfers included: 0 + 3 = 3 cancellations, so the net drops to 4 - 3 =
        // 1.
        const RingkasanRekap hidup = ringkasRekap(bulanTampil(d, 2025, true));
        QCOMPARE(hidup.batal, 3);
        QCOMPARE(hidup.nett, 1);
        QCOMPARE(subUbinBatal(hidup, true), QStringLiteral("termasuk 1 peralihan unit"));
        // Money in the "Batal" tile only when no shown month has transfers.
        const RingkasanRekap feb = ringkasRekap(bulanTampil(data({d.rekap.at(0)}, p), 2025, false));
        // The list still holds the transfer of March, but only February is shown, so it must not
        // affect the tile, which falls back to February's cancelled value of 0.
        QCOMPARE(subUbinBatal(feb, false), QStringLiteral("Rp ") + rupiahRingkas(0));
        QCOMPARE(subUbinBooking(mati, 2025), QStringLiteral("Rp ") + rupiahRingkas(1200000000) + " · 2025");
        QCOMPARE(subUbinBooking(mati, std::nullopt),
                 QStringLiteral("Rp ") + rupiahRingkas(1200000000) + " · semua periode");
        // Only the end of the note is compared, since that is the part that changes with the
        // switch.
        QVERIFY(catatanRekap(false).endsWith(QStringLiteral("booking − batal, tanpa peralihan unit (Ganti unit).")));
        QVERIFY(catatanRekap(true).endsWith(QStringLiteral("booking − batal.")));
    }

    // Values and counts at the ends of qint64 are held there, not wrapped.
    void ringkasanJenuh()
    {
        const char *besar = "'book_qty':'9223372036854775807','book_dpp':'9223372036854775807',"
                            "'kontrak_dpp':'9223372036854775807','akad_dpp':'9223372036854775807',"
                            "'batal_qty':'9223372036854775807','batal_dpp':'9223372036854775807'";
        const char *kecil = "'book_qty':'-9223372036854775808','book_dpp':'-9223372036854775808',"
                            "'batal_dpp':'-9223372036854775808'";
        const RingkasanRekap naik =
            ringkasRekap(bulanTampil(data({bulan(2025, 1, besar), bulan(2025, 2, besar)}), 2025, true));
        QCOMPARE(naik.booking, kMaks);
        QCOMPARE(naik.nilaiBooking, kMaks);
        QCOMPARE(naik.nilaiKontrak, kMaks);
        QCOMPARE(naik.nilaiAkad, kMaks);
        QCOMPARE(naik.batal, kMaks);
        QCOMPARE(naik.nilaiBatal, kMaks);
        // The highest count less itself is 0, whether taken month by month or from the held
        // totals.
        QCOMPARE(naik.nett, 0);
        const RingkasanRekap turun =
            ringkasRekap(bulanTampil(data({bulan(2025, 1, kecil), bulan(2025, 2, kecil)}), 2025, false));
        QCOMPARE(turun.booking, kMin);
        QCOMPARE(turun.nilaiBooking, kMin);
        // Unlike the count, a negative cancelled value is not raised to 0; the two lowest values
        // are added and held at the bottom.
        QCOMPARE(turun.nilaiBatal, kMin);
        QCOMPARE(turun.nett, kMin);
    }

    // ---- the dialog's cancellation of a transaction
    void cocok_data()
    {
        // utama is the main line and kedua the line under it; a transaction without a match gives
        // "–" and an empty text.
        QTest::addColumn<QList<Pembatalan>>("pembatalan");
        QTest::addColumn<QString>("bookId");
        QTest::addColumn<QString>("utama");
        QTest::addColumn<QString>("kedua");
        QTest::addColumn<bool>("peralihan");

        QTest::newRow("one in the month") << QList<Pembatalan>{batal("11", "2025-03-04")} << "11"
                                          << "Refund"
                                          << "04/03/2025 · Booking" << false;
        // Position in the list decides, not the date: the entry of 5 March comes last and replaces
        // the one of 20 March.
        QTest::newRow("cancelled twice: the later in the list")
            << QList<Pembatalan>{batal("11", "2025-03-20", QStringLiteral("Refund")),
                                 batal("11", "2025-03-05", QStringLiteral("Pindah bank"))}
            << "11"
            << "Pindah bank"
            << "05/03/2025 · Booking" << false;
        QTest::newRow("cancelled in another month") << QList<Pembatalan>{batal("11", "2025-04-01")} << "11"
                                                    << "–"
                                                    << "" << false;
        // 00:10 at +07:00 is still 28 February in UTC, so this match depends on the zone set in
        // initTestCase.
        QTest::newRow("local 1st of the month") << QList<Pembatalan>{batal("11", "2025-03-01T00:10:00+07:00")} << "11"
                                                << "Refund"
                                                << "01/03/2025 · Booking" << false;
        QTest::newRow("transfer") << QList<Pembatalan>{gu("11", "2025-03-09")} << "11"
                                  << "Ganti unit"
                                  << "09/03/2025 · Booking · peralihan unit" << true;
        // Built directly because batal() always writes a category and a kind. The missing category
        // becomes "Batal", the missing kind leaves no separator behind, and the spaces around the
        // id are ignored.
        QTest::newRow("no category, no kind")
            << QList<Pembatalan>{Pembatalan(Baris::dari(objek(j("{'book_id':' 11 ','uc_tgl':'2025-03-02'}"))))} << "11"
            << "Batal"
            << "02/03/2025" << false;
        // Spaces sit on opposite sides of the two ids, so both the lookup key and the
        // transaction's id have to be trimmed.
        QTest::newRow("ids trimmed") << QList<Pembatalan>{batal(" 11", "2025-03-04")} << "11 "
                                     << "Refund"
                                     << "04/03/2025 · Booking" << false;
        QTest::newRow("other booking") << QList<Pembatalan>{batal("12", "2025-03-04")} << "11"
                                       << "–"
                                       << "" << false;
        // A transaction without a booking id takes no cancellation without one.
        QTest::newRow("no ids") << QList<Pembatalan>{batal("", "2025-03-04")} << ""
                                << "–"
                                << "" << false;
    }
    void cocok()
    {
        QFETCH(QList<Pembatalan>, pembatalan);
        QFETCH(QString, bookId);
        QFETCH(QString, utama);
        QFETCH(QString, kedua);
        QFETCH(bool, peralihan);
        // The lookup holds the cancellations of March 2025 only; one from another month is
        // therefore the same as none when the transaction's id is looked up.
        const BatalPerBooking peta = batalPerBooking(pembatalan, QDate(2025, 3, 1));
        const TeksBatalTransaksi t = teksBatalTransaksi(batalTransaksi(peta, transaksi(bookId)));
        QCOMPARE(t.utama, utama);
        QCOMPARE(t.kedua, kedua);
        QCOMPARE(t.peralihan, peralihan);
    }

    void urutTransaksi()
    {
        // Each row tests a gap or a trap: row 3 has no booking date, row 2 gets no cancellation
        // below, and the names mix upper and lower case.
        const QList<TransaksiRekap> baris{
            transaksi("1", "'blok':'B-10','cus_nm':'ZAINAL','nom_jual_nett':'300','book_tgl':'2025-03-09'"),
            transaksi("2", "'blok':'B-2','cus_nm':'andi','nom_jual_nett':'100','book_tgl':'2025-03-01'"),
            transaksi("3", "'blok':'A-7','cus_nm':'Budi','nom_jual_nett':'200'"),
        };
        const BatalPerBooking peta =
            batalPerBooking({batal("1", "2025-03-20"), batal("3", "2025-03-02")}, QDate(2025, 3, 1));
        const auto blok = [&](const UrutTabel &u) {
            QStringList l;
            for (const TransaksiRekap &t : urutkanTransaksi(baris, u, peta))
                l.append(t.blok());
            return l;
        };
        // A default sort setting leaves the rows in the order given. In the cases below, the
        // second member is the direction: false ascending, true descending.
        QCOMPARE(blok({}), (QStringList{"B-10", "B-2", "A-7"}));
        QCOMPARE(blok({kUrutNilai, false}), (QStringList{"B-2", "A-7", "B-10"}));
        // Case is ignored: andi, Budi, ZAINAL. Comparing raw character codes would put the
        // lowercase andi last.
        QCOMPARE(blok({kUrutKonsumen, false}), (QStringList{"B-2", "A-7", "B-10"}));
        // Without a cancellation in the month: last, in both directions.
        QCOMPARE(blok({kUrutBatal, false}), (QStringList{"A-7", "B-10", "B-2"}));
        // Reversing swaps just the two dated rows, 20 March before 2 March; B-2 stays at the end.
        QCOMPARE(blok({kUrutBatal, true}), (QStringList{"B-10", "A-7", "B-2"}));
        // The row without a booking date comes after 1 and 9 March.
        QCOMPARE(blok({kUrutBooking, false}), (QStringList{"B-2", "B-10", "A-7"}));
    }

    void totalTransaksiJenuh()
    {
        const QList<TransaksiRekap> baris{transaksi("1", "'nom_jual_nett':'9223372036854775807'"),
                                          transaksi("2", "'nom_jual_nett':'5'")};
        // Adding 5 to the largest value must stop there instead of wrapping to a negative total.
        QCOMPARE(totalTransaksi(baris), kMaks);
        QCOMPARE(ringkasanTransaksi(baris), QStringLiteral("2 transaksi · ") + rupiah(kMaks));
        // The amount is spelled out here, which pins the dot grouping; the comparison above relies
        // on rupiah() for its own expected text.
        QCOMPARE(ringkasanTransaksi({transaksi("1", "'nom_jual_nett':'1500000'")}),
                 QStringLiteral("1 transaksi · Rp 1.500.000"));
    }

    void teksBaris()
    {
        const TransaksiRekap t =
            transaksi("1", "'blok':'A-1','type':'Tipe  36 /  72','sprop_cluster':'TAMAN INDAH','cus_nm':'SITI AMINAH',"
                           "'mrk_nm':'RUDI HARTONO','kry_group':'Tim A','cr_bayar':'KPR','book_no':'BK-9',"
                           "'book_tgl':'2025-03-04','arkon_no':'','arkon_tgl':'0000-00-00'");
        // The type takes precedence over the cluster, which is also present, and runs of spaces
        // shrink to one.
        QCOMPARE(keteranganBlok(t), QStringLiteral("Tipe 36 / 72"));
        // Without a type the cluster name is used, with its capitals reduced to initials.
        QCOMPARE(keteranganBlok(transaksi("2", "'sprop_cluster':'TAMAN INDAH'")), QStringLiteral("Taman Indah"));
        QCOMPARE(keteranganKonsumen(t), QStringLiteral("Rudi Hartono · Tim A · KPR"));
        // Missing parts vanish together with their separators, and the payment method keeps its
        // capitals, unlike the marketing name above.
        QCOMPARE(keteranganKonsumen(transaksi("3", "'cr_bayar':'CASH'")), QStringLiteral("CASH"));
        // An empty contract number with an all-zero date gives a lone dash, with no brackets for
        // the date.
        QCOMPARE(barisBookingKontrak(t), QStringLiteral("Booking BK-9 (04/03/2025) · Kontrak –"));
        QCOMPARE(judulTransaksi(JenisTransaksiRekap::akad, QDate(2025, 3, 1)), QStringLiteral("Akad · Mar 2025"));
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc output is included below because a
// Q_OBJECT class defined in a .cpp file needs its meta-object code in the same translation unit.
QTEST_GUILESS_MAIN(RekapPenjualanTest)
#include "rekap_penjualan_test.moc"
