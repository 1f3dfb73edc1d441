// The booking-fee page end to end: the real application (home, shell, the page and its dialogs)
// with the real client against the real sandbox process, signed in as the cashier: from the home
// tile to "Terima" on a 5,000,000 fee with its VAT and income-tax split and receipt number 44,
// the booking leaving the waiting list, its receipt among the received ones, its detail and its
// receipt saved as PDF; then a fee received in two parts until nothing is owed.
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "aplikasi_uji.h"
#include "app/daftar_halaman.h"
#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "models/booking_fee.h"
#include "screens/bookingfee/form_terima_bf.h"
#include "screens/bookingfee/penerimaan_bf_screen.h"
#include "screens/home_screen.h"
#include "services/auth_service.h"
#include "services/format_kwt_proyek.h"
#include "services/kavera_api.h"
#include "settings.h"
#include "shell/shell.h"
#include "shell/shell_nav.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/aksi_kuitansi.h"
#include "widgets/isian_form.h"
#include "widgets/isian_kwt.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/pratinjau_pdf.h"
#include "widgets/snack.h"
#include "widgets/tabel_urut.h"

using namespace lotwise;
using lotwise::uji::ketik;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

const QString kProyek = QStringLiteral("11");

} // namespace

class BookingFeeLayarE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession sesi;
    std::shared_ptr<KaveraApi> api;
    QPointer<PenerimaanBfScreen> layar;

    void gambar(const QString &nama)
    {
        const QString folder = uji::folderGambar();
        if (folder.isEmpty() || !shell)
            return;
        QVERIFY(uji::tungguGerakDiam(shell.get()));
        QVERIFY(shell->grab().save(folder + u"/aplikasi_bf_"_qs + nama + u".png"_qs));
    }

    bool tungguMuat(int sebelum)
    {
        return tungguSampai([&] { return layar && layar->jumlahSelesai() > sebelum && !layar->sibuk(); }, 20000);
    }

    // Presses "Terima" on the waiting row of booking `nomor`; the form once it has loaded.
    FormTerimaBf *terima(const QString &nomor)
    {
        layar->pilihTab(0);
        uji::tenang();
        const QList<BookingRingkas> d = layar->menungguTampil();
        TabelUrut *t = layar->tabel();
        if (!t)
            return nullptr;
        const QList<BarisDaftar *> baris = t->baris();
        for (int k = 0; k < baris.size(); ++k) {
            if (d.at(t->barisTampil().at(k)).nomor != nomor)
                continue;
            auto *tombol = baris.at(k)->findChild<Tombol *>(QStringLiteral("bf.terima"));
            if (!tombol)
                return nullptr;
            QTest::mouseClick(tombol, Qt::LeftButton);
            FormTerimaBf *f = nullptr;
            if (!tungguSampai([&] { return (f = shell->findChild<FormTerimaBf *>()) && !f->memuat(); }, 20000))
                return nullptr;
            tungguSampai([&] { return f->pratinjauSelesai() > 0 && (!f->fieldKwt() || f->fieldKwt()->dimuat()); },
                         20000);
            return f;
        }
        return nullptr;
    }

    // Saves the form through its own confirmation; the snack's text once the form has gone.
    QString simpan(FormTerimaBf *f)
    {
        QPointer<FormTerimaBf> fp(f);
        f->simpan();
        QWidget *konfirmasi = uji::tungguKonfirmasi(shell.get(), QStringLiteral("bf.konfirmasi"));
        if (!konfirmasi)
            return QStringLiteral("tanpa konfirmasi");
        gambar(u"konfirmasi"_qs);
        uji::jawabYa(konfirmasi);
        if (!tungguSampai([&] { return !fp; }, 30000))
            return fp ? fp->galatSimpan().value_or(QStringLiteral("masih terbuka")) : QString();
        return snack::sekarang(layar);
    }

    QList<PenerimaanBf> terimaKavera(const QString &bookNo)
    {
        QList<PenerimaanBf> h;
        for (const PenerimaanBf &p : tunggu(api->fetchPenerimaanBf(kProyek)))
            if (p.bookNo == bookNo)
                h << p;
        return h;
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
        api = std::make_shared<KaveraApi>(sesi);
        ShellHost *sh = bukaAplikasi(sesi, kProyek);
        HomeScreen *home = uji::tungguBeranda(sh);
        QVERIFY(home);

        // The home tile opens the page with the home's project.
        UbinMenu *ubin = nullptr;
        QTRY_VERIFY((ubin = uji::ubinHalaman(home, Hal::bookingFee)));
        QTest::mouseClick(ubin, Qt::LeftButton);
        QTRY_COMPARE(sh->halamanSekarang(), std::optional<Hal>(Hal::bookingFee));
        QTRY_VERIFY((layar = sh->findChild<PenerimaanBfScreen *>()));
        QVERIFY(tungguMuat(0));
        QCOMPARE(layar->proyekId(), kProyek);
        QVERIFY2(!layar->galat(), qPrintable(layar->galat().value_or(QString())));
        gambar(u"menunggu"_qs);

        // "Terima" on the 5,000,000 fee: the defaults, the split, the income tax.
        FormTerimaBf *f = terima(QStringLiteral("BK/GAR/0004"));
        QVERIFY(f);
        QVERIFY2(f->dimuat(), qPrintable(f->galatMuat().value_or(QString())));
        QCOMPARE(f->metode()->nama, QStringLiteral("TRANSFER"));
        QVERIFY(f->rekening() && !f->rekening()->kas());
        QVERIFY2(f->teksNomorBukti().startsWith(u"BM/"_qs), qPrintable(f->teksNomorBukti()));
        QVERIFY(f->keterangan().startsWith(QStringLiteral("BOOKING FEE , Unit : B-02")));
        QCOMPARE(f->nominal(), 5'000'000);
        QCOMPARE(f->teksDpp(), QStringLiteral("DPP Rp 4.504.504,50  ·  PPN 11% Rp 495.495,50"));
        f->pilihPph(QStringLiteral("1"));
        QCOMPARE(rupiahDesimal(f->rincian().pph), QStringLiteral("Rp 112.612,61"));
        ketik(f->fieldKwt()->lineEdit(), QStringLiteral("44"));
        f->fieldKwt()->lineEdit()->clearFocus();
        const FormatKwt format = tunggu(formatKwtProyek(sesi, kProyek));
        const QString kuitansi = format.susun(QStringLiteral("44"), QDate::currentDate());
        QVERIFY2(kuitansi.contains(u"0044"_qs), qPrintable(kuitansi));
        QVERIFY2(!f->masalah(), qPrintable(f->masalah().value_or(QString())));
        gambar(u"form"_qs);
        const int muat = layar->jumlahSelesai();
        const QString kabar = simpan(f);
        const QString nomor = kabar.section(QStringLiteral(" — "), 0, 0);
        QVERIFY2(nomor.startsWith(u"BM/"_qs) && kabar.contains(u"Kwitansi "_qs + kuitansi), qPrintable(kabar));
        QVERIFY(tungguMuat(muat));

        // The booking has left the waiting list; its receipt shows the whole fee.
        for (const BookingRingkas &b : layar->menungguTampil())
            QVERIFY(b.nomor != u"BK/GAR/0004");
        layar->pilihTab(1);
        std::optional<PenerimaanBf> r;
        for (const PenerimaanBf &p : layar->diterimaTampil())
            if (p.nomor == nomor)
                r = p;
        QVERIFY(r);
        QCOMPARE(r->nominal, 5'000'000);
        QCOMPARE(r->kuitansi, kuitansi);
        QCOMPARE(r->nominalPph, 112'613);
        gambar(u"diterima"_qs);

        // Its detail, and the receipt saved as PDF from there.
        layar->rincian(*r);
        KerangkaDialog *dlg = nullptr;
        QTRY_VERIFY((dlg = shell->findChild<KerangkaDialog *>(QStringLiteral("bf.dialogPenerimaan"))));
        gambar(u"rincian"_qs);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("kuitansi.pdf"));
        pratinjau_pdf::setPemilihSimpan(
            [path](QWidget *, pratinjau_pdf::PermintaanSimpan) -> QCoro::Task<std::optional<QString>> {
                co_return path;
            });
        dlg->findChild<Tombol *>(QStringLiteral("bf.unduhPdf"))->klik();
        DialogCetak *cetak = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((cetak = shell->findChild<DialogCetak *>()), 20000);
        QVERIFY(tungguSampai([&] { return cetak->cekDimuat(); }, 20000));
        gambar(u"cetak"_qs);
        QPointer<DialogCetak> cp(cetak);
        tunggu(cetak->buat());
        QTRY_VERIFY(!cp);
        QVERIFY(tungguSampai([&] { return QFile::exists(path); }, 30000));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        pratinjau_pdf::setPemilihSimpan({});
        // The detail stays open while the receipt action runs.
        QVERIFY(shell->findChild<KerangkaDialog *>(QStringLiteral("bf.dialogPenerimaan")));
        dlg->dialog()->tutup();

        // A fee received in two parts: 1,000,000 and the 2,000,000 left; nothing is owed after.
        f = terima(QStringLiteral("BK/GAR/0002"));
        QVERIFY(f);
        QCOMPARE(f->nominal(), 3'000'000);
        f->setNominal(QStringLiteral("1.000.000"));
        int n = layar->jumlahSelesai();
        QVERIFY(!simpan(f).isEmpty());
        QVERIFY(tungguMuat(n));
        f = terima(QStringLiteral("BK/GAR/0002"));
        QVERIFY(f);
        QCOMPARE(f->nominal(), 2'000'000);
        n = layar->jumlahSelesai();
        QVERIFY(!simpan(f).isEmpty());
        QVERIFY(tungguMuat(n));
        for (const BookingRingkas &b : layar->menungguTampil())
            QVERIFY(b.nomor != u"BK/GAR/0002");
        qint64 total = 0;
        for (const PenerimaanBf &p : terimaKavera(QStringLiteral("BK/GAR/0002")))
            total += p.nominal;
        QCOMPARE(total, 5'000'000);
    }
};

QTEST_MAIN(BookingFeeLayarE2eTest)
#include "bookingfee_layar_e2e_test.moc"
