// The deposit payment form with the real client: against the sandbox process its start values,
// spread and checks, the cash switch, a refused save that keeps every input, a saved payment
// with its receipt number and a receipt number Kavera dropped; against a test server a project
// without accounts of its own, a contract paid up, a save that cannot be left while it runs and
// a create held past its time-out that is recorded once.
#include <QEventLoop>
#include <QLineEdit>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "gerak_uji.h"
#include "json_uji.h"
#include "kavera_uji.h"
#include "lingkungan_sandbox.h"
#include "models/bayar_form.h"
#include "models/titipan_form.h"
#include "screens/titipan/form_bayar_titipan.h"
#include "services/alamat.h"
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

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

// Project ids used with the sandbox: initTestCase() loads the contracts of both. The refused save
// counts the payments of the first project before and after, and the saved payment is looked up
// under the second.
const QString kGar = QStringLiteral("11");
const QString kTsn = QStringLiteral("14");

// The client with the deposit post's time-out open to the test.
class ApiUji : public KaveraApi {
public:
    using KaveraApi::_simpanTitipan;
    using KaveraApi::KaveraApi;
};

// What the replaced confirmation hook was given. jumlah counts the calls, so a test can prove that
// nothing was asked (0) or that a second save asked again (2); judul and teks hold the latest call
// only.
struct Konfirmasi {
    int jumlah = 0;
    QString judul;
    QString teks;
};

// The latest snack the form asked for: its text and how long it stays, in milliseconds. A later
// snack overwrites an earlier one.
struct Pesan {
    QString teks;
    int ms = 0;
};

// Types with key events instead of setText(), so the field's own formatting and signals run as
// they do for a user: "7000000" typed here reads back as "7.000.000". The old content is selected
// and deleted first; with an empty text the field is only cleared.
void ketik(QLineEdit *e, const QString &teks)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    if (!teks.isEmpty())
        QTest::keyClicks(e, teks);
}

// Picks the editor the form field really has, a single-line or a multi-line one. A field with
// neither is left alone without a failure, so the checks after the call have to notice it.
void ketik(IsianForm *f, const QString &teks)
{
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
QString baris(const FormBayarTitipan *f)
{
    // The result looks like "81002502=3.000.000*,81002503=2.500.000": terms in the order of
    // barisTermin(), amounts as text with their separators. One comparison thus covers which terms
    // are listed, how the total was spread and what is ticked.
    QStringList h;
    for (const BarisTerminTitipan *b : f->barisTermin())
        h << b->termin().id() + u'=' + b->fieldNominal()->teks() + (b->dicentang() ? QStringLiteral("*") : QString());
    return h.join(u',');
}

QPixmap diLatar(QWidget *w)
{
    QPixmap pm(w->size());
    // A new QPixmap has undefined content, and render() with DrawChildren alone leaves out the
    // widget's own background. Without this fill the areas between the children would show
    // garbage.
    pm.fill(Tok::aktif().latarHalaman);
    w->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
    return pm;
}

// jalur("create") gives "/api/Pembayaran_titipan_konsumen/create". Setting an answer and counting
// the requests both go through here, so the two cannot drift apart in spelling.
QByteArray jalur(const char *akhir)
{
    return QByteArray("/api/Pembayaran_titipan_konsumen/") + akhir;
}

} // namespace

