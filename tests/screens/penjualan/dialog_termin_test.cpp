/*
 * Drives the instalment edit dialog through its own widgets and checks what it shows and what it
 * hands back when it closes. A helper builds the row to edit, and a small recorder supplies the
 * close callback, so a test can see both the result and how often it was reported. Most tests
 * construct the dialog directly; the later ones open it inside a host window with bukaDialogTermin
 * and let a timer act as the user while the test waits for the result. The last test checks no
 * values but saves pictures of the dialog per theme and width.
 */
#include "screens/penjualan/dialog_termin.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "screens/penjualan/form_view.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

using namespace lotwise;
using namespace lotwise::penjualan;

namespace {

// Builds the row that a dialog is opened on. The date is fixed at 10 March 2025, which bentukAwal
// expects back as the due date, so changing it here breaks that test. Leaving ppn out gives 0, the
// case where the amount is labelled plain "Nominal".
TerminRow baris(int nomor, const QString &label, const QString &kode, qint64 nominal, qint64 ppn = 0)
{
    TerminRow r;
    r.nomor = nomor;
    r.label = label;
    r.kode = kode;
    r.tanggal = QDate(2025, 3, 10);
    r.nominal = nominal;
    r.ppn = ppn;
    return r;
}

// A dialog content that records how it was closed.
struct Rekam {
    // Counts every close, cancelled ones included; hasil alone tells them apart, because a cancel
    // leaves it empty.
    int kali = 0;
    std::optional<HasilTermin> hasil;
    // The returned callback holds a pointer to this Rekam, not a copy, so the record has to stay
    // in place and alive for as long as the dialog may call it.
    DialogTermin::Tutup tutup()
    {
        return [this](std::optional<HasilTermin> h) {
            ++kali;
            hasil = std::move(h);
        };
    }
};

// Flattens each name and code pair into one string such as "Uang Muka/83", so a single list
// comparison catches a wrong name, a wrong code or a changed order.
QStringList kode(const QList<JenisBayar> &daftar)
{
    QStringList s;
    for (const JenisBayar &j : daftar)
        s << j.first + QLatin1Char('/') + j.second;
    return s;
}

} // namespace

// Qt Test runs the private slots in order and calls a slot once per row of its matching _data
// function. Each run builds its own dialog, so edits made in one row don't reach the next.
class DialogTerminTest : public QObject {
    Q_OBJECT

private slots:
    // durasiMs() returns a reference, so this assignment sets the dialog animation time to zero
    // for the whole run. The tests look at the outcome straight after a click, without waiting for
    // a transition.
    void initTestCase() { DialogMotion::durasiMs() = 0; }

    void bentukAwal_data()
    {
        QTest::addColumn<int>("nomor");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("kodeJenis");
        QTest::addColumn<QString>("judul");
        QTest::addColumn<int>("jumlahPilihan");
        const QString bf = QStringLiteral("Booking Fee");
        // Row number 0 gets a title of its own, while other numbers appear in the title, as in
        // "Ubah Termin 3".
        QTest::newRow("booking fee") << 0 << bf << QStringLiteral("71") << QStringLiteral("Ubah Booking Fee") << 5;
        QTest::newRow("uang muka") << 3 << QStringLiteral("Uang Muka") << QStringLiteral("83")
                                   << QStringLiteral("Ubah Termin 3") << 5;
        // A kind outside the fixed list stays selectable as a sixth choice.
        QTest::newRow("jenis lain") << 1 << QStringLiteral("Cicilan Bank") << QStringLiteral("95")
                                    << QStringLiteral("Ubah Termin 1") << 6;
    }
    void bentukAwal()
    {
        QFETCH(int, nomor);
        QFETCH(QString, label);
        QFETCH(QString, kodeJenis);
        QFETCH(QString, judul);
        QFETCH(int, jumlahPilihan);
        Rekam r;
        DialogTermin d(baris(nomor, label, kodeJenis, 5000000), QDate(2025, 1, 2), true, r.tutup());
        QCOMPARE(d.judul(), judul);
        QCOMPARE(d.pilihan().size(), jumlahPilihan);
        // Only the first five choices are compared, so the same expected list holds for the row
        // that adds a sixth.
        QCOMPARE(kode(d.pilihan().mid(0, 5)),
                 (QStringList{"Booking Fee/71", "Uang Muka/83", "SBUM/112", "Plafon Kredit/80", "Angsuran/69"}));
        // With six choices the extra one must come last and carry the row's own name and code;
        // with five, the list ends in Angsuran.
        QCOMPARE(d.pilihan().last(),
                 (jumlahPilihan == 6 ? JenisBayar(label, kodeJenis) : JenisBayar("Angsuran", "69")));
        QCOMPARE(d.jenis(), JenisBayar(label, kodeJenis));
        QCOMPARE(d.fieldJenis()->nilai(), std::optional<QString>(label));
        QCOMPARE(d.kolomNominal()->text(), QStringLiteral("5.000.000"));
        QCOMPARE(d.tempo(), QDate(2025, 3, 10));
        // the picker offers nothing before the first date it was given
        QCOMPARE(d.fieldTempo()->awal(), QDate(2025, 1, 2));
        // Building the dialog and reading from it must not trigger the close callback.
        QCOMPARE(r.kali, 0);
    }

