// The unit availability page end to end: the real application (home, shell, the page, its
// dialog and form) with the real client against the real sandbox process, signed in as sales
// staff: from the home tile to the stock, a status tile, a two-word search, the block map, an
// edit from a map tile, a refused block, a new unit offered by the sales form, and a held save
// that nothing closes.
#include <QLineEdit>
#include <QTest>

#include "aplikasi_uji.h"
#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "models/unit.h"
#include "screens/home_screen.h"
#include "screens/unit/form_unit.h"
#include "screens/unit/ketersediaan_unit_screen.h"
#include "screens/unit/unit_parts.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "settings.h"
#include "shell/shell.h"
#include "shell/shell_nav.h"
#include "tema_uji.h"
#include "uji.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/snack.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

const QString kProyek = QStringLiteral("11");

const UnitStok *cari(const QList<UnitStok> &daftar, const QString &blok)
{
    const auto it = std::find_if(daftar.begin(), daftar.end(), [&](const UnitStok &u) { return u.blok() == blok; });
    return it == daftar.end() ? nullptr : &*it;
}

} // namespace

class UnitLayarE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession sesi;
    QPointer<KetersediaanUnitScreen> layar;

    FormUnitDialog *tungguForm()
    {
        FormUnitDialog *f = nullptr;
        if (!tungguSampai([&] { return (f = shell->findChild<FormUnitDialog *>()) && f->dimuat() && !f->memuatTipe(); },
                          20000))
            return nullptr;
        return f;
    }

    void isiBaru(FormUnitDialog *f, const QString &cluster, const QString &blok)
    {
        f->cluster().setTeks(cluster);
        f->blok().setTeks(blok);
        f->lb().setTeks(QStringLiteral("45"));
        f->lt().setTeks(QStringLiteral("90"));
        QVERIFY(f->kategori()); // the project's only category is chosen
        QVERIFY(!f->pilihanTipe().isEmpty());
        f->pilihTipe(f->pilihanTipe().first());
        f->pilihSubkategori(f->daftarSubkategori().first().id);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat())); }

    void cleanup()
    {
        layar = nullptr;
        tutupAplikasi();
    }

    void jalanPenjualan()
    {
        sesi = masuk("penjualan");
        bukaAplikasi(sesi, kProyek);
        HomeScreen *home = shell->findChild<HomeScreen *>();
        QVERIFY(home);
        QVERIFY(tungguSampai([&] { return home->jabatanSiap() && home->proyek(); }, 20000));

        // The home tile opens the page with the home's project.
        UbinMenu *ubin = nullptr;
        QTRY_VERIFY(([&] {
            for (UbinMenu *u : home->ubin())
                if (u->menu().hal == Hal::unit)
                    ubin = u;
            return ubin != nullptr;
        }()));
        QTest::mouseClick(ubin, Qt::LeftButton);
        QTRY_COMPARE(shell->halamanSekarang(), std::optional<Hal>(Hal::unit));
        QTRY_VERIFY((layar = shell->findChild<KetersediaanUnitScreen *>()));
        QVERIFY(tungguSampai([&] { return layar && layar->jumlahSelesai() >= 1; }, 20000));
        QCOMPARE(layar->proyekId(), std::optional<QString>(kProyek));
        QVERIFY2(!layar->galat(), qPrintable(layar->galat().value_or(QString())));
        const qsizetype semua = layar->unit()->size();
        QVERIFY(semua >= 20);
        QVERIFY(layar->subjudul()->teks().contains(u"diperbarui"_qs));

        // A status tile filters and, tapped again, clears; the tiles keep their counts.
        UbinAngka *open = shell->findChild<UbinAngka *>(QStringLiteral("unit.ubin.status.0"));
        QVERIFY(open);
        const QString nilaiOpen = open->nilai();
        open->klik();
        QCOMPARE(layar->saring().status, std::optional<QString>(QStringLiteral("0")));
        const QList<qsizetype> t = layar->tampil();
        QVERIFY(!t.isEmpty() && t.size() < semua);
        QVERIFY(std::all_of(t.begin(), t.end(), [&](qsizetype i) { return layar->unit()->at(i).tersedia(); }));
        QCOMPARE(shell->findChild<UbinAngka *>(QStringLiteral("unit.ubin.status.0"))->nilai(), nilaiOpen);
        shell->findChild<UbinAngka *>(QStringLiteral("unit.ubin.status.0"))->klik();
        QVERIFY(!layar->saring().status);

        // Two words, in any order and case.
        QTest::keyClicks(layar->fieldCari(), QStringLiteral("a-01   ANGGREK"));
        QTRY_COMPARE(layar->tampil().size(), 1);
        QCOMPARE(layar->unit()->at(layar->tampil().first()).id(), QStringLiteral("5001"));
        layar->fieldCari()->clear();
        QTRY_COMPARE(layar->tampil().size(), semua);

        // The block map: "Tanpa cluster" first; a tile opens the dialog, "Ubah Data" the form
        // filled from Unit/get.
        layar->setPeta(true);
        QList<KartuLaporan *> kartu;
        QTRY_VERIFY(!(kartu = layar->konten()->findChildren<KartuLaporan *>()).isEmpty());
        QCOMPARE(kartu.first()->objectName(), QStringLiteral("unit.peta."));
        unit::PetakCluster *petak = nullptr;
        int iPetak = -1;
        for (auto *p : layar->konten()->findChildren<unit::PetakCluster *>())
            for (int i = 0; i < p->unit().size(); ++i)
                if (p->unit().at(i).id() == u"5001") {
                    petak = p;
                    iPetak = i;
                }
        QVERIFY(petak);
        QVERIFY(petak->tooltip(iPetak).startsWith(u"A-01 · "_qs));
        QTest::mouseClick(petak, Qt::LeftButton, {}, petak->kotakPetak(iPetak).center());
        unit::DialogUnit *dialog = nullptr;
        QTRY_VERIFY((dialog = shell->findChild<unit::DialogUnit *>()));
        dialog->tombolUbah()->klik();
        FormUnitDialog *f = tungguForm();
        QVERIFY(f);
        QCOMPARE(f->judul(), QStringLiteral("Ubah Data Unit A-01"));
        QCOMPARE(f->cluster().teks(), QStringLiteral("ANGGREK"));
        QVERIFY(f->kategori() && f->tipe() && f->subkategori());
        f->lt().setTeks(QStringLiteral("72,5"));
        int selesai = layar->jumlahSelesai();
        f->tombolSimpan()->klik();
        QTRY_COMPARE_WITH_TIMEOUT(snack::sekarang(layar), QStringLiteral("Data unit A-01 disimpan."), 20000);
        QVERIFY(tungguSampai([&] { return layar->jumlahSelesai() > selesai; }, 20000));
        QVERIFY(cari(*layar->unit(), QStringLiteral("A-01"))->luas().endsWith(u"/72,5"_qs));

        // A block already in the cluster is refused, whatever its case, and every entry stays.
        layar->setPeta(false);
        layar->tombolTambah()->klik();
        QVERIFY((f = tungguForm()));
        QCOMPARE(f->judul(), QStringLiteral("Tambah Unit"));
        isiBaru(f, QStringLiteral("anggrek"), QStringLiteral("a-01"));
        f->tombolSimpan()->klik();
        QTRY_COMPARE(f->pesan(), std::optional<QString>(QStringLiteral("Blok A-01 di cluster Anggrek sudah ada.")));
        QCOMPARE(f->blok().teks(), QStringLiteral("a-01"));
        QCOMPARE(f->lb().teks(), QStringLiteral("45"));

        // During a held save neither Escape, the cross, "Batal" nor a tap outside closes it.
        f->blok().setTeks(QStringLiteral("a-91"));
        QVERIFY(sandbox.tunda(1500));
        selesai = layar->jumlahSelesai();
        f->tombolSimpan()->klik();
        QTRY_VERIFY(f->sibuk());
        QTest::keyClick(f->dialog(), Qt::Key_Escape);
        f->tombolTutup()->klik();
        f->tombolBatal()->klik();
        QTest::mouseClick(f->dialog(), Qt::LeftButton, {}, QPoint(2, 2));
        QCoreApplication::processEvents();
        QVERIFY(shell->findChild<FormUnitDialog *>() == f);
        QVERIFY(!f->dialog()->menutup());
        QVERIFY(sandbox.tunda(0));
        QTRY_COMPARE_WITH_TIMEOUT(snack::sekarang(layar), QStringLiteral("Unit A-91 ditambahkan."), 20000);
        QVERIFY(tungguSampai([&] { return layar->jumlahSelesai() > selesai; }, 20000));
        const UnitStok *baru = cari(*layar->unit(), QStringLiteral("A-91"));
        QVERIFY(baru);
        QVERIFY(baru->tersedia());
        QCOMPARE(baru->teks("sprop_cluster"), QStringLiteral("ANGGREK"));

        // The sales form's unit picker offers it.
        KaveraApi api(sesi);
        const QList<Unit> jual = tunggu(api.fetchUnitTersedia(kProyek));
        QVERIFY(std::any_of(jual.begin(), jual.end(), [&](const Unit &u) { return u.id == baru->id(); }));
    }
};

QTEST_MAIN(UnitLayarE2eTest)
#include "unit_layar_e2e_test.moc"
