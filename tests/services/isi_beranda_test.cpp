/*
 * Checks what the home page shows, derived from plain data: which day data each role needs, the
 * main card, the progress, the badges, the recent-sales rows and the closing text. The helpers in
 * the unnamed namespace build small summaries, mortgage files and legal units in memory, so no
 * server or window is involved. Main-card tests hand these to isiUtama through a DataUtama, whose
 * members may be left unset to stand for data that has not arrived. Table-driven slots take their
 * cases from the slot of the same name ending in _data. Expected amounts go through rupiah(), so
 * the tests fix the wording around an amount and not its formatting.
 */
#include <QObject>
#include <QTest>

#include <algorithm>
#include <limits>

#include "json_uji.h"
#include "models/booking.h"
#include "models/legalitas.h"
#include "models/proses_kpr.h"
#include "services/isi_beranda.h"
#include "utils/format.h"
#include "utils/json.h"

using namespace lotwise;
namespace bj = boost::json;

namespace {

// Only these four fields are set; the others keep the defaults of BookingRingkas, so a test that
// depends on another field has to set it itself.
BookingRingkas booking(const QString &id, qint64 fee, qint64 sisa, StatusBooking status = StatusBooking::booking)
{
    BookingRingkas b;
    b.id = id;
    b.bookingFee = fee;
    b.sisaBookingFee = sisa;
    b.status = status;
    return b;
}

// A summary with `hari` bookings today, `bulan` this month and the booking-fee balances `sisa`.
RingkasanBeranda ringkasan(int hari, int bulan, const QList<qint64> &sisa = {})
{
    // The three lists are filled independently: ringkasan(2, 9) has 9 bookings this month, not 11,
    // and today's two are not among them. The prefixes h, b and s keep the ids distinct across the
    // lists.
    RingkasanBeranda r;
    for (int i = 0; i < hari; ++i)
        r.hariIni.append(booking(QStringLiteral("h%1").arg(i), 0, 0));
    for (int i = 0; i < bulan; ++i)
        r.bulanIni.append(booking(QStringLiteral("b%1").arg(i), 0, 0));
    // Fee and balance are equal here, so each of these bookings still owes its whole fee.
    for (int i = 0; i < sisa.size(); ++i)
        r.sisaBf.append(booking(QStringLiteral("s%1").arg(i), sisa[i], sisa[i]));
    return r;
}

// A mortgage file whose steps follow `pola`: "s" done, "b" not done, "t" not done and late,
// "a" the signing done.
ProsesKpr berkas(const QByteArray &pola)
{
    // The items are written as text and parsed, so the ProsesKpr is built from a row with string
    // fields, numbers and flags included.
    QByteArray items;
    for (qsizetype k = 0; k < pola.size(); ++k) {
        const char c = pola[k];
        // Id and order share one number starting at 11, so "sst" gives steps 11, 12 and 13 in the
        // order of the pattern.
        const QByteArray n = QByteArray::number(k + 11);
        // The comma goes before every item but the first; an empty pattern therefore leaves a
        // valid empty array.
        if (!items.isEmpty())
            items += ',';
        // Both 's' and 'a' set pkp_stat to 1, and only 'a' names the step "Akad". A 't' step keeps
        // pkp_stat 0 and sets is_telat to 1, so late implies not done in this notation. Any other
        // letter counts as 'b'.
        items += "{'pkp_id':'" + n + "','pkp_nm':'" + (c == 'a' ? QByteArray("Akad") : "Tahap " + n) +
                 "','pkp_urut':'" + n + "','pkp_stat':'" + ((c == 's' || c == 'a') ? "1" : "0") + "','is_telat':'" +
                 (c == 't' ? "1" : "0") + "','pkp_hsl':'3'}";
    }
    return ProsesKpr(Baris::dari(uji::objek("{'arkon_id':'77','book_id':'812','items':[" + items + "]}")));
}

// The id and the block both come from `b`, so the same name in two lists of a RingkasLegal means
// the same unit. The signing flag is the string "1" or "0", not a JSON boolean.
BerkasUnit unit(const QString &b, const QString &status, bool akad)
{
    bj::object o;
    o["sprop_id"] = json::keString(b);
    o["sprop_blok"] = json::keString(b);
    o["plt_status"] = json::keString(status);
    o["isAkad"] = akad ? "1" : "0";
    return BerkasUnit::fromJson(o);
}

} // namespace

