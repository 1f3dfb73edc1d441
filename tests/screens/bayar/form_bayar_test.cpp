// The payment form against the real sandbox process: its start values and spread, the checks
// that keep a contract from being saved, a refused save that keeps every input, the receipt-number
// correction after Kavera dropped it, and a create held past its time-out that is recorded once.
#include <QEventLoop>
#include <QLineEdit>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "models/bayar.h"
#include "models/bayar_form.h"
#include "screens/bayar/form_bayar.h"
#include "services/auth_service.h"
#include "services/http.h"
#include "services/kavera_api.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/isian_kwt.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/snack.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

// Project ids are text, as the API calls below take them. The tests for project 17 expect receipt
// numbers with the code BPM.
const QString kBpm = QStringLiteral("17");
const QString kGar = QStringLiteral("11");

// The client with the payment post's time-out open to the test.
class ApiUji : public KaveraApi {
public:
    using KaveraApi::_createPembayaran;
    using KaveraApi::KaveraApi;
};

// Filled by the confirmation hook that init() installs: how often the form asked, and the title
// and text of the last question.
struct Konfirmasi {
    int jumlah = 0;
    QString judul;
    QString teks;
};

// Goes through focus and key events rather than setText(), so the field's handling of user edits
// runs, such as turning 100000 into 100.000. The old text is selected and deleted first, and an
// empty text therefore just leaves the field cleared.
void ketik(QLineEdit *e, const QString &teks)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    if (!teks.isEmpty())
        QTest::keyClicks(e, teks);
}

void ketik(IsianForm *f, const QString &teks)
{
    // A form field holds either a single-line or a multi-line editor, and only the one present
    // gets the keys. A field with neither is left alone.
    if (QLineEdit *e = f->lineEdit()) {
        ketik(e, teks);
    } else if (QPlainTextEdit *t = f->textEdit()) {
        t->setFocus();
        t->selectAll();
        QTest::keyClick(t, Qt::Key_Backspace);
        QTest::keyClicks(t, teks);
    }
}

// The listed terms as "id=field" with "*" for a ticked one, as the rows show them.
QString baris(const FormBayar *f)
{
    // A ticked term with id 5 and 100.000 in its field would give "5=100.000*". Comparing two such
    // strings checks the order, amounts and ticks of the rows in one step.
    QStringList h;
    for (const BarisTermin *b : f->barisTermin())
        h << b->termin().id() + u'=' + b->fieldNominal()->teks() + (b->dicentang() ? QStringLiteral("*") : QString());
    return h.join(u',');
}

// The window as the shell shows it: on the page background.
QPixmap diLatar(QWidget *w)
{
    // DrawChildren without DrawWindowBackground paints no background for the window itself, so the
    // pixmap is filled with the page colour before rendering.
    QPixmap pm(w->size());
    pm.fill(Tok::aktif().latarHalaman);
    w->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
    return pm;
}

} // namespace

