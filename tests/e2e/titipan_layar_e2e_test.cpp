// The deposits page end to end: the real application (home, shell, the page and its dialogs)
// with the real client against the real sandbox process, signed in as the cashier: from the home
// tile to the contracts still owing, a contract's deposit detail, a deposit payment spread over
// two terms with its receipt number, both lists after it, the print dialog and the receipt saved
// as PDF, the payment edited and deleted again, the deposit paid in full in two payments and the
// one merged receipt of the detail; and a receipt number Kavera drops, told for ten seconds.
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "aplikasi_uji.h"
#include "app/daftar_halaman.h"
#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "models/titipan.h"
#include "models/titipan_daftar.h"
#include "screens/home_screen.h"
#include "screens/titipan/daftar_bayar_titipan.h"
#include "screens/titipan/form_bayar_titipan.h"
#include "screens/titipan/rincian_titipan.h"
#include "screens/titipan/titipan_screen.h"
#include "screens/titipan/titipan_tabel.h"
#include "services/auth_service.h"
#include "services/format_kwt_proyek.h"
#include "services/http.h"
#include "services/kavera_api.h"
#include "settings.h"
#include "shell/shell.h"
#include "shell/shell_nav.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/aksi_kuitansi.h"
#include "widgets/form_parts.h"
#include "widgets/isian_kwt.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/pratinjau_pdf.h"
#include "widgets/snack.h"
#include "widgets/ubah_pembayaran.h"

using namespace lotwise;
using lotwise::uji::ketik;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

// Taman Sentosa, and its contract with two unpaid deposit terms of 4.000.000 nobody else pays.
const QString kProyek = QStringLiteral("14");
// Paid, refunded by a delete and paid again in jalanKasir(), which leaves it paid up;
// kuitansiHilang() therefore uses another contract.
const QString kKontrak = QStringLiteral("81005");