class IsiBerandaTest : public QObject {
    Q_OBJECT

private slots:
    // Which day data each set of roles asks for, which roles run sessions and in what order,
    // and the loader's label.
    void peranDanPermintaan_data()
    {
        // The column names and types must match the QFETCH lines of the slot below, because Qt
        // Test looks them up at run time.
        QTest::addColumn<QList<Peran>>("peran");
        QTest::addColumn<QString>("minta"); // kpr, siapKontrak, legal, laporan as 0/1
        QTest::addColumn<QList<Peran>>("sesi");
        QTest::addColumn<QString>("label");
        // This label is not for kasir alone: the rows led by legal, lengkap, manajer, marketing
        // and umum expect it too.
        const QString kasir = QStringLiteral("Memeriksa penjualan, kontrak, booking fee & uang muka jatuh tempo…");
        const QString kpr = QStringLiteral("Memeriksa unit KPR yang perlu ditindaklanjuti…");
        QTest::newRow("kasir") << QList<Peran>{Peran::kasir} << "0100" << QList<Peran>{Peran::kasir} << kasir;
        // The requests of several roles add up: kasir alone gives 0100, and legal beside it turns
        // on the third flag. Only kasir has a session here, although legal comes first.
        QTest::newRow("legal lalu kasir")
            << QList<Peran>{Peran::legal, Peran::kasir} << "0110" << QList<Peran>{Peran::kasir} << kasir;
        // Both roles run a session, admKpr first. The label follows the first role, hence the KPR
        // text even though kasir is present.
        QTest::newRow("admKpr lalu kasir")
            << QList<Peran>{Peran::admKpr, Peran::kasir} << "1100" << QList<Peran>{Peran::admKpr, Peran::kasir} << kpr;
        QTest::newRow("lengkap tanpa sesi") << QList<Peran>{Peran::lengkap} << "1110" << QList<Peran>{} << kasir;
        // The one row that asks for the team report, the fourth flag.
        QTest::newRow("manajer") << QList<Peran>{Peran::manajer} << "1101" << QList<Peran>{} << kasir;
        QTest::newRow("marketing") << QList<Peran>{Peran::marketing} << "1000" << QList<Peran>{} << kasir;
        QTest::newRow("umum") << QList<Peran>{Peran::umum} << "0000" << QList<Peran>{} << kasir;
        QTest::newRow("tanpa peran") << QList<Peran>{} << "0000" << QList<Peran>{}
                                     << QStringLiteral("Memeriksa tugas hari ini…");
    }
    void peranDanPermintaan()
    {
        QFETCH(QList<Peran>, peran);
        QFETCH(QString, minta);
        QFETCH(QList<Peran>, sesi);
        QFETCH(QString, label);
        // The four flags are joined into one string, so a failing row shows all of them at once.
        const isi_beranda::Permintaan p = isi_beranda::permintaan(peran);
        QCOMPARE(
            QStringLiteral("%1%2%3%4").arg(int(p.kpr)).arg(int(p.siapKontrak)).arg(int(p.legal)).arg(int(p.laporanTim)),
            minta);
        QCOMPARE(isi_beranda::urutanSesi(peran), sesi);
        // Onboarding exists exactly when there is at least one session to run; the two functions
        // must not drift apart.
        QCOMPARE(isi_beranda::adaOnboarding(peran), !sesi.isEmpty());
        // The empty list needs its own branch, since front() on an empty list is undefined.
        QCOMPARE(isi_beranda::labelPemuat(peran.isEmpty() ? std::nullopt : std::optional<Peran>(peran.front())), label);
    }

