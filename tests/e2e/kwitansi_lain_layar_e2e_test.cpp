// The other-receipts page end to end: the real application (home, shell, the page, its form, the
// print dialog) with the real client against the real sandbox process, signed in as the cashier:
// from the home tile to a new receipt whose purpose fills itself, stored in the project's pattern,
// announced and offered for print; a number another transaction holds refused; the receipt saved
// as PDF, changed and deleted with a reason; and a save whose answer is lost retried without a
// second receipt.
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include "aplikasi_uji.h"
#include "app/daftar_halaman.h"
#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "screens/home_screen.h"
#include "screens/kwitansi_lain/form_kwitansi_lain.h"
#include "screens/kwitansi_lain/kwitansi_lain_screen.h"
#include "services/auth_service.h"
#include "services/format_kwt_proyek.h"
#include "services/http.h"
#include "services/kwitansi_lain.h"
#include "settings.h"
#include "shell/shell.h"
#include "shell/shell_nav.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/aksi_kuitansi.h"
#include "widgets/isian_form.h"
#include "widgets/isian_kwt.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/pilih_segmen.h"
#include "widgets/pratinjau_pdf.h"
#include "widgets/saran_field.h"
#include "widgets/snack.h"
#include "widgets/tabel_daftar.h"
#include "widgets/ubah_pembayaran.h"

using namespace lotwise;
using lotwise::uji::ketik;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

const QString kProyek = QStringLiteral("11");

} // namespace