// The text of a PDF, or nothing without pdftotext.
std::optional<QString> teksPdf(const QByteArray &pdf)
{
    // Every way of failing here gives nothing, and the callers then skip their checks of the text.
    // The check of the PDF signature does not depend on the tool.
    const QString alat = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (alat.isEmpty())
        return std::nullopt;
    // The folder and the PDF in it are removed when the function returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.pdf"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return std::nullopt;
    f.write(pdf);
    // Closed first, so that the whole content is on disk before the other process reads it.
    f.close();
    QProcess p;
    // The last argument sends the text to standard output instead of a file.
    p.start(alat, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// The sandbox is started once and keeps its data for both tests, while the application is opened
// by each test and closed in cleanup(). What the pages show is compared with what a second client,
// api, reads straight from Kavera.
class TitipanLayarE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession sesi;
    std::shared_ptr<KaveraApi> api;
    // Becomes null by itself when the shell destroys the page, which tungguMuat() checks before
    // each look at it.
    QPointer<TitipanScreen> layar;
    // Puts replaced hooks back in cleanup(), also after a failed check.
    uji::PenjagaHook penjaga;
    // The real receipt opener, taken before a test replaces it, so that the replacement can still
    // call it.
    TitipanScreen::BukaKuitansi kuitansiAsli;

    void gambar(const QString &nama)
    {
        // Pictures are optional: without a folder the step is passed over and the test goes on.
        const QString folder = uji::folderGambar();
        if (folder.isEmpty() || !shell)
            return;
        // Animations must have come to rest, or the picture would show a dialog halfway in.
        QVERIFY(uji::tungguGerakDiam(shell.get()));
        QVERIFY(shell->grab().save(folder + u"/aplikasi_titipan_"_qs + nama + u".png"_qs));
    }

    // Waits for a load that finishes after the count in sebelum was taken. The caller must read
    // jumlahSelesai() before the action that causes the reload, or a quick reload could be missed
    // and the wait would run out. Both lists must be idle as well, since contracts and history
    // load separately.
    bool tungguMuat(int sebelum)
    {
        return tungguSampai(
            [&] {
                return layar && layar->jumlahSelesai() > sebelum && !layar->sibukKontrak() && !layar->sibukRiwayat();
            },
            20000);
    }

    // A test hook of the sandbox's companion side.
    bool kait(const QString &path)
    {
        // The switch is in the query string; the body stays empty.
        QNetworkRequest req(QUrl(sandbox.alamatPendamping() + path));
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        QNetworkReply *reply = http::jaringan().post(req, QByteArray());
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
        // Skipped for a reply that is already done, whose finished signal would not come again.
        if (!reply->isFinished())
            loop.exec();
        // False for an error answer as well as for no answer within ten seconds.
        const bool ok = reply->isFinished() && reply->error() == QNetworkReply::NoError;
        reply->deleteLater();
        return ok;
    }

    // The row of a contract on the contracts tab (every status shown), once the rows are in.
    titipan::BarisKontrak *barisKontrak(const QString &id)
    {
        layar->pilihTab(0);
        // The page opens on the contracts still owing, where a paid-up contract would have no row
        // to find.
        layar->pilihStatus(StatusTitipan::semua);
        uji::tenang();
        for (titipan::BarisKontrak *b : layar->barisKontrak())
            if (b->kontrak().id() == id)
                return b;
        // Rows are rebuilt when the lists reload, so the tests look a row up again after each
        // change instead of keeping the pointer.
        return nullptr;
    }

    // The row of a payment on the history tab.
    titipan::BarisRiwayat *barisRiwayat(const QString &nomor)
    {
        // Rows are searched only after the switch of tab has settled.
        layar->pilihTab(1);
        uji::tenang();
        for (titipan::BarisRiwayat *b : layar->barisRiwayat())
            if (b->bayar().nomor() == nomor)
                return b;
        return nullptr;
    }

    // Asks Kavera, not the page. An unknown id gives a default contract, whose figures then fail
    // the caller's comparison.
    KontrakTitipan kontrakKavera(const QString &id)
    {
        for (const KontrakTitipan &k : tunggu(api->fetchKontrakTitipan(kProyek)))
            if (k.id() == id)
                return k;
        return {};
    }

    // A tap on the contract's row: the detail, once it and its payment list have loaded.
    RincianTitipan *bukaRincian(const QString &kontrak = kKontrak)
    {
        RincianTitipan *r = nullptr;
        // The QtTest macros leave with a plain return, which a function with a return value does
        // not allow; the lambda run on the spot gives them a void function to leave.
        [&] {
            titipan::BarisKontrak *b = barisKontrak(kontrak);
            QVERIFY(b);
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(40, b->height() / 2));
            QTRY_VERIFY((r = shell->findChild<RincianTitipan *>()));
            // The detail and its payment list load one after the other or side by side, each with
            // its own state. The detail must end ready; for the list it is enough that it has
            // stopped loading.
            QVERIFY(tungguSampai([&] { return r->keadaan() != RincianTitipan::Keadaan::memuat; }, 20000));
            QVERIFY2(r->keadaan() == RincianTitipan::Keadaan::siap, qPrintable(r->teksGalat()));
            QVERIFY(tungguSampai([&] { return r->keadaanBayar() != RincianTitipan::Keadaan::memuat; }, 20000));
        }();
        return r;
    }

    // From the detail's "Bayar Titipan": the form, filled with the amount, the BCA account, the
    // transfer method and the receipt counter, then saved through its confirmation. The message
    // the page shows afterwards.
    QString bayarLewatRincian(qint64 jumlah, const QString &kwt, const QString &gambarForm = {},
                              const QString &kontrak = kKontrak)
    {
        QString kabar;
        // In a lambda for the sake of the check macros; after a failed check the message returned
        // is still empty.
        [&] {
            RincianTitipan *r = bukaRincian(kontrak);
            QVERIFY(r);
            QVERIFY(r->tombolBayar() && r->tombolBayar()->isEnabled());
            // Turns null once the detail is destroyed, which is how the test sees that it has
            // closed and made way for the form.
            QPointer<RincianTitipan> rp(r);
            r->tombolBayar()->klik();
            QTRY_VERIFY(!rp);
            FormBayarTitipan *f = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((f = shell->findChild<FormBayarTitipan *>()), 20000);
            // Loading has to end first, whether well or badly; the next line then tells the two
            // apart and shows the form's own error.
            QVERIFY(tungguSampai([&] { return !f->memuat(); }, 20000));
            QVERIFY2(f->dimuat(), qPrintable(f->galatMuat().value_or(QString())));
            // The receipt field loads its format on its own, after or beside the form.
            QVERIFY(tungguSampai([&] { return !f->fieldKwt() || f->fieldKwt()->dimuat(); }, 20000));
            f->pilihRekening(QStringLiteral("2"));
            // The method is found by its name, so the test does not depend on the id Kavera gives
            // it.
            for (const MetodeBayar &m : f->daftarMetode())
                if (m.nama.toUpper().contains(u"TRANSFER"))
                    f->pilihMetode(m.id);
            ketik(f->editTotal(), QString::number(jumlah));
            ketik(f->fieldKwt()->lineEdit(), kwt);
            // Taking the focus away ends the editing, as when the cashier moves on to another
            // field.
            f->fieldKwt()->lineEdit()->clearFocus();
            // The voucher number is fetched in the background, and its place shows a text starting
            // with "Memuat" until it is there.
            QVERIFY(tungguSampai([&] { return !f->teksNomorBukti().startsWith(u"Memuat"_qs); }, 20000));
            // No problem reported means that the form is ready to be saved; otherwise its own
            // words explain the failure.
            QVERIFY2(!f->masalah(), qPrintable(f->masalah().value_or(QString())));
            if (!gambarForm.isEmpty())
                gambar(gambarForm);
            QPointer<FormBayarTitipan> fp(f);
            // Counted before saving, so that the reload caused by the save is the one waited for
            // below.
            const int muat = layar->jumlahSelesai();
            // Not waited for here: the confirmation it raises has to be answered by the next line
            // before the save can go on.
            f->simpan();
            QVERIFY(uji::jawabYa(uji::tungguKonfirmasi(shell.get(), QStringLiteral("titipan.konfirmasi"))));
            QVERIFY(tungguSampai([&] { return !fp; }, 30000));
            // Read as soon as the form has closed. The message stays for a limited time and could
            // be gone after the wait for the reload.
            kabar = snack::sekarang(layar);
            QVERIFY(tungguMuat(muat));
        }();
        return kabar;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
        // Must come before any test, while the opener is still the real one.
        kuitansiAsli = TitipanScreen::pembukaKuitansi();
    }

    void cleanup()
    {
        penjaga.pulihkan();
        pratinjau_pdf::setPemilihSimpan({});
        pratinjau_pdf::setPencetak({});
        layar = nullptr;
        tutupAplikasi();
    }

    // The cashier's road, from the home tile to the merged receipt of the paid-up deposit.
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
        // The tile is searched repeatedly, as it may appear only after the home page has built its
        // menu.
        QTRY_VERIFY((ubin = uji::ubinHalaman(home, Hal::titipan)));
        QCOMPARE(ubin->menu().judul, QStringLiteral("Pembayaran Titipan"));
        QTest::mouseClick(ubin, Qt::LeftButton);
        QTRY_COMPARE(sh->halamanSekarang(), std::optional<Hal>(Hal::titipan));
        QTRY_VERIFY((layar = sh->findChild<TitipanScreen *>()));
        // Zero because the page is new: its first finished load is enough.
        QVERIFY(tungguMuat(0));
        QCOMPARE(layar->proyek()->id, kProyek);
        QVERIFY2(!layar->galatKontrak() && !layar->galatRiwayat(),
                 qPrintable(layar->galatKontrak().value_or(layar->galatRiwayat().value_or(QString()))));

        // "Belum lunas (n)" and its tiles, as Kavera's list gives them.
        // A contract with deposits paid owes what its terms still owe.
        QList<KontrakTitipan> semua = tunggu(api->fetchKontrakTitipan(kProyek));
        qint64 belum = 0, total = 0, dibayar = 0, sisa = 0;
        for (KontrakTitipan &k : semua) {
            // Once something is paid, the total minus the payments can be too low, because an
            // overpaid term does not make up for another. The terms themselves then give the
            // amount owed. Without payments the two are the same and the extra request is saved.
            if (k.terbayar() >= 1)
                k.sisaDariTermin = tunggu(api->fetchDetailTitipan(k.id())).sisa();
            // At least one rupiah owed; contracts paid up or overpaid count neither in the label
            // nor in the tiles.
            if (sisaTitipan(k) >= 1) {
                ++belum;
                total += k.nominal();
                dibayar += k.terbayar();
                sisa += sisaTitipan(k);
            }
        }
        QCOMPARE(layar->labelStatus().first(), u"Belum lunas ("_qs + QString::number(belum) + u')');
        // The page opens with this filter already chosen.
        QCOMPARE(layar->segmenStatus()->nilai(), layar->labelStatus().first());
        QCOMPARE(layar->ubin().at(0)->nilai(), rupiah(total));
        QCOMPARE(layar->ubin().at(1)->nilai(), rupiah(dibayar));
        QCOMPARE(layar->ubin().at(2)->nilai(), rupiah(sisa));
        gambar(u"daftar"_qs);
        // The figures in the rest of the test start from this state: 8.000.000 owed and nothing
        // paid.
        const KontrakTitipan awal = kontrakKavera(kKontrak);
        QCOMPARE(awal.nominal(), qint64(8'000'000));
        QCOMPARE(awal.terbayar(), qint64(0));

        // The detail: its two terms and no payment yet.
        const DetailTitipan detail = tunggu(api->fetchDetailTitipan(kKontrak));
        QCOMPARE(detail.belumLunas().size(), 2);
        RincianTitipan *r = bukaRincian();
        QVERIFY(r);
        QCOMPARE(r->detail()->termin.size(), 2);
        QVERIFY(r->bayar().isEmpty());
        QCOMPARE(r->daftarBayar()->teksPesan(), QStringLiteral("Belum ada pembayaran titipan untuk kontrak ini."));
        gambar(u"rincian"_qs);
        QPointer<RincianTitipan> rp(r);
        r->tombolTutupKaki()->klik();
        // The old detail must be gone, or the next bukaRincian() could find it instead of the new
        // one.
        QTRY_VERIFY(!rp);

        // 7.500.000 over both terms with receipt 43: the voucher, the receipt and Kavera's word.
        const FormatKwt format = tunggu(formatKwtProyek(sesi, kProyek));
        const QString kuitansi = format.susun(QStringLiteral("43"), QDate::currentDate());
        QVERIFY2(kuitansi.contains(u"0043"_qs), qPrintable(kuitansi));
        const QString kabar = bayarLewatRincian(7'500'000, QStringLiteral("43"), u"form"_qs);
        // The parts of the message are joined by a dash between spaces, and the voucher number is
        // the part before the first one. It is the key for finding the payment in the history from
        // here on.
        const QString nomor = kabar.section(QStringLiteral(" — "), 0, 0);
        QVERIFY2(!nomor.isEmpty() && kabar.startsWith(nomor + u" — Kwitansi "_qs + kuitansi + u" — "_qs),
                 qPrintable(kabar));

        // Both tabs reloaded: one row of two terms in the history, the contract paid more.
        titipan::BarisRiwayat *rb = barisRiwayat(nomor);
        QVERIFY(rb);
        QCOMPARE(rb->bayar().total, qint64(7'500'000));
        QCOMPARE(rb->bayar().kuitansi(), kuitansi);
        QCOMPARE(rb->selNominal()->utama(), QStringLiteral("Rp 7.500.000"));
        // The small line under the amount tells that one payment covers two terms.
        QVERIFY2(rb->selNominal()->kedua().endsWith(u" · 2 termin"_qs), qPrintable(rb->selNominal()->kedua()));
        titipan::BarisKontrak *b = barisKontrak(kKontrak);
        QVERIFY(b);
        QCOMPARE(b->selDibayar()->teks(), QStringLiteral("Rp 7.500.000"));
        // 8.000.000 less 7.500.000.
        QCOMPARE(b->selSisa()->teks(), QStringLiteral("Rp 500.000"));
        gambar(u"sesudah_bayar"_qs);

        // Its receipt: the print dialog, then the PDF saved where the cashier chose.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("kuitansi.pdf"));
        // Replaces the file chooser, which would otherwise wait for a person. It answers with a
        // path in a temporary folder and stays in place until the file has been written.
        pratinjau_pdf::setPemilihSimpan(
            [path](QWidget *, pratinjau_pdf::PermintaanSimpan) -> QCoro::Task<std::optional<QString>> {
                co_return path;
            });
        // Looked up again, because barisKontrak() has switched to the other tab meanwhile.
        rb = barisRiwayat(nomor);
        QVERIFY(rb);
        QTest::mouseClick(rb->tombolUnduh(), Qt::LeftButton);
        DialogCetak *cetak = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((cetak = shell->findChild<DialogCetak *>()), 20000);
        // The print dialog has something of its own to load before the receipt may be made.
        QVERIFY(tungguSampai([&] { return cetak->cekDimuat(); }, 20000));
        gambar(u"cetak"_qs);
        QPointer<DialogCetak> cp(cetak);
        tunggu(cetak->buat());
        QTRY_VERIFY(!cp);
        // The dialog closes before the file is necessarily there, so its appearance is waited for
        // separately.
        QVERIFY(tungguSampai([&] { return QFile::exists(path); }, 30000));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray isiPdf = pdf.readAll();
        QVERIFY(isiPdf.startsWith("%PDF-"));
        // Without pdftotext the signature above is the only check of the content.
        if (const std::optional<QString> teks = teksPdf(isiPdf)) {
            QVERIFY2(teks->contains(kuitansi), qPrintable(*teks));
            QVERIFY2(teks->contains(u"UANG TITIPAN"_qs, Qt::CaseInsensitive), qPrintable(*teks));
        }
        pratinjau_pdf::setPemilihSimpan({});

        // Edit the note and the date (another day of the same month).
        const QDate hari = QDate::currentDate();
        // On the 1st the 2nd is taken, on any other day the 1st: on the 17th it becomes the 1st.
        // The date so always changes and never leaves the month.
        const QDate tanggalBaru = hari.day() == 1 ? hari.addDays(1) : QDate(hari.year(), hari.month(), 1);
        rb = barisRiwayat(nomor);
        // The row hands out its menu as a general widget; the cast fails if this payment has no
        // menu for editing and deleting.
        auto *menu = qobject_cast<MenuUbahHapus *>(rb->menu());
        QVERIFY(menu);
        menu->bukaMenu();
        QTRY_VERIFY(menu->menu());
        // Taken before the choice in the menu, well ahead of the save that reloads the lists.
        int muat = layar->jumlahSelesai();
        QVERIFY(menu->menu()->pilih(QStringLiteral("ubah")));
        DialogUbahPembayaran *ubah = nullptr;
        QTRY_VERIFY((ubah = shell->findChild<DialogUbahPembayaran *>()));
        // The dialog first reads the payment from Kavera and then shows either the fields or a
        // message why it cannot be edited; that message is printed if the check fails.
        QVERIFY(tungguSampai([&] { return ubah->keadaan() != DialogUbahPembayaran::Keadaan::memuat; }, 20000));
        QVERIFY2(ubah->keadaan() == DialogUbahPembayaran::Keadaan::ubah, qPrintable(ubah->teksPesan().join(u'|')));
        QCOMPARE(ubah->ringkas()->rincian.size(), 2);
        QCOMPARE(ubah->ringkas()->total(), qint64(7'500'000));
        ubah->pilihTanggal(tanggalBaru);
        ubah->isianKeterangan()->setPlainText(QStringLiteral("Titipan ROW dan gang, dikoreksi kasir"));
        gambar(u"ubah"_qs);
        QPointer<DialogUbahPembayaran> up(ubah);
        // Waits for the whole save, after which the dialog must close by itself.
        tunggu(ubah->simpan());
        QTRY_VERIFY(!up);
        QCOMPARE(snack::sekarang(layar), u"Pembayaran titipan "_qs + nomor + u" diperbarui."_qs);
        QVERIFY(tungguMuat(muat));
        // The reload has replaced the rows, so the changed values are read from a new one.
        rb = barisRiwayat(nomor);
        QVERIFY(rb);
        QCOMPARE(rb->bayar().keterangan(), QStringLiteral("Titipan ROW dan gang, dikoreksi kasir"));
        QCOMPARE(rb->bayar().tanggal()->date(), tanggalBaru);

        // Delete it with a reason: the terms are owed again.
        menu = qobject_cast<MenuUbahHapus *>(rb->menu());
        menu->bukaMenu();
        QTRY_VERIFY(menu->menu());
        muat = layar->jumlahSelesai();
        QVERIFY(menu->menu()->pilih(QStringLiteral("hapus")));
        DialogHapusPembayaran *hapus = nullptr;
        QTRY_VERIFY((hapus = shell->findChild<DialogHapusPembayaran *>()));
        QVERIFY(tungguSampai([&] { return hapus->keadaan() != DialogHapusPembayaran::Keadaan::memuat; }, 20000));
        // Kavera can rule out a delete as well; the dialog then shows its message in place of the
        // question.
        QVERIFY2(hapus->keadaan() == DialogHapusPembayaran::Keadaan::konfirmasi,
                 qPrintable(hapus->teksPesan().join(u'|')));
        // The reason is needed: Kavera refuses a delete without one.
        hapus->isianAlasan()->setPlainText(QStringLiteral("salah input"));
        QPointer<DialogHapusPembayaran> hp(hapus);
        tunggu(hapus->hapus());
        QTRY_VERIFY(!hp);
        QCOMPARE(snack::sekarang(layar), u"Pembayaran titipan "_qs + nomor + u" dihapus."_qs);
        QVERIFY(tungguMuat(muat));
        // barisRiwayat() gives nullptr when no row carries the voucher, which is the result wanted
        // here.
        QVERIFY(!barisRiwayat(nomor));
        b = barisKontrak(kKontrak);
        QCOMPARE(b->selDibayar()->teks(), QStringLiteral("Rp 0"));
        QCOMPARE(b->selSisa()->teks(), QStringLiteral("Rp 8.000.000"));
        // Asked of Kavera too, so that the terms are known to be open there and not just on the
        // page.
        QCOMPARE(tunggu(api->fetchDetailTitipan(kKontrak)).belumLunas().size(), 2);

        // Everything in two payments, then the detail offers one merged receipt.
        bayarLewatRincian(4'000'000, QStringLiteral("44"));
        bayarLewatRincian(4'000'000, QStringLiteral("45"));
        b = barisKontrak(kKontrak);
        // With nothing owed the cell says so in a word instead of showing "Rp 0", and the row can
        // no longer be paid.
        QCOMPARE(b->selSisa()->teks(), QStringLiteral("Lunas"));
        QVERIFY(!b->tombolBayar()->isEnabled());

        // What the page passed to the receipt opener: the payment, whether to print, and the
        // title.
        struct Panggilan {
            PembayaranTitipan bayar;
            bool cetak = false;
            QString jenis;
        };
        // Shared with the hook, which stays in place until cleanup(), when the variables of this
        // function are gone.
        auto dipanggil = std::make_shared<QList<Panggilan>>();
        const TitipanScreen::BukaKuitansi asli = kuitansiAsli;
        penjaga.ganti(TitipanScreen::pembukaKuitansi(),
                      [dipanggil, asli](TitipanScreen *l, PembayaranTitipan p, bool c, QString jenis) {
                          // Recorded before the next line moves the arguments on. The real opener
                          // is still called, so the dialogs that follow are the real ones.
                          dipanggil->append({p, c, jenis});
                          return asli(l, std::move(p), c, std::move(jenis));
                      });
        auto dicetak = std::make_shared<QByteArray>();
        // Catches the PDF on its way to the printer, so the test needs no printer and can look at
        // the bytes.
        pratinjau_pdf::setPencetak([dicetak](QWidget *, QByteArray isi, QString) -> QCoro::Task<void> {
            *dicetak = std::move(isi);
            co_return;
        });
        r = bukaRincian();
        QVERIFY(r);
        QCOMPARE(r->bayar().size(), 2);
        // For a paid-up deposit the main button of the detail is the one that prints, not the one
        // that pays.
        QVERIFY(r->tombolAksi() == r->tombolCetak());
        QVERIFY(r->tombolCetak()->isEnabled());
        gambar(u"rincian_lunas"_qs);
        r->cetakKuitansi();
        QTRY_COMPARE(dipanggil->size(), 1);
        // Each kind of deposit is named once, in the order of the terms: two terms of the same
        // kind give one name, two different ones are joined by a comma. Without any kind,
        // trimmed() removes the space left at the end.
        QStringList jenisTermin;
        for (const TerminTitipan &t : detail.termin)
            if (!t.jenis().isEmpty() && !jenisTermin.contains(t.jenis()))
                jenisTermin.append(t.jenis());
        const QString jenis = QString(u"PELUNASAN UANG TITIPAN "_qs + jenisTermin.join(QStringLiteral(", "))).trimmed();
        QCOMPARE(dipanggil->first().jenis, jenis);
        QVERIFY(dipanggil->first().cetak);
        // One receipt for both payments: 4.000.000 + 4.000.000.
        QCOMPARE(dipanggil->first().bayar.total, qint64(8'000'000));
        QTRY_VERIFY_WITH_TIMEOUT((cetak = shell->findChild<DialogCetak *>()), 20000);
        QVERIFY(tungguSampai([&] { return cetak->cekDimuat(); }, 20000));
        cp = cetak;
        tunggu(cetak->buat());
        QTRY_VERIFY(!cp);
        QWidget *pratinjau = nullptr;
        // Found by its object name; printing goes through this preview, where the download above
        // went straight to a file.
        QTRY_VERIFY_WITH_TIMEOUT((pratinjau = shell->findChild<QWidget *>(QStringLiteral("pratinjauPdf"))), 20000);
        gambar(u"pratinjau_lunas"_qs);
        auto *tombolCetak = pratinjau->findChild<Tombol *>(QStringLiteral("pratinjauPdf.cetak"));
        QVERIFY(tombolCetak);
        // The button may be pressed only once the preview has enabled it.
        QTRY_VERIFY(tombolCetak->isEnabled());
        tombolCetak->klik();
        QTRY_VERIFY_WITH_TIMEOUT(!dicetak->isEmpty(), 20000);
        QVERIFY(dicetak->startsWith("%PDF-"));
        if (const std::optional<QString> teks = teksPdf(*dicetak))
            QVERIFY2(teks->contains(u"PELUNASAN UANG TITIPAN"_qs, Qt::CaseInsensitive), qPrintable(*teks));
    }

    // A receipt number that Kavera does not keep: the saved payment is told with the notice for
    // ten seconds, and the history holds it without a receipt number.
    void kuitansiHilang()
    {
        sesi = masuk("kasir");
        api = std::make_shared<KaveraApi>(sesi);
        ShellHost *sh = bukaAplikasi(sesi, kProyek);
        // Opens the page directly on the shell; the way through the home tile is covered by
        // jalanKasir().
        sh->dorong(TitipanScreen::halaman(sesi, kProyek));
        QTRY_VERIFY((layar = sh->findChild<TitipanScreen *>()));
        QVERIFY(tungguMuat(0));
        // The other contract of the project, paid in part by giro.
        const QString kontrak = QStringLiteral("81006");
        // The payment of 1.000 must fit into what the contract still owes, or it would be refused
        // for its amount.
        QVERIFY(kontrakKavera(kontrak).nominal() - kontrakKavera(kontrak).terbayar() >= 1'000);
        QVERIFY(kait(QStringLiteral("/_sandbox/kwt_hilang?aktif=1")));
        const QString kabar = bayarLewatRincian(1'000, QStringLiteral("46"), {}, kontrak);
        // Off again before the message is checked, since a failed check would end the test with
        // the hook still on.
        QVERIFY(kait(QStringLiteral("/_sandbox/kwt_hilang?aktif=0")));
        QVERIFY2(kabar.contains(u"Nomor kwitansi tidak ikut tersimpan — isi lewat web Kavera."_qs), qPrintable(kabar));
        const QString nomor = kabar.section(QStringLiteral(" — "), 0, 0);
        titipan::BarisRiwayat *rb = barisRiwayat(nomor);
        QVERIFY(rb);
        // Null and empty strings compare equal here, so either form of a missing number will do.
        QCOMPARE(rb->bayar().kuitansi(), QString());
    }
};

// Widgets need a full QApplication, unlike the test of the client alone. The moc output follows
// because the class is declared in this source file.
QTEST_MAIN(TitipanLayarE2eTest)
#include "titipan_layar_e2e_test.moc"
