// The end-of-day recap against the real sandbox with the real client, signed in as the cashier:
// its "Total Diterima" equals, to the rupiah, the booking-fee page's received total plus the
// payments and deposits pages' "Total Diterima" of the same day, each worked out by the core
// functions those pages show; and with Kavera gone the recap is refused rather than built from
// the answer cache.
#include <QObject>
#include <QSet>
#include <QTest>

#include "lingkungan_sandbox.h"
#include "models/bayar_daftar.h"
#include "models/booking_fee.h"
#include "models/titipan_daftar.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "services/rekap_harian.h"
#include "uji.h"
#include "utils/hitung.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace {

const QString kGriyaAsri = QStringLiteral("11");

} // namespace

class RekapRekonsiliasiE2eTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession sesi;

private slots:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        sesi = masuk(QStringLiteral("kasir"));
        QVERIFY(!sesi.token.isEmpty());
    }

    void totalSamaDenganTigaHalaman_data()
    {
        QTest::addColumn<int>("mundur"); // days before today
        // Today (the seed's receipts of the day) and days of the seed's older receipts.
        QTest::newRow("hari ini") << 0;
        QTest::newRow("booking fee") << 2;
        QTest::newRow("pembayaran dan titipan") << 8;
        QTest::newRow("pembayaran") << 11;
    }
    void totalSamaDenganTigaHalaman()
    {
        QFETCH(int, mundur);
        const QDate hari = QDate::currentDate().addDays(-mundur);
        auto api = std::make_shared<KaveraApi>(sesi);

        const QList<BarisRekap> rekap = tunggu(muatRekapHarian(api, kGriyaAsri, hari));
        const qint64 totalRekap = rupiahDariSen(jumlahkanSen(rekap));

        // The booking-fee page, "Sudah Diterima" on that day.
        const QList<PenerimaanBf> bf =
            saringDiterimaBf(tunggu(api->fetchPenerimaanBf(kGriyaAsri)), {kGriyaAsri}, hari, hari);
        // The payments page's history on that day.
        const QList<IndeksRiwayat> bayar = indeksRiwayat(tunggu(api->fetchPembayaran(hari, kGriyaAsri, hari)));
        // The deposits page's history on that day.
        const QList<IndeksRiwayatTitipan> titipan =
            indeksRiwayatTitipan(tunggu(api->fetchPembayaranTitipan(hari, kGriyaAsri, hari)));

        const qint64 totalBf = totalDiterimaBf(bf);
        const qint64 totalBayar = totalRiwayat(bayar, saringRiwayat(bayar, {}));
        const qint64 totalTitipan = totalRiwayatTitipan(titipan, saringRiwayatTitipan(titipan, {}));
        qInfo("%s: recap %lld = booking fees %lld + payments %lld + deposits %lld (%lld lines)",
              qPrintable(hari.toString(Qt::ISODate)), totalRekap, totalBf, totalBayar, totalTitipan,
              qint64(rekap.size()));
        QCOMPARE(totalRekap, totalBf + totalBayar + totalTitipan);
        QCOMPARE(rekap.size(), bf.size() + bayar.size() + titipan.size());
    }

    // Kavera gone: the reads would come from the answer cache, and the recap says so instead of
    // showing stale lists. Today's seed has receipts of all three kinds, so all three are cached
    // (a day without any of a kind has no cached answer of it: that read just fails to connect).
    void tanpaKavera()
    {
        auto api = std::make_shared<KaveraApi>(sesi);
        const QDate hari = QDate::currentDate();
        const QList<BarisRekap> baris = tunggu(muatRekapHarian(api, kGriyaAsri, hari));
        QSet<QString> jenis;
        for (const BarisRekap &b : baris)
            jenis.insert(b.jenis);
        if (jenis.size() < 3)
            QSKIP("the sandbox has no receipts of all three kinds today");
        uji::tungguAntrianTulis();
        sandbox.berhenti();
        QString pesan;
        try {
            tunggu(muatRekapHarian(api, kGriyaAsri, hari));
        } catch (const ApiException &e) {
            pesan = e.message;
        }
        KaveraApi::offlineSejak = std::nullopt;
        QVERIFY2(pesan.startsWith(QStringLiteral("Kavera tidak dapat dihubungi")), qPrintable(pesan));
    }
};

QTEST_GUILESS_MAIN(RekapRekonsiliasiE2eTest)
#include "rekap_rekonsiliasi_e2e_test.moc"
