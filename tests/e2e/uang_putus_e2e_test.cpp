// The money forms end to end with their answer lost: the real application with the real client
// against the real sandbox process, signed in as the cashier. Each form is filled and saved while
// the sandbox stores the create and then closes its connection without an answer, as a proxy that
// drops it would. Kavera (or the companion server) then holds exactly one new record, and the
// screen says what became of it: found and saved (the form gone, the message naming the record),
// or the outcome unknown (the form open with its message).
#include <QLineEdit>
#include <QTest>

#include <functional>

#include "aplikasi_uji.h"
#include "lingkungan_sandbox.h"
#include "models/bayar.h"
#include "models/booking_fee.h"
#include "models/titipan.h"
#include "screens/bayar/bayar_tabel.h"
#include "screens/bayar/form_bayar.h"
#include "screens/bayar/pembayaran_screen.h"
#include "screens/bayar/rincian_kontrak.h"
#include "screens/bookingfee/form_terima_bf.h"
#include "screens/bookingfee/penerimaan_bf_screen.h"
#include "screens/kwitansi_lain/form_kwitansi_lain.h"
#include "screens/kwitansi_lain/kwitansi_lain_screen.h"
#include "screens/titipan/form_bayar_titipan.h"
#include "screens/titipan/rincian_titipan.h"
#include "screens/titipan/titipan_screen.h"
#include "screens/titipan/titipan_tabel.h"
#include "services/kavera_api.h"
#include "services/kwitansi_lain.h"
#include "shell/shell.h"
#include "uji.h"
#include "widgets/isian_form.h"
#include "widgets/isian_kwt.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/saran_field.h"
#include "widgets/snack.h"
#include "widgets/tabel_daftar.h"
#include "widgets/tabel_urut.h"

using namespace lotwise;
using lotwise::uji::ketik;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

// What the screen shows once a save has ended.
struct Akhir {
    // Decides which of the other two is filled: `kabar` when true, `galat` when false. A default
    // value reads as a form that stayed open and said nothing.
    bool tertutup = false; // the form has gone
    QString kabar;         // the page's message
    QString galat;         // the form's message, when it stayed
};

// The form's failure text (some part named `nama` that shows one), "" for none.
QString galatForm(const QWidget *form, const QString &nama)
{
    // The search goes through the whole form at any depth, and labels that hold no text are passed
    // over, so the first one with a message wins.
    for (const TeksTema *g : form->findChildren<TeksTema *>(nama))
        if (!g->teks().isEmpty())
            return g->teks();
    return QString();
}

// Presses the form's save button, the one named "<awalan>.simpan".
bool tekanSimpan(QWidget *form, const QString &awalan)
{
    // A missing or disabled button gives false at once, so the caller's QVERIFY ends the road
    // there rather than waiting out `akhirSimpan` for a save that never began.
    auto *t = form->findChild<Tombol *>(awalan + QStringLiteral(".simpan"));
    if (!t || !t->isEnabled())
        return false;
    t->klik();
    return true;
}

// Waits until the form has gone or shows a save failure; the page's message or the form's.
Akhir akhirSimpan(QPointer<QWidget> fp, QWidget *layar, const QString &awalan)
{
    // The prefix ties the form's parts together by object name: "bayar" gives "bayar.simpan" for
    // the button and "bayar.galat" for the failure text.
    const QString nama = awalan + QStringLiteral(".galat");
    Akhir a;
    // The QPointer turns null when the form is destroyed, and that is what counts as closed. The
    // result of the wait is not checked: after 30 seconds with neither sign, `galat` comes back
    // empty and `jawabanHilang` fails on it.
    tungguSampai([&] { return !fp || !galatForm(fp, nama).isEmpty(); }, 30000);
    a.tertutup = !fp;
    if (a.tertutup) {
        // The message may show a little after the form is destroyed, so it gets a wait of its own.
        // If none comes, `kabar` stays empty and cannot contain the new number.
        tungguSampai([&] { return !snack::sekarang(layar).isEmpty(); }, 5000);
        a.kabar = snack::sekarang(layar);
    } else {
        a.galat = galatForm(fp, nama);
    }
    return a;
}