// One sandbox process, one login and one set of contracts serve all tests, while the window, the
// result and the hook recorders are renewed around each. Tests that need answers of their own put
// up a KaveraUji server and a second client instead of api. QObject has to stay the first base
// class, as moc requires.
class FormBayarTitipanTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    std::shared_ptr<ApiUji> api;
    // Contracts of both projects by id, filled once in initTestCase(). value() gives a
    // default-constructed contract for an unknown id, so a mistyped id shows up only as a form
    // that loads wrongly.
    QHash<QString, KontrakTitipan> kontrak;
    // Owns the top window the form is opened in. Each buka() replaces it and cleanup() drops it,
    // so a form pointer returned by buka() must not be used beyond that.
    std::unique_ptr<QWidget> jendela;
    // Empty while the dialog is open, then true after a saved payment and false after closing
    // without one. It is shared with the coroutine that awaits the dialog, which can therefore
    // still write its result after this member has been replaced.
    std::shared_ptr<std::optional<bool>> hasil;
    std::shared_ptr<Konfirmasi> konfirmasi;
    std::shared_ptr<Pesan> pesan;
    // Hooks of FormBayarTitipan are replaced through this object, and cleanup() calls pulihkan()
    // on it, also after a failed test.
    uji::PenjagaHook penjaga;

    // Opens the form in a new window and returns once it has settled: loaded or failed, the
    // voucher number preview ended, the receipt field loaded. Tests can then read start values
    // without waits of their own. A tinggi of 0 picks the height by width: 1280 gives 900, 600
    // gives 980.
    FormBayarTitipan *buka(const KontrakTitipan &k, std::shared_ptr<KaveraApi> a, int lebar = 1280, int tinggi = 0)
    {
        jendela = std::make_unique<QWidget>();
        jendela->resize(lebar, tinggi > 0 ? tinggi : lebar > 700 ? 900 : 980);
        jendela->show();
        hasil = std::make_shared<std::optional<bool>>();
        // Everything comes in as a by-value parameter and nothing is captured: the lambda object
        // is gone after this statement, while parameters are copied into the coroutine frame and
        // live until it ends. The returned task is dropped; the coroutine goes on by itself and
        // writes the result when the dialog closes.
        [](QWidget *w, std::shared_ptr<KaveraApi> api_, KontrakTitipan kt,
           std::shared_ptr<std::optional<bool>> h) -> QCoro::Task<void> {
            QCoro::Task<bool> t = FormBayarTitipan::buka(w, kt, api_);
            *h = co_await std::move(t);
        }(jendela.get(), std::move(a), k, hasil);
        FormBayarTitipan *f = nullptr;
        // The QTRY macros leave the enclosing function with a plain return, which does not compile
        // in a function that returns a pointer, hence the inner lambda. When a wait fails, only
        // the lambda ends: the test is marked as failed and f is returned as it stands.
        [&] {
            QTRY_VERIFY((f = jendela->findChild<FormBayarTitipan *>()));
            QTRY_VERIFY_WITH_TIMEOUT(f->dimuat() || f->galatMuat(), 20000);
            // These waits run in order, each with a way out for a form that lacks the part: no
            // account chosen means no preview to wait for, no receipt field means nothing to load.
            // That lets the failed load in gagalMuat() get through as well.
            QTRY_VERIFY_WITH_TIMEOUT(f->pratinjauSelesai() >= 1 || !f->rekening(), 20000);
            QTRY_VERIFY_WITH_TIMEOUT(!f->fieldKwt() || f->fieldKwt()->dimuat(), 20000);
        }();
        return f;
    }
    // For the sandbox contracts loaded in initTestCase(), with the shared client. Tests with a
    // server of their own use the overload above and pass their client.
    FormBayarTitipan *buka(const QString &id, int lebar = 1280, int tinggi = 0)
    {
        return buka(kontrak.value(id), api, lebar, tinggi);
    }

    // Posts an empty body to a control path of the sandbox's companion address and waits for the
    // reply. True only if it finished without an error within 10 s; a time-out gives false.
    bool kait(const QString &path)
    {
        QNetworkRequest req(QUrl(sandbox.alamatPendamping() + path));
        QNetworkReply *reply = http::jaringan().post(req, QByteArray());
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // The loop is the timer's context object, so the shot is cancelled when the loop goes out
        // of scope after an early reply.
        QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
        // If the reply had already finished, its signal would be past and the loop would sit out
        // the full 10 s.
        if (!reply->isFinished())
            loop.exec();
        const bool ok = reply->isFinished() && reply->error() == QNetworkReply::NoError;
        reply->deleteLater();
        return ok;
    }

    // The dates from 2000 to 2100 are wide enough for every payment the tests deal with, so
    // comparing two sizes shows whether a save added one.
    QList<PembayaranTitipan> riwayat(const QString &proyekId)
    {
        return tunggu(api->fetchPembayaranTitipan(QDate(2000, 1, 1), proyekId, QDate(2100, 1, 1)));
    }

    // A test server that plays Kavera for one contract of project 11, which has no accounts of
    // its own; the company has a cash box and a bank.
    static void kaveraKecil(uji::KaveraUji &kv, const QByteArray &termin)
    {
        // termin goes into the answer as it is, which lets a test pass terms with different
        // payments or, as gagalMuat() does, something that is not a list.
        kv.server.jawab(jalur("get_kontrak_detail"),
                        uji::ok(QByteArray("{'status':true,'data_kontrak':{'arkon_id':'5','arkon_no':'K-5',"
                                           "'prj_id':'11','cus_id':'3','prop_id':'8','detail_titipan':" +
                                           termin + "}}")
                                    .constData()));
        kv.server.jawab("/api/Ctrl_11800_list/list_metode_bayar",
                        uji::ok("{'status':true,'daftarMetodeBayar':[{'cons_id':'1','cons_nm':'TRANSFER'},"
                                "{'cons_id':'2','cons_nm':'CASH'}]}"));
        // The answer depends on the posted project: with a prj_id the list is empty, without one
        // it holds the cash box '1' and the bank '9'. The form therefore gets accounts only if it
        // asks a second time for the company's. Other paths that reach this handler get a 404.
        kv.server.jawabDengan([](const uji::PermintaanTercatat &p) {
            if (p.path == "/api/Ctrl_11800_list/list_rekening")
                return p.field(QStringLiteral("prj_id")).isEmpty()
                           ? uji::ok("{'status':true,'daftarrekening':[{'rek_id':'1','bnk_nm':'KAS','bnk_stat':'K'},"
                                     "{'rek_id':'9','bnk_nm':'BRI','rek_nomor':'0099','bnk_stat':'B'}]}")
                           : uji::ok("{'status':true,'daftarrekening':[]}");
            return uji::JawabanUji::dengan(404, "{}");
        });
        // The number never changes, so the preview and the save meet the same BM/TTP/77.
        // takPastiSekaliSaja() relies on this to find its payment again.
        kv.server.jawab(jalur("get_nomor_transaksi"), uji::ok("{'status':true,'nomor_transaksi':'BM/TTP/77'}"));
    }

