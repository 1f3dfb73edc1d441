// The follow-up dialog of the real client against the real sandbox process: a colleague's tick
// made in another program reaches the open dialog through the event stream with the colleague's
// name, and taking it back from the dialog opens the file again for the colleague too. The
// colleague is this program run again in a process of its own.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "lingkungan_sandbox.h"
#include "models/grup_tl.h"
#include "screens/kpr/tindak_lanjut_kpr.h"
#include "services/alamat.h"
#include "services/auth_service.h"
#include "services/kabar.h"
#include "services/kavera_api.h"
#include "services/penerima_kabar.h"
#include "services/preferensi.h"
#include "services/tindak_lanjut.h"
#include "token_memori.h"
#include "uji.h"
#include "widgets/motion.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace {

// The presence of this variable makes a run the colleague; its value only picks the branch in
// perankanRekan, where anything but "centang" takes the checking branch.
constexpr char kPeran[] = "LOTWISE_TLL_KLIEN";   // "centang" or "cek": this run is the colleague
constexpr char kAlamat[] = "LOTWISE_TLL_ALAMAT"; // Kavera, web and companion addresses, "|" between
const QString kProyek = QStringLiteral("17");
const QString kKunci = QStringLiteral("81010"); // a late file of the project
const QString kGrup = QStringLiteral("telat");
const QString kAlasan = QStringLiteral("Menunggu proses dari bank"); // the group's first preset

// Each step is awaited before the next, so callers read a store whose load and refresh for this
// session have both finished.
void mulaiUlang(const UserSession &s)
{
    TindakLanjutStore::pulihkanUntukUji();
    tunggu(TindakLanjutStore::muat(s));
    tunggu(TindakLanjutStore::segarkan(s));
}

} // namespace

class TindakLanjutLayarE2eTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    QTemporaryDir dir;
    bool rekan = false;

    // Blocks for up to 60 seconds without running this process's event loop, so the caller must
    // still wait afterwards for the stream to deliver what the colleague did.
    bool jalankanRekan(const QString &peran)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kPeran), peran);
        // The order matters: initTestCase of the child splits the string and passes the parts on
        // by position.
        env.insert(QString::fromLatin1(kAlamat),
                   QStringList{sandbox.alamatKavera(), sandbox.alamatWeb(), sandbox.alamatPendamping()}.join(u'|'));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("perankanRekan")});
        const bool selesai = p.waitForFinished(60'000);
        const QByteArray keluaran = p.readAll();
        // Exit code 0 is not enough, because a run that only skips also ends with 0. The PASS line
        // proves the function ran to its end, and its text must follow any renaming of the class
        // or the slot.
        const bool lulus = selesai && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
                           keluaran.contains("PASS   : TindakLanjutLayarE2eTest::perankanRekan()");
        if (!lulus)
            qWarning("colleague (%s):\n%s", qPrintable(peran), keluaran.constData());
        return lulus;
    }

