// Forms that take input (booking fee, "Kontrak Baru", the mortgage forms, the unit progress
// dialog), against the real sandbox process: a tap outside a form whose input
// differs from what it opened with asks "Buang perubahan?"; "Tetap di sini" keeps the input,
// "Buang" closes; an untouched form closes on the tap without asking.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <memory>

#include "lingkungan_sandbox.h"
#include "models/booking_fee.h"
#include "models/proses_kpr.h"
#include "screens/bookingfee/form_terima_bf.h"
#include "screens/kontrak/pratinjau_kontrak.h"
#include "screens/kpr/form_akad_cash.h"
#include "screens/kpr/form_isi_bank.h"
#include "screens/kpr/form_update_kpr.h"
#include "screens/teknik/fasilitas_unit.h"
#include "screens/teknik/progres_unit.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "services/opsi_hasil_kpr.h"
#include "tema_uji.h"
#include "uji.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

// Set once the form's opener has returned.
using Selesai = std::shared_ptr<bool>;

// Runs an opener to its end and then raises the shared flag. Both arguments are taken by value, so
// they live in the coroutine frame while it is suspended. The callers drop the returned task,
// which leaves the flag as their only sign that the opener has finished.
template <typename T> QCoro::Task<void> tandai(QCoro::Task<T> t, Selesai s)
{
    // The opener's result is discarded: the flag says that it returned, not whether anything was
    // saved.
    co_await std::move(t);
    *s = true;
}

// Types `teks` into a text field as a user would.
void ketikDi(IsianForm *field, const QString &teks)
{
    // The field holds either a line edit or a text edit. Both branches are cast to QWidget because
    // the conditional operator needs one common type.
    QWidget *isian =
        field->lineEdit() ? static_cast<QWidget *>(field->lineEdit()) : static_cast<QWidget *>(field->textEdit());
    // A failed check returns from this helper only; the calling test function runs on.
    QVERIFY(isian);
    isian->setFocus();
    // The cursor goes to the end first, so the text is appended to what the field already holds
    // instead of landing in the middle of it.
    QTest::keyClick(isian, Qt::Key_End);
    QTest::keyClicks(isian, teks);
}

} // namespace