// The numbers in `sesudah` that `sebelum` lacks, in their order. {A, B} before and {A, B, C} after
// gives {C}. A new number listed twice is returned twice, so a doubled record shows in the size.
QStringList baru(const QStringList &sesudah, const QStringList &sebelum)
{
    QStringList h;
    for (const QString &n : sesudah)
        if (!sebelum.contains(n))
            h << n;
    return h;
}

} // namespace

// Each data row runs one form. `jawabanHilang` reads the numbers of that kind, walks the form's
// road with the answer dropped, and reads the numbers again. The sandbox and the shell come from
// the environment base, shared by the roads.
class UangPutusE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession sesi;
    // A client beside the application's screens, used to list the records. It is built anew in
    // each row from that row's session.
    std::shared_ptr<KaveraApi> api;

    // Arms the sandbox to drop the answer of the next write to `path`.
    bool putus(const QString &path) { return sandbox.putusJawaban(path) && sandbox.putusMenunggu() == 1; }

    // ---- the numbers each kind holds in the sandbox

    QStringList nomorBayar()
    {
        // The wide date range takes in the new record whatever day it is booked on. The "17" has
        // to be the one `bayarTagihan` opens its screen with, or the new payment would not be in
        // this list.
        QStringList h;
        for (const PembayaranKonsumen &p :
             tunggu(api->fetchPembayaran(QDate(2000, 1, 1), QStringLiteral("17"), QDate(2100, 1, 1))))
            h << p.nomor();
        return h;
    }
    // Read with the same "14" that `bayarTitipan` opens its screen with.
    QStringList nomorTitipan()
    {
        QStringList h;
        for (const PembayaranTitipan &p :
             tunggu(api->fetchPembayaranTitipan(QDate(2000, 1, 1), QStringLiteral("14"), QDate(2100, 1, 1))))
            h << p.nomor();
        return h;
    }
    // This list takes no dates, only the "11" that `bookingFee` opens its screen with.
    QStringList nomorBf()
    {
        QStringList h;
        for (const PenerimaanBf &p : tunggu(api->fetchPenerimaanBf(QStringLiteral("11"))))
            h << p.nomor;
        return h;
    }
    // These receipts are read through their own client, made for the one call from `sesi`, and not
    // through `api`.
    QStringList nomorKwitansiLain()
    {
        QStringList h;
        for (const KwitansiLain &k : tunggu(KwitansiLainApi(sesi).daftar(QStringLiteral("11"))))
            h << k.nomor;
        return h;
    }

    // ---- one road per form: open it, fill it, arm the hook, save; what the screen shows

    Akhir bayarTagihan()
    {
        Akhir a;
        // QVERIFY and its kin leave with a bare return, which a method returning Akhir cannot
        // hold. Inside this lambda they end the road early, `a` keeps its defaults, and the caller
        // has to ask whether the test has failed.
        [&] {
            shell->dorong(PembayaranScreen::halaman(sesi, QStringLiteral("17")));
            PembayaranScreen *layar = nullptr;
            QTRY_VERIFY((layar = shell->findChild<PembayaranScreen *>()));
            // Not being busy is also true of a screen that has yet to start reading, so at least
            // one finished read is asked for as well.
            QVERIFY(tungguSampai([&] { return layar->jumlahSelesai() > 0 && !layar->sibukKontrak(); }, 20000));
            layar->pilihTab(0);
            uji::tenang();
            QWidget *baris = nullptr;
            for (auto *b : layar->barisKontrak())
                if (b->kontrak().id() == u"81009")
                    baris = b;
            QVERIFY(baris);
            QTest::mouseClick(baris, Qt::LeftButton, {}, QPoint(30, baris->height() / 2));
            RincianKontrak *r = nullptr;
            QTRY_VERIFY((r = shell->findChild<RincianKontrak *>()));
            // Leaving the loading state does not mean the read succeeded. The enabled pay button
            // checked next is what shows that the contract can be paid.
            QVERIFY(tungguSampai([&] { return r->keadaan() != RincianKontrak::Keadaan::memuat; }, 20000));
            QVERIFY(r->tombolBayar() && r->tombolBayar()->isEnabled());
            // Watches the detail panel, which has to be destroyed before the form is looked for.
            // `r` must not be used after the click.
            QPointer<RincianKontrak> rp(r);
            r->tombolBayar()->klik();
            QTRY_VERIFY(!rp);
            FormBayar *f = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((f = shell->findChild<FormBayar *>(QStringLiteral("formBayar"))), 20000);
            QVERIFY(tungguSampai([&] { return !f->memuat(); }, 20000));
            // The end of loading covers failure too, so success is asked separately and the form's
            // own reason is printed.
            QVERIFY2(f->dimuat(), qPrintable(f->galatMuat().value_or(QString())));
            QVERIFY(tungguSampai([&] { return !f->fieldKwt() || f->fieldKwt()->dimuat(); }, 20000));
            f->pilihRekening(QStringLiteral("4"));
            // The method's id is taken from the list the form loaded, by its name in upper case,
            // so the spelling of the name in small or capital letters does not matter.
            for (const MetodeBayar &m : f->daftarMetode())
                if (m.nama.toUpper().contains(u"TRANSFER"))
                    f->pilihMetode(m.id);
            ketik(f->editTotal(), QStringLiteral("1000000"));
            f->fieldKwt()->lineEdit()->clearFocus();
            QVERIFY(tungguSampai([&] { return !f->teksNomorBukti().startsWith(u"Memuat"_qs); }, 20000));
            // An empty optional means the form sees nothing that stands in the way of saving.
            // Otherwise its reason becomes the failure text.
            QVERIFY2(!f->masalah(), qPrintable(f->masalah().value_or(QString())));
            // Armed last, just before the save, because the hook takes the next write to this
            // path. `putus` also checks that exactly one hook is waiting.
            QVERIFY(putus(QStringLiteral("Pembayaran_konsumen/create")));
            // Taken before the save, since the form may be destroyed once it goes through. From
            // the confirmation on, only this pointer is used to look at it.
            QPointer<QWidget> fp(f);
            QVERIFY(tekanSimpan(f, QStringLiteral("bayar")));
            QVERIFY(uji::jawabYa(uji::tungguKonfirmasi(shell.get(), QStringLiteral("bayar.konfirmasi"))));
            a = akhirSimpan(fp, layar, QStringLiteral("bayar"));
        }();
        return a;
    }

    // The same road as `bayarTagihan`, on the deposit screen: contract row, detail panel, form,
    // confirmation.
    Akhir bayarTitipan()
    {
        Akhir a;
        [&] {
            shell->dorong(TitipanScreen::halaman(sesi, QStringLiteral("14")));
            TitipanScreen *layar = nullptr;
            QTRY_VERIFY((layar = shell->findChild<TitipanScreen *>()));
            QVERIFY(tungguSampai([&] { return layar->jumlahSelesai() > 0 && !layar->sibukKontrak(); }, 20000));
            layar->pilihTab(0);
            uji::tenang();
            QWidget *baris = nullptr;
            for (auto *b : layar->barisKontrak())
                if (b->kontrak().id() == u"81005")
                    baris = b;
            QVERIFY(baris);
            QTest::mouseClick(baris, Qt::LeftButton, {}, QPoint(40, baris->height() / 2));
            RincianTitipan *r = nullptr;
            QTRY_VERIFY((r = shell->findChild<RincianTitipan *>()));
            QVERIFY(tungguSampai([&] { return r->keadaan() != RincianTitipan::Keadaan::memuat; }, 20000));
            // The panel keeps a second state for its payments, which may end later than the first.
            // Both have to leave loading before the pay button is judged.
            QVERIFY(tungguSampai([&] { return r->keadaanBayar() != RincianTitipan::Keadaan::memuat; }, 20000));
            QVERIFY(r->tombolBayar() && r->tombolBayar()->isEnabled());
            QPointer<RincianTitipan> rp(r);
            r->tombolBayar()->klik();
            QTRY_VERIFY(!rp);
            FormBayarTitipan *f = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((f = shell->findChild<FormBayarTitipan *>(QStringLiteral("formBayarTitipan"))),
                                     20000);
            QVERIFY(tungguSampai([&] { return !f->memuat(); }, 20000));
            QVERIFY2(f->dimuat(), qPrintable(f->galatMuat().value_or(QString())));
            QVERIFY(tungguSampai([&] { return !f->fieldKwt() || f->fieldKwt()->dimuat(); }, 20000));
            f->pilihRekening(QStringLiteral("2"));
            for (const MetodeBayar &m : f->daftarMetode())
                if (m.nama.toUpper().contains(u"TRANSFER"))
                    f->pilihMetode(m.id);
            ketik(f->editTotal(), QStringLiteral("500000"));
            f->fieldKwt()->lineEdit()->clearFocus();
            QVERIFY(tungguSampai([&] { return !f->teksNomorBukti().startsWith(u"Memuat"_qs); }, 20000));
            QVERIFY2(!f->masalah(), qPrintable(f->masalah().value_or(QString())));
            QVERIFY(putus(QStringLiteral("Pembayaran_titipan_konsumen/create")));
            QPointer<QWidget> fp(f);
            QVERIFY(tekanSimpan(f, QStringLiteral("titipan")));
            QVERIFY(uji::jawabYa(uji::tungguKonfirmasi(shell.get(), QStringLiteral("titipan.konfirmasi"))));
            a = akhirSimpan(fp, layar, QStringLiteral("titipan"));
        }();
        return a;
    }

    // There is no detail panel on this road: the form opens from a button inside the table row,
    // and it is saved with the values it loaded, with nothing typed.
    Akhir bookingFee()
    {
        Akhir a;
        [&] {
            shell->dorong(PenerimaanBfScreen::halaman(sesi, QStringLiteral("11")));
            PenerimaanBfScreen *layar = nullptr;
            QTRY_VERIFY((layar = shell->findChild<PenerimaanBfScreen *>()));
            QVERIFY(tungguSampai([&] { return layar->jumlahSelesai() > 0 && !layar->sibuk(); }, 20000));
            layar->pilihTab(0);
            uji::tenang();
            const QList<BookingRingkas> d = layar->menungguTampil();
            TabelUrut *t = layar->tabel();
            QVERIFY(t);
            Tombol *terima = nullptr;
            const QList<BarisDaftar *> semua = t->baris();
            // The table may show its rows in another order than `d`, and `barisTampil` maps a
            // shown row to its index there. With {2, 0, 1}, row widget 0 shows d.at(2). Matching
            // by k alone could press the button of another booking.
            for (int k = 0; k < semua.size(); ++k)
                if (d.at(t->barisTampil().at(k)).nomor == u"BK/GAR/0004")
                    terima = semua.at(k)->findChild<Tombol *>(QStringLiteral("bf.terima"));
            QVERIFY(terima);
            QTest::mouseClick(terima, Qt::LeftButton);
            FormTerimaBf *f = nullptr;
            // The lookup and the loading check share one condition: `f` is null until the form
            // opens, and the && keeps `memuat` from being called on it before then.
            QVERIFY(tungguSampai(
                [&] { return (f = shell->findChild<FormTerimaBf *>(QStringLiteral("formTerimaBf"))) && !f->memuat(); },
                20000));
            QVERIFY2(f->dimuat(), qPrintable(f->galatMuat().value_or(QString())));
            // A preview has to have finished at least once before `masalah` is read. A form
            // without a receipt number field has nothing more to wait for.
            QVERIFY(tungguSampai(
                [&] { return f->pratinjauSelesai() > 0 && (!f->fieldKwt() || f->fieldKwt()->dimuat()); }, 20000));
            QVERIFY2(!f->masalah(), qPrintable(f->masalah().value_or(QString())));
            QVERIFY(putus(QStringLiteral("Terima_booking_fee/create")));
            QPointer<QWidget> fp(f);
            QVERIFY(tekanSimpan(f, QStringLiteral("bf")));
            QVERIFY(uji::jawabYa(uji::tungguKonfirmasi(shell.get(), QStringLiteral("bf.konfirmasi"))));
            a = akhirSimpan(fp, layar, QStringLiteral("bf"));
        }();
        return a;
    }

    // Unlike the other three roads, this one answers no confirmation: pressing save is followed
    // directly by the wait for the outcome.
    Akhir kwitansiLain()
    {
        Akhir a;
        [&] {
            shell->dorong(KwitansiLainScreen::halaman(sesi, QStringLiteral("11")));
            KwitansiLainScreen *layar = nullptr;
            QTRY_VERIFY((layar = shell->findChild<KwitansiLainScreen *>()));
            QVERIFY(tungguSampai([&] { return layar->jumlahSelesai() > 0 && !layar->memuat(); }, 20000));
            QTest::mouseClick(layar->tombolBuat(), Qt::LeftButton);
            FormKwitansiLain *f = nullptr;
            QVERIFY(tungguSampai(
                [&] {
                    // The form counts as ready once its number field has loaded, and only then are
                    // the fields typed into.
                    return (f = shell->findChild<FormKwitansiLain *>(QStringLiteral("formKwitansiLain"))) &&
                           f->fieldNomor()->dimuat();
                },
                20000));
            ketik(f->fieldNama()->lineEdit(), QStringLiteral("Sinta Putus"));
            ketik(f->fieldJenis()->lineEdit(), QStringLiteral("Biaya Air / PDAM"));
            ketik(f->fieldJumlah()->lineEdit(), QStringLiteral("250000"));
            ketik(f->fieldNomor()->lineEdit(), QStringLiteral("77"));
            QVERIFY(putus(QStringLiteral("api/kwitansi/KRS")));
            QPointer<QWidget> fp(f);
            QVERIFY(tekanSimpan(f, QStringLiteral("kwtLain")));
            a = akhirSimpan(fp, layar, QStringLiteral("kwtLain"));
        }();
        return a;
    }

