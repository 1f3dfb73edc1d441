// The construction progress page end to end: the real application (home, shell, the page) with
// the real client against the real sandbox process, signed in as the project manager: from the
// home tile to the work-order groups, the unit view and the filters, a facility recorded
// elsewhere followed without a reload, and a load replaced by a project change.
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

#include "aplikasi_uji.h"
#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "models/saring_bangun.h"
#include "models/teknik_spk.h"
#include "screens/home_screen.h"
#include "screens/teknik/fasilitas_unit.h"
#include "screens/teknik/kartu_spk.h"
#include "screens/teknik/progres_unit.h"
#include "screens/teknik/ringkasan_teknik.h"
#include "screens/teknik/teknik_screen.h"
#include "services/auth_service.h"
#include "services/fasilitas_proyek.h"
#include "services/kavera_api.h"
#include "settings.h"
#include "shell/shell.h"
#include "shell/shell_nav.h"
#include "tema_uji.h"
#include "uji.h"
#include "widgets/filter_bar.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

const QString kProyek = QStringLiteral("11");
const QString kProyekLain = QStringLiteral("23");

QStringList spkTampil(TeknikScreen *layar)
{
    QStringList h;
    for (const QPointer<QWidget> &w : layar->baris())
        if (auto *g = qobject_cast<GrupSpk *>(w.data()))
            h << g->spk();
    return h;
}

} // namespace

class TeknikLayarE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    QPointer<TeknikScreen> layar;

