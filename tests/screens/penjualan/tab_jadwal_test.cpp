/*
 * Tests the schedule step of the sale form, from the steppers and dates that build the terms to
 * the table, totals, dialogs and deposit items shown for them. Each test fills a PenjualanInput,
 * opens a TabJadwal over it through Langkah, acts on the widgets, and then compares both the sale
 * data and what the widgets show. An edit goes from a widget into the sale, then calls berubah,
 * which counts it and refreshes the view. Code that sets the sale directly bypasses this path, so
 * it must come before the view is built or be followed by a refresh.
 */
#include "gerak_uji.h"
#include "screens/penjualan/tab_jadwal.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include "kavera_uji.h"
#include "screens/penjualan/dialog_termin.h"
#include "screens/penjualan/jadwal_tabel.h"
#include "services/kavera_api.h"
#include "services/local_store.h"
#include "services/master_data.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

using namespace lotwise;
using namespace lotwise::penjualan;
using lotwise::uji::sesiKasir;

namespace {

const QByteArray kJalurTitipan = "/api/Ctrl_11000_master/labeltitipan";
// Two kinds with the ids 1 and 2. The deposit tests rely on that count and order when they read
// the menu and pick a kind by id.
const QByteArray kTitipan = "{\"status\":true,\"labeltitipan\":[{\"link_id\":\"1\",\"link_nama\":\"Biaya ROW\","
                            "\"link_acuan\":\"0\"},{\"link_id\":\"2\",\"link_nama\":\"Administrasi\","
                            "\"link_acuan\":\"0\"}]}";

// A sale of 300.000.000 with a down payment of 30.000.000 that holds a booking fee of
// 5.000.000, three down-payment terms from 10 January and twelve instalments.
void isiContoh(PenjualanInput &p)
{
    // The numbers give 16 rows: one booking fee, three down-payment terms and twelve instalments.
    // The terms share 30.000.000 - 5.000.000 = 25.000.000, and the instalments share 270.000.000,
    // so 22.500.000 each. Many expected values below rest on these figures, so a change here moves
    // them all.
    p.caraBayar = CaraBayar{QStringLiteral("6"), QStringLiteral("Tunai bertahap"), {}, {}};
    p.hargaStandar.setTeks(QStringLiteral("300.000.000"));
    p.uangMuka.setTeks(QStringLiteral("30.000.000"));
    p.bookingFee.setTeks(QStringLiteral("5.000.000"));
    p.bookingFeeTermasuk = true;
    p.terminUm = 3;
    p.terminAngsuran = 12;
    p.jatuhTempo = QDate(2025, 1, 10);
}

// One step view over a sale of its own; every refresh of the form is counted and shows the
// sale again, as the screen does.
struct Langkah {
    // The view is built from a context that points to this sale. It is the first member and tab
    // the last, so the view is destroyed before the data it refers to.
    PenjualanInput p{QDate(2025, 1, 2)};
    MasterData *master = nullptr;
    bool tampilMasalah = false;
    int berubah = 0;
    std::unique_ptr<TabJadwal> tab;

    // Each call makes a new context from the current members, so master and tampilMasalah must be
    // set before buat or tampil, or be followed by a refresh with a new ctx().
    FormCtx ctx()
    {
        FormCtx c;
        c.item = &p;
        c.master = master;
        c.tampilMasalah = tampilMasalah;
        // The lambda holds this, so a Langkah has to stay at one address while its view lives. tab
        // is still null while the TabJadwal constructor runs, hence the check. A refresh must not
        // call berubah itself, or the two would call each other without end.
        c.berubah = [this] {
            ++berubah;
            if (tab)
                tab->segarkan(ctx());
        };
        return c;
    }
    // Builds the view without showing it. That is enough for reading values and calling methods;
    // isVisibleTo also works here, since it asks whether a child would be seen if its ancestor
    // were shown.
    TabJadwal &buat(int lebar = 1280)
    {
        tab = std::make_unique<TabJadwal>(ctx());
        tab->resize(lebar, 1600);
        return *tab;
    }
    // For tests that click, type or need focus. A window that is not exposed in time only logs a
    // warning, and the test goes on.
    TabJadwal &tampil(int lebar = 1280)
    {
        buat(lebar);
        tab->show();
        if (!QTest::qWaitForWindowExposed(tab.get()))
            qWarning("window not exposed");
        return *tab;
    }
    TabelJadwal &tabel() { return *tab->tabel(); }
    // The index counts from 0 over all rows, so in the sample sale row 0 is the booking fee and
    // row 1 the first down-payment term. An index past the end gives a null pointer.
    BarisJadwal *baris(int i) { return tabel().barisWidget().value(i); }
    PanelTitipan &titipan() { return *tab->panelTitipan(); }
};

QStringList labelUbin(const TabJadwal &t)
{
    QStringList s;
    for (UbinTotal *u : t.ubin())
        s << u->label();
    return s;
}

// One cell text from every row, top to bottom. In the wide table sel 1 is the due date, 2 the
// percentage, 3 the amount before PPN, 4 the PPN and 5 the sum. A cell that does not exist reads
// as an empty string.
QStringList kolom(TabelJadwal &t, int sel)
{
    QStringList s;
    for (BarisJadwal *b : t.barisWidget())
        s << b->teksSel().value(sel);
    return s;
}

// Gives "number:code" per row, so one comparison covers numbering, kind and order. "1:83" is the
// first numbered term and a down payment. The codes met in the tests are 71 for a booking fee, 83
// for a down payment, 112 for SBUM, 80 for KPR and 69 for an instalment.
QStringList jenisBaris(TabelJadwal &t)
{
    QStringList s;
    for (BarisJadwal *b : t.barisWidget())
        s << QString::number(b->baris().nomor) + QLatin1Char(':') + b->baris().kode;
    return s;
}

const QString kOtomatis = QStringLiteral(
    "Jadwal dibuat otomatis, tiap termin berjarak satu bulan. Klik jenis atau nominal di tabel untuk mengubahnya.");
const QString kManual =
    QStringLiteral("Jadwal sudah diubah per termin — mengubah pengaturan di bawah membuat ulang jadwal otomatis");

} // namespace

// Qt Test runs init and cleanup around every data row, not just around every test function, so
// each row gets its own kavera and no canned reply carries over to the next.
class TabJadwalTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;

