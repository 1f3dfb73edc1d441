/*
 * Opens the edit and delete payment dialogs in a real window and drives them through their
 * buttons, fields and keys, with coroutines standing in for loading, saving and deleting. The fake
 * operations write down what they were given and answer from one shared record, while a gate can
 * hold a load or an answer back so that the loading and saving states can be looked at. What a
 * dialog finally returns is copied into shared values that the cases read once the dialog is gone.
 * A case that opens several dialogs has to wait for each to close and empty the stored answer
 * before it opens the next.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <QCoroSignal>

#include <memory>
#include <optional>

#include "gerak_uji.h"
#include "models/ubah_bayar.h"
#include "services/kavera_api.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "widgets/form_parts.h"
#include "widgets/isian_kwt.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"
#include "widgets/ubah_pembayaran.h"

using namespace lotwise;

namespace {

// A gate a pending value waits behind until the case opens it.
class Gerbang : public QObject {
    Q_OBJECT

public:
    // Releases what is waiting at this moment. A coroutine that starts to wait afterwards needs
    // another call, because the signal is not remembered.
    void buka() { emit dibuka(); }

Q_SIGNALS:
    void dibuka();
};

// The parameters are taken by value so that they live in the coroutine's frame across the wait.
// The gate is held by plain pointer and must outlive that wait. With `galat` set, the error is
// thrown after the gate opens, so a failed load also shows its loading state first.
template <typename T> QCoro::Task<T> nanti(Gerbang *g, T nilai, std::optional<QString> galat)
{
    co_await qCoro(g, &Gerbang::dibuka);
    if (galat)
        throw ApiException(*galat);
    co_return nilai;
}

// There is nothing to wait for, so the task is finished when it is returned. An error is kept
// inside the task and comes out where it is awaited, not at this call.
template <typename T> QCoro::Task<T> segera(T nilai, std::optional<QString> galat)
{
    if (galat)
        throw ApiException(*galat);
    co_return nilai;
}

// The fake save and delete operations: what they were given, and what they answer.
struct Operasi {
    QList<UbahanPembayaran> simpan;
    QStringList hapus;
    BookingResult jawab{true, {}};
    // Null lets the operation answer at once. It is read when an operation starts, so it has to be
    // set before the button is pressed.
    Gerbang *tahan = nullptr; // answers only when opened
};

// The answer is read after the gate has opened, so it is the value `jawab` has then, not the one
// it had at the click. `o` has to stay alive until the task ends.
QCoro::Task<BookingResult> jalankan(Operasi *o)
{
    if (o->tahan)
        co_await qCoro(o->tahan, &Gerbang::dibuka);
    co_return o->jawab;
}

// Waits for a dialog's result and stores it. The shared pointers are copies, so their targets
// exist even if the case that opened the dialog has ended. Nothing suspends between the two
// writes, so whoever sees `keluar` filled also finds the message that came with the same answer.
QCoro::Task<void> catatJawab(QCoro::Task<AkhirUbah> t, std::shared_ptr<std::optional<bool>> keluar,
                             std::shared_ptr<QString> takPasti)
{
    const AkhirUbah b = co_await std::move(t);
    *takPasti = b.takPasti;
    *keluar = b.berubah;
}

// The plain starting record: one paid term, a transfer without a giro number, and no reason to
// refuse an edit or a deletion. Each case gets its own copy and changes just what it is about.
RingkasTransaksi contoh()
{
    RingkasTransaksi r;
    r.nomor = QStringLiteral("BM/BPM/0001");
    r.konsumen = QStringLiteral("Taufik Ismail");
    r.metode = QStringLiteral("Transfer");
    r.tanggal = QDate(2026, 3, 15);
    r.keterangan = QStringLiteral("Uang Muka *KTR/BPM/0001*Bukit Permata");
    r.kuitansi = QStringLiteral("KWT/BPM/0001");
    r.giro = QString();
    r.rincian = {{QStringLiteral("Uang Muka · termin 1"), 30000000}};
    return r;
}

// Turns each summary row into one string, its texts joined by '=', for example "Uang Muka · termin
// 1=Rp 30.000.000". The list is empty when the dialog shows no summary, which is how a failed load
// is told from a refused one.
QStringList teksRincian(const QWidget *dialog)
{
    QStringList h;
    // One pass over all child widgets keeps the total in its place among the rows. A search by
    // each object name in turn would lose that order.
    for (const QWidget *w : dialog->findChildren<QWidget *>()) {
        if (w->objectName() != u"ubahBayar.rincian" && w->objectName() != u"ubahBayar.total")
            continue;
        QStringList sel;
        for (const TeksTema *t : w->findChildren<TeksTema *>())
            sel << t->teks();
        h << sel.join(u'=');
    }
    return h;
}

} // namespace

// The members are shared by all cases. init() renews them except `takPasti`, and cleanup() takes
// the window and the gate down in a set order.
class UbahPembayaranTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> jendela;
    // The operations keep this member's address, so it is assigned anew for each case but stays
    // the same object.
    Operasi op;
    std::unique_ptr<Gerbang> gerbang;
    // Empty while the dialog is open, then false for closed without a change and true for changed
    // or possibly changed.
    std::shared_ptr<std::optional<bool>> jawab;
    // Made once for the whole run and overwritten by each dialog that answers, so it is meaningful
    // just after an answer has been awaited.
    std::shared_ptr<QString> takPasti = std::make_shared<QString>();

    // The change is recorded before the operation starts, so a case can check what was sent while
    // the answer is still held back. The lambda is no coroutine itself: it passes the pointer on
    // as an argument, so the running task does not depend on the lambda's captures.
    SimpanUbahan simpanOp()
    {
        Operasi *o = &op;
        return [o](UbahanPembayaran u) {
            o->simpan.append(u);
            return jalankan(o);
        };
    }
    HapusPembayaran hapusOp()
    {
        Operasi *o = &op;
        return [o](QString alasan) {
            o->hapus.append(alasan);
            return jalankan(o);
        };
    }

    // Opens the edit dialog and returns it as soon as it exists, which may be before its data has
    // loaded. The default format pads to four digits: "12" on a March 2026 date gives
    // "0012/KWT-BPM/III/26". The search takes the first dialog of this type in the window, so an
    // earlier one has to be gone by then.
    DialogUbahPembayaran *
    bukaUbah(HasilBersama<RingkasTransaksi> muat,
             HasilBersama<FormatKwt> format = HasilBersama<FormatKwt>(segera(
                 FormatKwt(QStringLiteral("BPM"), QStringLiteral("{NO}/KWT-{KODE}/{BLN}/{TH}"), 4), std::nullopt)))
    {
        HasilBersama<QStringList> dipakai(segera(QStringList{QStringLiteral("0007/KWT-BPM/III/26")}, std::nullopt));
        // The returned task is dropped on purpose. The coroutine runs on by itself and leaves its
        // result in the shared values.
        catatJawab(
            bukaUbahPembayaran(jendela.get(), dipakai, format, QStringLiteral("Ubah Pembayaran"), muat, simpanOp()),
            jawab, takPasti);
        DialogUbahPembayaran *d = nullptr;
        // QTRY_VERIFY leaves its function with a bare return, which a function returning a pointer
        // cannot have, so it sits in a lambda. On a timeout the failure is recorded and `d` stays
        // null.
        [&] { QTRY_VERIFY((d = jendela->findChild<DialogUbahPembayaran *>())); }();
        return d;
    }
    // Works as bukaUbah() does, with the delete operation and no receipt format.
    DialogHapusPembayaran *bukaHapus(HasilBersama<RingkasTransaksi> muat)
    {
        catatJawab(bukaHapusPembayaran(jendela.get(), hapusOp(), QStringLiteral("Hapus Pembayaran"), muat), jawab,
                   takPasti);
        DialogHapusPembayaran *d = nullptr;
        [&] { QTRY_VERIFY((d = jendela->findChild<DialogHapusPembayaran *>())); }();
        return d;
    }
    static HasilBersama<RingkasTransaksi> siap(const RingkasTransaksi &r = contoh())
    {
        return HasilBersama<RingkasTransaksi>(segera(r, std::nullopt));
    }
    // Waits until the dialog has closed with its answer and is gone.
    bool tungguJawab()
    {
        // Both conditions are needed: the answer tells what to compare, and the vanished dialog
        // keeps the next findChild() from returning the old one. Gives false after five seconds,
        // and `**jawab` may be read just when it gave true.
        return QTest::qWaitFor(
            [&] {
                return jawab->has_value() && !jendela->findChild<DialogUbahPembayaran *>() &&
                       !jendela->findChild<DialogHapusPembayaran *>();
            },
            5000);
    }

private Q_SLOTS:
    // Written once through the returned reference and kept for the whole run, so that opening and
    // closing do not eat into the waits.
    void initTestCase() { DialogMotion::durasiMs() = 1; }

    void init()
    {
        uji::terapkanTema();
        jendela = std::make_unique<QWidget>();
        jendela->resize(1000, 800);
        jendela->show();
        QVERIFY(QTest::qWaitForWindowExposed(jendela.get()));
        // The window has to be active for a field to report keyboard focus, which alasanHapus()
        // checks.
        jendela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(jendela.get()));
        op = Operasi{};
        gerbang = std::make_unique<Gerbang>();
        // A new object instead of a reset: a coroutine left from an earlier case still holds the
        // old one and cannot write into this case's answer.
        jawab = std::make_shared<std::optional<bool>>();
    }

    void cleanup()
    {
        // The window and its dialogs go first, so that whatever the gate releases next finds no
        // dialog open. The gate goes last, because the signal has to come from a living object.
        jendela.reset();
        uji::tenang();
        // init() can stop at one of its checks before the gate is made, and cleanup() still runs
        // then.
        if (gerbang)
            gerbang->buka(); // lets what still waits run to its end
        uji::tenang();
        gerbang.reset();
    }

    // The row menu: its tooltip, its two entries in the danger colour, each running its action.
    void menu()
    {
        int ubah = 0;
        int hapus = 0;
        auto *m = new MenuUbahHapus([&] { ++ubah; }, [&] { ++hapus; }, jendela.get());
        m->show();
        QCOMPARE(m->toolTip(), QStringLiteral("Ubah / hapus pembayaran"));
        m->klik();
        QVERIFY(m->menu());
        QCOMPARE(m->menu()->nilai(), (QStringList{"ubah", "hapus"}));
        QStringList label;
        for (const EntriMenu &e : m->menu()->entri()) {
            label << e.label;
            QVERIFY(e.bahaya);
        }
        QCOMPARE(label, (QStringList{"Ubah data", "Hapus"}));
        QVERIFY(m->menu()->pilih(QStringLiteral("hapus")));
        QCOMPARE(hapus, 1);
        // The first menu has to be gone before bukaMenu(), or the next lines could pick from the
        // one that is closing.
        QTRY_VERIFY(!m->menu());
        m->bukaMenu();
        QVERIFY(m->menu()->pilih(QStringLiteral("ubah")));
        QCOMPARE(ubah, 1);
    }

    // Loading, then refused or failed: the reason (or the failure) and only "Tutup"; the delete
    // dialog offers the deletion unless Kavera itself refuses the change.
    void tolak_data()
    {
        // Each row needs either `galat` or `alasanUbah`, because tolak() reads the reason without
        // a check when there is no load error.
        QTest::addColumn<std::optional<QString>>("alasanUbah");
        QTest::addColumn<std::optional<QString>>("alasanHapus");
        QTest::addColumn<std::optional<QString>>("galat");
        const QString lain = QStringLiteral("Pembayaran ini memuat PPN/denda/PPh/biaya lain — ubah lewat web Kavera.");
        const QString kavera = QStringLiteral("Kavera tidak mengizinkan pembayaran ini diubah.");
        QTest::newRow("denda") << std::optional<QString>(lain) << std::optional<QString>() << std::optional<QString>();
        QTest::newRow("kavera") << std::optional<QString>(kavera) << std::optional<QString>(kavera)
                                << std::optional<QString>();
        QTest::newRow("gagal") << std::optional<QString>() << std::optional<QString>()
                               << std::optional<QString>(QStringLiteral("Tidak dapat terhubung ke server."));
    }
    void tolak()
    {
        QFETCH(std::optional<QString>, alasanUbah);
        QFETCH(std::optional<QString>, alasanHapus);
        QFETCH(std::optional<QString>, galat);
        RingkasTransaksi r = contoh();
        r.alasanUbah = alasanUbah;
        r.alasanHapus = alasanHapus;
        // One shared load serves both dialogs. It waits behind the gate so that the first dialog
        // can be seen loading.
        const HasilBersama<RingkasTransaksi> muat(nanti(gerbang.get(), r, galat));

        DialogUbahPembayaran *u = bukaUbah(muat);
        QVERIFY(u);
        QCOMPARE(u->judul(), QStringLiteral("Ubah Pembayaran"));
        QCOMPARE(u->keadaan(), DialogUbahPembayaran::Keadaan::memuat);
        QVERIFY(u->findChild<IndikatorPutar *>());
        QCOMPARE(u->tombolBatal()->label(), QStringLiteral("Batal"));
        QVERIFY(!u->tombolSimpan());
        gerbang->buka();
        QTRY_VERIFY(u->keadaan() != DialogUbahPembayaran::Keadaan::memuat);
        const QString pesan = galat ? QStringLiteral("Gagal memuat data pembayaran: ") + *galat : *alasanUbah;
        // The new content is laid out at once but shown on the next turn of the event loop.
        QTRY_COMPARE(u->teksPesan(), QStringList{pesan});
        QCOMPARE(u->tombolBatal()->label(), QStringLiteral("Tutup"));
        QVERIFY(!u->tombolSimpan());
        QVERIFY(!u->isianKeterangan());
        // A refused edit still shows what was paid. After a failed load there is no record to
        // show, so the rows are missing exactly when `galat` is set.
        QCOMPARE(teksRincian(u).isEmpty(), galat.has_value());
        u->tombolBatal()->klik();
        QVERIFY(tungguJawab());
        QCOMPARE(**jawab, false);

        // Without this the first dialog's answer would still be there and could pass for the
        // second's.
        jawab->reset();
        // The gate is not opened again: this dialog has to get by with the result the shared load
        // already has.
        DialogHapusPembayaran *h = bukaHapus(muat);
        QVERIFY(h);
        QTRY_VERIFY(h->keadaan() != DialogHapusPembayaran::Keadaan::memuat);
        // The "denda" row takes the other branch: its edit is refused but its deletion is not, so
        // the dialog asks for confirmation.
        if (galat || alasanHapus) {
            QTRY_COMPARE(h->teksPesan(), QStringList{galat ? pesan : *alasanHapus});
            QCOMPARE(h->tombolBatal()->label(), QStringLiteral("Tutup"));
            QVERIFY(!h->tombolHapus());
        } else {
            QCOMPARE(h->keadaan(), DialogHapusPembayaran::Keadaan::konfirmasi);
            QVERIFY(h->tombolHapus());
            QCOMPARE(h->tombolBatal()->label(), QStringLiteral("Batal"));
        }
        h->tombolBatal()->klik();
        QVERIFY(tungguJawab());
        QCOMPARE(**jawab, false);
        QVERIFY(op.simpan.isEmpty() && op.hapus.isEmpty());
    }

    // One paid term shows no "Total" row; two do.
    void ringkasan()
    {
        RingkasTransaksi r = contoh();
        DialogUbahPembayaran *u = bukaUbah(siap(r));
        QTRY_COMPARE(u->keadaan(), DialogUbahPembayaran::Keadaan::ubah);
        QCOMPARE(teksRincian(u), QStringList{QStringLiteral("Uang Muka · termin 1=Rp 30.000.000")});
        const QStringList info{u->findChild<TeksTema *>(QStringLiteral("ubahBayar.info"))->teks()};
        QCOMPARE(info, QStringList{QStringLiteral("BM/BPM/0001  ·  15/03/2026  ·  Transfer")});
        u->tombolBatal()->klik();
        QVERIFY(tungguJawab());

        jawab->reset();
        // A second term brings the total row: 30.000.000 + 1.500.000 = 31.500.000.
        r.rincian.append({QStringLiteral("Angsuran · termin 2"), 1500000});
        // Without a method the info line has to end at the date, with no separator left hanging
        // after it.
        r.metode.clear();
        u = bukaUbah(siap(r));
        QTRY_COMPARE(u->keadaan(), DialogUbahPembayaran::Keadaan::ubah);
        QCOMPARE(teksRincian(u), (QStringList{QStringLiteral("Uang Muka · termin 1=Rp 30.000.000"),
                                              QStringLiteral("Angsuran · termin 2=Rp 1.500.000"),
                                              QStringLiteral("Total=Rp 31.500.000")}));
        QCOMPARE(u->findChild<TeksTema *>(QStringLiteral("ubahBayar.info"))->teks(),
                 QStringLiteral("BM/BPM/0001  ·  15/03/2026"));
    }

    // The form starts from the summary; the date picker offers only the payment's month.
    void form_data()
    {
        QTest::addColumn<QDate>("tanggal");
        QTest::addColumn<QDate>("akhir");
        QTest::newRow("maret") << QDate(2026, 3, 15) << QDate(2026, 3, 31);
        // 2024 is a leap year, so the last day offered has to be the 29th. A fixed length for
        // February would fail here.
        QTest::newRow("februari kabisat") << QDate(2024, 2, 10) << QDate(2024, 2, 29);
    }
    void form()
    {
        QFETCH(QDate, tanggal);
        QFETCH(QDate, akhir);
        RingkasTransaksi r = contoh();
        r.tanggal = tanggal;
        DialogUbahPembayaran *u = bukaUbah(siap(r));
        QTRY_COMPARE(u->keadaan(), DialogUbahPembayaran::Keadaan::ubah);
        QCOMPARE(u->tanggal(), tanggal);
        QCOMPARE(u->isianTanggal()->nilai(), tanggal);
        QCOMPARE(u->isianTanggal()->awal(), QDate(tanggal.year(), tanggal.month(), 1));
        QCOMPARE(u->isianTanggal()->akhir(), akhir);
        QCOMPARE(u->isianKuitansi()->lineEdit()->text(), r.kuitansi);
        QCOMPARE(u->isianKeterangan()->toPlainText(), r.keterangan);
        QVERIFY(!u->isianGiro()); // a transfer without a giro number
        // The fixed notice is the sole message, so a freshly opened form shows no error.
        QCOMPARE(u->teksPesan(), QStringList{QStringLiteral("Nominal & termin tidak diubah di sini. Bila nominal "
                                                            "salah, hapus pembayaran ini lalu input ulang.")});
        QCOMPARE(u->tombolSimpan()->label(), QStringLiteral("Simpan Perubahan"));
    }

    // Saving: an empty note is refused before anything is sent; the record carries the number
    // built on the chosen date and the trimmed texts; while it saves nothing can be changed or
    // closed; a refusal keeps the dialog open with the server's message, and closing then gives
    // false; a success gives true.
    void simpan()
    {
        RingkasTransaksi r = contoh();
        // Together with the number below, this method makes the form show a giro field, which the
        // transfer in form() does not have.
        r.metode = QStringLiteral("bilyet giro");
        r.giro = QStringLiteral("GR-1");
        DialogUbahPembayaran *u = bukaUbah(siap(r));
        QTRY_COMPARE(u->keadaan(), DialogUbahPembayaran::Keadaan::ubah);
        QVERIFY(u->isianGiro());
        QCOMPARE(u->isianGiro()->text(), QStringLiteral("GR-1"));

        // Blanks count as empty, since the note is judged after trimming.
        u->isianKeterangan()->setPlainText(QStringLiteral("   "));
        u->tombolSimpan()->klik();
        QTRY_COMPARE(u->pesan(), std::optional<QString>(QStringLiteral("Keterangan wajib diisi.")));
        QVERIFY(u->teksPesan().contains(QStringLiteral("Keterangan wajib diisi.")));
        QVERIFY(op.simpan.isEmpty());

        u->isianKeterangan()->setPlainText(QStringLiteral(" Pelunasan DP \n"));
        u->isianKuitansi()->lineEdit()->clear();
        // Typed as keystrokes because setText() does not emit textEdited. The four-digit format
        // turns "12" into "0012", and the chosen March date gives "III" and "26".
        QTest::keyClicks(u->isianKuitansi()->lineEdit(), QStringLiteral("12"));
        u->isianGiro()->setText(QStringLiteral(" GR-2 "));
        u->pilihTanggal(QDate(2026, 3, 2));
        op.jawab = BookingResult{false, QStringLiteral("Nomor kuitansi sudah dipakai.")};
        // Holding the answer back keeps the dialog in its saving state while the checks below look
        // at it.
        op.tahan = gerbang.get();
        u->tombolSimpan()->klik();
        QTRY_VERIFY(u->menyimpan());
        QCOMPARE(u->tombolSimpan()->label(), QStringLiteral("Menyimpan…"));
        QVERIFY(u->tombolSimpan()->sibuk());
        QVERIFY(!u->tombolBatal()->isEnabled());
        QVERIFY(!u->tombolTutup()->isEnabled());
        QVERIFY(!u->isianKeterangan()->isEnabled());
        QVERIFY(!u->isianKuitansi()->lineEdit()->isEnabled());
        QVERIFY(!u->isianTanggal()->isEnabled());
        QVERIFY(!u->dialog()->barrierDismissible());
        u->tombolTutup()->klik(); // nothing while saving
        QTest::keyClick(u->dialog(), Qt::Key_Escape);
        // Gives a wrongly accepted close the time to finish, so that the empty answer below means
        // something.
        uji::tenang();
        QVERIFY(!jawab->has_value());
        // A single entry also shows that the attempt with the blank note was not sent.
        QCOMPARE(op.simpan.size(), 1);
        QCOMPARE(op.simpan.at(0), (UbahanPembayaran{QStringLiteral("GR-2"), QStringLiteral("Pelunasan DP"),
                                                    QStringLiteral("0012/KWT-BPM/III/26"), QDate(2026, 3, 2)}));

        gerbang->buka();
        QTRY_VERIFY(!u->menyimpan());
        QCOMPARE(u->pesan(), std::optional<QString>(QStringLiteral("Nomor kuitansi sudah dipakai.")));
        QVERIFY(u->teksPesan().contains(QStringLiteral("Nomor kuitansi sudah dipakai.")));
        // Trimming applies to what is sent. After a refusal the field still holds the text as it
        // was typed.
        QCOMPARE(u->isianKeterangan()->toPlainText(), QStringLiteral(" Pelunasan DP \n"));
        QVERIFY(u->tombolBatal()->isEnabled());
        QVERIFY(u->tombolSimpan()->isEnabled());
        QVERIFY(!jawab->has_value());

        op.jawab = BookingResult{true, {}};
        // With no gate the second attempt answers at once, and this time the dialog closes.
        op.tahan = nullptr;
        u->tombolSimpan()->klik();
        QVERIFY(tungguJawab());
        QCOMPARE(**jawab, true);
        QCOMPARE(op.simpan.size(), 2);
    }

    // Another payment's stored giro number goes back unchanged; a failed format falls back to the
    // default pattern with five digits; an empty receipt number is sent empty.
    void simpanBawaan()
    {
        RingkasTransaksi r = contoh();
        r.tanggal = QDate(2026, 1, 20);
        // The format load throws, so the empty FormatKwt is not delivered and the dialog has to
        // use its fallback, which makes "7" into "00007".
        DialogUbahPembayaran *u = bukaUbah(
            siap(r), HasilBersama<FormatKwt>(segera(FormatKwt(), std::optional<QString>(QStringLiteral("x")))));
        QTRY_COMPARE(u->keadaan(), DialogUbahPembayaran::Keadaan::ubah);
        u->isianKuitansi()->lineEdit()->setText(QStringLiteral("7"));
        // setText() alone does not emit textEdited, so the signal is sent by hand to make this
        // count as the user's edit.
        emit u->isianKuitansi()->lineEdit()->textEdited(QStringLiteral("7"));
        u->tombolSimpan()->klik();
        QVERIFY(tungguJawab());
        QCOMPARE(op.simpan.size(), 1);
        // Without a project code the pattern is not known: the padded number alone.
        QCOMPARE(op.simpan.at(0).kuitansi, QStringLiteral("00007"));
        // The form has no giro field for this record, so the stored value, here empty, is what
        // goes out.
        QCOMPARE(op.simpan.at(0).giro, QString());
        QCOMPARE(op.simpan.at(0).keterangan, r.keterangan);

        jawab->reset();
        u = bukaUbah(siap(r));
        QTRY_COMPARE(u->keadaan(), DialogUbahPembayaran::Keadaan::ubah);
        u->isianKuitansi()->lineEdit()->selectAll();
        // A real key press empties the field, so the change arrives as an edit by the user.
        // QCOMPARE treats null and empty strings as equal here.
        QTest::keyClick(u->isianKuitansi()->lineEdit(), Qt::Key_Backspace);
        u->tombolSimpan()->klik();
        QVERIFY(tungguJawab());
        QCOMPARE(op.simpan.at(1).kuitansi, QString());
    }

    // The delete button follows the trimmed reason on every keystroke.
    void alasanHapus_data()
    {
        // The limit is three characters after trimming: "ab" has two, "   a" has four but one
        // after trimming, and "abc" just reaches it.
        QTest::addColumn<QString>("alasan");
        QTest::addColumn<bool>("aktif");
        QTest::newRow("dua huruf") << QStringLiteral("ab") << false;
        QTest::newRow("tiga blank satu huruf") << QStringLiteral("   a") << false;
        QTest::newRow("tiga huruf") << QStringLiteral("abc") << true;
    }
    void alasanHapus()
    {
        QFETCH(QString, alasan);
        QFETCH(bool, aktif);
        DialogHapusPembayaran *h = bukaHapus(siap());
        QTRY_COMPARE(h->keadaan(), DialogHapusPembayaran::Keadaan::konfirmasi);
        QVERIFY(h->teksPesan().contains(QStringLiteral(
            "Pembayaran ini akan dihapus dari Kavera dan terminnya kembali belum terbayar. Tindakan ini tidak bisa "
            "dibatalkan.")));
        QTRY_VERIFY(h->isianAlasan()->hasFocus());
        QVERIFY(!h->tombolHapus()->isEnabled());
        QTest::keyClicks(h->isianAlasan(), alasan);
        QCOMPARE(h->tombolHapus()->isEnabled(), aktif);
        // Called directly, past the disabled button: the dialog itself has to turn down a reason
        // that is too short, so for those rows nothing may be recorded.
        h->hapus();
        uji::tenang();
        QCOMPARE(op.hapus.size(), aktif ? 1 : 0);
    }

    // Deleting: the trimmed reason goes out, busy while it runs, a refusal stays open with its
    // message, a success answers true.
    void hapus()
    {
        DialogHapusPembayaran *h = bukaHapus(siap());
        QTRY_COMPARE(h->keadaan(), DialogHapusPembayaran::Keadaan::konfirmasi);
        QTest::keyClicks(h->isianAlasan(), QStringLiteral("  salah input nominal "));
        op.jawab = BookingResult{false, QStringLiteral("Pembayaran sudah diposting.")};
        op.tahan = gerbang.get();
        h->tombolHapus()->klik();
        QTRY_VERIFY(h->menghapus());
        QCOMPARE(h->tombolHapus()->label(), QStringLiteral("Menghapus…"));
        QVERIFY(!h->tombolHapus()->isEnabled());
        QVERIFY(!h->tombolBatal()->isEnabled());
        QVERIFY(!h->isianAlasan()->isEnabled());
        // Can be checked while the answer is held back, because hapusOp() records the reason
        // before it waits.
        QCOMPARE(op.hapus, QStringList{QStringLiteral("salah input nominal")});
        gerbang->buka();
        QTRY_VERIFY(!h->menghapus());
        QCOMPARE(h->pesan(), std::optional<QString>(QStringLiteral("Pembayaran sudah diposting.")));
        // The reason is still in its field after the refusal, so the same deletion can be tried
        // again without typing.
        QVERIFY(h->tombolHapus()->isEnabled());
        QVERIFY(!jawab->has_value());

        op.jawab = BookingResult{true, {}};
        op.tahan = nullptr;
        h->tombolHapus()->klik();
        QVERIFY(tungguJawab());
        QCOMPARE(**jawab, true);
    }

    // A write whose answer was lost closes the dialog as "may have changed", with its message for
    // the page: a retry could only be refused while the page still shows the old row.
    void takPastiMenutup_data()
    {
        QTest::addColumn<bool>("hapus");
        QTest::newRow("ubah") << false;
        QTest::newRow("hapus") << true;
    }
    void takPastiMenutup()
    {
        QFETCH(bool, hapus);
        BookingResult r{false, QStringLiteral("Server tidak menjawab; daftar dimuat ulang.")};
        // This flag makes the difference from the refusals in simpan() and hapus(): the result is
        // just as negative, but the dialog closes and answers true.
        r.takPasti = true;
        op.jawab = r;
        if (hapus) {
            DialogHapusPembayaran *h = bukaHapus(siap());
            QTRY_COMPARE(h->keadaan(), DialogHapusPembayaran::Keadaan::konfirmasi);
            QTest::keyClicks(h->isianAlasan(), QStringLiteral("salah input"));
            h->tombolHapus()->klik();
        } else {
            DialogUbahPembayaran *u = bukaUbah(siap());
            QTRY_COMPARE(u->keadaan(), DialogUbahPembayaran::Keadaan::ubah);
            u->tombolSimpan()->klik();
        }
        QVERIFY(tungguJawab());
        QCOMPARE(**jawab, true);
        QCOMPARE(*takPasti, r.pesan);
        // One call in total: the dialog does not repeat an uncertain write on its own.
        QCOMPARE(op.hapus.size() + op.simpan.size(), 1);
    }

    // A summary that arrives after the dialog was closed changes nothing.
    void tutupSebelumMuat()
    {
        // The load stays behind the closed gate, so the dialog is cancelled while it is still
        // loading.
        DialogUbahPembayaran *u = bukaUbah(HasilBersama<RingkasTransaksi>(nanti(gerbang.get(), contoh(), {})));
        QPointer<DialogUbahPembayaran> p(u);
        u->tombolBatal()->klik();
        QVERIFY(tungguJawab());
        QCOMPARE(**jawab, false);
        // The dialog has to be really deleted before the gate opens. Otherwise the late summary
        // would meet a living dialog and the case would prove nothing.
        QTRY_VERIFY(!p);
        gerbang->buka();
        uji::tenang();
        QVERIFY(op.simpan.isEmpty());
    }

    // Pictures for review (LOTWISE_GAMBAR names the folder): both dialogs, wide and narrow,
    // light and dark.
    void gambar()
    {
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        // Two themes and two widths with three pictures each give twelve files, named like
        // "ubah_pembayaran_420_gelap.png".
        for (bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            for (int lebar : {1000, 420}) {
                const QString akhir = QString::number(lebar) + (gelap ? u"_gelap.png"_qs : u"_terang.png"_qs);
                jendela->resize(lebar, 800);
                RingkasTransaksi r = contoh();
                r.metode = QStringLiteral("GIRO");
                r.giro = QStringLiteral("GR-0045871");
                r.rincian.append({QStringLiteral("Angsuran · termin 2"), 1500000});
                DialogUbahPembayaran *u = bukaUbah(siap(r));
                QTRY_COMPARE(u->keadaan(), DialogUbahPembayaran::Keadaan::ubah);
                // An empty note makes the save fail its own check, so the picture shows the form
                // with its error and nothing is sent.
                u->isianKeterangan()->setPlainText(QString());
                u->tombolSimpan()->klik();
                QTRY_VERIFY(u->pesan());
                // A picture taken during an animation would differ from run to run.
                QVERIFY(uji::tungguGerakDiam(jendela.get()));
                QVERIFY(jendela->grab().save(keluar + u"/ubah_pembayaran_"_qs + akhir));
                u->tombolBatal()->klik();
                QVERIFY(tungguJawab());
                jawab->reset();
                // This refuses the edit alone. The same record still opens the delete dialog at
                // its confirmation further down.
                r.alasanUbah =
                    QStringLiteral("Pembayaran ini memuat PPN/denda/PPh/biaya lain — ubah lewat web Kavera.");
                u = bukaUbah(siap(r));
                QTRY_COMPARE(u->keadaan(), DialogUbahPembayaran::Keadaan::ditolak);
                QVERIFY(uji::tungguGerakDiam(jendela.get()));
                QVERIFY(jendela->grab().save(keluar + u"/ubah_pembayaran_tolak_"_qs + akhir));
                u->tombolBatal()->klik();
                QVERIFY(tungguJawab());
                jawab->reset();
                DialogHapusPembayaran *h = bukaHapus(siap(r));
                QTRY_COMPARE(h->keadaan(), DialogHapusPembayaran::Keadaan::konfirmasi);
                QTest::keyClicks(h->isianAlasan(), QStringLiteral("transaksi dobel"));
                QVERIFY(uji::tungguGerakDiam(jendela.get()));
                QVERIFY(jendela->grab().save(keluar + u"/hapus_pembayaran_"_qs + akhir));
                h->tombolBatal()->klik();
                QVERIFY(tungguJawab());
                jawab->reset();
            }
        }
        uji::terapkanTema();
    }
};

// Both classes with Q_OBJECT are defined in a source file, so their generated code has to be
// included after them.
QTEST_MAIN(UbahPembayaranTest)
#include "ubah_pembayaran_test.moc"