private Q_SLOTS:
    // The order matters: the sandbox must run before the login, and the client needs the session
    // from that login to fetch the contracts.
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        // One millisecond per dialog animation, so opening and closing take next to no time in the
        // waits.
        DialogMotion::durasiMs() = 1;
        const UserSession sesi = tunggu(AuthService::login("KRS", "demo123", "kasir"));
        api = std::make_shared<ApiUji>(sesi);
        for (const QString &p : {kGar, kTsn})
            for (const KontrakTitipan &k : tunggu(api->fetchKontrakTitipan(p)))
                kontrak.insert(k.id(), k);
        // 81005 belongs to the second project, so its presence shows that the second list arrived
        // too.
        QVERIFY(kontrak.contains(QStringLiteral("81005")));
    }

    // Runs before each test and makes new recorders, so counts start at 0. gambar() also calls it
    // by hand between its rounds.
    void init()
    {
        uji::terapkanTema();
        konfirmasi = std::make_shared<Konfirmasi>();
        // Answers yes at once instead of showing a dialog, so a save runs on without a click. The
        // recorder is captured as a shared pointer and stays valid for as long as the hook does.
        penjaga.ganti(FormBayarTitipan::konfirmasi(),
                      [k = konfirmasi](QWidget *, QString judul, QString teks) -> QCoro::Task<bool> {
                          ++k->jumlah;
                          k->judul = judul;
                          k->teks = teks;
                          co_return true;
                      });
        pesan = std::make_shared<Pesan>();
        penjaga.ganti(FormBayarTitipan::tampilPesan(), [p = pesan](QWidget *, const QString &teks, int ms) {
            p->teks = teks;
            p->ms = ms;
        });
    }

    // Runs after each test, also a failed one. The sandbox process is shared, so its delay and the
    // dropping of receipt numbers are switched off first; otherwise kwitansiHilang() would spoil
    // the saves that follow it.
    void cleanup()
    {
        sandbox.tunda(0);
        kait(QStringLiteral("/_sandbox/kwt_hilang?aktif=0"));
        jendela.reset();
        // processEvents() does not carry out deleteLater() when no event loop is running around
        // it, so those events are sent explicitly. Deleting one object can queue the deletion of
        // another, hence several rounds.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        // Requests still on their way are awaited before the hooks go back, so a late continuation
        // of this test does not run into the real dialogs.
        uji::tungguJaringanSepi();
        penjaga.pulihkan();
    }

    // A part-paid contract: the first unpaid term ticked at its remaining, the bank account and
    // TRANSFER, the rows as written, the note, the spread with its excess, and the cash switch.
    void awalDanBagi()
    {
        // This contract has 3.000.000 left on its second term and 2.500.000 on its third,
        // 5.500.000 together. The amounts below all follow from these two.
        FormBayarTitipan *f = buka(QStringLiteral("81002"));
        QVERIFY(f->dimuat());
        QCOMPARE(f->judul(), QStringLiteral("Bayar Titipan"));
        QCOMPARE(f->subjudul(), QStringLiteral("Irfan Maulana  ·  A-04 Anggrek  ·  KTR/GAR/0002"));
        QCOMPARE(f->metode()->nama, QStringLiteral("TRANSFER"));
        QCOMPARE(f->rekening()->id, QStringLiteral("2"));
        QVERIFY2(f->teksNomorBukti().contains(u"TTP"), qPrintable(f->teksNomorBukti()));
        QCOMPARE(baris(f), QStringLiteral("81002502=3.000.000*,81002503=2.500.000"));
        QCOMPARE(f->editTotal()->text(), QStringLiteral("3.000.000"));
        // The first row has a due date and a part already paid. The second has neither: its date
        // text is empty, and its last line gives the full term amount instead of what was paid.
        QCOMPARE(
            f->barisTermin().at(0)->teksTampil(),
            (QStringList{u"Titipan BPHTB · termin 2"_qs, u"jatuh tempo "_qs + dmy(QDate::currentDate().addDays(20)),
                         u"Sisa Rp 3.000.000"_qs, u"terbayar Rp 2.000.000"_qs}));
        QCOMPARE(f->barisTermin().at(1)->teksTampil(),
                 (QStringList{u"Titipan Biaya Akad KPR · termin 3"_qs, QString(), u"Sisa Rp 2.500.000"_qs,
                              u"titipan Rp 2.500.000"_qs}));
        QVERIFY(f->keterangan().startsWith(u"PENERIMAAN TITIPAN "_qs));
        QVERIFY2(f->keterangan().contains(u", KTR/GAR/0002*GAR*"), qPrintable(f->keterangan()));
        QVERIFY(!f->masalah());
        QCOMPARE(f->barisTotal()->jumlah(), 3'000'000);
        QVERIFY(f->tombolSimpan()->isEnabled());
        QCOMPARE(f->tombolSimpan()->label(), QStringLiteral("Simpan Pembayaran"));

        // 7.000.000 fills both terms with 3.000.000 and 2.500.000 and leaves 7.000.000 − 5.500.000
        // = 1.500.000 over. The excess is not put on any term; it blocks the save.
        ketik(f->editTotal(), QStringLiteral("7000000"));
        QCOMPARE(f->editTotal()->text(), QStringLiteral("7.000.000"));
        QCOMPARE(baris(f), QStringLiteral("81002502=3.000.000*,81002503=2.500.000*"));
        QCOMPARE(f->teksMasalah()->teks(),
                 QStringLiteral("Nominal dibayar melebihi sisa titipan (lebih Rp 1.500.000)."));
        QVERIFY(!f->tombolSimpan()->isEnabled());
        // Unticking works back on the total: 5.500.000 − 2.500.000 = 3.000.000. The total is now
        // the sum of the ticked rows, so the excess is gone too.
        QTest::mouseClick(f->barisTermin().at(1)->kotakCentang(), Qt::LeftButton);
        QCOMPARE(f->editTotal()->text(), QStringLiteral("3.000.000"));
        QVERIFY(!f->masalah());
        QVERIFY(!f->barisTermin().at(1)->fieldNominal()->isEnabled());
        // Ticks everything again at its remaining amount, 3.000.000 + 2.500.000.
        f->tombolLunasi()->klik();
        QCOMPARE(f->editTotal()->text(), QStringLiteral("5.500.000"));

        // CASH takes the cash box, another method the bank again.
        int selesai = f->pratinjauSelesai();
        // A new method changes the account and with it starts another number preview. The counter
        // is read before the change, so the wait below can only be met by a preview that ended
        // afterwards.
        f->pilihMetode(QStringLiteral("2"));
        QCOMPARE(f->rekening()->id, QStringLiteral("1"));
        QTRY_VERIFY_WITH_TIMEOUT(f->pratinjauSelesai() > selesai, 20000);
        selesai = f->pratinjauSelesai();
        // This method goes back to the bank and also asks for a giro number. As long as that field
        // is empty it counts as a problem, and one typed character string clears it.
        f->pilihMetode(QStringLiteral("3"));
        QCOMPARE(f->rekening()->id, QStringLiteral("2"));
        QTRY_VERIFY(f->fieldGiro()->isVisible());
        QCOMPARE(f->teksMasalah()->teks(), kMasalahTitipanGiro);
        ketik(f->fieldGiro(), QStringLiteral("GR-1"));
        QVERIFY(!f->masalah());
        QTRY_VERIFY_WITH_TIMEOUT(f->pratinjauSelesai() > selesai, 20000);

        // A note typed by hand stays through later changes.
        ketik(f->fieldKeterangan(), QStringLiteral("titip lewat adik"));
        // A new total would rewrite a generated note; one typed by hand must not be touched.
        ketik(f->editTotal(), QStringLiteral("100000"));
        QCOMPARE(f->keterangan(), QStringLiteral("titip lewat adik"));
        f->tombolBatal()->klik();
        QTRY_VERIFY(hasil->has_value());
        QCOMPARE(**hasil, false);
    }

    // A receipt number already in use: refused before anything is posted, the message in view and
    // focused at 1280×800, and every input as it was.
    void ditolakTetapTerisi()
    {
        // Counts how often the form gets as far as creating a payment, while the call is still
        // passed on to the real client. It is a shared pointer because the hook stays in place
        // until cleanup(), after this method's locals are gone.
        const auto kiriman = std::make_shared<int>(0);
        penjaga.ganti(
            FormBayarTitipan::buatTitipan(),
            [kiriman](std::shared_ptr<KaveraApi> a, FormBody body, QString label) -> QCoro::Task<BookingResult> {
                ++*kiriman;
                QCoro::Task<BookingResult> t = a->createPembayaranTitipan(std::move(body), std::move(label));
                co_return co_await std::move(t);
            });
        // 800 is lower than the 900 buka() would choose, which puts the check that the message is
        // in view to a harder test.
        FormBayarTitipan *f = buka(QStringLiteral("81002"), 1280, 800);
        ketik(f->editTotal(), QStringLiteral("1000000"));
        // A full receipt number is kept as typed, unlike the bare "43" in tersimpan(), which the
        // field's format completes.
        ketik(f->fieldKwt()->lineEdit(), QStringLiteral("KWT/GAR/T001"));
        ketik(f->fieldKeterangan(), QStringLiteral("catatan kasir"));
        // Taken before the save and compared at the end: together with the count of 0 creates it
        // shows that Kavera recorded nothing.
        const qsizetype sebelum = riwayat(kGar).size();
        const QString barisSebelum = baris(f);
        QTest::mouseClick(f->tombolSimpan(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(f->galatSimpan().has_value(), 20000);
        QCOMPARE(konfirmasi->jumlah, 1);
        QCOMPARE(konfirmasi->judul, QStringLiteral("Simpan pembayaran titipan?"));
        QCOMPARE(konfirmasi->teks, teksKonfirmasiTitipan(1'000'000, kontrak[u"81002"_qs], QDate::currentDate()));
        QCOMPARE(*f->galatSimpan(), QStringLiteral("Nomor kwitansi KWT/GAR/T001 sudah dipakai."));
        QTRY_VERIFY(f->teksGalat()->isVisible());
        QTRY_VERIFY(uji::pesanTampak(f->teksGalat()));
        // The confirmation was asked once, yet no create followed: the check of the receipt number
        // sits between the two.
        QCOMPARE(*kiriman, 0);
        QVERIFY(!f->sibuk());
        QVERIFY(!hasil->has_value());
        QCOMPARE(f->editTotal()->text(), QStringLiteral("1.000.000"));
        QCOMPARE(baris(f), barisSebelum);
        QCOMPARE(f->kuitansi(), QStringLiteral("KWT/GAR/T001"));
        QCOMPARE(f->keterangan(), QStringLiteral("catatan kasir"));
        QVERIFY(f->tombolSimpan()->isEnabled());
        QCOMPARE(riwayat(kGar).size(), sebelum);
    }

    // 7.500.000 over two terms with receipt 43: one payment of two lines, the receipt number
    // kept, the snack for 4 s.
    void tersimpan()
    {
        FormBayarTitipan *f = buka(QStringLiteral("81005"));
        ketik(f->editTotal(), QStringLiteral("7500000"));
        // The first term takes its full 4.000.000 and the second the rest, 7.500.000 − 4.000.000 =
        // 3.500.000.
        QCOMPARE(baris(f), QStringLiteral("81005501=4.000.000*,81005502=3.500.000*"));
        ketik(f->fieldKwt()->lineEdit(), QStringLiteral("43"));
        // Worked out while the form still stands, since the save closes it. The expected number
        // comes from the field's own format, as it depends on today's date; the prefix check below
        // pins the padding, 43 to 00043.
        const QString kuitansi = f->fieldKwt()->format()->susun(QStringLiteral("43"), QDate::currentDate());
        QVERIFY2(kuitansi.startsWith(u"00043/KWT-"), qPrintable(kuitansi));
        f->simpan();
        QTRY_VERIFY_WITH_TIMEOUT(hasil->has_value(), 20000);
        QCOMPARE(**hasil, true);
        // The voucher number is not known beforehand, so it is cut from the snack, up to the first
        // dash. The comparison below thus proves only the rest of the text; the number itself is
        // proved by finding the payment with it.
        const QString nomor = pesan->teks.section(QStringLiteral(" — "), 0, 0);
        QCOMPARE(pesan->teks,
                 nomor + u" — Kwitansi "_qs + kuitansi + u" — Data pembayaran titipan berhasil disimpan"_qs);
        QCOMPARE(pesan->ms, 4000);
        const std::optional<PembayaranTitipan> p =
            tunggu(api->cariPembayaranTitipan(nomor, kTsn, QDate::currentDate()));
        QVERIFY(p);
        QCOMPARE(p->total, 7'500'000);
        QCOMPARE(p->jumlahBaris, 2);
        QCOMPARE(p->kuitansi(), kuitansi);
    }

    // Kavera dropped the receipt number: the payment stays, the finding ends the snack for 10 s.
    void kwitansiHilang()
    {
        // If the switch did not take, the receipt number would be stored as usual, so the test
        // stops here.
        QVERIFY(kait(QStringLiteral("/_sandbox/kwt_hilang?aktif=1")));
        FormBayarTitipan *f = buka(QStringLiteral("81006"));
        ketik(f->editTotal(), QStringLiteral("250000"));
        ketik(f->fieldKwt()->lineEdit(), QStringLiteral("987"));
        f->simpan();
        QTRY_VERIFY_WITH_TIMEOUT(hasil->has_value(), 20000);
        QCOMPARE(**hasil, true);
        // Only the end is compared, because the text before it carries a voucher number given at
        // run time.
        QVERIFY2(pesan->teks.endsWith(u" — Nomor kwitansi tidak ikut tersimpan — isi lewat web Kavera."_qs),
                 qPrintable(pesan->teks));
        QCOMPARE(pesan->ms, 10000);
    }

    // A project without accounts of its own offers the company's; an empty receipt number sends
    // no kui_no and skips the check.
    void tanpaRekeningProyek()
    {
        // Puts the global service addresses back to the sandbox when the test ends, also when a
        // QVERIFY returns early. It is declared before kv and so destroyed after it. Without it
        // the later tests would keep talking to the address of a server that is gone.
        struct KeSandbox {
            uji::ProsesSandbox &s;
            ~KeSandbox() { alamat::aturUntukUji(s.alamatKavera(), s.alamatWeb(), s.alamatPendamping()); }
        } keSandbox{sandbox};
        uji::KaveraUji kv;
        kaveraKecil(kv, "[{'arkond5_id':'51','arkond5_ttp_termin':'1','link_nama':'Titipan ROW',"
                        "'arkond5_ttp_nom':'1000000','total_pembayaran':'0'}]");
        kv.server.jawab(jalur("create"), uji::ok("{'status':true,'message':'Tersimpan'}"));
        const auto lokal = std::make_shared<KaveraApi>(uji::sesiKasir());
        const KontrakTitipan k(
            Baris::dari(uji::objek(uji::j("{'arkon_id':'5','arkon_no':'K-5','prj_id':'11','cus_nm':'Sari',"
                                          "'sprop_blok':'B-1'}"))));
        FormBayarTitipan *f = buka(k, lokal);
        QVERIFY(f->dimuat());
        // Requests caused by opening have to be over before the history reads are counted, or a
        // late one would be blamed on the save.
        QVERIFY(uji::tungguJaringanSepi());
        const qsizetype bacaRiwayat = kv.ke(jalur("getAll")).size();
        QStringList rekening;
        for (const Rekening &r : f->daftarRekening())
            rekening << r.id;
        QCOMPARE(rekening, (QStringList{u"1"_qs, u"9"_qs}));
        // TRANSFER is the first method in the list, and with it the bank is chosen, not the cash
        // box that comes first among the accounts.
        QCOMPARE(f->rekening()->id, QStringLiteral("9"));
        // One request with the project, answered with an empty list, and one without it for the
        // company's accounts.
        QCOMPARE(kv.ke("/api/Ctrl_11800_list/list_rekening").size(), 2);
        QCOMPARE(f->teksNomorBukti(), QStringLiteral("BM/TTP/77"));
        f->simpan();
        QTRY_VERIFY_WITH_TIMEOUT(hasil->has_value(), 20000);
        QCOMPARE(**hasil, true);
        const uji::PermintaanTercatat post = kv.terakhirKe(jalur("create"));
        // The pairs are searched by name because the field has to be absent, not merely empty.
        bool adaKui = false;
        for (const auto &[nama, nilai] : post.form)
            adaKui = adaKui || nama == u"kui_no";
        QVERIFY(!adaKui);
        QCOMPARE(post.field(u"rek_id"_qs), QStringLiteral("9"));
        QCOMPARE(post.field(u"prop_ttp_rek"_qs), QStringLiteral("0099"));
        QCOMPARE(post.field(u"prop_ttp_no"_qs), QStringLiteral("BM/TTP/77"));
        // The same count as before the save: with no receipt number to compare, the history is not
        // read.
        QCOMPARE(kv.ke(jalur("getAll")).size(), bacaRiwayat);
        QCOMPARE(pesan->teks, QStringLiteral("BM/TTP/77 — Tersimpan"));
        QCOMPARE(pesan->ms, 4000);
        // Awaited, as the log entry may arrive only after the dialog has closed.
        QTRY_COMPARE(kv.entriLog(0), QStringLiteral("pembayaran_titipan|Sari (B-1) · Rp 1.000.000 · Bukti BM/TTP/77"));
        QVERIFY(uji::tungguJaringanSepi());
    }

    // Every term paid: the notice in the body and the footer, and no save.
    void sudahLunas()
    {
        struct KeSandbox {
            uji::ProsesSandbox &s;
            ~KeSandbox() { alamat::aturUntukUji(s.alamatKavera(), s.alamatWeb(), s.alamatPendamping()); }
        } keSandbox{sandbox};
        uji::KaveraUji kv;
        // 100 paid of 100 leaves 0, so the term is not listed at all and there is no total field
        // either.
        kaveraKecil(kv, "[{'arkond5_id':'51','arkond5_ttp_nom':'100','total_pembayaran':'100'}]");
        const auto lokal = std::make_shared<KaveraApi>(uji::sesiKasir());
        const KontrakTitipan k(Baris::dari(uji::objek(uji::j("{'arkon_id':'5','prj_id':'11'}"))));
        FormBayarTitipan *f = buka(k, lokal);
        QVERIFY(f->dimuat());
        QVERIFY(!f->editTotal());
        QVERIFY(f->barisTermin().isEmpty());
        QCOMPARE(f->teksKosong()->teks(), kMasalahTitipanLunas);
        QCOMPARE(f->teksMasalah()->teks(), kMasalahTitipanLunas);
        QVERIFY(!f->tombolSimpan()->isEnabled());
        // Called directly, past the disabled button: simpan() itself has to refuse, before the
        // confirmation is asked.
        f->simpan();
        uji::tenang();
        QCOMPARE(konfirmasi->jumlah, 0);
        QVERIFY(uji::tungguJaringanSepi());
    }

    // The load fails: the message, and only the close button.
    void gagalMuat()
    {
        struct KeSandbox {
            uji::ProsesSandbox &s;
            ~KeSandbox() { alamat::aturUntukUji(s.alamatKavera(), s.alamatWeb(), s.alamatPendamping()); }
        } keSandbox{sandbox};
        uji::KaveraUji kv;
        // The server answers with success, but the terms are an object where a list is expected,
        // and that alone has to make the load fail.
        kaveraKecil(kv, "{'a':1}");
        const auto lokal = std::make_shared<KaveraApi>(uji::sesiKasir());
        FormBayarTitipan *f = buka(KontrakTitipan(Baris::dari(uji::objek(uji::j("{'arkon_id':'5'}")))), lokal);
        QVERIFY(f->galatMuat());
        // After a failed load the button does not exist at all, in contrast to sudahLunas(), where
        // it is there but disabled.
        QVERIFY(!f->tombolSimpan());
        QVERIFY2(f->findChild<TeksTema *>(QStringLiteral("titipan.galatMuat"))
                     ->teks()
                     .startsWith(u"Titipan tidak dapat dimuat: "_qs),
                 qPrintable(*f->galatMuat()));
        f->tombolTutup()->klik();
        QTRY_VERIFY(hasil->has_value());
        QCOMPARE(**hasil, false);
        QVERIFY(uji::tungguJaringanSepi());
    }

    // While a save runs, "Batal", the cross, Escape and a click outside leave the form as it is.
    void sibukTidakBisaDitutup()
    {
        struct KeSandbox {
            uji::ProsesSandbox &s;
            ~KeSandbox() { alamat::aturUntukUji(s.alamatKavera(), s.alamatWeb(), s.alamatPendamping()); }
        } keSandbox{sandbox};
        uji::KaveraUji kv;
        kaveraKecil(kv, "[{'arkond5_id':'51','arkond5_ttp_termin':'1','link_nama':'Titipan ROW',"
                        "'arkond5_ttp_nom':'1000000','total_pembayaran':'0'}]");
        // A gate that holds the answer to the create until buka() is called on it, so the busy
        // state lasts as long as the checks need.
        auto pintu = std::make_shared<uji::PintuUji>();
        kv.server.jawab(jalur("create"), uji::ok("{'status':true,'message':'Tersimpan'}").ditahan(pintu));
        const auto lokal = std::make_shared<KaveraApi>(uji::sesiKasir());
        const KontrakTitipan k(Baris::dari(uji::objek(uji::j("{'arkon_id':'5','arkon_no':'K-5','prj_id':'11'}"))));
        FormBayarTitipan *f = buka(k, lokal);
        f->simpan();
        // Once the server has seen the request, the save is certain to be waiting for its answer.
        QTRY_COMPARE(kv.ke(jalur("create")).size(), 1);
        QVERIFY(f->sibuk());
        QVERIFY(!f->tombolBatal()->isEnabled());
        QVERIFY(!f->tombolTutup()->isEnabled());
        QCOMPARE(f->tombolSimpan()->label(), QStringLiteral("Menyimpan…"));
        QVERIFY(f->tombolSimpan()->sibuk());
        QVERIFY(!f->editTotal()->isEnabled());
        QVERIFY(!f->fieldKeterangan()->isEnabled());
        QVERIFY(!f->barisTermin().first()->kotakCentang()->isEnabled());
        f->tombolBatal()->klik();
        f->tombolTutup()->klik();
        // The layer around the form takes Escape and clicks outside it. The point (3, 3) is in its
        // corner, clear of the form.
        auto *lapis = jendela->findChild<DialogMotion *>();
        QVERIFY(lapis);
        QTest::keyClick(lapis, Qt::Key_Escape);
        QTest::mouseClick(lapis, Qt::LeftButton, {}, QPoint(3, 3));
        uji::tenang();
        QVERIFY(jendela->findChild<FormBayarTitipan *>());
        QVERIFY(!hasil->has_value());
        // With the answer let go the save ends as usual and gives true, so none of the attempts to
        // close had a delayed effect.
        pintu->buka();
        QTRY_VERIFY_WITH_TIMEOUT(hasil->has_value(), 20000);
        QCOMPARE(**hasil, true);
        QVERIFY(uji::tungguJaringanSepi());
    }

    // A create that got no answer in time: Kavera does not list it yet, so the inputs stay and
    // nothing is posted again; the next save finds it by its voucher number instead.
    void takPastiSekaliSaja()
    {
        struct KeSandbox {
            uji::ProsesSandbox &s;
            ~KeSandbox() { alamat::aturUntukUji(s.alamatKavera(), s.alamatWeb(), s.alamatPendamping()); }
        } keSandbox{sandbox};
        uji::KaveraUji kv;
        kaveraKecil(kv, "[{'arkond5_id':'51','arkond5_ttp_termin':'1','link_nama':'Titipan ROW',"
                        "'arkond5_ttp_nom':'1000000','total_pembayaran':'0'}]");
        auto pintu = std::make_shared<uji::PintuUji>();
        // The gate stays shut until the end of the test, so the client never reads this answer and
        // has to decide without it.
        kv.server.jawab(jalur("create"), uji::ok("{'status':true,'message':'Tersimpan'}").ditahan(pintu));
        kv.server.jawab(jalur("getAll"), uji::ok("{'status':true,'list_pembayaran_titipan':[]}"));
        // Calls the post directly with 1 as its time-out, so the wait ends almost at once. The
        // cast holds only because this test's client is an ApiUji; with a plain KaveraApi it would
        // be undefined behaviour.
        penjaga.ganti(FormBayarTitipan::buatTitipan(),
                      [](std::shared_ptr<KaveraApi> a, FormBody body, QString) -> QCoro::Task<BookingResult> {
                          QCoro::Task<BookingResult> t = static_cast<ApiUji &>(*a)._simpanTitipan(
                              std::move(body), QStringLiteral("Pembayaran_titipan_konsumen/create"), 1);
                          co_return co_await std::move(t);
                      });
        const auto lokal = std::make_shared<ApiUji>(uji::sesiKasir());
        const KontrakTitipan k(Baris::dari(uji::objek(uji::j("{'arkon_id':'5','arkon_no':'K-5','prj_id':'11'}"))));
        FormBayarTitipan *f = buka(k, lokal);
        f->simpan();
        QTRY_VERIFY_WITH_TIMEOUT(f->galatSimpan().has_value(), 20000);
        // The form remembers the voucher number of the attempt with an unknown outcome. This is
        // what the next save looks up before it would post anything.
        QCOMPARE(f->nomorTakPasti(), std::optional<QString>(u"BM/TTP/77"_qs));
        QCOMPARE(*f->galatSimpan(), pesanBayarTakPasti(u"BM/TTP/77"_qs));
        QVERIFY(!hasil->has_value());
        QCOMPARE(f->editTotal()->text(), QStringLiteral("1.000.000"));
        QVERIFY(f->tombolSimpan()->isEnabled());

        // Kavera has it by now.
        kv.server.jawab(jalur("getAll"),
                        uji::ok("{'status':true,'list_pembayaran_titipan':[{'prop_ttp_id':'70','prop_ttp_no':"
                                "'BM/TTP/77','arkon_id':'5','arkon_no':'K-5','total_pembayaran':'1000000'}]}"));
        // The confirmation is asked a second time, but the number is now found in the history, so
        // the create count stays at 1 and the form closes as saved.
        f->simpan();
        QTRY_VERIFY_WITH_TIMEOUT(hasil->has_value(), 20000);
        QCOMPARE(**hasil, true);
        QCOMPARE(kv.ke(jalur("create")).size(), 1);
        QCOMPARE(konfirmasi->jumlah, 2);
        // The form's own wording, not the server's "Tersimpan": the answer to the create never
        // reached it.
        QCOMPARE(pesan->teks, QStringLiteral("BM/TTP/77 — Pembayaran titipan tersimpan."));
        // Lets the held answer go before the network is awaited and the server is destroyed.
        pintu->buka();
        QVERIFY(uji::tungguJaringanSepi());
    }

    // Pictures for a look by eye: wide and narrow, light and dark; the spread with a problem, the
    // giro field and the bottom of the form.
    void gambar()
    {
        // Without a folder for the pictures the test is skipped, so a normal run writes no files.
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        // Two themes by two widths make four rounds of six pictures, three taken here and three in
        // gambarUji(), 24 in all.
        for (bool gelap : {false, true}) {
            for (int lebar : {1280, 600}) {
                uji::terapkanTema(gelap);
                // The end of the file name tells the rounds apart, as in
                // bayar_titipan_awal_1280_gelap.png.
                const QString akhir = QString::number(lebar) + (gelap ? u"_gelap.png"_qs : u"_terang.png"_qs);
                // Waits until nothing moves any more, then saves; false if the movement does not
                // settle or the file cannot be written.
                const auto simpan = [&](const QString &nama) {
                    return uji::tungguGerakDiam(jendela.get()) &&
                           diLatar(jendela.get()).save(keluar + u"/bayar_titipan_"_qs + nama + u"_"_qs + akhir);
                };
                FormBayarTitipan *f = buka(QStringLiteral("81002"), lebar);
                QVERIFY(simpan(u"awal"_qs));
                // 9.000.000 is 3.500.000 more than the 5.500.000 left, and the method chosen next
                // wants a giro number that stays empty.
                ketik(f->editTotal(), QStringLiteral("9000000"));
                f->pilihMetode(QStringLiteral("3"));
                ketik(f->fieldKwt()->lineEdit(), QStringLiteral("42"));
                f->fieldKwt()->lineEdit()->clearFocus();
                QVERIFY(simpan(u"masalah"_qs));
                auto *gulir = f->findChild<QScrollArea *>(QStringLiteral("kerangka.gulir"));
                gulir->verticalScrollBar()->setValue(gulir->verticalScrollBar()->maximum());
                QVERIFY(simpan(u"masalah_bawah"_qs));
                // Qt Test calls cleanup() and init() only around the whole slot, so each round has
                // to do it itself to get a new window and new recorders.
                cleanup();
                init();
                gambarUji(keluar, akhir, lebar);
                cleanup();
                init();
            }
        }
        uji::terapkanTema();
    }

private:
    // Loading, saving and a refused save, from a test server that holds its answers.
    void gambarUji(const QString &keluar, const QString &akhir, int lebar)
    {
        // A private method and not a slot, so Qt Test does not run it by itself. A failed check in
        // here marks the test as failed but only returns to gambar(), which goes on.
        struct KeSandbox {
            uji::ProsesSandbox &s;
            ~KeSandbox() { alamat::aturUntukUji(s.alamatKavera(), s.alamatWeb(), s.alamatPendamping()); }
        } keSandbox{sandbox};
        uji::KaveraUji kv;
        kaveraKecil(kv, "[{'arkond5_id':'51','arkond5_ttp_termin':'1','link_nama':'Titipan ROW',"
                        "'arkond5_ttp_nom':'1000000','total_pembayaran':'0','arkond5_ttp_tgl':'2027-01-10'}]");
        // One gate for loading and one for saving: each waiting state can be pictured before its
        // answer is let go.
        auto pintuMuat = std::make_shared<uji::PintuUji>();
        auto pintuSimpan = std::make_shared<uji::PintuUji>();
        kv.server.antri(jalur("get_kontrak_detail"),
                        uji::ok("{'status':true,'data_kontrak':{'arkon_id':'5','prj_id':'11','detail_titipan':["
                                "{'arkond5_id':'51','arkond5_ttp_termin':'1','link_nama':'Titipan ROW',"
                                "'arkond5_ttp_nom':'1000000','total_pembayaran':'0','arkond5_ttp_tgl':'2027-01-10'}"
                                "]}}")
                            .ditahan(pintuMuat));
        kv.server.antri(jalur("create"), uji::ok("{'status':false,'message':'Nominal melebihi sisa titipan Titipan "
                                                 "ROW termin 1.'}")
                                             .ditahan(pintuSimpan));
        const auto lokal = std::make_shared<KaveraApi>(uji::sesiKasir());
        const KontrakTitipan k(Baris::dari(
            uji::objek(uji::j("{'arkon_id':'5','arkon_no':'K-5','prj_id':'11','cus_nm':'Sari Dewi','sprop_blok':'B-1',"
                              "'sprop_cluster':'MAWAR'}"))));
        // The window is opened by hand because buka() returns only after the load, and here the
        // load is held until its picture is taken.
        jendela = std::make_unique<QWidget>();
        jendela->resize(lebar, lebar > 700 ? 900 : 980);
        jendela->show();
        hasil = std::make_shared<std::optional<bool>>();
        [](QWidget *w, std::shared_ptr<KaveraApi> api_, KontrakTitipan kt,
           std::shared_ptr<std::optional<bool>> h) -> QCoro::Task<void> {
            QCoro::Task<bool> t = FormBayarTitipan::buka(w, kt, api_);
            *h = co_await std::move(t);
        }(jendela.get(), lokal, k, hasil);
        const auto simpan = [&](const QString &nama) {
            return uji::tungguGerakDiam(jendela.get()) &&
                   diLatar(jendela.get()).save(keluar + u"/bayar_titipan_"_qs + nama + u"_"_qs + akhir);
        };
        // A spinner turns for as long as it waits: these two are taken once the dialog stands.
        const auto simpanBerputar = [&](const QString &nama) {
            QTest::qWait(400);
            return diLatar(jendela.get()).save(keluar + u"/bayar_titipan_"_qs + nama + u"_"_qs + akhir);
        };
        FormBayarTitipan *f = nullptr;
        QTRY_VERIFY((f = jendela->findChild<FormBayarTitipan *>()));
        QVERIFY(simpanBerputar(u"memuat"_qs));
        pintuMuat->buka();
        // All three conditions must hold, without the ways out in buka(): this contract is known
        // to load and to have an account and a receipt field.
        QTRY_VERIFY_WITH_TIMEOUT(f->dimuat() && f->pratinjauSelesai() >= 1 && f->fieldKwt()->dimuat(), 20000);
        f->simpan();
        QTRY_COMPARE(kv.ke(jalur("create")).size(), 1);
        QVERIFY(simpanBerputar(u"menyimpan"_qs));
        pintuSimpan->buka();
        QTRY_VERIFY_WITH_TIMEOUT(f->galatSimpan().has_value(), 20000);
        // The failure is scrolled into view.
        auto *gulir = f->findChild<QScrollArea *>(QStringLiteral("kerangka.gulir"));
        // The message stands at the bottom of the form, so being in view means the scroll bar is
        // at its maximum.
        QTRY_COMPARE(gulir->verticalScrollBar()->value(), gulir->verticalScrollBar()->maximum());
        QTRY_VERIFY(uji::pesanTampak(f->teksGalat()));
        QVERIFY(simpan(u"galat"_qs));
        // The window goes while the server and its gates still exist, so the form has nothing left
        // to ask once they are destroyed.
        jendela.reset();
        QVERIFY(uji::tungguJaringanSepi());
    }
};

// The class with Q_OBJECT is declared in a .cpp, not in a header, so its moc output has to be
// included after it; without that the meta-object would be undefined at link time.
QTEST_MAIN(FormBayarTitipanTest)
#include "form_bayar_titipan_test.moc"