    void labelDanHapus_data()
    {
        QTest::addColumn<qint64>("ppn");
        QTest::addColumn<bool>("bolehHapus");
        QTest::addColumn<QString>("label");
        QTest::newRow("tanpa ppn, satu baris") << qint64(0) << false << QStringLiteral("Nominal");
        // A ppn of 1 is enough to switch the label: the choice depends on there being tax, not on
        // its size.
        QTest::newRow("dengan ppn") << qint64(1) << true << QStringLiteral("Jumlah (termasuk PPN)");
    }
    void labelDanHapus()
    {
        QFETCH(qint64, ppn);
        QFETCH(bool, bolehHapus);
        QFETCH(QString, label);
        Rekam r;
        DialogTermin d(baris(1, "Uang Muka", "83", 1000, ppn), QDate(2025, 1, 1), bolehHapus, r.tutup());
        QCOMPARE(d.labelNominal(), label);
        // When deleting isn't allowed the button doesn't exist at all and the getter returns null,
        // so callers must check before using it.
        QCOMPARE(d.tombolHapus() != nullptr, bolehHapus);
        QVERIFY(d.tombolBatal());
        QVERIFY(d.tombolSimpan());
    }

    void hasil_data()
    {
        QTest::addColumn<QString>("ketik");  // typed after clearing; "-" keeps the text
        QTest::addColumn<QString>("tombol"); // simpan, enter, hapus, batal
        QTest::addColumn<bool>("adaHasil");
        QTest::addColumn<bool>("hapus");
        QTest::addColumn<qint64>("jumlah");
        QTest::newRow("simpan tanpa ubah")
            << QStringLiteral("-") << QStringLiteral("simpan") << true << false << qint64(2500000);
        QTest::newRow("ketik lalu enter")
            << QStringLiteral("1250000") << QStringLiteral("enter") << true << false << qint64(1250000);
        QTest::newRow("kosong disimpan") << QString() << QStringLiteral("simpan") << true << false << qint64(0);
        // Deleting still reports the edited amount: 99 comes back together with the hapus flag.
        QTest::newRow("hapus") << QStringLiteral("99") << QStringLiteral("hapus") << true << true << qint64(99);
        QTest::newRow("batal setelah ubah")
            << QStringLiteral("7") << QStringLiteral("batal") << false << false << qint64(0);
    }
    void hasil()
    {
        QFETCH(QString, ketik);
        QFETCH(QString, tombol);
        QFETCH(bool, adaHasil);
        QFETCH(bool, hapus);
        QFETCH(qint64, jumlah);
        Rekam r;
        // Deleting is allowed here because the "hapus" row clicks that button, which would
        // otherwise be null.
        DialogTermin d(baris(2, "Uang Muka", "83", 2500000), QDate(2025, 1, 1), true, r.tutup());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QLineEdit *e = d.kolomNominal();
        if (ketik != QLatin1String("-")) {
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClicks(e, ketik);
        }
        // The kind and date are changed in every row before any button is pressed, so saving,
        // Enter and deleting must all report the new values, and cancelling must drop them. The
        // kind is picked by its code: "69" comes back as Angsuran.
        d.pilihJenis(QStringLiteral("69"));
        d.setTempo(QDate(2025, 6, 30));
        if (tombol == QLatin1String("simpan"))
            QTest::mouseClick(d.tombolSimpan(), Qt::LeftButton);
        else if (tombol == QLatin1String("enter"))
            QTest::keyClick(e, Qt::Key_Return);
        else if (tombol == QLatin1String("hapus"))
            QTest::mouseClick(d.tombolHapus(), Qt::LeftButton);
        else
            QTest::mouseClick(d.tombolBatal(), Qt::LeftButton);
        // Cancelling also calls the callback exactly once, just without a result.
        QCOMPARE(r.kali, 1);
        QCOMPARE(r.hasil.has_value(), adaHasil);
        if (!adaHasil)
            return;
        QCOMPARE(r.hasil->hapus, hapus);
        QCOMPARE(r.hasil->jumlah, jumlah);
        QCOMPARE(r.hasil->jenis, JenisBayar("Angsuran", "69"));
        QCOMPARE(r.hasil->tempo, QDate(2025, 6, 30));
        // a second press does not report again
        QTest::mouseClick(d.tombolSimpan(), Qt::LeftButton);
        QCOMPARE(r.kali, 1);
    }