private Q_SLOTS:
    void initTestCase() { QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat())); }

    void cleanup()
    {
        layar = nullptr;
        tutupAplikasi();
        FasilitasProyek::bersihkan();
    }

    void jalanPm()
    {
        const UserSession sesi = masuk("pm");
        ShellHost *sh = bukaAplikasi(sesi, kProyek, QSize(1280, 900));
        HomeScreen *home = sh->findChild<HomeScreen *>();
        QVERIFY(home);
        QVERIFY(tungguSampai([&] { return home->jabatanSiap() && home->proyek(); }, 20000));

        // The home tile opens the page with the home's project.
        UbinMenu *ubin = nullptr;
        QTRY_VERIFY(([&] {
            for (UbinMenu *u : home->ubin())
                if (u->menu().hal == Hal::teknik)
                    ubin = u;
            return ubin != nullptr;
        }()));
        QTest::mouseClick(ubin, Qt::LeftButton);
        QTRY_COMPARE(sh->halamanSekarang(), std::optional<Hal>(Hal::teknik));
        QTRY_VERIFY((layar = sh->findChild<TeknikScreen *>()));
        QVERIFY(tungguSampai([&] { return layar && layar->jumlahSelesai() >= 1; }, 20000));
        QCOMPARE(layar->proyekId(), std::optional<QString>(home->proyek()->id));
        QVERIFY2(!layar->galat(), qPrintable(layar->galat().value_or(QString())));
        QVERIFY(!layar->data()->isEmpty());
        QVERIFY(layar->subjudul()->teks().contains(QStringLiteral("diperbarui ")));

        // Work-order groups with their foremen, the units without one last.
        const QStringList spk = spkTampil(layar);
        QVERIFY(spk.size() >= 3);
        QCOMPARE(spk.last(), QString());
        QVERIFY(!spk.first().isEmpty());
        QList<ProgresUnit> grup;
        for (const ProgresUnit *u : layar->tampil())
            if (u->spk() == spk.first())
                grup.append(*u);
        QVERIFY(!RingkasSpk::dari(grup).mandorUtama.isEmpty());

        // A group opens the progress dialog with its units; a unit, its work items ("3× update"
        // for an item updated three times), back to the group.
        QVERIFY(tungguSampai([] { return FasilitasProyek::status.value() != nullptr; }, 20000));
        const ProgresUnit *tigaKali = nullptr;
        QString spkTiga;
        for (const ProgresUnit *u : layar->tampil())
            for (const PekerjaanUnit &p : u->pekerjaan())
                if (p.jumlahUpdate == 3 && !u->spk().isEmpty() && !tigaKali) {
                    tigaKali = u;
                    spkTiga = u->spk();
                }
        QVERIFY(tigaKali);
        GrupSpk *baris = nullptr;
        for (const QPointer<QWidget> &w : layar->baris())
            if (auto *g = qobject_cast<GrupSpk *>(w.data()); g && g->spk() == spkTiga)
                baris = g;
        QVERIFY(baris);
        baris->ensurePolished();
        layar->findChild<QScrollArea *>(QStringLiteral("teknik.gulir"))->ensureWidgetVisible(baris);
        QVERIFY(uji::tungguGerakDiam(shell.get()));
        QTest::mouseClick(baris->isi(), Qt::LeftButton, {}, baris->isi()->rect().center());
        DialogProgres *dialog = nullptr;
        QTRY_VERIFY((dialog = sh->findChild<DialogProgres *>()));
        QVERIFY(!dialog->unit());
        dialog->bukaUnit(*tigaKali);
        QCOMPARE(dialog->unit()->propId(), tigaKali->propId());
        dialog->setTampil(DialogProgres::Tampil::pekerjaan);
        TabelLaporan *kerja = nullptr;
        QTRY_VERIFY((kerja = dialog->findChild<TabelLaporan *>(QStringLiteral("progres.tabel"))));
        bool adaTiga = false;
        for (const QList<SelTabel> &r : kerja->baris())
            adaTiga |= r.at(0).sub == QStringLiteral("3× update");
        QVERIFY(adaTiga);

        // Its four facilities saved in the dialog: the page counts the unit complete at once,
        // without loading the progress again.
        const int muatSebelum = layar->jumlahSelesai();
        QList<ProgresUnit> grupTiga;
        for (const ProgresUnit *u : layar->tampil())
            if (u->spk() == spkTiga)
                grupTiga.append(*u);
        const int lengkapSebelum = jumlahLengkapProyek(grupTiga);
        dialog->setTampil(DialogProgres::Tampil::fasilitas);
        // The dialog may rebuild its body (and the panel) as the facility state changes: the
        // panel is looked up afresh at every step.
        const QString namaPanel = QStringLiteral("fasilitas-") + tigaKali->propId();
        const auto panel = [&]() { return dialog->findChild<PanelFasilitas *>(namaPanel); };
        QVERIFY(tungguSampai(
            [&] { return panel() && (panel()->data().has_value() || panel()->galatMuat().has_value()); }, 20000));
        QVERIFY2(panel()->data(), qPrintable(panel()->galatMuat().value_or(QString())));
        if (!fasilitasLengkap(FasilitasProyek::unit(tigaKali->propId()))) {
            for (JenisFasilitas j : fasilitas::semua()) {
                if (!panel()->bisaDiubah(j))
                    continue;
                panel()->ubah(j, [](IsianFasilitas &f) {
                    f.ada = true;
                    f.nomor = QStringLiteral("5510");
                    f.ukuran = QStringLiteral("1 m");
                    f.tanggalAju = QDate::currentDate();
                    f.selesai = true;
                    f.tanggalSelesai = QDate::currentDate();
                });
                QVERIFY2(!panel()->isi(j).galat(j), qPrintable(panel()->isi(j).galat(j).value_or(QString())));
            }
            panel()->kirim();
            QVERIFY(tungguSampai([&] { return fasilitasLengkap(FasilitasProyek::unit(tigaKali->propId())); }, 20000));
            QCOMPARE(jumlahLengkapProyek(grupTiga), lengkapSebelum + 1);
        }
        QCOMPARE(layar->jumlahSelesai(), muatSebelum);
        dialog->kembali();
        QVERIFY(!dialog->unit());
        if (auto *tutup = dialog->findChild<Tombol *>(QStringLiteral("progres.tutup")))
            tutup->klik();
        else if (auto *ikon = dialog->findChild<IkonBulat *>(QStringLiteral("progres.tutup")))
            ikon->klik();
        QTRY_VERIFY(!sh->findChild<DialogProgres *>());

        // The recap over every loaded unit, anchored for the guide.
        QWidget *rekap = layar->findChild<QWidget *>(QStringLiteral("teknik.rekap"));
        QVERIFY(rekap);
        QCOMPARE(rekap->property("titikPanduan").toString(), QStringLiteral("teknik.rekap"));

        // "Per unit", then "Belum update ≥ 30 hari": only stale unfinished units.
        layar->setPerSpk(false);
        QVERIFY(!layar->baris().isEmpty());
        QVERIFY(qobject_cast<BarisUnit *>(layar->baris().first().data()));
        const qsizetype semua = layar->tampil().size();
        layar->setSaring(SaringBangun::mandek);
        QVERIFY(!layar->tampil().isEmpty());
        QVERIFY(layar->tampil().size() < semua);
        for (const ProgresUnit *u : layar->tampil())
            QVERIFY(saring::cocok(SaringBangun::mandek, *u));

        // "Belum KWH" once the facility state is loaded: no unit with KWH done.
        layar->setSaring(SaringBangun::semua);
        QVERIFY(tungguSampai([] { return FasilitasProyek::status.value() != nullptr; }, 20000));
        layar->setSaringFasilitas(SaringFasilitas::kwh);
        const std::shared_ptr<const PetaFasilitas> peta = FasilitasProyek::status.value();
        QVERIFY(layar->tampil().size() < semua);
        for (const ProgresUnit *u : layar->tampil())
            QVERIFY(peta->value(u->propId()).value(JenisFasilitas::kwh) != TahapFasilitas::selesai);

        // "Hapus semua" resets the filters and the view but keeps the search.
        QTest::keyClicks(layar->fieldCari(), QStringLiteral("a"));
        QCOMPARE(layar->cari(), QStringLiteral("a"));
        QVERIFY(BarFilter::hitungAktif(layar->aktif()) >= 2);
        layar->hapusSemua();
        QCOMPARE(layar->cari(), QStringLiteral("a"));
        QCOMPARE(layar->saringFasilitas(), SaringFasilitas::semua);
        QVERIFY(layar->perSpk());
        layar->fieldCari()->clear();

        // A facility recorded for a unit (as the facility panel does) shows at once: the unit
        // leaves "Belum KWH" without a reload.
        layar->setSaringFasilitas(SaringFasilitas::kwh);
        const int dimuat = layar->jumlahSelesai();
        const ProgresUnit *u = layar->tampil().first();
        const QString unitId = u->propId();
        const qsizetype belum = layar->tampil().size();
        FasilitasProyek::tandai(*layar->proyekId(), unitId, JenisFasilitas::kwh, TahapFasilitas::selesai);
        QCOMPARE(layar->tampil().size(), belum - 1);
        QCOMPARE(layar->jumlahSelesai(), dimuat);
        layar->setSaringFasilitas(SaringFasilitas::semua);

        // A load replaced by a project change: its answer is dropped, rows and time come from
        // the new project.
        const std::optional<QDateTime> sebelum = layar->dimuat();
        layar->segarkan();
        layar->pilihProyek(kProyekLain);
        QVERIFY(
            tungguSampai([&] { return layar->jumlahSelesai() == dimuat + 1 && layar->jumlahDibuang() == 1; }, 20000));
        QCOMPARE(layar->proyekId(), std::optional<QString>(kProyekLain));
        const std::optional<QDateTime> sesudah = layar->dimuat();
        QVERIFY(sesudah && sebelum && *sesudah >= *sebelum);
        for (const ProgresUnit &p : *layar->data())
            QCOMPARE(p.teks("prj_id"), kProyekLain);
        QVERIFY(uji::tungguGerakDiam(shell.get()));
    }
};

QTEST_MAIN(TeknikLayarE2eTest)
#include "teknik_layar_e2e_test.moc"
