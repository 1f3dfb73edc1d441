// The booking-fee receiving form against the real sandbox process: its defaults and split, its
// checks, a fee received in two parts, a refusal, a dropped receipt number, a post held past its
// time-out and retried, a click outside while saving, and its pictures for review.
#include <QLineEdit>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>

#include <QCoroTimer>

#include <memory>

#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "models/booking_fee.h"
#include "screens/bookingfee/form_terima_bf.h"
#include "services/auth_service.h"
#include "services/http.h"
#include "services/kavera_api.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/isian_form.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/snack.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

// Drives the form through its own setters and simpan() in a real window, then checks what the
// sandbox holds through the API. The tests share one sandbox process and run in declaration order,
// so receipts saved by one are still there for the next. BK/GAR/0004 is opened by two tests and
// posted by neither; BK/GAR/0002 does collect receipts, so counts on it are taken before and
// after.
class FormTerimaBfTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    std::unique_ptr<uji::FolderDataUji> folderData;
    UserSession sesi;
    std::shared_ptr<KaveraApi> api;
    std::unique_ptr<QWidget> jendela;
    // A QPointer because the form can be destroyed while a test is still waiting: it then reads
    // null, which keadaan(), cleanup() and some waits check before using it.
    QPointer<FormTerimaBf> form;
    // Empty while the form is open. A value means the coroutine behind buka() has ended, and the
    // value itself is the form's answer.
    std::optional<bool> hasil;
    uji::PenjagaHook penjaga;

    // Posts an empty body to a path on the sandbox's companion address, to switch behaviour there.
    // Returns false both on a network error and when the reply has not finished by the end of the
    // wait.
    bool kait(const QString &path)
    {
        QNetworkRequest req(QUrl(sandbox.alamatPendamping() + path));
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        QNetworkReply *reply = http::jaringan().post(req, QByteArray());
        const bool selesai = tungguSampai([reply] { return reply->isFinished(); });
        const bool ok = selesai && reply->error() == QNetworkReply::NoError;
        reply->deleteLater();
        return ok;
    }

    // Reads the list afresh on each call, so it also shows balances after a save. An unknown
    // number gives a default BookingRingkas, which buka() catches by comparing nomor.
    BookingRingkas booking(const QString &proyek, const QString &nomor)
    {
        for (const BookingRingkas &b : tunggu(api->fetchBooking(proyek)))
            if (b.nomor == nomor)
                return b;
        return {};
    }

    // Takes the booking by value because the coroutine outlives the caller's local: buka() returns
    // while this is still suspended on the open form.
    QCoro::Task<void> jalankan(BookingRingkas b, bool tapLuar)
    {
        QCoro::Task<bool> t = FormTerimaBf::buka(jendela.get(), std::move(b), api, tapLuar);
        hasil = co_await std::move(t);
    }

    void buka(const QString &proyek, const QString &nomor, int lebar = 1280, bool tapLuar = true, int tinggi = 900)
    {
        // Must be cleared before opening again: duaBagian() opens the form twice, and the first
        // answer would make tersimpan() return at once for the second save.
        hasil.reset();
        jendela = std::make_unique<QWidget>();
        jendela->resize(lebar, tinggi);
        jendela->show();
        const BookingRingkas b = booking(proyek, nomor);
        QCOMPARE(b.nomor, nomor);
        // The returned task is dropped on purpose of the flow: a QCoro task starts at once and
        // keeps running without its handle, and its outcome arrives later through hasil.
        jalankan(b, tapLuar);
        // Ready means the form exists, has stopped loading and has finished at least one voucher
        // number preview. Without the last condition a test could read the number text too early.
        QVERIFY(tungguSampai(
            [&] {
                form = jendela->findChild<FormTerimaBf *>();
                return form && !form->memuat() && form->pratinjauSelesai() > 0;
            },
            20000));
        QVERIFY(form->dimuat());
    }

    bool tersimpan()
    {
        // True as soon as the form has answered, whichever answer it gave, so callers that need a
        // successful save also check *hasil.
        return tungguSampai([&] { return hasil.has_value(); }, 20000);
    }
    // Text for failure messages: the save error, then the input check's message, a dash for
    // whichever is absent, and a busy mark when a save is still running.
    QString keadaan() const
    {
        if (!form)
            return QStringLiteral("form tertutup");
        return form->galatSimpan().value_or(u"-"_qs) + u" | "_qs + form->masalah().value_or(u"-"_qs) +
               (form->sibuk() ? u" | sibuk"_qs : QString());
    }

    QList<PenerimaanBf> terimaBooking(const QString &proyek, const QString &bookNo)
    {
        QList<PenerimaanBf> h;
        for (const PenerimaanBf &p : tunggu(api->fetchPenerimaanBf(proyek)))
            if (p.bookNo == bookNo)
                h << p;
        return h;
    }

    // `diam`: after every animation has ended (a busy ring never does: a picture only).
    void gambar(const QString &nama, bool diam = true)
    {
        const QString folder = uji::folderGambar();
        if (folder.isEmpty() || !jendela)
            return;
        if (diam)
            QVERIFY(uji::tungguGerakDiam(jendela.get()));
        else
            QTest::qWait(200);
        // DrawChildren alone leaves out the window's own background, so the pixmap is first filled
        // with the page colour of the active theme.
        QPixmap pm(jendela->size());
        pm.fill(Tok::aktif().latarHalaman);
        jendela->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
        QVERIFY(pm.save(folder + u"/bf_form_"_qs + nama + u".png"_qs));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The sandbox has to be up before the login below, and the session from that login is what
        // the shared api object is built from.
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        DialogMotion::durasiMs() = 1;
        folderData = std::make_unique<uji::FolderDataUji>();
        sesi = tunggu(AuthService::login("KRS", "demo123", "kasir"));
        api = std::make_shared<KaveraApi>(sesi);
    }

    void init()
    {
        uji::terapkanTema();
        // The confirmation answers yes at once, so simpan() carries on without a click. It is
        // installed before each test because cleanup() puts the replaced hooks back.
        penjaga.ganti(FormTerimaBf::konfirmasi(),
                      [](QWidget *, QString, QString) -> QCoro::Task<bool> { co_return true; });
    }

    void cleanup()
    {
        // Runs after a failed test too, when the form may still be open. The dialog is closed
        // first, then the window goes, and the hooks are restored after that.
        if (form && form->dialog())
            form->dialog()->tutup();
        jendela.reset();
        penjaga.pulihkan();
        // A test that stops between its two tunda() calls would otherwise leave the delay on for
        // the tests after it.
        QVERIFY(sandbox.tunda(0));
        // Deferred deletes are sent explicitly because processEvents() alone may leave them
        // pending. Several rounds let a deletion or event that posts further ones be followed
        // through before the network is awaited.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        uji::tungguJaringanSepi();
    }

    // The defaults of a 5,000,000 fee: TRANSFER, a bank account, its voucher number, the whole
    // fee, the note; the split and the PPh of 2.5 %; the checks as the amounts change.
    void awalDanRincian()
    {
        buka(QStringLiteral("11"), QStringLiteral("BK/GAR/0004"));
        QCOMPARE(form->metode()->nama, QStringLiteral("TRANSFER"));
        QVERIFY(form->rekening() && !form->rekening()->kas());
        QVERIFY(form->teksNomorBukti().startsWith(u"BM/"));
        QCOMPARE(form->fieldNominal()->lineEdit()->text(), QStringLiteral("5.000.000"));
        QCOMPARE(form->keterangan(),
                 QStringLiteral("BOOKING FEE , Unit : B-02 Tipe 45/90 Cluster: MELATI, a/n Mega Susanti"));
        // The fee includes the 11% VAT: 5,000,000 / 1.11 = 4,504,504.50, and the remaining
        // 495,495.50 is the VAT. PPh is taken on the first figure: 2.5% of it is 112,612.61.
        QCOMPARE(form->teksDpp(), QStringLiteral("DPP Rp 4.504.504,50  ·  PPN 11% Rp 495.495,50"));
        QVERIFY(!form->pph());
        form->pilihPph(QStringLiteral("1"));
        QCOMPARE(rupiahDesimal(form->rincian().pph), QStringLiteral("Rp 112.612,61"));
        QVERIFY(!form->masalah());
        QVERIFY(form->tombolSimpan()->isEnabled());
        gambar(QStringLiteral("siap"));

        form->setNominal(QStringLiteral("5.000.001"));
        QCOMPARE(*form->masalah(), QStringLiteral("Nominal melebihi sisa booking fee Rp 5.000.000."));
        QVERIFY(!form->tombolSimpan()->isEnabled());
        form->setNominal(QStringLiteral("30.000"));
        form->setAdm(QStringLiteral("50.000"));
        form->setLain(QStringLiteral("10.000"));
        // The fee is held against the amount plus the other income: 50,000 exceeds 30,000 +
        // 10,000. With 20,000 the two sides are equal, which is accepted.
        QCOMPARE(*form->masalah(), QStringLiteral("Biaya admin melebihi nominal diterima."));
        form->setLain(QStringLiteral("20.000"));
        QVERIFY(!form->masalah());
        // A cash method moves to the cash box and fetches a KM number.
        const int n = form->pratinjauSelesai();
        form->pilihMetode(QStringLiteral("2"));
        QVERIFY(form->rekening()->kas());
        // Compares with the count taken before the method changed, since the preview made at
        // opening already left it above zero.
        QVERIFY(tungguSampai([&] { return form->pratinjauSelesai() > n; }));
        QVERIFY2(form->teksNomorBukti().startsWith(u"KM/"), qPrintable(form->teksNomorBukti()));
        form->pilihMetode(QStringLiteral("3"));
        QCOMPARE(*form->masalah(), QStringLiteral("Isi nomor giro/cek."));
        form->setNominal(QString());
        // The giro number is still missing here too; the amount's message comes first when both
        // checks fail.
        QCOMPARE(*form->masalah(), QStringLiteral("Isi nominal diterima."));
    }

    // A fee with a reservation received in two parts: the first carries the reservation's VAT,
    // the second does not, and the booking ends with nothing owed; what Kavera lists is the
    // gross amount each time.
    void duaBagian()
    {
        buka(QStringLiteral("17"), QStringLiteral("BK/BPM/0003"));
        form->setNominal(QStringLiteral("4.000.000"));
        form->pilihPph(QStringLiteral("1"));
        // The two figures have different bases. The DPP is 4,000,000 / 1.11, while the VAT and the
        // PPh below match a gross of 5,000,000, which is 1,000,000 more than the amount typed.
        QCOMPARE(form->teksDpp(), QStringLiteral("DPP Rp 3.603.603,60  ·  PPN 11% Rp 495.495,50"));
        QCOMPARE(rupiahDesimal(form->rincian().pph), QStringLiteral("Rp 112.612,61"));
        form->setKuitansi(QStringLiteral("BF-7001"));
        form->simpan();
        QVERIFY2(tersimpan(), qPrintable(keadaan()));
        QCOMPARE(*hasil, true);
        QList<PenerimaanBf> r = terimaBooking(QStringLiteral("17"), QStringLiteral("BK/BPM/0003"));
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.first().nominal, 4'000'000);
        QCOMPARE(r.first().kuitansi, QStringLiteral("BF-7001"));
        // The stored PPh is in whole rupiah: 112,612.61 becomes 112,613.
        QCOMPARE(r.first().nominalPph, 112'613);

        buka(QStringLiteral("17"), QStringLiteral("BK/BPM/0003"));
        // The default is now what is left, 10,000,000 - 4,000,000. This time both figures come
        // from that amount: 6,000,000 / 1.11 = 5,405,405.41, with 594,594.59 as VAT.
        QCOMPARE(form->fieldNominal()->lineEdit()->text(), QStringLiteral("6.000.000"));
        QCOMPARE(form->teksDpp(), QStringLiteral("DPP Rp 5.405.405,41  ·  PPN 11% Rp 594.594,59"));
        form->simpan();
        QVERIFY2(tersimpan(), qPrintable(keadaan()));
        QCOMPARE(*hasil, true);
        r = terimaBooking(QStringLiteral("17"), QStringLiteral("BK/BPM/0003"));
        QCOMPARE(r.size(), 2);
        qint64 total = 0;
        for (const PenerimaanBf &p : r)
            total += p.nominal;
        QCOMPARE(total, 10'000'000);
        QCOMPARE(booking(QStringLiteral("17"), QStringLiteral("BK/BPM/0003")).sisaBookingFee, 0);
        QCOMPARE(tunggu(api->fetchDetailBookingFee(r.first().bookId)).sisa(), 0);
    }

    // A refusal keeps the form open with every input; a dropped receipt number still saves and
    // the snack says so for 10 s.
    void tolakDanKuitansiHilang()
    {
        buka(QStringLiteral("11"), QStringLiteral("BK/GAR/0002"));
        form->setNominal(QStringLiteral("1.000.000"));
        form->setKuitansi(QStringLiteral("KWT-00001"));
        form->setKeterangan(QStringLiteral("Bagian pertama"));
        form->simpan();
        QVERIFY(tungguSampai([&] { return form->galatSimpan().has_value() && !form->sibuk(); }, 20000));
        QCOMPARE(*form->galatSimpan(), QStringLiteral("Nomor kwitansi KWT-00001 sudah dipakai."));
        QVERIFY(!hasil);
        QCOMPARE(form->nominal(), 1'000'000);
        QCOMPARE(form->kuitansi(), QStringLiteral("KWT-00001"));
        QCOMPARE(form->keterangan(), QStringLiteral("Bagian pertama"));
        gambar(QStringLiteral("galat"));
        // Editing an amount clears the error.
        form->setNominal(QStringLiteral("1.000.000"));
        // The amount set above is the same as before, so setting it is enough to clear the error
        // even when the value does not change.
        QVERIFY(!form->galatSimpan());

        QVERIFY(kait(QStringLiteral("/_sandbox/kwt_hilang?aktif=1")));
        form->setKuitansi(QStringLiteral("BF-7002"));
        // The snack is looked up on the window, which stays until the next buka() or cleanup(),
        // whereas the form may be gone once the save succeeds.
        QWidget *w = jendela.get();
        form->simpan();
        QVERIFY(tungguSampai([&] { return hasil.has_value(); }, 20000));
        // Switched off here because cleanup() resets the delay but not this setting.
        QVERIFY(kait(QStringLiteral("/_sandbox/kwt_hilang?aktif=0")));
        QVERIFY2(
            snack::sekarang(w).endsWith(QStringLiteral("Nomor kwitansi tidak ikut tersimpan — isi lewat web Kavera.")),
            qPrintable(snack::sekarang(w)));
    }

    // Held past the time-out: uncertain, nothing closes; a click outside while it saves closes
    // nothing; the retry finds the receipt Kavera kept and makes no second one.
    // A receipt number that a deposit payment of the project holds is refused before anything is
    // posted; the message is in view and focused at 1280×800.
    void kuitansiDokumenLain()
    {
        // Counts how often the form reaches the posting step. The hook still forwards to the real
        // call, so a count of zero shows that the refusal came before it.
        const auto kiriman = std::make_shared<int>(0);
        penjaga.ganti(
            FormTerimaBf::buatPenerimaan(),
            [kiriman](std::shared_ptr<KaveraApi> a, FormBody body, QString label) -> QCoro::Task<BookingResult> {
                ++*kiriman;
                QCoro::Task<BookingResult> t = a->createPenerimaanBf(std::move(body), std::move(label));
                co_return co_await std::move(t);
            });
        buka(QStringLiteral("11"), QStringLiteral("BK/GAR/0002"), 1280, true, 800);
        const qsizetype sebelum = terimaBooking(QStringLiteral("11"), QStringLiteral("BK/GAR/0002")).size();
        form->setNominal(QStringLiteral("500.000"));
        form->setKuitansi(QStringLiteral("kwt/gar/t001"));
        form->simpan();
        // Also ends on an answer, so an unexpected save fails at the next check instead of using
        // up the whole time-out.
        QVERIFY(tungguSampai([&] { return hasil || (form && form->galatSimpan() && !form->sibuk()); }, 20000));
        QVERIFY(!hasil);
        QCOMPARE(*form->galatSimpan(), QStringLiteral("Nomor kwitansi kwt/gar/t001 sudah dipakai."));
        QVERIFY(tungguSampai([&] { return uji::pesanTampak(form->teksGalat()); }));
        QCOMPARE(*kiriman, 0);
        QVERIFY(!hasil);
        QCOMPARE(terimaBooking(QStringLiteral("11"), QStringLiteral("BK/GAR/0002")).size(), sebelum);
    }

    void ditahan()
    {
        penjaga.ganti(FormTerimaBf::buatPenerimaan(),
                      [](std::shared_ptr<KaveraApi> a, FormBody body, QString label) -> QCoro::Task<BookingResult> {
                          QCoro::Task<BookingResult> t = a->createPenerimaanBf(std::move(body), std::move(label), 1);
                          co_return co_await std::move(t);
                      });
        buka(QStringLiteral("11"), QStringLiteral("BK/GAR/0002"));
        const qsizetype sebelum = terimaBooking(QStringLiteral("11"), QStringLiteral("BK/GAR/0002")).size();
        form->setNominal(QStringLiteral("500.000"));
        // Set after the form has loaded and the receipts were counted, so those requests run
        // without the delay.
        QVERIFY(sandbox.tunda(2500));
        form->simpan();
        QVERIFY(tungguSampai([&] { return form->sibuk(); }));
        // buka() allowed closing by an outside click, but the form withdraws that while it saves;
        // it is checked again as restored once the save has ended.
        QVERIFY(!form->dialog()->barrierDismissible());
        QTest::mouseClick(form->dialog(), Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(tungguSampai([&] { return !form->sibuk(); }, 20000));
        QVERIFY(form);
        QVERIFY(!hasil);
        QVERIFY(form->nomorTakPasti());
        QCOMPARE(*form->galatSimpan(), pesanTerimaBfTakPasti(*form->nomorTakPasti()));
        QVERIFY(form->dialog()->barrierDismissible());
        QVERIFY(sandbox.tunda(0));
        // Copied because the form, and the number with it, may be gone after the retry succeeds.
        const QString nomor = *form->nomorTakPasti();
        // The retry must wait until the delayed receipt is listed; sent earlier, it would not test
        // finding an existing one.
        QVERIFY(tungguSampai([&] {
            for (const PenerimaanBf &p : terimaBooking(QStringLiteral("11"), QStringLiteral("BK/GAR/0002")))
                if (p.nomor == nomor)
                    return true;
            return false;
        }));
        form->simpan();
        QVERIFY(tungguSampai([&] { return hasil.has_value(); }, 20000));
        QCOMPARE(*hasil, true);
        // One more than before, not two: the first post was recorded despite the time-out and the
        // retry added nothing.
        QCOMPARE(terimaBooking(QStringLiteral("11"), QStringLiteral("BK/GAR/0002")).size(), sebelum + 1);
    }

    // Qt Test pairs this with the slot gambar() that takes no arguments. The row names also become
    // part of the file names, such as bf_form_menyimpan_sempit.png.
    void gambar_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::addColumn<bool>("gelap");
        QTest::newRow("sempit") << 420 << false;
        QTest::newRow("lebar_gelap") << 1280 << true;
    }
    void gambar()
    {
        QFETCH(int, lebar);
        QFETCH(bool, gelap);
        if (uji::folderGambar().isEmpty())
            QSKIP("LOTWISE_GAMBAR names no folder");
        uji::terapkanTema(gelap);
        const QString nama = QString::fromLatin1(QTest::currentDataTag());
        buka(QStringLiteral("11"), QStringLiteral("BK/GAR/0004"), lebar);
        gambar(nama);
        // Saving, held until the picture is taken; then refused.
        auto lepas = std::make_shared<bool>(false);
        penjaga.ganti(FormTerimaBf::buatPenerimaan(),
                      [lepas](std::shared_ptr<KaveraApi>, FormBody, QString) -> QCoro::Task<BookingResult> {
                          while (!*lepas)
                              co_await QCoro::sleepFor(std::chrono::milliseconds(10));
                          co_return BookingResult{false, QStringLiteral("Nomor bukti sudah digunakan.")};
                      });
        form->simpan();
        QVERIFY(tungguSampai([&] { return form->sibuk(); }));
        // Passes false because the busy ring keeps moving: waiting for stillness would not end
        // while the save is held.
        gambar(u"menyimpan_"_qs + nama, false);
        *lepas = true;
        QVERIFY(tungguSampai([&] { return !form->sibuk(); }));
        gambar(u"galat_"_qs + nama);
    }
};

QTEST_MAIN(FormTerimaBfTest)
#include "form_terima_bf_test.moc"
