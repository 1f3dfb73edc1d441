// The legal papers page end to end: the real application (home, shell, the page and its form)
// with the real client against the real sandbox process, signed in as the legal staff: from the
// home tile to the grid without the facility types, one paper saved from its cell, a bulk save
// of three units and the spreadsheet template saved.
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "aplikasi_uji.h"
#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "models/legalitas.h"
#include "screens/home_screen.h"
#include "screens/legal/form_berkas.h"
#include "screens/legal/impor_legal.h"
#include "screens/legal/legalitas_bagian.h"
#include "screens/legal/legalitas_screen.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "services/xlsx.h"
#include "settings.h"
#include "shell/shell.h"
#include "shell/shell_nav.h"
#include "tema_uji.h"
#include "uji.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"
#include "widgets/pratinjau_pdf.h"
#include "widgets/tabel_geser.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

const QString kProyek = QStringLiteral("11");

// The cells share one object name and are told apart by the properties for column and row. Hidden
// cells are skipped, and the result is null when no visible cell matches. The row is the position
// in the table as filtered now, not a unit id.
QWidget *sel(TabelGeser *t, const QString &kunci, int baris)
{
    for (QWidget *w : t->findChildren<QWidget *>(QStringLiteral("selGeser")))
        if (w->property("kunci").toString() == kunci && w->property("baris").toInt() == baris && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

// Drives the page through its own controls and reads the result from its data. The helpers baris()
// and unit() use the page without a check, so they may only be called once it is open and its
// first load has ended.
class LegalLayarE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession sesi;
    std::shared_ptr<KaveraApi> api;
    // Turns null by itself when the page is destroyed, which is why the first wait tests it before
    // use.
    QPointer<LegalitasScreen> layar;

    // The row of a unit among the rows shown (the first page).
    int baris(const QString &unitId)
    {
        const QList<qsizetype> t = layar->tampil();
        // tampil() holds indices into data()->unit after filtering, so row r shows the unit at
        // t.at(r). The loop stops at the page size because later rows are not on the first page;
        // -1 means the unit is not there.
        for (int r = 0; r < t.size() && r < NomorHalaman::kPerHalaman; ++r)
            if (layar->data()->unit.at(t.at(r)).id() == unitId)
                return r;
        return -1;
    }

    // Searches all loaded units, whatever the filter shows. The pointer leads into the page's
    // data, so it is fetched anew after each save instead of being kept.
    const UnitLegal *unit(const QString &id)
    {
        const std::optional<qsizetype> i = layar->data()->indeks(id);
        return i ? &layar->data()->unit.at(*i) : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
        // A question from the form is answered with yes at once, so no confirmation dialog can
        // hold up the test.
        FormBerkas::konfirmasi() = [](QWidget *, QString, QString) -> QCoro::Task<bool> { co_return true; };
    }

    // Runs after a failed case too, since a failed check only leaves the test function. The page
    // pointer is dropped before the application closes.
    void cleanup()
    {
        layar = nullptr;
        tutupAplikasi();
    }

    // One long walk in which later steps build on earlier ones. Each save follows the same
    // pattern: note jumlahSelesai(), act, then wait until the count is higher. The count must be
    // taken before the action, or a quick answer would be missed and the wait would run out.
    void jalanLegal()
    {
        sesi = masuk("legal");
        api = std::make_shared<KaveraApi>(sesi);
        ShellHost *sh = bukaAplikasi(sesi, kProyek);
        HomeScreen *home = sh->findChild<HomeScreen *>();
        QVERIFY(home);
        QVERIFY(tungguSampai([&] { return home->jabatanSiap() && home->proyek(); }, 20000));

        // The home tile opens the page with the home's project.
        UbinMenu *ubin = nullptr;
        // The tiles are searched again on each try, as the wanted one may not be there at first.
        QTRY_VERIFY(([&] {
            for (UbinMenu *u : home->ubin())
                if (u->menu().hal == Hal::legal)
                    ubin = u;
            return ubin != nullptr;
        }()));
        QTest::mouseClick(ubin, Qt::LeftButton);
        QTRY_COMPARE(sh->halamanSekarang(), std::optional<Hal>(Hal::legal));
        QTRY_VERIFY((layar = sh->findChild<LegalitasScreen *>()));
        QVERIFY(tungguSampai([&] { return layar && layar->jumlahSelesai() >= 1; }, 20000));
        QCOMPARE(layar->proyekId(), std::optional<QString>(kProyek));
        QVERIFY2(!layar->galat(), qPrintable(layar->galat().value_or(QString())));

        // The grid without the facility types; every unit of the project, the tiles counted.
        QStringList label;
        for (const JenisDokumen &j : layar->data()->jenis)
            label << j.label();
        // Project 11 has nine types; the four facility types SALURAN, kwh, AIR and JALAN are left
        // out of the grid. The labels are display forms: BPHTB becomes "Bphtb" while IMB stays as
        // it is.
        QCOMPARE(label, QStringList({"Sertifikat", "IMB", "AJB", "PBB", "Bphtb"}));
        QCOMPARE(layar->data()->unit.size(), 18);
        QCOMPARE(layar->ubin().at(0)->nilai(), 18);
        QCOMPARE(layar->ubin().at(2)->nilai(), layar->hitung().proses);
        // Both counts must be above zero: the steps below need an open paper, and the tile
        // comparison would prove little with 0 on both sides.
        QVERIFY(layar->hitung().proses > 0 && layar->hitung().belum > 0);
        layar->pilihJenis(QStringLiteral("1"));
        layar->pilihSaring(SaringBerkas::belum);
        // Units whose type 1 paper is still open; this is the baseline for the count after the
        // save.
        const qsizetype belum = layar->tampil().size();
        QVERIFY(belum > 0);

        // A cell's paper saved: the form opens, the row comes back with its new state.
        layar->pilihSaring(SaringBerkas::semua);
        // The row is looked up after the filter is changed, because a filter shifts the row
        // numbers. The cell's key is "dok-" and the type's id.
        const int r = baris(QStringLiteral("5004"));
        QVERIFY(r >= 0);
        QCOMPARE(unit(QStringLiteral("5004"))->status(QStringLiteral("1")), StatusBerkas::belum);
        const int selesai = layar->jumlahSelesai();
        QTest::mouseClick(sel(layar->tabel(), QStringLiteral("dok-1"), r), Qt::LeftButton);
        FormBerkas *f = nullptr;
        QTRY_VERIFY((f = sh->findChild<FormBerkas *>()));
        QCOMPARE(f->judul(), QStringLiteral("Ubah Sertifikat"));
        f->pilihStatus(StatusBerkas::tersedia);
        QTest::keyClicks(f->fieldNomor()->lineEdit(), QStringLiteral("SHM 901/A-04"));
        f->tombolSimpan()->klik();
        QVERIFY(tungguSampai([&] { return layar->jumlahSelesai() > selesai; }, 20000));
        // Only the type was read again: no full load ran.
        QVERIFY(!layar->lapisan()->sibuk());
        QCOMPARE(unit(QStringLiteral("5004"))->status(QStringLiteral("1")), StatusBerkas::tersedia);
        QCOMPARE(unit(QStringLiteral("5004"))->berkas(QStringLiteral("1"))->nomor(), QStringLiteral("SHM 901/A-04"));
        // No finish date was entered in the form; a paper set to Tersedia comes back with today's
        // date.
        QCOMPARE(unit(QStringLiteral("5004"))->berkas(QStringLiteral("1"))->tanggalSelesai(),
                 std::optional<QDate>(QDate::currentDate()));
        layar->pilihSaring(SaringBerkas::belum);
        // Exactly one fewer: 5004 has left the group of open papers and no other unit moved.
        QCOMPARE(layar->tampil().size(), belum - 1);
        // Both filters are cleared so that the selection below works on the whole grid.
        layar->pilihSaring(SaringBerkas::semua);
        layar->pilihJenis(std::nullopt);

        // Three units selected: "Ubah Dokumen 3 Unit" and a bulk save of their PBB.
        for (const char *u : {"5001", "5002", "5003"})
            layar->pilihUnit(QString::fromLatin1(u));
        QTRY_VERIFY(layar->bilahPilihan()->tampil());
        QCOMPARE(layar->bilahPilihan()->tombolUbah()->label(), QStringLiteral("Ubah Dokumen 3 Unit"));
        layar->bilahPilihan()->tombolUbah()->klik();
        MenuPil *menu = nullptr;
        QTRY_VERIFY((menu = MenuPil::terbuka(layar)));
        // The menu offers the ids of the grid's five types in column order, so "4" is the PBB
        // named in the form's title.
        QCOMPARE(menu->nilai(), QStringList({"1", "2", "3", "4", "5"}));
        const int sebelum = layar->jumlahSelesai();
        QVERIFY(menu->pilih(QStringLiteral("4")));
        QTRY_VERIFY((f = sh->findChild<FormBerkas *>()));
        QCOMPARE(f->judul(), QStringLiteral("Ubah PBB 3 Unit"));
        f->pilihStatus(StatusBerkas::proses);
        f->setAju(QDate(2026, 12, 1));
        f->tombolSimpan()->klik();
        QVERIFY(tungguSampai([&] { return layar->jumlahSelesai() > sebelum; }, 20000));
        QVERIFY(layar->pilihan().isEmpty());
        for (const char *u : {"5001", "5002", "5003"}) {
            const BerkasUnit *b = unit(QString::fromLatin1(u))->berkas(QStringLiteral("4"));
            QCOMPARE(b->status(), StatusBerkas::proses);
            QCOMPARE(b->tanggalAju(), std::optional<QDate>(QDate(2026, 12, 1)));
        }

        // The spreadsheet template saved where the user chose.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("legal.xlsx"));
        // Stands in for the system's save dialog, which a test cannot operate. The path is
        // captured by value because the function is kept and called later.
        pratinjau_pdf::setPemilihSimpan(
            [path](QWidget *, pratinjau_pdf::PermintaanSimpan p) -> QCoro::Task<std::optional<QString>> {
                Q_UNUSED(p);
                co_return path;
            });
        QVERIFY(layar->tombolTemplate()->isEnabled());
        layar->tombolTemplate()->klik();
        QVERIFY(tungguSampai([&] { return QFile::exists(path); }, 20000));
        // The file is only read back once the page has announced the save with the full path.
        QTRY_VERIFY(pratinjau_pdf::kabarSekarang(layar));
        QCOMPARE(pratinjau_pdf::kabarSekarang(layar)->accessibleName(),
                 QStringLiteral("Templat Excel disimpan: ") + path);
        pratinjau_pdf::setPemilihSimpan({});

        // That file edited elsewhere and imported: the dialog lists the change, a refused batch
        // keeps it open, a second try saves it and the grid shows the new values.
        QFile f1(path);
        QVERIFY(f1.open(QIODevice::ReadOnly));
        QList<SheetTerbaca> sheet = bacaXlsx(f1.readAll());
        f1.close();
        QList<LembarXlsx> lembar;
        bool diubah = false;
        for (const SheetTerbaca &st : std::as_const(sheet)) {
            LembarXlsx l;
            l.nama = st.nama;
            // The first row of a sheet is its heading, so the data starts at index 1. value(0)
            // gives an empty row for an empty sheet where at(0) would assert.
            l.judul = st.baris.value(0);
            for (qsizetype k = 1; k < st.baris.size(); ++k) {
                QList<QVariant> b;
                QStringList sel = st.baris.at(k);
                // The IMB sheet's row of unit 5013: its number changed.
                if (st.nama == u"IMB" && sel.size() > 11 && sel.at(11) == u"5013") {
                    sel[7] = QStringLiteral("IMB 5013/BARU");
                    diubah = true;
                }
                for (const QString &x : std::as_const(sel))
                    b.append(x.isEmpty() ? QVariant() : QVariant(x));
                l.baris.append(b);
            }
            lembar.append(l);
        }
        // Without this check a changed column layout would go unnoticed here and the import would
        // get an unedited file.
        QVERIFY(diubah);
        const QString isian = dir.filePath(QStringLiteral("diisi.xlsx"));
        QFile f2(isian);
        QVERIFY(f2.open(QIODevice::WriteOnly));
        // All sheets are written back with one cell changed, so the import has to find exactly one
        // change.
        f2.write(buatXlsxMulti(lembar));
        f2.close();
        legal::setPemilihBuka(
            [isian](QWidget *, legal::PermintaanBuka) -> QCoro::Task<std::optional<QString>> { co_return isian; });
        // The count starts at this call, so the saves made above do not matter: the next one is
        // refused and the one after it passes.
        QVERIFY(sandbox.tolakBerkas(1, QStringLiteral("Server sedang sibuk")));
        const int muat = layar->jumlahSelesai();
        layar->tombolImpor()->klik();
        DialogImporLegal *d = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((d = sh->findChild<DialogImporLegal *>()), 20000);
        QCOMPARE(d->hasil().perubahan.size(), 1);
        QCOMPARE(d->hasil().perubahan.first().jenis.id, QStringLiteral("2"));
        QCOMPARE(d->tombolSimpan()->label(), QStringLiteral("Simpan 1 Perubahan"));
        d->tombolSimpan()->klik();
        // After the refusal the same dialog is still open with the message, and its button sends
        // the change again. Once the second save is under way the test no longer touches d, as the
        // dialog may close.
        QVERIFY(tungguSampai([&] { return d->galat().has_value(); }, 20000));
        QVERIFY(d->galat()->contains(QStringLiteral("Server sedang sibuk")));
        d->tombolSimpan()->klik();
        QVERIFY(tungguSampai([&] { return layar->jumlahSelesai() > muat; }, 20000));
        QCOMPARE(unit(QStringLiteral("5013"))->berkas(QStringLiteral("2"))->nomor(), QStringLiteral("IMB 5013/BARU"));
        legal::setPemilihBuka({});
    }
};

// The page needs a full QApplication for its widgets, unlike a test of the client alone.
QTEST_MAIN(LegalLayarE2eTest)
#include "legal_layar_e2e_test.moc"
