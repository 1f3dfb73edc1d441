// The follow-up notes of the real client against the real sandbox process: ticks made while the
// companion server refuses survive a restart, and two clients of one company see each other's
// ticks through the event stream. The second client is this program run again in a process of
// its own (the store and the stream belong to a process).
#include <QCoreApplication>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include "lingkungan_sandbox.h"
#include "services/alamat.h"
#include "services/auth_service.h"
#include "services/kabar.h"
#include "services/penerima_kabar.h"
#include "services/preferensi.h"
#include "services/tindak_lanjut.h"
#include "token_memori.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace {

constexpr char kPeran[] = "LOTWISE_TL_KLIEN";   // "centang" or "cek": this run is client A
constexpr char kAlamat[] = "LOTWISE_TL_ALAMAT"; // Kavera, web and companion addresses, "|" between
const QString kKunci = QStringLiteral("5003");  // a late mortgage file
const QString kGrup = QStringLiteral("telat");

int tertunda()
{
    const QList<CatatanTL> semua = TindakLanjutStore::semua();
    return int(std::count_if(semua.cbegin(), semua.cend(), [](const CatatanTL &c) { return c.tertunda; }));
}

void mulaiUlang(const UserSession &s)
{
    TindakLanjutStore::pulihkanUntukUji();
    tunggu(TindakLanjutStore::muat(s));
    tunggu(TindakLanjutStore::segarkan(s));
}

} // namespace

class TindakLanjutE2eTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    QTemporaryDir dir;
    bool klienA = false;

    // Runs client A in a process of its own; true when it passed.
    bool jalankanKlienA(const QString &peran)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kPeran), peran);
        env.insert(QString::fromLatin1(kAlamat),
                   QStringList{sandbox.alamatKavera(), sandbox.alamatWeb(), sandbox.alamatPendamping()}.join(u'|'));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("perankanKlienA")});
        const bool selesai = p.waitForFinished(60'000);
        const QByteArray keluaran = p.readAll();
        const bool lulus = selesai && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
                           keluaran.contains("PASS   : TindakLanjutE2eTest::perankanKlienA()");
        if (!lulus)
            qWarning("client A (%s):\n%s", qPrintable(peran), keluaran.constData());
        return lulus;
    }

