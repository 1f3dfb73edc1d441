// The unit monitoring report end to end: the real application with the real client against the
// real sandbox process, signed in as the project manager: the page from the menu on Griya Asri
// with Kavera's odd rows (progress "79.5", "120", "1e300", "-3", "abc"), the five modes, the
// progress bounds and emptied ones, the "Cash" card on and off, a LOT search, the "Total UM"
// and "Tgl Akad" sorts, 101 units on three pages, "Kolom" hiding "Bank" in Mikro only and after
// reopening, "Dokumen Legal", the export with "Buka"; reopened after the session's store is
// emptied: one read per cluster with the same units, a project with units outside any cluster
// read whole, one cluster's refused read; and the page when the sandbox stops.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json.hpp>

#include <algorithm>

#include "aplikasi_uji.h"
#include "jawaban_sandbox_uji.h"
#include "lingkungan_sandbox.h"
#include "models/laporan.h"
#include "screens/home_screen.h"
#include "screens/laporan/laporan_mikro_screen.h"
#include "services/laporan_unit.h"
#include "services/saring_unit.h"
#include "shell/shell.h"
#include "shell/shell_nav.h"
#include "uji.h"
#include "widgets/kartu_hitung.h"
#include "widgets/kolom_unit_parts.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/pratinjau_pdf.h"

using namespace lotwise;
using lotwise::uji::tungguSampai;

namespace bj = boost::json;

namespace {

const QString kGar = QStringLiteral("11");
const QString kTsn = QStringLiteral("14");
const QString kBpm = QStringLiteral("17");
const QString kPath = QStringLiteral("Monitoring_sasaran_akad/get_all");

QStringList idUnit(const QList<UnitLaporan> &u)
{
    QStringList id;
    for (const UnitLaporan &x : u)
        id << x.unit.id();
    return id;
}

} // namespace

class LaporanMikroE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession pm;
    QPointer<LaporanMikroScreen> layar;
    QTemporaryDir dir;

    bool tungguMuat(int sebelum)
    {
        return tungguSampai([&] { return layar && layar->jumlahSelesai() > sebelum && !layar->memuat(); }, 60000);
    }

    // The page from the drawer, on the home's project.
    bool bukaDariMenu(const UserSession &s, const QString &proyek)
    {
        ShellHost *sh = bukaAplikasi(s, proyek);
        if (!uji::tungguBeranda(sh))
            return false;
        ItemLaci *item = nullptr;
        if (!tungguSampai([&] { return (item = sh->laci()->item(Hal::mikro)) != nullptr; }, 20000))
            return false;
        item->klik();
        if (!tungguSampai([&] { return (layar = sh->findChild<LaporanMikroScreen *>()) != nullptr; }))
            return false;
        return tungguMuat(0);
    }

    // The clusters asked for by the monitoring reads since the `dari`-th one.
    QStringList clusterDibaca(qsizetype dari)
    {
        const QList<QList<QPair<QString, QString>>> k = sandbox.kiriman(kPath);
        QStringList c;
        for (qsizetype i = dari; i < k.size(); ++i)
            for (const auto &[n, v] : k[i])
                if (n == u"sprop_cluster")
                    c << v;
        return c;
    }