private slots:
    void initTestCase()
    {
        DialogMotion::durasiMs() = 0;
        rekan = qEnvironmentVariableIsSet(kPeran);
        if (!rekan) {
            QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
            return;
        }
        const QStringList alamat = qEnvironmentVariable(kAlamat).split(u'|');
        // A failed comparison returns from the function, so the indexing below always has three
        // parts.
        QCOMPARE(alamat.size(), 3);
        alamat::aturUntukUji(alamat[0], alamat[1], alamat[2]);
        // Every child process gets a temporary directory of its own, so the "cek" run inherits no
        // preferences from the "centang" run and has to learn the state from the server.
        aturPreferensiUji(dir.filePath(QStringLiteral("rekan.ini")));
        uji::pasangTokenMemori();
    }
    // Runs after each test function, failed or skipped ones included. The network has to be idle
    // before the store is reset, or a late answer could still reach the emptied store.
    void cleanup()
    {
        Kabar::pulihkanUntukUji();
        QVERIFY(uji::tungguJaringanSepi());
        TindakLanjutStore::pulihkanUntukUji();
    }

    void dialogDuaKlien()
    {
        if (rekan)
            QSKIP("first client only");
        const UserSession siti = masuk("kpr");
        mulaiUlang(siti);
        pasangPenerimaKabar();
        Kabar::izinkanUntukUji(true);
        Kabar::mulai(siti);
        QTRY_VERIFY_WITH_TIMEOUT(Kabar::tersambung.value(), 10000);
        tunggu(TindakLanjutStore::segarkan(siti));

        KaveraApi api(siti);
        const QList<KelompokTL> kelompok = kelompokKpr(tunggu(api.fetchProsesKpr(kProyek)));
        // A reference into kelompok, which must outlive it.
        const QList<ProsesKpr> &telat = kelompok.first().second;
        QVERIFY(std::any_of(telat.cbegin(), telat.cend(), [](const ProsesKpr &f) { return f.kunci() == kKunci; }));

        QWidget jendela;
        jendela.resize(1280, 860);
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        // The task is kept rather than awaited here, since the test has to act on the dialog while
        // it is open; it is awaited after tutup().
        QCoro::Task<void> tugas = bukaTindakLanjut(&jendela, kelompok, {}, siti);
        uji::tenang();
        auto *d = jendela.findChild<DialogTindakLanjut *>();
        QVERIFY(d);
        // The first row of the file is the one of the late group, the dialog's first.
        BarisUnitTL *baris = nullptr;
        for (BarisUnitTL *b : d->barisTampil())
            if (b->file().kunci() == kKunci) {
                // Stopping at the first match matters: a later group may list the same file, and
                // its row would not answer to a tick under kGrup.
                baris = b;
                break;
            }
        QVERIFY(baris);
        QVERIFY(!baris->dicek());
        // The baseline for both directions: the text must differ after the colleague's tick and be
        // exactly this again once it is taken back.
        const QString awal = d->teksKemajuan();

        QVERIFY(jalankanRekan(QStringLiteral("centang")));
        QTRY_VERIFY_WITH_TIMEOUT(baris->dicek(), 10000);
        QCOMPARE(baris->teksCentang(), kAlasan + QStringLiteral(" · oleh Dimas Prasetyo"));
        QVERIFY(d->teksKemajuan() != awal);

        QTest::mouseClick(baris->kotakCentang(), Qt::LeftButton);
        // Checked without waiting, so the row has to change within the click itself.
        QVERIFY(!baris->dicek());
        QCOMPARE(d->teksKemajuan(), awal);
        // The colleague reads the state from the server, so the request must be finished before
        // that process starts; otherwise it could still find the tick.
        QVERIFY(uji::tungguJaringanSepi(QStringView(u"/api/tim/KRS")));
        QVERIFY(jalankanRekan(QStringLiteral("cek")));

        d->dialog()->tutup();
        tunggu(std::move(tugas));
    }

    // The colleague, run by dialogDuaKlien in its own process.
    void perankanRekan()
    {
        if (!rekan)
            QSKIP("the colleague only, in a process of its own");
        const UserSession dimas = masuk("marketing");
        mulaiUlang(dimas);
        if (qEnvironmentVariable(kPeran) == u"centang") {
            QVERIFY(!TindakLanjutStore::hariIni(kKunci, kGrup));
            tunggu(TindakLanjutStore::catat(dimas, kKunci, kGrup, kAlasan));
            const std::optional<CatatanTL> c = TindakLanjutStore::hariIni(kKunci, kGrup);
            // A note still pending has not reached the server, and the first client would then
            // wait for it in vain.
            QVERIFY(c && !c->tertunda);
        } else {
            QVERIFY(!TindakLanjutStore::hariIni(kKunci, kGrup));
            // Taking a tick back clears hariIni, yet terakhir still returns the note with its
            // reason.
            QCOMPARE(TindakLanjutStore::terakhir(kKunci, kGrup)->alasan, kAlasan);
        }
    }
};

QTEST_MAIN(TindakLanjutLayarE2eTest)
#include "tindak_lanjut_layar_e2e_test.moc"