// Each data row builds a window, opens one form in it, optionally changes its input, then clicks
// the layer around the form and follows the outcome. The three sessions are shared by all rows,
// while the window belongs to a single row.
class BuangPerubahanTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    std::shared_ptr<KaveraApi> kasir;
    std::shared_ptr<KaveraApi> kpr;
    std::shared_ptr<KaveraApi> pm;
    // Host of the opened form and of the question; both are looked up among its descendants.
    std::unique_ptr<QWidget> jendela;

    // Looks up one file by project and key. A missing key ends the whole test program through
    // qFatal, so callers need no empty case.
    ProsesKpr berkas(const QString &proyek, const QString &kunci)
    {
        for (const ProsesKpr &p : tunggu(kpr->fetchProsesKpr(proyek)))
            if (p.kunci() == kunci)
                return p;
        qFatal("file %s not in the sandbox", qPrintable(kunci));
    }

    // Opens the form named `nama`; gives the form and, through `ketik`, a change of its input.
    KerangkaDialog *buka(const QString &nama, const Selesai &selesai, std::function<void()> &ketik)
    {
        QWidget *w = jendela.get();
        if (nama == u"bookingfee") {
            BookingRingkas b;
            for (const BookingRingkas &x : tunggu(kasir->fetchBooking(QStringLiteral("11"))))
                if (x.nomor == u"BK/GAR/0004")
                    b = x;
            tandai(FormTerimaBf::buka(w, b, kasir, true), selesai);
            FormTerimaBf *f = nullptr;
            // Finding the widget is not enough: the wait also requires the form to report its data
            // as loaded. The assignment inside the condition leaves the pointer in f.
            if (!tungguSampai([&] { return (f = w->findChild<FormTerimaBf *>()) && f->dimuat(); }, 20000))
                return nullptr;
            // The change runs after this function has returned, so the pointer is captured by
            // value; a reference to the local would dangle. It may be called only while the form
            // exists.
            ketik = [f] { ketikDi(f->fieldKeterangan(), QStringLiteral(" tunai")); };
            return f;
        }
        if (nama == u"akad") {
            std::optional<AkadUnit> u;
            for (const AkadUnit &a : tunggu(kpr->fetchAkadKredit(QStringLiteral("17"))))
                if (a.arkonId() == u"81007")
                    u = a;
            // Without the unit no form is opened, and the null result fails the row in tapLuar.
            if (!u)
                return nullptr;
            tandai(FormAkadCash::buka(w, *u, kpr), selesai);
            FormAkadCash *f = nullptr;
            if (!tungguSampai([&] { return (f = w->findChild<FormAkadCash *>()) != nullptr; }))
                return nullptr;
            // The shift is relative to the date the form opened with, so the new value differs
            // whatever that date is: the 10th becomes the 9th.
            ketik = [f] { f->setTanggal(f->tanggal().addDays(-1)); };
            return f;
        }
        if (nama == u"isibank") {
            tandai(FormIsiBank::buka(w, berkas(QStringLiteral("17"), QStringLiteral("81009")), kpr), selesai);
            FormIsiBank *f = nullptr;
            // The bank list must have arrived before the change may run, since that calls first()
            // on it, which an empty list does not allow.
            if (!tungguSampai([&] {
                    return (f = w->findChild<FormIsiBank *>()) && f->fieldBank() && f->fieldBank()->isEnabled() &&
                           !f->daftarBank().isEmpty();
                }))
                return nullptr;
            ketik = [f] { f->pilihBank(f->daftarBank().first().id); };
            return f;
        }
        if (nama == u"updatekpr") {
            // This file must have a next stage, because tahapBerikut() is dereferenced in the call
            // below.
            const ProsesKpr p = berkas(QStringLiteral("14"), QStringLiteral("81006"));
            tandai(
                FormUpdateKpr::buka(w, p, *p.tahapBerikut(), kpr, HasilBersama<QList<OpsiStatus>>(opsiHasilKpr(kpr))),
                selesai);
            FormUpdateKpr *f = nullptr;
            if (!tungguSampai([&] { return (f = w->findChild<FormUpdateKpr *>()) && f->opsiTiba(); }))
                return nullptr;
            ketik = [f] { ketikDi(f->fieldKeterangan(), QStringLiteral(" disusulkan")); };
            return f;
        }
        if (nama == u"kontrak") {
            // Any booking ready for a contract will do, so the first one is taken; an empty list
            // gives null.
            const QList<BookingSiapKontrak> siap = tunggu(kasir->fetchBookingSiapKontrak(QStringLiteral("14")));
            if (siap.isEmpty())
                return nullptr;
            tandai(PratinjauKontrak::buka(w, siap.first(), kasir, QStringLiteral("14"), [] {}), selesai);
            PratinjauKontrak *f = nullptr;
            if (!tungguSampai([&] { return (f = w->findChild<PratinjauKontrak *>()) && f->detail(); }, 20000))
                return nullptr;
            ketik = [f] { f->setTanggal(f->tanggal().addDays(-3)); };
            return f;
        }
        // Reached for a name without a branch above. "progres" is not handled here; tapLuar sends
        // it to bukaProgres.
        return nullptr;
    }

    // The unit progress dialog, whose facility panel takes the input.
    DialogProgres *bukaProgres(const Selesai &selesai, std::function<void()> &ketik)
    {
        const QList<ProgresUnit> semua = tunggu(pm->fetchProgresUnit(QStringLiteral("11")));
        if (semua.isEmpty())
            return nullptr;
        const ProgresUnit u = semua.first();
        tandai(DialogProgres::buka(jendela.get(), std::nullopt, {u}, u, pm, QStringLiteral("11")), selesai);
        DialogProgres *d = nullptr;
        PanelFasilitas *p = nullptr;
        if (!tungguSampai(
                [&] {
                    // The panel is searched for only once the dialog is found, and its data is
                    // asked for only once the panel is found, so no null pointer is followed.
                    return (d = jendela->findChild<DialogProgres *>()) && (p = d->findChild<PanelFasilitas *>()) &&
                           p->data();
                },
                20000))
            return nullptr;
        ketik = [p] {
            p->ubah(JenisFasilitas::saluran, [](IsianFasilitas &e) { e.ukuran = QStringLiteral("U-Ditch 30"); });
        };
        return d;
    }

