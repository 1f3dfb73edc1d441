/*
 * Drives the unit report page through its real widgets while its project reader and unit loader
 * are replaced by hooks that serve data held in the test object. Before each test the hooks and
 * data are set up anew; a test then builds the page inside its shell frame, waits for the first
 * load to end, and acts by clicks, keys or setters. The loader hook notes every request it gets,
 * so a test can tell a fresh load from a mere refiltering of units already there. Data, failure
 * text and offline flag are copied when a load is asked for, so a test has to change them before
 * the action that loads.
 */
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json.hpp>

#include <algorithm>
#include <memory>

#include "gerak_uji.h"
#include "screens/halaman/halaman_daftar.h"
#include "screens/laporan/laporan_mikro_screen.h"
#include "services/galat.h"
#include "services/preferensi.h"
#include "services/xlsx.h"
#include "sesi_contoh.h"
#include "shell/halaman.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kartu_hitung.h"
#include "widgets/kolom_unit_parts.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_field.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/pratinjau_pdf.h"
#include "widgets/tabel_geser.h"

using namespace lotwise;
namespace bj = boost::json;

namespace {

Proyek proyek(const QString &id, const QString &nama)
{
    Proyek p;
    p.id = id;
    p.nama = nama;
    return p;
}

// A unit row: a buyer's unit with a LOT tag at the given progress, paid by mortgage.
UnitLaporan unit(int i, const char *progres, const char *cara = "KPR", bool akad = false)
{
    // All fields follow from i, so a test can work out what it expects: unit(5, "85") has id 1005,
    // block A-5, cluster MAWAR (odd), tag LOT 1 and 6,000,000 paid.
    bj::object o;
    o["sprop_id"] = std::to_string(1000 + i);
    o["sprop_blok"] = "A-" + std::to_string(i);
    o["sprop_cluster"] = i % 2 ? "MAWAR" : "MELATI";
    o["cus_nm"] = "KONSUMEN " + std::to_string(i);
    o["tag_list"] = bj::array{bj::object{{"tag_title", "LOT " + std::to_string(i % 4)}}};
    o["cr_byr_nm"] = cara;
    // Progress, amount and the akad flag go in as text, not as JSON numbers or booleans.
    o["progress_real"] = progres;
    o["bnk_kd"] = "BTN";
    o["nom_um_total_konsumen"] = std::to_string(1'000'000 * (i + 1));
    o["is_akad"] = akad ? "1" : "0";
    return UnitLaporan::dari(UnitMonitoring(Baris::dari(std::move(o))), {});
}

// The header keys from left to right.
QStringList kunciJudul(TabelGeser *t)
{
    // findChildren returns widgets in object-tree order, which need not be the order on screen, so
    // the position decides.
    QList<JudulUrut *> judul = t->findChildren<JudulUrut *>(QStringLiteral("judulGeser"));
    // Positions are mapped to the table because x() alone is relative to a header's own parent,
    // and headers may sit in different parents.
    std::stable_sort(judul.begin(), judul.end(),
                     [t](JudulUrut *a, JudulUrut *b) { return a->mapTo(t, QPoint()).x() < b->mapTo(t, QPoint()).x(); });
    QStringList k;
    for (JudulUrut *j : judul)
        k << j->property("kunci").toString();
    return k;
}

} // namespace

// Qt Test runs initTestCase once, and init and cleanup around each test function. The members
// below are what the hooks read and write, so they have to outlive the page and its loads.
class LaporanMikroScreenTest : public QObject {
    Q_OBJECT

    uji::PenjagaHook penjaga;
    QTemporaryDir dir;
    // Owns the page; resetting it destroys the page and its children.
    std::unique_ptr<KontenShell> bingkai;
    // Points into bingkai without owning, so it is valid just as long as that frame is.
    LaporanMikroScreen *layar = nullptr;
    UserSession sesi;
    QList<Proyek> daftarProyek;
    QList<UnitLaporan> data;
    // Read by the loader hook at each request, like galat: a change affects later loads, not one
    // already running.
    bool offline = false;
    std::optional<QString> galat;
    // Every load asked for: project and whether it was forced.
    QList<std::pair<QString, bool>> muat;