    // The main card of each role, with its data and while the data is missing.
    void isiUtama()
    {
        const RingkasanBeranda r = ringkasan(2, 9, {1'500'000, 500'000});
        // The five files cover the states the card counts: "sst" and "stb" hold a late step, "sb"
        // is under way, "bb" has nothing done and "ssa" is signed.
        const QList<ProsesKpr> kpr{berkas("sst"), berkas("sb"), berkas("bb"), berkas("ssa"), berkas("stb")};
        // The last list holds three signed units with different statuses, one of them empty, so
        // the AJB counts below have something to tell apart.
        const RingkasLegal legal(JenisDokumen{"1", "biaya_Sertifikat", "SERTIFIKAT"}, std::nullopt, std::nullopt,
                                 {unit("A1", "2", true), unit("A2", "1", true)}, {},
                                 {unit("A1", "1", true), unit("A2", "2", true), unit("A3", "", true)});
        // DataUtama points at the objects above and does not own them, so they must outlive it.
        // The team report is left unset on purpose until the manager's case.
        isi_beranda::DataUtama semua;
        semua.ringkasan = &r;
        semua.kpr = &kpr;
        semua.legal = &legal;
        const std::optional<QString> proyek = QStringLiteral("GRAND  CITY");

        // The number is today's 2 bookings; the detail takes the 9 of the month and the sum of the
        // balances, 1,500,000 + 500,000 = 2,000,000.
        const isi_beranda::IsiUtama kasir = isi_beranda::isiUtama(Peran::kasir, QStringLiteral("Kasir"), proyek, semua);
        QCOMPARE(kasir.judul, QStringLiteral("Kasir · ") + judulKapital(*proyek));
        QCOMPARE(kasir.angka, std::optional<qint64>(2));
        QCOMPARE(kasir.keterangan, QStringLiteral("penjualan hari ini"));
        QCOMPARE(kasir.rincian, QStringLiteral("≈ 9 penjualan bulan ini  ·  ") + rupiah(2'000'000) +
                                    QStringLiteral(" booking fee menunggu"));
        QCOMPARE(kasir.aksi, isi_beranda::AksiUtama::inputPenjualan);

        // Without a project the title is the label alone, with no trailing separator.
        const isi_beranda::IsiUtama admKpr = isi_beranda::isiUtama(Peran::admKpr, QStringLiteral("KPR"), {}, semua);
        QCOMPARE(admKpr.judul, QStringLiteral("KPR"));
        QCOMPARE(admKpr.angka, std::optional<qint64>(2));
        // Counts the files by their own status(), so the expected text follows the model's rules.
        // Late files are counted as under way below.
        const auto hitung = [&](std::initializer_list<StatusKpr> st) {
            return std::count_if(kpr.cbegin(), kpr.cend(), [&](const ProsesKpr &p) {
                return std::find(st.begin(), st.end(), p.status()) != st.end();
            });
        };
        // The text below has a literal 1 for the files not started, so this guards the fixture
        // itself.
        QCOMPARE(hitung({StatusKpr::belum}), 1);
        QCOMPARE(admKpr.rincian, QStringLiteral("%1 sedang proses  ·  1 belum proses  ·  %2 sudah akad")
                                     .arg(hitung({StatusKpr::proses, StatusKpr::telat}))
                                     .arg(hitung({StatusKpr::akad})));

        const isi_beranda::IsiUtama lg = isi_beranda::isiUtama(Peran::legal, QStringLiteral("Legal"), {}, semua);
        // The expected counts come from the methods of RingkasLegal: the test checks that the card
        // passes them on, not how they are found.
        QCOMPARE(lg.angka, std::optional<qint64>(legal.sertifikatImbAkad().size()));
        QCOMPARE(lg.rincian, QStringLiteral("AJB: 1 tersedia  ·  %1 proses  ·  %2 unit akad belum dicatat")
                                 .arg(legal.ajbProses().size())
                                 .arg(legal.ajbBelum().size()));

        // Marketing leads with the month's 9, and today's 2 move to the detail. The fee part
        // counts the open bookings (2) rather than adding up money.
        const isi_beranda::IsiUtama mkt = isi_beranda::isiUtama(Peran::marketing, QStringLiteral("M"), {}, semua);
        QCOMPARE(mkt.angka, std::optional<qint64>(9));
        QCOMPARE(mkt.rincian, QStringLiteral("2 hari ini  ·  2 booking fee menunggu"));
        // With no open balance the fee part vanishes together with its separator, while "0 hari
        // ini" stays.
        const RingkasanBeranda tanpaBf = ringkasan(0, 3);
        isi_beranda::DataUtama polos;
        polos.ringkasan = &tanpaBf;
        QCOMPARE(isi_beranda::isiUtama(Peran::marketing, QStringLiteral("M"), {}, polos).rincian,
                 QStringLiteral("0 hari ini"));
        QCOMPARE(isi_beranda::isiUtama(Peran::kasir, QStringLiteral("K"), {}, polos).rincian,
                 QStringLiteral("≈ 3 penjualan bulan ini"));
        QCOMPARE(isi_beranda::isiUtama(Peran::umum, QStringLiteral("U"), {}, polos).rincian,
                 QStringLiteral("0 penjualan hari ini"));

        // The manager's number comes from the team report; without it none, and no detail.
        const isi_beranda::IsiUtama mgr = isi_beranda::isiUtama(Peran::manajer, QStringLiteral("Mgr"), {}, semua);
        QVERIFY(!mgr.angka);
        QVERIFY(mgr.rincian.isEmpty());
        isi_beranda::DataUtama lapor = semua;
        // The pair is handled and total: 8 - 3 = 5 are left, which is the number on the card. The
        // sales count still comes from the summary.
        lapor.laporan = std::pair<int, int>(3, 8);
        const isi_beranda::IsiUtama mgr2 = isi_beranda::isiUtama(Peran::manajer, QStringLiteral("Mgr"), {}, lapor);
        QCOMPARE(mgr2.angka, std::optional<qint64>(5));
        QCOMPARE(mgr2.rincian, QStringLiteral("3 dari 8 sudah ditindaklanjuti  ·  2 penjualan hari ini"));
    }

    void isiUtamaTanpaData_data()
    {
        QTest::addColumn<Peran>("peran");
        // The rows come from peran::daftar(), so a role added to that list is tested without a
        // change here.
        for (Peran p : peran::daftar())
            QTest::newRow(qPrintable(peran::kunci(p))) << p;
    }
    void isiUtamaTanpaData()
    {
        QFETCH(Peran, peran);
        // With nothing loaded the number and detail are empty, but the caption and the button
        // label must exist, so the card is never blank.
        const isi_beranda::IsiUtama isi = isi_beranda::isiUtama(peran, QStringLiteral("X"), {}, {});
        QVERIFY(!isi.angka);
        QVERIFY(isi.rincian.isEmpty());
        QVERIFY(!isi.keterangan.isEmpty());
        QVERIFY(!isi.labelAksi.isEmpty());
    }

    // A sum of balances past 2^63 stays the largest amount instead of turning negative.
    void sisaBookingFeeJenuh()
    {
        const qint64 maks = std::numeric_limits<qint64>::max();
        // Only 5 fits above the first balance, so adding 10 would pass the limit by 5.
        const RingkasanBeranda r = ringkasan(0, 0, {maks - 5, 10});
        isi_beranda::DataUtama d;
        d.ringkasan = &r;
        QVERIFY(isi_beranda::isiUtama(Peran::kasir, QStringLiteral("K"), {}, d)
                    .rincian.endsWith(rupiah(maks) + QStringLiteral(" booking fee menunggu")));
    }

    void progres_data()
    {
        QTest::addColumn<int>("selesai");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<double>("fraksi");
        // Nothing to do reads as finished, yet the fraction is 0.0: a plain division would be 0/0.
        QTest::newRow("0 dari 0") << 0 << 0 << "Semua selesai" << 0.0;
        QTest::newRow("0 dari 4") << 0 << 4 << "0/4 selesai" << 0.0;
        QTest::newRow("3 dari 4") << 3 << 4 << "3/4 selesai" << 0.75;
        QTest::newRow("4 dari 4") << 4 << 4 << "Semua selesai" << 1.0;
        // More done than the total is capped at 1.0 instead of 1.25.
        QTest::newRow("lebih dari total") << 5 << 4 << "Semua selesai" << 1.0;
    }
    void progres()
    {
        QFETCH(int, selesai);
        QFETCH(int, total);
        QFETCH(QString, teks);
        QFETCH(double, fraksi);
        QCOMPARE(isi_beranda::teksProgres(selesai, total), teks);
        QCOMPARE(isi_beranda::fraksiProgres(selesai, total), fraksi);
    }

    void lencana()
    {
        QVERIFY(isi_beranda::lencanaHariIni(nullptr).isEmpty());
        QVERIFY(isi_beranda::lencanaBulanIni(nullptr).isEmpty());
        QVERIFY(isi_beranda::lencanaMenunggu(nullptr).isEmpty());
        // The balances 5, 6 and 7 make "3 menunggu": the badge counts bookings and does not add up
        // to 18.
        const RingkasanBeranda r = ringkasan(1, 12, {5, 6, 7});
        QCOMPARE(isi_beranda::lencanaHariIni(&r), QStringLiteral("1 hari ini"));
        QCOMPARE(isi_beranda::lencanaBulanIni(&r), QStringLiteral("12 bulan ini"));
        QCOMPARE(isi_beranda::lencanaMenunggu(&r), QStringLiteral("3 menunggu"));
    }

    // The recent-sales row of a booking: cancelled whatever its balance, received when paid in
    // full, waiting otherwise (also with no fee at all, shown as "–").
    void barisAktivitas_data()
    {
        QTest::addColumn<qint64>("fee");
        QTest::addColumn<qint64>("sisa");
        QTest::addColumn<bool>("batal");
        QTest::addColumn<QString>("nominal");
        QTest::addColumn<QString>("keadaan");
        // A balance of 0 is not enough to count as received; the fee must be above 0 too.
        QTest::newRow("fee 0") << qint64(0) << qint64(0) << false << "–"
                               << "Booking fee menunggu";
        QTest::newRow("diterima") << qint64(2'500'000) << qint64(0) << false << "+" + rupiah(2'500'000)
                                  << "Booking fee diterima";
        QTest::newRow("menunggu") << qint64(2'500'000) << qint64(1'000) << false << rupiah(2'500'000)
                                  << "Booking fee menunggu";
        QTest::newRow("batal bersaldo") << qint64(2'500'000) << qint64(2'500'000) << true << rupiah(2'500'000)
                                        << "Batal";
        // Cancelled wins over paid in full, and the amount loses the "+" that a received fee
        // carries.
        QTest::newRow("batal lunas") << qint64(2'500'000) << qint64(0) << true << rupiah(2'500'000) << "Batal";
    }
    void barisAktivitas()
    {
        QFETCH(qint64, fee);
        QFETCH(qint64, sisa);
        QFETCH(bool, batal);
        QFETCH(QString, nominal);
        QFETCH(QString, keadaan);
        const BookingRingkas b =
            booking(QStringLiteral("1"), fee, sisa, batal ? StatusBooking::batal : StatusBooking::booking);
        QCOMPARE(isi_beranda::teksNominalBf(b), nominal);
        QCOMPARE(isi_beranda::teksKeadaanBf(isi_beranda::keadaanBf(b)), keadaan);
    }

    void teksBeres()
    {
        QCOMPARE(isi_beranda::teksBeres(std::nullopt), QStringLiteral("Semua tugas hari ini sudah beres."));
        // The name text, count included, is inserted as given, before the final full stop.
        QCOMPARE(isi_beranda::teksBeres(QStringLiteral("Budi Santoso (2)")),
                 QStringLiteral("Semua tugas hari ini sudah beres — sebagian dikerjakan Budi Santoso (2)."));
    }
};

// Runs with a QCoreApplication, so no display is needed. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(IsiBerandaTest)
#include "isi_beranda_test.moc"