private slots:
    void initTestCase()
    {
        // The sandbox has to be running before the logins below.
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        DialogMotion::durasiMs() = 1;
        kasir = std::make_shared<KaveraApi>(tunggu(AuthService::login("KRS", "demo123", "kasir")));
        kpr = std::make_shared<KaveraApi>(tunggu(AuthService::login("KRS", "demo123", "kpr")));
        pm = std::make_shared<KaveraApi>(tunggu(AuthService::login("KRS", "demo123", "pm")));
    }

    void init() { uji::terapkanTema(); }

    void cleanup()
    {
        // Destroying the window first takes the form and any open question with it, so nothing
        // carries over into the next row.
        jendela.reset();
        // Handling one deferred deletion can post another, hence several passes. The explicit send
        // is needed because processEvents alone may leave deferred deletions waiting.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        uji::tungguJaringanSepi();
    }

    // Three rows for each of six forms, 18 in all. An untouched form paired with "dropped" has no
    // row, as no question appears that could be answered.
    void tapLuar_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("ketik");
        QTest::addColumn<bool>("buang");
        for (const char *f : {"bookingfee", "kontrak", "akad", "isibank", "updatekpr", "progres"}) {
            QTest::addRow("%s, untouched", f) << QString::fromLatin1(f) << false << false;
            QTest::addRow("%s, typed, kept", f) << QString::fromLatin1(f) << true << false;
            QTest::addRow("%s, typed, dropped", f) << QString::fromLatin1(f) << true << true;
        }
    }

    void tapLuar()
    {
        QFETCH(QString, form);
        QFETCH(bool, ketik);
        QFETCH(bool, buang);
        jendela = std::make_unique<QWidget>();
        jendela->resize(1280, 900);
        jendela->show();
        // Shared with the opener's coroutine, which may still be suspended when a failed check
        // leaves this function early.
        auto selesai = std::make_shared<bool>(false);
        std::function<void()> ubah;
        QWidget *f = nullptr;
        // Turns null once the layer is destroyed, so the later checks can test it instead of
        // reading a dead object.
        QPointer<DialogMotion> lapis;
        if (form == u"progres") {
            f = bukaProgres(selesai, ubah);
            lapis = jendela->findChild<DialogMotion *>();
        } else if (KerangkaDialog *k = buka(form, selesai, ubah)) {
            f = k;
            lapis = k->dialog();
        }
        QVERIFY(f);
        QPointer<QWidget> hidup(f);
        QVERIFY(lapis);
        uji::tenang();
        if (ketik)
            ubah();
        // The point (5, 5) is in the layer's own coordinates, close to its top left corner.
        QTest::mouseClick(lapis, Qt::LeftButton, {}, QPoint(5, 5));
        if (!ketik) {
            QTRY_VERIFY(*selesai);
            // Checked only after the opener has returned, so a question raised by the tap would
            // have had its chance to appear.
            QVERIFY(!jendela->findChild<QWidget *>(QStringLiteral("dialog.buangPerubahan")));
            return;
        }
        QWidget *tanya = nullptr;
        QTRY_VERIFY((tanya = jendela->findChild<QWidget *>(QStringLiteral("dialog.buangPerubahan"))));
        // While the question is open, the form must still exist and its layer must not have begun
        // to close.
        QVERIFY(hidup && !lapis->menutup());
        // "dialog.ya" drops the input and "dialog.tidak" keeps it.
        auto *jawab = tanya->findChild<Tombol *>(buang ? QStringLiteral("dialog.ya") : QStringLiteral("dialog.tidak"));
        QVERIFY(jawab);
        jawab->klik();
        if (buang) {
            QTRY_VERIFY(*selesai);
            return;
        }
        QTRY_VERIFY(!jendela->findChild<QWidget *>(QStringLiteral("dialog.buangPerubahan")));
        uji::tenang();
        // Tested again after the question has gone, to catch a form that closes late despite the
        // answer to stay.
        QVERIFY(hidup && lapis && !lapis->menutup());
        QVERIFY(!*selesai);
        // What was typed is still there: a second tap asks again.
        QTest::mouseClick(lapis, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(jendela->findChild<QWidget *>(QStringLiteral("dialog.buangPerubahan")));
        QVERIFY(!*selesai);
    }
};

// Supplies main with an application object. The moc include below it is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(BuangPerubahanTest)
#include "buang_perubahan_test.moc"