class KwitansiLainE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession sesi;
    QPointer<KwitansiLainScreen> layar;

    void gambar(const QString &nama)
    {
        const QString folder = uji::folderGambar();
        if (folder.isEmpty() || !shell)
            return;
        QVERIFY(uji::tungguGerakDiam(shell.get()));
        QVERIFY(shell->grab().save(folder + u"/aplikasi_kwitansi_lain_"_qs + nama + u".png"_qs));
    }

    bool tungguMuat(int sebelum)
    {
        return tungguSampai([&] { return layar && layar->jumlahSelesai() > sebelum && !layar->memuat(); }, 20000);
    }

    FormKwitansiLain *tungguForm()
    {
        FormKwitansiLain *f = nullptr;
        if (!tungguSampai([&] { return (f = shell->findChild<FormKwitansiLain *>()) && f->fieldNomor()->dimuat(); },
                          20000))
            return nullptr;
        return f;
    }

    std::optional<KwitansiLain> cariNomor(const QString &nomor) const
    {
        for (const KwitansiLain &k : layar->semua().value_or(QList<KwitansiLain>()))
            if (k.nomor == nomor)
                return k;
        return std::nullopt;
    }

    // Waits for the print dialog that follows a save and cancels it.
    void batalCetak()
    {
        DialogCetak *cetak = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((cetak = shell->findChild<DialogCetak *>()), 20000);
        QPointer<DialogCetak> cp(cetak);
        cetak->tombolBatal()->klik();
        QTRY_VERIFY(!cp);
    }

    // A test hook of the sandbox's companion server.
    void hook(const QString &path, const QString &query)
    {
        const QUrl url(sandbox.alamatPendamping() + path + u'?' + query);
        const JawabanHttp j = tunggu(http::kirim("POST", url, {}, {}, 5000));
        QCOMPARE(j.status, 200);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat())); }

    void cleanup()
    {
        layar = nullptr;
        tutupAplikasi();
    }

    void jalanKasir()
    {
        sesi = masuk("kasir");
        ShellHost *sh = bukaAplikasi(sesi, kProyek);
        HomeScreen *home = uji::tungguBeranda(sh);
        QVERIFY(home);
        QCOMPARE(home->proyek()->id, kProyek);

        // The home tile opens the page with the home's project.
        UbinMenu *ubin = nullptr;
        QTRY_VERIFY((ubin = uji::ubinHalaman(home, Hal::kwitansiLain)));
        QTest::mouseClick(ubin, Qt::LeftButton);
        QTRY_COMPARE(sh->halamanSekarang(), std::optional<Hal>(Hal::kwitansiLain));
        QTRY_VERIFY((layar = sh->findChild<KwitansiLainScreen *>()));
        QVERIFY(tungguMuat(0));
        QCOMPARE(layar->proyek()->id, kProyek);
        QVERIFY2(!layar->galat(), qPrintable(layar->galat().value_or(QString())));
        const qsizetype awal = layar->semua()->size();
        gambar(u"daftar"_qs);

        // "Buat Kwitansi": the name fills the purpose; kind, block and number 12.
        QTest::mouseClick(layar->tombolBuat(), Qt::LeftButton);
        FormKwitansiLain *f = tungguForm();
        QVERIFY(f);
        ketik(f->fieldNama()->lineEdit(), QStringLiteral("budi"));
        QCOMPARE(f->guna(), QStringLiteral("PEMBAYARAN a/n BUDI"));
        ketik(f->fieldJenis()->lineEdit(), QStringLiteral("pasang"));
        QCOMPARE(f->fieldJenis()->saranTampil(), QStringList{u"Biaya Pasang Listrik"_qs});
        f->fieldJenis()->pilih(QStringLiteral("Biaya Pasang Listrik"));
        ketik(f->fieldBlok()->lineEdit(), QStringLiteral("dg-28"));
        ketik(f->fieldJumlah()->lineEdit(), QStringLiteral("2500000"));
        QCOMPARE(f->guna(), QStringLiteral("BIAYA PASANG LISTRIK - DG-28 a/n BUDI"));

        // A number a booking-fee receipt of the project holds is refused.
        ketik(f->fieldNomor()->lineEdit(), QStringLiteral("kwt-00001"));
        tunggu(f->simpan());
        QCOMPARE(f->galat().value_or(QString()),
                 QStringLiteral("Nomor kwt-00001 sudah dipakai BKM/GAR/0001. Pakai nomor lain."));
        gambar(u"form_bentrok"_qs);

        // Number 12 in the project's pattern; saved, announced, the print dialog offered.
        const FormatKwt format = tunggu(formatKwtProyek(sesi, kProyek));
        const QString nomor = format.susun(QStringLiteral("12"), QDate::currentDate());
        ketik(f->fieldNomor()->lineEdit(), QStringLiteral("12"));
        gambar(u"form"_qs);
        QPointer<FormKwitansiLain> fp(f);
        const int muat1 = layar->jumlahSelesai();
        QTest::mouseClick(f->tombolSimpan(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!fp, 20000);
        QCOMPARE(snack::sekarang(layar), u"Kwitansi "_qs + nomor + u" tersimpan"_qs);
        gambar(u"cetak"_qs);
        batalCetak();
        QVERIFY(tungguMuat(muat1));
        QCOMPARE(layar->semua()->size(), awal + 1);
        std::optional<KwitansiLain> k = cariNomor(nomor);
        QVERIFY(k);
        QCOMPARE(k->blok, QStringLiteral("DG-28"));
        QCOMPARE(k->metode, QStringLiteral("TUNAI"));
        QVERIFY(!k->oleh.isEmpty());

        // Saved as PDF through the print dialog.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("kwitansi.pdf"));
        pratinjau_pdf::setPemilihSimpan(
            [path](QWidget *, pratinjau_pdf::PermintaanSimpan) -> QCoro::Task<std::optional<QString>> {
                co_return path;
            });
        layar->cetak(*k, false);
        DialogCetak *cetak = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((cetak = shell->findChild<DialogCetak *>()), 20000);
        QPointer<DialogCetak> cp(cetak);
        tunggu(cetak->buat());
        QTRY_VERIFY(!cp);
        QVERIFY(tungguSampai([&] { return QFile::exists(path); }, 30000));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        pratinjau_pdf::setPemilihSimpan({});

        // Edit from the row's menu: a transfer from bca; the changed purpose follows the name.
        BarisDaftar *baris = nullptr;
        for (BarisDaftar *b : layar->baris())
            if (b->objectName() == u"kwtLain.baris."_qs + k->id)
                baris = b;
        QVERIFY(baris);
        auto *menu = baris->findChild<MenuUbahHapus *>();
        QVERIFY(menu);
        menu->bukaMenu();
        QTRY_VERIFY(menu->menu());
        QVERIFY(menu->menu()->pilih(QStringLiteral("ubah")));
        f = tungguForm();
        QVERIFY(f);
        QCOMPARE(f->judul(), u"Ubah Kwitansi "_qs + nomor);
        QVERIFY(!f->gunaManual());
        ketik(f->fieldNama()->lineEdit(), QStringLiteral("Budi Santoso"));
        QCOMPARE(f->guna(), QStringLiteral("BIAYA PASANG LISTRIK - DG-28 a/n BUDI SANTOSO"));
        f->pilihMetode()->pilih(1);
        QVERIFY(f->transfer());
        ketik(f->fieldBank()->lineEdit(), QStringLiteral("bca"));
        gambar(u"ubah"_qs);
        fp = f;
        const int muat2 = layar->jumlahSelesai();
        QTest::mouseClick(f->tombolSimpan(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!fp, 20000);
        QCOMPARE(snack::sekarang(layar), u"Perubahan kwitansi "_qs + nomor + u" tersimpan"_qs);
        batalCetak();
        QVERIFY(tungguMuat(muat2));
        QCOMPARE(layar->semua()->size(), awal + 1);
        k = cariNomor(nomor);
        QVERIFY(k);
        QCOMPARE(k->nama, QStringLiteral("Budi Santoso"));
        QCOMPARE(k->bankPengirim, QStringLiteral("BCA"));
        QCOMPARE(k->metode, QStringLiteral("TRANSFER"));
        QVERIFY(!k->diubahOleh.isEmpty());

        // Delete with a reason through the dialog.
        for (BarisDaftar *b : layar->baris())
            if (b->objectName() == u"kwtLain.baris."_qs + k->id)
                baris = b;
        menu = baris->findChild<MenuUbahHapus *>();
        menu->bukaMenu();
        QTRY_VERIFY(menu->menu());
        QVERIFY(menu->menu()->pilih(QStringLiteral("hapus")));
        KerangkaDialog *dh = nullptr;
        QTRY_VERIFY((dh = shell->findChild<KerangkaDialog *>(QStringLiteral("kwtLain.dialogHapus"))));
        auto *ya = dh->findChild<Tombol *>(QStringLiteral("kwtLain.hapusYa"));
        ketik(dh->findChild<QLineEdit *>(), QStringLiteral("salah input nominal"));
        QVERIFY(ya->isEnabled());
        gambar(u"hapus"_qs);
        const int muat3 = layar->jumlahSelesai();
        ya->klik();
        QTRY_COMPARE_WITH_TIMEOUT(snack::sekarang(layar), u"Kwitansi "_qs + nomor + u" dihapus"_qs, 20000);
        QVERIFY(tungguMuat(muat3));
        QVERIFY(!cariNomor(nomor));
        QCOMPARE(layar->semua()->size(), awal);
    }

    // The server stores the receipt but its answer is lost: the save looks for it at once, finds
    // the stored receipt and closes with it instead of storing a second one on a retry. (Where it
    // is not found, the form says so and stays: the save's table test has that row.)
    void jawabanHilang()
    {
        sesi = masuk("kasir");
        bukaAplikasi(sesi, kProyek);
        shell->dorong(KwitansiLainScreen::halaman(sesi, kProyek));
        QTRY_VERIFY((layar = shell->findChild<KwitansiLainScreen *>()));
        QVERIFY(tungguMuat(0));
        const qsizetype awal = layar->semua()->size();

        layar->form();
        FormKwitansiLain *f = tungguForm();
        QVERIFY(f);
        ketik(f->fieldNama()->lineEdit(), QStringLiteral("Sinta"));
        ketik(f->fieldJenis()->lineEdit(), QStringLiteral("Biaya Air / PDAM"));
        ketik(f->fieldJumlah()->lineEdit(), QStringLiteral("300000"));
        hook(u"/_sandbox/kwitansi_lain"_qs, u"cara=bukan_objek"_qs);
        QPointer<FormKwitansiLain> fp(f);
        const int muat = layar->jumlahSelesai();
        tunggu(f->simpan());
        QTRY_VERIFY_WITH_TIMEOUT(!fp, 20000);
        hook(u"/_sandbox/kwitansi_lain"_qs, u"cara=normal"_qs);
        batalCetak();
        QVERIFY(tungguMuat(muat));
        QCOMPARE(layar->semua()->size(), awal + 1);
        const qsizetype sinta = std::count_if(layar->semua()->cbegin(), layar->semua()->cend(),
                                              [](const KwitansiLain &k) { return k.nama == u"Sinta"_qs; });
        QCOMPARE(sinta, qsizetype(1));
    }
};

QTEST_MAIN(KwitansiLainE2eTest)
#include "kwitansi_lain_layar_e2e_test.moc"