private Q_SLOTS:
    void initTestCase()
    {
        DialogMotion::durasiMs() = 0;
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
        pm = masuk(QStringLiteral("pm"));
    }
    void cleanup()
    {
        layar = nullptr;
        tutupAplikasi();
        LaporanUnit::bersihkan();
    }

    void modeDanFilter()
    {
        QVERIFY(bukaDariMenu(pm, kGar));
        QVERIFY2(!layar->galat(), qPrintable(layar->galat().value_or(QString())));
        QCOMPARE(layar->mode(), ModeLaporan::mikro);

        // Mikro 80–100 by the rounded progress: "79.5" and "120" and "1e300" in, "-3" and "abc" out.
        QStringList tampil = idUnit(layar->unitTampil());
        for (const char *id : {"5007", "5011", "5015"})
            QVERIFY2(tampil.contains(QLatin1String(id)), id);
        for (const char *id : {"5010", "5006"})
            QVERIFY2(!tampil.contains(QLatin1String(id)), id);
        for (const UnitLaporan &u : layar->unitTampil())
            QVERIFY(u.unit.progresBulat() >= 80 && u.unit.progresBulat() <= 100);

        // Both bounds emptied: every unit outside Akad, and the subtitle says so.
        layar->setProgMin(QString());
        layar->setProgMaks(QString());
        QCOMPARE(subjudulUnit(layar->filter()), QStringLiteral("Rekap semua unit (tanpa filter progres)"));
        QCOMPARE(layar->hasil().tampil.size(), layar->hasil().mode.size());
        QVERIFY(layar->tombolReset()->isVisible());

        // "Cash" on and off.
        const qsizetype semua = layar->hasil().tampil.size();
        KartuHitung *cash = layar->kartu().last();
        QCOMPARE(cash->label(), QStringLiteral("Cash"));
        cash->klik();
        QVERIFY(layar->hasil().tampil.size() > 0 && layar->hasil().tampil.size() < semua);
        for (const UnitLaporan &u : layar->unitTampil())
            QCOMPARE(u.mikro, StatusMikro::cash);
        cash->klik();
        QCOMPARE(layar->hasil().tampil.size(), semua);

        // A LOT search: "LOT 3" sent as a plain text is the unit's tag.
        layar->setCari(QStringLiteral("lot 3"));
        tampil = idUnit(layar->unitTampil());
        QVERIFY2(tampil.contains(u"5003"_qs), qPrintable(tampil.join(u',')));
        QVERIFY(!tampil.contains(u"5001"_qs));
        layar->setCari(QString());

        // "Total UM" ascending: the bounded amounts in order, the huge ones last.
        layar->klikJudul(QStringLiteral("um"));
        const QList<UnitLaporan> urut = layar->unitTampil();
        for (qsizetype i = 1; i < urut.size(); ++i)
            QVERIFY(urut[i - 1].unit.totalUm() <= urut[i].unit.totalUm());

        // The five modes; Akad sorted by "Tgl Akad", the units without a date last.
        for (ModeLaporan m :
             {ModeLaporan::makro, ModeLaporan::nonLot, ModeLaporan::stock, ModeLaporan::akad, ModeLaporan::mikro}) {
            layar->pilihMode(m);
            QCOMPARE(layar->mode(), m);
            for (const UnitLaporan &u : layar->unitTampil())
                QVERIFY(cocok(m, u));
        }
        layar->pilihMode(ModeLaporan::akad);
        QVERIFY(!layar->unitTampil().isEmpty());
        layar->klikJudul(QStringLiteral("akad"));
        bool tanpa = false;
        std::optional<QDateTime> sebelum;
        for (const UnitLaporan &u : layar->unitTampil()) {
            const std::optional<QDateTime> t = u.unit.tglAkad();
            if (!t) {
                tanpa = true;
                continue;
            }
            QVERIFY(!tanpa);
            QVERIFY(!sebelum || *sebelum <= *t);
            sebelum = t;
        }
    }

    void halamanKolomEkspor()
    {
        QVERIFY(bukaDariMenu(pm, kBpm));
        // 101 units on three pages, the last with the one row numbered 101.
        layar->pilihMode(ModeLaporan::stock);
        layar->pilihCluster(QStringLiteral("KENANGA"));
        QCOMPARE(layar->hasil().tampil.size(), 101);
        QCOMPARE(layar->hasil().jumlahHalaman, 3);
        layar->setHalaman(2);
        QCOMPARE(layar->hasil().halaman, 2);
        QCOMPARE(layar->hasil().baris.size(), 1);

        // "Kolom" hides "Bank" in Mikro only.
        layar->pilihMode(ModeLaporan::mikro);
        layar->menuKolom()->buka();
        layar->menuKolom()->atur(QStringLiteral("bank"), false);
        layar->menuKolom()->tutup();
        QCOMPARE(layar->sembunyi(), QSet<QString>{QStringLiteral("bank")});
        layar->pilihMode(ModeLaporan::makro);
        QVERIFY(layar->sembunyi().isEmpty());

        // "Dokumen Legal" on.
        QVERIFY(!layar->legal());
        layar->saklarLegal()->klik();
        QVERIFY(layar->legal());

        // "Excel": every shown unit, the notice with "Buka", which opens the file.
        const QString tujuan = dir.filePath(QStringLiteral("mikro"));
        pratinjau_pdf::setPemilihSimpan(
            [&](QWidget *, pratinjau_pdf::PermintaanSimpan) -> QCoro::Task<std::optional<QString>> {
                co_return tujuan;
            });
        QString dibuka;
        pratinjau_pdf::setPembukaBerkas([&](const QString &path) { dibuka = path; });
        QSignalSpy selesai(layar.data(), &LaporanMikroScreen::selesaiEkspor);
        layar->tombolExcel()->klik();
        QTRY_COMPARE_WITH_TIMEOUT(selesai.count(), 1, 20000);
        const QString path = tujuan + QStringLiteral(".xlsx");
        QVERIFY(QFile::exists(path));
        QWidget *kabar = pratinjau_pdf::kabarSekarang(layar);
        QVERIFY(kabar);
        QCOMPARE(kabar->accessibleName(),
                 QString::number(layar->hasil().tampil.size()) + QStringLiteral(" unit disimpan ke ") + path);
        auto *buka = kabar->findChild<Tombol *>(QStringLiteral("kabarTersimpan.buka"));
        QVERIFY(buka);
        QCOMPARE(buka->label(), QStringLiteral("Buka"));
        buka->klik();
        QCOMPARE(dibuka, path);
        pratinjau_pdf::setPemilihSimpan({});
        pratinjau_pdf::setPembukaBerkas({});

        // Reopened: "Bank" still hidden in Mikro.
        tutupAplikasi();
        QVERIFY(bukaDariMenu(pm, kBpm));
        QCOMPARE(layar->mode(), ModeLaporan::mikro);
        QCOMPARE(layar->sembunyi(), QSet<QString>{QStringLiteral("bank")});
    }

    // The first load of a project reads it whole; after the session's store is emptied the page
    // reads it once per cluster and shows the same units. A project with units outside any cluster
    // is read whole again; one cluster's refused read fails the load, "Coba lagi" reads again.
    void sekaliPerCluster()
    {
        qsizetype n = sandbox.kiriman(kPath).size();
        QVERIFY(bukaDariMenu(pm, kTsn));
        QCOMPARE(clusterDibaca(n), QStringList{QString()});
        const QStringList awal = idUnit(layar->saring().daftar());
        QCOMPARE(awal.size(), 16);
        tutupAplikasi();
        LaporanUnit::bersihkan();

        n = sandbox.kiriman(kPath).size();
        QVERIFY(bukaDariMenu(pm, kTsn));
        QStringList cluster = clusterDibaca(n);
        cluster.sort();
        QCOMPARE(cluster, QStringList({"SAKURA", "TERATAI"}));
        QStringList lagi = idUnit(layar->saring().daftar()), urutAwal = awal;
        lagi.sort();
        urutAwal.sort();
        QCOMPARE(lagi, urutAwal);
        tutupAplikasi();
        LaporanUnit::bersihkan();

        // Griya Asri has units outside any cluster: read whole both times.
        for (int kali = 0; kali < 2; ++kali) {
            n = sandbox.kiriman(kPath).size();
            QVERIFY(bukaDariMenu(pm, kGar));
            QCOMPARE(clusterDibaca(n), QStringList{QString()});
            tutupAplikasi();
            LaporanUnit::bersihkan();
        }

        // One cluster refused once.
        QVERIFY(sandbox.tolakSekali(kPath, QStringLiteral("Cluster sedang dihitung ulang"),
                                    QStringLiteral("sprop_cluster"), QStringLiteral("TERATAI")));
        QVERIFY(bukaDariMenu(pm, kTsn));
        PesanLaporan *p = layar->pesan();
        QVERIFY(p);
        QCOMPARE(p->judul(), QStringLiteral("Gagal memuat data unit"));
        QCOMPARE(p->pesan(), QStringLiteral("Cluster sedang dihitung ulang"));
        const int selesai = layar->jumlahSelesai();
        QVERIFY(p->tombolCoba());
        p->tombolCoba()->klik();
        QVERIFY(tungguMuat(selesai));
        QVERIFY(!layar->pesan() || layar->pesan()->judul() != u"Gagal memuat data unit");
        QCOMPARE(layar->saring().daftar().size(), 16);
    }

    // Last: the sandbox stops; a project never read fails with the panel and "Coba lagi".
    void sandboxBerhenti()
    {
        const UserSession manajer = masuk(QStringLiteral("manajer"));
        ShellHost *sh = bukaAplikasi(manajer, kGar);
        QVERIFY(uji::tungguBeranda(sh));
        sandbox.berhenti();
        sh->dorong(LaporanMikroScreen::halaman(manajer, QStringLiteral("20")));
        QVERIFY(tungguSampai(
            [&] {
                layar = sh->findChild<LaporanMikroScreen *>();
                return layar && layar->jumlahSelesai() > 0 && !layar->memuat();
            },
            60000));
        PesanLaporan *p = layar->pesan();
        QVERIFY(p);
        QCOMPARE(p->judul(), QStringLiteral("Gagal memuat data unit"));
        QVERIFY(p->tombolCoba());
        QCOMPARE(p->tombolCoba()->label(), QStringLiteral("Coba lagi"));
    }
};

QTEST_MAIN(LaporanMikroE2eTest)
#include "laporan_mikro_e2e_test.moc"