private Q_SLOTS:
    // When this fails, Qt Test runs none of the rows, and the sandbox's own error text is printed
    // as the reason.
    void initTestCase() { QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat())); }

    // Qt Test calls this after each data row, a failed one too, so the next row opens the
    // application afresh.
    void cleanup() { tutupAplikasi(); }

    void jawabanHilang_data()
    {
        // The number is an index into both arrays of `jawabanHilang`, so a new form needs a row
        // here and an entry at the same place in each array.
        QTest::addColumn<int>("jenis");
        QTest::newRow("Bayar Tagihan") << 0;
        QTest::newRow("Bayar Titipan") << 1;
        QTest::newRow("booking fee") << 2;
        QTest::newRow("Kwitansi Lain-lain") << 3;
    }
    void jawabanHilang()
    {
        QFETCH(int, jenis);
        // The session comes first: the client, the application and the roads all use it.
        sesi = masuk("kasir");
        api = std::make_shared<KaveraApi>(sesi);
        bukaAplikasi(sesi);
        // Same order as the data rows: `jenis` 2 reads with `nomorBf` here and walks `bookingFee`
        // below.
        const std::function<QStringList()> nomor[] = {
            [this] { return nomorBayar(); },
            [this] { return nomorTitipan(); },
            [this] { return nomorBf(); },
            [this] { return nomorKwitansiLain(); },
        };
        const std::function<Akhir()> jalan[] = {
            [this] { return bayarTagihan(); },
            [this] { return bayarTitipan(); },
            [this] { return bookingFee(); },
            [this] { return kwitansiLain(); },
        };
        // Read before the road is walked, since a list taken after the save would already hold the
        // new record and the difference would be empty.
        const QStringList sebelum = nomor[jenis]();
        const Akhir a = jalan[jenis]();
        // A failed check inside a road left only its lambda. Without this stop the test would go
        // on with a default Akhir and add misleading failures.
        if (QTest::currentTestFailed())
            return;
        // The write came and lost its answer.
        QCOMPARE(sandbox.putusMenunggu(), 0);
        // The size tells the cases apart: 0 means the write was not stored, 2 that it was stored
        // twice, as a blind resend after the lost answer would do.
        const QStringList tambah = baru(nomor[jenis](), sebelum);
        QCOMPARE(tambah.size(), 1);
        // Every string contains the empty string, so an empty number would let the message check
        // below pass whatever the page says.
        QVERIFY(!tambah.first().isEmpty());
        // Both endings are accepted, but each must speak: a closed form has to name the very
        // record that was stored, an open one has to show some message.
        if (a.tertutup)
            QVERIFY2(a.kabar.contains(tambah.first()), qPrintable(a.kabar + u" / "_qs + tambah.first()));
        else
            QVERIFY2(!a.galat.isEmpty(), "the form stayed without saying why");
    }
};

// Supplies main() with the Qt application object. The moc file is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(UangPutusE2eTest)
#include "uang_putus_e2e_test.moc"