    // Returns nothing because QVERIFY needs a void function; the result is left in bingkai and
    // layar. A second call within a test acts as reopening the page with the preferences kept.
    void buka(std::optional<QString> proyekId = std::nullopt, int lebar = 1280)
    {
        // The new page is built before reset destroys the old one, since the argument is evaluated
        // first.
        bingkai.reset(LaporanMikroScreen::halaman(sesi, proyekId));
        layar = qobject_cast<LaporanMikroScreen *>(bingkai->isi());
        QVERIFY(layar);
        bingkai->resize(lebar, 900);
        bingkai->show();
        // The count of ended loads is checked too, so that a page which has not yet begun to load
        // does not pass for a loaded one.
        QVERIFY(QTest::qWaitFor([&] { return layar->jumlahSelesai() > 0 && !layar->memuat(); }, 10000));
    }

    // The page drawn on the page background, as the shell shows it.
    bool simpan(const QString &path) const
    {
        QPixmap gambar(bingkai->size());
        gambar.fill(Tok::aktif().latarHalaman);
        // With DrawChildren alone the frame's own background is not painted, so the colour filled
        // in above stays visible behind the children.
        bingkai->render(&gambar, QPoint(), QRegion(), QWidget::DrawChildren);
        return gambar.save(path);
    }

private slots:
    void initTestCase()
    {
        // The function hands out a reference, so this sets the dialog animation time for the whole
        // run and tests need not wait for it.
        DialogMotion::durasiMs() = 1;
        QVERIFY(dir.isValid());
        // Settings go to a temporary file; it is shared by all tests here, which is why init
        // clears it.
        aturPreferensiUji(dir.filePath(QStringLiteral("pref.ini")));
    }

    void init()
    {
        uji::terapkanTema();
        preferensi().clear();
        sesi = uji::sesiKasir();
        // The slash and the colon are there on purpose: the export test checks that neither
        // reaches the suggested file name.
        daftarProyek = {proyek(QStringLiteral("11"), QStringLiteral("GRIYA ASRI / TAHAP: 2")),
                        proyek(QStringLiteral("12"), QStringLiteral("Taman Sentosa"))};
        // 101 units at 85 %, one cash at 90 %, units at 79 %, 0 % and 50 %, one akad.
        data.clear();
        // 106 units in all. Without the akad one 105 remain, and of those 102 lie within 80 to
        // 100: the 101 made here and the cash unit.
        for (int i = 0; i < 101; ++i)
            data << unit(i, "85");
        // 79 falls just under the Mikro range and just over Makro's 1 to 70, 0 falls under both,
        // and so 50 is the sole match for Makro.
        data << unit(101, "90", "CASH KERAS") << unit(102, "79") << unit(103, "0") << unit(104, "50")
             << unit(105, "100", "KPR", true);
        offline = false;
        galat.reset();
        muat.clear();
        penjaga.ganti(LaporanMikroScreen::pembacaProyek(), [this](UserSession) -> QCoro::Task<QList<Proyek>> {
            QList<Proyek> kopi = daftarProyek;
            co_return kopi;
        });
        penjaga.ganti(LaporanMikroScreen::pemuat(), [this](const KaveraApi &, const QString &id, bool paksa) {
            // Noted at the moment of the request, before any waiting, so the list shows loads in
            // the order they were asked for.
            muat.append({id, paksa});
            const QList<UnitLaporan> kopi = data;
            const bool off = offline;
            const std::optional<QString> g = galat;
            // This coroutine captures nothing and takes its data by value. Parameters live on in
            // the coroutine frame across the wait, whereas captures would go with the lambda
            // object when the hook returns.
            const auto jalan = [](QList<UnitLaporan> d, bool o,
                                  std::optional<QString> e) -> QCoro::Task<DataLaporanUnit> {
                // The short wait makes the load end in a later turn of the event loop, so the page
                // really passes through its loading state.
                co_await uji::tidur(5);
                // Thrown after the wait, so a failure reaches the page as late as a result would.
                if (e)
                    throw ApiException(*e);
                DataLaporanUnit hasil;
                hasil.daftar = std::move(d);
                // A fixed time, from which the subtitles get "07:45" and, offline, "30/12/2026
                // 07:45".
                hasil.waktu = QDateTime(QDate(2026, 12, 30), QTime(7, 45));
                hasil.offline = o;
                co_return hasil;
            };
            return HasilBersama<DataLaporanUnit>(jalan(kopi, off, g));
        });
    }