private slots:
    void initTestCase()
    {
        klienA = qEnvironmentVariableIsSet(kPeran);
        if (!klienA) {
            QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
            return;
        }
        const QStringList alamat = qEnvironmentVariable(kAlamat).split(u'|');
        QCOMPARE(alamat.size(), 3);
        alamat::aturUntukUji(alamat[0], alamat[1], alamat[2]);
        aturPreferensiUji(dir.filePath(QStringLiteral("a.ini")));
        uji::pasangTokenMemori();
    }
    void cleanup()
    {
        Kabar::pulihkanUntukUji();
        QVERIFY(uji::tungguJaringanSepi());
        TindakLanjutStore::pulihkanUntukUji();
    }

    // A tick made while the companion server refuses (an error, then a 200 that is not JSON)
    // stays in the queue across a restart and is sent by the first refresh that reaches it.
    void antreanBertahanRestart()
    {
        if (klienA)
            QSKIP("client B only");
        const UserSession siti = masuk("kpr");
        mulaiUlang(siti);

        QVERIFY(sandbox.timRusak(QStringLiteral("gagal")));
        tunggu(
            TindakLanjutStore::catat(siti, QStringLiteral("b31"), QStringLiteral("belum"), QStringLiteral("Offline")));
        QVERIFY(sandbox.timRusak(QStringLiteral("bukan_json")));
        tunggu(
            TindakLanjutStore::catat(siti, QStringLiteral("b32"), QStringLiteral("belum"), QStringLiteral("Proksi")));
        tunggu(TindakLanjutStore::segarkan(siti));
        QCOMPARE(tertunda(), 2);
        QVERIFY(TindakLanjutStore::hariIni(QStringLiteral("b31"), QStringLiteral("belum")));

        // The program starts again, and the server answers again.
        QVERIFY(sandbox.timRusak(QStringLiteral("normal")));
        mulaiUlang(siti);
        QCOMPARE(TindakLanjutStore::semua().size(), 4); // with the seed's two notes of a colleague
        QCOMPARE(tertunda(), 0);
        for (const QString &k : {QStringLiteral("b31"), QStringLiteral("b32")}) {
            const std::optional<CatatanTL> c = TindakLanjutStore::hariIni(k, QStringLiteral("belum"));
            QVERIFY(c);
            QCOMPARE(c->oleh, QStringLiteral("Siti Rahmawati"));
            QCOMPARE(c->user, QStringLiteral("kpr"));
        }
        QCOMPARE(preferensi().value(TindakLanjutStore::_kunciAntre("KRS", "kpr")).toString(), QStringLiteral("[]"));

        // Another start: the server's copies come back with the refresh.
        mulaiUlang(siti);
        QCOMPARE(TindakLanjutStore::semua().size(), 4); // with the seed's two notes of a colleague
    }

    // A ticks a late file; B sees it through the stream with A's name; B takes it back and both
    // see the file open again.
    void duaKlien()
    {
        if (klienA)
            QSKIP("client B only");
        const UserSession siti = masuk("kpr");
        mulaiUlang(siti);
        pasangPenerimaKabar();
        Kabar::izinkanUntukUji(true);
        Kabar::mulai(siti);
        QTRY_VERIFY_WITH_TIMEOUT(Kabar::tersambung.value(), 10000);
        tunggu(TindakLanjutStore::segarkan(siti)); // the one the connection started
        QVERIFY(!TindakLanjutStore::hariIni(kKunci, kGrup));

        QVERIFY(jalankanKlienA(QStringLiteral("centang")));
        QTRY_VERIFY_WITH_TIMEOUT(TindakLanjutStore::hariIni(kKunci, kGrup).has_value(), 10000);
        const CatatanTL c = *TindakLanjutStore::hariIni(kKunci, kGrup);
        QCOMPARE(c.alasan, QStringLiteral("Menunggu SP3K bank"));
        QCOMPARE(c.oleh, QStringLiteral("Dimas Prasetyo"));
        QCOMPARE(c.user, QStringLiteral("marketing"));
        QVERIFY(c.bukanMilik(siti));
        QCOMPARE(TindakLanjutStore::olehTim(siti, {{kKunci, kGrup}}), (HitungOleh{{"Dimas Prasetyo", 1}}));

        tunggu(TindakLanjutStore::batal(siti, kKunci, kGrup));
        QVERIFY(!TindakLanjutStore::hariIni(kKunci, kGrup));
        QCOMPARE(tertunda(), 0);
        QVERIFY(jalankanKlienA(QStringLiteral("cek")));
    }

    // Client A, run by duaKlien in its own process.
    void perankanKlienA()
    {
        if (!klienA)
            QSKIP("client A only, in a process of its own");
        const UserSession dimas = masuk("marketing");
        mulaiUlang(dimas);
        if (qEnvironmentVariable(kPeran) == u"centang") {
            QVERIFY(!TindakLanjutStore::hariIni(kKunci, kGrup));
            tunggu(TindakLanjutStore::catat(dimas, kKunci, kGrup, QStringLiteral("Menunggu SP3K bank")));
            const std::optional<CatatanTL> c = TindakLanjutStore::hariIni(kKunci, kGrup);
            QVERIFY(c && !c->tertunda);
        } else {
            QVERIFY(!TindakLanjutStore::hariIni(kKunci, kGrup));
            QCOMPARE(TindakLanjutStore::terakhir(kKunci, kGrup)->oleh, QStringLiteral("Dimas Prasetyo"));
        }
    }
};

QTEST_GUILESS_MAIN(TindakLanjutE2eTest)
#include "tindak_lanjut_e2e_test.moc"
