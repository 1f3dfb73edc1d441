// Facilities end to end: the real client and the real sandbox process, from a project's
// facility map to the panel's saves, one of them refused by the sandbox.
#include <QObject>
#include <QTest>

#include <algorithm>

#include "lingkungan_sandbox.h"
#include "screens/teknik/fasilitas_unit.h"
#include "services/auth_service.h"
#include "services/fasilitas_proyek.h"
#include "services/kavera_api.h"
#include "services/log_aktivitas.h"
#include "tema_uji.h"
#include "uji.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

// The sandbox is started once and keeps what simpan stores, so the tests look at different units
// of project 11: peta checks 5001, simpan changes 5003. The session and the client are shared as
// well, while FasilitasProyek is emptied after each test.
class FasilitasE2eTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    std::unique_ptr<uji::FolderDataUji> data;
    UserSession sesi;
    std::shared_ptr<KaveraApi> api;

    // Fetches today's log again on each try until one entry matches both action and detail
    // exactly, so an entry written shortly after the save is still found. False means the wait ran
    // out.
    bool adaLog(const QString &aksi, const QString &detail)
    {
        const QDate hari = QDate::currentDate();
        return tungguSampai([&] {
            const QList<EntriLog> log = tunggu(LogAktivitas::ambil(sesi, hari, hari));
            return std::any_of(log.begin(), log.end(),
                               [&](const EntriLog &e) { return e.aksi == aksi && e.detail == detail; });
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        // durasiMs() gives a reference, so this one assignment sets the dialog animation time for
        // the whole run.
        DialogMotion::durasiMs() = 1;
        data = std::make_unique<uji::FolderDataUji>();
        sesi = masuk("pm");
        api = std::make_shared<KaveraApi>(sesi);
    }

    void cleanup()
    {
        // Waiting for the network comes before the clearing, so a late reply cannot fill the store
        // again for the next test.
        QVERIFY(uji::tungguJaringanSepi());
        FasilitasProyek::bersihkan();
    }

    // The project map from the seed: stages by unit and kind; a project without drain and
    // road types has no complete unit.
    void peta()
    {
        tunggu(FasilitasProyek::muat(api, QStringLiteral("11")));
        QCOMPARE(FasilitasProyek::galat.value(), std::nullopt);
        const std::optional<TahapUnit> u = FasilitasProyek::unit(QStringLiteral("5001"));
        QVERIFY(u);
        QCOMPARE(u->value(JenisFasilitas::saluran), TahapFasilitas::selesai);
        QCOMPARE(u->value(JenisFasilitas::kwh), TahapFasilitas::belum);
        QCOMPARE(u->value(JenisFasilitas::air), TahapFasilitas::proses);
        QCOMPARE(u->value(JenisFasilitas::jalan), TahapFasilitas::selesai);
        QCOMPARE(skorFasilitas(u), 5);

        tunggu(FasilitasProyek::muat(api, QStringLiteral("14")));
        const std::shared_ptr<const PetaFasilitas> p = FasilitasProyek::status.value();
        // An empty map would let the loop below pass without checking a single unit.
        QVERIFY(p && !p->isEmpty());
        for (const TahapUnit &t : *p) {
            QVERIFY(!t.contains(JenisFasilitas::jalan));
            QVERIFY(!fasilitasLengkap(t));
        }
    }

    // Two facilities saved from the panel, the second refused: the first is stored, recorded in
    // the map and logged; a second "Simpan" stores the rest and the fresh read shows both.
    void simpan()
    {
        tunggu(FasilitasProyek::muat(api, QStringLiteral("11")));
        // Saluran has to start at belum, or the proses expected after the first kirim would prove
        // nothing.
        QCOMPARE(FasilitasProyek::unit(QStringLiteral("5003"))->value(JenisFasilitas::saluran), TahapFasilitas::belum);
        uji::terapkanTema();
        QWidget jendela;
        jendela.resize(1000, 800);
        // jendela owns the panel through the parent argument and deletes it when the test returns,
        // early returns from a failed QVERIFY included.
        auto *p = new PanelFasilitas(api, QStringLiteral("11"), QStringLiteral("5003"), QStringLiteral("A-03"), false,
                                     &jendela);
        p->setGeometry(jendela.rect());
        jendela.show();
        QVERIFY(tungguSampai([p] { return p->data().has_value(); }, 20000));
        QVERIFY(p->bisaDiubah(JenisFasilitas::saluran) && p->bisaDiubah(JenisFasilitas::kwh));
        const QDate aju(2025, 2, 3);
        p->ubah(JenisFasilitas::saluran, [aju](IsianFasilitas &e) {
            e.ada = true;
            e.ukuran = QStringLiteral("U-Ditch 30");
            e.tanggalAju = aju;
        });
        // Thirty days after 3 February 2025 is 5 March 2025, the 05/03/2025 in the log text below.
        // Saluran above gets a request date but no finish, which leaves it at proses.
        p->ubah(JenisFasilitas::kwh, [aju](IsianFasilitas &e) {
            e.ada = true;
            e.nomor = QStringLiteral("5510");
            e.tanggalAju = aju;
            e.selesai = true;
            e.tanggalSelesai = aju.addDays(30);
        });
        // Set up before kirim: saluran is stored, then kwh meets the refusal, whose text comes
        // back in pesan() behind the facility's label.
        QVERIFY(sandbox.tolakBerkas(2, QStringLiteral("Meter belum terdaftar.")));
        tunggu(p->kirim());
        QCOMPARE(p->pesan(), std::optional<QString>(QStringLiteral("KWH Listrik: Meter belum terdaftar.")));
        // Only the refused facility still counts as changed, so the next kirim has just kwh left.
        QCOMPARE(p->berubah(), QList<JenisFasilitas>{JenisFasilitas::kwh});
        // Read with no muat in between, so this stage was put into the map by the save itself.
        QCOMPARE(FasilitasProyek::unit(QStringLiteral("5003"))->value(JenisFasilitas::saluran), TahapFasilitas::proses);
        QVERIFY(adaLog(QStringLiteral("legalitas"), QStringLiteral("Teknik · A-03 · Saluran U-Ditch 30 proses")));

        tunggu(p->kirim());
        QCOMPARE(p->pesan(), std::nullopt);
        QVERIFY(p->waktuSimpan());
        QVERIFY(tungguSampai([p] { return p->data() && p->isi(JenisFasilitas::kwh).nomor == u"5510"; }, 20000));
        QVERIFY(p->berubah().isEmpty());
        QCOMPARE(p->isi(JenisFasilitas::kwh).tahap(), TahapFasilitas::selesai);
        QCOMPARE(p->isi(JenisFasilitas::saluran).ukuran, QStringLiteral("U-Ditch 30"));
        QVERIFY(adaLog(QStringLiteral("legalitas"),
                       QStringLiteral("Teknik · A-03 · KWH Listrik ID 5510 selesai 05/03/2025")));

        // Loading again replaces what the saves put into the map, so the stages compared here come
        // from the sandbox.
        tunggu(FasilitasProyek::muat(api, QStringLiteral("11")));
        const std::optional<TahapUnit> u = FasilitasProyek::unit(QStringLiteral("5003"));
        QCOMPARE(u->value(JenisFasilitas::kwh), TahapFasilitas::selesai);
        QCOMPARE(u->value(JenisFasilitas::saluran), TahapFasilitas::proses);
    }
};

QTEST_MAIN(FasilitasE2eTest)
#include "fasilitas_e2e_test.moc"