    void cleanup()
    {
        // The page goes before the hooks are restored, so no page is left that could call the real
        // loaders.
        bingkai.reset();
        layar = nullptr;
        penjaga.pulihkan();
        // The export test's callbacks hold references to its local variables and must not survive
        // that test.
        pratinjau_pdf::setPemilihSimpan({});
        pratinjau_pdf::setPembukaBerkas({});
        // processEvents does not by itself deliver deleteLater requests made at this loop level,
        // so they are sent explicitly. Several rounds are run because one deletion can post
        // another.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    // A home project that the user may not open: the first one. The five modes through the
    // segment control: cards, progress fields and the Status dropdown as each mode has them.
    void modeBerganti()
    {
        // Id 99 is not in the project list. The single load counted below shows that the page
        // settled on project 11 before it asked for any units.
        buka(QStringLiteral("99"));
        QCOMPARE(layar->proyek()->id, QStringLiteral("11"));
        QCOMPARE(muat.size(), 1);
        QCOMPARE(layar->kerangka()->judul()->labelJudul()->teks(), QStringLiteral("Laporan Mikro"));
        QCOMPARE(layar->kerangka()->teksSubjudul(), QStringLiteral("Rekap unit progres ≥ 80%  ·  diperbarui 07:45"));
        QCOMPARE(layar->kartu().size(), 7);
        QCOMPARE(layar->kartu().first()->jumlah(), 102); // 101 at 85 %, the cash one at 90 %
        QVERIFY(layar->fieldProgMin() && layar->fieldStatus());
        // 106 units less the akad one give the 105; the units at 79, 0 and 50 drop out of the 102.
        QCOMPARE(layar->teksJumlah()->teks(), QStringLiteral("102 unit / 105 non-akad"));

        // A search and a sort are set first so that the checks after the mode change can show both
        // were cleared.
        layar->setCari(QStringLiteral("konsumen 5"));
        layar->klikJudul(QStringLiteral("um"));
        const QStringList label = layar->segmen()->pilihan();
        QCOMPARE(label, (QStringList{"Mikro", "Makro", "Non Lot", "Stock", "Akad"}));
        // Segments count from 0, so index 4 is "Akad", hit in its middle with a real mouse click.
        QTest::mouseClick(layar->segmen(), Qt::LeftButton, {}, layar->segmen()->rectSegmen(4).center().toPoint());
        QCOMPARE(layar->mode(), ModeLaporan::akad);
        QCOMPARE(layar->kerangka()->judul()->labelJudul()->teks(), QStringLiteral("Laporan Akad"));
        QCOMPARE(layar->kartu().size(), 1);
        QVERIFY(!layar->fieldProgMin() && !layar->fieldStatus());
        QVERIFY(layar->fieldCari()->edit()->text().isEmpty());
        QVERIFY(!layar->filter().urut);
        // The one akad unit, made last in init.
        QCOMPARE(layar->hasil().tampil.size(), 1);
        QCOMPARE(muat.size(), 1); // a mode change filters the loaded data anew

        layar->pilihMode(ModeLaporan::makro);
        QCOMPARE(layar->fieldProgMin()->teks(), QStringLiteral("1"));
        QCOMPARE(layar->fieldProgMaks()->teks(), QStringLiteral("70"));
        QCOMPARE(layar->hasil().tampil.size(), 1); // the unit at 50 %
        QCOMPARE(layar->segmen()->nilai(), QStringLiteral("Makro"));
    }

    // Typing goes back to the first page, sorting does not; emptied bounds show every unit with
    // the subtitle of no range and "Reset filter", which empties the search field too.
    void filterHalamanDanReset()
    {
        buka();
        QVERIFY(!layar->tombolReset()->isVisibleTo(layar));
        // Pages count from 0. The 102 units split into 50, 50 and 2, so page 2 is the last and
        // holds two rows.
        layar->setHalaman(2);
        QCOMPARE(layar->hasil().halaman, 2);
        QCOMPARE(layar->hasil().baris.size(), 2);
        // Row numbers run on across pages: page 2 starts at 2 × 50 + 1 = 101. A "51" would mean
        // that a row of page 1 was still in the table.
        QStringList nomor;
        for (KotakSelUnit *sel : layar->tabel()->findChildren<KotakSelUnit *>())
            if (sel->teksTampil() == u"101" || sel->teksTampil() == u"51")
                nomor << sel->teksTampil();
        QCOMPARE(nomor, QStringList{QStringLiteral("101")});
        layar->klikJudul(QStringLiteral("konsumen"));
        QCOMPARE(layar->hasil().halaman, 2);

        QLineEdit *cari = layar->fieldCari()->edit();
        cari->setFocus();
        // Every name contains this word, so no row drops out and the jump to page 0 comes from the
        // typing itself.
        QTest::keyClicks(cari, QStringLiteral("konsumen"));
        QCOMPARE(layar->filter().cari, QStringLiteral("konsumen"));
        QCOMPARE(layar->hasil().halaman, 0);
        QVERIFY(cari->hasFocus()); // the field stays while typing
        // A letter that leaves the rows as they are keeps the table as it is; one that changes
        // them shows the new rows in the same table and cells.
        TabelGeser *tabel = layar->tabel();
        // A QPointer turns null when its cell is deleted. A new cell that happened to get the same
        // address could therefore not pass for an old one, as it could with plain pointers.
        QList<QPointer<KotakSelUnit>> sel;
        for (KotakSelUnit *k : tabel->findChildren<KotakSelUnit *>())
            sel.append(k);
        // The trailing space still matches "KONSUMEN n", so the rows stay the same.
        QTest::keyClick(cari, Qt::Key_Space);
        QCOMPARE(layar->tabel(), tabel);
        QTest::keyClick(cari, Qt::Key_9);
        QCOMPARE(layar->hasil().tampil.size(), 11); // 9 and 90 … 99
        QCOMPARE(layar->tabel(), tabel);
        QCOMPARE(tabel->jumlahBaris(), 11);
        QStringList konsumen;
        for (QWidget *w : tabel->findChildren<QWidget *>(QStringLiteral("selGeser")))
            if (w->property("kunci").toString() == u"konsumen")
                if (auto *k = w->findChild<KotakSelUnit *>())
                    konsumen << k->teksTampil();
        // Sorted as text, so the check does not depend on the table's order; "Konsumen 9" comes
        // before "Konsumen 90".
        konsumen.sort();
        QCOMPARE(konsumen.size(), 11);
        QCOMPARE(konsumen.first(), QStringLiteral("Konsumen 9"));
        QCOMPARE(konsumen.last(), QStringLiteral("Konsumen 99"));
        // No cell was built for it: every cell shown is one of before.
        const QList<KotakSelUnit *> kini = tabel->findChildren<KotakSelUnit *>();
        // Eleven rows times the number of headers: surplus cells of the longer page must be gone
        // from the table, not just hidden.
        QCOMPARE(kini.size(), 11 * tabel->findChildren<JudulUrut *>(QStringLiteral("judulGeser")).size());
        for (KotakSelUnit *k : kini)
            QVERIFY(sel.contains(QPointer<KotakSelUnit>(k)));
        // Two steps back remove the 9 and the space; the remaining word still counts as a filter,
        // so the reset button shows.
        QTest::keyClick(cari, Qt::Key_Backspace);
        QTest::keyClick(cari, Qt::Key_Backspace);
        QVERIFY(layar->tombolReset()->isVisibleTo(layar));

        for (IsianForm *f : {layar->fieldProgMin(), layar->fieldProgMaks()}) {
            f->lineEdit()->setFocus();
            f->lineEdit()->selectAll();
            QTest::keyClick(f->lineEdit(), Qt::Key_Backspace);
        }
        QCOMPARE(layar->kerangka()->teksSubjudul(),
                 QStringLiteral("Rekap semua unit (tanpa filter progres)  ·  diperbarui 07:45"));
        // An empty bound sets no limit, so the units at 79, 50 and 0 come in. The akad unit stays
        // out, as the mode and not the range excludes it.
        QCOMPARE(layar->hasil().tampil.size(), 105);

        layar->tombolReset()->klik();
        QVERIFY(cari->text().isEmpty());
        QCOMPARE(layar->fieldProgMin()->teks(), QStringLiteral("80"));
        QCOMPARE(layar->fieldProgMaks()->teks(), QStringLiteral("100"));
        QCOMPARE(layar->hasil().tampil.size(), 102);
        QVERIFY(!layar->tombolReset()->isVisibleTo(layar));
        // The reset restores search and range but leaves the sort chosen earlier.
        QCOMPARE(layar->filter().urut, std::optional(QStringLiteral("konsumen")));
    }

    // The "Cash" card filters and counts as the cards say; a tap again clears it.
    void kartuCash()
    {
        buka();
        KartuHitung *cash = layar->kartu().last();
        QCOMPARE(cash->label(), QStringLiteral("Cash"));
        cash->klik();
        // Unit 101 is the one paid by "CASH KERAS", which counts under the status CASH.
        QCOMPARE(layar->hasil().tampil.size(), 1);
        QCOMPARE(layar->kartu().first()->jumlah(), 1);
        QCOMPARE(layar->kartu().first()->keterangan(), std::optional(QStringLiteral("klik untuk semua")));
        QVERIFY(layar->kartu().last()->terpilih());
        QCOMPARE(layar->kartu().at(6), cash); // the cards are updated, not rebuilt
        // Card and dropdown show the same status filter, so a tap on one has to move the other.
        QCOMPARE(layar->fieldStatus()->nilai(), std::optional(QStringLiteral("CASH")));
        cash->klik();
        QCOMPARE(layar->hasil().tampil.size(), 102);
        QCOMPARE(layar->fieldStatus()->nilai(), std::optional(QStringLiteral("Semua")));
    }

    // Hiding "Bank" in Mikro leaves Makro alone and holds after reopening the page.
    void kolomBankHanyaMikro()
    {
        buka();
        QVERIFY(kunciJudul(layar->tabel()).contains(QStringLiteral("bank")));
        layar->menuKolom()->buka();
        layar->menuKolom()->atur(QStringLiteral("bank"), false);
        QVERIFY(layar->menuKolom()->terbuka()); // stays open after the change
        QVERIFY(!kunciJudul(layar->tabel()).contains(QStringLiteral("bank")));
        QCOMPARE(layar->menuKolom()->label(), QStringLiteral("Kolom · 1 disembunyikan"));
        layar->menuKolom()->tutup();

        // Hidden columns are kept per mode, so the set for Makro is still empty.
        layar->pilihMode(ModeLaporan::makro);
        QVERIFY(layar->sembunyi().isEmpty());
        QVERIFY(kunciJudul(layar->tabel()).contains(QStringLiteral("bank")));

        // Reopened without init in between, so the preferences survive and the hidden column has
        // to come from them.
        buka();
        QCOMPARE(layar->sembunyi(), QSet<QString>{QStringLiteral("bank")});
        QVERIFY(!kunciJudul(layar->tabel()).contains(QStringLiteral("bank")));
        // The legal columns come last and are not stored.
        QVERIFY(!layar->legal());
        layar->saklarLegal()->klik();
        const QStringList k = kunciJudul(layar->tabel());
        QCOMPARE(k.last(), QStringLiteral("legal-Notaris"));
        // Comes to 25 headers, on a page where "bank" is hidden.
        QCOMPARE(k.size(), 2 + 14 + 9);
    }

    // "Excel" writes every shown unit (not the page) in the shown order, says so with "Buka",
    // which opens the written file.
    void eksporMenulisBerkas()
    {
        buka();
        // Given without an extension; the page adds ".xlsx", as the path read back below shows.
        const QString tujuan = dir.filePath(QStringLiteral("ekspor"));
        QString nama;
        // The callback holds references to nama and tujuan. That works because the test waits for
        // the export to end before they go out of scope.
        pratinjau_pdf::setPemilihSimpan(
            [&](QWidget *, pratinjau_pdf::PermintaanSimpan p) -> QCoro::Task<std::optional<QString>> {
                nama = p.namaSaran;
                co_return tujuan;
            });
        QString dibuka;
        pratinjau_pdf::setPembukaBerkas([&](const QString &path) { dibuka = path; });
        layar->klikJudul(QStringLiteral("um"));
        layar->klikJudul(QStringLiteral("um")); // descending
        // Set up before the click so that no signal can be missed.
        QSignalSpy selesai(layar, &LaporanMikroScreen::selesaiEkspor);
        layar->tombolExcel()->klik();
        QTRY_COMPARE_WITH_TIMEOUT(selesai.count(), 1, 10000);
        const QString path = tujuan + QStringLiteral(".xlsx");
        QVERIFY2(nama.startsWith(QStringLiteral("Laporan Mikro - Griya Asri ")), qPrintable(nama));
        QVERIFY(!nama.contains(u'/') && !nama.contains(u':'));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<SheetTerbaca> lembar = bacaXlsx(f.readAll());
        QCOMPARE(lembar.size(), 1);
        QCOMPARE(lembar.first().nama, QStringLiteral("Laporan Mikro"));
        // One header row and 102 units, although a page shows 50 at most.
        QCOMPARE(lembar.first().baris.size(), 1 + 102);
        // Unit 101 paid 1,000,000 × 102. Units 102 to 105 paid more but are not shown in this
        // mode, so they are not written either.
        QCOMPARE(lembar.first().baris.at(1).at(1), QStringLiteral("KONSUMEN 101")); // the largest amount first

        QWidget *kabar = pratinjau_pdf::kabarSekarang(layar);
        QVERIFY(kabar);
        QCOMPARE(kabar->accessibleName(), QStringLiteral("102 unit disimpan ke ") + path);
        // This local name hides the method buka until the end of the test.
        auto *buka = kabar->findChild<Tombol *>(QStringLiteral("kabarTersimpan.buka"));
        QVERIFY(buka);
        QCOMPARE(buka->label(), QStringLiteral("Buka"));
        buka->klik();
        QCOMPARE(dibuka, path);
    }

    // A failed load shows its message with "Coba lagi", which forces a new read; data served
    // offline names its own time.
    void gagalDanOffline()
    {
        // Set before the page is built, because the first load copies it when asked for.
        galat = QStringLiteral("Server Kavera tidak menjawab");
        buka();
        PesanLaporan *p = layar->pesan();
        QVERIFY(p);
        QCOMPARE(p->judul(), QStringLiteral("Gagal memuat data unit"));
        QCOMPARE(p->pesan(), *galat);
        QVERIFY(layar->kartu().isEmpty());

        galat.reset();
        offline = true;
        QVERIFY(p->tombolCoba());
        p->tombolCoba()->klik();
        // A failed load counts as ended too, so the retry brings the count to 2.
        QVERIFY(QTest::qWaitFor([&] { return layar->jumlahSelesai() == 2 && !layar->memuat(); }, 5000));
        QCOMPARE(muat.last(), (std::pair{QStringLiteral("11"), true}));
        QVERIFY(layar->adaData());
        QCOMPARE(layar->kerangka()->teksSubjudul(),
                 QStringLiteral("Rekap unit progres ≥ 80%  ·  offline, data 30/12/2026 07:45"));
    }

    // With a project changed, search and status stay; the reload forces a new read.
    void proyekDanMuatUlang()
    {
        buka();
        layar->setCari(QStringLiteral("konsumen"));
        layar->ketukKartu(StatusMikro::cash);
        layar->pilihCluster(QStringLiteral("MAWAR"));
        // The cluster belongs to the project left behind, so it is dropped, while search and
        // status carry over.
        layar->pilihProyek(daftarProyek.at(1));
        QVERIFY(QTest::qWaitFor([&] { return !layar->memuat(); }, 5000));
        QCOMPARE(muat.last(), (std::pair{QStringLiteral("12"), false}));
        QCOMPARE(layar->filter().cari, QStringLiteral("konsumen"));
        QCOMPARE(layar->fieldCari()->edit()->text(), QStringLiteral("konsumen"));
        QCOMPARE(layar->filter().status, std::optional(StatusMikro::cash));
        QVERIFY(!layar->filter().cluster);
        QCOMPARE(layar->namaProyek(), QStringLiteral("Taman Sentosa"));

        layar->kerangka()->tombolMuatUlang()->klik();
        // Loading is already on when the click returns, so the wait below cannot end too early.
        QVERIFY(layar->memuat());
        QVERIFY(!layar->kerangka()->tombolMuatUlang()->isEnabled());
        QVERIFY(QTest::qWaitFor([&] { return !layar->memuat(); }, 5000));
        QCOMPARE(muat.last(), (std::pair{QStringLiteral("12"), true}));
    }

    // Pictures for a look by eye: wide and narrow, light and dark; the column menu with the legal
    // columns, Akad, and a failure.
    void gambar()
    {
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        for (bool gelap : {false, true}) {
            for (int lebar : {1366, 600}) {
                // Qt Test calls these two once per test function, so they are called by hand here.
                // Each size and theme then starts without the hidden column and the failure left
                // by the round before.
                cleanup();
                init();
                // After init, which sets the default theme.
                uji::terapkanTema(gelap);
                const QString akhir = QString::number(lebar) + (gelap ? u"_gelap.png"_qs : u"_terang.png"_qs);
                buka(std::nullopt, lebar);
                bingkai->resize(lebar, 1500);
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(simpan(keluar + u"/mikro_"_qs + akhir));
                layar->ketukKartu(StatusMikro::cash);
                layar->setLegal(true);
                layar->menuKolom()->buka();
                layar->menuKolom()->atur(QStringLiteral("bank"), false);
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(simpan(keluar + u"/mikro_kolom_"_qs + akhir));
                layar->menuKolom()->tutup();
                layar->pilihMode(ModeLaporan::akad);
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(simpan(keluar + u"/mikro_akad_"_qs + akhir));
                layar->pilihMode(ModeLaporan::mikro);
                layar->setCari(QStringLiteral("tidak ada"));
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(simpan(keluar + u"/mikro_kosong_"_qs + akhir));
                galat = QStringLiteral("Server Kavera tidak menjawab");
                layar->segarkan();
                QTRY_VERIFY(!layar->memuat());
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(simpan(keluar + u"/mikro_gagal_"_qs + akhir));
            }
        }
        uji::terapkanTema();
    }

    // Without a project (an empty list) nothing loads and the reload does nothing.
    void tanpaProyek()
    {
        daftarProyek.clear();
        // Built here and not through buka, which waits for an ended load; without a project none
        // ever starts.
        bingkai.reset(LaporanMikroScreen::halaman(sesi));
        layar = qobject_cast<LaporanMikroScreen *>(bingkai->isi());
        bingkai->show();
        // An empty list still counts as a value: it tells "read, none found" from "not read yet".
        QVERIFY(QTest::qWaitFor([&] { return layar->kerangka()->daftarProyek().has_value(); }, 5000));
        QVERIFY(!layar->kerangka()->tombolMuatUlang()->isEnabled());
        layar->segarkan();
        QVERIFY(muat.isEmpty());
        QVERIFY(!layar->adaData());
    }
};

// Supplies main. The moc output is included below because the Q_OBJECT class is defined in this
// source and not in a header.
QTEST_MAIN(LaporanMikroScreenTest)
#include "laporan_mikro_screen_test.moc"