private slots:
    // durasiMs returns a reference, and setting it to zero here holds for the whole run. The
    // dialog tests act 30 ms after the opening click and count on the dialog being ready by then.
    void initTestCase() { DialogMotion::durasiMs() = 0; }
    void init() { kavera = std::make_unique<uji::KaveraUji>(); }
    void cleanup()
    {
        // The empty coroutine goes through _serial and is waited for while kavera still exists;
        // kavera is released last.
        uji::tunggu(_serial(std::function<QCoro::Task<void>()>([]() -> QCoro::Task<void> { co_return; })));
        hapusPenanganSesiBerakhir(this);
        kavera.reset();
    }

    // A total tile counts to the exact amount, also beyond 2^53 where a double skips whole
    // numbers; while the price list loads the tiles show no figure, and the amounts once it is in.
    // Every caption of the wide schedule table fits its column, from the narrowest wide table
    // (at 1080 x 640 beside the cart) to a wide window.
    void kepalaUtuh_data()
    {
        QTest::addColumn<int>("lebar");
        for (int l : {580, 760, 1200})
            QTest::addRow("%d", l) << l;
    }
    void kepalaUtuh()
    {
        QFETCH(int, lebar);
        // One rectangle per column, measured without building a table. The caption list below must
        // keep the order of these columns, because the two are matched by index.
        const QList<QRectF> sel = penjualan::kolomJadwal(lebar, 0, 36);
        const QFontMetricsF fm(penjualan::hurufKepalaJadwal());
        const QStringList judul{"TERMIN", "JENIS", "JATUH TEMPO", "PERSEN", "NOMINAL", "PPN", "JUMLAH"};
        QCOMPARE(sel.size(), judul.size());
        // A caption needs 4 pixels to spare: one that is 70 wide asks for a column of at least 74.
        // The message prints both widths, so a failure shows how much is missing.
        for (int i = 0; i < judul.size(); ++i)
            QVERIFY2(fm.horizontalAdvance(judul[i]) <= sel[i].width() - 4,
                     qPrintable(QStringLiteral("%1: %2 > %3")
                                    .arg(judul[i])
                                    .arg(fm.horizontalAdvance(judul[i]))
                                    .arg(sel[i].width() - 4)));
        // The last column ends 14 pixels before the right edge, so at 566 for a table of 580. The
        // tolerance of half a pixel allows for fractions in the column widths.
        QVERIFY(qAbs(sel.last().right() - (lebar - 14)) < 0.5);
    }

    void ubinTotalTepat()
    {
        UbinTotal ubin(QStringLiteral("sell"), QStringLiteral("Total Harga Jual"), 0, true);
        ubin.resize(300, 92);
        ubin.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ubin));
        // The first whole number a double cannot hold: it would round to 9.007.199.254.740.992,
        // and the tile would show an amount that is one too low.
        const qint64 besar = 9'007'199'254'740'993; // 2^53 + 1
        ubin.setNilai(besar);
        // The shown text runs up to the value over some time, so it is polled for up to five
        // seconds instead of compared at once. The second value is only two lower, which covers a
        // very small step downwards.
        QTRY_COMPARE_WITH_TIMEOUT(ubin.teksTampil(), rupiah(besar), 5000);
        ubin.setNilai(besar - 2);
        QTRY_COMPARE_WITH_TIMEOUT(ubin.teksTampil(), rupiah(besar - 2), 5000);

        Langkah l;
        l.p.hargaStandar.setTeks(QStringLiteral("450.000.000"));
        // Set before the view is built, so the first paint already has no figure to show.
        l.p.memuatHarga = true;
        l.tampil();
        for (const UbinTotal *u : l.tab->ubin())
            QCOMPARE(u->teksTampil(), QStringLiteral("Rp …"));
        l.p.memuatHarga = false;
        l.tab->segarkan(l.ctx());
        // Compared without waiting: once the price is in, the tile must show the full amount
        // directly and not count up to it.
        QCOMPARE(l.tab->ubin().last()->teksTampil(), QStringLiteral("Rp 450.000.000"));
    }

    void jadwalOtomatis()
    {
        Langkah l;
        isiContoh(l.p);
        TabJadwal &t = l.buat();
        // Without deposit items there are three tiles, and the grand total comes last. Adding
        // deposits puts a fourth tile before it.
        QCOMPARE(labelUbin(t), (QStringList{"Total Uang Muka", "Total Angsuran", "Total Harga Jual"}));
        QCOMPARE(t.ubin().value(0)->nilai(), qint64(30000000));
        QCOMPARE(t.ubin().value(1)->nilai(), qint64(270000000));
        QCOMPARE(t.ubin().value(2)->nilai(), qint64(300000000));
        QVERIFY(t.ubin().value(2)->tegas());
        QCOMPARE(t.subjudulPengaturan(), kOtomatis);
        QCOMPARE(l.tabel().subjudul(), QStringLiteral("16 termin"));
        // The booking fee has number 0, so the numbered terms start at the first down payment. The
        // numbering runs on from the down payments into the instalments, which makes the first
        // instalment number 4.
        QCOMPARE(jenisBaris(l.tabel()).mid(0, 5), (QStringList{"0:71", "1:83", "2:83", "3:83", "4:69"}));
        // The booking fee falls on the sale date, 2 January. The due date of 10 January starts
        // with the first down payment, and the instalments follow the last down payment without a
        // gap.
        QCOMPARE(kolom(l.tabel(), 1).mid(0, 5),
                 (QStringList{"02/01/2025", "10/01/2025", "10/02/2025", "10/03/2025", "10/04/2025"}));
        // 25.000.000 / 3 leaves a remainder. Two terms get 8.333.333, and the last gets 8.333.334,
        // so that the rows add up to exactly the down payment.
        QCOMPARE(kolom(l.tabel(), 5).mid(0, 5),
                 (QStringList{"5.000.000", "8.333.333", "8.333.333", "8.333.334", "22.500.000"}));
        QCOMPARE(l.tabel().teksTotal(), (QStringList{"100.00%", "300.000.000", "0", "Rp 300.000.000"}));
        QVERIFY(!l.tabel().ringkas()->isVisibleTo(&t));
        // Building the view alone must not report a change.
        QCOMPARE(l.berubah, 0);
    }

    void akhirBulan()
    {
        // From the 31st the next dates fall on the end of February and keep that day after it.
        Langkah l;
        isiContoh(l.p);
        l.p.jatuhTempo = QDate(2024, 1, 31);
        l.buat();
        // Each date is reckoned from the one before it, not from the first. Counting from 31
        // January each time would give 31 March. The fourth date is the first instalment, so the
        // rule also holds across the change of kind.
        QCOMPARE(kolom(l.tabel(), 1).mid(1, 4), (QStringList{"31/01/2024", "29/02/2024", "29/03/2024", "29/04/2024"}));
    }

    void pengaturan_data()
    {
        // The two bool columns say whether each stepper can be used, and jenis lists the row kinds
        // in the order in which they first appear.
        QTest::addColumn<QString>("kasus");
        QTest::addColumn<bool>("umAktif");
        QTest::addColumn<bool>("angsuranAktif");
        QTest::addColumn<QString>("labelAngsuran");
        QTest::addColumn<int>("nilaiAngsuran");
        QTest::addColumn<QString>("labelUbin");
        QTest::addColumn<QStringList>("jenis");
        QTest::newRow("biasa") << "biasa" << true << true << "Termin Angsuran" << 12 << "Total Angsuran"
                               << QStringList{"71", "83", "69"};
        // Under KPR the 270.000.000 that is left is one single term of kind 80, so the stepper
        // shows 1 although the sale still holds 12 instalments.
        QTest::newRow("kpr") << "kpr" << true << false << "Termin KPR" << 1 << "Total Plafon KPR"
                             << QStringList{"71", "83", "80"};
        // The booking fee of 30.000.000 covers the whole down payment. Nothing is left to split,
        // so there are no rows of kind 83 and the down-payment stepper is off.
        QTest::newRow("booking fee = uang muka")
            << "bf" << false << true << "Termin Angsuran" << 12 << "Total Angsuran" << QStringList{"71", "69"};
        // The down payment equals the price, so no instalment rows appear. The stepper is off but
        // keeps showing 12, the number held in the sale.
        QTest::newRow("lunas di uang muka")
            << "lunas" << true << false << "Termin Angsuran" << 12 << "Total Angsuran" << QStringList{"71", "83"};
        QTest::newRow("terkunci") << "kunci" << false << false << "Termin Angsuran" << 12 << "Total Angsuran"
                                  << QStringList{"71", "83", "69"};
    }
    void pengaturan()
    {
        QFETCH(QString, kasus);
        QFETCH(bool, umAktif);
        QFETCH(bool, angsuranAktif);
        QFETCH(QString, labelAngsuran);
        QFETCH(int, nilaiAngsuran);
        QFETCH(QString, labelUbin);
        QFETCH(QStringList, jenis);
        Langkah l;
        isiContoh(l.p);
        if (kasus == "kpr")
            l.p.caraBayar->id = QStringLiteral("42");
        if (kasus == "bf")
            l.p.bookingFee.setTeks(QStringLiteral("30.000.000"));
        if (kasus == "lunas")
            l.p.uangMuka.setTeks(QStringLiteral("300.000.000"));
        TabJadwal &t = l.buat();
        // The other cases change the sale before the view is built. This one locks a view that
        // already exists, which takes effect only through the refresh.
        if (kasus == "kunci") {
            l.p.status = KirimStatus::sending;
            t.segarkan(l.ctx());
        }
        QCOMPARE(t.stepperUm()->aktif(), umAktif);
        QCOMPARE(t.stepperAngsuran()->aktif(), angsuranAktif);
        QCOMPARE(t.stepperAngsuran()->nilai(), nilaiAngsuran);
        QCOMPARE(t.ubin().value(1)->label(), labelUbin);
        QCOMPARE(t.fieldJatuhTempo()->isEnabled(), kasus != "kunci");
        // The date field starts from the sale date, 2 January, not from the chosen due date of 10
        // January.
        QCOMPARE(t.fieldJatuhTempo()->awal(), QDate(2025, 1, 2));
        QStringList kinds;
        for (BarisJadwal *b : l.tabel().barisWidget())
            if (!kinds.contains(b->baris().kode))
                kinds << b->baris().kode;
        QCOMPARE(kinds, jenis);
        QCOMPARE(t.stepperAngsuran()->findChild<TeksTema *>(QStringLiteral("label"))->teks(), labelAngsuran);
        const bool bisaUbah = kasus != "kunci";
        // Row 1 exists in all the cases and is the first row after the booking fee. When locked it
        // has neither a kind menu nor any clickable area.
        QCOMPARE(l.baris(1)->selJenis()->bisaUbah(), bisaUbah);
        QCOMPARE(l.baris(1)->areaKlik().isEmpty(), !bisaUbah);
        QCOMPARE(l.titipan().tombolTambah()->isEnabled(), bisaUbah);
    }

    void stepperBatas()
    {
        Langkah l;
        isiContoh(l.p);
        // 120 is the top of the down-payment stepper and 1 the bottom of the instalment stepper. A
        // step past the limit must leave the sale alone and must not report a change either.
        l.p.terminUm = 120;
        l.p.terminAngsuran = 1;
        TabJadwal &t = l.buat();
        QVERIFY(!t.stepperUm()->bolehTambah());
        QVERIFY(t.stepperUm()->bolehKurang());
        QVERIFY(!t.stepperAngsuran()->bolehKurang());
        t.stepperAngsuran()->kurang();
        QCOMPARE(l.p.terminAngsuran, 1);
        QCOMPARE(l.berubah, 0);
    }

    void pengaturanMembuangManual_data()
    {
        QTest::addColumn<QString>("stepper");
        QTest::newRow("termin angsuran") << "angsuran";
        QTest::newRow("termin uang muka") << "um";
    }
    void pengaturanMembuangManual()
    {
        QFETCH(QString, stepper);
        Langkah l;
        isiContoh(l.p);
        TabJadwal &t = l.buat();
        // Changing one row of an automatic schedule turns all of its rows into manual ones. The
        // context passed in carries berubah, so the table is already refreshed when the next lines
        // read it.
        ubahTermin(l.ctx(), 1, {"Uang Muka", "83"}, 9000000);
        QVERIFY(l.p.manualAktif);
        QCOMPARE(t.subjudulPengaturan(), kManual);
        QCOMPARE(l.tabel().subjudul(), QStringLiteral("16 termin · diubah manual"));
        QVERIFY(l.tabel().ringkas()->isVisibleTo(&t));
        // Either stepper rebuilds the schedule from the settings and drops all manual rows, the
        // 9.000.000 included. Both ways end at 17 rows: 1 + 3 + 13 or 1 + 4 + 12.
        if (stepper == "angsuran")
            t.stepperAngsuran()->tambah();
        else
            t.stepperUm()->tambah();
        QVERIFY(!l.p.manualAktif);
        QVERIFY(l.p.manual.isEmpty());
        QCOMPARE(l.p.terminAngsuran, stepper == "angsuran" ? 13 : 12);
        QCOMPARE(l.p.terminUm, stepper == "um" ? 4 : 3);
        QCOMPARE(t.subjudulPengaturan(), kOtomatis);
        QCOMPARE(l.tabel().subjudul(), QStringLiteral("17 termin"));
        QCOMPARE(l.tabel().barisWidget().size(), 17);
        // With four terms the amount is 25.000.000 / 4 = 6.250.000. With three it is back at
        // 8.333.333, which proves that the manual 9.000.000 is gone.
        QCOMPARE(kolom(l.tabel(), 5).value(1),
                 stepper == "um" ? QStringLiteral("6.250.000") : QStringLiteral("8.333.333"));
        QVERIFY(!l.tabel().ringkas()->isVisibleTo(&t));
    }

    void jenisDariMenu_data()
    {
        QTest::addColumn<QString>("pilih");
        QTest::addColumn<QStringList>("nomor");
        // A row turned into a booking fee takes number 0, and the later rows move up: the third
        // down payment becomes number 2 and the first instalment number 3.
        QTest::newRow("jadi booking fee") << "71" << QStringList{"0:71", "1:83", "0:71", "2:83", "3:69"};
        // the kind the row has already still makes the schedule manual
        QTest::newRow("jenis sama") << "83" << QStringList{"0:71", "1:83", "2:83", "3:83", "4:69"};
    }
    void jenisDariMenu()
    {
        QFETCH(QString, pilih);
        QFETCH(QStringList, nomor);
        Langkah l;
        isiContoh(l.p);
        l.tampil();
        // Row 2 is the second down-payment term, so its menu must offer all five kinds with entry
        // 1, code 83, marked as the current one.
        QTest::mouseClick(l.baris(2)->selJenis(), Qt::LeftButton, {}, QPoint(5, 5));
        MenuPil *menu = MenuPil::terbuka(l.tab.get());
        QVERIFY(menu);
        QCOMPARE(menu->nilai(), (QStringList{"71", "83", "112", "80", "69"}));
        QCOMPARE(menu->entri().value(1).pilih, true);
        QCOMPARE(menu->entri().value(0).tinggi, 48);
        QVERIFY(menu->pilih(pilih));
        QVERIFY(l.p.manualAktif);
        // Making the schedule manual and setting the kind count as one change, so the form is
        // refreshed once and not twice.
        QCOMPARE(l.berubah, 1);
        QCOMPARE(jenisBaris(l.tabel()).mid(0, 5), nomor);
        // amounts and dates of the manual rows are those of the automatic rows
        QCOMPARE(kolom(l.tabel(), 5).value(2), QStringLiteral("8.333.333"));
        QCOMPARE(l.baris(2)->selJenis()->pill()->teks(),
                 pilih == "71" ? QStringLiteral("Booking Fee") : QStringLiteral("Uang Muka"));
    }

    void hasilDialog_data()
    {
        QTest::addColumn<bool>("hapus");
        QTest::addColumn<qint64>("jumlah");
        QTest::addColumn<int>("jumlahBaris");
        QTest::addColumn<QString>("nominalBaris1"); // manual amount text of row 1 afterwards
        QTest::addColumn<QString>("masalah");       // a problem the sale must report, or ""
        // 9.000.000 replaces 8.333.333, which raises the sum by 666.667 to 300.666.667.
        QTest::newRow("simpan nominal") << false << qint64(9000000) << 16 << "9.000.000"
                                        << "Total jadwal Rp 300.666.667 belum sama dengan yang harus dibayar";
        // An amount of zero is kept as an empty field, so the sale reports a missing amount for
        // the term.
        QTest::newRow("simpan nol") << false << qint64(0) << 16 << ""
                                    << "Isi nominal setiap termin (atau hapus barisnya)";
        // After the removal, row 1 is the former second term, which also holds 8.333.333. The
        // empty last column means that no message is checked for this case.
        QTest::newRow("hapus") << true << qint64(0) << 15 << "8.333.333"
                               << "";
    }
    void hasilDialog()
    {
        QFETCH(bool, hapus);
        QFETCH(qint64, jumlah);
        QFETCH(int, jumlahBaris);
        QFETCH(QString, nominalBaris1);
        QFETCH(QString, masalah);
        Langkah l;
        isiContoh(l.p);
        l.buat();
        // The result is filled in by hand and applied directly, so this test covers what happens
        // after the dialog closes without opening one.
        HasilTermin h;
        h.hapus = hapus;
        h.jenis = {"SBUM", "112"};
        h.jumlah = jumlah;
        h.tempo = QDate(2026, 1, 1);
        terapkanHasilTermin(l.ctx(), 1, h);
        QVERIFY(l.p.manualAktif);
        QCOMPARE(l.berubah, 1);
        QCOMPARE(l.p.manual.size(), jumlahBaris);
        QCOMPARE(l.tabel().barisWidget().size(), jumlahBaris);
        QCOMPARE(l.p.manual[1].nominal.teks(), nominalBaris1);
        if (!hapus) {
            QCOMPARE(l.p.manual[1].jenisId, QStringLiteral("112"));
            // the row keeps its place although its date is now the latest
            QCOMPARE(l.baris(1)->baris().tanggal, QDate(2026, 1, 1));
            QCOMPARE(l.baris(2)->baris().tanggal, QDate(2025, 2, 10));
        }
        const QStringList m = l.p.masalah().value(TabForm::jadwal);
        // The tab can report several problems at once, and a message may go on after the expected
        // text, so any entry with that beginning will do.
        if (!masalah.isEmpty())
            QVERIFY2(std::any_of(m.begin(), m.end(), [&](const QString &s) { return s.startsWith(masalah); }),
                     qPrintable(m.join(" | ")));
    }

    void dialogDariTabel_data()
    {
        QTest::addColumn<QString>("tombol");
        QTest::addColumn<bool>("manual");
        QTest::newRow("batal") << "batal" << false;
        QTest::newRow("simpan") << "simpan" << true;
    }
    void dialogDariTabel()
    {
        QFETCH(QString, tombol);
        QFETCH(bool, manual);
        Langkah l;
        isiContoh(l.p);
        l.tampil();
        // A copy of the rows, taken before the dialog opens, to show that cancelling leaves the
        // schedule exactly as it was.
        const QList<TerminRow> sebelum = l.p.jadwal();
        BarisJadwal *b = l.baris(3);
        const QList<QRect> area = b->areaKlik();
        QCOMPARE(area.size(), 3);
        bool dilihat = false;
        // Armed before the click, because the dialog can only be worked from the event loop that
        // the waiting lines below keep running. A failing QVERIFY in here leaves only the lambda,
        // so dilihat tells the outer test that the dialog was really found. With the view as its
        // context object, the timer dies with the view.
        QTimer::singleShot(30, l.tab.get(), [&] {
            auto *d = l.tab->findChild<DialogTermin *>();
            QVERIFY(d);
            dilihat = true;
            // Row index 3 is also term 3, because the booking fee at index 0 has number 0.
            QCOMPARE(d->judul(), QStringLiteral("Ubah Termin 3"));
            QVERIFY(d->tombolHapus());
            QCOMPARE(d->fieldTempo()->awal(), QDate(2025, 1, 2));
            // The typed 0 goes behind the 8.333.334 already in the field, giving 83.333.340. After
            // a cancel, that figure must not have reached the sale.
            QTest::keyClicks(d->kolomNominal(), QStringLiteral("0"));
            QTest::mouseClick(tombol == "simpan" ? d->tombolSimpan() : d->tombolBatal(), Qt::LeftButton);
        });
        // a tap on the amount cell opens the dialog for that row
        QTest::mouseClick(b, Qt::LeftButton, {}, area[2].center());
        QVERIFY(l.tabel().dialogTerbuka());
        QTRY_VERIFY(!l.tabel().dialogTerbuka());
        QVERIFY(dilihat);
        QCOMPARE(l.p.manualAktif, manual);
        if (manual)
            QCOMPARE(l.p.manual[3].nominal.teks(), QStringLiteral("83.333.340"));
        else
            QCOMPARE(l.p.jadwal(), sebelum);
    }

    void satuBarisTanpaHapus()
    {
        Langkah l;
        // The down payment equals the price and there is no booking fee, so the whole schedule is
        // one row. The dialog must offer no delete button for it.
        l.p.caraBayar = CaraBayar{QStringLiteral("6"), {}, {}, {}};
        l.p.hargaStandar.setTeks(QStringLiteral("10.000.000"));
        l.p.uangMuka.setTeks(QStringLiteral("10.000.000"));
        l.tampil();
        QCOMPARE(l.tabel().barisWidget().size(), 1);
        // Starts as true so that the test fails if the callback never gets to look at the button.
        bool adaHapus = true;
        QTimer::singleShot(30, l.tab.get(), [&] {
            auto *d = l.tab->findChild<DialogTermin *>();
            QVERIFY(d);
            adaHapus = d->tombolHapus() != nullptr;
            d->batal();
        });
        // Waits until the dialog has ended, which the batal() in the callback brings about.
        uji::tunggu(l.tabel().dialogTermin(0));
        QVERIFY(!adaHapus);
    }

    void ringkasManual_data()
    {
        QTest::addColumn<QStringList>("nominal"); // amounts of the manual rows: kind:amount
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("teks");
        // Both checks hold here: the booking fee and down payment make 30.000.000, and all rows
        // together make 300.000.000.
        QTest::newRow("pas") << QStringList{"71:5000000", "83:25000000", "69:270000000"}
                             << int(RingkasManual::Status::pas) << "Total jadwal sudah pas";
        // The total is still 300.000.000, but the down-payment part is only 5.000.000 +
        // 20.000.000. A sum that fits is therefore not enough for the status pas.
        QTest::newRow("uang muka beda")
            << QStringList{"71:5000000", "83:20000000", "69:275000000"} << int(RingkasManual::Status::umBeda)
            << "Booking Fee + Uang Muka + SBUM Rp 25.000.000, seharusnya Rp 30.000.000 (uang muka di tab Penjualan)";
        // The rows add up to 230.000.000, which leaves 70.000.000 open. The lebih case below is
        // over by a single rupiah, so the comparison has no tolerance.
        QTest::newRow("kurang") << QStringList{"71:5000000", "83:25000000", "69:200000000"}
                                << int(RingkasManual::Status::kurang)
                                << "Kurang Rp 70.000.000 dari yang harus dibayar (Rp 300.000.000)";
        QTest::newRow("lebih") << QStringList{"71:5000000", "83:25000000", "69:270000001"}
                               << int(RingkasManual::Status::lebih)
                               << "Lebih Rp 1 dari yang harus dibayar (Rp 300.000.000)";
    }
    void ringkasManual()
    {
        QFETCH(QStringList, nominal);
        QFETCH(int, status);
        QFETCH(QString, teks);
        Langkah l;
        isiContoh(l.p);
        l.p.manualAktif = true;
        QDate d(2025, 1, 10);
        // Each entry is split at the colon into code and amount, and dated a month after the one
        // before: 10 January, February and March.
        for (const QString &n : nominal) {
            const QString k = n.section(':', 0, 0);
            const QString label = k == "71" ? "Booking Fee" : k == "83" ? "Uang Muka" : "Angsuran";
            l.p.manual.append(TerminManual(label, k, d, n.section(':', 1).toLongLong()));
            d = d.addMonths(1);
        }
        TabJadwal &t = l.tampil();
        RingkasManual *r = l.tabel().ringkas();
        QVERIFY(r->isVisibleTo(&t));
        QCOMPARE(int(r->status()), status);
        QCOMPARE(r->teksStatus(), teks);

        // "Tambah Termin": the shortfall, or an empty amount once the rows add up
        QTest::mouseClick(r->tombolTambah(), Qt::LeftButton);
        QCOMPARE(l.tabel().barisWidget().size(), 4);
        // This reference points into the list of manual rows, so it may be used only until the
        // button below empties or changes that list.
        const TerminManual &baru = l.p.manual.last();
        QCOMPARE(baru.jenisId, QStringLiteral("69"));
        // The new row is an instalment one month after the last row, here 10 April.
        QCOMPARE(baru.tempo, QDate(2025, 4, 10));
        // Only a shortfall is filled in. When the sum fits or is too high, the row starts with an
        // empty amount.
        const QString harap = status == int(RingkasManual::Status::kurang) ? QStringLiteral("70.000.000") : QString();
        QCOMPARE(baru.nominal.teks(), harap);

        QTest::mouseClick(r->tombolOtomatis(), Qt::LeftButton);
        QVERIFY(!l.p.manualAktif);
        QCOMPARE(l.tabel().barisWidget().size(), 16);
        // One change for each of the two clicks.
        QCOMPARE(l.berubah, 2);
    }

    void ppnPerBaris()
    {
        Langkah l;
        l.p.caraBayar = CaraBayar{QStringLiteral("6"), {}, {}, {}};
        l.p.hargaStandar.setTeks(QStringLiteral("100.000.000"));
        l.p.ppnAktif = true;
        l.p.ppnPersen.setTeks(QStringLiteral("10"));
        l.p.uangMuka.setTeks(QStringLiteral("22.000.000"));
        l.p.bookingFeeTermasuk = false;
        l.p.manualAktif = true;
        // Manual amounts include the PPN. At 10 percent, 22.000.000 splits into 20.000.000 and
        // 2.000.000 of PPN, and 88.000.000 into 80.000.000 and 8.000.000. The percentages are
        // taken from the amounts before PPN, so 20 of 100 million gives 20.00%.
        l.p.manual.append(TerminManual("Uang Muka", "83", QDate(2025, 1, 10), 22000000));
        l.p.manual.append(TerminManual("Angsuran", "69", QDate(2025, 2, 10), 88000000));
        l.buat();
        QCOMPARE(kolom(l.tabel(), 4), (QStringList{"2.000.000", "8.000.000"}));
        QCOMPARE(kolom(l.tabel(), 3), (QStringList{"20.000.000", "80.000.000"}));
        QCOMPARE(kolom(l.tabel(), 2), (QStringList{"20.00%", "80.00%"}));
        QCOMPARE(l.tabel().teksTotal(), (QStringList{"100.00%", "100.000.000", "10.000.000", "Rp 110.000.000"}));
    }

    void tanpaBaris()
    {
        // A sale without payment method or price has nothing to schedule. The table then shows its
        // message, and the total row has no texts at all.
        Langkah l;
        TabJadwal &t = l.buat();
        QVERIFY(l.tabel().kosong());
        QVERIFY(l.tabel().pesanKosong()->isVisibleTo(&t));
        QVERIFY(l.tabel().teksTotal().isEmpty());
        QCOMPARE(l.tabel().subjudul(), QStringLiteral("0 termin"));
    }

    void titipan()
    {
        // The reply must be in place before the view opens, because that is when the list of kinds
        // is asked for. md is declared before the Langkah so that it outlives the view using it.
        kavera->server.jawab(kJalurTitipan, uji::JawabanUji::json(kTitipan));
        MasterData md(std::make_shared<KaveraApi>(sesiKasir()));
        Langkah l;
        l.master = &md;
        isiContoh(l.p);
        TabJadwal &t = l.tampil();
        QTRY_VERIFY(!l.titipan().memuatJenis());
        QCOMPARE(l.titipan().jenis().size(), 2);
        QVERIFY(l.titipan().pesanKosong()->isVisibleTo(&t));
        QVERIFY(!l.titipan().tabel()->isVisibleTo(&t));

        QTest::mouseClick(l.titipan().tombolTambah(), Qt::LeftButton);
        QCOMPARE(l.p.titipan.size(), 1);
        QCOMPARE(l.titipan().barisWidget().size(), 1);
        QVERIFY(!l.titipan().pesanKosong()->isVisibleTo(&t));
        BarisInputTitipan *b = l.titipan().barisWidget().first();
        // A new item starts on the due date of the sale, while its date field starts from the sale
        // date.
        QCOMPARE(b->fieldMulai()->nilai(), QDate(2025, 1, 10));
        QCOMPARE(b->fieldMulai()->awal(), QDate(2025, 1, 2));
        QCOMPARE(b->stepperTermin()->nilai(), 1);
        QCOMPARE(b->stepperTermin()->maks(), 60);

        // an amount without a kind adds nothing
        b->isianNominal()->lineEdit()->setFocus();
        QTest::keyClicks(b->isianNominal()->lineEdit(), QStringLiteral("1000000"));
        QCOMPARE(l.p.titipan[0].nominal.teks(), QStringLiteral("1.000.000"));
        // Without a kind the item counts for nothing yet, so there is still no fourth tile and no
        // deposit table, although the amount is already stored in the sale.
        QCOMPARE(labelUbin(t).size(), 3);
        QVERIFY(!l.titipan().tabel()->isVisibleTo(&t));
        // typing refreshed the form on every keystroke, and the field kept its focus
        QCOMPARE(l.titipan().barisWidget().first(), b);
        QVERIFY(b->isianNominal()->lineEdit()->hasFocus());

        QTest::mouseClick(b->fieldJenis(), Qt::LeftButton);
        MenuPil *menu = MenuPil::terbuka(&t);
        QVERIFY(menu);
        QCOMPARE(menu->nilai(), (QStringList{"1", "2"}));
        QVERIFY(menu->pilih(QStringLiteral("1")));
        QCOMPARE(l.p.titipan[0].jenis->nama, QStringLiteral("Biaya ROW"));
        QCOMPARE(labelUbin(t),
                 (QStringList{"Total Uang Muka", "Total Angsuran", "Total Uang Titipan", "Total Harga Jual"}));
        // nilai() is the amount the tile is heading for, so unlike the shown text it can be
        // compared at once.
        QCOMPARE(t.ubin().value(2)->nilai(), qint64(1000000));

        // Set directly in the sale, so the view learns of the new date only from the refresh that
        // the next stepper click causes.
        l.p.titipan[0].mulai = QDate(2025, 1, 15);
        b->stepperTermin()->tambah();
        b->stepperTermin()->tambah();
        QCOMPARE(l.p.titipan[0].termin, 3);
        TabelTitipan *tabel = l.titipan().tabel();
        QVERIFY(tabel->isVisibleTo(&t));
        QCOMPARE(tabel->baris().size(), 3);
        // 1.000.000 over three terms gives 333.333 twice and 333.334 for the last, the same
        // rounding as in the main schedule.
        QCOMPARE(tabel->baris()[0].nominal, qint64(333333));
        QCOMPARE(tabel->baris()[2].nominal, qint64(333334));
        QCOMPARE(tabel->baris()[1].tanggal, QDate(2025, 2, 15));
        QCOMPARE(tabel->baris()[2].tanggal, QDate(2025, 3, 15));
        QCOMPARE(tabel->teksTotal(), QStringLiteral("Rp 1.000.000"));

        // two more items; removing the middle one keeps the others with what was typed
        QTest::mouseClick(l.titipan().tombolTambah(), Qt::LeftButton);
        QTest::mouseClick(l.titipan().tombolTambah(), Qt::LeftButton);
        QCOMPARE(l.titipan().barisWidget().size(), 3);
        BarisInputTitipan *kedua = l.titipan().barisWidget()[1];
        BarisInputTitipan *ketiga = l.titipan().barisWidget()[2];
        // This item gets an amount but no kind, so it adds no rows. The table has three rows from
        // the first item and two from the last, and the numbering runs through both.
        QTest::keyClicks(kedua->isianNominal()->lineEdit(), QStringLiteral("200"));
        QTest::keyClicks(ketiga->isianNominal()->lineEdit(), QStringLiteral("3000"));
        ketiga->pilihJenis(QStringLiteral("2"));
        ketiga->stepperTermin()->tambah();
        QCOMPARE(tabel->baris().size(), 5);
        QCOMPARE(tabel->baris()[4].nomor, 5);
        QCOMPARE(tabel->baris()[3].tanggal, QDate(2025, 1, 10)); // the second item starts on its own date
        // The widget behind kedua belongs to the removed item, so the pointer must not be used
        // after this click. The other two widgets have to be the same objects as before, not
        // rebuilt ones.
        QTest::mouseClick(kedua->tombolHapus(), Qt::LeftButton);
        QCOMPARE(l.p.titipan.size(), 2);
        QCOMPARE(l.titipan().barisWidget().size(), 2);
        QCOMPARE(l.titipan().barisWidget()[0], b);
        QCOMPARE(l.titipan().barisWidget()[1], ketiga);
        QCOMPARE(ketiga->isianNominal()->lineEdit()->text(), QStringLiteral("3.000"));
        QCOMPARE(l.p.titipan[1].nominal.teks(), QStringLiteral("3.000"));
        QCOMPARE(l.p.titipan[1].jenis->id, QStringLiteral("2"));
        // and the field still edits its own item
        QTest::keyClicks(ketiga->isianNominal()->lineEdit(), QStringLiteral("0"));
        QCOMPARE(l.p.titipan[1].nominal.teks(), QStringLiteral("30.000"));
        QCOMPARE(l.p.titipan[0].nominal.teks(), QStringLiteral("1.000.000"));
        QCOMPARE(tabel->teksTotal(), QStringLiteral("Rp 1.030.000"));
        QCOMPARE(t.ubin().value(2)->nilai(), l.p.totalTitipan());
    }

    void titipanDiperiksa()
    {
        kavera->server.jawab(kJalurTitipan, uji::JawabanUji::json(kTitipan));
        MasterData md(std::make_shared<KaveraApi>(sesiKasir()));
        Langkah l;
        l.master = &md;
        isiContoh(l.p);
        l.p.tambahTitipan();
        // Turns on the error texts at the fields. It is copied into the context, so it is set
        // before the view is built.
        l.tampilMasalah = true;
        TabJadwal &t = l.tampil();
        BarisInputTitipan *b = l.titipan().barisWidget().first();
        QCOMPARE(b->fieldJenis()->galat(), std::optional<QString>("Pilih jenis"));
        QCOMPARE(b->isianNominal()->galat(), std::optional<QString>("Isi nominal"));
        // The same gaps are reported in three places: at the fields, by the tab as a whole, and in
        // the list of problems of the sale.
        QVERIFY(!t.validasi());
        QVERIFY(l.p.masalah()
                    .value(TabForm::jadwal)
                    .contains(QStringLiteral("Lengkapi jenis & nominal uang titipan (atau hapus barisnya)")));
    }

    void jenisGagalDimuat()
    {
        // The request itself is answered, but with status false. The message from the reply must
        // appear in the error line of the panel.
        kavera->server.jawab(kJalurTitipan, uji::JawabanUji::json("{\"status\":false,\"message\":\"Server sibuk\"}"));
        MasterData md(std::make_shared<KaveraApi>(sesiKasir()));
        Langkah l;
        l.master = &md;
        isiContoh(l.p);
        // an item that came with its kind from a price list keeps it selectable
        l.p.titipan.append(
            ItemTitipan(JenisTitipan{QStringLiteral("9"), QStringLiteral("Notaris"), {}}, QDate(2025, 1, 10), 500000));
        TabJadwal &t = l.tampil();
        QTRY_VERIFY(!l.titipan().memuatJenis());
        QVERIFY(l.titipan().pesanGalat()->isVisibleTo(&t));
        QCOMPARE(l.titipan().pesanGalat()->teks(), QStringLiteral("Daftar jenis titipan gagal dimuat: Server sibuk"));
        // With no list loaded, the only choice is the kind the item brought along. The row added
        // next has no kind of its own and so has nothing to choose from.
        QCOMPARE(l.titipan().barisWidget().first()->pilihanJenis().size(), 1);
        QTest::mouseClick(l.titipan().tombolTambah(), Qt::LeftButton);
        QCOMPARE(l.p.titipan.size(), 2);
        QVERIFY(l.titipan().barisWidget()[1]->pilihanJenis().isEmpty());
    }

    void terkunci()
    {
        Langkah l;
        isiContoh(l.p);
        l.p.tambahTitipan();
        l.p.manualAktif = true;
        l.p.ubahManual();
        TabJadwal &t = l.tampil();
        // One view goes through all three states. sending and success lock it, and failed comes
        // last to show that the same widgets can be used again afterwards.
        for (KirimStatus s : {KirimStatus::sending, KirimStatus::success, KirimStatus::failed}) {
            l.p.status = s;
            t.segarkan(l.ctx());
            const bool kunci = s != KirimStatus::failed;
            BarisInputTitipan *b = l.titipan().barisWidget().first();
            QCOMPARE(b->isianNominal()->terkunci(), kunci);
            QCOMPARE(b->fieldJenis()->isEnabled(), !kunci);
            QCOMPARE(b->tombolHapus()->isEnabled(), !kunci);
            QCOMPARE(b->stepperTermin()->aktif(), !kunci);
            QCOMPARE(b->fieldMulai()->isEnabled(), !kunci);
            QCOMPARE(t.stepperUm()->aktif(), !kunci);
            QCOMPARE(t.fieldJatuhTempo()->isEnabled(), !kunci);
            QCOMPARE(l.titipan().tombolTambah()->isEnabled(), !kunci);
            // Unlike the other controls, which stay visible but disabled, this button disappears
            // while the sale is locked.
            QCOMPARE(l.tabel().ringkas()->tombolTambah()->isVisibleTo(&t), !kunci);
            QCOMPARE(l.baris(0)->areaKlik().isEmpty(), kunci);
            QCOMPARE(l.baris(0)->selJenis()->bisaUbah(), !kunci);
            // the rows stay readable
            QCOMPARE(l.tabel().barisWidget().size(), 16);
        }
        // a locked sale opens no dialog and no menu
        l.p.status = KirimStatus::success;
        t.segarkan(l.ctx());
        l.baris(1)->klik();
        QVERIFY(!l.tabel().dialogTerbuka());
        l.baris(1)->selJenis()->bukaMenu();
        QVERIFY(!MenuPil::terbuka(&t));
    }

    void barisDipakaiUlang()
    {
        Langkah l;
        isiContoh(l.p);
        // 1 + 3 + 56 = 60 rows. The lists compared below hold pointers, so equal lists mean the
        // very same row widgets and not just rows with equal content.
        l.p.terminAngsuran = 56;
        TabJadwal &t = l.tampil();
        QCOMPARE(l.tabel().barisWidget().size(), 60);
        const QList<BarisJadwal *> sebelum = l.tabel().barisWidget();
        l.p.hargaStandar.setTeks(QStringLiteral("310.000.000"));
        t.segarkan(l.ctx());
        QCOMPARE(l.tabel().barisWidget(), sebelum);
        // The price of 310.000.000 less the down payment leaves 280.000.000, or 5.000.000 for each
        // of the 56 instalments: new figures in the old widgets.
        QCOMPARE(kolom(l.tabel(), 5).value(4), ribuan(280000000 / 56));
        // A longer schedule adds one widget at the end and a shorter one takes it away again; the
        // first 60 remain untouched both times.
        t.stepperAngsuran()->tambah();
        QCOMPARE(l.tabel().barisWidget().size(), 61);
        QCOMPARE(l.tabel().barisWidget().mid(0, 60), sebelum);

        // refreshing again keeps the 60 rows (the time it takes is measured in bench/tab_jadwal_bench)
        t.stepperAngsuran()->kurang();
        for (int i = 0; i < 20; ++i)
            t.segarkan(l.ctx());
        QCOMPARE(l.tabel().barisWidget(), sebelum);
    }

    void sempit()
    {
        Langkah l;
        isiContoh(l.p);
        l.tampil(600);
        QTRY_VERIFY(l.tabel().sempit());
        BarisJadwal *b = l.baris(1);
        QCOMPARE(b->sizeHint().height(), 64);
        // In the narrow layout the whole row is one clickable area, where the wide row has three
        // separate cells.
        QCOMPARE(b->areaKlik(), QList<QRect>{b->rect()});
    }

    void gambar()
    {
        // Draws pictures for looking at and compares none of them. It runs only when an output
        // folder is set, and then writes eight files: two themes, two widths, and automatic or
        // manual rows.
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        kavera->server.jawab(kJalurTitipan, uji::JawabanUji::json(kTitipan));
        MasterData md(std::make_shared<KaveraApi>(sesiKasir()));
        for (bool gelap : {false, true}) {
            // Set before the widgets are created, so that they are built in the theme they are
            // drawn in.
            uji::terapkanTema(gelap);
            for (int lebar : {1280, 600}) {
                for (bool manual : {false, true}) {
                    Langkah l;
                    l.master = &md;
                    isiContoh(l.p);
                    l.p.ppnAktif = true;
                    l.p.terminAngsuran = 4;
                    if (manual) {
                        l.p.titipan.append(
                            ItemTitipan(JenisTitipan{"1", "Biaya ROW", "0"}, QDate(2025, 1, 15), 1000000, 3));
                        // An item without a kind puts an incomplete input row into the picture.
                        // The changed amount below keeps the rows from adding up, so the summary
                        // strip has a difference to show.
                        l.p.titipan.append(ItemTitipan(std::nullopt, QDate(2025, 1, 10)));
                        l.p.ubahManual();
                        l.p.manual[2].nominal.setTeks(QStringLiteral("9.000.000"));
                    }
                    QWidget jendela;
                    jendela.setAutoFillBackground(true);
                    auto *v = new QVBoxLayout(&jendela);
                    v->setContentsMargins(lebar < 720 ? 12 : 24, 20, lebar < 720 ? 12 : 24, 20);
                    // Built here instead of through buat, because the view sits in a window with
                    // margins and takes its width from the layout: 1280 - 2 * 24 = 1232, or 600 -
                    // 2 * 12 = 576.
                    l.tab = std::make_unique<TabJadwal>(l.ctx());
                    v->addWidget(l.tab.get());
                    jendela.resize(lebar, 400);
                    jendela.show();
                    QVERIFY(QTest::qWaitForWindowExposed(&jendela));
                    QTRY_VERIFY(!l.titipan().memuatJenis());
                    // the window follows its content until the layout has settled
                    for (int i = 0; i < 4; ++i) {
                        // Each resize can change the wrapping and so the height needed, which is
                        // why it is repeated. Without height for width, the -1 makes the size hint
                        // win in the max below.
                        QVERIFY(uji::tungguGerakDiam(&jendela));
                        const int tinggi = jendela.hasHeightForWidth() ? jendela.heightForWidth(lebar) : -1;
                        jendela.resize(lebar, std::max(tinggi, jendela.sizeHint().height()));
                    }
                    QVERIFY(uji::tungguGerakDiam(&jendela));
                    // Gives names such as tab_jadwal_manual_600_gelap.png.
                    const QString nama = keluar + QStringLiteral("/tab_jadwal_") +
                                         (manual ? QStringLiteral("manual_") : QStringLiteral("otomatis_")) +
                                         QString::number(lebar) +
                                         (gelap ? QStringLiteral("_gelap.png") : QStringLiteral("_terang.png"));
                    QVERIFY(jendela.grab().save(nama));
                    // The window is the parent of the view, but l.tab owns it as well. The view
                    // must be deleted here, while the window still lives, or the window would
                    // delete its child and the pointer would then delete it a second time.
                    v->removeWidget(l.tab.get());
                    l.tab.reset();
                }
            }
        }
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included below,
// after the class is complete.
QTEST_MAIN(TabJadwalTest)
#include "tab_jadwal_test.moc"
