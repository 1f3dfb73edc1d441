/*
 * Checks the sales cart from its rules up to its widgets. The functions for status, counts and
 * labels are tested by tables first, then the panel, open and collapsed, and the sheet are built
 * from a DataKeranjang. A Batch owns the sales and records the callbacks. A test changes a sale,
 * then calls segarkan or lets the event loop turn, and reads the texts back from the widgets. The
 * widgets listen to the sales and call into the Batch, so the Batch has to outlive them.
 */
#include <algorithm>

#include <QDir>
#include <QHBoxLayout>
#include <QTest>

#include "gerak_uji.h"
#include "models/penjualan.h"
#include "penjualan_contoh.h"
#include "screens/penjualan/keranjang.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/lapisan_muat.h"

using namespace lotwise;
using namespace lotwise::penjualan;
using lotwise::uji::lengkapkan;

namespace {

// Finds a theme colour by the name of its member, reading it from the active theme through the
// member pointer in kAnggotaTok. The tables can thus name colours without fixing their values. An
// unknown name gives an invalid QColor.
QColor warnaToken(const QString &nama)
{
    for (const auto &a : kAnggotaTok)
        if (nama == QLatin1String(a.nama))
            return Tok::aktif().*a.warna;
    return {};
}

// The letters of a batch description: d draft, s sending, k success (kirim), g failed; upper
// case a complete sale, lower case an incomplete one.
struct Batch {
    // Owns the sales, while daftar holds plain pointers to them in the same order. Keeping them
    // behind unique_ptr means their addresses stay put as the vector grows, which the pointers
    // depend on.
    std::vector<std::unique_ptr<PenjualanInput>> milik;
    QList<PenjualanInput *> daftar;
    int segar = 0;
    QList<int> dipilih;
    int toggle = 0;
    int kirim = 0;
    // One log for picking, sending and closing, so that a test can check the order of calls and
    // not just their number.
    QStringList urutan;

    explicit Batch(const QString &kode = QStringLiteral("d"))
    {
        int i = 0;
        for (QChar c : kode) {
            // The number goes up before it is used, so sales count from 1. "DdK" gives names to
            // the first and third, "Konsumen 1" and "Konsumen 3", and leaves the second without
            // one.
            auto p = std::make_unique<PenjualanInput>(QDate(2026, 12, 1), QStringLiteral("d-%1").arg(++i));
            if (c.isUpper())
                lengkapkan(*p, QStringLiteral("Konsumen %1").arg(i));
            switch (c.toLower().unicode()) {
            case 's':
                p->status = KirimStatus::sending;
                break;
            case 'k':
                p->status = KirimStatus::success;
                break;
            case 'g':
                p->status = KirimStatus::failed;
                break;
            default:
                break;
            }
            // The plain pointer is taken before the move, because p is null afterwards.
            daftar << p.get();
            milik.push_back(std::move(p));
        }
    }
    // Builds a new value on each call, so a test refreshes a widget by passing data() with other
    // arguments. The callbacks capture this Batch, which must not be copied or moved while a
    // widget holds them.
    DataKeranjang data(int indeks = 0, bool mengirim = false, bool ciut = false)
    {
        DataKeranjang d;
        d.batch = daftar;
        d.indeks = indeks;
        d.mengirim = mengirim;
        d.ciut = ciut;
        d.labelAkun = labelPerusahaan(QStringLiteral("PT Griya Asri"), QStringLiteral("GA"));
        d.toggleCiut = [this] { ++toggle; };
        d.pilih = [this](int i) {
            dipilih << i;
            urutan << QStringLiteral("pilih %1").arg(i);
        };
        d.kirimSemua = [this] {
            ++kirim;
            urutan << QStringLiteral("kirim");
        };
        d.tutupLembar = [this] { urutan << QStringLiteral("tutup"); };
        return d;
    }
};

} // namespace

class KeranjangTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests, so that the expected colours and the widgets are read from the
    // same active theme.
    void initTestCase() { uji::terapkanTema(); }

    // The status rule and the badge it drives: label, colour, fill and ring.
    void status_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("lengkap");
        QTest::addColumn<bool>("dipilih");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("warna");
        QTest::addColumn<QString>("isi");
        QTest::addColumn<QString>("cincin"); // "" none
        QTest::addColumn<bool>("centang");
        const int d = int(KirimStatus::draft), s = int(KirimStatus::sending), k = int(KirimStatus::success),
                  g = int(KirimStatus::failed);
        QTest::newRow("draft incomplete") << d << false << false << "Draft"
                                          << "teksRedup"
                                          << "isian"
                                          << "" << false;
        QTest::newRow("draft complete") << d << true << false << "Siap"
                                        << "aksenTeks"
                                        << "isian"
                                        << "aksenTeks" << false;
        // Selection is shown by the accent fill and takes the ring away, although the same sale
        // has one when it is not selected.
        QTest::newRow("selected complete: no ring") << d << true << true << "Siap"
                                                    << "aksenTeks"
                                                    << "aksen"
                                                    << "" << false;
        QTest::newRow("sending") << s << true << false << "Mengirim"
                                 << "aksenTeks"
                                 << "isian"
                                 << "aksenTeks" << false;
        QTest::newRow("success") << k << true << true << "Terkirim"
                                 << "sukses"
                                 << "sukses"
                                 << "" << true;
        // A sent sale reads "Terkirim" with a check mark even when its data is incomplete: success
        // outweighs completeness.
        QTest::newRow("success incomplete") << k << false << false << "Terkirim"
                                            << "sukses"
                                            << "sukses"
                                            << "" << true;
        QTest::newRow("failed complete") << g << true << false << "Gagal"
                                         << "bahaya"
                                         << "isian"
                                         << "bahaya" << false;
        // A refusal keeps its label and colour when the sale is incomplete, but the ring goes,
        // since the rows give a ring to complete sales alone.
        QTest::newRow("failed incomplete") << g << false << false << "Gagal"
                                           << "bahaya"
                                           << "isian"
                                           << "" << false;
    }
    void status()
    {
        QFETCH(int, status);
        QFETCH(bool, lengkap);
        QFETCH(bool, dipilih);
        QFETCH(QString, label);
        QFETCH(QString, warna);
        QFETCH(QString, isi);
        QFETCH(QString, cincin);
        QFETCH(bool, centang);
        const StatusKeranjang st = statusKeranjang(KirimStatus(status), lengkap);
        QCOMPARE(st.label, label);
        QCOMPARE(st.warna.warna(), warnaToken(warna));
        const GayaBulatanItem b = gayaBulatan(KirimStatus(status), lengkap, dipilih);
        QCOMPARE(b.isi.warna(), warnaToken(isi));
        QCOMPARE(b.cincin.has_value(), !cincin.isEmpty());
        // The ring is optional and may be read only when there is one. Its expected colour is the
        // theme colour put through alfa with 0.9.
        if (b.cincin)
            QCOMPARE(*b.cincin, alfa(warnaToken(cincin), 0.9));
        QCOMPARE(b.centang, centang);
        // The colour of the number depends on selection alone, not on the status.
        QCOMPARE(b.warnaNomor.warna(),
                 warnaToken(dipilih ? QStringLiteral("diAtasAksen") : QStringLiteral("teksSekunder")));
    }

    void hitung_data()
    {
        QTest::addColumn<QString>("kode");
        QTest::addColumn<bool>("ubah");
        QTest::addColumn<int>("siap");
        QTest::addColumn<int>("terkirim");
        QTest::addColumn<int>("sisa");
        QTest::addColumn<double>("fraksi");
        QTest::addColumn<QString>("kiri");
        QTest::addColumn<QString>("kanan");
        // With no sales the fraction must be 0.0, so the count of sales cannot be used as a
        // divisor unchecked.
        QTest::newRow("empty batch") << "" << false << 0 << 0 << 0 << 0.0 << "0 dari 0 siap dikirim"
                                     << "";
        QTest::newRow("one new sale") << "d" << false << 0 << 0 << 1 << 0.0 << "0 dari 1 siap dikirim"
                                      << "";
        // Ready means complete and not refused, which fits D and K. Sent are k and K, left are D
        // and g. Two ready out of four give 0.5, so the fraction follows readiness and not what
        // was sent.
        QTest::newRow("mixed") << "DkKg" << false << 2 << 2 << 2 << 0.5 << "2 dari 4 siap dikirim"
                               << "2 terkirim";
        // A refused sale is not ready to send until it is put right and sent again.
        QTest::newRow("one refused") << "KG" << false << 1 << 1 << 1 << 0.5 << "1 dari 2 siap dikirim"
                                     << "1 terkirim";
        QTest::newRow("all sent") << "KKK" << false << 3 << 3 << 0 << 1.0 << "3 dari 3 siap dikirim"
                                  << "3 terkirim";
        QTest::newRow("edit, incomplete") << "d" << true << 0 << 0 << 1 << 0.0 << "Lengkapi data dulu"
                                          << "";
        QTest::newRow("edit, complete") << "D" << true << 1 << 0 << 1 << 1.0 << "Perubahan siap disimpan"
                                        << "";
        // The wording in edit mode goes by completeness, not by the ready count. A complete sale
        // that was refused counts 0 ready and still reads "Perubahan siap disimpan".
        QTest::newRow("edit, refused") << "G" << true << 0 << 0 << 1 << 0.0 << "Perubahan siap disimpan"
                                       << "";
        QTest::newRow("edit, saved") << "K" << true << 1 << 1 << 0 << 1.0 << "Perubahan siap disimpan"
                                     << "tersimpan";
    }
    void hitung()
    {
        QFETCH(QString, kode);
        QFETCH(bool, ubah);
        Batch b(kode);
        // A bookId on the first sale is what puts the batch into edit mode. The rows that ask for
        // it have one letter, so first() has a sale to return.
        if (ubah)
            b.daftar.first()->bookId = QStringLiteral("77");
        const HitungKeranjang h = hitungKeranjang(b.daftar);
        QCOMPARE(h.n, kode.size());
        QTEST(h.siap, "siap");
        QTEST(h.terkirim, "terkirim");
        QTEST(h.sisa, "sisa");
        QCOMPARE(h.modeUbah, ubah);
        QTEST(h.fraksi, "fraksi");
        QTEST(teksStatusPanel(h), "kiri");
        QTEST(teksTerkirim(h), "kanan");
    }

    void tombolKirim_data()
    {
        QTest::addColumn<bool>("mengirim");
        QTest::addColumn<bool>("ubah");
        QTest::addColumn<int>("sisa");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("aktif");
        // Being busy decides first, then edit mode chooses the wording, then the number of sales
        // left tells whether there is anything to do.
        QTest::newRow("busy, edit") << true << true << 1 << "Menyimpan…" << false;
        QTest::newRow("busy") << true << false << 3 << "Mengirim…" << false;
        QTest::newRow("edit saved") << false << true << 0 << "Tersimpan" << false;
        QTest::newRow("edit") << false << true << 1 << "Simpan Perubahan" << true;
        QTest::newRow("all sent") << false << false << 0 << "Semua terkirim" << false;
        QTest::newRow("some left") << false << false << 2 << "Kirim Semua (2)" << true;
    }
    void tombolKirim()
    {
        QFETCH(bool, mengirim);
        QFETCH(bool, ubah);
        QFETCH(int, sisa);
        QTEST(labelKirim(mengirim, ubah, sisa), "label");
        // Only sisa is filled in, because permission to send is expected to rest on the busy flag
        // and on sales being left. Edit mode changes the label alone.
        HitungKeranjang h;
        h.sisa = sisa;
        QTEST(h.bolehKirim(mengirim), "aktif");
    }

    void teksItem()
    {
        PenjualanInput p(QDate(2026, 12, 1));
        QCOMPARE(judulItem(p, 3), QStringLiteral("Penjualan 3"));
        p.nama.setTeks(QStringLiteral("   "));
        // A name of blanks counts as no name, so the title falls back to the position it was
        // given. A real name is trimmed before it is shown.
        QCOMPARE(judulItem(p, 3), QStringLiteral("Penjualan 3"));
        p.nama.setTeks(QStringLiteral("  Sari Dewi "));
        QCOMPARE(judulItem(p, 3), QStringLiteral("Sari Dewi"));
        QCOMPARE(unitItem(p), QStringLiteral("Belum pilih unit"));
        lengkapkan(p);
        QCOMPARE(unitItem(p), QStringLiteral("A-12 · Grand City Timur"));
        // Without a company name the code stands alone, with no separator in front of it.
        QCOMPARE(labelPerusahaan(QString(), QStringLiteral("GA")), QStringLiteral("GA"));
        QCOMPARE(labelPerusahaan(QStringLiteral("PT Griya"), QStringLiteral("GA")), QStringLiteral("PT Griya · GA"));
    }

    // One sale, nothing typed.
    void satuSaleKosong()
    {
        Batch b;
        KeranjangPanel panel(b.data());
        QCOMPARE(panel.item().size(), 1);
        const ItemKeranjang *row = panel.item().first();
        QCOMPARE(row->judul(), QStringLiteral("Penjualan 1"));
        QCOMPARE(row->unit(), QStringLiteral("Belum pilih unit"));
        // A row shows a dash for a total of zero, while the summary below writes the zero out as
        // "Rp 0".
        QCOMPARE(row->teksTotal(), QStringLiteral("—"));
        QCOMPARE(row->status().label, QStringLiteral("Draft"));
        QVERIFY(!row->bulatan().cincin);
        QCOMPARE(panel.teksStatus(), QStringLiteral("0 dari 1 siap dikirim"));
        QCOMPARE(panel.teksKanan(), QString());
        QCOMPARE(panel.progres()->fraksi(), 0.0);
        QCOMPARE(panel.progres()->warna(), Tok::aktif().aksen);
        QCOMPARE(panel.ringkasan()->tombol()->label(), QStringLiteral("Kirim Semua (1)"));
        // The button goes by the sales left to send, here 1, and not by those that are ready, here
        // 0. An incomplete sale therefore does not disable it.
        QVERIFY(panel.ringkasan()->tombol()->isEnabled());
        QCOMPARE(panel.ringkasan()->baris(), QStringList{QStringLiteral("Harga unit=Rp 0")});
        QCOMPARE(panel.ringkasan()->teksUangMuka(), QString());
        // The date in the subtitle is today's, not the date of the sale, which Batch fixes.
        QCOMPARE(panel.subjudul(), QStringLiteral("1 penjualan · ") + tanggalPanjang(QDate::currentDate()));
        QCOMPARE(panel.teksPerusahaan(), QStringLiteral("PT Griya Asri · GA"));
    }

    void semuaLengkapDanTerkirim()
    {
        Batch siap(QStringLiteral("DDD"));
        // Index 5 lies outside the three sales, so no row is selected. A selected row would lose
        // the ring that the loop below expects on each one.
        KeranjangPanel a(siap.data(5)); // no sale is current
        QCOMPARE(a.progres()->fraksi(), 1.0);
        // The bar turns to the success colour once it is full, although none of these sales has
        // been sent.
        QCOMPARE(a.progres()->warna(), Tok::aktif().sukses);
        for (const ItemKeranjang *r : a.item()) {
            QCOMPARE(r->status().label, QStringLiteral("Siap"));
            QCOMPARE(r->bulatan().cincin, std::optional<QColor>(alfa(Tok::aktif().aksenTeks, 0.9)));
            // The total of the first sale serves for the three rows because lengkapkan fills them
            // with the same amounts.
            QCOMPARE(r->teksTotal(), rupiah(siap.daftar.first()->total()));
        }

        Batch kirim(QStringLiteral("KKk"));
        KeranjangPanel p(kirim.data(0, false, true));
        QVERIFY(!p.tombolCiut()->isEnabled());
        // The badge counts the sales of the batch. In ciutkan it is also 3, where only one of the
        // three has been sent.
        QCOMPARE(p.lencana(), 3);
        QCOMPARE(p.itemRingkas().size(), 3);
        for (const ItemRingkas *r : p.itemRingkas())
            QVERIFY(r->bulatan().centang);
        // The panel was built collapsed; this refresh opens it and must fill the content that was
        // not on show until now.
        p.segarkan(kirim.data(0, false, false));
        QCOMPARE(p.teksKanan(), QStringLiteral("3 terkirim"));
        QCOMPARE(p.ringkasan()->tombol()->label(), QStringLiteral("Semua terkirim"));
        QVERIFY(!p.ringkasan()->tombol()->isEnabled());
        QCOMPARE(p.progres()->warna(), Tok::aktif().aksen); // the third sale is not complete
    }

    // Edit mode through a failed save and back.
    void modeUbah()
    {
        Batch b;
        b.daftar.first()->bookId = QStringLiteral("12");
        KeranjangPanel panel(b.data());
        QCOMPARE(panel.teksStatus(), QStringLiteral("Lengkapi data dulu"));
        lengkapkan(*b.daftar.first());
        panel.segarkan(b.data());
        QCOMPARE(panel.teksStatus(), QStringLiteral("Perubahan siap disimpan"));
        QCOMPARE(panel.ringkasan()->tombol()->label(), QStringLiteral("Simpan Perubahan"));
        b.daftar.first()->status = KirimStatus::sending;
        // Two things are set for a send: the status of the sale, which its row shows, and the busy
        // flag, which gives the button its label. Passing the flag without the status would leave
        // the row at its old state.
        panel.segarkan(b.data(0, true));
        QCOMPARE(panel.ringkasan()->tombol()->label(), QStringLiteral("Menyimpan…"));
        b.daftar.first()->status = KirimStatus::failed;
        panel.segarkan(b.data());
        // A failed save leaves the sale among those still to send, so the button returns to its
        // normal label and can be pressed again.
        QCOMPARE(panel.ringkasan()->tombol()->label(), QStringLiteral("Simpan Perubahan"));
        QVERIFY(panel.ringkasan()->tombol()->isEnabled());
        QCOMPARE(panel.item().first()->status().label, QStringLiteral("Gagal"));
        b.daftar.first()->status = KirimStatus::success;
        panel.segarkan(b.data());
        QCOMPARE(panel.teksKanan(), QStringLiteral("tersimpan"));
        QCOMPARE(panel.ringkasan()->tombol()->label(), QStringLiteral("Tersimpan"));
        QVERIFY(!panel.ringkasan()->tombol()->isEnabled());
    }

    void sibuk()
    {
        Batch b(QStringLiteral("DS"));
        KeranjangPanel panel(b.data(1, true));
        panel.resize(panel.width(), 800);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // This pointer is used again after segarkan, which relies on the panel keeping its button
        // and not building a new one.
        TombolKirim *t = panel.ringkasan()->tombol();
        QCOMPARE(t->label(), QStringLiteral("Mengirim…"));
        QVERIFY(!t->isEnabled());
        QVERIFY(t->putar()->isVisible());
        QVERIFY(panel.item()[1]->putar()->isVisible());
        // A row being sent has a spinner in place of its status pill, and pill() is null
        // meanwhile.
        QVERIFY(!panel.item()[1]->pill());
        // The button is disabled, so the click must not reach the send callback.
        QTest::mouseClick(t, Qt::LeftButton);
        QCOMPARE(b.kirim, 0);
        // the send ends: the spinner goes, the button is offered again
        b.daftar[1]->status = KirimStatus::failed;
        panel.segarkan(b.data(1));
        QVERIFY(!t->putar()->isVisible());
        QVERIFY(t->isEnabled());
        QTest::mouseClick(t, Qt::LeftButton);
        QCOMPARE(b.kirim, 1);
        QVERIFY(!panel.item()[1]->putar()->isVisible());
        // pill() is read again after the refresh because there was none during the send. The cast
        // relies on the widget being a Pill.
        QCOMPARE(static_cast<Pill *>(panel.item()[1]->pill())->teks(), QStringLiteral("Gagal"));

        panel.segarkan(b.data(1, true, true));
        // Collapsing is animated, and the state of the collapsed button is checked after that
        // movement has ended.
        QTRY_VERIFY(!panel.beranimasi());
        QVERIFY(panel.tombolCiut()->sibuk());
        QVERIFY(panel.tombolCiut()->putar()->isVisible());
        QVERIFY(!panel.tombolCiut()->isEnabled());
    }

    void ringkasan()
    {
        Batch b(QStringLiteral("DD"));
        PenjualanInput &a = *b.daftar[0];
        PenjualanInput &c = *b.daftar[1];
        // The extra amount is counted into the unit price and gets no row of its own. Two complete
        // sales at 100.000.000 plus 2.000.000 give the 202.000.000 expected below.
        a.tambahan.setTeks(QStringLiteral("2.000.000"));
        a.diskon.setTeks(QStringLiteral("1.000.000"));
        c.ppnAktif = true;
        c.biayaLain.setTeks(QStringLiteral("500.000"));
        KeranjangPanel panel(b.data());
        // The expected total comes from the sales themselves, so this test covers the adding up in
        // the cart and not the formula of a single sale.
        const qint64 total = a.total() + c.total();
        QCOMPARE(panel.ringkasan()->baris(),
                 (QStringList{QStringLiteral("Harga unit=Rp 202.000.000"), QStringLiteral("Diskon=− Rp 1.000.000"),
                              QStringLiteral("PPN=") + rupiah(c.nomPpn()), QStringLiteral("Biaya lain=Rp 500.000")}));
        // Makes sure the tax is above zero; otherwise the tax row compared above would prove
        // nothing.
        QVERIFY(c.nomPpn() > 0);
        QCOMPARE(panel.ringkasan()->total(), total);
        QCOMPARE(panel.ringkasan()->teksUangMuka(), QStringLiteral("Uang muka ") + rupiah(a.totalUm() + c.totalUm()));
        // the rows go when their sums do
        a.diskon.kosongkan();
        c.ppnAktif = false;
        c.biayaLain.kosongkan();
        panel.segarkan(b.data());
        QCOMPARE(panel.ringkasan()->baris(), QStringList{QStringLiteral("Harga unit=Rp 202.000.000")});
    }

    // Typing in a text field of a sale shows in the cart on the next turn of the event loop
    // (before the next frame), once however many texts changed; rows are reused. A refresh by
    // the form in between fills it once, not twice.
    void ketikLangsung()
    {
        Batch b(QStringLiteral("dDd"));
        Batch lain(QStringLiteral("d")); // the batches outlive the cart
        KeranjangPanel panel(b.data(1));
        LembarKeranjang lembar(b.data(1));
        // The row pointers are kept to be compared after several refreshes. Equal lists then mean
        // that the rows were reused and not rebuilt.
        const auto baris = panel.item();
        b.daftar[2]->nama.setTeks(QStringLiteral("Rina"));
        QCoreApplication::processEvents();
        QCOMPARE(panel.item()[2]->judul(), QStringLiteral("Rina"));
        QCOMPARE(lembar.item()[2]->judul(), QStringLiteral("Rina"));
        b.daftar[0]->hargaStandar.setTeks(QStringLiteral("5.000"));
        QCoreApplication::processEvents();
        QCOMPARE(panel.item()[0]->teksTotal(), QStringLiteral("Rp 5.000"));
        // The sum is the 5.000 just typed into the first sale plus the price of the complete
        // second one. The third has no price and adds nothing.
        QCOMPARE(panel.ringkasan()->baris().first(),
                 QStringLiteral("Harga unit=") + rupiah(5000 + b.daftar[1]->harga()));
        // the form's own refresh right after a keystroke fills the cart at once
        b.daftar[2]->nama.setTeks(QStringLiteral("Rini"));
        // The event loop has not turned since the name was set, so the row must still show the old
        // one. This tells the delayed update from the direct one that follows.
        QCOMPARE(panel.item()[2]->judul(), QStringLiteral("Rina"));
        panel.segarkan(b.data(1));
        QCOMPARE(panel.item()[2]->judul(), QStringLiteral("Rini"));
        panel.segarkan(b.data(2));
        QCOMPARE(panel.item(), baris);
        QVERIFY(panel.item()[2]->dipilih());
        QVERIFY(!panel.item()[1]->dipilih());

        // another batch: the old one is no longer listened to
        panel.segarkan(lain.data());
        lembar.segarkan(lain.data());
        QCOMPARE(panel.item().size(), 1);
        // Panel and sheet both listened to this sale, so the count drops to zero only when both
        // have let go of the old batch.
        for (TeksIsian *t : b.daftar[2]->teksKonsumen())
            QCOMPARE(t->jumlahPendengar(), 0);
        b.daftar[2]->nama.setTeks(QStringLiteral("Sinta"));
        QCoreApplication::processEvents();
        // The name typed into the old batch must not appear: the row shows the fallback title of
        // the new batch's sale.
        QCOMPARE(panel.item()[0]->judul(), QStringLiteral("Penjualan 1"));
    }

    // The inner block destroys the panel while the sales live on. A listener left behind would be
    // called on a deleted panel at the next change of text, so the counts have to return to 0.
    void dengarDilepas()
    {
        Batch b(QStringLiteral("dd"));
        {
            KeranjangPanel panel(b.data());
            // A count of 1 means that the panel registers once per text, although it has both an
            // open and a collapsed content to fill.
            QCOMPARE(b.daftar[0]->nama.jumlahPendengar(), 1);
            QCOMPARE(b.daftar[1]->bookNo.jumlahPendengar(), 1);
            QCOMPARE(b.daftar[1]->bookingFee.jumlahPendengar(), 1);
        }
        QCOMPARE(b.daftar[0]->nama.jumlahPendengar(), 0);
        QCOMPARE(b.daftar[1]->keterangan.jumlahPendengar(), 0);
    }

    void pilihBaris()
    {
        Batch b(QStringLiteral("dDk"));
        KeranjangPanel panel(b.data());
        panel.resize(panel.width(), 900);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QTest::mouseClick(panel.item()[2], Qt::LeftButton);
        // The row reports its index counted from 0, while its fallback title counts from 1.
        QCOMPARE(b.dipilih, QList<int>{2});
        // the screen answers the pick by refreshing from inside the callback
        b.dipilih.clear();
        DataKeranjang d = b.data();
        // This callback hands the panel new data while the click on the row is still being
        // handled, and that data replaces the very callback that is running. Rows and panel have
        // to stand that, or the pick would end in freed memory.
        d.pilih = [&](int i) {
            b.dipilih << i;
            panel.segarkan(b.data(i));
        };
        panel.segarkan(d);
        QTest::mouseClick(panel.item()[1], Qt::LeftButton);
        QCOMPARE(b.dipilih, QList<int>{1});
        QVERIFY(panel.item()[1]->dipilih());
    }

    void ciutkan()
    {
        Batch b(QStringLiteral("DdK"));
        KeranjangPanel panel(b.data());
        panel.resize(panel.width(), 800);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QCOMPARE(panel.lebarKartu(), qreal(KeranjangPanel::kLebarBuka));
        // Both contents have a toggle with the same object name, so the search starts from one
        // content and not from the panel.
        auto *toggle = panel.isiBuka()->findChild<QWidget *>(QStringLiteral("keranjang_toggle"));
        QVERIFY(toggle);
        QCOMPARE(toggle->toolTip(), QStringLiteral("Ciutkan keranjang"));
        // The click is passed on through toggleCiut. The panel itself starts to collapse when ciut
        // comes back as true in the next data.
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(b.toggle, 1);

        panel.segarkan(b.data(0, false, true));
        QVERIFY(panel.beranimasi());
        // Both contents are on show during the movement; the one that is leaving is hidden at the
        // end.
        QVERIFY(panel.isiBuka()->isVisible() && panel.isiCiut()->isVisible());
        QTRY_VERIFY(!panel.beranimasi());
        QCOMPARE(panel.lebarKartu(), qreal(KeranjangPanel::kLebarCiut));
        // The width of the card and the width of the widget are two values; lebarWidget works out
        // the second from the first.
        QCOMPARE(panel.width(), KeranjangPanel::lebarWidget(KeranjangPanel::kLebarCiut));
        QVERIFY(!panel.isiBuka()->isVisible());
        QVERIFY(panel.isiCiut()->isVisible());
        auto *toggleCiut = panel.isiCiut()->findChild<QWidget *>(QStringLiteral("keranjang_toggle"));
        QCOMPARE(toggleCiut->toolTip(), QStringLiteral("Buka keranjang"));

        QCOMPARE(panel.lencana(), 3);
        // D and K are ready and d is not, which makes 2 of 3.
        QCOMPARE(panel.progresCiut()->fraksi(), 2.0 / 3.0);
        QCOMPARE(panel.itemRingkas().size(), 3);
        QCOMPARE(panel.itemRingkas()[1]->toolTip(), QStringLiteral("Penjualan 2 · Draft"));
        QCOMPARE(panel.itemRingkas()[2]->toolTip(), QStringLiteral("Konsumen 3 · Terkirim"));
        // The tooltip adds up the complete sales, including the third, which has already been
        // sent. The second has no amounts to add.
        const qint64 total = b.daftar[0]->total() + b.daftar[2]->total();
        QCOMPARE(panel.tombolCiut()->toolTip(), QStringLiteral("Kirim semua · ") + rupiah(total));
        QVERIFY(panel.tombolCiut()->isEnabled());
        QTest::mouseClick(panel.tombolCiut(), Qt::LeftButton);
        QCOMPARE(b.kirim, 1);
        QTest::mouseClick(panel.itemRingkas()[1], Qt::LeftButton);
        QCOMPARE(b.dipilih, QList<int>{1});

        // while collapsed the open content waits; it is up to date once it opens again
        b.daftar[1]->nama.setTeks(QStringLiteral("Dewi"));
        QCoreApplication::processEvents();
        QCOMPARE(panel.itemRingkas()[1]->toolTip(), QStringLiteral("Dewi · Draft"));
        // Opening goes through segarkan as well, and the row is read right after it, before the
        // movement has ended, so the open content must be filled at once.
        panel.segarkan(b.data(1, false, false));
        QCOMPARE(panel.item()[1]->judul(), QStringLiteral("Dewi"));
        QVERIFY(panel.item()[1]->dipilih());
        QTRY_VERIFY(!panel.beranimasi());
        QCOMPARE(panel.lebarKartu(), qreal(KeranjangPanel::kLebarBuka));
        QVERIFY(!panel.isiCiut()->isVisible());
    }

    void lembar()
    {
        Batch b(QStringLiteral("DkG"));
        Batch lima(QStringLiteral("DDDDD"));
        b.daftar[0]->bookId = QStringLiteral("5"); // the sheet has no edit wording in its status line
        LembarKeranjang lembar(b.data());
        QCOMPARE(lembar.subjudul(), QStringLiteral("3 penjualan · PT Griya Asri · GA"));
        // the refused sale is not counted ready
        QCOMPARE(lembar.teksStatus(), QStringLiteral("1 dari 3 siap dikirim"));
        QCOMPARE(lembar.teksKanan(), QStringLiteral("1 terkirim"));
        // The button does follow edit mode, unlike the status line of the sheet.
        QCOMPARE(lembar.ringkasan()->tombol()->label(), QStringLiteral("Simpan Perubahan"));
        lembar.resize(420, lembar.sizeHint().height());
        lembar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lembar));
        QTest::mouseClick(lembar.item()[2], Qt::LeftButton);
        // The sheet closes first and passes the pick on afterwards; sending keeps to the same
        // order below.
        QCOMPARE(b.urutan, (QStringList{QStringLiteral("tutup"), QStringLiteral("pilih 2")}));
        b.urutan.clear();
        QTest::mouseClick(lembar.ringkasan()->tombol(), Qt::LeftButton);
        QCOMPARE(b.urutan, (QStringList{QStringLiteral("tutup"), QStringLiteral("kirim")}));
        // the sheet as tall as its rows
        const int h3 = lembar.sizeHint().height();
        lembar.segarkan(lima.data());
        // Going from three sales to five adds two rows, each 90 high with a gap of 8, which is 196
        // in all.
        QCOMPARE(lembar.sizeHint().height() - h3, 2 * (90 + 8));
    }

    // Closing the sheet from its callback deletes it: the pick still reaches the screen.
    void lembarDitutupSaatPilih()
    {
        Batch b(QStringLiteral("dd"));
        auto *lembar = new LembarKeranjang(b.data());
        // The QPointer turns null when the sheet is deleted, so the test can check that without
        // touching the freed object.
        QPointer<LembarKeranjang> jaga(lembar);
        DataKeranjang d = b.data();
        // Deletes the sheet, and the row with it, in the middle of klik(). For the pick to arrive,
        // the pilih callback must be held outside the sheet before this runs, and nothing of the
        // sheet may be used afterwards.
        d.tutupLembar = [&] { delete lembar; };
        lembar->segarkan(d);
        lembar->item()[1]->klik();
        QVERIFY(!jaga);
        QCOMPARE(b.dipilih, QList<int>{1});
    }

    // Fifty sales, refreshed and typed into in turn: the list keeps one row per sale and shows
    // the current one and the typed total (the time it takes is measured in
    // bench/keranjang_bench).
    void limaPuluh()
    {
        QString kode;
        // The letters repeat as D, d, K, so the fifty sales mix complete drafts, incomplete drafts
        // and sent ones.
        for (int i = 0; i < 50; ++i)
            kode += i % 3 == 0 ? QLatin1Char('D') : i % 3 == 1 ? QLatin1Char('d') : QLatin1Char('K');
        Batch b(kode);
        KeranjangPanel panel(b.data());
        panel.resize(panel.width(), 900);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        for (int i = 0; i < 40; ++i) {
            panel.segarkan(b.data(i % 50));
            // The price is typed after the refresh of the same round, so the last one, 1039, has
            // not been through segarkan when the loop ends.
            b.daftar[0]->hargaStandar.setTeks(QString::number(1000 + i));
        }
        QCOMPARE(panel.item().size(), 50);
        // The loop stops at 39, which makes the sale at index 39 the last one passed as current.
        QVERIFY(panel.item()[39]->dipilih());
        // Polls because the last price reaches the row through the event loop and not through a
        // refresh.
        QTRY_COMPARE(panel.item()[0]->teksTotal(), rupiah(b.daftar[0]->total()));
    }

    // Renders the panel open and collapsed and the sheet in both brightnesses for a look by eye.
    void gambar()
    {
        const QString folder = uji::folderGambar();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        for (bool gelap : {false, true}) {
            // The theme is set before the batch and the widgets of this round are built, so that
            // they are drawn with its colours from the start.
            uji::terapkanTema(gelap);
            const QString akhiran = gelap ? QStringLiteral("_gelap.png") : QStringLiteral("_terang.png");
            Batch b(QStringLiteral("DdKG"));
            b.daftar[1]->nama.setTeks(QStringLiteral("Sari Wulandari"));
            b.daftar[0]->diskon.setTeks(QStringLiteral("2.500.000"));
            b.daftar[2]->ppnAktif = true;
            for (bool ciut : {false, true}) {
                QWidget halaman;
                halaman.setAutoFillBackground(true);
                auto *h = new QHBoxLayout(&halaman);
                h->setContentsMargins(0, 0, 0, 0);
                h->addStretch(1);
                auto *panel = new KeranjangPanel(b.data(1, false, ciut));
                h->addWidget(panel);
                halaman.resize(560, 860);
                halaman.show();
                QVERIFY(QTest::qWaitForWindowExposed(&halaman));
                // The picture is taken after movement has come to rest, so that it does not depend
                // on the speed of the machine.
                QVERIFY(uji::tungguGerakDiam(&halaman));
                QVERIFY(halaman.grab().save(folder + (ciut ? QStringLiteral("/panel_ciut") : QStringLiteral("/panel")) +
                                            akhiran));
                if (!ciut) { // 110 ms into collapsing, on a clock the test moves
                    {
                        // The clock that the test moves lives in this block alone. Once it is gone
                        // the collapse can run on by itself, which the wait after the block needs
                        // in order to end.
                        uji::JamAnimasi jam;
                        panel->segarkan(b.data(1, false, true));
                        jam.maju(110);
                        QVERIFY(halaman.grab().save(folder + QStringLiteral("/panel_gerak") + akhiran));
                    }
                    QTRY_VERIFY(!panel->beranimasi());
                }
            }
            {
                QWidget latar;
                latar.setAutoFillBackground(true);
                QPalette pal = latar.palette();
                // The sheet is pictured on the theme's permukaan colour, given to the window
                // behind it through the palette.
                pal.setColor(QPalette::Window, Tok::aktif().permukaan);
                latar.setPalette(pal);
                auto *v = new QVBoxLayout(&latar);
                v->setContentsMargins(0, 0, 0, 0);
                auto *lembar = new LembarKeranjang(b.data(0, true));
                v->addWidget(lembar);
                // The height comes from the sheet's own size hint, so the picture takes in its
                // rows at a width of 420.
                latar.resize(420, lembar->sizeHint().height());
                // The sheet of a batch being sent shows an indicator that turns as long as it is
                // shown: nothing comes to rest, so the picture is taken at a fixed moment of a
                // clock the test moves.
                uji::JamAnimasi jam;
                latar.show();
                QVERIFY(QTest::qWaitForWindowExposed(&latar));
                jam.maju(500);
                QVERIFY(latar.grab().save(folder + QStringLiteral("/lembar") + akhiran));
            }
        }
        // The theme is shared by the whole program and the loop ends on the dark one, so the
        // setting made in initTestCase is put back.
        uji::terapkanTema();
    }
};

// Supplies main() with the application object that widgets need. The include below it brings in
// the code moc generates for a Q_OBJECT class declared in a source file.
QTEST_MAIN(KeranjangTest)
#include "keranjang_test.moc"