// The sandbox process, the session and the project list are shared by all tests here, and payments
// stored by one test are still there for the next. Tests that count payments therefore compare
// with a count taken at their own start, never with a fixed number.
class FormBayarTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession sesi;
    // Held as ApiUji, not as KaveraApi, because the time-out tests cast the client the form hands
    // back to this type.
    std::shared_ptr<ApiUji> api;
    QList<Proyek> proyek;
    std::unique_ptr<QWidget> jendela;
    // Empty while the form is open, then true after a save and false after a cancel. It is shared
    // with the coroutine started in buka(), so a late answer still has a valid place to go.
    std::shared_ptr<std::optional<bool>> hasil;
    std::shared_ptr<Konfirmasi> konfirmasi;
    uji::PenjagaHook penjaga;

    Proyek proyekDengan(const QString &id) const
    {
        const auto p = std::find_if(proyek.begin(), proyek.end(), [&](const Proyek &x) { return x.id == id; });
        // An unknown id gives a default-constructed project instead of reading past the end of the
        // list.
        return p == proyek.end() ? Proyek{} : *p;
    }

    KontrakBayar kontrak(const QString &proyekId, const QString &id)
    {
        for (const KontrakBayar &k : tunggu(api->fetchKontrakBayar(proyekId)))
            if (k.id() == id)
                return k;
        return {};
    }

    FormBayar *buka(const QString &proyekId, const QString &kontrakId, int lebar = 1280, int tinggi = 0)
    {
        jendela = std::make_unique<QWidget>();
        // Without an explicit height, a window wider than 700 gets 900 and a narrower one 980, so
        // 1280 opens at 1280×900 and 600 at 600×980.
        jendela->resize(lebar, tinggi > 0 ? tinggi : lebar > 700 ? 900 : 980);
        jendela->show();
        hasil = std::make_shared<std::optional<bool>>();
        // The lambda captures nothing and takes all it needs as by-value parameters. These are
        // copied into the coroutine frame, while captures would be gone once the temporary lambda
        // is destroyed at the end of this statement. The task is not awaited: it runs on while the
        // test drives the form.
        [](QWidget *w, std::shared_ptr<KaveraApi> a, KontrakBayar k, Proyek p,
           std::shared_ptr<std::optional<bool>> h) -> QCoro::Task<void> {
            QCoro::Task<bool> t = FormBayar::buka(w, a, k, p);
            *h = co_await std::move(t);
        }(jendela.get(), api, kontrak(proyekId, kontrakId), proyekDengan(proyekId), hasil);
        FormBayar *f = nullptr;
        // The QTRY macros leave the enclosing function with a plain return, which a function
        // returning a pointer cannot have, so they stand in a void lambda. If the form is not
        // found, the lambda ends there and the later lines do not touch the null pointer.
        [&] {
            QTRY_VERIFY((f = jendela->findChild<FormBayar *>()));
            QTRY_VERIFY_WITH_TIMEOUT(f->dimuat() || f->galatMuat(), 20000);
            // The voucher number preview arrives asynchronously after the form's data. Without an
            // account there is no preview to wait for.
            QTRY_VERIFY_WITH_TIMEOUT(f->pratinjauSelesai() >= 1 || !f->rekening(), 20000);
            QTRY_VERIFY_WITH_TIMEOUT(!f->fieldKwt() || f->fieldKwt()->dimuat(), 20000);
        }();
        return f;
    }

    // A payment of 100.000 on the first term, ready to save.
    FormBayar *siap(const QString &kuitansi = {}, int tinggi = 0)
    {
        FormBayar *f = buka(kBpm, QStringLiteral("81009"), 1280, tinggi);
        ketik(f->editTotal(), QStringLiteral("100000"));
        if (!kuitansi.isEmpty())
            ketik(f->fieldKwt()->lineEdit(), kuitansi);
        return f;
    }

    // Switches a behaviour of the sandbox through its companion address, with an empty POST. The
    // result is true only if the reply finished without an error.
    bool kait(const QString &path)
    {
        QNetworkRequest req(QUrl(sandbox.alamatPendamping() + path));
        QNetworkReply *reply = http::jaringan().post(req, QByteArray());
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Bounds the wait to ten seconds, since a request that never finishes would otherwise hold
        // the loop for good.
        QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
        // The loop is entered only for a reply still running: finished is emitted once, and a loop
        // started after it would sit until the timer fires.
        if (!reply->isFinished())
            loop.exec();
        // A reply that is still running also reports NoError, so isFinished() has to be checked as
        // well to tell a time-out from success.
        const bool ok = reply->isFinished() && reply->error() == QNetworkReply::NoError;
        reply->deleteLater();
        return ok;
    }

    // The range from 2000 to 2100 keeps the date from leaving out a payment, so the difference
    // between two calls is the number stored in between for project 17.
    int jumlahBayar() { return int(tunggu(api->fetchPembayaran(QDate(2000, 1, 1), kBpm, QDate(2100, 1, 1))).size()); }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the test functions, so none of them runs without a
        // sandbox.
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        DialogMotion::durasiMs() = 1;
        sesi = tunggu(AuthService::login("KRS", "demo123", "kasir"));
        api = std::make_shared<ApiUji>(sesi);
        proyek = tunggu(api->fetchProyekAkses());
    }

    void init()
    {
        uji::terapkanTema();
        // A new record for each test, so counts start at zero. The hook holds its own shared
        // pointer to it and goes on writing to that record even after the member is replaced.
        konfirmasi = std::make_shared<Konfirmasi>();
        // Answers yes at once in place of the real dialog, which would wait for a click. Tests
        // read the record to see whether the question was asked and with what words.
        penjaga.ganti(FormBayar::konfirmasi(),
                      [k = konfirmasi](QWidget *, QString judul, QString teks) -> QCoro::Task<bool> {
                          ++k->jumlah;
                          k->judul = judul;
                          k->teks = teks;
                          co_return true;
                      });
    }

    void cleanup()
    {
        // The delay and the dropped receipt number live in the sandbox process, not in this
        // object, so they are switched off here, where they are reset even when a test stopped
        // halfway.
        sandbox.tunda(0);
        kait(QStringLiteral("/_sandbox/kwt_hilang?aktif=0"));
        jendela.reset();
        // Deferred deletions are sent explicitly because processEvents() alone may leave them
        // queued. Handling one round can queue more, hence the repeated passes.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        uji::tungguJaringanSepi();
        // The hooks go back last, so coroutines that finish during the steps above still meet the
        // test's replacements.
        penjaga.pulihkan();
    }

    // A fresh contract: its own project's accounts only (the bank one first), its down payment
    // listed and ticked, and the amount spread over the terms in order.
    void awalDanBagi()
    {
        FormBayar *f = buka(kBpm, QStringLiteral("81009"));
        QVERIFY(f->dimuat());
        QStringList rekening;
        for (const Rekening &r : f->daftarRekening())
            rekening << r.id;
        // The comparison includes the order, yet the account chosen at the start is the second in
        // this list, 4, as the method is TRANSFER.
        QCOMPARE(rekening, (QStringList{"1", "4"}));
        QCOMPARE(f->rekening()->id, QStringLiteral("4"));
        QCOMPARE(f->metode()->nama, QStringLiteral("TRANSFER"));
        QVERIFY(f->teksNomorBukti().startsWith(QStringLiteral("BM/")));
        QCOMPARE(f->tanggal(), QDate::currentDate());
        QVERIFY(!f->barisTermin().isEmpty());
        QVERIFY(f->barisTermin().first()->dicentang());
        // At the start only the first term makes up the total, so both fields show the same text.
        QCOMPARE(f->editTotal()->text(), f->barisTermin().first()->fieldNominal()->teks());
        QVERIFY(!f->masalah());
        QVERIFY(f->tombolSimpan()->isEnabled());

        // Typing a new total spreads it again from the first term on, and 100.000 fits there
        // entirely, so that row shows the whole amount.
        ketik(f->editTotal(), QStringLiteral("100000"));
        QCOMPARE(f->editTotal()->text(), QStringLiteral("100.000"));
        const BarisTermin *b = f->barisTermin().first();
        QVERIFY(b->dicentang());
        QCOMPARE(b->fieldNominal()->teks(), QStringLiteral("100.000"));
        QVERIFY(b->fieldNominal()->isEnabled());
        QCOMPARE(f->barisTotal()->jumlah(), 100'000);
        QVERIFY(f->keterangan().contains(QStringLiteral("*KTR/BPM/0003*")));

        // CASH takes the cash box and a "KM" number; TRANSFER the bank again.
        int selesai = f->pratinjauSelesai();
        // The preview counter was read before the switch, so a rise in it means a preview finished
        // after the change. The account changes at once and is checked directly, but the voucher
        // number must be waited for, or the old prefix could still be showing.
        f->pilihMetode(QStringLiteral("2"));
        QCOMPARE(f->rekening()->id, QStringLiteral("1"));
        QTRY_VERIFY_WITH_TIMEOUT(f->pratinjauSelesai() > selesai, 20000);
        QVERIFY(f->teksNomorBukti().startsWith(QStringLiteral("KM/")));
        selesai = f->pratinjauSelesai();
        f->pilihMetode(QStringLiteral("1"));
        QCOMPARE(f->rekening()->id, QStringLiteral("4"));
        QTRY_VERIFY_WITH_TIMEOUT(f->pratinjauSelesai() > selesai, 20000);
        QVERIFY(f->teksNomorBukti().startsWith(QStringLiteral("BM/")));

        // A note typed by hand stays through later changes.
        ketik(f->fieldKeterangan(), QStringLiteral("titip lewat adik"));
        ketik(f->editTotal(), QStringLiteral("200000"));
        QCOMPARE(f->keterangan(), QStringLiteral("titip lewat adik"));
        f->tombolBatal()->klik();
        // The outer pointer is the shared place and the inner value the optional answer, so the
        // answer must have arrived before it is dereferenced twice below.
        QTRY_VERIFY(hasil->has_value());
        QCOMPARE(**hasil, false);
    }

    // A down payment short by less than a rupiah counts as paid: the form opens on all terms with
    // the late instalment ticked, and the sen left has no row of its own.
    void sisaSen()
    {
        FormBayar *f = buka(kBpm, QStringLiteral("81007"));
        QVERIFY(f->dimuat());
        std::optional<TerminTagihan> kecil;
        // Looks for a term with 1 to 99 sen left: a balance of 0 is fully paid, and 100 sen is a
        // whole rupiah.
        for (const TerminTagihan &t : f->isian().tunggakan().termin)
            if (saldoSen(t) > 0 && saldoSen(t) < 100)
                kecil = t;
        QVERIFY(kecil);
        QVERIFY(!f->baris(kecil->id()));
        QCOMPARE(f->isian().mode(), ModeTermin::semua);
        QVERIFY(!f->isian().belumLunas().isEmpty());
        const TerminTagihan &pertama = f->isian().belumLunas().first();
        QVERIFY(f->isian().dicentang(pertama.id()));
        QCOMPARE(f->isian().total(), ribuan(saldoRupiah(pertama)));
        // Makes the total check above meaningful, since a first term of less than one rupiah would
        // let it pass with an amount of zero.
        QVERIFY(saldoRupiah(pertama) >= 1);
    }

    // Contracts Kavera must record itself, and a giro without its number, cannot be saved.
    void tidakBisaDisimpan_data()
    {
        // The column names must match the QFETCH names below, and an empty method means the form's
        // starting method is kept.
        QTest::addColumn<QString>("proyekId");
        QTest::addColumn<QString>("kontrakId");
        QTest::addColumn<QString>("metode");
        QTest::addColumn<QString>("harap");
        QTest::newRow("ppn") << kGar << "81002"
                             << ""
                             << "Kontrak ini memakai PPN — catat pembayarannya lewat web Kavera.";
        QTest::newRow("denda aktif") << kBpm << "81010"
                                     << ""
                                     << "Denda aktif pada kontrak ini — catat pembayarannya lewat web Kavera.";
        QTest::newRow("giro tanpa nomor") << kBpm << "81009"
                                          << "3"
                                          << "Isi nomor giro/cek.";
    }
    void tidakBisaDisimpan()
    {
        QFETCH(QString, proyekId);
        QFETCH(QString, kontrakId);
        QFETCH(QString, metode);
        QFETCH(QString, harap);
        FormBayar *f = buka(proyekId, kontrakId);
        QVERIFY(f->dimuat());
        if (!metode.isEmpty())
            f->pilihMetode(metode);
        // Typing is skipped if the form offers no amount field, and the expected message is
        // required either way.
        if (f->editTotal())
            ketik(f->editTotal(), QStringLiteral("100000"));
        QCOMPARE(f->masalah().value_or(QString()), harap);
        QCOMPARE(f->teksMasalah()->teks(), harap);
        QVERIFY(f->teksMasalah()->isVisible());
        QVERIFY(!f->tombolSimpan()->isEnabled());
        // Calls the save directly, past the disabled button, to show that simpan() itself stops
        // before it asks for confirmation.
        f->simpan();
        uji::tenang();
        QCOMPARE(konfirmasi->jumlah, 0);
        // Only the giro row names a method. Its block can be lifted by the user, so entering the
        // number must clear the message and enable saving.
        if (!metode.isEmpty()) {
            QTRY_VERIFY(f->fieldGiro()->isVisible());
            ketik(f->fieldGiro(), QStringLiteral("GR-0912"));
            QVERIFY(!f->masalah());
            QVERIFY(f->tombolSimpan()->isEnabled());
        }
    }

    // A save Kavera refuses leaves the form open with its message and every input as it was. The
    // receipt number was free when the form read the numbers in use; another cashier takes it
    // before this post goes out, so only Kavera can refuse it.
    void ditolakTetapTerisi()
    {
        const QString kwt = QStringLiteral("KWT/BPM/7702");
        const auto kiriman = std::make_shared<int>(0);
        const auto nomorLain = std::make_shared<QString>();
        penjaga.ganti(FormBayar::buatPembayaran(),
                      [kiriman, nomorLain](std::shared_ptr<KaveraApi> a, FormBody body,
                                           QString label) -> QCoro::Task<BookingResult> {
                          // Only on the first post, a copy of the body is sent ahead as the other
                          // cashier's payment. It keeps the receipt number but gets its own
                          // voucher number with "-L", so the clash that follows is about the
                          // receipt number alone.
                          if (++*kiriman == 1) {
                              FormBody lain = body;
                              *nomorLain = body[QStringLiteral("cinv_byr_no")] + QStringLiteral("-L");
                              lain.set(QStringLiteral("cinv_byr_no"), *nomorLain);
                              QCoro::Task<BookingResult> tl = a->createPembayaran(std::move(lain), label);
                              // The captured pointers are used before this first suspension, and
                              // after it only the coroutine's own parameters and locals are read.
                              // Keep it so, as captures belong to the lambda object and not to the
                              // coroutine frame.
                              const BookingResult rl = co_await std::move(tl);
                              // If the other payment fails, its result is passed to the form, and
                              // the message and count checks of the test then show it.
                              if (!rl.ok)
                                  co_return rl;
                          }
                          QCoro::Task<BookingResult> t = a->createPembayaran(std::move(body), std::move(label));
                          co_return co_await std::move(t);
                      });
        // At 1280×800 the message stands below the fold unless it is brought into view.
        FormBayar *f = siap(kwt, 800);
        ketik(f->fieldKeterangan(), QStringLiteral("catatan kasir"));
        f->pilihMetode(QStringLiteral("3"));
        ketik(f->fieldGiro(), QStringLiteral("GR-77"));
        const int sebelum = jumlahBayar();
        const QString barisSebelum = baris(f);
        QTest::mouseClick(f->tombolSimpan(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(f->galatSimpan().has_value(), 20000);
        QCOMPARE(konfirmasi->jumlah, 1);
        QCOMPARE(konfirmasi->judul, QStringLiteral("Simpan pembayaran?"));
        // The confirmation text takes sen: 100.000 rupiah times 100 is 10,000,000.
        QCOMPARE(konfirmasi->teks,
                 teksKonfirmasiBayar(10'000'000, kontrak(kBpm, QStringLiteral("81009")), QDate::currentDate()));
        QCOMPARE(*f->galatSimpan(), QStringLiteral("Nomor kuitansi sudah digunakan."));
        // Counts the form's posts through the hook, not the creates sent to Kavera, so it is 1
        // although two creates went out.
        QCOMPARE(*kiriman, 1);
        QTRY_VERIFY(f->teksGalat()->isVisible());
        QTRY_VERIFY(uji::pesanTampak(f->teksGalat()));
        QVERIFY(!f->sibuk());
        QVERIFY(!hasil->has_value());
        QCOMPARE(f->editTotal()->text(), QStringLiteral("100.000"));
        QCOMPARE(baris(f), barisSebelum);
        QCOMPARE(f->kuitansi(), kwt);
        QCOMPARE(f->fieldKwt()->lineEdit()->text(), kwt);
        QCOMPARE(f->keterangan(), QStringLiteral("catatan kasir"));
        QCOMPARE(f->giro(), QStringLiteral("GR-77"));
        QCOMPARE(f->metode()->id, QStringLiteral("3"));
        QCOMPARE(f->rekening()->id, QStringLiteral("4"));
        QVERIFY(f->tombolSimpan()->isEnabled());
        QVERIFY(f->editTotal()->isEnabled());
        // Only the other cashier's payment is stored.
        QCOMPARE(jumlahBayar(), sebelum + 1);
        QVERIFY(tunggu(api->cariPembayaran(*nomorLain, kBpm)).has_value());
    }

    // A receipt number another document already holds is refused before anything is posted,
    // with the form as it was.
    void kuitansiDipakai()
    {
        const auto kiriman = std::make_shared<int>(0);
        penjaga.ganti(
            FormBayar::buatPembayaran(),
            [kiriman](std::shared_ptr<KaveraApi> a, FormBody body, QString label) -> QCoro::Task<BookingResult> {
                ++*kiriman;
                QCoro::Task<BookingResult> t = a->createPembayaran(std::move(body), std::move(label));
                co_return co_await std::move(t);
            });
        FormBayar *f = siap(QStringLiteral("KWT/BPM/0002"), 800);
        ketik(f->fieldKeterangan(), QStringLiteral("catatan kasir"));
        const int sebelum = jumlahBayar();
        const QString barisSebelum = baris(f);
        QTest::mouseClick(f->tombolSimpan(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(f->galatSimpan().has_value(), 20000);
        // This wording names the number and differs from Kavera's own refusal in the test above,
        // so it shows that the form's check stopped the save.
        QCOMPARE(*f->galatSimpan(), QStringLiteral("Nomor kwitansi KWT/BPM/0002 sudah dipakai."));
        QTRY_VERIFY(uji::pesanTampak(f->teksGalat()));
        QCOMPARE(*kiriman, 0);
        QVERIFY(!f->sibuk());
        QVERIFY(!hasil->has_value());
        QCOMPARE(baris(f), barisSebelum);
        QCOMPARE(f->kuitansi(), QStringLiteral("KWT/BPM/0002"));
        QCOMPARE(f->keterangan(), QStringLiteral("catatan kasir"));
        QVERIFY(f->tombolSimpan()->isEnabled());
        QCOMPARE(jumlahBayar(), sebelum);
    }

    // Kavera stored the payment without the receipt number it was sent: the form finds it by its
    // voucher number and writes the number in.
    void kwitansiDibetulkan()
    {
        QVERIFY(kait(QStringLiteral("/_sandbox/kwt_hilang?aktif=1")));
        FormBayar *f = siap(QStringLiteral("98765"));
        // Builds the expected number separately: the typed 98765 takes the place of {NO} and BPM
        // that of {KODE}, so it begins with 98765/KWT-BPM/.
        const QString kuitansi = FormatKwt(QStringLiteral("BPM"), QStringLiteral("{NO}/KWT-{KODE}/{BLN}/{TH}"), 5)
                                     .susun(QStringLiteral("98765"), QDate::currentDate());
        // Only the part before the first " · " is compared, so further hints after it do not
        // matter.
        QCOMPARE(f->fieldKwt()->keterangan().section(QStringLiteral(" · "), 0, 0),
                 QStringLiteral("Tersimpan: ") + kuitansi);
        f->simpan();
        QTRY_VERIFY_WITH_TIMEOUT(hasil->has_value(), 20000);
        QCOMPARE(**hasil, true);
        const QString snackTeks = snack::sekarang(jendela.get());
        // The voucher number is given out during the save, so the test reads it from the start of
        // the message, up to the first dash, and uses it to look the payment up.
        const QString nomor = snackTeks.section(QStringLiteral(" — "), 0, 0);
        QCOMPARE(snackTeks, nomor + QStringLiteral(" — Kwitansi ") + kuitansi +
                                QStringLiteral(" — Data pembayaran berhasil disimpan"));
        const std::optional<PembayaranKonsumen> p = tunggu(api->cariPembayaran(nomor, kBpm));
        QVERIFY(p);
        QCOMPARE(p->kuitansi(), kuitansi);
    }

    // A create held past the client's time-out: the form looks the voucher number up, keeps its
    // inputs while Kavera does not hold it yet, and takes the payment found on the next try
    // instead of posting a second one.
    void takPastiSekaliSaja()
    {
        penjaga.ganti(FormBayar::buatPembayaran(),
                      [](std::shared_ptr<KaveraApi> a, FormBody body, QString) -> QCoro::Task<BookingResult> {
                          QCoro::Task<BookingResult> t =
                              static_cast<ApiUji &>(*a)._createPembayaran(std::move(body), QString(), 1);
                          co_return co_await std::move(t);
                      });
        const int sebelum = jumlahBayar();
        FormBayar *f = siap();
        // The delay starts after siap() has opened and filled the form, so the form's own loading
        // is not held up.
        QVERIFY(sandbox.tunda(3000));
        f->simpan();
        QTRY_VERIFY_WITH_TIMEOUT(f->galatSimpan().has_value(), 20000);
        QVERIFY(f->nomorTakPasti());
        // Copied, because the form's stored number may change with the next save while the test
        // still needs the first one.
        const QString nomor = *f->nomorTakPasti();
        QCOMPARE(*f->galatSimpan(), pesanBayarTakPasti(nomor));
        QVERIFY(!hasil->has_value());
        QCOMPARE(f->editTotal()->text(), QStringLiteral("100.000"));
        // Waits until the late create has really been recorded. Trying again sooner could find
        // nothing under this number, and the test is about the case where it is found.
        QVERIFY(tungguSampai([&] { return tunggu(api->cariPembayaran(nomor, kBpm)).has_value(); }, 15000));
        QVERIFY(sandbox.tunda(0));
        f->simpan();
        QTRY_VERIFY_WITH_TIMEOUT(hasil->has_value(), 20000);
        QCOMPARE(**hasil, true);
        QVERIFY(snack::sekarang(jendela.get()).startsWith(nomor + QStringLiteral(" — ")));
        QCOMPARE(jumlahBayar(), sebelum + 1);
        // Each of the two tries asked for confirmation, although only one payment was stored.
        QCOMPARE(konfirmasi->jumlah, 2);
    }

    // A create held past its time-out that Kavera did record, and an amount changed before the
    // next try: the form says the payment is saved with the earlier amount, posts nothing, and
    // stays open over the changed input.
    void takPastiLaluDiubah()
    {
        FormBayar::buatPembayaran() = [](std::shared_ptr<KaveraApi> a, FormBody body,
                                         QString) -> QCoro::Task<BookingResult> {
            QCoro::Task<BookingResult> t = static_cast<ApiUji &>(*a)._createPembayaran(std::move(body), QString(), 1);
            co_return co_await std::move(t);
        };
        const int sebelum = jumlahBayar();
        FormBayar *f = siap();
        QVERIFY(sandbox.tunda(3000));
        f->simpan();
        QTRY_VERIFY_WITH_TIMEOUT(f->galatSimpan().has_value(), 20000);
        QVERIFY(f->nomorTakPasti());
        const QString nomor = *f->nomorTakPasti();
        QVERIFY(tungguSampai([&] { return tunggu(api->cariPembayaran(nomor, kBpm)).has_value(); }, 15000));
        QVERIFY(sandbox.tunda(0));
        // Makes the form's amount differ from the stored one: 150.000 against 100.000.
        ketik(f->editTotal(), QStringLiteral("150000"));
        f->simpan();
        // The message of the first try is still set at this moment, so waiting for any message
        // would pass at once. The text tells the new one apart.
        QTRY_VERIFY_WITH_TIMEOUT(f->galatSimpan() && f->galatSimpan()->contains(u"sudah tersimpan"), 20000);
        QVERIFY(!f->sibuk());
        QCOMPARE(*f->galatSimpan(), QStringLiteral("Pembayaran ") + nomor +
                                        QStringLiteral(" sudah tersimpan dengan Rp 100.000; perubahan belum disimpan. "
                                                       "Ubah lewat menu ⋮ di riwayat pembayaran."));
        QVERIFY(!hasil->has_value());
        QCOMPARE(f->editTotal()->text(), QStringLiteral("150.000"));
        // The number stays remembered, so the form still ties its input to the payment already
        // recorded.
        QCOMPARE(f->nomorTakPasti(), std::optional<QString>(nomor));
        QCOMPARE(jumlahBayar(), sebelum + 1);
    }

    // Pictures for a look by eye: wide and narrow, light and dark.
    void gambar()
    {
        const QString keluar = uji::folderGambar();
        // QSKIP returns from the function, so nothing below runs without a folder for the
        // pictures.
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        for (bool gelap : {false, true}) {
            for (int lebar : {1280, 600}) {
                // Set in each round and before the form is opened, because init() at the end of a
                // round puts the default theme back.
                uji::terapkanTema(gelap);
                const QString akhir = QString::number(lebar) + (gelap ? u"_gelap.png"_qs : u"_terang.png"_qs);
                // Waits for the motion to settle before drawing. The first picture of the wide
                // light round is saved as bayar_awal_1280_terang.png.
                const auto simpan = [&](const QString &nama) {
                    return uji::tungguGerakDiam(jendela.get()) &&
                           diLatar(jendela.get()).save(keluar + u"/bayar_"_qs + nama + u"_"_qs + akhir);
                };
                FormBayar *f = buka(kBpm, QStringLiteral("81009"), lebar);
                QVERIFY(simpan(u"awal"_qs));
                f->setMode(ModeTermin::semua);
                ketik(f->editTotal(), QStringLiteral("999999999"));
                // Method 3 with no giro number is enough to block saving, so the pictures show the
                // form with its problem message.
                f->pilihMetode(QStringLiteral("3"));
                ketik(f->fieldKwt()->lineEdit(), QStringLiteral("42"));
                // Takes the focus away so that no text cursor shows in the picture.
                f->fieldKwt()->lineEdit()->clearFocus();
                QVERIFY(simpan(u"masalah"_qs));
                auto *gulir = f->findChild<QScrollArea *>(QStringLiteral("kerangka.gulir"));
                // Scrolls to the end so that the next picture shows the lower part of the form.
                gulir->verticalScrollBar()->setValue(gulir->verticalScrollBar()->maximum());
                QVERIFY(simpan(u"masalah_bawah"_qs));
                // The rounds share one test function, so the clean-up and set-up that Qt Test does
                // between tests are called by hand here, in that order.
                cleanup();
                init();
            }
        }
        uji::terapkanTema();
    }
};

QTEST_MAIN(FormBayarTest)
#include "form_bayar_test.moc"
