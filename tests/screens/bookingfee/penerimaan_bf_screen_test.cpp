// The booking-fee page against the real sandbox process: the waiting bookings and the received
// receipts of the cashier's projects, the tiles and badges, the search, the period's cut, the
// form's outcome, the detail dialog, the state of the table, and the page's pictures for review.
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "models/booking_fee.h"
#include "screens/bookingfee/penerimaan_bf_screen.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/tabel_urut.h"
#include "widgets/ubin_ringkas.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

QStringList nomorBooking(const QList<BookingRingkas> &d)
{
    QStringList h;
    for (const BookingRingkas &b : d)
        h << b.nomor;
    return h;
}

} // namespace

class PenerimaanBfScreenTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    std::unique_ptr<uji::FolderDataUji> folderData;
    UserSession sesi;
    std::shared_ptr<KaveraApi> api;
    std::unique_ptr<KontenShell> bingkai;
    PenerimaanBfScreen *layar = nullptr;
    uji::PenjagaHook penjaga;
    QStringList dibuka;
    bool simpan = false;

    void buka(std::optional<QString> proyek = std::nullopt, int lebar = 1280, int tinggi = 900)
    {
        bingkai.reset(PenerimaanBfScreen::halaman(sesi, proyek));
        layar = qobject_cast<PenerimaanBfScreen *>(bingkai->isi());
        QVERIFY(layar);
        bingkai->resize(lebar, tinggi);
        bingkai->show();
        QVERIFY(tungguMuat(0));
    }

    bool tungguMuat(int sebelum)
    {
        return tungguSampai([&] { return layar && layar->jumlahSelesai() > sebelum && !layar->sibuk(); }, 20000);
    }

    void gambar(const QString &nama)
    {
        const QString folder = uji::folderGambar();
        if (folder.isEmpty() || !bingkai)
            return;
        QVERIFY(uji::tungguGerakDiam(bingkai.get()));
        QWidget *w = bingkai->window();
        QPixmap pm(w->size());
        pm.fill(Tok::aktif().latarHalaman);
        w->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
        QVERIFY(pm.save(folder + u"/bf_"_qs + nama + u".png"_qs));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        DialogMotion::durasiMs() = 1;
        folderData = std::make_unique<uji::FolderDataUji>();
        sesi = tunggu(AuthService::login("KRS", "demo123", "kasir"));
        api = std::make_shared<KaveraApi>(sesi);
    }

    void init()
    {
        uji::terapkanTema();
        dibuka.clear();
        simpan = false;
        penjaga.ganti(PenerimaanBfScreen::pembukaForm(),
                      [this](QWidget *, BookingRingkas b, std::shared_ptr<KaveraApi>) -> QCoro::Task<bool> {
                          dibuka << b.nomor;
                          co_return simpan;
                      });
    }

    void cleanup()
    {
        bingkai.reset();
        layar = nullptr;
        penjaga.pulihkan();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        uji::tungguJaringanSepi();
    }

    // All the cashier's projects: the waiting bookings as Kavera lists them, the tiles over them,
    // the badges; the received tab with every receipt of the three projects.
    void daftarDanUbin()
    {
        buka();
        QCOMPARE(layar->proyekId(), QString());
        QCOMPARE(layar->teksProyek(), QStringLiteral("Semua proyek saya"));
        const QStringList menunggu = nomorBooking(layar->menungguTampil());
        for (const QString &no : {u"BK/GAR/0002"_qs, u"BK/GAR/0004"_qs, u"BK/BPM/0003"_qs})
            QVERIFY2(menunggu.contains(no), qPrintable(menunggu.join(u',')));
        QVERIFY(!menunggu.contains(u"BK/PNG/0001"_qs)); // project 20: not the cashier's
        QVERIFY(!menunggu.contains(u"BK/GAR/0007"_qs)); // cancelled
        qint64 sisa = 0;
        for (const BookingRingkas &b : layar->menungguTampil())
            sisa += b.sisaBookingFee;
        QCOMPARE(layar->ubin().size(), 2);
        QVERIFY(tungguSampai([&] { return layar->ubin().at(1)->nilai() == sisa; }));
        QCOMPARE(layar->ubin().at(0)->nilai(), menunggu.size());
        QCOMPARE(layar->segmen()->hitung()->first, menunggu.size());
        QVERIFY(layar->tabel());
        QCOMPARE(layar->tabel()->jumlah(), menunggu.size());
        QVERIFY(layar->teksSubjudul().contains(QStringLiteral("diperbarui ")));

        qsizetype semua = 0;
        for (const QString &p : {u"11"_qs, u"14"_qs, u"17"_qs})
            semua += tunggu(api->fetchPenerimaanBf(p)).size();
        layar->pilihTab(1);
        QCOMPARE(layar->diterimaTampil().size(), semua);
        QCOMPARE(layar->segmen()->hitung()->second, semua);
        QCOMPARE(layar->tabel()->jumlah(), semua);
        // Newest first, undated last.
        const QList<PenerimaanBf> d = layar->diterimaTampil();
        QVERIFY(!d.last().tanggal);
        QVERIFY(d.first().tanggal);
    }

    // A reload that fails after a good one shows the failure panel without the earlier update
    // time; the next good load names its own again.
    void gagalSesudahBerhasil()
    {
        buka(QStringLiteral("11"));
        QVERIFY(layar->teksSubjudul().contains(QStringLiteral("diperbarui ")));
        // Every session ends: the next read is refused.
        QVERIFY(sandbox.cabut());
        layar->segarkan();
        QVERIFY(tungguMuat(1));
        const bool gagal = layar->galat().has_value();
        const QString subjudul = layar->teksSubjudul();
        // Sign in again for what follows, before anything can fail.
        sesi = tunggu(AuthService::login("KRS", "demo123", "kasir"));
        api = std::make_shared<KaveraApi>(sesi);
        QVERIFY(gagal);
        QVERIFY(!layar->dimuat());
        QVERIFY2(!subjudul.contains(QStringLiteral("diperbarui")), qPrintable(subjudul));

        buka(QStringLiteral("11"));
        QVERIFY(!layar->galat());
        QVERIFY(layar->teksSubjudul().contains(QStringLiteral("diperbarui ")));
    }

    // Two words in either order and any case; no match: the empty panel and 0 tiles, the badges
    // unchanged; the table keeps its sort across searches and starts afresh on another tab.
    void cariDanTabel()
    {
        buka();
        const auto badge = layar->segmen()->hitung();
        layar->tabel()->klikJudul(1);
        QVERIFY(layar->tabel()->urut().adaKolom());
        layar->setCari(QStringLiteral("  susanti MEGA "));
        QCOMPARE(nomorBooking(layar->menungguTampil()), QStringList{u"BK/GAR/0004"_qs});
        QVERIFY(layar->tabel()->urut().adaKolom());
        layar->setCari(QStringLiteral("tidakadanamaini"));
        QVERIFY(layar->menungguTampil().isEmpty());
        QVERIFY(layar->kosong());
        QCOMPARE(layar->kosong()->judul(), QStringLiteral("Semua booking fee sudah diterima"));
        QCOMPARE(layar->ubin().at(0)->nilai(), 0);
        QCOMPARE(layar->segmen()->hitung(), badge);
        layar->pilihTab(1);
        QCOMPARE(layar->kosong()->judul(), QStringLiteral("Belum ada penerimaan"));
        layar->setCari(QString());
        QVERIFY(layar->tabel());
        QVERIFY(!layar->tabel()->urut().adaKolom());
    }

    // A project the cashier may not open: the page behaves as "Semua proyek saya".
    void proyekTanpaAkses()
    {
        buka(QStringLiteral("20"));
        QCOMPARE(layar->proyekId(), QString());
        QCOMPARE(layar->teksProyek(), QStringLiteral("Semua proyek saya"));
        QVERIFY(!layar->menungguTampil().isEmpty());
        for (const BookingRingkas &b : layar->menungguTampil())
            QVERIFY(b.proyekId != u"20");
    }

    // One accessible project and none given: that project's lists, the picker on "Semua proyek
    // saya".
    void satuProyek()
    {
        const UserSession cashier = sesi;
        sesi = tunggu(AuthService::login("KRS", "demo123", "umum"));
        buka();
        sesi = cashier;
        QCOMPARE(layar->proyekId(), QString());
        QCOMPARE(layar->teksProyek(), QStringLiteral("Semua proyek saya"));
        QVERIFY2(!layar->galat(), qPrintable(layar->galat().value_or(QString())));
        QVERIFY(!layar->menungguTampil().isEmpty());
        for (const BookingRingkas &b : layar->menungguTampil())
            QCOMPARE(b.proyekId, QStringLiteral("11"));
        layar->pilihTab(1);
        QCOMPARE(layar->diterimaTampil().size(), tunggu(api->fetchPenerimaanBf(u"11"_qs)).size());
    }

    // "Terima" opens the form for that booking; a save reloads, a form left without one does not.
    void terima()
    {
        buka(QStringLiteral("11"));
        QCOMPARE(layar->proyekId(), QStringLiteral("11"));
        const QList<TabelUrut *> t{layar->tabel()};
        QVERIFY(t.first());
        const int n = layar->jumlahSelesai();
        auto *tombol = layar->tabel()->findChild<Tombol *>(QStringLiteral("bf.terima"));
        QVERIFY(tombol);
        tombol->klik();
        QVERIFY(tungguSampai([&] { return dibuka.size() == 1; }));
        QCOMPARE(dibuka.first(), layar->menungguTampil().at(layar->tabel()->barisTampil().first()).nomor);
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(layar->jumlahSelesai(), n);
        simpan = true;
        layar->tabel()->ketuk(0);
        QVERIFY(tungguMuat(n));
        QCOMPARE(dibuka.size(), 2);
    }

    // A received row opens its detail: the proof number, the receipt number and date, the lines.
    void rincian()
    {
        buka(QStringLiteral("11"));
        layar->pilihTab(1);
        const QList<PenerimaanBf> d = layar->diterimaTampil();
        qsizetype i = 0;
        while (i < d.size() && (d.at(i).kuitansi.isEmpty() || !d.at(i).tanggal))
            ++i;
        QVERIFY(i < d.size());
        layar->rincian(d.at(i));
        KerangkaDialog *dlg = nullptr;
        QVERIFY(tungguSampai([&] {
            dlg = bingkai->window()->findChild<KerangkaDialog *>(QStringLiteral("bf.dialogPenerimaan"));
            return dlg != nullptr;
        }));
        QStringList baris;
        for (auto *w : dlg->findChildren<QWidget *>(QStringLiteral("bf.rincian")))
            baris << w->property("objectName").toString();
        QVERIFY(baris.size() >= 9);
        QVERIFY(dlg->findChild<Tombol *>(QStringLiteral("bf.unduhPdf")));
        QVERIFY(dlg->findChild<Tombol *>(QStringLiteral("bf.cetakKwitansi")));
        gambar(QStringLiteral("rincian"));
        dlg->dialog()->tutup();
    }

    void gambar_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::addColumn<bool>("gelap");
        QTest::newRow("lebar") << 1280 << false;
        QTest::newRow("lebar_gelap") << 1280 << true;
        QTest::newRow("sempit") << 420 << false;
        QTest::newRow("sempit_gelap") << 420 << true;
    }
    void gambar()
    {
        QFETCH(int, lebar);
        QFETCH(bool, gelap);
        if (uji::folderGambar().isEmpty())
            QSKIP("LOTWISE_GAMBAR names no folder");
        uji::terapkanTema(gelap);
        buka(std::nullopt, lebar, lebar < 720 ? 1400 : 900);
        const QString nama = QString::fromLatin1(QTest::currentDataTag());
        gambar(u"menunggu_"_qs + nama);
        layar->pilihTab(1);
        gambar(u"diterima_"_qs + nama);
        if (lebar > 720 && !gelap) {
            const int n = layar->jumlahSelesai();
            layar->segarkan();
            gambar(u"memuat_"_qs + nama);
            QVERIFY(tungguMuat(n));
        }
    }
};

QTEST_MAIN(PenerimaanBfScreenTest)
#include "penerimaan_bf_screen_test.moc"