    void ketikDikelompokkan()
    {
        Rekam r;
        DialogTermin d(baris(1, "Uang Muka", "83", 0), QDate(2025, 1, 1), true, r.tutup());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.kolomNominal()->text(), QStringLiteral("0"));
        // Selecting everything first makes the typed text replace the initial "0" instead of being
        // added to it.
        d.kolomNominal()->selectAll();
        // The letter is dropped and the digits are regrouped while typing: "12a3456" leaves
        // 123456, shown as "123.456", while jumlah() returns the plain number.
        QTest::keyClicks(d.kolomNominal(), QStringLiteral("12a3456"));
        QCOMPARE(d.kolomNominal()->text(), QStringLiteral("123.456"));
        QCOMPARE(d.jumlah(), qint64(123456));
    }

    void menuJenis()
    {
        QWidget jendela;
        jendela.resize(800, 700);
        Rekam r;
        // The dialog is a child of jendela, which deletes it; the menu is later looked up through
        // that same window.
        auto *d = new DialogTermin(baris(1, "Uang Muka", "83", 1000), QDate(2025, 1, 1), true, r.tutup(), &jendela);
        d->move(20, 20);
        d->resize(d->sizeHint());
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        QTest::mouseClick(d->fieldJenis(), Qt::LeftButton);
        MenuPil *menu = MenuPil::terbuka(&jendela);
        QVERIFY(menu);
        // The menu identifies its entries by code, whereas the field reports the name, so picking
        // "112" must show up as "SBUM".
        QCOMPARE(menu->nilai(), (QStringList{"71", "83", "112", "80", "69"}));
        QVERIFY(menu->pilih(QStringLiteral("112")));
        QCOMPARE(d->jenis(), JenisBayar("SBUM", "112"));
        QCOMPARE(d->fieldJenis()->nilai(), std::optional<QString>("SBUM"));
    }

    void lewatTampilDialog_data()
    {
        QTest::addColumn<QString>("cara");
        QTest::addColumn<bool>("adaHasil");
        QTest::newRow("simpan") << QStringLiteral("simpan") << true;
        QTest::newRow("batal") << QStringLiteral("batal") << false;
        QTest::newRow("escape") << QStringLiteral("escape") << false;
    }
    void lewatTampilDialog()
    {
        QFETCH(QString, cara);
        QFETCH(bool, adaHasil);
        QWidget jendela;
        jendela.resize(900, 700);
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        // The timer has to be set before the dialog is opened, since the wait below doesn't return
        // until the dialog has closed. The lambda then runs inside that wait and finds the dialog
        // among the window's children.
        QTimer::singleShot(30, &jendela, [&] {
            auto *d = jendela.findChild<DialogTermin *>();
            QVERIFY(d);
            // the amount has the focus when the dialog opens
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->kolomNominal()));
            // Typed without selecting first, so the digit lands behind the existing amount: 1000
            // followed by 5 becomes 10005, the value checked after saving.
            QTest::keyClicks(d->kolomNominal(), QStringLiteral("5"));
            if (cara == QLatin1String("simpan"))
                QTest::mouseClick(d->tombolSimpan(), Qt::LeftButton);
            else if (cara == QLatin1String("batal"))
                QTest::mouseClick(d->tombolBatal(), Qt::LeftButton);
            else
                QTest::keyClick(d->kolomNominal(), Qt::Key_Escape);
        });
        const std::optional<HasilTermin> h =
            uji::tunggu(bukaDialogTermin(&jendela, baris(1, "Uang Muka", "83", 1000), QDate(2025, 1, 1), false));
        QCOMPARE(h.has_value(), adaHasil);
        if (h) {
            QCOMPARE(h->jumlah, qint64(10005));
            QVERIFY(!h->hapus);
        }
    }

    void gambar()
    {
        const QString folder = uji::folderGambar();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        // Two themes times two widths give four pictures, with names such as
        // dialog_termin_600_gelap.png.
        for (bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            for (int lebar : {1280, 600}) {
                QWidget jendela;
                jendela.setAutoFillBackground(true);
                jendela.resize(lebar, 720);
                jendela.show();
                QVERIFY(QTest::qWaitForWindowExposed(&jendela));
                const QString nama = folder + QStringLiteral("/dialog_termin_") + QString::number(lebar) +
                                     (gelap ? QStringLiteral("_gelap.png") : QStringLiteral("_terang.png"));
                // Capturing nama and jendela by reference works because the wait below keeps this
                // loop pass alive until the lambda has run. Closing with batal() after the grab is
                // what ends that wait.
                QTimer::singleShot(60, &jendela, [&] {
                    QVERIFY(jendela.grab().save(nama));
                    if (auto *d = jendela.findChild<DialogTermin *>())
                        d->batal();
                });
                // The nonzero ppn makes the pictures show the longer "Jumlah (termasuk PPN)"
                // label, and the final true adds the delete button.
                uji::tunggu(
                    bukaDialogTermin(&jendela, baris(2, "Uang Muka", "83", 8333333, 825826), QDate(2025, 1, 1), true));
            }
        }
    }
};

// Creates the application object that widgets need and runs the slots. The moc output is included
// below because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(DialogTerminTest)
#include "dialog_termin_test.moc"
