// What the sandbox, as Kavera, records of a booking-fee receipt posted by the real client: the
// gross amount received (base plus VAT, less the reservation's VAT the split adds), the taxes
// posted, and its refusals of more than is left and of a proof or receipt number in use.
#include <QTest>

#include "lingkungan_sandbox.h"
#include "models/booking_fee.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "uji.h"
#include "utils/format.h"

using namespace lotwise;
using lotwise::uji::tunggu;

// Each data row is one test run against a sandbox that stays up for the whole class, so what one
// row posts is still there for the next. catat() finds the booking, builds the input from fresh
// reads, posts it and then reads the receipt and the booking back through the same API. The rows
// therefore need their written order, and a row run alone can give another result. QObject has to
// stay the first base, as moc requires.
class SandboxBookingFeeTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    std::shared_ptr<KaveraApi> api;

    // Reads the list anew on each call, so a second call after a post sees the new balance. An
    // unknown number gives an empty booking, which catat() catches by comparing the number.
    BookingRingkas booking(const QString &proyek, const QString &nomor)
    {
        for (const BookingRingkas &b : tunggu(api->fetchBooking(proyek)))
            if (b.nomor == nomor)
                return b;
        return {};
    }

    InputTerimaBf masukan(const BookingRingkas &b, qint64 nominal, const QString &nomor, const QString &kuitansi)
    {
        InputTerimaBf in;
        in.proyekId = b.proyekId;
        in.bookId = b.id;
        // The detail is read at the moment of building, so a second part on the same booking
        // starts from what the first part left.
        in.detail = tunggu(api->fetchDetailBookingFee(b.id));
        in.tanggal = ymd(QDate::currentDate());
        in.nomor = nomor;
        in.metode = QStringLiteral("1");
        // Takes the first account that is not cash: once an id is set, the second condition keeps
        // later accounts from replacing it.
        for (const Rekening &r : tunggu(api->fetchRekening()))
            if (!r.kas() && in.rekening.id.isEmpty())
                in.rekening = r;
        in.kuitansi = kuitansi;
        in.keterangan = QStringLiteral("BF");
        in.nominal = nominal;
        in.pph = Pph{QStringLiteral("1"), QStringLiteral("PPh Final 2,5%"), 2.5};
        return in;
    }

    std::optional<PenerimaanBf> dicatat(const QString &proyek, const QString &nomor)
    {
        return cariTerimaBf(tunggu(api->fetchPenerimaanBf(proyek)), nomor);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failed check here makes Qt Test skip the test functions, so catat() never runs with a
        // null api.
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        api = std::make_shared<KaveraApi>(tunggu(AuthService::login("KRS", "demo123", "kasir")));
    }

    // Each row posts in turn on the booking it names: the amount, proof and receipt numbers, and
    // what Kavera then lists (0 for a refusal, with its message).
    void catat_data()
    {
        QTest::addColumn<QString>("proyek");
        QTest::addColumn<QString>("bookNo");
        QTest::addColumn<qint64>("nominal");
        QTest::addColumn<QString>("nomor");
        QTest::addColumn<QString>("kuitansi");
        QTest::addColumn<qint64>("tercatat");
        QTest::addColumn<qint64>("pph");
        QTest::addColumn<QString>("tolak");
        // The tax is 2.5 percent of the amount without VAT: 5,000,000 / 1.11 = 4,504,505, and 2.5
        // percent of that is 112,613. This row also uses up the fee, which the next row relies on
        // to be refused even 1.
        QTest::newRow("5 juta") << "11"
                                << "BK/GAR/0004" << qint64(5'000'000) << "BM/UJI/0001"
                                << "UJI-1" << qint64(5'000'000) << qint64(112'613) << "";
        QTest::newRow("tidak ada sisa") << "11"
                                        << "BK/GAR/0004" << qint64(1) << "BM/UJI/0002"
                                        << "" << qint64(0) << qint64(0) << "Nominal melebihi sisa booking fee.";
        QTest::newRow("reservasi pertama") << "17"
                                           << "BK/BPM/0003" << qint64(4'000'000) << "BM/UJI/0003"
                                           << "" << qint64(4'000'000) << qint64(112'613) << "";
        // Here 6,000,000 / 1.11 = 5,405,405 gives a tax of 135,135. It goes on the booking that
        // the row above has already paid in part.
        QTest::newRow("bagian kedua") << "17"
                                      << "BK/BPM/0003" << qint64(6'000'000) << "BM/UJI/0004"
                                      << "" << qint64(6'000'000) << qint64(135'135) << "";
        QTest::newRow("nomor bukti dipakai") << "11"
                                             << "BK/GAR/0002" << qint64(1'000) << "BM/UJI/0001"
                                             << "" << qint64(0) << qint64(0) << "Nomor bukti sudah digunakan.";
        // The first row stored the receipt number as "UJI-1", so this refusal shows that case is
        // ignored, while the message repeats the number as typed.
        QTest::newRow("kwitansi dipakai") << "11"
                                          << "BK/GAR/0002" << qint64(1'000) << "BM/UJI/0005"
                                          << "uji-1" << qint64(0) << qint64(0) << "Nomor kwitansi uji-1 sudah dipakai.";
    }
    void catat()
    {
        QFETCH(QString, proyek);
        QFETCH(QString, bookNo);
        QFETCH(qint64, nominal);
        QFETCH(QString, nomor);
        QFETCH(QString, kuitansi);
        QFETCH(qint64, tercatat);
        QFETCH(qint64, pph);
        QFETCH(QString, tolak);
        const BookingRingkas b = booking(proyek, bookNo);
        QCOMPARE(b.nomor, bookNo);
        const BookingResult r = tunggu(api->createPenerimaanBf(bodyTerimaBf(masukan(b, nominal, nomor, kuitansi)), {}));
        QCOMPARE(r.ok, tolak.isEmpty());
        // A refused row ends here, so its zero amount and tax are not compared with anything.
        if (!r.ok) {
            QCOMPARE(r.pesan, tolak);
            return;
        }
        const std::optional<PenerimaanBf> p = dicatat(proyek, nomor);
        QVERIFY(p);
        QCOMPARE(p->nominal, tercatat);
        QCOMPARE(p->nominalPph, pph);
        QCOMPARE(p->kuitansi, kuitansi);
        QCOMPARE(p->bookNo, bookNo);
        // The booking's fee owed follows, in both reads.
        const qint64 sisa = tunggu(api->fetchDetailBookingFee(b.id)).sisa();
        // The detail's balance may fall below zero, while the list is expected to show 0 in that
        // case.
        QCOMPARE(booking(proyek, bookNo).sisaBookingFee, std::max<qint64>(0, sisa));
    }
};

QTEST_GUILESS_MAIN(SandboxBookingFeeTest)
#include "booking_fee_test.moc"
