// The payments page end to end: the real application (home, shell, the page and its dialogs)
// with the real client against the real sandbox process, signed in as the cashier: from the home
// tile to a contract's detail, a payment spread over two terms with its receipt number, the
// history and the paid and owed amounts after it, the print dialog and the receipt saved as PDF,
// and the payment edited and deleted again.
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "aplikasi_uji.h"
#include "app/daftar_halaman.h"
#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "models/bayar.h"
#include "models/booking_fee.h"
#include "models/data_bayar.h"
#include "screens/bayar/bayar_tabel.h"
#include "screens/bayar/form_bayar.h"
#include "screens/bayar/pembayaran_screen.h"
#include "screens/bayar/rincian_kontrak.h"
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
#include "widgets/isian_kwt.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/pratinjau_pdf.h"
#include "widgets/snack.h"
#include "widgets/ubah_pembayaran.h"
#include "widgets/ubin_ringkas.h"

using namespace lotwise;
using lotwise::uji::ketik;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

const QString kProyek = QStringLiteral("17");
// A contract nobody else pays on; its term 8100902 owes 42.250.000.
const QString kKontrak = QStringLiteral("81009");

} // namespace

class PembayaranE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession sesi;
    std::shared_ptr<KaveraApi> api;
    QPointer<PembayaranScreen> layar;

    void gambar(const QString &nama)
    {
        const QString folder = uji::folderGambar();
        if (folder.isEmpty() || !shell)
            return;
        QVERIFY(uji::tungguGerakDiam(shell.get()));
        QVERIFY(shell->grab().save(folder + u"/aplikasi_bayar_"_qs + nama + u".png"_qs));
    }

    bool tungguMuat(int sebelum)
    {
        return tungguSampai(
            [&] {
                return layar && layar->jumlahSelesai() > sebelum && !layar->sibukKontrak() && !layar->sibukRiwayat();
            },
            20000);
    }

    // The row of a contract on the contracts tab, once the rows have appeared.
    bayar::BarisKontrak *barisKontrak(const QString &id)
    {
        layar->pilihTab(0);
        uji::tenang();
        for (bayar::BarisKontrak *b : layar->barisKontrak())
            if (b->kontrak().id() == id)
                return b;
        return nullptr;
    }

    // The row of a payment on the history tab, once the rows have appeared.
    bayar::BarisRiwayat *barisRiwayat(const QString &nomor)
    {
        layar->pilihTab(1);
        uji::tenang();
        for (bayar::BarisRiwayat *b : layar->barisRiwayat())
            if (b->bayar().nomor() == nomor)
                return b;
        return nullptr;
    }

    DataBayar dataKavera()
    {
        return DataBayar(tunggu(api->fetchPembayaran(QDate(2000, 1, 1), kProyek, QDate(2100, 1, 1))),
                         tunggu(api->fetchPenerimaanBf(kProyek)));
    }

    KontrakBayar kontrakKavera(const QString &id)
    {
        for (const KontrakBayar &k : tunggu(api->fetchKontrakBayar(kProyek)))
            if (k.id() == id)
                return k;
        return {};
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat())); }

    void cleanup()
    {
        layar = nullptr;
        tutupAplikasi();
    }

    // The cashier's road: the home tile, the contracts with their tiles, the contract's detail
    // and on from its "Bayar Tagihan".
    void jalanKasir()
    {
        sesi = masuk("kasir");
        api = std::make_shared<KaveraApi>(sesi);
        ShellHost *sh = bukaAplikasi(sesi, kProyek);
        HomeScreen *home = uji::tungguBeranda(sh);
        QVERIFY(home);
        QCOMPARE(home->proyek()->id, kProyek);

        // The home tile opens the page with the home's project.
        UbinMenu *ubin = nullptr;
        QTRY_VERIFY((ubin = uji::ubinHalaman(home, Hal::bayar)));
        QCOMPARE(ubin->menu().judul, QStringLiteral("Pembayaran Konsumen"));
        QTest::mouseClick(ubin, Qt::LeftButton);
        QTRY_COMPARE(sh->halamanSekarang(), std::optional<Hal>(Hal::bayar));
        QTRY_VERIFY((layar = sh->findChild<PembayaranScreen *>()));
        QVERIFY(tungguMuat(0));
        QCOMPARE(layar->proyek()->id, kProyek);
        QVERIFY2(!layar->galatKontrak() && !layar->galatData(),
                 qPrintable(layar->galatKontrak().value_or(layar->galatData().value_or(QString()))));

        // The contract row and the tiles as Kavera's lists give them.
        const DataBayar awal = dataKavera();
        const KontrakBayar kontrak = kontrakKavera(kKontrak);
        QCOMPARE(kontrak.id(), kKontrak);
        const qint64 dibayarAwal = awal.dibayar(kontrak);
        const qint64 sisaAwal = awal.sisa(kontrak);
        QVERIFY(sisaAwal > 42250000);
        bayar::BarisKontrak *b = barisKontrak(kKontrak);
        QVERIFY(b);
        QCOMPARE(b->teksDibayar(), rupiah(dibayarAwal));
        QCOMPARE(b->teksSisa(), rupiah(sisaAwal));
        const QString sudahDibayarAwal = layar->ubin().at(1)->teksNilai();
        gambar(u"daftar"_qs);

        // The detail of the contract, then its "Bayar Tagihan".
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(30, b->height() / 2));
        RincianKontrak *r = nullptr;
        QTRY_VERIFY((r = shell->findChild<RincianKontrak *>()));
        QVERIFY(tungguSampai([&] { return r->keadaan() != RincianKontrak::Keadaan::memuat; }, 20000));
        QVERIFY2(r->keadaan() == RincianKontrak::Keadaan::siap, qPrintable(r->teksGalat()));
        gambar(u"rincian"_qs);
        QVERIFY(r->tombolBayar() && r->tombolBayar()->isEnabled());
        QPointer<RincianKontrak> rp(r);
        const int muatSebelumBayar = layar->jumlahSelesai();
        r->tombolBayar()->klik();
        QTRY_VERIFY(!rp);

        // The payment: 42.250.000 on term 8100902 and 1.000.000 on the next, receipt "42".
        const FormatKwt format = tunggu(formatKwtProyek(sesi, kProyek));
        const QString kuitansi = format.susun(QStringLiteral("42"), QDate::currentDate());
        QVERIFY2(kuitansi.contains(u"0042"_qs), qPrintable(kuitansi));
        const Tunggakan tagihanAwal = tunggu(api->fetchTunggakan(kKontrak));
        const QList<TerminTagihan> belumAwal = tagihanAwal.belumLunas();
        QVERIFY(belumAwal.size() >= 2);
        QCOMPARE(belumAwal.first().id(), QStringLiteral("8100902"));
        QCOMPARE(sen(belumAwal.first().data, "saldo"), qint64(4225000000));
        const qint64 jumlah = 43250000;
        FormBayar *f = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((f = shell->findChild<FormBayar *>()), 20000);
        QVERIFY(tungguSampai([&] { return !f->memuat(); }, 20000));
        QVERIFY2(f->dimuat(), qPrintable(f->galatMuat().value_or(QString())));
        QVERIFY(tungguSampai([&] { return !f->fieldKwt() || f->fieldKwt()->dimuat(); }, 20000));
        f->pilihRekening(QStringLiteral("4"));
        for (const MetodeBayar &m : f->daftarMetode())
            if (m.nama.toUpper().contains(u"TRANSFER"))
                f->pilihMetode(m.id);
        ketik(f->editTotal(), QString::number(jumlah));
        ketik(f->fieldKwt()->lineEdit(), QStringLiteral("42"));
        f->fieldKwt()->lineEdit()->clearFocus();
        QVERIFY(tungguSampai([&] { return !f->teksNomorBukti().startsWith(u"Memuat"_qs); }, 20000));
        QVERIFY2(!f->masalah(), qPrintable(f->masalah().value_or(QString())));
        gambar(u"form"_qs);
        QPointer<FormBayar> fp(f);
        f->simpan();
        // The form's own confirmation, answered with its yes button.
        QWidget *konfirmasi = uji::tungguKonfirmasi(shell.get(), QStringLiteral("bayar.konfirmasi"));
        QVERIFY(konfirmasi);
        gambar(u"konfirmasi"_qs);
        QVERIFY(uji::jawabYa(konfirmasi));
        QVERIFY(tungguSampai([&] { return !fp; }, 30000));
        // One message: the voucher number, the receipt number and Kavera's answer.
        const QString kabar = snack::sekarang(layar);
        const QString nomor = kabar.section(QStringLiteral(" — "), 0, 0);
        QVERIFY2(nomor.startsWith(u"BM/"_qs), qPrintable(kabar));
        QVERIFY2(kabar.startsWith(nomor + u" — Kwitansi "_qs + kuitansi + u" — "_qs), qPrintable(kabar));
        // The amount went over two terms: the first paid off, 1.000.000 off the next.
        const Tunggakan tagihanSesudah = tunggu(api->fetchTunggakan(kKontrak));
        for (const TerminTagihan &t : tagihanSesudah.termin) {
            if (t.id() == belumAwal.at(0).id())
                QCOMPARE(sen(t.data, "saldo"), qint64(0));
            if (t.id() == belumAwal.at(1).id())
                QCOMPARE(sen(t.data, "saldo"), sen(belumAwal.at(1).data, "saldo") - 100000000);
        }
        QVERIFY(tungguMuat(muatSebelumBayar));

        // The history holds it, and the contract is paid more and owes less.
        bayar::BarisRiwayat *rb = barisRiwayat(nomor);
        QVERIFY(rb);
        QCOMPARE(rb->bayar().kuitansi(), kuitansi);
        QCOMPARE(rb->bayar().total(), jumlah);
        b = barisKontrak(kKontrak);
        QVERIFY(b);
        QCOMPARE(b->teksDibayar(), rupiah(dibayarAwal + jumlah));
        QCOMPARE(b->teksSisa(), rupiah(sisaAwal - jumlah));
        QVERIFY(layar->ubin().at(1)->teksNilai() != sudahDibayarAwal);
        gambar(u"sesudah_bayar"_qs);

        // Its receipt: the print dialog, then the PDF saved where the cashier chose.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("kuitansi.pdf"));
        pratinjau_pdf::setPemilihSimpan(
            [path](QWidget *, pratinjau_pdf::PermintaanSimpan) -> QCoro::Task<std::optional<QString>> {
                co_return path;
            });
        rb = barisRiwayat(nomor);
        QVERIFY(rb);
        QTest::mouseClick(rb->tombolUnduh(), Qt::LeftButton);
        DialogCetak *cetak = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((cetak = shell->findChild<DialogCetak *>()), 20000);
        QVERIFY(tungguSampai([&] { return cetak->cekDimuat(); }, 20000));
        gambar(u"cetak"_qs);
        QPointer<DialogCetak> cp(cetak);
        tunggu(cetak->buat());
        QTRY_VERIFY(!cp);
        QVERIFY(tungguSampai([&] { return QFile::exists(path); }, 30000));
        QVERIFY(tungguSampai(
            [&] {
                QWidget *k = pratinjau_pdf::kabarSekarang(layar);
                return k && k->accessibleName() == u"Kuitansi disimpan: "_qs + path;
            },
            10000));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        pratinjau_pdf::setPemilihSimpan({});

        // Edit: a new note; the page tells and reloads.
        rb = barisRiwayat(nomor);
        QVERIFY(rb);
        auto *menu = qobject_cast<MenuUbahHapus *>(rb->menu());
        QVERIFY(menu);
        menu->bukaMenu();
        QTRY_VERIFY(menu->menu());
        const int muatSebelumUbah = layar->jumlahSelesai();
        QVERIFY(menu->menu()->pilih(QStringLiteral("ubah")));
        DialogUbahPembayaran *ubah = nullptr;
        QTRY_VERIFY((ubah = shell->findChild<DialogUbahPembayaran *>()));
        QVERIFY(tungguSampai([&] { return ubah->keadaan() != DialogUbahPembayaran::Keadaan::memuat; }, 20000));
        QVERIFY2(ubah->keadaan() == DialogUbahPembayaran::Keadaan::ubah, qPrintable(ubah->teksPesan().join(u'|')));
        ubah->isianKeterangan()->setPlainText(QStringLiteral("Uang muka dan angsuran, dikoreksi kasir"));
        gambar(u"ubah"_qs);
        QPointer<DialogUbahPembayaran> up(ubah);
        tunggu(ubah->simpan());
        QTRY_VERIFY(!up);
        QCOMPARE(snack::sekarang(layar), u"Pembayaran "_qs + nomor + u" diperbarui."_qs);
        QVERIFY(tungguMuat(muatSebelumUbah));
        rb = barisRiwayat(nomor);
        QVERIFY(rb);
        QCOMPARE(rb->bayar().keterangan(), QStringLiteral("Uang muka dan angsuran, dikoreksi kasir"));

        // Delete: with a reason; the contract owes what it owed before.
        menu = qobject_cast<MenuUbahHapus *>(rb->menu());
        menu->bukaMenu();
        QTRY_VERIFY(menu->menu());
        const int muatSebelumHapus = layar->jumlahSelesai();
        QVERIFY(menu->menu()->pilih(QStringLiteral("hapus")));
        DialogHapusPembayaran *hapus = nullptr;
        QTRY_VERIFY((hapus = shell->findChild<DialogHapusPembayaran *>()));
        QVERIFY(tungguSampai([&] { return hapus->keadaan() != DialogHapusPembayaran::Keadaan::memuat; }, 20000));
        QVERIFY2(hapus->keadaan() == DialogHapusPembayaran::Keadaan::konfirmasi,
                 qPrintable(hapus->teksPesan().join(u'|')));
        hapus->isianAlasan()->setPlainText(QStringLiteral("Salah input nominal"));
        QPointer<DialogHapusPembayaran> hp(hapus);
        tunggu(hapus->hapus());
        QTRY_VERIFY(!hp);
        QCOMPARE(snack::sekarang(layar), u"Pembayaran "_qs + nomor + u" dihapus."_qs);
        QVERIFY(tungguMuat(muatSebelumHapus));
        QVERIFY(!barisRiwayat(nomor));
        b = barisKontrak(kKontrak);
        QVERIFY(b);
        QCOMPARE(b->teksDibayar(), rupiah(dibayarAwal));
        QCOMPARE(b->teksSisa(), rupiah(sisaAwal));
        QCOMPARE(layar->ubin().at(1)->teksNilai(), sudahDibayarAwal);
    }
};

QTEST_MAIN(PembayaranE2eTest)
#include "pembayaran_e2e_test.moc"
